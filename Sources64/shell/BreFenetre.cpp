// Layout and sizing of score windows.
#include "BreFenetre.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BrePanes.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BrePalettes.h"
#include "Portees.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "DialogPlacement.h"
#include "EcransFenetres.h"
#include "EventWait.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "BREPOBJ.h"
#include "MouseKeys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Turns a window size into dialog item rectangles for each score pane, and keeps the front-to-back
// list of application windows. Resizing, zooming, growing, fitting and the placement stored in a
// file mostly compute a global content rectangle, then pass through DeplaceEtRetaille and
// RetailleFenetreDocument, which ends in PlacePane or PlaceToutesPanes. PlacePane writes
// rectContenu, which GetRectCorpsPane reads back. The list half keeps its records packed in one
// static array, shifted on insertion and removal and reordered to match the Window Manager when
// the count is asked for.
enum { kEpaisseur = 16, kHauteurMin = 32, kLargeurMin = 64, kChaineSansPages = 452 };

// Clamps to plus or minus 32767 before narrowing, so a large coordinate sticks at the edge instead
// of wrapping to the other sign: 40000 becomes 32767, where a plain cast would give -25536.
static int16_t Borne(int32_t v) { return (int16_t)(v < -32767 ? -32767 : (v > 32767 ? 32767 : v)); }

// Reads the body that PlacePane last stored, narrowing its 32-bit coordinates to a Rect. A null
// pane gives an empty rectangle, so the output is filled in either case.
void GetRectCorpsPane(SDoc *pane, Rect *rect)
{
    if (!pane) {
        *rect = Rect{0, 0, 0, 0};
        return;
    }
    const LongRect &c = pane->rectContenu;
    *rect = Rect{Borne(c.top), Borne(c.left), Borne(c.bottom), Borne(c.right)};
}

// Changes an item's rectangle only: SetDItem also wants the type and handle, so they are read
// first and passed back unchanged.
static void PlaceItem(DialogPtr dialogue, int16_t item, const Rect *r)
{
    int16_t type;
    Handle h;
    Rect ancien;
    GetDItem(dialogue, item, &type, &h, &ancien);
    SetDItem(dialogue, item, type, h, r);
}

// Every staff kind's screen metrics at the resolution the pane draws with:
// the staves of a score just read carry those of whatever resolution was
// current when they were made.
static void MetAJourMetriquesEcran(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (portee && (*portee)->procs.InitMetriques)
            (*portee)->procs.InitMetriques(portee);
    }
    MetAJourLargeurEntetePartition(partition);
}

// Works on the part of the rectangle that lies inside the window. For a score pane of 400 by 600
// at 0,0, left to right, with a header width w of 100, the body is 0..384 by 0..584, the
// horizontal bar takes rows 384..400 from column 100 to 584, the navigation bar columns 0..100 of
// the same rows, and the corner button the last 16 by 16 pixels.
void PlacePane(SDoc *pane, const Rect *rect)
{
    if (!pane || !pane->dialogue || !rect)
        return;
    GrafPtr ancien;
    // The port is changed below for the whole layout and put back on the last line, so a new early
    // return after this point must restore it too.
    GetPort(&ancien);
    SetPortDocument(pane);
    FermeOffscreenCacheDocument(pane);
    DialogPtr dialogue = pane->dialogue;
    Rect fenetre;
    GetRectFenetreDocument(pane, &fenetre);
    Rect r;
    SectRect(rect, &fenetre, &r);
    // r stays the full clipped rectangle, since the bars, buttons and the final invalidation are
    // measured from it; only corps is cut down. The vertical strip comes off the left side in a
    // right-to-left layout.
    Rect corps = r;
    corps.bottom = (int16_t)(corps.bottom - kEpaisseur);
    if (TeloIsRightToLeft())
        corps.left = (int16_t)(corps.left + kEpaisseur);
    else
        corps.right = (int16_t)(corps.right - kEpaisseur);
    // A rectangle thinner than a scroll bar would otherwise give a body whose bottom lies above
    // its top, or whose right lies before its left.
    if (corps.bottom < corps.top)
        corps.bottom = corps.top;
    if (corps.right < corps.left)
        corps.right = corps.left;
    const int16_t w = GetLargeurEnTete(pane, &r);
    // The resolution is set before the staves' screen metrics are recomputed further down, as
    // those depend on the resolution current at that moment.
    if (pane->partitionCourante)
        SetResolutionPartition(pane->partitionCourante);
    // A pane's items are numbered from its own base, which lets several panes share one dialog.
    // They are hidden while they move and shown again once they have their new rectangles.
    const int16_t base = (int16_t)pane->baseItems;
    for (int16_t i = 1; i <= kItemsParPane; i++)
        HideDItem(dialogue, (int16_t)(base + i));
    // Documents of a non-zero kind have their body pinned to the window's corner and give up 64
    // more pixels at the bottom for the two buttons placed below: with r.bottom at 400 the body
    // ends at 320 rather than 384.
    if (pane->genre != 0) {
        corps.top = 0;
        corps.left = 0;
        corps.bottom = (int16_t)(corps.bottom - 64);
        if (corps.bottom < 0)
            corps.bottom = 0;
    }
    // The fields of a LongRect run left, right, top, bottom, unlike those of a Rect, which run
    // top, left, bottom, right. Copying a braced list from one type to the other would swap edges.
    pane->rectContenu = LongRect{corps.left, corps.right, corps.top, corps.bottom};
    PlaceItem(dialogue, (int16_t)(base + kItemVuePane), &corps);
    // The horizontal bar starts after the navigation bar.
    Rect h = {corps.bottom, (int16_t)(corps.left + w), (int16_t)(corps.bottom + kEpaisseur), corps.right};
    // A navigation bar wider than the body leaves an empty horizontal bar instead of an inverted
    // one.
    if (h.right < h.left)
        h.right = h.left;
    PlaceItem(dialogue, (int16_t)(base + kItemAscenseurHPane), &h);
    if (pane->genre != 0) {
        // Both buttons are 100 by 20 and hang from the bottom right corner, 22 pixels in and 22
        // apart: with r.right at 600, they span 478..578 and 356..456.
        Rect b5 = {(int16_t)(r.bottom - 32), (int16_t)(r.right - 122), (int16_t)(r.bottom - 12), (int16_t)(r.right - 22)};
        Rect b6 = {(int16_t)(r.bottom - 32), (int16_t)(r.right - 244), (int16_t)(r.bottom - 12), (int16_t)(r.right - 144)};
        PlaceItem(dialogue, 5, &b5);
        PlaceItem(dialogue, 6, &b6);
        ShowDItem(dialogue, 5);
        ShowDItem(dialogue, 6);
    }
    PlaceControlesEnTete(pane);
    if (w > 0) {
        Rect barre = {(int16_t)(r.bottom - kEpaisseur), r.left, r.bottom, (int16_t)(r.left + w)};
        PlaceItem(dialogue, (int16_t)(base + kItemBarrePane), &barre);
    }
    Rect coin = {(int16_t)(r.bottom - kEpaisseur), (int16_t)(r.right - kEpaisseur), r.bottom, r.right};
    PlaceItem(dialogue, (int16_t)(base + kItemCoinPane), &coin);
    for (int16_t i = 1; i <= 5; i++)
        if (pane->genre == 0 || i != 5)
            ShowDItem(dialogue, (int16_t)(base + i));
    // These calls come after rectContenu and the items have their new values, and the scroll bars
    // are updated once the staff rectangles have been computed. The invalidation comes last, so
    // that drawing finds the finished layout.
    RecalculeGeometriePortees(pane->partitionCourante);
    MetAJourMetriquesEcran(pane->partitionCourante);
    CalculeRectsPortees(pane);
    MetAJourAscenseursPanes(pane->partitionCourante);
    InvalideRectDocument(pane, &r);
    _SetPort(ancien);
}

// Accepts any pane of the document, since it starts from the master. The fractions are recorded
// after the layout, as they must describe the new rectangles and not the previous ones.
void RecalculeDispositionFenetre(SDoc *doc)
{
    SDoc *master = GetMasterPane(doc);
    if (!master || !master->dialogue)
        return;
    Rect fenetre;
    GetRectFenetreDocument(master, &fenetre);
    PlacePane(master, &fenetre);
    for (SDoc *p = master; p; p = p->paneSuivante)
        MemoriseRectRelatifPane(p);
}

// Clears the stored body first, so that the layout starts without the old rectangle.
void RestaureFenetreDocument(SDoc *doc)
{
    if (!doc)
        return;
    doc->rectContenu = LongRect{0, 0, 0, 0};
    RecalculeDispositionFenetre(doc);
}

// SizeWindow is told not to add to the update region. For a non-score document, PlacePane
// invalidates the area and the dialog is drawn at once; a score document has all its panes placed
// again.
void RetailleFenetreDocument(DialogPtr dialogue, int16_t largeur, int16_t hauteur)
{
    SDoc *doc = GetDocumentFromDialog(dialogue);
    if (!doc)
        return;
    SizeWindow(GetDialogWindow(dialogue), largeur, hauteur, false);
    if (doc->genre != 0) {
        Rect r = {0, 0, hauteur, largeur};
        PlacePane(doc, &r);
        DrawDialog(dialogue);
        return;
    }
    PlaceToutesPanes(doc);
}

void AgranditFenetreDocument(DialogPtr dialogue)
{
    SDoc *doc = GetDocumentFromDialog(dialogue);
    if (!doc)
        return;
    WindowPtr w = GetDialogWindow(dialogue);
    Rect ecran;
    GetRectEcranPrincipal(&ecran);
    // GrowWindow reads this as limits and not as a place: top and left are the smallest height and
    // width, bottom and right the largest.
    Rect limites = {kHauteurMin, kLargeurMin, ecran.bottom, ecran.right};
    Point souris;
    // GetMouse answers in the current port's coordinates and LocalToGlobal converts from that same
    // port, so the result is right whichever port is current.
    GetMouse(&souris);
    LocalToGlobal(&souris);
    // Zero means that the size did not change. Otherwise the high word is the height and the low
    // word the width: 0x01900258 gives 400 high by 600 wide.
    const int32_t taille = GrowWindow(w, souris, &limites);
    if (taille == 0)
        return;
    int16_t hauteur = (int16_t)(taille >> 16), largeur = (int16_t)(taille & 0xFFFF);
    // A frame that would start above the usable area moves down, and the
    // window is shortened by as much.
    if (w->strucRgn && *w->strucRgn) {
        // The box is copied out of the region because the calls below may move or change it.
        const Rect cadre = (*w->strucRgn)->rgnBBox;
        Rect zone;
        GetRectEcranFenetre(w, &zone);
        // With a usable area starting at 40 and a frame starting at 25, d is 15: the window goes
        // down 15 pixels and loses 15 in height, so its bottom edge stays where the user dragged
        // it.
        if (cadre.top < zone.top) {
            const int16_t d = (int16_t)(zone.top - cadre.top);
            // _MoveWindow places the content corner, not the frame, so the origin of the window's
            // own port is converted to global coordinates and only its vertical part is shifted.
            Point origine = {0, 0};
            GrafPtr ancien;
            GetPort(&ancien);
            _SetPort(GetDialogPort(dialogue));
            LocalToGlobal(&origine);
            _SetPort(ancien);
            _MoveWindow(w, origine.h, (int16_t)(origine.v + d), false);
            hauteur = (int16_t)(hauteur - d);
        }
    }
    RetailleFenetreDocument(dialogue, largeur, hauteur);
}

// The document must have a dialog; callers check this. LocalToGlobal converts from the current
// port, so the window's port is made current for the two corners and the caller's port is then
// restored.
static void RectContenuGlobal(SDoc *doc, Rect *r)
{
    GetRectFenetreDocument(doc, r);
    Point hautGauche = {r->top, r->left}, basDroite = {r->bottom, r->right};
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(doc->dialogue));
    LocalToGlobal(&hautGauche);
    LocalToGlobal(&basDroite);
    _SetPort(ancien);
    *r = Rect{hautGauche.v, hautGauche.h, basDroite.v, basDroite.h};
}

// Where a document window goes: the screen area that the avoided palettes
// leave free, less the window's frame, so that the content rectangle lies
// in that area.
static const int16_t kZoneMinimale = 128;

// Shrinks the free area by the thickness of the frame on each side: a frame starting at 100 around
// a content starting at 105 moves the left edge in by 5. Without a window, or when either
// rectangle is empty, the frame is unknown and the area is returned as it is.
static void RectPlacementNouvelleFenetre(SDoc *doc, Rect *rect)
{
    WindowPtr fenetre = doc && doc->dialogue ? GetDialogWindow(doc->dialogue) : nullptr;
    GetZoneLibrePalettes(fenetre, rect);
    if (!fenetre)
        return;
    Rect structure, contenu;
    CarboniseGetWindowStructRect(fenetre, &structure);
    CarboniseGetWindowContRect(fenetre, &contenu);
    if (EmptyRect(&structure) || EmptyRect(&contenu))
        return;
    rect->left += contenu.left - structure.left;
    rect->top += contenu.top - structure.top;
    rect->right -= structure.right - contenu.right;
    rect->bottom -= structure.bottom - contenu.bottom;
}

// The rectangle is filled before any test, so a caller gets a placement even when 0 is returned.
// For a single pane, the left and top stay those of the free area; page mode computes width and
// height from the pages, the other mode only the height from the staves.
int16_t CalculeRectIdealDocument(SDoc *doc, Rect *rect)
{
    RectPlacementNouvelleFenetre(doc, rect);
    if (!doc || GetNbPanes(doc) != 1 || !doc->dialogue)
        return 0;
    // Without a usable screen area (no screen known yet), the window keeps
    // the place and width it has.
    if (rect->right - rect->left < kZoneMinimale || rect->bottom - rect->top < kZoneMinimale)
        RectContenuGlobal(doc, rect);
    // Kept apart because rect is overwritten below, while its right and bottom still have to be
    // capped to this area.
    const Rect disponible = *rect;
    PartitionHdl partition = doc->partitionCourante;
    if (partition && FenetreEnModePage(doc)) {
        LongRect etendue;
        GetTaillePagesDocument(doc, &etendue);
        // With no page extent, the user is told, the score goes back to display mode 0, and the
        // computation continues with the staff heights below.
        if (etendue.right <= etendue.left || etendue.bottom <= etendue.top) {
            AvertissementStr(kChaineSansPages);
            SetModeAffichage(partition, 0);
        } else {
            // The canvas is in layout units; the scroll bars come beside it.
            const double f = GetDpiModeAffichage(partition) / 72.0;
            // At 96 dpi the factor is 96 / 72, so a canvas 612 units wide takes 816 pixels, plus
            // 16 for the scroll bar: 832.
            rect->right = Borne(rect->left + (int32_t)(etendue.right * f) + kEpaisseur);
            rect->bottom = Borne(rect->top + (int32_t)(etendue.bottom * f) + kEpaisseur);
            if (rect->right > disponible.right)
                rect->right = disponible.right;
            if (rect->bottom > disponible.bottom)
                rect->bottom = disponible.bottom;
            return 1;
        }
    }
    int32_t hauteur = 16;
    if (partition) {
        // A staff is skipped when the one just before it carries lienGroupe, whether or not that
        // one is visible, which is why precedente is updated on each turn. With visible staves of
        // 100, 80 and 120 where the first is linked to the second, the sum is 16 + 100 + 120 = 236
        // before the bands and the last 32 pixels.
        PorteeHdl precedente = nullptr;
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl p = (*partition)->portees[i];
            if ((*p)->visible && !(precedente && (*precedente)->lienGroupe))
                hauteur += (uint16_t)(*p)->hauteurFenetre;
            precedente = p;
        }
    }
    hauteur += GetHauteurBandeaux(doc) + 32;
    rect->bottom = Borne(rect->top + hauteur);
    if (rect->bottom > disponible.bottom)
        rect->bottom = disponible.bottom;
    return 1;
}

// Takes a content rectangle in global coordinates and needs a document with a dialog. The window
// is moved without being brought forward, then resized, which redoes the layout.
static void DeplaceEtRetaille(SDoc *doc, const Rect *r)
{
    WindowPtr w = GetDialogWindow(doc->dialogue);
    _MoveWindow(w, r->left, r->top, false);
    RetailleFenetreDocument(doc->dialogue, (int16_t)(r->right - r->left), (int16_t)(r->bottom - r->top));
}

// A document without a window or with several panes is not resized, but its record is still marked
// as fitted.
void AjusteTailleFenetreDocument(SDoc *doc)
{
    if (!doc || !doc->dialogue || GetNbPanes(doc) != 1) {
        if (FenetreApp *f = GetFenetreAppDocument(doc))
            f->ajustee = 1;
        return;
    }
    // The automatic width zoom is off for the layouts done here and gets its saved value back at
    // the end. A return added in between would leave the preference switched off.
    const uint8_t zoomAuto = Prefs.ZoomAutoLargeur;
    Prefs.ZoomAutoLargeur = 0;
    RecalculeDispositionFenetre(doc);
    RecalculeGeometriePortees(doc->partitionCourante);
    Rect ideal;
    if (CalculeRectIdealDocument(doc, &ideal))
        DeplaceEtRetaille(doc, &ideal);
    doc->tailleAjustee = 1;
    if (FenetreApp *f = GetFenetreAppDocument(doc))
        f->ajustee = 1;
    Prefs.ZoomAutoLargeur = zoomAuto;
}

// Without a window the result is an empty rectangle, which RemetRectGlobalFenetreDocument ignores,
// so the pair can be called without testing.
void GetRectGlobalFenetreDocument(SDoc *doc, Rect *rect)
{
    *rect = Rect{0, 0, 0, 0};
    if (doc && doc->dialogue)
        RectContenuGlobal(doc, rect);
}

void RemetRectGlobalFenetreDocument(SDoc *doc, const Rect *rect)
{
    if (!doc || !doc->dialogue || EmptyRect(rect))
        return;
    Rect actuel;
    RectContenuGlobal(doc, &actuel);
    // An unchanged rectangle costs no new layout or redraw.
    if (!_EqualRect(&actuel, rect))
        DeplaceEtRetaille(doc, rect);
}

// A window whose title bar an avoided palette covers is moved into the
// area the palettes leave free, as little as it takes, and cut to that
// area when it is larger.
int16_t DegageFenetreDocumentPalettes(SDoc *doc)
{
    if (!doc || !doc->dialogue)
        return 0;
    WindowPtr fenetre = GetDialogWindow(doc->dialogue);
    Rect structure, contenu;
    CarboniseGetWindowStructRect(fenetre, &structure);
    RectContenuGlobal(doc, &contenu);
    if (EmptyRect(&structure) || EmptyRect(&contenu))
        return 0;
    // The frame above the content: the title bar with its boxes.
    const Rect barre = {structure.top, structure.left, contenu.top, structure.right};
    if (!PaletteCouvreRect(&barre))
        return 0;
    Rect zone;
    GetZoneLibrePalettes(fenetre, &zone);
    // Sizes and positions are worked out on the frame, then converted back to content. Take a
    // frame of 50..650 by 30..430 with a 22 pixel title bar, and a free area of 0..1000 by
    // 80..700: the size stays 600 by 400, the left stays 50, the top goes from 30 to 80, and the
    // content lands at 50,102. The outer max lets the top left corner win when the frame fills the
    // area.
    const int32_t largeur = std::min<int32_t>(structure.right - structure.left, zone.right - zone.left);
    const int32_t hauteur = std::min<int32_t>(structure.bottom - structure.top, zone.bottom - zone.top);
    const int32_t gauche = std::max<int32_t>(zone.left, std::min<int32_t>(structure.left, zone.right - largeur));
    const int32_t haut = std::max<int32_t>(zone.top, std::min<int32_t>(structure.top, zone.bottom - hauteur));
    Rect cible = {Borne(haut + (contenu.top - structure.top)), Borne(gauche + (contenu.left - structure.left)),
                  Borne(haut + hauteur - (structure.bottom - contenu.bottom)),
                  Borne(gauche + largeur - (structure.right - contenu.right))};
    // The minimum size comes after the cut and overrides it, so in a very small free area the
    // window may extend past it.
    if (cible.bottom - cible.top < kHauteurMin)
        cible.bottom = (int16_t)(cible.top + kHauteurMin);
    if (cible.right - cible.left < kLargeurMin)
        cible.right = (int16_t)(cible.left + kLargeurMin);
    // When the size is unchanged, a plain move is enough and the layout is not redone.
    if (cible.right - cible.left == contenu.right - contenu.left &&
        cible.bottom - cible.top == contenu.bottom - contenu.top)
        _MoveWindow(fenetre, cible.left, cible.top, false);
    else
        DeplaceEtRetaille(doc, &cible);
    return 1;
}

int16_t PlaceFenetreDocumentRectFichier(SDoc *doc, const Rect *contenu)
{
    if (!doc || !doc->dialogue || !contenu || EmptyRect(contenu))
        return 0;
    WindowPtr fenetre = GetDialogWindow(doc->dialogue);
    Rect cible = *contenu;
    Rect ecran;
    GetRectEcranFenetre(fenetre, &ecran);
    // With no usable screen area known, the stored rectangle is taken as it stands, apart from the
    // minimum size below.
    if (!EmptyRect(&ecran)) {
        // Moved in below the top of the usable area, then a frame wider or
        // taller than the area is cut to it.
        AjusteRectFenetreLimite(fenetre, &cible, &ecran, nullptr);
        Rect marges = {0, 0, 0, 0};
        CarboniseGetWindowMargins(fenetre, &marges);
        // The margins are the frame's thickness, so it is the frame and not the content that ends
        // at the screen edge: with the edge at 1024 and a margin of 5, the content stops at 1019.
        cible.bottom = (int16_t)std::min<int32_t>(cible.bottom, ecran.bottom - marges.bottom);
        cible.right = (int16_t)std::min<int32_t>(cible.right, ecran.right - marges.right);
    }
    if (cible.bottom - cible.top < kHauteurMin)
        cible.bottom = (int16_t)(cible.top + kHauteurMin);
    if (cible.right - cible.left < kLargeurMin)
        cible.right = (int16_t)(cible.left + kLargeurMin);
    DeplaceEtRetaille(doc, &cible);
    // A rectangle stored under another screen or palette layout may put the
    // title bar under a palette.
    DegageFenetreDocumentPalettes(doc);
    doc->placeeDepuisFichier = 1;
    return 1;
}

// Toggles on size alone: a window of the ideal size that has merely been moved counts as already
// zoomed. With several panes the ideal is the default placement, as the return value is not looked
// at.
void ZoomFenetreDocument(SDoc *doc, int16_t partie)
{
    (void)partie;
    if (!doc || !doc->dialogue)
        return;
    Rect ideal, actuel;
    CalculeRectIdealDocument(doc, &ideal);
    RectContenuGlobal(doc, &actuel);
    const Boolean memeTaille =
        ideal.right - ideal.left == actuel.right - actuel.left && ideal.bottom - ideal.top == actuel.bottom - actuel.top;
    if (!memeTaille) {
        // Remembers the user's rectangle for the next zoom, which will find the ideal size and
        // come back here.
        doc->etatStandard = actuel;
        DeplaceEtRetaille(doc, &ideal);
    } else {
        Rect cible = doc->etatStandard;
        // A window that already had its ideal size has nothing saved, so it shrinks to half its
        // size from the same corner: 800 by 600 becomes 400 by 300.
        if (EmptyRect(&cible)) {
            cible = actuel;
            cible.right = (int16_t)(cible.left + (actuel.right - actuel.left) / 2);
            cible.bottom = (int16_t)(cible.top + (actuel.bottom - actuel.top) / 2);
        }
        DeplaceEtRetaille(doc, &cible);
        // The saved rectangle serves once; clearing it keeps a later zoom from returning to an
        // outdated place.
        doc->etatStandard = Rect{0, 0, 0, 0};
    }
    doc->rectContenu = LongRect{0, 0, 0, 0};
    RecalculeDispositionFenetre(doc);
}

// The window list.

enum { kNbMaxFenetres = 256 };

// The first sNbFenetres entries are in use, with no gaps, and index 0 is the front. Insertion,
// removal and reordering copy records between slots, so a pointer or index obtained earlier may
// designate another window afterwards.
static FenetreApp sFenetres[kNbMaxFenetres];
static int16_t sNbFenetres;

// The Window Manager's window of a record: a document's dialog window.
static WindowPtr FenetreDe(const FenetreApp &f)
{
    // Null marks a windowless record, which the reordering leaves in its slot.
    return f.document && f.document->dialogue ? GetDialogWindow(f.document->dialogue) : nullptr;
}

// The records of windows the Window Manager lists take the places such
// records hold, in its order, front first (a click on a window brings it
// forward there); the records of windowless documents and other windows
// keep their places.
static void SuitOrdreFenetres(void)
{
    // Holds the slots that may be exchanged. With records A, P, B where P has no window, and the
    // Window Manager listing B before A, slots 0 and 2 are refilled and the list becomes B, P, A.
    int16_t places[kNbMaxFenetres];
    int16_t nbPlaces = 0;
    for (int16_t i = 0; i < sNbFenetres; i++)
        if (FenetreDe(sFenetres[i]))
            places[nbPlaces++] = i;
    if (nbPlaces < 2)
        return;
    // Records are gathered here first because the slots being refilled are also the sources.
    // Static, as 256 records with 256-byte titles come to more than 64 KB.
    static FenetreApp ordonnees[kNbMaxFenetres];
    bool pris[kNbMaxFenetres] = {};
    int16_t n = 0;
    for (WindowPtr w = FrontWindow(); w && n < nbPlaces; w = _GetNextWindow(w))
        for (int16_t k = 0; k < nbPlaces; k++)
            if (!pris[k] && FenetreDe(sFenetres[places[k]]) == w) {
                ordonnees[n++] = sFenetres[places[k]];
                pris[k] = true;
            }
    // Windows the walk did not meet (hidden ones in front) keep their order
    // behind.
    for (int16_t k = 0; k < nbPlaces; k++)
        if (!pris[k])
            ordonnees[n++] = sFenetres[places[k]];
    for (int16_t k = 0; k < nbPlaces; k++)
        sFenetres[places[k]] = ordonnees[k];
}

// Asking for the count is what brings the order up to date; GetFenetre does not do it. A loop
// should call this first and use indexes taken afterwards.
int16_t GetNbFenetres(void)
{
    SuitOrdreFenetres();
    return sNbFenetres;
}

FenetreApp *GetFenetre(int16_t i) { return i >= 0 && i < sNbFenetres ? &sFenetres[i] : nullptr; }

FenetreApp *GetFenetreAppDocument(SDoc *doc)
{
    for (int16_t i = 0; doc && i < sNbFenetres; i++)
        if (sFenetres[i].document == doc)
            return &sFenetres[i];
    return nullptr;
}

FenetreApp *AjouteFenetre(int16_t genre, const char *titre, Boolean visible)
{
    if (sNbFenetres >= kNbMaxFenetres)
        return nullptr;
    // Opens slot 0 by shifting the others, which raises the index of each existing record by one.
    // The count is increased only after the shift, which needs the old one.
    memmove(&sFenetres[1], &sFenetres[0], (size_t)sNbFenetres * sizeof sFenetres[0]);
    sNbFenetres++;
    FenetreApp *f = &sFenetres[0];
    memset(f, 0, sizeof *f);
    f->genre = genre;
    f->visible = visible ? 1 : 0;
    snprintf(f->titre, sizeof f->titre, "%s", titre ? titre : "");
    // Windows open cascaded, each 20 pixels further.
    const int16_t d = (int16_t)(20 * (sNbFenetres % 16));
    // The count already includes the new record: the first window opens at 60,80 with d equal to
    // 20, and when the count reaches 16 the cascade starts again at 40,60.
    f->rect.left = (int16_t)(40 + d);
    f->rect.top = (int16_t)(60 + d);
    f->rect.right = (int16_t)(f->rect.left + 640);
    f->rect.bottom = (int16_t)(f->rect.top + 480);
    return f;
}

void FermeFenetre(int16_t i)
{
    if (i < 0 || i >= sNbFenetres)
        return;
    // Closing the document takes its record out, so the list must not be shifted here as well, or
    // a second window's record would go.
    if (sFenetres[i].document) {
        FermeFenetreDocument(sFenetres[i].document);
        return;
    }
    memmove(&sFenetres[i], &sFenetres[i + 1], (size_t)(sNbFenetres - i - 1) * sizeof sFenetres[0]);
    sNbFenetres--;
}

void RetireFenetreDocument(SDoc *doc)
{
    for (int16_t i = 0; doc && i < sNbFenetres; i++)
        if (sFenetres[i].document == doc) {
            memmove(&sFenetres[i], &sFenetres[i + 1], (size_t)(sNbFenetres - i - 1) * sizeof sFenetres[0]);
            sNbFenetres--;
            return;
        }
}

void AmeneFenetreDevant(int16_t i)
{
    if (i < 0 || i >= sNbFenetres)
        return;
    // A window of the Window Manager comes forward there, and the list
    // follows; a windowless record moves to the front of the list.
    if (WindowPtr w = FenetreDe(sFenetres[i])) {
        // The list itself is left alone here; the new order is picked up at the next
        // GetNbFenetres.
        SelectWindow(w);
        return;
    }
    if (i == 0)
        return;
    // Copied before the shift, which overwrites slot i with its predecessor.
    FenetreApp devant = sFenetres[i];
    memmove(&sFenetres[1], &sFenetres[0], (size_t)i * sizeof sFenetres[0]);
    sFenetres[0] = devant;
}

// The record's flag and the real window are handled separately, so a document that has only one of
// them still gets that one updated.
void MontreFenetreDocument(SDoc *doc, Boolean visible)
{
    FenetreApp *f = GetFenetreAppDocument(doc);
    if (f)
        f->visible = visible ? 1 : 0;
    WindowPtr w = GetFenetreDocument(doc);
    if (w && visible)
        _ShowWindow(w);
    else if (w)
        HideWindow(w);
}

// Only the document pointer changes, so the record keeps its place in the list, its flags and its
// rectangle. Nothing happens when the old document has no record.
void RemplaceDocumentFenetre(SDoc *ancien, SDoc *nouveau)
{
    if (FenetreApp *f = GetFenetreAppDocument(ancien))
        f->document = nouveau;
}
