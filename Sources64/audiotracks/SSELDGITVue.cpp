// The waveform view. Coordinates truncate toward zero; the first visible
// frame is the scroll value times the scroll unit of the current sample.
#include "SSELDGITVue.h"

#include "BreItems.h"
#include "BreSortieNum.h"
#include "BreSouris.h"
#include "CompatAccessors.h"
#include "ConfigNumerique.h"
#include "MouseKeys.h"
#include "TimeManager.h"
#include "Regions.h"
#include "ColorManager.h"
#include "Controls.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "SCVTDGIT.h"
#include "SSELDGIT.h"
#include "SSELECT.h"
#include "Shapes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The one view state that the functions below share. PositionVersX and XVersPosition depend on its
// rect, zoom and scroll value together, so a change to one of them moves whatever is mapped
// afterwards. Zoom starts at 1 because it is used as a divisor, and positionLecture at -1 because
// 0 is a real frame.
VueSample sVue = {{0, 0, 0, 0}, 1, 0, 0, -1, false, false, 0};
// The dialog whose controls hold the scroll value and the zoom.
DialogPtr sDialogue = nullptr;

const RGBColor kFond = {0, 0, 20000};
const RGBColor kGrille = {0, 0, 30000};
const RGBColor kCentre = {0, 0, 50000};
const RGBColor kOnde = {0, 65535, 0};
const RGBColor kOndeSuperposee = {36864, 0, 0};
const RGBColor kZoneAvantDepart = {0, 0, 49152};
const RGBColor kMarqueDepart = {65535, 0, 0};
const RGBColor kMarqueBoucle = {61440, 0, 0};
const RGBColor kNoir = {0, 0, 0};
const RGBColor kBlanc = {65535, 65535, 65535};

const int16_t kPasGrille = 16;
const int16_t kHauteurMarques = 8; // the marker strip and the band below the wave
const int16_t kProcheMarque = 7;
const int32_t kFramesParPasAscenseur = 32000;
const int32_t kMinUniteAscenseur = 8;
const int32_t kMargeAscenseur = 10;

// Null when no sample set is loaded, when the handle is empty, or when its block is smaller than
// kSurplusEchantillonDgit bytes. Callers can therefore decode the header as soon as they have a
// non-null result.
Handle Courant(void)
{
    const EtatEditionSamples *e = GetEtatEditionSamples();
    if (!e->ensemble)
        return nullptr;
    Handle h = EchantillonEdition(e->courant);
    return h && *h && GetTailleHandle(h) >= kSurplusEchantillonDgit ? h : nullptr;
}

// The length comes from the header, where it is an unsigned 32-bit count. It is capped at
// INT32_MAX because the view computes with signed frames. It says nothing about how many bytes the
// block really holds, which DessineOndeSample checks for itself.
int32_t FramesCourant(void)
{
    Handle h = Courant();
    if (!h)
        return 0;
    const uint32_t n = LitEnteteEchantillon(h).longueur;
    return (int32_t)std::min<uint32_t>(n, INT32_MAX);
}

int16_t Largeur(void)
{
    return (int16_t)(sVue.rect.right - sVue.rect.left);
}

void Ligne(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    _MoveTo(x0, y0);
    _LineTo(x1, y1);
}

ControlHandle Controle(int16_t item)
{
    return sDialogue ? CarboniseGetDialogItemAsControl(sDialogue, item) : nullptr;
}

// The view's values into its controls, when it has them.
void PoseControles(void)
{
    if (ControlHandle z = Controle(kItemZoomVue))
        SetControl32BitValue(z, sVue.zoom);
    if (ControlHandle a = Controle(kItemAscenseurVue)) {
        // The maximum is set before the value, so that a new value above the old maximum is not
        // cut down to it. The item is invalidated just when the maximum changes, which spares a
        // repaint on each scroll step.
        if (GetControl32BitMaximum(a) != sVue.maxAscenseur) {
            SetControl32BitMaximum(a, sVue.maxAscenseur);
            InvalideItem(sDialogue, kItemAscenseurVue);
        }
        SetControl32BitValue(a, sVue.ascenseur);
    }
}

// The controls' values into the view (the user moved them).
void LitControles(void)
{
    // The floors keep the view usable whatever the controls hold: zoom divides in PositionVersX,
    // and a negative scroll value would give a first frame before the sample.
    if (ControlHandle z = Controle(kItemZoomVue))
        sVue.zoom = std::max<int32_t>(GetControl32BitValue(z), 1);
    if (ControlHandle a = Controle(kItemAscenseurVue))
        sVue.ascenseur = std::max<int32_t>(GetControl32BitValue(a), 0);
}

// A 1-pixel XOR line, inside the view.
void LigneXor(int16_t x, int16_t haut, int16_t bas, int16_t largeur)
{
    // XOR drawing is its own inverse: the same line drawn a second time puts the pixels back.
    // Erasing therefore means calling this again with identical arguments. The pen is reset on
    // both sides so that neither an earlier pen state nor the XOR mode leaks through.
    PenNormal();
    PenMode(kTeloPatXor);
    PenSize(largeur, 1);
    RGBForeColor(&kNoir);
    Ligne(x, haut, x, bas);
    PenNormal();
}

} // namespace

VueSample *GetVueSample(void)
{
    return &sVue;
}

// The loop marker of frame f: a line down to the strip and a flag.
void DessineMarqueBoucle(int32_t frame, Boolean versGauche)
{
    const Rect &v = sVue.rect;
    const int16_t bandeHaut = (int16_t)(v.bottom - kHauteurMarques);
    const int16_t bandeBas = (int16_t)(v.bottom - 2);
    // A marker a little outside the view is still drawn, since its flag can reach back in; beyond
    // kProcheMarque pixels nothing of it would show.
    const int16_t x = PositionVersX(frame);
    if (x < v.left - kProcheMarque || x > v.right + kProcheMarque)
        return;
    RGBForeColor(&kMarqueBoucle);
    Ligne(x, v.top, x, (int16_t)(bandeBas - 1));
    // With the strip 8 pixels high, dy runs from 0 to 7 and the flag reaches 0, 1, 2, 3, 4, 3, 2
    // and 0 pixels from the line.
    for (int16_t dy = 0; dy <= bandeBas + 1 - bandeHaut; dy++) {
        // The flag narrows from its widest, 4 pixels down, to a point.
        const int16_t l = dy <= 4 ? dy : (int16_t)std::max(0, 4 - (dy - 4) * 4 / std::max(1, bandeBas + 1 - bandeHaut - 4));
        Ligne(x, (int16_t)(bandeHaut + dy), (int16_t)(versGauche ? x - l : x + l), (int16_t)(bandeHaut + dy));
    }
}


// A sample of 100000 frames gives 100000 / 32000 + 1 = 4, raised to 8; one of 640000 frames gives
// 21, so its whole length takes about 30476 scroll steps.
int32_t UniteAscenseurVue(int32_t frames)
{
    return std::max(frames / kFramesParPasAscenseur + 1, kMinUniteAscenseur);
}

float GetZoomVue(void)
{
    return (float)std::max<int32_t>(sVue.zoom, 1);
}

int32_t MaxAscenseurVue(void)
{
    const int32_t frames = FramesCourant();
    // The last screenful is taken off the length, then ten units are added so the bar can go
    // slightly past the end. With 640000 frames, 500 pixels and zoom 100 this is (640000 - 50000)
    // / 21 + 10 = 28105. A sample shorter than the view gives a negative number, which becomes 0.
    const int32_t m = (frames - Largeur() * (int32_t)GetZoomVue()) / UniteAscenseurVue(frames) + kMargeAscenseur;
    return std::max<int32_t>((int16_t)m, 0);
}

void SetZoomVue(float valeur)
{
    // The fraction is dropped, so 21.5 becomes 21. The order below matters: the maximum depends on
    // the new zoom, the scroll value is then limited to that maximum, and the controls receive the
    // settled values last.
    sVue.zoom = std::max<int32_t>((int32_t)valeur, 1);
    sVue.maxAscenseur = MaxAscenseurVue();
    sVue.ascenseur = std::min(sVue.ascenseur, sVue.maxAscenseur);
    PoseControles();
}

int32_t PremiereFrameVue(void)
{
    // The view can begin only on a multiple of the scroll unit, so a requested first frame is met
    // to within one unit.
    return sVue.ascenseur * UniteAscenseurVue(FramesCourant());
}

int16_t PositionVersX(int32_t frame)
{
    // With the view's left edge at 20, zoom 100 and first frame 2100, frame 12150 lies 100.5
    // columns in and lands on x 120.
    return (int16_t)((double)(frame - PremiereFrameVue()) / GetZoomVue() + sVue.rect.left);
}

int32_t XVersPosition(int16_t x)
{
    // Answers the first frame of the pixel column. With the same figures x 120 gives 100 * 100 +
    // 2100 = 12100, so a frame mapped to x and back loses its remainder within the column.
    return (int32_t)(GetZoomVue() * (float)(x - sVue.rect.left)) + PremiereFrameVue();
}

int32_t PasAscenseurVue(int16_t partie)
{
    const float z = GetZoomVue();
    const int32_t unite = UniteAscenseurVue(FramesCourant());
    // At zoom 100 and a unit of 21 an arrow moves 100 / 21 = 4 units, about one pixel column. When
    // the zoom is smaller than the unit the quotient is 0, and the minimum of 1 keeps the arrows
    // working. A page over 500 pixels moves 50000 / 21 = 2380 units.
    const int32_t fleche = std::max<int32_t>(1, (int32_t)(z / (float)unite));
    const int32_t page = (int32_t)(z * (float)Largeur() / (float)unite);
    switch (partie) {
    case kControlUpButtonPart:
        return -fleche;
    case kControlDownButtonPart:
        return fleche;
    case kControlPageUpPart:
        return -page;
    case kControlPageDownPart:
        return page;
    default:
        return 0;
    }
}

void DefileVueSample(Boolean versDebut)
{
    if (sDialogue)
        LitControles();
    // The play line must go before the scroll value changes. Its x is computed again from the
    // frame, so after the change the XOR would strike another column and leave the old line on the
    // screen.
    EffaceCurseurLecture();
    sVue.maxAscenseur = MaxAscenseurVue();
    const int32_t pas = PasAscenseurVue(versDebut ? kControlUpButtonPart : kControlDownButtonPart);
    sVue.ascenseur = std::max(0, std::min(sVue.ascenseur + pas, sVue.maxAscenseur));
    PoseControles();
    if (sDialogue)
        RedessineVueSample(sDialogue);
}

void TexteValeurAscenseur(ControlHandle controle, char *texte)
{
    (void)controle;
    if (sDialogue)
        LitControles();
    snprintf(texte, 256, "%d", (int)PremiereFrameVue());
}

void CadreVueSample(int32_t a, int32_t b)
{
    // The width divides below, so a view without a rectangle yet is left alone, as is an empty or
    // reversed range.
    if (b - a < 1 || Largeur() <= 0)
        return;
    // The added 1 makes the truncated zoom large enough for the range to fit. For 10000 frames
    // over 500 pixels the zoom is 21, and the view shows 10500 frames.
    SetZoomVue((float)(b - a) / (float)Largeur() + 1);
    const float z = GetZoomVue();
    // Half of the surplus goes to the left: in that example the view starts 250 frames before a. A
    // range near the start of the sample can give a negative frame here, which the clamp below
    // turns into 0. SetZoomVue has already brought maxAscenseur up to date for that clamp.
    const int32_t premiere = std::min((int32_t)((float)(b - a - Largeur() * z) * 0.5f + (float)a), a);
    const int32_t valeur = premiere / UniteAscenseurVue(FramesCourant());
    sVue.ascenseur = std::max(0, std::min(valeur, sVue.maxAscenseur));
    PoseControles();
}

// Frame f falls on the left edge of r, and r limits the columns drawn. The vertical scale and the
// centre come from the view's own rectangle. Compressed samples and widths other than 8 or 16 bits
// draw nothing.
void DessineOndeSample(Handle h, int32_t f, float n, const Rect *r)
{
    if (!h || !*h || GetTailleHandle(h) < kSurplusEchantillonDgit || !r)
        return;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    if (e.compactage != 0 || (e.nbBits != 8 && e.nbBits != 16))
        return;
    const int32_t octets = e.nbBits / 8;
    // The header's length is checked against the bytes present, so a header that promises more
    // than the block holds cannot lead the loop past its end.
    const int64_t frames = std::min<int64_t>(e.longueur, (GetTailleHandle(h) - kEnteteEchantillonDgit) / octets);
    const Rect &v = sVue.rect;
    // The full range of sample values spans the view's height: at 128 pixels and 16 bits one pixel
    // stands for 512 values.
    const double echelle = (double)(v.bottom - v.top) / (double)(1 << e.nbBits);
    const int32_t c = (v.top + v.bottom) / 2;
    // At least one frame per column, or f would never advance.
    const int32_t pas = std::max<int32_t>((int32_t)n, 1);
    const uint8_t *d = (const uint8_t *)*h + kEnteteEchantillonDgit;
    for (int32_t x = r->left; x < r->right && f >= 0 && f < frames; x++) {
        int32_t mini = INT32_MAX, maxi = INT32_MIN;
        // The upper bound is inclusive, so a column also reads the first frame of the next one. At
        // step 100 the columns cover 0..100, 100..200 and so on, and the shared frame makes
        // neighbouring strokes meet instead of leaving gaps on steep slopes. Each frame in sight
        // is read, so the cost of a redraw grows with the zoom.
        for (int64_t k = f; k <= f + pas && k < frames; k++) {
            int32_t s;
            if (octets == 2) {
                // Copied byte by byte, which needs no alignment of the data; the value is taken in
                // the machine's own byte order.
                int16_t w;
                memcpy(&w, d + k * 2, 2);
                s = w;
            } else {
                s = d[k];
            }
            mini = std::min(mini, s);
            maxi = std::max(maxi, s);
        }
        // 16-bit samples are signed and measured from the centre line, while 8-bit ones are
        // unsigned and measured from the bottom, so 128 lies at mid-height. Screen y grows
        // downwards, hence the subtraction and the maximum drawn as the upper end.
        const auto y = [&](int32_t s) {
            return (int16_t)(octets == 2 ? c - s * echelle : v.bottom - s * echelle);
        };
        Ligne((int16_t)x, y(maxi), (int16_t)x, y(mini));
        f += pas;
    }
}

void DessineVueSample(DialogPtr dialogue, int16_t item)
{
    if (dialogue) {
        // The rectangle is stored before the early return below, so the mapping functions have it
        // even when there is no sample set. The controls are read just for the attached dialog,
        // because Controle looks them up there.
        GetRectItem(dialogue, item, &sVue.rect);
        if (dialogue == sDialogue)
            LitControles();
    }
    const Rect v = sVue.rect;
    if (!GetEtatEditionSamples()->ensemble)
        return;
    PenNormal();
    RGBForeColor(&kFond);
    PaintRect(&v);
    RGBForeColor(&kGrille);
    for (int16_t x = (int16_t)(v.left + kPasGrille); x < v.right; x += kPasGrille)
        Ligne(x, v.top, x, (int16_t)(v.bottom - 1));
    const int16_t c = (int16_t)((v.top + v.bottom) / 2);
    // The horizontal lines are laid out from the centre in both directions, so the grid stays
    // aligned with the zero line whatever the height. The loop goes on until both sides have left
    // the view.
    for (int16_t d = kPasGrille; c - d >= v.top || c + d < v.bottom; d += kPasGrille) {
        if (c - d >= v.top)
            Ligne(v.left, (int16_t)(c - d), (int16_t)(v.right - 1), (int16_t)(c - d));
        if (c + d < v.bottom)
            Ligne(v.left, (int16_t)(c + d), (int16_t)(v.right - 1), (int16_t)(c + d));
    }
    RGBForeColor(&kCentre);
    Ligne(v.left, c, (int16_t)(v.right - 1), c);
    RGBForeColor(&kNoir);
    _FrameRect(&v);
    Handle h = Courant();
    if (h) {
        const EtatEditionSamples *e = GetEtatEditionSamples();
        Rect onde = v;
        onde.bottom = (int16_t)(onde.bottom - kHauteurMarques);
        const int16_t xDepart = PositionVersX((int32_t)e->positionDepart);
        // The area before the start frame is painted ahead of the waves, which must appear on top
        // of it. It is cut at the right edge when the start lies beyond the view.
        if (xDepart >= 1 && xDepart - 1 > v.left) {
            Rect zone = {v.top, v.left, v.bottom, (int16_t)std::min<int32_t>(xDepart - 1, v.right)};
            RGBForeColor(&kZoneAvantDepart);
            PaintRect(&zone);
        }
        const float z = GetZoomVue();
        if (sVue.superpose) {
            // The overlay shows the wave around the selection start, beginning 20 columns earlier.
            // For a start at frame 5000 and zoom 100 it begins at 3000 and the vertical line
            // stands 20 pixels in; for a start at 500 it begins at 0 and the line stands 5 pixels
            // in.
            const int32_t a = std::max<int32_t>(e->selectionDebut - 20 * (int32_t)z, 0);
            RGBForeColor(&kOndeSuperposee);
            DessineOndeSample(h, a, z, &onde);
            const int16_t x = (int16_t)(v.left + (e->selectionDebut - a) / (int32_t)z);
            Ligne(x, onde.top, x, (int16_t)(onde.bottom - 1));
        }
        RGBForeColor(&kOnde);
        DessineOndeSample(h, PremiereFrameVue(), z, &onde);
        // The inversion works on the pixels already there, so it has to follow the waves. The
        // markers come after it and keep their own colours inside a selection.
        InverseSelectionSample(dialogue);
        DessineMarquesBoucle(dialogue);
        if (xDepart >= 1) {
            RGBForeColor(&kMarqueDepart);
            // Six rows narrowing by a pixel on each side every two rows: 3 pixels either side of
            // the start, then 2, then 1.
            for (int16_t dy = 0; dy < 6; dy++)
                Ligne((int16_t)(xDepart - 3 + dy / 2), (int16_t)(v.top + dy), (int16_t)(xDepart + 3 - dy / 2),
                      (int16_t)(v.top + dy));
        }
        // The current sample or its length may have changed since the last drawing, so the maximum
        // is checked here and the controls are touched just when it differs.
        const int32_t m = MaxAscenseurVue();
        if (m != sVue.maxAscenseur) {
            sVue.maxAscenseur = m;
            PoseControles();
        }
    }
    // What was on the screen of the XOR lines is gone with the redraw.
    sVue.positionLecture = -1;
    sVue.insertionVisible = false;
    RGBBackColor(&kBlanc);
    RGBForeColor(&kNoir);
}

void RedessineVueSample(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, kItemVueSample, &r);
    // The port belongs to the whole dialog, so its clip is saved and put back around the drawing;
    // otherwise later drawing in the dialog would stay confined to this item.
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    ClipRect(&r);
    DessineVueSample(dialogue, kItemVueSample);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(avant);
}

void SetDialogueVueSample(DialogPtr dialogue)
{
    // The two XOR lines are forgotten without being erased: they were drawn in the previous
    // dialog, and erasing them in the new one would draw them instead.
    sDialogue = dialogue;
    sVue.positionLecture = -1;
    sVue.insertionVisible = false;
}

// ---- Selection ----

void FixeSelectionSample(int32_t debut, int32_t fin)
{
    EtatEditionSamples *e = GetEtatEditionSamples();
    e->selectionDebut = debut;
    e->selectionFin = fin;
    Handle h = Courant();
    // Without a sample the output rate stands in for the sample's, so both rates of the conversion
    // are equal. Otherwise the selection stays in sample frames while the preview counts output
    // frames: for a sample at half the output rate, frame 1000 corresponds to output frame 2000.
    const uint32_t frequence = h ? LitEnteteEchantillon(h).frequence : GetSampleRateSortie(nullptr);
    const uint32_t sortie = GetSampleRateSortie(nullptr);
    FixeZoneEcoute(&e->ecoute, ConvertitPositionFrequence(debut, frequence, sortie),
                   ConvertitPositionFrequence(fin, frequence, sortie));
}

Boolean RectSelectionSample(Rect *r)
{
    const EtatEditionSamples *e = GetEtatEditionSamples();
    const Rect &v = sVue.rect;
    // A negative end means there is no selection at all, as opposed to an empty one with equal
    // ends, which still fills in the rectangle.
    if (e->selectionFin < 0) {
        *r = {0, 0, 0, 0};
        return false;
    }
    // The left limit is 0, the edge of the port and not of the view, so a caller that paints must
    // cut the rectangle at the view's left.
    const auto borne = [&](int32_t f) { return (int16_t)std::max<int32_t>(0, std::min<int32_t>(PositionVersX(f), v.right)); };
    *r = {(int16_t)(v.top + 1), borne(e->selectionDebut), (int16_t)(v.bottom - 1), borne(e->selectionFin)};
    // The test is on frames, not pixels: ten selected frames at zoom 100 answer true although the
    // rectangle may have no width.
    return e->selectionFin > e->selectionDebut;
}

void InverseSelectionSample(DialogPtr dialogue)
{
    (void)dialogue;
    // Inside the view: a selection from before the first visible frame
    // must not invert the dialog left of it.
    Rect r;
    if (RectSelectionSample(&r)) {
        r.left = std::max(r.left, sVue.rect.left);
        if (r.right > r.left)
            TeloInvertRect(&r);
    }
}

void DessineMarquesBoucle(DialogPtr dialogue)
{
    (void)dialogue;
    const EtatEditionSamples *e = GetEtatEditionSamples();
    if (!Courant())
        return;
    DessineMarqueBoucle((int32_t)e->debutBoucle, false);
    DessineMarqueBoucle((int32_t)e->finBoucle, true);
}

// ---- The play-position and insertion lines ----

namespace {

// The play line at frame f, when its x lies within 2 pixels outside the view.
void LigneLecture(int32_t frame)
{
    const Rect &v = sVue.rect;
    const int16_t x = PositionVersX(frame);
    if (x < v.left - 2 || x > v.right + 2)
        return;
    LigneXor(x, v.top, (int16_t)(v.bottom - 1), 1);
}

void LigneInsertion(void)
{
    const EtatEditionSamples *e = GetEtatEditionSamples();
    const Rect &v = sVue.rect;
    const int16_t x = PositionVersX(e->selectionDebut);
    // The line is 2 pixels wide, so on the last column its second pixel would fall outside the
    // view; the clip set below cuts it off.
    if (x < v.left || x >= v.right)
        return;
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    ClipRect(&v);
    LigneXor(x, (int16_t)(v.top + 1), (int16_t)(v.bottom - 2), 2);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
}

// Runs f with the port of the view's dialog (the current one without).
template <typename F> void DansPortVue(DialogPtr dialogue, F f)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    if (dialogue)
        _SetPort(GetDialogPort(dialogue));
    f();
    _SetPort(avant);
}

} // namespace

void EffaceCurseurLecture(void)
{
    // Call this before the zoom, scroll value or rectangle changes, while the frame still maps to
    // the column where the line was drawn.
    if (sVue.positionLecture < 0)
        return;
    DansPortVue(sDialogue, [] { LigneLecture(sVue.positionLecture); });
    sVue.positionLecture = -1;
}

void SuitCurseurLecture(void)
{
    EtatEditionSamples *e = GetEtatEditionSamples();
    Handle h = Courant();
    int32_t frame = -1;
    if (h && e->ecoute.enCours) {
        const int32_t p = PositionEcoute(&e->ecoute);
        const double source = UnpackSampleRate(LitEnteteEchantillon(h).frequence);
        const double sortie = UnpackSampleRate(GetSampleRateSortie(nullptr));
        // The preview counts output frames and the view needs sample frames: position 44100 at an
        // output of 44100 Hz is frame 22050 of a 22050 Hz sample. When nothing plays, frame stays
        // -1 and the code below merely erases the old line.
        if (p >= 0 && sortie > 0)
            frame = (int32_t)((double)p * source / sortie);
    }
    if (frame == sVue.positionLecture)
        return;
    EffaceCurseurLecture();
    if (frame < 0)
        return;
    DansPortVue(sDialogue, [frame] { LigneLecture(frame); });
    // Stored even when the frame is out of view. LigneLecture then rejects it in the same way when
    // erasing, so the draw and the erase stay paired.
    sVue.positionLecture = frame;
}

void EffaceCurseurInsertion(DialogPtr dialogue)
{
    if (!sVue.insertionVisible)
        return;
    DansPortVue(dialogue, [] { LigneInsertion(); });
    sVue.insertionVisible = false;
}

void ClignoteCurseurInsertion(DialogPtr dialogue)
{
    const EtatEditionSamples *e = GetEtatEditionSamples();
    // The line marks an empty selection, so it is taken away as soon as the selection has a length
    // or the sample is gone.
    if (!Courant() || e->selectionDebut != e->selectionFin) {
        EffaceCurseurInsertion(dialogue);
        return;
    }
    const uint32_t maintenant = TickCount();
    // The signed difference keeps working when the tick counter wraps: with the next toggle at
    // 0xFFFFFFF0 and the time at 5, it is 21 and the toggle is due.
    if ((int32_t)(maintenant - sVue.prochainClignotement) < 0)
        return;
    sVue.prochainClignotement = maintenant + kTicksClignotementInsertion;
    DansPortVue(dialogue, [] { LigneInsertion(); });
    sVue.insertionVisible = !sVue.insertionVisible;
}

// ---- Scrolling and zooming ----

void ActionAscenseurVue(ControlHandle controle, int16_t partie)
{
    if (!controle)
        return;
    LitControles();
    switch (partie) {
    case kControlUpButtonPart:
    case kControlDownButtonPart:
    case kControlPageUpPart:
    case kControlPageDownPart:
        EffaceCurseurLecture();
        // PasAscenseurVue gives a relative move. The resulting value is read back from the control
        // so that the view follows what the bar actually holds.
        SetValeurAscenseur(controle, PasAscenseurVue(partie));
        sVue.ascenseur = GetControl32BitValue(controle);
        break;
    case kControlIndicatorPart:
        sVue.ascenseur = GetControl32BitValue(controle);
        break;
    default:
        return;
    }
    if (sDialogue)
        RedessineVueSample(sDialogue);
}

void CliqueAscenseurVue(DialogPtr dialogue)
{
    ControlHandle c = dialogue ? CarboniseGetDialogItemAsControl(dialogue, kItemAscenseurVue) : nullptr;
    if (!c)
        return;
    // GetMouse answers in the coordinates of the current port, so the dialog's port must be
    // current when this is called.
    Point p;
    GetMouse(&p);
    EffaceCurseurLecture();
    const int16_t partie = TestControl(c, p);
    // The thumb is tracked without an action and the view is redrawn once, on release. The other
    // parts pass ActionAscenseurVue, which scrolls and redraws while the button is held.
    if (partie == kControlIndicatorPart) {
        TrackControl(c, p, nullptr);
        LitControles();
        RedessineVueSample(dialogue);
    } else if (partie) {
        TrackControl(c, p, ActionAscenseurVue);
    }
}

void ActionZoomVue(ControlHandle controle, int16_t partie)
{
    (void)partie;
    if (!controle)
        return;
    // Erased before LitControles brings in the new zoom, for the old line was placed with the old
    // one. The scroll value is kept unless the new maximum is lower, so the first visible frame
    // stays put.
    EffaceCurseurLecture();
    LitControles();
    sVue.maxAscenseur = MaxAscenseurVue();
    sVue.ascenseur = std::min(sVue.ascenseur, sVue.maxAscenseur);
    PoseControles();
    if (sDialogue)
        RedessineVueSample(sDialogue);
}

// ---- Clicks ----

namespace {

Rect RectMarqueDepart(void)
{
    const int16_t x = PositionVersX((int32_t)GetEtatEditionSamples()->positionDepart);
    // DessineVueSample draws no start marker below x 1, so there must be nothing to grab there
    // either; the empty rectangle contains no point.
    if (x < 1)
        return {0, 0, 0, 0};
    return {sVue.rect.top, (int16_t)(x - 3), (int16_t)(sVue.rect.top + 6), (int16_t)(x + 3)};
}

int32_t FrameBornee(int16_t x)
{
    // The frame count itself is allowed, one past the last frame, so that a selection can include
    // the end of the sample.
    return std::max<int32_t>(0, std::min<int32_t>(XVersPosition(x), FramesCourant()));
}

} // namespace

int16_t PriseVueSample(Point p)
{
    const EtatEditionSamples *e = GetEtatEditionSamples();
    const Rect depart = RectMarqueDepart();
    if (_PtInRect(p, &depart))
        return kPriseDepart;
    const Rect &v = sVue.rect;
    const Rect bande = {(int16_t)(v.bottom - kHauteurMarques), v.left, (int16_t)(v.bottom - 2), v.right};
    if (!_PtInRect(p, &bande))
        return kPriseOnde;
    // The loop start is tested first and wins when both markers are near: with markers at 100 and
    // 105, a press at 104 takes the start.
    if (std::abs(p.h - PositionVersX((int32_t)e->debutBoucle)) <= kProcheMarque)
        return kPriseDebutBoucle;
    if (std::abs(p.h - PositionVersX((int32_t)e->finBoucle)) <= kProcheMarque)
        return kPriseFinBoucle;
    return kPriseBande;
}

int16_t DeplaceMarqueBoucle(int16_t prise, int32_t frame)
{
    EtatEditionSamples *e = GetEtatEditionSamples();
    const uint32_t f = (uint32_t)std::max<int32_t>(0, std::min<int32_t>(frame, FramesCourant()));
    if (prise == kPriseDebutBoucle) {
        e->debutBoucle = f;
        // With a loop of 1000..2000, dragging the start to 2500 gives 2000..2500 and answers the
        // end marker, which now lies under the mouse. Equal positions do not swap.
        if (e->debutBoucle > e->finBoucle) {
            std::swap(e->debutBoucle, e->finBoucle);
            return kPriseFinBoucle;
        }
    } else if (prise == kPriseFinBoucle) {
        e->finBoucle = f;
        if (e->finBoucle < e->debutBoucle) {
            std::swap(e->debutBoucle, e->finBoucle);
            return kPriseDebutBoucle;
        }
    }
    return prise;
}

int32_t DebutSelectionClic(int32_t frame, Boolean etend)
{
    const EtatEditionSamples *e = GetEtatEditionSamples();
    if (!etend) {
        FixeSelectionSample(frame, frame);
        return frame;
    }
    // With a selection of 1000..2000, Shift at 500 gives 500..2000 anchored at 2000, and Shift at
    // 1500 gives 1000..1500 anchored at 1000.
    if (e->selectionDebut >= frame) {
        const int32_t fin = e->selectionFin;
        FixeSelectionSample(frame, fin);
        return fin;
    }
    const int32_t debut = e->selectionDebut;
    FixeSelectionSample(debut, frame);
    return debut;
}

void EtendSelectionSample(int32_t ancre, int32_t frame)
{
    FixeSelectionSample(std::min(ancre, frame), std::max(ancre, frame));
}

void CliqueVueSample(DialogPtr dialogue, Point souris, uint16_t modificateurs)
{
    EtatEditionSamples *e = GetEtatEditionSamples();
    if (!dialogue || !Courant())
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    // The hit test and the mapping both use the stored rectangle and scroll values, so these are
    // refreshed before the press is interpreted.
    GetRectItem(dialogue, kItemVueSample, &sVue.rect);
    LitControles();
    const Rect &v = sVue.rect;
    const int16_t prise = PriseVueSample(souris);
    Point p = souris;
    if (prise == kPriseDepart) {
        while (StillDown()) {
            AttendMouvementSouris(&p);
            e->positionDepart = (uint32_t)FrameBornee(p.h);
            RedessineVueSample(dialogue);
        }
        MemoriseChampsSample(dialogue);
    } else if (prise == kPriseDebutBoucle || prise == kPriseFinBoucle) {
        int16_t suivie = prise;
        while (StillDown()) {
            AttendMouvementSouris(&p);
            // Past an edge the view scrolls one arrow step per pass. The frame is computed after
            // the scroll, so the marker keeps up with the frames coming into view.
            if (p.h < v.left)
                DefileVueSample(true);
            else if (p.h >= v.right)
                DefileVueSample(false);
            // The followed marker can change when the two cross, so the answer is fed into the
            // next pass.
            suivie = DeplaceMarqueBoucle(suivie, FrameBornee(p.h));
            RedessineVueSample(dialogue);
            RedessineItem(dialogue, kItemInfosSelection);
        }
        if (e->debutBoucle > e->finBoucle)
            std::swap(e->debutBoucle, e->finBoucle);
        MemoriseChampsSample(dialogue);
    } else if (prise == kPriseBande) {
        // A press in the strip away from both markers moves nothing.
        MemoriseChampsSample(dialogue);
    } else {
        // The insertion line is erased first because its x comes from the selection start, which
        // the next call changes.
        EffaceCurseurInsertion(dialogue);
        const int32_t ancre = DebutSelectionClic(FrameBornee(souris.h), (modificateurs & shiftKey) != 0);
        RedessineVueSample(dialogue);
        RedessineItem(dialogue, kItemInfosSelection);
        while (StillDown()) {
            AttendMouvementSouris(&p);
            if (p.h < v.left)
                DefileVueSample(true);
            else if (p.h >= v.right)
                DefileVueSample(false);
            // The anchor stays fixed for the whole drag, so the selection can shrink to nothing
            // and grow again on the other side.
            EtendSelectionSample(ancre, FrameBornee(p.h));
            RedessineItem(dialogue, kItemInfosSelection);
            RedessineVueSample(dialogue);
        }
    }
    _SetPort(avant);
}
