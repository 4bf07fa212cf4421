// Staff services the staff split and the staff duplication call that are
// not built yet: weak stand-ins doing the least the callers rely on (the
// owners' routines replace them at link time).
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Each frees what the staff holds of its kind and leaves the count at 0.
void DisposeListeAccords(PorteeHdl portee);
void EffaceDiagrammesPortee(PorteeHdl portee);
// Rebuilds a view's staff list from the score's staves.
void ReconstruitVuePortees(SDoc *doc, int16_t vue);
void RecalculeGroupesPortees(PartitionHdl partition);
// Dialog 1054: the split pitch; true when confirmed.
Boolean DialoguePitchSeparation(int16_t *hauteur);
