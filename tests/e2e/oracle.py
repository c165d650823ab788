"""What a run should end with, worked out apart from the program: the
clock-seeded shuffle and the scoring of a run in which every question is
answered with the same button."""

import csv

_MULTIPLIER = (346 << 32) | 20021


def read_csv(path):
    """The records of a CSV table saved as UTF-8 with a byte-order mark, as
    dictionaries."""
    with open(path, encoding="utf-8-sig", newline="") as file:
        return list(csv.DictReader(file))


def shuffled_groups(questions, total, seed):
    groups = [questions[at:at + 4] for at in range(0, len(questions), 4)]
    state = seed

    def draw():
        nonlocal state
        state = (state * _MULTIPLIER + 1) % (1 << 64)
        return ((state >> 32) & 0x7FFFFFFF) % total

    for _ in range(total * 10):
        a = draw()
        b = draw()
        groups[a], groups[b] = groups[b], groups[a]
    return groups


def shown_percentages(header, questions, seed, answer):
    """The three rows of digits the evaluation shows when every question is
    answered with answer (0 to 2): "066" for a row, None for an empty one."""
    groups = shuffled_groups(questions, int(header["TOTAL"]), seed)
    hits, possible = [0] * 3, [0] * 3
    for position in range(int(header["OUT"]), 0, -1):
        answers = groups[position][1:]
        for c in range(3):
            field = f"CATEGORY{c}"
            hits[c] += answers[answer][field] != "@"
            possible[c] += sum(record[field] != "@" for record in answers)
    rows = []
    for c in range(3):
        if c >= int(header["CATEGORYCOUNT"]) or possible[c] == 0:
            rows.append(None)
        else:
            rows.append(f"{hits[c] * 100 // possible[c]:03d}")
    return rows
