// The signature of a duration, until the score model's own routine lands.
#include "RaccourcitMesures.h"
#include "TablesMesures.h"

#define FAIBLE __attribute__((weak))

static const int32_t kRondeTicks = 161280;

FAIBLE Boolean ChiffrageDepuisDuree(int32_t duree, int16_t denominateur, SignatureMesure *signature)
{
    if (!signature || duree <= 0)
        return false;
    int16_t d = 0;
    // The requested denominator wins only if it divides the whole note and the duration is a whole
    // number of its units.
    if (denominateur > 0 && kRondeTicks % denominateur == 0 && duree % (kRondeTicks / denominateur) == 0)
        d = denominateur;
    // Otherwise the smallest fitting power of two: 120960 fails at 2 but gives 3/4.
    for (int16_t k = 2; d == 0 && k <= 64; k = (int16_t)(k * 2))
        if (duree % (kRondeTicks / k) == 0)
            d = k;
    const Boolean exact = d != 0;
    // No exact fit: count whole 64ths (2520 ticks), dropping the remainder.
    if (!exact)
        d = 64;
    InitSignatureMesure(signature, (int16_t)(duree / (kRondeTicks / d)), d);
    return exact;
}
