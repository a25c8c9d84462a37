#!/usr/bin/env python3
"""Draws Tracery7's icons and writes them to tracery/tracery7/res/, with the canvas and icon
writer of make_icons.py: the main window's (a frame holding two drawing windows, the front one
with coloured lines) and the drawing windows' (a page with thick and thin coloured lines).

Usage: tools/make_tracery7_icons.py [REPOSITORY_ROOT]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import BLACK, BLUE, Canvas, GRAY, NAVY, SILVER, WHITE, write_icon  # noqa: E402

RED, GREEN = 9, 10


def line(canvas, x0, y0, x1, y1, colour, width=1):
    """A straight line of square pen dots, width pixels across."""
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i // steps
        y = y0 + (y1 - y0) * i // steps
        canvas.fill(x - width // 2, y - width // 2, x - width // 2 + width,
                    y - width // 2 + width, colour)


def window(canvas, left, top, right, bottom, caption):
    """A small window: a frame, a caption bar and a white client area."""
    canvas.fill(left, top, right, bottom, WHITE)
    canvas.fill(left, top, right, top + 4, caption)
    canvas.frame(left, top, right, bottom, BLACK)


def document_icon():
    c = Canvas()
    c.fill(4, 2, 28, 30, WHITE)
    c.frame(4, 2, 28, 30, BLACK)
    line(c, 8, 24, 24, 7, RED, 3)
    line(c, 7, 9, 25, 26, BLUE)
    line(c, 8, 16, 24, 18, GREEN, 2)
    return c


def frame_icon():
    c = Canvas()
    c.fill(0, 2, 32, 30, GRAY)
    c.fill(0, 2, 32, 6, NAVY)
    c.frame(0, 2, 32, 30, BLACK)
    window(c, 3, 8, 19, 22, SILVER)
    line(c, 6, 19, 16, 13, BLUE)
    window(c, 12, 13, 29, 28, NAVY)
    line(c, 15, 25, 26, 18, RED, 3)
    line(c, 15, 19, 26, 25, GREEN)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    res = os.path.join(root, 'tracery', 'tracery7', 'res')
    write_icon(os.path.join(res, 'tracery7.ico'), frame_icon())
    write_icon(os.path.join(res, 'paintdoc.ico'), document_icon())


if __name__ == '__main__':
    main()
