// What accompaniment generation needs of the chord modules not built yet,
// each defined weak so that its owner's definition replaces it at link
// time. A chord entry here is 8 bytes: root pitch class (negative: no
// chord), chord kind (0 major, 1 minor, 2 dominant seventh, 3 major
// seventh, 4 minor seventh), then zeros.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

enum { kTailleEntreeAccord = 8 };

// The score's per-bar chord table, rebuilt at each synchronisation: the
// number of equal chord slots of a bar and the entry of slot k. A bar the
// table does not hold has one slot without a chord.
void ReconstruitAccordsMesures(PartitionHdl partition);
int16_t GetNbCasesAccordsMesure(PartitionHdl partition, int16_t mesure);
const int8_t *GetAccordCaseMesure(PartitionHdl partition, int16_t mesure, int16_t k);
// Test hook of the stand-in table: the chord slots of one bar.
void SetAccordsMesureProvisoire(PartitionHdl partition, int16_t mesure, int16_t n, const int8_t (*accords)[8]);
// Root, third, fifth, seventh, ninth of a chord entry as pitches from 0
// up (-1 for a missing one).
void GetTonsAccord(const int8_t *accord, int16_t option, int16_t tons[5]);
// The frets of the chord's diagram on six strings (-1 muted); false when
// no diagram is known.
Boolean GetDiagrammeAccord(const int8_t *accord, int8_t frettes[6]);
// Test hook of the stand-in: the diagram every chord gets (null: none).
void SetDiagrammeProvisoire(const int8_t *frettes);
// Removes definition i (and its pattern) from the score's list.
void SupprimeDefinitionAccordeon(PartitionHdl partition, int16_t i);
