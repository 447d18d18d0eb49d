"""Tobrelle.dll while no one can see it: the display turned off, the session disconnected or locked. Wine sends
none of these notifications; the probe sends them as Windows does, the display's state written into the saver's
process (see tobrelle-probe display-state)."""

import os
import time
import unittest

from bounds import bound, wait_until
from program_names import VISUAL_WINDOW_TITLE as TITLE
from wine_session import dist_path
from wine_test_case import WineTestCase

# WTS_* session changes (WM_WTSSESSION_CHANGE's wParam).
CONSOLE_CONNECT, CONSOLE_DISCONNECT, REMOTE_CONNECT, REMOTE_DISCONNECT, SESSION_LOCK, SESSION_UNLOCK = 1, 2, 3, 4, 7, 8
OFF, ON, DIMMED = 0, 1, 2


def cpu_seconds(pid):
    """User and system time of process `pid` so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class DisplayOffTest(WineTestCase):
    """A small screen and Mesa on the program's own thread: while seen the saver draws 60 frames a second at a
    share of a core that a few seconds measure well; while not seen, nothing but its messages."""

    SESSION = dict(screen=(320, 240), wine_debug="-all,+fps", env={"LP_NUM_THREADS": "0"})

    def start_saver(self):
        s = self.session
        saver = s.start(dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        s.wait_window(TITLE, timeout=20)
        s.x_window(TITLE)
        self.fps_reports(saver, count=2)  # drawing, past its start
        return saver, s.find_window(TITLE).pid

    def picture(self):
        s = self.session
        self.shots = getattr(self, "shots", 0) + 1
        return s.pixels(s.screenshot(f"shot-{self.shots}"))[2]

    def assert_still(self, seconds=2.0):
        """No frame is drawn for `seconds`: the picture on screen stays the same to the last pixel."""
        first = self.picture()
        time.sleep(seconds)
        # Compared whole, not by assertEqual, whose report of two pictures that differ would take minutes.
        self.assertTrue(self.picture() == first, "the saver drew while no one could see it")

    def assert_moving(self):
        """Frames come: the picture changes."""
        first = self.picture()
        wait_until(lambda: self.picture() != first, "the saver does not draw", timeout=10, interval=0.5)

    def cpu_share(self, pid, seconds):
        """The share of one core the saver's process takes over `seconds`."""
        before, start = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_seconds(pid) - before) / (time.monotonic() - start)

    def display_state(self, pid, setting, value):
        self.assertGreaterEqual(int(self.session.probe("display-state", pid, setting, value)), 1, "no window answered")

    def session_change(self, pid, event, session="own"):
        self.assertGreaterEqual(int(self.session.probe("session-change", pid, event, session)), 1,
                                "no window answered")

    def test_display_off_draws_nothing_until_on_or_dimmed_and_a_key_still_ends_it(self):
        s = self.session
        saver, pid = self.start_saver()
        program = saver.program_pid()
        drawing = self.cpu_share(program, 4)
        self.display_state(pid, "console", OFF)
        self.assert_still()
        reports = len(saver.output().split("fps"))
        idle = self.cpu_share(program, 4)
        print(f"CPU while drawing: {drawing:.1%} of a core; while the display is off: {idle:.1%}")
        self.assertEqual(len(saver.output().split("fps")), reports, "frames were swapped while off")
        # Loose bounds that tell drawing from not drawing; the figures belong to the benchmark.
        self.assertLess(idle, 0.05)
        self.assertLess(idle, drawing / 4, f"drawing {drawing:.1%}, off {idle:.1%}")
        self.display_state(pid, "console", ON)
        self.assert_moving()
        self.display_state(pid, "console", OFF)
        self.assert_still()
        self.display_state(pid, "console", DIMMED)
        self.assert_moving()
        self.display_state(pid, "console", OFF)
        self.assert_still(1.0)
        s.focus(s.x_window(TITLE))
        s.key("space")
        self.assertEqual(saver.wait(10), 0)
        self.assertIsNone(s.find_window(TITLE), "a window was left behind")

    def test_the_sessions_own_display_governs_over_the_consoles(self):
        # A remote session shown on a screen that is on, while the console's display is off.
        saver, pid = self.start_saver()
        self.display_state(pid, "session", ON)
        self.display_state(pid, "console", OFF)
        self.assert_moving()
        self.display_state(pid, "session", OFF)
        self.assert_still()
        self.display_state(pid, "session", ON)
        self.assert_moving()
        saver.stop()

    def test_a_session_disconnected_or_locked_draws_nothing_until_connected_and_unlocked(self):
        s = self.session
        saver, pid = self.start_saver()
        for off, on in ((CONSOLE_DISCONNECT, CONSOLE_CONNECT), (REMOTE_DISCONNECT, REMOTE_CONNECT),
                        (SESSION_LOCK, SESSION_UNLOCK)):
            with self.subTest(off=off, on=on):
                self.session_change(pid, off)
                self.assert_still()
                self.session_change(pid, on)
                self.assert_moving()
        # Another session's changes are not the saver's.
        self.session_change(pid, SESSION_LOCK, session=4242)
        self.assert_moving()
        # Locked, then disconnected and connected again: still behind the lock screen.
        self.session_change(pid, SESSION_LOCK)
        self.session_change(pid, CONSOLE_DISCONNECT)
        self.session_change(pid, CONSOLE_CONNECT)
        self.assert_still()
        self.session_change(pid, SESSION_UNLOCK)
        self.assert_moving()
        s.click(1)
        self.assertEqual(saver.wait(10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
