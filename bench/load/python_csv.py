#!/usr/bin/env python3
"""Python's csv module reading the CSV question table, as its users write
it: the file opened as text in its code page (932), the columns found by
the names in the first record, each four records kept as one group of
thirteen texts. Runs as the load benchmark's readers in C++ do,
"python_csv.py FILE REPEATS", and prints the same line of figures (without
the memory growth, which the interpreter's own allocator blurs)."""

import csv
import sys
import time

COLUMNS = ("STR", "CATEGORY0", "CATEGORY1", "CATEGORY2")


def load(path: str) -> list:
    with open(path, encoding="cp932", newline="") as table:
        rows = csv.reader(table)
        names = next(rows)
        text, *marks = (names.index(name) for name in COLUMNS)
        groups = []
        for question in rows:
            answers = (next(rows), next(rows), next(rows))
            groups.append((question[text], tuple(a[text] for a in answers),
                           tuple(tuple(a[m] for m in marks) for a in answers)))
    return groups


def count(groups: list) -> tuple[int, int]:
    """The groups and the bytes of their texts in the file's code page."""
    size = 0
    for question, answers, marks in groups:
        size += len(question.encode("cp932"))
        size += sum(len(t.encode("cp932")) for t in answers)
        size += sum(len(m.encode("cp932")) for row in marks for m in row)
    return len(groups), size


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} FILE REPEATS")
    path, repeats = sys.argv[1], int(sys.argv[2])
    times, kept = [], None
    for _ in range(repeats + 1):
        start = time.thread_time_ns()
        groups = load(path)
        times.append((time.thread_time_ns() - start) / 1e6)
        if kept is None:
            kept = groups  # kept to the end, as the first load's result
        del groups  # the others are freed outside the timing
    groups, size = count(kept)
    print(f"groups={groups} bytes={size} load_ms={','.join(f'{t:.4f}' for t in times)}")


if __name__ == "__main__":
    main()
