// Weak stand-in for held-note entry until it is built: a released note is
// only recorded.
#pragma once

#include "BreClavierMap.h"
#include "TeloTypes.h"

struct SDoc;


void NoteRelacheeTempsReel(SDoc *doc, uint32_t temps, int16_t note);
