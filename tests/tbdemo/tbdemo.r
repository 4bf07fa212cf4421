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

# Menus: 'MENU' id, 8 unread bytes, enable flags (bit 0 the menu, bit n
# item n), the title, then per item its text and the icon, command key,
# mark and style bytes; a zero length ends the items. The bar 'MBAR' 200
# names 200 first, whose title starts with 0x14: it goes to the right end
# as "?Help".
resource 'MENU' 200 {
    word 200  hex "0000000000000000"  long 0xFFFFFFFF
    byte 5  hex "14"  chars "Help"
    pstring "About tbdemo"  byte 0  byte 0  byte 0  byte 0
    pstring "Help Index"  byte 0  byte 63  byte 0  byte 0
    byte 0
}

resource 'MENU' 201 {
    word 201  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "File"
    pstring "New"  byte 0  byte 78  byte 0  byte 0
    pstring "Open..."  byte 0  byte 79  byte 0  byte 0
    pstring "-"  byte 0  byte 0  byte 0  byte 0
    pstring "Close"  byte 0  byte 87  byte 0  byte 0
    pstring "Quit"  byte 0  byte 81  byte 0  byte 0
    byte 0
}

# Undo (item 1) is off; Format opens menu 203 (key 0x1B, mark 203).
resource 'MENU' 202 {
    word 202  hex "0000000000000000"  long 0xFFFFFFFD
    pstring "Edit"
    pstring "Undo"  byte 0  byte 90  byte 0  byte 0
    pstring "-"  byte 0  byte 0  byte 0  byte 0
    pstring "Cut"  byte 0  byte 88  byte 0  byte 0
    pstring "Copy"  byte 0  byte 67  byte 0  byte 0
    pstring "Paste"  byte 0  byte 86  byte 0  byte 0
    pstring "Bold"  byte 0  byte 0  byte 0  byte 1
    pstring "Checked"  byte 0  byte 0  byte 18  byte 0
    pstring "With icon"  byte 1  byte 0  byte 0  byte 0
    pstring "Format"  byte 0  byte 27  byte 203  byte 0
    byte 0
}

resource 'MENU' 203 {
    word 203  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Format"
    pstring "Plain"  byte 0  byte 0  byte 0  byte 0
    pstring "Italic"  byte 0  byte 0  byte 0  byte 2
    byte 0
}

resource 'MBAR' 200 {
    word 3  word 200  word 201  word 202
}

# 'cicn' 129: 4 x 2 pixels at 8 bits (red and blue) with its mask; an
# image file Rsrc/Cicn/129.png beside the program takes its place.
resource 'cicn' 129 {
    hex "00000000800400000000000200040000000000000000004800000048000000000008000100080000000000000000000000000000000000020000000000020004000000000002000000000002000400000000E000F0005000C00000000000000000010000FFFF00000000000100000000FFFF0001000101010000"
}

# 'ICON' 128: 32 rows of 4 bytes, a frame.
resource 'ICON' 128 {
    hex "FFFFFFFF800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001FFFFFFFF"
}

# 'crsr' 200: a 16 x 16 one-bit colour cursor, hot spot v 3 h 5: header,
# pixel map at 88, pixels at 138, colour table (white, black) at 170.
resource 'crsr' 200 {
    hex "8001000000580000008A00000000000000000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00030005000000008002000000000010001000000000000000000048000000480000000000010001000100000000000000AA00000000AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA00000000000000010000FFFFFFFFFFFF0001000000000000"
}

# The menu-tracking scenario ("tbdemo tracking"): Fichier and Edition in
# the bar, their keyboard letters from 'wmnu' (the title's letter, then
# one per item; "*" automatic, and a last "*" repeats).
resource 'MENU' 128 {
    word 128  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Fichier"
    pstring "Ouvrir"  byte 0  byte 0  byte 0  byte 0
    pstring "Ouvrir recent"  byte 0  byte 0  byte 0  byte 0
    pstring "Enregistrer"  byte 0  byte 0  byte 0  byte 0
    byte 0
}

resource 'wmnu' 128 {
    cstring "F**"
}

resource 'MENU' 129 {
    word 129  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Edition"
    pstring "Couper"  byte 0  byte 0  byte 0  byte 0
    pstring "Copier"  byte 0  byte 0  byte 0  byte 0
    byte 0
}

resource 'wmnu' 129 {
    cstring "E*"
}

# The selection scenario ("tbdemo menus select"): menu 1001 with command
# keys, and an Edit menu whose Cut, Copy and Paste are items 3 to 5 on
# X, C and V.
resource 'MENU' 1001 {
    word 1001  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Score"
    pstring "New score"  byte 0  byte 78  byte 0  byte 0
    pstring "Open..."  byte 0  byte 79  byte 0  byte 0
    pstring "Transpose"  byte 0  byte 84  byte 0  byte 0
    pstring "Close"  byte 0  byte 87  byte 0  byte 0
    byte 0
}

resource 'MENU' 1002 {
    word 1002  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Edit"
    pstring "Undo"  byte 0  byte 90  byte 0  byte 0
    pstring "-"  byte 0  byte 0  byte 0  byte 0
    pstring "Cut"  byte 0  byte 88  byte 0  byte 0
    pstring "Copy"  byte 0  byte 67  byte 0  byte 0
    pstring "Paste"  byte 0  byte 86  byte 0  byte 0
    byte 0
}
