// The hit test of the symbols drawn with a note: the microtonal accidentals
// among its marks, which stand beside the head as an accidental does. It
// reads the staff and changes nothing. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// (staff, time, step, mode, displayed accidental, element, its extent, its
// attachment index, out, point): the index among element i's marks of the
// microtonal accidental under the layout point, its symbol number in
// `sortie`; negative when none. Hidden marks count only where the score
// shows them.
int32_t TesteSymboleNote(PorteeHdl portee, uint32_t t, int16_t degre, int16_t mode, uint8_t code, int32_t i,
                         const LongRect *rect, uint16_t attributs, int32_t *sortie, const LongPoint *point);
