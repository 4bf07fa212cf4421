# Resources of the toolbox demo: three windows of different classes, the
# document's colour table, a pattern list, a picture and a cursor.

# 'WIND': bounds (top, left, bottom, right), procID, visible, filler,
# goAwayFlag, filler, refCon, title.
resource 'WIND' 128 "Document" {
    word 80  word 220  word 380  word 620
    word 0
    byte 1  byte 0  byte 1  byte 0
    long 128
    pstring "Document"
}

resource 'WIND' 129 "Palette" {
    word 80  word 20  word 280  word 180
    word 1057
    byte 1  byte 0  byte 1  byte 0
    long 129
    pstring "Palette"
}

resource 'WIND' 130 "Modal" {
    word 200  word 300  word 320  word 560
    word 1
    byte 0  byte 0  byte 0  byte 0
    long 130
    pstring "Modal"
}

# 'wctb': seed, flags, size, then the content entry: value and RGB (white).
resource 'wctb' 128 {
    long 0  word 0  word 0
    word 0  word 0xFFFF  word 0xFFFF  word 0xFFFF
}

# 'PAT#': count, then 8-byte patterns (50% grey, light grey).
resource 'PAT#' 128 {
    word 2
    hex "AA55AA55AA55AA55"
    hex "8822882288228822"
}

# 'PICT': version 1: size, frame 16 x 16, version opcode, end.
resource 'PICT' 128 {
    word 14
    word 0  word 0  word 16  word 16
    hex "1101 FF"
}

# 'CURS': 16 rows of image, 16 of mask, hot spot (v, h): a plus sign.
resource 'CURS' 128 {
    hex "0100 0100 0100 0100 0100 0100 0100 FFFE 0100 0100 0100 0100 0100 0100 0100 0000"
    hex "0380 0380 0380 0380 0380 0380 FFFE FFFE FFFE 0380 0380 0380 0380 0380 0380 0000"
    word 7  word 7
}

# Damaged templates for the tests: a title length past the end of the
# resource, and a resource too short for the fixed fields.
resource 'WIND' 131 {
    word 40  word 40  word 140  word 240
    word 0
    byte 0  byte 0  byte 0  byte 0
    long 0
    byte 200  chars "Cut"
}

resource 'WIND' 132 {
    word 40  word 40  word 140  word 240
    word 0
}

# A window's icons and options by number: 'wicn' the frame icon, 'wcic'
# the close-box icon (big-endian words), 'wwnd' the option bytes (0x40 of
# byte 0 the reaction bit, 0x40 of byte 2 the second one).
resource 'wicn' 128 {
    word 301
}

resource 'wcic' 128 {
    word 302
}

resource 'wwnd' 128 {
    byte 0x40  byte 0  byte 0x40  byte 0
}
