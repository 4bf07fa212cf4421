/*
 * Sorts an instrument's sample zones by layer in place and follows one chosen zone through the
 * moves, so that the caller can find it again. A count above the table's room is cut for the sort,
 * and stored back when asked.
 */
#include "ZonesInstrumentProvisoire.h"

#include "TemplatesSon.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t TrieZonesInstrument(TemplateDGIT *zones, int16_t suivie, Boolean ranger, Boolean *change)
{
    if (change)
        *change = false;
    if (!zones)
        return -1;
    int32_t n = zones->nbZones;
    if (n > kNbZonesInstrument) {
        n = kNbZonesInstrument;
        if (ranger) {
            zones->nbZones = (uint16_t)n;
            if (change)
                *change = true;
        }
    }
    int32_t place = suivie >= 0 && suivie < n ? suivie : -1;
    // Insertion sort: stable, and the list is short and nearly in order.
    for (int32_t i = 1; i < n; i++) {
        const ZoneEchantillon z = zones->zones[i];
        // Noted before the shifts: a followed zone at i - 1 may move to i and would then pass for
        // the one being inserted.
        const bool suivieBouge = place == i;
        int32_t j = i;
        while (j > 0 && zones->zones[j - 1].couche > z.couche) {
            zones->zones[j] = zones->zones[j - 1];
            if (place == j - 1)
                place = j;
            j--;
        }
        if (j != i) {
            if (suivieBouge)
                place = j;
            zones->zones[j] = z;
            if (change)
                *change = true;
        }
    }
    return (int16_t)place;
}
