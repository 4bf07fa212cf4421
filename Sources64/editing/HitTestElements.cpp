// Hit tests of staff elements.
#include "HitTestElements.h"

#include "Alterations.h"
#include "AttributsElement.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreMarquesElement.h"
#include "BreTablature.h"
#include "GrilleTemps.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "PlacementAccords.h"
#include "PlacementPortee.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "PositionsElementsFenetre.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SymbolesNote.h"
#include "TempsElements.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Finds what lies under a point on a staff: a note or rest, stem, beam, grace note, accidental or
// mark. Most tests narrow the elements to the nearest one or to a range around a bar, then compare
// the point with boxes built from head width, line spacing and the staff's own procs; drum and
// chord staves go from x to time first. Element tests answer an index, or -1 for no hit. The scans
// rely on elements standing in time order with the notes of a chord side by side. On tablature
// staves several tests swap procs of the staff for their duration, so the staff is changed while
// they run.
static const OSType kTagPositionsAlterations = TELO_FOURCC('t', 'b', 'p', 'a');
// Marks a chord member without an accidental in the arrangement array.

static int32_t NbElements(PorteeHdl portee)
{
    // A null staff or one without an element block counts as empty, so callers that check for n <=
    // 0 also cover these two cases before they dereference the staff.
    return (portee && (*portee)->elements) ? (*portee)->nbElements : 0;
}

// No check is made here: the caller must have tested i against NbElements. The reference points
// into the block behind a handle, so it holds only as long as that block is neither moved nor
// resized; take a copy where a callee wants a pointer it may write to.
static const EltPortee &Element(PorteeHdl portee, int32_t i) { return ((const EltPortee *)*(*portee)->elements)[i]; }

// False for a chord note that is followed by another note of the same chord. In a chord of three,
// the first two carry kEltSansAvance and the third does not, so a walk back stops when the
// previous element advances and a walk forward stops on the first that does.
static Boolean Avance(PorteeHdl portee, int32_t i) { return !(Element(portee, i).drapeaux & kEltSansAvance); }
static Boolean HampeBas(PorteeHdl portee, int32_t i) { return (Element(portee, i).drapeaux & kEltHampeBas) != 0; }

// The document's current score wins over the score the staff belongs to; the result is null when
// neither is there, which several callers test before they ask for a bar range.
static PartitionHdl PartitionDe(SDoc *doc, PorteeHdl portee)
{
    if (doc && doc->partitionCourante)
        return doc->partitionCourante;
    return portee ? (*portee)->partition : nullptr;
}

// Scales n to the size of this staff, so that click tolerances shrink and grow with the drawn
// notes.
static int32_t S(PorteeHdl portee, int32_t n) { return EchelleTaillePortee((*portee)->partition, n); }

static int32_t Y(PorteeHdl portee, int32_t i) { return GetYElementPosition(portee, i, GetTempsPositionElement(portee, i)); }

static Boolean Contient(const LongRect &r, const LongPoint &p)
{
    // All four edges count as inside, so a rectangle with equal sides still holds its one point.
    return p.h >= r.left && p.h <= r.right && p.v >= r.top && p.v <= r.bottom;
}

// False means that the staff has no extent proc at all, not that element i is empty. The answer is
// therefore the same for every element of a staff, which is why scans give up on the first false.
// In that case *r is left as it was.
static Boolean Etendue(PorteeHdl portee, int32_t i, LongRect *r)
{
    if (!(*portee)->procs.GetRectObjet)
        return false;
    *r = LongRect{0, 0, 0, 0};
    (*portee)->procs.GetRectObjet(portee, i, r);
    return true;
}

// A tablature staff showing the notes with their tablature.
static Boolean TablatureAvecNotes(PorteeHdl portee)
{
    return (*portee)->type == kPorteeTablature && HasTablaturePortee(portee) && IsPorteeAvecCle(portee);
}

// Screen-unit vertical position of the tablature line, through the record.
static int32_t YTablatureEcran(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage)
{
    TablaturePorteeHdl tab = GetTablaturePortee(portee);
    ProcTablature p = tab ? (*tab)->routines[kTabYElement] : nullptr;
    // A staff without a tablature record or without this routine answers 0 instead of calling
    // through a null pointer.
    return p ? ((ProcTabY)p)(portee, t, contexte, element, affichage) : 0;
}

// While a test runs on a tablature staff, the vertical positions are the
// tablature's own (and, for the extent scans, the screen one too); the
// slots are put back when the test returns, whatever path it takes.
class GardeTablature {
  public:
    GardeTablature(PorteeHdl portee, Boolean etendue) : portee_(portee)
    {
        // Decided once and kept, so the destructor undoes exactly what the constructor did. On
        // other staves the guard does nothing.
        actif_ = portee && (*portee)->type == kPorteeTablature && HasTablaturePortee(portee);
        if (!actif_)
            return;
        // Both slots are saved before either is replaced, so the destructor can write both back
        // whether or not the screen one was changed.
        ecran_ = (*portee)->procs.GetYNote;
        layout_ = (*portee)->procs.GetYNoteMiseEnPage;
        (*portee)->procs.GetYNoteMiseEnPage = GetYLayoutTablature;
        if (etendue)
            (*portee)->procs.GetYNote = YTablatureEcran;
    }
    // Goes through the handle again instead of a kept pointer, since the staff's block may have
    // moved during the test. The staff itself must outlive the guard.
    ~GardeTablature()
    {
        if (!actif_)
            return;
        (*portee_)->procs.GetYNote = ecran_;
        (*portee_)->procs.GetYNoteMiseEnPage = layout_;
    }
    // A copy would put the slots back a second time, at the end of its own life, possibly in the
    // middle of a test still running.
    GardeTablature(const GardeTablature &) = delete;
    GardeTablature &operator=(const GardeTablature &) = delete;

  private:
    PorteeHdl portee_;
    Boolean actif_ = false;
    decltype(ProcsTypePortee::GetYNote) ecran_ = nullptr;
    decltype(ProcsTypePortee::GetYNoteMiseEnPage) layout_ = nullptr;
};

// Head of element e under x: p <= x <= p + head width.
static Boolean SurTete(PorteeHdl portee, int32_t e, int32_t x)
{
    // The position is the left edge of the head and both ends count: with p = 100 and a head 6
    // wide, x from 100 to 106 is on the head.
    const int32_t p = GetPositionElementCentree(portee, e);
    return p <= x && (float)x <= (float)p + (*portee)->largeurTete;
}

// Tests the nearest element by its head's width only; height matters just through the choice of
// the nearest one. With a reference, the element must also have the reference's pitch, except on
// drum and chord staves.
int32_t GetElementSousPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, const EltPortee *reference)
{
    (void)doc;
    const int32_t n = NbElements(portee);
    if (!point || n <= 0)
        return -1;
    GardeTablature garde(portee, false);
    const int32_t e = GetElementLePlusProche(portee, 0, point->h, point->v, 0);
    if (e < 0 || e >= n || !SurTete(portee, e, point->h))
        return -1;
    const TypePortee type = (*portee)->type;
    if (type == kPorteeBatterie || type == kPorteeAccords || !reference || Element(portee, e).hauteur == reference->hauteur)
        return e;
    // Where notes and tablature are shown together, an element of another pitch is still taken
    // when the point is less than half a line space from its tablature position.
    if (TablatureAvecNotes(portee) &&
        (float)std::abs(GetYLayoutElementTablature(portee, e) - point->v) < (*portee)->interligneLayout / 2)
        return e;
    return -1;
}

// The drum staff's element at the grid time of a point.
static int32_t ElementGrille(PorteeHdl portee, PartitionHdl partition, int32_t x)
{
    const int32_t t = PositionXVersTemps(partition, x);
    // The time under x is rounded to the staff's grid before the lookup, so a click near a grid
    // line finds the hit on that line.
    const uint32_t g = ArrondiTempsGrille(portee, (uint32_t)(t + 1));
    const int32_t e = GetElementAuTemps(portee, g);
    return (e >= 0 && e < NbElements(portee)) ? e : -1;
}

// Kind 4: the nearest element to the x of the point's time.
static int32_t ElementTempo(PorteeHdl portee, PartitionHdl partition, const LongPoint *point)
{
    // The x is turned into a time and back before the search, and a point before the start of the
    // score is held at time 0. The final distance is still measured from the original x, one head
    // width to either side.
    const int32_t t = PositionXVersTemps(partition, point->h);
    const int32_t e =
        GetElementLePlusProche(portee, 0, TempsVersPositionX(partition, (uint32_t)(t < 0 ? 0 : t)), point->v, 0);
    if (e < 0 || e >= NbElements(portee))
        return -1;
    return (float)std::abs(point->h - GetPositionElement(portee, e)) <= (*portee)->largeurTete ? e : -1;
}

// Walks the elements' drawn rectangles from left to right and answers the last hit of the first
// chord that has one. It is slower than the nearest-element test but also finds elements whose
// drawing reaches beyond their head.
static int32_t ScanEtendues(PorteeHdl portee, PartitionHdl partition, int16_t mesure, const LongPoint *point,
                            LongRect *rect)
{
    const int32_t n = NbElements(portee);
    GardeTablature garde(portee, true);
    const Boolean tablature = HasTablaturePortee(portee);
    // Starts three bars early, so that an element from an earlier bar whose rectangle reaches into
    // this one is still found. Bar 5 starts from bar 2; bars 0 to 3, and a bar of -1, start from
    // bar 0. Without a score the scan starts at the first element.
    int32_t debut = partition ? GetElementDebutMesure(partition, portee, (int16_t)(mesure - 3 < 0 ? 0 : mesure - 3)) : 0;
    if (debut > n - 1)
        debut = n - 1;
    if (debut < 0)
        debut = 0;
    // The slack before the scan stops: a rectangle may start a little left of the one before it,
    // so the first one beyond the point does not end the search. With a head 6 wide the scan goes
    // on to 12 past the point, or 120 on a staff with tablature.
    const float marge = (float)(tablature ? 20 : 2) * (*portee)->largeurTete;
    int32_t reponse = -1;
    for (int32_t k = debut; k < n; k++) {
        // Blank elements cannot be hit, but they still reach the chord test at the end of the
        // loop, so a blank that ends a chord also ends the search after a hit.
        if (Element(portee, k).hauteur != kHauteurBlanc) {
            LongRect r;
            if (!Etendue(portee, k, &r))
                break;
            if ((float)r.left > (float)point->h + marge)
                break;
            Boolean touche = Contient(r, *point);
            // The tablature figure has its own rectangle. When that is the one hit, it replaces
            // the note's in the answer, so the caller gets the part under the point.
            if (!touche && tablature) {
                LongRect rt = {0, 0, 0, 0};
                if (GetLargeurElementTablature(portee, k, &rt) && Contient(rt, *point)) {
                    touche = true;
                    r = rt;
                }
            }
            if (touche) {
                reponse = k;
                if (rect)
                    *rect = r;
            }
        }
        // The last hit note of a chord wins.
        if (reponse >= 0 && Avance(portee, k))
            break;
    }
    return reponse;
}

// The staff's type picks the method first: drum staves go by the grid and chord staves by time,
// and both ignore `precis`. On the others `precis` chooses between the rectangle scan and the
// nearest head. `rect` may be null and is filled only on a hit.
int32_t GetElementAuPointPortee(SDoc *doc, PorteeHdl portee, int16_t mesure, const LongPoint *point, Boolean precis,
                                LongRect *rect)
{
    const int32_t n = NbElements(portee);
    if (!point || n <= 0)
        return -1;
    PartitionHdl partition = PartitionDe(doc, portee);
    const TypePortee type = (*portee)->type;
    if (type == kPorteeBatterie) {
        const int32_t e = ElementGrille(portee, partition, point->h);
        LongRect r;
        // The grid lookup goes by time alone, so the drawn rectangle has to confirm the hit
        // across. Height is not compared: a point above or below the hit in the same column still
        // finds it. Rests are refused.
        if (e < 0 || Element(portee, e).hauteur < 0 || !Etendue(portee, e, &r) || point->h < r.left || point->h > r.right)
            return -1;
        if (rect)
            *rect = r;
        return e;
    }
    if (type == kPorteeAccords) {
        const int32_t e = ElementTempo(portee, partition, point);
        LongRect r;
        if (e >= 0 && rect && Etendue(portee, e, &r))
            *rect = r;
        return e;
    }
    if (precis)
        return ScanEtendues(portee, partition, mesure, point, rect);
    GardeTablature garde(portee, false);
    const int32_t e = GetElementLePlusProche(portee, 0, point->h, point->v, 0);
    if (e < 0 || e >= n || !SurTete(portee, e, point->h))
        return -1;
    LongRect r;
    // A staff without an extent proc still answers the element; only the rectangle stays unset.
    if (rect && Etendue(portee, e, &r))
        *rect = r;
    return e;
}

int32_t ElementSousPosition(SDoc *doc, PorteeHdl portee, int16_t mesure, LongPoint position, Boolean, int32_t *)
{
    const int32_t i = GetElementSousPoint(doc, portee, &position, nullptr);
    // The second test takes no reference pitch and runs in its quick form, where the bar is not
    // read; that is why a caller may pass -1 for it.
    return i >= 0 ? i : GetElementAuPointPortee(doc, portee, mesure, &position, false, nullptr);
}

// Answers the element at the position only if its index is at least `premier`; one found before
// that gives -1, and no later one is looked for.
int32_t ChercheElementPoint(SDoc *doc, PorteeHdl portee, int32_t premier, LongPoint position, int16_t grille,
                            int16_t)
{
    const int32_t n = portee ? NbElements(portee) : 0;
    if (n <= 0)
        return -1;
    int32_t e = -1;
    if ((*portee)->type == kPorteeBatterie && grille) {
        PartitionHdl partition = PartitionDe(doc, portee);
        const int32_t t = partition ? PositionXVersTemps(partition, position.h) : -1;
        if (t < 0)
            return -1;
        // The element holding t: the first starting at or after it, or the
        // one before when that starts later.
        int32_t k = GetElementAuTemps(portee, (uint32_t)t);
        // With hits at times 1000 and 2000 and t = 1500, the lookup gives the hit at 2000 and this
        // steps back to the one at 1000. When t lies past the last start, k is n and steps back to
        // the last element.
        if (k >= n || (k >= 0 && GetTempsElement(portee, k) > (uint32_t)t))
            k--;
        if (k < 0 || k >= n)
            return -1;
        // The first hit of a chord at that time.
        const uint32_t debut = GetTempsElement(portee, k);
        while (k > 0 && GetTempsElement(portee, k - 1) == debut)
            k--;
        for (int32_t j = k; j < n && GetTempsElement(portee, j) == debut; j++) {
            const EltPortee &el = Element(portee, j);
            // The element must still last at t: a hit at 1000 of length 600 is found for t = 1500,
            // one of length 400 is not. Each chord member is tried because lengths may differ, and
            // rests are passed over.
            if (el.hauteur >= 0 && (uint32_t)t < debut + el.duree) {
                e = j;
                break;
            }
        }
    } else {
        e = ElementSousPosition(doc, portee, -1, position, false, nullptr);
    }
    return e >= 0 && e >= premier ? e : -1;
}

int32_t GetElementAuPointEtendue(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure, LongRect *rect)
{
    return GetElementAuPointPortee(doc, portee, mesure, point, true, rect);
}

// Head or rest of the staff's nearest element under the point.
static int32_t TeteOuSilence(PorteeHdl portee, const LongPoint *point)
{
    const int32_t n = NbElements(portee);
    if (n <= 0)
        return -1;
    GardeTablature garde(portee, false);
    const int32_t e = GetElementLePlusProche(portee, 0, point->h, point->v, 0);
    if (e < 0 || e >= n)
        return -1;
    // The reference stays in use for the rest of the function, so nothing called from here on may
    // move the element block.
    const EltPortee &el = Element(portee, e);
    const float w = (*portee)->largeurTete, l = (*portee)->interligneLayout;
    const int32_t y0 = Y(portee, e);
    const int32_t x = point->h, y = point->v;
    if (el.hauteur < 0) {
        const uint32_t d = el.duree;
        // The shorter the rest, the larger its box: each step of k adds a third of a head to the
        // right and one line space at the top. A length of 5040 gives k = 2, so with w = 9 the box
        // is 9 + 2 * 3 = 15 wide and reaches three line spaces, plus the margin, above y0.
        const int32_t k = d < 2520 ? 4 : d < 5040 ? 3 : d < 10080 ? 2 : d < 20160 ? 1 : 0;
        const int32_t x0 = GetPositionElementCentree(portee, e);
        const int32_t droite = (int32_t)((float)x0 + w + (float)(k * (int32_t)(w / 3)));
        const int32_t haut = (int32_t)((float)y0 - (float)(1 + k) * l - (float)S(portee, 1));
        const int32_t bas = (int32_t)((float)y0 + l + (float)S(portee, 1));
        return (x >= x0 && x <= droite && y >= haut && y <= bas) ? e : -1;
    }
    // For a note the head must be hit within a third of a line space up or down, tight enough to
    // tell a line from the space next to it.
    if (SurTete(portee, e, x) && (float)std::abs(y - y0) <= l / 3)
        return e;
    LongRect r;
    // With tablature shown, the whole drawn height of the element, widened by half a line space at
    // each end, also takes the click. Only height is compared here; across, being the nearest
    // element is enough.
    if (TablatureAvecNotes(portee) && Etendue(portee, e, &r) && (float)y >= (float)r.top - l / 2 &&
        (float)y <= (float)r.bottom + l / 2)
        return e;
    return -1;
}

int32_t GetElementAuPointPartition(SDoc *doc, int16_t mesure, const LongPoint *point, Boolean toutes,
                                   PorteeHdl *sortie)
{
    return GetElementAuPointPartitionEtendu(doc, mesure, point, toutes, sortie, nullptr);
}

// Starts from the staff under the point, and without one there is no hit, even when `toutes` is
// set. Both outputs are optional and are written only on a hit, `sortie` with the staff that holds
// the element.
int32_t GetElementAuPointPartitionEtendu(SDoc *doc, int16_t mesure, const LongPoint *point, Boolean toutes,
                                         PorteeHdl *sortie, LongRect *rect)
{
    (void)mesure;
    if (!doc || !point)
        return -1;
    PorteeHdl portee = GetPorteeHdlAuPointShift(doc, point->h, point->v);
    if (!portee)
        return -1;
    PartitionHdl partition = PartitionDe(doc, portee);
    const TypePortee type = (*portee)->type;
    int32_t e = -1;
    if (type == kPorteeBatterie) {
        e = ElementGrille(portee, partition, point->h);
        if (e >= 0) {
            // The element's grid cell, three quarters of it to the right.
            const uint32_t t = GetTempsElement(portee, e);
            const int32_t pas = GetPasGrilleAuTemps(portee, t);
            // The cell's width is measured from its two end times, as the scale may vary along the
            // score. For a hit at x = 100 with a cell 40 wide, points from 98 to 132 are taken.
            const int32_t cellule = TempsVersPositionX(partition, t + (uint32_t)(pas > 0 ? pas : 0)) -
                                    TempsVersPositionX(partition, t);
            const int32_t p = GetPositionElement(portee, e);
            if (!(point->h >= p - 2 && point->h <= p + 2 + cellule * 3 / 4))
                e = -1;
        }
    } else if (type == kPorteeAccords) {
        e = ElementTempo(portee, partition, point);
    } else if (!toutes) {
        e = TeteOuSilence(portee, point);
    } else if (partition) {
        // With `toutes` every visible staff is tried in score order and the first hit wins, which
        // lets a note far above or below its own staff be found while the point is over a
        // neighbour. `portee` must follow the hit, since the rectangle below is measured on it.
        for (int16_t k = 0; k < (*partition)->nbPortees && e < 0; k++) {
            PorteeHdl p = (*partition)->portees[k];
            if (!p || !(*p)->visible)
                continue;
            e = TeteOuSilence(p, point);
            if (e >= 0)
                portee = p;
        }
    }
    if (e >= 0 && sortie)
        *sortie = portee;
    LongRect r;
    if (e >= 0 && rect && Etendue(portee, e, &r))
        *rect = r;
    return e;
}

// Looks only at the chord just before the point, note by note from its last to its first. The
// staff must have an extent proc, and drum and chord staves are refused.
int32_t GetPartieElementAuPoint(SDoc *doc, PorteeHdl portee, int16_t mesure, const LongPoint *point)
{
    (void)doc;
    (void)mesure;
    const int32_t n = NbElements(portee);
    if (!point || n <= 0)
        return -1;
    const TypePortee type = (*portee)->type;
    if (type == kPorteeBatterie || type == kPorteeAccords || !(*portee)->procs.GetRectObjet)
        return -1;
    GardeTablature garde(portee, true);
    const int32_t k = GetElementAvantPosition(portee, point->h);
    if (k < 0 || k >= n)
        return -1;
    const int32_t decalage = S(portee, 4);
    // k is the last note of its chord: walk back through the chord. The
    // extent slot measures an element as one part, its first.
    for (int32_t j = k;; j--) {
        if (Element(portee, j).hauteur != kHauteurBlanc) {
            LongRect r;
            if (Etendue(portee, j, &r)) {
                // The tested box is moved by S(4) towards the right for a stem up and towards the
                // left for a stem down. The tablature rectangle is tested where it stands.
                const int32_t d = HampeBas(portee, j) ? -decalage : decalage;
                r.left += d;
                r.right += d;
                if (Contient(r, *point))
                    return j;
            }
            LongRect rt = {0, 0, 0, 0};
            if (TablatureAvecNotes(portee) && GetLargeurElementTablature(portee, j, &rt) && Contient(rt, *point))
                return j;
        }
        // The first element of the staff, or one whose predecessor advances, is the start of the
        // chord. Testing j == 0 first keeps the index from reaching -1.
        if (j == 0 || Avance(portee, j - 1))
            break;
    }
    return -1;
}

// Staves whose notes carry stems and beams.
static Boolean AvecHampes(PorteeHdl portee)
{
    const TypePortee t = (*portee)->type;
    return t == kPorteeStandard || t == kPorteeRythme || t == kPorteeGregorienne || t == kPorteeGraphique ||
           TablatureAvecNotes(portee);
}

// The box in which a click takes element e's stem: d = s(4) either side
// of its x across, from its top to top + 2d down (around the stem's far
// end); the top from the element's y.
static int32_t HautBoiteHampe(PorteeHdl portee, int32_t e, int32_t y0, int32_t d)
{
    const float demiLigne = (*portee)->interligneLayout / 2;
    const int32_t l = GetLongueurHampePoutre(portee, e);
    float h;
    // With y0 = 100, a stem of 30, d = 4 and a line space of 8, a stem down gives 126, so the box
    // runs from 126 to 134 around the stem's end at 130. A very short stem is held at 104, half a
    // space below the head, so the box does not cover it.
    if (HampeBas(portee, e)) {
        h = (float)(y0 + l - d);
        if (h < (float)y0 + demiLigne)
            h = (float)y0 + demiLigne;
    } else {
        // For a stem up the lower edge is limited first and the top derived from it: with the same
        // numbers the lower edge is 74 and the top 66, around the end at 70. The lower edge never
        // comes nearer to the head than half a space.
        float bas = (float)(y0 - l + d);
        if (bas > (float)y0 - demiLigne)
            bas = (float)y0 - demiLigne;
        h = bas - 2 * d;
    }
    return (int32_t)h;
}

static int32_t XBoiteHampe(PorteeHdl portee, int32_t e)
{
    const float w = (*portee)->largeurTete;
    const Boolean deplacee = (GetDrapeauxElement(&Element(portee, e)) & kEltTeteDeplacee) != 0;
    float x = (float)GetPositionElementCentree(portee, e);
    // A stem down stands at the head's left edge and a stem up at its right edge. A displaced head
    // moves either one by a full head: with x = 100 and w = 6, that is 106 for down and 112 for
    // up.
    if (HampeBas(portee, e)) {
        if (deplacee)
            x += w;
    } else {
        x += deplacee ? 2 * w : w;
    }
    return (int32_t)x;
}

int32_t GetHampeAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure)
{
    (void)doc;
    (void)mesure;
    const int32_t n = NbElements(portee);
    if (!point || n <= 0 || !AvecHampes(portee))
        return -1;
    GardeTablature garde(portee, false);
    const int32_t e = GetElementLePlusProche(portee, 0, point->h, point->v, 3);
    if (e < 0 || e >= n)
        return -1;
    const EltPortee &el = Element(portee, e);
    // A rest has a stem to take only inside a beam: it must be joined to the next element or be
    // joined to by the one before.
    if (el.hauteur < 0 && !(el.drapeaux & kEltPoutre) && !(e > 0 && (Element(portee, e - 1).drapeaux & kEltPoutre)))
        return -1;
    const int32_t d = S(portee, 4);
    const int32_t h = HautBoiteHampe(portee, e, Y(portee, e), d);
    const int32_t xc = XBoiteHampe(portee, e);
    const Boolean dedans = point->h >= xc - d && point->h <= xc + d && point->v >= h && point->v <= h + 2 * d;
    return dedans ? e : -1;
}

// A beam end at element i: x at its stem side, y its stem's end.
static void BoutHampe(PorteeHdl portee, int32_t i, Boolean fin, int32_t *x, int32_t *y)
{
    const float w = (*portee)->largeurTete;
    // The closing end of a beam lies one head width further right than an opening end would. With
    // a head 6 wide at 100, a stem up gives 106 as the first end and 112 as the last.
    float xf = (float)GetPositionElementCentree(portee, i) + (fin ? w : 0);
    if (!HampeBas(portee, i))
        xf += w;
    *x = (int32_t)xf;
    // The length routine gets a pointer it may write through, so it works on a copy and the stored
    // element keeps its values.
    EltPortee copie = Element(portee, i);
    const int32_t l = GetLongueurHampe(portee, &copie, i);
    const int32_t v = Y(portee, i);
    *y = HampeBas(portee, i) ? v + l : v - l;
}

// The element that ends the beam starting at element k.
static int32_t FinPoutre(PorteeHdl portee, int32_t k, int32_t n)
{
    int32_t j = k + 1;
    // kEltPoutre joins an element to the next one, so the beam ends on the first element without
    // it: with the flag on 4 and 5 but not on 6, the beam from 4 ends at 6. A flag on the staff's
    // last element ends there, as no element follows.
    while (j < n - 1 && (Element(portee, j).drapeaux & kEltPoutre))
        j++;
    return j > n - 1 ? n - 1 : j;
}

// Tries each beam in the range that spans the point's x, and answers its first and last element.
// Both outputs are optional and are untouched when the result is false.
Boolean GetPoutreAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure, int32_t *premier,
                         int32_t *dernier)
{
    const int32_t n = NbElements(portee);
    if (!point || n <= 0 || !AvecHampes(portee))
        return false;
    PartitionHdl partition = PartitionDe(doc, portee);
    GardeTablature garde(portee, false);
    int32_t debut = 0, fin = n;
    if (mesure >= 0 && partition)
        GetElementsMesures(partition, portee, mesure, 5, &debut, &fin);
    if (fin > n)
        fin = n;
    const int32_t x = point->h;
    for (int32_t k = debut < 0 ? 0 : debut; k < fin; k++) {
        if (!(Element(portee, k).drapeaux & kEltPoutre))
            continue;
        int32_t x1, y1;
        BoutHampe(portee, k, false, &x1, &y1);
        // Elements go from left to right, so once a beam starts at or beyond the point no later
        // one can lie under it.
        if (x1 >= x)
            return false;
        int32_t j = FinPoutre(portee, k, n);
        int32_t x2, y2;
        BoutHampe(portee, j, true, &x2, &y2);
        // Past this test x1 < x < x2 holds, so the division below has a divisor above zero.
        if (x2 <= x)
            continue;
        // Must come before the height test: it changes y1 and y2 in place from the bare stem ends
        // to those of the beam.
        AjustePoutre(doc, portee, k, j, x1, &y1, x2, &y2);
        // The beam's height at x on the straight line between its ends: from (100, 40) to (200,
        // 60), x = 150 gives 50. The product is formed in 64 bits, as height times distance could
        // exceed 32.
        const int64_t yb = y1 + (int64_t)(y2 - y1) * (x - x1) / (x2 - x1);
        if (std::llabs(yb - point->v) < S(portee, 4)) {
            // The beam may end on a chord of several notes: the rest of that chord is added, as
            // long as the stems point the same way.
            while (j < n - 1 && !Avance(portee, j) && HampeBas(portee, j + 1) == HampeBas(portee, j))
                j++;
            if (premier)
                *premier = k;
            if (dernier)
                *dernier = j;
            return true;
        }
    }
    return false;
}

// Rebuilds the columns in which the grace notes stand to the left of their note, picks the column
// under x and then the nearest head in it. `petite` receives the place in the attribute block, not
// the rank among the columns.
int32_t GetPetiteNoteAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure, int16_t *petite)
{
    const int32_t n = NbElements(portee);
    if (!point || n <= 0 || (*portee)->type == kPorteeGraphique || !(*portee)->procs.GetYNoteMiseEnPage)
        return -1;
    PartitionHdl partition = PartitionDe(doc, portee);
    int32_t debut = 0, fin = n;
    if (mesure >= 0 && partition)
        GetElementsMesures(partition, portee, mesure, 1, &debut, &fin);
    if (fin > n)
        fin = n;
    // A grace head is drawn at about three quarters of a head's width.
    const float largeur = (*portee)->largeurTete * 0.75f +
                          (float)S(portee, partition ? GetEspacementPetitesNotes(partition) : (int16_t)kEspacementPetitesNotesParDefaut);
    for (int32_t k = debut < 0 ? 0 : debut; k < fin; k++) {
        // A copy, not a reference: it is used after several calls and is the pattern for the grace
        // heads tested below.
        const EltPortee e = Element(portee, k);
        if (e.hauteur < 0 || e.attributs == kPasDAttribut || e.octet5 == 0)
            continue;
        PetitesNotesAttributs bloc;
        if (!GetPetitesNotesAttributs(portee, (int16_t)e.attributs, &bloc) || bloc.cachees || !bloc.notes[0].presente)
            continue;
        // The columns of the grace notes before the note, left to right:
        // a note chained to the next as a chord shares its column.
        int16_t colonnes[16], slots[16];
        int32_t nb = 0, nbColonnes = 0;
        Boolean enAccord = false;
        for (int16_t j = 0; j < 16 && bloc.notes[j].presente; j++) {
            if (bloc.notes[j].apres)
                continue;
            // If the first of three grace notes is chained to the second, their columns are 0, 0
            // and 1, and nbColonnes is 2. Notes marked `apres` are skipped and take no column.
            colonnes[nb] = (int16_t)(enAccord ? nbColonnes - 1 : nbColonnes++);
            slots[nb++] = j;
            enAccord = (bloc.notes[j].accord & 1) != 0;
        }
        if (nb == 0)
            continue;
        const uint32_t t = GetTempsElement(portee, k);
        EltPortee copie = e;
        int16_t degre = 0;
        // 2 in the low three bits stands for no accidental shown. It is set beforehand so that the
        // value is defined whatever the call writes.
        uint8_t affichee = 2;
        GetAlterationsEnVigueur(portee, &copie, &degre, &affichee, k, t);
        // The right edge of the last column: the note's head, less S(6) when an accidental stands
        // before it, moved by the block's own offset. The columns are counted leftwards from
        // there.
        const float droite = (float)GetPositionElementCentree(portee, k) -
                             (float)((affichee & 7) != 2 ? S(portee, 6) : 0) + (float)S(portee, bloc.decalage) -
                             (float)S(portee, 1);
        const float gauche = droite - largeur * (float)nbColonnes;
        if ((float)point->h < gauche || (float)point->h > droite)
            continue;
        int32_t colonne = (int32_t)(((float)point->h - gauche) / largeur);
        // A point exactly on the right edge divides to nbColonnes, one too many, and belongs to
        // the last column.
        if (colonne >= nbColonnes)
            colonne = nbColonnes - 1;
        // The nearest head of the column, within half a space.
        int32_t meilleur = -1, ecart = S(portee, 5) + 1;
        for (int32_t g = 0; g < nb; g++) {
            if (colonnes[g] != colonne)
                continue;
            EltPortee grace = e;
            const int32_t h = e.hauteur + bloc.notes[slots[g]].decalageHauteur;
            // The offset is added in 32 bits and held to 0..127 before it goes into the 8-bit
            // pitch. A negative pitch would make the grace note a rest.
            grace.hauteur = (int8_t)(h < 0 ? 0 : h > 127 ? 127 : h);
            uint8_t affichage = 0;
            const int32_t y = (int16_t)(*portee)->procs.GetYNoteMiseEnPage(portee, t, k, &grace, &affichage);
            if (std::abs(point->v - y) < ecart) {
                ecart = std::abs(point->v - y);
                meilleur = g;
            }
        }
        if (meilleur < 0)
            continue;
        if (petite)
            *petite = slots[meilleur];
        return k;
    }
    return -1;
}

// Works out the accidental shown for each note level with the point, and where it stands after the
// chord's accidentals have been spread into columns. The answer is the index of the note it
// belongs to.
int32_t GetAlterationAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t mesure)
{
    const int32_t n = NbElements(portee);
    if (!point || n <= 0 || (*portee)->type == kPorteeGraphique)
        return -1;
    PartitionHdl partition = PartitionDe(doc, portee);
    int32_t debut = 0, fin = n;
    if (mesure >= 0 && partition)
        GetElementsMesures(partition, portee, mesure, 1, &debut, &fin);
    if (fin > n)
        fin = n;
    const float w = (*portee)->largeurTete;
    for (int32_t k = debut < 0 ? 0 : debut; k < fin; k++) {
        if (Element(portee, k).hauteur < 0)
            continue;
        // An accidental stands level with its head: a point off that height
        // needs no accidental worked out, which costs a walk through the bar.
        const int32_t y0 = Y(portee, k);
        if (std::abs(point->v - y0) > S(portee, 4))
            continue;
        const uint32_t t = GetTempsElement(portee, k);
        EltPortee copie = Element(portee, k);
        int16_t degre = 0;
        uint8_t affichee = 2;
        GetAlterationsEnVigueur(portee, &copie, &degre, &affichee, k, t);
        if ((affichee & 7) == 2)
            continue;
        // The accidental's place for a single note. It also stays the answer for a chord when the
        // work array cannot be allocated.
        float ax = (float)GetPositionElementCentree(portee, k) - w - (float)S(portee, GetDistanceAlterationTete());
        // In a chord the accidentals stand in columns: arrange the chord first.
        int32_t a = k, b = k;
        while (a > 0 && !Avance(portee, a - 1))
            a--;
        while (b < n - 1 && !Avance(portee, b))
            b++;
        if (b > a) {
            // The array holds an x, y pair for each chord member, so member j is at 2 * (j - a).
            // Members without an accidental keep their pair with a marker as x, which keeps the
            // indexes in step with the elements.
            const int32_t m = b - a + 1;
            Ptr tableau = NewPtrMem((Size)(m * 2 * sizeof(float)), kTagPositionsAlterations);
            if (tableau) {
                float *xy = (float *)tableau;
                for (int32_t j = a; j <= b; j++) {
                    EltPortee c = Element(portee, j);
                    int16_t dj = 0;
                    uint8_t aj = 2;
                    if (c.hauteur >= 0)
                        GetAlterationsEnVigueur(portee, &c, &dj, &aj, j, t);
                    xy[2 * (j - a)] = (c.hauteur >= 0 && (aj & 7) != 2)
                                          ? (float)GetPositionElementCentree(portee, j) - w -
                                                (float)S(portee, GetDistanceAlterationTete())
                                          : kSansAlterationAccord;
                    xy[2 * (j - a) + 1] = (float)Y(portee, j);
                }
                RangeAlterationsAccord(xy, m, (*portee)->interligneLayout);
                // The arrangement rewrites the x values in place, so the result for this note is
                // read back after it and before the array is released.
                ax = xy[2 * (k - a)];
                DisposePtrMem(tableau);
            }
        }
        const float gauche = ax;
        // The box is four units wide and starts two units right of the computed x. Height needs no
        // test here, since the loop has already dropped notes further than S(4) away.
        if ((float)point->h >= gauche + (float)S(portee, 2) && (float)point->h <= gauche + (float)S(portee, 6))
            return k;
    }
    return -1;
}

// Gives a range of heights that covers the boxes of the hit tests on a standard staff without
// tablature, and tells whether an element carries marks. False means no answer for this kind of
// staff, with the outputs untouched.
Boolean GetEtendueVerticaleElements(SDoc *doc, PorteeHdl portee, int32_t *haut, int32_t *bas, Boolean *marques)
{
    if (!portee || !haut || !bas || !marques || (*portee)->type != kPorteeStandard || HasTablaturePortee(portee) ||
        !(*portee)->procs.GetRectObjet)
        return false;
    const int32_t n = NbElements(portee);
    const int32_t s4 = S(portee, 4);
    // The range starts inside out, so the first extent sets both ends and lo > hi afterwards can
    // only mean that nothing was added.
    int64_t lo = INT32_MAX, hi = INT32_MIN;
    auto etend = [&lo, &hi](int64_t a, int64_t b) {
        lo = std::min(lo, std::min(a, b));
        hi = std::max(hi, std::max(a, b));
    };
    *marques = false;
    for (int32_t k = 0; k < n; k++) {
        const int8_t hauteur = Element(portee, k).hauteur;
        const uint16_t drapeaux = Element(portee, k).drapeaux;
        if (Element(portee, k).attributs != kPasDAttribut) {
            // Marks are reported and not measured: the range does not include them.
            const AttributsElement *a = GetAttributsElementIndex(portee, k);
            if (a && a->marques)
                *marques = true;
        }
        // The extent scan of drawn elements.
        LongRect r;
        if (Etendue(portee, k, &r))
            etend(r.top, r.bottom);
        // An accidental, level with its head.
        const int32_t y0 = Y(portee, k);
        if (hauteur >= 0)
            etend((int64_t)y0 - s4, (int64_t)y0 + s4);
        // The stem's end.
        const int32_t h = HautBoiteHampe(portee, k, y0, s4);
        // The same box that the stem test uses, with the same d of S(4). It is added for every
        // element, rests included, so the range is at least as wide as the test.
        etend(h, (int64_t)h + 2 * s4);
        // A beam from this element: between its two ends as adjusted.
        if (drapeaux & kEltPoutre) {
            const int32_t j = FinPoutre(portee, k, n);
            int32_t x1, y1, x2, y2;
            BoutHampe(portee, k, false, &x1, &y1);
            BoutHampe(portee, j, true, &x2, &y2);
            AjustePoutre(doc, portee, k, j, x1, &y1, x2, &y2);
            // The two calls widen each end by S(4) whichever way the beam slopes: ends at 40 and
            // 60 with s4 = 4 give 36 to 64.
            etend((int64_t)y1 - s4, (int64_t)y2 + s4);
            etend((int64_t)y2 - s4, (int64_t)y1 + s4);
        }
    }
    if (lo > hi) {
        // No element: nothing reaches anywhere.
        *haut = 1;
        *bas = 0;
        // Still true, since an empty staff is a valid answer: with top 1 and bottom 0, no height
        // lies between them.
        return true;
    }
    *haut = (int32_t)std::max<int64_t>(lo, INT32_MIN);
    *bas = (int32_t)std::min<int64_t>(hi, INT32_MAX);
    return true;
}

// Looks through the marks of the elements around the bar and answers the first element with one
// under the point. `resultat` receives the value the symbol test gives for it.
int32_t ChercheElementAlterationAuPoint(SDoc *doc, PorteeHdl portee, const LongPoint *point, int16_t touche,
                                        int16_t mesure, int32_t *resultat)
{
    const int32_t n = NbElements(portee);
    if (!point || n <= 0 || !IsPorteeSansMesures(portee) || (*portee)->roleGroupe == 1)
        return -1;
    const LongRect &bornes = (*portee)->rectLayout;
    // Two cheap refusals before the scan: the point must be within the staff's layout rectangle,
    // and the bar must have a system rectangle on this staff.
    if (!Contient(bornes, *point) || !GetRectSystemePortee(portee, mesure, false, nullptr, nullptr))
        return -1;
    PartitionHdl partition = PartitionDe(doc, portee);
    int32_t debut = 0, fin = n;
    if (partition)
        GetElementsMesures(partition, portee, mesure, 1, &debut, &fin);
    if (fin > n)
        fin = n;
    for (int32_t k = debut < 0 ? 0 : debut; k < fin; k++) {
        const AttributsElement *a = GetAttributsElementIndex(portee, k);
        if (!a || !a->marques)
            continue;
        LongRect r;
        // False here means that the staff has no extent proc, so no later element could be
        // measured either and the search ends.
        if (!Etendue(portee, k, &r))
            return -1;
        const uint32_t t = GetTempsElement(portee, k);
        EltPortee copie = Element(portee, k);
        int16_t degre = 0;
        uint8_t affichee = 2;
        // The symbol test needs the note's degree and shown accidental, so both are worked out
        // first, on a copy of the element.
        GetAlterationsEnVigueur(portee, &copie, &degre, &affichee, k, t);
        // A local result, so the caller's variable changes only on a hit.
        int32_t sortie = -1;
        if (TesteSymboleNote(portee, t, degre, touche, affichee, k, &r, copie.attributs, &sortie, point) >= 0) {
            if (resultat)
                *resultat = sortie;
            return k;
        }
    }
    return -1;
}
