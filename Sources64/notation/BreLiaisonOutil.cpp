// The link tool and the link hit test. The tool makes a tie, slur or beam
// with two clicks: the first reserves a link number and records a start
// that points at its own staff, the second records the end and gives an arc
// its type and first shape. One link can be pending at a time, process-wide.
// The hit test finds which link, and which of its handles, lies under a
// point; handles are 6 x 6 squares inverted on the screen, so showing and
// hiding them is the same call. Main thread only.
#include "BreLiaison.h"

#include "BrePaletteEdite.h"
#include "Events.h"
#include "MouseKeys.h"
#include "SVUEPAGESuivi.h"
#include "SSELECT.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "BrePaletteDivers.h"
#include "BreHorloge.h"
#include "BreLiaisonCoule.h"
#include "BreSouris.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "CursorMouse.h"
#include "CompatAccessors.h"
#include "TimeManager.h"
#include "MetriquesPortee.h"
#include "Annulation.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "BreTablature.h"
#include "Shapes.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Half the side of a handle square, in pixels.
const int16_t kDemiPoignee = 3;
// How close a click must be to an end anchor to take its handle.
const int32_t kToleranceExtremite = 5;
// Undo label of a link made with the tool.
const int16_t kUndoOutilLiaison = 17;

// The window may be null when a click came without one. The number means something only while the
// staff is set.
struct LienEnCours {
    SDoc *fenetre;
    PorteeHdl portee;
    uint32_t numero;
};
// The step of the tool is kept apart from this record, in the value of GetOutilDivers: 1 waits for
// the first click, 2 for the second, and 0 is set when the window closes. A finished link does not
// clear the record; the next first click overwrites it.
LienEnCours sEnCours = {nullptr, nullptr, 0};

// The pointer leads into a handle's block, so it holds only until that block moves or is resized.
// A null staff, an index out of range or a staff without elements gives null.
EltPortee *Elt(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// A missing element counts as stem up, since the answer is then false.
bool HampeBas(PorteeHdl portee, int32_t i)
{
    const EltPortee *e = Elt(portee, i);
    return e && (e->drapeaux & kDrapeauHampeBas);
}

// Clamps to a signed byte instead of wrapping: 200 becomes 127, where a plain cast would give -56.
int8_t Octet(int32_t v) { return (int8_t)std::max(-128, std::min(127, v)); }

// Read afresh from the palette each time. The band and the cancel step therefore look for the
// pending start under the kind that is active at that moment.
int16_t GenreOutil(void) { return EstOutilDiversActif() ? kLienLigature : kLienArc; }

// The pending staff, while it is still a staff of its window's score (a
// staff removed meanwhile is forgotten, never touched).
PorteeHdl PorteeEnCours(void)
{
    if (!sEnCours.portee)
        return nullptr;
    // The stored staff is only compared with the score's list here, never dereferenced. With no
    // window there is no list to check against, and the stored staff is returned as it is.
    PartitionHdl partition = sEnCours.fenetre ? sEnCours.fenetre->partitionCourante : nullptr;
    if (!partition)
        return sEnCours.fenetre ? nullptr : sEnCours.portee;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*partition)->portees[k] == sEnCours.portee)
            return sEnCours.portee;
    return nullptr;
}

// The y of element i in layout units, from its staff kind.
int32_t YLayout(PorteeHdl portee, int32_t i) { return AppelleCallbackTempsElement(portee, i); }

// Whether element i is drawn cut into tied pieces by a bar line.
bool CoupeParMesure(PorteeHdl portee, int32_t i)
{
    const EltPortee *e = Elt(portee, i);
    PartitionHdl partition = (*portee)->partition;
    if (!e || !partition || e->duree == 0)
        return false;
    // The last instant of the element is t + duree - 1, so one that ends exactly on a bar line is
    // not cut: from 0 with a length of 480 and a bar at 480, instant 479 is still in the first
    // measure. A zero length has to be refused before this, or the subtraction would step back
    // before t.
    const uint32_t t = GetTempsElement(portee, i);
    return GetMesureAuTemps(partition, t) != GetMesureAuTemps(partition, t + e->duree - 1);
}

// The graphic setup's tie adjustments: below (start x, start y, end x,
// end y, curvature) from the second sub-record, above from the first.
struct ReglagesTenue {
    // There is one curvature for both sides; FormeNouvelArc negates the height it yields for an
    // arc above.
    int32_t dxDessous, dyDessous, dxFinDessous, dyFinDessous, courbure;
    int32_t dxDessus, dyDessus, dxFinDessus, dyFinDessus;
};

ReglagesTenue LitReglagesTenue(void)
{
    const int16_t *dessous = ReglagesGraphiquesCourants.ReglagesLiaisons[1];
    const int16_t *dessus = ReglagesGraphiquesCourants.ReglagesLiaisons[0];
    ReglagesTenue r;
    // The casts keep the low byte as 0 to 255, so a stored 259 reads as 3. The two y values below
    // and the curvature are read whole and may be negative.
    r.dxDessous = (uint8_t)dessous[2];
    r.dyDessous = dessous[3];
    r.dxFinDessous = (uint8_t)dessous[4];
    r.dyFinDessous = dessous[5];
    r.courbure = dessous[6];
    r.dxDessus = (uint8_t)dessus[2];
    r.dyDessus = (uint8_t)dessus[3];
    r.dxFinDessus = (uint8_t)dessus[4];
    r.dyFinDessus = (uint8_t)dessus[5];
    return r;
}

// Type and first shape of an arc just made from s (pending staff) to i
// (clicked staff).
void FormeNouvelArc(PorteeHdl depart, int32_t s, PorteeHdl clic, int32_t i)
{
    // A graphic staff gets only a type. PointsArc and the rubber band treat its links as straight
    // lines and ignore the shape values.
    if ((*clic)->type == kPorteeGraphique) {
        SetTypeLiaison(depart, s, 2);
        return;
    }
    if (depart != clic)
        return; // arcs between two staves keep the default style
    // Both ends fall at the same time, so the usual shape, which depends on stems and bar lines,
    // does not apply. The record is read back after the shape is set so that only the fields below
    // change, and formeFixee at 1 makes the final shape step of ClicOutilLiaison skip it.
    if (GetTempsElement(depart, s) == GetTempsElement(clic, i)) {
        SetFormeLiaison(depart, s, 0, 0, 0, 0, 0, -6);
        LiaisonCoulee c;
        if (GetLiaisonCoulee(depart, s, &c)) {
            c.type = 3;
            c.styleTrait = 5;
            c.epaisseur = 30;
            c.formeFixee = 1;
            SetLiaisonCoulee(depart, s, &c);
        }
        return;
    }
    // The second click may be to the left of the first. The tie and stem tests use the elements in
    // index order, while the shape is still written on s, which holds the start.
    const int32_t m = std::min(s, i), M = std::max(s, i);
    const int8_t w = Octet(EchelleResolutionInverse((int32_t)((*depart)->largeurTeteFenetre / 2)));
    const bool tenue = IsLiaisonTenuePossible(depart, m, M);
    // A slur with an end note cut by a bar line gets three times the height, 1500 instead of 500.
    // A tie never does.
    const bool longue = !tenue && (CoupeParMesure(depart, m) || CoupeParMesure(depart, M));
    const bool r = false; // no staff option reverses the side of new slurs
    // The leftmost note decides the side. With its stem up the arc goes below, with positive
    // offsets and height because y grows downward; with its stem down every vertical value changes
    // sign.
    if (HampeBas(depart, m) == r)
        SetFormeLiaison(depart, s, w, 8, 500, longue ? 1500 : 500, w, 8);
    else
        SetFormeLiaison(depart, s, w, -8, 500, longue ? -1500 : -500, w, -8);
    if (!tenue)
        return;
    // Reading the record back picks up the height just written, whose sign tells below which side
    // was chosen.
    LiaisonCoulee c;
    if (!GetLiaisonCoulee(depart, s, &c))
        return;
    const ReglagesTenue g = LitReglagesTenue();
    c.type = kTypeLiaisonTenue;
    c.formeFixee = 0;
    c.positionSommet = 500;
    // The height is in thousandths of a staff space. The factor 83 on the sum of the end offsets
    // is 166 on their mean, the same scale as the curvature. With a curvature of 10 and offsets of
    // 2 and 3 it is 1660 - 415 + 500 = 1745.
    const int32_t hauteur = 166 * g.courbure - 83 * (g.dyDessous + g.dyFinDessous) + 500;
    if (c.hauteurSommet > 0) {
        c.dxDebut = Octet(g.dxDessous + 3);
        c.dyDebut = Octet(g.dyDessous + 5);
        c.dxFin = Octet(g.dxFinDessous + 3);
        c.dyFin = Octet(g.dyFinDessous + 5);
        c.hauteurSommet = (int16_t)std::max(-32768, std::min(32767, hauteur));
    } else {
        // Only the end offsets come from the settings for arcs above; the height is the one
        // computed from the settings below, mirrored.
        c.dxDebut = Octet(g.dxDessus + 4);
        c.dyDebut = Octet(g.dyDessus - 4);
        c.dxFin = Octet(g.dxFinDessus + 4);
        c.dyFin = Octet(g.dyFinDessus - 4);
        c.hauteurSommet = (int16_t)std::max(-32768, std::min(32767, -hauteur));
    }
    SetLiaisonCoulee(depart, s, &c);
}

// ---- Hit test helpers ------------------------------------------------------

struct PointsLien {
    // Start, end and middle of a link in layout units. The end must be compared with a mouse point
    // converted for porteeFin, the start with one converted for the staff that holds the start,
    // because the two staves have different origins.
    int32_t x1, y1, x2, y2, ax, ay;
    PorteeHdl porteeFin;
};

// Rebuilds the arc from its records: the start gives the number and the other staff, and the end
// is searched there by that number. A missing end, record or anchor gives false, and the caller
// passes over the link.
bool PointsArc(PorteeHdl portee, int32_t i, PointsLien *p)
{
    PorteeHdl autre = nullptr;
    const uint32_t n = GetNumeroLienDebut(portee, i, &autre, kLienArc);
    if (!n || !autre)
        return false;
    const int32_t j = ChercheFinLien(autre, n, portee, kLienArc);
    if (j < 0)
        return false;
    LiaisonCoulee c;
    if (!GetLiaisonCoulee(portee, i, &c))
        return false;
    const bool tenue = IsLiaisonTenue(portee, i);
    const uint8_t tab = (*portee)->type == kPorteeTablature;
    int32_t sx, sy, ex, ey;
    if (!PositionAncrageLiaison(portee, i, 1, tenue, 0, tab, 0, &sx, &sy) ||
        !PositionAncrageLiaison(autre, j, 1, !tenue, 0, tab, 0, &ex, &ey))
        return false;
    p->porteeFin = autre;
    // A straight link has no offsets and its middle is the plain midpoint: from (10, 20) to (30,
    // 40) it is (20, 30).
    if ((*portee)->type == kPorteeGraphique) {
        *p = {sx, sy, ex, ey, (sx + ex) / 2, (sy + ey) / 2, autre};
        return true;
    }
    PartitionHdl partition = (*portee)->partition;
    p->x1 = sx + EchelleTaillePortee(partition, c.dxDebut);
    p->y1 = sy + EchelleTaillePortee(partition, c.dyDebut);
    p->x2 = ex + EchelleTaillePortee(partition, c.dxFin);
    p->y2 = ey + EchelleTaillePortee(partition, c.dyFin);
    // The bounds come before the conversion because turning a float too large for an int32_t into
    // one is undefined.
    const int32_t pas = (int32_t)std::max(0.0f, std::min(1e6f, (*portee)->interligneLayout));
    // The peak's place is in thousandths of the width and its height in thousandths of a staff
    // space, measured from the mean height of the ends. From x 100 to 300 a position of 500 gives
    // 200; with a space of 8, a height of 1500 puts the peak 12 below the mean. The 64-bit
    // products avoid overflow on wide scores.
    p->ax = p->x1 + (int32_t)((int64_t)(p->x2 - p->x1) * c.positionSommet / 1000);
    p->ay = (p->y1 + p->y2) / 2 + (int32_t)((int64_t)pas * c.hauteurSommet / 1000);
    return true;
}

// For a beam all three points come from CalculePointsLiaison, which also finds the end staff. Its
// second point, k, becomes the middle handle.
bool PointsPoutre(PorteeHdl portee, int32_t i, PointsLien *p)
{
    LongPoint s, k, e;
    PorteeHdl autre = nullptr;
    int32_t j = -1;
    const uint8_t tab = (*portee)->type == kPorteeTablature;
    if (!CalculePointsLiaison(0, portee, i, tab, 0xFFFF, &s, &k, &e, nullptr, kLienLigature, &autre, &j))
        return false;
    *p = {s.h, s.v, e.h, e.v, k.h, k.v, autre};
    return true;
}

// The bounds are inclusive, so the target is 11 units wide, a little more than the drawn handle.
bool DansCarre(LongPoint p, int32_t x, int32_t y)
{
    return std::abs(p.h - x) <= kToleranceExtremite && std::abs(p.v - y) <= kToleranceExtremite;
}

// p1 and p2 are the same mouse point seen from the start staff and from the end staff. The middle
// of a link between two staves belongs to neither frame, so the box grows by half their
// difference: 6 units each way on one staff, 56 vertically when the staves are 100 apart.
bool DansMilieu(LongPoint p1, LongPoint p2, int32_t ax, int32_t ay)
{
    const int32_t dx = std::abs(p1.h - p2.h) / 2 + 6, dy = std::abs(p1.v - p2.v) / 2 + 6;
    auto dans = [&](LongPoint p) { return p.h >= ax - dx && p.h <= ax + dx && p.v >= ay - dy && p.v <= ay + dy; };
    return dans(p1) || dans(p2);
}

// The curve is approximated by two straight segments through the middle point. p must be in the
// start staff's coordinates.
bool SurTrait(PartitionHdl partition, LongPoint p, const PointsLien &l)
{
    const float tolerance = (float)(EchelleTaillePortee(partition, 2) + 2);
    const LongPoint a = {l.x1, l.y1}, m = {l.ax, l.ay}, b = {l.x2, l.y2};
    return DistancePointSegment(p, a, m) <= tolerance || DistancePointSegment(p, m, b) <= tolerance;
}

// Checks nothing: the staff must have a record table and k must lie below nbAttributs. The pointer
// goes stale when the block moves, which is why loops that call other code take it again on each
// turn.
AttributsElement *Slot(PorteeHdl portee, int32_t k)
{
    return (AttributsElement *)*(*portee)->attributs + k;
}

// The element that refers to each attachment record of the staff, -1 for
// none: the records' own owner field is a cache that reading a file or
// inserting elements leaves stale.
std::vector<int32_t> Proprietaires(PorteeHdl portee)
{
    std::vector<int32_t> v((size_t)std::max<int32_t>(0, (*portee)->nbAttributs), -1);
    const EltPortee *e = (*portee)->elements ? (const EltPortee *)*(*portee)->elements : nullptr;
    for (int32_t i = 0; e && i < (*portee)->nbElements; i++) {
        const uint16_t k = e[i].attributs;
        // When two elements refer to the same record, the first in staff order keeps it. An index
        // beyond the table is ignored.
        if (k != kPasDAttribut && k < v.size() && v[k] < 0)
            v[k] = i;
    }
    return v;
}

// The end elements of one pass over a score: per staff, its end entries
// sorted by (kind, number, staff of the start), so that a link's end is
// found without scanning the other staff's records for every link.
struct FinLien {
    // The element is left out of the order, so entries that differ only by it count as equal and
    // the stable sort keeps them in table order.
    int16_t genre;
    uint32_t numero;
    uint16_t depart;
    int32_t element;
    bool operator<(const FinLien &o) const
    {
        if (genre != o.genre)
            return genre < o.genre;
        if (numero != o.numero)
            return numero < o.numero;
        return depart < o.depart;
    }
};

// A snapshot of the score: after an edit to links, elements or staves it has to be built again.
// Staves without records keep an empty list, so the positions still match the staff indexes.
struct IndexFins {
    std::vector<std::vector<FinLien>> parPortee;
    explicit IndexFins(PartitionHdl partition)
    {
        const int16_t n = (*partition)->nbPortees;
        parPortee.resize((size_t)std::max<int16_t>(0, n));
        for (int16_t k = 0; k < n; k++) {
            PorteeHdl p = (*partition)->portees[k];
            if (!p || !(*p)->attributs)
                continue;
            std::vector<FinLien> &v = parPortee[(size_t)k];
            const std::vector<int32_t> proprietaires = Proprietaires(p);
            for (int32_t r = 0; r < (*p)->nbAttributs; r++) {
                const AttributsElement *a = Slot(p, r);
                const int32_t i = proprietaires[(size_t)r];
                // A free record, or one that no element refers to, may still hold old numbers and
                // must not produce an end.
                if (a->libre || i < 0)
                    continue;
                // One record can end both an arc and a beam, so it may give two entries. Number 0
                // means no link.
                if (a->coulee.fin.numero)
                    v.push_back({kLienArc, a->coulee.fin.numero, a->coulee.fin.portee, i});
                if (a->ligature.fin.numero)
                    v.push_back({kLienLigature, a->ligature.fin.numero, a->ligature.fin.portee, i});
            }
            // The first record in table order wins, as in the plain search.
            std::stable_sort(v.begin(), v.end());
        }
    }
    int32_t Cherche(int16_t indexAutre, int16_t genre, uint32_t numero, uint16_t depart) const
    {
        if (indexAutre < 0 || (size_t)indexAutre >= parPortee.size())
            return -1;
        const std::vector<FinLien> &v = parPortee[(size_t)indexAutre];
        const FinLien cle = {genre, numero, depart, 0};
        // lower_bound stops at the first entry not below the key, which may belong to another
        // link; the second comparison confirms that it is equal. Among equal entries this is the
        // first one in table order.
        auto it = std::lower_bound(v.begin(), v.end(), cle);
        return it != v.end() && !(cle < *it) ? it->element : -1;
    }
};

// Whether the mouse's x can lie in the box of the link from element i to
// element j of the other staff: the anchors, widened by the largest end
// offsets and a head.
bool PeutEtreSous(PorteeHdl portee, int32_t i, PorteeHdl autre, int32_t j, int32_t x)
{
    // A cheap test on horizontal positions alone, made before the costly computation of the
    // points. The 128 covers the full range of the signed bytes that hold the end offsets.
    PartitionHdl partition = (*portee)->partition;
    const int32_t marge = EchelleTaillePortee(partition, 128) + (int32_t)(*portee)->largeurTete + 2;
    const int32_t xi = GetPositionElementCentree(portee, i), xj = GetPositionElementCentree(autre, j);
    return x >= std::min(xi, xj) - marge && x <= std::max(xi, xj) + marge;
}

// The rectangle around a link that the hover test uses.
bool SousSouris(const PointsLien &l, LongPoint souris)
{
    int32_t gauche = std::min({l.x1, l.x2, l.ax}), droite = std::max({l.x1, l.x2, l.ax});
    int32_t haut = std::min({l.y1, l.y2, l.ay}), bas = std::max({l.y1, l.y2, l.ay});
    // A nearly flat link would leave almost no height to aim at. With a top of 100 and a bottom of
    // 110, the bottom becomes 116.
    if (haut + 15 >= bas)
        bas = haut + 16;
    return souris.h >= gauche && souris.h <= droite && souris.v >= haut && souris.v <= bas;
}

// A click or a key waits in the queue: the hover steps give the event
// loop back at once rather than when the mouse moves.
bool ActionEnAttente(void)
{
    // EventAvail only looks at the queue, so the click or key is still there for the event loop to
    // handle.
    EventRecord e;
    return EventAvail(mDownMask | keyDownMask | autoKeyMask, &e);
}

} // namespace

// ---- Handles ---------------------------------------------------------------

void InversePoignee(Point p)
{
    // A Rect is given as top, left, bottom, right. Around v 50 and h 100 it runs from 47 to 53 and
    // from 97 to 103.
    Rect r = {(int16_t)(p.v - kDemiPoignee), (int16_t)(p.h - kDemiPoignee), (int16_t)(p.v + kDemiPoignee),
              (int16_t)(p.h + kDemiPoignee)};
    _InvertRect(&r);
}

// Inversions can be applied in any order, so a second call with the same points restores the
// pixels even where squares overlap.
void InverseTroisPoignees(Point a, Point b, Point c)
{
    InversePoignee(a);
    InversePoignee(b);
    InversePoignee(c);
}

float DistancePointSegment(LongPoint p, LongPoint a, LongPoint b)
{
    const double px = p.h, py = p.v, ax = a.h, ay = a.v, bx = b.h, by = b.v;
    // A vertical segment has no slope and would divide by zero below. Two equal ends also come
    // here and give the distance to that single point.
    if (a.h == b.h) {
        const double bas = std::min(ay, by), haut = std::max(ay, by);
        if (py >= bas && py <= haut)
            return (float)std::fabs(px - bx);
        const double yp = std::fabs(py - ay) < std::fabs(py - by) ? ay : by;
        return (float)std::hypot(px - bx, py - yp);
    }
    const double m = (ay - by) / (ax - bx);
    const double d = std::fabs((py - px * m) - (ay - ax * m)) / std::sqrt(m * m + 1);
    const double pa2 = (px - ax) * (px - ax) + (py - ay) * (py - ay);
    const double pb2 = (px - bx) * (px - bx) + (py - by) * (py - by);
    const double ab2 = (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
    // By Pythagoras, the foot of the perpendicular lies on the segment when neither end is farther
    // from it than the segment's length. From (0, 0) to (10, 0), the point (5, 3) gives 3, while
    // (12, 3) has 144 against 100 and falls back to the nearer end, the root of 13.
    if (std::max(pa2 - d * d, pb2 - d * d) <= ab2)
        return (float)d;
    return (float)std::sqrt(std::min(pa2, pb2));
}

// Returns the element that starts the link, or -1. The part is 1 for the start handle, 2 for the
// middle, 3 for the end and 0 for the line itself, which has no handle and reports (-1, -1).
// Without a hit the outputs are left untouched, so the result must be tested first.
int32_t TesteClicLiaison(SDoc *doc, PorteeHdl portee, Point point, uint16_t *partie, LongPoint *poignee,
                         uint8_t *genre)
{
    if (!portee || !(*portee)->visible || !(*portee)->attributs || (*portee)->nbAttributs <= 0)
        return -1;
    PartitionHdl partition = (*portee)->partition;
    int32_t resultat = -1;
    auto repond = [&](uint16_t p, LongPoint pt, uint8_t g) {
        if (partie)
            *partie = p;
        if (poignee)
            *poignee = pt;
        if (genre)
            *genre = g;
    };
    const std::vector<int32_t> proprietaires = Proprietaires(portee);
    for (int32_t k = 0; k < (*portee)->nbAttributs; k++) {
        if (Slot(portee, k)->libre)
            continue;
        // The loop relies on the two kinds being consecutive values, arc first, so an arc is tried
        // before a beam of the same record.
        for (int16_t g = kLienArc; g <= kLienLigature; g++) {
            AttributsElement *a = Slot(portee, k);
            const uint32_t numero = g == kLienArc ? a->coulee.debut.numero : a->ligature.debut.numero;
            if (!numero)
                continue;
            const int32_t i = proprietaires[(size_t)k];
            PointsLien l;
            if (i < 0 || !(g == kLienArc ? PointsArc(portee, i, &l) : PointsPoutre(portee, i, &l)))
                continue;
            LongPoint p1 = {0, 0}, p2 = {0, 0};
            PointFenetreVersPositionPortee(doc, portee, point, &p1, 0);
            PointFenetreVersPositionPortee(doc, l.porteeFin, point, &p2, 0);
            // Only arcs have end handles. A beam answers by its middle or its line, as the hover
            // display shows it.
            if (g == kLienArc) {
                if (DansCarre(p1, l.x1, l.y1)) {
                    repond(1, LongPoint{l.x1, l.y1}, 0);
                    return i;
                }
                if (DansCarre(p2, l.x2, l.y2)) {
                    repond(3, LongPoint{l.x2, l.y2}, 0);
                    return i;
                }
            }
            if (DansMilieu(p1, p2, l.ax, l.ay)) {
                repond(2, LongPoint{l.ax, l.ay}, (uint8_t)g);
                return i;
            }
            // A hit on the line does not end the search: a handle of a later link still takes
            // precedence, and among several lines the last one found wins.
            if (SurTrait(partition, p1, l)) {
                repond(0, LongPoint{-1, -1}, (uint8_t)g);
                resultat = i;
            }
        }
    }
    return resultat;
}

// Inverts the handles of every link whose rectangle holds the mouse and returns 1 if there was
// one, even when its points could not be converted to the window. Calls must come in pairs with
// the same mouse position and an unchanged score, or handles stay on the screen.
int32_t AffichePoigneesLiaisons(SDoc *doc, LongPoint souris, int16_t mode)
{
    (void)mode; // showing and hiding are the same inversion
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    int32_t resultat = 0;
    const IndexFins fins(partition);
    for (int16_t n = 0; n < (*partition)->nbPortees; n++) {
        PorteeHdl portee = (*partition)->portees[n];
        if (!portee || !(*portee)->visible || !(*portee)->attributs || (*portee)->nbAttributs <= 0)
            continue;
        const std::vector<int32_t> proprietaires = Proprietaires(portee);
        for (int32_t k = 0; k < (*portee)->nbAttributs; k++) {
            if (Slot(portee, k)->libre)
                continue;
            for (int16_t g = kLienArc; g <= kLienLigature; g++) {
                AttributsElement *a = Slot(portee, k);
                const LienLiaison debut = g == kLienArc ? a->coulee.debut : a->ligature.debut;
                const int32_t i = proprietaires[(size_t)k];
                // The staff index in the start record is used to index the score's list just
                // below, so it has to be checked against the staff count first.
                if (!debut.numero || i < 0 || debut.portee >= (uint16_t)(*partition)->nbPortees)
                    continue;
                PorteeHdl autre = (*partition)->portees[debut.portee];
                // The end is looked up on the other staff, under the index of the staff that holds
                // the start, because an end record names where its link began.
                const int32_t j = fins.Cherche((int16_t)debut.portee, g, debut.numero, (uint16_t)(*portee)->index);
                if (!autre || j < 0 || !PeutEtreSous(portee, i, autre, j, souris.h))
                    continue;
                PointsLien l;
                if (!(g == kLienArc ? PointsArc(portee, i, &l) : PointsPoutre(portee, i, &l)))
                    continue;
                if (!SousSouris(l, souris))
                    continue;
                resultat = 1;
                Point ps, pa, pe;
                if (!PositionPorteeVersPointFenetre(doc, portee, LongPoint{l.ax, l.ay}, &pa, nullptr))
                    continue;
                if (g == kLienLigature) {
                    InversePoignee(pa);
                    continue;
                }
                // Both ends are converted before anything is drawn, so the three handles appear
                // together or not at all.
                if (PositionPorteeVersPointFenetre(doc, portee, LongPoint{l.x1, l.y1}, &ps, nullptr) &&
                    PositionPorteeVersPointFenetre(doc, l.porteeFin, LongPoint{l.x2, l.y2}, &pe, nullptr))
                    InverseTroisPoignees(ps, pa, pe);
            }
        }
    }
    return resultat;
}

void SuitSourisLiaisons(SDoc *doc, LongPoint souris)
{
    if (!doc)
        return;
    // The clip keeps the inversions inside the content area. It must be restored on the way out
    // whether or not a link was found.
    RgnHandle ancien = ClipZoneContenu(doc);
    if (AffichePoigneesLiaisons(doc, souris, 1)) {
        CarboniseValideUpdate();
        LongPoint ici = souris;
        // Holds the handles up while the mouse stays still, with playback's idle task kept
        // running. The body runs at least once; then a press, a waiting event or any movement ends
        // it.
        do {
            TacheLectureIdle();
            SuitSourisDansDocument(doc, &ici);
            Delay(1, nullptr);
        } while (!Button() && !ActionEnAttente() && ici.h == souris.h && ici.v == souris.v);
        // The original position is passed, not the one the mouse has moved to, so that exactly the
        // same handles are inverted back.
        AffichePoigneesLiaisons(doc, souris, 0);
    }
    RestaureClip(ancien);
}

void SuitSourisLiens(SDoc *pane, Point point)
{
    if (!pane || !pane->partitionCourante)
        return;
    const int16_t mode = GetModeEditionCourant();
    // In this mode the mouse matters only between the two clicks, when the band is drawn. Handles
    // are shown only in the two modes tested further down, and other modes do nothing.
    if (mode == kModeDivers) {
        if (GetOutilDivers() == 2)
            SuitSourisOutilLiaison(pane, point);
        return;
    }
    if (mode != kModeModifie && mode != kModeSelection)
        return;
    LongPoint position;
    if (PointFenetreVersPosition(pane, point, &position, 0) > 0)
        SuitSourisLiaisons(pane, position);
}

// ---- The link tool ---------------------------------------------------------

int32_t ClicOutilLiaison(SDoc *doc, int32_t i, PorteeHdl portee, Point point, LongPoint position, int16_t genre)
{
    (void)point;
    (void)position;
    // Without a window the score is taken from the clicked staff. Every path returns 1, including
    // a click that hits no element.
    PartitionHdl partition = doc ? doc->partitionCourante : (portee ? (*portee)->partition : nullptr);
    if (i < 0 || !portee || !partition)
        return 1;
    if (GetOutilDivers() == 1) {
        // The undo state has to be taken before the first change to the staff's links.
        PrepareUndoPortee(portee, kUndoOutilLiaison);
        sEnCours = {doc, portee, NouveauNumeroLien(partition)};
        PorteeHdl autre = nullptr;
        // An element can start only one link of a kind. The end of its former link is cleared
        // first, since the new number would leave that end without a start.
        const uint32_t ancien = GetNumeroLienDebut(portee, i, &autre, genre);
        if (ancien && autre) {
            const int32_t fin = ChercheFinLien(autre, ancien, portee, genre);
            if (fin >= 0)
                SetFinLien(autre, fin, 0, nullptr, genre);
        }
        SetDebutLien(portee, i, (int32_t)sEnCours.numero, nullptr, genre);
        AppliqueStyleLiaisonDefaut(portee, i, genre);
        SetOutilDivers(2);
        RedessineElementIsole(doc, portee, i, true, false);
        return 1;
    }
    PorteeHdl depart = PorteeEnCours();
    const int32_t s = depart ? ChercheDebutLien(depart, sEnCours.numero, nullptr, genre) : -1;
    bool lie = false;
    // A second click on the starting element withdraws the start, and no link is made.
    if (depart && s == i && depart == portee) {
        SetDebutLien(depart, s, 0, nullptr, genre);
    } else if (depart && s >= 0) {
        InvalideTablaturePortee(depart);
        InvalideTablaturePortee(portee);
        InvalideChantPortee(depart);
        InvalideChantPortee(portee);
        PorteeHdl autre = nullptr;
        const uint32_t finAncienne = GetNumeroLienFin(portee, i, &autre, genre);
        if (finAncienne) {
            const int32_t k = ChercheDebutLien(portee, finAncienne, nullptr, genre);
            if (k >= 0)
                SetDebutLien(portee, k, 0, nullptr, genre);
        }
        // Start and end must carry the same number and each must name the other's staff, because
        // every later search goes from one to the other by that pair. Until now the start pointed
        // at its own staff.
        SetDebutLien(depart, s, (int32_t)sEnCours.numero, portee, genre);
        SetFinLien(portee, i, (int32_t)sEnCours.numero, depart, genre);
        if (genre == kLienLigature)
            AjusteLigaturesLien(depart, s);
        else
            FormeNouvelArc(depart, s, portee, i);
        RecalculeLiaisonsPartition(partition);
        const int32_t m = std::min(i, s);
        LiaisonCoulee c;
        if (genre == kLienArc && GetLiaisonCoulee(depart, m, &c) && !c.formeFixee)
            CalculeFormeLiaisonCoulee(depart, m, c.hauteurSommet < 0, 0);
        lie = true;
    }
    // The tool returns to its first step whether the link was made, withdrawn or its start not
    // found, but only a link that was made marks the document as modified.
    SetOutilDivers(1);
    if (lie && doc)
        MarqueDocumentModifie(doc, 0);
    ExecuteMiseAJourPartition(partition, 1);
    if (doc)
        MetAJourFenetreDocument(doc, 1);
    return 1;
}

void DessineRetourOutilLiaison(SDoc *doc, int32_t souris)
{
    PorteeHdl portee = PorteeEnCours();
    if (GetOutilDivers() != 2 || !doc || doc != sEnCours.fenetre || !portee)
        return;
    const int16_t genre = GenreOutil();
    const int32_t s = ChercheDebutLien(portee, sEnCours.numero, portee, genre);
    if (s < 0)
        return;
    // The argument packs h in the high 16 bits and v in the low ones, while a Point lists v first:
    // 0x00640032 gives h 100 and v 50.
    const Point pointSouris = {(int16_t)(souris & 0xFFFF), (int16_t)((uint32_t)souris >> 16)};
    const EltPortee *e = Elt(portee, s);
    const float tete = (*portee)->largeurTete;
    LongPoint position = {GetPositionElementCentree(portee, s), YLayout(portee, s)};
    Point depart;
    // A beam's band leaves from the tip of the stem, not from the head. The 0x08 flag moves it
    // right by one head width: from 0 to 1 with the stem down, from 1 to 2 with the stem up.
    if (genre == kLienLigature) {
        const int32_t hampe = GetLongueurHampe(portee, e, s);
        if (e->drapeaux & kDrapeauHampeBas) {
            position.v += hampe;
            if (e->drapeaux & 0x08)
                position.h += (int32_t)tete;
        } else {
            position.v -= hampe;
            position.h += (int32_t)((e->drapeaux & 0x08) ? 2 * tete : tete);
        }
        if (!PositionPorteeVersPointFenetre(doc, portee, position, &depart, nullptr))
            return;
        PenSize(4, 4);
        _MoveTo(depart.h, depart.v);
        _LineTo(pointSouris.h, pointSouris.v);
        // The pen belongs to the port and would stay thick for whatever is drawn next.
        PenSize(1, 1);
        return;
    }
    if (!PositionPorteeVersPointFenetre(doc, portee, position, &depart, nullptr))
        return;
    if ((*portee)->type == kPorteeGraphique) {
        const int16_t p = (int16_t)std::max<int32_t>(1, EchelleResolution(1));
        PenSize(p, p);
        _MoveTo(depart.h, depart.v);
        _LineTo(pointSouris.h, pointSouris.v);
        PenSize(1, 1);
        return;
    }
    LiaisonCoulee c;
    if (!GetLiaisonCoulee(portee, s, &c))
        return;
    // The same geometry as in PointsArc, but in window pixels, with the mouse standing in for the
    // end. The shape comes from the default style that the first click put on the start.
    const int32_t x1 = depart.h + EchelleResolution(c.dxDebut), y1 = depart.v + EchelleResolution(c.dyDebut);
    const int32_t x2 = pointSouris.h + EchelleResolution(c.dxFin), y2 = pointSouris.v + EchelleResolution(c.dyFin);
    const int32_t pas = (int32_t)std::max(0.0f, std::min(1e6f, (*portee)->interligneFenetre));
    const int32_t cx = x1 + (x2 - x1) * c.positionSommet / 1000;
    const int32_t cy = (y1 + y2) / 2 + pas * c.hauteurSommet / 1000;
    // Far off-screen points are held within the 16-bit drawing coordinates instead of wrapping to
    // the other side.
    auto c16 = [](int32_t v) { return (int16_t)std::max(-32000, std::min(32000, v)); };
    DessineArcLiaison((int32_t)c.styleTrait, c16(x1), c16(y1), c16(x2), c16(y2), c16(cx), c16(cy),
                      (int16_t)(EchelleResolution(c.epaisseur) + 1), c.trait * 0.01f);
}

void SuitSourisOutilLiaison(SDoc *doc, Point souris)
{
    PorteeHdl portee = PorteeEnCours();
    if (GetOutilDivers() != 2 || !doc || doc != sEnCours.fenetre || !portee)
        return;
    const int32_t s = ChercheDebutLien(portee, sEnCours.numero, portee, GenreOutil());
    Point depart;
    if (s < 0 || !PositionPorteeVersPointFenetre(doc, portee, LongPoint{GetPositionElementCentree(portee, s),
                                                                       YLayout(portee, s)},
                                               &depart, nullptr))
        return;
    // What the band may cover: the rectangle of its two ends, grown by the
    // deepest arc and the longest stem the band starts from.
    const int32_t pas = (int32_t)std::max(1.0f, std::min(1000.0f, (*portee)->interligneFenetre));
    // With a staff space of 10 pixels the margin is 104.
    const int32_t marge = 8 * pas + 24;
    auto c16 = [](int32_t v) { return (int16_t)std::max(-32000, std::min(32000, v)); };
    Rect zone = {c16(std::min<int32_t>(depart.v, souris.v) - marge), c16(std::min<int32_t>(depart.h, souris.h) - marge),
                 c16(std::max<int32_t>(depart.v, souris.v) + marge), c16(std::max<int32_t>(depart.h, souris.h) + marge)};
    RgnHandle ancien = ClipZoneContenu(doc);
    // The casts to 16 bits keep a negative v from filling the high half with ones and spoiling h.
    DessineRetourOutilLiaison(doc, (int32_t)(((uint32_t)(uint16_t)souris.h << 16) | (uint16_t)souris.v));
    Point ici = souris;
    do {
        TacheLectureIdle();
        GetMouse(&ici);
        Delay(1, nullptr);
    } while (!Button() && !ActionEnAttente() && ici.h == souris.h && ici.v == souris.v);
    // The band is not an inversion, so it cannot be erased by drawing it again; its area is
    // redrawn. The clip set for the band is put back before that.
    RestaureClip(ancien);
    // Only the score's content is drawn again, never the pane's bars.
    Rect contenu;
    GetRectContenuFenetreRect(doc, 0, &contenu);
    // SectRect returns false when the two rectangles do not meet, and nothing is redrawn.
    if (SectRect(&zone, &contenu, &zone))
        RedessineRect(doc, &zone);
}

void AnnuleLienEnCours(void)
{
    PorteeHdl portee = PorteeEnCours();
    // The start is removed from the score only while the second click is awaited. At another step
    // the record is just forgotten.
    if (GetOutilDivers() == 2 && portee) {
        const int16_t genre = GenreOutil();
        const int32_t s = ChercheDebutLien(portee, sEnCours.numero, nullptr, genre);
        if (s >= 0)
            SetDebutLien(portee, s, 0, nullptr, genre);
    }
    // The window stays recorded so that RafraichitFenetreOutilLiaison can still update it. The
    // tool's step is not changed here.
    sEnCours.portee = nullptr;
    sEnCours.numero = 0;
}

void SuspendOutilLiaison(void)
{
    // Changes only the step, not the score or the pending record. To remove the pending start as
    // well, AnnuleLienEnCours has to run first, since it acts on the score only at step 2.
    if (GetOutilDivers() == 2)
        SetOutilDivers(1);
}

void FermetureFenetreOutilLiaison(SDoc *doc)
{
    // The window pointer must not outlive its window, as PorteeEnCours reads through it. Closing
    // another window leaves the pending link alone.
    if (doc && doc == sEnCours.fenetre) {
        SetOutilDivers(0);
        sEnCours = {nullptr, nullptr, 0};
    }
}

void RafraichitFenetreOutilLiaison(void)
{
    // Acts only once the tool is at step 0 and a window is still recorded; after
    // FermetureFenetreOutilLiaison has cleared the record it does nothing.
    if (sEnCours.fenetre && GetOutilDivers() == 0)
        MetAJourFenetreDocument(sEnCours.fenetre, 1);
}
