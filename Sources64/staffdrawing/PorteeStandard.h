// Standard staff geometry (kinds 0 and 8, and tablature staves showing
// notation): metrics, staff lines, the height of a note from its pitch, the
// pitch of a clicked height, the rectangle an element covers. Heights go in
// diatonic steps of half a line spacing above the bottom line, from the
// clef's reference pitch (64 on kind 8). Main thread only.
#pragma once

#include "TypesPortees.h"

struct RGBColor;

void InitMetriquesStandard(PorteeHdl portee);
void DessineLignesStandard(PorteeHdl portee, const Rect *segment, int16_t x, const Rect *maj, uint32_t t,
                           uint8_t debutSysteme);
int32_t GetYNoteStandard(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
int32_t GetYNoteStandardMiseEnPage(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                   uint8_t *affichage);
int16_t GetHauteurDepuisYStandard(PorteeHdl portee, int32_t y, uint32_t t, uint8_t code, EltPortee *element,
                                  uint8_t affiche);
int32_t SetHauteurDepuisPointStandard(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element,
                                      uint8_t affiche);
int32_t GetRectObjetStandard(PorteeHdl portee, int32_t i, LongRect *rect);

// Line positions -5..10: 0 is the bottom line, 4 the top of the usual five.
uint8_t GetLignePorteeVisible(PorteeHdl portee, int16_t position);
void SetLignePorteeVisible(PorteeHdl portee, int16_t position, uint8_t valeur);

// The window row of a line position: the bottom line less that many line
// spacings, cut to a whole pixel as a note's height is, so that a head on
// a line sits on the line's row whatever fraction of a pixel the spacing
// has.
int32_t GetYLignePorteeFenetre(PorteeHdl portee, int32_t position);
// A line's thickness on the device: at least one pixel (0 stays 0), and
// whole pixels below two when drawn straight to pixels (not into a picture
// being recorded, which may be played at another scale).
float GetEpaisseurTraitFenetre(float epaisseur);
// The top of a line of that thickness at window height y: on a whole row
// with a whole thickness it fills whole rows, else it is centred on the
// row.
float GetHautTraitFenetre(float y, float epaisseur);
// The height a staff or ledger line at a position is drawn at: its row
// (GetYLignePorteeFenetre) drawn straight to pixels, the exact height in
// a picture being recorded.
float GetYTraitLignePortee(PorteeHdl portee, int32_t position);

// A horizontal line of the given thickness (screen floats) in the staff's
// line colour; the second form takes a colour, or the current one when null.
void DessineLigneSupplementaire(PorteeHdl portee, float x, float largeur, float y, float epaisseur);
void DessineLigneHorizontale(void *contexte, float x, float largeur, const RGBColor *couleur, float y,
                             float epaisseur);

// The diatonic step of a chromatic pitch (sharps on the lower degree).
int32_t DegreDiatoniqueHauteur(int32_t hauteur);
// The pitch on the bottom line at a time: the clef's, 64 on kind 8.
int16_t GetHauteurReferencePortee(PorteeHdl portee, uint32_t t);
