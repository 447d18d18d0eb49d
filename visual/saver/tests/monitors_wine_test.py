"""Tobrelle.dll under Wine on a desktop of several monitors: a window with its own veils on each, ended as a
whole by input on any of them, following monitors that come and go.

The display is an Xorg server with the dummy driver, one RandR output per monitor (the harness's `monitors`):
Wine 8 then reports the monitors where they are, left of the primary at negative coordinates too. Wine sends
no WM_DISPLAYCHANGE of its own when the outputs change here, so the tests change the outputs and then send
the message to a saver window, as Windows does to every top-level window after a change of displays."""

import os
import re
import statistics
import time
import unittest

from bounds import bound
from program_names import SAVER_WINDOW_CLASS as SAVER_CLASS, SHOW_WINDOW_TITLE, VISUAL_WINDOW_TITLE as TITLE
from win32 import WM_DISPLAYCHANGE, WS_CLIPCHILDREN, WS_CLIPSIBLINGS, WS_EX_TOPMOST, WS_POPUP, WS_VISIBLE
from wine_session import dist_path
from wine_test_case import WineTestCase

SAVER_STYLE = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN


def lit_and_moving(first, second, area, step=6):
    """(lit, changed): sampled pixels of `area` (x, y, w, h in the screenshots) that are clearly coloured, and
    that differ between the two screenshots."""
    x0, y0, w, h = area
    lit = changed = 0
    for y in range(y0, y0 + h, step):
        for x in range(x0, x0 + w, step):
            r, g, b = first[y][x]
            if max(r, g, b) > 60 and max(r, g, b) - min(r, g, b) > 30:
                lit += 1
            if first[y][x] != second[y][x]:
                changed += 1
    return lit, changed


class MonitorsCase(WineTestCase):
    monitors = []  # (x, y, width, height) on the X screen, the first primary

    def session_options(self):
        return dict(monitors=self.monitors)

    def saver_windows(self):
        return sorted((w for w in self.session.windows() if w.title == TITLE), key=lambda w: w.rect)

    def wait_saver_windows(self, rects, timeout=30):
        """The saver's windows once they are exactly over `rects` (Windows coordinates) and shown."""
        deadline = time.monotonic() + timeout
        while True:
            windows = self.saver_windows()
            if [w.rect for w in windows] == sorted(rects) and all(w.visible for w in windows):
                return windows
            if time.monotonic() > deadline:
                self.fail(f"saver windows {windows}, expected over {sorted(rects)}")
            time.sleep(0.2)

    def assert_saver_window(self, w):
        self.assertEqual(w.cls, SAVER_CLASS)
        self.assertEqual(w.style & 0xFFFF0000, SAVER_STYLE, hex(w.style))
        self.assertTrue(w.exstyle & WS_EX_TOPMOST)
        self.assertEqual(w.client, (w.width, w.height))

    def assert_lit_and_moving(self, areas, label, timeout=15):
        """Pairs of screenshots half a second apart until every area shows coloured light that moves: the veils
        drift, and a moment where they cover little of one monitor passes."""
        s = self.session
        deadline = time.monotonic() + bound(timeout)
        for attempt in range(1000):
            first = s.pixels(s.screenshot(f"{label}-{attempt}-1"))
            time.sleep(0.5)
            second = s.pixels(s.screenshot(f"{label}-{attempt}-2"))
            faults = []
            for area in areas:
                lit, changed = lit_and_moving(first[2], second[2], area)
                samples = (area[2] // 6) * (area[3] // 6)
                if lit <= samples // 20:
                    faults.append(f"hardly any coloured light on the monitor at {area}: {lit} of {samples}")
                if changed <= samples // 50:
                    faults.append(f"the picture on the monitor at {area} does not move: {changed} of {samples}")
            if not faults:
                return first[2]
            if time.monotonic() > deadline:
                self.fail("; ".join(faults))

    def assert_ends_with_zero(self, saver, timeout=15):
        self.assertEqual(saver.wait(timeout), 0)
        self.assertEqual(self.saver_windows(), [], "a window was left behind")


class TwoMonitorsSideBySideTest(MonitorsCase):
    monitors = [(0, 0, 640, 480), (640, 0, 640, 480)]

    def start_saver(self):
        """The saver over both monitors, its thread done with the input that reached it while it appeared
        (Wine gives a window mapped under the pointer a move of its own)."""
        s = self.session
        self.assertEqual(sorted(s.windows_monitors()), [(0, 0, 640, 480, True), (640, 0, 1280, 480, False)])
        saver = s.start(dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        windows = self.wait_saver_windows([(0, 0, 640, 480), (640, 0, 1280, 480)])
        s.x_window(TITLE)
        s.settle(windows[0].hwnd)
        return saver, windows

    def move(self, x, y):
        """A mouse move the saver takes as a move of its own, not merged into an earlier one."""
        s = self.session
        s.mouse_move(x, y)
        s.settle(s.find_window(TITLE).hwnd)

    def test_each_monitor_has_a_window_with_veils_of_its_own_and_a_click_on_either_ends_both(self):
        s = self.session
        s.mouse_move(1000, 240)  # before the saver starts: its windows appear with the pointer on the second
        saver, windows = self.start_saver()
        for w in windows:
            self.assert_saver_window(w)
        time.sleep(3)
        rows = self.assert_lit_and_moving([(0, 0, 640, 480), (640, 0, 640, 480)], "two")
        # Seeded alike, the two monitors of one size would show nearly the same picture.
        different = sum(1 for y in range(0, 480, 8) for x in range(0, 640, 8)
                        if max(abs(a - b) for a, b in zip(rows[y][x], rows[y][x + 640])) > 60)
        self.assertGreater(different, (80 * 60) // 4, "both monitors show the same animation")
        self.assertIsNone(saver.poll())
        self.assertEqual(s.mouse_position(), (1000, 240))
        s.click(1)
        self.assert_ends_with_zero(saver)

    def test_the_first_move_and_the_four_pixel_allowance_hold_across_monitors(self):
        s = self.session
        s.mouse_move(639, 200)  # before the saver starts: where its windows appear
        saver, _ = self.start_saver()
        self.move(638, 200)  # the first move (unless Wine's own was), a pixel
        self.move(637, 200)  # armed from here on whichever it was
        self.move(640, 201)  # 4 pixels, onto the other monitor: stays
        self.assertIsNone(saver.poll(), "4 pixels across the monitors' border ended the saver")
        self.assertEqual(len(self.saver_windows()), 2)
        s.mouse_move(637, 203)  # 5 pixels back onto the primary
        self.assert_ends_with_zero(saver)


    def test_the_shell_runs_as_long_as_the_saver_is_on_any_monitor(self):
        s = self.session
        folder = self.install_programs(os.path.join(s.dir, "saver"))
        shell = s.start(os.path.join(folder, "Tobrelle.scr"), ["/s"], cwd=s.dir, name="Tobrelle.scr")
        self.wait_saver_windows([(0, 0, 640, 480), (640, 0, 1280, 480)])
        s.wait_window(SHOW_WINDOW_TITLE)
        s.mouse_move(1000, 240)
        time.sleep(1)
        self.assertIsNone(shell.poll(), "show mode ended with the saver on screen")
        s.click(3)
        self.assertEqual(shell.wait(15), 0)
        self.assertEqual(self.saver_windows(), [])
        self.assertIsNone(s.find_window(SHOW_WINDOW_TITLE))


class PacedTogetherTest(MonitorsCase):
    """Two small monitors and Mesa on the program's own thread, where either window alone could be drawn far
    more often than 60 times a second. Wine's fps trace counts the swaps of the whole process."""

    monitors = [(0, 0, 200, 150), (200, 0, 200, 150)]

    def session_options(self):
        return dict(super().session_options(), env={"LP_NUM_THREADS": "0"})

    def test_both_windows_get_sixty_frames_a_second_from_one_paced_loop(self):
        s = self.session
        s.wine_debug = "-all,+fps"
        saver = s.start(dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        s.wine_debug = "-all"
        self.wait_saver_windows([(0, 0, 200, 150), (200, 0, 400, 150)])
        deadline = time.monotonic() + 60  # generous: a busy machine slows Wine's start, not the rate
        rates = []
        while len(rates) < 6 and time.monotonic() < deadline and saver.poll() is None:
            time.sleep(0.5)
            rates = [float(r) for r in re.findall(r"approx ([0-9.]+)fps", saver.output())]
        self.assertGreaterEqual(len(rates), 6, f"too few fps reports: {rates}")
        steady = rates[1:]  # the first report covers the start
        print(f"swaps per second, both windows: {steady}")
        self.assertGreaterEqual(statistics.median(steady), 2 * 50, steady)
        self.assertLessEqual(max(steady), 2 * 63, f"more than the paced rate: {steady}")
        s.mouse_move(300, 75)
        time.sleep(0.5)
        s.click(1)
        self.assert_ends_with_zero(saver)


class MonitorsComingAndGoingTest(MonitorsCase):
    # The primary on the right, a smaller monitor to its left: at negative coordinates for Windows. Monitors
    # come and go on the right only: when the virtual screen's left edge moves, Wine 8 maps the unmoved X
    # pointer to another Windows position, a mouse move that rightly ends the saver.
    monitors = [(640, 0, 800, 600), (0, 0, 640, 480)]

    def test_windows_follow_a_monitor_that_comes_and_goes_and_a_key_ends_them_all(self):
        s = self.session
        self.assertEqual(sorted(s.windows_monitors()), [(-640, 0, 0, 480, False), (0, 0, 800, 600, True)])
        saver = s.start(dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        windows = self.wait_saver_windows([(-640, 0, 0, 480), (0, 0, 800, 600)])
        for w in windows:
            self.assert_saver_window(w)
        time.sleep(2)
        self.assert_lit_and_moving([(0, 0, 640, 480), (640, 0, 800, 600)], "left")
        primary = next(w for w in windows if w.rect == (0, 0, 800, 600))

        # A change that leaves the layout as it was keeps every window as it is.
        s.send(primary.hwnd, WM_DISPLAYCHANGE, 24, 600 << 16 | 800)
        time.sleep(1)
        self.assertEqual([w.hwnd for w in self.saver_windows()], [w.hwnd for w in windows])

        s.set_monitors([(640, 0, 800, 600), (0, 0, 640, 480), (1440, 0, 640, 480)])
        s.send(primary.hwnd, WM_DISPLAYCHANGE, 24, 600 << 16 | 800)
        three = self.wait_saver_windows([(-640, 0, 0, 480), (0, 0, 800, 600), (800, 0, 1440, 480)])
        self.assertEqual([w.hwnd for w in three[:2]], [w.hwnd for w in windows], "unchanged monitors' windows were replaced")
        self.assert_saver_window(three[2])
        time.sleep(2)
        self.assert_lit_and_moving([(1440, 0, 640, 480)], "right")

        s.set_monitors([(640, 0, 800, 600), (0, 0, 640, 480)])
        s.send(primary.hwnd, WM_DISPLAYCHANGE, 24, 600 << 16 | 800)
        self.wait_saver_windows([(-640, 0, 0, 480), (0, 0, 800, 600)])
        self.assertIsNone(saver.poll(), "a monitor going away ended the saver")

        s.focus(s.x_window(TITLE))
        s.key("space")
        self.assert_ends_with_zero(saver)


if __name__ == "__main__":
    unittest.main(verbosity=2)
