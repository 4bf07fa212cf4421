// The content of a mark kind held in an attachment record (its sound and
// shape parameters): which kinds have one and its copy from a template
// record into an element's (its editor is
// dialogs/staff/EditeursParametresMarque.h's). The fields of a kind are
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
// Copies the content fields of kind `genre` from the template record into
// element i's attachment; 0 when the element has none.
int32_t AppliqueContenuMarque(PorteeHdl portee, int32_t i, int16_t genre, const AttributsElement *modele);
