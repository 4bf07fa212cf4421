// Lookups in the keyboard map for the input paths that carry commands:
// computer keys with their modifiers, and MIDI notes; and the entry of a
// note played on the on-screen keyboards, routed as a note from the MIDI
// keyboard. Main thread.
#pragma once

#include "TeloTypes.h"

struct SDoc;

enum { kVelociteEntreeClavier = 64 };

// The index of the map entry with that key and those modifiers; with
// `repli`, an entry with that key and no modifiers when no exact one
// exists; -1 when none.
int16_t ChercheRaccourciClavier(int16_t cle, uint16_t modifiers, Boolean repli);
// The index of the map entry with that MIDI note (above 0), -1 when none.
int16_t ChercheRaccourciMidi(int16_t note);

// Routes an entered note to the document: nothing while a MIDI recording
// runs; refused on drum and audio staves; in chord mode (held keys) the
// note is held until its release, unless quiet; otherwise it goes in at
// the caret of the first selected staff (staff 0 without a selection). 1
// when a note was placed.
int16_t EntreNotePasAPas(SDoc *doc, int16_t hauteur, int16_t velocite, Boolean jouer, Boolean silencieux);
// A key of an on-screen keyboard: with MIDI input switched on and a score
// window in front that is not locked against editing and has an edit
// tool, the pitch is entered with velocity 64, sounded as "EchoNotePosee"
// says. True when a note was placed.
Boolean EntreNoteClavier(int16_t hauteur);
// The release of such a key: in chord mode with MIDI input on, the held
// note ends now.
void RelacheNoteClavier(int16_t hauteur);
// The tick count of the last note entered, 0 for none (tests set it back).
uint32_t GetDernierTickEntree(void);
void SetDernierTickEntree(uint32_t tick);
