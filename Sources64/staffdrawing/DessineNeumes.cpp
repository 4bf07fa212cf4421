// Square-notation drawing. Note heads come from the neume's layout
// rectangles through a rectangle callback, so the score and the insertion
// preview share one drawing routine.
#include "DessineNeumes.h"
#include "BrePaletteGregorien.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "Neumes.h"
#include "PorteeStandard.h"
#include "Portees.h"
#include "Polygons.h"
#include "PositionsElements.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "TempsElements.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws square-notation neumes, divisions and episemas, for the score or as a preview of one
// element. DessineObjetGregorien chooses the case; on the score it returns the index from which
// the caller goes on, in the preview the index it was given. Both cases fill a Neume and give it
// to DessineNeume with a callback that turns layout rectangles into window ones. The preview's
// callback reads gDecalageApercu, so that offset must be set before the call. DessineNeume draws
// heads, stems and ledger lines note by note, and gathers neighbouring upper episemas into one
// stroke.
enum {
    // Compared with a height cast to an unsigned byte, so a height of -1 matches it.
    kHauteurDivisio = 255,
    kSymboleBemol = 'b',
    kSymboleBecarre = 'n',
    kSymbolePoint = '.',
    kAffichageBemol = 3,
    kAffichageBecarre = 0,
    kGaucheMinimale = 32000
};

// Share of the corner radius left between a corner and the curve's control points.
const float kControleArrondi = 0.44777155f;

// The preview's horizontal offset, set just before the preview is drawn.
int16_t gDecalageApercu = 0;

float BasFenetre(PorteeHdl portee) { return (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre); }

SDoc *DocumentPortee(PorteeHdl portee)
{
    PartitionHdl partition = (*portee)->partition;
    return partition ? DocumentPane((*partition)->document) : nullptr;
}

// Colour index 0 is the staff's own colour; the float drawing takes the
// fore colour that this sets.
void CouleurNote(PorteeHdl portee, int16_t couleur)
{
    AppliqueCouleurIndexPortee(portee, couleur);
    RGBColor c;
    // Reading the fore colour back gives the float drawing the same colour, including the grey of
    // a greyed staff.
    GetForeColor(&c);
    FRGBForeColor(&c, 0xFFFF);
}

void Trait(float x1, float y1, float x2, float y2)
{
    FMoveTo(x1, y1);
    FLineTo(x2, y2);
}

void PolygonePlein(const Point *points, int32_t n)
{
    PolyHandle poly = OpenPoly();
    _MoveTo(points[0].h, points[0].v);
    for (int32_t k = 1; k < n; k++)
        _LineTo(points[k].h, points[k].v);
    // The outline is closed explicitly by returning to the first point, so callers pass each
    // corner once and need at least one.
    _LineTo(points[0].h, points[0].v);
    ClosePoly();
    if (poly) {
        FPaintPoly(poly);
        KillPoly(poly);
    }
}

// The window rectangle of a head: the mapped layout rectangle, its size
// set from the window line space.
int32_t TailleTeteFenetre(PorteeHdl portee, Rect *r, int16_t taille, uint8_t courte)
{
    // The size is a percentage of 0.7 line space: a space of 10 at 100 gives 7, and a short note
    // 3.5. The mapped rectangle keeps its left and top; its right and bottom are replaced.
    float d = 0.7f * (*portee)->interligneFenetre * (float)taille * 0.01f;
    if (courte)
        d /= 2.0f;
    r->right = (int16_t)((float)r->left + d);
    r->bottom = (int16_t)((float)r->top + d);
    return 1;
}

} // namespace

int32_t RectNoteNeumeFenetre(SDoc *doc, PorteeHdl portee, int16_t xMesure, int16_t mesure, const LongRect *rect,
                             Rect *fenetre, int16_t taille, uint8_t courte)
{
    const int32_t r = RectPartitionVersFenetre(doc, rect, fenetre);
    if (r <= 0)
        return r;
    PartitionHdl partition = (*portee)->partition;
    // The horizontal place is recomputed from the bar's own x instead of using the mapped one.
    // With xMesure = 200, a head at view position 350 and the bar at 300, the left edge is 250.
    // The rectangle is shifted, so its mapped top stays.
    const int32_t gauche =
        xMesure + (PositionXVersPositionVue(partition, rect->left) - GetPositionMesure(partition, mesure));
    _OffsetRect(fenetre, (int16_t)(gauche - fenetre->left), 0);
    return TailleTeteFenetre(portee, fenetre, taille, courte);
}

// The bar arguments are ignored here: the mapped rectangle is moved by the preview offset. As in
// the score form, a result of 0 or less means there is no rectangle to draw.
int32_t RectNoteNeumeCurseur(SDoc *doc, PorteeHdl portee, int16_t, int16_t, const LongRect *rect, Rect *fenetre,
                             int16_t taille, uint8_t courte)
{
    const int32_t r = RectPartitionVersFenetre(doc, rect, fenetre);
    if (r <= 0)
        return r;
    _OffsetRect(fenetre, gDecalageApercu, 0);
    return TailleTeteFenetre(portee, fenetre, taille, courte);
}

void DessineCarreGregorien(const FRect *f, uint8_t creuxHaut)
{
    if (!f)
        return;
    const float L = f->left, R = f->right;
    // Exchanging top and bottom and reversing the vertical sign mirrors the shape, so one list of
    // points serves both orientations.
    const float T = creuxHaut ? f->bottom : f->top, B = creuxHaut ? f->top : f->bottom;
    const float sens = creuxHaut ? -1.0f : 1.0f;
    const float largeur = R - L, hauteur = std::fabs(f->bottom - f->top);
    float rx = 0.3f * largeur, ry = 0.3f * hauteur;
    if (2.0f * rx > largeur)
        rx = largeur / 2.0f;
    if (2.0f * ry > hauteur)
        ry = hauteur / 2.0f;
    // The vertical control distance takes its sign here, while ry is still positive. Signing ry
    // first would apply the sign twice and bend the mirrored corners the wrong way.
    const float kx = kControleArrondi * rx, ky = kControleArrondi * ry * sens;
    ry *= sens;
    // Two corners are rounded on the T side, and the B side keeps two sharp points with the edge
    // between them set in by ry. For a 10 by 10 head with its top at 0, the points reach 10 and
    // the inner edge lies at 7.
    BzPoint p[8];
    TeloBezierSetPoint(&p[0], L + kx, T, L + rx, T, L + rx, T);
    TeloBezierSetPoint(&p[1], R - rx, T, R - rx, T, R - kx, T);
    TeloBezierSetPoint(&p[2], R, T + ky, R, T + ry, R, T + ry);
    TeloBezierSetPoint(&p[3], R, B, R, B, R, B - ky);
    TeloBezierSetPoint(&p[4], R - kx, B - ry, R - rx, B - ry, R - rx, B - ry);
    TeloBezierSetPoint(&p[5], L + rx, B - ry, L + rx, B - ry, L + kx, B - ry);
    TeloBezierSetPoint(&p[6], L, B - ky, L, B, L, B);
    TeloBezierSetPoint(&p[7], L, T + ry, L, T + ry, L, T + ky);
    FDrawBezier(1, p, 8);
}

void DessineCarreGregorienCentre(float x, float y, float taille)
{
    FRect f;
    FSetRect(&f, x - taille / 2.0f, y - taille / 2.0f, x + taille / 2.0f, y + taille / 2.0f);
    DessineCarreGregorien(&f, 0);
}

void DessineDivisio(PorteeHdl portee, int16_t x, int32_t nbSilences, int16_t couleur)
{
    if (!portee || nbSilences <= 0)
        return;
    CouleurNote(portee, couleur);
    FPenSizeResolution(72, 1, 1);
    // Stroke lengths mostly use the truncated line space. With a space of 10 and the staff's base
    // at 100, yt is 70: one silence draws 65 to 75, two 75 to 95, three 70 to 100, and more a pair
    // of strokes from 70 to 100.
    const float s = (*portee)->interligneFenetre;
    const int32_t si = (int32_t)s;
    const float yt = BasFenetre(portee) - 3.0f * (float)si;
    const float fx = (float)x;
    switch (nbSilences) {
    case 1:
        Trait(fx, yt - (float)(si / 2), fx, yt - (float)(si / 2) + (float)si);
        break;
    case 2:
        Trait(fx, yt + (float)(si / 2), fx, yt + (float)(si / 2) + 2.0f * (float)si);
        break;
    case 3:
        Trait(fx, yt, fx, yt + 3.0f * (float)si);
        break;
    default: {
        const float bas = yt + (float)(int32_t)(3.0f * s);
        Trait(fx, yt, fx, bas);
        const float x2 = fx + (float)EchelleResolution(4);
        Trait(x2, yt, x2, bas);
        break;
    }
    }
}

void DessineEpisema(uint8_t dessus, SDoc *doc, PorteeHdl portee, int16_t xMesure, int16_t mesure, int32_t gauche,
                    int32_t droite, int32_t y, ProcRectNoteNeume proc)
{
    if (!portee || !proc)
        return;
    FPenSizeResolution(576, (float)ReglagesGraphiquesCourants.ReglagesLignes[3],
                       (float)ReglagesGraphiquesCourants.ReglagesLignes[3]);
    const float S = (*portee)->interligneLayout;
    const float L0 = (float)((*portee)->rectLayout.top + (*portee)->ligneBaseLayout);
    // Tests sixteen line heights, from five spaces below the base line to ten above it, and counts
    // a height within a quarter space of one as lying on it.
    auto surLigne = [&](int32_t v) {
        for (int j = 0; j < 16; j++)
            if (std::fabs((float)v - (L0 + 5.0f * S - (float)j * S)) <= 0.25f * S)
                return true;
        return false;
    };
    int32_t yy;
    if (dessus) {
        // The stroke is moved half a space up, and once more if it would fall on a line. With a
        // base line at 400 and a space of 100, y = 350 gives 300, which is a line, and so 250.
        yy = (int32_t)((float)y - 0.5f * S);
        if (surLigne(yy))
            yy = (int32_t)((float)yy - 0.5f * S);
    } else {
        yy = (int32_t)((float)y + 0.1f * S);
        if (surLigne(yy))
            yy = (int32_t)((float)yy + 0.45f * S);
    }
    const LongRect r = {gauche, droite, yy, yy + 1};
    Rect rf, R;
    RectPartitionVersFenetre(doc, &r, &rf);
    if (proc(doc, portee, xMesure, mesure, &r, &R, 100, 0) <= 0)
        return;
    // The callback sizes R to a single head, so the right end of a stroke over several notes comes
    // from the directly mapped rectangle when that reaches farther.
    if (dessus)
        Trait((float)R.left, (float)R.top, (float)(std::max(R.right, rf.right) - EchelleResolution(3)),
              (float)R.top);
    else {
        // The lower episema is a short vertical stroke under the middle of the head, 0.4 of a line
        // space long.
        const float xm = (float)((R.left + R.right) / 2);
        Trait(xm, (float)R.top, xm, (float)R.top + (float)(int32_t)(0.4f * (*portee)->interligneFenetre));
    }
}

static void LignesSupplementairesNote(PorteeHdl portee, const Rect &R, float xl)
{
    const int32_t reglage = (*portee)->debordLignesSupp;
    if (reglage == 0)
        return;
    const float s = (*portee)->interligneFenetre;
    if (s <= 0)
        return;
    const float Y0 = BasFenetre(portee);
    const int32_t hl = std::max(EchelleResolution(reglage), EchelleResolution(1));
    const float epaisseur = (float)ReglagesGraphiquesCourants.ReglagesLignes[0] * (float)GetResolution() / 288.0f;
    // Counts whole spaces from the base line up to the head's top: base 100, top 45 and space 10
    // give 5. The clamp bounds the number of lines the loop can draw.
    int32_t position = std::clamp((int32_t)((Y0 - (float)R.top) / s), -20, 30);
    // The walk goes from the head towards the staff and stops at the first visible line, or at the
    // target if none is met. Position 6 goes down towards 0, and -2 goes up towards 4.
    const int32_t cible = position < 4 ? 4 : 0;
    const int32_t pas = position < cible ? 1 : -1;
    while (position != cible && !GetLignePorteeVisible(portee, (int16_t)position)) {
        // The line is centred on xl, which is the head's left edge or the x of its right-hand
        // stem.
        DessineLigneSupplementaire(portee, xl - (float)hl, 2.0f * (float)hl, (float)(int32_t)(Y0 - (float)position * s),
                                   epaisseur);
        position += pas;
    }
}

void DessineNeume(PorteeHdl portee, const Neume *neume, int16_t xMesure, int16_t mesure, ProcRectNoteNeume proc)
{
    if (!portee || !neume || !proc || neume->nbNotes <= 0)
        return;
    SDoc *doc = DocumentPortee(portee);
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    // Limits the loops to the size of the notes array if the count is larger.
    const int16_t n = std::min<int16_t>(neume->nbNotes, kNbNotesNeumeMax);
    const int32_t haut = (*portee)->rectLayout.top;
    const float s = (*portee)->interligneFenetre;
    // Note rectangles are stored relative to the staff's top, which is added to a copy so that the
    // neume itself stays unchanged.
    auto fenetre = [&](int16_t k, Rect *R) {
        const NoteNeume &note = neume->notes[k];
        LongRect lr = note.rect;
        LongOffsetRect(&lr, 0, haut);
        return proc(doc, portee, xMesure, mesure, &lr, R, (int16_t)note.taille, note.courte) > 0;
    };
    // A first pass finds the leftmost head, so that accidentals stand before the whole neume and
    // not between its notes.
    int32_t gaucheMin = kGaucheMinimale;
    for (int16_t k = 0; k < n; k++) {
        Rect R;
        const NoteNeume &note = neume->notes[k];
        if (proc(doc, portee, xMesure, mesure, &note.rect, &R, (int16_t)note.taille, note.courte) > 0)
            gaucheMin = std::min<int32_t>(gaucheMin, R.left);
    }
    Boolean trait = false;
    LongRect episema = {0, 0, 0, 0};
    for (int16_t k = 0; k < n; k++) {
        const NoteNeume &note = neume->notes[k];
        // A note of size 0 is passed over entirely, and an episema run already open stays open
        // across it.
        if (note.taille == 0)
            continue;
        CouleurNote(portee, (int16_t)note.couleur);
        Rect R;
        if (!fenetre(k, &R))
            continue;
        const uint8_t f = GetFormeNoteNeume(neume->type, k);
        if (note.alteration == kAffichageBemol || note.alteration == kAffichageBecarre) {
            _MoveTo((int16_t)(gaucheMin - EchelleResolution(8)), R.top);
            DessineSymboleMusique(note.alteration == kAffichageBemol ? kSymboleBemol : kSymboleBecarre);
        }
        if (f & kFormeQueueGauche) {
            FPenSizeResolution(288, 4, 0);
            const float y = (float)(R.bottom - EchelleResolution(2));
            Trait((float)R.left, y, (float)R.left, y + (float)(int32_t)(2.0f * s));
            FPenSizeResolution(72, 1, 1);
        }
        if (f & kFormeCarre) {
            FRect F;
            RectToFRect(&R, &F);
            DessineCarreGregorien(&F, 0);
        }
        if (f & kFormeLosange) {
            const int16_t mh = (int16_t)((R.left + R.right) / 2), mv = (int16_t)((R.top + R.bottom) / 2);
            // Points are given as vertical, then horizontal; the corners go round from the top to
            // the right, bottom and left.
            const Point p[4] = {{R.top, mh}, {mv, R.right}, {R.bottom, mh}, {mv, R.left}};
            PolygonePlein(p, 4);
        }
        if (note.point) {
            _MoveTo((int16_t)(R.left + EchelleResolution(10)), (int16_t)((R.top + R.bottom) / 2));
            DessineSymboleMusique(kSymbolePoint);
        }
        float xl = (float)R.left;
        // The oblique shape spans from this head's left edge to the next one's right edge, so it
        // needs a following note. On the last note the test fails and the link form is tried
        // instead.
        if ((f & kFormeOblique) && k + 1 < n) {
            Rect R2;
            if (fenetre((int16_t)(k + 1), &R2)) {
                const Point p[4] = {{R.top, R.left}, {R2.top, R2.right}, {R2.bottom, R2.right}, {R.bottom, R.left}};
                PolygonePlein(p, 4);
            }
        } else if (f & kFormeLien) {
            FPenSizeResolution(288, 4, 0);
            xl = (float)(R.right - EchelleResolution(1));
            // The last note has no follower and looks back to the first note instead, which also
            // makes carreSuivant false.
            const int16_t autre = (int16_t)(k + 1 < n ? k + 1 : 0);
            Rect R2;
            if (fenetre(autre, &R2)) {
                const Boolean plusBas = neume->notes[autre].y >= note.y;
                const Boolean carreSuivant = autre == k + 1 && (GetFormeNoteNeume(neume->type, autre) & kFormeCarre);
                const float e2 = (float)EchelleResolution(2);
                // Towards a following square head the stem joins the two heads. Otherwise it ends
                // at a fixed distance from the other head: two spaces below its top when that head
                // is lower or level, one space above its top when it is higher.
                if (carreSuivant && plusBas)
                    Trait(xl, (float)R.bottom - e2, xl, (float)R2.bottom);
                else if (carreSuivant)
                    Trait(xl, (float)R.top + e2, xl, (float)R2.top + e2);
                else if (plusBas)
                    Trait(xl, (float)R.top + e2, xl, (float)(int32_t)((float)R2.top + 2.0f * s));
                else
                    Trait(xl, (float)R.bottom, xl, (float)(int32_t)((float)R2.top - s));
            }
            FPenSizeResolution(72, 1, 1);
        }
        LignesSupplementairesNote(portee, R, xl);
        // The colour is set again after the ledger lines so that the episemas drawn next take it.
        CouleurNote(portee, (int16_t)note.couleur);
        LongRect lr = note.rect;
        LongOffsetRect(&lr, 0, haut);
        // A value of 0 or more marks an episema. Consecutive marked notes extend one stroke to the
        // right and keep the smallest top: tops of 300, 280 and 290 draw at 280.
        if (note.episemaHaut >= 0) {
            if (!trait) {
                episema = lr;
                trait = true;
            } else {
                episema.right = lr.right;
                episema.top = std::min(episema.top, lr.top);
            }
        } else if (trait) {
            DessineEpisema(1, doc, portee, xMesure, mesure, episema.left, episema.right, episema.top, proc);
            trait = false;
        }
        if (note.episemaBas >= 0)
            DessineEpisema(0, doc, portee, xMesure, mesure, lr.left, lr.right, lr.bottom, proc);
    }
    // A run that reaches the last note has no unmarked note to end it, so it is drawn here.
    if (trait)
        DessineEpisema(1, doc, portee, xMesure, mesure, episema.left, episema.right, episema.top, proc);
    FPenSizeResolution(72, 1, 1);
}

int32_t DessineObjetGregorien(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t, int32_t i,
                              int32_t n, int16_t mesure, int16_t, uint8_t, uint8_t apercu)
{
    if (!portee || !elements)
        return i + 1;
    PartitionHdl partition = (*portee)->partition;
    SDoc *doc = DocumentPortee(portee);
    if (apercu) {
        const EltPortee &e = elements[i];
        const float s = (*portee)->interligneFenetre;
        // The element's octet5 shifts the preview by a percentage of the 0.7 space head width:
        // with a space of 10, x = 100 and a value of 50, xa is 103.
        const int16_t xa = (int16_t)(0.01f * (0.7f * s * (float)e.octet5) + (float)x);
        if (e.hauteur < 0) {
            DessineDivisio(portee, xa, 1, (int16_t)e.octets1[1]);
            return i;
        }
        Neume neume = {};
        RemplitNoteNeume(portee, &e, &neume.notes[0]);
        // The palette's choices are forced onto the note: 0 is enough, since the drawing tests for
        // values not below 0.
        if (GetEpisemaHautPalette())
            neume.notes[0].episemaHaut = 0;
        if (GetEpisemaBasPalette())
            neume.notes[0].episemaBas = 0;
        neume.nbNotes = 1;
        neume.premier = i;
        neume.dernier = (uint16_t)i;
        // The type is derived from the filled neume, so the note and the count must be in place
        // first; placement follows, once the type is known.
        neume.type = GetTypeNeume(&neume);
        const int32_t debut = partition ? DebutContenuMesureX(partition, mesure) : 0;
        PlaceNotesNeume(portee, elements, debut, &neume);
        Point p = {0, 0};
        PositionVersPointFenetre(doc, LongPoint{debut, (*portee)->rectLayout.top}, &p, nullptr);
        // The note was laid out from the start of the bar's contents, so the offset is the
        // distance from that point's window x to the wanted one: 320 - 250 = 70.
        gDecalageApercu = (int16_t)(xa - p.h);
        DessineNeume(portee, &neume, xMesure, mesure, RectNoteNeumeCurseur);
        return i;
    }
    if (!doc)
        return i + 1;
    if (i >= n)
        return i;
    if (elements[i].hauteur < 0) {
        // Gathers the run of elements with a height below 1. Those of height 0 prolong the run
        // without counting as silences, and a run with none counted is skipped undrawn.
        int32_t j = i, silences = 0;
        for (; j < n && elements[j].hauteur < 1; j++)
            if ((uint8_t)elements[j].hauteur == kHauteurDivisio)
                silences++;
        if (silences == 0)
            return j;
        // The division moves back half the distance from the previous element: positions 460 and
        // 500 shift it left by 20. The first element has no predecessor and stays in place.
        const int32_t g = i > 0 ? (GetPositionElement(portee, i) - GetPositionElement(portee, i - 1)) / 2 : 0;
        DessineDivisio(portee, (int16_t)(x - g), silences, (int16_t)elements[j - 1].octets1[1]);
        return j;
    }
    if (GetMesureElement(portee, i) != mesure)
        return i + 1;
    Neume neume;
    // One call draws a whole neume, so the index returned by ConstruitNeume is passed on to the
    // caller in place of i + 1.
    const int32_t suivant = ConstruitNeume(portee, elements, i, n, GetPositionElement(portee, i), &neume);
    DessineNeume(portee, &neume, xMesure, mesure, RectNoteNeumeFenetre);
    return suivant;
}
