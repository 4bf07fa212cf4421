# The voice-fragment editor's dialogs and lists in English, compiled into
# the singer's English language file "CantolinEN.rsr": they are read while
# the editor holds the singer files open, above the program's own
# resources.

# The voice-fragment editor: a resizable modal dialog. Items: OK, Cancel,
# the grow box, the three legend icons, the fragment list, revert, two texts
# about the save button, the ID and name fields, the version, the duration
# slider, the type button, the frequency view, the slider bank, the
# transition view, the frame slider of spectral fragments, the formant
# switches 1 to 6, the shown parameter's label, value and unit, the test
# text and the fragments it sang, the language button, test, user samples,
# equaliser, the spectral check box, copy, paste, reload, save (export with
# a staff) and play.
resource 'DLOG' 10001 "Voice fragments" {
    word 30 word 30 word 610 word 790   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10001                          # item list
    pstring "Voice Fragments"
}

resource 'DITL' 10001 "Voice fragments" {
    word 43
    long 0 word 550 word 676 word 570 word 738 byte 4 pstring "OK"   # 1
    long 0 word 550 word 616 word 570 word 671 byte 4 pstring "Cancel"   # 2
    long 0 word 564 word 744 word 580 word 760 byte 0 pstring ""   # 3 grow box
    long 0 word 12 word 8 word 28 word 24 byte 0 pstring ""   # 4 legend: edited
    long 0 word 12 word 28 word 28 word 44 byte 0 pstring ""   # 5 legend: modified
    long 0 word 12 word 48 word 28 word 64 byte 0 pstring ""   # 6 legend: spectral
    long 0 word 34 word 8 word 498 word 166 byte 0 pstring ""   # 7 fragment list
    long 0 word 505 word 8 word 525 word 100 byte 4 pstring "Revert"   # 8
    long 0 word 530 word 8 word 546 word 166 byte 136 pstring "Writes the voice file" byte 0   # 9 about item 42
    long 0 word 552 word 104 word 568 word 166 byte 136 pstring ""   # 10 about item 42
    long 0 word 10 word 180 word 26 word 260 byte 16 pstring ""   # 11 ID
    long 0 word 10 word 270 word 26 word 470 byte 16 pstring ""   # 12 name
    long 0 word 10 word 480 word 26 word 560 byte 136 pstring ""   # 13 version
    long 0 word 320 word 172 word 340 word 668 byte 0 pstring ""   # 14 duration slider
    long 0 word 8 word 570 word 28 word 680 byte 0 pstring ""   # 15 fragment type
    long 0 word 47 word 172 word 313 word 668 byte 0 pstring ""   # 16 frequency view
    long 0 word 47 word 675 word 313 word 755 byte 0 pstring ""   # 17 slider bank
    long 0 word 345 word 172 word 470 word 668 byte 0 pstring ""   # 18 transition view
    long 0 word 297 word 172 word 313 word 668 byte 0 pstring ""   # 19 frame slider
    long 0 word 478 word 172 word 494 word 250 byte 136 pstring "Formants:" byte 0   # 20
    long 0 word 478 word 255 word 494 word 300 byte 5 pstring "1" byte 0   # 21 formant 1
    long 0 word 478 word 305 word 494 word 350 byte 5 pstring "2" byte 0   # 22 formant 2
    long 0 word 478 word 355 word 494 word 400 byte 5 pstring "3" byte 0   # 23 formant 3
    long 0 word 478 word 405 word 494 word 450 byte 5 pstring "4" byte 0   # 24 formant 4
    long 0 word 478 word 455 word 494 word 500 byte 5 pstring "5" byte 0   # 25 formant 5
    long 0 word 478 word 505 word 494 word 550 byte 5 pstring "6" byte 0   # 26 formant 6
    long 0 word 505 word 172 word 521 word 330 byte 0 pstring ""   # 27 parameter label
    long 0 word 505 word 335 word 521 word 395 byte 16 pstring ""   # 28 value
    long 0 word 505 word 400 word 521 word 440 byte 136 pstring ""   # 29 unit
    long 0 word 505 word 445 word 521 word 450 byte 136 pstring ""   # 30
    long 0 word 530 word 172 word 546 word 560 byte 16 pstring ""   # 31 test text
    long 0 word 530 word 565 word 546 word 570 byte 136 pstring ""   # 32
    long 0 word 552 word 172 word 568 word 560 byte 136 pstring ""   # 33 sung trail
    long 0 word 8 word 690 word 28 word 752 byte 0 pstring ""   # 34 language
    long 0 word 528 word 565 word 548 word 625 byte 4 pstring "Test"   # 35 listen
    long 0 word 345 word 675 word 365 word 755 byte 4 pstring "Samples..."   # 36 user samples
    long 0 word 370 word 675 word 390 word 755 byte 4 pstring "Equaliser..."   # 37
    long 0 word 478 word 560 word 494 word 668 byte 5 pstring "Spectral"   # 38 spectral fragment
    long 0 word 400 word 675 word 420 word 755 byte 4 pstring "Copy"   # 39
    long 0 word 425 word 675 word 445 word 755 byte 4 pstring "Paste" byte 0   # 40
    long 0 word 450 word 675 word 470 word 755 byte 4 pstring "Reload"   # 41
    long 0 word 550 word 8 word 570 word 100 byte 4 pstring "Save"   # 42 save or export
    long 0 word 12 word 70 word 28 word 166 byte 136 pstring "Fragments" byte 0   # 43
    long 0 word 528 word 630 word 548 word 685 byte 4 pstring "Play"   # 44 play or stop
}

# The spectral equaliser: OK, Cancel, which spectral fragments it changes
# (the current one, two groups of types), the test text, listen, reset and
# the gains of the seven octave bands and of the whole ('POTA' 10110 to
# 10117, -30 to 30: -30 silences, 20 doubles).
resource 'DLOG' 10102 "Equaliser" {
    word 60 word 60 word 492 word 480   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10102                          # item list
    pstring "Spectral Equaliser"
}

resource 'DITL' 10102 "Equaliser" {
    word 15
    long 0 word 400 word 330 word 420 word 410 byte 4 pstring "OK"   # 1
    long 0 word 400 word 240 word 420 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 10 word 10 word 26 word 400 byte 5 pstring "This fragment only"   # 3
    long 0 word 30 word 10 word 46 word 400 byte 5 pstring "Vowels, diphthongs and long rolls" byte 0   # 4 types 0, 4 and 5
    long 0 word 50 word 10 word 66 word 400 byte 5 pstring "Onsets, sustained consonants and plosives" byte 0   # 5 types 1, 2 and 3
    long 0 word 370 word 10 word 386 word 230 byte 16 pstring "la la la"   # 6 test text
    long 0 word 368 word 240 word 388 word 320 byte 4 pstring "Listen"   # 7
    long 0 word 368 word 330 word 388 word 410 byte 4 pstring "Reset" byte 0   # 8
    long 0 word 74 word 10 word 106 word 410 byte 0 pstring ""   # 9 band A
    long 0 word 110 word 10 word 142 word 410 byte 0 pstring ""   # 10 band B
    long 0 word 146 word 10 word 178 word 410 byte 0 pstring ""   # 11 band C
    long 0 word 182 word 10 word 214 word 410 byte 0 pstring ""   # 12 band D
    long 0 word 218 word 10 word 250 word 410 byte 0 pstring ""   # 13 band E
    long 0 word 254 word 10 word 286 word 410 byte 0 pstring ""   # 14 band F
    long 0 word 290 word 10 word 322 word 410 byte 0 pstring ""   # 15 band G
    long 0 word 326 word 10 word 358 word 410 byte 0 pstring ""   # 16 overall gain
}

resource 'POTA' 10110 "Equaliser band a" {
    title "Band A" minimum -30 maximum 30 flags 0xA0
}

resource 'POTA' 10111 "Equaliser band b" {
    title "Band B" minimum -30 maximum 30 flags 0xA0
}

resource 'POTA' 10112 "Equaliser band c" {
    title "Band C" minimum -30 maximum 30 flags 0xA0
}

resource 'POTA' 10113 "Equaliser band d" {
    title "Band D" minimum -30 maximum 30 flags 0xA0
}

resource 'POTA' 10114 "Equaliser band e" {
    title "Band E" minimum -30 maximum 30 flags 0xA0
}

resource 'POTA' 10115 "Equaliser band f" {
    title "Band F" minimum -30 maximum 30 flags 0xA0
}

resource 'POTA' 10116 "Equaliser band g" {
    title "Band G" minimum -30 maximum 30 flags 0xA0
}

resource 'POTA' 10117 "Equaliser overall" {
    title "Overall" minimum -30 maximum 30 flags 0xA0
}

# The voice fragments' types, entry n the type n - 1.
resource 'STR#' 10000 "Fragment types" {
    "Vowel"                 # 1
    "Onset"                 # 2
    "Sustained consonant"   # 3
    "Plosive"               # 4
    "Diphthong"             # 5
    "Long roll"             # 6
    "Short roll"            # 7
    "Glottal stop"          # 8
    "Aspiration"            # 9
}

# The headings of the voice parameters' groups, drawn over a dashed line.
resource 'STR#' 10005 "Voice parameter groups" {
    "Pitch"        # 1
    "Vibrato"      # 2
    "Jitter"       # 3
    "Drift"        # 4
    "Envelope"     # 5
    "Timbre"       # 6
    "Chorus"       # 7
}
