"""The toolkit's Win32 part on a real window system under Wine, checked by the Windows test program
toolkit-check: under the Japanese code page and under a Western one, since its code-page-932
conversion must not depend on the system's own."""

import unittest

from wine_session import test_program
from wine_test_case import WineTestCase


class ToolkitUnderWine(WineTestCase):
    SESSION = dict(sound=False)
    OWN_SESSION = False

    def run_check(self, locale):
        exe = test_program("shell/toolkit", "toolkit-check.exe")
        with self.make_session(f"toolkit_{locale}", locale=locale) as s:
            rc, out = s.run(exe, timeout=60)
        print(out)
        self.assertIn(" 0 failed", out)
        self.assertRegex(out, r"[1-9]\d* passed")
        self.assertEqual(rc, 0, out)
        return out

    def test_under_code_page_932(self):
        self.assertIn("ANSI code page 932", self.run_check("ja"))

    def test_under_a_western_code_page(self):
        self.assertNotIn("ANSI code page 932", self.run_check("en"))


if __name__ == "__main__":
    unittest.main()
