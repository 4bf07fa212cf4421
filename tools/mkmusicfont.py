#!/usr/bin/python3
"""Builds the music font "SLirenda" from the OFL engraving font of LilyPond.

    mkmusicfont.py SOURCE.otf MAP.tsv COPYRIGHT OUT.ttf OUT-LICENCE.txt

SOURCE.otf is Debian's emmentaler-20.otf (package lilypond-fonts), MAP.tsv
the mapping table (tools/musicfont-map.tsv: code, source glyph, placement,
comment) and COPYRIGHT the package's Debian copyright file, from which the
font's copyright and the SIL Open Font License text are taken. Each mapped
glyph is scaled so that a staff space is 1/12 of the em, placed as its row
says, and encoded at U+00xx and U+F0xx (xx its code). A glyph field of the
form "=bars:LINES" or "=volta:start|end" is drawn here instead of taken from
the source: bar lines of the palettes' buttons (LINES left to right, t a thin
line, T a thick one, d a dashed thin one, : repeat dots) and the corner of
an ending bracket. The font carries its
own names only: the source's reserved font names are renamed away, as the
licence asks of modified versions.

Needs python3-fontforge (run it with /usr/bin/python3). Both outputs are
written to temporary files first and renamed when complete; any fault in the
table or the source stops with a message and a non-zero status.
"""

import os
import sys

try:
    import fontforge
    import psMat
except ImportError:
    sys.exit("mkmusicfont: python3-fontforge is not installed "
             "(apt-get install python3-fontforge)")

FAMILY = "SLirenda"
EM = 1200                  # units per em
STAFF_SPACE = EM / 12      # one staff space in the generated font
SOURCE_STAFF_SPACE = 250.0 # one staff space in emmentaler-20
HEAD_ADVANCE = 713.0 / 613.0
PLACEMENTS = ("keep", "head", "left", "headadvance", "vcentre", "base", "stem")
STEM_THICKNESS = 0.13 * STAFF_SPACE
STEM_LENGTH = 3.5 * STAFF_SPACE
FLAG_WIDEN = 1.5           # the metronome notes' flags, wider than drawn on a stem


def fail(message):
    sys.exit("mkmusicfont: " + message)


def read_map(path):
    """Returns [(line number, code, glyph name, [placement tokens])]."""
    rows = []
    seen = {}
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        fail("cannot read %s: %s" % (path, e.strerror))
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = line.split("\t")
        where = "%s:%d" % (path, number)
        if len(fields) < 3:
            fail("%s: expected code, glyph and placement separated by tabs" % where)
        code_text, glyph, placement = (x.strip() for x in fields[:3])
        if len(code_text) != 2 or any(c not in "0123456789abcdefABCDEF" for c in code_text):
            fail("%s: code %r is not two hexadecimal digits" % (where, code_text))
        code = int(code_text, 16)
        if code < 0x20:
            fail("%s: code %02X is a control code" % (where, code))
        if code in seen:
            fail("%s: code %02X already mapped on line %d" % (where, code, seen[code]))
        seen[code] = number
        tokens = [t.strip() for t in placement.split(",") if t.strip()]
        if not tokens:
            fail("%s: empty placement" % where)
        for t in tokens:
            if t.startswith("flags="):
                if t[6:] not in ("3", "4", "5", "6") or "stem" not in tokens:
                    fail("%s: bad %r (flags=3..6, with stem)" % (where, t))
            elif t.startswith("scale="):
                try:
                    factor = float(t[6:])
                except ValueError:
                    factor = 0.0
                if not 0.05 <= factor <= 20.0:
                    fail("%s: bad scale %r" % (where, t))
            elif t.startswith("raise="):
                try:
                    lift = float(t[6:])
                except ValueError:
                    lift = 9.0
                if not -4.0 <= lift <= 4.0:
                    fail("%s: bad raise %r (-4 to 4 staff spaces)" % (where, t))
            elif t.startswith("space="):
                try:
                    room = float(t[6:])
                except ValueError:
                    room = -1.0
                if not 0.0 <= room <= 4.0:
                    fail("%s: bad space %r (0 to 4 staff spaces)" % (where, t))
            elif t not in PLACEMENTS:
                fail("%s: unknown placement %r" % (where, t))
        rows.append((number, code, glyph, tokens))
    if not rows:
        fail("%s maps no code" % path)
    return rows


def ink_box(layer):
    """The exact ink box of a quadratic layer: on-curve points and the
    extrema of each curve, not the control points (as FreeType measures)."""
    xs, ys = [], []
    for contour in layer:
        points = [(p.x, p.y, p.on_curve) for p in contour]
        n = len(points)
        if n == 0:
            continue
        # Expand to on/off/on triples, adding the implied on-curve points
        # between two successive off-curve ones.
        expanded = []
        for i in range(n):
            x, y, on = points[i]
            px, py, pon = points[i - 1]
            if not on and not pon:
                expanded.append(((x + px) / 2.0, (y + py) / 2.0, True))
            expanded.append((x, y, on))
        start = next((i for i, p in enumerate(expanded) if p[2]), None)
        if start is None:
            continue
        expanded = expanded[start:] + expanded[:start]
        m = len(expanded)
        for i, (x, y, on) in enumerate(expanded):
            if on:
                xs.append(x)
                ys.append(y)
                continue
            a = expanded[i - 1]
            b = expanded[(i + 1) % m]
            for axis, out in ((0, xs), (1, ys)):
                p0, c, p1 = a[axis], (x, y)[axis], b[axis]
                d = p0 - 2 * c + p1
                if d:
                    t = (p0 - c) / d
                    if 0 < t < 1:
                        out.append((1 - t) ** 2 * p0 + 2 * (1 - t) * t * c + t * t * p1)
    if not xs:
        return 0.0, 0.0, 0.0, 0.0
    return min(xs), min(ys), max(xs), max(ys)


def source_outline(source, names):
    """The outlines of one source glyph, or of several set side by side
    (names joined by "+"), and their advance, in source units."""
    layer = source[names[0]].foreground.dup()
    advance = source[names[0]].width
    for name in names[1:]:
        more = source[name].foreground.dup()
        more.transform(psMat.translate(advance, 0))
        layer += more
        advance += source[name].width
    return layer, advance


def place(source, names, tokens):
    """Returns the transformed outline layer and the advance width."""
    tokens = set(tokens)
    if "head" in tokens:
        tokens |= {"left", "vcentre", "headadvance"}
    factor = STAFF_SPACE / SOURCE_STAFF_SPACE
    for t in tokens:
        if t.startswith("scale="):
            factor *= float(t[6:])
    layer, source_advance = source_outline(source, names)
    layer.transform(psMat.scale(factor))
    # Measure the outline in the form the TrueType file will hold it:
    # quadratic, on the integer grid.
    layer.is_quadratic = True
    layer.round()
    advance = source_advance * factor
    xmin, ymin, xmax, ymax = ink_box(layer)
    empty = xmin == xmax and ymin == ymax
    dx = dy = 0
    if "left" in tokens and not empty:
        dx = -int(round(xmin))
    if "vcentre" in tokens and not empty:
        dy = -int(round((ymin + ymax) / 2.0))
    if "base" in tokens and not empty:
        dy = -int(round(ymin))
    for t in tokens:
        if t.startswith("raise="):
            dy += int(round(float(t[6:]) * STAFF_SPACE))
    if dx or dy:
        layer.transform(psMat.translate(dx, dy))
    advance += dx
    if "headadvance" in tokens and not empty:
        advance = (xmax - xmin) * HEAD_ADVANCE
    # Room after the ink, in staff spaces: the source's clefs end their
    # advance at their ink, and what follows them on a staff would touch.
    for t in tokens:
        if t.startswith("space="):
            advance = max(advance, xmax + dx) + float(t[6:]) * STAFF_SPACE
    if "stem" in tokens and not empty:
        # An up stem on the head's right edge, and the flags hung from its
        # end (a metronome mark's note in one glyph).
        right = xmax + dx
        left = right - STEM_THICKNESS
        # A flagged note's stem grows half a space for each flag, so that
        # the lowest flag stays clear of the head, and its flags are drawn
        # wider than the engraving's, to read at a button's size.
        flags = [int(t[6:]) for t in tokens if t.startswith("flags=")]
        top = STEM_LENGTH + (0.5 * STAFF_SPACE * (flags[0] - 2) if flags else 0)
        stem = fontforge.contour()
        stem.is_quadratic = True
        stem.moveTo(left, 0)
        stem.lineTo(left, top)
        stem.lineTo(right, top)
        stem.lineTo(right, 0)
        stem.closed = True
        layer += stem
        for t in tokens:
            if t.startswith("flags="):
                flag = source["flags.u" + t[6:]].foreground.dup()
                flag.transform(psMat.scale(FLAG_WIDEN * STAFF_SPACE / SOURCE_STAFF_SPACE,
                                           STAFF_SPACE / SOURCE_STAFF_SPACE))
                flag.transform(psMat.translate(left + STEM_THICKNESS / 2, top))
                flag.is_quadratic = True
                layer += flag
        layer.round()
    return layer, max(0, int(round(advance)))


BAR_HEIGHT = 5 * STAFF_SPACE
BAR_THIN = 0.25 * STAFF_SPACE
BAR_THICK = 0.7 * STAFF_SPACE
BAR_GAP = 0.5 * STAFF_SPACE
BAR_DOT = 0.6 * STAFF_SPACE
BAR_DASH = 0.5 * STAFF_SPACE


def rectangle(layer, left, bottom, right, top):
    c = fontforge.contour()
    c.is_quadratic = True
    c.moveTo(left, bottom)
    c.lineTo(left, top)
    c.lineTo(right, top)
    c.lineTo(right, bottom)
    c.closed = True
    layer += c


def dot(layer, cx, cy, d):
    """A round dot of diameter d: a circle of four quadratic arcs."""
    r = d / 2.0
    c = fontforge.contour()
    c.is_quadratic = True
    c.moveTo(cx + r, cy)
    c.quadraticTo((cx + r, cy + r), (cx, cy + r))
    c.quadraticTo((cx - r, cy + r), (cx - r, cy))
    c.quadraticTo((cx - r, cy - r), (cx, cy - r))
    c.quadraticTo((cx + r, cy - r), (cx + r, cy))
    c.closed = True
    layer += c


def drawn_shape(shape):
    """The outline and advance of a glyph drawn here ("=bars:...",
    "=volta:..." or "=repeat"), or None when the form is not understood."""
    layer = fontforge.layer()
    layer.is_quadratic = True
    if shape.startswith("=bars:") and len(shape) > 6 and all(c in "tTd:" for c in shape[6:]):
        x = 0.0
        for i, c in enumerate(shape[6:]):
            if i:
                x += BAR_GAP
            if c == ":":
                for cy in (BAR_HEIGHT / 2 - 0.5 * STAFF_SPACE, BAR_HEIGHT / 2 + 0.5 * STAFF_SPACE):
                    dot(layer, x + BAR_DOT / 2, cy, BAR_DOT)
                x += BAR_DOT
            elif c == "d":
                y = 0.0
                while y < BAR_HEIGHT:
                    rectangle(layer, x, y, x + BAR_THIN, min(BAR_HEIGHT, y + BAR_DASH))
                    y += 2 * BAR_DASH
                x += BAR_THIN
            else:
                w = BAR_THICK if c == "T" else BAR_THIN
                rectangle(layer, x, 0, x + w, BAR_HEIGHT)
                x += w
        return layer, int(round(x + BAR_GAP))
    if shape == "=repeat":
        # The one-bar repeat sign: a slash rising over two staff spaces
        # from the baseline, a dot above its left end and one below its
        # right end.
        c = fontforge.contour()
        c.is_quadratic = True
        c.moveTo(0.2 * STAFF_SPACE, 0)
        c.lineTo(1.75 * STAFF_SPACE, 2 * STAFF_SPACE)
        c.lineTo(2.3 * STAFF_SPACE, 2 * STAFF_SPACE)
        c.lineTo(0.75 * STAFF_SPACE, 0)
        c.closed = True
        layer += c
        dot(layer, 0.45 * STAFF_SPACE, 1.55 * STAFF_SPACE, 0.55 * STAFF_SPACE)
        dot(layer, 2.05 * STAFF_SPACE, 0.45 * STAFF_SPACE, 0.55 * STAFF_SPACE)
        return layer, int(round(2.5 * STAFF_SPACE))
    if shape in ("=volta:start", "=volta:end"):
        width = 3.5 * STAFF_SPACE
        top = BAR_HEIGHT
        rectangle(layer, 0, top - BAR_THIN, width, top)
        hook = 0 if shape.endswith("start") else width - BAR_THIN
        rectangle(layer, hook, top - 2.5 * STAFF_SPACE, hook + BAR_THIN, top)
        return layer, int(round(width + BAR_GAP))
    return None


def licence_text(copyright_path):
    """The OFL text and the copyright of the font sources, from a Debian
    copyright file in machine-readable format."""
    try:
        with open(copyright_path, encoding="utf-8") as f:
            paragraphs = [p.split("\n") for p in f.read().split("\n\n")]
    except OSError as e:
        fail("cannot read %s: %s" % (copyright_path, e.strerror))

    def field(paragraph, name):
        out = []
        taking = False
        for line in paragraph:
            if line.startswith(name + ":"):
                out.append(line[len(name) + 1:].strip())
                taking = True
            elif taking and line.startswith(" "):
                out.append(line.strip())
            else:
                taking = False
        return out

    notice = None
    text = None
    for p in paragraphs:
        licence = field(p, "License")
        if not licence or licence[0] != "OFL-1.1":
            continue
        if field(p, "Files") and notice is None:
            notice = field(p, "Copyright") + field(p, "Comment")
        elif not field(p, "Files") and len(licence) > 1:
            text = ["" if l == "." else l for l in licence[1:]]
    if not notice or not text:
        fail("%s holds no OFL-1.1 licence for the font sources" % copyright_path)
    header = [
        "%s, the music font of Brevano, is a Modified Version of the engraving" % FAMILY,
        "font of LilyPond, with glyphs chosen, scaled, placed and re-encoded,",
        "and renamed as the licence asks.",
        "",
        "Font sources:",
    ] + ["  Copyright " + notice[0]] + ["  " + l for l in notice[1:]] + [""]
    return "\n".join(header + text) + "\n", "Copyright " + notice[0]


def write_atomically(path, write):
    root, ext = os.path.splitext(path)
    tmp = root + ".tmp" + ext  # fontforge takes the format from the extension
    try:
        write(tmp)
        if os.path.getsize(tmp) == 0:
            fail("nothing written to %s" % tmp)
        os.replace(tmp, path)
    except (OSError, EnvironmentError) as e:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        fail("cannot write %s: %s" % (path, e))


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__.strip().split("\n\n")[1])
    source_path, map_path, copyright_path, out_font, out_licence = argv[1:]
    rows = read_map(map_path)
    licence, copyright_line = licence_text(copyright_path)

    try:
        source = fontforge.open(source_path)
    except EnvironmentError as e:
        fail("cannot open %s: %s" % (source_path, e))
    names = {g.glyphname for g in source.glyphs()}

    font = fontforge.font()
    font.is_quadratic = True
    font.encoding = "UnicodeFull"
    font.em = EM
    font.ascent = EM * 4 // 5
    font.descent = EM - font.ascent
    font.familyname = FAMILY
    font.fontname = FAMILY
    font.fullname = FAMILY
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = copyright_line
    # Start from a clean name table: nothing of the source's is kept.
    font.sfnt_names = ()
    for key, value in (("Copyright", copyright_line),
                       ("Family", FAMILY),
                       ("SubFamily", "Regular"),
                       ("UniqueID", FAMILY + " 1.0"),
                       ("Fullname", FAMILY),
                       ("Version", "Version 1.0"),
                       ("PostScriptName", FAMILY),
                       ("License", "This Font Software is licensed under the SIL "
                                   "Open Font License, Version 1.1."),
                       ("License URL", "https://openfontlicense.org")):
        font.appendSFNTName("English (US)", key, value)

    notdef = font.createChar(-1, ".notdef")
    notdef.width = int(STAFF_SPACE)
    # TrueType's customary empty glyphs, made here so that their advances
    # stay within the font's stated maximum.
    for name in (".null", "nonmarkingreturn"):
        font.createChar(-1, name).width = 0
    for number, code, glyph_name, tokens in rows:
        if glyph_name.startswith("="):
            drawn = drawn_shape(glyph_name)
            if drawn is None:
                fail("%s:%d: cannot draw %r" % (map_path, number, glyph_name))
            layer, advance = drawn
            layer.round()
            glyph = font.createChar(0xF000 + code, "uniF0%02X" % code)
            glyph.foreground = layer
            glyph.width = advance
            glyph.altuni = ((code, -1, 0),)
            glyph.removeOverlap()
            continue
        parts = glyph_name.split("+")
        for part in parts + ["flags.u" + t[6:] for t in tokens if t.startswith("flags=")]:
            if part not in names:
                fail("%s:%d: the source font has no glyph %r" % (map_path, number, part))
        layer, advance = place(source, parts, tokens)
        glyph = font.createChar(0xF000 + code, "uniF0%02X" % code)
        glyph.foreground = layer
        glyph.width = advance
        glyph.altuni = ((code, -1, 0),)
        if len(parts) > 1 or "stem" in tokens:
            glyph.removeOverlap()

    for g in font.glyphs():
        g.correctDirection()
    # Keep the line metrics at least as tall as the tallest glyph.
    ymin = min((g.boundingBox()[1] for g in font.glyphs()), default=0)
    ymax = max((g.boundingBox()[3] for g in font.glyphs()), default=0)
    for which in ("os2_winascent", "os2_typoascent", "hhea_ascent"):
        setattr(font, which + "_add", 0)
    for which in ("os2_windescent", "os2_typodescent", "hhea_descent"):
        setattr(font, which + "_add", 0)
    font.os2_winascent = max(font.ascent, int(ymax) + 1)
    font.os2_windescent = max(font.descent, int(-ymin) + 1)
    font.hhea_ascent = font.os2_winascent
    font.hhea_descent = -font.os2_windescent
    font.os2_typoascent = font.ascent
    font.os2_typodescent = -font.descent
    font.os2_vendor = "BRVN"

    write_atomically(out_font, font.generate)

    def write_licence(tmp):
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(licence)
    write_atomically(out_licence, write_licence)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
