"""A blind taker sits the whole sample test with Orca, by keys alone and
with extra time: every question is spoken as it comes, the answers given
are the ones recorded, the evaluation's rows and comment are spoken when it
opens, and the countdown is never spoken by itself."""

import csv
import os
import shutil
import time
import unittest

import orca
import settings
from e2ecase import EndToEndCase
from program import TestFolder
from windows import wait_until

# Each question is answered by the key of its answer, a different one each
# time. (keys, the answer they give)
WAYS = ((["1"], 0), (["2"], 1), (["3"], 2), (["2"], 1))
KEY_ECHOES = {"1 ", "2 ", "3 ", "tab ", "space ", "return ", "up ", "down ", "left ", "right "}


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as file:
        return list(csv.reader(file))


def sample(name):
    return read_csv(os.path.join(settings.SAMPLES, f"sample{name}.csv"))


class OrcaTest(EndToEndCase):
    def setUp(self):
        if not orca.installed():
            self.skipTest("orca is not installed")
        self.orca = orca.Orca(self.desk.display)
        self.addCleanup(lambda: self.assertEqual(self.orca.close(), set(), "processes of Orca's session left"))

    def new_speech(self, heard, what, run, ending):
        """The utterances after the first `heard` once one of them ends with ending."""
        def found():
            spoken = self.orca.spoken()[heard:]
            return spoken if any(line.endswith(ending) for line in spoken) else None
        try:
            return wait_until(found, 20 * settings.TIME_SCALE, what, run)
        except AssertionError as error:
            raise AssertionError(f"{error}; Orca said: {self.orca.spoken()}") from None

    def test_the_sample_taken_by_keys_with_extra_time_is_spoken_and_recorded(self):
        rows = sample("b")[1:]
        groups = [rows[i:i + 4] for i in range(0, len(rows) - len(rows) % 4, 4)]
        by_question = {group[0][0]: group for group in groups}
        header = dict(zip(*sample("h")))
        out = int(header["OUT"])
        names = header["CATEGORY"].split(",")[:int(header["CATEGORYCOUNT"])]
        with TestFolder() as folder:
            for name in ("h", "b", "e"):
                shutil.copy(os.path.join(settings.SAMPLES, f"sample{name}.csv"), folder.path)
            record = folder.file("record.csv")
            run = self.start(folder, "sample", "--extra-time", "300", "--record", record,
                             environment_changes=self.orca.environment)
            window, quiz = self.wait_for_quiz(run, header["NAME"])
            heard = 0
            chosen = []
            hits, possible = [0, 0, 0], [0, 0, 0]
            for number in range(out):
                speech = self.new_speech(heard, f"question {number + 1} spoken", run, " panel.")
                question = next(line for line in speech if line.endswith(" panel."))[:-len(" panel.")]
                self.assertIn(question, by_question, f"spoken: {speech}")
                group = by_question[question]
                self.assertIn(f"{group[1][0]} push button.", self.new_speech(heard, "its first answer", run,
                                                                             " push button."))
                heard = len(self.orca.spoken())
                keys, answer = WAYS[number % len(WAYS)]
                # Orca has said it; a taker listens to the end, as Orca does: keys that
                # come while it still works on the focus are lost with its replies.
                time.sleep(2)
                for key in keys:
                    self.windows.press(window, key)
                chosen.append(answer)
                for c in range(3):
                    hits[c] += group[1 + answer][1 + c] != "@"
                    possible[c] += sum(group[1 + k][1 + c] != "@" for k in range(3))

            speech = self.new_speech(heard, "the evaluation spoken", run, " push button.")
            expected = ""
            scores = []
            for c, name in enumerate(names):
                share = hits[c] * 100 // possible[c] if possible[c] else 0
                scores.append(share)
                expected += f"{name} {share:03d} ゲージ {share}%。" if possible[c] else f"{name} ゲージ 0%。"
            bounds = [0]
            for width in header["EVA"].split(",")[:int(header["EVACOUNT"])]:
                bounds.append(bounds[-1] + int(width))
            comment = next(text for (text,), low, high in zip(sample("e")[1:], bounds, bounds[1:])
                           if low <= scores[0] < high)
            self.assertIn(f"総評 dialog {expected}{comment}", speech)
            self.assertEqual(speech[-1], "終了 push button.", "the focus is on 終了")
            evaluation, _ = self.wait_for_evaluation(run)
            self.windows.press(evaluation, "Return")
            self.assert_clean_exit(run)

            # Orca said nothing but the screens' texts and the keys' echoes:
            # never the countdown.
            answers = {f"{row[0]} push button." for row in rows}
            questions = {f"{question} panel." for question in by_question}
            others = [line for line in self.orca.spoken()
                      if line not in answers | questions | KEY_ECHOES
                      and not line.startswith(("総評 dialog", "Screen reader on.", header["NAME"]))]
            self.assertEqual(others, [], "spoken besides the screens")
            self.assertFalse([line for line in self.orca.spoken() if "あと" in line], "the countdown was spoken")

            table = read_csv(record)
            self.assertEqual(len(table), 2, "the header and one row")
            columns, row = table
            self.assertEqual(len(row), 24)
            self.assertEqual(row[columns.index("答え")], " ".join(str(answer + 1) for answer in chosen))
            self.assertEqual(row[columns.index("延長")], "300")
            self.assertEqual(row[columns.index("終わり方")], "完了")


if __name__ == "__main__":
    unittest.main()
