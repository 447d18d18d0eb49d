"""The Debian packages installed into a fresh minimal Debian root, as on a machine that has never seen
the project: apt pulls in their dependencies (tobrelle-wayland alone none of GLX's, GLU's or
XScreenSaver's), lintian finds nothing to say against them there, both programs answer -help and end with
one line and 1 where there is no display, and purging leaves none of their files behind.

The root is made by debootstrap once and kept as a tar file in the build folder (about a minute the
first time, and a network connection); every run unpacks a copy of its own.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from deb_contents_test import (CONFIG, DESKTOP, MANUAL, PROGRAM, README_DEBIAN, WAYLAND_MANUAL, WAYLAND_PROGRAM,
                               package_path)

# What the display mode brings and tobrelle-wayland must not: GLX's libGL and its vendor library, GLU,
# and XScreenSaver's GL helper, which the display mode recommends.
DISPLAY_MODE_ONLY = ("libgl1", "libglx0", "libglx-mesa0", "libglu1-mesa", "xscreensaver-gl")


def mirror():
    try:
        with open("/etc/apt/sources.list.d/debian.sources") as f:
            for line in f:
                if line.startswith("URIs:"):
                    return line.split()[1]
    except OSError:
        pass
    return "http://deb.debian.org/debian"


def fresh_root_tarball():
    tarball = os.environ.get("TOBRELLE_DEBIAN_ROOT")
    if not tarball:
        raise unittest.SkipTest("run this test through ctest")
    if os.path.exists(tarball):
        return tarball
    seed = tarball + ".seed"
    shutil.rmtree(seed, ignore_errors=True)
    subprocess.run(["debootstrap", "--variant=minbase", "bookworm", seed, mirror()], check=True,
                   stdout=subprocess.DEVNULL, timeout=900)
    subprocess.run(["tar", "-C", seed, "-cf", tarball + ".part", "."], check=True)
    os.replace(tarball + ".part", tarball)
    shutil.rmtree(seed)
    return tarball


class InstallIntoFreshDebian(unittest.TestCase):
    def test_both_install_run_and_purge_cleanly(self):
        if os.geteuid() != 0:
            self.skipTest("chroot needs root")
        debs = {package: package_path(package)[0] for package in ("tobrelle", "tobrelle-wayland")}
        tarball = fresh_root_tarball()
        with tempfile.TemporaryDirectory(prefix="tobrelle-debian-root-") as root:
            subprocess.run(["tar", "-C", root, "-xf", tarball], check=True)
            for name in ("/etc/resolv.conf", "/etc/apt/sources.list.d/debian.sources"):
                if os.path.exists(name):
                    shutil.copyfile(name, root + name)
            for package, deb in debs.items():
                shutil.copyfile(deb, os.path.join(root, "tmp", f"{package}.deb"))

            def chroot(*command, check=True):
                env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "DEBIAN_FRONTEND": "noninteractive", "LANG": "C"}
                r = subprocess.run(["chroot", root, *command], env=env, capture_output=True, text=True, timeout=900)
                if check:
                    self.assertEqual(r.returncode, 0, f"{command}: {r.stdout[-2000:]}{r.stderr[-2000:]}")
                return r

            def installed(package):
                r = chroot("dpkg-query", "-W", "-f", "${Status}", package, check=False)
                return r.returncode == 0 and r.stdout.endswith(" installed")

            chroot("apt-get", "update", "-qq")
            # A Wayland user's install: tobrelle-wayland alone, with what it recommends (nothing of its own).
            chroot("apt-get", "install", "-y", "-qq", "/tmp/tobrelle-wayland.deb")
            for path in (WAYLAND_PROGRAM, WAYLAND_MANUAL, "usr/share/doc/tobrelle-wayland/copyright"):
                self.assertTrue(os.path.isfile(os.path.join(root, path)), path)
            self.assertEqual([package for package in DISPLAY_MODE_ONLY if installed(package)], [])
            self.assertFalse(os.path.exists(os.path.join(root, PROGRAM)))
            r = chroot("/" + WAYLAND_PROGRAM, "-help")
            self.assertIn("--idle", r.stdout)
            self.assertEqual(r.stderr, "")
            # No compositor in the user's runtime folder: one line and 1.
            os.makedirs(os.path.join(root, "run", "user", "0"), mode=0o700)
            r = chroot("env", "XDG_RUNTIME_DIR=/run/user/0", "/" + WAYLAND_PROGRAM, "-seed", "1", check=False)
            self.assertEqual(r.returncode, 1, r.stderr)
            self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)

            chroot("apt-get", "install", "-y", "-qq", "--no-install-recommends", "/tmp/tobrelle.deb")
            for path in (PROGRAM, CONFIG, MANUAL, DESKTOP, README_DEBIAN):
                self.assertTrue(os.path.isfile(os.path.join(root, path)), path)

            # Debian's reviewer, as a machine that never saw the project has it: no error, no warning.
            chroot("apt-get", "install", "-y", "-qq", "--no-install-recommends", "lintian")
            r = chroot("lintian", "--pedantic", "--fail-on", "error,warning", "/tmp/tobrelle.deb",
                       "/tmp/tobrelle-wayland.deb", check=False)
            self.assertEqual([line for line in r.stdout.splitlines() if line[:3] in ("E: ", "W: ")], [], r.stdout)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

            r = chroot("/" + PROGRAM, "-help")
            self.assertIn("-window-id", r.stdout)
            self.assertEqual(r.stderr, "")
            # No display in the root: one line and 1, not a crash.
            r = chroot("/" + PROGRAM, "-root", check=False)
            self.assertEqual(r.returncode, 1, r.stderr)
            self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)

            chroot("dpkg", "--purge", "tobrelle", "tobrelle-wayland")
            for package in debs:
                self.assertNotEqual(chroot("dpkg-query", "-W", package, check=False).returncode, 0, package)
            for path in (PROGRAM, CONFIG, MANUAL, DESKTOP, "usr/libexec/xscreensaver", "usr/share/doc/tobrelle",
                         WAYLAND_PROGRAM, WAYLAND_MANUAL, "usr/share/doc/tobrelle-wayland"):
                self.assertFalse(os.path.exists(os.path.join(root, path)), path)


if __name__ == "__main__":
    unittest.main()
