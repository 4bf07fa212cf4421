// Accessors the drawing kit uses for the document's background image. A
// file of their own: a program that brings its own record type and
// accessors links without them.
#include "BrePalettes.h"
#include "ExtendedTE.h"
#include "QuickDraw.h"
#include "WindowProc.h"
#include "SGRAPHIX.h"

int32_t GetGenreObjetGraphique(const ObjetGraphique *o) { return o ? o->genre : 0; }
Handle GetDonneesObjetGraphique(const ObjetGraphique *o) { return o ? o->donnees : nullptr; }
GrafPtr *GetCacheObjetGraphique(ObjetGraphique *o) { return o ? (GrafPtr *)&o->cache : nullptr; }
int16_t GetAngleObjetGraphique(const ObjetGraphique *o) { return o ? o->rotation : 0; }
