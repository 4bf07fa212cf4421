// The print preview's geometry, drawing, scroll bars, zoom and handles (see
// the header). Lengths of the page settings are tenths of a millimetre;
// the preview factor f turns device dots into preview pixels.
#include "BreApercu.h"

#include "BreAscenseurs.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "Controls.h"
#include "CompatAccessors.h"
#include "EventTargets.h"
#include "EcransFenetres.h"
#include "CopyBits.h"
#include "Accessors.h"
#include "Light.h"
#include "Offscreen.h"
#include "SEDITMEP.h"
#include "TextState.h"
#include "QuickDrawText.h"
#include "SSELECT.h"
#include "SRESOLUT.h"
#include "BreStyles.h"
#include "SENTETES.h"
#include "BreSouris.h"
#include "WindowTracking.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SENTETES.h"
#include "SIMPRIMEMarges.h"
#include "SMISEPAG.h"
#include "Shapes.h"
#include "UTFText.h"
#include "Windows.h"

#include <climits>
#include <initializer_list>
#include <cstring>

namespace {

// The handle size, band height and scroll steps are screen pixels, applied after the zoom, so a
// handle stays 6 pixels wide and an arrow step stays 32 pixels at zoom 0.5 as at zoom 3.
enum {
    kCurseurHorizontal = 23,
    kCurseurVertical = 3,
    kCurseurBande = 21,
    kCurseurNormal = 40,
    kTaillePoignee = 6,
    kModeInverse = 10,
    kPasFleche = 32,
    kPasPage = 128,
    kHauteurBande = 16
};
// Pixels between the margin lines that a drag always leaves.
constexpr int16_t kEcartMinimalMarges = 64;
// Inches in a tenth of a millimetre: 0.3937 inch to the centimetre, divided by 100. Multiplied by
// a resolution it gives device dots per unit of the settings.
constexpr double kPoucesParDixieme = 0.3937 / 100.0;

// The state shared by the whole preview. The rectangles are preview pixels at zoom 1 and before
// scrolling, so zooming or scrolling leaves them alone; drawing and hit tests convert copies
// through Ecran. The settings and the document are borrowed pointers, the scroll bar values are
// the scroll offsets themselves, and a null dialogue means no preview is open.
struct EtatApercu {
    DialogPtr dialogue;
    int16_t itemApercu, itemZoom;
    SDoc *doc;
    ReglagesPartition *reglages;
    int16_t page;
    float resolutionH, resolutionV;
    float fx, fy;
    Rect zonePage, pageImprimable, marges, lignePied, ligneEntete, retrait;
    ControlHandle ascenseurH, ascenseurV, zoom;
    Boolean enDessin;
    // Null when no overlay is set. The drawing and the mouse tracking both test it before
    // AppelleSurimpression, which calls it without a test of its own.
    ProcApercuImpression surimpression;
    PageSetup infosSurimpression;
    Boolean surimpressionActive;
};

EtatApercu sApercu;
// Kept between previews for the life of the process.
float sZoom = 0.0f;

// Clamps before the cast, because converting an out-of-range double to a 16-bit integer is
// undefined in C++. In range the fraction is dropped toward zero: 40000.0 gives 32767, 23.6 gives
// 23 and -12.7 gives -12.
int16_t Tronque16(double v)
{
    if (v > INT16_MAX)
        return INT16_MAX;
    if (v < INT16_MIN)
        return INT16_MIN;
    return (int16_t)v;
}

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

// Preview pixels per tenth of a millimetre, at zoom 1. At 600 dots per inch and a factor of 10
// this is 600 * 0.003937 / 10, about 0.236, so a margin of 100 (10 mm) stands 23 whole pixels from
// its edge. The fallback factor avoids a division by zero before the geometry is set.
double Kx() { return sApercu.resolutionH * kPoucesParDixieme / (sApercu.fx > 0 ? sApercu.fx : 10.0f); }
double Ky() { return sApercu.resolutionV * kPoucesParDixieme / (sApercu.fy > 0 ? sApercu.fy : 10.0f); }

// Even pages of alternating settings show the left and right values
// exchanged.
Boolean PageMiroir()
{
    // The test on a positive page is needed because 0 % 2 is also 0: without it page 0 would count
    // as an even page and be mirrored.
    return sApercu.reglages && sApercu.reglages->miroir && sApercu.page > 0 && sApercu.page % 2 == 0;
}

// Turns a rectangle to the orientation asked for, by exchanging its axes. Orientation 0 leaves it
// as it is, 1 asks for portrait and other values for landscape. A square counts as portrait.
void OrienteRectApercu(const ReglagesPartition *reglages, Rect *r)
{
    if (!reglages || reglages->orientation == 0)
        return;
    const Boolean paysage = Largeur(*r) > Hauteur(*r);
    // Both sides say "portrait": wanted on the left, present on the right. When they agree nothing
    // is exchanged, so a second call on the same rectangle changes nothing unless it is square.
    if ((reglages->orientation == 1) == !paysage)
        return;
    int16_t t = r->top;
    r->top = r->left;
    r->left = t;
    t = r->bottom;
    r->bottom = r->right;
    r->right = t;
}

// A missing control reads as 0, so the coordinate conversions work before the scroll bars are
// installed: the page is then simply unscrolled.
int16_t ValeurControle(ControlHandle c) { return c ? (int16_t)GetControl32BitValue(c) : 0; }

// The rectangle is cleared first, so callers get an empty one rather than stack contents when no
// dialogue is attached.
void GetRectItemApercu(Rect *r)
{
    memset(r, 0, sizeof *r);
    if (sApercu.dialogue)
        GetRectItem(sApercu.dialogue, sApercu.itemApercu, r);
}

void CouleurIndex(int16_t index)
{
    RGBColor c;
    Index2Color(index, &c);
    RGBForeColor(&c);
}

void LigneH(int16_t x0, int16_t x1, int16_t y)
{
    _MoveTo(x0, y);
    _LineTo(x1, y);
}

void LigneV(int16_t x, int16_t y0, int16_t y1)
{
    _MoveTo(x, y0);
    _LineTo(x, y1);
}

// Takes the rectangle by value: the stored geometry must stay unzoomed, or each redraw would apply
// the zoom again.
Rect Ecran(Rect r)
{
    RectApercuVersEcran(&r);
    return r;
}

} // namespace

float GetZoomApercu(void) { return sZoom > 0.0f ? sZoom : 1.0f; }

// Takes the zoom as given; the keyboard and wheel callers work out their limits beforehand. The
// scroll bars are brought up to date before the redraw because their values are the offsets the
// drawing reads. The zoom control counts in hundredths, so 1.5 is set as 150.
void SetZoomApercu(float zoom)
{
    sZoom = zoom;
    MiseAJourAscenseursApercu();
    if (sApercu.zoom)
        SetControl32BitValue(sApercu.zoom, (int32_t)(GetZoomApercu() * 100.0f));
    RedessineApercuSiOuvert();
}

Point GetDefilementApercu(void)
{
    // A Point lists v before h, hence the vertical bar first.
    Point p = {ValeurControle(sApercu.ascenseurV), ValeurControle(sApercu.ascenseurH)};
    return p;
}

int16_t GetResolutionApercuH(void) { return sApercu.resolutionH > 0 ? (int16_t)sApercu.resolutionH : 72; }
int16_t GetResolutionApercuV(void) { return sApercu.resolutionV > 0 ? (int16_t)sApercu.resolutionV : 72; }

Boolean EnDessinApercu(void) { return sApercu.enDessin; }
void SetDessinApercu(Boolean enCours) { sApercu.enDessin = enCours; }

// Zooms first, then subtracts the scroll offset: with a zoom of 2 and a scroll of 50, h = 100
// lands at 150. The product is made in double and clamped, so a large zoom cannot wrap a 16-bit
// coordinate to the other side of the window.
Point PointApercuVersEcran(Point p)
{
    const float z = GetZoomApercu();
    const Point d = GetDefilementApercu();
    Point r;
    r.h = Tronque16((double)p.h * z - d.h);
    r.v = Tronque16((double)p.v * z - d.v);
    return r;
}

// Applies the formula of PointApercuVersEcran to each edge, rather than scaling a width, so two
// rectangles that share an edge still share it on screen after truncation.
void RectApercuVersEcran(Rect *rect)
{
    const float z = GetZoomApercu();
    const Point d = GetDefilementApercu();
    rect->left = Tronque16((double)rect->left * z - d.h);
    rect->right = Tronque16((double)rect->right * z - d.h);
    rect->top = Tronque16((double)rect->top * z - d.v);
    rect->bottom = Tronque16((double)rect->bottom * z - d.v);
}

// Each output may be null when the caller does not want it. The single factor is enough for both
// axes because InitialiseGeometrieApercu gives fx and fy the same value.
void GetGeometrieApercu(Rect *zonePage, Rect *pageImprimable, Rect *marges, float *facteur)
{
    if (zonePage)
        *zonePage = sApercu.zonePage;
    if (pageImprimable)
        *pageImprimable = sApercu.pageImprimable;
    if (marges)
        *marges = sApercu.marges;
    if (facteur)
        *facteur = sApercu.fx;
}

Boolean ApercuOuvert(void) { return sApercu.dialogue != nullptr; }

// Forgets the dialogue, its controls, the settings and the document without disposing of them.
// With the dialogue null, drawing, scrolling and mouse tracking return early, so none of them
// reaches the old pointers. The zoom is kept for the next preview.
void DetacheApercu(void)
{
    sApercu.dialogue = nullptr;
    sApercu.ascenseurH = sApercu.ascenseurV = sApercu.zoom = nullptr;
    sApercu.reglages = nullptr;
    sApercu.doc = nullptr;
}

// ---------------------------------------------------------------------------
// Geometry

void PlacePoigneesApercu(ReglagesPartition *reglages, int16_t page)
{
    // The settings are kept by pointer, not copied, and must stay valid until they are replaced
    // here or dropped by DetacheApercu. Both fields are stored before PageMiroir is called below,
    // since it reads them.
    sApercu.reglages = reglages;
    sApercu.page = page;
    const Rect &p = sApercu.pageImprimable;
    // Without settings all the lines fall back on the edges of the printable page, so the drawing
    // still has valid rectangles to work with.
    if (!reglages) {
        sApercu.marges = sApercu.lignePied = sApercu.ligneEntete = sApercu.retrait = p;
        return;
    }
    const double kx = Kx(), ky = Ky();
    const Boolean miroir = PageMiroir();
    // The margins are stored in the order left, top, right, bottom. On a mirrored page, indexes 0
    // and 2 change places: stored margins of 100 on the left and 200 on the right are shown as 200
    // on the left and 100 on the right.
    const int16_t gauche = miroir ? reglages->marges[2] : reglages->marges[0];
    const int16_t droite = miroir ? reglages->marges[0] : reglages->marges[2];
    Rect &m = sApercu.marges;
    m.left = Tronque16(p.left + gauche * kx);
    m.right = Tronque16(p.right - droite * kx);
    m.top = Tronque16(p.top + reglages->marges[1] * ky);
    m.bottom = Tronque16(p.bottom - reglages->marges[3] * ky);

    // The footer and header lines are kept as rectangles of no height, with top equal to bottom.
    // Their height is measured from the bottom edge of the printable page for the footer and from
    // the top edge for the header, not from the margins.
    const EnteteBasDePage &pied = reglages->basDePage, &entete = reglages->entete;
    Rect &lp = sApercu.lignePied;
    lp.left = Tronque16(p.left + (miroir ? pied.margeDroite : pied.margeGauche) * kx);
    lp.right = Tronque16(p.right - (miroir ? pied.margeGauche : pied.margeDroite) * kx);
    lp.top = lp.bottom = Tronque16(p.bottom - pied.margeVerticale * ky);
    Rect &le = sApercu.ligneEntete;
    le.left = Tronque16(p.left + (miroir ? entete.margeDroite : entete.margeGauche) * kx);
    le.right = Tronque16(p.right - (miroir ? entete.margeGauche : entete.margeDroite) * kx);
    le.top = le.bottom = Tronque16(p.top + entete.margeVerticale * ky);
    Rect &r = sApercu.retrait;
    // The indent is measured from the left margin line, so that line must be placed first and
    // already holds the mirroring. Vertically it runs between the header and footer lines,
    // whichever is higher coming first, so the rectangle never ends up inverted.
    r.left = r.right = Tronque16(m.left + reglages->retraitPremier * kx);
    r.top = le.top < lp.top ? le.top : lp.top;
    r.bottom = le.top < lp.top ? lp.top : le.top;
}

void InitialiseGeometrieApercu(DialogPtr dialogue, int16_t itemApercu, int16_t itemZoom, SDoc *doc,
                               ReglagesPartition *reglages, const Rect *rectPage, const Rect *rectPapier,
                               float resolutionH, float resolutionV, int16_t page)
{
    // Nothing is stored when an argument is missing, so an earlier preview's geometry stays whole
    // instead of being half replaced.
    if (!dialogue || !rectPage || !rectPapier)
        return;
    // Works on copies, since orienting them would otherwise change the caller's rectangles.
    Rect pageR = *rectPage, papier = *rectPapier;
    OrienteRectApercu(reglages, &pageR);
    OrienteRectApercu(reglages, &papier);
    sApercu.dialogue = dialogue;
    sApercu.itemApercu = itemApercu;
    sApercu.itemZoom = itemZoom;
    sApercu.doc = doc;
    sApercu.resolutionH = resolutionH;
    sApercu.resolutionV = resolutionV;
    if (sZoom <= 0.0f)
        sZoom = 1.0f;
    Rect item;
    GetRectItemApercu(&item);
    // At least 1, so that an empty item does not cause a division by zero.
    const float iw = Largeur(item) > 0 ? Largeur(item) : 1, ih = Hauteur(item) > 0 ? Hauteur(item) : 1;
    // The larger of the two ratios is kept, so the whole sheet fits the item in both directions. A
    // sheet of 5000 by 7000 dots in an item of 500 by 500 gives 10 and 14: the factor is 14 and
    // the sheet is drawn 357 by 500.
    float f = (float)Largeur(pageR) / iw;
    if ((float)Hauteur(pageR) / ih > f)
        f = (float)Hauteur(pageR) / ih;
    // Written as a negation so that a factor that is not a number is replaced too, as well as zero
    // and negative ones.
    if (!(f > 0.0f))
        f = 10.0f;
    sApercu.fx = sApercu.fy = f;
    // The sheet is anchored at the item's top left corner here. Centring it is left to the scroll
    // offsets, so these coordinates depend on neither zoom nor window position of the page.
    Rect &z = sApercu.zonePage;
    z.left = item.left;
    z.top = item.top;
    z.right = Tronque16(item.left + (int32_t)(Largeur(pageR) / f));
    z.bottom = Tronque16(item.top + (int32_t)(Hauteur(pageR) / f));
    // The device origin is the printable area's corner, so the sheet's left and top are normally
    // negative and their opposites give the unprintable border. With the sheet starting at -100
    // and a factor of 10, the printable page begins 10 pixels inside the sheet.
    Rect &p = sApercu.pageImprimable;
    p.left = Tronque16(item.left + (int32_t)(-pageR.left / f));
    p.top = Tronque16(item.top + (int32_t)(-pageR.top / f));
    p.right = Tronque16(item.left + (int32_t)((papier.right - pageR.left) / f));
    p.bottom = Tronque16(item.top + (int32_t)((papier.bottom - pageR.top) / f));
    // Order matters: the lines are measured from the printable page with the factor and resolution
    // stored above, and the scroll bars take their ranges from the page area.
    PlacePoigneesApercu(reglages, page);
    MiseAJourAscenseursApercu();
    InvalideItem(dialogue, itemApercu);
}

// Keeps the two margin lines of each axis at least 64 unzoomed preview pixels apart by giving way
// on the right or bottom margin, whichever one was dragged. Mirroring needs no special case, as
// exchanging left and right leaves the distance between the lines unchanged.
void LimiteMargesApercu(ReglagesPartition *reglages)
{
    if (!reglages)
        return;
    const double kx = Kx(), ky = Ky();
    const Rect &p = sApercu.pageImprimable;
    const int32_t xl = (int32_t)(p.left + reglages->marges[0] * kx);
    const int32_t xr = (int32_t)(p.right - reglages->marges[2] * kx);
    // With a printable page from 0 to 500 and kx = 0.25, margins of 400 and 400 put the lines at
    // 100 and 400 and nothing changes. With a left margin of 1600 both fall at 400, so the right
    // one becomes (500 - 400 - 64) / 0.25 = 144, which puts its line at 464.
    if (xr - (kEcartMinimalMarges - 1) <= xl && kx > 0)
        reglages->marges[2] = Tronque16((p.right - xl - kEcartMinimalMarges) / kx);
    const int32_t yt = (int32_t)(p.top + reglages->marges[1] * ky);
    const int32_t yb = (int32_t)(p.bottom - reglages->marges[3] * ky);
    if (yb - (kEcartMinimalMarges - 1) <= yt && ky > 0)
        reglages->marges[3] = Tronque16((p.bottom - yt - kEcartMinimalMarges) / ky);
}

// ---------------------------------------------------------------------------
// Scroll bars and zoom

void InstalleControlesApercu(DialogPtr dialogue, int16_t itemZoom, int16_t itemH, int16_t itemV)
{
    if (!dialogue)
        return;
    // Set here as well as by InitialiseGeometrieApercu, because the functions that use the
    // controls test the dialogue first.
    sApercu.dialogue = dialogue;
    // These ranges are only a start: MiseAJourAscenseursApercu sets the real ones from the zoom
    // and the size of the page area.
    sApercu.ascenseurH = CreeControleStandard(dialogue, itemH, 0, -16, 0);
    sApercu.ascenseurV = CreeControleStandard(dialogue, itemV, 0, -16, 0);
    if (sZoom <= 0.0f)
        sZoom = 1.0f;
    // The control holds the zoom in hundredths. Its minimum of 10 agrees with the floor of 0.1 in
    // ActionZoomApercu.
    sApercu.zoom = CreeControleStandard(dialogue, itemZoom, (int32_t)(sZoom * 100.0f), 10,
                                        (int32_t)(kZoomApercuMax * 100.0f));
}

// Must run after each change of zoom, page area or item size, and before the redraw: it sets the
// offsets that the coordinate conversions read, whether or not the bars are shown.
void MiseAJourAscenseursApercu(void)
{
    if (!sApercu.dialogue)
        return;
    Rect item;
    GetRectItemApercu(&item);
    const float z = GetZoomApercu();
    const int32_t lz = (int32_t)(Largeur(sApercu.zonePage) * z), hz = (int32_t)(Hauteur(sApercu.zonePage) * z);
    // Fixes a bar at one value and hides it. The hidden bar still holds the centring offset and
    // GetDefilementApercu still reads it, so it must not be treated as 0 because it is invisible.
    auto centre = [](ControlHandle c, int32_t v) {
        if (!c)
            return;
        SetControl32BitMinimum(c, v);
        SetControl32BitMaximum(c, v);
        SetControl32BitValue(c, v);
        HideControl(c);
    };
    // Gives a bar a range and keeps the current position when it still fits, so a change of zoom
    // does not throw the page back to its start. The minimum of -16 leaves a strip of background
    // before the page.
    auto plage = [](ControlHandle c, int32_t reste) {
        if (!c)
            return;
        SetControl32BitMinimum(c, -16);
        SetControl32BitMaximum(c, reste);
        const int32_t v = GetControl32BitValue(c);
        SetControl32BitValue(c, v < -16 ? -16 : v > reste ? reste : v);
        ShowControl(c);
    };
    // The page area's own left and top are part of the zoomed coordinates:
    // centring takes them into account.
    const int32_t baseH = (int32_t)(item.left * z) - item.left, baseV = (int32_t)(item.top * z) - item.top;
    // At zoom 1 or less the page fits, so it is centred. Take an item 600 wide at left 8 with a
    // page as wide, at zoom 0.5: baseH is 4 - 8 = -4 and the offset -4 - 150 = -154, so the page's
    // left edge lands at 4 + 154 = 158, 150 pixels inside the item.
    if (z <= 1.0f) {
        centre(sApercu.ascenseurH, baseH - (Largeur(item) - lz) / 2);
        centre(sApercu.ascenseurV, baseV - (Hauteur(item) - hz) / 2);
        return;
    }
    // What lies beyond the item, plus 32 pixels so that the end of the range shows background past
    // the page. Negative means the zoomed page still fits on this axis, so one bar may be shown
    // while the other stays hidden.
    const int32_t resteH = lz + 32 - Largeur(item);
    if (resteH < 0)
        centre(sApercu.ascenseurH, baseH - (Largeur(item) - lz) / 2);
    else
        plage(sApercu.ascenseurH, baseH + resteH);
    const int32_t resteV = hz + 32 - Hauteur(item);
    if (resteV < 0)
        centre(sApercu.ascenseurV, baseV);
    else
        plage(sApercu.ascenseurV, baseV + resteV);
}

// Carries the zoom from the control to sZoom, the reverse of SetZoomApercu. It does not write to
// the control again, which already shows the value being read.
void ActionZoomApercu(void)
{
    if (!sApercu.zoom)
        return;
    sZoom = (float)GetControl32BitValue(sApercu.zoom) * 0.01f;
    if (sZoom < 0.1f)
        sZoom = 0.1f;
    MiseAJourAscenseursApercu();
    if (sApercu.dialogue)
        RedessineItem(sApercu.dialogue, sApercu.itemApercu);
}

void ActionZoomApercuExport(void) { ActionZoomApercu(); }

namespace {

// The action run while an arrow or a page area of a bar is held down. Other parts are ignored, the
// thumb among them, since ClicAscenseur deals with it. The page is drawn again only when
// SetValeurAscenseur returns something other than 0.
void DefileApercu(ControlHandle c, int16_t partie)
{
    int32_t pas = 0;
    switch (partie) {
    case kControlUpButtonPart: pas = -kPasFleche; break;
    case kControlDownButtonPart: pas = kPasFleche; break;
    case kControlPageUpPart: pas = -kPasPage; break;
    case kControlPageDownPart: pas = kPasPage; break;
    default: return;
    }
    if (c && SetValeurAscenseur(c, pas) != 0)
        DessineApercu();
}

// Returns true once the click belongs to this bar, even if its value did not change, so the caller
// does not offer the same click to another control.
Boolean ClicAscenseur(ControlHandle barre, Point point, ControlActionProcPtr action)
{
    if (!sApercu.dialogue || !barre)
        return false;
    ControlHandle c = nullptr;
    const int16_t partie = FindControl(point, (WindowRecord *)sApercu.dialogue, &c);
    if (!partie || c != barre)
        return false;
    const int32_t avant = GetControl32BitValue(c);
    // The thumb is tracked without an action and the page drawn once, on release, if the value
    // changed. The other parts scroll and redraw through the action while the button is held, so
    // nothing is left to draw after them.
    if (partie == kControlIndicatorPart) {
        TrackControl(c, point, nullptr);
        if (GetControl32BitValue(c) != avant)
            DessineApercu();
    } else {
        TrackControl(c, point, action);
    }
    return true;
}

} // namespace

void DefileApercuHorizontal(ControlHandle controle, int16_t partie) { DefileApercu(controle, partie); }
void DefileApercuVertical(ControlHandle controle, int16_t partie) { DefileApercu(controle, partie); }

Boolean ClicAscenseurHorizontal(Point point)
{
    return ClicAscenseur(sApercu.ascenseurH, point, (ControlActionProcPtr)DefileApercuHorizontal);
}

Boolean ClicAscenseurVertical(Point point)
{
    return ClicAscenseur(sApercu.ascenseurV, point, (ControlActionProcPtr)DefileApercuVertical);
}

Boolean ClicControlesApercu(Point point)
{
    if (!sApercu.dialogue)
        return false;
    // The scroll bars are tried first; only a click that neither takes is compared with the zoom
    // control.
    if (ClicAscenseurHorizontal(point) || ClicAscenseurVertical(point))
        return true;
    ControlHandle c = nullptr;
    const int16_t partie = FindControl(point, (WindowRecord *)sApercu.dialogue, &c);
    if (!partie || !c || c != sApercu.zoom)
        return false;
    // The zoom is compared before and after the tracking, so the bars and the page are recomputed
    // once at the end, and not at all when the value comes back to where it began.
    const int32_t avant = GetControl32BitValue(c);
    TrackControl(c, point, partie == kControlIndicatorPart ? nullptr : (ControlActionProcPtr)ActionAscenseurItem);
    if (GetControl32BitValue(c) != avant)
        ActionZoomApercu();
    return true;
}

// Without Command the key is left to the caller. With Command it is reported as handled whatever
// the key, but only minus, 0, plus and equals change the zoom, in steps of 0.05 or back to 1.
Boolean ToucheZoomApercu(const EventRecord *e)
{
    if (!e || !(e->modifiers & cmdKey))
        return false;
    // In a Toolbox key event the low byte of the message is the character code; the key code lies
    // above it and has to be masked off.
    const char c = (char)(e->message & 0xFF);
    float z = GetZoomApercu();
    if (c == '-') {
        if (z > 0.1f)
            z -= 0.05f;
    } else if (c == '0') {
        z = 1.0f;
    } else if (c == '+' || c == '=') {
        // Coordinates are 16-bit: the zoom stops where the wheel does.
        z = z + 0.05f > kZoomApercuMax ? kZoomApercuMax : z + 0.05f;
    } else {
        return true;
    }
    SetZoomApercu(z);
    return true;
}

void MoletteApercu(int32_t delta)
{
    if (delta == 0)
        return;
    // Each unit of the wheel is worth 0.02, so a delta of 5 takes a zoom of 1 to 1.1 and a delta
    // of -5 takes it to 0.9. The result is held within both limits here because SetZoomApercu does
    // not limit it.
    float z = GetZoomApercu() + (float)delta * 0.02f;
    z = z < kZoomApercuMin ? kZoomApercuMin : z > kZoomApercuMax ? kZoomApercuMax : z;
    SetZoomApercu(z);
}

// The wheel over the dialog: over a scroll bar it scrolls, elsewhere it
// zooms. The event goes on unhandled, as the dialog expects.
namespace {

// Four-character codes built with the first letter in the high byte. The shifts fix that order,
// whereas the value of a constant of several characters is left to the compiler.
const uint32_t kParamDeltaMolette = 'm' << 24 | 'w' << 16 | 'd' << 8 | 'l';
const uint32_t kParamPositionSouris = 'm' << 24 | 'l' << 16 | 'o' << 8 | 'c';
const uint32_t kTypeLong = 'l' << 24 | 'o' << 16 | 'n' << 8 | 'g';
const uint32_t kTypePoint = 'q' << 24 | 'd' << 16 | 'p' << 8 | 't';
const OSStatus kMoletteNonTraitee = -9874;

OSStatus TraiteMoletteApercu(EventRef, Collection parametres, void *)
{
    // Both start at zero, so a wheel delta that is never filled in counts as no movement and the
    // handler does nothing.
    int32_t delta = 0;
    Point ou = {0, 0};
    GetEventParameter(parametres, kParamDeltaMolette, kTypeLong, nullptr, sizeof delta, nullptr, &delta);
    GetEventParameter(parametres, kParamPositionSouris, kTypePoint, nullptr, sizeof ou, nullptr, &ou);
    if (delta == 0 || !sApercu.dialogue)
        return kMoletteNonTraitee;
    // GlobalToLocal converts for the current port, so the dialogue is made current just for the
    // conversion. The control bounds tested below are in the dialogue's own coordinates.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort((GrafPtr)sApercu.dialogue);
    GlobalToLocal(&ou);
    _SetPort(avant);
    ControlHandle barre = nullptr;
    // Only visible bars count. A bar hidden because the page is centred keeps its bounds, and
    // without this test the wheel over its place would shift the fixed offset instead of zooming.
    for (ControlHandle c : {sApercu.ascenseurH, sApercu.ascenseurV}) {
        Rect r;
        if (c && IsControlVisible(c) && GetControlBounds(c, &r) && _PtInRect(ou, &r))
            barre = c;
    }
    if (barre) {
        // The delta is subtracted: a positive one lowers the offset, which moves the page down or
        // to the right.
        SetControl32BitValue(barre, GetControl32BitValue(barre) - delta);
        RedessineApercuSiOuvert();
    } else {
        MoletteApercu(delta);
    }
    return kMoletteNonTraitee;
}

} // namespace

void InstalleMoletteApercu(DialogPtr dialogue)
{
    WindowPtr w = dialogue ? GetDialogWindow(dialogue) : nullptr;
    Collection cible = w ? GetWindowEventTarget(w) : nullptr;
    static const EventTypeSpec kMolette = {'m' << 24 | 'o' << 16 | 'u' << 8 | 's', 10};
    // The handler gets no user data and works on the shared state, so it acts on whichever
    // dialogue is attached when the event comes. No reference to it is kept, so it cannot be
    // removed by hand later.
    if (cible && CarboniseIsMacOsXOrPC())
        InstallEventHandler(cible, TraiteMoletteApercu, 1, &kMolette, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// Handles

void CalculePoigneesApercu(PoigneeApercuImpression t[kNbPoigneesApercu])
{
    // Fills the handles in screen pixels for the current zoom and scroll, so the table has to be
    // computed again after either changes. The index is a handle's identity throughout: 0 to 3 for
    // the margins, 4 to 6 for the footer, 7 to 9 for the header, 10 for the indent. The switches
    // on n below depend on that order.
    const Rect z = Ecran(sApercu.zonePage), m = Ecran(sApercu.marges), lp = Ecran(sApercu.lignePied),
               le = Ecran(sApercu.ligneEntete), r = Ecran(sApercu.retrait);
    const int16_t d = kTaillePoignee / 2;
    // Each of these places a handle against one edge of the page area, centred on the line it
    // moves. A Rect lists top, left, bottom, right. For a line at x = 100, the bottom handle spans
    // 97 to 103 and the last 6 pixels of the page.
    auto bas = [&](int16_t x) { return Rect{(int16_t)(z.bottom - kTaillePoignee), (int16_t)(x - d), z.bottom, (int16_t)(x + d)}; };
    auto haut = [&](int16_t x) { return Rect{z.top, (int16_t)(x - d), (int16_t)(z.top + kTaillePoignee), (int16_t)(x + d)}; };
    auto gauche = [&](int16_t y) { return Rect{(int16_t)(y - d), z.left, (int16_t)(y + d), (int16_t)(z.left + kTaillePoignee)}; };
    auto droite = [&](int16_t y) { return Rect{(int16_t)(y - d), (int16_t)(z.right - kTaillePoignee), (int16_t)(y + d), z.right}; };
    // Each handle sits on its line as drawn: on a mirrored page the lines
    // already stand exchanged (the left one at the right margin's
    // distance), and a drag stores into the exchanged field.
    t[0] = {1, bas(m.left), 35};
    t[1] = {1, bas(m.right), 35};
    t[2] = {1, gauche(m.top), 35};
    t[3] = {1, gauche(m.bottom), 35};
    t[4] = {1, bas(lp.left), 237};
    t[5] = {1, bas(lp.right), 237};
    t[6] = {1, droite(lp.top), 237};
    t[7] = {1, haut(le.left), 226};
    t[8] = {1, haut(le.right), 226};
    t[9] = {1, droite(le.top), 226};
    // The indent's handle only where the indented first system stands.
    const Boolean retrait = sApercu.reglages && sApercu.reglages->retraitPremier > 0 && sApercu.doc &&
                            PageContientPremierSysteme(sApercu.doc, sApercu.page);
    t[10] = {(int16_t)retrait,
             Rect{r.top, (int16_t)(r.left - d), (int16_t)(r.top + kTaillePoignee), (int16_t)(r.left + d)}, 96};
}

namespace {

// The value a handle takes with the mouse at `souris` (screen), in tenths
// of a millimetre: the distance from the printable page's edge it is
// measured from (the indent from the left margin line).
int16_t ValeurPoignee(int16_t n, Point souris)
{
    // Handles 2, 3, 6 and 9 move up and down. The same test picks the cursor and the direction of
    // the guide line, so a new handle has to be added in each place.
    const Boolean vertical = n == 2 || n == 3 || n == 6 || n == 9;
    const Rect p = Ecran(sApercu.pageImprimable), m = Ecran(sApercu.marges);
    const float z = GetZoomApercu();
    const float res = vertical ? sApercu.resolutionV : sApercu.resolutionH;
    int32_t pixels = 0;
    switch (n) {
    case 0: case 4: case 7: pixels = souris.h - p.left; break;
    case 1: case 5: case 8: pixels = p.right - souris.h; break;
    case 2: case 9: pixels = souris.v - p.top; break;
    case 3: case 6: pixels = p.bottom - souris.v; break;
    // The indent alone is measured from a line that another handle can move: changing the left
    // margin shifts the indent line but not its stored value.
    default: pixels = souris.h - m.left; break;
    }
    // A mouse outside the edge of reference gives 0, so no drag stores a negative distance.
    if (pixels < 0)
        pixels = 0;
    // The inverse of Kx and Ky with the zoom taken out. At 600 dots per inch, a factor of 10 and
    // zoom 1, 23 pixels give 23 * 10 * 100 / (600 * 0.3937) = 97. Using fx for vertical handles
    // too relies on both factors being equal. A resolution of 0 gives 0 instead of a division by
    // zero.
    return res > 0 ? Tronque16(pixels * sApercu.fx * 100.0 / (res * 0.3937 * z)) : 0;
}

// The guide line through the mouse, drawn inverted (a second call erases
// it): across the page area for margins, insets and distances, along the
// indent's own span for the indent.
void GuidePoignee(int16_t n, Point souris)
{
    const Rect z = Ecran(sApercu.zonePage);
    PenNormal();
    PenMode(kModeInverse);
    if (n == 2 || n == 3 || n == 6 || n == 9) {
        LigneH(z.left, z.right, souris.v);
    } else if (n == 10) {
        const Rect r = Ecran(sApercu.retrait);
        LigneV(souris.h, r.top, r.bottom);
    } else {
        LigneV(souris.h, z.top, z.bottom);
    }
    // Leaves the inverting mode at once: the value box is drawn right after the guide and would
    // otherwise inherit the pen.
    PenNormal();
}

// Where the value box stands for a handle and a mouse position.
Point PlaceMesurePoignee(int16_t n, Point souris)
{
    const Rect z = Ecran(sApercu.zonePage);
    // Handles on the right get the box on their left and the others on their right, so it tends to
    // stay over the page. With the mouse at h = 300, handle 1 puts it at 252 and handle 0 at 308.
    switch (n) {
    case 1: case 5: case 8: return Point{(int16_t)(z.bottom - 16), (int16_t)(souris.h - 48)};
    case 0: case 4: case 7: return Point{(int16_t)(z.bottom - 32), (int16_t)(souris.h + 8)};
    case 10: {
        const Rect r = Ecran(sApercu.retrait);
        return Point{(int16_t)(r.bottom - 32), (int16_t)(souris.h + 8)};
    }
    case 2: case 9: return Point{(int16_t)(souris.v + 14), (int16_t)(z.left + 16)};
    default: return Point{(int16_t)(souris.v - 16), (int16_t)(z.left + 16)};
    }
}

// The value box over the dialog, with what it covers kept to put back.
struct BoiteMesure {
    // The pixels the box covers, in an offscreen port that MontreMesure creates and CacheMesure
    // frees. Null means there is nothing to put back. The two calls must alternate, since a second
    // MontreMesure would overwrite the pointer.
    GrafPort *dessous;
    Rect rect;
};

void CacheMesure(BoiteMesure *b)
{
    if (!b->dessous)
        return;
    const Rect source = {0, 0, (int16_t)(b->rect.bottom - b->rect.top), (int16_t)(b->rect.right - b->rect.left)};
    // CopyBits tints what it copies with the port's foreground and background colours. The classic
    // black (33) and white (30) are set so that the pixels come back unchanged.
    ForeColor(33);
    BackColor(30);
    CopyBits(GetPortBitMapForCopyBits(b->dessous), GetPortBitMapForCopyBits((GrafPtr)sApercu.dialogue), &source,
             &b->rect, srcCopy, nullptr);
    TeloClosePortOffscreen(b->dessous);
    b->dessous = nullptr;
}

void MontreMesure(BoiteMesure *b, int16_t n, Point souris)
{
    const Point ou = PlaceMesurePoignee(n, souris);
    // The box's size is the text's: measure it once drawn, then keep what
    // lies under that size before drawing for good.
    char texte[64];
    FormateCoteLongueur((float)ValeurPoignee(n, souris), texte, sizeof texte);
    // Font, size and style come before TextWidth, which measures with the port's current settings.
    // The 4 extra pixels are part of the strip saved and restored, not only of the text.
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    TextFace(0);
    const int16_t largeur = (int16_t)(TextWidth(texte, 0, (int16_t)strlen(texte)) + 4);
    b->rect = Rect{ou.v, ou.h, (int16_t)(ou.v + 12), (int16_t)(ou.h + largeur)};
    // The strip is saved before anything is drawn there, otherwise the box itself would be kept
    // and put back as background.
    b->dessous = TeloCreatePortOffscreen(largeur, 12, 32);
    if (b->dessous) {
        const Rect cible = {0, 0, 12, largeur};
        ForeColor(33);
        BackColor(30);
        CopyBits(GetPortBitMapForCopyBits((GrafPtr)sApercu.dialogue), GetPortBitMapForCopyBits(b->dessous), &b->rect,
                 &cible, srcCopy, nullptr);
    }
    DessineCoteLongueur(ou.h, ou.v, nullptr, (float)ValeurPoignee(n, souris));
}

} // namespace

Boolean SuitPoigneeApercu(DialogPtr dialogue, ReglagesPartition *reglages, Boolean survol, int16_t page)
{
    // Only the dialogue that the stored geometry belongs to is followed: the handles of another
    // one would be tested against the wrong rectangles.
    if (!dialogue || dialogue != sApercu.dialogue || !reglages)
        return false;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort((GrafPtr)dialogue);
    Point souris;
    GetMouse(&souris);
    PoigneeApercuImpression t[kNbPoigneesApercu];
    CalculePoigneesApercu(t);
    int16_t n = -1;
    // The first handle under the mouse wins, so where two overlap the lower index is taken: a
    // margin handle comes before a footer handle at the same place on the bottom edge.
    for (int16_t i = 0; i < kNbPoigneesApercu && n < 0; i++)
        if (t[i].active && _PtInRect(souris, &t[i].rect))
            n = i;
    if (n < 0) {
        _SetPort(avant);
        return false;
    }
    const Boolean vertical = n == 2 || n == 3 || n == 6 || n == 9;
    SetCurseur(vertical ? kCurseurVertical : kCurseurHorizontal);
    // Hovering stops after the cursor is set, with the port restored: true means a handle is under
    // the mouse, and no setting has changed.
    if (survol) {
        _SetPort(avant);
        return true;
    }
    // The guide and the value follow the mouse until the button goes up,
    // clipped to the preview.
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    Rect item;
    GetRectItemApercu(&item);
    // One pixel is taken off each side so that neither the guide nor the box touches the item's
    // frame.
    InsetRect(&item, 1, 1);
    ClipRect(&item);
    BoiteMesure boite = {nullptr, {0, 0, 0, 0}};
    // The guide goes first, so the strip saved by the box includes it. They must be undone in the
    // reverse order, box and then guide. Inverting the guide while the box is still up would leave
    // a piece of the old line once the strip is put back.
    GuidePoignee(n, souris);
    MontreMesure(&boite, n, souris);
    while (StillDown()) {
        Point p = souris;
        AttendMouvementSouris(&p);
        // An unmoved mouse draws nothing, which avoids making the guide and box flicker while the
        // button is simply held.
        if (p.h == souris.h && p.v == souris.v)
            continue;
        CacheMesure(&boite);
        GuidePoignee(n, souris);
        souris = p;
        GuidePoignee(n, souris);
        MontreMesure(&boite, n, souris);
    }
    CacheMesure(&boite);
    GuidePoignee(n, souris);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    // The position is read again after the release, as it can differ from the last one drawn. The
    // value comes from where the mouse is, not from how far it moved, so the line goes to the
    // mouse itself.
    GetMouse(&souris);
    const int16_t valeur = ValeurPoignee(n, souris);
    const Boolean miroir = PageMiroir();
    // On a mirrored page the left and right handles store into each other's field, the counterpart
    // of the exchange in PlacePoigneesApercu. Without it the line would jump to the opposite side
    // when placed again. Heights and the indent are not exchanged.
    switch (n) {
    case 0: reglages->marges[miroir ? 2 : 0] = valeur; break;
    case 1: reglages->marges[miroir ? 0 : 2] = valeur; break;
    case 2: reglages->marges[1] = valeur; break;
    case 3: reglages->marges[3] = valeur; break;
    case 4: (miroir ? reglages->basDePage.margeDroite : reglages->basDePage.margeGauche) = valeur; break;
    case 5: (miroir ? reglages->basDePage.margeGauche : reglages->basDePage.margeDroite) = valeur; break;
    case 6: reglages->basDePage.margeVerticale = valeur; break;
    case 7: (miroir ? reglages->entete.margeDroite : reglages->entete.margeGauche) = valeur; break;
    case 8: (miroir ? reglages->entete.margeGauche : reglages->entete.margeDroite) = valeur; break;
    case 9: reglages->entete.margeVerticale = valeur; break;
    default: reglages->retraitPremier = valeur; break;
    }
    // Limits the margins before the lines are placed, so the lines show the values actually kept.
    // The preview is not drawn again here.
    LimiteMargesApercu(reglages);
    if (sApercu.doc)
        MarqueDocumentModifie(sApercu.doc, 0);
    PlacePoigneesApercu(reglages, page);
    _SetPort(avant);
    return true;
}

// ---------------------------------------------------------------------------
// Header and footer bands, and the caller's overlay

namespace {

Boolean BandeEntetePied(ReglagesPartition *reglages, Boolean survol)
{
    // In the light mode the bands answer neither hovering nor clicks.
    if (!sApercu.dialogue || !reglages || GetModeLight())
        return false;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort((GrafPtr)sApercu.dialogue);
    Point souris;
    GetMouse(&souris);
    _SetPort(avant);
    Rect item;
    GetRectItemApercu(&item);
    if (!_PtInRect(souris, &item))
        return false;
    // The line rectangles have no height, so they are stretched into bands 16 pixels high. The
    // extra pixel at the bottom takes in the line itself, because PtInRect leaves out the bottom
    // edge: a line at 700 gives a band from 684 to 701, which holds the points 684 to 700.
    Rect pied = Ecran(sApercu.lignePied), entete = Ecran(sApercu.ligneEntete);
    pied.top = (int16_t)(pied.top - kHauteurBande);
    entete.top = (int16_t)(entete.top - kHauteurBande);
    pied.bottom = (int16_t)(pied.bottom + 1);
    entete.bottom = (int16_t)(entete.bottom + 1);
    // The footer is tested first and excludes the header, so where the bands overlap a click opens
    // only one dialogue.
    const Boolean dansPied = _PtInRect(souris, &pied), dansEntete = !dansPied && _PtInRect(souris, &entete);
    if (!dansPied && !dansEntete)
        return false;
    if (survol) {
        SetCurseur(kCurseurBande);
        return true;
    }
    return DialogueEnteteBasDePage(sApercu.doc, dansPied ? &reglages->basDePage : &reglages->entete, dansEntete);
}

} // namespace

Boolean ClicBandeEntetePied(ReglagesPartition *reglages, Boolean survol)
{
    return BandeEntetePied(reglages, survol);
}

Boolean ClicBandeEntetePiedExport(ReglagesPartition *reglages, Boolean survol)
{
    if (GetModeLight())
        return false;
    return BandeEntetePied(reglages, survol);
}

void SetSurimpressionApercu(ProcApercuImpression proc, const PageSetup *infos, Boolean actif)
{
    // The page setup is copied, so the caller's record need not outlive the call. Without one the
    // procedure is dropped, since AppelleSurimpression passes the setup on to it.
    sApercu.surimpression = infos ? proc : nullptr;
    if (infos)
        sApercu.infosSurimpression = *infos;
    sApercu.surimpressionActive = actif;
}

namespace {

// The overlay's call for an action, in the preview's clip and at the page's
// resolution.
Boolean AppelleSurimpression(int32_t action)
{
    // The action is 0 to draw, -1 while the mouse hovers and 1 for a click. Both callers must have
    // made the dialogue's port current and set the page's resolution, and they put them back
    // afterwards.
    Rect item;
    GetRectItemApercu(&item);
    const Point papier = {sApercu.infosSurimpression.page.top, sApercu.infosSurimpression.page.left};
    return sApercu.surimpression(sApercu.doc, sApercu.reglages, action, sApercu.page, &item,
                                 &sApercu.infosSurimpression, papier, sApercu.surimpressionActive, sApercu.fx,
                                 sApercu.fy);
}

} // namespace

// Returns 0 when there is no overlay or the mouse is outside the item, 1 when the overlay answered
// true, and 2 when the mouse is in the preview but the overlay answered false.
int16_t SuitSurimpressionApercu(Boolean survol)
{
    if (!sApercu.dialogue || !sApercu.surimpression)
        return 0;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort((GrafPtr)sApercu.dialogue);
    Point souris;
    GetMouse(&souris);
    Rect item;
    GetRectItemApercu(&item);
    int16_t resultat = 0;
    if (_PtInRect(souris, &item)) {
        // The resolution is global to the program: it is lent to the overlay for the call and put
        // back at once, so other drawing does not pick up the printer's.
        const int16_t resolution = GetResolution();
        SetResolution((int16_t)sApercu.resolutionH);
        resultat = AppelleSurimpression(survol ? -1 : 1) ? 1 : 2;
        SetResolution(resolution);
    }
    _SetPort(avant);
    return resultat;
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

// The page as draft printing gives it: played into a 32-bit image of the
// target's size, lightened, copied into place. False when no image could
// be made (the page is then drawn as it is).
Boolean DessineBrouillonApercu(Handle picture, const Rect &cible, float niveau)
{
    // An empty target counts as a failure, which sends the caller to the ordinary drawing.
    const int16_t largeur = Largeur(cible), hauteur = Hauteur(cible);
    if (largeur <= 0 || hauteur <= 0)
        return false;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPort *image = TeloCreatePortOffscreen(largeur, hauteur, 32);
    if (!image)
        return false;
    const Rect r = {0, 0, hauteur, largeur};
    _SetPort(image);
    // A new image has to be cleared to white first: the picture paints only its own marks, and
    // what it leaves untouched is copied to the dialogue as well.
    BackColor(30);
    EraseRect(&r);
    DrawUTFPicture(picture, &r);
    EclaircitImageBrouillon(image, largeur, hauteur, niveau);
    // The caller's port is made current again before the colours are set, because CopyBits takes
    // them from the current port, here the destination.
    _SetPort(avant);
    ForeColor(33);
    BackColor(30);
    CopyBits(GetPortBitMapForCopyBits(image), GetPortBitMapForCopyBits(avant), &r, &cible, srcCopy, nullptr);
    TeloClosePortOffscreen(image);
    return true;
}

} // namespace

void DessineApercu(void)
{
    if (!sApercu.dialogue)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort((GrafPtr)sApercu.dialogue);
    // The clip is saved and restored along with the port, because the drawing narrows it to the
    // item and the rest of the dialogue would otherwise be cut off.
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    Rect item;
    GetRectItemApercu(&item);
    SetRGBForeColor(0, 0, 0);
    // EraseRect fills with the background colour: grey for the surroundings of the page, then
    // white for the sheet itself.
    RGBColor gris = {0xD000, 0xD000, 0xD000};
    RGBBackColor(&gris);
    EraseRect(&item);
    _FrameRect(&item);
    InsetRect(&item, 1, 1);
    ClipRect(&item);
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&blanc);
    const Rect zone = Ecran(sApercu.zonePage);
    EraseRect(&zone);
    Handle picture = GetPicturePreview();
    if (picture) {
        // A copy, since the conversion to the screen and the two adjustments below change it. The
        // handles and lines go on using the stored printable page.
        Rect cible = sApercu.pageImprimable;
        RectApercuVersEcran(&cible);
        if (sApercu.doc)
            AjusteRectFormatPropre(sApercu.doc, &cible);
        AjusteRectProportionsPage(picture, &cible);
        float niveau = 0.0f;
        // The draft image is tried only when draft printing is on. If it is off, or the image
        // cannot be made, the picture is drawn directly, so the page is never left blank for that
        // reason.
        if (!GetImpressionBrouillon(&niveau) || !DessineBrouillonApercu(picture, cible, niveau))
            DrawUTFPicture(picture, &cible);
    }
    PenNormal();
    SetRGBForeColor(0, 0, 0);
    _FrameRect(&zone);
    // A shadow 4 pixels thick on the right and bottom edges, started 4 pixels in from the corners
    // to look offset from the sheet. It is drawn before the margin lines and handles so as not to
    // cover them.
    PenSize(4, 4);
    SetRGBForeColor(10000, 10000, 10000);
    LigneV(zone.right, (int16_t)(zone.top + 4), zone.bottom);
    LigneH((int16_t)(zone.left + 4), zone.right, zone.bottom);
    PenNormal();

    const Rect lp = Ecran(sApercu.lignePied), le = Ecran(sApercu.ligneEntete), m = Ecran(sApercu.marges);
    CouleurIndex(192);
    LigneV(lp.left, lp.top, zone.bottom);
    LigneV(lp.right, lp.top, zone.bottom);
    LigneH(zone.left, zone.right, lp.top);
    CouleurIndex(229);
    LigneV(le.left, zone.top, le.top);
    LigneV(le.right, zone.top, le.top);
    LigneH(zone.left, zone.right, le.top);

    PoigneeApercuImpression t[kNbPoigneesApercu];
    CalculePoigneesApercu(t);
    for (const PoigneeApercuImpression &p : t)
        if (p.active) {
            CouleurIndex(p.couleur);
            PaintRect(&p.rect);
        }
    CouleurIndex(16);
    LigneH(zone.left, zone.right, m.top);
    LigneH(zone.left, zone.right, m.bottom);
    LigneV(m.left, zone.top, zone.bottom);
    LigneV(m.right, zone.top, zone.bottom);
    // The indent line follows its handle's state, so it shows only on the page where it can be
    // dragged.
    if (t[10].active) {
        const Rect r = Ecran(sApercu.retrait);
        CouleurIndex(96);
        LigneV(r.left, r.top, r.bottom);
    }
    SetRGBForeColor(20000, 20000, 20000);
    const Rect imprimable = Ecran(sApercu.pageImprimable);
    _FrameRect(&imprimable);
    // The bands a click opens the footer and header dialogs in.
    PenPat(&qd.gray);
    // The same 16 pixels above each line as in BandeEntetePied, so the frames show where a click
    // is taken. The two must change together.
    Rect bande = lp;
    bande.top = (int16_t)(bande.top - kHauteurBande);
    _FrameRect(&bande);
    bande = le;
    bande.top = (int16_t)(bande.top - kHauteurBande);
    _FrameRect(&bande);
    PenNormal();
    SetRGBForeColor(0, 0, 0);
    if (sApercu.surimpression) {
        Rect zoneItem;
        GetRectItemApercu(&zoneItem);
        // The clip is opened to the whole item for the overlay, including the one-pixel frame left
        // out until now.
        ClipRect(&zoneItem);
        const int16_t resolution = GetResolution();
        SetResolution((int16_t)sApercu.resolutionH);
        AppelleSurimpression(0);
        SetResolution(resolution);
        // The overlay is a procedure supplied by the caller and may leave another port, pen or
        // colour behind, so all three are set again before the clip is restored on the dialogue.
        _SetPort((GrafPtr)sApercu.dialogue);
        PenNormal();
        SetRGBForeColor(0, 0, 0);
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(avant);
}

void RedessineApercuSiOuvert(void)
{
    if (sApercu.dialogue)
        DessineApercu();
}

void DessineItemApercu(DialogPtr, int16_t) { DessineApercu(); }

// ---------------------------------------------------------------------------
// The print preview dialog's layout

void MiseEnPageDialogueApercu(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    WindowPtr w = GetDialogWindow(dialogue);
    Rect ecran;
    GetRectEcranPrincipal(&ecran);
    Rect avant;
    GetPortBounds((GrafPtr)w, &avant);
    const int16_t largeur = (int16_t)(Largeur(ecran) - 8), hauteur = (int16_t)(Hauteur(ecran) - 16);
    // How much taller the window becomes. The buttons and fields move down by that amount and so
    // keep their distance from the bottom edge.
    const int16_t dv = (int16_t)(hauteur - Hauteur(avant));
    _MoveWindow(w, (int16_t)(ecran.left + 4), (int16_t)(ecran.top + 8), false);
    SizeWindow(w, largeur, hauteur, true);
    // The drawing and its two scroll bars are left out because they are resized to fill the new
    // window, not just moved.
    for (int16_t i = 1; i <= kItemApercuNiveauBrouillon; i++)
        if (i != kItemApercuDessin && i != kItemApercuAscenseurH && i != kItemApercuAscenseurV)
            DecaleItem(dialogue, i, 0, dv);
    // Leaves 104 pixels below for the other items and 32 on the right for the vertical bar. A
    // window 1400 by 900 gives a drawing from 8 to 1368 across and 8 to 796 down, with the bars in
    // the next 16 pixels on each side.
    const Rect r = {8, 8, (int16_t)(hauteur - 104), (int16_t)(largeur - 32)};
    SetRectItem(dialogue, kItemApercuDessin, &r);
    const Rect v = {r.top, r.right, r.bottom, (int16_t)(r.right + 16)};
    const Rect h = {r.bottom, r.left, (int16_t)(r.bottom + 16), r.right};
    SetRectItem(dialogue, kItemApercuAscenseurV, &v);
    SetRectItem(dialogue, kItemApercuAscenseurH, &h);
    // The controls are moved along with the item rectangles, so the bars that are drawn and
    // clicked stay where the dialogue's items say they are. Each may still be null if the controls
    // have not been installed.
    if (sApercu.ascenseurV) {
        MoveControl(sApercu.ascenseurV, v.left, v.top);
        SizeControl(sApercu.ascenseurV, 16, Hauteur(v));
    }
    if (sApercu.ascenseurH) {
        MoveControl(sApercu.ascenseurH, h.left, h.top);
        SizeControl(sApercu.ascenseurH, Largeur(h), 16);
    }
    Rect z;
    GetRectItem(dialogue, kItemApercuZoom, &z);
    if (sApercu.zoom) {
        MoveControl(sApercu.zoom, z.left, z.top);
        SizeControl(sApercu.zoom, Largeur(z), 16);
    }
    MontreItem(dialogue, kItemApercuBrouillon, 0);
    // Comes after the drawing item has its new size, since the scroll ranges are computed from it,
    // and before the window is shown.
    MiseAJourAscenseursApercu();
    _ShowWindow(w);
    RedessineFondApercu(dialogue);
}

void RedessineFondApercu(DialogPtr dialogue)
{
    // Scroll bars hidden by the layout leave their place erased in white:
    // the whole dialog is drawn again over its own background.
    WindowPtr w = dialogue ? GetDialogWindow(dialogue) : nullptr;
    if (!w)
        return;
    Rect tout;
    GetPortBounds((GrafPtr)w, &tout);
    // Only marks the window's whole area as needing an update; the drawing itself comes with the
    // update event that follows.
    InvalWindowRect((WindowRecord *)w, &tout);
}
