// Tempo maps and the conversions between ticks, milliseconds and the two
// timelines. Maps are built once per change (LibereTempoMaps drops them) and
// searched in logarithmic time; conversions run for every played note.
#include "TempoMaps.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "PorteeTempo.h"

#include <cstddef>
#include <vector>

static const OSType kTagTempoMap = TELO_FOURCC('T', '1', '0', '6');
// Milliseconds per tick at one quarter note per minute: 60000 / 40320.
static const double kMsParTickUnitaire = 1.4880952380952381;
// Tempo sampling step inside a bar: a sixteenth of a quarter note.
static const uint32_t kPasEchantillonTempo = 2520;

// These index the score's tempoMaps pair; LibereTempoMaps walks both by number, so a third kind
// means widening its loop too.
enum { kCarteNotee = 0, kCarteJouee = 1 };

// The play order steers conversions only when the score has marks; otherwise a segment index is
// taken to be the bar index.
static Boolean OrdreJeuUtilise(PartitionHdl partition)
{
    return (*partition)->nbRenvois != 0;
}

// Returns a raw pointer into the play-order handle, so it must be fetched again after a call that
// may move memory. An absent or empty order gives null and a count of 0.
static const EntreeOrdreJeu *Segments(PartitionHdl partition, int32_t *n)
{
    *n = 0;
    Handle h = (*partition)->ordreJeu;
    if (!h || (*partition)->nbOrdreJeu <= 0)
        return nullptr;
    *n = (*partition)->nbOrdreJeu;
    // The count is cut to the whole entries the block holds, so loops over the segments stay
    // inside it.
    int32_t place = GetTailleHandle(h) / (Size)sizeof(EntreeOrdreJeu);
    if (*n > place)
        *n = place;
    return *n > 0 ? (const EntreeOrdreJeu *)*h : nullptr;
}

static Boolean AjouteEntree(Handle carte, uint32_t tick, double temps, double msParTick)
{
    EntreeTempoMap e = {tick, (float)temps, msParTick};
    return TeloAppendPtrToHandle(&e, carte, sizeof e);
}

// Walks the bars in written or played order and appends an entry wherever the sampled tempo
// changes. The caller owns the handle. When an append fails, the entries gathered so far are
// returned.
Handle ConstruitTempoMap(PartitionHdl partition, Boolean joue)
{
    if (!partition)
        return nullptr;
    float tempo = GetTempoPartition(partition);
    Handle carte = NewHandleMem(0, kTagTempoMap);
    if (!carte)
        return nullptr;
    // The entry at tick 0 gives every later one a predecessor to measure its time from.
    if (!AjouteEntree(carte, 0, 0.0, kMsParTickUnitaire / tempo))
        return carte;
    int32_t n = (*partition)->nbMesures;
    // A played map covers the larger of the two counts, since repeated bars can make the play
    // order longer than the score.
    if (joue && (*partition)->nbOrdreJeu > n)
        n = (*partition)->nbOrdreJeu;
    // P is the running start of the current bar on the map's own timeline, while s is its start in
    // the written score. They part as soon as a bar is played twice.
    uint32_t P = 0;
    for (int32_t k = 0; k < n; k++) {
        int32_t mesure = k;
        if (joue) {
            mesure = GetMesureSequence(partition, k);
            if (mesure < 0)
                mesure = 0;
        }
        uint32_t s = GetDebutMesure(partition, mesure);
        int32_t d = GetDureeMesure(partition, (int16_t)mesure);
        // Sampling restarts at each bar's start, so a change between samples takes effect at the
        // next one: 3000 ticks into a bar, it is recorded at 5040.
        for (uint32_t u = s; u < s + (uint32_t)d; u += kPasEchantillonTempo) {
            float v = GetTempoMoment(partition, u);
            // A tempo of zero or less is skipped because it would be a divisor below, and an
            // unchanged one needs no entry.
            if (v <= 0 || v == tempo)
                continue;
            int32_t nb = GetTailleHandle(carte) / (Size)sizeof(EntreeTempoMap);
            // L points into the handle's block, which an append may move, so the new time is
            // worked out before AjouteEntree is called.
            EntreeTempoMap &L = ((EntreeTempoMap *)*carte)[nb - 1];
            uint32_t x = P + (u - s);
            // Time accumulates at the previous entry's rate. From tempo 60 at tick 0 to 120 at
            // tick 40320: 40320 * 0.0248016 gives 1000 ms, and the rate after it halves.
            double temps = (double)L.temps + (double)(x - L.tick) * L.msParTick;
            // A change landing on the last entry's tick, as when the first bar's tempo differs
            // from the score's, replaces the rate in place instead of adding a second entry for
            // that tick.
            if (L.tick == x) {
                L.temps = (float)temps;
                L.msParTick = kMsParTickUnitaire / v;
            } else if (!AjouteEntree(carte, x, temps, kMsParTickUnitaire / v)) {
                return carte;
            }
            tempo = v;
        }
        P += (uint32_t)d;
    }
    return carte;
}

// To be called when tempo, bars or play order change: the maps are cached and the next conversion
// rebuilds them from the score.
void LibereTempoMaps(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int m = 0; m < 2; m++) {
        DisposeHandleMem((*partition)->tempoMaps[m]);
        (*partition)->tempoMaps[m] = nullptr;
    }
}

static const EntreeTempoMap *Carte(PartitionHdl partition, Boolean joue, int32_t *n)
{
    *n = 0;
    int m = joue ? kCarteJouee : kCarteNotee;
    // Each map is built on first use and then stays in the score until LibereTempoMaps.
    if (!(*partition)->tempoMaps[m]) {
        Handle carte = ConstruitTempoMap(partition, joue);
        if (!carte)
            return nullptr;
        (*partition)->tempoMaps[m] = carte;
    }
    *n = GetTailleHandle((*partition)->tempoMaps[m]) / (Size)sizeof(EntreeTempoMap);
    return *n > 0 ? (const EntreeTempoMap *)*(*partition)->tempoMaps[m] : nullptr;
}

// The entry of a tempo map in force at a key, ticks or (parMs) milliseconds:
// its index, -1 before the first entry; *carte is null without a map.
static int32_t ChercheEntree(PartitionHdl partition, Boolean joue, Boolean parMs, int32_t cle,
                             const EntreeTempoMap **carte)
{
    *carte = nullptr;
    if (!partition)
        return -1;
    int32_t n;
    const EntreeTempoMap *c = Carte(partition, joue, &n);
    if (!c)
        return -1;
    *carte = c;
    // Entry times are stored as floats, so the key is converted to float for the search.
    if (parMs)
        return RechercheDichotomiqueF32(c, n, sizeof *c, offsetof(EntreeTempoMap, temps), (float)cle);
    return RechercheDichotomiqueI32(c, n, sizeof *c, offsetof(EntreeTempoMap, tick), cle);
}

int32_t TicksToMs(PartitionHdl partition, uint32_t ticks, Boolean joue)
{
    const EntreeTempoMap *c;
    int32_t i = ChercheEntree(partition, joue, false, (int32_t)ticks, &c);
    if (!c)
        return 0;
    // A key before the first entry is extrapolated from entry 0.
    if (i < 0)
        i = 0;
    return ArrondiD((double)c[i].temps + ((double)ticks - c[i].tick) * c[i].msParTick);
}

uint32_t MsToTicks(PartitionHdl partition, int32_t ms, Boolean joue)
{
    const EntreeTempoMap *c;
    int32_t i = ChercheEntree(partition, joue, true, ms, &c);
    if (!c || i < 0)
        return 0;
    // The tick offset is truncated toward zero: at tempo 60, 1 ms is 40.32 ticks and gives 40.
    return c[i].tick + (uint32_t)(int64_t)(((double)ms - c[i].temps) / c[i].msParTick);
}

int32_t MsVersTicksTempoFixe(PartitionHdl partition, int32_t ms)
{
    // Uses the score's single tempo field, not the map. The factor is 40320 / 60000: 500 ms at
    // tempo 120 gives 40320 ticks.
    return ArrondiF((float)ms * (float)(*partition)->tempo * 0.672f);
}

int32_t TicksVersMsTempoFixe(PartitionHdl partition, int32_t ticks)
{
    float diviseur = (float)(*partition)->tempo * 40320.0f;
    // A zero tempo would divide by zero; a nonzero length then takes the largest int32 value and a
    // zero length stays 0.
    if (diviseur == 0)
        return ticks != 0 ? 2147483647 : 0;
    return ArrondiF((float)ticks * 60000.0f / diviseur);
}

int32_t TicksVersMsTempoFixeBis(PartitionHdl partition, int32_t ticks)
{
    return TicksVersMsTempoFixe(partition, ticks);
}

// Segment of the play order whose played start is the last at or before t
// (segment 0 at or before the first start).
static int32_t ChercheSegment(const EntreeOrdreJeu *s, int32_t n, uint32_t t)
{
    int32_t k = RechercheDichotomiqueI32(s, n, sizeof *s, offsetof(EntreeOrdreJeu, debutJoue), (int32_t)t);
    return k < 0 ? 0 : k;
}

uint32_t ConvertitTempsJoueEnNote(PartitionHdl partition, uint32_t t)
{
    if (!partition)
        return t;
    int32_t n;
    const EntreeOrdreJeu *s = Segments(partition, &n);
    if (!s)
        return t;
    if (OrdreJeuUtilise(partition)) {
        int32_t k = ChercheSegment(s, n, t);
        // Keeps the offset within the segment and swaps its played start for its written one. A
        // segment played from 322560 and written at 0 turns 330000 into 7440.
        return t - (uint32_t)s[k].debutJoue + s[k].debutNote;
    }
    int32_t b = GetMesureAuTemps(partition, t);
    if (b < 0 || b >= n)
        return t;
    return t - GetDebutMesure(partition, b) + s[b].debutNote;
}

uint32_t ConvertitTempsJoueEnNoteBis(PartitionHdl partition, uint32_t t)
{
    return ConvertitTempsJoueEnNote(partition, t);
}

// The duration of the bar played at position k.
static uint32_t DureePosition(PartitionHdl partition, Boolean utilise, int32_t k)
{
    int32_t mesure = utilise ? GetMesureSequence(partition, k) : k;
    if (mesure < 0)
        mesure = 0;
    // GetDureeMesure takes a 16-bit bar number, so larger ones are held at 32767.
    return (uint32_t)GetDureeMesure(partition, (int16_t)(mesure > 32767 ? 32767 : mesure));
}

// The tables of a pass (DebutPasseTempsJoues): built at its first
// conversion, and again when the score's bar count, marks or play order
// are no longer those they were built from.
static struct {
    PartitionHdl partition;
    int32_t profondeur;
    Boolean construite;
    int32_t nbMesures, nbRenvois, nbSegments;
    Handle ordre;
    std::vector<uint64_t> debuts;    // played start of positions 0..n
    std::vector<int32_t> premiere;   // by bar: the first segment playing it, -1 none
    std::vector<int32_t> derniere;   // by bar: the last one (segment 0 only when no later)
} sPasse;

// Compares counts and the play-order handle, not bar durations, which must therefore stay
// unchanged while a pass is open.
static Boolean PasseValable(PartitionHdl partition)
{
    return sPasse.profondeur > 0 && sPasse.partition == partition && sPasse.construite &&
           sPasse.nbMesures == (*partition)->nbMesures && sPasse.nbRenvois == (*partition)->nbRenvois &&
           sPasse.ordre == (*partition)->ordreJeu && sPasse.nbSegments == (*partition)->nbOrdreJeu;
}

// Whether a pass over the score is open; its tables are then up to date.
static Boolean TablesPasse(PartitionHdl partition)
{
    if (sPasse.profondeur <= 0 || sPasse.partition != partition)
        return false;
    if (PasseValable(partition))
        return true;
    // The state the tables are built from is recorded here, for PasseValable to compare on later
    // calls.
    sPasse.construite = true;
    sPasse.nbMesures = (*partition)->nbMesures;
    sPasse.nbRenvois = (*partition)->nbRenvois;
    sPasse.ordre = (*partition)->ordreJeu;
    sPasse.nbSegments = (*partition)->nbOrdreJeu;
    int32_t n;
    const EntreeOrdreJeu *segments = Segments(partition, &n);
    // One position more than the longer of the bars and the segments, and debuts holds one more
    // start than that: 10 bars and 14 segments give 15 positions and 16 starts.
    const int32_t positions = (sPasse.nbMesures > n ? sPasse.nbMesures : n) + 1;
    const Boolean utilise = OrdreJeuUtilise(partition);
    sPasse.debuts.assign((size_t)positions + 1, 0);
    // Running sum of durations: with bars of 161280 ticks the starts are 0, 161280, 322560 and so
    // on.
    for (int32_t k = 0; k < positions; k++)
        sPasse.debuts[(size_t)k + 1] = sPasse.debuts[(size_t)k] + DureePosition(partition, utilise, k);
    sPasse.premiere.assign((size_t)(sPasse.nbMesures > 0 ? sPasse.nbMesures : 0) + 1, -1);
    sPasse.derniere = sPasse.premiere;
    if (segments) {
        segments = Segments(partition, &n); // the durations above may have moved the handles
        for (int32_t k = 0; k < n; k++) {
            const int32_t b = segments[k].mesure;
            if (b < 0 || b >= (int32_t)sPasse.premiere.size())
                continue;
            if (sPasse.premiere[(size_t)b] < 0)
                sPasse.premiere[(size_t)b] = k;
            // For a play order of bars 0, 1, 0, 2, bar 0 gets first segment 0 and last segment 2,
            // as the scans in ConvertitTempsNoteEnJoue would find.
            if (k >= 1 || sPasse.derniere[(size_t)b] < 0)
                sPasse.derniere[(size_t)b] = k;
        }
    }
    return true;
}

// Passes over the same score nest by depth, and each call needs its FinPasseTempsJoues. Nothing is
// built until a conversion asks for the tables.
void DebutPasseTempsJoues(PartitionHdl partition)
{
    if (!partition)
        return;
    if (sPasse.profondeur > 0 && sPasse.partition != partition)
        return; // a pass over another score: this one converts without tables
    if (sPasse.profondeur++ == 0) {
        sPasse.partition = partition;
        sPasse.construite = false;
    }
}

void FinPasseTempsJoues(PartitionHdl partition)
{
    // The depth is lowered only for the score that owns the pass, and only the outermost end goes
    // on to drop the tables.
    if (sPasse.profondeur <= 0 || sPasse.partition != partition || --sPasse.profondeur > 0)
        return;
    sPasse.partition = nullptr;
    sPasse.construite = false;
    // Swapping with an empty vector releases the storage, which clear() need not do.
    std::vector<uint64_t>().swap(sPasse.debuts);
    std::vector<int32_t>().swap(sPasse.premiere);
    std::vector<int32_t>().swap(sPasse.derniere);
}

uint32_t GetDebutMesureJouee(PartitionHdl partition, int32_t n)
{
    if (!partition || n < 1)
        return 0;
    Boolean utilise = OrdreJeuUtilise(partition);
    uint64_t somme = 0;
    int32_t k = 0;
    if (TablesPasse(partition)) {
        // The last start known to the tables; positions beyond it are added one by one in the loop
        // below.
        const int32_t connues = (int32_t)sPasse.debuts.size() - 1;
        k = n < connues ? n : connues;
        somme = sPasse.debuts[(size_t)k];
    }
    // Without an open pass k is still 0, so this sums every duration before position n.
    for (; k < n; k++)
        somme += DureePosition(partition, utilise, k);
    return (uint32_t)somme;
}

// Finds the written bar holding t, then the segment playing it, first or last as dernier says.
// With bars of 161280 ticks played 0, 1, 0, 2, time 1000 gives 1000 for the first playing and
// 323560 for the last.
uint32_t ConvertitTempsNoteEnJoue(PartitionHdl partition, uint32_t t, Boolean dernier)
{
    if (!partition)
        return t;
    int32_t b = GetMesureDuTemps(partition, t);
    int64_t decalage = (int64_t)t - GetDebutMesure(partition, b);
    // When the bar found starts after t, the bar before is used so that the offset is not
    // negative.
    if (decalage < 0 && b > 0) {
        b--;
        decalage = (int64_t)t - GetDebutMesure(partition, b);
    }
    int32_t n;
    const EntreeOrdreJeu *s = Segments(partition, &n);
    int32_t p = -1;
    if (s && b >= 0 && TablesPasse(partition) && b < (int32_t)sPasse.premiere.size()) {
        p = dernier ? sPasse.derniere[(size_t)b] : sPasse.premiere[(size_t)b];
    } else if (s) {
        if (dernier) {
            // Segment 0 is left out of this backward scan and tried afterwards, only if no later
            // segment plays the bar.
            for (int32_t k = n - 1; k >= 1 && p < 0; k--)
                if (s[k].mesure == b)
                    p = k;
            if (p < 0 && s[0].mesure == b)
                p = 0;
        } else {
            for (int32_t k = 0; k < n && p < 0; k++)
                if (s[k].mesure == b)
                    p = k;
        }
    }
    // A bar no segment plays is given its own number as position.
    if (p < 0) {
        if (b < 0)
            return 0;
        p = b;
    }
    if (p == 0)
        return (uint32_t)decalage;
    return (uint32_t)(decalage + GetDebutMesureJouee(partition, p));
}

// Returns a segment index when the score has marks, otherwise a bar index; decalage, which may be
// null, receives the ticks elapsed since its start.
int32_t GetSegmentJoueAuTemps(PartitionHdl partition, uint32_t t, int32_t *decalage)
{
    int32_t n;
    const EntreeOrdreJeu *s = partition ? Segments(partition, &n) : nullptr;
    int32_t k;
    uint32_t debut;
    if (s && OrdreJeuUtilise(partition)) {
        k = ChercheSegment(s, n, t);
        debut = (uint32_t)s[k].debutJoue;
    } else {
        k = GetMesureAuTemps(partition, t);
        if (k < 0)
            k = 0;
        debut = GetDebutMesure(partition, k);
    }
    if (decalage)
        *decalage = (int32_t)(t - debut);
    return k;
}

int32_t GetSegmentJoue(PartitionHdl partition, uint32_t t)
{
    return GetSegmentJoueAuTemps(partition, t, nullptr);
}

int32_t GetSegmentJoueAuX(PartitionHdl partition, int32_t x)
{
    // A position in a repeated bar is resolved to its last playing.
    uint32_t joue = ConvertitTempsNoteEnJoue(partition, GetTempsPosition(partition, x), true);
    int32_t n;
    const EntreeOrdreJeu *s = partition ? Segments(partition, &n) : nullptr;
    if (s && OrdreJeuUtilise(partition))
        return ChercheSegment(s, n, joue);
    return GetMesureDuTemps(partition, joue);
}

int32_t GetSegmentJoueAuTempsVue(PartitionHdl partition, uint32_t t)
{
    // The time goes through a layout position and back, so the answer depends on the current
    // layout.
    return GetSegmentJoueAuX(partition, GetPositionTemps(partition, t));
}

int32_t GetPositionOrdreJeuMesure(PartitionHdl partition, int32_t mesure)
{
    if (!partition || !(*partition)->ordreJeu)
        return mesure;
    int32_t n;
    const EntreeOrdreJeu *s = Segments(partition, &n);
    if (!s || s[0].mesure == mesure)
        return 0;
    for (int32_t k = 1; k < n; k++)
        if (s[k].mesure == mesure)
            return k;
    // A bar absent from the order is placed as if bars ran on after the last segment: if segment 5
    // plays bar 3, bar 5 gets position 7.
    return (n - 1) + mesure - s[n - 1].mesure;
}

int32_t GetOccurrenceMesureOrdreJeu(PartitionHdl partition, int32_t mesure, int32_t occurrence)
{
    if (occurrence < 0)
        return -1;
    if (!partition || !(*partition)->ordreJeu)
        return occurrence == 0 ? mesure : -1;
    int32_t n;
    const EntreeOrdreJeu *s = Segments(partition, &n);
    for (int32_t k = 0; s && k < n; k++)
        if (s[k].mesure == mesure && occurrence-- == 0)
            return k;
    return -1;
}

// The last bar whose start is at or before a time (signed, 0 below 0).
static int32_t MesureDebutAvant(PartitionHdl partition, int64_t t)
{
    // Also keeps t - 1 from wrapping when converted to unsigned.
    if (t < 1)
        return 0;
    return GetMesureAuTemps(partition, (uint32_t)(t - 1));
}

void GetMesuresSpanPartition(PartitionHdl partition, int32_t *premiere, int32_t *derniere, Boolean garder)
{
    int32_t a = 0, b = 0;
    if (partition) {
        // The edges are nudged inward, so a selection starting up to 4 ticks before a bar line
        // begins with the next bar, and one ending on a bar line leaves out the bar that starts
        // there.
        a = MesureDebutAvant(partition, (int64_t)(*partition)->selection.left + 4);
        b = MesureDebutAvant(partition, (int64_t)(*partition)->selection.right - 2);
    }
    // An empty selection on the start of bar 1 gives a = 1 and b = 0. The span is raised to one
    // bar unless garder asks to keep the reversed pair.
    if (!garder && b < a)
        b = a;
    if (premiere)
        *premiere = a;
    if (derniere)
        *derniere = b;
}
