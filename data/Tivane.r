# The application's first resource file, "Tivane.rsrc", opened at start-up
# from the installation's "Rsrc" folder: the pictures, icons, menus,
# dialogs and strings of the score program itself. Sections below are kept
# by module, each headed by a comment.

resource 'STR ' 0 "Identification" {
    "Brevano application resources"
}

# Note head outlines: one polygon each on a 24 x 16 frame, drawn scaled
# into the head's rectangle; PICT 2, painted for black heads and framed
# with a 2-point pen for hollow ones.

resource 'PICT' 20000 {   # shape 15 wedge, stem down, black
    hex "00580000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180071001e000000000010"
    hex "0018000800000000000a000800180010000a0008000000ff"
}

resource 'PICT' 20001 {   # shape 15 wedge, stem down, hollow
    hex "005e0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180007000200020070001e"
    hex "0000000000100018000800000000000a000800180010000a0008000000ff"
}

resource 'PICT' 20002 {   # shape 17 triangle, stem down, black
    hex "00540000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180071001a000000000010"
    hex "001800000000000000180010000c0000000000ff"
}

resource 'PICT' 20003 {   # shape 17 triangle, stem down, hollow
    hex "005a0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180007000200020070001a"
    hex "000000000010001800000000000000180010000c0000000000ff"
}

resource 'PICT' 20004 {   # shape 18 half moon, stem down, black
    hex "006c0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a000000000010001800710032000000000010"
    hex "00180000000000060001000b0004000f00070010000c000f0011000b00140006"
    hex "0017000000180000000000ff"
}

resource 'PICT' 20005 {   # shape 18 half moon, stem down, hollow
    hex "00720000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a000000000010001800070002000200700032"
    hex "00000000001000180000000000060001000b0004000f00070010000c000f0011"
    hex "000b001400060017000000180000000000ff"
}

resource 'PICT' 20006 {   # shape 19 slash, stem down, black
    hex "00580000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180071001e000000000010"
    hex "0018001000000000000800000018001000100010000000ff"
}

resource 'PICT' 20007 {   # shape 19 slash, stem down, hollow
    hex "005e0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180007000200020070001e"
    hex "0000000000100018001000000000000800000018001000100010000000ff"
}

resource 'PICT' 20008 {   # shape 17 triangle, stem up, black
    hex "00540000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180071001a000000000010"
    hex "0018001000000000000c001000180010000000ff"
}

resource 'PICT' 20009 {   # shape 17 triangle, stem up, hollow
    hex "005a0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180007000200020070001a"
    hex "0000000000100018001000000000000c001000180010000000ff"
}

resource 'PICT' 20010 {   # shape 18 half moon, stem up, black
    hex "006c0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a000000000010001800710032000000000010"
    hex "001800100000000a000100050004000100070000000c0001001100050014000a"
    hex "0017001000180010000000ff"
}

resource 'PICT' 20011 {   # shape 18 half moon, stem up, hollow
    hex "00720000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a000000000010001800070002000200700032"
    hex "000000000010001800100000000a000100050004000100070000000c00010011"
    hex "00050014000a0017001000180010000000ff"
}

resource 'PICT' 20012 {   # shape 19 slash, stem up, black
    hex "00580000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180071001e000000000010"
    hex "0018000000000000001000100018001000080000000000ff"
}

resource 'PICT' 20013 {   # shape 19 slash, stem up, hollow
    hex "005e0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180007000200020070001e"
    hex "0000000000100018000000000000001000100018001000080000000000ff"
}

resource 'PICT' 20014 {   # shape 15 wedge, stem up, black
    hex "00580000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180071001e000000000010"
    hex "0018000800000000000e000800180010000e0008000000ff"
}

resource 'PICT' 20015 {   # shape 15 wedge, stem up, hollow
    hex "005e0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180007000200020070001e"
    hex "0000000000100018000800000000000e000800180010000e0008000000ff"
}

resource 'PICT' 20016 {   # shape 22 cross
    hex "00780000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180071003e000000000010"
    hex "001800020000000000030006000c00000015000200180008000f000e00180010"
    hex "0015000a000c00100003000e0000000800090002000000ff"
}

resource 'PICT' 20017 {   # shape 23 diamond
    hex "00580000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a00000000001000180071001e000000000010"
    hex "00180000000c000800180010000c000800000000000c00ff"
}

resource 'PICT' 20019 {   # shape 25 gable
    hex "005c0000000000100018001102ff0c00fffe0000004800000048000000000000"
    hex "0010001800000000001e0001000a000000000010001800710022000000000010"
    hex "00180000000c000600180010001800100000000600000000000c00ff"
}

# Effect marks: the 32 x 32 icon a new mark shows; what the picture leaves
# white is outside the icon (its mask). A version 1 picture: a dark blue
# rounded square with an orange disc and a black outline.
resource 'PICT' 627 "Effect mark" {
    word 71
    word 0 word 0 word 32 word 32
    hex "1101"
    hex "0B 0008 0008"
    hex "1A 2222 4444 AAAA"
    hex "41 0002 0002 001E 001E"
    hex "1A FFFF CCCC 0000"
    hex "51 0008 0008 0018 0018"
    hex "1A 0000 0000 0000"
    hex "07 0002 0002"
    hex "40 0002 0002 001E 001E"
    hex "FF"
}

# Bar insertion, signature changes, bar splits, the bar clipboard and
# duration changes: the insertion and durations dialogs (classic DLOG/DITL layouts,
# item numbers as the code uses them) and the durations slider. The undo
# labels of these commands are action 25 "Durations" and action 29
# "Insert Bars" of the undo-name list.
resource 'DLOG' 1047 "Insert bars" {
    hex "003c003c014a01ea0005000000000000000004170b496e736572742042617273"
    hex "0000"
}

resource 'DITL' 1047 "Insert bars" {
    hex "000e0000000000be014a00d2019a0406496e736572740000000000be00f000d2"
    hex "0140040643616e63656c00000000001400c8002400fa1001310000000000002c"
    hex "00c8003c00fa100000000000004c00c8005c00fa100000000000006400c80074"
    hex "00fa100000000000004c0014005e012c050f53656c6563746564207374617665"
    hex "730000000000006000140072012c050c4f746865722073746176657300000000"
    hex "0074001400860190052152657065617420616e64206a756d70206d61726b732c"
    hex "20706c6179206f72646572000000000000880014009a019005224b657920616e"
    hex "6420636c6566206368616e676573206f66207468652073746176657300000000"
    hex "0000000000000000800000000000000000000000000080000000000000000000"
    hex "0000000080000000000000a0001400b2012c0519576974682061206e65772074"
    hex "696d65207369676e6174757265000000000000dc00140104019a88025e30"
}

resource 'DLOG' 1020 "Durations" {
    hex "003c003c010401cc0005000000000000000003fc094475726174696f6e730000"
}

resource 'DITL' 1020 "Durations" {
    hex "00090000000000aa012c00be017c04064368616e67650000000000aa00d200be"
    hex "0122040643616e63656c0000000000140014002600dc061553657420746f2074"
    hex "6865206e6f74652076616c75650000000000002800f000a0017c000000000000"
    hex "002c0014003c00dc070203fc00000000004600140058008c0609446976696465"
    hex "206279000000000000460096005600c81001320000000000006000140072008c"
    hex "060b4d756c7469706c79206279000000000000600096007000c8100132000000"
    hex "000000820014009400dc05244b6565702074686520706c61796564206c656e67"
    hex "746820696e2070726f706f7274696f6e"
}

resource 'CNTL' 1020 "Duration slider" {
    hex "002c0014003c00dc00100100003500000030000000000000"
}

# Layout adjustments (TableEvth): dialog 1173, which removes the
# adjustments of the checked kinds from the whole score. Items 1 OK and
# 2 Cancel; check boxes 3 to 12 the kinds, 13 the page layout settings.
resource 'DLOG' 1173 "Remove layout adjustments" {
    word 40 word 40 word 300 word 440   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1173                           # item list
    pstring "Remove layout adjustments"
}

resource 'DITL' 1173 {
    word 12
    long 0 word 230 word 300 word 250 word 370 byte 4 pstring "OK" byte 0   # 1
    long 0 word 230 word 210 word 250 word 280 byte 4 pstring "Cancel" byte 0   # 2
    long 0 word 40 word 20 word 60 word 190 byte 5 pstring "Staff heights"   # 3
    long 0 word 40 word 200 word 60 word 370 byte 5 pstring "Staff spacing"   # 4
    long 0 word 70 word 20 word 90 word 190 byte 5 pstring "Extra spacing"   # 5
    long 0 word 70 word 200 word 90 word 370 byte 5 pstring "Tablature line spacing" byte 0   # 6
    long 0 word 100 word 20 word 120 word 190 byte 5 pstring "Second extra spacing" byte 0   # 7
    long 0 word 100 word 200 word 120 word 370 byte 5 pstring "Text lines of old files"   # 8
    long 0 word 130 word 20 word 150 word 190 byte 5 pstring "Lyrics spacing" byte 0   # 9
    long 0 word 130 word 200 word 150 word 370 byte 5 pstring "System offsets" byte 0   # 10
    long 0 word 160 word 20 word 180 word 190 byte 5 pstring "Left indents" byte 0   # 11
    long 0 word 160 word 200 word 180 word 370 byte 5 pstring "Right indents"   # 12
    long 0 word 190 word 20 word 210 word 190 byte 5 pstring "Page layout settings" byte 0   # 13
}

# Window backgrounds (drawing kit): the setting "idPictFondDocument" picks
# a pixel pattern 'ppat' 1 to 1999 or a picture 'PICT' from 2000, tiled
# from the pane's origin. Patterns are 8 x 8 at 8 bits with their own
# colour tables; the picture is a 16 x 16 version 2 tile.

resource 'ppat' 1 {   # paper
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000010000000000000000000100000000000000"
    hex "0000010000000000000000000100000000000000000000000000000000000001"
    hex "000000000000000000010000000000000000000000010000fafaf7f7eeee0001"
    hex "f2f2edede0e0"
}

resource 'ppat' 2 {   # light checks
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000000000000101010100000000010101010000"
    hex "0000010101010000000001010101010101010000000001010101000000000101"
    hex "010100000000010101010000000000000000000000010000f4f4f4f4f4f40001"
    hex "e8e8e8e8e8e8"
}

resource 'ppat' 3 {   # pale ruled lines
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000010101010101010100000000000000000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "000000000000000000000000000000000000000000010000ececf2f2fafa0001"
    hex "dedee8e8f6f6"
}

resource 'PICT' 2000 {   # soft grey tile
    hex "004e0000000000100010001102ff0c00ffffffff000000000000000000100000"
    hex "0010000000000000001aeeeeeeeeeaea00310000000000100010001af6f6f6f6"
    hex "f4f4003100040004000c000c00ff"
}

# Standard staff editing: the note pop-up menu 1071 (item n applies note
# command n; 8, 14, 20, 24 and 28 are separators), the rest pop-up 1107
# and the repeat-sign pop-up 1163 (1 edit, 3 write the repeat out).
resource 'MENU' 1071 {
    word 1071  hex "0000000000000000"  long 0xEEEFBEFF
    pstring "Note"
    pstring "Stem Down (Second Voice)"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Automatic Stem"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Beam to Next"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Head on Other Side"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Clear Note Setting"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Add Second Voice"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Change to Rest"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Semitone Down"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Semitone Up"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Octave Down"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Octave Up"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Choose Chord..."  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Natural"  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "Sharp or Double Sharp"  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "Flat or Double Flat"  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "Automatic Spelling"  byte 0  byte 0  byte 0  byte 0   # 18
    pstring "Alternative Spelling Display"  byte 0  byte 0  byte 0  byte 0   # 19
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 20
    pstring "Default Velocity"  byte 0  byte 0  byte 0  byte 0   # 21
    pstring "Softer"  byte 0  byte 0  byte 0  byte 0   # 22
    pstring "Louder"  byte 0  byte 0  byte 0  byte 0   # 23
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 24
    pstring "No Arpeggio Offset"  byte 0  byte 0  byte 0  byte 0   # 25
    pstring "Less Arpeggio Offset"  byte 0  byte 0  byte 0  byte 0   # 26
    pstring "More Arpeggio Offset"  byte 0  byte 0  byte 0  byte 0   # 27
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 28
    pstring "Default Played Length"  byte 0  byte 0  byte 0  byte 0   # 29
    pstring "Shorter Played Length"  byte 0  byte 0  byte 0  byte 0   # 30
    pstring "Longer Played Length"  byte 0  byte 0  byte 0  byte 0   # 31
    byte 0
}

resource 'MENU' 1107 {
    word 1107  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Rest"
    pstring "Edit Marks..."  byte 0  byte 0  byte 0  byte 0   # 1
    byte 0
}

resource 'MENU' 1163 {
    word 1163  hex "0000000000000000"  long 0xFFFFFFFB
    pstring "Repeat"
    pstring "Edit Marks..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Write Out Repeat"  byte 0  byte 0  byte 0  byte 0   # 3
    byte 0
}

# Page layout (SMISEPAG, SENTETES): menu 1070, the paper sizes of the page
# setup dialog, two items per size (as listed, then turned to landscape);
# menu 1119, the field codes of the header and footer dialog, each item
# showing its code first; dialog 1091, header and footer (1 OK, 2 Cancel,
# 3 field button, 4 to 6 the commands, 7 to 9 and 15 check boxes, 10 the
# preview, 11 to 13 the margins, 14 the unit label); dialog 1137, page setup
# (1 OK, 2 Cancel, 3 calibrate, 4 and 5 printer or custom, 6 paper size,
# 7 to 12 the lengths, 13 the unit label, 14 and 15 facing pages, 16 and 17
# the custom options, 18 the frame, 19 Apply).
resource 'MENU' 1070 "Paper sizes" {
    word 1070  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Paper Size"
    pstring "A4"  byte 0  byte 0  byte 0  byte 0
    pstring "A4, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "US Letter"  byte 0  byte 0  byte 0  byte 0
    pstring "US Letter, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "US Legal"  byte 0  byte 0  byte 0  byte 0
    pstring "US Legal, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "JIS B5"  byte 0  byte 0  byte 0  byte 0
    pstring "JIS B5, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "A5"  byte 0  byte 0  byte 0  byte 0
    pstring "A5, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "268 x 375 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "268 x 375 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "220 x 308 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "220 x 308 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "290 x 443 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "290 x 443 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "150 x 226 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "150 x 226 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "156 x 220 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "156 x 220 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "182 x 278 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "182 x 278 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "201 x 265 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "201 x 265 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "226 x 285 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "226 x 285 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "226 x 341 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "226 x 341 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    pstring "239 x 316 mm"  byte 0  byte 0  byte 0  byte 0
    pstring "239 x 316 mm, landscape"  byte 0  byte 0  byte 0  byte 0
    byte 0
}

resource 'MENU' 1119 "Header fields" {
    word 1119  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Fields"
    pstring "$F  File name"  byte 0  byte 0  byte 0  byte 0
    pstring "$T  Title"  byte 0  byte 0  byte 0  byte 0
    pstring "$D  Date"  byte 0  byte 0  byte 0  byte 0
    pstring "$H  Time"  byte 0  byte 0  byte 0  byte 0
    pstring "$P  Page number"  byte 0  byte 0  byte 0  byte 0
    pstring "$N  Page count"  byte 0  byte 0  byte 0  byte 0
    pstring "$B  Bar number"  byte 0  byte 0  byte 0  byte 0
    pstring "$S  Staff name"  byte 0  byte 0  byte 0  byte 0
    pstring "$M  Duration"  byte 0  byte 0  byte 0  byte 0
    pstring "$V  View name"  byte 0  byte 0  byte 0  byte 0
    pstring "$!N  Date in figures"  byte 0  byte 0  byte 0  byte 0
    pstring "$!A  Date in full"  byte 0  byte 0  byte 0  byte 0
    pstring "$!#  Date with day"  byte 0  byte 0  byte 0  byte 0
    pstring "$W  Word count"  byte 0  byte 0  byte 0  byte 0
    pstring "$U  Modification date"  byte 0  byte 0  byte 0  byte 0
    pstring "$A  Creation date"  byte 0  byte 0  byte 0  byte 0
    pstring "$Y  Year"  byte 0  byte 0  byte 0  byte 0
    byte 0
}

resource 'DLOG' 1091 "Page Header" {
    word 60 word 60 word 390 word 580
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1091
    pstring "Page Header"
}

resource 'DITL' 1091 {
    word 14
    long 0 word 290 word 430 word 310 word 500 byte 4 pstring "OK" byte 0   # 1
    long 0 word 290 word 340 word 310 word 410 byte 4 pstring "Cancel" byte 0   # 2
    long 0 word 20 word 380 word 40 word 500 byte 0 pstring "" byte 0   # 3
    long 0 word 50 word 20 word 90 word 170 byte 16 pstring "" byte 0   # 4
    long 0 word 50 word 180 word 90 word 330 byte 16 pstring "" byte 0   # 5
    long 0 word 50 word 340 word 90 word 490 byte 16 pstring "" byte 0   # 6
    long 0 word 100 word 20 word 118 word 200 byte 5 pstring "Alternate left and right" byte 0   # 7
    long 0 word 120 word 20 word 138 word 200 byte 5 pstring "Rule above" byte 0   # 8
    long 0 word 140 word 20 word 158 word 200 byte 5 pstring "Rule below" byte 0   # 9
    long 0 word 190 word 20 word 270 word 500 byte 0 pstring "" byte 0   # 10
    long 0 word 100 word 330 word 116 word 390 byte 16 pstring "" byte 0   # 11
    long 0 word 120 word 330 word 136 word 390 byte 16 pstring "" byte 0   # 12
    long 0 word 140 word 330 word 156 word 390 byte 16 pstring "" byte 0   # 13
    long 0 word 100 word 400 word 116 word 440 byte 8 pstring "cm" byte 0   # 14
    long 0 word 160 word 20 word 178 word 200 byte 5 pstring "Not on the first page"   # 15
}

resource 'DLOG' 1137 "Page Setup" {
    word 60 word 60 word 430 word 520
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1137
    pstring "Page Setup" byte 0
}

resource 'DITL' 1137 {
    word 18
    long 0 word 330 word 380 word 350 word 450 byte 4 pstring "OK" byte 0   # 1
    long 0 word 330 word 290 word 350 word 360 byte 4 pstring "Cancel" byte 0   # 2
    long 0 word 330 word 20 word 350 word 160 byte 4 pstring "Calibrate Screen..."   # 3
    long 0 word 20 word 20 word 38 word 250 byte 6 pstring "Printer page setup" byte 0   # 4
    long 0 word 40 word 20 word 58 word 250 byte 6 pstring "Custom page"   # 5
    long 0 word 40 word 260 word 60 word 400 byte 0 pstring "" byte 0   # 6
    long 0 word 80 word 140 word 96 word 200 byte 16 pstring "" byte 0   # 7
    long 0 word 100 word 140 word 116 word 200 byte 16 pstring "" byte 0   # 8
    long 0 word 130 word 140 word 146 word 200 byte 16 pstring "" byte 0   # 9
    long 0 word 150 word 140 word 166 word 200 byte 16 pstring "" byte 0   # 10
    long 0 word 170 word 140 word 186 word 200 byte 16 pstring "" byte 0   # 11
    long 0 word 190 word 140 word 206 word 200 byte 16 pstring "" byte 0   # 12
    long 0 word 80 word 210 word 96 word 250 byte 8 pstring "cm" byte 0   # 13
    long 0 word 240 word 20 word 258 word 250 byte 5 pstring "Facing pages" byte 0   # 14
    long 0 word 260 word 40 word 278 word 250 byte 5 pstring "First page on the right"   # 15
    long 0 word 220 word 260 word 238 word 440 byte 5 pstring "Own paper size" byte 0   # 16
    long 0 word 240 word 280 word 258 word 440 byte 5 pstring "Own margins"   # 17
    long 0 word 70 word 15 word 215 word 440 byte 0 pstring "" byte 0   # 18
    long 0 word 330 word 170 word 350 word 270 byte 4 pstring "Apply"   # 19
}

# Document windows: alert 202 reminds the user to save a document that has
# been modified for a while (^0 the document's name). Item 1 saves; item 2
# puts the reminder off for another interval.
resource 'ALRT' 202 {
    word 80  word 120  word 210  word 520
    word 202
    word 0
}

resource 'DITL' 202 {
    word 2
    long 0  word 100  word 310  word 120  word 390  byte 4  pstring "Save"
    long 0  word 100  word 210  word 120  word 300  byte 4  pstring "Not Now"
    long 0  word 10  word 60  word 80  word 390  byte 8  pstring "\"^0\" has unsaved changes made some time ago. Save it now?"
}
