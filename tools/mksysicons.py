#!/usr/bin/env python3
"""Draws the system icons of the toolbox: "SysIcn<name>.png" for the error,
information, warning, question, shield, system, application, document and
title icons, 128 x 128 pixels with an opacity plane, antialiased by
sampling each pixel 4 x 4 times. With --icon-resources it prints instead
the one-bit 'ICON' resources 0 to 8 (32 x 32, the same pictures without
colour) in the resource compiler's text form. Standard library only.

usage: mksysicons.py OUTPUT_FOLDER
       mksysicons.py --icon-resources
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mkicons import png  # noqa: E402

NAMES = ["Error", "Info", "Warning", "Question", "Shield", "OS", "App", "Doc", "Title"]
SIDE = 128
SAMPLES = 4

RED = (204, 40, 40)
BLUE = (40, 100, 200)
YELLOW = (240, 190, 30)
GREEN = (40, 150, 90)
WHITE = (255, 255, 255)
BLACK = (30, 30, 30)
GREY = (120, 124, 130)
PAPER = (250, 250, 246)


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_ring(x, y, cx, cy, r, width):
    d = math.hypot(x - cx, y - cy)
    return r - width <= d <= r


def in_rect(x, y, left, top, right, bottom):
    return left <= x <= right and top <= y <= bottom


def in_round_rect(x, y, left, top, right, bottom, radius):
    if not in_rect(x, y, left, top, right, bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def near_segment(x, y, x1, y1, x2, y2, half):
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(x - (x1 + t * dx), y - (y1 + t * dy)) <= half


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def note(x, y, cx, cy, scale):
    """An eighth note centred near (cx, cy)."""
    head = ((x - (cx - 8 * scale)) / (11 * scale)) ** 2 + ((y - (cy + 22 * scale)) / (8 * scale)) ** 2 <= 1
    stem = in_rect(x, y, cx + 1 * scale, cy - 30 * scale, cx + 4 * scale, cy + 22 * scale)
    flag = near_segment(x, y, cx + 3 * scale, cy - 29 * scale, cx + 18 * scale, cy - 8 * scale, 3 * scale)
    return head or stem or flag


def colour_at(kind, x, y):
    """The colour of the icon at (x, y) in a 128-unit square, or None."""
    c = 64
    if kind == "Error":
        if near_segment(x, y, 42, 42, 86, 86, 8) or near_segment(x, y, 86, 42, 42, 86, 8):
            return WHITE if in_circle(x, y, c, c, 56) else None
        return RED if in_circle(x, y, c, c, 58) else None
    if kind in ("Info", "Question"):
        ground = BLUE if kind == "Info" else GREEN
        if not in_circle(x, y, c, c, 58):
            return None
        if kind == "Info":
            if in_circle(x, y, c, 36, 9) or in_round_rect(x, y, 56, 52, 72, 98, 4):
                return WHITE
        else:
            if in_ring(x, y, c, 48, 22, 11) and not (y > 48 and x < c):
                return WHITE
            if in_rect(x, y, 58, 66, 70, 80) or in_circle(x, y, c, 95, 8):
                return WHITE
        return ground
    if kind == "Warning":
        if in_round_rect(x, y, 58, 44, 70, 88, 5) or in_circle(x, y, c, 102, 7):
            return BLACK if in_triangle(x, y, (c, 6), (122, 118), (6, 118)) else None
        return YELLOW if in_triangle(x, y, (c, 6), (122, 118), (6, 118)) else None
    if kind == "Shield":
        shield = in_round_rect(x, y, 18, 10, 110, 70, 6) or (y >= 64 and in_triangle(x, y, (18, 64), (110, 64), (c, 122)))
        if not shield:
            return None
        return WHITE if (x < c) == (y < 64) else BLUE
    if kind == "OS":
        if in_round_rect(x, y, 8, 12, 120, 100, 10):
            return (40, 60, 90) if in_rect(x, y, 18, 22, 110, 90) else GREY
        return GREY if in_rect(x, y, 40, 100, 88, 116) else None
    if kind in ("App", "Title"):
        if not in_round_rect(x, y, 6, 6, 122, 122, 24):
            return None
        return WHITE if note(x, y, c, c - 4, 1.6) else (60, 70, 150)
    if kind == "Doc":
        if not in_rect(x, y, 22, 6, 106, 122) or (x - 82) > (y - 6) + 0:
            return None
        if near_segment(x, y, 82, 6, 82, 30, 1.5) or near_segment(x, y, 82, 30, 106, 30, 1.5):
            return GREY
        if in_rect(x, y, 22, 6, 24, 122) or in_rect(x, y, 104, 30, 106, 122) or in_rect(x, y, 22, 120, 106, 122) \
                or in_rect(x, y, 22, 6, 82, 8) or near_segment(x, y, 82, 6, 106, 30, 1.5):
            return GREY
        if note(x, y, c, c + 8, 0.9):
            return BLACK
        return PAPER
    return None


def draw(kind, side):
    rows = []
    step = 128.0 / side
    for py in range(side):
        row = []
        for px in range(side):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * step
                    y = (py + (sy + 0.5) / SAMPLES) * step
                    col = colour_at(kind, x, y)
                    if col:
                        total[0] += col[0]
                        total[1] += col[1]
                        total[2] += col[2]
                        total[3] += 1
            n = total[3]
            if n == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((total[0] // n, total[1] // n, total[2] // n, n * 255 // (SAMPLES * SAMPLES)))
        rows.append(row)
    return rows


def icon_resources():
    out = ["# The one-bit system icons 0 to 8 (error, information, warning,",
           "# question, shield, system, application, document, title): 32 rows",
           "# of 32 pixels, drawn by tools/mksysicons.py --icon-resources."]
    for number, kind in enumerate(NAMES):
        rows = draw(kind, 32)
        words = []
        for row in rows:
            bits = 0
            for x, (r, g, b, a) in enumerate(row):
                # Dark or strongly coloured covered pixels are black.
                if a >= 128 and (r + g + b) < 600:
                    bits |= 1 << (31 - x)
            words.append("%08X" % bits)
        out.append("resource 'ICON' %d \"%s\" {" % (number, kind))
        for i in range(0, 32, 8):
            out.append("    hex \"%s\"" % " ".join(words[i:i + 8]))
        out.append("}")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--icon-resources":
        sys.stdout.write(icon_resources())
        return 0
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for kind in NAMES:
        path = os.path.join(folder, "SysIcn%s.png" % kind)
        temporary = path + ".tmp"
        with open(temporary, "wb") as f:
            f.write(png(SIDE, SIDE, draw(kind, SIDE)))
        os.replace(temporary, path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
