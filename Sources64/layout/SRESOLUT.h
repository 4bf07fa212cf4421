// Output resolution and length scaling: the process-wide resolution (output
// units per inch, 72 unscaled, never 0), the score's staff size and zoom
// factor, the 28 zoom steps, and the staff metrics and anchors derived from
// them. Lengths are stored at 72 units per inch; integer scaling rounds
// half away from zero and never turns a non-zero length into 0 (with the
// non-zero rule on). Main thread only; the state here is not locked.
#pragma once

#include "BreDocument.h"
#include "BreStyles.h"

struct Portee;
typedef Portee **PorteeHdl;

// Resolution and score scale.
int16_t GetResolution(void);
void SetResolution(int16_t resolution);
int16_t SetResolutionPartition(PartitionHdl partition);
void SetZoomPartition(PartitionHdl partition, float taille);
void SetFacteurZoomPartition(PartitionHdl partition, float facteur);
float GetFacteurZoomPartition(PartitionHdl partition);
void SetEchelleNonNulle(Boolean actif);
// The score's staff size (72 for a null score).
int16_t GetTaillePorteePartition(PartitionHdl partition);

// Scaling by the current resolution.
int32_t EchelleResolution(int32_t v);
int32_t EchelleResolutionInverse(int32_t v);
float EchelleResolutionFloat(float v);
float EchelleResolutionInverseFloat(float v);
void EchelleRectResolution(Rect *r);
void EchelleRectResolutionInverse(Rect *r);
void EchelleLongRectResolution(LongRect *r);
void EchelleLongRectResolutionInverse(LongRect *r);
void MultiplieRect(Rect *r, float facteur);
void MoveResolution(int16_t dh, int16_t dv);

// Scaling by a score's staff size.
int32_t EchelleTaillePortee(PartitionHdl partition, int32_t v);
int32_t EchelleTaillePorteeInverse(PartitionHdl partition, int32_t v);
float EchelleTaillePorteeFloat(PartitionHdl partition, float v);
float EchelleTaillePorteeInverseFloat(PartitionHdl partition, float v);
int32_t TicksVersLargeurPortee(PartitionHdl partition, int32_t ticks);
int32_t TicksVersLargeurMesure(PartitionHdl partition, int32_t ticks, int16_t mesure);

// Pens and colours; b is the resolution the widths are given at.
// An optional colour: an in-use byte, then the colour.
#pragma pack(push, 1)
struct CouleurOptionnelle {
    uint8_t utilisee;
    RGBColor couleur;
};
#pragma pack(pop)
static_assert(sizeof(CouleurOptionnelle) == 7, "an optional colour is a byte and an RGBColor");
enum { kCouleurDuRecord = 1 }; // fallback that takes the record's colour even when unset
void FPenSizeResolution(int16_t b, float largeur, float hauteur);
void PenSizeResolution(int16_t largeur, int16_t hauteur, int16_t b);
void PenCouleurResolution(int16_t largeur, int16_t hauteur, int16_t b, int16_t couleur);
void PenTraitResolution(int16_t multiplicateur, int16_t hauteur, int16_t b, const CouleurOptionnelle *couleur,
                        const RGBColor *repli);
Boolean ForeCouleurOptionnelle(const CouleurOptionnelle *couleur, const RGBColor *repli);
Boolean BackCouleurOptionnelle(const CouleurOptionnelle *couleur, const RGBColor *repli);
// The special fallback value: pass it to take the record's colour.
const RGBColor *CouleurRepliDuRecord(void);

// Text at the staff size or the resolution.
void TextSizeTaillePortee(PartitionHdl partition, int16_t taille);
void TextFontTailleFace(PartitionHdl partition, int16_t police, int16_t taille, int16_t face);
void TextStyleTaillePortee(PartitionHdl partition, const StyleTexte *style);
void TextStyleResolution(const StyleTexte *style, int16_t taille);

// Zoom steps.
enum { kNbZoomsStandard = 28 };
void CalculeZoomsStandard(PartitionHdl partition);
uint16_t GetZoomStandard(int16_t pourcentage);
uint16_t ZoomStandardSuivant(int16_t resolution, int16_t sens);
int16_t GetPourcentageZoomStandard(int16_t i);

// Staff metrics.
enum { kDroiteRectLayout = 268435455 };
void CalculeMetriquesPortee(PartitionHdl partition, PorteeHdl portee);
void CalculeMetriquesPortees(PartitionHdl partition);
// Stacks the shown staves' layout bands from their heights, without
// measuring them again: each staff (a linked group as one) from where the
// one above ends, its band bound where its band ends; hidden staves take
// no room. Run after any change of a staff's height.
void EmpileBandesPortees(PartitionHdl partition);
void CopieMetriquesPorteeLiee(PorteeHdl precedente, PorteeHdl portee);

// The anchor of an item on a staff: start and end (ticks, or x in 1/32 of
// an unscaled unit), top and bottom (unscaled units from the base line).
struct AncreObjet {
    int32_t debut;
    int32_t fin;
    int32_t haut;
    int32_t bas;
};
static_assert(sizeof(AncreObjet) == 16, "an anchor is four 32-bit values");
void CalculeRectAncre(PorteeHdl portee, const AncreObjet *ancre, Boolean absolu, int16_t decalageDebut,
                      int16_t decalageFin, LongRect *rect);
void CalculeAncreDeRect(PorteeHdl portee, const LongRect *rect, Boolean absolu, AncreObjet *ancre,
                        int16_t *decalageDebut, int16_t *decalageFin);
void DeplaceAncre(PorteeHdl portee, const LongRect *rect, Boolean absolu, AncreObjet *ancre, int16_t *decalageDebut,
                  int16_t *decalageFin);
void CalculeRectAncreFenetre(SDoc *doc, PorteeHdl portee, int32_t x0, const AncreObjet *ancre,
                             int16_t decalageDebut, int16_t decalageFin, Boolean absolu, Rect *rect);
int32_t CalculeAncrageObjet(PartitionHdl partition, PorteeHdl portee, Boolean absolu, int32_t position,
                            Boolean element, int32_t *decalage);
void CalculePositionAncrage(PartitionHdl partition, PorteeHdl portee, Boolean absolu, Boolean element,
                            int32_t ancre, int32_t decalage, int32_t *position);
// A length of a page object, in tenths of a millimetre, in screen units at
// the current resolution and the score's zoom factor (1 when not set).
int32_t ConvertitCoordObjetPage(PartitionHdl partition, int32_t c);
