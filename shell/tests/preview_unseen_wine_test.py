"""The live previews draw only while they can be seen: the shell's "/p" preview in a Screen Saver Settings
pane of another process, with that window minimised or hidden, and the look dialog's pane, with the look
dialog minimised, draw no frames and take next to no CPU; shown again, they draw again.

Frames are counted from a relay trace of opengl32's glReadPixels, which every preview frame calls once to take
the finished frame (as BGRA); CPU is the Windows program's own Linux process (user + system time, Mesa's
threads and Wine's share included)."""

import os
import re
import time
import unittest

from bounds import wait_until
from look_dialog_wine_test import LOOK_CAPTION, LOOK_CLASS, LookCase
from show_mode_wine_test import ShellCase

RELAY_KEY = r"HKCU\Software\Wine\Debug"
SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_RESTORE = 0, 5, 6, 9
# How long each state is looked at: 30 frames a second would give 60 frames.
STRETCH = 2.0
# A preview that draws takes some per cent of a core here (10 to 12 % at 152 x 112 with the trace on); one
# that sleeps on its messages, what Wine's own timers take: 0.0 to 0.5 % for "/p", 0.8 to 1.4 % for the
# settings dialog's process, whose seven skinned buttons each look for the pointer ten times a second. The
# bound tells drawing from not drawing, with room for a busy machine; it is no target for either cost.
MOST_CPU_UNSEEN = 3.0  # % of a core


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class UnseenCase:
    """What both tests share: the frames a traced program has read back, and a stretch of it measured."""

    def trace_frames(self):
        s = self.session
        s.reg_add(RELAY_KEY, "RelayInclude", "opengl32.glReadPixels")
        self.addCleanup(s.run, "reg", ["delete", RELAY_KEY, "/v", "RelayInclude", "/f"], 60)
        s.wine_debug = "-all,+relay"

    def untraced(self):
        self.session.wine_debug = "-all"

    @staticmethod
    def frames(program):
        # The relay prints the 32-bit format as the whole 64-bit slot it was passed in, whose upper half is
        # whatever the stack held: only its low eight digits count. The engine's own read of its trail image
        # asks for RGB.
        return len(re.findall(r"Call opengl32\.glReadPixels\((?:[0-9a-f]+,){4}[0-9a-f]*000080e1,", program.output()))

    def wait_for_frames(self, program, what):
        """Waits for two frames more than now: the drawing has (again) begun."""
        count = self.frames(program)
        wait_until(lambda: self.frames(program) >= count + 2, f"no frames {what}", timeout=15)

    def measure(self, program, pid):
        """(frames, % of a core) of `program` (process `pid`) over STRETCH seconds."""
        frames, cpu, at = self.frames(program), cpu_seconds(pid), time.monotonic()
        time.sleep(STRETCH)
        seconds = time.monotonic() - at
        return self.frames(program) - frames, 100.0 * (cpu_seconds(pid) - cpu) / seconds

    def assert_unseen_then_seen(self, program, pid, ways):
        """For each (name, hide, show) of `ways`: once `hide` has put the pane's window away, no frames and next
        to no CPU; once `show` has brought it back, frames again."""
        self.wait_for_frames(program, "at the start")
        for name, hide, show in ways:
            with self.subTest(name):
                hide()
                frames, cpu = self.measure(program, pid)
                print(f"{name}: {frames} frames, {cpu:.1f} % of a core in {STRETCH:.0f} s")
                # The frame that was under way as the window went may still end.
                self.assertLessEqual(frames, 1, f"frames drawn while {name}")
                self.assertLess(cpu, MOST_CPU_UNSEEN, f"the CPU of a preview that draws while {name}")
                show()
                self.wait_for_frames(program, f"once {name} no more")


class ScreenSaverSettingsPaneTest(UnseenCase, ShellCase):
    def test_the_preview_sleeps_while_its_owner_is_minimised_or_hidden_and_draws_when_shown(self):
        s = self.session
        host, pane = self.start_host()
        owner = s.wait_window("Preview host")
        self.trace_frames()
        shell = self.start_shell("/p", str(pane))
        self.untraced()
        pid = shell.program_pid()

        def show(sw):
            return lambda: s.probe("show", owner.hwnd, sw)  # returns once the host's thread has done it

        self.assert_unseen_then_seen(shell, pid, (
            ("minimised", show(SW_MINIMIZE), show(SW_RESTORE)),
            ("hidden", show(SW_HIDE), show(SW_SHOW)),
        ))
        s.post(pane, 0x10)  # WM_CLOSE: the pane goes, and the preview with it
        self.assertEqual(shell.wait(10), 0)
        host.stop()


class LookDialogPaneTest(UnseenCase, LookCase):
    def test_the_look_dialogs_pane_sleeps_while_its_dialog_is_minimised_and_draws_while_it_shows(self):
        s = self.session
        self.trace_frames()
        self.open_dialog()
        self.untraced()
        self.open_look()
        pid = self.shell.program_pid()
        look = self.look_dialog.hwnd
        # The look dialog is a top-level window of its own, owned by none (hiding it ends it, as a modal form
        # ends when hidden): minimised, as the desktop's "show desktop" minimises every window, it shows nothing.
        self.assert_unseen_then_seen(self.shell, pid, (
            ("minimised", lambda: s.probe("show", look, SW_MINIMIZE), lambda: s.probe("show", look, SW_RESTORE)),
        ))
        # With the settings dialog minimised, the look dialog stays on screen: its pane draws on.
        s.probe("show", self.dialog.hwnd, SW_MINIMIZE)
        self.assertTrue(s.find_window(LOOK_CAPTION, cls=LOOK_CLASS).visible)
        frames, _ = self.measure(self.shell, pid)
        self.assertGreater(frames, 0, "no frames in the look dialog's pane, which is still on screen")


if __name__ == "__main__":
    unittest.main()
