// Stand-ins for the services the Gregorian staff, its neumes and its editing
// call before their own modules exist. Every one is weak, so the real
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
