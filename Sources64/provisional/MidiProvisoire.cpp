// The least of the services the MIDI drivers need from modules not built
// yet; see the header.
#include "MidiProvisoire.h"
#include "Memory.h"
#include "SINSTRUM.h"

#include <cstring>

__attribute__((weak)) Handle ChargeMidiMap(const char *fichier, uint8_t genre)
{
    (void)fichier;
    (void)genre;
    return nullptr;
}

void LibereMidiMap(Handle map)
{
    if (map)
        DisposeHandleMem(map);
}

__attribute__((weak)) void CreeMidiMapDefaut(void) {}

