// Weak stand-ins for what element positions, beams, hit tests and bar
// headers need from modules not written yet: the flag count of a duration,
// the gap between an accidental and its head, the chord arrangement of
// accidentals. Each gives way at link time to the real routine of the same
// name. Main thread only.
#include "EntetesMesures.h"
#include "HitTestElements.h"
#include "PositionsElements.h"

#include "TablesMesures.h"

#include <cstdio>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t GetNombreCrochets(int32_t duree, uint8_t nolet)
{
    int64_t d = duree;
    const int32_t bas = nolet & 0x0F, haut = nolet >> 4;
    if (bas > 1 && haut > 1)
        d = d * bas / haut;
    if (d > 645119)
        return -3;
    if (d > 322559)
        return -2;
    if (d > 161279)
        return -1;
    if (d > 40319)
        return 0;
    if (d > 20159)
        return 1;
    if (d > 10079)
        return 2;
    if (d > 5039)
        return 3;
    if (d > 2519)
        return 4;
    if (d > 1259)
        return 5;
    if (d >= 630)
        return 6;
    return 7;
}

// No note symbols are drawn yet: nothing to hit.
PROVISOIRE int32_t TesteSymboleNote(PorteeHdl, uint32_t, int16_t, int16_t, uint8_t, int32_t, const LongRect *, uint16_t,
                                    int32_t *, const LongPoint *)
{
    return -1;
}
