"""The engine in a real window under Wine (WglRenderPlatform, Wine's WGL over Mesa) against
tobrelle-render for the same seed, size, frames and step: the headless renderer must draw what
the window shows."""

import os
import subprocess
import unittest

from bounds import bound
from media import read_image
from wine_session import test_program
from wine_test_case import WineTestCase

CASES = [
    # seed, width, height, frames, step in ms, trail detail (the default's 256 where none)
    (7, 640, 480, 40, 16, None),  # trail of 256
    (3, 200, 150, 3, 40, None),  # trail of 128
    (5, 1024, 768, 30, 16, 512),  # a trail image twice as fine, the finest a screen of 768 lines holds
]


def frame_dump_path():
    return test_program("visual/wgl", "tobrelle-wgl-frame-dump.exe")


def compare(a, b):
    """(mean absolute difference per channel, fraction of channels more than 8 apart)."""
    total = 0
    far = 0
    count = 0
    for row_a, row_b in zip(a, b):
        for pa, pb in zip(row_a, row_b):
            for ca, cb in zip(pa, pb):
                d = abs(ca - cb)
                total += d
                far += d > 8
                count += 1
    return total / count, far / count


class WindowMatchesOffscreen(WineTestCase):
    SESSION = dict(sound=False)
    OWN_SESSION = False

    def test_window_frame_equals_tobrelle_render(self):
        renderer = os.environ["TOBRELLE_RENDER"]
        for seed, width, height, frames, step, detail in CASES:
            look = [] if detail is None else ["--trail-detail", str(detail)]
            with self.subTest(seed=seed, size=(width, height), detail=detail):
                with self.make_session(f"wgl-{seed}-{width}x{height}") as s:
                    dumped = os.path.join(s.dir, "window.ppm")
                    rc, log = s.run(frame_dump_path(),
                                    [str(seed), str(width), str(height), str(frames), str(step),
                                     s.unix_to_windows(dumped), *look[1:]], timeout=120)
                    self.assertEqual(rc, 0, log)
                    self.assertIn("ready 1", log)
                    if detail is not None:
                        self.assertIn(f"trail {detail} ", log)
                    print(log.strip())
                    rendered = os.path.join(s.dir, "offscreen.png")
                    subprocess.run([renderer, "--seed", str(seed), "--size", f"{width}x{height}",
                                    "--frames", str(frames), "--step-ms", str(step), *look, "--out", rendered],
                                   check=True, timeout=bound(120))
                    w1, h1, window_rows = read_image(dumped)
                    w2, h2, offscreen_rows = read_image(rendered)
                self.assertEqual((w1, h1), (width, height))
                self.assertEqual((w2, h2), (width, height))
                lit = sum(1 for row in window_rows for p in row if max(p) > 60)
                self.assertGreater(lit, width * height // 20, "the window frame is nearly black")
                mean, far = compare(window_rows, offscreen_rows)
                print(f"seed {seed} {width}x{height}: mean difference {mean:.3f}, {far:.4%} of channels more than 8 apart")
                # Both sides rasterise with Mesa's llvmpipe and have been byte-identical here; two
                # builds of the same float arithmetic (mingw-w64 and glibc maths, Wine's GLU and
                # Mesa's) could still round a vertex differently, never more.
                self.assertLess(mean, 0.05)
                self.assertLess(far, 0.0005)


if __name__ == "__main__":
    unittest.main()
