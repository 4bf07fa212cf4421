# The English language kit, main file ("English.rsr" in the installation's
# "Rsrc" folder, listed by the application's 'STR#' 1). Every kit file
# carries the application's resource version.
resource 'Rver' 128 {
    word 1
}

resource 'vers' 1 {
    hex "010000000000"
    pstring "1.0"
    pstring "English"
}

# The transposing-instrument presets of the staff transposition dialog:
# each the semitones a written note sounds from it, a space, the label.
# Entry 1 is shown when no preset matches; entry 2 is matched but not
# offered; -9999 or an empty entry ends the list.
resource 'STR#' 1056 "Transposing instruments" {
    "0 Other transposition"
    "0 Concert pitch"
    "-2 B flat (clarinet, trumpet, soprano saxophone)"
    "-3 A (clarinet in A)"
    "-7 F (horn, cor anglais)"
    "-5 G (alto flute)"
    "3 E flat (E flat clarinet)"
    "-9 E flat alto saxophone"
    "-14 B flat tenor saxophone, bass clarinet"
    "-21 E flat baritone saxophone"
    "-12 Octave lower (guitar, double bass)"
    "12 Octave higher (piccolo, xylophone)"
    "24 Two octaves higher (glockenspiel)"
    "-9999"
}

# How a change of a staff's transposition applies.
resource 'STR#' 1063 "Transposition modes" {
    "Rewrite the notes, same sound"
    "Keep the notes, new key"
    "Keep the notes, new sound"
}

# What copy and paste carry: entry k + 1 titles bit k of the paste mask.
resource 'STR#' 1120 "Paste mode" {
    "Notes and rests"
    "Free texts"
    "Lyrics"
    "Chord names"
    "Chord diagrams"
    "Graphics"
    "Dynamics"
    "Effect marks"
    "Bar formats"
    "Line and page breaks"
    "Time signatures"
    "Keys and clefs"
}
