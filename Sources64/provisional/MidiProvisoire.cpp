// The least of the services the MIDI drivers need from modules not built
// yet; see the header.
#include "MidiProvisoire.h"
#include "Memory.h"
#include "SINSTRUM.h"

#include <cstring>

static AppelsPalettesMidi sAppels;
static uint8_t sInitEnvoyee[3];

void CalculeBanqueMidiInstrument(Instrument *instrument)
{
    if (!instrument || instrument->numeroSon < 0)
        return;
    // Until the bank tables exist the number splits into bank and program.
    const int32_t n = instrument->numeroSon;
    instrument->programmeMidi = (uint16_t)(n & 127);
    instrument->banque = (uint16_t)((n >> 7) & 0x3FFF);
    instrument->selectionBanque = instrument->banque != 0;
}

void EnvoieMessageInitPort(int32_t port)
{
    if (port < 0 || port > 2 || sInitEnvoyee[port])
        return;
    sInitEnvoyee[port] = 1;
}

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
