// Staff effect automation: see the header.
#include "BreAutomation.h"

#include <cstdlib>

// Reduces a block of stereo samples to one meter level per side: the loop keeps the largest
// magnitude of each side, and the helper scales it once at the end.
static int16_t NiveauCrete(int64_t crete)
{
    // A peak of 65536 gives 128; from 130560 up the level stays at 255.
    crete >>= 9;
    return (int16_t)(crete > 255 ? 255 : crete);
}

void NiveauxCreteBloc(const int32_t *bloc, int32_t frames, int16_t *gauche, int16_t *droite, int16_t *extra1,
                      int16_t *extra2)
{
    // A null or empty block leaves both peaks at 0.
    int64_t g = 0, d = 0;
    for (int32_t i = 0; bloc && i < frames; i += 4) {
        const int64_t l = llabs((int64_t)bloc[2 * i]), r = llabs((int64_t)bloc[2 * i + 1]);
        if (l > g)
            g = l;
        if (r > d)
            d = r;
    }
    if (gauche)
        *gauche = NiveauCrete(g);
    if (droite)
        *droite = NiveauCrete(d);
    if (extra1)
        *extra1 = 0;
    if (extra2)
        *extra2 = 0;
}
