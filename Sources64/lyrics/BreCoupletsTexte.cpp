// The verse menu of a staff's lyrics line and the verse-table operations it
// runs over a range of bars (see BreTexteMesure.h).
#include "BreTexteMesure.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreGroupesLies.h"
#include "BreLignesTexte.h"
#include "BreMenusPopup.h"
#include "BreOrdreJeu.h"
#include "BreParoles.h"
#include "BreParolesTexte.h"
#include "BrePlaceTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "LignesTexte.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "TempoMaps.h"

#include <string.h>

#include <string>

namespace {

// Changes which row each verse of a staff's lyrics is drawn on, over a run of bars. A click gives
// a bar and a row, the menu gives an operation, and that operation is applied to the 256-entry
// tables held in the staff's bar records, where entry k is the row of verse k and a negative entry
// hides it. The lyrics are gathered as one text before the tables change and placed again
// afterwards. Menu items 1 to 4 double as the operation codes, so their numbers must stay equal.
enum {
    kMenuCouplets = 1134,
    kItemInsere = 1,
    kItemRetire = 2,
    kItemCompacte = 3,
    kItemMontreTout = 4,
    kItemEditeParoles = 5,
    kItemOptionCouplets = 6,
    kMasqueUndoCouplets = 512,
    kUndoOptionCouplets = 189,
    kUndoCouplets = 187,
    kNbEntrees = 256
};

// The record of the bar itself (not one in force from an earlier bar), or
// null.
MesurePortee *RecordPropre(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = ChercheMesurePortee(portee, mesure);
    if (i < 0 || !(*portee)->mesuresPortee)
        return nullptr;
    MesurePortee *m = &((MesurePortee *)*(*portee)->mesuresPortee)[i];
    // The search can return a record that started earlier, hence the comparison of bar numbers.
    // The pointer goes into the handle's block, so fetch it again after a call that may write
    // records.
    return m->mesure == mesure ? m : nullptr;
}

// A table whose first two entries are 0 stands for the identity: it is
// written out before it is changed.
void Deplie(int16_t *t)
{
    if (t[0] == 0 && t[1] == 0)
        for (int k = 0; k < kNbEntrees; k++)
            t[k] = (int16_t)k;
}

void Opere(int16_t *t, int16_t operation, int16_t rangee)
{
    Deplie(t);
    int k0 = 0;
    switch (operation) {
    case kItemInsere:
        // Hidden entries are negative and are passed over here. Inserting at row 1 turns 0,1,2,3
        // into 0,2,3,4, which leaves row 1 empty.
        while (k0 < kNbEntrees && t[k0] < rangee)
            k0++;
        for (int k = k0; k < kNbEntrees; k++)
            if (t[k] >= 0)
                t[k]++;
        break;
    case kItemRetire:
        while (k0 < kNbEntrees && t[k0] < rangee)
            k0++;
        // An empty row has no verse to hide, so the table stays as it is.
        if (k0 >= kNbEntrees || t[k0] != rangee)
            break;
        // The hidden mark is -(k+1), which is negative even for verse 0. Removing row 1 from
        // 0,1,2,3 gives 0,-2,1,2.
        t[k0] = (int16_t)-(k0 + 1);
        for (int k = k0 + 1; k < kNbEntrees; k++)
            if (t[k] >= 0)
                t[k]--;
        break;
    case kItemCompacte: {
        int16_t n = 0;
        // Visible verses are renumbered without gaps and hidden ones keep their mark: 0,2,-3,4
        // becomes 0,1,-3,2.
        for (int k = 0; k < kNbEntrees; k++)
            if (t[k] >= 0)
                t[k] = n++;
        break;
    }
    case kItemMontreTout: {
        // A hidden verse takes the row after the one before it; the rows
        // that follow stay in sequence after it.
        int16_t precedent = -1;
        for (int k = 0; k < kNbEntrees; k++) {
            // 0,-2,1,2 becomes 0,1,2,3, while a gap such as the one in 0,-2,3 survives as 0,1,3.
            if (t[k] < 0 || t[k] <= precedent)
                t[k] = (int16_t)(precedent + 1);
            precedent = t[k];
        }
        break;
    }
    default: break;
    }
}

// The byte offset of play-order entry k in the plain form of the lyrics
// (each entry ends with "/"); -1 for none.
int32_t OffsetEntree(PorteeHdl portee, int32_t k)
{
    if (k < 0)
        return -1;
    Handle h = ConstruitTexteParolesHandle(portee, 1, true);
    if (!h)
        return -1;
    const std::string texte(*h, (size_t)GetHandleSize(h));
    DisposeHandle(h);
    size_t i = 0;
    for (int32_t n = 0; n < k; n++) {
        const size_t barre = texte.find('/', i);
        // Fewer entries than asked for gives the end of the text. In "a/b/c", entry 2 starts at
        // offset 4.
        if (barre == std::string::npos)
            return (int32_t)texte.size();
        i = barre + 1;
    }
    return (int32_t)i;
}

} // namespace

void ModifieCoupletsMesures(PartitionHdl partition, PorteeHdl portee, int16_t operation, int16_t premiere,
                            int16_t derniere, int16_t rangee)
{
    if (!partition || !portee || operation < kItemInsere || operation > kItemMontreTout || premiere < 0 ||
        derniere < premiere)
        return;
    // The lyrics are kept as one text and placed again on the new rows.
    Handle texte = ConstruitTexteParolesHandle(portee, 1, true);
    const int16_t nbMesures = (*partition)->nbMesures;
    if (derniere >= nbMesures)
        derniere = (int16_t)(nbMesures - 1);
    // Records at the range's ends keep the change inside it.
    if (!RecordPropre(portee, premiere))
        EcritMesurePortee(portee, premiere, nullptr, nullptr, 0, 0, kPasDAttributs);
    if (derniere + 1 < nbMesures && !RecordPropre(portee, (int16_t)(derniere + 1)))
        EcritMesurePortee(portee, (int16_t)(derniere + 1), nullptr, nullptr, 0, 0, kPasDAttributs);
    // Bars without a record of their own are skipped: they follow the record before them, which
    // has already been changed.
    for (int16_t m = premiere; m <= derniere; m++) {
        MesurePortee *r = RecordPropre(portee, m);
        if (r)
            Opere((int16_t *)r->correspondance, operation, rangee);
    }
    if (texte) {
        const std::string t(*texte, (size_t)GetHandleSize(texte));
        DisposeHandle(texte);
        const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, 1);
        PlaceTextePortee(portee, 1, t.c_str(), (int32_t)t.size(), d ? &d->styleB : nullptr, false);
    }
    SimplifieMesuresPortee(portee);
}

void MenuCoupletsTexte(SDoc *doc, PorteeHdl portee, int32_t y, int32_t x)
{
    if (!doc || !portee || !(*portee)->partition)
        return;
    PartitionHdl partition = (*portee)->partition;
    int16_t mesure = -1, rangee = -1;
    GetMesureRangClic(doc, portee, 1, y, x, &mesure, &rangee);
    if (mesure < 0)
        return;
    if (rangee < 0)
        rangee = 0;
    int32_t premiere = mesure, derniere = mesure;
    GetMesuresSpanPartition(partition, &premiere, &derniere, true);
    // A click outside the selected bars acts on the clicked bar alone.
    if (premiere < 0 || derniere < premiere || mesure < premiere || mesure > derniere)
        premiere = derniere = mesure;

    Boolean cache = false, deplace = false;
    for (int16_t m = (int16_t)premiere; m <= derniere; m++)
        for (int16_t k = 0; k < kNbEntrees; k++) {
            const int16_t v = GetCorrespondanceMesurePortee(portee, m, k);
            cache = cache || v < 0;
            // A hidden verse does not count as moved, so the two flags can differ: 0,2,3 is moved
            // without anything being hidden.
            deplace = deplace || (v >= 0 && v != k);
        }
    // Bit n-1 enables item n, so clearing bit 3 greys item 4.
    uint32_t actifs = 0xFFFFFFFFu;
    if (!cache)
        actifs &= ~(1u << (kItemMontreTout - 1));
    if (!deplace)
        actifs &= ~(1u << (kItemCompacte - 1));
    const int16_t item =
        PopupMenuRessourceEtat(kMenuCouplets, (*portee)->optionCouplets ? kItemOptionCouplets : 0, actifs);
    if (item <= 0)
        return;
    if (item == kItemOptionCouplets) {
        PrepareUndo(doc, kMasqueUndoCouplets, kUndoOptionCouplets);
        // The new value is read once from the clicked staff, so the staves walked below end up
        // equal even if they differed before.
        const uint8_t option = (*portee)->optionCouplets ? 0 : 1;
        for (PorteeHdl p = portee; p; p = GetPorteeSuivanteGroupe(p))
            (*p)->optionCouplets = option;
        MarqueDocumentModifie(doc, 0);
    } else if (item == kItemEditeParoles) {
        const int16_t couplet = GetCoupletCorrespondanceMesurePortee(portee, mesure, rangee);
        EditeParolesPortee(portee, 1, OffsetEntree(portee, GetIndexOrdreJeu(partition, mesure, couplet)));
    } else if (item >= kItemInsere && item <= kItemMontreTout) {
        PrepareUndo(doc, kMasqueUndoCouplets, kUndoCouplets);
        MarqueDocumentModifie(doc, 0);
        ModifieCoupletsMesures(partition, portee, item, (int16_t)premiere, (int16_t)derniere, rangee);
    }
    CalculePassagesMesures(partition);
    MetAJourFenetreDocument(doc, kContenuResetSurlignage);
}
