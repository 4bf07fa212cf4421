// Deferred update of a score's derived tables: edits mark pending bits
// (1 layout, 2 display-mode tables, 4 bar start times and bar count), readers
// flush the bits they need, and a lock count suspends both marking and
// flushing during a long change. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

void MarqueMiseAJourPartition(PartitionHdl partition, uint16_t bits);
void BloqueMiseAJourPartition(PartitionHdl partition);
void DebloqueMiseAJourPartition(PartitionHdl partition);
void SetMasqueMiseAJourPartition(PartitionHdl partition, uint16_t masque);
void ExecuteMiseAJourPartition(PartitionHdl partition, uint16_t bits);
void FinChangementPartition(PartitionHdl partition, Boolean drapeau);
