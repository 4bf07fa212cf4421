// Merging bars, and its dialog.
#include "BreFusionMesures.h"

#include "BreChantLecture.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreLiaison.h"
#include "BreMarques.h"
#include "BreOrdreUtilisateur.h"
#include "BrePlayKit.h"
#include "BreRenvoisEdition.h"
#include "BreRessources.h"
#include "BreSelection.h"
#include "Dialogs.h"
#include "InsertionMesures.h"
#include "BrePaletteTimeSlider.h"
#include "MiseAJourPartition.h"
#include "SDESSIN.h"
#include "SSELECT.h"
#include "TableEvth.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "Windows.h"

#include "SCONTENU.h"

#include <algorithm>
#include <cstdlib>

// The item numbers are positions in the item list of dialog 1047 and must follow its layout. As a
// 32-bit mask, -262153 has every bit set except bits 3 and 18.
enum {
    kDialogueFusion = 1047,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemNombre = 3,
    kItemPremiere = 4,
    kChaineTitre = 662,
    kChaineNombre = 663,
    kChainePremiere = 607,
    kActionFusion = 190,
    kMasqueFusion = -262153,
    kMajFusion = 7
};

// Euclid's algorithm: (4, 6) goes through (6, 4) and (4, 2) to (2, 0) and gives 2. The result is
// zero only when both arguments are, so with positive denominators it can be a divisor.
static int64_t Pgcd(int64_t a, int64_t b)
{
    while (b != 0) {
        const int64_t r = a % b;
        a = b;
        b = r;
    }
    return a < 0 ? -a : a;
}

// Adds the lengths of bars s to s + n - 1 in one common unit, without reducing the result: 3/4 and
// 6/8 give 12/8, two bars of 2/4 give 4/4. The range must lie inside the bar table; nothing is
// checked here.
void GetSignatureFusion(PartitionHdl partition, int16_t s, int16_t n, int16_t *numerateur, int16_t *denominateur)
{
    const EltMesure *t = (const EltMesure *)(void *)*(*partition)->tablesMesures[0];
    int64_t d = 1, ppcm = 1;
    for (int16_t i = s; i < s + n; i++) {
        // A denominator of zero or less counts as 4, which keeps the divisions defined. The three
        // loops must share this fallback to agree on the unit.
        const int64_t den = t[i].signature.denominateur > 0 ? t[i].signature.denominateur : 4;
        if (den > d)
            d = den;
        ppcm = ppcm / Pgcd(ppcm, den) * den;
    }
    // A bar that is no whole number of the largest unit would lose time in
    // it: count in the least common denominator instead.
    for (int16_t i = s; i < s + n; i++) {
        const int64_t den = t[i].signature.denominateur > 0 ? t[i].signature.denominateur : 4;
        // With 1/4 and 1/6 the largest unit is 6, and 1 * 6 % 4 leaves 2, so the unit becomes 12
        // and the sum 5/12. With 2/4 and 1/6 nothing is left over, and the sum is 4/6.
        if ((int64_t)t[i].signature.numerateur * d % den != 0) {
            d = ppcm;
            break;
        }
    }
    int64_t somme = 0;
    for (int16_t i = s; i < s + n; i++) {
        const int64_t den = t[i].signature.denominateur > 0 ? t[i].signature.denominateur : 4;
        somme += (int64_t)t[i].signature.numerateur * d / den;
    }
    *numerateur = (int16_t)(somme > INT16_MAX ? INT16_MAX : somme);
    *denominateur = (int16_t)(d > INT16_MAX ? INT16_MAX : d);
}

static Boolean MemeSignature(const EltMesure &m, int16_t num, int16_t den)
{
    return m.signature.numerateur == num && m.signature.denominateur == den;
}

// Bar s, counted from zero, survives and absorbs the n - 1 bars after it. A range without a second
// bar changes nothing, and one running past the end is cut: with 10 bars, s = 8 and n = 5 merge
// two.
void FusionneMesures(PartitionHdl partition, int16_t s, int16_t n)
{
    if (!partition)
        return;
    const int16_t nbMesures = (*partition)->nbMesures;
    if (n < 2 || s < 0 || s >= nbMesures - 1 || s >= (*partition)->nbTablesMesures)
        return;
    if (s + n > nbMesures)
        n = (int16_t)(nbMesures - s);
    // Paired with the restore call below; every change to the bars belongs between the two.
    PreserveObjetsPartitionAvantChangement(partition);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);

    int16_t num, den;
    GetSignatureFusion(partition, s, n, &num, &den);
    {
        // The pointer is kept to this block and fetched again later, because the calls between may
        // move the handle's memory.
        EltMesure *t = (EltMesure *)(void *)*(*partition)->tablesMesures[0];
        t[s].afficheSignature = (uint8_t)(s == 0 || !MemeSignature(t[s - 1], num, den));
        if (s + n < nbMesures && !MemeSignature(t[s + n], num, den))
            t[s + n].afficheSignature = 1;
    }

    // These calls take bar numbers from before the merge, so they come before the bar table
    // shrinks.
    FusionneMesuresRenvois(partition, s, n);
    SupprimeMesuresEvth(partition, (int16_t)(s + 1), (int16_t)(n - 1));
    SDoc *doc = DocumentPane((*partition)->document);
    if (doc) {
        FusionneMarquesMesures(doc, s, n);
        if (doc->partitionCourante == partition)
            FusionneMesuresOrdreJeu(doc, s, n);
    }

    {
        EltMesure *t = (EltMesure *)(void *)*(*partition)->tablesMesures[0];
        t[s].signature.numerateur = num;
        t[s].signature.denominateur = den;
        t[s].signature.numerateurAffiche = num;
        t[s].signature.denominateurAffiche = den;
        t[s].signature.ajoutNumerateur = 0;
    }
    // Bar s stays, hence s + 1 and n - 1. The new count is worked out from the one read on entry.
    SupprimeMesuresTable(partition, (int16_t)(s + 1), (int16_t)(n - 1));
    (*partition)->nbMesures = (int16_t)(nbMesures - (n - 1));

    MarqueMiseAJourPartition(partition, kMajFusion);
    ExecuteMiseAJourPartition(partition, kMajFusion);
    RestaureObjetsPartitionApresChangement(partition);
    EffaceMarquesElements(partition);
    RecalculeLiaisonsPartition(partition);
    RenumeroteMesures(partition);
    InvalideChantPartition(partition);

    // With s = 4 and n = 3, a marked bar 5 becomes 4, bar 9 becomes 7, and bar 3 stays.
    const int16_t b = (*partition)->mesureMarquee;
    if (b >= s)
        (*partition)->mesureMarquee = (int16_t)(b < s + n ? s : b - n + 1);
}

Boolean DialogueFusionneMesures(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueFusion, 2, true, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    // The bar insertion's layout: only the two numbers and their labels
    // (of the items the layout holds) are kept.
    const int16_t nbItems = CountDITL(dialogue);
    for (int16_t i = 5; i <= 19 && i <= nbItems; i++)
        HideDItem(dialogue, i);
    SetWTitle(GetDialogWindow(dialogue), GetChaineApp(kChaineTitre));
    if (nbItems >= 15) {
        ShowDItem(dialogue, 15);
        SetTexteItem(dialogue, 15, GetChaineApp(kChaineNombre));
    }
    if (nbItems >= 16) {
        ShowDItem(dialogue, 16);
        SetTexteItem(dialogue, 16, GetChaineApp(kChainePremiere));
    }
    RedimensionneDialogue(dialogue, kDialogueFusion, true, 0, true, 0);
    int32_t premiere = 0, derniere = 0;
    // Both bounds are inclusive and zero-based: 4 and 6 propose 3 bars starting at bar number 5.
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    SetNombreItem(dialogue, kItemNombre, (int16_t)(derniere - premiere + 1));
    SetNombreItem(dialogue, kItemPremiere, (int16_t)(premiere + 1));
    SelIText(dialogue, kItemNombre, 0, 32767);
    int16_t item = 0;
    do
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
    while (item != kItemOK && item != kItemAnnuler);
    if (item == kItemOK) {
        const int32_t n = GetNombreItem(dialogue, kItemNombre);
        const int32_t s = GetNombreItem(dialogue, kItemPremiere) - 1;
        // Undo has to be prepared while the bars are still unmerged.
        PrepareUndo(doc, kMasqueFusion, kActionFusion);
        SuspendLecture(partition);
        // Clamped before narrowing, since 70000 cast directly would wrap to 4464. The low limits,
        // -1 and 0, are values the merge refuses.
        FusionneMesures(partition, (int16_t)std::max<int32_t>(-1, std::min<int32_t>(s, INT16_MAX)),
                        (int16_t)std::max<int32_t>(0, std::min<int32_t>(n, INT16_MAX)));
        ReprendLecture(partition);
        RedessineSelection(doc, 1);
        InvalideChantPartition(partition);
        MetAJourTimeSlider(partition);
        // The bar numbers change with the bars: the band is drawn again too.
        MetAJourFenetreDocument(doc, 0xF);
        MarqueDocumentModifie(doc, 1);
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}
