// Chord-list services the chord line calls, in the form they take until the
// chord module provides them: an empty list, and a conversion that only
// counts its calls.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Entries of the staff's chord list (built first when missing).
int32_t GetNbEntreesListeAccords(PorteeHdl portee);
// The diagram identifier of entry k's chord; false when the chord is unknown.
Boolean GetIdDiagrammeEntreeAccords(PorteeHdl portee, int32_t k, uint32_t *id);
// Rewrites the staff's chord list in the given mode (1: into notes).
void ConvertitListeAccordsPortee(PorteeHdl portee, int16_t mode);
int32_t GetNbConversionsListeAccords(void);
