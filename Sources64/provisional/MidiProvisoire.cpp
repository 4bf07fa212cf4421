// The least of the services the MIDI drivers need from modules not built
// yet; see the header.
#include "MidiProvisoire.h"
#include "Memory.h"
#include "SINSTRUM.h"

#include <cstring>

static AppelsPalettesMidi sAppels;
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

void AfficheProgrammeMidi(int16_t port, int16_t canal, int16_t programme)
{
    (void)port;
    (void)canal;
    sAppels.nbProgrammes++;
    sAppels.dernierProgramme = programme;
}

void EffaceProgrammeMidi(int16_t port, int16_t canal)
{
    (void)port;
    (void)canal;
    sAppels.nbEffacements++;
}

void SetNiveauVuMetre(int16_t port, int16_t canal, int16_t note, int16_t velocite)
{
    (void)port;
    (void)canal;
    (void)note;
    (void)velocite;
    sAppels.nbNiveaux++;
}

const AppelsPalettesMidi *GetAppelsPalettesMidi(void) { return &sAppels; }
void RazAppelsPalettesMidi(void) { memset(&sAppels, 0, sizeof sAppels); }
