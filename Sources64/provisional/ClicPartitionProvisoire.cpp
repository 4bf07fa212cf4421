// Least forms of the score window's hit tests that no module offers yet:
// each finds nothing. Provisional.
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
PROVISOIRE Boolean TesteClicObjetMiseEnPage(SDoc *, Point, Boolean *rotation)
{
    if (rotation)
        *rotation = false;
    return false;
}
PROVISOIRE Boolean TesteClicEspacementPortee(SDoc *, Point, PorteeHdl *) { return false; }
PROVISOIRE Boolean TesteClicHauteurEntete(SDoc *, PorteeHdl, Point) { return false; }
PROVISOIRE int16_t GetNbRangsEntetePortee(PorteeHdl) { return 3; }
PROVISOIRE Boolean TesteClicTitreGroupe(SDoc *, Point, PorteeHdl, Boolean *rotation, int16_t *partie)
{
    if (rotation)
        *rotation = false;
    if (partie)
        *partie = -1;
    return false;
}
PROVISOIRE Boolean TesteClicAccoladeGroupe(SDoc *, Point, PorteeHdl, int16_t *partie, Boolean *poignee)
{
    if (partie)
        *partie = -1;
    if (poignee)
        *poignee = false;
    return false;
}
PROVISOIRE Boolean PointSurNomPortee(SDoc *, PorteeHdl, Point) { return true; }
PROVISOIRE Boolean EstTexteInterfaceGrand(void) { return false; }
