// The mark parameter dialog: the parameter words of a mark's kind in the
// sound parameter dialog (1085), as knobs, boxes and a pop-up. Main thread
// only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct AttributsElement;

typedef void (*ProcAppliqueParametresMarque)(void);

// Opens the dialog on the words of mark `ligne` (kind `genre`) of the
// record `attributs`, the copy of object `indexElement` of `portee`, whose
// own copy is `element`. Try plays the values through `applique` (the
// copies go to the score first); whatever the answer, `applique` runs once
// more when the dialog closes, so that the score holds the words kept.
// Kinds without parameters answer at once. Always 1.
int32_t EditeParametresMarque(PorteeHdl portee, int32_t indexElement, EltPortee *element,
                              AttributsElement *attributs, int16_t ligne, int16_t genre,
                              ProcAppliqueParametresMarque applique);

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
