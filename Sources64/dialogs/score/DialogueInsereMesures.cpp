// The bar insertion dialog (see DialogueInsereMesures.h).
#include "DialogueInsereMesures.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreChaines.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "InsertionMesures.h"
#include "SDESSIN.h"
#include "TablesMesures.h"
#include "TempoMaps.h"

#include <initializer_list>

namespace {

// Items of the insertion dialog.
enum {
    kItemOK = 1,
    kItemNombre = 3,
    kItemMesure = 4,
    kItemNumerateur = 5,
    kItemDenominateur = 6,
    kItemSelection = 7,
    kItemAutres = 8,
    kItemRenvois = 9,
    kItemMesuresPortee = 10,
    kItemNouvelleSignature = 14,
    kItemExplication = 15,
    kItemBarreSignature = 18,
    kItemLegendeCases = 19,
    // Sizes the value array, which is indexed by item number; the highest item exchanged through
    // it is 14.
    kNbItemsInsertion = 16,
    kItemAnnuler = 2,
    kChaineTitreInsertion = 660,
    kChaineExplicationInsertion = 661,
    kDialogueInsereMesures = 1047
};

// Items 5 and 6 (the new signature) and the stroke 18 between them show
// only while item 14 is on, items 7 to 10 (what moves) and their caption 19
// only while it is off; 11 to 13 never.
void MontreItemsInsertion(DialogPtr dialogue, int16_t nbItems)
{
    const Boolean signature = GetValeurItem(dialogue, kItemNouvelleSignature) != 0;
    for (int16_t i = kItemNumerateur; i <= kItemLegendeCases && i <= nbItems; i++) {
        // Items 14 to 17 keep their visibility; in particular the new-signature box must stay
        // reachable in both states.
        if (i > 13 && i < kItemBarreSignature)
            continue;
        const Boolean montre = i <= kItemDenominateur || i == kItemBarreSignature
                                   ? signature
                                   : (i <= kItemMesuresPortee || i == kItemLegendeCases) && !signature;
        if (montre)
            ShowDItem(dialogue, i);
        else
            HideDItem(dialogue, i);
    }
}

// Runs the insertion dialog over the values of its items (index = item
// number, numbers as numbers, boxes 0 or 1); the item that closed it.
int16_t ExecuteDialogueInsertion(int32_t *v)
{
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueInsereMesures, 2, true, false, true, &contexte);
    if (!dialogue)
        return kItemAnnuler;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    SetWTitle(GetDialogWindow(dialogue), GetChaineApp(kChaineTitreInsertion));
    // The dialog may have fewer items than this code knows, so the optional ones are checked
    // against the count before use.
    const int16_t nbItems = CountDITL(dialogue);
    if (nbItems >= kItemExplication)
        SetTexteItem(dialogue, kItemExplication, GetChaineApp(kChaineExplicationInsertion));
    // Relies on the four number items being consecutive, 3 to 6, with the same numbers as indexes
    // in v.
    for (int16_t i = kItemNombre; i <= kItemDenominateur; i++)
        SetNombreItem(dialogue, i, (int16_t)v[i]);
    for (int16_t i : {kItemSelection, kItemAutres, kItemRenvois, kItemMesuresPortee, kItemNouvelleSignature})
        if (i <= nbItems)
            SetValeurItem(dialogue, i, v[i] != 0);
    MontreItemsInsertion(dialogue, nbItems);
    RedimensionneDialogue(dialogue, kDialogueInsereMesures, true, 0, true, 0);
    SelIText(dialogue, kItemNombre, 0, 32767);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item >= kItemSelection && item <= 13) {
            InverseCaseItem(dialogue, item);
        } else if (item == kItemNouvelleSignature) {
            InverseCaseItem(dialogue, item);
            // Called after the box is inverted, since the visibility is derived from its new
            // value.
            MontreItemsInsertion(dialogue, nbItems);
        }
    } while (item != kItemOK && item != kItemAnnuler);
    for (int16_t i = kItemNombre; i <= kItemDenominateur; i++)
        v[i] = GetNombreItem(dialogue, i);
    // A box the dialog does not have reads as 0.
    for (int16_t i : {kItemSelection, kItemAutres, kItemRenvois, kItemMesuresPortee, kItemNouvelleSignature})
        v[i] = i <= nbItems && GetValeurItem(dialogue, i) != 0;
    FermeDialogue(&contexte);
    return item;
}

// Remembered from one opening to the next while the program runs; the other boxes start from fixed
// values each time.
Boolean gDialogueSelection = true, gDialogueAutres = true;

} // namespace

// Proposes one bar at the start of the selection, with the signature in force there, runs the
// dialog over an array indexed by item number, and turns the answers into a ChoixInsertionMesures
// for the score model. False when there is no score or the dialog was not confirmed; otherwise the
// result is that of the insertion itself.
Boolean DialogueInsereMesures(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    SignatureMesure s;
    // With a negative first bar the signature is read from bar 0.
    GetSignatureMesure(partition, (int16_t)(premiere < 0 ? 0 : premiere), &s);
    int32_t v[kNbItemsInsertion] = {};
    v[kItemNombre] = 1;
    // Bars are counted from 0 in the score and from 1 in the dialog: index 4 is shown as 5, and
    // the 5 read back becomes 4 again in choix.mesure.
    v[kItemMesure] = premiere + 1;
    v[kItemNumerateur] = s.numerateur;
    v[kItemDenominateur] = s.denominateur;
    v[kItemSelection] = gDialogueSelection;
    v[kItemAutres] = gDialogueAutres;
    v[kItemRenvois] = 1;
    v[kItemMesuresPortee] = 1;
    v[kItemNouvelleSignature] = 0;
    if (ExecuteDialogueInsertion(v) != kItemOK)
        return false;

    // Stored only after OK, so a cancelled dialog does not change what the next one proposes.
    gDialogueSelection = v[kItemSelection] != 0;
    gDialogueAutres = v[kItemAutres] != 0;
    ChoixInsertionMesures choix;
    choix.nombre = v[kItemNombre];
    choix.mesure = v[kItemMesure] - 1;
    choix.porteesSelection = gDialogueSelection;
    choix.autresPortees = gDialogueAutres;
    choix.renvois = v[kItemRenvois] != 0;
    choix.mesuresPortee = v[kItemMesuresPortee] != 0;
    choix.nouvelleSignature = v[kItemNouvelleSignature] != 0;
    choix.numerateur = v[kItemNumerateur];
    choix.denominateur = v[kItemDenominateur];
    return InsereMesuresChoisies(doc, &choix);
}
