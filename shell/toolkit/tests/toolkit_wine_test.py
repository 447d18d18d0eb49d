"""The toolkit's Win32 part on a real window system under Wine, checked by the Windows test program
toolkit-check: under the Japanese code page and under a Western one, since its code-page-932
conversion must not depend on the system's own."""

import unittest

from tobrelle_wine import WineSession, win64_build_path


class ToolkitUnderWine(unittest.TestCase):
    def run_check(self, locale):
        exe = win64_build_path("shell", "toolkit", "win32", "toolkit-check.exe")
        with WineSession(f"toolkit_{locale}", locale=locale, sound=False) as s:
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
