# The toolbox's first system resource file. The toolbox refuses to start
# without it; later modules add the menus, dialogs, icons and strings they
# read.

resource 'STR ' 0 "Identification" {
    "Brevano toolbox system resources"
}

# The arrow, cursor 0 (68 bytes): 16 rows of image, 16 rows of mask, hot
# spot (v, h) at the tip.
resource 'CURS' 0 "Arrow" {
    hex "0000 4000 6000 7000 7800 7C00 7E00 7F00 7F80 7C00 6C00 4600 0600 0300 0300 0000"
    hex "C000 E000 F000 F800 FC00 FE00 FF00 FF80 FFC0 FFC0 FE00 EF00 CF00 0780 0780 0380"
    word 1  word 1
}

# The contextual edit menu over dialog text fields: 'MENU' id, 8 unread
# bytes, enable flags (bit 0 the menu, bit n item n), the title, then per
# item its text and the icon, key, mark and style bytes; 0 ends the items.
resource 'MENU' -2867 "Contextual Edit" {
    word -2867  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Contextual Edit"
    pstring "Cut"  byte 0  byte 0  byte 0  byte 0
    pstring "Copy"  byte 0  byte 0  byte 0  byte 0
    pstring "Paste"  byte 0  byte 0  byte 0  byte 0
    pstring "Clear"  byte 0  byte 0  byte 0  byte 0
    pstring "Select All"  byte 0  byte 0  byte 0  byte 0
    byte 0
}

# Its keyboard letters: none for the title, then one automatic letter per
# item.
resource 'wmnu' -2867 {
    cstring "_*"
}

# Keyboard layout 0, a US layout by virtual key code: version, 256 table
# indexes by modifier byte (shift, caps lock or right shift: table 1), two
# tables of 128 characters (plain, shifted; Return 13, Tab 9, Delete 8,
# Escape 27, arrows 28 to 31), no dead keys.
resource 'KCHR' 0 "US" {
    word 2
    hex "0000010100000101000001010000010100000101000001010000010100000101"
    hex "0101010101010101010101010101010101010101010101010101010101010101"
    hex "0000010100000101000001010000010100000101000001010000010100000101"
    hex "0101010101010101010101010101010101010101010101010101010101010101"
    hex "0000010100000101000001010000010100000101000001010000010100000101"
    hex "0101010101010101010101010101010101010101010101010101010101010101"
    hex "0000010100000101000001010000010100000101000001010000010100000101"
    hex "0101010101010101010101010101010101010101010101010101010101010101"
    word 2
    hex "6173646668677A78637600627177657279743132333436353D39372D38305D6F"
    hex "755B69700D6C6A276B3B5C2C2F6E6D2E09206008031B00000000000000000000"
    hex "002E002A002B001B0000002F03002D00003D3031323334353637003839000000"
    hex "00000000000000000000000000000000000005010B7F0004000C001C1D1F1E00"
    hex "4153444648475A5843560042515745525954214023245E252B28265F2A297D4F"
    hex "557B49500D4C4A224B3A7C3C3F4E4D3E09207E08031B00000000000000000000"
    hex "002E002A002B001B0000002F03002D00003D3031323334353637003839000000"
    hex "00000000000000000000000000000000000005010B7F0004000C001C1D1F1E00"
    word 0
}
