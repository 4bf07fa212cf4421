// Tutorial overlays. The plain outline goes through the QuickDraw pen;
// the anti-aliased one walks the line pixel by pixel and blends each with
// its coverage. Shadows are layers painted in blend mode, offset one pixel
// at a time.
#include "BreTutorielDessin.h"

#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Rasteriser.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"
#include "WindowProc.h"

#include <stdlib.h>

// Shared by the smooth drawing functions: the position carries over from one segment to the next,
// as with the QuickDraw pen. The initial width of 256 is one pixel.
static PlumeLisse sPlume = {0, 0, 256, {0, 0, 0}};
// Replaces pixel writes only; PixelLisse still reads the background with GetCPixel.
static ProcPixelTutoriel sProcPixel = SetCPixel;

static const RGBColor kNoir = {0, 0, 0};
static const RGBColor kBlanc = {65535, 65535, 65535};
static const RGBColor kRouge = {65535, 0, 0};
static const RGBColor kGrisOmbre = {8191, 8191, 8191};

// These depend on each other: kCoin is 1+2+3+4+5, the distance covered by the five steps of Coin,
// and kDistanceBase is kCoin + kDemiQueue (15 + 4), which keeps the tail's feet off the corners.
enum { kCoin = 15, kDemiQueue = 4, kDistanceBase = 19, kEcartQueue = 32 };

PlumeLisse *GetPlumeLisse(void) { return &sPlume; }

// Null puts SetCPixel back. The previous routine is returned so that a caller can restore it.
ProcPixelTutoriel FixeProcPixelTutoriel(ProcPixelTutoriel proc)
{
    ProcPixelTutoriel avant = sProcPixel;
    sProcPixel = proc ? proc : SetCPixel;
    return avant;
}

// Writes one pixel if it lies in `clip`, whose right and bottom edges are excluded. `couverture`
// is a weight out of 256; from 255 up the pen colour is written without reading the background.
void PixelLisse(const Rect *clip, int32_t h, int32_t v, int32_t couverture)
{
    if (h < clip->left || h >= clip->right || v < clip->top || v >= clip->bottom)
        return;
    if (couverture >= 255) {
        sProcPixel((int16_t)h, (int16_t)v, &sPlume.couleur);
        return;
    }
    RGBColor c;
    GetCPixel((int16_t)h, (int16_t)v, &c);
    // The weights add up to 256, so a sum stays below 65536 * 256 and fits 32 bits. Black at
    // coverage 128 over white gives 65535 * 128 / 256 = 32767.
    const int32_t k = couverture, l = 256 - couverture;
    c.red = (uint16_t)((c.red * l + sPlume.couleur.red * k) / 256);
    c.green = (uint16_t)((c.green * l + sPlume.couleur.green * k) / 256);
    c.blue = (uint16_t)((c.blue * l + sPlume.couleur.blue * k) / 256);
    sProcPixel((int16_t)h, (int16_t)v, &c);
}

// The pixels beside the centre, from the first neighbour outward: whole
// ones solid, the rest blended.
static void Cote(const Rect *clip, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t a)
{
    // `a` is the width left beyond the centre pixel, in 1/256 pixel. With 300, the first neighbour
    // is solid and the second gets 44; zero or less draws nothing.
    int32_t k = 1;
    while (a > 255) {
        PixelLisse(clip, x + dx * k, y + dy * k, 255);
        a -= 256;
        k++;
    }
    if (a > 0)
        PixelLisse(clip, x + dx * k, y + dy * k, a);
}

// Walks the longer axis one pixel at a time, drawing a centre pixel and its neighbours across the
// line, then leaves the pen at the end point. `clip` must not be null once there is a pixel to
// draw.
void LigneLisse(const Rect *clip, int16_t h, int16_t v)
{
    const int32_t qh = h * 256, qv = v * 256;
    const int32_t dh = qh - sPlume.h, dv = qv - sPlume.v;
    const int32_t w = sPlume.largeur >> 1;
    if (dh != 0 || dv != 0) {
        // At exactly 45 degrees the test fails and the line is walked vertically.
        const Boolean selonH = abs(dh) > abs(dv);
        int32_t n, ph, pv;
        if (selonH) {
            n = abs(dh) / 256;
            ph = dh > 0 ? 256 : -256;
            // The shift across the line per step: 5 pixels along and 2 down give n = 5 and 512 / 5
            // = 102. The test on n avoids a division by zero for moves shorter than a pixel.
            pv = n ? dv / n : 0;
        } else {
            n = abs(dv) / 256;
            pv = dv > 0 ? 256 : -256;
            ph = n ? dh / n : 0;
        }
        // Half a pixel is added so that the walk follows pixel centres.
        int32_t ch = sPlume.h + 128, cv = sPlume.v + 128;
        // The end pixel is left out; a following segment starts on it, so the joint is not blended
        // twice.
        for (int32_t k = 0; k < n; k++) {
            const int32_t x = ch >> 8, y = cv >> 8;
            const int32_t f = selonH ? (cv & 255) : (ch & 255), g = 255 - f;
            // f and g are the distances from the line's centre to the two sides of its pixel, and
            // w is half the width. For a width of 320, w = 160 with f = 128 and g = 127: the
            // centre gets 255, and the neighbours get 32 and 33.
            PixelLisse(clip, x, y, (w < f ? w : f) + (w < g ? w : g));
            if (selonH) {
                Cote(clip, x, y, 0, -1, w - f);
                Cote(clip, x, y, 0, 1, w - g);
            } else {
                Cote(clip, x, y, -1, 0, w - f);
                Cote(clip, x, y, 1, 0, w - g);
            }
            ch += ph;
            cv += pv;
        }
    }
    // The pen moves even when no pixel was drawn, so a chain of segments stays connected.
    sPlume.h = qh;
    sPlume.v = qv;
}

// The outline's current point, drawn plain or anti-aliased.
struct Trace {
    // May be null for plain drawing, which does not read it.
    const Rect *clip;
    Boolean lisse;
    int16_t h, v;
};

// Sets the starting point without drawing. The smooth pen and the QuickDraw pen are separate, so
// the one that matches the mode is moved.
static void Place(Trace &t, int16_t h, int16_t v)
{
    t.h = h;
    t.v = v;
    if (t.lisse) {
        sPlume.h = h * 256;
        sPlume.v = v * 256;
    } else
        _MoveTo(h, v);
}

// Draws to a point and records it in the trace; Coin computes its next step from that record.
static void Va(Trace &t, int32_t h, int32_t v)
{
    t.h = (int16_t)h;
    t.v = (int16_t)v;
    if (t.lisse)
        LigneLisse(t.clip, t.h, t.v);
    else
        _LineTo(t.h, t.v);
}

// Five segments that turn a corner: sh and sv the signs of travel; the
// first segment lies along the incoming edge.
static void Coin(Trace &t, int32_t sh, int32_t sv, Boolean arriveVertical)
{
    for (int32_t k = 1; k <= 5; k++) {
        // Arriving vertically, the steps (h, v) are (1,5), (2,4), (3,3), (4,2), (5,1); arriving
        // horizontally they run in reverse. Both add up to 15 each way, so the corner ends exactly
        // on the next edge.
        const int32_t a = arriveVertical ? k : 6 - k, b = 6 - a;
        Va(t, t.h + sh * a, t.v + sv * b);
    }
}

// The four corner functions travel down the left edge, right along the bottom, up the right edge
// and left along the top. Each draws the straight part from the current point to its corner, then
// the corner, so they must be chained in that order, starting at whichever one is needed.
static void CoinBasGauche(Trace &t, const Rect *r)
{
    Va(t, r->left, r->bottom - kCoin);
    Coin(t, 1, 1, true);
}

static void CoinBasDroit(Trace &t, const Rect *r)
{
    Va(t, r->right - kCoin, r->bottom);
    Coin(t, 1, -1, false);
}

static void CoinHautDroit(Trace &t, const Rect *r)
{
    Va(t, r->right, r->top + kCoin);
    Coin(t, -1, -1, true);
}

static void CoinHautGauche(Trace &t, const Rect *r)
{
    Va(t, r->left + kCoin, r->top);
    Coin(t, -1, 1, false);
}

// Lets a single corner continue from wherever the matching pen stands. The smooth position is
// shifted by 8 to get whole pixels.
static Trace DepuisPointCourant(const Rect *clip, Boolean lisse)
{
    Trace t = {clip, lisse, 0, 0};
    if (lisse) {
        t.h = (int16_t)(sPlume.h >> 8);
        t.v = (int16_t)(sPlume.v >> 8);
    } else {
        Point p;
        GetPen(&p);
        t.h = p.h;
        t.v = p.v;
    }
    return t;
}

void TraceCoinBasGauche(const Rect *clip, const Rect *r, Boolean lisse)
{
    Trace t = DepuisPointCourant(clip, lisse);
    CoinBasGauche(t, r);
}

void TraceCoinBasDroit(const Rect *clip, const Rect *r, Boolean lisse)
{
    Trace t = DepuisPointCourant(clip, lisse);
    CoinBasDroit(t, r);
}

void TraceCoinHautDroit(const Rect *clip, const Rect *r, Boolean lisse)
{
    Trace t = DepuisPointCourant(clip, lisse);
    CoinHautDroit(t, r);
}

void TraceCoinHautGauche(const Rect *clip, const Rect *r, Boolean lisse)
{
    Trace t = DepuisPointCourant(clip, lisse);
    CoinHautGauche(t, r);
}

void TraceBordBasDroit(const Rect *r)
{
    // The null clip is allowed because this path draws plain lines.
    Trace t = DepuisPointCourant(nullptr, false);
    CoinBasDroit(t, r);
}

// Traces a closed outline. `base` is expected on an edge of `r`: left, right and top are tested in
// turn, and anything else is handled as the bottom edge.
void TraceContourBulle(const Rect *clip, const Rect *r, Point pointe, Point base, Boolean lisse)
{
    Trace t = {clip, lisse, 0, 0};
    // There is no tail when its tip is within 5 pixels of the base on both axes, or falls inside
    // the rectangle.
    const Boolean sansQueue = (abs(base.h - pointe.h) <= 5 && abs(base.v - pointe.v) <= 5) || _PtInRect(pointe, r);
    if (sansQueue) {
        // This is where the top-left corner ends, so the four corners close the outline without an
        // extra line.
        Place(t, r->left, (int16_t)(r->top + kCoin));
        CoinBasGauche(t, r);
        CoinBasDroit(t, r);
        CoinHautDroit(t, r);
        CoinHautGauche(t, r);
        return;
    }
    // With a tail, the path runs from the tip to one foot, round the four corners, to the other
    // foot and back to the tip. The first foot is the one farther along the direction of travel:
    // below the base on the left edge, above it on the right.
    Place(t, pointe.h, pointe.v);
    if (base.h == r->left) {
        Va(t, base.h, base.v + kDemiQueue);
        CoinBasGauche(t, r);
        CoinBasDroit(t, r);
        CoinHautDroit(t, r);
        CoinHautGauche(t, r);
        Va(t, base.h, base.v - kDemiQueue);
    } else if (base.h == r->right) {
        Va(t, base.h, base.v - kDemiQueue);
        CoinHautDroit(t, r);
        CoinHautGauche(t, r);
        CoinBasGauche(t, r);
        CoinBasDroit(t, r);
        Va(t, base.h, base.v + kDemiQueue);
    } else if (base.v == r->top) {
        Va(t, base.h - kDemiQueue, base.v);
        CoinHautGauche(t, r);
        CoinBasGauche(t, r);
        CoinBasDroit(t, r);
        CoinHautDroit(t, r);
        Va(t, base.h + kDemiQueue, base.v);
    } else {
        Va(t, base.h + kDemiQueue, base.v);
        CoinBasDroit(t, r);
        CoinHautDroit(t, r);
        CoinHautGauche(t, r);
        CoinBasGauche(t, r);
        Va(t, base.h - kDemiQueue, base.v);
    }
    Va(t, pointe.h, pointe.v);
}

void FixeStyleTexte(int16_t police, int16_t taille, int16_t style)
{
    TextFont(police);
    TextSize(taille);
    TextFace(style);
}

// Prepares one shadow layer. The OpColor weight, 8191 out of 65535, is about an eighth, so the
// layers darken the background gradually where they overlap.
static void CouchesOmbre(void)
{
    OpColor(&kGrisOmbre);
    RGBForeColor(&kNoir);
    PenMode(kTeloModeBlendPen);
    PenPat(&qd.black);
}

static void FinCoucheOmbre(void)
{
    RGBForeColor(&kNoir);
    PenMode(kTeloPatCopy);
}

// Shifts the polygon by n, then paints n layers while stepping back one pixel after each. With n =
// 8 the layers lie at offsets 8 to 1, and the polygon ends where it began, ready to be filled by
// the caller.
void OmbrePolygone(PolyHandle poly, int16_t n)
{
    if (!poly)
        return;
    OffsetPoly(poly, n, n);
    for (int16_t k = 0; k < n; k++) {
        CouchesOmbre();
        PaintPoly(poly);
        FinCoucheOmbre();
        OffsetPoly(poly, -1, -1);
    }
}

void OmbreOvale(const Rect *r, int16_t n)
{
    // A copy is moved, so the caller's rectangle stays put.
    Rect o = *r;
    _OffsetRect(&o, n, n);
    for (int16_t k = 0; k < n; k++) {
        CouchesOmbre();
        PaintOval(&o);
        FinCoucheOmbre();
        _OffsetRect(&o, -1, -1);
    }
}

// Multiplies before dividing, in 32 bits: two thirds of 65535 is 131070 / 3 = 43690.
static RGBColor Fraction(RGBColor c, int32_t num, int32_t den)
{
    return RGBColor{(uint16_t)(c.red * num / den), (uint16_t)(c.green * num / den), (uint16_t)(c.blue * num / den)};
}

// The bevel's lower-right path on a rectangle, in a colour.
static void BiseauBas(const Rect *r, const RGBColor *c)
{
    RGBForeColor(c);
    _MoveTo((int16_t)(r->left + kCoin), r->bottom);
    // Continues from the pen position set just above, so the two calls belong together.
    TraceBordBasDroit(r);
    _LineTo(r->right, (int16_t)(r->top + kCoin));
}

// Layers the bubble from back to front: shadow, fill, light and dark bevel lines, smooth outline,
// then text. A later step covers what the earlier ones painted beneath it.
void DessineBulleTutoriel(const Rect *clip, const ObjetTutoriel *objet)
{
    const Rect *r = &objet->rect;
    PolyHandle poly = OpenPoly();
    // The outline has to be plain here: an open polygon records QuickDraw lines, whereas the
    // smooth version sets pixels directly.
    TraceContourBulle(clip, r, objet->point1, objet->point2, false);
    ClosePoly();
    PenPat(&qd.black);
    RGBBackColor(&objet->couleurFond);
    // Painted before the fill, which then hides the part of the shadow under the bubble.
    OmbrePolygone(poly, 8);
    CarboniseErasePoly(poly, &objet->couleurFond);
    RGBForeColor(&kNoir);
    if (poly)
        KillPoly(poly);

    PenSize(1, 1);
    Rect r1 = *r;
    InsetRect(&r1, 1, 1);
    RGBForeColor(&kBlanc);
    _MoveTo((int16_t)(r1.right - kCoin), r1.top);
    TraceCoinHautGauche(clip, &r1, false);
    _LineTo(r1.left, (int16_t)(r1.bottom - kCoin));
    // The outer bevel line is the darker of the two, and the inner one moves back toward the fill
    // colour.
    const RGBColor deuxTiers = Fraction(objet->couleurFond, 2, 3), troisQuarts = Fraction(objet->couleurFond, 3, 4);
    BiseauBas(r, &deuxTiers);
    BiseauBas(&r1, &troisQuarts);

    sPlume.couleur = kNoir;
    // 320 is a pixel and a quarter. The shared pen keeps this width and colour after the bubble is
    // drawn.
    sPlume.largeur = 320;
    TraceContourBulle(clip, r, objet->point1, objet->point2, true);

    if (objet->donnees) {
        Rect texte = *r;
        InsetRect(&texte, 4, 4);
        RGBForeColor(&objet->couleurTexte);
        RGBBackColor(&objet->couleurFond);
        FixeStyleTexte(objet->police, objet->taille, objet->style);
        // The length comes from the handle's size, so the text needs no terminator.
        TeloTextBoxSansFond((const char *)*objet->donnees, (int32_t)GetTailleHandle(objet->donnees), &texte,
                            objet->justification);
        // Puts back black on white and a fixed text style, not the values the port had on entry.
        RGBForeColor(&kNoir);
        RGBBackColor(&kBlanc);
        FixeStyleTexte(3, 12, 0);
    }
}

Rect VueLoupeTutoriel(const ObjetTutoriel *objet)
{
    const Rect &a = objet->rect;
    Rect v;
    v.left = objet->point1.h;
    v.top = objet->point1.v;
    // An area 50 by 30 pixels gives a view of 200 by 120.
    v.right = (int16_t)(v.left + 4 * (a.right - a.left));
    v.bottom = (int16_t)(v.top + 4 * (a.bottom - a.top));
    return v;
}

// Between OpenRgn and CloseRgn, FrameOval adds to the region instead of drawing. The caller
// disposes of the result, which is null when NewRgn fails.
static RgnHandle RegionOvale(const Rect *r)
{
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return nullptr;
    OpenRgn();
    FrameOval(r);
    CloseRgn(rgn);
    return rgn;
}

// Captures the area, paints the view's shadow, copies the enlargement through an oval clip, then
// adds the pointer and the two frames. Without a current port, or with an empty area, it draws
// nothing.
void DessineLoupeTutoriel(const ObjetTutoriel *objet)
{
    GrafPtr port = qd.thePort;
    if (!port)
        return;
    const Rect a = objet->rect;
    const Rect v = VueLoupeTutoriel(objet);
    if (a.right <= a.left || a.bottom <= a.top)
        return;
    RGBForeColor(&kNoir);
    RGBBackColor(&kBlanc);
    // The area is copied out before the view's shadow and copy touch it
    // (the view may overlap it), then enlarged into the oval.
    Offscreen *zone = TeloCreatePortOffscreenScaled((int16_t)(a.right - a.left), (int16_t)(a.bottom - a.top), 32, 1);
    // If the offscreen could not be created, the shadow, pointer and frames are still drawn,
    // without the enlarged picture.
    if (zone) {
        _SetPort(zone);
        CopyBits(GetPortBitMapForCopyBits(port), GetPortBitMapForCopyBits(zone), &a, &zone->portRect, srcCopy,
                 nullptr);
        _SetPort(port);
    }
    OmbreOvale(&v, 8);

    RgnHandle clipAvant = NewRgn(), ovaleV = RegionOvale(&v), ovaleA = RegionOvale(&a);
    // The clip has not been changed yet, so this exit has only the regions and the offscreen to
    // release.
    if (!clipAvant || !ovaleV || !ovaleA) {
        if (clipAvant)
            DisposeRgn(clipAvant);
        if (ovaleV)
            DisposeRgn(ovaleV);
        if (ovaleA)
            DisposeRgn(ovaleA);
        if (zone)
            TeloClosePortOffscreen(zone);
        _SetPort(port);
        return;
    }
    GetClip(clipAvant);
    if (zone) {
        // CopyBits fills the whole rectangle `v`; the clip is what gives the picture its oval
        // shape.
        SetClip(ovaleV);
        RGBForeColor(&kNoir);
        RGBBackColor(&kBlanc);
        CopyBits(GetPortBitMapForCopyBits(zone), GetPortBitMapForCopyBits(port), &zone->portRect, &v, srcCopy,
                 nullptr);
        TeloClosePortOffscreen(zone);
    }
    _SetPort(port);

    RgnHandle reste = NewRgn();
    if (reste) {
        RectRgn(reste, &port->portRect);
        // Taking both ovals out of the port's rectangle keeps the pointer from covering them.
        // XorRgn flips membership, so a point inside both ovals is flipped twice and stays
        // paintable.
        XorRgn(reste, ovaleV, reste);
        XorRgn(reste, ovaleA, reste);
        SetClip(reste);
        // SetClip copied the region, so it can be released at once.
        DisposeRgn(reste);
    }
    const int16_t ah = (int16_t)((a.left + a.right) / 2), av = (int16_t)((a.top + a.bottom) / 2);
    const int16_t vh = (int16_t)((v.left + v.right) / 2), vv = (int16_t)((v.top + v.bottom) / 2);
    // The pointer's far corner turns away from the view.
    int16_t ph, pv;
    if (a.left < v.left)
        ph = a.top >= v.top ? -10 : 10, pv = -10;
    else
        ph = a.top >= v.top ? -10 : 10, pv = 10;
    // The pointer is a triangle from the area's centre to the view's centre, with its third corner
    // 10 pixels away from the latter on both axes.
    PolyHandle poly = OpenPoly();
    _MoveTo(ah, av);
    _LineTo(vh, vv);
    _LineTo((int16_t)(vh + ph), (int16_t)(vv + pv));
    _LineTo(ah, av);
    ClosePoly();
    if (poly) {
        OmbrePolygone(poly, 4);
        RGBForeColor(&kRouge);
        PaintPoly(poly);
        KillPoly(poly);
    }

    // The frames need the caller's clip back: the pointer's clip would cut away their pixels
    // inside the ovals.
    SetClip(clipAvant);
    RGBForeColor(&kRouge);
    PenSize(2, 2);
    FrameOval(&v);
    PenSize(1, 1);
    FrameOval(&a);
    RGBForeColor(&kNoir);
    DisposeRgn(clipAvant);
    DisposeRgn(ovaleV);
    DisposeRgn(ovaleA);
}

static int16_t Borne(int32_t x, int32_t bas, int32_t haut)
{
    return (int16_t)(x < bas ? bas : x > haut ? haut : x);
}

// Moves the tail's base in three steps: slide it along its edge toward the tip, move it to another
// edge if the tip lies beyond that one, then keep it off the corners.
void PlaceBaseQueue(const Rect *r, Point *base, Point pointe)
{
    enum { kHaut, kBas, kGauche, kDroite } bord;
    // A base on a corner counts as lying on the top or bottom edge, since those are tested first;
    // one on no edge is treated as on the right.
    if (base->v == r->top)
        bord = kHaut;
    else if (base->v == r->bottom)
        bord = kBas;
    else if (base->h == r->left)
        bord = kGauche;
    else
        bord = kDroite;
    if (bord == kHaut || bord == kBas)
        base->h = Borne(base->h, pointe.h - kEcartQueue, pointe.h + kEcartQueue);
    else
        base->v = Borne(base->v, pointe.v - kEcartQueue, pointe.v + kEcartQueue);

    const Boolean entreHautBas = pointe.v >= r->top && pointe.v <= r->bottom;
    const Boolean entreGaucheDroite = pointe.h >= r->left && pointe.h <= r->right;
    switch (bord) {
    case kHaut:
        // A tip past the opposite edge sends the base straight across. A tip beside the rectangle
        // sends it to that side, 19 pixels from the corner next to the old edge. Point lists v
        // before h, so the first value is the vertical one.
        if (pointe.v > r->bottom)
            base->v = r->bottom;
        else if (entreHautBas && pointe.h < r->left)
            *base = Point{(int16_t)(r->top + kDistanceBase), r->left};
        else if (entreHautBas && pointe.h > r->right)
            *base = Point{(int16_t)(r->top + kDistanceBase), r->right};
        break;
    case kBas:
        if (pointe.v < r->top)
            base->v = r->top;
        else if (entreHautBas && pointe.h < r->left)
            *base = Point{(int16_t)(r->bottom - kDistanceBase), r->left};
        else if (entreHautBas && pointe.h > r->right)
            *base = Point{(int16_t)(r->bottom - kDistanceBase), r->right};
        break;
    case kGauche:
        if (entreGaucheDroite && pointe.v < r->top)
            *base = Point{r->top, (int16_t)(r->left + kDistanceBase)};
        else if (entreGaucheDroite && pointe.v > r->bottom)
            *base = Point{r->bottom, (int16_t)(r->left + kDistanceBase)};
        else if (pointe.h > r->right)
            base->h = r->right;
        break;
    case kDroite:
        if (entreGaucheDroite && pointe.v < r->top)
            *base = Point{r->top, (int16_t)(r->right - kDistanceBase)};
        else if (entreGaucheDroite && pointe.v > r->bottom)
            *base = Point{r->bottom, (int16_t)(r->right - kDistanceBase)};
        else if (pointe.h < r->left)
            base->h = r->left;
        break;
    }
    // The edge may have changed above, so it is tested again. For edges at 100 and 300 the base
    // stays within 119 to 281; at 119 the nearer foot is at 115, exactly where the corner ends.
    if (base->v == r->top || base->v == r->bottom)
        base->h = Borne(base->h, r->left + kDistanceBase, r->right - kDistanceBase);
    else
        base->v = Borne(base->v, r->top + kDistanceBase, r->bottom - kDistanceBase);
}
