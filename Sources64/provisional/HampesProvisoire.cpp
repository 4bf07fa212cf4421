// Provisional stand-ins for the stem code: each does the least its callers
// need until its own module replaces it.
#include "HampesProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "TempsElements.h"

__attribute__((weak)) void ActualiseLiaisonsCouleesPlage(PorteeHdl, int32_t, int32_t, int32_t) {}

__attribute__((weak)) void ActualiseLiaisonsSelection(PartitionHdl) {}

__attribute__((weak)) void CalculeSensHampeAccord(PorteeHdl portee, int32_t i, Boolean sensNaturelBas)
{
    if (!portee || i < 0)
        return;
    EltPortee *e = (EltPortee *)*(*portee)->elements;
    for (int32_t k = i; k < (*portee)->nbElements; k++) {
        e[k].drapeaux = (uint8_t)(sensNaturelBas ? e[k].drapeaux | 4 : e[k].drapeaux & ~4);
        if (!(e[k].drapeaux & kDrapeauAccord))
            break;
    }
}

__attribute__((weak)) void ActualiseSensHampesParElement(PartitionHdl) {}

__attribute__((weak)) Boolean IsSelectionDiscontinue(PartitionHdl) { return false; }

__attribute__((weak)) Boolean IsPorteeSelectionnee(PorteeHdl) { return false; }

__attribute__((weak)) Boolean GetPrefSensHampesParElement(void) { return false; }

__attribute__((weak)) uint8_t GetOptionsRythmeTablature(const TablaturePortee *) { return 0; }

__attribute__((weak)) uint8_t GetHampeCentreeTablature(const TablaturePortee *) { return 0; }

__attribute__((weak)) int8_t GetDecalageHampesTablature(const TablaturePortee *) { return 0; }
