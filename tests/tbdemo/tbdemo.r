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

# Dialogs ("tbdemo dialog N"). 'DLOG': bounds, proc id, visible, filler,
# close box, filler, reference value, 'DITL' id, title. 'DITL': item count
# minus 1, then per item a reserved long, the rectangle (top, left, bottom,
# right), the type (4 button, 5 check box, 7 'CNTL', 8 static text, 16 edit
# text, +128 disabled) and the data as a length byte and bytes, padded to
# an even length.
resource 'DLOG' 200 {
    word 100  word 150  word 300  word 450
    word 1
    byte 1  byte 0  byte 0  byte 0
    long 0
    word 200
    pstring "Names"
}

resource 'DITL' 200 {
    word 4
    long 0  word 160  word 210  word 180  word 280  byte 4  pstring "OK"
    long 0  word 160  word 120  word 180  word 190  byte 4  pstring "Cancel"
    long 0  word 20  word 20  word 40  word 280  byte 16  byte 0
    long 0  word 60  word 20  word 80  word 280  byte 16  byte 0
    long 0  word 100  word 20  word 120  word 280  byte 8  pstring "a^0b^1c"  byte 0
}

# The dialog's colour table: white content, shown grey.
resource 'dctb' 200 {
    long 0  word 0  word 0
    word 0  word 0xFFFF  word 0xFFFF  word 0xFFFF
}

# Item 1 a check box, so no default item; item 4 disabled; item 5 the
# progress bar of 'CNTL' 128.
resource 'DLOG' 201 {
    word 100  word 150  word 300  word 450
    word 1
    byte 1  byte 0  byte 0  byte 0
    long 0
    word 201
    pstring "Options"
}

resource 'DITL' 201 {
    word 4
    long 0  word 20  word 20  word 40  word 200  byte 5  pstring "Loud"
    long 0  word 160  word 120  word 180  word 190  byte 4  pstring "Cancel"
    long 0  word 60  word 20  word 80  word 280  byte 16  byte 0
    long 0  word 100  word 20  word 120  word 280  byte 136  pstring "Disabled"
    long 0  word 130  word 20  word 146  word 200  byte 7  byte 2  word 128
}

# 'CNTL': bounds, value, visible, filler, maximum, minimum, proc id,
# reference value, title.
resource 'CNTL' 128 {
    word 130  word 20  word 146  word 200
    word 3
    byte 1  byte 0
    word 10  word 0
    word 80
    long 0
    pstring ""
}

# Alerts ("tbdemo alert N"). 'ALRT': bounds, 'DITL' id, stage word (bit 15:
# item 2 is the default button), then an optional position code.
resource 'ALRT' 210 {
    word 80  word 120  word 200  word 420
    word 210
    word 0x8000
    word 0
}

resource 'DITL' 210 {
    word 1
    long 0  word 10  word 60  word 50  word 290  byte 8  pstring "Replace ^1?"  byte 0
    long 0  word 80  word 210  word 100  word 280  byte 4  pstring "OK"
}

resource 'ALRT' 211 {
    word 80  word 120  word 200  word 420
    word 211
    word 0x8000
}

resource 'DITL' 211 {
    word 1
    long 0  word 10  word 60  word 50  word 290  byte 8  pstring "Check ^1"
    long 0  word 80  word 200  word 100  word 280  byte 5  pstring "Again"  byte 0
}

# Twelve bytes: no position code, the stored bounds hold.
resource 'ALRT' 212 {
    word 40  word 40  word 140  word 340
    word 210
    word 0
}

# An alert whose 'DITL' is missing.
resource 'ALRT' 213 {
    word 40  word 40  word 140  word 340
    word 998
    word 0
}

# The alert icons: stop, note and caution.
resource 'ICON' 0 {
    hex "FFFFFFFF800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001FFFFFFFF"
}

resource 'ICON' 1 {
    hex "FFFFFFFF800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001FFFFFFFF"
}

resource 'ICON' 2 {
    hex "FFFFFFFF800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001800000018000000180000001FFFFFFFF"
}

resource 'cicn' 0 {
    hex "00000000800400000000000200040000000000000000004800000048000000000008000100080000000000000000000000000000000000020000000000020004000000000002000000000002000400000000E000F0005000C00000000000000000010000FFFF00000000000100000000FFFF0001000101010000"
}

resource 'cicn' 1 {
    hex "00000000800400000000000200040000000000000000004800000048000000000008000100080000000000000000000000000000000000020000000000020004000000000002000000000002000400000000E000F0005000C00000000000000000010000FFFF00000000000100000000FFFF0001000101010000"
}

resource 'cicn' 2 {
    hex "00000000800400000000000200040000000000000000004800000048000000000008000100080000000000000000000000000000000000020000000000020004000000000002000000000002000400000000E000F0005000C00000000000000000010000FFFF00000000000100000000FFFF0001000101010000"
}
