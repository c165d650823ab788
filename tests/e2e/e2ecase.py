"""The base of every end-to-end case: a virtual display per test module,
the program started on it, and the checks every run ends with."""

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

    def start(self, folder, *arguments, program=None, cwd=None, wrapper=(), desk=None, environment=None):
        run = Run(program or folder.program, arguments, (desk or self.desk).display, cwd=cwd, wrapper=wrapper,
                  extra_environment=environment)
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
