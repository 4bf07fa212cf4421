// Tempo maps and played time. A score has a notated timeline and a played
// timeline (following the play order with its repeats and jumps); a tempo
// map per timeline, built lazily by sampling the tempo every 2520 ticks,
// turns ticks into milliseconds and back. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

#pragma pack(push, 2)
struct EntreeTempoMap {
    uint32_t tick;
    float temps;            // milliseconds reached at the tick
    double msParTick;       // 1.4880952380952381 / tempo
};
#pragma pack(pop)
static_assert(sizeof(EntreeTempoMap) == 16, "a tempo map entry is 16 bytes");

Handle ConstruitTempoMap(PartitionHdl partition, Boolean joue);
void LibereTempoMaps(PartitionHdl partition);
int32_t TicksToMs(PartitionHdl partition, uint32_t ticks, Boolean joue);
uint32_t MsToTicks(PartitionHdl partition, int32_t ms, Boolean joue);
int32_t MsVersTicksTempoFixe(PartitionHdl partition, int32_t ms);
int32_t TicksVersMsTempoFixe(PartitionHdl partition, int32_t ticks);
int32_t TicksVersMsTempoFixeBis(PartitionHdl partition, int32_t ticks);

uint32_t ConvertitTempsJoueEnNote(PartitionHdl partition, uint32_t t);
uint32_t ConvertitTempsJoueEnNoteBis(PartitionHdl partition, uint32_t t);
uint32_t ConvertitTempsNoteEnJoue(PartitionHdl partition, uint32_t t, Boolean dernier);
int32_t GetSegmentJoueAuTemps(PartitionHdl partition, uint32_t t, int32_t *decalage);
int32_t GetSegmentJoue(PartitionHdl partition, uint32_t t);
int32_t GetSegmentJoueAuX(PartitionHdl partition, int32_t x);
int32_t GetSegmentJoueAuTempsVue(PartitionHdl partition, uint32_t t);
uint32_t GetDebutMesureJouee(PartitionHdl partition, int32_t n);
// A pass of many conversions to played time over one score whose bars,
// marks and play order it does not change (an import's ornament search,
// playback's preparation): between the two calls, which nest, the played
// start of each position and the positions playing each bar come from
// tables built once, so that each conversion costs a constant instead of
// a sum over the bars before it.
void DebutPasseTempsJoues(PartitionHdl partition);
void FinPasseTempsJoues(PartitionHdl partition);
int32_t GetPositionOrdreJeuMesure(PartitionHdl partition, int32_t mesure);
int32_t GetOccurrenceMesureOrdreJeu(PartitionHdl partition, int32_t mesure, int32_t n);
void GetMesuresSpanPartition(PartitionHdl partition, int32_t *premiere, int32_t *derniere, Boolean garder);
