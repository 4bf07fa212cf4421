// Tempo table and lead-in. The table holds tempo points and linear ramps at
// multiples of 2520 ticks; fermatas add the entries one tick before their
// start and end that bracket the slowed span. The lead-in is the largest
// anticipation of the notes from the start position on, in 5 ms blocks.
#include "BreTempo.h"
#include "BreSignauxDocument.h"
#include "BreChantLecture.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "ServicesLecture.h"
#include "TempoMaps.h"
#include "TempsElements.h"

#include <cstddef>
#include <stdlib.h>
#include <string.h>

// Builds a score's tempo table, answers tempo queries from it, and measures and applies the
// playback lead-in. ConstruitTableTempos lays down the tempo staff, then the marks, then the
// fermatas, and the later stages read what the earlier ones left through GetTempoMoment. The table
// lives in a handle on the score whose size gives the entry count, so entry pointers are fetched
// again after an insertion. For the lead-in, CalculeAvanceLecture measures the blocks needed,
// SetAvanceLecture stores them and DecaleTempsAvance turns the stored count into ticks.
static const OSType kTagTableTempos = TELO_FOURCC('t', 'c', 'r', 'b');
static const OSType kTagCopieTempos = TELO_FOURCC('c', 'c', 't', '1');
static const OSType kTagListeTempos = TELO_FOURCC('t', 'm', 'p', 'l');
// Also the answer when the score exists but its table could not be allocated.
static const float kTempoSansPartition = 120.0f;

enum {
    kGenreMarqueTempo = 22,
    kMarqueFermata = 49,
    kMarqueFermataInversee = 50,
    // Percentages of the tempo in force: 25 plays at a quarter of it, and 400 caps a fermata at
    // four times it.
    kFacteurFermataDefaut = 25,
    kFacteurFermataMax = 400,
    kChaineNomPorteeTempo = 20
};

// Working records of the builder; each starts with its start time, which
// the sort compares.
struct MarqueTempo {
    int32_t debut;
    // Equal to the start for a mark that is a plain point; AjouteMarquesTempo tells points from
    // ramps by this.
    int32_t fin;
    float tempo;
    // Percent of the whole tempo change reached at one third and at two thirds of the ramp.
    int16_t forme[2];       // -1, -1 without a ramp
};
struct Fermata {
    int32_t debut;
    int32_t fin;
    float facteur;
};

// Rounds towards zero to the grid: 5000 gives 2520 and -1 gives 0.
static int32_t Tronque(int32_t t) { return t / kPasTableTempo * kPasTableTempo; }

static int32_t NbEntrees(PartitionHdl partition)
{
    Handle h = (*partition)->tableTempos;
    return h ? (int32_t)(GetTailleHandle(h) / (Size)sizeof(EntreeTempo)) : 0;
}

// Needs a table, and the pointer holds only until the handle is resized.
static EntreeTempo *Entrees(PartitionHdl partition) { return (EntreeTempo *)*(*partition)->tableTempos; }

// Last entry at or before t, -1 when none; times compare as signed values
// (a fermata at 0 puts an entry at -1).
static int32_t ChercheEntree(PartitionHdl partition, int32_t t)
{
    const int32_t n = NbEntrees(partition);
    if (n == 0)
        return -1;
    return RechercheDichotomiqueI32(Entrees(partition), n, sizeof(EntreeTempo), offsetof(EntreeTempo, temps), t);
}

// Inserts at index i; nothing outside 0..count or when memory is short.
static Boolean InsereEntree(PartitionHdl partition, int32_t i, int32_t temps, float tempo, uint8_t rampe)
{
    const int32_t n = NbEntrees(partition);
    if (!(*partition)->tableTempos || i < 0 || i > n)
        return false;
    // A time of -1 is stored as the largest unsigned value; ChercheEntree reads it back as signed,
    // so it still sorts before 0.
    const EntreeTempo e = {(uint32_t)temps, tempo, rampe, 0};
    // The append only makes room for one more entry. The tail then moves up over the appended copy
    // and the entry is written at i: with 3 entries and i = 1, entries 1 and 2 become 2 and 3.
    // Nothing checks the order here, so the caller must pass the index that keeps the times
    // sorted.
    if (!TeloAppendPtrToHandle(&e, (*partition)->tableTempos, sizeof e))
        return false;
    EntreeTempo *t = Entrees(partition);
    memmove(&t[i + 1], &t[i], (size_t)(n - i) * sizeof e);
    t[i] = e;
    return true;
}

static void SupprimeEntree(PartitionHdl partition, int32_t i)
{
    const int32_t n = NbEntrees(partition);
    if (i < 0 || i >= n)
        return;
    EntreeTempo *t = Entrees(partition);
    memmove(&t[i], &t[i + 1], (size_t)(n - i - 1) * sizeof(EntreeTempo));
    RetailleHandle((*partition)->tableTempos, (Size)(n - 1) * (Size)sizeof(EntreeTempo));
}

float GetTempoMoment(PartitionHdl partition, int32_t temps)
{
    if (!partition)
        return kTempoSansPartition;
    // ConstruitTableTempos stores the new handle before its stages call back here, so those calls
    // find an empty or partial table and do not start a second build.
    if (!(*partition)->tableTempos) {
        ConstruitTableTempos(partition);
        if (!(*partition)->tableTempos)
            return kTempoSansPartition;
    }
    // Queries fall on the 2520 grid, so the tempo within a ramp moves in steps of that size.
    const int32_t t = Tronque(temps);
    const int32_t i = ChercheEntree(partition, t);
    // Before the first entry, or with an empty table, the score's base tempo holds.
    if (i < 0)
        return GetTempoPartition(partition);
    const EntreeTempo *e = Entrees(partition);
    const EntreeTempo a = e[i];
    // A ramp with no entry after it, or with its end at the same time, is read as a flat tempo;
    // the second test also keeps the division below from dividing by zero.
    if (a.rampe && i + 1 < NbEntrees(partition) && e[i + 1].temps != a.temps) {
        const EntreeTempo b = e[i + 1];
        // For a ramp from 100 at 0 to 140 at 10080, tick 5040 gives 100 + 5040 * 40 / 10080 = 120.
        return a.tempo + (float)(t - (int32_t)a.temps) * (b.tempo - a.tempo) / (float)((int32_t)b.temps - (int32_t)a.temps);
    }
    return a.tempo;
}

// Cuts a ramp that starts at entry i at time t: its end gives way to a point
// holding the ramp's tempo at t. The index after which to insert.
static int32_t CoupeRampe(PartitionHdl partition, int32_t i, int32_t t)
{
    if (i < 0 || !Entrees(partition)[i].rampe)
        return i;
    // The tempo must be read while the ramp's end is still in the table. Cutting a ramp of 100 at
    // 0 to 140 at 10080 at tick 5040 removes the 140 entry and puts a point of 120 at 5040, so the
    // first half keeps its slope.
    const float tempo = GetTempoMoment(partition, t);
    SupprimeEntree(partition, i + 1);
    return InsereEntree(partition, i + 1, t, tempo, 0) ? i + 1 : i;
}

int32_t InserePointTempo(PartitionHdl partition, int32_t temps, float tempo)
{
    if (!partition || !(*partition)->tableTempos)
        return -1;
    const int32_t t = Tronque(temps);
    // The new point goes behind an entry already at the same time, so the older tempo ends there
    // and the new one carries on.
    const int32_t i = CoupeRampe(partition, ChercheEntree(partition, t), t);
    return InsereEntree(partition, i + 1, t, tempo, 0) ? i + 1 : -1;
}

int32_t InsereRampeTempo(PartitionHdl partition, int32_t temps1, int32_t temps2, float tempo1, float tempo2)
{
    if (!partition || !(*partition)->tableTempos)
        return -1;
    const int32_t t1 = Tronque(temps1);
    const int32_t i = CoupeRampe(partition, ChercheEntree(partition, t1), t1);
    if (!InsereEntree(partition, i + 1, t1, tempo1, 1))
        return -1;
    // The end goes directly behind the start because a ramp runs towards whichever entry comes
    // next. It is a plain point, so its tempo holds afterwards.
    return InsereEntree(partition, i + 2, Tronque(temps2), tempo2, 0) ? i + 2 : -1;
}

int CompareEntreesTempo(const void *a, const void *b)
{
    // Reads just the leading signed time, by copy, so one function serves records of different
    // layouts. Equal times are ordered by address, so 0 is returned only for a record compared
    // with itself.
    int32_t da, db;
    memcpy(&da, a, sizeof da);
    memcpy(&db, b, sizeof db);
    if (da != db)
        return da < db ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
}

static PorteeHdl PorteeN(PartitionHdl partition, int16_t i) { return (*partition)->portees[i]; }

static void AjouteTempoPortee(PartitionHdl partition, PorteeHdl portee)
{
    int64_t temps = 0;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        // Copied out, so the element stays valid while InserePointTempo resizes the table.
        // Elements with a negative `hauteur` set no tempo but still take up time.
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0)
            InserePointTempo(partition, (int32_t)temps, GetTempoElementPortee(&e));
        // An element carrying the chord flag does not advance the time, so the next one starts at
        // the same tick.
        if (!(e.drapeaux & kDrapeauAccord))
            temps += e.duree;
    }
}

// Appends a record to a working list; false when memory is short.
static Boolean AjouteTravail(Handle liste, const void *r, Size n) { return TeloAppendPtrToHandle(r, liste, n); }

static void AjouteMarquesTempo(PartitionHdl partition)
{
    Handle liste = NewHandleMem(0, kTagListeTempos);
    if (!liste)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = PorteeN(partition, s);
        if ((*p)->type == kPorteeTempo || !(*p)->nuances)
            continue;
        for (int16_t k = 0; k < (*p)->nbNuances; k++) {
            const DynamiquePortee *d = &((const DynamiquePortee *)*(*p)->nuances)[k];
            if (d->genre != kGenreMarqueTempo)
                continue;
            MarqueTempo m = {d->debut, d->progressif ? d->fin : d->debut, GetTempoNoireMarque(d),
                             {(int16_t)(d->progressif ? d->courbe1 : -1), (int16_t)(d->progressif ? d->courbe2 : -1)}};
            if (!AjouteTravail(liste, &m, sizeof m))
                break;
        }
    }
    const size_t n = (size_t)(GetTailleHandle(liste) / (Size)sizeof(MarqueTempo));
    // Marks come in staff by staff but must be inserted in time order, since a ramp starts from
    // the tempo that earlier marks have set.
    if (n > 1)
        qsort(*liste, n, sizeof(MarqueTempo), CompareEntreesTempo);
    for (size_t k = 0; k < n; k++) {
        const MarqueTempo m = ((const MarqueTempo *)*liste)[k];
        if (m.debut == m.fin) {
            InserePointTempo(partition, m.debut, m.tempo);
            continue;
        }
        // Read before the first of the three ramps is inserted, as all the intermediate tempos are
        // measured from it.
        const float t0 = GetTempoMoment(partition, m.debut);
        const float d = m.tempo - t0;
        const int32_t l = m.fin - m.debut;
        // The curve becomes three straight ramps. From 100 to 160 over 30240 ticks with shape 50
        // and 80, the tempo is 130 at 10080, 148 at 20160 and 160 at 30240.
        const int32_t m1 = m.debut + l / 3, m2 = m.debut + 2 * l / 3;
        const float s1 = t0 + d * (float)m.forme[0] / 100.0f;
        const float s2 = t0 + d * (float)m.forme[1] / 100.0f;
        InsereRampeTempo(partition, m.debut, m1, t0, s1);
        InsereRampeTempo(partition, m1, m2, s1, s2);
        InsereRampeTempo(partition, m2, m.fin, s2, m.tempo);
    }
    DisposeHandleMem(liste);
}

// Tempo factor in percent of an element's enabled fermata; 0 without one.
static int32_t FacteurFermata(PorteeHdl portee, const EltPortee *e)
{
    const AttributsElement *a = GetAttributsElement(portee, e);
    if (!a)
        return 0;
    uint8_t active = 0;
    if (!(ChercheMarqueElement(a, kMarqueFermata, &active) && active) &&
        !(ChercheMarqueElement(a, kMarqueFermataInversee, &active) && active))
        return 0;
    // Turns a lengthening in percent into a tempo in percent, rounded down: 200 gives 50, 300
    // gives 33. No stated lengthening gives the default.
    return a->allongement != 0 ? 10000 / a->allongement : kFacteurFermataDefaut;
}

static void AjouteFermatas(PartitionHdl partition)
{
    Handle liste = NewHandleMem(0, kTagListeTempos);
    if (!liste)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = PorteeN(partition, s);
        if ((*p)->type == kPorteeTempo || !(*p)->attributs)
            continue;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            const int32_t facteur = e.attributs != kPasDAttribut ? FacteurFermata(p, &e) : 0;
            if (facteur == 0)
                continue;
            const int32_t debut = (int32_t)GetTempsElement(p, i);
            const Fermata f = {debut, debut + (int32_t)e.duree, (float)facteur};
            if (!AjouteTravail(liste, &f, sizeof f))
                break;
        }
    }
    const int32_t n = (int32_t)(GetTailleHandle(liste) / (Size)sizeof(Fermata));
    if (n > 1)
        qsort(*liste, (size_t)n, sizeof(Fermata), CompareEntreesTempo);
    for (int32_t k = 0; k < n;) {
        const Fermata *f = (const Fermata *)*liste;
        int32_t fin = f[k].fin;
        float facteur = f[k].facteur;
        int32_t j = k + 1;
        // Fermatas starting together on several staves count once, with the latest end and the
        // slowest factor; applied one by one they would multiply. Ends 5040 and 10080 with factors
        // 50 and 25 give 10080 and 25.
        for (; j < n && f[j].debut == f[k].debut; j++) {
            if (f[j].fin > fin)
                fin = f[j].fin;
            if (f[j].facteur < facteur)
                facteur = f[j].facteur;
        }
        int32_t p = (int32_t)facteur;
        if (p > kFacteurFermataMax)
            p = kFacteurFermataMax;
        const int32_t s = Tronque(f[k].debut), e = Tronque(fin);
        k = j;
        const int32_t i = ChercheEntree(partition, s);
        // The tempos at both edges are taken before the entries between them are scaled; they
        // restore the normal tempo outside the span.
        const float avant = GetTempoMoment(partition, s);
        int32_t jf = ChercheEntree(partition, e);
        const float apres = GetTempoMoment(partition, e);
        // Steps back over entries exactly at the end, so that they keep their full tempo and stay
        // behind the two entries inserted for the end.
        while (jf > i && (int32_t)Entrees(partition)[jf].temps == e)
            jf--;
        for (int32_t x = i + 1; x <= jf; x++)
            Entrees(partition)[x].tempo *= (float)p / 100.0f;
        // The last entry inside the span may start a ramp. Its flag passes to the end entry, so
        // the ramp goes on from there at full tempo.
        const uint8_t rampeFin = jf >= 0 ? Entrees(partition)[jf].rampe : 0;
        // The end pair goes in first, as inserting at the higher index leaves i valid for the
        // start pair. With a flat 100 from tick 0 and a factor of 50 from 10080 to 20160, the
        // result is 100 at 10079, 50 at 10080, 50 at 20159 and 100 at 20160. The entries one tick
        // early make each change a jump rather than a slope.
        InsereEntree(partition, jf + 1, e, apres, rampeFin);
        InsereEntree(partition, jf + 1, e - 1, apres * (float)p / 100.0f, 0);
        const uint8_t rampeDebut = i >= 0 ? Entrees(partition)[i].rampe : 0;
        InsereEntree(partition, i + 1, s - 1, avant, 0);
        InsereEntree(partition, i + 2, s, avant * (float)p / 100.0f, rampeDebut);
    }
    DisposeHandleMem(liste);
}

static Boolean TablesEgales(Handle a, Handle b)
{
    // A missing table equals nothing, not even another missing one, so a first build or a failed
    // one counts as a change.
    if (!a || !b || GetTailleHandle(a) != GetTailleHandle(b))
        return false;
    const int32_t n = (int32_t)(GetTailleHandle(a) / (Size)sizeof(EntreeTempo));
    for (int32_t i = 0; i < n; i++) {
        const EntreeTempo x = ((const EntreeTempo *)*a)[i], y = ((const EntreeTempo *)*b)[i];
        if (x.temps != y.temps || x.tempo != y.tempo || x.rampe != y.rampe)
            return false;
    }
    return true;
}

void ConstruitTableTempos(PartitionHdl partition)
{
    if (!partition)
        return;
    // The old table is copied before it is disposed of, so that the end of the build can tell
    // whether any tempo really changed.
    Handle ancienne = (*partition)->tableTempos ? HandToHandMem((*partition)->tableTempos, kTagCopieTempos) : nullptr;
    DisposeTableTempos(partition);
    Handle h = NewHandleMem(0, kTagTableTempos);
    (*partition)->tableTempos = h;
    LibereTempoMaps(partition);
    SignaleContenuAMettreAJour((*partition)->document, 1);
    if (h) {
        PorteeHdl tempo = GetPorteeTempo(partition);
        if (tempo)
            AjouteTempoPortee(partition, tempo);
        AjouteMarquesTempo(partition);
        // Fermatas come last because they scale the tempos already in the table.
        AjouteFermatas(partition);
    }
    if (!TablesEgales(ancienne, (*partition)->tableTempos))
        InvalideChantPartition(partition);
    DisposeHandleMem(ancienne);
}

void RecalculeTableTempos(PartitionHdl partition)
{
    if (!partition)
        return;
    // The rebuild disposes of the handle the player reads, and ConstruitTableTempos does not
    // suspend playback itself.
    SuspendLecture(partition);
    ConstruitTableTempos(partition);
    ReprendLecture(partition);
}

void RecalculeTempos(PartitionHdl partition) { RecalculeTableTempos(partition); }

void DisposeTableTempos(PartitionHdl partition)
{
    if (!partition || !(*partition)->tableTempos)
        return;
    DisposeHandleMem((*partition)->tableTempos);
    (*partition)->tableTempos = nullptr;
}

void ChangeTempoPartition(PartitionHdl partition, float precedent)
{
    if (!partition)
        return;
    // The score must already hold the new base tempo. Going from 100 to 120 turns a mark of 80
    // into 96. The table is not rebuilt here.
    const float courant = GetTempoPartition(partition);
    if (courant == precedent)
        return;
    // A previous tempo of 0 cannot scale anything.
    const float facteur = precedent > 0 ? courant / precedent : 1.0f;
    Boolean change = false;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = PorteeN(partition, s);
        for (int16_t k = 0; k < (*p)->nbNuances && (*p)->nuances; k++) {
            DynamiquePortee *d = &((DynamiquePortee *)*(*p)->nuances)[k];
            if (d->genre != kGenreMarqueTempo)
                continue;
            SetTempoCentiemes(d, GetTempoMarque(d) * facteur);
            change = true;
        }
    }
    if (change)
        SignaleContenuARedessiner((*partition)->document, 1);
}

PorteeHdl GetPorteeTempo(PartitionHdl partition)
{
    if (!partition)
        return nullptr;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        if ((*PorteeN(partition, s))->type == kPorteeTempo)
            return PorteeN(partition, s);
    return nullptr;
}

PorteeHdl CreePorteeTempo(PartitionHdl partition)
{
    // Adds a staff without looking for an existing one; GetPorteeTempo would keep finding the
    // first.
    PorteeHdl p = CreePorteeSimple(partition, (TypePortee)kPorteeTempo, 1);
    if (!p)
        return nullptr;
    strncpy((*p)->nom, GetChaineApp(kChaineNomPorteeTempo), sizeof(*p)->nom - 1);
    (*p)->visible = 0;
    if ((*partition)->document)
        (*partition)->document->natif.afficheType4 = 0;
    return p;
}

// ---- Lead-in ----

void SetAvanceLecture(PartitionHdl partition, int32_t blocs)
{
    if (partition)
        (*partition)->avanceLecture = blocs;
}

int32_t GetAvanceLecture(PartitionHdl partition) { return partition ? (*partition)->avanceLecture : 0; }

// Milliseconds of the notated tempo map at a tick; before 0 the tempo at 0
// goes on backwards.
static int32_t MsAuTemps(PartitionHdl partition, int64_t t)
{
    if (t >= 0)
        return TicksToMs(partition, (uint32_t)t, false);
    // At 120 a tick count of one quarter before 0 lies 500 ms before the time of tick 0.
    const double msParTick = 60000.0 / ((double)kTicksNoire * GetTempoMoment(partition, 0));
    return TicksToMs(partition, 0, false) - (int32_t)((double)(-t) * msParTick + 0.5);
}

int32_t CalculeAvanceLecture(PartitionHdl partition, int32_t debut)
{
    if (!partition)
        return 0;
    float m = 0.0f;
    DebutPasseTempsJoues(partition);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = PorteeN(partition, s);
        if ((*p)->type == kPorteeTempo || (*p)->nbElements <= 0)
            continue;
        GetTempsElement(p, (*p)->nbElements - 1);
        for (int32_t i = GetElementAuTemps(p, (uint32_t)(debut > 0 ? debut : 0)); i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            // Only notes moved ahead of their time can need a lead-in; rests and later notes are
            // passed over.
            if (e.hauteur < 0 || !(e.decalageArpege < 0))
                continue;
            const int64_t q = ConvertitTempsNoteEnJoue(partition, GetTempsElement(p, i), false);
            // The offset counts 256ths of a quarter. An offset of -128 at a steady 120 is 250 ms
            // early, so v is -50 and the lead-in 50 blocks.
            const int32_t a = MsAuTemps(partition, q + MulDivArrondi((int32_t)e.decalageArpege, kTicksNoire, 256));
            const int32_t b = MsAuTemps(partition, q);
            const float v = (float)(a - b) * 0.2f;
            if (v < m)
                m = v;
        }
    }
    FinPasseTempsJoues(partition);
    return m < 0 ? (int32_t)-m : 0;
}

int32_t DecaleTempsAvance(PartitionHdl partition, int32_t temps, Boolean avant)
{
    if (!partition)
        return 0;
    const int32_t l = (*partition)->avanceLecture;
    const float t0 = GetTempoMoment(partition, temps);
    // Ticks covered by l blocks of 5 ms at tempo t0: 50 blocks at 120 make half a quarter.
    const float d = (float)((double)((float)l * (float)kTicksNoire * t0) * (1.0 / 12000.0));
    const uint32_t t = (uint32_t)(temps > 0 ? temps : 0);
    const int32_t p = (int32_t)ConvertitTempsNoteEnJoue(partition, t, false);
    const int32_t mesure0 = GetMesureAuTemps(partition, t);
    if (avant) {
        // Equal tempos at both ends are taken as a constant tempo, which spares the way through
        // milliseconds.
        if (GetTempoMoment(partition, (int32_t)((float)temps + d)) == t0)
            return (int32_t)d;
        const int32_t cible = (int32_t)MsToTicks(partition, (int32_t)((double)TicksToMs(partition, (uint32_t)p, false) + l * 5.0), false);
        const int32_t t2 = (int32_t)ConvertitTempsJoueEnNote(partition, (uint32_t)(p > cible ? p : cible));
        const int32_t mesure2 = GetMesureAuTemps(partition, (uint32_t)t2);
        if (mesure2 == mesure0 && t2 >= temps)
            return t2 - temps;
        // Adds what is left of the starting bar to the distance into the target bar, so a target
        // that lies earlier in the notation still gives a forward distance. With the start at
        // quarter 15 of a bar ending at 16, and the target one quarter into its bar, the result is
        // 2 quarters.
        return ((int32_t)GetDebutMesure(partition, mesure0 + 1) - temps) + (t2 - (int32_t)GetDebutMesure(partition, mesure2));
    }
    // Close to the start the plain distance is returned even if it exceeds `temps`, so the caller
    // can land before 0.
    if ((float)temps <= d || GetTempoMoment(partition, (int32_t)((float)temps - d)) == t0)
        return (int32_t)d;
    const int32_t ms = (int32_t)((double)TicksToMs(partition, (uint32_t)p, false) - l * 5.0);
    const int32_t cible = (int32_t)MsToTicks(partition, ms > 0 ? ms : 0, false);
    const int32_t t2 = (int32_t)ConvertitTempsJoueEnNote(partition, (uint32_t)(p < cible ? p : cible));
    const int32_t mesure2 = GetMesureAuTemps(partition, (uint32_t)t2);
    if (mesure2 == mesure0 && t2 <= temps)
        return temps - t2;
    // The mirror of the forward case: the part of the starting bar already passed plus what
    // remains of the target bar after t2.
    return (temps - (int32_t)GetDebutMesure(partition, mesure0)) + ((int32_t)GetDebutMesure(partition, mesure2 + 1) - t2);
}
