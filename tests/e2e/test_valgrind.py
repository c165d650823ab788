"""The sample test under valgrind: taken to its end by clicks with no
memory error and no leak of our own."""

import os
import shutil
import unittest

import settings
from e2ecase import EndToEndCase
from program import TestFolder
from screens import EVALUATION_NAME
from test_sample import copy_sample
from windows import wait_until

SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "valgrind.supp")


# CMake's test reads this reason to mark the test skipped.
@unittest.skipUnless(shutil.which("valgrind"), "valgrind is not installed")
class ValgrindTest(EndToEndCase):
    def test_sample_under_valgrind_has_no_error_and_loses_nothing(self):
        with TestFolder() as folder:
            header, _ = copy_sample(folder)
            log = folder.file("valgrind.log")
            # A child the libraries fork (D-Bus looking for a session bus)
            # is not the program.
            run = self.start(folder, "sample", wrapper=(
                "valgrind", "--error-exitcode=99", "--child-silent-after-fork=yes",
                "--leak-check=full", "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite",
                f"--suppressions={SUPPRESSIONS}", f"--log-file={log}"))
            _, quiz = self.wait_for_quiz(run, header["NAME"], timeout=120)
            # Under valgrind a question may time out before its click lands;
            # the clicks go on until the evaluation comes.
            def evaluation_shown():
                if EVALUATION_NAME in self.windows.named(run.pid).values():
                    return True
                self.click(quiz.answer_point(0))
                return False
            wait_until(evaluation_shown, 240 * settings.TIME_SCALE, "evaluation", run, interval=1)
            _, evaluation = self.wait_for_evaluation(run, timeout=60)
            self.click(evaluation.close_point())
            code = run.wait(120)
            with open(log, encoding="utf-8", errors="replace") as file:
                report = file.read()
            self.assertEqual(code, 0, f"valgrind reported errors (exit code {code}):\n{report}")
            self.assertRegex(report, r"ERROR SUMMARY: 0 errors")
            self.assertRegex(report, r"definitely lost: 0 bytes|All heap blocks were freed")
