// Score blocks of the native score file: the score's settings, staves, jump
// marks, playing order, accompaniment material, instrument slots, chord
// grids, bar table, display settings, page objects, staff groups, graphic
// settings and named marks, in the layout of the read or write version.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;

// 1 on success or after a partial read, 0 when the block is unusable. A
// truncated block leaves the bounded-reading flag set for the caller.
int32_t LitPartitionNatif(DocumentModele *doc, PartitionHdl partition, Boolean ancienne);
int32_t EcritPartitionNatif(PartitionHdl partition, Boolean exporte, int16_t modeCompact);

int32_t LitTableMesures(Handle table, int16_t nombre);
int32_t EcritTableMesures(Handle table, int16_t nombre);
// Bar bands (kind 0 accordion, kind 1 rhythms): a new band of that kind
// with its ranges and effect marks, or null when the block cannot be read
// (the data are then marked as ended). Stored ranges naming no entry or
// ending before they start are dropped. A null band is written empty.
struct BandeMesures;
typedef BandeMesures **BandeHdl;
BandeHdl LitObjetRythme(uint32_t genre);
int32_t EcritObjetRythme(BandeHdl bande);
// The entry list of one chord grid (u8 count, then the chord shapes).
struct MesureGrille;
int32_t LitGrilleAccords(MesureGrille *grille);
int32_t EcritGrilleAccords(const MesureGrille *grille);
// Reads a chord list into a new handle of AccordGuitare records ('T137');
// null for another sub-version, a wrong trailer or memory.
Handle LitListeAccordsGuitare(void);
// The score's strum rhythms: a u16 count, then each rhythm with its tracks
// and their elements.
void EcritRythmesGuitare(PartitionHdl partition);
// A rhythm list in the same coding (the rhythm clipboard): a new handle of
// `*nombre` rhythms ('Ryth'), null for a count of 0, data that end or
// memory (nothing half read is kept).
Handle LitListeRythmesGuitare(int16_t *nombre);
