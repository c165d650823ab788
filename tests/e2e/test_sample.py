"""The sample test taken to its end by clicks, as a test taker meets it."""

import os
import shutil
import time

import oracle
import settings
from e2ecase import EndToEndCase
from program import TestFolder
from windows import BETWEEN_CLICKS, wait_until


def copy_sample(folder):
    for suffix in "hbe":
        shutil.copy2(os.path.join(settings.SAMPLES, f"sample{suffix}.csv"), folder.path)
    header = oracle.read_csv(folder.file("sampleh.csv"))[0]
    questions = oracle.read_csv(folder.file("sampleb.csv"))
    return header, questions


class SampleTest(EndToEndCase):
    def test_sample_answered_to_its_evaluation_and_closed(self):
        answer = 0
        with TestFolder() as folder:
            header, questions = copy_sample(folder)
            tables_before = folder.table_hashes()
            run = self.start(folder, "sample")
            window, quiz = self.wait_for_quiz(run, header["NAME"])
            shown = time.time()
            for asked in range(int(header["OUT"])):
                before = quiz.question(self.grab(quiz.bounds)).digest()
                self.click(quiz.answer_point(answer))
                if asked + 1 < int(header["OUT"]):
                    wait_until(lambda: quiz.question(self.grab(quiz.bounds)).digest() != before,
                               10 * settings.TIME_SCALE, f"question {asked + 2} after the click", run)
                    time.sleep(BETWEEN_CLICKS)

            _, evaluation = self.wait_for_evaluation(run)
            image = self.grab()
            shown_rows = evaluation.percentages(image)
            # The shuffle is seeded from the clock in whole seconds, some time
            # between the start and the first question on screen.
            candidates = {tuple(oracle.shown_percentages(header, questions, seed, answer))
                          for seed in range(int(run.started) - 1, int(shown) + 1)}
            self.assertIn(tuple(shown_rows), candidates, "the evaluation's digits")
            self.assertEqual(evaluation.amber_outside_digit_windows(image), 0, "amber outside the digit windows")
            self.assertIn(window, self.windows.visible(run.pid), "the quiz screen stays under the evaluation")

            self.click(evaluation.close_point())
            self.assert_clean_exit(run)
            self.assertEqual(folder.table_hashes(), tables_before, "the tables after the run")
