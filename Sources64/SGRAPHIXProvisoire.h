// Older names of the graphic-mark routines, kept for their callers, and
// what the graphic objects need of the copy and paste module until it
// exists. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Deletes the staff's graphic object with that identifier, if any.
void SupprimeGraphiqueParId(PorteeHdl portee, uint32_t id);
// For each mark of kind 106 in the slot's mark list, deletes the graphic
// object the mark holds; nothing for slot 0xFFFF.
void SupprimeGraphiquesMarques(PorteeHdl portee, uint16_t slot);

// Where copied objects start: the time selection's first staff and start
// when it is active, else the top-left of the selected graphic objects.
void GetPositionCollageObjet(PartitionHdl partition, int16_t *portee, uint32_t *t);
