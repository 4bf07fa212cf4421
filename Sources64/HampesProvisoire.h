// Stand-ins for what the stem and stem-direction code calls of modules not
// written yet: chord object placement, slur links, the smooth-curve
// segment, the selection of a score, tablature rhythm settings. Each is weak
// so that the real routine replaces it at link time.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct TablaturePortee;
struct AttributsElement;

// Symbol drawing: re-places the objects of element i's chord.
void PlaceObjetsAccord(PorteeHdl portee, int32_t i);
// Slur links of kind 0 and 1 starting or ending at element i (0: none).
uint32_t GetNumeroLienDebut(PorteeHdl portee, int32_t i, AttributsElement *attributs, int16_t genre);
uint32_t GetNumeroLienFin(PorteeHdl portee, int32_t i, AttributsElement *attributs, int16_t genre);
void ActualiseLiaisonsCouleesPlage(PorteeHdl portee, int32_t a, int32_t b, int32_t drapeau);
void ActualiseLiaisonsSelection(PartitionHdl partition);
// Staff objects: the direction bits of the chord starting at i.
void CalculeSensHampeAccord(PorteeHdl portee, int32_t i, Boolean sensNaturelBas);
// Editing: the staff's selected element range [premier, fin), and the
// per-element direction pass over the selected staves.
PorteeHdl GetSelectionPortee(PartitionHdl partition, int16_t n, int32_t *premier, int32_t *fin);
void ActualiseSensHampesParElement(PartitionHdl partition);
Boolean IsSelectionDiscontinue(PartitionHdl partition);
Boolean IsPorteeSelectionnee(PorteeHdl portee);
// Preference: stem directions chosen per element after an edit.
Boolean GetPrefSensHampesParElement(void);
// Smooth curves: one straight piece with a float pen (lisse) or an integer
// pen, and a curve through integer points (x, y, thickness ... -32768).
void TraceSegmentCourbe(Boolean lisse, int32_t ignore, float x1, float y1, float x2, float y2, float largeur,
                        float hauteur);
void TraceCourbeLisseePoints(Boolean lisse, int32_t ignore, ...);
// Tablature rhythm settings: display flags (bits 0 and 5: long values
// marked), centred stems, stem shift in points.
uint8_t GetOptionsRythmeTablature(const TablaturePortee *tab);
uint8_t GetHampeCentreeTablature(const TablaturePortee *tab);
int8_t GetDecalageHampesTablature(const TablaturePortee *tab);
