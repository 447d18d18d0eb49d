"""The harness itself: a display, the probe's view of windows, input, screenshots, stopping by pid."""

import os
import unittest

from tobrelle_wine import WineSession, probe_path


class HarnessTest(unittest.TestCase):
    def test_probe_sees_a_window_and_its_class_and_the_x_side_can_find_it(self):
        with WineSession("decoy") as s:
            decoy = s.start(probe_path(), ["decoy-saver", "30"], name="decoy")
            w = s.wait_window("Screensaver", cls="WindowsScreenSaverClass", visible=True)
            self.assertEqual((w.width, w.height), (200, 150))
            xid = s.x_window("Screensaver")
            self.assertGreater(xid, 0)
            shot = s.screenshot("decoy")
            width, height, rows = s.pixels(shot)
            self.assertEqual((width, height), s.screen)
            # WM_CLOSE through the probe ends the decoy's loop, and its exit code reaches us.
            s.post(w.hwnd, 0x10)
            self.assertEqual(decoy.wait(15), 0)
            s.wait_window_gone("Screensaver")

    def test_close_stops_what_the_session_started(self):
        with WineSession("stop") as s:
            p = s.start(probe_path(), ["decoy-saver", "300"], name="decoy")
            s.wait_window("Screensaver")
        self.assertIsNotNone(p.poll(), "the session left its program running")
        self.assertIsNone(s._xvfb)

    def test_paths_map_to_the_z_drive_both_ways(self):
        p = "/tmp/a b/Tobrelle.ini"
        self.assertEqual(WineSession.unix_to_windows(p), "Z:\\tmp\\a b\\Tobrelle.ini")
        self.assertEqual(WineSession.windows_to_unix("Z:\\tmp\\a b\\Tobrelle.ini"), p)


if __name__ == "__main__":
    unittest.main()
