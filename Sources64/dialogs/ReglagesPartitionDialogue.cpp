// The score settings dialog: see the header. The dialog works on a copy of
// the record; OK stores the items into the record, Cancel leaves it as it
// was. The staff list edits the score itself while the dialog is open, so a
// copy of the score taken at opening is what Cancel puts back.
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
#include "BreAccesPortee.h"
#include "BreClavierEtat.h"
#include "BreGroupesLies.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BrePaletteModePage.h"
#include "BrePalettes.h"
#include "BreMenusPopup.h"
#include "BreRessources.h"
#include "BrePlayKit.h"
#include "DialogueProprietesPortee.h"
#include "Light.h"
#include "Portees.h"
#include "RestaurePartiesPartition.h"
#include "SDESPAGE.h"
#include "SENTETES.h"
#include "SIMAGES.h"

#include "ColorManager.h"
#include "Events.h"
#include "Dialogs.h"
#include "Lists.h"
#include "Shapes.h"

#include <cmath>
#include <cstring>
#include <vector>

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
    kItemLibelleMesures = 25,
    kItemLibelleA = 26,
    kItemLibelleZoom = 27,
    kItemLibelleRetrait = 32,
    kItemLibelleEcart = 33,
    kItemLibelleMulti = 34,
    kItemUnite = 35,
    kItemListePortees = 36,
    kItemEntete = 37,
    kItemBasDePage = 38,
    kItemLibellePortees = 39,
    kItemSystemesEntiers = 40,
    kItemSupprimeSystemes = 41,
    kItemMultiSpeciales = 42,
    kItemPagesBlanches = 43,
    kItemLibellePagesBlanches = 44,
    kItemOrientation = 45,
    kItemLibelleOrientation = 46,
};

// The orientation pop-up shows entry (value + 1) of this list: 0 as in the
// page setup, 1 portrait, 2 (or any other value) landscape.
const int16_t kListeOrientations = 1121;
const uint32_t kOrientationPaysage = 2;
// The blank pages a score or export block may start with.
const int16_t kPagesBlanchesMax = 99;

// The staff list: rows 12 pixels high; the eye (13 x 10) 2 pixels in, the
// group line at 18 and the name from 20, where a click stops being the
// eye's.
const int16_t kHauteurLignePortee = 12;
const int16_t kIconeVisible = 94, kIconeCachee = 122;
const int16_t kXOeil = 2, kXLigneGroupe = 18, kXNom = 20;
const int16_t kLongueurLigneLiee = 12, kLongueurLigneGroupe = 8;
const int16_t kCouleurLigneGroupe = 205;
const int16_t kLargeurAscenseurListe = 16;

// What the copy taken at opening holds: every part of the score but its
// instruments and one other part Cancel must leave alone.
const int32_t kMasqueCopieReglages = -262153;

// The undo unit of the dialog: the page-format block and the staves.
const int32_t kMasqueUndoReglages = kMasqueMiseEnPage | kMasqueUnitPortee;
const int16_t kActionReglages = 135;

// The bar range shown when none is set, and the bounds of a bar number.
const int16_t kMesureMin = 1, kMesureMax = 9999;
// The zoom in percent: shown within 10..400, stored within 0.1..4.0.
const float kZoomMin = 0.1f, kZoomMax = 4.0f;
// The fewest bars a multi-bar rest gathers.
const int16_t kMinimumMulti = 2;
// Bits of the multi-bar rest byte: the empty bars, the bars of special
// rests.
const uint8_t kMultiMesuresVides = 0x01, kMultiMesuresSpeciales = 0x02;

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
    {kItemSystemesEntiers, &ReglagesPartition::systemesEntiers},
    {kItemSupprimeSystemes, &ReglagesPartition::supprimeSystemesVides},
};

// The items each kind of block leaves out. Kinds 0 and 1 (the score and
// export blocks) show every item; the third block keeps the bars, the
// margins, the header and footer and the staves; the fourth leaves out the
// staves too; the lyrics pages (above 3) the bars as well.
const int16_t kItemsHorsPlage[] = {kItemZoomReglages, kItemLibelleZoom, kItemRetrait, kItemLibelleRetrait,
                                    kItemEcart,        kItemLibelleEcart, kItemMinimumMulti, kItemLibelleMulti,
                                    kItemTitres,       kItemPagesParoles, kItemBandeNumeros, kItemEntetes,
                                    kItemJustifie,     kItemJustifieDernier, kItemMultiMesures, kItemCachePortees,
                                    kItemPremierComplet, kItemEtale, kItemEtalePasDerniere, kItemMiroir,
                                    kItemSystemesEntiers, kItemSupprimeSystemes, kItemMultiSpeciales,
                                    kItemPagesBlanches, kItemLibellePagesBlanches};
const int16_t kItemsListe[] = {kItemListePortees, kItemLibellePortees};
const int16_t kItemsPlage[] = {kItemPremiereMesure, kItemDerniereMesure, kItemLibelleMesures, kItemLibelleA};

// The state of the open dialog that the list's drawer reads.
struct EtatReglages {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    ListHandle liste = nullptr;
    std::vector<int16_t> portees; // the staff index of each row
    uint32_t orientation = 0;     // the pop-up's value, stored on OK
};
EtatReglages *sEtat = nullptr;

PorteeHdl PorteeLigne(int16_t ligne)
{
    if (!sEtat || !sEtat->partition || ligne < 0 || (size_t)ligne >= sEtat->portees.size())
        return nullptr;
    const int16_t i = sEtat->portees[(size_t)ligne];
    return i < (*sEtat->partition)->nbPortees ? (*sEtat->partition)->portees[i] : nullptr;
}

void DessineListePortees(DialogPtr dialogue, int16_t)
{
    if (sEtat)
        DessineListeSiExiste(dialogue, sEtat->liste);
}

void RemplitListePortees(DialogPtr d)
{
    ListHandle l = sEtat->liste;
    LDoDraw(false, l);
    if ((*l)->dataBounds.bottom > 0)
        LDelRow(0, 0, l);
    ListePorteesReglages(sEtat->partition, &sEtat->portees);
    for (int16_t i : sEtat->portees) {
        char nom[512] = "";
        GetNomPortee((*sEtat->partition)->portees[i], nom);
        AjouteCelluleFin(l, nom[0] ? nom : "<...>");
    }
    LDoDraw(true, l);
    DessineListe(d, l);
}

void CreeListePortees(DialogPtr d)
{
    sEtat->liste = CreeListeItem(d, kItemListePortees, DessineListePortees, DessineCellulePorteeVue, nullptr,
                                 nullptr, 0);
    if (!sEtat->liste)
        return;
    Rect r;
    GetRectItem(d, kItemListePortees, &r);
    LCellSize(Point{kHauteurLignePortee, (int16_t)(r.right - r.left - kLargeurAscenseurListe)}, sEtat->liste);
    RemplitListePortees(d);
}

// The layout of the document follows the staves again.
void RafraichitDocument(SDoc *doc)
{
    MetAJourFenetreDocument(doc, 15);
    if (doc->partitionCourante && GetModeAffichage(doc->partitionCourante) == kVuePage)
        ReorganiseMiseEnPage(doc, 0, 1);
    else
        ReappliqueModeAffichage(doc->partitionCourante);
    RecalculeAffichageDocument(doc);
}

// The page overview opens under the dialog, as wide as its content and 64
// pixels tall, while the dialog is up; 1 when it opened for it.
int16_t OuvrePalettePagesSousDialogue(DialogPtr d)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    const Rect contenu = GetDialogPort(d)->portRect;
    Point hautGauche = {contenu.top, contenu.left}, basDroite = {contenu.bottom, contenu.right};
    LocalToGlobal(&hautGauche);
    LocalToGlobal(&basDroite);
    _SetPort(avant);
    const Rect sous = {basDroite.v, hautGauche.h, (int16_t)(basDroite.v + 64), basDroite.h};
    return OuvrePaletteModePage(&sous);
}

// A press on the staff list: a held press drags the row's linked group, a
// double click on the name opens the staff's settings, a click on the eye
// shows or hides the staff (every listed staff with Shift). True when the
// score changed.
Boolean ClicListePortees(DialogPtr d, Point souris, Boolean majuscule)
{
    ListHandle l = sEtat->liste;
    Cell cellule = {0, 0};
    if (!l || !LigneSousPoint(l, souris, &cellule) || !PorteeLigne(cellule.v))
        return false;
    const Rect vue = (*l)->rView;
    if (souris.h >= vue.right - kLargeurAscenseurListe) {
        ClicListe(l, kItemListePortees, false, souris);
        return false;
    }
    if (AttendDoubleClic()) {
        int16_t source = 0, destination = 0;
        Boolean avantPremiere = false;
        char texte[kMaxTexteCellule + 1];
        GetTexteLigne(l, cellule.v, texte);
        if (!SuitClicListe(l, souris, &source, &destination, &avantPremiere, texte, kXNom, nullptr, nullptr))
            return false;
        const Boolean deplace = DeplacePorteesListe(sEtat->partition, sEtat->portees, source, destination,
                                                    avantPremiere);
        RemplitListePortees(d);
        return deplace;
    }
    PorteeHdl portee = PorteeLigne(cellule.v);
    if (souris.h - vue.left >= kXNom) {
        if (!ClicListe(l, kItemListePortees, false, souris))
            return false;
        if (!AppliqueReglagesPortee(sEtat->doc, portee))
            return false;
        ReorganiseMiseEnPage(sEtat->doc, 0, 1);
        RemplitListePortees(d);
        return true;
    }
    BasculeVisibiliteListe(sEtat->partition, sEtat->portees, cellule.v, majuscule);
    DessineListe(d, l);
    return true;
}

// Arranges the items for the kind of block, and whether the staff list
// shows.
void ArrangeItems(DialogPtr d, const ReglagesPartition *r, Boolean listePortees)
{
    CacheItemsPresents(d, kItemsListe);
    if (r->genre >= 2)
        CacheItemsPresents(d, kItemsHorsPlage);
    if (r->genre > 3) {
        CacheItemsPresents(d, kItemsPlage);
        SetNombreItem(d, kItemPremiereMesure, kMesureMin);
        SetNombreItem(d, kItemDerniereMesure, kMesureMax);
    }
    // A customised light resource set has no header and footer editor.
    if (r->genre <= 1 && GetModeLight()) {
        MontreItem(d, kItemEntete, 0);
        MontreItem(d, kItemBasDePage, 0);
    }
    if (listePortees) {
        MontreItem(d, kItemListePortees, 1);
        MontreItem(d, kItemLibellePortees, 1);
    }
}

bool EstCase(int16_t item)
{
    if (item == kItemMultiMesures || item == kItemMultiSpeciales)
        return true;
    for (const Case &c : kCases)
        if (c.item == item)
            return true;
    return false;
}

int16_t PagesBlanchesBornees(int32_t n)
{
    return (int16_t)(n < 0 ? 0 : n > kPagesBlanchesMax ? kPagesBlanchesMax : n);
}

// The list entry a stored orientation shows.
int16_t EntreeOrientation(uint32_t orientation)
{
    return (int16_t)((orientation > kOrientationPaysage ? kOrientationPaysage : orientation) + 1);
}

void DessineOrientation(DialogPtr d, int16_t item)
{
    if (sEtat)
        DessineBoutonItem(d, item, GetIndChaineUTF(kListeOrientations, EntreeOrientation(sEtat->orientation)));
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
    TeloSetValBouton(d, kItemMultiSpeciales, (r->multiMesures & kMultiMesuresSpeciales) ? 1 : 0);
    SetNombreItem(d, kItemPagesBlanches, r->genre <= 1 ? PagesBlanchesBornees(r->pagesBlanches) : (int16_t)0);
    SetTexteItem(d, kItemUnite, Prefs.IsCm ? "Lengths in centimetres." : "Lengths in inches.");
    // Lyrics pages need a staff with a lyrics line.
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (doc && (!partition || ComptePorteesParoles(partition, nullptr) == 0))
        ActiveItem(d, kItemPagesParoles, 0);
    ActiveDependantes(d);
}

} // namespace

void ListePorteesReglages(PartitionHdl partition, std::vector<int16_t> *portees)
{
    portees->clear();
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (p && (*p)->type != kPorteeAccords && (*p)->dependance == 0)
            portees->push_back(i);
    }
}

Boolean DeplacePorteesListe(PartitionHdl partition, const std::vector<int16_t> &portees, int16_t source,
                            int16_t destination, Boolean avantPremiere)
{
    const int16_t n = (int16_t)portees.size();
    if (!partition || source < 0 || source >= n)
        return false;
    int16_t ligne = avantPremiere ? (int16_t)0 : (int16_t)(destination + 1);
    if (source < ligne)
        ligne--;
    if (ligne < 0 || ligne >= n || ligne == source)
        return false;
    const int16_t debut = GetPremierePorteeGroupe(partition, portees[(size_t)source]);
    const int16_t fin = GetDerniereIndexGroupe(partition, portees[(size_t)source]);
    const int16_t nb = (int16_t)(fin - debut + 1);
    const int16_t cible = portees[(size_t)ligne];
    if (nb < 1 || (cible >= debut && cible <= fin))
        return false;
    if (cible > fin) {
        // Down: the group's first staff goes after the target's group, as
        // many times as the group has staves.
        const int16_t vers = GetDerniereIndexGroupe(partition, cible);
        for (int16_t k = 0; k < nb; k++)
            DeplacePortee(partition, (*partition)->portees[debut], vers);
    } else {
        // Up: before the target's group, staff after staff. A group is
        // never split: the target is its first staff.
        int16_t vers = GetPremierePorteeGroupe(partition, cible);
        for (int16_t k = 0, de = debut; k < nb; k++, de++, vers++)
            DeplacePortee(partition, (*partition)->portees[de], vers);
    }
    return true;
}

void BasculeVisibiliteListe(PartitionHdl partition, const std::vector<int16_t> &portees, int16_t ligne,
                            Boolean toutes)
{
    if (!partition || ligne < 0 || (size_t)ligne >= portees.size())
        return;
    PorteeHdl p = (*partition)->portees[portees[(size_t)ligne]];
    const Boolean visible = !PorteeVisibleDansVue(nullptr, p);
    if (!toutes) {
        SetGroupeVisibleDansVue(p, visible);
        return;
    }
    for (int16_t i : portees)
        SetGroupeVisibleDansVue((*partition)->portees[i], visible);
}

void DessineCellulePorteeVue(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                             ListHandle liste)
{
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    PorteeHdl p = PorteeLigne(cellule.v);
    if (p) {
        DessineIcone32(PorteeVisibleDansVue(nullptr, p) ? kIconeVisible : kIconeCachee,
                       (int16_t)(rect->left + kXOeil), (int16_t)(rect->top + 1));
        char texte[kMaxTexteCellule + 1];
        GetTexteCellule(liste, CelluleListe(cellule.v, 0), texte);
        Rect r = *rect;
        r.left = (int16_t)(r.left + kXNom);
        DessineTexteCelluleCoupe(0, texte, &r, true);
        if ((*p)->roleGroupe != kRoleHorsGroupe) {
            const int16_t x = (int16_t)(rect->left + kXLigneGroupe);
            const int16_t longueur = (*p)->lienGroupe ? kLongueurLigneLiee : kLongueurLigneGroupe;
            ForeColor(kCouleurLigneGroupe);
            _MoveTo(x, rect->top);
            _LineTo(x, (int16_t)(rect->top + longueur - 1));
            ForeColor(kTeloBlackColor);
        }
    }
    RestaurePoliceListe(&police);
}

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
    if (TeloGetValBouton(d, kItemMultiSpeciales))
        r->multiMesures |= kMultiMesuresSpeciales;
    else
        r->multiMesures &= (uint8_t)~kMultiMesuresSpeciales;
    // Only a score or export block starts with blank pages.
    r->pagesBlanches = r->genre <= 1 ? PagesBlanchesBornees(GetNombreItem(d, kItemPagesBlanches)) : (int16_t)0;
    // The pop-up's value when the dialog's own loop runs; untouched, the
    // stored value stays as it was.
    if (sEtat)
        r->orientation = sEtat->orientation;
}

Boolean DialogueReglagesPartition(SDoc *doc, ReglagesPartition *reglages, int16_t enregistrementSeul, int16_t)
{
    if (!reglages)
        return false;
    const Boolean document = doc && !enregistrementSeul;
    PartitionHdl partition = document ? doc->partitionCourante : nullptr;
    const uint8_t modifieAvant = doc ? doc->modifie : 0;
    // The score as it was, for Cancel; without it the staves are not
    // offered, since nothing could put them back.
    PartitionHdl copie = partition ? DupliquePartition(partition, kMasqueCopieReglages) : nullptr;
    const Boolean annulation = document && PrepareUndo(doc, kMasqueUndoReglages, kActionReglages);
    // Where the ring stands past the dialog's unit: the staff settings
    // opened from the list add units of their own above it.
    const int32_t indexApres = doc ? doc->indexAnnulation : 0;

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueReglages, 2, true, false, true, &contexte);
    if (!d) {
        if (copie)
            DisposePartition(copie);
        if (annulation)
            OublieDerniereUnit(doc);
        return false;
    }
    SetDialogDefaultItem(d, kItemOKReglages);
    SetDialogCancelItem(d, kItemAnnuleReglages);
    RemplitDialogue(d, reglages, document ? doc : nullptr);
    EtatReglages etat;
    etat.doc = doc;
    etat.partition = partition;
    etat.orientation = reglages->orientation;
    sEtat = &etat;
    DefAfficheItem(d, kItemOrientation, (ControlUserItemProcPtr)DessineOrientation);
    const Boolean listePortees = copie && reglages->genre <= 2;
    ArrangeItems(d, reglages, listePortees);
    if (listePortees)
        CreeListePortees(d);
    const int16_t paletteOuverte = OuvrePalettePagesSousDialogue(d);

    // The header and footer are edited on the working copy, which OK
    // stores.
    ReglagesPartition nouveaux = *reglages;
    Boolean change = false, listeChangee = false;
    int16_t item = 0;
    do {
        Point souris = {0, 0};
        EventRecord evenement;
        memset(&evenement, 0, sizeof evenement);
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (EstCase(item)) {
            TeloSetValBouton(d, item, !TeloGetValBouton(d, item));
            ActiveDependantes(d);
            change = true;
        } else if (item == kItemPremiereMesure || item == kItemDerniereMesure) {
            change = true;
        } else if (item == kItemEntete || item == kItemBasDePage) {
            if (DialogueEnteteBasDePage(document ? doc : nullptr,
                                        item == kItemEntete ? &nouveaux.entete : &nouveaux.basDePage,
                                        item == kItemEntete))
                change = true;
        } else if (item == kItemOrientation) {
            const int16_t choix = PopupMenuRessource(kListeOrientations, EntreeOrientation(etat.orientation));
            if (choix > 0 && choix != EntreeOrientation(etat.orientation)) {
                etat.orientation = (uint32_t)(choix - 1);
                change = true;
            }
            DessineOrientation(d, kItemOrientation);
        } else if (item == kItemListePortees && etat.liste) {
            if (ClicListePortees(d, souris, (evenement.modifiers & shiftKey) != 0 || IsShiftKeyDown())) {
                listeChangee = true;
                MarqueDocumentModifie(doc, 0);
                RafraichitDocument(doc);
            }
        }
    } while (item != kItemOKReglages && item != kItemAnnuleReglages);

    Boolean zoomChange = false;
    if (item == kItemOKReglages)
        LitDialogueReglagesPartition(d, &nouveaux, &zoomChange);
    DisposeListe(&etat.liste);
    sEtat = nullptr;
    if (paletteOuverte)
        FermePaletteId(kIdPaletteModePage, true);
    FermeDialogue(&contexte);

    if (item != kItemOKReglages) {
        if (copie) {
            if (listeChangee) {
                SuspendLecture(partition);
                RestaurePartiesPartition(copie, partition, kMasqueCopieReglages);
                ReprendLecture(partition);
                RafraichitDocument(doc);
            }
            DisposePartition(copie);
        }
        if (annulation) {
            for (int k = 0; k < kNbUnitesAnnulation && doc->indexAnnulation != indexApres; k++)
                OublieDerniereUnit(doc);
            OublieDerniereUnit(doc);
        }
        if (document) {
            if (!modifieAvant)
                RemetDocumentNonModifie(doc);
        }
        return false;
    }
    if (copie)
        DisposePartition(copie);

    // Every stored value but the zoom (a way of looking at the pages, not a
    // change of them) is a change of the document.
    ReglagesPartition sansZoom = nouveaux;
    sansZoom.echelle = reglages->echelle;
    change = change || memcmp(&sansZoom, reglages, sizeof sansZoom) != 0;
    *reglages = nouveaux;
    if (document) {
        RafraichitDocument(doc);
        MetAJourPaletteModePage();
        if (change)
            MarqueDocumentModifie(doc, 0);
    }
    return true;
}
