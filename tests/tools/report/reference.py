"""The report's figures computed apart, from the record and the test's CSV
tables, with Python's csv and statistics modules only: what
statistics.json must hold, by the definitions and nothing of the
program's code."""

import csv
import statistics


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as file:
        return list(csv.DictReader(file))


def read_test(folder, code):
    header = read_csv(f"{folder}/{code}h.csv")[0]
    records = read_csv(f"{folder}/{code}b.csv")
    count = min(int(header["CATEGORYCOUNT"]), 3)
    names = header["CATEGORY"].split(",")[:count]
    groups = []
    for start in range(0, len(records), 4):
        answers = records[start + 1:start + 4]
        groups.append([[answer[f"CATEGORY{c}"] != "@" for c in range(count)] for answer in answers])
    return {"names": names, "groups": groups, "bands": int(header["EVACOUNT"])}


def quartiles(values):
    if not values:
        return None, None, None
    if len(values) == 1:
        return values[0], values[0], values[0]
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q1, median, q3


def correlation(xs, ys):
    try:
        return statistics.correlation(xs, ys)
    except statistics.StatisticsError:
        return None


def figures(test, rows, code):
    """rows: the record's rows as dictionaries, every one of this test."""
    names, groups = test["names"], test["groups"]
    mine = [row for row in rows if row["テストコード"].lower() == code.lower()]
    done = [row for row in mine if row["終わり方"] == "完了"]
    asked = []  # per completed sitting: [(group from 0, answer from 0 or None, ms)]
    for row in done:
        items = zip(row["問題"].split(), row["答え"].split(), row["ミリ秒"].split())
        asked.append([(int(g) - 1, None if a == "t" else int(a) - 1, int(ms)) for g, a, ms in items])

    def score(group, answer, c):
        return 1 if answer is not None and groups[group][answer][c] else 0

    result = {"test": code, "sittings": len(mine), "completed": len(done), "abandoned": len(mine) - len(done)}
    categories = []
    item_rest = {}
    for c, name in enumerate(names):
        shown = [int(row[f"得点{c + 1}"]) for row in done if row[f"得点{c + 1}"] != ""]
        q1, median, q3 = quartiles(shown)
        histogram = [0] * 11
        for value in shown:
            histogram[min(value // 10, 10)] += 1
        items = [g for g in range(len(groups)) if any(groups[g][k][c] for k in range(3))]
        # Every sitting's scores of this category, by group.
        scores = [{g: score(g, a, c) for g, a, _ in sitting} for sitting in asked]
        hits = [sum(s.values()) for s in scores]
        for g in items:
            xs = [s[g] for s in scores if g in s]
            rests = [h - s[g] for s, h in zip(scores, hits) if g in s]
            item_rest[(g, c)] = (statistics.fmean(xs) if xs else None, correlation(xs, rests))
        alpha = None
        if len(items) >= 2:
            trace = total = 0.0
            rare = False
            for j in items:
                for k in items:
                    both = [(s[j], s[k]) for s in scores if j in s and k in s]
                    if len(both) < 2:
                        rare = True
                        continue
                    cov = statistics.covariance([a for a, _ in both], [b for _, b in both])
                    total += cov
                    trace += cov if j == k else 0
            if not rare and total != 0:
                alpha = len(items) / (len(items) - 1) * (1 - trace / total)
        sd = statistics.stdev(shown) if len(shown) >= 2 else None
        sem = sd * (1 - alpha) ** 0.5 if sd is not None and alpha is not None and alpha <= 1 else None
        categories.append({"name": name, "n": len(shown), "mean": statistics.fmean(shown) if shown else None,
                           "sd": sd, "q1": q1, "median": median, "q3": q3, "alpha": alpha, "sem": sem,
                           "histogram": histogram})
    result["categories"] = categories
    bands = [0] * test["bands"]
    for row in done:
        if row["帯"]:
            bands[int(row["帯"]) - 1] += 1
    result["bands"] = [{"band": b + 1, "count": n} for b, n in enumerate(bands)]
    questions = []
    for g in range(len(groups)):
        outcomes = [(a, ms) for sitting in asked for gg, a, ms in sitting if gg == g]
        clicks = sorted(ms for a, ms in outcomes if a is not None)
        q1, median, q3 = quartiles(clicks)
        answers = [sum(1 for a, _ in outcomes if a == k) for k in range(3)]
        timeouts = sum(1 for a, _ in outcomes if a is None)
        items, flags = [], []
        if not outcomes:
            flags.append("never_asked")
        if len(outcomes) >= 20:
            flags += [f"answer_{k + 1}_never_chosen" for k in range(3) if answers[k] == 0]
        for c in range(len(names)):
            if (g, c) in item_rest:
                facility, r = item_rest[(g, c)]
                random = sum(groups[g][k][c] for k in range(3)) / 3
                items.append({"category": c + 1, "facility": facility, "random": random, "item_rest": r})
                if r is not None and r < 0:
                    flags.append(f"item_rest_below_0_category_{c + 1}")
        if outcomes and timeouts > 0.2 * len(outcomes):
            flags.append("timeouts_above_20_percent")
        questions.append({"group": g + 1, "asked": len(outcomes), "answers": answers, "timeouts": timeouts,
                          "median_ms": median, "q1_ms": q1, "q3_ms": q3, "items": items, "flags": flags})
    result["questions"] = questions
    every_click = sorted(ms for sitting in asked for _, a, ms in sitting if a is not None)
    overall = statistics.median(every_click) if every_click else None
    flagged = []
    for row, sitting in zip(done, asked):
        reasons = []
        clicks = [ms for _, a, ms in sitting if a is not None]
        if clicks and overall is not None and statistics.median(clicks) < overall / 4:
            reasons.append("fast_clicks")
        run = longest = 0
        previous = None
        for _, a, _ in sitting:
            run = 0 if a is None else (run + 1 if a == previous else 1)
            previous = a
            longest = max(longest, run)
        if longest >= 8:
            reasons.append("same_answer_8_in_a_row")
        timeouts = sum(1 for _, a, _ in sitting if a is None)
        if sitting and 2 * timeouts >= len(sitting):
            reasons.append("timeouts_in_half_or_more")
        if reasons:
            flagged.append({"sitting": row["name"], "reasons": reasons})
    result["flagged_sittings"] = flagged
    counts = {sum(answer) for group in groups for answer in group}
    result["ipsative"] = len(counts) == 1
    return result
