// The score settings dialog: see the header. The dialog works on a copy of
// the record; OK stores the items into the record, Cancel leaves it as it
// was.
#include "ReglagesPartitionDialogue.h"

#include "Annulation.h"
#include "BreChoixPortees.h"
#include "BreDialogue.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BREPOBJ.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"

#include "Dialogs.h"

#include <cmath>
#include <cstring>

namespace {

enum {
    kDialogueReglages = 1042,
    kItemOKReglages = 1,
    kItemAnnuleReglages = 2,
    kItemPremiereMesure = 3,
    kItemDerniereMesure = 4,
    kItemZoomReglages = 5,
    kItemMargeHaut = 6,
    kItemMargeGauche = 7,
    kItemMargeBas = 8,
    kItemMargeDroite = 9,
    kItemRetrait = 10,
    kItemEcart = 11,
    kItemMinimumMulti = 12,
    kItemTitres = 13,
    kItemPagesParoles = 14,
    kItemBandeNumeros = 15,
    kItemEntetes = 16,
    kItemJustifie = 17,
    kItemJustifieDernier = 18,
    kItemMultiMesures = 19,
    kItemCachePortees = 20,
    kItemPremierComplet = 21,
    kItemEtale = 22,
    kItemEtalePasDerniere = 23,
    kItemMiroir = 24,
    kItemUnite = 35,
};

// The undo unit of the dialog: the page-format block and the staves.
const int32_t kMasqueUndoReglages = kMasqueMiseEnPage | kMasqueUnitPortee;
const int16_t kActionReglages = 135;

// The bar range shown when none is set, and the bounds of a bar number.
const int16_t kMesureMin = 1, kMesureMax = 9999;
// The zoom in percent: shown within 10..400, stored within 0.1..4.0.
const float kZoomMin = 0.1f, kZoomMax = 4.0f;
// The fewest bars a multi-bar rest gathers.
const int16_t kMinimumMulti = 2;
// Bit of the multi-bar rest byte that groups the empty bars.
const uint8_t kMultiMesuresVides = 0x01;

// The switches of the record, each with its check box.
struct Case {
    int16_t item;
    uint8_t ReglagesPartition::*champ;
};
const Case kCases[] = {
    {kItemTitres, &ReglagesPartition::titres},
    {kItemPagesParoles, &ReglagesPartition::pagesParoles},
    {kItemBandeNumeros, &ReglagesPartition::bandeNumeros},
    {kItemEntetes, &ReglagesPartition::entetesParSysteme},
    {kItemJustifie, &ReglagesPartition::justifie},
    {kItemJustifieDernier, &ReglagesPartition::justifieDernier},
    {kItemCachePortees, &ReglagesPartition::cachePorteesVides},
    {kItemPremierComplet, &ReglagesPartition::premierSystemeComplet},
    {kItemEtale, &ReglagesPartition::etaleSystemes},
    {kItemEtalePasDerniere, &ReglagesPartition::etalePasDerniere},
    {kItemMiroir, &ReglagesPartition::miroir},
};

bool EstCase(int16_t item)
{
    if (item == kItemMultiMesures)
        return true;
    for (const Case &c : kCases)
        if (c.item == item)
            return true;
    return false;
}

int16_t ZoomPourcent(float echelle)
{
    if (!(echelle >= kZoomMin))
        return (int16_t)lroundf(kZoomMin * 100.0f);
    if (echelle > kZoomMax)
        echelle = kZoomMax;
    return (int16_t)lroundf(echelle * 100.0f);
}

// The second switch of a pair is offered only while the first is on.
void ActiveDependantes(DialogPtr d)
{
    ActiveItem(d, kItemPremierComplet, TeloGetValBouton(d, kItemCachePortees) ? 2 : 0);
    ActiveItem(d, kItemEtalePasDerniere, TeloGetValBouton(d, kItemEtale) ? 2 : 0);
}

void RemplitDialogue(DialogPtr d, const ReglagesPartition *r, SDoc *doc)
{
    const Boolean rangee = r->premiereMesure >= kMesureMin && r->derniereMesure >= r->premiereMesure;
    SetNombreItem(d, kItemPremiereMesure, rangee ? r->premiereMesure : kMesureMin);
    SetNombreItem(d, kItemDerniereMesure, rangee ? r->derniereMesure : kMesureMax);
    SetNombreItem(d, kItemZoomReglages, ZoomPourcent(r->echelle));
    SetLongueurItem(d, kItemMargeHaut, r->marges[1]);
    SetLongueurItem(d, kItemMargeGauche, r->marges[0]);
    SetLongueurItem(d, kItemMargeBas, r->marges[3]);
    SetLongueurItem(d, kItemMargeDroite, r->marges[2]);
    SetLongueurItem(d, kItemRetrait, r->retraitPremier);
    SetLongueurItem(d, kItemEcart, r->ecartSystemes);
    SetNombreItem(d, kItemMinimumMulti, r->minimumMultiMesures < kMinimumMulti ? kMinimumMulti
                                                                              : r->minimumMultiMesures);
    for (const Case &c : kCases)
        TeloSetValBouton(d, c.item, r->*c.champ ? 1 : 0);
    TeloSetValBouton(d, kItemMultiMesures, (r->multiMesures & kMultiMesuresVides) ? 1 : 0);
    SetTexteItem(d, kItemUnite, Prefs.IsCm ? "Lengths in centimetres." : "Lengths in inches.");
    // Lyrics pages need a staff with a lyrics line.
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (doc && (!partition || ComptePorteesParoles(partition, nullptr) == 0))
        ActiveItem(d, kItemPagesParoles, 0);
    ActiveDependantes(d);
}

} // namespace

void LitDialogueReglagesPartition(DialogPtr d, ReglagesPartition *r, Boolean *zoomChange)
{
    if (!d || !r)
        return;
    for (const Case &c : kCases)
        r->*c.champ = TeloGetValBouton(d, c.item) ? 1 : 0;
    if (TeloGetValBouton(d, kItemMultiMesures))
        r->multiMesures |= kMultiMesuresVides;
    else
        r->multiMesures &= (uint8_t)~kMultiMesuresVides;
    int16_t n = GetNombreItem(d, kItemMinimumMulti);
    r->minimumMultiMesures = n < kMinimumMulti ? kMinimumMulti : n;

    // The bar range: swapped when given backwards, from bar 1 at least.
    int16_t debut = GetNombreItem(d, kItemPremiereMesure), fin = GetNombreItem(d, kItemDerniereMesure);
    if (fin < debut) {
        const int16_t t = debut;
        debut = fin;
        fin = t;
    }
    if (debut < kMesureMin)
        debut = kMesureMin;
    if (fin < debut)
        fin = debut;
    r->premiereMesure = debut;
    r->derniereMesure = fin;

    float zoom = (float)GetNombreItem(d, kItemZoomReglages) * 0.01f;
    if (zoom < kZoomMin)
        zoom = kZoomMin;
    if (zoom > kZoomMax)
        zoom = kZoomMax;
    if (zoomChange)
        *zoomChange = ZoomPourcent(zoom) != ZoomPourcent(r->echelle);
    r->echelle = zoom;

    r->marges[1] = GetLongueurItem(d, kItemMargeHaut);
    r->marges[0] = GetLongueurItem(d, kItemMargeGauche);
    r->marges[3] = GetLongueurItem(d, kItemMargeBas);
    r->marges[2] = GetLongueurItem(d, kItemMargeDroite);
    r->retraitPremier = GetLongueurItem(d, kItemRetrait);
    r->ecartSystemes = GetLongueurItem(d, kItemEcart);
}

Boolean DialogueReglagesPartition(SDoc *doc, ReglagesPartition *reglages, int16_t enregistrementSeul, int16_t)
{
    if (!reglages)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueReglages, 2, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOKReglages);
    SetDialogCancelItem(d, kItemAnnuleReglages);
    RemplitDialogue(d, reglages, enregistrementSeul ? nullptr : doc);

    Boolean change = false;
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (EstCase(item)) {
            TeloSetValBouton(d, item, !TeloGetValBouton(d, item));
            ActiveDependantes(d);
            change = true;
        } else if (item == kItemPremiereMesure || item == kItemDerniereMesure) {
            change = true;
        }
    } while (item != kItemOKReglages && item != kItemAnnuleReglages);

    ReglagesPartition nouveaux = *reglages;
    Boolean zoomChange = false;
    if (item == kItemOKReglages)
        LitDialogueReglagesPartition(d, &nouveaux, &zoomChange);
    FermeDialogue(&contexte);
    if (item != kItemOKReglages)
        return false;

    // A change of the bars laid out is a change of the document even when
    // typed rather than clicked.
    change = change || nouveaux.premiereMesure != reglages->premiereMesure ||
             nouveaux.derniereMesure != reglages->derniereMesure;
    const Boolean document = doc && !enregistrementSeul;
    if (document)
        PrepareUndo(doc, kMasqueUndoReglages, kActionReglages);
    *reglages = nouveaux;
    if (document) {
        MetAJourFenetreDocument(doc, 15);
        if (doc->partitionCourante && GetModeAffichage(doc->partitionCourante) == kVuePage)
            ReorganiseMiseEnPage(doc, 0, 1);
        else
            ReappliqueModeAffichage(doc->partitionCourante);
        RecalculeAffichageDocument(doc);
        if (change)
            MarqueDocumentModifie(doc, 0);
    }
    return true;
}
