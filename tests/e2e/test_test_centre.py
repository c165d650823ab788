"""A test centre: the program recording to a real PostgreSQL server, its
refusals before the test, the outbox a row waits in while the server is
gone or hangs, and velquora-results send."""

import os
import random
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import unittest

import postgres
import settings
import tables
from e2ecase import EndToEndCase
from program import TestFolder
from screens import EVALUATION_NAME
from test_record import dry_run

NAME = tables.header()["NAME"]
GRANTS = ("GRANT INSERT ON velquora_sittings, velquora_answers TO seat;"
          "GRANT SELECT (sitting_id) ON velquora_sittings TO seat;"
          "GRANT SELECT (sitting_id, position) ON velquora_answers TO seat")


class HangingProxy:
    """A loopback port in front of the server that passes connections on
    until hang() is called; after that it takes connections and never
    answers them."""

    def __init__(self, server_port):
        self.server_port = server_port
        self.hanging = False
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.held = []
        threading.Thread(target=self._accept, daemon=True).start()

    def hang(self):
        self.hanging = True

    def _accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            if self.hanging:
                self.held.append(client)
                continue
            server = socket.create_connection(("127.0.0.1", self.server_port))
            for source, target in ((client, server), (server, client)):
                threading.Thread(target=self._pump, args=(source, target), daemon=True).start()

    @staticmethod
    def _pump(source, target):
        try:
            while data := source.recv(65536):
                target.sendall(data)
        except OSError:
            pass
        for end in (source, target):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def close(self):
        self.listener.close()
        for client in self.held:
            client.close()


@unittest.skipUnless(postgres.programs(), "Debian's postgresql package is not installed")
class TestCentreTest(EndToEndCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server = postgres.PostgresServer()
        cls.server.start()
        cls.server.psql("postgres", "CREATE ROLE seat LOGIN; CREATE ROLE reader LOGIN")

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        super().tearDownClass()

    def setUp(self):
        self.server.start()
        self.database = f"t_{random.randrange(16 ** 8):08x}"
        self.server.psql("postgres", f"CREATE DATABASE {self.database}")
        self.results("init", self.server.uri(self.database))
        self.server.psql(self.database, GRANTS)
        self.state = tempfile.mkdtemp(prefix="velquora-state-")
        self.addCleanup(shutil.rmtree, self.state, True)
        self.previous_state = os.environ.get("XDG_STATE_HOME")
        os.environ["XDG_STATE_HOME"] = self.state
        self.addCleanup(self.restore_state)

    def restore_state(self):
        if self.previous_state is None:
            os.environ.pop("XDG_STATE_HOME", None)
        else:
            os.environ["XDG_STATE_HOME"] = self.previous_state

    def results(self, *arguments, expect=0):
        done = subprocess.run([settings.RESULTS_TOOL, *arguments], capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, expect, done.stdout + done.stderr)
        return done

    def outbox(self):
        folder = os.path.join(self.state, "velquora", "outbox")
        return sorted(name for name in os.listdir(folder) if name.endswith(".csv")) if os.path.isdir(folder) else []

    def sittings(self):
        return int(self.server.psql(self.database, "SELECT count(*) FROM velquora_sittings"))

    def seat_uri(self, port=None):
        return self.server.uri(self.database, "seat", port)

    def sit_until_evaluation(self, folder, uri, before_end=None):
        """Starts the program on test t (one question that times out after
        a second), lets before_end act while the question runs, and
        returns the run and its evaluation screen."""
        run = self.start(folder, "t", "--record", uri, cwd=folder.path)
        self.wait_for_quiz(run, NAME)
        if before_end:
            before_end()
        _, evaluation = self.wait_for_evaluation(run)
        return run, evaluation

    def test_the_evaluation_shows_with_the_server_gone_and_send_stores_the_row_once_after(self):
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(LIMIT="1", OUT="1"))
            run, evaluation = self.sit_until_evaluation(folder, self.seat_uri(), before_end=self.server.stop)
            self.click(evaluation.close_point())
            self.assert_clean_exit(run)
            self.assertEqual(len(self.outbox()), 1)
            self.assertNotIn("velquora", run.output(), "no alarm for the taker")
            self.server.start()
            self.assertIn("送りました: 1 件", self.results("send").stdout)
            self.assertEqual(self.outbox(), [])
            self.assertEqual(self.sittings(), 1)
            self.results("send")
            self.assertEqual(self.sittings(), 1)

    def test_closing_the_evaluation_while_a_send_hangs_ends_within_five_seconds(self):
        proxy = HangingProxy(self.server.port)
        self.addCleanup(proxy.close)
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(LIMIT="1", OUT="1"))
            run, evaluation = self.sit_until_evaluation(folder, self.server.uri(self.database, "seat", proxy.port),
                                                        before_end=proxy.hang)
            closed = time.monotonic()
            self.click(evaluation.close_point())
            self.assert_clean_exit(run)
            self.assertLess(time.monotonic() - closed, 5 * settings.TIME_SCALE)
            self.assertEqual(len(self.outbox()), 1)
            self.assertEqual(self.sittings(), 0)

    def test_three_programs_and_twenty_dry_runs_each_store_their_sitting_once(self):
        with TestFolder() as folder:
            for code in "tp":
                tables.write_test(folder, code, tables.header(LIMIT="1", OUT="1"))
            uri = self.seat_uri()
            runs = [self.start(folder, "p", "--record", uri) for _ in range(3)]
            dry = [dry_run(folder, random.choice("123t"), uri, wait=False) for _ in range(20)]
            for process in dry:
                _, error = process.communicate(timeout=60 * settings.TIME_SCALE)
                self.assertEqual(process.returncode, 0, error.decode("utf-8", "replace"))
            self.close_evaluations(runs)
            self.results("send")
            rows = self.server.psql(self.database, "SELECT test_code, count(*) FROM velquora_sittings "
                                                   "GROUP BY test_code ORDER BY test_code")
            self.assertEqual(rows, "p|3\nt|20")

    def test_killed_at_random_moments_no_shown_sitting_is_lost(self):
        picker = random.Random(22)
        shown = 0
        with TestFolder() as folder:
            tables.write_test(folder, "t", tables.header(LIMIT="1", OUT="1"))
            for _ in range(10):
                run = self.start(folder, "t", "--record", self.seat_uri())
                time.sleep(picker.uniform(0.5, 3.0) * settings.TIME_SCALE)
                # Seen before the kill, so its row was in the outbox by then.
                if EVALUATION_NAME in self.windows.named(run.pid).values():
                    shown += 1
                run.kill()
        self.results("send")
        self.assertEqual(self.outbox(), [])
        self.assertGreaterEqual(self.sittings(), shown)
        self.assertEqual(self.server.psql(self.database, "SELECT count(*) FROM velquora_sittings s WHERE NOT EXISTS "
                                                         "(SELECT 1 FROM velquora_answers a WHERE a.sitting_id = s.sitting_id)"),
                         "0", "every stored sitting has its answers")

    def test_each_refused_database_gives_one_error_box(self):
        silent = socket.create_server(("127.0.0.1", 0))
        self.addCleanup(silent.close)
        self.server.psql("postgres", f"CREATE DATABASE {self.database}_bare")
        refused = [
            ("a URI libpq cannot parse", "postgresql://seat@[::1/x"),
            ("no server", self.server.uri(self.database, "seat", postgres.free_port())),
            ("a server that never answers", self.server.uri(self.database, "seat", silent.getsockname()[1])),
            ("a failed login", self.server.uri(self.database, "nobody_here")),
            ("no tables", self.server.uri(f"{self.database}_bare", "seat")),
            ("no right to insert", self.server.uri(self.database, "reader")),
        ]
        for what, uri in refused:
            with self.subTest(what), TestFolder() as folder:
                tables.write_test(folder, "t")
                started = time.monotonic()
                self.assert_one_error_box(folder, "t", "--record", uri, cwd=folder.path)
                self.assertLess(time.monotonic() - started, 15 * settings.TIME_SCALE)
        self.assertEqual(self.outbox(), [])


if __name__ == "__main__":
    unittest.main()
