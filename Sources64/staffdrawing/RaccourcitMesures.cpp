// Trimming bars. A bar is only trimmed when every shown, non-empty standard
// staff ends it with a phantom bar rest, and only by a length that a time
// signature can state exactly: a cut the signature cannot express would
// take more than the empty stretch and move later notes across bar lines.
#include "RaccourcitMesures.h"
#include "BreChantLecture.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreSelection.h"
#include "BreSignatureDuree.h"
#include "InsertionMesures.h"
#include "SSELECT.h"
#include "BrePaletteTimeSlider.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "ServicesLecture.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "TextesPortee.h"
#include "Memory.h"
#include "Dialogs.h"
#include "Windows.h"

#include <cstring>

// Shortens bars by the empty stretch their staves share at the end. The dialog collects the range,
// prepares undo and suspends playback, then RaccourcitMesures handles the bars from last to first.
// For each one, CoupureMesure finds the cut, the new signature is checked for exactness and
// written to the views, and only then are the elements, texts and nuances of each staff moved
// back. Updates are marked along the way and must be executed before the next bar is measured,
// because bar starts depend on them.
enum {
    kDialogueRaccourcit = 1047,
    kItemOK = 1,
    kItemNombre = 3,
    kItemPremiere = 4,
    kItemAnnuler = 2,
    kItemAffiche = 14,
    kItemLibelleNombre = 15,
    kItemLibellePremiere = 16,
    kChaineTitre = 664,
    kChaineNombre = 665,
    kChainePremiere = 607,
    kActionRaccourcit = 191,
    kMasqueRaccourcit = -262153
};

// Ticks in a whole note. A signature lasts numerator times this over denominator, so 3/4 is
// 120960.
static const int32_t kRonde = 161280;

static Boolean PorteeConcernee(PorteeHdl portee)
{
    // The same test selects the staves that limit a cut and those that are cut. Hidden, empty or
    // other kinds of staves neither block a cut nor are changed by it.
    return portee && (*portee)->visible && (*portee)->type == kPorteeStandard && (*portee)->nbElements > 0;
}

// The common empty stretch at the end of bar b; 0 when one staff has none.
static int32_t CoupureMesure(PartitionHdl partition, int16_t b)
{
    const uint32_t debut = GetDebutMesure(partition, b);
    // Four ticks before the next bar begins, so the search finds the element that fills the end of
    // this bar.
    const uint32_t t = GetDebutMesure(partition, b + 1) - 4;
    int32_t coupure = 0;
    Boolean trouve = false;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = GetPortee(partition, s);
        if (!PorteeConcernee(portee))
            continue;
        const int32_t i = GetPremierElementAuTemps(portee, t);
        // A staff whose elements stop before the end of the bar blocks the cut for all staves.
        if (i < 0 || i >= (*portee)->nbElements)
            return 0;
        const EltPortee &e = ((EltPortee *)*(*portee)->elements)[i];
        // The last element must be a phantom rest that begins after the bar does. One that fills
        // the whole bar blocks the cut, so a wholly empty bar keeps its length.
        if (e.hauteur != kHauteurBlanc || GetTempsElement(portee, i) <= debut)
            return 0;
        // The shortest phantom rest wins: with 80640 and 40320 ticks the cut is 40320. The flag is
        // needed because the initial 0 would otherwise always be the minimum.
        if (!trouve || (int32_t)e.duree < coupure)
            coupure = (int32_t)e.duree;
        trouve = true;
    }
    return trouve ? coupure : 0;
}

// Drops the texts of a staff inside [debut, fin) and moves those after it
// back by the removed length.
// Removes record k of a list of records held in a handle.
static void RetireRecord(Handle h, int16_t *nb, int16_t k, Size taille)
{
    Ptr base = *h;
    // Closes the gap by moving the later records down one place. With 5 records and k = 1, three
    // move; for the last record the length is zero.
    memmove(base + (Size)k * taille, base + (Size)(k + 1) * taille, (Size)(*nb - k - 1) * taille);
    (*nb)--;
    // Shrinks to the count already lowered above, so the handle's size and the count stay in step.
    SetHandleSize(h, (Size)*nb * taille);
}

static void RetireTextes(PorteeHdl portee, int32_t debut, int32_t fin)
{
    const int32_t retrait = fin - debut;
    // Runs backwards because removing record k shifts the later ones, which have been dealt with
    // by then.
    for (int16_t k = (int16_t)((*portee)->nbTextes - 1); k >= 0 && (*portee)->textes; k--) {
        TextePortee *t = &((TextePortee *)*(*portee)->textes)[k];
        if (t->debut >= debut && t->debut < fin) {
            // The text handle has to go before its record, which holds the pointer needed to free
            // it.
            if (t->texte)
                DisposeHandleMem(t->texte);
            RetireRecord((*portee)->textes, &(*portee)->nbTextes, k, sizeof(TextePortee));
            continue;
        }
        // With a cut from 120960 to 161280, a text starting at 170000 moves to 129680. One that
        // began before the cut and ends at 161280 now ends at 120960, and one that ends inside the
        // cut keeps its end.
        if (t->debut >= fin) {
            t->debut -= retrait;
            t->fin -= retrait;
        } else if (t->fin >= fin)
            t->fin -= retrait;
    }
}

static void RetireNuances(PorteeHdl portee, int32_t debut, int32_t fin)
{
    const int32_t retrait = fin - debut;
    // Same backward walk and same cases as RetireTextes. Tempo marks are stored among these
    // records, so they move with the rest.
    for (int16_t k = (int16_t)((*portee)->nbNuances - 1); k >= 0 && (*portee)->nuances; k--) {
        DynamiquePortee *d = &((DynamiquePortee *)*(*portee)->nuances)[k];
        if (d->debut >= debut && d->debut < fin) {
            RetireRecord((*portee)->nuances, &(*portee)->nbNuances, k, sizeof(DynamiquePortee));
            continue;
        }
        if (d->debut >= fin) {
            d->debut -= retrait;
            d->fin -= retrait;
        } else if (d->fin >= fin)
            d->fin = d->fin - retrait < d->debut ? d->debut : d->fin - retrait;
    }
}

// Only bar i takes the signature: the bars after it keep their own.
struct SignatureUneMesure {
    int16_t i;
    // Borrowed from the caller, like the context itself, which is a local of
    // SetSignatureUneMesure. Neither may be kept after that call.
    const SignatureMesure *signature;
};

static void EcritSignatureUneMesure(PartitionHdl partition, void *contexte)
{
    const SignatureUneMesure *c = (const SignatureUneMesure *)contexte;
    Handle table = (*partition)->tablesMesures[0];
    // Each view has its own table, so its presence, its bar count and the real size of its handle
    // are checked before writing.
    if (!table || c->i >= (*partition)->nbTablesMesures || (Size)(c->i + 1) * (Size)sizeof(EltMesure) > GetTailleHandle(table))
        return;
    ((EltMesure *)*table)[c->i].signature = *c->signature;
    RenumeroteMesures(partition);
}

static void SetSignatureUneMesure(PartitionHdl partition, int16_t i, const SignatureMesure *signature)
{
    SignatureUneMesure c = {i, signature};
    AppliqueAuxVues(partition, EcritSignatureUneMesure, &c);
    // Only marks the work. The bar starts stay out of date until ExecuteMiseAJourPartition runs.
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
}

static void RaccourcitMesure(PartitionHdl partition, int16_t b)
{
    const int32_t coupure = CoupureMesure(partition, b);
    if (coupure <= 0)
        return;
    const int32_t duree = GetDureeMesure(partition, b);
    const int32_t nouvelle = duree - coupure;
    if (nouvelle <= 0)
        return;
    SignatureMesure ancienne;
    GetSignatureMesure(partition, b, &ancienne);
    SignatureMesure s;
    // The old denominator is passed along with the wanted length. A 4/4 bar losing 40320 ticks
    // needs 120960, which 3/4 states exactly.
    CalculeSignatureDuree(nouvelle, ancienne.denominateur, &s);
    // Nothing has been modified yet, so a length that no exact signature was found for leaves the
    // bar as it was.
    if (MulDivArrondi(s.numerateur, kRonde, s.denominateur) != nouvelle)
        return;
    InitSignatureMesure(&s, s.numerateur, s.denominateur);
    const int32_t retrait = duree - MulDivArrondi(s.numerateur, kRonde, s.denominateur);
    if (retrait != coupure)
        return;
    // Both ends are worked out before the signature is written, while the bar start still matches
    // the staves' element times.
    const int32_t finNouvelle = (int32_t)GetDebutMesure(partition, b) + nouvelle;
    const int32_t finAncienne = finNouvelle + retrait;
    SetSignatureUneMesure(partition, b, &s);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = GetPortee(partition, k);
        if (!PorteeConcernee(portee))
            continue;
        const int32_t i = GetPremierElementAuTemps(portee, (uint32_t)finAncienne - 4);
        if (i < 0 || i >= (*portee)->nbElements)
            continue;
        EltPortee *e = &((EltPortee *)*(*portee)->elements)[i];
        // A phantom rest longer than the common cut keeps the difference: 80640 less 40320 leaves
        // 40320. One exactly as long as the cut is removed, since it would be left with no
        // duration.
        if ((int32_t)e->duree > retrait)
            e->duree -= (uint32_t)retrait;
        else
            SupprimeElement(portee, i);
        // Element times are rebuilt from the first element, because everything after the cut now
        // starts earlier.
        InvalideTempsElements(portee, 0);
        RecalculeTempsElements(portee);
        RetireTextes(portee, finNouvelle, finAncienne);
        RetireNuances(portee, finNouvelle, finAncienne);
    }
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
}

void RaccourcitMesures(PartitionHdl partition, int16_t premiere, int16_t nombre, Boolean affiche)
{
    if (!partition)
        return;
    const int16_t n = (*partition)->nbMesures;
    // Keeps the range inside the score: 10 bars asked from index 5 of 8 become 3.
    const int32_t compte = nombre < n - premiere ? nombre : n - premiere;
    if (compte < 1 || premiere < 0 || premiere >= n - 1)
        return;
    // Paired with RestaureObjetsPartitionApresChangement, which runs after the final update has
    // been executed.
    PreserveObjetsPartitionAvantChangement(partition);
    // Going from last to first, a cut moves only bars already handled, so the starts of those
    // still to come do not change.
    for (int32_t b = premiere + compte - 1; b >= premiere; b--) {
        // Carries out what the previous cut marked, so CoupureMesure reads current bar starts.
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        RaccourcitMesure(partition, (int16_t)b);
    }
    if (affiche) {
        // Goes one bar past the range, since the bar after a shortened one may now differ from it.
        // If one 4/4 bar becomes 3/4, both it and the following 4/4 bar show their signatures.
        for (int32_t b = premiere; b <= premiere + nombre && b < n; b++) {
            SignatureMesure s, avant;
            GetSignatureMesure(partition, (int16_t)b, &s);
            if (b > 0) {
                GetSignatureMesure(partition, (int16_t)(b - 1), &avant);
                if (avant.numerateur == s.numerateur && avant.denominateur == s.denominateur)
                    continue;
            }
            s.affichage[0] = 1;
            // The displayed fraction is restated from the real one, so an earlier display setting
            // cannot contradict the new length.
            s.numerateurAffiche = s.numerateur;
            s.ajoutNumerateur = 0;
            s.denominateurAffiche = s.denominateur;
            SetSignatureUneMesure(partition, (int16_t)b, &s);
            SetAfficheSignatureMesure(partition, (int16_t)b, 1);
        }
    }
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    // Executed here rather than left marked, because the objects are restored and the window
    // redrawn right after.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    RestaureObjetsPartitionApresChangement(partition);
    SDoc *doc = DocumentPane((*partition)->document);
    if (doc) {
        MetAJourFenetreDocument(doc, 1);
        doc->modifie = 1;
    }
    EffaceMarquesElements(partition);
    InvalideChantPartition(partition);
    MetAJourTimeSlider(partition);
}

Boolean DialogueRaccourcitMesures(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueRaccourcit, 2, true, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    // The bar insertion's layout: the two numbers, the signature box and
    // the labels (of the items the layout holds) are kept.
    const int16_t nbItems = CountDITL(dialogue);
    for (int16_t i = 5; i <= 13 && i <= nbItems; i++)
        HideDItem(dialogue, i);
    for (int16_t i = 18; i <= nbItems; i++)
        HideDItem(dialogue, i);
    SetWTitle(GetDialogWindow(dialogue), GetChaineApp(kChaineTitre));
    if (nbItems >= kItemLibelleNombre)
        SetTexteItem(dialogue, kItemLibelleNombre, GetChaineApp(kChaineNombre));
    if (nbItems >= kItemLibellePremiere)
        SetTexteItem(dialogue, kItemLibellePremiere, GetChaineApp(kChainePremiere));
    RedimensionneDialogue(dialogue, kDialogueRaccourcit, true, 0, true, 0);
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    // The span is counted from 0 but shown from 1: bars 4 to 6 give a count of 3 and a first bar
    // of 5. The value read back is lowered by 1 again.
    SetNombreItem(dialogue, kItemNombre, (int16_t)(derniere - premiere + 1));
    SetNombreItem(dialogue, kItemPremiere, (int16_t)(premiere + 1));
    if (nbItems >= kItemAffiche)
        SetValeurItem(dialogue, kItemAffiche, 0);
    SelIText(dialogue, kItemNombre, 0, 32767);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemAffiche)
            InverseCaseItem(dialogue, kItemAffiche);
    } while (item != kItemOK && item != kItemAnnuler);
    // The fields are read while the dialog is still open, because FermeDialogue comes before the
    // checks.
    const int32_t nombre = GetNombreItem(dialogue, kItemNombre);
    const int32_t debut = GetNombreItem(dialogue, kItemPremiere) - 1;
    const Boolean affiche = nbItems >= kItemAffiche && GetValeurItem(dialogue, kItemAffiche) != 0;
    FermeDialogue(&contexte);
    // The upper limits protect the 16-bit casts below. Refusing here, before PrepareUndo, means a
    // cancelled or invalid entry adds no undo step.
    if (item != kItemOK || nombre < 1 || debut < 0 || debut > 32767 || nombre > 32767)
        return false;
    // The bars change with the staves: the unit keeps the whole score but
    // its instruments and views.
    PrepareUndo(doc, kMasqueRaccourcit, kActionRaccourcit);
    // Playback is held for the whole change, because bars and elements disagree between the steps
    // of a cut.
    SuspendLecture(partition);
    RaccourcitMesures(partition, (int16_t)debut, (int16_t)nombre, affiche);
    ReprendLecture(partition);
    RedessineSelection(doc, 1);
    InvalideChantPartition(partition);
    MetAJourFenetreDocument(doc, 1);
    doc->modifie = 1;
    return true;
}
