// Least form of the effects editor. Weak, provisional.
#include "BreFXsProvisoire.h"

#define PROVISOIRE __attribute__((weak))

static Boolean sConfirme = true;
static void (*sModifie)(ObjetFX *fx);
static int32_t sNbAppels;

PROVISOIRE void SetReponseEditeFX(Boolean confirme, void (*modifie)(ObjetFX *fx))
{
    // The script stays in force for later calls until set again; the call count is not reset.
    sConfirme = confirme;
    sModifie = modifie;
}

PROVISOIRE int32_t GetNbAppelsEditeFX(void) { return sNbAppels; }

PROVISOIRE Boolean EditeFX(PartitionHdl, PorteeHdl, ObjetFX *fx, int32_t, int32_t)
{
    // Counted before the answer is looked at, so cancelled calls and those with a null record
    // count too.
    sNbAppels++;
    if (sConfirme && sModifie && fx)
        sModifie(fx);
    return sConfirme;
}

PROVISOIRE void OuvreRessourcesEditeurFX(void) {}
PROVISOIRE void FermeRessourcesEditeurFX(void) {}
