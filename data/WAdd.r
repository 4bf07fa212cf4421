# The toolbox's second system resource file, opened after WInit.rsr for
# the appearance resources.

resource 'STR ' 0 "Identification" {
    "Brevano toolbox additional resources"
}
