#!/usr/bin/env python3
"""Draws the named icons of the system dialogs ("Picts" among the toolbox's
system files): the print dialogs' printer, paper, orientation, margins,
scale, copies, range, two-sided, page-set and pages-per-sheet pictures, the
font chooser's letters, the
check marks, the switch and the button icons. Each is a PNG named after the
icon, drawn here from rectangles and lines. Standard library only.

usage: mkpicts.py OUTPUT_FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mkicons import png  # noqa: E402

CLEAR = (0, 0, 0, 0)
INK = (40, 40, 48, 255)
PAPER = (252, 252, 252, 255)
GREY = (150, 150, 160, 255)
BLUE = (40, 100, 200, 255)
GREEN = (30, 150, 60, 255)
RED = (200, 40, 40, 255)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.p = [[CLEAR] * width for _ in range(height)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.p[y][x] = c

    def fill(self, l, t, r, b, c):
        for y in range(t, b):
            for x in range(l, r):
                self.dot(x, y, c)

    def frame(self, l, t, r, b, c=INK):
        for x in range(l, r):
            self.dot(x, t, c)
            self.dot(x, b - 1, c)
        for y in range(t, b):
            self.dot(l, y, c)
            self.dot(r - 1, y, c)

    def sheet(self, l, t, r, b):
        self.fill(l, t, r, b, PAPER)
        self.frame(l, t, r, b)

    def line(self, x0, y0, x1, y1, c=INK):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def text_lines(self, l, t, r, b, c=GREY, step=3):
        for y in range(t, b, step):
            self.line(l, y, r - 1, y, c)

    def png(self):
        return png(self.w, self.h, self.p)


def printer(c, default):
    c.sheet(4, 1, 12, 7)
    c.fill(1, 6, 15, 13, GREY)
    c.frame(1, 6, 15, 13)
    c.sheet(4, 10, 12, 15)
    if default:
        c.fill(11, 7, 14, 9, GREEN)


def portrait(c):
    c.sheet(2, 1, 22, 31)
    c.text_lines(5, 5, 19, 27)


def landscape(c):
    c.sheet(1, 2, 31, 22)
    c.text_lines(4, 5, 28, 19)


def page_size(c):
    c.sheet(2, 1, 22, 31)
    c.line(6, 6, 17, 6, BLUE)
    c.line(6, 6, 6, 25, BLUE)
    c.line(17, 6, 13, 4, BLUE)
    c.line(17, 6, 13, 8, BLUE)
    c.line(6, 25, 4, 21, BLUE)
    c.line(6, 25, 8, 21, BLUE)


def margins(c):
    c.sheet(2, 1, 22, 31)
    c.frame(6, 5, 18, 27, BLUE)
    c.text_lines(8, 8, 16, 25)


def scale(c):
    c.sheet(2, 9, 14, 25)
    c.sheet(9, 1, 22, 19)
    c.line(5, 22, 19, 4, BLUE)


def copies(c):
    for k in (0, 4, 8):
        c.sheet(2 + k, 1 + k, 16 + k, 23 + k)
    c.text_lines(13, 13, 22, 29)


def page_range(c):
    c.sheet(2, 8, 20, 38)
    c.sheet(19, 8, 37, 38)
    c.text_lines(5, 12, 17, 34)
    c.text_lines(22, 12, 34, 34)
    c.line(2, 43, 36, 43, BLUE)


def both_sides(c):
    c.sheet(6, 1, 22, 25)
    c.sheet(2, 7, 18, 31)
    c.text_lines(5, 11, 15, 28)


def switch(c):
    c.frame(1, 1, 15, 15, GREY)
    c.line(5, 4, 11, 8, INK)
    c.line(11, 8, 5, 12, INK)
    c.line(5, 4, 5, 12, INK)


def check(c, ok):
    c.fill(1, 1, 15, 15, PAPER)
    c.frame(1, 1, 15, 15)
    if ok:
        c.line(4, 8, 7, 11, GREEN)
        c.line(7, 11, 12, 4, GREEN)
        c.line(4, 9, 7, 12, GREEN)
        c.line(7, 12, 12, 5, GREEN)


def pages(c, which, reverse):
    # Two sheets numbered by bars: odd, even or all; an arrow shows the order.
    shown = {0: (1, 2), 1: (1, 3), 2: (2, 4)}[which]
    for k, n in enumerate(shown):
        l = 3 + k * 17
        c.sheet(l, 4, l + 15, 32)
        for bar in range(n):
            c.fill(l + 3 + bar * 3, 8, l + 5 + bar * 3, 14, INK)
    y = 39
    c.line(5, y, 33, y, RED if reverse else BLUE)
    if reverse:
        c.line(5, y, 9, y - 3, RED)
        c.line(5, y, 9, y + 3, RED)
    else:
        c.line(33, y, 29, y - 3, BLUE)
        c.line(33, y, 29, y + 3, BLUE)


def multiple(c, n):
    c.sheet(2, 1, 22, 31)
    side = {1: 1, 2: 1, 4: 2, 16: 4}[n]
    rows = 2 if n == 2 else side
    cw, ch = 16 // side, 26 // rows
    for row in range(rows):
        for col in range(side):
            l, t = 4 + col * cw, 3 + row * ch
            c.fill(l + 1, t + 1, l + cw - 1, t + ch - 1, GREY)


def button(c, kind):
    if kind == "ok":
        c.line(2, 8, 6, 12, GREEN)
        c.line(6, 12, 13, 3, GREEN)
        c.line(2, 9, 6, 13, GREEN)
        c.line(6, 13, 13, 4, GREEN)
    elif kind == "cancel":
        c.line(3, 3, 12, 12, RED)
        c.line(12, 3, 3, 12, RED)
        c.line(4, 3, 13, 12, RED)
        c.line(13, 3, 4, 12, RED)
    elif kind == "setup":
        c.sheet(2, 1, 12, 15)
        c.line(8, 12, 14, 6, BLUE)
    elif kind == "eps":
        c.sheet(2, 1, 14, 15)
        c.fill(4, 4, 12, 12, BLUE)


def font(c):
    # A capital A with a short bar, beside a smaller a.
    c.line(1, 14, 6, 1)
    c.line(6, 1, 11, 14)
    c.line(2, 14, 7, 1)
    c.line(7, 1, 12, 14)
    c.line(4, 9, 9, 9, BLUE)
    c.line(4, 10, 9, 10, BLUE)
    c.frame(12, 9, 16, 15, BLUE)


ICONS = {
    "font": ((16, 16), font),
    "prt": ((16, 16), lambda c: printer(c, False)),
    "defprt": ((16, 16), lambda c: printer(c, True)),
    "prpgsize": ((24, 32), page_size),
    "prportrait": ((24, 32), portrait),
    "prlandscape": ((32, 24), landscape),
    "prmargins": ((24, 32), margins),
    "prscale": ((24, 32), scale),
    "prcopies": ((24, 32), copies),
    "prrange": ((39, 46), page_range),
    "prbothsides": ((24, 32), both_sides),
    "switch": ((16, 16), switch),
    "checkok": ((16, 16), lambda c: check(c, True)),
    "checkno": ((16, 16), lambda c: check(c, False)),
    "btok": ((16, 16), lambda c: button(c, "ok")),
    "btcancel": ((16, 16), lambda c: button(c, "cancel")),
    "btsetup": ((16, 16), lambda c: button(c, "setup")),
    "bteps": ((16, 16), lambda c: button(c, "eps")),
}
for _set in range(3):
    for _rev in range(2):
        ICONS["prpages%d-%d" % (_set, _rev)] = ((39, 46), lambda c, s=_set, r=_rev: pages(c, s, r))
for _n in (1, 2, 4, 16):
    ICONS["prmult%d" % _n] = ((24, 32), lambda c, n=_n: multiple(c, n))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, ((w, h), draw) in sorted(ICONS.items()):
        c = Canvas(w, h)
        draw(c)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(c.png())


if __name__ == "__main__":
    main()
