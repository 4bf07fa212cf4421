// Parameter curves of a staff as the native score file stores them. A
// staff's curve list is one flat handle ('cour') of entries, each a
// CourbeParam header followed at once by its nbPoints PointCourbe records,
// so that the list is copied and freed as a single block. Main thread only.
#pragma once

#include "TeloTypes.h"

#pragma pack(push, 2)
struct PointCourbe {
    int32_t temps;        // ticks
    int16_t valeur;
    uint8_t coupure;      // 1: the curve breaks before this point
    uint8_t reserve;
};
struct CourbeParam {
    int32_t code;         // non-zero
    int16_t minimum;
    int16_t maximum;
    int16_t couleur;      // colour number
    uint8_t toutePartition;
    uint8_t marches;      // step curve
    uint8_t eteinte;
    uint8_t reserve;
    uint16_t valeurForcee;
    char nom[64];
    int32_t nbPoints;     // PointCourbe records that follow the header
};
#pragma pack(pop)
static_assert(sizeof(PointCourbe) == 8, "a stored curve point is 8 bytes in memory");
static_assert(sizeof(CourbeParam) == 84, "a curve header is 84 bytes in memory");

// Writes the curve block: each curve with a code and points, then a 32-bit
// zero. A null list writes only the zero.
void EcritCourbesParam(Handle courbes);
// Reads a curve block into a new list; null when it holds no curve, when
// the data end (marked through the bounded reader) or memory runs out.
Handle LitCourbesParam(void);
