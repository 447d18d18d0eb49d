#!/usr/bin/env python3
"""CPU of each of Tobrelle's programs while it is shown and while nothing of it can be seen, in one run, beside
the goal: at most 1 % of a core while nothing is seen.

  Tobrelle.dll under Wine (640x480): the display turned off as Windows tells a program of it, WM_POWERBROADCAST
    with a POWERBROADCAST_SETTING for GUID_CONSOLE_DISPLAY_STATE ("off") written into its process (the
    probe's display-state; Wine sends no such notification);
  the shell's preview "Tobrelle.scr /p" in a 152x112 pane of another process: the Screen Saver Settings'
    stand-in (the probe's preview host) minimised, then hidden;
  the look dialog's pane ("Tobrelle.scr /c", 映像…): the look dialog minimised, as "show desktop" minimises
    every window (it is owned by none: with the settings dialog minimised it stays on screen and rightly draws),
    beside what the settings dialog takes alone before the look dialog opens (its skinned buttons' hover
    timers);
  the X11 display mode tobrelle in a 640x480 window on Xvfb: another window mapped over the whole of it;
  tobrelle-wayland under headless sway: the nested sway it runs on (WLR_BACKENDS=wayland, one output) has
    its output's window on a workspace of the outer sway that is not shown, which sends that window no frame
    callbacks, so the nested sway shows nothing and asks its clients for no frames; a plain client that draws
    on frame callbacks (weston-simple-egl) is measured the same way, to show that nothing is drawn there.

CPU is the program's process (user + system time, all its threads: Mesa's and, under Wine, Wine's share) from
/proc over SECONDS, after WARM_UP seconds in each state, in % of one core. Usage: bench_unseen.py [SECONDS]
"""

import os
import shutil
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "scripts"), os.path.join(ROOT, "tests", "wine"),
                os.path.join(ROOT, "visual", "wayland", "tests"), os.path.join(ROOT, "visual", "display_mode", "tests"),
                os.path.join(ROOT, "tests", "harness")]

import tobrelle_wine  # noqa: E402
from bench_display_mode import MODE, WARM_UP, cpu_seconds  # noqa: E402
from bench_preview import wait_output  # noqa: E402
from bench_wayland import WAYLAND  # noqa: E402
from program_names import (COMMAND_CLASS, SETTINGS_DIALOG_CAPTION, SETTINGS_DIALOG_CLASS,  # noqa: E402
                           VISUAL_WINDOW_TITLE)
from wayland_session import WaylandSession  # noqa: E402
from x_session import XSession  # noqa: E402

GOAL = 1.0  # % of a core while nothing is seen
SIZE = (640, 480)
SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_RESTORE = 0, 5, 6, 9
DISPLAY_OFF, DISPLAY_ON = 0, 1
LOOK_CAPTION, LOOK_CLASS = "映像", "Tesvarin_L"
WM_CLOSE = 0x10


def load(pid, seconds):
    """% of a core of process `pid` over `seconds`, after the warm-up."""
    time.sleep(WARM_UP)
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def states(pid, seconds, unseen):
    """The row of one program: its CPU shown, then for each (how, hide, show) of `unseen` while hidden so,
    shown again after each."""
    shown = load(pid, seconds)
    hidden = []
    for how, hide, show in unseen:
        hide()
        hidden.append((how, load(pid, seconds)))
        show()
    return shown, hidden


def saver_under_wine(seconds):
    with tobrelle_wine.WineSession("unseen-saver", sound=False, screen=SIZE) as s:
        saver = s.start(tobrelle_wine.dist_path("Tobrelle.dll"), name="Tobrelle.dll")
        window = s.wait_window(VISUAL_WINDOW_TITLE, timeout=30, visible=True)
        pid = saver.program_pid()

        def display(state):
            def tell():
                if int(s.probe("display-state", window.pid, "console", state)) < 1:
                    sys.exit("no window of Tobrelle.dll took the display's state")
            return tell

        row = states(pid, seconds, [("the display off (GUID_CONSOLE_DISPLAY_STATE)", display(DISPLAY_OFF),
                                     display(DISPLAY_ON))])
        saver.stop()
    return row


def preview_under_wine(seconds):
    with tobrelle_wine.WineSession("unseen-preview", sound=False) as s:
        host = s.start(tobrelle_wine.probe_path(), ["preview-host", "152", "112", "600"], name="host")
        pane = int(wait_output(host, r"ready (\d+)").group(1))
        owner = s.wait_window("Preview host").hwnd
        shell = s.start(tobrelle_wine.dist_path("Tobrelle.scr"), ["/p", str(pane)], name="Tobrelle.scr")
        pid = shell.program_pid()

        def show(sw):
            return lambda: s.probe("show", owner, sw)

        row = states(pid, seconds, [("the Screen Saver Settings minimised", show(SW_MINIMIZE), show(SW_RESTORE)),
                                    ("the Screen Saver Settings hidden", show(SW_HIDE), show(SW_SHOW))])
        s.post(pane, WM_CLOSE)  # the pane goes, and the preview with it
        shell.wait(15)
        host.stop()
    return row


def look_pane_under_wine(seconds):
    with tobrelle_wine.WineSession("unseen-look", sound=False) as s:
        # The settings dialog reads and writes Tobrelle.ini beside it: a copy of its own, never dist's.
        folder = os.path.join(s.dir, "saver")
        os.makedirs(folder)
        for name in ("Tobrelle.scr", "Tobrelle.dll"):
            shutil.copy(tobrelle_wine.dist_path(name), folder)
        shell = s.start(os.path.join(folder, "Tobrelle.scr"), ["/c"], cwd=s.dir, name="Tobrelle.scr")
        dialog = s.wait_ready(SETTINGS_DIALOG_CAPTION, timeout=30, cls=SETTINGS_DIALOG_CLASS)
        pid = shell.program_pid()
        # What the settings dialog takes by itself, the pointer at rest off it: each of its skinned buttons
        # looks for the pointer ten times a second for as long as it lives, and so do the look dialog's two.
        s.mouse_move(0, 0)
        alone = load(pid, seconds)
        # Its buttons by place: the file button, 映像…, その他…, then Set and Cancel.
        buttons = sorted((c for c in s.children(dialog.hwnd) if c.cls == COMMAND_CLASS),
                         key=lambda c: (c.rect[1], c.rect[0]))
        left, top, right, bottom = buttons[1].rect
        s.mouse_move((left + right) // 2, (top + bottom) // 2)
        s.click()
        look = s.wait_window(LOOK_CAPTION, timeout=20, cls=LOOK_CLASS, visible=True).hwnd
        s.mouse_move(0, 0)

        def show(sw):
            return lambda: s.probe("show", look, sw)

        row = states(pid, seconds, [(f"the look dialog minimised (the settings dialog alone: {alone:.1f})",
                                     show(SW_MINIMIZE), show(SW_RESTORE))])
        shell.stop()
    return row


def display_mode_on_xvfb(seconds):
    with XSession("unseen-x", screen=SIZE) as s:
        window = s.x.create_window(0, 0, *SIZE)
        mode = s.start([MODE, "-window-id", str(window)])
        cover = []

        def cover_it():
            cover.append(s.x.create_window(0, 0, *SIZE))  # mapped over the whole of it

        row = states(mode.pid, seconds, [("another window over the whole of it", cover_it,
                                          lambda: s.x.destroy(cover.pop()))])
        if mode.popen.poll() is not None:
            sys.exit(f"tobrelle ended by itself: {mode.stderr()}")
        mode.stop()
    return row


def on_nested_sway(argv, seconds):
    """The row of Wayland client `argv` on a nested sway of one output, whose window in the outer sway is
    then put on a workspace not shown."""
    with WaylandSession("unseen-wayland", outputs=1) as s:
        s.swaymsg("output", "HEADLESS-1", "mode", f"{SIZE[0]}x{SIZE[1]}")
        nested = s.nested_sway(1)
        client = s.start(argv, env=nested)
        row = states(client.pid, seconds, [("its output's window on a workspace not shown",
                                            lambda: s.swaymsg("workspace", "2"), lambda: s.swaymsg("workspace", "1"))])
        if client.popen.poll() is not None:
            sys.exit(f"{argv[0]} ended by itself: {client.stderr()}")
        client.stop()
    return row


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 5.0
    for path in (MODE, WAYLAND):
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: make tools builds it")
    tobrelle_wine.prepare_standalone(ROOT, "bench")
    programs = [
        (f"Tobrelle.dll under Wine, {SIZE[0]}x{SIZE[1]}", lambda: saver_under_wine(seconds)),
        ("Tobrelle.scr /p, a 152x112 pane", lambda: preview_under_wine(seconds)),
        ("the look dialog's pane", lambda: look_pane_under_wine(seconds)),
        (f"tobrelle on Xvfb, {SIZE[0]}x{SIZE[1]}", lambda: display_mode_on_xvfb(seconds)),
        (f"tobrelle-wayland on sway, {SIZE[0]}x{SIZE[1]}", lambda: on_nested_sway([WAYLAND], seconds)),
        ("(weston-simple-egl, for comparison)", lambda: on_nested_sway(["weston-simple-egl"], seconds)),
    ]
    print(f"CPU in % of one core over {seconds:.0f} s after {WARM_UP:.0f} s in each state; "
          f"the goal: at most {GOAL:g} % while nothing is seen")
    print(f"  {'program':42} {'shown':>6}  {'unseen':>6}  how nothing is seen")
    for name, measure in programs:
        shown, hidden = measure()
        for k, (how, cpu) in enumerate(hidden):
            verdict = "within the goal" if cpu <= GOAL else "ABOVE THE GOAL"
            first = (name, f"{shown:6.1f}") if k == 0 else ("", "")
            print(f"  {first[0]:42} {first[1]:>6}  {cpu:6.1f}  {how}: {verdict}", flush=True)


if __name__ == "__main__":
    main()
