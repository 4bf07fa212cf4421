# The application's first resource file, "Tivane.rsrc", opened at start-up
# from the installation's "Rsrc" folder: the pictures, icons, menus,
# dialogs and strings of the score program itself. Sections below are kept
# by module, each headed by a comment.

resource 'STR ' 0 "Identification" {
    "Brevano application resources"
}

# Effect marks: the 32 x 32 icon a new mark shows; its mask is the icon's
# silhouette. A version 1 picture: a dark blue rounded square with an
# orange disc and a black outline.
resource 'PICT' 627 "Effect mark" {
    word 71
    word 0 word 0 word 32 word 32
    hex "1101"
    hex "0B 0008 0008"
    hex "1A 2222 4444 AAAA"
    hex "41 0002 0002 001E 001E"
    hex "1A FFFF CCCC 0000"
    hex "51 0008 0008 0018 0018"
    hex "1A 0000 0000 0000"
    hex "07 0002 0002"
    hex "40 0002 0002 001E 001E"
    hex "FF"
}
