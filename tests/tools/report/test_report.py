"""velquora-results report, run as the administrator runs it: over a record
of dry runs of the sample, its figures recomputed apart (reference.py),
its page opened in Debian's chromium, and the cases a record can bring."""

import csv
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

import reference

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "e2e"))
from png import read_png  # noqa: E402  (the e2e suite's reader; postgres.py comes from there too)

RESULTS = os.environ["VELQUORA_RESULTS_TOOL"]
CHECK = os.environ["VELQUORA_CHECK_TOOL"]
SAMPLES = os.environ["VELQUORA_SAMPLES"]
SITTINGS = 300


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=300)


def report(sources, out, code="sample", folder=SAMPLES, *extra):
    return run(RESULTS, "report", *sources, "--test", code, "--dir", folder, "--out", out, *extra)


def dry_runs(record, count, seed=1):
    """count sittings of the sample, four programs at a time, each with
    answers of its own (some all the same, some mostly time-outs)."""
    chooser = random.Random(seed)
    for start in range(0, count, 4):
        programs = []
        for s in range(start, min(start + 4, count)):
            kind = chooser.random()
            if kind < 0.05:
                answers = ["2"] * 10
            elif kind < 0.1:
                answers = ["t"] * 6 + ["1"] * 4
            else:
                answers = [chooser.choice("1233t" if s % 2 else "1123") for _ in range(10)]
            programs.append(subprocess.Popen(
                [CHECK, "sample", "--dir", SAMPLES, "--dry-run", ",".join(answers), "--seed", str(1000 + s),
                 "--record", record], stdout=subprocess.DEVNULL))
        for program in programs:
            assert program.wait(timeout=120) == 0


def rewrite(record, change):
    """Rewrites every row of a record file through change(row, number)."""
    with open(record, encoding="utf-8-sig", newline="") as file:
        rows = list(csv.reader(file))
    for number, row in enumerate(rows[1:], start=2):
        change(row, number)
    with open(record, "w", encoding="utf-8-sig", newline="") as file:
        csv.writer(file, lineterminator="\r\n").writerows(rows)


def record_rows(record):
    with open(record, encoding="utf-8-sig", newline="") as file:
        rows = list(csv.DictReader(file))
    for number, row in enumerate(rows, start=2):
        row["name"] = f"{record}:{number}"
    return rows


def same(test, expected, actual, where="statistics"):
    """expected and actual agree, numbers to 1e-9 of each other."""
    if isinstance(expected, float) or isinstance(actual, float):
        test.assertIsNotNone(actual, where)
        test.assertIsNotNone(expected, where)
        test.assertTrue(math.isclose(expected, actual, rel_tol=1e-9, abs_tol=1e-9), f"{where}: {expected} != {actual}")
    elif isinstance(expected, dict):
        test.assertEqual(sorted(expected), sorted(actual), where)
        for key in expected:
            same(test, expected[key], actual[key], f"{where}.{key}")
    elif isinstance(expected, list):
        test.assertEqual(len(expected), len(actual), where)
        for i, (e, a) in enumerate(zip(expected, actual)):
            same(test, e, a, f"{where}[{i}]")
    else:
        test.assertEqual(expected, actual, where)


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velquora-report-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def copy_sample(self, code, folder):
        os.makedirs(folder, exist_ok=True)
        for table in "hbe":
            shutil.copy(os.path.join(SAMPLES, f"sample{table}.csv"), os.path.join(folder, f"{code}{table}.csv"))


class ReportOfDryRuns(unittest.TestCase):
    """A few hundred sittings, with click times and abandoned sittings
    written into the rows afterwards, against reference.py. They are made
    once for the class."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="velquora-report-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, True)
        cls.record = cls.path("record.csv")
        dry_runs(cls.record, SITTINGS)
        chooser = random.Random(7)
        heading = record_header(cls.record)

        def change(row, number):
            asked = len(row[heading["問題"]].split())
            fast = number % 37 == 0
            row[heading["ミリ秒"]] = " ".join(str(chooser.randint(50, 150) if fast else chooser.randint(400, 5000))
                                             for _ in range(asked))
            if number % 29 == 0:
                row[heading["終わり方"]] = "中断"
                for column in ("得点1", "得点2", "得点3", "帯", "コメント"):
                    row[heading[column]] = ""
        rewrite(cls.record, change)
        cls.out = cls.path("report")
        result = report([cls.record], cls.out)
        if result.returncode != 0:
            raise AssertionError(result.stderr)
        with open(os.path.join(cls.out, "statistics.json"), encoding="utf-8") as file:
            cls.statistics = json.load(file)

    @classmethod
    def path(cls, *parts):
        return os.path.join(cls.folder, *parts)

    def test_figures_agree_with_an_independent_computation(self):
        expected = reference.figures(reference.read_test(SAMPLES, "sample"), record_rows(self.record), "sample")
        same(self, expected, self.statistics)
        self.assertEqual(self.statistics["sittings"], SITTINGS)
        self.assertGreater(self.statistics["abandoned"], 0)
        self.assertTrue(self.statistics["flagged_sittings"])

    def test_answers_csv_has_one_row_per_question_asked(self):
        with open(os.path.join(self.out, "answers.csv"), "rb") as file:
            data = file.read()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        self.assertEqual(data.count(b"\r\n"), data.count(b"\n"))
        rows = list(csv.reader(data.decode("utf-8-sig").splitlines()))
        self.assertEqual(rows[0], ["受験", "順番", "問題", "答え", "ミリ秒", "論理力", "記憶力", "判断力"])
        self.assertEqual(len(rows) - 1, 10 * self.statistics["completed"])
        by_group = {}
        for row in rows[1:]:
            by_group[int(row[2])] = by_group.get(int(row[2]), 0) + 1
        for question in self.statistics["questions"]:
            self.assertEqual(by_group.get(question["group"], 0), question["asked"])

    def test_a_sitting_in_two_sources_counts_once(self):
        copy = self.path("copy.csv")
        shutil.copy(self.record, copy)
        out = self.path("twice")
        result = report([self.record, copy], out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "statistics.json"), encoding="utf-8") as file:
            self.assertEqual(json.load(file)["sittings"], SITTINGS)

    def test_the_page_in_a_browser_draws_every_chart_beside_its_table(self):
        from browser import Browser
        try:
            browser = Browser()
        except FileNotFoundError:
            self.skipTest("chromium is not installed (scripts/install-deps installs it)")
        self.addCleanup(browser.close)
        browser.open(os.path.join(self.out, "index.html"))
        charts = browser.evaluate("""[...document.querySelectorAll('svg')].map(svg => {
            const box = svg.getBoundingClientRect();
            const next = svg.nextElementSibling;
            return {role: svg.getAttribute('role'), title: svg.querySelector('title')?.textContent,
                    desc: svg.querySelector('desc')?.textContent, labelled: svg.getAttribute('aria-labelledby'),
                    table: next && next.tagName, cells: next ? next.querySelectorAll('td').length : 0,
                    x: box.x + scrollX, y: box.y + scrollY, width: box.width, height: box.height};
        })""")
        questions = len(self.statistics["questions"])
        self.assertEqual(len(charts), 3 + 1 + 2 * questions)
        for chart in charts:
            self.assertEqual(chart["role"], "img")
            self.assertTrue(chart["title"] and chart["desc"], chart)
            self.assertEqual(chart["table"], "TABLE", chart["title"])
            self.assertGreater(chart["cells"], 0, chart["title"])
        titles = [chart["title"] for chart in charts]
        for name in ("論理力", "記憶力", "判断力"):
            self.assertIn(f"{name} の得点の分布", titles)
        self.assertIn("問題 13 のクリックまでの時間", titles)
        # Each chart, as the browser drew it, holds its own marks.
        marks = {"の得点の分布": (0x3B, 0x6F, 0xB6), "評価の帯ごとの受験": (0x3B, 0x6F, 0xB6),
                 "の答えの割合": (0x4A, 0x9B, 0x5C), "のクリックまでの時間": (0xCF, 0xDC, 0xF0)}
        for i, chart in enumerate(charts):
            shot = self.path(f"chart{i}.png")
            browser.screenshot(shot, {"x": chart["x"], "y": chart["y"], "width": chart["width"],
                                      "height": chart["height"]})
            image = read_png(shot)
            colour = next(c for suffix, c in marks.items() if chart["title"].endswith(suffix))
            self.assertGreater(image.count(colour), 40, chart["title"])
        browser.screenshot(self.path("page.png"))
        keep = os.environ.get("VELQUORA_REPORT_SCREENSHOT")
        if keep:
            shutil.copy(self.path("page.png"), keep)


def record_header(record):
    with open(record, encoding="utf-8-sig", newline="") as file:
        return {name: i for i, name in enumerate(next(csv.reader(file)))}


class ReportCases(Folder):
    def statistics(self, out):
        with open(os.path.join(out, "statistics.json"), encoding="utf-8") as file:
            return json.load(file)

    def test_an_empty_record_gives_a_report_of_no_sittings(self):
        record = self.path("empty.csv")
        dry_runs(record, 1)
        with open(record, encoding="utf-8-sig") as file:
            header = file.readline()
        with open(record, "w", encoding="utf-8-sig", newline="") as file:
            file.write(header.rstrip("\r\n") + "\r\n")
        result = report([record], self.path("out"))
        self.assertEqual(result.returncode, 0, result.stderr)
        statistics = self.statistics(self.path("out"))
        self.assertEqual(statistics["sittings"], 0)
        self.assertIsNone(statistics["categories"][0]["mean"])
        self.assertIsNone(statistics["categories"][0]["alpha"])
        self.assertIn("never_asked", statistics["questions"][0]["flags"])

    def test_a_record_of_another_test_leaves_every_sitting_out(self):
        record = self.path("record.csv")
        dry_runs(record, 3)
        other = self.path("other")
        self.copy_sample("other", other)
        result = report([record], self.path("out"), "other", other)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.statistics(self.path("out"))["sittings"], 0)
        self.assertIn("別のテストの受験 3 件は除きました", result.stderr)

    def test_a_sitting_of_a_changed_test_is_left_out_by_name(self):
        record = self.path("record.csv")
        dry_runs(record, 6)
        # The test now has 11 groups only: a sitting that was asked group 12 or 13 cannot be scored.
        changed = self.path("changed")
        self.copy_sample("sample", changed)
        with open(os.path.join(changed, "sampleb.csv"), encoding="utf-8-sig", newline="") as file:
            rows = list(csv.reader(file))
        with open(os.path.join(changed, "sampleb.csv"), "w", encoding="utf-8-sig", newline="") as file:
            csv.writer(file, lineterminator="\r\n").writerows(rows[:1 + 4 * 11])
        with open(os.path.join(changed, "sampleh.csv"), encoding="utf-8-sig", newline="") as file:
            header = list(csv.reader(file))
        header[1][3] = "11"
        with open(os.path.join(changed, "sampleh.csv"), "w", encoding="utf-8-sig", newline="") as file:
            csv.writer(file, lineterminator="\r\n").writerows(header)
        rows = record_rows(record)
        gone = [row["name"] for row in rows if any(int(g) > 11 for g in row["問題"].split())]
        self.assertTrue(gone, "no sitting of the sample was asked group 12 or 13")
        result = report([record], self.path("out"), "sample", changed)
        self.assertEqual(result.returncode, 0, result.stderr)
        for name in gone:
            self.assertIn(f"受験 {name} は、いまのテストにない問題", result.stderr)
        statistics = self.statistics(self.path("out"))
        self.assertEqual(statistics["sittings"], len(rows) - len(gone))
        self.assertEqual(len(statistics["questions"]), 11)
        with open(self.path("out", "index.html"), encoding="utf-8") as file:
            self.assertIn(f"受験 {gone[0]} は、いまのテストにない問題", file.read())

    def test_one_sitting(self):
        record = self.path("record.csv")
        dry_runs(record, 1)
        result = report([record], self.path("out"))
        self.assertEqual(result.returncode, 0, result.stderr)
        statistics = self.statistics(self.path("out"))
        self.assertEqual(statistics["completed"], 1)
        for category in statistics["categories"]:
            self.assertIsNone(category["sd"])
            self.assertIsNone(category["alpha"])
            if category["n"]:
                self.assertEqual(category["median"], category["mean"])
        expected = reference.figures(reference.read_test(SAMPLES, "sample"), record_rows(record), "sample")
        same(self, expected, statistics)

    def test_a_category_no_answer_counts_in(self):
        folder = self.path("test")
        self.copy_sample("sample", folder)
        path = os.path.join(folder, "sampleb.csv")
        with open(path, encoding="utf-8-sig", newline="") as file:
            rows = list(csv.reader(file))
        for row in rows[1:]:
            row[3] = "@"
        with open(path, "w", encoding="utf-8-sig", newline="") as file:
            csv.writer(file, lineterminator="\r\n").writerows(rows)
        record = self.path("record.csv")
        for seed in range(5):
            self.assertEqual(run(CHECK, "sample", "--dir", folder, "--dry-run", "1,2,3,1,2,3,1,2,3,1", "--seed",
                                 str(seed), "--record", record).returncode, 0)
        result = report([record], self.path("out"), "sample", folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        third = self.statistics(self.path("out"))["categories"][2]
        self.assertEqual(third["n"], 0)
        self.assertIsNone(third["alpha"])
        self.assertEqual(third["histogram"], [0] * 11)
        with open(self.path("out", "index.html"), encoding="utf-8") as file:
            self.assertIn("数える問題が 2 つ未満なので求められません", file.read())

    def test_a_folder_is_refused_as_the_preview_refuses_it(self):
        record = self.path("record.csv")
        dry_runs(record, 1)
        tests = self.path("tests")
        self.copy_sample("sample", tests)
        full = self.path("full")
        os.makedirs(full)
        with open(os.path.join(full, "notes.txt"), "w") as file:
            file.write("mine")
        cases = [
            (full, (), "は空ではありません"),
            (os.path.join(tests, "report"), (), "はテストのフォルダかその中です"),
            (tests, ("--force",), "はテストのフォルダかその中です"),
        ]
        for out, extra, message in cases:
            result = report([record], out, "sample", tests, *extra)
            self.assertEqual(result.returncode, 2, out)
            self.assertIn("レポートの書き出し先", result.stderr)
            self.assertIn(message, result.stderr)
        self.assertEqual(sorted(os.listdir(tests)), ["sampleb.csv", "samplee.csv", "sampleh.csv"])
        # With --force the files are replaced; a link of that name is replaced, never followed.
        target = self.path("elsewhere.html")
        with open(target, "w") as file:
            file.write("keep")
        os.symlink(target, os.path.join(full, "index.html"))
        result = report([record], full, "sample", tests, "--force")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.islink(os.path.join(full, "index.html")))
        with open(target) as file:
            self.assertEqual(file.read(), "keep")
        self.assertTrue(os.path.exists(os.path.join(full, "notes.txt")))

    def test_bad_command_lines_and_sources_get_one_message(self):
        record = self.path("record.csv")
        dry_runs(record, 1)
        damaged = self.path("damaged.csv")
        with open(damaged, "w", encoding="utf-8") as file:
            file.write("not a record\r\n")
        cases = [
            ((RESULTS, "report", record, "--dir", SAMPLES, "--out", self.path("a")), "--test"),
            ((RESULTS, "report", "--test", "sample", "--dir", SAMPLES, "--out", self.path("a")), "記録"),
            ((RESULTS, "report", record, "--test", "sample", "--dir", SAMPLES), "--out"),
            ((RESULTS, "report", self.path("missing.csv"), "--test", "sample", "--dir", SAMPLES, "--out",
              self.path("a")), "missing.csv"),
            ((RESULTS, "report", damaged, "--test", "sample", "--dir", SAMPLES, "--out", self.path("a")),
             "記録ではありません"),
            ((RESULTS, "report", record, "--test", "nosuch", "--dir", SAMPLES, "--out", self.path("a")), "nosuch"),
        ]
        for command, part in cases:
            result = run(*command)
            self.assertEqual(result.returncode, 2, command)
            self.assertTrue(result.stderr.startswith("velquora-results: "), result.stderr)
            self.assertIn(part, result.stderr)
            self.assertFalse(os.path.exists(self.path("a")), command)


class ReportOfADatabase(Folder):
    """Sittings stored in a real PostgreSQL server by dry runs: the report
    of its URI is the report of the same sittings exported to a file, and
    the same sitting_id counts once."""

    def setUp(self):
        super().setUp()
        import postgres
        if not postgres.programs():
            self.skipTest("PostgreSQL's server is not installed (scripts/install-deps installs it)")
        self.server = postgres.PostgresServer()
        self.addCleanup(self.server.close)
        self.server.start()
        self.server.psql("postgres", "CREATE DATABASE report")
        self.uri = self.server.uri("report")
        self.assertEqual(run(RESULTS, "init", self.uri).returncode, 0)
        os.environ["XDG_STATE_HOME"] = self.path("state")
        self.addCleanup(os.environ.pop, "XDG_STATE_HOME", None)

    def test_a_database_reports_as_its_export(self):
        dry_runs(self.uri, 24)
        exported = self.path("exported.csv")
        done = run(RESULTS, "export", self.uri, "--csv", exported)
        self.assertEqual(done.returncode, 0, done.stderr)
        result = report([self.uri, self.uri], self.path("out"))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path("out", "statistics.json"), encoding="utf-8") as file:
            statistics = json.load(file)
        expected = reference.figures(reference.read_test(SAMPLES, "sample"), record_rows(exported), "sample")
        self.assertEqual(statistics["sittings"], 24)
        # Sittings are named by their sitting_id here, by their row in the export.
        for flagged in expected["flagged_sittings"] + statistics["flagged_sittings"]:
            flagged["sitting"] = None
        same(self, expected, statistics)
        with open(self.path("out", "answers.csv"), encoding="utf-8-sig") as file:
            names = {row[0] for row in list(csv.reader(file))[1:]}
        self.assertEqual(len(names), 24)
        self.assertTrue(all(len(name) == 36 and name.count("-") == 4 for name in names), names)


if __name__ == "__main__":
    unittest.main()
