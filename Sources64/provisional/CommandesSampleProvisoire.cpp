// Least form of the sample page's Edit and Process commands. Weak,
// provisional.
#include "CommandesSampleProvisoire.h"

#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreItems.h"
#include "BreNoyauxSample.h"
#include "BreSortieNum.h"
#include "Memory.h"
#include "SCVTDGIT.h"
#include "SSELDGIT.h"
#include "SSELDGITVue.h"

#define PROVISOIRE __attribute__((weak))

namespace {

const int16_t kItemBouclePage = 32;
const int16_t kCommandeChercheBoucle = 3;
const uint32_t kFrequenceCopie = 44100;

// The Process menu's loop search on the current sample's selection,
// through a 16-bit 44100 Hz working copy.
void ChercheBoucleCourante(DialogPtr dialogue)
{
    EtatEditionSamples *e = GetEtatEditionSamples();
    Handle h = EchantillonEdition(e->courant);
    // The handle must hold at least a whole header, because the header is read from it just below.
    if (!e->ensemble || !h || !*h || GetTailleHandle(h) < kSurplusEchantillonDgit)
        return;
    // The undo state is prepared before the loop bounds or the page change, and stays prepared
    // even when the search fails or finds nothing.
    PrepareAnnulationSample(h);
    const EchantillonDgit entete = LitEnteteEchantillon(h);
    const float hz = (float)UnpackSampleRate(entete.frequence);
    // The rate divides the selection bounds below, so a rate of zero or less makes no copy and
    // ends in the same message as a failed conversion.
    Handle copie = hz > 0 ? CvtBuffDugit(h, 16, PackSampleRate(kFrequenceCopie), 0) : nullptr;
    DessineMarquesBoucle(dialogue);
    if (!copie) {
        Collapse("Pas assez de place memoire");
    } else {
        // The selection is in positions of the original sample and the search works in those of
        // the copy. At 22050 Hz, position 1000 becomes 1000 * 44100 / 22050 = 2000.
        const int32_t s = (int32_t)((float)e->selectionDebut * (float)kFrequenceCopie / hz);
        const int32_t f = (int32_t)((float)e->selectionFin * (float)kFrequenceCopie / hz);
        int32_t debut = 0, fin = 0;
        if (ChercheBoucle(copie, s, f, &debut, &fin)) {
            if (dialogue)
                SetValeurItem(dialogue, kItemBouclePage, 1);
            // The reverse scaling brings the result back to the sample's own positions: 2000 in
            // the copy becomes 1000 at 22050 Hz. Fractions are cut off both ways, so a bound can
            // land slightly early. When no loop is found, the former bounds stay.
            e->debutBoucle = (uint32_t)(int32_t)((float)debut * hz / (float)kFrequenceCopie);
            e->finBoucle = (uint32_t)(int32_t)((float)fin * hz / (float)kFrequenceCopie);
        }
        // The working copy belongs to this function and is released whether or not a loop was
        // found.
        DisposeHandleMem(copie);
    }
    // This comes after the bounds are updated, and also runs when the copy failed.
    MemoriseChampsSample(dialogue);
    if (dialogue) {
        RedessineVueSample(dialogue);
        RedessineItem(dialogue, kItemInfosSelection);
    }
}

} // namespace

PROVISOIRE void CommandeEditionSample(DialogPtr dialogue, int16_t commande)
{
    (void)commande;
    if (dialogue)
        RedessineItem(dialogue, kItemInfosSelection);
}

PROVISOIRE void EditeurSample(DialogPtr dialogue, int16_t commande)
{
    // The play cursor is erased first, whatever the command and even without a dialog.
    EffaceCurseurLecture();
    if (commande == kCommandeChercheBoucle)
        ChercheBoucleCourante(dialogue);
    else if (dialogue)
        RedessineItem(dialogue, kItemInfosSelection);
}
