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
// Polls the MIDI input once: while recording the events go to the file;
// otherwise, with nothing playing, its notes sound the selected staff's
// instrument (SonneEntreeThru), and a note on runs the keyboard map's
// binding of that MIDI note, or enters the note. Outside a recording the
// input is held open while the MIDI input switch is on and an input is
// configured (a device that cannot be opened is tried again only once
// the configured input changes).
void TraiteEntreeMidi(void);
// The idle loop's poll: TraiteEntreeMidi, except while a capture runs
// (the playback service drains the input then).
void ServiceEntreeMidiRepos(void);
