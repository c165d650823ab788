"""The base of every end-to-end case: a virtual display per test module,
the program started on it, and the checks every run ends with."""

import time
import unittest

import settings
from display import VirtualDisplay
from program import Run
from screens import EVALUATION_NAME, EVALUATION_SIZE, QUIZ_SIZE, EvaluationScreen, QuizScreen
from windows import Windows, wait_until


class Desk:
    """A display with its windows, mouse and keyboard."""

    def __init__(self):
        self.display = VirtualDisplay().start()
        self.windows = Windows(self.display)

    def grab(self, area=None):
        """The whole screen, or the area (x, y, width, height) of it."""
        return self.display.screen.grab(*(area or ()))

    def click(self, point):
        self.windows.click(*point)

    def close(self):
        self.display.stop()


class EndToEndCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        settings.require_program()
        cls.desk = Desk()
        cls.windows = cls.desk.windows

    @classmethod
    def tearDownClass(cls):
        cls.desk.close()

    def start(self, folder, *arguments, program=None, cwd=None, wrapper=(), desk=None, environment_changes=None):
        run = Run(program or folder.program, arguments, (desk or self.desk).display, cwd=cwd, wrapper=wrapper,
                  environment_changes=environment_changes)
        self.addCleanup(run.__exit__)
        return run

    def grab(self, area=None):
        return self.desk.grab(area)

    def click(self, point):
        self.desk.click(point)

    def wait_for_window(self, run, name, size, what, desk, timeout):
        """The program's window of that name once it is up, checked for its
        name, size and place in the middle of the screen."""
        window = desk.windows.wait_for(run.pid, name, run, timeout)
        self.assertEqual(desk.windows.name_of(window), name, f"the {what} window's name")
        geometry = desk.windows.geometry(window)
        self.assertEqual(geometry[2:], size, f"the {what} window's size")
        self.assert_centred(geometry, desk)
        return window, geometry

    def wait_for_quiz(self, run, name, desk=None, timeout=30):
        """The quiz screen once it shows a question: its window is named
        after the test, 777 x 596 and centred."""
        desk = desk or self.desk
        window, geometry = self.wait_for_window(run, name, QUIZ_SIZE, "quiz", desk, timeout)
        screen = QuizScreen(geometry)
        wait_until(lambda: screen.shows_a_question(desk.grab(screen.bounds)), 10 * settings.TIME_SCALE,
                   "question with its three answers", run)
        return window, screen

    def wait_for_evaluation(self, run, desk=None, timeout=30):
        """The evaluation screen once its digits are drawn: 379 x 450 and
        centred."""
        desk = desk or self.desk
        window, geometry = self.wait_for_window(run, EVALUATION_NAME, EVALUATION_SIZE, "evaluation", desk, timeout)
        screen = EvaluationScreen(geometry)
        # Its digits are drawn by the first paint, which may come a little later.
        wait_until(lambda: any(row is not None for row in screen.percentages(desk.grab(screen.bounds))),
                   10 * settings.TIME_SCALE, "digits on the evaluation screen", run)
        return window, screen

    def close_evaluations(self, runs):
        """Closes the evaluations of programs running at once, which lie one
        above the other in the middle of the screen: each click closes the
        topmost. Each program must then end cleanly."""
        screen = self.desk.display.screen
        evaluation = EvaluationScreen(((screen.width - EVALUATION_SIZE[0]) // 2,
                                       (screen.height - EVALUATION_SIZE[1]) // 2))
        deadline = time.monotonic() + 60 * settings.TIME_SCALE
        while any(run.poll() is None for run in runs):
            self.assertLess(time.monotonic(), deadline, "programs still running")
            if any(EVALUATION_NAME in self.windows.named(run.pid).values() for run in runs if run.poll() is None):
                self.click(evaluation.close_point())
            time.sleep(0.5)
        for run in runs:
            self.assert_clean_exit(run)

    def assert_centred(self, geometry, desk=None):
        x, y, width, height = geometry
        screen = (desk or self.desk).display.screen
        self.assertLessEqual(abs(2 * x + width - screen.width), 1, f"not centred across: {geometry}")
        self.assertLessEqual(abs(2 * y + height - screen.height), 1, f"not centred down: {geometry}")

    def assert_clean_exit(self, run, timeout=20):
        """The program ends by itself with exit code 0 and nothing reported
        by a sanitizer."""
        code = run.wait(timeout)
        self.assertEqual(run.fault_report(), "", "a sanitizer reported a fault")
        self.assertEqual(code, 0, f"exit code {code}; the program wrote:\n{run.output()}")

    def assert_one_error_box(self, folder, *arguments, wrapper=(), cwd=None):
        """The program started with these arguments stops before its quiz
        screen with exactly one error box, and ends with exit code 0 once
        the box is closed."""
        with self.start(folder, *arguments, wrapper=wrapper, cwd=cwd) as run:
            box = self.windows.wait_for(run.pid, "Velquora", run)
            self.assertEqual(self.windows.named(run.pid), {box: "Velquora"},
                             "the box is the only window: no quiz screen")
            x, y, width, height = self.windows.geometry(box)
            screen = self.desk.display.screen
            self.assertTrue(0 <= x and x + width <= screen.width and 0 <= y and y + height <= screen.height,
                            f"the box {width} x {height} at ({x}, {y}) lies on the screen")
            self.close_box(run, box)
            # Until the program ends, no other window may come: neither a
            # second box nor the quiz screen.
            deadline = time.monotonic() + 20 * settings.TIME_SCALE
            while run.poll() is None and time.monotonic() < deadline:
                others = {window: name for window, name in self.windows.named(run.pid).items() if window != box}
                self.assertEqual(others, {}, "windows after the error box was closed")
                time.sleep(0.05)
            self.assert_clean_exit(run)

    def close_box(self, run, box):
        """Closes the box with Return once it is drawn; a key that comes
        before the box has its button is lost, so it is sent again while
        the box stays."""
        x, y, width, height = self.windows.geometry(box)
        wait_until(lambda: not self.grab((x, y, width, height)).plain(), 10 * settings.TIME_SCALE,
                   "drawn error box", run)
        icon = self.grab((x, y, min(width, 60), height))
        red = sum(1 for r, g, b in icon.pixels() if r > 200 and g < 80 and b < 80)
        self.assertGreater(red, 100, "the stop icon, red, at the box's left")
        for _ in range(5):
            self.windows.press(box, "Return")
            try:
                wait_until(lambda: box not in self.windows.visible(run.pid), settings.TIME_SCALE, "closed box")
                return
            except AssertionError:
                pass
        self.fail("the error box does not close on Return")

