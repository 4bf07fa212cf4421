#!/usr/bin/python3
"""Builds the font fixtures of the text tests with fontTools.

Usage: mkfontfixtures.py OUTDIR

  FixtureMusic.ttf      "Fixture Music": U+F000+n (n < 96), advance 100 + 8n
  FixtureFlat.ttf       "Fixture Flat": ASCII and U+F000..U+F0FF, all 600 wide
  FixtureLatin.ttf      "Fixture Latin" Regular: ASCII, advance 500 + 10 x (c - 32)
  FixtureLatinBold.ttf  "Fixture Latin" Bold: the same glyphs 40 units wider
  FixtureSolo.ttf       "Fixture Solo": Regular only, the Latin glyphs
  Broken.ttf            100 bytes that no font reader accepts

Every font has 2048 units per em (FreeType scales it exactly), ascender
1600 and descender -400; every glyph but the space is a box 50 units in
from both sides of its advance, 1400 high, so drawn glyphs show their ink.
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box(width):
    pen = TTGlyphPen(None)
    if width > 100:
        pen.moveTo((50, 0))
        pen.lineTo((50, 1400))
        pen.lineTo((width - 50, 1400))
        pen.lineTo((width - 50, 0))
        pen.closePath()
    return pen.glyph()


def build(path, family, style, advances, weight=400):
    """advances: {code point: advance}."""
    names = [".notdef"] + ["g%04X" % c for c in sorted(advances)]
    fb = FontBuilder(2048, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({c: "g%04X" % c for c in advances})
    glyphs = {".notdef": box(500)}
    metrics = {".notdef": (500, 50)}
    for c, adv in advances.items():
        name = "g%04X" % c
        glyphs[name] = box(adv) if c != 0x20 else TTGlyphPen(None).glyph()
        metrics[name] = (adv, 50 if c != 0x20 else 0)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=1600, descent=-400)
    fb.setupNameTable({"familyName": family, "styleName": style})
    fb.setupOS2(sTypoAscender=1600, sTypoDescender=-400, usWinAscent=1600, usWinDescent=400,
                usWeightClass=weight, fsSelection=0x20 if style == "Bold" else 0x40)
    fb.setupPost()
    if style == "Bold":
        fb.updateHead(macStyle=1)
    fb.save(path)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    ascii_codes = range(0x20, 0x7F)
    build(os.path.join(out, "FixtureMusic.ttf"), "Fixture Music", "Regular",
          {0xF000 + n: 100 + 8 * n for n in range(96)})
    flat = {c: 600 for c in ascii_codes}
    flat.update({0xF000 + n: 600 for n in range(256)})
    build(os.path.join(out, "FixtureFlat.ttf"), "Fixture Flat", "Regular", flat)
    latin = {c: 500 + 10 * (c - 32) for c in ascii_codes}
    build(os.path.join(out, "FixtureLatin.ttf"), "Fixture Latin", "Regular", latin)
    build(os.path.join(out, "FixtureLatinBold.ttf"), "Fixture Latin", "Bold",
          {c: a + 40 for c, a in latin.items()}, weight=700)
    build(os.path.join(out, "FixtureSolo.ttf"), "Fixture Solo", "Regular", latin)
    with open(os.path.join(out, "Broken.ttf"), "wb") as f:
        f.write(b"\x00\x01\x00\x00" + b"\xff" * 96)


if __name__ == "__main__":
    main()
