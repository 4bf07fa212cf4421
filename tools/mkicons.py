#!/usr/bin/env python3
"""Writes the interface image sets of the installation: Icons/Common (every
pictogram), Icons/2004 (the default icon set, a few pictograms of its own
look) and Icons/Aqua (the button backgrounds 129 to 132). Each image is a
PNG drawn here from simple shapes, at 1 and 2 pixels per point
("<n>.png" and "<n>x2.png"). With a second folder, the colour icons 131
and 132 (the hover backgrounds the theme falls back on) are written there
as "<n>.png", the form the toolbox reads colour icons in. With --cicn, the
same colour icons (and the dialog background 305) are printed instead as
'cicn' resources in the resource compiler's source form, for the
application's resource file. Standard library only.

usage: mkicons.py OUTPUT_FOLDER [COLOUR_ICON_FOLDER]
       mkicons.py --cicn NUMBER...
"""
import os
import struct
import sys
import zlib

# Pictograms of the interface, by number, with their size in points.
POPUP_ARROW = 120
CORNER_MARKS = (317, 318)
LIST_CELL_MARK = 90
PLAYBACK_START = 97
BACKGROUNDS = (129, 130, 131, 132)
PICTOGRAMS = ([83, 85, 86, 87, 89, 90, 95, 96, 97, 120, 121, 124, 125, 126, 127, 258, 259, 260, 261, 262,
               263, 269, 270, 272, 304, 317, 318, 319, 320, 321, 322, 323, 336, 387, 390, 391, 844, 912] +
              list(range(500, 513)) + list(range(307, 313)))
# The document windows' navigation bar and pane buttons: the view, display
# and marks buttons (24 x 16), the split buttons of a pane (16 x 16) and the
# pop-up mark of the bar's labels.
# The time slider's thumb (326, 32 x 32): a knob in the left third, the
# time written right of it.
NAVIGATION = {324: (24, 16), 325: (24, 16), 824: (24, 16), 380: (16, 16), 381: (16, 16), 845: (5, 3), 326: (32, 32)}
PICTOGRAMS += list(NAVIGATION)
# The transport, edit and note-values palettes' buttons (32 x 32 points),
# each a dark sign on a clear ground: shape names below.
PALETTE_SIGNS = {
    133: "play_flash", 134: "stop", 135: "play", 136: "pause", 137: "pause_dim", 139: "pause_lit",
    140: "forward", 141: "rewind", 142: "range_score", 143: "range_selection", 144: "range_all",
    145: "loop_off", 146: "loop", 147: "metronome", 148: "metronome_off", 149: "metronome",
    150: "karaoke", 151: "karaoke_off", 152: "jukebox",
    169: "arrow", 170: "hand", 171: "eraser", 172: "frame", 173: "ear", 174: "magnifier",
    175: "question", 176: "people", 179: "letter",
    # The dialogs' help button (21 x 21, drawn over its bevel).
    8100: "question",
    249: "small_note", 251: "small_chord", 255: "repeat2", 274: "repeat4",
    341: "forward", 342: "rewind",
    256: "breve_rest", 257: "whole_rest", 394: "half_rest", 193: "bar_settings",
    313: "bar_dashed",
    188: "text_tool", 189: "chord_diagram", 190: "graphic_object", 198: "hairpin", 191: "slur", 197: "beam",
    192: "effect",
    330: "head_cross", 331: "head_slash", 332: "head_square", 339: "head_side",
    # The record palette: record audio and record MIDI (on, off), the
    # record button (recording, ready), the MIDI input switch and the lamp
    # that blinks while data arrives (lit, dark).
    200: "audio", 201: "audio_off", 202: "midi", 203: "midi_off", 206: "record_on", 207: "record",
    208: "midi_in", 267: "lamp_lit", 268: "lamp_dark",
    # The Gregorian palette's two commands: join the notes into one neume
    # (two square heads bound by a stroke) and part them (the stroke cut).
    210: "neume_link", 211: "neume_unlink",
}
PICTOGRAMS += list(PALETTE_SIGNS)
# The jump and repeat marks: the drag's anchor marker (316) and the two
# background plates of the jumps dialog (911 left, 910 right), which also
# flash over its style copy and paste buttons.
JUMP_MARKS = {316: (16, 16), 910: (96, 20), 911: (96, 20)}
PICTOGRAMS += list(JUMP_MARKS)
# The text window's tool bar (16 x 16 points), in item order: open, save,
# print, undo, cut, copy, paste, clear, find, replace, find again, remove
# the tags, insert a field, plain style.
TEXT_TOOLS = {218: "open", 220: "save", 221: "print", 222: "undo", 223: "cut", 224: "copy", 225: "paste",
              228: "clear", 264: "find", 265: "replace", 266: "find_again", 811: "untag", 271: "field",
              859: "plain"}
PICTOGRAMS += list(TEXT_TOOLS)
# The background plate of dialog items and of the square style buttons:
# a light, softly shaded panel with a raised edge, stretched to any size.
DIALOG_BACKGROUND = 305
PICTOGRAMS += [DIALOG_BACKGROUND]
# The placement styles of a mark (16 x 16): a note head, or a staff, with a
# red dot where a mark of that style stands: above the note (262), below
# it (263), left (258) or right (259) of its head, above (260) or below
# (261) the staff, on the note's own point (272).
STYLE_MARKS = {262: "above", 263: "below", 258: "left", 259: "right", 260: "staff_above",
               261: "staff_below", 272: "own_point"}
# The models library's list: a closed (92) and an open (93) folder, and the
# mark of the user's own entries (82, 12 x 12), a small figure.
LIBRARY_ICONS = {92: "folder", 93: "folder_open", 82: "user"}
PICTOGRAMS += list(LIBRARY_ICONS)
# The staff lists' eye (13 x 10): open while the staff shows in the view
# (94), shut while it is hidden (122).
EYE_ICONS = {94: "open", 122: "shut"}
PICTOGRAMS += list(EYE_ICONS)
# The documentation search's result marks: a dialog item (861), a menu
# item (862), a video tutorial (863), a keyboard shortcut (864) and a sound
# of the sound base (1847).
SEARCH_ICONS = {861: "dialog", 862: "menu", 863: "tutorial", 864: "shortcut", 1847: "sound"}
PICTOGRAMS += list(SEARCH_ICONS)
DEFAULT_SET = (120, 121, 304, 912)
HOVER_ICONS = (131, 132)


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def size_of(number):
    if number in JUMP_MARKS:
        return JUMP_MARKS[number]
    if number in NAVIGATION:
        return NAVIGATION[number]
    if number == POPUP_ARROW:
        return 11, 8
    if number in CORNER_MARKS:
        return 8, 8
    if number == 82:
        return 12, 12
    if number == 8100:
        return 21, 21
    if number == LIST_CELL_MARK:
        return 8, 8
    if number in EYE_ICONS:
        return 13, 10
    if number in BACKGROUNDS or number in PALETTE_SIGNS or number == DIALOG_BACKGROUND:
        return 32, 32
    return 16, 16


def colour_of(number, variant):
    """A colour of its own for every pictogram, darker in the default set."""
    h = (number * 47) % 360
    c = 200 if variant == "common" else 150
    x = int(c * (1 - abs((h / 60) % 2 - 1)))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h // 60) % 6]
    return r, g, b


def pixel(number, variant, u, v):
    """The pictogram at (u, v) in 0..1 coordinates, as (r, g, b, a)."""
    clear = (255, 255, 255, 0)
    if number == POPUP_ARROW:
        # A triangle pointing down.
        half = (1 - v) / 2
        return (40, 40, 40, 255) if abs(u - 0.5) <= half else clear
    if number in NAVIGATION:
        return navigation_pixel(number, u, v)
    if number in JUMP_MARKS:
        return jump_mark_pixel(number, u, v)
    if number in LIBRARY_ICONS:
        return library_pixel(LIBRARY_ICONS[number], u, v)
    if number in SEARCH_ICONS:
        return search_pixel(SEARCH_ICONS[number], u, v)
    if number in EYE_ICONS:
        return eye_pixel(EYE_ICONS[number], u, v)
    if number in CORNER_MARKS:
        # A corner triangle at the top-right, filled when highlighted.
        inside = u >= v
        if not inside:
            return clear
        return (30, 90, 200, 255) if number == 318 else (90, 90, 90, 255)
    if number in PALETTE_SIGNS:
        return palette_pixel(PALETTE_SIGNS[number], u, v)
    if number in STYLE_MARKS:
        return style_pixel(STYLE_MARKS[number], u, v)
    if number in TEXT_TOOLS:
        return text_tool_pixel(TEXT_TOOLS[number], u, v)
    if number == DIALOG_BACKGROUND:
        return dialog_background_pixel(u, v)
    if number in BACKGROUNDS:
        # A rounded plate with a vertical gradient; darker when on, lighter
        # under the mouse.
        cx, cy = min(u, 1 - u), min(v, 1 - v)
        if cx < 0.06 and cy < 0.06 and (0.06 - cx) ** 2 + (0.06 - cy) ** 2 > 0.06 ** 2:
            return clear
        base = 225 if number in (129, 131) else 175
        if number in (131, 132):
            base += 20
        shade = int(base - 40 * v)
        edge = cx < 0.04 or cy < 0.04
        if edge:
            shade -= 60
        return (shade, shade, min(255, shade + 15), 255)
    r, g, b = colour_of(number, variant)
    if number == PLAYBACK_START:
        # A flag on its pole, kept to the left half: the bar band writes
        # the chosen pass's number just right of it.
        pole = 0.06 <= u <= 0.16 and 0.04 <= v <= 0.96
        flag = 0.16 < u <= 0.5 and abs(v - 0.27) <= 0.23 * (0.5 - u) / 0.34
        return (r, g, b, 255) if pole or flag else clear
    kind = number % 4
    du, dv = u - 0.5, v - 0.5
    if kind == 0:
        inside = du * du + dv * dv <= 0.42 ** 2
    elif kind == 1:
        inside = abs(du) <= 0.38 and abs(dv) <= 0.38
    elif kind == 2:
        inside = abs(du) + abs(dv) <= 0.46
    else:
        inside = abs(du) <= 0.12 or abs(dv) <= 0.12
    if not inside:
        return clear
    return r, g, b, 255


def eye_pixel(shape, u, v):
    """An almond outline with its iris when open; a closed lid with lashes
    when shut."""
    clear = (255, 255, 255, 0)
    ink = (40, 40, 40, 255)
    du, dv = u - 0.5, v - 0.5
    # The lids: two arcs meeting at the corners of the eye.
    lid = 0.42 * (1 - (du / 0.5) ** 2)
    if shape == "open":
        if abs(abs(dv) - lid) <= 0.1 and abs(du) <= 0.48:
            return ink
        if du * du + (dv * 1.3) ** 2 <= 0.17 ** 2:
            return (40, 90, 190, 255)
        return clear
    if abs(du) <= 0.48 and abs(dv - lid * 0.6) <= 0.1:
        return ink
    for x in (-0.25, 0.0, 0.25):
        if abs(du - x * 1.1) <= 0.06 and lid * 0.6 < dv <= 0.48:
            return ink
    return clear


def library_pixel(shape, u, v):
    clear = (255, 255, 255, 0)
    edge = (150, 105, 20, 255)
    if shape == "user":
        head = (u - 0.5) ** 2 + (v - 0.3) ** 2 <= 0.2 ** 2
        body = v >= 0.55 and (u - 0.5) ** 2 + (v - 1.05) ** 2 <= 0.45 ** 2
        return (40, 90, 190, 255) if head or body else clear
    tab = 0.08 <= u <= 0.45 and 0.18 <= v <= 0.32
    body = 0.08 <= u <= 0.92 and 0.3 <= v <= 0.84
    if shape == "folder_open":
        # The front leaf tilted open over the back of the folder.
        front = 0.36 <= v <= 0.84 and 0.08 + (0.84 - v) * 0.35 <= u <= 0.98 - (0.84 - v) * 0.1
        if front:
            border = v >= 0.8 or v <= 0.4
            return edge if border else (250, 215, 120, 255)
    if tab or body:
        border = u <= 0.12 or u >= 0.88 or v <= 0.22 or v >= 0.8 or (body and v <= 0.34 and u > 0.45)
        return edge if border else (235, 185, 70, 255)
    return clear


def search_pixel(shape, u, v):
    clear = (255, 255, 255, 0)
    ink = (60, 60, 60, 255)
    if shape == "dialog":
        # A window with its title bar and a button.
        frame = 0.1 <= u <= 0.9 and 0.15 <= v <= 0.85
        edge = frame and (u <= 0.16 or u >= 0.84 or v <= 0.3 or v >= 0.79)
        button = 0.5 <= u <= 0.78 and 0.6 <= v <= 0.72
        return ink if edge else (40, 110, 200, 255) if button else (240, 240, 240, 255) if frame else clear
    if shape == "menu":
        # Three menu lines.
        line = 0.15 <= u <= 0.85 and any(abs(v - c) <= 0.06 for c in (0.3, 0.5, 0.7))
        return ink if line else clear
    if shape == "tutorial":
        # A play triangle.
        inside = 0.25 <= u <= 0.8 and abs(v - 0.5) <= (0.8 - u) * 0.8
        return (200, 40, 40, 255) if inside else clear
    if shape == "shortcut":
        # A key cap.
        cap = 0.15 <= u <= 0.85 and 0.2 <= v <= 0.8
        edge = cap and (u <= 0.22 or u >= 0.78 or v <= 0.27 or v >= 0.73)
        return ink if edge else (230, 230, 230, 255) if cap else clear
    # A note head on its stem.
    head = ((u - 0.4) / 0.22) ** 2 + ((v - 0.72) / 0.15) ** 2 <= 1
    stem = 0.58 <= u <= 0.64 and 0.15 <= v <= 0.72
    return (30, 120, 60, 255) if head or stem else clear


def style_pixel(style, u, v):
    """A placement style: the red dot drawn over the black note or staff."""
    clear = (255, 255, 255, 0)
    ink = (30, 30, 30, 255)
    red = (210, 30, 30, 255)
    # Where the dot stands, and whether the picture is a staff.
    dots = {"above": (0.5, 0.17), "below": (0.5, 0.83), "left": (0.13, 0.5), "right": (0.87, 0.5),
            "staff_above": (0.5, 0.12), "staff_below": (0.5, 0.88), "own_point": (0.5, 0.5)}
    cx, cy = dots[style]
    radius = 0.13 if style != "own_point" else 0.1
    if (u - cx) ** 2 + (v - cy) ** 2 <= radius ** 2:
        return red
    if style.startswith("staff"):
        # Five lines between 0.3 and 0.7, a point and a half thick at 2x.
        if 0.06 <= u <= 0.94 and any(abs(v - (0.3 + 0.1 * k)) <= 0.035 for k in range(5)):
            return ink
        return clear
    # A slanted oval note head in the middle.
    du, dv = u - 0.5, v - 0.5
    a, b = du * 0.94 + dv * 0.34, -du * 0.34 + dv * 0.94
    if (a / 0.27) ** 2 + (b / 0.18) ** 2 <= 1:
        return ink
    return clear


def dialog_background_pixel(u, v):
    """Opaque everywhere: light at the top, a little darker at the bottom,
    a white line along the top and left edges and a grey one along the
    bottom and right edges."""
    if u < 1 / 32 or v < 1 / 32:
        return 255, 255, 255, 255
    if u > 31 / 32 or v > 31 / 32:
        return 160, 160, 168, 255
    shade = int(238 - 22 * v)
    return shade, shade, min(255, shade + 6), 255


def text_tool_pixel(sign, u, v):
    """The text window's tool signs, dark line drawings on a clear ground."""
    clear = (255, 255, 255, 0)
    ink = (30, 30, 40, 255)
    paper = (250, 250, 245, 255)
    accent = (40, 90, 190, 255)
    x, y = (u - 0.5) * 2, (v - 0.5) * 2  # -1..1, y down
    t = 0.16  # a stroke, in these units

    def box(x0, y0, x1, y1):
        return x0 <= x <= x1 and y0 <= y <= y1

    def outline(x0, y0, x1, y1):
        return box(x0, y0, x1, y1) and not box(x0 + t, y0 + t, x1 - t, y1 - t)

    def ring(cx, cy, r):
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        return r - t <= d <= r

    def segment(x0, y0, x1, y1):
        dx, dy = x1 - x0, y1 - y0
        k = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return ((x - x0 - k * dx) ** 2 + (y - y0 - k * dy) ** 2) ** 0.5 <= t * 0.6

    def sheet(x0, y0, x1, y1):
        if outline(x0, y0, x1, y1):
            return ink
        return paper if box(x0, y0, x1, y1) else None

    def magnifier(cx, cy, r):
        return ring(cx, cy, r) or segment(cx + r * 0.7, cy + r * 0.7, cx + r * 1.6, cy + r * 1.6)

    if sign == "open":
        tab = box(-0.9, -0.75, -0.2, -0.5)
        if outline(-0.9, -0.55, 0.9, 0.75) or tab:
            return ink
        return (230, 190, 90, 255) if box(-0.9, -0.55, 0.9, 0.75) else clear
    if sign == "save":
        if outline(-0.85, -0.85, 0.85, 0.85) or box(-0.45, -0.85, 0.45, -0.35):
            return ink
        if box(-0.55, 0.15, 0.55, 0.85):
            return paper if not outline(-0.55, 0.15, 0.55, 0.85) else ink
        return accent if box(-0.85, -0.85, 0.85, 0.85) else clear
    if sign == "print":
        c = sheet(-0.5, -0.95, 0.5, -0.2)
        if c:
            return c
        if outline(-0.95, -0.3, 0.95, 0.5):
            return ink
        c = sheet(-0.55, 0.35, 0.55, 0.95)
        if c:
            return c
        return (150, 150, 160, 255) if box(-0.95, -0.3, 0.95, 0.5) else clear
    if sign == "undo":
        arc = ring(0.1, 0.15, 0.65) and y <= 0.15 + 0.1 or (ring(0.1, 0.15, 0.65) and x > 0.1)
        head = -0.95 <= x <= -0.15 and 0.0 <= y - 0.15 + 0.05 <= 0.55 - abs(x + 0.55) * 1.2
        return accent if arc or head else clear
    if sign == "cut":
        return ink if ring(-0.45, 0.55, 0.35) or ring(0.45, 0.55, 0.35) or segment(-0.3, 0.25, 0.5, -0.9) or \
            segment(0.3, 0.25, -0.5, -0.9) else clear
    if sign == "copy":
        c = sheet(0.0, -0.3, 0.85, 0.9)
        if c:
            return c
        c = sheet(-0.85, -0.9, 0.05, 0.35)
        return c if c else clear
    if sign == "paste":
        if box(-0.35, -0.95, 0.35, -0.6):
            return ink
        c = sheet(-0.3, -0.35, 0.75, 0.95)
        if c:
            return c
        if outline(-0.8, -0.8, 0.55, 0.8):
            return ink
        return (200, 160, 100, 255) if box(-0.8, -0.8, 0.55, 0.8) else clear
    if sign == "clear":
        return (190, 40, 40, 255) if segment(-0.7, -0.7, 0.7, 0.7) or segment(-0.7, 0.7, 0.7, -0.7) else clear
    if sign == "find":
        return ink if magnifier(-0.25, -0.25, 0.55) else clear
    if sign == "replace":
        if magnifier(-0.4, -0.4, 0.45):
            return ink
        arrow = segment(-0.1, 0.7, 0.85, 0.7) or segment(0.85, 0.7, 0.55, 0.4) or segment(0.85, 0.7, 0.55, 1.0)
        return accent if arrow else clear
    if sign == "find_again":
        if magnifier(-0.4, -0.4, 0.45):
            return ink
        arrow = ring(0.45, 0.45, 0.45) and not (x < 0.45 and y < 0.45) or segment(0.45, 0.0, 0.75, -0.2)
        return accent if arrow else clear
    if sign == "untag":
        brackets = (box(-0.85, -0.8, -0.65, 0.8) or box(-0.85, -0.8, -0.4, -0.62) or box(-0.85, 0.62, -0.4, 0.8) or
                    box(0.65, -0.8, 0.85, 0.8) or box(0.4, -0.8, 0.85, -0.62) or box(0.4, 0.62, 0.85, 0.8))
        if segment(-0.6, 0.75, 0.6, -0.75):
            return (190, 40, 40, 255)
        return ink if brackets else clear
    if sign == "field":
        upper = ring(0.0, -0.35, 0.4) and not (x > 0.0 and -0.35 < y < 0.0)
        lower = ring(0.0, 0.35, 0.4) and not (x < 0.0 and 0.0 < y < 0.35)
        stem = abs(x) <= t * 0.5 and -0.95 <= y <= 0.95
        return ink if upper or lower or stem else clear
    if sign == "plain":
        bowl = ring(-0.1, 0.3, 0.5)
        stem = box(0.3, -0.3, 0.46, 0.8)
        top = ring(-0.05, -0.25, 0.45) and y < -0.25 and x > -0.4
        return ink if bowl or stem or top else clear
    return clear


def palette_pixel(sign, u, v):
    """The palettes' signs, drawn in the middle of a 32-point button."""
    clear = (255, 255, 255, 0)
    ink = (40, 40, 50, 255)
    dim = (150, 150, 160, 255)
    lit = (220, 120, 20, 255)
    x, y = (u - 0.5) / 0.35, (v - 0.5) / 0.35  # -1..1 over the sign's area
    if abs(x) > 1.2 or abs(y) > 1.2:
        return clear

    def triangle(cx, w):
        # Pointing right, from cx - w to cx + w.
        return cx - w <= x <= cx + w and abs(y) <= (cx + w - x) / (2 * w)

    if sign in ("play", "play_flash"):
        return (lit if sign == "play_flash" else ink) if triangle(0.1, 0.7) else clear
    if sign == "stop":
        return ink if abs(x) <= 0.6 and abs(y) <= 0.6 else clear
    if sign.startswith("pause"):
        bar = abs(y) <= 0.7 and 0.2 <= abs(x) <= 0.5
        colour = {"pause": ink, "pause_dim": dim, "pause_lit": lit}[sign]
        return colour if bar else clear
    if sign in ("forward", "rewind"):
        xx = x if sign == "forward" else -x
        inside = (-0.9 <= xx <= 0 and abs(y) <= (0 - xx) / 1.8 + 0.0 and abs(y) <= 0.5) or \
                 (0 <= xx <= 0.9 and abs(y) <= (0.9 - xx) / 1.8)
        return ink if inside else clear
    if sign.startswith("range"):
        rows = {"range_score": (0,), "range_selection": (-0.5, 0.5), "range_all": (-0.6, 0, 0.6)}[sign]
        return ink if any(abs(y - r) <= 0.15 for r in rows) and abs(x) <= 0.8 else clear
    if sign.startswith("loop"):
        d = (x * x + y * y) ** 0.5
        ring = 0.55 <= d <= 0.8 and not (x > 0.3 and abs(y) < 0.25)
        return (ink if sign == "loop" else dim) if ring else clear
    if sign.startswith("metronome"):
        body = abs(x) <= 0.7 * (y + 1) / 2 + 0.05 and -0.9 <= y <= 0.9
        edge = body and abs(x) >= 0.7 * (y + 1) / 2 - 0.12
        arm = abs(x - y * 0.4) <= 0.08 and -0.8 <= y <= 0.6
        return (ink if sign == "metronome" else dim) if edge or arm else clear
    if sign.startswith("karaoke"):
        head = (x * x + (y + 0.35) ** 2) <= 0.35 ** 2
        stick = abs(x) <= 0.1 and 0 <= y <= 0.9
        return (ink if sign == "karaoke" else dim) if head or stick else clear
    if sign == "jukebox":
        arch = (x * x + (y + 0.1) ** 2) <= 0.8 ** 2 and y <= 0.9
        inner = (x * x + (y + 0.1) ** 2) <= 0.5 ** 2
        return ink if arch and not inner else clear
    if sign == "arrow":
        return ink if (x + 0.6 >= 0 and y + 0.8 >= 0 and (y + 0.8) >= 1.4 * (x + 0.6) and y <= 0.5) or \
            (abs(x - y * 0.5 - 0.05) <= 0.1 and 0.2 <= y <= 0.9) else clear
    if sign == "hand":
        fingers = any(abs(x - c) <= 0.1 for c in (-0.45, -0.15, 0.15, 0.45)) and -0.8 <= y <= 0
        palm = abs(x) <= 0.55 and 0 <= y <= 0.8
        return ink if fingers or palm else clear
    if sign == "eraser":
        return ink if abs(x + y) <= 0.35 and abs(x - y) <= 1.2 else clear
    if sign == "frame":
        border = abs(x) <= 0.8 and abs(y) <= 0.6 and (abs(x) >= 0.65 or abs(y) >= 0.45)
        return ink if border and (int((x + y) * 5) % 2 == 0) else clear
    if sign == "ear":
        d = ((x - 0.1) ** 2 + (y + 0.1) ** 2) ** 0.5
        return ink if 0.45 <= d <= 0.7 and not (x < -0.1 and y > 0.2) else clear
    if sign == "magnifier":
        d = ((x + 0.2) ** 2 + (y + 0.2) ** 2) ** 0.5
        handle = abs(x - y) <= 0.15 and 0.3 <= x <= 0.9
        return ink if 0.35 <= d <= 0.55 or handle else clear
    if sign == "question":
        d = (x * x + (y + 0.35) ** 2) ** 0.5
        hook = 0.3 <= d <= 0.5 and not (x < 0 and y > -0.35)
        stem = abs(x) <= 0.1 and 0.1 <= y <= 0.45
        dot = x * x + (y - 0.75) ** 2 <= 0.12 ** 2
        return ink if hook or stem or dot else clear
    if sign == "people":
        heads = any((x - c) ** 2 + (y + 0.4) ** 2 <= 0.2 ** 2 for c in (-0.4, 0.4))
        bodies = any(abs(x - c) <= 0.3 and 0 <= y <= 0.8 for c in (-0.4, 0.4))
        return ink if heads or bodies else clear
    if sign == "letter":
        border = abs(x) <= 0.85 and abs(y) <= 0.55 and (abs(x) >= 0.72 or abs(y) >= 0.42)
        fold = abs(y + 0.55 - 0.65 * (1 - abs(x))) <= 0.1 and abs(x) <= 0.85
        return ink if border or fold else clear
    if sign in ("small_note", "small_chord"):
        heads = [(0, 0.4)] if sign == "small_note" else [(0, 0.55), (0, 0.15)]
        head = any(((x - hx) / 0.3) ** 2 + ((y - hy) / 0.2) ** 2 <= 1 for hx, hy in heads)
        stem = 0.22 <= x <= 0.32 and -0.8 <= y <= 0.45
        slash = abs((x - 0.25) + (y + 0.3)) <= 0.08 and abs(x - 0.25) <= 0.45
        return ink if head or stem or slash else clear
    if sign in ("breve_rest", "whole_rest", "half_rest"):
        # The rest's block on its staff line (or between two for the breve).
        line = abs(x) <= 0.8 and (abs(y + 0.2) <= 0.05 or (sign == "breve_rest" and abs(y - 0.3) <= 0.05))
        if sign == "breve_rest":
            block = abs(x) <= 0.18 and -0.2 <= y <= 0.3
        elif sign == "whole_rest":
            block = abs(x) <= 0.4 and -0.2 <= y <= 0.05
        else:
            block = abs(x) <= 0.4 and -0.45 <= y <= -0.2
        return ink if line or block else clear
    if sign == "bar_settings":
        # A bar line across a staff line, with a small wheel beside it.
        bar = abs(x + 0.35) <= 0.07 and abs(y) <= 0.8
        staff = abs(y) <= 0.04 and abs(x + 0.35) <= 0.35
        d = ((x - 0.35) ** 2 + y * y) ** 0.5
        wheel = 0.2 <= d <= 0.38 or d <= 0.07
        return ink if bar or staff or wheel else clear
    if sign == "bar_dashed":
        # A dashed bar line across five staff lines.
        line = abs(x) <= 0.06 and abs(y) <= 0.8 and int((y + 0.8) * 6) % 2 == 0
        staff = abs(x) <= 0.5 and any(abs(y - r) <= 0.03 for r in (-0.8, -0.4, 0, 0.4, 0.8))
        return ink if line else (dim if staff else clear)
    if sign in ("head_cross", "head_slash", "head_square", "head_side"):
        # The note aspect palette's heads: a cross, a slash and a square
        # head on a stem; a head on the wrong side of its stem.
        stem_x = -0.25 if sign == "head_side" else 0.3
        stem = abs(x - stem_x) <= 0.06 and -0.85 <= y <= 0.4
        if sign == "head_cross":
            head = abs(x) <= 0.3 and abs(y - 0.4) <= 0.3 and (abs(x - (y - 0.4)) <= 0.08 or abs(x + (y - 0.4)) <= 0.08)
        elif sign == "head_slash":
            head = abs(x) <= 0.3 and abs(y - 0.4) <= 0.25 and abs((y - 0.4) + x * 0.8) <= 0.12
        elif sign == "head_square":
            head = abs(x) <= 0.28 and abs(y - 0.4) <= 0.22
        else:
            head = ((x - 0.05) / 0.3) ** 2 + ((y - 0.4) / 0.2) ** 2 <= 1
        return ink if head or stem else clear
    if sign in ("neume_link", "neume_unlink"):
        low = abs(x + 0.45) <= 0.25 and abs(y - 0.35) <= 0.22
        high = abs(x - 0.45) <= 0.25 and abs(y + 0.35) <= 0.22
        if sign == "neume_link":
            bind = abs(x - 0.2) <= 0.07 and -0.35 <= y <= 0.35
            return ink if low or high or bind else clear
        cut = abs(x) <= 0.07 and abs(y) <= 0.75 and abs(x - y * 0.1) <= 0.07
        return ink if low or high else (lit if cut else clear)
    if sign == "text_tool":
        # A capital T.
        top = abs(y + 0.6) <= 0.12 and abs(x) <= 0.6
        stem = abs(x) <= 0.12 and -0.6 <= y <= 0.75
        return ink if top or stem else clear
    if sign == "chord_diagram":
        # Four strings over four frets, the nut thicker, a finger's dot.
        strings = any(abs(x - c) <= 0.04 for c in (-0.6, -0.2, 0.2, 0.6)) and -0.7 <= y <= 0.8
        frets = any(abs(y - r) <= (0.08 if r == -0.7 else 0.035) for r in (-0.7, -0.2, 0.3, 0.8)) and abs(x) <= 0.6
        dot = (x - 0.2) ** 2 + (y - 0.05) ** 2 <= 0.16 ** 2
        return ink if strings or frets or dot else clear
    if sign == "graphic_object":
        # A framed rectangle crossed by a line.
        border = abs(x) <= 0.8 and abs(y) <= 0.55 and (abs(x) >= 0.68 or abs(y) >= 0.43)
        line = abs(y + x * 0.6) <= 0.08 and abs(x) <= 0.8
        return ink if border or line else clear
    if sign == "hairpin":
        # A crescendo: two lines opening to the right.
        d = abs(abs(y) - (x + 0.8) * 0.35)
        return ink if d <= 0.08 and -0.8 <= x <= 0.85 else clear
    if sign in ("slur", "beam"):
        # Two notes joined by an arc above, or by a beam between their
        # stems.
        heads = any(((x - hx) / 0.25) ** 2 + ((y - 0.55) / 0.17) ** 2 <= 1 for hx in (-0.55, 0.45))
        if sign == "slur":
            stems = any(abs(x - c) <= 0.05 for c in (-0.35, 0.65)) and -0.2 <= y <= 0.5
            arc = abs(y - (-0.55 + 0.55 * x * x)) <= 0.08 and abs(x) <= 0.85
            return ink if heads or stems or arc else clear
        stems = any(abs(x - c) <= 0.05 for c in (-0.35, 0.65)) and -0.7 <= y <= 0.5
        beam = -0.35 <= x <= 0.7 and abs(y + 0.62 + (x - 0.15) * 0.1) <= 0.12
        return ink if heads or stems or beam else clear
    if sign == "effect":
        # A wave over a short line: an effect along the staff.
        import math
        wave = abs(y + 0.2 - 0.3 * math.sin(x * math.pi * 2)) <= 0.1 and abs(x) <= 0.85
        line = abs(y - 0.5) <= 0.05 and abs(x) <= 0.85
        return ink if wave or line else clear
    if sign.startswith("audio"):
        # A sound wave: bars of falling and rising heights.
        import math
        bar = abs(x) <= 0.9 and abs(y) <= 0.2 + 0.6 * abs(math.cos(x * 2.2))
        stripe = int((x + 1.2) * 5) % 2 == 0
        return (ink if sign == "audio" else dim) if bar and stripe else clear
    if sign.startswith("midi") and sign != "midi_in":
        # The round MIDI socket with its five pins.
        import math
        d = (x * x + y * y) ** 0.5
        ring = 0.72 <= d <= 0.9
        pins = any((x - 0.5 * math.cos(a)) ** 2 + (y + 0.5 * math.sin(a)) ** 2 <= 0.11 ** 2
                   for a in (0, math.pi / 4, math.pi / 2, 3 * math.pi / 4, math.pi))
        return (ink if sign == "midi" else dim) if ring or pins else clear
    if sign == "midi_in":
        # Keys of a keyboard under an arrow pointing in.
        keys = 0.2 <= y <= 0.9 and abs(x) <= 0.9 and (abs(y - 0.2) <= 0.06 or abs(y - 0.9) <= 0.06 or
                                                         any(abs(x - k) <= 0.05 for k in (-0.9, -0.45, 0, 0.45, 0.9)))
        arrow = (abs(x) <= 0.1 and -0.9 <= y <= -0.1) or (-0.3 <= y <= 0.05 and abs(x) <= (0.05 - y) * 1.2)
        return ink if keys or arrow else clear
    if sign.startswith("record"):
        d = (x * x + y * y) ** 0.5
        red = (230, 30, 30, 255) if sign == "record_on" else (150, 40, 40, 255)
        return red if d <= 0.6 else clear
    if sign.startswith("lamp"):
        d = (x * x + y * y) ** 0.5
        return ((60, 230, 60, 255) if sign == "lamp_lit" else (60, 80, 60, 255)) if d <= 1.1 else clear
    if sign in ("repeat2", "repeat4"):
        # The bar repeat sign: slanted strokes (two for two bars, four for
        # four) between a dot above left and a dot below right.
        strokes = 2 if sign == "repeat2" else 4
        step = 0.5 if strokes == 2 else 0.3
        for k in range(strokes):
            c = (k - (strokes - 1) / 2) * step
            if abs((x - c) + y * 0.8) <= 0.11 and abs(y) <= 0.75:
                return ink
        span = (strokes - 1) / 2 * step + 0.45
        for cx, cy in ((-span, -0.55), (span, 0.55)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= 0.16 ** 2:
                return ink
        return clear
    return clear


def navigation_pixel(number, u, v):
    clear = (255, 255, 255, 0)
    ink = (50, 50, 60, 255)
    if number == 326:
        # A knob ten points wide: a dark frame, a mid-grey face and a light
        # line down its middle.
        if not (0.0 <= u <= 0.31 and 0.06 <= v <= 0.94):
            return clear
        if u < 0.04 or u > 0.27 or v < 0.1 or v > 0.9:
            return (40, 40, 48, 255)
        return (210, 210, 220, 255) if abs(u - 0.155) < 0.03 else (110, 110, 124, 255)
    if number == 845:
        # A small triangle pointing down.
        return ink if abs(u - 0.5) <= (1 - v) / 2 else clear
    # The buttons draw their sign in the middle two thirds of their width.
    x = (u - 0.5) * 1.5 + 0.5 if number in (324, 325, 824) else u
    if not 0 <= x <= 1:
        return clear
    if number == 324:
        # A page: a frame with three lines of text.
        frame = 0.2 <= x <= 0.8 and 0.12 <= v <= 0.88
        border = frame and (x < 0.3 or x > 0.7 or v < 0.22 or v > 0.78)
        text = 0.35 <= x <= 0.65 and any(abs(v - r) < 0.05 for r in (0.35, 0.5, 0.65))
        return ink if border or text else clear
    if number == 325:
        # A magnifier.
        d = ((x - 0.42) ** 2 + (v - 0.42) ** 2) ** 0.5
        handle = abs((x - 0.42) - (v - 0.42)) < 0.08 and 0.6 <= x <= 0.85 and 0.6 <= v <= 0.85
        return ink if 0.18 <= d <= 0.28 or handle else clear
    if number == 824:
        # A flag on its pole.
        pole = 0.25 <= x <= 0.33 and 0.1 <= v <= 0.9
        flag = 0.33 <= x <= 0.8 and 0.1 <= v <= 0.5 and (x - 0.33) <= 0.47 * (1 - abs(v - 0.3) / 0.2)
        return (200, 40, 40, 255) if flag else ink if pole else clear
    # The split buttons: a box cut in two, across (380) or along (381).
    border = 0.12 <= x <= 0.88 and 0.12 <= v <= 0.88 and (x < 0.2 or x > 0.8 or v < 0.2 or v > 0.8)
    cut = (abs(v - 0.5) < 0.05 if number == 380 else abs(x - 0.5) < 0.05) and 0.12 <= x <= 0.88 and 0.12 <= v <= 0.88
    return ink if border or cut else clear


def jump_mark_pixel(number, u, v):
    clear = (255, 255, 255, 0)
    blue = (0, 64, 192, 255)
    if number == 316:
        # A ring with a dot in the middle, in the marks' colour, centred on
        # pixel (4, 4): the drag tool puts the icon's corner 4 pixels up and
        # left of the point it marks.
        c = 4.5 / 16
        d = ((u - c) ** 2 + (v - c) ** 2) ** 0.5
        return blue if 0.165 <= d <= 0.23 or d <= 0.07 else clear
    # A pale plate, darker towards the bottom, with rounded corners and a
    # faint sign: a start repeat at the left of 911, an end repeat at the
    # right of 910.
    cx, cy = min(u, 1 - u) * 4.8, min(v, 1 - v)
    if cx < 0.15 and cy < 0.15 and (0.15 - cx) ** 2 + (0.15 - cy) ** 2 > 0.15 ** 2:
        return clear
    shade = int(244 - 26 * v)
    plate = (shade - 8, shade - 4, shade, 150)
    if cx < 0.02 or cy < 0.05:
        return (150, 160, 185, 170)
    x = u if number == 911 else 1 - u
    sign = (0.05 <= x <= 0.065 or 0.075 <= x <= 0.08) and 0.2 <= v <= 0.8
    dots = abs(x - 0.095) <= 0.008 and (abs(v - 0.38) <= 0.06 or abs(v - 0.62) <= 0.06)
    if sign or dots:
        return (120, 135, 175, 200)
    return plate


def write_image(folder, number, variant, scale):
    w, h = size_of(number)
    w, h = w * scale, h * scale
    rows = [[pixel(number, variant, (x + 0.5) / w, (y + 0.5) / h) for x in range(w)] for y in range(h)]
    name = "%d.png" % number if scale == 1 else "%dx%d.png" % (number, scale)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(png(w, h, rows))


def cicn_bytes(number):
    """The stored 'cicn' of the image at one pixel per point: pixel map at
    8 bits with its own colour table, mask (1 where the alpha is at least
    128), one-bit image (1 where the colour is dark), all rows big-endian."""
    w, h = size_of(number)
    rows = [[pixel(number, "aqua", (x + 0.5) / w, (y + 0.5) / h) for x in range(w)] for y in range(h)]
    colours = sorted({(r, g, b) for row in rows for r, g, b, _ in row})
    if len(colours) > 256:
        raise SystemExit("icon %d has more than 256 colours" % number)
    index = {c: i for i, c in enumerate(colours)}
    bit_row = ((w + 15) // 16) * 2

    def plane(test):
        out = bytearray()
        for row in rows:
            line = bytearray(bit_row)
            for x, p in enumerate(row):
                if test(p):
                    line[x // 8] |= 0x80 >> (x % 8)
            out += line
        return bytes(out)

    pixel_row = (w + 1) // 2 * 2
    bounds = struct.pack(">hhhh", 0, 0, h, w)
    pixmap = (struct.pack(">IH", 0, 0x8000 | pixel_row) + bounds +
              struct.pack(">hhIIIhhhhIII", 0, 0, 0, 0x480000, 0x480000, 0, 8, 1, 8, 0, 0, 0))
    mask = plane(lambda p: p[3] >= 128)
    image = plane(lambda p: p[3] >= 128 and (p[0] * 30 + p[1] * 59 + p[2] * 11) < 12800)
    head = (pixmap + struct.pack(">IH", 0, bit_row) + bounds + struct.pack(">IH", 0, bit_row) + bounds +
            struct.pack(">I", 0))
    table = struct.pack(">IHH", 0, 0, len(colours) - 1)
    for i, (r, g, b) in enumerate(colours):
        table += struct.pack(">HHHH", i, r * 257, g * 257, b * 257)
    pixels = bytearray()
    for row in rows:
        line = bytearray(pixel_row)
        for x, (r, g, b, _) in enumerate(row):
            line[x] = index[(r, g, b)]
        pixels += line
    return head + mask + image + table + bytes(pixels)


CICN_NAMES = {131: "Icon button, under the mouse", 132: "Icon button on, under the mouse",
              305: "Dialog background"}


def print_cicn_source(numbers):
    for number in numbers:
        data = cicn_bytes(number).hex()
        print("resource 'cicn' %d \"%s\" {" % (number, CICN_NAMES.get(number, "Icon %d" % number)))
        for i in range(0, len(data), 64):
            print('    hex "%s"' % data[i:i + 64])
        print("}")
        print()


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--cicn":
        print_cicn_source([int(n) for n in sys.argv[2:]])
        return
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = sys.argv[1]
    sets = {"Common": (PICTOGRAMS, "common"), "2004": (DEFAULT_SET, "2004"), "Aqua": (BACKGROUNDS, "aqua")}
    for name, (numbers, variant) in sets.items():
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        for number in numbers:
            for scale in (1, 2):
                write_image(folder, number, variant, scale)
    if len(sys.argv) == 3:
        os.makedirs(sys.argv[2], exist_ok=True)
        for number in HOVER_ICONS:
            write_image(sys.argv[2], number, "aqua", 1)


if __name__ == "__main__":
    main()
