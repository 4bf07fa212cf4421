// Repeat and jump marks placed on bars: the score's mark records and their
// rectangles on a staff. Until the notation objects exist a score carries no
// marks of its own; the records below are what the score model reads of
// them. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct LongRect;

#pragma pack(push, 2)
// One mark of the score's 'renvois' handle.
struct RenvoiMesure {
    int16_t mesure;   // bar the mark is attached to
    int32_t genre;    // kind; 3 marks the end of its bar, drawn at the next bar
};
#pragma pack(pop)
static_assert(sizeof(RenvoiMesure) == 6, "a bar mark record is 6 bytes");

enum { kRenvoiFinMesure = 3 };

int16_t GetNbRenvois(PartitionHdl partition);
// Mark i of the score, null out of range.
const RenvoiMesure *GetRenvoi(PartitionHdl partition, int16_t i);
// Appends a mark; false when out of memory.
Boolean AjouteRenvoi(PartitionHdl partition, int16_t mesure, int32_t genre);
// The two rectangles of a mark on a staff (window units): the sign above the
// staff at the mark's bar line, and its text, empty while marks have none.
void GetRectsRenvoi(SDoc *doc, PorteeHdl portee, int16_t marque, LongRect *rect1, LongRect *rect2);
