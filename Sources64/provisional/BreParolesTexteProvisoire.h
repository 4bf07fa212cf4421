// What the lyrics text commands need of the lyrics layout and the staff
// chooser, in their final form.
// Weak definitions in BreParolesTexteProvisoire.cpp stand in until those
// modules are built.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct StyleTexte;

// Places a text's syllables on text line `ligne` of the staff; false when
// the score's play order cannot be rebuilt.
Boolean PlaceTextePortee(PorteeHdl portee, int16_t ligne, const char *texte, int32_t longueur,
                         const StyleTexte *style, Boolean etendPartition);
// The staves the user chose (one byte per staff), false when cancelled or
// when none carries a lyrics line.
Boolean DialogueChoixPortees(SDoc *doc, uint8_t *choisies, int16_t nb);
