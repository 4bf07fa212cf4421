# The singer's English language file, "CantolinEN.rsr" in the singer data
# folder "Cantolin/Data/", named by entry 7 of the English kit's list.
resource 'Rver' 128 {
    word 800
}

# The singer's strings: 6 the lyrics that cannot be spoken (the staff's
# name), 7 the voice settings' title (the staff's name), 11 the question
# before a changed voice is left, 12 to 14 the captions of the singing
# preparation, 15 the warning of singer files older than the program needs
# (the version needed), 18 no sound on notes without lyrics, 19 the preset
# name prompt, 20 to 24 the singer's pop-up menu, 25 and 26 the typed sound
# of notes without lyrics (its menu item and its prompt).
resource 'STR#' 10004 "Singer strings" {
    ""
    ""
    ""
    ""
    ""
    "The lyrics of staff %s cannot be spoken: the staff is sung instead."
    "Voice of %s"
    ""
    ""
    ""
    "The voice settings were changed. Leave them without saving?"
    "Preparing the singer…"
    "Preparing %d singers…"
    "Preparing the singing before playback…"
    "The singer files are older than this program needs (%s or later). Please reinstall the program."
    ""
    ""
    "No sound"
    "Name of the voice preset:"
    "Sings"
    "Edit Picture…"
    "Choose Picture…"
    "Voice Settings…"
    "Lyrics…"
    "Sound of a Word…"
    "Notes without lyrics sing the sound of this word:"
}

# The information text of the singing stage.
resource 'TEXT' 10000 "Singing" {
    "Singing in Brevano\n\nEvery staff can sing. Give a staff a voice in its settings, write lyrics under its notes, and switch singing on with the lamp at the top left of the stage.\n\nEach singer stands where its staff sounds: drag it sideways to move it between the left and right speakers, towards the back to sing softer, towards the front to sing louder.\n\nClick the square under a singer's name to choose the language it sings in. Shift-click or right-click a singer for its menu: sing or rest, its picture, its voice settings and its lyrics.\n\nThe slider at the bottom sets how far ahead of the music the singers are prepared.\n\nWhile the score plays, a note blinks over each singer that is ready, and the bar near the top shows how far the singing has been prepared against the play position.\n\nClick anywhere to close this text."
}

# Its style: one run from the start, the standard font, 10 points, black.
resource 'styl' 10000 "Singing" {
    hex "000100000000000e000b00000000000a000000000000"
}

# The fragment recording of a singer's language: 1 validate, 2 record, 3
# close, 4 listen to the reference, 5 play the recording, 6 play the
# selection, 7 set-up, 8 go on to the next fragment, 9 the fragment list,
# 10 the example word, 11 the status line, 12 the waveform, 13 export the
# recordings, 14 import a sound file.
resource 'DLOG' 10100 "Fragment recording" {
    word 40 word 40 word 520 word 760   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10100                          # item list
    pstring "Fragment Recording"
}

resource 'DITL' 10100 "Fragment recording" {
    word 13
    long 0 word 440 word 600 word 460 word 700 byte 4 pstring "Validate"   # 1
    long 0 word 440 word 480 word 460 word 580 byte 4 pstring "Record"   # 2
    long 0 word 440 word 240 word 460 word 320 byte 4 pstring "Close" byte 0   # 3
    long 0 word 340 word 240 word 360 word 370 byte 4 pstring "Play Reference"   # 4
    long 0 word 340 word 380 word 360 word 510 byte 4 pstring "Play Recording"   # 5
    long 0 word 340 word 520 word 360 word 650 byte 4 pstring "Play Selection"   # 6
    long 0 word 440 word 340 word 460 word 460 byte 4 pstring "Set-up..." byte 0   # 7
    long 0 word 400 word 480 word 420 word 700 byte 5 pstring "Go on to the next fragment"   # 8
    long 0 word 10 word 10 word 470 word 226 byte 0 pstring ""   # 9 the fragment list
    long 0 word 10 word 240 word 50 word 710 byte 128 pstring ""   # 10 the example word
    long 0 word 300 word 240 word 332 word 710 byte 128 pstring ""   # 11 the status line
    long 0 word 60 word 240 word 290 word 710 byte 0 pstring ""   # 12 the waveform
    long 0 word 400 word 240 word 420 word 470 byte 5 pstring "Export the recordings" byte 0   # 13
    long 0 word 370 word 240 word 390 word 370 byte 4 pstring "Import..." byte 0   # 14
}
