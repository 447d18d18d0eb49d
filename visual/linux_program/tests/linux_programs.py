"""What the end-to-end tests of tobrelle and tobrelle-wayland share: the programs as ctest names them, a
program started with its output kept, tobrelle-render's frames to hold a screen against, and the share of
a picture that is lit.
"""

import os
import subprocess
import unittest

from bounds import bound
from display_session import StartedProgram


def program_path(name):
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(f"{name} is not set: run this test through ctest")
    return value


def lit_fraction(rgb, threshold=60):
    """The share of pixels with a channel above `threshold`."""
    pixels = len(rgb) // 3
    lit = sum(1 for i in range(0, len(rgb), 3) if max(rgb[i], rgb[i + 1], rgb[i + 2]) > threshold)
    return lit / pixels if pixels else 0.0


def render_offscreen(renderer, seed, width, height, frames, step_ms, directory, look=()):
    """tobrelle-render's frame as RGB bytes; `look` holds look options and their values ("--veils", "1")."""
    path = os.path.join(directory, f"render-{seed}-{width}x{height}-{frames}-{'-'.join(look)}.png")
    subprocess.run([renderer, "--seed", str(seed), "--size", f"{width}x{height}", "--frames", str(frames),
                    "--step-ms", str(step_ms), *look, "--out", path], check=True, timeout=120)
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                          timeout=bound(60)).stdout


class Program(StartedProgram):
    """One program started on the session's display, in a process group of its own."""

    def __init__(self, popen, out_path, err_path):
        super().__init__(popen)
        self.out_path = out_path
        self.err_path = err_path

    def wait(self, timeout):
        """The exit code; fails when the program still runs after `timeout` seconds (stretched for a slow
        machine)."""
        try:
            return self.popen.wait(timeout=bound(timeout))
        except subprocess.TimeoutExpired:
            raise AssertionError(f"program {self.popen.args} still running after {bound(timeout):.1f} s") from None

    def stderr(self):
        with open(self.err_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stdout(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as f:
            return f.read()
