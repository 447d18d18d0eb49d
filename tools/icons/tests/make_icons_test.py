"""The icon tool as the build runs it: both icons made again byte for byte, each image where its directory
says, the full-colour pictures see-through only at the rounded corners, and the 256-pixel one a PNG."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make_icons.py")
ICONS = {"tobrelle-shell.ico": (0, 8), "tobrelle-saver.ico": (16, 4)}  # the few-colour image: count byte, bits
SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def make(folder):
    subprocess.run([sys.executable, TOOL, folder], check=True, timeout=300)
    made = {}
    for name in ICONS:
        with open(os.path.join(folder, name), "rb") as f:
            made[name] = f.read()
    return made


def images(data):
    """(width, colour count, bits, image bytes) of every image of an .ico."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind) == (0, 1), (reserved, kind)
    found = []
    for i in range(count):
        width, height, colours, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        assert width == height and planes == 1, (width, height, planes)
        assert offset + length <= len(data), "an image beyond the file's end"
        found.append((width or 256, colours, bits, data[offset:offset + length]))
    return found


def png_alpha(data):
    """(width, the alpha byte of every pixel, rows top first) of an 8-bit RGBA PNG the tool writes (filter 0)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack_from(">I", data, pos)
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        assert struct.unpack_from(">I", data, pos + 8 + length)[0] == zlib.crc32(kind + body), kind
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type = header[:4]
    assert (depth, colour_type) == (8, 6), header
    raw = zlib.decompress(idat)
    stride = 1 + 4 * width
    return width, [[raw[y * stride + 1 + 4 * x + 3] for x in range(width)] for y in range(height)]


def dib_alpha(data):
    """(width, alpha rows top first) of a 32-bit icon DIB, checking its header and AND mask."""
    size, width, height, planes, bits = struct.unpack_from("<IiiHH", data, 0)
    assert (size, height, planes, bits) == (40, 2 * width, 1, 32), (size, width, height, planes, bits)
    pixels = data[40:40 + 4 * width * width]
    mask_row = (width + 31) // 32 * 4
    mask = data[40 + 4 * width * width:]
    assert len(mask) == mask_row * width, "an AND mask of the picture's size"
    rows = []
    for y in range(width):  # bottom-up
        alphas = [pixels[4 * (y * width + x) + 3] for x in range(width)]
        for x, a in enumerate(alphas):
            transparent = bool(mask[y * mask_row + x // 8] & (0x80 >> (x % 8)))
            assert transparent == (a == 0), (width, x, y, a)
        rows.append(alphas)
    return width, rows[::-1]


class MakeIconsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            cls.made, cls.again = make(first), make(second)

    def test_made_again_byte_for_byte(self):
        self.assertEqual(self.made, self.again)

    def test_each_icon_holds_its_few_colour_image_and_the_full_colour_sizes(self):
        for name, (colours, bits) in ICONS.items():
            with self.subTest(icon=name):
                found = [(w, c, b) for w, c, b, _ in images(self.made[name])]
                self.assertEqual(found, [(32, colours, bits)] + [(s, 0, 32) for s in SIZES])

    def test_the_full_colour_pictures_see_through_only_at_their_corners(self):
        full = [image for image in images(self.made["tobrelle-shell.ico"]) if image[2] == 32]
        self.assertEqual(full, [image for image in images(self.made["tobrelle-saver.ico"]) if image[2] == 32],
                         "the two programs share their full-colour pictures")
        for width, _, _, data in full:
            with self.subTest(size=width):
                size, alpha = png_alpha(data) if width == 256 else dib_alpha(data)
                self.assertEqual(size, width)
                if width == 256:
                    self.assertNotIn(b"tIME", data, "no time stamp, or the build would differ each run")
                last = width - 1
                for x, y in ((0, 0), (last, 0), (0, last), (last, last)):
                    self.assertEqual(alpha[y][x], 0, f"corner {x}, {y}")
                middle = width // 2
                for x, y in ((middle, middle), (middle, 0), (0, middle), (last, middle), (middle, last)):
                    self.assertEqual(alpha[y][x], 255, f"opaque at {x}, {y}")
                # The rounded edge is smoothed: some pixels lie between.
                self.assertTrue(any(0 < a < 255 for row in alpha for a in row))


if __name__ == "__main__":
    unittest.main(verbosity=2)
