// Deferred update of a score's derived tables: edits mark pending bits
// (1 layout, 2 display-mode tables, 4 bar start times and bar count), readers
// flush the bits they need, and a lock count suspends both marking and
// flushing during a long change. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Edit generations: every change of a score (its elements, bars, keys,
// clefs and layout, an undo or redo, a change of its document) gives it a
// new number, never given before in the process, so that what was worked
// out from a score can tell that it still holds. A score never asked and
// never changed gets its number at the first request.
void MarqueChangementPartition(PartitionHdl partition);
uint32_t GetGenerationPartition(PartitionHdl partition);

void MarqueMiseAJourPartition(PartitionHdl partition, uint16_t bits);
// Bar start times pending from bar `premiere` on: that bar's length (or a
// later one's) changed, the starts up to it hold. A refresh then sums the
// lengths from there only; any other mark of the bar starts sums them all.
void MarqueDebutsMesuresDepuis(PartitionHdl partition, int32_t premiere);
void BloqueMiseAJourPartition(PartitionHdl partition);
void DebloqueMiseAJourPartition(PartitionHdl partition);
void SetMasqueMiseAJourPartition(PartitionHdl partition, uint16_t masque);
void ExecuteMiseAJourPartition(PartitionHdl partition, uint16_t bits);
void FinChangementPartition(PartitionHdl partition, Boolean drapeau);
// The bar table of the current display mode, made on demand; null when
// none can be made.
Handle GetTabEltMesureVue(PartitionHdl partition);
// Start times of bars premiere..fin-1 (below the bar count) of a table as
// running sums of the bar durations.
void RecalculeDebutsMesures(PartitionHdl partition, Handle table, int32_t premiere, int32_t fin);
// Lays out bars premiere..fin-1 of a table at a resolution; a negative
// width limit lays them all out.
void RecalculeLayoutMesures(PartitionHdl partition, Handle table, int32_t premiere, int32_t fin, int16_t resolution,
                            int32_t limite);
