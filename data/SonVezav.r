# The application's sound resource file, "SonVezav.rsrc" in the
# installation's "Rsrc" folder. Its 'Rver' 128 is the application resource
# version: every file of a language kit must carry the same value.
resource 'Rver' 128 {
    word 1
}

resource 'STR ' 0 "Identification" {
    "Brevano sound resources"
}
