// The curve band: drawing, hit tests, mouse editing and the two curve
// dialogs, which run through the application's modal dialog kit.
#include "CourbesParamEdition.h"
#include "BreSignauxDocument.h"

#include "BreSouris.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreChaines.h"
#include "BrePlayKit.h"
#include "ColorManager.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "SIMAGES.h"
#include "BreDivers.h"
#include "BreGrilleCouleurs.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "StandardFile.h"
#include "TextState.h"
#include "TempsElements.h"
#include "BreDocument.h"

#include <initializer_list>
#include <math.h>
#include <stdio.h>
#include <string.h>

// The two range texts take two %d arguments, which ValideDialogueTypeCourbe fills with the type's
// table minimum and maximum in that order, whichever bound was refused. This first text has none
// and is printed through "%s".
const char kTexteMinimumSuperieur[] = "Minimal value can't be greater or equal to the maximal";
const char kTexteMinimumHorsBornes[] = "The minimal value is out of range. Enabled range is %d to %d";
const char kTexteMaximumHorsBornes[] = "The maximal value is out of range. Enabled range is %d to %d";

static const OSType kTagCopieDeplacement = TELO_FOURCC('d', 'c', 'c', 'p');
static const OSType kTagCopieDialogue = TELO_FOURCC('d', 'e', 'p', 'c');
static const OSType kTagCopieDialoguePoints = TELO_FOURCC('d', 'e', 'p', 'p');

// kLimiteCoordonnee stays below 32767 so that a cut coordinate fits in int16_t.
// kElargissementBande is the margin in pixels within which a point just outside the band still
// counts. kPasOscillation is the time length of one unit of the period field.
enum {
    kCouleurGuides = 254,
    kCouleurLabels = 251,
    kLimiteCoordonnee = 32000,
    kElargissementBande = 9,
    kPasOscillation = 2520
};

static PartitionHdl PartitionPortee(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }
static PointCourbe *PointsCourbe(PorteeHdl portee, int16_t i)
{
    // The index is not checked here, so callers test it first. The result points into the handle's
    // block: fetch it again after anything that may move or resize that block, as the loops below
    // do for each point.
    const CourbeParam *c = GetCourbeParam(portee, i);
    return c->points ? (PointCourbe *)*c->points : nullptr;
}

// ---------------------------------------------------------------- geometry

int32_t HauteurValeurCourbe(int32_t haut, int32_t bas, const CourbeParam *c, int32_t valeur)
{
    // Linear mapping with y growing downwards: the minimum falls on bas less the margin, the
    // maximum on haut plus the margin. With bounds 0 and 100 and 50 usable pixels, the value 40
    // lies 20 pixels above the lower margin. The division needs maximum above minimum, which
    // ValideDialogueTypeCourbe demands of edited bounds.
    const float plage = (float)(c->maximum - c->minimum);
    const float hauteur = (float)((bas - kMargeBandeCourbe) - (haut + kMargeBandeCourbe));
    return (int32_t)((float)(bas - kMargeBandeCourbe) - (float)(valeur - c->minimum) * hauteur / plage);
}

int32_t ValeurHauteurCourbe(int32_t haut, int32_t bas, const CourbeParam *c, int32_t y)
{
    // Inverse of HauteurValeurCourbe; echelle is the number of pixels per unit of value.
    const float echelle =
        (float)((bas - kMargeBandeCourbe) - (haut + kMargeBandeCourbe)) / (float)(c->maximum - c->minimum);
    // The result is not limited to the curve's bounds: a y above the band gives a value over the
    // maximum. Callers must bound it themselves.
    const float v = (float)(bas - kMargeBandeCourbe - y) / echelle + (float)c->minimum;
    // The cast truncates towards zero, so almost a half is added on the side of the sign to get
    // the nearest integer: 2.4 gives 2, 2.5 gives 3 and -2.5 gives -3.
    return (int32_t)(v < 0 ? v - 0.49999997f : v + 0.49999997f);
}

static int32_t XTemps(PorteeHdl portee, uint32_t t) { return GetPositionTemps(PartitionPortee(portee), t); }
static int32_t YValeur(PorteeHdl portee, const CourbeParam *c, int32_t v)
{
    // Uses the staff's stored band without a scroll offset, so the result compares directly with a
    // layout mouse point. Drawing has its own version of this on the shifted band.
    const LongRect &b = (*portee)->rectBandeCourbe;
    return HauteurValeurCourbe(b.top, b.bottom, c, v);
}

// ----------------------------------------------------------------- drawing

// The band as shown: outside page view it begins past the ruler column
// (12 or 24 pixels, as the ruler is drawn), where the staff's notes begin.
static LongRect BandeAffichee(SDoc *doc, PorteeHdl portee)
{
    // A copy, so that moving the left edge here or shifting the band while drawing leaves the
    // staff's own rectangle unchanged.
    LongRect b = (*portee)->rectBandeCourbe;
    if (!FenetreEnModePage(doc))
        b.left += GetLargeurRegle();
    return b;
}

static void Ligne(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Coordinates are 16-bit: cut x at the limit, the height following.
    auto coupe = [](int32_t &xa, int32_t &ya, int32_t xb, int32_t yb) {
        // Cutting the end (-40000, 0) of a line to (0, 100) moves it to x = -32000 and y = 100 *
        // 8000 / 40000 = 20, so the visible slope is kept. The test on xb != xa avoids dividing by
        // zero on a vertical line.
        const int32_t lim = xa > kLimiteCoordonnee ? kLimiteCoordonnee : xa < -kLimiteCoordonnee ? -kLimiteCoordonnee : xa;
        if (lim != xa && xb != xa) {
            ya = ya + MulDivArrondi(yb - ya, lim - xa, xb - xa);
            xa = lim;
        }
    };
    coupe(x0, y0, x1, y1);
    // The second cut starts from the first end as already cut, which still lies on the same line,
    // so the order of the two cuts does not bend it.
    coupe(x1, y1, x0, y0);
    _MoveTo((int16_t)x0, (int16_t)y0);
    _LineTo((int16_t)x1, (int16_t)y1);
}

static void Label(const char *texte, int32_t x, int32_t y, int16_t taille)
{
    // The size must be set before StringWidth measures the text. The font is the port's current
    // one, so the caller chooses it beforehand. The box is erased first to keep the text readable
    // over guides and curve.
    TextSize(taille);
    const int16_t l = StringWidth(texte);
    Rect r = {(int16_t)(y - taille), (int16_t)x, (int16_t)(y + 2), (int16_t)(x + l + 2)};
    EraseRect(&r);
    _MoveTo((int16_t)(x + 1), (int16_t)y);
    DrawString(texte);
}

void DessineCourbePortee(SDoc *doc, PorteeHdl portee, const LongRect *rectPortee, int32_t decalageVertical,
                         uint32_t debut, uint32_t fin)
{
    (void)rectPortee;
    if (!portee || (*portee)->codeCourbeAffichee == 0 || !PartitionPortee(portee))
        return;
    const int16_t i = ChercheCourbeParam(portee, (*portee)->codeCourbeAffichee);
    if (i < 0)
        return;
    LongRect b = BandeAffichee(doc, portee);
    // Only the vertical offset is applied. The x positions from XTemps are used as they come, and
    // the lambda y below works on this shifted band.
    b.top -= decalageVertical;
    b.bottom -= decalageVertical;
    const Rect bande = {(int16_t)b.top, (int16_t)b.left, (int16_t)b.bottom, (int16_t)b.right};
    // The port's clip is saved here and restored at the end of the function. An early return added
    // in between would leak the region and leave the port clipped to this band.
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&bande);
    const int32_t milieu = (b.top + b.bottom) / 2;

    PenSize(1, 1);
    SetForeColor(kCouleurGuides);
    Ligne(b.left, milieu, b.right, milieu);
    Ligne(b.left, b.top, b.right, b.top);
    Ligne(b.left, b.bottom - 1, b.right, b.bottom - 1);

    // A copy of the record, so its bounds and colour stay valid through the drawing calls. The
    // points are still read from the handle.
    CourbeParam c = *GetCourbeParam(portee, i);
    char texte[80];
    SetForeColor(kCouleurLabels);
    TextFont(0);
    GetNomTypeCourbe(c.code, texte, sizeof texte);
    Label(texte, b.left + 2, milieu + 4, 9);
    snprintf(texte, sizeof texte, "%d", (int)c.maximum);
    Label(texte, b.left + 2, b.top + 12, 9);
    snprintf(texte, sizeof texte, "%d", (int)c.minimum);
    Label(texte, b.left + 2, b.bottom - 3, 9);

    const PointCourbe *t = PointsCourbe(portee, i);
    if (t && c.nbPoints > 0) {
        auto y = [&](int32_t v) { return HauteurValeurCourbe(b.top, b.bottom, &c, v); };
        SetForeColor(c.couleur);
        PenSize(1, 2);
        // A stepped curve gets no joining lines; just its markers and value boxes are drawn, in
        // the loop further down.
        if (!c.marches) {
            // One point back from the index found for debut, so that the segment entering the
            // range from the left is drawn too: with an index of 4, drawing starts on the segment
            // from point 3 to point 4.
            int32_t k0 = GetIndexPointAuTemps((*portee)->courbes, i, debut) - 1;
            int32_t k1 = GetIndexPointAuTemps((*portee)->courbes, i, fin);
            if (k0 < 0)
                k0 = 0;
            // The loop reads t[k + 1], so k1 stops at the last point. With a single point k1 is 0
            // and no line is drawn.
            if (k1 >= c.nbPoints)
                k1 = c.nbPoints - 1;
            for (int32_t k = k0; k < k1; k++) {
                t = PointsCourbe(portee, i);
                const PointCourbe a = t[k], z = t[k + 1];
                // The coupure flag belongs to the left point of a gap: it breaks the line between
                // that point and the next one.
                if (!a.coupure)
                    Ligne(XTemps(portee, a.temps), y(a.valeur), XTemps(portee, z.temps), y(z.valeur));
            }
        }
        // This loop ignores debut and fin and filters on x instead, so a marker is drawn if its
        // point lies between 9 pixels left of the band and 10 pixels short of its right edge.
        for (int32_t k = 0; k < c.nbPoints; k++) {
            const PointCourbe p = PointsCourbe(portee, i)[k];
            const int32_t x = XTemps(portee, p.temps);
            if (x < b.left - kElargissementBande || x >= b.right - 10)
                continue;
            const int32_t yp = y(p.valeur);
            // The point's marker, then its value in a framed box on the
            // side away from the band's edge.
            SetForeColor(c.couleur);
            PenSize(1, 1);
            DessineIcone32(kIconePointCourbe, (int16_t)(x - 2), (int16_t)(yp - 2));
            snprintf(texte, sizeof texte, "%d", (int)p.valeur);
            const int16_t taille = c.marches ? 12 : 8;
            TextFont(13);
            TextSize(taille);
            TextFace(c.marches ? 1 : 0);
            const int16_t l = StringWidth(texte);
            // For a size of 8 and a middle at 50, a point at y 20 gets its baseline at 34 and a
            // box from 25 to 37, below the marker. A point at 80 gets baseline 74 and a box from
            // 65 to 77, above it.
            const int32_t base = yp < milieu ? yp + 6 + taille : yp - 6;
            Rect r = {(int16_t)(base - taille - 1), (int16_t)(x - l / 2 - 2), (int16_t)(base + 3),
                      (int16_t)(x + l - l / 2 + 2)};
            SetRGBForeColor(0, 0, 0);
            EraseRect(&r);
            _FrameRect(&r);
            _MoveTo((int16_t)(x - l / 2), (int16_t)base);
            DrawString(texte);
            // Back to plain, because the bold face of a stepped curve would otherwise carry over
            // to whatever text is drawn next in this port.
            TextFace(0);
        }
    }
    SetClip(clip);
    DisposeRgn(clip);
    PenSize(1, 1);
    SetRGBForeColor(0, 0, 0);
}

// ---------------------------------------------------------------- hit tests

Boolean TestePointCourbe(PorteeHdl portee, int16_t i, LongPoint souris, int32_t *point)
{
    // Lookups give a negative index for a curve the staff does not have, and this test turns that
    // into a miss before the record is read. On a miss *point is left untouched, which ClicCourbe
    // relies on with its initial -1.
    if (!portee || i < 0 || i >= GetNombreCourbesParam(portee) || !PartitionPortee(portee))
        return false;
    const LongRect b = (*portee)->rectBandeCourbe;
    const CourbeParam c = *GetCourbeParam(portee, i);
    for (int32_t k = 0; k < c.nbPoints; k++) {
        const PointCourbe p = PointsCourbe(portee, i)[k];
        const int32_t x = XTemps(portee, p.temps);
        if (x < b.left - kElargissementBande || x > b.right + kElargissementBande)
            continue;
        // The tolerance is a square around the point, and the first match in list order wins, so
        // of two overlapping points the one with the lower index is taken.
        if (labs(x - souris.h) <= kToleranceClicPoint && labs(YValeur(portee, &c, p.valeur) - souris.v) <= kToleranceClicPoint) {
            if (point)
                *point = k;
            return true;
        }
    }
    return false;
}

int32_t TesteSegmentCourbe(PorteeHdl portee, int16_t i, LongPoint souris)
{
    // Returns the index of the segment's left point, -1 for a miss and -2 for a curve without
    // points. Callers treat both negative values as no segment.
    if (!portee || i < 0 || i >= GetNombreCourbesParam(portee) || !PartitionPortee(portee))
        return -1;
    const CourbeParam c = *GetCourbeParam(portee, i);
    if (c.nbPoints <= 0)
        return -2;
    // The test goes through time: the mouse's x becomes a time, the curve's value there becomes a
    // y, and the distance to the mouse is measured vertically. On a steep segment the sensitive
    // zone is therefore narrow from side to side.
    const uint32_t t = GetTempsPosition(PartitionPortee(portee), souris.h);
    int16_t v;
    // A forced value makes the curve a flat line at that height and takes precedence over the
    // stepped and off states. Without one, those states have no line to click, and neither does a
    // time at which GetValeurCourbe finds no value.
    if (c.valeurForcee != kValeurCourbeAucune)
        v = c.valeurForcee;
    else if (c.marches || c.eteinte || !GetValeurCourbe(portee, i, t, &v))
        return -1;
    if (labs(YValeur(portee, &c, v) - souris.v) > kToleranceClicLigne)
        return -1;
    // With a forced value the height can match before the first point, where no segment begins;
    // the index then drops to -1 and counts as a miss.
    const int32_t k = GetIndexPointAuTemps((*portee)->courbes, i, t) - 1;
    return k < 0 ? -1 : k;
}

// The staff whose curve band holds the point, else the staff under it.
static PorteeHdl PorteeCourbeAuPoint(SDoc *doc, LongPoint souris)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return nullptr;
    // Bands are tried in staff order and the first match wins. The right and bottom edges are
    // excluded, so two adjoining bands never both hold a point. The band is the displayed one,
    // which leaves the ruler column out outside page view.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        const Portee *p = *(*partition)->portees[s];
        const LongRect b = BandeAffichee(doc, (*partition)->portees[s]);
        if (p->codeCourbeAffichee && souris.h >= b.left && souris.h < b.right && souris.v >= b.top &&
            souris.v < b.bottom)
            return (*partition)->portees[s];
    }
    const int16_t s = GetPorteeAuPoint(doc, souris.h, souris.v, false);
    return s >= 0 && s < (*partition)->nbPortees ? (*partition)->portees[s] : nullptr;
}

// Returns 1 on a point of the displayed curve, 2 on a segment and 0 elsewhere. Points come first
// because a point also lies on its line and would otherwise be reported as a segment.
int16_t TesteClicCourbe(SDoc *doc, LongPoint souris)
{
    PorteeHdl portee = PorteeCourbeAuPoint(doc, souris);
    if (!portee || !(*portee)->codeCourbeAffichee)
        return 0;
    const int16_t i = GetIndexCourbeParam(portee, (*portee)->codeCourbeAffichee);
    if (i < 0)
        return 0;
    if (TestePointCourbe(portee, i, souris, nullptr))
        return 1;
    return TesteSegmentCourbe(portee, i, souris) >= 0 ? 2 : 0;
}

// ----------------------------------------------------------- mouse editing

void SupprimeSegmentCourbe(PorteeHdl portee, int16_t i, int32_t k)
{
    const CourbeParam *c = GetCourbeParam(portee, i);
    // A segment needs both of its ends, so the last point's index is refused along with negative
    // ones.
    if (k < 0 || k + 1 >= c->nbPoints)
        return;
    const PointCourbe *t = PointsCourbe(portee, i);
    // A point is deleted when losing this segment would leave it joined to nothing. For points
    // 0-1-2-3, removing segment 1 deletes none and cuts after point 1, leaving 0-1 and 2-3;
    // removing segment 2 deletes point 3 and cuts after point 2. The right end goes first so that
    // index k remains valid.
    if (k + 1 == c->nbPoints - 1 || t[k + 1].coupure)
        SupprimePointCourbe(portee, i, k + 1);
    t = PointsCourbe(portee, i);
    if (k == 0 || t[k - 1].coupure)
        SupprimePointCourbe(portee, i, k);
    else
        PointsCourbe(portee, i)[k].coupure = 1;
}

Boolean DebuteDeplacementCourbe(PartitionHdl partition, PorteeHdl portee, int16_t i, int32_t point,
                                DeplacementCourbe *d)
{
    // The record keeps a copy of the points as they were before the drag, and DeplacePointCourbe
    // computes from it. After a true result TermineDeplacementCourbe must be called to release the
    // copy; after false there is nothing to release. The given index must name an existing point.
    memset(d, 0, sizeof *d);
    d->portee = portee;
    d->courbe = i;
    d->point = point;
    d->groupeDebut = d->groupeFin = -1;
    d->copie = HandToHandMem(GetCourbeParam(portee, i)->points, kTagCopieDeplacement);
    if (!d->copie)
        return false;
    if (partition) {
        const LongRect sel = (*partition)->selection;
        const uint32_t t = PointsCourbe(portee, i)[point].temps;
        const int16_t s = (*portee)->index;
        // The selection holds times in left and right and staff indexes in top and bottom. A point
        // exactly on either time limit is outside, while both end staves are inside. When the
        // dragged point qualifies, the group runs from groupeDebut up to but not including
        // groupeFin; otherwise both stay at -1.
        if (t > (uint32_t)sel.left && t < (uint32_t)sel.right && s >= sel.top && s <= sel.bottom) {
            d->groupeDebut = GetIndexPointAuTemps((*portee)->courbes, i, (uint32_t)sel.left);
            d->groupeFin = GetIndexPointAuTemps((*portee)->courbes, i, (uint32_t)sel.right);
        }
    }
    return true;
}

void DeplacePointCourbe(DeplacementCourbe *d, uint32_t temps, int32_t valeur, Boolean decalageSuivants)
{
    CourbeParam *c = GetCourbeParam(d->portee, d->courbe);
    PointCourbe *t = PointsCourbe(d->portee, d->courbe);
    const PointCourbe *o = (const PointCourbe *)*d->copie;
    const int32_t n = c->nbPoints;
    const int32_t k = d->point;
    const int16_t v = BorneValeurCourbe(c, valeur);
    // The shift is measured from the original value to the bounded new one. Working from the copy
    // at each step lets a limited point recover: with a maximum of 100, raising a group by 20
    // brings 90 to 100, and moving back to the start gives 90 again.
    const int32_t delta = v - o[k].valeur;
    t[k].valeur = v;
    // The group follows in value but not in time. A groupeDebut of -1 ends the loop at once.
    for (int32_t g = d->groupeDebut; g >= 0 && g < d->groupeFin && g < n; g++)
        if (g != k)
            t[g].valeur = BorneValeurCourbe(c, o[g].valeur + delta);
    // The dragged point and those after it shift by the same time, taken from the copy: moving a
    // point from 5000 to 3000 brings a later one from 9000 to 7000. Signed 64-bit arithmetic lets
    // a negative result be seen and set to 0. Earlier points are not checked here;
    // TermineDeplacementCourbe deletes those the drag has passed.
    if (decalageSuivants) {
        const int64_t dt = (int64_t)temps - o[k].temps;
        for (int32_t g = k; g < n; g++) {
            const int64_t nouveau = (int64_t)o[g].temps + dt;
            t[g].temps = nouveau < 0 ? 0 : (uint32_t)nouveau;
        }
        return;
    }
    // Without the shift the point stays between its neighbours, so the order of the times holds
    // during the drag.
    if (k > 0 && temps < t[k - 1].temps + kEcartMinimalPoints)
        temps = t[k - 1].temps + kEcartMinimalPoints;
    // A time too close to the next point is set back two minimal gaps before that point. The last
    // condition prevents the unsigned subtraction from wrapping when the next point lies near time
    // 0. This step can push the point onto the previous one, so the correction below must come
    // after it.
    if (k + 1 < n && temps + kEcartMinimalPoints - 1 >= t[k + 1].temps && t[k + 1].temps >= 2 * kEcartMinimalPoints)
        temps = t[k + 1].temps - 2 * kEcartMinimalPoints;
    if (k > 0 && temps <= t[k - 1].temps)
        temps = t[k - 1].temps + 1; // never onto or before the previous point
    t[k].temps = temps;
}

void TermineDeplacementCourbe(DeplacementCourbe *d)
{
    // Restores increasing times after a shifted drag by deleting earlier points at or after the
    // dragged one. With times 100, 200 and 300, dragging the third to 150 gives premier = 1, and
    // the point at 200 is deleted. Going downwards keeps the remaining indexes valid.
    if (d->portee && d->courbe >= 0 && d->point >= 0) {
        const uint32_t t = PointsCourbe(d->portee, d->courbe)[d->point].temps;
        int32_t premier = 0;
        while (premier < d->point && PointsCourbe(d->portee, d->courbe)[premier].temps < t)
            premier++;
        for (int32_t k = d->point - 1; k >= premier; k--)
            SupprimePointCourbe(d->portee, d->courbe, k);
    }
    DisposeHandleMem(d->copie);
    d->copie = nullptr;
}

static Boolean MajEnfoncee(void)
{
    KeyMap touches;
    GetKeys(touches);
    // The key map is an array of bits: the code divided by 8 gives the byte and the remainder
    // gives the bit. A key code of 56, for instance, is bit 0 of byte 7.
    const uint8_t *o = (const uint8_t *)touches;
    return (o[kTeloShiftKeyCode >> 3] >> (kTeloShiftKeyCode & 7)) & 1;
}

int16_t ClicCourbe(SDoc *doc, Point fenetre, LongPoint layout, Boolean effacement)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = PorteeCourbeAuPoint(doc, layout);
    if (!portee || !(*portee)->codeCourbeAffichee)
        return 0;
    const int16_t i = GetIndexCourbeParam(portee, (*portee)->codeCourbeAffichee);
    if (i < 0)
        return 0;
    // The undo state must be taken before the first change, or it would already contain the edit.
    // Returns are placed before this line so that SuspendLecture keeps its matching
    // ReprendLecture; a new return further down would leave playback suspended.
    PrepareUndoPortee(portee, kActionCourbe);
    InvalideChantPortee(portee);
    SuspendLecture(partition);
    int32_t point = -1;
    Boolean change = true;
    if (TestePointCourbe(portee, i, layout, &point)) {
        if (effacement)
            SupprimePointCourbe(portee, i, point);
    } else if (effacement) {
        // An erasing click that missed the points tries the segments. If that fails too, change
        // becomes false and the final content update is skipped.
        const int32_t k = TesteSegmentCourbe(portee, i, layout);
        if (k >= 0)
            SupprimeSegmentCourbe(portee, i, k);
        change = k >= 0;
    } else {
        const LongRect &b = (*portee)->rectBandeCourbe;
        // The height conversion is unbounded, so the value is limited to 16 bits before the cast:
        // 40000 becomes 32767 instead of wrapping to a negative number.
        const int32_t v = ValeurHauteurCourbe(b.top, b.bottom, GetCourbeParam(portee, i), layout.v);
        point = InserePointCourbe(portee, i, GetTempsPosition(partition, layout.h),
                                  (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v), MajEnfoncee() ? 1 : 0);
    }
    DeplacementCourbe d;
    // DebuteDeplacementCourbe comes last in the condition because it allocates. If its copy fails
    // there is no drag, but a point just inserted remains.
    if (!effacement && point >= 0 && DebuteDeplacementCourbe(partition, portee, i, point, &d)) {
        while (StillDown()) {
            Point souris;
            GetMouse(&souris);
            // Past the content's edge the window scrolls; the click's layout
            // point then shows elsewhere and the mouse is read from there.
            const Boolean defile = AutoDefilementFenetre(doc, souris, true, true);
            if (defile) {
                // After a scroll the layout point of the click is converted to window coordinates
                // again, and fenetre becomes the new reference for the distance to the mouse.
                Point ancre;
                uint16_t page = 0;
                if (PositionVersPointFenetre(doc, layout, &ancre, &page))
                    fenetre = ancre;
            }
            // Mouse movement in the window is added to the click's layout point. For a click at
            // layout x 500 and window x 120, a mouse at 150 gives 530. If scrolling then moves the
            // anchor to 80, the same mouse position gives 570.
            const LongPoint p = {layout.h + souris.h - fenetre.h, layout.v + souris.v - fenetre.v};
            const LongRect &b = (*portee)->rectBandeCourbe;
            // Shift is read again on each pass, so pressing or releasing it during the drag
            // switches between moving the later points and moving this one alone.
            DeplacePointCourbe(&d, GetTempsPosition(partition, p.h),
                               ValeurHauteurCourbe(b.top, b.bottom, GetCourbeParam(portee, i), p.v), MajEnfoncee());
            SignaleContenuAMettreAJour(doc, 1);
            GrafPtr port = nullptr;
            GetPort(&port);
            if (port && d.point < GetCourbeParam(portee, i)->nbPoints)
                DessineEtiquetteDeplacement(souris, PointsCourbe(portee, i)[d.point].valeur, &port->portRect);
            // A step that scrolled goes on at once, so the window scrolls
            // as fast as it draws; any other sleeps until input comes or a
            // tick has gone.
            if (!defile)
                AttendPasSouris();
        }
        // Settles the points passed by the drag and releases the copy, so it must run before
        // playback resumes on this curve.
        TermineDeplacementCourbe(&d);
    }
    ReprendLecture(partition);
    SignaleDocumentModifie(doc, 1);
    if (change)
        SignaleContenuAMettreAJour(doc, 1);
    return 0;
}

// The value of the dragged point beside the mouse: 24 pixels right of it
// and 24 to 38 above, pushed back inside the window's content.
void DessineEtiquetteDeplacement(Point souris, int32_t valeur, const Rect *contenu)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    TextFont(3);
    TextSize(9);
    TextFace(0);
    const int16_t largeur = (int16_t)(StringWidth(texte) + 6);
    Rect r = {(int16_t)(souris.v - 38), (int16_t)(souris.h + 24), (int16_t)(souris.v - 24),
              (int16_t)(souris.h + 24 + largeur)};
    // Right is corrected before left, so a label wider than the content keeps its start visible.
    // With the content's right edge at 400, a box from 414 to 434 moves to 380 to 400.
    if (r.right > contenu->right)
        _OffsetRect(&r, (int16_t)(contenu->right - r.right), 0);
    if (r.left < contenu->left)
        _OffsetRect(&r, (int16_t)(contenu->left - r.left), 0);
    if (r.top < contenu->top)
        _OffsetRect(&r, 0, (int16_t)(contenu->top - r.top));
    if (r.bottom > contenu->bottom)
        _OffsetRect(&r, 0, (int16_t)(contenu->bottom - r.bottom));
    SetForeColor(3);
    PaintRect(&r);
    SetRGBForeColor(0, 0, 0);
    PenSize(1, 1);
    _FrameRect(&r);
    _MoveTo((int16_t)(r.left + 3), (int16_t)(r.bottom - 3));
    DrawString(texte);
}

// ------------------------------------------------------- curve-type dialog

static void ChargeChamps(EtatDialogueTypesCourbes *e)
{
    const CourbeParam &c = e->edite;
    ChampsTypeCourbe &f = e->champs;
    // The record stores an off flag and the dialog shows an active one, so the sense is inverted
    // here and again when the fields are stored.
    f.active = !c.eteinte;
    f.minimum = c.minimum;
    f.maximum = c.maximum;
    f.toutePartition = c.toutePartition != 0;
    f.marches = c.marches != 0;
    // The whole field is copied, and the byte set to 0 on the next line guarantees a terminated
    // string even if the name fills it.
    memcpy(f.modele, c.nom, sizeof f.modele);
    f.modele[sizeof f.modele - 1] = 0;
    e->couleur = c.couleur;
}

void AfficheTypeCourbeDialogue(EtatDialogueTypesCourbes *e, int16_t rang)
{
    // A row outside the table falls back to the first, which keeps e->rang usable as an index in
    // the other dialog functions.
    if (rang < 0 || rang >= kNbTypesCourbes)
        rang = 0;
    e->rang = rang;
    const uint32_t code = kTypesCourbes[rang].code;
    const int16_t i = GetIndexCourbeParam(e->portee, code);
    if (i >= 0) {
        // The copy shares the points handle with the staff's own record; it must not be disposed
        // of through e->edite.
        e->edite = *GetCourbeParam(e->portee, i);
    } else {
        const TypeParamCourbe &t = kTypesCourbes[rang];
        // A type the staff does not have yet starts from the table's defaults, with no points and
        // switched on. Zeroing the whole structure matters because ValideDialogueTypeCourbe
        // compares records byte by byte.
        memset(&e->edite, 0, sizeof e->edite);
        e->edite.code = code;
        e->edite.minimum = t.minimum;
        e->edite.maximum = t.maximum;
        e->edite.marches = t.marches;
        e->edite.couleur = t.couleur;
        e->edite.valeurForcee = kValeurCourbeAucune;
    }
    ChargeChamps(e);
}

// Returns 0 when the fields are accepted, else the item number of the field to select: 5 for the
// minimum, 6 for the maximum. For a table range of 0 to 127, the bounds 50 and 50 give 5, and 10
// and 200 give 6. A refusal changes neither the staff nor e->edite.
int16_t ValideDialogueTypeCourbe(EtatDialogueTypesCourbes *e)
{
    const ChampsTypeCourbe &f = e->champs;
    const TypeParamCourbe &t = kTypesCourbes[e->rang];
    if (f.minimum >= f.maximum) {
        RapportAvertissement(true, "%s", kTexteMinimumSuperieur);
        return 5;
    }
    if (f.minimum < t.minimum) {
        RapportAvertissement(true, kTexteMinimumHorsBornes, (int)t.minimum, (int)t.maximum);
        return 5;
    }
    if (f.maximum > t.maximum) {
        RapportAvertissement(true, kTexteMaximumHorsBornes, (int)t.minimum, (int)t.maximum);
        return 6;
    }
    CourbeParam c = e->edite;
    c.minimum = (int16_t)f.minimum;
    c.maximum = (int16_t)f.maximum;
    c.eteinte = f.active ? 0 : 1;
    c.marches = f.marches ? 1 : 0;
    c.couleur = e->couleur;
    // MIDI types take the template and the others take the whole-score flag. The setting that does
    // not apply keeps its previous value, although its hidden item has been read as well.
    if (EstCodeCourbeMidi(c.code)) {
        memset(c.nom, 0, sizeof c.nom);
        memcpy(c.nom, f.modele, strnlen(f.modele, sizeof c.nom - 1));
    } else {
        c.toutePartition = f.toutePartition ? 1 : 0;
    }
    // Unchanged settings leave here, so merely looking at a type writes nothing into the staff's
    // list.
    if (memcmp(&c, &e->edite, sizeof c) == 0)
        return 0;
    const int16_t i = ChercheCourbeParam(e->portee, c.code);
    if (i < 0)
        return 0;
    // The staff's points stay with its curve: the record brings only the
    // settings.
    CourbeParam *cible = GetCourbeParam(e->portee, i);
    // Without these two lines the assignment would replace the staff's points with what e->edite
    // held, which is null for a type started from the defaults.
    c.points = cible->points;
    c.nbPoints = cible->nbPoints;
    *cible = c;
    e->edite = c;
    return 0;
}

void AppliqueNouvellesBornesCourbes(PorteeHdl portee, Handle avant)
{
    int8_t suivre = -1; // asked once, on the first curve that needs it
    // avant is the list as it was before the dialog, and its length comes from the handle's size.
    // A null list gives 0 curves. Old and current records are matched by code, since their
    // positions in the list may differ.
    const int16_t nAvant = avant ? (int16_t)(GetTailleHandle(avant) / (Size)sizeof(CourbeParam)) : 0;
    for (int16_t j = 0; j < nAvant; j++) {
        const CourbeParam ancienne = ((const CourbeParam *)*avant)[j];
        const int16_t i = GetIndexCourbeParam(portee, ancienne.code);
        if (i < 0)
            continue;
        CourbeParam *c = GetCourbeParam(portee, i);
        if ((c->minimum == ancienne.minimum && c->maximum == ancienne.maximum) || c->nbPoints <= 0)
            continue;
        if (suivre < 0)
            suivre = RapportQuestion(true, GetChaineApp(kChaineSuiviBornes)) ? 1 : 0;
        // Fetched again because the question may have run a dialog in the meantime, and the list's
        // block may have moved.
        c = GetCourbeParam(portee, i);
        const int32_t ancienneplage = ancienne.maximum - ancienne.minimum;
        const int32_t plage = c->maximum - c->minimum;
        for (int32_t k = 0; k < c->nbPoints; k++) {
            PointCourbe &p = PointsCourbe(portee, i)[k];
            int32_t v = p.valeur;
            // When the points follow, their place in the range is kept: 50 in 0 to 100 becomes 100
            // in 0 to 200, and 70 in 20 to 120. Otherwise the value stays, limited to the new
            // bounds: 50 becomes 40 when the maximum drops to 40. The 64-bit product avoids an
            // overflow.
            if (suivre && ancienneplage > 0)
                v = (int32_t)((int64_t)(v - ancienne.minimum) * plage / ancienneplage) + c->minimum;
            p.valeur = BorneValeurCourbe(c, v);
        }
    }
}

// The list of types is a user item of one row per type, in table order.
enum {
    kItemListeTypes = 3,
    kItemActive = 4,
    // This number and the next one are also the 5 and 6 returned by ValideDialogueTypeCourbe,
    // which ValideChampsTypes hands to SelectTexteItem. They must change together.
    kItemMinimum = 5,
    kItemMaximum = 6,
    kItemCouleur = 7,
    kItemToutePartition = 8,
    kItemModele = 9,
    kItemTitreModele = 10,
    kItemAideModele = 11,
    kItemMarches = 12,
    kHauteurLigneTypes = 12,
    kGrilleCouleurs = 128
};

// The dialog's state for its item procedures; one curve dialog is open at
// a time since both are modal.
static EtatDialogueTypesCourbes *sEtatTypes;

static Boolean CourbeAvecPoints(PorteeHdl portee, uint32_t code)
{
    const int16_t i = GetIndexCourbeParam(portee, code);
    return i >= 0 && GetCourbeParam(portee, i)->nbPoints > 0;
}

void DessineCelluleTypeCourbe(const Rect *cellule, int16_t rang, Boolean choisie, Boolean avecPoints)
{
    char nom[80];
    GetNomTypeCourbe(kTypesCourbes[rang].code, nom, sizeof nom);
    SetRGBForeColor(0xFFFF, 0xFFFF, 0xFFFF);
    PaintRect(cellule);
    SetRGBForeColor(0, 0, 0);
    TextFont(0);
    TextSize(9);
    // Bold marks a type for which the staff has points.
    TextFace(avecPoints ? 1 : 0);
    _MoveTo((int16_t)(cellule->left + 4), (int16_t)(cellule->bottom - 3));
    DrawString(nom);
    TextFace(0);
    // The inversion comes last, because it acts on the background and text already drawn.
    if (choisie)
        _InvertRect(cellule);
}

static Rect CelluleType(const Rect &liste, int16_t rang)
{
    // For a list whose top is at 20, row 3 runs from 56 to 68.
    const int16_t haut = (int16_t)(liste.top + rang * kHauteurLigneTypes);
    return Rect{haut, liste.left, (int16_t)(haut + kHauteurLigneTypes), liste.right};
}

static void DessineListeTypes(DialogPtr dialogue, int16_t item)
{
    // Item procedures receive just the dialog and the item number, so the state reaches them
    // through sEtatTypes. They draw nothing while it is null.
    if (!sEtatTypes)
        return;
    Rect liste;
    GetRectItem(dialogue, item, &liste);
    for (int16_t r = 0; r < kNbTypesCourbes; r++) {
        const Rect cellule = CelluleType(liste, r);
        if (cellule.bottom > liste.bottom)
            break;
        DessineCelluleTypeCourbe(&cellule, r, r == sEtatTypes->rang,
                                 CourbeAvecPoints(sEtatTypes->portee, kTypesCourbes[r].code));
    }
    PenSize(1, 1);
    _FrameRect(&liste);
}

void DessineCouleurTypeCourbe(DialogPtr dialogue, int16_t item)
{
    if (!sEtatTypes)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    SetForeColor(sEtatTypes->couleur);
    PaintRect(&r);
    SetRGBForeColor(0, 0, 0);
    PenSize(1, 1);
    _FrameRect(&r);
}

// The row under a point of the list, kept within the table.
static int16_t RangAuPoint(DialogPtr dialogue, Point souris)
{
    Rect liste;
    GetRectItem(dialogue, kItemListeTypes, &liste);
    // With the list's top at 20, a click at 47 gives 27 / 12, row 2. Clicks beyond either end take
    // the nearest row, so the result can index kTypesCourbes directly.
    int32_t rang = (souris.v - liste.top) / kHauteurLigneTypes;
    if (souris.v < liste.top || rang < 0)
        rang = 0;
    if (rang >= kNbTypesCourbes)
        rang = kNbTypesCourbes - 1;
    return (int16_t)rang;
}

// Fields to items: the MIDI template for controller types, the
// whole-score flag for the others.
static void MontreChampsTypes(DialogPtr dialogue, const EtatDialogueTypesCourbes *e)
{
    const ChampsTypeCourbe &f = e->champs;
    const Boolean midi = EstCodeCourbeMidi(kTypesCourbes[e->rang].code);
    SetValeurItem(dialogue, kItemActive, f.active ? 1 : 0);
    SetNombreItem(dialogue, kItemMinimum, f.minimum);
    SetNombreItem(dialogue, kItemMaximum, f.maximum);
    SetValeurItem(dialogue, kItemToutePartition, f.toutePartition ? 1 : 0);
    SetValeurItem(dialogue, kItemMarches, f.marches ? 1 : 0);
    SetTexteItem(dialogue, kItemModele, f.modele);
    MontreItem(dialogue, kItemToutePartition, !midi);
    for (int16_t i : {kItemModele, kItemTitreModele, kItemAideModele})
        MontreItem(dialogue, i, midi);
    // The list and the colour box are drawn from the state rather than from item values, so they
    // have to be invalidated to show a new row or colour.
    InvalideItem(dialogue, kItemListeTypes);
    InvalideItem(dialogue, kItemCouleur);
}

static void LitChampsTypes(DialogPtr dialogue, EtatDialogueTypesCourbes *e)
{
    ChampsTypeCourbe &f = e->champs;
    // Reads the hidden items too. The colour is absent because the dialog loop stores it in the
    // state as soon as it is chosen.
    f.active = GetValeurItem(dialogue, kItemActive) == 1;
    f.minimum = GetNombreItem(dialogue, kItemMinimum);
    f.maximum = GetNombreItem(dialogue, kItemMaximum);
    f.toutePartition = GetValeurItem(dialogue, kItemToutePartition) == 1;
    f.marches = GetValeurItem(dialogue, kItemMarches) == 1;
    char texte[256];
    GetTexteItem(dialogue, kItemModele, texte);
    snprintf(f.modele, sizeof f.modele, "%.*s", (int)sizeof f.modele - 1, texte); // cut to the field
}

// Checks and stores the fields; on a refusal the offending field is
// selected and false returned.
static Boolean ValideChampsTypes(DialogPtr dialogue, EtatDialogueTypesCourbes *e)
{
    LitChampsTypes(dialogue, e);
    const int16_t refus = ValideDialogueTypeCourbe(e);
    if (refus)
        SelectTexteItem(dialogue, refus);
    return refus == 0;
}

Boolean DialogueTypesCourbes(PorteeHdl portee)
{
    if (!portee)
        return false;
    EtatDialogueTypesCourbes e;
    memset(&e, 0, sizeof e);
    e.portee = portee;
    // The backup serves both outcomes: on OK it supplies the old bounds, on Cancel it becomes the
    // staff's list again. A null copy is acceptable only when the staff had no list.
    e.avant = DupliqueListeCourbes((*portee)->courbes, kTagCopieDialogue, kTagCopieDialoguePoints);
    if ((*portee)->courbes && !e.avant)
        return false;
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueTypesCourbes, 2, false, false, true, &contexte);
    if (!dialogue) {
        DisposeListeCourbes(e.avant);
        return false;
    }
    // Taken after the dialog has opened, so a failed opening leaves no undo entry, and before the
    // first validation can change the staff.
    PrepareUndoPortee(portee, kActionCourbe);
    SetDialogCancelItem(dialogue, 2);
    EtatDialogueTypesCourbes *englobant = sEtatTypes;
    // The state is a local variable, so the pointer must be put back before this function returns.
    sEtatTypes = &e;
    DefAfficheItem(dialogue, kItemListeTypes, DessineListeTypes);
    DefAfficheItem(dialogue, kItemCouleur, DessineCouleurTypeCourbe);
    // Opens on the curve the staff displays, or on the first row if its code is not in the table.
    int16_t rang = 0;
    for (int16_t r = 0; r < kNbTypesCourbes; r++)
        if (kTypesCourbes[r].code == (*portee)->codeCourbeAffichee)
            rang = r;
    AfficheTypeCourbeDialogue(&e, rang);
    MontreChampsTypes(dialogue, &e);

    int16_t item = kItemAucun;
    for (;;) {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == 2)
            break;
        if (item == 1) {
            // A refusal goes back to the loop with the offending field selected, so OK closes the
            // dialog only with valid fields.
            if (ValideChampsTypes(dialogue, &e))
                break;
            continue;
        }
        switch (item) {
        case kItemListeTypes: {
            // Leaving a type stores it first; a refused type keeps the list.
            if (!ValideChampsTypes(dialogue, &e))
                break;
            const int16_t nouveau = RangAuPoint(dialogue, souris);
            if (nouveau != e.rang) {
                AfficheTypeCourbeDialogue(&e, nouveau);
                MontreChampsTypes(dialogue, &e);
            }
            break;
        }
        case kItemActive:
        case kItemToutePartition:
        case kItemMarches:
            InverseCaseItem(dialogue, item);
            break;
        case kItemCouleur: {
            // The grid works on a local copy, and the state takes the colour only when the call
            // reports a choice. The staff's record receives it at the next validation.
            int16_t couleur = e.couleur;
            if (SuitSourisCadreGris(kGrilleCouleurs, &couleur)) {
                e.couleur = couleur;
                InvalideItem(dialogue, kItemCouleur);
            }
            break;
        }
        default:
            break;
        }
    }
    FermeDialogue(&contexte);
    sEtatTypes = englobant;

    PartitionHdl partition = PartitionPortee(portee);
    SuspendLecture(partition);
    if (item == 1) {
        // Points are adapted once, after OK, from the original bounds to the final ones. Doing it
        // on leaving each type would repeat the rounding and limiting with every intermediate
        // change.
        AppliqueNouvellesBornesCourbes(portee, e.avant);
        DisposeListeCourbes(e.avant);
    } else {
        // Cancel drops the current list and hands the backup over to the staff, which owns it from
        // then on. It must not be disposed of here.
        DisposeCourbesParam(portee);
        (*portee)->courbes = e.avant;
    }
    ReprendLecture(partition);
    return item == 1;
}

// --------------------------------------------------- transformation dialog

void GetIntervalleTransformation(PartitionHdl partition, uint32_t *debut, uint32_t *fin)
{
    const LongRect sel = (*partition)->selection;
    *debut = (uint32_t)sel.left;
    *fin = (uint32_t)sel.right;
    // A selection spanning at most one time unit counts as empty and gives way to the whole score:
    // 5000 to 5001 is replaced, 5000 to 5002 is kept.
    if (*fin <= *debut + 1) {
        *debut = 0;
        *fin = GetDebutMesure(partition, (*partition)->nbMesures);
    }
}

void TransformeCourbe(PorteeHdl portee, uint32_t code, const ChampsTransformeCourbe *t, uint32_t debut, uint32_t fin)
{
    const int16_t i = GetIndexCourbeParam(portee, code);
    if (i < 0)
        return;
    const CourbeParam c = *GetCourbeParam(portee, i);
    auto borne = [&](int32_t v) { return BorneValeurCourbe(&c, v); };
    switch (t->operation) {
    case kTransformeConstante:
        // The interval is cleared before the insertions, otherwise the new end points could be
        // erased with the old ones. Two equal points at its ends then hold the value.
        EffaceIntervalleCourbe(portee, code, debut, fin, true);
        InserePointCourbe(portee, i, debut, borne(t->valeur), 0);
        InserePointCourbe(portee, i, fin, borne(t->valeur), 0);
        break;
    case kTransformeOscillation:
    case kTransformeOscillationMarches: {
        EffaceIntervalleCourbe(portee, code, debut, fin, true);
        const int32_t amplitude = borne(t->amplitude);
        // Computed in 64 bits because the field is free input. Zero or negative periods are raised
        // to one unit, which also ensures that the loop below advances.
        int64_t periode = (int64_t)t->periode * kPasOscillation;
        if (periode < kPasOscillation)
            periode = kPasOscillation;
        int32_t sens = t->montante ? 1 : -1;
        for (int64_t u = debut; u < fin; u += periode / 2) {
            // The amplitude is the full distance from low to high. With bounds 0 and 100 and an
            // amplitude of 40, the points alternate between 70 and 30 around 50, starting at 70
            // when montante is set.
            const int16_t v = borne((c.minimum + c.maximum) / 2 + (amplitude * sens) / 2);
            InserePointCourbe(portee, i, (uint32_t)u, v, 0);
            // The stepped form repeats the value 630 units before the next change. With a period
            // of 5040, points at 0 and 1890 hold one value and the point at 2520 takes the other.
            if (t->operation == kTransformeOscillationMarches)
                InserePointCourbe(portee, i, (uint32_t)(u + periode / 2 - 630), v, 0);
            sens = -sens;
        }
        break;
    }
    case kTransformeEchelle:
    case kTransformeHasard: {
        const int32_t premier = GetIndexPointAuTemps((*portee)->courbes, i, debut);
        const int32_t dernier = GetIndexPointAuTemps((*portee)->courbes, i, fin);
        // Only values change here, so the point indexes stay valid throughout. The range stops
        // before dernier, and a negative first index starts at 0.
        for (int32_t k = premier < 0 ? 0 : premier; k < dernier; k++) {
            PointCourbe &p = PointsCourbe(portee, i)[k];
            // The percentage applies to the value itself, not to its distance from the minimum. In
            // 0 to 100, 40 at 150 percent gives 60, and at 300 percent it is limited to 100.
            if (t->operation == kTransformeEchelle)
                p.valeur = borne((int32_t)((double)p.valeur * t->pourcentage * 0.01));
            else
                p.valeur = borne(RandomEntre(p.valeur - t->variation, p.valeur + t->variation));
        }
        break;
    }
    default:
        break;
    }
}

enum {
    kItemValeurConstante = 8,
    kItemAmplitude = 9,
    kItemPeriode = 10,
    kItemPourcentage = 11,
    kItemVariation = 12,
    kItemMontante = 13
};

static void LitChampsTransformation(DialogPtr dialogue, ChampsTransformeCourbe *t)
{
    t->valeur = GetNombreItem(dialogue, kItemValeurConstante);
    t->amplitude = GetNombreItem(dialogue, kItemAmplitude);
    t->periode = GetNombreItem(dialogue, kItemPeriode);
    t->pourcentage = GetNombreItem(dialogue, kItemPourcentage);
    t->variation = GetNombreItem(dialogue, kItemVariation);
    t->montante = GetValeurItem(dialogue, kItemMontante) == 1;
}

// The operation a click on a field chooses; 0 when it keeps the current one.
static int16_t OperationDuChamp(int16_t item, int16_t courante)
{
    switch (item) {
    case kItemValeurConstante:
        return kTransformeConstante;
    case kItemAmplitude:
    case kItemPeriode:
        // 0 keeps the current choice, so editing the amplitude or period of a stepped oscillation
        // does not turn it into the plain one.
        return courante == kTransformeOscillation || courante == kTransformeOscillationMarches
                   ? 0
                   : (int16_t)kTransformeOscillation;
    case kItemPourcentage:
        return kTransformeEchelle;
    case kItemVariation:
        return kTransformeHasard;
    default:
        return 0;
    }
}

Boolean DialogueTransformeCourbe(PorteeHdl portee, uint32_t code)
{
    if (!portee || !(*portee)->courbes || GetIndexCourbeParam(portee, code) < 0)
        return false;
    EtatDialogueTransformeCourbe e;
    memset(&e, 0, sizeof e);
    e.portee = portee;
    e.code = code;
    e.champs.operation = kTransformeConstante;
    // A period of 1 and 100 percent are neutral starting values; scaling by 100 percent leaves the
    // points as they are.
    e.champs.periode = 1;
    e.champs.pourcentage = 100;
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueTransformeCourbe, 2, false, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, 2);
    SetGroupeRadio(dialogue, kTransformeConstante, kTransformeHasard, e.champs.operation);
    SetNombreItem(dialogue, kItemValeurConstante, e.champs.valeur);
    SetNombreItem(dialogue, kItemAmplitude, e.champs.amplitude);
    SetNombreItem(dialogue, kItemPeriode, e.champs.periode);
    SetNombreItem(dialogue, kItemPourcentage, e.champs.pourcentage);
    SetNombreItem(dialogue, kItemVariation, e.champs.variation);
    SetValeurItem(dialogue, kItemMontante, e.champs.montante ? 1 : 0);
    int16_t item = kItemAucun;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        int16_t choix = 0;
        // The radio items' numbers are the operation codes themselves, so a clicked item can be
        // stored directly as the operation. The codes must stay consecutive for this test and for
        // SetGroupeRadio.
        if (item >= kTransformeConstante && item <= kTransformeHasard)
            choix = item;
        else if (item == kItemMontante)
            InverseCaseItem(dialogue, item);
        else
            choix = OperationDuChamp(item, e.champs.operation);
        if (choix) {
            e.champs.operation = choix;
            SetGroupeRadio(dialogue, kTransformeConstante, kTransformeHasard, choix);
        }
    } while (item != 1 && item != 2);
    // The fields have to be read before FermeDialogue, while their items still exist.
    if (item == 1)
        LitChampsTransformation(dialogue, &e.champs);
    FermeDialogue(&contexte);
    if (item != 1)
        return false;
    PartitionHdl partition = PartitionPortee(portee);
    if (!partition)
        return false;
    uint32_t debut, fin;
    GetIntervalleTransformation(partition, &debut, &fin);
    // Cancel has already returned, so it leaves no undo entry. The undo state comes before the
    // transformation, and playback is suspended while the points are replaced.
    PrepareUndoPortee(portee, kActionCourbe);
    SuspendLecture(partition);
    TransformeCourbe(portee, code, &e.champs, debut, fin);
    ReprendLecture(partition);
    SignaleDocumentModifie((*partition)->document, 1);
    return true;
}
