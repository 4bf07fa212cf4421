// Bars of the staff; see the header.
#include "DialogueMesuresPortee.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TempoMaps.h"

#include <cstdio>
#include <cstring>

namespace {

// Edits, for one bar of the selected staves, which of the clef, key and time signature are drawn,
// which are announced, and whether the clef is hidden. The dialog starts from the first selected
// staff and applies its choice to each staff of the selection. A read and a write function carry
// the settings to and from the bar records, and staves that already match are left alone. Undo is
// prepared before the first staff is written.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemLegende = 3,
    kItemEntetePremier = 4, // 4, 5, 6: clef, key signature, time signature drawn
    kItemAnnoncePremier = 9, // 9, 10, 11: the same announced
    kItemCachee = 12,
    kActionMesuresPortee = 192
};

// The order must match the dialog items, since item premier + k stands for bit k of this table.
// Checking items 4 and 6 gives kStyleCle | kStyleSignature.
const uint32_t kBitsStyle[3] = {kStyleCle, kStyleTonalite, kStyleSignature};

uint32_t LitStyle(DialogPtr dialogue, int16_t premier)
{
    uint32_t style = 0;
    for (int k = 0; k < 3; k++)
        if (GetValeurItem(dialogue, (int16_t)(premier + k)))
            style |= kBitsStyle[k];
    return style;
}

void MontreStyle(DialogPtr dialogue, int16_t premier, uint32_t style)
{
    for (int k = 0; k < 3; k++)
        SetValeurItem(dialogue, (int16_t)(premier + k), (style & kBitsStyle[k]) != 0);
}

} // namespace

// A bar with no record of its own gives empty styles, while the hidden flag comes from the clef
// GetClePortee returns for that bar. A null staff gives all zeros.
void LitReglagesMesurePortee(PorteeHdl portee, int16_t mesure, ReglagesMesurePortee *r)
{
    memset(r, 0, sizeof *r);
    if (!portee)
        return;
    const int16_t i = ChercheMesurePortee(portee, mesure);
    if (i >= 0) {
        const MesurePortee &m = ((const MesurePortee *)*(*portee)->mesuresPortee)[i];
        r->styleEntete = m.styleEntete & 7;
        r->styleAnnonce = m.styleAnnonce & 7;
    }
    Cle cle;
    GetClePortee(portee, mesure, &cle);
    r->cachee = cle.cachee != 0;
}

// Returns true only when something was written. Equal settings return early, so confirming
// unchanged values adds no bar record.
Boolean EcritReglagesMesurePortee(PorteeHdl portee, int16_t mesure, const ReglagesMesurePortee *r)
{
    if (!portee || !r || mesure < 0)
        return false;
    ReglagesMesurePortee avant;
    LitReglagesMesurePortee(portee, mesure, &avant);
    if (avant.styleEntete == r->styleEntete && avant.styleAnnonce == r->styleAnnonce && avant.cachee == r->cachee)
        return false;
    const int16_t i = ChercheMesurePortee(portee, mesure);
    uint16_t attributs = kPasDAttributs;
    Tonalite tonalite;
    Cle cle;
    if (i >= 0) {
        // The reference points into the handle's block, so the fields are copied to locals before
        // EcritMesurePortee is called.
        const MesurePortee &m = ((const MesurePortee *)*(*portee)->mesuresPortee)[i];
        attributs = m.attributs;
        tonalite = m.tonalite;
        cle = m.cle;
    } else {
        // Without a record, the key and clef obtained for this bar go into the write, so that it
        // changes just the styles and the hidden flag.
        GetTonalitePortee(portee, mesure, &tonalite);
        GetClePortee(portee, mesure, &cle);
    }
    cle.cachee = r->cachee ? 1 : 0;
    EcritMesurePortee(portee, mesure, &tonalite, &cle, r->styleEntete, r->styleAnnonce, attributs);
    return true;
}

// True means that at least one staff changed; OK with nothing to change returns false, as Cancel
// does.
Boolean DialogueMesuresPortee(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees < 1)
        return false;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    if (premiere < 0)
        premiere = 0;
    // Bar numbers are int16_t in the staff calls, so the start of the span is held between 0 and
    // 32767. Only this first bar is edited, however long the span is.
    const int16_t mesure = (int16_t)(premiere > 32767 ? 32767 : premiere);
    int32_t haut = (*partition)->selection.top, bas = (*partition)->selection.bottom;
    // The bottom of the selection is inclusive: 2 to 4 covers three staves, shown as 3 to 5. A top
    // out of range falls back to the first staff, and a bad bottom to the top staff alone.
    if (haut < 0 || haut >= (*partition)->nbPortees)
        haut = bas = 0;
    if (bas < haut || bas >= (*partition)->nbPortees)
        bas = haut;
    PorteeHdl premierePortee = (*partition)->portees[haut];
    ReglagesMesurePortee r;
    LitReglagesMesurePortee(premierePortee, mesure, &r);

    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueMesuresPortee, 3, true, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    char nom[256] = "";
    GetNomPortee(premierePortee, nom);
    char legende[400];
    if (bas > haut)
        snprintf(legende, sizeof legende, "Bar %d, staves %d to %d", mesure + 1, (int)haut + 1, (int)bas + 1);
    else if (nom[0])
        snprintf(legende, sizeof legende, "Bar %d of %s", mesure + 1, nom);
    else
        snprintf(legende, sizeof legende, "Bar %d, staff %d", mesure + 1, (int)haut + 1);
    SetTexteItem(dialogue, kItemLegende, legende);
    MontreStyle(dialogue, kItemEntetePremier, r.styleEntete);
    MontreStyle(dialogue, kItemAnnoncePremier, r.styleAnnonce);
    SetValeurItem(dialogue, kItemCachee, r.cachee);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if ((item >= kItemEntetePremier && item < kItemEntetePremier + 3) ||
            (item >= kItemAnnoncePremier && item < kItemAnnoncePremier + 3) || item == kItemCachee)
            InverseCaseItem(dialogue, item);
    } while (item != kItemOK && item != kItemAnnuler);
    // The items are read before FermeDialogue, while the dialog still exists.
    ReglagesMesurePortee choisi;
    choisi.styleEntete = LitStyle(dialogue, kItemEntetePremier);
    choisi.styleAnnonce = LitStyle(dialogue, kItemAnnoncePremier);
    choisi.cachee = GetValeurItem(dialogue, kItemCachee) != 0;
    FermeDialogue(&contexte);
    if (item != kItemOK)
        return false;

    // One unit for the whole change, opened only when a staff changes.
    Boolean change = false;
    for (int32_t k = haut; k <= bas; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        ReglagesMesurePortee actuel;
        // The staff is compared here as well as in the write, because PrepareUndo has to run
        // before the first change and must not run when there is none.
        LitReglagesMesurePortee(portee, mesure, &actuel);
        if (actuel.styleEntete == choisi.styleEntete && actuel.styleAnnonce == choisi.styleAnnonce &&
            actuel.cachee == choisi.cachee)
            continue;
        if (!change)
            PrepareUndo(doc, kPartiePortees, kActionMesuresPortee);
        // The write stands to the left of ||, so it runs for each differing staff even once change
        // is true.
        change = EcritReglagesMesurePortee(portee, mesure, &choisi) || change;
    }
    if (change)
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    return change;
}
