"""An X server of the benchmark's own, on the first free display from :700."""

import os
import subprocess
from pathlib import Path


class Xvfb:
    def __init__(self, first: int = 700, last: int = 760):
        self.process = None
        self.display = None
        for number in range(first, last):
            if Path(f"/tmp/.X{number}-lock").exists() or Path(f"/tmp/.X11-unix/X{number}").exists():
                continue
            if self._start(number):
                return
        raise RuntimeError(f"no free X display from :{first} to :{last - 1}")

    def _start(self, number: int) -> bool:
        # -displayfd writes the display number once the server takes
        # connections; an occupied display ends the server instead.
        read_end, write_end = os.pipe()
        process = subprocess.Popen(
            ["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-displayfd", str(write_end)],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as ready:
            answer = ready.readline().strip()
        if answer == str(number):
            self.process, self.display = process, f":{number}"
            return True
        process.wait()
        return False

    def close(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
            self.process = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
