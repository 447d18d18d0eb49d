"""The installer under Wine, as a user runs it: silently into the user's own programs folder, Tobrelle the
current screen saver, the installed shell showing the saver from there, and an uninstaller that takes all of
it away again and gives back the screen saver chosen before; on 32-bit Windows (a prefix of its own), the
x86 pair."""

import filecmp
import os
import re
import shutil
import subprocess
import time
import unittest

from bounds import bound
from lifetime import watchdog
from resources_test import RT_GROUP_ICON, RT_ICON, icon_group, resource, resource_names
from program_names import SETTINGS_DIALOG_CAPTION as DIALOG_CAPTION, VISUAL_WINDOW_TITLE as VISUAL
from wine_session import dist_path, test_program, wine_environment, work_dir
from wine_test_case import WineTestCase, write_settings
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tobrelle"
PROGRAMS = ("Tobrelle.scr", "Tobrelle.dll")
VERSION = os.environ.get("TOBRELLE_VERSION", "")


class InstallerCase(WineTestCase):
    def setUp(self):
        if not VERSION:
            self.skipTest("TOBRELLE_VERSION comes from ctest")
        self.setup_exe = dist_path(f"Tobrelle-{VERSION}-setup.exe")
        super().setUp()
        local = self.cmd_echo("%LOCALAPPDATA%")
        self.use_install_dir(local + r"\Programs\Tobrelle")
        # Whatever an earlier test left in the shared prefix.
        self.reg_delete(UNINSTALL_KEY)
        self.reg_delete(DESKTOP_KEY, "SCRNSAVE.EXE")
        self.addCleanup(self.reg_delete, DESKTOP_KEY, "SCRNSAVE.EXE")
        self.addCleanup(self.reg_delete, UNINSTALL_KEY)

    # --- helpers --------------------------------------------------------------------------------------

    def cmd_echo(self, text):
        rc, out = self.session.run("cmd", ["/c", "echo", text], timeout=60)
        self.assertEqual(rc, 0, out)
        return out.strip().splitlines()[-1].strip()

    def use_install_dir(self, windows_path):
        self.install_dir_windows = windows_path
        self.install_dir = self.unix_path(windows_path)
        self.scr_windows = windows_path + r"\Tobrelle.scr"

    def unix_path(self, windows_path):
        rc, out = self.session.run("winepath", ["-u", windows_path], timeout=60)
        self.assertEqual(rc, 0, out)
        return out.strip().splitlines()[-1].strip().rstrip("/")

    def reg_query(self, key, name):
        """The value's data, or None where the value (or its key) does not exist."""
        rc, out = self.session.run("reg", ["query", key, "/v", name], timeout=60)
        if rc != 0:
            return None
        for line in out.splitlines():
            m = re.match(r"\s*" + re.escape(name) + r"\s+REG_\w+\s*(.*)$", line)
            if m:
                return m.group(1).strip()
        return None

    def reg_key_exists(self, key):
        rc, _ = self.session.run("reg", ["query", key], timeout=60)
        return rc == 0

    def reg_delete(self, key, name=None):
        args = ["delete", key] + (["/v", name] if name else []) + ["/f"]
        self.session.run("reg", args, timeout=60)

    def install(self, extra=()):
        rc, out = self.session.run(self.setup_exe, ["/S", *extra], timeout=180)
        self.assertEqual(rc, 0, out)

    def uninstall(self):
        """Runs the uninstaller silently; it goes on in a copy of itself, so wait until everything is gone."""
        uninstaller = os.path.join(self.install_dir, "Uninstall.exe")
        self.assertTrue(os.path.isfile(uninstaller))
        rc, out = self.session.run(uninstaller, ["/S"], timeout=120)
        self.assertEqual(rc, 0, out)
        deadline = time.monotonic() + bound(60)
        while os.path.exists(self.install_dir) or self.reg_key_exists(UNINSTALL_KEY):
            if time.monotonic() > deadline:
                left = os.listdir(self.install_dir) if os.path.exists(self.install_dir) else []
                self.fail(f"the uninstaller left {left} and/or its uninstall entry")
            time.sleep(0.5)

    def run_installed_show_mode(self):
        """The installed shell's show mode, watched from the X side (the probe is a 64-bit program)."""
        s = self.session
        shell = s.start(os.path.join(self.install_dir, "Tobrelle.scr"), ["/s"], cwd=s.dir, name="installed-scr")
        s.focus(s.x_window(VISUAL, timeout=30))
        s.key("space")
        self.assertEqual(shell.wait(15), 0)
        self.assertEqual(s.xdotool("search", "--name", f"^{VISUAL}$", check=False).split(), [])


class InstallAndUninstallTest(InstallerCase):
    def test_silent_install_into_the_users_programs_folder_then_show_then_clean_uninstall(self):
        s = self.session
        earlier = r"C:\windows\system32\earlier.scr"
        s.reg_add(DESKTOP_KEY, "SCRNSAVE.EXE", earlier)

        self.install()
        self.assertEqual(sorted(os.listdir(self.install_dir)),
                         ["LICENSE.txt", "ReadMe.txt", "Tobrelle.dll", "Tobrelle.scr", "Uninstall.exe"])
        with open(os.path.join(self.install_dir, "ReadMe.txt"), "rb") as f:
            self.assertEqual(f.read(), open(dist_path("ReadMe.txt"), "rb").read(), "the x64 read-me")
        with open(os.path.join(self.install_dir, "LICENSE.txt"), encoding="utf-8", newline="") as f:
            self.assertIn("MIT License\r\n\r\nCopyright 2026 the Tobrelle developers\r\n", f.read())
        # The prefix is a 64-bit one, so the 64-bit pair is the one installed.
        for name in PROGRAMS:
            self.assertTrue(filecmp.cmp(os.path.join(self.install_dir, name), dist_path(name), shallow=False), name)
        self.assertEqual(self.reg_query(DESKTOP_KEY, "SCRNSAVE.EXE").lower(), self.scr_windows.lower())
        # The uninstaller shows the shell's icon, image for image.
        uninstaller = os.path.join(self.install_dir, "Uninstall.exe")
        (group,) = [name for kind, name in resource_names(uninstaller) if kind == RT_GROUP_ICON]
        self.assertEqual({resource(uninstaller, RT_ICON, entry[4]) for entry in icon_group(uninstaller, group)},
                         {resource(dist_path("Tobrelle.scr"), RT_ICON, entry[4])
                          for entry in icon_group(dist_path("Tobrelle.scr"), 7001)})
        self.assertEqual(self.reg_query(UNINSTALL_KEY, "DisplayName"), "Tobrelle")
        self.assertEqual(self.reg_query(UNINSTALL_KEY, "DisplayVersion"), VERSION)
        self.assertEqual(self.reg_query(UNINSTALL_KEY, "Publisher"), "Tobrelle")
        self.assertEqual(self.reg_query(UNINSTALL_KEY, "UninstallString").lower(),
                         f'"{self.install_dir_windows}\\Uninstall.exe"'.lower())
        self.assertEqual(self.reg_query(UNINSTALL_KEY, "QuietUninstallString").lower(),
                         f'"{self.install_dir_windows}\\Uninstall.exe" /s'.lower())

        self.run_installed_show_mode()

        # The settings file the dialog saves beside the shell goes with the uninstall, and the copies saves
        # cut short left, each save's own and an earlier version's.
        write_settings(self.install_dir, source=0)
        for copy in ("Tobrelle.ini.01DB5E2F3A4B5C6D-00001A2B.new", "Tobrelle.ini.new"):
            with open(os.path.join(self.install_dir, copy), "wb") as f:
                f.write(b"[Section]\r\n")
        self.uninstall()
        self.assertFalse(os.path.exists(self.install_dir))
        self.assertEqual(self.reg_query(DESKTOP_KEY, "SCRNSAVE.EXE"), earlier, "the earlier saver comes back")

    def test_uninstall_touches_the_screen_saver_only_while_it_is_tobrelle(self):
        s = self.session
        cases = [
            # (SCRNSAVE.EXE before installing, set by the user after installing, expected after uninstalling)
            (None, None, None),  # nothing before: the value goes
            (None, r"C:\other\chosen-since.scr", r"C:\other\chosen-since.scr"),  # another saver chosen since stays
            (r"C:\other\before.scr", r"C:\other\chosen-since.scr", r"C:\other\chosen-since.scr"),
            # Tobrelle chosen again in the Screen Saver Settings, which write the 8.3 form of the path.
            (r"C:\other\before.scr", "short form", r"C:\other\before.scr"),
        ]
        for i, (before, since, expected) in enumerate(cases):
            with self.subTest(i=i):
                self.reg_delete(DESKTOP_KEY, "SCRNSAVE.EXE")
                if before is not None:
                    s.reg_add(DESKTOP_KEY, "SCRNSAVE.EXE", before)
                if since == "short form":
                    # A folder name longer than 8 characters, so that its short form differs.
                    self.use_install_dir(self.install_dir_windows + "Saver")
                    self.install(["/D=" + self.install_dir_windows])
                    short = self.short_path(self.scr_windows)
                    self.assertNotEqual(short.lower(), self.scr_windows.lower())
                    s.reg_add(DESKTOP_KEY, "SCRNSAVE.EXE", short)
                else:
                    self.install()
                    if since is not None:
                        s.reg_add(DESKTOP_KEY, "SCRNSAVE.EXE", since)
                self.uninstall()
                self.assertEqual(self.reg_query(DESKTOP_KEY, "SCRNSAVE.EXE"), expected, i)

    def short_path(self, path):
        rc, out = self.session.run(test_program("packaging", "short-path.exe"), [path], timeout=60)
        self.assertEqual(rc, 0, out)
        return out.strip().splitlines()[-1].strip()

    def test_installing_again_keeps_the_saver_remembered_the_first_time(self):
        s = self.session
        # In a folder name longer than 8 characters, so that the short form of the shell's path differs.
        self.use_install_dir(self.install_dir_windows + "Saver")
        for form in ("long, as the installer wrote it", "8.3, as the Screen Saver Settings write it"):
            with self.subTest(form=form):
                s.reg_add(DESKTOP_KEY, "SCRNSAVE.EXE", r"C:\other\before.scr")
                self.install(["/D=" + self.install_dir_windows])
                if form.startswith("8.3"):
                    s.reg_add(DESKTOP_KEY, "SCRNSAVE.EXE", self.short_path(self.scr_windows))
                self.install(["/D=" + self.install_dir_windows])
                self.assertEqual(self.reg_query(UNINSTALL_KEY, "PreviousScreenSaver"), r"C:\other\before.scr")
                self.uninstall()
                self.assertEqual(self.reg_query(DESKTOP_KEY, "SCRNSAVE.EXE"), r"C:\other\before.scr")


class LeftoversTest(InstallerCase):
    """Uninstalling leaves no empty folder the install made: the programs folder above Tobrelle's only where
    the installer made it, and none of the uninstaller's own in the temporary folder."""

    def temporary_folders(self):
        temp = self.unix_path(self.cmd_echo("%TEMP%"))
        return temp, set(os.listdir(temp)) if os.path.isdir(temp) else set()

    def test_the_programs_folder_goes_only_where_the_install_made_it(self):
        programs = os.path.dirname(self.install_dir)
        keep = os.path.join(programs, "Another program")
        for made_by_install in (True, False):
            with self.subTest(made_by_install=made_by_install):
                shutil.rmtree(programs, ignore_errors=True)
                if not made_by_install:
                    os.makedirs(keep)
                temp, before = self.temporary_folders()
                self.install()
                self.install()  # again over itself: it still knows that the first made the folder
                self.uninstall()
                self.assertEqual(os.path.isdir(programs), not made_by_install)
                if not made_by_install:
                    self.assertEqual(os.listdir(programs), ["Another program"])
                # The uninstaller runs from a copy of itself in a folder of its own, which ends with it.
                deadline = time.monotonic() + bound(30)
                while self.temporary_folders()[1] - before and time.monotonic() < deadline:
                    time.sleep(0.5)
                self.assertEqual(sorted(self.temporary_folders()[1] - before), [], f"left in {temp}")
        shutil.rmtree(programs, ignore_errors=True)


class Windows32InstallTest(InstallerCase):
    """On 32-bit Windows (a prefix of its own made with WINEARCH=win32) the installer puts the x86 pair in."""

    def session_options(self):
        prefix = os.path.join(work_dir(), "win32-prefix")
        shutil.rmtree(prefix, ignore_errors=True)
        home = os.path.join(work_dir(), "win32-home")
        os.makedirs(home, exist_ok=True)
        env = wine_environment(prefix, home, extra={"WINEARCH": "win32"})
        watchdog().add_prefix(prefix)  # its wineserver ends with this process too
        try:
            r = subprocess.run(["wineboot", "-i"], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               timeout=240)
            self.assertEqual(r.returncode, 0, r.stdout.decode("utf-8", "replace"))
        finally:
            subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=60)
            subprocess.run(["wineserver", "-w"], env=env, capture_output=True, timeout=60)
            watchdog().forget_prefix(prefix)
        self.assertFalse(os.path.exists(os.path.join(prefix, "drive_c", "windows", "syswow64")), "not a 32-bit prefix")
        self.addCleanup(shutil.rmtree, prefix, True)
        return dict(super().session_options(), prefix=prefix)

    def test_the_x86_pair_is_installed_and_shows_the_saver(self):
        self.install()
        for name in PROGRAMS + ("ReadMe.txt",):
            self.assertTrue(filecmp.cmp(os.path.join(self.install_dir, name), dist_path("win32", name),
                                        shallow=False), name)
        self.assertEqual(self.reg_query(DESKTOP_KEY, "SCRNSAVE.EXE").lower(), self.scr_windows.lower())
        self.run_installed_show_mode()
        self.uninstall()
        self.assertIsNone(self.reg_query(DESKTOP_KEY, "SCRNSAVE.EXE"))


class InstallerWindowCase(InstallerCase):
    """Setup's and the uninstaller's window, found as a person sees it."""

    def installer_window(self, timeout=30):
        deadline = time.monotonic() + bound(timeout)
        while time.monotonic() < deadline:
            for w in self.session.windows():
                if w.visible and w.title.startswith("Tobrelle") and w.cls == "#32770":
                    return w
            time.sleep(0.2)
        self.fail("no installer window")

    def installer_x_window(self):
        # Found by the start of its title: xdotool's pattern matching of the Japanese rest is unreliable.
        out = self.session.xdotool("search", "--name", "^Tobrelle", check=False).split()
        self.assertTrue(out, "the installer window is not mapped")
        return int(out[0])

    def wait_child(self, hwnd, title, timeout=30):
        deadline = time.monotonic() + bound(timeout)
        while time.monotonic() < deadline:
            for c in self.session.children(hwnd):
                if c.title == title and c.visible:
                    return c
            time.sleep(0.2)
        titles = [c.title for c in self.session.children(hwnd) if c.visible]
        self.fail(f"no {title!r} among {titles}")

class InteractiveInstallTest(InstallerWindowCase):
    OFFER = "スクリーン セーバーの設定を開く"  # the finish page's check box, in the Japanese installer

    def test_installing_by_hand_ends_on_a_page_that_offers_the_screen_saver_settings(self):
        s = self.session
        setup = s.start(self.setup_exe, name="setup-interactive")
        window = self.installer_window()
        s.focus(self.installer_x_window())
        s.key("Return")  # the welcome page's Next installs
        self.wait_child(window.hwnd, self.OFFER)
        self.assertTrue(os.path.isfile(os.path.join(self.install_dir, "Tobrelle.scr")))
        s.focus(self.installer_x_window())
        s.key("Return")  # Finish
        self.assertEqual(setup.wait(30), 0)
        self.uninstall()


SS_TYPEMASK, SS_BITMAP = 0x1F, 0x0E
# The pages' texts as each language has them: the window titles of setup and the uninstaller start with
# "Tobrelle", and the welcome pages say what Tobrelle is and what the install does, never the installer
# tool's talk of system files and restarts.
PAGES = {
    "ja": dict(welcome="Tobrelle は、光るヴェールが渦巻く残像の上を舞うスクリーン セーバーです。",
               uninstall="Tobrelle とその設定をこのコンピューターから取り除き",
               offer="スクリーン セーバーの設定を開く", finished="インストールされました",
               removed="アンインストールされました", unwanted=("再起動", "システム ファイル", "Nullsoft", "NSIS"),
               japanese=True),
    "c": dict(welcome="Tobrelle is a screen saver: three glowing veils over swirling trails",
              uninstall="This takes Tobrelle and its settings off this computer",
              offer="Open the Screen Saver Settings", finished="has been installed on your computer",
              removed="has been uninstalled from your computer",
              unwanted=("reboot", "restart your computer", "system files", "Nullsoft", "NSIS"), japanese=False),
}
# In the Japanese pages, the only Latin words: names (the access keys' letters, "(&U)", aside).
LATIN_IN_JAPANESE = {"Tobrelle", "CD", "MP3", "WAV"}
HALF_WIDTH_KATAKANA = re.compile("[\uff61-\uff9f]")
# Words Windows 10's own texts write with the long vowel at their end, written without it.
SHORT_LONG_VOWELS = re.compile("(コンピュータ|フォルダ|インストーラ|ユーザ|ドライバ)(?!ー)")


def japanese_faults(texts):
    """What in the texts of a Japanese page is not Japanese as Windows writes it: English words, half-width
    katakana, a word spelt without the long vowel Windows gives it."""
    faults = []
    for text in texts:
        words = set(re.findall("[A-Za-z][A-Za-z0-9]*", re.sub(r"\(&[A-Z]\)", "", text))) - LATIN_IN_JAPANESE
        if words:
            faults.append(f"English {sorted(words)} in {text!r}")
        if HALF_WIDTH_KATAKANA.search(text):
            faults.append(f"half-width katakana in {text!r}")
        if SHORT_LONG_VOWELS.search(text):
            faults.append(f"{SHORT_LONG_VOWELS.search(text).group(1)} without its long vowel in {text!r}")
    return faults


class InstallerPagesTest(InstallerWindowCase):
    """Setup and the uninstaller as a person sees them, in Japanese on a Japanese Windows and in English
    otherwise: Tobrelle's welcome texts, its side picture and branding line, and no page of the tool's own."""

    def texts(self, hwnd):
        # A picture's title is its resource's number, "\uffff" and the number's character.
        return [c.title for c in self.session.children(hwnd) if c.visible and c.title and c.title[0] != "\uffff"]

    def wait_text(self, hwnd, part, timeout=30):
        deadline = time.monotonic() + bound(timeout)
        while time.monotonic() < deadline:
            texts = self.texts(hwnd)
            if any(part in t for t in texts):
                return texts
            time.sleep(0.2)
        self.fail(f"no text with {part!r} among {self.texts(hwnd)}")

    def check_page(self, window, part, unwanted, japanese=False):
        texts = self.wait_text(window.hwnd, part)
        if japanese:
            self.assertEqual(japanese_faults(texts), [])
        # The branding line under the pages (the welcome and finish pages' picture covers it).
        brandings = [c.title.strip() for c in self.session.children(window.hwnd) if c.cls.lower() == "static"
                     and c.title.strip().startswith("Tobrelle ") and c.title.strip()[9:10].isdigit()]
        self.assertTrue(brandings, "a branding line")
        self.assertEqual(set(brandings), {f"Tobrelle {VERSION}"})
        for word in unwanted:
            self.assertFalse([t for t in texts if word.lower() in t.lower()], word)
        return texts

    def check_side_picture(self, window):
        """The welcome page's picture is Tobrelle's veils: their night-blue ground at its foot, bright colour
        in its upper half (the tool's picture is blue-grey above a white-blue band)."""
        s = self.session
        pictures = [c for c in s.children(window.hwnd) if c.cls.lower() == "static" and c.visible
                    and c.style & SS_TYPEMASK == SS_BITMAP]
        self.assertEqual(len(pictures), 1, "one side picture")
        r = pictures[0].rect
        s.wait_painted(r)
        ink = s.region_bytes(r)
        width = r[2] - r[0]
        pixels = [tuple(ink[i:i + 3]) for i in range(0, len(ink), 3)]
        bottom = pixels[-width * 4:]
        self.assertTrue(all(abs(p[0] - 14) <= 8 and abs(p[1] - 16) <= 8 and abs(p[2] - 60) <= 8 for p in bottom),
                        "the night-blue ground at the foot")
        upper = pixels[:len(pixels) // 2]
        pink = sum(1 for p in upper if p[0] > 200 and p[1] < 150 and p[2] > 120)
        cyan = sum(1 for p in upper if p[0] < 150 and p[1] > 150 and p[2] > 200)
        self.assertGreater(min(pink, cyan), len(upper) // 50, "the pink and the cyan veil")

    def test_setup_and_uninstaller_pages_in_the_users_language(self):
        for locale, page in PAGES.items():
            with self.subTest(locale=locale):
                s = self.open_session("-" + locale, locale=locale)
                self.reg_delete(UNINSTALL_KEY)
                setup = s.start(self.setup_exe, name=f"setup-{locale}")
                window = self.installer_window()
                self.check_page(window, page["welcome"], page["unwanted"], page["japanese"])
                self.check_side_picture(window)
                s.focus(self.installer_x_window())
                s.key("Return")  # Next installs
                texts = self.check_page(window, page["offer"], page["unwanted"], page["japanese"])
                self.assertTrue([t for t in texts if page["finished"] in t], texts)
                self.check_side_picture(window)
                s.focus(self.installer_x_window())
                s.key("Return")  # Finish (the offer left ticked opens the settings: nothing to see here)
                self.assertEqual(setup.wait(30), 0)

                s.start(os.path.join(self.install_dir, "Uninstall.exe"), name=f"uninstall-{locale}")
                window = self.installer_window()
                self.check_page(window, page["uninstall"], page["unwanted"], page["japanese"])
                self.check_side_picture(window)
                s.focus(self.installer_x_window())
                s.key("Return")  # Next uninstalls
                self.check_page(window, page["removed"], page["unwanted"], page["japanese"])
                s.focus(self.installer_x_window())
                s.key("Return")  # Finish
                deadline = time.monotonic() + bound(60)
                while os.path.exists(self.install_dir) or self.reg_key_exists(UNINSTALL_KEY):
                    self.assertLess(time.monotonic(), deadline, "uninstalled")
                    time.sleep(0.5)


class InstalledDialogTest(InstallerCase):
    def test_the_installed_shells_dialog_saves_its_settings_beside_it(self):
        s = self.session
        self.install()
        self.addCleanup(self.uninstall)
        shell = s.start(os.path.join(self.install_dir, "Tobrelle.scr"), ["/c"], cwd=s.dir, name="installed-scr-c")
        self.addCleanup(shell.stop)  # before the uninstaller, which cannot take away a shell still running
        dialog = s.wait_ready(DIALOG_CAPTION, timeout=20)
        # The Set button "設定" lies at 320, 200 (73 x 25 pixels) in the dialog's client area at 96 DPI.
        border = (dialog.width - dialog.client[0]) // 2
        client_left = dialog.rect[0] + border
        client_top = dialog.rect[3] - border - dialog.client[1]
        s.mouse_move(client_left + 356, client_top + 212)
        s.click(1)
        self.assertEqual(shell.wait(15), 0)
        ini = os.path.join(self.install_dir, "Tobrelle.ini")
        self.assertTrue(os.path.isfile(ini), "Set saved no Tobrelle.ini beside the installed shell")
        with open(ini, "rb") as f:
            self.assertIn(b"[Section]", f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
