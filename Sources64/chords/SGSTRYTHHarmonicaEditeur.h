// The harmonica model editor for a staff's custom model: the model as the
// editor's definition takes it, without the tablature record's names, so
// that the editor's own header can be used beside it. Main thread only.
#pragma once

#include "TeloTypes.h"

struct ModeleEditeHarmonica {
    char nom[32];
    int16_t nbTrous;
    int16_t coulisse;
    uint8_t bends;
    int8_t notes[4][20]; // blow, draw, slide blow, slide draw
};

// The model in the editor; true, with the edited model, when confirmed.
Boolean EditeModeleHarmonica(ModeleEditeHarmonica *modele);
