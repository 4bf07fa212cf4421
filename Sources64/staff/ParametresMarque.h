// The parameter words of a mark's kind, as the sound parameter dialog
// (1085) shows them: knobs, boxes and a pop-up (its editor is
// dialogs/staff/EditeursParametresMarque.h). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct AttributsElement;

// The dialog's controls for a kind: up to eight (code, field) pairs, the
// codes as the sound parameter dialog takes them (a knob's 'POTA', 1000 +
// a box's application string, 2000 + a pop-up's menu). Answers the count,
// 0 for a kind without parameters.
struct ControleParametreMarque {
    int16_t code;
    int16_t *champ;
};
int16_t ControlesParametresMarque(AttributsElement *attributs, int16_t ligne, int16_t genre,
                                  ControleParametreMarque controles[8]);
