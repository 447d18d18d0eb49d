"""The dialogs' fonts inside one process under Wine (dialog-font-check): English in the system's message-box
font, Japanese in its own face, at the screen's DPI, on an English and on a Japanese system."""

import re
import unittest

from wine_session import test_program
from wine_test_case import WineTestCase


class DialogFontUnderWine(WineTestCase):
    SESSION = dict(sound=False)
    OWN_SESSION = False

    def test_each_language_gets_its_font_at_the_screens_dpi(self):
        exe = test_program("shell/texts", "dialog-font-check.exe")
        for locale, dpi in (("c", 96), ("ja", 144)):
            with self.subTest(locale=locale, dpi=dpi), self.make_session(f"font_{locale}_{dpi}", locale=locale,
                                                                         dpi=dpi) as s:
                rc, out = s.run(exe, timeout=60)
                print(out)
                self.assertIn(f"dpi {dpi}", out)
                self.assertRegex(out, r"[1-9]\d* passed, 0 failed")
                self.assertEqual(rc, 0, out)
                # The two faces differ: English is not drawn in the Japanese face.
                faces = dict(re.findall(r"^(English|Japanese) face (.+) height", out, re.M))
                self.assertNotEqual(faces.get("English"), faces.get("Japanese"), out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
