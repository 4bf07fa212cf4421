// Time conversions over the viewer's copies. The walks from played time to
// a step stop at the end of the playing order (or of the bar table when
// there is none), so that bars of zero length cannot hold them; past that
// end every step keeps the length of the bars past the end.
#include "PlugInTemps.h"

#include "BreOrdreJeu.h"
#include "Memory.h"
#include "PlugInEtat.h"
#include "TablesMesures.h"
#include "TempoMaps.h"

#include <cmath>

// Answers time questions by adding up the lengths of played steps or by a binary search in a tempo
// table. Bar and step counts take the smaller of the recorded count and what the handle's block
// holds, so an index below the count stays inside it. A step is first turned into a bar through
// the playing order, then the bar's length comes from the bar table; without an order the step
// number serves as the bar number, and without a table a bar lasts kDureeMesureSansTable. Nothing
// is kept between calls or written to the viewer state.
static int32_t NbMesures(const EtatPlugIn *etat)
{
    if (!etat || !etat->mesures || etat->nbMesures <= 0)
        return 0;
    const int32_t n = (int32_t)(GetTailleHandle(etat->mesures) / (Size)sizeof(EltMesure));
    return n < etat->nbMesures ? n : etat->nbMesures;
}

// Zero means there is no usable playing order, and the callers then take step numbers as bar
// numbers.
static int32_t NbEtapes(const EtatPlugIn *etat)
{
    if (!etat || !etat->ordreJeu || etat->nbEtapes <= 0)
        return 0;
    const int32_t n = (int32_t)(GetTailleHandle(etat->ordreJeu) / (Size)sizeof(EntreeOrdreJeu));
    return n < etat->nbEtapes ? n : etat->nbEtapes;
}

// Dereferences the handle unchecked, so it may only be called once NbMesures has returned more
// than zero.
static const EltMesure *Mesures(const EtatPlugIn *etat) { return (const EltMesure *)*etat->mesures; }

// A bar's length is the distance to the next bar's start. With starts 0, 161280 and 282240, bar 0
// lasts 161280 and bar 1 lasts 120960; bar 2 has no successor and borrows bar 1's 120960.
static int64_t Duree(const EtatPlugIn *etat, int32_t b)
{
    const int32_t n = NbMesures(etat);
    if (n == 0)
        return kDureeMesureSansTable;
    const EltMesure *m = Mesures(etat);
    // A negative bar borrows the first bar's length. DureeEtape relies on this by passing -1 for
    // steps past the playing order.
    if (b < 0 && n >= 2)
        return (int64_t)m[1].debut - m[0].debut;
    if (b >= 0 && b < n - 1)
        return (int64_t)m[b + 1].debut - m[b].debut;
    if (n >= 2)
        return (int64_t)m[n - 1].debut - m[n - 2].debut;
    return kDureeMesureSansTable;
}

static int64_t DureeEtape(const EtatPlugIn *etat, int32_t k)
{
    const int32_t etapes = NbEtapes(etat);
    if (etapes == 0)
        return Duree(etat, k);
    // Only the upper end is tested before indexing, so k must not be negative.
    if (k < etapes)
        return Duree(etat, ((const EntreeOrdreJeu *)*etat->ordreJeu)[k].mesure);
    return Duree(etat, -1);
}

// With a playing order, a step outside it gives -1; without one, the number comes back unchecked.
int16_t PlugInGetMesureEtape(EtatPlugIn *etat, int32_t etape)
{
    if (!etat)
        return -1;
    const int32_t etapes = NbEtapes(etat);
    if (etapes == 0)
        return (int16_t)etape;
    if (etape < 0 || etape >= etapes)
        return -1;
    return (int16_t)((const EntreeOrdreJeu *)*etat->ordreJeu)[etape].mesure;
}

int32_t PlugInGetDureeMesure(EtatPlugIn *etat, int32_t mesure) { return (int32_t)Duree(etat, mesure); }

int32_t PlugInGetEtapeAuTemps(EtatPlugIn *etat, int32_t ticks, int32_t *reste)
{
    int64_t t = ticks;
    int32_t k = 0;
    const int32_t etapes = NbEtapes(etat);
    const int32_t borne = etapes ? etapes : NbMesures(etat);
    for (;;) {
        const int64_t d = DureeEtape(etat, k);
        if (t < d)
            break;
        // With neither table borne is 0, and the fixed bar length alone ends the loop. Otherwise,
        // for an order of two bars of 100 ticks, 450 ticks leave 250 at step 2; the jump adds 2
        // steps and leaves 50, giving step 4.
        if (borne > 0 && k >= borne) {
            // Past the end every step lasts the same: jump, or stop on
            // steps that last nothing.
            if (d > 0) {
                k += (int32_t)(t / d);
                t %= d;
            }
            break;
        }
        t -= d;
        k++;
    }
    if (reste)
        *reste = (int32_t)t;
    return k;
}

int32_t PlugInGetMesureAuTemps(EtatPlugIn *etat, int32_t ticks, int32_t *reste)
{
    const int32_t k = PlugInGetEtapeAuTemps(etat, ticks, reste);
    return PlugInGetMesureEtape(etat, k);
}

// Sums steps 0 to n - 1, which is the start of step n. The loop goes one step past the end, then
// multiplies: for two steps of 100 and n = 10 it adds 300, then 7 times 100.
static int64_t TempsEtape(EtatPlugIn *etat, int32_t n)
{
    int64_t t = 0;
    const int32_t etapes = NbEtapes(etat);
    const int32_t borne = etapes ? etapes : NbMesures(etat);
    int32_t k = 0;
    for (; k < n && k <= borne; k++)
        t += DureeEtape(etat, k);
    if (k < n)
        t += (int64_t)(n - k) * DureeEtape(etat, k);
    return t;
}

int32_t PlugInGetTempsEtape(EtatPlugIn *etat, int32_t n)
{
    if (n < 1)
        return 0;
    return (int32_t)TempsEtape(etat, n);
}

static const EntreeTempoMap *Carte(EtatPlugIn *etat, Boolean joue, int32_t *n)
{
    Handle h = etat ? (joue ? etat->tempoJoue : etat->tempoNote) : nullptr;
    *n = h ? (int32_t)(GetTailleHandle(h) / (Size)sizeof(EntreeTempoMap)) : 0;
    return *n > 0 ? (const EntreeTempoMap *)*h : nullptr;
}

static int32_t TicksVersMs(EtatPlugIn *etat, int64_t ticks, Boolean joue)
{
    int32_t n = 0;
    const EntreeTempoMap *c = Carte(etat, joue, &n);
    if (!c)
        return 0;
    // The entries must rise by tick. Starting trouve at 0 makes a tick before the first entry
    // extrapolate backwards from it.
    int32_t bas = 0, haut = n - 1, trouve = 0;
    while (bas <= haut) {
        const int32_t milieu = (bas + haut) / 2;
        if ((int64_t)c[milieu].tick <= ticks) {
            trouve = milieu;
            bas = milieu + 1;
        } else {
            haut = milieu - 1;
        }
    }
    // From an entry at tick 1000, time 500 and 0.5 ms a tick, tick 1300 gives 650.
    const double ms = (double)c[trouve].temps + (double)(ticks - (int64_t)c[trouve].tick) * c[trouve].msParTick;
    return (int32_t)std::round(ms);
}

int32_t PlugInGetMsEtape(EtatPlugIn *etat, int32_t n)
{
    if (n < 1)
        return TicksVersMs(etat, 0, true);
    return TicksVersMs(etat, TempsEtape(etat, n), true);
}

int32_t PlugInTicksEnMs(EtatPlugIn *etat, int32_t ticks, Boolean joue) { return TicksVersMs(etat, ticks, joue); }

int32_t PlugInMsEnTicks(EtatPlugIn *etat, int32_t ms, Boolean joue)
{
    int32_t n = 0;
    const EntreeTempoMap *c = Carte(etat, joue, &n);
    if (!c)
        return 0;
    const float temps = (float)ms;
    // Unlike TicksVersMs, a time before the first entry is not extrapolated: trouve stays -1 and
    // the answer is 0.
    int32_t bas = 0, haut = n - 1, trouve = -1;
    while (bas <= haut) {
        const int32_t milieu = (bas + haut) / 2;
        if (c[milieu].temps <= temps) {
            trouve = milieu;
            bas = milieu + 1;
        } else {
            haut = milieu - 1;
        }
    }
    if (trouve < 0 || c[trouve].msParTick <= 0)
        return 0;
    const float ecart = temps - c[trouve].temps;
    // The inverse of TicksVersMs, but the cast drops the fraction instead of rounding.
    return (int32_t)((double)ecart / c[trouve].msParTick + (double)(float)c[trouve].tick);
}

int32_t PlugInGetNumeroMesure(EtatPlugIn *etat, int32_t mesure)
{
    const int32_t n = NbMesures(etat);
    if (n == 0 || mesure < 0)
        return 1;
    if (mesure > n - 1)
        mesure = n - 1;
    const EltMesure *m = Mesures(etat);
    // A zero numeroAffiche means the bar has no number of its own and takes the nearest earlier
    // one: with 1, 0, 0, 4, bar 2 answers 1.
    for (int32_t b = mesure; b >= 0; b--)
        if (m[b].numeroAffiche)
            return m[b].numeroAffiche;
    return 1;
}

int32_t PlugInGetNbMesuresNumerotees(EtatPlugIn *etat)
{
    const int32_t n = NbMesures(etat);
    const EltMesure *m = n ? Mesures(etat) : nullptr;
    int32_t nombre = 0;
    for (int32_t b = 0; b < n; b++)
        nombre += m[b].nonComptee == 0;
    return nombre;
}

int32_t PlugInGetFinSuiteMesures(EtatPlugIn *etat, int32_t mesure)
{
    const int32_t n = NbMesures(etat);
    if (n == 0 || mesure < 0)
        return mesure;
    const EltMesure *m = Mesures(etat);
    // The starting bar's own flag is not looked at. From bar 3, with bars 4 and 5 flagged
    // nonComptee, the result is 5.
    while (mesure + 1 < n && m[mesure + 1].nonComptee)
        mesure++;
    return mesure;
}
