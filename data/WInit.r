# The toolbox's first system resource file. The toolbox refuses to start
# without it; later modules add the menus, dialogs, icons and strings they
# read.

resource 'STR ' 0 "Identification" {
    "Brevano toolbox system resources"
}
