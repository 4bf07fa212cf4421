// The score's tempo table, gathered from the tempo staff, the tempo marks
// and the fermatas, and the playback lead-in that lets notes written ahead
// of the beat start on time. Built on the main thread (inside
// SuspendLecture for a playing score); the player's clock step reads it.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

#pragma pack(push, 1)
// One entry of the tempo table ('tcrb'), sorted by time.
struct EntreeTempo {
    uint32_t temps;         // notated ticks, a multiple of 2520
    float tempo;            // quarter notes per minute from here on
    uint8_t rampe;          // 1: moves linearly to the next entry's tempo
    uint8_t reserve;
};
#pragma pack(pop)
static_assert(sizeof(EntreeTempo) == 10, "a tempo table entry is 10 bytes");

enum { kPasTableTempo = 2520 };

// Tempo in quarter notes per minute at a notated tick; builds the table
// when the score has none.
float GetTempoMoment(PartitionHdl partition, int32_t temps);
void ConstruitTableTempos(PartitionHdl partition);
void RecalculeTableTempos(PartitionHdl partition);
void RecalculeTempos(PartitionHdl partition);
void DisposeTableTempos(PartitionHdl partition);
int32_t InserePointTempo(PartitionHdl partition, int32_t temps, float tempo);
int32_t InsereRampeTempo(PartitionHdl partition, int32_t temps1, int32_t temps2, float tempo1, float tempo2);
// Rescales every tempo mark after the base tempo changed from `precedent`.
void ChangeTempoPartition(PartitionHdl partition, float precedent);
PorteeHdl GetPorteeTempo(PartitionHdl partition);
PorteeHdl CreePorteeTempo(PartitionHdl partition);
int CompareEntreesTempo(const void *a, const void *b);

// Lead-in in 5 ms output blocks.
void SetAvanceLecture(PartitionHdl partition, int32_t blocs);
int32_t GetAvanceLecture(PartitionHdl partition);
int32_t CalculeAvanceLecture(PartitionHdl partition, int32_t debut);
// The stored lead-in as ticks at a notated time, forwards or backwards.
int32_t DecaleTempsAvance(PartitionHdl partition, int32_t temps, Boolean avant);
