"""Small tests written as CSV tables, the way a test maker saves them from
a spreadsheet: a header row, every cell quoted, code page 932."""

import os

HEADER_FIELDS = ("NAME", "CATEGORYCOUNT", "CATEGORY", "TOTAL", "OUT", "LIMIT", "EVACOUNT", "EVA")
QUESTION_FIELDS = ("STR", "CATEGORY0", "CATEGORY1", "CATEGORY2")

# Answer k carries MARKS[k] in every group: a click on the first answer
# scores category 1, a click on the second category 2; nothing marks
# category 3, so its Possible stays 0.
MARKS = (("A", "@", "@"), ("@", "B", "@"), ("@", "@", "@"))

# Questions of different lengths, so that each one looks different on screen.
QUESTIONS = (
    "一つ目の問題", "二つ目の問題です。少し長い", "三つ目の問題です。これはもっと長い問題文です",
    "四", "五つ目の問題、五つ目の問題、五つ目",
)


def csv_bytes(rows, encoding="cp932", bom=False):
    lines = []
    for row in rows:
        lines.append(",".join('"' + str(cell).replace('"', '""') + '"' for cell in row))
    text = "\r\n".join(lines) + "\r\n"
    return (b"\xef\xbb\xbf" if bom else b"") + text.encode(encoding)


def header(**changes):
    """The header values of a small valid test of len(QUESTIONS) groups,
    with some of them changed."""
    values = {
        "NAME": "画面テスト", "CATEGORYCOUNT": "3", "CATEGORY": "論理力,記憶力,判断力,",
        "TOTAL": str(len(QUESTIONS)), "OUT": "3", "LIMIT": "9", "EVACOUNT": "3", "EVA": "30,40,31,",
    }
    values.update(changes)
    return values


def header_rows(values):
    return [list(values.keys()), list(values.values())]


def question_rows(groups=len(QUESTIONS)):
    rows = [list(QUESTION_FIELDS)]
    for group in range(groups):
        question = QUESTIONS[group % len(QUESTIONS)]
        rows.append([question, "@", "@", "@"])
        for answer in range(3):
            rows.append([f"{question} の答え {answer + 1}", *MARKS[answer]])
    return rows


def evaluation_rows(count=3):
    return [["STR"]] + [[f"帯 {band + 1} のコメント"] for band in range(count)]


def write_test(folder, code, header_values=None, groups=len(QUESTIONS), comments=3, under=""):
    """Writes the three tables of a test under code into a TestFolder, or
    into its subfolder under."""
    at = os.path.join(under, code)
    folder.write(f"{at}h.csv", csv_bytes(header_rows(header_values or header())))
    folder.write(f"{at}b.csv", csv_bytes(question_rows(groups)))
    folder.write(f"{at}e.csv", csv_bytes(evaluation_rows(comments)))
