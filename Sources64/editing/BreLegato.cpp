// Played length by slurs.
#include "BreLegato.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreLiaison.h"
#include "BreSelection.h"
#include "Portees.h"
#include "SCONTENU.h"

#include <cstdlib>
#include <cstring>

namespace {

// Gives the selected notes a played length that depends on whether a slur covers them.
// AppliqueLegatoLiaisons runs the dialog, opens the undo step, then has LegatoSelection choose the
// notes, by staff range or by selection flag, and walk each staff through ParcourtPortee. The
// dialog and the command share sReglages, which the dialog writes only on OK. LegatoSelection
// takes its settings as an argument and opens no undo step itself, so it also works without the
// dialog.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemSous = 3,
    kItemPourcentSous = 4,
    kItemAilleurs = 5,
    kItemPourcentAilleurs = 6,
    kActionLegato = 150,
    kLienCoule = 0,
    kDrapeauSelectionne = 0x20,
    kMajContenu = 1
};

ReglagesLegato sReglages = {1, 110, 1, 40};

EltPortee *Elts(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

// One staff walked from its first element to `fin`: the slur state follows
// every element; those `change` accepts take the lengths.
template <typename Change>
void ParcourtPortee(PorteeHdl portee, int32_t fin, bool memePortee, const ReglagesLegato &r, Change change)
{
    // The walk starts at element 0 even when the selection starts later, so a slur opened before
    // the first selected note is already known there.
    bool sousLiaison = false;
    for (int32_t i = 0; i < fin && i < (*portee)->nbElements; i++) {
        PorteeHdl autre = nullptr;
        // With memePortee, a slur whose other end lies on another staff does not count as ending
        // here.
        const bool finit = GetNumeroLienFin(portee, i, &autre, kLienCoule) != 0 && (!memePortee || autre == portee);
        autre = nullptr;
        const bool commence =
            GetNumeroLienDebut(portee, i, &autre, kLienCoule) != 0 && (!memePortee || autre == portee || !autre);
        EltPortee &e = Elts(portee)[i];
        const bool note = e.hauteur >= 0;
        if (finit) {
            // The last note of a slur takes the other value. With 110 and 40, a slur over three
            // notes gives 110, 110, 40. If that note also opens a slur, it still gets 40 and the
            // next one gets 110.
            if (note && change(i) && r.ailleurs)
                e.longueurJouee = (float)r.pourcentAilleurs;
            sousLiaison = false;
            if (commence)
                sousLiaison = true;
            continue;
        }
        if (commence)
            sousLiaison = true;
        // Rests and unselected notes are left alone, but only after the slur state has been
        // updated from them.
        if (!note || !change(i))
            continue;
        if (sousLiaison) {
            if (r.sousLiaison)
                e.longueurJouee = (float)r.pourcentSous;
        } else if (r.ailleurs) {
            e.longueurJouee = (float)r.pourcentAilleurs;
        }
    }
}

} // namespace

ReglagesLegato *GetReglagesLegato(void) { return &sReglages; }

int16_t BornePourcentLegato(int32_t valeur)
{
    // For example, -5 gives 0 and 620 gives 500.
    return (int16_t)(valeur < 0 ? 0 : valeur > kLegatoMax ? kLegatoMax : valeur);
}

Boolean DialogueLegatoLiaisons(void)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueLegato, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    SetValeurItem(d, kItemSous, sReglages.sousLiaison);
    SetNombreItem(d, kItemPourcentSous, sReglages.pourcentSous);
    SetValeurItem(d, kItemAilleurs, sReglages.ailleurs);
    SetNombreItem(d, kItemPourcentAilleurs, sReglages.pourcentAilleurs);
    SelectTexteItem(d, kItemPourcentSous);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemSous || item == kItemAilleurs)
            InverseCaseItem(d, item);
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    const Boolean ok = item == kItemOK;
    if (ok) {
        sReglages.sousLiaison = GetValeurItem(d, kItemSous) == 1;
        sReglages.ailleurs = GetValeurItem(d, kItemAilleurs) == 1;
        char texte[64];
        GetTexteItem(d, kItemPourcentSous, texte);
        // Text without a leading number reads as 0 through atol.
        sReglages.pourcentSous = BornePourcentLegato(atol(texte));
        GetTexteItem(d, kItemPourcentAilleurs, texte);
        sReglages.pourcentAilleurs = BornePourcentLegato(atol(texte));
    }
    FermeDialogue(&contexte);
    return ok;
}

void LegatoSelection(SDoc *doc, const ReglagesLegato *r)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !r)
        return;
    if (!(*partition)->selectionAlternee) {
        const LongRect s = (*partition)->selection;
        // The bottom staff is included; a negative top starts at staff 0.
        for (int32_t k = s.top < 0 ? 0 : s.top; k <= s.bottom && k < (*partition)->nbPortees; k++) {
            int32_t premier = 0, fin = 0;
            PorteeHdl portee = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
            if (!portee || fin <= premier)
                continue;
            ParcourtPortee(portee, fin, true, *r, [premier](int32_t i) { return i >= premier; });
            MarquePorteeModifiee(portee);
        }
    } else {
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl portee = (*partition)->portees[k];
            if (!portee || (*portee)->nbElements <= 0)
                continue;
            // Flagged notes can be anywhere on the staff, so it is walked to its end, and slurs
            // that cross staves count here.
            ParcourtPortee(portee, (*portee)->nbElements, false, *r,
                           [portee](int32_t i) { return (Elts(portee)[i].drapeaux & kDrapeauSelectionne) != 0; });
            MarquePorteeModifiee(portee);
        }
    }
}

void AppliqueLegatoLiaisons(SDoc *doc)
{
    if (!doc || !doc->partitionCourante || !DialogueLegatoLiaisons())
        return;
    // The undo step comes after the dialog, so cancelling leaves none, and before the lengths
    // change.
    PrepareUndo(doc, kPartiePortees, kActionLegato);
    LegatoSelection(doc, &sReglages);
    MetAJourFenetreDocument(doc, kMajContenu);
    MarqueDocumentModifie(doc, 0);
}
