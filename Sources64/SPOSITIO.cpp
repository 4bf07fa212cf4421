// Bar positions and time-to-x conversion over the notated bar table.
#include "SPOSITIO.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"

#include <cmath>

// Converts between times, bar numbers and x positions by reading the notated bar table. The
// routines fetch it through Table, which first runs the updates they name, so the entries read
// afterwards reflect those updates. Inside the table, answers come from an entry's own fields.
// Past it, virtual bars are built from the last bar's duration at natural width plus a header
// part. The window routines at the end first turn a window x into a score x, then hand over to the
// position lookups.
enum { kMajTemps = kMajLayout | kMajDebutsMesures };

// The notated table after the given updates, and its bar count; null when
// the score has no bar.
static const EltMesure *Table(PartitionHdl partition, uint16_t bits, int32_t *n)
{
    *n = 0;
    if (!partition)
        return nullptr;
    if (bits)
        ExecuteMiseAJourPartition(partition, bits);
    Handle h = (*partition)->tablesMesures[0];
    if (!h)
        return nullptr;
    // The count is the smaller of the stored one and what the block can hold, so loops up to n
    // stay inside it: 10 stored with room for 8 gives 8.
    int32_t place = GetTailleHandle(h) / (Size)sizeof(EltMesure);
    *n = (*partition)->nbTablesMesures < place ? (*partition)->nbTablesMesures : place;
    if (*n <= 0) {
        *n = 0;
        return nullptr;
    }
    // This points into the handle's block, so it holds only while that block is neither moved nor
    // freed.
    return (const EltMesure *)*h;
}

static int32_t Echelle(PartitionHdl partition, int32_t v) { return EchelleTaillePortee(partition, v); }

static int32_t LongueurDuree(PartitionHdl partition, int64_t ticks)
{
    // Clamped before the cast, since a 64-bit tick difference may not fit in 32 bits.
    int32_t t = ticks > 0x7FFFFFFF ? 0x7FFFFFFF : (ticks < -0x7FFFFFFF ? -0x7FFFFFFF : (int32_t)ticks);
    // Ten units per 10080 ticks, before staff scaling: 20160 ticks give 20.
    return Echelle(partition, MulDivArrondi(t, 10, 10080));
}

static int16_t PartieEntete(PartitionHdl partition, const EltMesure *table, int32_t n, int32_t i)
{
    if (i < 0 || i >= n)
        return (int16_t)Echelle(partition, 16);
    return (int16_t)(table[i].debutNotes - table[i].largeurEntete);
}

static int32_t FinPartition(const EltMesure *table, int32_t n) { return table[n - 1].x + table[n - 1].largeurTotale; }

// A virtual bar takes the last bar's duration without its stretch factor, plus that bar's header
// less its changes.
static int32_t LargeurVirtuelle(PartitionHdl partition, const EltMesure *table, int32_t n)
{
    return LongueurDuree(partition, GetDureeMesure(partition, (int16_t)(n - 1))) +
           PartieEntete(partition, table, n, n - 1);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
static int32_t ArrondiLoin(double v) { return (int32_t)(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// x of time t inside real bar b.
static int32_t XDansMesure(PartitionHdl partition, const EltMesure &m, int64_t t)
{
    int32_t x = m.x;
    // A time before the bar's start is measured back from the bar's left edge, without the header
    // offset.
    if (t >= (int64_t)m.debut)
        x += m.debutNotes;
    float l = (float)LongueurDuree(partition, t - (int64_t)m.debut);
    // The stretch factor is in thousandths: 1500 turns a length of 20 into 30.
    return x + ArrondiLoin((double)(l * m.facteurNotes * 0.001f));
}

int32_t TempsVersPositionX(PartitionHdl partition, uint32_t t)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajTemps, &n);
    if (!table)
        return 0;
    // The bar that holds t: the last whose start is not after it; past the
    // table, the bar count continues with the last bar's duration.
    int32_t b;
    // Compared in 64 bits, because start plus duration can exceed 32.
    if ((int64_t)t < (int64_t)table[n - 1].debut + GetDureeMesure(partition, (int16_t)(n - 1))) {
        int32_t lo = 0, hi = n - 1;
        while (lo < hi) {
            // Rounding up is what ends the search: with lo 3 and hi 4 a mid of 3 would leave lo
            // unchanged forever.
            int32_t mid = (lo + hi + 1) / 2;
            if (table[mid].debut <= t)
                lo = mid;
            else
                hi = mid - 1;
        }
        b = lo;
    } else {
        b = GetMesureAuTemps(partition, t);
        if (b < n)
            b = n;
    }
    // Fetched again without updates, so the pointer does not depend on the calls above leaving the
    // block in place.
    table = Table(partition, 0, &n);
    if (b < n)
        return XDansMesure(partition, table[b], t);
    const EltMesure &L = table[n - 1];
    int64_t e = (int64_t)L.debut + GetDureeMesure(partition, (int16_t)(n - 1));
    int32_t x = XDansMesure(partition, L, e);
    // From the last bar's end, one 16-unit header is added for each virtual bar up to and
    // including b: with n 10 and b 11, two headers, then the plain length of the time since that
    // end.
    return x + (b - n + 1) * Echelle(partition, 16) + LongueurDuree(partition, (int64_t)t - e);
}

int16_t PositionXVersMesure(PartitionHdl partition, int32_t x)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajLayout, &n);
    if (!table)
        return 0;
    // Starting at bar 1 makes an x left of bar 1, even a negative one, fall in bar 0.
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
    int32_t largeur = LargeurVirtuelle(partition, table, n);
    if (largeur <= 0)
        return (int16_t)n;
    // With 10 bars ending at 1000 and a virtual width of 200, x 1250 gives bar 11.
    int32_t b = n + depasse / largeur;
    return (int16_t)(b > 32767 ? 32767 : b);
}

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
        // The left half of the header belongs to the previous bar, two ticks before this start:
        // 10080 gives 10078. The right half gives the start itself, through the d < 0 test below.
        if (d < m.debutNotes / 2.0)
            return (int32_t)((int64_t)m.debut - 2);
        d -= m.debutNotes;
        // An x in the end space counts as the last unit of the notes.
        if (d > m.largeurNotes - 1)
            d = m.largeurNotes - 1;
        base = m.debut;
        etirement = m.facteurNotes;
    } else {
        base = GetDebutMesure(partition, b);
        d = x - DebutContenuMesureX(partition, (int16_t)b);
        etirement = 1000.0f;
    }
    if (d < 0)
        return (int32_t)base;
    int32_t k = MulDivArrondi(d, 10080, 10);
    // Undoes LongueurDuree, then the stretch: the staff scale is removed here, and a factor of
    // 2000 halves the time below.
    float u = (float)EchelleTaillePorteeInverse(partition, k) * 1000.0f;
    if (etirement == 0.0f)
        etirement = 1000.0f;
    return (int32_t)(base + ArrondiLoin((double)(u / etirement)));
}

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
    // Bar n starts exactly at the table's end; each later one adds a virtual width.
    return FinPartition(table, n) + (i - n) * LargeurVirtuelle(partition, table, n);
}

int32_t DebutContenuMesureX(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, kMajLayout, &n);
    if (!table)
        return 0;
    if (i >= 0 && i < n)
        return table[i].x + table[i].debutNotes;
    // A negative bar also comes here and gives bar 0's left edge plus 16 scaled units.
    return DebutMesureX(partition, i) + Echelle(partition, 16);
}

int16_t LargeurEnteteMesure(PartitionHdl partition, int16_t i)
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
    int32_t n;
    const EltMesure *table = Table(partition, bits, &n);
    if (!table)
        return 0;
    // The two fallbacks differ: no table gives 0, a bar out of range gives dehors.
    if (i < 0 || i >= n)
        return dehors;
    return (int16_t)champ(table[i]);
}

int16_t GetLargeurEnteteMesure(PartitionHdl partition, int16_t i)
{
    return Champ(partition, i, kMajLayout, (int16_t)Echelle(partition, 16),
                 [](const EltMesure &m) { return m.debutNotes; });
}

int16_t GetDecalageContenuMesure(PartitionHdl partition, int16_t i)
{
    // The same field as GetLargeurEnteteMesure, but read without running updates, and 0 outside
    // the table.
    return Champ(partition, i, 0, 0, [](const EltMesure &m) { return m.debutNotes; });
}

int16_t GetLargeurChangementsMesure(PartitionHdl partition, int16_t i)
{
    return Champ(partition, i, kMajLayout, 0, [](const EltMesure &m) { return m.largeurEntete; });
}

int16_t LargeurNotesMesure(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, 0, &n);
    if (!table || i < 0)
        return 0;
    // No update is run; bars past the table repeat the last bar's note width.
    return (int16_t)table[i < n ? i : n - 1].largeurNotes;
}

int16_t GetEspaceFinMesurePosition(PartitionHdl partition, int16_t i)
{
    return Champ(partition, i, kMajLayout, 0, [](const EltMesure &m) { return m.espaceFinEchelle; });
}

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

int16_t GetLargeurRegleeMesure(PartitionHdl partition, int16_t i)
{
    int32_t n;
    const EltMesure *table = Table(partition, 0, &n);
    if (!table || i < 0 || i >= n)
        return 1000;
    return (int16_t)table[i].espacement;
}

// The left margin of the normal view (24 with the staff zoom icons).
static int32_t MargeVueNormale(void) { return 12; }

static int32_t XVueNormale(SDoc *doc, int32_t h)
{
    PartitionHdl partition = doc->partitionCourante;
    // With h 300, pane left 10, left header 50 and scroll 100, the score x is 300 - 10 - 50 - 12 +
    // 100 = 328.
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
    // Both results are cleared first, so the early return leaves them at 0; either pointer may be
    // null.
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
