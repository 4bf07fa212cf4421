// Weak stand-in for the jukebox service that the headless conversion calls
// before that subsystem exists: the loading of one album entry. It does
// the least the callers rely on.
#pragma once

#include "TeloTypes.h"

struct SDoc;

// Loads entry `entree` of the album file into the document. Album
// archives are not read yet: false, the document untouched.
Boolean ChargeEntreeAlbum(SDoc *doc, const char *chemin, int16_t entree);
