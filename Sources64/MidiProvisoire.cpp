// The least of the services the MIDI drivers need from modules not built
// yet; see the header.
#include "MidiProvisoire.h"
#include "Memory.h"
#include "SINSTRUM.h"

#include <cstring>

// Splits sound numbers into bank and program, shifts and scales notes, and answers the other MIDI
// services with fixed values. The palette calls draw nothing: they add to the counters in sAppels,
// which GetAppelsPalettesMidi exposes and RazAppelsPalettesMidi clears.
static AppelsPalettesMidi sAppels;
static uint8_t sInitEnvoyee[3];
static uint8_t sEntreeMidiActive = 1;

void CalculeBanqueMidiInstrument(Instrument *instrument)
{
    if (!instrument || instrument->numeroSon < 0)
        return;
    // Until the bank tables exist the number splits into bank and program.
    const int32_t n = instrument->numeroSon;
    // The low 7 bits are the program and the next 14 the bank: 1000 gives program 104 and bank 7
    // (7 * 128 + 104). Bank 0 needs no bank selection.
    instrument->programmeMidi = (uint16_t)(n & 127);
    instrument->banque = (uint16_t)((n >> 7) & 0x3FFF);
    instrument->selectionBanque = instrument->banque != 0;
}

void EnvoieMessageInitPort(int32_t port)
{
    // Ports run from 0 to 2, and each is marked once; later calls for it do nothing.
    if (port < 0 || port > 2 || sInitEnvoyee[port])
        return;
    sInitEnvoyee[port] = 1;
}

Handle ChargeMidiMap(const char *fichier, uint8_t genre)
{
    (void)fichier;
    (void)genre;
    // Callers get no map, and LibereMidiMap accepts that null.
    return nullptr;
}

void LibereMidiMap(Handle map)
{
    if (map)
        DisposeHandleMem(map);
}

void CreeMidiMapDefaut(void) {}

void AjusteNoteVelocite(int16_t *note, int16_t *velocite, int16_t decalage, int16_t base, int16_t echelle)
{
    *note = (int16_t)(*note + decalage);
    // The unsigned cast catches both ends in one test: -5 becomes 65531. The note keeps its
    // out-of-range value, and velocity 0 marks it as silent.
    if ((uint16_t)*note > 127) {
        *velocite = 0;
        return;
    }
    // Integer arithmetic, cut to 0..127 afterwards: base 20, velocity 64 and scale 100 give 20 +
    // 6400 / 127 = 70.
    const int32_t v = base + *velocite * echelle / 127;
    *velocite = (int16_t)(v < 0 ? 0 : (v > 127 ? 127 : v));
}

int16_t GetIndexMarqueSpeciale(const EltPortee *element)
{
    (void)element;
    return -1;
}

void RazEtatCourbesPortee(PorteeHdl portee) { (void)portee; }
Boolean IsEntreeMidiActive(void) { return sEntreeMidiActive != 0; }
void SetEntreeMidiActive(Boolean active) { sEntreeMidiActive = active ? 1 : 0; }
int32_t GetDureeDecompte(void) { return 0; }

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

void SetNoteOnClavierVirtuel(int16_t instrument, int16_t portee, int16_t canal, int16_t note, int16_t velocite,
                             int16_t marque, uint32_t couleur, int16_t reserve)
{
    (void)instrument;
    (void)portee;
    (void)canal;
    (void)note;
    (void)velocite;
    (void)marque;
    (void)couleur;
    (void)reserve;
    sAppels.nbNotesClavier++;
}

void RelacheNoteClavierVirtuel(int16_t instrument, int16_t portee, int16_t canal, int16_t note, Boolean tout)
{
    (void)instrument;
    (void)portee;
    (void)canal;
    (void)note;
    (void)tout;
    sAppels.nbRelachesNote++;
}

const AppelsPalettesMidi *GetAppelsPalettesMidi(void) { return &sAppels; }
void RazAppelsPalettesMidi(void) { memset(&sAppels, 0, sizeof sAppels); }
