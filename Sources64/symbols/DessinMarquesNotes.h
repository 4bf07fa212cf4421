// Shapes of note marks, drawn at an anchor in window coordinates of the
// current port; s is the staff's glyph size (72 nominal). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct AttributsElement;

// Whether hidden marks show in the score's current view.
Boolean AfficheMarquesCachees(PartitionHdl partition);
void DessineAccentMarque(float x, float y, float s);
void DessineTiretMarque(float x, float y, float s);
void DessineTInverseMarque(float x, float y, float s);
// The radius of the dot at that glyph size and resolution.
int32_t RayonPointMarque(float s);
void DessinePointMarque(float x, float y, float s);
void DessineTraitsTremolo(PorteeHdl portee, int16_t n, float x, float y, float s);
// Glyph 96, the accidental glyph unless 0, then the wave glyph as many
// times as the attachment's trill length (once without an attachment).
// The count of wave glyphs drawn.
int16_t DessineTrilleMarque(uint8_t alteration, const AttributsElement *attributs, float x, float y);
void TraceArcMarque(float gauche, float y, float droite, float k);

struct EltPortee;
struct MarqueElement;
struct LongRect;

// The marks of an element, at its screen position (x, y) as the anchor
// routine takes it; with tablature, through the tablature record's anchor.
void DessineMarquesElement(PorteeHdl portee, int32_t i, EltPortee *element, uint8_t tablature, int16_t attributs,
                           int16_t x, int16_t y);
// One mark anchored at (x, y); (xNote, yNote) is its note's own point. The
// staff, element and attachment may be null (dialogs, palettes).
void DessineMarque(PorteeHdl portee, int32_t index, EltPortee *element, MarqueElement *marque,
                   AttributsElement *attributs, float xNote, float yNote, float x, float y, float s);

// Mark texts, in the mark's style: a size of 0 takes an eighth of the
// staff's glyph size (at least 4 points), a font of 0 that of text style 6.
// Each returns the text's width.
int16_t DessineTexteCentreMarque(PorteeHdl portee, const char *texte, int16_t police, int16_t face, float x,
                                 float y, float taille);
int16_t DessineTexteMarque(PorteeHdl portee, const char *texte, int16_t police, int16_t face, float x, float y,
                           float taille, Boolean arc);
int16_t DessineTexteCercleMarque(PorteeHdl portee, const char *texte, int16_t police, int16_t face, float x,
                                 float y, float taille);
int16_t DessineTexteStyleMarque(PorteeHdl portee, const char *texte, int16_t justification, int16_t police,
                                int16_t face, int16_t angle, Boolean dessine, float x, float y, float taille);
void GetRectTexteMarque(PorteeHdl portee, MarqueElement *marque, int32_t x, int32_t y, LongRect *rect);
void DessineTextesLiaisonMarques(PorteeHdl portee, int32_t i, EltPortee *element, float x, float y);
// Sets the port's text style for a mark text; the size in points used (0
// when style 6 at 12 points was applied).
float PrepareStyleTexteMarque(PorteeHdl portee, int16_t police, int16_t face, float taille);
// Ascent plus descent of the port's font, truncated.
int16_t HauteurTexteMarque(void);
// Where the pen started the last mark text (window coordinates).
void GetOrigineDernierTexteMarque(float *x, float *y);
