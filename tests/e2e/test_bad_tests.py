"""Tests a test maker can get wrong. Each one must stop the program before
its quiz screen with exactly one error box, captioned "Velquora", and an
exit code of 0 once the box is closed; the program writes to no table."""

import os
import random

import settings
import tables
from e2ecase import EndToEndCase
from program import TestFolder

NAME = tables.header()["NAME"]
GROUPS = len(tables.QUESTIONS)
PARADOX_HEADER = os.path.join(settings.SHARED_FIXTURES, "paradox", "made", "demoh.DB")


def made_test(code="t", comments=3, **header_changes):
    """The small valid test of tables.py, with some header values changed."""
    def build(folder):
        tables.write_test(folder, code, tables.header(**header_changes), comments=comments)
        return code
    return build


def without_table(suffix):
    def build(folder):
        code = made_test()(folder)
        os.remove(folder.file(f"{code}{suffix}.csv"))
        return code
    return build


def without_field(field):
    def build(folder):
        code = made_test()(folder)
        values = tables.header()
        del values[field]
        folder.write(f"{code}h.csv", tables.csv_bytes(tables.header_rows(values)))
        return code
    return build


def table_as(suffix, rows):
    """The test with one of its tables replaced by these rows."""
    def build(folder):
        code = made_test()(folder)
        folder.write(f"{code}{suffix}.csv", tables.csv_bytes(rows))
        return code
    return build


def header_table_as(file_name, content):
    """The test with its header table in file_name, holding content()."""
    def build(folder):
        code = made_test()(folder)
        os.remove(folder.file(f"{code}h.csv"))
        folder.write(file_name, content())
        return code
    return build


def beside_header_table(file_name, content):
    """The test with a second file for its header table."""
    def build(folder):
        code = made_test()(folder)
        folder.write(file_name, content())
        return code
    return build


def garbage():
    return random.Random(932).randbytes(4096)


def paradox_header():
    with open(PARADOX_HEADER, "rb") as file:
        return file.read()


def truncated_paradox():
    whole = paradox_header()
    return whole[:len(whole) // 3]


def broken_quote():
    return tables.csv_bytes(tables.header_rows(tables.header()))[:-3] + b'\r\n'


def short_row():
    return tables.csv_bytes([list(tables.HEADER_FIELDS), ["短い行", "3", "a,"]])


def emoji_in_utf8():
    rows = tables.header_rows(tables.header(NAME="絵文字😀のテスト"))
    return tables.csv_bytes(rows, encoding="utf-8", bom=True)


def header_table_made(make):
    """The test with its header table's place taken by what make(path) puts there."""
    def build(folder):
        code = made_test()(folder)
        path = folder.file(f"{code}h.csv")
        os.remove(path)
        make(path)
        return code
    return build


def larger_than_a_table_may_be(path):
    with open(path, "wb") as file:
        file.truncate((256 << 20) + 1)  # sparse: takes no disk


def lines_ending_in_cr():
    return tables.csv_bytes(tables.header_rows(tables.header())).replace(b"\r\n", b"\r")


def run_as(code):
    """The valid test, started with another test code."""
    def build(folder):
        made_test()(folder)
        return code
    return build


# What the test maker got wrong, how the test is made, and the shared
# fixture it needs, if any.
BAD_TESTS = [
    ("no header table", without_table("h"), None),
    ("no question table", without_table("b"), None),
    ("no evaluation table", without_table("e"), None),
    *[(f"a header without {field}", without_field(field), None) for field in tables.HEADER_FIELDS],
    *[(f"{field} not an integer", made_test(**{field: "3つ"}), None)
      for field in ("CATEGORYCOUNT", "TOTAL", "OUT", "LIMIT", "EVACOUNT")],
    ("CATEGORYCOUNT 4", made_test(CATEGORYCOUNT="4", CATEGORY="a,b,c,d,"), None),
    ("TOTAL above the number of groups", made_test(TOTAL=str(GROUPS + 1)), None),
    ("OUT 0", made_test(OUT="0"), None),
    ("OUT equal to the number of groups", made_test(OUT=str(GROUPS)), None),
    ("EVACOUNT 20", made_test(EVACOUNT="20", EVA="5," * 20), None),
    ("a band width without its comma", made_test(EVA="30,40,31"), None),
    ("an evaluation table of 21 records", made_test(comments=21), None),
    ("a header table without records", table_as("h", [list(tables.HEADER_FIELDS)]), None),
    ("a question table without records", table_as("b", [list(tables.QUESTION_FIELDS)]), None),
    ("an evaluation table without STR", table_as("e", [["TEXT"], ["低い"], ["高い"]]), None),
    ("a garbage .db header table", header_table_as("th.db", garbage), None),
    ("a truncated .db header table", header_table_as("th.db", truncated_paradox), PARADOX_HEADER),
    ("a .csv with a quote left open", header_table_as("th.csv", broken_quote), None),
    ("a .csv with a short row", header_table_as("th.csv", short_row), None),
    ("a UTF-8 .csv with a character code page 932 lacks", header_table_as("th.csv", emoji_in_utf8), None),
    # Each of the two files is a good header table by itself.
    ("both a .db and a .csv for one table", beside_header_table("th.DB", paradox_header), PARADOX_HEADER),
    *[(f"the test code {code!r}", run_as(code), None) for code in ("../x", "a/b", ".", "..")],
    ("a test code of 3000 characters", run_as("長" * 3000), None),
    ("a folder for the header table", header_table_made(os.mkdir), None),
    ("a FIFO for the header table", header_table_made(os.mkfifo), None),
    ("a link to itself for the header table", header_table_made(lambda path: os.symlink(os.path.basename(path), path)),
     None),
    ("a dangling link for the header table", header_table_made(lambda path: os.symlink("gone.csv", path)), None),
    ("a header table above 256 MiB", header_table_made(larger_than_a_table_may_be), None),
    ("a .csv whose lines end in CR alone", header_table_as("th.csv", lines_ending_in_cr), None),
]


class BadTestsTest(EndToEndCase):
    def test_the_test_the_bad_ones_are_made_from_runs(self):
        # So that each bad test's box comes from its one fault.
        with TestFolder() as folder:
            run = self.start(folder, made_test()(folder))
            _, screen = self.wait_for_quiz(run, NAME)
            self.click(screen.close_point())
            self.assert_clean_exit(run)

    def test_each_bad_test_gives_one_error_box_and_exit_code_0(self):
        for what, build, fixture in BAD_TESTS:
            with self.subTest(what), TestFolder() as folder:
                if fixture and not os.path.exists(fixture):
                    self.skipTest(f"no shared fixture {fixture}")
                code = build(folder)
                before = folder.table_hashes()
                self.assert_one_error_box(folder, code)
                self.assertEqual(folder.table_hashes(), before, "the tables after the run")
