"""The built Debian packages read back, tobrelle (the XScreenSaver display mode) and tobrelle-wayland: their
files (dpkg-deb -c), their fields (dpkg-deb -I), and what the files themselves hold: programs that need only
X's and GLX's or only Wayland's, EGL's and GLVND's OpenGL libraries, no GLU, and the C++ runtime's, and carry
Debian's hardening, a settings description whose arguments the display mode accepts, the desktop entry, the
manual pages, README.Debian with the README's way into XScreenSaver's list, the licence; lintian's verdict;
and the changelog's version, the project's one."""

import glob
import gzip
import os
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

PACKAGES = ("tobrelle", "tobrelle-wayland")
PROGRAM = "usr/libexec/xscreensaver/tobrelle"
WAYLAND_PROGRAM = "usr/bin/tobrelle-wayland"
WAYLAND_MANUAL = "usr/share/man/man6/tobrelle-wayland.6.gz"
CONFIG = "usr/share/xscreensaver/config/tobrelle.xml"
MANUAL = "usr/share/man/man6/tobrelle.6.gz"
DESKTOP = "usr/share/applications/screensavers/tobrelle.desktop"
README_DEBIAN = "usr/share/doc/tobrelle/README.Debian"
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")

RUNTIME_DEPENDS = {"libc6", "libgcc-s1", "libstdc++6"}
RUNTIME_LIBRARIES = {"libstdc++.so.6", "libm.so.6", "libgcc_s.so.1", "libc.so.6"}
# Every package each program may depend on besides the C and C++ runtime's, and every library it may name:
# the display mode Xlib, libXext for DPMS (it draws nothing while the monitor is off) and GLX's libGL (libgl1
# brings Mesa's GLX vendor library, which draws the frames);
# tobrelle-wayland Wayland's client and EGL window libraries, EGL and GLVND's libOpenGL, which has OpenGL's
# calls and no window system's (libegl1 brings Mesa's EGL vendor library). Neither needs GLU.
PROGRAM_LINKS = {
    "tobrelle": (PROGRAM, {"libx11-6", "libxext6", "libgl1"}, {"libX11.so.6", "libXext.so.6", "libGL.so.1"}),
    "tobrelle-wayland": (WAYLAND_PROGRAM, {"libwayland-client0", "libwayland-egl1", "libegl1", "libopengl0"},
                         {"libwayland-client.so.0", "libwayland-egl.so.1", "libEGL.so.1", "libOpenGL.so.0"}),
}


def package_path(package="tobrelle"):
    version = os.environ.get("TOBRELLE_VERSION")
    dist = os.environ.get("TOBRELLE_DIST_DIR")
    if not version or not dist:
        raise unittest.SkipTest("run this test through ctest")
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True).stdout.strip()
    return os.path.join(dist, f"{package}_{version}_{arch}.deb"), version, arch


def readme_listing_step():
    """The README's one command that adds the mode to ~/.xscreensaver (a test of the display mode runs it
    against the real daemon)."""
    with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as f:
        steps = [line.strip() for line in f if "~/.xscreensaver" in line and line.startswith("    ")]
    if len(steps) != 1:
        raise AssertionError(f"the README should give one command for ~/.xscreensaver, not {steps}")
    return steps[0]


def needed_libraries(program):
    dynamic = subprocess.run(["readelf", "-d", program], capture_output=True, text=True, check=True).stdout
    return set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic))


def fields_of(deb):
    info = subprocess.run(["dpkg-deb", "-f", deb], capture_output=True, text=True, check=True).stdout
    return dict(re.findall(r"^(\S+): (.*)$", info, re.M))


def names_in(relation):
    return {re.sub(r"\s*\(.*\)", "", alternative).strip()
            for clause in relation.split(",") for alternative in clause.split("|")}


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.debs, cls.roots = {}, {}
        cls.scratch = tempfile.TemporaryDirectory()
        for package in PACKAGES:
            deb, cls.version, cls.arch = package_path(package)
            if not os.path.exists(deb):
                raise AssertionError(f"{deb} is missing: make dist builds it")
            cls.debs[package] = deb
            cls.roots[package] = os.path.join(cls.scratch.name, package)
            subprocess.run(["dpkg-deb", "-x", deb, cls.roots[package]], check=True)
        cls.deb, cls.root = cls.debs["tobrelle"], cls.roots["tobrelle"]
        cls.wayland_root = cls.roots["tobrelle-wayland"]

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_each_holds_its_program_and_what_belongs_to_it_and_nothing_else(self):
        def docs(package, *more):
            return {f"usr/share/doc/{package}/copyright": "-rw-r--r--",
                    f"usr/share/doc/{package}/changelog.gz": "-rw-r--r--", **{path: "-rw-r--r--" for path in more}}
        expected = {
            "tobrelle": {PROGRAM: "-rwxr-xr-x", CONFIG: "-rw-r--r--", MANUAL: "-rw-r--r--", DESKTOP: "-rw-r--r--",
                         **docs("tobrelle", README_DEBIAN)},
            "tobrelle-wayland": {WAYLAND_PROGRAM: "-rwxr-xr-x", WAYLAND_MANUAL: "-rw-r--r--",
                                 **docs("tobrelle-wayland")},
        }
        for package, deb in self.debs.items():
            listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True).stdout
            files = {}
            for line in listing.splitlines():
                mode, owner, _size, _date, _time, path = line.split(None, 5)
                self.assertEqual(owner, "root/root", line)
                if not mode.startswith("d"):
                    files[path.removeprefix("./")] = mode
            self.assertEqual(files, expected[package], package)

    def test_debhelper_makes_a_debugging_symbols_package_beside_each(self):
        for package, (program, _, _) in PROGRAM_LINKS.items():
            with self.subTest(package):
                dbgsym = os.path.join(os.path.dirname(self.deb), "..", "build", "debian",
                                      f"{package}-dbgsym_{self.version}_{self.arch}.deb")
                if not os.path.exists(dbgsym):
                    self.skipTest(f"{dbgsym} is not beside the build: the package was built elsewhere")
                listing = subprocess.run(["dpkg-deb", "-c", dbgsym], capture_output=True, text=True,
                                         check=True).stdout
                debug = re.findall(r"usr/lib/debug/\.build-id/(..)/(\S+)\.debug", listing)
                # One file, named by the build id of the program the package ships.
                notes = subprocess.run(["readelf", "-n", os.path.join(self.roots[package], program)],
                                       capture_output=True, text=True, check=True).stdout
                build_id = re.search(r"Build ID: ([0-9a-f]+)", notes).group(1)
                self.assertEqual(debug, [(build_id[:2], build_id[2:])], listing)

    def test_the_package_build_ran_the_tests_that_need_no_display(self):
        log = os.path.join(os.path.dirname(self.deb), "..", "build", "debian", "build.log")
        if not os.path.exists(log):
            self.skipTest(f"{log} is not beside the build: the package was built elsewhere")
        with open(log, errors="replace") as f:
            text = f.read()
        self.assertIn("dh_auto_test", text)
        ran = {os.path.basename(path) for path in re.findall(r"Test command: (\S+)", text)}
        # The cover rules and both programs' option parsing at least, and every test passed.
        self.assertLessEqual({"tobrelle_wayland_rules_tests", "tobrelle_mode_options_tests",
                              "tobrelle_command_line_tests", "tobrelle_look_settings_tests"}, ran)
        self.assertRegex(text, r"\n100% tests passed, 0 tests failed out of [1-9]")

    def test_lintian_finds_no_error_and_no_warning(self):
        r = subprocess.run(["lintian", "--pedantic", "--display-info", "--tag-display-limit", "0", *self.debs.values()],
                           capture_output=True, text=True, timeout=600)
        tags = [line for line in r.stdout.splitlines() if re.match(r"^[EW]: ", line)]
        self.assertEqual(tags, [], r.stdout)
        self.assertNotIn(r.returncode, (1,), r.stdout + r.stderr)  # 1: lintian found errors

    def test_programs_carry_debians_hardening(self):
        for package, (program, _, _) in PROGRAM_LINKS.items():
            with self.subTest(program):
                self.assert_hardened(os.path.join(self.roots[package], program))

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
        for package, root in self.roots.items():
            with self.subTest(package):
                with gzip.open(os.path.join(root, f"usr/share/doc/{package}/changelog.gz"), "rt") as f:
                    changelog = f.read()
                self.assertIn(f"tobrelle ({self.version})", changelog)
                # The release is of both programs, not of the display mode alone.
                self.assertIn("XScreenSaver", changelog)
                self.assertIn("Wayland", changelog)
                with open(os.path.join(root, f"usr/share/doc/{package}/copyright")) as f:
                    copyright_file = f.read()
                self.assertTrue(copyright_file.startswith(
                    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
                self.assertIn("Copyright: 2026 the Tobrelle developers\nLicense: Expat\n", copyright_file)

    def test_readme_debian_and_the_manual_page_give_the_readmes_way_into_xscreensavers_list(self):
        step = readme_listing_step()
        with open(os.path.join(self.root, README_DEBIAN), encoding="utf-8") as f:
            readme_debian = f.read()
        self.assertIn("\n    " + step + "\n", readme_debian)
        # As man shows the page, wide enough that the command stays on one line.
        page = subprocess.run(["man", "-l", "-Tutf8", os.path.join(self.root, MANUAL)], capture_output=True,
                              text=True, check=True, env={**os.environ, "MANWIDTH": "200", "MAN_KEEP_FORMATTING": ""})
        shown = [line.strip() for line in re.sub(r".\x08", "", page.stdout).splitlines()]
        self.assertIn(step, shown)

    def test_desktop_entry_starts_the_mode_as_xscreensaver_gls_do(self):
        with open(os.path.join(self.root, DESKTOP)) as f:
            entry = dict(line.split("=", 1) for line in f.read().splitlines() if "=" in line)
        self.assertEqual(entry["Exec"], "/" + PROGRAM + " --root")
        self.assertEqual(entry["TryExec"], "/" + PROGRAM)
        self.assertEqual(entry["Categories"], "Screensaver;")
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Name"], "Tobrelle")

    def test_fields_name_the_one_project_version_and_each_programs_own_libraries(self):
        for package, (_, depends, _) in PROGRAM_LINKS.items():
            with self.subTest(package):
                fields = fields_of(self.debs[package])
                self.assertEqual(fields["Package"], package)
                self.assertEqual(fields.get("Source", package), "tobrelle")
                self.assertEqual(fields["Version"], self.version)
                self.assertEqual(fields["Architecture"], self.arch)
                # dpkg-deb -I shows the same control file, with the package's sizes.
                shown = subprocess.run(["dpkg-deb", "-I", self.debs[package]], capture_output=True, text=True,
                                       check=True).stdout
                self.assertIn(f" Version: {self.version}\n", shown)
                names = names_in(fields["Depends"])
                self.assertEqual(names, RUNTIME_DEPENDS | depends, fields["Depends"])
                self.assertNotIn("example.com", fields["Maintainer"])

    def test_each_package_says_what_it_is_for_and_suggests_what_starts_it(self):
        mode, wayland = fields_of(self.debs["tobrelle"]), fields_of(self.debs["tobrelle-wayland"])
        # Debian's own GL modes come with the daemon's GL visual helper in xscreensaver-gl, which in turn
        # only suggests the daemon: the same relations here. tobrelle-wayland needs neither, and suggests
        # the idle daemon its manual page starts it from.
        self.assertEqual((mode.get("Recommends"), mode.get("Suggests")), ("xscreensaver-gl", "xscreensaver"))
        self.assertEqual((wayland.get("Recommends"), wayland.get("Suggests")), (None, "swayidle"))
        # The synopses tell the two apart, and each description names the desktop it is for and the other
        # package for the other one.
        self.assertNotEqual(mode["Description"], wayland["Description"])
        descriptions = {package: subprocess.run(["dpkg-deb", "-f", deb, "Description"], capture_output=True,
                                                text=True, check=True).stdout for package, deb in self.debs.items()}
        self.assertIn("XScreenSaver", descriptions["tobrelle"])
        self.assertIn("README.Debian", descriptions["tobrelle"])
        self.assertIn("see tobrelle-wayland", descriptions["tobrelle"])
        self.assertIn("Wayland", descriptions["tobrelle-wayland"])
        self.assertIn("swayidle", descriptions["tobrelle-wayland"])
        self.assertIn("see tobrelle.", descriptions["tobrelle-wayland"])

    def test_each_program_needs_only_its_window_systems_libraries_and_no_glu(self):
        for package, (program, _, libraries) in PROGRAM_LINKS.items():
            with self.subTest(package):
                self.assertEqual(needed_libraries(os.path.join(self.roots[package], program)),
                                 RUNTIME_LIBRARIES | libraries)

    def test_wayland_program_loads_nothing_of_x(self):
        # What the dynamic loader brings in, the libraries' own needs too: GLVND's libOpenGL and libEGL carry
        # no window system of their own (Mesa's EGL vendor library, which libEGL opens when it starts, links
        # X's client libraries as Debian builds it, but the program does not).
        loaded = subprocess.run(["ldd", os.path.join(self.wayland_root, WAYLAND_PROGRAM)], capture_output=True,
                                text=True, check=True).stdout
        names = {line.split()[0] for line in loaded.splitlines() if line.strip()}
        self.assertIn("libOpenGL.so.0", names)
        for library in names:
            self.assertFalse(re.match(r"lib(X|xcb|GL\.so|GLX|GLU)", library), loaded)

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
        pages = [(os.path.join(self.root, MANUAL), "TOBRELLE", ("\\-root", "\\-window", "\\-window\\-id", "\\-fps", "\\-delay", "\\-seed",
                                       "\\-veils", "\\-trail", "\\-speed", "\\-glow", "\\-help")),
                 (os.path.join(self.wayland_root, WAYLAND_MANUAL), "TOBRELLE\\-WAYLAND", ("\\-\\-idle", "\\-fps", "\\-delay", "\\-seed", "\\-veils",
                                                     "\\-trail", "\\-speed", "\\-glow", "\\-help"))]
        for path, title, options in pages:
            with gzip.open(path, "rt") as f:
                page = f.read()
            # The footer: the release's date and the version.
            self.assertTrue(page.startswith(f'.TH {title} 6 "{date}" "Tobrelle {self.version}" '), page[:120])
            for option in options:
                self.assertIn(option, page, path)


if __name__ == "__main__":
    unittest.main()
