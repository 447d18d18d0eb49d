#!/usr/bin/env python3
"""Packs the built programs of both architectures: a zip each and one installer.

    make_packages.py DIST_DIR VERSION PICTURES_DIR [ADDRESS]

DIST_DIR holds the 64-bit pair (Tobrelle.scr, Tobrelle.dll) and win32/ the 32-bit pair; the zips
Tobrelle-VERSION-win64.zip and -win32.zip and the installer Tobrelle-VERSION-setup.exe land beside them;
each carries the project's licence as LICENSE.txt and the read-me of its architecture as ReadMe.txt,
which also lands beside each pair in DIST_DIR, as the zips and the installer put it beside the programs
(the settings dialog's Other works opens it where the build names no web page). PICTURES_DIR holds what
tools/icons/make_icons.py drew for the build: the installer shows the shell's icon and the side picture.
ADDRESS is the web page the build gave the Other works button (TOBRELLE_OTHER_WORKS_ADDRESS), which the
read-me names too; without one, or empty, the read-me's lines that would name it are left out.
"""

import os
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
LICENSE = os.path.join(HERE, "..", "LICENSE")
PROGRAMS = ("Tobrelle.scr", "Tobrelle.dll")
ARCHITECTURES = {
    # zip name: (folder under DIST_DIR, read-me architecture, read-me wording)
    "win64": ("", "x64", "64-bit (x64)"),
    "win32": ("win32", "x86", "32-bit (x86)"),
}


def read_me(version, architecture, architecture_name, address=""):
    with open(os.path.join(HERE, "ReadMe.txt"), encoding="utf-8") as f:
        text = f.read()
    if not address:
        text = "".join(line for line in text.splitlines(keepends=True) if "@ADDRESS@" not in line)
    text = (text.replace("@VERSION@", version).replace("@ARCHITECTURE@", architecture)
            .replace("@ARCHITECTURE_NAME@", architecture_name).replace("@ADDRESS@", address))
    # Notepad of every Windows version reads CRLF lines, and UTF-8 only with its signature.
    return "\ufeff".encode("utf-8") + text.replace("\n", "\r\n").encode("utf-8")


def license_text():
    """The project's licence as Windows users read it: LICENSE.txt in CRLF lines."""
    with open(LICENSE, encoding="utf-8") as f:
        return f.read().replace("\n", "\r\n").encode("utf-8")


def make_zip(dist, version, name):
    folder = ARCHITECTURES[name][0]
    path = os.path.join(dist, f"Tobrelle-{version}-{name}.zip")
    tmp = path + ".part"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        for program in PROGRAMS:
            z.write(os.path.join(dist, folder, program), f"Tobrelle/{program}")
        z.write(os.path.join(dist, folder, "ReadMe.txt"), "Tobrelle/ReadMe.txt")
        z.writestr("Tobrelle/LICENSE.txt", license_text())
    os.replace(tmp, path)
    return path


def write_read_me(dist, version, name, address):
    """The read-me beside the programs of one architecture in DIST_DIR; returns its path."""
    folder, architecture, architecture_name = ARCHITECTURES[name]
    path = os.path.join(dist, folder, "ReadMe.txt")
    with open(path + ".part", "wb") as f:
        f.write(read_me(version, architecture, architecture_name, address))
    os.replace(path + ".part", path)
    return path


def make_installer(dist, version, pictures):
    path = os.path.join(dist, f"Tobrelle-{version}-setup.exe")
    with tempfile.TemporaryDirectory() as scratch:
        license_file = os.path.join(scratch, "LICENSE.txt")
        with open(license_file, "wb") as f:
            f.write(license_text())
        subprocess.run(
            ["makensis", "-V2", "-INPUTCHARSET", "UTF8",
             f"-DVERSION={version}",
             f"-DWIN64_DIR={os.path.abspath(dist)}",
             f"-DWIN32_DIR={os.path.abspath(os.path.join(dist, 'win32'))}",
             f"-DLICENSE_FILE={license_file}",
             f"-DICON_FILE={os.path.abspath(os.path.join(pictures, 'tobrelle-shell.ico'))}",
             f"-DSIDE_PICTURE={os.path.abspath(os.path.join(pictures, 'tobrelle-setup.bmp'))}",
             f"-DOUT_FILE={os.path.abspath(path)}",
             os.path.join(HERE, "installer.nsi")],
            check=True)
    return path


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    dist, version, pictures = sys.argv[1:4]
    address = sys.argv[4] if len(sys.argv) == 5 else ""
    for name, (folder, _, _) in ARCHITECTURES.items():
        for program in PROGRAMS:
            if not os.path.isfile(os.path.join(dist, folder, program)):
                sys.exit(f"{os.path.join(dist, folder, program)} is missing: build the {name} programs first")
    for name in ARCHITECTURES:
        write_read_me(dist, version, name, address)
        print(make_zip(dist, version, name))
    print(make_installer(dist, version, pictures))


if __name__ == "__main__":
    main()
