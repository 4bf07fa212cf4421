// Stand-ins for what the stem and stem-direction code calls of modules not
// written yet: the selection of a score. Each is weak
// so that the real routine replaces it at link time.
#pragma once

#include "TeloTypes.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Editing: the staff's selected element range [premier, fin), and the
// per-element direction pass over the selected staves.
PorteeHdl GetSelectionPortee(PartitionHdl partition, int16_t n, int32_t *premier, int32_t *fin);
void ActualiseSensHampesParElement(PartitionHdl partition);
Boolean IsSelectionDiscontinue(PartitionHdl partition);
Boolean IsPorteeSelectionnee(PorteeHdl portee);
// Preference: stem directions chosen per element after an edit.
Boolean GetPrefSensHampesParElement(void);
