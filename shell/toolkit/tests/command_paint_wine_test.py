"""Button faces painted into real memory device contexts under Wine, checked pixel by pixel by the
Windows test program command-paint-check (corners, stretched and squeezed edges, the gradient's centre
and direction, the shipped skins, the real control's caption placement at 29 x 21 and 73 x 25)."""

import unittest

from tobrelle_wine import WineSession, win64_build_path


class CommandPaintUnderWine(unittest.TestCase):
    def test_faces_pass_every_pixel_check(self):
        exe = win64_build_path("shell", "toolkit", "win32", "command-paint-check.exe")
        with WineSession("command_paint", sound=False) as s:
            rc, out = s.run(exe, timeout=60)
        print(out)
        self.assertIn(" 0 failed", out)
        self.assertRegex(out, r"[1-9]\d* passed")
        self.assertEqual(rc, 0, out)


if __name__ == "__main__":
    unittest.main()
