// Where pasted or inserted material goes (see BrePointInsertion.h).
#include "BrePointInsertion.h"

#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "TempsElements.h"

#include <algorithm>

// Chooses the staff and tick where new material enters: the selection's start when it has a length
// and a staff, otherwise the view's left edge. The paste bound and the view callback are shared
// state set from outside.
static int32_t sBorneFinCollage = kBorneCollageAucune;
static DebutVueDocument sDebutVue = nullptr;

int32_t GetBorneFinCollage(void) { return sBorneFinCollage; }
void SetBorneFinCollage(int32_t t) { sBorneFinCollage = t; }

DebutVueDocument InstalleDebutVueDocument(DebutVueDocument debut)
{
    const DebutVueDocument avant = sDebutVue;
    sDebutVue = debut;
    return avant;
}

void GetPorteeTempsInsertion(PartitionHdl partition, int16_t *portee, uint32_t *t)
{
    *portee = 0;
    *t = 0;
    if (!partition)
        return;
    const LongRect s = (*partition)->selection;
    if (s.right > s.left && s.top >= 0) {
        int32_t debut = s.left;
        // The bound only pulls the tick back: a selection from 960 with a bound of 480 gives 480,
        // while with 1200 it stays at 960.
        if (sBorneFinCollage != kBorneCollageAucune && sBorneFinCollage < debut)
            debut = sBorneFinCollage;
        *portee = (int16_t)s.top;
        *t = (uint32_t)std::max(0, debut);
        return;
    }
    *portee = GetPremierePorteeAvecHauteur(partition);
    *t = sDebutVue ? (uint32_t)std::max(0, sDebutVue((*partition)->document)) : 0;
}
