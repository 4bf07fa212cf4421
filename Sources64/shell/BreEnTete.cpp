// The navigation bar and the scroll bars of a pane.
#include "BreEnTete.h"
#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreClavierEtat.h"
#include "BreCommandes.h"
#include "BreDemandes.h"
#include "TeloTypes.h"
#include "Controls.h"
#include "BreClicNotes.h"
#include "PremiereMesurePage.h"
#include "BrePaletteModePage.h"
#include "BreHorloge.h"
#include "Preferences.h"
#include "Events.h"
#include "BreDivers.h"
#include "SSELECT.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreMenus.h"
#include "BrePanes.h"
#include "RetourPointeur.h"
#include "BreStyles.h"
#include "Portees.h"
#include "SVUEPAGESuivi.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "BrePalettes.h"
#include "ExtendedTE.h"
#include "QuickDraw.h"
#include "WindowProc.h"
#include "SkinBrushes.h"
#include "SIMAGES.h"
#include "SMISEPAG.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"
#include "ColorManager.h"
#include "Dialogs.h"
#include "CompatAccessors.h"
#include "DialogPlacement.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>
#include "BREPOBJ.h"
#include "ArithmetiqueMesures.h"

// Draws and runs the strip of buttons and page and bar counters beside a pane's horizontal scroll
// bar, and keeps both scroll bars in step with the score and the view. Clicks, scroll bar actions
// and the wheel end in a few movers that change the value, then redraw. Scrolling views hold the
// horizontal value on the pane as a time, with the layout x worked out from it, while page view
// keeps its values in its own record, so most routines branch on FenetreEnModePage first. The
// label widths are measured once and shared by drawing, hit testing and sizing. Ranges have to be
// brought up to date before a value is set, since the control clamps to its maximum.
enum {
    kChaineEtiquettePage = 551,
    kChaineEtiquetteMesure = 552,
    kZoneBouton = 24,
    kDebutEtiquettes = 72,
    kEpaisseurAscenseur = 16,
    kImageIconeEtiquette = 845
};

static int32_t PageCourante(SDoc *pane);

// Bar measures, computed once in the interface font at size 9.
static Boolean sLargeursPretes;
// Widths in pixels: sL1 and sL2 for the page and bar labels, sS3 and sS4 for the "/total" texts
// after the counters. They hold zero until measured, so code that lays out the bar goes through
// LargeursPretes first.
static int16_t sL1, sL2, sS3, sS4;
static char sEtiquettePage[64], sEtiquetteMesure[64];

// Measures whatever the flag says, so a second call reloads the two strings and their widths;
// LargeursPretes is the entry that measures only once. The font and size are set on the measuring
// port, and the caller's port is put back at the end.
void InitLargeursEnTete(void)
{
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetPortMesure());
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    snprintf(sEtiquettePage, sizeof sEtiquettePage, "%s", GetChaineApp(kChaineEtiquettePage));
    snprintf(sEtiquetteMesure, sizeof sEtiquetteMesure, "%s", GetChaineApp(kChaineEtiquetteMesure));
    sL1 = (int16_t)(TeloUTFStringWidth(sEtiquettePage) + 6);
    sL2 = (int16_t)(TeloUTFStringWidth(sEtiquetteMesure) + 6);
    // The widest total expected sets the room: three digits for pages, four for bars. The width
    // stays fixed, so the bar does not change size as the score grows.
    sS3 = (int16_t)(TeloUTFStringWidth("/999") + 4);
    sS4 = (int16_t)(TeloUTFStringWidth("/9999") + 4);
    sLargeursPretes = true;
    _SetPort(ancien);
}

static void LargeursPretes(void)
{
    if (!sLargeursPretes)
        InitLargeursEnTete();
}

int16_t GetLargeurCompleteEnTete(void)
{
    LargeursPretes();
    // 144 is the fixed part: three buttons of 24 pixels (72) plus the two number fields of 36
    // pixels. The four measured widths make up the rest.
    return (int16_t)(144 + sL1 + sS3 + sL2 + sS4);
}

// Width the bar really takes in this pane, 0 for a pane whose genre is not 0. A null rect means
// the pane's own window rectangle.
int16_t GetLargeurEnTete(SDoc *pane, const Rect *rect)
{
    if (!pane || pane->genre != 0)
        return 0;
    Rect r;
    if (rect)
        r = *rect;
    else
        GetRectFenetreDocument(pane, &r);
    const int32_t largeur = r.right - kEpaisseurAscenseur - r.left;
    const int32_t T = GetLargeurCompleteEnTete();
    // At least 55 pixels are kept free to the right of the bar. With a full width of 300, a room
    // of 355 gives the full 300, a room of 354 gives 299, and a room of 55 or less gives 0, so the
    // bar narrows without a jump.
    if (largeur - T > 54)
        return (int16_t)T;
    return (int16_t)(largeur - 55 > 0 ? largeur - 55 : 0);
}

// ---------------------------------------------------------------------------
// Scroll bars

void CreeAscenseursPane(SDoc *pane)
{
    if (!pane || !pane->dialogue)
        return;
    // Panes of one window share its dialog, and baseItems is where this pane's run of items
    // starts; the kItem constants count from there.
    const int16_t base = (int16_t)pane->baseItems;
    ControlHandle h = CreeControlePerso(pane->dialogue, (int16_t)(base + kItemAscenseurHPane), 0, 0, 0,
                                        kTexteCurseurAucun, ActionAscenseurH);
    ControlHandle v = CreeControlePerso(pane->dialogue, (int16_t)(base + kItemAscenseurVPane), 0, 0, 0,
                                        kTexteCurseurAucun, ActionAscenseurV);
    for (ControlHandle c : {h, v})
        if (c)
            SetCTitle(c, "12345678");
    pane->ascenseurH = h;
    pane->ascenseurV = v;
    // One wheel handler per window, whichever pane installs it first.
    WindowPtr w = GetDialogWindow(pane->dialogue);
    Collection cible = w ? GetWindowEventTarget(w) : nullptr;
    static const EventTypeSpec kMolette = {'m' << 24 | 'o' << 16 | 'u' << 8 | 's', 10};
    // Only a master pane installs the handler. The other panes of the window are served by it too,
    // because TraiteMoletteDocument looks up the pane from the item under the mouse.
    if (cible && EstMasterPane(pane))
        InstallEventHandler(cible, TraiteMoletteDocument, 1, &kMolette, nullptr, nullptr);
}

// Either output pointer may be null when the caller wants one bar only. A null pane yields null
// handles.
void GetAscenseursPane(SDoc *pane, ControlHandle *horizontal, ControlHandle *vertical)
{
    if (horizontal)
        *horizontal = pane ? pane->ascenseurH : nullptr;
    if (vertical)
        *vertical = pane ? pane->ascenseurV : nullptr;
}

// The layout x at the normal view's left edge for a scroll value, as the
// staff drawing takes it: the score's start shows its opening bar from its
// start, clef, key and metre included; any later value starts at its time.
static int32_t PositionAscenseurH(PartitionHdl partition, int32_t valeur)
{
    return valeur <= 0 ? GetPositionTempsVue(partition, 0) : GetPositionTemps(partition, (uint32_t)valeur);
}

// Page view answers 0 here, since its scroll values live in the EtatVuePage record; callers that
// need the place in page view ask for the current page instead.
int32_t GetValeurAscenseurH(SDoc *pane) { return pane && !FenetreEnModePage(pane) ? pane->valeurAscenseurH : 0; }

int32_t GetPositionAscenseurH(SDoc *pane) { return pane && !FenetreEnModePage(pane) ? pane->positionAscenseurH : 0; }

// Stores the value and the layout x that goes with it, without drawing. In page view it does
// nothing.
void SetValeurAscenseurH(SDoc *pane, int32_t valeur)
{
    if (!pane || FenetreEnModePage(pane))
        return;
    if (valeur < 0)
        valeur = 0;
    if (pane->ascenseurH) {
        // The value is written to the control and read back so that the control's own range clamps
        // it. A pane without the control keeps the value as given, with only negatives raised to
        // 0.
        SetControl32BitValue(pane->ascenseurH, valeur);
        valeur = GetControl32BitValue(pane->ascenseurH);
    }
    pane->valeurAscenseurH = valeur;
    // The x must follow the stored value, after the clamping; computed from the requested value it
    // could point beyond the range the bar allows.
    if (pane->partitionCourante)
        pane->positionAscenseurH = PositionAscenseurH(pane->partitionCourante, valeur);
}

// Fits the vertical scroll bar into the 16-pixel strip right of the pane's body. Outside page view
// it starts below the bands at the top, and DessineSeparateurEnTete paints the corner this leaves.
void PlaceControlesEnTete(DocumentModele *document)
{
    SDoc *pane = document ? DocumentPane(document) : nullptr;
    if (!pane || !pane->dialogue)
        return;
    Rect corps;
    GetRectCorpsPane(pane, &corps);
    Rect r;
    r.left = corps.right;
    r.right = (int16_t)(corps.right + kEpaisseurAscenseur);
    r.top = (int16_t)(FenetreEnModePage(pane) ? corps.top : corps.top + GetHauteurBandeaux(pane));
    r.bottom = corps.bottom;
    // A pane shorter than its bands would give a rectangle turned upside down; it is made empty
    // instead.
    if (r.bottom < r.top)
        r.bottom = r.top;
    const int16_t item = (int16_t)(pane->baseItems + kItemAscenseurVPane);
    if (pane->ascenseurV)
        HideControl(pane->ascenseurV);
    int16_t type;
    Handle h;
    Rect ancien;
    // The item is read first so that its type and handle can be handed back unchanged with the new
    // rectangle. The control is hidden during the change and shown again at its new place.
    GetDItem(pane->dialogue, item, &type, &h, &ancien);
    SetDItem(pane->dialogue, item, type, h, &r);
    if (pane->ascenseurV)
        ShowControl(pane->ascenseurV);
    MetAJourFenetreDocument(pane, 15);
}

void DessineSeparateurEnTete(SDoc *pane, const Rect *rect)
{
    if (!pane || !rect || FenetreEnModePage(pane))
        return;
    const int32_t bandes = GetHauteurBandeaux(pane);
    if (bandes <= 0)
        return;
    Rect corps;
    GetRectCorpsPane(pane, &corps);
    // Rect fields run top, left, bottom, right: this is the strip above the vertical scroll bar,
    // as high as the bands and as wide as the bar.
    Rect boite = {corps.top, corps.right, (int16_t)(corps.top + bandes), (int16_t)(corps.right + kEpaisseurAscenseur)};
    Rect commun;
    if (!SectRect(&boite, rect, &commun) && !SectRect(&boite, &corps, &commun))
        return;
    RGBColor gris = {0xE000, 0xE000, 0xE000};
    RGBForeColor(&gris);
    PaintRect(&boite);
    ForeColor(33);
    _MoveTo(boite.left, boite.top);
    _LineTo(boite.left, (int16_t)(boite.bottom - 1));
}

// Vertical range: 32 plus the shown staves, a linked group counted once.
static void MetAJourAscenseurV(SDoc *pane)
{
    // Nothing to do without a control or a score, and page view sets its own ranges in
    // MetAJourAscenseursModePage.
    PartitionHdl partition = pane->partitionCourante;
    if (!pane->ascenseurV || !partition || FenetreEnModePage(pane))
        return;
    int32_t total = 32;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if ((*p)->visible && !(*p)->lienGroupe)
            total += (uint16_t)(*p)->hauteurFenetre;
    }
    Rect contenu;
    GetRectContenuFenetreRect(pane, 1, &contenu);
    // The maximum is the part of the total that does not fit. Two staves of 100 give a total of
    // 232; with the content from 50 to 200 the maximum is 50 + 232 - 200 = 82. A score that fits
    // gives a negative number, raised to 0.
    int32_t maximum = contenu.top + total - contenu.bottom;
    if (maximum < 0)
        maximum = 0;
    SetMaxAscenseur(pane->ascenseurV, maximum);
    SetControlViewSize(pane->ascenseurV, contenu.bottom - contenu.top);
}

// Several panes, in one window or in several, can show the same score, so the windows and their
// pane chains are walked and the panes on this score updated.
void MetAJourAscenseursPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < GetNbFenetres(); i++)
        for (SDoc *p = GetFenetre(i)->document; p; p = p->paneSuivante)
            if (p->partitionCourante == partition)
                MetAJourAscenseurV(p);
}

void RecalculeAscenseursDocument(SDoc *pane)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition)
        return;
    // The range comes first: the jump to the bottom below relies on the control clamping to the
    // new maximum.
    MetAJourAscenseursPartition(partition);
    if (!FenetreEnModePage(pane)) {
        // The bottom of the view, the maximum clamping the value.
        if (pane->ascenseurV)
            SetControl32BitValue(pane->ascenseurV, 9999);
        MetAJourFenetreDocument(pane, 15);
        return;
    }
    // In page view the pane is scrolled to the last visible staff at the first bar of the current
    // page. Without a valid page or a visible staff the scroll is left alone.
    const int16_t page = GetPageCouranteFenetre(pane);
    if (page < 0 || !GetPageMiseEnPage(partition, page))
        return;
    int16_t derniere = -1;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*(*partition)->portees[i])->visible)
            derniere = i;
    if (derniere < 0)
        return;
    RecalculeAffichageDocument(pane);
    DefileVersPosition(pane, GetPortee(partition, derniere),
                       (int32_t)GetDebutMesure(partition, GetPremiereMesurePage(partition, page)), true, false);
}

// ---------------------------------------------------------------------------
// Drawing the bar

static void Gris(uint16_t niveau)
{
    RGBColor c = {niveau, niveau, niveau};
    RGBForeColor(&c);
}

// Draws a label in relief when active: a copy one pixel right and down, a light grey copy one
// pixel left and up, then the dark text over both. The order matters, as the last copy drawn
// covers the others. Inactive, only the pale text is drawn.
void DessineTexteEnTete(const char *texte, const Rect *rect, Boolean actif, Boolean icone)
{
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    if (actif) {
        ForeColor(30);
        _MoveTo((int16_t)(rect->left + 3), (int16_t)(rect->bottom - 3));
        TeloUTFDrawString(texte);
        Gris(0xD000);
        _MoveTo((int16_t)(rect->left + 1), (int16_t)(rect->bottom - 5));
        TeloUTFDrawString(texte);
        if (icone) {
            // The icon is an 8 by 8 square, 3 pixels from the right edge and 7 above the bottom.
            // It is drawn for an active label only.
            Rect r = {(int16_t)(rect->bottom - 7 - 8), (int16_t)(rect->right - 3 - 8), (int16_t)(rect->bottom - 7),
                      (int16_t)(rect->right - 3)};
            DessineImageId(&r, kImageIconeEtiquette, true);
        }
    }
    Gris(actif ? 0x4000 : 0xA000);
    _MoveTo((int16_t)(rect->left + 2), (int16_t)(rect->bottom - 4));
    TeloUTFDrawString(texte);
    ForeColor(33);
}

// The rectangle is split in two: a framed field for the value, then largeurBarre pixels for the
// total. A value of 12 in a total of 340 shows as a framed "12" followed by "/340".
void DessineCompteur(const Rect *rect, int32_t valeur, int32_t total, int16_t largeurBarre, Boolean actif)
{
    Rect r = *rect;
    r.right = (int16_t)(r.right - largeurBarre);
    InsetRect(&r, 2, 2);
    Gris(0x8000);
    PenSize(1, 1);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    // Erasing the inside first lets a counter be redrawn alone over its old number, as
    // DessineCompteurZone does.
    EraseRect(&r);
    char texte[32];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    if (actif)
        ForeColor(33);
    else
        Gris(0x4000);
    DessineTexteRect(texte, (int32_t)strlen(texte), &r, 1, 0);
    snprintf(texte, sizeof texte, "/%d", (int)total);
    Rect barre = *rect;
    barre.left = (int16_t)(rect->right - largeurBarre);
    DessineTexteEnTete(texte, &barre, actif, false);
    ForeColor(33);
}

// Gives the bar's rectangle in the dialog's coordinates, or false when the pane has no bar or no
// room for one. The rectangle is usable only after a true result.
static Boolean RectEnTete(SDoc *pane, Rect *r)
{
    if (!pane || !pane->dialogue || pane->genre != 0)
        return false;
    TeloGetDialogItemRect(pane->dialogue, (int16_t)(pane->baseItems + kItemBarrePane), r);
    // The dialog item gives the left, top and bottom; the right edge is worked out again from the
    // room available now.
    r->right = (int16_t)(r->left + GetLargeurEnTete(pane, nullptr));
    return r->right > r->left;
}

void DessineEnTeteDocument(SDoc *pane, Boolean actif)
{
    Rect barre;
    if (!RectEnTete(pane, &barre))
        return;
    LargeursPretes();
    // The parts below are laid out at full width even in a narrow pane, so the clip is what cuts
    // them at the bar's end. It has to be restored before leaving.
    RgnHandle sauve = SauveClipRect(&barre);
    const int16_t x = barre.left;
    static const int16_t kImages[3] = {324, 325, 824};
    for (int k = 0; k < 3; k++) {
        Rect b = {barre.top, (int16_t)(x + k * kZoneBouton), barre.bottom, (int16_t)(x + (k + 1) * kZoneBouton)};
        DessineImageId(&b, kImages[k], true);
    }
    Rect placard = {barre.top, (int16_t)(x + kDebutEtiquettes), barre.bottom, barre.right};
    Gris(actif ? 0xE800 : 0xF000);
    PaintRect(&placard);
    ForeColor(33);
    PartitionHdl partition = pane->partitionCourante;
    const int32_t pages = partition ? GetNbPages(partition) : 0;
    const int32_t mesures = partition ? (*partition)->nbMesures : 0;
    const int32_t mesure = GetMesureCouranteEnTete(pane);
    int16_t g = (int16_t)(x + kDebutEtiquettes);
    Rect z = {barre.top, g, barre.bottom, (int16_t)(g + sL1)};
    DessineTexteEnTete(sEtiquettePage, &z, actif, true);
    g = (int16_t)(g + sL1);
    z = Rect{barre.top, g, barre.bottom, (int16_t)(g + sS3 + 36)};
    DessineCompteur(&z, pages > 0 ? PageCourante(pane) + 1 : 0, pages, sS3, actif);
    // 108 is the 72 pixels of buttons plus the 36 of the page field. These positions are the same
    // sums as in ZoneEnTete; if one side changes alone, clicks no longer fall on what is drawn.
    g = (int16_t)(x + 108 + sL1 + sS3);
    z = Rect{barre.top, g, barre.bottom, (int16_t)(g + sL2)};
    DessineTexteEnTete(sEtiquetteMesure, &z, actif, true);
    g = (int16_t)(g + sL2);
    z = Rect{barre.top, g, barre.bottom, (int16_t)(g + sS4 + 36)};
    DessineCompteur(&z, mesure, mesures, sS4, actif);
    RestaureClip(sauve);
}

// The dialog's item number is passed by address to GetPaneDeItem and is then compared as a number
// counted within the pane. Drawing goes to the current port, which this routine does not set.
void DessineItemEnTete(WindowRecord *window, int16_t item)
{
    SDoc *doc = GetDocumentFromWindow(window);
    SDoc *pane = doc ? GetPaneDeItem(doc, &item) : nullptr;
    if (!pane || item != kItemBarrePane)
        return;
    DessineEnTeteDocument(pane, window->hilited != 0);
}

// Draws at once, setting the dialog's port and restoring the caller's. InvalideEnTete is the other
// way, marking the area for a later update.
void RedessineEnTeteDocument(SDoc *pane)
{
    if (!pane || !pane->dialogue)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(pane->dialogue));
    DessineEnTeteDocument(pane, GetDialogWindow(pane->dialogue)->hilited != 0);
    _SetPort(ancien);
}

void InvalideEnTete(SDoc *pane)
{
    Rect r;
    if (RectEnTete(pane, &r))
        InvalideRectDocument(pane, &r);
}

void InvalideEnTetesDocument(SDoc *doc)
{
    // The walk starts from the master pane, so the whole chain is covered whichever pane is
    // passed.
    for (SDoc *p = doc ? GetMasterPane(doc) : nullptr; p; p = p->paneSuivante)
        InvalideEnTete(p);
}

// ---------------------------------------------------------------------------
// Counters and their pop-up lists

enum {
    kMenuPopupEnTete = 250, // temporary menu of the page and bar lists
    kMenuVuesEnTete = 1001,
    kMenuAffichageEnTete = 134,
    kImageVues = 324,
    kImageAffichage = 325,
    kImageMarques = 824,
    kTempsRonde = 161280
};

// Builds a window of up to 20 page numbers around the current one. The page comes in counted from
// 0, the list holds numbers from 1, and fin is exclusive. Page 14 of 50 gives 5 to 24, with 15
// checked and opened as item 11.
void CalculeListePagesEnTete(int32_t courante, int32_t nbPages, ListeEnTete *liste)
{
    int32_t premier = courante - 9 > 1 ? courante - 9 : 1;
    int32_t fin = premier + 20;
    // Near the end the window slides back to stay full: page 48 of 50 first gives 39 to 58, then
    // becomes 31 to 50. With fewer than 20 pages it starts at 1 and is shorter.
    if (fin > nbPages + 1) {
        fin = nbPages + 1;
        premier = nbPages - 19 > 1 ? nbPages - 19 : 1;
    }
    *liste = ListeEnTete{premier, 1, fin, courante + 1, courante + 1 - premier + 1};
}

// Same idea with a step, so that about 20 entries span a long score; here the bar is already
// counted from 1. With 200 bars the step is 10 and the entries are 1, 11, 21 up to 191.
void CalculeListeMesuresEnTete(int32_t mesure, int32_t nbMesures, ListeEnTete *liste)
{
    const int32_t pas = nbMesures / 20 > 1 ? nbMesures / 20 : 1;
    // For bar 57 of 200, premier is 1 and the menu opens on item (57 - 1) / 10 + 1 = 6, which is
    // bar 51. As 57 itself is not listed, no entry is checked.
    int32_t premier = mesure - 10 * pas > 1 ? mesure - 10 * pas : 1;
    int32_t fin = premier + 20 * pas;
    if (fin > nbMesures + 1) {
        fin = nbMesures + 1;
        premier = nbMesures + 1 - 20 * pas > 1 ? nbMesures + 1 - 20 * pas : 1;
    }
    *liste = ListeEnTete{premier, pas, fin, mesure, (mesure - premier) / pas + 1};
}

int32_t LimiteCompteurEnTete(int32_t tape, int32_t total)
{
    // The upper limit is applied before the lower one, so an empty score still gives 1: with a
    // total of 0, any number typed becomes 1. With a total of 12, 50 becomes 12 and 0 becomes 1.
    if (tape > total)
        tape = total;
    return tape < 1 ? 1 : tape;
}

// Page counted from 0, with "no page" folded into 0; code that shows it adds 1.
static int32_t PageCourante(SDoc *pane)
{
    const int16_t p = pane ? GetPageCouranteFenetre(pane) : -1;
    return p > 0 ? p : 0;
}

// Bar number counted from 1, and 1 whenever none can be found. In page view it is the first bar of
// the current page, otherwise the bar at the scroll value, which is the time at the left edge.
int32_t GetMesureCouranteEnTete(SDoc *pane)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition)
        return 1;
    if (FenetreEnModePage(pane)) {
        const int16_t page = GetPageCouranteFenetre(pane);
        PageMiseEnPage *p = page >= 0 ? GetPageMiseEnPage(partition, page) : nullptr;
        const int16_t m = p ? GetPremiereMesurePage(partition, page) : -1;
        return m >= 0 ? m + 1 : 1;
    }
    const int32_t m = GetMesureAuTemps(partition, (uint32_t)GetValeurAscenseurH(pane));
    return m >= 0 ? m + 1 : 1;
}

// The zones of the bar, from its rectangle.
static void ZoneEnTete(const Rect *barre, int k, Rect *z)
{
    LargeursPretes();
    const int16_t x = barre->left;
    int16_t g = 0, d = 0;
    // Zones 0 to 2 are the buttons, 3 and 4 the page label and counter, 5 and 6 the bar label and
    // counter. They touch: with sL1 = 40 and sS3 = 25, zone 4 runs from 112 to 173 and zone 5
    // starts at 108 + 40 + 25 = 173. They are not cut to the bar's width; callers clip or test the
    // bar first.
    switch (k) {
    case 0: case 1: case 2: g = (int16_t)(x + k * kZoneBouton); d = (int16_t)(g + kZoneBouton); break;
    case 3: g = (int16_t)(x + kDebutEtiquettes); d = (int16_t)(g + sL1); break;
    case 4: g = (int16_t)(x + kDebutEtiquettes + sL1); d = (int16_t)(g + sS3 + 36); break;
    case 5: g = (int16_t)(x + 108 + sL1 + sS3); d = (int16_t)(g + sL2); break;
    default: g = (int16_t)(x + 108 + sL1 + sS3 + sL2); d = (int16_t)(g + sS4 + 36); break;
    }
    *z = Rect{barre->top, g, barre->bottom, d};
}

// Redraws one counter without the rest of the bar. The port must already be the dialog's, as
// RedessineCompteurs arranges.
static void DessineCompteurZone(SDoc *pane, Boolean actif, Boolean pages)
{
    Rect barre, z;
    if (!RectEnTete(pane, &barre))
        return;
    ZoneEnTete(&barre, pages ? 4 : 6, &z);
    RgnHandle sauve = SauveClipRect(&barre);
    PartitionHdl partition = pane->partitionCourante;
    if (pages) {
        const int32_t n = partition ? GetNbPages(partition) : 0;
        DessineCompteur(&z, n > 0 ? PageCourante(pane) + 1 : 0, n, sS3, actif);
    } else {
        DessineCompteur(&z, GetMesureCouranteEnTete(pane), partition ? (*partition)->nbMesures : 0, sS4, actif);
    }
    RestaureClip(sauve);
}

void DessineCompteurPages(SDoc *pane, Boolean actif) { DessineCompteurZone(pane, actif, true); }
void DessineCompteurMesures(SDoc *pane, Boolean actif) { DessineCompteurZone(pane, actif, false); }

static void RedessineCompteurs(SDoc *pane)
{
    if (!pane || !pane->dialogue)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(pane->dialogue));
    const Boolean actif = GetDialogWindow(pane->dialogue)->hilited != 0;
    DessineCompteurPages(pane, actif);
    DessineCompteurMesures(pane, actif);
    _SetPort(ancien);
}

// A temporary menu of numbers; the item chosen, 0 for none.
static int16_t PopupNombres(Point point, const ListeEnTete *liste)
{
    MenuHandle menu = NewMenu(kMenuPopupEnTete, "");
    if (!menu)
        return 0;
    char texte[16];
    int16_t n = 0;
    // Item numbers count from 1 in step with the values, so a caller finds the value again as
    // premier + pas * (item - 1). The check mark appears only when the current value falls on a
    // listed one.
    for (int32_t v = liste->premier; v < liste->fin; v += liste->pas) {
        snprintf(texte, sizeof texte, "%d", (int)v);
        AppendMenuItemUTF(menu, texte);
        n++;
        if (v == liste->coche)
            CheckItem(menu, n, true);
    }
    // Position -1 puts the menu among the pop-up and submenus rather than in the menu bar, which
    // PopUpMenuSelect needs in order to find it.
    _InsertMenu(menu, -1);
    Point global = point;
    LocalToGlobal(&global);
    // PopUpMenuSelect takes global coordinates, top before left, hence the conversion of a copy of
    // the point. The item is in the low word of the result.
    const int32_t choix = PopUpMenuSelect(menu, (int16_t)(global.v - 12), global.h, (int16_t)liste->itemOuvert);
    // The menu leaves the menu list before it is disposed of, so that the list never holds a freed
    // handle.
    _DeleteMenu(kMenuPopupEnTete);
    DisposeMenu(menu);
    return (int16_t)(choix & 0xFFFF);
}

// Shows chosen commands of existing menus as one pop-up. The list is pairs of menu ID and item
// number, ended by an ID of 0 or less.
void PopupMenuEnTete(Point point, const int16_t *liste)
{
    if (!liste)
        return;
    // The menus are refreshed before their texts and marks are copied, so the pop-up shows their
    // present state.
    MetAJourMenus();
    MenuHandle menu = NewMenu(kMenuPopupEnTete, "");
    if (!menu)
        return;
    int16_t n = 0;
    char texte[256];
    for (const int16_t *p = liste; p[0] > 0; p += 2) {
        MenuHandle source = GetMHandle(p[0]);
        texte[0] = 0;
        int16_t marque = 0;
        if (source) {
            GetItemUTF(source, p[1], texte);
            GetItemMark(source, p[1], &marque);
        }
        // An item with no text, or whose menu is not found, still gets a blank line. Skipping it
        // would shift the numbers and make a choice run the wrong pair.
        AppendMenuItemUTF(menu, texte[0] ? texte : " ");
        n++;
        if (marque)
            SetItemMark(menu, n, (char)marque);
    }
    _InsertMenu(menu, -1);
    Point global = point;
    LocalToGlobal(&global);
    const int32_t choix = PopUpMenuSelect(menu, (int16_t)(global.v - 12), global.h, 1);
    _DeleteMenu(kMenuPopupEnTete);
    DisposeMenu(menu);
    const int16_t item = (int16_t)(choix & 0xFFFF);
    // Item n goes back to the pair at 2 * (n - 1): item 2 runs liste[2] and liste[3]. The command
    // runs once the temporary menu is gone, so it may open menus of its own.
    if (item >= 1 && item <= n)
        DoMenuCommand(liste[2 * (item - 1)], liste[2 * (item - 1) + 1]);
}

static void DessineBouton(const Rect *barre, int k, Boolean enfonce)
{
    static const int16_t kImages[3] = {kImageVues, kImageAffichage, kImageMarques};
    Rect z;
    ZoneEnTete(barre, k, &z);
    // The pressed image has the normal image's number plus 1000, for example 1324 for 324.
    DessineImageId(&z, (int16_t)(kImages[k] + (enfonce ? 1000 : 0)), true);
}

// The number typed in a counter's field, from the shown one.
static int32_t SaisieCompteur(const Rect *zone, int16_t largeurBarre, int32_t valeur)
{
    // The field's frame is found with the same sums as in DessineCompteur, so that the editing
    // field lies exactly over the number shown.
    Rect r = *zone;
    r.right = (int16_t)(r.right - largeurBarre);
    InsetRect(&r, 2, 2);
    Gris(0x8000);
    PenSize(1, 1);
    _FrameRect(&r);
    ForeColor(33);
    InsetRect(&r, 1, 0);
    // The entry accepts 0 to 9999 whatever the score holds; the caller brings it within the real
    // total with LimiteCompteurEnTete.
    return EditeNombreBorneSurPlace(&r, false, valeur, 0, 9999, nullptr);
}

void ClicEnTete(SDoc *pane, Point point)
{
    Rect barre;
    if (!RectEnTete(pane, &barre) || !_PtInRect(point, &barre))
        return;
    // The pane becomes the active one before anything else, so that a command chosen from a pop-up
    // is run with this pane active.
    ActivePane(pane);
    PartitionHdl partition = pane->partitionCourante;
    const Boolean page = FenetreEnModePage(pane);
    Rect z;
    int k = 0;
    // When the loop stops on a zone, z keeps its rectangle, which the two counter cases reuse for
    // the entry field. If no zone matches, k ends at 7 and the switch does nothing.
    for (; k < 7; k++) {
        ZoneEnTete(&barre, k, &z);
        if (_PtInRect(point, &z))
            break;
    }
    const int32_t nbPages = partition ? GetNbPages(partition) : 0;
    const int32_t nbMesures = partition ? (*partition)->nbMesures : 0;
    switch (k) {
    case 0: {
        static const int16_t kListe[] = {kMenuVuesEnTete, 17, kMenuVuesEnTete, 21, kMenuVuesEnTete, 20, 0, 0};
        DessineBouton(&barre, 0, true);
        PopupMenuEnTete(point, kListe);
        DessineBouton(&barre, 0, false);
        break;
    }
    case 1: {
        // Room for 16 pairs and the end mark. The longest list, in page view, has 13 + 2 = 15
        // pairs.
        int16_t liste[2 * 16 + 2];
        int16_t n = 0;
        for (int16_t i = 1; i <= (page ? 13 : 12); i++) {
            liste[n++] = kMenuAffichageEnTete;
            liste[n++] = i;
        }
        if (page) {
            liste[n++] = kMenuAffichageEnTete;
            liste[n++] = 15;
            liste[n++] = kMenuAffichageEnTete;
            liste[n++] = 14;
        }
        liste[n++] = 0;
        liste[n++] = 0;
        DessineBouton(&barre, 1, true);
        PopupMenuEnTete(point, liste);
        DessineBouton(&barre, 1, false);
        break;
    }
    case 2:
        DessineBouton(&barre, 2, true);
        DessineBouton(&barre, 2, false);
        break;
    case 3: {
        ListeEnTete liste;
        CalculeListePagesEnTete(PageCourante(pane), nbPages, &liste);
        const int16_t item = PopupNombres(point, &liste);
        // Pages go to AllerPage counted from 0: with a list starting at 5, item 11 is page number
        // 15, so 5 + 11 - 2 = 14. Item 0 means nothing was chosen.
        if (item > 0 && liste.premier + item - 2 >= 0)
            AllerPage(pane, (int16_t)(liste.premier + item - 2));
        break;
    }
    case 4: {
        const int32_t courante = PageCourante(pane) + 1;
        const int32_t cible = LimiteCompteurEnTete(SaisieCompteur(&z, sS3, courante), nbPages);
        // An unchanged number causes no move. With no pages both numbers are 1, so nothing happens
        // either.
        if (cible != courante)
            AllerPage(pane, (int16_t)(cible - 1));
        break;
    }
    case 5: {
        ListeEnTete liste;
        CalculeListeMesuresEnTete(GetMesureCouranteEnTete(pane), nbMesures, &liste);
        const int16_t item = PopupNombres(point, &liste);
        // The step enters here, and the bar passed on counts from 0: with a start of 1 and a step
        // of 10, item 6 gives 1 + 50 - 1 = 50, which is bar 51.
        if (item > 0 && liste.premier + liste.pas * (item - 1) - 1 >= 0)
            AllerMesure(pane, liste.premier + liste.pas * (item - 1) - 1);
        break;
    }
    case 6: {
        const int32_t courante = GetMesureCouranteEnTete(pane);
        const int32_t cible = LimiteCompteurEnTete(SaisieCompteur(&z, sS4, courante), nbMesures);
        if (cible != courante)
            AllerMesure(pane, cible - 1);
        break;
    }
    default: break;
    }
}

static void ApresDeplacement(SDoc *pane)
{
    MetAJourFenetreDocument(pane, 15);
    InvalideEnTete(pane);
    MetAJourPaletteModePage();
}

// The page counts from 0. Page view shows the page itself; the other views scroll to the time at
// which its first bar starts.
void AllerPage(SDoc *pane, int16_t page)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || page < 0)
        return;
    SetSuiviLecture(pane, false);
    if (FenetreEnModePage(pane)) {
        AffichePage(pane, page);
    } else {
        // A page past the last one, or one with no first bar, leads to the start of index
        // nbMesures, the point just after the last bar.
        const int16_t m = page < GetNbPages(partition) ? GetPremiereMesurePage(partition, page) : -1;
        SetValeurAscenseurH(pane, (int32_t)GetDebutMesure(partition, m >= 0 ? m : (*partition)->nbMesures));
    }
    ApresDeplacement(pane);
}

void AllerMesure(SDoc *pane, int32_t mesure)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition || mesure < 0)
        return;
    SetSuiviLecture(pane, false);
    if (FenetreEnModePage(pane)) {
        // When no page holds the bar, the page shown stays as it is, but the refresh at the end
        // still takes place.
        const int16_t page = GetPageDeMesure(partition, (int16_t)mesure);
        if (page >= 0)
            AffichePage(pane, page);
    } else {
        SetValeurAscenseurH(pane, (int32_t)GetDebutMesure(partition, mesure));
    }
    ApresDeplacement(pane);
}

// ---------------------------------------------------------------------------
// Scrolling

// Ticks visible in the pane's content width (scrolling views).
static int32_t DureeVisible(SDoc *pane)
{
    PartitionHdl partition = pane->partitionCourante;
    if (!partition)
        return 0;
    Rect contenu;
    GetRectContenuFenetreRect(pane, 1, &contenu);
    if (contenu.right <= contenu.left)
        return 0;
    const uint32_t debut = (uint32_t)GetValeurAscenseurH(pane);
    // The time at the left edge is turned into a layout x, the content width is added, and the sum
    // is turned back into a time. The result thus depends on the spacing at this place in the
    // score, not on the width alone.
    const int32_t x = GetPositionTemps(partition, debut) + (contenu.right - contenu.left);
    const uint32_t fin = GetTempsPosition(partition, x);
    return fin > debut ? (int32_t)(fin - debut) : 0;
}

// Layout units the page view moves for a window width, in scroll units.
static int32_t LargeurPageEnUnites(SDoc *pane, int32_t pixels)
{
    EtatVuePage *etat = GetEtatVuePage(pane);
    PartitionHdl partition = pane->partitionCourante;
    const float echelle = partition ? GetDpiModeAffichage(partition) : 72.0f;
    // Pixels are brought to 72 per inch, then divided by the scroll unit when it is 1 or more. At
    // 144 dpi, 800 pixels make 400, and a unit of 2 makes that 200 scroll units.
    const int32_t l = echelle > 0 ? (int32_t)(pixels * 72 / echelle) : pixels;
    return etat && etat->uniteH >= 1.0f ? (int32_t)((float)l / etat->uniteH) : l;
}

// Signed step for a part of the horizontal bar: negative for the up parts, positive for the down
// parts, 0 for the thumb or anything else. The unit is ticks in scrolling views and scroll units
// in page view.
int32_t GetPasAscenseurH(SDoc *pane, int16_t partie)
{
    if (!pane)
        return 0;
    int32_t pas = 0;
    if (FenetreEnModePage(pane)) {
        Rect corps;
        GetRectCorpsPane(pane, &corps);
        EtatVuePage *etat = GetEtatVuePage(pane);
        const float unite = etat && etat->uniteH >= 1.0f ? etat->uniteH : 1.0f;
        if (partie == kControlPageUpPart || partie == kControlPageDownPart)
            pas = LargeurPageEnUnites(pane, corps.right - corps.left);
        else
            pas = (int32_t)(32 / unite);
    } else {
        const int32_t visible = DureeVisible(pane);
        if (partie == kControlPageUpPart || partie == kControlPageDownPart)
            pas = visible;
        else
            pas = visible / 20 > 1 ? visible / 20 : 1;
    }
    switch (partie) {
    case kControlUpButtonPart: case kControlPageUpPart: return -pas;
    case kControlDownButtonPart: case kControlPageDownPart: return pas;
    default: return 0;
    }
}

// Vertical counterpart of GetPasAscenseurH. An arrow moves by 4, a page by the content height,
// which page view first converts from pixels to 72 per inch.
int32_t GetPasAscenseurV(SDoc *pane, int16_t partie)
{
    if (!pane)
        return 0;
    Rect contenu;
    GetRectContenuFenetreRect(pane, 1, &contenu);
    int32_t page = contenu.bottom - contenu.top;
    if (FenetreEnModePage(pane) && pane->partitionCourante) {
        const float echelle = GetDpiModeAffichage(pane->partitionCourante);
        page = echelle > 0 ? (int32_t)(page * 72 / echelle) : page;
    }
    switch (partie) {
    case kControlUpButtonPart: return -4;
    case kControlDownButtonPart: return 4;
    case kControlPageUpPart: return -page;
    case kControlPageDownPart: return page;
    default: return 0;
    }
}

// The pane whose scroll bar it is.
static SDoc *PaneDuControle(ControlHandle controle)
{
    // Needed for the search below: a pane without scroll bars holds null handles, and a null
    // control would match it.
    if (!controle)
        return nullptr;
    for (int16_t i = 0; i < GetNbFenetres(); i++)
        for (SDoc *p = GetFenetre(i)->document; p; p = p->paneSuivante)
            if (p->ascenseurH == controle || p->ascenseurV == controle)
                return p;
    return nullptr;
}

// Page view keeps its scroll values in its own record.
static int32_t DeplaceModePage(SDoc *pane, Boolean horizontal, int32_t delta)
{
    EtatVuePage *etat = GetEtatVuePage(pane);
    if (!etat)
        return 0;
    // v is a reference into the page view's record, so assigning it further down moves the view
    // itself; the control is only set to follow.
    int32_t &v = horizontal ? etat->valeurH : etat->valeurV;
    const int32_t maximum = horizontal ? etat->maxH : etat->maxV;
    const int32_t avant = v;
    // The sum is made in 64 bits so that a large step cannot wrap. The lower limit comes last, so
    // a negative maximum still ends at 0.
    int64_t n = (int64_t)v + delta;
    if (n > maximum)
        n = maximum;
    if (n < 0)
        n = 0;
    v = (int32_t)n;
    if (horizontal ? pane->ascenseurH : pane->ascenseurV)
        SetControl32BitValue(horizontal ? pane->ascenseurH : pane->ascenseurV, v);
    // The change really made, which is smaller than delta at either end and 0 when already there;
    // callers use it to decide whether to redraw.
    return v - avant;
}

// Moves the vertical value; the change.
static int32_t DeplaceV(SDoc *pane, int32_t delta)
{
    if (FenetreEnModePage(pane))
        return DeplaceModePage(pane, false, delta);
    // In scrolling views the control itself holds the vertical value, and this call takes a change
    // rather than a new value.
    return SetValeurAscenseur(pane->ascenseurV, delta);
}

// Moves the horizontal value; the change.
static int32_t DeplaceH(SDoc *pane, int32_t delta)
{
    if (FenetreEnModePage(pane))
        return DeplaceModePage(pane, true, delta);
    const int32_t avant = GetValeurAscenseurH(pane);
    int64_t v = (int64_t)avant + delta;
    if (v < 0)
        v = 0;
    if (v > 0x7FFFFFFF)
        v = 0x7FFFFFFF;
    SetValeurAscenseurH(pane, (int32_t)v);
    // Read back after the control's clamping. From 100, a delta of -300 stops at 0 and returns
    // -100.
    return GetValeurAscenseurH(pane) - avant;
}

// Called repeatedly by TrackControl while an arrow or page area is held, and once by
// SuitControleEnTete after the thumb is released. In the thumb case the control already holds the
// new value, so only the redraw remains.
void ActionAscenseurV(ControlHandle controle, int16_t partie)
{
    SDoc *pane = PaneDuControle(controle);
    if (pane && partie != 0) {
        if (partie == kControlIndicatorPart) {
            RedessineFenetre(pane, 15);
        } else {
            const int32_t pas = GetPasAscenseurV(pane, partie);
            if (pas != 0) {
                DessineCurseurLecture(pane);
                DeplaceV(pane, pas);
                RedessineFenetre(pane, 15);
            }
        }
        if (Prefs.PageModeVertical == 1)
            RedessineEnTeteDocument(pane);
        MetAJourPaletteModePage();
    }
    // TrackControl does not return until the button is up, so the playback task gets its time from
    // here, even when no pane matches.
    TacheLectureIdle();
}

void ActionAscenseurH(ControlHandle controle, int16_t partie)
{
    SDoc *pane = PaneDuControle(controle);
    if (pane && partie != 0) {
        if (partie == kControlIndicatorPart) {
            // After a thumb drag the control holds the new value, and the pane's copy is taken
            // from it. SetValeurAscenseurH then brings the layout x up to date; it returns at once
            // in page view.
            if (!FenetreEnModePage(pane))
                pane->valeurAscenseurH = GetControl32BitValue(controle);
            SetValeurAscenseurH(pane, pane->valeurAscenseurH);
            DefilePanesEtRedessine(pane, 13);
        } else if (DeplaceH(pane, GetPasAscenseurH(pane, partie)) != 0) {
            DefilePanesEtRedessine(pane, 13);
        }
        if (Prefs.PageModeVertical == 0)
            RedessineEnTeteDocument(pane);
        MetAJourPaletteModePage();
    }
    TacheLectureIdle();
}

void SuitControleEnTete(SDoc *pane, Point point)
{
    if (!pane || !pane->dialogue)
        return;
    int16_t partie = 0;
    ControlHandle controle = CarboniseFindControlDialog(pane->dialogue, point, &partie);
    if (!controle || !partie)
        return;
    ControlActionProcPtr action = controle == pane->ascenseurH ? ActionAscenseurH : ActionAscenseurV;
    if (partie == kControlIndicatorPart) {
        // The thumb is tracked without an action, as the Control Manager calls an indicator's
        // action procedure with no arguments and these two expect a control and a part. The action
        // is then called by hand, and only if the release counted.
        if (TrackControl(controle, point, nullptr))
            action(controle, kControlIndicatorPart);
    } else {
        TrackControl(controle, point, action);
    }
}

void SuitAscenseurPane(SDoc *pane, Point point)
{
    SuitControleEnTete(pane, point);
    // The other panes are brought into line once the tracking is over, not at each step of it.
    SynchroniseAscenseursPanes(pane);
}

// A positive delta moves the content, so the value goes down: from 500, a delta of 200 leads to
// 300. DefileDocumentV uses the same sign.
int32_t DefileDocumentH(SDoc *pane, int32_t delta)
{
    if (!pane)
        return 0;
    // Without a horizontal control there is no maximum to clamp to; only the start of the score
    // stops the move.
    if (!pane->ascenseurH && !FenetreEnModePage(pane)) {
        const int32_t avant = pane->valeurAscenseurH;
        SetValeurAscenseurH(pane, (int32_t)((int64_t)avant - delta < 0 ? 0 : avant - delta));
        if (delta)
            DefilePanesEtRedessine(pane, 13);
        return delta;
    }
    const int32_t change = DeplaceH(pane, -delta);
    if (change)
        DefilePanesEtRedessine(pane, 13);
    return change;
}

int32_t DefileDocumentV(SDoc *pane, int32_t delta)
{
    if (!pane)
        return 0;
    DessineCurseurLecture(pane);
    const int32_t change = DeplaceV(pane, -delta);
    RedessineFenetre(pane, 15);
    return change;
}

void DefilePageH(SDoc *pane, Boolean avant)
{
    if (!pane)
        return;
    // Only a real change scrolls and redraws the panes, but the counters and the palette are
    // refreshed either way.
    if (DeplaceH(pane, GetPasAscenseurH(pane, avant ? kControlPageDownPart : kControlPageUpPart)))
        DefilePanesEtRedessine(pane, 13);
    RedessineCompteurs(pane);
    MetAJourPaletteModePage();
}

// Page view turns a whole page; the other views move up or down by one content height.
void PageSuivantePrecedente(SDoc *pane, Boolean avant)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition)
        return;
    if (FenetreEnModePage(pane)) {
        const int32_t n = GetNbPages(partition);
        int32_t page = PageCourante(pane) + (avant ? 1 : -1);
        // The last page is applied as a limit before 0, so a score with no pages asks for page 0
        // rather than -1.
        if (page > n - 1)
            page = n - 1;
        if (page < 0)
            page = 0;
        AllerPage(pane, (int16_t)page);
        return;
    }
    DessineCurseurLecture(pane);
    DeplaceV(pane, GetPasAscenseurV(pane, avant ? kControlPageDownPart : kControlPageUpPart));
    RedessineFenetre(pane, 15);
    MetAJourPaletteModePage();
}

static const uint32_t kClasseSouris = 'm' << 24 | 'o' << 16 | 'u' << 8 | 's';
// The codes are packed with the first letter in the high byte, the form the Carbon event calls
// take for parameter names and types.
static const uint32_t kParamDeltaMolette = 'm' << 24 | 'w' << 16 | 'd' << 8 | 'l';
static const uint32_t kParamPositionSouris = 'm' << 24 | 'l' << 16 | 'o' << 8 | 'c';
static const uint32_t kTypeLong = 'l' << 24 | 'o' << 16 | 'n' << 8 | 'g';
static const uint32_t kTypePoint = 'q' << 24 | 'd' << 16 | 'p' << 8 | 't';
enum { kMoletteDeplacee = 10 };

OSStatus TraiteMoletteDocument(EventRef evenement, Collection parametres, void *donnees)
{
    (void)donnees;
    // Both values start at zero, so a parameter missing from the event reads as no movement, and
    // the event is passed on as not handled.
    int32_t delta = 0;
    Point ou = {0, 0};
    GetEventParameter(parametres, kParamDeltaMolette, kTypeLong, nullptr, sizeof delta, nullptr, &delta);
    GetEventParameter(parametres, kParamPositionSouris, kTypePoint, nullptr, sizeof ou, nullptr, &ou);
    if (delta == 0)
        return eventNotHandledErr;
    WindowPtr fenetre = evenement ? (WindowPtr)evenement->object : nullptr;
    SDoc *doc = fenetre ? GetDocumentFromWindow(fenetre) : nullptr;
    if (!doc || !doc->dialogue)
        return 0;
    GrafPtr ancien;
    GetPort(&ancien);
    // GlobalToLocal works from the current port, so the dialog's port must be set before the mouse
    // position is converted and the item looked up.
    _SetPort(GetDialogPort(doc->dialogue));
    GlobalToLocal(&ou);
    // FindDItem counts from 0 and gives -1 when nothing is hit; adding 1 gives the usual item
    // number, with 0 for none.
    int16_t item = (int16_t)(FindDItem(doc->dialogue, ou) + 1);
    if (item > 0) {
        SDoc *pane = GetPaneDeItem(doc, &item);
        // Command comes first and zooms, whatever lies under the mouse. Next, Shift or a mouse
        // over the horizontal bar scrolls sideways; everything else scrolls vertically.
        if (IsCommandKeyDown()) {
            OutilZoom(pane, delta < 1 ? 12 : 11, ou);
        } else if (item != kItemAscenseurHPane && !IsShiftKeyDown()) {
            // With Option the object under the mouse takes the wheel first.
            if (TourneObjetMolette(pane, ou, delta)) {
                MarqueDocumentModifie(doc, 0);
                RedessineFenetre(pane, 15);
            } else {
                DessineCurseurLecture(pane);
                // One wheel notch of delta 1 moves by 4, as much as one arrow click, and a
                // positive delta goes towards the top.
                DeplaceV(pane, -4 * delta);
                RedessineFenetre(pane, 15);
            }
        } else {
            // The up arrow's step is negative, so its sign is turned to get a plain size. The
            // direction then comes from delta alone, a positive one going towards the start.
            const int32_t pas = FenetreEnModePage(pane) ? -GetPasAscenseurH(pane, kControlUpButtonPart)
                                                        : DureeVisible(pane) / 20;
            if (DeplaceH(pane, -delta * pas))
                DefilePanesEtRedessine(pane, 13);
        }
        MetAJourPaletteModePage();
    }
    _SetPort(ancien);
    return 0;
}

// ---------------------------------------------------------------------------
// Horizontal ranges

static void MetAJourAscenseurH(SDoc *pane)
{
    PartitionHdl partition = pane->partitionCourante;
    if (!partition)
        return;
    if (FenetreEnModePage(pane)) {
        MetAJourAscenseursModePage(pane);
        return;
    }
    // The time range below applies to the normal view only; other scrolling views keep the range
    // they have.
    if (GetModeAffichage(partition) != kVueNormale || !pane->ascenseurH)
        return;
    Rect contenu;
    GetRectContenuFenetreRect(pane, 1, &contenu);
    const int32_t V = contenu.right - contenu.left;
    const int32_t E = GetPositionPremiereNote(partition, (*partition)->nbMesures);
    // The x at which the end of the score would touch the right edge. A score narrower than the
    // view gives a negative x, taken as 0 below.
    const int32_t x = E - V;
    // The maximum is the time at that x plus kTempsRonde, which leaves some blank room after the
    // end. The addition is made in 64 bits and then cut to what the control can hold.
    const int64_t maximum = (int64_t)GetTempsPosition(partition, x < 0 ? 0 : x) + kTempsRonde;
    const int32_t m = (int32_t)(maximum > 0x7FFFFFFF ? 0x7FFFFFFF : maximum);
    if (GetControl32BitMaximum(pane->ascenseurH) != m)
        SetControl32BitMaximum(pane->ascenseurH, m);
    // The visible part is given in ticks like the range itself; mixing in pixels would give the
    // thumb a wrong proportion.
    SetControlViewSize(pane->ascenseurH, DureeVisible(pane));
    // A lower maximum may have pulled the control's value down, so the pane's value and its layout
    // x are taken again from the control.
    pane->valeurAscenseurH = GetControl32BitValue(pane->ascenseurH);
    pane->positionAscenseurH = PositionAscenseurH(partition, pane->valeurAscenseurH);
}

void MetAJourAscenseurHPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < GetNbFenetres(); i++)
        for (SDoc *p = GetFenetre(i)->document; p; p = p->paneSuivante)
            if (p->partitionCourante == partition)
                MetAJourAscenseurH(p);
}

// Brings both directions up to date for the panes showing this score, to be called when its length
// or its staves change. A null score is ignored by both calls.
void MetAJourAscenseursPanes(PartitionHdl partition)
{
    MetAJourAscenseurHPartition(partition);
    MetAJourAscenseursPartition(partition);
}
