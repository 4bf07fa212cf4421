// Least forms of the bar-number band's hit tests: the point is never in
// the band. Provisional.
#include "ClicPartitionProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean TesteClicCoinBandeau(SDoc *, Point) { return false; }
PROVISOIRE Boolean TesteClicPoigneeMesure(SDoc *, Point) { return false; }
PROVISOIRE Boolean TesteClicBarreMesure(SDoc *, Point) { return false; }
PROVISOIRE Boolean TesteClicBandeauMesures(SDoc *, Point, int16_t *mesure)
{
    if (mesure)
        *mesure = -1;
    return false;
}
PROVISOIRE Boolean TesteClicCompteur(SDoc *, Point) { return false; }
