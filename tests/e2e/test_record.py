"""The result record: the program and the dry run appending one row per
sitting to the file named after --record, whatever happens to them, and
the files they refuse before anyone sits the test."""

import csv
import datetime
import io
import os
import random
import subprocess
import time

import settings
import tables
from e2ecase import EndToEndCase
from program import TestFolder
from windows import BETWEEN_CLICKS, wait_until

NAME = tables.header()["NAME"]
CATEGORIES = ["論理力", "記憶力", "判断力"]
COLUMNS = ["開始", "終了", "テストコード", "テスト名", "シード", "終わり方",
           *[f"{what}{n}" for n in (1, 2, 3) for what in ("カテゴリ", "正解", "可能", "得点")],
           "帯", "コメント", "問題", "答え", "ミリ秒", "延長"]
BEGAN, ENDED, CODE, TEST_NAME, SEED, ENDING = range(6)
BAND, COMMENT, GROUPS, ANSWERS, MILLISECONDS = range(18, 23)


def category(row, c):
    """The four columns of category c (0 to 2): name, hits, possible, percentage."""
    return row[6 + 4 * c:10 + 4 * c]


def read_record(path, may_be_empty=False):
    """The rows of a record file after its header, each checked for the
    shape every row has; fails on anything that does not parse. The file
    a program killed early made may not be there, or be empty."""
    data = b""
    if os.path.exists(path) or not may_be_empty:
        with open(path, "rb") as file:
            data = file.read()
    if not data and may_be_empty:
        return []
    if not data.startswith(b"\xef\xbb\xbf") or not data.endswith(b"\r\n"):
        raise AssertionError(f"not a whole record: starts {data[:12]!r}, ends {data[-12:]!r}")
    rows = list(csv.reader(io.StringIO(data[3:].decode("utf-8"), newline="")))
    if rows[0] != COLUMNS:
        raise AssertionError(f"the header row: {rows[0]}")
    for row in rows[1:]:
        check_row(row)
    return rows[1:]


def count_rows(path):
    """How many rows a record file holds so far, read while others write:
    only a row's end is a CRLF."""
    with open(path, "rb") as file:
        return max(file.read().count(b"\r\n") - 1, 0)


def check_row(row):
    assert len(row) == len(COLUMNS), f"{len(row)} columns: {row}"
    began, ended = (datetime.datetime.fromisoformat(row[at]) for at in (BEGAN, ENDED))
    assert began.utcoffset() is not None and began <= ended, row
    assert row[ENDING] in ("完了", "中断"), row
    int(row[SEED])
    for c in range(3):
        name, hits, possible, percentage = category(row, c)
        if hits or possible:
            assert 0 <= int(hits) <= int(possible), row
        assert percentage == "" or 0 <= int(percentage) <= 100, row
    assert row[BAND] == "" or int(row[BAND]) >= 1, row
    groups, answers, times = (row[at].split(" ") if row[at] else [] for at in (GROUPS, ANSWERS, MILLISECONDS))
    assert len(groups) == len(answers) == len(times), row
    assert all(int(group) >= 1 for group in groups) and all(int(ms) >= 0 for ms in times), row
    assert set(answers) <= {"1", "2", "3", "t"}, row


def dry_run(folder, answers, record, seed=None, wait=True):
    """velquora-check's dry run of test t, appending to record."""
    command = [settings.CHECK_TOOL, "t", "--dir", folder.path, "--dry-run", answers, "--record", record]
    if seed is not None:
        command += ["--seed", str(seed)]
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if not wait:
        return process
    _, error = process.communicate(timeout=60 * settings.TIME_SCALE)
    assert process.returncode == 0, error.decode("utf-8", "replace")
    return process


class RecordTest(EndToEndCase):
    def record_run(self, folder, *extra, **header_changes):
        tables.write_test(folder, "t", tables.header(**header_changes))
        run = self.start(folder, "t", *extra, cwd=folder.path)
        _, screen = self.wait_for_quiz(run, NAME)
        return run, screen

    def click_through(self, run, screen, answers):
        for asked, answer in enumerate(answers):
            before = screen.question(self.grab(screen.bounds)).digest()
            self.click(screen.answer_point(answer))
            if asked + 1 < len(answers):
                wait_until(lambda: screen.question(self.grab(screen.bounds)).digest() != before,
                           10 * settings.TIME_SCALE, f"question {asked + 2} after the click", run)
                time.sleep(BETWEEN_CLICKS)

    def finish_evaluation(self, run):
        """The evaluation's three rows of digits; closes it and waits for the end."""
        _, evaluation = self.wait_for_evaluation(run)
        shown = evaluation.percentages(self.grab(evaluation.bounds))
        self.click(evaluation.close_point())
        self.assert_clean_exit(run)
        return shown

    def assert_row_shows(self, row, shown):
        """The row's percentages are the evaluation's digits, "066" as 66."""
        for c in range(3):
            percentage = category(row, c)[3]
            self.assertEqual(percentage, "" if shown[c] is None else str(int(shown[c])), f"category {c + 1}")

    def assert_as_dry_run(self, folder, row, answers):
        """The dry run of the same seed and answers appends the same row,
        apart from its times, which are 0."""
        path = folder.file("dry.csv")
        dry_run(folder, answers, path, seed=row[SEED])
        dry = read_record(path)[-1]
        self.assertEqual(dry[MILLISECONDS], " ".join("0" for _ in answers.split(",")))
        self.assertEqual(dry[BEGAN], dry[ENDED])
        self.assertEqual(dry[CODE:MILLISECONDS], row[CODE:MILLISECONDS])

    def test_a_sitting_by_clicks(self):
        with TestFolder() as folder:
            # Other arguments around the option are ignored; the path is taken from the current directory.
            run, screen = self.record_run(folder, "--x", "--record", "record.csv", "more")
            self.click_through(run, screen, [0, 1, 2])
            shown = self.finish_evaluation(run)
            (row,) = read_record(folder.file("record.csv"))
            self.assertEqual(row[CODE:SEED], ["t", NAME])
            self.assertEqual(row[ENDING], "完了")
            self.assertEqual([category(row, c)[:3] for c in range(3)],
                             [["論理力", "1", "3"], ["記憶力", "1", "3"], ["判断力", "0", "0"]])
            self.assertEqual(shown, ["033", "033", None])
            self.assert_row_shows(row, shown)
            self.assertEqual(row[BAND:COMMENT + 1], ["2", "帯 2 のコメント"])
            self.assertEqual(row[ANSWERS], "1 2 3")
            groups = row[GROUPS].split(" ")
            self.assertEqual(len(set(groups)), 3, "three different groups")
            self.assertTrue(all(1 <= int(group) <= len(tables.QUESTIONS) for group in groups), groups)
            # The questions' times lie within the program's life.
            elapsed = (time.time() - run.started) * 1000
            self.assertLess(sum(int(ms) for ms in row[MILLISECONDS].split(" ")), elapsed)
            self.assert_as_dry_run(folder, row, "1,2,3")

    def test_a_sitting_of_time_outs(self):
        with TestFolder() as folder:
            run, _ = self.record_run(folder, "--record", folder.file("record.csv"), LIMIT="1", OUT="2")
            shown = self.finish_evaluation(run)
            (row,) = read_record(folder.file("record.csv"))
            self.assertEqual(row[ENDING], "完了")
            self.assertEqual(shown, ["000", "000", None])
            self.assert_row_shows(row, shown)
            self.assertEqual(row[ANSWERS], "t t")
            # Each question times out one second after it was first painted.
            for ms in row[MILLISECONDS].split(" "):
                self.assertTrue(800 <= int(ms) <= 1000 + 500 * settings.TIME_SCALE, row[MILLISECONDS])
            self.assertEqual(row[BAND:COMMENT + 1], ["1", "帯 1 のコメント"])
            self.assert_as_dry_run(folder, row, "t,t")

    def test_a_sitting_ended_by_the_close_image(self):
        with TestFolder() as folder:
            run, screen = self.record_run(folder, "--record", "record.csv")
            self.click_through(run, screen, [0])
            wait_until(lambda: screen.shows_a_question(self.grab(screen.bounds)), 10 * settings.TIME_SCALE,
                       "the second question", run)
            self.click(screen.close_point())
            self.assert_clean_exit(run)
            (row,) = read_record(folder.file("record.csv"))
            self.assertEqual(row[ENDING], "中断")
            self.assertEqual(row[ANSWERS], "1")
            # No evaluation was shown: the counters so far, without percentages, band or comment.
            self.assertEqual([category(row, c) for c in range(3)],
                             [["論理力", "1", "1", ""], ["記憶力", "0", "1", ""], ["判断力", "0", "0", ""]])
            self.assertEqual(row[BAND:COMMENT + 1], ["", ""])
            dry_run(folder, "1,1,1", folder.file("dry.csv"), seed=row[SEED])
            dry = read_record(folder.file("dry.csv"))[0]
            self.assertEqual(dry[GROUPS].split(" ")[0], row[GROUPS], "the first question asked")

    def test_two_seats_started_in_one_second_with_own_order_sit_apart(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(OUT="1", LIMIT="1"))
            # Started until both fall in one second of the clock.
            for _ in range(5):
                second = int(time.time())
                runs = [self.start(folder, "t", "--own-order", "--record", "record.csv", cwd=folder.path)
                        for _ in range(2)]
                if int(time.time()) == second:
                    break
                for run in runs:
                    run.kill()
                if os.path.exists(folder.file("record.csv")):
                    os.remove(folder.file("record.csv"))
            # Each question times out; the row is written as its evaluation opens.
            record = folder.file("record.csv")
            wait_until(lambda: os.path.exists(record) and count_rows(record) == 2, 30 * settings.TIME_SCALE, "two rows")
            for run in runs:
                run.process.terminate()
                self.assert_clean_exit(run)
            rows = read_record(folder.file("record.csv"))
            self.assertEqual(len(rows), 2)
            seeds = {row[SEED] for row in rows}
            self.assertEqual(len(seeds), 2, "each seat has a seed of its own")
            self.assertNotIn(str(second), seeds, "not the clock's seconds")
            # The row keeps the seed the seat used: the dry run of it asks
            # the same question.
            for row in rows:
                dry_run(folder, "t", folder.file("dry.csv"), seed=row[SEED])
                self.assertEqual(read_record(folder.file("dry.csv"))[-1][GROUPS], row[GROUPS])

    def hold_lock(self, path):
        """Another program holding the file's whole lock until release()."""
        holder = subprocess.Popen(
            ["python3", "-c", "import fcntl, sys; f = open(sys.argv[1], 'r+'); fcntl.lockf(f, fcntl.LOCK_EX); "
             "print('held', flush=True); sys.stdin.read()", path],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)

        def release():
            if holder.poll() is None:
                holder.stdin.close()
                holder.wait()
                holder.stdout.close()
        self.addCleanup(release)
        self.assertEqual(holder.stdout.readline(), b"held\n")
        return release

    def test_a_lock_held_elsewhere_never_hangs_the_taker(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(OUT="1"))
            record = folder.file("record.csv")
            open(record, "wb").close()
            state = {"XDG_STATE_HOME": folder.file("state")}

            # At the start: one box, after the wait, saying so.
            release = self.hold_lock(record)
            run = self.start(folder, "t", "--record", record, environment_changes=state)
            box = self.windows.wait_for(run.pid, "Velquora", run, timeout=20)
            self.assertEqual(self.windows.named(run.pid), {box: "Velquora"}, "no quiz screen")
            self.assertGreater(time.time() - run.started, 4, "the lock was waited for")
            run.kill()
            release()

            # At the end: the lock is taken after the check, the evaluation
            # still shows, and the row waits in the outbox.
            run = self.start(folder, "t", "--record", record, environment_changes=state)
            _, screen = self.wait_for_quiz(run, NAME)
            release = self.hold_lock(record)
            self.click(screen.answer_point(0))
            box = self.windows.wait_for(run.pid, "Velquora", run, timeout=30)
            self.close_box(run, box)
            self.finish_evaluation(run)
            self.assertEqual(os.path.getsize(record), 0, "nothing in the file")
            self.assertEqual(len(os.listdir(folder.file("state", "velquora", "outbox"))), 1)

            # Sent once the lock is free: appended to its file, once.
            release()
            for _ in range(2):
                send = subprocess.run([settings.RESULTS_TOOL, "send"], capture_output=True, timeout=60,
                                      env={**os.environ, **state})
                self.assertEqual(send.returncode, 0, send.stderr.decode("utf-8", "replace"))
            (row,) = read_record(record)
            self.assertEqual(row[ANSWERS], "1")

    def test_a_row_waiting_for_a_lock_when_the_system_ends_the_program_goes_to_the_outbox(self):
        """A shutdown while the finished test's row waits for another
        program's lock: the program ends at once, with no evaluation left
        open, and the row waits in the outbox."""
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(OUT="1"))
            record = folder.file("record.csv")
            open(record, "wb").close()
            state = {"XDG_STATE_HOME": folder.file("state")}
            run = self.start(folder, "t", "--record", record, environment_changes=state)
            _, screen = self.wait_for_quiz(run, NAME)
            self.hold_lock(record)
            self.click(screen.answer_point(0))
            time.sleep(1)  # inside the row's wait for the lock, which lasts 10 s
            run.process.terminate()
            # Ended by itself: an evaluation would have waited for a click.
            self.assertEqual(run.wait(5), 0, run.output())
            self.assertEqual(run.fault_report(), "", "a sanitizer reported a fault")
            self.assertIn("このプログラムが終わるまでに書けませんでした", run.output())
            self.assertEqual(os.path.getsize(record), 0, "nothing in the file")
            self.assertEqual(len(os.listdir(folder.file("state", "velquora", "outbox"))), 1)

    def test_twenty_dry_runs_and_three_programs_into_one_file(self):
        with TestFolder() as folder:
            # The dry runs play test t, the programs test p.
            for code in "tp":
                tables.write_test(folder, code, tables.header(LIMIT="1", OUT="1"))
            shared = folder.file("shared.csv")
            runs = [self.start(folder, "p", "--record", shared) for _ in range(3)]
            dry = [dry_run(folder, random.choice("123t"), shared, wait=False) for _ in range(20)]
            for process in dry:
                _, error = process.communicate(timeout=60 * settings.TIME_SCALE)
                self.assertEqual(process.returncode, 0, error.decode("utf-8", "replace"))
            wait_until(lambda: count_rows(shared) == 23, 30 * settings.TIME_SCALE, "23 rows")
            self.close_evaluations(runs)
            rows = read_record(shared)
            self.assertEqual(len(rows), 23)
            self.assertEqual(sorted(row[CODE] for row in rows), ["p"] * 3 + ["t"] * 20)
            self.assertTrue(all(row[MILLISECONDS] == "0" for row in rows if row[CODE] == "t"), "dry runs' times")

    def test_killed_at_random_moments_the_file_holds_only_whole_rows(self):
        picker = random.Random(18)
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(LIMIT="1", OUT="1"))
            shared = folder.file("shared.csv")
            for _ in range(10):
                # Five at a time, each killed somewhere between its start and
                # a while after its row is due, one second after its first paint.
                runs = [(self.start(folder, "t", "--record", shared),
                         picker.uniform(0, 2.0) * settings.TIME_SCALE) for _ in range(5)]
                for run, delay in runs:
                    time.sleep(max(0.0, run.started + delay - time.time()))
                    run.kill()
                read_record(shared, may_be_empty=True)
            programs = read_record(shared, may_be_empty=True)
            self.assertTrue(programs, "no program lived to write its row")
            self.assertTrue(all(row[ENDING] == "完了" for row in programs))
            # The file still takes rows.
            dry_run(folder, "1", shared)
            self.assertEqual(len(read_record(shared)), len(programs) + 1)

    def test_each_refused_record_file_gives_one_error_box(self):
        as_root = os.geteuid() == 0
        # Root opens any file; without these capabilities it meets the file's permissions.
        unprivileged = (("setpriv", "--bounding-set", "-dac_override,-dac_read_search") if as_root else ())
        refused = [
            ("a missing folder", lambda folder: "missing/record.csv", ()),
            ("a folder", lambda folder: os.makedirs(folder.file("folder")) or "folder", ()),
            ("a file of something else", lambda folder: folder.write("other.csv", "名前,点数\r\n".encode()), ()),
            ("a file without permission",
             lambda folder: os.chmod(folder.write("locked.csv", b""), 0o444) or "locked.csv", unprivileged),
            ("a named pipe", lambda folder: os.mkfifo(folder.file("pipe")) or "pipe", ()),
        ]
        for what, make, wrapper in refused:
            with self.subTest(what), TestFolder() as folder:
                tables.write_test(folder, "t")
                path = make(folder)
                before = folder.table_hashes()
                self.assert_one_error_box(folder, "t", "--record", path, wrapper=wrapper, cwd=folder.path)
                self.assertEqual(folder.table_hashes(), before, "the files after the run")
        with self.subTest("--record without a file"), TestFolder() as folder:
            tables.write_test(folder, "t")
            self.assert_one_error_box(folder, "t", "--record", cwd=folder.path)
