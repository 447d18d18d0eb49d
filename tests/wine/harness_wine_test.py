"""The harness itself: a display, the probe's view of windows, input, screenshots, stopping by pid, and
nothing left running by a test that is killed.

    harness_wine_test.py --hold-session NAME   (a test process to be killed: see the kill-safety case)
"""

import json
import os
import re
import signal
import subprocess
import sys
import time
import unittest

import bounds
from bounds import bound, wait_until
from lifetime import start_time
from display_session import start_in_own_group
from wine_session import WineProcess, WineSession, probe_path


def hold_a_session(name):
    """A test process that is to be killed: a session with a program's window up, then only waiting."""
    with WineSession(name) as s:
        decoy = s.start(probe_path(), ["decoy-saver", "600"], name="decoy")
        s.wait_window("Screensaver", cls="WindowsScreenSaverClass", visible=True)
        print(json.dumps({"x_server": [s.x_server.pid, start_time(s.x_server.pid)],
                          "program": [decoy.program_pid(), start_time(decoy.program_pid())],
                          "prefix": os.path.abspath(s.prefix)}), flush=True)
        time.sleep(bound(600))


def processes_of_prefix(prefix):
    """The processes whose environment names Wine prefix `prefix`: its wineserver and Windows programs."""
    found = []
    mark = b"WINEPREFIX=" + os.fsencode(prefix)
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if mark in f.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            continue
    return found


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

    def test_the_display_state_reaches_a_program_as_windows_sends_it(self):
        # The probe writes the setting into the other process, where the pointer it sends must point.
        with WineSession("display-state") as s:
            decoy = s.start(probe_path(), ["decoy-saver", "30"], name="decoy")
            w = s.wait_window("Screensaver", cls="WindowsScreenSaverClass", visible=True)
            for state in (0, 2, 1):  # off, dimmed, on
                # Every top-level window of the process takes it, Wine's own hidden ones too.
                self.assertGreaterEqual(int(s.probe("display-state", w.pid, "console", state)), 1)
            self.assertEqual(re.findall(r"^power (\S+) (\d+)", decoy.output(), re.M),
                             [("6fe69556-704a-47a0-8f24-c28d936fda47", v) for v in ("0", "2", "1")])
            decoy.stop()

    def test_close_stops_what_the_session_started(self):
        with WineSession("stop") as s:
            p = s.start(probe_path(), ["decoy-saver", "300"], name="decoy")
            s.wait_window("Screensaver")
        self.assertIsNotNone(p.poll(), "the session left its program running")
        self.assertIsNone(s.x_server)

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

    def test_a_run_whose_wine_client_lost_its_wineserver_is_run_once_more(self):
        # Stand-ins for two starts of one program: the first as Wine's lost start shows (its message, then the
        # debugger waiting for ever), the second one that runs to its end.
        starts = iter(["echo 'wine client error:90: write: Bad file descriptor'; exec sleep 600",
                       "echo ran; exit 3"])
        stand_ins = []

        class Session(WineSession):
            def start(self, exe, args=(), cwd=None, name=None, env=None):
                log_path, = self.numbered_paths("-stand-in.log")
                with open(log_path, "wb") as log:
                    popen = start_in_own_group(["sh", "-c", next(starts)], None, log, subprocess.STDOUT)
                stand_ins.append(self.adopt(WineProcess(popen, "stand-in", log_path)))
                return stand_ins[-1]

        with Session("lost-server") as s:
            rc, out = s.run("stand-in", timeout=60)
            self.assertEqual((rc, out.strip()), (3, "ran"))
            self.assertEqual(len(stand_ins), 2)
            self.assertIsNotNone(stand_ins[0].poll(), "the lost start was stopped")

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
            self.assertAlmostEqual(bounds._factor_for(cores, load, machine), stretch, msg=i)

    def test_a_killed_test_process_leaves_nothing_running(self):
        # SIGKILL as a time limit sends it, SIGTERM as a polite stop does: neither runs the test's clean-up.
        for sig in (signal.SIGKILL, signal.SIGTERM):
            with self.subTest(signal=sig.name):
                test = subprocess.Popen([sys.executable, "-u", os.path.abspath(__file__), "--hold-session",
                                         f"killed-{sig.name}"], stdout=subprocess.PIPE, text=True)
                self.addCleanup(test.kill)
                line = test.stdout.readline()
                self.assertTrue(line, "the held session did not come up")
                held = json.loads(line)
                self.assertTrue(processes_of_prefix(held["prefix"]), "Wine runs in the prefix")
                os.kill(test.pid, sig)
                test.wait(timeout=bound(10))

                def gone(pid, started):
                    return start_time(pid) != started
                wait_until(lambda: gone(*held["x_server"]) and gone(*held["program"])
                           and not processes_of_prefix(held["prefix"]),
                           f"the X server, the program or Wine of a test killed by {sig.name} still runs",
                           timeout=30)

    def test_paths_map_to_the_z_drive_both_ways(self):
        p = "/tmp/a b/Tobrelle.ini"
        self.assertEqual(WineSession.unix_to_windows(p), "Z:\\tmp\\a b\\Tobrelle.ini")
        self.assertEqual(WineSession.windows_to_unix("Z:\\tmp\\a b\\Tobrelle.ini"), p)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--hold-session"]:
        hold_a_session(sys.argv[2])
    else:
        unittest.main()
