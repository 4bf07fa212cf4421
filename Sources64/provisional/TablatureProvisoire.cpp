// Weak stand-ins for services owned by modules not written yet; see the
// header. Each does the least its callers need. Main thread only.
#include "TablatureProvisoire.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "SGSTRYTHTablature.h"
#include "Portees.h"


#define PROVISOIRE __attribute__((weak))

// The automatic fingering of fretted tablature until its optimiser exists:
// every note of the staves the record applies to keeps a string and fret
// that sound its pitch, else takes the first string that can play it; the
// record is then up to date.
PROVISOIRE void DoigteAutomatique(PorteeHdl portee)
{
    TablaturePorteeHdl h = GetTablaturePortee(portee);
    if (!h)
        return;
    (*h)->valide = 1;
    PartitionHdl partition = (*portee)->partition;
    const int16_t n = partition ? (*partition)->nbPortees : 1;
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl s = partition ? (*partition)->portees[k] : portee;
        if (GetTablaturePortee(s) != h || !(*s)->elements)
            continue;
        for (int32_t i = 0; i < (*s)->nbElements; i++)
            AccordeHauteurEtCorde(s, &((EltPortee *)*(*s)->elements)[i]);
    }
}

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

PROVISOIRE int32_t GetDecalageBarreMesureVue(PartitionHdl, int32_t) { return 0; }

PROVISOIRE Boolean PorteeSupprimableParDefinitions(PartitionHdl, int16_t) { return true; }
PROVISOIRE int32_t GetFinPistePortee(PorteeHdl) { return 0; }
