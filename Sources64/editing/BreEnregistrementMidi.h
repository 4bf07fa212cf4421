// Real-time MIDI recording: what the MIDI input plays while the score
// plays goes into a temporary Standard MIDI File (one track, 192 ticks a
// quarter note), inserted into the staves of the document chosen in the
// insertion dialog when recording stops. Main thread only; the input is
// polled from the key handler and the idle loop.
#pragma once

#include "TeloTypes.h"

struct SDoc;

enum {
    kTailleEnteteEnregistrementMidi = 22, // "MThd" block and the "MTrk" header
    kTailleFichierEnregistrementMidi = 0x100000
};

// Starts recording the document (playing it when it is not playing);
// called again while recording, it only stops playback.
void DemarreEnregistrementMidi(SDoc *doc, Boolean depuisEntree, Boolean depuisSequenceur);
// Stops recording, completes the file and inserts it into the score.
void ArreteEnregistrementMidi(void);
// The events written so far and the file's entry (0 when not recording).
int32_t GetNbEvenementsEnregistres(void);
int16_t GetFichierEnregistrementMidi(void);
// The idle loop's poll of the MIDI input: what the keyboard plays sounds
// through the selected staff's instrument while nothing plays, and the
// step entry reads its notes (TraiteEntreeMidiIdle), except while a
// capture runs (the playback service drains the input then).
void ServiceEntreeMidiRepos(void);
