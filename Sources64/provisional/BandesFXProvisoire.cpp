// Stand-in; see the header.
#include "BandesFXProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "Memory.h"
#include "PresetsFx.h"

#include <algorithm>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t SupprimeMesuresFXListe(PartitionHdl partition, int16_t *nbFX, Handle fx, int16_t premiere,
                                          int16_t nombre)
{
    if (!partition || !nbFX || !fx || nombre < 1 || premiere < 0)
        return 0;
    const int32_t t0 = (int32_t)GetDebutMesure(partition, premiere);
    const int32_t t1 = (int32_t)GetDebutMesure(partition, premiere + nombre);
    const int32_t d = t1 - t0;
    // The count is capped by what the handle really holds, so the loop cannot run past its end.
    const int32_t n = std::min<int32_t>(*nbFX, (int32_t)(GetTailleHandle(fx) / (Size)sizeof(ObjetFX)));
    // With t0 = 100 and t1 = 300, 350 becomes 150, 250 becomes 100 and 50 stays.
    auto decale = [&](int32_t t) { return t >= t1 ? t - d : (t > t0 ? t0 : t); };
    for (int32_t k = 0; k < n; k++) {
        ObjetFX *m = (ObjetFX *)(void *)*fx + k;
        LongRect e;
        memcpy(&e, &m->etendue, sizeof e);
        // Both edges move independently: a mark wholly inside the removed bars ends with zero
        // width at t0 but stays in the list.
        e.left = decale(e.left);
        e.right = decale(e.right);
        memcpy(&m->etendue, &e, sizeof e);
    }
    return t0;
}
