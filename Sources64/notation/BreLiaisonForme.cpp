// The automatic shape of slurs and its upkeep: the end offsets clear the
// stems and marks of the end notes, the apex follows the notes under the
// slur within slope limits set per score, ties take a fixed preset. The
// geometry is measured at a raised layout size (the bracket), so that the
// layout units are fine; what is stored (points, thousandths of a line
// spacing) does not depend on it. Hand-made (locked) shapes are left alone.
// Main thread only.
#include "BreLiaisonCoule.h"

#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "BreMusicXMLLiaisons.h"
#include "BreSelection.h"
#include "Hampes.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SMARQUES.h"
#include "SRESOLUT.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The layout size at which shapes are measured.
const int16_t kTailleHauteResolution = 200;
// A chord whose first note lasts a whole note or more has no stem.
const uint32_t kDureeRonde = 161280;
// Flag of the element's flag word that leaves it out of the obstacles.
const uint8_t kDrapeau2HorsObstacle = 0x02;

// Null stands for a missing staff, a missing element block or an index out of range, so callers
// can pass the result of a failed search. The pointer goes straight into the block behind the
// handle and holds only while that block is neither resized nor moved.
EltPortee *Elt(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// An element that cannot be reached reads as stem up.
bool HampeBas(PorteeHdl portee, int32_t i)
{
    const EltPortee *e = Elt(portee, i);
    return e && (e->drapeaux & kDrapeauHampeBas);
}


// Octet and Court saturate instead of wrapping: an offset of 200 is stored as 127, where a bare
// cast would turn it into -56 and throw the arc to the other side.
int8_t Octet(int32_t v) { return (int8_t)std::max(-128, std::min(127, v)); }
int16_t Court(int32_t v) { return (int16_t)std::max(-32768, std::min(32767, v)); }

bool Auto(void) { return Prefs.AjusteCouleAutomatiques != 0; }

// The element's extent from its staff kind; false when the kind has none.
bool Etendue(PorteeHdl portee, int32_t i, LongRect *r)
{
    // On this early return r is left as the caller filled it.
    if (!Elt(portee, i) || !(*portee)->procs.GetRectObjet)
        return false;
    return (*portee)->procs.GetRectObjet(portee, i, r) != 0;
}

// x and y mean something only while valide is true; both users skip the obstacle otherwise.
struct Obstacle {
    bool valide;
    int32_t x;
    int32_t y;
};

// Where note k asks the arc to pass: above its head, stem and marks, or
// below them.
Obstacle ObstacleNote(PorteeHdl portee, int32_t k, bool dessus)
{
    Obstacle o = {false, 0, 0};
    const EltPortee *e = Elt(portee, k);
    LongRect r;
    if (!e || e->hauteur < 0 || (e->drapeaux2 & kDrapeau2HorsObstacle) || !Etendue(portee, k, &r))
        return o;
    int16_t mt = 0, mb = 0;
    GetEtendueMarquesElement(portee, k, &mt, &mb);
    o.x = (r.left + r.right) / 2;
    if (dessus) {
        // Smaller y is higher. The arc is asked to stay half the note's height beyond it, then
        // past its marks and, on the stem side, past the stem. With top 100, bottom 120, mt -6 and
        // an upward stem of 50, the result is 100 - 10 - 6 - 50 = 34.
        o.y = r.top - (r.bottom - r.top) / 2 + mt;
        if (!(e->drapeaux & kDrapeauHampeBas))
            o.y -= GetHampeObstacleLiaison(portee, k);
    } else {
        o.y = r.bottom + (r.bottom - r.top) / 2 + mb;
        if (e->drapeaux & kDrapeauHampeBas)
            o.y += 4 + GetHampeObstacleLiaison(portee, k);
    }
    o.valide = true;
    return o;
}

// Asks for layout units and the element's own record, the frame in which the obstacles are
// measured too. False when the arc has no points; callers must then not use s, k or e.
bool Points(PorteeHdl portee, int32_t i, LongPoint *s, LongPoint *k, LongPoint *e, PorteeHdl *pf, int32_t *j)
{
    uint32_t style = 0;
    return CalculePointsLiaison(0, portee, i, 0, 0xFFFF, s, k, e, &style, kLienArc, pf, j) != 0;
}

int16_t HauteurSommet(PorteeHdl portee, int32_t r, const LongPoint &s, const LongPoint &e, bool dessus)
{
    // The floor of 1 keeps the division below defined when the line spacing is zero.
    const float interligne = std::max(1.0f, (*portee)->interligneLayout);
    // The apex is stored relative to the middle of the two ends, in thousandths of a line spacing.
    // With ends at 100 and 110, an apex at 80 and a spacing of 10, it is (80 - 105) * 1000 / 10 =
    // -2500.
    int32_t h = TronqueEntier(((double)r - (double)(s.v + e.v) / 2.0) * 1000.0 / interligne);
    // The sign also records the side of the arc: the update functions read a negative height as
    // above. The height is therefore kept off zero and on the side asked for, even when the
    // geometry gives the opposite.
    if (dessus && h >= 0)
        h = -1;
    if (!dessus && h < 1)
        h = 1;
    return Court(h);
}

// The apex and clearance steps, inside the bracket; false when the arc is
// not to be touched.
void AjusteSommet(PorteeHdl portee, int32_t i, bool dessus)
{
    LiaisonCoulee c;
    LongPoint S, K, E;
    PorteeHdl pf = nullptr;
    int32_t j = -1;
    if (!GetLiaisonCoulee(portee, i, &c) || !Points(portee, i, &S, &K, &E, &pf, &j))
        return;
    // Only an arc that ends on its own staff, with its apex clearly between its ends, goes
    // further. This last test also makes span greater than 8, so the divisions by it below are
    // sound.
    if (pf != portee || (*portee)->type == kPorteeTablature || j < 0 || !(S.h + 4 < K.h && K.h < E.h - 4))
        return;
    const EltPortee *ei = Elt(portee, i), *ej = Elt(portee, j);
    if (!ei || !ej)
        return;
    // Two notes of equal hauteur that follow each other without a gap keep the apex they have.
    if (ei->hauteur == ej->hauteur && GetTempsElement(portee, j) <= GetTempsElement(portee, i) + ei->duree)
        return;
    // What the notes under the arc ask of its apex.
    int32_t r = dessus ? 99999 : -999999;
    for (int32_t k = i + 1; k < j; k++) {
        const Obstacle o = ObstacleNote(portee, k, dessus);
        if (!o.valide)
            continue;
        // The apex splits the arc into two straight chords; an obstacle is tested against the one
        // on its own side.
        const LongPoint &P = o.x < K.h ? S : E;
        // An obstacle straight above or below the end gives no slope, and would divide by zero.
        if (o.x == P.h)
            continue;
        // Prolongs the line from the end through the obstacle up to the apex's x. With an end at
        // (0, 100), an obstacle at (25, 80) and the apex at x 50, it asks for 100 + 50 * -20 / 25
        // = 60.
        const float besoin = (float)P.v + (float)(K.h - P.h) * (float)(o.y - P.v) / (float)(o.x - P.h);
        const int32_t y = TronqueEntier(besoin);
        r = dessus ? std::min(r, y) : std::max(r, y);
    }
    // Slope limits, which shrink as the span grows.
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    const int32_t span = E.h - S.h;
    // How far the line from start to end has climbed or dropped at the apex's x. The product is
    // taken in 64 bits so that wide spans cannot overflow it.
    const int32_t d = (int32_t)((int64_t)(K.h - S.h) * (E.v - S.v) / span);
    const int32_t L = S.v + d;
    int32_t h = r - L;
    // Notes that do not reach the line between the ends ask for no height at all.
    if ((h > 0 && dessus) || (h < 0 && !dessus))
        h = 0;
    // Both limits are ratios of apex height to span. With settings 10, 50 and 20, q is 80; a span
    // of 160 gives a divisor of 800 and limits of 0.06 and 0.3, while a span of 1360 gives 2000
    // and limits of 0.024 and 0.12.
    const double q = 100.0 - g.FormeLiaison[2];
    const double diviseur = 8.0 * q + span;
    double lo = 0, hi = 0;
    if (diviseur != 0) {
        lo = g.FormeLiaison[0] * 0.006 * q * 10.0 / diviseur;
        hi = g.FormeLiaison[1] * 0.006 * q * 10.0 / diviseur;
    }
    const double t = std::fabs((double)h / span);
    bool decale = false;
    if (!(lo <= t && t <= hi)) {
        double v;
        // Too steep is cut to the upper limit, too flat is lifted to the lower one on the arc's
        // side. With span 160, hi 0.3 and h -80, the ratio is 0.5 and v becomes -48.
        if (t > hi)
            v = h <= 0 ? -span * hi : span * hi;
        else
            v = dessus ? -span * lo : span * lo;
        r = Court(TronqueEntier(v + d + S.v));
        c.hauteurSommet = HauteurSommet(portee, r, S, E, dessus);
        SetLiaisonCoulee(portee, i, &c);
        // The height must be stored before the points are computed again, since the clearance
        // below is measured against K at its new place.
        if (!Points(portee, i, &S, &K, &E, &pf, &j))
            return;
        decale = true;
    }
    // Clearance: how far the notes still poke through the arc's chords.
    int32_t decalage = 0;
    // Needed only when the limits moved the apex: otherwise its height came from the notes
    // themselves. The end notes, left out of the first search, are counted here.
    if (decale) {
        double m = 0;
        for (int32_t k = i; k <= j; k++) {
            const Obstacle o = ObstacleNote(portee, k, dessus);
            if (!o.valide)
                continue;
            const LongPoint &P = o.x < K.h ? S : E;
            if (K.h == P.h)
                continue;
            // The height of the chord at the note's x. If it is 70 and an upper arc's note asks
            // for 62, the note pokes through by 8; m starts at zero, so notes already clear never
            // pull the arc back.
            const int32_t yc = TronqueEntier((double)P.v + (double)(o.x - P.h) * (K.v - P.v) / (double)(K.h - P.h));
            const double saillie = dessus ? (double)yc - o.y : (double)o.y - yc;
            m = std::max(m, saillie);
        }
        decalage = TronqueEntier(m);
        if (dessus)
            decalage = -decalage;
    }
    GetLiaisonCoulee(portee, i, &c);
    c.hauteurSommet = HauteurSommet(portee, r, S, E, dessus);
    if (decalage) {
        // Both ends move by the same amount, converted from layout units to the stored points. The
        // apex height is relative to the ends, so the whole arc shifts without changing form.
        // CalculeFormeLiaisonCoulee has AjusteExtremites assign both offsets afresh first, so
        // these shifts do not pile up from one update to the next.
        const int32_t pts = EchelleTaillePorteeInverse((*portee)->partition, decalage);
        c.dyDebut = Octet(c.dyDebut + pts);
        c.dyFin = Octet(c.dyFin + pts);
    }
    SetLiaisonCoulee(portee, i, &c);
}

// The end offsets: clear of the stem on the stem side, of the marks on the
// head side.
void AjusteExtremites(PorteeHdl portee, int32_t i, int32_t j, bool dessus)
{
    LiaisonCoulee c;
    LongPoint S, K, E;
    PorteeHdl pf = nullptr;
    int32_t jj = -1;
    if (!GetLiaisonCoulee(portee, i, &c))
        return;
    // Without computable points there is nothing to measure, and the arc goes back to the default
    // style.
    if (!Points(portee, i, &S, &K, &E, &pf, &jj)) {
        AppliqueStyleLiaisonDefaut(portee, i, kLienArc);
        return;
    }
    PartitionHdl partition = (*portee)->partition;
    int16_t mt1 = 0, mb1 = 0, mt2 = 0, mb2 = 0;
    GetEtendueMarquesElement(portee, i, &mt1, &mb1);
    GetEtendueMarquesElement(portee, j, &mt2, &mb2);
    // The result of Etendue is not tested: when it returns early, r1 keeps these values taken from
    // the start point.
    LongRect r1 = {S.h, S.h, S.v, S.v};
    Etendue(portee, i, &r1);
    const EltPortee *ei = Elt(portee, i);
    // The least clearance on the head side. It follows the scale of the start element and serves
    // both ends.
    const double f = 0.08 * EchelleElement(ei);
    const bool tab = (*portee)->type == kPorteeTablature;
    // Stem lengths come in layout units while the offsets are in points, hence the conversion. A
    // tablature staff counts as having no stems.
    const int32_t s1 = tab ? 0 : EchelleTaillePorteeInverse(partition, GetHampeObstacleLiaison(portee, i));
    const int32_t s2 = tab ? 0 : EchelleTaillePorteeInverse(partition, GetHampeObstacleLiaison(portee, j));
    const bool basI = HampeBas(portee, i), basJ = HampeBas(portee, j);
    // The vertical offsets take their side from where the arc now starts, not from dessus. A start
    // level with the note falls into the else branches below, which is the head side for either
    // stem direction.
    const int32_t a = S.v;
    int32_t dy1, dy2;
    if (!basI) {
        if (a < r1.top) {
            // The farther of stem and marks wins. With a stem of 28 points and no marks, min(-34,
            // -2) gives -34; marks reaching -40 push it to -42. The end note stays on the same
            // side, but its own stem decides between stem and head clearance.
            dy1 = std::min(-6 - s1, mt1 - 2);
            dy2 = !basJ ? std::min(-6 - s2, mt2 - 2) : TronqueEntier(std::min((double)mt2 - 2, -f));
        } else {
            dy1 = TronqueEntier(std::max((double)mb1 + 2, f));
            dy2 = !basJ ? TronqueEntier(std::max((double)mb2 + 2, f)) : std::max(mb2 + 2, s2 + 4);
        }
    } else {
        if (a > r1.bottom) {
            dy1 = std::max(mb1 + 2, s1 + 4);
            dy2 = !basJ ? TronqueEntier(std::max((double)mb2 + 2, f)) : std::max(mb2 + 2, s2 + 4);
        } else {
            dy1 = TronqueEntier(std::min((double)mt1 - 2, -f));
            dy2 = !basJ ? std::min(-7 - s2, mt2 - 2) : TronqueEntier(std::min((double)mt2 - 2, -f));
        }
    }
    c.dyDebut = Octet(dy1);
    c.dyFin = Octet(dy2);
    SetLiaisonCoulee(portee, i, &c);
    Points(portee, i, &S, &K, &E, &pf, &jj);
    // On the head side the arc leaves closer to the head than beside a stem.
    GetLiaisonCoulee(portee, i, &c);
    // Here dessus does choose the side: 0 under a downward stem, 4 on the head side, 7 above an
    // upward stem.
    c.dxDebut = (basI && !dessus) ? 0 : (basI == dessus ? 4 : 7);
    c.dxFin = (basJ && !dessus) ? 0 : (basJ == dessus ? 4 : 7);
    SetLiaisonCoulee(portee, i, &c);
}

// The arc that starts at k, reshaped when its shape is not locked.
void ActualiseArc(PorteeHdl portee, int32_t k, uint8_t force)
{
    LiaisonCoulee c;
    // The side is read back from the sign of the apex height. The lock is tested here, so force
    // does not reach a locked arc by this path.
    if (GetLiaisonCoulee(portee, k, &c) && !c.formeFixee)
        CalculeFormeLiaisonCoulee(portee, k, c.hauteurSommet < 0, force);
}

// Element k starts an arc (reshaped whatever its lock: the caller asked).
bool DebuteArc(PorteeHdl portee, int32_t k, LiaisonCoulee *c) { return GetLiaisonCoulee(portee, k, c) != 0; }

// The spanning update at x: the arcs at x, and those of the staff that pass
// over x, through their end element.
void ActualisePassant(PorteeHdl portee, int32_t x)
{
    // The staff must not be null: callers test it first.
    if ((*portee)->type == kPorteeGraphique)
        return;
    ActualiseLiaisonsCouleesNote(portee, x, 0);
    for (int32_t k = 0; k < x && k < (*portee)->nbElements; k++) {
        PorteeHdl autre = nullptr;
        const uint32_t n = GetNumeroLienDebut(portee, k, &autre, kLienArc);
        if (n < 1 || autre != portee)
            continue;
        const int32_t e = ChercheFinLien(portee, n, nullptr, kLienArc);
        // Arcs ending exactly at x were already handled by the call above. An arc passing over x
        // is reached through its end element, so an arc starting on that element is reshaped along
        // with it.
        if (e > x)
            ActualiseLiaisonsCouleesNote(portee, e, 0);
    }
    if ((*portee)->partition)
        ExecuteMiseAJourPartition((*portee)->partition, 1);
}

} // namespace

// ---- The bracket -----------------------------------------------------------

int16_t DebutCalculHauteResolution(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition)
        return 0;
    // Brackets nest: an inner one saves the raised size and puts it back, and only the outermost
    // restores the real one. Each end must therefore receive the value of its own begin, in
    // reverse order.
    const int16_t ancienne = (*partition)->taillePortee;
    (*partition)->taillePortee = kTailleHauteResolution;
    if (portee)
        CalculeMetriquesPortee(partition, portee);
    else
        CalculeMetriquesPortees(partition);
    MarqueMiseAJourPartition(partition, 7);
    // Pending updates run at the new size before the lock is set; once locked, they would wait
    // until the end of the bracket.
    ExecuteMiseAJourPartition(partition, 5);
    BloqueMiseAJourPartition(partition);
    return ancienne;
}

void FinCalculHauteResolution(PartitionHdl partition, PorteeHdl portee, int16_t ancienne)
{
    if (!partition)
        return;
    DebloqueMiseAJourPartition(partition);
    (*partition)->taillePortee = ancienne;
    if (portee)
        CalculeMetriquesPortee(partition, portee);
    else
        CalculeMetriquesPortees(partition);
    // What was laid out at the raised size is marked again, so that it is redone at the restored
    // one.
    MarqueMiseAJourPartition(partition, 7);
}

int16_t GetHampeObstacleLiaison(PorteeHdl portee, int32_t k)
{
    EltPortee *e = Elt(portee, k);
    if (!e)
        return 0;
    // The first note of the chord lists first: the longest, which decides
    // whether the chord has a stem at all.
    int32_t p = k;
    // The flag on an element ties it to the next one in the chord. If elements 4 and 5 carry it
    // and k is 6, the walk stops at 4, whose duration then speaks for the whole chord.
    while (p > 0 && (Elt(portee, p - 1)->drapeaux & kDrapeauAccord))
        p--;
    if (Elt(portee, p)->duree >= kDureeRonde)
        return 0;
    return GetLongueurHampe(portee, e, k);
}

// ---- One arc ---------------------------------------------------------------

void CalculeFormeLiaisonCoulee(PorteeHdl portee, int32_t i, uint8_t dessus, uint8_t force)
{
    if (!portee || GetNumeroLienDebut(portee, i, nullptr, kLienArc) < 1)
        return;
    LiaisonCoulee c;
    if (!GetLiaisonCoulee(portee, i, &c))
        return;
    if (!force && c.formeFixee)
        return;
    // A tie is settled from stem directions alone, so it returns before the costly bracket is
    // opened.
    if (IsLiaisonTenue(portee, i)) {
        PorteeHdl autre = nullptr;
        const uint32_t n = GetNumeroLienDebut(portee, i, &autre, kLienArc);
        // The end may lie on another staff, and is then searched there.
        const int32_t j = ChercheFinLien(autre ? autre : portee, n, portee, kLienArc);
        StyleLiaisonTenue(&c, dessus, GetCodeSensHampe(portee, i), HampeBas(portee, i),
                          HampeBas(autre ? autre : portee, j), false, 10);
        SetLiaisonCoulee(portee, i, &c);
        return;
    }
    PartitionHdl partition = (*portee)->partition;
    const int16_t ancienne = DebutCalculHauteResolution(partition, portee);
    const uint32_t style = c.styleTrait;
    // Other line styles keep the shape they have.
    if (style == 0 || style == 4 || style == 6 || style == 7) {
        const int32_t j = ChercheFinLien(portee, c.debut.numero, portee, kLienArc);
        // The ends come first: AjusteSommet measures the apex from the points that the new offsets
        // produce. Nothing between begin and end of the bracket may return, or the score would
        // stay locked at the raised size.
        if (j >= 0)
            AjusteExtremites(portee, i, j, dessus != 0);
        AjusteSommet(portee, i, dessus != 0);
    }
    FinCalculHauteResolution(partition, portee, ancienne);
}

// ---- Keeping shapes up to date ---------------------------------------------

void ActualiseLiaisonsCouleesNote(PorteeHdl portee, int32_t i, uint8_t force)
{
    if (!Auto() || !portee || i < 0 || i >= (*portee)->nbElements)
        return;
    ActualiseArc(portee, i, force);
    PorteeHdl autre = nullptr;
    const uint32_t e = GetNumeroLienFin(portee, i, &autre, kLienArc);
    if (!e || !autre)
        return;
    // An arc is stored with its start element, so one that ends here is reshaped on the staff
    // where it begins.
    const int32_t k = ChercheDebutLien(autre, e, nullptr, kLienArc);
    if (k >= 0)
        ActualiseArc(autre, k, force);
}

void ActualiseLiaisonsCouleesElement(PorteeHdl portee, int32_t i)
{
    if (!Auto() || !portee || (*portee)->type == kPorteeGraphique)
        return;
    ActualisePassant(portee, i);
}

void ActualiseLiaisonsCouleesPlage(PorteeHdl portee, int32_t a, int32_t b, uint8_t force)
{
    if (!Auto() || !portee)
        return;
    // The range excludes its end and is capped so that the last element is not tried as a start.
    // With 10 elements, a 8 and b 20, only element 8 is scanned.
    const int32_t bb = std::min(b, (*portee)->nbElements - 1);
    const int32_t aa = std::min(a, bb);
    if (aa < 0)
        return;
    PartitionHdl partition = (*portee)->partition;
    bool ouvert = false;
    int16_t ancienne = 0;
    bool boucle = true;
    if (aa > 0) {
        bool passe = false;
        for (int32_t k = 0; k < aa && !passe; k++) {
            PorteeHdl autre = nullptr;
            const uint32_t n = GetNumeroLienDebut(portee, k, &autre, kLienArc);
            // One arc reaching from before the range into it is enough to make the border updates
            // worthwhile.
            passe = n >= 1 && autre == portee && ChercheFinLien(portee, n, nullptr, kLienArc) >= aa;
        }
        if (passe) {
            ancienne = DebutCalculHauteResolution(partition, portee);
            ouvert = true;
            if ((*portee)->type != kPorteeGraphique) {
                ActualisePassant(portee, aa);
                ActualisePassant(portee, bb - 1);
            }
            boucle = aa < bb;
        } else if (aa >= bb) {
            return;
        }
    } else if (bb < 1) {
        return;
    }
    // Search indexing is switched on only after the early returns, so that each exit from here on
    // passes the matching switch-off.
    IndexeRecherchesLiens(true);
    for (int32_t k = aa; boucle && k < bb; k++) {
        // Hand-made shapes are kept, whatever the caller forces.
        LiaisonCoulee c;
        if (!DebuteArc(portee, k, &c) || c.formeFixee)
            continue;
        // The bracket recomputes the staff's metrics, so it waits for the first arc that needs it.
        if (!ouvert) {
            ancienne = DebutCalculHauteResolution(partition, portee);
            ouvert = true;
        }
        CalculeFormeLiaisonCoulee(portee, k, c.hauteurSommet < 0, force);
    }
    IndexeRecherchesLiens(false);
    if (ouvert)
        FinCalculHauteResolution(partition, portee, ancienne);
}

void ActualiseLiaisonsCouleesSelection(PartitionHdl partition)
{
    if (!Auto() || !partition)
        return;
    // The null staff raises every staff at once; the brackets opened for each arc then nest inside
    // this one.
    const int16_t ancienne = DebutCalculHauteResolution(partition, nullptr);
    LongRect s;
    GetSelectionPartition(partition, &s);
    for (int32_t n = std::max<int32_t>(0, s.top); n <= s.bottom && n < (*partition)->nbPortees; n++) {
        int32_t f = 0, g = 0;
        PorteeHdl portee = GetSelectionPortee(partition, (int16_t)n, &f, &g);
        if (!portee)
            continue;
        if ((*portee)->type != kPorteeGraphique) {
            // The two borders catch arcs that merely pass over the selection; the loop below takes
            // those that start or end on a selected element. g is excluded.
            ActualisePassant(portee, f);
            ActualisePassant(portee, g - 1);
        }
        for (int32_t k = f; k < g; k++)
            ActualiseLiaisonsCouleesNote(portee, k, 0);
    }
    FinCalculHauteResolution(partition, nullptr, ancienne);
}

void ActualiseLiaisonsCouleesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    const int16_t ancienne = DebutCalculHauteResolution(partition, nullptr);
    IndexeRecherchesLiens(true);
    for (int16_t n = 0; n < (*partition)->nbPortees; n++) {
        PorteeHdl portee = (*partition)->portees[n];
        if (!portee || !Auto())
            continue;
        bool ouvert = false;
        int16_t taille = 0;
        for (int32_t k = 0; k < (*portee)->nbElements - 1; k++) {
            LiaisonCoulee c;
            if (!DebuteArc(portee, k, &c))
                continue;
            if (!ouvert) {
                // This receives the raised size already set by the outer bracket, so closing it
                // leaves the following staves at that size.
                taille = DebutCalculHauteResolution(partition, portee);
                ouvert = true;
            }
            CalculeFormeLiaisonCoulee(portee, k, c.hauteurSommet < 0, 0);
        }
        if (ouvert)
            FinCalculHauteResolution(partition, portee, taille);
    }
    IndexeRecherchesLiens(false);
    FinCalculHauteResolution(partition, nullptr, ancienne);
}

int32_t SetCoteLiaison(PorteeHdl portee, int32_t i, uint8_t dessus)
{
    if (!portee || GetNumeroLienDebut(portee, i, nullptr, kLienArc) < 1)
        return 0;
    LiaisonCoulee c;
    if (!GetLiaisonCoulee(portee, i, &c))
        return 0;
    // AjusteExtremites judges the side by where the arc starts, so both ends are first put on the
    // new side. With automatic slurs off, these offsets simply remain.
    const int8_t cote = dessus ? -8 : 8;
    c.dyDebut = c.dyFin = cote;
    // The absolute value is taken in 32 bits and bounded, since 32768 does not fit the stored
    // field.
    const int16_t taille = (int16_t)std::min(32767, std::abs((int32_t)c.hauteurSommet));
    c.hauteurSommet = dessus ? (int16_t)-taille : taille;
    SetLiaisonCoulee(portee, i, &c);
    if (Auto() && i >= 0 && i < (*portee)->nbElements)
        ActualiseLiaisonsCouleesNote(portee, i, 1);
    return 0;
}
