#!/usr/bin/env python3
"""Writes the drawing the distribution disk gives the line-drawing programs,
tracery/samples/Mullioned_window.pnt: a pointed window with its frame, mullion, transom and
glazing bars, a diamond in the arch and ivy beside it, in the programs' widths and colours.

A ".pnt" file is the archive of the drawing's line array (docs/archive-format.md): the count,
then each line as an object record (the first with the class "CLine" and schema 1, the others
referring to that class) holding its two points, its width and its colour.

Usage: tools/make_tracery_drawing.py [REPOSITORY_ROOT]
"""
import os
import struct
import sys

BLACK, BLUE, GREEN, RED = 0x000000, 0xFF0000, 0x00FF00, 0x0000FF  # COLORREF: red in the low byte

# (from, to, width, colour); the widths are the programs' five (1, 8, 16, 24, 32).
LINES = [
    ((40, 90), (160, 20), 8, BLUE),  # the pointed arch
    ((160, 20), (280, 90), 8, BLUE),
    ((40, 90), (40, 300), 8, BLUE),  # the jambs
    ((280, 90), (280, 300), 8, BLUE),
    ((24, 300), (296, 300), 16, BLACK),  # the sill
    ((160, 20), (160, 300), 8, BLACK),  # the mullion
    ((40, 180), (280, 180), 8, BLACK),  # the transom
    ((100, 55), (100, 300), 1, BLACK),  # glazing bars
    ((220, 55), (220, 300), 1, BLACK),
    ((40, 135), (280, 135), 1, BLACK),
    ((40, 240), (280, 240), 1, BLACK),
    ((160, 60), (180, 80), 1, RED),  # the diamond in the arch
    ((180, 80), (160, 100), 1, RED),
    ((160, 100), (140, 80), 1, RED),
    ((140, 80), (160, 60), 1, RED),
    ((12, 300), (20, 240), 8, GREEN),  # ivy
    ((20, 240), (12, 180), 8, GREEN),
    ((12, 180), (22, 120), 8, GREEN),
]


def count(n):
    return struct.pack('<H', n) if n < 0xFFFF else struct.pack('<HI', 0xFFFF, n)


def drawing_bytes(lines):
    data = bytearray(count(len(lines)))
    for index, ((x1, y1), (x2, y2), width, colour) in enumerate(lines):
        if index == 0:
            name = b'CLine'
            data += struct.pack('<HHH', 0xFFFF, 1, len(name)) + name
        else:
            data += struct.pack('<H', 0x8000 + 1)  # the class written first has index 1
        data += struct.pack('<iiiiII', x1, y1, x2, y2, width, colour)
    return bytes(data)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    folder = os.path.join(root, 'tracery', 'samples')
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, 'Mullioned_window.pnt')
    with open(path, 'wb') as out:
        out.write(drawing_bytes(LINES))
    print(path)


if __name__ == '__main__':
    main()
