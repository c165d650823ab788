"""A blind taker sits the whole sample test with Orca, by keys alone and
with extra time: every question is spoken as it comes, the answers given
are the ones recorded, the evaluation's rows and comment are spoken when it
opens, and the countdown is never spoken by itself."""

import csv
import os
import shutil
import unittest

import orca
import settings
from e2ecase import EndToEndCase
from program import TestFolder
from test_record import ANSWERS, COLUMNS, ENDING, read_record
from windows import wait_until

EXTRA_TIME = COLUMNS.index("延長")

# The ways to each answer: the keys pressed, each but the last moving the
# focus, which starts on the first answer; the last answers.
WAYS = (
    (("1",), ("Tab", "shift+Tab", "Return"), ("Down", "Up", "space")),
    (("2",), ("Tab", "space"), ("Right", "Left", "Right", "Return")),
    (("3",), ("Down", "Down", "Return"), ("Tab", "Tab", "space")),
)
STEPS = {"Tab": 1, "Down": 1, "Right": 1, "shift+Tab": -1, "Up": -1, "Left": -1}
DIGITS = {"1": 0, "2": 1, "3": 2}
KEY_ECHOES = {"1 ", "2 ", "3 ", "tab ", "space ", "return ", "up ", "down ", "left ", "right ", "left shift "}


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as file:
        return list(csv.reader(file))


def sample(name):
    return read_csv(os.path.join(settings.SAMPLES, f"sample{name}.csv"))


def sample_groups():
    """The sample's question groups by their question: the question, then
    its three answers, each with its three marks."""
    rows = sample("b")[1:]
    return {rows[i][0]: rows[i:i + 4] for i in range(0, len(rows) - len(rows) % 4, 4)}


class OrcaTest(EndToEndCase):
    def setUp(self):
        if not orca.installed():
            self.skipTest("orca is not installed")
        if orca.others_running():
            self.skipTest("Orca runs for this user already, and a second Orca would end it")
        self.orca = orca.Orca(self.desk.display)
        self.addCleanup(lambda: self.assertEqual(self.orca.close(), set(), "processes of Orca's session left"))

    def start_sample(self, folder, *arguments):
        for name in ("h", "b", "e"):
            shutil.copy(os.path.join(settings.SAMPLES, f"sample{name}.csv"), folder.path)
        return self.start(folder, "sample", *arguments, environment_changes=self.orca.environment)

    def question_spoken(self, heard, number, run, by_question):
        """The group of the question Orca speaks after the first `heard`
        utterances, once it has spoken its first answer, the focused one."""
        speech = self.new_speech(heard, f"question {number + 1} spoken", run, " panel.")
        question = next(line for line in speech if line.endswith(" panel."))[:-len(" panel.")]
        self.assertIn(question, by_question, f"spoken: {speech}")
        group = by_question[question]
        self.assertIn(f"{group[1][0]} push button.", self.new_speech(heard, "its first answer", run, " push button."))
        return group

    def new_speech(self, heard, what, run, ending):
        """The utterances after the first `heard` once one of them ends with ending."""
        def found():
            spoken = self.orca.spoken()[heard:]
            return spoken if any(line.endswith(ending) for line in spoken) else None
        try:
            return wait_until(found, 20 * settings.TIME_SCALE, what, run)
        except AssertionError as error:
            raise AssertionError(f"{error}; Orca said: {self.orca.spoken()}") from None

    def test_the_sample_taken_by_keys_with_extra_time_is_spoken_and_recorded(self):
        by_question = sample_groups()
        header = dict(zip(*sample("h")))
        out = int(header["OUT"])
        names = header["CATEGORY"].split(",")[:int(header["CATEGORYCOUNT"])]
        self.orca.start_reader()
        with TestFolder() as folder:
            record = folder.file("record.csv")
            run = self.start_sample(folder, "--extra-time", "300", "--record", record)
            window, quiz = self.wait_for_quiz(run, header["NAME"])
            self.windows.wait_for_focus(window, run)
            heard = 0
            chosen = []
            hits, possible = [0, 0, 0], [0, 0, 0]
            for number in range(out):
                group = self.question_spoken(heard, number, run, by_question)
                heard = len(self.orca.spoken())
                # Every other question the answer that scores, so that the
                # evaluation has something to say; the others in turn.
                scoring = next((k for k in range(3) if any(mark != "@" for mark in group[1 + k][1:4])), 0)
                target = scoring if number % 2 else number // 2 % 3
                *moves, last = WAYS[target][number % 3]
                focus = 0
                for key in moves:
                    focus += STEPS[key]
                    self.windows.press(window, key)
                    # Each answer the focus reaches is spoken, name and role.
                    said = f"{group[1 + focus][0]} push button."
                    self.assertIn(said, self.new_speech(heard, f"the answer {focus + 1} focused by {key}", run, said))
                    heard = len(self.orca.spoken())
                self.windows.press(window, last)
                answer = DIGITS.get(last, focus)
                self.assertEqual(answer, target, f"the way {moves + [last]}")
                chosen.append(answer)
                for c in range(3):
                    hits[c] += group[1 + answer][1 + c] != "@"
                    possible[c] += sum(group[1 + k][1 + c] != "@" for k in range(3))

            speech = self.new_speech(heard, "the evaluation spoken", run, " push button.")
            expected = ""
            scores = []
            for c, name in enumerate(names):
                share = hits[c] * 100 // possible[c] if possible[c] else 0
                scores.append(share)
                expected += f"{name} {share:03d} ゲージ {share}%。" if possible[c] else f"{name} ゲージ 0%。"
            bounds = [0]
            for width in header["EVA"].split(",")[:int(header["EVACOUNT"])]:
                bounds.append(bounds[-1] + int(width))
            comment = next(text for (text,), low, high in zip(sample("e")[1:], bounds, bounds[1:])
                           if low <= scores[0] < high)
            self.assertIn(f"総評 dialog {expected}{comment}", speech)
            self.assertEqual(speech[-1], "終了 push button.", "the focus is on 終了")
            evaluation, _ = self.wait_for_evaluation(run)
            self.windows.wait_for_focus(evaluation, run)
            # Enter closes the evaluation as it goes down. It is let up only
            # once the program has ended: the toolkit keeps a copy of each
            # key until the reader has seen it, and a copy it still keeps
            # when the program ends is never freed, a leak of the toolkit's
            # that the leak check would report as the program's.
            self.desk.display.screen.set_key_repeat(False)
            self.addCleanup(self.desk.display.screen.set_key_repeat, True)
            self.windows.xdotool("keydown", "Return")
            try:
                self.assert_clean_exit(run)
            finally:
                self.windows.xdotool("keyup", "Return")

            # Orca said nothing but the screens' texts and the keys' echoes:
            # never the countdown.
            answers = {f"{row[0]} push button." for group in by_question.values() for row in group[1:]}
            questions = {f"{question} panel." for question in by_question}
            others = [line for line in self.orca.spoken()
                      if line not in answers | questions | KEY_ECHOES
                      and not line.startswith(("総評 dialog", "終了 push button.", "Screen reader on.", header["NAME"]))]
            self.assertEqual(others, [], "spoken besides the screens")
            self.assertFalse([line for line in self.orca.spoken() if "あと" in line], "the countdown was spoken")

            (row,) = read_record(record)
            self.assertEqual(row[ANSWERS], " ".join(str(answer + 1) for answer in chosen))
            self.assertEqual(row[EXTRA_TIME], "300")
            self.assertEqual(row[ENDING], "完了")

    def test_a_reader_started_during_a_question_speaks_it(self):
        """On a desktop whose assistive technologies are switched on, a taker
        who starts Orca after the program, or restarts it, hears the question
        on the screen at once, not only the next one."""
        by_question = sample_groups()
        header = dict(zip(*sample("h")))
        with TestFolder() as folder:
            self.orca.switch_on_assistive_technologies()
            run = self.start_sample(folder, "--extra-time", "300")
            window, _ = self.wait_for_quiz(run, header["NAME"])
            self.windows.wait_for_focus(window, run)
            self.orca.start_reader()
            heard = self.orca.spoken().index("Screen reader on.") + 1
            group = self.question_spoken(heard, 0, run, by_question)
            # and the reader's keys answer it: the next question comes
            self.windows.press(window, "1")
            self.assertNotEqual(self.question_spoken(len(self.orca.spoken()), 1, run, by_question), group)


if __name__ == "__main__":
    unittest.main()
