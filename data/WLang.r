# The toolbox's French interface resources, opened while the interface
# language is French.

resource 'STR ' 0 "Identification" {
    "Ressources francaises de la boite a outils Brevano"
}
