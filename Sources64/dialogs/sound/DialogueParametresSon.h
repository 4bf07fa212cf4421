// The parameter knob dialog (1085): up to five knobs, five checkboxes and
// five pop-ups over 16-bit values the caller points at, with a Try button
// that plays the values and a presets button. Targets are written only on
// OK, and restored after a trial. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;
struct EltPortee;
struct AttributsElement;

// Plays a trial instead of the staff's selection.
typedef void (*ProcJeuParametres)(PartitionHdl partition, PorteeHdl portee);

enum {
    kCodeCaseParametre = 1000,  // codes 1001..2000: a checkbox of app string code - 1000
    kCodeMenuParametre = 2000,  // codes above: a pop-up of menu code - 2000
    kNbControlesParametres = 5, // of each kind
    kNbValeursGardees = 8
};

// Pairs (int code, int16_t *value) follow `titre`, ended by a negative code.
// For a mark (genreMarque above 0) the values point into `contexte`, the
// attachment record of `element`: the presets button reloads the kind's
// factory values and the user's defaults there, and a trial applies them
// to the staff's element before playing.
Boolean DialogueParametresSon(PartitionHdl partition, Instrument *instrument, PorteeHdl portee,
                              ProcJeuParametres jeu, int16_t genreMarque, EltPortee *element,
                              AttributsElement *contexte, int16_t titre, ...);
