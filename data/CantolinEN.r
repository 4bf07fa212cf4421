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
