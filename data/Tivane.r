# The application's first resource file, "Tivane.rsrc", opened at start-up
# from the installation's "Rsrc" folder: the pictures, icons, menus,
# dialogs and strings of the score program itself. Sections below are kept
# by module, each headed by a comment.

resource 'STR ' 0 "Identification" {
    "Brevano application resources"
}
