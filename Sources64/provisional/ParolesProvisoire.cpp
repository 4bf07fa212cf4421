// Weak stand-ins of the lyrics layout and the staff time maps: one slot
// per note or chord start of the bar, and staves without a time map.
#include "ParolesProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "TempsElements.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t GetPositionsSyllabesMesure(PositionSyllabe *positions, PorteeHdl portee, int16_t, int16_t,
                                              int32_t mesure, int16_t, int16_t, int16_t, int16_t)
{
    if (!positions || !portee || !(*portee)->partition)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t debut = GetDebutMesure(partition, mesure);
    const uint32_t fin = debut + (uint32_t)GetDureeMesure(partition, (int16_t)mesure);
    int16_t n = 0;
    for (int32_t i = 0; i < (*portee)->nbElements && n < kMaxPositionsSyllabes; i++) {
        const EltPortee *e = (const EltPortee *)*(*portee)->elements + i;
        if ((e->drapeaux & 1) || e->hauteur <= 0)
            continue; // chord continuations and rests bear no syllable
        const uint32_t t = GetTempsElement(portee, i);
        if (t >= debut && t < fin)
            positions[n++] = PositionSyllabe{(int32_t)(t - debut), i};
    }
    return n;
}

PROVISOIRE int32_t ConvertitTempsPortee(PorteeHdl, int32_t temps) { return temps; }
