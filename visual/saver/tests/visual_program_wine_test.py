"""Tobrelle.dll under Wine, as the shell starts it and as a person ends it."""

import os
import statistics
import time
import unittest

from bounds import bound, wait_until
from program_names import SAVER_WINDOW_CLASS as SAVER_CLASS, VISUAL_WINDOW_TITLE as TITLE
from win32 import (SC_SCREENSAVE, WM_CLOSE, WM_DESTROY, WM_SYSCOMMAND, WS_CLIPCHILDREN, WS_CLIPSIBLINGS,
                   WS_EX_TOPMOST, WS_POPUP, WS_VISIBLE)
from wine_session import dist_path, probe_path, test_program
from wine_test_case import WineTestCase


def coloured_pixels(rows, step=4):
    """Count of sampled pixels that are clearly lit and clearly not grey."""
    count = 0
    for row in rows[::step]:
        for r, g, b in row[::step]:
            if max(r, g, b) > 60 and max(r, g, b) - min(r, g, b) > 30:
                count += 1
    return count


class VisualProgramCase(WineTestCase):
    """Each test gets its own display; the prefix is cleared of processes in between."""

    def start_saver(self, program=None):
        s = self.session
        saver = s.start(program or dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        s.wait_window(TITLE, timeout=20)  # titled while it is being created, before it is shown
        s.x_window(TITLE)  # mapped on the X side too, so that input reaches it
        return saver, s.find_window(TITLE)

    def assert_still_running(self, saver, seconds=1.5):
        """The saver is still up once it has handled all input so far and whatever that input posted."""
        s = self.session
        w = s.find_window(TITLE)
        self.assertIsNotNone(w, "the saver window is gone")
        s.settle(w.hwnd)
        s.settle(w.hwnd)  # a close request posted meanwhile has been handled too
        time.sleep(seconds)
        self.assertIsNone(saver.poll(), "the saver ended")
        self.assertIsNotNone(s.find_window(TITLE))

    def move(self, x, y):
        """A mouse move the saver takes as a move of its own, not merged into an earlier one."""
        s = self.session
        s.mouse_move(x, y)
        s.settle(s.find_window(TITLE).hwnd)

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
        shots = []

        def lit_picture():
            shots.append(s.pixels(s.screenshot(f"shot-{len(shots)}")))
            return coloured_pixels(shots[-1][2]) > 400

        wait_until(lit_picture, "hardly any coloured light on screen", timeout=15, interval=0.5)
        first = shots[-1]
        self.assertEqual((first[0], first[1]), s.screen)

        def moved():
            second = s.pixels(s.screenshot(f"shot-{len(shots)}"))
            shots.append(second)
            return sum(1 for a, b in zip(first[2][::8], second[2][::8]) for p, q in zip(a[::8], b[::8]) if p != q) > 50

        wait_until(moved, "the picture does not move", timeout=10, interval=0.5)
        self.assertIsNone(saver.poll())
        s.focus(s.x_window(TITLE))
        s.key("space")
        self.assert_ends_with_zero(saver)


class InputRulesTest(VisualProgramCase):
    def arm_with_a_first_move(self):
        """The window appearing under the pointer gives the saver its first move (Wine makes one on the X
        side's EnterNotify); one more at a pixel's distance arms closing without closing."""
        s = self.session
        s.settle(s.find_window(TITLE).hwnd)
        x, y = s.mouse_position()
        self.move(x + 1, y)
        return x + 1, y

    def start_saver_held_before_it_shows(self):
        """The saver's test build, whose first window, once created (the cursor position taken) and titled, waits
        before it is shown until the test sets an event: whatever the pointer does meanwhile reaches the saver only
        once it goes on. Returns the saver and the function that lets it go on."""
        s = self.session
        event = f"TobrelleHeldStart{os.getpid()}"
        saver = s.start(test_program("visual/saver", "TobrelleHeldStart.exe"), name="TobrelleHeldStart.exe",
                        env={"TOBRELLE_TEST_HOLD_EVENT": event})
        # The X window gets the title during creation, after the cursor position was taken.
        wait_until(lambda: s.xdotool("search", "--name", "^Tesvarin_VC$", check=False).split(), "no saver window",
                   timeout=20, interval=0.1)
        self.assertEqual(s.xdotool("search", "--onlyvisible", "--name", "^Tesvarin_VC$", check=False).split(), [],
                         "the held window was shown")
        return saver, lambda: s.probe("set-event", event, 20)

    def test_a_first_move_of_any_size_does_not_close(self):
        # A move right after the start comes while the window is still on its way; the window then appears
        # under the moved pointer, and the saver's first move is that whole distance.
        s = self.session
        saver, go_on = self.start_saver_held_before_it_shows()
        s.mouse_move(900, 700)
        go_on()
        s.x_window(TITLE)
        self.assert_still_running(saver)
        self.assertEqual(s.mouse_position(), (900, 700))
        s.focus(s.x_window(TITLE))
        s.key("Escape")
        self.assert_ends_with_zero(saver)

    def test_after_the_first_move_four_pixels_stay_and_five_close(self):
        s = self.session
        saver, _ = self.start_saver()
        x, y = self.arm_with_a_first_move()
        self.move(x + 2, y + 2)  # city-block 4
        self.assert_still_running(saver)
        s.mouse_move(x + 2 + 3, y + 2 + 2)  # city-block 5 from the new reference
        self.assert_ends_with_zero(saver)

    def test_slow_movement_never_closes(self):
        s = self.session
        saver, _ = self.start_saver()
        x, y = self.arm_with_a_first_move()
        for i in range(1, 16):
            self.move(x + 3 * i, y + (i % 2))  # each step 3 across and 1 up or down: 4 pixels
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
        w = s.wait_window("Screensaver", cls=SAVER_CLASS)
        other = s.start(probe_path(), ["activate", "60"], name="other")  # takes the foreground from the decoy
        s.wait_ready("Tobrelle probe")
        s.settle(w.hwnd)  # the decoy has handled its loss of the foreground
        before = decoy.output().count("activated")
        rc, _ = s.run(dist_path("Tobrelle.dll"), timeout=20)
        self.assertEqual(rc, 0)
        self.assertIsNone(s.find_window(TITLE), "a second saver window was made")
        wait_until(lambda: decoy.output().count("activated") > before, "the running saver was not brought forward",
                   timeout=5)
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
        deadline = time.monotonic() + bound(20)
        window = None
        while window is None and time.monotonic() < deadline:
            window = s.find_window("Screensaver", cls=SAVER_CLASS) or s.find_window(TITLE)
        self.assertIsNotNone(window)
        s.post(window.hwnd, WM_CLOSE)
        s.wait_window(TITLE)
        self.assert_still_running(saver)
        s.click(1)
        self.assert_ends_with_zero(saver)


class FramePacingTest(WineTestCase):
    """A small screen and Mesa on the program's own thread: a machine that could draw far more than 60 frames a
    second (about 170 unpaced here). Wine's fps trace reports the rate from the swaps, about every 1.5 s."""

    SESSION = dict(screen=(200, 150), wine_debug="-all,+fps", env={"LP_NUM_THREADS": "0"})

    def test_sixty_frames_a_second_and_a_key_still_closes_at_once(self):
        s = self.session
        saver = s.start(dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        s.wait_window(TITLE, timeout=20)
        # The first report covers the start; five more make a median that one slow moment cannot move.
        rates = self.fps_reports(saver)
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
        self.folder = self.install_programs(os.path.join(s.dir, "saver"), ["Tobrelle.dll"])
        self.install_programs(self.folder, ["PASSWORD.CPL"],
                              source=lambda name: test_program("visual/saver", name))
        s.reg_add(r"HKCU\Software\Wine\AppDefaults\Tobrelle.dll", "Version", "win98")
        self.addCleanup(lambda: s.run("reg", ["delete", r"HKCU\Software\Wine\AppDefaults\Tobrelle.dll", "/f"]))
        self.log = os.path.join(s.dir, "password.log")
        s.extra_env["TOBRELLE_TEST_PASSWORD_LOG"] = s.unix_to_windows(self.log)

    def checks(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return f.read().splitlines()

    def answered(self):
        return [line for line in self.checks() if line.startswith("answered")]

    def test_a_refused_password_keeps_the_saver_and_the_next_key_asks_again(self):
        s = self.session
        s.extra_env["TOBRELLE_TEST_PASSWORD_ANSWERS"] = "01"
        # The stand-in dialog stays up this long: room enough for the two inputs below on a slow machine.
        s.extra_env["TOBRELLE_TEST_PASSWORD_MS"] = str(int(bound(1.5) * 1000))
        saver, _ = self.start_saver(os.path.join(self.folder, "Tobrelle.dll"))
        xid = s.x_window(TITLE)
        s.focus(xid)
        s.key("a")
        wait_until(self.checks, "the password was not asked")
        # While the dialog is up, more input must not stack further checks.
        s.key("b")
        s.click(1)
        wait_until(self.answered, "the password dialog did not answer")
        self.assert_still_running(saver, 0.5)
        checks = [line for line in self.checks() if line.startswith("check")]
        self.assertEqual(len(checks), 1, self.checks())
        self.assertIn("answer 0", checks[0])
        s.focus(xid)
        s.key("c")
        self.assert_ends_with_zero(saver, timeout=15)
        checks = [line for line in self.checks() if line.startswith("check")]
        self.assertEqual(len(checks), 2, self.checks())
        self.assertIn("answer 1", checks[1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
