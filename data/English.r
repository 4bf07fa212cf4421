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

# Transfer errors by their code (GetTexteErreurTransfert); code 0 is
# entry 0, which no list holds.
resource 'STR#' 102 "Transfer errors" {
    "Unsupported protocol"                       # 1
    "The transfer could not start"               # 2
    "The address is not well formed"             # 3
    "A feature the transfer needs is missing"    # 4
    "The proxy could not be found"               # 5
    "The server could not be found"              # 6
    "The server could not be reached"            # 7
    "The server's answer could not be read"      # 8
    "The server refused access"                  # 9
    "The server refused the request"             # 10
    "The server's answer was not understood"     # 11
    "The server did not answer in time"          # 12
    "The server refused the passive transfer"    # 13
    "The server's answer was not understood"     # 14
    "The server's address could not be found"    # 15
    "The transfer protocol failed"               # 16
    "The transfer mode could not be set"         # 17
    "Only part of the file came"                 # 18
    "The file could not be fetched"              # 19
    "The server's answer was not understood"     # 20
    "The server's answer to a command was an error"  # 21
    "The server answered with an error"          # 22
    "The received data could not be written"     # 23
    "The transfer failed"                        # 24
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

# The small icon editor: an effect's 32 x 32 icon (10002) and a singer's
# 32 x 64 picture (10007). Items: OK, Cancel, the enlarged grid (7-pixel
# pitch), the 256-colour palette (8 swatches a row), the current colour,
# the picture at actual size, then the tools fill, mirror left-right,
# mirror top-bottom, shift and import.
resource 'DLOG' 10002 "Effect icon" {
    word 60 word 60 word 342 word 490   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10002                          # item list
    pstring "Effect Icon"
}

resource 'DITL' 10002 "Effect icon" {
    word 10
    long 0 word 252 word 340 word 272 word 420 byte 4 pstring "OK"   # 1
    long 0 word 252 word 250 word 272 word 330 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 12 word 236 word 236 byte 0 pstring ""   # 3 the grid
    long 0 word 10 word 250 word 242 word 314 byte 0 pstring ""   # 4 the palette
    long 0 word 10 word 326 word 42 word 358 byte 0 pstring ""   # 5 the current colour
    long 0 word 54 word 326 word 86 word 358 byte 0 pstring ""   # 6 the preview
    long 0 word 10 word 380 word 42 word 412 byte 0 pstring ""   # 7 fill
    long 0 word 50 word 380 word 82 word 412 byte 0 pstring ""   # 8 mirror left-right
    long 0 word 90 word 380 word 122 word 412 byte 0 pstring ""   # 9 mirror top-bottom
    long 0 word 130 word 380 word 162 word 412 byte 0 pstring ""   # 10 shift
    long 0 word 170 word 380 word 202 word 412 byte 0 pstring ""   # 11 import
}

resource 'DLOG' 10007 "Singer picture" {
    word 40 word 60 word 526 word 490   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10007                          # item list
    pstring "Singer Picture"
}

resource 'DITL' 10007 "Singer picture" {
    word 10
    long 0 word 456 word 340 word 476 word 420 byte 4 pstring "OK"   # 1
    long 0 word 456 word 250 word 476 word 330 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 12 word 460 word 236 byte 0 pstring ""   # 3 the grid
    long 0 word 10 word 250 word 242 word 314 byte 0 pstring ""   # 4 the palette
    long 0 word 10 word 326 word 42 word 358 byte 0 pstring ""   # 5 the current colour
    long 0 word 54 word 326 word 118 word 358 byte 0 pstring ""   # 6 the preview
    long 0 word 10 word 380 word 42 word 412 byte 0 pstring ""   # 7 fill
    long 0 word 50 word 380 word 82 word 412 byte 0 pstring ""   # 8 mirror left-right
    long 0 word 90 word 380 word 122 word 412 byte 0 pstring ""   # 9 mirror top-bottom
    long 0 word 130 word 380 word 162 word 412 byte 0 pstring ""   # 10 shift
    long 0 word 170 word 380 word 202 word 412 byte 0 pstring ""   # 11 import
}

# The singer's recording set-up: 1 start the calibration, 2 the manual
# settings, 3 cancel, 4 the input level (hidden: the platform's input has
# no level control), 5 the status line (drawn by the program), 6 what
# Start does.
resource 'DLOG' 10101 "Recording set-up" {
    word 60 word 60 word 250 word 560   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10101                          # item list
    pstring "Recording Set-up"
}

resource 'DITL' 10101 "Recording set-up" {
    word 5
    long 0 word 155 word 380 word 175 word 490 byte 4 pstring "Start" byte 0   # 1
    long 0 word 155 word 190 word 175 word 320 byte 4 pstring "Manual Settings..."   # 2
    long 0 word 155 word 10 word 175 word 110 byte 4 pstring "Cancel"   # 3
    long 0 word 110 word 10 word 130 word 490 byte 128 pstring ""   # 4 the input level
    long 0 word 10 word 10 word 100 word 490 byte 128 pstring ""   # 5 the status line
    long 0 word 110 word 10 word 150 word 490 byte 136 pstring "Start measures the room's noise while you keep quiet for two seconds, then your pitch: sing and hold a note when asked." byte 0   # 6 what Start does
}

# The manual set-up: 1 OK, 2 cancel, 3 clear the noise, 4 load a noise
# file, 5 the singer's pitch in Hz, 6 its label.
resource 'DLOG' 10103 "Manual recording set-up" {
    word 80 word 80 word 220 word 480   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10103                          # item list
    pstring "Manual Settings"
}

resource 'DITL' 10103 "Manual recording set-up" {
    word 5
    long 0 word 105 word 300 word 125 word 390 byte 4 pstring "OK"   # 1
    long 0 word 105 word 200 word 125 word 290 byte 4 pstring "Cancel"   # 2
    long 0 word 60 word 210 word 80 word 390 byte 4 pstring "Clear Noise" byte 0   # 3
    long 0 word 60 word 10 word 80 word 200 byte 4 pstring "Load Noise File..."   # 4
    long 0 word 20 word 250 word 36 word 330 byte 16 pstring "100.0" byte 0   # 5
    long 0 word 20 word 10 word 36 word 240 byte 136 pstring "Your pitch (Hz):"   # 6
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

resource 'STR#' 1130 "Vantrel Browser columns" {
    "Kind"           # 1
    "Relevance"      # 2
    "Title"          # 3
    "Site"           # 4
    "Date"           # 5
    "Duration"       # 6
    "Size"           # 7
    "Rating"         # 8
    "Votes"          # 9
}

resource 'STR#' 1131 "Vantrel Browser texts" {
    "%d scores shown of %d found"                        # 1
    "No score found"                                     # 2
    "Too many scores match: make the search narrower"    # 3
    "Type words of a title, a composer or lyrics, or play a tune, then press Search."   # 4
    "This version of the program is too old for the score search: please update it."    # 5
    "The score search is closed for maintenance. Please try again later."              # 6
}

resource 'STR#' 1132 "Vantrel Browser periods" {
    "Any date"        # 1
    "Last hour"       # 2
    "Last day"        # 3
    "Last week"       # 4
    "Last month"      # 5
    "Last year"       # 6
}

# The jukebox window: a resizable window laid out again at every size, so
# the item rectangles below are only where the items start. Items: play,
# previous, next, the display panel, the column header, the list, new,
# open, save, add, remove, options, tools, the status line, help, search,
# the size box, the list's horizontal scroll bar, three parts of the viewer
# panel, and the background.
resource 'DLOG' 6101 "Jukebox" {
    word 20 word 20 word 420 word 420
    word 8
    byte 0 byte 0 byte 1 byte 0
    long 0
    word 6101
    pstring "Jukebox"
}

resource 'DITL' 6101 "Jukebox" {
    word 21
    long 0 word 8 word 8 word 40 word 40 byte 0 pstring ""   # 1 play / stop
    long 0 word 8 word 44 word 40 word 76 byte 0 pstring ""   # 2 previous
    long 0 word 8 word 80 word 40 word 112 byte 0 pstring ""   # 3 next
    long 0 word 4 word 120 word 48 word 264 byte 0 pstring ""   # 4 display panel
    long 0 word 52 word 0 word 68 word 400 byte 0 pstring ""   # 5 column header
    long 0 word 68 word 0 word 308 word 400 byte 0 pstring ""   # 6 list
    long 0 word 332 word 8 word 356 word 40 byte 0 pstring ""   # 7 new list
    long 0 word 332 word 44 word 356 word 76 byte 0 pstring ""   # 8 open list
    long 0 word 332 word 80 word 356 word 112 byte 0 pstring ""   # 9 save list
    long 0 word 332 word 116 word 356 word 148 byte 0 pstring ""   # 10 add files
    long 0 word 332 word 152 word 356 word 184 byte 0 pstring ""   # 11 remove
    long 0 word 332 word 188 word 356 word 252 byte 0 pstring ""   # 12 options
    long 0 word 332 word 256 word 356 word 320 byte 0 pstring ""   # 13 tools
    long 0 word 362 word 90 word 392 word 310 byte 0 pstring ""   # 14 status line
    long 0 word 364 word 4 word 380 word 20 byte 0 pstring ""   # 15 help
    long 0 word 11 word 272 word 41 word 392 byte 0 pstring ""   # 16 search
    long 0 word 376 word 376 word 392 word 392 byte 0 pstring ""   # 17 size box
    long 0 word 308 word 0 word 324 word 384 byte 0 pstring ""   # 18 horizontal scroll bar
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 19 viewer panel
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 20 viewer size box
    long 0 word 0 word 0 word 0 word 0 byte 128 pstring ""   # 21 viewer page
    long 0 word 0 word 0 word 400 word 400 byte 128 pstring ""   # 22 background
}

resource 'STR#' 1081 "Jukebox options" {
    "Karaoke" "Repeat" "Shuffle" "Intro (15 seconds)" "Pause..."
}

resource 'STR#' 1044 "Jukebox tools" {
    "Update Every Entry" "Make Folders Relative" "Rebuild from the List's Folder" "-" "Export as Text..."
}

resource 'STR#' 1149 "Jukebox row" {
    "Edit" "Play" "Add Files Here..." "Remove" "Open Folder"
}

resource 'STR#' 104 "Jukebox marks" {
    "Plain Mark" "Mark 1" "Mark 2" "Mark 3" "Mark 4" "Mark 5" "Mark 6" "-"
    "No Marks" "1 Mark" "2 Marks" "3 Marks" "4 Marks" "5 Marks"
}

# The embedding set-up: the viewer's size (3, 4), its bands and commands
# (5 to 19), extra attributes (20), the attribute text (21) and the
# maximum size per page in kilobytes (22).
resource 'DLOG' 1141 "Embedding set-up" {
    word 60 word 60 word 360 word 500   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 1141                           # item list
    pstring "Web Page Set-up"
}

resource 'DITL' 1141 "Embedding set-up" {
    word 21
    long 0 word 270 word 330 word 290 word 410 byte 4 pstring "OK"   # 1
    long 0 word 270 word 240 word 290 word 320 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 140 word 28 word 200 byte 16 pstring "500" byte 0   # 3
    long 0 word 36 word 140 word 52 word 200 byte 16 pstring "40"   # 4
    long 0 word 60 word 20 word 76 word 200 byte 5 pstring "Title band"   # 5
    long 0 word 80 word 40 word 96 word 240 byte 5 pstring "Document name" byte 0   # 6
    long 0 word 100 word 40 word 116 word 240 byte 5 pstring "Duration"   # 7
    long 0 word 120 word 40 word 136 word 240 byte 5 pstring "Time"   # 8
    long 0 word 60 word 250 word 76 word 420 byte 5 pstring "Toolbar" byte 0   # 9
    long 0 word 80 word 270 word 96 word 420 byte 5 pstring "Play"   # 10
    long 0 word 100 word 270 word 116 word 420 byte 5 pstring "Tempo" byte 0   # 11
    long 0 word 120 word 270 word 136 word 420 byte 5 pstring "Print" byte 0   # 12
    long 0 word 140 word 270 word 156 word 420 byte 5 pstring "Save"   # 13
    long 0 word 160 word 270 word 176 word 420 byte 5 pstring "Transpose" byte 0   # 14
    long 0 word 180 word 270 word 196 word 420 byte 5 pstring "Information" byte 0   # 15
    long 0 word 140 word 20 word 156 word 200 byte 5 pstring "Time slider" byte 0   # 16
    long 0 word 160 word 20 word 176 word 200 byte 5 pstring "Page"   # 17
    long 0 word 180 word 40 word 196 word 240 byte 5 pstring "Keep the ratio"   # 18
    long 0 word 200 word 20 word 216 word 240 byte 5 pstring "Next document link"   # 19
    long 0 word 222 word 20 word 238 word 420 byte 16 pstring ""   # 20
    long 0 word 244 word 20 word 264 word 420 byte 8 pstring ""   # 21
    long 0 word 36 word 300 word 52 word 360 byte 16 pstring "100" byte 0   # 22
}
