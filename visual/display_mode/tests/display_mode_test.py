"""tobrelle on a real X server (Xvfb, GLX through Mesa): the windows it draws into, how it ends, its
error lines, and its frames against tobrelle-render's.

A live window's clock cannot be scripted, so of a running program only the first frame after a set-up
is known in advance: the engine measures that frame's step as two back-to-back clock readings, 0 ms.
With a long -delay the window keeps showing that frame, which must equal tobrelle-render's one frame
of the same seed and size byte for byte (both rasterise with Mesa's llvmpipe).
"""

import ctypes
import os
import signal
import subprocess
import time
import unittest

from bounds import wait_until
from linux_programs import lit_fraction, program_path, render_offscreen
from x_session import XSession, crop

# Long enough that no second frame comes while a test reads the first one.
HOLD_FIRST_FRAME = ["-delay", "100000000"]
# Generous bounds for a busy machine: each ends a wait for something that normally takes well under a second.
START_BOUND = 30
END_BOUND = 10


def mode():
    return program_path("TOBRELLE_MODE")


def renderer():
    return program_path("TOBRELLE_RENDER")


def window_drawn(session, window, minimum=0.05):
    def drawn():
        w, h, rgb = session.screenshot(window)
        return (w, h, rgb) if lit_fraction(rgb) > minimum else None
    return drawn


def create_unmapped_window(session, width, height):
    x = session.x
    window = x.lib.XCreateSimpleWindow(x.display, x.lib.XDefaultRootWindow(x.display), 0, 0, width, height, 0, 0, 0)
    x.lib.XSync(x.display, 0)
    return window


def create_input_only_window(session):
    """A mapped InputOnly window: it takes input and has no pixels."""
    x = session.x
    x.lib.XCreateWindow.restype = ctypes.c_ulong
    x.lib.XCreateWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_uint, ctypes.c_void_p,
                                    ctypes.c_ulong, ctypes.c_void_p]
    input_only = 2  # X.h's InputOnly; depth 0 and CopyFromParent's visual (None) as it requires
    window = x.lib.XCreateWindow(x.display, x.lib.XDefaultRootWindow(x.display), 0, 0, 200, 150, 0, 0, input_only,
                                 None, 0, None)
    x.lib.XMapWindow(x.display, window)
    x.lib.XSync(x.display, 0)
    return window


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_frame_equal(session, window, expected, what):
    """The window's content once it equals `expected` (the program draws the frame a moment after its start)."""
    def equal():
        _, _, rgb = session.screenshot(window)
        return rgb == expected
    try:
        wait_until(equal, what, timeout=START_BOUND)
    except AssertionError:
        _, _, rgb = session.screenshot(window)
        differing = sum(1 for a, b in zip(rgb, expected) if a != b)
        raise AssertionError(f"{what}: {differing} of {len(expected)} bytes differ, sizes {len(rgb)} / {len(expected)}")


class CommandLine(unittest.TestCase):
    def test_help_lists_every_option_in_both_spellings(self):
        with XSession("help") as s:
            for spelling in ("-help", "--help"):
                p = s.start([mode(), spelling])
                self.assertEqual(p.wait(END_BOUND), 0, spelling)
                for option in ("-root", "-window", "-window-id", "-fps", "-delay", "-seed", "-veils", "-trail", "-speed", "-glow",
                               "-trail-detail", "-help",
                               # gflux -help's and the X toolkit's
                               "-no-fps", "-install", "-noinstall", "-visual", "-mono", "-pair", "-display",
                               "-geometry", "-xrm", "-bg", "-fg", "-name", "-sync"):
                    self.assertIn(f"  {option} ", p.stdout(), spelling)
                self.assertEqual(p.stderr(), "")

    def test_what_cannot_be_used_gives_one_line_and_exit_1(self):
        with XSession("errors") as s:
            cases = [
                # arguments, environment, the line's start
                (["-bogus"], {}, "tobrelle: unknown option '-bogus'; usage: tobrelle "),
                (["--window-id", "soon"], {}, "tobrelle: bad value 'soon' for --window-id; usage: tobrelle "),
                (["-window-id"], {}, "tobrelle: -window-id needs a value; usage: "),
                # an id no window has on a fresh server
                (["-window-id", "0x1fffff0"], {}, "tobrelle: no window 0x1fffff0 on this display"),
                (["--root"], {"XSCREENSAVER_WINDOW": "0x1fffff0"}, "tobrelle: no window 0x1fffff0 on this display"),
                (["-root"], {"XSCREENSAVER_WINDOW": "window"}, "tobrelle: XSCREENSAVER_WINDOW is no window id: 'window'"),
                (["-window"], {"DISPLAY": ":999"}, "tobrelle: cannot open display ':999'"),
            ]
            for arguments, extra, start in cases:
                with self.subTest(arguments=arguments, env=extra):
                    p = s.start([mode(), *arguments], env=s.env(**extra))
                    # Never a signal or a core: exactly 1.
                    self.assertEqual(p.wait(END_BOUND), 1)
                    lines = p.stderr().splitlines()
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith(start), lines[0])
            # A window without pixels, by -window-id and as the daemon's window.
            window = create_input_only_window(s)
            for arguments, extra in [(["-window-id", hex(window)], {}), (["-root"], {"XSCREENSAVER_WINDOW": hex(window)})]:
                with self.subTest(arguments=arguments, env=extra):
                    p = s.start([mode(), *arguments], env=s.env(**extra))
                    self.assertEqual(p.wait(END_BOUND), 1)
                    self.assertEqual(p.stderr(), f"tobrelle: window {hex(window)} is InputOnly: nothing can be drawn into it\n")

    def test_bad_numbers_warn_and_the_veils_still_show(self):
        # Under the daemon a mode that refused to start would leave the screen black.
        for arguments, warnings in [(["-delay", "abc"], ["bad value 'abc' for -delay"]),
                                    (["--delay", "-5"], ["bad value '-5' for --delay"]),
                                    (["-seed", "1e3", "-delay", "99999999999"],
                                     ["bad value '1e3' for -seed", "bad value '99999999999' for -delay"])]:
            with self.subTest(arguments=arguments), XSession("bad-number") as s:
                p = s.start([mode(), "-root", *arguments])
                wait_until(window_drawn(s, "root"), "veils on the root window", timeout=START_BOUND)
                self.assertEqual(p.stderr().splitlines(),
                                 [f"tobrelle: {warning}; using the default" for warning in warnings])
                # At the default pace, not held: a later frame follows.
                _, _, first = s.screenshot()
                wait_until(lambda: s.screenshot()[2] != first, "a later frame", timeout=START_BOUND)
                p.stop()

    def test_every_standard_option_is_taken_and_the_ones_with_a_meaning_act(self):
        with XSession("standard") as s:
            # What a ~/.xscreensaver line or the Advanced tab may add: accepted, the veils shown.
            p = s.start([mode(), "--mono", "--install", "--noinstall", "--no-fps", "-xrm", "*foo: bar", "-bg", "red",
                         "-fg", "blue", "-sync", "-visual", "TrueColor", "-name", "veils", "-title", "Veils",
                         "-geometry", "320x200+30+40", "-display", s.display],
                        env=s.env(DISPLAY=":999"))
            window = wait_until(lambda: s.find_window("Veils"), "a window titled Veils", timeout=START_BOUND)
            width, height, _ = wait_until(window_drawn(s, window), "veils in the window", timeout=START_BOUND)
            self.assertEqual((width, height), (320, 200))
            self.assertIn("veils", s.tool("xprop", "-id", str(window), "WM_CLASS").stdout)
            self.assertEqual(p.stderr(), "")
            p.stop()
            # -pair: two windows of its own side by side, each with veils of its own.
            p = s.start([mode(), "-pair", "-geometry", "200x150+0+0"])
            def two_windows():
                ids = s.tool("xdotool", "search", "--name", "^Tobrelle$", check=False).stdout.split()
                return ids if len(ids) == 2 else None
            windows = wait_until(two_windows, "two windows titled Tobrelle", timeout=START_BOUND)
            pictures = [wait_until(window_drawn(s, int(w)), "veils in both", timeout=START_BOUND)[2] for w in windows]
            self.assertNotEqual(pictures[0], pictures[1])
            os.kill(p.pid, signal.SIGTERM)
            self.assertEqual(p.wait(END_BOUND), -signal.SIGTERM)
            wait_until(lambda: two_windows() is None and s.find_window("Tobrelle") is None,
                       "both windows gone with the first",
                       timeout=END_BOUND)

    def test_no_glx_on_the_server_gives_one_line_and_exit_1(self):
        with XSession("no-glx", server_args=["-extension", "GLX"]) as s:
            for arguments, expected in [([], "tobrelle: no GLX visual with 8-bit RGBA and a back buffer on this display"),
                                        (["-root"], "tobrelle: window 0x"),
                                        ]:
                with self.subTest(arguments=arguments):
                    p = s.start([mode(), *arguments])
                    self.assertEqual(p.wait(END_BOUND), 1)
                    lines = p.stderr().splitlines()
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith(expected), lines[0])


class OwnWindow(unittest.TestCase):
    def test_own_window_closes_on_escape_q_and_its_close_button(self):
        ways = {
            "Escape": lambda s, w: (s.focus(w), s.key("Escape")),
            "q": lambda s, w: (s.focus(w), s.key("q")),
            "close button": lambda s, w: s.x.ask_to_close(w),
        }
        for name, close in ways.items():
            with self.subTest(way=name), XSession("own-window") as s:
                # No option at all means a window of its own.
                p = s.start([mode()] if name == "Escape" else [mode(), "-window"])
                window = wait_until(lambda: s.find_window("Tobrelle"), "a window titled Tobrelle", timeout=START_BOUND)
                width, height, _ = wait_until(window_drawn(s, window), "veils in the window", timeout=START_BOUND)
                self.assertEqual((width, height), (1280, 720))
                close(s, window)
                self.assertEqual(p.wait(END_BOUND), 0, p.stderr())
                self.assertIsNone(s.find_window("Tobrelle"))
                self.assertEqual(p.stderr(), "")


class ForeignWindows(unittest.TestCase):
    def test_window_id_draws_into_that_window_only_and_follows_its_size(self):
        with XSession("window-id") as s:
            window = s.x.create_window(100, 80, 320, 240)
            p = s.start([mode(), "--window-id", hex(window), "-seed", "11", *HOLD_FIRST_FRAME])
            expected = render_offscreen(renderer(), 11, 320, 240, 1, 16, s.dir)
            wait_frame_equal(s, window, expected, "the first frame in the test's window")
            # Nothing outside the window changed.
            width, _, screen = s.screenshot()
            outside = crop(screen, width, 0, 0, width, 80) + crop(screen, width, 0, 320, width, 768 - 320)
            self.assertEqual(lit_fraction(outside, threshold=0), 0.0)
            # A new size gets a set-up of its own, whose first frame comes at once.
            s.x.resize(window, 400, 300)
            expected = render_offscreen(renderer(), 11, 400, 300, 1, 16, s.dir)
            wait_frame_equal(s, window, expected, "the first frame at the new size")
            p.stop()

    def test_window_destroyed_under_it_ends_it_with_0(self):
        with XSession("destroyed") as s:
            window = s.x.create_window(0, 0, 300, 200)
            p = s.start([mode(), "-window-id", str(window)])
            wait_until(window_drawn(s, window), "veils in the test's window", timeout=START_BOUND)
            s.x.destroy(window)
            self.assertEqual(p.wait(END_BOUND), 0, p.stderr())

    def test_root_frames_equal_tobrelle_render(self):
        with XSession("root") as s:
            p = s.start([mode(), "-root", "-seed", "5", *HOLD_FIRST_FRAME])
            expected = render_offscreen(renderer(), 5, 1024, 768, 1, 16, s.dir)
            wait_frame_equal(s, "root", expected, "the first frame on the root window")
            p.stop()

    def test_the_look_options_draw_what_tobrelle_render_draws_with_them(self):
        # Each setting away from its default, as the settings program writes them (two dashes, a float speed).
        look = ("--veils", "5", "--trail", "60", "--speed", "2.000000", "--glow", "25", "--trail-detail", "512")
        with XSession("root-look") as s:
            p = s.start([mode(), "-root", "-seed", "5", *look, *HOLD_FIRST_FRAME])
            expected = render_offscreen(renderer(), 5, 1024, 768, 1, 16, s.dir, look)
            self.assertNotEqual(expected, render_offscreen(renderer(), 5, 1024, 768, 1, 16, s.dir))
            wait_frame_equal(s, "root", expected, "the first frame of the look on the root window")
            p.stop()
            self.assertEqual(p.stderr(), "")

    def test_a_look_setting_out_of_range_warns_and_draws_its_default(self):
        with XSession("root-bad-look") as s:
            p = s.start([mode(), "-root", "-seed", "5", "-veils", "9", "--glow", "wide", "-trail-detail", "1000",
                         *HOLD_FIRST_FRAME])
            expected = render_offscreen(renderer(), 5, 1024, 768, 1, 16, s.dir)
            wait_frame_equal(s, "root", expected, "the default look on the root window")
            self.assertIsNone(p.popen.poll(), "a warning does not end the mode")
            p.stop()
            self.assertEqual(p.stderr().splitlines(), ["tobrelle: -veils '9' is not allowed (1 ... 6); using 3",
                                                       "tobrelle: --glow 'wide' is not allowed (10 ... 60); using 40",
                                                       "tobrelle: -trail-detail '1000' is not allowed "
                                                       "(256, 512, 1024 or 2048); using 256"])

    def test_fps_writes_only_into_the_lower_left_corner(self):
        with XSession("fps") as s:
            p = s.start([mode(), "--root", "--fps", "--seed", "9", *HOLD_FIRST_FRAME])
            expected = render_offscreen(renderer(), 9, 1024, 768, 1, 16, s.dir)
            # x, y, width, height: two lines of doubled "fixed" (26 pixels each) over a margin of 10
            corner = (0, 768 - 80, 200, 80)
            def text_only_in_corner():
                _, _, rgb = s.screenshot()
                if len(rgb) != len(expected):
                    return False
                differing = [i // 3 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != expected[i:i + 3]]
                if not differing:
                    return False
                return all(corner[0] <= k % 1024 < corner[0] + corner[2] and k // 1024 >= corner[1]
                           for k in differing)
            wait_until(text_only_in_corner, "the frame rate text over the first frame, and nothing else",
                       timeout=START_BOUND)
            p.stop()

    def test_an_unmapped_window_is_slept_on_until_it_is_mapped(self):
        with XSession("unmapped") as s:
            window = create_unmapped_window(s, 320, 240)
            p = s.start([mode(), "-window-id", hex(window)])
            time.sleep(1)  # its set-up
            before = cpu_seconds(p.pid)
            time.sleep(2)
            # Drawing at 60 frames a second takes about half a core here; asleep it takes nothing.
            self.assertLess(cpu_seconds(p.pid) - before, 0.2)
            s.x.lib.XMapWindow(s.x.display, window)
            s.x.lib.XSync(s.x.display, 0)
            wait_until(window_drawn(s, window), "veils once it is mapped", timeout=START_BOUND)
            p.stop()

    def test_a_window_wholly_covered_is_slept_on_until_it_is_uncovered(self):
        with XSession("covered") as s:
            window = s.x.create_window(0, 0, 320, 240)
            p = s.start([mode(), "-window-id", hex(window)])
            wait_until(window_drawn(s, window), "veils in the window", timeout=START_BOUND)
            # A window of the same size over it, as a full-screen program would lie over the daemon's.
            cover = s.x.create_window(0, 0, 320, 240)
            time.sleep(1)  # the covering reaches it
            before = cpu_seconds(p.pid)
            time.sleep(2)
            # Drawing at 60 frames a second takes about half a core here; asleep it takes nothing.
            self.assertLess(cpu_seconds(p.pid) - before, 0.2)
            # Partly covered, it draws again.
            s.x.resize(cover, 160, 240)
            time.sleep(1)
            before = cpu_seconds(p.pid)
            time.sleep(2)
            self.assertGreater(cpu_seconds(p.pid) - before, 0.2)
            s.x.destroy(cover)
            wait_until(window_drawn(s, window), "veils once it is uncovered", timeout=START_BOUND)
            self.assertIsNone(p.popen.poll(), p.stderr())
            p.stop()

    def test_two_screens_each_show_veils_of_their_own(self):
        # What the daemon does on a server of two screens: one instance for each, started together.
        with XSession("two-screens", server_args=["-screen", "1", "1024x768x24"]) as s:
            base = s.display
            programs = [s.start([mode(), "-root"], env=s.env(DISPLAY=f"{base}.{n}")) for n in (0, 1)]
            def lit(n):
                rgb = subprocess.run(["import", "-display", f"{base}.{n}", "-window", "root", "-depth", "8", "rgb:-"],
                                     capture_output=True, check=True, timeout=60).stdout
                return rgb if lit_fraction(rgb) > 0.05 else None
            pictures = [wait_until(lambda n=n: lit(n), f"veils on screen {n}", timeout=START_BOUND) for n in (0, 1)]
            differing = sum(1 for i in range(0, len(pictures[0]), 3) if pictures[0][i:i + 3] != pictures[1][i:i + 3])
            self.assertGreater(differing / (len(pictures[0]) // 3), 0.5)
            for p in programs:
                p.stop()

    def test_signals_end_it_by_that_signal_after_cleaning_up(self):
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name), XSession("signal") as s:
                window = s.x.create_window(0, 0, 200, 150)
                p = s.start([mode(), "-window-id", str(window)])
                _, _, first = wait_until(window_drawn(s, window), "veils in the test's window", timeout=START_BOUND)
                # It keeps drawing at its default pace until the signal.
                wait_until(lambda: s.screenshot(window)[2] != first, "a later frame", timeout=START_BOUND)
                os.kill(p.pid, number)
                # As a killed program: its parent (the daemon) sees death by that signal.
                self.assertEqual(p.wait(END_BOUND), -number, p.stderr())
                self.assertEqual(p.stderr(), "")
        # A window of its own is destroyed before it dies.
        with XSession("signal-own") as s:
            p = s.start([mode(), "-window"])
            window = wait_until(lambda: s.find_window("Tobrelle"), "a window titled Tobrelle", timeout=START_BOUND)
            wait_until(window_drawn(s, window), "veils in the window", timeout=START_BOUND)
            os.kill(p.pid, signal.SIGTERM)
            self.assertEqual(p.wait(END_BOUND), -signal.SIGTERM, p.stderr())
            self.assertIsNone(s.find_window("Tobrelle"))


if __name__ == "__main__":
    unittest.main()
