"""Tests made from the sample test, written beside the program for the
benchmarks that run it."""

import csv
import itertools
from pathlib import Path

SAMPLES = Path(__file__).resolve().parents[2] / "samples"


def _rows(table: str) -> list[list[str]]:
    with open(SAMPLES / f"sample{table}.csv", encoding="utf-8-sig", newline="") as sample:
        return list(csv.reader(sample))


def _write(file: Path, rows: list[list[str]]):
    with open(file, "w", encoding="utf-8-sig", newline="") as table:
        csv.writer(table, quoting=csv.QUOTE_ALL).writerows(rows)


def write_test(folder: Path, code: str, limit: int | None = None, groups: int | None = None) -> str:
    """The sample test as "<code>h/b/e.csv" in folder, with LIMIT set to
    limit, and with groups question groups (the sample's, over and over)
    all taking part in the shuffle (TOTAL); returns code."""
    names, values = _rows("h")[:2]
    if limit is not None:
        values[names.index("LIMIT")] = str(limit)
    questions = _rows("b")
    if groups is not None:
        values[names.index("TOTAL")] = str(groups)
        records = questions[1:]
        sample_groups = [records[i:i + 4] for i in range(0, len(records) - len(records) % 4, 4)]
        questions = questions[:1] + [row for group in itertools.islice(itertools.cycle(sample_groups), groups)
                                     for row in group]
    _write(folder / f"{code}h.csv", [names, values])
    _write(folder / f"{code}b.csv", questions)
    (folder / f"{code}e.csv").write_bytes((SAMPLES / "samplee.csv").read_bytes())
    return code


def write_header_beside(folder: Path, code: str, total: int) -> int:
    """The sample's header and evaluation tables as "<code>h.csv" and
    "<code>e.csv" in folder, beside a question table "<code>b.csv" already
    there, with every one of its total groups in the shuffle; returns OUT."""
    names, values = _rows("h")[:2]
    values[names.index("TOTAL")] = str(total)
    _write(folder / f"{code}h.csv", [names, values])
    (folder / f"{code}e.csv").write_bytes((SAMPLES / "samplee.csv").read_bytes())
    return int(values[names.index("OUT")])
