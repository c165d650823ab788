"""The program in the environments a user may start it from: no display, no
session message bus, no runtime folder. Whatever the run, it writes nothing
to stderr but its own errors, leaves no process behind and no file in the
user's home or runtime folder; where a session bus runs, it is used."""

import os
import shutil
import subprocess
import tempfile
import time
import uuid

import settings
import tables
import test_bad_tests
from e2ecase import EndToEndCase
from program import TestFolder
from windows import wait_until

NAME = tables.header()["NAME"]


def processes_marked(mark):
    """Pids of the processes whose environment holds the mark: the run's
    program and everything it started, wherever they were moved."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/environ", "rb") as file:
                if mark in file.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            pass
    return found


def everything_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, folders, files in os.walk(folder) for name in folders + files)


class PrivateFolders:
    """A fresh home and runtime folder for one run."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="velquora-home-")
        self.runtime = tempfile.mkdtemp(prefix="velquora-runtime-")

    def close(self):
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)


class SessionBus:
    """A message bus of the test's own, listening at address."""

    def __init__(self, socket_path):
        self.address = f"unix:path={socket_path}"
        self._daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address={self.address}"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(socket_path), 10, "the test's session bus")

    def pids_connected(self):
        names = self._ask("ListNames")
        pids = set()
        for name in (word.strip('"') for word in names.split() if word.startswith('":')):
            reply = self._ask("GetConnectionUnixProcessID", f"string:{name}").split()
            if reply and reply[-1].isdigit():
                pids.add(int(reply[-1]))
        return pids

    def _ask(self, method, *arguments):
        return subprocess.run(["dbus-send", f"--bus={self.address}", "--print-reply", "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus", f"org.freedesktop.DBus.{method}", *arguments],
                              capture_output=True, text=True, timeout=10).stdout

    def close(self):
        self._daemon.kill()
        self._daemon.wait()


class EnvironmentTest(EndToEndCase):
    def setUp(self):
        if not shutil.which("dbus-launch"):
            self.skipTest("dbus-launch is not installed: no run could start a bus")

    def run_marked(self, folder, code, changes, drive):
        """Starts the program with the environment changes and a mark of its
        own, lets drive take it to its end, and checks that nothing is left:
        no process, no file in the home or runtime folder. Returns what the
        program wrote."""
        private = PrivateFolders()
        self.addCleanup(private.close)
        mark = f"VELQUORA_E2E_MARK={uuid.uuid4()}"
        name, value = mark.split("=")
        environment = {"HOME": private.home, "XDG_RUNTIME_DIR": private.runtime, name: value}
        environment.update(changes)
        run = self.start(folder, code, environment_changes=environment)
        drive(run)
        self.assert_clean_exit(run)
        # A bus launcher that outlives the program takes a moment to detach.
        time.sleep(1)
        left = processes_marked(mark.encode())
        for pid in left:
            os.kill(pid, 9)
        self.assertEqual(left, [], "processes the run left")
        self.assertEqual(everything_under(private.home), [], "files the run wrote in the home folder")
        self.assertEqual(everything_under(private.runtime), [], "files the run wrote in the runtime folder")
        return run.output()

    def close_quiz(self, run):
        _, screen = self.wait_for_quiz(run, NAME)
        self.click(screen.close_point())

    def close_error_box(self, run):
        box = self.windows.wait_for(run.pid, "Velquora", run)
        test_bad_tests.BadTestsTest.close_box(self, run, box)

    def test_runs_leave_nothing_behind_and_stay_quiet(self):
        no_bus = {"DBUS_SESSION_BUS_ADDRESS": None}
        runs = [
            ("a test taken without a session bus", "t", no_bus, self.close_quiz),
            ("a bad test without a session bus", "missing", no_bus, self.close_error_box),
            ("a test taken without a runtime folder", "t", {**no_bus, "XDG_RUNTIME_DIR": None}, self.close_quiz),
        ]
        for what, code, changes, drive in runs:
            with self.subTest(what), TestFolder() as folder:
                tables.write_test(folder, "t")
                output = self.run_marked(folder, code, changes, drive)
                # An error box's text, and nothing else.
                if code == "missing":
                    self.assertEqual(len(output.splitlines()), 1, output)
                    self.assertTrue(output.startswith("velquora: テーブル 'missingh' がフォルダ '"), output)
                else:
                    self.assertEqual(output, "", "what the program wrote on stderr")

    def test_without_a_display_one_japanese_line_and_exit_code_0(self):
        for what, display in (("no DISPLAY", None), ("a DISPLAY nobody serves", ":999")):
            with self.subTest(what), TestFolder() as folder:
                tables.write_test(folder, "t")
                changes = {"DISPLAY": display, "QT_QPA_PLATFORM": None, "WAYLAND_DISPLAY": None,
                           "DBUS_SESSION_BUS_ADDRESS": None}
                output = self.run_marked(folder, "t", changes, lambda run: None)
                lines = output.splitlines()
                self.assertEqual(len(lines), 1, output)
                self.assertTrue(lines[0].startswith("velquora: 画面に接続できないので起動できません"), output)

    def test_without_a_japanese_font_the_box_and_stderr_name_the_package(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t")
            # Latin fonts alone: the box can draw no Japanese, but the
            # package's name and stderr can be read.
            config = folder.write("fonts/fonts.conf", (
                '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                '<dir>/usr/share/fonts/truetype/dejavu</dir>'
                f'<cachedir>{folder.file("fonts", "cache")}</cachedir></fontconfig>').encode())
            run = self.start(folder, "t", environment_changes={"FONTCONFIG_FILE": config})
            box = self.windows.wait_for(run.pid, "Velquora", run)
            self.assertEqual(self.windows.named(run.pid), {box: "Velquora"}, "the box alone, titled Velquora")
            self.close_error_box(run)
            self.assert_clean_exit(run)
            (line,) = run.output().splitlines()
            self.assertTrue(line.startswith("velquora: "), line)
            self.assertIn("フォント 'ＭＳ Ｐゴシック' の代わりになる日本語のゴシック体", line)
            self.assertIn("パッケージ fonts-ipafont-gothic をインストールしてください", line)

    def test_a_running_session_bus_is_used(self):
        for what, in_environment in (("named by its address", True), ("at the user's bus socket", False)):
            with self.subTest(what), TestFolder() as folder:
                tables.write_test(folder, "t")
                runtime = tempfile.mkdtemp(prefix="velquora-runtime-")
                self.addCleanup(shutil.rmtree, runtime, True)
                bus = SessionBus(os.path.join(runtime, "bus"))
                self.addCleanup(bus.close)
                changes = {"XDG_RUNTIME_DIR": runtime,
                           "DBUS_SESSION_BUS_ADDRESS": bus.address if in_environment else None}
                run = self.start(folder, "t", environment_changes=changes)
                _, screen = self.wait_for_quiz(run, NAME)
                wait_until(lambda: run.pid in bus.pids_connected(), 10 * settings.TIME_SCALE,
                           "the program on the session bus", run)
                self.click(screen.close_point())
                self.assert_clean_exit(run)
