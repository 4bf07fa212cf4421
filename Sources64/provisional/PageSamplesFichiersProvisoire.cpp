// The page's services as no page shown: nothing to load, draw or stop; the
// selection goes into the edition's state.
#include "PageSamplesFichiersProvisoire.h"

#include "SSELDGIT.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void ChargeSampleCourant(DialogPtr) {}
PROVISOIRE void AfficheSampleSiPresent(DialogPtr, Handle) {}
PROVISOIRE void ArreteEcouteSample(void) {}
PROVISOIRE void RazChampsImport(DialogPtr) {}
PROVISOIRE void FixeSelectionSample(int32_t debut, int32_t fin)
{
    EtatEditionSamples *etat = GetEtatEditionSamples();
    etat->selectionDebut = debut;
    etat->selectionFin = fin;
}
