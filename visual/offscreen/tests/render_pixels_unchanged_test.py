"""tobrelle-render's pictures, byte for byte, against digests taken from an earlier build.

Work that only makes a frame cheaper (what is cleared, how the trail image gets into its texture) must not
move a single pixel. Each reference is the SHA-256 of the frame's raw RGB bytes, rows from the top, as
tobrelle-render wrote it and ImageMagick decodes it:

    tobrelle-render --seed S --size WxH --frames K --step-ms MS --out f.png
    convert f.png -depth 8 rgb:- | sha256sum

The digests were made that way from the build of commit 2460266, before any of that work, with Debian 12's
Mesa 22.3 (llvmpipe) and libpng; they hold with any LP_NUM_THREADS. `--print` prints the digests of the
build under test in the table's form, for taking new references after a deliberate change of the picture.

Usage: render_pixels_unchanged_test.py TOBRELLE_RENDER [--print]
"""

import hashlib
import os
import subprocess
import sys
import tempfile
import unittest

RENDERER = None

CASES = [
    # seed, size, frames, step in ms, SHA-256 of the RGB bytes
    (1, "1x1", 12, 16, "7ae09adbab3dfe51d9477fae6b2a73ea785f0c3c85a5fb7f56430a1f1719a44f"),  # trail of 1
    (4, "2x3", 12, 17, "b52d2157a8f387179267ed96c6cde9eb6440df49c2ec28d6d8c476e99a765801"),  # rows of 6 bytes
    (3, "200x150", 90, 16, "d4c738122eac1bbfba73a3533dd164152dc0e1b2a420e88359bedc59666e683c"),  # trail of 128
    (11, "200x150", 90, 17, "c07f841163fe01d074230e416b169afcaa1a0ec65c3bdcdcd60de72d7566abc6"),
    (2, "640x480", 60, 33, "3f17216ebc0383af777e922310b15d217829b3bb6e6005d7e48f71d7b4b32833"),  # trail of 256
    (7, "1920x1080", 45, 16, "91416af29f63a2ab6ded555036af32a3d739371437aee206b9b8d689474626f2"),  # window >> trail
]

# The trail detail of 256 is the picture above, and any finer one that a window cannot hold is lowered to what
# it holds: at 480 lines, 2048 is the 256 of the default.
DETAIL_CASES = [
    # seed, size, frames, step in ms (those of a case above, whose digest it gives), options
    (7, "1920x1080", 45, 16, ["--trail-detail", "256"]),
    (2, "640x480", 60, 33, ["--trail-detail", "2048"]),
]


def rendered_digest(folder, seed, size, frames, step, options=()):
    out = os.path.join(folder, f"{seed}-{size}.png")
    subprocess.run([RENDERER, "--seed", str(seed), "--size", size, "--frames", str(frames), "--step-ms", str(step),
                    *options, "--out", out], check=True, timeout=300)
    raw = subprocess.run(["convert", out, "-depth", "8", "rgb:-"], check=True, capture_output=True,
                         timeout=120).stdout
    width, height = (int(v) for v in size.split("x"))
    if len(raw) != width * height * 3:
        raise AssertionError(f"{out}: {len(raw)} bytes of RGB for {size}")
    return hashlib.sha256(raw).hexdigest()


class RenderPixelsUnchanged(unittest.TestCase):
    def test_frames_match_the_reference_digests(self):
        with tempfile.TemporaryDirectory(prefix="tobrelle-render-pixels-") as folder:
            for seed, size, frames, step, expected in CASES:
                with self.subTest(seed=seed, size=size, frames=frames, step=step):
                    self.assertEqual(rendered_digest(folder, seed, size, frames, step), expected)

    def test_the_trail_detail_of_256_and_one_the_window_lowers_to_it_draw_the_same_digests(self):
        digests = {case[:4]: case[4] for case in CASES}
        with tempfile.TemporaryDirectory(prefix="tobrelle-render-pixels-") as folder:
            for seed, size, frames, step, options in DETAIL_CASES:
                with self.subTest(seed=seed, size=size, options=options):
                    self.assertEqual(rendered_digest(folder, seed, size, frames, step, options),
                                     digests[(seed, size, frames, step)])


def print_table():
    with tempfile.TemporaryDirectory(prefix="tobrelle-render-pixels-") as folder:
        for seed, size, frames, step, _ in CASES:
            print(f'    ({seed}, "{size}", {frames}, {step}, "{rendered_digest(folder, seed, size, frames, step)}"),')


if __name__ == "__main__":
    RENDERER = sys.argv[1]
    if "--print" in sys.argv[2:]:
        print_table()
    else:
        unittest.main(argv=[sys.argv[0]], verbosity=2)
