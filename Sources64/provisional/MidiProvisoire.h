// Services the MIDI drivers call that belong to modules not built yet: the
// MIDI maps, the activity palette and virtual keyboard (which record their
// calls), the note and velocity adjustment of the element expansion, special
// marks and the staff curve state.
// Each does the least the drivers need.
#pragma once

#include "BreClavierEtat.h"
#include "BreMetronome.h"
#include "TeloTypes.h"

struct Instrument;
struct EltPortee;
struct Portee;
typedef Portee **PorteeHdl;

Handle ChargeMidiMap(const char *fichier, uint8_t genre);
void LibereMidiMap(Handle map);
void CreeMidiMapDefaut(void);

// The activity palette (the virtual keyboard is SonProvisoire's).
void AfficheProgrammeMidi(int16_t port, int16_t canal, int16_t programme);
void EffaceProgrammeMidi(int16_t port, int16_t canal);
void SetNiveauVuMetre(int16_t port, int16_t canal, int16_t note, int16_t velocite);

struct AppelsPalettesMidi {
    int32_t nbProgrammes;
    int16_t dernierProgramme;
    int32_t nbEffacements;
    int32_t nbNiveaux;
};
const AppelsPalettesMidi *GetAppelsPalettesMidi(void);
void RazAppelsPalettesMidi(void);
