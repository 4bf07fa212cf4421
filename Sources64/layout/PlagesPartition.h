// A score's range object (its rhythm ranges over bars and staves) through
// the score's life, and the import of the rhythm patterns that pasted
// ranges name, with their instruments. Main thread.
#pragma once

#include "BreBandes.h"
#include "BreDocument.h"

struct Instrument;

// What a paste of rhythm ranges brings: the target score, and the
// clipboard's pattern list and instrument table.
struct ContexteImportRythmes {
    PartitionHdl cible;
    Handle rythmes; // RythmeGuitare records
    int16_t nbRythmes;
    const Instrument *instruments;
    int16_t nbInstruments;
};

BandeHdl NouvellesPlagesPartition(void);
BandeHdl CopiePlagesPartition(PartitionHdl partition);
void OubliePlagesPartition(PartitionHdl partition);
void DisposePlagesPartition(PartitionHdl partition);
// The staff at that index was deleted: the ranges on its row go, those on
// the rows of later staves move up one row.
void PlagesSupprimePortee(PartitionHdl partition, int16_t portee);
// The index in the target of clipboard pattern i: an equal pattern already
// there, or a copy appended whose instruments are found by name or copied
// in. -1 when the pattern cannot be added.
int16_t ImporteRythmeGuitare(ContexteImportRythmes *contexte, int16_t i);
// The range band is never shown.
int32_t GetHauteurBandeauPlages(SDoc *doc);
