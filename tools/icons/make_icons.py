#!/usr/bin/env python3
"""Draws the programs' icons: three glowing veils crossing a night-blue square; and the same veils as the
installer's side picture.

    make_icons.py OUT_DIR     writes tobrelle-saver.ico, the visual program's, tobrelle-shell.ico, the
                              shell's, and tobrelle-setup.bmp, the picture beside the installer's and the
                              uninstaller's first and last pages (164 x 314 pixels, as they show it)

Each holds the picture at 16, 20, 24, 32, 40, 48, 64 and 256 pixels in 32-bit colour with alpha (the square's
rounded corners see through; 256 stored as PNG, as Windows Vista and later read it), for Explorer's views
and every display scale; the 16-pixel one is drawn for its size, its veils lines a pixel wide, crisp at 1:1.
And one 32 x 32 image in few colours for systems that show no more, the 32-pixel picture in 16 colours in
the visual program's, 256 in the shell's, its corners seen through by its AND mask.

The picture is computed, not drawn by hand, so the build makes the icons again byte for byte.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 32

# The night-blue ground (BACKGROUND[1]; BACKGROUND[0] is the few-colour images' see-through black), the
# three veils' full colours, and the white where they overlap.
BACKGROUND = [(0, 0, 0), (14, 16, 60)]
VEILS = [
    (255, 214, 40),   # yellow
    (255, 70, 170),   # pink
    (60, 200, 255),   # cyan
]
WHITE = (255, 255, 240)


def veil_centre(k, x):
    """The row of veil k's crest at column x of the 32-pixel picture: a slow bend across the square."""
    t = x / (SIZE - 1)
    return SIZE / 2 + 9 * math.sin(2.4 * t + 2.1 * k) - 4 * (k - 1) * math.cos(3.1 * t)


def veil_strength(k, x, y):
    """How strongly veil k glows at pixel (x, y): a bent band, brightest along its crest."""
    width = 2.2 + 1.5 * k
    return math.exp(-((y - veil_centre(k, x)) / width) ** 2)


def over_ground(*veils):
    """The ground with the veils added, each (veil index, strength), as the full-colour picture adds them."""
    return tuple(min(255, round(g + sum(s * VEILS[k][i] for k, s in veils)))
                 for i, g in enumerate(BACKGROUND[1]))


# The 16-colour image's palette, from the full-colour picture's own colours: the see-through black, the
# ground, each veil at three strengths over it, the white of the overlaps, each pair of veils half and half
# where two glows cross, and the pale cyan round the white.
PALETTE_16 = ([BACKGROUND[0], BACKGROUND[1]]
              + [over_ground((k, s)) for k in range(3) for s in (0.3, 0.6, 1.0)]
              + [WHITE]
              + [over_ground((a, 0.6), (b, 0.6)) for a, b in ((1, 2), (0, 1), (0, 2))]
              + [tuple(round((w + c) / 2) for w, c in zip(WHITE, VEILS[2]))])
assert len(PALETTE_16) == 16


def nearest(colour, palette):
    """The index of the palette's colour nearest `colour` (the first among equals), never the see-through 0."""
    return min(range(1, len(palette)), key=lambda i: (sum((a - b) ** 2 for a, b in zip(colour, palette[i])), i))


def median_cut(colours, count):
    """`count` colours standing for `colours`: the set split again and again at the median of the box whose
    colours spread furthest, each box's mean its colour."""
    boxes = [sorted(colours)]

    def spread(box):
        return max(max(c[i] for c in box) - min(c[i] for c in box) for i in range(3))

    while len(boxes) < count:
        splittable = [box for box in boxes if spread(box) > 0]
        if not splittable:
            break
        box = max(splittable, key=lambda b: (spread(b) * len(b), b))
        boxes.remove(box)
        channel = max(range(3), key=lambda i: max(c[i] for c in box) - min(c[i] for c in box))
        box.sort(key=lambda c: (c[channel], c))
        boxes += [box[:len(box) // 2], box[len(box) // 2:]]
    return sorted(tuple(round(sum(c[i] for c in box) / len(box)) for i in range(3)) for box in boxes)


def palette_256(picture):
    """The 256-colour image's palette: the see-through black, then the full-colour picture's own colours
    cut down to 255; the rest of the table repeats the ground."""
    colours = [BACKGROUND[0]] + median_cut([p[:3] for row in picture for p in row if p[3] >= 128], 255)
    return colours + [BACKGROUND[1]] * (256 - len(colours))


def few_colour_picture(picture, palette):
    """Rows (top first) of indexes into `palette` for the 32 x 32 full-colour `picture`: each pixel at least
    half covered its nearest colour, every other one the see-through 0 (its AND mask set)."""
    return [[nearest(p[:3], palette) if p[3] >= 128 else 0 for p in row] for row in picture]


def few_colour_ico(rows, palette, bits):
    """A one-image .ico of the indexed picture: BITMAPINFOHEADER, the palette, the `bits`-bit XOR bitmap
    bottom-up, and the AND mask, set where the index is the see-through 0 (black in the XOR bitmap, so that
    the screen shows through unchanged)."""
    per_byte = 8 // bits
    xor = b""
    mask = b""
    for row in reversed(rows):
        packed = bytearray(SIZE * bits // 8)  # 32 pixels: a multiple of 4 bytes at 4 and at 8 bits
        for x, index in enumerate(row):
            packed[x // per_byte] |= index << (bits * (per_byte - 1 - x % per_byte))
        xor += bytes(packed)
        bits_row = bytearray(4)
        for x, index in enumerate(row):
            if index == 0:
                bits_row[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits_row)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bits, 0, len(xor) + len(mask), 0, 0,
                         len(palette), 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    image = header + table + xor + mask
    # A colour count of 0 in the directory means 256 or more.
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, len(palette) % 256, 0, 1,
                                                          bits, len(image), 22)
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


# The 16-pixel picture is drawn for its size, where the glows of a downscale blur into each other: each veil
# a line one pixel wide along its crest, in its full colour, lit at SMALL_GLOW of it one pixel above and
# below; white where two lines cross, and the pixels beside a crossing halfway to white.
SMALL = 16
SMALL_GLOW = 0.4


def small_veil_lines():
    """The pixels of each veil's line in the 16-pixel picture, a set of (x, y) each: in every column the
    row of its crest, joined to the next column's where the line climbs or falls more than a pixel, the
    rows between taken half by each column, so that the line is unbroken and never doubled."""
    lines = []
    for k in range(3):
        # A column's centre lies at 2x + 0.5 in the 32-pixel picture's coordinates, a row's likewise.
        crests = [math.floor(veil_centre(k, 2 * x + 0.5) / 2) for x in range(SMALL)]
        line = set()
        for x, row in enumerate(crests):
            line.add((x, row))
            for neighbour in (x - 1, x + 1):
                if 0 <= neighbour < SMALL:
                    other = crests[neighbour]
                    # The rows strictly between, the half nearer this column's crest.
                    step = 1 if other > row else -1
                    for r in range(row + step, other, step):
                        if abs(r - row) < abs(r - other) or (abs(r - row) == abs(r - other) and neighbour > x):
                            line.add((x, r))
        lines.append(line)
    return lines


def coverage(x, y, size):
    """The share of pixel (x, y) of a `size` square inside its rounded corners, from 4 x 4 samples."""
    inside = sum(1 for j in range(4) for i in range(4)
                 if inside_rounded_square(x + (i + 0.5) / 4, y + (j + 0.5) / 4, size))
    return inside / 16


def small_picture():
    """Rows (top first) of (r, g, b, a) of the 16-pixel picture."""
    lines = small_veil_lines()
    crossings = {p for p in lines[0] | lines[1] | lines[2] if sum(p in line for line in lines) >= 2}
    rows = []
    for y in range(SMALL):
        row = []
        for x in range(SMALL):
            lit = []
            for k, line in enumerate(lines):
                if (x, y) in line:
                    lit.append((k, 1.0))
                elif (x, y - 1) in line or (x, y + 1) in line:
                    lit.append((k, SMALL_GLOW))
            colour = over_ground(*lit)
            if (x, y) in crossings:
                colour = WHITE
            elif any((x + dx, y + dy) in crossings for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                colour = tuple(round((c + w) / 2) for c, w in zip(colour, WHITE))
            row.append(colour + (round(255 * coverage(x, y, SMALL)),))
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
        rows = small_picture() if size == SMALL else true_colour_picture(size)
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
    full = true_colour_picture(SIZE)
    shell_palette = palette_256(full)
    few_colours = {
        "tobrelle-saver.ico": few_colour_ico(few_colour_picture(full, PALETTE_16), PALETTE_16, 4),
        "tobrelle-shell.ico": few_colour_ico(few_colour_picture(full, shell_palette), shell_palette, 8),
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
