"""Makes the Wine prefix that every end-to-end test of this run starts from (CTest fixture "wine_prefix"): a
new prefix with Windows 10 as its version and the window frames of Windows 10 and 11 (a 23-pixel caption at
96 DPI, a padded border), so that the tests see windows as users do; a test that needs Wine's own metrics or
another version sets them in its copy and says why.

A new prefix takes Wine 10-15 s to set up (a minute on a busy 2-core machine), so it is made once per run, from
scratch, and each test runs in a copy of it (own_prefix.py).
"""

import os
import shutil
import subprocess
import sys

import tobrelle_wine

# The dialog's face, "ＭＳ Ｐゴシック", is not on a Linux machine; IPA P Gothic (fonts-ipafont-gothic) has the same
# metrics. The fixed-pitch face maps to IPA Gothic for the same reason.
FONT_REPLACEMENTS = {
    "ＭＳ Ｐゴシック": "IPAPGothic",
    "MS PGothic": "IPAPGothic",
    "ＭＳ ゴシック": "IPAGothic",
    "MS Gothic": "IPAGothic",
}

# Today's window frames, those of Windows 10 and 11, as the user's WindowMetrics hold them (REG_SZ, in negative
# twips): a caption 23 pixels high at 96 DPI where Wine's own is 18 (SM_CYCAPTION, a pixel more: 24 and 19),
# and a padded border of 4, which Wine 8 honours for the caption alone; with the Windows version they come with.
TODAYS_WINDOW_METRICS = {"CaptionHeight": "-345", "PaddedBorderWidth": "-60"}
TODAYS_WINDOWS_VERSION = "win10"
WINDOW_METRICS_KEY = r"HKCU\Control Panel\Desktop\WindowMetrics"


def main():
    prefix = tobrelle_wine.prefix_dir()
    work = tobrelle_wine.work_dir()
    home = os.path.join(work, "home")
    os.makedirs(home, exist_ok=True)
    shutil.rmtree(prefix, ignore_errors=True)
    env = tobrelle_wine.wine_environment(prefix, home, display=None)
    # Wine reads a program's command line in the C library's character set: with no generated ja_JP.UTF-8
    # locale that is ASCII, and "ＭＳ Ｐゴシック" would arrive as other characters. C.UTF-8 is always there.
    utf8_env = tobrelle_wine.wine_environment(prefix, home, display=None, locale="c")

    def run(*args, timeout=240, env=env):
        r = subprocess.run(list(args), env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
        if r.returncode != 0:
            sys.stdout.write(r.stdout.decode("utf-8", "replace"))
            raise SystemExit(f"{' '.join(args)} failed with {r.returncode}")

    try:
        run("wineboot", "-i")
        run("wineserver", "-w")
        # A crash must show as an exit code, not as a dialog waiting for a click.
        run("wine", "reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog", "/t", "REG_DWORD",
            "/d", "0", "/f")
        for face, installed in FONT_REPLACEMENTS.items():
            run("wine", "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", face, "/t", "REG_SZ",
                "/d", installed, "/f", env=utf8_env)
        for name, value in TODAYS_WINDOW_METRICS.items():
            run("wine", "reg", "add", WINDOW_METRICS_KEY, "/v", name, "/t", "REG_SZ", "/d", value, "/f")
        run("wine", "reg", "add", r"HKCU\Software\Wine", "/v", "Version", "/t", "REG_SZ", "/d", TODAYS_WINDOWS_VERSION,
            "/f")
    finally:
        subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    print(f"prefix ready: {prefix}")


if __name__ == "__main__":
    main()
