// Chord-list services the chord line calls, in the form they take until the
// chord module provides them: an empty list, no chord found, no definition,
// a diagram drawing that draws nothing, and a conversion that only counts
// its calls.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct DefAccord;
struct AccordGuitare;

// Entries of the staff's chord list (built first when missing).
int32_t GetNbEntreesListeAccords(PorteeHdl portee);
// The diagram identifier of entry k's chord; false when the chord is unknown.
Boolean GetIdDiagrammeEntreeAccords(PorteeHdl portee, int32_t k, uint32_t *id);
// The time of entry k's chord in the score, ticks.
uint32_t GetTempsEntreeAccords(PorteeHdl portee, int32_t k);
// The chord-list entry of the chord named at a slot of a line-2 item's bar;
// -1 when none is.
int32_t ChercheAccordLigne2(PorteeHdl portee, int32_t item, int32_t position);
// The definition of entry k's chord, looked up with the staff's chord
// style; false when the style knows no such chord.
Boolean ChercheDefinitionAccord(PorteeHdl portee, int32_t k, DefAccord *def);
// Draws a chord's diagram into a rectangle of the current port.
void DessineDiagrammeAccord(PorteeHdl portee, const DefAccord *def, const Rect *rect);
// The diagram identifier of a chord of the staff's chord-grid list.
uint32_t GetIdDiagrammeAccordGuitare(const AccordGuitare *accord);
// Rewrites the staff's chord list in the given mode (1: into notes).
void ConvertitListeAccordsPortee(PorteeHdl portee, int16_t mode);
int32_t GetNbConversionsListeAccords(void);
