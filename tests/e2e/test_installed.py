"""The program as the package installs it: dpkg puts it into a scratch
root, and it is started from elsewhere through its link in usr/bin."""

import os

import oracle
import settings
from e2ecase import EndToEndCase
from scratchroot import ScratchRoot


class InstalledTest(EndToEndCase):
    def test_the_installed_program_started_through_its_link_shows_the_installed_sample(self):
        if not os.path.isfile(settings.PACKAGE):
            raise RuntimeError(f"no package to install: {settings.PACKAGE!r}")
        root = ScratchRoot()
        self.addCleanup(root.close)
        root.dpkg("--install", settings.PACKAGE)
        header = oracle.read_csv(root.file("opt/velquora/sampleh.csv"))[0]

        run = self.start(None, "sample", program=root.file("usr/bin/velquora"), cwd=root.path,
                         wrapper=root.wrapper())
        _, quiz = self.wait_for_quiz(run, header["NAME"])
        self.click(quiz.close_point())
        self.assert_clean_exit(run)
