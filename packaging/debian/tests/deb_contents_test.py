"""The built Debian package read back: its files (dpkg-deb -c), its fields (dpkg-deb -I), and what the
files themselves hold: a program that needs only X's, GL's and the C++ runtime's libraries and carries
Debian's hardening, a settings description whose arguments the program accepts, the desktop entry, the
manual page, the licence; lintian's verdict; and the changelog's version, the project's one."""

import glob
import gzip
import os
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

PROGRAM = "usr/libexec/xscreensaver/tobrelle"
WAYLAND_PROGRAM = "usr/bin/tobrelle-wayland"
WAYLAND_MANUAL = "usr/share/man/man6/tobrelle-wayland.6.gz"
CONFIG = "usr/share/xscreensaver/config/tobrelle.xml"
MANUAL = "usr/share/man/man6/tobrelle.6.gz"
DESKTOP = "usr/share/applications/screensavers/tobrelle.desktop"
COPYRIGHT = "usr/share/doc/tobrelle/copyright"
CHANGELOG = "usr/share/doc/tobrelle/changelog.gz"
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")

# Every package the programs may depend on: the C and C++ runtime, Xlib, GLX/GL and GLU, Wayland's client
# and EGL window libraries and EGL (libglx0 and libegl1 bring Mesa's vendor libraries that draw the frames).
# libXext for DPMS: the display mode draws nothing while the monitor is off.
ALLOWED_DEPENDS = {"libc6", "libgcc-s1", "libstdc++6", "libx11-6", "libxext6", "libgl1", "libglu1-mesa", "libglu1",
                   "libwayland-client0", "libwayland-egl1", "libegl1"}
ALLOWED_LIBRARIES = {"libX11.so.6", "libXext.so.6", "libGL.so.1", "libGLU.so.1", "libstdc++.so.6", "libm.so.6",
                     "libgcc_s.so.1", "libc.so.6"}
ALLOWED_WAYLAND_LIBRARIES = {"libwayland-client.so.0", "libwayland-egl.so.1", "libEGL.so.1", "libGL.so.1",
                             "libGLU.so.1", "libstdc++.so.6", "libm.so.6", "libgcc_s.so.1", "libc.so.6"}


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
        self.assertEqual(files, {PROGRAM: "-rwxr-xr-x", CONFIG: "-rw-r--r--", MANUAL: "-rw-r--r--",
                                 DESKTOP: "-rw-r--r--", COPYRIGHT: "-rw-r--r--", CHANGELOG: "-rw-r--r--",
                                 WAYLAND_PROGRAM: "-rwxr-xr-x", WAYLAND_MANUAL: "-rw-r--r--"})

    def test_debhelper_makes_the_debugging_symbols_package_beside_it(self):
        dbgsym = os.path.join(os.path.dirname(self.deb), "..", "build", "debian",
                              f"tobrelle-dbgsym_{self.version}_{self.arch}.deb")
        if not os.path.exists(dbgsym):
            self.skipTest(f"{dbgsym} is not beside the build: the package was built elsewhere")
        listing = subprocess.run(["dpkg-deb", "-c", dbgsym], capture_output=True, text=True, check=True).stdout
        self.assertEqual(len(re.findall(r"usr/lib/debug/\.build-id/../\S+\.debug", listing)), 2, listing)

    def test_lintian_finds_no_error_and_no_warning(self):
        r = subprocess.run(["lintian", "--pedantic", "--display-info", "--tag-display-limit", "0", self.deb],
                           capture_output=True, text=True, timeout=600)
        tags = [line for line in r.stdout.splitlines() if re.match(r"^[EW]: ", line)]
        self.assertEqual(tags, [], r.stdout)
        self.assertNotIn(r.returncode, (1,), r.stdout + r.stderr)  # 1: lintian found errors

    def test_programs_carry_debians_hardening(self):
        for program in (PROGRAM, WAYLAND_PROGRAM):
            with self.subTest(program):
                self.assert_hardened(os.path.join(self.root, program))

    def assert_hardened(self, program):
        dynamic = subprocess.run(["readelf", "-dW", program], capture_output=True, text=True, check=True).stdout
        self.assertRegex(dynamic, r"\(FLAGS\)\s+BIND_NOW")               # bind-now
        self.assertRegex(dynamic, r"\(FLAGS_1\)\s+Flags: NOW PIE")       # and a position-independent executable
        segments = subprocess.run(["readelf", "-lW", program], capture_output=True, text=True, check=True).stdout
        self.assertIn("GNU_RELRO", segments)
        symbols = subprocess.run(["nm", "-D", program], capture_output=True, text=True, check=True).stdout
        self.assertIn("__stack_chk_fail", symbols)                         # the stack protector
        self.assertRegex(symbols, r"__\w+_chk@")                           # fortified library calls

    def test_changelog_names_the_project_version_and_the_licence_is_mit(self):
        r = subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(SOURCE_DIR, "debian", "changelog"),
                            "-S", "Version"], capture_output=True, text=True, check=True)
        self.assertEqual(r.stdout.strip(), self.version)
        with gzip.open(os.path.join(self.root, CHANGELOG), "rt") as f:
            self.assertIn(f"tobrelle ({self.version})", f.read())
        with open(os.path.join(self.root, COPYRIGHT)) as f:
            copyright_file = f.read()
        self.assertTrue(copyright_file.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        self.assertIn("Copyright: 2026 the Tobrelle developers\nLicense: Expat\n", copyright_file)

    def test_desktop_entry_starts_the_mode_as_xscreensaver_gls_do(self):
        with open(os.path.join(self.root, DESKTOP)) as f:
            entry = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
        self.assertEqual(entry["Exec"], "/" + PROGRAM + " --root")
        self.assertEqual(entry["TryExec"], "/" + PROGRAM)
        self.assertEqual(entry["Categories"], "Screensaver;")
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Name"], "Tobrelle")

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
        for needed in ("libx11-6", "libgl1", "libglu1-mesa", "libc6", "libwayland-client0", "libwayland-egl1", "libegl1"):
            self.assertIn(needed, names)
        self.assertTrue(fields["Description"].strip())
        self.assertNotIn("example.com", fields["Maintainer"])
        # Debian's own GL modes come with the daemon's GL visual helper in xscreensaver-gl, which in turn
        # only suggests the daemon: the same relations here.
        self.assertEqual(fields["Recommends"], "xscreensaver-gl")
        self.assertEqual(fields["Suggests"], "xscreensaver")

    def test_program_needs_only_x_gl_and_the_runtime(self):
        dynamic = subprocess.run(["readelf", "-d", os.path.join(self.root, PROGRAM)], capture_output=True, text=True,
                                 check=True).stdout
        needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic))
        self.assertLessEqual(needed, ALLOWED_LIBRARIES)
        self.assertIn("libGL.so.1", needed)
        self.assertIn("libX11.so.6", needed)

    def test_wayland_program_needs_only_wayland_egl_gl_and_the_runtime(self):
        dynamic = subprocess.run(["readelf", "-d", os.path.join(self.root, WAYLAND_PROGRAM)], capture_output=True,
                                 text=True, check=True).stdout
        needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic))
        self.assertLessEqual(needed, ALLOWED_WAYLAND_LIBRARIES)
        for library in ("libwayland-client.so.0", "libwayland-egl.so.1", "libEGL.so.1"):
            self.assertIn(library, needed)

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

    def test_settings_description_is_written_as_debians_own_are(self):
        system = glob.glob("/usr/share/xscreensaver/config/*.xml")
        if not system:
            self.skipTest("no XScreenSaver settings descriptions installed to compare with")
        root = ET.parse(os.path.join(self.root, CONFIG)).getroot()
        ours = {e.tag for e in root.iter()}
        # What every one of them has. <video> points to a recording of the mode, which Tobrelle has none of.
        everywhere = set.intersection(*({e.tag for e in ET.parse(path).getroot().iter()} for path in system))
        self.assertLessEqual(everywhere - {"video"}, ours)
        description = root.find("_description").text.strip().splitlines()
        # The settings program takes the year of this line for its heading.
        self.assertRegex(description[-1], r"^Written by .+; 2026\.$")
        # Theirs are filled to about 72 characters (their longest lines, most of them 60 to 75).
        self.assertLessEqual(max(len(line) for line in description), 72)

    def test_manual_pages_describe_every_option_and_date_the_release(self):
        changelog = subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(SOURCE_DIR, "debian", "changelog"),
                                    "-S", "Date"], capture_output=True, text=True, check=True).stdout.strip()
        date = subprocess.run(["date", "-u", "-d", changelog, "+%Y-%m-%d"], capture_output=True, text=True,
                              check=True).stdout.strip()
        # Dashes are written \- in roff, so that they print as the ASCII ones a user types.
        pages = [(MANUAL, "TOBRELLE", ("\\-root", "\\-window", "\\-window\\-id", "\\-fps", "\\-delay", "\\-seed",
                                       "\\-veils", "\\-trail", "\\-speed", "\\-glow", "\\-help")),
                 (WAYLAND_MANUAL, "TOBRELLE\\-WAYLAND", ("\\-\\-idle", "\\-fps", "\\-delay", "\\-seed", "\\-veils",
                                                     "\\-trail", "\\-speed", "\\-glow", "\\-help"))]
        for path, title, options in pages:
            with gzip.open(os.path.join(self.root, path), "rt") as f:
                page = f.read()
            # The footer: the release's date and the version.
            self.assertTrue(page.startswith(f'.TH {title} 6 "{date}" "Tobrelle {self.version}" '), page[:120])
            for option in options:
                self.assertIn(option, page, path)


if __name__ == "__main__":
    unittest.main()
