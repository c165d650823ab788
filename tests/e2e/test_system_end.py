"""A sitting the system ends: a signal (a shutdown, a closed terminal,
Ctrl+C, Ctrl+\\), its display server killed, or its connection closed by
XKillClient. Each writes the abandoned row and ends the program with exit
code 0."""

import os
import signal
import subprocess

import settings
import tables
from e2ecase import Desk, EndToEndCase
from program import TestFolder
from test_record import ANSWERS, ENDING, read_record
from windows import wait_until

NAME = tables.header()["NAME"]
# The program has a second to end; the margin is for a busy machine.
END_WITHIN = 5


class SystemEndTest(EndToEndCase):
    def sitting_after_one_answer(self, folder, desk=None):
        """A recording run on the second question: the first answered 1."""
        tables.write_test(folder, "t", tables.header())
        run = self.start(folder, "t", "--record", "record.csv", cwd=folder.path, desk=desk)
        window, screen = self.wait_for_quiz(run, NAME, desk=desk)
        before = screen.question((desk or self.desk).grab(screen.bounds)).digest()
        (desk or self.desk).click(screen.answer_point(0))
        wait_until(lambda: screen.question((desk or self.desk).grab(screen.bounds)).digest() != before,
                   10 * settings.TIME_SCALE, "the second question", run)
        return run, window

    def assert_abandoned_row(self, folder, run):
        code = run.wait(END_WITHIN)
        self.assertEqual(run.fault_report(), "", "a sanitizer reported a fault")
        self.assertEqual(code, 0, f"exit code {code}; the program wrote:\n{run.output()}")
        (row,) = read_record(folder.file("record.csv"))
        self.assertEqual(row[ENDING], "中断")
        self.assertEqual(row[ANSWERS], "1")

    def test_each_signal_mid_sitting(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT):
            with self.subTest(signal.Signals(number).name), TestFolder() as folder:
                run, _ = self.sitting_after_one_answer(folder)
                os.kill(run.pid, number)
                self.assert_abandoned_row(folder, run)

    def test_a_signal_while_the_evaluation_shows_ends_the_program(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(OUT="1"))
            run = self.start(folder, "t", "--record", "record.csv", cwd=folder.path)
            _, screen = self.wait_for_quiz(run, NAME)
            self.click(screen.answer_point(0))
            self.wait_for_evaluation(run)
            os.kill(run.pid, signal.SIGTERM)
            self.assertEqual(run.wait(END_WITHIN), 0, run.output())
            (row,) = read_record(folder.file("record.csv"))
            self.assertEqual(row[ENDING], "完了", "the row written when the evaluation opened, and no other")

    def test_a_signal_while_an_error_box_shows_ends_the_program(self):
        with TestFolder() as folder:
            run = self.start(folder, "missing")
            self.windows.wait_for(run.pid, "Velquora", run)
            os.kill(run.pid, signal.SIGTERM)
            self.assertEqual(run.wait(END_WITHIN), 0, run.output())

    def test_the_display_server_killed_mid_sitting(self):
        desk = Desk()
        self.addCleanup(desk.close)
        with TestFolder() as folder:
            run, _ = self.sitting_after_one_answer(folder, desk=desk)
            desk.display.kill_server()
            self.assert_abandoned_row(folder, run)

    def test_xkillclient_mid_sitting(self):
        with TestFolder() as folder:
            run, window = self.sitting_after_one_answer(folder)
            subprocess.run(["xkill", "-display", self.desk.display.name, "-id", str(window)],
                           check=True, capture_output=True, timeout=30)
            self.assert_abandoned_row(folder, run)

