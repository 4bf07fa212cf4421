// Bar deletion: a range of bars removed from a score with everything
// anchored in it, the document's views, the play order and the current bar
// following. The commands (editing/BreCommandesSupprimeMesures.h) suspend a
// playing score around the change and make it one undo unit. Main thread
// only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// What a deletion removes besides the bars themselves.
enum : uint32_t {
    kSupprElements = 0x1,      // elements (audio of audio staves) and curve points
    kSupprTextes = 0x2,
    kSupprDiagrammes = 0x10,
    kSupprGraphiques = 0x20,
    kSupprNuances = 0x40,
    kSupprEffets = 0x80,
    kSupprContenus = 0xFF,
    kSupprRenvois = 0x200,     // jump and repeat marks, with the play order
    kSupprMesuresPortee = 0x800, // key signatures and clefs of each staff
    kSupprTout = 0xFFFFFFFF
};

// Removes `nombre` bars from `premiere` (from 0). Staves inside the score's
// selected staff range lose their contents only with `dedans`, the others
// only with `dehors`; with `renumerote` the bars leave the bar table.
void SupprimeMesures(PartitionHdl partition, int16_t premiere, int16_t nombre, Boolean dedans, Boolean dehors,
                     uint32_t contenu, Boolean renumerote);
