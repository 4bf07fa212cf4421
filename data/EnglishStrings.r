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
