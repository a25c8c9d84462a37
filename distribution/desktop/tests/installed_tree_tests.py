#!/usr/bin/env python3
"""Installs the build into a scratch prefix and checks it as the desktop would use it.

Usage: installed_tree_tests.py CMAKE BUILD_DIR PREFIX PROGRAM...
Exits with 77 (skipped) when a checking tool is missing.
"""
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOLS = {"desktop-file-validate": "desktop-file-utils",
         "update-desktop-database": "desktop-file-utils",
         "update-mime-database": "shared-mime-info"}
DRAWING_TYPE = "application/x-mullion-paint"
OPENED_TYPES = {"Tracery6": [DRAWING_TYPE], "Tracery7": [DRAWING_TYPE], "Graymill": ["image/bmp"]}

CMAKE, BUILD_DIR, PREFIX, *PROGRAMS = sys.argv[1:] if len(sys.argv) > 4 else [None] * 4


def read_entry(path):
    """The keys of the [Desktop Entry] group."""
    keys, group = {}, None
    with open(path, encoding="utf-8") as entry:
        for line in entry.read().splitlines():
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
            elif group == "Desktop Entry" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def split_exec(value):
    """The arguments of an Exec value: once the string's doubled backslashes are single, it
    splits as the shell splits words, quoting included; %% is a literal %."""
    return [arg.replace("%%", "%") for arg in shlex.split(value.replace("\\\\", "\\"))]


def png_size(path):
    """(width, height) of a PNG file whose signature and header chunk are sound, else None."""
    with open(path, "rb") as png:
        data = png.read(33)
    if len(data) < 33 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    if struct.unpack(">I", data[29:33])[0] != zlib.crc32(data[12:29]):
        return None
    return struct.unpack(">II", data[16:24])


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(PREFIX, ignore_errors=True)
        subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", PREFIX], check=True,
                       stdout=subprocess.DEVNULL)
        cls.applications = os.path.join(PREFIX, "share", "applications")
        cls.entries = {program: os.path.join(cls.applications,
                                             "mullion-" + program.lower() + ".desktop")
                       for program in PROGRAMS}

    def test_every_program_has_a_valid_entry_that_runs_it(self):
        for program, path in self.entries.items():
            with self.subTest(program=program):
                self.assertTrue(os.path.isfile(path), path + " is missing")
                check = subprocess.run(["desktop-file-validate", path], capture_output=True,
                                       text=True)
                self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
                entry = read_entry(path)
                self.assertEqual(entry.get("Type"), "Application")
                executable = split_exec(entry["Exec"])[0]
                self.assertEqual(os.path.realpath(executable),
                                 os.path.realpath(os.path.join(PREFIX, "bin", program)))
                self.assertTrue(os.access(executable, os.X_OK), executable)

    def test_every_icon_is_a_png_of_its_folders_size(self):
        hicolor = os.path.join(PREFIX, "share", "icons", "hicolor")
        for program, path in self.entries.items():
            with self.subTest(program=program):
                icon = read_entry(path)["Icon"]
                found = []
                for folder in sorted(os.listdir(hicolor)):
                    png = os.path.join(hicolor, folder, "apps", icon + ".png")
                    if os.path.isfile(png):
                        side = int(folder.split("x")[0])
                        self.assertEqual(png_size(png), (side, side), png)
                        found.append(png)
                self.assertTrue(found, "no icon named " + icon)

    def test_documents_open_with_their_programs(self):
        with tempfile.TemporaryDirectory() as scratch:
            applications = os.path.join(scratch, "applications")
            shutil.copytree(self.applications, applications)
            subprocess.run(["update-desktop-database", applications], check=True)
            with open(os.path.join(applications, "mimeinfo.cache"), encoding="utf-8") as cache:
                handlers = {mime_type: set(filter(None, entries.split(";")))
                            for mime_type, entries in (line.strip().split("=", 1)
                                                       for line in cache if "=" in line)}
        expected = {}
        for program, types in OPENED_TYPES.items():
            for mime_type in types:
                expected.setdefault(mime_type, set()).add(os.path.basename(self.entries[program]))
        self.assertEqual(handlers, expected)
        for program, path in self.entries.items():
            with self.subTest(program=program):
                # A program that opens documents takes the file the desktop hands it.
                arguments = split_exec(read_entry(path)["Exec"])[1:]
                self.assertEqual(arguments, ["%f"] if program in OPENED_TYPES else [])

    def test_drawing_type_is_registered_for_pnt_files(self):
        with tempfile.TemporaryDirectory() as scratch:
            mime = os.path.join(scratch, "mime")
            shutil.copytree(os.path.join(PREFIX, "share", "mime"), mime)
            update = subprocess.run(["update-mime-database", "-V", mime], capture_output=True,
                                    text=True)
            self.assertEqual(update.returncode, 0, update.stderr)
            self.assertNotIn("Error", update.stderr)
            with open(os.path.join(mime, "globs2"), encoding="utf-8") as globs:
                rules = [line.strip().split(":")[1:3] for line in globs if not line.startswith("#")]
            self.assertEqual(rules, [[DRAWING_TYPE, "*.pnt"]])
        icon = os.path.join(PREFIX, "share", "icons", "hicolor", "32x32", "mimetypes",
                            DRAWING_TYPE.replace("/", "-") + ".png")
        self.assertEqual(png_size(icon), (32, 32))

    def test_an_installed_program_runs_headless(self):
        with tempfile.TemporaryDirectory() as home:
            script = os.path.join(home, "steps.txt")
            with open(script, "w", encoding="utf-8") as steps:
                steps.write("idle\nquit\n")
            environment = dict(os.environ, MULLION_DISPLAY="headless", MULLION_SCRIPT=script,
                               HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                               XDG_DATA_HOME=os.path.join(home, "data"))
            environment.pop("LD_LIBRARY_PATH", None)
            run = subprocess.run([os.path.join(PREFIX, "bin", "Tracery7")], env=environment,
                                 cwd=home, capture_output=True, text=True, timeout=120)
            self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    if not PROGRAMS:
        sys.exit(__doc__)
    missing = [f"{tool} (package {package})" for tool, package in TOOLS.items()
               if shutil.which(tool) is None]
    if missing:
        print("Skipped: missing " + ", ".join(missing) + "; tools/install-deps installs them")
        sys.exit(77)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
