"""The Debian package and the archive scripts/package made from this
build: installed by dpkg into scratch roots, run there, checked by lintian
and man, and removed again."""

import hashlib
import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import unittest

from scratchroot import ScratchRoot

PACKAGES = os.environ.get("VELQUORA_PACKAGES", "")
VERSION = os.environ.get("VELQUORA_VERSION", "")
FOLDER = "opt/velquora"
PROGRAMS = ("velquora", "velquora-check", "velquora-results")
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# The folder holds the guides whole: every page and picture of docs/.
FOLDER_FILES = {"velquora", "velquora-check", "velquora-results", "velquora-tables.sql", "sampleh.csv", "sampleb.csv", "samplee.csv", "README.md", "LICENSE"} | {
    f"docs/{name}" for name in os.listdir(os.path.join(SOURCE, "docs"))}
# What a manual page's source stands for an option's hyphens, once formatted.
HYPHENS = str.maketrans({"\u2010": "-", "\u2011": "-", "\u2212": "-"})
# A Markdown link or picture: [text](target) or ![text](target).
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **options)


def run_installed(root, *command, **options):
    return run(*root.wrapper(), *command, **options)


def formatted(page):
    """A manual page as man shows it, its hyphens plain."""
    done = run("man", "-E", "UTF-8", "-l", page, env={**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"})
    if done.returncode != 0:
        raise AssertionError(f"man -l {page}: {done.stderr}")
    return done.stdout.translate(HYPHENS)


def digests(root):
    """{relative path: sha256} of every file below root."""
    result = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as file:
                result[os.path.relpath(path, root)] = hashlib.sha256(file.read()).hexdigest()
    return result


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deb = os.path.join(PACKAGES, f"velquora_{VERSION}_amd64.deb")
        cls.archive = os.path.join(PACKAGES, f"velquora-{VERSION}-linux-x86_64.tar.gz")
        for path in (cls.deb, cls.archive):
            if not os.path.isfile(path):
                raise RuntimeError(f"scripts/package made no {path}")
        cls.root = ScratchRoot()
        cls.root.dpkg("--install", cls.deb)

    @classmethod
    def tearDownClass(cls):
        cls.root.close()

    def test_the_folder_holds_the_programs_the_sample_and_the_guides_and_usr_bin_links_into_it(self):
        self.assertEqual(set(digests(self.root.file(FOLDER))), FOLDER_FILES)
        for program in PROGRAMS:
            link = self.root.file("usr/bin", program)
            self.assertEqual(os.readlink(link), f"/{FOLDER}/{program}")
        for pages in ("usr/share/man/man1", "usr/share/man/ja/man1"):
            self.assertEqual(set(os.listdir(self.root.file(pages))), {f"{p}.1.gz" for p in PROGRAMS}, pages)

    def test_every_link_of_the_installed_guides_leads_to_an_installed_file(self):
        for guide in ("README.md", "docs/authoring.md"):
            path = self.root.file(FOLDER, guide)
            with open(path, encoding="utf-8") as file:
                targets = LINK.findall(file.read())
            self.assertNotEqual(targets, [], guide)
            for target in targets:
                if re.match(r"[a-z]+:", target) or target.startswith("#"):
                    continue  # a web address or a place in the same page
                with self.subTest(guide=guide, target=target):
                    self.assertTrue(os.path.isfile(os.path.join(os.path.dirname(path), target.split("#")[0])))

    def test_every_option_of_each_programs_help_is_in_its_manual_pages_in_english_and_japanese(self):
        # Every program the package puts among the system's commands.
        programs = sorted(os.listdir(self.root.file("usr/bin")))
        self.assertEqual(set(PROGRAMS) - set(programs), set())
        for program in programs:
            done = run_installed(self.root, self.root.file("usr/bin", program), "--help",
                                 env={**os.environ, "DISPLAY": ""})
            self.assertEqual(done.returncode, 0, done.stderr)
            options = set(re.findall(r"(?<![\w-])(--?[a-z][a-z0-9-]*)", done.stdout))
            self.assertIn("--help", options, program)
            for pages in ("usr/share/man/man1", "usr/share/man/ja/man1"):
                page = formatted(self.root.file(pages, f"{program}.1.gz"))
                with self.subTest(program=program, pages=pages):
                    self.assertEqual({option for option in options
                                      if not re.search(rf"(?<![\w-]){re.escape(option)}(?![\w-])", page)}, set())

    def test_the_installed_checker_reads_the_installed_sample_through_its_link(self):
        # Started from elsewhere through /usr/bin, it reads beside its real file.
        with tempfile.TemporaryDirectory() as runtime:  # Qt wants a private one
            done = run_installed(self.root, self.root.file("usr/bin/velquora-check"), "sample", cwd=self.root.path,
                                 env={**os.environ, "XDG_RUNTIME_DIR": runtime})
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, "", ""))

    def test_both_installed_programs_tell_their_version(self):
        for program in PROGRAMS:
            done = run_installed(self.root, self.root.file("usr/bin", program), "--version",
                                 env={**os.environ, "DISPLAY": ""})
            self.assertEqual((done.returncode, done.stdout), (0, f"{program} {VERSION}\n"), done.stderr)

    def test_lintian_finds_no_error_nor_warning_and_only_the_folder_in_opt_is_overridden(self):
        done = run("lintian", "--show-overrides", "--tag-display-limit", "0", self.deb)
        lines = done.stdout.splitlines()
        self.assertEqual([line for line in lines if line[:2] in ("E:", "W:")], [], done.stdout)
        overridden = {line.split()[2] for line in lines if line.startswith("O:")}
        self.assertEqual(overridden, {"dir-or-file-in-opt"}, done.stdout)
        self.assertNotIn("override", " ".join(line for line in lines if not line.startswith("O:")), done.stdout)

    def test_the_manual_pages_format_without_a_warning(self):
        for pages in ("usr/share/man/man1", "usr/share/man/ja/man1"):
            for name in os.listdir(self.root.file(pages)):
                program = name.removesuffix(".1.gz")
                done = run("man", "--warnings", "-E", "UTF-8", "-l", self.root.file(pages, name),
                           env={**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"})
                self.assertEqual(done.stderr, "", f"{pages}/{name}")
                self.assertIn(f"{program} - ", done.stdout.translate(HYPHENS))

    def test_qt_and_the_fonts_are_dependencies_and_no_library_is_bundled(self):
        depends = run("dpkg-deb", "--field", self.deb, "Depends").stdout
        for package in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "fonts-ipafont-gothic | fonts-noto-cjk"):
            self.assertIn(package, depends)
        contents = run("dpkg-deb", "--contents", self.deb).stdout
        self.assertNotIn(".so", contents)

    def test_the_archive_holds_the_same_folder(self):
        with tempfile.TemporaryDirectory() as unpacked:
            with tarfile.open(self.archive) as archive:
                self.assertEqual({member.name.split("/")[0] for member in archive},
                                 {f"velquora-{VERSION}-linux-x86_64"})
                archive.extractall(unpacked)
            self.assertEqual(digests(os.path.join(unpacked, f"velquora-{VERSION}-linux-x86_64")),
                             digests(self.root.file(FOLDER)))

    def test_removing_the_package_leaves_only_the_tests_a_user_put_in_the_folder(self):
        root = ScratchRoot()
        self.addCleanup(root.close)
        root.dpkg("--install", self.deb)
        for suffix in "hbe":
            shutil.copy(root.file(FOLDER, f"sample{suffix}.csv"), root.file(FOLDER, f"mine{suffix}.csv"))
        root.dpkg("--purge", "velquora")
        self.assertEqual(root.files(), {"opt", FOLDER} | {f"{FOLDER}/mine{s}.csv" for s in "hbe"})


if __name__ == "__main__":
    unittest.main()
