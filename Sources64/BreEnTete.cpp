// The navigation bar and the scroll bars of a pane.
#include "BreEnTete.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreFenetres.h"
#include "BrePanes.h"
#include "BreStyles.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SDESSINProvisoire.h"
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
#include <cstring>
#include "BREPOBJ.h"
#include "ArithmetiqueMesures.h"

// Draws the strip of command buttons and counters under a pane and manages the pane's two scroll
// bars. Label widths are measured once into file-wide statics, and both the layout arithmetic and
// the drawing read them, so the two agree on where each part ends. Drawing and invalidation start
// from RectEnTete, which refuses a pane with no room for the strip. The bar counter is worked out
// from the horizontal scroll value in ticks. Vertical ranges depend on the score's staves, so they
// are refreshed in each pane that shows the score.
enum {
    kChaineEtiquettePage = 551,
    kChaineEtiquetteMesure = 552,
    kZoneBouton = 24,
    kDebutEtiquettes = 72,
    kEpaisseurAscenseur = 16,
    kImageIconeEtiquette = 845
};

// Bar measures, computed once in the interface font at size 9.
static Boolean sLargeursPretes;
// Pixel widths of the page label, bar label, page total and bar total, margins included. They stay
// 0 until measured, so LargeursPretes has to run before they are read.
static int16_t sL1, sL2, sS3, sS4;
static char sEtiquettePage[64], sEtiquetteMesure[64];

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
    // 144 is three buttons of 24 plus two number boxes of 36. DessineEnTeteDocument places its
    // parts with the same numbers, so both must change together.
    return (int16_t)(144 + sL1 + sS3 + sL2 + sS4);
}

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
    // With T = 300, a rectangle 371 wide leaves 355 beside the vertical bar and gets the full 300;
    // at 370 it leaves 354, fails the test and gets 299. The strip thus shrinks pixel by pixel,
    // without a jump.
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
    WindowPtr w = GetDialogWindow(pane->dialogue);
    const int16_t base = (int16_t)pane->baseItems;
    Rect r;
    TeloGetDialogItemRect(pane->dialogue, (int16_t)(base + kItemAscenseurHPane), &r);
    ControlHandle h = NewControl(w, &r, "12345678", true, 0, 0, 0, kControlScrollBarProc, (intptr_t)pane);
    TeloGetDialogItemRect(pane->dialogue, (int16_t)(base + kItemAscenseurVPane), &r);
    ControlHandle v = NewControl(w, &r, "12345678", true, 0, 0, 0, kControlScrollBarProc, (intptr_t)pane);
    if (h)
        CarboniseSetNewControl(pane->dialogue, (int16_t)(base + kItemAscenseurHPane), h);
    if (v)
        CarboniseSetNewControl(pane->dialogue, (int16_t)(base + kItemAscenseurVPane), v);
    // A bar that could not be created is stored as null, which is why the other methods test the
    // handles before using them.
    pane->ascenseurH = h;
    pane->ascenseurV = v;
}

void GetAscenseursPane(SDoc *pane, ControlHandle *horizontal, ControlHandle *vertical)
{
    if (horizontal)
        *horizontal = pane ? pane->ascenseurH : nullptr;
    if (vertical)
        *vertical = pane ? pane->ascenseurV : nullptr;
}

// Page view only masks the stored ticks with 0; the field keeps its value for the return to the
// normal view.
int32_t GetValeurAscenseurH(SDoc *pane) { return pane && !FenetreEnModePage(pane) ? pane->valeurAscenseurH : 0; }

void SetValeurAscenseurH(SDoc *pane, int32_t valeur)
{
    if (!pane || FenetreEnModePage(pane))
        return;
    if (valeur < 0)
        valeur = 0;
    if (pane->ascenseurH) {
        SetControl32BitValue(pane->ascenseurH, valeur);
        // The control limits a value to its own range, so the result is read back: asking for 800
        // with a maximum of 500 stores 500. Without a control only the lower limit applies.
        valeur = GetControl32BitValue(pane->ascenseurH);
    }
    pane->valeurAscenseurH = valeur;
}

void PlaceControlesEnTete(SDoc *pane)
{
    if (!pane || !pane->dialogue)
        return;
    Rect corps;
    GetRectCorpsPane(pane, &corps);
    Rect r;
    r.left = corps.right;
    r.right = (int16_t)(corps.right + kEpaisseurAscenseur);
    r.top = (int16_t)(FenetreEnModePage(pane) ? corps.top : corps.top + GetHauteurBandeaux(pane));
    r.bottom = corps.bottom;
    // Bands taller than the body would turn the rectangle upside down; it becomes empty instead.
    if (r.bottom < r.top)
        r.bottom = r.top;
    const int16_t item = (int16_t)(pane->baseItems + kItemAscenseurVPane);
    if (pane->ascenseurV)
        HideControl(pane->ascenseurV);
    int16_t type;
    Handle h;
    Rect ancien;
    // Type and handle are fetched only to be handed back unchanged, because SetDItem replaces the
    // whole item and only the rectangle is new.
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
    // The range is the part that does not fit: two staves of 100 give a total of 232, so a content
    // area 150 high gets a maximum of 82. When everything fits, the difference is negative and
    // becomes 0.
    int32_t maximum = contenu.top + total - contenu.bottom;
    if (maximum < 0)
        maximum = 0;
    SetMaxAscenseur(pane->ascenseurV, maximum);
    SetControlViewSize(pane->ascenseurV, contenu.bottom - contenu.top);
}

void MetAJourAscenseursPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    // Several panes can show one score, each with its own height, so each needs its own maximum.
    for (int16_t i = 0; i < GetNbFenetres(); i++)
        for (SDoc *p = GetFenetre(i)->document; p; p = p->paneSuivante)
            if (p->partitionCourante == partition)
                MetAJourAscenseurV(p);
}

void RecalculeAscenseursDocument(SDoc *pane)
{
    if (!pane || !pane->partitionCourante)
        return;
    // Ranges come first because the control cuts the value set below to its current maximum: with
    // a maximum of 82, 9999 becomes 82.
    MetAJourAscenseursPartition(pane->partitionCourante);
    if (FenetreEnModePage(pane))
        return;
    if (pane->ascenseurV)
        SetControl32BitValue(pane->ascenseurV, 9999);
    MetAJourFenetreDocument(pane, 15);
}

// ---------------------------------------------------------------------------
// Drawing the bar

static void Gris(uint16_t niveau)
{
    RGBColor c = {niveau, niveau, niveau};
    RGBForeColor(&c);
}

// Active text is drawn three times along a diagonal: white below right, light gray above left,
// then dark text between them for a raised look. The dark pass must come last to cover the others.
// Inactive text gets one paler pass and no icon. Font and size must match InitLargeursEnTete, or
// the text no longer fits the measured widths.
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

void DessineCompteur(const Rect *rect, int32_t valeur, int32_t total, int16_t largeurBarre, Boolean actif)
{
    Rect r = *rect;
    r.right = (int16_t)(r.right - largeurBarre);
    InsetRect(&r, 2, 2);
    Gris(0x8000);
    PenSize(1, 1);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    // Erasing inside the frame removes the previous number, so a shorter one leaves no digits
    // behind.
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

// The dialog item gives position and height, while the right edge is recomputed from the pane's
// present width. False means there is nothing to draw or invalidate.
static Boolean RectEnTete(SDoc *pane, Rect *r)
{
    if (!pane || !pane->dialogue || pane->genre != 0)
        return false;
    TeloGetDialogItemRect(pane->dialogue, (int16_t)(pane->baseItems + kItemBarrePane), r);
    r->right = (int16_t)(r->left + GetLargeurEnTete(pane, nullptr));
    return r->right > r->left;
}

void DessineEnTeteDocument(SDoc *pane, Boolean actif)
{
    Rect barre;
    if (!RectEnTete(pane, &barre))
        return;
    LargeursPretes();
    // In a narrow pane the bar is shortened but the parts below keep their full-width places, so
    // the clip cuts off what passes its right edge. A return before RestaureClip would leave that
    // clip in force.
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
    int32_t mesure = 1;
    if (partition && !FenetreEnModePage(pane)) {
        const int32_t m = GetMesureAuTemps(partition, (uint32_t)GetValeurAscenseurH(pane));
        // Bar indices start at 0 and the display at 1, so index 4 shows 5; a negative index, for a
        // time in no bar, shows 1.
        mesure = m >= 0 ? m + 1 : 1;
    }
    int16_t g = (int16_t)(x + kDebutEtiquettes);
    Rect z = {barre.top, g, barre.bottom, (int16_t)(g + sL1)};
    DessineTexteEnTete(sEtiquettePage, &z, actif, true);
    g = (int16_t)(g + sL1);
    z = Rect{barre.top, g, barre.bottom, (int16_t)(g + sS3 + 36)};
    DessineCompteur(&z, pages > 0 ? 1 : 0, pages, sS3, actif);
    g = (int16_t)(x + 108 + sL1 + sS3);
    z = Rect{barre.top, g, barre.bottom, (int16_t)(g + sL2)};
    DessineTexteEnTete(sEtiquetteMesure, &z, actif, true);
    g = (int16_t)(g + sL2);
    z = Rect{barre.top, g, barre.bottom, (int16_t)(g + sS4 + 36)};
    DessineCompteur(&z, mesure, mesures, sS4, actif);
    RestaureClip(sauve);
}

void DessineItemEnTete(WindowRecord *window, int16_t item)
{
    SDoc *doc = GetDocumentFromWindow(window);
    SDoc *pane = doc ? GetPaneDeItem(doc, &item) : nullptr;
    // GetPaneDeItem takes the item by address, so this test sees the number it leaves there,
    // compared without the pane's baseItems.
    if (!pane || item != kItemBarrePane)
        return;
    DessineEnTeteDocument(pane, window->hilited != 0);
}

void RedessineEnTeteDocument(SDoc *pane)
{
    if (!pane || !pane->dialogue)
        return;
    // The strip is drawn in the current port, so the dialog's port is set for the call and the
    // caller's put back.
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
