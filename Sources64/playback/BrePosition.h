// Moving the player to a time: the play-order walk from a played time to
// its bar, every staff's element cursor, the jump cache that makes play
// order jumps cheap, the play range with the audible flags, the mute flags,
// and the current play position in played and notated time. Runs where the
// player runs: on the main thread with the outputs paused, or inside the
// clock step for a loop repetition.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

#pragma pack(push, 2)
// The head of a jump cache entry; the staff columns follow it, one
// ColonneCacheSauts per staff in score order.
struct EnteteCacheSauts {
    uint16_t mesure;
};
struct ColonneCacheSauts {
    int16_t element;           // first element at or after the bar start
    uint32_t temps;            // its notated start
};
#pragma pack(pop)
static_assert(sizeof(ColonneCacheSauts) == 6, "a jump cache column is 6 bytes");

// A time within this many ticks of a bar boundary belongs to the bar that
// starts there.
enum { kToleranceDebutMesure = 6 };
// Longest play-order walk.
enum { kMaxPositionsOrdreJeu = 9999 };
// A selected range not longer than a sixteenth note plays to the end.
enum { kZoneLectureMinimale = 10080 };

void AllerAPositionLecture(int32_t t);
int32_t RepositionneLecture(int32_t t);
int32_t RepositionneLectureBis(int32_t t);
void PositionnePorteesAuTemps(PartitionHdl partition, int32_t t);
void PositionnePorteeAuTemps(PartitionHdl partition, PorteeHdl portee, int32_t t);
void SautMesure(int16_t mesure);

// The jump cache of a score (none for a score without jump marks).
Boolean ConstruitCacheSauts(PartitionHdl partition);
Boolean AjouteCacheSauts(PartitionHdl partition, int32_t mesure);
void LibereCacheSauts(PartitionHdl partition);

void CalculeZoneLecture(PartitionHdl partition);
void RecalculeFenetreLecture(void);
void CalculeMuetsPortees(PartitionHdl partition);

// The bar at play-order position i: the position itself in range mode,
// else the play order's bar (-1 past its end).
int32_t GetMesureOrdreJeu(PartitionHdl partition, int32_t i);
int32_t GetDebutLecture(PartitionHdl partition);
int32_t GetTempsLectureCourant(void);
int32_t GetMesureLectureCourante(void);
int32_t GetSegmentLectureCourant(void);
// The played start of the score's start bar and pass, -1 when it is not
// in the play order.
int32_t GetDebutJoueMesureDepart(PartitionHdl partition);
