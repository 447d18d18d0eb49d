"""The built Debian package read back: its files (dpkg-deb -c), its fields (dpkg-deb -I), and what the
files themselves hold: a program that needs only X's, GL's and the C++ runtime's libraries, a settings
description whose arguments the program accepts, and the manual page."""

import gzip
import os
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

PROGRAM = "usr/libexec/xscreensaver/tobrelle"
CONFIG = "usr/share/xscreensaver/config/tobrelle.xml"
MANUAL = "usr/share/man/man6/tobrelle.6.gz"

# Every package the program may depend on: the C and C++ runtime, Xlib, GLX/GL and GLU, and Mesa's GLX
# vendor library that draws its frames.
ALLOWED_DEPENDS = {"libc6", "libgcc-s1", "libstdc++6", "libx11-6", "libgl1", "libglu1-mesa", "libglu1",
                   "libglx-mesa0"}
ALLOWED_LIBRARIES = {"libX11.so.6", "libGL.so.1", "libGLU.so.1", "libstdc++.so.6", "libm.so.6", "libgcc_s.so.1",
                     "libc.so.6"}


def package_path():
    version = os.environ.get("TOBRELLE_VERSION")
    dist = os.environ.get("TOBRELLE_DIST_DIR")
    if not version or not dist:
        raise unittest.SkipTest("run this test through ctest")
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True).stdout.strip()
    return os.path.join(dist, f"tobrelle_{version}_{arch}.deb"), version, arch


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deb, cls.version, cls.arch = package_path()
        if not os.path.exists(cls.deb):
            raise AssertionError(f"{cls.deb} is missing: make dist builds it")
        cls.scratch = tempfile.TemporaryDirectory()
        cls.root = cls.scratch.name
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_holds_the_program_its_description_and_manual_page_and_nothing_else(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], capture_output=True, text=True, check=True).stdout
        files = {}
        for line in listing.splitlines():
            mode, owner, _size, _date, _time, path = line.split(None, 5)
            self.assertEqual(owner, "root/root", line)
            if not mode.startswith("d"):
                files[path.removeprefix("./")] = mode
        self.assertEqual(files, {PROGRAM: "-rwxr-xr-x", CONFIG: "-rw-r--r--", MANUAL: "-rw-r--r--"})

    def test_fields_name_the_one_project_version_and_the_libraries(self):
        info = subprocess.run(["dpkg-deb", "-f", self.deb], capture_output=True, text=True, check=True).stdout
        fields = dict(re.findall(r"^(\S+): (.*)$", info, re.M))
        self.assertEqual(fields["Package"], "tobrelle")
        self.assertEqual(fields["Version"], self.version)
        self.assertEqual(fields["Architecture"], self.arch)
        # dpkg-deb -I shows the same control file, with the package's sizes.
        shown = subprocess.run(["dpkg-deb", "-I", self.deb], capture_output=True, text=True, check=True).stdout
        self.assertIn(f" Version: {self.version}\n", shown)
        names = {re.sub(r"\s*\(.*\)", "", alternative).strip()
                 for clause in fields["Depends"].split(",") for alternative in clause.split("|")}
        self.assertLessEqual(names, ALLOWED_DEPENDS, fields["Depends"])
        for needed in ("libx11-6", "libgl1", "libglx-mesa0", "libglu1-mesa", "libc6"):
            self.assertIn(needed, names)
        self.assertTrue(fields["Description"].strip())

    def test_program_needs_only_x_gl_and_the_runtime(self):
        dynamic = subprocess.run(["readelf", "-d", os.path.join(self.root, PROGRAM)], capture_output=True, text=True,
                                 check=True).stdout
        needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic))
        self.assertLessEqual(needed, ALLOWED_LIBRARIES)
        self.assertIn("libGL.so.1", needed)
        self.assertIn("libX11.so.6", needed)

    def test_settings_description_gives_what_the_program_accepts(self):
        root = ET.parse(os.path.join(self.root, CONFIG)).getroot()
        self.assertEqual(root.tag, "screensaver")
        self.assertEqual(root.get("name"), "tobrelle")
        self.assertEqual(root.get("_label"), "Tobrelle")
        self.assertEqual(root.get("gl"), "yes")
        self.assertEqual(root.find("command").get("arg"), "--root")
        delay = root.find("number[@id='delay']")
        fps = root.find("boolean[@id='showfps']")
        self.assertEqual(fps.get("_label"), "Show frame rate")
        self.assertTrue(root.find("_description").text.strip())
        # The arguments the settings program would write, with the slider at both ends and by default.
        for value in (delay.get("low"), delay.get("default"), delay.get("high")):
            arguments = [root.find("command").get("arg"), *delay.get("arg").replace("%", value).split(),
                         fps.get("arg-set"), "--help"]
            r = subprocess.run([os.path.join(self.root, PROGRAM), *arguments], capture_output=True, text=True,
                               timeout=30)
            self.assertEqual(r.returncode, 0, (arguments, r.stderr))
        # The look's sliders: every value they can write is one the program takes without a warning, both ends
        # and the default; and their default is the program's.
        defaults = {"veils": "3", "trail": "90", "speed": "1.0", "glow": "40"}
        for name, default in defaults.items():
            slider = root.find(f"number[@id='{name}']")
            self.assertIsNotNone(slider, name)
            self.assertEqual(slider.get("type"), "slider", name)
            self.assertEqual(slider.get("default"), default, name)
            values = [slider.get("low"), slider.get("default"), slider.get("high")]
            if name == "speed":  # a slider between fractions writes its value with six decimals
                values += ["%f" % float(v) for v in values]
            for value in values:
                arguments = [root.find("command").get("arg"), *slider.get("arg").replace("%", value).split(), "--help"]
                r = subprocess.run([os.path.join(self.root, PROGRAM), *arguments], capture_output=True, text=True,
                                   timeout=30)
                self.assertEqual((r.returncode, r.stderr), (0, ""), arguments)

    def test_manual_page_describes_every_option(self):
        with gzip.open(os.path.join(self.root, MANUAL), "rt") as f:
            page = f.read()
        self.assertTrue(page.startswith(".TH TOBRELLE 6"))
        # Dashes are written \- in roff, so that they print as the ASCII ones a user types.
        for option in ("\\-root", "\\-window", "\\-window\\-id", "\\-fps", "\\-delay", "\\-seed", "\\-veils",
                       "\\-trail", "\\-speed", "\\-glow", "\\-help"):
            self.assertIn(option, page)


if __name__ == "__main__":
    unittest.main()
