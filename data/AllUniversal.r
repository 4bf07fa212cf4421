# The resources shared by every product of the family, "AllUniversal.rsr"
# in the installation's "Rsrc" folder; the program starts without it.
resource 'STR ' 1 "Identification" {
    "Brevano shared resources"
}
