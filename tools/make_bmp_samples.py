#!/usr/bin/python3
"""Writes ".bmp" files of every variant a user meets, and beside each the pixels that an
independent decoder (ImageMagick) reads from it, for the platform's bitmap-file tests.

Variants: the 12-byte core header and info headers of 40, 52, 56, 108 and 124 bytes; 1, 4, 8,
16, 24 and 32 bits per pixel; bit-field masks (555, 565 and 8-8-8, after the header or inside
it); RLE8 and RLE4 with encoded runs, absolute runs, end of line, delta and end of bitmap;
top-down and bottom-up rows; colour tables shorter than the depth allows.

Output, in OUTPUT_DIRECTORY: NAME.bmp, NAME.pixels (a line "WIDTH HEIGHT", then one line per
row from the top, each pixel as RRGGBB in hex, as ImageMagick decodes it) and samples.txt, one line
"NAME COLOURS" per sample, COLOURS being the entries of the colour table the header declares
(0 for images without one).

Usage: tools/make_bmp_samples.py OUTPUT_DIRECTORY
"""
import os
import struct
import subprocess
import sys

BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS = 0, 1, 2, 3
WIDTH, HEIGHT = 13, 7  # an odd width: rows need padding at every depth


def palette(count):
    """Distinct colours, each entry (red, green, blue)."""
    return [((37 * i + 11) % 256, (91 * i + 50) % 256, (173 * i + 7) % 256) for i in range(count)]


def indices(count):
    """Rows of colour-table indices below count, top row first."""
    return [[(x * 3 + y * 5) % count for x in range(WIDTH)] for y in range(HEIGHT)]


def colours():
    """Rows of (red, green, blue) colours, top row first."""
    return [[((x * 19 + y * 7) % 256, (x * 5 + y * 41) % 256, (255 - x * 11 - y * 3) % 256)
             for x in range(WIDTH)] for y in range(HEIGHT)]


def pack_row(values, bits):
    """One row of indices or packed pixel values, padded to four bytes."""
    out = bytearray()
    if bits < 8:
        per_byte = 8 // bits
        for start in range(0, len(values), per_byte):
            byte = 0
            for i, value in enumerate(values[start:start + per_byte]):
                byte |= value << (8 - bits * (i + 1))
            out.append(byte)
    else:
        for value in values:
            out += value.to_bytes(bits // 8, "little")
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def channel(value, mask):
    """An 8-bit channel value placed in a mask, keeping its top bits."""
    shift = (mask & -mask).bit_length() - 1
    width = bin(mask).count("1")
    return ((value >> (8 - width)) << shift) & mask


def packed(rows, masks):
    return [[channel(r, masks[0]) | channel(g, masks[1]) | channel(b, masks[2])
             for r, g, b in row] for row in rows]


def bits_of(rows, bits, top_down):
    ordered = rows if top_down else rows[::-1]
    return b"".join(pack_row(row, bits) for row in ordered)


def info_header(size, bits, compression, top_down, colors_used, image_size, masks=None):
    header = struct.pack("<IiiHHIIiiII", size, WIDTH, -HEIGHT if top_down else HEIGHT, 1, bits,
                         compression, image_size, 2835, 2835, colors_used, 0)
    if size >= 52:
        mask_words = list(masks or (0, 0, 0)) + [0]
        header += struct.pack("<III", *mask_words[:3])
        if size >= 56:
            header += struct.pack("<I", mask_words[3])
    if size >= 108:
        header += struct.pack("<I", 0x73524742)  # LCS_sRGB
        header += bytes(36 + 12)  # end points and gamma
    if size >= 124:
        header += struct.pack("<IIII", 4, 0, 0, 0)  # LCS_GM_IMAGES, no profile
    assert len(header) == size
    return header


def file_bytes(header, table, bits):
    offset = 14 + len(header) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(bits), 0, 0, offset) + header + table + bits


def quad_table(entries):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in entries)


def indexed(bits, header_size=40, colors_used=0, top_down=False):
    count = colors_used or (1 << bits)
    pixels = bits_of(indices(count), bits, top_down)
    header = info_header(header_size, bits, BI_RGB, top_down, colors_used, len(pixels))
    return file_bytes(header, quad_table(palette(count)), pixels), count


def core(bits):
    count = 1 << bits if bits <= 8 else 0
    rows = indices(count) if count else [[(r << 16) | (g << 8) | b for r, g, b in row]
                                         for row in colours()]
    pixels = bits_of(rows, bits, False)
    header = struct.pack("<IHHHH", 12, WIDTH, HEIGHT, 1, bits)
    table = b"".join(struct.pack("<BBB", b, g, r) for r, g, b in palette(count))
    return file_bytes(header, table, pixels), count


def direct(bits, header_size=40, masks=None, top_down=False):
    """Deep pixels: plain (no masks: 5-5-5 or 8-8-8) or with bit-field masks."""
    plain = masks is None
    layout = masks or ((0x7C00, 0x03E0, 0x001F) if bits == 16 else (0xFF0000, 0xFF00, 0xFF))
    if bits == 24:  # blue, green, red bytes
        rows = [[(r << 16) | (g << 8) | b for r, g, b in row] for row in colours()]
    else:
        rows = packed(colours(), layout)
    pixels = bits_of(rows, bits, top_down)
    compression = BI_RGB if plain else BI_BITFIELDS
    header = info_header(header_size, bits, compression, top_down, 0, len(pixels), masks)
    table = struct.pack("<III", *masks) if masks and header_size == 40 else b""
    return file_bytes(header, table, pixels), 0


def rle(bits):
    """RLE8 or RLE4 over a picture drawn for it: encoded runs, absolute runs (odd lengths, so
    that the padding shows), a delta that skips pixels and rows, ends of line before and at
    the end of a row, and the end of bitmap. Skipped pixels keep index 0."""
    count = 1 << bits
    stream = bytearray()

    def nibbles(a, b):
        return (a << 4) | b

    # Row 0 (the bottom): a run of 5, an absolute run of 3, a run of 5; then end of line.
    if bits == 8:
        stream += bytes([5, 7, 0, 3, 1, 2, 3, 0, 5, 9, 0, 0])
    else:
        stream += bytes([5, nibbles(7, 2), 0, 3, nibbles(1, 2), nibbles(3, 0), 5,
                         nibbles(9, 4), 0, 0])
    # Row 1: an absolute run covers the whole row.
    values = [(i * 7 + 3) % count for i in range(WIDTH)]
    if bits == 8:
        stream += bytes([0, WIDTH] + values + [0])  # 13 bytes padded to 14
    else:
        pairs = [nibbles(values[i], values[i + 1] if i + 1 < WIDTH else 0)
                 for i in range(0, WIDTH, 2)]
        stream += bytes([0, WIDTH] + pairs + [0])  # 7 bytes padded to 8
    stream += bytes([0, 0])
    # Row 2: a run of 4, then a delta of 3 right and 2 up (to row 4, x 7), a run of 6.
    stream += bytes([4, 12 if bits == 8 else nibbles(12, 12)])
    stream += bytes([0, 2, 3, 2])
    stream += bytes([6, 200 if bits == 8 else nibbles(6, 11)])
    stream += bytes([0, 0])
    # Row 5: a run over the whole row; row 6 (the top) too, ended by the end of bitmap alone.
    # (ImageMagick reports a bitmap that ends before its last row as an error, though the
    # format allows it, so the samples fill every row.)
    stream += bytes([WIDTH, 33 if bits == 8 else nibbles(3, 14), 0, 0])
    stream += bytes([WIDTH, 77 if bits == 8 else nibbles(5, 8), 0, 1])
    header = info_header(40, bits, BI_RLE8 if bits == 8 else BI_RLE4, False, 0, len(stream))
    return file_bytes(header, quad_table(palette(count)), bytes(stream)), count


SAMPLES = {
    "core_1bpp": lambda: core(1),
    "core_4bpp": lambda: core(4),
    "core_8bpp": lambda: core(8),
    "core_24bpp": lambda: core(24),
    "info_1bpp": lambda: indexed(1),
    "info_1bpp_top_down": lambda: indexed(1, top_down=True),
    "info_4bpp": lambda: indexed(4),
    "info_4bpp_5_colours": lambda: indexed(4, colors_used=5),
    "info_8bpp": lambda: indexed(8),
    "info_8bpp_20_colours": lambda: indexed(8, colors_used=20),
    "info_8bpp_top_down": lambda: indexed(8, top_down=True),
    "info_16bpp": lambda: direct(16),
    "info_16bpp_565": lambda: direct(16, masks=(0xF800, 0x07E0, 0x001F)),
    "info_16bpp_555_masks": lambda: direct(16, masks=(0x7C00, 0x03E0, 0x001F)),
    "info_24bpp": lambda: direct(24),
    "info_24bpp_top_down": lambda: direct(24, top_down=True),
    "info_32bpp": lambda: direct(32),
    "info_32bpp_masks_top_down": lambda: direct(32, masks=(0xFF0000, 0xFF00, 0xFF), top_down=True),
    "v2_16bpp_565": lambda: direct(16, 52, (0xF800, 0x07E0, 0x001F)),
    "v3_32bpp_masks": lambda: direct(32, 56, (0xFF0000, 0xFF00, 0xFF)),
    "v3_16bpp_555_masks_top_down": lambda: direct(16, 56, (0x7C00, 0x03E0, 0x001F), True),
    "v4_8bpp": lambda: indexed(8, 108),
    "v4_16bpp_565": lambda: direct(16, 108, (0xF800, 0x07E0, 0x001F)),
    "v4_32bpp_masks": lambda: direct(32, 108, (0xFF0000, 0xFF00, 0xFF)),
    "v5_4bpp_5_colours": lambda: indexed(4, 124, colors_used=5),
    "v5_24bpp": lambda: direct(24, 124),
    "v5_32bpp_masks": lambda: direct(32, 124, (0xFF0000, 0xFF00, 0xFF)),
    "rle8": lambda: rle(8),
    "rle4": lambda: rle(4),
}


def decoded_pixels(path):
    """The picture as ImageMagick's reader decodes it (the real convert, not a stand-in that
    an earlier directory of PATH may hold)."""
    ppm = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    # The header is "P6", width, height and 255, each ended by one whitespace byte; the pixels
    # follow at once (and may begin with a byte that counts as whitespace).
    fields, at = [], 0
    while len(fields) < 4:
        end = at
        while ppm[end:end + 1] not in b" \t\n\r":
            end += 1
        if end > at:
            fields.append(ppm[at:end])
        at = end + 1
    assert fields[0] == b"P6" and fields[3] == b"255"
    width, height, data = int(fields[1]), int(fields[2]), ppm[at:]
    lines = [f"{width} {height}"]
    for y in range(height):
        row = data[y * width * 3:(y + 1) * width * 3]
        lines.append(" ".join(row[x * 3:x * 3 + 3].hex().upper() for x in range(width)))
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    listing = []
    for name, make in SAMPLES.items():
        data, table_entries = make()
        path = os.path.join(out, name + ".bmp")
        with open(path, "wb") as file:
            file.write(data)
        with open(os.path.join(out, name + ".pixels"), "w") as file:
            file.write(decoded_pixels(path))
        listing.append(f"{name} {table_entries}")
    with open(os.path.join(out, "samples.txt"), "w") as file:
        file.write("\n".join(listing) + "\n")


if __name__ == "__main__":
    main()
