// The palette registry, the palette windows and the gestures on them. The
// descriptors form one list for the whole run, newest first; every walk of
// the framework goes in that order. A palette window is a dialog marked
// 'flot' whose reference value is its descriptor. Main thread only.
#include "BrePalettes.h"
#include "BreHorloge.h"
#include "BreDockPalette.h"

#include "BreClavierEtat.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreEvenements.h"
#include "BreEnTete.h"
#include "BrePanes.h"
#include "BreItems.h"
#include "BreMenus.h"
#include "BreLanceur.h"
#include "BreListesClavier.h"
#include "BreDockSaisie.h"
#include "BrePalettesUser.h"
#include "BreSouris.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "DialogPlacement.h"
#include "Shapes.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "CursorMouse.h"
#include "EcransFenetres.h"
#include "EventWait.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Offscreen.h"
#include "Preferences.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "TimeManager.h"
#include "WindowTracking.h"

#include <algorithm>
#include <cstring>

namespace {

const OSType kTagDescripteur = TELO_FOURCC('T', '1', '3', '0');
const OSType kTagRects = TELO_FOURCC('r', 'e', 'c', 't');
const uint64_t kMarquePalette = TELO_FOURCC('f', 'l', 'o', 't');
const ResType kTypeDLOG = TELO_FOURCC('D', 'L', 'O', 'G');
const ResType kTypeDITL = TELO_FOURCC('D', 'I', 'T', 'L');
const ResType kTypeDctb = TELO_FOURCC('d', 'c', 't', 'b');
// The window manager takes -1 as the window to go behind when a new window must open in front of
// everything.
WindowPtr const kDevantTout = (WindowPtr)(intptr_t)-1;

// Window kinds: a side title bar (palette as drawn) or a top one (turned),
// each with zoom box and grow box, zoom box only, grow box only, neither.
const int16_t kGenresCote[4] = {1079, 1077, 1075, 1073};
// The order of the four kinds must match the table above, since CreeDialoguePalette picks the
// table by title side and then uses one index for both: 0 zoom and grow boxes, 1 zoom box, 2 grow
// box, 3 neither.
const int16_t kGenresHaut[4] = {1063, 1061, 1059, 1057};
const int16_t kGenreSansCadre = 2;
const uint32_t kClassePaletteTexte = 103;

// The drag bar of a palette's resource, dropped in the new style.
const int16_t kBarre = 10;
// Magnets reach this far beyond a palette's frame.
const int16_t kMagnet = 10;
// The grid on which a palette looks for a free place.
const int16_t kPasPlaceLibre = 8;
// How far two palettes may overlap at their edges without covering.
const int16_t kBordPartage = 2;
// The smallest free area worth placing a document in, and the margin kept
// when none is left.
const int16_t kZoneMin = 128;
const int16_t kMargeZone = 20;
// Counted in ticks of TickCount, sixty to the second, so a blink lasts about one second.
const uint32_t kDureeClignotement = 60;

// Head of the descriptor list. Closing a palette frees its dialog but leaves the descriptor
// linked, so position, zoom and orientation outlive the window and are found again at the next
// opening.
DescripteurPalette *sTete;
// Zero until AfficheToutesPalettes or SetPalettesActivesDemarrage sets it. It means enabled rather
// than shown: while it is zero, open palettes stay on the screen under a grey veil and ignore most
// clicks.
uint8_t sPalettesActives;
// Stops only RedessineToutesPalettes. Redrawing one palette by its id goes on while this is zero.
uint8_t sRedessinActif = 1;
// The result of Recherche, which only ever replaces it with a larger area. It must therefore be
// emptied before each search, as GetZoneLibrePalettes does.
Rect sMeilleureZone;
int16_t sPaletteClignotee;
uint32_t sFinClignotement;
// The user-palette cell under the mouse: palette id (0 none) and cell.
int16_t sSurvolId;
int16_t sSurvolCase = -1;

// Slots hold procedures under one generic function type, so T must be the very type the procedure
// was registered with; calling through another type is undefined. A null descriptor gives null,
// which lets callers look up a palette and its slot with one test.
template <typename T> T Slot(const DescripteurPalette *p, int n) { return p ? (T)p->slots[n] : nullptr; }

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

void Decale(Rect *r, int16_t dh, int16_t dv) { _OffsetRect(r, dh, dv); }

// The exemption works both ways in AjustePositionPalette: these palettes do not snap to others,
// and others do not snap to them. User palettes are exempt as a family, the model included.
Boolean EstExemptMagnet(int16_t id)
{
    static const int16_t kExempts[] = {6007, 6008, 6010, 6011, 6016, 6022, 6025, 6027, 6029, 6030};
    for (int16_t e : kExempts)
        if (e == id)
            return true;
    return EstIdPaletteUtilisateur(id);
}

Boolean Opaque(int16_t id) { return id == kPaletteCantolin || id == 6029 || id == kPaletteMixageComplete; }

// User palettes have no resources of their own: each is built from the model's dialog and item
// list, so a change to those resources reaches the whole family.
int16_t IdRessource(int16_t id) { return EstIdPaletteUtilisateur(id) ? (int16_t)kPaletteModeleUtilisateur : id; }

void RectStructure(DescripteurPalette *p, Rect *r)
{
    if (p->dialogue)
        CarboniseGetStrucRectDialog(p->dialogue, r);
    else
        *r = p->rectFenetre;
}

void RectContenu(DialogPtr d, Rect *r) { CarboniseGetGlobalContRectDialog(d, r); }

// rectFenetre is the content rectangle in screen coordinates, without the frame. An empty answer
// from the window is ignored, so the last usable place stays.
void PrendRectFenetre(DescripteurPalette *p)
{
    if (p->dialogue) {
        Rect r;
        RectContenu(p->dialogue, &r);
        if (!EmptyRect(&r))
            p->rectFenetre = r;
    }
}

// Calls slot Init, Refresh, Dispose or Draw with the palette's port current.
void AppelleSlot(DescripteurPalette *p, int n)
{
    ProcDialoguePalette proc = Slot<ProcDialoguePalette>(p, n);
    if (!proc)
        return;
    // A closed palette's procedure is still called, with a null dialog and the port left as it
    // was. RedessineToutesPalettes does this for the Draw slot, so such a procedure must accept
    // null before it touches a window.
    if (!p->dialogue) {
        proc(nullptr);
        return;
    }
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(p);
    proc(p->dialogue);
    _SetPort(avant);
}

void MontreEtDessine(DescripteurPalette *p)
{
    if (!p->dialogue)
        return;
    _ShowWindow(p->dialogue);
    DrawDialog(p->dialogue);
    PrendRectFenetre(p);
    TeloSetDeferredShow(p->dialogue, 0);
}

// The grid of the default layout: items lie in cells of item 2's size.
void TaillesCellule(DescripteurPalette *p, int16_t *w, int16_t *h)
{
    *w = *h = 1;
    // Callers divide by these sizes, hence the floor of 1. Without saved rectangles, or with too
    // few items to have the first real one, the cell stays 1 by 1. Any palette laid out this way
    // needs items on a regular grid based on that first item.
    if (p->rectItems && p->nbItems >= kPremierItemPalette) {
        const Rect &r = p->rectItems[kPremierItemPalette];
        *w = std::max<int16_t>(1, Largeur(r));
        *h = std::max<int16_t>(1, Hauteur(r));
    }
}

// An item that is a control has two positions, one in the item list and one in the control. Both
// must change together, or clicks and drawing would disagree.
void PlaceItem(DialogPtr d, int16_t item, const Rect &r)
{
    SetRectItem(d, item, &r);
    if (ControlHandle c = CarboniseGetDialogItemAsControl(d, item)) {
        MoveControl(c, r.left, r.top);
        SizeControl(c, Largeur(r), Hauteur(r));
    }
}

// Items transposed on the grid (row and column exchanged).
void MiseEnPageParDefaut(DescripteurPalette *p, int16_t ancienGauche, int16_t ancienHaut, int16_t nouveauGauche,
                         int16_t nouveauHaut)
{
    DialogPtr d = p->dialogue;
    int16_t w, h;
    TaillesCellule(p, &w, &h);
    int16_t droite = 0, bas = 0;
    for (int16_t n = kPremierItemPalette; n <= p->nbItems; n++) {
        // Hidden items neither move nor count towards the new window size.
        if (!EstItemVisible(d, n))
            continue;
        Rect r;
        GetRectItem(d, n, &r);
        // With cells of 20 by 16, an old top margin of 10 and a new left margin of 10, an item at
        // left 40, top 26 is in column 2, row 1. It goes to left 1 * 20 + 10 = 30 and top 2 * 16 =
        // 32, and keeps its own width and height.
        const int16_t colonne = (int16_t)((r.left - ancienGauche) / w);
        const int16_t rangee = (int16_t)((r.top - ancienHaut) / h);
        const int16_t lw = Largeur(r), lh = Hauteur(r);
        r.left = (int16_t)(rangee * w + nouveauGauche);
        r.top = (int16_t)(nouveauHaut + colonne * h);
        r.right = (int16_t)(r.left + lw);
        r.bottom = (int16_t)(r.top + lh);
        PlaceItem(d, n, r);
        droite = std::max(droite, r.right);
        bas = std::max(bas, r.bottom);
    }
    // Only the old style draws its drag bar as an item. A left margin means the bar runs down the
    // left side for the full height; otherwise it runs along the top for the full width. It is
    // placed after the loop because its length depends on the items' extent.
    if (!EstNouveauStylePalettes()) {
        Rect barre = nouveauGauche ? Rect{0, 0, bas, kBarre} : Rect{0, 0, kBarre, droite};
        PlaceItem(d, kItemBarrePalette, barre);
    }
    CarboniseSizeDialog(d, droite, bas, true);
    Rect contenu;
    RectContenu(d, &contenu);
    CarboniseMoveDialog(d, contenu.left, contenu.top, false);
    // The size at 100 percent. RetailleSelonZoom scales from it, so it must be taken before a zoom
    // is applied to this layout.
    CarboniseGetContRectDialog(d, &p->rectConstruit);
}

// The items laid out for the palette's zoom; false when the palette's own
// layout took over.
Boolean MiseEnPageZoomPalette(DescripteurPalette *p)
{
    DialogPtr d = p->dialogue;
    if (!d)
        return false;
    // The third argument is 1 here, for a zoom, and 0 when ReorientePalette calls. An answer of 1
    // asks for the default layout below; any other answer means that the palette has placed its
    // items and size itself.
    if (ProcMiseEnPagePalette layout = Slot<ProcMiseEnPagePalette>(p, kSlotLayout))
        if (layout(d, p->tournee, 1) != 1)
            return false;
    // Without saved rectangles the items cannot be scaled, but true is still returned so that the
    // caller sizes the window.
    if (!p->rectItems)
        return true;
    int16_t w, h;
    TaillesCellule(p, &w, &h);
    const int16_t barre = EstNouveauStylePalettes() ? 0 : kBarre;
    for (int16_t n = kPremierItemPalette; n <= p->nbItems; n++) {
        // Work starts from the rectangles saved at creation and not from the items' present ones.
        // Repeated zooms therefore do not pile up rounding errors, and returning to 100 percent
        // gives the exact first layout.
        Rect r = p->rectItems[n];
        if (p->tournee) {
            // The saved rectangles are those of the unturned palette. In the old style, a turned
            // palette that is now wide had its bar on top, so 10 comes off the tops and is added
            // to the lefts; a tall one is the reverse. In the new style both margins are 0.
            const int16_t dessinHaut = Largeur(p->rectConstruit) >= Hauteur(p->rectConstruit) ? barre : 0;
            const int16_t dessinGauche = dessinHaut ? 0 : barre;
            const int16_t colonne = (int16_t)((r.left - dessinGauche) / w);
            const int16_t rangee = (int16_t)((r.top - dessinHaut) / h);
            const int16_t lw = Largeur(r), lh = Hauteur(r);
            r.left = (int16_t)(rangee * w + dessinHaut);
            r.top = (int16_t)(colonne * h + dessinGauche);
            r.right = (int16_t)(r.left + lw);
            r.bottom = (int16_t)(r.top + lh);
        }
        // Edges are scaled rather than sizes, so neighbours that touch still touch. At 150 percent
        // an item from 20 to 41 becomes 30 to 61, and one that starts at 41 also starts at 61.
        r.left = (int16_t)(r.left * p->zoom / 100);
        r.top = (int16_t)(r.top * p->zoom / 100);
        r.right = (int16_t)(r.right * p->zoom / 100);
        r.bottom = (int16_t)(r.bottom * p->zoom / 100);
        PlaceItem(d, n, r);
    }
    return true;
}

// The window is sized here only when the default layout was used; a palette with its own layout is
// left alone. A content of 200 by 60 at 150 percent becomes 300 by 90, counted from rectConstruit
// so that zooms do not multiply each other.
void RetailleSelonZoom(DescripteurPalette *p)
{
    if (MiseEnPageZoomPalette(p))
        CarboniseSizeDialog(p->dialogue, (int16_t)(Largeur(p->rectConstruit) * p->zoom / 100),
                            (int16_t)(Hauteur(p->rectConstruit) * p->zoom / 100), true);
    MontreEtDessine(p);
}

// Moves the structure rectangle s (and r with it) inside the limit; the
// left and top edges win over the right and bottom ones.
void RameneDans(Rect *s, Rect *r, const Rect &limite)
{
    int16_t dh = 0, dv = 0;
    if (s->right > limite.right)
        dh = (int16_t)(limite.right - s->right);
    // The second test replaces the shift instead of adding to it. For a limit of 0 to 100 and a
    // rectangle from 30 to 150, the first test gives -50, which would put the left edge at -20;
    // this one then gives -30, so the left edge lands on 0 and the right one sticks out.
    if (s->left + dh < limite.left)
        dh = (int16_t)(limite.left - s->left);
    if (s->bottom > limite.bottom)
        dv = (int16_t)(limite.bottom - s->bottom);
    if (s->top + dv < limite.top)
        dv = (int16_t)(limite.top - s->top);
    Decale(s, dh, dv);
    Decale(r, dh, dv);
}

void RedessineDialogue(DescripteurPalette *p)
{
    if (!p->dialogue)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(p);
    DrawDialog(p->dialogue);
    // DrawDialog has just painted the items in full, so the veil must be laid again on top. The
    // help palette stays readable while the others are disabled, as do palettes flagged to remain
    // active.
    if (!sPalettesActives && !p->activeSiDesactivees && p->id != kPaletteAide) {
        Rect r;
        CarboniseGetContRectDialog(p->dialogue, &r);
        // The port's coordinates start at the content's corner, so the rectangle is brought back
        // to 0,0 before it is used for drawing.
        _OffsetRect(&r, (int16_t)-r.left, (int16_t)-r.top);
        GriseRect(&r);
    }
    _SetPort(avant);
}

// Recursive search for the largest rectangle free of the avoided palettes. On entry, a is already
// clear of the first k of them; each level cuts it around palette k and goes on with the pieces.
void Recherche(const Rect &a, int16_t k, DescripteurPalette **evitees, int16_t nb)
{
    const int32_t aire = (int32_t)Largeur(a) * Hauteur(a);
    const int32_t meilleure = (int32_t)Largeur(sMeilleureZone) * Hauteur(sMeilleureZone);
    // Cutting can only shrink an area, so one already smaller than the best found cannot win. This
    // drops branches early in a search that may split four ways at each palette.
    if (meilleure > aire)
        return;
    if (k >= nb) {
        if (aire > meilleure)
            sMeilleureZone = a;
        return;
    }
    Rect t;
    RectStructure(evitees[k], &t);
    // The pieces are the full strips above, below, left and right of the palette, and they may
    // overlap. For an area of 1000 by 800 and a palette from left 0 to 200, top 100 to 700, the
    // strips above and below are only 100 high and are dropped, the left one is empty, and the
    // right one gives 800 by 800. A palette outside the area leaves at least one piece equal to
    // the whole.
    Rect parts[4] = {a, a, a, a};
    parts[0].bottom = std::min(a.bottom, t.top);
    parts[1].top = std::max(a.top, t.bottom);
    parts[2].right = std::min(a.right, t.left);
    parts[3].left = std::max(a.left, t.right);
    // The test also removes pieces of negative width or height, before the product of two negative
    // sides could pass for a real area.
    for (const Rect &part : parts)
        if (Largeur(part) > kZoneMin && Hauteur(part) > kZoneMin)
            Recherche(part, (int16_t)(k + 1), evitees, nb);
}

} // namespace

// Registration -----------------------------------------------------------------

DescripteurPalette *EnregistrePalette(int16_t id, const char *nom, uint8_t evitee, uint8_t caseZoom,
                                      uint8_t caseTaille, uint8_t zoomable, uint8_t copiable,
                                      ProcDialoguePalette init, ProcDialoguePalette refresh,
                                      ProcDialoguePalette dispose, ProcDialoguePalette draw,
                                      ProcItemPalette itemHit, ProcItemPalette hover, ProcSauvePalette saveExtra,
                                      ProcClePalette loadKey, ProcChoixPalette hasChoice,
                                      ProcEtatItemPalette itemState)
{
    // The memory is cleared, so a new palette starts closed, unturned and without a layout
    // procedure. On failure nothing is linked and null is returned, which SetMiseEnPagePalette and
    // SetSuiviSurvolPalette accept.
    DescripteurPalette *p = (DescripteurPalette *)NewPtrMemClear(sizeof(DescripteurPalette), kTagDescripteur);
    if (!p)
        return nullptr;
    p->id = id;
    snprintf(p->nom, sizeof p->nom, "%s", nom ? nom : "");
    p->evitee = evitee;
    p->caseZoom = caseZoom;
    p->caseTaille = caseTaille;
    p->zoomable = zoomable;
    p->copiable = copiable;
    p->slots[kSlotInit] = (ProcSlotPalette)init;
    p->slots[kSlotRefresh] = (ProcSlotPalette)refresh;
    p->slots[kSlotDispose] = (ProcSlotPalette)dispose;
    p->slots[kSlotDraw] = (ProcSlotPalette)draw;
    p->slots[kSlotItemHit] = (ProcSlotPalette)itemHit;
    p->slots[kSlotHover] = (ProcSlotPalette)hover;
    p->slots[kSlotSaveExtra] = (ProcSlotPalette)saveExtra;
    p->slots[kSlotLoadKey] = (ProcSlotPalette)loadKey;
    // Each palette gets the default hover tracking here; SetSuiviSurvolPalette replaces it
    // afterwards. The layout slot has no parameter either and stays null until
    // SetMiseEnPagePalette.
    p->slots[kSlotTrackHover] = (ProcSlotPalette)SurvolItemPaletteDefaut;
    p->slots[kSlotHasChoice] = (ProcSlotPalette)hasChoice;
    p->slots[kSlotItemState] = (ProcSlotPalette)itemState;
    p->zoom = kZoomPaletteNormal;
    p->suivante = sTete;
    sTete = p;
    return p;
}

void SetMiseEnPagePalette(DescripteurPalette *palette, ProcMiseEnPagePalette layout)
{
    if (palette)
        palette->slots[kSlotLayout] = (ProcSlotPalette)layout;
}

void SetSuiviSurvolPalette(DescripteurPalette *palette, ProcSuiviSurvolPalette trackHover)
{
    if (palette)
        palette->slots[kSlotTrackHover] = (ProcSlotPalette)trackHover;
}

// Lookups ----------------------------------------------------------------------

DescripteurPalette *GetPaletteParId(int16_t id)
{
    // Should two descriptors carry the same id, the one registered last is found, since the list
    // runs newest first.
    for (DescripteurPalette *p = sTete; p; p = p->suivante)
        if (p->id == id)
            return p;
    return nullptr;
}

DescripteurPalette *GetPaletteDeFenetre(WindowPtr fenetre)
{
    if (!fenetre)
        return nullptr;
    for (DescripteurPalette *p = sTete; p; p = p->suivante)
        if (p->dialogue && GetDialogWindow(p->dialogue) == fenetre)
            return p;
    return nullptr;
}

DescripteurPalette *GetPaletteDeDialogue(DialogPtr dialogue)
{
    // The mark must be checked before the reference value is read: another dialog may keep
    // something else there, and the cast would turn it into a false descriptor.
    if (!dialogue || CarboniseGetMagicDialog(dialogue) != kMarquePalette)
        return nullptr;
    return (DescripteurPalette *)CarboniseGetDialogRefCon(dialogue);
}

DialogPtr GetDialoguePalette(DescripteurPalette *palette) { return palette ? palette->dialogue : nullptr; }

int16_t GetIdPalette(DescripteurPalette *palette) { return palette ? palette->id : 0; }

int16_t GetZoomPalette(DescripteurPalette *palette) { return palette && palette->zoom > 0 ? palette->zoom : 100; }

void RedessineBoutonPalette(DescripteurPalette *palette, int16_t item, int16_t premier, int16_t dernier,
                            ProcDessineBoutonPalette dessine)
{
    DialogPtr d = palette ? GetDialoguePalette(palette) : nullptr;
    if (!d || !dessine || item < premier || item > dernier)
        return;
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(d));
    Rect r;
    GetRectItem(d, item, &r);
    dessine(item, &r, GetZoomPalette(palette));
    // The button was just painted over the veil, so a disabled palette needs its grey put back on
    // that one item.
    if (!GetPalettesVisibles())
        GriseRect(&r);
    _SetPort(ancien);
}

void SetPortPalette(DescripteurPalette *palette)
{
    if (GrafPtr port = GetPortPalette(palette))
        TeloSetPortOffscreen(port);
}

GrafPtr GetPortPalette(DescripteurPalette *palette)
{
    return palette && palette->dialogue ? GetDialogPort(palette->dialogue) : nullptr;
}

DescripteurPalette *PremierePalette(void) { return sTete; }

int16_t EstPaletteOuverte(int16_t id)
{
    DescripteurPalette *p = GetPaletteParId(id);
    return p && p->ouverte ? 1 : 0;
}

// A palette can be opened only if it is registered and its dialog resource can be read. For a user
// palette the resource looked for is the model's.
Boolean EstPaletteDisponible(int16_t id)
{
    Rect r;
    return GetPaletteParId(id) && GetRectDlogPalette(id, &r);
}

int16_t EstChoixPaletteActif(int16_t id)
{
    ProcChoixPalette proc = Slot<ProcChoixPalette>(GetPaletteParId(id), kSlotHasChoice);
    return proc && proc() ? 1 : 0;
}

int16_t GetEtatItemPalette(DescripteurPalette *palette, int16_t item)
{
    if (!palette)
        return 0;
    // Hidden wins over inactive, and both win over the palette's own answer. A closed palette has
    // no items to ask, so only its procedure decides.
    if (palette->dialogue) {
        if (!EstItemVisible(palette->dialogue, item))
            return kEtatItemCache;
        if (!EstItemActif(palette->dialogue, item))
            return kEtatItemInactif;
    }
    ProcEtatItemPalette proc = Slot<ProcEtatItemPalette>(palette, kSlotItemState);
    return proc ? proc(item) : 0;
}

void SetChoixPalette(DescripteurPalette *palette, uint16_t valeur, Boolean force)
{
    if (palette && (palette->choix != valeur || force))
        palette->choix = valeur;
}

void ClicItemPalette(int16_t id, int16_t item)
{
    DescripteurPalette *p = GetPaletteParId(id);
    ProcItemPalette proc = Slot<ProcItemPalette>(p, kSlotItemHit);
    if (!proc)
        return;
    // Commands may reach a palette that is closed, so an item procedure has to cope with a null
    // dialog. Neither path tests whether palettes are enabled; ClicDansPalette does that for
    // clicks of the mouse.
    if (!p->dialogue) {
        proc(nullptr, item);
        return;
    }
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(p);
    proc(p->dialogue, item);
    _SetPort(avant);
}

// The old style needs both the preference and a dock mode other than 1. With the preference set
// and the dock in mode 1, the new style is used all the same.
Boolean EstNouveauStylePalettes(void) { return !(Prefs.PaletteAncienStyle && GetModeDock() != 1); }

Boolean EstIdPaletteUtilisateur(int16_t id)
{
    return (id >= kPremierePaletteUtilisateur && id <= kDernierePaletteUtilisateur) || id == kPaletteModeleUtilisateur;
}

// The first user palette gives 0 and the following ids count up from there; an id below the first
// one gives 7.
int16_t IndexPaletteUtilisateur(int16_t id)
{
    return id < kPremierePaletteUtilisateur ? (int16_t)7 : (int16_t)(id - kPremierePaletteUtilisateur);
}

void GetTexteAideItemPalette(int16_t id, int16_t item, char *texte, int32_t taille)
{
    if (taille > 0)
        texte[0] = 0;
    DescripteurPalette *p = GetPaletteParId(id);
    ProcItemPalette hover = Slot<ProcItemPalette>(p, kSlotHover);
    if (!hover)
        return;
    // The hover procedure leaves its text in the shared help text. Clearing that first keeps the
    // help of an earlier item from being returned for an item that sets none.
    SetTexteAideUTF8("");
    hover(p->dialogue, item);
    if (taille > 0)
        snprintf(texte, (size_t)taille, "%s", GetTexteAide());
}

int16_t SurvolItemPaletteDefaut(DialogPtr dialogue, int16_t itemPrecedent, Point point)
{
    // FindDItem counts from 0 and answers -1 for no item, while the dialog calls count from 1.
    // Adding 1 gives the item number, and 0 when the point is on nothing.
    const int16_t item = (int16_t)(FindDItem(dialogue, point) + 1);
    // Over the drag bar or between items the previous item is kept, and with it its frame.
    if (item == itemPrecedent || item < kPremierItemPalette)
        return itemPrecedent;
    // The frame is painted straight over the item, so only redrawing that item takes it away.
    if (itemPrecedent >= 0)
        RedessineItem(dialogue, itemPrecedent);
    Rect r;
    GetRectItem(dialogue, item, &r);
    PenSize(3, 3);
    ForeColor(205);
    _FrameRect(&r);
    PenNormal();
    ForeColor(33);
    return item;
}

// Windows ----------------------------------------------------------------------

Boolean GetRectDlogPalette(int16_t id, Rect *rect)
{
    *rect = Rect{0, 0, 0, 0};
    Handle h = GetResource(kTypeDLOG, IdRessource(id));
    // The resource begins with the window bounds as four 16-bit big-endian words: top, left,
    // bottom, right. They are put together byte by byte so that the result does not depend on the
    // machine; bytes 1 and 44 give 300. On failure the rectangle stays empty.
    if (!h || !*h || GetHandleSize(h) < 8)
        return false;
    const unsigned char *b = (const unsigned char *)*h;
    rect->top = (int16_t)(b[0] << 8 | b[1]);
    rect->left = (int16_t)(b[2] << 8 | b[3]);
    rect->bottom = (int16_t)(b[4] << 8 | b[5]);
    rect->right = (int16_t)(b[6] << 8 | b[7]);
    return true;
}

// Builds the dialog at the corner of rectFenetre and ties it to its descriptor. The descriptor is
// written only once the window exists, so a failure leaves it as it was. The window is created
// hidden; the callers lay it out and then show it.
DialogPtr CreeDialoguePalette(DescripteurPalette *palette, Boolean detachee, Boolean tournee, Boolean caseZoom,
                              Boolean caseTaille)
{
    if (!palette)
        return nullptr;
    const int16_t idRes = IdRessource(palette->id);
    const Boolean nouveau = EstNouveauStylePalettes();
    Rect r;
    GetRectDlogPalette(palette->id, &r);
    _OffsetRect(&r, (int16_t)-r.left, (int16_t)-r.top);
    // The rectangle starts at 0,0 at this point, so right is its width and bottom its height, and
    // exchanging them turns it. After the move to the saved place, the same exchange would give
    // nonsense.
    if (tournee)
        std::swap(r.bottom, r.right);
    _OffsetRect(&r, palette->rectFenetre.left, palette->rectFenetre.top);
    const Boolean titreHaut = tournee || palette->id == kPaletteCantolin || palette->id == kPaletteTextStyle;
    const int variante = caseZoom && caseTaille ? 0 : caseZoom ? 1 : caseTaille ? 2 : 3;
    int16_t genre = titreHaut ? kGenresHaut[variante] : kGenresCote[variante];
    // In the new style the window frame has its own title bar, so the 10 pixels that the resource
    // reserves for the drawn one come off. A content 90 wide with a side bar becomes 80 wide.
    if (nouveau) {
        if (titreHaut)
            r.bottom = (int16_t)(r.bottom - kBarre);
        else
            r.right = (int16_t)(r.right - kBarre);
    }
    Handle items = GetResource(kTypeDITL, idRes);
    if (!items)
        return nullptr;
    // Detached, the item list belongs to this window and not to the resource file, so opening a
    // palette does not alter the copy from which the next one is built. The old style lets
    // GetNewDialog load its own list, hence the disposal below.
    DetachResource(items);
    const Boolean dock = palette->id == kPaletteDock;
    DialogPtr d = nullptr;
    if (!nouveau) {
        DisposeHandleMem(items);
        d = GetNewDialog(idRes, nullptr, kDevantTout);
    } else if (detachee) {
        d = NewCDialog(nullptr, &r, "", false, kGenreSansCadre, FrontWindow(), false, 0, items);
    } else {
        if (dock)
            genre = kGenreSansCadre;
        d = NewCDialog(nullptr, &r, "", false, genre, kDevantTout, !dock, 0, items);
    }
    if (!d)
        return nullptr;
    d->windowClass = palette->id == kPaletteTextStyle ? kClassePaletteTexte : (uint32_t)kFloatingWindowClass;
    if (detachee)
        SelectWindow(d);
    else if (titreHaut && !dock && nouveau)
        _MoveWindow(d, r.left, r.top, false);
    const int16_t nbItems = CountDITL(d);
    // The bar item is hidden rather than removed, so the item numbers known to the palettes'
    // procedures do not change. The other items then slide 10 pixels up or left, depending on the
    // bar's shape, to fill the gap.
    if (nouveau && nbItems >= kItemBarrePalette) {
        Rect barre;
        GetRectItem(d, kItemBarrePalette, &barre);
        HideDItem(d, kItemBarrePalette);
        const Boolean horizontale = Largeur(barre) > Hauteur(barre);
        if (horizontale || palette->id == 6033)
            DecaleListeItems(d, 0, (int16_t)-kBarre, kPremierItemPalette, (int16_t)(nbItems + 1));
        else
            DecaleListeItems(d, (int16_t)-kBarre, 0, kPremierItemPalette, (int16_t)(nbItems + 1));
    }
    SetThemeWindowBackground(d, 1, 1);
    CarboniseSetDialogTextFont(d, 0, 9, 0);
    // The two calls go together: the mark tells GetPaletteDeDialogue that the reference value is a
    // descriptor.
    CarboniseSetDialogRefCon(d, (intptr_t)palette);
    CarboniseSetMagicDialog(d, kMarquePalette);
    palette->dialogue = d;
    palette->ouverte = 1;
    CarboniseGetContRectDialog(d, &palette->rectConstruit);
    palette->nbItems = nbItems;
    // Taken only for the first dialog of an opening. ReorientePalette builds another one without
    // freeing these, so they keep describing the unturned layout, on which zooming relies. Item
    // numbers start at 1, which explains the extra entry.
    if (!palette->rectItems) {
        palette->rectItems = (Rect *)NewPtrMemClear((Size)sizeof(Rect) * (nbItems + 1), kTagRects);
        if (palette->rectItems)
            for (int16_t n = 1; n <= nbItems; n++) {
                GetRectItem(d, n, &palette->rectItems[n]);
                TeloMirrorRectInWindow(&palette->rectItems[n], d);
            }
    }
    // Init comes last because it may look up its palette, its dialog or its size through the
    // descriptor.
    AppelleSlot(palette, kSlotInit);
    return d;
}

void PlaceAideEnBasAGauche(DescripteurPalette *aide)
{
    if (!aide || !aide->dialogue)
        return;
    Rect ecran, contenu;
    GetRectEcranPrincipal(&ecran);
    CarboniseGetContRectDialog(aide->dialogue, &contenu);
    const int16_t largeur = Largeur(contenu);
    Rect &f = aide->rectFenetre;
    f.bottom = ecran.bottom;
    f.left = ecran.left;
    // The help palette sits on the bottom of the main screen, at least 40 pixels up. With the
    // screen's bottom at 1080 and a content 20 high, the top is 1040.
    f.top = (int16_t)(ecran.bottom - std::max<int16_t>(Hauteur(contenu), 40));
    f.right = largeur < 40 ? (int16_t)(Largeur(ecran) - 1) : largeur;
    CarboniseMoveDialog(aide->dialogue, f.left, f.top, false);
    AjustePositionPalette(aide);
}

// While set, opening palettes keep their places (all shown at once).
Boolean sPlacesGardees = false;

// Whether the content rectangle `contenu` would cover the content of
// another palette on the screen (more than the edges palettes snapped side
// by side share).
bool CouvreUnePalette(const DescripteurPalette *palette, const Rect &contenu)
{
    for (DescripteurPalette *p = sTete; p; p = p->suivante) {
        if (p == palette || !p->dialogue || !((WindowPtr)p->dialogue)->visible)
            continue;
        Rect t, i;
        RectContenu(p->dialogue, &t);
        // The overlap must exceed 2 pixels in both directions to count. Two palettes side by side
        // that share a strip 2 wide and 300 high do not cover each other.
        if (SectRect(&contenu, &t, &i) && Largeur(i) > kBordPartage && Hauteur(i) > kBordPartage)
            return true;
    }
    return false;
}

// A palette opening over another moves to the first place, row by row from
// the top of its screen, where it covers none; it stays where it is when
// the screen has no such room. Its saved place, when free, is kept.
void PlaceLibrePalette(DescripteurPalette *palette)
{
    if (sPlacesGardees)
        return;
    DialogPtr d = palette->dialogue;
    Rect cadre, contenu;
    CarboniseGetStrucRectDialog(d, &cadre);
    RectContenu(d, &contenu);
    if (!CouvreUnePalette(palette, contenu))
        return;
    Rect zone;
    GetRectEcranDeRectSansPalettes(&cadre, &zone);
    // The whole frame must fit on the screen, but covering is judged on contents. The search
    // therefore steps the frame's corner and moves the content by the same amount: with the frame
    // at 100 and the content at 110, trying 8 moves both by -92, the content going to 18.
    const int16_t w = Largeur(cadre), h = Hauteur(cadre);
    // The steps are counted in 32 bits so that adding the frame's size near the end of the 16-bit
    // range cannot wrap and keep the loop running.
    for (int32_t y = zone.top; y + h <= zone.bottom; y += kPasPlaceLibre)
        for (int32_t x = zone.left; x + w <= zone.right; x += kPasPlaceLibre) {
            Rect essai = contenu;
            _OffsetRect(&essai, (int16_t)(x - cadre.left), (int16_t)(y - cadre.top));
            if (CouvreUnePalette(palette, essai))
                continue;
            CarboniseMoveDialog(d, essai.left, essai.top, false);
            palette->rectFenetre = essai;
            return;
        }
}

void OuvrePalette(DescripteurPalette *palette, Boolean detachee, Boolean transition, Boolean opaque)
{
    if (!palette || palette->dialogue)
        return;
    // Noted before the palette is created, as a new window may change what is in front. It is
    // highlighted again below, so the document still looks active behind the palette.
    WindowPtr devant = GetFrontNonPaletteWindow();
    // Created unturned even when the palette is to open turned: the saved item rectangles must
    // come from this first dialog. ReorientePalette then turns it.
    DialogPtr d = CreeDialoguePalette(palette, detachee, 0, palette->caseZoom, palette->caseTaille);
    if (!d)
        return;
    if (opaque)
        TeloSetWindowTranslucentRatio(d, 0);
    // A saved place that is off the screens, after a change of monitor for example, is not used to
    // move the window. Only the help palette then has a default place of its own.
    if (RectDansEcran(&palette->rectFenetre)) {
        CarboniseMoveDialog(d, palette->rectFenetre.left, palette->rectFenetre.top, false);
        if (palette->id == kPaletteAide)
            TailleAidePalette(d, Largeur(palette->rectFenetre), Hauteur(palette->rectFenetre));
    } else if (palette->id == kPaletteAide) {
        PlaceAideEnBasAGauche(palette);
    }
    if (!palette->caseZoom || !palette->tournee) {
        if (palette->zoom != kZoomPaletteNormal)
            SetZoomPalette(palette, palette->zoom);
        MontreEtDessine(palette);
    } else {
        Decale(&palette->rectFenetre, kBarre, (int16_t)-kBarre);
        ReorientePalette(palette);
    }
    // A detached palette stays where its opener put it: it takes no part in snapping or in the
    // search for a free place.
    if (!detachee) {
        AjustePositionPalette(palette);
        PlaceLibrePalette(palette);
    }
    if (devant)
        HiliteFenetresNonPalette(devant);
    RedessineLanceur(palette->id);
    (void)transition;
    TeloSetDeferredShow(d, 0);
    InstalleSuiviSouris(palette->dialogue, &palette->suiviMolette);
}

void OuvrePaletteSiPermise(DescripteurPalette *palette, Boolean detachee, Boolean transition, Boolean opaque)
{
    if (palette && PaletteCompatibleDock(palette->id))
        OuvrePalette(palette, detachee, transition, opaque);
}

void OuvrePaletteId(int16_t id, Boolean transition)
{
    DescripteurPalette *p = GetPaletteParId(id);
    if (p && !p->ouverte && PaletteCompatibleDock(id))
        OuvrePalette(p, 0, transition, Opaque(id));
}

void FermePalette(DescripteurPalette *palette, Boolean rapide)
{
    if (!palette || !palette->dialogue)
        return;
    (void)rapide;
    // Mouse tracking is tied to the window, so it has to be removed while the window still exists.
    if (palette->suiviMolette) {
        RetireSuiviSouris(palette->suiviMolette);
        palette->suiviMolette = nullptr;
    }
    if (palette->rectItems) {
        DisposePtrMem((Ptr)palette->rectItems);
        palette->rectItems = nullptr;
    }
    // The place is read while there is still a window to ask, and serves for the next opening. The
    // Dispose slot also runs before the dialog goes, as it may need its items and its port.
    PrendRectFenetre(palette);
    AppelleSlot(palette, kSlotDispose);
    if (sSurvolId == palette->id)
        sSurvolId = 0;
    DisposeDialog(palette->dialogue);
    // A null dialog is what the walks of the list test to skip a closed palette. Left set, it
    // would send them into a freed window.
    palette->dialogue = nullptr;
    const int16_t idRes = IdRessource(palette->id);
    if (Handle h = GetResource(kTypeDLOG, idRes))
        ReleaseResource(h);
    if (Handle h = GetResource(kTypeDITL, idRes))
        ReleaseResource(h);
    if (Handle h = GetResource(kTypeDctb, idRes))
        ReleaseResource(h);
    palette->ouverte = 0;
    HiliteFenetresNonPalette(GetFrontNonPaletteWindow());
    RedessineLanceur(palette->id);
    if (palette->id == kPaletteAide)
        Prefs.IsLigneAide = 0;
    MetAJourMenus();
}

void FermePaletteId(int16_t id, Boolean rapide)
{
    DescripteurPalette *p = GetPaletteParId(id);
    if (p && p->ouverte)
        FermePalette(p, rapide);
}

void FermePaletteDeFenetre(WindowPtr fenetre) { FermePalette(GetPaletteDeFenetre(fenetre), 0); }

void BasculePaletteId(int16_t id)
{
    DescripteurPalette *p = GetPaletteParId(id);
    if (!p)
        return;
    if (p->ouverte)
        FermePalette(p, 0);
    else if (PaletteCompatibleDock(id))
        OuvrePalette(p, 0, 0, Opaque(id));
}

void OuvreFermeToutesPalettes(Boolean ouvrir)
{
    // Shown all at once, the palettes keep the places of their layout.
    const Boolean places = sPlacesGardees;
    // The former value is kept and put back, so that a call made while places are already held
    // does not release them too early.
    sPlacesGardees = true;
    for (DescripteurPalette *p = sTete; p; p = p->suivante) {
        if (p->id == kPaletteAide || p->id == kPaletteTextStyle)
            continue;
        if (ouvrir && !p->ouverte && PaletteCompatibleDock(p->id))
            OuvrePalette(p, 0, 1, Opaque(p->id));
        else if (!ouvrir && p->ouverte)
            FermePalette(p, 1);
    }
    sPlacesGardees = places;
    HiliteFenetresNonPalette(GetFrontNonPaletteWindow());
}

void SetZoomPalette(DescripteurPalette *palette, int16_t pourcent)
{
    if (!palette || !palette->zoomable)
        return;
    // The zoom is stored even when the palette is closed, and OuvrePalette applies it later. The
    // value is held between the minimum and the maximum; a palette that is not zoomable ignores
    // the call.
    palette->zoom = std::clamp<int16_t>(pourcent, kZoomPaletteMin, kZoomPaletteMax);
    if (palette->dialogue)
        RetailleSelonZoom(palette);
}

void ZoomParDefautPalette(WindowPtr fenetre)
{
    DescripteurPalette *p = GetPaletteDeFenetre(fenetre);
    if (!p || !p->zoomable)
        return;
    p->zoom = kZoomPaletteNormal;
    RetailleSelonZoom(p);
    AjustePositionPalette(p);
    EnregistreDispositionParDefaut();
}

// Callers flip tournee first; this brings the window into line with it. The old style rearranges
// the items in the same window. In the new style the title bar's side belongs to the window kind,
// so the dialog is disposed of and built again: Dispose and Init both run, and dialog pointers
// held from before become invalid.
void ReorientePalette(DescripteurPalette *palette)
{
    if (!palette || !palette->dialogue)
        return;
    DialogPtr d = palette->dialogue;
    if (palette->id == kPaletteAide) {
        TailleAidePalette(d, Largeur(palette->rectFenetre), Hauteur(palette->rectFenetre));
        return;
    }
    Rect avant;
    CarboniseGetContRectDialog(d, &avant);
    const int16_t orientation = Hauteur(avant) <= Largeur(avant) ? 1 : 0;
    ProcMiseEnPagePalette layout = Slot<ProcMiseEnPagePalette>(palette, kSlotLayout);
    if (!EstNouveauStylePalettes()) {
        // An answer of 0 means that the palette has laid itself out, and nothing more is done
        // here.
        if (layout && layout(d, orientation, 0) == 0)
            return;
        // A tall palette has its bar on top and becomes wide with the bar on the left; a wide one
        // goes the other way. The first margin pair is the old position of the items, the second
        // the new one.
        if (Hauteur(avant) > Largeur(avant))
            MiseEnPageParDefaut(palette, 0, kBarre, kBarre, 0);
        else
            MiseEnPageParDefaut(palette, kBarre, 0, 0, kBarre);
        MontreEtDessine(palette);
        return;
    }
    void *molette = palette->suiviMolette;
    if (molette) {
        RetireSuiviSouris(molette);
        palette->suiviMolette = nullptr;
    }
    PrendRectFenetre(palette);
    AppelleSlot(palette, kSlotDispose);
    DisposeDialog(d);
    palette->dialogue = nullptr;
    // The title bar passes between the side and the top, so the content's corner shifts by the
    // bar's 10 pixels each way. Turning twice brings it back to where it was.
    if (palette->tournee)
        Decale(&palette->rectFenetre, (int16_t)-kBarre, kBarre);
    else
        Decale(&palette->rectFenetre, kBarre, (int16_t)-kBarre);
    d = CreeDialoguePalette(palette, 0, palette->tournee, palette->caseZoom, palette->caseTaille);
    if (!d) {
        palette->ouverte = 0;
        return;
    }
    if (molette)
        InstalleSuiviSouris(d, &palette->suiviMolette);
    // An unturned dialog already has the layout of its resource, so only a turned one needs its
    // items transposed. The margins are all 0, as the new style has no bar among the items.
    Boolean defaut = palette->tournee;
    if (layout)
        defaut = layout(d, orientation, 0) != 0 && palette->tournee;
    if (defaut)
        MiseEnPageParDefaut(palette, 0, 0, 0, 0);
    MontreEtDessine(palette);
    // The rebuilt dialog is at 100 percent, so the palette's zoom has to be applied once more.
    if (palette->zoom != kZoomPaletteNormal)
        SetZoomPalette(palette, palette->zoom);
}

void AjustePositionPalette(DescripteurPalette *palette)
{
    if (!palette || !palette->dialogue)
        return;
    DialogPtr d = palette->dialogue;
    Rect r;
    RectContenu(d, &r);
    Rect s;
    CarboniseGetStrucRectDialog(d, &s);
    // Thickness of the frame on each side. Snapping compares frames but windows are moved by their
    // content, so these four values convert from one to the other.
    const int16_t mg = (int16_t)(r.left - s.left), mh = (int16_t)(r.top - s.top);
    const int16_t md = (int16_t)(s.right - r.right), mb = (int16_t)(s.bottom - r.bottom);
    const int16_t w = Largeur(r), h = Hauteur(r);
    auto Structure = [&] { s = Rect{(int16_t)(r.top - mh), (int16_t)(r.left - mg), (int16_t)(r.bottom + mb),
                                    (int16_t)(r.right + md)}; };
    if (Prefs.PaletteMagnetique && !EstExemptMagnet(palette->id)) {
        if (const Rect *tous = TeloGetScreensBound())
            RameneDans(&s, &r, *tous);
        for (DescripteurPalette *p = sTete; p; p = p->suivante) {
            if (p == palette || !p->dialogue || EstExemptMagnet(p->id))
                continue;
            Rect z = s;
            // A negative inset enlarges: a palette whose frame lies within 10 pixels of this one
            // is met too.
            InsetRect(&z, (int16_t)-kMagnet, (int16_t)-kMagnet);
            Rect t, i;
            CarboniseGetStrucRectDialog(p->dialogue, &t);
            if (!SectRect(&z, &t, &i))
                continue;
            const Rect &pr = p->rectFenetre;
            // An overlap wider than it is high means that the two meet along a horizontal edge, so
            // this palette goes above or below; otherwise it goes to the left or right. The side
            // is the half of the other palette in which this one's content starts. With the other
            // frame ending at 300 and a title 20 high, the content's top goes to 320 and the
            // frames touch.
            if (Hauteur(i) < Largeur(i)) {
                r.top = r.top < (pr.top + pr.bottom) / 2 ? (int16_t)(t.top - h - mb) : (int16_t)(t.bottom + mh);
                // Once stacked, left edges that differ by 10 pixels or less are lined up as well.
                if (std::abs(s.left - t.left) <= kMagnet)
                    r.left = (int16_t)(t.left + mg);
            } else {
                r.left = r.left < (pr.left + pr.right) / 2 ? (int16_t)(t.left - w - md) : (int16_t)(t.right + mg);
                if (std::abs(s.top - t.top) <= kMagnet)
                    r.top = (int16_t)(t.top + mh);
            }
            r.right = (int16_t)(r.left + w);
            r.bottom = (int16_t)(r.top + h);
            // The frame must follow at once, because the next palette in the list is compared with
            // the place just found.
            Structure();
        }
    }
    Structure();
    // Snapping may have pushed the palette past an edge, so staying on the screen has the last
    // word.
    Rect zone;
    GetRectEcranDeRect(&s, &zone);
    RameneDans(&s, &r, zone);
    CarboniseMoveDialog(d, r.left, r.top, false);
    palette->rectFenetre = r;
}

void RedimensionnePaletteBords(DescripteurPalette *palette, Boolean caseSeule, const Rect *rectDepart,
                               Point depart, Point courant, int16_t bords, int16_t largeurMin, int16_t hauteurMin)
{
    if (!palette || !rectDepart)
        return;
    const Rect &d = *rectDepart;
    int16_t saisis;
    // Edges are bits: 1 left, 2 top, 4 right, 8 bottom. From the grow box only right and bottom
    // can move. Otherwise the edges are found from where the press began, and a corner takes two
    // of them; bords keeps those the palette allows.
    if (caseSeule) {
        saisis = (int16_t)(bords & (4 | 8));
    } else {
        saisis = 0;
        if (depart.h <= d.left + 2)
            saisis |= 1;
        if (std::abs(depart.v - d.top) <= 3)
            saisis |= 2;
        if (std::abs(depart.h - d.right) <= 3)
            saisis |= 4;
        if (std::abs(depart.v - d.bottom) <= 3)
            saisis |= 8;
        saisis = (int16_t)(saisis & bords);
    }
    const int16_t dh = (int16_t)(courant.h - depart.h), dv = (int16_t)(courant.v - depart.v);
    Rect r = d;
    // Only the edge held moves, and it stops where the palette would become narrower than its
    // minimum. From 100 to 300 with a minimum of 80, a drag of 150 to the right asks for 250 and
    // gets 220. Counting from the starting rectangle avoids drift during the drag.
    if (saisis & 1)
        r.left = std::min<int16_t>((int16_t)(d.left + dh), (int16_t)(r.right - largeurMin));
    if (saisis & 2)
        r.top = std::min<int16_t>((int16_t)(d.top + dv), (int16_t)(r.bottom - hauteurMin));
    if (saisis & 4)
        r.right = std::max<int16_t>((int16_t)(d.right + dh), (int16_t)(r.left + largeurMin));
    if (saisis & 8)
        r.bottom = std::max<int16_t>((int16_t)(d.bottom + dv), (int16_t)(r.top + hauteurMin));
    palette->rectFenetre = r;
}

// Floating layer -------------------------------------------------------------

Boolean EstFenetrePalette(WindowPtr fenetre)
{
    return fenetre && CarboniseGetMagicDialog(fenetre) == kMarquePalette;
}

WindowPtr GetFrontNonPaletteWindow(void)
{
    for (WindowPeek w = (WindowPeek)GetWindowList(); w; w = w->nextWindow)
        if (w->visible && !EstFenetrePalette(w) && !EstBulleAide(w))
            return w;
    return nullptr;
}

// The window list runs from front to back, so the last palette met is the rearmost one.
WindowPtr GetFenetreDerrierePalettes(void)
{
    WindowPtr derniere = nullptr;
    for (WindowPeek w = (WindowPeek)GetWindowList(); w; w = w->nextWindow)
        if (EstFenetrePalette(w))
            derniere = w;
    return derniere;
}

// Tells whether the window is the first that counts, once help bubbles, hidden windows and, on
// request, palettes are passed over.
Boolean EstFenetreDevant(WindowPtr fenetre, Boolean palettesAussi)
{
    for (WindowPeek w = (WindowPeek)GetWindowList(); w; w = w->nextWindow) {
        if (EstBulleAide(w) || !w->visible)
            continue;
        if (!palettesAussi && EstFenetrePalette(w))
            continue;
        return w == fenetre;
    }
    return false;
}

void DesactiveFenetre(WindowPtr fenetre)
{
    if (!fenetre || !fenetre->hilited)
        return;
    HiliteWindow(fenetre, false);
    CurDeactivate = fenetre;
    if (GetDocumentFromWindow(fenetre))
        ActiveControlesDocument(fenetre, false);
}

// Leaves at most one document window highlighted; null turns them all off. Windows already in the
// right state are skipped, so their scroll bars are not redrawn for nothing.
void HiliteFenetresNonPalette(WindowPtr fenetre)
{
    for (WindowPeek w = (WindowPeek)GetWindowList(); w; w = w->nextWindow) {
        if (EstFenetrePalette(w) || EstBulleAide(w))
            continue;
        const Boolean allume = w == fenetre;
        if ((w->hilited != 0) == allume)
            continue;
        HiliteWindow(w, allume);
        if (allume)
            CurActivate = w;
        else
            CurDeactivate = w;
        if (GetDocumentFromWindow(w))
            ActiveControlesDocument(w, allume);
    }
}

void SelectFenetreSousPalettes(WindowPtr fenetre)
{
    if (!fenetre)
        return;
    // The old style keeps palettes in front by hand: the document goes behind the rearmost one
    // instead of to the front, and its highlight is then set explicitly, since SendBehind does not
    // select.
    if (!EstNouveauStylePalettes()) {
        if (!EstFenetrePalette(fenetre)) {
            if (WindowPtr derriere = GetFenetreDerrierePalettes())
                SendBehind(fenetre, derriere);
            else
                SelectWindow(fenetre);
            HiliteFenetresNonPalette(fenetre);
        }
    } else {
        SelectWindow(fenetre);
    }
    MetAJourMenus();
    if (DockActif())
        MetAJourIconeDock(-1, 1);
}

void RameneFenetresFlottantes(void)
{
    WindowPtr devant = FrontWindow();
    if (!devant || CarboniseGetMagicDialog(devant) != TELO_FOURCC('C', 't', 'x', 't'))
        return;
    WindowPtr precedente = nullptr;
    for (DescripteurPalette *p = sTete; p; p = p->suivante) {
        if (!p->dialogue)
            continue;
        // The first palette of the list comes to the front and each following one goes just behind
        // the one before, so the stack ends in list order.
        if (!precedente)
            BringToFront(p->dialogue);
        else
            SendBehind(p->dialogue, precedente);
        precedente = p->dialogue;
    }
    DesactiveFenetre(devant);
}

void EnvoieFenetresFlottantesDerriere(void)
{
    WindowPtr precedente = nullptr;
    for (WindowPeek w = (WindowPeek)GetWindowList(); w;) {
        // Read before the window moves, because selecting or sending it behind another relinks the
        // list and the walk would lose its way.
        WindowPeek suivante = w->nextWindow;
        if (CarboniseGetMagicDialog(w) == TELO_FOURCC('C', 't', 'x', 't')) {
            if (!precedente)
                SelectWindow(w);
            else
                SendBehind(w, precedente);
            precedente = w;
        }
        w = suivante;
    }
}

void MontrePalettesFlottantes(Boolean montrer)
{
    if (TeloIsSystemManagePalettesHide())
        return;
    for (DescripteurPalette *p = sTete; p; p = p->suivante)
        if (p->dialogue)
            ShowHide(p->dialogue, montrer);
}

void ActiveControlesDocument(WindowPtr fenetre, Boolean actif)
{
    SDoc *doc = GetDocumentFromWindow(fenetre);
    if (!doc)
        return;
    DialogPtr d = GetDialogFromWindow(fenetre);
    for (SDoc *pane = GetMasterPane(doc); pane; pane = GetNextPane(pane)) {
        ControlHandle h = nullptr, v = nullptr;
        GetAscenseursPane(pane, &h, &v);
        // 255 draws a control as inactive and 0 as normal.
        if (h)
            HiliteControl(h, actif ? 0 : 255);
        if (v)
            HiliteControl(v, actif ? 0 : 255);
        const int16_t base = (int16_t)pane->baseItems;
        RedessineItem(d, (int16_t)(base + 4));
        RedessineItem(d, (int16_t)(base + 5));
    }
}
// The palette's whole port erased with its dialog's background.
static void EffacePortPalette(DescripteurPalette *p)
{
    GrafPtr port = GetPortPalette(p);
    if (!port)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(p);
    EffaceRectFondPalette(p, &port->portRect);
    _SetPort(avant);
}


// Enabling and redrawing ---------------------------------------------------------

void AfficheToutesPalettes(Boolean actives)
{
    actives = actives ? 1 : 0;
    if (sPalettesActives == actives)
        return;
    // Set before the loop, because RedessineDialogue and the palettes' own drawing read it to
    // decide on the grey.
    sPalettesActives = actives;
    for (DescripteurPalette *p = sTete; p; p = p->suivante) {
        if (p->id == kPaletteDock)
            ActiveDocks(actives);
        if (!p->dialogue)
            continue;
        if (!actives) {
            if (p->id == kPaletteAide || p->activeSiDesactivees)
                continue;
            GrafPtr avant = nullptr;
            GetPort(&avant);
            SetPortPalette(p);
            Rect r;
            CarboniseGetContRectDialog(p->dialogue, &r);
            _OffsetRect(&r, (int16_t)-r.left, (int16_t)-r.top);
            GriseRect(&r);
            _SetPort(avant);
        } else {
            if (p->id == kPaletteVuMetre || p->id == kPaletteClavier)
                EffacePortPalette(p);
            Rect r;
            CarboniseGetContRectDialog(p->dialogue, &r);
            _OffsetRect(&r, (int16_t)-r.left, (int16_t)-r.top);
            CarboniseInvalRectDialog(p->dialogue, &r);
            if (DockActif())
                MetAJourIconeDock(p->id, 0);
            // The veil was painted over the pixels, so enabling means drawing everything again:
            // the palette's own state first, then the dialog, then the shortcuts on it.
            AppelleSlot(p, kSlotDraw);
            RedessineDialogue(p);
            RedessineRaccourcisPalette(p->id);
        }
    }
}

Boolean GetPalettesVisibles(void) { return sPalettesActives; }

// Sets the state without drawing. A later AfficheToutesPalettes with the same value returns at
// once and does not draw either.
void SetPalettesActivesDemarrage(Boolean actives) { sPalettesActives = actives ? 1 : 0; }

void CachePalettesTemporairement(void)
{
    Boolean une = false;
    for (DescripteurPalette *p = sTete; p; p = p->suivante)
        une = une || p->ouverte;
    // With nothing open, the marks are left as they are, so a second hiding does not forget what
    // the first one closed.
    if (!une)
        return;
    for (DescripteurPalette *p = sTete; p; p = p->suivante) {
        // Noted before FermePalette clears ouverte. The dock's own window is marked but not
        // closed.
        p->cacheePourLInstant = p->ouverte;
        if (!p->dialogue)
            continue;
        CarboniseGetStrucRectDialog(p->dialogue, &p->rectFenetre);
        if (!EstFenetreDock(p->dialogue))
            FermePalette(p, 1);
    }
}

void RestaurePalettesCachees(void)
{
    // Shown again where they were.
    const Boolean places = sPlacesGardees;
    sPlacesGardees = true;
    for (DescripteurPalette *p = sTete; p; p = p->suivante) {
        if (!p->cacheePourLInstant)
            continue;
        if (!(p->dialogue && EstFenetreDock(p->dialogue)) && !p->ouverte)
            OuvrePaletteSiPermise(p, 0, 1, Opaque(p->id));
        // Cleared even when the palette could not be opened in the present dock mode; it will not
        // come back by itself later.
        p->cacheePourLInstant = 0;
    }
    sPlacesGardees = places;
    if (DockActif())
        RedessineTousDocks();
}

void RedessinePaletteId(int16_t id)
{
    DescripteurPalette *p = GetPaletteParId(id);
    // The dock's icon may show the palette's state while the palette itself is closed, so it is
    // updated before the test on the dialog.
    if (DockActif())
        MetAJourIconeDock(id, 0);
    if (p && p->dialogue) {
        AppelleSlot(p, kSlotDraw);
        RedessineDialogue(p);
    }
    RedessineRaccourcisPalette(id);
}

void RedessinePalettesUtilisateur(void)
{
    for (int16_t id = kPremierePaletteUtilisateur; id <= kDernierePaletteUtilisateur; id++)
        RedessinePaletteId(id);
}

void RedessineToutesPalettes(void)
{
    if (!sRedessinActif)
        return;
    // Closed palettes are called as well, with a null dialog.
    for (DescripteurPalette *p = sTete; p; p = p->suivante)
        AppelleSlot(p, kSlotDraw);
}

void RafraichitToutesPalettes(void)
{
    for (DescripteurPalette *p = sTete; p; p = p->suivante)
        if (p->dialogue)
            AppelleSlot(p, kSlotRefresh);
}

void RedessineDialoguesPalettes(void)
{
    for (DescripteurPalette *p = sTete; p; p = p->suivante)
        RedessineDialogue(p);
}

void RedessinePalette(int16_t id)
{
    // ClignotePalette passes 0 here when no palette was blinking.
    if (id < 1)
        return;
    DescripteurPalette *p = GetPaletteParId(id);
    if (!p || !p->dialogue)
        return;
    EffacePortPalette(p);
    RedessineDialogue(p);
}

void SuspendRedessinPalettes(void) { sRedessinActif = 0; }
void ReprendRedessinPalettes(void) { sRedessinActif = 1; }

void ClignotePalette(int16_t id)
{
    // Asking again for the palette that is already blinking does not prolong the blink.
    if (id < 1 || id == sPaletteClignotee)
        return;
    // Only one palette blinks at a time; redrawing the former one removes its frame.
    RedessinePalette(sPaletteClignotee);
    DescripteurPalette *p = GetPaletteParId(id);
    if (!p || !p->ouverte) {
        sPaletteClignotee = 0;
        return;
    }
    if (GrafPtr port = GetPortPalette(p)) {
        GrafPtr avant = nullptr;
        GetPort(&avant);
        SetPortPalette(p);
        Rect r = port->portRect;
        PenSize(4, 4);
        const RGBColor vert = {0, 65535, 20480};
        RGBForeColor(&vert);
        _FrameRect(&r);
        PenNormal();
        ForeColor(33);
        _SetPort(avant);
    }
    sPaletteClignotee = id;
    sFinClignotement = TickCount() + kDureeClignotement;
}

void ClignotePaletteCommande(int16_t item)
{
    const int16_t id = IdPaletteItemMenu(item);
    if (id > 0)
        ClignotePalette(id);
}

void FinClignotementPalette(void)
{
    if (sPaletteClignotee && TickCount() >= sFinClignotement) {
        RedessinePalette(sPaletteClignotee);
        sPaletteClignotee = 0;
    }
}

// Document placement ---------------------------------------------------------------

void GetZoneLibrePalettes(WindowPtr fenetre, Rect *zone)
{
    Rect e;
    GetRectEcranFenetre(fenetre, &e);
    sMeilleureZone = Rect{0, 0, 0, 0};
    // The middle half of the screen in each direction. On a screen of 1920 by 1080 it runs from
    // 480 to 1440 across and from 270 to 810 down.
    const Rect centre = {(int16_t)(e.top + Hauteur(e) * 25 / 100), (int16_t)(e.left + Largeur(e) * 25 / 100),
                         (int16_t)(e.top + Hauteur(e) * 75 / 100), (int16_t)(e.left + Largeur(e) * 75 / 100)};
    int16_t nb = 0;
    for (DescripteurPalette *p = sTete; p; p = p->suivante)
        nb++;
    // Should the allocation fail, the search runs with no palette to avoid and gives the whole
    // screen.
    DescripteurPalette **evitees = nb ? (DescripteurPalette **)NewPtrMem((Size)sizeof(void *) * nb,
                                                                         TELO_FOURCC('z', 'o', 'n', 'e'))
                                      : nullptr;
    int16_t n = 0;
    if (evitees)
        for (DescripteurPalette *p = sTete; p; p = p->suivante) {
            if (!p->dialogue || !p->evitee)
                continue;
            Rect t, i;
            CarboniseGetStrucRectDialog(p->dialogue, &t);
            // A palette over the middle of the screen is not avoided: going around it would leave
            // only a side strip for the document.
            if (!SectRect(&t, &centre, &i))
                evitees[n++] = p;
        }
    Recherche(e, 0, evitees, n);
    if (evitees)
        DisposePtrMem((Ptr)evitees);
    if (Largeur(sMeilleureZone) >= kZoneMin && Hauteur(sMeilleureZone) >= kZoneMin) {
        *zone = sMeilleureZone;
    } else {
        *zone = e;
        InsetRect(zone, kMargeZone, kMargeZone);
    }
}

Boolean PaletteCouvreRect(const Rect *r)
{
    if (!r || EmptyRect(r))
        return false;
    for (DescripteurPalette *p = sTete; p; p = p->suivante) {
        if (!p->dialogue || !p->evitee)
            continue;
        Rect t, i;
        RectStructure(p, &t);
        if (SectRect(&t, r, &i))
            return true;
    }
    return false;
}

// Input ----------------------------------------------------------------------------

void ClicDansPalette(DialogPtr dialogue, int16_t item, Boolean selectionner, EventRecord *evenement)
{
    DescripteurPalette *p = GetPaletteDeDialogue(dialogue);
    if (!p)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // The dock handles its own clicks and goes first, before the tests on items and on the enabled
    // state.
    if (EstFenetreDock(dialogue)) {
        SetPortPalette(p);
        ClicDansDock(GetObjetDock(), evenement);
        _SetPort(avant);
        return;
    }
    // In the old style a click may bring the palette's window forward, so the front document is
    // noted now and selected again at the end.
    SDoc *document = Prefs.PaletteAncienStyle ? GetFrontDocument() : nullptr;
    SetPortPalette(p);
    if (item < kPremierItemPalette) {
        if (p->caseZoom && GetNbClics() >= 1) {
            p->tournee ^= 1;
            // In the new style this replaces the dialog. From here on the parameter may point to a
            // disposed window, and p->dialogue is the one to use.
            ReorientePalette(p);
            AjustePositionPalette(p);
        } else {
            if (selectionner)
                SelectWindow(dialogue);
            if (p->id != kPaletteDock) {
                _SetPort(avant);
                DeplacePalette(p);
                GetPort(&avant);
            }
        }
        EnregistreDispositionParDefaut();
    } else if (ProcItemPalette itemHit = Slot<ProcItemPalette>(p, kSlotItemHit)) {
        // Disabled palettes ignore clicks, except those flagged to stay active and the help
        // palette below.
        if (sPalettesActives || p->activeSiDesactivees) {
            const Boolean commande = evenement ? (evenement->modifiers & cmdKey) != 0 : IsCommandKeyDown();
            if (commande && p->copiable) {
                GlisseItemVersPaletteUser(p, item);
            } else {
                if (selectionner)
                    SelectWindow(dialogue);
                SetPortPalette(p);
                itemHit(p->dialogue, item);
                RedessineRaccourcisPalette(p->id);
            }
        } else if (p->id == kPaletteAide) {
            itemHit(p->dialogue, item);
        }
    }
    _SetPort(avant);
    if (document && document->dialogue)
        SelectFenetreEtPalettes(GetDialogWindow(document->dialogue));
}

void DeplacePalette(DescripteurPalette *palette)
{
    if (!palette || !palette->dialogue || palette->id == kPaletteDock)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(palette);
    Point souris;
    TeloGetMouseGlobal(&souris);
    Rect limite = {-32000, -32000, 32000, 32000};
    if (const Rect *tous = TeloGetScreensBound())
        limite = *tous;
    AjusteRectZoneEcran(&limite);
    // A press already released leaves nothing to follow.
    if (Button())
        CarboniseDragDialog(palette->dialogue, souris, &limite);
    PrendRectFenetre(palette);
    // Snapping is done once, on release, from the place where the drag ended; the result is what
    // gets saved with the layout.
    AjustePositionPalette(palette);
    _SetPort(avant);
    EnregistreDispositionParDefaut();
}

void BasculeSensPalette(WindowPtr fenetre)
{
    DescripteurPalette *p = GetPaletteDeFenetre(fenetre);
    if (!p || !p->caseZoom)
        return;
    p->tournee ^= 1;
    ReorientePalette(p);
    AjustePositionPalette(p);
    EnregistreDispositionParDefaut();
}

void ZoomPaletteSouris(WindowPtr fenetre)
{
    DescripteurPalette *p = GetPaletteDeFenetre(fenetre);
    if (!p || !p->zoomable || !p->dialogue)
        return;
    Point depart;
    TeloGetMouseGlobal(&depart);
    const int16_t zoomDepart = p->zoom;
    int16_t dernier = zoomDepart;
    while (BoutonEncoreEnfonce()) {
        Point souris;
        TeloGetMouseGlobal(&souris);
        // One percent for each pixel, right and down adding, left and up taking away. From 100
        // percent, 30 to the right and 10 up gives 120. Counting from the starting point lets the
        // mouse go past a limit and come back without a jump.
        const int32_t z = zoomDepart + (souris.h - depart.h) + (souris.v - depart.v);
        p->zoom = (int16_t)std::clamp<int32_t>(z, kZoomPaletteMin, kZoomPaletteMax);
        if (p->zoom != dernier) {
            RetailleSelonZoom(p);
            dernier = p->zoom;
        }
        // This loop holds the main thread until the button is released, so the open palettes are
        // refreshed from here.
        RafraichitToutesPalettes();
    }
    // The release may come before the first step: the last place counts.
    Point souris;
    TeloGetMouseGlobal(&souris);
    const int32_t z = zoomDepart + (souris.h - depart.h) + (souris.v - depart.v);
    p->zoom = (int16_t)std::clamp<int32_t>(z, kZoomPaletteMin, kZoomPaletteMax);
    if (p->zoom != dernier)
        RetailleSelonZoom(p);
    AjustePositionPalette(p);
    EnregistreDispositionParDefaut();
}

void FermePaletteEtSauve(WindowPtr fenetre, Boolean rapide)
{
    DescripteurPalette *p = GetPaletteDeFenetre(fenetre);
    if (p && p->ouverte)
        FermePalette(p, rapide);
    EnregistreDispositionParDefaut();
}

void ClicTaillePalette(WindowPtr fenetre)
{
    DescripteurPalette *p = GetPaletteDeFenetre(fenetre);
    // A null result also covers a window that is no palette, which is why p can be used without a
    // test below.
    ProcItemPalette itemHit = Slot<ProcItemPalette>(p, kSlotItemHit);
    if (!itemHit)
        return;
    if (!sPalettesActives && !p->activeSiDesactivees)
        return;
    SelectWindow(fenetre);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(p);
    itemHit(p->dialogue, kItemCaseTaille);
    _SetPort(avant);
    EnregistreDispositionParDefaut();
}

void AideSurvolPalette(DialogPtr dialogue, int16_t item)
{
    DescripteurPalette *p = GetPaletteDeDialogue(dialogue);
    if (!p || p->id == kPaletteDock)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(p);
    if (item < kPremierItemPalette) {
        // A new-style palette has no close box of its own in the drag bar.
        AfficheAideItem(p->caseZoom ? 75 : 77);
    } else if (ProcItemPalette hover = Slot<ProcItemPalette>(p, kSlotHover)) {
        hover(dialogue, item);
    }
    _SetPort(avant);
}

void SurvolPaletteUtilisateur(WindowPtr fenetre)
{
    DescripteurPalette *p = GetPaletteDeFenetre(fenetre);
    if (!p || !EstIdPaletteUtilisateur(p->id) || !p->dialogue)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(p);
    Point souris;
    GetMouse(&souris);
    const int16_t item = (int16_t)(FindDItem(p->dialogue, souris) + 1);
    if (item == 3) {
        const int16_t cellule = RaccourciSousPoint(p, souris);
        // The mouse may stay on one cell for many calls; drawing only on a change avoids flicker.
        // The former cell is restored before the new one is lit, as only one pair of id and cell
        // is remembered.
        if (cellule != sSurvolCase || p->id != sSurvolId) {
            FinSurvolPaletteUtilisateur();
            if (cellule >= 0) {
                SetDessinSousSouris(true);
                DessineRaccourci(p, cellule, true);
                SetDessinSousSouris(false);
                sSurvolId = p->id;
                sSurvolCase = cellule;
            }
        }
    }
    _SetPort(avant);
}

void FinSurvolPaletteUtilisateur(void)
{
    if (!sSurvolId)
        return;
    DescripteurPalette *p = GetPaletteParId(sSurvolId);
    if (p && p->dialogue) {
        GrafPtr avant = nullptr;
        GetPort(&avant);
        SetPortPalette(p);
        if (EstIdPaletteUtilisateur(p->id))
            DessineRaccourci(p, sSurvolCase, false);
        else
            RedessineItem(p->dialogue, sSurvolCase);
        _SetPort(avant);
    }
    // Forgotten even when the palette has closed meanwhile, so that no later call draws in a
    // window that is gone.
    sSurvolId = 0;
    sSurvolCase = -1;
}

void RedessinePaletteMiseAJour(WindowPtr fenetre)
{
    DescripteurPalette *p = GetPaletteDeFenetre(fenetre);
    if (!p)
        return;
    AppelleSlot(p, kSlotDraw);
    // The Draw slot paints the palette as enabled, so the grey has to be laid over it afterwards.
    if (!sPalettesActives && !p->activeSiDesactivees && p->id != kPaletteAide) {
        GrafPtr avant = nullptr;
        GetPort(&avant);
        SetPortPalette(p);
        Rect r;
        CarboniseGetContRectDialog(p->dialogue, &r);
        _OffsetRect(&r, (int16_t)-r.left, (int16_t)-r.top);
        GriseRect(&r);
        _SetPort(avant);
    }
}


// The playing service runs the palettes' timers and ends their blinking
// from before main runs.
[[maybe_unused]] static const bool sServicesInstalles =
    (InstalleServiceInterfaceLecture(kServiceMinuteriesPalettes, RafraichitToutesPalettes),
     InstalleServiceInterfaceLecture(kServiceClignotementPalettes, FinClignotementPalette), true);
