// Staff blocks of the native score format, reduced to what a staff of notes,
// rests and blanks with its key and clef records needs: kind, identifier,
// name, shown and visible bytes, instrument, size, per-staff bar records and
// elements. The complete block with text lines, attachments, lists and
// trailer replaces this coding when those records are stored.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// Reads one staff block and appends the staff to the score; null when the
// block cannot be read (the staff is then not kept). A bar length of 0 is
// taken as a whole 4/4 bar.
PorteeHdl ReadPortee(PartitionHdl partition, Boolean ancienne, uint32_t longueurMesure);
int32_t WritePortee(PorteeHdl portee);
