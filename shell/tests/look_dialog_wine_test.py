"""The look of the veils as a person chooses it: "<Tobrelle>"'s 映像… button, the look dialog with a track bar
for each setting and its pane drawing the veils live in the chosen look, Set and Cancel in both dialogs, and
the visual program and the preview drawing the look kept in Tobrelle.ini."""

import os
import re
import shutil
import statistics
import time
import unittest

from bounds import wait_until
from program_names import COMMAND_CLASS, VISUAL_WINDOW_TITLE as VISUAL
from settings_dialog_wine_test import DialogCase, ini_text, ini_values
from wine_session import test_program

LOOK_CAPTION = "映像"
LOOK_CLASS = "Tesvarin_L"
PANE_CLASS = "Tobrelle.LookPreview"
TRACK_BAR_CLASS = "msctls_trackbar32"
TBM_GETPOS = 0x400
WM_CLOSE = 0x10
# The track bars top to bottom and what each holds by default.
SETTINGS = ("Veils", "Trail", "Speed", "Glow")
DEFAULTS = (3, 90, 3, 40)


def lit_share(rows):
    pixels = [p for row in rows for p in row]
    return sum(1 for p in pixels if max(p) > 64) / len(pixels)


def brightness(rows):
    """The mean of every channel of every pixel: sheets add up, so more of them, or more of each aglow,
    make the picture brighter, where the share of lit pixels soon stops growing."""
    pixels = [p for row in rows for p in row]
    return sum(sum(p) for p in pixels) / (3 * len(pixels))


def look_text(veils=3, trail=90, speed="1.00", glow=40):
    return f"[Look]\r\nVeils={veils}\r\nTrail={trail}\r\nSpeed={speed}\r\nGlow={glow}\r\n".encode("ascii")


class LookCase(DialogCase):
    def open_look(self):
        """The look dialog, opened with a click on 映像… in the settings dialog that open_dialog opened."""
        s = self.session
        self.click_button(self.look_button)
        look = s.wait_window(LOOK_CAPTION, timeout=20, cls=LOOK_CLASS, visible=True)
        s.settle(look.hwnd)
        look = s.find_window(LOOK_CAPTION, cls=LOOK_CLASS)
        kids = s.children(look.hwnd)
        self.pane = next(c for c in kids if c.cls == PANE_CLASS)
        self.bars = sorted((c for c in kids if c.cls == TRACK_BAR_CLASS), key=lambda c: c.rect[1])
        buttons = sorted((c for c in kids if c.cls == COMMAND_CLASS), key=lambda c: c.rect[0])
        self.look_set, self.look_cancel = buttons
        self.look_dialog = look
        return look

    def positions(self):
        return tuple(self.session.send(bar.hwnd, TBM_GETPOS) for bar in self.bars)

    def pane_rows(self, name):
        shot = self.picture(name)
        left, top, right, bottom = self.pane.rect
        return [row[left:right] for row in shot[top:bottom]]

    def brightness_after_a_while(self, name):
        """How bright the pane is, over shots taken a second and more after the look took effect: the trail
        image builds up over the first frames, then stays about as full."""
        wait_until(lambda: lit_share(self.pane_rows(name)) > 0.01, "no veils in the look dialog's pane", timeout=15)
        time.sleep(1.0)
        return statistics.median(brightness(self.pane_rows(f"{name}-{k}")) for k in range(3))

    def press_on_bar(self, index, *keys):
        """Keys into a track bar: a click on the look dialog's caption gives its window the keyboard (no window
        manager here), Tab walks the bars from the first, which has the focus when the dialog opens."""
        s = self.session
        title = self.look_dialog.rect
        self.click_at((title[0] + title[2]) // 2, title[1] + 8)
        s.key(*(["Tab"] * index), *keys)
        wait_until(lambda: self.positions() != self.before_keys, "the track bar did not move", timeout=10)

    def wait_look_gone(self):
        wait_until(lambda: self.session.find_window(LOOK_CAPTION, cls=LOOK_CLASS) is None,
                   "the look dialog stays open", timeout=15)


class LookDialogTest(LookCase):
    def test_a_change_shows_in_the_pane_at_once_and_set_in_both_dialogs_writes_it(self):
        # A file from before the look could be chosen: the dialog starts from the defaults.
        self.write_ini(ini_text(" 1", " 5"))
        before = self.read_ini()
        self.open_dialog()
        self.open_look()
        self.assertEqual(self.positions(), DEFAULTS)
        self.assertEqual(self.pane.width, 164)
        three = self.brightness_after_a_while("three")

        self.before_keys = self.positions()
        self.press_on_bar(0, "End")
        self.assertEqual(self.positions(), (6, 90, 3, 40))
        six = self.brightness_after_a_while("six")
        self.before_keys = self.positions()
        self.press_on_bar(0, "Home")
        self.assertEqual(self.positions(), (1, 90, 3, 40))
        one = self.brightness_after_a_while("one")
        # Sheets add up: one, three and six veils, each brighter than the one before, six far brighter than one.
        # (Each change sets the veils up afresh, with colours of their own: three pale veils may already fill
        # much of the pane with light, so three and six may lie close.)
        self.assertLess(one, three, (one, three, six))
        self.assertLess(three, six, (one, three, six))
        self.assertLess(one, six * 0.5, (one, three, six))

        self.before_keys = self.positions()
        self.press_on_bar(3, "Home")  # the glow to its narrowest
        self.assertEqual(self.positions(), (1, 90, 3, 10))
        narrow = self.brightness_after_a_while("narrow")
        self.assertLess(narrow, one * 0.7, (narrow, one))

        # Set keeps the choice for the settings dialog; only its Set writes, music and look together.
        self.click_button(self.look_set)
        self.wait_look_gone()
        self.assertEqual(self.read_ini(), before, "the look dialog writes nothing itself")
        self.assertIsNone(self.shell.poll())
        self.set_and_wait()
        values = ini_values(self.read_ini())
        self.assertEqual(values["BGM区分"], "1")
        self.assertEqual(values["BGMﾘﾋﾟｰﾄ"], "5")
        self.assertEqual((values["Veils"], values["Trail"], values["Speed"], values["Glow"]),
                         ("1", "90", "1.00", "10"))
        self.assertIn(b"[Look]", self.read_ini())

    def test_cancel_drops_the_look_and_the_settings_dialogs_cancel_writes_nothing(self):
        self.write_ini(ini_text(" 0") + look_text(veils=5, trail=60, speed="2.00", glow=25))
        before = self.read_ini()
        self.open_dialog()
        self.open_look()
        self.assertEqual(self.positions(), (5, 60, 6, 25), "the look of the file")
        self.before_keys = self.positions()
        self.press_on_bar(0, "Home")
        self.click_button(self.look_cancel)
        self.wait_look_gone()
        # Dropped: the dialog opens again on the look it had. So does the close box drop it.
        self.open_look()
        self.assertEqual(self.positions(), (5, 60, 6, 25))
        self.before_keys = self.positions()
        self.press_on_bar(2, "End")
        self.session.post(self.look_dialog.hwnd, WM_CLOSE)
        self.wait_look_gone()
        self.open_look()
        self.assertEqual(self.positions(), (5, 60, 6, 25))
        self.before_keys = self.positions()
        self.press_on_bar(1, "End")
        self.assertEqual(self.positions(), (5, 95, 6, 25))
        self.click_button(self.look_set)
        self.wait_look_gone()
        # Kept by the look dialog, then Cancel in the settings dialog: nothing is written.
        self.click_button(self.cancel_button)
        self.assertEqual(self.shell.wait(15), 0)
        self.assertEqual(self.read_ini(), before)


class LookDrawnTest(DialogCase):
    """The kept look as the visual program and the preview draw it: a sparse look against the default one."""

    SPARSE = look_text(veils=1, glow=10)

    def saver_brightness(self, name):
        s = self.session
        saver = s.start(os.path.join(self.folder, "Tobrelle.dll"), name="Tobrelle.dll")
        s.wait_window(VISUAL, timeout=20)
        s.x_window(VISUAL)
        time.sleep(2.5)
        shares = [brightness(self.picture(f"{name}-{k}")[::4]) for k in range(3)]
        saver.stop()
        s.wait_window_gone(VISUAL)
        return statistics.median(shares)

    def preview_brightness(self, name):
        s = self.session
        check = s.start(os.path.join(self.folder, "preview-check.exe"), ["60"], name="preview-check")
        wait_until(lambda: re.search(r"ready \d+ \w+", check.output()), "the preview check did not start", timeout=15)
        pane, content = re.search(r"ready (\d+) (\w+)", check.output()).groups()
        self.assertEqual(content, "live")
        preview = next(c for c in s.children(int(pane)) if c.title == "Preview Window")
        left, top = preview.rect[0], preview.rect[1]

        def rows(k):
            shot = self.picture(f"{name}-{k}")
            return [row[left:left + 152] for row in shot[top:top + 112]]

        wait_until(lambda: lit_share(rows("first")) > 0.01, "no veils in the preview", timeout=15)
        time.sleep(1.0)
        share = statistics.median(brightness(rows(k)) for k in range(3))
        check.stop()
        return share

    def test_the_visual_program_and_the_preview_draw_the_look_of_the_settings_file(self):
        # The preview check lies beside the shell, where the shell's preview finds its settings.
        shutil.copy(test_program("shell/preview", "preview-check.exe"), self.folder)
        self.write_ini(ini_text(" 0"))
        full = (self.saver_brightness("saver-default"), self.preview_brightness("preview-default"))
        self.write_ini(ini_text(" 0") + self.SPARSE)
        sparse = (self.saver_brightness("saver-sparse"), self.preview_brightness("preview-sparse"))
        self.assertLess(sparse[0], full[0] * 0.5, ("saver", sparse, full))
        self.assertLess(sparse[1], full[1] * 0.5, ("preview", sparse, full))


if __name__ == "__main__":
    unittest.main(verbosity=2)
