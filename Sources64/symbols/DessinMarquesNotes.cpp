// Lengths written n u follow the glyph size (u = R(s) / 72); the others
// are plain lengths at 72 units per inch scaled to the resolution.
#include "BreLiaisonCoule.h"
#include "DessinMarquesNotes.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreTextData.h"
#include "CourbesLissees.h"
#include "Polygons.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "BreDocument.h"
#include "BreLongRect.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "ExtendedTE.h"
#include "ExtendedTEStyles.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "SMARQUES.h"
#include "SPOSITIO.h"
#include "TeloTypes.h"
#include "TextState.h"
#include "BreSymbolesMicrotonaux.h"

#include <cmath>
#include <cstring>

// Draws the marks attached to a staff's elements, in the current port. DessineMarquesElement walks
// an element's marks, finds where each goes and passes copies to DessineMarque, which sets the pen
// and colour and frames the mark if asked. DessineFormeMarque then picks the shape from the genre:
// texts first, then microtonal symbols, then a switch over glyphs and pen strokes. The text
// helpers choose their font through PrepareStyleTexteMarque, and those that draw record the origin
// of the last text in two file variables. Texts for slurs take a separate path,
// DessineTextesLiaisonMarques, with the same helpers.
enum { kGlypheTrille = 96, kGlypheOnde = 78, kGlypheOndeArpege = 123 };

// Size 72 gives the pixels of 1/72 inch. At resolution 144, s = 72 gives 2 and s = 36 gives 1.
static float Unite(float s) { return EchelleResolutionFloat(s) / 72.0f; }

// Decides whether hidden marks are drawn: yes in display mode 0, by the document's option in mode
// 1, no in other modes or without a score.
Boolean AfficheMarquesCachees(PartitionHdl partition)
{
    if (!partition)
        return false;
    const uint32_t mode = GetModeAffichage(partition);
    if (mode == 0)
        return true;
    if (mode != 1)
        return false;
    SDoc *doc = DocumentPane((*partition)->document);
    return doc && doc->optionAffichage != 0;
}

// Two strokes from the point at x + 4u, opening to the left: 8u long and 4u high at the open end.
void DessineAccentMarque(float x, float y, float s)
{
    const float u = Unite(s);
    FMoveTo(x + 4 * u, y);
    FLineTo(x - 4 * u, y - 2 * u);
    FMoveTo(x + 4 * u, y);
    FLineTo(x - 4 * u, y + 2 * u);
}

// The half length is cut to a whole number so that both sides of x are equal: with u = 1.2, h is 4
// and the dash is 8 long.
void DessineTiretMarque(float x, float y, float s)
{
    const int32_t h = (int32_t)(4 * Unite(s));
    FMoveTo(x - h, y);
    FLine((float)(2 * h), 0);
}

// The bar lies h / 2 below-zero-shifted, that is above y, and the stem rises h from it. With h = 2
// the bar is at y - 1 and the stem ends at y - 3.
void DessineTInverseMarque(float x, float y, float s)
{
    const int32_t h = (int32_t)(2 * Unite(s));
    const float yb = y - h / 2;
    FMoveTo(x - h, yb);
    FLine((float)(2 * h), 0);
    FMoveTo(x, yb);
    FLine(0, (float)-h);
}

// 41472 is 72 x 576: at s = 72 the setting counts 576ths of an inch. With s = 72, resolution 576
// and a setting of 12, the radius is 12. It does not go below 1, so a dot stays visible at low
// resolution.
int32_t RayonPointMarque(float s)
{
    const int32_t r = (int32_t)(s * GetResolution() * ReglagesGraphiquesCourants.ReglagesEffets[1] / 41472.0f);
    return r < 1 ? 1 : r;
}

void DessinePointMarque(float x, float y, float s)
{
    const float r = (float)RayonPointMarque(s);
    FRect ovale;
    FSetRect(&ovale, x - r, y - r, x + r, y + r);
    FPaintOval(&ovale);
}

// The beam thickness and gap of a staff in 72nds of its glyph size; the
// staff record keeps none yet, so the engraving defaults stand.
static int32_t EpaisseurBarresPortee(PorteeHdl) { return 8; }
static int32_t EcartBarresPortee(PorteeHdl) { return 4; }

// Draws n slanted strokes, stacked upwards from the first; counts outside 1 to 4 draw nothing.
// With a staff, the thickness and spacing come from its beam values; without one, they are
// proportions of the glyph size.
void DessineTraitsTremolo(PorteeHdl portee, int16_t n, float x, float y, float s)
{
    if (n < 1 || n > 4)
        return;
    if (portee) {
        // Thickness a and gap b are in 576ths of an inch. At s = 36, a is 8 x 36 / 60 = 4.8 and b
        // is 4 x 36 / 36 = 4.
        const float a = EpaisseurBarresPortee(portee) * s / 60.0f;
        const float b = EcartBarresPortee(portee) * s / 36.0f;
        FPenSizeResolution(576, a / 4, a);
        for (int16_t i = 0; i < n; i++) {
            // The division by 8 turns 576ths into 72nds of an inch. The stack starts 2n of these
            // below y, so more strokes start lower: 6 for n = 3.
            const float yi = EchelleResolutionFloat(2.0f * n) + y - EchelleResolutionFloat(i * (a + b)) / 8;
            FMoveTo(x - EchelleResolutionFloat(4), yi);
            FLine(EchelleResolutionFloat(8), -EchelleResolutionFloat(4));
        }
        return;
    }
    // v is the pixel size of a third of s. The strokes are v / 2 wide and rise v / 4.
    const float v = EchelleResolutionFloat(100 * s) / 300.0f;
    FPenSize(1, v / 12);
    for (int16_t i = 0; i < n; i++) {
        // The first stroke starts half a spacing per stroke below y, the next ones 0.1875 v higher
        // each time. With n = 2 and v = 32 they start at y + 6 and at y.
        const float yi = y + 0.09375f * n * v - 0.1875f * i * v;
        FMoveTo(x - v / 4, yi);
        FLineTo(x + v / 4, yi - v / 4);
    }
}

// Writes the trill sign, then the accidental when the code is not 0, then the waves, each glyph
// following from where the pen stands. Returns the number of waves.
int16_t DessineTrilleMarque(uint8_t alteration, const AttributsElement *attributs, float x, float y)
{
    FMoveTo(x, y);
    DessineSymboleMusique(kGlypheTrille);
    if (alteration)
        DessineSymboleMusique(alteration);
    // Without attributes there is one wave; with them, the first trill parameter decides, and 0
    // leaves the sign alone.
    const int16_t n = attributs ? (int16_t)attributs->parametresTrille[0] : 1;
    for (int16_t i = 0; i < n; i++) {
        DessineSymboleMusique(kGlypheOnde);
        // Pulls the pen back after a wave so that the next one joins it instead of leaving the
        // glyph's full advance between them.
        FMove(-(float)(int32_t)EchelleResolutionFloat(9), 0);
    }
    return n;
}

// The curve passes through three points: both ends at 5k below y and the middle at 3k below, so it
// arches upwards. k scales the whole height; DessineTexteMarque passes a tenth of the text size.
void TraceArcMarque(float gauche, float y, float droite, float k)
{
    const int32_t e5 = (int32_t)EchelleResolutionFloat(5 * k), e3 = (int32_t)EchelleResolutionFloat(3 * k);
    const int32_t e10 = (int32_t)EchelleResolutionFloat(10 * k);
    // The list of points ends with kFinPointsCourbe, which must stay last.
    TraceCourbeLisseePoints(true, 20, (int32_t)gauche, (int32_t)y + e5, e5, (int32_t)((gauche + droite) / 2),
                            (int32_t)y + e3, e10, (int32_t)droite, (int32_t)y + e5, e5, (int32_t)kFinPointsCourbe);
}

// ---------------------------------------------------------------------------
// Mark texts

static float gXDernierTexte, gYDernierTexte;

// Either pointer may be null. The value comes from the last text drawn: the baseline start for
// plain texts, the top left corner of the rectangle for styled ones.
void GetOrigineDernierTexteMarque(float *x, float *y)
{
    if (x)
        *x = gXDernierTexte;
    if (y)
        *y = gYDernierTexte;
}

// The origin is recorded as the caller gave it, before drawing moves the pen.
static void DessineTexteA(const char *texte, float x, float y)
{
    gXDernierTexte = x;
    gYDernierTexte = y;
    FMoveTo(x, y);
    DrawString(texte);
}

// Sets the port's font, size and face for a mark text and returns the size in use. Size 0 means
// automatic: an eighth of the staff size, at least 4, so 96 gives 12 and 24 gives 4. With neither
// a size nor a staff, style 6 at 12 is applied whole, police and face are ignored, and 0 is
// returned; callers that need a number must supply their own.
float PrepareStyleTexteMarque(PorteeHdl portee, int16_t police, int16_t face, float taille)
{
    StyleTexte style6;
    GetStylePref(6, &style6);
    if (taille == 0 && portee) {
        taille = (float)(*portee)->taillePortee * 0.125f;
        if (taille < 4)
            taille = 4;
    }
    if (taille == 0) {
        TextStyleResolution(&style6, 12);
        return 0;
    }
    // Font 0 stands for the font of style 6.
    TextFont(police ? police : style6.police);
    // The port gets a whole size while the caller gets the exact one: staff size 100 gives 12.5,
    // set as 12.
    TextSizeTaillePortee(nullptr, (int16_t)taille);
    TextFace(face);
    return taille;
}

// Measures the font in force, so the text style has to be set before the call.
int16_t HauteurTexteMarque(void)
{
    TeloFontInfo info;
    GetFontMetrics(&info);
    return (int16_t)(info.ascent + info.descent);
}

int16_t DessineTexteCentreMarque(PorteeHdl portee, const char *texte, int16_t police, int16_t face, float x,
                                 float y, float taille)
{
    PrepareStyleTexteMarque(portee, police, face, taille);
    // The height and the width both depend on the style set just above.
    const int16_t h = HauteurTexteMarque();
    const int16_t largeur = TextWidth(texte, 0, (int16_t)strlen(texte));
    // Halving the width puts the middle of the text 2/72 inch right of x. The baseline goes half a
    // line height below y, which brings the letters around y.
    DessineTexteA(texte, x + EchelleResolutionFloat(2) - (float)(largeur / 2), y + (float)(h / 2));
    return largeur;
}

// Starts the text 2/72 inch right of x and returns its width. The optional arc spans that margin
// on both sides of the text.
int16_t DessineTexteMarque(PorteeHdl portee, const char *texte, int16_t police, int16_t face, float x, float y,
                           float taille, Boolean arc)
{
    const float t = PrepareStyleTexteMarque(portee, police, face, taille);
    const int16_t largeur = TextWidth(texte, 0, (int16_t)strlen(texte));
    DessineTexteA(texte, x + EchelleResolutionFloat(2), y);
    // The arc's scale is a tenth of the text size, with 12 standing in when the style step
    // returned 0: size 12 gives 1.2.
    if (arc)
        TraceArcMarque(x, y - EchelleResolutionFloat(2), x + (float)largeur + EchelleResolutionFloat(4),
                       (t ? t : 12) / 10.0f);
    return largeur;
}

// Draws the text inside a filled and outlined circle centred on (x, y). The result is the width of
// the text, not of the circle.
int16_t DessineTexteCercleMarque(PorteeHdl portee, const char *texte, int16_t police, int16_t face, float x,
                                 float y, float taille)
{
    const float t = PrepareStyleTexteMarque(portee, police, face, taille);
    TeloFontInfo info;
    GetFontMetrics(&info);
    const float h = (float)(int32_t)(info.ascent + info.descent);
    const int16_t n = (int16_t)strlen(texte);
    const float w = FTextWidth(texte, 0, n);
    // The larger dimension decides, so a long text widens the circle and a single letter still
    // gets one as tall as its line.
    float r = (h > w ? h : w) / 2;
    // Without a staff the circle gets a margin of 15 percent of the text size.
    if (!portee)
        r += 0.15f * t;
    FPenSizeResolution(72, 1, 1);
    FRect cercle;
    FSetRect(&cercle, x - r, y - r, x + r, y + r);
    RGBColor avant;
    GetForeColor(&avant);
    // QuickDraw's white: the disc covers whatever lies behind the text. The mark's colour must
    // come back before the letters and the outline are drawn.
    ForeColor(30);
    FPaintOval(&cercle);
    RGBForeColor(&avant);
    float dsc = 0, yb = y;
    // Letters with a tail sit higher. With ascent 10 and descent 4 the baseline is at y + 3.5 for
    // "2", and at y - 4 + 5.5 = y + 1.5 for "p".
    if (strpbrk(texte, "gjpqy")) {
        dsc = info.descent;
        yb = y - dsc;
    }
    DessineTexteA(texte, x - w / 2, yb + (0.7f * info.ascent + dsc) / 2);
    FFrameOval(&cercle);
    return (int16_t)w;
}

// The ascent a styled text is laid out from: a quarter of the music font's.
static float AscentTexteMarque(int16_t police)
{
    TeloFontInfo info;
    GetFontMetrics(&info);
    float a = info.ascent;
    if (EstPoliceMusique(police))
        a /= 4;
    // Cut to whole pixels, and a negative ascent counts as 0.
    return a < 0 ? 0 : (float)(int32_t)a;
}

// Builds the style record for the measuring and styled drawing routines, with the same font choice
// as PrepareStyleTexteMarque. It takes over the current foreground colour, so the mark's colour
// must be set before the call.
static void StyleMesureMarque(int16_t police, int16_t face, float taille, StyleTexte *style)
{
    StyleTexte style6;
    GetStylePref(6, &style6);
    style->police = police ? police : style6.police;
    style->face = face;
    // Size 0 is what PrepareStyleTexteMarque returns after setting style 6 at 12, hence the same
    // 12 here.
    style->taille = (int16_t)(taille ? taille : 12);
    GetForeColor(&style->couleur);
    style->extra = 0;
}

// Measures a styled text and draws it unless dessine is false; either way the result is its width.
// Callers can thus place a line beside the text before writing it. A null text gives 0.
int16_t DessineTexteStyleMarque(PorteeHdl portee, const char *texte, int16_t justification, int16_t police,
                                int16_t face, int16_t angle, Boolean dessine, float x, float y, float taille)
{
    if (!texte)
        return 0;
    const float t = PrepareStyleTexteMarque(portee, police, face, taille);
    StyleTexte style;
    StyleMesureMarque(police, face, t, &style);
    float a = AscentTexteMarque(style.police);
    // At most 512 bytes are taken, which is why the copy below holds 513 with its closing zero.
    const int32_t longueur = (int32_t)strnlen(texte, 512);
    // The tallest style of the text sets the top as well.
    char copie[513];
    memcpy(copie, texte, (size_t)longueur);
    copie[longueur] = 0;
    // The handle exists only to read the styles' ascents and is disposed of right after. Without
    // one, the base font's ascent stands.
    if (ExtendedStylHandle sh = CvtTextDataToStyleHandle(copie)) {
        const ExtendedSTElement *st = (*sh)->styleTab ? (const ExtendedSTElement *)*(*sh)->styleTab : nullptr;
        for (int16_t k = 0; st && k < (*sh)->nStyles; k++)
            if (st[k].ascent > a)
                a = (float)(int32_t)st[k].ascent;
        ExtendedDisposeStylHandle(sh);
    }
    uint16_t w = 0, h = 0;
    // Measured before the test on dessine, because both uses need the width.
    MesureTexteStyleDansPort(texte, longueur, &style, &w, &h, true);
    if (!dessine)
        return (int16_t)w;
    Rect r;
    r.left = (int16_t)(x + EchelleResolutionFloat(2));
    // y is the baseline of the first line, so the rectangle starts one ascent above it.
    r.top = (int16_t)(y - a);
    r.right = (int16_t)(r.left + w);
    r.bottom = (int16_t)(r.top + h);
    // What is recorded is the rectangle's corner, not a baseline, and a call that only measures
    // leaves the previous origin in place.
    gXDernierTexte = r.left;
    gYDernierTexte = r.top;
    DessineTexteStyleRotation(texte, longueur, &r, angle, &style, justification, 0, 1);
    return (int16_t)w;
}

// Gives the text's rectangle for a mark placed at (x, y), y being the baseline. It changes the
// port's font, as the style step does.
void GetRectTexteMarque(PorteeHdl portee, MarqueElement *m, int32_t x, int32_t y, LongRect *rect)
{
    const float t = PrepareStyleTexteMarque(portee, (int16_t)m->police, FaceMarque(m), TailleMarque(m));
    StyleTexte style;
    StyleMesureMarque((int16_t)m->police, FaceMarque(m), t, &style);
    const float a = AscentTexteMarque(style.police);
    uint16_t w = 0, h = 0;
    const char *texte = (const char *)m->donnees;
    // The length is bounded by the field's size, so a text that fills donnees without a closing
    // zero is still read within it.
    MesureTexteStyleDansPort(texte, (int32_t)strnlen(texte, sizeof m->donnees), &style, &w, &h, true);
    LongSetRect(rect, x, (int32_t)((float)y - a), x + w, (int32_t)((float)y - a + h));
}

// The colour of a mark by the staff's display state, the mark's own colour
// and the staff's.
static void CouleurMarque(PorteeHdl portee, MarqueElement *m)
{
    // The order gives the priority: a hidden mark or a greyed staff outweighs the mark's own
    // colour, which outweighs the staff's. CouleurMarque with one argument reads the colour code,
    // and 0 there means none.
    if (CacheMarque(m) || (portee && (*portee)->grisee == 1))
        SetForeColor(247);
    else if (CouleurMarque(m) != 0)
        SetForeColor(CouleurMarque(m));
    else if (portee) {
        // A local copy is passed on, not an address inside the staff's record.
        RGBColor c = (*portee)->couleurPortee.couleur;
        RGBForeColor(&c);
    } else
        SetForeColor(254);
}

// Writes the short texts of genres 1 to 5 for a slur: "H", "PO", or "Sl" for genres 3 to 5. Hidden
// marks are left out here whatever the display mode.
void DessineTextesLiaisonMarques(PorteeHdl portee, int32_t i, EltPortee *element, float x, float y)
{
    if (!portee || !element)
        return;
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || !a->marques)
        return;
    // The sign chooses the side: 0 or less puts the text above y, a positive value below it.
    const int16_t cote = (int16_t)a->coulee.valeur;
    const int16_t n = GetNbMarques(a->marques);
    RGBColor avant;
    GetForeColor(&avant);
    for (int16_t j = 0; j < n; j++) {
        // Fetched again for each mark, because drawing text may move or change the tables. The
        // mark itself is copied before use for the same reason.
        a = GetAttributsElementIndex(portee, i);
        if (!a || !a->marques)
            break;
        MarqueElement m = ((MarqueElement *)*a->marques)[j];
        if (CacheMarque(&m) || m.genre < 1 || m.genre > 5)
            continue;
        const char *texte = m.genre == 1 ? "H" : m.genre == 2 ? "PO" : "Sl";
        const float t = PrepareStyleTexteMarque(portee, (int16_t)m.police, FaceMarque(&m), TailleMarque(&m));
        const float h = HauteurTexteMarque();
        // Above, the baseline is raised by the line height less 3/72 inch; below, it is lowered by
        // 3/72 inch.
        const float yp = cote <= 0 ? y - (h - EchelleResolutionFloat(3)) : y + EchelleResolutionFloat(3);
        const float v = EchelleResolutionFloat(DecalYMarque(&m));
        // Bit 64 of the style reverses the direction of the vertical offset: an offset of 5 pixels
        // moves the text up instead of down.
        const float ys = (float)(int32_t)((StyleMarque(&m) & 64) ? yp - v : yp + v);
        CouleurMarque(portee, &m);
        const int16_t largeur = TextWidth(texte, 0, (int16_t)strlen(texte));
        // t goes back in as the size, so an automatic size worked out above is not computed a
        // second time.
        DessineTexteMarque(portee, texte, (int16_t)m.police, FaceMarque(&m), x - (float)(largeur / 2), ys, t, false);
    }
    RGBForeColor(&avant);
}

// ---------------------------------------------------------------------------
// Marks

static void DessineGlypheA(float x, float y, uint8_t code)
{
    FMoveTo(x, y);
    DessineSymboleMusique(code);
}

// Half the advance is taken off x. CharWidth reads the current font, so the music font must be
// selected by then.
static void DessineGlypheCentre(float x, float y, uint8_t code)
{
    DessineGlypheA(x - (float)(CharWidth((char)code) / 2), y, code);
}

// The mirror of DessineTInverseMarque: the bar lies h / 2 below y and the stem goes down from it.
static void DessineTMarque(float x, float y, float s)
{
    const int32_t h = (int32_t)(2 * Unite(s));
    const float yb = y + h / 2;
    FMoveTo(x - h, yb);
    FLine((float)(2 * h), 0);
    FMoveTo(x, yb);
    FLine(0, (float)h);
}

static void Segment(float x0, float y0, float x1, float y1)
{
    FMoveTo(x0, y0);
    FLineTo(x1, y1);
}

static void DessineCercle(float x, float y, float r, Boolean plein)
{
    FRect c;
    FSetRect(&c, x - r, y - r, x + r, y + r);
    if (plein)
        FPaintOval(&c);
    else
        FFrameOval(&c);
}

// A narrow U: from 8u above y down to y, across 4u to the right and up again. The control points
// below y make its bottom round.
static void DessineBoucleMarque(float x, float y, float u)
{
    const BzPoint pts[4] = {
        {x, y - 8 * u, x, y - 8 * u - 2, x, y - 4 * u},
        {x, y, x, y - 4 * u, x, y + 4 * u},
        {x + 4 * u, y, x + 4 * u, y + 4 * u, x + 4 * u, y - 4 * u},
        {x + 4 * u, y - 8 * u, x + 4 * u, y - 4 * u, x + 4 * u, y - 8 * u - 2},
    };
    TeloDrawBezier(pts, 4, 0, 2, 2, 0, 1.0f);
}

// Fills a polygon of n corners and closes it back to the first one, so the caller does not repeat
// that corner.
static void PolygonePlein(const float (*p)[2], int n)
{
    // Polygons record integer pen moves.
    PolyHandle poly = OpenPoly();
    _MoveTo((int16_t)std::lround(p[0][0]), (int16_t)std::lround(p[0][1]));
    for (int k = 1; k < n; k++)
        _LineTo((int16_t)std::lround(p[k][0]), (int16_t)std::lround(p[k][1]));
    _LineTo((int16_t)std::lround(p[0][0]), (int16_t)std::lround(p[0][1]));
    ClosePoly();
    // Without a polygon there is nothing to fill; otherwise it is released here after use.
    if (poly) {
        FillPoly(poly, &qd.black);
        KillPoly(poly);
    }
}

// Draws a column of waves downwards from y, with an arrowhead at one end when the attributes ask
// for it. Without attributes, three small zigzags of 6k each take its place.
static void DessineArpegeMarque(const AttributsElement *a, float x, float y, float s, float u)
{
    if (!a) {
        const float k = s / 72;
        FMoveTo(x, y);
        for (int t = 0; t < 3; t++) {
            FLine(-2 * k, 3 * k);
            FLine(2 * k, 3 * k);
        }
        return;
    }
    // The waves are characters of the music font, so its size is set from s first.
    FixePoliceMusiqueFloat(s);
    const float pas = EchelleResolutionFloat(68) * s / 720;
    const float xp = x + 6 * u;
    const int32_t n = NbOndesArpegeAttributs(a);
    // The music font's own wave: its code 103 is the harmonic's circle.
    for (int32_t i = 1; i <= n; i++) {
        // Each baseline is computed from y, then rounded, so rounding errors do not add up. With y
        // = 100 and a step of 6.8, the first two fall at 114 and 120.
        FMoveTo(xp, (float)std::lround(y + (float)(i + 1) * pas));
        DrawChar(kGlypheOndeArpege);
    }
    if (!FlecheArpegeAttributs(a))
        return;
    RGBColor avant;
    GetForeColor(&avant);
    // QuickDraw's black, whatever the mark's colour; the earlier colour comes back after the
    // arrowhead.
    ForeColor(33);
    // Set, this puts the head below the last wave, pointing down. Otherwise it sits at y, above
    // the waves, pointing up. The four corners are a point inside the base, one end, the tip 6u
    // away and the other end.
    if (SensFlecheArpegeAttributs(a)) {
        const float yn = y + (float)(n + 1) * pas;
        const float p[4][2] = {{xp + 2 * u, yn}, {xp - u, yn}, {xp + 2 * u, yn + 6 * u}, {xp + 5 * u, yn}};
        PolygonePlein(p, 4);
    } else {
        const float p[4][2] = {{xp + u, y}, {xp - 2 * u, y}, {xp + u, y - 6 * u}, {xp + 4 * u, y}};
        PolygonePlein(p, 4);
    }
    RGBForeColor(&avant);
}

// Draws a text with a line from the note to it. The line aims at the nearer side of the text and
// bends into a short level shoulder when there is room.
static void DessineTexteLigneMarque(PorteeHdl portee, MarqueElement *m, float xNote, float yNote, float x, float y,
                                    float s, float u)
{
    const char *texte = (const char *)m->donnees;
    const float xt = x + 9 * u;
    // Raises the line's end above the baseline: at s = 72, by half the text size.
    const float yt = y - EchelleResolutionFloat(TailleMarque(m) * s) / 144;
    const float p = ReglagesGraphiquesCourants.ReglagesEffets[0] * GetResolution() / 576.0f;
    FPenSize(p, p);
    if (!portee) {
        Segment(xNote, yNote, xt, yt);
        FLine(6 * u, 0);
    } else {
        // Measures only; the text is drawn last, once the line has been placed.
        const float w = DessineTexteStyleMarque(portee, texte, 0, (int16_t)m->police, FaceMarque(m), AngleMarque(m),
                                                false, xt, y, TailleMarque(m));
        const float ls = (*portee)->interligneFenetre;
        const float xs = xNote + 0.75f * ls;
        float xe, epaule = 0;
        // The text's middle decides the side. If it is not left of the start point, the line goes
        // to the text's left edge, otherwise to its right edge.
        if (xs <= xt + w / 2) {
            // Closer than 16u there is no room for a shoulder, and the line ends just beside the
            // text. Farther away it ends 9u before the edge, and the shoulder covers 6u of that.
            const float d = std::hypot(xt - xs, yt - yNote);
            if (d < 16 * u)
                xe = xt - u;
            else {
                xe = xt - 9 * u;
                epaule = 6 * u;
            }
        } else {
            const float d = std::hypot(xt + w - xs, yt - yNote);
            if (d < 16 * u)
                xe = xt + w + 3 * u;
            else {
                xe = xt + w + 9 * u;
                epaule = -6 * u;
            }
        }
        float longueur = std::hypot(xe - xs, yt - yNote);
        // Prevents a division by zero when both ends coincide.
        if (longueur == 0)
            longueur = 1;
        // The start moves one staff space along the line to stay clear of the note. From (0, 0)
        // towards (30, -40) the length is 50, so with a space of 5 the line starts at (3, -4).
        Segment(xs + (xe - xs) * ls / longueur, yNote + (yt - yNote) * ls / longueur, xe, yt);
        if (epaule != 0)
            Segment(xe, yt, xe + epaule, yt);
    }
    DessineTexteStyleMarque(portee, texte, 0, (int16_t)m->police, FaceMarque(m), AngleMarque(m), true, xt, y,
                            TailleMarque(m));
}

static void DessineGraphiqueMarque(PorteeHdl portee, MarqueElement *m, float x, float y)
{
    // Without a staff there is nowhere to look the object up, so that case also ends with the
    // placeholder letter.
    ObjetGraphique *objet = portee ? GetGraphiqueId(portee, GetIdGraphiqueMarque(m)) : nullptr;
    Rect r;
    if (objet && GetTailleGraphique(objet, &r)) {
        // Pixels per unit of the object's size: resolution 144 and a scale of 0.5 give 1.
        const float f = GetResolution() * GetEchelleGraphiqueMarque(m) / 72.0f;
        const int16_t w = (int16_t)((float)(r.right - r.left) * f), h = (int16_t)((float)(r.bottom - r.top) * f);
        r.left = (int16_t)x;
        r.top = (int16_t)y;
        r.right = (int16_t)(r.left + w);
        r.bottom = (int16_t)(r.top + h);
        // The angle belongs to the mark, so it is set on the object just before drawing.
        SetRotationGraphique(objet, AngleMarque(m));
        DessineGraphique(&r, objet);
        return;
    }
    // The object is gone: a bold G holds its place.
    TextFont(3);
    TextFace(1);
    TextSize(TailleMarque(m) ? TailleMarque(m) : 12);
    const int16_t w = CharWidth('G');
    DessineTexteA("G", x - (float)(w / 2), y + EchelleResolutionFloat(4));
}

// Draws a free arc from (x, y) through a middle point to an end point. The plain offsets scaled to
// the resolution are worked out first and serve when the staff's layout cannot be consulted.
static void DessineArcLibreMarque(PorteeHdl portee, MarqueElement *m, float x, float y)
{
    ArcMarque arc;
    GetArcMarque(m, &arc);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    float xm = x + EchelleResolutionFloat(arc.milieuX), ym = y + EchelleResolutionFloat(arc.milieuY);
    float xf = x + EchelleResolutionFloat(arc.finX), yf = y + EchelleResolutionFloat(arc.finY);
    LongPoint position;
    // A Point holds the vertical coordinate first, hence y before x.
    Point ancre = {(int16_t)y, (int16_t)x};
    // The anchor is converted to a staff position, the arc's points are worked out there, and the
    // three are converted back to the window.
    if (doc && PointFenetreVersPositionPortee(doc, portee, ancre, &position, 0)) {
        int32_t x0, y0, x1, y1, x2, y2;
        GetPointsArcMarque(partition, position.h, position.v, m, &x0, &y0, &x1, &y1, &x2, &y2);
        Point p0, p1, p2;
        if (PositionPorteeVersPointFenetre(doc, portee, LongPoint{x0, y0}, &p0, nullptr) &&
            PositionPorteeVersPointFenetre(doc, portee, LongPoint{x1, y1}, &p1, nullptr) &&
            PositionPorteeVersPointFenetre(doc, portee, LongPoint{x2, y2}, &p2, nullptr)) {
            // Only the distances from p0 are used, so the arc keeps starting exactly at (x, y)
            // even if the two conversions do not return to the same pixel.
            xm = x + (p1.h - p0.h);
            ym = y + (p1.v - p0.v);
            xf = x + (p2.h - p0.h);
            yf = y + (p2.v - p0.v);
        }
    } else if (CouleurMarque(m)) {
        SetForeColor(CouleurMarque(m));
    }
    // The curvature is stored as a percentage: 50 is passed as 0.5.
    DessineArcLiaison((int16_t)arc.variante, (int16_t)x, (int16_t)y, (int16_t)xf, (int16_t)yf, (int16_t)xm,
                      (int16_t)ym, (int16_t)EchelleResolutionFloat(arc.epaisseur), arc.courbure / 100.0f);
}

// The kinds drawn as a text: technique letters, fingerings, string numbers.
static Boolean DessineMarqueTexte(PorteeHdl portee, MarqueElement *m, float x, float y, float u)
{
    static const char *const kDoigtes[] = {"0", "1", "2", "3", "4", "5"};
    static const char *const kMainDroite[] = {"p", "i", "m", "a"};
    static const char *const kCordes[] = {"0", "1", "2", "3", "4", "5", "6"};
    // Copied out once for the calls below; size 0 is left for PrepareStyleTexteMarque to resolve.
    const int16_t police = (int16_t)m->police, face = FaceMarque(m);
    const float t = TailleMarque(m);
    const uint16_t g = m->genre;
    switch (g) {
    case 1: DessineTexteMarque(portee, "H", police, face, x, y, t, true); return true;
    case 2: DessineTexteMarque(portee, "PO", police, face, x, y, t, true); return true;
    case 3: DessineTexteMarque(portee, "Sl", police, face, x, y, t, true); return true;
    // Genres 4 and 5 differ in the line under the text: it rises by 4u for 4 and falls by 4u for
    // 5.
    case 4:
        DessineTexteMarque(portee, "sl.", police, face, x, y, t, false);
        Segment(x, y + 8 * u, x + 12 * u, y + 4 * u);
        return true;
    case 5:
        DessineTexteMarque(portee, "sl.", police, face, x, y, t, false);
        Segment(x, y + 5 * u, x + 12 * u, y + 9 * u);
        return true;
    // The line leaves the text to the right, turns down and ends in an arrowhead; the pen returns
    // to the tip between its two barbs.
    case 7:
        DessineTexteMarque(portee, "Ch", police, face, x, y, t, false);
        Segment(x, y + 2 * u, x + 6 * u, y + 2 * u);
        FLineTo(x + 6 * u, y + 10 * u);
        FMoveTo(x + 6 * u, y + 10 * u);
        FLine(-3 * u, -3 * u);
        FMoveTo(x + 6 * u, y + 10 * u);
        FLine(3 * u, -3 * u);
        return true;
    case 12: {
        DessineTexteMarque(portee, "P.M.", police, face, x, y - 2 * u, t, false);
        FPenSize(u, u);
        // The grey pattern gives the broken look of the line. It must go back to black, or later
        // strokes would be drawn with it.
        PenPat(&qd.ltGray);
        Segment(x, y, x + 32 * u, y);
        PenPat(&qd.black);
        return true;
    }
    case 16: case 17: case 18: {
        const char *lettres[] = {"T", "S", "P"};
        DessineTexteCentreMarque(portee, lettres[g - 16], police, face, x, y, t);
        return true;
    }
    case 111: DessineTexteCentreMarque(portee, "c", police, face, x, y, t); return true;
    case 112: DessineTexteCercleMarque(portee, (const char *)m->donnees, police, face, x, y, t); return true;
    default: break;
    }
    // The tables are indexed from the first genre of their range: 24 writes "2", 84 writes "i",
    // and 90 writes "3" in a circle. A genre outside these ranges returns false and goes on to the
    // shapes.
    if (g >= 22 && g <= 27)
        DessineTexteCentreMarque(portee, kDoigtes[g - 22], police, face, x, y, t);
    else if (g >= 83 && g <= 86)
        DessineTexteCentreMarque(portee, kMainDroite[g - 83], police, face, x, y, t);
    else if (g >= 87 && g <= 93)
        DessineTexteCercleMarque(portee, kCordes[g - 87], police, face, x, y, t);
    else
        return false;
    return true;
}

static void DessineFormeMarque(PorteeHdl portee, MarqueElement *m, AttributsElement *a, float xNote, float yNote,
                               float x, float y, float s)
{
    const float u = Unite(s);
    const float w = ReglagesGraphiquesCourants.ReglagesEffets[0];
    // R gives lengths that follow the resolution alone, while u also follows the glyph size; the
    // shapes below mix both.
    auto R = [](float n) { return EchelleResolutionFloat(n); };
    const uint16_t g = m->genre;
    // Texts are tried first; a genre handled there must not reach the switch.
    if (DessineMarqueTexte(portee, m, x, y, u))
        return;
    // The symbol's code is the genre less 1000, so 1216 draws code 216. A code missing from the
    // microtonal list draws nothing.
    if (g >= 1000 && g <= 1357) {
        FMoveTo(x, y);
        DessineSymboleMicrotonal((int32_t)g - 1000, s / 72);
        return;
    }
    // Whole pixels, cut rather than rounded, for the shapes whose two halves must match.
    const int32_t t3 = (int32_t)(3 * u), w6 = (int32_t)(6 * u);
    switch (g) {
    case 6:
        DessineCercle(x, y - 4 * u, 4 * u, false);
        TraceArcMarque(x - 4 * u, y, x + 4 * u, s / 72);
        break;
    // Three consecutive characters: genre 8 gives 150, 9 gives 151 and 10 gives 152.
    case 8: case 9: case 10: DessineGlypheA(x + R(2), y, (uint8_t)(150 + g - 8)); break;
    case 11: {
        const float k = s / 72;
        FPenSize(2 * k, 2 * k);
        FMoveTo(x - 2 * u, y - 2 * u);
        FLine(4 * u, 4 * u);
        FMoveTo(x + 2 * u, y - 2 * u);
        FLine(-4 * u, 4 * u);
        FPenSize(1, 1);
        break;
    }
    case 13:
        FMoveTo(x - 6 * u, y);
        FLine(6 * u, 6 * u);
        FLine(6 * u, -6 * u);
        break;
    case 14: DessineGlypheA(x - R(3), y + R(4), 219); break;
    case 15: DessineGlypheA(x - R(3), y + R(4), 178); break;
    case 19: DessineGlypheA(x + R(2), y + R(2), 103); break;
    case 20:
        Segment(x, y - 3 * u, x, y + 3 * u);
        Segment(x - 3 * u, y, x + 3 * u, y);
        Segment(x - 2 * u, y - 2 * u, x + 2 * u, y + 2 * u);
        Segment(x - 2 * u, y + 2 * u, x + 2 * u, y - 2 * u);
        break;
    case 21:
        FMoveTo(x - 8 * u, y);
        for (int k = 0; k < 2; k++) {
            FLine(4 * u, 4 * u);
            FLine(4 * u, -4 * u);
        }
        break;
    case 28: DessineGlypheCentre(x, y + R(2), 126); break;
    case 29: DessineGlypheCentre(x, y, 249); break;
    case 30: DessineGlypheCentre(x, y, 84); break;
    // The four trill genres differ in the character written between the sign and its waves; 0
    // writes none.
    case 31: DessineTrilleMarque(0, a, x, y); break;
    case 32: DessineTrilleMarque(105, a, x, y); break;
    case 33: DessineTrilleMarque(73, a, x, y); break;
    case 34: DessineTrilleMarque(233, a, x, y); break;
    case 35:
        FMoveTo(x - 9 * u, y);
        for (int k = 0; k < 3; k++) {
            FLine(3 * u, 3 * u);
            FLine(3 * u, -3 * u);
        }
        break;
    case 36: DessineGlypheCentre(x, y + R(4), 109); break;
    case 37: DessineGlypheCentre(x, y + R(4), 77); break;
    case 38: DessineGlypheCentre(x, y + R(4), 181); break;
    case 39: DessineGlypheCentre(x, y + R(4), 160); break;
    // Genre 41 is the same cross as genre 40 with a pen four times as thick, hence the deliberate
    // fall into the next case.
    case 41: FPenSizeResolution(576, 4 * w, 4 * w); [[fallthrough]];
    case 40:
        FMoveTo(x - 4 * u, y);
        FLine(8 * u, 0);
        FMoveTo(x, y - 4 * u);
        FLine(0, 8 * u);
        break;
    case 42: DessineCercle(x, y, 2 * u, false); break;
    // Two mirrored strokes, each level for 5u and then rising 3u over the next 5u. They start 6u
    // either side of x and cross in the middle.
    case 43: {
        const int32_t aa = (int32_t)(5 * u), b = (int32_t)(6 * u), c = (int32_t)(3 * u);
        FMoveTo(x - b, y);
        FLine((float)aa, 0);
        FLine((float)aa, (float)-c);
        FMoveTo(x + b, y);
        FLine((float)-aa, 0);
        FLine((float)-aa, (float)-c);
        break;
    }
    case 44: DessineGlypheA(x - R(4), y + R(2), 179); break;
    case 45: DessineGlypheCentre(x, y, 148); break;
    case 46: DessineGlypheCentre(x, y, 149); break;
    case 49: DessineGlypheCentre(x, y, 85); break;
    case 50: DessineGlypheCentre(x, y + 0.5f - GetTaillePoliceMusique() / 7.0f, 117); break;
    // The genre gives the number of strokes: 51 draws one, 54 draws four.
    case 51: case 52: case 53: case 54: DessineTraitsTremolo(portee, (int16_t)(g - 50), x, y, s); break;
    case 55: DessineGlypheA(x - R(3), y + R(4), 94); break;
    case 56: DessineGlypheA(x - R(3), y + R(4), 118); break;
    // An angle with its point at the left, one side level and the other rising; genre 58 is its
    // mirror image.
    case 57:
        Segment(x - w6 / 2, y, x + w6 / 2, y - t3);
        Segment(x - w6 / 2, y, x + w6 / 2, y);
        break;
    case 58:
        Segment(x + w6 / 2, y, x - w6 / 2, y - t3);
        Segment(x + w6 / 2, y, x - w6 / 2, y);
        break;
    case 59: DessineTiretMarque(x, y, s); break;
    case 60: DessinePointMarque(x, y, s); break;
    // From here to genre 76, several marks combine two simple shapes placed at different heights.
    // The smaller y is the upper one: 61 has the dash over the dot, 62 the dot over the dash.
    case 61: DessineTiretMarque(x, y - 3 * u, s); DessinePointMarque(x, y, s); break;
    case 62: DessineTiretMarque(x, y, s); DessinePointMarque(x, y - 2 * u, s); break;
    case 63: DessineTInverseMarque(x, y, s); break;
    case 64: DessineTMarque(x, y, s); break;
    case 65: DessineTiretMarque(x, y - 3 * u, s); DessineAccentMarque(x, y + 3 * u, s); break;
    case 66: DessineTiretMarque(x, y + 3 * u, s); DessineAccentMarque(x, y - 3 * u, s); break;
    case 67: DessinePointMarque(x, y - 3 * u, s); DessineAccentMarque(x, y + 3 * u, s); break;
    case 68: DessinePointMarque(x, y + 3 * u, s); DessineAccentMarque(x, y - 3 * u, s); break;
    case 69: DessineTiretMarque(x, y - 5 * u, s); DessineGlypheA(x - 3 * u, y + 6 * u, 118); break;
    case 70: DessineTiretMarque(x, y - 5 * u, s); DessineGlypheA(x - 3 * u, y + 6 * u, 94); break;
    case 71: DessineGlypheA(x - 3 * u, y + 4 * u, 232); break;
    case 72: DessineGlypheA(x - R(3), y + R(4), 172); break;
    case 73: DessineTMarque(x, y - 2 * u, s); DessineTiretMarque(x, y + u, s); break;
    case 74: DessineTiretMarque(x, y - 2 * u, s); DessineTInverseMarque(x, y + u, s); break;
    case 75: DessineTMarque(x, y - 2 * u, s); DessineAccentMarque(x, y + 3 * u, s); break;
    case 76: DessineTInverseMarque(x, y + 4 * u, s); DessineAccentMarque(x, y - 2 * u, s); break;
    case 94: DessineAccentMarque(x, y, s); break;
    case 95: DessineGlypheA(x, y, 44); break;
    case 96:
        Segment(x - u, y + 2 * u, x + 5 * u, y - 10 * u);
        Segment(x + 3 * u, y + 2 * u, x + 9 * u, y - 10 * u);
        break;
    case 97: DessineBoucleMarque(x, y, u); break;
    case 98: DessineArpegeMarque(a, x, y, s, u); break;
    case 99:
        DessineTexteStyleMarque(portee, (const char *)m->donnees, 0, (int16_t)m->police, FaceMarque(m),
                                AngleMarque(m), true, x, y, TailleMarque(m));
        break;
    case 100: DessineTexteLigneMarque(portee, m, xNote, yNote, x, y, s, u); break;
    case 101: DessineGlypheA(x, y + 0.5f + GetTaillePoliceMusique() / 23.0f, 137); break;
    case 102: DessineGlypheA(x, y + 0.5f - GetTaillePoliceMusique() / 29.0f, 138); break;
    // Genre 104 is filled, 103 is an outline. The radius is 4/72 inch on a staff and 40 percent of
    // the text size without one, but at least 1.
    case 103: case 104: {
        int32_t r = portee ? (int32_t)R(4) : (int32_t)(0.4f * TailleMarque(m));
        if (r <= 0)
            r = 1;
        DessineCercle(x, y, (float)r, g == 104);
        break;
    }
    // An open-topped frame drawn in one path: down, across, up. The pen is made 32 times taller
    // for the crossing, which gives the thick base between thin sides.
    case 105: {
        const float k = s / 72;
        FPenSizeResolution(576, 8 * k, k);
        FMoveTo(x - 4 * u, y - 2 * u);
        FLine(0, 5 * u);
        FPenSizeResolution(576, 8 * k, 32 * k);
        FLine(8 * u, 0);
        FPenSizeResolution(576, 8 * k, k);
        FLine(0, -5 * u);
        break;
    }
    case 106: DessineGraphiqueMarque(portee, m, x, y); break;
    case 107: {
        FPenSizeResolution(576, 2 * w, 2 * w);
        // Rect fields run top, left, bottom, right: the square is 8u wide and stands on y.
        Rect r = {(int16_t)(y - 8 * u), (int16_t)(x - 4 * u), (int16_t)y, (int16_t)(x + 4 * u)};
        _FrameRect(&r);
        break;
    }
    // An arrow rising 10u from y. The pen returns to the tip before each barb.
    case 108: {
        const float h = 10 * u;
        Segment(x, y, x, y - h);
        FMoveTo(x, y - h);
        FLine(-h / 6, h / 4);
        FMoveTo(x, y - h);
        FLine(h / 6, h / 4);
        break;
    }
    // The same arrow pointing down, with its tip at y.
    case 109: {
        const float h = 10 * u;
        Segment(x, y - h, x, y);
        FLine(-h / 6, -h / 4);
        FLineTo(x, y);
        FLine(h / 6, -h / 4);
        break;
    }
    case 110: DessineArcLibreMarque(portee, m, x, y); break;
    default: break;  // 0, 47, 48, 77 to 82: no shape
    }
}

// Draws one mark at (x, y); xNote and yNote serve the kind that ties a line to its note. The
// foreground colour is given back at the end, but the pen size stays as the last shape left it.
void DessineMarque(PorteeHdl portee, int32_t, EltPortee *, MarqueElement *marque, AttributsElement *attributs,
                   float xNote, float yNote, float x, float y, float s)
{
    if (!marque)
        return;
    // Drawing may allocate: work on a copy.
    MarqueElement m = *marque;
    RGBColor avant;
    GetForeColor(&avant);
    const float w = ReglagesGraphiquesCourants.ReglagesEffets[0];
    // The pen's default width comes from the engraving setting, in 576ths of an inch. Shapes
    // needing another width set it themselves.
    FPenSizeResolution(576, w, w);
    CouleurMarque(portee, &m);
    DessineFormeMarque(portee, &m, attributs, xNote, yNote, x, y, s);
    // The frame needs a staff, since the rectangle is computed from it.
    if (EncadreMarque(&m) && portee) {
        LongRect r;
        GetRectMarque(portee, &m, (int32_t)x, (int32_t)y, &r, attributs);
        // The shape may have left a thick pen, so the frame starts again from the standard one.
        PenNormal();
        ForeColor(341);
        LongFrameRect(&r);
    }
    RGBForeColor(&avant);
}

// Draws the marks of element i, whose attributes sit at index attributs. A missing table, the
// no-attribute value or an index outside the table means there is nothing to draw.
void DessineMarquesElement(PorteeHdl portee, int32_t i, EltPortee *element, uint8_t tablature, int16_t attributs,
                           int16_t x, int16_t y)
{
    if (!portee || !element || (uint16_t)attributs == kPasDAttribut || attributs < 0 ||
        attributs >= (*portee)->nbAttributs || !(*portee)->attributs)
        return;
    const AttributsElement *a = &((const AttributsElement *)*(*portee)->attributs)[attributs];
    if (!a->marques)
        return;
    const int16_t n = GetNbMarques(a->marques);
    const Boolean cachees = AfficheMarquesCachees((*portee)->partition);
    const float s = (float)(*portee)->taillePortee;
    for (int16_t j = 0; j < n; j++) {
        // The attribute table is read again at each turn, because drawing the previous mark may
        // have moved it or changed the number of marks; the count is tested again for the same
        // reason.
        a = &((const AttributsElement *)*(*portee)->attributs)[attributs];
        if (!a->marques || j >= GetNbMarques(a->marques))
            break;
        MarqueElement m = ((const MarqueElement *)*a->marques)[j];
        // Genre 0 ends the list, even if the table has room for more.
        if (m.genre == 0)
            break;
        if (CacheMarque(&m) && !cachees)
            continue;
        // The note's position is the starting value; PositionMarqueVisible replaces it with the
        // mark's own, or returns false for a mark not to be drawn.
        int32_t xa = x, ya = y;
        if (!PositionMarqueVisible(true, portee, element, i, j, x, y, tablature, &xa, &ya, attributs))
            continue;
        // A percentage in which 0 means full size: staff size 96 with 75 selects the music font at
        // 72.
        const int32_t pourcent = element->octet5 ? element->octet5 : 100;
        // Selected again for each mark, because a text mark leaves its own font in the port.
        SelectPoliceMusique(portee, (int16_t)((*portee)->taillePortee * pourcent / 100));
        // A copy on the stack, so the pointer handed to DessineMarque stays valid if the table
        // moves meanwhile.
        AttributsElement copie = *a;
        DessineMarque(portee, i, element, &m, &copie, (float)x, (float)y, (float)xa, (float)ya, s);
    }
}
