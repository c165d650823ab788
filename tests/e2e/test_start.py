"""Starting the program: without a test code, and from places other than
the folder it lies in."""

import os

import settings
import tables
from e2ecase import EndToEndCase
from program import TestFolder


class StartTest(EndToEndCase):
    def test_without_a_test_code_ends_at_once_with_no_window(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t")
            run = self.start(folder)
            self.assert_clean_exit(run, timeout=10)
            self.assertEqual(self.windows.visible(run.pid), [])

    def test_only_an_exact_first_argument_asks_for_the_version(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(NAME="本物のテスト"))
            run = self.start(folder, "--version")
            self.assert_clean_exit(run, timeout=10)
            self.assertEqual(run.output(), f"velquora {settings.VERSION}\n")
            self.assertEqual(self.windows.visible(run.pid), [])
            # Later, it is one more argument the program does not read.
            run = self.start(folder, "t", "--version")
            _, screen = self.wait_for_quiz(run, "本物のテスト")
            self.click(screen.close_point())
            self.assert_clean_exit(run)

    def test_only_an_exact_first_argument_asks_for_the_usage(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(NAME="本物のテスト"))
            run = self.start(folder, "--help")
            self.assert_clean_exit(run, timeout=10)
            self.assertTrue(run.output().startswith("使い方: velquora テストコード"), run.output())
            for option in ("--dir", "--record", "--help", "--version"):
                self.assertIn(option, run.output())
            self.assertEqual(self.windows.visible(run.pid), [])
            run = self.start(folder, "t", "--help")
            _, screen = self.wait_for_quiz(run, "本物のテスト")
            self.click(screen.close_point())
            self.assert_clean_exit(run)

    def test_dir_names_the_folder_both_screens_read_their_tables_from(self):
        # The decoy beside the program has no category, so an evaluation
        # that read it would draw no digit.
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(NAME="偽物のテスト", CATEGORYCOUNT="0"))
            tables.write_test(folder, "t", tables.header(NAME="本物のテスト", OUT="1"), under="elsewhere/mine")
            run = self.start(folder, "t", "--dir", "mine", cwd=folder.file("elsewhere"))
            _, screen = self.wait_for_quiz(run, "本物のテスト")
            self.click(screen.answer_point(0))
            _, evaluation = self.wait_for_evaluation(run)
            self.click(evaluation.close_point())
            self.assert_clean_exit(run)

    def test_dir_without_a_folder_is_one_error_box(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t")
            self.assert_one_error_box(folder, "t", "--dir")

    def test_tables_are_found_beside_the_program_file_whatever_the_start(self):
        # Decoys of the same code lie where a wrong lookup would find them:
        # in the current folder and beside the symbolic link.
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(NAME="本物のテスト"))
            for decoy in ("elsewhere", "links"):
                tables.write_test(folder, "t", tables.header(NAME="偽物のテスト"), under=decoy)
            link = folder.file("links", "velquora")
            os.symlink(folder.program, link)
            for program in (folder.program, link):
                with self.subTest(program=os.path.relpath(program, folder.path)):
                    run = self.start(folder, "t", program=program, cwd=folder.file("elsewhere"))
                    window, screen = self.wait_for_quiz(run, "本物のテスト")
                    self.click(screen.close_point())
                    self.assert_clean_exit(run)
