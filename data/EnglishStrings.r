# The English language kit, string file ("EnglishStrings.rsr" in the installation's
# "Rsrc" folder, listed by the application's 'STR#' 1). Every kit file
# carries the application's resource version.
resource 'Rver' 128 {
    word 1
}

resource 'vers' 1 {
    hex "010000000000"
    pstring "1.0"
    pstring "English"
}

# Gregorian staves: help texts over the staff and the full-neume warning.
resource 'STR#' 1057 "Gregorian help" {
    "A neume holds at most four notes: no note can be added to this %s."
    "Adds a note to "
    ", making "
    ", with the note "
    "No place for a new note in this %s."
    "Neume "
    "Adds the note "
    " as a neume of its own."
    "No note at this height."
}

# Captions of the progress window, by number (the operations that show
# them pick the number).
resource 'STR#' 1061 "Progress captions" {
    "Importing a WAV file…"                 # 1
    "Importing a raw audio file…"           # 2
    "Importing an MP3 file…"                # 3
    "Rendering the score…"                  # 4
    "Importing an AIFF file…"               # 5
    "Reading the audio file…"               # 6
    "Working…"                              # 7
    "Separating the stereo channels…"       # 8
    "Converting the samples…"               # 9
    "Working…"                              # 10
    "Deleting the audio…"                   # 11
    "Inserting the audio…"                  # 12
    "Processing the audio…"                 # 13
    "Copying the audio…"                    # 14
    "Mixing the audio tracks…"              # 15
    "Changing the volume…"                  # 16
    "Fading…"                               # 17
    "Reversing the audio…"                  # 18
    "Inverting the polarity…"               # 19
    "Removing the DC offset…"               # 20
    "Working…"                              # 21
    "Testing the speed of the temporary folder…" # 22
    "Working…"                              # 23
    "Saving the audio track…"               # 24
    "Reading the audio track…"              # 25
    "Preparing the sample stream…"          # 26
    "Recording…"                            # 27
    "Copying the samples…"                  # 28
    "Reading the MIDI file…"                # 29
    "Working…"                              # 30
    "Working…"                              # 31
    "Working…"                              # 32
    "Working…"                              # 33
    "Quantizing…"                           # 34
    "Working…"                              # 35
    "Laying out the staves…"                # 36
    "Working…"                              # 37
    "Working…"                              # 38
    "Working…"                              # 39
    "Working…"                              # 40
    "Working…"                              # 41
    "Importing an Ogg Vorbis file…"         # 42
}

# The help line: string n describes what a click on a part of a score
# does (%s places the texts the line is made with). Numbers without a
# text are kept empty so that later texts keep their numbers.
resource 'STR#' 1026 "Help line" {
    "Move the mouse over a score to see what a click does."                        # 1
    "Menu button: click for the staff's commands and settings."                    # 2
    "Bar numbers: click or drag to select whole bars."                             # 3
    ""                                                                             # 4
    ""                                                                             # 5
    "Click outside the name to select the staff; double-click to select it all."   # 6
    ""                                                                             # 7
    "Drag the staff's name to move the staff."                                     # 8
    "Selected text: drag to move it, drag an edge to resize it."                   # 9
    "Text: click to select it, double-click to edit it."                           # 10
    "Selected chord diagram: drag to move it."                                     # 11
    "Chord diagram: click to select it, double-click to edit it."                  # 12
    "Click to insert a chord diagram"                                              # 13
    "Click to insert a text"                                                       # 14
    ""                                                                             # 15
    "Drag over the notes to change their velocities."                              # 16
    "Click to type the lyrics of the staff."                                       # 17
    "Click to insert a drum note."                                                 # 18
    "%s, staff '%s'. "                                                             # 19
    "Click to erase it."                                                           # 20
    "Click to select it, double-click to edit it, drag to move it."                # 21
    "Click to listen."                                                             # 22
    ""                                                                             # 23
    ""                                                                             # 24
    "Note entry: click on a staff to enter the chosen value."                  # 25
    "Eraser: click an object to delete it."                                    # 26
    "Edit: drag notes and objects to change them."                             # 27
    "Listen: click a note to hear it."                                         # 28
    ""                                                                             # 29
    "Scroll the score horizontally."                                               # 30
    "Scroll the score vertically."                                                 # 31
    "Drag to resize the window."                                                   # 32
    "Drag to change the height of the staff header."                               # 33
    "Chord grid: drag a cell's edge to split or join cells, double-click a cell to edit its chord, right-click for its menu." # 34
    "Chord grid: the chords of the score, bar by bar, in cells you can edit."      # 35
    ""                                                                             # 36
    ""                                                                             # 37
    "Play or stop the score. Right-drag to set the volume."                    # 38
    "Play range: whole score, selection, or every score of the document."      # 39
    "Loop: play again from the start at the end."                              # 40
    "Metronome. Double-click for its settings; right-drag for its volume."     # 41
    ""                                                                             # 42
    ""                                                                             # 43
    ""                                                                             # 44
    "click to choose this value for the next notes."                           # 45
    "Output volume of the document. Double-click for the output settings."     # 46
    ""                                                                             # 47
    "Click to choose this rest for the next entries; again for notes."         # 48
    ""                                                                             # 49
    "Start bar line: click a bar to insert it."                                    # 50
    "Final bar line: click a bar to insert it."                                    # 51
    "Start of a repeat: click a bar to insert it."                                 # 52
    "End of a repeat: click a bar to insert it."                                   # 53
    "Start of an ending bracket: click a bar to insert it."                        # 54
    "End of an ending bracket: click a bar to insert it."                          # 55
    "Tempo of the score, in beats per minute."                                 # 56
    "Coda sign: click a bar to insert it."                                         # 57
    "Text tool: click the score to write a text."                                  # 58
    "Chord diagram tool: click a staff to place a chord diagram."                  # 59
    "Clef tool: click a staff to insert a clef there."                         # 60
    "Click to insert an object"                                                    # 61
    "Staff name."                                                                  # 62
    "Play button: click to mute or play the staff (Shift: every staff)."          # 63
    "Curves button: click to choose the curves the staff shows."                  # 64
    "Instrument button: click to choose the staff's instrument."                  # 65
    "Notation button: click to change the staff's notation."                      # 66
    "Selected object: drag to move it, drag a handle to resize it."                # 67
    "Object: click to select it, drag to move it."                                 # 68
    "Help palette: shows what lies under the mouse. Drag the corner to resize it." # 69
    ""                                                                             # 70
    ""                                                                             # 71
    ""                                                                             # 72
    ""                                                                             # 73
    "Drag to change the width of the bar."                                         # 74
    "Palette: drag to move it. Shift-drag to scale it, Ctrl-drag or double-click to turn it." # 75
    "Click to close the palette."                                                  # 76
    "Palette: drag to move it."                                                    # 77
    "Click to show the bar band's menu."                                           # 78
    "Chord grid: point at a bar's cells to edit them."                             # 79
    "New: make a new score."                                                        # 80
    "Open: open a score file."                                                      # 81
    "Close the front score."                                                        # 82
    "Save the front score."                                                         # 83
    "Print the score."                                                              # 84
    "Undo the last change."                                                         # 85
    "Cut the selection."                                                            # 86
    "Copy the selection."                                                           # 87
    "Paste what was cut or copied."                                                 # 88
    "Paste into the selection."                                                     # 89
    "Colour the selected notes."                                                    # 90
    "Score options of the selection."                                               # 91
    "Humanize settings."                                                            # 92
    "Clear the selection."                                                          # 93
    "Tie the selected notes."                                                       # 94
    "Beam the selected notes."                                                      # 95
    "Unbeam the selected notes."                                                    # 96
    "Transpose the selection up a semitone."                                        # 97
    "Transpose the selection down a semitone."                                      # 98
    "Bars of the staff."                                                            # 99
    "Change the durations of the selection."                                        # 100
    "Change the level of the selection."                                            # 101
    "Retrograde the selection."                                                     # 102
    "Invert the selection."                                                         # 103
    "Add new staves."                                                               # 104
    "Strict bars: on or off."                                                       # 105
    "Automatic placement: on or off."                                               # 106
    "Paste notes only: on or off."                                                  # 107
    "Redo the last change undone."                                                  # 108
    "Open or close the jukebox."                                               # 109
    "Ctrl-drag a palette item here to make a shortcut; drag a shortcut out to delete it." # 110
    ""                                                                             # 111
    ""                                                                             # 112
    ""                                                                             # 113
    ""                                                                             # 114
    ""                                                                             # 115
    ""                                                                             # 116
    ""                                                                             # 117
    ""                                                                             # 118
    ""                                                                             # 119
    "Graphic object tool: click the score to draw a line or a shape."              # 120
    "Drag to change the space between the staves."                                 # 121
    "Slur tool: click a note, then the note where the slur ends."                  # 122
    "Effect mark tool: click a staff to place an effect."                          # 123
    "Pause, or go on playing."                                                 # 124
    "Hold the upper half to wind forward, the lower half to wind back."        # 125
    "Click to hear the element, drag to change its pitch."                         # 126
    "Invisible bar line: click a bar to insert it."                                # 127
    "Double bar line: click a bar to insert it."                                   # 128
    "Thick bar line: click a bar to insert it."                                    # 129
    "Dashed bar line: click a bar to insert it."                                   # 130
    "Sharp for the next notes; click again for none."                          # 131
    "Flat for the next notes; click again for none."                           # 132
    "Natural for the next notes; click again for none."                        # 133
    "Double sharp for the next notes; click again for none."                   # 134
    "Double flat for the next notes; click again for none."                    # 135
    "Tuplet on or off. Double-click to choose the ratio."                      # 136
    "One augmentation dot."                                                    # 137
    "Two augmentation dots."                                                   # 138
    "Zoom tool. Hold and drag up or down to zoom the score."                   # 139
    "Click the first note of the slur."                                            # 140
    "Click the last note of the slur."                                             # 141
    "Click to insert the chosen bar line."                                         # 142
    "Click to insert a key signature."                                             # 143
    "MIDI activity: the notes and programs sent on each channel. The slider chooses the output port (-1: all)."# 144
    ""                                                                             # 145
    "Insert %s on the staff%s"                                                     # 146
    "Insert a rest on the staff%s"                                                 # 147
    " (added to the chord)"                                                        # 148
    " (replaces the note; Alt+E after it, or a double-click with the Edit tool, edits it)" # 149
    ""                                                                             # 150
    "Notehead for the next notes; click again for the ordinary head."              # 151
    "Stem of the next notes: automatic, down or up. Click to change."              # 152
    "Head on the other side of the stem for the next notes."                       # 153
    "Colour of the next notes. Shift-click for the short list."                    # 154
    "Origin of the marks: click to change where they are placed on the note."      # 155
    "Mark: %s. Click to give it to the next notes; click again to take it away."         # 156
    "Insert %s (%s: %s)"                                                           # 157
    "Search the documentation."                                                # 158
    "Time signature tool: click a staff to insert a time signature."           # 159
    "Click to insert a time signature."                                            # 160
    "Key signature tool: click a staff to insert a key signature."             # 161
    "Click to insert a clef."                                                      # 162
    ""                                                                             # 163
    ""                                                                             # 164
    ""                                                                             # 165
    ""                                                                             # 166
    ""                                                                             # 167
    ""                                                                             # 168
    ""                                                                             # 169
    ""                                                                             # 170
    ""                                                                             # 171
    "Dynamic: click it, then click under a staff to place it."                     # 172
    "Octave line: click it, then click a staff to place it."                       # 173
    "Tempo mark: click it, then click a staff to place it."                        # 174
    "Click to insert a dynamic"                                                    # 175
    "Click to delete the staff."                                                   # 176
    ""                                                                             # 177
    ""                                                                             # 178
    "Fold button: click to fold or unfold the staff."                             # 179
    "Selection: drag over the score to select."                                # 180
    ""                                                                             # 181
    ""                                                                             # 182
    ""                                                                             # 183
    "Time: %02dmn %02dsec.%02d"                                                    # 184
    "Click to erase the audio markers."                                            # 185
    "Karaoke window."                                                          # 186
    "Hold the button on a cell to pick from its palette; drag the cell out to open it." # 187
    "Drag to change the length of the bar."                                        # 188
    "Single bar line: click a bar to insert it."                                   # 189
    "Fine: click a bar to insert it."                                              # 190
    "Segno sign: click a bar to insert it."                                        # 191
    "Da Capo: click a bar to insert it."                                           # 192
    "Dal Segno: click a bar to insert it."                                         # 193
    "Da Capo al Fine: click a bar to insert it."                                   # 194
    "Dal Segno al Fine: click a bar to insert it."                                 # 195
    "Da Capo al Coda: click a bar to insert it."                                   # 196
    "Dal Segno al Coda: click a bar to insert it."                                 # 197
    "To Coda: click a bar to insert it."                                           # 198
    "Rules button: click to edit the staff's interpretation rules."               # 199
    "Display button: click to change what the staff shows."                       # 200
    "Drag over the notes to change their played durations."                        # 201
    ""                                                                             # 202
    "Click to select, drag to select a range of the staff."                        # 203
    "Click to edit the window's header bar."                                       # 204
    "Click to zoom: Shift zooms out, Command fits the page."                       # 205
    "This document is protected: click to enter its password."                     # 206
    "Click to edit the staff's text line."                                         # 207
    "Click to edit the chord names."                                               # 208
    "Drag the handle to reshape the slur."                                         # 209
    "Click to erase the slur."                                                     # 210
    "Click to erase the clef from this staff."                                     # 211
    "Click to erase the clef from every staff."                                    # 212
    "Click to erase the key signature from this staff."                            # 213
    "Click to erase the key signature from every staff."                           # 214
    "Click to erase the time signature from this staff."                           # 215
    "Click to erase the time signature from every staff."                          # 216
    "Click to change what the bar band shows."                                     # 217
    "Document: edit it with the tools of the palettes."                            # 218
    "Page layout: click to change it."                                             # 219
    "Double-click to edit the jump or repeat mark."                                # 220
    "Click to erase the jump or repeat mark."                                      # 221
    "Click to edit the mark %s, drag to move it."                                  # 222
    "Click to erase the mark %s."                                                  # 223
    "Drag the note head to change the pitch."                                      # 224
    "Drag the accidental to move it."                                              # 225
    "Click to erase the accidental."                                               # 226
    "Drag the stem to change its length."                                          # 227
    "Click to add a grace note."                                                   # 228
    "Drag the attachment to move it."                                              # 229
    "Click to erase the attachment."                                               # 230
    "Click to erase the element."                                                  # 231
    "This part of the window cannot be edited here."                               # 232
    "Click to edit the staff's display block."                                     # 233
    "Page layout object: click to change it."                                      # 234
    ""                                                                             # 235
    ""                                                                             # 236
    "Click to erase the object."                                                   # 237
    "Click to listen from here."                                                   # 238
    "Click to change the clef, Shift-click for the clef menu."                     # 239
    "Click to change the key signature, Shift-click for the key menu."             # 240
    "Click to change the time signature, Shift-click for the time menu."           # 241
    "Click to deselect, drag to select a range of the staff."                      # 242
    "Head side of the next notes (rests take none)."                               # 243
    ""                                                                             # 244
    "Window item."                                                                 # 245
    "Pane corner."                                                                 # 246
    "Click or drag to edit the staff's curve."                                     # 247
    "One-bar repeat: click a bar to repeat the bar before it."                 # 248
    "Click or drag to select bars and listen to them."                             # 249
    "Click to insert a drum clef."                                                 # 250
    "Size of the next notes in percent: drag sideways, double-click to type it."   # 251
    "Small notes: click a note to add a grace note to it."                     # 252
    "Small notes of a chord."                                                  # 253
    ""                                                                             # 254
    "Scene view: each staff is a bubble; drag it to set its pan (left to right) and volume (front to back), drag across the stage to select several bubbles."   # 255
    "%s on the staff '%s'."                                                        # 256
    "Click to switch the view: strips, the stage, the legend of the instrument families."   # 257
    "Fixed size: every bubble keeps one size instead of following the staff's level."   # 258
    "A staff's bubble: drag it to set pan and volume, Shift-click to add it to the selection, Command-click to mute or unmute the selection, double-click for its instrument."   # 259
    "Master volume: click or drag to set the output volume. It turns red while the output overloads."   # 260
    "The curve the horizontal axis writes in live mode: click to choose it."   # 261
    "The curve the vertical axis writes in live mode: click to choose it."   # 262
    "Click to select the staves of an instrument family."   # 263
    "The instrument families and the images of their bubbles."   # 264
    "Drag to move the palette."   # 265
    "Live mode: while the music plays, dragging a bubble records the axes' curves at the play position."   # 266
    ""                                                                             # 267
    "Beam tool: click a note, then the note where the beam ends."                  # 268
    "Stem: click to make the marks follow the stem, or not, or as the preferences say."# 269
    "Click to edit the staff group."                                               # 270
    "Text block."                                                                  # 271
    "Staff group text: click to edit it."                                          # 272
    "Drag the handle to change the staff group."                                   # 273
    "Click to delete the staff group."                                             # 274
    "Click to make a staff group."                                                 # 275
    "Dynamic line tool: click a staff to place a crescendo or diminuendo."         # 276
    "Page view: click to change the page."                                         # 277
    "Right-click for more choices."                                                # 278
    "Two- or four-bar repeat: click a bar to repeat the bars before it."       # 279
    ""                                                                             # 280
    ""                                                                             # 281
    ""                                                                             # 282
    ""                                                                             # 283
    ""                                                                             # 284
    "Users' community web page."                                               # 285
    "More tools."                                                              # 286
    ""                                                                             # 287
    "Click to edit the bar's properties on this staff."                            # 288
    ""                                                                             # 289
    "Outside the instrument's range"                                               # 290
    "Drag the symbol to move it."                                                  # 291
    "Kind of tablature: fretted, harmonica or accordion. Click for the next one."  # 292
    "Position of the next note: the fret, the hole or the button, as tens plus units." # 293
    "Option of the next note: a fretted style, or the harmonica's bend."           # 294
    "Direction of the next note: blow or draw, or the bellows pulled or pushed."   # 295
    "Write to support."                                                        # 296
    ""                                                                             # 297
    "Insert a beat on the rhythm staff%s"                                          # 298
    ""                                                                             # 299
    ""                                                                             # 300
    ""                                                                             # 301
    ""                                                                             # 302
    ""                                                                             # 303
    ""                                                                             # 304
    ""                                                                             # 305
    ""                                                                             # 306
    "Drag the edge to resize the graphic element."                                 # 307
    "Click to listen to the graphic element."                                      # 308
    "Click to edit the graphic element."                                           # 309
    "Click to set the graphic element's value."                                    # 310
    ""                                                                             # 311
    "Click to edit the graphic layer."                                             # 312
    ""                                                                             # 313
    ""                                                                             # 314
    "Click to play or silence the staff; Shift: every staff."                      # 315
    "Click for the sung staff's voice settings."                                   # 316
    "Click to choose the staff's instrument."                                      # 317
    "Turn the staff's volume; Shift: every staff, Option: the selected staves."    # 318
    "Turn the staff's stereo position; Shift: every staff."                        # 319
    "Turn the staff's front/rear position; Shift: every staff."                    # 320
    "Turn the score's master volume."                                              # 321
    "Click to select the staff in the mixer; Shift-click to add it."               # 322
    "Click to select the staves of an instrument family."                          # 323
}

# The names of the note mark kinds: entry kind + 1. The kinds that are
# never drawn have none.
resource 'STR#' 1003 "Mark names" {
    ""                                  # 1
    "hammer-on"                         # 2
    "pull-off"                          # 3
    "slide"                             # 4
    "slide up"                          # 5
    "slide down"                        # 6
    "harmonic"                          # 7
    "bend"                              # 8
    "technique sign 1"                  # 9
    "technique sign 2"                  # 10
    "technique sign 3"                  # 11
    "dead note"                         # 12
    "palm mute"                         # 13
    "up bow"                            # 14
    "left-hand sign"                    # 15
    "right-hand sign"                   # 16
    "tap"                               # 17
    "slap"                              # 18
    "pop"                               # 19
    "grace sign"                        # 20
    "open and stopped"                  # 21
    "vibrato"                           # 22
    "fingering 0"                       # 23
    "fingering 1"                       # 24
    "fingering 2"                       # 25
    "fingering 3"                       # 26
    "fingering 4"                       # 27
    "fingering 5"                       # 28
    "short trill"                       # 29
    "inverted turn"                     # 30
    "turn"                              # 31
    "trill"                             # 32
    "trill with an accidental"          # 33
    "trill with an accidental"          # 34
    "trill with an accidental"          # 35
    "wide vibrato"                      # 36
    "mordent"                           # 37
    "inverted mordent"                  # 38
    "long mordent"                      # 39
    "double mordent"                    # 40
    "stopped"                           # 41
    "bold stopped"                      # 42
    "small circle"                      # 43
    "hold"                              # 44
    "down bow"                          # 45
    "wedge"                             # 46
    "wedge below"                       # 47
    ""                                  # 48
    ""                                  # 49
    "fermata"                           # 50
    "inverted fermata"                  # 51
    "tremolo, one stroke"               # 52
    "tremolo, two strokes"              # 53
    "tremolo, three strokes"            # 54
    "tremolo, four strokes"             # 55
    "marcato"                           # 56
    "marcato below"                     # 57
    "half accent"                       # 58
    "reversed half accent"              # 59
    "tenuto"                            # 60
    "staccato"                          # 61
    "tenuto and staccato"               # 62
    "staccato and tenuto"               # 63
    "inverted T"                        # 64
    "T"                                 # 65
    "tenuto and accent"                 # 66
    "accent and tenuto"                 # 67
    "staccato and accent"               # 68
    "accent and staccato"               # 69
    "tenuto and marcato below"          # 70
    "tenuto and marcato"                # 71
    "marcato and staccato"              # 72
    "marcato and staccato below"        # 73
    "T and tenuto"                      # 74
    "tenuto and inverted T"             # 75
    "T and accent"                      # 76
    "accent and inverted T"             # 77
    ""                                  # 78
    ""                                  # 79
    ""                                  # 80
    ""                                  # 81
    ""                                  # 82
    ""                                  # 83
    "right hand p"                      # 84
    "right hand i"                      # 85
    "right hand m"                      # 86
    "right hand a"                      # 87
    "string 0"                          # 88
    "string 1"                          # 89
    "string 2"                          # 90
    "string 3"                          # 91
    "string 4"                          # 92
    "string 5"                          # 93
    "string 6"                          # 94
    "accent"                            # 95
    "breath mark"                       # 96
    "caesura"                           # 97
    "loop"                              # 98
    "arpeggio"                          # 99
    "text"                              # 100
    "text with a line"                  # 101
    "sign above"                        # 102
    "sign below"                        # 103
    "circle"                            # 104
    "filled circle"                     # 105
    "down bow below"                    # 106
    "picture"                           # 107
    "square"                            # 108
    "arrow up"                          # 109
    "arrow down"                        # 110
    "arc"                               # 111
    "right hand c"                      # 112
    "circled text"                      # 113
}

# The titles of the sound parameter dialog (1085): entry title + 1.
resource 'STR#' 1189 "Sound parameter titles" {
    "Sound Parameters" "Vibrato" "Tremolo"
}

# The chord builder (dialog 1159): its modes by mode + 1, and the names of
# its rows' intervals by interval + 1 (entry 1 an unused row, entry 2 the
# note itself), in semitones (1085) and in scale steps (1086).
resource 'STR#' 1084 "Chord builder modes" {
    "Chromatic"
    "Diatonic"
}

resource 'STR#' 1085 "Chord builder semitones" {
    "Unused"   # 1
    "Unison"
    "Minor Second"
    "Major Second"
    "Minor Third"
    "Major Third"
    "Fourth"
    "Tritone"
    "Fifth"
    "Minor Sixth"
    "Major Sixth"   # 11
    "Minor Seventh"
    "Major Seventh"
    "Octave"
    "Minor Ninth"
    "Ninth"
    "Augmented Ninth"
    "Major Tenth"
    "Eleventh"
    "Augmented Eleventh"
    "Twelfth"   # 21
    "Minor Thirteenth"
    "Thirteenth"
    "Minor Fourteenth"
    "Major Fourteenth"
    "Two Octaves"
}

resource 'STR#' 1086 "Chord builder steps" {
    "Unused"   # 1
    "Unison"
    "Second"
    "Third"
    "Fourth"
    "Fifth"
    "Sixth"
    "Seventh"
    "Octave"
    "Ninth"
    "Tenth"   # 11
    "Eleventh"
    "Twelfth"
    "Thirteenth"
    "Fourteenth"
    "Two Octaves"
}

# Names of the note values of the note-values palette, longa to 64th (its
# items 2 to 10 show entry item - 1).
# The short texts of the jump-target palette's buttons.
resource 'STR#' 103 "Jump buttons" {
    "Fine"
    "D.C."
    "D.S."
    "D.C.\rFine"
    "D.S.\rFine"
    "D.C.\rCoda"
    "D.S.\rCoda"
    "To\rCoda"
}

resource 'STR#' 1076 "Note values" {
    "Longa"
    "Breve"
    "Whole note"
    "Half note"
    "Quarter note"
    "Eighth note"
    "16th note"
    "32nd note"
    "64th note"
}

# Names of the effect curves, by slot; the play palette's volume knob is
# labelled with the first.
resource 'STR#' 1140 "Effect curves" {
    "Volume"
    "Stereo position"
    "Pitch"
    "Flanger"
    "Reverb"
    "Filter resonance"
    "Filter frequency"
    "Overdrive level"
    "Overdrive tone"
    "Equalizer"
    "Equalizer gain"
}

# Sample sizes of the digital output settings' pop-up.
resource 'STR#' 1178 "Sample sizes" {
    "8" "16" "24" "32"
}

# The labels of the 17 text styles on the preferences' Fonts page (entry
# n + 1 for style n); 11 also names the help palette in the list of
# palettes that documents avoid.
# The seven interface fonts of the preferences' Themes page.
resource 'STR#' 1083 "Theme fonts" {
    "Standard"   # 1
    "Menus"   # 2
    "Menu items"   # 3
    "Windows"   # 4
    "Palettes"   # 5
    "Help"   # 6
    "Buttons"   # 7
}

resource 'STR#' 1017 "Preference names" {
    "Standard"   # 1
    "Tablature numbers"   # 2
    "Staff names"   # 3
    "Tablature titles, chords"   # 4
    "Tablature texts"   # 5
    "Spare style"   # 6
    "Symbols"   # 7
    "Notation objects"   # 8
    "Karaoke"   # 9
    "Bar numbers"   # 10
    "Help"   # 11
    "Staves and models"   # 12
    "Text objects"   # 13
    "Score editing"   # 14
    "Guitar fretboard"   # 15
    "Dynamics"   # 16
    "Interface"   # 17
}

# The application strings, GetChaineApp n: 'STR#' 1000 holds n = 1 to 499,
# 'STR#' 1001 holds n = 501 on (entry n - 500). Entries the program does
# not use yet are empty; each used entry carries its number.
resource 'STR#' 1000 "Application strings" {
    ""
    "All staves"   # 2
    "The file \"%s\" cannot be opened."   # 3
    "" "" "" "" "" ""
    "Delete the file \"%s\"?"   # 10
    "Tablature..."   # 11
    "Choose..."   # 12
    "Sample text" "" ""
    "Choose an output in the list first."   # 16
    ""
    "Grid..."   # 18
    "Staff Display..."   # 19
    "Tempo"   # 20
    "Moving the temporary files..."   # 21
    "Testing the temporary folder..."   # 22
    "Style" "Size in points:" "" ""
    "Some notes of the staff \"%s\" do not fall on this grid and will be moved to it. Continue?"   # 27
    "The grid of the staff \"%s\" does not divide the beats of its bars: use the nearest grid that does?"   # 28
    "The grid of some drum staves was changed to fit the new time signature."   # 29
    "" "" "" "" ""
    "Making the chords of the neck..."   # 35
    "Name of the rhythm pattern:"   # 36
    "" "Undo Typing"
    "None"   # 39
    "Installing the sound base..."   # 40
    "Name of the copy:"   # 41
    "Delete this chord from the list?"   # 42
    "This rhythm pattern is used by the score. Delete it anyway?"   # 43
    "" ""
    "Name of the instrument:"   # 46
    "" "" "" ""
    "Chords"   # 51
    "" ""
    "Title"   # 54
    "" "" "" ""
    "Staff %d"   # 59
    "Untitled"   # 60
    ""
    "Regroup Notes"   # 62
    "Name of the new staff:"   # 63
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" ""
    "This score has more than 15 staves: CMF players may not play them all."   # 89
    "This score has more than 15 instruments: CMF players may not play them all."   # 90
    ""
    "This document is already open. Open a second copy?"   # 92
    "Documents cannot be saved in this format."   # 93
    "The document could not be saved."   # 94
    "" "" "" "" "" ""
    "Lyrics"   # 101
    "Chord names"   # 102
    "" "" "" "" "" "" "" ""
    "Chord of the Grid"   # 111
    "" ""
    "This instrument is used by the score. Delete it anyway?"   # 114
    "The chord dictionary \"accguit.dat\" cannot be read: no chord has a fingering."   # 115
    ""
    "The chords have changed. Cancel the changes?"   # 117
    "No chord of this neck has a fingering: the chord dictionary has none to offer."   # 118
    "Show Chord Diagrams"   # 119
    "Delete the Selected Chord Diagrams"   # 120
    "Colour of the Selected Chord Diagrams..."   # 121
    "" "" ""
    "Title"   # 125
    "Composer"   # 126
    "Remarks"   # 127
    "Edit Lyrics..."   # 128
    "Lyrics Under Each Note"   # 129
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "This name is already used. Choose another one."   # 145
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" ""
    "Some instruments of this score play on outputs that are not set up here. Give them the outputs of this system?"   # 174
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "A drum staff keeps one pitch per drum: the notes of this staff will be mapped to drums. Change it into a drum staff?"   # 192
    "The sounds of the staff \"%s\" could not be loaded. Playback cannot start."   # 193
    "The output of the staff \"%s\" could not be opened. Playback cannot start."   # 194
    "" ""
    "The sound input cannot record at %ld Hz, %ld bits."   # 197
    "%ld KB, %ld s"   # 198
    ""
    "There is not enough memory for the recording buffer."   # 200
    "The sound input refused the gain change."   # 201
    ""
    "The MIDI input device could not be opened. Check the hardware settings."   # 203
    "" ""
    "Remove the password protection of this document?"   # 206
    "Instrument: "   # 207
    "This instrument was changed. Keep the changes?"   # 208
    "The samples of this instrument were changed. Leave them for the sound base anyway?"   # 209
    "Create a new instrument for this staff?"   # 210
    "The document could not replace the file; it was kept as \"SOS_SAVE.MUS\" in the same folder."   # 211
    "" ""
    "Sample to "   # 214 the sample pop-up, before the sample's top key
    "New Sample"   # 215
    "Commands"   # 216
    "Process"   # 217
    "Selection: %d to %d"   # 218 the sample page's selection panel
    "Position: %d"   # 219
    "Loop: %d to %d (%d)"   # 220
    "No loop"   # 221
    "Length: %d frames"   # 222
    "%d Hz, %d bits"   # 223 the sample page's format panel
    "%d KB"   # 224
    "Converting the sample to a lower bit depth or sample rate loses sound quality. Convert it anyway?"   # 225
    "Created %d/%d/%d at %02d:%02d:%02d, saved %d times, last modified %d/%d/%d at %02d:%02d:%02d. Editing time: %d h %02d min %02d s."   # 226
    "Export the selection only?"   # 227 sample export
    "" "" "" ""
    "There is not enough memory for the whole sound. Keep as much of it as fits?"   # 232
    "This AIFF file ends before its sound data. Keep what could be read?"   # 233
    "" "" "" "" "" "" "" ""
    "Music notation, sequencing and playback."   # 242
    "" "" ""
    "Untitled"   # 246
    "" ""
    "OK"   # 249
    "" "" "" "" "" ""
    "Reload the sound template of every instrument from the sound base?"   # 256
    "None"   # 257
    "Custom"   # 258 own samples, hand-set chord rows
    "Custom key"   # 259
    ""
    "This document was written by a newer version of the application and cannot be opened."   # 261
    "cm"   # 262
    "in"   # 263
    "A score holds at most %d bars: only %d of the inserted bars were kept."   # 264
    ""
    "This kind of staff holds no notes: the notes of this staff will be lost. Change its kind?"   # 266
    "" "" "" "" "" "" "" ""
    "This file could not be imported."   # 275
    "" "" "" ""
    "The folder of this document cannot be found. It is removed from the recent documents."   # 280
    "Drag to move this end of the tuplet bracket."   # 281
    "Drag to move this end of the tuplet bracket. With Alt held, drag to change the length of its hooks."   # 282
    "Drag to move the tuplet number."   # 283
    "Drag to move the tuplet bracket."   # 284
    "No output format of the sound card can be used."   # 285
    "This score has accompaniment definitions or strum rhythms, which this version does not keep. Save it without them?"   # 286
    "Give the instrument a name."   # 287
    "Choose a file (%s)"   # 288 the open dialog's prompt, with the extensions it lists
    "The documentation could not be opened: its pages are missing or no web browser is installed."   # 289 the help index
    "This password is not the document's password."   # 290
    "" "" "" "Take the shortcut from \"%s\"?" ""
    "The music font was not found: the printed pages will show no music symbols. Reinstall the program to restore it."   # 296
    "" "" ""
    "Keyboard Shortcuts"   # 300
    ""
    "This staff holds notes. Show it as a standard staff again?"   # 302
    "Show Tablature Numbers"   # 303
    "Tablature Settings..."   # 304
    "Tablature Options..."   # 305
    "Make the chords of this neck again? The chords of the neck you changed are lost."   # 306
    "" ""
    "This is not a note name. Type a name such as C4, F#3 or Bb5."   # 309
    "" ""
    "Go to bar:"   # 312
    "Mark %d"   # 313
    "This beat value is unusual: its notes cannot all be written. Keep it?"   # 314
    "" "" "" "" "" ""
    "This instrument is played by several staves: the changes will be heard on each of them."   # 321
    "" "" "" ""
    "Give this score the default post-processing settings?" "Make these settings the default for new scores?"
    "Split Staff at Pitch..."   # 328
    "Stems by Pitch..."   # 329
    "" ""
    "Chord Line Style"   # 332
    "Lyrics Line"   # 333
    "Delete Lyrics"   # 334
    "Split Syllables Automatically"   # 335
    ""
    "Move the Lyrics to a Staff..."   # 337
    "Export Lyrics..."   # 338
    "Import Lyrics..."   # 339
    "Check Syllables"   # 340
    "" "Remove \"%s\" from the list?" "" "" "Make the folders of every entry relative to the list's folder?" "\"%s\" is already in the list. Add it again?" ""
    "Choose a text file"   # 348
    ""
    "Import lyrics from:"   # 350
    "Delete a File"   # 351
    "Choose the file to delete:"   # 352
    "This style or song file cannot be read, or it is incomplete."   # 353
    "The style \"%s\" of this song cannot be found. Choose the style file in the next dialog, or cancel the import."   # 354
    "" "Open a jukebox list:" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "Export lyrics as:"   # 370
    "Save the jukebox list as:" "" ""
    "Save the fretboard as:"   # 374
    "" "" ""
    "Export Tablature as Text..."   # 378
    "The score has no guitar tablature staff to save as text."   # 379
    "No tablature could be read from this file. Edit the text and read it again?"   # 380
    "Page Header"   # 381
    "Page Footer"   # 382
    ""
    "The music font \"SLirenda\" is missing or is not the music font: music symbols will not display. Reinstall the program to restore it."   # 384
    "Interpretation Rules..."   # 385
    "Build Sounds for Rules"   # 386
    "Load Rules"   # 387
    "Choose a rules file:"   # 388
    "Save the rules as:"   # 389
    "Key and Time Signature"   # 390
    "Clef Change"   # 391
    "Key Signature Change"   # 392
    "Time Signature Change"   # 393
    "Replace Staves from Model..."   # 394
    "Apply Dynamics to Velocities"   # 395
    "Convert Velocities to Dynamics"   # 396
    "This folder is not your models folder: the model will not be offered for new scores. Save it here anyway?"   # 397
    "This sound base holds only part of the instruments: some scores may sound incomplete."   # 398
    "This sound base is a demonstration: a full sound base gives better sounding scores."   # 399
    "The staves to link do not have the same key, clef and bar settings. Give them all those of the first staff?"   # 400
    "The effects are switched off in the audio settings: the changes made here will not be heard until they are switched on."   # 401
    ""
    "Not enough memory to keep this change for Undo. The change is made but cannot be undone."   # 403
    ""
    "There is not enough memory to copy this sound."   # 405
    ""
    "The temporary folder could not be written: the disk may be full."   # 407
    "Audio track %d"   # 408
    "New track" "The post-processing settings could not be saved: PostProcess.cfg keeps the previous ones." ""
    "The recording of this audio track will be lost. Change its kind?"   # 412
    "Time taken by the sound stream test (seconds):"   # 413
    "Largest free memory block (KB):"   # 414
    "Sound stream speed score (100 and above is fast):"   # 415
    "Time taken (seconds):"   # 416
    "Sound streams are fast: long recordings will play and record smoothly."   # 417
    "Sound streams are fast enough for most recordings."   # 418
    "Sound streams are slow: long recordings may stutter. Allow recordings in memory in the preferences."   # 419
    "No sound base could be opened: scores will play without the sampled sounds."   # 420
    "" "Add every tune of \"%s\"?"
    "The singing voices are not installed. They sing the lyrics of your staves with the voices of real singers; click Install to get them from the Brevano web site, then open this palette again."   # 423
    ""
    "Split Staff by Voice"   # 425
    "Clear the Chord Line"   # 426
    "Move the Chord Line to a Staff..."   # 427
    "Paper Size"   # 428
    "Convert the Played Chord Line"   # 429
    "Save the Chord Line as Text..."   # 430
    "Read the Chord Line from Text..."   # 431
    "Edit the Chord Line..."   # 432
    "Move to the Next Free String"   # 433 tablature note menu
    "Push" "Pull" "Row %d"   # 434 to 436 the accordion note menu's bellows and rows
    "Label of the text line"
    "This staff's tablature is of a kind this version cannot show: the staff was opened without it."   # 438
    "The MIDI channel of %d instruments was changed."   # 439
    "No MIDI channel had to be changed."   # 440
    "" ""
    "This file is not of the expected kind, or it is damaged."   # 443
    "" "Empty the list and fill it again with the documents of its folder?" "" "The list has no folder yet: save it first." "" "" "" ""
    "This score has no pages yet: it is shown in the normal view."   # 452
    "Interpretation"   # 453
    " (any octave)" "Delete every chord of this neck?" "" "Choose the Staves" "Choose a Staff" "" ""   # 454, 455 the question before deleting a neck's chords, 457 and 458 the staff chooser's titles
    "This part of the score has no tool here."   # 461
    "Create a staff for each imported instrument?"   # 462
    "Note"   # 463
    "Rest"   # 464
    ""
    "The range of some curves changed. Should their points follow the new range?"   # 466
    "" "Shortcuts with the Control key are kept for the menus: choose another combination." "Choose a keyboard file" ""
    "No genre"   # 471
    ""
    " (off)"   # 473
    "Relative %d" "" ""
    "No Rule"   # 477
    "The score plays more than 2000 bars: it is too long to be sung. Edit its jumps and repeats?"   # 478
    ""
    "Bars per line (0: no forced line breaks):"   # 480
    ""
    "Number of systems per page:"   # 482
    "The page cannot hold that many systems with the staves as they are. Reduce the room of the staves to their content?"   # 483
    "Some fonts used in \"%s\" are not installed: %s"   # 484
    ""
    "%d notes lie outside the range of their instrument."   # 486
    "Every note lies within the range of its instrument."   # 487
    "Remove This Sound Base..."   # 488
    "Remove the files of the current sound base from your sound-base folder?"   # 489
    "An element could not be put back with its new duration; the change was undone."   # 490
    "Some sounds of \"%s\" are missing from the sound base: %s"   # 491
    "Sound Replacements..."   # 492
    "" ""
    "The synthesiser ran out of voices while playing. Open the digital output settings to allow more voices?"   # 495
    "Give this value to every rule of the staff?"
    "Other sounds"   # 497
    "Audio tracks"   # 498
    ""
}

# The labels of the documentation search's interface index, by number:
# 1 to 10 the words of its entries, from 11 the headings of the lists it indexes.
resource 'STR#' 1104 "Interface index labels" {
    "menu"   # 1
    "dialog"   # 2
    "item"   # 3
    "tab"   # 4
    "Help"   # 5
    "Video tutorial"   # 6
    "Brevano"   # 7
    "Shortcut"   # 8
    "List choice"   # 9
    "Keyboard shortcut"   # 10
    "Note names"   # 11
    "Note name list"   # 12
    "Clefs"   # 13
    "Instruments"   # 14
    "Staff kinds"   # 15
    "Chord kinds"   # 16
    "Chord kind list"   # 17
    "Dynamics"   # 18
    "Dynamic list"   # 19
    "Articulations"   # 20
    "Articulation list"   # 21
    "Ornaments"   # 22
    "Ornament list"   # 23
    "Tempo marks"   # 24
    "Tempo mark list"   # 25
    "Voice kinds"   # 26
    "Stem directions"   # 27
    ""   # 28
    ""   # 29
    ""   # 30
    ""   # 31
    ""   # 32
    ""   # 33
    "Fonts"   # 34
    "Font list"   # 35
    "Metronome kinds"   # 36
    "Beam kinds"   # 37
    "Tie kinds"   # 38
    "Lyrics kinds"   # 39
    "Repeat kinds"   # 40
    "Tablature kinds"   # 41
    "Tuning kinds"   # 42
    "Sound kinds"   # 43
    "Filter kinds"   # 44
    "Effect kinds"   # 45
    "Envelope kinds"   # 46
    "Percussion kinds"   # 47
    "Percussion list"   # 48
    "Keys"   # 49
    "Key list"   # 50
    "Time signatures"   # 51
    "Accidentals"   # 52
    "Bar kinds"   # 53
    "Bar lines"   # 54
    "Bar line kinds"   # 55
    "Text styles"   # 56
    "Page kinds"   # 57
    ""   # 58
    ""   # 59
    "Palettes"   # 60
    "Palette list"   # 61
    "Tools"   # 62
    "Tool list"   # 63
    "Symbols"   # 64
    "Symbol list"   # 65
}

# The help texts of the menus' items for the documentation search: list
# m + 10000 for menu m, string i + 1 for item i (string 1 is the menu's own).
resource 'STR#' 11011 "Help menu help" {
    "The documentation, the video tutorials and the ways to reach the makers."   # 1
    "Opens the documentation's first page in the web browser."   # 2
    "Finds words in the documentation or in the program's menus and dialogs."   # 3
    "Lists the video tutorials, downloads them and plays them."   # 4
    ""
    "Shows at the bottom of the screen what a click does where the pointer rests."   # 6
    "Shows a tip beside the item under the pointer."   # 7
    ""
    "Opens the folder of your scores, models and video tutorials."   # 9
    "Opens the folder of the program's settings."   # 10
    ""
    "Opens the users' forum in the web browser."   # 12
    "Writes a message to the support team, with a report of your system if you wish."   # 13
}

resource 'STR#' 11012 "Views menu help" {
    "The ways a score is shown."   # 1
    "Shows the score page by page, as it prints."   # 2
    "Shows the score as one long system that scrolls."   # 3
    "Shows the pages side by side to arrange them."   # 4
    "Goes back to the view shown before."   # 5
    "Goes forward to the next view."   # 6
    ""
    "Enlarges or reduces the score."   # 8
}

resource 'STR#' 1001 "Application strings from 501" {
    "The settings were reset to their defaults. Also clear what the system keeps for Brevano outside the settings folder?"   # 501
    "Fixed size"   # 502
    "Live"   # 503
    "The top key is not a valid note."   # 504 the sample page's fields
    "The root key is not a valid note."   # 505
    "Not enough memory to keep the recording."   # 506
    "Layer %d"   # 507 the sample page's layer pop-up
    "" "" "" ""
    "This tutorial is not on your computer yet. Download it now?"   # 512
    "Some video tutorials are not on your computer yet. Download them now?"   # 513
    "Video Tutorials: %d tutorials, %d h %02d mn"   # 514
    "A file named '%s' is already there. Replace it?"   # 515
    "" "" "" ""
    "The staff's lyrics were written for the notes as they are. Transpose the staff all the same?"   # 520
    "Change the notes of this staff so that the edited rules still catch them?"   # 521
    "" ""
    "Colour"   # 524
    "No Colour"   # 525
    "No instrument"
    "Some of the pasted notes did not fit in their bars and were left out."   # 527
    "The set's own background"   # 528
    "Choose an icon set to see what it holds."   # 529
    "Delete the model '%s'?"   # 530
    ""
    "The model comes from the program's own models: a copy of it goes into your models. Go on?"   # 532
    "Delete the folder '%s' and everything in it?"   # 533
    "Here is a model I made with Brevano."   # 534
    "" "" ""
    "Change the widths of all the bars of the score?"   # 538
    "Restart the bar numbers at:"   # 539
    "Pass %d"   # 540
    "Any Pass"   # 541
    "" ""
    "Clear History"   # 544
    "Add a Staff to the Group"   # 545
    "%s %d"   # 546
    "" ""
    "Delete the Active Staves"   # 549
    "Fingering Set by Hand"   # 550 tablature note menu, checked on a fixed note
    "Page"   # 551
    "Bar"   # 552
    "Number of bars:"   # 553
    "Some staff or group names stick out of the paper. Widen the indents of the systems so that they fit?"   # 554
    "Last defined model"   # 555
    "This staff holds music. Delete it all the same?"   # 556
    "Use this graphic setup as the default for new scores?"   # 557
    ""
    "Reversed"   # 559 the mark parameter dialog's box: an arpeggio downwards, a trill's first word
    "Arrow"   # 560 an arpeggio's arrow
    "Some fonts used in \"%s\" were replaced: %s"   # 561
    "Zoom" "Bar %d, entry %d"
    "Some texts of \"%s\" use characters that may not display."   # 564
    "Some texts of \"%s\" use fonts that may not display their characters."   # 565
    "Some texts of \"%s\" were converted from an older encoding."   # 566
    "Some texts of \"%s\" could not be converted and may not display."   # 567
    "Interface encoding"   # 568
    "MIDI %d delay"   # 569
    "Save these tablature settings as the default for new tablature staves?"   # 570
    "" ""
    "Open or create a score first."   # 573
    "Add the chosen staff model to the score?"   # 574
    "With this notehead a note is drawn one value longer: a quarter shows a half-note head, a half note a whole-note head, and notes of a half or longer have no stem."   # 575
    "The score could not be fitted into %d pages: it takes %d pages."   # 576
    "" "" ""
    "Delete every named mark of this score?"   # 580
    "" "" "" "" "" ""
    "The views of this document are not kept by this version: the document opens without them."   # 587
    "" "" "" "" ""
    " (strict bar editing is on)"   # 593
    "Automatic Chord"   # 594 the grid cell menu: the cell follows the notes again
    ""
    "Insert Field"   # 596
    "" ""
    "octave"   # 599 the grid cell menu: a chord's octave
    "" "" "" "" "" "" ""
    "First bar:"   # 607
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "Layers"   # 625
    "Link with the Next Staff"   # 626
    "Dissolve the Group"   # 627
    "Duplicate the Group"   # 628
    ""
    "Clicked notes could not be played through the system sound. Turn off the prepared note echo and play them directly?"   # 630
    "Score of %s"   # 631
    "Brevano %s is installed and version %s is available. Quit Brevano and open the download page?"   # 632
    "Merge the Group into its First Staff"   # 633
    "Pause between two documents (seconds):" "" ""
    "Brevano did not close normally last time. Reopen the scores that were open then?"   # 637
    "Scale the picture to its frame"   # 638
    "Families of sounds, or drum sets for a percussion instrument." "The sounds of the family or set. Click the right edge of a row for its description." "" "" "" ""
    "Some notes could not be linked: a silence follows them."   # 645
    "Some notes could not be linked: the next note has another pitch."   # 646
    "" "" "" ""
    "String %d, fret %d"   # 651 a natural harmonic's (string, fret) in the tablature note menu
    "Natural Harmonic"   # 652 the tablature note menu's harmonic item
    "What imports keep..."   # 653
    "" "" ""
    "The chord names of this staff are made from the music. Edit them by hand from now on?"   # 657
    "The lyrics of this document carry tags of an older version. Remove them?"   # 658
    ""
    "Insert Bars"   # 660
    "Bars are inserted before the bar given. With a new time signature every staff and every mark moves; otherwise only the staves and objects checked do."   # 661
    "Merge Bars"   # 662
    "Bars to merge into one, from the bar given:"   # 663
    "Trim Bars"   # 664
    "Number of bars:"   # 665
    "Delete Bars"   # 666
    "Number of bars to delete and first bar:"   # 667
    "" ""
    "Pen: click in a staff to enter notes and rests; the third row of the dock offers the note values, rests, accidentals and marks."   # 670
    "Pen: click in the score to place dynamics, ottavas and score objects; the third row of the dock offers them."   # 671
    "Pen: click in the score to place bar lines and jump targets; the third row of the dock offers them."   # 672
    "" "Time left: %s"
    "Stop the operation in progress?"   # 675
    "A newer copy of the data file '%s' is available. Download it?"   # 676
    "" "" "" "" "" "" "" ""
    "The video tutorials show the palettes in their own windows. Leave the dock?"   # 685
    "Some voice presets were written by an older version. Bring them up to date now?"   # 686
    ""
    "" "" "" ""
    "Chord: %s"   # 692
    "Some chords of this file already have a fingering. Replace them with the file's?"   # 693
    ""
    "These chord labels name no button of the accordion's left hand: %s"   # 695
    ""
    "The document has unsaved changes. Save it before attaching it?"   # 697
    "The files of the problem are attached. Tell us what you were doing when it happened."   # 698
    "Brevano did not close normally last time. Send a crash report to help us fix the problem?"   # 699
    "Ratio text:"   # 700
    "Copy the Lyrics to a Staff..."   # 701
    "" "" "" "" "Edit the Text" "Text Style"
    "Singing Language and Voice..."   # 708
    "Any Language"   # 709
     "" "" "" "" "" ""
     "The singing cannot keep up with playback. Compute the whole song before playing from now on?"   # 716
     "" ""
    "This staff is not empty. Delete it anyway?"   # 719
    ""
    "of"   # 721
    ""
    "Select by family"   # 723
    "" "" "" "" "" "" "" ""
    "Playing Codes"   # 732
    ""
    "The instruments of the SoundFont \"%s\" are in their folder of the Sounds folder."   # 734
    "The Sounds folder already holds a folder \"%s\". Convert the SoundFont into it anyway?"   # 735
    "Import the sound bank \"%s\" into the sound base?"   # 736
    "Options"   # 737
    "Lyrics Option"   # 738
    "The spelling of the tonic does not match the key signature. Keep it?"   # 739
    "" ""
    "Not a chord type"   # 742 chord builder
    "Delete the page objects of the pages:"   # 743
    "Note"   # 744 chord builder: the root without a note
    "Triad in the Key"   # 745 chord builder: the presets
    "Choose a level of support"   # 746
    "Give This Fingering to the Selection"   # 747 tablature note menu
    "The layout scale of the score was changed to fit the pages."   # 748
    "This staff is shown in some views of the document. Remove it from those views too?"   # 749
    "" ""
    "Text size x "   # 752
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" ""
    "Microphone (pitch of the sound card's input)"   # 795 the note input of the hardware settings that listens to the sound card
    "The sound card's input could not be opened, so no audio is recorded. Choose a capture device (DigitIn) in Settings > Hardware Settings."   # 796
    "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "The password is too long: it may have at most %d characters."   # 1250
    "The two passwords typed differ: type the same password in both fields."   # 1251
    "" "" "" "" ""
    "sound base"   # 1257
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" "" ""
    "" "" "" "" "" "" "" "" "" "" "" ""
    "Install the language resources of \"%s\"? They are added to the installation; a language kit of the same name is never replaced."   # 1990
    "\"%s\" is not a resource file that can be installed."   # 1991
}

# Help texts, GetChaineAide n.
resource 'STR#' 1004 "Help texts" {
    "The transfer was stopped."   # 1 a transfer the user stopped
    "Connecting to the server..."   # 2 transfer status 2
    "Sending the request..."   # 3 transfer status 3
    "Transfer complete"   # 4 caption once every byte is there
    "%s left"   # 5 time left
    ""   # 6
    "Sending the text..."   # 7 a text being posted
    ""   # 8
    "Receiving the answer..."   # 9 transfer status 4
    "The server has received your message. Thank you."   # 10 an accepted exchange
    "The server answered: %s"   # 11 a refused exchange, with the server's text
    "The exchange did not succeed: %s"   # 12 then the general transfer error
    "The file to attach is too large: it may hold at most %d KB."   # 13
    ""   # 14
    ""   # 15
    "%.1f KB/s"   # 16 transfer speed
    "%s of %s"   # 17 bytes done of bytes expected
    "Looking up the server..."   # 18 transfer status 1
    ""   # 19
    "You have the latest version of Brevano and of its data files."   # 20 version check: all current
    "" "" "" ""   # 21 to 24
    "Please type a valid e-mail address, so that the support team can answer you."   # 25
    "Please type the subject of your message."   # 26
    "" ""   # 27, 28
    "Please describe your question or problem in the message."   # 29
    "The server did not answer. Check the connection and the server settings, then try again."   # 30 no reply
}

# The clef, key and time dialog: what follows a key's name in the preview's
# menu of keys (1 major, 2 minor).
resource 'STR#' 1005 "Key modes" {
    "major"   # 1
    "minor"   # 2
}

# Names of the microtonal accidentals, in the order of their codes: 50 to 53,
# 100, 101, 200 to 229, 250 to 279, 300 to 315, 350 to 357.
resource 'STR#' 201 "Microtonal accidentals" {
    "Three-quarter-tone sharp"   # 1 (code 50)
    "Quarter-tone sharp"   # 2 (code 51)
    "Quarter-tone flat"   # 3 (code 52)
    "Three-quarter-tone flat"   # 4 (code 53)
    "Arrow-headed quarter-tone sharp"   # 5 (code 100)
    "Arrow-headed quarter-tone flat"   # 6 (code 101)
    "Arrowed accidental, +250 cents"   # 7 (code 200)
    "Arrowed accidental, +234 cents"   # 8 (code 201)
    "Arrowed accidental, +217 cents"   # 9 (code 202)
    "Arrowed accidental, +200 cents"   # 10 (code 203)
    "Arrowed accidental, +184 cents"   # 11 (code 204)
    "Arrowed accidental, +167 cents"   # 12 (code 205)
    "Arrowed accidental, +150 cents"   # 13 (code 206)
    "Arrowed accidental, +134 cents"   # 14 (code 207)
    "Arrowed accidental, +117 cents"   # 15 (code 208)
    "Arrowed accidental, +100 cents"   # 16 (code 209)
    "Arrowed accidental, +84 cents"   # 17 (code 210)
    "Arrowed accidental, +67 cents"   # 18 (code 211)
    "Arrowed accidental, +50 cents"   # 19 (code 212)
    "Arrowed accidental, +34 cents"   # 20 (code 213)
    "Arrowed accidental, +17 cents"   # 21 (code 214)
    "Arrowed accidental, -17 cents"   # 22 (code 215)
    "Arrowed accidental, -33 cents"   # 23 (code 216)
    "Arrowed accidental, -50 cents"   # 24 (code 217)
    "Arrowed accidental, -67 cents"   # 25 (code 218)
    "Arrowed accidental, -83 cents"   # 26 (code 219)
    "Arrowed accidental, -100 cents"   # 27 (code 220)
    "Arrowed accidental, -117 cents"   # 28 (code 221)
    "Arrowed accidental, -133 cents"   # 29 (code 222)
    "Arrowed accidental, -150 cents"   # 30 (code 223)
    "Arrowed accidental, -167 cents"   # 31 (code 224)
    "Arrowed accidental, -183 cents"   # 32 (code 225)
    "Arrowed accidental, -200 cents"   # 33 (code 226)
    "Arrowed accidental, -217 cents"   # 34 (code 227)
    "Arrowed accidental, -233 cents"   # 35 (code 228)
    "Arrowed accidental, -250 cents"   # 36 (code 229)
    "Stemmed accidental, +250 cents"   # 37 (code 250)
    "Stemmed accidental, +234 cents"   # 38 (code 251)
    "Stemmed accidental, +217 cents"   # 39 (code 252)
    "Stemmed accidental, +200 cents"   # 40 (code 253)
    "Stemmed accidental, +184 cents"   # 41 (code 254)
    "Stemmed accidental, +167 cents"   # 42 (code 255)
    "Stemmed accidental, +150 cents"   # 43 (code 256)
    "Stemmed accidental, +134 cents"   # 44 (code 257)
    "Stemmed accidental, +117 cents"   # 45 (code 258)
    "Stemmed accidental, +100 cents"   # 46 (code 259)
    "Stemmed accidental, +84 cents"   # 47 (code 260)
    "Stemmed accidental, +67 cents"   # 48 (code 261)
    "Stemmed accidental, +50 cents"   # 49 (code 262)
    "Stemmed accidental, +34 cents"   # 50 (code 263)
    "Stemmed accidental, +17 cents"   # 51 (code 264)
    "Stemmed accidental, -17 cents"   # 52 (code 265)
    "Stemmed accidental, -33 cents"   # 53 (code 266)
    "Stemmed accidental, -50 cents"   # 54 (code 267)
    "Stemmed accidental, -67 cents"   # 55 (code 268)
    "Stemmed accidental, -83 cents"   # 56 (code 269)
    "Stemmed accidental, -100 cents"   # 57 (code 270)
    "Stemmed accidental, -117 cents"   # 58 (code 271)
    "Stemmed accidental, -133 cents"   # 59 (code 272)
    "Stemmed accidental, -150 cents"   # 60 (code 273)
    "Stemmed accidental, -167 cents"   # 61 (code 274)
    "Stemmed accidental, -183 cents"   # 62 (code 275)
    "Stemmed accidental, -200 cents"   # 63 (code 276)
    "Stemmed accidental, -217 cents"   # 64 (code 277)
    "Stemmed accidental, -233 cents"   # 65 (code 278)
    "Stemmed accidental, -250 cents"   # 66 (code 279)
    "Numbered accidental, +177 cents"   # 67 (code 300)
    "Numbered accidental, +155 cents"   # 68 (code 301)
    "Numbered accidental, +133 cents"   # 69 (code 302)
    "Numbered accidental, +111 cents"   # 70 (code 303)
    "Numbered accidental, +88 cents"   # 71 (code 304)
    "Numbered accidental, +66 cents"   # 72 (code 305)
    "Numbered accidental, +44 cents"   # 73 (code 306)
    "Numbered accidental, +22 cents"   # 74 (code 307)
    "Numbered accidental, -22 cents"   # 75 (code 308)
    "Numbered accidental, -44 cents"   # 76 (code 309)
    "Numbered accidental, -66 cents"   # 77 (code 310)
    "Numbered accidental, -88 cents"   # 78 (code 311)
    "Numbered accidental, -111 cents"   # 79 (code 312)
    "Numbered accidental, -133 cents"   # 80 (code 313)
    "Numbered accidental, -155 cents"   # 81 (code 314)
    "Numbered accidental, -177 cents"   # 82 (code 315)
    "Extended accidental, +180 cents"   # 83 (code 350)
    "Extended accidental, +120 cents"   # 84 (code 351)
    "Extended accidental, +100 cents"   # 85 (code 352)
    "Extended accidental, +25 cents"   # 86 (code 353)
    "Extended accidental, -20 cents"   # 87 (code 354)
    "Extended accidental, -80 cents"   # 88 (code 355)
    "Extended accidental, -100 cents"   # 89 (code 356)
    "Extended accidental, -175 cents"   # 90 (code 357)
}

# Jumps and repeats: the names and descriptions of marks (1064; 46 is the
# sentence "%d" bar, then the two parts), placements (1065), what follows
# a jump (1066), pass modes (1067), the kinds of signs (1068, entry kind - 6)
# and of jumps (1069, entry kind), and whether a special bar line jumps (1101).
resource 'STR#' 1064 "Jump and repeat marks" {
    "Invisible bar line"                                   # 1
    "A bar line of its own kind."                          # 2
    "Dashed bar line"                                      # 3
    "Double bar line"                                      # 4
    "Thick bar line"                                       # 5
    "Start of the repeats"                                 # 6
    "Repeats without a start repeat go back to bar %d."    # 7
    "Start repeat"                                         # 8
    "The repeat goes back here."                           # 9
    "End repeat"                                           # 10
    "Goes back to the last start repeat"                   # 11
    ", then the voltas."                                   # 12
    ", %d times."                                          # 13
    "Final bar line"                                       # 14
    "The piece ends here."                                 # 15
    "Fine"                                                 # 16
    "The piece ends here"                                  # 17
    "Go to bar"                                            # 18
    "Playback goes on at bar %d"                           # 19
    "Da Capo"                                              # 20
    "Playback goes back to bar %d"                         # 21
    "Back to the start repeat"                             # 22
    "Playback goes back to bar %d"                         # 23
    "Dal Segno"                                            # 24
    "Playback goes back to segno %d, at bar %d"            # 25
    "Playback goes back to segno %d, which is not placed"  # 26
    "To Coda"                                              # 27
    "Playback jumps to coda %d, at bar %d"                 # 28
    "Playback jumps to coda %d, which is not placed"       # 29
    "Segno"                                                # 30
    "Segno number %d"                                      # 31
    "Coda"                                                 # 32
    "Coda number %d"                                       # 33
    "Volta start"                                          # 34
    "An ending played on chosen passes"                    # 35
    "Volta end"                                            # 36
    "The ending closes here"                               # 37
    ", %d times"                                           # 38
    ", every %d passes"                                    # 39
    ", on the "                                            # 40
    ", on no pass"                                         # 41
    ", once armed"                                         # 42
    " by a Da Capo or a Dal Segno"                         # 43
    ", then to the coda"                                   # 44
    ", then to Fine"                                       # 45
    "Bar %d: %s. %s"                                       # 46
    "Plain bar line"                                       # 47
    "The play order is typed below: the marks do not change it." # 48
}

resource 'STR#' 1065 "Mark placements" {
    "At the bar line"
    "After the bar header"
    "At the first note"
    "At the end of the bar"
}

resource 'STR#' 1066 "After the jump" {
    "Nothing more"
    "Then to the coda"
    "Then to Fine"
}

resource 'STR#' 1067 "Pass modes" {
    "Every pass"
    "A number of times"
    "Every n-th pass"
    "The passes checked"
    "Once armed"
}

resource 'STR#' 1068 "Signs" {
    "Segno"
    "Coda"
}

resource 'STR#' 1069 "Jumps" {
    "Fine"
    "Go to bar"
    "Da Capo"
    "Back to the start repeat"
    "Dal Segno"
    "To Coda"
}

resource 'STR#' 1101 "Special bar lines" {
    "Playback repeats here"
    "Drawn only"
}

# Labels of the keyboard shortcut editor's commands: entry n names the
# command whose id is n - 1001 (ids -1000 to -746; the note figures and
# colours -791 to -746 are drawn, not named).
resource 'STR#' 1038 "Shortcut commands" {
    "Edit: Clear"   # 1
    "Send Window Behind"   # 2
    "Arrange Windows"   # 3
    "Stack Windows"   # 4
    "Fit Window to Score"   # 5
    "File: New"   # 6
    "File: Open"   # 7
    "File: Close"   # 8
    "File: Save"   # 9
    "Print: Print Score"   # 10
    "Score: Key and Time Signature"   # 11
    "Score: Tempo"   # 12
    "Edit: Undo"   # 13
    "Edit: Cut"   # 14
    "Edit: Copy"   # 15
    "Edit: Paste"   # 16
    "Edit: Paste Into"   # 17
    "Notes: Colour"   # 18
    "Selection: Tie"   # 19
    "Notes: Beam"   # 20
    "Transpose: Up a Semitone"   # 21
    "Transpose: Down a Semitone"   # 22
    "Selection: Bars of the Staff"   # 23
    "Selection: Durations"   # 24
    "Selection: Level"   # 25
    "Staves: New Staves"   # 26
    "Options: Strict Bars"   # 27
    "Caret Back"   # 28
    "Caret Forward"   # 29
    "Caret to Previous Staff"   # 30
    "Caret to Next Staff"   # 31
    "Caret to Next Bar"   # 32
    "Caret to Previous Bar"   # 33
    "Caret to End"   # 34
    "Caret to Start"   # 35
    "Redraw Caret Bar"   # 36
    "Redraw Staff"   # 37
    "Keyboard Octave Up"   # 38
    "Keyboard Octave Down"   # 39
    "Next Dot Count"   # 40
    "Tuplet On or Off"   # 41
    "Double Duration"   # 42
    "Halve Duration"   # 43
    "Whole Note"   # 44
    "Half Note"   # 45
    "Quarter Note"   # 46
    "Eighth Note"   # 47
    "Sixteenth Note"   # 48
    "Thirty-second Note"   # 49
    "Sixty-fourth Note"   # 50
    "Sharp"   # 51
    "Flat"   # 52
    "Double Flat"   # 53
    "Notes or Rests"   # 54
    "Tablature Position Up"   # 55
    "Tablature Position Down"   # 56
    "Tablature Position 0"   # 57
    "Tablature Position 1"   # 58
    "Tablature Position 2"   # 59
    "Tablature Position 3"   # 60
    "Tablature Position 4"   # 61
    "Tablature Position 5"   # 62
    "Tablature Position 6"   # 63
    "Tablature Position 7"   # 64
    "Tablature Position 8"   # 65
    "Tablature Position 9"   # 66
    "Play or Stop"   # 67
    "Enter a Rest"   # 68
    "Show Play Position"   # 69
    "Zoom 288"   # 70
    "Zoom 144"   # 71
    "Zoom 72"   # 72
    "Zoom 42"   # 73
    "Zoom In"   # 74
    "Zoom Out"   # 75
    "Insert Tool"   # 76
    "Edit Tool"   # 77
    "Erase Tool"   # 78
    "Listen Tool"   # 79
    "Wider Spacing"   # 80
    "Narrower Spacing"   # 81
    "Zoom Tool"   # 82
    "Go to Bar"   # 83
    "Transpose: Up an Octave"   # 84
    "Transpose: Down an Octave"   # 85
    "Help Index"   # 86
    "Insert Bars"   # 87
    "Clear Selected Bars"   # 88
    "Stop Recording"   # 89
    "Add Track Marker"   # 90
    "Next Track Marker"   # 91
    "Remove Track Markers"   # 92
    "Save Track Range"   # 93
    "Import Audio File"   # 94
    "Play Palette Action"   # 95
    "Find: Highest Note"   # 96
    "Find: Lowest Note"   # 97
    "Bellows Push"   # 98
    "Bellows Pull"   # 99
    "Accordion Button Up"   # 100
    "Accordion Button Down"   # 101
    "Harmonica Blow"   # 102
    "Harmonica Draw"   # 103
    "Harmonica Option Up"   # 104
    "Harmonica Option Down"   # 105
    "Harmonica Mode 14"   # 106
    "Harmonica Mode 15"   # 107
    "MIDI Input On or Off"   # 108
    "Selection: Second Level"   # 109
    "Selection: Replace by Rests"   # 110
    "File: Page Setup"   # 111
    "File: Score Settings"   # 112
    "Hide or Show Palettes"   # 113
    ""   # 114
    "Palette Commands: Show All Palettes"   # 115
    "Palette Commands: Hide All Palettes"   # 116
    "Palette Commands: Choose Layout"   # 117
    "Palette Commands: Open Layout"   # 118
    "Palette Commands: Save Layout As"   # 119
    "Notes: Stems Up"   # 120
    "Notes: Stems Down"   # 121
    "Shift Pitches: Up One Step"   # 122
    "Shift Pitches: Down One Step"   # 123
    "Page Back"   # 124
    "Page Forward"   # 125
    "Screen Back"   # 126
    "Screen Forward"   # 127
    "Play Mode"   # 128
    "Play Option"   # 129
    "Third Play Switch"   # 130
    "Page Zoom In"   # 131
    "Page Zoom Out"   # 132
    "Unused 1"   # 133
    "Unused 2"   # 134
    "Unused 3"   # 135
    "Step Caret Up"   # 136
    "Step Caret Down"   # 137
    "Step Enter Note"   # 138
    "Step Add Chord Note"   # 139
    "Step Enter Rest"   # 140
    "Step Delete Note"   # 141
    "Step Refresh Next Element"   # 142
    "Extend Selection Backwards"   # 143
    "Extend Selection Forwards"   # 144
    "Bar Settings at Caret"   # 145
    "Fingering Symbol 94"   # 146
    "Fingering Symbol 60"   # 147
    "Fingering Symbol 59"   # 148
    "Reset Notes Palette"   # 149
    "Preview at Caret"   # 150
    "Insert Bars Dialog"   # 151
    "Delete Bars Dialog"   # 152
    "Quantize: Quantize"   # 153
    "Quantize: Humanize Settings"   # 154
    "Quantize: Humanize"   # 155
    "Transpose: Chord"   # 156
    "Staff Groups: Group Staves"   # 157
    "Staff Groups: Group Staff Range"   # 158
    "Select Tool"   # 159
    "Reset Palettes"   # 160
    "Touch-sensitive Entry"   # 161
    "Unused 5"   # 162
    "Unused 6"   # 163
    "Unused 7"   # 164
    "Selection: Slur Options"   # 165
    "Transpose: Up a Step"   # 166
    "Transpose: Down a Step"   # 167
    "Notes: Slurs Above"   # 168
    "Notes: Slurs Below"   # 169
    "Edit: Clear"   # 170
    "Aspect 20: 0"   # 171
    "Aspect 20: 1"   # 172
    "Aspect 20: 2"   # 173
    "Aspect 21: 1"   # 174
    "Aspect 21: 0"   # 175
    "Unused 4"   # 176
    "Staff Groups: Show Brackets"   # 177
    "Move Objects Left"   # 178
    "Move Objects Up"   # 179
    "Move Objects Right"   # 180
    "Move Objects Down"   # 181
    "Miscellaneous Tool"   # 182
    "Text Tool"   # 183
    "Line Tool"   # 184
    "Frame Tool"   # 185
    "Oval Tool"   # 186
    "Position Pop-up"   # 187
    "Position Pop-up with Option"   # 188
    "Next Marked Bar"   # 189
    "Previous Marked Bar"   # 190
    "Renumber Bars"   # 191
    "Bar Settings"   # 192
    "Volume Up"   # 193
    "Volume Down"   # 194
    "Post-Processing Switch 1"   # 195
    "Post-Processing Switch 2"   # 196
    "Post-Processing Switch 3"   # 197
    "Post-Processing Switch 4"   # 198
    "Post-Processing Switch 5"   # 199
    "Support Mail"   # 200
    "Interpretation Rules"   # 201
    "Score Options: Compact Layout"   # 202
    "Score Options: Second Option"   # 203
    "Marks: Item 8"   # 204
    "Record"   # 205
    "Record Button 4"   # 206
    "Record Palette Command"   # 207
    "Record Button 5"   # 208
    "Score Options"   # 209
    ""   # 210
    ""   # 211
    ""   # 212
    ""   # 213
    ""   # 214
    ""   # 215
    ""   # 216
    ""   # 217
    ""   # 218
    ""   # 219
    ""   # 220
    ""   # 221
    ""   # 222
    ""   # 223
    ""   # 224
    ""   # 225
    ""   # 226
    ""   # 227
    ""   # 228
    ""   # 229
    ""   # 230
    ""   # 231
    ""   # 232
    ""   # 233
    ""   # 234
    ""   # 235
    ""   # 236
    ""   # 237
    ""   # 238
    ""   # 239
    ""   # 240
    ""   # 241
    ""   # 242
    ""   # 243
    ""   # 244
    ""   # 245
    ""   # 246
    ""   # 247
    ""   # 248
    ""   # 249
    ""   # 250
    ""   # 251
    ""   # 252
    ""   # 253
    ""   # 254
    ""   # 255
}

# Section headers of the keyboard shortcut editor: entry id + 745 for the
# header ids -744 to -724.
resource 'STR#' 1058 "Shortcut sections" {
    "Playback"   # 1
    "Tools and Help"   # 2
    "Windows"   # 3
    "Menu Commands"   # 4
    "Selection"   # 5
    "Staves"   # 6
    "Bars"   # 7
    "Zoom and Spacing"   # 8
    "Caret"   # 9
    "Note Values"   # 10
    "Accidentals"   # 11
    "Keyboard Entry"   # 12
    "Tablature and Reeds"   # 13
    "Notes"   # 14
    "Audio Tracks"   # 15
    "Palettes"   # 16
    "Step Entry"   # 17
    "Fingering"   # 18
    "Other"   # 19
    "Noteheads and Colours"   # 20
    "Recording"   # 21
}

# The rules editor: how a rule's name is shown on the notes it catches
# (entry value + 1), and the extra choices of its instrument pop-up
# (entries 1 and 4).
resource 'STR#' 1079 "Rule name display" {
    "Name not shown"      # 1
    "Name at the first note"   # 2
    "Name after marked bars"   # 3
    "Name at every note"  # 4
}

resource 'STR#' 1034 "Rule instrument choices" {
    "New Instrument..."   # 1
    "Delete Instrument"   # 2
    "Import Instruments..."   # 3
    "Choose Instrument..."   # 4
}

# Display modes of a fretted tablature, entry n the mode n - 1.
resource 'STR#' 1060 "Tablature display modes" {
    "Fret Numbers" "Lute Letters" "Diatonic Frets" "Labelled Frets" "Single Line"
}

# The attached-object list (dialog 1187): the category filter (1 all, then
# categories 1 to 10), its column titles and row texts, and the effect
# names of effect marks (3 to 8).
resource 'STR#' 1152 "Object categories" {
    "All Categories" "Dynamics" "Hairpins" "Octave Lines" "Tempo Marks" "Level Marks"
    "Texts" "Chord Diagrams" "Effect Marks" "Graphic Objects" "Pictures"
}

# The audition buttons of the instrument layer dialog (1157).
resource 'STR#' 1157 "Layer auditions" {
    "Listen: Soft"             # 1
    "Listen: Hard"             # 2
}

resource 'STR#' 1153 "Object list" {
    "Category"                 # 1
    "Staff"                    # 2
    "Bar"                      # 3
    "Type"                     # 4
    "Text"                     # 5
    ""                         # 6
    ""                         # 7
    ""                         # 8
    ""                         # 9
    "All Staves"               # 10
    " level %d"                # 11
    " levels %d to %d"         # 12
    ", not played"             # 13
    ", relative"               # 14
    ", passes"                 # 15
    ", hidden"                 # 16
    " value %d"                # 17
    " to %d at bar %d"         # 18
    " to bar %d"               # 19
    "%d objects to check"      # 20
    "off its staff"            # 21
    "no effect"                # 22
    "impossible value"         # 23
}

resource 'STR#' 10001 "Effect names" {
    "Effects" "No Effect" "Resonator" "Distortion" "Flanger" "Equalizer" "Panning" "Reverb"
}

resource 'STR#' 1094 "Line styles" {
    "Solid" "Dashed" "Dotted" "Wavy" "Curve" "Curve, Thin Ends" "Dotted Curve" "Dashed Curve"
}

resource 'STR#' 1095 "Line ends" {
    "None" "Hook Up" "Hook Down" "Bar" "Arrow"
}

# Abbreviations of words in staff names that the general rule would not
# give (word=abbreviation; a word matches with its exact letter case).
resource 'STR#' 1092 "Models list menu" {
    "New Folder"
    "Rename"
    "Publish"
    "Delete"
    "Hide Empty Folders"
}

resource 'STR#' 1106 "Staff name abbreviations" {
    "Violoncello=Vc."
    "Contrabass=Cb."
    "Trumpet=Tpt."
    "Trombone=Tbn."
    "Soprano=S."
    "Alto=A."
    "Tenor=T."
}

# Lists of the interface that the application reads by entry: the undo
# action names (1002, by action number), the Undo and Redo prefixes
# (1008), the kit notes' interface names (1010 to 1013), the bar marks'
# texts (1097), the pop-ups of staff name labels (1113) and marks (1133),
# the curve kinds (1141, 1142) and the formatters' units (6202).

resource 'STR#' 108 "Sample rates" {
    "11025 Hz"   # 1
    "22050 Hz"   # 2
    "44100 Hz"   # 3
    "48000 Hz"   # 4
    "96000 Hz"   # 5
}

resource 'STR#' 1002 "Undo action names" {
    "Change"   # 1
    "Add Note"   # 2
    "Delete"   # 3
    "Cut"   # 4
    "Paste"   # 5
    "Clear"   # 6
    "" "" "" "" ""
    "Insert Jump"   # 12
    "Delete Jump"   # 13
    "" "" ""
    "Tie"   # 17
    ""
    "Insert"   # 19
    ""
    "Paste"   # 21
    ""
    "Drag"   # 23
    ""
    "Note Values"   # 25
    "Beam"   # 26
    ""
    "Delete Bar"   # 28
    "Insert Bars"   # 29
    "Merge Notes"   # 30
    "Mark"   # 31
    "Clear"   # 32
    "Remove Empty Staves"   # 33
    ""
    "Spelling"   # 35
    "" ""
    "Text"   # 38
    "" "" ""
    "Remove Unused Instruments"   # 42
    "" "" "" "" "" "" "" "" "" ""
    "Delete Bars"   # 53
    "" "" "" "" "" "" ""
    "Quantize"   # 61
    "" "" "" "" "" ""
    "Stems"   # 68
    "Templates"   # 69
    ""
    "Bar Widths"   # 71
    ""
    "Line Shape"   # 73
    "" "" "" "" ""
    "Pitches"   # 79
    "Delete Staff"   # 80
    "Lyrics"   # 81
    "" "" "" "" "" "" "" "" "" "" "" ""
    "Regroup"   # 94
    "Settings"   # 95
    "Options"   # 96
    "Reverse"   # 97
    ""
    "Score Options"   # 99
    ""
    "Transpose"   # 101
    "Delete Link"   # 102
    "Delete Mark"   # 103
    "Split Staff"   # 104
    ""
    "Move"   # 106
    "Delete Lyrics"   # 107
    "Syllables"   # 108
    ""
    "Syllables"   # 110
    ""
    "Sounds"   # 112
    "Key Change"   # 113
    ""
    "Link Neumes"   # 115
    "Unlink Neumes"   # 116
    ""
    "Apply Dynamics"   # 118
    "Convert Dynamics"   # 119
    "Clef Change"   # 120
    "Time Signature"   # 121
    "Staff Order"   # 122
    ""
    "Delete Marker"   # 124
    "" "" "" "" "" "" "" ""
    "Margins"   # 133
    "Staff Settings"   # 134
    "Header"   # 135
    ""
    "Align"   # 137
    "Rests"   # 138
    "First Bar"   # 139
    "" ""
    "Shift Pitches"   # 142
    "Stem Direction"   # 143
    "" ""
    "Slur Direction"   # 146
    ""
    "Page Setup"   # 148
    ""
    "Legato"   # 150
    "Header Texts"   # 151
    "Delete Curve"   # 152
    "Bar Numbers"   # 153
    "" ""
    "Systems per Page"   # 156
    ""
    "Grid"   # 158
    "Delete Object"   # 159
    "Colour"   # 160
    "" ""
    "Delete Curves"   # 163
    "" "" ""
    "Information"   # 167
    "" ""
    "Staff Group Edit"   # 170
    "New Staff"   # 171
    ""
    "Delete Staff"   # 173
    "Move Staff"   # 174
    "Add Mark"   # 175
    "Delete Mark"   # 176
    "Rename Mark"   # 177
    "Delete All Marks"   # 178
    ""
    "Instrument"   # 180
    "Write Mark Texts"   # 181
    "Mark Display"   # 182
    "Show Mark"   # 183
    "Refresh Mark Texts"   # 184
    "Move"   # 185
    "Lyrics Line"   # 186
    "Verses"   # 187
    "Velocity"   # 188
    "Option"   # 189
    ""
    "Trim Bars"   # 191
    "Import Lyrics"   # 192
    "Option"   # 193
    "Object List"   # 194
    "Option"   # 195
    "" "" "" "" "" "" ""
    "Tuplet"   # 203
    "" "" "" ""
    "Insert Note"   # 208
    "New Text"   # 209
    "" "" ""
    "New Graphic"   # 213
    "Graphic"   # 214
    "Delete Graphic"   # 215
    "" "" ""
    "Bar Marks"   # 219
    "Staff Group"   # 220
    "Page Object"   # 221
    "Add Grace Note"   # 222
    "Grace Note"   # 223
    "Delete Attachment"   # 224
    "" "" "" ""
    "Slurs"   # 229
    "Ornaments"   # 230
    "Bar Marks"   # 231
    ""
    "Views"   # 233
    "Write Out Repeat"   # 234
}

resource 'STR#' 1006 "Staff play and group" {
    "Play"   # 1
    "Group..."   # 2
    "Name and Notation..."   # 3
    "Staff Settings..."   # 4
    "Chord Analysis"   # 5
    "Select Whole Staff"   # 6
    "Models..."   # 7
    "Instrument..."   # 8
    "Show Curves"   # 9
    "-"   # 10
    "Merge Rests"   # 11
    "Automatic Stems"   # 12
    "Tablature"   # 13
    "Show All Layers"   # 14
    "Staff Kind..."   # 15
}

resource 'STR#' 1007 "Output names" {
    "Synthesizer"   # 1
    "MIDI"   # 2
    "Audio Track"   # 3
    "External Module"   # 4
}

resource 'STR#' 1008 "Undo and Redo" {
    "Undo"   # 1
    "Redo"   # 2
    "Can't Undo"   # 3
    "Can't Redo"   # 4
}

# Note names, C to B: the syllables shown when letter names are turned off,
# and the letter names. Each name holds at most three characters.
resource 'STR#' 1020 "Note syllables" {
    "Do"    # 1
    "Re"    # 2
    "Mi"    # 3
    "Fa"    # 4
    "Sol"   # 5
    "La"    # 6
    "Si"    # 7
}

resource 'STR#' 1021 "Note letters" {
    "C"   # 1
    "D"   # 2
    "E"   # 3
    "F"   # 4
    "G"   # 5
    "A"   # 6
    "B"   # 7
}

resource 'STR#' 1010 "Standard kit notes" {
    "High Q"   # 1
    "Slap"   # 2
    "Scratch Push"   # 3
    "Scratch Pull"   # 4
    "Sticks"   # 5
    "Square Click"   # 6
    "Metronome Click"   # 7
    "Metronome Bell"   # 8
    "Acoustic Bass Drum"   # 9
    "Bass Drum 1"   # 10
    "Side Stick"   # 11
    "Acoustic Snare"   # 12
    "Hand Clap"   # 13
    "Electric Snare"   # 14
    "Low Floor Tom"   # 15
    "Closed Hi-Hat"   # 16
    "High Floor Tom"   # 17
    "Pedal Hi-Hat"   # 18
    "Low Tom"   # 19
    "Open Hi-Hat"   # 20
    "Low-Mid Tom"   # 21
    "Hi-Mid Tom"   # 22
    "Crash Cymbal 1"   # 23
    "High Tom"   # 24
    "Ride Cymbal 1"   # 25
    "Chinese Cymbal"   # 26
    "Ride Bell"   # 27
    "Tambourine"   # 28
    "Splash Cymbal"   # 29
    "Cowbell"   # 30
    "Crash Cymbal 2"   # 31
    "Vibraslap"   # 32
    "Ride Cymbal 2"   # 33
    "Hi Bongo"   # 34
    "Low Bongo"   # 35
    "Mute Hi Conga"   # 36
    "Open Hi Conga"   # 37
    "Low Conga"   # 38
    "High Timbale"   # 39
    "Low Timbale"   # 40
    "High Agogo"   # 41
    "Low Agogo"   # 42
    "Cabasa"   # 43
    "Maracas"   # 44
    "Short Whistle"   # 45
    "Long Whistle"   # 46
    "Short Guiro"   # 47
    "Long Guiro"   # 48
    "Claves"   # 49
    "Hi Wood Block"   # 50
    "Low Wood Block"   # 51
    "Mute Cuica"   # 52
    "Open Cuica"   # 53
    "Mute Triangle"   # 54
    "Open Triangle"   # 55
    "Shaker"   # 56
    "Jingle Bell"   # 57
    "Bell Tree"   # 58
    "Castanets"   # 59
    "Mute Surdo"   # 60
    "Open Surdo"   # 61
}

resource 'STR#' 1011 "Brush kit notes" {
    "High Q"   # 1
    "Slap"   # 2
    "Scratch Push"   # 3
    "Scratch Pull"   # 4
    "Sticks"   # 5
    "Square Click"   # 6
    "Metronome Click"   # 7
    "Metronome Bell"   # 8
    "Acoustic Bass Drum"   # 9
    "Bass Drum 1"   # 10
    "Side Stick"   # 11
    "Brush Tap"   # 12
    "Brush Slap"   # 13
    "Brush Swirl"   # 14
    "Low Floor Tom"   # 15
    "Closed Hi-Hat"   # 16
    "High Floor Tom"   # 17
    "Pedal Hi-Hat"   # 18
    "Low Tom"   # 19
    "Open Hi-Hat"   # 20
    "Low-Mid Tom"   # 21
    "Hi-Mid Tom"   # 22
    "Crash Cymbal 1"   # 23
    "High Tom"   # 24
    "Ride Cymbal 1"   # 25
    "Chinese Cymbal"   # 26
    "Ride Bell"   # 27
    "Tambourine"   # 28
    "Splash Cymbal"   # 29
    "Cowbell"   # 30
    "Crash Cymbal 2"   # 31
    "Vibraslap"   # 32
    "Ride Cymbal 2"   # 33
    "Hi Bongo"   # 34
    "Low Bongo"   # 35
    "Mute Hi Conga"   # 36
    "Open Hi Conga"   # 37
    "Low Conga"   # 38
    "High Timbale"   # 39
    "Low Timbale"   # 40
    "High Agogo"   # 41
    "Low Agogo"   # 42
    "Cabasa"   # 43
    "Maracas"   # 44
    "Short Whistle"   # 45
    "Long Whistle"   # 46
    "Short Guiro"   # 47
    "Long Guiro"   # 48
    "Claves"   # 49
    "Hi Wood Block"   # 50
    "Low Wood Block"   # 51
    "Mute Cuica"   # 52
    "Open Cuica"   # 53
    "Mute Triangle"   # 54
    "Open Triangle"   # 55
    "Shaker"   # 56
    "Jingle Bell"   # 57
    "Bell Tree"   # 58
    "Castanets"   # 59
    "Mute Surdo"   # 60
    "Open Surdo"   # 61
}

resource 'STR#' 1012 "Orchestra kit notes" {
    "Closed Hi-Hat"   # 1
    "Pedal Hi-Hat"   # 2
    "Open Hi-Hat"   # 3
    "Ride Cymbal"   # 4
    "Sticks"   # 5
    "Square Click"   # 6
    "Metronome Click"   # 7
    "Metronome Bell"   # 8
    "Concert Bass Drum 2"   # 9
    "Concert Bass Drum 1"   # 10
    "Side Stick"   # 11
    "Concert Snare Drum"   # 12
    "Castanets"   # 13
    "Concert Snare Drum 2"   # 14
    "Timpani F"   # 15
    "Timpani F#"   # 16
    "Timpani G"   # 17
    "Timpani G#"   # 18
    "Timpani A"   # 19
    "Timpani A#"   # 20
    "Timpani B"   # 21
    "Timpani c"   # 22
    "Timpani c#"   # 23
    "Timpani d"   # 24
    "Timpani d#"   # 25
    "Timpani e"   # 26
    "Timpani f"   # 27
    "Tambourine"   # 28
    "Splash Cymbal"   # 29
    "Cowbell"   # 30
    "Concert Cymbal 2"   # 31
    "Vibraslap"   # 32
    "Concert Cymbal 1"   # 33
    "Hi Bongo"   # 34
    "Low Bongo"   # 35
    "Mute Hi Conga"   # 36
    "Open Hi Conga"   # 37
    "Low Conga"   # 38
    "High Timbale"   # 39
    "Low Timbale"   # 40
    "High Agogo"   # 41
    "Low Agogo"   # 42
    "Cabasa"   # 43
    "Maracas"   # 44
    "Short Whistle"   # 45
    "Long Whistle"   # 46
    "Short Guiro"   # 47
    "Long Guiro"   # 48
    "Claves"   # 49
    "Hi Wood Block"   # 50
    "Low Wood Block"   # 51
    "Mute Cuica"   # 52
    "Open Cuica"   # 53
    "Mute Triangle"   # 54
    "Open Triangle"   # 55
    "Shaker"   # 56
    "Jingle Bell"   # 57
    "Bell Tree"   # 58
    "Castanets"   # 59
    "Mute Surdo"   # 60
    "Open Surdo"   # 61
    "Applause"   # 62
}

resource 'STR#' 1013 "Effects kit notes" {
    "" "" "" "" "" "" "" "" "" "" "" ""
    "High Q"   # 13
    "Slap"   # 14
    "Scratch Push"   # 15
    "Scratch Pull"   # 16
    "Sticks"   # 17
    "Square Click"   # 18
    "Metronome Click"   # 19
    "Metronome Bell"   # 20
    "Guitar Fret Noise"   # 21
    "Guitar Cutting Noise Up"   # 22
    "Guitar Cutting Noise Down"   # 23
    "String Slap"   # 24
    "Flute Key Click"   # 25
    "Laughing"   # 26
    "Screaming"   # 27
    "Punch"   # 28
    "Heart Beat"   # 29
    "Footsteps 1"   # 30
    "Footsteps 2"   # 31
    "Applause"   # 32
    "Door Creaking"   # 33
    "Door"   # 34
    "Scratch"   # 35
    "Wind Chimes"   # 36
    "Car Engine"   # 37
    "Car Stop"   # 38
    "Car Pass"   # 39
    "Car Crash"   # 40
    "Siren"   # 41
    "Train"   # 42
    "Jetplane"   # 43
    "Helicopter"   # 44
    "Starship"   # 45
    "Gun Shot"   # 46
    "Machine Gun"   # 47
    "Lasergun"   # 48
    "Explosion"   # 49
    "Dog"   # 50
    "Horse Gallop"   # 51
    "Birds"   # 52
    "Rain"   # 53
    "Thunder"   # 54
    "Wind"   # 55
    "Seashore"   # 56
    "Stream"   # 57
    "Bubble"   # 58
}

resource 'STR#' 1014 "Kit names" {
    "Standard"   # 1
    "Room"   # 2
    "Power"   # 3
    "Electronic"   # 4
    "Jazz"   # 5
    "Brush"   # 6
    "Orchestra"   # 7
    "SFX"   # 8
    "TR-808"   # 9
    "Dance"   # 10
}

resource 'STR#' 1018 "Named sounds" {
    "0 Acoustic Grand Piano"   # 1
    "100 Bright Acoustic Piano"   # 2
    "200 Electric Grand Piano"   # 3
    "300 Honky-tonk Piano"   # 4
    "400 Electric Piano 1"   # 5
    "500 Electric Piano 2"   # 6
    "600 Harpsichord"   # 7
    "700 Clavinet"   # 8
    "800 Celesta"   # 9
    "900 Glockenspiel"   # 10
    "1000 Music Box"   # 11
    "1100 Vibraphone"   # 12
    "1200 Marimba"   # 13
    "1300 Xylophone"   # 14
    "1400 Tubular Bells"   # 15
    "1500 Dulcimer"   # 16
    "1600 Drawbar Organ"   # 17
    "1700 Percussive Organ"   # 18
    "1800 Rock Organ"   # 19
    "1900 Church Organ"   # 20
    "2000 Reed Organ"   # 21
    "2100 Accordion"   # 22
    "2200 Harmonica"   # 23
    "2300 Tango Accordion"   # 24
    "2400 Nylon Guitar"   # 25
    "2500 Steel Guitar"   # 26
    "2600 Jazz Guitar"   # 27
    "2700 Clean Guitar"   # 28
    "2800 Muted Guitar"   # 29
    "2900 Overdriven Guitar"   # 30
    "3000 Distortion Guitar"   # 31
    "3100 Guitar Harmonics"   # 32
    "3200 Acoustic Bass"   # 33
    "3300 Finger Bass"   # 34
    "3400 Pick Bass"   # 35
    "3500 Fretless Bass"   # 36
    "3600 Slap Bass 1"   # 37
    "3700 Slap Bass 2"   # 38
    "3800 Synth Bass 1"   # 39
    "3900 Synth Bass 2"   # 40
    "4000 Violin"   # 41
    "4100 Viola"   # 42
    "4200 Cello"   # 43
    "4300 Contrabass"   # 44
    "4400 Tremolo Strings"   # 45
    "4500 Pizzicato Strings"   # 46
    "4600 Orchestral Harp"   # 47
    "4700 Timpani"   # 48
    "4800 String Ensemble 1"   # 49
    "4900 String Ensemble 2"   # 50
    "5000 Synth Strings 1"   # 51
    "5100 Synth Strings 2"   # 52
    "5200 Choir Aahs"   # 53
    "5300 Voice Oohs"   # 54
    "5400 Synth Voice"   # 55
    "5500 Orchestra Hit"   # 56
    "5600 Trumpet"   # 57
    "5700 Trombone"   # 58
    "5800 Tuba"   # 59
    "5900 Muted Trumpet"   # 60
    "6000 French Horn"   # 61
    "6100 Brass Section"   # 62
    "6200 Synth Brass 1"   # 63
    "6300 Synth Brass 2"   # 64
    "6400 Soprano Sax"   # 65
    "6500 Alto Sax"   # 66
    "6600 Tenor Sax"   # 67
    "6700 Baritone Sax"   # 68
    "6800 Oboe"   # 69
    "6900 English Horn"   # 70
    "7000 Bassoon"   # 71
    "7100 Clarinet"   # 72
    "7200 Piccolo"   # 73
    "7300 Flute"   # 74
    "7400 Recorder"   # 75
    "7500 Pan Flute"   # 76
    "7600 Blown Bottle"   # 77
    "7700 Shakuhachi"   # 78
    "7800 Whistle"   # 79
    "7900 Ocarina"   # 80
    "8000 Square Lead"   # 81
    "8100 Sawtooth Lead"   # 82
    "8200 Calliope Lead"   # 83
    "8300 Chiff Lead"   # 84
    "8400 Charang Lead"   # 85
    "8500 Voice Lead"   # 86
    "8600 Fifths Lead"   # 87
    "8700 Bass and Lead"   # 88
    "8800 New Age Pad"   # 89
    "8900 Warm Pad"   # 90
    "9000 Polysynth Pad"   # 91
    "9100 Choir Pad"   # 92
    "9200 Bowed Pad"   # 93
    "9300 Metallic Pad"   # 94
    "9400 Halo Pad"   # 95
    "9500 Sweep Pad"   # 96
    "9600 Rain"   # 97
    "9700 Soundtrack"   # 98
    "9800 Crystal"   # 99
    "9900 Atmosphere"   # 100
    "10000 Brightness"   # 101
    "10100 Goblins"   # 102
    "10200 Echoes"   # 103
    "10300 Sci-fi"   # 104
    "10400 Sitar"   # 105
    "10500 Banjo"   # 106
    "10600 Shamisen"   # 107
    "10700 Koto"   # 108
    "10800 Kalimba"   # 109
    "10900 Bagpipe"   # 110
    "11000 Fiddle"   # 111
    "11100 Shanai"   # 112
    "11200 Tinkle Bell"   # 113
    "11300 Agogo"   # 114
    "11400 Steel Drums"   # 115
    "11500 Woodblock"   # 116
    "11600 Taiko Drum"   # 117
    "11700 Melodic Tom"   # 118
    "11800 Synth Drum"   # 119
    "11900 Reverse Cymbal"   # 120
    "12000 Guitar Fret Noise"   # 121
    "12100 Breath Noise"   # 122
    "12200 Seashore"   # 123
    "12300 Bird Tweet"   # 124
    "12400 Telephone Ring"   # 125
    "12500 Helicopter"   # 126
    "12600 Applause"   # 127
    "12700 Gunshot"   # 128
}

resource 'STR#' 1033 "Instrument families" {
    "Piano"   # 1
    "Chromatic Percussion"   # 2
    "Organ"   # 3
    "Guitar"   # 4
    "Bass"   # 5
    "Strings"   # 6
    "Ensemble"   # 7
    "Brass"   # 8
    "Reed"   # 9
    "Pipe"   # 10
    "Synth Lead"   # 11
    "Synth Pad"   # 12
    "Synth Effects"   # 13
    "Ethnic"   # 14
    "Percussive"   # 15
    "Sound Effects"   # 16
}

resource 'STR#' 1037 "Output formats" {
    "44100 Hz, 16 bits, Stereo"   # 1
    "44100 Hz, 16 bits, Mono"   # 2
    "22050 Hz, 16 bits, Stereo"   # 3
    "22050 Hz, 16 bits, Mono"   # 4
    "11025 Hz, 16 bits, Stereo"   # 5
    "11025 Hz, 16 bits, Mono"   # 6
    "44100 Hz, 8 bits, Stereo"   # 7
    "44100 Hz, 8 bits, Mono"   # 8
    "22050 Hz, 8 bits, Stereo"   # 9
    "22050 Hz, 8 bits, Mono"   # 10
    "11025 Hz, 8 bits, Stereo"   # 11
    "11025 Hz, 8 bits, Mono"   # 12
}

# The jukebox window's texts (string 5 also titles the option boxes of
# dialogs): the buttons, the status line's labels, the progress of long
# operations, the stop question and the search label; from 10 the header
# titles of column kinds 0 to 21 (13 also labels sound categories); 32 the
# column menu's reset item.
resource 'STR#' 1082 "Options" {
    "Tools"   # 1
    "Options"   # 2
    "Total time:"   # 3
    "Total size:"   # 4
    "Options"   # 5
    "Adding"   # 6
    "Counting"   # 7
    "Stop this operation?"   # 8
    "Search"   # 9 the search field's label
    "#"   # 10 row number
    "Name" "Folder" "Category" "Date" "Lyrics" "Duration" "Web page" "E-mail" "Size"
    "Title" "Author" "Comment" "Work time" "Protected" "Marks" "Sound base" "Note"
    "Bar sequence" "Type" "Version" "Album"   # 11 to 31
    "Default Columns"   # 32
}

resource 'STR#' 1096 "Sound qualities" {
    "Low quality"   # 1
    "Normal quality"   # 2
    "High quality"   # 3
    "Best quality"   # 4
}

resource 'STR#' 1097 "Bar marks" {
    "Mark"   # 1
    "Name of the mark of bar %d:"   # 2
    "%s (bar %d)"   # 3
    "Add a Mark on Bar %d..."   # 4
    "Play from This Mark"   # 5
    "Rename This Mark..."   # 6
    "Delete This Mark"   # 7
    "%s (bar %d)"   # 8
    "Delete All Marks..."   # 9
    "Write Mark Texts in the Score"   # 10
    "Mark Display Settings..."   # 11
    "Show This Mark in the Score"   # 12
    "Refresh Mark Texts"   # 13
    "Next Mark"   # 14
    "Previous Mark"   # 15
}

resource 'STR#' 1113 "Staff name label pop-up" {
    "Name Placement..."   # 1
    "-"   # 2
    "Upright"   # 3
    "Turned 90°"   # 4
    "Turned 180°"   # 5
    "Turned -90°"   # 6
    "-"   # 7
    "Instrument..."   # 8
    "Staff Properties..."   # 9
}

resource 'STR#' 1133 "Mark pop-up" {
    "Edit..."   # 1
    "Edit Style..."   # 2
    "Horizontal"   # 3
    "Rotate 90 Degrees"   # 4
    "Upside Down"   # 5
    "Rotate -90 Degrees"   # 6
    "-"   # 7
    "Hidden"   # 8
    "Follow the Stem"   # 9
    "Active"   # 10
}

resource 'STR#' 1138 "Curve display" {
    "Shown Curve Only"   # 1
    "Dynamics Curves"   # 2
    "All Curves"   # 3
}

resource 'STR#' 1139 "Curve commands" {
    "Curves..."   # 1
    "Curve Settings..."   # 2
    "Delete Curve"   # 3
    "All Curves On"   # 4
    "All Curves Off"   # 5
}

resource 'STR#' 1141 "MIDI controller curves" {
    "MIDI controller 1"   # 1
    "MIDI controller 2"   # 2
    "MIDI controller 3"   # 3
    "MIDI controller 4"   # 4
    "MIDI controller 5"   # 5
}

resource 'STR#' 1142 "Instrument parameter curves" {
    "Instrument parameter 1"   # 1
    "Instrument parameter 2"   # 2
    "Instrument parameter 3"   # 3
    "Instrument parameter 4"   # 4
    "Instrument parameter 5"   # 5
    "Instrument parameter 6"   # 6
    "Instrument parameter 7"   # 7
    "Instrument parameter 8"   # 8
    "Instrument parameter 9"   # 9
    "Instrument parameter 10"   # 10
    "Instrument parameter 11"   # 11
    "Instrument parameter 12"   # 12
    "Instrument parameter 13"   # 13
    "Instrument parameter 14"   # 14
    "Instrument parameter 15"   # 15
    "Instrument parameter 16"   # 16
    "Instrument parameter 17"   # 17
    "Instrument switch 1"   # 18
    "Instrument parameter 18"   # 19
    "Instrument switch 2"   # 20
    "Instrument parameter 19"   # 21
    "Instrument switch 3"   # 22
    "Instrument switch 4"   # 23
}

resource 'STR#' 1147 "Channels" {
    "Mono"   # 1
    "Stereo"   # 2
    "3.0"   # 3
    "Quadraphonic"   # 4
    "4.0"   # 5
    "4.1"   # 6
    "5.0"   # 7
    "5.0 Side"   # 8
    "5.1"   # 9
    "5.1 Back"   # 10
    "5.1 Side"   # 11
    "6.1"   # 12
    "7.0"   # 13
    "7.0 Side"   # 14
    "7.1"   # 15
    "7.1 Wide"   # 16
    "7.1 Side"   # 17
}

resource 'STR#' 1210 "Velocities and lengths" {
    "Velocities"   # 1
    "Played Lengths"   # 2
}

resource 'STR#' 6200 "Instrument groups" {
    "Keyboards"   # 1
    "Strings"   # 2
    "Winds"   # 3
    "Percussion"   # 4
    "Voices"   # 5
    "Effects"   # 6
    "Other"   # 7
}

resource 'STR#' 6202 "Units" {
    "bytes"   # 1
    "KB"   # 2
    "MB"   # 3
    "GB"   # 4
    "TB"   # 5
    "day"   # 6
    "days"   # 7
    "week"   # 8
    "weeks"   # 9
    "0"   # 10
    "file"   # 11
    "files"   # 12
    "folder"   # 13
    "folders"   # 14
    "and"   # 15
    "Estimating time left..."   # 16
    "Done"   # 17
}

# Audio export: the MP3 tag choices (entry id3Data + 2: no tag, then the
# text encoding of the tags) and the qualities of the compressed kinds.
resource 'STR#' 6206 "Audio tags" {
    "No tags"   # 1
    "Tags in Latin-1"   # 2
    "Tags in UTF-16"   # 3
    "Tags in UTF-16 (big-endian)"   # 4
    "Tags in UTF-8"   # 5
}

resource 'STR#' 6208 "Digital export qualities" {
    "Low"   # 1
    "Normal"   # 2
    "High"   # 3
    "Highest"   # 4
}

resource 'STR#' 6207 "Export qualities" {
    "Lowest"   # 1
    "Low"   # 2
    "Normal"   # 3
    "High"   # 4
    "Highest"   # 5
}

# Help lines of the palette commands menu (141), entry item + 1.
resource 'STR#' 10141 "Palette commands help" {
    ""                                                                              # 1
    "Hide the open palettes for now."                                               # 2
    "Show the palettes hidden for now."                                             # 3
    ""                                                                              # 4
    "Show every palette."                                                           # 5
    "Hide every palette."                                                           # 6
    ""                                                                              # 7
    "Choose a palette layout."                                                      # 8
    "Open a palette layout file."                                                   # 9
    "Save the palette layout as a file."                                            # 10
    ""                                                                              # 11
    "Reset every palette's choices."                                                # 12
}

# The support composer's levels of support (pop-up 20 of dialog 1117), in a
# list of their own: 1162 is the MIDI map dialog's number.
resource 'STR#' 1172 "Support levels" {
    "Question about using Brevano"   # 1
    "Something does not work as expected"   # 2
    "Brevano stopped or lost work"   # 3
}

resource 'STR#' 1062 "Track edit commands" {
    "Undo"                        # 1
    "Copy"                        # 2
    "Cut"                         # 3
    "Paste"                       # 4
    "Mix Paste"                   # 5
    "Clear"                       # 6
    "Silence"                     # 7
    "Crop"                        # 8
    "Show All"                    # 9
    "Select All"                  # 10
    "-"                           # 11
    "Snap to Zero Crossings"      # 12
    "Invert"                      # 13
    "Reverse"                     # 14
    "Gain / Normalize..."         # 15
    "Fade In / Fade Out..."       # 16
    "Remove DC Offset"            # 17
    "-"                           # 18
}

# The sample-set page's Edit (menu 308) and Process (menu 309) items.
resource 'STR#' 1031 "Sample edit commands" {
    "Undo"   # 1
    "Copy"   # 2
    "Cut"   # 3
    "Paste"   # 4
    "Paste over the Selection"   # 5
    "Mix into the Selection"   # 6
    "Silence"   # 7
    "Select All"   # 8
    "Select the Loop"   # 9
    "Loop from the Selection"   # 10
    "Crop to the Selection"   # 11
    "Zoom to the Selection"   # 12
    "Zoom to the Loop"   # 13
    "Show Frames Before the Selection"   # 14
    "-"   # 15
    "8 Bits"   # 16
    "16 Bits"   # 17
    "24 Bits"   # 18
    "32 Bits"   # 19
    "-"   # 20
    "11025 Hz"   # 21
    "22050 Hz"   # 22
    "44100 Hz"   # 23
    "48000 Hz"   # 24
    "96000 Hz"   # 25
    "-"   # 26
    "Import a Sample File..."   # 27
    "Export the Sample..."   # 28
    "-"   # 29
    "New Sample Set"   # 30
    "-"   # 31
    "Open an Instrument File..."   # 32
    "Save as an Instrument File..."   # 33
}

resource 'STR#' 1032 "Sample process commands" {
    "Level..."   # 1
    "Reverse"   # 2
    "Find a Loop"   # 3
    "Echo..."   # 4
    "Fade In"   # 5
    "Fade Out"   # 6
    "Remove the Offset"   # 7
    "Measure the Decay"   # 8
    "Level Ramp..."   # 9
    "Loop Crossfade..."   # 10
    "Tune..."   # 11
    "Spread the Key Ranges..."   # 12
    "Normalise the Sample..."   # 13
    "Normalise the Layer..."   # 14
    "Normalise All..."   # 15
    "Trim After the Loops"   # 16
}

resource 'STR#' 6201 "Ogg Vorbis qualities" {
    "Lowest quality"   # 1
    "Low quality"   # 2
    "Medium quality"   # 3
    "High quality"   # 4
    "Highest quality"   # 5
}

# The singer's fragment recording: the status line of the recording and
# set-up dialogs. 15 the noise level, 17 the seconds to sing, 18 the pitch
# in Hz, 20 the title with the example word.
resource 'STR#' 10006 "Fragment recording status" {
    "Get ready to sing after the reference..."
    "Recording: sing now!"
    "Not enough sound in the recording."
    ""
    "Analysing the recording..."
    "No usable part found: select it by hand or record again."
    "The sung part is selected."
    "Validating the selection..."
    "Recording sequence..."
    "Playing the reference..."
    "Playing the recording..."
    "Playing the selection..."
    "Choose a sound file to import..."
    "Silence please: measuring the room's noise..."
    "Noise level: %d"
    "The room's noise is too high."
    "Sing a note and hold it for %d seconds..."
    "Your pitch: %d Hz"
    "The pitch could not be measured: sing again, longer and steadier."
    "Sing: %s"
    "The room's noise is high: go on all the same?"
    "The recording cannot start: check the sound card's input."
}
