"""Medians, the machine's load, and the figures a benchmark hands to bench/run."""

import json
import os
import statistics
from pathlib import Path


def median(values):
    return statistics.median(values)


def load_text() -> str:
    one, five, fifteen = os.getloadavg()
    return f"load average {one:.2f} {five:.2f} {fifteen:.2f} on {os.cpu_count()} cores"


def write_figures(path: str | None, figures: list[dict]):
    """Each figure: name, value, unit, and optionally ratio and target (a
    text such as "<= 1.2x bare") and met (True, False or None)."""
    if path:
        Path(path).write_text(json.dumps(figures, ensure_ascii=False, indent=1))


def figure(name, value, unit, ratio=None, target=None, met=None) -> dict:
    return {"name": name, "value": value, "unit": unit, "ratio": ratio, "target": target, "met": met}
