"""A screen reader's view of the program: a private session bus, the AT-SPI
bus and registry it starts on demand, and a client that reads and presses
the program's objects through them. Closing it ends every one of those
processes and checks that none is left."""

import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

import settings
from children import end_with_the_suite

CLIENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_client.py")
# Debian's interpreter, which has the AT-SPI bindings.
SYSTEM_PYTHON = "/usr/bin/python3"


def _stat(pid):
    """(parent, session) of a process, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as file:
            fields = file.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return int(fields[1]), int(fields[3])


def _processes_of(root):
    """root and every process that descends from it or shares its session."""
    found = {root}
    table = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit() and (stat := _stat(int(entry))):
            table[int(entry)] = stat
    grew = True
    while grew:
        grew = False
        for pid, (parent, session) in table.items():
            if pid not in found and (parent in found or session == root):
                found.add(pid)
                grew = True
    return {pid for pid in found if pid in table or pid == root}


class ScreenReader:
    def __init__(self):
        self._folder = tempfile.mkdtemp(prefix="velquora-atspi-")
        self._log = open(os.path.join(self._folder, "log"), "wb")
        self._bus = None
        self._client = None
        base = {key: value for key, value in os.environ.items()
                if key not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY")}
        base["XDG_RUNTIME_DIR"] = self._folder
        try:
            self._bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=self._log,
                                         env=base, start_new_session=True, preexec_fn=end_with_the_suite)
            address = self._read_line(self._bus.stdout, 10, "the session bus's address").decode().strip()
            # What the program needs to join the bus and have its objects read.
            self.environment = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
            self._client = subprocess.Popen([SYSTEM_PYTHON, CLIENT], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                            stderr=self._log, env=dict(base, DBUS_SESSION_BUS_ADDRESS=address),
                                            start_new_session=True, preexec_fn=end_with_the_suite)
            ready = json.loads(self._read_line(self._client.stdout, 30, "the AT-SPI client"))
            if not ready.get("ready"):
                raise RuntimeError(f"the AT-SPI client did not start: {ready}")
        except BaseException:
            self.close()
            raise

    def _read_line(self, stream, timeout, what):
        readable, _, _ = select.select([stream], [], [], timeout * settings.TIME_SCALE)
        line = stream.readline() if readable else b""
        if not line:
            raise RuntimeError(f"nothing from {what} within {timeout} s; the log says:\n{self.log()}")
        return line

    def log(self):
        self._log.flush()
        with open(self._log.name, "rb") as file:
            return file.read().decode("utf-8", "replace")

    def ask(self, request, **arguments):
        self._client.stdin.write((json.dumps({"do": request, "with": arguments}) + "\n").encode())
        self._client.stdin.flush()
        answer = json.loads(self._read_line(self._client.stdout, 30, f"the AT-SPI client ({request})"))
        if "error" in answer:
            raise AssertionError(f"AT-SPI {request} {arguments}: {answer['error']}")
        return answer["ok"]

    def windows(self, pid):
        return self.ask("windows", pid=pid)

    def child_at(self, pid, window, point):
        return self.ask("child_at", pid=pid, window=window, x=point[0], y=point[1])

    def press(self, pid, window, path):
        return self.ask("press", pid=pid, window=window, path=path)

    def close(self):
        """Ends the client, the bus and all the bus started (the AT-SPI bus
        launcher, its bus and the registry); returns what was still there
        after all that, which should be nothing."""
        if self._client:
            self._client.stdin.close()
            _end({self._client.pid})
            self._client.wait()
            self._client.stdout.close()
            self._client = None
        left = set()
        if self._bus:
            started = _processes_of(self._bus.pid)
            _end(started)
            self._bus.wait()
            self._bus.stdout.close()
            left = {pid for pid in started if pid != self._bus.pid and _alive(pid)}
            self._bus = None
        self._log.close()
        shutil.rmtree(self._folder, ignore_errors=True)
        return left


def _end(pids, grace=5):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline and any(_alive(pid) for pid in pids):
        time.sleep(0.05)
    for pid in pids:
        if _alive(pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def _alive(pid):
    """Running, and not a zombie waiting for its parent."""
    try:
        with open(f"/proc/{pid}/stat") as file:
            return file.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False
