// The stand-in for the note names that the Gregorian staff, its neumes and
// many dialogs call before the chords subsystem exists. Weak, so the real
// routine replaces it at link time. Provisional.
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// A note's name (English letters, sharps for black keys) and octave; the
// octave is left out when octaveOmise is below -2 or equals it. dst holds
// at least 16 bytes.
void FormateNomNote(int16_t hauteur, uint8_t orthographe, int16_t octaveOmise, char *dst);
