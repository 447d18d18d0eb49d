"""The Debian package installed into a fresh minimal Debian root, as on a machine that has never seen
the project: apt pulls in its dependencies, lintian finds nothing to say against it there, tobrelle
-help runs there, and purging leaves none of its files behind.

The root is made by debootstrap once and kept as a tar file in the build folder (about a minute the
first time, and a network connection); every run unpacks a copy of its own.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from deb_contents_test import CONFIG, DESKTOP, MANUAL, PROGRAM, package_path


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
    def test_installs_runs_and_purges_cleanly(self):
        if os.geteuid() != 0:
            self.skipTest("chroot needs root")
        deb, _, _ = package_path()
        tarball = fresh_root_tarball()
        with tempfile.TemporaryDirectory(prefix="tobrelle-debian-root-") as root:
            subprocess.run(["tar", "-C", root, "-xf", tarball], check=True)
            for name in ("/etc/resolv.conf", "/etc/apt/sources.list.d/debian.sources"):
                if os.path.exists(name):
                    shutil.copyfile(name, root + name)
            shutil.copyfile(deb, os.path.join(root, "tmp", "tobrelle.deb"))

            def chroot(*command, check=True):
                env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "DEBIAN_FRONTEND": "noninteractive", "LANG": "C"}
                r = subprocess.run(["chroot", root, *command], env=env, capture_output=True, text=True, timeout=900)
                if check:
                    self.assertEqual(r.returncode, 0, f"{command}: {r.stdout[-2000:]}{r.stderr[-2000:]}")
                return r

            chroot("apt-get", "update", "-qq")
            chroot("apt-get", "install", "-y", "-qq", "--no-install-recommends", "/tmp/tobrelle.deb")
            for path in (PROGRAM, CONFIG, MANUAL, DESKTOP):
                self.assertTrue(os.path.isfile(os.path.join(root, path)), path)

            # Debian's reviewer, as a machine that never saw the project has it: no error, no warning.
            chroot("apt-get", "install", "-y", "-qq", "--no-install-recommends", "lintian")
            r = chroot("lintian", "--pedantic", "--fail-on", "error,warning", "/tmp/tobrelle.deb", check=False)
            self.assertEqual([line for line in r.stdout.splitlines() if line[:3] in ("E: ", "W: ")], [], r.stdout)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

            r = chroot("/" + PROGRAM, "-help")
            self.assertIn("-window-id", r.stdout)
            self.assertEqual(r.stderr, "")
            # No display in the root: one line and 1, not a crash.
            r = chroot("/" + PROGRAM, "-root", check=False)
            self.assertEqual(r.returncode, 1, r.stderr)
            self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)

            chroot("dpkg", "--purge", "tobrelle")
            self.assertNotEqual(chroot("dpkg-query", "-W", "tobrelle", check=False).returncode, 0)
            for path in (PROGRAM, CONFIG, MANUAL, DESKTOP, "usr/libexec/xscreensaver", "usr/share/doc/tobrelle"):
                self.assertFalse(os.path.exists(os.path.join(root, path)), path)


if __name__ == "__main__":
    unittest.main()
