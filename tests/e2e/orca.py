"""The real screen reader on the suite's display: a private session bus (and
the AT-SPI bus it starts on demand), a window manager, speech-dispatcher
speaking into a module that says nothing, and Orca writing its debug log,
from which the suite reads what it said. Closing it ends every one of those
processes and checks that none is left."""

import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import tty

import settings
from accessibility import _alive, _end, _processes_of
from children import end_with_the_suite
from windows import wait_until

# The speech Orca sends to its synthesizer, one utterance a line of its log.
_SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established'")
# A synthesizer that says nothing and needs no sound device: the generic
# module running `true` for every utterance. (It still tries the sound
# output once at start, and logs that it found none.)
_SPEECH_CONFIGURATION = ('DefaultModule "silent"\nAddModule "silent" "sd_generic" "silent.conf"\n'
                         'AudioOutputMethod "libao"\nLogLevel 3\n')
_SILENT_MODULE = ('GenericExecuteSynth "true"\nGenericLanguage "en" "en" "utf-8"\n'
                  'GenericLanguage "ja" "ja" "utf-8"\nAddVoice "en" "MALE1" "silent"\nAddVoice "ja" "MALE1" "silent"\n')


def installed():
    return all(shutil.which(tool) for tool in ("orca", "speech-dispatcher", "openbox", "dbus-daemon"))


def others_running():
    """Orca's of this user already running: Orca ends every other Orca of
    its user when it starts, a developer's own among them."""
    done = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return done.stdout.split()


class Orca:
    """A desktop session on the display with a screen reader in it. The
    session (its bus, window manager and speech server) starts at once; the
    reader when start_reader() is called, before or after the program."""

    def __init__(self, display):
        self._folder = tempfile.mkdtemp(prefix="velquora-orca-")
        self._started = []  # (process, log file)
        self.log_path = os.path.join(self._folder, "orca-debug.log")
        self._log_copier = None
        runtime = os.path.join(self._folder, "run")
        os.mkdir(runtime, 0o700)
        speech = os.path.join(self._folder, "speech")
        os.mkdir(speech)
        with open(os.path.join(speech, "speechd.conf"), "w") as file:
            file.write(_SPEECH_CONFIGURATION)
        os.mkdir(os.path.join(speech, "modules"))
        with open(os.path.join(speech, "modules", "silent.conf"), "w") as file:
            file.write(_SILENT_MODULE)
        socket = os.path.join(runtime, "speechd.sock")
        self._base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self._folder,
                      "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(self._folder, "config"),
                      "DISPLAY": display.name, "SPEECHD_ADDRESS": f"unix_socket:{socket}", "LANG": "C.UTF-8"}
        try:
            bus = self._start("bus", ["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
            address = bus.stdout.readline().decode().strip()
            if not address:
                raise RuntimeError(f"no session bus; it said:\n{self._log('bus')}")
            self._base["DBUS_SESSION_BUS_ADDRESS"] = address
            # What the program needs to join the session. It offers itself to
            # readers once the session says one runs, as on a taker's desktop.
            self.environment = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None}
            # Orca follows the active window, which needs a window manager.
            self._start("openbox", ["openbox"])
            self._start("speech", ["speech-dispatcher", "--config-dir", speech, "--communication-method", "unix_socket",
                                   "--socket-path", socket, "--timeout", "0", "--log-dir", speech])
            wait_until(lambda: os.path.exists(socket), 20 * settings.TIME_SCALE, "speech-dispatcher's socket")
        except BaseException:
            self.close()
            raise

    def switch_on_assistive_technologies(self):
        """What a desktop's accessibility switch does: programs started from
        now on offer themselves to readers, whether one runs yet or not."""
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                        "variant:boolean:true"], env=self._base, check=True, capture_output=True, timeout=30)

    def start_reader(self):
        """Starts Orca and waits for its first words."""
        try:
            terminal = self._copy_log_from_terminal()
            self._start("orca", ["orca", "--debug-file", terminal, "-u", os.path.join(self._folder, "prefs")])
            wait_until(lambda: "Screen reader on." in self.spoken(), 60 * settings.TIME_SCALE, "Orca's first words")
        except BaseException:
            self.close()
            raise

    def _copy_log_from_terminal(self):
        """A terminal for Orca to write its debug log to, whose lines are
        copied to log_path as they come. Orca opens the log as a plain file,
        which Python fills in 8 KiB blocks: what was said last would reach a
        file only with the words that follow it, or never. A terminal is
        written to a line at a time."""
        ours, orcas = os.openpty()
        tty.setraw(orcas)  # no echo, no line editing, no signal characters

        def copy():
            with open(self.log_path, "ab", buffering=0) as log:
                while True:
                    try:
                        data = os.read(ours, 65536)
                    except OSError:  # every writer has closed the terminal
                        data = b""
                    if not data:
                        break
                    log.write(data)
            os.close(ours)

        self._log_copier = threading.Thread(target=copy, daemon=True)
        self._log_copier.start()
        self._terminal = orcas
        return os.ttyname(orcas)

    def _start(self, name, command, stdout=None):
        log = open(os.path.join(self._folder, f"{name}.log"), "wb")
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=stdout or log, stderr=log,
                                   env=self._base, start_new_session=True, preexec_fn=end_with_the_suite)
        self._started.append((process, log))
        return process

    def _log(self, name):
        with open(os.path.join(self._folder, f"{name}.log"), "rb") as file:
            return file.read().decode("utf-8", "replace")

    def spoken(self):
        """Everything Orca has said so far, one utterance an item."""
        try:
            with open(self.log_path, "rb") as file:
                text = file.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return []
        return [match.group(1) for match in _SPOKEN.finditer(text)]

    def close(self):
        """Ends everything it started, the last first; returns what was
        still there after that, which should be nothing."""
        started = set()
        for process, _ in self._started:
            started |= _processes_of(process.pid)
        for process, log in reversed(self._started):
            _end(_processes_of(process.pid))
            process.wait()
            if process.stdout:
                process.stdout.close()
            log.close()
        self._started = []
        if self._log_copier:
            os.close(self._terminal)
            self._log_copier.join(10)
            self._log_copier = None
        time.sleep(0.1)
        left = {pid for pid in started if _alive(pid)}
        shutil.rmtree(self._folder, ignore_errors=True)
        return left
