// Automatic stem directions: bit 2 of an element's flag byte, recomputed
// after edits per element from its position or per beamed group, so that a
// group shares one direction and two voices of a chord point apart.
// Main thread only; the element list is read through its handle after every
// call that may move memory.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;

// Elements a .. b-1; with b <= a only the slurs of the range are refreshed.
void CalculeSensHampesPlage(PorteeHdl portee, int32_t a, int32_t b);
// The whole list, except on a Gregorian or empty staff.
void CalculeSensHampesPortee(PorteeHdl portee);
void CalculeSensHampesPartition(PartitionHdl partition);
// Element i's direction from the staff kind's own rule; the index after
// i's chord.
int32_t ActualiseSensHampeElement(PorteeHdl portee, int32_t i);
// Each selected element's stem chosen alone, over the selected staves.
void ActualiseSensHampesParElement(PartitionHdl partition);
void ActualiseSensHampesSelection(PartitionHdl partition);
void CalculeSensHampesSelection(PartitionHdl partition);
// True when i's chord part (same duration and direction) starts or ends a
// second-layer link; false when elements is not the staff's current list.
Boolean EstAccordLie(PorteeHdl portee, const EltPortee *elements, int32_t i);
