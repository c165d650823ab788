"""A test stored as Paradox tables runs as its CSV twin does.

The twin is written from the values another program read out of the .DB
files (their expected.tsv), not through our own reader. The shuffle is
seeded from the clock in whole seconds, so both runs start together, each
on a display of its own, and take the same clicks; every question and the
evaluation must then look alike on both."""

import os
import shutil
import time

import settings
import tables
from e2ecase import Desk, EndToEndCase
from program import TestFolder
from screens import EvaluationScreen, QuizScreen
from windows import wait_until

MADE = os.path.join(settings.SHARED_FIXTURES, "paradox", "made")
TABLES = ("demoh", "demob", "demoe")
ANSWERS = (0, 1, 2, 0, 1)  # one per question the demo asks (its OUT)


def read_expected(name):
    """The field names and the records (as text) of a made table."""
    with open(os.path.join(MADE, f"{name}.expected.tsv"), encoding="ascii") as file:
        lines = file.read().splitlines()
    fields = [item.rsplit(":", 2) for item in lines[0].split("\t")[1:]]
    records = []
    for line in lines[2:]:
        record = []
        for (_, kind, _), value in zip(fields, line.split("\t")):
            if value == "\\N":
                record.append("")
            elif kind == "A":
                record.append(bytes.fromhex(value).decode("cp932"))
            else:
                record.append(value)
        records.append(record)
    return [name for name, _, _ in fields], records


class ParadoxTest(EndToEndCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.twin_desk = Desk()

    @classmethod
    def tearDownClass(cls):
        cls.twin_desk.close()
        super().tearDownClass()

    def setUp(self):
        missing = [name for name in TABLES if not os.path.exists(os.path.join(MADE, f"{name}.DB"))]
        if missing:
            self.skipTest(f"no shared Paradox fixtures {missing} in {MADE}")

    def test_paradox_tables_run_as_their_csv_twin(self):
        desks = (self.desk, self.twin_desk)
        with TestFolder() as paradox, TestFolder() as csv:
            for name in TABLES:
                shutil.copy2(os.path.join(MADE, f"{name}.DB"), paradox.path)
                fields, records = read_expected(name)
                csv.write(f"{name}.csv", tables.csv_bytes([fields, *records]))
            header = dict(zip(read_expected("demoh")[0], read_expected("demoh")[1][0]))
            self.assertEqual(len(ANSWERS), int(header["OUT"]), "one answer per question")
            before = (paradox.table_hashes(), csv.table_hashes())

            for _ in range(3):
                runs, screens = self.start_together((paradox, csv), desks, header["NAME"])
                if self.look_alike(desks, screens, QuizScreen.without_digit, settle=3):
                    break
                for run in runs:  # the two runs read the clock in different seconds
                    run.kill()
            else:
                self.fail("the first question differs in three starts together")

            for asked, answer in enumerate(ANSWERS):
                shown = [screen.question(desk.grab(screen.bounds)).digest()
                         for desk, screen in zip(desks, screens)]
                for desk, screen in zip(desks, screens):
                    desk.click(screen.answer_point(answer))
                if asked + 1 == len(ANSWERS):
                    break
                for desk, screen, previous, run in zip(desks, screens, shown, runs):
                    wait_until(lambda: screen.question(desk.grab(screen.bounds)).digest() != previous,
                               10 * settings.TIME_SCALE, f"question {asked + 2}", run)
                self.assertTrue(self.look_alike(desks, screens, QuizScreen.without_digit),
                                f"question {asked + 2} differs between the two runs")

            evaluations = [self.wait_for_evaluation(run, desk)[1] for run, desk in zip(runs, desks)]
            self.assertTrue(self.look_alike(desks, evaluations, EvaluationScreen.window),
                            "the evaluation screens differ")
            for desk, screen, run in zip(desks, evaluations, runs):
                desk.click(screen.close_point())
                self.assert_clean_exit(run)
            self.assertEqual((paradox.table_hashes(), csv.table_hashes()), before, "the tables after the runs")

    def start_together(self, folders, desks, test_name):
        """Both runs, started just after a second has begun, each with its
        quiz screen on the first question."""
        time.sleep(1.02 - time.time() % 1)
        runs = [self.start(folder, "demo", desk=desk) for folder, desk in zip(folders, desks)]
        screens = [self.wait_for_quiz(run, test_name, desk)[1] for run, desk in zip(runs, desks)]
        return runs, screens

    @staticmethod
    def look_alike(desks, screens, part, settle=10):
        """Whether part(screen, image) comes out alike on both desks within
        settle seconds."""
        def alike():
            looks = {part(screen, desk.grab(screen.bounds)).digest() for desk, screen in zip(desks, screens)}
            return len(looks) == 1
        try:
            return wait_until(alike, settle * settings.TIME_SCALE, "alike screens")
        except AssertionError:
            return False
