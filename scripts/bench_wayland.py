"""CPU per frame of tobrelle-wayland under a headless sway (one 1024x768 output, pixman) beside tobrelle on
Xvfb at the same size, in the same run: with -delay 0 (tobrelle unpaced, tobrelle-wayland at every frame the
compositor asks for) and at the default pace, the program's own CPU
and the server's (sway's compositing, Xvfb's) per frame, and the ratios Wayland / X.

Frames are counted by Mesa's own frame-rate dump (GALLIUM_HUD with GALLIUM_HUD_DUMP_DIR, hidden) for both,
so the programs are measured unchanged. CPU is user and system time (all threads) from /proc over the same
seconds. Usage: bench_wayland.py [SECONDS]
"""

import os
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "visual", "wayland", "tests"), os.path.join(ROOT, "visual", "display_mode", "tests"),
                os.path.join(ROOT, "visual", "linux_program", "tests"),
                os.path.join(ROOT, "tests", "harness")]
from bench_display_mode import MODE, WARM_UP, cpu_seconds  # noqa: E402
from wayland_session import WaylandSession  # noqa: E402
from bounds import wait_until  # noqa: E402
from x_session import XSession  # noqa: E402

WAYLAND = os.path.join(ROOT, "build", "bench", "visual", "wayland", "tobrelle-wayland")
SIZE = (1024, 768)


def measure(session, argv, server_pid, seconds):
    """(frames per second, client ms of CPU a frame, server ms of CPU a frame) over `seconds`."""
    with tempfile.TemporaryDirectory() as hud:
        os.chmod(hud, 0o777)  # the Wayland session's programs run as another user when the bench runs as root
        env = session.env(GALLIUM_HUD="fps", GALLIUM_HUD_VISIBLE="false", GALLIUM_HUD_PERIOD="0.5",
                          GALLIUM_HUD_DUMP_DIR=hud)
        p = session.start(argv, env=env)
        dump = os.path.join(hud, "fps")
        wait_until(lambda: os.path.exists(dump) and os.path.getsize(dump) > 0, "the first frame-rate figure", 30)
        time.sleep(WARM_UP)
        with open(dump) as f:
            skip = len(f.read().split())
        c0, s0, t0 = cpu_seconds(p.pid), cpu_seconds(server_pid), time.monotonic()
        time.sleep(seconds)
        c1, s1, t1 = cpu_seconds(p.pid), cpu_seconds(server_pid), time.monotonic()
        with open(dump) as f:
            values = [float(v) for v in f.read().split()[skip:]]
        p.stop()
    fps = sum(values) / len(values) if values else 0.0
    frames = fps * (t1 - t0)
    if frames <= 0:
        sys.exit(f"no frames counted for {argv}")
    return fps, 1000.0 * (c1 - c0) / frames, 1000.0 * (s1 - s0) / frames


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 5.0
    for path in (MODE, WAYLAND):
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: make tools builds it")
    results = {}
    with XSession("bench-x", screen=SIZE) as x, WaylandSession("bench-wayland", outputs=1) as w:
        w.swaymsg("output", "HEADLESS-1", "mode", f"{SIZE[0]}x{SIZE[1]}")
        wait_until(lambda: w.screenshot("HEADLESS-1")[:2] == SIZE, f"sway's output at {SIZE[0]}x{SIZE[1]}", 10)
        for pace, arguments in (("-delay 0", ["-delay", "0"]), ("default pace", [])):
            results[("X", pace)] = measure(x, [MODE, "-root", *arguments], x.x_server.pid, seconds)
            results[("Wayland", pace)] = measure(w, [WAYLAND, *arguments], w.server.pid, seconds)
    for pace in ("-delay 0", "default pace"):
        for side, program in (("X", "tobrelle on Xvfb"), ("Wayland", "tobrelle-wayland on sway")):
            fps, client, server = results[(side, pace)]
            print(f"{program:26} {SIZE[0]}x{SIZE[1]} {pace:12}: {fps:6.1f} frames/s, {client:6.2f} ms CPU a frame "
                  f"(+ {server:5.2f} ms the server's)")
        _, xc, xs = results[("X", pace)]
        _, wc, ws = results[("Wayland", pace)]
        print(f"  Wayland / X, {pace}: program {wc / xc:.2f}, program and server {(wc + ws) / (xc + xs):.2f}")


if __name__ == "__main__":
    main()
