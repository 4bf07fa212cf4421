// Least forms of the sample-set page, its view and its sample files. Weak,
// provisional.
#include "PageSamplesProvisoire.h"

#include "SSELDGIT.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void ArreteEcouteSample(void) {}

PROVISOIRE void ChargeSampleCourant(DialogPtr) {}

PROVISOIRE void AfficheSampleSiPresent(DialogPtr, Handle) {}

PROVISOIRE void RazChampsImport(DialogPtr) {}

PROVISOIRE Boolean ValideChampsSamples(DialogPtr dialogue, Instrument *instrument, int16_t, Boolean construit)
{
    EtatEditionSamples *etat = GetEtatEditionSamples();
    // Only the set now being edited is accepted; a null or different instrument is refused before
    // anything changes.
    if (!instrument || instrument != etat->ensemble)
        return false;
    // Building hands the whole work to FinEditionSamples, whose answer becomes this one's, so the
    // sort below is skipped.
    if (construit)
        return FinEditionSamples(dialogue, instrument);
    // Sorting can move the current sample, so the index that comes back must replace the old one.
    etat->courant = TrieEnsembleSamples(instrument, etat->courant, true, nullptr);
    return true;
}

PROVISOIRE void EffaceCurseurLecture(void) {}

PROVISOIRE void InverseSelectionSample(DialogPtr) {}

PROVISOIRE void FixeSelectionSample(int32_t debut, int32_t fin)
{
    EtatEditionSamples *etat = GetEtatEditionSamples();
    etat->selectionDebut = debut;
    etat->selectionFin = fin;
}

PROVISOIRE void DessineMarquesBoucle(DialogPtr) {}
