// The automatic fingering of fretted tablature: every note of a staff (or
// of the staves sharing its record) that the user did not fix gets a string
// and a fret, chosen by a look-ahead search over a window of notes that
// weighs hand movement, string changes, open strings and gaps inside
// chords. Only the window's first chord is kept; the search then moves on.
// Escape stops a run (the notes not reached stay without string). Main
// thread only; one run at a time.
#pragma once

#include "TablaturePortee.h"
#include "TeloTypes.h"

enum {
    kFenetreDoigteMax = 18,
    kCaseSilence = 254 // the fret byte of a rest
};

// Slot 8: strings and frets for the staff or the staves sharing its record.
void DoigteAutomatique(PorteeHdl portee);
// The window a record's `fenetre` gives: 1 to 18, 1 when not positive.
int32_t FenetreDoigte(int32_t fenetre);
// The highest fret a record's `fenetre` ("Highest fret used") lets the
// fingering choose where another string plays the note lower: the value
// itself, 0 (no limit) when not positive. A note that only frets above it
// reach gets the lowest of them.
int32_t PlafondCasesDoigte(int32_t fenetre);
// What a run asks every 256 search steps to know whether to stop; the
// user's Escape unless another test is given (null restores it).
void SetTestAbandonDoigte(Boolean (*test)(void));
// The search steps of the last run.
int32_t GetNbAppelsDoigte(void);
