// Automatic beaming: decides bit 1 of the flag byte (beamed to the next
// chord) over a range of a staff's elements, from the beat groups of the
// time signature or from a requested value, and on request recomputes the
// stem directions of the chords and beam groups it touched. Main thread only.
#pragma once

#include "TypesPortees.h"

struct Partition;
typedef Partition **PartitionHdl;

// Elements [premier, fin) widened to whole chords. With automatique the
// beat groups decide and valeur is the bit given where they allow a beam;
// without it valeur is applied within bars. With hampes the stems of the
// range are set again.
void ActualiseGroupesCroches(PorteeHdl portee, int32_t premier, int32_t fin, uint8_t automatique, uint8_t valeur,
                             uint8_t hampes);
// The older form: no half-bar rule, whole durations instead of their last
// figure piece, no final stem pass.
void ActualiseGroupesCrochesSimple(PorteeHdl portee, int32_t premier, int32_t fin, uint8_t automatique,
                                   uint8_t valeur, uint8_t hampes);
// The automatic beaming pass over every staff of the score that has
// elements, Gregorian staves left out.
void AccrocheAutoPartition(PartitionHdl partition);
