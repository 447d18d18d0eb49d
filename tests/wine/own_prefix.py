"""Runs one end-to-end test script in a Wine prefix of its own, copied from the one this run prepared.

    own_prefix.py SCRIPT [ARGS...]

TOBRELLE_WINE_PREFIX_TEMPLATE names the prepared prefix (make_prefix.py), TOBRELLE_WINE_PREFIX where the copy
goes. Windows of one prefix see each other and `wineserver -k` ends all of them, so tests that are to run side
by side each need their own wineserver, that is their own prefix.

Wine's own programs and libraries (about 1.2 GB under drive_c/windows) are hard links to the prepared prefix:
Wine only reads them, and it would rewrite them only when updating a prefix made by another Wine version,
which the copy (made by this Wine a moment ago) is not. Everything else (the registry, the users' folders,
what tests install) is copied.
"""

import os
import shutil
import subprocess
import sys

# Folders whose files Wine only loads; everything outside them is copied.
SHARED_FOLDERS = ("drive_c/windows/system32", "drive_c/windows/syswow64", "drive_c/windows/winsxs")


def copy_prefix(template, prefix):
    shared = {os.path.join(template, folder) for folder in SHARED_FOLDERS}

    def link_or_copy(source, target):
        if any(source.startswith(folder + os.sep) for folder in shared):
            os.link(source, target)
        else:
            shutil.copy2(source, target)

    shutil.copytree(template, prefix, symlinks=True, copy_function=link_or_copy)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    template = os.environ["TOBRELLE_WINE_PREFIX_TEMPLATE"]
    prefix = os.environ["TOBRELLE_WINE_PREFIX"]
    if os.path.isdir(prefix):
        # The copy of an earlier run; nothing of it may still be running.
        env = dict(os.environ, WINEPREFIX=prefix)
        subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(prefix)
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    copy_prefix(template, prefix)
    os.execv(sys.executable, [sys.executable, "-u", *sys.argv[1:]])


if __name__ == "__main__":
    main()
