// Weak stand-ins for services owned by modules not written yet; see the
// header. Each does the least its callers need. Main thread only.
#include "TablatureProvisoire.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "SGSTRYTHTablature.h"
#include "Portees.h"


#define PROVISOIRE __attribute__((weak))

static Boolean sInstalleHauteur = true, sOuvreHauteur = true;
static int32_t sNbOuvertures = 0, sNbFermetures = 0;

static Boolean OuvreHauteurScript(DriverEntreeMidi *)
{
    sNbOuvertures++;
    return sOuvreHauteur;
}

static Boolean FermeHauteurScript(DriverEntreeMidi *)
{
    sNbFermetures++;
    return true;
}

PROVISOIRE Boolean InstalleDriverEntreeHauteur(DriverEntreeMidi *driver)
{
    if (!driver || !sInstalleHauteur)
        return false;
    driver->Ouvre = OuvreHauteurScript;
    driver->Ferme = FermeHauteurScript;
    return true;
}

PROVISOIRE void SetScriptEntreeHauteur(Boolean installe, Boolean ouvre)
{
    sInstalleHauteur = installe;
    sOuvreHauteur = ouvre;
    sNbOuvertures = sNbFermetures = 0;
}

PROVISOIRE int32_t GetNbOuverturesEntreeHauteur(void) { return sNbOuvertures; }
PROVISOIRE int32_t GetNbFermeturesEntreeHauteur(void) { return sNbFermetures; }


