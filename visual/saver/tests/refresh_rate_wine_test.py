"""Tobrelle.dll under Wine on screens of different refresh rates: one new frame per refresh of the monitor, or 60
a second when the look's frame rate says so.

The screens are Xorg's dummy driver, whose RandR modes refresh at the rate their timing gives (Xvfb has no rate
to set); Wine reports it through EnumDisplaySettingsW. A small screen and Mesa on the program's own thread make a
machine that could draw more than 120 frames a second. Wine's fps trace counts the swaps of the whole process,
about every 1.5 s; the first report covers the start, five more make a median that one slow moment cannot
move."""

import os
import statistics
import unittest

from program_names import VISUAL_WINDOW_TITLE as TITLE
from wine_test_case import WineTestCase, settings_text


class RefreshRateCase(WineTestCase):
    monitors = []  # (x, y, width, height, hertz) on the X screen, the first primary

    def session_options(self):
        return dict(monitors=self.monitors, wine_debug="-all,+fps", env={"LP_NUM_THREADS": "0"})

    def swaps_per_second(self, look=b""):
        """Wine's reports of the saver's swaps a second once it runs, its look's section `look` in Tobrelle.ini,
        the first report left out; the saver is ended with a click."""
        s = self.session
        folder = self.install_programs(os.path.join(s.dir, "saver"), ["Tobrelle.dll"])
        with open(os.path.join(folder, "Tobrelle.ini"), "wb") as f:
            f.write(settings_text() + look)
        saver = s.start(os.path.join(folder, "Tobrelle.dll"), cwd=folder, name="Tobrelle.dll")
        s.wait_window(TITLE, timeout=20)
        rates = self.fps_reports(saver)
        s.click(1)
        self.assertEqual(saver.wait(15), 0)
        print(f"swaps per second on {self.monitors}, look {look!r}: {rates[1:]}")
        return rates[1:]

    def assert_about(self, rates, expected):
        """A median near `expected` (a loaded machine may fall a little short) and no report above it: the
        pacer's rate is a ceiling, Wine's reports round it."""
        self.assertGreaterEqual(statistics.median(rates), expected * 0.83, rates)
        self.assertLessEqual(max(rates), expected * 1.05, f"more than one frame per refresh: {rates}")


class HundredAndTwentyHertzTest(RefreshRateCase):
    monitors = [(0, 0, 200, 150, 120)]

    def test_a_frame_for_every_refresh(self):
        rates = self.swaps_per_second()
        self.assert_about(rates, 120)
        self.assertGreater(statistics.median(rates), 63, f"held at 60 on a 120 Hz screen: {rates}")

    def test_sixty_a_second_when_the_look_says_so(self):
        self.assert_about(self.swaps_per_second(b"[Look]\r\nFrameRate=60\r\n"), 60)


class SixtyHertzTest(RefreshRateCase):
    monitors = [(0, 0, 200, 150, 60)]

    def test_a_frame_for_every_refresh(self):
        self.assert_about(self.swaps_per_second(), 60)


if __name__ == "__main__":
    unittest.main()
