// Staff blocks of the native score format: one staff as a plain run of
// big-endian fields (header, element list, lists and trailer) whose layout
// depends on the read or write version; a reader stays in step only by
// applying the writer's version tests field by field. Every count, length
// and string is bounded by the bytes left. Main thread only, like the
// current file the block is read from and written to.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Reads one staff block. With a score the staff is appended to its staff
// list, without one it belongs to the caller. `graphiques` is set when the
// block carries the graphic-object list (every file after the oldest score
// blocks); `longueurMesure` is the bar length in ticks the oldest text-line
// units are converted with (0: no conversion). Null when the block cannot
// be read: the data are then marked as ended and the staff is gone again,
// so that nothing half read stays in the score.
PorteeHdl ReadPortee(PartitionHdl partition, Boolean graphiques, uint32_t longueurMesure);
// Writes one staff block in the layout of the write version; 0 when the
// file reports an error. `drapeauPiste` goes to the digital-track writer of
// an audio staff.
int32_t WritePortee(PorteeHdl portee, int32_t drapeauPiste = 0);
