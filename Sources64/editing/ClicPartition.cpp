// The score hit test of a score window and the remembered selection.
#include "BreProtection.h"
#include "ClicPartition.h"
#include "BrePaletteEdite.h"

#include "ArithmetiqueMesures.h"
#include "BreClavierEtat.h"
#include "BreClicNotes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreDocument.h"
#include "Windows.h"
#include "BrePanes.h"
#include "BREPOBJ.h"
#include "BreSouris.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "BreBandeauDocument.h"
#include "BreBandeauGrille.h"
#include "BoutonsPortee.h"
#include "BreGeometriePortee.h"
#include "BreHooks.h"
#include "DessinGroupes.h"
#include "SEDITMEP.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"
#include "Dialogs.h"
#include "QuickDraw.h"

#include <algorithm>

namespace {

// Kinds a staff only gives for a click on the staff itself: a nearest
// staff found above or below the point never yields them.
bool EstGenreSurPorteeSeulement(uint32_t genre)
{
    switch (genre) {
    case 29: case 30: case 31: case 34: case 40: case 41: case 42: case 43: case 46: case 48:
    case 49: case 50: case 52: case 53: case 54: case 63: case 64: case 65: case 82:
        return true;
    default:
        return false;
    }
}

void VideResultat(ResultatClic *r)
{
    *r = ResultatClic{};
    r->indexPage = -1;
    r->element = -1;
    r->element2 = -1;
    r->elementLien = -1;
    r->partiePoignee = -1;
    r->partieGroupe = -1;
}

// The staff of a linked group drawn over this one: the next member whose
// role is 2, null when none.
PorteeHdl GetDernierePorteeGroupe(PartitionHdl partition, PorteeHdl portee)
{
    int16_t k = (*portee)->index;
    const int16_t nb = (*partition)->nbPortees;
    while (k >= 0 && k < nb - 1 && (*(*partition)->portees[k])->lienGroupe) {
        k++;
        if ((*(*partition)->portees[k])->roleGroupe == 2)
            return (*partition)->portees[k];
    }
    return nullptr;
}

// The base staff of a superimposed set: back from the staff while it is
// drawn over the one before it.
PorteeHdl GetPorteeBaseSuperposee(PartitionHdl partition, PorteeHdl portee)
{
    int16_t k = (*portee)->index;
    while (k > 0 && k < (*partition)->nbPortees && (*(*partition)->portees[k])->roleGroupe == 2 &&
           (*(*partition)->portees[k - 1])->lienGroupe)
        k--;
    return (*partition)->portees[k];
}

// Whether the pane shows the staff folded to its button row (the normal
// view alone folds staves).
bool EstRepliee(SDoc *pane, PorteeHdl portee)
{
    return !FenetreEnModePage(pane) && !FenetreEnModeDeroulant(pane) && EstPorteeRepliee(portee);
}

// The staff numbered k and the staves drawn over it, each with its own
// position and bar, until one gives something particular. Choix is the
// page view's system search (0 above, 1 below the point); voisine, that
// the staves are asked about a point beyond them (the nearest-staff search).
void TesteGroupePortees(SDoc *pane, int16_t k, Point point, int16_t choix, ResultatClic *r, Boolean voisine = false)
{
    PartitionHdl partition = pane->partitionCourante;
    if (k < 0 || k >= (*partition)->nbPortees)
        return;
    for (PorteeHdl portee = (*partition)->portees[k]; portee; portee = GetDernierePorteeGroupe(partition, portee)) {
        if ((*portee)->roleGroupe == 1)
            continue;
        // A folded staff draws none of its contents: it has none to give.
        if (EstRepliee(pane, portee))
            return;
        LongPoint position = r->position;
        if (!PointFenetreVersPositionPortee(pane, portee, point, &position, choix))
            position = r->position;
        const int16_t mesure =
            (int16_t)GetMesureAuTemps(partition, PositionXVersTemps(partition, position.h));
        if (voisine)
            TesteClicContenuPorteeVoisine(pane, r, portee, mesure, point, position);
        else
            TesteClicContenuPortee(pane, r, portee, mesure, point, position);
        if (EstClicTrouve(r))
            return;
    }
}

// A staff-group title in the staff-name area: its group, and whether
// Option asks for its rotation.
bool TesteClicTitreGroupe(SDoc *pane, Point point, PorteeHdl portee, int16_t mesure, Boolean *rotation,
                          int16_t *partie)
{
    Boolean option = false;
    const uint16_t groupe = NomGroupeSousPoint(pane, portee, mesure, point, &option);
    if (groupe == kAucunGroupeTraine)
        return false;
    *rotation = option;
    *partie = (int16_t)groupe;
    return true;
}

// A staff-group bracket, or the zone left of the brackets where a new group
// starts (part -1); the bracket's ends are its handles.
bool TesteClicAccoladeGroupe(SDoc *pane, Point point, PorteeHdl portee, int16_t mesure, int16_t *partie,
                             Boolean *poignee)
{
    Rect rect;
    int16_t groupe = -1;
    Boolean dedans = false;
    if (!GroupeSousPoint(pane, portee, mesure, point, &rect, &groupe, &dedans))
        return false;
    *partie = groupe;
    *poignee = groupe >= 0 && !dedans;
    return true;
}

// Whether the point lies on the shown name of the staff: the page view
// frames each name; the normal view's name column has no text box of its
// own, so a point there is taken as beside the name.
bool PointSurNomPortee(SDoc *pane, PorteeHdl portee, Point point)
{
    PorteeHdl nommee = nullptr;
    return FenetreEnModePage(pane) && ChercheNomPorteePage(pane, point, &nommee, nullptr, nullptr, nullptr) &&
           nommee == portee;
}

// Score-area step 8: a staff header. False when the point is in none.
bool TesteEntete(SDoc *pane, Point point, ResultatClic *r)
{
    PorteeHdl portee = nullptr;
    int16_t mesure = 0;
    if (!TesteColonneIconesPortee(pane, point, r->position, &portee, &mesure) || !portee)
        return false;
    portee = GetPorteeBaseSuperposee(pane->partitionCourante, portee);
    r->portee = portee;
    r->indexObjet = (*portee)->index;
    if (TestePoigneeBoutonPortee(pane, point.v, portee, mesure)) {
        r->genre = 91;
        return true;
    }
    // Rows as tall as the header column is wide, named by the button the
    // column draws there: staves without a fold button start at the menu
    // button, and on lyrics and audio staves the rows past the play
    // button open the menu, as a click there does.
    Rect entete;
    GetRectBoutonPortee(pane, portee, mesure, &entete);
    const int32_t dy = point.v - entete.top;
    const int32_t rang = dy >= 0 ? dy / GetLargeurRegle() : -1;
    const int16_t code = rang >= 0 ? CodeBoutonPortee(portee, (int16_t)std::min<int32_t>(rang, 32767)) : -1;
    const int16_t rangs = (*portee)->NiveauControles;
    if (code >= 0 && code <= 4)
        r->genre = 116 + (uint32_t)code;
    else if (code == 5 && rangs > 3)
        r->genre = 121;
    else if ((code == 6 || code == 7) && rangs == 5)
        r->genre = 116 + (uint32_t)code;
    return true;
}

// Score-area step 11: the staff-name area. False when the point is in none.
bool TesteNoms(SDoc *pane, Point point, int16_t mode, ResultatClic *r)
{
    PorteeHdl portee = nullptr;
    int16_t mesure = 0;
    if (!TesteColonneNomsPortee(pane, point, r->position, &portee, &mesure) || !portee)
        return false;
    r->portee = portee;
    r->indexObjet = (*portee)->index;
    Boolean poignee = false;
    int16_t partie = -1;
    if (TesteClicTitreGroupe(pane, point, portee, mesure, &poignee, &partie)) {
        r->partieGroupe = partie;
        r->genre = poignee ? 105 : 104;
        return true;
    }
    partie = -1;
    if (TesteClicAccoladeGroupe(pane, point, portee, mesure, &partie, &poignee)) {
        r->partieGroupe = partie;
        if (mode == kModeEfface && partie >= 0) {
            r->genre = 153;
            return true;
        }
        if (mode != kModeEfface) {
            r->genre = poignee ? 155 : 154;
            return true;
        }
    }
    r->partieGroupe = -1;
    if (!IsCommandKeyDown() && !BoutonDroit()) {
        if (mode == kModeEfface) {
            r->genre = 92;
            return true;
        }
        if (!PointSurNomPortee(pane, portee, point)) {
            r->genre = 94;
            return true;
        }
    }
    r->genre = 93;
    return true;
}

// Score-area step 12: a page object in the modes that act on them.
bool TesteObjetPage(SDoc *pane, Point point, int16_t mode, ResultatClic *r)
{
    if (mode != kModeEfface && mode != kModeModifie && mode != kModeOutil148)
        return false;
    PartitionHdl partition = pane->partitionCourante;
    if (FenetreEnModePage(pane) && (*partition)->objetsPage) {
        int16_t partie = 0;
        const int32_t i = ChercheObjetPageAuPoint(pane, point, &partie);
        if (i >= 0 && i < GetNbObjetsPage(partition)) {
            const ObjetPage &o = ((const ObjetPage *)*(*partition)->objetsPage)[i];
            r->indexObjetAttache = (int16_t)i;
            r->etatObjetAttache = o.selectionne;
            r->objetPageFixe = o.drapeauB;
            r->genre = mode == kModeEfface ? 151 : o.selectionne ? 149 : IsOptionKeyDownUnicode() ? 152 : 150;
            return true;
        }
    }
    if (mode == kModeOutil148) {
        r->objetPageFixe = 0;
        r->genre = 148;
        return true;
    }
    return false;
}

// Score-area step 14: the nearest staff above the point, then the nearest
// below, each with the staves drawn over it.
void TesteProches(SDoc *pane, Point point, ResultatClic *r)
{
    int16_t dessus = -1, dessous = -1;
    PorteesAutourPointFenetre(pane, point, &dessus, &dessous);
    const int16_t proches[2] = {dessus, dessous};
    for (int16_t i = 0; i < 2; i++) {
        if (proches[i] < 0)
            continue;
        ResultatClic essai = *r;
        essai.genre = 9;
        essai.element = -1;
        TesteGroupePortees(pane, proches[i], point, i, &essai, true);
        if (EstClicTrouve(&essai)) {
            if (!EstGenreSurPorteeSeulement(essai.genre))
                *r = essai;
            return;
        }
    }
}

// The score area (pane item 1).
void TesteZonePartition(SDoc *pane, Point point, int16_t mode, ResultatClic *r)
{
    uint8_t shift = 0, commande = 0, option = 0;
    GetEtatModifiers(&shift, &commande, &option);
    if (mode == kModeZoom) {
        if (GetOutilEdite() != kModeZoom)
            r->genre = 13;
        else
            r->genre = commande ? 14 : (shift || BoutonDroit()) ? 12 : option ? 13 : 11;
        return;
    }
    if (DocumentVerrouille(pane, false)) {
        r->genre = 15;
        return;
    }
    int16_t mesure = -1;
    if (TesteClicCoinBandeau(pane, point)) {
        r->genre = 86;
        return;
    }
    if (TesteClicPoigneeMesure(pane, point)) {
        r->genre = 87;
        return;
    }
    if (TesteClicBarreMesure(pane, point)) {
        r->genre = 88;
        return;
    }
    if (TesteClicBandeauMesures(pane, point, &mesure)) {
        r->indexObjet = mesure;
        r->genre = mode == kModeEcoute ? 89 : 85;
        return;
    }
    if (TesteClicCompteur(pane, point)) {
        r->genre = 56;
        return;
    }
    // The chord grid band and its header: the eraser removes the cell
    // whose boundary is pressed, the listen tool plays the cell's chord.
    if (PtDansBandeauGrille(pane, point) || PtDansEnteteBandeauGrille(pane, point)) {
        r->indexObjet = mode == kModeEfface ? 1 : mode == kModeEcoute ? 2 : 0;
        r->genre = kGenreBandeauGrille;
        return;
    }
    if (TesteEntete(pane, point, r))
        return;
    int16_t rotation = 0;
    if (FenetreEnModePage(pane) && PoigneePageSousSouris(pane, point, &rotation)) {
        r->genre = rotation ? 102 : 101;
        return;
    }
    if (PorteeHdl espacee = ChercheBoutonPortee(pane, r->position, point)) {
        r->portee = espacee;
        r->genre = 90;
        return;
    }
    if (TesteNoms(pane, point, mode, r))
        return;
    if (TesteObjetPage(pane, point, mode, r))
        return;
    // The staff whose drawn band holds the point (in page view, the staff
    // entry of a system under it); the members of a linked group that take
    // no edits are passed over. With the editing Shift state the staff is
    // the one an edit can target nearest the point's score position.
    int16_t k = -1;
    if (FenetreEnModePage(pane)) {
        ResultatObjetPage trouve;
        if (ObjetSousSouris(pane, point, &trouve, 3) && trouve.entree != kAucunElementPage)
            k = trouve.portee.portee;
    } else {
        k = GetPorteeSousPointFenetre(pane, point);
    }
    // A click in a folded staff's row beside its header is on that staff
    // and on nothing else: neither on its contents, which are not drawn,
    // nor on a neighbour's.
    if (k >= 0 && k < (*pane->partitionCourante)->nbPortees) {
        PorteeHdl rang = (*pane->partitionCourante)->portees[k];
        if (EstRepliee(pane, rang) && point.v >= (*rang)->rectPortee.top && point.v < (*rang)->rectPortee.bottom) {
            r->genre = 9;
            r->portee = rang;
            r->element = -1;
            return;
        }
    }
    const int16_t sousPoint = k;
    const Boolean shiftEdition = GetEtatShift();
    LongPoint position;
    if (k >= 0 && shiftEdition && !FenetreEnModePage(pane) && PointFenetreVersPosition(pane, point, &position, false) > 0) {
        const int16_t cible = GetPorteeAuPoint(pane, position.h, position.v, true);
        if (cible >= 0)
            k = cible;
    }
    TesteGroupePortees(pane, k, point, 0, r);
    // With Shift the staves are asked again as if it were up, so that what
    // only answers a plain click is still found under a shifted one; the
    // shifted answer stays when this finds nothing either.
    if (shiftEdition && !EstClicTrouve(r)) {
        uint8_t etat = 0;
        const Boolean force = GetForcageEtatShift(&etat);
        ForceEtatShift(0);
        ResultatClic essai = *r;
        TesteGroupePortees(pane, sousPoint, point, 0, &essai);
        if (EstClicTrouve(&essai))
            *r = essai;
        if (force)
            ForceEtatShift(etat);
        else
            LibereEtatShift();
    }
    if (!EstClicTrouve(r))
        TesteProches(pane, point, r);
}

} // namespace

Boolean EstClicTrouve(const ResultatClic *r)
{
    if (!r)
        return false;
    switch (r->genre) {
    case 0: case 9: case 10: case 17: case 28: case 34: case 78:
        return false;
    case 35: case 36:
        return r->element >= 0;
    default:
        return true;
    }
}

SDoc *TesteClicPane(SDoc *doc, Point point, ResultatClic *resultat, Boolean secondePasse)
{
    ResultatClic r;
    VideResultat(&r);
    r.pointFenetre = point;
    if (!doc) {
        if (resultat)
            *resultat = r;
        return nullptr;
    }
    GrafPtr ancien;
    GetPort(&ancien);
    SetPortDocument(doc);
    // A document without a dialog shows only its score area.
    int16_t item = kItemVuePane;
    SDoc *pane = doc;
    if (doc->dialogue) {
        item = (int16_t)(FindDItem(doc->dialogue, point) + 1);
        if (SDoc *p = GetPaneDeItem(doc, &item))
            pane = p;
    }
    PartitionHdl partition = pane->partitionCourante;
    const int16_t resolution = GetResolution();
    if (partition)
        SetResolutionPartition(partition);
    LongPoint position = {-1, -1};
    PointFenetreVersPosition(pane, point, &position, secondePasse);
    r.position = position;
    if (partition)
        r.mesure = (int16_t)GetMesureAuTemps(partition, PositionXVersTemps(partition, position.h));
    const int16_t mode = GetModeEditionCourant();
    const int16_t jeton = HookDebutEditionObjet(partition, r.indexPage, nullptr);
    switch (item) {
    case kItemAscenseurHPane: r.genre = 1; break;
    case kItemAscenseurVPane: r.genre = 2; break;
    case kItemBarrePane: r.genre = 6; break;
    // A later pane's corner tells how the pane was split: side by side (4)
    // or one above the other (5), as its corner image does.
    case kItemCoinPane: r.genre = EstMasterPane(pane) ? 3 : pane->orientationPane ? 4 : 5; break;
    case 6:
    case 7: r.genre = (uint32_t)(item + 1); break;
    case kItemVuePane:
        if (partition)
            TesteZonePartition(pane, point, mode, &r);
        break;
    default: break;
    }
    HookFinEditionObjet(jeton, 0);
    if (resultat)
        *resultat = r;
    SetResolution(resolution);
    _SetPort(ancien);
    return pane;
}

SDoc *TesteClicPartition(SDoc *doc, Point point, ResultatClic *resultat)
{
    ResultatClic r;
    if (GetModeEditionCourant() == kModeInsertion) {
        SDoc *pane = TesteClicPane(doc, point, &r, GetEtatShift());
        if (resultat)
            *resultat = r;
        return pane;
    }
    SDoc *pane = TesteClicPane(doc, point, &r, false);
    // The second pass only widens the system search of the views that lay
    // staves out in systems; the normal view would find the same again.
    const Boolean systemes = pane && (FenetreEnModePage(pane) || FenetreEnModeDeroulant(pane));
    if (pane && systemes && r.genre <= 78 && !EstClicTrouve(&r)) {
        ResultatClic essai;
        SDoc *autre = TesteClicPane(doc, point, &essai, true);
        if (essai.genre > 78 || EstClicTrouve(&essai) || r.genre == 0) {
            r = essai;
            pane = autre;
        }
    }
    if (resultat)
        *resultat = r;
    return pane;
}

// ----- The remembered selection -----

namespace {

struct SelectionMemorisee {
    SDoc *doc;
    LongRect selection; // start, end, first staff, last staff
    uint8_t genre;
};

SelectionMemorisee sMemoire = {nullptr, {0, 0, 0, 0}, 0};

} // namespace

void MemoriseSelection(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    sMemoire.doc = doc;
    sMemoire.selection = (*partition)->selection;
    sMemoire.genre = (*partition)->genreSelection;
}

SDoc *GetDocumentSelectionMemorisee(void) { return sMemoire.doc; }

void OublieSelectionMemorisee(SDoc *doc)
{
    if (doc && sMemoire.doc == doc)
        sMemoire = SelectionMemorisee{nullptr, {0, 0, 0, 0}, 0};
}

void RedessineSelectionMemorisee(SDoc *doc)
{
    if (!doc || doc != sMemoire.doc || !doc->partitionCourante)
        return;
    const LongRect &s = sMemoire.selection;
    if (s.right <= s.left)
        return;
    RedessineZone(doc, sMemoire.genre, s.left, s.top, s.right, s.bottom, true);
}
