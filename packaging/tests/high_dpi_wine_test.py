"""On a 144-DPI display (150 %), the visual program's window covers the whole screen in device pixels, for
both architectures.

Wine 8 lays out every program's windows for the display's DPI, whether its manifest declares DPI awareness
or not (a copy of Tobrelle.dll with the awareness blanked out of its manifest, and the manifest-less probe,
both report per-monitor awareness at 144 DPI), so this run cannot tell an aware program from an unaware one;
the manifest's awareness itself is read out of the programs by package_resources. What it does hold is that
the window is laid out for 144 DPI and still fills the screen to its last pixel."""

import unittest

from program_names import VISUAL_WINDOW_TITLE as VISUAL
from win32 import DPI_AWARENESS_PER_MONITOR_AWARE
from wine_session import dist_path, test_program
from wine_test_case import WineTestCase


class HighDpiTest(WineTestCase):
    SESSION = dict(dpi=144)

    def setUp(self):
        super().setUp()
        # The prefix is shared with the other cases of this test, which expect 96.
        self.addCleanup(self.session.set_dpi, 96)

    def x_geometry(self, title):
        """(x, y, width, height) of the program's X window: device pixels, whatever Windows scales."""
        s = self.session
        out = s.xdotool("getwindowgeometry", "--shell", s.x_window(title, timeout=30))
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def window_scaling(self, title):
        """(awareness, dpi) that Windows lays the window out with."""
        rc, out = self.session.run(test_program("packaging", "dpi-check.exe"), [title], timeout=30)
        self.assertEqual(rc, 0, out)
        _, awareness, _, dpi = out.split()
        return int(awareness), int(dpi)

    def test_the_window_covers_every_device_pixel_of_the_screen(self):
        s = self.session
        for folder in ("", "win32"):
            with self.subTest(folder=folder or "win64"):
                saver = s.start(dist_path(folder, "Tobrelle.dll"), name=f"Tobrelle-{folder or 'win64'}.dll")
                s.wait_window(VISUAL, timeout=30)
                geometry = self.x_geometry(VISUAL)
                scaling = self.window_scaling(VISUAL)
                s.focus(s.x_window(VISUAL))
                s.key("space")
                self.assertEqual(saver.wait(15), 0)
                self.assertEqual(scaling, (DPI_AWARENESS_PER_MONITOR_AWARE, 144))
                self.assertEqual(geometry, (0, 0) + s.screen)


if __name__ == "__main__":
    unittest.main(verbosity=2)
