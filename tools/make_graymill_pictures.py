#!/usr/bin/env python3
"""Draws the pictures the distribution disk gives Graymill, one of each kind of ".bmp" file it
reads, so that opening them shows every path of the reader:

  Tulips_24bit.bmp            240 x 180, 24 bits per pixel, bottom-up: tulips on a green field
  Dusk_8bit.bmp               240 x 180, 8 bits per pixel with a 256-entry colour table: a sunset
  Tiles_4bit.bmp              160 x 120, 4 bits per pixel with the 16 standard colours: tiles
  Window_1bit.bmp             160 x 120, 1 bit per pixel: a mullioned window in black on white
  Glass_32bit_top_down.bmp    160 x 120, 32 bits per pixel, rows stored top row first

Usage: tools/make_graymill_pictures.py [REPOSITORY_ROOT]
"""
import math
import os
import struct
import sys

STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def bmp_bytes(width, height, bits, pixel, palette=(), top_down=False):
    """A BITMAPINFOHEADER file. pixel(x, y) gives an (r, g, b) triple for 16 bits and more,
    else a colour-table index; y counts from the top row."""
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(height):
        row = bytearray()
        if bits >= 24:
            for x in range(width):
                r, g, b = pixel(x, y)
                row += bytes((b, g, r)) + (b'\0' if bits == 32 else b'')
        else:
            per_byte = 8 // bits
            for start in range(0, width, per_byte):
                value = 0
                for x in range(start, start + per_byte):
                    value <<= bits
                    if x < width:
                        value |= pixel(x, y)
                row.append(value)
        rows.append(bytes(row.ljust(stride, b'\0')))
    if not top_down:
        rows.reverse()
    pixels = b''.join(rows)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack('<IiiHHIIiiII', 40, width, -height if top_down else height, 1, bits, 0,
                       len(pixels), 3780, 3780, len(palette), 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


def mix(a, b, t):
    return tuple(round(p + (q - p) * t) for p, q in zip(a, b))


def tulips(x, y):
    sky_top, horizon, grass = (70, 130, 220), (200, 225, 250), (40, 150, 50)
    heads = [(30, 95, (230, 30, 40)), (70, 110, (250, 210, 30)), (110, 92, (200, 40, 160)),
             (150, 108, (240, 120, 20)), (190, 96, (230, 30, 40)), (222, 112, (250, 210, 30))]
    for cx, cy, colour in heads:
        dx, dy = (x - cx) / 11, (y - cy) / 15
        if dx * dx + dy * dy <= 1:
            return mix(colour, (255, 255, 255), 0.3 * max(0.0, -dy))
        if abs(x - cx) <= 1 and cy + 14 <= y <= 160:
            return (20, 110, 30)
    if y < 110:
        return mix(sky_top, horizon, y / 110)
    return mix(grass, (20, 90, 30), (y - 110) / 70)


def dusk_palette():
    ramp = [mix((20, 20, 70), (120, 40, 120), t / 119) for t in range(120)]
    ramp += [mix((120, 40, 120), (250, 150, 40), t / 119) for t in range(120)]
    ramp += [(255, 230, 120)] * 8 + [mix((10, 10, 30), (40, 30, 50), t / 7) for t in range(8)]
    return ramp


def dusk(x, y):
    if (x - 150) ** 2 + (y - 120) ** 2 <= 24 ** 2:
        return 240 + min(7, abs(x - 150) // 4)
    hill = 140 + 12 * math.sin(x / 25) + 6 * math.sin(x / 9)
    if y >= hill:
        return 248 + min(7, int((y - hill) / 6))
    return min(239, y * 240 // 150)


def tiles(x, y):
    column, row = x // 20, y // 20
    inner_x, inner_y = x % 20, y % 20
    if inner_x == 0 or inner_y == 0:
        return 8
    first = 1 + (column + 2 * row) % 7
    return first if inner_x > inner_y else first + 8


def window_sketch(x, y):
    """Index 0 is black, 1 white: the frame, the mullion and transom, and glazing bars."""
    frame = (20 <= x <= 140 and 10 <= y <= 110 and
             (x <= 23 or x >= 137 or y <= 13 or y >= 107))
    mullion = 78 <= x <= 82 and 10 <= y <= 110
    transom = 57 <= y <= 61 and 20 <= x <= 140
    bars = 20 <= x <= 140 and 10 <= y <= 110 and (x in (50, 110) or y in (35, 84))
    return 0 if frame or mullion or transom or bars else 1


def glass(x, y):
    angle = math.atan2(y - 60, x - 80)
    ring = int(math.hypot(x - 80, y - 60) // 12)
    hue = (angle / (2 * math.pi) + ring / 7) % 1.0
    if abs(math.hypot(x - 80, y - 60) % 12 - 6) > 5:
        return (30, 30, 30)
    sector = int(hue * 6)
    fraction = hue * 6 - sector
    ramps = [(1, fraction, 0), (1 - fraction, 1, 0), (0, 1, fraction), (0, 1 - fraction, 1),
             (fraction, 0, 1), (1, 0, 1 - fraction)]
    return tuple(round(40 + 200 * c) for c in ramps[sector])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    folder = os.path.join(root, 'graymill', 'samples')
    os.makedirs(folder, exist_ok=True)
    pictures = {
        'Tulips_24bit.bmp': bmp_bytes(240, 180, 24, tulips),
        'Dusk_8bit.bmp': bmp_bytes(240, 180, 8, dusk, dusk_palette()),
        'Tiles_4bit.bmp': bmp_bytes(160, 120, 4, tiles, STANDARD_16),
        'Window_1bit.bmp': bmp_bytes(160, 120, 1, window_sketch, [(0, 0, 0), (255, 255, 255)]),
        'Glass_32bit_top_down.bmp': bmp_bytes(160, 120, 32, glass, top_down=True),
    }
    for name, data in pictures.items():
        path = os.path.join(folder, name)
        with open(path, 'wb') as out:
            out.write(data)
        print(path)


if __name__ == '__main__':
    main()
