# The effect presets a MIDI import gives its staves, "MidiFx.rsrc" in the
# installation's "Rsrc" folder: one 'Fxfl' per instrument sound number
# (program x 100 + the bank's digits), holding the name of a preset of the
# effects folder "FXs". Sounds without an entry get no effect.
resource 'Rver' 128 {
    word 1
}

resource 'Fxfl' 0 "Acoustic Grand Piano" { cstring "Small room.fx" }
resource 'Fxfl' 100 "Bright Acoustic Piano" { cstring "Small room.fx" }
resource 'Fxfl' 1900 "Church Organ" { cstring "Cathedral.fx" }
resource 'Fxfl' 2400 "Acoustic Guitar (nylon)" { cstring "Small room.fx" }
resource 'Fxfl' 2500 "Acoustic Guitar (steel)" { cstring "Small room.fx" }
resource 'Fxfl' 3200 "Acoustic Bass" { cstring "Warm bass.fx" }
resource 'Fxfl' 4000 "Violin" { cstring "Large hall.fx" }
resource 'Fxfl' 4200 "Cello" { cstring "Large hall.fx" }
resource 'Fxfl' 4800 "String Ensemble 1" { cstring "Large hall.fx" }
resource 'Fxfl' 4900 "String Ensemble 2" { cstring "Large hall.fx" }
resource 'Fxfl' 5200 "Choir Aahs" { cstring "Choir hall.fx" }
resource 'Fxfl' 5300 "Voice Oohs" { cstring "Voice reverb.fx" }
resource 'Fxfl' 5400 "Synth Voice" { cstring "Voice reverb.fx" }
resource 'Fxfl' 5600 "Trumpet" { cstring "Large hall.fx" }
resource 'Fxfl' 7300 "Flute" { cstring "Large hall.fx" }
resource 'Fxfl' 8800 "Pad 1 (new age)" { cstring "Slow flanger.fx" }
resource 'Fxfl' 11500 "Woodblock" { cstring "Slap delay.fx" }
