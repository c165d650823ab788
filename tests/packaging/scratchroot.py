"""A scratch root of its own into which dpkg installs the package as onto
a fresh system, and the way to run what it installed."""

import os
import shutil
import subprocess
import tempfile

# The package's links in usr/bin name their programs by their absolute
# place, /opt/velquora/..., as Debian wants. A program of the scratch root
# runs in a mount namespace of its own in which the root's opt folder lies
# over /opt, so that those links lead into the root, and nowhere else.
_OPT_OF_THE_ROOT = 'mount --bind "$0/opt" /opt && exec "$@"'


class ScratchRoot:
    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="velquora-root-")
        admin = self.file("var/lib/dpkg")
        for folder in ("info", "updates", "triggers"):
            os.makedirs(os.path.join(admin, folder))
        open(os.path.join(admin, "status"), "w").close()

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def dpkg(self, *arguments):
        """dpkg on this root; its dependencies are taken as the host's."""
        done = subprocess.run(["dpkg", f"--root={self.path}", "--force-depends", "--force-script-chrootless",
                               *arguments], capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            raise AssertionError(f"dpkg {' '.join(arguments)} failed:\n{done.stdout}{done.stderr}")

    def wrapper(self):
        """What goes before a command so that it sees the root's /opt."""
        return ("unshare", "--mount", "--propagation", "private", "sh", "-c", _OPT_OF_THE_ROOT, self.path)

    def files(self):
        """Every path below the root but dpkg's database, relative to it."""
        found = set()
        for folder, folders, names in os.walk(self.path):
            relative = os.path.relpath(folder, self.path)
            found.update(os.path.normpath(os.path.join(relative, name)) for name in folders + names)
        return {path for path in found if path.split("/")[0] != "var"}

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)
