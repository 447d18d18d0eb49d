#!/usr/bin/env python3
"""Draws the programs' icons: three glowing veils crossing a night-blue square; and the same veils as the
installer's side picture.

    make_icons.py OUT_DIR     writes tobrelle-saver.ico, the visual program's, tobrelle-shell.ico, the
                              shell's, and tobrelle-setup.bmp, the picture beside the installer's and the
                              uninstaller's first and last pages (164 x 314 pixels, as they show it)

Each holds the picture at 16, 20, 24, 32, 40, 48, 64 and 256 pixels in 32-bit colour with alpha (the square's
rounded corners see through; 256 stored as PNG, as Windows Vista and later read it), for Explorer's views
and every display scale, and one 32 x 32 image in few colours for systems that show no more: 16 colours in
the visual program's, 256 in the shell's.

The picture is computed, not drawn by hand, so the build makes the icons again byte for byte.
"""

import math
import os
import struct
import sys
import zlib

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


# The 32-bit images: Explorer's small, medium and large views at 100 % to 200 % display scale, and its
# extra-large view.
TRUE_COLOUR_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
# Pixels of the full-colour picture are sampled samples(size) squared times, so that the small sizes keep
# the veils' curves and the corners' edge smooth; at 256 pixels four samples do.


def samples(size):
    return 2 if size > 64 else 4
CORNER = 0.2  # the rounded corners' radius, a fraction of the side


def veil_colour(u, v):
    """(r, g, b) of the picture at (u, v) in the 32-pixel picture's coordinates: the night-blue ground, each
    veil's colour added by its strength, white where they overlap."""
    strengths = [veil_strength(k, u, v) for k in range(3)]
    colour = [float(c) for c in BACKGROUND[1]]
    for strength, full in zip(strengths, VEILS):
        for i in range(3):
            colour[i] += strength * full[i]
    whiteness = min(1.0, max(0.0, (sum(strengths) - 1.2) / 0.6))
    return [min(255.0, c + (w - c) * whiteness) for c, w in zip(colour, WHITE)]


def inside_rounded_square(x, y, size):
    """Whether the point (x, y), in pixels of a `size` square, lies in the square with rounded corners."""
    r = CORNER * size
    dx = max(r - x, 0.0, x - (size - r))
    dy = max(r - y, 0.0, y - (size - r))
    return dx * dx + dy * dy <= r * r


def true_colour_picture(size):
    """Rows (top first) of (r, g, b, a) at `size` pixels."""
    rows = []
    scale = SIZE / size
    n = samples(size)
    for y in range(size):
        row = []
        for x in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for j in range(n):
                for i in range(n):
                    px, py = x + (i + 0.5) / n, y + (j + 0.5) / n
                    if not inside_rounded_square(px, py, size):
                        continue
                    covered += 1
                    # The 32-pixel picture's pixel centres are at whole coordinates.
                    for c, value in enumerate(veil_colour(px * scale - 0.5, py * scale - 0.5)):
                        total[c] += value
            if covered:
                row.append(tuple(round(t / covered) for t in total) + (round(255 * covered / n ** 2),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def dib_32_bits(rows):
    """An icon image as a DIB: BITMAPINFOHEADER, BGRA bottom-up, and the AND mask for systems without alpha
    (set where the picture is fully transparent)."""
    size = len(rows)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def png(rows):
    """An RGBA PNG of the picture, with no time or other ancillary chunk, so that it is made byte for byte."""
    size = len(rows)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    """An .ico of `images`: (size, colour count byte, bits a pixel, image data) each."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, colours, bits, image in images:
        # A size of 256 is written 0, as is a colour count of 256 or more.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(image), offset)
        offset += len(image)
        data += image
    return directory + data


def true_colour_images():
    images = []
    for size in TRUE_COLOUR_SIZES:
        rows = true_colour_picture(size)
        images.append((size, 0, 32, png(rows) if size == 256 else dib_32_bits(rows)))
    return images


def image_of(one_image_ico):
    """(size, colour count, bits, data) of the one image of a one-image .ico."""
    size, _, colours, _, _, bits, length, offset = struct.unpack_from("<BBBBHHII", one_image_ico, 6)
    return size, colours, bits, one_image_ico[offset:offset + length]


SIDE_WIDTH, SIDE_HEIGHT = 164, 314


def side_picture():
    """Rows (top first) of (r, g, b): the veils across the picture's width, a little above its middle, on the
    night-blue ground."""
    scale = SIZE / SIDE_WIDTH
    rows = []
    for y in range(SIDE_HEIGHT):
        v = (y - SIDE_HEIGHT * 0.42) * scale + SIZE / 2
        rows.append([tuple(round(c) for c in veil_colour(x * scale, v)) for x in range(SIDE_WIDTH)])
    return rows


def bmp_24_bits(rows):
    """A .bmp file of the picture: 24 bits a pixel, bottom-up, rows padded to 4 bytes."""
    width, height = len(rows[0]), len(rows)
    padding = bytes((4 - 3 * width % 4) % 4)
    pixels = b"".join(b"".join(bytes((b, g, r)) for (r, g, b) in row) + padding for row in reversed(rows))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icons.py OUT_DIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    true_colour = true_colour_images()
    few_colours = {
        "tobrelle-saver.ico": ico_16_colours(picture(), palette16()),
        "tobrelle-shell.ico": ico_256_colours(picture256(), palette256()),
    }
    for name, small in few_colours.items():
        path = os.path.join(out, name)
        with open(path + ".part", "wb") as f:
            f.write(ico([image_of(small)] + true_colour))
        os.replace(path + ".part", path)
    path = os.path.join(out, "tobrelle-setup.bmp")
    with open(path + ".part", "wb") as f:
        f.write(bmp_24_bits(side_picture()))
    os.replace(path + ".part", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
