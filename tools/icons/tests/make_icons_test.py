"""The icon tool as the build runs it: both icons made again byte for byte, each image where its directory
says, the full-colour pictures see-through only at the rounded corners, the 256-pixel one a PNG, the 16-pixel
one drawn for its size, and the few-colour 32 x 32 images the same picture with the same corners seen
through."""

import math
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


def dib_pixels(data):
    """Rows top first of (r, g, b, a) of a 32-bit icon DIB."""
    _, width = struct.unpack_from("<Ii", data, 0)
    pixels = data[40:40 + 4 * width * width]
    rows = [[(pixels[i + 2], pixels[i + 1], pixels[i], pixels[i + 3])
             for i in range(4 * y * width, 4 * (y + 1) * width, 4)] for y in range(width)]
    return rows[::-1]


def few_colour_dib(data):
    """(palette, rows top first of (palette index, AND mask bit)) of a 4- or 8-bit icon DIB."""
    size, width, height, planes, bits, _, _, _, _, used = struct.unpack_from("<IiiHHIIiiI", data, 0)
    assert (size, height, planes) == (40, 2 * width, 1) and bits in (4, 8), (size, width, height, planes, bits)
    count = used or 1 << bits
    palette = [tuple(data[40 + 4 * i:40 + 4 * i + 3][::-1]) for i in range(count)]
    xor_row = (width * bits + 31) // 32 * 4
    mask_row = (width + 31) // 32 * 4
    xor_at = 40 + 4 * count
    mask_at = xor_at + xor_row * width
    assert len(data) == mask_at + mask_row * width, "an XOR bitmap and an AND mask of the picture's size"
    rows = []
    for y in range(width):  # bottom-up
        row = []
        for x in range(width):
            byte = data[xor_at + y * xor_row + x * bits // 8]
            index = byte >> (8 - bits - x * bits % 8) & ((1 << bits) - 1)
            masked = bool(data[mask_at + y * mask_row + x // 8] & (0x80 >> (x % 8)))
            row.append((index, masked))
        rows.append(row)
    return palette, rows[::-1]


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


    def test_the_16_pixel_picture_is_drawn_for_its_size(self):
        # Lines a pixel wide in a few colours, crisp at 1:1; a downscale of the large picture blends its glows
        # into some two hundred colours.
        sixteen = next(data for width, _, bits, data in images(self.made["tobrelle-shell.ico"])
                       if width == 16 and bits == 32)
        rows = dib_pixels(sixteen)
        colours = {p[:3] for row in rows for p in row if p[3] == 255}
        self.assertLessEqual(len(colours), 16, "a picture of a few colours")
        # Each veil's line in its full colour over the night-blue ground, where a downscale dims a thin line.
        for veil in ((255, 214, 40), (255, 70, 170), (60, 200, 255)):
            lit = tuple(min(255, v + g) for v, g in zip(veil, (14, 16, 60)))
            self.assertTrue(any(all(abs(a - b) <= 8 for a, b in zip(p[:3], lit)) for row in rows for p in row), veil)

    def test_the_few_colour_images_are_the_32_pixel_picture_with_its_corners_seen_through(self):
        full = next(data for width, _, bits, data in images(self.made["tobrelle-shell.ico"])
                    if width == 32 and bits == 32)
        picture = dib_pixels(full)
        # How near each pixel's colour stands to the full-colour picture's, at most on average.
        for name, (count, bits, mean_distance) in {"tobrelle-saver.ico": (16, 4, 40),
                                                   "tobrelle-shell.ico": (256, 8, 10)}.items():
            with self.subTest(icon=name):
                width, _, found_bits, data = images(self.made[name])[0]
                self.assertEqual((width, found_bits), (32, bits))
                palette, rows = few_colour_dib(data)
                self.assertEqual(len(palette), count)
                distances = []
                for y, (row, full_row) in enumerate(zip(rows, picture)):
                    for x, ((index, masked), pixel) in enumerate(zip(row, full_row)):
                        # Seen through where the full-colour picture is less than half covered, and black
                        # there, so that the screen shows through unchanged.
                        self.assertEqual(masked, pixel[3] < 128, (x, y))
                        if masked:
                            self.assertEqual(palette[index], (0, 0, 0), (x, y))
                        else:
                            distances.append(math.dist(palette[index], pixel[:3]))
                for x, y in ((0, 0), (31, 0), (0, 31), (31, 31)):
                    self.assertTrue(rows[y][x][1], f"corner {x}, {y} seen through")
                self.assertFalse(any(masked for row in rows[12:20] for _, masked in row[12:20]), "opaque in the middle")
                self.assertLess(sum(distances) / len(distances), mean_distance)


if __name__ == "__main__":
    unittest.main(verbosity=2)
