"""A virtual X display of the suite's own, on the first free display number
from 90 up. Other suites and developers run Xvfb too, so a number is taken
only once our server holds its lock file."""

import os
import shutil
import subprocess
import tempfile
import time

from children import end_with_the_suite
from xscreen import XScreen

WIDTH, HEIGHT = 1280, 1024


class VirtualDisplay:
    def __init__(self):
        self._log_folder = tempfile.mkdtemp(prefix="velquora-xvfb-")
        self._server = None
        self.number = None
        self.screen = None

    @property
    def name(self):
        return f":{self.number}"

    def start(self):
        log_path = None
        for number in range(90, 400):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            log_path = os.path.join(self._log_folder, f"Xvfb-{number}.log")
            log = open(log_path, "wb")
            server = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=end_with_the_suite)
            log.close()
            screen = self._came_up(server, number)
            if screen:
                self._server, self.number, self.screen = server, number, screen
                return self
            _stop(server)
        last_words = open(log_path, errors="replace").read() if log_path else ""
        raise RuntimeError(f"no free X display number between :90 and :399; Xvfb said:\n{last_words}")

    def stop(self):
        if self.screen:
            self.screen.close()
            self.screen = None
        if self._server:
            _stop(self._server)
            self._server = None
        shutil.rmtree(self._log_folder, ignore_errors=True)

    def kill_server(self):
        """Ends the server at once, as a crash does: every client loses its
        connection. The files a killed server leaves are removed so that its
        number can be taken again."""
        if self._server:
            self._server.kill()
            self._server.wait()
            self._server = None
            for path in (f"/tmp/.X{self.number}-lock", f"/tmp/.X11-unix/X{self.number}"):
                try:
                    os.remove(path)
                except FileNotFoundError:
                    pass

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.stop()

    @staticmethod
    def _came_up(server, number, timeout=20):
        """A connection to the server once it serves display :number, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if server.poll() is not None:
                return None  # the number was taken after all
            if os.path.exists(f"/tmp/.X11-unix/X{number}") and _lock_holder(number) == server.pid:
                try:
                    return XScreen(number)
                except OSError:
                    pass  # not listening yet
            time.sleep(0.05)
        return None


def _lock_holder(number):
    try:
        with open(f"/tmp/.X{number}-lock") as lock:
            return int(lock.read().strip() or 0)
    except (OSError, ValueError):
        return None


def _stop(server):
    server.terminate()
    try:
        server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()
