// Weak stand-ins of the chord module's list services: no chord list yet.
#include "LignesTexteProvisoire.h"

#include "BreCodecsPartition.h"

#define PROVISOIRE __attribute__((weak))

static int32_t sNbConversions = 0;

PROVISOIRE int32_t GetNbEntreesListeAccords(PorteeHdl) { return 0; }
PROVISOIRE Boolean GetIdDiagrammeEntreeAccords(PorteeHdl, int32_t, uint32_t *) { return false; }
PROVISOIRE uint32_t GetTempsEntreeAccords(PorteeHdl, int32_t) { return 0; }
PROVISOIRE int32_t ChercheAccordLigne2(PorteeHdl, int32_t, int32_t) { return -1; }
PROVISOIRE Boolean ChercheDefinitionAccord(PorteeHdl, int32_t, DefAccord *) { return false; }
PROVISOIRE void DessineDiagrammeAccord(PorteeHdl, const DefAccord *, const Rect *) {}
// The chord's leading word stands for its identifier until the chord module
// computes diagram fingerprints.
PROVISOIRE uint32_t GetIdDiagrammeAccordGuitare(const AccordGuitare *accord)
{
    return accord ? accord->id : 0;
}
PROVISOIRE void ConvertitListeAccordsPortee(PorteeHdl, int16_t) { sNbConversions++; }
PROVISOIRE int32_t GetNbConversionsListeAccords(void) { return sNbConversions; }
