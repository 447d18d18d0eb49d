"""The packages' own autopkgtests (debian/tests) run on this machine against the packages' files, as the
test bed runs them after installing the packages: in a mount namespace of the test's own, the unpacked
display mode lies over /usr/libexec/xscreensaver and the unpacked tobrelle-wayland comes first on PATH.
Then the Wayland test once more on a test bed whose /dev/shm no ordinary user may write to: it skips
(autopkgtest's 77), saying what is missing, rather than failing with grim's words alone.
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from deb_contents_test import PACKAGES, SOURCE_DIR, package_path

TESTS = os.path.join(SOURCE_DIR, "debian", "tests")


def declared_tests():
    """Each stanza of debian/tests/control: its tests, its packages and its restrictions."""
    with open(os.path.join(TESTS, "control")) as f:
        stanzas = [dict(re.findall(r"^(\S+): (.*)$", stanza, re.M)) for stanza in f.read().split("\n\n")]
    return {s["Tests"]: (names(s["Depends"]), names(s.get("Restrictions", ""))) for s in stanzas if s}


def names(field):
    return {name.strip() for name in field.split(",") if name.strip()}


class Autopkgtests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0:
            raise unittest.SkipTest("a mount namespace needs root")
        for tool in ("unshare", "xvfb-run", "sway", "grim", "convert", "setpriv"):
            if shutil.which(tool) is None:
                raise AssertionError(f"{tool} is missing (scripts/debian-packages.txt lists its package)")
        # A private mount namespace needs a root that is a mount point: inside a chroot it is not, and the
        # packages' files could only be laid over the system's own for everyone.
        private = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                                 capture_output=True, text=True)
        if private.returncode != 0:
            raise unittest.SkipTest(f"no private mount namespace here: {private.stderr.strip()}")
        cls.scratch = tempfile.TemporaryDirectory(prefix="tobrelle-autopkgtest-")
        # The tests run their programs as nobody too.
        os.chmod(cls.scratch.name, 0o755)
        cls.root = cls.scratch.name
        for package in PACKAGES:
            deb = package_path(package)[0]
            if not os.path.exists(deb):
                raise AssertionError(f"{deb} is missing: make dist builds it")
            subprocess.run(["dpkg-deb", "-x", deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def run_test(self, name, set_up=""):
        """debian/tests/NAME in a mount namespace of its own, after the shell commands `set_up`."""
        script = (f"mount --bind {self.root}/usr/libexec/xscreensaver /usr/libexec/xscreensaver && {set_up}"
                  f"exec sh {os.path.join(TESTS, name)}")
        env = {**os.environ, "PATH": f"{self.root}/usr/bin:{os.environ['PATH']}"}
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("DISPLAY", None)
        with tempfile.TemporaryDirectory() as tmp:
            return subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c", script],
                                  env={**env, "AUTOPKGTEST_TMP": tmp}, capture_output=True, text=True, timeout=300)

    def test_each_package_has_a_test_that_needs_only_it_of_the_two(self):
        tests = declared_tests()
        self.assertEqual(set(tests), {"display-mode", "wayland"})
        self.assertEqual(tests["display-mode"][0] & set(PACKAGES), {"tobrelle"})
        self.assertEqual(tests["wayland"][0] & set(PACKAGES), {"tobrelle-wayland"})
        # The Wayland test may exit with 77 where the test bed cannot run it.
        self.assertIn("skippable", tests["wayland"][1])

    def test_the_display_mode_draws_on_a_virtual_x_server_and_ends_by_sigterm(self):
        r = self.run_test("display-mode")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(r.stdout.splitlines()[-1:], ["veils drawn, ended by SIGTERM"], r.stdout)

    def test_tobrelle_wayland_covers_both_outputs_of_a_headless_sway_and_ends_by_sigterm(self):
        r = self.run_test("wayland")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(r.stdout.splitlines()[-1:], ["both outputs covered with veils, ended by SIGTERM"], r.stdout)

    def test_without_a_writable_dev_shm_the_wayland_test_skips_saying_so(self):
        for options in ("ro,mode=1777", "mode=755"):  # read-only, or writable by root alone
            with self.subTest(options):
                r = self.run_test("wayland", f"mount -t tmpfs -o {options} tmpfs /dev/shm && ")
                self.assertEqual(r.returncode, 77, r.stdout + r.stderr)
                self.assertEqual(r.stdout, "")
                self.assertRegex(r.stderr, r"skipped: .*no /dev/shm that an ordinary user can write to")
                self.assertNotIn("failed to copy output", r.stderr)


if __name__ == "__main__":
    unittest.main()
