"""Set when the disk is full and when the machine dies in the middle of the save: Tobrelle.scr's settings
dialog driven as a person drives it. Whatever happens, Tobrelle.ini is the old file or the new one, whole;
a save that cannot be made whole leaves both places as they were and says so."""
import glob
import os
import signal
import subprocess
import time
import unittest

from bounds import bound
from look_dialog_wine_test import LookCase
from program_names import SETTINGS_DIALOG_CAPTION, SETTINGS_DIALOG_CLASS
from settings_dialog_wine_test import NOT_SAVED, DialogCase, ini_text, ini_values
from wine_session import test_program

SOURCE_KEY_TEXT = "BGM区分"
NOT_READ = ("設定ﾌｧｲﾙを今は読めません：\n\n{}\n\n別のﾌﾟﾛｸﾞﾗﾑが開いているのかもしれません。設定は何も失われていません。"
            "そのﾌﾟﾛｸﾞﾗﾑを閉じてから、もう一度設定を開いてください。")
# The wineserver's calls that remove and rename files: where a save's steps meet the disk. strace counts
# each call on its own for when=N, so the two kinds are cut in turn.
REMOVALS = "unlink,unlinkat"
RENAMES = "rename,renameat,renameat2"


def copies_of(path):
    """The copies saves left beside the file: each save's own, "<file>.<time>-<process>.new", and an earlier
    version's "<file>.new"."""
    own = sorted(glob.glob(glob.escape(path) + ".*-*.new"))
    return own + ([path + ".new"] if os.path.exists(path + ".new") else [])


def wineserver_of(prefix):
    """The pid of the prefix's wineserver: the one whose environment holds that WINEPREFIX."""
    wanted = b"WINEPREFIX=" + os.fsencode(prefix)
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm", "rb") as f:
                if not f.read().startswith(b"wineserver"):
                    continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                if wanted in f.read().split(b"\0"):
                    return int(pid)
        except OSError:
            continue
    return None


def programs_of(prefix):
    """The pids of every process whose environment holds that WINEPREFIX."""
    wanted = b"WINEPREFIX=" + os.fsencode(prefix)
    pids = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if wanted in f.read().split(b"\0"):
                    pids.append(int(pid))
        except OSError:
            continue
    return pids


def traced(pid):
    with open(f"/proc/{pid}/status") as f:
        return any(line.startswith("TracerPid:") and line.split()[1] != "0" for line in f)


class SaveCase(DialogCase):
    # A file of some length beyond the keys: what the user or an administrator kept in it by hand. Its look is
    # as a version before the trail detail saved it.
    OLD = ini_text(" 1", " 7") + b"[Look]\r\nVeils=5\r\nTrail=90\r\nSpeed=1.00\r\nGlow=40\r\n"

    def user_ini_windows(self):
        return "C:\\users\\" + os.path.basename(os.path.dirname(os.path.dirname(self.app_data))) + \
            "\\AppData\\Roaming\\Tobrelle\\Tobrelle.ini"

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def assert_whole_new(self, data):
        values = ini_values(data)
        self.assertEqual(values.get(SOURCE_KEY_TEXT), "0", data)
        self.assertEqual(values.get("Glow"), "40", data)
        self.assertEqual(values.get("TrailDetail"), "256", data)
        self.assertTrue(data.endswith(b"\r\n"), data)

    def set_no_music(self):
        """Opens the dialog on the old file (the CD, track 7), chooses no music and presses Set."""
        self.open_dialog()
        self.assertTrue(self.combo_enabled(), "the dialog shows the CD the old settings hold")
        self.choose(0)
        self.wait_for(lambda: not self.combo_enabled(), "the choice took")

    def cut(self, pid, calls, trace, when=1, watched=None):
        """Set, with strace killing `pid` at its `when`th of `calls` (tracing `watched`, by default those calls);
        True when it was killed there. Cut, whatever was left of the prefix's programs goes as in a power
        cut: with their wineserver gone they linger, blocked on it, and each is stopped by its id."""
        strace = subprocess.Popen(
            ["strace", "-f", "-qq", "-p", str(pid), "-o", trace, "-e", f"trace={watched or calls}",
             "-e", f"inject={calls}:signal=KILL:when={when}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.wait_for(lambda: traced(pid), "strace attached", timeout=10)
            self.click_button(self.set_button)
            # strace ends with the process it killed; the shell ends by itself when the save is done.
            self.wait_for(lambda: strace.poll() is not None or self.shell.poll() is not None,
                          "the save ended or was cut", timeout=30)
        finally:
            if strace.poll() is None:
                strace.terminate()
            strace.wait(bound(10))
        with open(trace) as f:
            killed = "killed by SIGKILL" in f.read()
        if killed:
            self.shell.stop()
            for program in programs_of(self.session.prefix):
                try:
                    os.kill(program, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        return killed


class FullDiskTest(SaveCase):
    def mount_tmpfs(self, path, size):
        os.makedirs(path, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", path], check=True)
        self.addCleanup(subprocess.run, ["umount", "-l", path], check=False)

    def fill(self, folder, leave=0):
        """Fills the folder's disk to the last byte; then frees `leave` bytes again."""
        filler = os.path.join(folder, "filler")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(fd, b"\0" * 4096)
        except OSError:
            pass
        finally:
            os.close(fd)
        if leave:
            os.truncate(filler, os.path.getsize(filler) - leave)

    def full_places(self, beside, per_user, leave=0, old=None, user_file=True):
        """The shell on a small disk of its own beside its file, the user's settings folder on another."""
        old = old or self.OLD
        if beside:
            self.folder = os.path.join(self.session.dir, "Full saver")
            self.mount_tmpfs(self.folder, "8m")
            self.install_programs(self.folder)
            self.scr = os.path.join(self.folder, "Tobrelle.scr")
            self.ini = os.path.join(self.folder, "Tobrelle.ini")
        self.write_ini(old)
        if per_user:
            self.mount_tmpfs(self.app_data, "256k")
            if user_file:
                os.makedirs(self.user_folder)
                with open(self.user_ini, "wb") as f:
                    f.write(old)
        if beside:
            self.fill(self.folder, leave)
        if per_user:
            self.fill(self.app_data)

    def assert_not_saved_said(self, beside_tried=True):
        s = self.session
        self.click_button(self.set_button)
        box = s.wait_window("Tobrelle", timeout=15)
        tried = ([s.unix_to_windows(self.ini)] if beside_tried else []) + [self.user_ini_windows()]
        self.assertIn(NOT_SAVED.format("\n".join(tried)), [c.title for c in s.children(box.hwnd)])
        s.focus(s.x_window("Tobrelle"))
        s.key("Return")
        s.wait_window_gone("Tobrelle", timeout=15)
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)

    def assert_as_before(self, *files, old=None):
        for path in files:
            self.assertEqual(self.read(path), old or self.OLD, path)
            self.assertEqual(copies_of(path), [], "no copy is left behind")

    def assert_no_user_file(self):
        self.assertFalse(os.path.exists(self.user_ini))
        self.assertEqual(copies_of(self.user_ini), [])

    def test_both_places_full_keep_their_files_and_the_message_says_so(self):
        self.full_places(beside=True, per_user=True, user_file=False)
        self.set_no_music()
        self.assert_not_saved_said()
        self.assert_as_before(self.ini)
        self.assert_no_user_file()
        # The next start still reads the settings the user had.
        self.open_dialog()
        self.assertTrue(self.combo_enabled(), "the CD is still chosen")
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)

    def test_a_full_disk_beside_the_shell_sends_the_save_to_the_users_folder(self):
        self.full_places(beside=True, per_user=False)
        self.set_no_music()
        self.click_button(self.set_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assert_as_before(self.ini)
        self.assert_whole_new(self.read(self.user_ini))

    def test_the_users_folder_full_leaves_its_file_and_says_so(self):
        # The per-user file rules once it is there; a full disk under it keeps it as it was.
        self.full_places(beside=False, per_user=True)
        self.set_no_music()
        self.assert_not_saved_said(beside_tried=False)
        self.assert_as_before(self.user_ini)
        self.assertEqual(self.read(self.ini), self.OLD)

    def test_one_page_free_and_a_save_that_grows_the_file_past_it(self):
        # A file of 4080 bytes from before the look: the copy fills the one page left, and the look's keys
        # the save adds would need a second.
        music = ini_text(" 1", " 7")
        old = b"[Kept]\r\n" + b"".join(b"k%03d=%s\r\n" % (i, b"x" * 30) for i in range(120))
        old = old[:4078 - len(music)] + b"\r\n" + music
        self.assertEqual(len(old), 4080)
        self.full_places(beside=True, per_user=True, leave=4096, old=old, user_file=False)
        self.set_no_music()
        self.assert_not_saved_said()
        self.assert_as_before(self.ini, old=old)
        self.assert_no_user_file()


class NotWholeTest(SaveCase):
    def test_an_empty_or_cut_file_in_the_users_folder_does_not_shadow_the_one_beside_the_shell(self):
        cut = self.OLD[:self.OLD.index(b"Veils=") + 8]  # cut at a page inside the look: "Veils=5\r"
        for user_text in (b"", cut):
            self.write_ini(self.OLD)
            os.makedirs(self.user_folder, exist_ok=True)
            with open(self.user_ini, "wb") as f:
                f.write(user_text)
            self.open_dialog()
            self.assertTrue(self.combo_enabled(), f"the CD beside the shell is chosen, not {user_text!r}")
            self.click_button(self.cancel_button)
            self.assertEqual(self.shell.wait(15), 0)

    def test_the_whole_copy_of_a_save_cut_before_its_rename_is_read_and_put_in_place_by_the_next(self):
        self.write_ini(self.OLD)
        os.rename(self.ini, self.ini + ".new")
        self.set_no_music()  # the dialog shows what the copy holds: the CD, which Set changes
        self.click_button(self.set_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assert_whole_new(self.read(self.ini))
        self.assertEqual(copies_of(self.ini), [])

    def test_a_copy_that_is_not_whole_is_ignored_and_removed_by_the_next_save(self):
        self.write_ini(self.OLD)
        with open(self.ini + ".new", "wb") as f:
            f.write(self.OLD[:30])
        self.set_no_music()
        self.click_button(self.set_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assert_whole_new(self.read(self.ini))
        self.assertEqual(copies_of(self.ini), [])


class HeldOpenTest(SaveCase):
    """Tobrelle.ini held open by another program, sharing it with no one: it reads as no file on the platform,
    and an obstacle of the moment sends nothing to the user's own folder."""

    def hold(self, path):
        """Holds the file open from another program of the prefix until the clean-up lets go."""
        s = self.session
        marks = os.path.join(s.dir, "hold")
        os.makedirs(marks, exist_ok=True)
        for mark in ("held", "release"):
            if os.path.exists(os.path.join(marks, mark)):
                os.remove(os.path.join(marks, mark))
        holder = s.start(test_program("shell/settings", "tobrelle-settings-probe.exe"),
                         ["hold", s.unix_to_windows(path).encode("ascii").hex(),
                          s.unix_to_windows(marks).encode("ascii").hex()], name="holder")

        def release():
            with open(os.path.join(marks, "release"), "wb"):
                pass
            holder.wait(bound(30))
        self.addCleanup(release)
        self.wait_for(lambda: os.path.exists(os.path.join(marks, "held")), "the file held", timeout=30)
        return release

    def assert_nothing_written(self):
        self.assertEqual(self.read(self.ini), self.OLD)
        self.assertEqual(copies_of(self.ini), [])
        self.assertFalse(os.path.exists(self.user_folder), "nothing moved to the user's folder")

    def test_a_file_held_when_the_dialog_opens_is_named_and_the_dialog_does_not_open(self):
        s = self.session
        self.write_ini(self.OLD)
        release = self.hold(self.ini)
        self.shell = s.start(self.scr, ["/c"], cwd=s.dir, name="Tobrelle.scr")
        box = s.wait_window("Tobrelle", timeout=30)
        self.assertIn(NOT_READ.format(s.unix_to_windows(self.ini)), [c.title for c in s.children(box.hwnd)])
        self.assertIsNone(s.find_window(SETTINGS_DIALOG_CAPTION, cls=SETTINGS_DIALOG_CLASS))
        s.focus(s.x_window("Tobrelle"))
        s.key("Return")
        self.assertEqual(self.shell.wait(15), 0)
        release()
        self.assert_nothing_written()
        # Let go, the file reads as it always did.
        self.open_dialog()
        self.assertTrue(self.combo_enabled(), "the CD the file holds is chosen")
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)

    def test_a_file_held_after_the_dialog_opened_fails_that_save_only(self):
        s = self.session
        self.write_ini(self.OLD)
        self.set_no_music()
        release = self.hold(self.ini)
        self.click_button(self.set_button)
        box = s.wait_window("Tobrelle", timeout=15)
        self.assertIn(NOT_SAVED.format(s.unix_to_windows(self.ini)), [c.title for c in s.children(box.hwnd)])
        s.focus(s.x_window("Tobrelle"))
        s.key("Return")
        s.wait_window_gone("Tobrelle", timeout=15)
        self.assert_nothing_written()
        # Let go, the next Set of the same dialog goes through, beside the shell.
        release()
        self.click_button(self.set_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assert_whole_new(self.read(self.ini))
        self.assertFalse(os.path.exists(self.user_folder))


class FirstSaveCutTest(LookCase, SaveCase):
    """The first save, with no settings file anywhere (every System32 or Program Files copy's first), cut
    where it meets the disk: at the shell's flush of its copy, and at the wineserver's rename of the copy into
    place. The next start has the CD and the look chosen together, or neither."""

    GLOW = 3  # the glow's slider, the fourth from the top

    def choose_the_cd_and_the_widest_glow(self):
        self.open_dialog()
        self.choose(1)
        self.wait_for(self.combo_enabled, "the CD chosen")
        self.open_look()
        self.press_on_bar(self.GLOW, "End")
        self.click_button(self.look_set)
        self.wait_look_gone()

    def read_by_the_next_start(self):
        """Whether the next start's dialog shows the CD chosen, and its look dialog's glow."""
        self.open_dialog()
        cd = self.combo_enabled()
        self.open_look()
        glow = self.positions()[self.GLOW]
        self.click_button(self.look_cancel)
        self.wait_look_gone()
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)
        return cd, glow

    def test_a_first_save_cut_at_its_flush_or_its_rename_leaves_both_choices_or_neither(self):
        chosen = (True, 60)  # the CD, and the glow at its widest
        # The shell's flush of the copy, which it wrote in one call just before, and the wineserver's rename.
        # (The write itself goes by file descriptor to a name of the save's own, which strace cannot be told
        # beforehand; the native tests cut that write at every byte.)
        for where, calls in (("the copy's flush", "fsync,fdatasync"), ("the rename", RENAMES)):
            with self.subTest(cut_at=where):
                for path in copies_of(self.ini) + [self.ini]:
                    if os.path.exists(path):
                        os.remove(path)
                self.choose_the_cd_and_the_widest_glow()
                pid = wineserver_of(self.session.prefix) if calls == RENAMES else self.shell.program_pid()
                self.assertIsNotNone(pid)
                killed = self.cut(pid, calls, os.path.join(self.session.dir, f"strace-first-{calls.split(',')[0]}.log"))
                self.assertTrue(killed, f"the save was not cut at {where}")
                self.assertFalse(os.path.exists(self.user_folder), "nothing went to the user's folder")
                # Cut after its one write, the copy is whole: the next start reads both choices from it. (Cut
                # before, there would be neither; never the CD with the default look.)
                self.assertEqual(self.read_by_the_next_start(), chosen)


class CutShortTest(SaveCase):
    def test_a_save_cut_at_each_of_the_wineservers_renames_and_removals_leaves_a_whole_file(self):
        # The wineserver makes the renames and removals; killed at its nth such call (which is not made),
        # every program of the prefix ends there, as in a power cut.
        # Before each save: a copy an earlier version's save left cut short, and the old file its replacing
        # left aside, so that the save removes both after its rename.
        left_aside = os.path.join(self.folder, "rf1A2B.tmp")
        cuts = 0
        steps = [(calls, n) for calls in (REMOVALS, RENAMES) for n in range(1, 6)]
        done = set()
        for calls, n in steps:
            if calls in done:
                continue
            self.write_ini(self.OLD)
            with open(self.ini + ".new", "wb") as f:
                f.write(self.OLD[:40])
            with open(left_aside, "wb") as f:
                f.write(self.OLD)
            self.set_no_music()
            pid = wineserver_of(self.session.prefix)
            self.assertIsNotNone(pid, "the prefix's wineserver")
            trace = os.path.join(self.session.dir, f"strace-{calls.split(',')[0]}-{n}.log")
            killed = self.cut(pid, calls, trace, when=n, watched=f"{REMOVALS},{RENAMES}")
            rc = None if killed else self.shell.wait(30)
            data = self.read(self.ini)
            if data != self.OLD:
                self.assert_whole_new(data)
            if not killed:
                # The save ran past its last such call: done, whole, nothing left behind.
                self.assertEqual(rc, 0)
                self.assert_whole_new(data)
                self.assertEqual(copies_of(self.ini), [])
                self.assertFalse(os.path.exists(left_aside))
                done.add(calls)
                continue
            # Cut short, the save leaves its own copy whole or none: it was written in one piece before the
            # rename. A save minutes later would remove it; the next one here is moments away, so it goes now.
            for copy in copies_of(self.ini):
                if copy != self.ini + ".new":
                    self.assert_whole_new(self.read(copy))
                    os.remove(copy)
            cuts += 1
        self.assertEqual(done, {REMOVALS, RENAMES}, "the save ran to its end past each kind of call")
        # The rename, the removal of the earlier version's copy, the removal of the old file left aside.
        self.assertGreaterEqual(cuts, 3)


if __name__ == "__main__":
    unittest.main()
