// The effects editor's graphs and their mouse handlers.
#include "BrEEditeFxGraphes.h"

#include "BreAlertes.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "CourbesLissees.h"
#include "PortText.h"
#include "PresetsFx.h"
#include "SIMAGES.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TextState.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

namespace {

// kCoteBarre is the width of a bar in pixels. The two kZone values are reaches in pixels on each
// side of a handle's centre, used by Pres for the hit tests.
enum { kListeTextesFx = 10000, kFormatPlage = 29, kCoteBarre = 16, kZonePoignee = 7, kZoneReverb = 6 };

// State shared by the drawing and mouse functions. SetCibleGraphesFx sets the first three and
// SetLignesGraphesFx the row table. The parameter block is held by address, so edits land directly
// in it and it must stay alive while the graphs are in use.
ParamFx *sParam;
DialogPtr sDialogue;
void (*sRedessine)(void);
LigneParamFx *sLignes;

// The drag in progress: what the press grabbed and where.
struct Prise {
    Point depart;
    // Row values at the press. A drag adds the whole distance since the press to these instead of
    // stepping from the current value, so rounding does not build up and a value stopped at its
    // limit comes back when the mouse does.
    int16_t valeurs[4];
    // Part grabbed, kept from the press to the drag calls. SourisReverb stores the row index, 0 or
    // 1; SourisWah stores 0 to 3 for the row of one side, 4 for the whole rectangle and -1 for
    // nothing.
    int16_t quoi;
} sPrise;

const RGBColor kFondGraphe = {0, 0, 30000};
const RGBColor kGrilleFine = {0, 0, 40000};
const RGBColor kGrilleLarge = {0, 0, 50000};
const RGBColor kValeur = {0, 65535, 20000};
const RGBColor kNoir = {0, 0, 0};
const RGBColor kBlanc = {65535, 65535, 65535};

void Couleur(const RGBColor &c) { RGBForeColor(&c); }

// Clamps v between two limits given in either order, so a row whose minimum is above its maximum
// still works. Borne(120, 100, 0) swaps the limits and returns 100. Taking v as 32 bits lets
// callers pass sums that would not fit in 16.
int16_t Borne(int32_t v, int16_t a, int16_t b)
{
    if (a > b) {
        const int16_t t = a;
        a = b;
        b = t;
    }
    return (int16_t)(v < a ? a : v > b ? b : v);
}

int16_t *Champ(const LigneParamFx *l)
{
    // champ is a byte offset into the parameter block. The two bytes of the value must fit inside
    // ParamFx; a negative or too large offset, or no block at all, gives null, which reads as 0
    // and ignores writes.
    if (!sParam || l->champ < 0 || l->champ + 2 > (int16_t)sizeof(ParamFx))
        return nullptr;
    return (int16_t *)(void *)((uint8_t *)sParam + l->champ);
}

// The stored value may lie outside the row's range, so drawing uses this clamped form to keep
// handles on the graph.
int16_t ValeurBornee(const LigneParamFx *l) { return Borne(GetValeurLigneFx(l), l->minimum, l->maximum); }

// cadrage 0 starts the text at x, 1 centres it on x and anything else ends it at x. The font, size
// and face are set before the width is measured, since the width depends on them, and the face
// goes back to plain afterwards.
void Texte(int16_t x, int16_t y, const char *s, int16_t cadrage, Boolean gras = false)
{
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    TextFace(gras ? 1 : 0);
    const int16_t largeur = (int16_t)FStringWidth(s);
    _MoveTo((int16_t)(cadrage == 0 ? x : cadrage == 1 ? x - largeur / 2 : x - largeur), y);
    TeloDrawText(s, 0, (int32_t)strlen(s), false);
    TextFace(0);
}

const char *Unite(const LigneParamFx *l)
{
    return l->unite > 0 ? GetIndChaineUTF(kListeTextesFx, l->unite) : "";
}

void TexteNombre(int16_t x, int16_t y, int16_t v, const LigneParamFx *l, int16_t cadrage)
{
    char s[64];
    const char *u = Unite(l);
    // With an empty unit the format has a single %d and the extra argument is simply ignored, so
    // no trailing space is printed.
    snprintf(s, sizeof s, u[0] ? "%d %s" : "%d", v, u);
    Texte(x, y, s, cadrage);
}

const char *Libelle(const LigneParamFx *l)
{
    return l->libelle > 0 ? GetIndChaineUTF(kListeTextesFx, l->libelle) : "";
}

// The pen goes back to 1 by 1 because the grid and relief lines rely on a thin pen and do not set
// it themselves.
void Ligne2(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    PenSize(2, 2);
    _MoveTo(x0, y0);
    _LineTo(x1, y1);
    PenSize(1, 1);
}

// The four sides are already absolute coordinates; p plays no part in the result.
Rect Zone(const Rect *p, int16_t l, int16_t t, int16_t r, int16_t b)
{
    Rect z;
    _SetRect(&z, l, t, r, b);
    (void)p;
    return z;
}

// Mouse handlers work on the graph inset by one pixel.
Rect Interieur(const LigneParamFx *l)
{
    // rectGraphe is written by the drawing functions, so a graph must have been drawn before its
    // mouse handler can locate anything.
    Rect r = l->rectGraphe;
    InsetRect(&r, 1, 1);
    return r;
}

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

int16_t XValeur(const Rect &r, const LigneParamFx *l, int16_t v)
{
    // The value is clamped first, so the result stays between r.left and r.right. With a range of
    // 0 to 200 on a graph 100 pixels wide, 50 lands 25 pixels from the left.
    return (int16_t)(r.left + ValeurVersPixel(Borne(v, l->minimum, l->maximum), l->minimum, l->maximum, Largeur(r)));
}

int16_t YValeur(const Rect &r, const LigneParamFx *l, int16_t v)
{
    // Vertical coordinates grow downwards, so the distance is taken from the bottom: the minimum
    // sits on the bottom edge and the maximum on the top one.
    return (int16_t)(r.bottom -
                     ValeurVersPixel(Borne(v, l->minimum, l->maximum), l->minimum, l->maximum, Hauteur(r)));
}

int16_t ValeurX(const Rect &r, const LigneParamFx *l, int16_t x)
{
    // During a drag the mouse may be far outside the graph. The conversion then gives a value
    // beyond the range, and the clamp turns it into the nearest end.
    return Borne(PixelVersValeur((int16_t)(x - r.left), l->minimum, l->maximum, Largeur(r)), l->minimum,
                 l->maximum);
}

int16_t ValeurY(const Rect &r, const LigneParamFx *l, int16_t y)
{
    return Borne(PixelVersValeur((int16_t)(r.bottom - y), l->minimum, l->maximum, Hauteur(r)), l->minimum,
                 l->maximum);
}

// The right and bottom edges are excluded here, whereas Pres includes both of its limits: a
// distance of 7 accepts a square of 15 by 15 pixels, the size DessinePoigneeFx draws.
bool Dans(Point p, const Rect &r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }
bool Pres(Point p, int16_t x, int16_t y, int16_t d)
{
    return p.h >= x - d && p.h <= x + d && p.v >= y - d && p.v <= y + d;
}

// Axis texts of a two-dimensional graph.
void TextesAxes(const Rect &r, const LigneParamFx *horizontale, const LigneParamFx *verticale)
{
    // The texts are written outside the graph: the numbers 11 pixels and the horizontal label 22
    // pixels below it, within the 24 pixels the callers leave at the bottom of the panel. The
    // vertical label goes above, in bold.
    Couleur(kNoir);
    if (verticale) {
        Texte((int16_t)((r.left + r.right) / 2), (int16_t)(r.top - 4), Libelle(verticale), 1, true);
        TexteNombre((int16_t)(r.left - 3), r.bottom, verticale->minimum, verticale, 2);
        TexteNombre((int16_t)(r.left - 3), (int16_t)(r.top + 9), verticale->maximum, verticale, 2);
    }
    if (horizontale) {
        Texte((int16_t)((r.left + r.right) / 2), (int16_t)(r.bottom + 22), Libelle(horizontale), 1);
        TexteNombre(r.left, (int16_t)(r.bottom + 11), horizontale->minimum, horizontale, 0);
        TexteNombre(r.right, (int16_t)(r.bottom + 11), horizontale->maximum, horizontale, 2);
    }
}

// Draws a vertical bar for one row, its left side at gauche, and records its rectangle for
// SourisBarre. The lit part rises from the bottom to the value.
void Barre(LigneParamFx *l, const Rect *p, int16_t gauche)
{
    Rect r = Zone(p, gauche, (int16_t)(p->top + 16), (int16_t)(gauche + kCoteBarre), (int16_t)(p->bottom - 24));
    l->rectGraphe = r;
    Couleur(kFondGraphe);
    PaintRect(&r);
    const int16_t h = Hauteur(r);
    int16_t fin = h, large = h;
    // Both grid steps come from halving the height, so they follow the bar's size. A height of 200
    // gives a fine step of 12 (100, 50, 25, 12) and a large one of 50 (100, 50).
    while (fin > 16)
        fin /= 2;
    while (large > 64)
        large /= 2;
    Couleur(kGrilleFine);
    for (int16_t y = (int16_t)(r.bottom - fin); fin > 0 && y > r.top; y = (int16_t)(y - fin)) {
        _MoveTo(r.left, y);
        _LineTo((int16_t)(r.right - 1), y);
    }
    Couleur(kGrilleLarge);
    for (int16_t y = (int16_t)(r.bottom - large); large > 0 && y > r.top; y = (int16_t)(y - large)) {
        _MoveTo(r.left, y);
        _LineTo((int16_t)(r.right - 1), y);
    }
    Ligne2(r.left, (int16_t)((r.top + r.bottom) / 2), (int16_t)(r.right - 2), (int16_t)((r.top + r.bottom) / 2));
    const int16_t y = YValeur(r, l, ValeurBornee(l));
    // Rect fields are in the order top, left, bottom, right. At the minimum y equals the bottom
    // and the rectangle is empty, hence the test before it is drawn.
    Rect v = {y, r.left, r.bottom, r.right};
    if (v.bottom > v.top)
        DessineCadreLumineux(&v, &kValeur, 6);
    DessineReliefFx(&r);
    DessinePoigneeFx(r.right, y, false, false);
    Couleur(kNoir);
    Texte((int16_t)((r.left + r.right) / 2), (int16_t)(r.bottom + 14), Libelle(l), 1);
    // A unit of -2 hides the numbers at the ends of the bar. Other values without a unit text
    // still show them, as bare numbers.
    if (l->unite != -2) {
        TexteNombre((int16_t)(r.left - 2), r.bottom, l->minimum, l, 2);
        TexteNombre((int16_t)(r.left - 2), (int16_t)(r.top + 9), l->maximum, l, 2);
    }
}

// Draws a horizontal slider: an 8 pixel wide lit mark centred on the value, with its handle on the
// bottom edge. SourisCurseur reads the rectangle stored here.
void Curseur(LigneParamFx *l, const Rect *p, int16_t haut, int16_t bas)
{
    Rect r = Zone(p, (int16_t)(p->left + 64), haut, (int16_t)(p->right - 64), bas);
    l->rectGraphe = r;
    DessineGrilleFx(&r);
    DessineReliefFx(&r);
    const int16_t x = XValeur(r, l, ValeurBornee(l));
    Rect c = {r.top, (int16_t)(x - 4), r.bottom, (int16_t)(x + 4)};
    DessineCadreLumineux(&c, &kValeur, 3);
    DessinePoigneeFx(x, r.bottom, true, false);
    Couleur(kNoir);
    Texte((int16_t)((r.left + r.right) / 2), (int16_t)(r.bottom + 14), Libelle(l), 1);
    TexteNombre(r.left, (int16_t)(r.bottom + 14), l->minimum, l, 0);
    TexteNombre(r.right, (int16_t)(r.bottom + 14), l->maximum, l, 2);
}

// Two-dimensional graph: row 0 is horizontal and row 1 vertical. Both rows get the same rectangle,
// and the lit area runs from the bottom left corner to the point formed by the two values.
void Pave(LigneParamFx *l, const Rect &r, Boolean equalizer)
{
    l->rectGraphe = r;
    l[1].rectGraphe = r;
    DessineGrilleFx(&r);
    const int16_t x = XValeur(r, &l[0], ValeurBornee(&l[0]));
    const int16_t y = YValeur(r, &l[1], ValeurBornee(&l[1]));
    Rect v = {y, r.left, r.bottom, x};
    if (v.right > v.left && v.bottom > v.top)
        DessineCadreLumineux(&v, &kValeur, 8);
    DessineReliefFx(&r);
    DessinePoigneeFx(x, y, true, true);
    (void)equalizer;
    TextesAxes(r, &l[0], &l[1]);
}

// Row order matters here and in the mouse handlers: centre, minimum, maximum, period when
// avecCentre is set, otherwise minimum, maximum, period.
void Lfo(LigneParamFx *l, const Rect &r, Boolean avecCentre)
{
    const int16_t n = avecCentre ? 4 : 3;
    // The rectangles must be set before PointsZigZagLfo is called, since it takes the graph's size
    // from the first row.
    for (int16_t i = 0; i < n; i++)
        l[i].rectGraphe = r;
    DessineGrilleFx(&r);
    RgnHandle clip = SauveClipRect(&r);
    Point pts[256];
    const int16_t np = PointsZigZagLfo(l, avecCentre, pts, 256);
    Couleur(kValeur);
    PenSize(2, 2);
    for (int16_t i = 0; i + 1 < np; i++) {
        _MoveTo(pts[i].h, pts[i].v);
        _LineTo(pts[i + 1].h, pts[i + 1].v);
    }
    PenSize(1, 1);
    // The clip is restored before the relief and the handles are drawn: the handles straddle the
    // edges and would be cut in half by it.
    RestaureClip(clip);
    DessineReliefFx(&r);
    const LigneParamFx *mini = &l[avecCentre ? 1 : 0];
    const LigneParamFx *maxi = mini + 1;
    // The first turning point after the start carries the period handle, so it moves sideways as
    // the period changes.
    if (np > 1)
        DessinePoigneeFx(pts[1].h, pts[1].v, true, false);
    DessinePoigneeFx(r.left, YValeur(r, mini, ValeurBornee(mini)), false, false);
    // The maximum, like the centre below, is placed on the minimum row's scale so that the levels
    // share one axis. The mouse handlers use the same scale.
    DessinePoigneeFx(r.left, YValeur(r, mini, ValeurBornee(maxi)), false, false);
    if (avecCentre)
        DessinePoigneeFx(r.left, YValeur(r, mini, ValeurBornee(&l[0])), false, false);
    Couleur(kNoir);
    TexteNombre((int16_t)(r.left - 8), r.bottom, mini->minimum, mini, 2);
    TexteNombre((int16_t)(r.left - 8), (int16_t)(r.top + 9), mini->maximum, mini, 2);
    const LigneParamFx *periode = maxi + 1;
    TexteNombre(r.left, (int16_t)(r.bottom + 11), periode->minimum, periode, 0);
    TexteNombre(r.right, (int16_t)(r.bottom + 11), periode->maximum, periode, 2);
    Texte((int16_t)((r.left + r.right) / 2), (int16_t)(r.bottom + 22), Libelle(periode), 1);
}

// The direction flag named by the table's last row, or 0.
uint8_t SensTable(const LigneParamFx *l)
{
    // A table ends at the first row whose label is not positive. That row can also carry the
    // offset of the direction flag, which is read as a single byte.
    while (l->libelle > 0)
        l++;
    if (l->libelle == kLigneSensFx && sParam && l->champ >= 0)
        return ((const uint8_t *)sParam)[l->champ];
    return 0;
}

// One echo is a triangle 64 pixels wide at its base, its peak at x. The parts outside the graph
// are removed by the clip Delai has set.
void Echo(const Rect &r, int16_t x, int16_t hauteur)
{
    Couleur(kValeur);
    PenSize(2, 2);
    _MoveTo((int16_t)(x - 32), r.bottom);
    _LineTo(x, (int16_t)(r.bottom - hauteur));
    _LineTo((int16_t)(x + 32), r.bottom);
    PenSize(1, 1);
}

void Delai(LigneParamFx *l, const Rect *p, Boolean multiple)
{
    Rect r = Zone(p, (int16_t)(p->left + 36), (int16_t)(p->top + 16), (int16_t)(p->right - 8), (int16_t)(p->bottom - 24));
    l[0].rectGraphe = l[1].rectGraphe = r;
    DessineGrilleFx(&r);
    RgnHandle clip = SauveClipRect(&r);
    Couleur(kValeur);
    Ligne2(r.left, r.top, (int16_t)(r.left + 32), r.bottom);
    const int16_t x = XValeur(r, &l[0], ValeurBornee(&l[0]));
    // The level is scaled on 0 to 100 whatever the row's own limits, because it also serves as a
    // percentage in the decay below.
    int32_t h = ValeurVersPixel(ValeurBornee(&l[1]), 0, 100, Hauteur(r));
    const int16_t pas = (int16_t)(x - r.left);
    int16_t cx = x;
    // Each echo is placed one delay further and scaled by the level again. At 50 on a graph 200
    // pixels high the peaks are 100, 50, 25 and so on, until the height reaches 0 or the right
    // edge is passed. At 100 the height never falls, so the count and the edge end the loop.
    for (int16_t n = 0; n < (multiple ? 100 : 1) && cx < r.right && h > 0; n++) {
        Echo(r, cx, (int16_t)h);
        // With the delay at its minimum the step is 0 and further echoes would fall on the same
        // spot, so one is enough.
        if (pas <= 0)
            break;
        cx = (int16_t)(cx + pas);
        h = h * ValeurBornee(&l[1]) / 100;
    }
    RestaureClip(clip);
    DessineReliefFx(&r);
    DessinePoigneeFx(x, (int16_t)(r.bottom - ValeurVersPixel(ValeurBornee(&l[1]), 0, 100, Hauteur(r))), true, true);
    TextesAxes(r, &l[0], &l[1]);
}

} // namespace

// ---------------------------------------------------------------------------
// State and values

void SetCibleGraphesFx(ParamFx *param, DialogPtr dialogue, void (*redessine)(void))
{
    // A null block is accepted: rows then read as 0 and changes are dropped. A null dialogue or
    // callback merely skips the matching update in SetValeurLigneFx.
    sParam = param;
    sDialogue = dialogue;
    sRedessine = redessine;
}

ParamFx *GetParamGraphesFx(void) { return sParam; }
void SetLignesGraphesFx(LigneParamFx *lignes) { sLignes = lignes; }

int16_t GetValeurLigneFx(const LigneParamFx *ligne)
{
    const int16_t *c = Champ(ligne);
    return c ? *c : 0;
}

// The single way in which the mouse handlers change a parameter: clamp, store, refresh the number
// item, then redraw. The order lets the redraw read the new value.
void SetValeurLigneFx(LigneParamFx *ligne, int32_t valeur)
{
    int16_t *c = Champ(ligne);
    if (!c)
        return;
    const int16_t v = Borne(valeur, ligne->minimum, ligne->maximum);
    // An unchanged value stops here, so a drag that stays on the same value neither rewrites the
    // item nor redraws.
    if (*c == v)
        return;
    *c = v;
    if (sDialogue && ligne->itemNombre > 0)
        SetNombreItem(sDialogue, ligne->itemNombre, v);
    if (sRedessine)
        sRedessine();
}

int32_t ValeurVersPixel(int16_t valeur, int16_t minimum, int16_t maximum, int16_t etendue)
{
    if (maximum == minimum)
        return 0;
    // Works in 32 bits, and for reversed ranges too, since both differences change sign. From 100
    // down to 0 over 200 pixels, 25 gives (-75 * 200) / -100 = 150. The division drops the
    // fraction, so converting to pixels and back can lose a little.
    return ((int32_t)valeur - minimum) * etendue / ((int32_t)maximum - minimum);
}

int32_t PixelVersValeur(int16_t decalage, int16_t minimum, int16_t maximum, int16_t etendue)
{
    if (etendue == 0)
        return minimum;
    // Inverse of ValeurVersPixel, without clamping: an offset outside 0 to etendue gives a value
    // outside the range, which the callers clamp. SourisWah uses it with a minimum of 0 to turn a
    // distance into a difference.
    return minimum + ((int32_t)maximum - minimum) * decalage / etendue;
}

// ---------------------------------------------------------------------------
// Common look

void DessinePoigneeFx(int16_t x, int16_t y, Boolean active, Boolean choisie)
{
    // choisie counts only together with active; an inactive handle gets the simple image either
    // way.
    const int16_t n = active && choisie ? kImagePoigneeChoisie : active ? kImagePoigneeActive : kImagePoigneeSimple;
    Rect r = {(int16_t)(y - 7), (int16_t)(x - 7), (int16_t)(y + 8), (int16_t)(x + 8)};
    DessineImageId(&r, n, false);
}

void DessineGrilleFx(const Rect *r)
{
    Couleur(kFondGraphe);
    PaintRect(r);
    // The wide step is drawn second, so every fifth fine line (5 * 16 = 80) is covered by a
    // lighter one. Vertical lines are counted from the left and horizontal ones from the bottom,
    // where the axes start.
    for (int pas : {16, 80}) {
        Couleur(pas == 16 ? kGrilleFine : kGrilleLarge);
        for (int x = r->left + pas; x < r->right; x += pas) {
            _MoveTo((int16_t)x, r->top);
            _LineTo((int16_t)x, (int16_t)(r->bottom - 1));
        }
        for (int y = r->bottom - pas; y > r->top; y -= pas) {
            _MoveTo(r->left, (int16_t)y);
            _LineTo((int16_t)(r->right - 1), (int16_t)y);
        }
    }
}

void DessineReliefFx(const Rect *r)
{
    const RGBColor clair = {65000, 65000, 65000}, sombre = {30000, 30000, 30000};
    Couleur(clair);
    _MoveTo(r->left, (int16_t)(r->bottom - 1));
    _LineTo(r->left, r->top);
    _LineTo((int16_t)(r->right - 1), r->top);
    // The pen is at the top right corner at this point, so the dark colour continues from there
    // down the right side and along the bottom. The order of the lines decides which sides are
    // light.
    Couleur(sombre);
    _LineTo((int16_t)(r->right - 1), (int16_t)(r->bottom - 1));
    _LineTo(r->left, (int16_t)(r->bottom - 1));
}

void DessineCadreLumineux(const Rect *r, const RGBColor *couleur, int16_t profondeur)
{
    // Frames from the inside out: the innermost at 0.9 of the colour, each
    // further one 0.9 of the one inside it.
    RGBColor c = *couleur;
    RGBColor teintes[64];
    const int16_t n = profondeur < 0 ? 0 : profondeur > 64 ? 64 : profondeur;
    for (int16_t i = 0; i < n; i++) {
        c.red = (uint16_t)(c.red * 9 / 10);
        c.green = (uint16_t)(c.green * 9 / 10);
        c.blue = (uint16_t)(c.blue * 9 / 10);
        teintes[i] = c;
    }
    Rect f = *r;
    // Drawn from the outside, so the darkest shade comes first. With a depth of 3 and a component
    // of 65535 the frames get 47773, 53082 and 58981, and the centre the full colour. A rectangle
    // too small for the depth runs out first and keeps just its darker frames.
    for (int16_t i = n - 1; i >= 0 && f.right > f.left && f.bottom > f.top; i--) {
        Couleur(teintes[i]);
        _FrameRect(&f);
        InsetRect(&f, 1, 1);
    }
    if (f.right > f.left && f.bottom > f.top) {
        RGBForeColor(couleur);
        PaintRect(&f);
    }
}

void DessineFondPanneauFx(const Rect *r)
{
    const RGBColor fond = {50000, 50000, 50000};
    Couleur(fond);
    PaintRect(r);
    DessineReliefFx(r);
}

void VectAfficheItemLibelle(DialogPtr dialogue, int16_t item)
{
    // Label items come every four numbers from 23, and rows marked sansItems have none and are not
    // counted. Item 27 gives n = 1, the second row that has items, even if a row without items
    // stands between.
    const int16_t n = (int16_t)((item - 23) / 4);
    if (item < 23 || !sLignes) {
        Collapse("BrEEditeFx:VectAfficheItemLibelle: n=%d", n);
        return;
    }
    Rect r;
    GetRectItem(dialogue, item, &r);
    int16_t k = 0;
    const LigneParamFx *l = sLignes;
    for (; l->libelle > 0; l++) {
        if (l->sansItems)
            continue;
        if (k++ == n)
            break;
    }
    // The loop reached the end of the table: this variant has fewer rows than the dialog has label
    // items, and the item stays blank.
    if (l->libelle <= 0)
        return;
    char s[256];
    snprintf(s, sizeof s, "%s :", Libelle(l));
    Couleur(kNoir);
    Texte(r.left, (int16_t)(r.bottom - 4), s, 0);
}

// ---------------------------------------------------------------------------
// Graphs

void DessineBarreDroite112(LigneParamFx *ligne, const Rect *p) { Barre(ligne, p, (int16_t)(p->right - 112)); }
void DessineBarreDroite48(LigneParamFx *ligne, const Rect *p) { Barre(ligne, p, (int16_t)(p->right - 48)); }
void DessineBarreGauche32(LigneParamFx *ligne, const Rect *p) { Barre(ligne, p, (int16_t)(p->left + 32)); }

void DessineCurseurPanning(LigneParamFx *ligne, const Rect *p)
{
    Curseur(ligne, p, (int16_t)(p->bottom - 200), (int16_t)(p->bottom - 152));
}

void DessineCurseurResonateur(LigneParamFx *ligne, const Rect *p)
{
    Curseur(ligne, p, (int16_t)(p->bottom - 100), (int16_t)(p->bottom - 76));
}

void DessinePaveDistorsion(LigneParamFx *ligne, const Rect *p)
{
    Pave(ligne, Zone(p, (int16_t)(p->left + 48), (int16_t)(p->top + 16), (int16_t)(p->right - 96), (int16_t)(p->bottom - 24)),
         false);
}

void DessinePaveEqualizer(LigneParamFx *ligne, const Rect *p)
{
    Pave(ligne, Zone(p, (int16_t)(p->left + 32), (int16_t)(p->top + 16), (int16_t)(p->right - 144), (int16_t)(p->bottom - 24)),
         true);
}

void DessineLfoPanning(LigneParamFx *ligne, const Rect *p)
{
    Lfo(ligne, Zone(p, (int16_t)(p->left + 32), (int16_t)(p->top + 16), (int16_t)(p->right - 16), (int16_t)(p->bottom - 24)),
        true);
}

void DessineLfoFlanger(LigneParamFx *ligne, const Rect *p)
{
    Lfo(ligne, Zone(p, (int16_t)(p->left + 96), (int16_t)(p->top + 16), (int16_t)(p->right - 24), (int16_t)(p->bottom - 24)),
        false);
}

void DessineLfoResonateur(LigneParamFx *ligne, const Rect *p)
{
    Lfo(ligne, Zone(p, (int16_t)(p->left + 96), (int16_t)(p->top + 24), (int16_t)(p->right - 80), (int16_t)(p->bottom - 24)),
        true);
}

// Rows 0 and 1 are the vertical values and rows 2 and 3 the horizontal ones. Rows 2 and 0 form one
// corner, rows 3 and 1 the opposite one.
void DessineZoneWah(LigneParamFx *l, const Rect *p)
{
    Rect r = Zone(p, (int16_t)(p->left + 96), (int16_t)(p->top + 16), (int16_t)(p->right - 96), (int16_t)(p->bottom - 24));
    for (int i = 0; i < 4; i++)
        l[i].rectGraphe = r;
    DessineGrilleFx(&r);
    const int16_t x0 = XValeur(r, &l[2], ValeurBornee(&l[2])), x1 = XValeur(r, &l[3], ValeurBornee(&l[3]));
    const int16_t y0 = YValeur(r, &l[0], ValeurBornee(&l[0])), y1 = YValeur(r, &l[1], ValeurBornee(&l[1]));
    Couleur(kValeur);
    PenSize(2, 2);
    // Neither corner is bound to be the upper or the left one, so the sides are sorted. The 2
    // extra pixels make room for the thick pen, and keep a thin frame visible when two values are
    // equal.
    Rect z = {(int16_t)(y1 < y0 ? y1 : y0), (int16_t)(x0 < x1 ? x0 : x1), (int16_t)((y1 < y0 ? y0 : y1) + 2),
              (int16_t)((x0 < x1 ? x1 : x0) + 2)};
    _FrameRect(&z);
    PenSize(1, 1);
    DessineReliefFx(&r);
    DessinePoigneeFx(x0, y0, true, true);
    DessinePoigneeFx(x1, y1, true, true);
    DessinePoigneeFx((int16_t)((x0 + x1) / 2), (int16_t)((y0 + y1) / 2), true, true);
    TextesAxes(r, &l[2], &l[0]);
}

void DessineDelai(LigneParamFx *ligne, const Rect *p) { Delai(ligne, p, false); }
void DessineDelaiMultiple(LigneParamFx *ligne, const Rect *p) { Delai(ligne, p, true); }

void DessineReverb(LigneParamFx *l, const Rect *p)
{
    Rect r = Zone(p, (int16_t)(p->left + 36), (int16_t)(p->top + 16), (int16_t)(p->right - 8), (int16_t)(p->bottom - 24));
    l[0].rectGraphe = l[1].rectGraphe = r;
    DessineGrilleFx(&r);
    const int16_t yp = (int16_t)(r.bottom - ValeurVersPixel(ValeurBornee(&l[1]), 0, 100, Hauteur(r)));
    int16_t xt = XValeur(r, &l[0], ValeurBornee(&l[0]));
    // The time handle stays at least 16 pixels from the left edge, clear of the level handle and
    // of the flat start of the curve. SourisReverb repeats this limit to find the handle where it
    // was drawn.
    if (xt < r.left + 16)
        xt = (int16_t)(r.left + 16);
    RgnHandle clip = SauveClipRect(&r);
    Couleur(kValeur);
    // The curve starts flat at the level for 10 pixels, then falls to the bottom at xt. Its third
    // point is halfway across and three quarters of the way down: a level at 20 and a bottom at
    // 220 give 170. The list is closed by kFinPointsCourbe.
    TraceCourbeLisseePoints(true, 0, (int32_t)r.left, (int32_t)yp, 2, (int32_t)(r.left + 10), (int32_t)yp, 2,
                            (int32_t)((r.left + 10 + xt) / 2), (int32_t)((yp + 3 * r.bottom) / 4), 2, (int32_t)xt,
                            (int32_t)r.bottom, 2, (int32_t)kFinPointsCourbe);
    RestaureClip(clip);
    DessineReliefFx(&r);
    DessinePoigneeFx(r.left, yp, false, false);
    DessinePoigneeFx(xt, r.bottom, true, false);
    TextesAxes(r, &l[0], &l[1]);
}

void DessineBandes(LigneParamFx *l, const Rect *p)
{
    Rect r = Zone(p, (int16_t)(p->left + 80), (int16_t)(p->top + 32), (int16_t)(p->right - 32), (int16_t)(p->bottom - 48));
    l->rectGraphe = r;
    const int16_t w = Largeur(r);
    for (int16_t i = 0; i < kNbBandesFx; i++) {
        const int16_t x = (int16_t)(r.left + 8 + (w - 8) * i / kNbBandesFx);
        // The bands are consecutive 16-bit values starting at the row's field. A copy of the row
        // with its offset moved by 2 * i lets the usual value functions work on one band without
        // touching the table.
        LigneParamFx bande = *l;
        bande.champ = (int16_t)(l->champ + 2 * i);
        Rect b = {r.top, x, r.bottom, (int16_t)(x + kCoteBarre)};
        Couleur(kFondGraphe);
        PaintRect(&b);
        const int16_t v = ValeurBornee(&bande);
        const int16_t y = YValeur(b, &bande, v);
        const int16_t milieu = (int16_t)((b.top + b.bottom) / 2);
        // The fill runs between the middle of the bar and the value, upwards or downwards, so it
        // is empty when the value lies exactly on the middle.
        Rect plein = {(int16_t)(y < milieu ? y : milieu), b.left, (int16_t)(y < milieu ? milieu : y), b.right};
        if (plein.bottom > plein.top)
            DessineCadreLumineux(&plein, &kValeur, 3);
        DessineReliefFx(&b);
        // Each band doubles the frequency of the one before: 32, 64, 128 and so on. Dividing by
        // 1024 keeps the larger labels whole, 2048 being written 2kHz.
        const int32_t hz = 32L << i;
        char s[32];
        if (hz < 1000)
            snprintf(s, sizeof s, "%dHz", (int)hz);
        else
            snprintf(s, sizeof s, "%dkHz", (int)(hz / 1024));
        Couleur(kNoir);
        Texte((int16_t)(x + 8), (int16_t)(r.bottom + 12), s, 1);
        snprintf(s, sizeof s, "%d", v);
        // A positive value is written in black just under the top of its lit part; zero or a
        // negative one in white above its level, on the dark background.
        Couleur(v > 0 ? kNoir : kBlanc);
        Texte((int16_t)(x + 8), (int16_t)(v > 0 ? y + 15 : y - 5), s, 1, true);
        if (i == 0) {
            Couleur(kNoir);
            TexteNombre((int16_t)(x - 2), r.bottom, l->minimum, l, 2);
            TexteNombre((int16_t)(x - 2), (int16_t)(r.top + 9), l->maximum, l, 2);
        }
    }
}

// Fills points with alternating low and high turning points from the left edge or before it, and
// returns their number, at most max. The last one lies past the right edge if there is room, so
// the line crosses the whole graph and the caller has to clip.
int16_t PointsZigZagLfo(const LigneParamFx *l, Boolean avecCentre, Point *points, int16_t max)
{
    const Rect r = l->rectGraphe;
    const LigneParamFx *mini = &l[avecCentre ? 1 : 0];
    const LigneParamFx *maxi = mini + 1, *periode = mini + 2;
    const int16_t bas = YValeur(r, mini, ValeurBornee(mini));
    const int16_t haut = YValeur(r, mini, Borne(GetValeurLigneFx(maxi), mini->minimum, mini->maximum));
    int32_t quart = ValeurVersPixel(ValeurBornee(periode), periode->minimum, periode->maximum, Largeur(r)) / 4;
    // The minimum period would give a step of 0 and the points would never advance; 4 pixels also
    // keeps the slopes apart.
    if (quart < 4)
        quart = 4;
    const Boolean descend = avecCentre && SensTable(l) == 1;
    int32_t x = r.left;
    // Equal levels give a flat line, and would make the division below one by zero.
    if (avecCentre && bas != haut) {
        const int16_t c = YValeur(r, mini, Borne(GetValeurLigneFx(&l[0]), mini->minimum, mini->maximum));
        // The first slope crosses the left edge at the centre level.
        const int32_t ecart = descend ? c - haut : bas - c;
        // Rising from 100 to 20 with a centre at 40 and a step of 40, the start moves 40 * 60 / 80
        // = 30 pixels left. The line has then climbed 60 pixels at the edge and passes exactly
        // through 40.
        x = r.left - quart * ecart / (bas - haut);
    }
    Boolean enHaut = descend;
    int16_t n = 0;
    while (n < max) {
        points[n].h = (int16_t)x;
        points[n].v = enHaut ? haut : bas;
        n++;
        if (x > r.right)
            break;
        x += quart;
        enHaut = !enHaut;
    }
    return n;
}

// ---------------------------------------------------------------------------
// Mouse handlers

Boolean SourisBarre(LigneParamFx *l, Point m, Boolean appui)
{
    const Rect r = Interieur(l);
    if (appui && !Dans(m, r))
        return false;
    SetValeurLigneFx(l, ValeurY(r, l, m.v));
    return true;
}

Boolean SourisCurseur(LigneParamFx *l, Point m, Boolean appui)
{
    const Rect r = Interieur(l);
    if (appui && !Dans(m, r))
        return false;
    SetValeurLigneFx(l, ValeurX(r, l, m.h));
    return true;
}

Boolean SourisPave(LigneParamFx *l, Point m, Boolean appui)
{
    const Rect r = Interieur(l);
    if (appui && !Dans(m, r))
        return false;
    // Each of the two calls redraws if its value changed, so a diagonal move can redraw twice, the
    // first time with just the horizontal value updated.
    SetValeurLigneFx(&l[0], ValeurX(r, &l[0], m.h));
    SetValeurLigneFx(&l[1], ValeurY(r, &l[1], m.v));
    return true;
}

static Boolean AvecCentre(const LigneParamFx *mini) { return mini[-1].souris == SourisLfoCentre; }

Boolean SourisLfoMinimum(LigneParamFx *l, Point m, Boolean appui)
{
    // The press is tested on the full rectangle, where the handle was drawn, while values are
    // computed on the inset one.
    const Rect r = Interieur(l);
    if (appui && !Pres(m, l->rectGraphe.left, YValeur(l->rectGraphe, l, ValeurBornee(l)), kZonePoignee))
        return false;
    const int16_t maxi = GetValeurLigneFx(&l[1]);
    int16_t v = ValeurY(r, l, m.v);
    // The minimum stops at the current maximum and never pushes it; SourisLfoMaximum does the
    // reverse, so the two levels cannot cross through dragging.
    if (v > maxi)
        v = maxi;
    SetValeurLigneFx(l, v);
    (void)AvecCentre;
    return true;
}

Boolean SourisLfoMaximum(LigneParamFx *l, Point m, Boolean appui)
{
    // The minimum must be the row just before this one: its limits supply the scale for both the
    // hit test and the new value.
    LigneParamFx *mini = l - 1;
    const Rect r = Interieur(l);
    if (appui && !Pres(m, l->rectGraphe.left,
                       YValeur(l->rectGraphe, mini, Borne(GetValeurLigneFx(l), mini->minimum, mini->maximum)),
                       kZonePoignee))
        return false;
    int16_t v = ValeurY(r, mini, m.v);
    if (v < GetValeurLigneFx(mini))
        v = GetValeurLigneFx(mini);
    SetValeurLigneFx(l, v);
    return true;
}

Boolean SourisLfoCentre(LigneParamFx *l, Point m, Boolean appui)
{
    LigneParamFx *mini = l + 1;
    const Rect r = Interieur(l);
    if (appui && !Pres(m, l->rectGraphe.left,
                       YValeur(l->rectGraphe, mini, Borne(GetValeurLigneFx(l), mini->minimum, mini->maximum)),
                       kZonePoignee))
        return false;
    // The centre is held between the current minimum and maximum, found in the two rows that
    // follow it.
    SetValeurLigneFx(l, Borne(ValeurY(r, mini, m.v), GetValeurLigneFx(mini), GetValeurLigneFx(&l[2])));
    return true;
}

Boolean SourisLfoPeriode(LigneParamFx *l, Point m, Boolean appui)
{
    const Rect r = Interieur(l);
    if (appui) {
        // A press anywhere in the graph takes the period, except in the strip beside the left edge
        // where the level handles are.
        if (!Dans(m, r) || m.h <= l->rectGraphe.left + 8)
            return false;
        sPrise.depart = m;
        sPrise.valeurs[0] = GetValeurLigneFx(l);
        return true;
    }
    const int32_t w = Largeur(r) > 0 ? Largeur(r) : 1;
    // The change is relative to the press, so the period does not jump to the mouse. With a range
    // of 1000 on a width of 200, moving 20 pixels to the right adds 100.
    SetValeurLigneFx(l, sPrise.valeurs[0] + (int32_t)(m.h - sPrise.depart.h) * (l->maximum - l->minimum) / w);
    return true;
}

Boolean SourisReverb(LigneParamFx *l, Point m, Boolean appui)
{
    const Rect r = Interieur(l);
    const Rect g = l->rectGraphe;
    if (appui) {
        const int16_t yp = (int16_t)(g.bottom - ValeurVersPixel(ValeurBornee(&l[1]), 0, 100, Hauteur(g)));
        int16_t xt = XValeur(g, &l[0], ValeurBornee(&l[0]));
        if (xt < g.left + 16)
            xt = (int16_t)(g.left + 16);
        if (Pres(m, g.left, yp, kZoneReverb))
            sPrise.quoi = 1;
        else if (Pres(m, xt, g.bottom, kZoneReverb))
            sPrise.quoi = 0;
        else
            return false;
    }
    if (sPrise.quoi == 1) {
        SetValeurLigneFx(&l[1], ValeurY(r, &l[1], m.v));
    } else {
        Rect t = r;
        // The scale starts at the 16 pixel mark, the leftmost place of the handle; a mouse there
        // or further left gives the minimum.
        t.left = (int16_t)(g.left + 16);
        SetValeurLigneFx(&l[0], ValeurX(t, &l[0], m.h));
    }
    return true;
}

Boolean SourisWah(LigneParamFx *l, Point m, Boolean appui)
{
    const Rect r = Interieur(l);
    const Rect g = l->rectGraphe;
    if (appui) {
        const int16_t x0 = XValeur(g, &l[2], ValeurBornee(&l[2])), x1 = XValeur(g, &l[3], ValeurBornee(&l[3]));
        const int16_t y0 = YValeur(g, &l[0], ValeurBornee(&l[0])), y1 = YValeur(g, &l[1], ValeurBornee(&l[1]));
        // The sides can be grabbed within 6 pixels on either side, and the rectangle's extent is
        // widened by as much so that its corners respond too.
        const bool dansY = m.v >= (y1 < y0 ? y1 : y0) - 6 && m.v <= (y1 < y0 ? y0 : y1) + 6;
        const bool dansX = m.h >= (x0 < x1 ? x0 : x1) - 6 && m.h <= (x0 < x1 ? x1 : x0) + 6;
        sPrise.quoi = -1;
        // The order of the tests settles overlaps: near a corner the vertical side wins over the
        // horizontal one, and the inside is tried last, so a press close to a side resizes instead
        // of moving.
        if (dansY && m.h >= x0 - 6 && m.h <= x0 + 6)
            sPrise.quoi = 2;
        else if (dansY && m.h >= x1 - 6 && m.h <= x1 + 6)
            sPrise.quoi = 3;
        else if (dansX && m.v >= y0 - 6 && m.v <= y0 + 6)
            sPrise.quoi = 0;
        else if (dansX && m.v >= y1 - 6 && m.v <= y1 + 6)
            sPrise.quoi = 1;
        else if (dansX && dansY)
            sPrise.quoi = 4;
        else
            return false;
        sPrise.depart = m;
        for (int i = 0; i < 4; i++)
            sPrise.valeurs[i] = GetValeurLigneFx(&l[i]);
        return true;
    }
    if (sPrise.quoi == 0 || sPrise.quoi == 1)
        SetValeurLigneFx(&l[sPrise.quoi], ValeurY(r, &l[sPrise.quoi], m.v));
    else if (sPrise.quoi == 2 || sPrise.quoi == 3)
        SetValeurLigneFx(&l[sPrise.quoi], ValeurX(r, &l[sPrise.quoi], m.h));
    else if (sPrise.quoi == 4) {
        // dy is taken upwards, so a positive distance raises the values as on the vertical axis.
        const int32_t dx = m.h - sPrise.depart.h, dy = sPrise.depart.v - m.v;
        for (int i = 0; i < 4; i++) {
            const int32_t d = i < 2 ? PixelVersValeur((int16_t)dy, 0, (int16_t)(l[i].maximum - l[i].minimum), Hauteur(r))
                                    : PixelVersValeur((int16_t)dx, 0, (int16_t)(l[i].maximum - l[i].minimum), Largeur(r));
            // All four values move from where they were at the press, each clamped by itself.
            // Pushed against an edge the rectangle flattens, and it regains its size when the
            // mouse returns within the same drag.
            SetValeurLigneFx(&l[i], sPrise.valeurs[i] + d);
        }
    }
    return true;
}

Boolean SourisBandes(LigneParamFx *l, Point m, Boolean appui)
{
    const Rect r = Interieur(l);
    if (appui && !Dans(m, r))
        return false;
    const int16_t w = Largeur(r), h = Hauteur(r);
    // Insetting can leave nothing of a very small graph. The press is still accepted, but both
    // divisions below need a positive size.
    if (w <= 0 || h <= 0)
        return true;
    // The band is worked out again at each call, so sweeping sideways sets the bands one after
    // another. Outside the columns the drag goes on without changing anything.
    int32_t i = (int32_t)(m.h - r.left) * kNbBandesFx / w;
    if (i < 0 || i >= kNbBandesFx)
        return true;
    LigneParamFx bande = *l;
    bande.champ = (int16_t)(l->champ + 2 * i);
    // Clearing the item number in the copy keeps SetValeurLigneFx from writing one band's level
    // into a number item of the dialog.
    bande.itemNombre = 0;
    // The height covers 48 steps from -24 to 24. On 96 pixels, a mouse 48 above the bottom gives
    // 48 * 48 / 96 - 24 = 0. Positions above or below the graph are then cut to those limits, and
    // SetValeurLigneFx applies the row's own.
    const int32_t niveau = (int32_t)(r.bottom - m.v) * 48 / h - 24;
    SetValeurLigneFx(&bande, niveau < -24 ? -24 : niveau > 24 ? 24 : niveau);
    return true;
}
