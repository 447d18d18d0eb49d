"""tobrelle on a real X server (Xvfb, GLX through Mesa): the windows it draws into, how it ends, its
error lines, and its frames against tobrelle-render's.

A live window's clock cannot be scripted, so of a running program only the first frame after a set-up
is known in advance: the engine measures that frame's step as two back-to-back clock readings, 0 ms.
With a long -delay the window keeps showing that frame, which must equal tobrelle-render's one frame
of the same seed and size byte for byte (both rasterise with Mesa's llvmpipe).
"""

import os
import signal
import time
import unittest

from x_session import XSession, crop, lit_fraction, program_path, render_offscreen, wait_until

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


def wait_frame_equal(session, window, expected, what):
    """The window's content once it equals `expected` (the program draws the frame a moment after its start)."""
    def equal():
        _, _, rgb = session.screenshot(window)
        return rgb == expected
    try:
        wait_until(equal, START_BOUND, what)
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
                for option in ("-root", "-window", "-window-id", "-fps", "-delay", "-seed", "-veils", "-trail",
                               "-speed", "-glow", "-help"):
                    self.assertIn(option, p.stdout(), spelling)
                self.assertEqual(p.stderr(), "")

    def test_what_cannot_be_used_gives_one_line_and_exit_1(self):
        with XSession("errors") as s:
            cases = [
                # arguments, environment, the line's start
                (["-bogus"], {}, "tobrelle: unknown option '-bogus'; usage: tobrelle "),
                (["--delay", "soon"], {}, "tobrelle: bad value 'soon' for --delay; usage: tobrelle "),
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
                window = wait_until(lambda: s.find_window("Tobrelle"), START_BOUND, "a window titled Tobrelle")
                width, height, _ = wait_until(window_drawn(s, window), START_BOUND, "veils in the window")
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
            wait_until(window_drawn(s, window), START_BOUND, "veils in the test's window")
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
        look = ("--veils", "5", "--trail", "60", "--speed", "2.000000", "--glow", "25")
        with XSession("root-look") as s:
            p = s.start([mode(), "-root", "-seed", "5", *look, *HOLD_FIRST_FRAME])
            expected = render_offscreen(renderer(), 5, 1024, 768, 1, 16, s.dir, look)
            self.assertNotEqual(expected, render_offscreen(renderer(), 5, 1024, 768, 1, 16, s.dir))
            wait_frame_equal(s, "root", expected, "the first frame of the look on the root window")
            p.stop()
            self.assertEqual(p.stderr(), "")

    def test_a_look_setting_out_of_range_warns_and_draws_its_default(self):
        with XSession("root-bad-look") as s:
            p = s.start([mode(), "-root", "-seed", "5", "-veils", "9", "--glow", "wide", *HOLD_FIRST_FRAME])
            expected = render_offscreen(renderer(), 5, 1024, 768, 1, 16, s.dir)
            wait_frame_equal(s, "root", expected, "the default look on the root window")
            self.assertIsNone(p.popen.poll(), "a warning does not end the mode")
            p.stop()
            self.assertEqual(p.stderr().splitlines(), ["tobrelle: -veils '9' is not allowed (1 ... 6); using 3",
                                                       "tobrelle: --glow 'wide' is not allowed (10 ... 60); using 40"])

    def test_fps_writes_only_into_the_lower_left_corner(self):
        with XSession("fps") as s:
            p = s.start([mode(), "--root", "--fps", "--seed", "9", *HOLD_FIRST_FRAME])
            expected = render_offscreen(renderer(), 9, 1024, 768, 1, 16, s.dir)
            corner = (0, 768 - 40, 200, 40)  # x, y, width, height
            def text_only_in_corner():
                _, _, rgb = s.screenshot()
                if len(rgb) != len(expected):
                    return False
                differing = [i // 3 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != expected[i:i + 3]]
                if not differing:
                    return False
                return all(corner[0] <= k % 1024 < corner[0] + corner[2] and k // 1024 >= corner[1]
                           for k in differing)
            wait_until(text_only_in_corner, START_BOUND, "the frame rate text over the first frame, and nothing else")
            p.stop()

    def test_signals_end_it_with_0(self):
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name), XSession("signal") as s:
                window = s.x.create_window(0, 0, 200, 150)
                p = s.start([mode(), "-window-id", str(window)])
                _, _, first = wait_until(window_drawn(s, window), START_BOUND, "veils in the test's window")
                # It keeps drawing at its default pace until the signal.
                wait_until(lambda: s.screenshot(window)[2] != first, START_BOUND, "a later frame")
                os.kill(p.pid, number)
                self.assertEqual(p.wait(END_BOUND), 0, p.stderr())
                self.assertEqual(p.stderr(), "")


if __name__ == "__main__":
    unittest.main()
