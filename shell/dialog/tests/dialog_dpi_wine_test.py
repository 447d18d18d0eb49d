"""Both dialogs inside one process under Wine (dialog-dpi-check): laid out again for each DPI that
WM_DPICHANGED brings (96, 192, 144, and 120 for the look dialog's rows) in Japanese and English, the sliders
standing on the panel's picture on the screen, and the default button shown where Enter would press; and, in
the window frames of Windows 10 and 11 that the prefix has, each dialog's client area whole around its
controls at 96, 144 and 192 DPI."""

import re
import unittest

from wine_session import test_program
from wine_test_case import WineTestCase

CHECK = ("shell/dialog", "dialog-dpi-check.exe")


class DialogsAtEveryDpi(WineTestCase):
    SESSION = dict(sound=False)

    def test_both_dialogs_follow_each_dpi(self):
        rc, out = self.session.run(test_program(*CHECK), timeout=120)
        print(out)
        self.assertRegex(out, r"[1-9]\d* passed, 0 failed")
        self.assertEqual(rc, 0, out)
        for language in ("Japanese", "English"):
            for dpi in (96, 120, 144, 192):
                self.assertIn(f"widths {language} {dpi} ", out)


class DialogsInTodaysFrames(WineTestCase):
    """The frames users see (a 23-pixel caption at 96 DPI, Windows 10), which the prefix every test starts
    from has (make_prefix.py; the caption is checked here): the dialogs are sized from their client area, so
    every control keeps its margin inside it however tall the caption, where an outer size fixed in twips
    lost the bottom of the buttons."""

    SESSION = dict(sound=False)

    def test_every_control_stands_inside_the_client_area_at_each_dpi(self):
        s = self.session
        for dpi in (96, 144, 192):
            with self.subTest(dpi=dpi):
                s.set_dpi(dpi)
                rc, out = s.run(test_program(*CHECK), ["frames"], timeout=120)
                print(out)
                self.assertRegex(out, r"[1-9]\d* passed, 0 failed")
                self.assertEqual(rc, 0, out)
                frames = re.findall(r"^frame (\S+) (\d+) outer (\d+) x (\d+) client (\d+) x (\d+) caption (\d+)",
                                    out, re.M)
                loaded = {f[0]: f for f in frames if int(f[1]) == dpi}
                self.assertEqual(sorted(loaded), ["look-English", "look-Japanese", "settings-English",
                                                  "settings-Japanese"], "each dialog loaded at the prefix's DPI")
                for dialog, _, outer_w, outer_h, client_w, client_h, caption in loaded.values():
                    # Today's caption on the settings dialog, scaled (Wine's SM_CYCAPTION is the metric's
                    # height and a pixel; the look dialog, a tool window, has the small caption), and the
                    # frame around the client area holds all of it.
                    if dialog.startswith("settings-"):
                        self.assertGreaterEqual(int(caption), 23 * dpi // 96, dialog)
                    self.assertGreaterEqual(int(outer_h) - int(client_h), int(caption), dialog)
                    self.assertGreater(int(outer_w), int(client_w), dialog)


if __name__ == "__main__":
    unittest.main(verbosity=2)
