// Note marks: rectangles in layout units, hit tests with their resize
// handles, and the mouse tools (move, resize, reshape, rotate, popup).
#include "SMARQUES.h"
#include "BreLiaisonCoule.h"
#include "PreviewMarques.h"
#include "BreSymbolesMicrotonaux.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreLongRect.h"
#include "BrePlayKit.h"
#include "BreSouris.h"
#include "BreTablature.h"
#include "DessinMarquesNotes.h"
#include "PositionsElements.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TempsElements.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Bit of an element's drapeaux. EditeMarque tests it to reverse the drag of a mark that follows
// the stem.
enum { kHampeBas = 0x04 };

// A null staff gives a null partition, which the callers hand on to the scale functions.
static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// ---------------------------------------------------------------------------
// Rectangles

// The mark's text height, and the width of a text, in its style as the
// measuring port sets it.
static void MesureTexte(PorteeHdl portee, MarqueElement *m, const char *texte, int32_t *h, int32_t *largeur)
{
    // The measuring port is made current only for this call. The style has to be set before the
    // height and width are taken, because both are read from the current port's text settings, and
    // the caller's port is put back at the end. A null texte asks for the height alone and gives a
    // width of 0.
    GrafPtr avant;
    GetPort(&avant);
    GetPortMesure();
    PrepareStyleTexteMarque(portee, (int16_t)m->police, FaceMarque(m), TailleMarque(m));
    *h = HauteurTexteMarque();
    *largeur = texte ? TextWidth(texte, 0, (int16_t)strlen(texte)) : 0;
    _SetPort(avant);
}

// Builds the rectangle of a mark around its anchor (x, y), by kind. Sizes are written in
// staff-size units and scaled by E, and y grows downwards, so y - E(12) is above the anchor. The
// hit test, the extents and the focus frame all take their rectangle from here, so a change of
// size for a kind shows in all three. The attributes may be null: they only lengthen kinds 31 to
// 34 and kind 98.
void GetRectMarque(PorteeHdl portee, MarqueElement *m, int32_t x, int32_t y, LongRect *r,
                   const AttributsElement *attributs)
{
    // A null mark or rectangle leaves the output untouched.
    if (!m || !r)
        return;
    PartitionHdl partition = PartitionDe(portee);
    auto E = [partition](int32_t n) { return EchelleTaillePortee(partition, n); };
    // Head width, kept as a float and not passed through E. Kinds 45, 46, 49 and 50 extend by it
    // on both sides of the anchor. Without a staff it is 0.
    const float hw = portee ? (*portee)->largeurTete : 0;
    const uint16_t g = m->genre;
    auto pose = [r](int32_t l, int32_t t, int32_t d, int32_t b) { LongSetRect(r, l, t, d, b); };
    // Both ends of the range are included.
    auto dans = [g](uint16_t a, uint16_t b) { return g >= a && g <= b; };
    int32_t h = 0, w = 0;
    if (g == 1) {
        // A sample letter stands for the mark: both the height and the width of the rectangle come
        // from its measure.
        MesureTexte(portee, m, "H", &h, &w);
        pose(x, y - h + E(2), x + w + E(2), y + E(2));
    } else if (dans(2, 5)) {
        // Only the measured width of the two digits is used here; the height is fixed at 6 units
        // above and 2 below the anchor.
        MesureTexte(portee, m, "88", &h, &w);
        pose(x, y - E(6), x + w + E(2), y + E(2));
    } else if (g == 6 || g == 13) {
        pose(x - E(6), y, x + E(6), y + E(8));
    } else if (g == 8 || g == 10) {
        pose(x + E(2), y - E(12), x + E(12), y + E(4));
    } else if (g == 9) {
        pose(x + E(2), y - E(4), x + E(12), y + E(12));
    } else if (g == 12) {
        pose(x, y - E(8), x + E(30), y + E(4));
    } else if (g == 14 || g == 15 || g == 55 || g == 56 || dans(65, 72) || g == 75 || g == 76 || g == 94) {
        pose(x - E(6), y - E(6), x + E(6), y + E(6));
    } else if (dans(16, 18) || dans(22, 27) || dans(83, 86) || g == 111) {
        // Only the text height matters for these kinds, so no text is measured. The rectangle is
        // centred 2 units below the anchor line.
        MesureTexte(portee, m, nullptr, &h, &w);
        pose(x - E(2), y - h / 2 + E(2), x + E(6), y + h / 2 + E(2));
    } else if (g == 19) {
        pose(x, y - E(12), x + E(6), y + E(4));
    } else if (g == 20 || g == 40 || g == 41) {
        pose(x - E(6), y - E(4), x + E(6), y + E(4));
    } else if (g == 21 || g == 35) {
        pose(x - E(6), y - E(4), (int32_t)((float)(x - E(4)) + 2 * hw), y + E(6));
    } else if (g == 28) {
        pose(x - E(4), y - E(4), x + E(12), y + E(2));
    } else if (g == 29 || g == 30) {
        pose(x - E(8), y - E(4), (int32_t)((float)(x - E(8)) + 2 * hw), y + E(6));
    } else if (dans(31, 34)) {
        int32_t droite = x + E(14);
        // The stored length n adds (n + 1) * 6.5 units, cut to a whole number, to the 14 fixed
        // units. A length of 3 adds 26, and a length of 0 still adds 6. Without attributes the 14
        // units stand alone.
        if (attributs)
            droite += E((int32_t)((LongueurTrilleAttributs(attributs) + 1) * 6.5));
        pose(x, y - E(12), droite, y + E(4));
    } else if (dans(36, 39)) {
        pose(x - E(8), y - E(4), x + E(8), y + E(4));
    } else if (g == 42) {
        pose(x - E(3), y - E(3), x + E(3), y + E(3));
    } else if (g == 43 || g == 57 || g == 58) {
        pose(x - E(6), y - E(4), x + E(6), y + E(2));
    } else if (g == 44) {
        pose(x - E(6), y - E(6), x + E(6), y + E(4));
    } else if (g == 45 || g == 49) {
        pose((int32_t)((float)x - hw), y - E(10), (int32_t)((float)x + hw), y + E(2));
    } else if (g == 46) {
        pose((int32_t)((float)x - hw), y, (int32_t)((float)x + hw), y + E(8));
    } else if (g == 50) {
        pose((int32_t)((float)x - hw), y - E(8), (int32_t)((float)x + hw), y);
    } else if (dans(51, 54)) {
        pose(x - E(4), y - E(4), x + E(8), y + E(4));
    } else if (g == 59 || g == 61 || g == 62 || g == 73 || g == 74) {
        pose(x - E(6), y - E(2), x + E(6), y + E(2));
    } else if (g == 60 || g == 63 || g == 64) {
        pose(x - E(2), y - E(2), x + E(2), y + E(2));
    } else if (dans(87, 93) || g == 112) {
        MesureTexte(portee, m, nullptr, &h, &w);
        pose(x - E(4), y - h / 2, x + E(6), y + h / 2);
    } else if (g == 95) {
        pose(x, y - E(4), x + E(8), y + E(4));
    } else if (g == 96) {
        pose(x, y - E(10), x + E(12), y + E(4));
    } else if (g == 97) {
        pose(x, y - E(10), x + E(6), y + E(4));
    } else if (g == 98) {
        int32_t bas = y + E(4);
        // Each wave is 7 units high, on top of 4 fixed units: 4 waves put the bottom 28 + 4 units
        // below the anchor. The resize drag divides by the same 7.
        if (attributs)
            bas += E(7 * NbOndesArpegeAttributs(attributs));
        pose(x + E(6), y, x + E(10), bas);
    } else if (g == 99 || g == 100) {
        // The text rectangle is measured with the measuring port current, then the caller's port
        // is restored.
        GrafPtr avant;
        GetPort(&avant);
        GetPortMesure();
        GetRectTexteMarque(portee, m, x, y, r);
        _SetPort(avant);
        // Kind 100 has the same text rectangle as kind 99, moved 9 units to the right.
        if (g == 100)
            LongOffsetRect(r, E(9), 0);
    } else if (g == 101) {
        pose(x, y - E(6), x + E(4), y);
    } else if (g == 102) {
        pose(x, y, x + E(4), y + E(6));
    } else if (g == 103 || g == 104) {
        pose(x - E(4), y - E(4), x + E(4), y + E(4));
    } else if (g == 105) {
        pose(x - E(6), y - E(3), x + E(6), y + E(7));
    } else if (g == 106 && portee && GetGraphiqueId(portee, GetIdGraphiqueMarque(m))) {
        // Reached only when the staff holds the graphic with this id; otherwise kind 106 goes on
        // through the later tests. The anchor is the top left corner, and the natural size is
        // multiplied by the mark's scale before it is turned into layout units: a width of 80 at
        // scale 0.5 gives 40 units.
        Rect t = {0, 0, 0, 0};
        GetTailleGraphique(GetGraphiqueId(portee, GetIdGraphiqueMarque(m)), &t);
        const float e = GetEchelleGraphiqueMarque(m);
        pose(x, y, x + E((int32_t)((float)(t.right - t.left) * e)), y + E((int32_t)((float)(t.bottom - t.top) * e)));
    } else if (g == 107) {
        pose(x - E(6), y - E(8), x + E(6), y);
    } else if (g == 108 || g == 109) {
        pose(x - E(4), y - E(12), x + E(4), y);
    } else if (g == 110) {
        ArcMarque arc;
        GetArcMarque(m, &arc);
        // The middle and the end are offsets from the anchor, not from each other. The result is
        // the union of the boxes of the two chords, widened by 4 units on each side so that a flat
        // arc keeps some height to click on. A middle at (20, -10) and an end at (40, 0) give x -
        // 4 to x + 44 and y - 14 to y + 4, in units.
        const int32_t x1 = x + E(arc.milieuX), y1 = y + E(arc.milieuY);
        const int32_t x2 = x + E(arc.finX), y2 = y + E(arc.finY);
        LongRect a, b;
        LongSetRect(&a, std::min(x, x1), std::min(y, y1), std::max(x, x1), std::max(y, y1));
        LongSetRect(&b, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
        LongUnionRect(&a, &b, r);
        LongInsetRect(r, -E(4), -E(4));
    } else if (EstMarqueMicrotonale(g)) {
        // Microtonal kinds are numbered from 1000, so kind 1005 asks for the width of symbol 5.
        // The width is raised to at least 4 units so that a very narrow symbol can still be
        // clicked.
        float l = GetLargeurSymboleMicrotonal((int32_t)g - 1000);
        if (l < 4)
            l = 4;
        pose(x, y - E(10), x + E((int32_t)l), y + E(4));
    } else {
        // Fallback for a kind that no test above accepts: 12 units wide and 8 high.
        pose(x, y - E(4), x + E(12), y + E(4));
    }
}

static AttributsElement *AttributsIndex(PorteeHdl portee, int32_t i) { return GetAttributsElementIndex(portee, i); }

// Copies the element out of the staff. Returns false and leaves the output alone for a null staff,
// a staff without elements or an index outside 0 to nbElements - 1.
static Boolean ElementIndex(PorteeHdl portee, int32_t i, EltPortee *element)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return false;
    *element = ((const EltPortee *)*(*portee)->elements)[i];
    return true;
}

// Marks the mark routine does not draw on a standard anchor.
static Boolean MarqueNonDessinee(const AttributsElement *a, uint16_t genre)
{
    // Kind 11 is left out in all cases, a linked technique mark only while its link number is not
    // 0.
    return genre == 11 || (EstMarqueTechniqueLiee(genre) && LienLiaisonAttributs(a) != 0);
}

// Gives how far the marks of an element reach above and below it, relative to the element's own y
// and in staff-size units. Either output may be null. An element without a mark to count gives 0
// and 0.
void GetEtendueMarquesElement(PorteeHdl portee, int32_t i, int16_t *haut, int16_t *bas)
{
    // 999 means that no top has been found yet and becomes 0 in the result. The bottom starts at
    // 0, so marks that all lie above the element leave it at 0, whereas the top may be positive
    // when they all lie below.
    int32_t dessus = 999, dessous = 0;
    EltPortee element;
    const AttributsElement *a = ElementIndex(portee, i, &element) ? AttributsIndex(portee, i) : nullptr;
    const int16_t n = a && a->marques ? GetNbMarques(a->marques) : 0;
    const int32_t yElement = n ? AppelleCallbackTempsElement(portee, i) : 0;
    for (int16_t j = 0; j < n; j++) {
        // The attributes are fetched again for each mark, and the mark and attributes are copied,
        // so the positioning calls work on local values rather than on pointers into the staff's
        // storage.
        a = AttributsIndex(portee, i);
        MarqueElement m = ((const MarqueElement *)*a->marques)[j];
        // Hidden marks, arcs and marks without a standard anchor do not count towards the extent.
        if (CacheMarque(&m) || m.genre == 110 || MarqueNonDessinee(a, m.genre))
            continue;
        AttributsElement copie = *a;
        int32_t x = 0, y = yElement;
        CalculePositionMarque(false, portee, &element, i, &m, &x, &y);
        LongRect r;
        GetRectMarque(portee, &m, x, y, &r, &copie);
        // Takes the element's y off again, as the results are relative to the element.
        LongOffsetRect(&r, 0, -yElement);
        if (r.top < dessus)
            dessus = r.top;
        if (r.bottom > dessous)
            dessous = r.bottom;
    }
    PartitionHdl partition = PartitionDe(portee);
    if (haut)
        *haut = (int16_t)(dessus == 999 ? 0 : EchelleTaillePorteeInverse(partition, dessus));
    if (bas)
        *bas = (int16_t)EchelleTaillePorteeInverse(partition, dessous);
}

// ---------------------------------------------------------------------------
// Hit tests

static Point gPointAncreCadre;

// Draws the frame and a line from its centre to gPointAncreCadre. That point is in window
// coordinates and has to be set beforehand, as CadreFocusMarque does.
void DessineCadreGlisseMarque(const Rect *r)
{
    if (!r)
        return;
    _FrameRect(r);
    FMoveTo((float)((r->left + r->right) / 2), (float)((r->top + r->bottom) / 2));
    FLineTo((float)gPointAncreCadre.h, (float)gPointAncreCadre.v);
}

// Adapter to the callback form that SetCadreFocusObjet takes; the second argument is not used.
static void DessineCadreGlisse(const Rect *r, void *) { DessineCadreGlisseMarque(r); }

// Distance from a point to a segment: the point is projected on the line and the projection is
// held between the two ends. For the segment (0, 0) to (10, 0), the point (5, 3) is at 3; the
// point (13, 4) projects beyond the end, is held at (10, 0) and is at 5.
static float DistanceSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float l2 = dx * dx + dy * dy;
    // A segment of zero length would divide by zero; t = 0 makes the result the distance to its
    // first end.
    float t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Inverts a square of 3 window pixels on each side of a layout point, the same size at any staff
// size. The point is passed as an empty rectangle so that the rectangle conversion can serve, and
// nothing is drawn when that conversion fails.
static void InversePoignee(SDoc *doc, int32_t x, int32_t y)
{
    LongRect l;
    LongSetRect(&l, x, y, x, y);
    Rect r;
    if (doc && RectPartitionVersFenetre(doc, &l, &r)) {
        Rect c = {(int16_t)(r.top - 3), (int16_t)(r.left - 3), (int16_t)(r.top + 3), (int16_t)(r.left + 3)};
        _InvertRect(&c);
    }
}

// The focus frame of a mark: turned with a rotated text or object, else
// with a line to the middle of its note's head when the staff kind
// measures its elements.
static void CadreFocusMarque(SDoc *doc, PorteeHdl portee, int32_t i, uint8_t tablature, MarqueElement *m,
                             const LongRect *r)
{
    if (!doc)
        return;
    Rect fenetre;
    if (EstMarqueTexte(m->genre) && AngleMarque(m) != 0) {
        if (RectPartitionVersFenetre(doc, r, &fenetre))
            SetCadreFocus(doc, &fenetre, AngleMarque(m));
        return;
    }
    // A staff type without a GetRectObjet procedure gets the plain frame, with no line to the
    // note.
    if (!portee || !(*portee)->procs.GetRectObjet) {
        SetCadreFocusObjet(doc, r, nullptr, nullptr, 0, 0);
        return;
    }
    Point tete;
    // The head's point is stored before the frame is set, since the drawing callback reads it from
    // the global.
    if (GetPointElementFenetre(doc, portee, i, tablature != 0, &tete))
        gPointAncreCadre = tete;
    SetCadreFocusObjet(doc, r, DessineCadreGlisse, nullptr, 0, 0);
}

// Tests a click against one mark placed at (x, y). It also acts on the screen: once the point is
// inside the rectangle, the focus frame is set and an arc shows its three handles. rect and option
// are then filled even if an arc goes on to refuse the click, while poignee is written only on
// success.
Boolean TestClicMarque(SDoc *doc, PorteeHdl portee, int32_t i, uint8_t tablature, LongPoint point,
                       const AttributsElement *attributs, MarqueElement *m, int32_t x, int32_t y, LongRect *rect,
                       Boolean *option, int16_t *poignee)
{
    if (!m)
        return false;
    PartitionHdl partition = PartitionDe(portee);
    auto E = [partition](int32_t n) { return EchelleTaillePortee(partition, n); };
    LongRect r;
    GetRectMarque(portee, m, x, y, &r, attributs);
    if (!LongPtInRect(point, &r))
        return false;
    if (rect)
        *rect = r;
    const uint16_t g = m->genre;
    if (option)
        *option = EstMarqueTexte(g) ? IsOptionKeyDownUnicode() : false;
    CadreFocusMarque(doc, portee, i, tablature, m, &r);
    // Handle codes: 0 for the body, 1 for the right end of kinds 31 to 34, 2 for the bottom of
    // kind 98, 3 for the corner of kind 106, then 4, 5 and 6 for the start, middle and end of an
    // arc. EditeMarque reads only 4 to 6; RedimensionneMarque tests the other zones again itself,
    // so both places must keep the same limits.
    int16_t p = 0;
    if (g == 98) {
        p = point.v >= r.bottom - E(4) ? 2 : 0;
    } else if (g == 106) {
        p = (r.bottom - point.v <= E(4) && r.right - point.h <= E(4)) ? 3 : 0;
    } else if (g == 110) {
        int32_t x0, y0, x1, y1, x2, y2;
        GetPointsArcMarque(partition, x, y, m, &x0, &y0, &x1, &y1, &x2, &y2);
        InversePoignee(doc, x0, y0);
        InversePoignee(doc, x1, y1);
        InversePoignee(doc, x2, y2);
        // The tolerance is 5 layout units, not scaled with the staff. Where handles overlap, the
        // start wins over the middle and the middle over the end.
        auto pres = [&point](int32_t px, int32_t py) {
            return std::abs(point.h - px) <= 5 && std::abs(point.v - py) <= 5;
        };
        if (pres(x0, y0))
            p = 4;
        else if (pres(x1, y1))
            p = 5;
        else if (pres(x2, y2))
            p = 6;
        else {
            // An arc's rectangle holds much empty space, so a click away from the handles must
            // also lie close to one of the two chords.
            const float seuil = (float)(E(2) + 2);
            const float px = (float)point.h, py = (float)point.v;
            if (DistanceSegment(px, py, (float)x0, (float)y0, (float)x1, (float)y1) > seuil &&
                DistanceSegment(px, py, (float)x1, (float)y1, (float)x2, (float)y2) > seuil)
                return false;
        }
    } else if (g >= 31 && g <= 34) {
        // The zone is the last 16 units. With a length of 0 the mark is about 20 units wide (14 +
        // 6), so only its first 4 or so move it.
        p = point.h >= r.right - E(16) ? 1 : 0;
    }
    if (poignee)
        *poignee = p;
    return true;
}

// The staff's display byte that enables the mark search.
static Boolean RechercheMarquesActive(PorteeHdl portee) { return (*portee)->visible != 0; }

// Returns the index of the element whose mark is under the point, with the mark's index in jOut,
// or -1. The first hit in staff order, then in mark order, wins; for each mark the standard
// position is tried before the tablature one, and tablatureOut tells which was hit.
int32_t ChercheMarqueSousPoint(SDoc *doc, PorteeHdl portee, LongPoint point, int16_t mesure, int16_t *jOut,
                               LongRect *rect, Boolean *option, int16_t *poignee, uint8_t *tablatureOut)
{
    if (!portee || !RechercheMarquesActive(portee) || !(*portee)->elements)
        return -1;
    PartitionHdl partition = PartitionDe(portee);
    int32_t debut = 0, fin = (*portee)->nbElements;
    if (partition) {
        // Limits ordinary marks to the measure and its two neighbours: measure 5 gives the
        // elements from the start of measure 4 up to the start of measure 7. A negative start
        // becomes 0, and an end that is negative or too large becomes the element count.
        debut = GetElementDebutMesure(partition, portee, (int16_t)(mesure > 0 ? mesure - 1 : 0));
        fin = GetElementDebutMesure(partition, portee, (int16_t)(mesure + 2));
        if (debut < 0)
            debut = 0;
        if (fin < 0 || fin > (*portee)->nbElements)
            fin = (*portee)->nbElements;
    }
    // Hidden marks can be clicked only while the partition shows them.
    const Boolean cachees = AfficheMarquesCachees(partition);
    TablaturePorteeHdl tab = GetTablaturePortee(portee);
    // Decides which positions are tried. A standard staff adds the tablature one if its record's
    // display byte is set; a tablature staff needs bit 2 of the record's options for the standard
    // one. Other types try the standard position, and the tablature one as well when they have a
    // record.
    Boolean standard = true, tablature = false;
    if ((*portee)->type == kPorteeStandard)
        tablature = tab && (*tab)->octetAffichage;
    else if ((*portee)->type == kPorteeTablature) {
        standard = tab && ((*tab)->options & 2);
        tablature = tab != nullptr;
    } else
        tablature = tab != nullptr;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        // Most elements carry no marks: they are passed over without a copy,
        // as the whole staff is walked for the marks that reach far.
        if (((const EltPortee *)*(*portee)->elements)[i].attributs == kPasDAttribut)
            continue;
        EltPortee element;
        if (!ElementIndex(portee, i, &element))
            continue;
        AttributsElement *a = AttributsIndex(portee, i);
        if (!a || !a->marques)
            continue;
        const int16_t n = GetNbMarques(a->marques);
        const Boolean proche = i >= debut && i < fin;
        for (int16_t j = 0; j < n; j++) {
            a = AttributsIndex(portee, i);
            MarqueElement m = ((const MarqueElement *)*a->marques)[j];
            // Kind 0 ends the list: the marks after it are not looked at.
            if (m.genre == 0)
                break;
            // Outside the nearby measures only the extended kinds are tested, as they can reach
            // far from their element.
            if (!proche && !EstMarqueEtendue(m.genre))
                continue;
            if (CacheMarque(&m) && !cachees)
                continue;
            AttributsElement copie = *a;
            const int32_t xe = GetPositionElementCentree(portee, i);
            const int32_t ye = AppelleCallbackTempsElement(portee, i);
            if (standard && !MarqueNonDessinee(&copie, m.genre)) {
                int32_t x = xe, y = ye;
                CalculePositionMarque(false, portee, &element, i, &m, &x, &y);
                if (TestClicMarque(doc, portee, i, 0, point, &copie, &m, x, y, rect, option, poignee)) {
                    if (jOut)
                        *jOut = j;
                    if (tablatureOut)
                        *tablatureOut = 0;
                    return i;
                }
            }
            // The tablature test starts again from the element's position. PositionMarqueVisible
            // has to come first in the condition: it supplies the x and y that the hit test then
            // uses.
            int32_t x = xe, y = ye;
            if (tablature &&
                PositionMarqueVisible(false, portee, &element, i, j, xe, ye, 1, &x, &y, (int16_t)element.attributs) &&
                TestClicMarque(doc, portee, i, 1, point, &copie, &m, x, y, rect, option, poignee)) {
                if (jOut)
                    *jOut = j;
                if (tablatureOut)
                    *tablatureOut = 1;
                return i;
            }
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Mouse tools

// The mark's anchor and rectangle in layout units.
static Boolean AncreMarque(PorteeHdl portee, int32_t i, int16_t j, uint8_t tablature, MarqueElement *m,
                           LongRect *r)
{
    // Copies mark j and works out its anchor, on the tablature or on the standard staff, then its
    // rectangle if r is given. The drag calls it again after each change to follow the mark.
    EltPortee element;
    AttributsElement *a = AttributsIndex(portee, i);
    if (!ElementIndex(portee, i, &element) || !a || !a->marques || j < 0 || j >= GetNbMarques(a->marques))
        return false;
    *m = ((const MarqueElement *)*a->marques)[j];
    AttributsElement copie = *a;
    int32_t x = GetPositionElementCentree(portee, i), y = AppelleCallbackTempsElement(portee, i);
    if (tablature)
        CalculePositionMarqueTablature(false, portee, &element, m, &x, &y);
    else
        CalculePositionMarque(false, portee, &element, i, m, &x, &y);
    if (r)
        GetRectMarque(portee, m, x, y, r, &copie);
    return true;
}

static MarqueElement *MarqueEnPlace(PorteeHdl portee, int32_t i, int16_t j)
{
    // Gives the mark in the staff's own storage, for writing, or null if the element, its marks or
    // index j do not exist. The drag loops ask for it again on each turn rather than hold the
    // pointer across a redraw.
    AttributsElement *a = AttributsIndex(portee, i);
    if (!a || !a->marques || j < 0 || j >= GetNbMarques(a->marques))
        return nullptr;
    return &((MarqueElement *)*a->marques)[j];
}

void TourneMarque(SDoc *doc, PorteeHdl portee, int32_t i, int16_t j)
{
    PrepareUndoPortee(portee, kUndoMarque);
    MarqueElement m;
    LongRect r;
    if (!AncreMarque(portee, i, j, (*portee)->type == kPorteeTablature, &m, &r))
        return;
    Rect fenetre;
    if (!RectPartitionVersFenetre(doc, &r, &fenetre))
        return;
    // The rotation is tracked in a local value, and the mark is looked up again afterwards to
    // receive it.
    int16_t angle = AngleMarque(&m);
    TraqueRotation(doc, &fenetre, &angle, nullptr, nullptr, 360);
    if (MarqueElement *p = MarqueEnPlace(portee, i, j))
        AngleMarque(p) = angle;
}

// Keeps an offset within -127 to 127 before it is narrowed to int8_t, where 200 would otherwise
// wrap round to a negative value.
static int8_t Borne127(int32_t v) { return (int8_t)(v < -127 ? -127 : v > 127 ? 127 : v); }

static void Redessine(SDoc *doc, PorteeHdl portee)
{
    InvalideMiseEnPageFenetre(doc);
    // Redraws the full width, and 400 beyond the staff's bounds above and below, since marks reach
    // outside them. The limits of 32000 keep the sums within int16_t: a top of -31800 becomes
    // -32000, not -32200.
    Rect r = (*portee)->bornes;
    r.top = (int16_t)std::max(-32000, r.top - 400);
    r.bottom = (int16_t)std::min(32000, r.bottom + 400);
    r.left = -32000;
    r.right = 32000;
    RedessineRectCache(doc, &r);
}

// False for a plain click, which goes on to the drag.
static Boolean PopupMarqueTexte(SDoc *doc, PorteeHdl portee, int32_t i, int16_t j, uint8_t tablature)
{
    const int16_t choix = ChoixClicContextuelTexte(kMenuMarqueTexte);
    if (choix <= 0)
        return false;
    // The rotations and switches are edits like any other: undoable.
    if ((choix >= 3 && choix <= 6) || (choix >= 8 && choix <= 10))
        PrepareUndoPortee(portee, kUndoMarque);
    // Looked up only after the undo has been prepared. If the mark is not there the click still
    // counts as used, so no drag follows.
    MarqueElement *m = MarqueEnPlace(portee, i, j);
    if (!m)
        return true;
    Boolean modifie = true;
    switch (choix) {
    case 1: case 2: {
        modifie = false;
        // A confirmed editor replaced the staves: the staff is found again.
        const int16_t k = GetIndexPortee(PartitionDe(portee), portee);
        // The staff's index is taken before the dialogue because the old handle may not outlive
        // it. After this case portee and m must not be used again; the lines below the switch need
        // only doc.
        if (DialoguePreviewPartition(doc, k, i, tablature, 3, j, 0, 0))
            if (PorteeHdl apres = PorteeApresEdition(doc, k))
                MajPorteeEtLecture(apres);
        break;
    }
    // The four rotations set the angle outright and do not add to the present one.
    case 3: AngleMarque(m) = 0; break;
    case 4: AngleMarque(m) = 90; break;
    case 5: AngleMarque(m) = 180; break;
    case 6: AngleMarque(m) = -90; break;
    case 8: CacheMarque(m) = !CacheMarque(m); break;
    case 9: SuitHampeMarque(m) = !SuitHampeMarque(m); break;
    case 10: DrapeauBisMarque(m) = !DrapeauBisMarque(m); break;
    default: break;
    }
    if (modifie)
        MarqueDocumentModifie(doc, 1);
    MetAJourFenetreDocument(doc, 0);
    return true;
}

// Resizing by a handle: true when the mouse-down was in the handle zone.
static Boolean RedimensionneMarque(SDoc *doc, PorteeHdl portee, int32_t i, int16_t j, LongPoint depart,
                                   const MarqueElement *m, const LongRect *r)
{
    PartitionHdl partition = PartitionDe(portee);
    auto E = [partition](int32_t n) { return EchelleTaillePortee(partition, n); };
    const uint16_t g = m->genre;
    // The cursor number also serves as the flag: 0 means that the click was in no resize zone, and
    // the caller goes on to move the mark.
    int16_t curseur = 0;
    if (g == 98 && depart.v >= r->bottom - E(4))
        curseur = 42;
    else if (g == 106 && r->bottom - depart.v <= E(4) && r->right - depart.h <= E(4))
        curseur = 13;
    else if (g >= 31 && g <= 34 && depart.h >= r->right - E(16))
        curseur = 15;
    if (!curseur)
        return false;
    SetCurseur(curseur);
    Rect naturel = {0, 0, 0, 0};
    // The natural height is the divisor of the scale, so a graphic without a positive height is
    // refused. The answer is still true, since the click was in the handle, and no move starts.
    if (g == 106) {
        ObjetGraphique *objet = GetGraphiqueId(portee, GetIdGraphiqueMarque(m));
        if (!objet || !GetTailleGraphique(objet, &naturel) || naturel.bottom <= naturel.top)
            return true;
    }
    // The button is looked at before the mouse: the last turn reads where
    // it was released, even when the drag ended during a slow redraw.
    Boolean enfonce;
    do {
        enfonce = BoutonEncoreEnfonce();
        LongPoint souris;
        PositionPorteeSouris(doc, portee, &souris);
        AttributsElement *a = AttributsIndex(portee, i);
        MarqueElement *p = MarqueEnPlace(portee, i, j);
        if (!a || !p)
            break;
        if (g == 98) {
            // One wave for every 7 units below the top: 30 units give 4. A mouse above the top
            // gives 0; without the max a negative count would wrap to a large uint16_t.
            const int32_t dy = EchelleResolutionInverse(souris.v - r->top);
            a->arpegeDernier = (uint16_t)std::max<int32_t>(0, dy / 7);
        } else if (g == 106) {
            // The scale follows the height alone: a drag to 50 on a natural height of 100 gives
            // 0.5. GetRectMarque applies it to the width too, which keeps the proportions.
            const int32_t dy = EchelleResolutionInverse(souris.v - r->top);
            SetEchelleGraphiqueMarque(p, (float)dy / (float)(naturel.bottom - naturel.top));
        } else {
            // The length is counted from the end of the 14 fixed units at the left: 39 units
            // beyond them give 39 / 6.5 = 6, and a mouse to their left gives 0.
            const int32_t dx = EchelleResolutionInverse(souris.h - (r->left + E(14)));
            a->parametresTrille[0] = (uint16_t)std::max<int32_t>(0, (int32_t)(dx / 6.5));
        }
        Redessine(doc, portee);
    } while (enfonce);
    return true;
}

// Runs a whole mouse edit. A text mark first offers its popup, which may use up the click; an
// extended kind other than the arc then tries its resize zone; otherwise the mark is moved, or one
// of the arc's points with handles 4 to 6.
void EditeMarque(SDoc *doc, PorteeHdl portee, int32_t i, int16_t j, LongPoint point, int16_t poignee,
                 uint8_t tablature)
{
    if (!portee)
        return;
    MarqueElement m;
    LongRect r;
    if (!AncreMarque(portee, i, j, tablature, &m, &r))
        return;
    if (EstMarqueTexte(m.genre) && PopupMarqueTexte(doc, portee, i, j, tablature))
        return;
    SetCurseur(24);
    // Has to come before the resize and the drag, as both write into the stored mark at each turn.
    PrepareUndoPortee(portee, kUndoMarque);
    // The offsets and the arc are noted once, at the start. Each turn adds the whole mouse travel
    // to them, so rounding and the limit of 127 do not build up from turn to turn.
    const int32_t x0 = tablature ? DecalXMarque(&m) + DecalTabXMarque(&m) : DecalXMarque(&m);
    const int32_t y0 = tablature ? DecalYMarque(&m) + DecalTabYMarque(&m) : DecalYMarque(&m);
    ArcMarque arc0;
    GetArcMarque(&m, &arc0);
    if (!(EstMarqueEtendue(m.genre) && m.genre != 110 && RedimensionneMarque(doc, portee, i, j, point, &m, &r))) {
        // Cleared first, so that if the element cannot be read its flags are 0 and the drag is not
        // reversed.
        EltPortee element = {};
        ElementIndex(portee, i, &element);
        LongPoint avant = point;
        Boolean enfonce;
        do {
            enfonce = BoutonEncoreEnfonce();
            LongPoint souris;
            PositionPorteeSouris(doc, portee, &souris);
            // In a do-while, continue goes to the condition, so releasing the button without a
            // move still ends the loop. As avant starts at the click, a still mouse changes
            // nothing in the mark.
            if (souris.h == avant.h && souris.v == avant.v)
                continue;
            avant = souris;
            int32_t dx = EchelleResolutionInverse(souris.h - point.h);
            int32_t dy = EchelleResolutionInverse(souris.v - point.v);
            MarqueElement *p = MarqueEnPlace(portee, i, j);
            if (!p)
                break;
            // Set only when the travel is not 0 after conversion to mark units.
            if (dx || dy)
                FigeMarque(p) = 1;
            // The middle and end handles change the shape alone and leave the mark's own offsets
            // as they are.
            if (m.genre == 110 && (poignee == 5 || poignee == 6)) {
                ArcMarque arc = arc0;
                if (poignee == 5) {
                    arc.milieuX = (int16_t)(arc0.milieuX + dx);
                    arc.milieuY = (int16_t)(arc0.milieuY + dy);
                } else {
                    arc.finX = (int16_t)(arc0.finX + dx);
                    arc.finY = (int16_t)(arc0.finY + dy);
                }
                SetArcMarque(p, &arc);
            } else if (tablature) {
                DecalTabXMarque(p) = Borne127(x0 + dx);
                DecalTabYMarque(p) = Borne127(y0 + dy);
            } else {
                // The stored offsets are those of a stem-up note and are mirrored when the mark is
                // placed on a stem-down one. The travel is reversed to match: 5 to the right is
                // stored as x0 - 5.
                if (SuitHampeMarque(p) && (element.drapeaux & kHampeBas)) {
                    dx = -dx;
                    dy = -dy;
                }
                DecalXMarque(p) = Borne127(x0 + dx);
                // The vertical offset counts upwards while the mouse's y counts downwards, hence
                // the minus: from 10, a drag of 6 down gives 4.
                DecalYMarque(p) = Borne127(y0 - dy);
                // The start handle moves the anchor, and the other two points are measured from
                // it. For an arc that does not follow the stem, taking the travel off their
                // offsets leaves them in place: with dx 5, a middle at 20 becomes 15.
                if (m.genre == 110 && poignee == 4) {
                    ArcMarque arc = arc0;
                    arc.milieuX = (int16_t)(arc0.milieuX - dx);
                    arc.milieuY = (int16_t)(arc0.milieuY - dy);
                    arc.finX = (int16_t)(arc0.finX - dx);
                    arc.finY = (int16_t)(arc0.finY - dy);
                    SetArcMarque(p, &arc);
                }
            }
            ActualiseLiaisonsCouleesElement(portee, i);
            Redessine(doc, portee);
            MarqueElement suivie;
            LongRect cadre;
            // The anchor and rectangle are worked out again from the stored mark, so the focus
            // frame follows the new position.
            if (AncreMarque(portee, i, j, tablature, &suivie, &cadre))
                CadreFocusMarque(doc, portee, i, tablature, &suivie, &cadre);
        } while (enfonce);
    }
    // Reached after a resize as well as after a drag.
    MarqueDocumentModifie(doc, 1);
    MetAJourFenetreDocument(doc, 0);
}
