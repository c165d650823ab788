"""One action, one answer, in the real window: a double-click on an answer
and a key held down until the display repeats it each answer exactly one
question."""

import time

import settings
import tables
from e2ecase import EndToEndCase
from program import TestFolder
from windows import wait_until


class KeysTest(EndToEndCase):
    def quiz(self, folder):
        tables.write_test(folder, "t", tables.header(OUT="3", LIMIT="9"))
        record = folder.file("record.csv")
        run = self.start(folder, "t", "--record", record)
        window, screen = self.wait_for_quiz(run, tables.header()["NAME"])
        return run, window, screen, record

    def question(self, screen):
        return screen.question(self.grab(screen.bounds)).digest()

    def assert_one_answer(self, run, screen, record, before):
        """One question answered: the next one is on screen and stays, and
        the record, once the sitting is closed, holds one answer."""
        wait_until(lambda: self.question(screen) != before, 5 * settings.TIME_SCALE, "the next question", run)
        second = self.question(screen)
        time.sleep(1)
        self.assertEqual(self.question(screen), second, "a second question answered")
        self.click(screen.close_point())
        self.assert_clean_exit(run)
        with open(record, encoding="utf-8-sig") as file:
            row = file.read().splitlines()[1].split(",")
        self.assertEqual(row[21], "1", f"one answer, the first: {row}")

    def test_a_double_click_answers_one_question(self):
        with TestFolder() as folder:
            run, _, screen, record = self.quiz(folder)
            before = self.question(screen)
            x, y = screen.answer_point(0)
            self.windows.xdotool("mousemove", x, y, "click", "--repeat", "2", "--delay", "60", "1")
            self.assert_one_answer(run, screen, record, before)

    def test_a_held_key_answers_one_question(self):
        with TestFolder() as folder:
            run, window, screen, record = self.quiz(folder)
            before = self.question(screen)
            # The display repeats a held key after 200 ms, 30 times a second.
            self.windows.xdotool("windowfocus", "--sync", window)
            self.windows.xdotool("keydown", "1")
            try:
                time.sleep(1.5)
            finally:
                self.windows.xdotool("keyup", "1")
            self.assert_one_answer(run, screen, record, before)
