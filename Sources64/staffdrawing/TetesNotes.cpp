// Note heads, note and rest figures, ledger lines and the ambitus. Glyph
// heads are music-font characters drawn at the pen; drawn heads are
// polygons sized from the staff's head width; picture heads are outlines
// from the application's resources drawn into the head's rectangle.
#include "BreLiaisonCoule.h"
#include "TetesNotes.h"

#include "AttributsElement.h"
#include "ArithmetiqueMesures.h"
#include "BreGroupesLies.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "FiguresNotes.h"
#include "MouseKeys.h"
#include "Polygons.h"
#include "PorteeStandard.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "TablesMesures.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "Hampes.h"
#include "TeloTypes.h"

#include <cmath>
#include <cstring>

enum {
    kGlypheCarree = 0x57,
    kGlypheQuadrupleRonde = 0xDD,
    kGlypheNoire = 0xCF,
    kGlyphePoint = 0x2E,
    kGlypheParentheseOuvrante = '(',
    kGlypheParentheseFermante = ')',
    kGlypheSilenceMesures = 0xD4,
    kGlypheSilenceCarree = 0xD0,
    kGlypheSilencePause = 0xB7,
    kGlypheSilenceDemiPause = 0xEE,
    kGlypheSoupir = 0xCE,
    kGlypheSoupirAncien = 0xD5,
    kGlypheDemiSoupir = 0xE4,
    kGlypheQuartDeSoupir = 0xC5,
    kGlypheHuitiemeDeSoupir = 0xA8,
    kGlypheSeiziemeDeSoupir = 0xF4,
    kHauteurSilenceMesures = -3,
    kCouleurGrisee = 247,
    kStyleAmbitusDefaut = 5,
    // Sentinel from GlypheAlteration for a code with no accidental glyph; callers compare with it
    // before drawing.
    kPasDAlteration = 0xFF
};

// Staff space used when the staff's own is zero. DessineFigureNote writes it into the staff, so it
// stays there after the call.
static const float kEspacementParDefaut = 6.0f;

// Stretches the shared stem box to take in (x, y). It can just grow here, so the box covers
// whatever has been added since its limits were last set.
static void AgranditBoiteHampes(float x, float y)
{
    if (x > HampeXMax)
        HampeXMax = x;
    if (x < HampeXMin)
        HampeXMin = x;
    if (y > HampeYMax)
        HampeYMax = y;
    if (y < HampeYMin)
        HampeYMin = y;
}

// ---------------------------------------------------------------------------
// Head shapes

// Glyphs of the glyph shapes: black, half, whole.
struct GlyphesTete {
    // Shapes without a whole-note glyph of their own repeat the half-note code in ronde.
    uint8_t noire, blanche, ronde;
};

// Fills g and returns true for shapes drawn as characters. It returns false for 5, 7 and 14 to 25,
// which DessineTeteNote leaves empty (7) or passes to TeteDessinee.
static Boolean GlyphesForme(int16_t forme, uint8_t versBas, GlyphesTete *g)
{
    switch (forme) {
    case 1: *g = {0xD1, 0xB1, 0xB1}; return true;
    case 2: *g = {0xE2, 0xE1, 0xE1}; return true;
    case 3: *g = {0xC0, 0xB6, 0xB6}; return true;
    case 4: *g = {0x2B, 0xAB, 0xAB}; return true;
    case 6: *g = {0x9F, 0x9E, 0x9E}; return true;
    case 8: *g = versBas ? GlyphesTete{0xCC, 0xCD, 0xF7} : GlyphesTete{0xCA, 0xCB, 0xF5}; return true;
    case 9: *g = {0x85, 0x86, 0x87}; return true;
    case 10: *g = {0xFD, 0xFC, 0xFE}; return true;
    case 11: *g = {0x99, 0x9A, 0x9A}; return true;
    case 12: *g = versBas ? GlyphesTete{0x9C, 0x9B, 0x9B} : GlyphesTete{0x88, 0x9D, 0x9D}; return true;
    case 13: *g = {0xE1, 0xE1, 0xE1}; return true;
    // One step along from the ordinary set {0xCF, 0xFA, 0x77}: a black value gets the ordinary
    // half head, a half the ordinary whole head, and a whole the kGlypheCarree character.
    case 26: *g = {0xFA, 0x77, 0x57}; return true;
    case 27: *g = {0xCF, 0xCF, 0xCF}; return true;
    default:
        // Shape 0 and numbers outside 1 to 27 fall back to ordinary heads, so an out-of-range
        // shape still draws a note. Shapes in range but without a case must return false to reach
        // the other drawing paths.
        if (forme < 0 || forme > 27 || forme == 0) {
            *g = {0xCF, 0xFA, 0x77};
            return true;
        }
        return false;
    }
}

// Exact comparison with the undotted values. Breves and longer count as filled here, so among
// drawn heads just half and whole notes come out hollow.
static Boolean EstValeurCreuse(int32_t valeur) { return valeur == kValeurRonde || valeur == kValeurBlanche; }

static int16_t E(int32_t v) { return (int16_t)EchelleResolution(v); }

// A closed polygon from (x, y) through the relative steps, framed with a
// 1/72-inch pen for hollow values, else filled black.
static void TracePolygone(int16_t x, int16_t y, const int16_t (*pas)[2], int32_t n, Boolean creuse)
{
    // While the polygon is open, QuickDraw records the lines instead of drawing them. The null
    // test waits until after ClosePoly so that opening and closing stay paired.
    PolyHandle poly = OpenPoly();
    _MoveTo(x, y);
    for (int32_t i = 0; i < n; i++)
        Line(pas[i][0], pas[i][1]);
    _LineTo(x, y);
    ClosePoly();
    if (!poly)
        return;
    if (creuse) {
        PenCouleurResolution(1, 1, 72, -1);
        FramePoly(poly);
    } else {
        // The black pattern paints in the current foreground colour, so a filled head follows the
        // colour set by the caller.
        FillPoly(poly, &qd.black);
    }
    KillPoly(poly);
}

// Draws the shapes that have no glyph. Each branch sets the pen itself before leaving, since
// tracing moves it and DessineNote measures the dots from where it ends up.
static void TeteDessinee(PorteeHdl portee, int16_t forme, int32_t valeur, uint8_t versBas, int16_t echelle, int16_t x,
                         int16_t y)
{
    int16_t w;
    if (portee)
        w = (int16_t)((int32_t)((*portee)->largeurTeteFenetre * (float)echelle * 0.01f) - E(1));
    else
        w = (int16_t)((CharWidth((char)kGlypheNoire) * 613 + 356) / 713 - E(1));
    int16_t h = (int16_t)(w / 2);
    const Boolean creuse = EstValeurCreuse(valeur);
    // Upward heads of shapes 20 and 21 start one unit further right, as the upward pictures do
    // below.
    const int16_t x1 = versBas ? x : (int16_t)(x + E(1));
    switch (forme) {
    case 5: {
        int16_t W = (int16_t)(w + E(1));
        const int16_t h0 = h;
        // The framing pen hangs right of and below its path, so a hollow square is traced one unit
        // smaller to cover about the same area. With w = 8 and a scale of one, the filled square
        // is 9 by 8 and the hollow path 8 by 7.
        if (creuse) {
            W = (int16_t)(W - E(1));
            w = (int16_t)(w - E(1));
            h = (int16_t)(w / 2);
        }
        const int16_t pas[3][2] = {{W, 0}, {0, w}, {(int16_t)-W, 0}};
        TracePolygone(x, (int16_t)(y - h), pas, 3, creuse);
        // h0 keeps the half height from before the hollow reduction. In the example above h0 is 4
        // and h is 3, so the pen ends one unit above y; for a filled square it ends at y.
        _MoveTo((int16_t)(x + (versBas ? E(9) : E(10))), (int16_t)(y - h0 + h));
        return;
    }
    case 14: {
        // A trapezoid whose slanted sides each lean by a third of w. With w = 9, the downward form
        // is 6 wide at the top and 12 at the bottom; the upward form swaps the two.
        const int16_t t = (int16_t)(w / 3);
        if (versBas) {
            const int16_t pas[3][2] = {{(int16_t)-t, w}, {(int16_t)(w + t), 0}, {(int16_t)-t, (int16_t)-w}};
            TracePolygone((int16_t)(x - t), (int16_t)(y - h), pas, 3, creuse);
            _MoveTo((int16_t)(x - t + E(8)), y);
        } else {
            const int16_t pas[3][2] = {{t, w}, {(int16_t)(w - t), 0}, {t, (int16_t)-w}};
            TracePolygone((int16_t)(x + t), (int16_t)(y - h), pas, 3, creuse);
            _MoveTo((int16_t)(x + t + E(10)), y);
        }
        return;
    }
    case 16: {
        const int16_t H = (int16_t)(w + E(2));
        // A triangle lying on its side: the downward form has its point at the left edge x, the
        // upward one at the right. Both have the point at height y and an upright side of length
        // H.
        if (versBas) {
            const int16_t pas[2][2] = {{w, (int16_t)(-H / 2)}, {0, H}};
            TracePolygone(x, y, pas, 2, creuse);
            _MoveTo((int16_t)(x + E(8)), y);
        } else {
            const int16_t apex = (int16_t)(x + E(1) + w);
            const int16_t pas[2][2] = {{(int16_t)-w, (int16_t)(-H / 2)}, {0, H}};
            TracePolygone(apex, y, pas, 2, creuse);
            _MoveTo(apex, y);
        }
        return;
    }
    case 20: {
        // A right-angled triangle with the square corner at top left. The pen is put back on that
        // corner, h above the centre, not to the right of the head.
        const int16_t pas[2][2] = {{w, 0}, {(int16_t)-w, w}};
        TracePolygone(x1, (int16_t)(y - h), pas, 2, creuse);
        _MoveTo(x1, (int16_t)(y - h));
        return;
    }
    case 21: {
        // A square whose top edge dips in a V: the first step of (h, h) from y - h brings the
        // point of the notch down to the centre y.
        const int16_t pas[4][2] = {{h, h}, {h, (int16_t)-h}, {0, w}, {(int16_t)-w, 0}};
        TracePolygone(x1, (int16_t)(y - h), pas, 4, creuse);
        _MoveTo(x1, (int16_t)(y - h));
        return;
    }
    default:
        break;
    }

    Rect r;
    _SetRect(&r, x, (int16_t)(y - h), (int16_t)(x + w), (int16_t)(y + h));
    if (forme == 24) {
        // A negative inset enlarges the rectangle, so the circle stands one unit outside the plain
        // head box on all sides.
        InsetRect(&r, (int16_t)-E(1), (int16_t)-E(1));
        const float u = EchelleResolutionFloat(1.0f);
        // The cross stops one pen width inside the left and top but two inside the right and
        // bottom, because the pen draws to the right of and below its position.
        FPenSize(u, u);
        FMoveTo((float)r.left + u, (float)r.top + u);
        FLineTo((float)r.right - 2.0f * u, (float)r.bottom - 2.0f * u);
        FMoveTo((float)r.right - 2.0f * u, (float)r.top + u);
        FLineTo((float)r.left + u, (float)r.bottom - 2.0f * u);
        FrameOval(&r);
        _MoveTo(x, y);
        return;
    }
    int16_t numero;
    // Pictures with a hollow version are stored in pairs, filled first and hollow next. Shape 17
    // pointing up for a half note gives 20008 + 1 = 20009. Shapes 22, 23 and 25 use one picture
    // for every value and direction.
    const int16_t creux = creuse ? 1 : 0;
    switch (forme) {
    case 15: numero = (int16_t)(versBas ? 20000 + creux : 20014 + creux); break;
    case 17: numero = (int16_t)(versBas ? 20002 + creux : 20008 + creux); break;
    case 18: numero = (int16_t)(versBas ? 20004 + creux : 20010 + creux); break;
    case 19: numero = (int16_t)(versBas ? 20006 + creux : 20012 + creux); break;
    case 22: numero = 20016; break;
    case 23: numero = 20017; break;
    case 25: numero = 20019; break;
    default:
        _MoveTo(x, y);
        return;
    }
    if (forme == 22 || forme == 23) {
        InsetRect(&r, (int16_t)-E(1), (int16_t)-E(1));
    } else if (forme == 25) {
        // Shape 25 is flattened to half height around the centre. With y = 100, h = 4 and a scale
        // of one, the box 96 to 104 becomes 96 to 100, moves to 98 to 102, then grows to 97 to
        // 103. The shift reads r.top, so it must be worked out before the rectangle moves.
        const int16_t milieu = (int16_t)((r.top + r.bottom + 1) / 2);
        r.bottom = milieu;
        _OffsetRect(&r, (int16_t)-E(1), (int16_t)(milieu - E(2) - r.top));
        InsetRect(&r, (int16_t)-E(2), (int16_t)-E(1));
    } else if (!versBas) {
        _OffsetRect(&r, E(1), 0);
    }
    // If the picture can't be loaded nothing is drawn, but the pen still moves past the box, so
    // dots keep their place. The resource is released after each head and fetched again for the
    // next.
    Handle picture = GetPicture(numero);
    if (picture) {
        DessinePict2Couleur(picture, &r, nullptr, 0.0f);
        ReleaseResource(picture);
    }
    _MoveTo(r.right, y);
}

void DessineTeteNote(PorteeHdl portee, int16_t forme, int32_t valeur, uint8_t versBas, int16_t echelle, int16_t x,
                     int16_t y)
{
    // Shape 7 is an invisible head. The pen stays at the left edge, so dots measured from it start
    // there and not after a head's width.
    if (forme == 7) {
        _MoveTo(x, y);
        return;
    }
    GlyphesTete g;
    if (GlyphesForme(forme, versBas, &g)) {
        _MoveTo(x, y);
        // Black is the default for values not listed. The two longest values replace the shape's
        // own glyph, so a breve looks the same in every glyph shape. The comparisons are exact: a
        // dotted value passed here would give a black head.
        uint8_t code = g.noire;
        if (valeur == kValeurRonde)
            code = g.ronde;
        else if (valeur == kValeurBlanche)
            code = g.blanche;
        else if (valeur == kValeurCarree)
            code = kGlypheCarree;
        else if (valeur == kValeurQuadrupleRonde)
            code = kGlypheQuadrupleRonde;
        DessineSymboleMusique(code);
        return;
    }
    TeteDessinee(portee, forme, valeur, versBas, echelle, x, y);
}

// ---------------------------------------------------------------------------
// Figures

static void GlypheA(uint8_t code, int32_t x, int32_t y)
{
    _MoveTo((int16_t)x, (int16_t)y);
    DessineSymboleMusique(code);
}

// Thickness of ledger lines in screen units.
static float EpaisseurLignesSupp(void)
{
    // The setting counts in 1/288 inch, a quarter of a point: at a resolution of 72, a setting of
    // 4 gives a thickness of 1.
    return (float)GetResolution() * (float)ReglagesGraphiquesCourants.ReglagesLignes[3] / 288.0f;
}

// A rest away from the staff lines, or outside the staff, gets a short
// ledger line of its own.
static Boolean SilenceHorsLigne(int32_t y, int32_t yB, float sp)
{
    // yB is the bottom line and the top one lies 4 * sp above it. With sp = 8 and yB = 100, y = 84
    // is on a line and gives false, while y = 88 is 4 units from the nearest line and gives true.
    // Less than one unit of drift is tolerated.
    const float dy = (float)(y - yB);
    const float ecart = fabsf(roundf(dy / sp) * sp - dy);
    return ecart >= 1.0f || y > yB || (float)y < (float)yB - 4.0f * sp;
}

static void LigneSuppCourte(PorteeHdl portee, int32_t x, float y)
{
    // On whole rows, as the staff's lines.
    const float t = EpaisseurLignesSupp();
    DessineLigneSupplementaire(portee, (float)(x - E(2)), (float)E(12), GetHautTraitFenetre(y, t),
                               GetEpaisseurTraitFenetre(t));
}

static int16_t TailleMusique(PorteeHdl portee, int32_t echelle)
{
    // echelle and the staff size are both percentages: 80 on a staff of 50 selects size 40.
    return (int16_t)((float)echelle * (float)(*portee)->taillePortee * 0.01f);
}

// Draws the dots starting from the pen left by the rest glyph or its closing parenthesis, so
// nothing may move the pen in between. Unlike note dots, these are drawn at once.
static void PointsSilence(PorteeHdl portee, const FigureNote *figure, int16_t echelle, int32_t monteePoints,
                          int16_t dxPoints, int16_t dyPoints)
{
    if (figure->points <= 0)
        return;
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    const int16_t taillePoints = g.ReglagesSymboles[5];
    // Dots may have a size of their own. The font is switched for them and the figure's size
    // selected again at the end, so later glyphs are not drawn at dot size.
    if (taillePoints != 100)
        SelectPoliceMusique(portee, (int16_t)((float)taillePoints * (float)echelle / 100.0f *
                                              (float)(*portee)->taillePortee * 0.01f));
    // The dot settings are in sixths of a unit, scaled before the division: a setting of 12 at a
    // scale of one moves the pen by 2.
    Move((int16_t)(E(g.ReglagesSymboles[1]) / 6), (int16_t)(E(g.ReglagesSymboles[4]) / 6));
    Move(0, (int16_t)-monteePoints);
    Move(E(dxPoints), E(dyPoints));
    for (int16_t i = 0; i < figure->points; i++) {
        DessineSymboleMusique(kGlyphePoint);
        Move((int16_t)(E(g.ReglagesSymboles[2]) / 6), 0);
    }
    SelectPoliceMusique(portee, TailleMusique(portee, echelle));
}

static int16_t DessineSilence(PorteeHdl portee, int32_t mesure, int16_t x, int16_t y, FigureNote *figure,
                              int16_t hauteur, int16_t echelle, int16_t forme, uint8_t silenceMesure,
                              int16_t dxPoints, int16_t dyPoints, uint8_t parentheses, int32_t yB, float sp,
                              Boolean surLigne)
{
    const float demi = sp / 2.0f;
    // Dots of a rest centred on a line are raised half a space so that they fall between two
    // lines.
    int32_t montee = surLigne ? (int32_t)demi : 0;
    // A base value of -1 marks a rest for the whole measure. The glyph is drawn for one special
    // hauteur; with another negative hauteur nothing appears.
    if (silenceMesure && figure->valeurBase == -1) {
        if (hauteur == kHauteurSilenceMesures) {
            PartitionHdl partition = (*portee)->partition;
            // x is where the notes begin, so taking off their start offset returns to the
            // measure's left edge before half the width is added. For a width of 200 and an offset
            // of 30 at a scale of one, the glyph goes to x + 100 - 30 - 7 = x + 63.
            GlypheA(kGlypheSilenceMesures,
                    x + GetLargeurMesure(partition, mesure) / 2 - GetDebutNotesMesureBrut(partition, (int16_t)mesure) - E(7),
                    y + 1);
        }
        return x;
    }
    // Hidden rests also clear the dot count in the caller's figure, so code that reads it
    // afterwards finds no dots.
    if ((*portee)->cacheSilences) {
        figure->points = 0;
        return x;
    }
    if (parentheses)
        GlypheA(kGlypheParentheseOuvrante, x - LargeurSymboleMusique(kGlypheParentheseOuvrante),
                (int32_t)((float)y + sp));
    const int32_t d = figure->valeurBase;
    // Values are tested by range, so one lying between two named values takes the shorter one's
    // rest: 30240 gives the eighth rest. A nonzero shape draws the whole rest whatever the value,
    // and loses its dots.
    const Boolean ronde = forme != 0 || (d >= kValeurRonde && d < kValeurCarree);
    if (forme != 0)
        figure->points = 0;
    if (ronde || (d >= kValeurBlanche && d < kValeurRonde)) {
        const Boolean horsLigne = SilenceHorsLigne(y, yB, sp);
        if (ronde) {
            if (horsLigne)
                LigneSuppCourte(portee, x, (float)(y - E(6)));
            // The whole rest is placed about one space higher than the half rest, less 9% of the
            // font size. With size 32 and sp = 8 the correction is -5, giving y - 4. Its ledger
            // line is raised by E(6) to match.
            GlypheA(kGlypheSilencePause, x, y + 1 + (int32_t)(0.09f * (float)GetTaillePoliceMusique() - sp));
        } else {
            if (horsLigne)
                LigneSuppCourte(portee, x, (float)y);
            GlypheA(kGlypheSilenceDemiPause, x, y + 1);
        }
    } else if (d >= kValeurCarree) {
        GlypheA(kGlypheSilenceCarree, x, y + 1 - (int32_t)(sp / 2.0f));
    } else if (d >= kValeurNoire) {
        GlypheA(ReglagesGraphiquesCourants.AncienSoupir ? kGlypheSoupirAncien : kGlypheSoupir, x, y + 1);
    } else if (d >= kValeurCroche) {
        GlypheA(kGlypheDemiSoupir, x, y + 1 - (int32_t)(sp / 2.0f));
        // This glyph was drawn half a space higher and the pen stayed at that height, so the dots'
        // own raise is reduced by as much. On a line with sp = 8, the dots end at y - 3 as for the
        // other rests.
        montee -= (int32_t)demi;
    } else if (d >= kValeurDoubleCroche) {
        GlypheA(kGlypheQuartDeSoupir, x, y + 1);
    } else if (d >= kValeurTripleCroche) {
        GlypheA(kGlypheHuitiemeDeSoupir, x, y + 1);
    } else if (d >= kValeurQuadrupleCroche) {
        GlypheA(kGlypheSeiziemeDeSoupir, x, y + 1);
    } else {
        // Values below 2520 have no single glyph here and are passed on rounded down to 1260 or
        // 630, or as 315 for anything shorter.
        _MoveTo(x, (int16_t)(y + 1));
        DessineCrochetsEmpiles(d >= kValeurQuintupleCroche  ? kValeurQuintupleCroche
                            : d >= kValeurSextupleCroche ? kValeurSextupleCroche
                                                         : kValeurSeptupleCroche);
    }
    if (parentheses) {
        GlypheA(kGlypheParentheseFermante, (int32_t)((float)x + figure->largeurTete), (int32_t)((float)y + sp));
        // The parenthesis was drawn one space below y, so the pen goes back up before the dots are
        // placed.
        Move(0, (int16_t)-(int32_t)sp);
    }
    PointsSilence(portee, figure, echelle, montee, dxPoints, dyPoints);
    return x;
}

// Ledger lines from the note's staff position towards the staff, until a
// drawn staff line or the staff's edge.
static void LignesSupplementaires(PorteeHdl portee, int16_t x, int16_t y, int16_t forme, float largeur,
                                  float extension, int32_t yB, float sp)
{
    const int32_t debord = (*portee)->debordLignesSupp;
    // A zero overhang turns ledger lines off altogether; any other value is brought up to at least
    // one screen unit.
    if (debord == 0)
        return;
    int32_t o = E(debord);
    if (o < E(1))
        o = E(1);
    const int32_t xs = forme == 14 ? x + E(3) : x;
    // k counts lines upwards from 0 at the bottom line, with 4 at the top one. The 0.2 lets a head
    // slightly short of a line still count as reaching it: with sp = 8 and y 47 units above yB,
    // 5.875 + 0.2 gives 6.
    int32_t k;
    if (y <= yB)
        k = (int32_t)floorf((float)(yB - y) / sp + 0.2f);
    else
        k = -(int32_t)floorf((float)(y - yB) / sp + 0.2f);
    const int32_t cible = k >= 4 ? 0 : 4, pas = k >= 4 ? -1 : 1;
    const float t = EpaisseurLignesSupp();
    const float longueur = (float)(int32_t)(largeur + extension + 2.0f * (float)o);
    for (int32_t position = k; position != cible && !GetLignePorteeVisible(portee, (int16_t)position);
         position += pas)
        DessineLigneSupplementaire(portee, (float)(xs - o), longueur,
                                   GetHautTraitFenetre(GetYTraitLignePortee(portee, position), t),
                                   GetEpaisseurTraitFenetre(t));
}

static void DessineNote(PorteeHdl portee, int16_t x, int16_t y, FigureNote *figure, int16_t codeAlteration,
                        int16_t echelle, int16_t forme, uint8_t versBas, uint8_t pointsDessous, int16_t *xAlteration,
                        int16_t dxPoints, int16_t dyPoints, uint8_t parentheses, int32_t yB, float sp, Boolean surLigne,
                        const RGBColor *couleurAvant)
{
    // A positive value raises the dots. With sp = 8, a head on a line has its dots 4 up, or 4 down
    // with pointsDessous; a head in a space has them level, or 8 down.
    int32_t decalagePoints;
    if (surLigne)
        decalagePoints = pointsDessous ? (int32_t)(-sp / 2.0f) : (int32_t)(sp / 2.0f);
    else
        decalagePoints = pointsDessous ? (int32_t)-sp : 0;
    const float largeur = figure->largeurTete;
    // Wider heads need longer ledger lines: for a head width of 10, a whole note adds 3 and a
    // breve about 8.3.
    float extension = 0;
    if (figure->valeurBase == kValeurRonde)
        extension = (float)(int32_t)(largeur / 3.0f);
    else if (figure->valeurBase == kValeurCarree)
        extension = 0.8333334f * largeur;
    LignesSupplementaires(portee, x, y, forme, largeur, extension, yB, sp);
    int16_t xAlt = codeAlteration != kCodeSansAlteration ? (int16_t)(int32_t)((float)x - largeur) : (int16_t)0;
    // Set again after the ledger lines, so the head takes the caller's colour whatever colour they
    // were drawn in.
    RGBForeColor(couleurAvant);
    if (parentheses) {
        const int32_t yp = (int32_t)((float)y + (float)echelle * 0.01f * sp);
        GlypheA(kGlypheParentheseOuvrante, x - LargeurSymboleMusique(kGlypheParentheseOuvrante), yp);
        DessineTeteNote(portee, forme, figure->valeurBase, versBas, echelle, x, (int16_t)(y + 1));
        GlypheA(kGlypheParentheseFermante, (int32_t)((float)x + largeur), yp);
        Move(0, (int16_t)-(int32_t)sp);
        xAlt = (int16_t)(xAlt - CharWidth((char)kGlypheParentheseOuvrante));
    } else {
        DessineTeteNote(portee, forme, figure->valeurBase, versBas, echelle, x, (int16_t)(y + 1));
    }
    if (xAlteration)
        *xAlteration = xAlt;
    if (figure->points != 0) {
        // The dots are not drawn here. Their start is measured from the pen left by the head or
        // closing parenthesis and stored in the figure; with no dots, xPoints and yPoints keep
        // their old values.
        Move((int16_t)(E(ReglagesGraphiquesCourants.ReglagesSymboles[0]) / 6), 0);
        Move(0, (int16_t)-decalagePoints);
        Point pen;
        GetPen(&pen);
        figure->xPoints = pen.h + E(dxPoints);
        figure->yPoints = pen.v + E(dyPoints);
    }
}

int16_t DessineFigureNote(PorteeHdl portee, int32_t mesure, int16_t x, int16_t y, FigureNote *figure,
                          int16_t codeAlteration, uint8_t decale, uint8_t dessine, int16_t hauteur, int16_t echelle,
                          int16_t forme, uint8_t versBas, uint8_t pointsDessous, uint8_t silenceMesure,
                          int16_t *xAlteration, int16_t dxPoints, int16_t dyPoints, uint8_t parentheses)
{
    if (!portee || !figure)
        return x;
    RGBColor couleurAvant;
    // Read before anything is drawn, since DessineNote must restore this colour after the ledger
    // lines.
    GetForeColor(&couleurAvant);
    SelectPoliceMusique(portee, TailleMusique(portee, echelle));
    // The box grows even when dessine is 0, which makes such a call a measuring pass. It takes in
    // the position before the shift and the right edge after it, so a displaced head is covered
    // too.
    AgranditBoiteHampes((float)x, (float)y);
    // The shift applies just to notes with an accidental; rests and notes coded
    // kCodeSansAlteration stay at x.
    if (decale && codeAlteration != kCodeSansAlteration && hauteur >= 0)
        x = (int16_t)(int32_t)((float)x + figure->largeurTete);
    AgranditBoiteHampes((float)x + figure->largeurTete, (float)y);
    if (!dessine)
        return x;
    const int32_t yB = (*portee)->bornes.top + (*portee)->ligneBaseFenetre;
    if ((*portee)->interligneFenetre == 0)
        (*portee)->interligneFenetre = kEspacementParDefaut;
    const float sp = (*portee)->interligneFenetre;
    const float demi = sp / 2.0f;
    // Counts half spaces from the bottom line, rounded to the nearest: even is on a line, odd is
    // in a space. With sp = 8 and yB = 100, y = 88 gives -3, a space. Comparing the remainder with
    // zero also works for negative counts.
    const int32_t rang = (int32_t)floorf((float)(y - yB) / demi + 0.5f);
    const Boolean surLigne = (rang % 2) == 0;
    if (hauteur < 0)
        return DessineSilence(portee, mesure, x, y, figure, hauteur, echelle, forme, silenceMesure, dxPoints,
                              dyPoints, parentheses, yB, sp, surLigne);
    DessineNote(portee, x, y, figure, codeAlteration, echelle, forme, versBas, pointsDessous, xAlteration, dxPoints,
                dyPoints, parentheses, yB, sp, surLigne, &couleurAvant);
    return x;
}

void DessineLignesSupplementairesTete(PorteeHdl portee, int16_t x, int16_t y, float largeur, int32_t valeur)
{
    // There is no fallback spacing here: a staff whose window spacing is not yet set gets no
    // ledger lines, and the test also prevents a division by zero.
    if (!portee || (*portee)->interligneFenetre <= 0)
        return;
    const int32_t yB = (*portee)->bornes.top + (*portee)->ligneBaseFenetre;
    float extension = 0;
    if (valeur == kValeurRonde)
        extension = (float)(int32_t)(largeur / 3.0f);
    else if (valeur == kValeurCarree)
        extension = 0.8333334f * largeur;
    LignesSupplementaires(portee, x, y, 0, largeur, extension, yB, (*portee)->interligneFenetre);
}

// ---------------------------------------------------------------------------
// Ambitus

static uint8_t GlypheAlteration(int16_t code)
{
    // The codes come from three bits, 0 to 7. Code 2 is kCodeSansAlteration and, like 6 and 7, has
    // no glyph.
    switch (code) {
    case 0: return 0x6E;
    case 1: return 0x23;
    case 3: return 0x62;
    case 4: return 0xDC;
    case 5: return 0xBA;
    default: return kPasDAlteration;
    }
}

// Builds a temporary element and figure so that a bare pitch goes through the same placing and
// drawing as a real note. Zeroed fields give a base value of 0, hence a black head, and no dots.
// It returns 0 when there is no staff or no GetYNote procedure.
int32_t DessineNoteAmbitus(PorteeHdl portee, int16_t x, int16_t hauteur)
{
    if (!portee || !(*portee)->procs.GetYNote)
        return 0;
    EltPortee element;
    memset(&element, 0, sizeof element);
    // The pitch is stored in 8 signed bits, so it must not exceed 127. The empty-group value 9999
    // would not fit, and DessineAmbitus stops before passing it.
    element.hauteur = (int8_t)hauteur;
    FigureNote figure;
    memset(&figure, 0, sizeof figure);
    figure.largeurTete = (*portee)->largeurTeteFenetre;
    uint8_t affichage = 0;
    const int32_t y = (*portee)->procs.GetYNote(portee, 0, -1, &element, &affichage);
    // GetYNote also fills affichage, whose low three bits hold the accidental code for this pitch.
    const int16_t code = (int16_t)(affichage & 7);
    int16_t xAlteration = 0;
    DessineFigureNote(portee, 0, x, (int16_t)y, &figure, code, 0, 1, 1, 100, 0, 0, 0, 0, &xAlteration, 0, 0, 0);
    const uint8_t glyphe = GlypheAlteration(code);
    _MoveTo(xAlteration, (int16_t)y);
    if (glyphe != kPasDAlteration)
        DessineSymboleMusique(glyphe);
    return y;
}

void GetAmbitusGroupe(PorteeHdl portee, int16_t *basse, int16_t *haute)
{
    // Starting with the limits reversed lets the first note set both, and leaves bas above haut
    // when there is none.
    int16_t bas = 9999, haut = -1;
    // Starts at the head of the group whichever staff is given, so every staff of the group gets
    // the same range.
    for (PorteeHdl p = portee ? GetTetePorteeGroupe(portee) : nullptr; p; p = GetPorteeSuivanteGroupe(p)) {
        if (!(*p)->elements)
            continue;
        const int32_t n = (*p)->nbElements;
        for (int32_t i = 0; i < n; i++) {
            const EltPortee *e = &((const EltPortee *)*(*p)->elements)[i];
            // Negative heights are rests and do not count.
            if (e->hauteur < 0)
                continue;
            auto compte = [&](int32_t h) {
                if (h < bas)
                    bas = (int16_t)h;
                if (h > haut)
                    haut = (int16_t)h;
            };
            compte(e->hauteur);
            const AttributsElement *a = GetAttributsElement(p, e);
            if (!a)
                continue;
            // Chord notes are offsets from the main pitch, and the list ends at the first unused
            // entry. A pitch of 60 with offsets 4 and 7 covers 60 to 67.
            for (int32_t j = 0; j < kNbChiffres && a->chiffres[j].utilise; j++)
                compte(e->hauteur + a->chiffres[j].numero);
        }
    }
    if (basse)
        *basse = bas;
    if (haute)
        *haute = haut;
}

void DessineAmbitus(PartitionHdl partition, PorteeHdl portee, int16_t x)
{
    if (!portee || !(*portee)->ambitusMontre)
        return;
    // The range is worked out once and kept in the staff. Code that changes a note in the group
    // must clear ambitusCalcule on each staff concerned, or the old range stays on show.
    if (!(*portee)->ambitusCalcule) {
        int16_t bas, haut;
        GetAmbitusGroupe(portee, &bas, &haut);
        (*portee)->ambitusBas = bas;
        (*portee)->ambitusHaut = haut;
        (*portee)->ambitusCalcule = 1;
    }
    const int16_t bas = (*portee)->ambitusBas, haut = (*portee)->ambitusHaut;
    // Covers both an empty group (9999 and -1) and a single repeated pitch: neither has a range to
    // draw.
    if (bas >= haut)
        return;
    RGBColor couleur = {0, 0, 0};
    // Greying wins over the staff's own colour. The colour must be set before the heads, because
    // DessineFigureNote reads the current one and draws with it.
    if ((*portee)->grisee == 1)
        CvtIndexEnRGB(kCouleurGrisee, &couleur);
    else if ((*portee)->couleurPortee.utilisee)
        couleur = (*portee)->couleurPortee.couleur;
    RGBForeColor(&couleur);
    const ReglagesGraphiques &g = partition ? (*partition)->reglagesGraphiques : ReglagesGraphiquesCourants;
    // The half distance is in points, like the space the segment leaves for
    // it: scaled, so the heads stand as far apart on paper as on the screen.
    const int32_t demiDistance = EchelleResolution(g.ReglagesAmbitus[1]);
    const int32_t y1 = DessineNoteAmbitus(portee, (int16_t)(x - demiDistance), bas);
    const int32_t y2 = DessineNoteAmbitus(portee, (int16_t)(x + demiDistance), haut);
    PenNormal();
    const int16_t style = g.StyleTraitAmbitus == 0 ? (int16_t)kStyleAmbitusDefaut : (int16_t)g.StyleTraitAmbitus;
    int32_t epaisseur = g.ReglagesAmbitus[0];
    // The default style uses half the thickness, whether it was chosen outright or came from a
    // setting of 0.
    if (style == kStyleAmbitusDefaut)
        epaisseur /= 2;
    const float sp = (*portee)->interligneFenetre;
    const float c = (float)epaisseur / 12.0f + sp / 2.0f;
    const int16_t xa = (int16_t)(int32_t)((float)(x - demiDistance) + c);
    // The line leaves one space above the low head and ends one space below the high one. With y1
    // = 100, y2 = 60, sp = 8, a scale of one and a thickness of 12 in a style other than the
    // default, it runs from 100 - 8 - 2 = 90 to 68.
    const int16_t ya = (int16_t)(int32_t)((float)y1 - sp - (float)E(epaisseur / 6));
    const int16_t xb = (int16_t)(int32_t)((float)(x + demiDistance) + c);
    const int16_t yb = (int16_t)(int32_t)((float)y2 + sp);
    // The extra point is the midpoint of the two ends, so it lies on the straight line between
    // them, to within rounding.
    DessineArcLiaison(style, xa, ya, xb, yb, (int16_t)((xa + xb) / 2), (int16_t)((ya + yb) / 2), E(epaisseur), 0.0f);
}
