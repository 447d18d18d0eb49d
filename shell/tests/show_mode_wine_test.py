"""Tobrelle.scr as Windows starts it: show mode with its music, a second start, the switches that show
nothing, the missing visual program, the preview inside a host window, and the cursor."""

import os
import re
import statistics
import time
import unittest

from bounds import bound, wait_until
from media import make_tone
from program_names import SHOW_WINDOW_TITLE as SHOW_WINDOW, VISUAL_WINDOW_TITLE as VISUAL
from wine_session import probe_path, test_program
from wine_test_case import WineTestCase, write_settings

MISSING_TEXT = "Tobrelle.dll が Tobrelle.scr と同じﾌｫﾙﾀﾞに見つかりません！\nTobrelle をｲﾝｽﾄｰﾙし直してください。"


class ShellCase(WineTestCase):
    wine_debug = "-all"

    def session_options(self):
        return dict(wine_debug=self.wine_debug)

    def start_host(self, width=152, height=112):
        """A preview pane, 152 x 112 as the Display Properties dialog has; returns (process, pane handle)."""
        host = self.session.start(probe_path(), ["preview-host", str(width), str(height), "60"], name="host")
        deadline = time.monotonic() + bound(15)
        while not re.search(r"ready \d+", host.output()):
            self.assertLess(time.monotonic(), deadline, "the preview host did not start")
            time.sleep(0.1)
        return host, int(re.search(r"ready (\d+)", host.output()).group(1))

    def setUp(self):
        super().setUp()
        self.folder = self.install_programs()
        self.scr = os.path.join(self.folder, "Tobrelle.scr")

    def start_shell(self, *args):
        return self.session.start(self.scr, list(args), cwd=self.session.dir, name="Tobrelle.scr")

    def end_visual_by_key(self):
        s = self.session
        s.focus(s.x_window(VISUAL))
        s.key("space")

    def assert_no_new_windows(self, before, shell):
        pids = {w.pid for w in self.session.windows()} - before
        self.assertEqual(shell.poll(), 0)
        # Nothing of the shell's may be left (its pid is Wine's, not ours, so compare window sets).
        self.assertFalse(any(self.session.find_window(t) for t in (VISUAL, SHOW_WINDOW, "Tobrelle")), pids)


class ShowModeTest(ShellCase):
    def test_each_show_switch_runs_the_visual_program_and_ends_right_after_it(self):
        for args in (["/s"], ["/S"], ["-s"], []):
            with self.subTest(args=args):
                s = self.session
                shell = self.start_shell(*args)
                s.wait_window(VISUAL, timeout=20)
                show = s.wait_window(SHOW_WINDOW)
                self.assertFalse(show.visible, "the show-mode window is never shown")
                self.assertEqual(show.exstyle & 0x40000, 0, "not in the task bar (no WS_EX_APPWINDOW)")
                self.end_visual_by_key()
                self.assertEqual(shell.wait(10), 0)
                self.assertIsNone(s.find_window(SHOW_WINDOW))
                self.assertIsNone(s.find_window(VISUAL))

    def test_killing_the_visual_program_from_outside_ends_show_mode(self):
        s = self.session
        shell = self.start_shell("/s")
        visual = s.wait_window(VISUAL, timeout=20)
        s.run("taskkill", ["/f", "/pid", str(visual.pid)], timeout=20)
        self.assertEqual(shell.wait(10), 0)
        self.assertIsNone(s.find_window(SHOW_WINDOW))

    def test_a_second_start_of_any_switch_ends_at_once_while_show_mode_runs(self):
        s = self.session
        shell = self.start_shell("/s")
        s.wait_window(VISUAL, timeout=20)
        before = sorted((w.hwnd, w.title) for w in s.windows())
        for args in (["/s"], ["/c"], ["/p", "1234"], []):
            with self.subTest(args=args):
                rc, _ = s.run(self.scr, args, timeout=15)
                self.assertEqual(rc, 0)
                self.assertEqual(sorted((w.hwnd, w.title) for w in s.windows()), before, "a window appeared")
        self.end_visual_by_key()
        self.assertEqual(shell.wait(10), 0)


class SwitchesThatShowNothingTest(ShellCase):
    def test_password_request_and_a_lone_letter_end_without_showing_anything(self):
        s = self.session
        before = sorted(w.hwnd for w in s.windows())
        for args in (["/a", "1234"], ["s"], ["/x"]):
            with self.subTest(args=args):
                rc, _ = s.run(self.scr, args, timeout=15)
                self.assertEqual(rc, 0)
                self.assertEqual(sorted(w.hwnd for w in s.windows()), before)
                self.assertIsNone(s.find_window(VISUAL))


class MissingVisualProgramTest(ShellCase):
    def setUp(self):
        super().setUp()
        os.remove(os.path.join(self.folder, "Tobrelle.dll"))

    def test_show_and_configure_say_so_and_end_after_ok(self):
        for args in (["/s"], ["/c"], ["/a", "99"]):
            with self.subTest(args=args):
                s = self.session
                shell = self.start_shell(*args)
                box = s.wait_window("Tobrelle", timeout=15)
                texts = [c.title for c in s.children(box.hwnd)]
                self.assertIn(MISSING_TEXT, texts)
                buttons = [c for c in s.children(box.hwnd) if c.cls.lower() == "button"]
                self.assertEqual(len(buttons), 1, "only an OK button")
                # No icon: the message box's icon control (SS_ICON), which Wine keeps even without an icon,
                # holds no picture.
                icons = [c for c in s.children(box.hwnd) if c.cls.lower() == "static" and c.style & 0x1F == 0x3]
                STM_GETICON = 0x171
                self.assertTrue(all(s.send(c.hwnd, STM_GETICON) == 0 for c in icons), "no icon")
                time.sleep(0.5)
                self.assertIsNone(shell.poll(), "the shell must wait for OK")
                s.focus(s.x_window("Tobrelle"))
                s.key("Return")
                self.assertEqual(shell.wait(10), 0)
                self.assertIsNone(s.find_window(VISUAL))

    def test_the_preview_needs_no_visual_program(self):
        s = self.session
        host, hwnd = self.start_host()
        shell = self.start_shell("/p", str(hwnd))
        deadline = time.monotonic() + bound(15)
        while not any(c.title == "Preview Window" for c in s.children(hwnd)):
            self.assertLess(time.monotonic(), deadline, "no preview inside the host")
            time.sleep(0.2)
        s.post(hwnd, 0x10)  # WM_CLOSE: the host goes, and the preview with it
        self.assertEqual(shell.wait(10), 0)
        host.stop()


PREVIEW_PICTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "preview", "win32", "preview.bmp")
RELAY_KEY = r"HKCU\Software\Wine\Debug"


class PreviewTest(ShellCase):
    def wait_preview(self, pane):
        deadline = time.monotonic() + bound(15)
        while True:
            preview = next((c for c in self.session.children(pane) if c.title == "Preview Window"), None)
            if preview is not None:
                return preview
            self.assertLess(time.monotonic(), deadline, "no preview inside the host")
            time.sleep(0.2)

    def test_the_preview_fills_its_host_and_goes_with_it(self):
        # The standard pane with each way of writing the switch, and a larger pane.
        for switch, size in ((["/p", "{}"], (152, 112)), (["/P:{}"], (152, 112)), (["-p", "{}"], (152, 112)),
                             (["/p", "{}"], (200, 150))):
            with self.subTest(switch=switch, size=size):
                s = self.session
                host, pane = self.start_host(*size)
                shell = self.start_shell(*[a.format(pane) for a in switch])
                preview = self.wait_preview(pane)
                self.assertEqual(preview.parent, pane)
                self.assertTrue(preview.visible)
                self.assertEqual(preview.style & 0x40000000, 0x40000000, "WS_CHILD")
                self.assertEqual(preview.style & 0x00C00000, 0, "no caption or border")
                self.assertEqual((preview.width, preview.height), size)
                # The veils are rendered live in a hidden canvas of the pane's size (a still has none), so
                # that the trail image and the aspect ratio follow the pane.
                canvas = [c for c in s.children(pane) if c.parent == preview.hwnd]
                self.assertEqual([(c.cls, c.visible, c.width, c.height) for c in canvas],
                                 [("Tobrelle.PreviewVeils", False, *size)])
                self.assertNotEqual(canvas[0].title, VISUAL, "show mode's signal stays the visual program's")
                s.post(pane, 0x10)  # WM_CLOSE: the pane goes, and the preview with it
                self.assertEqual(shell.wait(10), 0)
                host.stop()

    def test_the_preview_does_not_take_the_foreground(self):
        s = self.session
        host, pane = self.start_host()
        frame = s.wait_window("Preview host")
        self.assertEqual(int(s.probe("foreground")), frame.hwnd)
        # Wine ignores SetForegroundWindow on a child window, where Windows would bring its dialog forward
        # or flash it: the calls themselves are watched through Wine's relay trace.
        s.reg_add(RELAY_KEY, "RelayInclude", "user32.SetForegroundWindow;user32.SetActiveWindow")
        self.addCleanup(s.run, "reg", ["delete", RELAY_KEY, "/v", "RelayInclude", "/f"], 60)
        s.wine_debug = "-all,+relay"
        shell = self.start_shell("/p", str(pane))
        s.wine_debug = self.wine_debug
        self.wait_preview(pane)
        s.wait_window("Preview host")  # the preview has shown; the host is still there
        self.assertEqual(int(s.probe("foreground")), frame.hwnd)
        calls = re.findall(r"Call user32\.(SetForegroundWindow|SetActiveWindow)\(", shell.output())
        self.assertEqual(calls, [], "the preview asked to be brought forward or activated")
        self.assertNotIn("deactivated", host.output(), "the host lost its activation")
        s.post(pane, 0x10)
        self.assertEqual(shell.wait(10), 0)
        host.stop()

    def start_check(self, *args):
        """The preview in a pane of its own process: Wine draws no child window into another process's host."""
        s = self.session
        check = s.start(test_program("shell/preview", "preview-check.exe"), ["60", *args], name="preview-check")
        deadline = time.monotonic() + bound(15)
        while not re.search(r"ready \d+ \w+", check.output()):
            self.assertLess(time.monotonic(), deadline, "the preview check did not start")
            time.sleep(0.1)
        pane, content = re.search(r"ready (\d+) (\w+)", check.output()).groups()
        preview = next(c for c in s.children(int(pane)) if c.title == "Preview Window")
        return check, content, preview

    def shot_of(self, preview, name):
        shot = self.session.pixels(self.session.screenshot(name))[2]
        left, top = preview.rect[0], preview.rect[1]
        return [row[left:left + 152] for row in shot[top:top + 112]]

    def test_the_preview_window_draws_the_veils_live(self):
        check, content, preview = self.start_check()
        self.assertEqual(content, "live")
        self.assert_veils_move(preview)
        check.stop()

    def test_the_frames_come_from_a_framebuffer_object_or_the_canvas_back_buffer(self):
        # Wine 8 shows nothing drawn into a child window that has an OpenGL pixel format, and the preview's probe
        # finds that: the context is made on the hidden canvas, the frames drawn into a framebuffer object where
        # the context has them (Mesa's has) and read back from it, or else read back from the canvas's back buffer.
        # The framebuffer object's picture is the one that test_the_preview_window_draws_the_veils_live looks at.
        cases = (((), "framebuffer", False), (("no-framebuffer-objects",), "canvas-back-buffer", True))
        for args, drawing, look in cases:
            with self.subTest(drawing=drawing):
                check, content, preview = self.start_check(*args)
                self.assertEqual(content, "live")
                self.assertEqual(re.search(r"ready \d+ live (\S+)", check.output()).group(1), drawing)
                canvas = [c for c in self.session.children(preview.parent) if c.parent == preview.hwnd]
                self.assertEqual([(c.cls, c.visible) for c in canvas], [("Tobrelle.PreviewVeils", False)])
                if look:
                    self.assert_veils_move(preview)
                check.stop()

    def assert_veils_move(self, preview):
        still = self.session.pixels(PREVIEW_PICTURE)[2]
        # Frames a second apart differ in most pixels; the second shot is taken again until they do, for as
        # long as a busy machine may need to draw on.
        # The pane shows the still until the first frames, and the trail image starts black and fills within
        # them: a busy machine gets there later.
        # How much of the pane the veils light depends on the seed the preview drew and on the moment: over 780
        # frames of 140 seeds rendered off screen at this size, from 1.5 s to 20 s in, 13 to 100 % of the pixels
        # had a channel above 64, and the standard deviation of their brightness was 17.6 to 110. The bounds
        # below tell a lit, shaded picture from a black or flat one, not one seed's look from another's.
        pane = 152 * 112
        least_lit = pane * 0.05  # a pane with a channel above 64 in fewer pixels is as good as black
        most_like_still = pane * 0.05

        def lit(shot):
            return sum(1 for row in shot for p in row if max(p) > 64)

        def like_still(shot):
            return sum(1 for y in range(112) for x in range(152) if shot[y][x] == still[y][x])

        shots = []

        def live():
            shots.append(self.shot_of(preview, "preview-1"))
            return lit(shots[-1]) > least_lit and like_still(shots[-1]) < most_like_still

        wait_until(live, "no live veils in the pane", timeout=10, interval=0.5)
        first = shots[-1]
        deadline = time.monotonic() + bound(20)
        while True:
            time.sleep(1)
            second = self.shot_of(preview, "preview-2")
            changed = sum(1 for a, b in zip(first, second) for p, q in zip(a, b) if p != q)
            if changed > pane * 0.3 or time.monotonic() > deadline:
                break
        self.assertGreater(changed, pane * 0.3, "the picture does not move")
        for shot in (first, second):
            self.assertGreater(lit(shot), least_lit, "too little light for the veils")
            # Glowing edges over fainter sheets and trails, not a flat fill. The colours swing between pale
            # and saturated, so they are no sign of the veils at every moment; light and shade are.
            luma = [(r * 299 + g * 587 + b * 114) / 1000 for row in shot for r, g, b in row]
            self.assertGreater(statistics.pstdev(luma), 8, "a flat picture, no veils")
            self.assertLess(like_still(shot), most_like_still, "the still picture, not the live veils")

    def test_frames_stop_while_the_pane_is_hidden_and_come_back_with_it(self):
        s = self.session
        # Each frame is read back once as BGRA (0x80e1); the engine's own read of the trail image is RGB.
        s.reg_add(RELAY_KEY, "RelayInclude", "opengl32.glReadPixels")
        self.addCleanup(s.run, "reg", ["delete", RELAY_KEY, "/v", "RelayInclude", "/f"], 60)
        s.wine_debug = "-all,+relay"
        check, content, preview = self.start_check()
        s.wine_debug = self.wine_debug
        self.assertEqual(content, "live")

        def frames():
            # The relay prints the 32-bit format as the whole 64-bit slot it was passed in, whose upper half is
            # whatever the stack held: only its low eight digits count.
            return len(re.findall(r"Call opengl32\.glReadPixels\((?:[0-9a-f]+,){4}[0-9a-f]*000080e1,", check.output()))

        def wait_for_frames_after(count):
            deadline = time.monotonic() + bound(15)
            while frames() <= count:
                self.assertLess(time.monotonic(), deadline, "no frames")
                time.sleep(0.1)

        wait_for_frames_after(0)
        SW_HIDE, SW_SHOW = 0, 5
        s.probe("show", preview.parent, SW_HIDE)  # returns once the pane's process has hidden it
        hidden = frames()
        time.sleep(1.5)  # 45 frames' time: a preview that kept drawing would show it
        self.assertLessEqual(frames() - hidden, 1, "frames drawn while the pane was hidden")
        s.probe("show", preview.parent, SW_SHOW)
        wait_for_frames_after(frames())
        check.stop()

    def test_where_opengl_cannot_be_set_up_the_still_is_shown(self):
        s = self.session
        check, content, preview = self.start_check("unsettable-pixel-format")
        self.assertEqual(content, "still")
        self.assertEqual([c.parent for c in s.children(preview.parent) if c.hwnd != preview.hwnd], [],
                         "the canvas is gone again")
        expected = s.pixels(PREVIEW_PICTURE)[2]

        def shows_the_picture():
            shot = self.shot_of(preview, "preview")
            return sum(1 for y in range(112) for x in range(152) if shot[y][x] == expected[y][x]) > 152 * 112 * 0.95

        wait_until(shows_the_picture, "the window does not show the preview picture", timeout=10, interval=0.5)
        check.stop()

    def test_a_number_that_is_not_a_window_ends_the_shell(self):
        rc, _ = self.session.run(self.scr, ["/p", "1234"], timeout=15)
        self.assertEqual(rc, 0)
        self.assertIsNone(self.session.find_window("Preview Window"))


class MusicTest(ShellCase):
    def play_show_mode(self, source, file_name=None, seconds=3, heard=None):
        """Show mode with that music for `seconds`, or, with `heard`, until that many seconds of it were heard
        (a slow machine takes longer over it); then (heard during, heard at the end, heard later)."""
        s = self.session
        path = ""
        if file_name:
            music_folder = os.path.join(s.dir, "my music")
            os.makedirs(music_folder, exist_ok=True)
            path = make_tone(os.path.join(music_folder, file_name), seconds=1.0)
            path = s.unix_to_windows(path)
        write_settings(self.folder, source, 0, path)
        shell = self.start_shell("/s")
        s.wait_window(VISUAL, timeout=20)
        if heard is None:
            time.sleep(seconds)
        else:
            wait_until(lambda: s.loud_seconds() > heard, f"not {heard} s of music heard", timeout=seconds * 2,
                       interval=0.2)
        during = s.loud_seconds()
        self.end_visual_by_key()
        self.assertEqual(shell.wait(10), 0)
        time.sleep(1.5)
        at_end = s.loud_seconds()
        time.sleep(1.5)
        return during, at_end, s.loud_seconds()

    def test_no_music(self):
        during, at_end, later = self.play_show_mode(0)
        self.assertEqual((during, later), (0.0, 0.0))

    def test_a_wav_loops_until_the_end(self):
        during, at_end, later = self.play_show_mode(2, "loop.WAV", heard=1.5)
        self.assertGreater(during, 1.5, "a 1 s WAV looped must be heard more than once")
        self.assertAlmostEqual(later, at_end, delta=0.05, msg="sound goes on after the end")

    def test_an_mp3_in_mixed_case_plays_again_and_stops_at_the_end(self):
        during, at_end, later = self.play_show_mode(2, "tone.Mp3", seconds=4, heard=1.2)
        self.assertGreater(during, 1.2, "a 1 s MP3 must be heard again after its end")
        self.assertAlmostEqual(later, at_end, delta=0.05, msg="sound goes on after the end")

    def test_a_midi_file_plays_nothing(self):
        s = self.session
        music_folder = os.path.join(s.dir, "my music")
        os.makedirs(music_folder)
        make_tone(os.path.join(music_folder, "song.wav"))
        os.rename(os.path.join(music_folder, "song.wav"), os.path.join(music_folder, "song.mid"))
        write_settings(self.folder, 2, 0, s.unix_to_windows(os.path.join(music_folder, "song.mid")))
        shell = self.start_shell("/s")
        s.wait_window(VISUAL, timeout=20)
        time.sleep(2)
        self.assertEqual(s.loud_seconds(), 0.0)
        self.end_visual_by_key()
        self.assertEqual(shell.wait(10), 0)


class EndOfSessionTest(ShellCase):
    wine_debug = "-all,+cursor"
    WM_QUERYENDSESSION, WM_ENDSESSION = 0x11, 0x16

    def test_only_the_end_of_the_session_ends_show_mode(self):
        s = self.session
        music_folder = os.path.join(s.dir, "my music")
        os.makedirs(music_folder)
        write_settings(self.folder, 2, 0, s.unix_to_windows(make_tone(os.path.join(music_folder, "loop.wav"))))
        shell = self.start_shell("/s")
        s.wait_window(VISUAL, timeout=20)
        show = s.wait_window(SHOW_WINDOW, timeout=10)
        # The system asks first; another program may still say no, and the session goes on.
        self.assertEqual(s.send(show.hwnd, self.WM_QUERYENDSESSION), 1, "show mode lets the session end")
        s.send(show.hwnd, self.WM_ENDSESSION, 0)  # ... the log-off was cancelled
        heard = s.loud_seconds()
        deadline = time.monotonic() + bound(15)
        while s.loud_seconds() < heard + 1.0:
            self.assertLess(time.monotonic(), deadline, "the music goes on while the session does")
            time.sleep(0.2)
        self.assertIsNone(shell.poll(), "show mode goes on while the session does")
        self.assertEqual(re.findall(r"NtUserShowCursor (\d)", shell.output()), ["0"])
        # Now the session ends: music off, cursor back, the shell gone, though the visual program runs on.
        s.post(show.hwnd, self.WM_ENDSESSION, 1)
        self.assertEqual(shell.wait(10), 0)
        self.assertEqual(re.findall(r"NtUserShowCursor (\d)", shell.output()), ["0", "1"])
        self.assertIsNotNone(s.find_window(VISUAL))
        time.sleep(1.0)
        at_end = s.loud_seconds()
        time.sleep(1.5)
        self.assertAlmostEqual(s.loud_seconds(), at_end, delta=0.05, msg="sound goes on after the end")
        self.end_visual_by_key()


class CursorTest(ShellCase):
    wine_debug = "-all,+cursor"

    def cursor_calls(self, shell):
        return re.findall(r"NtUserShowCursor (\d), count=(-?\d+)", shell.output())

    def test_hidden_during_show_mode_and_shown_again_after(self):
        s = self.session
        shell = self.start_shell("/s")
        s.wait_window(VISUAL, timeout=20)
        self.assertEqual(self.cursor_calls(shell), [("0", "-1")])
        self.end_visual_by_key()
        self.assertEqual(shell.wait(10), 0)
        self.assertEqual(self.cursor_calls(shell), [("0", "-1"), ("1", "0")])

    def test_untouched_with_an_empty_command_line(self):
        s = self.session
        shell = self.start_shell()
        s.wait_window(VISUAL, timeout=20)
        self.end_visual_by_key()
        self.assertEqual(shell.wait(10), 0)
        self.assertEqual(self.cursor_calls(shell), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
