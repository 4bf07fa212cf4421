# The singer file "Cantolin.rsr" of the singer data folder
# "Cantolin/Data/": its version (at least 800 is needed), its short version
# text, the voice settings and advanced voice dialogs and, from
# tools/mkcantolinicons, the singer's picture (colour icon 20000), the
# singing note (10044 lit, 10045 dim), the envelope's handles (6100 to
# 6102), the mark of a voice of the user's own samples (10160) and the
# marks of a text staff that is spoken or sung (10162, 10163).
resource 'Rver' 128 {
    word 800
}

resource 'vers' 2 {
    hex "020600000000"
    pstring "2.6.0"
    pstring "Cantolin 2.6.0"
}

# The voice settings dialog: 1 OK, 2 Cancel, 3 sings, 4 the preset list,
# 5 the voice's picture, 6 the language's flag (a click pops up the
# languages), 7 and 8 the picture's editor and chooser, 9 the language's
# caption, 10 save as a preset, 11 octave, 12 semitones, 13 the advanced
# dialog, 14 chorus size ('POTA' 10011, 10012, 10014), 15 the test text,
# 16 sing it, 17 play or stop the score, 18 its caption, 19 and 20 the
# next and previous sung staff, 21 the voice fragments, 22 spoken (text
# staves only).
resource 'DLOG' 10003 "Voice settings" {
    word 40 word 40 word 460 word 620   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10003                          # item list
    pstring "Voice settings"
}

resource 'DITL' 10003 {
    word 21
    long 0 word 388 word 490 word 408 word 570 byte 4 pstring "OK"   # 1
    long 0 word 388 word 400 word 408 word 480 byte 4 pstring "Cancel"   # 2
    long 0 word 12 word 300 word 28 word 410 byte 5 pstring "Sings" byte 0   # 3 sings
    long 0 word 12 word 12 word 334 word 290 byte 0 pstring ""   # 4 the preset list
    long 0 word 40 word 300 word 112 word 340 byte 0 pstring ""   # 5 the voice's picture
    long 0 word 12 word 524 word 36 word 554 byte 0 pstring ""   # 6 the language's flag
    long 0 word 44 word 350 word 64 word 520 byte 4 pstring "Edit Picture…" byte 0   # 7 picture editor
    long 0 word 72 word 350 word 92 word 520 byte 4 pstring "Choose Picture…" byte 0   # 8 picture chooser
    long 0 word 16 word 430 word 32 word 520 byte 8 pstring "Language:" byte 0   # 9 caption of the flag
    long 0 word 344 word 12 word 364 word 145 byte 4 pstring "Save as Preset…" byte 0   # 10 save
    long 0 word 122 word 300 word 154 word 570 byte 0 pstring ""   # 11 octave
    long 0 word 160 word 300 word 192 word 570 byte 0 pstring ""   # 12 semitones
    long 0 word 344 word 155 word 364 word 290 byte 4 pstring "Advanced…" byte 0   # 13 advanced settings
    long 0 word 198 word 300 word 230 word 570 byte 0 pstring ""   # 14 chorus size
    long 0 word 262 word 302 word 278 word 568 byte 16 pstring ""   # 15 test text
    long 0 word 288 word 300 word 308 word 380 byte 4 pstring "Sing"   # 16 sing the test text
    long 0 word 288 word 390 word 308 word 470 byte 4 pstring "Play"   # 17 play or stop
    long 0 word 242 word 300 word 258 word 500 byte 8 pstring "Test text:"   # 18 caption of the test text
    long 0 word 372 word 155 word 392 word 290 byte 4 pstring "Next Singer" byte 0   # 19 next sung staff
    long 0 word 372 word 12 word 392 word 145 byte 4 pstring "Previous Singer" byte 0   # 20 previous sung staff
    long 0 word 318 word 300 word 338 word 470 byte 4 pstring "Voice Fragments…"   # 21 voice fragments
    long 0 word 98 word 350 word 114 word 560 byte 5 pstring "Spoken by a system voice"   # 22 spoken
}

resource 'POTA' 10011 "Octave" {
    title "Octave" minimum -4 maximum 4 flags 0xA0
}

resource 'POTA' 10012 "Semitones" {
    title "Semitones" minimum -24 maximum 24 flags 0xA0
}

resource 'POTA' 10014 "Chorus" {
    title "Chorus size" minimum 1 maximum 19 flags 0xA0
}

# The advanced voice dialog: 'Tong' 10010 lists its six pages ('Ongl' 10011
# to 10016). Every page holds the whole dialog: 1 OK, 2 Cancel, 3 and 4 the
# previous and next page, 5 the tab strip, 6 the test text, 7 sing it, 8
# play or stop the score, 9 its caption; the page's own items follow from 10.
resource 'DLOG' 10010 "Advanced voice settings" {
    word 40 word 40 word 440 word 620   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 0 byte 0 byte 0 byte 0         # shown by the runner, no close box
    long 0
    word 10011                          # item list of the first page
    pstring "Advanced voice settings"
}

resource 'Tong' 10010 {
    word 6
    word 10011 word 10012 word 10013 word 10014 word 10015 word 10016
}

resource 'Ongl' 10011 "Formants" {
    cstring "Formants" word 10011
}

resource 'Ongl' 10012 "Timing" {
    cstring "Timing" word 10012
}

resource 'Ongl' 10013 "Loudness" {
    cstring "Loudness" word 10013
}

resource 'Ongl' 10014 "Pitch" {
    cstring "Pitch" word 10014
}

resource 'Ongl' 10015 "Vibrato" {
    cstring "Vibrato" word 10015
}

resource 'Ongl' 10016 "Formant jitter" {
    cstring "Formant jitter" word 10016
}

resource 'DITL' 10011 {
    word 16
    long 0 word 368 word 490 word 388 word 570 byte 4 pstring "OK"   # 1
    long 0 word 368 word 400 word 388 word 480 byte 4 pstring "Cancel"   # 2
    long 0 word 368 word 20 word 388 word 50 byte 4 pstring "<" byte 0   # 3 previous page
    long 0 word 368 word 58 word 388 word 88 byte 4 pstring ">" byte 0   # 4 next page
    long 0 word 4 word 4 word 360 word 576 byte 128 pstring ""   # 5 the tab strip
    long 0 word 312 word 110 word 328 word 560 byte 16 pstring ""   # 6 test text
    long 0 word 336 word 110 word 356 word 190 byte 4 pstring "Sing"   # 7 sing the test text
    long 0 word 336 word 200 word 356 word 280 byte 4 pstring "Play"   # 8 play or stop
    long 0 word 312 word 20 word 328 word 105 byte 8 pstring "Test text:"   # 9 caption of the test text
    long 0 word 40 word 20 word 72 word 300 byte 0 pstring ""   # 10 coefficient of formant 1
    long 0 word 76 word 20 word 108 word 300 byte 0 pstring ""   # 11 coefficient of formant 2
    long 0 word 112 word 20 word 144 word 300 byte 0 pstring ""   # 12 coefficient of formant 3
    long 0 word 148 word 20 word 180 word 300 byte 0 pstring ""   # 13 coefficient of formant 4
    long 0 word 184 word 20 word 216 word 300 byte 0 pstring ""   # 14 coefficient of formant 5
    long 0 word 220 word 20 word 252 word 300 byte 0 pstring ""   # 15 low / high
    long 0 word 40 word 340 word 120 word 420 byte 0 pstring ""   # 16 open ratio
    long 0 word 140 word 340 word 220 word 420 byte 0 pstring ""   # 17 clipping
}

resource 'DITL' 10012 {
    word 16
    long 0 word 368 word 490 word 388 word 570 byte 4 pstring "OK"   # 1
    long 0 word 368 word 400 word 388 word 480 byte 4 pstring "Cancel"   # 2
    long 0 word 368 word 20 word 388 word 50 byte 4 pstring "<" byte 0   # 3 previous page
    long 0 word 368 word 58 word 388 word 88 byte 4 pstring ">" byte 0   # 4 next page
    long 0 word 4 word 4 word 360 word 576 byte 128 pstring ""   # 5 the tab strip
    long 0 word 312 word 110 word 328 word 560 byte 16 pstring ""   # 6 test text
    long 0 word 336 word 110 word 356 word 190 byte 4 pstring "Sing"   # 7 sing the test text
    long 0 word 336 word 200 word 356 word 280 byte 4 pstring "Play"   # 8 play or stop
    long 0 word 312 word 20 word 328 word 105 byte 8 pstring "Test text:"   # 9 caption of the test text
    long 0 word 40 word 20 word 120 word 100 byte 0 pstring ""   # 10 time shift
    long 0 word 40 word 120 word 120 word 200 byte 0 pstring ""   # 11 shortest silence
    long 0 word 40 word 220 word 120 word 300 byte 0 pstring ""   # 12 singing formant rise
    long 0 word 40 word 320 word 120 word 400 byte 0 pstring ""   # 13 singing formant sharpness
    long 0 word 40 word 420 word 120 word 500 byte 0 pstring ""   # 14 singing formant power
    long 0 word 140 word 20 word 142 word 560 byte 0 pstring ""   # 15 separator
    long 0 word 160 word 180 word 180 word 360 byte 0 pstring ""   # 16 the sound without lyrics
    long 0 word 162 word 20 word 178 word 175 byte 8 pstring "Without lyrics:" byte 0   # 17 its caption
}

resource 'DITL' 10013 {
    word 14
    long 0 word 368 word 490 word 388 word 570 byte 4 pstring "OK"   # 1
    long 0 word 368 word 400 word 388 word 480 byte 4 pstring "Cancel"   # 2
    long 0 word 368 word 20 word 388 word 50 byte 4 pstring "<" byte 0   # 3 previous page
    long 0 word 368 word 58 word 388 word 88 byte 4 pstring ">" byte 0   # 4 next page
    long 0 word 4 word 4 word 360 word 576 byte 128 pstring ""   # 5 the tab strip
    long 0 word 312 word 110 word 328 word 560 byte 16 pstring ""   # 6 test text
    long 0 word 336 word 110 word 356 word 190 byte 4 pstring "Sing"   # 7 sing the test text
    long 0 word 336 word 200 word 356 word 280 byte 4 pstring "Play"   # 8 play or stop
    long 0 word 312 word 20 word 328 word 105 byte 8 pstring "Test text:"   # 9 caption of the test text
    long 0 word 40 word 20 word 120 word 100 byte 0 pstring ""   # 10 amplification
    long 0 word 40 word 120 word 120 word 200 byte 0 pstring ""   # 11 velocity range
    long 0 word 40 word 220 word 120 word 300 byte 0 pstring ""   # 12 volume jitter
    long 0 word 40 word 320 word 120 word 400 byte 0 pstring ""   # 13 volume jitter speed
    long 0 word 130 word 20 word 132 word 560 byte 0 pstring ""   # 14 separator
    long 0 word 140 word 20 word 300 word 560 byte 0 pstring ""   # 15 the envelope
}

resource 'DITL' 10014 {
    word 18
    long 0 word 368 word 490 word 388 word 570 byte 4 pstring "OK"   # 1
    long 0 word 368 word 400 word 388 word 480 byte 4 pstring "Cancel"   # 2
    long 0 word 368 word 20 word 388 word 50 byte 4 pstring "<" byte 0   # 3 previous page
    long 0 word 368 word 58 word 388 word 88 byte 4 pstring ">" byte 0   # 4 next page
    long 0 word 4 word 4 word 360 word 576 byte 128 pstring ""   # 5 the tab strip
    long 0 word 312 word 110 word 328 word 560 byte 16 pstring ""   # 6 test text
    long 0 word 336 word 110 word 356 word 190 byte 4 pstring "Sing"   # 7 sing the test text
    long 0 word 336 word 200 word 356 word 280 byte 4 pstring "Play"   # 8 play or stop
    long 0 word 312 word 20 word 328 word 105 byte 8 pstring "Test text:"   # 9 caption of the test text
    long 0 word 40 word 20 word 120 word 100 byte 0 pstring ""   # 10 attack pitch
    long 0 word 40 word 120 word 120 word 200 byte 0 pstring ""   # 11 chorus phase
    long 0 word 40 word 220 word 120 word 300 byte 0 pstring ""   # 12 pitch jitter
    long 0 word 40 word 320 word 120 word 400 byte 0 pstring ""   # 13 pitch jitter speed
    long 0 word 130 word 20 word 132 word 560 byte 0 pstring ""   # 14 separator
    long 0 word 150 word 20 word 230 word 100 byte 0 pstring ""   # 15 stable rise
    long 0 word 150 word 120 word 230 word 200 byte 0 pstring ""   # 16 stable fall
    long 0 word 150 word 220 word 230 word 300 byte 0 pstring ""   # 17 longest drift
    long 0 word 150 word 320 word 230 word 400 byte 0 pstring ""   # 18 shortest drift
    long 0 word 240 word 20 word 242 word 560 byte 0 pstring ""   # 19 separator
}

resource 'DITL' 10015 {
    word 15
    long 0 word 368 word 490 word 388 word 570 byte 4 pstring "OK"   # 1
    long 0 word 368 word 400 word 388 word 480 byte 4 pstring "Cancel"   # 2
    long 0 word 368 word 20 word 388 word 50 byte 4 pstring "<" byte 0   # 3 previous page
    long 0 word 368 word 58 word 388 word 88 byte 4 pstring ">" byte 0   # 4 next page
    long 0 word 4 word 4 word 360 word 576 byte 128 pstring ""   # 5 the tab strip
    long 0 word 312 word 110 word 328 word 560 byte 16 pstring ""   # 6 test text
    long 0 word 336 word 110 word 356 word 190 byte 4 pstring "Sing"   # 7 sing the test text
    long 0 word 336 word 200 word 356 word 280 byte 4 pstring "Play"   # 8 play or stop
    long 0 word 312 word 20 word 328 word 105 byte 8 pstring "Test text:"   # 9 caption of the test text
    long 0 word 40 word 20 word 120 word 100 byte 0 pstring ""   # 10 vibrato frequency
    long 0 word 40 word 120 word 120 word 200 byte 0 pstring ""   # 11 frequency ratio
    long 0 word 40 word 220 word 120 word 300 byte 0 pstring ""   # 12 delay
    long 0 word 40 word 320 word 120 word 400 byte 0 pstring ""   # 13 rise
    long 0 word 150 word 20 word 230 word 100 byte 0 pstring ""   # 14 depth
    long 0 word 150 word 120 word 230 word 200 byte 0 pstring ""   # 15 depth ratio
    long 0 word 240 word 20 word 242 word 560 byte 0 pstring ""   # 16 separator
}

resource 'DITL' 10016 {
    word 15
    long 0 word 368 word 490 word 388 word 570 byte 4 pstring "OK"   # 1
    long 0 word 368 word 400 word 388 word 480 byte 4 pstring "Cancel"   # 2
    long 0 word 368 word 20 word 388 word 50 byte 4 pstring "<" byte 0   # 3 previous page
    long 0 word 368 word 58 word 388 word 88 byte 4 pstring ">" byte 0   # 4 next page
    long 0 word 4 word 4 word 360 word 576 byte 128 pstring ""   # 5 the tab strip
    long 0 word 312 word 110 word 328 word 560 byte 16 pstring ""   # 6 test text
    long 0 word 336 word 110 word 356 word 190 byte 4 pstring "Sing"   # 7 sing the test text
    long 0 word 336 word 200 word 356 word 280 byte 4 pstring "Play"   # 8 play or stop
    long 0 word 312 word 20 word 328 word 105 byte 8 pstring "Test text:"   # 9 caption of the test text
    long 0 word 260 word 20 word 280 word 200 byte 4 pstring "Voice Fragments…"   # 10 voice fragments
    long 0 word 40 word 20 word 120 word 100 byte 0 pstring ""   # 11 first formant jitter
    long 0 word 40 word 120 word 120 word 200 byte 0 pstring ""   # 12 its speed
    long 0 word 130 word 20 word 132 word 560 byte 0 pstring ""   # 13 separator
    long 0 word 150 word 20 word 230 word 100 byte 0 pstring ""   # 14 second formant jitter
    long 0 word 150 word 120 word 230 word 200 byte 0 pstring ""   # 15 its speed
    long 0 word 240 word 20 word 242 word 560 byte 0 pstring ""   # 16 separator
}

resource 'POTA' 10101 "F1" {
    title "F1" minimum 50 maximum 150 flags 0xA0
}

resource 'POTA' 10102 "F2" {
    title "F2" minimum 50 maximum 150 flags 0xA0
}

resource 'POTA' 10103 "F3" {
    title "F3" minimum 50 maximum 150 flags 0xA0
}

resource 'POTA' 10104 "F4" {
    title "F4" minimum 50 maximum 150 flags 0xA0
}

resource 'POTA' 10105 "F5" {
    title "F5" minimum 50 maximum 150 flags 0xA0
}

resource 'POTA' 10106 "Low / High" {
    title "Low / High" minimum -50 maximum 50 flags 0xA0
}

resource 'ROTA' 10107 "Open ratio" {
    title "Open ratio" minimum 1 maximum 99 flags 0
}

resource 'ROTA' 10108 "Clipping" {
    title "Clipping" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10111 "Time shift" {
    title "Time shift" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10112 "Silence" {
    title "Silence" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10113 "Rise" {
    title "Rise" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10114 "Sharpness" {
    title "Sharpness" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10115 "Power" {
    title "Power" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10121 "Amplification" {
    title "Amplification" minimum 0 maximum 1000 flags 0
}

resource 'ROTA' 10122 "Velocity" {
    title "Velocity" minimum 0 maximum 127 flags 0
}

resource 'ROTA' 10123 "Jitter" {
    title "Jitter" minimum 0 maximum 20 flags 0
}

resource 'ROTA' 10124 "Speed" {
    title "Speed" minimum 0 maximum 500 flags 0
}

resource 'ROTA' 10131 "Attack" {
    title "Attack" minimum -100 maximum 100 flags 0
}

resource 'ROTA' 10132 "Chorus phase" {
    title "Chorus phase" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10133 "Jitter" {
    title "Jitter" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10134 "Speed" {
    title "Speed" minimum 0 maximum 500 flags 0
}

resource 'ROTA' 10136 "Stable rise" {
    title "Stable rise" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10137 "Stable fall" {
    title "Stable fall" minimum 0 maximum 100 flags 0
}

resource 'ROTA' 10138 "Longest" {
    title "Longest" minimum 0 maximum 200 flags 0
}

resource 'ROTA' 10139 "Shortest" {
    title "Shortest" minimum 0 maximum 200 flags 0
}

resource 'ROTA' 10141 "Frequency" {
    title "Frequency" minimum 0 maximum 200 flags 0
}

resource 'ROTA' 10142 "Ratio" {
    title "Ratio" minimum 0 maximum 300 flags 0
}

resource 'ROTA' 10143 "Delay" {
    title "Delay" minimum 0 maximum 200 flags 0
}

resource 'ROTA' 10144 "Rise" {
    title "Rise" minimum 0 maximum 200 flags 0
}

resource 'ROTA' 10145 "Depth" {
    title "Depth" minimum 0 maximum 399 flags 0
}

resource 'ROTA' 10146 "Ratio" {
    title "Ratio" minimum 0 maximum 300 flags 0
}

resource 'ROTA' 10152 "F1 jitter" {
    title "F1 jitter" minimum 0 maximum 399 flags 0
}

resource 'ROTA' 10153 "Speed" {
    title "Speed" minimum 0 maximum 500 flags 0
}

resource 'ROTA' 10155 "F2 jitter" {
    title "F2 jitter" minimum 0 maximum 200 flags 0
}

resource 'ROTA' 10156 "Speed" {
    title "Speed" minimum 0 maximum 500 flags 0
}

