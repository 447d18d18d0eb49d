"""tobrelle-wayland under a real compositor, headless sway (and weston for a compositor without a layer
shell), driven as a person would: keys through wtype, pointer moves and buttons through a virtual
pointer, outputs added through swaymsg, screenshots of each output through grim.

With a long -delay a cover keeps showing its first frame, which must be tobrelle-render's one frame of
that output's seed: the first output's -seed N, the second's N+1. The two renderers' rasterisers round a
few edge pixels one step apart.
"""

import atexit
import json
import os
import re
import shutil
import signal
import tempfile
import time
import unittest

from bounds import wait_until
from lifetime import start_time
from linux_programs import lit_fraction, program_path, render_offscreen
from wayland_session import WaylandSession

HOLD_FIRST_FRAME = ["-delay", "100000000"]
START_BOUND = 20
END_BOUND = 10
SIZE = (1280, 720)  # a headless sway output's mode


_RUNNABLE_COPIES = {}


def runnable_by_test_user(path):
    """A copy of the built program that the test's user can run: the build may sit in a folder that only its
    owner may enter (root's home, say), and the compositor's clients run as the test's user."""
    if path not in _RUNNABLE_COPIES:
        folder = tempfile.mkdtemp(prefix="tobrelle-wayland-programs-")
        atexit.register(shutil.rmtree, folder, True)
        os.chmod(folder, 0o755)
        copy = os.path.join(folder, os.path.basename(path))
        shutil.copy(path, copy)
        os.chmod(copy, 0o755)
        _RUNNABLE_COPIES[path] = copy
    return _RUNNABLE_COPIES[path]


def program():
    return runnable_by_test_user(program_path("TOBRELLE_WAYLAND"))


def renderer():
    return program_path("TOBRELLE_RENDER")


def pointer_tool():
    return runnable_by_test_user(program_path("TOBRELLE_VIRTUAL_POINTER"))


def same_frame(shot, expected):
    """The screenshot is the rendered frame: hardly a channel more than one step away, and few even that.
    With another client on the output sway has been seen to leave a single pixel of its own on top."""
    if len(shot) != len(expected):
        return False
    off = 0
    far = 0
    for a, b in zip(shot, expected):
        if a != b:
            off += 1
            far += abs(a - b) > 1
    return far <= 3 * 4 and off < len(expected) // 300


class Frames:
    """tobrelle-render's first frames, made once for the whole file."""
    cache = {}

    @classmethod
    def of(cls, seed, directory, size=SIZE):
        key = (seed, size)
        if key not in cls.cache:
            cls.cache[key] = render_offscreen(renderer(), seed, size[0], size[1], 1, 16, directory)
        return cls.cache[key]


def wait_covered_by(s, output, seed, what, env=None):
    def shows_the_frame():
        width, height, shot = s.screenshot(output, env=env)
        return same_frame(shot, Frames.of(seed, s.dir, (width, height)))
    wait_until(shows_the_frame, what, START_BOUND)


def covered(s, output):
    """Anything but sway's plain background: veils."""
    return lit_fraction(s.screenshot(output)[2], threshold=100) > 0.02


def start_covered(s, *arguments, env=None):
    p = s.start([program(), "-seed", "21", *HOLD_FIRST_FRAME, *arguments], env=env)
    for i, output in enumerate(s.output_names()):
        wait_covered_by(s, output, 21 + i, f"{output} covered")
    return p


def walk(node):
    """Every node of sway's tree."""
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)


def fullscreen_app_ids(s):
    tree = json.loads(s.tool("swaymsg", "-r", "-t", "get_tree").stdout)
    return [n["app_id"] for n in walk(tree) if n.get("app_id") and n.get("fullscreen_mode") == 1]


class Covers(unittest.TestCase):
    def test_every_output_covered_over_a_fullscreen_program_with_veils_of_its_own(self):
        with WaylandSession("covers") as s:
            s.start(["weston-fullscreen"])
            app = '[app_id="org.freedesktop.weston.fullscreen"]'
            wait_until(lambda: "weston.fullscreen" in s.tool("swaymsg", "-t", "get_tree").stdout, "the program's window", START_BOUND)
            s.swaymsg(app, "fullscreen", "enable")
            wait_until(lambda: fullscreen_app_ids(s) == ["org.freedesktop.weston.fullscreen"], "the program fullscreen", START_BOUND)
            outputs = s.output_names()
            self.assertEqual(len(outputs), 2)
            before = s.screenshot(outputs[0])[2]
            self.assertNotEqual(Frames.of(5, s.dir), Frames.of(6, s.dir))
            p = s.start([program(), "-seed", "5", *HOLD_FIRST_FRAME])
            wait_covered_by(s, outputs[0], 5, "the first output covered over the fullscreen program")
            wait_covered_by(s, outputs[1], 6, "the second output covered with veils of its own")
            p.stop()
            wait_until(lambda: s.screenshot(outputs[0])[2] == before, "the fullscreen program shown again", END_BOUND)

    def test_an_output_added_while_it_runs_is_covered(self):
        with WaylandSession("output-added") as s:
            p = start_covered(s)
            s.swaymsg("create_output")
            outputs = wait_until(lambda: len(s.output_names()) == 3 and s.output_names(), "a third output", START_BOUND)
            wait_covered_by(s, outputs[2], 23, "the new output covered")
            self.assertIsNone(p.popen.poll(), p.stderr())
            p.stop()

    def test_an_output_removed_loses_its_cover_and_the_others_run_on(self):
        with WaylandSession("output-removed", outputs=1) as s:
            nested = s.nested_sway(2)
            first, second = s.output_names(env=nested)
            p = s.start([program(), "-seed", "21", *HOLD_FIRST_FRAME], env=nested)
            wait_covered_by(s, first, 21, "the first nested output covered", nested)
            wait_covered_by(s, second, 22, "the second nested output covered", nested)
            size_before = s.screenshot(second, env=nested)[:2]
            windows = json.loads(s.tool("swaymsg", "-r", "-t", "get_tree").stdout)
            first_window = next(n["id"] for n in walk(windows) if n.get("name", "").endswith(first))
            s.swaymsg(f"[con_id={first_window}]", "kill")
            wait_until(lambda: s.output_names(env=nested) == [second], "the first output gone", START_BOUND)
            # The second output's window now takes the outer output alone: its cover's first frame at that size.
            wait_until(lambda: s.screenshot(second, env=nested)[:2] != size_before, "the second output wider", START_BOUND)
            wait_covered_by(s, second, 22, "the second output covered at its new size", nested)
            self.assertIsNone(p.popen.poll(), p.stderr())
            p.stop()


class Ends(unittest.TestCase):
    def test_a_key_a_button_a_scroll_and_a_pointer_move_end_it_with_0(self):
        cases = [
            ("a key", lambda s: s.key("a")),
            ("a button", lambda s: s.pointer(pointer_tool(), "button")),
            ("a wheel's step", lambda s: s.pointer(pointer_tool(), "wheel")),
            ("a touchpad's scroll", lambda s: s.pointer(pointer_tool(), "scroll")),
            # 3 px in two moves is within the slack; 5 px more is beyond it
            ("a pointer move", lambda s: s.pointer(pointer_tool(), "move", "2", "0", "1", "0", "5", "0")),
        ]
        for what, act in cases:
            with self.subTest(what), WaylandSession("ends") as s:
                p = start_covered(s)
                act(s)
                self.assertEqual(p.wait(END_BOUND), 0, p.stderr())
                self.assertEqual(p.stderr(), "")
                for output in s.output_names():
                    self.assertFalse(covered(s, output), f"{output} still covered after {what}")

    def test_a_pointer_move_within_the_slack_does_not_end_it_and_no_cursor_shows(self):
        with WaylandSession("slack") as s:
            # The protocol's log: headless sway draws no cursor that a screenshot could show.
            p = start_covered(s, env=s.env(WAYLAND_DEBUG="client"))
            s.pointer(pointer_tool(), "move", "2", "0", "-1", "2", "1", "0")
            time.sleep(0.5)
            self.assertIsNone(p.popen.poll())
            log = p.stderr()
            self.assertRegex(log, r"wl_pointer@\d+\.enter\(\d+, wl_surface@")
            # Every entry over a cover takes the cursor away with the entry's own serial.
            for serial in re.findall(r"wl_pointer@\d+\.enter\((\d+), wl_surface@", log):
                self.assertRegex(log, rf"-> wl_pointer@\d+\.set_cursor\({serial}, nil, 0, 0\)")
            p.stop()

    def test_signals_end_it_by_that_signal_after_cleaning_up(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(sig.name), WaylandSession("signals") as s:
                p = start_covered(s)
                os.kill(p.pid, sig)
                self.assertEqual(p.wait(END_BOUND), -sig, p.stderr())
                self.assertEqual(p.stderr(), "")
                for output in s.output_names():
                    self.assertFalse(covered(s, output))


def lock_path(s):
    """The lock of the session's saver in the compositor's runtime folder."""
    return os.path.join(s.runtime, f"tobrelle-wayland-{s.display}.lock")


def holds_the_lock(s, p):
    """Whether `p` has written itself into the session's lock, as it does once it holds it."""
    try:
        with open(lock_path(s)) as f:
            return f.read().strip() == str(p.pid)
    except OSError:
        return False


def alive(pid, started):
    """Whether process `pid`, started at `started` (lifetime.start_time), still runs and is no zombie."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            stat = f.read()
    except OSError:
        return False
    fields = stat[stat.rindex(b")") + 2:].split()
    return fields[0] != b"Z" and int(fields[19]) == started


SECOND_START = re.compile(r"^tobrelle-wayland: another tobrelle-wayland \(process (\d+)\) runs in this session; "
                          r"this one ends$", re.M)


class OneSaverPerSession(unittest.TestCase):
    def test_a_second_start_ends_at_once_with_0_and_the_first_covers_on(self):
        with WaylandSession("second-start") as s:
            first = start_covered(s)
            wait_until(lambda: holds_the_lock(s, first), "the first one's lock", START_BOUND)
            second = s.start([program(), "-seed", "50", *HOLD_FIRST_FRAME])
            self.assertEqual(second.wait(END_BOUND), 0, second.stderr())
            self.assertEqual(SECOND_START.findall(second.stderr()), [str(first.pid)], second.stderr())
            self.assertIsNone(first.popen.poll(), first.stderr())
            # Still the first one's veils, with no cover of the second's over them.
            for i, output in enumerate(s.output_names()):
                wait_covered_by(s, output, 21 + i, f"{output} covered by the first one alone")
            # Once the first one ends, the lock is free for the next.
            s.key("a")
            self.assertEqual(first.wait(END_BOUND), 0, first.stderr())
            third = s.start([program(), "-seed", "60", *HOLD_FIRST_FRAME])
            wait_covered_by(s, s.output_names()[0], 60, "the next start covers")
            third.stop()

    def test_a_second_start_beside_one_waiting_with_idle_ends_at_once(self):
        with WaylandSession("second-idle") as s:
            waiting = s.start([program(), "--idle", "600"])
            wait_until(lambda: holds_the_lock(s, waiting), "the waiting one's lock", START_BOUND)
            second = s.start([program(), "-seed", "21", *HOLD_FIRST_FRAME])
            self.assertEqual(second.wait(END_BOUND), 0, second.stderr())
            self.assertEqual(SECOND_START.findall(second.stderr()), [str(waiting.pid)])
            self.assertIsNone(waiting.popen.poll(), waiting.stderr())
            for output in s.output_names():
                self.assertFalse(covered(s, output), f"{output} covered by a second saver")
            waiting.stop()

    def test_the_lock_of_a_killed_saver_is_taken_over(self):
        with WaylandSession("stale-lock") as s:
            killed = start_covered(s)
            wait_until(lambda: holds_the_lock(s, killed), "the first one's lock", START_BOUND)
            os.kill(killed.pid, signal.SIGKILL)
            self.assertEqual(killed.wait(END_BOUND), -signal.SIGKILL)
            self.assertTrue(os.path.exists(lock_path(s)), "the killed one's file is left behind")
            after = s.start([program(), "-seed", "70", *HOLD_FIRST_FRAME])
            wait_covered_by(s, s.output_names()[0], 70, "the next start covers in spite of the file left")
            self.assertTrue(holds_the_lock(s, after))
            after.stop()

    def test_swayidle_without_w_nudged_every_few_seconds_never_stacks_copies(self):
        # The manual page's old line: swayidle without -w runs the command on every timeout, and a nudge
        # within the pointer's slack makes the seat active again for swayidle but not for the saver.
        with WaylandSession("swayidle") as s:
            starts = os.path.join(s.dir, "starts")
            command = f"echo $$ >> {starts}; exec {program()} -seed 21 {' '.join(HOLD_FIRST_FRAME)}"
            daemon = s.start(["swayidle", "timeout", "2", command])
            savers = []  # (pid, start time) of every saver swayidle started
            self.addCleanup(lambda: [os.kill(pid, signal.SIGKILL) for pid, started in savers if alive(pid, started)])

            def started_count():
                try:
                    with open(starts) as f:
                        pids = [int(line) for line in f.read().split()]
                except OSError:
                    pids = []
                for pid in pids[len(savers):]:
                    savers.append((pid, start_time(pid)))
                return len(savers)

            def running():
                started_count()
                return [pid for pid, started in savers if alive(pid, started)]

            wait_until(lambda: started_count() == 1, "swayidle's first start", START_BOUND)
            first = savers[0][0]
            for i, output in enumerate(s.output_names()):
                wait_covered_by(s, output, 21 + i, f"{output} covered")
            for nudge, dx in enumerate(("2", "-2", "2")):
                s.pointer(pointer_tool(), "move", dx, "0")
                wait_until(lambda: started_count() == nudge + 2, f"swayidle's start after nudge {nudge + 1}",
                           START_BOUND)
                wait_until(lambda: running() == [first], f"the start after nudge {nudge + 1} ended at once",
                           END_BOUND)
            self.assertEqual(SECOND_START.findall(daemon.stderr()), [str(first)] * 3, daemon.stderr())
            # A person's move ends the one saver, and nothing is left covering.
            s.pointer(pointer_tool(), "move", "8", "0")
            wait_until(lambda: running() == [], "the saver ended by a move", END_BOUND)
            for output in s.output_names():
                self.assertFalse(covered(s, output), f"{output} still covered")
            daemon.stop()


class Idle(unittest.TestCase):
    def test_idle_covers_after_the_seconds_uncovers_on_a_key_and_covers_again(self):
        with WaylandSession("idle") as s:
            outputs = s.output_names()
            started = time.monotonic()
            p = s.start([program(), "--idle", "2", "-seed", "31", *HOLD_FIRST_FRAME])
            wait_covered_by(s, outputs[1], 32, "the outputs covered once the seat is idle")
            self.assertGreaterEqual(time.monotonic() - started, 2.0)
            s.key("a")
            wait_until(lambda: not covered(s, outputs[0]) and not covered(s, outputs[1]), "uncovered on the key", END_BOUND)
            self.assertIsNone(p.popen.poll(), p.stderr())
            uncovered = time.monotonic()
            wait_covered_by(s, outputs[0], 31, "covered again after 2 s more")
            self.assertGreaterEqual(time.monotonic() - uncovered, 1.0)
            os.kill(p.pid, signal.SIGTERM)
            self.assertEqual(p.wait(END_BOUND), -signal.SIGTERM, p.stderr())

    def test_idle_keeps_the_covers_when_a_nudge_within_the_slack_makes_the_seat_active(self):
        with WaylandSession("idle-nudge") as s:
            outputs = s.output_names()
            # The protocol's log shows the compositor's word that the seat is active again.
            p = s.start([program(), "--idle", "2", "-seed", "31", *HOLD_FIRST_FRAME], env=s.env(WAYLAND_DEBUG="client"))
            wait_covered_by(s, outputs[0], 31, "the outputs covered once the seat is idle")
            resumed = re.compile(r"(ext_idle_notification_v1|org_kde_kwin_idle_timeout)@\d+\.resumed\(\)")
            self.assertIsNone(resumed.search(p.stderr()))
            s.pointer(pointer_tool(), "move", "2", "0", "-1", "1")
            wait_until(lambda: resumed.search(p.stderr()), "the compositor's word that the seat is active", END_BOUND)
            for output in outputs:
                self.assertTrue(covered(s, output), f"{output} uncovered by the nudge")
            # Longer than the idle time: covers taken away would have been made again by now.
            time.sleep(2.5)
            self.assertEqual(len(re.findall(r"get_layer_surface\(", p.stderr())), len(outputs),
                             "the covers were taken away and made again")
            # A wheel's step is a person's input, as a key is.
            s.pointer(pointer_tool(), "wheel")
            wait_until(lambda: not covered(s, outputs[0]) and not covered(s, outputs[1]), "uncovered on the wheel", END_BOUND)
            self.assertIsNone(p.popen.poll())
            p.stop()


def frame_counter():
    return runnable_by_test_user(program_path("TOBRELLE_FRAME_COUNTER"))


COUNT_SECONDS = 3
# A busy machine's late wakes cost frames now and then, never add any: a program's rate must reach this
# share of what the compositor offered (drawing every other frame would not), and may pass the output's
# refresh by no more than its millisecond timer's rounding (30 Hz gives 30.3).
LOWEST_SHARE = 0.7
HIGHEST_SHARE = 1.05
REFRESH = {"HEADLESS-1": 30, "HEADLESS-2": 100}


def compositor_rates(s, outputs):
    """The frames a second the compositor offers each output, as the plain client counts them, all at once."""
    counters = {output: s.start([frame_counter(), output, str(COUNT_SECONDS)]) for output in outputs}
    rates = {}
    for output, counter in counters.items():
        if counter.wait(START_BOUND + COUNT_SECONDS) != 0:
            raise AssertionError(f"the frame counter failed on {output}: {counter.stderr()}")
        rates[output] = float(counter.stdout())
    return rates


def commits_per_second(p, seconds=COUNT_SECONDS):
    """Each surface's frames a second over `seconds`, from the protocol log of a program started with
    WAYLAND_DEBUG=client: every frame is a wl_surface.commit."""
    start = len(p.stderr())
    began = time.monotonic()
    time.sleep(seconds)
    log = p.stderr()
    elapsed = time.monotonic() - began
    counts = {}
    for surface in re.findall(r"-> wl_surface@(\d+)\.commit\(\)", log[start:]):
        counts[surface] = counts.get(surface, 0) + 1
    return {surface: count / elapsed for surface, count in counts.items()}


def done_per_second(p, seconds=COUNT_SECONDS):
    """The frame callbacks a second a plain client started with WAYLAND_DEBUG=client was answered."""
    start = len(p.stderr())
    began = time.monotonic()
    time.sleep(seconds)
    log = p.stderr()
    return len(re.findall(r"wl_callback@\d+\.done\(", log[start:])) / (time.monotonic() - began)


def cover_surfaces(log):
    """Each output's cover surface, by the output's name, from the protocol log."""
    names = dict(re.findall(r'wl_output@(\d+)\.name\("([^"]+)"\)', log))
    made = re.findall(r"get_layer_surface\(new id zwlr_layer_surface_v1@\d+, wl_surface@(\d+), wl_output@(\d+)", log)
    return {names[output]: surface for surface, output in made}


class FramePace(unittest.TestCase):
    def test_each_output_gets_frames_at_its_own_refresh_within_the_delay(self):
        with WaylandSession("frame-pace") as s:
            for output, refresh in REFRESH.items():
                s.swaymsg(f"output {output} mode --custom 320x240@{refresh}Hz")
            offered = compositor_rates(s, list(REFRESH))
            for output, refresh in REFRESH.items():
                self.assertGreater(offered[output], LOWEST_SHARE * refresh, offered)
                self.assertLess(offered[output], HIGHEST_SHARE * refresh, offered)
            # -delay 0: every frame each output asks for; the default: the same, up to 60 a second.
            for delay, cap in ((["-delay", "0"], None), ([], 60.0)):
                with self.subTest(delay=delay or "default"):
                    p = s.start([program(), *delay], env=s.env(WAYLAND_DEBUG="client"))
                    wait_until(lambda: len(cover_surfaces(p.stderr())) == 2, "both covers made", START_BOUND)
                    time.sleep(0.5)  # past the first frames
                    rates = commits_per_second(p)
                    for output, surface in cover_surfaces(p.stderr()).items():
                        lowest = LOWEST_SHARE * min(offered[output], cap or offered[output])
                        highest = HIGHEST_SHARE * min(REFRESH[output], cap or REFRESH[output])
                        got = rates.get(surface, 0.0)
                        self.assertGreater(got, lowest, f"{output}: {rates}, offered {offered}")
                        self.assertLess(got, highest, f"{output}: {rates}, offered {offered}")
                    p.stop()


class WithoutLayerShell(unittest.TestCase):
    def test_weston_gets_a_fullscreen_window_said_once_and_idle_is_refused(self):
        with WaylandSession("weston", compositor="weston") as s:
            p = s.start([program(), "-seed", "41", *HOLD_FIRST_FRAME])
            expected = Frames.of(41, s.dir, (640, 480))
            wait_until(lambda: same_frame(s.weston_screenshot()[2], expected), "weston's output covered by a fullscreen window", START_BOUND)
            self.assertEqual(p.stderr(), "tobrelle-wayland: the compositor has no layer shell (zwlr_layer_shell_v1): "
                                         "covering each output with a fullscreen window instead\n")
            p.stop()
            refused = s.start([program(), "--idle", "5"])
            self.assertEqual(refused.wait(END_BOUND), 1)
            lines = refused.stderr().splitlines()
            self.assertEqual(lines[-1], "tobrelle-wayland: --idle needs an idle protocol (ext-idle-notify-v1 or "
                                        "org_kde_kwin_idle) on a seat, and this compositor offers none")

    def test_the_fullscreen_window_too_gets_every_frame_the_compositor_asks_for(self):
        with WaylandSession("weston-pace", compositor="weston") as s:
            # The plain client here: weston's own, which draws at every frame callback.
            plain = s.start(["weston-simple-shm"], env=s.env(WAYLAND_DEBUG="client"))
            wait_until(lambda: "wl_callback" in plain.stderr(), "the plain client's frames", START_BOUND)
            offered = done_per_second(plain)
            plain.stop()
            self.assertGreater(offered, 20.0)
            p = s.start([program(), "-delay", "0"], env=s.env(WAYLAND_DEBUG="client"))
            wait_until(lambda: "set_fullscreen" in p.stderr(), "the fullscreen window", START_BOUND)
            time.sleep(0.5)
            rates = list(commits_per_second(p).values())
            self.assertEqual(len(rates), 1, rates)
            # weston's headless refresh is its own (about 40 a second here): the plain client's count bounds it,
            # with room for the plain client's own late wakes.
            self.assertGreater(rates[0], LOWEST_SHARE * offered, f"offered {offered}")
            self.assertLess(rates[0], offered / LOWEST_SHARE, f"offered {offered}")
            p.stop()

    def test_no_compositor_is_one_line_and_exit_1(self):
        with WaylandSession("none", compositor="none") as s:
            p = s.start([program()], env=s.env(WAYLAND_DISPLAY="wayland-nothing-here"))
            self.assertEqual(p.wait(END_BOUND), 1)
            self.assertEqual(p.stderr(), "tobrelle-wayland: cannot connect to the Wayland compositor 'wayland-nothing-here'\n")


if __name__ == "__main__":
    unittest.main()
