#include "PremiereMesurePage.h"
#include "SMISEPAG.h"

static const ElementPageMep *PremierSysteme(PageMiseEnPage *p)
{
    for (int16_t k = 0; p && k < GetNbElementsPage(p); k++) {
        const ElementPageMep *e = GetElementPage(p, k);
        if (e->genre == kElementSysteme)
            return e;
    }
    return nullptr;
}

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

int16_t GetPageDeMesure(PartitionHdl partition, int16_t mesure)
{
    const int16_t n = partition ? GetNbPages(partition) : 0;
    // The last page with a system whose first system starts at or before
    // the bar. Pages without a system (blank pages before the music, lyrics
    // pages after it) show no bar and are passed over.
    int16_t page = -1;
    for (int16_t i = 0; i < n; i++) {
        const ElementPageMep *e = PremierSysteme(GetPageMiseEnPage(partition, i));
        if (!e)
            continue;
        if (e->premiereMesure > mesure)
            break;
        page = i;
    }
    return page;
}
