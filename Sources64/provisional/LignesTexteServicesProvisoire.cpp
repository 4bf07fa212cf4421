// Least forms of the bar-repeat tracing, the date formatters and the inline
// notation field that the text lines and staff texts call. Each is weak;
// the real routine replaces it at link time.
#include "LignesTexteServicesProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "TempsElements.h"
#include "TimeManager.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#define PROVISOIRE __attribute__((weak))

namespace {

// The repeat span of the first element at or after the bar's start: 1, 2
// or 4 bars, 0 for anything else.
int16_t SigneAuDebut(PorteeHdl portee, int16_t mesure)
{
    if (!portee || !(*portee)->partition || !(*portee)->elements || mesure < 0)
        return 0;
    const int32_t i = GetElementAuTemps(portee, GetDebutMesure((*portee)->partition, mesure));
    if (i < 0 || i >= (*portee)->nbElements)
        return 0;
    switch (((const EltPortee *)*(*portee)->elements)[i].hauteur) {
    case -3:
        return 1;
    case -4:
        return 2;
    case -5:
        return 4;
    default:
        return 0;
    }
}

} // namespace

PROVISOIRE int16_t ReculeIndexElement(PorteeHdl portee, int16_t mesure)
{
    if (mesure < 1)
        return mesure;
    // Each step moves back at least one bar, so the chain ends.
    for (int garde = 0; garde < 32768 && mesure >= 1; garde++) {
        const int16_t avant = SigneAuDebut(portee, (int16_t)(mesure - 1));
        if (avant == 2 || avant == 4)
            mesure = (int16_t)(mesure - avant);
        if (mesure < 0)
            return 0;
        const int16_t ici = SigneAuDebut(portee, mesure);
        if (ici == 0)
            break;
        mesure = (int16_t)(mesure - ici);
        if (mesure < 0)
            return 0;
    }
    return mesure;
}

PROVISOIRE void ConvertitAnciensTextes(PartitionHdl) {}
