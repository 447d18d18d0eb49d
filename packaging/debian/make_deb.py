"""Builds dist/tobrelle_<version>_<arch>.deb: the display mode where Debian's XScreenSaver keeps its
modes, its settings description where it keeps theirs, the manual page, and the dependencies that
dpkg-shlibdeps reads off the program, plus Mesa's GLX vendor library that draws its frames.

Usage: make_deb.py DIST_DIR PROGRAM SOURCE_DIR VERSION
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile

PROGRAM_DIR = "usr/libexec/xscreensaver"
CONFIG_DIR = "usr/share/xscreensaver/config"
MAN_DIR = "usr/share/man/man6"

DESCRIPTION = """\
Tobrelle veils as an XScreenSaver display mode
 Three translucent veils, each a sheet bent by nine slow cosine waves, glow
 where they are seen edge-on and drift around the colour circle, drawn over
 fading, swirling trails of the frames before. OpenGL through GLX and Mesa."""


def shlib_depends(program, scratch):
    """What dpkg-shlibdeps makes of the program's own library needs."""
    os.makedirs(os.path.join(scratch, "debian"), exist_ok=True)
    with open(os.path.join(scratch, "debian", "control"), "w") as f:
        f.write("Source: tobrelle\n\nPackage: tobrelle\nArchitecture: any\n")
    r = subprocess.run(["dpkg-shlibdeps", "-O", "-e" + os.path.abspath(program)], cwd=scratch,
                       capture_output=True, text=True, check=True)
    for line in r.stdout.splitlines():
        if line.startswith("shlibs:Depends="):
            return line.split("=", 1)[1]
    raise RuntimeError("dpkg-shlibdeps gave no dependencies: " + r.stderr)


def install(source, target, mode):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)
    os.chmod(target, mode)


def main(dist_dir, program, source_dir, version):
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                          check=True).stdout.strip()
    mode_dir = os.path.join(source_dir, "visual", "display_mode")
    out = os.path.join(dist_dir, f"tobrelle_{version}_{arch}.deb")
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "root")
        target = os.path.join(root, PROGRAM_DIR, "tobrelle")
        install(program, target, 0o755)
        subprocess.run(["strip", "--strip-unneeded", "--remove-section=.comment", target], check=True)
        install(os.path.join(mode_dir, "tobrelle.xml"), os.path.join(root, CONFIG_DIR, "tobrelle.xml"), 0o644)
        man = os.path.join(root, MAN_DIR, "tobrelle.6.gz")
        os.makedirs(os.path.dirname(man))
        with open(os.path.join(mode_dir, "tobrelle.6"), "rb") as f, open(man, "wb") as raw:
            # No file name or time in the header: the same input gives the same package.
            with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as z:
                z.write(f.read())
        os.chmod(man, 0o644)
        for folder, _, _ in os.walk(root):
            os.chmod(folder, 0o755)

        size_kb = sum(os.path.getsize(os.path.join(d, n)) for d, _, names in os.walk(root) for n in names) // 1024 + 1
        depends = shlib_depends(target, scratch) + ", libglx-mesa0"
        os.makedirs(os.path.join(root, "DEBIAN"))
        with open(os.path.join(root, "DEBIAN", "control"), "w") as f:
            f.write(f"Package: tobrelle\nVersion: {version}\nArchitecture: {arch}\n"
                    f"Maintainer: Tobrelle <tobrelle@example.com>\nInstalled-Size: {size_kb}\n"
                    f"Depends: {depends}\nSection: x11\nPriority: optional\n"
                    f"Description: {DESCRIPTION}\n")
        os.makedirs(dist_dir, exist_ok=True)
        subprocess.run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build", root, out], check=True,
                       stdout=subprocess.DEVNULL)
    print(out)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
