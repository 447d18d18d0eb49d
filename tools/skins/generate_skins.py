#!/usr/bin/env python3
"""Makes the six skin pictures of the settings dialog's push button.

Each skin is 64 x 25 pixels; only its outer 4-pixel band is ever drawn (corners copied, edges stretched),
so everything inside the band just carries the face colour on. Written as uncompressed 24-bit bottom-up
BMP files with a 40-byte information header (4,854 bytes each).

    generate_skins.py --out DIR      write Normal.bmp ... Disable.bmp into DIR
    generate_skins.py --check DIR    exit 1 unless DIR holds exactly what this tool makes
"""

import argparse
import os
import struct
import sys

WIDTH, HEIGHT = 64, 25

OUTLINE = (0, 60, 116)          # dark blue outline of every enabled look
SURROUND = (236, 233, 216)      # light beige outside the rounded corners
WHITE = (255, 255, 255)
SHADE = (214, 208, 197)         # beige-grey just inside the bottom of Normal
DISABLED_OUTLINE = (201, 199, 186)
DISABLED_FACE = (245, 244, 234)
PRESSED_TOP = (208, 203, 191)   # the pressed face is darker towards the top
PRESSED_BOTTOM = (240, 238, 231)
FACE_TOP = (255, 255, 255)      # carries the face gradient on under the band
FACE_BOTTOM = (198, 197, 215)
WARM_TOP = ((255, 240, 207), (253, 216, 137))      # rows 1 and 2 of HighLight
WARM_BOTTOM = ((248, 179, 48), (229, 151, 0))      # rows 22 and 23
WARM_SIDE_TOP, WARM_SIDE_BOTTOM = (252, 214, 128), (240, 170, 40)
BLUE_TOP, BLUE_BOTTOM = (206, 231, 255), (105, 130, 238)

SKIN_NAMES = ("Normal", "HighLight", "HighLightSelect", "Selected", "Pressed", "Disable")


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def ring(x, y):
    """How far in from the picture's edge a pixel lies: 0 is the outermost ring."""
    return min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y)


def is_corner(x, y, k):
    """The corner pixels of ring k."""
    return x in (k, WIDTH - 1 - k) and y in (k, HEIGHT - 1 - k)


def down(y):
    return y / (HEIGHT - 1)


def face(y):
    return mix(FACE_TOP, FACE_BOTTOM, down(y))


def outlined(x, y, inner):
    """The rounded outline shared by Normal, HighLight and Selected; inner(x, y) paints rings 1 and up."""
    k = ring(x, y)
    if k == 0:
        return SURROUND if is_corner(x, y, 0) else OUTLINE
    if k == 1 and is_corner(x, y, 1):
        return mix(OUTLINE, face(y), 0.5)  # rounds the corner off
    return inner(x, y, k)


def normal(x, y):
    def inner(x, y, k):
        if k == 1:
            if y == HEIGHT - 2:
                return SHADE
            if y == 1 or x == 1:
                return WHITE
        return face(y)
    return outlined(x, y, inner)


def highlight(x, y):
    def inner(x, y, k):
        if k > 2:
            return face(y)
        if y in (1, 2):
            return WARM_TOP[y - 1]
        if y in (HEIGHT - 3, HEIGHT - 2):
            return WARM_BOTTOM[y - (HEIGHT - 3)]
        side = mix(WARM_SIDE_TOP, WARM_SIDE_BOTTOM, (y - 3) / (HEIGHT - 7))
        return mix(side, WARM_BOTTOM[1], 0.25) if k == 1 else side
    return outlined(x, y, inner)


def selected(x, y):
    def inner(x, y, k):
        if k > 2:
            return face(y)
        blue = mix(BLUE_TOP, BLUE_BOTTOM, (y - 1) / (HEIGHT - 3))
        return blue if k == 1 else mix(blue, WHITE, 0.15)
    return outlined(x, y, inner)


def pressed(x, y):
    k = ring(x, y)
    shaded = mix(PRESSED_TOP, PRESSED_BOTTOM, min(max((y - 2) / (HEIGHT - 5), 0.0), 1.0))  # darkest in row 2
    if k == 0:
        return SURROUND
    if k == 1:
        return SURROUND if is_corner(x, y, 1) else OUTLINE
    if k == 2 and is_corner(x, y, 2):
        return mix(OUTLINE, shaded, 0.5)
    return shaded


def disable(x, y):
    k = ring(x, y)
    if k == 0:
        return SURROUND if is_corner(x, y, 0) else DISABLED_OUTLINE
    if k == 1 and is_corner(x, y, 1):
        return mix(DISABLED_OUTLINE, DISABLED_FACE, 0.5)
    return DISABLED_FACE


PAINTERS = {
    "Normal": normal,
    "HighLight": highlight,
    "HighLightSelect": highlight,  # pixel for pixel the HighLight picture
    "Selected": selected,
    "Pressed": pressed,
    "Disable": disable,
}


def bmp_bytes(paint):
    row_size = WIDTH * 3  # 192: already a multiple of 4, no padding
    image_size = row_size * HEIGHT
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + image_size, 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, image_size, 3780, 3780, 0, 0)
    rows = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom-up
        for x in range(WIDTH):
            r, g, b = paint(x, y)
            rows += bytes((b, g, r))
    return header + info + bytes(rows)


def skins():
    return {name: bmp_bytes(PAINTERS[name]) for name in SKIN_NAMES}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--out", help="folder to write the six pictures into")
    group.add_argument("--check", help="folder whose pictures must match byte for byte")
    args = parser.parse_args(argv)
    made = skins()
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        for name, data in made.items():
            with open(os.path.join(args.out, name + ".bmp"), "wb") as f:
                f.write(data)
        return 0
    stale = []
    for name, data in made.items():
        path = os.path.join(args.check, name + ".bmp")
        try:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(path)
        except OSError:
            stale.append(path)
    for path in stale:
        print(f"differs from the generator: {path}")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
