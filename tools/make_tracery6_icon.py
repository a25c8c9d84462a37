#!/usr/bin/env python3
"""Draws Tracery6's icon (a window split into a text pane and a drawing pane of coloured
lines) and writes tracery/tracery6/res/tracery6.ico, with the canvas and icon writer of
make_icons.py.

Usage: tools/make_tracery6_icon.py [REPOSITORY_ROOT]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import BLACK, BLUE, GRAY, NAVY, SILVER, Canvas, WHITE, write_icon  # noqa: E402

RED, GREEN = 9, 10


def line(c, x0, y0, x1, y1, colour, width=1):
    """A straight line of square dots, stepping along the longer direction."""
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i // steps
        y = y0 + (y1 - y0) * i // steps
        c.fill(x, y, x + width, y + width, colour)


def split_window_icon():
    c = Canvas()
    c.fill(1, 2, 31, 30, SILVER)
    c.frame(1, 2, 31, 30, BLACK)
    c.fill(2, 3, 30, 6, NAVY)
    # The text pane: rows of text.
    c.fill(3, 8, 11, 28, WHITE)
    for y in range(10, 27, 3):
        c.fill(4, y, 10 - (y % 2) * 2, y + 1, GRAY)
    # The drawing pane, split into two rows.
    c.fill(13, 8, 29, 16, WHITE)
    c.fill(13, 18, 29, 28, WHITE)
    line(c, 14, 15, 27, 9, RED, 2)
    line(c, 14, 19, 27, 26, BLUE, 2)
    line(c, 15, 26, 22, 19, GREEN)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    write_icon(os.path.join(root, 'tracery', 'tracery6', 'res', 'tracery6.ico'),
               split_window_icon())


if __name__ == '__main__':
    main()
