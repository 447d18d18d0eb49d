"""The committed button skins are exactly what the generator makes, and have the shape and roles the
button's painting relies on."""

import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import generate_skins  # noqa: E402

COMMITTED = os.environ.get("TOBRELLE_SKINS_DIR", os.path.join(HERE, "..", "..", "..", "shell", "toolkit", "win32", "skins"))


def read(name):
    with open(os.path.join(COMMITTED, name + ".bmp"), "rb") as f:
        return f.read()


def pixel(data, x, y):
    """(r, g, b) at x, y counted from the top of a 64 x 25 bottom-up 24-bit picture."""
    offset = 54 + (24 - y) * 64 * 3 + x * 3
    b, g, r = data[offset:offset + 3]
    return (r, g, b)


class CommittedSkins(unittest.TestCase):
    def test_committed_files_match_the_generator_byte_for_byte(self):
        for name, data in generate_skins.skins().items():
            with self.subTest(name=name):
                self.assertEqual(read(name), data, f"{name}.bmp is stale: run tools/skins/generate_skins.py --out")

    def test_each_is_an_uncompressed_bottom_up_24_bit_bitmap_of_4854_bytes(self):
        for name in generate_skins.SKIN_NAMES:
            with self.subTest(name=name):
                data = read(name)
                self.assertEqual(len(data), 4854)
                magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
                header, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
                self.assertEqual((magic, size, offset), (b"BM", 4854, 54))
                self.assertEqual((header, width, height, planes, bits, compression), (40, 64, 25, 1, 24, 0))

    def test_highlightselect_is_the_highlight_picture(self):
        self.assertEqual(read("HighLightSelect"), read("HighLight"))

    def test_the_band_shows_each_skins_role(self):
        normal, highlight, selected = read("Normal"), read("HighLight"), read("Selected")
        pressed, disable = read("Pressed"), read("Disable")
        outline, surround = (0, 60, 116), (236, 233, 216)
        for name, data in (("Normal", normal), ("HighLight", highlight), ("Selected", selected)):
            with self.subTest(name=name):
                self.assertEqual(pixel(data, 30, 0), outline)
                self.assertEqual(pixel(data, 0, 12), outline)
                self.assertEqual(pixel(data, 63, 24), surround, "rounded corners on the surround")
        self.assertEqual(pixel(normal, 30, 1), (255, 255, 255), "white highlight inside the top")
        self.assertEqual(pixel(normal, 1, 12), (255, 255, 255), "and the left")
        self.assertEqual(pixel(highlight, 30, 1), (255, 240, 207))
        self.assertEqual(pixel(highlight, 30, 2), (253, 216, 137))
        self.assertEqual(pixel(highlight, 30, 22), (248, 179, 48))
        self.assertEqual(pixel(highlight, 30, 23), (229, 151, 0))
        self.assertEqual(pixel(selected, 30, 1), (206, 231, 255))
        self.assertEqual(pixel(selected, 30, 23), (105, 130, 238))
        self.assertEqual(pixel(pressed, 30, 0), surround, "the pressed outline is set in by one pixel")
        self.assertEqual(pixel(pressed, 30, 1), outline)
        self.assertEqual(pixel(pressed, 30, 2), (208, 203, 191))
        self.assertEqual(pixel(disable, 30, 0), (201, 199, 186))
        self.assertEqual(pixel(disable, 30, 2), (245, 244, 234))
        self.assertEqual(pixel(disable, 0, 0), surround)


if __name__ == "__main__":
    unittest.main()
