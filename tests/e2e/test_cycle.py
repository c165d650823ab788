"""The question cycle on screen: the countdown, the time-out and its pause,
and the close image."""

import time

import settings
import tables
from e2ecase import EndToEndCase
from program import TestFolder
from screens import EVALUATION_NAME
from windows import wait_until


class CycleTest(EndToEndCase):
    def quiz(self, folder, **header_changes):
        tables.write_test(folder, "t", tables.header(**header_changes))
        run = self.start(folder, "t")
        _, screen = self.wait_for_quiz(run, tables.header()["NAME"])
        return run, screen

    def digit_state(self, screen):
        """What the countdown area shows, and which question is on screen."""
        image = self.grab(screen.bounds)
        state = "black" if screen.digit_area_black(image) else screen.digit(image)
        return state, screen.question(image).digest()

    def assert_exit_without_evaluation(self, run):
        deadline = time.monotonic() + 20 * settings.TIME_SCALE
        while run.poll() is None and time.monotonic() < deadline:
            names = self.windows.named(run.pid).values()
            self.assertNotIn(EVALUATION_NAME, names, "the evaluation screen after the close image")
            time.sleep(0.05)
        self.assert_clean_exit(run)

    def test_every_question_timing_out_shows_one_then_the_pause_then_the_next_then_the_evaluation(self):
        with TestFolder() as folder:
            run, screen = self.quiz(folder, LIMIT="1", OUT="2")
            seen = []  # the states in the order they came, each once
            deadline = time.monotonic() + 20 * settings.TIME_SCALE
            while True:
                state = self.digit_state(screen)
                # A grab taken once the evaluation was up may show it over the question.
                if EVALUATION_NAME in self.windows.named(run.pid).values():
                    break
                if not seen or seen[-1] != state:
                    seen.append(state)
                self.assertLess(time.monotonic(), deadline, f"no evaluation; the screen showed {seen}")
                self.assertIsNone(run.poll(), "the program ended before its evaluation")
            states = [digit for digit, _ in seen]
            self.assertEqual(states, [1, "black", 1], "the countdown area, question by question")
            self.assertEqual(seen[0][1], seen[1][1], "the timed-out question stays on screen in the pause")
            self.assertNotEqual(seen[1][1], seen[2][1], "the next question after the pause")

            _, evaluation = self.wait_for_evaluation(run)
            # Nothing answered: categories 1 and 2 were possible, category 3
            # was marked by no answer and shows no digits.
            self.assertEqual(evaluation.percentages(self.grab(evaluation.bounds)), ["000", "000", None])
            self.click(evaluation.close_point())
            self.assert_clean_exit(run)

    def test_close_image_during_a_question_ends_the_program(self):
        with TestFolder() as folder:
            run, screen = self.quiz(folder)
            self.click(screen.close_point())
            self.assert_exit_without_evaluation(run)

    def test_close_image_during_the_pause_ends_the_program(self):
        with TestFolder() as folder:
            run, screen = self.quiz(folder, LIMIT="1", OUT="2")
            wait_until(lambda: self.digit_state(screen)[0] == "black", 10 * settings.TIME_SCALE, "pause", run)
            self.click(screen.close_point())
            self.assert_exit_without_evaluation(run)
