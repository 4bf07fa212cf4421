// Stand-in for the chord services' degree table, as far as the MusicXML
// chord-symbol import needs it: the degrees of a chord kind and its degree
// changes. Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kNbDegresAccord = 14,
    kDegreAbsent = -9,
    kDegreUtilise = -10,
    kMaxChangementsDegre = 8,
    // Degree change types.
    kChangementAjoute = 0,
    kChangementAltere = 1,
    kChangementRetire = 2
};

struct ChangementDegre {
    int16_t degre;      // 1..13
    int16_t alteration; // semitones
    int16_t type;       // kChangement...
};

// Fills the 14 slots from the kind (0 taken as 1) and the changes.
void CalculeDegresAccord(int16_t genre, const ChangementDegre *changements, int16_t nb,
                         int16_t degres[kNbDegresAccord]);
