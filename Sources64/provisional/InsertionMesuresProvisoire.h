// Services that bar insertion, signature changes, splits, the bar clipboard,
// duration changes and pending transpositions call in subsystems that are
// not built yet: object families re-anchored or shifted with the bars, the
// audio tracks, the play order, the palettes, the preferences read here and
// the application dialog kit. Until their owners land each call is recorded
// so that callers and tests can see it; dialogs answer from a script.
#pragma once

#include "BreEnTete.h"

#include "BreDocument.h"
#include "TablesMesures.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

// The journal of recorded calls.
struct AppelProvisoire {
    const char *nom;
    int32_t a, b, c, d;
};
int32_t GetNbAppelsProvisoires(const char *nom);
// The last recorded call of that name (a zeroed record when none).
AppelProvisoire GetDernierAppelProvisoire(const char *nom);
void RemetAZeroAppelsProvisoires(void);
// Records a call of another stand-in in the same journal.
void NoteAppelProvisoire(const char *nom, int32_t a, int32_t b, int32_t c, int32_t d);

// Anchors of the object families; mode 1 inside the insertion bracket, 0
// around spacing changes.

// Per-staff shifts for n bars inserted at a bar, lasting `ticks`.

// Score-level services.
void DecaleIntervalleTemps(PartitionHdl partition, int16_t mesure, int16_t n, int32_t ticks);
// The document's two bar bounds (1-based, the second 9999 for "to the end").
void GetBornesMesuresDocument(SDoc *doc, int16_t *premiere, int16_t *derniere);
void SetBornesMesuresDocument(SDoc *doc, int16_t premiere, int16_t derniere);

// Splits and joins.
void RemetTexteParoles(PorteeHdl portee, int16_t ligne, int16_t mesure, Handle texte);


// Duration changes.
void RelieElementsPortee(PorteeHdl portee);
void ActualiseDonneesPortee(PorteeHdl portee);

// Pending transpositions.
void RemplaceInstrumentsPortee(PartitionHdl partition, PorteeHdl portee, int16_t intervalle, int16_t mode);

