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

# The chord grid band's header (the "Chords" box left of the grid): a
# 16 x 16 version 1 picture of a small chord grid, four strings, a nut,
# two frets and a finger dot.
resource 'PICT' 115 "Chord grid band" {
    word 83
    word 0 word 0 word 16 word 16
    hex "1101"
    hex "1A 0000 0000 0000"
    hex "30 0001 0003 000F 000D"
    hex "31 0001 0003 0003 000D"
    hex "20 0001 0006 000E 0006"
    hex "20 0001 0009 000E 0009"
    hex "20 0006 0003 0006 000C"
    hex "20 000A 0003 000A 000C"
    hex "51 0007 0005 000A 0008"
    hex "FF"
}

# The chord fingering editor's tool buttons (dialog 1038, items 17 and 18),
# 32 x 32 version 1 pictures drawn over the button's face: 624 the fingers
# tool, a black finger dot; 625 the eraser, a pink block framed in black.
resource 'PICT' 624 "Fingers tool" {
    word 34
    word 0 word 0 word 32 word 32
    hex "1101"
    hex "0B 0014 0014"
    hex "1A 0000 0000 0000"
    hex "41 0008 0008 0018 0018"
    hex "FF"
}

resource 'PICT' 625 "Eraser tool" {
    word 45
    word 0 word 0 word 32 word 32
    hex "1101"
    hex "1A FFFF 9999 AAAA"
    hex "31 000A 0006 0016 001A"
    hex "1A 0000 0000 0000"
    hex "30 000A 0006 0016 001A"
    hex "FF"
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
    word 60 word 60 word 318 word 490   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1047                           # item list
    pstring "Insert Bars"
}

# Items 3 and 4 are the number of bars and the bar number, 15 a caption
# above them and 16 the bar number's label (the callers give both their
# texts), 17 the unit after the number of bars; 5, 18 and 6 the new time
# signature, shown in place of the check boxes 7 to 10 and their caption 19.
resource 'DITL' 1047 "Insert bars" {
    word 18
    long 0 word 228 word 330 word 248 word 410 byte 4 pstring "OK"   # 1
    long 0 word 228 word 240 word 248 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 50 word 200 word 66 word 250 byte 16 pstring "1" byte 0   # 3 number of bars
    long 0 word 74 word 200 word 90 word 250 byte 16 pstring ""   # 4 bar number
    long 0 word 122 word 200 word 138 word 240 byte 16 pstring ""   # 5 numerator
    long 0 word 122 word 260 word 138 word 300 byte 16 pstring ""   # 6 denominator
    long 0 word 142 word 20 word 160 word 300 byte 5 pstring "Selected staves" byte 0   # 7
    long 0 word 162 word 20 word 180 word 300 byte 5 pstring "Other staves"   # 8
    long 0 word 182 word 20 word 200 word 400 byte 5 pstring "Repeat and jump marks, play order" byte 0   # 9
    long 0 word 202 word 20 word 220 word 400 byte 5 pstring "Key and clef changes of the staves"   # 10
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 11
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 12
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 13
    long 0 word 98 word 20 word 116 word 400 byte 5 pstring "New time signature"   # 14
    long 0 word 10 word 20 word 42 word 410 byte 8 pstring "Number of bars:" byte 0   # 15 caption of the numbers
    long 0 word 74 word 20 word 90 word 190 byte 8 pstring "Before bar:" byte 0   # 16 label of the bar number
    long 0 word 50 word 260 word 66 word 410 byte 8 pstring "bars"   # 17 unit of the number of bars
    long 0 word 122 word 245 word 138 word 255 byte 8 pstring "/" byte 0   # 18 between numerator and denominator
    long 0 word 122 word 20 word 138 word 190 byte 8 pstring "Apply to:" byte 0   # 19 caption of the check boxes
}

# Staff properties: the names and how they show, the staff size, the
# drawing options, the layers, and the staves the settings apply to.
# Items the dialog keeps hidden have an empty place.
resource 'DLOG' 1005 "Staff Properties" {
    word 40 word 40 word 560 word 700   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1905                           # item list (1005 is a tab page's)
    pstring "Staff Properties"
}
resource 'DITL' 1905 {
    word 55
    long 0 word 480 word 560 word 500 word 640 byte 4 pstring "OK"   # 1
    long 0 word 480 word 470 word 500 word 550 byte 4 pstring "Cancel"   # 2
    long 0 word 28 word 20 word 60 word 300 byte 0 pstring ""   # 3 name
    long 0 word 88 word 20 word 120 word 300 byte 0 pstring ""   # 4 short name
    long 0 word 28 word 310 word 48 word 430 byte 0 pstring ""   # 5 name position
    long 0 word 136 word 20 word 152 word 150 byte 6 pstring "No name" byte 0   # 6 display rules 0 to 2
    long 0 word 136 word 155 word 152 word 330 byte 6 pstring "On the first system" byte 0   # 7
    long 0 word 136 word 335 word 152 word 480 byte 6 pstring "On every system" byte 0   # 8
    long 0 word 4 word 8 word 164 word 650 byte 128 pstring ""   # 9 frame of the names
    long 0 word 440 word 20 word 460 word 160 byte 4 pstring "Parameters..." byte 0   # 10
    long 0 word 440 word 170 word 460 word 300 byte 0 pstring ""   # 11 layers
    long 0 word 200 word 20 word 216 word 80 byte 6 pstring "42"   # 12 size presets
    long 0 word 200 word 85 word 216 word 145 byte 6 pstring "54"   # 13
    long 0 word 200 word 150 word 216 word 210 byte 6 pstring "72"   # 14
    long 0 word 200 word 215 word 216 word 275 byte 6 pstring "108" byte 0   # 15
    long 0 word 300 word 440 word 318 word 470 byte 0 pstring ""   # 16 colour of the initial bar line
    long 0 word 300 word 475 word 318 word 505 byte 0 pstring ""   # 17 colour of the band
    long 0 word 300 word 510 word 318 word 540 byte 0 pstring ""   # 18 standard colour
    long 0 word 300 word 545 word 318 word 575 byte 0 pstring ""   # 19 colour kept by the dialog only
    long 0 word 300 word 580 word 318 word 610 byte 0 pstring ""   # 20
    long 0 word 172 word 8 word 430 word 650 byte 128 pstring ""   # 21 frame of the staff
    long 0 word 480 word 20 word 500 word 200 byte 0 pstring ""   # 22 apply to
    long 0 word 440 word 310 word 460 word 450 byte 4 pstring "Display..."   # 23
    long 0 word 330 word 340 word 350 word 640 byte 0 pstring ""   # 24 singing voice
    long 0 word 440 word 460 word 460 word 600 byte 4 pstring "Lines..."   # 25
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 26
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 27
    long 0 word 230 word 20 word 246 word 320 byte 5 pstring "Outside strict editing"   # 28
    long 0 word 250 word 20 word 266 word 320 byte 5 pstring "Hide rests"   # 29
    long 0 word 178 word 300 word 222 word 640 byte 0 pstring "1005"   # 30 staff size slider
    long 0 word 270 word 20 word 286 word 320 byte 5 pstring "Initial bar line"   # 31
    long 0 word 290 word 20 word 306 word 320 byte 5 pstring "Bar line option" byte 0   # 32
    long 0 word 480 word 380 word 500 word 460 byte 4 pstring "Apply" byte 0   # 33
    long 0 word 310 word 20 word 326 word 320 byte 5 pstring "Note option" byte 0   # 34
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 35
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 36
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 37
    long 0 word 330 word 20 word 346 word 320 byte 5 pstring "Whole-bar rests" byte 0   # 38
    long 0 word 230 word 340 word 250 word 640 byte 0 pstring ""   # 39 note display mode
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 40
    long 0 word 24 word 520 word 64 word 560 byte 0 pstring ""   # 41 angle of the name
    long 0 word 84 word 520 word 124 word 560 byte 0 pstring ""   # 42 angle of the short name
    long 0 word 88 word 310 word 108 word 510 byte 0 pstring ""   # 43 short name alignment
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 44
    long 0 word 260 word 340 word 276 word 640 byte 5 pstring "Lyrics follow the staff size"   # 45
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 46
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 47
    long 0 word 350 word 20 word 366 word 320 byte 5 pstring "Centred rests" byte 0   # 48
    long 0 word 400 word 340 word 420 word 640 byte 4 pstring "Tablature Style..."   # 49
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 50
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 51
    long 0 word 280 word 340 word 296 word 640 byte 5 pstring "Lyrics line" byte 0   # 52
    long 0 word 300 word 405 word 318 word 435 byte 0 pstring ""   # 53 staff colour
    long 0 word 300 word 405 word 318 word 470 byte 4 pstring "Colours" byte 0   # 54 graphic staves
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 55
    long 0 word 300 word 340 word 318 word 400 byte 8 pstring "Colours:"   # 56 caption of the colours
}

# Tablature style: the name, the level and options, the three text styles.
resource 'DLOG' 1015 "Tablature Style" {
    word 40 word 40 word 455 word 540   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1015                           # item list
    pstring "Tablature Style"
}
resource 'DITL' 1015 {
    word 32
    long 0 word 380 word 400 word 400 word 480 byte 4 pstring "OK"   # 1
    long 0 word 380 word 310 word 400 word 390 byte 4 pstring "Cancel"   # 2
    long 0 word 20 word 20 word 52 word 300 byte 0 pstring ""   # 3 name
    long 0 word 20 word 310 word 40 word 470 byte 0 pstring ""   # 4 name position
    long 0 word 60 word 20 word 76 word 150 byte 6 pstring "No name" byte 0   # 5 display rules
    long 0 word 60 word 155 word 76 word 330 byte 6 pstring "On the first system" byte 0   # 6
    long 0 word 60 word 335 word 76 word 480 byte 6 pstring "On every system" byte 0   # 7
    long 0 word 4 word 8 word 84 word 490 byte 0 pstring ""   # 8 frame of the name
    long 0 word 100 word 20 word 124 word 220 byte 0 pstring ""   # 9 fret number sample
    long 0 word 100 word 230 word 120 word 330 byte 4 pstring "Style..."   # 10
    long 0 word 130 word 20 word 154 word 220 byte 0 pstring ""   # 11 second digits sample
    long 0 word 130 word 230 word 150 word 330 byte 4 pstring "Style..."   # 12
    long 0 word 160 word 20 word 184 word 220 byte 0 pstring ""   # 13 heading sample
    long 0 word 160 word 230 word 180 word 330 byte 4 pstring "Style..."   # 14
    long 0 word 190 word 20 word 206 word 50 byte 0 pstring ""   # 15 colour of the tablature
    long 0 word 100 word 350 word 116 word 480 byte 6 pstring "No level"   # 16 levels 0, 1, 5, 13
    long 0 word 120 word 350 word 136 word 480 byte 6 pstring "Level 1" byte 0   # 17
    long 0 word 140 word 350 word 156 word 480 byte 6 pstring "Level 2" byte 0   # 18
    long 0 word 160 word 350 word 176 word 480 byte 6 pstring "Level 3" byte 0   # 19
    long 0 word 212 word 20 word 228 word 250 byte 5 pstring "Option 1"   # 20
    long 0 word 330 word 260 word 350 word 366 byte 4 pstring "Display..."   # 21
    long 0 word 330 word 374 word 350 word 480 byte 4 pstring "Parameters..." byte 0   # 22
    long 0 word 272 word 20 word 288 word 250 byte 5 pstring "Option 4"   # 23 optionTab2
    long 0 word 312 word 20 word 328 word 250 byte 5 pstring "Option 6"   # 24 optionTab4
    long 0 word 252 word 20 word 268 word 250 byte 5 pstring "Option 3"   # 25 optionTab1
    long 0 word 292 word 20 word 308 word 250 byte 5 pstring "Option 5"   # 26 optionTab3
    long 0 word 232 word 20 word 248 word 250 byte 5 pstring "Option 2"   # 27
    long 0 word 226 word 260 word 266 word 480 byte 0 pstring "1015"   # 28 first setting
    long 0 word 332 word 20 word 348 word 250 byte 5 pstring "Option 7"   # 29 optionTab5
    long 0 word 276 word 260 word 316 word 480 byte 0 pstring "1016"   # 30 second setting
    long 0 word 90 word 8 word 362 word 490 byte 0 pstring ""   # 31 frame of the tablature
    long 0 word 200 word 260 word 220 word 480 byte 0 pstring ""   # 32 note display mode
    long 0 word 190 word 56 word 206 word 200 byte 8 pstring "Colour"   # 33 caption of the colour
}

# The two settings of the tablature style, signed.
resource 'POTA' 1015 "Tablature setting 1" {
    title "Setting 1" minimum -20 maximum 20 flags 0xA0
}

resource 'POTA' 1016 "Tablature setting 2" {
    title "Setting 2" minimum -20 maximum 20 flags 0xA0
}

# Staff lines: the positions drawn, the staff's range and its stems.
resource 'DLOG' 1140 "Staff Lines" {
    word 40 word 40 word 410 word 680   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1140                           # item list
    pstring "Staff Lines"
}
resource 'DITL' 1140 {
    word 16
    long 0 word 330 word 540 word 350 word 620 byte 4 pstring "OK"   # 1
    long 0 word 330 word 450 word 350 word 530 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 10 word 250 word 440 byte 0 pstring ""   # 3 preview
    long 0 word 20 word 460 word 40 word 620 byte 4 pstring "Five Lines"   # 4
    long 0 word 50 word 460 word 70 word 620 byte 4 pstring "One Line"   # 5
    long 0 word 80 word 460 word 100 word 620 byte 4 pstring "One Wide Line" byte 0   # 6
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 7
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 8
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 9
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 10
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 11
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 12
    long 0 word 130 word 460 word 146 word 620 byte 6 pstring "Automatic stems" byte 0   # 13 stem modes 0, 2, 1
    long 0 word 150 word 460 word 166 word 620 byte 6 pstring "Stems up"   # 14
    long 0 word 170 word 460 word 186 word 620 byte 6 pstring "Stems down"   # 15
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 16
    long 0 word 0 word 0 word 0 word 0 byte 0 pstring ""   # 17
}

# The picture dialog of a picture object: the preview, the built-in
# pictures (item 4), a picture file loaded, removed or exported, its
# colour, layer (STR# 1154), white background, size and rotation.
resource 'DLOG' 1072 "Picture" {
    word 60 word 60 word 390 word 570   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1072                           # item list
    pstring "Picture"
}
resource 'DITL' 1072 {
    word 18
    long 0 word 300 word 420 word 320 word 500 byte 4 pstring "OK"   # 1
    long 0 word 300 word 330 word 320 word 410 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 10 word 230 word 300 byte 0 pstring ""   # 3 preview
    long 0 word 236 word 10 word 252 word 300 byte 0 pstring ""   # 4 built-in pictures
    long 0 word 10 word 320 word 30 word 500 byte 4 pstring "Load File..."   # 5
    long 0 word 36 word 320 word 56 word 500 byte 4 pstring "Remove File" byte 0   # 6
    long 0 word 94 word 370 word 114 word 500 byte 0 pstring ""   # 7 colour
    long 0 word 148 word 320 word 164 word 500 byte 5 pstring "Shown" byte 0   # 8
    long 0 word 196 word 440 word 212 word 490 byte 16 pstring ""   # 9 width, percent
    long 0 word 220 word 440 word 236 word 490 byte 16 pstring ""   # 10 height, percent
    long 0 word 62 word 320 word 82 word 500 byte 4 pstring "Export..." byte 0   # 11
    long 0 word 170 word 320 word 186 word 500 byte 5 pstring "White background"   # 12
    long 0 word 262 word 70 word 278 word 300 byte 0 pstring ""   # 13 rotation
    long 0 word 120 word 370 word 140 word 500 byte 0 pstring ""   # 14 layer
    long 0 word 96 word 320 word 112 word 365 byte 8 pstring "Colour"   # 15
    long 0 word 122 word 320 word 138 word 365 byte 8 pstring "Layer" byte 0   # 16
    long 0 word 196 word 320 word 212 word 435 byte 8 pstring "Width (%)" byte 0   # 17
    long 0 word 220 word 320 word 236 word 435 byte 8 pstring "Height (%)"   # 18
    long 0 word 262 word 10 word 278 word 65 byte 8 pstring "Angle" byte 0   # 19
}

# The fretboard dialog: the strings of a fretted tablature on a staff, one
# column of 24 pixels a string (check box, raise and lower buttons, fret
# count, first fret), the transposition and the display mode (STR# 1060).
resource 'DLOG' 1025 "Fretboard" {
    word 60 word 60 word 364 word 580   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1025                           # item list
    pstring "Fretboard"
}
resource 'DITL' 1025 {
    word 92
    long 0 word 272 word 440 word 292 word 510 byte 4 pstring "OK"   # 1
    long 0 word 272 word 350 word 292 word 420 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 70 word 120 word 510 byte 0 pstring ""   # 3 the strings on a staff
    long 0 word 272 word 10 word 292 word 100 byte 4 pstring "Load..." byte 0   # 4 fretboard file
    long 0 word 272 word 110 word 292 word 200 byte 4 pstring "Save..." byte 0   # 5 fretboard file
    long 0 word 236 word 270 word 256 word 420 byte 0 pstring ""   # 6 display mode
    long 0 word 238 word 90 word 254 word 120 byte 16 pstring ""   # 7 transposition
    long 0 word 272 word 210 word 292 word 330 byte 4 pstring "Save as Neck..." byte 0   # 8
    long 0 word 124 word 104 word 140 word 120 byte 5 pstring ""   # 9 string 1 in use
    long 0 word 142 word 102 word 158 word 120 byte 0 pstring ""   # 10 raise
    long 0 word 160 word 102 word 176 word 120 byte 0 pstring ""   # 11 lower
    long 0 word 124 word 128 word 140 word 144 byte 5 pstring ""   # 12 string 2 in use
    long 0 word 142 word 126 word 158 word 144 byte 0 pstring ""   # 13 raise
    long 0 word 160 word 126 word 176 word 144 byte 0 pstring ""   # 14 lower
    long 0 word 124 word 152 word 140 word 168 byte 5 pstring ""   # 15 string 3 in use
    long 0 word 142 word 150 word 158 word 168 byte 0 pstring ""   # 16 raise
    long 0 word 160 word 150 word 176 word 168 byte 0 pstring ""   # 17 lower
    long 0 word 124 word 176 word 140 word 192 byte 5 pstring ""   # 18 string 4 in use
    long 0 word 142 word 174 word 158 word 192 byte 0 pstring ""   # 19 raise
    long 0 word 160 word 174 word 176 word 192 byte 0 pstring ""   # 20 lower
    long 0 word 124 word 200 word 140 word 216 byte 5 pstring ""   # 21 string 5 in use
    long 0 word 142 word 198 word 158 word 216 byte 0 pstring ""   # 22 raise
    long 0 word 160 word 198 word 176 word 216 byte 0 pstring ""   # 23 lower
    long 0 word 124 word 224 word 140 word 240 byte 5 pstring ""   # 24 string 6 in use
    long 0 word 142 word 222 word 158 word 240 byte 0 pstring ""   # 25 raise
    long 0 word 160 word 222 word 176 word 240 byte 0 pstring ""   # 26 lower
    long 0 word 124 word 248 word 140 word 264 byte 5 pstring ""   # 27 string 7 in use
    long 0 word 142 word 246 word 158 word 264 byte 0 pstring ""   # 28 raise
    long 0 word 160 word 246 word 176 word 264 byte 0 pstring ""   # 29 lower
    long 0 word 124 word 272 word 140 word 288 byte 5 pstring ""   # 30 string 8 in use
    long 0 word 142 word 270 word 158 word 288 byte 0 pstring ""   # 31 raise
    long 0 word 160 word 270 word 176 word 288 byte 0 pstring ""   # 32 lower
    long 0 word 124 word 296 word 140 word 312 byte 5 pstring ""   # 33 string 9 in use
    long 0 word 142 word 294 word 158 word 312 byte 0 pstring ""   # 34 raise
    long 0 word 160 word 294 word 176 word 312 byte 0 pstring ""   # 35 lower
    long 0 word 124 word 320 word 140 word 336 byte 5 pstring ""   # 36 string 10 in use
    long 0 word 142 word 318 word 158 word 336 byte 0 pstring ""   # 37 raise
    long 0 word 160 word 318 word 176 word 336 byte 0 pstring ""   # 38 lower
    long 0 word 124 word 344 word 140 word 360 byte 5 pstring ""   # 39 string 11 in use
    long 0 word 142 word 342 word 158 word 360 byte 0 pstring ""   # 40 raise
    long 0 word 160 word 342 word 176 word 360 byte 0 pstring ""   # 41 lower
    long 0 word 124 word 368 word 140 word 384 byte 5 pstring ""   # 42 string 12 in use
    long 0 word 142 word 366 word 158 word 384 byte 0 pstring ""   # 43 raise
    long 0 word 160 word 366 word 176 word 384 byte 0 pstring ""   # 44 lower
    long 0 word 124 word 392 word 140 word 408 byte 5 pstring ""   # 45 string 13 in use
    long 0 word 142 word 390 word 158 word 408 byte 0 pstring ""   # 46 raise
    long 0 word 160 word 390 word 176 word 408 byte 0 pstring ""   # 47 lower
    long 0 word 124 word 416 word 140 word 432 byte 5 pstring ""   # 48 string 14 in use
    long 0 word 142 word 414 word 158 word 432 byte 0 pstring ""   # 49 raise
    long 0 word 160 word 414 word 176 word 432 byte 0 pstring ""   # 50 lower
    long 0 word 124 word 440 word 140 word 456 byte 5 pstring ""   # 51 string 15 in use
    long 0 word 142 word 438 word 158 word 456 byte 0 pstring ""   # 52 raise
    long 0 word 160 word 438 word 176 word 456 byte 0 pstring ""   # 53 lower
    long 0 word 124 word 464 word 140 word 480 byte 5 pstring ""   # 54 string 16 in use
    long 0 word 142 word 462 word 158 word 480 byte 0 pstring ""   # 55 raise
    long 0 word 160 word 462 word 176 word 480 byte 0 pstring ""   # 56 lower
    long 0 word 182 word 101 word 198 word 121 byte 16 pstring ""   # 57 frets of string 1
    long 0 word 182 word 125 word 198 word 145 byte 16 pstring ""   # 58 frets of string 2
    long 0 word 182 word 149 word 198 word 169 byte 16 pstring ""   # 59 frets of string 3
    long 0 word 182 word 173 word 198 word 193 byte 16 pstring ""   # 60 frets of string 4
    long 0 word 182 word 197 word 198 word 217 byte 16 pstring ""   # 61 frets of string 5
    long 0 word 182 word 221 word 198 word 241 byte 16 pstring ""   # 62 frets of string 6
    long 0 word 182 word 245 word 198 word 265 byte 16 pstring ""   # 63 frets of string 7
    long 0 word 182 word 269 word 198 word 289 byte 16 pstring ""   # 64 frets of string 8
    long 0 word 182 word 293 word 198 word 313 byte 16 pstring ""   # 65 frets of string 9
    long 0 word 182 word 317 word 198 word 337 byte 16 pstring ""   # 66 frets of string 10
    long 0 word 182 word 341 word 198 word 361 byte 16 pstring ""   # 67 frets of string 11
    long 0 word 182 word 365 word 198 word 385 byte 16 pstring ""   # 68 frets of string 12
    long 0 word 182 word 389 word 198 word 409 byte 16 pstring ""   # 69 frets of string 13
    long 0 word 182 word 413 word 198 word 433 byte 16 pstring ""   # 70 frets of string 14
    long 0 word 182 word 437 word 198 word 457 byte 16 pstring ""   # 71 frets of string 15
    long 0 word 182 word 461 word 198 word 481 byte 16 pstring ""   # 72 frets of string 16
    long 0 word 206 word 101 word 222 word 121 byte 16 pstring ""   # 73 first fret of string 1
    long 0 word 206 word 125 word 222 word 145 byte 16 pstring ""   # 74 first fret of string 2
    long 0 word 206 word 149 word 222 word 169 byte 16 pstring ""   # 75 first fret of string 3
    long 0 word 206 word 173 word 222 word 193 byte 16 pstring ""   # 76 first fret of string 4
    long 0 word 206 word 197 word 222 word 217 byte 16 pstring ""   # 77 first fret of string 5
    long 0 word 206 word 221 word 222 word 241 byte 16 pstring ""   # 78 first fret of string 6
    long 0 word 206 word 245 word 222 word 265 byte 16 pstring ""   # 79 first fret of string 7
    long 0 word 206 word 269 word 222 word 289 byte 16 pstring ""   # 80 first fret of string 8
    long 0 word 206 word 293 word 222 word 313 byte 16 pstring ""   # 81 first fret of string 9
    long 0 word 206 word 317 word 222 word 337 byte 16 pstring ""   # 82 first fret of string 10
    long 0 word 206 word 341 word 222 word 361 byte 16 pstring ""   # 83 first fret of string 11
    long 0 word 206 word 365 word 222 word 385 byte 16 pstring ""   # 84 first fret of string 12
    long 0 word 206 word 389 word 222 word 409 byte 16 pstring ""   # 85 first fret of string 13
    long 0 word 206 word 413 word 222 word 433 byte 16 pstring ""   # 86 first fret of string 14
    long 0 word 206 word 437 word 222 word 457 byte 16 pstring ""   # 87 first fret of string 15
    long 0 word 206 word 461 word 222 word 481 byte 16 pstring ""   # 88 first fret of string 16
    long 0 word 124 word 10 word 140 word 68 byte 8 pstring "Strings" byte 0   # 89
    long 0 word 182 word 10 word 198 word 68 byte 8 pstring "Frets" byte 0   # 90
    long 0 word 206 word 10 word 222 word 68 byte 8 pstring "First fret"   # 91
    long 0 word 238 word 10 word 254 word 86 byte 8 pstring "Transpose" byte 0   # 92
    long 0 word 238 word 190 word 254 word 266 byte 8 pstring "Display" byte 0   # 93
}

# Pop-ups of the staff properties: the note display modes (entry n the
# mode n - 1), the seven layers, the staves the settings apply to.
resource 'STR#' 1145 "Note display modes" {
    "Hidden" "Bar with serifs" "One rest" "Rests by beat group"
}

resource 'STR#' 1135 "Layers" {
    "Notes" "Marks" "Dynamics" "Texts" "Lyrics" "Chords" "Graphics"
}

resource 'STR#' 1136 "Apply to" {
    "This staff" "Its group" "Every staff"
}

# The singing voice of a staff, entry n the voice n - 1 (0 not sung).
resource 'STR#' 1047 "Singing voices" {
    "Not sung" "Soprano" "Alto" "Tenor" "Bass"
}

# The staff size of the staff properties, in points; the presets 42, 54,
# 72 and 108 lie on it.
resource 'POTA' 1005 "Staff size" {
    title "Size" minimum 12 maximum 216 flags 0xA0
}

# Staff display: the chord line, its names and the staff's chord diagrams.
# Items the dialog keeps hidden have an empty place.
resource 'DLOG' 1010 "Staff Display" {
    word 60 word 60 word 368 word 530   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1010                           # item list
    pstring "Staff Display"
}

resource 'DITL' 1010 {
    word 41
    long 0 word 278 word 380 word 298 word 460 byte 4 pstring "OK"   # 1
    long 0 word 278 word 290 word 298 word 370 byte 4 pstring "Cancel"   # 2
    long 0 word 18 word 20 word 36 word 240 byte 5 pstring "Chord line"   # 3 chord line
    long 0 word 40 word 20 word 58 word 240 byte 5 pstring "Automatic chord names" byte 0   # 4 automatic chord names
    long 0 word 16 word 260 word 36 word 440 byte 4 pstring "Chord Name Style..." byte 0   # 5 style of the chord names
    long 0 word 90 word 20 word 108 word 240 byte 5 pstring "Show chord diagrams" byte 0   # 6 diagrams shown
    long 0 word 114 word 20 word 132 word 110 byte 6 pstring "Small" byte 0   # 7 diagram styles 3 to 5
    long 0 word 114 word 115 word 132 word 205 byte 6 pstring "Medium"   # 8
    long 0 word 114 word 210 word 132 word 300 byte 6 pstring "Large" byte 0   # 9
    long 0 word 140 word 20 word 158 word 200 byte 6 pstring "Each chord, at most" byte 0   # 10 repetition modes 0 to 4
    long 0 word 160 word 20 word 178 word 200 byte 6 pstring "Once every"   # 11
    long 0 word 180 word 20 word 198 word 300 byte 6 pstring "When the chord changes"   # 12
    long 0 word 200 word 20 word 218 word 300 byte 6 pstring "At the start of each line" byte 0   # 13
    long 0 word 220 word 20 word 238 word 300 byte 6 pstring "Once"   # 14
    long 0 word 141 word 205 word 157 word 245 byte 16 pstring "1" byte 0   # 15 count of mode 0
    long 0 word 161 word 205 word 177 word 245 byte 16 pstring "1" byte 0   # 16 count of mode 1
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 17
    long 0 word 0 word 0 word 0 word 0 byte 132 pstring ""   # 18
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 19
    long 0 word 91 word 390 word 107 word 440 byte 16 pstring "0" byte 0   # 20 diagram spacing
    long 0 word 244 word 20 word 262 word 140 byte 5 pstring "Guitar neck:"   # 21 neck diagrams
    long 0 word 242 word 145 word 262 word 330 byte 4 pstring "Piano" byte 0   # 22 the neck
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 23
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 24
    long 0 word 0 word 0 word 0 word 0 byte 132 pstring ""   # 25
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 26
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 27
    long 0 word 42 word 260 word 62 word 440 byte 4 pstring "Edit Chord Names..." byte 0   # 28 edit the names by hand
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 29
    long 0 word 8 word 10 word 72 word 460 byte 0 pstring ""   # 30 frame of the chord names
    long 0 word 80 word 10 word 270 word 460 byte 0 pstring ""   # 31 frame of the diagrams
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 32
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 33
    long 0 word 0 word 0 word 0 word 0 byte 132 pstring ""   # 34
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 35
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 36
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 37
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring ""   # 38
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 39
    long 0 word 141 word 250 word 157 word 340 byte 8 pstring "per bar" byte 0   # 40
    long 0 word 161 word 250 word 177 word 340 byte 8 pstring "chords"   # 41
    long 0 word 91 word 300 word 107 word 385 byte 8 pstring "Spacing:"   # 42
}

# Bars of the staff: the header parts a staff draws at a bar, those it
# announces at the end of the line before, and its hidden switch.
resource 'DLOG' 1063 "Bars of the Staff" {
    word 60 word 60 word 266 word 460   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1063                           # item list
    pstring "Bars of the Staff"
}

resource 'DITL' 1063 {
    word 11
    long 0 word 176 word 300 word 196 word 380 byte 4 pstring "OK"   # 1
    long 0 word 176 word 210 word 196 word 290 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 20 word 26 word 380 byte 8 pstring "Bar" byte 0   # 3 the bar and the staff
    long 0 word 68 word 30 word 86 word 130 byte 5 pstring "Clef"   # 4 header parts drawn: clef, key, time
    long 0 word 68 word 135 word 86 word 260 byte 5 pstring "Key signature" byte 0   # 5
    long 0 word 68 word 265 word 86 word 380 byte 5 pstring "Time signature"   # 6
    long 0 word 48 word 20 word 64 word 380 byte 8 pstring "Drawn at the start of the bar:"   # 7
    long 0 word 94 word 20 word 110 word 380 byte 8 pstring "Announced at the end of the line before:"   # 8
    long 0 word 114 word 30 word 132 word 130 byte 5 pstring "Clef"   # 9 header parts announced: clef, key, time
    long 0 word 114 word 135 word 132 word 260 byte 5 pstring "Key signature" byte 0   # 10
    long 0 word 114 word 265 word 132 word 380 byte 5 pstring "Time signature"   # 11
    long 0 word 144 word 20 word 162 word 380 byte 5 pstring "Hide the staff from this bar on" byte 0   # 12 the staff hidden from the bar on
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
    long 0 word 230 word 300 word 250 word 370 byte 4 pstring "OK"   # 1
    long 0 word 230 word 210 word 250 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 40 word 20 word 60 word 190 byte 5 pstring "Staff heights" byte 0   # 3
    long 0 word 40 word 200 word 60 word 370 byte 5 pstring "Staff spacing" byte 0   # 4
    long 0 word 70 word 20 word 90 word 190 byte 5 pstring "Extra spacing" byte 0   # 5
    long 0 word 70 word 200 word 90 word 370 byte 5 pstring "Tablature line spacing"   # 6
    long 0 word 100 word 20 word 120 word 190 byte 5 pstring "Second extra spacing"   # 7
    long 0 word 100 word 200 word 120 word 370 byte 5 pstring "Text lines of old files" byte 0   # 8
    long 0 word 130 word 20 word 150 word 190 byte 5 pstring "Lyrics spacing"   # 9
    long 0 word 130 word 200 word 150 word 370 byte 5 pstring "System offsets"   # 10
    long 0 word 160 word 20 word 180 word 190 byte 5 pstring "Left indents"   # 11
    long 0 word 160 word 200 word 180 word 370 byte 5 pstring "Right indents" byte 0   # 12
    long 0 word 190 word 20 word 210 word 190 byte 5 pstring "Page layout settings"   # 13
}

# The edit palette "Edite": item 1 the drag bar, items 2 to 6 the tools
# (insert, edit, erase, select, listen), 7 the zoom tool with the zoom
# shown, 8 to 10 documentation search, support mail and the users' page;
# item 11 is cut off with the last 32 pixels when the palette opens.
resource 'DLOG' 6000 "Edite" {
    word 0 word 0 word 42 word 330
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6000
    pstring "Edite"
}

resource 'DITL' 6000 {
    word 10
    long 0 word 0 word 0 word 42 word 10 byte 128 pstring ""   # 1
    long 0 word 5 word 10 word 37 word 42 byte 0 pstring ""   # 2
    long 0 word 5 word 42 word 37 word 74 byte 0 pstring ""   # 3
    long 0 word 5 word 74 word 37 word 106 byte 0 pstring ""   # 4
    long 0 word 5 word 106 word 37 word 138 byte 0 pstring ""   # 5
    long 0 word 5 word 138 word 37 word 170 byte 0 pstring ""   # 6
    long 0 word 5 word 170 word 37 word 202 byte 0 pstring ""   # 7
    long 0 word 5 word 202 word 37 word 234 byte 0 pstring ""   # 8
    long 0 word 5 word 234 word 37 word 266 byte 0 pstring ""   # 9
    long 0 word 5 word 266 word 37 word 298 byte 0 pstring ""   # 10
    long 0 word 5 word 298 word 37 word 330 byte 0 pstring ""   # 11
}

# The play transport palette "Joue": play, pause, wind (upper half forward,
# lower half back), play range, loop, metronome, the volume and tempo knobs,
# karaoke and jukebox. The template is 96 pixels longer than the palette
# shows.
resource 'DLOG' 6001 "Joue" {
    word 0 word 0 word 42 word 442
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6001
    pstring "Joue"
}

resource 'DITL' 6001 {
    word 10
    long 0 word 0 word 0 word 42 word 10 byte 128 pstring ""   # 1
    long 0 word 5 word 10 word 37 word 42 byte 0 pstring ""   # 2
    long 0 word 5 word 42 word 37 word 74 byte 0 pstring ""   # 3
    long 0 word 5 word 74 word 37 word 106 byte 0 pstring ""   # 4
    long 0 word 5 word 106 word 37 word 138 byte 0 pstring ""   # 5
    long 0 word 5 word 138 word 37 word 170 byte 0 pstring ""   # 6
    long 0 word 5 word 170 word 37 word 202 byte 0 pstring ""   # 7
    long 0 word 5 word 202 word 37 word 242 byte 0 pstring ""   # 8
    long 0 word 5 word 242 word 37 word 282 byte 0 pstring ""   # 9
    long 0 word 5 word 282 word 37 word 314 byte 0 pstring ""   # 10
    long 0 word 5 word 314 word 37 word 346 byte 0 pstring ""   # 11
}

# The note-values palette "Duree": items 2 to 10 the values from the longa
# to the 64th, 11 the tuplet, 12 and 13 one and two dots, 14 and 15 the two
# special entry modes, 16 to 18 the tool toggles.
resource 'DLOG' 6002 "Duree" {
    word 0 word 0 word 76 word 262
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6002
    pstring "Duree"
}

resource 'DITL' 6002 {
    word 17
    long 0 word 0 word 0 word 76 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 38 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 38 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 38 word 262 byte 0 pstring ""   # 10
    long 0 word 38 word 10 word 76 word 38 byte 0 pstring ""   # 11
    long 0 word 38 word 38 word 76 word 66 byte 0 pstring ""   # 12
    long 0 word 38 word 66 word 76 word 94 byte 0 pstring ""   # 13
    long 0 word 38 word 94 word 76 word 122 byte 0 pstring ""   # 14
    long 0 word 38 word 122 word 76 word 150 byte 0 pstring ""   # 15
    long 0 word 38 word 150 word 76 word 178 byte 0 pstring ""   # 16
    long 0 word 38 word 178 word 76 word 206 byte 0 pstring ""   # 17
    long 0 word 38 word 206 word 76 word 234 byte 0 pstring ""   # 18
}

# The accidentals palette "Alteration": items 2 to 6 sharp, flat, natural,
# double sharp and double flat, 7 the parentheses toggle.
resource 'DLOG' 6003 "Alteration" {
    word 0 word 0 word 38 word 178
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6003
    pstring "Alteration"
}

resource 'DITL' 6003 {
    word 6
    long 0 word 0 word 0 word 38 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
}

# The rests palette "Silence": items 2 to 9 the rests from the breve to the
# 64th, 10 the tuplet, 11 and 12 one and two dots.
resource 'DLOG' 6004 "Silence" {
    word 0 word 0 word 76 word 234
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6004
    pstring "Silence"
}

resource 'DITL' 6004 {
    word 11
    long 0 word 0 word 0 word 76 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 38 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 38 word 234 byte 0 pstring ""   # 9
    long 0 word 38 word 10 word 76 word 38 byte 0 pstring ""   # 10
    long 0 word 38 word 38 word 76 word 66 byte 0 pstring ""   # 11
    long 0 word 38 word 66 word 76 word 94 byte 0 pstring ""   # 12
}

# The note aspect palette "Aspect": items 2 to 19 the noteheads, 20 the
# stem direction, 21 the head side, 22 the colour and 23 the size (placed
# under the colour by the palette itself).
resource 'DLOG' 6012 "Aspect" {
    word 0 word 0 word 76 word 318
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6012
    pstring "Aspect"
}

resource 'DITL' 6012 {
    word 22
    long 0 word 0 word 0 word 76 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 38 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 38 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 38 word 262 byte 0 pstring ""   # 10
    long 0 word 0 word 262 word 38 word 290 byte 0 pstring ""   # 11
    long 0 word 38 word 10 word 76 word 38 byte 0 pstring ""   # 12
    long 0 word 38 word 38 word 76 word 66 byte 0 pstring ""   # 13
    long 0 word 38 word 66 word 76 word 94 byte 0 pstring ""   # 14
    long 0 word 38 word 94 word 76 word 122 byte 0 pstring ""   # 15
    long 0 word 38 word 122 word 76 word 150 byte 0 pstring ""   # 16
    long 0 word 38 word 150 word 76 word 178 byte 0 pstring ""   # 17
    long 0 word 38 word 178 word 76 word 206 byte 0 pstring ""   # 18
    long 0 word 38 word 206 word 76 word 234 byte 0 pstring ""   # 19
    long 0 word 38 word 234 word 76 word 262 byte 0 pstring ""   # 20
    long 0 word 38 word 262 word 76 word 290 byte 0 pstring ""   # 21
    long 0 word 0 word 290 word 32 word 318 byte 0 pstring ""   # 22
    long 0 word 32 word 290 word 64 word 318 byte 0 pstring ""   # 23
}

# The bar-line palette "BarLine": items 2 to 10 the bar lines a click on a
# bar inserts.
resource 'DLOG' 6005 "BarLine" {
    word 0 word 0 word 38 word 262
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6005
    pstring "BarLine"
}

resource 'DITL' 6005 {
    word 9
    long 0 word 0 word 0 word 38 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 38 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 38 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 38 word 262 byte 0 pstring ""   # 10
}

# The jump-target palette "CibleSaut": items 2 to 13 the jump marks and
# targets.
resource 'DLOG' 6026 "CibleSaut" {
    word 0 word 0 word 76 word 178
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6026
    pstring "CibleSaut"
}

resource 'DITL' 6026 {
    word 12
    long 0 word 0 word 0 word 76 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
    long 0 word 38 word 10 word 76 word 38 byte 0 pstring ""   # 8
    long 0 word 38 word 38 word 76 word 66 byte 0 pstring ""   # 9
    long 0 word 38 word 66 word 76 word 94 byte 0 pstring ""   # 10
    long 0 word 38 word 94 word 76 word 122 byte 0 pstring ""   # 11
    long 0 word 38 word 122 word 76 word 150 byte 0 pstring ""   # 12
    long 0 word 38 word 150 word 76 word 178 byte 0 pstring ""   # 13
}

# The miscellaneous-objects palette "Divers": items 2 to 8 the object tools
# (text, chord diagram, graphic object, dynamic line), the slur and beam
# tools and the effect mark tool. The window drops the last 19 pixels.
resource 'DLOG' 6006 "Divers" {
    word 0 word 0 word 38 word 225
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6006
    pstring "Divers"
}

resource 'DITL' 6006 {
    word 7
    long 0 word 0 word 0 word 38 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 38 word 206 byte 0 pstring ""   # 8
}

# The dynamics palette "Dynamiques": items 2 to 18 the dynamic marks.
resource 'DLOG' 6017 "Dynamiques" {
    word 0 word 0 word 76 word 262
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6017
    pstring "Dynamiques"
}

resource 'DITL' 6017 {
    word 17
    long 0 word 0 word 0 word 76 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 38 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 38 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 38 word 262 byte 0 pstring ""   # 10
    long 0 word 38 word 10 word 76 word 38 byte 0 pstring ""   # 11
    long 0 word 38 word 38 word 76 word 66 byte 0 pstring ""   # 12
    long 0 word 38 word 66 word 76 word 94 byte 0 pstring ""   # 13
    long 0 word 38 word 94 word 76 word 122 byte 0 pstring ""   # 14
    long 0 word 38 word 122 word 76 word 150 byte 0 pstring ""   # 15
    long 0 word 38 word 150 word 76 word 178 byte 0 pstring ""   # 16
    long 0 word 38 word 178 word 76 word 206 byte 0 pstring ""   # 17
    long 0 word 38 word 206 word 76 word 234 byte 0 pstring ""   # 18
}

# The ottava palette "Ottava": items 2 to 8 the octave marks.
resource 'DLOG' 6020 "Ottava" {
    word 0 word 0 word 38 word 206
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6020
    pstring "Ottava"
}

resource 'DITL' 6020 {
    word 7
    long 0 word 0 word 0 word 38 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 38 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 38 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 38 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 38 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 38 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 38 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 38 word 206 byte 0 pstring ""   # 8
}

# The Gregorian palette "Gregorien": items 2 to 6 the eighth head, the
# virga, the sixteenth head, the dotted head and the divisio, 7 and 8 the
# episema toggles above and below, 9 and 10 flat and natural, 11 and 12 two
# commands of menu 130.
resource 'DLOG' 6019 "Gregorien" {
    word 0 word 0 word 34 word 274
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6019
    pstring "Gregorien"
}

resource 'DITL' 6019 {
    word 11
    long 0 word 0 word 0 word 34 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 34 word 34 byte 0 pstring ""   # 2
    long 0 word 0 word 34 word 34 word 58 byte 0 pstring ""   # 3
    long 0 word 0 word 58 word 34 word 82 byte 0 pstring ""   # 4
    long 0 word 0 word 82 word 34 word 106 byte 0 pstring ""   # 5
    long 0 word 0 word 106 word 34 word 130 byte 0 pstring ""   # 6
    long 0 word 0 word 130 word 34 word 154 byte 0 pstring ""   # 7
    long 0 word 0 word 154 word 34 word 178 byte 0 pstring ""   # 8
    long 0 word 0 word 178 word 34 word 202 byte 0 pstring ""   # 9
    long 0 word 0 word 202 word 34 word 226 byte 0 pstring ""   # 10
    long 0 word 0 word 226 word 34 word 250 byte 0 pstring ""   # 11
    long 0 word 0 word 250 word 34 word 274 byte 0 pstring ""   # 12
}

# The menu command palette "Menu": items 2 to 31 thirty buttons, each a
# menu command (two rows of fifteen).
resource 'DLOG' 6009 "Menu" {
    word 0 word 0 word 56 word 430
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6009
    pstring "Menu"
}

resource 'DITL' 6009 {
    word 30
    long 0 word 0 word 0 word 56 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 28 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 28 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 28 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 28 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 28 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 28 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 28 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 28 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 28 word 262 byte 0 pstring ""   # 10
    long 0 word 0 word 262 word 28 word 290 byte 0 pstring ""   # 11
    long 0 word 0 word 290 word 28 word 318 byte 0 pstring ""   # 12
    long 0 word 0 word 318 word 28 word 346 byte 0 pstring ""   # 13
    long 0 word 0 word 346 word 28 word 374 byte 0 pstring ""   # 14
    long 0 word 0 word 374 word 28 word 402 byte 0 pstring ""   # 15
    long 0 word 0 word 402 word 28 word 430 byte 0 pstring ""   # 16
    long 0 word 28 word 10 word 56 word 38 byte 0 pstring ""   # 17
    long 0 word 28 word 38 word 56 word 66 byte 0 pstring ""   # 18
    long 0 word 28 word 66 word 56 word 94 byte 0 pstring ""   # 19
    long 0 word 28 word 94 word 56 word 122 byte 0 pstring ""   # 20
    long 0 word 28 word 122 word 56 word 150 byte 0 pstring ""   # 21
    long 0 word 28 word 150 word 56 word 178 byte 0 pstring ""   # 22
    long 0 word 28 word 178 word 56 word 206 byte 0 pstring ""   # 23
    long 0 word 28 word 206 word 56 word 234 byte 0 pstring ""   # 24
    long 0 word 28 word 234 word 56 word 262 byte 0 pstring ""   # 25
    long 0 word 28 word 262 word 56 word 290 byte 0 pstring ""   # 26
    long 0 word 28 word 290 word 56 word 318 byte 0 pstring ""   # 27
    long 0 word 28 word 318 word 56 word 346 byte 0 pstring ""   # 28
    long 0 word 28 word 346 word 56 word 374 byte 0 pstring ""   # 29
    long 0 word 28 word 374 word 56 word 402 byte 0 pstring ""   # 30
    long 0 word 28 word 402 word 56 word 430 byte 0 pstring ""   # 31
}

# The microtonal palette "microtonal": 2 and 3 the origin and position
# codes, 4 to 33 the symbols of the display mode shown, 34 the display-mode
# selector, 35 to 37 sharp, natural and flat.
resource 'DLOG' 6034 "microtonal" {
    word 0 word 0 word 48 word 442
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6034
    pstring "microtonal"
}

resource 'DITL' 6034 {
    word 36
    long 0 word 0 word 0 word 48 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 24 word 34 byte 0 pstring ""   # 2
    long 0 word 0 word 34 word 24 word 58 byte 0 pstring ""   # 3
    long 0 word 0 word 58 word 24 word 82 byte 0 pstring ""   # 4
    long 0 word 0 word 82 word 24 word 106 byte 0 pstring ""   # 5
    long 0 word 0 word 106 word 24 word 130 byte 0 pstring ""   # 6
    long 0 word 0 word 130 word 24 word 154 byte 0 pstring ""   # 7
    long 0 word 0 word 154 word 24 word 178 byte 0 pstring ""   # 8
    long 0 word 0 word 178 word 24 word 202 byte 0 pstring ""   # 9
    long 0 word 0 word 202 word 24 word 226 byte 0 pstring ""   # 10
    long 0 word 0 word 226 word 24 word 250 byte 0 pstring ""   # 11
    long 0 word 0 word 250 word 24 word 274 byte 0 pstring ""   # 12
    long 0 word 0 word 274 word 24 word 298 byte 0 pstring ""   # 13
    long 0 word 0 word 298 word 24 word 322 byte 0 pstring ""   # 14
    long 0 word 0 word 322 word 24 word 346 byte 0 pstring ""   # 15
    long 0 word 0 word 346 word 24 word 370 byte 0 pstring ""   # 16
    long 0 word 0 word 370 word 24 word 394 byte 0 pstring ""   # 17
    long 0 word 0 word 394 word 24 word 418 byte 0 pstring ""   # 18
    long 0 word 0 word 418 word 24 word 442 byte 0 pstring ""   # 19
    long 0 word 24 word 10 word 48 word 34 byte 0 pstring ""   # 20
    long 0 word 24 word 34 word 48 word 58 byte 0 pstring ""   # 21
    long 0 word 24 word 58 word 48 word 82 byte 0 pstring ""   # 22
    long 0 word 24 word 82 word 48 word 106 byte 0 pstring ""   # 23
    long 0 word 24 word 106 word 48 word 130 byte 0 pstring ""   # 24
    long 0 word 24 word 130 word 48 word 154 byte 0 pstring ""   # 25
    long 0 word 24 word 154 word 48 word 178 byte 0 pstring ""   # 26
    long 0 word 24 word 178 word 48 word 202 byte 0 pstring ""   # 27
    long 0 word 24 word 202 word 48 word 226 byte 0 pstring ""   # 28
    long 0 word 24 word 226 word 48 word 250 byte 0 pstring ""   # 29
    long 0 word 24 word 250 word 48 word 274 byte 0 pstring ""   # 30
    long 0 word 24 word 274 word 48 word 298 byte 0 pstring ""   # 31
    long 0 word 24 word 298 word 48 word 322 byte 0 pstring ""   # 32
    long 0 word 24 word 322 word 48 word 346 byte 0 pstring ""   # 33
    long 0 word 24 word 346 word 48 word 370 byte 0 pstring ""   # 34
    long 0 word 24 word 370 word 48 word 394 byte 0 pstring ""   # 35
    long 0 word 24 word 394 word 48 word 418 byte 0 pstring ""   # 36
    long 0 word 24 word 418 word 48 word 442 byte 0 pstring ""   # 37
}

# The time-slider palette "TimeSlider": 2 the strip (track, thumb, times).
resource 'DLOG' 6028 "TimeSlider" {
    word 0 word 0 word 16 word 300
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6028
    pstring "TimeSlider"
}

resource 'DITL' 6028 {
    word 1
    long 0 word 0 word 0 word 16 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 16 word 300 byte 0 pstring ""   # 2 the strip
}

# The dock "Dock": a band along a screen edge, sized when it opens; its
# one item is the (hidden) drag bar.
resource 'DLOG' 6031 "Dock" {
    word 0 word 0 word 137 word 1918
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6031
    pstring "Dock"
}

resource 'DITL' 6031 {
    word 0
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 1
}

# The tablature palette "Tablature": 2 the kind, 3 the tens of the
# position, 4 to 13 its units, 14 the kind's option, 15 the direction.
resource 'DLOG' 6032 "Tablature" {
    word 0 word 0 word 28 word 402
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6032
    pstring "Tablature"
}

resource 'DITL' 6032 {
    word 14
    long 0 word 0 word 0 word 28 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 28 word 38 byte 0 pstring ""   # 2 the kind of tablature
    long 0 word 0 word 38 word 28 word 66 byte 0 pstring ""   # 3 the tens of the position
    long 0 word 0 word 66 word 28 word 94 byte 0 pstring ""   # 4 units 0 to 9 (4 to 13)
    long 0 word 0 word 94 word 28 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 28 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 28 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 28 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 28 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 28 word 262 byte 0 pstring ""   # 10
    long 0 word 0 word 262 word 28 word 290 byte 0 pstring ""   # 11
    long 0 word 0 word 290 word 28 word 318 byte 0 pstring ""   # 12
    long 0 word 0 word 318 word 28 word 346 byte 0 pstring ""   # 13
    long 0 word 0 word 346 word 28 word 374 byte 0 pstring ""   # 14 the kind's option
    long 0 word 0 word 374 word 28 word 402 byte 0 pstring ""   # 15 the direction (blow or draw, bellows)
}

# The MIDI activity palette "VuMetre": item 2 the sixteen channel bars,
# item 3 the programs sent, item 4 the channel numbers, item 5 the output
# port slider ('POTA' 6010; -1 shows every port).
resource 'DLOG' 6008 "Mixage" {
    word 0 word 0 word 42 word 178
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6008
    pstring "Mixage"
}

# The compact mixer: a title bar, the rows with the master bar in their
# bottom 16 pixels, and the header with the bar counter.
resource 'DITL' 6008 {
    word 2
    long 0 word 0 word 0 word 10 word 178 byte 128 pstring ""   # 1
    long 0 word 26 word 0 word 42 word 178 byte 0 pstring ""   # 2
    long 0 word 10 word 0 word 26 word 178 byte 0 pstring ""   # 3
}

# The singing palette "Cantolin": 1 the title strip, 2 "Install" (shown
# only without the singer files), 3 the stage, 4 the bottom strip with the
# deferred-singing slider and the grow box. The layout keeps at least
# 216 x 244.
resource 'DLOG' 6025 "Cantolin" {
    word 0 word 0 word 244 word 216
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6025
    pstring "Cantolin"
}

resource 'DITL' 6025 {
    word 3
    long 0 word 0 word 0 word 10 word 216 byte 128 pstring ""   # 1
    long 0 word 179 word 58 word 199 word 158 byte 4 pstring "Install" byte 0   # 2
    long 0 word 10 word 0 word 211 word 216 byte 0 pstring ""   # 3
    long 0 word 211 word 0 word 244 word 216 byte 0 pstring ""   # 4
}

# The singing palette's hover help, by the part under the mouse.
resource 'STR#' 10003 "Singing palette help" {
    "The score whose sung staves stand on the stage"
    "Deferred singing: how far ahead of the play position the voices are prepared"
    "A singer: drag it to set its staff's pan and volume; double-click for its voice settings; right-click for its menu"
    "The singer's language: click to choose another"
    "Switch singing on or off"
    "The singing stage: each sung staff stands as a singer where its pan and volume put it"
    "Open the introduction to singing"
    "Sing the accidentals of fasola notes"
    "About the singer voices"
}

resource 'DLOG' 6010 "VuMetre" {
    word 0 word 0 word 112 word 274
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6010
    pstring "VuMetre"
}

resource 'DITL' 6010 {
    word 4
    long 0 word 0 word 0 word 112 word 10 byte 128 pstring ""   # 1
    long 0 word 4 word 14 word 64 word 270 byte 0 pstring ""   # 2
    long 0 word 66 word 14 word 78 word 270 byte 0 pstring ""   # 3
    long 0 word 78 word 14 word 90 word 270 byte 0 pstring ""   # 4
    long 0 word 92 word 14 word 108 word 270 byte 8 pstring "6010"   # 5
}

resource 'POTA' 6010 "MIDI activity port" {
    minimum -1 maximum 15 flags 0x80
}

# The virtual keyboard palette "Clavier": 2 the keyboard, 3 the first
# octave ('POTA' 6011), 4 the number of octaves ('POTA' 6012), 5 the
# button naming the instrument shown, 6 the key names check box, 7 the
# custom colours check box, 8 the colour pair. The layout moves and sizes
# every item from the palette's rectangle.
resource 'DLOG' 6011 "Clavier" {
    word 0 word 0 word 140 word 560
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6011
    pstring "Clavier"
}

resource 'DITL' 6011 {
    word 7
    long 0 word 0 word 0 word 10 word 560 byte 128 pstring ""   # 1
    long 0 word 45 word 10 word 140 word 550 byte 0 pstring ""   # 2 the keyboard
    long 0 word 0 word 18 word 40 word 138 byte 8 pstring "6011"   # 3 the first octave
    long 0 word 0 word 220 word 40 word 340 byte 8 pstring "6012"   # 4 the number of octaves
    long 0 word 14 word 400 word 30 word 542 byte 0 pstring ""   # 5 the instrument shown
    long 0 word 4 word 356 word 20 word 372 byte 5 pstring ""   # 6 key names
    long 0 word 24 word 356 word 40 word 372 byte 5 pstring ""   # 7 custom colours
    long 0 word 24 word 376 word 40 word 416 byte 0 pstring ""   # 8 the colour pair
}

resource 'POTA' 6011 "Keyboard first octave" {
    title "Octave" minimum 0 maximum 9 flags 0x80
}

resource 'POTA' 6012 "Keyboard octaves" {
    title "Octaves" minimum 1 maximum 9 flags 0x80
}

# Entry 1 is the keys' help while MIDI input is on, entry 8 while it is off.
resource 'STR#' 1028 "Keyboard help" {
    "Click a key to hear it on the instrument shown and enter it at the caret (MIDI input is on: Options > MIDI Input)"
    "First octave of the keyboard"
    "Number of octaves shown"
    "Instrument whose notes the keyboard shows"
    "Print the computer key of each note on the keys"
    "Colour the keys by the instrument's pan: left colour, right colour"
    "Left and right key colours"
    "Click a key to hear it on the instrument shown; nothing is entered (MIDI input is off: Options > MIDI Input)"
}

# An idle black key of the keyboard, drawn stretched over the key: a
# near-black key with a dull highlight down its left side.
resource 'PICT' 3200 "Black key" {
    hex "0000 0000 0000 003c 000c 0011 02ff 0c00 fffe 0000 0048 0000 0048 0000"
    hex "0000 0000 003c 000c 0000 0000 001e 0001 000a 0000 0000 003c 000c"
    hex "001a 1800 1800 1800 0031 0000 0000 003c 000c"
    hex "001a 5000 5000 5000 0031 0002 0002 0036 0004"
    hex "00ff"
}

# The clef palette "Clef": items 2 to 5 the clef, key signature, time
# signature and staff bar settings tools.
resource 'DLOG' 6018 "Clef" {
    word 0 word 0 word 41 word 122
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6018
    pstring "Clef"
}

resource 'DITL' 6018 {
    word 4
    long 0 word 0 word 0 word 41 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 41 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 41 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 41 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 41 word 122 byte 0 pstring ""   # 5
}

# The full mixer: the title bar, the grow corner, the strips, the scroll
# bar under them and the knob legend on the left. The window is laid out
# again for its saved rectangle each time it opens.
resource 'DLOG' 6022 "MixageComplete" {
    word 0 word 0 word 310 word 466
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6022
    pstring "MixageComplete"
}

resource 'DITL' 6022 {
    word 4
    long 0 word 0 word 0 word 10 word 466 byte 128 pstring ""   # 1
    long 0 word 294 word 450 word 310 word 466 byte 0 pstring ""   # 2
    long 0 word 10 word 46 word 294 word 466 byte 0 pstring ""   # 3
    long 0 word 294 word 46 word 310 word 450 byte 0 pstring ""   # 4
    long 0 word 10 word 0 word 310 word 46 byte 0 pstring ""   # 5
}

# The record palette "Enregistre": item 2 the MIDI input switch, 3 record
# audio, 4 record MIDI, 5 the record button. The last column is taken off
# when the palette opens.
resource 'DLOG' 6023 "Enregistre" {
    word 0 word 0 word 32 word 170
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6023
    pstring "Enregistre"
}

resource 'DITL' 6023 {
    word 5
    long 0 word 0 word 0 word 32 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 32 word 42 byte 0 pstring ""   # 2
    long 0 word 0 word 42 word 32 word 74 byte 0 pstring ""   # 3
    long 0 word 0 word 74 word 32 word 106 byte 0 pstring ""   # 4
    long 0 word 0 word 106 word 32 word 138 byte 0 pstring ""   # 5
    long 0 word 0 word 138 word 32 word 170 byte 0 pstring ""   # 6
}

# The palette launcher "MasterV2": item 1 the drag bar, 2 to 22 one cell per
# palette, 23 the background around the cells.
resource 'DLOG' 6024 "MasterV2" {
    word 0 word 0 word 24 word 452
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6024
    pstring "MasterV2"
}

resource 'DITL' 6024 {
    word 22
    long 0 word 0 word 0 word 24 word 10 byte 128 pstring ""   # 1
    long 0 word 2 word 11 word 22 word 31 byte 0 pstring ""   # 2
    long 0 word 2 word 32 word 22 word 52 byte 0 pstring ""   # 3
    long 0 word 2 word 53 word 22 word 73 byte 0 pstring ""   # 4
    long 0 word 2 word 74 word 22 word 94 byte 0 pstring ""   # 5
    long 0 word 2 word 95 word 22 word 115 byte 0 pstring ""   # 6
    long 0 word 2 word 116 word 22 word 136 byte 0 pstring ""   # 7
    long 0 word 2 word 137 word 22 word 157 byte 0 pstring ""   # 8
    long 0 word 2 word 158 word 22 word 178 byte 0 pstring ""   # 9
    long 0 word 2 word 179 word 22 word 199 byte 0 pstring ""   # 10
    long 0 word 2 word 200 word 22 word 220 byte 0 pstring ""   # 11
    long 0 word 2 word 221 word 22 word 241 byte 0 pstring ""   # 12
    long 0 word 2 word 242 word 22 word 262 byte 0 pstring ""   # 13
    long 0 word 2 word 263 word 22 word 283 byte 0 pstring ""   # 14
    long 0 word 2 word 284 word 22 word 304 byte 0 pstring ""   # 15
    long 0 word 2 word 305 word 22 word 325 byte 0 pstring ""   # 16
    long 0 word 2 word 326 word 22 word 346 byte 0 pstring ""   # 17
    long 0 word 2 word 347 word 22 word 367 byte 0 pstring ""   # 18
    long 0 word 2 word 368 word 22 word 388 byte 0 pstring ""   # 19
    long 0 word 2 word 389 word 22 word 409 byte 0 pstring ""   # 20
    long 0 word 2 word 410 word 22 word 430 byte 0 pstring ""   # 21
    long 0 word 2 word 431 word 22 word 451 byte 0 pstring ""   # 22
    long 0 word 0 word 10 word 24 word 452 byte 128 pstring ""   # 23
}

# The text-style palette "TextStyle": item 1 the title strip, 2 the recent
# styles button, 3 the font list, 4 the face list, 5 the colour swatch, 6
# the size list, 7 and 8 the size step buttons, 9 to 11 unused, 12 and 13
# the text attribute buttons. The palette lays the items out again to its
# size.
resource 'DLOG' 6030 "TextStyle" {
    word 0 word 0 word 250 word 248
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6030
    pstring "Styles"
}

resource 'DITL' 6030 {
    word 12
    long 0 word 0 word 0 word 10 word 248 byte 128 pstring ""   # 1
    long 0 word 14 word 4 word 30 word 240 byte 0 pstring ""   # 2
    long 0 word 34 word 4 word 246 word 125 byte 0 pstring ""   # 3
    long 0 word 34 word 129 word 160 word 199 byte 0 pstring ""   # 4
    long 0 word 164 word 129 word 194 word 199 byte 0 pstring ""   # 5
    long 0 word 34 word 203 word 216 word 244 byte 0 pstring ""   # 6
    long 0 word 220 word 207 word 236 word 223 byte 0 pstring ""   # 7
    long 0 word 220 word 227 word 236 word 243 byte 0 pstring ""   # 8
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 9
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 10
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 11
    long 0 word 240 word 203 word 256 word 219 byte 0 pstring ""   # 12
    long 0 word 240 word 219 word 256 word 235 byte 0 pstring ""   # 13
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

# The mixers' pixel patterns, drawn by tools/mkmixerpicts --ppat.
resource 'ppat' 1002 {   # strip panel and legend
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000010000000001000000000100000100000000"
    hex "0100000000010000000001000001000100000100000000010000000001000000"
    hex "000100000100010000010000000000000000000000010000cccccccccece0001"
    hex "c2c2c2c2c6c6"
}

resource 'ppat' 1003 {   # behind the strips
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000010000000100000000000000000000000000"
    hex "0100000001000000000000000000010000000100000000000000000000000000"
    hex "0100000001000000000000000000000000000000000100004646484850500001"
    hex "545456566060"
}

resource 'ppat' 1004 {   # selected strip panel
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000010000000001000000000100000100000000"
    hex "0100000000010000000001000001000100000100000000010000000001000000"
    hex "000100000100010000010000000000000000000000010000acacc4c4f0f00001"
    hex "a0a0babae8e8"
}

resource 'ppat' 1005 {   # master strip panel
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000010000000001000000000100000100000000"
    hex "0100000000010000000001000001000100000100000000010000000001000000"
    hex "000100000100010000010000000000000000000000010000a0a0a0a0a4a40001"
    hex "969696969c9c"
}

resource 'PICT' 2000 {   # soft grey tile
    hex "004e0000000000100010001102ff0c00ffffffff000000000000000000100000"
    hex "0010000000000000001aeeeeeeeeeaea00310000000000100010001af6f6f6f6"
    hex "f4f4003100040004000c000c00ff"
}

# Standard staff editing: the note pop-up menu 1071 (item n applies note
# command n; 8, 14, 20, 24 and 28 are separators), the rest pop-up 1107
# and the repeat-sign pop-up 1163 (1 edit, 3 write the repeat out).
resource 'STR#' 1071 "Note" {
    "Stem Down (Second Voice)"   # 1
    "Automatic Stem"   # 2
    "Beam to Next"   # 3
    "Head on Other Side"   # 4
    "Clear Note Setting"   # 5
    "Add Second Voice"   # 6
    "Change to Rest"   # 7
    "-"   # 8
    "Semitone Down"   # 9
    "Semitone Up"   # 10
    "Octave Down"   # 11
    "Octave Up"   # 12
    "Choose Chord..."   # 13
    "-"   # 14
    "Natural"   # 15
    "Sharp or Double Sharp"   # 16
    "Flat or Double Flat"   # 17
    "Automatic Spelling"   # 18
    "Alternative Spelling Display"   # 19
    "-"   # 20
    "Default Velocity"   # 21
    "Softer"   # 22
    "Louder"   # 23
    "-"   # 24
    "No Arpeggio Offset"   # 25
    "Less Arpeggio Offset"   # 26
    "More Arpeggio Offset"   # 27
    "-"   # 28
    "Default Played Length"   # 29
    "Shorter Played Length"   # 30
    "Longer Played Length"   # 31
}

resource 'STR#' 1107 "Rest" {
    "Edit Marks..."   # 1
}

resource 'STR#' 1163 "Repeat" {
    "Edit Marks..."   # 1
    "-"   # 2
    "Write Out Repeat"   # 3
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
resource 'STR#' 1070 "Paper sizes" {
    "A4"   # 1
    "A4, landscape"   # 2
    "US Letter"   # 3
    "US Letter, landscape"   # 4
    "US Legal"   # 5
    "US Legal, landscape"   # 6
    "JIS B5"   # 7
    "JIS B5, landscape"   # 8
    "A5"   # 9
    "A5, landscape"   # 10
    "268 x 375 mm"   # 11
    "268 x 375 mm, landscape"   # 12
    "220 x 308 mm"   # 13
    "220 x 308 mm, landscape"   # 14
    "290 x 443 mm"   # 15
    "290 x 443 mm, landscape"   # 16
    "150 x 226 mm"   # 17
    "150 x 226 mm, landscape"   # 18
    "156 x 220 mm"   # 19
    "156 x 220 mm, landscape"   # 20
    "182 x 278 mm"   # 21
    "182 x 278 mm, landscape"   # 22
    "201 x 265 mm"   # 23
    "201 x 265 mm, landscape"   # 24
    "226 x 285 mm"   # 25
    "226 x 285 mm, landscape"   # 26
    "226 x 341 mm"   # 27
    "226 x 341 mm, landscape"   # 28
    "239 x 316 mm"   # 29
    "239 x 316 mm, landscape"   # 30
}

resource 'STR#' 1119 "Header fields" {
    "$F  File name"   # 1
    "$T  Title"   # 2
    "$D  Date"   # 3
    "$H  Time"   # 4
    "$P  Page number"   # 5
    "$N  Page count"   # 6
    "$B  Bar number"   # 7
    "$S  Staff name"   # 8
    "$M  Duration"   # 9
    "$V  View name"   # 10
    "$!N  Date in figures"   # 11
    "$!A  Date in full"   # 12
    "$!#  Date with day"   # 13
    "$W  Word count"   # 14
    "$U  Modification date"   # 15
    "$A  Creation date"   # 16
    "$Y  Year"   # 17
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
    long 0 word 290 word 430 word 310 word 500 byte 4 pstring "OK"   # 1
    long 0 word 290 word 340 word 310 word 410 byte 4 pstring "Cancel"   # 2
    long 0 word 20 word 380 word 40 word 500 byte 0 pstring ""   # 3
    long 0 word 50 word 20 word 90 word 170 byte 16 pstring ""   # 4
    long 0 word 50 word 180 word 90 word 330 byte 16 pstring ""   # 5
    long 0 word 50 word 340 word 90 word 490 byte 16 pstring ""   # 6
    long 0 word 100 word 20 word 118 word 200 byte 5 pstring "Alternate left and right"   # 7
    long 0 word 120 word 20 word 138 word 200 byte 5 pstring "Rule above"   # 8
    long 0 word 140 word 20 word 158 word 200 byte 5 pstring "Rule below"   # 9
    long 0 word 190 word 20 word 270 word 500 byte 0 pstring ""   # 10
    long 0 word 100 word 330 word 116 word 390 byte 16 pstring ""   # 11
    long 0 word 120 word 330 word 136 word 390 byte 16 pstring ""   # 12
    long 0 word 140 word 330 word 156 word 390 byte 16 pstring ""   # 13
    long 0 word 100 word 400 word 116 word 440 byte 8 pstring "cm"   # 14
    long 0 word 160 word 20 word 178 word 200 byte 5 pstring "Not on the first page" byte 0   # 15
}

# The protection dialog of File > Password... (BreProtection): the password
# and its confirmation as masked fields (user items 4 and 11, drawn as
# bullets), the remove button (3, shown for a protected document) and the
# six operations that ask the password (checkboxes 5 to 10), and what the
# protection is (15).
resource 'DLOG' 1092 "Password" {
    word 60 word 60 word 380 word 500
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1092
    pstring "Password" byte 0
}

resource 'DITL' 1092 {
    word 14
    long 0 word 280 word 350 word 300 word 420 byte 4 pstring "OK"   # 1
    long 0 word 280 word 260 word 300 word 330 byte 4 pstring "Cancel"   # 2
    long 0 word 280 word 20 word 300 word 180 byte 4 pstring "Remove Protection" byte 0   # 3
    long 0 word 20 word 150 word 40 word 420 byte 0 pstring ""   # 4
    long 0 word 110 word 40 word 128 word 400 byte 5 pstring "Opening the document"   # 5
    long 0 word 132 word 40 word 150 word 400 byte 5 pstring "Editing the score" byte 0   # 6
    long 0 word 154 word 40 word 172 word 400 byte 5 pstring "Printing"   # 7
    long 0 word 176 word 40 word 194 word 400 byte 5 pstring "Saving"   # 8
    long 0 word 198 word 40 word 216 word 400 byte 5 pstring "Audio export"   # 9
    long 0 word 220 word 40 word 238 word 400 byte 5 pstring "Graphic export of pages" byte 0   # 10
    long 0 word 52 word 150 word 72 word 420 byte 0 pstring ""   # 11
    long 0 word 20 word 20 word 40 word 140 byte 8 pstring "Password:" byte 0   # 12
    long 0 word 52 word 20 word 72 word 140 byte 8 pstring "Confirm:"   # 13
    long 0 word 84 word 20 word 102 word 420 byte 8 pstring "Ask the password before:"   # 14
    long 0 word 250 word 20 word 268 word 430 byte 8 pstring "Guards against edits in this program only: the file is not encrypted." byte 0   # 15
}

# The password prompt of a protected document (BreProtection): the typed
# text goes to the masked field, user item 3, drawn as one bullet a
# character; the title gets ": " and the document's name.
resource 'DLOG' 1093 "Password" {
    word 100 word 100 word 230 word 460
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1093
    pstring "Password" byte 0
}

resource 'DITL' 1093 {
    word 3
    long 0 word 95 word 270 word 115 word 340 byte 4 pstring "OK"   # 1
    long 0 word 95 word 180 word 115 word 250 byte 4 pstring "Cancel"   # 2
    long 0 word 50 word 22 word 70 word 338 byte 0 pstring ""   # 3
    long 0 word 15 word 20 word 40 word 340 byte 8 pstring "Type the password of this document:" byte 0   # 4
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
    long 0 word 330 word 380 word 350 word 450 byte 4 pstring "OK"   # 1
    long 0 word 330 word 290 word 350 word 360 byte 4 pstring "Cancel"   # 2
    long 0 word 330 word 20 word 350 word 160 byte 4 pstring "Calibrate Screen..." byte 0   # 3
    long 0 word 20 word 20 word 38 word 250 byte 6 pstring "Printer page setup"   # 4
    long 0 word 40 word 20 word 58 word 250 byte 6 pstring "Custom page" byte 0   # 5
    long 0 word 40 word 260 word 60 word 400 byte 0 pstring ""   # 6
    long 0 word 80 word 140 word 96 word 200 byte 16 pstring ""   # 7
    long 0 word 100 word 140 word 116 word 200 byte 16 pstring ""   # 8
    long 0 word 130 word 140 word 146 word 200 byte 16 pstring ""   # 9
    long 0 word 150 word 140 word 166 word 200 byte 16 pstring ""   # 10
    long 0 word 170 word 140 word 186 word 200 byte 16 pstring ""   # 11
    long 0 word 190 word 140 word 206 word 200 byte 16 pstring ""   # 12
    long 0 word 80 word 210 word 96 word 250 byte 8 pstring "cm"   # 13
    long 0 word 240 word 20 word 258 word 250 byte 5 pstring "Facing pages"   # 14
    long 0 word 260 word 40 word 278 word 250 byte 5 pstring "First page on the right" byte 0   # 15
    long 0 word 220 word 260 word 238 word 440 byte 5 pstring "Own paper size"   # 16
    long 0 word 240 word 280 word 258 word 440 byte 5 pstring "Own margins" byte 0   # 17
    long 0 word 70 word 15 word 215 word 440 byte 0 pstring ""   # 18
    long 0 word 330 word 170 word 350 word 270 byte 4 pstring "Apply" byte 0   # 19
}

# Start-up: the resource version every language kit file must carry, the
# English kit's file list ('STR#' n lists the kit of language n: 1 the
# string file, 3 the main file, 5 the effects-editor file, 6 the text
# shown when a kit file is missing, 8 the third file), and alert 129,
# offered when the last start never reached the event loop: item 1 keeps
# the settings, item 2 resets them. An item's text is padded to an even
# length.
resource 'Rver' 128 {
    word 1
}

# The language kits, 'STR#' n for language n (0 French, 1 English,
# 2 Italian, 3 German, 4 Spanish, 5 Japanese, 6 Portuguese, 7 Dutch,
# 8 Arabic): 1 the string file, 3 the main file, 4 the folder of the
# documentation's pages in "docs", 5 the effects editor's
# file, 6 the alert shown when a kit file is missing or out of date, 7 the
# singer's language file (in the singer data folder), 8 the third file. A kit counts as installed when its files 3 and 1 open.
resource 'STR#' 0 "French language kit" {
    pstring "FrenchStrings.rsr"
    pstring ""
    pstring "French.rsr"
    pstring "french"
    pstring "FrenchFx.rsr"
    pstring "A file of the French language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinFR.rsr"
    pstring "FrenchExtra.rsr"
}

resource 'STR#' 1 "English language kit" {
    pstring "EnglishStrings.rsr"
    pstring ""
    pstring "English.rsr"
    pstring "english"
    pstring "EnglishFx.rsr"
    pstring "A file of the English language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinEN.rsr"
    pstring "EnglishExtra.rsr"
}

resource 'STR#' 2 "Italian language kit" {
    pstring "ItalianStrings.rsr"
    pstring ""
    pstring "Italian.rsr"
    pstring "italian"
    pstring "ItalianFx.rsr"
    pstring "A file of the Italian language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinIT.rsr"
    pstring "ItalianExtra.rsr"
}

resource 'STR#' 3 "German language kit" {
    pstring "GermanStrings.rsr"
    pstring ""
    pstring "German.rsr"
    pstring "german"
    pstring "GermanFx.rsr"
    pstring "A file of the German language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinDE.rsr"
    pstring "GermanExtra.rsr"
}

resource 'STR#' 4 "Spanish language kit" {
    pstring "SpanishStrings.rsr"
    pstring ""
    pstring "Spanish.rsr"
    pstring "spanish"
    pstring "SpanishFx.rsr"
    pstring "A file of the Spanish language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinES.rsr"
    pstring "SpanishExtra.rsr"
}

resource 'STR#' 5 "Japanese language kit" {
    pstring "JapaneseStrings.rsr"
    pstring ""
    pstring "Japanese.rsr"
    pstring "japanese"
    pstring "JapaneseFx.rsr"
    pstring "A file of the Japanese language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinJA.rsr"
    pstring "JapaneseExtra.rsr"
}

resource 'STR#' 6 "Portuguese language kit" {
    pstring "PortugueseStrings.rsr"
    pstring ""
    pstring "Portuguese.rsr"
    pstring "portuguese"
    pstring "PortugueseFx.rsr"
    pstring "A file of the Portuguese language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinPT.rsr"
    pstring "PortugueseExtra.rsr"
}

resource 'STR#' 7 "Dutch language kit" {
    pstring "DutchStrings.rsr"
    pstring ""
    pstring "Dutch.rsr"
    pstring "dutch"
    pstring "DutchFx.rsr"
    pstring "A file of the Dutch language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinNL.rsr"
    pstring "DutchExtra.rsr"
}

resource 'STR#' 8 "Arabic language kit" {
    pstring "ArabicStrings.rsr"
    pstring ""
    pstring "Arabic.rsr"
    pstring "arabic"
    pstring "ArabicFx.rsr"
    pstring "A file of the Arabic language kit is missing or out of date. Please reinstall the program."
    pstring "CantolinAR.rsr"
    pstring "ArabicExtra.rsr"
}

# The first-run language chooser: items 1 to 9 choose a language (1
# English, 2 French, 3 Italian, 4 German, 5 Spanish, 6 Japanese drawn by
# the program, 7 Portuguese, 8 Dutch, 9 Arabic), 10 quits.
resource 'DLOG' 3002 "Language" {
    word 80 word 80 word 380 word 420   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 3002                           # item list
    pstring "Language"
}

resource 'DITL' 3002 {
    word 10
    long 0 word 40 word 20 word 60 word 160 byte 4 pstring "English" byte 0   # 1
    long 0 word 40 word 180 word 60 word 320 byte 4 pstring "Français"   # 2
    long 0 word 70 word 20 word 90 word 160 byte 4 pstring "Italiano"   # 3
    long 0 word 70 word 180 word 90 word 320 byte 4 pstring "Deutsch" byte 0   # 4
    long 0 word 100 word 20 word 120 word 160 byte 4 pstring "Español" byte 0   # 5
    long 0 word 130 word 20 word 200 word 320 byte 0 pstring ""   # 6
    long 0 word 210 word 20 word 230 word 160 byte 4 pstring "Português" byte 0   # 7
    long 0 word 210 word 180 word 230 word 320 byte 4 pstring "Nederlands"   # 8
    long 0 word 240 word 20 word 260 word 160 byte 4 pstring "Arabic"   # 9
    long 0 word 270 word 240 word 290 word 320 byte 4 pstring "Quit"   # 10
    long 0 word 10 word 20 word 30 word 320 byte 8 pstring "Choose the language of the program:" byte 0   # 11
}

resource 'ALRT' 129 {
    word 80 word 100 word 220 word 520   # bounds: top, left, bottom, right
    word 129                             # item list
    word 0                               # default item 1
}

resource 'DITL' 129 {
    word 2
    long 0 word 100 word 300 word 120 word 400 byte 4 pstring "Keep Settings" byte 0   # 1
    long 0 word 100 word 170 word 120 word 290 byte 4 pstring "Reset Settings"   # 2
    long 0 word 15 word 70 word 85 word 400 byte 8 pstring "The last start of Brevano did not finish. Reset the settings to their defaults? Your scores are not changed."   # 3
}

# Alerts: dialog 128 shows an alert before a language is chosen (1 OK,
# 2 the text); dialog 151 is the hint the user can silence (1 OK, 2 the
# text drawn by the application, 3 the box); 'ALRT' 138 reports a file
# error with ^0. The alert lists 2000 to 2007 hold five strings each:
# button 1, button 2 and button 3 (absent when empty), the message format
# with exactly one %s, and a secondary text (absent when empty).
resource 'DLOG' 128 "Alert" {
    word 80 word 80 word 230 word 480   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 128                            # item list
    pstring "Alert"
}

resource 'DITL' 128 {
    word 1
    long 0 word 115 word 310 word 135 word 380 byte 4 pstring "OK"   # 1
    long 0 word 16 word 20 word 100 word 380 byte 136 pstring ""   # 2
}

resource 'DLOG' 151 "Information" {
    word 80 word 80 word 250 word 500
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 151
    pstring "Information"
}

resource 'DITL' 151 {
    word 2
    long 0 word 135 word 330 word 155 word 400 byte 4 pstring "OK"   # 1
    long 0 word 16 word 20 word 100 word 400 byte 128 pstring ""   # 2
    long 0 word 108 word 20 word 126 word 300 byte 5 pstring "Do not show this again"   # 3
}

resource 'ALRT' 138 {
    word 80 word 100 word 200 word 460
    word 138
    word 0
}

resource 'DITL' 138 {
    word 1
    long 0 word 85 word 280 word 105 word 350 byte 4 pstring "OK"   # 1
    long 0 word 12 word 70 word 72 word 350 byte 8 pstring "A file operation failed: ^0" byte 0   # 2
}

resource 'STR#' 2000 "Caution with window" { "Save" "Cancel" "Don't Save" "Do you want to save the changes made to %s?" "Your changes will be lost if you don't save them." }
resource 'STR#' 2001 "Plain alert" { "OK" "" "" "%s" "" }
resource 'STR#' 2002 "Alert with text" { "OK" "Cancel" "" "%s" "" }
resource 'STR#' 2003 "Warning" { "OK" "" "" "%s" "" }
resource 'STR#' 2004 "Question" { "Yes" "No" "" "%s" "" }
resource 'STR#' 2005 "Error" { "OK" "" "" "%s" "If this happens again, save your work and restart the program." }
resource 'STR#' 2006 "Message" { "OK" "" "" "%s" "" }
resource 'STR#' 2007 "Information" { "OK" "" "" "%s" "" }

# Menu bar: 'MBAR' 129 lists menus 1000 to 1012; 127 to 163 are their
# hierarchical menus (an item opens one with key 0x1B and the menu id as
# mark). Item numbers are the ones the commands use; positions equal them
# in this kit, so no 'Lmen' map is needed. Keyboard equivalents are set by
# the program. Menu 1006 is stored in source order: the program moves its
# items to their places among separators. Separators are disabled.
resource 'MBAR' 129 {
    word 13  word 1000  word 1001  word 1002  word 1003  word 1004  word 1005  word 1006  word 1007  word 1008  word 1009  word 1010  word 1011  word 1012
}

resource 'MENU' 1000 {
    word 1000  hex "0000000000000000"  long 0xFFFFFFEF
    pstring "Brevano"
    pstring "About Brevano..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Documentation Index"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Documentation Search"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "On the Web"  byte 0  byte 27  byte 142  byte 0   # 5
    byte 0
}

resource 'MENU' 1001 {
    word 1001  hex "0000000000000000"  long 0xFF776DD7
    pstring "File"
    pstring "New..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Open..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Close"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Save"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Save As..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Delete a Document..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Open Recent"  byte 0  byte 27  byte 154  byte 0   # 10
    pstring "Import"  byte 0  byte 27  byte 137  byte 0   # 11
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Save in Another Format"  byte 0  byte 27  byte 136  byte 0   # 13
    pstring "Recognize Printed Music..."  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "Password..."  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "Document Information..."  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "Export Graphic"  byte 0  byte 27  byte 161  byte 0   # 18
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 19
    pstring "Page Setup..."  byte 0  byte 0  byte 0  byte 0   # 20
    pstring "Score Settings..."  byte 0  byte 0  byte 0  byte 0   # 21
    pstring "Print"  byte 0  byte 27  byte 135  byte 0   # 22
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 23
    pstring "Quit"  byte 0  byte 0  byte 0  byte 0   # 24
    byte 0
}

resource 'MENU' 1002 {
    word 1002  hex "0000000000000000"  long 0xFFFEFDFF
    pstring "Edit"
    pstring "Undo"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Redo"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Repeat"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Undo History"  byte 0  byte 27  byte 163  byte 0   # 4
    pstring "Select All"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Score Options..."  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Select Objects"  byte 0  byte 27  byte 138  byte 0   # 7
    pstring "Paste Mode"  byte 0  byte 27  byte 159  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Find"  byte 0  byte 27  byte 145  byte 0   # 10
    pstring "Cut"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Copy"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Paste"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Paste Into"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Clear"  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "Bars"  byte 0  byte 27  byte 128  byte 0   # 17
    pstring "Transpose"  byte 0  byte 27  byte 129  byte 0   # 18
    pstring "Notes"  byte 0  byte 27  byte 130  byte 0   # 19
    pstring "Quantize"  byte 0  byte 27  byte 131  byte 0   # 20
    pstring "Selection"  byte 0  byte 27  byte 132  byte 0   # 21
    pstring "Reverse"  byte 0  byte 27  byte 133  byte 0   # 22
    pstring "Align"  byte 0  byte 27  byte 146  byte 0   # 23
    pstring "Shift Pitches"  byte 0  byte 27  byte 147  byte 0   # 24
    pstring "Score Options"  byte 0  byte 27  byte 162  byte 0   # 25
    pstring "Staff Groups"  byte 0  byte 27  byte 139  byte 0   # 26
    byte 0
}

resource 'MENU' 1003 {
    word 1003  hex "0000000000000000"  long 0xFDDDBDF7
    pstring "Staves"
    pstring "New Staves..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Staff Models..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Staff Name and Notation..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Staff Parameters..."  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Staff Display..."  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Lyrics..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Object List..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Voice Settings..."  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Instrument..."  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Tablature..."  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Replace from Model..."  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Interpretation Rules..."  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "Standard Instruments"  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "Import Staves..."  byte 0  byte 0  byte 0  byte 0   # 18
    pstring "Duplicate Staff Group..."  byte 0  byte 0  byte 0  byte 0   # 19
    pstring "Remove Empty Staves"  byte 0  byte 0  byte 0  byte 0   # 20
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 21
    pstring "Clear Stem Directions..."  byte 0  byte 0  byte 0  byte 0   # 22
    pstring "Duplicate Staff..."  byte 0  byte 0  byte 0  byte 0   # 23
    pstring "Stems by Pitch..."  byte 0  byte 0  byte 0  byte 0   # 24
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 25
    pstring "Split Staff by Pitch..."  byte 0  byte 0  byte 0  byte 0   # 26
    pstring "Split Staff..."  byte 0  byte 0  byte 0  byte 0   # 27
    pstring "Merge Rests..."  byte 0  byte 0  byte 0  byte 0   # 28
    pstring "Delete Parameter Curves..."  byte 0  byte 0  byte 0  byte 0   # 29
    pstring "Show Staff Names"  byte 0  byte 0  byte 0  byte 0   # 30
    pstring "Transposition..."  byte 0  byte 0  byte 0  byte 0   # 31
    pstring "Export Audio Track..."  byte 0  byte 0  byte 0  byte 0   # 32
    pstring "Render Staff to Audio Track"  byte 0  byte 0  byte 0  byte 0   # 33
    byte 0
}

resource 'MENU' 1004 {
    word 1004  hex "0000000000000000"  long 0xFFFFFBDF
    pstring "Score"
    pstring "Graphic Setup..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Key and Time Signature..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Score Layout..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Tempo..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Jumps and Repeats..."  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Graphic Export..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Post-Processing..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Metronome..."  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Play"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Follow Playback"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Play or Stop"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Karaoke"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Rhythm Patterns..."  byte 0  byte 0  byte 0  byte 0   # 15
    byte 0
}

resource 'MENU' 1005 {
    word 1005  hex "0000000000000000"  long 0xFFFFFB5F
    pstring "Options"
    pstring "Strict Bars"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Automatic Placement"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Snap to Notes"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Automatic Ties"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Status Band"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Background Picture..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Remove Background Picture"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "MIDI Input"  byte 0  byte 0  byte 0  byte 0   # 11 checked while notes played are entered
    byte 0
}

resource 'MENU' 1006 {
    word 1006  hex "0000000000000000"  long 0xFFFFFEDF
    pstring "Windows"
    pstring "Dock"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Panes"  byte 0  byte 27  byte 150  byte 0   # 2
    pstring "Palette Commands"  byte 0  byte 27  byte 141  byte 0   # 3
    pstring "User Palettes"  byte 0  byte 27  byte 140  byte 0   # 4
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Video Tutorials"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Jukebox"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Palette Launcher"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Menu Commands"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Edit Tools"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Transport"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Time Slider"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Record"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Note Values"  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "Note Aspect"  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "Fingering"  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "Marks"  byte 0  byte 0  byte 0  byte 0   # 18
    pstring "More Marks"  byte 0  byte 0  byte 0  byte 0   # 19
    pstring "Accidentals"  byte 0  byte 0  byte 0  byte 0   # 20
    pstring "Dynamics"  byte 0  byte 0  byte 0  byte 0   # 21
    pstring "Ottava"  byte 0  byte 0  byte 0  byte 0   # 22
    pstring "Rests"  byte 0  byte 0  byte 0  byte 0   # 23
    pstring "Clefs"  byte 0  byte 0  byte 0  byte 0   # 24
    pstring "Bar Lines"  byte 0  byte 0  byte 0  byte 0   # 25
    pstring "Jump Targets"  byte 0  byte 0  byte 0  byte 0   # 26
    pstring "Miscellaneous"  byte 0  byte 0  byte 0  byte 0   # 27
    pstring "Gregorian"  byte 0  byte 0  byte 0  byte 0   # 28
    pstring "User Palette"  byte 0  byte 0  byte 0  byte 0   # 29
    pstring "Mixer Palettes"  byte 0  byte 27  byte 143  byte 0   # 30
    pstring "VU Meters"  byte 0  byte 0  byte 0  byte 0   # 31
    pstring "Keyboard"  byte 0  byte 0  byte 0  byte 0   # 32
    pstring "Singing"  byte 0  byte 0  byte 0  byte 0   # 33
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 34
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 35
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 36
    pstring "Tablature"  byte 0  byte 0  byte 0  byte 0   # 37
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 38
    byte 0
}

resource 'MENU' 1007 {
    word 1007  hex "0000000000000000"  long 0xFFFFFBD7
    pstring "Instruments"
    pstring "Staff Properties..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Assign Instruments..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Score Instruments..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Remove Unused Instruments"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Reload Instrument Templates"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Check MIDI Ports"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Cancel Channel Assignment"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Reset MIDI Output"  byte 0  byte 0  byte 0  byte 0   # 11
    byte 0
}

resource 'MENU' 1008 {
    word 1008  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Tools"
    pstring "Digital Tracks"  byte 0  byte 27  byte 144  byte 0   # 1
    pstring "Window Background"  byte 0  byte 27  byte 149  byte 0   # 2
    pstring "Sound Base"  byte 0  byte 27  byte 148  byte 0   # 3
    byte 0
}

resource 'MENU' 1009 {
    word 1009  hex "0000000000000000"  long 0xFFFFFDDF
    pstring "Settings"
    pstring "Preferences..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Language"  byte 0  byte 27  byte 127  byte 0   # 2
    pstring "Chord Dictionary..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Keyboard Shortcuts..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Hardware Settings..."  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Digital Audio Settings..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Digital Input Settings..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Advanced"  byte 0  byte 0  byte 0  byte 0   # 10
    byte 0
}

resource 'MENU' 1010 {
    word 1010  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Extras"
    pstring "Score Pages"  byte 0  byte 27  byte 160  byte 0   # 1
    pstring "User Palettes 1"  byte 0  byte 27  byte 155  byte 0   # 2
    pstring "User Palettes 2"  byte 0  byte 27  byte 156  byte 0   # 3
    pstring "User Palettes 3"  byte 0  byte 27  byte 157  byte 0   # 4
    pstring "User Palettes 4"  byte 0  byte 27  byte 158  byte 0   # 5
    byte 0
}

resource 'MENU' 1011 {
    word 1011  hex "0000000000000000"  long 0xFFFFFB6F
    pstring "Help"
    pstring "Documentation Index"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Documentation Search"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Video Tutorials"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Help Line"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Help Tips"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Open Documents Folder"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Open Data Folder"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Users' Forum"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Write to Support"  byte 0  byte 0  byte 0  byte 0   # 12
    byte 0
}

resource 'MENU' 1012 {
    word 1012  hex "0000000000000000"  long 0xFFFFFFBF
    pstring "Views"
    pstring "Page View"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Scrolling View"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Layout View"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Previous View"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Next View"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Zoom"  byte 0  byte 27  byte 134  byte 0   # 7
    byte 0
}

resource 'MENU' 127 {
    word 127  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Language"
    pstring "Français"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "English"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Deutsch"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Español"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Italiano"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Japanese"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Português"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Nederlands"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Arabic"  byte 0  byte 0  byte 0  byte 0   # 9
    byte 0
}

resource 'MENU' 128 {
    word 128  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Bars"
    pstring "Insert Bars..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Delete Bars..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Renumber Bars..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Bar Range..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Go to Bar..."  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Insert One Bar"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Named Mark..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Merge Bars..."  byte 0  byte 0  byte 0  byte 0   # 8
    byte 0
}

resource 'MENU' 129 {
    word 129  hex "0000000000000000"  long 0xFFFFFF7F
    pstring "Transpose"
    pstring "Up a Semitone"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Down a Semitone"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Up a Step"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Down a Step"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Up an Octave"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Down an Octave"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Chord..."  byte 0  byte 0  byte 0  byte 0   # 8
    byte 0
}

resource 'MENU' 130 {
    word 130  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Notes"
    pstring "Colour..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Score Options..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Beam"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Unbeam"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Stems Up"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Automatic Stems"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Stems Down"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Slurs Above"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Slurs Below"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Rebuild Slurs"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Link Neumes"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Unlink Neumes"  byte 0  byte 0  byte 0  byte 0   # 12
    byte 0
}

resource 'MENU' 131 {
    word 131  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Quantize"
    pstring "Quantize Settings..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Quantize"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Humanize Settings..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Humanize"  byte 0  byte 0  byte 0  byte 0   # 4
    byte 0
}

resource 'MENU' 132 {
    word 132  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Selection"
    pstring "Tie"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Bars of the Staff..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Durations..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Level..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Second Level..."  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Replace by Rests"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Remove Marks"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Recognize Ornaments"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Remove All Marks"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Slur Options..."  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Restore Level"  byte 0  byte 0  byte 0  byte 0   # 11
    byte 0
}

resource 'MENU' 133 {
    word 133  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Reverse"
    pstring "Retrograde"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Invert"  byte 0  byte 0  byte 0  byte 0   # 2
    byte 0
}

resource 'MENU' 134 {
    word 134  hex "0000000000000000"  long 0xFFFFDFFF
    pstring "Zoom"
    pstring "800 %"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "500 %"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "300 %"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "200 %"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "150 %"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "115 %"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "100 %"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "88 %"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "65 %"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "50 %"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "33 %"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "20 %"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Whole Page"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Page Width"  byte 0  byte 0  byte 0  byte 0   # 15
    byte 0
}

resource 'MENU' 135 {
    word 135  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Print"
    pstring "Print Score..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Print Lyrics..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Print Chord List..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Print Keyboard Shortcuts..."  byte 0  byte 0  byte 0  byte 0   # 4
    byte 0
}

# Items 13 to 18 name the audio kind each writes (BreCommandes' audio
# table): raw samples, WAVE, AIFF, MP3, a sound resource (no sample writer:
# disabled) and Ogg Vorbis.
resource 'MENU' 136 {
    word 136  hex "0000000000000000"  long 0xFFFDEFFF
    pstring "Save in Another Format"
    pstring "Export Copy..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Score with Samples..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Template..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "MIDI File, Format 0..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "MIDI File..."  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Karaoke File..."  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "MIDI File with Tablature..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "CMF..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "ABC..."  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Tablature..."  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Package..."  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Raw Samples..."  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "WAVE..."  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "AIFF..."  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "MP3..."  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "Sound Resource..."  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "Ogg Vorbis..."  byte 0  byte 0  byte 0  byte 0   # 18
    byte 0
}

# File > Import: each row names the kind of file it opens (the types of
# BreCommandes' import table); rows 20 to 25 open audio files.
resource 'MENU' 137 {
    word 137  hex "0000000000000000"  long 0xFFFBFFFF
    pstring "Import"
    pstring "MusicXML..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Compressed MusicXML..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "PDF..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Export Copy..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Score with Samples..."  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "MIDI File..."  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Karaoke File..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "MIDI File with Tablature..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "CMF..."  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Style..."  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "MOD..."  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "S3M..."  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "ABC..."  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Tablature..."  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "MSF Text..."  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "Backup..."  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "Zip Package..."  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 18
    pstring "Any File..."  byte 0  byte 0  byte 0  byte 0   # 19
    pstring "WAVE..."  byte 0  byte 0  byte 0  byte 0   # 20
    pstring "AIFF..."  byte 0  byte 0  byte 0  byte 0   # 21
    pstring "MP3..."  byte 0  byte 0  byte 0  byte 0   # 22
    pstring "Sun Audio..."  byte 0  byte 0  byte 0  byte 0   # 23
    pstring "Ogg Vorbis..."  byte 0  byte 0  byte 0  byte 0   # 24
    pstring "Raw Samples..."  byte 0  byte 0  byte 0  byte 0   # 25
    byte 0
}

resource 'MENU' 138 {
    word 138  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Select Objects"
    pstring "Graphic Objects"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Texts"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Chord Diagrams"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Dynamics"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Crescendos"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Diminuendos"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Accents"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Effect Marks"  byte 0  byte 0  byte 0  byte 0   # 8
    byte 0
}

resource 'MENU' 139 {
    word 139  hex "0000000000000000"  long 0xFFFFFFF7
    pstring "Staff Groups"
    pstring "Group Staves"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Group Staff Range"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Show Braces"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Show Brackets"  byte 0  byte 0  byte 0  byte 0   # 5
    byte 0
}

resource 'MENU' 140 {
    word 140  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "User Palettes"
    pstring "New User Palette..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Show or Hide"  byte 0  byte 27  byte 155  byte 0   # 3
    pstring "Clear Shortcuts"  byte 0  byte 27  byte 156  byte 0   # 4
    pstring "Load"  byte 0  byte 27  byte 157  byte 0   # 5
    pstring "Save"  byte 0  byte 27  byte 158  byte 0   # 6
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Background Picture..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Remove Background Picture"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "MIDI Input"  byte 0  byte 0  byte 0  byte 0   # 11 checked while notes played are entered
    byte 0
}

resource 'MENU' 141 {
    word 141  hex "0000000000000000"  long 0xFFFFFB37
    pstring "Palette Commands"
    pstring "Hide Palettes for Now"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Show Hidden Palettes"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Show All Palettes"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Hide All Palettes"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Choose Layout..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Open Layout..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Save Layout As..."  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Reset Palettes"  byte 0  byte 0  byte 0  byte 0   # 11
    byte 0
}

resource 'MENU' 142 {
    word 142  hex "0000000000000000"  long 0xFFFC0ABF
    pstring "On the Web"
    pstring "Vantrel Browser"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Home Page"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Forum"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Resources"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Tunes"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Write to Support"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Check for Updates"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Users' Forum"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 18: 12 once the set-up deleted 12 to 18
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 19
    pstring "Search the Web for the Selected Tune"  byte 0  byte 0  byte 0  byte 0   # 20: 13
    byte 0
}

resource 'MENU' 143 {
    word 143  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Mixer Palettes"
    pstring "Compact Mixer"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Mixer"  byte 0  byte 0  byte 0  byte 0   # 2
    byte 0
}

resource 'MENU' 144 {
    word 144  hex "0000000000000000"  long 0xFFFFFDEF
    pstring "Digital Tracks"
    pstring "Add Marker"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Next Marker"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Remove All Markers"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Import Audio..."  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Stop Following"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Export Selection..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Edit Selection..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Insert or Delete Time..."  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Snap to Zero Crossings"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Reverse"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Invert"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Gain / Normalize..."  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Fade In / Fade Out..."  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "Remove DC Offset"  byte 0  byte 0  byte 0  byte 0   # 16
    byte 0
}

resource 'MENU' 145 {
    word 145  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Find"
    pstring "Highest Note"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Lowest Note"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Check Ranges"  byte 0  byte 0  byte 0  byte 0   # 3
    byte 0
}

resource 'MENU' 146 {
    word 146  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Align"
    pstring "Left"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Centre"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Right"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Top"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Middle"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Bottom"  byte 0  byte 0  byte 0  byte 0   # 6
    byte 0
}

resource 'MENU' 147 {
    word 147  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Shift Pitches"
    pstring "Up One Step"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Down One Step"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Up Two Steps"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Down Two Steps"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Up Three Steps"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Down Three Steps"  byte 0  byte 0  byte 0  byte 0   # 6
    byte 0
}

resource 'MENU' 148 {
    word 148  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Sound Base"
    pstring "Automatic Choice"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Import Sound Font..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 3
    byte 0
}

resource 'MENU' 149 {
    word 149  hex "0000000000000000"  long 0xFFFFFFFB
    pstring "Window Background"
    pstring "Default"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Background 1"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Background 2"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Background 3"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Background 4"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Background 5"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Background 6"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Background 7"  byte 0  byte 0  byte 0  byte 0   # 9
    byte 0
}

resource 'MENU' 150 {
    word 150  hex "0000000000000000"  long 0xFFFFFFEB
    pstring "Panes"
    pstring "Export Pane..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Link Scrolling"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Normal"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Page"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Layout"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Source Layout"  byte 0  byte 0  byte 0  byte 0   # 8
    byte 0
}

resource 'MENU' 151 {
    word 151  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Staff Kinds"
    pstring "Standard Staff"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Tablature"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Percussion"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Lyrics Line"  byte 0  byte 0  byte 0  byte 0   # 4
    byte 0
}

resource 'MENU' 152 {
    word 152  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Text Styles"
    pstring "Plain"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Bold"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Italic"  byte 0  byte 0  byte 0  byte 0   # 3
    byte 0
}

resource 'MENU' 153 {
    word 153  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Marks"
    pstring "Rehearsal Mark"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Coda"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Segno"  byte 0  byte 0  byte 0  byte 0   # 3
    byte 0
}

resource 'MENU' 154 {
    word 154  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Open Recent"
    pstring "Clear Menu"  byte 0  byte 0  byte 0  byte 0   # 1
    byte 0
}

resource 'MENU' 155 {
    word 155  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Show or Hide"
    pstring "#1"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "#2"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "#3"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "#4"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "#5"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "#6"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "#7"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "#8"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Show All"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Hide All"  byte 0  byte 0  byte 0  byte 0   # 11
    byte 0
}

resource 'MENU' 156 {
    word 156  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Clear Shortcuts"
    pstring "#1"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "#2"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "#3"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "#4"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "#5"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "#6"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "#7"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "#8"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "All Palettes"  byte 0  byte 0  byte 0  byte 0   # 10
    byte 0
}

resource 'MENU' 157 {
    word 157  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Load"
    pstring "#1..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "#2..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "#3..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "#4..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "#5..."  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "#6..."  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "#7..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "#8..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "All Palettes..."  byte 0  byte 0  byte 0  byte 0   # 10
    byte 0
}

resource 'MENU' 158 {
    word 158  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Save"
    pstring "#1..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "#2..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "#3..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "#4..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "#5..."  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "#6..."  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "#7..."  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "#8..."  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "All Palettes..."  byte 0  byte 0  byte 0  byte 0   # 10
    byte 0
}

resource 'MENU' 159 {
    word 159  hex "0000000000000000"  long 0xFFFFFFEF
    pstring "Paste Mode"
    pstring "Notes Only"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Everything"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Choose Objects..."  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Apply Interpretation Rules"  byte 0  byte 0  byte 0  byte 0   # 5
    byte 0
}

resource 'MENU' 160 {
    word 160  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Score Pages"
    pstring "Previous Page"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Next Page"  byte 0  byte 0  byte 0  byte 0   # 2
    byte 0
}

resource 'MENU' 161 {
    word 161  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Export Graphic"
    pstring "Export Graphic..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Export as Strip…"  byte 0  byte 0  byte 0  byte 0   # 2 the whole score in one row
    byte 0
}

resource 'MENU' 162 {
    word 162  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Score Options"
    pstring "Compact Layout"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Second Option"  byte 0  byte 0  byte 0  byte 0   # 2
    byte 0
}

resource 'MENU' 163 {
    word 163  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Undo History"
    byte 0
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
    long 0  word 100  word 210  word 120  word 300  byte 4  pstring "Not Now"  byte 0
    long 0  word 10  word 60  word 80  word 390  byte 8  pstring "\"^0\" has unsaved changes made some time ago. Save it now?"
}

# Score windows: a dialog whose items come in groups of seven, one group
# a pane (view, two scroll-bar places, corner, navigation bar, two kept
# hidden); four groups, so a window holds at most four panes. The code
# lays the items out; the rectangles here are those of a 600 x 400 window.
resource 'DLOG' 1003 "Score" {
    word 60 word 40 word 460 word 640
    word 8
    byte 0 byte 0 byte 1 byte 0
    long 0
    word 1003
    pstring "Untitled"
}

resource 'DITL' 1003 {
    word 27
    long 0 word 0 word 0 word 384 word 584 byte 0 pstring ""   # 1
    long 0 word 384 word 0 word 400 word 584 byte 128 pstring ""   # 2
    long 0 word 0 word 584 word 384 word 600 byte 128 pstring ""   # 3
    long 0 word 384 word 584 word 400 word 600 byte 0 pstring ""   # 4
    long 0 word 384 word 0 word 400 word 0 byte 0 pstring ""   # 5
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 6
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 7
    long 0 word 0 word 0 word 384 word 584 byte 0 pstring ""   # 8
    long 0 word 384 word 0 word 400 word 584 byte 128 pstring ""   # 9
    long 0 word 0 word 584 word 384 word 600 byte 128 pstring ""   # 10
    long 0 word 384 word 584 word 400 word 600 byte 0 pstring ""   # 11
    long 0 word 384 word 0 word 400 word 0 byte 0 pstring ""   # 12
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 13
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 14
    long 0 word 0 word 0 word 384 word 584 byte 0 pstring ""   # 15
    long 0 word 384 word 0 word 400 word 584 byte 128 pstring ""   # 16
    long 0 word 0 word 584 word 384 word 600 byte 128 pstring ""   # 17
    long 0 word 384 word 584 word 400 word 600 byte 0 pstring ""   # 18
    long 0 word 384 word 0 word 400 word 0 byte 0 pstring ""   # 19
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 20
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 21
    long 0 word 0 word 0 word 384 word 584 byte 0 pstring ""   # 22
    long 0 word 384 word 0 word 400 word 584 byte 128 pstring ""   # 23
    long 0 word 0 word 584 word 384 word 600 byte 128 pstring ""   # 24
    long 0 word 384 word 584 word 400 word 600 byte 0 pstring ""   # 25
    long 0 word 384 word 0 word 400 word 0 byte 0 pstring ""   # 26
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 27
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 28
}

# Auxiliary editor windows: one pane whose items 5 and 6 are the window's
# two buttons, placed by the code at the bottom right.
resource 'DLOG' 1026 "Editor" {
    word 60 word 40 word 460 word 640
    word 8
    byte 0 byte 0 byte 1 byte 0
    long 0
    word 1026
    pstring "Editor"
}

resource 'DITL' 1026 {
    word 6
    long 0 word 0 word 0 word 384 word 584 byte 0 pstring ""   # 1
    long 0 word 384 word 0 word 400 word 584 byte 128 pstring ""   # 2
    long 0 word 0 word 584 word 384 word 600 byte 128 pstring ""   # 3
    long 0 word 384 word 584 word 400 word 600 byte 0 pstring ""   # 4
    long 0 word 368 word 478 word 388 word 578 byte 4 pstring "OK"   # 5
    long 0 word 368 word 356 word 388 word 456 byte 4 pstring "Cancel"   # 6
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 7
}

# ---------------------------------------------------------------------------
# Lists (font substitutions, playback staff selection).

# Font substitutions (BreFontReplace): dialog 1194 edits FontReplace.txt.
# Items 1 OK, 2 Cancel, 3 Add, 4 Remove, 5 the list (user item, cells
# split in the middle: font named in a score, font drawn instead), 6 the
# column titles.
resource 'DLOG' 1194 "Font substitutions" {
    word 60 word 60 word 350 word 500   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1194                           # item list
    pstring "Font substitutions"
}

resource 'DITL' 1194 {
    word 5
    long 0 word 255 word 350 word 275 word 425 byte 4 pstring "OK"   # 1
    long 0 word 255 word 265 word 275 word 340 byte 4 pstring "Cancel"   # 2
    long 0 word 255 word 15 word 275 word 90 byte 4 pstring "Add" byte 0   # 3
    long 0 word 255 word 100 word 275 word 175 byte 4 pstring "Remove"   # 4
    long 0 word 35 word 15 word 240 word 425 byte 0 pstring ""   # 5
    long 0 word 10 word 15 word 30 word 425 byte 136 pstring "Font in the score          Font used instead"   # 6
}

# The attached-object list (BreObjetsAttaches): dialog 1187. Items 1 OK,
# 2 Cancel, 3 the grow box, 4 Edit, 5 Delete, 6 Delete All, 7 Repair,
# 8 Repair All, 9 the count of flagged objects, 10 the go-to-object check
# box, 11 the category filter and 12 the staff filter (user items drawn as
# pop-up buttons), 13 the column header, 14 the list (user items).
resource 'DLOG' 1187 "Object list" {
    word 60 word 60 word 480 word 740   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1187                           # item list
    pstring "Object List"
}

resource 'DITL' 1187 {
    word 13
    long 0 word 390 word 590 word 410 word 670 byte 4 pstring "OK"   # 1
    long 0 word 390 word 500 word 410 word 580 byte 4 pstring "Cancel"   # 2
    long 0 word 405 word 665 word 420 word 680 byte 0 pstring ""   # 3
    long 0 word 360 word 10 word 380 word 90 byte 4 pstring "Edit..." byte 0   # 4
    long 0 word 360 word 100 word 380 word 180 byte 4 pstring "Delete"   # 5
    long 0 word 360 word 190 word 380 word 280 byte 4 pstring "Delete All"   # 6
    long 0 word 360 word 290 word 380 word 370 byte 4 pstring "Repair"   # 7
    long 0 word 360 word 380 word 380 word 470 byte 4 pstring "Repair All"   # 8
    long 0 word 390 word 10 word 410 word 480 byte 136 pstring ""   # 9
    long 0 word 12 word 420 word 32 word 600 byte 5 pstring "Go to Object"   # 10
    long 0 word 12 word 10 word 32 word 200 byte 0 pstring ""   # 11
    long 0 word 12 word 210 word 32 word 400 byte 0 pstring ""   # 12
    long 0 word 50 word 10 word 70 word 670 byte 0 pstring ""   # 13
    long 0 word 70 word 10 word 350 word 670 byte 0 pstring ""   # 14
}

# Playback staff selection (BreJeuPortees): dialog 1033, opened while a
# score plays. Items 1 Close, 2 the staff list (user item), 3 to 7 the
# transport buttons (user items drawn with pictures 634, 632, 633, 630,
# 631: selected staves only, step backward, stop, play, step forward),
# 8 and 11 the bar-and-beat and minutes-and-seconds radio buttons, 9 the
# bar, 10 the beat, 12 the minutes, 13 the seconds, 14 to 16 labels,
# 17 the grow box.
resource 'DLOG' 1033 "Staves heard" {
    word 60 word 60 word 400 word 320   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1033                           # item list
    pstring "Staves heard"
}

resource 'DITL' 1033 {
    word 16
    long 0 word 305 word 175 word 325 word 245 byte 4 pstring "Close" byte 0   # 1
    long 0 word 10 word 10 word 200 word 250 byte 0 pstring ""   # 2
    long 0 word 210 word 10 word 234 word 34 byte 0 pstring ""   # 3
    long 0 word 210 word 70 word 234 word 94 byte 0 pstring ""   # 4
    long 0 word 210 word 100 word 234 word 124 byte 0 pstring ""   # 5
    long 0 word 210 word 130 word 234 word 154 byte 0 pstring ""   # 6
    long 0 word 210 word 160 word 234 word 184 byte 0 pstring ""   # 7
    long 0 word 245 word 10 word 263 word 70 byte 6 pstring "Bar" byte 0   # 8
    long 0 word 245 word 75 word 263 word 115 byte 16 pstring "1" byte 0   # 9
    long 0 word 245 word 165 word 263 word 200 byte 136 pstring "1" byte 0   # 10
    long 0 word 272 word 10 word 290 word 70 byte 6 pstring "Time"   # 11
    long 0 word 272 word 75 word 290 word 105 byte 16 pstring "0" byte 0   # 12
    long 0 word 272 word 120 word 290 word 150 byte 16 pstring "0" byte 0   # 13
    long 0 word 245 word 120 word 263 word 160 byte 136 pstring "beat"   # 14
    long 0 word 272 word 107 word 290 word 117 byte 136 pstring ":" byte 0   # 15
    long 0 word 272 word 155 word 290 word 200 byte 136 pstring "min:s" byte 0   # 16
    long 0 word 324 word 244 word 340 word 260 byte 0 pstring ""   # 17
}

# Playback staff selection (JeuPortees): the transport pictures of dialog
# 1033, 24 x 24 version 2 pictures (630 play, 631 step forward, 632 step
# backward, 633 stop, 634 selected staves only) and 'ICON' 502, the mark
# of a staff that sounds.
resource 'PICT' 630 {   # play
    hex "00580000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "000000000018001800000000001e0001000a00000000001800180071001a0004"
    hex "0007001400130004000700140007000c00130004000700ff"
}

resource 'PICT' 631 {   # step forward
    hex "00620000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "000000000018001800000000001e0001000a00000000001800180071001a0004"
    hex "00040014000e0004000400140004000c000e0004000400310004001000140014"
    hex "00ff"
}

resource 'PICT' 632 {   # step backward
    hex "00620000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "000000000018001800000000001e0001000a00000000001800180071001a0004"
    hex "000a001400140004001400140014000c000a0004001400310004000400140008"
    hex "00ff"
}

resource 'PICT' 633 {   # stop
    hex "00460000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "000000000018001800000000001e0001000a0000000000180018003100060006"
    hex "0012001200ff"
}

resource 'PICT' 634 {   # selection only
    hex "00500000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "000000000018001800000000001e0001000a0000000000180018003000030003"
    hex "001500150051000800080010001000ff"
}

resource 'ICON' 502 {   # a speaker
    hex "0000000000000000000000000000000000000000000010000000300000007010"
    hex "0000f0100001f0100003f1100007f11003fff11003fff11003fff11003fff110"
    hex "03fff11003fff11003fff11003fff1100007f1100003f1100001f0100000f010"
    hex "0000701000003000000010000000000000000000000000000000000000000000"
}

# Dialog kit users: the screen calibration (1138) and the parameter curve
# dialogs (1152 types, 1153 transformation). Item 2 cancels in each. A
# slider item's text names its 'POTA' description: title, minimum, maximum,
# flags (0x80 value shown, 0x20 end texts, 0x10 thousandths, 0x08 numeric
# labels) and labels.
resource 'DLOG' 1138 "Screen calibration" {
    word 40 word 40 word 210 word 480   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1138                           # item list
    pstring "Screen calibration"
}

resource 'DITL' 1138 {
    word 3
    long 0 word 138 word 340 word 158 word 420 byte 4 pstring "OK"   # 1
    long 0 word 138 word 250 word 158 word 330 byte 4 pstring "Cancel"   # 2
    long 0 word 84 word 20 word 128 word 420 byte 136 pstring "1138"   # 3 resolution slider, value below its track
    long 0 word 10 word 20 word 80 word 420 byte 0 byte 0   # 4 ruler
}

resource 'POTA' 1138 "Screen resolution" {
    minimum 30 maximum 300 flags 0x80
}

# Sliders of decimal values: the caller sets the range in thousandths and
# the value shows with two decimals.
resource 'POTA' 1000 "Decimal value" {
    minimum 0 maximum 1000 flags 0x90
}

# The knob image of themes without one of their own: a 200 x 200 frame
# painted black (made transparent) with a dark rim, a body lit from the
# upper left, a face and a centre cap; the knobs draw their pointer on it
# and scale it to their size.
resource 'PICT' 140 {
    hex "00b60000000000c800c8001102ff0c00fffe0000004800000048000000000000"
    hex "00c800c800000000001e0001000a0000000000c800c8001a0000000000000031"
    hex "0000000000c800c8001a3c003e00440000510024002400a400a4001aa800ac00"
    hex "b40000510028002800a000a0001adc00e000e800005100280028009a009a001a"
    hex "c000c400cc0000510032003200960096001acc00d000d800005100360036008c"
    hex "008c001a900094009c000051005800580070007000ff"
}

# The thickness of slurs in the staff properties, in tenths of a point.
resource 'POTA' 161 "Slur thickness" {
    title "Thickness" minimum 1 maximum 40 flags 0xA0
}

# The About box: name and version, build times, system and picture.
resource 'DLOG' 3001 "About" {
    word 60 word 60 word 360 word 680
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 3001
    pstring "About Brevano"
}

resource 'DITL' 3001 {
    word 11
    long 0 word 264 word 370 word 284 word 450 byte 4 pstring "OK"   # 1
    long 0 word 264 word 250 word 284 word 360 byte 4 pstring "Build Date"   # 2
    long 0 word 132 word 20 word 150 word 440 byte 136 pstring ""   # 3 name and version
    long 0 word 154 word 20 word 172 word 440 byte 136 pstring ""   # 4
    long 0 word 176 word 20 word 194 word 440 byte 136 pstring ""   # 5 times
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 6
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 7
    long 0 word 198 word 20 word 216 word 440 byte 136 pstring ""   # 8 system
    long 0 word 220 word 20 word 238 word 440 byte 136 pstring ""   # 9 version
    long 0 word 244 word 20 word 256 word 440 byte 0 byte 0   # 10 user pane
    long 0 word 12 word 20 word 124 word 440 byte 0 byte 0   # 11 picture
    long 0 word 120 word 460 word 256 word 600 byte 0 byte 0   # 12 credits
}

# The About box's scrolling credits (item 12): the text and its style
# runs (a count, then per run: start, line height, ascent, font (0 the
# standard font), face, a spare byte, size, colour).
resource 'TEXT' 128 "Credits" {
    "Brevano\r\rMusic notation, sequencing and playback\r\rScore layout and engraving\rSample synthesiser\rMIDI, MusicXML and ABC interchange\r\rThanks to every musician\rwho sent scores, sounds and ideas.\r"
}

resource 'styl' 128 "Credits" {
    hex "0002000000000012000e00000100000e00003000900000000007000e000b00000000000a200020002000"
}

# The metronome (DialogueMetronome): on or off (3), the mode (radios 4, 7
# and 10 for modes 0, 1 and 2), the bell and click instruments (5, 8) and
# their notes by name (6, 9).
resource 'DLOG' 1030 "Metronome" {
    word 80 word 80 word 324 word 510
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1030
    pstring "Metronome"
}

resource 'DITL' 1030 {
    word 11
    long 0 word 214 word 330 word 234 word 410 byte 4 pstring "OK"   # 1
    long 0 word 214 word 240 word 234 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 14 word 20 word 32 word 300 byte 5 pstring "Metronome on"   # 3 metronome on
    long 0 word 44 word 20 word 62 word 400 byte 6 pstring "Bell on the first beat only" byte 0   # 4 mode 0
    long 0 word 148 word 20 word 168 word 170 byte 4 pstring "Bell Instrument..."   # 5 bell instrument
    long 0 word 150 word 250 word 166 word 310 byte 16 pstring ""   # 6 bell note
    long 0 word 64 word 20 word 82 word 400 byte 6 pstring "Bell on the first beat, clicks on the others"   # 7 mode 1
    long 0 word 176 word 20 word 196 word 170 byte 4 pstring "Click Instrument..." byte 0   # 8 click instrument
    long 0 word 178 word 250 word 194 word 310 byte 16 pstring ""   # 9 click note
    long 0 word 84 word 20 word 102 word 400 byte 6 pstring "Bell on the bar, clicks on the beat groups"   # 10 mode 2
    long 0 word 150 word 180 word 166 word 245 byte 8 pstring "Bell note:"   # 11
    long 0 word 178 word 180 word 194 word 245 byte 8 pstring "Click note:" byte 0   # 12
}


# The instrument dialog (DialogueChoixInstrument), page 2000: the sound base: its families or drum sets (27) and their sounds (28); 29 opens the page of the output for own sounds, 30 the MIDI port; 36 and 37 explain the lists; 39 the grow box.
# Items 1 to 26 are common to every page: OK, Cancel, Listen, New (4), the name
# (5), the instrument menu (6), the output (7), percussion (8), own samples (9),
# the volume, pan, reverb and chorus knobs (10 to 13), the channel (14) and
# the next free one (15), the velocity range (16, 17), the transposition
# (18), vibrato, tremolo and effect (19 to 21), a separator (22), labels.
resource 'DLOG' 2000 "Instrument" {
    word 60 word 60 word 590 word 740
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 2000
    pstring "Instrument"
}

resource 'DITL' 2000 {
    word 39
    long 0 word 490 word 580 word 510 word 660 byte 4 pstring "OK"   # 1
    long 0 word 490 word 480 word 510 word 570 byte 4 pstring "Cancel"   # 2
    long 0 word 490 word 20 word 510 word 100 byte 4 pstring "Listen"   # 3
    long 0 word 490 word 110 word 510 word 210 byte 4 pstring "New..."   # 4
    long 0 word 12 word 54 word 28 word 330 byte 16 pstring ""   # 5
    long 0 word 10 word 20 word 30 word 44 byte 4 pstring ">" byte 0   # 6
    long 0 word 10 word 350 word 30 word 520 byte 4 pstring "Output"   # 7
    long 0 word 38 word 20 word 56 word 160 byte 5 pstring "Percussion"   # 8
    long 0 word 38 word 170 word 56 word 330 byte 5 pstring "Own samples" byte 0   # 9
    long 0 word 64 word 20 word 144 word 100 byte 0 pstring ""   # 10
    long 0 word 64 word 110 word 144 word 190 byte 0 pstring ""   # 11
    long 0 word 64 word 200 word 144 word 280 byte 0 pstring ""   # 12
    long 0 word 64 word 290 word 144 word 370 byte 0 pstring ""   # 13
    long 0 word 40 word 420 word 56 word 456 byte 16 pstring ""   # 14
    long 0 word 38 word 466 word 58 word 566 byte 4 pstring "Next Free" byte 0   # 15
    long 0 word 72 word 500 word 88 word 536 byte 16 pstring ""   # 16
    long 0 word 72 word 566 word 88 word 602 byte 16 pstring ""   # 17
    long 0 word 98 word 500 word 114 word 536 byte 16 pstring ""   # 18
    long 0 word 124 word 390 word 144 word 480 byte 4 pstring "Vibrato..."   # 19
    long 0 word 124 word 490 word 144 word 580 byte 4 pstring "Tremolo..."   # 20
    long 0 word 124 word 590 word 144 word 670 byte 4 pstring "Effect..." byte 0   # 21
    long 0 word 152 word 0 word 154 word 680 byte 0 pstring ""   # 22
    long 0 word 40 word 350 word 56 word 415 byte 8 pstring "Channel:"   # 23
    long 0 word 72 word 390 word 88 word 495 byte 8 pstring "Velocity from:"   # 24
    long 0 word 72 word 542 word 88 word 562 byte 8 pstring "to"   # 25
    long 0 word 98 word 390 word 114 word 495 byte 8 pstring "Transposition:"   # 26
    long 0 word 162 word 12 word 442 word 328 byte 0 pstring ""   # 27
    long 0 word 162 word 352 word 442 word 668 byte 0 pstring ""   # 28
    long 0 word 490 word 220 word 510 word 330 byte 4 pstring "Own Sounds..." byte 0   # 29
    long 0 word 490 word 340 word 510 word 400 byte 4 pstring "1" byte 0   # 30
    long 0 word 0 word 0 word 1 word 1 byte 8 pstring ""   # 31
    long 0 word 0 word 0 word 1 word 1 byte 8 pstring ""   # 32
    long 0 word 0 word 0 word 1 word 1 byte 8 pstring ""   # 33
    long 0 word 0 word 0 word 1 word 1 byte 8 pstring ""   # 34
    long 0 word 0 word 0 word 1 word 1 byte 8 pstring ""   # 35
    long 0 word 448 word 12 word 480 word 328 byte 8 pstring ""   # 36
    long 0 word 448 word 352 word 480 word 668 byte 8 pstring ""   # 37
    long 0 word 0 word 0 word 1 word 1 byte 8 pstring ""   # 38
    long 0 word 514 word 664 word 530 word 680 byte 0 pstring ""   # 39
    long 0 word 0 word 0 word 1 word 1 byte 8 pstring ""   # 40
}

# The instrument dialog (DialogueChoixInstrument), page 2001: a MIDI port: program (27), bank (28, 29), drum note (30), bank select (31), port (32).
resource 'DLOG' 2001 "Instrument (MIDI)" {
    word 60 word 60 word 590 word 740
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 2001
    pstring "Instrument (MIDI)"
}

resource 'DITL' 2001 {
    word 36
    long 0 word 490 word 580 word 510 word 660 byte 4 pstring "OK"   # 1
    long 0 word 490 word 480 word 510 word 570 byte 4 pstring "Cancel"   # 2
    long 0 word 490 word 20 word 510 word 100 byte 4 pstring "Listen"   # 3
    long 0 word 490 word 110 word 510 word 210 byte 4 pstring "New..."   # 4
    long 0 word 12 word 54 word 28 word 330 byte 16 pstring ""   # 5
    long 0 word 10 word 20 word 30 word 44 byte 4 pstring ">" byte 0   # 6
    long 0 word 10 word 350 word 30 word 520 byte 4 pstring "Output"   # 7
    long 0 word 38 word 20 word 56 word 160 byte 5 pstring "Percussion"   # 8
    long 0 word 38 word 170 word 56 word 330 byte 5 pstring "Own samples" byte 0   # 9
    long 0 word 64 word 20 word 144 word 100 byte 0 pstring ""   # 10
    long 0 word 64 word 110 word 144 word 190 byte 0 pstring ""   # 11
    long 0 word 64 word 200 word 144 word 280 byte 0 pstring ""   # 12
    long 0 word 64 word 290 word 144 word 370 byte 0 pstring ""   # 13
    long 0 word 40 word 420 word 56 word 456 byte 16 pstring ""   # 14
    long 0 word 38 word 466 word 58 word 566 byte 4 pstring "Next Free" byte 0   # 15
    long 0 word 72 word 500 word 88 word 536 byte 16 pstring ""   # 16
    long 0 word 72 word 566 word 88 word 602 byte 16 pstring ""   # 17
    long 0 word 98 word 500 word 114 word 536 byte 16 pstring ""   # 18
    long 0 word 124 word 390 word 144 word 480 byte 4 pstring "Vibrato..."   # 19
    long 0 word 124 word 490 word 144 word 580 byte 4 pstring "Tremolo..."   # 20
    long 0 word 124 word 590 word 144 word 670 byte 4 pstring "Effect..." byte 0   # 21
    long 0 word 152 word 0 word 154 word 680 byte 0 pstring ""   # 22
    long 0 word 40 word 350 word 56 word 415 byte 8 pstring "Channel:"   # 23
    long 0 word 72 word 390 word 88 word 495 byte 8 pstring "Velocity from:"   # 24
    long 0 word 72 word 542 word 88 word 562 byte 8 pstring "to"   # 25
    long 0 word 98 word 390 word 114 word 495 byte 8 pstring "Transposition:"   # 26
    long 0 word 172 word 150 word 188 word 200 byte 16 pstring ""   # 27
    long 0 word 198 word 150 word 214 word 200 byte 16 pstring ""   # 28
    long 0 word 198 word 260 word 214 word 310 byte 16 pstring ""   # 29
    long 0 word 224 word 150 word 240 word 200 byte 16 pstring ""   # 30
    long 0 word 250 word 20 word 268 word 200 byte 5 pstring "Send the bank" byte 0   # 31
    long 0 word 276 word 150 word 296 word 210 byte 4 pstring "1" byte 0   # 32
    long 0 word 172 word 20 word 188 word 145 byte 8 pstring "Program:"   # 33
    long 0 word 198 word 20 word 214 word 145 byte 8 pstring "Bank (MSB):" byte 0   # 34
    long 0 word 198 word 210 word 214 word 255 byte 8 pstring "LSB:"   # 35
    long 0 word 224 word 20 word 240 word 145 byte 8 pstring "Drum note:"   # 36
    long 0 word 278 word 20 word 294 word 145 byte 8 pstring "MIDI port:"   # 37
}

# The instrument dialog (DialogueChoixInstrument), page 2002: the instrument's own samples:
# the layer (51) and sample (40) pop-ups, the layers (52) and advanced (31)
# buttons, the sample's keys (33, 34), loop (32, 39), rates (36 to 38),
# level (55), flag (54) and the set's fields (28, 29, 30, 35); the Edit (44)
# and Process (45) pop-ups, play (46), record (47) and preview loop (48);
# the waveform (41) with its scroll bar (42) and zoom slider (43, 'POTA'
# 2002), the format (49) and selection (50) panels; labels from 56.
resource 'DLOG' 2002 "Instrument (Samples)" {
    word 60 word 60 word 590 word 740
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 2002
    pstring "Instrument (Samples)"
}

resource 'DITL' 2002 {
    word 64
    long 0 word 490 word 580 word 510 word 660 byte 4 pstring "OK"   # 1
    long 0 word 490 word 480 word 510 word 570 byte 4 pstring "Cancel"   # 2
    long 0 word 490 word 20 word 510 word 100 byte 4 pstring "Listen"   # 3
    long 0 word 490 word 110 word 510 word 210 byte 4 pstring "New..."   # 4
    long 0 word 12 word 54 word 28 word 330 byte 16 pstring ""   # 5
    long 0 word 10 word 20 word 30 word 44 byte 4 pstring ">" byte 0   # 6
    long 0 word 10 word 350 word 30 word 520 byte 4 pstring "Output"   # 7
    long 0 word 38 word 20 word 56 word 160 byte 5 pstring "Percussion"   # 8
    long 0 word 38 word 170 word 56 word 330 byte 5 pstring "Own samples" byte 0   # 9
    long 0 word 64 word 20 word 144 word 100 byte 0 pstring ""   # 10
    long 0 word 64 word 110 word 144 word 190 byte 0 pstring ""   # 11
    long 0 word 64 word 200 word 144 word 280 byte 0 pstring ""   # 12
    long 0 word 64 word 290 word 144 word 370 byte 0 pstring ""   # 13
    long 0 word 40 word 420 word 56 word 456 byte 16 pstring ""   # 14
    long 0 word 38 word 466 word 58 word 566 byte 4 pstring "Next Free" byte 0   # 15
    long 0 word 72 word 500 word 88 word 536 byte 16 pstring ""   # 16
    long 0 word 72 word 566 word 88 word 602 byte 16 pstring ""   # 17
    long 0 word 98 word 500 word 114 word 536 byte 16 pstring ""   # 18
    long 0 word 124 word 390 word 144 word 480 byte 4 pstring "Vibrato..."   # 19
    long 0 word 124 word 490 word 144 word 580 byte 4 pstring "Tremolo..."   # 20
    long 0 word 124 word 590 word 144 word 670 byte 4 pstring "Effect..." byte 0   # 21
    long 0 word 152 word 0 word 154 word 680 byte 0 pstring ""   # 22
    long 0 word 40 word 350 word 56 word 415 byte 8 pstring "Channel:"   # 23
    long 0 word 72 word 390 word 88 word 495 byte 8 pstring "Velocity from:"   # 24
    long 0 word 72 word 542 word 88 word 562 byte 8 pstring "to"   # 25
    long 0 word 98 word 390 word 114 word 495 byte 8 pstring "Transposition:"   # 26
    long 0 word 160 word 0 word 162 word 680 byte 0 pstring ""   # 27 separator
    long 0 word 244 word 80 word 260 word 130 byte 16 pstring ""   # 28 gain
    long 0 word 244 word 210 word 260 word 260 byte 16 pstring ""   # 29 velocity curve
    long 0 word 168 word 560 word 186 word 670 byte 5 pstring "Render"   # 30
    long 0 word 168 word 450 word 188 word 550 byte 4 pstring "Advanced..." byte 0   # 31
    long 0 word 194 word 280 word 212 word 360 byte 5 pstring "Loop"   # 32
    long 0 word 196 word 80 word 212 word 130 byte 16 pstring ""   # 33 top key
    long 0 word 196 word 210 word 212 word 260 byte 16 pstring ""   # 34 root key
    long 0 word 220 word 560 word 236 word 610 byte 16 pstring ""   # 35 pedal
    long 0 word 220 word 80 word 236 word 130 byte 16 pstring ""   # 36 attack rate
    long 0 word 220 word 190 word 236 word 240 byte 16 pstring ""   # 37 decay rate
    long 0 word 220 word 300 word 236 word 350 byte 16 pstring ""   # 38 release rate
    long 0 word 196 word 450 word 212 word 500 byte 16 pstring ""   # 39 loop end fraction
    long 0 word 168 word 170 word 188 word 330 byte 0 pstring ""   # 40 sample pop-up
    long 0 word 274 word 20 word 414 word 660 byte 0 pstring ""   # 41 waveform
    long 0 word 414 word 20 word 430 word 660 byte 0 pstring ""   # 42 its scroll bar
    long 0 word 436 word 20 word 470 word 240 byte 136 pstring "2002"   # 43 zoom slider
    long 0 word 244 word 300 word 264 word 420 byte 0 pstring ""   # 44 Edit pop-up
    long 0 word 244 word 430 word 264 word 550 byte 0 pstring ""   # 45 Process pop-up
    long 0 word 242 word 570 word 266 word 594 byte 0 pstring ""   # 46 play
    long 0 word 242 word 600 word 266 word 624 byte 0 pstring ""   # 47 record
    long 0 word 242 word 630 word 266 word 654 byte 0 pstring ""   # 48 loop the preview
    long 0 word 436 word 260 word 478 word 450 byte 0 pstring ""   # 49 format panel
    long 0 word 436 word 460 word 478 word 660 byte 0 pstring ""   # 50 selection panel
    long 0 word 168 word 20 word 188 word 160 byte 0 pstring ""   # 51 layer pop-up
    long 0 word 168 word 340 word 188 word 440 byte 4 pstring "Layers..." byte 0   # 52
    long 0 word 480 word 0 word 482 word 680 byte 0 pstring ""   # 53 separator
    long 0 word 194 word 520 word 212 word 660 byte 5 pstring "Hold to loop"   # 54
    long 0 word 220 word 420 word 236 word 470 byte 16 pstring ""   # 55 level
    long 0 word 196 word 20 word 212 word 76 byte 8 pstring "Top key:"   # 56
    long 0 word 196 word 140 word 212 word 206 byte 8 pstring "Root key:" byte 0   # 57
    long 0 word 196 word 370 word 212 word 446 byte 8 pstring "Fraction:" byte 0   # 58
    long 0 word 220 word 20 word 236 word 76 byte 8 pstring "Attack:" byte 0   # 59
    long 0 word 220 word 140 word 236 word 186 byte 8 pstring "Decay:"   # 60
    long 0 word 220 word 250 word 236 word 296 byte 8 pstring "Release:"   # 61
    long 0 word 220 word 360 word 236 word 416 byte 8 pstring "Level:"   # 62
    long 0 word 220 word 500 word 236 word 556 byte 8 pstring "Pedal:"   # 63
    long 0 word 244 word 20 word 260 word 76 byte 8 pstring "Gain:" byte 0   # 64
    long 0 word 244 word 140 word 260 word 206 byte 8 pstring "Curve:"   # 65
}

resource 'POTA' 2002 "Sample zoom" {
    title "Zoom" minimum 1 maximum 1000 flags 0x80
}

# The sample-set page's picture buttons, drawn by tools/mksamplepagepicts.py.
resource 'PICT' 138 {   # sample preview playing: a stop square
    hex "004a0000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001ac800280028000031"
    hex "000600060012001200ff"
}

resource 'PICT' 145 {   # sample preview loop off: a grey ring
    hex "006c0000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001a8c008c0096000007"
    hex "00020002005000060004001200140071001a0003000f000900140003000f0006"
    hex "00140009000f0003000f00ff"
}

resource 'PICT' 146 {   # sample preview loop on: a green ring
    hex "006c0000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001a1e0096003c000007"
    hex "00020002005000060004001200140071001a0003000f000900140003000f0006"
    hex "00140009000f0003000f00ff"
}

resource 'PICT' 628 {   # sample recording: a red disc
    hex "004a0000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001ad2001e001e000051"
    hex "000500050013001300ff"
}

# The instrument dialog (DialogueChoixInstrument), page 2003: the soft synthesiser: the common items only.
resource 'DLOG' 2003 "Instrument (Synthesiser)" {
    word 60 word 60 word 590 word 740
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 2003
    pstring "Instrument (Synthesiser)"
}

resource 'DITL' 2003 {
    word 25
    long 0 word 490 word 580 word 510 word 660 byte 4 pstring "OK"   # 1
    long 0 word 490 word 480 word 510 word 570 byte 4 pstring "Cancel"   # 2
    long 0 word 490 word 20 word 510 word 100 byte 4 pstring "Listen"   # 3
    long 0 word 490 word 110 word 510 word 210 byte 4 pstring "New..."   # 4
    long 0 word 12 word 54 word 28 word 330 byte 16 pstring ""   # 5
    long 0 word 10 word 20 word 30 word 44 byte 4 pstring ">" byte 0   # 6
    long 0 word 10 word 350 word 30 word 520 byte 4 pstring "Output"   # 7
    long 0 word 38 word 20 word 56 word 160 byte 5 pstring "Percussion"   # 8
    long 0 word 38 word 170 word 56 word 330 byte 5 pstring "Own samples" byte 0   # 9
    long 0 word 64 word 20 word 144 word 100 byte 0 pstring ""   # 10
    long 0 word 64 word 110 word 144 word 190 byte 0 pstring ""   # 11
    long 0 word 64 word 200 word 144 word 280 byte 0 pstring ""   # 12
    long 0 word 64 word 290 word 144 word 370 byte 0 pstring ""   # 13
    long 0 word 40 word 420 word 56 word 456 byte 16 pstring ""   # 14
    long 0 word 38 word 466 word 58 word 566 byte 4 pstring "Next Free" byte 0   # 15
    long 0 word 72 word 500 word 88 word 536 byte 16 pstring ""   # 16
    long 0 word 72 word 566 word 88 word 602 byte 16 pstring ""   # 17
    long 0 word 98 word 500 word 114 word 536 byte 16 pstring ""   # 18
    long 0 word 124 word 390 word 144 word 480 byte 4 pstring "Vibrato..."   # 19
    long 0 word 124 word 490 word 144 word 580 byte 4 pstring "Tremolo..."   # 20
    long 0 word 124 word 590 word 144 word 670 byte 4 pstring "Effect..." byte 0   # 21
    long 0 word 152 word 0 word 154 word 680 byte 0 pstring ""   # 22
    long 0 word 40 word 350 word 56 word 415 byte 8 pstring "Channel:"   # 23
    long 0 word 72 word 390 word 88 word 495 byte 8 pstring "Velocity from:"   # 24
    long 0 word 72 word 542 word 88 word 562 byte 8 pstring "to"   # 25
    long 0 word 98 word 390 word 114 word 495 byte 8 pstring "Transposition:"   # 26
}

# Headerless sample data (DialogueFormatBrut): the sample rate (4), the
# width and byte order (radios 5 to 7), the sign form (8: format flag 0,
# 9: flag 1), mono or stereo (10, 11), and the byte offsets of the data
# (13, 15) within the file whose length 16 shows.
resource 'DLOG' 1070 "Raw Audio Format" {
    word 80 word 80 word 324 word 510
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1070
    pstring "Raw Audio Format"
}

resource 'DITL' 1070 {
    word 15
    long 0 word 214 word 330 word 234 word 410 byte 4 pstring "OK"   # 1
    long 0 word 214 word 240 word 234 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 14 word 20 word 30 word 160 byte 8 pstring "Sample rate (Hz):" byte 0   # 3
    long 0 word 14 word 170 word 30 word 250 byte 16 pstring ""   # 4 rate
    long 0 word 44 word 20 word 62 word 200 byte 6 pstring "8 bits"   # 5
    long 0 word 64 word 20 word 82 word 200 byte 6 pstring "16 bits, big-endian" byte 0   # 6
    long 0 word 84 word 20 word 102 word 200 byte 6 pstring "16 bits, little-endian"   # 7
    long 0 word 44 word 220 word 62 word 410 byte 6 pstring "Signed 8-bit, unsigned 16-bit" byte 0   # 8 format flag 0
    long 0 word 64 word 220 word 82 word 410 byte 6 pstring "Unsigned 8-bit, signed 16-bit" byte 0   # 9 format flag 1
    long 0 word 114 word 20 word 132 word 200 byte 6 pstring "Mono"   # 10
    long 0 word 114 word 220 word 132 word 410 byte 6 pstring "Stereo"   # 11
    long 0 word 146 word 20 word 162 word 160 byte 8 pstring "Start offset (bytes):" byte 0   # 12
    long 0 word 146 word 170 word 162 word 270 byte 16 pstring ""   # 13 start offset
    long 0 word 170 word 20 word 186 word 160 byte 8 pstring "End offset (bytes):" byte 0   # 14
    long 0 word 170 word 170 word 186 word 270 byte 16 pstring ""   # 15 end offset
    long 0 word 194 word 20 word 210 word 410 byte 8 pstring "File length" byte 0   # 16 file length
}

# The zones of a SoundFont to load into the instrument (1128): the list
# (3, a user item the zone list draws), the count of selected rows (4) and
# whether every zone or one row an instrument is listed (5).
resource 'DLOG' 1128 "SoundFont zones" {
    word 60 word 60 word 440 word 600
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1128
    pstring "SoundFont zones"
}

resource 'DITL' 1128 {
    word 4
    long 0 word 350 word 450 word 370 word 530 byte 4 pstring "OK"   # 1
    long 0 word 350 word 360 word 370 word 440 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 12 word 330 word 528 byte 0 pstring ""   # 3 zone list
    long 0 word 352 word 200 word 368 word 340 byte 136 pstring "0" byte 0   # 4 selected rows
    long 0 word 350 word 12 word 370 word 190 byte 5 pstring "Every zone"   # 5 detailed list
}

# The score tempo (1114): the whole beats per minute on slider 3 and in
# field 4, the fraction in hundredths on slider 5, whether the staves'
# tempo marks follow (6) and the tempo's name (7, drawn).
resource 'DLOG' 1114 "Tempo" {
    word 60 word 60 word 250 word 480
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1114
    pstring "Tempo"
}

resource 'DITL' 1114 {
    word 8
    long 0 word 156 word 330 word 176 word 410 byte 4 pstring "OK"   # 1
    long 0 word 156 word 240 word 176 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 54 word 20 word 70 word 330 byte 136 pstring "1114"   # 3 tempo slider
    long 0 word 52 word 344 word 68 word 400 byte 16 pstring ""   # 4 tempo number
    long 0 word 100 word 20 word 116 word 330 byte 136 pstring "1115"   # 5 fraction slider
    long 0 word 126 word 20 word 144 word 400 byte 5 pstring "Scale the tempo marks of every staff"   # 6
    long 0 word 12 word 20 word 30 word 400 byte 0 byte 0   # 7 tempo name
    long 0 word 36 word 20 word 52 word 330 byte 136 pstring "Beats per minute"   # 8
    long 0 word 82 word 20 word 98 word 330 byte 136 pstring "Fraction of a beat"   # 9
}

resource 'POTA' 1114 "Tempo" {
    minimum 10 maximum 400 flags 0
}

resource 'POTA' 1115 "Tempo fraction" {
    minimum 0 maximum 100 flags 0
}

# Tempo names, by whole beats per minute: up to 59, 60 to 71, 72 to 82,
# 83 to 101, 102 to 124, 125 to 176, 177 to 197, 198 and more.
resource 'STR#' 1015 "Tempo names" {
    "Largo" "Larghetto" "Adagio" "Andante" "Moderato" "Allegro" "Presto" "Prestissimo"
}

resource 'DLOG' 1152 "Parameter curves" {
    word 40 word 40 word 536 word 500
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1152
    pstring "Parameter curves"
}

resource 'DITL' 1152 {
    word 14
    long 0 word 462 word 366 word 482 word 446 byte 4 pstring "OK"   # 1
    long 0 word 462 word 276 word 482 word 356 byte 4 pstring "Cancel"   # 2
    long 0 word 14 word 14 word 482 word 194 byte 0 byte 0   # 3 types, one 12-pixel row each
    long 0 word 14 word 210 word 32 word 446 byte 5 pstring "Enabled" byte 0   # 4
    long 0 word 44 word 310 word 60 word 380 byte 16 pstring ""   # 5 minimum
    long 0 word 70 word 310 word 86 word 380 byte 16 pstring ""   # 6 maximum
    long 0 word 94 word 310 word 114 word 380 byte 0 byte 0   # 7 colour swatch
    long 0 word 124 word 210 word 142 word 446 byte 5 pstring "Whole score" byte 0   # 8
    long 0 word 170 word 210 word 186 word 446 byte 16 pstring ""   # 9 MIDI template
    long 0 word 150 word 210 word 166 word 446 byte 136 pstring "MIDI template:"   # 10
    long 0 word 192 word 210 word 240 word 446 byte 136 pstring "Hex digits; n the channel; mm and ll the high and low 7 bits of the value" byte 0   # 11
    long 0 word 248 word 210 word 266 word 446 byte 5 pstring "Steps" byte 0   # 12
    long 0 word 44 word 210 word 60 word 300 byte 136 pstring "Minimum:"   # 13
    long 0 word 70 word 210 word 86 word 300 byte 136 pstring "Maximum:"   # 14
    long 0 word 96 word 210 word 112 word 300 byte 136 pstring "Colour:" byte 0   # 15
}

resource 'DLOG' 1153 "Transform curve" {
    word 60 word 60 word 320 word 460
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1153
    pstring "Transform curve"
}

resource 'DITL' 1153 {
    word 16
    long 0 word 224 word 310 word 244 word 390 byte 4 pstring "OK"   # 1
    long 0 word 224 word 220 word 244 word 300 byte 4 pstring "Cancel"   # 2
    long 0 word 14 word 14 word 32 word 200 byte 6 pstring "Constant value"   # 3
    long 0 word 40 word 14 word 58 word 200 byte 6 pstring "Oscillation" byte 0   # 4
    long 0 word 64 word 14 word 82 word 200 byte 6 pstring "Oscillation in steps"   # 5
    long 0 word 116 word 14 word 134 word 200 byte 6 pstring "Scale (%)" byte 0   # 6
    long 0 word 142 word 14 word 160 word 200 byte 6 pstring "Random variation"   # 7
    long 0 word 14 word 300 word 30 word 370 byte 16 pstring ""   # 8 value
    long 0 word 40 word 300 word 56 word 370 byte 16 pstring ""   # 9 amplitude
    long 0 word 64 word 300 word 80 word 340 byte 16 pstring ""   # 10 period
    long 0 word 116 word 300 word 132 word 370 byte 16 pstring ""   # 11 percent
    long 0 word 142 word 300 word 158 word 370 byte 16 pstring ""   # 12 variation
    long 0 word 88 word 210 word 106 word 390 byte 5 pstring "Start upwards" byte 0   # 13
    long 0 word 40 word 210 word 56 word 295 byte 136 pstring "Amplitude:"   # 14
    long 0 word 64 word 210 word 80 word 295 byte 136 pstring "Period:" byte 0   # 15
    long 0 word 172 word 14 word 206 word 390 byte 136 pstring "Acts on the selected range, or on the whole score when nothing is selected." byte 0   # 16
    long 0 word 64 word 345 word 80 word 396 byte 136 pstring "x 1/16 beat" byte 0   # 17
}

# Tablature and staff settings. Dialog 210 chooses the family of a staff's
# new tablature: 1 cancels, 2 fretted instruments, 3 harmonica, 4 accordion.
# Dialog 1113 sets a staff's
# bar numbers: 3 to 5 none, numbers, letters; 6 the font pop-up (its title
# is the font's name); 7 the text style; 8 framed; 9 marked bars only;
# 10 interval; 11 first bar; 12 offset; 13 prefix; 14 every staff; 15 after
# the bar header; 16 the extra setting; 17 to 20 their labels.
resource 'DLOG' 210 "Tablature" {
    word 80 word 80 word 230 word 440
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 210
    pstring "Tablature"
}

resource 'DITL' 210 {
    word 4
    long 0 word 110 word 260 word 130 word 340 byte 4 pstring "Cancel"   # 1
    long 0 word 60 word 20 word 80 word 120 byte 4 pstring "Fretted" byte 0   # 2
    long 0 word 60 word 130 word 80 word 230 byte 4 pstring "Harmonica" byte 0   # 3
    long 0 word 60 word 240 word 80 word 340 byte 4 pstring "Accordion" byte 0   # 4
    long 0 word 15 word 20 word 50 word 340 byte 8 pstring "Which kind of tablature should the staff show?"   # 5
}

# The score settings: the bars laid out, the zoom, the margins and the
# page-layout switches of a page-format block; for a document, its staves
# (item 36: the eye shows or hides a staff in the view, a double click on
# the name opens its settings, a held press drags it) and the header and
# footer editors; the blank pages before the music (item 43) and the page
# orientation (item 45, a pop-up of list 1121).
resource 'DLOG' 1042 "Score Settings" {
    word 60 word 60 word 420 word 865
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1042
    pstring "Score Settings"
}

resource 'DITL' 1042 {
    word 45
    long 0 word 325 word 705 word 345 word 785 byte 4 pstring "OK"   # 1
    long 0 word 325 word 605 word 345 word 685 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 140 word 31 word 190 byte 16 pstring ""   # 3
    long 0 word 15 word 220 word 31 word 270 byte 16 pstring ""   # 4
    long 0 word 45 word 200 word 61 word 270 byte 16 pstring ""   # 5
    long 0 word 75 word 200 word 91 word 270 byte 16 pstring ""   # 6
    long 0 word 100 word 200 word 116 word 270 byte 16 pstring ""   # 7
    long 0 word 125 word 200 word 141 word 270 byte 16 pstring ""   # 8
    long 0 word 150 word 200 word 166 word 270 byte 16 pstring ""   # 9
    long 0 word 180 word 200 word 196 word 270 byte 16 pstring ""   # 10
    long 0 word 205 word 200 word 221 word 270 byte 16 pstring ""   # 11
    long 0 word 235 word 200 word 251 word 270 byte 16 pstring ""   # 12
    long 0 word 15 word 295 word 33 word 545 byte 5 pstring "Titles on the first page"   # 13
    long 0 word 37 word 295 word 55 word 545 byte 5 pstring "Lyrics pages after the score"   # 14
    long 0 word 59 word 295 word 77 word 545 byte 5 pstring "Bar number band over the systems"   # 15
    long 0 word 81 word 295 word 99 word 545 byte 5 pstring "Full header on every system" byte 0   # 16
    long 0 word 103 word 295 word 121 word 545 byte 5 pstring "Justified systems" byte 0   # 17
    long 0 word 125 word 295 word 143 word 545 byte 5 pstring "Justify the last system too" byte 0   # 18
    long 0 word 147 word 295 word 165 word 545 byte 5 pstring "Empty bars as multi-bar rests" byte 0   # 19
    long 0 word 169 word 295 word 187 word 545 byte 5 pstring "Hide empty staves" byte 0   # 20
    long 0 word 191 word 310 word 209 word 545 byte 5 pstring "but not in the first system" byte 0   # 21
    long 0 word 213 word 295 word 231 word 545 byte 5 pstring "Spread the systems down the page"   # 22
    long 0 word 235 word 310 word 253 word 545 byte 5 pstring "but not on the last page"   # 23
    long 0 word 257 word 295 word 275 word 545 byte 5 pstring "Mirrored margins on facing pages"   # 24
    long 0 word 15 word 20 word 31 word 130 byte 8 pstring "Bars from" byte 0   # 25
    long 0 word 15 word 197 word 31 word 217 byte 8 pstring "to"   # 26
    long 0 word 45 word 20 word 61 word 190 byte 8 pstring "Zoom (%)"   # 27
    long 0 word 75 word 20 word 91 word 190 byte 8 pstring "Top margin"   # 28
    long 0 word 100 word 20 word 116 word 190 byte 8 pstring "Left margin" byte 0   # 29
    long 0 word 125 word 20 word 141 word 190 byte 8 pstring "Bottom margin" byte 0   # 30
    long 0 word 150 word 20 word 166 word 190 byte 8 pstring "Right margin"   # 31
    long 0 word 180 word 20 word 196 word 190 byte 8 pstring "First system indent" byte 0   # 32
    long 0 word 205 word 20 word 221 word 190 byte 8 pstring "Space between systems" byte 0   # 33
    long 0 word 235 word 20 word 251 word 190 byte 8 pstring "Shortest multi-bar rest" byte 0   # 34
    long 0 word 270 word 20 word 286 word 280 byte 8 pstring ""   # 35
    long 0 word 35 word 565 word 245 word 790 byte 0 pstring ""   # 36
    long 0 word 255 word 565 word 275 word 672 byte 4 pstring "Header..." byte 0   # 37
    long 0 word 255 word 683 word 275 word 790 byte 4 pstring "Footer..." byte 0   # 38
    long 0 word 15 word 565 word 31 word 790 byte 8 pstring "Staves shown in the view:" byte 0   # 39
    long 0 word 279 word 295 word 297 word 545 byte 5 pstring "Keep each system on one page"   # 40
    long 0 word 301 word 295 word 319 word 545 byte 5 pstring "Drop the systems with no staff shown"   # 41
    long 0 word 323 word 295 word 341 word 545 byte 5 pstring "Special rests as multi-bar rests"   # 42
    long 0 word 295 word 200 word 311 word 270 byte 16 pstring ""   # 43
    long 0 word 295 word 20 word 311 word 190 byte 8 pstring "Blank pages before the music"   # 44
    long 0 word 322 word 110 word 342 word 270 byte 0 pstring ""   # 45
    long 0 word 324 word 20 word 340 word 105 byte 8 pstring "Orientation" byte 0   # 46
}

resource 'DLOG' 1113 "Staff Parameters" {
    word 60 word 60 word 390 word 500
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1113
    pstring "Staff Parameters"
}

resource 'DITL' 1113 {
    word 19
    long 0 word 290 word 350 word 310 word 420 byte 4 pstring "OK"   # 1
    long 0 word 290 word 260 word 310 word 330 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 33 word 200 byte 6 pstring "No bar numbers"   # 3
    long 0 word 35 word 20 word 53 word 200 byte 6 pstring "Numbers" byte 0   # 4
    long 0 word 55 word 20 word 73 word 200 byte 6 pstring "Letters" byte 0   # 5
    long 0 word 15 word 230 word 35 word 420 byte 4 pstring ""   # 6
    long 0 word 45 word 230 word 65 word 420 byte 4 pstring "Text Style..." byte 0   # 7
    long 0 word 85 word 20 word 103 word 200 byte 5 pstring "Framed"   # 8
    long 0 word 105 word 20 word 123 word 250 byte 5 pstring "Only the marked bars"   # 9
    long 0 word 135 word 150 word 151 word 200 byte 16 pstring ""   # 10
    long 0 word 160 word 150 word 176 word 200 byte 16 pstring ""   # 11
    long 0 word 185 word 150 word 201 word 200 byte 16 pstring ""   # 12
    long 0 word 210 word 150 word 226 word 180 byte 16 pstring ""   # 13
    long 0 word 255 word 20 word 273 word 250 byte 5 pstring "Apply to every staff"   # 14
    long 0 word 85 word 230 word 103 word 420 byte 5 pstring "After the bar header"   # 15
    long 0 word 105 word 260 word 123 word 420 byte 5 pstring "Extra setting" byte 0   # 16
    long 0 word 135 word 20 word 151 word 140 byte 8 pstring "Every" byte 0   # 17
    long 0 word 160 word 20 word 176 word 140 byte 8 pstring "From bar"   # 18
    long 0 word 185 word 20 word 201 word 140 byte 8 pstring "Add" byte 0   # 19
    long 0 word 210 word 20 word 226 word 140 byte 8 pstring "Prefix"   # 20
}

# Staff groups on screen: the pop-up menu of a group (symbols, bar-line
# joins, the single-staff switch, the names dialog, deletion).
resource 'STR#' 1093 "Staff group menu" {
    "Brace" "Bracket" "Square Bracket" "Top Hook Only" "Bottom Hook Only" "No Hooks" "Invisible" "-"
    "Bar Lines per Staff" "Bar Lines Through" "Bar Lines Between Staves" "-" "Keep on a Single Staff" "-"
    "Names..." "-" "Delete Group"
}

# Graphic objects: the pop-up of a click on the graphic layer (menu 1029,
# item 1 the properties, followed by the drawing layers of menu 1154),
# and the line styles (menu 1094) and end caps (menu 1095) of line objects.
resource 'MENU' 1029 "Graphic" {
    word 1029  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Graphic"
    pstring "Properties..."  byte 0  byte 0  byte 0  byte 0   # 1
    byte 0
}

resource 'MENU' 1154 "Graphic layers" {
    word 1154  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Layer"
    pstring "Behind the Staff"  byte 0  byte 0  byte 0  byte 0   # 1: layer -1
    pstring "Behind the Notes"  byte 0  byte 0  byte 0  byte 0   # 2: layer 0
    pstring "In Front"  byte 0  byte 0  byte 0  byte 0   # 3: layer 1
    byte 0
}

# Graphic objects: the items of the contextual pop-up of score objects
# (string list 1029, item 1 the properties) and the drawing layers that
# follow it on the graphic layer (string list 1154, items 2 to 4 of the
# pop-up: layers -1, 0 and 1).
resource 'STR#' 1029 "Object pop-up" {
    "Properties..."
}

# The arc menu of a tie or slur (menu 1099): the element's dialog, the
# arc's type (items 3 to 6: types 0 to 3), the other side, a fresh
# automatic shape, and whether the shape follows the notes (item 10).
resource 'MENU' 1099 "Arc" {
    word 1099  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Arc"
    pstring "Element..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Slur"  byte 0  byte 0  byte 0  byte 0   # 3: type 0
    pstring "Phrasing Slur"  byte 0  byte 0  byte 0  byte 0   # 4: type 1
    pstring "Tie"  byte 0  byte 0  byte 0  byte 0   # 5: type 2
    pstring "Chord Line"  byte 0  byte 0  byte 0  byte 0   # 6: type 3
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Other Side"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Reshape Now"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Automatic Shape"  byte 0  byte 0  byte 0  byte 0   # 10
    byte 0
}

resource 'STR#' 1099 "Arc menu" {
    "Element..." "-" "Slur" "Phrasing Slur" "Tie" "Chord Line" "-" "Other Side" "Reshape Now" "Automatic Shape"
}

# The pop-up of a right click inside the selection of a score (string
# list 1116): the clipboard commands, then stems, beams and the tie, which
# need a selection with notes in it.
resource 'STR#' 1116 "Selection pop-up" {
    "Cut" "Copy" "Paste" "Paste Into" "Clear" "-"
    "Stems Up" "Automatic Stems" "Stems Down" "Beam" "Unbeam" "Tie"
}

# The pop-up of a dynamic mark or hairpin (string list 1115): edit, plays,
# relative, the staves it acts on (items 5 to 7: every staff, the brace
# group, the linked staves; the checked one again: this staff only), help.
resource 'STR#' 1115 "Dynamic pop-up" {
    "Edit..." "-" "Plays" "Relative" "All Staves" "Brace Group" "Linked Staves" "-" "Help"
}

# The pop-up of an octave line or a level mark (string list 1117).
resource 'STR#' 1117 "Octave line pop-up" {
    "Edit..." "-" "Plays" "Visible"
}

# The staves a dynamic acts on, by mode 0 to 3.
resource 'STR#' 1143 "Dynamic modes" {
    "This Staff" "Linked Staves" "Brace Group" "All Staves"
}

# The dynamics object editor (dialog 1099): OK, Cancel, the plays check box,
# the mode button (string list 1143), the level and end level sliders, the
# mark button, the text field, relative, visible, the size slider, the
# angle dial, the pass check boxes 13 to 42 and the rest of the pass area
# (43 to 56). Items the object's kind does not use are hidden and the
# dialog closes the bands they leave.
resource 'DLOG' 1099 "Dynamic" {
    word 40 word 40 word 364 word 510
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1099
    pstring "Dynamic"
}

resource 'DITL' 1099 {
    word 55
    long 0 word 12 word 370 word 32 word 450 byte 4 pstring "OK"   # 1 OK
    long 0 word 40 word 370 word 60 word 450 byte 4 pstring "Cancel"   # 2 Cancel
    long 0 word 42 word 20 word 60 word 100 byte 5 pstring "Plays" byte 0   # 3 plays
    long 0 word 12 word 100 word 32 word 250 byte 0 byte 0   # 4 mode button
    long 0 word 100 word 20 word 140 word 330 byte 136 pstring "1099"   # 5 level slider
    long 0 word 146 word 20 word 186 word 330 byte 136 pstring "1100"   # 6 end level slider (hairpins)
    long 0 word 12 word 20 word 32 word 90 byte 0 byte 0   # 7 mark button
    long 0 word 70 word 20 word 92 word 340 byte 0 byte 0   # 8 text field
    long 0 word 42 word 110 word 60 word 200 byte 5 pstring "Relative"   # 9 relative
    long 0 word 42 word 210 word 60 word 300 byte 5 pstring "Visible" byte 0   # 10 visible
    long 0 word 192 word 20 word 232 word 330 byte 136 pstring "1101"   # 11 size slider
    long 0 word 110 word 350 word 134 word 430 byte 0 byte 0   # 12 angle dial
    long 0 word 262 word 20 word 280 word 62 byte 5 pstring "1" byte 0   # 13 pass 1
    long 0 word 262 word 64 word 280 word 106 byte 5 pstring "2" byte 0   # 14 pass 2
    long 0 word 262 word 108 word 280 word 150 byte 5 pstring "3" byte 0   # 15 pass 3
    long 0 word 262 word 152 word 280 word 194 byte 5 pstring "4" byte 0   # 16 pass 4
    long 0 word 262 word 196 word 280 word 238 byte 5 pstring "5" byte 0   # 17 pass 5
    long 0 word 262 word 240 word 280 word 282 byte 5 pstring "6" byte 0   # 18 pass 6
    long 0 word 262 word 284 word 280 word 326 byte 5 pstring "7" byte 0   # 19 pass 7
    long 0 word 262 word 328 word 280 word 370 byte 5 pstring "8" byte 0   # 20 pass 8
    long 0 word 262 word 372 word 280 word 414 byte 5 pstring "9" byte 0   # 21 pass 9
    long 0 word 262 word 416 word 280 word 458 byte 5 pstring "10"   # 22 pass 10
    long 0 word 282 word 20 word 300 word 62 byte 5 pstring "11"   # 23 pass 11
    long 0 word 282 word 64 word 300 word 106 byte 5 pstring "12"   # 24 pass 12
    long 0 word 282 word 108 word 300 word 150 byte 5 pstring "13"   # 25 pass 13
    long 0 word 282 word 152 word 300 word 194 byte 5 pstring "14"   # 26 pass 14
    long 0 word 282 word 196 word 300 word 238 byte 5 pstring "15"   # 27 pass 15
    long 0 word 282 word 240 word 300 word 282 byte 5 pstring "16"   # 28 pass 16
    long 0 word 282 word 284 word 300 word 326 byte 5 pstring "17"   # 29 pass 17
    long 0 word 282 word 328 word 300 word 370 byte 5 pstring "18"   # 30 pass 18
    long 0 word 282 word 372 word 300 word 414 byte 5 pstring "19"   # 31 pass 19
    long 0 word 282 word 416 word 300 word 458 byte 5 pstring "20"   # 32 pass 20
    long 0 word 302 word 20 word 320 word 62 byte 5 pstring "21"   # 33 pass 21
    long 0 word 302 word 64 word 320 word 106 byte 5 pstring "22"   # 34 pass 22
    long 0 word 302 word 108 word 320 word 150 byte 5 pstring "23"   # 35 pass 23
    long 0 word 302 word 152 word 320 word 194 byte 5 pstring "24"   # 36 pass 24
    long 0 word 302 word 196 word 320 word 238 byte 5 pstring "25"   # 37 pass 25
    long 0 word 302 word 240 word 320 word 282 byte 5 pstring "26"   # 38 pass 26
    long 0 word 302 word 284 word 320 word 326 byte 5 pstring "27"   # 39 pass 27
    long 0 word 302 word 328 word 320 word 370 byte 5 pstring "28"   # 40 pass 28
    long 0 word 302 word 372 word 320 word 414 byte 5 pstring "29"   # 41 pass 29
    long 0 word 302 word 416 word 320 word 458 byte 5 pstring "30"   # 42 pass 30
    long 0 word 242 word 20 word 258 word 200 byte 136 pstring "Passes played" byte 0   # 43 passes label
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 44 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 45 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 46 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 47 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 48 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 49 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 50 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 51 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 52 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 53 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 54 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 55 pass area
    long 0 word 242 word 20 word 242 word 20 byte 0 byte 0   # 56 pass area
}

resource 'POTA' 1099 "Dynamic level" {
    title "Level" minimum 0 maximum 200 flags 0x80
}

resource 'POTA' 1100 "Dynamic end level" {
    title "End level" minimum 0 maximum 200 flags 0x80
}

resource 'POTA' 1101 "Dynamic size" {
    title "Size" minimum 10 maximum 400 flags 0x80
}

resource 'POTA' 238 "Level mark" {
    title "Level" minimum 0 maximum 200 flags 0x80
}

resource 'STR#' 1154 "Graphic layers" {
    "Behind the Staff" "Behind the Notes" "In Front"
}

resource 'MENU' 1094 "Line styles" {
    word 1094  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Line Style"
    pstring "Solid"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Dashed"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Dotted"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Wavy"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Curve"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Curve, Thin Ends"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Dotted Curve"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Dashed Curve"  byte 0  byte 0  byte 0  byte 0   # 8
    byte 0
}

resource 'MENU' 1095 "Line ends" {
    word 1095  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Line End"
    pstring "None"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Hook Up"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Hook Down"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Bar"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Arrow"  byte 0  byte 0  byte 0  byte 0   # 5
    byte 0
}

# The line style dialog of a line object (BreStyleObjetGraphique): the
# sample (user item 3), the pattern, end and layer pop-up buttons (4, 6, 7,
# 11, lists 1094, 1095 and 1154), the thickness slider (5, 'POTA' 1169),
# the colour swatch (8) and the two options (9, 10).
resource 'DLOG' 1169 "Line Style" {
    word 60 word 60 word 330 word 500
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1169
    pstring "Line Style" byte 0
}

resource 'DITL' 1169 {
    word 16
    long 0 word 236 word 350 word 256 word 420 byte 4 pstring "OK"   # 1
    long 0 word 236 word 260 word 256 word 330 byte 4 pstring "Cancel"   # 2
    long 0 word 16 word 20 word 52 word 420 byte 0 pstring ""   # 3 sample
    long 0 word 66 word 130 word 86 word 300 byte 0 pstring ""   # 4 pattern
    long 0 word 96 word 130 word 130 word 420 byte 0 pstring ""   # 5 thickness
    long 0 word 140 word 130 word 160 word 260 byte 0 pstring ""   # 6 start
    long 0 word 140 word 290 word 160 word 420 byte 0 pstring ""   # 7 end
    long 0 word 66 word 340 word 86 word 420 byte 0 pstring ""   # 8 colour
    long 0 word 172 word 20 word 190 word 220 byte 5 pstring "Anchored to time"   # 9
    long 0 word 172 word 230 word 190 word 420 byte 5 pstring "Erase background"   # 10
    long 0 word 200 word 130 word 220 word 300 byte 0 pstring ""   # 11 layer
    long 0 word 68 word 20 word 84 word 125 byte 8 pstring "Line:" byte 0   # 12
    long 0 word 104 word 20 word 120 word 125 byte 8 pstring "Thickness:"   # 13
    long 0 word 142 word 20 word 158 word 125 byte 8 pstring "Ends:" byte 0   # 14
    long 0 word 202 word 20 word 218 word 125 byte 8 pstring "Layer:"   # 15
    long 0 word 68 word 300 word 84 word 338 byte 8 pstring "Colour"   # 16
    long 0 word 142 word 262 word 158 word 288 byte 8 pstring "to"   # 17
}

resource 'POTA' 1169 "Line thickness" {
    title "" minimum 1 maximum 24 flags 0x80
}

# Selection edits: alert 211 asks for the axis of the mirror command. Item 1
# cancels; item n >= 2 mirrors around the degree 2 * n - 4 scale steps above
# the key's tonic.
resource 'ALRT' 211 {
    word 80  word 100  word 220  word 560
    word 211
    word 0
}

resource 'DITL' 211 {
    word 4
    long 0  word 100  word 10  word 120  word 100  byte 4  pstring "Cancel"
    long 0  word 100  word 110  word 120  word 220  byte 4  pstring "Tonic"  byte 0
    long 0  word 100  word 230  word 120  word 340  byte 4  pstring "Third"  byte 0
    long 0  word 100  word 350  word 120  word 450  byte 4  pstring "Fifth"  byte 0
    long 0  word 10  word 60  word 80  word 450  byte 8  pstring "Mirror the selected notes around which degree of the key?"
}

# Gregorian staves: the cursor of a note being dragged (cursor 24, a
# four-way arrow). One bit per pixel: the 'crsr' header (type 0x8001, pixel
# map at 96, pixels at 146), the one-bit image and mask, the hot spot, the
# pixel map (row bytes 2, 16 x 16, colour table at 178), the pixels and a
# two-entry table, white then black.
resource 'crsr' 224 "Move neume note" {
    word 0x8001  long 96  long 146  long 0  word 0  long 0
    hex "0100 0380 07C0 0100 0100 1110 3118 7FFC 3118 1110 0100 0100 07C0 0380 0100 0000"
    hex "07C0 0FE0 0FE0 0FE0 3BB8 7BBC FFFE FFFE FFFE 7BBC 3BB8 0FE0 0FE0 0FE0 07C0 0380"
    word 7  word 7  long 0  long 0
    long 0  word 0x8002  word 0  word 0  word 16  word 16  word 0  word 0  long 0
    long 0x00480000  long 0x00480000  word 0  word 1  word 1  word 1  long 0  long 178  long 0
    hex "0100 0380 07C0 0100 0100 1110 3118 7FFC 3118 1110 0100 0100 07C0 0380 0100 0000"
    long 0  word 0  word 1
    word 0  word 0xFFFF  word 0xFFFF  word 0xFFFF
    word 1  word 0  word 0  word 0
}

# Note marks: the names of the seven placements in their palette order
# (above the staff, below the staff, above, below, left and right of the
# note, at the note's point), and the pop-up of a text or object mark
# (edit, style, the four rotations, hidden, follows the stem, active).
resource 'STR#' 1048 "Mark placements" {
    "Above the Staff" "Below the Staff" "Above the Note" "Below the Note" "Left of the Note" "Right of the Note"
    "At the Note"
}

resource 'MENU' 1133 "Text mark" {
    word 1133  hex "0000000000000000"  long 0xFFFFFFBF
    pstring "Text Mark"
    pstring "Edit..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Edit Style..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Horizontal"  byte 0  byte 0  byte 0  byte 0   # 3: angle 0
    pstring "Rotate 90 Degrees"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Upside Down"  byte 0  byte 0  byte 0  byte 0   # 5: angle 180
    pstring "Rotate -90 Degrees"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Hidden"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Follow the Stem"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Active"  byte 0  byte 0  byte 0  byte 0   # 10
    byte 0
}
# Tuplets and accompaniment definitions (Nolets, Accompagnement): dialog
# 1043 edits a tuplet (1 OK, 2 Cancel; 3 and 4 the ratio n and m, hidden
# with label 19 when the ratio is not editable; radio buttons 5 to 7 the
# bracket style, 9 to 11 the number style; 12 and 16 check boxes; 13 and
# 14 the end offsets, 8 the number offset, 15 the hook length or, with the
# ratio style, the ratio text value labelled by item 22). Menu 1108 is the
# tuplet pop-up menu. 'ALRT' 134 asks what becomes of an accompaniment
# definition whose source staff ^0 is removed (1 cancels, 2 keeps, 3
# deletes the definition).
resource 'DLOG' 1043 "Tuplet" {
    word 40 word 40 word 330 word 470   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1043                           # item list
    pstring "Tuplet"
}

# Swing and humanise (1097), shortened bars (1148) and the surround speaker
# dialog (1186). Item 2 cancels in each. The swing pictures 307 to 312 are
# interface images; items 5 to 9 preset the swing slider. The duration
# pop-up of 1148 is drawn by item 4 and hit through item 5 over it.
resource 'DLOG' 1097 "Swing" {
    word 40 word 40 word 330 word 470   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1097                           # item list
    pstring "Swing"
}

resource 'DITL' 1043 {
    word 21
    long 0 word 255 word 340 word 275 word 410 byte 4 pstring "OK"   # 1
    long 0 word 255 word 250 word 275 word 330 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 31 word 50 byte 16 pstring ""   # 3
    long 0 word 15 word 190 word 31 word 220 byte 16 pstring ""   # 4
    long 0 word 50 word 20 word 68 word 190 byte 6 pstring "No bracket"   # 5
    long 0 word 72 word 20 word 90 word 190 byte 6 pstring "Bracket" byte 0   # 6
    long 0 word 94 word 20 word 112 word 190 byte 6 pstring "Solid line"   # 7
    long 0 word 190 word 360 word 206 word 400 byte 16 pstring ""   # 8
    long 0 word 50 word 220 word 68 word 400 byte 6 pstring "Number"   # 9
    long 0 word 72 word 220 word 90 word 400 byte 6 pstring "Ratio" byte 0   # 10
    long 0 word 94 word 220 word 112 word 400 byte 6 pstring "No number" byte 0   # 11
    long 0 word 125 word 20 word 143 word 400 byte 5 pstring "Bracket along the note heads"   # 12
    long 0 word 160 word 150 word 176 word 190 byte 16 pstring ""   # 13
    long 0 word 160 word 250 word 176 word 290 byte 16 pstring ""   # 14
    long 0 word 190 word 150 word 206 word 190 byte 16 pstring ""   # 15
    long 0 word 220 word 20 word 238 word 400 byte 5 pstring "Alternate number style"   # 16
    long 0 word 190 word 230 word 206 word 355 byte 136 pstring "Number offset:"   # 17
    long 0 word 160 word 20 word 176 word 145 byte 136 pstring "End offsets:"   # 18
    long 0 word 15 word 60 word 31 word 185 byte 136 pstring "notes in the time of"   # 19
    long 0 word 160 word 200 word 176 word 245 byte 136 pstring "x, y"   # 20
    long 0 word 190 word 20 word 206 word 80 byte 136 pstring "Hook:" byte 0   # 21
    long 0 word 190 word 85 word 206 word 145 byte 136 pstring ""   # 22
}

resource 'MENU' 1108 "Tuplet" {
    word 1108  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Tuplet"
    pstring "Settings..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "No Bracket"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Bracket"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Solid Line"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Number"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Ratio"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "No Number"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Bracket Along the Note Heads"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Alternate Number Style"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Level Bracket"  byte 0  byte 0  byte 0  byte 0   # 14
    byte 0
}

resource 'ALRT' 134 {
    word 80 word 100 word 230 word 520   # bounds: top, left, bottom, right
    word 134                             # item list
    word 0                               # default item 1
}

resource 'DITL' 134 {
    word 3
    long 0 word 115 word 320 word 135 word 400 byte 4 pstring "Cancel"   # 1
    long 0 word 115 word 230 word 135 word 310 byte 4 pstring "Keep"   # 2
    long 0 word 115 word 100 word 135 word 220 byte 4 pstring "Delete It" byte 0   # 3
    long 0 word 15 word 70 word 100 word 400 byte 8 pstring "The staff \"^0\" gives the chords of an accompaniment definition. Keep the definition without its source, or delete it?" byte 0   # 4
}

resource 'DITL' 1097 {
    word 11
    long 0 word 250 word 340 word 270 word 410 byte 4 pstring "OK"   # 1 
    long 0 word 250 word 250 word 270 word 320 byte 4 pstring "Cancel"   # 2 
    long 0 word 26 word 20 word 70 word 410 byte 136 pstring "1097"   # 3 swing amount slider, title above and value below its track
    long 0 word 70 word 20 word 110 word 70 byte 0 pstring ""   # 4 straight eighths
    long 0 word 70 word 90 word 110 word 140 byte 0 pstring ""   # 5 preset 0 %
    long 0 word 70 word 160 word 110 word 210 byte 0 pstring ""   # 6 preset 25 %
    long 0 word 70 word 230 word 110 word 280 byte 0 pstring ""   # 7 preset 34 %
    long 0 word 70 word 300 word 110 word 350 byte 0 pstring ""   # 8 preset 50 %
    long 0 word 70 word 370 word 110 word 420 byte 0 pstring ""   # 9 preset 75 %
    long 0 word 150 word 20 word 194 word 410 byte 136 pstring "1098"   # 10 random delay slider, title above and value below its track
    long 0 word 10 word 10 word 125 word 420 byte 128 pstring ""   # 11 swing group
    long 0 word 140 word 10 word 200 word 420 byte 128 pstring ""   # 12 humanise group
}

resource 'POTA' 1097 "Swing amount" {
    title "Swing" minimum 0 maximum 100 flags 0x80
}

resource 'POTA' 1098 "Random delay" {
    title "Random delay" minimum 0 maximum 100 flags 0x80
}

resource 'DLOG' 1148 "Short Bar" {
    word 40 word 40 word 200 word 400   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1148                           # item list
    pstring "Short Bar"
}

resource 'DITL' 1148 {
    word 6
    long 0 word 120 word 270 word 140 word 340 byte 4 pstring "OK"   # 1 
    long 0 word 120 word 180 word 140 word 250 byte 4 pstring "Cancel"   # 2 
    long 0 word 20 word 150 word 36 word 210 byte 16 pstring ""   # 3 bar number
    long 0 word 44 word 150 word 104 word 196 byte 0 pstring ""   # 4 the chosen duration, drawn as a note
    long 0 word 66 word 204 word 82 word 340 byte 0 pstring ""   # 5 duration selector (scroll bar)
    long 0 word 20 word 20 word 36 word 140 byte 136 pstring "Before bar:" byte 0   # 6 bar label
    long 0 word 66 word 20 word 82 word 140 byte 136 pstring "Duration:" byte 0   # 7 
}

resource 'DLOG' 1186 "Speakers" {
    word 40 word 40 word 440 word 400   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1186                           # item list
    pstring "Speakers"
}

resource 'DITL' 1186 {
    word 3
    long 0 word 360 word 270 word 380 word 340 byte 4 pstring "OK"   # 1 
    long 0 word 360 word 180 word 380 word 250 byte 4 pstring "Cancel"   # 2 
    long 0 word 20 word 20 word 340 word 340 byte 0 pstring ""   # 3 the room and its speakers
    long 0 word 360 word 20 word 380 word 100 byte 4 pstring "Test"   # 4 
}

# Genres: a tree of up to four levels, a string's level being its count of
# leading '*'.
resource 'STR#' 1078 "Genres" {
    "Classical"
    "*Medieval"
    "*Renaissance"
    "*Baroque"
    "**Concerto"
    "**Suite"
    "*Classical period"
    "**Symphony"
    "**Sonata"
    "**String quartet"
    "*Romantic"
    "**Lied"
    "**Opera"
    "*Contemporary"
    "Jazz"
    "*Swing"
    "*Bebop"
    "*Cool jazz"
    "*Modal jazz"
    "*Jazz fusion"
    "Blues"
    "*Delta blues"
    "*Chicago blues"
    "Rock"
    "*Rock and roll"
    "*Hard rock"
    "*Progressive rock"
    "Pop"
    "Folk"
    "*Celtic"
    "*Country"
    "World"
    "*Latin"
    "**Bossa nova"
    "**Salsa"
    "**Tango"
    "*African"
    "*Asian"
    "Sacred"
    "*Gregorian chant"
    "*Hymn"
    "*Gospel"
    "Film and stage"
    "*Musical"
    "*Film score"
    "Electronic"
    "Education"
    "*Exercise"
    "*Method"
}

# Document information (InfosDocument): dialog 1032. Items 1 OK, 2 Cancel; 3-5, 6-8 and 9-11
# the label, box and edit button of the three texts (the title, the composer
# line and the remarks, which page 1 prints above the music); 12-15 the colour tags;
# 16-19 the web address (17 field, 19 link), 20-23 the e-mail address (21
# field, 23 link), 24-26 the notice (25 field, 26 its read-only display);
# 27 the show-when-opened switch; 28 the statistics.
# The help pages of the dialogs ('Htmh' n: the page of dialog n, or of the
# tab whose item list is n), in the documentation's language folder, with
# an optional anchor; a dialog with a page shows the help button.
resource 'Htmh' 1032 "Document Information" {
    cstring "document.htm#information"
}

resource 'Htmh' 1099 "Dynamic" {
    cstring "dynamics.htm"
}

resource 'Htmh' 6018 "Clef" {
    cstring "clef.htm"
}

resource 'Htmh' 1060 "Clef, Key and Time" {
    cstring "clef.htm"
}

resource 'DLOG' 1032 "Document Information" {
    word 50 word 60 word 510 word 580
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1032
    pstring "Document Information"
}

resource 'DITL' 1032 {
    word 27
    long 0 word 430 word 420 word 450 word 500 byte 4 pstring "OK"   # 1
    long 0 word 430 word 330 word 450 word 410 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 20 word 26 word 200 byte 8 pstring "Title" byte 0   # 3
    long 0 word 28 word 20 word 78 word 420 byte 0 pstring ""   # 4
    long 0 word 28 word 430 word 48 word 500 byte 4 pstring "Edit..." byte 0   # 5
    long 0 word 84 word 20 word 100 word 200 byte 8 pstring "Composer"   # 6
    long 0 word 102 word 20 word 152 word 420 byte 0 pstring ""   # 7
    long 0 word 102 word 430 word 122 word 500 byte 4 pstring "Edit..." byte 0   # 8
    long 0 word 158 word 20 word 174 word 200 byte 8 pstring "Remarks" byte 0   # 9
    long 0 word 176 word 20 word 226 word 420 byte 0 pstring ""   # 10
    long 0 word 176 word 430 word 196 word 500 byte 4 pstring "Edit..." byte 0   # 11
    long 0 word 236 word 20 word 252 word 140 byte 8 pstring "Colour tags" byte 0   # 12
    long 0 word 236 word 150 word 252 word 180 byte 0 pstring ""   # 13
    long 0 word 236 word 190 word 252 word 220 byte 0 pstring ""   # 14
    long 0 word 236 word 230 word 252 word 260 byte 0 pstring ""   # 15
    long 0 word 264 word 20 word 280 word 140 byte 8 pstring "Web page"   # 16
    long 0 word 262 word 150 word 278 word 420 byte 16 pstring ""   # 17
    long 0 word 262 word 425 word 278 word 430 byte 8 pstring ""   # 18
    long 0 word 262 word 435 word 278 word 500 byte 0 pstring ""   # 19
    long 0 word 292 word 20 word 308 word 140 byte 8 pstring "E-mail"   # 20
    long 0 word 290 word 150 word 306 word 420 byte 16 pstring ""   # 21
    long 0 word 290 word 425 word 306 word 430 byte 8 pstring ""   # 22
    long 0 word 290 word 435 word 306 word 500 byte 0 pstring ""   # 23
    long 0 word 320 word 20 word 336 word 140 byte 8 pstring "Notice"   # 24
    long 0 word 318 word 150 word 334 word 500 byte 16 pstring ""   # 25
    long 0 word 318 word 150 word 334 word 500 byte 128 pstring ""   # 26
    long 0 word 346 word 20 word 364 word 400 byte 5 pstring "Show this information when the document opens" byte 0   # 27
    long 0 word 372 word 20 word 420 word 500 byte 128 pstring ""   # 28
}

# Header tools and velocity: the velocity dialog (1014) and the pop-up
# menus on a clef (1109), a key signature (1110) and a time signature (1111).
resource 'DLOG' 1014 "Velocity" {
    word 40 word 40 word 250 word 400   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1014                           # item list
    pstring "Velocity"
}

resource 'DITL' 1014 {
    word 12
    long 0 word 175 word 270 word 195 word 340 byte 4 pstring "OK"   # 1
    long 0 word 175 word 180 word 195 word 250 byte 4 pstring "Cancel"   # 2
    long 0 word 20 word 20 word 38 word 160 byte 6 pstring "Fixed value" byte 0   # 3
    long 0 word 20 word 170 word 36 word 220 byte 16 pstring ""   # 4
    long 0 word 50 word 20 word 68 word 160 byte 6 pstring "Percentage"   # 5
    long 0 word 50 word 170 word 66 word 220 byte 16 pstring ""   # 6
    long 0 word 80 word 20 word 98 word 160 byte 6 pstring "Ramp from" byte 0   # 7
    long 0 word 80 word 170 word 96 word 220 byte 16 pstring ""   # 8
    long 0 word 80 word 250 word 96 word 300 byte 16 pstring ""   # 9
    long 0 word 110 word 20 word 128 word 160 byte 6 pstring "Add" byte 0   # 10
    long 0 word 110 word 170 word 126 word 220 byte 16 pstring ""   # 11
    long 0 word 80 word 225 word 96 word 245 byte 136 pstring "to"   # 12
    long 0 word 140 word 20 word 156 word 340 byte 136 pstring "Velocities range from 0 to 127." byte 0   # 13
}

resource 'STR#' 1109 "Clef" {
    "Change Clef..."   # 1
    "-"   # 2
    "Show Clef"   # 3
    "Hide Staff From Here"   # 4
    "Courtesy Clef"   # 5
    "-"   # 6
    "Treble Clef"   # 7
    "Bass Clef"   # 8
    "Alto Clef"   # 9
    "-"   # 10
    "Help"   # 11
}

resource 'STR#' 1110 "Key Signature" {
    "Change Key..."   # 1
    "-"   # 2
    "Show Key Signature"   # 3
    "Courtesy Key Signature"   # 4
    "-"   # 5
    "-"   # 6
    "-"   # 7
    "-"   # 8
    "-"   # 9
    "-"   # 10
    "Help"   # 11
}

resource 'STR#' 1111 "Time Signature" {
    "Change Time Signature..."   # 1
    "-"   # 2
    "Show Time Signature"   # 3
    "Courtesy Time Signature"   # 4
    "-"   # 5
    "Help"   # 6
}

# Views: the names of the four view bindings (every view, the default view,
# the views of the staff, no view), and the pop-up of the print preview
# (page settings, reset of the layout adjustments, page objects).
resource 'STR#' 1114 "View bindings" {
    "All Views" "Default View" "Views of the Staff" "No View"
}

resource 'STR#' 1030 "Preview menu" {
    "Page Settings..." "Reset Layout Adjustments" "Page Objects..."
}

# The default style of an accompaniment song that names none, by the last
# character of the song's extension: entry n for "1" to "9", then "A" is
# 10, "B" 11 and so on.
resource 'STR#' 1230 "Default song styles" {
    "ZZJAZZ.STY" "ZZCOUN12.STY" "ZZCOUNTR.STY" "ZZBOSSA.STY" "ZZETHNIC.STY" "ZZBLUES.STY"
    "ZZBLUESE.STY" "ZZWALTZ.STY" "ZZPOPBAL.STY" "ZZSHUFRK.STY" "ZZLTROCK.STY" "ZZMEDROC.STY"
    "ZZHVROCK.STY" "ZZMIAMI.STY" "ZZMILPOP.STY" "ZZFUNK.STY" "ZZJAZWLZ.STY" "ZZRHUMBA.STY"
    "ZZCHACHA.STY" "ZZBOUNCE.STY" "ZZIRISH.STY" "ZZPBAL12.STY" "ZZCOUN2.STY" "ZZREGGAE.STY"
}

# Name dialogs, fit to pages: the audio-track staff's name and display
# dialog 1125, the staff names dialog 1147, the staff-group names dialog
# 1168 and the fit-to-pages dialog 1166; the name position (1041) and name
# alignment (1102) pop-ups, whose entry n stands for the value n - 2.
resource 'STR#' 1041 "Name position" {
    "Right" "Left" "Centred"
}

resource 'STR#' 1102 "Name alignment" {
    "From the system" "Up to the system" "Centred on the system's edge"
}

resource 'DLOG' 1125 "Audio track name" {
    word 40 word 40 word 290 word 510
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1125
    pstring "Audio Track"
}
resource 'DITL' 1125 {
    word 19
    long 0 word 250 word 380 word 270 word 450 byte 4 pstring "OK"   # 1
    long 0 word 250 word 300 word 270 word 370 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 85 word 44 word 300 byte 0 pstring ""   # 3
    long 0 word 12 word 385 word 32 word 460 byte 0 pstring ""   # 4
    long 0 word 54 word 20 word 70 word 160 byte 6 pstring "No name" byte 0   # 5
    long 0 word 54 word 165 word 70 word 320 byte 6 pstring "First system only" byte 0   # 6
    long 0 word 54 word 325 word 70 word 460 byte 6 pstring "Every system"   # 7
    long 0 word 82 word 20 word 84 word 460 byte 0 pstring ""   # 8
    long 0 word 176 word 20 word 196 word 180 byte 4 pstring "Staff Settings..." byte 0   # 9
    long 0 word 94 word 20 word 110 word 160 byte 5 pstring "Frame" byte 0   # 10
    long 0 word 94 word 165 word 110 word 195 byte 0 pstring ""   # 11
    long 0 word 94 word 305 word 110 word 335 byte 0 pstring ""   # 12
    long 0 word 118 word 20 word 134 word 160 byte 5 pstring "Waveform"   # 13
    long 0 word 118 word 165 word 134 word 195 byte 0 pstring ""   # 14
    long 0 word 142 word 20 word 158 word 160 byte 5 pstring "Time"   # 15
    long 0 word 140 word 165 word 160 word 300 byte 4 pstring "Time Style..." byte 0   # 16
    long 0 word 210 word 20 word 226 word 460 byte 5 pstring "Apply to every audio track staff"   # 17
    long 0 word 14 word 20 word 30 word 80 byte 8 pstring "Name:" byte 0   # 18
    long 0 word 14 word 320 word 30 word 380 byte 8 pstring "Position:" byte 0   # 19
    long 0 word 94 word 215 word 110 word 300 byte 8 pstring "Background"   # 20
}

resource 'DLOG' 1147 "Staff names" {
    word 40 word 40 word 350 word 600
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1147
    pstring "Staff Names"
}
resource 'DITL' 1147 {
    word 22
    long 0 word 280 word 460 word 300 word 540 byte 4 pstring "OK"   # 1
    long 0 word 280 word 370 word 300 word 450 byte 4 pstring "Cancel"   # 2
    long 0 word 280 word 20 word 300 word 110 byte 4 pstring "Preview" byte 0   # 3
    long 0 word 30 word 20 word 62 word 300 byte 0 pstring ""   # 4
    long 0 word 142 word 145 word 162 word 300 byte 0 pstring ""   # 5
    long 0 word 30 word 375 word 46 word 415 byte 0 pstring ""   # 6
    long 0 word 30 word 425 word 46 word 465 byte 0 pstring ""   # 7
    long 0 word 94 word 20 word 126 word 300 byte 0 pstring ""   # 8
    long 0 word 94 word 375 word 110 word 415 byte 0 pstring ""   # 9
    long 0 word 94 word 425 word 110 word 465 byte 0 pstring ""   # 10
    long 0 word 144 word 330 word 160 word 540 byte 6 pstring "No name" byte 0   # 11
    long 0 word 166 word 330 word 182 word 540 byte 6 pstring "On the first system only"   # 12
    long 0 word 188 word 330 word 204 word 540 byte 6 pstring "On every system" byte 0   # 13
    long 0 word 220 word 20 word 222 word 540 byte 0 pstring ""   # 14
    long 0 word 26 word 490 word 66 word 530 byte 0 pstring ""   # 15
    long 0 word 90 word 490 word 130 word 530 byte 0 pstring ""   # 16
    long 0 word 168 word 145 word 188 word 300 byte 0 pstring ""   # 17
    long 0 word 10 word 20 word 26 word 300 byte 8 pstring "Name on the first system"   # 18
    long 0 word 30 word 320 word 46 word 370 byte 8 pstring "Offset"   # 19
    long 0 word 74 word 20 word 90 word 300 byte 8 pstring "Name on the other systems" byte 0   # 20
    long 0 word 94 word 320 word 110 word 370 byte 8 pstring "Offset"   # 21
    long 0 word 144 word 20 word 160 word 140 byte 8 pstring "Text position" byte 0   # 22
    long 0 word 170 word 20 word 186 word 140 byte 8 pstring "Alignment" byte 0   # 23
}

resource 'DLOG' 1168 "Staff group names" {
    word 40 word 40 word 230 word 600
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1168
    pstring "Group Names"
}
resource 'DITL' 1168 {
    word 14
    long 0 word 150 word 460 word 170 word 540 byte 4 pstring "OK"   # 1
    long 0 word 150 word 370 word 170 word 450 byte 4 pstring "Cancel"   # 2
    long 0 word 150 word 20 word 170 word 110 byte 4 pstring "Preview" byte 0   # 3
    long 0 word 30 word 20 word 62 word 300 byte 0 pstring ""   # 4
    long 0 word 30 word 375 word 46 word 415 byte 0 pstring ""   # 5
    long 0 word 30 word 425 word 46 word 465 byte 0 pstring ""   # 6
    long 0 word 94 word 20 word 126 word 300 byte 0 pstring ""   # 7
    long 0 word 94 word 375 word 110 word 415 byte 0 pstring ""   # 8
    long 0 word 94 word 425 word 110 word 465 byte 0 pstring ""   # 9
    long 0 word 26 word 490 word 66 word 530 byte 0 pstring ""   # 10
    long 0 word 90 word 490 word 130 word 530 byte 0 pstring ""   # 11
    long 0 word 10 word 20 word 26 word 300 byte 8 pstring "Name on the first system"   # 12
    long 0 word 30 word 320 word 46 word 370 byte 8 pstring "Offset"   # 13
    long 0 word 74 word 20 word 90 word 300 byte 8 pstring "Name on the other systems" byte 0   # 14
    long 0 word 94 word 320 word 110 word 370 byte 8 pstring "Offset"   # 15
}

resource 'DLOG' 1166 "Fit to pages" {
    word 40 word 40 word 160 word 400
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1166
    pstring "Fit to Pages"
}
resource 'DITL' 1166 {
    word 4
    long 0 word 85 word 270 word 105 word 340 byte 4 pstring "OK"   # 1
    long 0 word 85 word 180 word 105 word 250 byte 4 pstring "Cancel"   # 2
    long 0 word 20 word 200 word 36 word 250 byte 16 pstring ""   # 3
    long 0 word 50 word 20 word 68 word 340 byte 5 pstring "Refit the staves' heights first" byte 0   # 4
    long 0 word 20 word 20 word 36 word 190 byte 8 pstring "Number of pages" byte 0   # 5
}

# The choice of one document among several: an archive's documents (BreZip,
# which hides items 4 and 5) and the tunes of an ABC file (BreAbcLecture).
# Items 1 open, 2 cancel, 3 the list (a user item), 4 listen to the
# selected tune, 5 stop listening, 6 the prompt.
resource 'DLOG' 1074 "Choose a document" {
    word 60 word 60 word 320 word 440   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1074                           # item list
    pstring "Choose a document"
}

resource 'DITL' 1074 {
    word 5
    long 0 word 225 word 290 word 245 word 360 byte 4 pstring "Open"   # 1
    long 0 word 225 word 200 word 245 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 40 word 20 word 210 word 360 byte 0 pstring ""   # 3
    long 0 word 225 word 20 word 245 word 90 byte 4 pstring "Listen"   # 4
    long 0 word 225 word 100 word 245 word 170 byte 4 pstring "Stop"   # 5
    long 0 word 12 word 20 word 32 word 360 byte 8 pstring "Choose the document to open:"   # 6
}

# The chooser among the lyrics staves (BreChoixPorteesParoles): their
# names (3), all of them (4, hidden when the command takes one staff) and
# the chosen staff's lyrics (5). The title is the document window's.
resource 'DLOG' 1082 "Choose a lyrics staff" {
    word 60 word 60 word 340 word 460   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1082                           # item list
    pstring "Choose a lyrics staff"
}

resource 'DITL' 1082 {
    word 4
    long 0 word 245 word 300 word 265 word 380 byte 4 pstring "OK"   # 1
    long 0 word 245 word 120 word 265 word 200 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 20 word 152 word 380 byte 0 pstring ""   # 3
    long 0 word 245 word 210 word 265 word 290 byte 4 pstring "All staves"   # 4
    long 0 word 160 word 20 word 236 word 380 byte 8 pstring ""   # 5
}

# The sound base's instrument mapping (BreCorrespondanceBase): the base's
# standard instruments and usable kits (5), what the selected one is sent
# to among the base's instruments and kits (6), back to the base's own
# choices (3) and clear every mapping (4).
resource 'DLOG' 1163 "Sound-Base Instruments" {
    word 60 word 60 word 460 word 680   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1163                           # item list
    pstring "Sound-Base Instruments"
}

resource 'DITL' 1163 {
    word 7
    long 0 word 365 word 520 word 385 word 600 byte 4 pstring "OK"   # 1
    long 0 word 365 word 420 word 385 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 365 word 20 word 385 word 200 byte 4 pstring "Base's Own Choices"   # 3
    long 0 word 365 word 210 word 385 word 320 byte 4 pstring "Clear All" byte 0   # 4
    long 0 word 32 word 20 word 352 word 300 byte 0 pstring ""   # 5
    long 0 word 32 word 320 word 352 word 600 byte 0 pstring ""   # 6
    long 0 word 10 word 20 word 26 word 300 byte 8 pstring "Instrument or kit" byte 0   # 7
    long 0 word 10 word 320 word 26 word 600 byte 8 pstring "Played with" byte 0   # 8
}

# The system voice of a sung staff (BreVoixSysteme): the switch (3), the
# language filter button (6), the gender filter (7) and its radios (8 for
# code 1, 9 for 2, 10 for 0), the voices (5), test (4), and the pitch range
# and rate sliders (12 to 14, 'POTA' 1189 to 1191).
resource 'DLOG' 1189 "System Voice" {
    word 60 word 60 word 390 word 580   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1189                           # item list
    pstring "System Voice"
}

resource 'DITL' 1189 {
    word 13
    long 0 word 298 word 420 word 318 word 500 byte 4 pstring "OK"   # 1
    long 0 word 298 word 330 word 318 word 410 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 20 word 30 word 300 byte 5 pstring "Speak with a system voice" byte 0   # 3
    long 0 word 298 word 20 word 318 word 100 byte 4 pstring "Test"   # 4
    long 0 word 70 word 20 word 200 word 500 byte 0 pstring ""   # 5 voices
    long 0 word 40 word 20 word 60 word 200 byte 0 pstring ""   # 6 language
    long 0 word 40 word 215 word 58 word 290 byte 5 pstring "Gender:" byte 0   # 7
    long 0 word 40 word 295 word 58 word 365 byte 6 pstring "Female"   # 8
    long 0 word 40 word 370 word 58 word 430 byte 6 pstring "Male"   # 9
    long 0 word 40 word 435 word 58 word 505 byte 6 pstring "Neutral" byte 0   # 10
    long 0 word 208 word 20 word 290 word 500 byte 0 pstring ""   # 11
    long 0 word 212 word 20 word 248 word 250 byte 0 pstring ""   # 12 low
    long 0 word 212 word 270 word 248 word 500 byte 0 pstring ""   # 13 high
    long 0 word 254 word 20 word 290 word 250 byte 0 pstring ""   # 14 rate
}

resource 'POTA' 1189 "Voice low pitch" {
    title "Lowest pitch (Hz)" minimum 40 maximum 600 flags 0xA0
}

resource 'POTA' 1190 "Voice high pitch" {
    title "Highest pitch (Hz)" minimum 40 maximum 600 flags 0xA0
}

resource 'POTA' 1191 "Voice rate" {
    title "Rate (words a minute, 0 normal)" minimum 0 maximum 400 flags 0xA0
}

# The tablature staff chooser (BreChoixPortees): the fretted tablature
# staves of the score (3), for the commands that work on one of them.
resource 'DLOG' 1089 "Choose a tablature staff" {
    word 60 word 60 word 290 word 400   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1089                           # item list
    pstring "Choose a tablature staff"
}

resource 'DITL' 1089 {
    word 3
    long 0 word 195 word 240 word 215 word 320 byte 4 pstring "OK"   # 1
    long 0 word 195 word 150 word 215 word 230 byte 4 pstring "Cancel"   # 2
    long 0 word 34 word 20 word 184 word 320 byte 0 pstring ""   # 3
    long 0 word 10 word 20 word 28 word 320 byte 8 pstring "Which tablature staff?"   # 4
}

# The staff chooser for the sung lead line (BreChoixPortees): the staves
# ranked with stars in the list (3), the reference's text as a preview (4),
# listen (5) and stop (6). The title is the document window's.
resource 'DLOG' 1083 "Choose a staff" {
    word 60 word 60 word 340 word 460   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1083                           # item list
    pstring "Choose a staff"
}

resource 'DITL' 1083 {
    word 5
    long 0 word 245 word 310 word 265 word 390 byte 4 pstring "OK"   # 1
    long 0 word 245 word 220 word 265 word 300 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 20 word 172 word 380 byte 0 pstring ""   # 3
    long 0 word 180 word 20 word 236 word 380 byte 8 pstring ""   # 4
    long 0 word 245 word 20 word 265 word 100 byte 4 pstring "Listen"   # 5
    long 0 word 245 word 110 word 265 word 190 byte 4 pstring "Stop"   # 6
}

# The staff chooser of the staff commands (BreChoixPorteesMenu): the
# staves that the command accepts (3) and a line of instructions (4). The
# title is the document window's.
resource 'DLOG' 1086 "Choose a staff" {
    word 60 word 60 word 320 word 400   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1086                           # item list
    pstring "Choose a staff"
}

resource 'DITL' 1086 {
    word 3
    long 0 word 225 word 250 word 245 word 330 byte 4 pstring "OK"   # 1
    long 0 word 225 word 160 word 245 word 240 byte 4 pstring "Cancel"   # 2
    long 0 word 32 word 20 word 212 word 320 byte 0 pstring ""   # 3
    long 0 word 10 word 20 word 28 word 320 byte 8 pstring "The staff for this command:" byte 0   # 4
}

# The staff models wizard (BreModelesPortees): the staff models (3) and
# the chosen model's preview (4), the score's staves (5) and its preview
# (6); add the model (7), edit (8), delete (9) and duplicate (10) the
# chosen staff.
# Replace from Model: the models library; OK replaces the staff's group
# by the chosen model's staves.
resource 'DLOG' 1171 "Replace from Model" {
    word 40 word 40 word 400 word 400   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1171                           # item list
    pstring "Replace from Model"
}

resource 'DITL' 1171 {
    word 2
    long 0 word 330 word 270 word 350 word 350 byte 4 pstring "OK"   # 1
    long 0 word 330 word 180 word 350 word 260 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 10 word 320 word 350 byte 0 pstring ""   # 3 the models
}

resource 'DLOG' 1170 "Staves" {
    word 40 word 40 word 520 word 760    # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1170                           # item list
    pstring "Staves"
}

resource 'DITL' 1170 {
    word 12
    long 0 word 450 word 630 word 470 word 710 byte 4 pstring "OK"   # 1
    long 0 word 450 word 540 word 470 word 620 byte 4 pstring "Cancel"   # 2
    long 0 word 30 word 15 word 250 word 235 byte 0 pstring ""   # 3
    long 0 word 260 word 15 word 410 word 235 byte 0 pstring ""   # 4
    long 0 word 30 word 250 word 250 word 470 byte 0 pstring ""   # 5
    long 0 word 30 word 485 word 410 word 705 byte 0 pstring ""   # 6
    long 0 word 415 word 15 word 435 word 235 byte 4 pstring "Add to the Score"   # 7
    long 0 word 260 word 250 word 280 word 355 byte 4 pstring "Edit..." byte 0   # 8
    long 0 word 260 word 365 word 280 word 470 byte 4 pstring "Delete"   # 9
    long 0 word 290 word 250 word 310 word 355 byte 4 pstring "Duplicate" byte 0   # 10
    long 0 word 10 word 15 word 26 word 235 byte 8 pstring "Staff models"   # 11
    long 0 word 10 word 250 word 26 word 470 byte 8 pstring "Staves of the score" byte 0   # 12
    long 0 word 10 word 485 word 26 word 705 byte 8 pstring "The score" byte 0   # 13
}

# Named-mark labels (LabelsMarques): automatic rebuild, the label's kind,
# the frame, the text style and the offsets.
resource 'DLOG' 1174 "Mark labels" {
    word 60 word 60 word 300 word 420   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1174                           # item list
    pstring "Mark labels"
}

resource 'DITL' 1174 {
    word 10
    long 0 word 205 word 270 word 225 word 340 byte 4 pstring "OK"   # 1
    long 0 word 205 word 180 word 225 word 260 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 33 word 340 byte 5 pstring "Update the labels when marks change" byte 0   # 3
    long 0 word 45 word 20 word 63 word 120 byte 6 pstring "Mark name" byte 0   # 4
    long 0 word 45 word 125 word 63 word 225 byte 6 pstring "Letters" byte 0   # 5
    long 0 word 45 word 230 word 63 word 340 byte 6 pstring "Numbers" byte 0   # 6
    long 0 word 75 word 20 word 93 word 340 byte 5 pstring "Framed"   # 7
    long 0 word 105 word 20 word 125 word 140 byte 4 pstring "Text style..." byte 0   # 8
    long 0 word 140 word 150 word 156 word 200 byte 16 pstring ""   # 9
    long 0 word 165 word 150 word 181 word 200 byte 16 pstring ""   # 10
    long 0 word 140 word 20 word 181 word 140 byte 8 pstring "Horizontal and vertical offsets" byte 0   # 11
}

# Instrument import (ImportInstruments): the clash alert and the chooser
# of another document's instruments (list item 3, play button 4).
resource 'ALRT' 200 {
    word 80 word 100 word 230 word 560   # bounds: top, left, bottom, right
    word 200                             # item list
    word 0                               # default item 1
}

resource 'DITL' 200 {
    word 5
    long 0 word 115 word 20 word 135 word 90 byte 4 pstring "Cancel"   # 1
    long 0 word 115 word 100 word 135 word 180 byte 4 pstring "Replace" byte 0   # 2
    long 0 word 115 word 190 word 135 word 260 byte 4 pstring "Keep"   # 3
    long 0 word 115 word 270 word 135 word 360 byte 4 pstring "Keep All"   # 4
    long 0 word 115 word 370 word 135 word 450 byte 4 pstring "Replace All" byte 0   # 5
    long 0 word 15 word 20 word 100 word 450 byte 8 pstring "The instrument \"^0\" already exists in this document. Replace it with the imported one?"   # 6
}

resource 'DLOG' 1150 "Instruments" {
    word 60 word 60 word 360 word 440   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1150                           # item list
    pstring "Instruments"
}

resource 'DITL' 1150 {
    word 3
    long 0 word 265 word 290 word 285 word 360 byte 4 pstring "OK"   # 1
    long 0 word 265 word 200 word 285 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 250 word 360 byte 0 pstring ""   # 3
    long 0 word 265 word 20 word 285 word 90 byte 4 pstring "Play"   # 4
}

# Page objects (ObjetsPage): the context menu of texts and pictures.
resource 'MENU' 1105 "Page object" {
    word 1105  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Page Object"
    pstring "Settings..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "No Rotation"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Rotate 90"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Rotate 180"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Rotate -90"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Align Left"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Centre Horizontally"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Align Right"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Align Top"  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Centre Vertically"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Align Bottom"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Edit..."  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "Duplicate"  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "Delete"  byte 0  byte 0  byte 0  byte 0   # 18
    byte 0
}
# ---- Sound devices: output assignment, harmonica and sound parameter dialogs ----

# Harmonica definition editor: hole rows of seven pitch items from item
# 17 (bend 2, bend 4, blow, draw, bend 5, slide blow or bend 1, slide draw
# or bend 3); the code shows the columns the chromatic and bends flags use.
resource 'DLOG' 1088 "Harmonica" {
    word 30 word 40 word 580 word 600
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1088
    pstring "Harmonica"
}

resource 'DITL' 1088 {
    word 155
    long 0 word 520 word 470 word 540 word 540 byte 4 pstring "OK"   # 1
    long 0 word 520 word 380 word 540 word 460 byte 4 pstring "Cancel"   # 2
    long 0 word 520 word 20 word 540 word 100 byte 4 pstring "Open..." byte 0   # 3
    long 0 word 520 word 110 word 540 word 190 byte 4 pstring "Save..." byte 0   # 4
    long 0 word 520 word 200 word 540 word 280 byte 4 pstring "Clear" byte 0   # 5
    long 0 word 15 word 80 word 31 word 300 byte 16 pstring ""   # 6
    long 0 word 45 word 20 word 63 word 160 byte 5 pstring "Chromatic" byte 0   # 7
    long 0 word 45 word 170 word 63 word 310 byte 5 pstring "Bends" byte 0   # 8
    long 0 word 15 word 470 word 31 word 510 byte 16 pstring ""   # 9
    long 0 word 85 word 60 word 101 word 188 byte 136 pstring "Bends 2 and 4" byte 0   # 10
    long 0 word 85 word 188 word 101 word 252 byte 136 pstring "Blow"   # 11
    long 0 word 85 word 252 word 101 word 316 byte 136 pstring "Draw"   # 12
    long 0 word 70 word 380 word 84 word 508 byte 136 pstring "Slide" byte 0   # 13
    long 0 word 85 word 316 word 101 word 380 byte 136 pstring "Bend 5"   # 14
    long 0 word 85 word 380 word 101 word 444 byte 136 pstring "Blow"   # 15
    long 0 word 85 word 444 word 101 word 508 byte 136 pstring "Draw"   # 16
    long 0 word 108 word 60 word 124 word 116 byte 16 pstring ""   # 17
    long 0 word 108 word 124 word 124 word 180 byte 16 pstring ""   # 18
    long 0 word 108 word 188 word 124 word 244 byte 16 pstring ""   # 19
    long 0 word 108 word 252 word 124 word 308 byte 16 pstring ""   # 20
    long 0 word 108 word 316 word 124 word 372 byte 16 pstring ""   # 21
    long 0 word 108 word 380 word 124 word 436 byte 16 pstring ""   # 22
    long 0 word 108 word 444 word 124 word 500 byte 16 pstring ""   # 23
    long 0 word 128 word 60 word 144 word 116 byte 16 pstring ""   # 24
    long 0 word 128 word 124 word 144 word 180 byte 16 pstring ""   # 25
    long 0 word 128 word 188 word 144 word 244 byte 16 pstring ""   # 26
    long 0 word 128 word 252 word 144 word 308 byte 16 pstring ""   # 27
    long 0 word 128 word 316 word 144 word 372 byte 16 pstring ""   # 28
    long 0 word 128 word 380 word 144 word 436 byte 16 pstring ""   # 29
    long 0 word 128 word 444 word 144 word 500 byte 16 pstring ""   # 30
    long 0 word 148 word 60 word 164 word 116 byte 16 pstring ""   # 31
    long 0 word 148 word 124 word 164 word 180 byte 16 pstring ""   # 32
    long 0 word 148 word 188 word 164 word 244 byte 16 pstring ""   # 33
    long 0 word 148 word 252 word 164 word 308 byte 16 pstring ""   # 34
    long 0 word 148 word 316 word 164 word 372 byte 16 pstring ""   # 35
    long 0 word 148 word 380 word 164 word 436 byte 16 pstring ""   # 36
    long 0 word 148 word 444 word 164 word 500 byte 16 pstring ""   # 37
    long 0 word 168 word 60 word 184 word 116 byte 16 pstring ""   # 38
    long 0 word 168 word 124 word 184 word 180 byte 16 pstring ""   # 39
    long 0 word 168 word 188 word 184 word 244 byte 16 pstring ""   # 40
    long 0 word 168 word 252 word 184 word 308 byte 16 pstring ""   # 41
    long 0 word 168 word 316 word 184 word 372 byte 16 pstring ""   # 42
    long 0 word 168 word 380 word 184 word 436 byte 16 pstring ""   # 43
    long 0 word 168 word 444 word 184 word 500 byte 16 pstring ""   # 44
    long 0 word 188 word 60 word 204 word 116 byte 16 pstring ""   # 45
    long 0 word 188 word 124 word 204 word 180 byte 16 pstring ""   # 46
    long 0 word 188 word 188 word 204 word 244 byte 16 pstring ""   # 47
    long 0 word 188 word 252 word 204 word 308 byte 16 pstring ""   # 48
    long 0 word 188 word 316 word 204 word 372 byte 16 pstring ""   # 49
    long 0 word 188 word 380 word 204 word 436 byte 16 pstring ""   # 50
    long 0 word 188 word 444 word 204 word 500 byte 16 pstring ""   # 51
    long 0 word 208 word 60 word 224 word 116 byte 16 pstring ""   # 52
    long 0 word 208 word 124 word 224 word 180 byte 16 pstring ""   # 53
    long 0 word 208 word 188 word 224 word 244 byte 16 pstring ""   # 54
    long 0 word 208 word 252 word 224 word 308 byte 16 pstring ""   # 55
    long 0 word 208 word 316 word 224 word 372 byte 16 pstring ""   # 56
    long 0 word 208 word 380 word 224 word 436 byte 16 pstring ""   # 57
    long 0 word 208 word 444 word 224 word 500 byte 16 pstring ""   # 58
    long 0 word 228 word 60 word 244 word 116 byte 16 pstring ""   # 59
    long 0 word 228 word 124 word 244 word 180 byte 16 pstring ""   # 60
    long 0 word 228 word 188 word 244 word 244 byte 16 pstring ""   # 61
    long 0 word 228 word 252 word 244 word 308 byte 16 pstring ""   # 62
    long 0 word 228 word 316 word 244 word 372 byte 16 pstring ""   # 63
    long 0 word 228 word 380 word 244 word 436 byte 16 pstring ""   # 64
    long 0 word 228 word 444 word 244 word 500 byte 16 pstring ""   # 65
    long 0 word 248 word 60 word 264 word 116 byte 16 pstring ""   # 66
    long 0 word 248 word 124 word 264 word 180 byte 16 pstring ""   # 67
    long 0 word 248 word 188 word 264 word 244 byte 16 pstring ""   # 68
    long 0 word 248 word 252 word 264 word 308 byte 16 pstring ""   # 69
    long 0 word 248 word 316 word 264 word 372 byte 16 pstring ""   # 70
    long 0 word 248 word 380 word 264 word 436 byte 16 pstring ""   # 71
    long 0 word 248 word 444 word 264 word 500 byte 16 pstring ""   # 72
    long 0 word 268 word 60 word 284 word 116 byte 16 pstring ""   # 73
    long 0 word 268 word 124 word 284 word 180 byte 16 pstring ""   # 74
    long 0 word 268 word 188 word 284 word 244 byte 16 pstring ""   # 75
    long 0 word 268 word 252 word 284 word 308 byte 16 pstring ""   # 76
    long 0 word 268 word 316 word 284 word 372 byte 16 pstring ""   # 77
    long 0 word 268 word 380 word 284 word 436 byte 16 pstring ""   # 78
    long 0 word 268 word 444 word 284 word 500 byte 16 pstring ""   # 79
    long 0 word 288 word 60 word 304 word 116 byte 16 pstring ""   # 80
    long 0 word 288 word 124 word 304 word 180 byte 16 pstring ""   # 81
    long 0 word 288 word 188 word 304 word 244 byte 16 pstring ""   # 82
    long 0 word 288 word 252 word 304 word 308 byte 16 pstring ""   # 83
    long 0 word 288 word 316 word 304 word 372 byte 16 pstring ""   # 84
    long 0 word 288 word 380 word 304 word 436 byte 16 pstring ""   # 85
    long 0 word 288 word 444 word 304 word 500 byte 16 pstring ""   # 86
    long 0 word 308 word 60 word 324 word 116 byte 16 pstring ""   # 87
    long 0 word 308 word 124 word 324 word 180 byte 16 pstring ""   # 88
    long 0 word 308 word 188 word 324 word 244 byte 16 pstring ""   # 89
    long 0 word 308 word 252 word 324 word 308 byte 16 pstring ""   # 90
    long 0 word 308 word 316 word 324 word 372 byte 16 pstring ""   # 91
    long 0 word 308 word 380 word 324 word 436 byte 16 pstring ""   # 92
    long 0 word 308 word 444 word 324 word 500 byte 16 pstring ""   # 93
    long 0 word 328 word 60 word 344 word 116 byte 16 pstring ""   # 94
    long 0 word 328 word 124 word 344 word 180 byte 16 pstring ""   # 95
    long 0 word 328 word 188 word 344 word 244 byte 16 pstring ""   # 96
    long 0 word 328 word 252 word 344 word 308 byte 16 pstring ""   # 97
    long 0 word 328 word 316 word 344 word 372 byte 16 pstring ""   # 98
    long 0 word 328 word 380 word 344 word 436 byte 16 pstring ""   # 99
    long 0 word 328 word 444 word 344 word 500 byte 16 pstring ""   # 100
    long 0 word 348 word 60 word 364 word 116 byte 16 pstring ""   # 101
    long 0 word 348 word 124 word 364 word 180 byte 16 pstring ""   # 102
    long 0 word 348 word 188 word 364 word 244 byte 16 pstring ""   # 103
    long 0 word 348 word 252 word 364 word 308 byte 16 pstring ""   # 104
    long 0 word 348 word 316 word 364 word 372 byte 16 pstring ""   # 105
    long 0 word 348 word 380 word 364 word 436 byte 16 pstring ""   # 106
    long 0 word 348 word 444 word 364 word 500 byte 16 pstring ""   # 107
    long 0 word 368 word 60 word 384 word 116 byte 16 pstring ""   # 108
    long 0 word 368 word 124 word 384 word 180 byte 16 pstring ""   # 109
    long 0 word 368 word 188 word 384 word 244 byte 16 pstring ""   # 110
    long 0 word 368 word 252 word 384 word 308 byte 16 pstring ""   # 111
    long 0 word 368 word 316 word 384 word 372 byte 16 pstring ""   # 112
    long 0 word 368 word 380 word 384 word 436 byte 16 pstring ""   # 113
    long 0 word 368 word 444 word 384 word 500 byte 16 pstring ""   # 114
    long 0 word 388 word 60 word 404 word 116 byte 16 pstring ""   # 115
    long 0 word 388 word 124 word 404 word 180 byte 16 pstring ""   # 116
    long 0 word 388 word 188 word 404 word 244 byte 16 pstring ""   # 117
    long 0 word 388 word 252 word 404 word 308 byte 16 pstring ""   # 118
    long 0 word 388 word 316 word 404 word 372 byte 16 pstring ""   # 119
    long 0 word 388 word 380 word 404 word 436 byte 16 pstring ""   # 120
    long 0 word 388 word 444 word 404 word 500 byte 16 pstring ""   # 121
    long 0 word 408 word 60 word 424 word 116 byte 16 pstring ""   # 122
    long 0 word 408 word 124 word 424 word 180 byte 16 pstring ""   # 123
    long 0 word 408 word 188 word 424 word 244 byte 16 pstring ""   # 124
    long 0 word 408 word 252 word 424 word 308 byte 16 pstring ""   # 125
    long 0 word 408 word 316 word 424 word 372 byte 16 pstring ""   # 126
    long 0 word 408 word 380 word 424 word 436 byte 16 pstring ""   # 127
    long 0 word 408 word 444 word 424 word 500 byte 16 pstring ""   # 128
    long 0 word 428 word 60 word 444 word 116 byte 16 pstring ""   # 129
    long 0 word 428 word 124 word 444 word 180 byte 16 pstring ""   # 130
    long 0 word 428 word 188 word 444 word 244 byte 16 pstring ""   # 131
    long 0 word 428 word 252 word 444 word 308 byte 16 pstring ""   # 132
    long 0 word 428 word 316 word 444 word 372 byte 16 pstring ""   # 133
    long 0 word 428 word 380 word 444 word 436 byte 16 pstring ""   # 134
    long 0 word 428 word 444 word 444 word 500 byte 16 pstring ""   # 135
    long 0 word 448 word 60 word 464 word 116 byte 16 pstring ""   # 136
    long 0 word 448 word 124 word 464 word 180 byte 16 pstring ""   # 137
    long 0 word 448 word 188 word 464 word 244 byte 16 pstring ""   # 138
    long 0 word 448 word 252 word 464 word 308 byte 16 pstring ""   # 139
    long 0 word 448 word 316 word 464 word 372 byte 16 pstring ""   # 140
    long 0 word 448 word 380 word 464 word 436 byte 16 pstring ""   # 141
    long 0 word 448 word 444 word 464 word 500 byte 16 pstring ""   # 142
    long 0 word 468 word 60 word 484 word 116 byte 16 pstring ""   # 143
    long 0 word 468 word 124 word 484 word 180 byte 16 pstring ""   # 144
    long 0 word 468 word 188 word 484 word 244 byte 16 pstring ""   # 145
    long 0 word 468 word 252 word 484 word 308 byte 16 pstring ""   # 146
    long 0 word 468 word 316 word 484 word 372 byte 16 pstring ""   # 147
    long 0 word 468 word 380 word 484 word 436 byte 16 pstring ""   # 148
    long 0 word 468 word 444 word 484 word 500 byte 16 pstring ""   # 149
    long 0 word 488 word 60 word 504 word 116 byte 16 pstring ""   # 150
    long 0 word 488 word 124 word 504 word 180 byte 16 pstring ""   # 151
    long 0 word 488 word 188 word 504 word 244 byte 16 pstring ""   # 152
    long 0 word 488 word 252 word 504 word 308 byte 16 pstring ""   # 153
    long 0 word 488 word 316 word 504 word 372 byte 16 pstring ""   # 154
    long 0 word 488 word 380 word 504 word 436 byte 16 pstring ""   # 155
    long 0 word 488 word 444 word 504 word 500 byte 16 pstring ""   # 156
}
# Output assignment: item 3 the outputs, item 5 the instruments (several
# may be selected; a double-click renames one).
resource 'DLOG' 1031 "Instrument Outputs" {
    word 40 word 40 word 370 word 540
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1031
    pstring "Instrument Outputs"
}

resource 'DITL' 1031 {
    word 6
    long 0 word 300 word 400 word 320 word 480 byte 4 pstring "OK"   # 1
    long 0 word 300 word 310 word 320 word 390 byte 4 pstring "Cancel"   # 2
    long 0 word 30 word 300 word 250 word 480 byte 0 pstring ""   # 3
    long 0 word 260 word 300 word 280 word 390 byte 4 pstring "Apply" byte 0   # 4
    long 0 word 30 word 20 word 250 word 280 byte 0 pstring ""   # 5
    long 0 word 260 word 20 word 280 word 140 byte 4 pstring "Select All"   # 6
    long 0 word 260 word 150 word 280 word 280 byte 4 pstring "Default Output"   # 7
}

# Output chooser: a double-click in the list acts as OK.
resource 'DLOG' 1079 "Output" {
    word 60 word 60 word 290 word 350
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1079
    pstring "Output"
}

resource 'DITL' 1079 {
    word 2
    long 0 word 200 word 200 word 220 word 270 byte 4 pstring "OK"   # 1
    long 0 word 200 word 110 word 220 word 190 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 185 word 270 byte 0 pstring ""   # 3
}

# Sound parameters: knobs 5 to 9 (the item's text names their 'POTA'),
# checkboxes 10 to 14, pop-ups 15 to 19; the code lays the dialog out.
resource 'DLOG' 1085 "Sound Parameters" {
    word 40 word 40 word 268 word 500
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1085
    pstring "Sound Parameters"
}

resource 'DITL' 1085 {
    word 18
    long 0 word 150 word 260 word 170 word 330 byte 4 pstring "OK"   # 1
    long 0 word 150 word 130 word 170 word 210 byte 4 pstring "Cancel"   # 2
    long 0 word 150 word 8 word 170 word 100 byte 4 pstring "Presets..."   # 3
    long 0 word 122 word 195 word 142 word 265 byte 4 pstring "Try" byte 0   # 4
    long 0 word 8 word 16 word 52 word 444 byte 136 pstring ""   # 5 sliders, one row each: title, track, value
    long 0 word 52 word 16 word 96 word 444 byte 136 pstring ""   # 6
    long 0 word 96 word 16 word 140 word 444 byte 136 pstring ""   # 7
    long 0 word 140 word 16 word 184 word 444 byte 136 pstring ""   # 8
    long 0 word 184 word 16 word 228 word 444 byte 136 pstring ""   # 9
    long 0 word 0 word 16 word 18 word 444 byte 5 pstring ""   # 10
    long 0 word 0 word 16 word 18 word 444 byte 5 pstring ""   # 11
    long 0 word 0 word 16 word 18 word 444 byte 5 pstring ""   # 12
    long 0 word 0 word 16 word 18 word 444 byte 5 pstring ""   # 13
    long 0 word 0 word 16 word 18 word 444 byte 5 pstring ""   # 14
    long 0 word 0 word 16 word 18 word 444 byte 8 pstring ""   # 15
    long 0 word 0 word 16 word 18 word 444 byte 8 pstring ""   # 16
    long 0 word 0 word 16 word 18 word 444 byte 8 pstring ""   # 17
    long 0 word 0 word 16 word 18 word 444 byte 8 pstring ""   # 18
    long 0 word 0 word 16 word 18 word 444 byte 8 pstring ""   # 19
}

resource 'ALRT' 220 {
    word 80 word 100 word 230 word 520
    word 220
    word 0
}

resource 'DITL' 220 {
    word 4
    long 0 word 115 word 330 word 135 word 410 byte 4 pstring "Cancel"   # 1
    long 0 word 115 word 230 word 135 word 320 byte 4 pstring "Reload"   # 2
    long 0 word 115 word 120 word 135 word 220 byte 4 pstring "Forget This" byte 0   # 3
    long 0 word 115 word 20 word 135 word 110 byte 4 pstring "Forget All"   # 4
    long 0 word 10 word 60 word 100 word 410 byte 8 pstring "Put back the stored settings of this mark, or forget the stored settings of this mark or of all marks and use their defaults?" byte 0   # 5
}

resource 'POTA' 206 "Vibrato delay" {
    title "Delay" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 207 "Vibrato ramp" {
    title "Ramp" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 208 "Vibrato rate" {
    title "Rate" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 209 "Vibrato depth" {
    title "Depth" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 214 "Tremolo delay" {
    title "Delay" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 215 "Tremolo ramp" {
    title "Ramp" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 216 "Tremolo rate" {
    title "Rate" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 217 "Tremolo depth" {
    title "Depth" minimum 0 maximum 1000 flags 0x80
}

# The knobs of the mark parameter dialog (the sound parameter dialog 1085
# on a mark's kind), by the words they edit; 206 to 209 and 214 to 217
# above serve the vibrato and tremolo kinds too.
resource 'POTA' 200 "Link value" {
    title "Value" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 201 "Bend start" {
    title "Start" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 202 "Bend length" {
    title "Length" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 203 "Bend depth" {
    title "Depth" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 204 "Release start" {
    title "Start" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 205 "Release length" {
    title "Length" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 210 "Trill speed" {
    title "Speed" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 211 "Ornament speed" {
    title "Speed" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 212 "Glide start" {
    title "Start" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 213 "Glide end" {
    title "End" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 218 "Glide depth" {
    title "Depth" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 219 "Glide rate" {
    title "Rate" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 220 "Glide level" {
    title "Level" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 221 "Lengthening" {
    title "Length (%)" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 228 "Microtonal deviation" {
    title "Cents" minimum -1200 maximum 1200 flags 0x80
}

resource 'POTA' 229 "Arpeggio start" {
    title "First offset" minimum -1000 maximum 1000 flags 0x80
}

resource 'POTA' 230 "Arpeggio step" {
    title "Step" minimum -1000 maximum 1000 flags 0x80
}

resource 'POTA' 231 "Count" {
    title "Count" minimum 0 maximum 100 flags 0x80
}

resource 'POTA' 239 "Trill length" {
    title "Length" minimum 0 maximum 1000 flags 0x80
}

resource 'POTA' 319 "Arc mark thickness" {
    title "Thickness" minimum 0 maximum 100 flags 0x80
}

resource 'POTA' 334 "Arc mark curvature" {
    title "Curvature" minimum -500 maximum 500 flags 0x80
}

# The parameter of mark kind 107 (entry value + 1).
resource 'MENU' 1137 "Mark 107 parameter" {
    word 1137  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Parameter"
    pstring "0"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "1"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "2"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "3"  byte 0  byte 0  byte 0  byte 0   # 4
    byte 0
}

# Digital output settings: pop-ups 3 (rate), 8 (bits) and 10 (speakers),
# sliders named by their 'POTA' in their text, buffer presets 20 to 22,
# and item 16, a list of the standard formats when some are missing.
resource 'DLOG' 1068 "Digital Output" {
    word 40 word 40 word 568 word 560
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1068
    pstring "Digital Output"
}

resource 'DITL' 1068 {
    word 25
    long 0 word 498 word 420 word 518 word 500 byte 4 pstring "OK"   # 1
    long 0 word 498 word 330 word 518 word 410 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 120 word 31 word 260 byte 8 pstring ""   # 3
    long 0 word 15 word 20 word 31 word 115 byte 136 pstring "Sample rate:"   # 4
    long 0 word 40 word 20 word 56 word 115 byte 136 pstring "Bits:" byte 0   # 5
    long 0 word 40 word 200 word 56 word 300 byte 136 pstring "Speakers:" byte 0   # 6
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 7
    long 0 word 40 word 120 word 56 word 180 byte 8 pstring ""   # 8
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 9
    long 0 word 40 word 300 word 56 word 500 byte 8 pstring ""   # 10
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 11
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 12
    long 0 word 70 word 120 word 114 word 400 byte 136 pstring "10681" byte 0   # 13
    long 0 word 84 word 410 word 100 word 500 byte 136 pstring ""   # 14
    long 0 word 84 word 20 word 100 word 115 byte 136 pstring "Quality:"   # 15
    long 0 word 15 word 300 word 31 word 500 byte 0 pstring ""   # 16
    long 0 word 123 word 20 word 141 word 200 byte 5 pstring "Audio effects" byte 0   # 17
    long 0 word 153 word 120 word 197 word 400 byte 136 pstring "10682" byte 0   # 18
    long 0 word 206 word 120 word 250 word 400 byte 136 pstring "10683" byte 0   # 19
    long 0 word 264 word 20 word 284 word 120 byte 4 pstring "Safe"   # 20
    long 0 word 264 word 130 word 284 word 230 byte 4 pstring "Normal"   # 21
    long 0 word 264 word 240 word 284 word 340 byte 4 pstring "Fast"   # 22
    long 0 word 294 word 120 word 338 word 400 byte 136 pstring "10684" byte 0   # 23
    long 0 word 347 word 120 word 391 word 400 byte 136 pstring "10685" byte 0   # 24
    long 0 word 400 word 120 word 444 word 400 byte 136 pstring "10686" byte 0   # 25
    long 0 word 458 word 20 word 476 word 300 byte 5 pstring "Report voice shortages"   # 26
}

resource 'POTA' 10681 "Quality" {
    title "Quality" minimum 0 maximum 3 flags 0x80
}

resource 'POTA' 10682 "Tuning" {
    title "Tuning" minimum 4000 maximum 4800 flags 0x80
}

resource 'POTA' 10683 "Voices" {
    title "Voices" minimum 1 maximum 256 flags 0x80
}

resource 'POTA' 10684 "Buffer" {
    title "Buffer" minimum 100 maximum 3000 flags 0x80
}

resource 'POTA' 10685 "Periods" {
    title "Periods" minimum 1 maximum 8 flags 0x80
}

resource 'POTA' 10686 "Delay" {
    title "Delay" minimum -500 maximum 500 flags 0x80
}

# Hardware: device pop-ups 3, 4, 5 to 7, 11 and 12, MIDI delay sliders
# 8 to 10 and 17, device tests 18 to 20 and 23.
resource 'DLOG' 1046 "Hardware" {
    word 30 word 30 word 532 word 730
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1046
    pstring "Hardware"
}

resource 'DITL' 1046 {
    word 34
    long 0 word 472 word 470 word 492 word 550 byte 4 pstring "OK"   # 1
    long 0 word 472 word 380 word 492 word 460 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 150 word 31 word 550 byte 8 pstring ""   # 3
    long 0 word 40 word 150 word 56 word 550 byte 8 pstring ""   # 4
    long 0 word 75 word 150 word 91 word 550 byte 8 pstring ""   # 5
    long 0 word 100 word 150 word 116 word 550 byte 8 pstring ""   # 6
    long 0 word 125 word 150 word 141 word 550 byte 8 pstring ""   # 7
    long 0 word 155 word 150 word 199 word 400 byte 136 pstring "10461" byte 0   # 8
    long 0 word 208 word 150 word 252 word 400 byte 136 pstring "10461" byte 0   # 9
    long 0 word 261 word 150 word 305 word 400 byte 136 pstring "10461" byte 0   # 10
    long 0 word 324 word 150 word 340 word 550 byte 8 pstring ""   # 11
    long 0 word 349 word 150 word 365 word 550 byte 8 pstring ""   # 12
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 13
    long 0 word 75 word 560 word 91 word 620 byte 4 pstring "More"   # 14
    long 0 word 100 word 560 word 116 word 620 byte 4 pstring "More"   # 15
    long 0 word 125 word 560 word 141 word 620 byte 4 pstring "More"   # 16
    long 0 word 374 word 150 word 418 word 400 byte 136 pstring "10462" byte 0   # 17
    long 0 word 75 word 630 word 91 word 690 byte 4 pstring "Test"   # 18
    long 0 word 100 word 630 word 116 word 690 byte 4 pstring "Test"   # 19
    long 0 word 125 word 630 word 141 word 690 byte 4 pstring "Test"   # 20
    long 0 word 432 word 20 word 450 word 300 byte 5 pstring "Keep MIDI ports open"   # 21
    long 0 word 432 word 310 word 450 word 690 byte 5 pstring "Restore controllers after playback"   # 22
    long 0 word 324 word 560 word 340 word 690 byte 4 pstring "Test input"   # 23
    long 0 word 15 word 20 word 31 word 145 byte 136 pstring "Digital output:" byte 0   # 24
    long 0 word 40 word 20 word 56 word 145 byte 136 pstring "Digital input:"   # 25
    long 0 word 75 word 20 word 91 word 145 byte 136 pstring "MIDI outputs:" byte 0   # 26
    long 0 word 324 word 20 word 340 word 145 byte 136 pstring "MIDI input:" byte 0   # 27
    long 0 word 349 word 20 word 365 word 145 byte 136 pstring "MIDI through:" byte 0   # 28
    long 0 word 388 word 20 word 404 word 145 byte 136 pstring "Input delay:"   # 29
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 30
    long 0 word 169 word 20 word 185 word 145 byte 136 pstring ""   # 31
    long 0 word 222 word 20 word 238 word 145 byte 136 pstring ""   # 32
    long 0 word 275 word 20 word 291 word 145 byte 136 pstring ""   # 33
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 34
    long 0 word 472 word 20 word 492 word 180 byte 4 pstring "Test Configuration"   # 35
}

resource 'POTA' 10461 "MIDI delay" {
    title "Delay" minimum 0 maximum 500 flags 0x80
}

resource 'POTA' 10462 "MIDI input delay" {
    title "Delay" minimum 0 maximum 500 flags 0x80
}

# Advanced MIDI output settings: the MIDI clock box, then boxes 8 to 71,
# sixteen channels each for program, bank, pitch bend and controller
# changes.
resource 'DLOG' 1130 "MIDI Output Settings" {
    word 30 word 60 word 500 word 480
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1130
    pstring "MIDI Output Settings"
}

resource 'DITL' 1130 {
    word 70
    long 0 word 440 word 330 word 460 word 410 byte 4 pstring "OK"   # 1
    long 0 word 440 word 240 word 460 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 33 word 300 byte 5 pstring "Send MIDI clock" byte 0   # 3
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 4
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 5
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 6
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 7
    long 0 word 70 word 60 word 88 word 140 byte 5 pstring "1" byte 0   # 8
    long 0 word 92 word 60 word 110 word 140 byte 5 pstring "2" byte 0   # 9
    long 0 word 114 word 60 word 132 word 140 byte 5 pstring "3" byte 0   # 10
    long 0 word 136 word 60 word 154 word 140 byte 5 pstring "4" byte 0   # 11
    long 0 word 158 word 60 word 176 word 140 byte 5 pstring "5" byte 0   # 12
    long 0 word 180 word 60 word 198 word 140 byte 5 pstring "6" byte 0   # 13
    long 0 word 202 word 60 word 220 word 140 byte 5 pstring "7" byte 0   # 14
    long 0 word 224 word 60 word 242 word 140 byte 5 pstring "8" byte 0   # 15
    long 0 word 246 word 60 word 264 word 140 byte 5 pstring "9" byte 0   # 16
    long 0 word 268 word 60 word 286 word 140 byte 5 pstring "10"   # 17
    long 0 word 290 word 60 word 308 word 140 byte 5 pstring "11"   # 18
    long 0 word 312 word 60 word 330 word 140 byte 5 pstring "12"   # 19
    long 0 word 334 word 60 word 352 word 140 byte 5 pstring "13"   # 20
    long 0 word 356 word 60 word 374 word 140 byte 5 pstring "14"   # 21
    long 0 word 378 word 60 word 396 word 140 byte 5 pstring "15"   # 22
    long 0 word 400 word 60 word 418 word 140 byte 5 pstring "16"   # 23
    long 0 word 70 word 150 word 88 word 230 byte 5 pstring "1" byte 0   # 24
    long 0 word 92 word 150 word 110 word 230 byte 5 pstring "2" byte 0   # 25
    long 0 word 114 word 150 word 132 word 230 byte 5 pstring "3" byte 0   # 26
    long 0 word 136 word 150 word 154 word 230 byte 5 pstring "4" byte 0   # 27
    long 0 word 158 word 150 word 176 word 230 byte 5 pstring "5" byte 0   # 28
    long 0 word 180 word 150 word 198 word 230 byte 5 pstring "6" byte 0   # 29
    long 0 word 202 word 150 word 220 word 230 byte 5 pstring "7" byte 0   # 30
    long 0 word 224 word 150 word 242 word 230 byte 5 pstring "8" byte 0   # 31
    long 0 word 246 word 150 word 264 word 230 byte 5 pstring "9" byte 0   # 32
    long 0 word 268 word 150 word 286 word 230 byte 5 pstring "10"   # 33
    long 0 word 290 word 150 word 308 word 230 byte 5 pstring "11"   # 34
    long 0 word 312 word 150 word 330 word 230 byte 5 pstring "12"   # 35
    long 0 word 334 word 150 word 352 word 230 byte 5 pstring "13"   # 36
    long 0 word 356 word 150 word 374 word 230 byte 5 pstring "14"   # 37
    long 0 word 378 word 150 word 396 word 230 byte 5 pstring "15"   # 38
    long 0 word 400 word 150 word 418 word 230 byte 5 pstring "16"   # 39
    long 0 word 70 word 240 word 88 word 320 byte 5 pstring "1" byte 0   # 40
    long 0 word 92 word 240 word 110 word 320 byte 5 pstring "2" byte 0   # 41
    long 0 word 114 word 240 word 132 word 320 byte 5 pstring "3" byte 0   # 42
    long 0 word 136 word 240 word 154 word 320 byte 5 pstring "4" byte 0   # 43
    long 0 word 158 word 240 word 176 word 320 byte 5 pstring "5" byte 0   # 44
    long 0 word 180 word 240 word 198 word 320 byte 5 pstring "6" byte 0   # 45
    long 0 word 202 word 240 word 220 word 320 byte 5 pstring "7" byte 0   # 46
    long 0 word 224 word 240 word 242 word 320 byte 5 pstring "8" byte 0   # 47
    long 0 word 246 word 240 word 264 word 320 byte 5 pstring "9" byte 0   # 48
    long 0 word 268 word 240 word 286 word 320 byte 5 pstring "10"   # 49
    long 0 word 290 word 240 word 308 word 320 byte 5 pstring "11"   # 50
    long 0 word 312 word 240 word 330 word 320 byte 5 pstring "12"   # 51
    long 0 word 334 word 240 word 352 word 320 byte 5 pstring "13"   # 52
    long 0 word 356 word 240 word 374 word 320 byte 5 pstring "14"   # 53
    long 0 word 378 word 240 word 396 word 320 byte 5 pstring "15"   # 54
    long 0 word 400 word 240 word 418 word 320 byte 5 pstring "16"   # 55
    long 0 word 70 word 330 word 88 word 410 byte 5 pstring "1" byte 0   # 56
    long 0 word 92 word 330 word 110 word 410 byte 5 pstring "2" byte 0   # 57
    long 0 word 114 word 330 word 132 word 410 byte 5 pstring "3" byte 0   # 58
    long 0 word 136 word 330 word 154 word 410 byte 5 pstring "4" byte 0   # 59
    long 0 word 158 word 330 word 176 word 410 byte 5 pstring "5" byte 0   # 60
    long 0 word 180 word 330 word 198 word 410 byte 5 pstring "6" byte 0   # 61
    long 0 word 202 word 330 word 220 word 410 byte 5 pstring "7" byte 0   # 62
    long 0 word 224 word 330 word 242 word 410 byte 5 pstring "8" byte 0   # 63
    long 0 word 246 word 330 word 264 word 410 byte 5 pstring "9" byte 0   # 64
    long 0 word 268 word 330 word 286 word 410 byte 5 pstring "10"   # 65
    long 0 word 290 word 330 word 308 word 410 byte 5 pstring "11"   # 66
    long 0 word 312 word 330 word 330 word 410 byte 5 pstring "12"   # 67
    long 0 word 334 word 330 word 352 word 410 byte 5 pstring "13"   # 68
    long 0 word 356 word 330 word 374 word 410 byte 5 pstring "14"   # 69
    long 0 word 378 word 330 word 396 word 410 byte 5 pstring "15"   # 70
    long 0 word 400 word 330 word 418 word 410 byte 5 pstring "16"   # 71
}

# Digital input: delay slider 6, level bar 7, mono and stereo 8 and 9,
# rate and bits pop-ups 11 and 12.
resource 'DLOG' 1121 "Digital Input" {
    word 60 word 60 word 376 word 480
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1121
    pstring "Digital Input"
}

resource 'DITL' 1121 {
    word 11
    long 0 word 286 word 330 word 306 word 410 byte 4 pstring "OK"   # 1
    long 0 word 286 word 240 word 306 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 31 word 400 byte 136 pstring ""   # 3
    long 0 word 40 word 20 word 58 word 200 byte 5 pstring "Automatic gain"   # 4
    long 0 word 65 word 20 word 109 word 400 byte 136 pstring "10462" byte 0   # 5
    long 0 word 123 word 120 word 167 word 400 byte 136 pstring "10462" byte 0   # 6
    long 0 word 181 word 350 word 271 word 380 byte 0 pstring ""   # 7
    long 0 word 181 word 20 word 199 word 120 byte 6 pstring "Mono"   # 8
    long 0 word 206 word 20 word 224 word 120 byte 6 pstring "Stereo"   # 9
    long 0 word 181 word 340 word 271 word 390 byte 0 pstring ""   # 10
    long 0 word 236 word 20 word 252 word 160 byte 0 pstring ""   # 11
    long 0 word 236 word 170 word 252 word 230 byte 0 pstring ""   # 12
}

# Sample recording: record/stop button 3 (its face picture 139 while
# recording, 626 otherwise), progress box 4, size and recorded texts 5 and
# 6, level meter 7, rate and bits buttons 8 and 9, input gain switch 10
# and its label 11, input level knob 12, buffer size knob 13 (POTA 1067).
resource 'DLOG' 1067 "Record Sample" {
    word 60 word 60 word 300 word 480
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1067
    pstring "Record Sample"
}

resource 'DITL' 1067 {
    word 12
    long 0 word 205 word 330 word 225 word 410 byte 4 pstring "OK"   # 1
    long 0 word 205 word 240 word 225 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 20 word 20 word 52 word 52 byte 0 pstring ""   # 3
    long 0 word 30 word 70 word 46 word 330 byte 0 pstring ""   # 4
    long 0 word 60 word 70 word 76 word 330 byte 8 pstring ""   # 5
    long 0 word 85 word 70 word 101 word 330 byte 8 pstring ""   # 6
    long 0 word 20 word 350 word 110 word 380 byte 0 pstring ""   # 7
    long 0 word 120 word 20 word 138 word 120 byte 0 pstring ""   # 8
    long 0 word 120 word 130 word 138 word 190 byte 0 pstring ""   # 9
    long 0 word 150 word 20 word 168 word 40 byte 5 pstring ""   # 10
    long 0 word 150 word 45 word 166 word 160 byte 8 pstring "Input gain"   # 11
    long 0 word 120 word 210 word 170 word 260 byte 136 pstring "1068"   # 12
    long 0 word 120 word 280 word 170 word 400 byte 136 pstring "1067"   # 13
}

resource 'POTA' 1067 "Recording buffer size" {
    title "Buffer (KB)" minimum 4 maximum 8192 flags 0xA0
}

resource 'POTA' 1068 "Input level" {
    title "Level" minimum 0 maximum 100 flags 0xA0
}

# The record button's faces: 139 a black stop square while recording,
# 626 a red record disc otherwise; 32 x 32 version 1 pictures.
resource 'PICT' 139 "Stop recording" {
    word 29
    word 0 word 0 word 32 word 32
    hex "1101"
    hex "1A 0000 0000 0000"
    hex "31 000A 000A 0016 0016"
    hex "FF"
}

resource 'PICT' 626 "Record" {
    word 29
    word 0 word 0 word 32 word 32
    hex "1101"
    hex "1A DDDD 0000 0000"
    hex "51 0008 0008 0018 0018"
    hex "FF"
}

# Name of a user sound, with its optional category (string list 6200).
resource 'DLOG' 1165 "Sound Name" {
    word 80 word 80 word 220 word 420
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1165
    pstring "Sound Name"
}

resource 'DITL' 1165 {
    word 4
    long 0 word 110 word 250 word 130 word 320 byte 4 pstring "OK"   # 1
    long 0 word 110 word 160 word 130 word 240 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 31 word 320 byte 16 pstring ""   # 3
    long 0 word 45 word 20 word 63 word 140 byte 5 pstring "Category:" byte 0   # 4
    long 0 word 45 word 150 word 61 word 320 byte 8 pstring ""   # 5
}


# Accordion definition editor: a tabbed dialog of three pages (names,
# bass side, treble side). Every page's item list holds the whole
# dialog: 1 OK, 2 Cancel, 3 and 4 previous and next page, 5 the tab
# strip, 6 Open, 7 Save, 8 Clear, then the page's own items.
resource 'DLOG' 1004 "Accordion" {
    word 40 word 40 word 510 word 760
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1004
    pstring "Accordion"
}

resource 'Tong' 1004 {
    word 3  word 1004  word 1005  word 1006
}

resource 'Ongl' 1004 {
    cstring "Names"  word 1004
}

resource 'Ongl' 1005 {
    cstring "Bass side"  word 1005
}

resource 'Ongl' 1006 {
    cstring "Treble side"  word 1006
}

resource 'DITL' 1004 {
    word 19
    long 0 word 438 word 630 word 458 word 700 byte 4 pstring "OK"
    long 0 word 438 word 540 word 458 word 620 byte 4 pstring "Cancel"
    long 0 word 438 word 470 word 458 word 500 byte 4 pstring "<" byte 0
    long 0 word 438 word 505 word 458 word 535 byte 4 pstring ">" byte 0
    long 0 word 4 word 4 word 430 word 716 byte 0 pstring ""
    long 0 word 438 word 20 word 458 word 100 byte 4 pstring "Open…" byte 0
    long 0 word 438 word 110 word 458 word 190 byte 4 pstring "Save…" byte 0
    long 0 word 438 word 200 word 458 word 280 byte 4 pstring "Clear" byte 0
    long 0 word 50 word 160 word 66 word 600 byte 16 pstring ""
    long 0 word 82 word 160 word 98 word 600 byte 16 pstring ""
    long 0 word 114 word 160 word 130 word 600 byte 16 pstring ""
    long 0 word 146 word 160 word 162 word 600 byte 16 pstring ""
    long 0 word 178 word 160 word 194 word 600 byte 16 pstring ""
    long 0 word 210 word 160 word 226 word 600 byte 16 pstring ""
    long 0 word 50 word 30 word 66 word 150 byte 136 pstring "French name:"
    long 0 word 82 word 30 word 98 word 150 byte 136 pstring "English name:" byte 0
    long 0 word 114 word 30 word 130 word 150 byte 136 pstring "Comment:"
    long 0 word 146 word 30 word 162 word 150 byte 136 pstring "Push label:" byte 0
    long 0 word 178 word 30 word 194 word 150 byte 136 pstring "Pull label:" byte 0
    long 0 word 210 word 30 word 226 word 150 byte 136 pstring "Left-hand label:"
}

resource 'DITL' 1005 {
    word 151
    long 0 word 438 word 630 word 458 word 700 byte 4 pstring "OK"
    long 0 word 438 word 540 word 458 word 620 byte 4 pstring "Cancel"
    long 0 word 438 word 470 word 458 word 500 byte 4 pstring "<" byte 0
    long 0 word 438 word 505 word 458 word 535 byte 4 pstring ">" byte 0
    long 0 word 4 word 4 word 430 word 716 byte 0 pstring ""
    long 0 word 438 word 20 word 458 word 100 byte 4 pstring "Open…" byte 0
    long 0 word 438 word 110 word 458 word 190 byte 4 pstring "Save…" byte 0
    long 0 word 438 word 200 word 458 word 280 byte 4 pstring "Clear" byte 0
    long 0 word 60 word 20 word 76 word 32 byte 136 pstring ""
    long 0 word 60 word 36 word 76 word 70 byte 16 pstring ""
    long 0 word 60 word 74 word 76 word 126 byte 16 pstring ""
    long 0 word 60 word 130 word 76 word 142 byte 136 pstring ""
    long 0 word 60 word 146 word 76 word 180 byte 16 pstring ""
    long 0 word 60 word 184 word 76 word 236 byte 16 pstring ""
    long 0 word 60 word 252 word 76 word 264 byte 136 pstring ""
    long 0 word 60 word 268 word 76 word 302 byte 16 pstring ""
    long 0 word 60 word 306 word 76 word 358 byte 16 pstring ""
    long 0 word 60 word 362 word 76 word 374 byte 136 pstring ""
    long 0 word 60 word 378 word 76 word 412 byte 16 pstring ""
    long 0 word 60 word 416 word 76 word 468 byte 16 pstring ""
    long 0 word 60 word 484 word 76 word 496 byte 136 pstring ""
    long 0 word 60 word 500 word 76 word 534 byte 16 pstring ""
    long 0 word 60 word 538 word 76 word 590 byte 16 pstring ""
    long 0 word 60 word 594 word 76 word 606 byte 136 pstring ""
    long 0 word 60 word 610 word 76 word 644 byte 16 pstring ""
    long 0 word 60 word 648 word 76 word 700 byte 16 pstring ""
    long 0 word 100 word 20 word 116 word 32 byte 136 pstring ""
    long 0 word 100 word 36 word 116 word 70 byte 16 pstring ""
    long 0 word 100 word 74 word 116 word 126 byte 16 pstring ""
    long 0 word 100 word 130 word 116 word 142 byte 136 pstring ""
    long 0 word 100 word 146 word 116 word 180 byte 16 pstring ""
    long 0 word 100 word 184 word 116 word 236 byte 16 pstring ""
    long 0 word 100 word 252 word 116 word 264 byte 136 pstring ""
    long 0 word 100 word 268 word 116 word 302 byte 16 pstring ""
    long 0 word 100 word 306 word 116 word 358 byte 16 pstring ""
    long 0 word 100 word 362 word 116 word 374 byte 136 pstring ""
    long 0 word 100 word 378 word 116 word 412 byte 16 pstring ""
    long 0 word 100 word 416 word 116 word 468 byte 16 pstring ""
    long 0 word 100 word 484 word 116 word 496 byte 136 pstring ""
    long 0 word 100 word 500 word 116 word 534 byte 16 pstring ""
    long 0 word 100 word 538 word 116 word 590 byte 16 pstring ""
    long 0 word 100 word 594 word 116 word 606 byte 136 pstring ""
    long 0 word 100 word 610 word 116 word 644 byte 16 pstring ""
    long 0 word 100 word 648 word 116 word 700 byte 16 pstring ""
    long 0 word 140 word 20 word 156 word 32 byte 136 pstring ""
    long 0 word 140 word 36 word 156 word 70 byte 16 pstring ""
    long 0 word 140 word 74 word 156 word 126 byte 16 pstring ""
    long 0 word 140 word 130 word 156 word 142 byte 136 pstring ""
    long 0 word 140 word 146 word 156 word 180 byte 16 pstring ""
    long 0 word 140 word 184 word 156 word 236 byte 16 pstring ""
    long 0 word 140 word 252 word 156 word 264 byte 136 pstring ""
    long 0 word 140 word 268 word 156 word 302 byte 16 pstring ""
    long 0 word 140 word 306 word 156 word 358 byte 16 pstring ""
    long 0 word 140 word 362 word 156 word 374 byte 136 pstring ""
    long 0 word 140 word 378 word 156 word 412 byte 16 pstring ""
    long 0 word 140 word 416 word 156 word 468 byte 16 pstring ""
    long 0 word 140 word 484 word 156 word 496 byte 136 pstring ""
    long 0 word 140 word 500 word 156 word 534 byte 16 pstring ""
    long 0 word 140 word 538 word 156 word 590 byte 16 pstring ""
    long 0 word 140 word 594 word 156 word 606 byte 136 pstring ""
    long 0 word 140 word 610 word 156 word 644 byte 16 pstring ""
    long 0 word 140 word 648 word 156 word 700 byte 16 pstring ""
    long 0 word 180 word 20 word 196 word 32 byte 136 pstring ""
    long 0 word 180 word 36 word 196 word 70 byte 16 pstring ""
    long 0 word 180 word 74 word 196 word 126 byte 16 pstring ""
    long 0 word 180 word 130 word 196 word 142 byte 136 pstring ""
    long 0 word 180 word 146 word 196 word 180 byte 16 pstring ""
    long 0 word 180 word 184 word 196 word 236 byte 16 pstring ""
    long 0 word 180 word 252 word 196 word 264 byte 136 pstring ""
    long 0 word 180 word 268 word 196 word 302 byte 16 pstring ""
    long 0 word 180 word 306 word 196 word 358 byte 16 pstring ""
    long 0 word 180 word 362 word 196 word 374 byte 136 pstring ""
    long 0 word 180 word 378 word 196 word 412 byte 16 pstring ""
    long 0 word 180 word 416 word 196 word 468 byte 16 pstring ""
    long 0 word 180 word 484 word 196 word 496 byte 136 pstring ""
    long 0 word 180 word 500 word 196 word 534 byte 16 pstring ""
    long 0 word 180 word 538 word 196 word 590 byte 16 pstring ""
    long 0 word 180 word 594 word 196 word 606 byte 136 pstring ""
    long 0 word 180 word 610 word 196 word 644 byte 16 pstring ""
    long 0 word 180 word 648 word 196 word 700 byte 16 pstring ""
    long 0 word 220 word 20 word 236 word 32 byte 136 pstring ""
    long 0 word 220 word 36 word 236 word 70 byte 16 pstring ""
    long 0 word 220 word 74 word 236 word 126 byte 16 pstring ""
    long 0 word 220 word 130 word 236 word 142 byte 136 pstring ""
    long 0 word 220 word 146 word 236 word 180 byte 16 pstring ""
    long 0 word 220 word 184 word 236 word 236 byte 16 pstring ""
    long 0 word 220 word 252 word 236 word 264 byte 136 pstring ""
    long 0 word 220 word 268 word 236 word 302 byte 16 pstring ""
    long 0 word 220 word 306 word 236 word 358 byte 16 pstring ""
    long 0 word 220 word 362 word 236 word 374 byte 136 pstring ""
    long 0 word 220 word 378 word 236 word 412 byte 16 pstring ""
    long 0 word 220 word 416 word 236 word 468 byte 16 pstring ""
    long 0 word 220 word 484 word 236 word 496 byte 136 pstring ""
    long 0 word 220 word 500 word 236 word 534 byte 16 pstring ""
    long 0 word 220 word 538 word 236 word 590 byte 16 pstring ""
    long 0 word 220 word 594 word 236 word 606 byte 136 pstring ""
    long 0 word 220 word 610 word 236 word 644 byte 16 pstring ""
    long 0 word 220 word 648 word 236 word 700 byte 16 pstring ""
    long 0 word 260 word 20 word 276 word 32 byte 136 pstring ""
    long 0 word 260 word 36 word 276 word 70 byte 16 pstring ""
    long 0 word 260 word 74 word 276 word 126 byte 16 pstring ""
    long 0 word 260 word 130 word 276 word 142 byte 136 pstring ""
    long 0 word 260 word 146 word 276 word 180 byte 16 pstring ""
    long 0 word 260 word 184 word 276 word 236 byte 16 pstring ""
    long 0 word 260 word 252 word 276 word 264 byte 136 pstring ""
    long 0 word 260 word 268 word 276 word 302 byte 16 pstring ""
    long 0 word 260 word 306 word 276 word 358 byte 16 pstring ""
    long 0 word 260 word 362 word 276 word 374 byte 136 pstring ""
    long 0 word 260 word 378 word 276 word 412 byte 16 pstring ""
    long 0 word 260 word 416 word 276 word 468 byte 16 pstring ""
    long 0 word 260 word 484 word 276 word 496 byte 136 pstring ""
    long 0 word 260 word 500 word 276 word 534 byte 16 pstring ""
    long 0 word 260 word 538 word 276 word 590 byte 16 pstring ""
    long 0 word 260 word 594 word 276 word 606 byte 136 pstring ""
    long 0 word 260 word 610 word 276 word 644 byte 16 pstring ""
    long 0 word 260 word 648 word 276 word 700 byte 16 pstring ""
    long 0 word 300 word 20 word 316 word 32 byte 136 pstring ""
    long 0 word 300 word 36 word 316 word 70 byte 16 pstring ""
    long 0 word 300 word 74 word 316 word 126 byte 16 pstring ""
    long 0 word 300 word 130 word 316 word 142 byte 136 pstring ""
    long 0 word 300 word 146 word 316 word 180 byte 16 pstring ""
    long 0 word 300 word 184 word 316 word 236 byte 16 pstring ""
    long 0 word 300 word 252 word 316 word 264 byte 136 pstring ""
    long 0 word 300 word 268 word 316 word 302 byte 16 pstring ""
    long 0 word 300 word 306 word 316 word 358 byte 16 pstring ""
    long 0 word 300 word 362 word 316 word 374 byte 136 pstring ""
    long 0 word 300 word 378 word 316 word 412 byte 16 pstring ""
    long 0 word 300 word 416 word 316 word 468 byte 16 pstring ""
    long 0 word 300 word 484 word 316 word 496 byte 136 pstring ""
    long 0 word 300 word 500 word 316 word 534 byte 16 pstring ""
    long 0 word 300 word 538 word 316 word 590 byte 16 pstring ""
    long 0 word 300 word 594 word 316 word 606 byte 136 pstring ""
    long 0 word 300 word 610 word 316 word 644 byte 16 pstring ""
    long 0 word 300 word 648 word 316 word 700 byte 16 pstring ""
    long 0 word 340 word 20 word 356 word 32 byte 136 pstring ""
    long 0 word 340 word 36 word 356 word 70 byte 16 pstring ""
    long 0 word 340 word 74 word 356 word 126 byte 16 pstring ""
    long 0 word 340 word 130 word 356 word 142 byte 136 pstring ""
    long 0 word 340 word 146 word 356 word 180 byte 16 pstring ""
    long 0 word 340 word 184 word 356 word 236 byte 16 pstring ""
    long 0 word 340 word 252 word 356 word 264 byte 136 pstring ""
    long 0 word 340 word 268 word 356 word 302 byte 16 pstring ""
    long 0 word 340 word 306 word 356 word 358 byte 16 pstring ""
    long 0 word 340 word 362 word 356 word 374 byte 136 pstring ""
    long 0 word 340 word 378 word 356 word 412 byte 16 pstring ""
    long 0 word 340 word 416 word 356 word 468 byte 16 pstring ""
    long 0 word 340 word 484 word 356 word 496 byte 136 pstring ""
    long 0 word 340 word 500 word 356 word 534 byte 16 pstring ""
    long 0 word 340 word 538 word 356 word 590 byte 16 pstring ""
    long 0 word 340 word 594 word 356 word 606 byte 136 pstring ""
    long 0 word 340 word 610 word 356 word 644 byte 16 pstring ""
    long 0 word 340 word 648 word 356 word 700 byte 16 pstring ""
}

resource 'DITL' 1006 {
    word 125
    long 0 word 438 word 630 word 458 word 700 byte 4 pstring "OK"
    long 0 word 438 word 540 word 458 word 620 byte 4 pstring "Cancel"
    long 0 word 438 word 470 word 458 word 500 byte 4 pstring "<" byte 0
    long 0 word 438 word 505 word 458 word 535 byte 4 pstring ">" byte 0
    long 0 word 4 word 4 word 430 word 716 byte 0 pstring ""
    long 0 word 438 word 20 word 458 word 100 byte 4 pstring "Open…" byte 0
    long 0 word 438 word 110 word 458 word 190 byte 4 pstring "Save…" byte 0
    long 0 word 438 word 200 word 458 word 280 byte 4 pstring "Clear" byte 0
    long 0 word 40 word 130 word 56 word 170 byte 16 pstring ""
    long 0 word 38 word 180 word 58 word 280 byte 4 pstring "Renumber"
    long 0 word 70 word 80 word 86 word 230 byte 16 pstring ""
    long 0 word 70 word 280 word 86 word 430 byte 16 pstring ""
    long 0 word 70 word 480 word 86 word 630 byte 16 pstring ""
    long 0 word 100 word 30 word 116 word 60 byte 136 pstring ""
    long 0 word 100 word 80 word 116 word 140 byte 16 pstring ""
    long 0 word 100 word 150 word 116 word 210 byte 16 pstring ""
    long 0 word 100 word 280 word 116 word 340 byte 16 pstring ""
    long 0 word 100 word 350 word 116 word 410 byte 16 pstring ""
    long 0 word 100 word 480 word 116 word 540 byte 16 pstring ""
    long 0 word 100 word 550 word 116 word 610 byte 16 pstring ""
    long 0 word 121 word 30 word 137 word 60 byte 136 pstring ""
    long 0 word 121 word 80 word 137 word 140 byte 16 pstring ""
    long 0 word 121 word 150 word 137 word 210 byte 16 pstring ""
    long 0 word 121 word 280 word 137 word 340 byte 16 pstring ""
    long 0 word 121 word 350 word 137 word 410 byte 16 pstring ""
    long 0 word 121 word 480 word 137 word 540 byte 16 pstring ""
    long 0 word 121 word 550 word 137 word 610 byte 16 pstring ""
    long 0 word 142 word 30 word 158 word 60 byte 136 pstring ""
    long 0 word 142 word 80 word 158 word 140 byte 16 pstring ""
    long 0 word 142 word 150 word 158 word 210 byte 16 pstring ""
    long 0 word 142 word 280 word 158 word 340 byte 16 pstring ""
    long 0 word 142 word 350 word 158 word 410 byte 16 pstring ""
    long 0 word 142 word 480 word 158 word 540 byte 16 pstring ""
    long 0 word 142 word 550 word 158 word 610 byte 16 pstring ""
    long 0 word 163 word 30 word 179 word 60 byte 136 pstring ""
    long 0 word 163 word 80 word 179 word 140 byte 16 pstring ""
    long 0 word 163 word 150 word 179 word 210 byte 16 pstring ""
    long 0 word 163 word 280 word 179 word 340 byte 16 pstring ""
    long 0 word 163 word 350 word 179 word 410 byte 16 pstring ""
    long 0 word 163 word 480 word 179 word 540 byte 16 pstring ""
    long 0 word 163 word 550 word 179 word 610 byte 16 pstring ""
    long 0 word 184 word 30 word 200 word 60 byte 136 pstring ""
    long 0 word 184 word 80 word 200 word 140 byte 16 pstring ""
    long 0 word 184 word 150 word 200 word 210 byte 16 pstring ""
    long 0 word 184 word 280 word 200 word 340 byte 16 pstring ""
    long 0 word 184 word 350 word 200 word 410 byte 16 pstring ""
    long 0 word 184 word 480 word 200 word 540 byte 16 pstring ""
    long 0 word 184 word 550 word 200 word 610 byte 16 pstring ""
    long 0 word 205 word 30 word 221 word 60 byte 136 pstring ""
    long 0 word 205 word 80 word 221 word 140 byte 16 pstring ""
    long 0 word 205 word 150 word 221 word 210 byte 16 pstring ""
    long 0 word 205 word 280 word 221 word 340 byte 16 pstring ""
    long 0 word 205 word 350 word 221 word 410 byte 16 pstring ""
    long 0 word 205 word 480 word 221 word 540 byte 16 pstring ""
    long 0 word 205 word 550 word 221 word 610 byte 16 pstring ""
    long 0 word 226 word 30 word 242 word 60 byte 136 pstring ""
    long 0 word 226 word 80 word 242 word 140 byte 16 pstring ""
    long 0 word 226 word 150 word 242 word 210 byte 16 pstring ""
    long 0 word 226 word 280 word 242 word 340 byte 16 pstring ""
    long 0 word 226 word 350 word 242 word 410 byte 16 pstring ""
    long 0 word 226 word 480 word 242 word 540 byte 16 pstring ""
    long 0 word 226 word 550 word 242 word 610 byte 16 pstring ""
    long 0 word 247 word 30 word 263 word 60 byte 136 pstring ""
    long 0 word 247 word 80 word 263 word 140 byte 16 pstring ""
    long 0 word 247 word 150 word 263 word 210 byte 16 pstring ""
    long 0 word 247 word 280 word 263 word 340 byte 16 pstring ""
    long 0 word 247 word 350 word 263 word 410 byte 16 pstring ""
    long 0 word 247 word 480 word 263 word 540 byte 16 pstring ""
    long 0 word 247 word 550 word 263 word 610 byte 16 pstring ""
    long 0 word 268 word 30 word 284 word 60 byte 136 pstring ""
    long 0 word 268 word 80 word 284 word 140 byte 16 pstring ""
    long 0 word 268 word 150 word 284 word 210 byte 16 pstring ""
    long 0 word 268 word 280 word 284 word 340 byte 16 pstring ""
    long 0 word 268 word 350 word 284 word 410 byte 16 pstring ""
    long 0 word 268 word 480 word 284 word 540 byte 16 pstring ""
    long 0 word 268 word 550 word 284 word 610 byte 16 pstring ""
    long 0 word 289 word 30 word 305 word 60 byte 136 pstring ""
    long 0 word 289 word 80 word 305 word 140 byte 16 pstring ""
    long 0 word 289 word 150 word 305 word 210 byte 16 pstring ""
    long 0 word 289 word 280 word 305 word 340 byte 16 pstring ""
    long 0 word 289 word 350 word 305 word 410 byte 16 pstring ""
    long 0 word 289 word 480 word 305 word 540 byte 16 pstring ""
    long 0 word 289 word 550 word 305 word 610 byte 16 pstring ""
    long 0 word 310 word 30 word 326 word 60 byte 136 pstring ""
    long 0 word 310 word 80 word 326 word 140 byte 16 pstring ""
    long 0 word 310 word 150 word 326 word 210 byte 16 pstring ""
    long 0 word 310 word 280 word 326 word 340 byte 16 pstring ""
    long 0 word 310 word 350 word 326 word 410 byte 16 pstring ""
    long 0 word 310 word 480 word 326 word 540 byte 16 pstring ""
    long 0 word 310 word 550 word 326 word 610 byte 16 pstring ""
    long 0 word 331 word 30 word 347 word 60 byte 136 pstring ""
    long 0 word 331 word 80 word 347 word 140 byte 16 pstring ""
    long 0 word 331 word 150 word 347 word 210 byte 16 pstring ""
    long 0 word 331 word 280 word 347 word 340 byte 16 pstring ""
    long 0 word 331 word 350 word 347 word 410 byte 16 pstring ""
    long 0 word 331 word 480 word 347 word 540 byte 16 pstring ""
    long 0 word 331 word 550 word 347 word 610 byte 16 pstring ""
    long 0 word 352 word 30 word 368 word 60 byte 136 pstring ""
    long 0 word 352 word 80 word 368 word 140 byte 16 pstring ""
    long 0 word 352 word 150 word 368 word 210 byte 16 pstring ""
    long 0 word 352 word 280 word 368 word 340 byte 16 pstring ""
    long 0 word 352 word 350 word 368 word 410 byte 16 pstring ""
    long 0 word 352 word 480 word 368 word 540 byte 16 pstring ""
    long 0 word 352 word 550 word 368 word 610 byte 16 pstring ""
    long 0 word 373 word 30 word 389 word 60 byte 136 pstring ""
    long 0 word 373 word 80 word 389 word 140 byte 16 pstring ""
    long 0 word 373 word 150 word 389 word 210 byte 16 pstring ""
    long 0 word 373 word 280 word 389 word 340 byte 16 pstring ""
    long 0 word 373 word 350 word 389 word 410 byte 16 pstring ""
    long 0 word 373 word 480 word 389 word 540 byte 16 pstring ""
    long 0 word 373 word 550 word 389 word 610 byte 16 pstring ""
    long 0 word 394 word 30 word 410 word 60 byte 136 pstring ""
    long 0 word 394 word 80 word 410 word 140 byte 16 pstring ""
    long 0 word 394 word 150 word 410 word 210 byte 16 pstring ""
    long 0 word 394 word 280 word 410 word 340 byte 16 pstring ""
    long 0 word 394 word 350 word 410 word 410 byte 16 pstring ""
    long 0 word 394 word 480 word 410 word 540 byte 16 pstring ""
    long 0 word 394 word 550 word 410 word 610 byte 16 pstring ""
    long 0 word 415 word 30 word 431 word 60 byte 136 pstring ""
    long 0 word 415 word 80 word 431 word 140 byte 16 pstring ""
    long 0 word 415 word 150 word 431 word 210 byte 16 pstring ""
    long 0 word 415 word 280 word 431 word 340 byte 16 pstring ""
    long 0 word 415 word 350 word 431 word 410 byte 16 pstring ""
    long 0 word 415 word 480 word 431 word 540 byte 16 pstring ""
    long 0 word 415 word 550 word 431 word 610 byte 16 pstring ""
    long 0 word 40 word 20 word 56 word 125 byte 136 pstring "First row:"
}

# Tablature settings: the neck list 3 (a double click edits the neck), the
# neck name 4, values 7 to 13 with their labels 17 to 23, option
# checkboxes 14, 24 to 26 and 28 to 30, "show as tablature" 16, the style
# dialog 15 and "save as default" 27.
resource 'DLOG' 1022 "Tablature Settings" {
    word 40 word 40 word 450 word 600
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1022
    pstring "Tablature Settings"
}

resource 'DITL' 1022 {
    word 29
    long 0 word 380 word 470 word 400 word 540 byte 4 pstring "OK"   # 1
    long 0 word 380 word 380 word 400 word 460 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 15 word 215 word 235 byte 0 pstring ""   # 3
    long 0 word 15 word 250 word 37 word 545 byte 128 pstring ""   # 4
    long 0 word 225 word 15 word 245 word 120 byte 4 pstring "Edit Neck" byte 0   # 5
    long 0 word 225 word 130 word 245 word 235 byte 4 pstring "No Neck" byte 0   # 6
    long 0 word 47 word 450 word 63 word 500 byte 16 pstring ""   # 7
    long 0 word 71 word 450 word 87 word 500 byte 16 pstring ""   # 8
    long 0 word 95 word 450 word 111 word 500 byte 16 pstring ""   # 9
    long 0 word 119 word 450 word 135 word 500 byte 16 pstring ""   # 10
    long 0 word 143 word 450 word 159 word 500 byte 16 pstring ""   # 11
    long 0 word 167 word 450 word 183 word 500 byte 16 pstring ""   # 12
    long 0 word 191 word 450 word 207 word 500 byte 16 pstring ""   # 13
    long 0 word 221 word 250 word 239 word 545 byte 5 pstring "Prefer open strings" byte 0   # 14
    long 0 word 340 word 15 word 360 word 120 byte 4 pstring "Style…"   # 15
    long 0 word 260 word 15 word 278 word 235 byte 5 pstring "Show as tablature" byte 0   # 16
    long 0 word 47 word 250 word 63 word 440 byte 136 pstring "Capo fret:"   # 17
    long 0 word 71 word 250 word 87 word 440 byte 136 pstring "Largest stretch (frets):"   # 18
    long 0 word 95 word 250 word 111 word 440 byte 136 pstring "Low string weight:"   # 19
    long 0 word 119 word 250 word 135 word 440 byte 136 pstring "High string weight:" byte 0   # 20
    long 0 word 143 word 250 word 159 word 440 byte 136 pstring "Open string weight:" byte 0   # 21
    long 0 word 167 word 250 word 183 word 440 byte 136 pstring "Position change cost:" byte 0   # 22
    long 0 word 191 word 250 word 207 word 440 byte 136 pstring "Highest fret used:"   # 23
    long 0 word 284 word 30 word 302 word 235 byte 5 pstring "No bars of its own"   # 24
    long 0 word 245 word 250 word 263 word 545 byte 5 pstring "String names at the start" byte 0   # 25
    long 0 word 269 word 250 word 287 word 545 byte 5 pstring "TAB letters at the start"   # 26
    long 0 word 380 word 15 word 400 word 150 byte 4 pstring "Save as Default" byte 0   # 27
    long 0 word 293 word 250 word 311 word 545 byte 5 pstring "Fingering over the whole group"   # 28
    long 0 word 317 word 250 word 335 word 545 byte 5 pstring "Show the capo" byte 0   # 29
    long 0 word 341 word 250 word 359 word 545 byte 5 pstring "Show the header on every line" byte 0   # 30
}

# The short tablature dialog of the staff's pop-up menu: the neck list
# and buttons and the checkboxes of dialog 1022; its other items are empty.
resource 'DLOG' 1078 "Tablature" {
    word 40 word 40 word 360 word 540
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1078
    pstring "Tablature"
}

resource 'DITL' 1078 {
    word 29
    long 0 word 290 word 410 word 310 word 480 byte 4 pstring "OK"   # 1
    long 0 word 290 word 320 word 310 word 400 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 15 word 215 word 235 byte 0 pstring ""   # 3
    long 0 word 15 word 250 word 37 word 485 byte 128 pstring ""   # 4
    long 0 word 225 word 15 word 245 word 120 byte 4 pstring "Edit Neck" byte 0   # 5
    long 0 word 225 word 130 word 245 word 235 byte 4 pstring "No Neck" byte 0   # 6
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 7
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 8
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 9
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 10
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 11
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 12
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 13
    long 0 word 146 word 250 word 164 word 485 byte 5 pstring "Prefer open strings" byte 0   # 14
    long 0 word 290 word 15 word 310 word 120 byte 4 pstring "Style…"   # 15
    long 0 word 50 word 250 word 68 word 485 byte 5 pstring "Show as tablature" byte 0   # 16
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 17
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 18
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 19
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 20
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 21
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 22
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 23
    long 0 word 74 word 250 word 92 word 485 byte 5 pstring "No bars of its own"   # 24
    long 0 word 98 word 250 word 116 word 485 byte 5 pstring "String names at the start" byte 0   # 25
    long 0 word 122 word 250 word 140 word 485 byte 5 pstring "TAB letters at the start"   # 26
    long 0 word 0 word 0 word 0 word 0 byte 136 pstring ""   # 27
    long 0 word 170 word 250 word 188 word 485 byte 5 pstring "Fingering over the whole group"   # 28
    long 0 word 194 word 250 word 212 word 485 byte 5 pstring "Show the capo" byte 0   # 29
    long 0 word 218 word 250 word 236 word 485 byte 5 pstring "Show the header on every line" byte 0   # 30
}

# Staff kind: radio buttons 3 to 15 (14, accordion, and 15, graphic, are
# hidden), "show as tablature" 16 and "no bars of its own" 17. Its item
# list is 1206: 1006 is a page of the accordion editor.
resource 'DLOG' 1006 "Staff Kind" {
    word 60 word 60 word 380 word 480
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1206
    pstring "Staff Kind"
}

resource 'DITL' 1206 {
    word 16
    long 0 word 290 word 330 word 310 word 400 byte 4 pstring "OK"   # 1
    long 0 word 290 word 240 word 310 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 33 word 200 byte 6 pstring "Treble clef" byte 0   # 3
    long 0 word 39 word 20 word 57 word 200 byte 6 pstring "Bass clef" byte 0   # 4
    long 0 word 63 word 20 word 81 word 200 byte 6 pstring "Alto clef" byte 0   # 5
    long 0 word 87 word 20 word 105 word 200 byte 6 pstring "Tenor clef"   # 6
    long 0 word 111 word 20 word 129 word 200 byte 6 pstring "Drums" byte 0   # 7
    long 0 word 135 word 20 word 153 word 200 byte 6 pstring "Percussion"   # 8
    long 0 word 159 word 20 word 177 word 200 byte 6 pstring "Text line" byte 0   # 9
    long 0 word 15 word 215 word 33 word 400 byte 6 pstring "Fretted instrument"   # 10
    long 0 word 87 word 215 word 105 word 400 byte 6 pstring "Gregorian chant" byte 0   # 11
    long 0 word 111 word 215 word 129 word 400 byte 6 pstring "Audio track" byte 0   # 12
    long 0 word 39 word 215 word 57 word 400 byte 6 pstring "Harmonica" byte 0   # 13
    long 0 word 63 word 215 word 81 word 400 byte 6 pstring "Accordion" byte 0   # 14
    long 0 word 135 word 215 word 153 word 400 byte 6 pstring "Graphic staff" byte 0   # 15
    long 0 word 200 word 215 word 218 word 400 byte 5 pstring "Show as tablature" byte 0   # 16
    long 0 word 224 word 230 word 242 word 400 byte 5 pstring "No bars of its own"   # 17
}

# Accordion settings of a staff's tablature: OK 1, Cancel 2, "No
# Tablature" 3 (removes the staff's tablature), the style 4, the keyboard's
# name 5, its editor 6 and the predefined keyboards 7, the line layout 8
# and 9, the lines drawn 10, the bellows threshold slider 11 ('POTA' 1137),
# the staff display 12, the tablature staff 13 and its own bars 14, the
# left-hand chords 15, stacked labels 16, the chord window 17 with its
# duration drawn 18 and its selector 19, the frame 20, "Save as Default" 21.
resource 'DLOG' 1134 "Accordion Settings" {
    word 40 word 40 word 430 word 560
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1134
    pstring "Accordion Settings"
}

resource 'DITL' 1134 {
    word 22
    long 0 word 356 word 420 word 376 word 500 byte 4 pstring "OK"   # 1
    long 0 word 356 word 330 word 376 word 410 byte 4 pstring "Cancel"   # 2
    long 0 word 356 word 170 word 376 word 310 byte 4 pstring "No Tablature"   # 3
    long 0 word 316 word 350 word 336 word 500 byte 4 pstring "Style…"   # 4
    long 0 word 24 word 110 word 40 word 500 byte 136 pstring ""   # 5 keyboard name
    long 0 word 50 word 20 word 70 word 180 byte 4 pstring "Edit Keyboard…"   # 6
    long 0 word 50 word 190 word 70 word 370 byte 4 pstring "Predefined Keyboards…" byte 0   # 7
    long 0 word 90 word 20 word 108 word 250 byte 6 pstring "One line per row"   # 8
    long 0 word 90 word 260 word 108 word 500 byte 6 pstring "Push and pull lines" byte 0   # 9
    long 0 word 114 word 20 word 132 word 250 byte 5 pstring "Draw the lines"   # 10
    long 0 word 140 word 200 word 172 word 500 byte 0 pstring ""   # 11 bellows threshold
    long 0 word 316 word 190 word 336 word 340 byte 4 pstring "Staff Display…"   # 12
    long 0 word 186 word 20 word 204 word 250 byte 5 pstring "Show as tablature" byte 0   # 13
    long 0 word 186 word 260 word 204 word 500 byte 5 pstring "No bars of its own"   # 14
    long 0 word 214 word 20 word 232 word 250 byte 5 pstring "Left-hand chords"   # 15
    long 0 word 214 word 260 word 232 word 500 byte 5 pstring "Stack the labels"   # 16
    long 0 word 246 word 40 word 264 word 200 byte 5 pstring "Chord window:" byte 0   # 17
    long 0 word 238 word 210 word 298 word 256 byte 0 pstring ""   # 18 the window's duration, drawn as a note
    long 0 word 262 word 264 word 278 word 400 byte 0 pstring ""   # 19 its selector (scroll bar)
    long 0 word 10 word 10 word 306 word 510 byte 128 pstring ""   # 20 frame
    long 0 word 316 word 20 word 336 word 180 byte 4 pstring "Save as Default" byte 0   # 21
    long 0 word 24 word 20 word 40 word 105 byte 136 pstring "Keyboard:" byte 0   # 22
    long 0 word 148 word 20 word 166 word 195 byte 136 pstring "Bellows change after:" byte 0   # 23
}

resource 'POTA' 1137 "Bellows threshold" {
    title "quarter notes" minimum 0 maximum 16 flags 0x80
}

# The choosers of ready-made files: OK 1, Cancel 2, the list 3 (folder
# rows open and close), and in the drum models' chooser "Listen" 4.
resource 'DLOG' 1136 "Accordions" {
    word 60 word 60 word 420 word 435
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1136
    pstring "Accordions"
}

resource 'DITL' 1136 {
    word 2
    long 0 word 330 word 290 word 350 word 360 byte 4 pstring "OK"   # 1
    long 0 word 330 word 200 word 350 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 15 word 315 word 360 byte 0 pstring ""   # 3
}

resource 'DLOG' 10003 "Effects Presets" {
    word 60 word 60 word 420 word 435
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 10003
    pstring "Effects Presets"
}

resource 'DITL' 10003 {
    word 2
    long 0 word 330 word 290 word 350 word 360 byte 4 pstring "OK"   # 1
    long 0 word 330 word 200 word 350 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 15 word 315 word 360 byte 0 pstring ""   # 3
}

resource 'DLOG' 1149 "Drum Models" {
    word 60 word 60 word 420 word 435
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1149
    pstring "Drum Models"
}

resource 'DITL' 1149 {
    word 3
    long 0 word 330 word 290 word 350 word 360 byte 4 pstring "OK"   # 1
    long 0 word 330 word 200 word 350 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 15 word 315 word 360 byte 0 pstring ""   # 3
    long 0 word 331 word 15 word 349 word 160 byte 5 pstring "Listen"   # 4
}


# Rhythm patterns: OK 1, Cancel 2, the pattern list 3 (row 0 no pattern),
# Edit 4, Rename 5, New 6, Delete 7, Duplicate 8, Import from a document 9,
# Listen 10 (drawn as a button with list 1045's first text), the range's
# two colours 11 and 12, its first bar 13, last bar 14 and start 15, Import
# a drum model 16, the drum view box 17.
resource 'DLOG' 1045 "Rhythm Patterns" {
    word 60 word 60 word 420 word 600
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1045
    pstring "Rhythm Patterns"
}

resource 'DITL' 1045 {
    word 21
    long 0 word 325 word 450 word 345 word 525 byte 4 pstring "OK"   # 1
    long 0 word 325 word 360 word 345 word 440 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 15 word 190 word 265 byte 0 pstring ""   # 3
    long 0 word 15 word 280 word 35 word 400 byte 4 pstring "Edit..." byte 0   # 4
    long 0 word 45 word 280 word 65 word 400 byte 4 pstring "Rename"   # 5
    long 0 word 75 word 280 word 95 word 400 byte 4 pstring "New..."   # 6
    long 0 word 105 word 280 word 125 word 400 byte 4 pstring "Delete"   # 7
    long 0 word 135 word 280 word 155 word 400 byte 4 pstring "Duplicate..."   # 8
    long 0 word 15 word 410 word 35 word 525 byte 4 pstring "From Document..."   # 9
    long 0 word 165 word 280 word 185 word 400 byte 0 pstring ""   # 10
    long 0 word 275 word 110 word 291 word 150 byte 0 pstring ""   # 11
    long 0 word 297 word 110 word 313 word 150 byte 0 pstring ""   # 12
    long 0 word 205 word 390 word 221 word 440 byte 16 pstring ""   # 13
    long 0 word 229 word 390 word 245 word 440 byte 16 pstring ""   # 14
    long 0 word 253 word 390 word 269 word 440 byte 16 pstring ""   # 15
    long 0 word 45 word 410 word 65 word 525 byte 4 pstring "Drum Model..." byte 0   # 16
    long 0 word 200 word 15 word 218 word 265 byte 5 pstring "Drum view" byte 0   # 17
    long 0 word 275 word 15 word 291 word 105 byte 8 pstring "Text colour" byte 0   # 18
    long 0 word 297 word 15 word 313 word 105 byte 8 pstring "Range colour"   # 19
    long 0 word 205 word 280 word 221 word 385 byte 8 pstring "First bar" byte 0   # 20
    long 0 word 229 word 280 word 245 word 385 byte 8 pstring "Last bar"   # 21
    long 0 word 253 word 280 word 269 word 385 byte 8 pstring "Start" byte 0   # 22
}

resource 'STR#' 1045 "Rhythm patterns" {
    "Listen"   # 1
}

# A pattern of that name is already in the score (^0): 1 stop the import,
# 2 replace it, 3 skip it, 4 skip all, 5 replace all.
resource 'ALRT' 135 {
    word 80 word 100 word 240 word 560
    word 135
    word 0
}

resource 'DITL' 135 {
    word 5
    long 0 word 125 word 370 word 145 word 450 byte 4 pstring "Stop"   # 1
    long 0 word 95 word 280 word 115 word 360 byte 4 pstring "Replace" byte 0   # 2
    long 0 word 95 word 370 word 115 word 450 byte 4 pstring "Skip"   # 3
    long 0 word 125 word 190 word 145 word 270 byte 4 pstring "Skip All"   # 4
    long 0 word 125 word 280 word 145 word 360 byte 4 pstring "Replace All" byte 0   # 5
    long 0 word 15 word 70 word 80 word 450 byte 8 pstring "The score already has a rhythm pattern named \"^0\"."   # 6
}

# Drum grid staff: the steps-per-beat pop-up of the grid value dialog. Its
# own id: menu 137 is the File menu's Import submenu. Items 1 to 10 are the
# step counts, item 11 takes the value from the bar.
resource 'MENU' 1164 {
    word 1164  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Grid"
    pstring "1 per beat"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "2 per beat"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "3 per beat"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "4 per beat"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "6 per beat"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "8 per beat"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "12 per beat"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "16 per beat"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "24 per beat"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "32 per beat"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Default"  byte 0  byte 0  byte 0  byte 0   # 11
    byte 0
}

# Notes outside their instruments' ranges (dialog 1156): the count and the
# staves, the colour swatch (4), "Show" refreshes the window (5) and
# "Colour Notes" paints the notes with the swatch's colour (3).
resource 'DLOG' 1156 "Ranges" {
    word 80 word 80 word 250 word 520   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1156                           # item list
    pstring "Ranges"
}

resource 'DITL' 1156 {
    word 4
    long 0 word 130 word 350 word 150 word 420 byte 4 pstring "OK"   # 1
    long 0 word 15 word 20 word 95 word 420 byte 136 pstring ""   # 2 the count and the staves
    long 0 word 130 word 200 word 150 word 340 byte 4 pstring "Colour Notes"   # 3
    long 0 word 102 word 20 word 118 word 60 byte 0 pstring ""   # 4 the colour swatch
    long 0 word 130 word 20 word 150 word 100 byte 4 pstring "Show"   # 5
}

# Element editor: dialog 7000, run as a tabbed dialog over the page list
# 'Tong' 1002. Each page ('Ongl' 7001 to 7007: title, then its item list)
# holds the whole dialog: 1 OK, 2 Cancel, 3 previous page, 4 next page,
# 5 the tab strip; the page's own items follow from 6.
resource 'DLOG' 7000 "Element editor" {
    word 40 word 40 word 520 word 640   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 0 byte 0 byte 0 byte 0         # shown by the runner, no close box
    long 0
    word 7001                           # item list of the first page
    pstring "Element editor"
}

resource 'Tong' 1002 {
    word 7
    word 7001 word 7002 word 7003 word 7004 word 7005 word 7006 word 7007
}

resource 'Ongl' 7001 "General" {
    cstring "General" word 7001
}

# General: 51 to 54 the sliders of velocity, played length, onset offset and scale beside their numbers; 29 the colour swatch; 44 to 46 the written value (a note value not above the duration); 47 the interpretation rule; 48 to 50 whether velocity, played length and onset offset are set (the rules' model note only); 9 the kind of object, 11 velocity, 13 played length (percent), 15 onset offset, 17 the duration (ticks), 19 the pitch, 21 the chord offset, 22 to 24 the stem (automatic, up, down), 26 the head style, 27 kept out of sight; 30 to 34 flag boxes, 36 the stem length (rests: height), 38 a rest's vertical place, 40 the scale, 41 and 42 the head style's control and sample, 43 the tuplet block's dialog.
resource 'DITL' 7001 {
    word 53
    long 0 word 448 word 510 word 468 word 590 byte 4 pstring "OK"   # 1
    long 0 word 448 word 420 word 468 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 448 word 20 word 468 word 60 byte 4 pstring "<" byte 0   # 3
    long 0 word 448 word 70 word 468 word 110 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 440 word 596 byte 128 pstring ""   # 5 the tab strip
    long 0 word 50 word 8 word 236 word 200 byte 0 pstring ""   # 6 the preview
    long 0 word 240 word 8 word 256 word 200 byte 0 pstring ""   # 7 the navigation bar, labelled "#n" with the object's place
    long 0 word 262 word 8 word 282 word 100 byte 4 pstring "Play"   # 8 auditions the object as edited
    long 0 word 50 word 220 word 66 word 420 byte 8 pstring ""   # 9
    long 0 word 78 word 220 word 94 word 330 byte 8 pstring "Velocity:" byte 0   # 10
    long 0 word 76 word 340 word 96 word 400 byte 16 pstring ""   # 11
    long 0 word 104 word 220 word 120 word 330 byte 8 pstring "Played length:"   # 12
    long 0 word 102 word 340 word 122 word 400 byte 16 pstring ""   # 13
    long 0 word 130 word 220 word 146 word 330 byte 8 pstring "Onset offset:" byte 0   # 14
    long 0 word 128 word 340 word 148 word 400 byte 16 pstring ""   # 15
    long 0 word 368 word 220 word 384 word 330 byte 8 pstring "Duration:" byte 0   # 16
    long 0 word 368 word 340 word 384 word 436 byte 8 pstring ""   # 17
    long 0 word 182 word 220 word 198 word 330 byte 8 pstring "Pitch:"   # 18
    long 0 word 180 word 340 word 200 word 400 byte 16 pstring ""   # 19
    long 0 word 208 word 220 word 224 word 330 byte 8 pstring "Chord offset:" byte 0   # 20
    long 0 word 206 word 340 word 226 word 400 byte 16 pstring ""   # 21
    long 0 word 236 word 220 word 254 word 320 byte 6 pstring "Stem auto" byte 0   # 22
    long 0 word 236 word 330 word 254 word 410 byte 6 pstring "Stem up" byte 0   # 23
    long 0 word 236 word 420 word 254 word 520 byte 6 pstring "Stem down" byte 0   # 24
    long 0 word 264 word 220 word 280 word 330 byte 8 pstring "Head style:" byte 0   # 25
    long 0 word 262 word 340 word 282 word 400 byte 16 pstring ""   # 26
    long 0 word 0 word 16410 word 1 word 16411 byte 8 pstring ""   # 27
    long 0 word 290 word 220 word 306 word 330 byte 8 pstring "Colour:" byte 0   # 28
    long 0 word 288 word 340 word 306 word 400 byte 0 pstring ""   # 29 the colour swatch
    long 0 word 294 word 440 word 312 word 596 byte 5 pstring "Beamed to the next"   # 30 flags bit 1
    long 0 word 314 word 440 word 332 word 596 byte 5 pstring "Head across the stem"   # 31 flags bit 3 (rests: hidden)
    long 0 word 334 word 440 word 352 word 596 byte 5 pstring "Tie on the other side" byte 0   # 32 flags bit 4
    long 0 word 354 word 440 word 372 word 596 byte 5 pstring "Head in brackets"   # 33 second flags bit 5
    long 0 word 374 word 440 word 392 word 596 byte 5 pstring "In brackets" byte 0   # 34 spelling bit 4 (rests)
    long 0 word 316 word 220 word 332 word 330 byte 8 pstring "Stem length:"   # 35 (rests: "Height:")
    long 0 word 314 word 340 word 334 word 400 byte 16 pstring ""   # 36
    long 0 word 342 word 220 word 358 word 330 byte 8 pstring "Vertical:" byte 0   # 37 rests only
    long 0 word 340 word 340 word 360 word 400 byte 16 pstring ""   # 38
    long 0 word 156 word 220 word 172 word 330 byte 8 pstring "Scale (%):"   # 39
    long 0 word 154 word 340 word 174 word 400 byte 16 pstring ""   # 40
    long 0 word 264 word 410 word 280 word 556 byte 0 pstring ""   # 41 the head style's control
    long 0 word 252 word 562 word 292 word 596 byte 0 pstring ""   # 42 a quarter note with that head
    long 0 word 396 word 220 word 416 word 330 byte 4 pstring "Tuplet..." byte 0   # 43 the object's tuplet block
    long 0 word 192 word 440 word 208 word 536 byte 8 pstring "Written value:"   # 44
    long 0 word 186 word 540 word 230 word 596 byte 0 pstring ""   # 45 the written value's note or rest
    long 0 word 212 word 440 word 228 word 536 byte 0 pstring ""   # 46 the written value's selector
    long 0 word 396 word 340 word 416 word 596 byte 4 pstring "No Rule" byte 0   # 47 the rule that catches the note
    long 0 word 78 word 404 word 94 word 432 byte 5 pstring ""   # 48 velocity set (rules' model note)
    long 0 word 104 word 404 word 120 word 432 byte 5 pstring ""   # 49 played length set
    long 0 word 130 word 404 word 146 word 432 byte 5 pstring ""   # 50 onset offset set
    long 0 word 78 word 440 word 94 word 596 byte 0 pstring ""   # 51 the velocity's slider ('POTA' 7011)
    long 0 word 104 word 440 word 120 word 596 byte 0 pstring ""   # 52 the played length's slider ('POTA' 7012)
    long 0 word 130 word 440 word 146 word 596 byte 0 pstring ""   # 53 the onset offset's slider ('POTA' 7013)
    long 0 word 156 word 440 word 172 word 596 byte 0 pstring ""   # 54 the scale's slider ('POTA' 7014)
}

# The general page's sliders: a drag writes the number beside the slider,
# a typed number moves it; a number past the slider's end leaves the thumb
# at that end.
resource 'POTA' 7011 "Velocity" {
    minimum 0 maximum 127 flags 0x00
}

resource 'POTA' 7012 "Played length" {
    minimum 0 maximum 200 flags 0x00
}

resource 'POTA' 7013 "Onset offset" {
    minimum -1000 maximum 1000 flags 0x00
}

resource 'POTA' 7014 "Scale" {
    minimum 0 maximum 255 flags 0x00
}

resource 'Ongl' 7002 "Accidental" {
    cstring "Accidental" word 7002
}

# Accidental: 9 to 14 the spelling (natural, none, sharp, flat, double sharp, double flat), 15 to 17 its flags.
resource 'DITL' 7002 {
    word 16
    long 0 word 448 word 510 word 468 word 590 byte 4 pstring "OK"   # 1
    long 0 word 448 word 420 word 468 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 448 word 20 word 468 word 60 byte 4 pstring "<" byte 0   # 3
    long 0 word 448 word 70 word 468 word 110 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 440 word 596 byte 128 pstring ""   # 5 the tab strip
    long 0 word 50 word 8 word 236 word 200 byte 0 pstring ""   # 6 the preview
    long 0 word 240 word 8 word 256 word 200 byte 0 pstring ""   # 7 the navigation bar, labelled "#n" with the object's place
    long 0 word 262 word 8 word 282 word 100 byte 4 pstring "Play"   # 8 auditions the object as edited
    long 0 word 50 word 220 word 68 word 340 byte 6 pstring "Natural" byte 0   # 9
    long 0 word 72 word 220 word 90 word 340 byte 6 pstring "None"   # 10
    long 0 word 94 word 220 word 112 word 340 byte 6 pstring "Sharp" byte 0   # 11
    long 0 word 116 word 220 word 134 word 340 byte 6 pstring "Flat"   # 12
    long 0 word 138 word 220 word 156 word 340 byte 6 pstring "Double sharp"   # 13
    long 0 word 160 word 220 word 178 word 340 byte 6 pstring "Double flat" byte 0   # 14
    long 0 word 190 word 220 word 208 word 440 byte 5 pstring "In brackets" byte 0   # 15
    long 0 word 212 word 220 word 230 word 440 byte 5 pstring "Always shown"   # 16
    long 0 word 234 word 220 word 252 word 440 byte 5 pstring "Hidden"   # 17
}

resource 'Ongl' 7003 "Offsets" {
    cstring "Offsets" word 7003
}

# Offsets: 9 and 10 flags 6 and 7 of the object; 12 and 14 the dots' offsets.
resource 'DITL' 7003 {
    word 13
    long 0 word 448 word 510 word 468 word 590 byte 4 pstring "OK"   # 1
    long 0 word 448 word 420 word 468 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 448 word 20 word 468 word 60 byte 4 pstring "<" byte 0   # 3
    long 0 word 448 word 70 word 468 word 110 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 440 word 596 byte 128 pstring ""   # 5 the tab strip
    long 0 word 50 word 8 word 236 word 200 byte 0 pstring ""   # 6 the preview
    long 0 word 240 word 8 word 256 word 200 byte 0 pstring ""   # 7 the navigation bar, labelled "#n" with the object's place
    long 0 word 262 word 8 word 282 word 100 byte 4 pstring "Play"   # 8 auditions the object as edited
    long 0 word 50 word 220 word 68 word 480 byte 5 pstring "Kept apart from the chord" byte 0   # 9
    long 0 word 72 word 220 word 90 word 480 byte 5 pstring "Placed by hand"   # 10
    long 0 word 110 word 220 word 126 word 300 byte 8 pstring "Dots across:"   # 11
    long 0 word 110 word 310 word 126 word 530 byte 0 pstring ""   # 12 the dots' horizontal offset, -32..32
    long 0 word 136 word 220 word 152 word 300 byte 8 pstring "Dots up:"   # 13
    long 0 word 136 word 310 word 152 word 530 byte 0 pstring ""   # 14 the dots' vertical offset, -32..32
}

resource 'Ongl' 7004 "Marks" {
    cstring "Marks" word 7004
}

# Marks: 9 the list of marks and its "+" row, 10 the palette, 11 the kind under the pointer, 12 to 15 the mark's flags (shown, active, stem side, placed by hand), 17 and 19 its offsets, 20 the placement (pops up 'STR#' 1048) and 24 its icon, 21 the parameters (a picture mark: its picture), 22 the mark's colour, 23 a picture mark's scale.
resource 'DITL' 7004 {
    word 23
    long 0 word 448 word 510 word 468 word 590 byte 4 pstring "OK"   # 1
    long 0 word 448 word 420 word 468 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 448 word 20 word 468 word 60 byte 4 pstring "<" byte 0   # 3
    long 0 word 448 word 70 word 468 word 110 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 440 word 596 byte 128 pstring ""   # 5 the tab strip
    long 0 word 50 word 8 word 236 word 200 byte 0 pstring ""   # 6 the preview
    long 0 word 240 word 8 word 256 word 200 byte 0 pstring ""   # 7 the navigation bar, labelled "#n" with the object's place
    long 0 word 262 word 8 word 282 word 100 byte 4 pstring "Play"   # 8 auditions the object as edited
    long 0 word 50 word 210 word 250 word 280 byte 0 pstring ""   # 9
    long 0 word 80 word 290 word 416 word 586 byte 0 pstring ""   # 10
    long 0 word 54 word 290 word 72 word 586 byte 8 pstring ""   # 11
    long 0 word 262 word 210 word 280 word 280 byte 5 pstring "Shown" byte 0   # 12
    long 0 word 284 word 210 word 302 word 280 byte 5 pstring "Active"   # 13
    long 0 word 306 word 210 word 324 word 280 byte 5 pstring "Stem side" byte 0   # 14
    long 0 word 328 word 210 word 346 word 280 byte 5 pstring "By hand" byte 0   # 15
    long 0 word 302 word 8 word 318 word 28 byte 8 pstring "X:"   # 16
    long 0 word 302 word 30 word 318 word 200 byte 0 pstring ""   # 17 the horizontal offset's bar, -127..127
    long 0 word 328 word 8 word 344 word 28 byte 8 pstring "Y:"   # 18
    long 0 word 328 word 30 word 344 word 200 byte 0 pstring ""   # 19 the vertical offset's bar, -127..127
    long 0 word 360 word 32 word 380 word 200 byte 4 pstring "Above the Note"   # 20 the placement's name (pops up 'STR#' 1048)
    long 0 word 384 word 8 word 404 word 200 byte 4 pstring "Parameters..." byte 0   # 21 the mark's parameter dialog
    long 0 word 410 word 8 word 426 word 108 byte 0 pstring ""   # 22 the mark's colour
    long 0 word 262 word 106 word 278 word 200 byte 0 pstring ""   # 23 a picture mark's scale
    long 0 word 360 word 8 word 380 word 28 byte 0 pstring ""   # 24 the placement's icon: a click takes the next placement
}

resource 'Ongl' 7005 "Grace Notes" {
    cstring "Grace Notes" word 7005
}

# Grace notes: 9 the list, 10 add, 11 delete, 12 store, 14 the note, 16 the count, 18 the division, 19 to 23 the spelling (natural, sharp, flat, double sharp, double flat), 24 to 27 after the note, plus, brackets, extra flag, 29 the value, 31 the offset, 33 the duration (pops up 'STR#' 1049), 34 to 38 the five settings flags.
resource 'DITL' 7005 {
    word 37
    long 0 word 448 word 510 word 468 word 590 byte 4 pstring "OK"   # 1
    long 0 word 448 word 420 word 468 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 448 word 20 word 468 word 60 byte 4 pstring "<" byte 0   # 3
    long 0 word 448 word 70 word 468 word 110 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 440 word 596 byte 128 pstring ""   # 5 the tab strip
    long 0 word 50 word 8 word 236 word 200 byte 0 pstring ""   # 6 the preview
    long 0 word 240 word 8 word 256 word 200 byte 0 pstring ""   # 7 the navigation bar, labelled "#n" with the object's place
    long 0 word 262 word 8 word 282 word 100 byte 4 pstring "Play"   # 8 auditions the object as edited
    long 0 word 50 word 210 word 200 word 420 byte 0 pstring ""   # 9
    long 0 word 50 word 430 word 70 word 510 byte 4 pstring "Add" byte 0   # 10
    long 0 word 76 word 430 word 96 word 510 byte 4 pstring "Delete"   # 11
    long 0 word 102 word 430 word 122 word 510 byte 4 pstring "Store" byte 0   # 12
    long 0 word 212 word 210 word 228 word 270 byte 8 pstring "Note:" byte 0   # 13
    long 0 word 210 word 270 word 230 word 330 byte 16 pstring ""   # 14
    long 0 word 238 word 210 word 254 word 270 byte 8 pstring "Count:"   # 15
    long 0 word 236 word 270 word 256 word 330 byte 16 pstring ""   # 16
    long 0 word 264 word 210 word 280 word 270 byte 8 pstring "Division:" byte 0   # 17
    long 0 word 262 word 270 word 282 word 330 byte 16 pstring ""   # 18
    long 0 word 210 word 360 word 228 word 460 byte 6 pstring "Natural" byte 0   # 19
    long 0 word 230 word 360 word 248 word 460 byte 6 pstring "Sharp" byte 0   # 20
    long 0 word 250 word 360 word 268 word 460 byte 6 pstring "Flat"   # 21
    long 0 word 270 word 360 word 288 word 480 byte 6 pstring "Double sharp"   # 22
    long 0 word 290 word 360 word 308 word 480 byte 6 pstring "Double flat" byte 0   # 23
    long 0 word 290 word 210 word 308 word 340 byte 5 pstring "After the note"   # 24
    long 0 word 312 word 210 word 330 word 340 byte 5 pstring "Plus"   # 25
    long 0 word 334 word 210 word 352 word 340 byte 5 pstring "In brackets" byte 0   # 26
    long 0 word 356 word 210 word 374 word 340 byte 5 pstring "Extra" byte 0   # 27
    long 0 word 302 word 8 word 318 word 68 byte 8 pstring "Value:"   # 28
    long 0 word 300 word 70 word 320 word 130 byte 16 pstring ""   # 29
    long 0 word 328 word 8 word 344 word 68 byte 8 pstring "Offset:" byte 0   # 30
    long 0 word 326 word 70 word 346 word 130 byte 16 pstring ""   # 31
    long 0 word 354 word 8 word 370 word 68 byte 8 pstring "Duration:" byte 0   # 32
    long 0 word 350 word 70 word 370 word 200 byte 4 pstring ""   # 33
    long 0 word 320 word 360 word 338 word 560 byte 5 pstring "Beamed"   # 34
    long 0 word 340 word 360 word 358 word 560 byte 5 pstring "Tied to the note"   # 35
    long 0 word 360 word 360 word 378 word 560 byte 5 pstring "Slashed" byte 0   # 36
    long 0 word 380 word 360 word 398 word 560 byte 5 pstring "Hidden"   # 37
    long 0 word 400 word 360 word 418 word 560 byte 5 pstring "Stems down"   # 38
}

resource 'Ongl' 7006 "Arc" {
    cstring "Arc" word 7006
}

# Arc: 9 to 12 the type, 14 and 16 the start offsets, 18 the apex position, 20 the apex height, 22 the thickness, 24 and 26 the end offsets, 28 the colour swatch, 30 the line style, 32 the curvature, 33 the block's seventh field (kept and copied with the block; its slider's range is 'POTA' 161).
resource 'DITL' 7006 {
    word 32
    long 0 word 448 word 510 word 468 word 590 byte 4 pstring "OK"   # 1
    long 0 word 448 word 420 word 468 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 448 word 20 word 468 word 60 byte 4 pstring "<" byte 0   # 3
    long 0 word 448 word 70 word 468 word 110 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 440 word 596 byte 128 pstring ""   # 5 the tab strip
    long 0 word 50 word 8 word 236 word 200 byte 0 pstring ""   # 6 the preview
    long 0 word 240 word 8 word 256 word 200 byte 0 pstring ""   # 7 the navigation bar, labelled "#n" with the object's place
    long 0 word 262 word 8 word 282 word 100 byte 4 pstring "Play"   # 8 auditions the object as edited
    long 0 word 50 word 220 word 68 word 300 byte 6 pstring "Slur"   # 9
    long 0 word 50 word 310 word 68 word 390 byte 6 pstring "Arc" byte 0   # 10
    long 0 word 50 word 400 word 68 word 480 byte 6 pstring "Tie" byte 0   # 11
    long 0 word 50 word 490 word 68 word 580 byte 6 pstring "Line"   # 12
    long 0 word 82 word 220 word 98 word 340 byte 8 pstring "Start x:"   # 13
    long 0 word 80 word 350 word 100 word 410 byte 16 pstring ""   # 14
    long 0 word 108 word 220 word 124 word 340 byte 8 pstring "Start y:"   # 15
    long 0 word 106 word 350 word 126 word 410 byte 16 pstring ""   # 16
    long 0 word 134 word 220 word 150 word 340 byte 8 pstring "Apex position:"   # 17
    long 0 word 132 word 350 word 152 word 410 byte 16 pstring ""   # 18
    long 0 word 160 word 220 word 176 word 340 byte 8 pstring "Apex height:"   # 19
    long 0 word 158 word 350 word 178 word 410 byte 16 pstring ""   # 20
    long 0 word 186 word 220 word 202 word 340 byte 8 pstring "Thickness:"   # 21
    long 0 word 184 word 350 word 204 word 410 byte 16 pstring ""   # 22
    long 0 word 212 word 220 word 228 word 340 byte 8 pstring "End x:"   # 23
    long 0 word 210 word 350 word 230 word 410 byte 16 pstring ""   # 24
    long 0 word 238 word 220 word 254 word 340 byte 8 pstring "End y:"   # 25
    long 0 word 236 word 350 word 256 word 410 byte 16 pstring ""   # 26
    long 0 word 264 word 220 word 280 word 340 byte 8 pstring "Colour:" byte 0   # 27
    long 0 word 262 word 350 word 280 word 410 byte 0 pstring ""   # 28 the colour swatch
    long 0 word 290 word 220 word 306 word 340 byte 8 pstring "Line:" byte 0   # 29
    long 0 word 288 word 350 word 308 word 500 byte 4 pstring ""   # 30 the line style (pops up 'STR#' 1088)
    long 0 word 318 word 220 word 334 word 340 byte 8 pstring "Curvature:"   # 31
    long 0 word 318 word 350 word 334 word 530 byte 0 pstring ""   # 32 the curvature x 100, the preview following
    long 0 word 346 word 220 word 386 word 530 byte 0 pstring ""   # 33 the block's seventh field, on the slider 'POTA' 161
}

resource 'Ongl' 7007 "Beam" {
    cstring "Beam" word 7007
}

# Beam: 9 kept out of sight, 11 the position, 13 the thickness, 15 the gap, 16 tremolo, 18 and 20 the beam counts at the start and at the end, 22 the end inset, 23 and 24 the outer and tuplet-break flags.
resource 'DITL' 7007 {
    word 23
    long 0 word 448 word 510 word 468 word 590 byte 4 pstring "OK"   # 1
    long 0 word 448 word 420 word 468 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 448 word 20 word 468 word 60 byte 4 pstring "<" byte 0   # 3
    long 0 word 448 word 70 word 468 word 110 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 440 word 596 byte 128 pstring ""   # 5 the tab strip
    long 0 word 50 word 8 word 236 word 200 byte 0 pstring ""   # 6 the preview
    long 0 word 240 word 8 word 256 word 200 byte 0 pstring ""   # 7 the navigation bar, labelled "#n" with the object's place
    long 0 word 262 word 8 word 282 word 100 byte 4 pstring "Play"   # 8 auditions the object as edited
    long 0 word 0 word 16400 word 1 word 16401 byte 8 pstring ""   # 9
    long 0 word 82 word 220 word 98 word 340 byte 8 pstring "Position:" byte 0   # 10
    long 0 word 80 word 350 word 100 word 410 byte 16 pstring ""   # 11
    long 0 word 108 word 220 word 124 word 340 byte 8 pstring "Thickness:"   # 12
    long 0 word 106 word 350 word 126 word 410 byte 16 pstring ""   # 13
    long 0 word 134 word 220 word 150 word 340 byte 8 pstring "Gap:"   # 14
    long 0 word 132 word 350 word 152 word 410 byte 16 pstring ""   # 15
    long 0 word 160 word 220 word 178 word 420 byte 5 pstring "Tremolo" byte 0   # 16
    long 0 word 186 word 220 word 202 word 340 byte 8 pstring "Beams at start:" byte 0   # 17
    long 0 word 184 word 350 word 204 word 470 byte 4 pstring ""   # 18 (pops up 'STR#' 1090)
    long 0 word 212 word 220 word 228 word 340 byte 8 pstring "Beams at end:" byte 0   # 19
    long 0 word 210 word 350 word 230 word 470 byte 4 pstring ""   # 20 (pops up 'STR#' 1090)
    long 0 word 238 word 220 word 254 word 340 byte 8 pstring "End inset:"   # 21
    long 0 word 236 word 350 word 256 word 410 byte 16 pstring ""   # 22 points the lines stop short, -20..100
    long 0 word 264 word 220 word 282 word 480 byte 5 pstring "Beyond the neighbouring beams" byte 0   # 23
    long 0 word 286 word 220 word 304 word 480 byte 5 pstring "Ends a run of tuplet brackets" byte 0   # 24
}

# Grace-note durations (entry log2(code) - 1 of a duration code), the arc
# line styles (entry style + 1) and the beam counts (entry count + 2) of
# the element editor.
resource 'STR#' 1049 "Grace durations" {
    "Whole" "Half" "Quarter" "Eighth" "16th" "32nd" "64th" "128th"
}

resource 'STR#' 1088 "Arc line styles" {
    "Tapered" "Bracket" "Dashed bracket" "Wavy" "Dashed" "Line" "Dotted" "Long dashes"
}

# The slurs whose settings the graphic setup's slur page edits.
resource 'STR#' 1098 "Slur settings" {
    "Slurs above the notes" "Slurs below the notes"
}

resource 'STR#' 1090 "Beam counts" {
    "Automatic" "None" "1" "2" "3" "4" "5" "6"
}

# ---- MIDI map file choice ----
# The map files of the application's and the user's map folders; the list
# is item 3.
resource 'DLOG' 1162 "MIDI Map" {
    word 80 word 80 word 360 word 420
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1162
    pstring "MIDI Map"
}

resource 'DITL' 1162 {
    word 2
    long 0 word 245 word 250 word 265 word 320 byte 4 pstring "OK"   # 1
    long 0 word 245 word 160 word 265 word 240 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 230 word 320 byte 0 pstring ""   # 3
}

# The help palette "Aide": item 1 is the drag bar a palette of the old
# style keeps at its side (new-style palettes hide it and use their title
# bar), item 2 the text box, which the code sizes with the palette.
resource 'DLOG' 6007 "Aide" {
    word 0 word 0 word 56 word 330
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6007
    pstring "Aide"
}

resource 'DITL' 6007 {
    word 1
    long 0 word 0 word 0 word 56 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 56 word 330 byte 0 pstring ""   # 2
}

# ---------------------------------------------------------------------------
# Document models (BreChoixModele).

# The model chooser: dialog 1056. Items 1 OK, 2 Cancel, 3 the models list
# (user item), 4 the page preview (user item; a click runs the staves
# command), 5 the page shown (a scroll bar made over the item), 6 staves,
# 7 tempo, 8 key, 9 time signature, 10 information, 11 upbeat, 12 settings,
# 13 page format, 14 accompaniment (hidden), 15 number of bars, 16 systems
# per page, 17 number of pages, 18 a check box kept hidden, 19 the page
# number shown, 20 the number of bars, 21 save as model, 22 and 23 hidden,
# 24 graphic setup.
resource 'DLOG' 1056 "New Score" {
    word 40 word 40 word 540 word 760   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1056                           # item list
    pstring "New Score"
}

resource 'DITL' 1056 {
    word 23
    long 0 word 465 word 610 word 487 word 705 byte 4 pstring "OK"   # 1
    long 0 word 465 word 500 word 487 word 595 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 12 word 380 word 262 byte 0 pstring ""   # 3
    long 0 word 12 word 275 word 380 word 705 byte 0 pstring ""   # 4
    long 0 word 384 word 410 word 400 word 570 byte 0 pstring ""   # 5
    long 0 word 395 word 12 word 415 word 132 byte 4 pstring "Staves…" byte 0   # 6
    long 0 word 395 word 140 word 415 word 260 byte 4 pstring "Tempo…"   # 7
    long 0 word 420 word 12 word 440 word 132 byte 4 pstring "Key…"   # 8
    long 0 word 420 word 140 word 440 word 260 byte 4 pstring "Time Signature…" byte 0   # 9
    long 0 word 445 word 12 word 465 word 132 byte 4 pstring "Information…"   # 10
    long 0 word 445 word 140 word 465 word 260 byte 4 pstring "Upbeat…" byte 0   # 11
    long 0 word 470 word 12 word 490 word 132 byte 4 pstring "Settings…" byte 0   # 12
    long 0 word 470 word 140 word 490 word 260 byte 4 pstring "Page Format…"   # 13
    long 0 word 0 word 0 word 0 word 0 byte 132 pstring "Accompaniment…"   # 14
    long 0 word 410 word 275 word 430 word 395 byte 4 pstring "Bars…" byte 0   # 15
    long 0 word 435 word 275 word 455 word 395 byte 4 pstring "Systems…"   # 16
    long 0 word 410 word 405 word 430 word 525 byte 4 pstring "Pages…"   # 17
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring "Fit" byte 0   # 18
    long 0 word 384 word 580 word 400 word 705 byte 136 pstring ""   # 19
    long 0 word 384 word 275 word 400 word 405 byte 136 pstring ""   # 20
    long 0 word 435 word 405 word 455 word 525 byte 4 pstring "Save as Model…"   # 21
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 22
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 23
    long 0 word 410 word 535 word 430 word 705 byte 4 pstring "Graphic Setup…"   # 24
}

# Alert 214: staves were added to the previewed model and another model
# was chosen. Item 1 goes back to the previous model, 2 carries the added
# staves over to the new one, 3 leaves them.
resource 'ALRT' 214 {
    word 80  word 100  word 230  word 560
    word 214
    word 0
}

resource 'DITL' 214 {
    word 3
    long 0  word 110  word 10  word 130  word 140  byte 4  pstring "Previous Model"
    long 0  word 110  word 160  word 130  word 310  byte 4  pstring "Keep the Staves" byte 0
    long 0  word 110  word 330  word 130  word 450  byte 4  pstring "Leave Them"
    long 0  word 10  word 60  word 90  word 450  byte 8  pstring "Staves were added to the model. Add them to the model you chose too?"
}

# The chord grid band's cell alerts: a bar holds at most sixteen cells
# (96); a bar's only cell cannot be removed (97).
resource 'ALRT' 96 {
    word 80  word 100  word 190  word 500
    word 96
    word 0
}

resource 'DITL' 96 {
    word 1
    long 0  word 75  word 310  word 95  word 390  byte 4  pstring "OK"
    long 0  word 10  word 60  word 60  word 390  byte 8  pstring "This bar of the chord grid already holds sixteen chords: no cell can be added."
}

resource 'ALRT' 97 {
    word 80  word 100  word 190  word 500
    word 97
    word 0
}

resource 'DITL' 97 {
    word 1
    long 0  word 75  word 310  word 95  word 390  byte 4  pstring "OK"
    long 0  word 10  word 60  word 60  word 390  byte 8  pstring "This is the only chord of the bar: it cannot be removed."
}

# Factory values of the graphic setup: 1 changes nothing, 2 the whole
# setup of the score, 3 the fields of the page on screen.
resource 'ALRT' 215 {
    word 80  word 100  word 210  word 560
    word 215
    word 0
}

resource 'DITL' 215 {
    word 3
    long 0  word 90  word 350  word 110  word 450  byte 4  pstring "Cancel"
    long 0  word 90  word 10  word 110  word 150  byte 4  pstring "Whole Setup"  byte 0
    long 0  word 90  word 170  word 110  word 290  byte 4  pstring "This Page"  byte 0
    long 0  word 10  word 60  word 70  word 450  byte 8  pstring "Give the factory values back to the whole graphic setup of this score, or only to the page shown?"  byte 0
}

# The model list's row icons: 89 the model holds accordion ranges, 90 drum
# parts or rhythm patterns, 91 notes. Drawn at 16 x 16.
resource 'ICON' 89 {   # an accordion
    hex "000000000000000000000000000000001ffffff8102490081024900810249008"
    hex "1fa491f81024900810249008102490081fa491f8102490081024900810249008"
    hex "1fa491f81024900810249008102490081fa491f8102490081024900810249008"
    hex "1fa491f810249008102490081ffffff800000000000000000000000000000000"
}

resource 'ICON' 90 {   # a drum
    hex "0200004001000080008001000040020000200400001008000008100000042000"
    hex "01ffff8007ffffe01ffffff81ffffff81ffffff80ffffff00ffffff00ffffff0"
    hex "0ffffff00ffffff00ffffff00ffffff00ffffff00ffffff00ffffff01ffffff8"
    hex "1ffffff81ffffff807ffffe001ffff8000000000000000000000000000000000"
}

resource 'ICON' 91 {   # a note
    hex "0000000000000000000000000000000000001c0000001e0000001f0000001f80"
    hex "00001fc000001fe000001fe00000180000001800000018000000180000001800"
    hex "000018000000180000001800000018000003d800000ff800001ff800001ff800"
    hex "001ff800001ff800000ff0000003c00000000000000000000000000000000000"
}

# The model marks (BreModeles): dialog 1112, run when a score is saved as a
# model. Items 1 OK, 2 Cancel, 3 to 10 the model's name in languages 0 to 7,
# 11 its order number, 12 and 13 check boxes kept hidden (K and the
# edition mark), then labels.
resource 'DLOG' 1112 "Model Names" {
    word 60 word 60 word 390 word 460   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1112                           # item list
    pstring "Model Names"
}

resource 'DITL' 1112 {
    word 23
    long 0 word 300 word 290 word 320 word 380 byte 4 pstring "OK"   # 1
    long 0 word 300 word 190 word 320 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 40 word 120 word 58 word 380 byte 16 pstring ""   # 3
    long 0 word 66 word 120 word 84 word 380 byte 16 pstring ""   # 4
    long 0 word 92 word 120 word 110 word 380 byte 16 pstring ""   # 5
    long 0 word 118 word 120 word 136 word 380 byte 16 pstring ""   # 6
    long 0 word 144 word 120 word 162 word 380 byte 16 pstring ""   # 7
    long 0 word 170 word 120 word 188 word 380 byte 16 pstring ""   # 8
    long 0 word 196 word 120 word 214 word 380 byte 16 pstring ""   # 9
    long 0 word 222 word 120 word 240 word 380 byte 16 pstring ""   # 10
    long 0 word 254 word 120 word 272 word 180 byte 16 pstring "0" byte 0   # 11
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring "K" byte 0   # 12
    long 0 word 0 word 0 word 0 word 0 byte 133 pstring "Edition" byte 0   # 13
    long 0 word 10 word 15 word 28 word 380 byte 136 pstring "The model's name in each language of the program:" byte 0   # 14
    long 0 word 40 word 15 word 58 word 115 byte 136 pstring "French"   # 15
    long 0 word 66 word 15 word 84 word 115 byte 136 pstring "English" byte 0   # 16
    long 0 word 92 word 15 word 110 word 115 byte 136 pstring "Italian" byte 0   # 17
    long 0 word 118 word 15 word 136 word 115 byte 136 pstring "German"   # 18
    long 0 word 144 word 15 word 162 word 115 byte 136 pstring "Spanish" byte 0   # 19
    long 0 word 170 word 15 word 188 word 115 byte 136 pstring "Japanese"   # 20
    long 0 word 196 word 15 word 214 word 115 byte 136 pstring "Portuguese"   # 21
    long 0 word 222 word 15 word 240 word 115 byte 136 pstring "Dutch" byte 0   # 22
    long 0 word 254 word 15 word 272 word 115 byte 136 pstring "Order" byte 0   # 23
    long 0 word 254 word 190 word 272 word 380 byte 136 pstring "Higher numbers come first" byte 0   # 24
}

# The pop-up of a right or Shift click on the background of a score
# (string list 1091): a bar at the end of the score, the score's options
# and its settings, the document window's two display options (items 6
# and 7, checked when on) and the print preview switch (item 9).
resource 'STR#' 1091 "Background pop-up" {
    "Add a Bar at the End" "Score Options..." "-" "Score Settings..." "-"
    "Display Option 1" "Display Option 2" "-" "Preview Before Printing"
}

# The note colours (palette 129): entry 0 is no colour, then the colours
# a note and an interpretation rule can carry, in the order the rules and
# the colour grid offer them. Header: entry count, 14 reserved bytes; each
# entry: red, green, blue, usage, tolerance, 6 reserved bytes.
resource 'pltt' 129 {
    hex "00090000000000000000000000000000"
    hex "ffffffffffff00000000000000000000"   # no colour
    hex "dddd0808060600000000000000000000"   # red
    hex "ffff6464020200000000000000000000"   # orange
    hex "00008080111100000000000000000000"   # green
    hex "00000000d4d400000000000000000000"   # blue
    hex "46460000a5a500000000000000000000"   # purple
    hex "f2f20808848400000000000000000000"   # magenta
    hex "99996666333300000000000000000000"   # brown
    hex "0202ababeaea00000000000000000000"   # cyan
}

# Graphics export (BreExportGraphique): the page preview (user item 9)
# with its zoom (12) and scroll bars (13, 14), made by the program, the
# page navigation and count fields, the size button (10) whose title the
# program writes, and the size dialog 1076 in millimetres and dots per inch.
resource 'DLOG' 1075 "Graphic export" {
    word 40 word 40 word 640 word 840   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1075                           # item list
    pstring "Graphic Export"
}

resource 'DITL' 1075 {
    word 14
    long 0 word 562 word 600 word 582 word 780 byte 4 pstring "Export All Pages..." byte 0   # 1
    long 0 word 562 word 430 word 582 word 590 byte 4 pstring "Export This Page..." byte 0   # 2
    long 0 word 530 word 10 word 550 word 40 byte 4 pstring "<" byte 0   # 3
    long 0 word 530 word 120 word 550 word 150 byte 4 pstring ">" byte 0   # 4
    long 0 word 562 word 10 word 582 word 90 byte 4 pstring "Close" byte 0   # 5
    long 0 word 532 word 48 word 548 word 112 byte 16 pstring ""   # 6
    long 0 word 532 word 170 word 548 word 230 byte 136 pstring "Pages:"   # 7
    long 0 word 532 word 235 word 548 word 290 byte 16 pstring ""   # 8
    long 0 word 4 word 4 word 504 word 764 byte 0 pstring ""   # 9
    long 0 word 530 word 430 word 550 word 780 byte 4 pstring ""   # 10
    long 0 word 562 word 260 word 582 word 420 byte 4 pstring "Score Settings..." byte 0   # 11
    long 0 word 530 word 300 word 546 word 420 byte 0 pstring ""   # 12
    long 0 word 504 word 4 word 520 word 764 byte 0 pstring ""   # 13
    long 0 word 4 word 764 word 504 word 780 byte 0 pstring ""   # 14
    long 0 word 562 word 100 word 582 word 250 byte 5 pstring ""   # 15
}

resource 'DLOG' 1076 "Export size" {
    word 80 word 80 word 240 word 400   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1076                           # item list
    pstring "Export Size"
}

resource 'DITL' 1076 {
    word 7
    long 0 word 130 word 230 word 150 word 300 byte 4 pstring "OK"   # 1
    long 0 word 130 word 140 word 150 word 220 byte 4 pstring "Cancel"   # 2
    long 0 word 20 word 170 word 36 word 260 byte 16 pstring ""   # 3
    long 0 word 50 word 170 word 66 word 260 byte 16 pstring ""   # 4
    long 0 word 80 word 170 word 96 word 260 byte 16 pstring ""   # 5
    long 0 word 20 word 20 word 36 word 165 byte 136 pstring "Width (mm):" byte 0   # 6
    long 0 word 50 word 20 word 66 word 165 byte 136 pstring "Height (mm):"   # 7
    long 0 word 80 word 20 word 96 word 165 byte 136 pstring "Resolution (dpi):" byte 0   # 8
}

# Page objects (BreObjetsPage): the list (user item 4) and the fields of
# the selected object; 11, 17, 18 and 23 pop up STR# 1072, 1073, 1075 and
# 1074; items 33 to 38 label the fields.
resource 'DLOG' 1145 "Page objects" {
    word 60 word 60 word 475 word 660   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1145                           # item list
    pstring "Page Objects"
}

resource 'DITL' 1145 {
    word 37
    long 0 word 385 word 510 word 405 word 590 byte 4 pstring "OK"   # 1
    long 0 word 385 word 420 word 405 word 500 byte 4 pstring "Cancel"   # 2
    long 0 word 386 word 10 word 404 word 250 byte 5 pstring "Follow in the page view" byte 0   # 3
    long 0 word 10 word 10 word 200 word 590 byte 0 pstring ""   # 4
    long 0 word 210 word 10 word 230 word 95 byte 4 pstring "Choose..." byte 0   # 5
    long 0 word 210 word 105 word 230 word 170 byte 4 pstring "New" byte 0   # 6
    long 0 word 210 word 180 word 230 word 265 byte 4 pstring "Duplicate" byte 0   # 7
    long 0 word 210 word 275 word 230 word 345 byte 4 pstring "Delete"   # 8
    long 0 word 210 word 355 word 230 word 470 byte 4 pstring "Delete Pages..." byte 0   # 9
    long 0 word 210 word 480 word 230 word 590 byte 4 pstring "Reload"   # 10
    long 0 word 244 word 60 word 262 word 200 byte 0 pstring ""   # 11
    long 0 word 244 word 210 word 260 word 290 byte 136 pstring "Source view:"   # 12
    long 0 word 244 word 295 word 260 word 335 byte 16 pstring ""   # 13
    long 0 word 244 word 345 word 260 word 425 byte 136 pstring "Source page:"   # 14
    long 0 word 244 word 430 word 260 word 470 byte 16 pstring ""   # 15
    long 0 word 274 word 60 word 290 word 110 byte 16 pstring ""   # 16
    long 0 word 272 word 120 word 292 word 290 byte 0 pstring ""   # 17
    long 0 word 272 word 300 word 292 word 470 byte 0 pstring ""   # 18
    long 0 word 304 word 60 word 320 word 110 byte 16 pstring ""   # 19
    long 0 word 304 word 170 word 320 word 220 byte 16 pstring ""   # 20
    long 0 word 334 word 60 word 350 word 110 byte 16 pstring ""   # 21
    long 0 word 334 word 170 word 350 word 220 byte 16 pstring ""   # 22
    long 0 word 302 word 300 word 322 word 470 byte 0 pstring ""   # 23
    long 0 word 334 word 300 word 350 word 330 byte 0 pstring ""   # 24
    long 0 word 334 word 340 word 350 word 470 byte 0 pstring ""   # 25
    long 0 word 334 word 480 word 350 word 590 byte 0 pstring ""   # 26
    long 0 word 360 word 10 word 378 word 250 byte 5 pstring "Keep proportions"   # 27
    long 0 word 304 word 480 word 322 word 590 byte 5 pstring "Frame grows" byte 0   # 28
    long 0 word 244 word 480 word 262 word 590 byte 0 pstring ""   # 29
    long 0 word 334 word 480 word 352 word 590 byte 5 pstring "Hidden"   # 30
    long 0 word 360 word 300 word 378 word 470 byte 5 pstring "Locked"   # 31
    long 0 word 386 word 260 word 404 word 400 byte 4 pstring "Save Picture..." byte 0   # 32
    long 0 word 246 word 10 word 262 word 55 byte 136 pstring "Kind:" byte 0   # 33
    long 0 word 276 word 10 word 292 word 55 byte 136 pstring "Page:" byte 0   # 34
    long 0 word 306 word 10 word 322 word 55 byte 136 pstring "Left:" byte 0   # 35
    long 0 word 306 word 120 word 322 word 165 byte 136 pstring "Top:"   # 36
    long 0 word 336 word 10 word 352 word 55 byte 136 pstring "Width:"   # 37
    long 0 word 336 word 120 word 352 word 165 byte 136 pstring "Height:" byte 0   # 38
}

# Kinds of page objects, then the shapes (kind + 1).
resource 'STR#' 1072 "Page object kinds" {
    "Text"
    "Picture"
    "Score page"
    "Rectangle"
    "Rounded rectangle"
    "Oval"
    "Line"
    "Arrow"
    "Frame"
}

resource 'STR#' 1073 "Page object pages" {
    "Page n"
    "Page n from the last"
    "Every page"
    "Every page but the first"
    "Odd pages"
    "Even pages"
    "Every page from n"
    "Page n after the last"
}

resource 'STR#' 1074 "Page object layers" {
    "In front of the score"
    "Behind the score"
}

resource 'STR#' 1075 "Page object anchoring" {
    "From the top left"
    "From the bottom left"
    "From the top right"
    "From the bottom right"
}

# Print preview (BreApercu): the page (user item 9) with its zoom (14) and
# scroll bars (15, 16); item 19 is the draft level pop-up over the draft
# switch (18), which stays hidden.
resource 'DLOG' 1021 "Print preview" {
    word 40 word 40 word 640 word 840   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1021                           # item list
    pstring "Print Preview"
}

resource 'DITL' 1021 {
    word 18
    long 0 word 562 word 680 word 582 word 780 byte 4 pstring "Print..."   # 1
    long 0 word 562 word 540 word 582 word 670 byte 4 pstring "Print This Page..."   # 2
    long 0 word 530 word 10 word 550 word 40 byte 4 pstring "<" byte 0   # 3
    long 0 word 530 word 120 word 550 word 150 byte 4 pstring ">" byte 0   # 4
    long 0 word 562 word 10 word 582 word 90 byte 4 pstring "Cancel"   # 5
    long 0 word 532 word 48 word 548 word 112 byte 16 pstring ""   # 6
    long 0 word 532 word 235 word 548 word 290 byte 16 pstring ""   # 7
    long 0 word 532 word 170 word 548 word 230 byte 136 pstring "Pages:"   # 8
    long 0 word 8 word 8 word 496 word 768 byte 0 pstring ""   # 9
    long 0 word 530 word 540 word 550 word 670 byte 4 pstring "Export Page..."   # 10
    long 0 word 530 word 680 word 550 word 780 byte 4 pstring "Export All..." byte 0   # 11
    long 0 word 562 word 100 word 582 word 250 byte 4 pstring "Score Settings..." byte 0   # 12
    long 0 word 562 word 260 word 582 word 380 byte 4 pstring "Page Setup..." byte 0   # 13
    long 0 word 530 word 300 word 546 word 420 byte 0 pstring ""   # 14
    long 0 word 496 word 8 word 512 word 768 byte 0 pstring ""   # 15
    long 0 word 8 word 768 word 496 word 784 byte 0 pstring ""   # 16
    long 0 word 530 word 430 word 550 word 530 byte 5 pstring "Overlay" byte 0   # 17
    long 0 word 562 word 390 word 582 word 530 byte 5 pstring "Draft" byte 0   # 18
    long 0 word 562 word 390 word 582 word 530 byte 0 pstring ""   # 19
}

# The clef, key signature and time signature dialog: one tabbed dialog over
# three pages (clef, key signature, time signature). Every page's item list
# holds the whole dialog: 1 OK, 2 Cancel, 3 and 4 previous and next page,
# 5 the tab strip, 6 the preview staff, 15 and 16 the options that apply to
# every staff or to this staff, then the page's own items; the numbers the
# page does not use are placeholders kept out of sight.
resource 'DLOG' 1060 "Clef, Key and Time" {
    word 40 word 40 word 540 word 600
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1060
    pstring "Clef, Key and Time Signature"
}

resource 'Tong' 1060 {
    word 3  word 1060  word 1061  word 1062
}

resource 'Ongl' 1060 {
    cstring "Clef"  word 1060
}

resource 'Ongl' 1061 {
    cstring "Key Signature"  word 1061
}

resource 'Ongl' 1062 {
    cstring "Time Signature"  word 1062
}

# Clef page: 18, 20 and 22 pop up menus 1050, 1051 and 1052; 24 hides the
# staff from the bar on.
resource 'DITL' 1060 {
    word 23
    long 0 word 468 word 464 word 488 word 544 byte 4 pstring "OK"   # 1
    long 0 word 468 word 374 word 488 word 454 byte 4 pstring "Cancel"   # 2
    long 0 word 468 word 16 word 488 word 46 byte 4 pstring "<" byte 0   # 3
    long 0 word 468 word 51 word 488 word 81 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 460 word 556 byte 0 pstring ""   # 5
    long 0 word 40 word 16 word 140 word 544 byte 0 pstring ""   # 6
    long 0 word 0 word 16407 word 1 word 16408 byte 136 pstring ""   # 7
    long 0 word 0 word 16408 word 1 word 16409 byte 136 pstring ""   # 8
    long 0 word 0 word 16409 word 1 word 16410 byte 136 pstring ""   # 9
    long 0 word 0 word 16410 word 1 word 16411 byte 136 pstring ""   # 10
    long 0 word 0 word 16411 word 1 word 16412 byte 136 pstring ""   # 11
    long 0 word 0 word 16412 word 1 word 16413 byte 136 pstring ""   # 12
    long 0 word 0 word 16413 word 1 word 16414 byte 136 pstring ""   # 13
    long 0 word 0 word 16414 word 1 word 16415 byte 136 pstring ""   # 14
    long 0 word 438 word 16 word 456 word 260 byte 5 pstring "Apply to every staff"   # 15
    long 0 word 438 word 270 word 456 word 540 byte 5 pstring "Show on this staff"   # 16
    long 0 word 164 word 40 word 180 word 130 byte 136 pstring "Clef:" byte 0   # 17
    long 0 word 160 word 140 word 180 word 320 byte 4 pstring "Treble clef" byte 0   # 18
    long 0 word 194 word 40 word 210 word 130 byte 136 pstring "Octave:" byte 0   # 19
    long 0 word 190 word 140 word 210 word 320 byte 4 pstring "No octave mark"   # 20
    long 0 word 224 word 40 word 240 word 130 byte 136 pstring "Line:" byte 0   # 21
    long 0 word 220 word 140 word 240 word 320 byte 4 pstring "On its usual line" byte 0   # 22
    long 0 word 0 word 16423 word 1 word 16424 byte 136 pstring ""   # 23
    long 0 word 254 word 40 word 272 word 320 byte 5 pstring "Hide the staff from this bar on" byte 0   # 24
}

# Key page: 7 the list of the 15 keys, 18 the tonic, 19 and 20 major and minor, 63 a
# scale, 24 + 5i the name of degree i and 25 + 5i to 27 + 5i its flat, natural
# and sharp, 62 keep the tonic, 64 the list of scales, 65 save the key as a scale.
resource 'DITL' 1061 {
    word 71
    long 0 word 468 word 464 word 488 word 544 byte 4 pstring "OK"   # 1
    long 0 word 468 word 374 word 488 word 454 byte 4 pstring "Cancel"   # 2
    long 0 word 468 word 16 word 488 word 46 byte 4 pstring "<" byte 0   # 3
    long 0 word 468 word 51 word 488 word 81 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 460 word 556 byte 0 pstring ""   # 5
    long 0 word 40 word 16 word 140 word 544 byte 0 pstring ""   # 6
    long 0 word 154 word 16 word 394 word 156 byte 0 pstring ""   # 7
    long 0 word 0 word 16408 word 1 word 16409 byte 136 pstring ""   # 8
    long 0 word 0 word 16409 word 1 word 16410 byte 136 pstring ""   # 9
    long 0 word 0 word 16410 word 1 word 16411 byte 136 pstring ""   # 10
    long 0 word 0 word 16411 word 1 word 16412 byte 136 pstring ""   # 11
    long 0 word 0 word 16412 word 1 word 16413 byte 136 pstring ""   # 12
    long 0 word 0 word 16413 word 1 word 16414 byte 136 pstring ""   # 13
    long 0 word 0 word 16414 word 1 word 16415 byte 136 pstring ""   # 14
    long 0 word 438 word 16 word 456 word 260 byte 5 pstring "Apply to every staff"   # 15
    long 0 word 438 word 270 word 456 word 540 byte 5 pstring "Show on this staff"   # 16
    long 0 word 154 word 172 word 170 word 222 byte 136 pstring "Tonic:"   # 17
    long 0 word 154 word 226 word 170 word 296 byte 16 pstring ""   # 18
    long 0 word 176 word 172 word 192 word 242 byte 6 pstring "Major" byte 0   # 19
    long 0 word 176 word 246 word 192 word 316 byte 6 pstring "Minor" byte 0   # 20
    long 0 word 0 word 16421 word 1 word 16422 byte 136 pstring ""   # 21
    long 0 word 414 word 16 word 432 word 236 byte 4 pstring "Naturals"   # 22
    long 0 word 416 word 246 word 432 word 540 byte 5 pstring "Cancel the previous key's accidentals" byte 0   # 23
    long 0 word 222 word 172 word 238 word 196 byte 136 pstring "C" byte 0   # 24
    long 0 word 222 word 200 word 238 word 240 byte 6 pstring "b" byte 0   # 25
    long 0 word 222 word 244 word 238 word 284 byte 6 pstring "-" byte 0   # 26
    long 0 word 222 word 288 word 238 word 328 byte 6 pstring "#" byte 0   # 27
    long 0 word 0 word 16428 word 1 word 16429 byte 136 pstring ""   # 28
    long 0 word 246 word 172 word 262 word 196 byte 136 pstring "D" byte 0   # 29
    long 0 word 246 word 200 word 262 word 240 byte 6 pstring "b" byte 0   # 30
    long 0 word 246 word 244 word 262 word 284 byte 6 pstring "-" byte 0   # 31
    long 0 word 246 word 288 word 262 word 328 byte 6 pstring "#" byte 0   # 32
    long 0 word 0 word 16433 word 1 word 16434 byte 136 pstring ""   # 33
    long 0 word 270 word 172 word 286 word 196 byte 136 pstring "E" byte 0   # 34
    long 0 word 270 word 200 word 286 word 240 byte 6 pstring "b" byte 0   # 35
    long 0 word 270 word 244 word 286 word 284 byte 6 pstring "-" byte 0   # 36
    long 0 word 270 word 288 word 286 word 328 byte 6 pstring "#" byte 0   # 37
    long 0 word 0 word 16438 word 1 word 16439 byte 136 pstring ""   # 38
    long 0 word 294 word 172 word 310 word 196 byte 136 pstring "F" byte 0   # 39
    long 0 word 294 word 200 word 310 word 240 byte 6 pstring "b" byte 0   # 40
    long 0 word 294 word 244 word 310 word 284 byte 6 pstring "-" byte 0   # 41
    long 0 word 294 word 288 word 310 word 328 byte 6 pstring "#" byte 0   # 42
    long 0 word 0 word 16443 word 1 word 16444 byte 136 pstring ""   # 43
    long 0 word 318 word 172 word 334 word 196 byte 136 pstring "G" byte 0   # 44
    long 0 word 318 word 200 word 334 word 240 byte 6 pstring "b" byte 0   # 45
    long 0 word 318 word 244 word 334 word 284 byte 6 pstring "-" byte 0   # 46
    long 0 word 318 word 288 word 334 word 328 byte 6 pstring "#" byte 0   # 47
    long 0 word 0 word 16448 word 1 word 16449 byte 136 pstring ""   # 48
    long 0 word 342 word 172 word 358 word 196 byte 136 pstring "A" byte 0   # 49
    long 0 word 342 word 200 word 358 word 240 byte 6 pstring "b" byte 0   # 50
    long 0 word 342 word 244 word 358 word 284 byte 6 pstring "-" byte 0   # 51
    long 0 word 342 word 288 word 358 word 328 byte 6 pstring "#" byte 0   # 52
    long 0 word 0 word 16453 word 1 word 16454 byte 136 pstring ""   # 53
    long 0 word 366 word 172 word 382 word 196 byte 136 pstring "B" byte 0   # 54
    long 0 word 366 word 200 word 382 word 240 byte 6 pstring "b" byte 0   # 55
    long 0 word 366 word 244 word 382 word 284 byte 6 pstring "-" byte 0   # 56
    long 0 word 366 word 288 word 382 word 328 byte 6 pstring "#" byte 0   # 57
    long 0 word 0 word 16458 word 1 word 16459 byte 136 pstring ""   # 58
    long 0 word 0 word 16459 word 1 word 16460 byte 136 pstring ""   # 59
    long 0 word 0 word 16460 word 1 word 16461 byte 136 pstring ""   # 60
    long 0 word 0 word 16461 word 1 word 16462 byte 136 pstring ""   # 61
    long 0 word 198 word 172 word 214 word 330 byte 5 pstring "Keep the tonic"   # 62
    long 0 word 176 word 320 word 192 word 390 byte 6 pstring "Scale" byte 0   # 63
    long 0 word 198 word 344 word 374 word 544 byte 0 pstring ""   # 64
    long 0 word 380 word 344 word 400 word 544 byte 4 pstring "Save as Scale..."   # 65
    long 0 word 0 word 16466 word 1 word 16467 byte 136 pstring ""   # 66
    long 0 word 0 word 16467 word 1 word 16468 byte 136 pstring ""   # 67
    long 0 word 0 word 16468 word 1 word 16469 byte 136 pstring ""   # 68
    long 0 word 0 word 16469 word 1 word 16470 byte 136 pstring ""   # 69
    long 0 word 0 word 16470 word 1 word 16471 byte 136 pstring ""   # 70
    long 0 word 0 word 16471 word 1 word 16472 byte 136 pstring ""   # 71
    long 0 word 0 word 16472 word 1 word 16473 byte 136 pstring ""   # 72
}

# Time page: 19 and 21 the numerator and denominator, 22 to 24 the numbers
# shown, 27 the beat strip and 30 its scroll bar.
resource 'DITL' 1062 {
    word 31
    long 0 word 468 word 464 word 488 word 544 byte 4 pstring "OK"   # 1
    long 0 word 468 word 374 word 488 word 454 byte 4 pstring "Cancel"   # 2
    long 0 word 468 word 16 word 488 word 46 byte 4 pstring "<" byte 0   # 3
    long 0 word 468 word 51 word 488 word 81 byte 4 pstring ">" byte 0   # 4
    long 0 word 4 word 4 word 460 word 556 byte 0 pstring ""   # 5
    long 0 word 40 word 16 word 140 word 544 byte 0 pstring ""   # 6
    long 0 word 0 word 16407 word 1 word 16408 byte 136 pstring ""   # 7
    long 0 word 0 word 16408 word 1 word 16409 byte 136 pstring ""   # 8
    long 0 word 0 word 16409 word 1 word 16410 byte 136 pstring ""   # 9
    long 0 word 0 word 16410 word 1 word 16411 byte 136 pstring ""   # 10
    long 0 word 0 word 16411 word 1 word 16412 byte 136 pstring ""   # 11
    long 0 word 0 word 16412 word 1 word 16413 byte 136 pstring ""   # 12
    long 0 word 0 word 16413 word 1 word 16414 byte 136 pstring ""   # 13
    long 0 word 0 word 16414 word 1 word 16415 byte 136 pstring ""   # 14
    long 0 word 438 word 16 word 456 word 260 byte 5 pstring "Apply to every staff"   # 15
    long 0 word 438 word 270 word 456 word 540 byte 5 pstring "Show on this staff"   # 16
    long 0 word 300 word 40 word 316 word 300 byte 5 pstring "Alternative form"   # 17
    long 0 word 160 word 40 word 176 word 180 byte 136 pstring "Beats in a bar:" byte 0   # 18
    long 0 word 160 word 184 word 176 word 224 byte 16 pstring ""   # 19
    long 0 word 186 word 40 word 202 word 180 byte 136 pstring "Beat value:" byte 0   # 20
    long 0 word 186 word 184 word 202 word 224 byte 16 pstring ""   # 21
    long 0 word 160 word 400 word 176 word 440 byte 16 pstring ""   # 22
    long 0 word 160 word 460 word 176 word 500 byte 16 pstring ""   # 23
    long 0 word 186 word 400 word 202 word 440 byte 16 pstring ""   # 24
    long 0 word 160 word 260 word 176 word 396 byte 136 pstring "Shown as:" byte 0   # 25
    long 0 word 160 word 444 word 176 word 456 byte 136 pstring "+" byte 0   # 26
    long 0 word 212 word 16 word 282 word 544 byte 0 pstring ""   # 27
    long 0 word 320 word 40 word 336 word 300 byte 5 pstring "Courtesy time signature" byte 0   # 28
    long 0 word 0 word 16429 word 1 word 16430 byte 136 pstring ""   # 29
    long 0 word 284 word 16 word 298 word 544 byte 0 pstring ""   # 30
    long 0 word 340 word 40 word 356 word 300 byte 5 pstring "Apply to the following bars" byte 0   # 31
    long 0 word 360 word 40 word 376 word 300 byte 5 pstring "Common time symbol"   # 32
}

# Pop-up menus of the clef, key and time dialog: 1050 the clef kinds (entry =
# kind), 1051 the octave mark (entry 3 - octave shift), 1052 the clef's line
# (entry 3 - line shift), 1055 the naturals drawn before a key change (entry
# = option + 1).
resource 'MENU' 1050 {
    word 1050  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Clef"
    pstring "Treble clef"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Bass clef"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "C clef"  byte 0  byte 0  byte 0  byte 0   # 3
    byte 0
}

resource 'MENU' 1051 {
    word 1051  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Octave"
    pstring "Two octaves up"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "One octave up"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "No octave mark"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "One octave down"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Two octaves down"  byte 0  byte 0  byte 0  byte 0   # 5
    byte 0
}

resource 'MENU' 1052 {
    word 1052  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Line"
    pstring "Two lines up"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "One line up"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "On its usual line"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "One line down"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Two lines down"  byte 0  byte 0  byte 0  byte 0   # 5
    byte 0
}

resource 'MENU' 1055 {
    word 1055  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Naturals"
    pstring "No naturals"  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Naturals where needed"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "All naturals"  byte 0  byte 0  byte 0  byte 0   # 3
    byte 0
}

# Jumps and repeats (BreDialogueRenvois): dialog 1132. Items 1 OK, 2 Cancel,
# 3 the list of marks, 4 New, 5 Delete, 6 the predefined marks, 7 bar,
# 8 target, 9 count, 10 the text, 11 to 13 style, copy and paste, 14 the
# colour, 15 kind, 16 placement, 17 continuation, 18 pass mode, 19 to 34
# passes 1 to 16, 35 the typed-order box, 36 the play order, 37 the
# preview, 38 the description, 39 and 40 backgrounds, 41 to 44 labels.
resource 'DLOG' 1132 "Jumps and repeats" {
    word 40 word 40 word 500 word 660   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1132                           # item list
    pstring "Jumps and repeats"
}

resource 'DITL' 1132 {
    word 43
    long 0 word 430 word 530 word 450 word 610 byte 4 pstring "OK"   # 1 OK
    long 0 word 430 word 440 word 450 word 520 byte 4 pstring "Cancel"   # 2 Cancel
    long 0 word 10 word 10 word 230 word 250 byte 0 byte 0   # 3 the marks (list)
    long 0 word 240 word 10 word 260 word 90 byte 4 pstring "New" byte 0   # 4 new mark
    long 0 word 240 word 100 word 260 word 180 byte 4 pstring "Delete"   # 5 delete mark
    long 0 word 10 word 270 word 30 word 610 byte 4 byte 0   # 6 predefined marks (pop-up, shows the name)
    long 0 word 40 word 330 word 56 word 380 byte 16 pstring "1" byte 0   # 7 bar
    long 0 word 40 word 470 word 56 word 520 byte 16 byte 0   # 8 target
    long 0 word 40 word 560 word 56 word 610 byte 16 byte 0   # 9 count
    long 0 word 66 word 330 word 82 word 610 byte 16 byte 0   # 10 text
    long 0 word 90 word 270 word 110 word 360 byte 4 pstring "Style..."   # 11 text style
    long 0 word 90 word 370 word 110 word 460 byte 4 pstring "Copy style"   # 12 copy the style
    long 0 word 90 word 470 word 110 word 560 byte 4 pstring "Paste style" byte 0   # 13 paste the style
    long 0 word 90 word 580 word 110 word 610 byte 0 byte 0   # 14 colour swatch
    long 0 word 120 word 270 word 140 word 440 byte 4 byte 0   # 15 kind (pop-up)
    long 0 word 120 word 450 word 140 word 610 byte 4 byte 0   # 16 placement (pop-up, list 1065)
    long 0 word 150 word 270 word 170 word 440 byte 4 byte 0   # 17 continuation (pop-up, list 1066)
    long 0 word 150 word 450 word 170 word 610 byte 4 byte 0   # 18 pass mode (pop-up, list 1067)
    long 0 word 188 word 270 word 204 word 310 byte 5 pstring "1" byte 0   # 19 pass 1
    long 0 word 188 word 312 word 204 word 352 byte 5 pstring "2" byte 0   # 20 pass 2
    long 0 word 188 word 354 word 204 word 394 byte 5 pstring "3" byte 0   # 21 pass 3
    long 0 word 188 word 396 word 204 word 436 byte 5 pstring "4" byte 0   # 22 pass 4
    long 0 word 188 word 438 word 204 word 478 byte 5 pstring "5" byte 0   # 23 pass 5
    long 0 word 188 word 480 word 204 word 520 byte 5 pstring "6" byte 0   # 24 pass 6
    long 0 word 188 word 522 word 204 word 562 byte 5 pstring "7" byte 0   # 25 pass 7
    long 0 word 188 word 564 word 204 word 604 byte 5 pstring "8" byte 0   # 26 pass 8
    long 0 word 206 word 270 word 222 word 310 byte 5 pstring "9" byte 0   # 27 pass 9
    long 0 word 206 word 312 word 222 word 352 byte 5 pstring "10"   # 28 pass 10
    long 0 word 206 word 354 word 222 word 394 byte 5 pstring "11"   # 29 pass 11
    long 0 word 206 word 396 word 222 word 436 byte 5 pstring "12"   # 30 pass 12
    long 0 word 206 word 438 word 222 word 478 byte 5 pstring "13"   # 31 pass 13
    long 0 word 206 word 480 word 222 word 520 byte 5 pstring "14"   # 32 pass 14
    long 0 word 206 word 522 word 222 word 562 byte 5 pstring "15"   # 33 pass 15
    long 0 word 206 word 564 word 222 word 604 byte 5 pstring "16"   # 34 pass 16
    long 0 word 270 word 10 word 288 word 250 byte 5 pstring "Type the play order" byte 0   # 35 play order typed as text
    long 0 word 292 word 10 word 352 word 430 byte 16 byte 0   # 36 the play order
    long 0 word 235 word 270 word 280 word 440 byte 0 byte 0   # 37 preview of the text
    long 0 word 235 word 450 word 352 word 610 byte 0 byte 0   # 38 description
    long 0 word 360 word 10 word 420 word 300 byte 0 byte 0   # 39 background, picture 911
    long 0 word 360 word 320 word 420 word 610 byte 0 byte 0   # 40 background, picture 910
    long 0 word 40 word 270 word 56 word 325 byte 8 pstring "Bar" byte 0   # 41 label
    long 0 word 40 word 390 word 56 word 465 byte 8 pstring "Target"   # 42 label
    long 0 word 40 word 525 word 56 word 558 byte 8 pstring "Count" byte 0   # 43 label
    long 0 word 172 word 270 word 186 word 400 byte 8 pstring "Passes"   # 44 label of the pass boxes
}

# The fingering palette "Doigte": item 2 the origin code, 3 the position code,
# 4 onwards the mark symbols, 28 x 28, twelve to a row.
resource 'DLOG' 6013 "Doigte" {
    word 0 word 0 word 84 word 346
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6013
    pstring "Doigte"
}

resource 'DITL' 6013 {
    word 32
    long 0 word 0 word 0 word 84 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 28 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 28 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 28 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 28 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 28 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 28 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 28 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 28 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 28 word 262 byte 0 pstring ""   # 10
    long 0 word 0 word 262 word 28 word 290 byte 0 pstring ""   # 11
    long 0 word 0 word 290 word 28 word 318 byte 0 pstring ""   # 12
    long 0 word 0 word 318 word 28 word 346 byte 0 pstring ""   # 13
    long 0 word 28 word 10 word 56 word 38 byte 0 pstring ""   # 14
    long 0 word 28 word 38 word 56 word 66 byte 0 pstring ""   # 15
    long 0 word 28 word 66 word 56 word 94 byte 0 pstring ""   # 16
    long 0 word 28 word 94 word 56 word 122 byte 0 pstring ""   # 17
    long 0 word 28 word 122 word 56 word 150 byte 0 pstring ""   # 18
    long 0 word 28 word 150 word 56 word 178 byte 0 pstring ""   # 19
    long 0 word 28 word 178 word 56 word 206 byte 0 pstring ""   # 20
    long 0 word 28 word 206 word 56 word 234 byte 0 pstring ""   # 21
    long 0 word 28 word 234 word 56 word 262 byte 0 pstring ""   # 22
    long 0 word 28 word 262 word 56 word 290 byte 0 pstring ""   # 23
    long 0 word 28 word 290 word 56 word 318 byte 0 pstring ""   # 24
    long 0 word 28 word 318 word 56 word 346 byte 0 pstring ""   # 25
    long 0 word 56 word 10 word 84 word 38 byte 0 pstring ""   # 26
    long 0 word 56 word 38 word 84 word 66 byte 0 pstring ""   # 27
    long 0 word 56 word 66 word 84 word 94 byte 0 pstring ""   # 28
    long 0 word 56 word 94 word 84 word 122 byte 0 pstring ""   # 29
    long 0 word 56 word 122 word 84 word 150 byte 0 pstring ""   # 30
    long 0 word 56 word 150 word 84 word 178 byte 0 pstring ""   # 31
    long 0 word 56 word 178 word 84 word 206 byte 0 pstring ""   # 32
    long 0 word 56 word 206 word 84 word 234 byte 0 pstring ""   # 33
}

# The marks palette "Mark2": item 2 the origin code, 3 the position code,
# 4 onwards the mark symbols, 28 x 28, twelve to a row.
resource 'DLOG' 6014 "Mark2" {
    word 0 word 0 word 84 word 346
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6014
    pstring "Mark2"
}

resource 'DITL' 6014 {
    word 36
    long 0 word 0 word 0 word 84 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 28 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 28 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 28 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 28 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 28 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 28 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 28 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 28 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 28 word 262 byte 0 pstring ""   # 10
    long 0 word 0 word 262 word 28 word 290 byte 0 pstring ""   # 11
    long 0 word 0 word 290 word 28 word 318 byte 0 pstring ""   # 12
    long 0 word 0 word 318 word 28 word 346 byte 0 pstring ""   # 13
    long 0 word 28 word 10 word 56 word 38 byte 0 pstring ""   # 14
    long 0 word 28 word 38 word 56 word 66 byte 0 pstring ""   # 15
    long 0 word 28 word 66 word 56 word 94 byte 0 pstring ""   # 16
    long 0 word 28 word 94 word 56 word 122 byte 0 pstring ""   # 17
    long 0 word 28 word 122 word 56 word 150 byte 0 pstring ""   # 18
    long 0 word 28 word 150 word 56 word 178 byte 0 pstring ""   # 19
    long 0 word 28 word 178 word 56 word 206 byte 0 pstring ""   # 20
    long 0 word 28 word 206 word 56 word 234 byte 0 pstring ""   # 21
    long 0 word 28 word 234 word 56 word 262 byte 0 pstring ""   # 22
    long 0 word 28 word 262 word 56 word 290 byte 0 pstring ""   # 23
    long 0 word 28 word 290 word 56 word 318 byte 0 pstring ""   # 24
    long 0 word 28 word 318 word 56 word 346 byte 0 pstring ""   # 25
    long 0 word 56 word 10 word 84 word 38 byte 0 pstring ""   # 26
    long 0 word 56 word 38 word 84 word 66 byte 0 pstring ""   # 27
    long 0 word 56 word 66 word 84 word 94 byte 0 pstring ""   # 28
    long 0 word 56 word 94 word 84 word 122 byte 0 pstring ""   # 29
    long 0 word 56 word 122 word 84 word 150 byte 0 pstring ""   # 30
    long 0 word 56 word 150 word 84 word 178 byte 0 pstring ""   # 31
    long 0 word 56 word 178 word 84 word 206 byte 0 pstring ""   # 32
    long 0 word 56 word 206 word 84 word 234 byte 0 pstring ""   # 33
    long 0 word 56 word 234 word 84 word 262 byte 0 pstring ""   # 34
    long 0 word 56 word 262 word 84 word 290 byte 0 pstring ""   # 35
    long 0 word 56 word 290 word 84 word 318 byte 0 pstring ""   # 36
    long 0 word 56 word 318 word 84 word 346 byte 0 pstring ""   # 37
}

# The second marks palette "Mark3": item 2 the origin code, 3 the position code,
# 4 onwards the mark symbols, 28 x 28, twelve to a row.
resource 'DLOG' 6015 "Mark3" {
    word 0 word 0 word 112 word 346
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6015
    pstring "Mark3"
}

resource 'DITL' 6015 {
    word 38
    long 0 word 0 word 0 word 112 word 10 byte 128 pstring ""   # 1
    long 0 word 0 word 10 word 28 word 38 byte 0 pstring ""   # 2
    long 0 word 0 word 38 word 28 word 66 byte 0 pstring ""   # 3
    long 0 word 0 word 66 word 28 word 94 byte 0 pstring ""   # 4
    long 0 word 0 word 94 word 28 word 122 byte 0 pstring ""   # 5
    long 0 word 0 word 122 word 28 word 150 byte 0 pstring ""   # 6
    long 0 word 0 word 150 word 28 word 178 byte 0 pstring ""   # 7
    long 0 word 0 word 178 word 28 word 206 byte 0 pstring ""   # 8
    long 0 word 0 word 206 word 28 word 234 byte 0 pstring ""   # 9
    long 0 word 0 word 234 word 28 word 262 byte 0 pstring ""   # 10
    long 0 word 0 word 262 word 28 word 290 byte 0 pstring ""   # 11
    long 0 word 0 word 290 word 28 word 318 byte 0 pstring ""   # 12
    long 0 word 0 word 318 word 28 word 346 byte 0 pstring ""   # 13
    long 0 word 28 word 10 word 56 word 38 byte 0 pstring ""   # 14
    long 0 word 28 word 38 word 56 word 66 byte 0 pstring ""   # 15
    long 0 word 28 word 66 word 56 word 94 byte 0 pstring ""   # 16
    long 0 word 28 word 94 word 56 word 122 byte 0 pstring ""   # 17
    long 0 word 28 word 122 word 56 word 150 byte 0 pstring ""   # 18
    long 0 word 28 word 150 word 56 word 178 byte 0 pstring ""   # 19
    long 0 word 28 word 178 word 56 word 206 byte 0 pstring ""   # 20
    long 0 word 28 word 206 word 56 word 234 byte 0 pstring ""   # 21
    long 0 word 28 word 234 word 56 word 262 byte 0 pstring ""   # 22
    long 0 word 28 word 262 word 56 word 290 byte 0 pstring ""   # 23
    long 0 word 28 word 290 word 56 word 318 byte 0 pstring ""   # 24
    long 0 word 28 word 318 word 56 word 346 byte 0 pstring ""   # 25
    long 0 word 56 word 10 word 84 word 38 byte 0 pstring ""   # 26
    long 0 word 56 word 38 word 84 word 66 byte 0 pstring ""   # 27
    long 0 word 56 word 66 word 84 word 94 byte 0 pstring ""   # 28
    long 0 word 56 word 94 word 84 word 122 byte 0 pstring ""   # 29
    long 0 word 56 word 122 word 84 word 150 byte 0 pstring ""   # 30
    long 0 word 56 word 150 word 84 word 178 byte 0 pstring ""   # 31
    long 0 word 56 word 178 word 84 word 206 byte 0 pstring ""   # 32
    long 0 word 56 word 206 word 84 word 234 byte 0 pstring ""   # 33
    long 0 word 56 word 234 word 84 word 262 byte 0 pstring ""   # 34
    long 0 word 56 word 262 word 84 word 290 byte 0 pstring ""   # 35
    long 0 word 56 word 290 word 84 word 318 byte 0 pstring ""   # 36
    long 0 word 56 word 318 word 84 word 346 byte 0 pstring ""   # 37
    long 0 word 84 word 10 word 112 word 38 byte 0 pstring ""   # 38
    long 0 word 84 word 38 word 112 word 66 byte 0 pstring ""   # 39
}

# The user palettes "Custom_0" to "Custom_7": item 1 the drag strip, 2 the
# grow handle, 3 the shortcut area.
resource 'DLOG' 6016 "Custom" {
    word 0 word 0 word 64 word 120
    word 1075
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6016
    pstring "Custom"
}

resource 'DITL' 6016 {
    word 2
    long 0 word 0 word 0 word 64 word 10 byte 128 pstring ""   # 1
    long 0 word 59 word 115 word 64 word 120 byte 0 pstring ""   # 2
    long 0 word 0 word 10 word 64 word 120 byte 0 pstring ""   # 3
}

# The text editing window (dialog 1036). 1 OK, 2 Cancel; 3 to 7 the font,
# size, style, colour and justification pop-ups of style mode; 8 the
# caret's bar line; 9 the text; 10 and 11 its scroll bars; 12 to 14 the
# labels of 3, 4 and 6; 15 the grow box; 16 to 29 the tool bar of text mode
# (open, save as text, print, undo, cut, copy, paste, delete, find,
# replace, find again, remove tags, insert a field, plain style); 30 the
# rotation knob; 31 a two-state button; 32 the zoom slider; 33 the wrap
# switch; 34 the view choice; 35 the caller's extra button. The window
# lays its items out again for its size.
resource 'DLOG' 1036 "Text" {
    word 60 word 60 word 460 word 660
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1036
    pstring "Text"
}

resource 'DITL' 1036 {
    word 34
    long 0 word 372 word 355 word 392 word 445 byte 4 pstring "OK"   # 1
    long 0 word 372 word 155 word 392 word 245 byte 4 pstring "Cancel"   # 2
    long 0 word 4 word 44 word 24 word 194 byte 0 pstring ""   # 3
    long 0 word 4 word 240 word 24 word 300 byte 0 pstring ""   # 4
    long 0 word 4 word 310 word 24 word 420 byte 0 pstring ""   # 5
    long 0 word 28 word 60 word 48 word 100 byte 0 pstring ""   # 6
    long 0 word 28 word 440 word 48 word 570 byte 0 pstring ""   # 7
    long 0 word 300 word 8 word 314 word 300 byte 136 pstring ""   # 8
    long 0 word 52 word 4 word 330 word 580 byte 0 pstring ""   # 9
    long 0 word 52 word 580 word 330 word 596 byte 128 pstring ""   # 10
    long 0 word 330 word 4 word 346 word 580 byte 128 pstring ""   # 11
    long 0 word 6 word 4 word 22 word 42 byte 136 pstring "Font"   # 12
    long 0 word 6 word 202 word 22 word 238 byte 136 pstring "Size"   # 13
    long 0 word 30 word 4 word 46 word 58 byte 136 pstring "Colour"   # 14
    long 0 word 384 word 584 word 400 word 600 byte 128 pstring ""   # 15
    long 0 word 4 word 4 word 24 word 24 byte 0 pstring ""   # 16 open
    long 0 word 4 word 26 word 24 word 46 byte 0 pstring ""   # 17 save as text
    long 0 word 4 word 48 word 24 word 68 byte 0 pstring ""   # 18 print
    long 0 word 4 word 70 word 24 word 90 byte 0 pstring ""   # 19 undo
    long 0 word 4 word 92 word 24 word 112 byte 0 pstring ""   # 20 cut
    long 0 word 4 word 114 word 24 word 134 byte 0 pstring ""   # 21 copy
    long 0 word 4 word 136 word 24 word 156 byte 0 pstring ""   # 22 paste
    long 0 word 4 word 158 word 24 word 178 byte 0 pstring ""   # 23 delete
    long 0 word 4 word 180 word 24 word 200 byte 0 pstring ""   # 24 find
    long 0 word 4 word 202 word 24 word 222 byte 0 pstring ""   # 25 replace
    long 0 word 4 word 224 word 24 word 244 byte 0 pstring ""   # 26 find again
    long 0 word 4 word 246 word 24 word 266 byte 0 pstring ""   # 27 remove tags
    long 0 word 4 word 268 word 24 word 288 byte 0 pstring ""   # 28 field
    long 0 word 4 word 290 word 24 word 310 byte 0 pstring ""   # 29 plain style
    long 0 word 316 word 4 word 340 word 84 byte 0 pstring ""   # 30 knob
    long 0 word 316 word 552 word 336 word 572 byte 0 pstring ""   # 31
    long 0 word 314 word 230 word 344 word 370 byte 0 pstring ""   # 32 zoom
    long 0 word 350 word 572 word 362 word 592 byte 0 pstring ""   # 33 wrap
    long 0 word 340 word 4 word 360 word 164 byte 0 pstring ""   # 34 view
    long 0 word 350 word 4 word 366 word 144 byte 0 pstring ""   # 35 extra
}

# The search dialog of the text window: 4 the text to find, 6 its
# replacement (5 and 6 hidden for a plain search), 7 ignore case, 8 every
# occurrence from the start of the text.
resource 'DLOG' 1084 "Find" {
    word 80 word 80 word 250 word 480
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1084
    pstring "Find"
}

resource 'DITL' 1084 {
    word 7
    long 0 word 135 word 300 word 155 word 380 byte 4 pstring "OK"   # 1
    long 0 word 135 word 200 word 155 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 31 word 130 byte 8 pstring "Find:" byte 0   # 3
    long 0 word 15 word 135 word 31 word 380 byte 16 pstring ""   # 4
    long 0 word 45 word 20 word 61 word 130 byte 8 pstring "Replace with:" byte 0   # 5
    long 0 word 45 word 135 word 61 word 380 byte 16 pstring ""   # 6
    long 0 word 75 word 20 word 93 word 380 byte 5 pstring "Ignore case" byte 0   # 7
    long 0 word 100 word 20 word 118 word 380 byte 5 pstring "Every occurrence, from the start"   # 8
}

# The style pop-up of the text window: the nine faces.
resource 'STR#' 1016 "Text faces" {
    "Plain" "Bold" "Italic" "Underline" "Outline" "Shadow" "Condensed" "Extended" "Hidden"
}

# Header and footer fields, inserted as codes by the text window (the
# page-text fields are list 1119).
resource 'STR#' 1122 "Header and footer fields" {
    "$P  Page number" "$N  Page count" "$O  Odd or even page" "$H  Time" "$D  Date" "$A  Author"
    "$U  User" "$M  Modification date" "$F  File name" "$L  Lyricist" "$T  Title" "$C  Composer"
    "$R  Copyright" "$VT  View title" "$VP  View part" "$VN  View number" "$$  Dollar sign" "$Y  Year"
    "$Q  Quarter-note tempo"
}

# The verse menu of a click on a staff's lyrics line with Shift or the
# right button (string list 1134): the verse rows of the clicked bars, the
# lyrics in the text window, and the staff's verse option.
resource 'STR#' 1134 "Verse menu" {
    "Insert Verse Row" "Remove Verse Row" "Compact Verses" "Show All Verses" "Edit Lyrics..." "Verses Follow Repeats"
}

# The bar menu of the bar band (string list 1040): playback start, the
# three breaks, the layout dialog, insert and delete, the view's first and
# last bar, the group break, the time signature, the numbering and the
# named mark.
resource 'STR#' 1040 "Bar menu" {
    "Start Playback Here" "System Break After" "Keep With Next Bar" "Page Break After" "Bar Layout..."
    "Insert a Bar Before" "Delete This Bar" "View Starts Here" "View Ends Here" "Group Break"
    "Time Signature..." "Restart Numbering At..." "Not Counted" "Continue Numbering" "No Number"
    "Layout Mark" "Named Mark"
}

# The corner box menu of the bar band (string list 1036): the widths of
# all bars, then the marks of the selected bars (all bars without a
# selection) to clear one by one or all at once.
resource 'STR#' 1036 "Bar band corner" {
    "Reset All Bar Widths" "Fit Bar Widths to Contents" "-"
    "Clear System Breaks" "Clear Page Breaks" "Clear Keep With Next" "Clear Group Breaks"
    "Clear Not Counted" "Clear Continue Numbering" "Clear No Number" "Clear Layout Marks"
    "Clear All Bar Marks"
}

# The bar layout dialog (dialog 1133): OK, Cancel, the width, note-start
# and end-space sliders, and the three boxes that let each slider apply.
resource 'DLOG' 1133 "Bar layout" {
    word 80 word 80 word 300 word 420
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1133
    pstring "Bar Layout"
}

resource 'DITL' 1133 {
    word 7
    long 0 word 184 word 250 word 204 word 320 byte 4 pstring "OK"   # 1
    long 0 word 184 word 160 word 204 word 230 byte 4 pstring "Cancel"   # 2
    long 0 word 16 word 110 word 56 word 320 byte 136 pstring "1133"   # 3 width
    long 0 word 70 word 110 word 110 word 320 byte 136 pstring "1134"   # 4 note start
    long 0 word 124 word 110 word 164 word 320 byte 136 pstring "1135"   # 5 end space
    long 0 word 26 word 14 word 46 word 104 byte 5 pstring "Width" byte 0   # 6
    long 0 word 80 word 14 word 100 word 104 byte 5 pstring "Note start"   # 7
    long 0 word 134 word 14 word 154 word 104 byte 5 pstring "End space" byte 0   # 8
}

resource 'POTA' 1133 "Bar width" {
    title "Width" minimum 20 maximum 8000 flags 0x80
}

resource 'POTA' 1134 "Bar note start" {
    title "Note start" minimum 0 maximum 400 flags 0x80
}

resource 'POTA' 1135 "Bar end space" {
    title "End space" minimum 0 maximum 400 flags 0x80
}

# Tuning a sample (dialog 1158): the measured side (periods in frames at
# the sample's rate, frequency in Hz, note with its hundredths) in the
# left column, the nominal side from the root key in the right; a change
# of one field updates the others of its column.
resource 'DLOG' 1158 "Tune sample" {
    word 80 word 80 word 276 word 440
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1158
    pstring "Tune Sample"
}

resource 'DITL' 1158 {
    word 12
    long 0 word 160 word 270 word 180 word 340 byte 4 pstring "OK"   # 1
    long 0 word 160 word 180 word 180 word 250 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 130 word 26 word 230 byte 8 pstring "Measured"   # 3
    long 0 word 36 word 130 word 52 word 230 byte 16 pstring ""   # 4 measured period
    long 0 word 36 word 250 word 52 word 350 byte 16 pstring ""   # 5 nominal period
    long 0 word 66 word 130 word 82 word 230 byte 16 pstring ""   # 6 measured frequency
    long 0 word 66 word 250 word 82 word 350 byte 16 pstring ""   # 7 nominal frequency
    long 0 word 96 word 130 word 112 word 230 byte 16 pstring ""   # 8 measured note
    long 0 word 96 word 250 word 112 word 350 byte 16 pstring ""   # 9 nominal note
    long 0 word 10 word 250 word 26 word 350 byte 8 pstring "Nominal" byte 0   # 10
    long 0 word 36 word 10 word 52 word 120 byte 8 pstring "Period (frames)" byte 0   # 11
    long 0 word 66 word 10 word 82 word 120 byte 8 pstring "Frequency (Hz)"   # 12
    long 0 word 96 word 10 word 112 word 120 byte 8 pstring "Note"   # 13
}

# The layer and filter settings of a sampled instrument (dialog 1157): the
# two audition buttons, the cross-fade velocities either side of the split,
# then per filter its low/high-pass pair and its amount, cutoff (tenths of
# the note's frequency) and resonance knobs; labels after the edited items.
resource 'DLOG' 1157 "Instrument layers" {
    word 80 word 80 word 476 word 500
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1157
    pstring "Instrument Layers"
}

resource 'DITL' 1157 {
    word 34
    long 0 word 364 word 330 word 384 word 410 byte 4 pstring "OK"   # 1 OK
    long 0 word 364 word 240 word 384 word 320 byte 4 pstring "Cancel"   # 2 Cancel
    long 0 word 10 word 190 word 32 word 296 byte 0 byte 0   # 3 listen to the soft layer
    long 0 word 10 word 304 word 32 word 410 byte 0 byte 0   # 4 listen to the hard layer
    long 0 word 44 word 112 word 60 word 148 byte 16 pstring ""   # 5 soft fade from
    long 0 word 44 word 236 word 60 word 272 byte 16 pstring ""   # 6 hard fade to
    long 0 word 44 word 364 word 60 word 400 byte 16 pstring ""   # 7 split velocity
    long 0 word 96 word 16 word 114 word 112 byte 6 pstring "Low-pass"   # 8 filter 1 low-pass
    long 0 word 118 word 16 word 136 word 112 byte 6 pstring "High-pass" byte 0   # 9 filter 1 high-pass
    long 0 word 88 word 140 word 142 word 218 byte 136 pstring "1157"   # 10 filter 1 amount
    long 0 word 88 word 226 word 142 word 304 byte 136 pstring "1158"   # 11 filter 1 cutoff
    long 0 word 88 word 312 word 142 word 390 byte 136 pstring "1159"   # 12 filter 1 resonance
    long 0 word 168 word 16 word 186 word 112 byte 6 pstring "Low-pass"   # 13 filter 2 low-pass
    long 0 word 190 word 16 word 208 word 112 byte 6 pstring "High-pass" byte 0   # 14 filter 2 high-pass
    long 0 word 160 word 140 word 214 word 218 byte 136 pstring "1157"   # 15 filter 2 amount
    long 0 word 160 word 226 word 214 word 304 byte 136 pstring "1158"   # 16 filter 2 cutoff
    long 0 word 160 word 312 word 214 word 390 byte 136 pstring "1159"   # 17 filter 2 resonance
    long 0 word 240 word 16 word 258 word 112 byte 6 pstring "Low-pass"   # 18 filter 3 low-pass
    long 0 word 262 word 16 word 280 word 112 byte 6 pstring "High-pass" byte 0   # 19 filter 3 high-pass
    long 0 word 232 word 140 word 286 word 218 byte 136 pstring "1157"   # 20 filter 3 amount
    long 0 word 232 word 226 word 286 word 304 byte 136 pstring "1158"   # 21 filter 3 cutoff
    long 0 word 232 word 312 word 286 word 390 byte 136 pstring "1159"   # 22 filter 3 resonance
    long 0 word 312 word 16 word 330 word 112 byte 6 pstring "Low-pass"   # 23 filter 4 low-pass
    long 0 word 334 word 16 word 352 word 112 byte 6 pstring "High-pass" byte 0   # 24 filter 4 high-pass
    long 0 word 304 word 140 word 358 word 218 byte 136 pstring "1157"   # 25 filter 4 amount
    long 0 word 304 word 226 word 358 word 304 byte 136 pstring "1158"   # 26 filter 4 cutoff
    long 0 word 304 word 312 word 358 word 390 byte 136 pstring "1159"   # 27 filter 4 resonance
    long 0 word 44 word 16 word 60 word 108 byte 136 pstring "Soft fade from"   # 28 label
    long 0 word 44 word 156 word 60 word 232 byte 136 pstring "Hard fade to"   # 29 label
    long 0 word 44 word 284 word 60 word 360 byte 136 pstring "Split at"   # 30 label
    long 0 word 74 word 16 word 90 word 240 byte 136 pstring "Soft layer, filter A"   # 31 filter title
    long 0 word 146 word 16 word 162 word 240 byte 136 pstring "Soft layer, filter B"   # 32 filter title
    long 0 word 218 word 16 word 234 word 240 byte 136 pstring "Hard layer, filter A"   # 33 filter title
    long 0 word 290 word 16 word 306 word 240 byte 136 pstring "Hard layer, filter B"   # 34 filter title
    long 0 word 14 word 16 word 30 word 180 byte 136 pstring "Velocity layers" byte 0   # 35 label
}

resource 'ROTA' 1157 "Layer filter amount" {
    title "Amount" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 1158 "Layer filter cutoff" {
    title "Cutoff" minimum 1 maximum 160 flags 0
}

resource 'ROTA' 1159 "Layer filter resonance" {
    title "Resonance" minimum 0 maximum 100 flags 0
}

# The layer diagram of a sampled instrument (dialog 1167): OK, Cancel, the
# diagram (a plot of 254 pixels inside an 8-pixel margin, two pixels a
# value) and its caption.
resource 'DLOG' 1167 "Instrument layer diagram" {
    word 80 word 80 word 410 word 382
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1167
    pstring "Sound Layers"
}

resource 'DITL' 1167 {
    word 3
    long 0 word 300 word 212 word 320 word 286 byte 4 pstring "OK"   # 1 OK
    long 0 word 300 word 126 word 320 word 200 byte 4 pstring "Cancel"   # 2 Cancel
    long 0 word 24 word 16 word 294 word 286 byte 0 byte 0   # 3 the diagram
    long 0 word 4 word 16 word 20 word 286 byte 136 pstring "Drag the ends of each layer"   # 4 caption
}

# The karaoke window (dialog 1037): done, the strips' area, the lyrics
# page, rewind, the tempo knob, the grow box, the staff-strip check box,
# the character size knob, the two splitters, the transposition and volume
# knobs, next staff, play, record, close and the staff-size knob. The
# window lays its items out again for its size.
resource 'DLOG' 1037 "Karaoke" {
    word 60 word 60 word 540 word 700
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1037
    pstring "Karaoke"
}

resource 'DITL' 1037 {
    word 16
    long 0 word 457 word 530 word 477 word 630 byte 4 pstring "Done"   # 1 leave
    long 0 word 3 word 4 word 27 word 636 byte 0 byte 0   # 2 strips
    long 0 word 35 word 4 word 384 word 626 byte 0 byte 0   # 3 lyrics page
    long 0 word 448 word 16 word 476 word 44 byte 0 byte 0   # 4 rewind
    long 0 word 388 word 45 word 442 word 123 byte 136 pstring "1037"   # 5 tempo
    long 0 word 464 word 624 word 480 word 640 byte 0 byte 0   # 6 grow box
    long 0 word 457 word 156 word 475 word 236 byte 5 pstring "Staff" byte 0   # 7 staff strip
    long 0 word 388 word 127 word 442 word 205 byte 136 pstring "1038"   # 8 character size
    long 0 word 27 word 0 word 35 word 8 byte 0 byte 0   # 9 band splitter
    long 0 word 0 word 0 word 8 word 8 byte 0 byte 0   # 10 staff-strip splitter
    long 0 word 388 word 208 word 442 word 286 byte 136 pstring "1039"   # 11 transposition
    long 0 word 388 word 289 word 442 word 367 byte 136 pstring "1040"   # 12 volume
    long 0 word 388 word 454 word 408 word 544 byte 4 pstring "Next Staff"   # 13 next staff
    long 0 word 448 word 51 word 476 word 79 byte 0 byte 0   # 14 play / pause
    long 0 word 448 word 86 word 476 word 114 byte 0 byte 0   # 15 record
    long 0 word 448 word 121 word 476 word 149 byte 0 byte 0   # 16 close
    long 0 word 388 word 372 word 442 word 450 byte 136 pstring "1041"   # 17 staff size
}

# The karaoke knobs: the dial with its value under it and its title
# below, in items 54 pixels high.
resource 'ROTA' 1037 "Karaoke tempo" {
    title "Tempo" minimum 20 maximum 400 flags 0
}

resource 'ROTA' 1038 "Karaoke character size" {
    title "Size" minimum 0 maximum 9 flags 0
}

resource 'ROTA' 1039 "Karaoke transposition" {
    title "Transpose" minimum -24 maximum 24 flags 0
}

resource 'ROTA' 1040 "Karaoke volume" {
    title "Volume" minimum 0 maximum 127 flags 0
}

resource 'ROTA' 1041 "Karaoke staff size" {
    title "Staff" minimum 20 maximum 200 flags 0
}

# The context menu of a text (menu 1100): edit the text or its style, or
# turn it upright, on its side or upside down.
resource 'MENU' 1100 "Text" {
    word 1100  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Text"
    pstring "Edit Text..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Edit Style..."  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Horizontal"  byte 0  byte 0  byte 0  byte 0   # 3
    pstring "Turned Up"  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Upside Down"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Turned Down"  byte 0  byte 0  byte 0  byte 0   # 6
    byte 0
}

# The same items as a list, for the pop-up built at the mouse: a separator
# and the caller's list follow (for a title text the justifications of
# list 1041: items 8 to 10).
resource 'STR#' 1100 "Text pop-up" {
    "Edit Text..." "Edit Style..." "Horizontal" "Turned Up" "Upside Down" "Turned Down"
}

# The keyboard shortcut editor (BreRaccourcis): dialog 1077. Items 1 OK,
# 2 Cancel, 3 the grow box, 4 the list of commands and notes, 5 print the
# table, 6 clear the selected shortcut, 7 open a keyboard file, 8 save it
# as a file, 9 choose among the keyboard files, 10 the hint.
resource 'DLOG' 1077 "Keyboard shortcuts" {
    word 40 word 40 word 560 word 520   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1077                           # item list
    pstring "Keyboard Shortcuts"
}

resource 'DITL' 1077 {
    word 9
    long 0 word 490 word 390 word 510 word 460 byte 4 pstring "OK"   # 1 OK
    long 0 word 490 word 300 word 510 word 380 byte 4 pstring "Cancel"   # 2 Cancel
    long 0 word 504 word 464 word 520 word 480 byte 0 byte 0   # 3 grow box
    long 0 word 10 word 10 word 420 word 470 byte 0 byte 0   # 4 the list
    long 0 word 460 word 10 word 480 word 90 byte 4 pstring "Print" byte 0   # 5 print
    long 0 word 460 word 100 word 480 word 180 byte 4 pstring "Clear" byte 0   # 6 clear the shortcut
    long 0 word 460 word 190 word 480 word 270 byte 4 pstring "Open..." byte 0   # 7 open a file
    long 0 word 460 word 280 word 480 word 360 byte 4 pstring "Save..." byte 0   # 8 save a file
    long 0 word 460 word 370 word 480 word 470 byte 4 pstring "Keyboards..."   # 9 choose a keyboard file
    long 0 word 428 word 10 word 452 word 470 byte 8 pstring "Select a line, then press its keys or play its MIDI note." byte 0   # 10 hint
}

# The icon grid of files (BreChoixListes): dialog 1155, items 1 OK,
# 2 Cancel, 3 the grid (cells of 128 x 80 over pattern 1009); the keyboard
# file icons 1155 and 1156 (selected); icon 82 marks a file of the user's
# own folder.
# The staff chooser (BreChoixListes): dialog 1094, items 1 OK, 2 Cancel,
# 3 the list of the staves; the neck chooser: dialog 1090, the same items
# over the list of the necks.
resource 'DLOG' 1094 "Choose Staves" {
    word 60 word 60 word 400 word 400
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1094
    pstring "Staves" byte 0
}

resource 'DITL' 1094 {
    word 2
    long 0 word 306 word 250 word 326 word 330 byte 4 pstring "OK"   # 1
    long 0 word 306 word 160 word 326 word 240 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 10 word 294 word 330 byte 0 pstring ""   # 3 the staves
}

resource 'DLOG' 1090 "Choose a Neck" {
    word 60 word 60 word 400 word 400
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1090
    pstring "Necks"
}

resource 'DITL' 1090 {
    word 2
    long 0 word 306 word 250 word 326 word 330 byte 4 pstring "OK"   # 1
    long 0 word 306 word 160 word 326 word 240 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 10 word 294 word 330 byte 0 pstring ""   # 3 the necks
}

resource 'DLOG' 1155 "Choose a File" {
    word 60 word 60 word 420 word 620
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1155
    pstring "Choose a File"
}

resource 'DITL' 1155 {
    word 2
    long 0 word 326 word 470 word 346 word 550 byte 4 pstring "OK"   # 1
    long 0 word 326 word 380 word 346 word 460 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 10 word 314 word 550 byte 0 pstring ""   # 3 the grid
}

resource 'ppat' 1009 {   # the file grid's light checks
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000000000000101010100000000010101010000"
    hex "0000010101010000000001010101010101010000000001010101000000000101"
    hex "010100000000010101010000000000000000000000010000f4f4f4f4f4f40001"
    hex "e8e8e8e8e8e8"
}

# The scene view's area, drawn by tools/mkscenepicts --ppat.
resource 'ppat' 1010 {   # behind the stage
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000010000000100000000000001000200010000"
    hex "0100000001000001000000010002010000000100000000020001000000010000"
    hex "0100000001000001000200010000000000000000000200001616181822220001"
    hex "1e1e2222303000021a1a1c1c2828"
}

resource 'ICON' 82 {   # the user's own file
    hex "00000000000000000100000007c0000007c000000fe0000007c0000007c00000"
    hex "01000000000000000000000007c000000fe000001ff000003ff800003ff80000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
}

resource 'ICON' 1155 {   # a keyboard file
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "3ffffffc20000004200000042000000424444444244444442000000420000004"
    hex "2444444424444444200000042000000424444444244444442000000420000004"
    hex "3ffffffc00000000000000000000000000000000000000000000000000000000"
}

resource 'ICON' 1156 {   # a keyboard file, selected
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "3ffffffc3ffffffc3ffffffc3ffffffc3bbbbbbc3bbbbbbc3ffffffc3ffffffc"
    hex "3bbbbbbc3bbbbbbc3ffffffc3ffffffc3bbbbbbc3bbbbbbc3ffffffc3ffffffc"
    hex "3ffffffc00000000000000000000000000000000000000000000000000000000"
}

# The sound-set chooser (ChoixJeuSons): dialog 1098. Items 1 OK, 2 Cancel,
# 3 Apply (hidden when there is nothing to apply), 4 the list of sets.
resource 'DLOG' 1098 "Sound set" {
    word 60 word 60 word 400 word 380   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1098                           # item list
    pstring "Drum Kit"
}

resource 'DITL' 1098 {
    word 3
    long 0 word 306 word 230 word 326 word 310 byte 4 pstring "OK"   # 1 OK
    long 0 word 306 word 140 word 326 word 220 byte 4 pstring "Cancel"   # 2 Cancel
    long 0 word 306 word 10 word 326 word 90 byte 4 pstring "Apply" byte 0   # 3 Apply
    long 0 word 10 word 10 word 294 word 310 byte 0 byte 0   # 4 the list
}

# The instruments of the staves (InstrumentsPortees): dialog 1069. Items
# 1 Close (also the cancel item), 2 the list of staves, 3 listen,
# 4 instrument, 5 rename, 6 MIDI outputs, 7 sound set, 8 show every staff,
# 9 grow box.
resource 'DLOG' 1069 "Instruments" {
    word 50 word 40 word 400 word 680   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1069                           # item list
    pstring "Staff Instruments"
}

resource 'DITL' 1069 {
    word 8
    long 0 word 316 word 540 word 336 word 630 byte 4 pstring "Close" byte 0   # 1 Close
    long 0 word 10 word 10 word 270 word 630 byte 0 byte 0   # 2 the list
    long 0 word 282 word 10 word 302 word 100 byte 4 pstring "Listen"   # 3 listen
    long 0 word 282 word 110 word 302 word 230 byte 4 pstring "Instrument..." byte 0   # 4 instrument
    long 0 word 282 word 240 word 302 word 340 byte 4 pstring "Rename..." byte 0   # 5 rename
    long 0 word 282 word 350 word 302 word 480 byte 4 pstring "MIDI Outputs..." byte 0   # 6 MIDI outputs
    long 0 word 282 word 490 word 302 word 630 byte 4 pstring "Sound Set..."   # 7 sound set
    long 0 word 316 word 10 word 334 word 330 byte 5 pstring "Show percussion line staves" byte 0   # 8 show all
    long 0 word 334 word 624 word 350 word 640 byte 0 byte 0   # 9 grow box
}

# The rules editor (BreDialogueLois): dialog 1096. Items 1 OK, 2 Cancel,
# 3 the default drum kit (drum staves only), 4 and 5 save and load a rules
# file, 6 the list of rules, 7 delete the rules no note reaches, 8 delete,
# 9 new rule, 10 name, 11 name display, 12 cumulative, 13 any notehead,
# 14 notehead sample, 15 notehead code, 16 to 20 pitch tests, 21 staff
# sample, 22 pitch, 23 any colour, 24 colour, 25 any velocity, 26 to 29
# velocity ranges, 30 staff instrument, 31 instrument, 32 model note,
# 33 reference, 34 rule flag, 35 any mark, 36 mark kind, 37 and 38 consume
# the mark, 39 and 40 frames, 41 grow box, 42 to 48 the list's column
# headers (their left edges are the column edges), 49 a label.
resource 'DLOG' 1096 "Interpretation rules" {
    word 40 word 40 word 580 word 790   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1096                           # item list
    pstring "Interpretation Rules"
}

resource 'DITL' 1096 {
    word 48
    long 0 word 510 word 660 word 530 word 740 byte 4 pstring "OK"   # 1
    long 0 word 510 word 570 word 530 word 650 byte 4 pstring "Cancel"   # 2
    long 0 word 256 word 330 word 276 word 430 byte 4 pstring "Drum Kit..." byte 0   # 3
    long 0 word 256 word 440 word 276 word 520 byte 4 pstring "Save..." byte 0   # 4
    long 0 word 256 word 530 word 276 word 610 byte 4 pstring "Load..." byte 0   # 5
    long 0 word 30 word 10 word 246 word 740 byte 0 byte 0   # 6
    long 0 word 256 word 10 word 276 word 130 byte 4 pstring "Delete Unused" byte 0   # 7
    long 0 word 256 word 140 word 276 word 220 byte 4 pstring "Delete"   # 8
    long 0 word 256 word 230 word 276 word 310 byte 4 pstring "New" byte 0   # 9
    long 0 word 290 word 60 word 306 word 300 byte 16 pstring ""   # 10
    long 0 word 288 word 310 word 308 word 460 byte 0 byte 0   # 11
    long 0 word 290 word 470 word 306 word 600 byte 5 pstring "Cumulative"   # 12
    long 0 word 320 word 10 word 336 word 130 byte 5 pstring "Any notehead"   # 13
    long 0 word 314 word 140 word 342 word 170 byte 0 byte 0   # 14
    long 0 word 320 word 180 word 336 word 300 byte 0 byte 0   # 15
    long 0 word 350 word 10 word 366 word 130 byte 5 pstring "Any pitch" byte 0   # 16
    long 0 word 350 word 140 word 366 word 260 byte 5 pstring "Any octave"   # 17
    long 0 word 350 word 270 word 366 word 400 byte 5 pstring "Key relative"   # 18
    long 0 word 350 word 410 word 366 word 540 byte 5 pstring "Accidental test" byte 0   # 19
    long 0 word 350 word 550 word 366 word 660 byte 5 pstring "Relative"   # 20
    long 0 word 372 word 10 word 462 word 110 byte 0 byte 0   # 21
    long 0 word 380 word 120 word 396 word 200 byte 16 pstring ""   # 22
    long 0 word 380 word 210 word 396 word 320 byte 5 pstring "Any colour"   # 23
    long 0 word 378 word 330 word 398 word 360 byte 0 byte 0   # 24
    long 0 word 380 word 370 word 396 word 490 byte 5 pstring "Any velocity"   # 25
    long 0 word 380 word 500 word 396 word 550 byte 16 pstring ""   # 26
    long 0 word 380 word 560 word 396 word 610 byte 16 pstring ""   # 27
    long 0 word 380 word 620 word 396 word 670 byte 16 pstring ""   # 28
    long 0 word 380 word 680 word 396 word 730 byte 16 pstring ""   # 29
    long 0 word 410 word 120 word 426 word 300 byte 5 pstring "Staff instrument"   # 30
    long 0 word 408 word 310 word 428 word 500 byte 0 byte 0   # 31
    long 0 word 408 word 510 word 428 word 620 byte 4 pstring "Model Note..." byte 0   # 32
    long 0 word 436 word 120 word 452 word 240 byte 5 pstring "Reference" byte 0   # 33
    long 0 word 436 word 250 word 452 word 370 byte 5 pstring "Rule flag" byte 0   # 34
    long 0 word 436 word 380 word 452 word 500 byte 5 pstring "Any mark"   # 35
    long 0 word 434 word 510 word 482 word 740 byte 0 byte 0   # 36
    long 0 word 460 word 380 word 476 word 452 byte 5 pstring "Consume" byte 0   # 37
    long 0 word 461 word 458 word 475 word 508 byte 8 pstring "the mark"   # 38
    long 0 word 284 word 4 word 490 word 746 byte 0 byte 0   # 39
    long 0 word 250 word 4 word 282 word 746 byte 0 byte 0   # 40
    long 0 word 524 word 734 word 540 word 750 byte 0 byte 0   # 41
    long 0 word 10 word 30 word 26 word 175 byte 8 pstring "Name"   # 42
    long 0 word 10 word 180 word 26 word 225 byte 8 pstring "Head"   # 43
    long 0 word 10 word 230 word 26 word 315 byte 8 pstring "Pitch" byte 0   # 44
    long 0 word 10 word 320 word 26 word 365 byte 8 pstring "Colour"   # 45
    long 0 word 10 word 370 word 26 word 445 byte 8 pstring "Velocity"   # 46
    long 0 word 10 word 450 word 26 word 495 byte 8 pstring "Mark"   # 47
    long 0 word 10 word 500 word 26 word 740 byte 8 pstring "Instrument"   # 48
    long 0 word 290 word 10 word 306 word 55 byte 8 pstring "Name"   # 49
}

# Progress of a long operation: stop button 1 (also the cancel item), bar 2,
# caption 3. Shown by the program once the operation has run a second.
resource 'DLOG' 6300 "Progress" {
    word 100 word 100 word 196 word 460
    word 4
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 6300
    pstring "Progress"
}

resource 'DITL' 6300 {
    word 2
    long 0 word 62 word 270 word 82 word 350 byte 4 pstring "Stop"   # 1
    long 0 word 36 word 14 word 52 word 346 byte 0 pstring ""   # 2 bar
    long 0 word 10 word 14 word 28 word 346 byte 136 pstring ""   # 3 caption
}

# Prompts. 1009: one line of text (item 3) under its prompt (item 4); the
# number prompts use it too. 1034: a value on a slider (item 3, made from
# the caller's 'POTA') with its number (item 4). 1142: a day, month and
# year (items 5 to 7) under the prompt (item 4); item 3 means no date.
resource 'DLOG' 1009 "Text prompt" {
    word 0 word 0 word 112 word 380
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1009
    pstring ""
}

resource 'DITL' 1009 {
    word 3
    long 0 word 80 word 290 word 100 word 366 byte 4 pstring "OK"   # 1
    long 0 word 80 word 200 word 100 word 276 byte 4 pstring "Cancel"   # 2
    long 0 word 46 word 16 word 62 word 364 byte 16 pstring ""   # 3 text
    long 0 word 10 word 14 word 38 word 366 byte 136 pstring ""   # 4 prompt
}

# The digital export quality: the quality pop-up (item 3, string list
# 6208), whether user instruments are encoded and whether the export is
# written as Ogg Vorbis.
resource 'DLOG' 1154 "Export quality" {
    word 0 word 0 word 150 word 340
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1154
    pstring "Export Quality"
}

resource 'DITL' 1154 {
    word 5
    long 0 word 118 word 250 word 138 word 326 byte 4 pstring "OK"   # 1
    long 0 word 118 word 160 word 138 word 236 byte 4 pstring "Cancel"   # 2
    long 0 word 14 word 110 word 32 word 326 byte 8 pstring ""   # 3 quality pop-up
    long 0 word 48 word 16 word 66 word 326 byte 5 pstring "Encode user instruments" byte 0   # 4
    long 0 word 78 word 16 word 96 word 326 byte 5 pstring "Export as Ogg Vorbis"   # 5
    long 0 word 14 word 16 word 32 word 104 byte 136 pstring "Quality:"   # 6
}

# The note prompt: a note name typed (item 3) or played on the MIDI
# input, under its prompt (item 4).
resource 'DLOG' 1054 "Note" {
    word 0 word 0 word 112 word 300
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1054
    pstring "Note"
}

resource 'DITL' 1054 {
    word 3
    long 0 word 80 word 210 word 100 word 286 byte 4 pstring "OK"   # 1
    long 0 word 80 word 120 word 100 word 196 byte 4 pstring "Cancel"   # 2
    long 0 word 46 word 16 word 62 word 120 byte 16 pstring ""   # 3 note name
    long 0 word 10 word 14 word 38 word 286 byte 136 pstring "Type a note name or play the note:"   # 4 prompt
}

resource 'DLOG' 1034 "Value" {
    word 0 word 0 word 132 word 380
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1034
    pstring ""
}

resource 'DITL' 1034 {
    word 3
    long 0 word 100 word 290 word 120 word 366 byte 4 pstring "OK"   # 1
    long 0 word 100 word 200 word 120 word 276 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 14 word 66 word 366 byte 0 pstring ""   # 3 slider
    long 0 word 74 word 16 word 90 word 70 byte 16 pstring ""   # 4 number
}

resource 'DLOG' 1142 "Date" {
    word 0 word 0 word 126 word 380
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1142
    pstring ""
}

resource 'DITL' 1142 {
    word 9
    long 0 word 94 word 290 word 114 word 366 byte 4 pstring "OK"   # 1
    long 0 word 94 word 200 word 114 word 276 byte 4 pstring "Cancel"   # 2
    long 0 word 94 word 14 word 114 word 100 byte 4 pstring "No date" byte 0   # 3
    long 0 word 10 word 14 word 30 word 366 byte 136 pstring ""   # 4 prompt
    long 0 word 58 word 16 word 74 word 50 byte 16 pstring ""   # 5 day
    long 0 word 58 word 66 word 74 word 100 byte 16 pstring ""   # 6 month
    long 0 word 58 word 116 word 74 word 170 byte 16 pstring ""   # 7 year
    long 0 word 38 word 14 word 54 word 60 byte 136 pstring "Day" byte 0   # 8
    long 0 word 38 word 64 word 54 word 110 byte 136 pstring "Month" byte 0   # 9
    long 0 word 38 word 114 word 54 word 170 byte 136 pstring "Year"   # 10
}

# The level and second level of the selected notes, in percent.
resource 'POTA' 134 "Level" {
    title "Level" minimum 0 maximum 200 flags 0x80
}

resource 'POTA' 162 "Second level" {
    title "Second level" minimum 0 maximum 200 flags 0x80
}

# Quantize settings: the grid slider 4 (5040 ticks doubled as often as its
# value: 3 is a quarter note), the grace note length slider 7 in
# milliseconds, check boxes 5, 6, 8 and 9, and 3 putting back the defaults.
resource 'DLOG' 1051 "Quantize Settings" {
    word 60 word 60 word 310 word 540   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1051                           # item list
    pstring "Quantize Settings"
}

resource 'DITL' 1051 {
    word 8
    long 0 word 220 word 380 word 240 word 460 byte 4 pstring "OK"   # 1
    long 0 word 220 word 290 word 240 word 370 byte 4 pstring "Cancel"   # 2 (also the cancel item)
    long 0 word 220 word 20 word 240 word 120 byte 4 pstring "Defaults"   # 3 the defaults at once
    long 0 word 15 word 20 word 59 word 460 byte 136 pstring "10510" byte 0   # 4 grid slider, title above and value below its track
    long 0 word 70 word 20 word 88 word 180 byte 5 pstring "Detect triplets" byte 0   # 5
    long 0 word 96 word 20 word 114 word 180 byte 5 pstring "Grace notes" byte 0   # 6
    long 0 word 120 word 20 word 164 word 460 byte 136 pstring "10511" byte 0   # 7 grace note length slider; moving it checks 6
    long 0 word 174 word 20 word 192 word 180 byte 5 pstring "Detect staccato" byte 0   # 8
    long 0 word 174 word 240 word 192 word 400 byte 5 pstring "Detect tenuto" byte 0   # 9
}

# The grid's value is shown as the note value it stands for.
resource 'POTA' 10510 "Quantize grid" {
    title "Grid" minimum 0 maximum 7 flags 0x80
    "32nd note" "16th note" "8th note" "Quarter note" "Half note" "Whole note" "2 whole notes" "4 whole notes"
}

resource 'POTA' 10511 "Longest grace note" {
    title "Longest grace note (ms)" minimum 10 maximum 500 flags 0x80
}

# Opening a MIDI file: whether to quantise its notes onto note values.
# Item 1 quantises, 2 leaves the played times (also the cancel item), 3 the
# percussion channel of this file (1 to 16, 17 or more for none), 4 opens
# the quantisation settings and leaves this dialog open.
resource 'DLOG' 1052 "Open MIDI file" {
    word 60 word 60 word 220 word 480   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1052                           # item list
    pstring "Open MIDI file"
}

resource 'DITL' 1052 {
    word 5
    long 0 word 120 word 320 word 140 word 410 byte 4 pstring "Quantize"   # 1
    long 0 word 120 word 190 word 140 word 310 byte 4 pstring "Don't quantize"   # 2
    long 0 word 70 word 240 word 86 word 280 byte 16 pstring ""   # 3
    long 0 word 120 word 20 word 140 word 120 byte 4 pstring "Settings..." byte 0   # 4
    long 0 word 20 word 20 word 56 word 400 byte 8 pstring "Quantize the notes of this MIDI file onto note values?"   # 5
    long 0 word 70 word 20 word 86 word 230 byte 8 pstring "Percussion channel (17: none):"   # 6
}

# Inserting a MIDI recording into the score: 1 inserts, 2 cancels, 3 the
# MIDI import settings, 4 a count from the recorder, 5 the staves
# recorded, 6 and 7 the one-staff options (split, copy at the note of 8,
# chosen with 9), 10 and 11 replace or add, 12 a pane, 13 the list title,
# 14 the staves of the score and a last row for new staves, 15 and 16 the
# labels of 4 and 5.
resource 'DLOG' 1126 "Insert recording" {
    word 60 word 60 word 415 word 490   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1126                           # item list
    pstring "Insert recording"
}

resource 'DITL' 1126 {
    word 15
    long 0 word 320 word 330 word 340 word 410 byte 4 pstring "Insert"   # 1
    long 0 word 320 word 240 word 340 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 320 word 20 word 340 word 200 byte 4 pstring "MIDI import settings..." byte 0   # 3
    long 0 word 20 word 170 word 36 word 260 byte 8 pstring ""   # 4
    long 0 word 40 word 170 word 56 word 260 byte 8 pstring ""   # 5
    long 0 word 68 word 20 word 86 word 300 byte 5 pstring "Split into two staves" byte 0   # 6
    long 0 word 92 word 20 word 110 word 150 byte 5 pstring "Copy at note:" byte 0   # 7
    long 0 word 92 word 160 word 110 word 220 byte 8 pstring ""   # 8
    long 0 word 90 word 230 word 110 word 310 byte 4 pstring "Note..." byte 0   # 9
    long 0 word 120 word 20 word 138 word 300 byte 6 pstring "Replace what the bars hold"   # 10
    long 0 word 140 word 20 word 158 word 300 byte 6 pstring "Add to what the bars hold" byte 0   # 11
    long 0 word 0 word 0 word 1 word 1 byte 128 pstring ""   # 12
    long 0 word 166 word 20 word 182 word 400 byte 8 pstring "Insert into the staves:" byte 0   # 13
    long 0 word 186 word 20 word 310 word 410 byte 0 pstring ""   # 14
    long 0 word 20 word 20 word 36 word 160 byte 8 pstring "Events recorded:"   # 15
    long 0 word 40 word 20 word 56 word 160 byte 8 pstring "Staves recorded:"   # 16
}

# Colour icons of the dialog kit, printed by "tools/mkicons.py --cicn 131 132 305"
# from the same drawings as the image sets (keep them in step): 131 and 132
# the icon-button plates under the mouse, off and on (an image file
# Rsrc/Cicn/<n>.png takes their place when present), and 305 the background
# plate of dialog items and square style buttons, read when the interface
# image sets hold no image 305.

resource 'cicn' 131 "Icon button, under the mouse" {
    hex "0000000080200000000000200020000000000000000000480000004800000000"
    hex "0008000100080000000000000000000000000000000000040000000000200020"
    hex "0000000000040000000000200020000000007ffffffeffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffff7ffffffe0000000000000000000000000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "000000000000000000000000000000000000000000000000003e000091919191"
    hex "a0a0000192929292a1a1000294949494a3a3000395959595a4a4000496969696"
    hex "a5a5000597979797a6a6000699999999a8a800079a9a9a9aa9a900089b9b9b9b"
    hex "aaaa00099c9c9c9cabab000a9e9e9e9eadad000b9f9f9f9faeae000ca0a0a0a0"
    hex "afaf000da1a1a1a1b0b0000ea3a3a3a3b2b2000fa4a4a4a4b3b30010a5a5a5a5"
    hex "b4b40011a6a6a6a6b5b50012a8a8a8a8b7b70013a9a9a9a9b8b80014aaaaaaaa"
    hex "b9b90015ababababbaba0016adadadadbcbc0017aeaeaeaebdbd0018afafafaf"
    hex "bebe0019b0b0b0b0bfbf001ab2b2b2b2c1c1001bb3b3b3b3c2c2001cb4b4b4b4"
    hex "c3c3001db5b5b5b5c4c4001eb7b7b7b7c6c6001fb8b8b8b8c7c70020cececece"
    hex "dddd0021d0d0d0d0dfdf0022d1d1d1d1e0e00023d2d2d2d2e1e10024d3d3d3d3"
    hex "e2e20025d5d5d5d5e4e40026d6d6d6d6e5e50027d7d7d7d7e6e60028d8d8d8d8"
    hex "e7e70029dadadadae9e9002adbdbdbdbeaea002bdcdcdcdcebeb002cdddddddd"
    hex "ecec002ddfdfdfdfeeee002ee0e0e0e0efef002fe1e1e1e1f0f00030e2e2e2e2"
    hex "f1f10031e4e4e4e4f3f30032e5e5e5e5f4f40033e6e6e6e6f5f50034e7e7e7e7"
    hex "f6f60035e9e9e9e9f8f80036eaeaeaeaf9f90037ebebebebfafa0038ecececec"
    hex "fbfb0039eeeeeeeefdfd003aefefefeffefe003bf0f0f0f0ffff003cf1f1f1f1"
    hex "ffff003df3f3f3f3ffff003effffffffffff3e1f1f1f1f1f1f1f1f1f1f1f1f1f"
    hex "1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f3e1e3d3d3d3d3d3d3d3d3d3d3d3d3d"
    hex "3d3d3d3d3d3d3d3d3d3d3d3d3d3d3d3d3d1e1d3c3c3c3c3c3c3c3c3c3c3c3c3c"
    hex "3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c1d1c3b3b3b3b3b3b3b3b3b3b3b3b3b"
    hex "3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b1c1b3a3a3a3a3a3a3a3a3a3a3a3a3a"
    hex "3a3a3a3a3a3a3a3a3a3a3a3a3a3a3a3a3a1b1a39393939393939393939393939"
    hex "39393939393939393939393939393939391a1938383838383838383838383838"
    hex "3838383838383838383838383838383838191837373737373737373737373737"
    hex "3737373737373737373737373737373737181736363636363636363636363636"
    hex "3636363636363636363636363636363636171635353535353535353535353535"
    hex "3535353535353535353535353535353535161534343434343434343434343434"
    hex "3434343434343434343434343434343434151433333333333333333333333333"
    hex "3333333333333333333333333333333333141332323232323232323232323232"
    hex "3232323232323232323232323232323232131231313131313131313131313131"
    hex "3131313131313131313131313131313131121130303030303030303030303030"
    hex "303030303030303030303030303030303011102f2f2f2f2f2f2f2f2f2f2f2f2f"
    hex "2f2f2f2f2f2f2f2f2f2f2f2f2f2f2f2f2f100f2e2e2e2e2e2e2e2e2e2e2e2e2e"
    hex "2e2e2e2e2e2e2e2e2e2e2e2e2e2e2e2e2e0f0e2d2d2d2d2d2d2d2d2d2d2d2d2d"
    hex "2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d0e0d2c2c2c2c2c2c2c2c2c2c2c2c2c"
    hex "2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c0d0c2b2b2b2b2b2b2b2b2b2b2b2b2b"
    hex "2b2b2b2b2b2b2b2b2b2b2b2b2b2b2b2b2b0c0b2a2a2a2a2a2a2a2a2a2a2a2a2a"
    hex "2a2a2a2a2a2a2a2a2a2a2a2a2a2a2a2a2a0b0a29292929292929292929292929"
    hex "29292929292929292929292929292929290a0928282828282828282828282828"
    hex "2828282828282828282828282828282828090827272727272727272727272727"
    hex "2727272727272727272727272727272727080726262626262626262626262626"
    hex "2626262626262626262626262626262626070625252525252525252525252525"
    hex "2525252525252525252525252525252525060524242424242424242424242424"
    hex "2424242424242424242424242424242424050423232323232323232323232323"
    hex "2323232323232323232323232323232323040322222222222222222222222222"
    hex "2222222222222222222222222222222222030221212121212121212121212121"
    hex "2121212121212121212121212121212121020120202020202020202020202020"
    hex "2020202020202020202020202020202020013e00000000000000000000000000"
    hex "00000000000000000000000000000000003e"
}

resource 'cicn' 132 "Icon button on, under the mouse" {
    hex "0000000080200000000000200020000000000000000000480000004800000000"
    hex "0008000100080000000000000000000000000000000000040000000000200020"
    hex "0000000000040000000000200020000000007ffffffeffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffff7ffffffe0000000000000000000000000000"
    hex "0000000000000000000080000001800000018000000180000001800000018000"
    hex "0001800000018000000180000001800000018000000180000001800000018000"
    hex "0001800000018000000180000001800000018000000180000001800000018000"
    hex "00018000000180000001800000017ffffffe000000000000003e00005f5f5f5f"
    hex "6e6e0001606060606f6f00026262626271710003636363637272000464646464"
    hex "7373000565656565747400066767676776760007686868687777000869696969"
    hex "787800096a6a6a6a7979000a6c6c6c6c7b7b000b6d6d6d6d7c7c000c6e6e6e6e"
    hex "7d7d000d6f6f6f6f7e7e000e717171718080000f727272728181001073737373"
    hex "8282001174747474838300127676767685850013777777778686001478787878"
    hex "8787001579797979888800167b7b7b7b8a8a00177c7c7c7c8b8b00187d7d7d7d"
    hex "8c8c00197e7e7e7e8d8d001a808080808f8f001b818181819090001c82828282"
    hex "9191001d838383839292001e858585859494001f86868686959500209c9c9c9c"
    hex "abab00219e9e9e9eadad00229f9f9f9faeae0023a0a0a0a0afaf0024a1a1a1a1"
    hex "b0b00025a3a3a3a3b2b20026a4a4a4a4b3b30027a5a5a5a5b4b40028a6a6a6a6"
    hex "b5b50029a8a8a8a8b7b7002aa9a9a9a9b8b8002baaaaaaaab9b9002cabababab"
    hex "baba002dadadadadbcbc002eaeaeaeaebdbd002fafafafafbebe0030b0b0b0b0"
    hex "bfbf0031b2b2b2b2c1c10032b3b3b3b3c2c20033b4b4b4b4c3c30034b5b5b5b5"
    hex "c4c40035b7b7b7b7c6c60036b8b8b8b8c7c70037b9b9b9b9c8c80038babababa"
    hex "c9c90039bcbcbcbccbcb003abdbdbdbdcccc003bbebebebecdcd003cbfbfbfbf"
    hex "cece003dc1c1c1c1d0d0003effffffffffff3e1f1f1f1f1f1f1f1f1f1f1f1f1f"
    hex "1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f3e1e3d3d3d3d3d3d3d3d3d3d3d3d3d"
    hex "3d3d3d3d3d3d3d3d3d3d3d3d3d3d3d3d3d1e1d3c3c3c3c3c3c3c3c3c3c3c3c3c"
    hex "3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c1d1c3b3b3b3b3b3b3b3b3b3b3b3b3b"
    hex "3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b1c1b3a3a3a3a3a3a3a3a3a3a3a3a3a"
    hex "3a3a3a3a3a3a3a3a3a3a3a3a3a3a3a3a3a1b1a39393939393939393939393939"
    hex "39393939393939393939393939393939391a1938383838383838383838383838"
    hex "3838383838383838383838383838383838191837373737373737373737373737"
    hex "3737373737373737373737373737373737181736363636363636363636363636"
    hex "3636363636363636363636363636363636171635353535353535353535353535"
    hex "3535353535353535353535353535353535161534343434343434343434343434"
    hex "3434343434343434343434343434343434151433333333333333333333333333"
    hex "3333333333333333333333333333333333141332323232323232323232323232"
    hex "3232323232323232323232323232323232131231313131313131313131313131"
    hex "3131313131313131313131313131313131121130303030303030303030303030"
    hex "303030303030303030303030303030303011102f2f2f2f2f2f2f2f2f2f2f2f2f"
    hex "2f2f2f2f2f2f2f2f2f2f2f2f2f2f2f2f2f100f2e2e2e2e2e2e2e2e2e2e2e2e2e"
    hex "2e2e2e2e2e2e2e2e2e2e2e2e2e2e2e2e2e0f0e2d2d2d2d2d2d2d2d2d2d2d2d2d"
    hex "2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d2d0e0d2c2c2c2c2c2c2c2c2c2c2c2c2c"
    hex "2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c0d0c2b2b2b2b2b2b2b2b2b2b2b2b2b"
    hex "2b2b2b2b2b2b2b2b2b2b2b2b2b2b2b2b2b0c0b2a2a2a2a2a2a2a2a2a2a2a2a2a"
    hex "2a2a2a2a2a2a2a2a2a2a2a2a2a2a2a2a2a0b0a29292929292929292929292929"
    hex "29292929292929292929292929292929290a0928282828282828282828282828"
    hex "2828282828282828282828282828282828090827272727272727272727272727"
    hex "2727272727272727272727272727272727080726262626262626262626262626"
    hex "2626262626262626262626262626262626070625252525252525252525252525"
    hex "2525252525252525252525252525252525060524242424242424242424242424"
    hex "2424242424242424242424242424242424050423232323232323232323232323"
    hex "2323232323232323232323232323232323040322222222222222222222222222"
    hex "2222222222222222222222222222222222030221212121212121212121212121"
    hex "2121212121212121212121212121212121020120202020202020202020202020"
    hex "2020202020202020202020202020202020013e00000000000000000000000000"
    hex "00000000000000000000000000000000003e"
}

resource 'cicn' 305 "Dialog background" {
    hex "0000000080200000000000200020000000000000000000480000004800000000"
    hex "0008000100080000000000000000000000000000000000040000000000200020"
    hex "000000000004000000000020002000000000ffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    hex "ffffffffffffffffffffffffffffffffffff0000000000000000000000000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "00000000000000000000000000000000000000000000000000150000a0a0a0a0"
    hex "a8a80001d9d9d9d9dfdf0002dadadadae0e00003dbdbdbdbe1e10004dcdcdcdc"
    hex "e2e20005dddddddde3e30006dedededee4e40007dfdfdfdfe5e50008e0e0e0e0"
    hex "e6e60009e1e1e1e1e7e7000ae2e2e2e2e8e8000be3e3e3e3e9e9000ce4e4e4e4"
    hex "eaea000de5e5e5e5ebeb000ee6e6e6e6ecec000fe7e7e7e7eded0010e8e8e8e8"
    hex "eeee0011e9e9e9e9efef0012eaeaeaeaf0f00013ebebebebf1f10014ecececec"
    hex "f2f20015ffffffffffff15151515151515151515151515151515151515151515"
    hex "1515151515151515151515141414141414141414141414141414141414141414"
    hex "1414141414141414140015141414141414141414141414141414141414141414"
    hex "1414141414141414140015131313131313131313131313131313131313131313"
    hex "1313131313131313130015121212121212121212121212121212121212121212"
    hex "1212121212121212120015121212121212121212121212121212121212121212"
    hex "1212121212121212120015111111111111111111111111111111111111111111"
    hex "1111111111111111110015101010101010101010101010101010101010101010"
    hex "1010101010101010100015101010101010101010101010101010101010101010"
    hex "10101010101010101000150f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f"
    hex "0f0f0f0f0f0f0f0f0f00150e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e"
    hex "0e0e0e0e0e0e0e0e0e00150e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e"
    hex "0e0e0e0e0e0e0e0e0e00150d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d"
    hex "0d0d0d0d0d0d0d0d0d00150c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c"
    hex "0c0c0c0c0c0c0c0c0c00150c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c"
    hex "0c0c0c0c0c0c0c0c0c00150b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"
    hex "0b0b0b0b0b0b0b0b0b00150a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a"
    hex "0a0a0a0a0a0a0a0a0a0015090909090909090909090909090909090909090909"
    hex "0909090909090909090015090909090909090909090909090909090909090909"
    hex "0909090909090909090015080808080808080808080808080808080808080808"
    hex "0808080808080808080015070707070707070707070707070707070707070707"
    hex "0707070707070707070015070707070707070707070707070707070707070707"
    hex "0707070707070707070015060606060606060606060606060606060606060606"
    hex "0606060606060606060015050505050505050505050505050505050505050505"
    hex "0505050505050505050015050505050505050505050505050505050505050505"
    hex "0505050505050505050015040404040404040404040404040404040404040404"
    hex "0404040404040404040015030303030303030303030303030303030303030303"
    hex "0303030303030303030015030303030303030303030303030303030303030303"
    hex "0303030303030303030015020202020202020202020202020202020202020202"
    hex "0202020202020202020015010101010101010101010101010101010101010101"
    hex "0101010101010101010015010101010101010101010101010101010101010101"
    hex "0101010101010101010015000000000000000000000000000000000000000000"
    hex "00000000000000000000"
}

# The weekday names (Sunday first, 300 + interface language) and month
# names (320 + interface language) of the date formats, and the sound
# base's percussion note names from note 27 (402 standard, 403 brush, 404
# orchestra, 405 effects kits): the same texts for every language.

resource 'STR#' 300 "Weekdays 300" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

resource 'STR#' 301 "Weekdays 301" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

resource 'STR#' 302 "Weekdays 302" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

resource 'STR#' 303 "Weekdays 303" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

resource 'STR#' 304 "Weekdays 304" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

resource 'STR#' 305 "Weekdays 305" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

resource 'STR#' 306 "Weekdays 306" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

resource 'STR#' 307 "Weekdays 307" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

resource 'STR#' 308 "Weekdays 308" {
    "Sunday"   # 1
    "Monday"   # 2
    "Tuesday"   # 3
    "Wednesday"   # 4
    "Thursday"   # 5
    "Friday"   # 6
    "Saturday"   # 7
}

# The character sets of exported texts, entry n + 1 for the toolbox's
# character set n (the preferences' Save page).
resource 'STR#' 406 "Text character sets" {
    "DOS (code page 437)"   # 1
    "Windows (code page 1252)"   # 2
    "Mac Roman"   # 3
    "HTML entities"   # 4
    "UTF-8"   # 5
    "Shift JIS"   # 6
    "UTF-16 big-endian"   # 7
    "UTF-16 little-endian"   # 8
    "UTF-16"   # 9
}

resource 'STR#' 320 "Months 320" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 321 "Months 321" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 322 "Months 322" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 323 "Months 323" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 324 "Months 324" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 325 "Months 325" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 326 "Months 326" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 327 "Months 327" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 328 "Months 328" {
    "January"   # 1
    "February"   # 2
    "March"   # 3
    "April"   # 4
    "May"   # 5
    "June"   # 6
    "July"   # 7
    "August"   # 8
    "September"   # 9
    "October"   # 10
    "November"   # 11
    "December"   # 12
}

resource 'STR#' 340 "Short months 340" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 341 "Short months 341" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 342 "Short months 342" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 343 "Short months 343" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 344 "Short months 344" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 345 "Short months 345" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 346 "Short months 346" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 347 "Short months 347" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 348 "Short months 348" {
    "Jan"   # 1
    "Feb"   # 2
    "Mar"   # 3
    "Apr"   # 4
    "May"   # 5
    "Jun"   # 6
    "Jul"   # 7
    "Aug"   # 8
    "Sep"   # 9
    "Oct"   # 10
    "Nov"   # 11
    "Dec"   # 12
}

resource 'STR#' 402 "Kit notes 402" {
    "High Q"   # 1
    "Slap"   # 2
    "Scratch Push"   # 3
    "Scratch Pull"   # 4
    "Sticks"   # 5
    "Square Click"   # 6
    "Metronome Click"   # 7
    "Metronome Bell"   # 8
    "Acoustic Bass Drum"   # 9
    "Bass Drum 1"   # 10
    "Side Stick"   # 11
    "Acoustic Snare"   # 12
    "Hand Clap"   # 13
    "Electric Snare"   # 14
    "Low Floor Tom"   # 15
    "Closed Hi-Hat"   # 16
    "High Floor Tom"   # 17
    "Pedal Hi-Hat"   # 18
    "Low Tom"   # 19
    "Open Hi-Hat"   # 20
    "Low-Mid Tom"   # 21
    "Hi-Mid Tom"   # 22
    "Crash Cymbal 1"   # 23
    "High Tom"   # 24
    "Ride Cymbal 1"   # 25
    "Chinese Cymbal"   # 26
    "Ride Bell"   # 27
    "Tambourine"   # 28
    "Splash Cymbal"   # 29
    "Cowbell"   # 30
    "Crash Cymbal 2"   # 31
    "Vibraslap"   # 32
    "Ride Cymbal 2"   # 33
    "Hi Bongo"   # 34
    "Low Bongo"   # 35
    "Mute Hi Conga"   # 36
    "Open Hi Conga"   # 37
    "Low Conga"   # 38
    "High Timbale"   # 39
    "Low Timbale"   # 40
    "High Agogo"   # 41
    "Low Agogo"   # 42
    "Cabasa"   # 43
    "Maracas"   # 44
    "Short Whistle"   # 45
    "Long Whistle"   # 46
    "Short Guiro"   # 47
    "Long Guiro"   # 48
    "Claves"   # 49
    "Hi Wood Block"   # 50
    "Low Wood Block"   # 51
    "Mute Cuica"   # 52
    "Open Cuica"   # 53
    "Mute Triangle"   # 54
    "Open Triangle"   # 55
    "Shaker"   # 56
    "Jingle Bell"   # 57
    "Bell Tree"   # 58
    "Castanets"   # 59
    "Mute Surdo"   # 60
    "Open Surdo"   # 61
}

resource 'STR#' 403 "Kit notes 403" {
    "High Q"   # 1
    "Slap"   # 2
    "Scratch Push"   # 3
    "Scratch Pull"   # 4
    "Sticks"   # 5
    "Square Click"   # 6
    "Metronome Click"   # 7
    "Metronome Bell"   # 8
    "Acoustic Bass Drum"   # 9
    "Bass Drum 1"   # 10
    "Side Stick"   # 11
    "Brush Tap"   # 12
    "Brush Slap"   # 13
    "Brush Swirl"   # 14
    "Low Floor Tom"   # 15
    "Closed Hi-Hat"   # 16
    "High Floor Tom"   # 17
    "Pedal Hi-Hat"   # 18
    "Low Tom"   # 19
    "Open Hi-Hat"   # 20
    "Low-Mid Tom"   # 21
    "Hi-Mid Tom"   # 22
    "Crash Cymbal 1"   # 23
    "High Tom"   # 24
    "Ride Cymbal 1"   # 25
    "Chinese Cymbal"   # 26
    "Ride Bell"   # 27
    "Tambourine"   # 28
    "Splash Cymbal"   # 29
    "Cowbell"   # 30
    "Crash Cymbal 2"   # 31
    "Vibraslap"   # 32
    "Ride Cymbal 2"   # 33
    "Hi Bongo"   # 34
    "Low Bongo"   # 35
    "Mute Hi Conga"   # 36
    "Open Hi Conga"   # 37
    "Low Conga"   # 38
    "High Timbale"   # 39
    "Low Timbale"   # 40
    "High Agogo"   # 41
    "Low Agogo"   # 42
    "Cabasa"   # 43
    "Maracas"   # 44
    "Short Whistle"   # 45
    "Long Whistle"   # 46
    "Short Guiro"   # 47
    "Long Guiro"   # 48
    "Claves"   # 49
    "Hi Wood Block"   # 50
    "Low Wood Block"   # 51
    "Mute Cuica"   # 52
    "Open Cuica"   # 53
    "Mute Triangle"   # 54
    "Open Triangle"   # 55
    "Shaker"   # 56
    "Jingle Bell"   # 57
    "Bell Tree"   # 58
    "Castanets"   # 59
    "Mute Surdo"   # 60
    "Open Surdo"   # 61
}

resource 'STR#' 404 "Kit notes 404" {
    "Closed Hi-Hat"   # 1
    "Pedal Hi-Hat"   # 2
    "Open Hi-Hat"   # 3
    "Ride Cymbal"   # 4
    "Sticks"   # 5
    "Square Click"   # 6
    "Metronome Click"   # 7
    "Metronome Bell"   # 8
    "Concert Bass Drum 2"   # 9
    "Concert Bass Drum 1"   # 10
    "Side Stick"   # 11
    "Concert Snare Drum"   # 12
    "Castanets"   # 13
    "Concert Snare Drum 2"   # 14
    "Timpani F"   # 15
    "Timpani F#"   # 16
    "Timpani G"   # 17
    "Timpani G#"   # 18
    "Timpani A"   # 19
    "Timpani A#"   # 20
    "Timpani B"   # 21
    "Timpani c"   # 22
    "Timpani c#"   # 23
    "Timpani d"   # 24
    "Timpani d#"   # 25
    "Timpani e"   # 26
    "Timpani f"   # 27
    "Tambourine"   # 28
    "Splash Cymbal"   # 29
    "Cowbell"   # 30
    "Concert Cymbal 2"   # 31
    "Vibraslap"   # 32
    "Concert Cymbal 1"   # 33
    "Hi Bongo"   # 34
    "Low Bongo"   # 35
    "Mute Hi Conga"   # 36
    "Open Hi Conga"   # 37
    "Low Conga"   # 38
    "High Timbale"   # 39
    "Low Timbale"   # 40
    "High Agogo"   # 41
    "Low Agogo"   # 42
    "Cabasa"   # 43
    "Maracas"   # 44
    "Short Whistle"   # 45
    "Long Whistle"   # 46
    "Short Guiro"   # 47
    "Long Guiro"   # 48
    "Claves"   # 49
    "Hi Wood Block"   # 50
    "Low Wood Block"   # 51
    "Mute Cuica"   # 52
    "Open Cuica"   # 53
    "Mute Triangle"   # 54
    "Open Triangle"   # 55
    "Shaker"   # 56
    "Jingle Bell"   # 57
    "Bell Tree"   # 58
    "Castanets"   # 59
    "Mute Surdo"   # 60
    "Open Surdo"   # 61
    "Applause"   # 62
}

resource 'STR#' 405 "Kit notes 405" {
    "" "" "" "" "" "" "" "" "" "" "" ""
    "High Q"   # 13
    "Slap"   # 14
    "Scratch Push"   # 15
    "Scratch Pull"   # 16
    "Sticks"   # 17
    "Square Click"   # 18
    "Metronome Click"   # 19
    "Metronome Bell"   # 20
    "Guitar Fret Noise"   # 21
    "Guitar Cutting Noise Up"   # 22
    "Guitar Cutting Noise Down"   # 23
    "String Slap"   # 24
    "Flute Key Click"   # 25
    "Laughing"   # 26
    "Screaming"   # 27
    "Punch"   # 28
    "Heart Beat"   # 29
    "Footsteps 1"   # 30
    "Footsteps 2"   # 31
    "Applause"   # 32
    "Door Creaking"   # 33
    "Door"   # 34
    "Scratch"   # 35
    "Wind Chimes"   # 36
    "Car Engine"   # 37
    "Car Stop"   # 38
    "Car Pass"   # 39
    "Car Crash"   # 40
    "Siren"   # 41
    "Train"   # 42
    "Jetplane"   # 43
    "Helicopter"   # 44
    "Starship"   # 45
    "Gun Shot"   # 46
    "Machine Gun"   # 47
    "Lasergun"   # 48
    "Explosion"   # 49
    "Dog"   # 50
    "Horse Gallop"   # 51
    "Birds"   # 52
    "Rain"   # 53
    "Thunder"   # 54
    "Wind"   # 55
    "Seashore"   # 56
    "Stream"   # 57
    "Bubble"   # 58
}

# The preferences dialog (dialog 5000): its 28 pages in a side list, 'Tong'
# 1000 ('Ongl' 5000 + page), each page's 'DITL' holding the whole dialog
# (1 OK, 2 Cancel, 3 and 4 the page arrows, 5 the list, then the page's
# items); pages whose items are not made yet hold only those five. Items
# out of sight sit at left 16384. The Paths page ('DITL' 5022):
# the documents folder, the sound-base folder, the external converter
# (hidden) and the temporary folder, each with its chooser button.
resource 'DLOG' 5000 "Preferences" {
    word 60 word 60 word 440 word 700
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 5000
    pstring "Preferences"
}

resource 'DITL' 5000 {
    word 1
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"
}

resource 'Tong' 1000 {
    word 28
    word 5000  word 5001  word 5002  word 5003  word 5004  word 5005  word 5006  word 5007  word 5008  word 5009  word 5010  word 5011  word 5012  word 5013
    word 5014  word 5015  word 5016  word 5017  word 5018  word 5019  word 5020  word 5021  word 5022  word 5023  word 5024  word 5025  word 5026  word 5027
}

resource 'Ongl' 5000 {
    cstring "Themes"  word 5028
}

resource 'Ongl' 5001 {
    cstring "Interface"  word 5001
}

resource 'Ongl' 5002 {
    cstring "Icons Set"  word 5002
}

resource 'Ongl' 5003 {
    cstring "Startup"  word 5003
}

resource 'Ongl' 5004 {
    cstring "Edit"  word 5004
}

resource 'Ongl' 5005 {
    cstring "Undo"  word 5005
}

resource 'Ongl' 5006 {
    cstring "Appearance"  word 5006
}

resource 'Ongl' 5007 {
    cstring "Screen"  word 5007
}

resource 'Ongl' 5008 {
    cstring "Echo"  word 5008
}

resource 'Ongl' 5009 {
    cstring "Play"  word 5009
}

resource 'Ongl' 5010 {
    cstring "Load"  word 5010
}

resource 'Ongl' 5011 {
    cstring "Save"  word 5011
}

resource 'Ongl' 5012 {
    cstring "Print/export"  word 5012
}

resource 'Ongl' 5013 {
    cstring "Midi Import"  word 5013
}

resource 'Ongl' 5014 {
    cstring "Midi Export"  word 5014
}

resource 'Ongl' 5015 {
    cstring "ABC format"  word 5015
}

resource 'Ongl' 5016 {
    cstring "Imports"  word 5016
}

resource 'Ongl' 5017 {
    cstring "Digital Tracks"  word 5017
}

resource 'Ongl' 5018 {
    cstring "Fonts"  word 5018
}

resource 'Ongl' 5019 {
    cstring "Palettes"  word 5019
}

resource 'Ongl' 5020 {
    cstring "Dock"  word 5020
}

resource 'Ongl' 5021 {
    cstring "Keyboard "  word 5021
}

resource 'Ongl' 5023 {
    cstring "Scripts"  word 5023
}

resource 'Ongl' 5024 {
    cstring "Marks"  word 5024
}

resource 'Ongl' 5025 {
    cstring "External modules"  word 5025
}

resource 'Ongl' 5026 {
    cstring "Dynamics"  word 5026
}

resource 'Ongl' 5027 {
    cstring "Figured Bass"  word 5027
}

resource 'DITL' 5028 {
    word 26
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 12  word 170  word 300  word 330  byte 0  pstring ""   # 6 theme list
    long 0  word 12  word 340  word 112  word 500  byte 0  pstring ""   # 7 theme picture
    long 0  word 116  word 340  word 136  word 420  byte 4  pstring "Picture…"   # 8 choose a picture
    long 0  word 116  word 430  word 134  word 620  byte 5  pstring "Full screen"  byte 0   # 9 theme value 0
    long 0  word 142  word 340  word 158  word 620  byte 8  pstring ""   # 10 theme text 2
    long 0  word 160  word 340  word 176  word 620  byte 8  pstring ""   # 11 theme text 3
    long 0  word 178  word 340  word 194  word 620  byte 8  pstring ""   # 12 theme text 4
    long 0  word 196  word 340  word 212  word 620  byte 0  pstring ""   # 13 mail address
    long 0  word 214  word 340  word 230  word 620  byte 0  pstring ""   # 14 web address
    long 0  word 232  word 340  word 248  word 620  byte 0  pstring ""   # 15 second web address
    long 0  word 254  word 340  word 270  word 430  byte 0  pstring ""   # 16 font slot 0
    long 0  word 254  word 435  word 270  word 525  byte 0  pstring ""   # 17 font slot 1
    long 0  word 254  word 530  word 270  word 620  byte 0  pstring ""   # 18 font slot 2
    long 0  word 274  word 340  word 290  word 430  byte 0  pstring ""   # 19 font slot 3
    long 0  word 274  word 435  word 290  word 525  byte 0  pstring ""   # 20 font slot 4
    long 0  word 274  word 530  word 290  word 620  byte 0  pstring ""   # 21 font slot 5
    long 0  word 294  word 340  word 310  word 430  byte 0  pstring ""   # 22 font slot 6
    long 0  word 12  word 505  word 28  word 620  byte 136  pstring ""   # 23 (unused)
    long 0  word 296  word 440  word 312  word 490  byte 8  pstring "Tint:"  byte 0   # 24 tint label
    long 0  word 294  word 495  word 312  word 535  byte 0  pstring ""   # 25 tint swatch
    long 0  word 314  word 340  word 332  word 460  byte 5  pstring "Smooth fonts"   # 26 theme value 4
    long 0  word 314  word 470  word 332  word 620  byte 5  pstring "Dark mode"  byte 0   # 27 dark mode
}

resource 'DITL' 5001 {
    word 15
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 10  word 170  word 50  word 600  byte 0  pstring "5101"   # 6 floating windows' effect ('POTA' 5101)
    long 0  word 52  word 170  word 92  word 600  byte 0  pstring "5102"   # 7 menus' effect ('POTA' 5102)
    long 0  word 94  word 170  word 134  word 600  byte 0  pstring "5103"   # 8 alerts' effect ('POTA' 5103)
    long 0  word 136  word 170  word 176  word 600  byte 0  pstring "5104"   # 9 theme value 2 ('POTA' 5104)
    long 0  word 184  word 170  word 204  word 290  byte 4  pstring "Standard"   # 10 10, 10, 10, 50
    long 0  word 184  word 300  word 204  word 420  byte 4  pstring "No Effects"   # 11 0, 0, 0, 100
    long 0  word 184  word 430  word 204  word 620  byte 4  pstring "Forget Registrations"   # 12 deletes Token.cfg
    long 0  word 220  word 170  word 238  word 600  byte 5  pstring "Use the system's file selectors"  byte 0   # 13 
    long 0  word 240  word 190  word 258  word 600  byte 5  pstring "Show previews in file selectors"  byte 0   # 14 
    long 0  word 260  word 190  word 278  word 600  byte 5  pstring "Compute icons of other programs' files"   # 15 
    long 0  word 280  word 190  word 298  word 600  byte 5  pstring "Compute the duration of sound files"  byte 0   # 16 
}

resource 'DITL' 5002 {
    word 13
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 30  word 170  word 50  word 400  byte 4  pstring ""   # 6 icon set pop-up
    long 0  word 60  word 170  word 130  word 620  byte 8  pstring ""   # 7 icon set readme
    long 0  word 140  word 170  word 190  word 620  byte 0  pstring ""   # 8 preview
    long 0  word 194  word 170  word 210  word 620  byte 0  pstring ""   # 9 preview scroll bar
    long 0  word 230  word 170  word 250  word 400  byte 4  pstring ""   # 10 background set pop-up
    long 0  word 260  word 170  word 310  word 620  byte 8  pstring ""   # 11 background set readme
    long 0  word 314  word 170  word 334  word 330  byte 4  pstring "Icon Sets on the Web…"  byte 0   # 12 maker's page
    long 0  word 12  word 170  word 28  word 400  byte 8  pstring "Icon set:"  byte 0   # 13 label
    long 0  word 212  word 170  word 228  word 400  byte 8  pstring "Buttons' background:"   # 14 label
}

resource 'DITL' 5003 {
    word 8
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 170  word 38  word 600  byte 5  pstring "Reopen the last session's documents"  byte 0   # 6 
    long 0  word 42  word 170  word 60  word 600  byte 5  pstring "Start with a document from a model"   # 7 
    long 0  word 64  word 170  word 82  word 600  byte 5  pstring "Start with an empty document"   # 8 
    long 0  word 86  word 170  word 104  word 600  byte 5  pstring "Check for updates at start-up"  byte 0   # 9 
}

resource 'DITL' 5004 {
    word 20
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 420  word 36  word 470  byte 16  pstring ""   # 6 recent documents
    long 0  word 44  word 170  word 62  word 600  byte 5  pstring "Wide zoom column beside the staves"   # 7 
    long 0  word 66  word 170  word 84  word 600  byte 5  pstring "Add staves without the dialog"  byte 0   # 8 
    long 0  word 88  word 170  word 106  word 600  byte 5  pstring "New staves get an instrument"   # 9 
    long 0  word 110  word 170  word 128  word 600  byte 5  pstring "Warn when an instrument is used twice"  byte 0   # 10 
    long 0  word 20  word 170  word 36  word 410  byte 8  pstring "Recent documents in the menu:"  byte 0   # 11 label
    long 0  word 0  word 16384  word 1  word 16385  byte 136  pstring ""   # 12 (unused)
    long 0  word 0  word 16384  word 1  word 16385  byte 136  pstring ""   # 13 (unused)
    long 0  word 132  word 170  word 150  word 600  byte 5  pstring "Replace sound ranges of digital tracks"   # 14 
    long 0  word 0  word 16384  word 1  word 16385  byte 136  pstring ""   # 15 (unused)
    long 0  word 300  word 170  word 318  word 600  byte 5  pstring "Page mode follows the document"   # 16 
    long 0  word 300  word 170  word 318  word 600  byte 5  pstring "Confirm replacing sound ranges"   # 17 
    long 0  word 154  word 170  word 172  word 600  byte 5  pstring "Recent documents show their folder"   # 18 
    long 0  word 176  word 170  word 194  word 600  byte 5  pstring "Several scores in a document"   # 19 
    long 0  word 198  word 170  word 216  word 600  byte 5  pstring "Copy and paste follow transposing instruments"  byte 0   # 20 
    long 0  word 220  word 170  word 238  word 600  byte 5  pstring "Show rests during continuous entry"   # 21 
}

resource 'DITL' 5005 {
    word 16
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 170  word 38  word 600  byte 5  pstring "Multiple undo"  byte 0   # 6 
    long 0  word 44  word 420  word 60  word 470  byte 16  pstring ""   # 7 undo levels
    long 0  word 66  word 170  word 84  word 600  byte 5  pstring "Allow redo"   # 8 
    long 0  word 96  word 170  word 114  word 600  byte 6  pstring "Keep no undo history"   # 9 
    long 0  word 116  word 170  word 134  word 600  byte 6  pstring "Keep the undo history in the document"  byte 0   # 10 
    long 0  word 136  word 170  word 154  word 600  byte 6  pstring "Keep the undo history in a file"  byte 0   # 11 
    long 0  word 164  word 190  word 182  word 600  byte 6  pstring "Never delete kept history"  byte 0   # 12 
    long 0  word 184  word 190  word 202  word 410  byte 6  pstring "Delete kept history after days:"  byte 0   # 13 
    long 0  word 204  word 190  word 222  word 600  byte 6  pstring "Delete kept history on quitting"  byte 0   # 14 
    long 0  word 184  word 420  word 200  word 470  byte 16  pstring ""   # 15 days
    long 0  word 240  word 170  word 260  word 330  byte 4  pstring "Purge Now"  byte 0   # 16 purges the kept units
    long 0  word 44  word 190  word 60  word 410  byte 8  pstring "Undo levels (1 to 64):"   # 17 label
}

resource 'DITL' 5006 {
    word 20
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 170  word 38  word 600  byte 5  pstring "American note names (C D E)"  byte 0   # 6 
    long 0  word 42  word 170  word 60  word 600  byte 5  pstring "Left-handed notation"   # 7 
    long 0  word 64  word 170  word 82  word 600  byte 5  pstring "Show chord inversions"  byte 0   # 8 
    long 0  word 86  word 170  word 104  word 500  byte 5  pstring "Show the staves' limits"  byte 0   # 9 
    long 0  word 86  word 510  word 104  word 560  byte 0  pstring ""   # 10 limits' colour
    long 0  word 108  word 170  word 126  word 500  byte 5  pstring "Show frozen notes"  byte 0   # 11 
    long 0  word 108  word 510  word 126  word 560  byte 0  pstring ""   # 12 frozen notes' colour
    long 0  word 130  word 170  word 148  word 600  byte 5  pstring "Transparent palettes"   # 13 
    long 0  word 160  word 170  word 178  word 600  byte 6  pstring "Notes in black"   # 14 
    long 0  word 180  word 170  word 198  word 600  byte 6  pstring "Notes coloured by voice"  byte 0   # 15 
    long 0  word 200  word 170  word 218  word 600  byte 6  pstring "Notes coloured by staff"  byte 0   # 16 
    long 0  word 230  word 170  word 240  word 600  byte 0  pstring ""   # 17 pane
    long 0  word 250  word 510  word 268  word 560  byte 0  pstring ""   # 18 ghost rests' colour
    long 0  word 0  word 16384  word 1  word 16385  byte 136  pstring ""   # 19 (hidden)
    long 0  word 0  word 16384  word 1  word 16385  byte 136  pstring ""   # 20 (hidden)
    long 0  word 250  word 170  word 268  word 500  byte 8  pstring "Ghost rests' colour:"   # 21 label
}

resource 'DITL' 5007 {
    word 23
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 170  word 38  word 600  byte 5  pstring "No high-resolution backing"   # 6 
    long 0  word 0  word 16384  word 32  word 16800  byte 0  pstring "5107"   # 7 display scale ('POTA' 5107, hidden)
    long 0  word 44  word 170  word 62  word 400  byte 5  pstring "Picture in document windows"  byte 0   # 8 
    long 0  word 42  word 410  word 62  word 620  byte 0  pstring ""   # 9 document picture
    long 0  word 80  word 510  word 98  word 560  byte 0  pstring ""   # 10 selection colour
    long 0  word 102  word 510  word 120  word 560  byte 0  pstring ""   # 11 background colour
    long 0  word 124  word 510  word 142  word 560  byte 0  pstring ""   # 12 desktop colour
    long 0  word 222  word 170  word 242  word 330  byte 4  pstring "Screen Resolution…"   # 13 dialog 1138
    long 0  word 174  word 170  word 192  word 600  byte 5  pstring "Double size interface"  byte 0   # 14 
    long 0  word 146  word 510  word 164  word 560  byte 0  pstring ""   # 15 partial selection frame colour
    long 0  word 198  word 170  word 216  word 400  byte 5  pstring "Picture on the desktop"   # 16 
    long 0  word 196  word 410  word 216  word 620  byte 0  pstring ""   # 17 desktop picture
    long 0  word 222  word 410  word 242  word 620  byte 4  pstring "Desktop Image…"   # 18 chooses an image
    long 0  word 250  word 170  word 268  word 600  byte 5  pstring "The zoom follows the window's width"  byte 0   # 19 
    long 0  word 80  word 170  word 98  word 500  byte 8  pstring "Selection colour:"  byte 0   # 20 label
    long 0  word 270  word 170  word 310  word 600  byte 0  pstring "5108"   # 21 mouse cursor scale ('POTA' 5108)
    long 0  word 102  word 170  word 120  word 500  byte 8  pstring "Document background colour:"  byte 0   # 22 label
    long 0  word 124  word 170  word 142  word 500  byte 8  pstring "Desktop colour:"  byte 0   # 23 label
    long 0  word 146  word 170  word 164  word 500  byte 8  pstring "Frames around selection parts:"   # 24 label
}

resource 'DITL' 5008 {
    word 11
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 170  word 38  word 600  byte 5  pstring "Play notes as they are entered"   # 6 
    long 0  word 42  word 170  word 60  word 600  byte 5  pstring "Play notes as they are dragged"   # 7 
    long 0  word 64  word 170  word 82  word 600  byte 5  pstring "Play the note under the edit cursor"  byte 0   # 8 
    long 0  word 86  word 170  word 104  word 600  byte 5  pstring "Render sampled notes before playing them"   # 9 
    long 0  word 0  word 16384  word 18  word 16600  byte 5  pstring "MIDI input echo on MIDI output"   # 10 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 5  pstring "Real-time entry echo on digital output"   # 11 (hidden)
    long 0  word 108  word 170  word 126  word 600  byte 5  pstring "Play the note under the mouse"  byte 0   # 12 
}

resource 'DITL' 5009 {
    word 20
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 170  word 38  word 600  byte 5  pstring "Scroll with the played notes"   # 6 
    long 0  word 44  word 190  word 62  word 600  byte 6  pstring "Turn a page at a time"  byte 0   # 7 
    long 0  word 64  word 190  word 82  word 600  byte 6  pstring "Keep the position centred"  byte 0   # 8 
    long 0  word 84  word 190  word 102  word 600  byte 6  pstring "Keep the position at a third"   # 9 
    long 0  word 104  word 190  word 122  word 600  byte 6  pstring "Keep the position at the left"  byte 0   # 10 
    long 0  word 300  word 170  word 302  word 600  byte 0  pstring ""   # 11 pane
    long 0  word 130  word 170  word 148  word 500  byte 5  pstring "Show the play position"   # 12 
    long 0  word 130  word 510  word 148  word 560  byte 0  pstring ""   # 13 played notes' colour
    long 0  word 152  word 170  word 170  word 600  byte 5  pstring "Follow playback from the start"   # 14 
    long 0  word 0  word 16384  word 18  word 16600  byte 5  pstring "Overflow allowed"   # 15 (hidden)
    long 0  word 180  word 480  word 196  word 530  byte 16  pstring ""   # 16 count-in bars
    long 0  word 280  word 170  word 298  word 600  byte 5  pstring "Precise play position"  byte 0   # 17 
    long 0  word 232  word 170  word 272  word 600  byte 0  pstring "5109"   # 18 play cursor width ('POTA' 5109)
    long 0  word 204  word 480  word 220  word 530  byte 16  pstring ""   # 19 count-in bars when looping
    long 0  word 180  word 170  word 196  word 470  byte 8  pstring "Count-in bars:"   # 20 label
    long 0  word 204  word 170  word 220  word 470  byte 8  pstring "Count-in bars at each repeat:"  byte 0   # 21 label
}

resource 'DITL' 5010 {
    word 30
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 170  word 38  word 600  byte 5  pstring "Play documents once opened"   # 6 
    long 0  word 42  word 170  word 60  word 600  byte 5  pstring "Open the karaoke view with the play command"  byte 0   # 7 
    long 0  word 70  word 170  word 88  word 600  byte 6  pstring "Ask how to adapt instruments"   # 8 
    long 0  word 90  word 170  word 108  word 600  byte 6  pstring "Adapt instruments without asking"   # 9 
    long 0  word 110  word 170  word 128  word 360  byte 6  pstring "Play every instrument on:"  byte 0   # 10 
    long 0  word 110  word 370  word 126  word 560  byte 8  pstring ""   # 11 adaptation output
    long 0  word 108  word 565  word 128  word 620  byte 4  pstring "Choose…"  byte 0   # 12 chooses it
    long 0  word 134  word 170  word 152  word 600  byte 5  pstring "Fit windows to their documents"   # 13 
    long 0  word 0  word 16384  word 18  word 16600  byte 6  pstring "Force page mode 1"  byte 0   # 14 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 6  pstring "Force page mode 2"  byte 0   # 15 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 6  pstring "Page mode of the document"  byte 0   # 16 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 136  pstring ""   # 17 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 5  pstring "Engraver"   # 18 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 136  pstring ""   # 19 (hidden)
    long 0  word 160  word 170  word 178  word 600  byte 5  pstring "Warn about unknown fonts"   # 20 
    long 0  word 182  word 170  word 200  word 600  byte 5  pstring "Warn about substituted fonts"   # 21 
    long 0  word 300  word 170  word 302  word 600  byte 0  pstring ""   # 22 pane
    long 0  word 204  word 170  word 222  word 600  byte 5  pstring "Warn about sounds the sound base lacks"   # 23 
    long 0  word 0  word 16384  word 18  word 16600  byte 6  pstring "Scale 1"  byte 0   # 24 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 6  pstring "Scale 2"  byte 0   # 25 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 6  pstring "Scale 3"  byte 0   # 26 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 136  pstring ""   # 27 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 136  pstring ""   # 28 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 5  pstring "Warn when the paper changes"  byte 0   # 29 (hidden)
    long 0  word 226  word 170  word 244  word 600  byte 5  pstring "Warn about unknown external modules"  byte 0   # 30 
    long 0  word 0  word 16384  word 18  word 16600  byte 5  pstring "External module adaptation"   # 31 (hidden)
}

resource 'DITL' 5011 {
    word 19
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 170  word 38  word 600  byte 5  pstring "Reopen windows where they were"   # 6 
    long 0  word 50  word 170  word 68  word 600  byte 6  pstring "No reminder"  byte 0   # 7 
    long 0  word 70  word 170  word 88  word 400  byte 6  pstring "Remind me to save after"  byte 0   # 8 
    long 0  word 90  word 170  word 108  word 400  byte 6  pstring "Save automatically after"   # 9 
    long 0  word 80  word 410  word 96  word 460  byte 16  pstring ""   # 10 hours
    long 0  word 120  word 170  word 138  word 600  byte 5  pstring "Compact documents when saving"  byte 0   # 11 
    long 0  word 146  word 420  word 162  word 470  byte 16  pstring ""   # 12 backup copies
    long 0  word 300  word 170  word 302  word 600  byte 0  pstring ""   # 13 pane
    long 0  word 146  word 170  word 162  word 410  byte 8  pstring "Backup copies kept:"  byte 0   # 14 label
    long 0  word 180  word 420  word 200  word 620  byte 4  pstring ""   # 15 text character set pop-up
    long 0  word 210  word 250  word 230  word 620  byte 4  pstring ""   # 16 native version pop-up
    long 0  word 240  word 170  word 258  word 600  byte 5  pstring "Save As starts in the document's folder"  byte 0   # 17 
    long 0  word 80  word 470  word 96  word 560  byte 8  pstring "hours"  byte 0   # 18 label
    long 0  word 182  word 170  word 198  word 410  byte 8  pstring "Text character set:"  byte 0   # 19 label
    long 0  word 212  word 170  word 228  word 245  byte 8  pstring "Save for:"  byte 0   # 20 label
}

resource 'DITL' 5012 {
    word 16
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 10  word 170  word 28  word 400  byte 5  pstring "Show a preview before printing"   # 6 preview
    long 0  word 30  word 170  word 48  word 400  byte 5  pstring "Lengths in centimetres"   # 7 centimetres
    long 0  word 52  word 560  word 68  word 600  byte 0  pstring ""   # 8 end-of-page colour
    long 0  word 52  word 170  word 70  word 550  byte 5  pstring "Mark the end of each page in colour:"   # 9 end-of-page marker
    long 0  word 300  word 170  word 320  word 330  byte 4  pstring "Default Footer…"  byte 0   # 10 footer
    long 0  word 300  word 340  word 320  word 500  byte 4  pstring "Default Header…"  byte 0   # 11 header
    long 0  word 74  word 170  word 92  word 600  byte 5  pstring "Dates as the system writes them"  byte 0   # 12 system dates
    long 0  word 150  word 170  word 190  word 600  byte 0  pstring ""   # 13 horizontal line thickness ('POTA' 5160)
    long 0  word 200  word 170  word 240  word 600  byte 0  pstring ""   # 14 vertical line thickness ('POTA' 5161)
    long 0  word 96  word 170  word 114  word 600  byte 5  pstring "Print through an image"   # 15 print as an image
    long 0  word 118  word 170  word 136  word 600  byte 5  pstring "Graphic exports follow the page setup"  byte 0   # 16 page setup for exports
    long 0  word 0  word 16384  word 18  word 16584  byte 5  pstring ""   # 17 (hidden)
}

resource 'DITL' 5013 {
    word 40
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 10  word 170  word 26  word 390  byte 5  pstring "Import controller effects"  byte 0   # 6
    long 0  word 28  word 170  word 44  word 390  byte 5  pstring "Drums on the standard channel"  byte 0   # 7
    long 0  word 46  word 170  word 62  word 390  byte 5  pstring "Keep the note velocities"   # 8
    long 0  word 64  word 170  word 80  word 390  byte 5  pstring "Import effect processors"   # 9
    long 0  word 226  word 300  word 242  word 350  byte 16  pstring ""   # 10 minimum
    long 0  word 226  word 440  word 242  word 490  byte 16  pstring ""   # 11 maximum
    long 0  word 274  word 170  word 290  word 390  byte 6  pstring "Quantize, asking first"   # 12
    long 0  word 256  word 170  word 272  word 390  byte 6  pstring "Do not quantize"  byte 0   # 13
    long 0  word 292  word 170  word 308  word 390  byte 6  pstring "Quantize without asking"  byte 0   # 14
    long 0  word 250  word 400  word 252  word 620  byte 0  pstring ""   # 15 pane
    long 0  word 184  word 300  word 200  word 340  byte 16  pstring ""   # 16 drum channel
    long 0  word 204  word 300  word 220  word 340  byte 16  pstring ""   # 17 count-in bars
    long 0  word 0  word 16384  word 18  word 16600  byte 8  pstring ""   # 18 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 8  pstring ""   # 19 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 8  pstring ""   # 20 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 8  pstring ""   # 21 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 8  pstring ""   # 22 (hidden)
    long 0  word 0  word 16384  word 18  word 16600  byte 8  pstring ""   # 23 (hidden)
    long 0  word 82  word 170  word 98  word 390  byte 5  pstring "Transposing instruments"  byte 0   # 24
    long 0  word 10  word 400  word 26  word 620  byte 5  pstring "Volume as a curve"  byte 0   # 25
    long 0  word 28  word 400  word 44  word 620  byte 5  pstring "Panning as a curve"   # 26
    long 0  word 46  word 400  word 62  word 620  byte 5  pstring "Pitch bend as a curve"  byte 0   # 27
    long 0  word 64  word 400  word 80  word 620  byte 5  pstring "Reverb as a curve"  byte 0   # 28
    long 0  word 82  word 400  word 98  word 620  byte 5  pstring "Chorus as a curve"  byte 0   # 29
    long 0  word 120  word 400  word 122  word 620  byte 0  pstring ""   # 30 pane
    long 0  word 100  word 170  word 116  word 390  byte 5  pstring "My own MIDI sounds"   # 31
    long 0  word 118  word 170  word 134  word 390  byte 5  pstring "Keep the track names"   # 32
    long 0  word 150  word 400  word 170  word 620  byte 4  pstring ""   # 33 text code page pop-up
    long 0  word 136  word 170  word 152  word 390  byte 5  pstring "Merge voices into one staff"  byte 0   # 34
    long 0  word 154  word 170  word 170  word 390  byte 5  pstring "Also make a piano roll"   # 35
    long 0  word 100  word 400  word 116  word 620  byte 5  pstring "Split piano staves"   # 36
    long 0  word 128  word 400  word 144  word 620  byte 5  pstring "Find ornaments"   # 37
    long 0  word 184  word 170  word 200  word 295  byte 8  pstring "Drum channel:"  byte 0   # 38 label
    long 0  word 204  word 170  word 220  word 295  byte 8  pstring "Count-in bars:"   # 39 label
    long 0  word 226  word 170  word 242  word 295  byte 8  pstring "Scale from:"  byte 0   # 40 label
    long 0  word 226  word 360  word 242  word 435  byte 8  pstring "to:"  byte 0   # 41 label
}

resource 'DITL' 5014 {
    word 16
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 330  word 40  word 600  byte 4  pstring ""   # 6 text code page pop-up
    long 0  word 50  word 170  word 68  word 600  byte 5  pstring "Export the lyrics"  byte 0   # 7 lyrics
    long 0  word 70  word 190  word 88  word 600  byte 5  pstring "Remove line breaks from the lyrics"   # 8 no line breaks
    long 0  word 90  word 170  word 108  word 600  byte 5  pstring "Resolve overlapping notes"  byte 0   # 9 overlaps
    long 0  word 0  word 16384  word 18  word 16584  byte 8  pstring ""   # 10 (hidden)
    long 0  word 0  word 16384  word 18  word 16584  byte 8  pstring ""   # 11 (hidden)
    long 0  word 0  word 16384  word 18  word 16584  byte 8  pstring ""   # 12 (hidden)
    long 0  word 0  word 16384  word 18  word 16584  byte 8  pstring ""   # 13 (hidden)
    long 0  word 0  word 16384  word 18  word 16584  byte 8  pstring ""   # 14 (hidden)
    long 0  word 0  word 16384  word 18  word 16584  byte 8  pstring ""   # 15 (hidden)
    long 0  word 110  word 170  word 128  word 600  byte 5  pstring "Merge the voices of a staff"  byte 0   # 16 merge voices
    long 0  word 22  word 170  word 38  word 325  byte 8  pstring "Text code page:"  byte 0   # 17 label
}

resource 'DITL' 5015 {
    word 8
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 330  word 40  word 600  byte 4  pstring ""   # 6 sound pop-up
    long 0  word 50  word 170  word 68  word 600  byte 5  pstring "Show the errors found in ABC files"   # 7 errors
    long 0  word 70  word 170  word 88  word 600  byte 5  pstring "ABC files are in UTF-8"   # 8 UTF-8
    long 0  word 22  word 170  word 38  word 325  byte 8  pstring "Instrument:"  byte 0   # 9 label
}

resource 'DITL' 5016 {
    word 7
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 300  word 170  word 320  word 330  byte 4  pstring "Default Settings"   # 6 defaults
    long 0  word 20  word 170  word 40  word 450  byte 4  pstring ""   # 7 interpretation pop-up
    long 0  word 50  word 170  word 68  word 600  byte 5  pstring "Show chords on tablatures"  byte 0   # 8 chords on tablatures
}

resource 'DITL' 5017 {
    word 8
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 20  word 330  word 36  word 400  byte 16  pstring ""   # 6 buffer
    long 0  word 50  word 170  word 68  word 600  byte 5  pstring "Use virtual memory for digital tracks"  byte 0   # 7
    long 0  word 80  word 170  word 100  word 400  byte 4  pstring "Apply and test"   # 8 self-test
    long 0  word 20  word 170  word 36  word 325  byte 8  pstring "Buffer (kilobytes):"  byte 0   # 9 label
}

resource 'DITL' 5018 {
    word 22
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 310  word 170  word 330  word 330  byte 4  pstring "Default Fonts"  byte 0   # 6 the defaults
    long 0  word 10  word 170  word 38  word 385  byte 0  pstring ""   # 7 style 0 (Standard)
    long 0  word 42  word 170  word 70  word 385  byte 0  pstring ""   # 8 style 1 (Tablature numbers)
    long 0  word 74  word 170  word 102  word 385  byte 0  pstring ""   # 9 style 2 (Staff names)
    long 0  word 106  word 170  word 134  word 385  byte 0  pstring ""   # 10 style 3 (tablature titles, chord diagrams)
    long 0  word 138  word 170  word 166  word 385  byte 0  pstring ""   # 11 style 4 (Tablature texts)
    long 0  word 170  word 170  word 198  word 385  byte 0  pstring ""   # 12 style 5 (Spare style)
    long 0  word 202  word 170  word 230  word 385  byte 0  pstring ""   # 13 style 6 (Symbols)
    long 0  word 234  word 170  word 262  word 385  byte 0  pstring ""   # 14 style 7 (Notation objects)
    long 0  word 266  word 170  word 294  word 385  byte 0  pstring ""   # 15 style 8 (Karaoke)
    long 0  word 10  word 395  word 38  word 610  byte 0  pstring ""   # 16 style 9 (Bar numbers)
    long 0  word 42  word 395  word 70  word 610  byte 0  pstring ""   # 17 style 10 (Help)
    long 0  word 74  word 395  word 102  word 610  byte 0  pstring ""   # 18 style 11 (Staves and models)
    long 0  word 106  word 395  word 134  word 610  byte 0  pstring ""   # 19 style 12 (Text objects)
    long 0  word 138  word 395  word 166  word 610  byte 0  pstring ""   # 20 style 13 (Score editing)
    long 0  word 170  word 395  word 198  word 610  byte 0  pstring ""   # 21 style 14 (Guitar fretboard)
    long 0  word 202  word 395  word 230  word 610  byte 0  pstring ""   # 22 style 15 (Dynamics)
    long 0  word 234  word 395  word 262  word 610  byte 0  pstring ""   # 23 style 16 (Interface)
}

resource 'DITL' 5019 {
    word 12
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 10  word 170  word 28  word 400  byte 5  pstring "Palettes snap together"   # 6 magnetic
    long 0  word 30  word 170  word 48  word 400  byte 5  pstring "Show the help line"   # 7 help line
    long 0  word 50  word 170  word 68  word 400  byte 5  pstring "Accidentals go back to natural"   # 8 volatile accidentals
    long 0  word 10  word 410  word 330  word 620  byte 0  pstring ""   # 9 palette list
    long 0  word 70  word 170  word 88  word 400  byte 5  pstring "Palettes with drag bars"  byte 0   # 10 old style
    long 0  word 90  word 170  word 108  word 400  byte 5  pstring "Dotted values stay chosen"  byte 0   # 11 dot coupling
    long 0  word 110  word 170  word 128  word 400  byte 5  pstring "Show help tips"   # 12 help tips
    long 0  word 130  word 170  word 148  word 400  byte 5  pstring "Tuplets end by themselves"  byte 0   # 13 tuplets
}

resource 'DITL' 5020 {
    word 14
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 300  word 170  word 320  word 330  byte 4  pstring "Default Settings"   # 6 defaults
    long 0  word 10  word 170  word 60  word 620  byte 0  pstring ""   # 7 dock preview
    long 0  word 70  word 170  word 110  word 390  byte 0  pstring ""   # 8 saturation ('POTA' 5162)
    long 0  word 70  word 400  word 110  word 620  byte 0  pstring ""   # 9 group lightness ('POTA' 5163)
    long 0  word 120  word 170  word 160  word 390  byte 0  pstring ""   # 10 animation speed ('POTA' 5164)
    long 0  word 120  word 400  word 160  word 620  byte 0  pstring ""   # 11 animation opacity ('POTA' 5165)
    long 0  word 180  word 170  word 220  word 260  byte 0  pstring ""   # 12 dock button
    long 0  word 180  word 300  word 240  word 380  byte 0  pstring ""   # 13 dock position
    long 0  word 222  word 170  word 238  word 290  byte 8  pstring "Dock button"  byte 0   # 14 label
    long 0  word 242  word 300  word 258  word 420  byte 8  pstring "Dock position"  byte 0   # 15 label
}

resource 'DITL' 5021 {
    word 11
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 10  word 170  word 50  word 600  byte 0  pstring ""   # 6 key repeat delay ('POTA' 5166)
    long 0  word 60  word 170  word 78  word 600  byte 6  pstring "Type notes with the letter keys"  byte 0   # 7 letters
    long 0  word 80  word 170  word 98  word 600  byte 6  pstring "Type notes on the computer keyboard as a piano"   # 8 piano keyboard
    long 0  word 0  word 16384  word 18  word 16584  byte 6  pstring ""   # 9 (hidden)
    long 0  word 110  word 170  word 130  word 400  byte 4  pstring "Show the Keyboard…"   # 10 keyboard window
    long 0  word 140  word 170  word 158  word 600  byte 5  pstring "Extended keyboard shortcuts"  byte 0   # 11 extended shortcuts
    long 0  word 0  word 16384  word 18  word 16584  byte 5  pstring ""   # 12 (hidden)
}

resource 'DITL' 5023 {
    word 4
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
}

resource 'DITL' 5024 {
    word 14
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 300  word 430  word 320  word 610  byte 4  pstring "Default Placements"   # 6 the defaults
    long 0  word 150  word 430  word 168  word 620  byte 5  pstring "Follow the stem"  byte 0   # 7 marks follow the stem after edits
    long 0  word 172  word 430  word 190  word 620  byte 5  pstring "One mark per chord"  # 8 one copy of a mark on a chord
    long 0  word 12  word 170  word 320  word 236  byte 0  pstring ""   # 9 the list: symbol, code, stem
    long 0  word 12  word 236  word 320  word 252  byte 0  pstring ""   # 10 its scroll bar
    long 0  word 30  word 560  word 46  word 610  byte 16  pstring ""   # 11 horizontal offset
    long 0  word 56  word 560  word 72  word 610  byte 16  pstring ""   # 12 vertical offset
    long 0  word 194  word 430  word 212  word 620  byte 5  pstring "Marks on rests too"  # 13 marks allowed on rests
    long 0  word 30  word 430  word 46  word 555  byte 8  pstring "Horizontal offset:"  # 14 label
    long 0  word 56  word 430  word 72  word 555  byte 8  pstring "Vertical offset:"   # 15 label
}

resource 'DITL' 5025 {
    word 4
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
}

resource 'DITL' 5026 {
    word 4
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
}

resource 'DITL' 5027 {
    word 4
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
}
# The Interface page's sliders: the effect durations in tenths of the
# theme's unit and theme value 2.
resource 'POTA' 5101 "Floating windows' effect" {
    title "Floating windows" minimum 0 maximum 50 flags 0x80
}

resource 'POTA' 5102 "Menus' effect" {
    title "Menus" minimum 0 maximum 50 flags 0x80
}

resource 'POTA' 5103 "Alerts' effect" {
    title "Alerts" minimum 0 maximum 50 flags 0x80
}

resource 'POTA' 5104 "Theme value 2" {
    title "Transparency" minimum 0 maximum 100 flags 0x80
}

# The Screen page's sliders: the display scale (hidden), the mouse cursor
# scale in percent; the Play page's play cursor width.
resource 'POTA' 5107 "Display scale" {
    title "Display scale" minimum 100 maximum 300 flags 0x80
}

resource 'POTA' 5108 "Mouse cursor scale" {
    title "Mouse cursor size (%)" minimum 50 maximum 400 flags 0x80
}

resource 'POTA' 5109 "Play cursor width" {
    title "Play cursor width" minimum 1 maximum 20 flags 0x80
}

# The Print/export page's minimum line thicknesses (points), the Dock
# page's settings in ten-thousandths (the speed in 2500ths) and the
# Keyboard page's repeat delay (ticks).
resource 'POTA' 5160 "Minimum horizontal thickness" {
    title "Thinnest horizontal lines" minimum 0 maximum 10 flags 0x80
}

resource 'POTA' 5161 "Minimum vertical thickness" {
    title "Thinnest vertical lines" minimum 0 maximum 10 flags 0x80
}

resource 'POTA' 5162 "Dock saturation" {
    title "Saturation" minimum 0 maximum 10000 flags 0x80
}

resource 'POTA' 5163 "Dock group lightness" {
    title "Group lightness" minimum 0 maximum 10000 flags 0x80
}

resource 'POTA' 5164 "Dock animation speed" {
    title "Animation speed" minimum 0 maximum 10000 flags 0x80
}

resource 'POTA' 5165 "Dock animation opacity" {
    title "Animation opacity" minimum 0 maximum 10000 flags 0x80
}

resource 'POTA' 5166 "Key repeat delay" {
    title "Delay before a held key repeats" minimum 0 maximum 60 flags 0x80
}

resource 'Ongl' 5022 {
    cstring "Paths"  word 5022
}

resource 'DITL' 5022 {
    word 18
    long 0  word 346  word 550  word 366  word 620  byte 4  pstring "OK"   # 1 OK
    long 0  word 346  word 460  word 366  word 540  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 346  word 170  word 366  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 346  word 205  word 366  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 330  word 150  byte 0  pstring ""   # 5 page list
    long 0  word 300  word 170  word 320  word 330  byte 4  pstring "Standard Folders…"  byte 0   # 6 standard folders
    long 0  word 32  word 170  word 64  word 520  byte 136  pstring ""   # 7 documents folder
    long 0  word 34  word 530  word 54  word 620  byte 4  pstring "Choose…"  byte 0   # 8 choose it
    long 0  word 92  word 170  word 124  word 520  byte 136  pstring ""   # 9 sound-base folder
    long 0  word 94  word 530  word 114  word 620  byte 4  pstring "Choose…"  byte 0   # 10 choose it
    long 0  word 146  word 170  word 162  word 520  byte 136  pstring ""   # 11 converter (hidden)
    long 0  word 144  word 530  word 164  word 620  byte 4  pstring "Choose…"  byte 0   # 12 choose it (hidden)
    long 0  word 190  word 170  word 208  word 420  byte 6  pstring "Standard folder"  byte 0   # 13 standard temporary folder
    long 0  word 212  word 170  word 230  word 420  byte 6  pstring "This folder:"   # 14 the user's temporary folder
    long 0  word 234  word 190  word 266  word 520  byte 8  pstring ""   # 15 that folder
    long 0  word 236  word 530  word 256  word 620  byte 4  pstring "Choose…"  byte 0   # 16 choose it
    long 0  word 12  word 170  word 28  word 420  byte 136  pstring "Documents folder:"  byte 0   # 17 label
    long 0  word 72  word 170  word 88  word 420  byte 136  pstring "Sound base folder:"   # 18 label
    long 0  word 172  word 170  word 188  word 420  byte 136  pstring "Temporary files:"   # 19 label
}

# Alert 494: the Paths page's Standard Folders button asks first; item 1
# empties the folder choices.
resource 'ALRT' 494 {
    word 100  word 120  word 242  word 540
    word 494
    word 0
}

resource 'DITL' 494 {
    word 2
    long 0  word 112  word 330  word 132  word 410  byte 4  pstring "Reset"  byte 0
    long 0  word 112  word 240  word 132  word 320  byte 4  pstring "Cancel"
    long 0  word 10  word 70  word 100  word 410  byte 8  pstring "Go back to the standard documents, sound base and temporary folders?"
}
# Score Options: dialog 5100, a tabbed dialog over 'Tong' 1005, each page
# ('Ongl' 5110 to 5119) holding the whole dialog: 1 OK, 2 Cancel, 3 and 4
# the page arrows, 5 the tab strip, then the page's own items. An option's
# checkbox says whether its value applies; the radios beside it give the
# value. Page 3 is the slur starting at each element, page 9 its beam link;
# page 5 is never shown.
resource 'DLOG' 5100 "Score Options" {
    word 60 word 60 word 500 word 680
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 5110
    pstring "Score Options"
}

resource 'Tong' 1005 {
    word 10 word 5110 word 5111 word 5112 word 5113 word 5114 word 5115 word 5116 word 5117 word 5118 word 5119
}

resource 'Ongl' 5110 {
    cstring "Notes"  word 5110
}

resource 'DITL' 5110 {
    word 54
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 62  word 16  word 80  word 186  byte 5  pstring "Beamed to the next"   # 6 option
    long 0  word 62  word 190  word 80  word 240  byte 6  pstring "On"   # 7
    long 0  word 62  word 242  word 80  word 292  byte 6  pstring "Off"  byte 0   # 8
    long 0  word 40  word 16  word 58  word 96  byte 5  pstring "Stem:"  byte 0   # 9 option
    long 0  word 40  word 100  word 58  word 156  byte 6  pstring "Down"   # 10
    long 0  word 40  word 158  word 58  word 208  byte 6  pstring "Up"   # 11
    long 0  word 40  word 210  word 58  word 306  byte 6  pstring "Automatic"  byte 0   # 12
    long 0  word 84  word 16  word 102  word 186  byte 5  pstring "Head across the stem"   # 13 option
    long 0  word 84  word 190  word 102  word 240  byte 6  pstring "On"   # 14
    long 0  word 84  word 242  word 102  word 292  byte 6  pstring "Off"  byte 0   # 15
    long 0  word 218  word 16  word 236  word 136  byte 5  pstring "Accidental:"  byte 0   # 16 option
    long 0  word 240  word 36  word 258  word 134  byte 6  pstring "Natural"  byte 0   # 17
    long 0  word 240  word 136  word 258  word 234  byte 6  pstring "Automatic"  byte 0   # 18
    long 0  word 240  word 236  word 258  word 334  byte 6  pstring "Sharp"  byte 0   # 19
    long 0  word 262  word 36  word 280  word 134  byte 6  pstring "Flat"   # 20
    long 0  word 262  word 136  word 280  word 234  byte 6  pstring "Double sharp"   # 21
    long 0  word 262  word 236  word 280  word 334  byte 6  pstring "Double flat"  byte 0   # 22
    long 0  word 40  word 330  word 58  word 470  byte 5  pstring "Colour:"  byte 0   # 23 option
    long 0  word 38  word 480  word 58  word 520  byte 0  pstring ""   # 24 swatch
    long 0  word 64  word 330  word 82  word 470  byte 5  pstring "Stem length:"   # 25 option
    long 0  word 63  word 480  word 81  word 530  byte 16  pstring ""   # 26
    long 0  word 88  word 330  word 106  word 470  byte 5  pstring "Vertical offset:"   # 27 option
    long 0  word 87  word 480  word 105  word 530  byte 16  pstring ""   # 28
    long 0  word 112  word 330  word 130  word 470  byte 5  pstring "Rests' offset:"   # 29 option
    long 0  word 111  word 480  word 129  word 530  byte 16  pstring ""   # 30
    long 0  word 138  word 330  word 156  word 440  byte 5  pstring "Head shape:"  byte 0   # 31 option
    long 0  word 128  word 560  word 168  word 600  byte 0  pstring ""   # 32 a quarter note
    long 0  word 138  word 444  word 154  word 554  byte 0  pstring ""   # 33 head shape control
    long 0  word 184  word 330  word 202  word 450  byte 5  pstring "Written value:"   # 34 option
    long 0  word 174  word 454  word 212  word 494  byte 0  pstring ""   # 35 the written value
    long 0  word 184  word 498  word 202  word 600  byte 0  pstring ""   # 36 the written value's selector
    long 0  word 150  word 16  word 168  word 186  byte 5  pstring "Accidental shown"   # 37 option
    long 0  word 150  word 190  word 168  word 240  byte 6  pstring "On"   # 38
    long 0  word 150  word 242  word 168  word 292  byte 6  pstring "Off"  byte 0   # 39
    long 0  word 172  word 16  word 190  word 186  byte 5  pstring "In brackets"  byte 0   # 40 option
    long 0  word 172  word 190  word 190  word 240  byte 6  pstring "On"   # 41
    long 0  word 172  word 242  word 190  word 292  byte 6  pstring "Off"  byte 0   # 42
    long 0  word 106  word 16  word 124  word 186  byte 5  pstring "Rests across the stem"  byte 0   # 43 option
    long 0  word 106  word 190  word 124  word 240  byte 6  pstring "On"   # 44
    long 0  word 106  word 242  word 124  word 292  byte 6  pstring "Off"  byte 0   # 45
    long 0  word 128  word 16  word 146  word 186  byte 5  pstring "Tie on the other side"  byte 0   # 46 option
    long 0  word 128  word 190  word 146  word 240  byte 6  pstring "On"   # 47
    long 0  word 128  word 242  word 146  word 292  byte 6  pstring "Off"  byte 0   # 48
    long 0  word 292  word 16  word 310  word 176  byte 5  pstring "Element options"  byte 0   # 49 option
    long 0  word 290  word 180  word 310  word 270  byte 4  pstring "Options…"   # 50
    long 0  word 226  word 330  word 244  word 400  byte 5  pstring "Size:"  byte 0   # 51 option
    long 0  word 226  word 404  word 242  word 600  byte 136  pstring "5152"   # 52 size slider ('POTA' 5152)
    long 0  word 194  word 16  word 212  word 186  byte 5  pstring "Outside the key"  byte 0   # 53 option
    long 0  word 194  word 190  word 212  word 240  byte 6  pstring "On"   # 54
    long 0  word 194  word 242  word 212  word 292  byte 6  pstring "Off"  byte 0   # 55
}

resource 'Ongl' 5111 {
    cstring "Marks"  word 5111
}

resource 'DITL' 5111 {
    word 35
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 40  word 16  word 58  word 96  byte 6  pstring "Add"  byte 0   # 6 add
    long 0  word 40  word 100  word 58  word 180  byte 6  pstring "Delete"   # 7 delete
    long 0  word 40  word 184  word 58  word 264  byte 6  pstring "Modify"   # 8 modify
    long 0  word 64  word 16  word 82  word 116  byte 6  pstring "This kind:"   # 9
    long 0  word 64  word 120  word 82  word 230  byte 6  pstring "Every kind"   # 10
    long 0  word 88  word 16  word 288  word 356  byte 0  pstring ""   # 11 the mark kinds, ten to a row
    long 0  word 90  word 370  word 108  word 450  byte 5  pstring "Variant:"   # 12 option
    long 0  word 88  word 454  word 110  word 490  byte 0  pstring ""   # 13 the variant
    long 0  word 88  word 494  word 110  word 612  byte 0  pstring ""   # 14 the variant's name (pops up 'STR#' 1048)
    long 0  word 118  word 370  word 136  word 480  byte 5  pstring "Shown"  byte 0   # 15 option
    long 0  word 118  word 482  word 136  word 536  byte 6  pstring "On"   # 16
    long 0  word 118  word 538  word 136  word 600  byte 6  pstring "Off"  byte 0   # 17
    long 0  word 142  word 370  word 160  word 480  byte 5  pstring "At the stem"  byte 0   # 18 option
    long 0  word 142  word 482  word 160  word 536  byte 6  pstring "On"   # 19
    long 0  word 142  word 538  word 160  word 600  byte 6  pstring "Off"  byte 0   # 20
    long 0  word 166  word 370  word 184  word 480  byte 5  pstring "Switch 3"   # 21 option
    long 0  word 166  word 482  word 184  word 536  byte 6  pstring "On"   # 22
    long 0  word 166  word 538  word 184  word 600  byte 6  pstring "Off"  byte 0   # 23
    long 0  word 300  word 16  word 318  word 136  byte 5  pstring "Placement:"   # 24 option
    long 0  word 300  word 140  word 316  word 360  byte 136  pstring "5125"   # 25 ('POTA' 5125)
    long 0  word 300  word 370  word 316  word 600  byte 136  pstring "5125"   # 26 ('POTA' 5125)
    long 0  word 222  word 370  word 242  word 480  byte 4  pstring "Content…"   # 27
    long 0  word 64  word 236  word 82  word 600  byte 8  pstring ""   # 28 the hovered kind's name
    long 0  word 250  word 370  word 268  word 480  byte 5  pstring "Style:"   # 29 option
    long 0  word 248  word 482  word 268  word 600  byte 4  pstring "Text Style…"  byte 0   # 30
    long 0  word 190  word 370  word 208  word 480  byte 5  pstring "Switch 4"   # 31 option
    long 0  word 190  word 482  word 208  word 536  byte 6  pstring "On"   # 32
    long 0  word 190  word 538  word 208  word 600  byte 6  pstring "Off"  byte 0   # 33
    long 0  word 326  word 16  word 344  word 136  byte 5  pstring "Further values:"  byte 0   # 34 option
    long 0  word 326  word 140  word 342  word 360  byte 136  pstring "5125"   # 35 ('POTA' 5125)
    long 0  word 326  word 370  word 342  word 600  byte 136  pstring "5125"   # 36 ('POTA' 5125)
}

resource 'Ongl' 5112 {
    cstring "Attachment"  word 5112
}

resource 'DITL' 5112 {
    word 24
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 40  word 16  word 58  word 176  byte 5  pstring "Grace value:"   # 6 option
    long 0  word 40  word 180  word 56  word 240  byte 16  pstring ""   # 7 the number, 1 to 512
    long 0  word 66  word 16  word 84  word 176  byte 5  pstring "Grace duration:"  byte 0   # 8 option
    long 0  word 64  word 180  word 84  word 300  byte 0  pstring ""   # 9 the duration (pops up 'STR#' 1049)
    long 0  word 96  word 16  word 114  word 176  byte 5  pstring "Beamed"   # 10 option
    long 0  word 96  word 180  word 114  word 234  byte 6  pstring "On"   # 11
    long 0  word 96  word 236  word 114  word 300  byte 6  pstring "Off"  byte 0   # 12
    long 0  word 120  word 16  word 138  word 176  byte 5  pstring "Tied to the note"   # 13 option
    long 0  word 120  word 180  word 138  word 234  byte 6  pstring "On"   # 14
    long 0  word 120  word 236  word 138  word 300  byte 6  pstring "Off"  byte 0   # 15
    long 0  word 144  word 16  word 162  word 176  byte 5  pstring "Slashed"  byte 0   # 16 option
    long 0  word 144  word 180  word 162  word 234  byte 6  pstring "On"   # 17
    long 0  word 144  word 236  word 162  word 300  byte 6  pstring "Off"  byte 0   # 18
    long 0  word 168  word 16  word 186  word 176  byte 5  pstring "Hidden"   # 19 option
    long 0  word 168  word 180  word 186  word 234  byte 6  pstring "On"   # 20
    long 0  word 168  word 236  word 186  word 300  byte 6  pstring "Off"  byte 0   # 21
    long 0  word 192  word 16  word 210  word 176  byte 5  pstring "Stems down"   # 22 option
    long 0  word 192  word 180  word 210  word 234  byte 6  pstring "On"   # 23
    long 0  word 192  word 236  word 210  word 300  byte 6  pstring "Off"  byte 0   # 24
    long 0  word 224  word 16  word 242  word 400  byte 5  pstring "Remove the attachment"  byte 0   # 25 option
}

resource 'Ongl' 5113 {
    cstring "Slur"  word 5113
}

resource 'DITL' 5113 {
    word 35
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 40  word 16  word 58  word 176  byte 5  pstring "Start x:"   # 6 option
    long 0  word 39  word 180  word 57  word 240  byte 16  pstring ""   # 7
    long 0  word 64  word 16  word 82  word 176  byte 5  pstring "Start y:"   # 8 option
    long 0  word 63  word 180  word 81  word 240  byte 16  pstring ""   # 9
    long 0  word 88  word 16  word 106  word 176  byte 5  pstring "End x:"   # 10 option
    long 0  word 87  word 180  word 105  word 240  byte 16  pstring ""   # 11
    long 0  word 112  word 16  word 130  word 176  byte 5  pstring "End y:"   # 12 option
    long 0  word 111  word 180  word 129  word 240  byte 16  pstring ""   # 13
    long 0  word 136  word 16  word 154  word 176  byte 5  pstring "Apex position:"   # 14 option
    long 0  word 135  word 180  word 153  word 240  byte 16  pstring ""   # 15
    long 0  word 160  word 16  word 178  word 176  byte 5  pstring "Apex height:"   # 16 option
    long 0  word 159  word 180  word 177  word 240  byte 16  pstring ""   # 17
    long 0  word 184  word 16  word 202  word 176  byte 5  pstring "Thickness:"   # 18 option
    long 0  word 183  word 180  word 201  word 240  byte 16  pstring ""   # 19
    long 0  word 208  word 16  word 226  word 176  byte 5  pstring "Colour:"  byte 0   # 20 option
    long 0  word 206  word 180  word 226  word 220  byte 0  pstring ""   # 21 swatch
    long 0  word 300  word 16  word 318  word 300  byte 5  pstring "Remove the slur"  byte 0   # 22 option
    long 0  word 232  word 16  word 250  word 120  byte 5  pstring "Above"  byte 0   # 23 forces the side; excludes 24
    long 0  word 232  word 124  word 250  word 230  byte 5  pstring "Below"  byte 0   # 24 forces the side; excludes 23
    long 0  word 40  word 330  word 58  word 430  byte 5  pstring "Line:"  byte 0   # 25 option
    long 0  word 38  word 434  word 58  word 600  byte 0  pstring ""   # 26 the line style (pops up 'STR#' 1088)
    long 0  word 70  word 330  word 88  word 430  byte 5  pstring "Kind:"  byte 0   # 27 option
    long 0  word 94  word 350  word 112  word 460  byte 6  pstring "Slur"   # 28
    long 0  word 94  word 464  word 112  word 600  byte 6  pstring "Other arc"  byte 0   # 29
    long 0  word 118  word 350  word 136  word 460  byte 6  pstring "Tie"  byte 0   # 30
    long 0  word 118  word 464  word 136  word 600  byte 6  pstring "Same-time arc"  byte 0   # 31
    long 0  word 150  word 330  word 168  word 430  byte 5  pstring "Weight:"  byte 0   # 32 option
    long 0  word 150  word 434  word 166  word 600  byte 136  pstring "161"  byte 0   # 33 ('POTA' 161)
    long 0  word 256  word 16  word 274  word 300  byte 5  pstring "Reshape automatically"  byte 0   # 34 option
    long 0  word 180  word 330  word 198  word 430  byte 5  pstring "Curvature:"   # 35 option
    long 0  word 180  word 434  word 196  word 600  byte 136  pstring "5136"   # 36 ('POTA' 5136)
}

resource 'Ongl' 5114 {
    cstring "Playing"  word 5114
}

resource 'DITL' 5114 {
    word 10
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 40  word 16  word 58  word 176  byte 5  pstring "Onset offset:"  byte 0   # 6 option
    long 0  word 40  word 180  word 56  word 560  byte 136  pstring "5147"   # 7 ('POTA' 5147)
    long 0  word 66  word 16  word 84  word 176  byte 5  pstring "Velocity:"  byte 0   # 8 option
    long 0  word 66  word 180  word 82  word 560  byte 136  pstring "5149"   # 9 ('POTA' 5149)
    long 0  word 92  word 16  word 110  word 176  byte 5  pstring "Played length (%):"   # 10 option
    long 0  word 92  word 180  word 108  word 560  byte 136  pstring "5141"   # 11 ('POTA' 5141)
}

resource 'Ongl' 5115 {
    cstring "-"  word 5115
}

resource 'DITL' 5115 {
    word 4
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
}

resource 'Ongl' 5116 {
    cstring "Positions"  word 5116
}

resource 'DITL' 5116 {
    word 8
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 40  word 16  word 58  word 400  byte 5  pstring "Chord offset back to 0"   # 6 option
    long 0  word 64  word 16  word 82  word 400  byte 5  pstring "Positions back to normal"   # 7 option
    long 0  word 96  word 204  word 114  word 254  byte 16  pstring ""   # 8 semitones
    long 0  word 98  word 16  word 114  word 200  byte 8  pstring "Transpose (semitones):"   # 9 label
}

resource 'Ongl' 5117 {
    cstring "Jump Marks"  word 5117
}

resource 'DITL' 5117 {
    word 8
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 40  word 16  word 58  word 400  byte 5  pstring "Positions back to normal"   # 6 option
    long 0  word 64  word 16  word 82  word 200  byte 5  pstring "Text style"   # 7 option
    long 0  word 63  word 204  word 83  word 324  byte 4  pstring "Edit Style..."  byte 0   # 8 edits the style
    long 0  word 96  word 16  word 114  word 400  byte 5  pstring "Delete the jump marks"  byte 0   # 9 option
}

resource 'Ongl' 5118 {
    cstring "Texts"  word 5118
}

resource 'DITL' 5118 {
    word 7
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 40  word 16  word 58  word 200  byte 5  pstring "Text style"   # 6 option
    long 0  word 39  word 204  word 59  word 324  byte 4  pstring "Edit Style..."  byte 0   # 7 edits the style
    long 0  word 72  word 16  word 90  word 400  byte 5  pstring "Delete the texts"   # 8 option
}

resource 'Ongl' 5119 {
    cstring "Beams"  word 5119
}

resource 'DITL' 5119 {
    word 22
    long 0  word 408  word 530  word 428  word 610  byte 4  pstring "OK"   # 1 OK
    long 0  word 408  word 440  word 428  word 520  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 408  word 20  word 428  word 60  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 408  word 70  word 428  word 110  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 4  word 4  word 400  word 616  byte 128  pstring ""   # 5 the tab strip
    long 0  word 40  word 16  word 58  word 176  byte 5  pstring "Position (%):"  byte 0   # 6 option
    long 0  word 39  word 180  word 57  word 240  byte 16  pstring ""   # 7
    long 0  word 66  word 16  word 84  word 176  byte 5  pstring "Beams at start:"  byte 0   # 8 option
    long 0  word 64  word 180  word 84  word 300  byte 0  pstring ""   # 9 (pops up 'STR#' 1090)
    long 0  word 92  word 16  word 110  word 176  byte 5  pstring "Beams at end:"  byte 0   # 10 option
    long 0  word 90  word 180  word 110  word 300  byte 0  pstring ""   # 11 (pops up 'STR#' 1090)
    long 0  word 118  word 16  word 136  word 176  byte 5  pstring "Thickness:"   # 12 option
    long 0  word 117  word 180  word 135  word 240  byte 16  pstring ""   # 13 quarter points
    long 0  word 142  word 16  word 160  word 176  byte 5  pstring "Gap:"   # 14 option
    long 0  word 141  word 180  word 159  word 240  byte 16  pstring ""   # 15 quarter points
    long 0  word 168  word 16  word 186  word 300  byte 5  pstring "Beyond the neighbouring beams"  byte 0   # 16 option
    long 0  word 168  word 304  word 186  word 358  byte 6  pstring "On"   # 17
    long 0  word 168  word 360  word 186  word 420  byte 6  pstring "Off"  byte 0   # 18
    long 0  word 192  word 16  word 210  word 300  byte 5  pstring "Ends a run of tuplet brackets"  byte 0   # 19 option
    long 0  word 192  word 304  word 210  word 358  byte 6  pstring "On"   # 20
    long 0  word 192  word 360  word 210  word 420  byte 6  pstring "Off"  byte 0   # 21
    long 0  word 224  word 16  word 242  word 400  byte 5  pstring "Recompute the beam counts"  byte 0   # 22 option
    long 0  word 248  word 16  word 266  word 400  byte 5  pstring "Remove the beam"  byte 0   # 23 option
}

resource 'POTA' 5152 "Size" {
    minimum 10 maximum 255 flags 0x80
}

resource 'POTA' 5125 "Mark value" {
    minimum 0 maximum 255 flags 0x80
}

resource 'POTA' 5147 "Onset offset" {
    minimum -2000 maximum 2000 flags 0x80
}

resource 'POTA' 5149 "Velocity" {
    minimum 0 maximum 127 flags 0x80
}

resource 'POTA' 5141 "Played length" {
    minimum 0 maximum 200 flags 0x80
}

resource 'POTA' 5136 "Slur curvature" {
    minimum 0 maximum 500 flags 0x80
}

# The graphic setup dialog (dialog 5200): the engraving constants of the
# front score, page by page, in a side list ('Tong' 1006, 'Ongl' 5200 +
# page). Each page's 'DITL' holds the whole dialog: 1 OK, 2 Cancel, 3 and 4
# the page arrows, 5 the page list, 6 applies the note display mode to
# every staff, 7 factory values (alert 215), 8 saves the setup as the
# default, 9 the preview, then the page's own items; a slider item's text
# names its 'POTA'. Pages the dialog does not offer share 'DITL' 5202.
# Items out of sight sit at left 16384.
resource 'DLOG' 5200 "Graphic Setup" {
    word 60 word 60 word 476 word 760
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 5200
    pstring "Graphic Setup"
}

resource 'Tong' 1006 {
    word 22
    word 5200  word 5201  word 5202  word 5203  word 5204  word 5205  word 5206  word 5207  word 5208  word 5209  word 5210  word 5211  word 5212  word 5213  word 5214  word 5215  word 5216  word 5217  word 5218  word 5219  word 5220  word 5221
}

resource 'Ongl' 5200 {
    cstring "Accidentals and Rests"  word 5200
}

resource 'Ongl' 5201 {
    cstring "Lines"  word 5201
}

resource 'Ongl' 5202 {
    cstring "Staves"  word 5202
}

resource 'Ongl' 5203 {
    cstring "Bar Lines"  word 5203
}

resource 'Ongl' 5204 {
    cstring "Stems and Beams"  word 5204
}

resource 'Ongl' 5205 {
    cstring "Note Heads"  word 5202
}

resource 'Ongl' 5206 {
    cstring "Symbols"  word 5202
}

resource 'Ongl' 5207 {
    cstring "Marks"  word 5207
}

resource 'Ongl' 5208 {
    cstring "Slur Thickness"  word 5208
}

resource 'Ongl' 5209 {
    cstring "Slur Shape"  word 5209
}

resource 'Ongl' 5210 {
    cstring "Boxed Numbers"  word 5202
}

resource 'Ongl' 5211 {
    cstring "Numbers"  word 5202
}

resource 'Ongl' 5212 {
    cstring "Lyrics"  word 5202
}

resource 'Ongl' 5213 {
    cstring "Tablature"  word 5202
}

resource 'Ongl' 5214 {
    cstring "Chords"  word 5202
}

resource 'Ongl' 5215 {
    cstring "Tempo"  word 5202
}

resource 'Ongl' 5216 {
    cstring "Groups"  word 5202
}

resource 'Ongl' 5217 {
    cstring "Hairpins"  word 5217
}

resource 'Ongl' 5218 {
    cstring "Repeat Endings"  word 5218
}

resource 'Ongl' 5219 {
    cstring "Drum Staff"  word 5219
}

resource 'Ongl' 5220 {
    cstring "Pitch Range"  word 5220
}

resource 'Ongl' 5221 {
    cstring "Colours"  word 5221
}

resource 'DITL' 5200 {
    word 16
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 172  word 320  word 192  word 520  byte 0  pstring ""   # 10 note display mode (pops up 'STR#' 1145)
    long 0  word 210  word 180  word 228  word 600  byte 5  pstring "Accidentals hold in every octave of the bar"  byte 0   # 11
    long 0  word 234  word 180  word 252  word 600  byte 5  pstring "Old-style quarter rest"   # 12
    long 0  word 258  word 16564  word 276  word 16984  byte 5  pstring ""   # 13 out of sight
    long 0  word 282  word 16564  word 300  word 16984  byte 5  pstring ""   # 14 out of sight
    long 0  word 258  word 180  word 276  word 600  byte 5  pstring "Spell chromatic notes after the key"  byte 0   # 15
    long 0  word 306  word 16564  word 324  word 16984  byte 5  pstring ""   # 16 out of sight
    long 0  word 174  word 180  word 192  word 316  byte 8  pstring "Empty bars:"  byte 0   # 17
}

resource 'DITL' 5201 {
    word 12
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 165  word 180  word 197  word 425  byte 136  pstring "5230"   # 10 Staff lines ('POTA' 5230)
    long 0  word 205  word 180  word 237  word 425  byte 136  pstring "5231"   # 11 First extra line ('POTA' 5231)
    long 0  word 245  word 180  word 277  word 425  byte 136  pstring "5232"   # 12 Ledger lines ('POTA' 5232)
    long 0  word 285  word 180  word 317  word 425  byte 136  pstring "5233"   # 13 Second extra line ('POTA' 5233)
}

resource 'DITL' 5202 {
    word 8
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
}

resource 'DITL' 5203 {
    word 15
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 165  word 180  word 197  word 425  byte 136  pstring "5234"   # 10 Thick line ('POTA' 5234)
    long 0  word 205  word 180  word 237  word 425  byte 136  pstring "5235"   # 11 Thin line ('POTA' 5235)
    long 0  word 245  word 180  word 277  word 425  byte 136  pstring "5236"   # 12 Double bar gap ('POTA' 5236)
    long 0  word 285  word 180  word 317  word 425  byte 136  pstring "5237"   # 13 Thin to thick gap ('POTA' 5237)
    long 0  word 165  word 445  word 197  word 690  byte 136  pstring "5238"   # 14 Dash length ('POTA' 5238)
    long 0  word 205  word 445  word 237  word 690  byte 136  pstring "5239"   # 15 Dash gap ('POTA' 5239)
    long 0  word 245  word 445  word 277  word 690  byte 136  pstring "5240"   # 16 Curved ends ('POTA' 5240)
}

resource 'DITL' 5204 {
    word 15
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 165  word 180  word 197  word 425  byte 136  pstring "5241"   # 10 Small notes (%) ('POTA' 5241)
    long 0  word 205  word 180  word 237  word 425  byte 136  pstring "5242"   # 11 Stem thickness ('POTA' 5242)
    long 0  word 245  word 180  word 277  word 425  byte 136  pstring "5243"   # 12 Stem length ('POTA' 5243)
    long 0  word 285  word 180  word 317  word 425  byte 136  pstring "5244"   # 13 Beam gap ('POTA' 5244)
    long 0  word 165  word 445  word 197  word 690  byte 136  pstring "5245"   # 14 Tuplet brackets ('POTA' 5245)
    long 0  word 205  word 445  word 237  word 690  byte 136  pstring "5246"   # 15 Beam distance ('POTA' 5246)
    long 0  word 245  word 445  word 277  word 690  byte 136  pstring "5247"   # 16 Beam slope ('POTA' 5247)
}

resource 'DITL' 5207 {
    word 10
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 165  word 180  word 197  word 425  byte 136  pstring "5248"   # 10 Mark lines ('POTA' 5248)
    long 0  word 205  word 180  word 237  word 425  byte 136  pstring "5249"   # 11 Ornament lines ('POTA' 5249)
}

resource 'DITL' 5208 {
    word 18
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 172  word 260  word 192  word 425  byte 0  pstring ""   # 10 the slurs edited (pops up 'STR#' 1098)
    long 0  word 205  word 180  word 237  word 425  byte 136  pstring "5250"   # 11 Thickness ('POTA' 5250)
    long 0  word 245  word 16564  word 277  word 16809  byte 8  pstring ""   # 12 out of sight
    long 0  word 245  word 16564  word 277  word 16809  byte 8  pstring ""   # 13 out of sight
    long 0  word 245  word 16564  word 277  word 16809  byte 8  pstring ""   # 14 out of sight
    long 0  word 245  word 16564  word 277  word 16809  byte 8  pstring ""   # 15 out of sight
    long 0  word 245  word 16564  word 277  word 16809  byte 8  pstring ""   # 16 out of sight
    long 0  word 245  word 16564  word 277  word 16809  byte 8  pstring ""   # 17 out of sight
    long 0  word 205  word 445  word 237  word 690  byte 136  pstring "5251"   # 18 Ends ('POTA' 5251)
    long 0  word 174  word 180  word 192  word 256  byte 8  pstring "Slurs:"   # 19
}

resource 'DITL' 5209 {
    word 11
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 165  word 180  word 197  word 425  byte 136  pstring "5252"   # 10 Start ('POTA' 5252)
    long 0  word 205  word 180  word 237  word 425  byte 136  pstring "5253"   # 11 Middle ('POTA' 5253)
    long 0  word 245  word 180  word 277  word 425  byte 136  pstring "5254"   # 12 Height ('POTA' 5254)
}

resource 'DITL' 5217 {
    word 11
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 165  word 180  word 197  word 425  byte 136  pstring "5255"   # 10 Hairpin lines ('POTA' 5255)
    long 0  word 205  word 180  word 237  word 425  byte 136  pstring "5256"   # 11 Opening ('POTA' 5256)
    long 0  word 250  word 180  word 268  word 600  byte 5  pstring "Draw the hairpins of dynamics"  byte 0   # 12
}

resource 'DITL' 5218 {
    word 10
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 172  word 180  word 190  word 600  byte 5  pstring "Join repeat endings"  byte 0   # 10
    long 0  word 196  word 200  word 214  word 600  byte 5  pstring "Extend the endings to the next bar line"  byte 0   # 11
}

resource 'DITL' 5219 {
    word 13
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 165  word 180  word 183  word 600  byte 5  pstring "Drum staff settings"  byte 0   # 10
    long 0  word 205  word 180  word 237  word 425  byte 136  pstring "5257"   # 11 Line thickness ('POTA' 5257)
    long 0  word 245  word 180  word 277  word 425  byte 136  pstring "5258"   # 12 Head width ('POTA' 5258)
    long 0  word 285  word 180  word 317  word 425  byte 136  pstring "5259"   # 13 Stem length ('POTA' 5259)
    long 0  word 205  word 445  word 237  word 690  byte 136  pstring "5260"   # 14 Gap ('POTA' 5260)
}

resource 'DITL' 5220 {
    word 14
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 165  word 180  word 183  word 600  byte 5  pstring "Show the pitch range at the start of the staves"  byte 0   # 10
    long 0  word 190  word 270  word 210  word 425  byte 0  pstring ""   # 11 the arc's line style (pops up 'STR#' 1088)
    long 0  word 245  word 445  word 277  word 690  byte 136  pstring "5261"   # 12 Space ('POTA' 5261)
    long 0  word 285  word 445  word 317  word 690  byte 136  pstring "5262"   # 13 Offset ('POTA' 5262)
    long 0  word 205  word 445  word 237  word 690  byte 136  pstring "5263"   # 14 Thickness ('POTA' 5263)
    long 0  word 192  word 180  word 210  word 266  byte 8  pstring "Line style:"  byte 0   # 15
}

resource 'DITL' 5221 {
    word 24
    long 0  word 386  word 620  word 406  word 690  byte 4  pstring "OK"   # 1 OK
    long 0  word 386  word 530  word 406  word 610  byte 4  pstring "Cancel"   # 2 Cancel
    long 0  word 386  word 170  word 406  word 200  byte 4  pstring "<"  byte 0   # 3 previous page
    long 0  word 386  word 205  word 406  word 235  byte 4  pstring ">"  byte 0   # 4 next page
    long 0  word 10  word 10  word 406  word 160  byte 0  pstring ""   # 5 page list
    long 0  word 386  word 250  word 406  word 310  byte 4  pstring "Apply"  byte 0   # 6 the note display mode to every staff
    long 0  word 386  word 318  word 406  word 412  byte 4  pstring "Factory…"   # 7 factory values
    long 0  word 386  word 420  word 406  word 522  byte 4  pstring "Save Default"   # 8 the default of new scores
    long 0  word 10  word 175  word 150  word 690  byte 0  pstring ""   # 9 preview
    long 0  word 170  word 310  word 194  word 370  byte 0  pstring ""   # 10 colour 1
    long 0  word 210  word 310  word 234  word 370  byte 0  pstring ""   # 11 colour 2
    long 0  word 250  word 310  word 274  word 370  byte 0  pstring ""   # 12 colour 3
    long 0  word 290  word 310  word 314  word 370  byte 0  pstring ""   # 13 colour 4
    long 0  word 170  word 575  word 194  word 635  byte 0  pstring ""   # 14 colour 5
    long 0  word 210  word 575  word 234  word 635  byte 0  pstring ""   # 15 colour 6
    long 0  word 250  word 575  word 274  word 635  byte 0  pstring ""   # 16 colour 7
    long 0  word 290  word 575  word 314  word 635  byte 0  pstring ""   # 17 colour 8
    long 0  word 174  word 180  word 192  word 306  byte 8  pstring "Colour 1:"  byte 0   # 18
    long 0  word 214  word 180  word 232  word 306  byte 8  pstring "Colour 2:"  byte 0   # 19
    long 0  word 254  word 180  word 272  word 306  byte 8  pstring "Colour 3:"  byte 0   # 20
    long 0  word 294  word 180  word 312  word 306  byte 8  pstring "Colour 4:"  byte 0   # 21
    long 0  word 174  word 445  word 192  word 571  byte 8  pstring "Colour 5:"  byte 0   # 22
    long 0  word 214  word 445  word 232  word 571  byte 8  pstring "Colour 6:"  byte 0   # 23
    long 0  word 254  word 445  word 272  word 571  byte 8  pstring "Colour 7:"  byte 0   # 24
    long 0  word 294  word 445  word 312  word 571  byte 8  pstring "Colour 8:"  byte 0   # 25
}

resource 'POTA' 5230 "Staff lines" {
    title "Staff lines" minimum 1 maximum 20 flags 0x80
}

resource 'POTA' 5231 "First extra line" {
    title "First extra line" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5232 "Ledger lines" {
    title "Ledger lines" minimum 1 maximum 20 flags 0x80
}

resource 'POTA' 5233 "Second extra line" {
    title "Second extra line" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5234 "Thick line" {
    title "Thick line" minimum 1 maximum 40 flags 0x80
}

resource 'POTA' 5235 "Thin line" {
    title "Thin line" minimum 1 maximum 20 flags 0x80
}

resource 'POTA' 5236 "Double bar gap" {
    title "Double bar gap" minimum 0 maximum 40 flags 0x80
}

resource 'POTA' 5237 "Thin to thick gap" {
    title "Thin to thick gap" minimum 0 maximum 40 flags 0x80
}

resource 'POTA' 5238 "Dash length" {
    title "Dash length" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5239 "Dash gap" {
    title "Dash gap" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5240 "Curved ends" {
    title "Curved ends" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5241 "Small notes (%)" {
    title "Small notes (%)" minimum 20 maximum 100 flags 0x80
}

resource 'POTA' 5242 "Stem thickness" {
    title "Stem thickness" minimum 1 maximum 20 flags 0x80
}

resource 'POTA' 5243 "Stem length" {
    title "Stem length" minimum -20 maximum 40 flags 0x80
}

resource 'POTA' 5244 "Beam gap" {
    title "Beam gap" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5245 "Tuplet brackets" {
    title "Tuplet brackets" minimum 1 maximum 20 flags 0x80
}

resource 'POTA' 5246 "Beam distance" {
    title "Beam distance" minimum 1 maximum 30 flags 0x80
}

resource 'POTA' 5247 "Beam slope" {
    title "Beam slope" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5248 "Mark lines" {
    title "Mark lines" minimum 1 maximum 40 flags 0x80
}

resource 'POTA' 5249 "Ornament lines" {
    title "Ornament lines" minimum 1 maximum 40 flags 0x80
}

resource 'POTA' 5250 "Thickness" {
    title "Thickness" minimum 1 maximum 40 flags 0x80
}

resource 'POTA' 5251 "Ends" {
    title "Ends" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5252 "Start" {
    title "Start" minimum 0 maximum 99 flags 0x80
}

resource 'POTA' 5253 "Middle" {
    title "Middle" minimum 1 maximum 100 flags 0x80
}

resource 'POTA' 5254 "Height" {
    title "Height" minimum 0 maximum 100 flags 0x80
}

resource 'POTA' 5255 "Hairpin lines" {
    title "Hairpin lines" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5256 "Opening" {
    title "Opening" minimum 10 maximum 200 flags 0x80
}

resource 'POTA' 5257 "Line thickness" {
    title "Line thickness" minimum 1 maximum 20 flags 0x80
}

resource 'POTA' 5258 "Head width" {
    title "Head width" minimum 1 maximum 20 flags 0x80
}

resource 'POTA' 5259 "Stem length" {
    title "Stem length" minimum 1 maximum 20 flags 0x80
}

resource 'POTA' 5260 "Gap" {
    title "Gap" minimum 0 maximum 20 flags 0x80
}

resource 'POTA' 5261 "Space" {
    title "Space" minimum 0 maximum 100 flags 0x80
}

resource 'POTA' 5262 "Offset" {
    title "Offset" minimum -50 maximum 50 flags 0x80
}

resource 'POTA' 5263 "Thickness" {
    title "Thickness" minimum 1 maximum 40 flags 0x80
}


# A staff's transposition: dialog 1111. 3 the transposing-instrument preset
# (a pop-up button), 4 and 5 the note a written C sounds as and its octave,
# 6 how the change applies (a pop-up button of 'STR#' 1063).
resource 'DLOG' 1111 "Transposition" {
    word 100 word 100 word 252 word 480
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1111
    pstring "Transposition"
}

resource 'DITL' 1111 {
    word 9
    long 0  word 120  word 290  word 140  word 370  byte 4  pstring "OK"   # 1
    long 0  word 120  word 200  word 140  word 280  byte 4  pstring "Cancel"   # 2
    long 0  word 12  word 130  word 32  word 370  byte 0  pstring ""   # 3 preset
    long 0  word 46  word 130  word 62  word 180  byte 16  pstring ""   # 4 note
    long 0  word 46  word 250  word 62  word 290  byte 16  pstring ""   # 5 octave
    long 0  word 80  word 130  word 100  word 370  byte 0  pstring ""   # 6 how it applies
    long 0  word 14  word 10  word 30  word 125  byte 136  pstring "Instrument:"  byte 0   # 7
    long 0  word 46  word 10  word 62  word 125  byte 136  pstring "A written C sounds:"  byte 0   # 8
    long 0  word 46  word 190  word 62  word 245  byte 136  pstring "Octave:"  byte 0   # 9
    long 0  word 82  word 10  word 98  word 125  byte 136  pstring "Apply:"   # 10
}

# The tempo mark dialog: dialog 1110. 3 the text, 4 and 5 the beat unit,
# 6 the tempo in that unit, 7 to 9 what the mark shows, 11 and 12 its
# options, 14 its size; 13 a progressive change from the position in 15
# to 17 (bar, beat, ticks) to the one in 18 to 20, 21 its curve (a drag
# moves the control value on that side) and 22 to 27 preset curves.
resource 'DLOG' 1110 "Tempo" {
    word 80 word 80 word 472 word 540
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1110
    pstring "Tempo"
}

resource 'DITL' 1110 {
    word 35
    long 0  word 360  word 370  word 380  word 450  byte 4  pstring "OK"   # 1
    long 0  word 360  word 280  word 380  word 360  byte 4  pstring "Cancel"   # 2
    long 0  word 12  word 90  word 34  word 450  byte 0  pstring ""   # 3 the mark's text
    long 0  word 40  word 90  word 84  word 130  byte 0  pstring ""   # 4 the beat unit drawn
    long 0  word 56  word 136  word 72  word 290  byte 0  pstring ""   # 5 the beat unit, whole note to sixty-fourth
    long 0  word 56  word 370  word 74  word 440  byte 0  pstring ""   # 6 the tempo
    long 0  word 92  word 16  word 110  word 150  byte 6  pstring "Text and tempo"   # 7
    long 0  word 92  word 156  word 110  word 290  byte 6  pstring "Text only"  byte 0   # 8
    long 0  word 92  word 296  word 110  word 450  byte 6  pstring "Tempo only"   # 9
    long 0  word 88  word 10  word 114  word 454  byte 0  pstring ""   # 10 the panel behind the choice
    long 0  word 120  word 16  word 138  word 220  byte 5  pstring "Line after the text"  byte 0   # 11
    long 0  word 120  word 230  word 138  word 450  byte 5  pstring "Shown"  byte 0   # 12
    long 0  word 146  word 16  word 164  word 250  byte 5  pstring "Progressive change"   # 13
    long 0  word 172  word 90  word 188  word 330  byte 136  pstring "1110"   # 14 size ('POTA' 1110)
    long 0  word 202  word 90  word 220  word 130  byte 16  pstring ""   # 15 start bar
    long 0  word 202  word 174  word 220  word 204  byte 16  pstring ""   # 16 start beat
    long 0  word 202  word 254  word 220  word 314  byte 16  pstring ""   # 17 start ticks
    long 0  word 226  word 90  word 244  word 130  byte 16  pstring ""   # 18 end bar
    long 0  word 226  word 174  word 244  word 204  byte 16  pstring ""   # 19 end beat
    long 0  word 226  word 254  word 244  word 314  byte 16  pstring ""   # 20 end ticks
    long 0  word 254  word 16  word 350  word 250  byte 0  pstring ""   # 21 the curve
    long 0  word 254  word 264  word 298  word 322  byte 0  pstring ""   # 22 a preset curve
    long 0  word 254  word 326  word 298  word 384  byte 0  pstring ""   # 23 a preset curve
    long 0  word 254  word 388  word 298  word 446  byte 0  pstring ""   # 24 a preset curve
    long 0  word 304  word 264  word 348  word 322  byte 0  pstring ""   # 25 a preset curve
    long 0  word 304  word 326  word 348  word 384  byte 0  pstring ""   # 26 a preset curve
    long 0  word 304  word 388  word 348  word 446  byte 0  pstring ""   # 27 a preset curve
    long 0  word 14  word 16  word 30  word 86  byte 136  pstring "Text:"  byte 0   # 28
    long 0  word 58  word 305  word 74  word 365  byte 136  pstring "Tempo:"   # 29
    long 0  word 172  word 16  word 188  word 86  byte 136  pstring "Size:"  byte 0   # 30
    long 0  word 204  word 16  word 220  word 86  byte 136  pstring "From bar"   # 31
    long 0  word 204  word 136  word 220  word 170  byte 136  pstring "beat"   # 32
    long 0  word 204  word 210  word 220  word 250  byte 136  pstring "ticks"  byte 0   # 33
    long 0  word 228  word 16  word 244  word 86  byte 136  pstring "To bar"   # 34
    long 0  word 228  word 136  word 244  word 170  byte 136  pstring "beat"   # 35
    long 0  word 228  word 210  word 244  word 250  byte 136  pstring "ticks"  byte 0   # 36
}

resource 'POTA' 1110 "Size" {
    minimum 10 maximum 400 flags 0x80
}

# The paste mode: dialog 1176. 3 to 14 one box per bit of the paste mask,
# titled by 'STR#' 1120; Shift-click sets or clears them all.
resource 'DLOG' 1176 "Paste Mode" {
    word 120 word 160 word 384 word 500
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1176
    pstring "Paste Mode"
}

resource 'DITL' 1176 {
    word 13
    long 0  word 232  word 250  word 252  word 330  byte 4  pstring "OK"   # 1
    long 0  word 232  word 160  word 252  word 240  byte 4  pstring "Cancel"   # 2
    long 0  word 40  word 16  word 58  word 172  byte 5  pstring ""   # 3 bit 0
    long 0  word 72  word 16  word 90  word 172  byte 5  pstring ""   # 4 bit 1
    long 0  word 104  word 16  word 122  word 172  byte 5  pstring ""   # 5 bit 2
    long 0  word 136  word 16  word 154  word 172  byte 5  pstring ""   # 6 bit 3
    long 0  word 168  word 16  word 186  word 172  byte 5  pstring ""   # 7 bit 4
    long 0  word 200  word 16  word 218  word 172  byte 5  pstring ""   # 8 bit 5
    long 0  word 40  word 176  word 58  word 332  byte 5  pstring ""   # 9 bit 6
    long 0  word 72  word 176  word 90  word 332  byte 5  pstring ""   # 10 bit 7
    long 0  word 104  word 176  word 122  word 332  byte 5  pstring ""   # 11 bit 8
    long 0  word 136  word 176  word 154  word 332  byte 5  pstring ""   # 12 bit 9
    long 0  word 168  word 176  word 186  word 332  byte 5  pstring ""   # 13 bit 10
    long 0  word 200  word 176  word 218  word 332  byte 5  pstring ""   # 14 bit 11
}

# The colour dialog: dialog 1016. 4 to 15 the categories with their
# colours, 16 to 19 the notes (in one colour or by range), 23 to 46 twelve
# note ranges ("C-E", "C4-E4", "G5-") with their colours, 20 and 21 save
# and load them, 22 clears them; 3 applies and keeps the dialog open.
resource 'DLOG' 1016 "Colour" {
    word 80 word 80 word 512 word 600
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1016
    pstring "Colour"
}

resource 'DITL' 1016 {
    word 46
    long 0  word 400  word 420  word 420  word 500  byte 4  pstring "OK"   # 1
    long 0  word 400  word 330  word 420  word 410  byte 4  pstring "Cancel"   # 2
    long 0  word 400  word 240  word 420  word 320  byte 4  pstring "Apply"  byte 0   # 3
    long 0  word 14  word 16  word 32  word 176  byte 5  pstring "Rests"  byte 0   # 4
    long 0  word 14  word 180  word 32  word 220  byte 0  pstring ""   # 5 its colour
    long 0  word 38  word 16  word 56  word 176  byte 5  pstring "Texts"  byte 0   # 6
    long 0  word 38  word 180  word 56  word 220  byte 0  pstring ""   # 7 its colour
    long 0  word 62  word 16  word 80  word 176  byte 5  pstring "Chord diagrams"   # 8
    long 0  word 62  word 180  word 80  word 220  byte 0  pstring ""   # 9 its colour
    long 0  word 86  word 16  word 104  word 176  byte 5  pstring "Graphics"   # 10
    long 0  word 86  word 180  word 104  word 220  byte 0  pstring ""   # 11 its colour
    long 0  word 110  word 16  word 128  word 176  byte 5  pstring "Slurs and ties"   # 12
    long 0  word 110  word 180  word 128  word 220  byte 0  pstring ""   # 13 its colour
    long 0  word 134  word 16  word 152  word 176  byte 5  pstring "Dynamics"   # 14
    long 0  word 134  word 180  word 152  word 220  byte 0  pstring ""   # 15 its colour
    long 0  word 160  word 16  word 178  word 176  byte 5  pstring "Notes"  byte 0   # 16
    long 0  word 184  word 36  word 202  word 196  byte 6  pstring "All in one colour"  byte 0   # 17
    long 0  word 208  word 36  word 226  word 196  byte 6  pstring "By note range"  byte 0   # 18
    long 0  word 184  word 200  word 202  word 240  byte 0  pstring ""   # 19 the notes' colour
    long 0  word 400  word 16  word 420  word 96  byte 4  pstring "Save…"  byte 0   # 20
    long 0  word 400  word 104  word 420  word 184  byte 4  pstring "Load…"  byte 0   # 21
    long 0  word 236  word 36  word 256  word 136  byte 4  pstring "Clear"  byte 0   # 22
    long 0  word 16  word 270  word 32  word 450  byte 16  pstring ""   # 23 range 1
    long 0  word 14  word 460  word 34  word 500  byte 0  pstring ""   # 24 its colour
    long 0  word 46  word 270  word 62  word 450  byte 16  pstring ""   # 25 range 2
    long 0  word 44  word 460  word 64  word 500  byte 0  pstring ""   # 26 its colour
    long 0  word 76  word 270  word 92  word 450  byte 16  pstring ""   # 27 range 3
    long 0  word 74  word 460  word 94  word 500  byte 0  pstring ""   # 28 its colour
    long 0  word 106  word 270  word 122  word 450  byte 16  pstring ""   # 29 range 4
    long 0  word 104  word 460  word 124  word 500  byte 0  pstring ""   # 30 its colour
    long 0  word 136  word 270  word 152  word 450  byte 16  pstring ""   # 31 range 5
    long 0  word 134  word 460  word 154  word 500  byte 0  pstring ""   # 32 its colour
    long 0  word 166  word 270  word 182  word 450  byte 16  pstring ""   # 33 range 6
    long 0  word 164  word 460  word 184  word 500  byte 0  pstring ""   # 34 its colour
    long 0  word 196  word 270  word 212  word 450  byte 16  pstring ""   # 35 range 7
    long 0  word 194  word 460  word 214  word 500  byte 0  pstring ""   # 36 its colour
    long 0  word 226  word 270  word 242  word 450  byte 16  pstring ""   # 37 range 8
    long 0  word 224  word 460  word 244  word 500  byte 0  pstring ""   # 38 its colour
    long 0  word 256  word 270  word 272  word 450  byte 16  pstring ""   # 39 range 9
    long 0  word 254  word 460  word 274  word 500  byte 0  pstring ""   # 40 its colour
    long 0  word 286  word 270  word 302  word 450  byte 16  pstring ""   # 41 range 10
    long 0  word 284  word 460  word 304  word 500  byte 0  pstring ""   # 42 its colour
    long 0  word 316  word 270  word 332  word 450  byte 16  pstring ""   # 43 range 11
    long 0  word 314  word 460  word 334  word 500  byte 0  pstring ""   # 44 its colour
    long 0  word 346  word 270  word 362  word 450  byte 16  pstring ""   # 45 range 12
    long 0  word 344  word 460  word 364  word 500  byte 0  pstring ""   # 46 its colour
    long 0  word 8  word 260  word 372  word 510  byte 0  pstring ""   # 47 the panel behind the ranges
}

# Played length by slurs: dialog 1146. 3 and 4 the percentage under
# slurs, 5 and 6 the percentage at a slur's last note and outside slurs.
resource 'DLOG' 1146 "Played Length by Slurs" {
    word 120 word 160 word 252 word 520
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1146
    pstring "Played Length by Slurs"
}

resource 'DITL' 1146 {
    word 6
    long 0  word 100  word 270  word 120  word 350  byte 4  pstring "OK"   # 1
    long 0  word 100  word 180  word 120  word 260  byte 4  pstring "Cancel"   # 2
    long 0  word 16  word 16  word 34  word 230  byte 5  pstring "Under slurs (%):"   # 3
    long 0  word 16  word 240  word 34  word 300  byte 16  pstring ""   # 4
    long 0  word 50  word 16  word 68  word 230  byte 5  pstring "Elsewhere (%):"   # 5
    long 0  word 50  word 240  word 68  word 300  byte 16  pstring ""   # 6
    long 0  word 74  word 36  word 90  word 350  byte 136  pstring "A slur's last note counts as elsewhere."  byte 0   # 7
}

# Transfer progress: a modeless window opened once a transfer outlasts its
# delay. 1 Cancel, 2 sub-caption, 3 caption, 4 the bar (user item), 5 bytes
# done and expected, 6 time left, 7 speed.
resource 'DLOG' 1116 "Transfer" {
    word 80 word 80 word 210 word 480
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1116
    pstring "Transfer"
}

resource 'DITL' 1116 {
    word 6
    long 0  word 98  word 300  word 118  word 380  byte 4  pstring "Cancel"   # 1
    long 0  word 32  word 20  word 48  word 380  byte 136  pstring ""   # 2
    long 0  word 10  word 20  word 28  word 380  byte 136  pstring ""   # 3
    long 0  word 54  word 20  word 70  word 380  byte 0  pstring ""   # 4
    long 0  word 76  word 20  word 92  word 200  byte 136  pstring ""   # 5
    long 0  word 76  word 210  word 92  word 380  byte 136  pstring ""   # 6
    long 0  word 100  word 20  word 116  word 280  byte 136  pstring ""   # 7
}

# The video tutorials (Help > Video Tutorials): item 1 the list or the
# tutorial's picture, 2 the position slider, 3 to 13 the buttons (placed by
# the program under item 1), 14 the find box, 15 the background and drag
# area. All user items.
resource 'DLOG' 184 "Video Tutorials" {
    word 40 word 40 word 640 word 750
    word 4
    byte 0 byte 0 byte 1 byte 0
    long 0
    word 184
    pstring "Video Tutorials"
}

resource 'DITL' 184 {
    word 14
    long 0  word 19  word 19  word 521  word 691  byte 0  pstring ""   # 1
    long 0  word 525  word 19  word 541  word 691  byte 0  pstring ""   # 2
    long 0  word 553  word 20  word 585  word 52  byte 0  pstring ""   # 3
    long 0  word 553  word 68  word 585  word 100  byte 0  pstring ""   # 4
    long 0  word 553  word 116  word 585  word 148  byte 0  pstring ""   # 5
    long 0  word 553  word 164  word 585  word 196  byte 0  pstring ""   # 6
    long 0  word 553  word 212  word 585  word 244  byte 0  pstring ""   # 7
    long 0  word 553  word 260  word 585  word 292  byte 0  pstring ""   # 8
    long 0  word 553  word 308  word 585  word 340  byte 0  pstring ""   # 9
    long 0  word 553  word 356  word 585  word 388  byte 0  pstring ""   # 10
    long 0  word 553  word 404  word 585  word 436  byte 0  pstring ""   # 11
    long 0  word 553  word 452  word 585  word 484  byte 0  pstring ""   # 12
    long 0  word 553  word 500  word 585  word 532  byte 0  pstring ""   # 13
    long 0  word 557  word 560  word 581  word 720  byte 0  pstring ""   # 14
    long 0  word 0  word 0  word 600  word 710  byte 0  pstring ""   # 15
}

# Documentation search (Help > Documentation Search): 1 open the page,
# 2 show the element, 3 close, 4 the query, 5 and 6 all words or any
# word, 7 the frame around the options, 8 whole words, 9 one result per
# page, 10 the count, 11 the results (list), 12 the bar, 13 the preview,
# 14 and 15 search the manual or the interface. The program lays out
# items 4 and 11 to 13 and the buttons from the window's size.
resource 'DLOG' 1127 "Documentation Search" {
    word 240 word 320 word 720 word 840
    word 8
    byte 0 byte 0 byte 1 byte 0
    long 0
    word 1127
    pstring "Documentation Search"
}

resource 'DITL' 1127 {
    word 14
    long 0  word 452  word 325  word 472  word 425  byte 4  pstring "Open Page"  byte 0   # 1
    long 0  word 452  word 215  word 472  word 315  byte 4  pstring "Show Me"  byte 0   # 2
    long 0  word 452  word 105  word 472  word 205  byte 4  pstring "Close"  byte 0   # 3
    long 0  word 10  word 8  word 28  word 516  byte 16  pstring ""   # 4
    long 0  word 38  word 14  word 56  word 130  byte 6  pstring "All words"  byte 0   # 5
    long 0  word 38  word 136  word 56  word 250  byte 6  pstring "Any word"   # 6
    long 0  word 32  word 4  word 82  word 516  byte 128  pstring ""   # 7
    long 0  word 38  word 262  word 56  word 400  byte 5  pstring "Whole words"  byte 0   # 8
    long 0  word 58  word 262  word 76  word 500  byte 5  pstring "One result per page"  byte 0   # 9
    long 0  word 86  word 8  word 102  word 300  byte 136  pstring "----"   # 10
    long 0  word 104  word 4  word 257  word 516  byte 0  pstring ""   # 11
    long 0  word 259  word 4  word 275  word 516  byte 128  pstring ""   # 12
    long 0  word 277  word 4  word 430  word 516  byte 0  pstring ""   # 13
    long 0  word 58  word 14  word 76  word 130  byte 6  pstring "Manual"   # 14
    long 0  word 58  word 136  word 76  word 250  byte 6  pstring "Interface"  byte 0   # 15
}

# Audio export options (File > Save in Another Format, audio items) and,
# while the export runs, its progress window: pop-ups 4, 7, 10, 18 and 25
# (user items), sizes 12 and 13, volume slider 16 ('POTA' 10711), bar 17.
resource 'DLOG' 1071 "Save as Audio" {
    word 40 word 40 word 522 word 500
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1071
    pstring "Save as Audio"
}

resource 'DITL' 1071 {
    word 27
    long 0 word 382 word 350 word 402 word 440 byte 4 pstring "OK"   # 1
    long 0 word 382 word 250 word 402 word 340 byte 4 pstring "Cancel"   # 2
    long 0 word 15 word 20 word 31 word 110 byte 136 pstring "Sample rate:"   # 3
    long 0 word 13 word 115 word 33 word 235 byte 0 pstring ""   # 4
    long 0 word 75 word 20 word 91 word 170 byte 136 pstring "Silence before (ms):"   # 5
    long 0 word 15 word 250 word 31 word 290 byte 136 pstring "Bits:" byte 0   # 6
    long 0 word 13 word 295 word 33 word 355 byte 0 pstring ""   # 7
    long 0 word 75 word 250 word 91 word 370 byte 136 pstring "Time after (ms):"   # 8
    long 0 word 45 word 20 word 61 word 110 byte 136 pstring "Channels:" byte 0   # 9
    long 0 word 43 word 115 word 63 word 235 byte 0 pstring ""   # 10
    long 0 word 105 word 20 word 121 word 170 byte 136 pstring "Count-in bars:"   # 11
    long 0 word 290 word 330 word 306 word 440 byte 136 pstring ""   # 12
    long 0 word 290 word 130 word 306 word 230 byte 136 pstring ""   # 13
    long 0 word 290 word 20 word 306 word 125 byte 136 pstring "Size (KB):"   # 14
    long 0 word 45 word 250 word 61 word 290 byte 136 pstring "Quality:"   # 15
    long 0 word 165 word 20 word 209 word 440 byte 136 pstring "10711" byte 0   # 16
    long 0 word 268 word 20 word 286 word 440 byte 128 pstring ""   # 17
    long 0 word 43 word 295 word 63 word 440 byte 0 pstring ""   # 18
    long 0 word 135 word 20 word 153 word 240 byte 5 pstring "Exact length (no 2 s tail)"   # 19
    long 0 word 135 word 250 word 153 word 440 byte 5 pstring "Normalise the volume"   # 20
    long 0 word 75 word 175 word 91 word 235 byte 16 pstring ""   # 21
    long 0 word 75 word 375 word 91 word 435 byte 16 pstring ""   # 22
    long 0 word 105 word 175 word 121 word 235 byte 16 pstring ""   # 23
    long 0 word 220 word 20 word 236 word 110 byte 136 pstring "Tags:" byte 0   # 24
    long 0 word 218 word 115 word 238 word 300 byte 0 pstring ""   # 25
    long 0 word 312 word 20 word 330 word 220 byte 5 pstring "Lyrics as text"   # 26
    long 0 word 312 word 230 word 330 word 440 byte 5 pstring "Synchronised lyrics" byte 0   # 27
    long 0 word 352 word 20 word 370 word 440 byte 5 pstring "Show the file in its folder when done" byte 0   # 28
}

resource 'POTA' 10711 "Export volume" {
    title "Volume" minimum 0 maximum 255 flags 0x80
}

# The icon a new effect record and the shipped presets start from: the
# effect mark's dark blue rounded square with an orange disc, as a
# 32 x 32 colour icon of five entries (0, white, is outside the mask).
resource 'cicn' 627 "Effect preset" {
    hex "0000000080200000000000200020000000000000000000480000004800000000"
    hex "0008000100080000000000000000000000000000000000040000000000200020"
    hex "0000000000040000000000200020000000000000000003ffffc01ffffff83fff"
    hex "fffc3ffffffc3ffffffc7ffffffe7ffffffe7ffffffe7ffffffe7ffffffe7fff"
    hex "fffe7ffffffe7ffffffe7ffffffe7ffffffe7ffffffe7ffffffe7ffffffe7fff"
    hex "fffe7ffffffe7ffffffe7ffffffe7ffffffe7ffffffe7ffffffe3ffffffc3fff"
    hex "fffc3ffffffc1ffffff803ffffc0000000000000000003ffffc01c0000383000"
    hex "000c20000004200000044007e002401818024060060240c00302408001024100"
    hex "0082410000824200004242000042420000424200004242000042420000424100"
    hex "0082410000824080010240c0030240600602401818024007e002200000042000"
    hex "00043000000c1c00003803ffffc00000000000000000000000040000ffffffff"
    hex "ffff000100000000000000021a1a2e2e70700003f0f0808010100004ffffc8c8"
    hex "6060000000000000000000000000000000000000000000000000000000000000"
    hex "0000000000000000010101010101010101010101010101010101010100000000"
    hex "0000000000010101020202020202020202020202020202020202020201010100"
    hex "0000000001010202020202020202020202020202020202020202020202020101"
    hex "0000000001020202020202020202020202020202020202020202020202020201"
    hex "0000000001020202020202020202020202020202020202020202020202020201"
    hex "0000000102020202020202020202020101010101010202020202020202020202"
    hex "0100000102020202020202020201010303030303030101020202020202020202"
    hex "0100000102020202020202010103030303030303030303010102020202020202"
    hex "0100000102020202020201010303030303030303030303030101020202020202"
    hex "0100000102020202020201030304040404030303030303030301020202020202"
    hex "0100000102020202020103030404040404040303030303030303010202020202"
    hex "0100000102020202020103030404040404040303030303030303010202020202"
    hex "0100000102020202010303030404040404040303030303030303030102020202"
    hex "0100000102020202010303030404040404040303030303030303030102020202"
    hex "0100000102020202010303030304040404030303030303030303030102020202"
    hex "0100000102020202010303030303030303030303030303030303030102020202"
    hex "0100000102020202010303030303030303030303030303030303030102020202"
    hex "0100000102020202010303030303030303030303030303030303030102020202"
    hex "0100000102020202020103030303030303030303030303030303010202020202"
    hex "0100000102020202020103030303030303030303030303030303010202020202"
    hex "0100000102020202020201030303030303030303030303030301020202020202"
    hex "0100000102020202020201010303030303030303030303030101020202020202"
    hex "0100000102020202020202010103030303030303030303010102020202020202"
    hex "0100000102020202020202020201010303030303030101020202020202020202"
    hex "0100000102020202020202020202020101010101010202020202020202020202"
    hex "0100000001020202020202020202020202020202020202020202020202020201"
    hex "0000000001020202020202020202020202020202020202020202020202020201"
    hex "0000000001010202020202020202020202020202020202020202020202020101"
    hex "0000000000010101020202020202020202020202020202020202020201010100"
    hex "0000000000000000010101010101010101010101010101010101010100000000"
    hex "0000000000000000000000000000000000000000000000000000000000000000"
    hex "0000"
}

# The colour icon choosers: the effects editor's icons (32 pixels high)
# and the singer's pictures (64 high). Item 1 cancels, item 2 is the grid
# of four columns 40 apart, item 3 its scroll bar.
resource 'DLOG' 10001 "Choose icon" {
    word 80 word 80 word 302 word 302   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10001                          # item list
    pstring "Choose Icon"
}

resource 'DITL' 10001 "Choose icon" {
    word 2
    long 0 word 190 word 122 word 210 word 202 byte 4 pstring "Cancel"   # 1
    long 0 word 10 word 10 word 178 word 186 byte 0 pstring ""   # 2 icon grid
    long 0 word 10 word 186 word 178 word 202 byte 0 pstring ""   # 3 scroll bar
}

resource 'DLOG' 10008 "Choose picture" {
    word 80 word 80 word 306 word 302   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10008                          # item list
    pstring "Choose Picture"
}

resource 'DITL' 10008 "Choose picture" {
    word 2
    long 0 word 194 word 122 word 214 word 202 byte 4 pstring "Cancel"   # 1
    long 0 word 10 word 10 word 182 word 186 byte 0 pstring ""   # 2 picture grid
    long 0 word 10 word 186 word 182 word 202 byte 0 pstring ""   # 3 scroll bar
}

# The chord symbol dialog: the root, its accidental and the four upper
# tones as radio groups, the exotic box, the name read back into the
# buttons; octave and inversion in the full form only (items 33, 34, 68,
# 69), a preview of the name (70). Items 43 .. 67 are unused.
resource 'DLOG' 1039 "Chord Symbol" {
    word 60 word 60 word 390 word 605
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1039
    pstring "Chord Symbol"
}

resource 'DITL' 1039 {
    word 73
    long 0 word 300 word 450 word 320 word 530 byte 4 pstring "OK"   # 1
    long 0 word 300 word 360 word 320 word 440 byte 4 pstring "Cancel"   # 2
    long 0 word 40 word 20 word 56 word 38 byte 6 pstring ""   # 3 root C
    long 0 word 60 word 20 word 76 word 38 byte 6 pstring ""   # 4 root D
    long 0 word 80 word 20 word 96 word 38 byte 6 pstring ""   # 5 root E
    long 0 word 100 word 20 word 116 word 38 byte 6 pstring ""   # 6 root F
    long 0 word 120 word 20 word 136 word 38 byte 6 pstring ""   # 7 root G
    long 0 word 140 word 20 word 156 word 38 byte 6 pstring ""   # 8 root A
    long 0 word 160 word 20 word 176 word 38 byte 6 pstring ""   # 9 root B
    long 0 word 40 word 90 word 56 word 170 byte 6 pstring "Natural" byte 0   # 10 accidental
    long 0 word 60 word 90 word 76 word 170 byte 6 pstring "Sharp" byte 0   # 11 accidental
    long 0 word 80 word 90 word 96 word 170 byte 6 pstring "Flat"   # 12 accidental
    long 0 word 40 word 176 word 56 word 256 byte 6 pstring "None"   # 13 third
    long 0 word 60 word 176 word 76 word 256 byte 6 pstring "Minor" byte 0   # 14 third
    long 0 word 80 word 176 word 96 word 256 byte 6 pstring "Major" byte 0   # 15 third
    long 0 word 100 word 176 word 116 word 256 byte 6 pstring "Fourth"   # 16 third
    long 0 word 40 word 256 word 56 word 356 byte 6 pstring "None"   # 17 fifth
    long 0 word 60 word 256 word 76 word 356 byte 6 pstring "Diminished"   # 18 fifth
    long 0 word 80 word 256 word 96 word 356 byte 6 pstring "Perfect" byte 0   # 19 fifth
    long 0 word 100 word 256 word 116 word 356 byte 6 pstring "Augmented" byte 0   # 20 fifth
    long 0 word 40 word 356 word 56 word 441 byte 6 pstring "None"   # 21 seventh
    long 0 word 60 word 356 word 76 word 441 byte 6 pstring "Minor 7th" byte 0   # 22 seventh
    long 0 word 80 word 356 word 96 word 441 byte 6 pstring "Major 7th" byte 0   # 23 seventh
    long 0 word 100 word 356 word 116 word 441 byte 6 pstring "Sixth" byte 0   # 24 seventh
    long 0 word 40 word 441 word 56 word 531 byte 6 pstring "None"   # 25 ninth
    long 0 word 60 word 441 word 76 word 531 byte 6 pstring "Flat 9th"   # 26 ninth
    long 0 word 80 word 441 word 96 word 531 byte 6 pstring "9th" byte 0   # 27 ninth
    long 0 word 100 word 441 word 116 word 531 byte 6 pstring "Sharp 9th" byte 0   # 28 ninth
    long 0 word 190 word 90 word 206 word 300 byte 5 pstring "Exotic name" byte 0   # 29
    long 0 word 220 word 90 word 236 word 300 byte 16 pstring ""   # 30 the name
    long 0 word 10 word 20 word 26 word 300 byte 8 pstring "Chord" byte 0   # 31 title
    long 0 word 220 word 20 word 236 word 86 byte 8 pstring "Name:" byte 0   # 32
    long 0 word 250 word 90 word 266 word 130 byte 16 pstring "4" byte 0   # 33 octave
    long 0 word 250 word 20 word 266 word 86 byte 8 pstring "Octave:" byte 0   # 34
    long 0 word 300 word 20 word 320 word 100 byte 4 pstring "Listen"   # 35
    long 0 word 40 word 40 word 56 word 80 byte 8 pstring "Do"   # 36 root label
    long 0 word 60 word 40 word 76 word 80 byte 8 pstring "Re"   # 37 root label
    long 0 word 80 word 40 word 96 word 80 byte 8 pstring "Mi"   # 38 root label
    long 0 word 100 word 40 word 116 word 80 byte 8 pstring "Fa"   # 39 root label
    long 0 word 120 word 40 word 136 word 80 byte 8 pstring "Sol" byte 0   # 40 root label
    long 0 word 140 word 40 word 156 word 80 byte 8 pstring "La"   # 41 root label
    long 0 word 160 word 40 word 176 word 80 byte 8 pstring "Si"   # 42 root label
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 43 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 44 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 45 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 46 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 47 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 48 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 49 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 50 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 51 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 52 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 53 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 54 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 55 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 56 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 57 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 58 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 59 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 60 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 61 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 62 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 63 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 64 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 65 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 66 unused
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 67 unused
    long 0 word 250 word 150 word 266 word 230 byte 8 pstring "Inversion:"   # 68
    long 0 word 248 word 232 word 268 word 380 byte 0 pstring ""   # 69 inversion pop-up
    long 0 word 190 word 340 word 210 word 531 byte 8 pstring ""   # 70 preview
    long 0 word 20 word 176 word 36 word 251 byte 8 pstring "Third" byte 0   # 71 group title
    long 0 word 20 word 256 word 36 word 351 byte 8 pstring "Fifth" byte 0   # 72 group title
    long 0 word 20 word 356 word 36 word 436 byte 8 pstring "Seventh" byte 0   # 73 group title
    long 0 word 20 word 441 word 36 word 526 byte 8 pstring "Ninth" byte 0   # 74 group title
}

# The chord fingering editor: the neck's chords (8), one mark field per
# string (9 .. 14), the fretboard (15), the base fret (16), the finger and
# eraser tools (17, 18), the sounding notes and their chord (19), the
# preferred and movable boxes (20, 21), the neck (24), the open strings
# (25) and the actions.
resource 'DLOG' 1038 "Chord Dictionary" {
    word 40 word 40 word 460 word 615
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1038
    pstring "Chord Dictionary"
}

resource 'DITL' 1038 {
    word 31
    long 0 word 390 word 480 word 410 word 560 byte 4 pstring "OK"   # 1
    long 0 word 390 word 390 word 410 word 470 byte 4 pstring "Cancel"   # 2
    long 0 word 222 word 440 word 242 word 560 byte 4 pstring "Listen"   # 3
    long 0 word 66 word 440 word 86 word 560 byte 4 pstring "Rename…" byte 0   # 4
    long 0 word 92 word 440 word 112 word 560 byte 4 pstring "Delete"   # 5
    long 0 word 40 word 440 word 60 word 560 byte 4 pstring "New…"   # 6
    long 0 word 196 word 440 word 216 word 560 byte 4 pstring "Undo"   # 7
    long 0 word 10 word 10 word 380 word 180 byte 0 pstring ""   # 8 the chords of the neck
    long 0 word 36 word 202 word 52 word 218 byte 16 pstring ""   # 9 string mark
    long 0 word 36 word 222 word 52 word 238 byte 16 pstring ""   # 10 string mark
    long 0 word 36 word 242 word 52 word 258 byte 16 pstring ""   # 11 string mark
    long 0 word 36 word 262 word 52 word 278 byte 16 pstring ""   # 12 string mark
    long 0 word 36 word 282 word 52 word 298 byte 16 pstring ""   # 13 string mark
    long 0 word 36 word 302 word 52 word 318 byte 16 pstring ""   # 14 string mark
    long 0 word 58 word 200 word 218 word 320 byte 0 pstring ""   # 15 fretboard
    long 0 word 58 word 392 word 74 word 420 byte 16 pstring "1" byte 0   # 16 base fret
    long 0 word 84 word 330 word 108 word 354 byte 0 pstring ""   # 17 fingers tool
    long 0 word 84 word 360 word 108 word 384 byte 0 pstring ""   # 18 eraser tool
    long 0 word 236 word 190 word 296 word 330 byte 0 pstring ""   # 19 notes, intervals and the chord they make
    long 0 word 120 word 330 word 136 word 430 byte 5 pstring "Preferred" byte 0   # 20
    long 0 word 140 word 330 word 156 word 430 byte 5 pstring "Movable" byte 0   # 21
    long 0 word 300 word 440 word 320 word 560 byte 4 pstring "Print…"   # 22
    long 0 word 326 word 440 word 346 word 560 byte 4 pstring "Regenerate"   # 23
    long 0 word 10 word 200 word 30 word 420 byte 0 pstring ""   # 24 neck button
    long 0 word 220 word 190 word 234 word 330 byte 0 pstring ""   # 25 open strings
    long 0 word 248 word 440 word 268 word 560 byte 4 pstring "Import…" byte 0   # 26
    long 0 word 274 word 440 word 294 word 560 byte 4 pstring "Export…" byte 0   # 27
    long 0 word 144 word 440 word 164 word 560 byte 4 pstring "Propose" byte 0   # 28
    long 0 word 352 word 440 word 372 word 560 byte 4 pstring "Delete All"   # 29
    long 0 word 170 word 440 word 190 word 560 byte 4 pstring "Options…"   # 30
    long 0 word 118 word 440 word 138 word 560 byte 4 pstring "Clear" byte 0   # 31
    long 0 word 58 word 330 word 74 word 390 byte 8 pstring "Base fret:"   # 32
}

# The fingering search's options: the wanted base fret, whether a higher
# one will do, whether the dictionary's fingerings may be proposed again.
resource 'DLOG' 1188 "Fingering Search" {
    word 80 word 80 word 220 word 380
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1188
    pstring "Fingering Search"
}

resource 'DITL' 1188 {
    word 5
    long 0 word 110 word 200 word 130 word 280 byte 4 pstring "OK"   # 1
    long 0 word 110 word 110 word 130 word 190 byte 4 pstring "Cancel"   # 2
    long 0 word 20 word 230 word 36 word 270 byte 16 pstring "0" byte 0   # 3 wanted base fret, 0 any
    long 0 word 50 word 20 word 66 word 280 byte 5 pstring "Or higher" byte 0   # 4
    long 0 word 76 word 20 word 92 word 280 byte 5 pstring "Ignore the chord dictionary" byte 0   # 5
    long 0 word 20 word 20 word 36 word 225 byte 8 pstring "Wanted base fret (0: any):"   # 6
}

# The chord chooser: the neck's chords in a list (4), the chosen fingering
# drawn in the preview (3), whether the name is drawn under the grid (7)
# and whether the diagram follows the notes' times (8); the neck's name
# (12, a click chooses another neck); the grid, dot and text colour
# swatches (9 .. 11).
resource 'DLOG' 1040 "Choose a Chord" {
    word 60 word 60 word 360 word 460
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1040
    pstring "Choose a Chord"
}

resource 'DITL' 1040 {
    word 11
    long 0 word 266 word 310 word 286 word 390 byte 4 pstring "OK"   # 1
    long 0 word 266 word 220 word 286 word 300 byte 4 pstring "Cancel"   # 2
    long 0 word 36 word 200 word 176 word 390 byte 0 pstring ""   # 3 preview
    long 0 word 36 word 10 word 256 word 190 byte 0 pstring ""   # 4 the chords
    long 0 word 10 word 10 word 28 word 190 byte 8 pstring "Chords:" byte 0   # 5
    long 0 word 266 word 10 word 286 word 90 byte 4 pstring "Listen"   # 6
    long 0 word 190 word 200 word 208 word 390 byte 5 pstring "Show the name" byte 0   # 7
    long 0 word 212 word 200 word 230 word 390 byte 5 pstring "Attached to the notes" byte 0   # 8
    long 0 word 236 word 200 word 254 word 224 byte 0 pstring ""   # 9 grid colour
    long 0 word 236 word 232 word 254 word 256 byte 0 pstring ""   # 10 dot colour
    long 0 word 236 word 264 word 254 word 288 byte 0 pstring ""   # 11 text colour
    long 0 word 10 word 200 word 28 word 390 byte 8 pstring ""   # 12 the neck
}

# The chord builder on notes: mode, chord type and inversion pop-ups, the
# check box that makes the note the bass of an inverted chord, and for each
# of the eight rows its direction (below, above) and interval pop-up.
resource 'DLOG' 1159 "Chord" {
    word 60 word 60 word 456 word 480
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1159
    pstring "Chord"
}

resource 'DITL' 1159 {
    word 33
    long 0 word 362 word 330 word 382 word 410 byte 4 pstring "OK"   # 1
    long 0 word 362 word 240 word 382 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 362 word 20 word 382 word 100 byte 4 pstring "Listen"   # 3 audition
    long 0 word 16 word 110 word 36 word 300 byte 0 pstring ""   # 4 mode pop-up
    long 0 word 44 word 110 word 64 word 360 byte 0 pstring ""   # 5 chord type pop-up
    long 0 word 72 word 110 word 92 word 300 byte 0 pstring ""   # 6 inversion pop-up
    long 0 word 102 word 20 word 120 word 400 byte 5 pstring "Build the inversion from the note as its lowest tone"   # 7
    long 0 word 134 word 20 word 154 word 100 byte 6 pstring "Below" byte 0   # 8 row 0
    long 0 word 134 word 105 word 154 word 185 byte 6 pstring "Above" byte 0   # 9 row 0
    long 0 word 134 word 195 word 154 word 400 byte 0 pstring ""   # 10 row 0 interval
    long 0 word 161 word 20 word 181 word 100 byte 6 pstring "Below" byte 0   # 11 row 1
    long 0 word 161 word 105 word 181 word 185 byte 6 pstring "Above" byte 0   # 12 row 1
    long 0 word 161 word 195 word 181 word 400 byte 0 pstring ""   # 13 row 1 interval
    long 0 word 188 word 20 word 208 word 100 byte 6 pstring "Below" byte 0   # 14 row 2
    long 0 word 188 word 105 word 208 word 185 byte 6 pstring "Above" byte 0   # 15 row 2
    long 0 word 188 word 195 word 208 word 400 byte 0 pstring ""   # 16 row 2 interval
    long 0 word 215 word 20 word 235 word 100 byte 6 pstring "Below" byte 0   # 17 row 3
    long 0 word 215 word 105 word 235 word 185 byte 6 pstring "Above" byte 0   # 18 row 3
    long 0 word 215 word 195 word 235 word 400 byte 0 pstring ""   # 19 row 3 interval
    long 0 word 242 word 20 word 262 word 100 byte 6 pstring "Below" byte 0   # 20 row 4
    long 0 word 242 word 105 word 262 word 185 byte 6 pstring "Above" byte 0   # 21 row 4
    long 0 word 242 word 195 word 262 word 400 byte 0 pstring ""   # 22 row 4 interval
    long 0 word 269 word 20 word 289 word 100 byte 6 pstring "Below" byte 0   # 23 row 5
    long 0 word 269 word 105 word 289 word 185 byte 6 pstring "Above" byte 0   # 24 row 5
    long 0 word 269 word 195 word 289 word 400 byte 0 pstring ""   # 25 row 5 interval
    long 0 word 296 word 20 word 316 word 100 byte 6 pstring "Below" byte 0   # 26 row 6
    long 0 word 296 word 105 word 316 word 185 byte 6 pstring "Above" byte 0   # 27 row 6
    long 0 word 296 word 195 word 316 word 400 byte 0 pstring ""   # 28 row 6 interval
    long 0 word 323 word 20 word 343 word 100 byte 6 pstring "Below" byte 0   # 29 row 7
    long 0 word 323 word 105 word 343 word 185 byte 6 pstring "Above" byte 0   # 30 row 7
    long 0 word 323 word 195 word 343 word 400 byte 0 pstring ""   # 31 row 7 interval
    long 0 word 18 word 20 word 34 word 105 byte 8 pstring "Mode:" byte 0   # 32
    long 0 word 46 word 20 word 62 word 105 byte 8 pstring "Chord:"   # 33
    long 0 word 74 word 20 word 90 word 105 byte 8 pstring "Inversion:"   # 34
}

# Harmonica settings: the model (6, its editor 5, the base note 7), the
# breath-mark styles 8 to 12 with their previews 13 to 16, the line layouts
# 18 to 20, the options 21 to 25 and 30, 31, 33, the staff's kind 28 and
# bars 29, Save as Default 32; 26 and 27 frame the groups.
resource 'DLOG' 1081 "Harmonica Settings" {
    word 40 word 40 word 472 word 600
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1081
    pstring "Harmonica Settings"
}

resource 'DITL' 1081 {
    word 34
    long 0 word 400 word 470 word 420 word 540 byte 4 pstring "OK"   # 1
    long 0 word 400 word 390 word 420 word 460 byte 4 pstring "Cancel"   # 2
    long 0 word 400 word 270 word 420 word 380 byte 4 pstring "No Tablature"   # 3
    long 0 word 400 word 170 word 420 word 260 byte 4 pstring "Style…"   # 4
    long 0 word 12 word 20 word 32 word 150 byte 4 pstring "Edit Model…" byte 0   # 5
    long 0 word 12 word 210 word 32 word 400 byte 4 pstring ""   # 6
    long 0 word 12 word 485 word 28 word 540 byte 16 pstring ""   # 7
    long 0 word 84 word 20 word 102 word 220 byte 6 pstring "Plus and minus"   # 8
    long 0 word 116 word 20 word 134 word 220 byte 6 pstring "Arrows"   # 9
    long 0 word 148 word 20 word 166 word 220 byte 6 pstring "Outlined triangles"   # 10
    long 0 word 180 word 20 word 198 word 220 byte 6 pstring "Triangles" byte 0   # 11
    long 0 word 204 word 20 word 222 word 220 byte 6 pstring "Bends only"   # 12
    long 0 word 72 word 230 word 102 word 540 byte 0 pstring ""   # 13
    long 0 word 104 word 230 word 134 word 540 byte 0 pstring ""   # 14
    long 0 word 136 word 230 word 166 word 540 byte 0 pstring ""   # 15
    long 0 word 168 word 230 word 198 word 540 byte 0 pstring ""   # 16
    long 0 word 14 word 410 word 30 word 482 byte 136 pstring "Base note:"   # 17
    long 0 word 242 word 20 word 260 word 190 byte 6 pstring "Labels only" byte 0   # 18
    long 0 word 242 word 190 word 260 word 360 byte 6 pstring "Marks on one line" byte 0   # 19
    long 0 word 242 word 360 word 260 word 540 byte 6 pstring "Blow and draw lines" byte 0   # 20
    long 0 word 268 word 20 word 286 word 270 byte 5 pstring "Bends" byte 0   # 21
    long 0 word 268 word 280 word 286 word 540 byte 5 pstring "Overblows" byte 0   # 22
    long 0 word 292 word 20 word 310 word 270 byte 5 pstring "Mark unplayable notes" byte 0   # 23
    long 0 word 292 word 280 word 310 word 540 byte 5 pstring "Draw the lines"   # 24
    long 0 word 316 word 20 word 334 word 270 byte 5 pstring "Follow neighbouring notes" byte 0   # 25
    long 0 word 40 word 10 word 228 word 550 byte 128 pstring ""   # 26
    long 0 word 234 word 10 word 364 word 550 byte 128 pstring ""   # 27
    long 0 word 372 word 20 word 390 word 270 byte 5 pstring "Show as tablature" byte 0   # 28
    long 0 word 372 word 280 word 390 word 540 byte 5 pstring "No bars of its own"   # 29
    long 0 word 316 word 280 word 334 word 540 byte 5 pstring "Bands upwards" byte 0   # 30
    long 0 word 340 word 20 word 358 word 270 byte 5 pstring "Circle slide marks"   # 31
    long 0 word 400 word 20 word 420 word 160 byte 4 pstring "Save as Default" byte 0   # 32
    long 0 word 340 word 280 word 358 word 540 byte 5 pstring "Beat ticks"   # 33
    long 0 word 14 word 160 word 30 word 205 byte 136 pstring "Model:"   # 34
    long 0 word 48 word 20 word 66 word 300 byte 136 pstring "Breath marks:" byte 0   # 35
}

# Harmonica texts: layout 1's blow and draw line names, layout 2's, the
# hole line's name, style 4's blow and draw names.
resource 'STR#' 1042 "Harmonica labels" {
    "Blow"
    "Draw"
    "Blow"
    "Draw"
    "Hole"
    "Blow"
    "Draw"
}

# The online score browser (BreNavigateurVantrel): dialog 1181, a window
# with a close and a grow box. Items 1 Search, 2 tune editor, 3 search
# text, 4 period, 5 status line, 6 list header, 7 result list, 8 thumbnail,
# 9 Report, 10 Page, 11 Play, 12 Download, 13 Options, 14 conversion
# worker mode, 15 grow box.
resource 'DLOG' 1181 "Vantrel Browser" {
    word 60 word 60 word 644 word 820   # bounds: top, left, bottom, right
    word 8                              # document window
    byte 0 byte 0 byte 1 byte 0         # hidden, close box
    long 0
    word 1181                           # item list
    pstring "Vantrel Browser"
}

resource 'DITL' 1181 {
    word 14
    long 0 word 8 word 340 word 28 word 420 byte 4 pstring "Search"   # 1 Search
    long 0 word 36 word 0 word 260 word 760 byte 0 byte 0   # 2 tune editor
    long 0 word 10 word 12 word 26 word 328 byte 16 byte 0   # 3 search text
    long 0 word 8 word 430 word 28 word 560 byte 4 pstring "Any date"   # 4 period
    long 0 word 264 word 10 word 282 word 750 byte 0 byte 0   # 5 status line
    long 0 word 286 word 10 word 304 word 594 byte 0 byte 0   # 6 list header
    long 0 word 304 word 10 word 536 word 610 byte 0 byte 0   # 7 result list
    long 0 word 304 word 618 word 536 word 750 byte 0 byte 0   # 8 thumbnail
    long 0 word 544 word 10 word 564 word 90 byte 4 pstring "Report"   # 9 Report
    long 0 word 544 word 100 word 564 word 180 byte 4 pstring "Page"   # 10 Page
    long 0 word 544 word 190 word 564 word 270 byte 4 pstring "Play"   # 11 Play
    long 0 word 544 word 280 word 564 word 380 byte 4 pstring "Download"   # 12 Download
    long 0 word 8 word 570 word 28 word 650 byte 4 pstring "Options..."   # 13 Options
    long 0 word 552 word 728 word 568 word 744 byte 5 byte 0   # 14 conversion worker mode
    long 0 word 568 word 744 word 584 word 760 byte 0 byte 0   # 15 grow box
}

# A notice comes with the result: ^0 its host. 1 Download, 2 Show the
# notice, 3 Cancel (answered 0).
resource 'ALRT' 217 {
    word 80 word 100 word 210 word 520
    word 217
    word 0
}

resource 'DITL' 217 {
    word 3
    long 0 word 95 word 330 word 115 word 410 byte 4 pstring "Download"   # 1
    long 0 word 95 word 190 word 115 word 320 byte 4 pstring "Show the notice" byte 0   # 2
    long 0 word 95 word 100 word 115 word 180 byte 4 pstring "Cancel"   # 3
    long 0 word 12 word 70 word 80 word 410 byte 8 pstring "The site ^0 asks you to read its notice before downloading this score."   # 4
}

# A download or its opening failed: ^0 the file, ^1 its host. 1 Open the
# web page, 2 Cancel.
resource 'ALRT' 218 {
    word 80 word 100 word 200 word 500
    word 218
    word 0
}

resource 'DITL' 218 {
    word 2
    long 0 word 85 word 260 word 105 word 390 byte 4 pstring "Open the page" byte 0   # 1
    long 0 word 85 word 170 word 105 word 250 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 70 word 72 word 390 byte 8 pstring "The file \"^0\" could not be downloaded from ^1 or opened."   # 3
}

# The host refuses direct downloads. 1 Open the page and download, 2 Cancel.
resource 'ALRT' 219 {
    word 80 word 100 word 200 word 500
    word 219
    word 0
}

resource 'DITL' 219 {
    word 2
    long 0 word 85 word 220 word 105 word 390 byte 4 pstring "Open the page and download"   # 1
    long 0 word 85 word 130 word 105 word 210 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 70 word 72 word 390 byte 8 pstring "This site only lets its own pages download its files." byte 0   # 3
}

# The online score browser's search options (BreVantrelReglages): dialog
# 1182. Items 1 OK, 2 Cancel, 3 and 4 the file kinds to search and to
# leave out (each a button showing its list), 5 the most rows, 6 outside
# the lyrics, 7 in the lyrics, 8 and 9 the sites to search and to leave
# out, 10 the download folder, 11 its Choose button, 12 to 16 labels.
resource 'DLOG' 1182 "Search Options" {
    word 80 word 80 word 380 word 600   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1182                           # item list
    pstring "Search Options"
}

resource 'DITL' 1182 {
    word 15
    long 0 word 264 word 420 word 284 word 500 byte 4 pstring "OK"   # 1
    long 0 word 264 word 330 word 284 word 410 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 170 word 32 word 500 byte 4 byte 0   # 3 kinds searched
    long 0 word 40 word 170 word 60 word 500 byte 4 byte 0   # 4 kinds left out
    long 0 word 72 word 170 word 88 word 230 byte 16 byte 0   # 5 most rows
    long 0 word 100 word 20 word 116 word 250 byte 5 pstring "Search outside the lyrics" byte 0   # 6
    long 0 word 100 word 260 word 116 word 500 byte 5 pstring "Search in the lyrics"   # 7
    long 0 word 128 word 170 word 144 word 500 byte 16 byte 0   # 8 sites searched
    long 0 word 156 word 170 word 172 word 500 byte 16 byte 0   # 9 sites left out
    long 0 word 190 word 20 word 222 word 410 byte 8 byte 0   # 10 download folder
    long 0 word 194 word 420 word 214 word 500 byte 4 pstring "Choose..." byte 0   # 11
    long 0 word 14 word 20 word 30 word 165 byte 8 pstring "Kinds to search:"   # 12
    long 0 word 42 word 20 word 58 word 165 byte 8 pstring "Kinds to leave out:" byte 0   # 13
    long 0 word 72 word 20 word 88 word 165 byte 8 pstring "Most results:" byte 0   # 14
    long 0 word 128 word 20 word 144 word 165 byte 8 pstring "Sites to search:"   # 15
    long 0 word 156 word 20 word 172 word 165 byte 8 pstring "Sites to leave out:" byte 0   # 16
}

# The support mail composer (Help > Write to Support): address 3, subject 4,
# body 5 with its scroll bar 6, attachment list 8 (user items), the copy-to-
# self box 9 and the level pop-up 20.
resource 'DLOG' 1117 "Write to Support" {
    word 40 word 40 word 510 word 600
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1117
    pstring "Write to Support"
}

resource 'DITL' 1117 {
    word 19
    long 0 word 430 word 450 word 450 word 540 byte 4 pstring "Send"   # 1
    long 0 word 430 word 360 word 450 word 440 byte 4 pstring "Cancel"   # 2
    long 0 word 30 word 110 word 46 word 540 byte 0 pstring ""   # 3
    long 0 word 56 word 110 word 72 word 540 byte 0 pstring ""   # 4
    long 0 word 82 word 20 word 296 word 524 byte 0 pstring ""   # 5
    long 0 word 82 word 524 word 296 word 540 byte 0 pstring ""   # 6
    long 0 word 306 word 400 word 326 word 540 byte 4 pstring "Add File..." byte 0   # 7
    long 0 word 322 word 20 word 402 word 390 byte 0 pstring ""   # 8
    long 0 word 432 word 20 word 448 word 240 byte 5 pstring "Send me a copy"   # 9
    long 0 word 402 word 400 word 422 word 540 byte 4 pstring "Text Style..." byte 0   # 10
    long 0 word 330 word 400 word 350 word 540 byte 4 pstring "Remove"   # 11
    long 0 word 354 word 400 word 374 word 540 byte 4 pstring "Attach Document" byte 0   # 12
    long 0 word 378 word 400 word 398 word 540 byte 4 pstring "Attach Screen" byte 0   # 13
    long 0 word 30 word 20 word 46 word 104 byte 8 pstring "Your e-mail:"   # 14
    long 0 word 56 word 20 word 72 word 104 byte 8 pstring "Subject:"   # 15
    long 0 word 304 word 20 word 320 word 200 byte 8 pstring "Attachments:"   # 16
    long 0 word 0 word 0 word 0 word 0 byte 8 pstring ""   # 17
    long 0 word 6 word 20 word 24 word 540 byte 8 pstring "Write to the Brevano support team."   # 18
    long 0 word 0 word 0 word 0 word 0 byte 8 pstring ""   # 19
    long 0 word 430 word 250 word 450 word 350 byte 0 pstring ""   # 20
}

# The gain of digital tracks (1122): OK, Cancel, Normalize (closes like OK
# and brings the peak to the slider's level), the slider of percent (4,
# its 'POTA' named by the item's text).
resource 'DLOG' 1122 "Track gain" {
    word 80 word 80 word 210 word 460
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1122
    pstring "Gain"
}

resource 'DITL' 1122 {
    word 4
    long 0 word 96 word 290 word 116 word 370 byte 4 pstring "OK"   # 1
    long 0 word 96 word 200 word 116 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 96 word 20 word 116 word 130 byte 4 pstring "Normalize" byte 0   # 3
    long 0 word 30 word 20 word 70 word 370 byte 136 pstring "1122"   # 4 percent slider
    long 0 word 10 word 20 word 26 word 370 byte 136 pstring "Gain, or the peak's level after Normalize:"   # 5
}

resource 'POTA' 1122 "Track gain" {
    title "Percent" minimum 0 maximum 400 flags 0xA0
    "0 %"
    "400 %"
}

# The fade of digital tracks (1123): OK, Cancel, down (3) or up (4), the
# level at the quiet end (5, percent), an exponential curve (6).
resource 'DLOG' 1123 "Track fade" {
    word 80 word 80 word 250 word 460
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1123
    pstring "Fade"
}

resource 'DITL' 1123 {
    word 5
    long 0 word 136 word 290 word 156 word 370 byte 4 pstring "OK"   # 1
    long 0 word 136 word 200 word 156 word 280 byte 4 pstring "Cancel"   # 2
    long 0 word 14 word 20 word 32 word 180 byte 6 pstring "Fade out"   # 3
    long 0 word 14 word 200 word 32 word 370 byte 6 pstring "Fade in" byte 0   # 4
    long 0 word 50 word 20 word 90 word 370 byte 136 pstring "1123"   # 5 level slider
    long 0 word 102 word 20 word 120 word 370 byte 5 pstring "Exponential curve" byte 0   # 6
}

resource 'POTA' 1123 "Track fade level" {
    title "Quiet end" minimum 0 maximum 100 flags 0xA0
    "0 %"
    "100 %"
}

# The time of digital tracks (1195): OK, Cancel; insert silence (3) or
# delete time before the caret (4) of the duration in milliseconds (5), or
# move the caret's audio to a bar (7) and beat (8, decimal) (6).
resource 'DLOG' 1195 "Track time" {
    word 80 word 80 word 250 word 480
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1195
    pstring "Insert or Delete Time"
}

resource 'DITL' 1195 {
    word 11
    long 0 word 136 word 310 word 156 word 390 byte 4 pstring "OK"   # 1
    long 0 word 136 word 220 word 156 word 300 byte 4 pstring "Cancel"   # 2
    long 0 word 14 word 20 word 32 word 200 byte 6 pstring "Insert silence"   # 3
    long 0 word 38 word 20 word 56 word 200 byte 6 pstring "Delete time before"   # 4
    long 0 word 26 word 220 word 42 word 300 byte 16 pstring ""   # 5 duration
    long 0 word 80 word 20 word 98 word 200 byte 6 pstring "Move to bar and beat"   # 6
    long 0 word 80 word 220 word 96 word 270 byte 16 pstring ""   # 7 bar
    long 0 word 80 word 300 word 96 word 360 byte 16 pstring ""   # 8 beat
    long 0 word 26 word 310 word 42 word 390 byte 136 pstring "ms"   # 9
    long 0 word 62 word 220 word 78 word 280 byte 136 pstring "Bar" byte 0   # 10
    long 0 word 62 word 300 word 78 word 360 byte 136 pstring "Beat"   # 11
    long 0 word 108 word 20 word 124 word 390 byte 136 pstring "Every selected track moves alike." byte 0   # 12
}

# The post-processing settings of a score (1080): OK, Cancel; knobs for the
# master volume (3), the automatic gain control's delay (4) and the noise
# reduction's depth (5), each of these two with its on box; the reverb (on
# 6, delay 7, depth 8), the surround (on 10, delay 11, depth 12) and the
# bass boost (on 14, frequency 15, depth 16), each group in a pane (9, 13,
# 17); the score's settings back to the defaults (18), or made the
# defaults (19). The knobs' 'ROTA' resources are named by their texts.
resource 'DLOG' 1080 "Post-processing" {
    word 60 word 60 word 400 word 470
    word 5
    byte 1 byte 0 byte 0 byte 0
    long 0
    word 1080
    pstring "Post-Processing"
}

resource 'DITL' 1080 {
    word 18
    long 0 word 305 word 320 word 325 word 400 byte 4 pstring "OK"   # 1
    long 0 word 305 word 230 word 325 word 310 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 20 word 64 word 98 byte 136 pstring "1080"   # 3 master volume
    long 0 word 10 word 160 word 74 word 238 byte 136 pstring "1081"   # 4 gain control
    long 0 word 10 word 300 word 74 word 378 byte 136 pstring "1082"   # 5 noise reduction
    long 0 word 90 word 20 word 108 word 190 byte 5 pstring "Reverb"   # 6
    long 0 word 112 word 20 word 166 word 98 byte 136 pstring "1083"   # 7 reverb delay
    long 0 word 112 word 110 word 166 word 188 byte 136 pstring "1084"   # 8 reverb depth
    long 0 word 84 word 10 word 172 word 200 byte 0 byte 0   # 9 reverb pane
    long 0 word 90 word 220 word 108 word 390 byte 5 pstring "Surround"   # 10
    long 0 word 112 word 220 word 166 word 298 byte 136 pstring "1085"   # 11 surround delay
    long 0 word 112 word 310 word 166 word 388 byte 136 pstring "1086"   # 12 surround depth
    long 0 word 84 word 210 word 172 word 400 byte 0 byte 0   # 13 surround pane
    long 0 word 190 word 20 word 208 word 190 byte 5 pstring "Bass boost"   # 14
    long 0 word 212 word 20 word 266 word 98 byte 136 pstring "1087"   # 15 bass frequency
    long 0 word 212 word 110 word 266 word 188 byte 136 pstring "1088"   # 16 bass depth
    long 0 word 184 word 10 word 272 word 200 byte 0 byte 0   # 17 bass pane
    long 0 word 305 word 10 word 325 word 90 byte 4 pstring "Defaults"   # 18
    long 0 word 305 word 100 word 325 word 210 byte 4 pstring "Save as Default" byte 0   # 19
}

resource 'ROTA' 1080 "Post-processing volume" {
    title "Volume" minimum 0 maximum 127 flags 0
}

resource 'ROTA' 1081 "Post-processing gain control" {
    title "Gain control ms" minimum 10 maximum 2000 flags 0x20
}

resource 'ROTA' 1082 "Post-processing noise reduction" {
    title "Noise reduction" minimum 0 maximum 20000 flags 0x20
}

resource 'ROTA' 1083 "Post-processing reverb delay" {
    title "Delay ms" minimum 10 maximum 1000 flags 0
}

resource 'ROTA' 1084 "Post-processing reverb depth" {
    title "Depth" minimum 0 maximum 20000 flags 0
}

resource 'ROTA' 1085 "Post-processing surround delay" {
    title "Delay ms" minimum 1 maximum 50 flags 0
}

resource 'ROTA' 1086 "Post-processing surround depth" {
    title "Depth" minimum 0 maximum 10000 flags 0
}

resource 'ROTA' 1087 "Post-processing bass frequency" {
    title "Frequency" minimum 1 maximum 200 flags 0
}

resource 'ROTA' 1088 "Post-processing bass depth" {
    title "Depth" minimum 0 maximum 10000 flags 0
}

# The track edit dialog's pictures, drawn by tools/mktrackeditpicts.py.
resource 'PICT' 134 {   # preview playing: a stop square
    hex "004a0000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001ac800280028000031"
    hex "000600060012001200ff"
}

resource 'PICT' 135 {   # preview idle: a play triangle
    hex "005c0000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001a1e0096003c000071"
    hex "001a000500070013001300050007000c0013001300070005000700ff"
}

resource 'PICT' 169 {   # pencil tool: a pencil
    hex "00880000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001a1900190023000071"
    hex "0022000300050013001500030011000700150013000900130005000f00050003"
    hex "0011001affffffffffff0071001a001000060012000800100006001200080012"
    hex "00060010000600ff"
}

resource 'PICT' 170 {   # select tool: an arrow
    hex "006c0000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001a1900190023000071"
    hex "002a00030006001500120003000600130006000f000a0015000d0014000f000e"
    hex "000c000e00120003000600ff"
}

resource 'PICT' 174 {   # zoom tool: a magnifier
    hex "00600000000000180018001102ff0c00fffe0000004800000048000000000000"
    hex "0018001800000000001e0001000a0000000000180018001a1900190023000007"
    hex "00020002005000030003000f000f0007000300030020000d000d0014001400ff"
}


# The track edit dialog (1120): OK, Cancel; the waveform (3) and its
# scroll bar (4); the length in samples (5) and as a time (20); the
# selection's start and end in samples (6, 7, editable) and as track times
# (22, 23); the preview (8) and its time (21); the tools select, zoom and
# pencil (9 to 11); the channels stereo, mono mix and karaoke (12 to 14 in
# pane 15); save the window as a file (16), replace the audio by a file
# (17); the destination list (18) and its label (19); stop at the next
# marker (24); write by replacing, inserting or mixing (25 to 27 in pane
# 28); the command menu (29, application string 216).
resource 'DLOG' 1120 "Track edit" {
    word 40 word 40 word 460 word 680
    word 5
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 1120
    pstring "Edit Audio"
}

resource 'DITL' 1120 {
    word 28
    long 0 word 390 word 550 word 410 word 630 byte 4 pstring "OK"   # 1
    long 0 word 390 word 460 word 410 word 540 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 10 word 210 word 630 byte 0 byte 0   # 3 waveform
    long 0 word 212 word 10 word 228 word 630 byte 0 byte 0   # 4 scroll bar
    long 0 word 236 word 10 word 252 word 110 byte 136 pstring ""   # 5 length
    long 0 word 266 word 10 word 282 word 90 byte 16 pstring ""   # 6 selection start
    long 0 word 266 word 250 word 282 word 330 byte 16 pstring ""   # 7 selection end
    long 0 word 232 word 340 word 256 word 364 byte 0 byte 0   # 8 preview (pictures 135, 134)
    long 0 word 292 word 10 word 316 word 34 byte 0 byte 0   # 9 select tool (picture 170)
    long 0 word 292 word 40 word 316 word 64 byte 0 byte 0   # 10 zoom tool (picture 174)
    long 0 word 292 word 70 word 316 word 94 byte 0 byte 0   # 11 pencil tool (picture 169)
    long 0 word 322 word 10 word 340 word 100 byte 6 pstring "Stereo"   # 12
    long 0 word 322 word 110 word 340 word 200 byte 6 pstring "Mono"   # 13
    long 0 word 322 word 210 word 340 word 320 byte 6 pstring "Karaoke" byte 0   # 14
    long 0 word 318 word 4 word 344 word 330 byte 0 byte 0   # 15 channel pane
    long 0 word 350 word 10 word 370 word 120 byte 4 pstring "Save Audio..." byte 0   # 16
    long 0 word 350 word 130 word 370 word 260 byte 4 pstring "Replace Audio..."   # 17
    long 0 word 290 word 480 word 380 word 630 byte 0 byte 0   # 18 destination list
    long 0 word 270 word 480 word 286 word 630 byte 136 pstring "Destination" byte 0   # 19
    long 0 word 236 word 120 word 252 word 260 byte 136 pstring ""   # 20 length as a time
    long 0 word 236 word 270 word 252 word 330 byte 136 pstring ""   # 21 preview time
    long 0 word 266 word 100 word 282 word 240 byte 136 pstring ""   # 22 start time
    long 0 word 266 word 340 word 282 word 470 byte 136 pstring ""   # 23 end time
    long 0 word 296 word 290 word 312 word 470 byte 5 pstring "Stop at the next marker" byte 0   # 24
    long 0 word 386 word 10 word 402 word 110 byte 6 pstring "Replace" byte 0   # 25
    long 0 word 386 word 120 word 402 word 220 byte 6 pstring "Insert"   # 26
    long 0 word 386 word 230 word 402 word 330 byte 6 pstring "Mix" byte 0   # 27
    long 0 word 382 word 4 word 406 word 336 byte 0 byte 0   # 28 write pane
    long 0 word 234 word 410 word 254 word 500 byte 4 pstring "Commands"   # 29
}

# The sample-set page's Edit and Process pop-ups (items 44 and 45 of the
# page), their texts also in STR# 1031 and 1032 of the language kit; the
# item number is the command. The Command-key letters are the page's key
# filter's. Separators, and the 24- and 32-bit and 48000 and 96000 Hz
# items, are disabled (the page sets the rest each time it pops one up).

resource 'MENU' 308 {
    word 308  hex "0000000000000000"  long 0x58E37FFF
    pstring "Edit"
    pstring "Undo"  byte 0  byte 90  byte 0  byte 0   # 1
    pstring "Copy"  byte 0  byte 67  byte 0  byte 0   # 2
    pstring "Cut"  byte 0  byte 88  byte 0  byte 0   # 3
    pstring "Paste"  byte 0  byte 86  byte 0  byte 0   # 4
    pstring "Paste over the Selection"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Mix into the Selection"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Silence"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Select All"  byte 0  byte 65  byte 0  byte 0   # 8
    pstring "Select the Loop"  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Loop from the Selection"  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Crop to the Selection"  byte 0  byte 82  byte 0  byte 0   # 11
    pstring "Zoom to the Selection"  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Zoom to the Loop"  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Show Frames Before the Selection"  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "8 Bits"  byte 0  byte 0  byte 0  byte 0   # 16
    pstring "16 Bits"  byte 0  byte 0  byte 0  byte 0   # 17
    pstring "24 Bits"  byte 0  byte 0  byte 0  byte 0   # 18
    pstring "32 Bits"  byte 0  byte 0  byte 0  byte 0   # 19
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 20
    pstring "11025 Hz"  byte 0  byte 0  byte 0  byte 0   # 21
    pstring "22050 Hz"  byte 0  byte 0  byte 0  byte 0   # 22
    pstring "44100 Hz"  byte 0  byte 0  byte 0  byte 0   # 23
    pstring "48000 Hz"  byte 0  byte 0  byte 0  byte 0   # 24
    pstring "96000 Hz"  byte 0  byte 0  byte 0  byte 0   # 25
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 26
    pstring "Import a Sample File..."  byte 0  byte 73  byte 0  byte 0   # 27
    pstring "Export the Sample..."  byte 0  byte 69  byte 0  byte 0   # 28
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 29
    pstring "New Sample Set"  byte 0  byte 0  byte 0  byte 0   # 30
    pstring "-"  byte 0  byte 0  byte 0  byte 0   # 31
    pstring "Open an Instrument File..."  byte 0  byte 0  byte 0  byte 0   # 32
    pstring "Save as an Instrument File..."  byte 0  byte 0  byte 0  byte 0   # 33
    byte 0
}
resource 'MENU' 309 {
    word 309  hex "0000000000000000"  long 0xFFFFFFFF
    pstring "Process"
    pstring "Level..."  byte 0  byte 0  byte 0  byte 0   # 1
    pstring "Reverse"  byte 0  byte 0  byte 0  byte 0   # 2
    pstring "Find a Loop"  byte 0  byte 66  byte 0  byte 0   # 3
    pstring "Echo..."  byte 0  byte 0  byte 0  byte 0   # 4
    pstring "Fade In"  byte 0  byte 0  byte 0  byte 0   # 5
    pstring "Fade Out"  byte 0  byte 0  byte 0  byte 0   # 6
    pstring "Remove the Offset"  byte 0  byte 0  byte 0  byte 0   # 7
    pstring "Measure the Decay"  byte 0  byte 0  byte 0  byte 0   # 8
    pstring "Level Ramp..."  byte 0  byte 0  byte 0  byte 0   # 9
    pstring "Loop Crossfade..."  byte 0  byte 0  byte 0  byte 0   # 10
    pstring "Tune..."  byte 0  byte 0  byte 0  byte 0   # 11
    pstring "Spread the Key Ranges..."  byte 0  byte 0  byte 0  byte 0   # 12
    pstring "Normalise the Sample..."  byte 0  byte 0  byte 0  byte 0   # 13
    pstring "Normalise the Layer..."  byte 0  byte 0  byte 0  byte 0   # 14
    pstring "Normalise All..."  byte 0  byte 0  byte 0  byte 0   # 15
    pstring "Trim After the Loops"  byte 0  byte 0  byte 0  byte 0   # 16
    byte 0
}

# The sliders of the sample page's Process commands: the level of the
# whole sample, the loop crossfade, the key-range spread, the normalising
# target and the level at the end of a ramp, all in percent.
resource 'POTA' 136 "Sample level" {
    title "Level (%)" minimum 0 maximum 400 flags 0x80
}

resource 'POTA' 174 "Loop crossfade" {
    title "Crossfade (%)" minimum 1 maximum 100 flags 0x80
}

resource 'POTA' 175 "Key range spread" {
    title "Spread (%)" minimum 0 maximum 100 flags 0x80
}

resource 'POTA' 176 "Normalise" {
    title "Peak level (%)" minimum 1 maximum 100 flags 0x80
}

resource 'POTA' 177 "Level ramp" {
    title "Level at the end (%)" minimum 0 maximum 200 flags 0x80
}
