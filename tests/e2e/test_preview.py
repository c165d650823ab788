"""The preview's pictures against the real program's windows: the same
test on screen under Xvfb and drawn offscreen by velquora-check."""

import os
import subprocess
import tempfile

import settings
import tables
from e2ecase import EndToEndCase
from png import read_png
from program import TestFolder
from screens import EvaluationScreen, QuizScreen
from windows import wait_until

# Without a shuffle the table order stands, so the first question on
# screen is the group at position OUT: group OUT + 1 of the table.
HEADER = tables.header(TOTAL="0", OUT="3", LIMIT="9")
FIRST_GROUP = int(HEADER["OUT"]) + 1

# The parts of the evaluation screen that do not depend on the score.
NAME_ROWS = [(52, top, 220, 16) for top in (40, 126, 212)]
COMMENT = (16, 295, 345, 81)
CLOSE_BUTTON = (120, 392, 153, 42)


def preview(folder, code, out):
    """Runs the preview as a test maker would, with no display and no
    session bus; returns its exit code and what it printed."""
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM")}
    done = subprocess.run([settings.CHECK_TOOL, code, "--dir", folder.path, "--preview", out],
                          capture_output=True, text=True, timeout=120 * settings.TIME_SCALE, env=environment)
    return done.returncode, done.stdout + done.stderr


class PreviewTest(EndToEndCase):
    def assert_same_pixels(self, shown, drawn, what):
        """Pixel for pixel; a failure says how many differ and where the first is."""
        if shown.rgb == drawn.rgb:
            return
        differing = [at // 3 for at in range(0, len(shown.rgb), 3) if shown.rgb[at:at + 3] != drawn.rgb[at:at + 3]]
        first = differing[0] if differing else 0
        self.fail(f"{what}: {len(differing)} pixels differ, the first at ({first % shown.width}, "
                  f"{first // shown.width}) of {shown.width}x{shown.height}")

    def test_the_first_question_and_the_evaluation_are_the_windows_pixels(self):
        with TestFolder() as folder, tempfile.TemporaryDirectory() as out:
            tables.write_test(folder, "t", HEADER)
            code, printed = preview(folder, "t", out)
            # TOTAL 0 leaves every group unshuffled, which the checker warns of.
            self.assertEqual(code, 1, printed)
            question = read_png(os.path.join(out, f"question-{FIRST_GROUP:03d}.png"))
            band = read_png(os.path.join(out, "evaluation-band-00.png"))

            self.windows.xdotool("mousemove", 0, 0)  # the mouse off both windows
            run = self.start(folder, "t")
            _, quiz = self.wait_for_quiz(run, HEADER["NAME"])
            window = self.grab(quiz.bounds)
            self.assertEqual(quiz.digit(window), int(HEADER["LIMIT"]), "grabbed before the first tick")
            self.assert_same_pixels(window, question, "the quiz window against its preview")

            # The second answer marks only category 2: category 1 scores 0,
            # which band 1 (from 0) starts at, as the picture of band 0 does.
            for asked in range(int(HEADER["OUT"])):
                before = quiz.question(self.grab(quiz.bounds)).digest()
                self.click(quiz.answer_point(1))
                if asked + 1 < int(HEADER["OUT"]):
                    wait_until(lambda: quiz.question(self.grab(quiz.bounds)).digest() != before,
                               10 * settings.TIME_SCALE, "the next question", run)
            self.windows.xdotool("mousemove", 0, 0)
            _, evaluation = self.wait_for_evaluation(run)
            shown = evaluation.window(self.grab(evaluation.bounds))
            for name, area in [("row 1's name", NAME_ROWS[0]), ("row 2's name", NAME_ROWS[1]),
                               ("row 3's name", NAME_ROWS[2]), ("the comment", COMMENT),
                               ("the close button", CLOSE_BUTTON)]:
                x, y, width, height = area
                self.assert_same_pixels(shown.crop(evaluation.x + x, evaluation.y + y, width, height),
                                        band.crop(x, y, width, height), name)
            self.click(evaluation.close_point())
            self.assert_clean_exit(run)

    def test_a_clean_test_previews_saying_only_where_its_page_is_and_a_broken_one_still_gets_its_pictures(self):
        with TestFolder() as folder, tempfile.TemporaryDirectory() as out:
            tables.write_test(folder, "c")
            self.assertEqual(preview(folder, "c", out), (0, os.path.join(out, "index.html") + "\n"))
            tables.write_test(folder, "e", tables.header(OUT="0"))
            broken = os.path.join(out, "broken")
            code, printed = preview(folder, "e", broken)
            self.assertEqual(code, 2, printed)
            self.assertIn("eh.csv:1: OUT: エラー:", printed)
            self.assertTrue(os.path.exists(os.path.join(broken, "question-001.png")))
            with open(os.path.join(broken, "index.html"), encoding="utf-8") as page:
                self.assertIn("<h2 class=\"error\">エラー</h2>", page.read())
