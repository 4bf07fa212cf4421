# The toolbox's interface resources for every language but French (in
# English), opened while such a language is the interface language.

resource 'STR ' 0 "Identification" {
    "Brevano toolbox English resources"
}
