// Stand-ins; see the header. Every one is weak so that the owner's real
// routine replaces it at link time; the others wait for their owners.
#include "BreSupprMesuresProvisoire.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDiagramme.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "SGRAPHIX.h"
#include "TableEvth.h"
#include "TextesPortee.h"

#include <cstddef>
#include <cstring>

// Deleting bars filters each staff's event table in place, staff by staff, then shrinks it; the
// marker counterpart leaves the document as it is.
#define FAIBLE __attribute__((weak))



FAIBLE void SupprimeMesuresReperes(SDoc *, int16_t, int16_t) {}

FAIBLE void SupprimeMesuresEvenements(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition || nombre < 1)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        Handle h = portee ? (*portee)->tableEvth : nullptr;
        if (!h)
            continue;
        const int32_t n = (int32_t)(GetTailleHandle(h) / (Size)sizeof(EltEvth));
        // This pointer goes straight into the handle's block, so the resize, which may move the
        // block, waits until the loop is done.
        EltEvth *e = (EltEvth *)*h;
        int32_t garde = 0;
        for (int32_t k = 0; k < n; k++) {
            EltEvth r = e[k];
            // With premiere 3 and nombre 2, records of bars 3 and 4 go, bar 5 becomes 3 and bar 2
            // stays.
            if (r.mesure >= premiere && r.mesure < premiere + nombre)
                continue;
            if (r.mesure >= premiere + nombre)
                r.mesure = (int16_t)(r.mesure - nombre);
            // garde never passes k, so no unread record is overwritten.
            e[garde++] = r;
        }
        RetailleHandle(h, (Size)garde * (Size)sizeof(EltEvth));
    }
}




