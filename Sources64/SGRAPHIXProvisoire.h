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

// The edges of a rectangle that a point lies on, within a tolerance: 1
// right, 2 bottom, 4 left, 8 top; 0 inside away from the edges.
uint32_t TesteBordsRect(LongPoint point, const LongRect *rect, int16_t angle, int16_t tolerance);
