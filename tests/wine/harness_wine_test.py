"""The harness itself: a display, the probe's view of windows, input, screenshots, stopping by pid."""

import os
import unittest

import tobrelle_wine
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

    def test_a_program_the_loader_gave_up_on_is_started_once_more(self):
        # A file Wine's loader cannot take as a program goes to start.exe, which fails as a lost start does.
        with WineSession("lost-start") as s:
            bogus = os.path.join(s.dir, "not-a-program.dll")
            with open(bogus, "w") as f:
                f.write("text")
            p = s.start(bogus)
            self.assertNotEqual(p.wait(30), 0)
            self.assertTrue(p.log_path.endswith("-again.log"), "started once more")
            self.assertTrue(p.loader_gave_up())
            self.assertFalse(p.start_again_if_lost(), "only once")

    def test_a_held_program_takes_input_given_meanwhile_once_it_goes_on(self):
        with WineSession("held") as s:
            decoy = s.start(probe_path(), ["decoy-saver", "60"], name="decoy")
            w = s.wait_window("Screensaver", cls="WindowsScreenSaverClass", visible=True)
            with decoy.held():
                s.post(w.hwnd, 0x10)  # WM_CLOSE waits in its queue
                self.assertIsNone(decoy.poll())
                self.assertIsNotNone(s.find_window("Screensaver"))
            self.assertEqual(decoy.wait(15), 0)

    def test_bounds_stretch_on_few_cores_and_a_long_run_queue(self):
        cases = [
            # (cores this test may use, load average, the machine's cores, stretch)
            (8, 0.0, 8, 1.0),
            (15, 30.0, 15, 2.0),  # a busy big machine: the run queue twice its cores
            (4, 1.0, 4, 2.0),
            (2, 1.0, 2, 4.0),
            (2, 4.0, 15, 4.0),  # two cores of a big machine that is not busy as a whole
            (2, 8.0, 2, 12.0),  # a busy 2-core machine; the queue counts three times at most
            (1, 0.5, 1, 8.0),
        ]
        for i, (cores, load, machine, stretch) in enumerate(cases):
            self.assertAlmostEqual(tobrelle_wine._factor_for(cores, load, machine), stretch, msg=i)

    def test_paths_map_to_the_z_drive_both_ways(self):
        p = "/tmp/a b/Tobrelle.ini"
        self.assertEqual(WineSession.unix_to_windows(p), "Z:\\tmp\\a b\\Tobrelle.ini")
        self.assertEqual(WineSession.windows_to_unix("Z:\\tmp\\a b\\Tobrelle.ini"), p)


if __name__ == "__main__":
    unittest.main()
