// Rendering a staff into an audio track: the score plays in render mode
// with every other staff silenced (but the staves attached to it), the
// mixed mono output fills a new sample stream, and the staff becomes an
// audio track staff holding it. The output configuration and the score's
// play settings are put back afterwards. Main thread.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// True when the staff became a track of the whole render. When the player
// cannot start, the working buffer cannot be had or the render is
// cancelled, the staff keeps its notes and its kind, and false.
Boolean ConvertitPorteeEnPisteAudio(PorteeHdl portee);

struct Partition;
typedef Partition **PartitionHdl;

// The silencing of the render: every staff but the target, the staves
// attached to it (play codes 4, 5, 6 and 8 with its number as their
// linked staff) and the tempo staves has both play flags cleared; the two
// arrays of nbPortees bytes keep them for RetablitLecturePortees.
void SilencePorteesRendu(PartitionHdl partition, PorteeHdl cible, uint8_t *actives, uint8_t *audibles);
void RetablitLecturePortees(PartitionHdl partition, int16_t n, const uint8_t *actives, const uint8_t *audibles);
