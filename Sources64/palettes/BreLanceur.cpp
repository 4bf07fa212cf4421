// The palette launcher: its cells, their drawing and help, the flashing of
// the palette under the mouse and the pop-up copies of the palettes. A
// pop-up copy is a descriptor of its own, built from the palette's but
// without its window, its item rectangles or its wheel handler, so that
// closing the copy leaves the palette's own untouched. Main thread only.
#include "BreLanceur.h"

#include "BreEvenements.h"
#include "BreItems.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "BreSouris.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CursorMouse.h"
#include "EcransFenetres.h"
#include "EventWait.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "TextState.h"
#include "TimeManager.h"
#include "QuickDrawRecords.h"
#include "Regions.h"
#include "SIMAGES.h"
#include "Shapes.h"
#include "StringResources.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// How long a press on a cell may last and still be a click (ticks).
const uint32_t kTicksClicLanceur = 18;


// Cell n reads row n - 2, so the order here is the order of the strip: cell 2 is {6000, 1006, 10},
// whose help text is item 10 of menu 1006. A row missing from the table would be filled with
// zeros, a surplus one would not compile.
const EntreeLanceur kEntrees[kNbCellulesLanceur] = {
    {6000, 1006, 10}, {6001, 1006, 11}, {6023, 1006, 12}, {6004, 1006, 16}, {6002, 1006, 17}, {6003, 1006, 18},
    {6013, 1006, 20}, {6014, 1006, 21}, {6015, 1006, 22}, {6012, 1006, 19}, {6018, 1006, 33}, {6005, 1006, 34},
    {6026, 1006, 35}, {6017, 1006, 28}, {6020, 1006, 29}, {6006, 1006, 30}, {6022, 143, 2},   {6028, 1006, 14},
    {6025, 1006, 41}, {6033, 1006, 42}, {6007, -1, -1},
};

enum {
    kBarreLanceur = 10,
    kListeAideLanceur = 1017,
    kChaineAideAide = 11,
    kAideFond = 187,
    kCouleurChoix = 341,
    kPaletteOpaqueAutre = 6029
};

// Null until EnregistrePaletteLanceur has run, and its `dialogue` is null while the strip is
// closed; event turns can close it, so loops that run them test it again.
DescripteurPalette *sLanceur;
// Set for the whole of SuitPopupLanceur, whose event turns could lead back to it: a second pop-up
// would overwrite sCopie while the first still shows.
uint8_t sOccupe;
DescripteurPalette *sCopie; // the pop-up copy while one shows
int16_t sDerniereSurvolee;  // the cell whose palette was flashed last

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

int16_t Arrondi(float v) { return (int16_t)std::lround(v); }

// The cells take items 2 to 22, so the background is item 23.
int16_t DernierItem(void) { return (int16_t)(kNbCellulesLanceur + 2); }

Boolean Opaque(int16_t id) { return id == kPaletteMixageComplete || id == kPaletteCantolin || id == kPaletteOpaqueAutre; }

// Paints the grey around the cells. The cells' rectangles are taken out of the clip first, since
// painting the whole item would cover what DessineCellule has drawn.
void DessineFondLanceur(WindowRecord *fenetre, int16_t item)
{
    DialogPtr d = (DialogPtr)fenetre;
    Rect r;
    GetRectItem(d, item, &r);
    RgnHandle zone = NewRgn(), cellule = NewRgn(), clipAvant = NewRgn();
    GetClip(clipAvant);
    RectRgn(zone, &r);
    for (int16_t n = kPremiereCelluleLanceur; n < kPremiereCelluleLanceur + kNbCellulesLanceur; n++) {
        Rect c;
        GetRectItem(d, n, &c);
        RectRgn(cellule, &c);
        DiffRgn(zone, cellule, zone);
    }
    // SetClip replaces the clip, so the earlier one is intersected here; without this the grey
    // could spill outside the area being drawn.
    SectRgn(zone, clipAvant, zone);
    SetClip(zone);
    const RGBColor gris = {0xA000, 0xA000, 0xA000};
    RGBForeColor(&gris);
    PaintRect(&r);
    ForeColor(33);
    SetClip(clipAvant);
    DisposeRgn(zone);
    DisposeRgn(cellule);
    DisposeRgn(clipAvant);
}

// Also called directly by RedessineLanceur, outside any window update, so it draws the cell whole:
// background first, then the frame, then the picture.
void DessineCellule(WindowRecord *fenetre, int16_t item)
{
    const EntreeLanceur *e = GetEntreeLanceur(item);
    if (!e || !sLanceur || !sLanceur->dialogue)
        return;
    DialogPtr d = (DialogPtr)fenetre;
    Rect r;
    GetRectItem(d, item, &r);
    const Boolean ouverte = EstPaletteOuverte(e->palette) != 0;
    DessineFondDialogue(&r, ouverte);
    // Only a closed palette gets the frame; for an open one the background already tells its
    // state.
    if (!ouverte && EstChoixPaletteActif(e->palette)) {
        ForeColor(kCouleurChoix);
        _FrameRect(&r);
        ForeColor(33);
    }
    // Every cell shows its palette's pictogram, the one of the cell without
    // a palette included.
    InsetRect(&r, 2, 2);
    DessineImageId(&r, e->palette, true);
}

// Places the bar, the cells and the background for the current zoom. At 100 % with the bar shown
// and not turned, the first cell spans 11 to 31 across and 2 to 22 down, the next ones follow
// every 21 pixels, and the window is 10 + 1 + 21 x 21 = 452 wide and 24 high. Turned, the two axes
// swap.
int16_t MiseEnPageLanceur(DialogPtr d, int16_t tournee, int16_t)
{
    DescripteurPalette *p = GetPaletteDeDialogue(d);
    if (!p)
        return 0;
    const float s = GetZoomPalette(p) * 0.01f;
    int16_t o = 0;
    // The bar keeps its 10 pixels at any zoom; when hidden, o stays 0 and the cells start at the
    // edge.
    if (EstItemVisible(d, kItemBarrePalette)) {
        Rect barre = tournee ? Rect{0, 0, kBarreLanceur, 24} : Rect{0, 0, 24, kBarreLanceur};
        SetRectItem(d, kItemBarrePalette, &barre);
        o = kBarreLanceur;
    }
    const Rect premiere = tournee ? Rect{Arrondi(o + s), Arrondi(2 * s), Arrondi(o + 21 * s), Arrondi(22 * s)}
                                  : Rect{Arrondi(2 * s), Arrondi(o + s), Arrondi(22 * s), Arrondi(o + 21 * s)};
    for (int16_t i = 0; i < kNbCellulesLanceur; i++) {
        Rect r = premiere;
        // Computed from i and not added up, so that rounding does not accumulate: at 150 % the
        // pitch is 31.5, which gives 32, then 63, where adding a rounded 32 twice would give 64.
        const int16_t pas = Arrondi(i * 21 * s);
        if (tournee)
            _OffsetRect(&r, 0, pas);
        else
            _OffsetRect(&r, pas, 0);
        SetRectItem(d, (int16_t)(kPremiereCelluleLanceur + i), &r);
    }
    const int16_t travers = Arrondi(24 * s);
    const int16_t long_ = Arrondi(o + s + kNbCellulesLanceur * 21 * s);
    const int16_t largeur = tournee ? travers : long_, hauteur = tournee ? long_ : travers;
    _ShowWindow(GetDialogWindow(d));
    CarboniseSizeDialog(d, largeur, hauteur, true);
    // The descriptor's rectangle must follow the new size, as it is what other code reads for the
    // window's place.
    CarboniseGetGlobalContRectDialog(d, &p->rectFenetre);
    if (CountDITL(d) >= DernierItem()) {
        Rect fond = tournee ? Rect{o, 0, hauteur, largeur} : Rect{0, o, hauteur, largeur};
        SetRectItem(d, DernierItem(), &fond);
        DefAfficheItem(d, DernierItem(), DessineFondLanceur);
    }
    return 0;
}

void InitLanceur(DialogPtr d)
{
    DescripteurPalette *p = GetPaletteDeDialogue(d);
    if (!d || !p)
        return;
    // This makes 22, the number of the last cell; the background item stays outside the count.
    p->nbItems = (int16_t)(kNbCellulesLanceur + 1);
    MiseEnPageLanceur(d, 0, 0);
    for (int16_t n = kPremiereCelluleLanceur; n < kPremiereCelluleLanceur + kNbCellulesLanceur; n++)
        DefAfficheItemSurvol(d, n, DessineCellule);
}

void Rien(DialogPtr) {}

// Flashes a palette once on entering its cell: a mouse at rest finds the same number and returns,
// and leaving the cells stores 0, so coming back flashes again. GetMouse answers in the current
// port, which must be the launcher's.
void RafraichitLanceur(DialogPtr d)
{
    if (!d)
        return;
    Point souris;
    GetMouse(&souris);
    const int16_t n = CelluleLanceurSousPoint(souris);
    if (n == sDerniereSurvolee)
        return;
    sDerniereSurvolee = n;
    const EntreeLanceur *e = GetEntreeLanceur(n);
    if (e && e->palette != kPaletteMasterV2)
        ClignotePalette(e->palette);
}

// The help is the title of the menu item that stands for the palette, so it follows the menu's
// wording; the entry with menu -1 takes its text from a string list.
void SurvolLanceur(DialogPtr, int16_t item)
{
    const EntreeLanceur *e = GetEntreeLanceur(item);
    if (!e) {
        AfficheAideItem(kAideFond);
        return;
    }
    char texte[256] = "";
    if (e->menu < 0) {
        GetIndStringUTF(texte, kListeAideLanceur, kChaineAideAide);
    } else if (MenuHandle m = GetMHandle(e->menu)) {
        GetItemUTF(m, e->item, texte);
    }
    SetTexteAideUTF8(texte);
}

// The mouse in the launcher's own coordinates whatever the current port, which is put back
// afterwards.
Point SourisLocaleLanceur(void)
{
    Point souris = {0, 0};
    if (!sLanceur || !sLanceur->dialogue)
        return souris;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(sLanceur);
    GetMouse(&souris);
    _SetPort(avant);
    return souris;
}

// Sorts a press into click or hold, then runs one pop-up after another as the pointer passes from
// cell to cell, until the button is released.
void ClicLanceur(DialogPtr, int16_t)
{
    // The event turns below may meet the press that brought us here.
    static uint8_t dedans;
    if (!sLanceur || dedans)
        return;
    dedans = 1;
    // Taken out of its slot during the press, so that the event turns below do not flash palettes
    // under the moving pointer. The end of the function puts it back, so do not add a return
    // before it.
    ProcSlotPalette refresh = sLanceur->slots[kSlotRefresh];
    sLanceur->slots[kSlotRefresh] = nullptr;
    // A click (the button let go on the cell soon after the press) opens
    // the palette, or shows it when it is open already; a press held
    // longer pops up its copy, and a drag out of the strip tears it off.
    const int16_t presse = CelluleLanceurSousPoint(SourisLocaleLanceur());
    const uint32_t debut = TickCount();
    // Ends on release, after 18 ticks (about 0.3 second) or when the pointer leaves the cell; only
    // the first counts as a click.
    while (Button() && TickCount() - debut < kTicksClicLanceur &&
           CelluleLanceurSousPoint(SourisLocaleLanceur()) == presse) {
        EventRecord evenement;
        WaitNextEvent(0, &evenement, 1, nullptr);
    }
    if (!Button() && presse > 0 && CelluleLanceurSousPoint(SourisLocaleLanceur()) == presse) {
        const EntreeLanceur *e = GetEntreeLanceur(presse);
        if (e && e->palette != sLanceur->id) {
            if (EstPaletteOuverte(e->palette))
                ClignotePalette(e->palette);
            else
                OuvrePaletteId(e->palette, 0);
            RedessineLanceur(e->palette);
        }
    }
    // SuitPopupLanceur returns when the pointer reaches another cell, and the next turn then pops
    // up that cell's palette. Over a gap or the bar, the loop only runs events.
    while (Button()) {
        const int16_t n = CelluleLanceurSousPoint(SourisLocaleLanceur());
        const EntreeLanceur *e = GetEntreeLanceur(n);
        if (DescripteurPalette *p = e ? GetPaletteParId(e->palette) : nullptr) {
            SuitPopupLanceur(n, p);
            RedessineLanceur(e->palette);
        }
        EventRecord evenement;
        WaitNextEvent(0, &evenement, 1, nullptr);
        if (!sLanceur->dialogue)
            break;
    }
    sLanceur->slots[kSlotRefresh] = refresh;
    dedans = 0;
}

// Keeps a global content rectangle on the screen that holds `ecranDe`.
void RentreDansEcran(DialogPtr d, const Rect &ecranDe)
{
    Rect ecran, r;
    GetRectEcranDeRect(&ecranDe, &ecran);
    CarboniseGetGlobalContRectDialog(d, &r);
    int16_t dh = 0, dv = 0;
    if (r.right > ecran.right)
        dh = (int16_t)(ecran.right - r.right);
    // Tested after the right edge and on the shifted position, so the left edge wins when the
    // window is wider than the screen. On a screen from 0 to 1000, a window from 900 to 1100 gets
    // dh = -100; top and bottom work the same way.
    if (r.left + dh < ecran.left)
        dh = (int16_t)(ecran.left - r.left);
    if (r.bottom > ecran.bottom)
        dv = (int16_t)(ecran.bottom - r.bottom);
    if (r.top + dv < ecran.top)
        dv = (int16_t)(ecran.top - r.top);
    if (dh || dv)
        CarboniseMoveDialog(d, (int16_t)(r.left + dh), (int16_t)(r.top + dv), false);
}

// The item under the mouse in the copy, framed by its TrackHover.
int16_t SuiviCopie(DescripteurPalette *copie, int16_t precedent)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // The copy's port must be current: GetMouse answers in its coordinates, which the tracking
    // procedure compares with the item rectangles.
    SetPortPalette(copie);
    Point souris;
    GetMouse(&souris);
    ProcSuiviSurvolPalette suivi = (ProcSuiviSurvolPalette)copie->slots[kSlotTrackHover];
    const int16_t item = (suivi ? suivi : SurvolItemPaletteDefaut)(copie->dialogue, precedent, souris);
    _SetPort(avant);
    return item;
}

// Draws the copy's items through the palettes' own item drawing, which
// otherwise would draw into the palette's window.
void DessineItemCopie(WindowRecord *fenetre, int16_t item)
{
    DescripteurPalette *copie = GetPaletteDeDialogue((DialogPtr)fenetre);
    if (!copie)
        return;
    Rect r;
    GetRectItem((DialogPtr)fenetre, item, &r);
    // The copy carries the id of the palette it was made from, so the drawing is that palette's,
    // aimed at the copy's rectangle and zoom.
    DessineItemCible(copie->id, item, &r, GetZoomPalette(copie));
}

void InstalleDessinCopie(DescripteurPalette *copie)
{
    if (!EstPaletteDessinable(copie->id))
        return;
    for (int16_t n = kPremierItemPalette; n <= copie->nbItems; n++)
        DefAfficheItem(copie->dialogue, n, DessineItemCopie);
    // The window was opened before these procedures were installed, so its items are drawn again
    // now.
    DrawDialog(copie->dialogue);
}

// The pointer taken out of the strip: the copy follows it until release
// and the palette opens there.
void DetachePalette(DescripteurPalette *copie, DescripteurPalette *palette)
{
    Rect r;
    CarboniseGetGlobalContRectDialog(copie->dialogue, &r);
    Point depart;
    TeloGetMouseGlobal(&depart);
    // The pointer holds the copy at the middle of its width, 4 pixels below its top.
    const int16_t dh = (int16_t)(Largeur(r) / 2), dv = 4;
    while (Button()) {
        Point m;
        TeloGetMouseGlobal(&m);
        CarboniseMoveDialog(copie->dialogue, (int16_t)(m.h - dh), (int16_t)(m.v - dv), false);
        Delay(1, nullptr);
    }
    CarboniseGetGlobalContRectDialog(copie->dialogue, &r);
    // The palette's own size is read before its rectangle is overwritten by the copy's; it is put
    // back below when both have the same orientation, so that only the position comes from the
    // drag.
    const int16_t w = Largeur(palette->rectFenetre), h = Hauteur(palette->rectFenetre);
    palette->rectFenetre = r;
    // An open palette is just moved to where the copy was dropped.
    if (palette->ouverte && palette->dialogue) {
        CarboniseMoveDialog(palette->dialogue, r.left, r.top, false);
        AjustePositionPalette(palette);
        return;
    }
    if (w > 0 && h > 0 && palette->tournee == copie->tournee) {
        palette->rectFenetre.right = (int16_t)(r.left + w);
        palette->rectFenetre.bottom = (int16_t)(r.top + h);
    }
    if (palette->id == kPaletteAide) {
        Prefs.IsLigneAide = 1;
        OuvrePaletteId(kPaletteAide, 0);
        return;
    }
    palette->tournee = sLanceur && sLanceur->tournee ? 0 : 1;
    OuvrePaletteId(palette->id, 0);

}

} // namespace

// The 0 that CelluleLanceurSousPoint gives for no cell becomes index -2 and so null, which lets
// callers chain the two without a test.
const EntreeLanceur *GetEntreeLanceur(int16_t cellule)
{
    const int16_t i = (int16_t)(cellule - kPremiereCelluleLanceur);
    return i >= 0 && i < kNbCellulesLanceur ? &kEntrees[i] : nullptr;
}

// At 100 % cells are 20 pixels wide on a pitch of 21, so the pixel between two of them answers 0.
int16_t CelluleLanceurSousPoint(Point point)
{
    if (!sLanceur || !sLanceur->dialogue)
        return 0;
    for (int16_t n = kPremiereCelluleLanceur; n < kPremiereCelluleLanceur + kNbCellulesLanceur; n++) {
        Rect r;
        GetRectItem(sLanceur->dialogue, n, &r);
        if (_PtInRect(point, &r))
            return n;
    }
    return 0;
}

// Points at a local variable of SuitPopupLanceur: do not keep it after that call ends.
DescripteurPalette *GetCopiePopupLanceur(void) { return sCopie; }

// Opens the copy beside the cell, tracks the pointer until release or until it leaves, then runs
// the last item tracked, if any, before closing the copy.
Boolean SuitPopupLanceur(int16_t cellule, DescripteurPalette *palette)
{
    if (sOccupe || !palette || !sLanceur || !sLanceur->dialogue)
        return false;
    sOccupe = 1;
    DescripteurPalette copie = *palette;
    copie.dialogue = nullptr;
    copie.ouverte = 0;
    copie.cacheePourLInstant = 0;
    copie.rectItems = nullptr;
    copie.suiviMolette = nullptr;
    copie.suivante = nullptr;
    // The copy shows as the resource draws it: a turned palette is built
    // again once open, which a torn-off window cannot be.
    copie.tournee = 0;
    Rect dlog;
    GetRectDlogPalette(palette->id, &dlog);
    const int16_t w = Largeur(dlog), h = Hauteur(dlog);
    Rect contenu, c;
    CarboniseGetGlobalContRectDialog(sLanceur->dialogue, &contenu);
    GetRectItem(sLanceur->dialogue, cellule, &c);
    // From the launcher's local coordinates to global ones, in which windows are placed.
    _OffsetRect(&c, contenu.left, contenu.top);
    Rect &f = copie.rectFenetre;
    // Beside a turned strip, below a flat one, centred on the cell: with a cell from 100 to 120
    // and w = 60, left is 110 - 30 = 80.
    if (sLanceur->tournee) {
        f.left = c.right;
        f.top = (int16_t)((c.top + c.bottom) / 2 - h / 2);
    } else {
        f.top = c.bottom;
        f.left = (int16_t)((c.left + c.right) / 2 - w / 2);
    }
    f.right = (int16_t)(f.left + w);
    f.bottom = (int16_t)(f.top + h);
    OuvrePaletteSiPermise(&copie, 1, 0, Opaque(palette->id));
    if (!copie.dialogue) {
        sOccupe = 0;
        return false;
    }
    sCopie = &copie;
    RentreDansEcran(copie.dialogue, c);
    InstalleDessinCopie(&copie);
    Boolean lance = false;
    int16_t dernier = -1;
    Point souris = SourisLocaleLanceur();
    for (;;) {
        if (!Button())
            break;
        GrafPtr avant = nullptr;
        GetPort(&avant);
        SetPortPalette(sLanceur);
        AttendMouvementSouris(&souris);
        _SetPort(avant);
        PasBoucleEvenements(nullptr);
        // Read once after the event turn, so that all the tests of this pass agree on whether the
        // button was released.
        const Boolean relache = !Button();
        Point global;
        TeloGetMouseGlobal(&global);
        Rect rc, rl;
        CarboniseGetGlobalContRectDialog(copie.dialogue, &rc);
        if (!sLanceur->dialogue)
            break;
        CarboniseGetGlobalContRectDialog(sLanceur->dialogue, &rl);
        if (_PtInRect(global, &rc)) {
            // `dernier` outlives the pointer's stay in the copy: a release back on the cell still
            // runs that item, while -1 means the copy was never entered.
            dernier = SuiviCopie(&copie, dernier);
            if (relache) {
                lance = true;
                break;
            }
        } else if (!_PtInRect(global, &rl)) {
            if (!relache)
                DetachePalette(&copie, palette);
            break;
        } else {
            const int16_t n = CelluleLanceurSousPoint(SourisLocaleLanceur());
            if (n == 0)
                break;
            if (relache) {
                lance = n == cellule;
                break;
            }
            // Ends this pop-up so that ClicLanceur can start the one of the new cell.
            if (n != cellule)
                break;
        }
    }
    if (lance && dernier >= kPremierItemPalette)
        if (ProcItemPalette itemHit = (ProcItemPalette)copie.slots[kSlotItemHit]) {
            GrafPtr avant = nullptr;
            GetPort(&avant);
            SetPortPalette(&copie);
            // Must run before FermePalette, since the handler works on the copy's dialog and port.
            itemHit(copie.dialogue, dernier);
            _SetPort(avant);
            RedessineRaccourcisPalette(palette->id);
        }
    // Cleared before closing, so that GetCopiePopupLanceur does not hand out a copy being closed;
    // sOccupe is released last.
    sCopie = nullptr;
    FermePalette(&copie, 1);
    sOccupe = 0;
    return lance && dernier >= kPremierItemPalette;
}

// Draws at once and not through an update, hence the port change; an id that no cell has draws
// nothing.
void RedessineLanceur(int16_t id)
{
    if (!sLanceur || !sLanceur->dialogue)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(sLanceur);
    for (int16_t n = kPremiereCelluleLanceur; n < kPremiereCelluleLanceur + kNbCellulesLanceur; n++)
        if (id < 0 || kEntrees[n - kPremiereCelluleLanceur].palette == id)
            DessineCellule((WindowRecord *)sLanceur->dialogue, n);
    _SetPort(avant);
}

void EnregistrePaletteLanceur(void)
{
    sLanceur = EnregistrePalette(kPaletteMasterV2, "MasterV2", 1, 1, 0, 1, 0, InitLanceur, RafraichitLanceur, Rien,
                                 Rien, ClicLanceur, SurvolLanceur, nullptr, nullptr, nullptr, nullptr);
    if (sLanceur)
        SetMiseEnPagePalette(sLanceur, MiseEnPageLanceur);
}
