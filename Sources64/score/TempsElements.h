// Element start times of a staff: prefix sums of the durations cached in the
// elements (0xFFFFFFFF when stale), the staff's one-entry lookup cache
// (index, time) for searches at a time, the bar of an element and the staff
// at a vertical position. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

uint32_t GetTempsElement(PorteeHdl portee, int32_t i);
uint32_t GetTempsElementBrut(PorteeHdl portee, int32_t i);
void RecalculeTempsElements(PorteeHdl portee);
void InvalideTempsElements(PorteeHdl portee, int32_t i);
int16_t AppelleCallbackTempsElement(PorteeHdl portee, int32_t i);
int16_t AppelleCallbackTempsElementEcran(PorteeHdl portee, int32_t i);
void GetElement(PorteeHdl portee, int32_t i, EltPortee *element);
Boolean EstElementLie(PorteeHdl portee, int32_t i);

int32_t GetElementAuTemps(PorteeHdl portee, uint32_t t);
uint32_t GetTempsDernierElementTrouve(void);
// Whether t lies inside the closing blank of the staff (its last element: a
// blank with a valid start before t, not joined to a next one, that ends
// far enough after t for GetElementAuTemps to answer with it); then *i and
// *debut get that blank's index and start, as GetElementAuTemps would give,
// without its search and leaving the lookup cache alone.
Boolean GetBlancFinalAuTemps(PorteeHdl portee, uint32_t t, int32_t *i, uint32_t *debut);
int32_t GetPremierElementAuTemps(PorteeHdl portee, uint32_t t);
int32_t GetElementDebutMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure);
void GetElementsMesures(PartitionHdl partition, PorteeHdl portee, int16_t mesure, int16_t n, int32_t *premier,
                        int32_t *fin);
int16_t GetMesureElement(PorteeHdl portee, int32_t i);

// The staff at a vertical layout position, -1 when none.
int16_t GetPorteeAuPointV(PartitionHdl partition, int32_t v);
int16_t GetPremierePorteeAvecHauteur(PartitionHdl partition);
int16_t CompteePorteesVisiblesAvant(PartitionHdl partition, int16_t k);
int16_t GetPorteeVisibleN(PartitionHdl partition, int16_t n);
int16_t GetRangPorteeVisible(PartitionHdl partition, int16_t k);


struct DocumentModele;
// The last visible staff of the document's current score, -1 when none.
int16_t GetDernierePorteeVisible(DocumentModele *doc);
// The first visible staff whose band bound is below v, else the last visible
// one, else the last staff.
int16_t GetPorteeAuPointVisible(DocumentModele *doc, int32_t v);

// Staves at a point of the document's current score (layout units; the
// normal view has no vertical scroll). With the flag, a point outside every
// staff, or any point in page view, goes to the view's hit test, and a point
// on a staff moves to the nearest staff an edit can target.
int16_t GetPorteeAuPoint(DocumentModele *doc, int32_t h, int32_t v, Boolean drapeau);
PorteeHdl GetPorteeHdlAuPoint(DocumentModele *doc, int32_t h, int32_t v, Boolean drapeau);
// As GetPorteeHdlAuPoint with the flag from the shift key.
PorteeHdl GetPorteeHdlAuPointShift(DocumentModele *doc, int32_t h, int32_t v);
// The view's hit test that GetPorteeAuPoint defers to: the staff at a point,
// -1 when none. Without one installed, the staff at the point's vertical
// position in the current score (GetPorteeAuPointV). Returns the one it
// replaces.
typedef int16_t (*HitTestVueDocument)(DocumentModele *doc, int32_t h, int32_t v);
HitTestVueDocument InstalleHitTestVueDocument(HitTestVueDocument test);
int32_t GetHautPortee(DocumentModele *doc, PorteeHdl portee);
// The first element of bars mesure - 1 .. mesure + 1 (every element for a
// negative bar) drawn within 3 units of the point, -1 when none.
int32_t ChercheElementProche(DocumentModele *doc, PorteeHdl portee, int32_t h, int32_t v, int16_t mesure);
