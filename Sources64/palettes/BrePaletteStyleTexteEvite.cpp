// The text-style palette moving out of the text being edited; see
// BrePaletteStyleTexte.h. Apart from the palette's module so that a test
// program can stand in for it without the rest of the palette.
#include "BrePaletteStyleTexte.h"

#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "QuickDraw.h"
#include "Windows.h"

// Moves the style palette off a rectangle it covers, then shows and redraws it. The target corner
// comes from a function that works on plain rectangles: below is tried first when asked, then
// left, right, above and below, and the first side with enough room wins. The corner found is for
// the outer frame, so the caller turns it into a shift.
Point PositionEvitementStyle(int16_t pw, int16_t ph, const Rect *r, const Rect *e, Boolean dessousDabord)
{
    int32_t gauche, haut;
    const int32_t cx = (r->left + r->right) / 2 - pw / 2, cy = (r->top + r->bottom) / 2 - ph / 2;
    if (dessousDabord && e->bottom - r->bottom >= ph) {
        gauche = cx;
        haut = r->bottom;
    } else if (r->left - e->left >= pw) {
        gauche = r->left - pw;
        haut = cy;
    } else if (e->right - r->right >= pw) {
        gauche = r->right;
        haut = cy;
    } else if (r->top - e->top >= ph) {
        gauche = cx;
        haut = r->top - ph;
    } else if (e->bottom - r->bottom >= ph) {
        gauche = cx;
        haut = r->bottom;
    } else {
        gauche = 0;
        haut = 0;
    }
    // Centring on r can push the palette past an edge, so both axes are clamped. The top and left
    // tests come last: a palette larger than e keeps its top-left corner inside.
    if (haut + ph > e->bottom)
        haut = e->bottom - ph;
    if (haut < e->top)
        haut = e->top;
    if (gauche + pw > e->right)
        gauche = e->right - pw;
    if (gauche < e->left)
        gauche = e->left;
    return Point{(int16_t)haut, (int16_t)gauche};
}

void EvitePaletteStyleTexte(const Rect *rect, uint8_t dessousDabord)
{
    DescripteurPalette *palette = GetPaletteParId(kPaletteTextStyle);
    DialogPtr d = palette ? palette->dialogue : nullptr;
    if (!d || !rect)
        return;
    WindowPtr w = GetDialogWindow(d);
    Rect p, inter;
    CarboniseGetWindowStructRect(w, &p);
    if (SectRect(&p, rect, &inter)) {
        Rect e;
        GetRectEcranDeRect(rect, &e);
        const int16_t pw = (int16_t)(p.right - p.left), ph = (int16_t)(p.bottom - p.top);
        const Point coin = PositionEvitementStyle(pw, ph, rect, &e, dessousDabord != 0);
        Rect contenu;
        CarboniseGetGlobalContRectDialog(d, &contenu);
        // The same shift is applied to the content corner: with p.left 100, coin.h 300 and
        // contenu.left 108, the dialog goes to 308.
        const int16_t dx = (int16_t)(coin.h - p.left), dy = (int16_t)(coin.v - p.top);
        CarboniseMoveDialog(d, (int16_t)(contenu.left + dx), (int16_t)(contenu.top + dy), false);
        CarboniseGetGlobalContRectDialog(d, &palette->rectFenetre);
    }
    // Reached without an overlap too, so the palette is shown where it stands.
    _ShowWindow(w);
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    DrawDialog(d);
    _SetPort(avant);
}

