"""A test taken through a screen reader's view alone: the program's objects
read over AT-SPI, every answer given by its press action, the evaluation
read and closed by 終了's press. Each step is checked against the pixels."""

import settings
import tables
from accessibility import ScreenReader
from e2ecase import EndToEndCase
from program import TestFolder
from screens import EVALUATION_NAME, EvaluationScreen, QuizScreen, on_screen
from windows import wait_until

QUIZ_NAME = tables.header()["NAME"]
CATEGORIES = tables.header()["CATEGORY"].split(",")[:3]


class AccessibilityTest(EndToEndCase):
    def setUp(self):
        self.reader = ScreenReader()
        self.addCleanup(self.close_reader)

    def close_reader(self):
        self.assertEqual(self.reader.close(), set(), "processes of the AT-SPI session still running")

    def window(self, run, name):
        """(index, window) of the program's accessible window named name."""
        def found():
            windows = self.reader.windows(run.pid)
            return [(index, window) for index, window in enumerate(windows) if window["name"] == name]
        windows = wait_until(found, 20 * settings.TIME_SCALE, f"an accessible window named {name!r}", run)
        self.assertEqual(len(windows), 1, f"accessible windows named {name!r}")
        return windows[0]

    def read_quiz(self, run, quiz):
        """The quiz window's objects, between two grabs of the screen."""
        before = self.grab(quiz.bounds)
        index, window = self.window(run, QUIZ_NAME)
        after = self.grab(quiz.bounds)
        return index, window, before, after

    def test_every_question_read_and_answered_by_presses_then_the_evaluation_read_and_closed(self):
        header = tables.header()
        out = int(header["OUT"])
        with TestFolder() as folder:
            tables.write_test(folder, "t", header)
            run = self.start(folder, "t", environment_changes=self.reader.environment)
            _, quiz = self.wait_for_quiz(run, QUIZ_NAME)
            asked = {}  # question -> its pixels
            # The countdown's name follows its ticks.
            wait_until(lambda: quiz.digit(self.grab(quiz.bounds)) == 8, 5 * settings.TIME_SCALE, "the digit 8", run)
            for number in range(out):
                index, window, before, after = self.read_quiz(run, quiz)
                self.assertEqual(window["role"], "frame")
                self.assertEqual([child["role"] for child in window["children"]], ["push button", "panel", "label"])
                close, question, countdown = window["children"]
                answers = question["children"]

                self.assertEqual(close["name"], "閉じる")
                self.assertEqual(tuple(close["bounds"]), on_screen(quiz, QuizScreen.CLOSE_IMAGE))
                # The question is a grouping of its answers, named by it and covering them.
                self.assertIn(question["name"], tables.QUESTIONS)
                self.assertNotIn(question["name"], asked, "a question asked twice")
                self.assertEqual(tuple(question["bounds"]), on_screen(quiz, (29, 48, 720, 504)))
                self.assertEqual([answer["role"] for answer in answers], ["push button"] * 3)
                self.assertEqual([answer["focused"] for answer in answers], [True, False, False])
                for k, answer in enumerate(answers):
                    self.assertEqual(answer["name"], f"{question['name']} の答え {k + 1}")
                    self.assertEqual(tuple(answer["bounds"]), on_screen(quiz, QuizScreen.ANSWERS[k]))
                    self.assertIn("Press", answer["actions"])
                # The countdown is named for the digit drawn while it was read.
                drawn = {quiz.digit(before), quiz.digit(after)}
                self.assertIn(countdown["name"], {f"あと{digit}秒" for digit in drawn}, f"digits drawn: {drawn}")
                self.assertEqual(tuple(countdown["bounds"]), on_screen(quiz, QuizScreen.DIGIT))
                # One question looks like no other, and the reader finds what a click would hit.
                pixels = quiz.question(after).digest()
                self.assertNotIn(pixels, asked.values(), "two questions alike on screen")
                asked[question["name"]] = pixels
                self.assertEqual(self.reader.child_at(run.pid, index, quiz.answer_point(1))["name"], answers[1]["name"])

                self.reader.press(run.pid, index, [1, 0])  # the first answer
                if number + 1 < out:
                    wait_until(lambda: quiz.question(self.grab(quiz.bounds)).digest() != pixels,
                               10 * settings.TIME_SCALE, f"question {number + 2} after the press", run)

            _, evaluation = self.wait_for_evaluation(run)
            index, window = self.window(run, EVALUATION_NAME)
            image = self.grab()
            self.assertEqual(window["role"], "dialog")
            button, comment, *rows = window["children"]
            self.assertEqual((button["role"], button["name"]), ("push button", "終了"))
            self.assertEqual(tuple(button["bounds"]), on_screen(evaluation, EvaluationScreen.CLOSE_BUTTON))
            # Every first answer scores category 1 fully, category 2 not at all, and category 3 has no marks.
            digits = evaluation.percentages(image)
            self.assertEqual(digits, ["100", "000", None])
            self.assertEqual([(row["role"], row["name"]) for row in rows],
                             [("label", f"{name} {shown}" if shown else name) for name, shown in zip(CATEGORIES, digits)])
            self.assertEqual([row["description"] for row in rows],
                             [f"ゲージ {evaluation.gauge_shown(image, row) // 2}%" for row in range(3)])
            self.assertEqual((comment["role"], comment["name"]), ("label", "帯 3 のコメント"))  # 100 lies in 70..100

            # Opened, it describes itself as its rows and comment.
            self.assertEqual(window["description"],
                             "".join(f"{row['name']} {row['description']}。" for row in rows) + comment["name"])
            self.reader.press(run.pid, index, [0])
            self.assert_clean_exit(run)
