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

// Seconds from 1904 to 1970.
const uint32_t kDecalage1904 = 2082844800u;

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

void Formate(time_t t, const char *format, char *sortie)
{
    struct tm heure;
    localtime_r(&t, &heure);
    if (!format || !format[0])
        format = "%x";
    if (strftime(sortie, 256, format, &heure) == 0)
        sortie[0] = 0;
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

PROVISOIRE void FormateDateSelonLangue(uint32_t date, const char *format, char *sortie, Boolean, int16_t, Boolean)
{
    if (sortie)
        Formate((time_t)date - (time_t)kDecalage1904, format, sortie);
}

PROVISOIRE void FormateDateCourante(char *sortie, const char *format, int16_t)
{
    if (sortie)
        Formate(time(nullptr), format, sortie);
}

PROVISOIRE void GetHeureCourante(char *sortie)
{
    if (!sortie)
        return;
    const time_t t = time(nullptr);
    struct tm heure;
    localtime_r(&t, &heure);
    snprintf(sortie, 16, "%2d:%02d:%02d", heure.tm_hour, heure.tm_min, heure.tm_sec);
}

PROVISOIRE void ConvertitAnciensTextes(PartitionHdl) {}
