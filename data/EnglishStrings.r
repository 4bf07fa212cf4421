# The English language kit, string file ("EnglishStrings.rsr" in the installation's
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

# Gregorian staves: help texts over the staff and the full-neume warning.
resource 'STR#' 1057 "Gregorian help" {
    "A neume holds at most four notes: no note can be added to this %s."
    "Adds a note to "
    ", making "
    ", with the note "
    "No place for a new note in this %s."
    "Neume "
    "Adds the note "
    " as a neume of its own."
    "No note at this height."
}

# Captions of the progress window, by number (the operations that show
# them pick the number).
resource 'STR#' 1061 "Progress captions" {
    "Importing a WAV file…"                 # 1
    "Importing a raw audio file…"           # 2
    "Importing an MP3 file…"                # 3
    "Rendering the score…"                  # 4
    "Importing an AIFF file…"               # 5
    "Reading the audio file…"               # 6
    "Working…"                              # 7
    "Separating the stereo channels…"       # 8
    "Converting the samples…"               # 9
    "Working…"                              # 10
    "Working…"                              # 11
    "Working…"                              # 12
    "Processing the audio…"                 # 13
    "Copying the audio…"                    # 14
    "Mixing the audio tracks…"              # 15
    "Applying the effect…"                  # 16
    "Applying the effect…"                  # 17
    "Applying the effect…"                  # 18
    "Applying the effect…"                  # 19
    "Applying the effect…"                  # 20
    "Working…"                              # 21
    "Testing the speed of the temporary folder…" # 22
    "Working…"                              # 23
    "Saving the audio track…"               # 24
    "Reading the audio track…"              # 25
    "Preparing the sample stream…"          # 26
    "Recording…"                            # 27
    "Copying the samples…"                  # 28
    "Working…"                              # 29
    "Working…"                              # 30
    "Working…"                              # 31
    "Working…"                              # 32
    "Working…"                              # 33
    "Working…"                              # 34
    "Working…"                              # 35
    "Laying out the staves…"                # 36
    "Working…"                              # 37
    "Working…"                              # 38
    "Working…"                              # 39
    "Working…"                              # 40
    "Working…"                              # 41
    "Importing an Ogg Vorbis file…"         # 42
}
