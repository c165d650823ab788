"""The program's windows as xdotool sees them, and the mouse and keyboard.
Every call and every wait has a timeout, so nothing hangs."""

import re
import subprocess
import time

import settings


class Windows:
    def __init__(self, display):
        self._display = display

    def xdotool(self, *arguments, check=True):
        done = subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True, timeout=30,
                              env={"DISPLAY": self._display.name, "PATH": "/usr/bin:/bin"})
        if check and done.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(map(str, arguments))} failed: {done.stderr.strip()}")
        return done

    def visible(self, pid, name=""):
        """The visible windows of process pid whose name matches the regular
        expression name."""
        done = self.xdotool("search", "--all", "--onlyvisible", "--pid", pid, "--name", name, check=False)
        return [int(line) for line in done.stdout.split()]

    def name_of(self, window):
        return self.xdotool("getwindowname", window).stdout.rstrip("\n")

    def named(self, pid):
        """{window: name} of the visible windows of process pid."""
        names = {}
        for window in self.visible(pid):
            done = self.xdotool("getwindowname", window, check=False)
            if done.returncode == 0:  # a window may go while we look
                names[window] = done.stdout.rstrip("\n")
        return names

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        shell = self.xdotool("getwindowgeometry", "--shell", window).stdout
        values = dict(re.findall(r"^(\w+)=(-?\d+)$", shell, re.MULTILINE))
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def wait_for(self, pid, name, process, timeout=30):
        """The one visible window of process pid whose whole name is name;
        fails when the process ends first or the time runs out."""
        pattern = "^" + re.escape(name) + "$"
        found = wait_until(lambda: self.visible(pid, pattern), settings.TIME_SCALE * timeout,
                           f"a window named {name!r}", process)
        if len(found) != 1:
            raise AssertionError(f"{len(found)} windows named {name!r}: {self.named(pid)}")
        return found[0]

    def click(self, x, y):
        """A left click at a point of the screen."""
        self.xdotool("mousemove", x, y, "click", "1")

    def wait_for_focus(self, window, process=None, timeout=10):
        """Waits until window has the keyboard focus, which a window manager
        gives a new window a moment after it is shown."""
        wait_until(lambda: self.xdotool("getwindowfocus").stdout.strip() == str(window), settings.TIME_SCALE * timeout,
                   f"the keyboard focus on window {window}", process)

    def press(self, window, key):
        """Types a key into a window that has the keyboard focus. Typed
        through the server, with no window named: xdotool fails on a window
        that the press closes before its release, and leaves the key held."""
        focus = self.xdotool("getwindowfocus").stdout.strip()
        if focus != str(window):
            raise AssertionError(f"window {window} does not have the keyboard focus ({focus} has)")
        self.xdotool("key", key)


# Longer than the toolkit's double-click interval (400 ms): two clicks of a
# taker on one answer place come further apart than that, or the second is
# a double-click, which answers nothing.
BETWEEN_CLICKS = 0.5


def wait_until(probe, timeout, what, process=None, interval=0.05):
    """probe()'s first true result within timeout seconds. Stops early,
    and fails, when process has ended."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if process is not None and process.poll() is not None:
            raise AssertionError(f"the program ended (exit code {process.poll()}) before showing {what}")
        if time.monotonic() > deadline:
            raise AssertionError(f"no {what} within {timeout:.0f} s")
        time.sleep(interval)
