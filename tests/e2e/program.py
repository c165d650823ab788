"""The real program, copied into a folder of its own with a test's tables,
started on the suite's display and always stopped again."""

import hashlib
import os
import shutil
import signal
import subprocess
import tempfile
import time

import settings
from children import end_with_the_suite

# What the sanitizers and valgrind write when they find a fault; the
# program itself writes nothing of the kind.
_FAULT_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                  "SUMMARY: UndefinedBehavior")


class TestFolder:
    """A temporary folder holding a copy of the program and the tables
    written into it; removed with everything in it when closed."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="velquora-e2e-")
        self.program = self.copy_program(self.path)

    @staticmethod
    def copy_program(folder):
        target = os.path.join(folder, "velquora")
        shutil.copy2(settings.PROGRAM, target)
        return target

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def write(self, name, content):
        path = self.file(name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(content)
        return path

    def table_hashes(self):
        """{file: sha256} of every file but the program copies."""
        hashes = {}
        for folder, _, files in os.walk(self.path):
            for name in files:
                path = os.path.join(folder, name)
                if name != "velquora" and not os.path.islink(path):
                    with open(path, "rb") as file:
                        hashes[os.path.relpath(path, self.path)] = hashlib.sha256(file.read()).hexdigest()
        return hashes

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


class Run:
    """One run of the program. Leaving the with-block kills it, with
    everything it started, when it is still running."""

    def __init__(self, program, arguments, display, cwd=None, wrapper=(), log_name="run", extra_environment=None):
        self._log_folder = tempfile.mkdtemp(prefix=f"velquora-{log_name}-")
        environment = dict(os.environ)
        environment.update({
            "DISPLAY": display.name,
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": self._log_folder,  # Qt wants one that is private
        })
        environment.update(extra_environment or {})
        self.stderr_path = os.path.join(self._log_folder, "stderr")
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen([*wrapper, program, *arguments], cwd=cwd or os.path.dirname(program),
                                            stdin=subprocess.DEVNULL, stdout=stderr, stderr=stderr,
                                            env=environment, start_new_session=True,
                                            preexec_fn=end_with_the_suite)
        self.pid = self.process.pid
        self.started = time.time()

    def poll(self):
        return self.process.poll()

    def wait(self, timeout):
        """The exit code; fails when the program is still running after
        timeout seconds."""
        try:
            return self.process.wait(timeout=timeout * settings.TIME_SCALE)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program still runs after {timeout * settings.TIME_SCALE:.0f} s") from None

    def output(self):
        with open(self.stderr_path, "rb") as file:
            return file.read().decode("utf-8", "replace")

    def fault_report(self):
        """What a sanitizer or valgrind reported, or the empty text."""
        text = self.output()
        return text if any(marker in text for marker in _FAULT_REPORTS) else ""

    def kill(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.kill()
        shutil.rmtree(self._log_folder, ignore_errors=True)
