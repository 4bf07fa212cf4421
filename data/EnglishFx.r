# The English effects editor file ("EnglishFx.rsr" in the installation's
# "Rsrc" folder, entry 5 of the English kit's 'STR#' 1): the editor's
# dialog, its texts and the help of each variant. It carries the same
# resource version as "SonTivFxUn".
resource 'Rver' 128 {
    word 1
}

resource 'DLOG' 10000 "Effects" {
    word 40 word 40 word 626 word 800   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10000                          # item list
    pstring "Effects"
}

# Items 23 to 46 are the six parameter rows (label, value, range, smooth
# flag), moved under the panel when shown; 47 and 48 label the name and
# the comment.
resource 'DITL' 10000 "Effects" {
    word 47
    long 0 word 556 word 670 word 576 word 750 byte 4 pstring "OK"   # 1
    long 0 word 556 word 580 word 576 word 660 byte 4 pstring "Cancel"   # 2
    long 0 word 480 word 600 word 512 word 632 byte 0 pstring ""   # 3 Listen
    long 0 word 480 word 645 word 500 word 750 byte 4 pstring "Save..." byte 0   # 4
    long 0 word 504 word 645 word 524 word 750 byte 4 pstring "Open..." byte 0   # 5
    long 0 word 528 word 645 word 548 word 750 byte 4 pstring "Presets..."   # 6
    long 0 word 10 word 10 word 350 word 120 byte 0 pstring ""   # 7 chain diagram
    long 0 word 10 word 125 word 370 word 235 byte 0 pstring ""   # 8 variant column
    long 0 word 10 word 245 word 470 word 750 byte 0 pstring ""   # 9 parameter panel
    long 0 word 10 word 245 word 470 word 750 byte 128 pstring ""   # 10 panel and rows
    long 0 word 480 word 70 word 496 word 300 byte 16 pstring ""   # 11 name
    long 0 word 478 word 310 word 498 word 390 byte 0 pstring "Style" byte 0   # 12 caption style
    long 0 word 504 word 70 word 520 word 390 byte 16 pstring ""   # 13 comment
    long 0 word 480 word 400 word 512 word 432 byte 0 pstring ""   # 14 icon
    long 0 word 480 word 440 word 500 word 520 byte 4 pstring "Icons..."   # 15
    long 0 word 504 word 440 word 524 word 520 byte 4 pstring "Edit..." byte 0   # 16
    long 0 word 528 word 70 word 546 word 220 byte 5 pstring "Shown" byte 0   # 17
    long 0 word 480 word 530 word 502 word 552 byte 0 pstring ""   # 18 copy
    long 0 word 504 word 530 word 526 word 552 byte 0 pstring ""   # 19 paste
    long 0 word 480 word 560 word 512 word 592 byte 0 pstring ""   # 20 clipboard icon
    long 0 word 528 word 440 word 548 word 620 byte 4 pstring "Apply" byte 0   # 21 action
    long 0 word 440 word 255 word 458 word 520 byte 5 pstring ""   # 22 direction or ping-pong
    long 0 word 300 word 255 word 316 word 420 byte 8 pstring ""   # 23 label of row 0
    long 0 word 300 word 425 word 316 word 485 byte 16 pstring ""   # 24 value of row 0
    long 0 word 300 word 495 word 316 word 640 byte 8 pstring ""   # 25 range of row 0
    long 0 word 300 word 650 word 316 word 745 byte 5 pstring "Smooth"   # 26 smooth flag of row 0
    long 0 word 321 word 255 word 337 word 420 byte 8 pstring ""   # 27 label of row 1
    long 0 word 321 word 425 word 337 word 485 byte 16 pstring ""   # 28 value of row 1
    long 0 word 321 word 495 word 337 word 640 byte 8 pstring ""   # 29 range of row 1
    long 0 word 321 word 650 word 337 word 745 byte 5 pstring "Smooth"   # 30 smooth flag of row 1
    long 0 word 342 word 255 word 358 word 420 byte 8 pstring ""   # 31 label of row 2
    long 0 word 342 word 425 word 358 word 485 byte 16 pstring ""   # 32 value of row 2
    long 0 word 342 word 495 word 358 word 640 byte 8 pstring ""   # 33 range of row 2
    long 0 word 342 word 650 word 358 word 745 byte 5 pstring "Smooth"   # 34 smooth flag of row 2
    long 0 word 363 word 255 word 379 word 420 byte 8 pstring ""   # 35 label of row 3
    long 0 word 363 word 425 word 379 word 485 byte 16 pstring ""   # 36 value of row 3
    long 0 word 363 word 495 word 379 word 640 byte 8 pstring ""   # 37 range of row 3
    long 0 word 363 word 650 word 379 word 745 byte 5 pstring "Smooth"   # 38 smooth flag of row 3
    long 0 word 384 word 255 word 400 word 420 byte 8 pstring ""   # 39 label of row 4
    long 0 word 384 word 425 word 400 word 485 byte 16 pstring ""   # 40 value of row 4
    long 0 word 384 word 495 word 400 word 640 byte 8 pstring ""   # 41 range of row 4
    long 0 word 384 word 650 word 400 word 745 byte 5 pstring "Smooth"   # 42 smooth flag of row 4
    long 0 word 405 word 255 word 421 word 420 byte 8 pstring ""   # 43 label of row 5
    long 0 word 405 word 425 word 421 word 485 byte 16 pstring ""   # 44 value of row 5
    long 0 word 405 word 495 word 421 word 640 byte 8 pstring ""   # 45 range of row 5
    long 0 word 405 word 650 word 421 word 745 byte 5 pstring "Smooth"   # 46 smooth flag of row 5
    long 0 word 480 word 10 word 496 word 66 byte 8 pstring "Name:" byte 0   # 47
    long 0 word 504 word 10 word 520 word 66 byte 8 pstring "Comment:"   # 48
}

# Labels and units of the parameter rows: 1 to 24 the labels, 29 the
# range text (minimum, maximum, unit), 30 to 33 the units.
resource 'STR#' 10000 "Effect parameters" {
    "Frequency"              # 1
    "Resonance"              # 2
    "Gain"                   # 3
    "Centre frequency"       # 4
    "Minimum frequency"      # 5
    "Maximum frequency"      # 6
    "Period"                 # 7
    "Minimum volume"         # 8
    "Maximum volume"         # 9
    "Level"                  # 10
    "Tone"                   # 11
    "Minimum delay"          # 12
    "Maximum delay"          # 13
    "Stereo position"        # 14
    "Stereo centre"          # 15
    "Stereo minimum"         # 16
    "Stereo maximum"         # 17
    "Time"                   # 18
    "Power"                  # 19
    "Start downwards"        # 20
    "Ping-pong"              # 21
    "Bass"                   # 22
    "Treble"                 # 23
    "Limiter"                # 24
    "" "" "" ""              # 25 to 28
    "%d to %d %s"            # 29
    "Hz"                     # 30
    "%"                      # 31
    "ms"                     # 32
    "samples"                # 33
}

# Captions: 3 to 8 the effect kinds of the chain diagram, icon - 10000 the
# variants of the variant column.
resource 'STR#' 10001 "Effect names" {
    "Effects" "No Effect" "Resonator" "Distortion" "Flanger" "Equalizer" "Panning" "Reverb"
    "" ""
    "Off"                    # 11
    "Kept"                   # 12
    "Fixed"                  # 13
    "LFO"                    # 14
    "Wah"                    # 15
    "Distortion"             # 16
    "Overdrive"              # 17
    "Slow"                   # 18
    "Fixed"                  # 19
    "LFO"                    # 20
    "Delay"                  # 21
    "Echoes"                 # 22
    "Reverb"                 # 23
    "Fast"                   # 24
    "Tone"                   # 25
    "Bands"                  # 26
}

# The help the panel shows for a variant without parameters (10000 + the
# variant).
resource 'TEXT' 10000 "Off" {
    "This effect is off: the sound passes through it unchanged.\r\rChoose an effect in the chain on the left, then one of its variants in the column beside it to set its parameters. Drag the green values in the graphs or type them in the fields below."
}

resource 'TEXT' 10001 "Kept" {
    "This effect keeps the settings of the effect that was playing before this mark: the chain goes on as it was.\r\rChoose a variant below it to give the effect settings of its own."
}

# The predefined-effects browser: the presets of the installation's and
# the user's effects folders, by name.
resource 'DLOG' 10003 "Predefined effects" {
    word 80 word 80 word 440 word 440   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10003                          # item list
    pstring "Predefined Effects"
}

resource 'DITL' 10003 "Predefined effects" {
    word 3
    long 0 word 326 word 270 word 346 word 350 byte 4 pstring "OK"   # 1
    long 0 word 326 word 180 word 346 word 260 byte 4 pstring "Cancel"   # 2
    long 0 word 30 word 10 word 316 word 350 byte 0 pstring ""   # 3 the presets
    long 0 word 8 word 10 word 24 word 350 byte 8 pstring "Choose a preset:"   # 4
}
