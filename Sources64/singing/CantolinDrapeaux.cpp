// The singing languages' flags and their pop-up menu.
#include "CantolinDrapeaux.h"

#include "BreMenusPopup.h"
#include "CantolinLangues.h"
#include "Compositing.h"
#include "DrawText.h"
#include "Icons.h"
#include "MenuItems.h"
#include "Offscreen.h"
#include "OffscreenResample.h"
#include "ColorManager.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "SDESSIN.h"

#include <algorithm>

namespace {

// The record of exactly that number (no fallback to another language).
Langue *LangueNumero(uint16_t numero)
{
    // Looks through the records in index order and skips null ones. If two records share a number,
    // the first one wins.
    for (int32_t i = 0; i < GetNbLangues(); i++) {
        Langue *l = GetLangueIndex(i);
        if (l && l->numero == numero)
            return l;
    }
    return nullptr;
}

// The flag picture scaled to w x (w * 60 / 75), blank rows added to reach
// h; false when it cannot be built.
Boolean DessineImageDrapeau(Offscreen *drapeau, const Rect *r)
{
    const int16_t w = (int16_t)(r->right - r->left), h = (int16_t)(r->bottom - r->top);
    // Whole-number arithmetic: a width of 32 gives 25 rows and a width of 1 gives 0, which the
    // next test refuses along with empty rectangles.
    const int16_t hd = (int16_t)(w * 60 / 75);
    if (w <= 0 || h <= 0 || hd <= 0)
        return false;
    Offscreen *echelle = OffscreenSmoothResize(drapeau, 0, (float)w, (float)hd);
    if (!echelle)
        return false;
    // An odd spare row goes below: for a 32 x 32 box, 7 spare rows become 3 above and 4 below.
    // When the picture is taller than r, both margins are 0 and the source rectangle below keeps
    // all hd rows.
    const int16_t haut = (int16_t)std::max(0, (h - hd) / 2), bas = (int16_t)std::max(0, h - hd - haut);
    const Rect marges = {haut, 0, bas, 0};
    Offscreen *image = OffscreenAddMargins(echelle, &marges, 255, 255, 255, 0);
    TeloClosePortOffscreen(echelle);
    if (!image)
        return false;
    const Rect source = {0, 0, (int16_t)(hd + haut + bas), w};
    // QuickDraw tints a copy with the port's current colours, so black on white is set first to
    // keep the flag's own colours.
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    CopieOffscreenDansPort(image, &source, r, true);
    TeloClosePortOffscreen(image);
    return true;
}

void DessineDrapeauInconnu(const Rect *r)
{
    PenNormal();
    const RGBColor sombre = {8192, 8192, 8192}, clair = {32768, 32768, 32768}, rouge = {65535, 0, 0};
    RGBBackColor(&sombre);
    // The one-pixel dark border is what stays visible of this fill once the inset rectangle is
    // erased in the lighter grey.
    EraseRect(r);
    Rect dedans = *r;
    InsetRect(&dedans, 1, 1);
    RGBBackColor(&clair);
    EraseRect(&dedans);
    BackColor(kTeloWhiteColor);
    RGBForeColor(&rouge);
    SetPoliceTailleStyle(20, 1 /* bold */, (float)(r->bottom - r->top));
    TeloFontInfo info;
    GetFontMetrics(&info);
    const int16_t l = TextWidth("?", 0, 1);
    // The text origin is the baseline, so it is placed half an ascent below the middle to centre
    // the glyph vertically.
    _MoveTo((int16_t)((r->left + r->right) / 2 - l / 2), (int16_t)((r->top + r->bottom) / 2 + info.ascent / 2));
    _DrawText("?", 0, 1);
    ForeColor(kTeloBlackColor);
}

} // namespace

void DessineDrapeauLangue(uint16_t numero, const Rect *r)
{
    if (!r)
        return;
    Langue *l = LangueNumero(numero);
    if (l && l->drapeau && DessineImageDrapeau(l->drapeau, r))
        return;
    const int32_t id = kIconeDrapeauLangue + (int32_t)numero;
    // Resource numbers are signed 16-bit, so languages above 22667 (10100 + 22667 = 32767) skip
    // the icon and go straight to the "?" box.
    if (id <= 32767) {
        if (CIconHandle icone = GetCIcon((int16_t)id)) {
            PlotCIcon(r, icone);
            DisposCIcon(icone);
            return;
        }
    }
    DessineDrapeauInconnu(r);
}

int16_t DessineItemMenuLangue(MenuHandle, int16_t item, const Rect *r)
{
    const int16_t s = (int16_t)(r->bottom - r->top);
    // Menu items count from 1 and language records from 0; an item below 1 draws nothing but still
    // reports the width to reserve.
    if (item < 1)
        return s;
    const Langue *l = GetLangueIndex(item - 1);
    const Rect carre = {(int16_t)(r->top + 1), (int16_t)(r->right - s), (int16_t)(r->bottom - 1), r->right};
    DessineDrapeauLangue(l ? l->numero : 0, &carre);
    return s;
}

uint16_t MenuLangues(Point, uint16_t courante)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return courante;
    TeloSetDrawAddMenu(menu, DessineItemMenuLangue);
    int16_t coche = 0, n = 0;
    for (int32_t i = 0; i < GetNbLangues(); i++) {
        const Langue *l = GetLangueIndex(i);
        // The loop stops here instead of skipping the record, so that item k always stands for
        // record k - 1. The drawing procedure and the lookup of the choice both rely on that
        // match.
        if (!l || l->numero == 0)
            break;
        char nom[kTailleNomLangue] = "";
        GetInfosLangueIndex(i, nom, nullptr, nullptr);
        InsereItemMenuUTF(menu, nom[0] ? nom : l->code, 999);
        n++;
        if (l->numero == courante)
            coche = n;
    }
    // If the current language is not in the list, coche stays 0 and no item is marked. An empty
    // menu is not shown at all.
    const int16_t choix = n > 0 ? PopupMenuSouris(menu, coche) : 0;
    DisposeMenuTemporaire(menu);
    if (choix < 1 || choix > n)
        return courante;
    const Langue *l = GetLangueIndex(choix - 1);
    return l ? l->numero : courante;
}
