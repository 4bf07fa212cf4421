// Weak stand-ins for the keyboard map and held-note entry until they are
// built: the map is empty, and a released note is only recorded.
#pragma once

#include "BreClavierMap.h"
#include "TeloTypes.h"

struct SDoc;


// The map: a block of NbTouchesClavier bindings (tag 'T058'), null when
// empty.
extern Handle TableClavier;
extern int16_t NbTouchesClavier;

void NoteRelacheeTempsReel(SDoc *doc, uint32_t temps, int16_t note);
