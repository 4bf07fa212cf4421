// Bar positions and time-to-x conversion over the notated bar table.
#include "SPOSITIO.h"
#include "BreEnTete.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "BreGroupesLies.h"
#include "Portees.h"
#include "SSELECT.h"
#include "SDESSIN.h"
#include "SCONTENU.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"

#include <cmath>

enum { kMajTemps = kMajLayout | kMajDebutsMesures };

// The notated table after the given updates, and its bar count; null when
// the score has no bar.
static const EltMesure *Table(PartitionHdl partition, uint16_t bits, int32_t *n)
{
    *n = 0;
    // Hands back a pointer into the handle's block and a count of at least 1, or null and 0.
    // Functions that index table[n - 1] rely on that. With bits at 0 the table is read as it
    // stands, with no update.
    if (!partition)
        return nullptr;
    if (bits)
        ExecuteMiseAJourPartition(partition, bits);
    Handle h = (*partition)->tablesMesures[0];
    if (!h)
        return nullptr;
    // The smaller of the stored count and what the handle can hold is used, so an index below n
    // stays inside the block.
    int32_t place = GetTailleHandle(h) / (Size)sizeof(EltMesure);
    *n = (*partition)->nbTablesMesures < place ? (*partition)->nbTablesMesures : place;
    if (*n <= 0) {
        *n = 0;
        return nullptr;
    }
    return (const EltMesure *)*h;
}

static int32_t Echelle(PartitionHdl partition, int32_t v) { return EchelleTaillePortee(partition, v); }

static int32_t LongueurDuree(PartitionHdl partition, int64_t ticks)
{
    // The ticks are cut to the 32-bit range before the conversion. 10080 ticks make 10 units, so
    // 20160 ticks give 20, which the staff size then scales.
    int32_t t = ticks > 0x7FFFFFFF ? 0x7FFFFFFF : (ticks < -0x7FFFFFFF ? -0x7FFFFFFF : (int32_t)ticks);
    return Echelle(partition, MulDivArrondi(t, 10, 10080));
}

// The part of the header that largeurEntete does not cover: with debutNotes 40 and largeurEntete
// 12 it is 28. A bar outside the table gets 16 units scaled to the staff size.
static int16_t PartieEntete(PartitionHdl partition, const EltMesure *table, int32_t n, int32_t i)
{
    if (i < 0 || i >= n)
        return (int16_t)Echelle(partition, 16);
    return (int16_t)(table[i].debutNotes - table[i].largeurEntete);
}

static int32_t FinPartition(const EltMesure *table, int32_t n) { return table[n - 1].x + table[n - 1].largeurTotale; }

// Width of one imaginary bar after the end of the score: the last bar's duration at the
// unstretched spacing, plus that bar's header part. n must be at least 1.
static int32_t LargeurVirtuelle(PartitionHdl partition, const EltMesure *table, int32_t n)
{
    return LongueurDuree(partition, GetDureeMesure(partition, (int16_t)(n - 1))) +
           PartieEntete(partition, table, n, n - 1);
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, so mirrored distances
// round alike.
static int32_t ArrondiLoin(double v) { return (int32_t)(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// x of time t inside real bar b.
static int32_t XDansMesure(PartitionHdl partition, const EltMesure &m, int64_t t)
{
    int32_t x = m.x;
    // From the bar's start on, the header is skipped; a time before the start is measured back
    // from the bar's left edge instead.
    if (t >= (int64_t)m.debut)
        x += m.debutNotes;
    // facteurNotes is in thousandths. For a bar at x 200 with debutNotes 30 and a factor of 1500,
    // a length of 10 units becomes 15 and the result is 245.
    float l = (float)LongueurDuree(partition, t - (int64_t)m.debut);
    return x + ArrondiLoin((double)(l * m.facteurNotes * 0.001f));
}

// Inside the table the time is placed by its bar's own stretch. Past the end, imaginary bars carry
// on at the unstretched spacing, so the result keeps growing with t.
int32_t TempsVersPositionX(PartitionHdl partition, uint32_t t)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajTemps, &n);
    if (!table)
        return 0;
    // The bar that holds t: the last whose start is not after it; past the
    // table, the bar count continues with the last bar's duration.
    // A bar lasts at least a tick: before the last bar's start, t is inside
    // the table without asking for that bar's duration.
    int32_t b;
    if (t < table[n - 1].debut ||
        (int64_t)t < (int64_t)table[n - 1].debut + GetDureeMesure(partition, (int16_t)(n - 1))) {
        int32_t lo = 0, hi = n - 1;
        while (lo < hi) {
            // The middle is rounded up because lo = mid keeps mid in the range: with lo 3 and hi
            // 4, rounding down would give 3 again and the loop would not end.
            int32_t mid = (lo + hi + 1) / 2;
            if (table[mid].debut <= t)
                lo = mid;
            else
                hi = mid - 1;
        }
        b = lo;
        return XDansMesure(partition, table[b], t);
    }
    b = GetMesureAuTemps(partition, t);
    // t is already known to lie past the last bar, so the bar is at least n, the first imaginary
    // one.
    if (b < n)
        b = n;
    // The calls above may have changed the table, so the pointer and count are taken again without
    // asking for an update. If the table has grown to include b, the real bar is used.
    table = Table(partition, 0, &n);
    if (b < n)
        return XDansMesure(partition, table[b], t);
    const EltMesure &L = table[n - 1];
    int64_t e = (int64_t)L.debut + GetDureeMesure(partition, (int16_t)(n - 1));
    int32_t x = XDansMesure(partition, L, e);
    // One 16-unit header is added per imaginary bar begun: for b = n that is one, for b = n + 2
    // three. The time since the end e follows unstretched.
    return x + (b - n + 1) * Echelle(partition, 16) + LongueurDuree(partition, (int64_t)t - e);
}

// Gives the last bar whose left edge is not after x. An x left of the score gives bar 0, and an x
// past its end gives imaginary bar numbers from n up.
int16_t PositionXVersMesure(PartitionHdl partition, int32_t x)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajLayout, &n);
    if (!table)
        return 0;
    // The search starts at 1 because the answer is the bar before the first one that begins after
    // x. With bars at 0, 100 and 200 and x = 150, the scan stops at i = 2 and returns 1.
    int32_t lo = 1, hi = n;
    while (hi - lo > 1) {
        int32_t mid = (lo + hi) / 2;
        if (table[mid].x <= x)
            lo = mid;
        else
            hi = mid;
    }
    for (int32_t i = lo; i < n; i++)
        if (table[i].x > x)
            return (int16_t)(i - 1);
    int32_t depasse = x - FinPartition(table, n);
    if (depasse < 0)
        return (int16_t)(n - 1);
    // Past the end, imaginary bars of equal width follow: with n = 10, a width of 80 and x 170
    // beyond the end, the bar is 10 + 2 = 12. A width of zero or less cannot be divided by, so n
    // is returned.
    int32_t largeur = LargeurVirtuelle(partition, table, n);
    if (largeur <= 0)
        return (int16_t)n;
    int32_t b = n + depasse / largeur;
    // The bar number is returned in 16 bits, so a far x stops at 32767 instead of wrapping.
    return (int16_t)(b > 32767 ? 32767 : b);
}

// The inverse of TempsVersPositionX, except around a bar's header and end space, where a range of
// x shares one time.
int32_t PositionXVersTemps(PartitionHdl partition, int32_t x)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajTemps, &n);
    if (!table)
        return 0;
    int32_t b = PositionXVersMesure(partition, x);
    if (b < 0)
        b = 0;
    int64_t base;
    int32_t d;
    float etirement;
    if (b < n) {
        const EltMesure &m = table[b];
        d = x - m.x;
        // The left half of the header answers two ticks before the bar, a time that belongs to the
        // bar before it. With debutNotes 30, an offset of 10 gives debut - 2 and an offset of 20
        // gives debut. On a first bar starting at 0 the result is negative.
        if (d < m.debutNotes / 2.0)
            return (int32_t)((int64_t)m.debut - 2);
        d -= m.debutNotes;
        // In the space after the notes the time stays at the end of the note area, so it does not
        // run on into the next bar.
        if (d > m.largeurNotes - 1)
            d = m.largeurNotes - 1;
        base = m.debut;
        etirement = m.facteurNotes;
    } else {
        // For an imaginary bar the start time and content x come from the functions that extend
        // the score, and the factor 1000 means no stretch.
        base = GetDebutMesure(partition, b);
        d = x - DebutContenuMesureX(partition, (int16_t)b);
        etirement = 1000.0f;
    }
    if (d < 0)
        return (int32_t)base;
    // Undoes LongueurDuree and the stretch: 15 units at the unscaled staff size make 15120 ticks,
    // and a factor of 1500 brings them back to 10080.
    int32_t k = MulDivArrondi(d, 10080, 10);
    float u = (float)EchelleTaillePorteeInverse(partition, k) * 1000.0f;
    // A zero factor is read as 1000, which keeps the division below valid.
    if (etirement == 0.0f)
        etirement = 1000.0f;
    return (int32_t)(base + ArrondiLoin((double)(u / etirement)));
}

// Bar n starts where the score ends, and later ones follow at the width of LargeurVirtuelle, the
// same width PositionXVersMesure divides by. Negative numbers count as bar 0.
int32_t DebutMesureX(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajLayout, &n);
    if (!table)
        return 0;
    if (i < 0)
        i = 0;
    if (i < n)
        return table[i].x;
    return FinPartition(table, n) + (i - n) * LargeurVirtuelle(partition, table, n);
}

// An imaginary bar has no header of its own, so its content starts 16 scaled units after its left
// edge.
int32_t DebutContenuMesureX(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajLayout, &n);
    if (!table)
        return 0;
    if (i >= 0 && i < n)
        return table[i].x + table[i].debutNotes;
    return DebutMesureX(partition, i) + Echelle(partition, 16);
}

// Despite its name this gives the header part from PartieEntete, not the width of the bar;
// GetLargeurTotaleMesure gives the latter.
int16_t LargeurMesure(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajLayout, &n);
    if (!table)
        return 0;
    return PartieEntete(partition, table, n, i);
}

// A field of bar i, or the value outside the table.
template <typename F>
static int16_t Champ(PartitionHdl partition, int16_t i, uint16_t bits, int16_t dehors, F champ)
{
    // There are two separate fallbacks: 0 when the score has no table, and dehors when just the
    // bar number is out of range. The field is cut to 16 bits on return.
    int32_t n;
    const EltMesure *table = Table(partition, bits, &n);
    if (!table)
        return 0;
    if (i < 0 || i >= n)
        return dehors;
    return (int16_t)champ(table[i]);
}

int16_t GetLargeurEnteteMesure(PartitionHdl partition, int16_t i)
{
    return Champ(partition, i, kMajLayout, (int16_t)Echelle(partition, 16),
                 [](const EltMesure &m) { return m.debutNotes; });
}

// Reads the same field as GetLargeurEnteteMesure but starts no update, and a bar outside the table
// gives 0 instead of a default header.
int16_t GetDecalageContenuMesure(PartitionHdl partition, int16_t i)
{
    return Champ(partition, i, 0, 0, [](const EltMesure &m) { return m.debutNotes; });
}

int16_t GetLargeurChangementsMesure(PartitionHdl partition, int16_t i)
{
    return Champ(partition, i, kMajLayout, 0, [](const EltMesure &m) { return m.largeurEntete; });
}

// Starts no update either. Bars past the end repeat the last bar's note width, and negative
// numbers give 0.
int16_t LargeurNotesMesure(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, 0, &n);
    if (!table || i < 0)
        return 0;
    return (int16_t)table[i < n ? i : n - 1].largeurNotes;
}

int16_t GetEspaceFinMesurePosition(PartitionHdl partition, int16_t i)
{
    return Champ(partition, i, kMajLayout, 0, [](const EltMesure &m) { return m.espaceFinEchelle; });
}

// A negative number reads bar 0. Past the end the width is rebuilt from the last bar's duration
// plus a 16-unit header.
int16_t GetLargeurTotaleMesure(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajLayout, &n);
    if (!table)
        return 0;
    if (i < 0)
        i = 0;
    if (i < n)
        return (int16_t)table[i].largeurTotale;
    return (int16_t)(LongueurDuree(partition, GetDureeMesure(partition, (int16_t)(n - 1))) + Echelle(partition, 16));
}

// The fallback is 1000, not 0, so a caller that multiplies by the spacing does not collapse a bar
// that has no entry.
int16_t GetLargeurRegleeMesure(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, 0, &n);
    if (!table || i < 0 || i >= n)
        return 1000;
    return (int16_t)table[i].espacement;
}

// The left margin of the normal view (24 with the staff zoom icons).
static int32_t MargeVueNormale(void) { return GetLargeurRegle(); }

// The inverse of GetXFenetreNormale. With a content edge of 10, a header of 80, a ruler of 24 and
// a scroll of 500, window x 300 is score x 686.
static int32_t XVueNormale(SDoc *doc, int32_t h)
{
    PartitionHdl partition = doc->partitionCourante;
    return h - doc->rectContenu.left - (*partition)->largeurEnteteGauche - MargeVueNormale() +
           doc->positionAscenseurH;
}

int16_t MesureAuPointFenetre(SDoc *doc, int32_t h)
{
    if (!doc || !doc->partitionCourante)
        return 0;
    int32_t x = XVueNormale(doc, h);
    return (int16_t)GetMesureAuPosition(doc->partitionCourante, x);
}

void GetTempsVisiblesFenetre(SDoc *doc, uint32_t *premier, uint32_t *dernier)
{
    // Both results are set to 0 before the checks, so a window without a score leaves defined
    // values. Either pointer may be null.
    if (premier)
        *premier = 0;
    if (dernier)
        *dernier = 0;
    if (!doc || !doc->partitionCourante)
        return;
    LongRect contenu;
    GetRectContenuFenetre(doc, 0, &contenu);
    if (premier)
        *premier = GetTempsPosition(doc->partitionCourante, XVueNormale(doc, contenu.left));
    if (dernier)
        *dernier = GetTempsPosition(doc->partitionCourante, XVueNormale(doc, contenu.right));
}

// Score-to-window coordinates ------------------------------------------------

static int16_t Borne32000(int64_t v) { return (int16_t)(v < -32000 ? -32000 : (v > 32000 ? 32000 : v)); }
// The wider of the two limits, used for rectangle sides. Points stop at 32000, which leaves room
// for the + 1 that callers add to a corner before storing it in 16 bits.
static int16_t Borne32767(int64_t v) { return (int16_t)(v < -32767 ? -32767 : (v > 32767 ? 32767 : v)); }

// A view counts as normal when it is neither a page view nor a scrolling one; the other two find
// positions through the page systems.
static Boolean VueNormale(SDoc *doc) { return !FenetreEnModePage(doc) && !FenetreEnModeDeroulant(doc); }

static int32_t EnteteNormale(SDoc *doc) { return (*doc->partitionCourante)->largeurEnteteGauche; }

// Adds the window's left edge, the ruler and the score's left header, then takes off the scroll.
// Without a score, x comes back unchanged.
int32_t GetXFenetreNormale(SDoc *doc, int32_t x)
{
    if (!doc || !doc->partitionCourante)
        return x;
    return doc->rectContenu.left + GetLargeurRegle() + EnteteNormale(doc) + x - GetPositionAscenseurH(doc);
}

int32_t GetXTempsFenetreNormale(SDoc *doc, uint32_t t)
{
    return GetXFenetreNormale(doc, doc && doc->partitionCourante ? TempsVersPositionX(doc->partitionCourante, t) : 0);
}

int32_t GetXDebutMesureFenetreNormale(SDoc *doc, int32_t mesure)
{
    return GetXFenetreNormale(doc, doc && doc->partitionCourante
                                       ? DebutMesureX(doc->partitionCourante, (int16_t)mesure)
                                       : 0);
}

static void PointNul(Point *point)
{
    // The pair -1, -1 marks a point that was not found. The conversions set it first, so a failure
    // cannot leave an old point behind.
    point->h = -1;
    point->v = -1;
}

// Normal view: a staff's window rectangle stands where its layout band is.
static void PointNormal(SDoc *doc, PorteeHdl portee, LongPoint position, Point *point)
{
    const Portee *p = *portee;
    point->h = Borne32000((int64_t)EnteteNormale(doc) + p->bornes.left + position.h - GetPositionAscenseurH(doc));
    // The offset inside the layout band is kept as it is: with the band at 300 and the staff's
    // window top at 120, a v of 310 lands on 130.
    point->v = Borne32000((int64_t)p->bornes.top + position.v - p->rectLayout.top);
}

// In system views this reads the window rectangle and base line stored in the staff, so the caller
// must first make them those of the wanted system, as PlacementTemporaire does. x0 is the view x
// of that system's first bar; the normal view ignores it.
void PositionSurPorteeVersPoint(SDoc *doc, PorteeHdl portee, int32_t x0, LongPoint position, Point *point)
{
    if (!doc || !doc->partitionCourante || !portee || !point)
        return;
    if (VueNormale(doc)) {
        PointNormal(doc, portee, position, point);
        return;
    }
    const Portee *p = *portee;
    const int32_t xv = PositionXVersPositionVue(doc->partitionCourante, position.h);
    point->h = Borne32000((int64_t)p->bornes.left + xv - x0);
    // The height above the base line is scaled by the ratio of the two line spacings: 16 units
    // above it, at 8 in the layout and 6 in the window, become 12 pixels. A layout spacing of 0
    // puts the point on the base line.
    const float ecart = p->interligneLayout != 0
                            ? (float)((int64_t)p->rectLayout.top + p->ligneBaseLayout - position.v) *
                                  p->interligneFenetre / p->interligneLayout
                            : 0.0f;
    point->v = Borne32000((int64_t)p->bornes.top + p->ligneBaseFenetre - ArrondiLoin(ecart));
}

// --- System views: positions go through the page system that shows them.

struct SystemeVue {
    // Both pointers lead into the page layout's own tables, so a SystemeVue holds good until the
    // next layout and must not be stored beyond it.
    int16_t page;
    ElementPageMep *systeme;
    PorteeSysteme *entree;
};

static int32_t XVueMesure(PartitionHdl partition, int32_t mesure);

// The system of a shown page holding the bar, with the staff's entry there.
static Boolean ChercheSystemeMesure(PartitionHdl partition, int16_t portee, int32_t mesure, SystemeVue *sv)
{
    // The page count is taken from the handle's size, and a missing score or layout counts as no
    // pages, so the search simply fails.
    const int16_t nb = (int16_t)(partition && (*partition)->miseEnPage
                                     ? GetTailleHandle((*partition)->miseEnPage) / (Size)sizeof(PageMiseEnPage)
                                     : 0);
    for (int16_t p = 0; p < nb; p++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
        if (!page->montree)
            continue;
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            ElementPageMep *e = GetElementPage(page, i);
            // finMesure is the first bar after the system, so it belongs to the next one.
            if (e->genre != kElementSysteme || mesure < e->premiereMesure || mesure >= e->finMesure)
                continue;
            for (int16_t k = 0; k < GetNbEntreesPortee(e); k++) {
                PorteeSysteme *entree = (PorteeSysteme *)*e->portees + k;
                // A staff without an entry in this system is not shown there; the search then goes
                // on and may end with false.
                if (entree->portee == portee) {
                    *sv = SystemeVue{p, e, entree};
                    return true;
                }
            }
        }
    }
    return false;
}

static Boolean RectVideFenetre(const Rect &r) { return r.bottom <= r.top || r.right <= r.left; }

// The staff stands, for one conversion, where the system's entry puts it.
struct PlacementTemporaire {
    // Lends the system's rectangle and base line to the staff and gives the old ones back in the
    // destructor, on whichever path the scope is left. Code running in between sees the staff as
    // the system shows it.
    PorteeHdl portee;
    Rect bornes;
    int16_t ligneBase;
    PlacementTemporaire(PorteeHdl p, const PorteeSysteme *entree) : portee(p)
    {
        bornes = (*p)->bornes;
        ligneBase = (*p)->ligneBaseFenetre;
        (*p)->bornes = entree->rectEcran;
        (*p)->ligneBaseFenetre = (int16_t)EchelleResolution(entree->ligneBase);
    }
    ~PlacementTemporaire()
    {
        (*portee)->bornes = bornes;
        (*portee)->ligneBaseFenetre = ligneBase;
    }
};

// Window point of a position on a staff through the system showing the bar.
static Boolean PointSysteme(SDoc *doc, PorteeHdl portee, int32_t mesure, LongPoint position, Point *point,
                            uint16_t *page)
{
    PartitionHdl partition = doc->partitionCourante;
    SystemeVue sv;
    // The order of the tests matters: the staff is checked for null before its index is read, and
    // sv is filled before its entry is looked at. An empty entry rectangle counts as a staff not
    // shown.
    if (!portee || !ChercheSystemeMesure(partition, (*portee)->index, mesure, &sv) ||
        RectVideFenetre(sv.entree->rectEcran))
        return false;
    const int32_t x0 = XVueMesure(partition, sv.systeme->premiereMesure);
    // The staff must be placed before the conversion on the next line, which reads the values lent
    // here. They are restored when the function returns.
    PlacementTemporaire placement(portee, sv.entree);
    PositionSurPorteeVersPoint(doc, portee, x0, position, point);
    if (page)
        *page = (uint16_t)sv.page;
    return true;
}

// The staff is found from the vertical position. The page number stays 0xFFFF in the normal view,
// where there are no page systems.
Boolean PositionVersPointFenetre(SDoc *doc, LongPoint position, Point *point, uint16_t *page)
{
    if (!point)
        return false;
    PointNul(point);
    if (page)
        *page = 0xFFFF;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    const int16_t k = GetPorteeAuPointV(partition, position.v);
    PorteeHdl portee = k >= 0 ? GetPortee(partition, k) : nullptr;
    if (!VueNormale(doc)) {
        if (PointSysteme(doc, portee, PositionXVersMesure(partition, position.h), position, point, page))
            return true;
        PointNul(point);
        return false;
    }
    // In the normal view the answer is true even when no staff holds the position; the point then
    // stays at -1, -1, which callers can test.
    if (portee)
        PointNormal(doc, portee, position, point);
    return true;
}

// Takes the staff from the caller, so a position above or below it is still placed relative to it.
// In the normal view the staff is ignored and PositionVersPointFenetre decides.
Boolean PositionPorteeVersPointFenetre(SDoc *doc, PorteeHdl portee, LongPoint position, Point *point, uint16_t *page)
{
    if (!doc || VueNormale(doc))
        return PositionVersPointFenetre(doc, position, point, page);
    PointNul(point);
    if (page)
        *page = 0xFFFF;
    PartitionHdl partition = doc->partitionCourante;
    if (!partition || !portee)
        return false;
    // The bar whose time the x gives: the left half of a header belongs to
    // its own bar, a note area a little past the x.
    int32_t n = 0;
    const EltMesure *t = Table(partition, kMajTemps, &n);
    int32_t mesure = PositionXVersMesure(partition, position.h);
    if (t && mesure >= 0 && mesure < n) {
        const int32_t dans = position.h - t[mesure].x;
        if (dans >= t[mesure].debutNotes / 2) {
            const int32_t temps = PositionXVersTemps(partition, position.h);
            // The two extra ticks carry a time just short of a bar line over it, so a note area
            // ending there finds the next bar. The time is raised to 0 first, since a negative
            // value would turn into a huge unsigned one.
            mesure = GetMesureAuTemps(partition, (uint32_t)(temps < 0 ? 0 : temps) + 2);
        }
    }
    if (PointSysteme(doc, portee, mesure, position, point, page))
        return true;
    PointNul(point);
    return false;
}

Boolean RectPartitionVersFenetre(SDoc *doc, const LongRect *rect, Rect *fenetre)
{
    if (!fenetre)
        return false;
    *fenetre = Rect{0, 0, 0, 0};
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !rect)
        return false;
    if (!VueNormale(doc)) {
        Point a, b;
        // Right and bottom are excluded from the rectangle, so the last unit inside is converted
        // and 1 added back afterwards. Converting the edge itself could find the next system or no
        // staff at all.
        if (!PositionVersPointFenetre(doc, LongPoint{rect->left, rect->top}, &a, nullptr))
            return false;
        // If the far corner has no place in the window, the rectangle shrinks to the single pixel
        // of the first corner instead of failing.
        if (!PositionVersPointFenetre(doc, LongPoint{rect->right - 1, rect->bottom - 1}, &b, nullptr))
            b = a;
        *fenetre = Rect{a.v, a.h, (int16_t)(b.v + 1), (int16_t)(b.h + 1)};
        return true;
    }
    // The sums are made in 64 bits, so a long score does not overflow before the clamping below.
    const int64_t gauche = (int64_t)doc->rectContenu.left + GetLargeurRegle() + EnteteNormale(doc) + rect->left -
                           GetPositionAscenseurH(doc);
    const int64_t haut = (int64_t)doc->rectContenu.top + GetHauteurBandeaux(doc) + rect->top - GetValeurAscenseurV(doc);
    fenetre->left = Borne32767(gauche);
    fenetre->top = Borne32767(haut);
    // Width and height are kept from the clamped corner, and a side that
    // would pass the 16-bit range stops at its edge instead of wrapping.
    fenetre->right = Borne32767((int64_t)fenetre->left + ((int64_t)rect->right - rect->left));
    fenetre->bottom = Borne32767((int64_t)fenetre->top + ((int64_t)rect->bottom - rect->top));
    return true;
}

static void AjouteRect(Handle liste, const Rect &r)
{
    // A null list is accepted and the rectangle is dropped; the public functions then report false
    // where they return a result.
    if (liste)
        PtrAndHand(&r, liste, sizeof r);
}

// Returns true when the list holds at least one rectangle afterwards. In system views one must
// also have been added by this call, so rectangles already in the list do not count as success
// there.
Boolean RectPartitionVersRectsFenetre(SDoc *doc, const LongRect *rect, Handle liste)
{
    if (doc && doc->partitionCourante && rect && !VueNormale(doc)) {
        // One rectangle per system crossed by the bar range, each within
        // its system's x extent.
        PartitionHdl partition = doc->partitionCourante;
        const int16_t k = GetPorteeAuPointV(partition, rect->top);
        PorteeHdl portee = k >= 0 ? GetPortee(partition, k) : nullptr;
        if (!portee)
            return false;
        const int32_t premiere = PositionXVersMesure(partition, rect->left);
        const int32_t derniere = PositionXVersMesure(partition, rect->right - 1);
        Boolean un = false;
        // Moves from system to system, not from bar to bar. Bars that no shown system holds are
        // stepped over one at a time.
        for (int32_t m = premiere; m <= derniere;) {
            SystemeVue sv;
            if (!ChercheSystemeMesure(partition, k, m, &sv)) {
                m++;
                continue;
            }
            const int16_t fin = sv.systeme->finMesure;
            const Rect etendue = sv.systeme->rectEcran;
            Point a, b;
            // Both corners are placed through this one system even when the range runs beyond it.
            // A corner from another system falls outside the extent and is cut back below, so the
            // first system loses its right part and the next its left.
            if (PointSysteme(doc, portee, m, LongPoint{rect->left, rect->top}, &a, nullptr) &&
                PointSysteme(doc, portee, m, LongPoint{rect->right - 1, rect->bottom - 1}, &b, nullptr)) {
                Rect r = {a.v, a.h, (int16_t)(b.v + 1), (int16_t)(b.h + 1)};
                if (r.left < etendue.left)
                    r.left = etendue.left;
                if (r.right > etendue.right)
                    r.right = etendue.right;
                if (r.right > r.left) {
                    AjouteRect(liste, r);
                    un = true;
                }
            }
            // The m + 1 keeps the loop advancing even if a system ends no later than the current
            // bar.
            m = fin > m ? fin : m + 1;
        }
        return un && liste && GetHandleSize(liste) >= (Size)sizeof(Rect);
    }
    Rect r;
    if (!RectPartitionVersFenetre(doc, rect, &r))
        return false;
    AjouteRect(liste, r);
    return liste && GetHandleSize(liste) >= (Size)sizeof(Rect);
}

// System views: the band starts on the system holding the position and
// runs on over the following systems, each showing the part of it that its
// x extent holds, until a system it does not reach.
static void RectsSystemesDepuisPosition(SDoc *doc, const LongRect *rect, int16_t largeur, Handle liste)
{
    PartitionHdl partition = doc->partitionCourante;
    const int16_t k = GetPorteeAuPointV(partition, rect->top);
    PorteeHdl portee = k >= 0 ? GetPortee(partition, k) : nullptr;
    if (!portee)
        return;
    int32_t m = PositionXVersMesure(partition, rect->left);
    SystemeVue sv;
    if (!ChercheSystemeMesure(partition, k, m, &sv) || RectVideFenetre(sv.entree->rectEcran))
        return;
    Point a;
    if (!PointSysteme(doc, portee, m, LongPoint{rect->left, rect->top}, &a, nullptr))
        return;
    // The band's end as a notated x, through the first system.
    const int32_t x0 = XVueMesure(partition, sv.systeme->premiereMesure);
    // Turns the end of the band from window pixels into a view x, then into a notated x. The
    // following systems need that form, because the pixel position means nothing outside the first
    // system.
    const int32_t xFin =
        PositionVueVersPositionX(partition, (int32_t)a.h + largeur - sv.entree->rectEcran.left + x0);
    for (Boolean premier = true; m < (*partition)->nbMesures; premier = false) {
        if (!ChercheSystemeMesure(partition, k, m, &sv))
            break;
        // Taken before the conversions and the tests: the next round starts at the following
        // system, or at least one bar further on.
        const int32_t suivante = sv.systeme->finMesure > m ? sv.systeme->finMesure : m + 1;
        Point haut, bas, fin;
        if (!PointSysteme(doc, portee, m, LongPoint{rect->left, rect->top}, &haut, nullptr) ||
            !PointSysteme(doc, portee, m, LongPoint{rect->left, rect->bottom - 1}, &bas, nullptr) ||
            !PointSysteme(doc, portee, m, LongPoint{xFin, rect->top}, &fin, nullptr))
            break;
        // On the first system the exact pixel width is used, which avoids the rounding of the trip
        // through the notated x.
        if (premier)
            fin.h = Borne32000((int64_t)haut.h + largeur);
        const Rect &etendue = sv.systeme->rectEcran;
        Rect r = {haut.v, haut.h, (int16_t)(bas.v + 1), fin.h};
        if (r.left < etendue.left)
            r.left = etendue.left;
        if (r.right > etendue.right)
            r.right = etendue.right;
        // Nothing left within this system means that the band ended before it, so the following
        // systems need no look.
        if (r.right <= r.left)
            break;
        AjouteRect(liste, r);
        m = suivante;
    }
}

// largeur is in window pixels and replaces the rectangle's own width: rect gives the left edge,
// the top and the bottom.
void RectsFenetreDepuisPosition(SDoc *doc, const LongRect *rect, int16_t largeur, Handle liste)
{
    if (!doc || !doc->partitionCourante || !rect)
        return;
    if (!VueNormale(doc)) {
        RectsSystemesDepuisPosition(doc, rect, largeur, liste);
        return;
    }
    LongRect bande = *rect;
    // With right equal to left the conversion supplies just the left edge and the height; the
    // width is set in pixels afterwards.
    bande.right = bande.left;
    Rect r;
    if (!RectPartitionVersFenetre(doc, &bande, &r))
        return;
    r.right = Borne32767((int64_t)r.left + largeur);
    AjouteRect(liste, r);
}

// Converts the right and bottom edges themselves, without the - 1 and + 1 of
// RectPartitionVersFenetre. In system views the staff must already stand at the system's place and
// x0 belong to that system.
void RectPorteeVersFenetre(SDoc *doc, PorteeHdl portee, int32_t x0, const LongRect *rect, Rect *fenetre)
{
    if (!fenetre)
        return;
    *fenetre = Rect{0, 0, 0, 0};
    if (!rect)
        return;
    // The corners start at 0 because the conversion returns without writing when there is no score
    // or no staff; the result is then an empty rectangle.
    Point a = {0, 0}, b = {0, 0};
    PositionSurPorteeVersPoint(doc, portee, x0, LongPoint{rect->left, rect->top}, &a);
    PositionSurPorteeVersPoint(doc, portee, x0, LongPoint{rect->right, rect->bottom}, &b);
    *fenetre = Rect{a.v, a.h, b.v, b.h};
}

void AjouteRectPorteeFenetre(SDoc *doc, PorteeHdl portee, int32_t x0, const LongRect *rect, Handle liste)
{
    Rect r;
    RectPorteeVersFenetre(doc, portee, x0, rect, &r);
    AjouteRect(liste, r);
}

void AjouteRectPorteeFenetreTablature(SDoc *doc, PorteeHdl portee, int32_t x0, const LongRect *rect, int16_t largeur,
                                      Handle liste)
{
    Rect r;
    RectPorteeVersFenetre(doc, portee, x0, rect, &r);
    // The right edge converted from rect is replaced by a width in pixels, so the width does not
    // follow the stretching of the bars.
    r.right = Borne32767((int64_t)r.left + largeur);
    AjouteRect(liste, r);
}

// The inverse of the normal view's offsets; the callers have already checked that the document has
// a score.
static void PositionNormale(SDoc *doc, Point point, LongPoint *position)
{
    position->h = point.h + GetPositionAscenseurH(doc) - doc->rectContenu.left - GetLargeurRegle() - EnteteNormale(doc);
    const int32_t v = point.v - GetHauteurBandeaux(doc) - doc->rectContenu.top;
    // A point above the content counts as its top edge before the scroll is added: 10 pixels above
    // it with a scroll of 200 gives 200, not 190.
    position->v = (v > 0 ? v : 0) + GetValeurAscenseurV(doc);
}

static Boolean RectContientPoint(const Rect &r, Point p)
{
    // Left and top belong to the rectangle, right and bottom do not, so two touching rectangles
    // cannot both hold a point.
    return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

// Among the shown pages holding the point and their systems whose x extent
// holds it, the entry of the staff (any staff for -1) chosen by the choice:
// 0 nearest top above, 1 nearest bottom below, 2 nearest (1000 more outside
// the system). The first entry at the smallest distance wins.
static Boolean EntreeSousPoint(PartitionHdl partition, int16_t portee, Point point, int16_t choix, SystemeVue *sv)
{
    // The starting distance is also the value given to an entry on the wrong side of the point.
    // Since the comparison is strict, such an entry is not chosen, and with nothing else the
    // result is false.
    int32_t meilleure = 32767;
    Boolean trouve = false;
    const int16_t nb = (int16_t)((*partition)->miseEnPage
                                     ? GetTailleHandle((*partition)->miseEnPage) / (Size)sizeof(PageMiseEnPage)
                                     : 0);
    for (int16_t p = 0; p < nb; p++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
        if (!page->montree || !RectContientPoint(page->pageEcran, point))
            continue;
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            ElementPageMep *e = GetElementPage(page, i);
            if (e->genre != kElementSysteme || point.h < e->rectEcran.left || point.h >= e->rectEcran.right)
                continue;
            for (int16_t k = 0; k < GetNbEntreesPortee(e); k++) {
                PorteeSysteme *entree = (PorteeSysteme *)*e->portees + k;
                // An entry with an empty rectangle is not shown, so it cannot attract the point
                // even when it is the wanted staff.
                if ((portee >= 0 && entree->portee != portee) || RectVideFenetre(entree->rectEcran))
                    continue;
                const Rect &r = entree->rectEcran;
                int32_t d;
                if (choix == 0)
                    d = point.v - r.top >= 0 ? point.v - r.top : 32767;
                else if (choix == 1)
                    d = r.bottom - point.v >= 0 ? r.bottom - point.v : 32767;
                else {
                    // Inside the entry the distance is 0. The 1000 added outside the system makes
                    // a staff 40 pixels away in the point's own system win over one 5 pixels away
                    // in another, which counts 1005.
                    d = point.v < r.top ? r.top - point.v : point.v >= r.bottom ? point.v - r.bottom + 1 : 0;
                    if (point.v < e->rectEcran.top || point.v >= e->rectEcran.bottom)
                        d += 1000;
                }
                if (d < meilleure) {
                    meilleure = d;
                    *sv = SystemeVue{p, e, entree};
                    trouve = true;
                }
            }
        }
    }
    return trouve;
}

// Score position of a window point on a system's staff entry.
static void PositionDansSysteme(PartitionHdl partition, PorteeHdl portee, const SystemeVue &sv, Point point,
                                Boolean arrondi, LongPoint *position)
{
    // Reverses PositionSurPorteeVersPoint, reading the system's entry directly, so the staff need
    // not be moved first.
    const Portee *p = *portee;
    const Rect &r = sv.entree->rectEcran;
    const int32_t base = EchelleResolution(sv.entree->ligneBase);
    // The distance from the base line is scaled back to layout units: 12 pixels above it, at 6 in
    // the window and 8 in the layout, give -16. A window spacing of 0 gives the base line itself.
    const double dy = p->interligneFenetre != 0
                          ? (double)(point.v - r.top - base) * p->interligneLayout / p->interligneFenetre
                          : 0.0;
    // Without arrondi the cast drops the fraction toward zero, so points just above and just below
    // the base line both land on it.
    position->v = (int32_t)p->rectLayout.top + p->ligneBaseLayout + (arrondi ? ArrondiLoin(dy) : (int32_t)dy);
    position->h = PositionVueVersPositionX(partition, point.h - r.left + XVueMesure(partition, sv.systeme->premiereMesure));
}

// The point may lie above or below the staff: choix says which system's entry to measure from. In
// the normal view neither the staff nor choix is used, and the position is that of the point
// alone.
Boolean PointFenetreVersPositionPortee(SDoc *doc, PorteeHdl portee, Point point, LongPoint *position, int16_t choix)
{
    if (!position)
        return false;
    *position = LongPoint{-1, -1};
    if (!doc || !doc->partitionCourante)
        return false;
    if (!VueNormale(doc)) {
        SystemeVue sv;
        if (!portee || !EntreeSousPoint(doc->partitionCourante, (*portee)->index, point, choix, &sv))
            return false;
        PositionDansSysteme(doc->partitionCourante, portee, sv, point, false, position);
        return true;
    }
    PositionNormale(doc, point, position);
    return true;
}

int16_t PointFenetreVersPosition(SDoc *doc, Point point, LongPoint *position, Boolean drapeau)
{
    (void)drapeau;
    if (!position)
        return 0;
    *position = LongPoint{-1, -1};
    if (!doc || !doc->partitionCourante)
        return 0;
    if (!VueNormale(doc)) {
        SystemeVue sv;
        // The nearest entry is not enough here: the point must lie on the staff itself. Between
        // two staves the answer is 0 and the position stays at -1, -1.
        if (!EntreeSousPoint(doc->partitionCourante, -1, point, 2, &sv) || !RectContientPoint(sv.entree->rectEcran, point))
            return 0;
        PorteeHdl portee = GetPortee(doc->partitionCourante, sv.entree->portee);
        if (!portee)
            return 0;
        PositionDansSysteme(doc->partitionCourante, portee, sv, point, true, position);
        return 1;
    }
    PositionNormale(doc, point, position);
    return 1;
}

// Gives the horizontal position alone; v is reset to -1 so that it is not taken for a real height.
// Page views are refused, since there x depends on the system under the point.
Boolean PointFenetreVersPositionX(SDoc *doc, Point point, LongPoint *position)
{
    if (!position)
        return false;
    *position = LongPoint{-1, -1};
    if (!doc || !doc->partitionCourante || FenetreEnModePage(doc))
        return false;
    PositionNormale(doc, point, position);
    position->v = -1;
    return true;
}

Boolean RectFenetreVersPartition(SDoc *doc, const Rect *fenetre, LongRect *rect)
{
    if (!rect || !fenetre)
        return false;
    *rect = LongRect{-1, -1, -1, -1};
    LongPoint a, b;
    // Both corners must convert. In system views this means that each lies on a staff, otherwise
    // the rectangle stays at -1 on its four sides.
    if (PointFenetreVersPosition(doc, Point{fenetre->top, fenetre->left}, &a, false) <= 0)
        return false;
    if (PointFenetreVersPosition(doc, Point{fenetre->bottom, fenetre->right}, &b, false) <= 0)
        return false;
    *rect = LongRect{a.h, b.h, a.v, b.v};
    // The rectangle is already filled at this stage; false here means that its bottom edge is on
    // no staff.
    return GetPorteeAuPointV(doc->partitionCourante, b.v) >= 0;
}

// System views: the systems nearest above and below the point among those
// whose x extent holds it; inside one system its entries decide.
static void PorteesAutourPointSystemes(PartitionHdl partition, Point point, int16_t *dessus, int16_t *dessous)
{
    const ElementPageMep *haut = nullptr, *bas = nullptr;
    // Distances start at 32767 and the comparison is strict, so a system on the wrong side of the
    // point cannot be picked.
    int32_t dHaut = 32767, dBas = 32767;
    const int16_t nb = (int16_t)((*partition)->miseEnPage
                                     ? GetTailleHandle((*partition)->miseEnPage) / (Size)sizeof(PageMiseEnPage)
                                     : 0);
    for (int16_t p = 0; p < nb; p++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
        if (!page->montree)
            continue;
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            const ElementPageMep *e = GetElementPage(page, i);
            if (e->genre != kElementSysteme || GetNbEntreesPortee(e) == 0 || point.h < e->rectEcran.left ||
                point.h >= e->rectEcran.right)
                continue;
            // The upper system is found by its top and the lower one by its bottom. A point inside
            // a system therefore finds it twice, which is how the code below recognises the case.
            if (point.v - e->rectEcran.top >= 0 && point.v - e->rectEcran.top < dHaut) {
                dHaut = point.v - e->rectEcran.top;
                haut = e;
            }
            if (e->rectEcran.bottom - point.v >= 0 && e->rectEcran.bottom - point.v < dBas) {
                dBas = e->rectEcran.bottom - point.v;
                bas = e;
            }
        }
    }
    auto entree = [](const ElementPageMep *e, int16_t k) { return ((const PorteeSysteme *)*e->portees)[k]; };
    if (haut && haut == bas) {
        // Relies on the entries running from top to bottom: dessus keeps the last staff ending
        // above the point, dessous the first starting below it. A staff that holds the point is
        // neither.
        for (int16_t k = 0; k < GetNbEntreesPortee(haut); k++) {
            const PorteeSysteme s = entree(haut, k);
            if (s.rectEcran.bottom <= point.v)
                *dessus = s.portee;
            else if (s.rectEcran.top > point.v && *dessous < 0)
                *dessous = s.portee;
        }
        return;
    }
    // Between two systems the neighbours are the last staff of the upper one and the first of the
    // lower one. With no system on one side, that result stays -1.
    if (haut)
        *dessus = entree(haut, (int16_t)(GetNbEntreesPortee(haut) - 1)).portee;
    if (bas)
        *dessous = entree(bas, 0).portee;
}

// Both result pointers are written without a test and must not be null. -1 means that no staff
// lies on that side.
void PorteesAutourPointFenetre(SDoc *doc, Point point, int16_t *dessus, int16_t *dessous)
{
    *dessus = *dessous = -1;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    if (!VueNormale(doc)) {
        PorteesAutourPointSystemes(partition, point, dessus, dessous);
        return;
    }
    LongPoint p;
    PositionNormale(doc, point, &p);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        // A linked group counts once, by its first staff.
        if (i > 0 && (*(*partition)->portees[i - 1])->lienGroupe)
            continue;
        const Portee *s = *(*partition)->portees[i];
        if (!s->visible || s->type != kPorteeStandard)
            continue;
        // The group's lower edge is that of its last staff, so a point between two staves of one
        // group is inside it and not below its first staff.
        PorteeHdl fin = GetFinPorteeGroupe((*partition)->portees[i]);
        const int32_t bas = fin ? (*fin)->rectLayout.bottom : s->rectLayout.bottom;
        // Later staves overwrite dessus while dessous is set once, so in top to bottom order both
        // end up as the nearest ones.
        if (bas <= p.v)
            *dessus = i;
        else if (s->rectLayout.top > p.v && *dessous < 0)
            *dessous = i;
    }
}

// The five parts of a bar along its width: opening, change part, rest of
// the header, note area, end space.
static void BornesMesure(const EltMesure &m, int32_t b[6])
{
    b[0] = 0;
    b[1] = m.largeurRenvois;
    b[2] = m.largeurRenvois + m.largeurEntete;
    b[3] = m.debutNotes;
    b[4] = m.debutNotes + m.largeurNotes;
    b[5] = m.largeurTotale;
    // Raises a bound that lies before its predecessor, so no part has a negative width. With
    // largeurRenvois 5, largeurEntete 20 and debutNotes 22, the third part is empty and both its
    // bounds are 25.
    for (int k = 1; k < 6; k++)
        if (b[k] < b[k - 1])
            b[k] = b[k - 1];
}

static const EltMesure *TableVue(PartitionHdl partition, int32_t *n)
{
    *n = 0;
    const uint32_t mode = GetModeAffichage(partition);
    // Just modes 1 to 3 have a view table. Mode 0 gives null, and the conversions then return the
    // notated x unchanged.
    if (mode == 0 || mode > 3)
        return nullptr;
    Handle h = (*partition)->tablesMesures[mode];
    if (!h)
        return nullptr;
    const int32_t place = GetTailleHandle(h) / (Size)sizeof(EltMesure);
    *n = (*partition)->nbTablesMesures < place ? (*partition)->nbTablesMesures : place;
    return *n > 0 ? (const EltMesure *)*h : nullptr;
}

// Maps x part by part: the bar and the part holding x are found in the notated table, and the same
// share of that part is taken in the view table. Headers and notes may thus stretch by different
// amounts.
int32_t PositionXVersPositionVue(PartitionHdl partition, int32_t x)
{
    int32_t n = 0, nv = 0;
    // Both tables are asked to be up to date here, before the view table is fetched, because
    // TableVue starts no update itself.
    const EltMesure *notee = Table(partition, kMajLayout | kMajTablesVues, &n);
    const EltMesure *vue = partition ? TableVue(partition, &nv) : nullptr;
    if (!notee || !vue)
        return x;
    // The two tables may differ in length, so just the bars present in both are compared.
    if (nv < n)
        n = nv;
    int32_t b = PositionXVersMesure(partition, x);
    int64_t debutN, debutV;
    if (b >= n) {
        // Past the end the last bar repeats in both tables.
        const int64_t k = (int64_t)b - n + 1;
        debutN = notee[n - 1].x + k * notee[n - 1].largeurTotale;
        debutV = vue[n - 1].x + k * vue[n - 1].largeurTotale;
        b = n - 1;
    } else {
        if (b < 0)
            b = 0;
        debutN = notee[b].x;
        debutV = vue[b].x;
    }
    int32_t bn[6], bv[6];
    BornesMesure(notee[b], bn);
    BornesMesure(vue[b], bv);
    const int64_t d = (int64_t)x - debutN;
    int k = 0;
    // Stops at the fifth part, so an x beyond the bar's width is carried on at the end space's
    // ratio.
    while (k < 4 && d >= bn[k + 1])
        k++;
    const int64_t largeurN = bn[k + 1] - bn[k];
    // With notes from 30 to 130 in the notated bar and 50 to 250 in the view, an offset of 80
    // gives 50 + 50 * 200 / 100 = 150. A part without width gives its start, which avoids dividing
    // by zero.
    const int64_t dv = largeurN == 0 ? bv[k] : bv[k] + (d - bn[k]) * (bv[k + 1] - bv[k]) / largeurN;
    return (int32_t)(debutV + dv);
}

// The way back from a view x, using three parts per bar, header, notes and end space, where the
// forward conversion uses five. A position inside the header may therefore not come back to the
// exact unit.
int32_t PositionVueVersPositionX(PartitionHdl partition, int32_t x)
{
    int32_t n = 0, nv = 0;
    const EltMesure *notee = Table(partition, kMajLayout | kMajTablesVues, &n);
    const EltMesure *vue = partition ? TableVue(partition, &nv) : nullptr;
    if (!notee || !vue)
        return x;
    if (nv < n)
        n = nv;
    int32_t b = 0;
    int64_t reste = x;
    // Takes off the view widths bar by bar. The last bar is not left, so whatever remains past the
    // end is treated inside it.
    while (b < n - 1 && reste >= vue[b].largeurTotale) {
        reste -= vue[b].largeurTotale;
        b++;
    }
    const EltMesure &v = vue[b], &m = notee[b];
    const int32_t hv = v.debutNotes, nvw = v.largeurNotes, hn = m.debutNotes, nn = m.largeurNotes;
    // A position left of the first bar counts as its left edge, and the remainder is cut to 32
    // bits for the products below.
    const int32_t r = (int32_t)(reste > 0x7FFFFFFF ? 0x7FFFFFFF : (reste < 0 ? 0 : reste));
    int32_t d;
    if (r < hv)
        d = hv ? MulDivArrondi(r, hn, hv) : 0;
    else if (r < hv + nvw || b == n - 1)
        d = hn + (nvw ? MulDivArrondi(r - hv, nn, nvw) : 0);
    else {
        // What remains after the header and the notes is the end space, and it is scaled by its
        // own ratio. In the last bar this branch is not reached: the note ratio carries on past
        // the end instead.
        const int32_t fv = v.largeurTotale - hv - nvw, fn = m.largeurTotale - hn - nn;
        d = hn + nn + (fv ? MulDivArrondi(r - hv - nvw, fn, fv) : 0);
    }
    return m.x + d;
}

// The view-table x of a bar's start.
static int32_t XVueMesure(PartitionHdl partition, int32_t mesure)
{
    // Starts no update: the view table is read as it stands, and a view without one gives 0, which
    // then serves as the system's origin.
    int32_t n = 0;
    const EltMesure *vue = TableVue(partition, &n);
    if (!vue || n <= 0)
        return 0;
    if (mesure < 0)
        mesure = 0;
    // Bars past the table repeat the last width: with n = 10, bar 12 starts three widths after the
    // start of bar 9.
    if (mesure >= n)
        return vue[n - 1].x + vue[n - 1].largeurTotale * (mesure - n + 1);
    return vue[mesure].x;
}
