// Weak stand-ins for the note audition and the link renumbering.
#include "EffetsMarquesProvisoire.h"

#include "BREPOBJ.h"

#include <cstdio>
#include <string>

static std::string gTraceEcoute;

__attribute__((weak)) void EcouteNotes(PartitionHdl, PorteeHdl, int16_t instrument, EltPortee *copie, int16_t)
{
    gTraceEcoute.clear();
    for (int32_t k = 0; copie; k++) {
        char texte[48];
        snprintf(texte, sizeof texte, "%s%d:%d@%d", k ? " " : "", instrument, copie[k].hauteur,
                 (int)copie[k].decalageArpege);
        gTraceEcoute += texte;
        if (!(copie[k].drapeaux & kDrapeauAccord))
            break;
    }
}

__attribute__((weak)) const char *GetTraceEcouteNotes(void) { return gTraceEcoute.c_str(); }

__attribute__((weak)) void RecalculeLiens(PartitionHdl) {}
