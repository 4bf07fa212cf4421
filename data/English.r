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

# The document report's lines and titles (BreInfos), by number: printf
# formats filled by the report; entries without a use are kept empty so
# that the others keep their numbers.
resource 'STR#' 1043 "Report texts" {
    "Information on %s"                          # 1 window title
    "Bars: %d"                                   # 2
    "Playing order (entry, bar):"                # 3
    ""                                           # 4
    "Entries of the playing order: %d"           # 5
    "Duration: %d min %02d s"                    # 6
    "No jump or repeat mark."                    # 7
    "Jumps and repeats"                          # 8 title
    "Staves"                                     # 9 title
    "Staves shown: %d"                           # 10
    "Elements: %d"                               # 11
    "Notes: %d"                                  # 12
    ""                                           # 13
    "Elements in all: %d"                        # 14
    "Memory of the elements: %ld bytes"          # 15
    "%s"                                         # 16 staff name
    "Document: %s"                               # 17
    "General"                                    # 18 title
    ""                                           # 19
    ""                                           # 20
    ""                                           # 21
    "File format version: %d"                    # 22
    "Instruments"                                # 23 title
    "Instruments in use: %d (%ld bytes)"         # 24
    "Standard staff"                             # 25
    "Staff of another kind"                      # 26
    ""                                           # 27
    ""                                           # 28
    ""                                           # 29
    ""                                           # 30
    ""                                           # 31
    "Memory"                                     # 32 title
    "Memory in all: %ld bytes"                   # 33
    ""                                           # 34
    ""                                           # 35
    "Jump and repeat marks: %d"                  # 36
    "%s"                                         # 37 instrument name
    "Played by no staff."                        # 38
    "Played by: %s"                              # 39
    "MIDI channel: %d"                           # 40
    "Channel %d:"                                # 41
    " none"                                      # 42
    "Channels"                                   # 43 title
    "Report done."                               # 44
    "Elements with attachments: %d (%ld bytes)"  # 45
    "Text items: %d"                             # 46
    "Graphic objects: %d"                        # 47
    "Chord diagrams: %d"                         # 48
    "Dynamics: %d"                               # 49
    "Effect objects: %d"                         # 50
    "Interpretation rule lines: %d"              # 51
    "Bars starting early:"                       # 52
    "%s %s"                                      # 53 product and version
    "Program: %s"                                # 54
    "Rule line %d of %s"                         # 55
    "Chord accompaniment of %s"                  # 56
    "Accordion definition %d"                    # 57
}

# What imported files keep (the Imports page of the preferences): entries
# 1 to 24 one interpretation flag each, 25 to 28 how closely staves are
# followed.
resource 'STR#' 1146 "Import interpretation" {
    "Several voices per staff"
    "Unusual chords"
    "Tuplets"
    "Fingerings"
    "Key changes"
    "Lyrics"
    "Lyrics shared between voices"
    "Vertical clef offsets"
    "Stem directions"
    "Chords"
    "Rounded lines"
    "Thin beams"
    "Line and page breaks"
    "Multi-bar rests"
    "Short bar lines"
    "Grace notes"
    "Ledger lines"
    "Tempi"
    "Dynamics"
    "Group names"
    "Modern notation"
    "Early notation"
    "Figured bass"
    "High definition"
    "Follow no staff"
    "Follow staves loosely"
    "Follow staves"
    "Follow staves closely"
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

# The page orientation of a page-format block (Score Settings): entry
# k + 1 names the stored value k.
resource 'STR#' 1121 "Page orientation" {
    "As in Page Setup"
    "Portrait"
    "Landscape"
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

# The inversions of the chord symbol dialog's full form, by inversion
# number plus one: the root, third, fifth and seventh raised in turn, or the
# tones over the bass lowered.
resource 'STR#' 1027 "Chord inversions" {
    "Root Position"      # 1
    "First Inversion"    # 2
    "Second Inversion"   # 3
    "Third Inversion"    # 4
    "Fourth Inversion"   # 5
    "Third Below"        # 6
    "Fifth Below"        # 7
    "Seventh Below"      # 8
    "Ninth Below"        # 9
}
