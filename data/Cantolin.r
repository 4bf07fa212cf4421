# The singer file "Cantolin.rsr" of the singer data folder
# "Cantolin/Data/": its version (at least 800 is needed), its short version
# text and, from tools/mkcantolinicons, the singer's picture (colour icon
# 20000) and the singing note (10044 lit, 10045 dim).
resource 'Rver' 128 {
    word 800
}

# The fragment recording of a singer's language: 1 validate, 2 record, 3
# close, 4 listen to the reference, 5 play the recording, 6 play the
# selection, 7 set-up, 8 go on to the next fragment, 9 the fragment list,
# 10 the example word, 11 the status line, 12 the waveform, 13 export the
# recordings, 14 import a sound file.
resource 'DLOG' 10100 "Fragment recording" {
    word 40 word 40 word 520 word 760   # bounds: top, left, bottom, right
    word 5                              # movable modal
    byte 1 byte 0 byte 0 byte 0         # visible, no close box
    long 0
    word 10100                          # item list
    pstring "Fragment Recording"
}

resource 'DITL' 10100 "Fragment recording" {
    word 13
    long 0 word 440 word 600 word 460 word 700 byte 4 pstring "Validate"   # 1
    long 0 word 440 word 480 word 460 word 580 byte 4 pstring "Record"   # 2
    long 0 word 440 word 240 word 460 word 320 byte 4 pstring "Close" byte 0   # 3
    long 0 word 340 word 240 word 360 word 370 byte 4 pstring "Reference" byte 0   # 4
    long 0 word 340 word 380 word 360 word 510 byte 4 pstring "Recording" byte 0   # 5
    long 0 word 340 word 520 word 360 word 650 byte 4 pstring "Selection" byte 0   # 6
    long 0 word 440 word 340 word 460 word 460 byte 4 pstring "Set-up..." byte 0   # 7
    long 0 word 400 word 480 word 420 word 700 byte 5 pstring "Go on to the next fragment"   # 8
    long 0 word 10 word 10 word 470 word 226 byte 0 pstring ""   # 9 the fragment list
    long 0 word 10 word 240 word 50 word 710 byte 128 pstring ""   # 10 the example word
    long 0 word 300 word 240 word 332 word 710 byte 128 pstring ""   # 11 the status line
    long 0 word 60 word 240 word 290 word 710 byte 0 pstring ""   # 12 the waveform
    long 0 word 400 word 240 word 420 word 470 byte 5 pstring "Export the recordings" byte 0   # 13
    long 0 word 370 word 240 word 390 word 370 byte 4 pstring "Import..." byte 0   # 14
}

resource 'vers' 2 {
    hex "020600000000"
    pstring "2.6.0"
    pstring "Cantolin 2.6.0"
}
