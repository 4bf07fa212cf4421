// What the lyrics text commands need of the staff chooser, in its final
// form.
// A weak definition in BreParolesTexteProvisoire.cpp stands in until that
// module is built.
#pragma once

#include "BrePlaceTexte.h"
#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct StyleTexte;

// The staves the user chose (one byte per staff), false when cancelled or
// when none carries a lyrics line.
Boolean DialogueChoixPortees(SDoc *doc, uint8_t *choisies, int16_t nb);
