// Weak stand-ins for the jukebox and viewer services that the headless
// conversion calls before those subsystems exist: the loading of one
// album entry and the picture of a document's first page. Each does the
// least the callers rely on.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct GrafPort;
typedef GrafPort *GWorldPtr;

// Loads entry `entree` of the album file into the document. Album
// archives are not read yet: false, the document untouched.
Boolean ChargeEntreeAlbum(SDoc *doc, const char *chemin, int16_t entree);
// The document's first page as an offscreen picture at 2480 x 3507, or
// null; `valeur` is set to 0. No page is rendered off screen yet: null.
GWorldPtr RenduPremierePage(SDoc *doc, int16_t *valeur);
