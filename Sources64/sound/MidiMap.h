// Instrument maps of the MIDI ports. A port's settings name a map file, but
// the sound numbers already spell program and bank (BreSonsInstrument), so
// no map is read: the loader makes the map's folder current and gives no
// map, and no default map files are written. Main thread.
#pragma once

#include "TeloTypes.h"

// genre: 0 the installation's "MidiMap" folder, any other value the user's.
// The map of that file: always null (no map).
Handle ChargeMidiMap(const char *fichier, uint8_t genre);
// Frees a map; null is fine.
void LibereMidiMap(Handle map);
// Writes the default map files: there are none to write.
void CreeMidiMapDefaut(void);
