// Bar and tick arithmetic. These are the most called routines of the score
// model: they read the tables directly and flush only what is pending.
#include "ArithmetiqueMesures.h"
#include "SMISEPAG.h"
#include "Renvois.h"

#include <cstring>

template <typename T>
static T Cle(const void *base, int32_t i, int32_t taille, int32_t position)
{
    // The key is copied out byte by byte, so a record needs no particular alignment or known type:
    // taille is the stride between records and position the key's offset inside one.
    T v;
    memcpy(&v, (const char *)base + (size_t)i * (size_t)taille + (size_t)position, sizeof v);
    return v;
}

// Keys must be in ascending order. Once the first key is known to be below the value, the key at
// lo stays strictly below it, so among equal keys hi slides down to the first one. With keys 1, 3,
// 3, 7, the value 3 gives index 1, 5 gives 2, 9 gives 3 and 0 gives -1.
template <typename T>
static int32_t Recherche(const void *base, int32_t nb, int32_t taille, int32_t position, T valeur)
{
    if (nb <= 0 || !base)
        return -1;
    T premiere = Cle<T>(base, 0, taille, position);
    if (premiere > valeur)
        return -1;
    if (premiere == valeur)
        return 0;
    int32_t lo = 0, hi = nb - 1;
    while (hi - lo > 1) {
        int32_t mid = (lo + hi) / 2;
        if (valeur > Cle<T>(base, mid, taille, position))
            lo = mid;
        else
            hi = mid;
    }
    return (valeur < Cle<T>(base, hi, taille, position)) ? lo : hi;
}

int32_t RechercheDichotomiqueI32(const void *base, int32_t nb, int32_t taille, int32_t position, int32_t valeur)
{
    return Recherche<int32_t>(base, nb, taille, position, valeur);
}

int32_t RechercheDichotomiqueI16(const void *base, int32_t nb, int32_t taille, int32_t position, int16_t valeur)
{
    return Recherche<int16_t>(base, nb, taille, position, valeur);
}

int32_t RechercheDichotomiqueF32(const void *base, int32_t nb, int32_t taille, int32_t position, float valeur)
{
    return Recherche<float>(base, nb, taille, position, valeur);
}

// Half away from zero: add just under one half with the value's sign, then
// truncate; results beyond the 32-bit range are clamped.
static int32_t Borne32(double r)
{
    // The limits are tested before the cast, because converting a double outside the 32-bit range
    // to int32_t is undefined in C++.
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return (int32_t)-2147483647 - 1;
    return (int32_t)r;
}

int32_t ArrondiF(float v)
{
    // A full 0.5f would carry 0.49999997f up to 1.0 in float addition. With the constant just
    // below it, that value gives 0 while 0.5f still gives 1 and -2.5f gives -3.
    return Borne32((double)(v + (v < 0 ? -0.49999997f : 0.49999997f)));
}

int32_t ArrondiD(double v)
{
    return Borne32(v + (v < 0 ? -0.49999999999999994 : 0.49999999999999994));
}

int32_t MulDivArrondi(int32_t a, int32_t b, int32_t c)
{
    // A zero divisor gives 0 when either factor is 0, else the largest int32_t whatever the signs
    // of a and b.
    if (c == 0) {
        if (a == 0)
            return 0;
        return b != 0 ? 2147483647 : 0;
    }
    // The product is held in a float, so it keeps about 24 significant bits; large operands come
    // back approximate rather than exact.
    return ArrondiF((float)a * (float)b / (float)c);
}

#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "TablesMesures.h"
#include "VuePartition.h"

#include <cmath>

// Whether positions are proportional across the whole bar for the play
// cursor (the "PreciseMusicPosition" preference, off by default).
static Boolean gPositionMusicalePrecise = false;

// The notated bars, with *n held between 0 and the number of records the handle's block has room
// for, so a count larger than the block can't lead a caller past its end. The pointer is read out
// of the handle: take it again after any call that may resize or rebuild the table.
static EltMesure *TableNotee(PartitionHdl partition, int32_t *n)
{
    *n = 0;
    if (!partition || !(*partition)->tablesMesures[0])
        return nullptr;
    *n = (*partition)->nbTablesMesures;
    int32_t place = GetTailleHandle((*partition)->tablesMesures[0]) / (Size)sizeof(EltMesure);
    if (*n > place)
        *n = place;
    if (*n < 0)
        *n = 0;
    return (EltMesure *)*(*partition)->tablesMesures[0];
}

static EltMesure *TableVue(PartitionHdl partition, int32_t *n)
{
    *n = 0;
    // Taken before partition is dereferenced: without a handle the function leaves here with *n at
    // 0.
    Handle h = GetTabEltMesureVue(partition);
    if (!h)
        return nullptr;
    *n = (*partition)->nbTablesMesures;
    int32_t place = GetTailleHandle(h) / (Size)sizeof(EltMesure);
    if (*n > place)
        *n = place;
    return (EltMesure *)*h;
}

// The current display mode's table after flushing the given pending bits;
// null when it has no bar.
static EltMesure *TableLayout(PartitionHdl partition, uint16_t bits, int32_t *n)
{
    // The flush comes before the table is fetched, since the update may rewrite it and a pointer
    // taken earlier could be stale.
    ExecuteMiseAJourPartition(partition, bits);
    EltMesure *table = TableVue(partition, n);
    return (table && *n > 0) ? table : nullptr;
}

int32_t GetDureeEltMesure(const EltMesure *mesure)
{
    const SignatureMesure &s = mesure->signature;
    if (s.numerateur <= 0 || s.denominateur <= 0)
        return kTicksRonde;
    // Examples: 3/4 and 6/8 both give 120960, and 128/1 gives 20643840, exactly the ceiling tested
    // below.
    const int64_t d = (int64_t)s.numerateur * kTicksRonde / s.denominateur;
    if (d > kDureeMesureMax)
        return kDureeMesureMax;
    // A duration is at least one tick, because ChercheMesure and the beat conversions divide by
    // it.
    return d < 1 ? 1 : (int32_t)d;
}

uint32_t AjouteTemps(uint32_t debut, int64_t duree)
{
    // The sum is signed and 64 bits wide, so both a passed ceiling and a negative result show up
    // here: a start of 100 with a duration of -300 gives 0.
    const int64_t t = (int64_t)debut + duree;
    if (t >= (int64_t)kTempsMax)
        return kTempsMax;
    return t < 0 ? 0 : (uint32_t)t;
}

// Needs n > 0: for an empty table it would return -1, which is why the callers test n first.
static int32_t Borne(int32_t i, int32_t n)
{
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

int32_t GetDureeMesure(PartitionHdl partition, int16_t i)
{
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    int32_t n;
    EltMesure *t = TableNotee(partition, &n);
    if (!t || n <= 0)
        return kTicksRonde;
    // An index past the table takes the last bar's duration, the same assumption DebutMesureAJour
    // makes when it extrapolates starts; a negative one takes bar 0's.
    return GetDureeEltMesure(&t[Borne(i, n)]);
}

int32_t GetDureePremiereMesure(PartitionHdl partition) { return GetDureeMesure(partition, 0); }

int32_t GetDureeNominaleMesure(PartitionHdl partition, int16_t i)
{
    int32_t n;
    EltMesure *t = TableNotee(partition, &n);
    if (!t || n <= 0)
        return kTicksRonde;
    const SignatureMesure &s = t[Borne(i, n)].signature;
    // With no displayed denominator there is nothing to divide by, so the counted duration stands
    // in for the nominal one.
    if (s.denominateurAffiche == 0)
        return GetDureeMesure(partition, (int16_t)Borne(i, n));
    // The nominal duration follows the displayed signature, with ajoutNumerateur counted in: 4
    // displayed plus 1 added, over 4, gives 5 × 161280 / 4 = 201600 ticks.
    float d = (float)(s.numerateurAffiche + s.ajoutNumerateur) * (float)kTicksRonde / (float)s.denominateurAffiche;
    return ArrondiF(d);
}

Boolean MesureSeProlonge(PartitionHdl partition, int16_t i)
{
    int32_t n;
    EltMesure *t = TableVue(partition, &n);
    int16_t nbMesures = partition ? (*partition)->nbMesures : 0;
    // Bar i + 1 is read below, so it has to exist both in the score's bar count and in the view's
    // table.
    if (!t || i < 0 || i >= nbMesures - 1 || i + 1 >= n)
        return false;
    // All three marks must agree: the join byte and end mark of bar i, and the uncounted mark of
    // the bar after it.
    return t[i].optionsBarre[1] == 1 && t[i].finMesure == 1 && t[i + 1].nonComptee == 1;
}

int32_t GetDureeMesureProlongee(PartitionHdl partition, int16_t i)
{
    if (i < 0)
        return 0;
    int32_t d = GetDureeMesure(partition, i);
    int16_t nbMesures = (*partition)->nbMesures;
    // Follows the chain from bar to bar: if bars 2 and 3 each run on into the next, the result for
    // bar 2 is the sum of bars 2, 3 and 4.
    while (i + 1 < nbMesures && MesureSeProlonge(partition, i)) {
        i++;
        d += GetDureeMesure(partition, i);
    }
    return d;
}

// A bar's start once the pending update has run.
static uint32_t DebutMesureAJour(PartitionHdl partition, int32_t i)
{
    if (!partition)
        return 0;
    int32_t n;
    EltMesure *t = TableNotee(partition, &n);
    // The callers have already asked for the update, so a bit still set here means it did not run
    // and the stored starts can't be used.
    if ((*partition)->miseAJourEnAttente & kMajDebutsMesures) {
        // Locked with stale starts: sum the durations.
        uint32_t somme = 0;
        // Once the sum has reached kTempsMax adding durations can't move it, so the loop stops
        // early. Bars past the table count with the last bar's duration, or as a whole note when
        // there is no bar.
        for (int32_t k = 0; k < i && somme < kTempsMax; k++)
            somme = AjouteTemps(somme, (t && n > 0) ? GetDureeEltMesure(&t[k < n ? k : n - 1]) : kTicksRonde);
        return somme;
    }
    if (!t)
        return 0;
    if (i < 0)
        i = 0;
    // A table with no bars still has a timeline: bar i starts at i whole notes.
    if (n <= 0)
        return AjouteTemps(0, (int64_t)i * kTicksRonde);
    if (i < n)
        return t[i].debut;
    const EltMesure &derniere = t[n - 1];
    // Every bar past the end is as long as the last one. With 4 bars of 4/4 the last starts at
    // 483840, so bar 6 starts at 483840 + 3 × 161280 = 967680.
    return AjouteTemps(derniere.debut, (int64_t)(i - (n - 1)) * GetDureeEltMesure(&derniere));
}

uint32_t GetDebutMesure(PartitionHdl partition, int32_t i)
{
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    return DebutMesureAJour(partition, i);
}

void GetDebutsMesures(PartitionHdl partition, int32_t premiere, int32_t nb, uint32_t *debuts)
{
    if (!debuts || nb <= 0)
        return;
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    if (partition && ((*partition)->miseAJourEnAttente & kMajDebutsMesures)) {
        // Locked with stale starts: the sums of DebutMesureAJour, carried
        // on from one bar to the next instead of started again at bar 0.
        int32_t n;
        EltMesure *t = TableNotee(partition, &n);
        uint32_t somme = 0; // the start of bar k
        int32_t k = 0;
        for (int32_t j = 0; j < nb; j++) {
            const int32_t i = premiere + j;
            // k is not reset between entries, so the whole request costs one pass over the bars.
            // If the sum reaches kTempsMax, k stops and the later entries all receive that
            // ceiling.
            for (; k < i && somme < kTempsMax; k++)
                somme = AjouteTemps(somme, (t && n > 0) ? GetDureeEltMesure(&t[k < n ? k : n - 1]) : kTicksRonde);
            debuts[j] = i > 0 ? somme : 0;
        }
        return;
    }
    int32_t k = 0;
    if (partition && !((*partition)->miseAJourEnAttente & kMajDebutsMesures)) {
        // The bars the table holds, read straight from it.
        int32_t n;
        const EltMesure *t = TableNotee(partition, &n);
        // Negative indexes read bar 0, as in DebutMesureAJour. The loop ends at the first bar the
        // table lacks and leaves k there for the loop below.
        for (; t && k < nb && premiere + k < n; k++)
            debuts[k] = t[premiere + k < 0 ? 0 : premiere + k].debut;
    }
    // Takes up the entries left over: those past the last bar, or all of them when there is no
    // table.
    for (; k < nb; k++)
        debuts[k] = DebutMesureAJour(partition, premiere + k);
}

// The bar last found by this thread: searches in time order (a part built
// note by note) ask for the same bar or the next one.
static thread_local int32_t tMesureTrouvee = 0;

// The bar search over a table: last bar whose start is at or before the
// key, extrapolated past the end; -1 before bar 0. Bar starts never
// decrease, so a bar that starts at or before the key while the next one
// starts after it is that bar, and the last bar found and its successor
// are tried first.
static int32_t ChercheMesure(const EltMesure *t, int32_t n, uint32_t cle)
{
    // The remembered index may come from another score or an older table, so it is checked against
    // the starts of this one; a wrong guess just leads to the full search. The last bar is left
    // out since it has no successor to compare with, and its result may need extrapolating.
    for (int32_t h = tMesureTrouvee; h <= tMesureTrouvee + 1; h++)
        if (h >= 0 && h + 1 < n && t[h].debut <= cle && cle < t[h + 1].debut) {
            tMesureTrouvee = h;
            return h;
        }
    int32_t depart = 0;
    if (n >= 2) {
        if (cle < t[1].debut)
            depart = 0;
        else if (cle == t[1].debut)
            depart = 1;
        else {
            // Here the key is above the start of bar 1. The start of lo stays strictly below the
            // key and that of hi at or above it, so lo ends as the last bar that starts before the
            // key.
            int32_t lo = 1, hi = n - 1;
            if (cle >= t[hi].debut)
                depart = hi;
            else {
                while (hi - lo > 1) {
                    int32_t mid = (lo + hi) / 2;
                    if (t[mid].debut < cle)
                        lo = mid;
                    else
                        hi = mid;
                }
                depart = lo;
            }
        }
    }
    int32_t m = depart - 1;
    // Walks over bars that share a start, so the last of them wins. With starts 0, 100, 200, 200,
    // 300 and key 200, the halving stops at bar 1 and this loop moves on to bar 3. If even bar 0
    // starts after the key, m stays -1.
    for (int32_t k = depart; k < n && cle >= t[k].debut; k++)
        m = k;
    tMesureTrouvee = m;
    // Past the last start, whole durations of the last bar are counted. If bar 3 of 4 starts at
    // 483840 and lasts 161280, key 806401 lies two durations further on, so the result is bar 5.
    // The count is held at INT32_MAX instead of overflowing.
    if (m == n - 1) {
        const EltMesure &derniere = t[n - 1];
        const uint64_t passees = (cle - derniere.debut) / (uint64_t)GetDureeEltMesure(&derniere);
        return passees >= (uint64_t)(INT32_MAX - n) ? INT32_MAX : (n - 1) + (int32_t)passees;
    }
    return m;
}

int32_t GetMesureAuTemps(PartitionHdl partition, uint32_t t)
{
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    int32_t n;
    EltMesure *table = TableNotee(partition, &n);
    if (!table || n <= 0)
        return 0;
    // The key is t + 1, so the tick just before a bar line already belongs to the next bar: with
    // bar 1 at 161280, time 161279 gives bar 1 and 161278 gives bar 0. Callers that subtract the
    // bar's start must expect that one tick.
    return ChercheMesure(table, n, t + 1);
}

int32_t GetMesureDuTemps(PartitionHdl partition, uint32_t t)
{
    return GetMesureAuTemps(partition, t);
}

int16_t GetNombreTempsBattus(int16_t n)
{
    if (n < 1)
        return 0;
    // The order of the tests decides the result when several divisors fit: 12 gives 4 rather than
    // 3, 6 gives 2, 9 gives 3, 10 gives 5 and 28 gives 7. A numerator with none of these divisors,
    // such as 11, is returned whole.
    if (n % 7 == 0)
        return 7;
    if (n % 5 == 0)
        return 5;
    if (n % 4 == 0)
        return 4;
    if (n % 2 == 0)
        return 2;
    if (n % 3 == 0)
        return 3;
    return n;
}

static int16_t UniteBattue(PartitionHdl partition, int16_t i, Boolean nominale)
{
    int32_t n;
    EltMesure *t = TableNotee(partition, &n);
    if (!t || n <= 0)
        return 1;
    const SignatureMesure &s = t[Borne(i, n)].signature;
    // The nominal variant counts beats from the displayed numerator plus its addition, the other
    // from the numerator that sets the bar's real duration.
    int16_t numerateur = nominale ? (int16_t)(s.numerateurAffiche + s.ajoutNumerateur) : s.numerateur;
    if (numerateur < 1)
        return 1;
    return GetNombreTempsBattus(numerateur);
}

int16_t GetUniteBattue(PartitionHdl partition, int16_t i) { return UniteBattue(partition, i, false); }
int16_t GetUniteBattueNominale(PartitionHdl partition, int16_t i) { return UniteBattue(partition, i, true); }

void CalculeGroupementTemps(int16_t n, uint16_t groupement[8])
{
    int16_t b = GetNombreTempsBattus(n);
    if (b == 0) {
        groupement[0] = 0;
        return;
    }
    // The beat count divides n exactly, so g is the number of units in each beat and at least 1.
    int32_t g = n / b;
    int32_t fin = (n < 128 ? n : 128) - 1;
    // Bit j is set when unit j is the last of its beat. For n = 6 there are 2 beats of 3 units, so
    // among bits 0 to 4 just bit 2 is set. The bar's final unit gets no bit, and bits from n - 1
    // up keep their former value.
    for (int32_t j = 0; j < fin; j++)
        SetBitMesure(j, (j + 1) % g == 0, groupement);
}

Boolean GetBitMesure(int32_t i, const uint16_t groupement[8])
{
    // The index wraps modulo 128, so any value stays inside the eight words: 130 reads bit 2. Bit
    // 37 is bit 5 of word 2.
    i &= 127;
    return (groupement[(i / 16) % 8] >> (i % 16)) & 1;
}

void SetBitMesure(int32_t i, Boolean valeur, uint16_t groupement[8])
{
    i &= 127;
    uint16_t bit = (uint16_t)(1u << (i % 16));
    if (valeur)
        groupement[(i / 16) % 8] |= bit;
    else
        groupement[(i / 16) % 8] &= (uint16_t)~bit;
}

// Beats conducted in a bar and its duration, for bar arithmetic.
static void BattueEtDuree(PartitionHdl partition, int32_t mesure, int32_t *battues, int32_t *duree)
{
    int32_t n;
    EltMesure *t = TableNotee(partition, &n);
    *battues = 1;
    *duree = kTicksRonde;
    if (t && n > 0) {
        // A bar past the table borrows the last bar's signature, in step with the extrapolated bar
        // starts.
        const EltMesure &m = t[Borne(mesure, n)];
        int16_t b = GetNombreTempsBattus(m.signature.numerateur);
        *battues = b > 0 ? b : 1;
        *duree = GetDureeEltMesure(&m);
    }
}

void GetMesureTempsCentiemes(PartitionHdl partition, uint32_t t, int32_t *mesure, int32_t *temps, int32_t *centiemes)
{
    int32_t b = GetMesureDuTemps(partition, t);
    int32_t battues, duree;
    BattueEtDuree(partition, b, &battues, &duree);
    float x = (float)(int64_t)(t - GetDebutMesure(partition, b)) * (float)battues / (float)duree;
    *mesure = b;
    *temps = (int32_t)x;
    *centiemes = (int32_t)((x - (float)*temps) * 100.0f);
}

uint32_t GetTempsMesureTempsCentiemes(PartitionHdl partition, int32_t mesure, int32_t temps, int32_t centiemes)
{
    int32_t battues, duree;
    BattueEtDuree(partition, mesure, &battues, &duree);
    double unite = (double)duree / battues;
    // Beats and hundredths count from 0. In 4/4 a beat is 40320 ticks, so beat 2 with 50
    // hundredths adds 80640 + 20160 = 100800 to the bar's start.
    return (uint32_t)(GetDebutMesure(partition, mesure) + (int64_t)(temps * unite + centiemes * unite * 0.01));
}

int32_t TicksToLargeur(PartitionHdl partition, int32_t ticks)
{
    (void)partition;
    // The constant is 1/1008, the same scale that LargeurToTicks undoes: a scaled value of 40320
    // gives a width of 40.
    return ArrondiF((float)EchelleTaillePortee(partition, ticks) * 0.0009920635f);
}

int32_t TicksToLargeurMesure(PartitionHdl partition, int32_t ticks, int16_t i)
{
    int32_t n;
    EltMesure *t = TableVue(partition, &n);
    // A duration that fills the bar exactly returns the stored note width, which spares it the
    // rounding of the computation below. The last bar can't take this path, having no next start
    // to measure against.
    if (t && i >= 0 && i < n - 1 && (int64_t)ticks == (int64_t)t[i + 1].debut - t[i].debut)
        return t[i].largeurNotes;
    int32_t w = TicksToLargeur(partition, ticks);
    // facteurNotes is in thousandths: 1000 leaves the natural width alone, and 1500 turns a width
    // of 160 into 240.
    if (t && i >= 0 && i < n)
        return (int32_t)((float)w * t[i].facteurNotes * 0.001f);
    return w;
}

int32_t LargeurToTicks(PartitionHdl partition, int32_t largeur)
{
    (void)partition;
    return EchelleTaillePorteeInverse(partition, largeur * 1008);
}

float CalculeFacteurNotesMesure(PartitionHdl partition, const EltMesure *mesure)
{
    int32_t naturelle = TicksToLargeur(partition, GetDureeEltMesure(mesure));
    if (naturelle < 1)
        return 10.0f;
    // The end space is taken off as thousandths of the natural width: espacement 1000 with an end
    // space of 16 over a natural width of 160 gives 1000 - 100 - 0.001 = 899.999. A result that is
    // not positive becomes 10, so the factor can still serve as a divisor in GetTempsPosition.
    double f = mesure->espacement - 1000.0 * mesure->espaceFinEchelle / naturelle - 0.001;
    return f > 0 ? (float)f : 10.0f;
}

// Offset of a time inside a bar as a width scaled by the bar's factor.
static int32_t DecalageDansMesure(PartitionHdl partition, int64_t ticks, float facteur)
{
    // The natural width is rounded to a whole unit first, then scaled by the factor and truncated;
    // merging the two steps would shift some positions by a unit.
    int32_t naturelle = ArrondiF((float)EchelleTaillePortee(partition, (int32_t)ticks) / 1008.0f);
    return (int32_t)((double)naturelle * facteur / 1000.0);
}

static int32_t NaturelleDerniere(PartitionHdl partition, const EltMesure &derniere)
{
    return TicksToLargeur(partition, GetDureeEltMesure(&derniere));
}

// Bar positions are at the score's staff size, whatever the resolution.
static int32_t Echelle16(PartitionHdl partition) { return EchelleTaillePortee(partition, 16); }

int32_t GetPositionTemps(PartitionHdl partition, uint32_t t)
{
    int32_t n;
    EltMesure *table = TableLayout(partition, kMajLayout | kMajDebutsMesures, &n);
    if (!table)
        return 0;
    int32_t b = ChercheMesure(table, n, t + 1);
    if (b < 0)
        b = 0;
    if (b < n) {
        const EltMesure &m = table[b];
        return m.x + m.debutNotes + DecalageDansMesure(partition, (int64_t)t - m.debut, m.facteurNotes);
    }
    const EltMesure &L = table[n - 1];
    int32_t dL = GetDureeEltMesure(&L);
    // For a time past the last bar, the position starts from the end of that bar's notes, adds one
    // LargeurMesure for each bar line crossed, then the remaining ticks at natural scale, without
    // the last bar's factor.
    int32_t finNotes = L.x + L.debutNotes + DecalageDansMesure(partition, dL, L.facteurNotes);
    return finNotes + (b - n + 1) * LargeurMesure(partition, (int16_t)b) +
           ArrondiF((float)EchelleTaillePortee(partition, (int32_t)((int64_t)t - L.debut - dL)) / 1008.0f);
}

int32_t GetPositionTempsBarre(PartitionHdl partition, uint32_t t)
{
    int32_t b = GetMesureAuTemps(partition, t);
    // Since the bar search uses t + 1, a time one tick short of a bar line finds the new bar; it
    // is placed on the bar's left edge instead of among its notes.
    if (b > 0 && GetDebutMesure(partition, b) == t + 1)
        return GetPositionMesure(partition, b);
    return GetPositionTemps(partition, t);
}

int32_t GetPositionTempsVue(PartitionHdl partition, uint32_t t)
{
    int32_t b = GetMesureAuTemps(partition, t);
    // A time exactly on a bar's start maps to the bar's left edge, whereas GetPositionTemps would
    // give the place of its first note, after the header.
    if (b >= 0 && GetDebutMesure(partition, b) == t)
        return GetPositionMesure(partition, b);
    return GetPositionTemps(partition, t);
}

int32_t GetPositionTempsProportionnelle(PartitionHdl partition, uint32_t t, Boolean exact)
{
    int32_t b = GetMesureAuTemps(partition, t);
    // The proportional spread is skipped for an exact request, for the preference, for bar 0 and
    // for the marked bar; these use the note-area position.
    if (exact || gPositionMusicalePrecise || b < 1 || b == (*partition)->mesureMarquee)
        return GetPositionTemps(partition, t);
    int32_t n;
    EltMesure *table = TableVue(partition, &n);
    if (!table || n <= 0)
        return 0;
    uint32_t debut = GetDebutMesure(partition, b);
    double fraction;
    int32_t base, largeur;
    if (b < n) {
        const EltMesure &m = table[b];
        base = m.x;
        largeur = m.largeurTotale;
        fraction = (double)(int64_t)(t - debut) / GetDureeEltMesure(&m);
    } else {
        const EltMesure &L = table[n - 1];
        // Past the last bar there is no stored record, so the bar is rebuilt as GetPlaceMesure
        // lays it out: a lead of Echelle16 before the first note, then the last bar's natural
        // width.
        base = GetPositionPremiereNote(partition, b) - Echelle16(partition);
        largeur = NaturelleDerniere(partition, L) + Echelle16(partition);
        fraction = (double)(int64_t)(t - debut) / GetDureeEltMesure(&L);
    }
    return base + (int32_t)(fraction * largeur);
}

// Where bar max(i, 0) lies in the current display mode's table: its start
// x, first-note offset and total width, extrapolated past the last bar.
// False without a table. The pending bits given are flushed first.
struct PlaceMesure {
    int32_t x;
    int32_t debutNotes;
    int32_t largeur;
};

static Boolean GetPlaceMesure(PartitionHdl partition, int32_t i, uint16_t bits, PlaceMesure *place)
{
    int32_t n;
    EltMesure *table = TableLayout(partition, bits, &n);
    if (!table)
        return false;
    if (i < 0)
        i = 0;
    if (i < n) {
        *place = PlaceMesure{table[i].x, table[i].debutNotes, table[i].largeurTotale};
        return true;
    }
    const EltMesure &L = table[n - 1];
    int32_t naturelle = NaturelleDerniere(partition, L);
    // Bar n begins right where the last stored bar ends, so the number of steps is i - n; each
    // step is one LargeurMesure plus the last bar's natural width.
    place->x = L.x + L.largeurTotale + (i - n) * (LargeurMesure(partition, (int16_t)(n - 1)) + naturelle);
    place->debutNotes = Echelle16(partition);
    place->largeur = naturelle + Echelle16(partition);
    return true;
}

int32_t GetPositionMesure(PartitionHdl partition, int32_t i)
{
    PlaceMesure p;
    return GetPlaceMesure(partition, i, kMajLayout | kMajDebutsMesures, &p) ? p.x : 0;
}

int32_t GetPositionPremiereNote(PartitionHdl partition, int32_t i)
{
    PlaceMesure p;
    return GetPlaceMesure(partition, i, kMajLayout | kMajDebutsMesures, &p) ? p.x + p.debutNotes : 0;
}

int32_t GetLargeurMesure(PartitionHdl partition, int32_t i)
{
    PlaceMesure p;
    return GetPlaceMesure(partition, i, kMajLayout, &p) ? p.largeur : 0;
}

// Bar i of the laid-out table of the current display mode, null outside it.
static const EltMesure *MesureLayout(PartitionHdl partition, int32_t i)
{
    ExecuteMiseAJourPartition(partition, kMajLayout);
    int32_t n;
    EltMesure *table = TableVue(partition, &n);
    return (table && i >= 0 && i < n) ? &table[i] : nullptr;
}

int32_t GetFinEnteteMesure(PartitionHdl partition, int32_t i)
{
    const EltMesure *m = MesureLayout(partition, i);
    return m ? m->largeurEntete : 0;
}

int32_t GetLargeurNotesMesure(PartitionHdl partition, int32_t i)
{
    if (i < 0)
        return 0;
    int32_t n;
    TableVue(partition, &n);
    // Past the end, the last bar's width is used. With an empty table n - 1 is -1, for which
    // MesureLayout returns null and the width is 0.
    const EltMesure *m = MesureLayout(partition, i < n ? i : n - 1);
    return m ? m->largeurNotes : 0;
}

int32_t GetLargeurNotesMesureNotee(PartitionHdl partition, int32_t i)
{
    if (!partition || i < 0)
        return 0;
    ExecuteMiseAJourPartition(partition, kMajLayout);
    // Reads table 0 directly rather than through TableVue, so the result does not depend on the
    // display mode.
    Handle h = (*partition)->tablesMesures[0]; // the notated bars
    if (!h)
        return 0;
    int32_t n = (*partition)->nbTablesMesures;
    const int32_t place = (int32_t)(GetTailleHandle(h) / (Size)sizeof(EltMesure));
    if (n > place)
        n = place;
    return n > 0 ? ((const EltMesure *)*h)[i < n ? i : n - 1].largeurNotes : 0;
}

int32_t GetDebutNotesMesure(PartitionHdl partition, int32_t i)
{
    const EltMesure *m = MesureLayout(partition, i);
    // Outside the table the answer is the lead that GetPlaceMesure gives extrapolated bars, so the
    // two agree past the end.
    return m ? m->debutNotes : Echelle16(partition);
}

int16_t GetEspaceEnteteNotes(PartitionHdl partition, int32_t i)
{
    const EltMesure *m = MesureLayout(partition, i);
    return (int16_t)(m ? m->debutNotes - m->largeurEntete : Echelle16(partition));
}

int32_t GetChampLayoutMesure(PartitionHdl partition, int32_t i)
{
    const EltMesure *m = MesureLayout(partition, i);
    return m ? m->espaceFinEchelle : 0;
}

int32_t GetMesureAuPosition(PartitionHdl partition, int32_t x)
{
    int32_t n;
    EltMesure *table = TableLayout(partition, kMajLayout, &n);
    if (!table)
        return 0;
    const EltMesure &L = table[n - 1];
    if (x >= L.x + L.largeurTotale) {
        int32_t pas = NaturelleDerniere(partition, L) + (L.debutNotes - L.largeurEntete);
        // Guards the division below: without a positive step, any x past the end counts as the
        // first bar after the table.
        if (pas <= 0)
            return n;
        // With the last bar ending at 1000 and a step of 176, x = 1400 lies two whole steps
        // further, which gives bar n + 2.
        return n + (x - L.x - L.largeurTotale) / pas;
    }
    int32_t i = RechercheDichotomiqueI32(table, n, sizeof(EltMesure), offsetof(EltMesure, x), x);
    if (i < 0)
        return -1;
    // The search stops at the first of several bars with the same x; this moves on to the last one
    // that starts at or before x.
    while (i + 1 < n && table[i + 1].x <= x)
        i++;
    return i;
}

uint32_t GetTempsPosition(PartitionHdl partition, int32_t x)
{
    // This call also flushes the pending layout, so it has to come before the table is read below.
    int32_t b = GetMesureAuPosition(partition, x);
    if (b < 0)
        b = 0;
    int32_t n;
    EltMesure *table = TableVue(partition, &n);
    if (!table || n <= 0)
        return 0;
    int64_t d;
    double facteur;
    uint32_t debut;
    if (b < n) {
        const EltMesure &m = table[b];
        d = (int64_t)x - m.x - m.debutNotes;
        // A point in the space after the notes counts as the last unit of the note area, which
        // keeps the time from running on into the next bar.
        if (d > m.largeurNotes - 1)
            d = m.largeurNotes - 1;
        facteur = m.facteurNotes;
        debut = m.debut;
    } else {
        d = (int64_t)x - GetPositionPremiereNote(partition, b);
        // A bar past the table is spaced naturally, which is a factor of 1000.
        facteur = 1000.0;
        debut = GetDebutMesure(partition, b);
    }
    // A point left of the first note, in the bar's header, gives the bar's start.
    if (d < 0 || facteur <= 0)
        return debut;
    int64_t ticks = EchelleTaillePorteeInverse(partition, (int32_t)(d * 1008));
    // Undoes the bar's scaling: at factor 1500, a distance worth 60000 ticks at natural spacing
    // stands for 40000.
    return debut + (uint32_t)(int64_t)((double)ticks * 1000.0 / facteur);
}

int32_t ConvertitEtendueModePage(DocumentModele *doc, int16_t mesure, int32_t origine, int32_t *debut, int32_t fin)
{
    if (!doc || !doc->partitionCourante || (*doc->partitionCourante)->modeAffichage != 1)
        return 0;
    PartitionHdl partition = doc->partitionCourante;
    int32_t n, np;
    EltMesure *notee = TableNotee(partition, &n);
    EltMesure *page = TableVue(partition, &np);
    double r = 1.0;
    // The ratio of the two tables' factors for this bar; it stays 1 when the bar is missing from
    // either table or its page factor is zero.
    if (notee && page && mesure >= 0 && mesure < n && mesure < np && page[mesure].facteurNotes != 0)
        r = (double)notee[mesure].facteurNotes / page[mesure].facteurNotes;
    // The old start is kept because *debut is overwritten below while the span's length is still
    // measured from it.
    int32_t a = *debut;
    if (origine != 0) {
        // Just the origin is scaled; the start's distance from it is kept. With r = 0.5, origin
        // 100 and start 110, the new start is 10 + 50 = 60. A zero origin leaves the start
        // untouched.
        double v = a - origine + origine * r;
        *debut = (int32_t)(v + (v < 0 ? -0.5 : 0.5));
    }
    // The length is scaled by r and, for a positive end, rounded up by the 0.9999: a span of 41 at
    // r = 0.5 from 60 gives 81.4999, so the end is 81.
    return (int32_t)((fin - a) * r + 0.9999 + *debut);
}

int32_t ConvertitXPage(DocumentModele *doc, const ElementPageMep *systeme, int32_t *x)
{
    if (doc && doc->partitionCourante && systeme)
        *x = *x - GetPositionMesure(doc->partitionCourante, systeme->premiereMesure) + systeme->rectLayout.left;
    return *x;
}

// Bars joined into one block (a multi-bar rest): the join byte of the
// notated table.
static const EltMesure *TableNoteeJointe(PartitionHdl partition, int32_t *n)
{
    *n = 0;
    if (!partition || !(*partition)->tablesMesures[0])
        return nullptr;
    *n = (*partition)->nbTablesMesures;
    return (const EltMesure *)*(*partition)->tablesMesures[0];
}

Boolean EstMesureJointe(PartitionHdl partition, int32_t i)
{
    int32_t n;
    const EltMesure *t = TableNoteeJointe(partition, &n);
    return t && i >= 0 && i < n && t[i].optionsBarre[1] != 0;
}

int32_t GetDureeBlocMesures(PartitionHdl partition, int32_t i)
{
    if (!partition || i < 0)
        return 0;
    int32_t j = i;
    // j stops on the last bar of the block, the first one not joined to its successor. If bars 4
    // and 5 are joined onward and 6 is not, j is 6 and the duration runs from the start of bar 4
    // to the start of bar 7.
    while (j < kNbMaxMesures && EstMesureJointe(partition, j))
        j++;
    return (int32_t)(GetDebutMesure(partition, j + 1) - GetDebutMesure(partition, i));
}

int32_t GetDureeAfficheeMesure(PartitionHdl partition, int32_t i)
{
    if (!partition || i < 0)
        return 0;
    SignatureMesure s;
    GetSignatureMesure(partition, (int16_t)i, &s);
    const int32_t num = s.numerateurAffiche + s.ajoutNumerateur;
    // Without a usable displayed signature the counted duration is returned, which also keeps a
    // zero divisor away from MulDivArrondi.
    if (num <= 0 || s.denominateurAffiche <= 0)
        return GetDureeMesure(partition, (int16_t)i);
    return MulDivArrondi(num, 161280, s.denominateurAffiche);
}

int32_t GetLargeurZoneNotes(PartitionHdl partition, int32_t i)
{
    if (!partition || i < 0)
        return 0;
    int32_t w = GetLargeurNotesMesure(partition, i);
    // The join mark on bar j brings in bar j + 1, so the block's last bar is included although it
    // carries no mark itself.
    for (int32_t j = i; j < kNbMaxMesures && EstMesureJointe(partition, j); j++)
        w += GetLargeurNotesMesure(partition, j + 1);
    return w;
}
