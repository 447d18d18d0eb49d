"""Both dialogs inside one process under Wine (dialog-dpi-check): laid out again for each DPI that
WM_DPICHANGED brings (96, 192, 144, and 120 for the look dialog's rows) in Japanese and English, the sliders
standing on the panel's picture on the screen, and the default button shown where Enter would press."""

import unittest

from wine_session import test_program
from wine_test_case import WineTestCase


class DialogsAtEveryDpi(WineTestCase):
    SESSION = dict(sound=False)

    def test_both_dialogs_follow_each_dpi(self):
        rc, out = self.session.run(test_program("shell/dialog", "dialog-dpi-check.exe"), timeout=120)
        print(out)
        self.assertRegex(out, r"[1-9]\d* passed, 0 failed")
        self.assertEqual(rc, 0, out)
        for language in ("Japanese", "English"):
            for dpi in (96, 120, 144, 192):
                self.assertIn(f"widths {language} {dpi} ", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
