/*
 * Makes the folder of the instrument maps current, but loads, holds and writes no map data at all.
 */
#include "MidiMap.h"

#include "BreDossiers.h"
#include "Memory.h"

Handle ChargeMidiMap(const char *fichier, uint8_t genre)
{
    (void)fichier;
    if (genre != 0)
        FixeDossier(kDosMidiMapUtilisateur);
    else
        FixeDossierMidiMap();
    return nullptr;
}

void LibereMidiMap(Handle map)
{
    if (map)
        DisposeHandleMem(map);
}

void CreeMidiMapDefaut(void) {}
