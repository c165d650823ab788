"""A real PostgreSQL server of Debian's package for a test module: a
cluster made with initdb in a scratch folder, run as nobody when the
suite runs as root, listening on a socket in that folder and on a loopback
port, and stopped by its process id."""

import glob
import os
import pwd
import shutil
import signal
import socket
import subprocess
import tempfile
import time


def programs():
    """The newest server's programs, or None when none is installed."""
    found = sorted(glob.glob("/usr/lib/postgresql/*/bin/postgres"))
    return os.path.dirname(found[-1]) if found else None


def _as_server_user():
    if os.geteuid() == 0:
        user = pwd.getpwnam("nobody")
        os.setgid(user.pw_gid)
        os.setuid(user.pw_uid)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class PostgresServer:
    def __init__(self):
        self.bin = programs()
        self.folder = tempfile.mkdtemp(prefix="velquora-pg-")
        if os.geteuid() == 0:
            user = pwd.getpwnam("nobody")
            os.chown(self.folder, user.pw_uid, user.pw_gid)
        self.port = free_port()
        self.process = None
        subprocess.run([os.path.join(self.bin, "initdb"), "-D", os.path.join(self.folder, "data"), "-U", "admin",
                        "--auth-local=trust", "--auth-host=trust", "-E", "UTF8", "--locale=C.UTF-8", "-N"],
                       check=True, capture_output=True, preexec_fn=_as_server_user, cwd=self.folder)

    def start(self):
        if self.process:
            return
        log = open(os.path.join(self.folder, "server.log"), "ab")
        self.process = subprocess.Popen(
            [os.path.join(self.bin, "postgres"), "-D", os.path.join(self.folder, "data"), "-k", self.folder,
             "-p", str(self.port), "-c", "listen_addresses=127.0.0.1"],
            stdout=log, stderr=log, preexec_fn=_as_server_user, cwd=self.folder)
        deadline = time.monotonic() + 30
        while subprocess.run(["pg_isready", "-q", "-h", self.folder, "-p", str(self.port)]).returncode != 0:
            if time.monotonic() > deadline:
                raise AssertionError("the server did not start")
            time.sleep(0.05)

    def stop(self):
        """At once, as a machine that goes away."""
        if self.process:
            self.process.send_signal(signal.SIGQUIT)
            self.process.wait()
            self.process = None

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def uri(self, database, role="admin", port=None):
        if port is None:
            return f"postgresql://{role}@/{database}?host={self.folder}&port={self.port}"
        return f"postgresql://{role}@127.0.0.1:{port}/{database}"

    def psql(self, database, sql):
        done = subprocess.run(["psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", self.folder,
                               "-p", str(self.port), "-U", "admin", "-d", database, "-c", sql],
                              capture_output=True, text=True, check=True)
        return done.stdout.strip()
