"""The whole dry run of the largest CSV test against libcsv's read of its
question table alone: velquora-check reads the test, shuffles every group
and plays OUT questions; libcsv's reader reads and groups the question
table once. Each is one whole process, timed by its processor time (user
and system, from the kernel's account of the child), start-up included."""

import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "lib"))
from figures import figure, median  # noqa: E402
from sampletest import write_header_beside  # noqa: E402

CODE = "bench"  # the question tables are "benchb"


def process_ms(command: list[str]) -> float:
    """The processor time of one run of command, which must succeed."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    error = process.stderr.read().decode(errors="replace").strip()
    process.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{command[0]} failed: {error}")
    return (usage.ru_utime + usage.ru_stime) * 1000


def dry_run_figure(binaries: Path, question_table: Path, groups: int, rounds: int) -> dict:
    """Rounds of one dry run and one libcsv read each, in turns; the medians."""
    out = write_header_beside(question_table.parent, CODE, groups)
    dry_run = [str(binaries / "velquora-check"), CODE, "--dir", str(question_table.parent),
               "--dry-run", ",".join(["1"] * out), "--seed", "1700000000"]
    libcsv = [str(binaries / "load_libcsv"), str(question_table), "0"]
    ours, theirs = [], []
    for round_number in range(rounds):
        pair = [(dry_run, ours), (libcsv, theirs)]
        for command, times in pair if round_number % 2 == 0 else reversed(pair):
            times.append(process_ms(command))
    program, peer = median(ours), median(theirs)
    return figure(f"whole dry run of the {groups:,}-group CSV test, one process (libcsv's read alone "
                  f"{peer:.0f} ms)", round(program), "ms", round(program / peer, 2), "below libcsv's read",
                  program < peer)
