// Stand-ins for the services that bar deletion, the jump-mark clipboard, the
// typed play order and the digital input call whose owners are not built
// yet: per-content bar removals, the bar anchoring bracket, the insertion
// point of pasted objects, the bar split at a time, the record palette and
// a styled-text style call. Each does the least its callers need. Main
// thread only.
#pragma once

#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// Removal of bars first .. first + count - 1 from one kind of content; the
// records after the range move back by its length.
void SupprimeMesuresObjetsGraphiques(PorteeHdl portee, int16_t premiere, int16_t nombre);
void SupprimeMesuresEvenements(PartitionHdl partition, int16_t premiere, int16_t nombre);
void SupprimeMesuresReperes(SDoc *doc, int16_t premiere, int16_t nombre);



