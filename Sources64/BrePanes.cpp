// The panes of a score window: the chain of records, activation, the
// relative geometry, linked scrolling and the item procedures of a pane.
#include "BrePanes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BreFenetres.h"
#include "BrePanesProvisoire.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SDESSINProvisoire.h"
#include "SVUEPAGE.h"
#include "Controls.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "DialogPlacement.h"

#include <cstring>
#include "ColorManager.h"
#include "Shapes.h"

// Keeps the panes of one window in a singly linked list whose head, the master, has a null
// masterPane while the others point back to it. Routines that act on the whole window go to the
// head first and then follow paneSuivante, so they accept any pane of the list. Dialog items are
// numbered in blocks, one block per pane after its baseItems, so an item number can be turned back
// into a pane and a local number. Pane rectangles are also kept as fractions of the window, from
// which PlaceToutesPanes places the panes again in the window's current rectangle.
SDoc *GetMasterPane(SDoc *pane)
{
    if (!pane)
        return nullptr;
    return pane->masterPane ? pane->masterPane : pane;
}

Boolean EstMasterPane(SDoc *pane) { return pane && !pane->masterPane; }

SDoc *GetNextPane(SDoc *pane) { return pane ? pane->paneSuivante : nullptr; }

// Falls back to the pane passed in when no record is marked active, so the result is null only for
// a null argument.
SDoc *GetActivePane(SDoc *pane)
{
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        if (p->paneActive)
            return p;
    return pane;
}

int16_t GetNbPanes(SDoc *pane)
{
    int16_t n = 0;
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        n++;
    return n;
}

// Rewrites the window's item number as one local to its pane, from 1 to kItemsParPane: with
// baseItems at 10, item 11 becomes 1. An item outside the panes' blocks stays as it was and doc is
// returned, so callers must still check the number.
SDoc *GetPaneDeItem(SDoc *doc, int16_t *item)
{
    if (!doc || !item)
        return doc;
    for (SDoc *p = GetMasterPane(doc); p; p = p->paneSuivante)
        if (*item > p->baseItems && *item <= p->baseItems + kItemsParPane) {
            *item = (int16_t)(*item - p->baseItems);
            return p;
        }
    return doc;
}

void ActivePane(SDoc *pane)
{
    if (!pane)
        return;
    // The previously active pane is looked up before the flags change, because the palette and
    // title are refreshed only when it differs from the new one. With no pane marked active, the
    // master counts as the previous one.
    SDoc *avant = nullptr;
    for (SDoc *p = GetMasterPane(pane); p && !avant; p = p->paneSuivante)
        if (p->paneActive)
            avant = p;
    if (!avant)
        avant = GetMasterPane(pane);
    // The other panes are switched off before this one is switched on, so that no update sees two
    // active panes.
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante) {
        if (p == pane)
            continue;
        if (p->paneActive) {
            p->paneActive = 0;
            MetAJourFenetreDocument(p, 15);
        }
    }
    if (!pane->paneActive) {
        pane->paneActive = 1;
        MetAJourFenetreDocument(pane, 15);
    }
    if (avant != pane) {
        MetAJourPaletteEdite();
        ConstruitTitreDocument(GetMasterPane(pane));
    }
}

// Only single panes exist until windows can be split: activating is all a
// refresh has to do then. Further panes get their view rebuilt.
void RafraichitPane(SDoc *pane)
{
    // Stops re-entry: if one of the updates below leads back here, the inner call returns at once.
    // The flag is shared by all windows.
    static Boolean enCours;
    if (!pane || enCours)
        return;
    enCours = true;
    ActivePane(pane);
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        if (p != pane)
            MetAJourFenetreDocument(p, 15);
    enCours = false;
}

static void LibereAscenseurs(SDoc *pane)
{
    DialogPtr dialogue = pane->dialogue;
    // During closing the items are left alone, but the two pointers are still cleared below.
    if (dialogue && !pane->fermeture) {
        // The bars are items of the window; hiding them is enough while the
        // window stays, the dialog disposes them with itself.
        for (int16_t i = 1; i <= kItemsParPane - 1; i++)
            HideDItem(dialogue, (int16_t)(pane->baseItems + i));
    }
    pane->ascenseurH = nullptr;
    pane->ascenseurV = nullptr;
}

void DisposePane(SDoc *pane)
{
    if (!pane)
        return;
    SDoc *master = GetMasterPane(pane);
    LibereAscenseurs(pane);
    if (pane != master) {
        // The links run one way, so the predecessor has to be searched for from the head.
        for (SDoc *p = master; p; p = p->paneSuivante)
            if (p->paneSuivante == pane) {
                p->paneSuivante = pane->paneSuivante;
                break;
            }
        LibereDocumentNatif(pane);
        return;
    }
    SDoc *suivante = pane->paneSuivante;
    if (suivante) {
        // The next pane becomes the document: undo units, window and list.
        suivante->masterPane = nullptr;
        suivante->indexAnnulation = pane->indexAnnulation;
        memcpy(suivante->unites, pane->unites, sizeof pane->unites);
        // The undo units are moved rather than shared: once the old array is zeroed, a single
        // record refers to them when the old one is freed.
        memset(pane->unites, 0, sizeof pane->unites);
        // The remaining panes must name the new head, or GetMasterPane would return the freed
        // record.
        for (SDoc *p = suivante->paneSuivante; p; p = p->paneSuivante)
            p->masterPane = suivante;
        // The window has to refer to the new head before the old record is freed below.
        if (pane->dialogue)
            SetWRefCon(GetDialogWindow(pane->dialogue), (intptr_t)suivante);
        RemplaceDocumentFenetre(pane, suivante);
    }
    LibereDocumentNatif(pane);
}

// ---------------------------------------------------------------------------
// Geometry

void MemoriseRectRelatifPane(SDoc *pane)
{
    if (!pane)
        return;
    Rect fenetre;
    GetRectFenetreDocument(pane, &fenetre);
    const int64_t W = fenetre.right - fenetre.left, H = fenetre.bottom - fenetre.top;
    // An empty window would mean dividing by zero, so the pane is recorded as filling it.
    if (W == 0 || H == 0) {
        pane->rectRelatif = LongRect{0, kEchelleRectRelatif, 0, kEchelleRectRelatif};
        return;
    }
    const LongRect &c = pane->rectContenu;
    // The stored rectangle is wider than the contents by a 16-pixel strip, on the right or, in
    // right-to-left layouts, on the left; another 16 are added at the bottom. Left to right,
    // contents from 0 to 784 in a window 800 wide give 0 and kEchelleRectRelatif.
    const Boolean droiteAGauche = TeloIsRightToLeft();
    const int64_t gauche = droiteAGauche ? c.left - 16 : c.left;
    const int64_t droite = droiteAGauche ? c.right : c.right + 16;
    pane->rectRelatif.left = (int32_t)(gauche * kEchelleRectRelatif / W);
    pane->rectRelatif.right = (int32_t)(droite * kEchelleRectRelatif / W);
    pane->rectRelatif.top = (int32_t)((int64_t)c.top * kEchelleRectRelatif / H);
    pane->rectRelatif.bottom = (int32_t)(((int64_t)c.bottom + 16) * kEchelleRectRelatif / H);
}

// Inverse of MemoriseRectRelatifPane, in window coordinates: a fraction of 50000 in a window 800
// wide lands 400 to the right of its left edge. The factor must stay the inverse of
// kEchelleRectRelatif. The result still includes the 16-pixel strips.
static Rect RectFenetreDeRelatif(SDoc *pane)
{
    Rect fenetre;
    GetRectFenetreDocument(pane, &fenetre);
    const double W = fenetre.right - fenetre.left, H = fenetre.bottom - fenetre.top;
    const LongRect &f = pane->rectRelatif;
    Rect r;
    r.left = (int16_t)(fenetre.left + (int32_t)(f.left * W * 0.00001));
    r.right = (int16_t)(fenetre.left + (int32_t)(f.right * W * 0.00001));
    r.top = (int16_t)(fenetre.top + (int32_t)(f.top * H * 0.00001));
    r.bottom = (int16_t)(fenetre.top + (int32_t)(f.bottom * H * 0.00001));
    return r;
}

void SetRectRelatifPane(SDoc *pane, const LongRect *rect)
{
    if (!pane || !rect)
        return;
    // Stored before placing, because RectFenetreDeRelatif reads the fractions from the pane.
    pane->rectRelatif = *rect;
    const Rect r = RectFenetreDeRelatif(pane);
    PlacePane(pane, &r);
}

void PlaceToutesPanes(SDoc *doc)
{
    for (SDoc *p = GetMasterPane(doc); p; p = p->paneSuivante) {
        const Rect r = RectFenetreDeRelatif(p);
        PlacePane(p, &r);
    }
    // One redraw after the loop, once each pane has its new place.
    if (doc && doc->dialogue)
        DrawDialog(doc->dialogue);
}

// ---------------------------------------------------------------------------
// Linked scrolling

void SynchroniseAscenseursPanes(SDoc *pane)
{
    if (!pane || !pane->lienDefilement)
        return;
    const int32_t valeur = GetValeurAscenseurH(pane);
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante) {
        // The link spreads to the whole list, including panes in page mode, which keep their own
        // position. Panes already at the value are skipped to avoid a needless update.
        p->lienDefilement = 1;
        if (p == pane || FenetreEnModePage(p) || GetValeurAscenseurH(p) == valeur)
            continue;
        SetValeurAscenseurH(p, valeur);
        MetAJourFenetreDocument(p, 15);
    }
}

void DefilePanesEtRedessine(SDoc *pane, int16_t flags)
{
    if (!pane)
        return;
    if (!pane->lienDefilement || FenetreEnModePage(pane)) {
        RedessineFenetre(pane, flags);
        return;
    }
    // Positions are aligned before the redraw, so that the linked panes are drawn at the new
    // position.
    SynchroniseAscenseursPanes(pane);
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        if (!FenetreEnModePage(p))
            RedessineFenetre(p, flags);
}

void SetPanesLiees(SDoc *pane, Boolean liees)
{
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        p->lienDefilement = liees ? 1 : 0;
    // Linking aligns the others to this pane at once; unlinking leaves each pane where it is.
    if (liees)
        SynchroniseAscenseursPanes(pane);
}

void EncadrePane(SDoc *pane)
{
    if (GetNbPanes(pane) < 2)
        return;
    SDoc *active = GetActivePane(pane);
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante) {
        Rect r;
        GetRectCorpsPane(p, &r);
        PenSize(2, 2);
        if (p == active)
            RGBForeColor(&Prefs.CouleurSelectionRGB);
        else
            ForeColor(33);
        _FrameRect(&r);
    }
    // Pen and colour belong to the port, so they are put back for whatever draws next.
    PenNormal();
    ForeColor(33);
}

// ---------------------------------------------------------------------------
// Items

void InstalleItemsPane(SDoc *pane)
{
    if (!pane || !pane->dialogue)
        return;
    CreeAscenseursPane(pane);
    DialogPtr dialogue = pane->dialogue;
    const int16_t base = (int16_t)pane->baseItems;
    int16_t type;
    Handle h;
    Rect r;
    // GetDItem is called for the item's current rectangle, which SetDItem then gives back: only
    // the type and the drawing procedure change.
    GetDItem(dialogue, (int16_t)(base + kItemVuePane), &type, &h, &r);
    SetDItem(dialogue, (int16_t)(base + kItemVuePane), userItem, (Handle)DessineVuePane, &r);
    GetDItem(dialogue, (int16_t)(base + kItemCoinPane), &type, &h, &r);
    SetDItem(dialogue, (int16_t)(base + kItemCoinPane), userItem, (Handle)DessineBoutonPane, &r);
    if (pane->genre == 0) {
        GetDItem(dialogue, (int16_t)(base + kItemBarrePane), &type, &h, &r);
        SetDItem(dialogue, (int16_t)(base + kItemBarrePane), userItem, (Handle)DessineItemEnTete, &r);
    }
}

static SDoc *PaneDuItem(WindowRecord *window, int16_t *item)
{
    SDoc *doc = GetDocumentFromWindow(window);
    return doc ? GetPaneDeItem(doc, item) : nullptr;
}

void DessineVuePane(WindowRecord *window, int16_t item)
{
    // PaneDuItem makes item local to the pane, which is why it can be compared with the kItem
    // constants.
    SDoc *pane = PaneDuItem(window, &item);
    if (!pane || item != kItemVuePane)
        return;
    Rect corps, r;
    GetRectCorpsPane(pane, &corps);
    // Only the part of the body inside the clip region's bounding box is redrawn; when they do not
    // meet, nothing is.
    RgnHandle clip = window->port.clipRgn;
    if (clip && *clip)
        SectRect(&(*clip)->rgnBBox, &corps, &r);
    else
        r = corps;
    if (EmptyRect(&r))
        return;
    RedessineRect(pane, &r);
    // Drawn after the contents, which would otherwise cover it, and given the whole body rather
    // than the clipped part.
    DessineSeparateurEnTete(pane, &corps);
}

void DessineBoutonPane(WindowRecord *window, int16_t item)
{
    SDoc *pane = PaneDuItem(window, &item);
    if (!pane || item != kItemCoinPane || !pane->dialogue)
        return;
    // item is local by now, while the dialog calls need the window's number, so the base is added
    // back.
    const int16_t n = (int16_t)(pane->baseItems + kItemCoinPane);
    if (EstMasterPane(pane)) {
        DessineBoiteAgrandir(pane->dialogue, n);
        return;
    }
    Rect r;
    TeloGetDialogItemRect(pane->dialogue, n, &r);
    DessineImageId(&r, pane->orientationPane ? 380 : 381, true);
}
