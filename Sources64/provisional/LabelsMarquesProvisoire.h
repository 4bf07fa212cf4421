// The staff text store's entry point that mark labels need, in the form
// it takes until that module is built.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct TextePortee;

// Stores the item with a copy of `texte` at `index` (-1 a new slot); the
// index, or a negative value when memory ran out.
int32_t AjouteTextePortee(PorteeHdl portee, int32_t index, const TextePortee *item, const char *texte);
