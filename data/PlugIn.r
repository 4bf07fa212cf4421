# The score viewer's resource file "PlugIn.rsr": the window of its
# document, its toolbar labels and hover help (English; the list of a
# language is the base number plus the language index, 201 and 341 are the
# lists an empty entry falls back to), its title band words, and, compiled
# with it, the colour icons tools/mkviewericons draws.

resource 'DLOG' 303 "Viewer document" {
    word 0 word 0 word 100 word 100
    word 8
    byte 0 byte 0 byte 0 byte 0
    long 0
    word 303
    pstring ""
}

resource 'DITL' 303 {
    word 0
    long 0 word 0 word 0 word 100 word 100 byte 128 pstring ""
}

# Toolbar labels, one a command in command order.
resource 'STR#' 200 "Labels" {
    "Info" "Play" "<<" ">>" "Pause" "Stop" "Vol" "Mixer" "2 pages" "Bars" "Linear" "Tempo" "Metro"
    "Setup" "Print" "Prev" "Next" "Zoom" "Tr -" "Tr +" "Sound" "Save" "About" "Sing" "Lyrics" "Mail"
    "Full" "< View" "Staves" "View >" "Rotate" "Keys"
}

resource 'STR#' 201 "Default labels" {
    "Info" "Play" "<<" ">>" "Pause" "Stop" "Vol" "Mixer" "2 pages" "Bars" "Linear" "Tempo" "Metro"
    "Setup" "Print" "Prev" "Next" "Zoom" "Tr -" "Tr +" "Sound" "Save" "About" "Sing" "Lyrics" "Mail"
    "Full" "< View" "Staves" "View >" "Rotate" "Keys"
}

# Hover help: entry 2n + 1 for command n, 2n + 2 for its other state;
# 341 is both the English list and the one an empty entry falls back to.
resource 'STR#' 340 "Help" {
    "Information about the score" "Information about the score"
    "Play the score" "Stop playing"
    "Go back" "Go back"
    "Go forward" "Go forward"
    "Pause" "Resume playing"
    "Stop playing" "Stop playing"
    "Change the volume" "Change the volume"
    "Open the mixer" "Close the mixer"
    "Show two pages" "Show one page"
    "Show big bar numbers" "Hide big bar numbers"
    "Linear view" "Page view"
    "Change the tempo" "Change the tempo"
    "Metronome on" "Metronome off"
    "Page setup" "Page setup"
    "Print the score" "Print the score"
    "Previous page" "Previous page"
    "Next page" "Next page"
    "Zoom" "Zoom"
    "Transpose down" "Transpose down"
    "Transpose up" "Transpose up"
    "Sounding transposition" "Sounding transposition"
    "Save the score" "Save the score"
    "About this score" "About this score"
    "Sing the lyrics" "Stop singing"
    "Show the lyrics" "Show the score"
    "Write to the author" "Write to the author"
    "Full-screen page" "Full-screen page"
    "Previous view" "Previous view"
    "Play only this view's staves" "Play every staff"
    "Next view" "Next view"
    "Rotate the page" "Rotate the page"
    "Show the keyboard" "Hide the keyboard"
}

resource 'STR#' 341 "Default help" {
    "Information about the score" "Information about the score"
    "Play the score" "Stop playing"
    "Go back" "Go back"
    "Go forward" "Go forward"
    "Pause" "Resume playing"
    "Stop playing" "Stop playing"
    "Change the volume" "Change the volume"
    "Open the mixer" "Close the mixer"
    "Show two pages" "Show one page"
    "Show big bar numbers" "Hide big bar numbers"
    "Linear view" "Page view"
    "Change the tempo" "Change the tempo"
    "Metronome on" "Metronome off"
    "Page setup" "Page setup"
    "Print the score" "Print the score"
    "Previous page" "Previous page"
    "Next page" "Next page"
    "Zoom" "Zoom"
    "Transpose down" "Transpose down"
    "Transpose up" "Transpose up"
    "Sounding transposition" "Sounding transposition"
    "Save the score" "Save the score"
    "About this score" "About this score"
    "Sing the lyrics" "Stop singing"
    "Show the lyrics" "Show the score"
    "Write to the author" "Write to the author"
    "Full-screen page" "Full-screen page"
    "Previous view" "Previous view"
    "Play only this view's staves" "Play every staff"
    "Next view" "Next view"
    "Rotate the page" "Rotate the page"
    "Show the keyboard" "Hide the keyboard"
}

# Words of the title band.
resource 'STR#' 501 "Title words" {
    "Page" "View" "Lyrics" "Balance"
}

# The page area's pattern while no document loads: grey checks.
resource 'ppat' 300 {
    hex "00010000001c0000004e00000000000000000000000000000000000000000000"
    hex "8008000000000008000800000000000000000048000000480000000000080001"
    hex "0008000000000000008e00000000000000000101010100000000010101010000"
    hex "0000010101010000000001010101010101010000000001010101000000000101"
    hex "010100000000010101010000000000000000000000010000c8c8c8c8c8c80001"
    hex "b4b4b4b4b4b4"
}

# The about box as a dialog, for a viewer too small to hold it: the title,
# the author and comment texts, the versions (item 5), and OK (item 4).
resource 'DLOG' 301 "About the score" {
    word 80 word 80 word 330 word 480   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 301                            # item list
    pstring "About"
}

resource 'DITL' 301 "About the score" {
    word 4
    long 0 word 10 word 20 word 30 word 380 byte 8 pstring ""   # 1 title
    long 0 word 36 word 20 word 56 word 380 byte 8 pstring ""   # 2 author
    long 0 word 62 word 20 word 142 word 380 byte 8 pstring ""   # 3 comment
    long 0 word 218 word 300 word 238 word 380 byte 4 pstring "OK"   # 4
    long 0 word 150 word 20 word 210 word 380 byte 8 pstring ""   # 5 versions
}
