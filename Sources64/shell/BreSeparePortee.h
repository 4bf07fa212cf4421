// Replacing a staff by two staves made from it: split by a pitch (or by
// stem direction) or by the two-hands analysis. The second staff is named
// after the first with "-2" and sits directly below it. Main thread only.
#pragma once

#include "BreSeparationAutomatique.h"
#include "TeloTypes.h"

struct SDoc;
struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// A negative split pitch splits by stem direction. Always replaces the
// staff; 0. Callers open the undo unit.
int32_t SeparePorteeEnDeux(SDoc *doc, PorteeHdl portee, int16_t hauteur);
// The split by the two-hands analysis alone: SeparePorteeAutomatique, in
// BreSeparationAutomatique.h.
void CommandeSeparePortee(SDoc *doc, PorteeHdl portee);
