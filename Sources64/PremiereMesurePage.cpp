/*
 * Walks one page's elements in order and gives the starting bar of the first system met, or the
 * page count when none is found.
 */
#include "PremiereMesurePage.h"
#include "SMISEPAG.h"

int16_t GetPremiereMesurePage(PartitionHdl partition, int16_t page)
{
    const int16_t n = partition ? GetNbPages(partition) : 0;
    if (page < 0 || page >= n)
        return n;
    PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    for (int16_t k = 0; p && k < GetNbElementsPage(p); k++) {
        const ElementPageMep *e = GetElementPage(p, k);
        if (e->genre == kElementSysteme)
            return e->premiereMesure;
    }
    return n;
}
