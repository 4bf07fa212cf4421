// Harmonica tablature drawing; see SGSTRYTHHarmonica.h.
#include "SGSTRYTHHarmonica.h"

#include "BREPOBJ.h"
#include "ArithmetiqueMesures.h"
#include "BreLiaisonCoule.h"
#include "BreTablature.h"
#include "PorteeStandard.h"
#include "PositionsElements.h"
#include "TablesMesures.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "DrawText.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "BrePaletteTablature.h"
#include "BreRessources.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextState.h"
#include "SGSTRYTHTablature.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A style size of zero counts as 12. Style 4 draws no breath glyph, so
// GeometrieBandesHarmonicaUnites puts the labels themselves on the blow or draw line and the band
// tells the breath.
enum { kTailleDefaut = 12, kStyleSansSouffle = 4 };

// Null for a null staff or one without a record, so the callers test the result. The pointer comes
// from dereferencing the handle at the moment of the call; the drawing code fetches it again after
// longer calls instead of holding it across them.
TablaturePortee *Record(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

float U(float v) { return EchelleResolutionFloat(v); }

// The unscaled band spacing: the number style's size plus 4, so size 14 gives 18 and an unset size
// gives 16. Both the stored metrics and the room computations start from this value, which keeps
// them in step.
int32_t Taille(const TablaturePortee *t)
{
    return (t->styles[0].taille ? (int32_t)t->styles[0].taille : (int32_t)kTailleDefaut) + 4;
}

// Measures with the current font, so the text style must be set before the call.
int16_t Largeur(const char *texte) { return TextWidth(texte, 0, (int16_t)strlen(texte)); }

// Coordinates are cut to whole units toward zero, each end on its own.
void Ligne(float x1, float y1, float x2, float y2)
{
    _MoveTo((int16_t)x1, (int16_t)y1);
    _LineTo((int16_t)x2, (int16_t)y2);
}


// The line a breath mark stands on: layout 0 the blow line, layout 1 the
// blow line for a slide and the draw line otherwise, layout 2 its breath's
// line. Each mark stands on its line, in the band above it, whichever way
// the bands run.
float YMarque(const TablaturePortee *t, const BandesHarmonica &g, Boolean souffle, Boolean coulisse)
{
    // The layout is taken from the record and the lines from a geometry already filled by the
    // caller; layouts other than 0 and 1 fall into the breath case.
    float y;
    switch (t->harmonica.valeur3) {
    case 0: y = g.b; break;
    case 1: y = coulisse ? g.b : g.c; break;
    default: y = souffle ? g.b : g.c; break;
    }
    return y;
}

// The label baseline of a note of that breath and rank: the label line, a
// chord's further notes one spacing further each, away from the bands.
// The top note's label stands in the band above the label line, where the
// header writes the hole band's name.
float BaseLibelle(PorteeHdl portee, const TablaturePortee *t, Boolean souffle, int32_t rang, BandesHarmonica *g)
{
    // Fills `g` as well, so the caller can go on to place the breath marks with it. With d = 100,
    // a spacing of 16 and a scale of 1, rank 2 gives 100 + 33 = 133 when the bands run down and 67
    // when they run up.
    GeometrieBandesHarmonica(portee, souffle, g);
    const float S = t->interligneEcran;
    return g->d + (float)g->sens * ((float)rang * S + U(1));
}

} // namespace

void CalculeMetriquesHarmonica(PorteeHdl portee)
{
    // Must run before the screen or layout geometry is read, since GeometrieBandesHarmonicaUnites
    // uses the four values stored here and computes none of them itself.
    TablaturePortee *t = Record(portee);
    if (!t)
        return;
    t->interligneEcran = (float)EchelleResolution(Taille(t));
    // Layout spacing follows the score's staff scaling; a staff attached to no score keeps the
    // plain size.
    t->interligneMiseEnPage =
        (float)((*portee)->partition ? EchelleTaillePortee((*portee)->partition, Taille(t)) : Taille(t));
    t->hauteurEcran = (int16_t)(3 * t->interligneEcran);
    t->hauteurMiseEnPage = (int16_t)(3 * t->interligneMiseEnPage);
}

// The highest chord rank the staff's notes can take: its largest chord's
// note count less one, read from the chord chain (the ranks themselves
// are given only when the holes are assigned, at drawing), and no more
// than a rank holds.
static int32_t RangMaximal(PorteeHdl portee)
{
    // A staff without an element list counts as rank 0, which adds no room for further labels.
    const Portee *p = *portee;
    if (!p->elements || !*p->elements)
        return 0;
    const EltPortee *liste = (const EltPortee *)*p->elements;
    int32_t rang = 0, notes = 0;
    // An element with the chord flag is joined to the one after it, so a group closes at the first
    // element without the flag. Three notes flagged, flagged, unflagged count 3 and give rank 2.
    // Elements of negative pitch are not counted but can still close a group.
    for (int32_t i = 0; i < p->nbElements; i++) {
        if (liste[i].hauteur >= 0)
            notes++;
        if (!(liste[i].drapeaux & kDrapeauAccord)) {
            rang = std::max(rang, notes - 1);
            notes = 0;
        }
    }
    // The last group is counted here too, in case the list ends on a flagged element. An empty
    // list gives max(0, -1) = 0. The cap is 7 because the rank is read back as a signed four-bit
    // value, where 8 and above would turn negative.
    return std::min<int32_t>(std::max(rang, notes - 1), 7);
}

int32_t DepassementLibellesHarmonica(PorteeHdl portee)
{
    // The family test is a half-open range: from the harmonica family up to, but not including,
    // the accordion one.
    const TablaturePortee *t = Record(portee);
    if (!t || t->famille < kFamilleHarmonica || t->famille >= kFamilleAccordeon)
        return 0;
    // Works from the style size rather than the stored spacing, so the result holds even before
    // CalculeMetriquesHarmonica has run. A negative extra offset adds nothing.
    float h = (float)RangMaximal(portee) * (float)EchelleResolution(Taille(t));
    if (t->decalage > 0)
        h += U((float)t->decalage);
    return (int32_t)h;
}

// The staff's room for the tablature: its three bands and one spacing
// more on the side away from the notes' staff. Bands downward, that row
// takes the hole numbers' foot and the ties and slurs hanging under them,
// and the room grows by what the labels reach further down (a chord's
// lower notes, the extra offset); upward, the row takes the bend strokes
// mirrored under the blow line, and the labels' reach goes above the
// bands (see PlaceBandesSousPortee).
int32_t GetHauteurBandesHarmonica(PorteeHdl portee, int32_t)
{
    const TablaturePortee *t = Record(portee);
    if (!t)
        return 0;
    // With a size of 12 and a scale of 1, four spacings make 64. Bands running down with a
    // three-note chord on the staff add two spacings more, giving 96.
    int32_t h = (int32_t)(4.0f * (float)EchelleResolution(Taille(t)));
    if (!t->harmonica.options[kOptionOrdreBandes])
        h += DepassementLibellesHarmonica(portee);
    return h;
}

void GeometrieBandesHarmonica(PorteeHdl portee, Boolean souffle, BandesHarmonica *g)
{
    GeometrieBandesHarmonicaUnites(portee, souffle, false, g);
}

void GeometrieBandesHarmonicaUnites(PorteeHdl portee, Boolean souffle, Boolean miseEnPage, BandesHarmonica *g)
{
    const TablaturePortee *t = Record(portee);
    // Without a record the lines and the direction all stay 0, so a caller that goes on gets zeros
    // rather than stale values.
    memset(g, 0, sizeof *g);
    if (!t)
        return;
    // Screen and layout positions come from different rectangles and offsets of the same staff. T
    // is the top of the area in both band orders; the upward case starts from T + H.
    const float T = miseEnPage ? (float)((*portee)->rectLayout.top + t->yMiseEnPage)
                               : (float)((*portee)->bornes.top + t->yEcran);
    const float S = miseEnPage ? t->interligneMiseEnPage : t->interligneEcran;
    const float H = miseEnPage ? (float)t->hauteurMiseEnPage : (float)t->hauteurEcran;
    // The extra offset moves the label line alone, away from the bands when positive. It is held
    // in layout units, hence the scaling for the screen.
    const float extra = t->decalage ? (miseEnPage ? (float)t->decalage : U((float)t->decalage)) : 0.0f;
    const int32_t disposition = t->harmonica.valeur3;
    const Boolean style4 = t->harmonica.valeur2 == kStyleSansSouffle;
    // The staff's notes lie above the tablature: the band order byte set
    // turns the bands upward.
    if (t->harmonica.options[kOptionOrdreBandes]) {
        // With T = 100, S = 16, H = 48 and no offset, a and b are 148. With separate lines c is
        // 132 and d is 116; with a single line c stays 148 and d is 132.
        g->a = g->b = T + H;
        g->c = disposition != 0 ? T + H - S : g->b;
        g->d = g->c - S - extra;
        // Upward, the edge and the blow line coincide, so without breath marks both lines move up
        // one spacing to give the blow labels a band of their own. In the example above, b becomes
        // 132 and c 116. The label line is then one of these two, without the extra offset.
        if (style4) {
            g->b -= S;
            g->c -= S;
            g->d = souffle ? g->b : g->c;
        }
        g->sens = -1;
    } else {
        // With T = 100 and S = 16, b is 116; separate lines give c = 132 and d = 148, a single
        // line gives c = 116 and d = 132.
        g->a = T;
        g->b = T + S;
        if (disposition != 0) {
            g->c = T + 2 * S;
            g->d = T + 3 * S;
        } else {
            g->c = g->b;
            g->d = g->b + S;
        }
        g->d += extra;
        // This replaces d after the offset was added, so in style 4 the offset has no effect on
        // the label line.
        if (style4)
            g->d = souffle ? g->b : g->c;
        g->sens = 1;
    }
}

void DessineLignesHarmonica(PorteeHdl portee, const Rect *segment, const Rect *, int16_t, uint8_t)
{
    // Refreshes the stored spacing first, so that the lines follow a changed number size or
    // resolution; the record is fetched after it.
    CalculeMetriquesHarmonica(portee);
    const TablaturePortee *t = Record(portee);
    if (!t || !segment || !t->harmonica.options[kOptionLignesHarmonica])
        return;
    BandesHarmonica g;
    GeometrieBandesHarmonica(portee, true, &g);
    const RGBColor gris = {0x9FFF, 0x9FFF, 0x9FFF};
    AppliqueCouleurRGBPortee(portee, &gris);
    // Each rule is painted two units under its band line, because texts and marks use the band
    // line as their baseline and need space beneath it. DessineBarreHarmonica shifts its bar lines
    // by the same amount.
    const int16_t deux = (int16_t)EchelleResolution(2);
    auto Trait = [&](float y) {
        const Rect r = {(int16_t)(y + deux), segment->left, (int16_t)(y + deux + 1), segment->right};
        PaintRect(&r);
    };
    if (t->harmonica.valeur2 == kStyleSansSouffle) {
        // Labels on the breath lines need a single rule between the two bands, which lies under
        // the upper band: the draw line when the bands run up, the blow line when they run down.
        Trait(g.sens < 0 ? g.c : g.b);
        return;
    }
    Trait(g.a);
    // Lines that coincide are painted once: a and b do when the bands run up, b and c do in the
    // single-line layout.
    if (g.b != g.a)
        Trait(g.b);
    if (g.c != g.b)
        Trait(g.c);
    // Running up, d bounds the hole band from below like the other lines, so it gets a rule.
    // Running down, the hole band is left open at its foot.
    if (g.sens < 0)
        Trait(g.d);
}

void DessineSymboleHarmonica(int32_t style, float taille, Boolean souffle, Boolean coulisse, int32_t niveau,
                             Boolean miroir, Boolean demi, int16_t x, int16_t y)
{
    // The shapes are laid out for a size of 12 and scaled from there: size 18 gives m = 1.5. The
    // half-size factor f acts on the mark's height, the triangle and the slide bar's distance; the
    // arrow's width and the bend strokes keep full size.
    const float m = taille / 12.0f;
    const float f = demi ? 0.5f : 1.0f;
    const float hauteur = taille * f;
    // The pen grows with the mark and the line setting, but is kept at one or more so that a small
    // mark does not vanish. The pen size is put back to 1 at the end.
    const int16_t plume = (int16_t)(m * (float)ReglagesGraphiquesCourants.ReglagesLignes[0] / 4.0f) > 1
                              ? (int16_t)(m * (float)ReglagesGraphiquesCourants.ReglagesLignes[0] / 4.0f)
                              : 1;
    PenSize(plume, plume);
    float xs = (float)x;
    // On a slide model the level bits tell the slide, not a bend. The level is therefore cleared
    // once the bar is drawn; otherwise the same note would also receive bend strokes.
    if (coulisse) {
        const float xb = (float)x + (style == 3 && !souffle ? 20 : 16) * m * f;
        Ligne(xb, (float)y - hauteur, xb, (float)y);
        Ligne(xb, (float)y - hauteur / 2, xb - 2 * m, (float)y - hauteur / 2);
        niveau = 0;
    }
    // The bend strokes are made long enough for the glyph they accompany, the triangles needing
    // the longest.
    const float longueur = style == 1 ? 8 * m : style == 2 || style == 3 ? 14 * m : 10 * m;
    switch (style) {
    case 1: { // an arrow, its head up for blow, down for draw
        const float haut = (float)y - hauteur * 0.8f, bas = (float)y;
        Ligne(xs + 3 * m, haut, xs + 3 * m, bas);
        // y grows downward, so a positive d puts the barbs below the tip and the arrow points up;
        // a negative one turns it down.
        const float pointe = souffle ? haut : bas, d = souffle ? 3 * m : -3 * m;
        Ligne(xs + 3 * m, pointe, xs, pointe + d);
        Ligne(xs + 3 * m, pointe, xs + 6 * m, pointe + d);
        break;
    }
    case 2:
    case 3: {
        const float l = 7 * m * f;
        // The pen moves up to ClosePoly are recorded into the polygon instead of being drawn. The
        // polygon belongs to this block, which frees it after use.
        PolyHandle p = OpenPoly();
        _MoveTo((int16_t)xs, (int16_t)y);
        _LineTo((int16_t)(xs + l), (int16_t)y);
        _LineTo((int16_t)(xs + l / 2), (int16_t)((float)y - l));
        _LineTo((int16_t)xs, (int16_t)y);
        ClosePoly();
        if (p) {
            // Style 2 outlines blow and fills draw; style 3 does the reverse.
            if ((style == 2) == (souffle != 0))
                FramePoly(p);
            else
                PaintPoly(p);
            KillPoly(p);
        }
        break;
    }
    case kStyleSansSouffle:
        break;
    default:
        // The sign is raised by 3 scaled units per bend depth: depth 2 at size 12 lifts it by 6.
        // Natural and over notes keep the baseline.
        _MoveTo((int16_t)xs, (int16_t)((float)y - (niveau >= 1 && niveau <= 6 ? 3 * m * (float)niveau : 0)));
        DrawChar(souffle ? '+' : '-');
        break;
    }
    if (niveau == 7) {
        const Rect o = {(int16_t)((float)y - hauteur - 4 * m), (int16_t)(xs), (int16_t)((float)y - hauteur),
                        (int16_t)(xs + 4 * m)};
        FrameOval(&o);
    } else {
        // Bend strokes stacked above the glyph (below it when mirrored).
        for (int32_t l = 0; l < niveau && niveau <= 6; l++) {
            // For size 12, full height, y = 100 and depth 2, the strokes lie at 88 and 86, or at
            // 102 and 104 when mirrored.
            const float yl = miroir ? (float)y + (2 + 2 * (float)l) * m : (float)y - hauteur - 2 * m * (float)l;
            Ligne(xs - 3 * m, yl, xs - 3 * m + longueur, yl);
        }
    }
    PenSize(1, 1);
}

int32_t DessineElementHarmonica(PorteeHdl portee, int16_t x, int16_t, int32_t i, void *element, int16_t)
{
    const TablaturePortee *t = Record(portee);
    const EltPortee *e = (const EltPortee *)element;
    if (!t || !e || e->hauteur < 0)
        return 0;
    const uint8_t trou = GetCaseElement(e), code = GetCordeElement(e);
    char texte[12];
    if (trou == kTrouHarmonicaAucun) {
        // Returning 0 tells the caller that nothing was drawn; the "?" below counts as drawn.
        if (!t->harmonica.options[kOptionMarqueInjouables])
            return 0;
        strcpy(texte, "?");
    } else {
        FormateTrouHarmonica(portee, trou, texte, sizeof texte);
    }
    // Code 0x25 reads as blow (bit 0 set), level (0x25 >> 1) & 7 = 2 and rank 2. The cast to a
    // signed byte makes a high half of 8 or more a negative rank. A note without a hole is decoded
    // too, since the "?" needs a label line.
    const Boolean souffle = (code & 1) != 0;
    const int32_t niveau = (code >> 1) & 7;
    const int32_t rang = (int8_t)code >> 4;
    BandesHarmonica g;
    GeometrieBandesHarmonica(portee, souffle, &g);
    const float S = t->interligneEcran;
    const float yLibelle = g.d + (float)g.sens * ((float)rang * S + U(1));
    // Set before the width is measured, since the centring below depends on the font. The text is
    // centred 3 units right of the note's x, the same shift the beat ticks use.
    AppliqueStyleChiffresTablature(portee, e);
    const int16_t l = Largeur(texte);
    const float centre = (float)x + U(3);
    const float base = yLibelle;
    _MoveTo((int16_t)(centre - (float)l / 2.0f), (int16_t)base);
    DessineTexteTablature(texte);
    if (trou == kTrouHarmonicaAucun)
        return 1;
    // Called for each rank, so lower notes of a chord show their ornaments too. It receives the
    // label's left and right edges, between which the ornament labels must leave room.
    DessineOrnementHarmonica(portee, (int16_t)(centre - (float)l / 2.0f), (int16_t)(centre + (float)l / 2.0f), i,
                             (EltPortee *)e);
    // The record is fetched again after the ornament drawing and may be null by then. Lower chord
    // notes stop here: a breath mark is drawn once, for rank 0.
    t = Record(portee);
    if (!t || rang != 0)
        return 1;
    AppliqueStyleChiffresTablature(portee, e);
    // On a slide model a nonzero level of whatever value means the slide is pressed; on other
    // models it stays a bend or over level for the symbol.
    const Boolean coulisse = t->marqueurHarmonica && niveau != 0;
    const float yMarque = YMarque(t, g, souffle, coulisse);
    if (t->harmonica.options[kOptionCerclesCoulisse] && coulisse) {
        TeloFontInfo info;
        GetFontInfo(&info);
        // The oval is at least as wide as the label is high, so a one-digit label does not get a
        // narrow one: width 7, ascent plus descent 14 and a margin of 4 give 18.
        const float larg = (float)(l > info.ascent + info.descent ? l : info.ascent + info.descent) + U(4);
        const Rect o = {(int16_t)(base - (float)info.ascent - U(2)), (int16_t)(centre - larg / 2),
                        (int16_t)(base + (float)info.descent + U(2)), (int16_t)(centre + larg / 2)};
        FrameOval(&o);
        // The circle already shows the slide, so the symbol is drawn without the bar and with
        // level 0.
        DessineSymboleHarmonica(t->harmonica.valeur2, S, souffle, false, 0, g.sens < 0, false, x, (int16_t)yMarque);
    } else {
        DessineSymboleHarmonica(t->harmonica.valeur2, S, souffle, coulisse, niveau, g.sens < 0, false, x,
                                (int16_t)yMarque);
    }
    return 1;
}

int32_t GetYElementHarmonica(PorteeHdl portee, uint32_t, int32_t, EltPortee *e, uint8_t *affichage)
{
    const TablaturePortee *t = Record(portee);
    // Set before the record test, so the caller gets a value even when there is no record.
    if (affichage)
        *affichage = 2;
    if (!t)
        return 0;
    if (!e || e->hauteur < 0)
        return (int32_t)((float)((*portee)->bornes.top + t->yEcran) + (float)t->hauteurEcran / 2.0f);
    BandesHarmonica g;
    GeometrieBandesHarmonica(portee, (GetCordeElement(e) & 1) != 0, &g);
    // The same line as the drawn label, less the one-unit drop given to the text.
    return (int32_t)(g.d + (float)g.sens * ((float)((int8_t)GetCordeElement(e) >> 4) * t->interligneEcran));
}

int32_t GetYElementLayoutHarmonica(PorteeHdl portee, uint32_t, int32_t, EltPortee *e, uint8_t *affichage)
{
    const TablaturePortee *t = Record(portee);
    if (affichage)
        *affichage = 2;
    if (!t)
        return 0;
    if (!e || e->hauteur < 0)
        return (int32_t)((float)((*portee)->rectLayout.top + t->yMiseEnPage) + (float)t->hauteurMiseEnPage / 2.0f);
    const Boolean souffle = (GetCordeElement(e) & 1) != 0;
    BandesHarmonica g;
    GeometrieBandesHarmonicaUnites(portee, souffle, true, &g);
    // The rank plays no part here: notes of one chord on the same side share one y.
    if (t->harmonica.valeur3 == 2)
        return (int32_t)(souffle ? g.b : g.c);
    return (int32_t)(g.d + (float)g.sens * ((float)((int8_t)GetCordeElement(e) >> 4) * t->interligneMiseEnPage));
}

void GetRectZoneHarmonica(PorteeHdl portee, LongRect *rect) { RectZoneBandeTablature(portee, rect); }

void GetRectCadreHarmonica(PorteeHdl portee, Rect *rect) { RectCadreBandeTablature(portee, rect); }

// ---------------------------------------------------------------------------
// Header and bar lines

enum { kListeLibellesHarmonica = 1042 };

void DessineEnteteHarmonica(PorteeHdl portee, const Rect *segment, uint32_t temps, int16_t, uint8_t chiffrage)
{
    TablaturePortee *t = Record(portee);
    if (!t || !segment)
        return;
    int16_t x = segment->left;
    BandesHarmonica g;
    GeometrieBandesHarmonica(portee, true, &g);
    if (temps == 0 && t->affichage[0]) {
        // The names are drawn from fresh metrics, so the record and the geometry are read again
        // after this call. The geometry taken earlier serves when the names are skipped and the
        // time signature alone is drawn.
        CalculeMetriquesHarmonica(portee);
        t = Record(portee);
        GeometrieBandesHarmonica(portee, true, &g);
        AppliqueStyleEnteteTablature(portee);
        const HarmonicaTablature &h = t->harmonica;
        const int16_t gauche = (int16_t)(x + U(2));
        auto Ecrit = [&](int16_t n, float y) {
            _MoveTo(gauche, (int16_t)y);
            DessineTexteTablature(GetIndChaineUTF(kListeLibellesHarmonica, n));
        };
        if (h.valeur2 == kStyleSansSouffle) {
            // In style 4 the label line depends on the breath, so a second geometry is needed to
            // find the draw band's name position.
            BandesHarmonica aspire;
            GeometrieBandesHarmonica(portee, false, &aspire);
            Ecrit(6, g.d);
            Ecrit(7, aspire.d);
            if (h.options[kOptionLignesHarmonica])
                Ligne(x + U(20), g.d - U(12), x + U(20), g.d);
        } else {
            // Layout 1 separates slide marks from the others and layout 2 blow from draw, so the
            // same two lines take different names. Layout 0 has one line and leaves it unnamed.
            if (h.valeur3 == 1) {
                Ecrit(1, g.b);
                Ecrit(2, g.c);
            } else if (h.valeur3 == 2) {
                Ecrit(3, g.b);
                Ecrit(4, g.c);
            }
            Ecrit(5, g.d);
            // Moves the time signature to the right of the label band's name. The width must be
            // taken while the header style is still set, before the size and face are reset below.
            x = (int16_t)(gauche + Largeur(GetIndChaineUTF(kListeLibellesHarmonica, 5)));
        }
        TextSize(9);
        TextFace(0);
    }
    // Centred between the two breath lines: b = 116 and c = 132 give 124.
    if (chiffrage)
        DessineChiffrageTablature(portee, temps, (int16_t)(x + U(6)), (int16_t)((g.b + g.c) / 2.0f));
}

void DessineBarreHarmonica(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !t->harmonica.options[kOptionLignesHarmonica])
        return;
    BandesHarmonica g;
    GeometrieBandesHarmonica(portee, true, &g);
    // The bar line starts at the bands' edge and runs in their direction, so its ends are sorted
    // before the call. With a = 148, a height of 48 running up and a shift of 2, it spans 102 to
    // 150.
    const float haut = g.a + U(2), bas = haut + (float)g.sens * (float)t->hauteurEcran;
    DessineBarreBandeTablature(portee, mesure, x, y1, y2, (int16_t)std::min(haut, bas), (int16_t)std::max(haut, bas));
}

int32_t PlaceMarqueHarmonica(uint8_t ecran, PorteeHdl portee, const EltPortee *e, const MarqueElement *marque,
                             int32_t *x, int32_t *y)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e || !x || !y)
        return 0;
    // Stays empty for a note without a hole, so the placement then works with no label text.
    char libelle[16] = "";
    if (GetCaseElement(e) != kTrouHarmonicaAucun)
        FormateTrouHarmonica(portee, GetCaseElement(e), libelle, sizeof libelle);
    BandesHarmonica g;
    GeometrieBandesHarmonicaUnites(portee, (GetCordeElement(e) & 1) != 0, !ecran, &g);
    // Off a tablature staff the note's point is not on the bands.
    if ((*portee)->type != kPorteeTablature || t->options == 2)
        *y = (int32_t)g.d;
    // The placement takes the top of the bands. Running down that is a itself; running up a is the
    // bottom edge, and the top lies three spacings above it.
    const float haut = g.sens > 0 ? g.a : g.a - 3.0f * (ecran ? t->interligneEcran : t->interligneMiseEnPage);
    return PlaceMarqueBandesTablature(ecran, portee, e, marque, libelle, haut,
                                      ecran ? t->interligneEcran : t->interligneMiseEnPage, x, y);
}

int32_t DessineCurseurHarmonica(PorteeHdl portee, Point souris, void *element, uint8_t silence)
{
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)element;
    if (!t)
        return 0;
    BandesHarmonica g;
    const Boolean souffle = GetSouffleHarmonica();
    GeometrieBandesHarmonica(portee, souffle, &g);
    if (silence) {
        // Without an element the rest shown lasts 40320, a quarter note on the scale where
        // DessineTempsHarmonica takes 161280 for a whole note.
        DessineSilenceTablature(portee, souris.h, (int16_t)((g.a + g.d) / 2.0f), e ? e->duree : 40320);
        return 1;
    }
    const int32_t trou = GetPosCaseTablature();
    char texte[16];
    // The palette counts holes from 1 and FormateTrouHarmonica from 0. A value outside the range
    // shows "?".
    if (trou >= 1 && trou <= (int32_t)kNbTrousHarmonica)
        FormateTrouHarmonica(portee, trou - 1, texte, sizeof texte);
    else
        snprintf(texte, sizeof texte, "?");
    AppliqueStyleChiffresTablature(portee, nullptr);
    ModeleHarmonica m;
    // The slide byte is read after the model was computed with success; if that fails, the cursor
    // is drawn as for a model without a slide.
    const Boolean coulisse = CalculeModeleHarmonica(t->harmonica.modele, portee, &m) && m.coulisse;
    const int32_t niveau = GetOptionHarmonica();
    const Boolean cercle = coulisse && niveau > 0 && t->harmonica.options[kOptionCerclesCoulisse];
    const int16_t l = Largeur(texte);
    _MoveTo((int16_t)(souris.h - l / 2), souris.v);
    DessineTexteTablature(texte);
    if (cercle) {
        TeloFontInfo info;
        GetFontInfo(&info);
        // A square box makes the outline a circle. With a label width of 14, a margin of 4, ascent
        // 10 and descent 3, the side is 18 and the box runs from 14 above the mouse to 4 below it.
        const int16_t d = (int16_t)std::max<int32_t>(l + (int32_t)U(4), info.ascent + info.descent);
        const Rect r = {(int16_t)(souris.v - info.ascent - (d - info.ascent) / 2), (int16_t)(souris.h - d / 2),
                        (int16_t)(souris.v - info.ascent - (d - info.ascent) / 2 + d), (int16_t)(souris.h + d / 2)};
        FrameOval(&r);
    }
    // The mark on the line the layout gives the breath.
    float y = g.b;
    if (t->harmonica.valeur3 == 1)
        y = coulisse && niveau > 0 ? g.b : g.c;
    else if (t->harmonica.valeur3 == 2)
        y = souffle ? g.b : g.c;
    DessineSymboleHarmonica(t->harmonica.valeur2, t->interligneEcran, souffle, coulisse && niveau > 0 && !cercle,
                            cercle ? 0 : niveau, g.sens < 0, false, souris.h, (int16_t)(souris.v - g.d + y));
    return 1;
}

// ---------------------------------------------------------------------------
// Ornament labels, beat ticks and element rectangles

Boolean TrouOrnementHarmonica(const TableNotesHarmonica *table, int32_t hauteur, uint8_t code, int32_t trou,
                              int32_t *trouOrnement, uint8_t *codeOrnement)
{
    // The results are set to "none" before the tests, so a caller that ignores the return value
    // still reads -1 and 255. Either pointer may be null.
    if (trouOrnement)
        *trouOrnement = -1;
    if (codeOrnement)
        *codeOrnement = kTrouHarmonicaAucun;
    // Refusing pitches of 0 and below also means that a zero cell of the note table can't match,
    // as the offsets added later are not negative.
    if (!table || hauteur <= 0)
        return false;
    const int32_t cote = code & 1, autre = cote ^ 1;
    const Boolean glissiere = table->modele.coulisse != 0;
    const Boolean pressee = glissiere && ((code >> 1) & 7) != 0;
    // The techniques in the order they are tried: code, then pitch offset.
    struct Essai {
        // Either kind of model fills seven entries, so eight are enough; a new technique has to
        // fit this size. Some entries repeat an earlier code, which costs a second vain search and
        // nothing else.
        int32_t code, decalage;
    } essais[8];
    int32_t n = 0;
    // The mask drops the rank from the high four bits, leaving a row index of 0 to 15 for the note
    // table.
    essais[n++] = {code & 15, 0};
    essais[n++] = {cote | (pressee ? 2 : 0), 0};
    essais[n++] = {cote, 0};
    if (glissiere)
        essais[n++] = {cote | (pressee ? 0 : 2), 0};
    // On a plain model, code 2 added to the other side is its first bend depth; on a slide model
    // the same bit is the pressed slide, kept as the main note has it.
    essais[n++] = {autre | (glissiere ? (pressee ? 2 : 0) : 2), 0};
    essais[n++] = {autre, 0};
    if (glissiere) {
        essais[n++] = {autre | (pressee ? 0 : 2), 0};
    } else {
        // Last resort on a plain model: for pitch 60 these look for natural notes 61, then 62. The
        // hole returned then sounds higher than the pitch asked.
        essais[n++] = {autre, 1};
        essais[n++] = {autre, 2};
    }
    const int32_t nbTrous = std::min<int32_t>(table->modele.nbTrous, (int32_t)kNbTrousHarmonica);
    for (int32_t k = 0; k < n; k++) {
        const int32_t p = hauteur + essais[k].decalage;
        int32_t meilleur = -1;
        // The strict comparison keeps the first of two equally near holes, the lower one: from
        // hole index 4, matches at 2 and 6 give 2.
        for (int32_t h = 0; h < nbTrous; h++)
            if (table->notes[essais[k].code][h] == p && (meilleur < 0 || abs(h - trou) < abs(meilleur - trou)))
                meilleur = h;
        if (meilleur >= 0) {
            if (trouOrnement)
                *trouOrnement = meilleur;
            if (codeOrnement)
                *codeOrnement = (uint8_t)essais[k].code;
            return true;
        }
    }
    return false;
}

int32_t DessineOrnementHarmonica(PorteeHdl portee, int16_t x, int16_t xApres, int32_t, EltPortee *e)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e || e->hauteur < 0 || GetCaseElement(e) == kTrouHarmonicaAucun)
        return 0;
    int16_t avant[4], apres[4];
    int32_t nbAvant = 0, nbApres = 0;
    // Fills at most four offsets on either side, relative to the note's pitch. Without an ornament
    // nothing is drawn, not even the slur.
    if (!GetNotesOrnement(portee, e, avant, &nbAvant, apres, &nbApres))
        return 0;
    TableNotesHarmonica table;
    if (!CalculeTableNotesHarmonica(t->harmonica.modele, portee, &table))
        return 0;
    // The record is read again after the table was built, before its layout and style are used.
    t = Record(portee);
    const uint8_t code = GetCordeElement(e);
    const int32_t trou = GetCaseElement(e);
    const Boolean souffle = (code & 1) != 0;
    BandesHarmonica g;
    // Uses the note's own rank, so ornament labels share the baseline of the label they belong to.
    const float base = BaseLibelle(portee, t, souffle, (int8_t)code >> 4, &g);
    AppliqueStyleChiffresTablature(portee, e);
    TeloFontInfo info;
    GetFontInfo(&info);
    const float S = t->interligneEcran;
    const int16_t blanc = (int16_t)U(4);
    // One label with its half-size breath mark.
    auto Libelle = [&](int32_t decalage, char *texte, size_t taille, uint8_t *codeOrnement) {
        int32_t h = -1;
        // When no hole fits, the code comes back as 255 and the label becomes "?"; Dessine then
        // stops after the text and adds no breath mark.
        if (TrouOrnementHarmonica(&table, e->hauteur + decalage, code, trou, &h, codeOrnement))
            FormateTrouHarmonica(portee, h, texte, taille);
        else
            snprintf(texte, taille, "?");
    };
    auto Dessine = [&](int16_t gauche, const char *texte, uint8_t codeOrnement) {
        _MoveTo(gauche, (int16_t)base);
        DessineTexteTablature(texte);
        if (codeOrnement == kTrouHarmonicaAucun)
            return;
        const Boolean sOrn = (codeOrnement & 1) != 0;
        const int32_t niveau = (codeOrnement >> 1) & 7;
        // The slide test uses the model in the table just built, the one the ornament's hole was
        // searched in.
        const Boolean coulisse = table.modele.coulisse && niveau != 0;
        DessineSymboleHarmonica(t->harmonica.valeur2, S, sOrn, coulisse, coulisse ? 0 : niveau, g.sens < 0, true,
                                gauche, (int16_t)YMarque(t, g, sOrn, coulisse));
        // The label style is set again after the mark, so the next label is drawn and measured
        // with it.
        AppliqueStyleChiffresTablature(portee, e);
    };
    int16_t gauche = x, droite = xApres;
    // Those played before the note end left of it, in their order.
    char textes[4][12];
    uint8_t codes[4];
    int32_t largeurAvant = 0;
    // The labels are built and measured first, since the start of the group depends on its full
    // width. Widths 6 and 8 with gaps of 4 make 22: for x = 100 they start at 78 and 88, and the
    // last ends at 96, one gap before the note.
    for (int32_t k = 0; k < nbAvant; k++) {
        Libelle(avant[k], textes[k], sizeof textes[k], &codes[k]);
        largeurAvant += Largeur(textes[k]) + blanc;
    }
    int16_t xl = (int16_t)(x - largeurAvant);
    if (nbAvant > 0)
        gauche = xl;
    for (int32_t k = 0; k < nbAvant; k++) {
        Dessine(xl, textes[k], codes[k]);
        xl = (int16_t)(xl + Largeur(textes[k]) + blanc);
    }
    xl = (int16_t)(xApres + blanc);
    for (int32_t k = 0; k < nbApres; k++) {
        char texte[12];
        uint8_t c = kTrouHarmonicaAucun;
        Libelle(apres[k], texte, sizeof texte, &c);
        Dessine(xl, texte, c);
        xl = (int16_t)(xl + Largeur(texte));
        // The right end is taken before the gap is added, so the slur stops at the last label.
        droite = xl;
        xl = (int16_t)(xl + blanc);
    }
    // The slur under the note's label and its ornament's, clear of the
    // breath marks.
    const int16_t yArc = (int16_t)(base + (float)info.descent + U(1));
    const int16_t creux = (int16_t)U(3);
    const int16_t epaisseur = (int16_t)std::max<int32_t>(4, (int32_t)U(4));
    const int16_t x1 = (int16_t)(gauche + U(1)), x2 = (int16_t)(droite - U(1));
    // The ends were drawn in by one unit each, so a span too short to hold an arc is skipped.
    if (x2 > x1)
        DessineArcLiaison(0, x1, yArc, x2, yArc, (int16_t)((x1 + x2) / 2), (int16_t)(yArc + creux), epaisseur, 0.5f);
    return 1;
}

void DessineTempsHarmonica(PorteeHdl portee, const Rect *rect, int16_t mesure)
{
    const TablaturePortee *t = Record(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!t || !rect || !partition || !t->harmonica.reserve || mesure < 0)
        return;
    SignatureMesure signature;
    GetSignatureMesure(partition, mesure, &signature);
    // A beat is the whole note's 161280 divided by the denominator: 40320 for 4, 20160 for 8. A
    // denominator that is not positive counts as a quarter note.
    const int32_t temps = signature.denominateur > 0 ? 161280 / signature.denominateur : 40320;
    const int32_t duree = GetDureeMesure(partition, mesure);
    if (temps <= 0 || duree <= 0)
        return;
    // The bar's window x, from the notes' start the caller gives.
    int32_t entete = 0;
    // The rectangle starts where the notes do, while beat positions are measured from the bar's
    // own start, so the header width is taken off. Without a table entry for the bar it counts as
    // 0.
    if (mesure < (*partition)->nbMesures && (*partition)->tablesMesures[0])
        entete = ((EltMesure *)*(*partition)->tablesMesures[0])[mesure].largeurEntete;
    const int32_t xMesure = rect->left - entete;
    const uint32_t debut = GetDebutMesure(partition, mesure);
    const int32_t origine = GetPositionMesure(partition, mesure);
    BandesHarmonica g;
    GeometrieBandesHarmonica(portee, true, &g);
    const float ligne = g.sens < 0 ? g.c : g.b;
    const int16_t haut = (int16_t)(ligne - U(2));
    const int32_t plume = (int32_t)GetResolution() * ReglagesGraphiquesCourants.ReglagesLignes[0] / 288;
    const int16_t epaisseur = (int16_t)(plume < 1 ? 1 : plume);
    AppliqueCouleurPortee(portee);
    // A 3/4 bar lasts 120960 and gets ticks at 0, 40320 and 80640; the bar's end is excluded. The
    // limit of 64 bounds the loop for a very long bar.
    for (int32_t k = 0; k * temps < duree && k < 64; k++) {
        // The origin is subtracted to turn a position in the score into one within the bar. The 3
        // units bring the tick under the centre of the labels, which are shifted alike.
        const int32_t x = xMesure + GetPositionTemps(partition, debut + (uint32_t)(k * temps)) - origine + (int32_t)U(3);
        const Rect r = {haut, (int16_t)x, (int16_t)(haut + U(4)), (int16_t)(x + epaisseur)};
        PaintRect(&r);
    }
}

int32_t GetRectElementHarmonica(PorteeHdl portee, int32_t i, LongRect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !rect || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return 0;
    // Points into the element list itself, so it is valid only while that list stays in place.
    const EltPortee *e = &((const EltPortee *)*(*portee)->elements)[i];
    if (e->hauteur < 0)
        return GetRectObjetStandard(portee, i, rect);
    PartitionHdl partition = (*portee)->partition;
    auto UL = [&](int32_t v) { return (float)(partition ? EchelleTaillePortee(partition, v) : v); };
    const Boolean souffle = (GetCordeElement(e) & 1) != 0;
    BandesHarmonica g;
    GeometrieBandesHarmonicaUnites(portee, souffle, true, &g);
    const float S = t->interligneMiseEnPage;
    const int32_t rang = (int8_t)GetCordeElement(e) >> 4;
    const int32_t x = GetPositionElement(portee, i);
    rect->left = x - (int32_t)UL(4);
    rect->right = x + (int32_t)UL(8);
    float haut, bas;
    // The top note's box takes in the breath bands as well as its label. Running down with a = 100
    // and d = 148 it spans 102 to 150; running up with a = 148, d = 116 and S = 16 it also spans
    // 102 to 150.
    if (rang <= 0) {
        const float libelle = g.sens < 0 ? g.d - S + UL(2) : g.d + UL(2);
        haut = std::min(g.a + UL(2), libelle);
        bas = std::max(g.a + UL(2), libelle);
    } else if (g.sens < 0) {
        // Each lower note gets one spacing, adjoining the box of the rank before it, so a click
        // falls to one note. For rank 1 in the examples above that is 86 to 102 running up, and
        // 150 to 166 running down.
        haut = g.d - (float)(rang + 1) * S + UL(2);
        bas = haut + S;
    } else {
        haut = g.d + (float)(rang - 1) * S + UL(2);
        bas = haut + S;
    }
    rect->top = (int32_t)haut;
    rect->bottom = (int32_t)bas;
    return 1;
}
