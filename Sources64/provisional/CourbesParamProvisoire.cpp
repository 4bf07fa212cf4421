// The least of the services the parameter curves call, until their owners
// exist: see the header. The output flags are weak so that the player's own
// definitions replace them.
#include "CourbesParamProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "Scrap.h"
#include "Shapes.h"
#include "Memory.h"

#include <stdlib.h>

__attribute__((weak)) int64_t SortieMidiActive;
__attribute__((weak)) uint8_t SortieNumeriqueActive;

void FixeSortiesActivesCourbes(PartitionHdl partition)
{
    Boolean midi = false, numerique = false;
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        const int16_t k = (*(*partition)->portees[s])->indexInstrument;
        if (!(*partition)->instruments || k < 0 || k >= (*partition)->nbInstruments)
            continue;
        if ((*partition)->instruments[k].sortie == kSortieMidi)
            midi = true;
        else
            numerique = true;
    }
    SortieMidiActive = midi;
    SortieNumeriqueActive = numerique;
}

// No sung rendering is kept yet: nothing goes stale.
void InvalideChantPortee(PorteeHdl portee) { (void)portee; }
