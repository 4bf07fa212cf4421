#include "Crochets.h"

int16_t GetNombreCrochets(int32_t duree, uint8_t nolet)
{
    int64_t d = duree;
    const int32_t bas = nolet & 0x0F, haut = nolet >> 4;
    if (bas > 1 && haut > 1)
        d = d * bas / haut;
    // Lower bounds of each value, from the breve down to the 128th; the
    // 256th and shorter take 7.
    static const struct {
        int64_t au_dessus;
        int16_t crochets;
    } kSeuils[] = {{645119, -3}, {322559, -2}, {161279, -1}, {40319, 0}, {20159, 1},
                   {10079, 2},   {5039, 3},    {2519, 4},    {1259, 5},  {629, 6}};
    for (const auto &s : kSeuils)
        if (d > s.au_dessus)
            return s.crochets;
    return 7;
}
