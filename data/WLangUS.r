# The toolbox's interface resources for every language but French (in
# English), opened while such a language is the interface language.

resource 'STR ' 0 "Identification" {
    "Brevano toolbox English resources"
}

# The file selector's texts, by number (string n of the list). An empty
# string stands for a text the selector takes in English from its code.
resource 'STR#' -1000 "File selector" {
    ""                                                       # 1
    "Cancel"                                                 # 2
    "Select"                                                 # 3
    "Save"                                                   # 4
    "Open"                                                   # 5
    "This folder can't be opened, sorry."                    # 6
    ""                                                       # 7
    "This file doesn't exist. Please select a valid file."   # 8
    "ICON:folder"                                            # 9
    "ICON:drive,Load"                                        # 10
    "ICON:drive,Save"                                        # 11
    ""                                                       # 12
    ""                                                       # 13
    ""                                                       # 14
    ""                                                       # 15
    ""                                                       # 16
    ""                                                       # 17
    "Please enter a name for the new folder"                 # 18
    "Sorry, impossible to create a folder with this name"    # 19
    ""                                                       # 20
    ""                                                       # 21
    ""                                                       # 22
    ""                                                       # 23
    ""                                                       # 24
    ""                                                       # 25
    ""                                                       # 26
    ""                                                       # 27
    ""                                                       # 28
    ""                                                       # 29
    ""                                                       # 30
    ""                                                       # 31
    ""                                                       # 32
    ""                                                       # 33
    ""                                                       # 34
    ""                                                       # 35
    ""                                                       # 36
    ""                                                       # 37
    ""                                                       # 38
    ""                                                       # 39
    ""                                                       # 40
    ""                                                       # 41
    ""                                                       # 42
    ""                                                       # 43
    ""                                                       # 44
    ""                                                       # 45
    ""                                                       # 46
    ""                                                       # 47
    ""                                                       # 48
    ""                                                       # 49
    ""                                                       # 50
    ""                                                       # 51
    ""                                                       # 52
    ""                                                       # 53
    ""                                                       # 54
    ""                                                       # 55
    ""                                                       # 56
    ""                                                       # 57
    ""                                                       # 58
    ""                                                       # 59
    ""                                                       # 60
    ""                                                       # 61
    ""                                                       # 62
    ""                                                       # 63
    ""                                                       # 64
    ""                                                       # 65
    ""                                                       # 66
    ""                                                       # 67
    ""                                                       # 68
    ""                                                       # 69
    ""                                                       # 70
    ""                                                       # 71
    ""                                                       # 72
    ""                                                       # 73
    ""                                                       # 74
    ""                                                       # 75
    ""                                                       # 76
    ""                                                       # 77
    ""                                                       # 78
    ""                                                       # 79
    ""                                                       # 80
    ""                                                       # 81
    ""                                                       # 82
    ""                                                       # 83
    ""                                                       # 84
    ""                                                       # 85
    ""                                                       # 86
    ""                                                       # 87
    "File name:"                                             # 88
    ""                                                       # 89
    "Recents"                                                # 90
    "Desktop"                                                # 91
    "Documents"                                              # 92
    "Zelvor Documents"                                       # 93
    "Home"                                                   # 94
    "Users"                                                  # 95
    "Root"                                                   # 96
    "Preferences"                                            # 97
    "Download"                                               # 98
    "Public"                                                 # 99
    "Network"                                                # 100
    "Applications"                                           # 101
    "Movies"                                                 # 102
    "Music"                                                  # 103
    "Pictures"                                               # 104
    "Drop Box"                                               # 105
    "Temporary"                                              # 106
    "Plugins"                                                # 107
    "Logs"                                                   # 108
    "System"                                                 # 109
    ""                                                       # 110
    ""                                                       # 111
    ""                                                       # 112
    ""                                                       # 113
    ""                                                       # 114
    ""                                                       # 115
    ""                                                       # 116
    "\"%s\" already exists. Do you want to replace it?"      # 117
    "A file or a folder with the same name already exists at location \"%s\". Replacing it will overwrite its current contents." # 118
    "Replace"                                                # 119
    ""                                                       # 120
    ""                                                       # 121
    ""                                                       # 122
    ""                                                       # 123
    "Can't select path '%s' error : %hd"                     # 124
    ""                                                       # 125
    "Do you confirm you want to reset the dialog to default values?" # 126
}
