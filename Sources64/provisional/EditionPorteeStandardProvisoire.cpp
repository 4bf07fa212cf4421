// Stand-ins; see the header. Every one is weak so that the owner's real
// routine replaces it at link time.
#include "EditionPorteeStandardProvisoire.h"

#include "BreTablature.h"
#include "Portees.h"

#include <algorithm>
#include <cstring>

#define FAIBLE __attribute__((weak))

namespace {
char gTrace[1024];

void Trace(const char *nom)
{
    const size_t n = strlen(gTrace), m = strlen(nom);
    if (n + m + 2 > sizeof gTrace)
        return;
    memcpy(gTrace + n, nom, m);
    gTrace[n + m] = ';';
    gTrace[n + m + 1] = 0;
}
} // namespace

const char *GetTraceEditionProvisoire(void) { return gTrace; }
void RazTraceEditionProvisoire(void) { gTrace[0] = 0; }

FAIBLE void SepareHampesParHauteur(SDoc *, PorteeHdl) { Trace("SepareHampesParHauteur"); }
FAIBLE void RemplaceSelectionParSilences(PartitionHdl) { Trace("RemplaceSelectionParSilences"); }
FAIBLE void RecalculeBarresDefilementDocument(SDoc *) { Trace("RecalculeBarresDefilementDocument"); }
FAIBLE uint8_t ProtectionSilencesFantomes = 1;




