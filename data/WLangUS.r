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
    "KB"                                                     # 20
    "MB"                                                     # 21
    ""                                                       # 22
    "File"                                                   # 23
    ""                                                       # 24
    ""                                                       # 25
    "GB"                                                     # 26
    ""                                                       # 27
    ""                                                       # 28
    "zero byte"                                              # 29
    "1 byte"                                                 # 30
    "bytes"                                                  # 31
    "Volume"                                                 # 32
    "No item found in %s"                                    # 33
    "One item found in %s"                                   # 34
    "%d items found in %s"                                   # 35
    ""                                                       # 36
    "Detailed view"                                          # 37
    ""                                                       # 38
    "Compute folders size"                                   # 39
    "Show sidebar"                                           # 40
    "Show preview"                                           # 41
    "Show items as list"                                     # 42
    "Increase items size"                                    # 43
    "Decrease items size"                                    # 44
    "Sort by name"                                           # 45
    "Sort by date"                                           # 46
    "Sort by size"                                           # 47
    "Sort by kind"                                           # 48
    "Sort by information"                                    # 49
    "Sort by path"                                           # 50
    "Allow icons preview"                                    # 51
    "Show hidden items"                                      # 52
    "Explore packages"                                       # 53
    "Revert to factory settings"                             # 54
    "Search using %s"                                        # 55
    ""                                                       # 56
    ""                                                       # 57
    ""                                                       # 58
    "Contextual help"                                        # 59
    "Name"                                                   # 60
    "Size"                                                   # 61
    "Date modified"                                          # 62
    "Kind"                                                   # 63
    "Information"                                            # 64
    "Path"                                                   # 65
    "Small font"                                             # 66
    "One item"                                               # 67
    "items"                                                  # 68
    "No item"                                                # 69
    "Inverted sort"                                          # 70
    ""                                                       # 71
    ""                                                       # 72
    ""                                                       # 73
    ""                                                       # 74
    "one file"                                               # 75
    "files"                                                  # 76
    "One folder"                                             # 77
    "folders"                                                # 78
    ""                                                       # 79
    "Create folder"                                          # 80
    ""                                                       # 81
    ""                                                       # 82
    ""                                                       # 83
    ""                                                       # 84
    "in"                                                     # 85
    ""                                                       # 86
    "There are too many matches, the result will be truncated." # 87
    "File name:"                                             # 88
    "no file"                                                # 89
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
    "Allow items to move"                                    # 112
    ""                                                       # 113
    ""                                                       # 114
    ""                                                       # 115
    ""                                                       # 116
    "\"%s\" already exists. Do you want to replace it?"      # 117
    "A file or a folder with the same name already exists at location \"%s\". Replacing it will overwrite its current contents." # 118
    "Replace"                                                # 119
    "Can't rename '%s to '%s'"                               # 120
    "Can't create folder '%s'"                               # 121
    "Folder '%s' already exists at this location"           # 122
    "Can't move '%s' to trash"                               # 123
    "Can't select path '%s' error : %hd"                     # 124
    ""                                                       # 125
    "Do you confirm you want to reset the dialog to default values?" # 126
    "Validate your selection"                                # 127
    "Cancel"                                                 # 128
    "Manage the list display mode"                           # 129
    "Filters on files"                                       # 130
    "Go back in the history"                                 # 131
    "Go one level up in hierarchy"                           # 132
    "New folder"                                             # 133
    "Launch search"                                          # 134
    "String to search"                                       # 135
    "Current path"                                           # 136
    "Informations about the current path"                    # 137
    "Manage the sidebar display mode"                        # 138
    "Search by color label"                                  # 139
    "OK"                                                     # 140
    "Go forward in the history"                              # 141
    "Folder"                                                 # 142
    "The folder \"%s\" does not exist: nothing can be saved there." # 143
    ""                                                       # 144
    ""                                                       # 145
    ""                                                       # 146
    ""                                                       # 147
    "copy"                                                   # 148
    "Erase banned files list"                                # 149
}
