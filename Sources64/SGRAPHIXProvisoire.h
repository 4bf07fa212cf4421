// Removing a staff's graphic objects by identifier, as the marks that own
// them are removed. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// Deletes the staff's graphic object with that identifier, if any.
void SupprimeGraphiqueParId(PorteeHdl portee, uint32_t id);
// For each mark of kind 106 in the slot's mark list, deletes the graphic
// object the mark holds; nothing for slot 0xFFFF.
void SupprimeGraphiquesMarques(PorteeHdl portee, uint16_t slot);
