// The objects laid over a tutorial frame: text bubbles with a tail and a
// soft shadow, magnifiers that show an area four times larger, and the
// anti-aliased thick line behind the bubble's outline (one pen for the
// system, positions and width in 1/256 pixel). Everything draws on the
// current port. Main thread only.
#pragma once

#include "BreTutorielProjet.h"

#include "Polygons.h"

#include <stdint.h>

struct PlumeLisse {
    int32_t h; // 1/256 pixel
    int32_t v;
    int32_t largeur; // 1/256 pixel
    RGBColor couleur;
};
PlumeLisse *GetPlumeLisse(void);

// The routine that sets single pixels (SetCPixel by default); the
// previous one. Tests read the coverage of the outline through it.
typedef void (*ProcPixelTutoriel)(int16_t h, int16_t v, const RGBColor *c);
ProcPixelTutoriel FixeProcPixelTutoriel(ProcPixelTutoriel proc);

void PixelLisse(const Rect *clip, int32_t h, int32_t v, int32_t couverture);
void LigneLisse(const Rect *clip, int16_t h, int16_t v);
void TraceContourBulle(const Rect *clip, const Rect *r, Point pointe, Point base, Boolean lisse);
void TraceCoinBasGauche(const Rect *clip, const Rect *r, Boolean lisse);
void TraceCoinBasDroit(const Rect *clip, const Rect *r, Boolean lisse);
void TraceCoinHautDroit(const Rect *clip, const Rect *r, Boolean lisse);
void TraceCoinHautGauche(const Rect *clip, const Rect *r, Boolean lisse);
void TraceBordBasDroit(const Rect *r);
void DessineBulleTutoriel(const Rect *clip, const ObjetTutoriel *objet);
void DessineLoupeTutoriel(const ObjetTutoriel *objet);
void OmbrePolygone(PolyHandle poly, int16_t n);
void OmbreOvale(const Rect *r, int16_t n);
void PlaceBaseQueue(const Rect *r, Point *base, Point pointe);
void FixeStyleTexte(int16_t police, int16_t taille, int16_t style);
// The enlarged view of a magnifier: four times the object's rectangle,
// its top-left corner at the object's first point.
Rect VueLoupeTutoriel(const ObjetTutoriel *objet);
