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
