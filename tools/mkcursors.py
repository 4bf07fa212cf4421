#!/usr/bin/env python3
"""Writes the 97 cursors of the installation into a folder: cursor n is the
16 x 16 PNG "crsr<200 + n>(<h>,<v>).png", whose name carries its hot spot.
Each cursor is drawn here in black with a white outline on a transparent
ground, from a few shapes (arrow, cross, hand, magnifier, note, arrows,
text beam, eraser, speaker ...). Standard library only.

usage: mkcursors.py OUTPUT_FOLDER
"""
import math
import os
import sys

import mkicons

SIZE = 16


def png(pixels):
    """pixels: 16 rows of (r, g, b, a) tuples."""
    return mkicons.png(SIZE, SIZE, pixels)


# ---------------------------------------------------------------------------
# Shapes: sets of (x, y) pixels.

def line(x0, y0, x1, y1):
    pts = set()
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        pts.add((round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)))
    return pts


def rect(x0, y0, x1, y1, filled=True):
    pts = set()
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if filled or x in (x0, x1) or y in (y0, y1):
                pts.add((x, y))
    return pts


def ellipse(cx, cy, rx, ry, filled=True):
    pts = set()
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d <= 1.0 and (filled or d >= 0.55):
                pts.add((x, y))
    return pts


def art(rows):
    return {(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "X"}


def flip_h(pts):
    return {(SIZE - 1 - x, y) for x, y in pts}


def rotate(pts):
    """A quarter turn clockwise."""
    return {(SIZE - 1 - y, x) for x, y in pts}


ARROW = art([
    "X...............",
    "XX..............",
    "XXX.............",
    "XXXX............",
    "XXXXX...........",
    "XXXXXX..........",
    "XXXXXXX.........",
    "XXXXXXXX........",
    "XXXXXXXXX.......",
    "XXXXX...........",
    "XX.XXX..........",
    "X..XXX..........",
    "....XXX.........",
    "....XXX.........",
    ".....XX.........",
    "................",
])

HAND = art([
    "......XX........",
    "...XX.XX.XX.....",
    "...XX.XX.XX.....",
    "...XX.XX.XX.XX..",
    "...XX.XX.XX.XX..",
    "...XX.XX.XX.XX..",
    "XX.XXXXXXXXXXX..",
    "XXXXXXXXXXXXXX..",
    ".XXXXXXXXXXXXX..",
    "..XXXXXXXXXXXX..",
    "..XXXXXXXXXXX...",
    "...XXXXXXXXXX...",
    "....XXXXXXXX....",
    "....XXXXXXXX....",
    "................",
    "................",
])

POINTING = art([
    "....XX..........",
    "....XX..........",
    "....XX..........",
    "....XX..........",
    "....XXXXXXX.....",
    "....XXXXXXXXX...",
    "XX..XXXXXXXXXX..",
    "XXX.XXXXXXXXXX..",
    ".XXXXXXXXXXXXX..",
    "..XXXXXXXXXXXX..",
    "..XXXXXXXXXXX...",
    "...XXXXXXXXXX...",
    "....XXXXXXXX....",
    "....XXXXXXXX....",
    "................",
    "................",
])

SPEAKER = art([
    "................",
    "......X.........",
    ".....XX.........",
    "....XXX.........",
    "XXXXXXX.........",
    "XXXXXXX.........",
    "XXXXXXX.........",
    "XXXXXXX.........",
    "XXXXXXX.........",
    "XXXXXXX.........",
    "....XXX.........",
    ".....XX.........",
    "......X.........",
    "................",
    "................",
    "................",
])


def arrow():
    return ARROW


def cross(gap=True):
    pts = line(7, 0, 7, 15) | line(0, 7, 15, 7)
    if gap:
        pts -= {(7, 6), (7, 7), (7, 8), (6, 7), (8, 7)}
    return pts


def plus_sign(cx, cy, r=2):
    return line(cx - r, cy, cx + r, cy) | line(cx, cy - r, cx, cy + r)


def magnifier(sign):
    pts = ellipse(6, 6, 5.5, 5.5, filled=False) | line(10, 10, 15, 15) | line(11, 10, 15, 14)
    if sign > 0:
        pts |= plus_sign(6, 6)
    elif sign < 0:
        pts |= line(4, 6, 8, 6)
    return pts


def note(filled=True, small=False):
    if small:
        return ellipse(5, 12, 2.6, 1.8, filled) | line(7, 12, 7, 5) | line(8, 5, 10, 7)
    return ellipse(5, 12, 3.6, 2.6, filled) | line(8, 12, 8, 1) | line(9, 1, 12, 4) | line(9, 2, 12, 5)


def rest():
    return line(6, 1, 9, 4) | line(9, 4, 6, 7) | line(6, 7, 9, 10) | line(9, 10, 6, 11) | line(6, 11, 8, 14)


def arrow_head_right():
    """A right-pointing arrow across the cursor."""
    return line(1, 7, 14, 7) | line(1, 8, 14, 8) | line(10, 3, 14, 7) | line(10, 12, 14, 8) | \
        line(9, 3, 13, 7) | line(9, 12, 13, 8)


def double_arrow_h():
    return line(1, 7, 14, 7) | line(1, 8, 14, 8) | line(1, 7, 4, 4) | line(1, 8, 4, 11) | \
        line(14, 7, 11, 4) | line(14, 8, 11, 11)


def double_arrow_diag():
    return line(1, 1, 14, 14) | line(2, 1, 14, 13) | line(1, 1, 5, 1) | line(1, 1, 1, 5) | \
        line(14, 14, 10, 14) | line(14, 14, 14, 10)


def four_way():
    return double_arrow_h() | rotate(double_arrow_h())


def ibeam():
    return line(7, 2, 7, 13) | line(5, 1, 6, 1) | line(8, 1, 9, 1) | line(5, 14, 6, 14) | line(8, 14, 9, 14)


def eraser():
    return line(2, 2, 13, 13) | line(3, 2, 13, 12) | line(13, 2, 2, 13) | line(12, 2, 2, 12)


def pencil():
    return line(3, 12, 12, 3) | line(4, 13, 13, 4) | line(3, 12, 4, 13) | line(1, 14, 3, 12) | \
        line(12, 3, 13, 4)


def link():
    return {(x, round(9 - 5 * math.sin(math.pi * (x - 1) / 13))) for x in range(1, 15)} | \
        {(x, round(10 - 5 * math.sin(math.pi * (x - 1) / 13))) for x in range(2, 14)}


def bracket():
    return line(3, 2, 3, 13) | line(3, 2, 7, 2) | line(3, 13, 7, 13) | line(12, 2, 12, 13) | \
        line(8, 2, 12, 2) | line(8, 13, 12, 13)


def square_handle():
    return rect(4, 4, 11, 11, filled=False) | rect(6, 6, 9, 9)


def badge(base, k):
    """A shape with a small mark of its own in the bottom-right corner, so
    that the cursors without a shape of their own stay apart."""
    pts = set(base)
    for i in range(4):
        if k >> i & 1:
            pts.add((12 + i % 2 * 2, 12 + i // 2 * 2))
    return pts


# Cursor number: (shape, hot spot). Numbers not listed get the cross with
# a badge of their number.
CURSORS = {
    0: (arrow(), (1, 1)),
    1: (ARROW | plus_sign(12, 12), (1, 1)),
    2: (note(True), (5, 12)),
    3: (cross(False), (7, 7)),
    4: (ARROW | rect(10, 11, 14, 14, filled=False), (1, 1)),
    5: (SPEAKER, (3, 7)),
    6: (SPEAKER | line(9, 4, 11, 2) | line(9, 7, 13, 7) | line(9, 10, 11, 12), (3, 7)),
    7: (HAND, (7, 7)),
    8: (cross(True) | rect(6, 6, 8, 8, filled=False), (7, 7)),
    9: (rest(), (7, 7)),
    11: (ibeam(), (7, 7)),
    12: (four_way(), (7, 7)),
    13: (double_arrow_h(), (7, 7)),
    14: (rotate(double_arrow_h()), (7, 7)),
    15: (double_arrow_diag(), (7, 7)),
    20: (note(False), (5, 12)),
    21: (cross(True), (7, 7)),
    22: (ibeam() | line(10, 4, 13, 4), (7, 7)),
    23: (eraser(), (7, 7)),
    24: (four_way(), (7, 7)),
    27: (rotate(double_arrow_h()), (7, 7)),
    29: (pencil(), (1, 14)),
    31: (link(), (7, 7)),
    32: (flip_h(link()), (7, 7)),
    33: (magnifier(1), (6, 6)),
    34: (magnifier(-1), (6, 6)),
    35: (magnifier(0), (6, 6)),
    36: (POINTING, (4, 0)),
    37: (link() | plus_sign(12, 3), (7, 7)),
    39: (SPEAKER | line(10, 5, 14, 5) | line(10, 9, 14, 9), (3, 7)),
    40: (arrow(), (1, 1)),
    41: (cross(False), (7, 7)),
    42: (flip_h(double_arrow_diag()), (7, 7)),
    45: (double_arrow_diag(), (7, 7)),
    46: (flip_h(double_arrow_diag()), (7, 7)),
    47: (double_arrow_h(), (7, 7)),
    48: (rotate(double_arrow_h()), (7, 7)),
    52: (square_handle() | four_way(), (7, 7)),
    53: (square_handle(), (7, 7)),
    58: (eraser() | rect(0, 0, 3, 3, filled=False), (7, 7)),
    61: (SPEAKER | bracket(), (3, 7)),
    62: (arrow(), (1, 1)),
    67: (eraser() | link(), (7, 7)),
    68: (link() | double_arrow_h(), (7, 7)),
    75: (square_handle() | plus_sign(13, 2), (7, 7)),
    78: (flip_h(arrow_head_right()), (1, 7)),
    79: (rotate(rotate(rotate(arrow_head_right()))), (7, 1)),
    80: (arrow_head_right(), (14, 7)),
    81: (rotate(arrow_head_right()), (7, 14)),
    83: (link() | eraser(), (7, 7)),
    88: (link() | four_way(), (7, 7)),
    93: (bracket() | four_way(), (7, 7)),
    94: (ARROW | bracket(), (1, 1)),
    95: (note(True, small=True), (5, 12)),
    96: (note(True) | plus_sign(13, 12), (5, 12)),
}


def draw(shape):
    black = {p for p in shape if 0 <= p[0] < SIZE and 0 <= p[1] < SIZE}
    white = set()
    for x, y in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                q = (x + dx, y + dy)
                if 0 <= q[0] < SIZE and 0 <= q[1] < SIZE and q not in black:
                    white.add(q)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if (x, y) in black:
                row.append((0, 0, 0, 255))
            elif (x, y) in white:
                row.append((255, 255, 255, 255))
            else:
                row.append((255, 255, 255, 0))
        rows.append(row)
    return png(rows)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if name.startswith("crsr") and name.endswith(".png"):
            os.remove(os.path.join(out, name))
    for n in range(97):
        shape, (h, v) = CURSORS.get(n, (badge(cross(True), n), (7, 7)))
        with open(os.path.join(out, "crsr%d(%d,%d).png" % (200 + n, h, v)), "wb") as f:
            f.write(draw(shape))


if __name__ == "__main__":
    main()
