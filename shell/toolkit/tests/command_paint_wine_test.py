"""Button faces painted into real memory device contexts under Wine, checked pixel by pixel by the
Windows test program command-paint-check (corners, stretched and squeezed edges, the gradient's centre
and direction, the shipped skins, the real control's caption placement at 29 x 21 and 73 x 25)."""

import unittest

from wine_session import test_program
from wine_test_case import WineTestCase


class CommandPaintUnderWine(WineTestCase):
    SESSION = dict(sound=False)
    OWN_SESSION = False

    def test_faces_pass_every_pixel_check(self):
        exe = test_program("shell/toolkit", "command-paint-check.exe")
        with self.make_session("command_paint") as s:
            rc, out = s.run(exe, timeout=60)
        print(out)
        self.assertIn(" 0 failed", out)
        self.assertRegex(out, r"[1-9]\d* passed")
        self.assertEqual(rc, 0, out)


if __name__ == "__main__":
    unittest.main()
