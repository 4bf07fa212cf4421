// The content of a mark kind held in an attachment record (its sound and
// shape parameters): which kinds have one, its editor on a record and its
// copy from a template record into an element's. The fields of a kind are
// those its parameter editor shows (ParametresMarque); kind 110 keeps its
// in the mark's own line, so a template without one has none to edit.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct AttributsElement;

// True for the kinds whose content can be edited.
Boolean EstContenuMarqueEditable(int16_t genre);
// Opens the content editor of kind `genre` on the record `attributs`
// (mark line `ligne`, -1 none); true when confirmed, the record then
// updated. A kind whose content has no editor answers false.
Boolean EditeContenuMarque(PorteeHdl portee, int32_t i, EltPortee *element, AttributsElement *attributs,
                           int16_t ligne, int16_t genre, int16_t options);
// Copies the content fields of kind `genre` from the template record into
// element i's attachment; 0 when the element has none.
int32_t AppliqueContenuMarque(PorteeHdl portee, int32_t i, int16_t genre, const AttributsElement *modele);
