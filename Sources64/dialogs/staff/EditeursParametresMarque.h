// The editors of a mark's parameters: the sound parameter dialog (1085) on
// the words of a mark's kind, as knobs, boxes and a pop-up, whose controls
// the model lists (ParametresMarque.h), and the content editor of the kinds
// whose content can be edited (ContenuMarque.h). Main thread only.
#pragma once

#include "ContenuMarque.h"
#include "ParametresMarque.h"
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

// Opens the content editor of kind `genre` on the record `attributs`
// (mark line `ligne`, -1 none); true when confirmed, the record then
// updated. A kind whose content has no editor answers false.
Boolean EditeContenuMarque(PorteeHdl portee, int32_t i, EltPortee *element, AttributsElement *attributs,
                           int16_t ligne, int16_t genre, int16_t options);
