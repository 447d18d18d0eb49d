#!/usr/bin/env python3
"""Draws the programs' icons: three glowing veils crossing a night-blue square.

    make_icons.py OUT_DIR     writes tobrelle-saver.ico (32 x 32, 16 colours), the visual program's, and
                              tobrelle-shell.ico (32 x 32, 256 colours), the shell's

The picture is computed, not drawn by hand, so the icon can be made again byte for byte.
"""

import math
import os
import struct
import sys

SIZE = 32

# Palette of the 16-colour icon: background, three veils in four brightness steps each, and white cores.
BACKGROUND = [(0, 0, 0), (14, 16, 60)]
VEILS = [  # (hue name, full colour)
    (255, 214, 40),   # yellow
    (255, 70, 170),   # pink
    (60, 200, 255),   # cyan
]
STEPS = (0.25, 0.45, 0.7, 1.0)
WHITE = (255, 255, 240)


def palette16():
    colours = list(BACKGROUND)
    for full in VEILS:
        for s in STEPS:
            colours.append(tuple(round(c * s) for c in full))
    colours.append(WHITE)
    colours.append((128, 128, 128))  # unused, keeps the table at 16 entries
    assert len(colours) == 16
    return colours


def veil_strength(k, x, y):
    """How strongly veil k glows at pixel (x, y): a bent band, brightest along its crest."""
    t = x / (SIZE - 1)
    centre = SIZE / 2 + 9 * math.sin(2.4 * t + 2.1 * k) - 4 * (k - 1) * math.cos(3.1 * t)
    width = 2.2 + 1.5 * k
    return math.exp(-((y - centre) / width) ** 2)


def picture():
    """Rows (top first) of palette indexes."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            strengths = [veil_strength(k, x, y) for k in range(3)]
            total = sum(strengths)
            best = max(range(3), key=lambda k: strengths[k])
            if total > 1.6:
                index = 14  # where veils overlap they add up to white
            elif strengths[best] < 0.18:
                index = 1
            else:
                step = min(3, int(strengths[best] * 4))
                index = 2 + best * 4 + step
            row.append(index)
        rows.append(row)
    return rows


# The 256-colour icon shades each veil smoothly: background, then SHADES steps of each veil from dim to
# full, then white for the overlaps; the rest of the table repeats the background.
SHADES = 80


def palette256():
    colours = list(BACKGROUND)
    for full in VEILS:
        for s in range(1, SHADES + 1):
            colours.append(tuple(round(c * s / SHADES) for c in full))
    colours.append(WHITE)
    colours += [BACKGROUND[1]] * (256 - len(colours))
    return colours


WHITE_256 = len(BACKGROUND) + 3 * SHADES


def picture256():
    """Rows (top first) of indexes into palette256(): the same veils as the 16-colour picture, finer."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            strengths = [veil_strength(k, x, y) for k in range(3)]
            best = max(range(3), key=lambda k: strengths[k])
            if sum(strengths) > 1.6:
                index = WHITE_256
            elif strengths[best] < 0.12:
                index = 1
            else:
                step = max(1, min(SHADES, round(strengths[best] * SHADES)))
                index = len(BACKGROUND) + best * SHADES + step - 1
            row.append(index)
        rows.append(row)
    return rows


def ico_256_colours(rows, colours):
    """A one-image .ico: BITMAPINFOHEADER, 256-entry palette, 8-bit XOR bitmap bottom-up, opaque AND mask."""
    xor = b"".join(bytes(row) for row in reversed(rows))  # 32 bytes a row, a multiple of 4
    mask = bytes(4 * SIZE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    image = header + table + xor + mask
    # A colour count of 0 in the directory means 256 or more.
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 22)
    return directory + image


def ico_16_colours(rows, colours):
    """A one-image .ico: BITMAPINFOHEADER, palette, 4-bit XOR bitmap bottom-up, all-opaque AND mask."""
    xor = b""
    for row in reversed(rows):
        xor += bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2))
    mask = bytes(4 * SIZE)  # 32 bits per row, already a multiple of 4 bytes
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    image = header + table + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icons.py OUT_DIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "tobrelle-saver.ico"), "wb") as f:
        f.write(ico_16_colours(picture(), palette16()))
    with open(os.path.join(out, "tobrelle-shell.ico"), "wb") as f:
        f.write(ico_256_colours(picture256(), palette256()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
