// The least of the services the sample driver and element expansion call
// from modules not built yet: see the header.
#include "SonProvisoire.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "PresetsFx.h"
#include "SINSTRUM.h"




Boolean EntreeMidiNoteOn(int16_t) { return false; }
void EntreeMidiNoteOff(int16_t) {}
