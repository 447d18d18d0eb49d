"""Tobrelle.dll under Wine, as the shell starts it and as a person ends it."""

import os
import re
import shutil
import statistics
import time
import unittest

from tobrelle_wine import WineSession, dist_path, probe_path, win64_build_path

TITLE = "Tesvarin_VC"
SAVER_CLASS = "WindowsScreenSaverClass"

WS_POPUP = 0x80000000
WS_VISIBLE = 0x10000000
WS_CLIPSIBLINGS = 0x04000000
WS_CLIPCHILDREN = 0x02000000
WS_EX_TOPMOST = 0x00000008
WM_CLOSE = 0x0010
WM_DESTROY = 0x0002
WM_SYSCOMMAND = 0x0112
SC_SCREENSAVE = 0xF140


def coloured_pixels(rows, step=4):
    """Count of sampled pixels that are clearly lit and clearly not grey."""
    count = 0
    for row in rows[::step]:
        for r, g, b in row[::step]:
            if max(r, g, b) > 60 and max(r, g, b) - min(r, g, b) > 30:
                count += 1
    return count


class VisualProgramCase(unittest.TestCase):
    """Each test gets its own display; the shared prefix is cleared of processes in between."""

    def setUp(self):
        self.session = WineSession(self.id().split(".")[-1]).__enter__()
        self.addCleanup(self.session.close)

    def start_saver(self, program=None):
        s = self.session
        saver = s.start(program or dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        s.wait_window(TITLE, timeout=20)  # titled while it is being created, before it is shown
        s.x_window(TITLE)  # mapped on the X side too, so that input reaches it
        return saver, s.find_window(TITLE)

    def assert_still_running(self, saver, seconds=1.5):
        time.sleep(seconds)
        self.assertIsNone(saver.poll(), "the saver ended")
        self.assertIsNotNone(self.session.find_window(TITLE))

    def assert_ends_with_zero(self, saver, timeout=10):
        self.assertEqual(saver.wait(timeout), 0)
        self.assertIsNone(self.session.find_window(TITLE), "a window was left behind")


class WindowTest(VisualProgramCase):
    def test_full_screen_topmost_window_without_cursor_that_draws_coloured_moving_veils(self):
        s = self.session
        saver, w = self.start_saver()
        self.assertEqual(w.cls, SAVER_CLASS)
        self.assertEqual(w.rect, (0, 0) + s.screen)
        self.assertEqual(w.style & (WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
                         WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)
        self.assertEqual(w.style & 0x00CF0000, 0, "no caption, frame or system menu")
        self.assertTrue(w.exstyle & WS_EX_TOPMOST)
        self.assertEqual(int(s.probe("class-cursor", w.hwnd)), 0, "the class has no cursor")
        time.sleep(3)
        first = s.pixels(s.screenshot("after-3s"))
        time.sleep(0.5)
        second = s.pixels(s.screenshot("after-3.5s"))
        self.assertEqual((first[0], first[1]), s.screen)
        lit = coloured_pixels(first[2])
        self.assertGreater(lit, 400, "hardly any coloured light on screen")
        changed = sum(1 for a, b in zip(first[2][::8], second[2][::8]) for p, q in zip(a[::8], b[::8]) if p != q)
        self.assertGreater(changed, 50, "the picture does not move")
        self.assertIsNone(saver.poll())
        s.focus(s.x_window(TITLE))
        s.key("space")
        self.assert_ends_with_zero(saver)


class InputRulesTest(VisualProgramCase):
    def arm_with_a_first_move(self):
        """The first mouse move only marks itself seen; make it a zero-length one at the pointer's place."""
        s = self.session
        x, y = s.mouse_position()
        s.mouse_move(x + 1, y)
        time.sleep(0.3)
        return x + 1, y

    def test_a_first_move_of_any_size_does_not_close(self):
        s = self.session
        saver, _ = self.start_saver()
        s.mouse_move(900, 700)
        self.assert_still_running(saver)
        s.focus(s.x_window(TITLE))
        s.key("Escape")
        self.assert_ends_with_zero(saver)

    def test_after_the_first_move_four_pixels_stay_and_five_close(self):
        s = self.session
        saver, _ = self.start_saver()
        x, y = self.arm_with_a_first_move()
        s.mouse_move(x + 2, y + 2)  # city-block 4
        self.assert_still_running(saver)
        s.mouse_move(x + 2 + 3, y + 2 + 2)  # city-block 5 from the new reference
        self.assert_ends_with_zero(saver)

    def test_slow_movement_never_closes(self):
        s = self.session
        saver, _ = self.start_saver()
        x, y = self.arm_with_a_first_move()
        for i in range(1, 40):
            s.mouse_move(x + 3 * i, y + (i % 2))
            time.sleep(0.03)
        self.assert_still_running(saver)
        s.mouse_move(x + 300, y + 300)
        self.assert_ends_with_zero(saver)

    def test_a_key_closes(self):
        s = self.session
        saver, _ = self.start_saver()
        s.focus(s.x_window(TITLE))
        s.key("a")
        self.assert_ends_with_zero(saver)

    def test_a_click_closes(self):
        for button in (1, 3, 2):
            with self.subTest(button=button):
                saver, _ = self.start_saver()
                self.session.click(button)
                self.assert_ends_with_zero(saver)

    def test_another_program_becoming_active_closes(self):
        s = self.session
        saver, _ = self.start_saver()
        other = s.start(probe_path(), ["activate", "20"], name="other")
        self.assert_ends_with_zero(saver)
        other.stop()

    def test_a_close_request_from_another_program_before_any_input_is_dropped(self):
        s = self.session
        saver, w = self.start_saver()
        self.assertEqual(s.send(w.hwnd, WM_CLOSE), 0)
        s.post(w.hwnd, WM_CLOSE)
        self.assert_still_running(saver)
        # A screen-saver start request is swallowed too; the saver draws on.
        self.assertEqual(s.send(w.hwnd, WM_SYSCOMMAND, SC_SCREENSAVE), 0)
        self.assert_still_running(saver, 0.5)
        s.focus(s.x_window(TITLE))
        s.key("Return")
        self.assert_ends_with_zero(saver)

    def test_a_running_saver_of_the_class_is_brought_forward_instead(self):
        s = self.session
        decoy = s.start(probe_path(), ["decoy-saver", "60"], name="decoy")
        s.wait_window("Screensaver", cls=SAVER_CLASS)
        other = s.start(probe_path(), ["activate", "60"], name="other")  # takes the foreground from the decoy
        s.wait_window("Tobrelle probe")
        time.sleep(1)
        before = decoy.output().count("activated")
        rc, _ = s.run(dist_path("Tobrelle.dll"), timeout=20)
        self.assertEqual(rc, 0)
        self.assertIsNone(s.find_window(TITLE), "a second saver window was made")
        deadline = time.monotonic() + 5
        while decoy.output().count("activated") == before and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertGreater(decoy.output().count("activated"), before, "the running saver was not brought forward")
        other.stop()
        decoy.stop()


class OutOfOrderMessagesTest(VisualProgramCase):
    def test_destruction_from_outside_ends_cleanly_with_zero(self):
        s = self.session
        saver, w = self.start_saver()
        s.send(w.hwnd, WM_DESTROY)  # rendering goes down and the loop ends; the window goes with the process
        self.assert_ends_with_zero(saver)

    def test_close_requests_racing_creation_are_dropped(self):
        s = self.session
        saver = s.start(dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        deadline = time.monotonic() + 20
        window = None
        while window is None and time.monotonic() < deadline:
            window = s.find_window("Screensaver", cls=SAVER_CLASS) or s.find_window(TITLE)
        self.assertIsNotNone(window)
        s.post(window.hwnd, WM_CLOSE)
        s.wait_window(TITLE)
        self.assert_still_running(saver)
        s.click(1)
        self.assert_ends_with_zero(saver)


class FramePacingTest(unittest.TestCase):
    """A small screen and Mesa on the program's own thread: a machine that could draw far more than 60 frames a
    second (about 170 unpaced here). Wine's fps trace reports the rate from the swaps, about every 1.5 s."""

    def setUp(self):
        os.environ["LP_NUM_THREADS"] = "0"
        self.addCleanup(os.environ.pop, "LP_NUM_THREADS", None)
        self.session = WineSession("frame-pacing", screen=(200, 150), wine_debug="-all,+fps").__enter__()
        self.addCleanup(self.session.close)

    def test_sixty_frames_a_second_and_a_key_still_closes_at_once(self):
        s = self.session
        saver = s.start(dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        s.wait_window(TITLE, timeout=20)
        # The first report covers the start; five more make a median that one slow moment cannot move.
        deadline = time.monotonic() + 60  # generous: a busy machine slows Wine's start, not the rate
        rates = []
        while len(rates) < 6 and time.monotonic() < deadline and saver.poll() is None:
            time.sleep(0.5)
            rates = [float(r) for r in re.findall(r"approx ([0-9.]+)fps", saver.output())]
        self.assertGreaterEqual(len(rates), 6, f"too few fps reports: {rates}")
        steady = rates[1:]
        print(f"frames per second: {steady}")
        self.assertGreaterEqual(statistics.median(steady), 50, steady)
        self.assertLessEqual(max(steady), 63, f"more than the paced rate: {steady}")
        s.focus(s.x_window(TITLE))
        s.key("space")
        self.assertEqual(saver.wait(10), 0)
        self.assertIsNone(s.find_window(TITLE), "a window was left behind")


class Windows9xPasswordTest(VisualProgramCase):
    """With Wine reporting Windows 98, the saver asks PASSWORD.CPL; a stand-in module answers."""

    def setUp(self):
        super().setUp()
        s = self.session
        self.folder = os.path.join(s.dir, "saver")
        os.makedirs(self.folder)
        shutil.copy(dist_path("Tobrelle.dll"), self.folder)
        shutil.copy(win64_build_path("visual", "saver", "tests", "windows", "PASSWORD.CPL"), self.folder)
        s.reg_add(r"HKCU\Software\Wine\AppDefaults\Tobrelle.dll", "Version", "win98")
        self.addCleanup(lambda: s.run("reg", ["delete", r"HKCU\Software\Wine\AppDefaults\Tobrelle.dll", "/f"]))
        self.log = os.path.join(s.dir, "password.log")
        os.environ["TOBRELLE_TEST_PASSWORD_LOG"] = s.unix_to_windows(self.log)
        self.addCleanup(os.environ.pop, "TOBRELLE_TEST_PASSWORD_LOG", None)
        self.addCleanup(os.environ.pop, "TOBRELLE_TEST_PASSWORD_ANSWERS", None)

    def checks(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return f.read().splitlines()

    def test_a_refused_password_keeps_the_saver_and_the_next_key_asks_again(self):
        s = self.session
        os.environ["TOBRELLE_TEST_PASSWORD_ANSWERS"] = "01"
        saver, _ = self.start_saver(os.path.join(self.folder, "Tobrelle.dll"))
        xid = s.x_window(TITLE)
        s.focus(xid)
        s.key("a")
        # While the dialog is up, more input must not stack further checks.
        s.key("b")
        s.click(1)
        time.sleep(2.5)
        self.assertEqual(len(self.checks()), 1, self.checks())
        self.assertIn("answer 0", self.checks()[0])
        self.assert_still_running(saver, 0.5)
        s.focus(xid)
        s.key("c")
        self.assert_ends_with_zero(saver, timeout=15)
        self.assertEqual(len(self.checks()), 2, self.checks())
        self.assertIn("answer 1", self.checks()[1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
