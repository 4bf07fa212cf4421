// Stand-ins for staff fields and bar lookups (see the header). Provisional.
#include "SDESPAGEProvisoire.h"

#include "SMISEPAG.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int8_t GetJustificationNomPortee(PorteeHdl) { return 0; }

PROVISOIRE int16_t GetRotationNomPortee(PorteeHdl, Boolean) { return 0; }

PROVISOIRE void SetPremierDansSystemePortee(PorteeHdl, Boolean) {}

PROVISOIRE Boolean GetGrosNumerosMesuresDocument(SDoc *) { return false; }

// Pages are searched in order and the first match wins; -1 also covers a null score.
PROVISOIRE int16_t GetPageDeMesure(PartitionHdl partition, int16_t mesure)
{
    const int16_t n = partition ? GetNbPages(partition) : 0;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            const ElementPageMep *e = GetElementPage(p, k);
            // finMesure is exclusive: a system from 5 to 9 holds bars 5 to 8, and bar 9 belongs to
            // the system that starts there.
            if (e->genre == kElementSysteme && mesure >= e->premiereMesure && mesure < e->finMesure)
                return i;
        }
    }
    return -1;
}
