// Quantisation of performed notes: the grid placement of clusters of
// notes, note values chosen among the standard ones, grace notes and
// triplets.
#include "BreQuantification.h"

#include "ArithmetiqueMesures.h"
#include "BreTempo.h"
#include "TablesMesures.h"

#include <algorithm>
#include <cmath>
#include <stdlib.h>
#include <string.h>

// ---------------------------------------------------------------------------
// Values

// A value brought within [d / 4, 32 d] by octaves.
static int32_t Normalise(int32_t v, int32_t d)
{
    // The clamp to 1 is needed because doubling never lifts zero or a negative out of the first
    // loop below.
    if (v <= 0)
        v = 1;
    if (d < 1)
        d = 1;
    // Scaling by two keeps the kind of value (plain, dotted, triplet). With d = 1000, 100 goes to
    // 200, then 400, the first step at or above 250. The 1 << 29 bound keeps the doubling within
    // 32 bits.
    while (v < d / 4 && v < (1 << 29))
        v *= 2;
    while ((int64_t)v > 32 * (int64_t)d && v > 1)
        v /= 2;
    return v;
}

int32_t DureeStandardProche(int32_t d, int32_t G, Boolean depuisCrocheePointee)
{
    // Plain and dotted candidates must stay strictly below m, twice d or G if that is larger. The
    // callers below pass a G of at least 5040, so the plain search runs for them.
    const int64_t m = std::max<int64_t>(2 * (int64_t)d, G);
    int32_t meilleure = 1612800;
    int64_t erreur = 1612800;
    if (m > 2520) {
        static const int32_t kSimples[] = {2520, 5040, 10080, 20160, 40320, 80640, 161280};
        meilleure = 2520;
        erreur = llabs((int64_t)d - 2520);
        for (int32_t c : kSimples) {
            if (c == 2520 || c >= m)
                continue;
            const int64_t e = llabs((int64_t)d - c);
            // Strict comparison: on a tie the shorter value, tried first, stays.
            if (e < erreur) {
                erreur = e;
                meilleure = c;
            }
        }
    }
    // Without the flag, dotted candidates start at three quarters of the best plain value and
    // double from there, so the second is that plain value dotted.
    int64_t c = depuisCrocheePointee ? 30240 : (meilleure <= 241920 ? meilleure * 3 / 4 : 0);
    for (; c > 0 && c <= 241920 && c < m; c *= 2) {
        int64_t e = llabs((int64_t)d - c);
        // Short dotted values must fit better to win: the error counts double below 40320 and
        // fourfold below 20160. For d = 17000, 15120 misses by 1880 but counts as 7520, so 20160,
        // off by 3160, is kept; for d = 30000, 30240 counts as 480 and beats 20160.
        if (c < 40320)
            e *= 2;
        if (c < 20160)
            e *= 2;
        if (e < erreur) {
            erreur = e;
            meilleure = (int32_t)c;
        }
    }
    // From 241920 up, the candidates go in even steps of 40320 instead of doubling: d = 280000
    // gives 282240. The 1 << 30 bound keeps the result within 32 bits.
    if (2 * (int64_t)d >= 241920) {
        for (int64_t c2 = 241920; c2 <= 2 * (int64_t)d && c2 < (1 << 30); c2 += 40320) {
            const int64_t e = llabs((int64_t)d - c2);
            if (e < erreur) {
                erreur = e;
                meilleure = (int32_t)c2;
            }
        }
    }
    return meilleure;
}

// ---------------------------------------------------------------------------
// Clusters: runs of adjacent records with one cluster number, each named by
// the index of its first record.

static int32_t FinGrappe(const EvenementTrie *l, int32_t n, int32_t k)
{
    // Only neighbours are compared, so a cluster must stay contiguous; the result is one past its
    // last record.
    int32_t j = k + 1;
    while (j < n && l[j].grappe == l[k].grappe)
        j++;
    return j;
}

static Boolean PlaceGrappe(EvenementTrie *l, int32_t n, int32_t k, int32_t t)
{
    const int32_t fin = FinGrappe(l, n, k);
    // Every member is checked before one is changed, so a refusal leaves the cluster as it was.
    for (int32_t j = k; j < fin; j++)
        if ((int64_t)DebutJoue(l[j]) + l[j].dureeQuantifiee - t < 2520)
            return false;
    for (int32_t j = k; j < fin; j++) {
        const int32_t d = DebutJoue(l[j]) + l[j].dureeQuantifiee - t;
        // The end is counted from the played start: a note played at 10000 with value 9000 and
        // moved to 9000 gets 10000. Normalise may then shift that by octaves.
        l[j].dureeQuantifiee = Normalise(d == 0 ? 1 : d, DureeJouee(l[j]));
        l[j].debutQuantifie = t;
    }
    return true;
}

Boolean PlaceDebutGroupe(Handle liste, int32_t index, int32_t n, int32_t t)
{
    EvenementTrie *l = EvenementsListe(liste);
    if (!l || index < 0 || index >= n)
        return false;
    // Any member may be named: the walk back finds the first record, since PlaceGrappe only looks
    // forward. The cluster numbers must already be set.
    while (index > 0 && l[index - 1].grappe == l[index].grappe)
        index--;
    return PlaceGrappe(l, n, index, t);
}

void FixeDureeQuantifiee(Handle liste, int32_t index, int32_t proposition)
{
    EvenementTrie *l = EvenementsListe(liste);
    // No count is passed, so the caller must keep index below the list's length.
    if (l && index >= 0)
        l[index].dureeQuantifiee = Normalise(proposition, DureeJouee(l[index]));
}

static void PlaceOuAvant(EvenementTrie *l, int32_t n, int32_t k, int32_t t, int32_t pas)
{
    // When the cluster can't be placed at t, it goes one step earlier with its values untouched,
    // and not before 0. Either way it leaves with a start that is no longer -1, which the later
    // steps count on.
    if (!PlaceGrappe(l, n, k, t))
        for (int32_t j = k; j < FinGrappe(l, n, k); j++)
            l[j].debutQuantifie = std::max(0, t - pas);
}

static int32_t FinMesureApres(PartitionHdl partition, int32_t t)
{
    const int32_t m = GetMesureAuTemps(partition, (uint32_t)std::max(0, t));
    // Without a measure, or when its end is not after t, a span of four times 40320 stands in, so
    // callers get a bar line later than t and a positive distance to it.
    if (m < 0)
        return t + 4 * 40320;
    const int64_t fin = (int64_t)GetDebutMesure(partition, m) + GetDureeMesure(partition, (int16_t)m);
    return fin > t ? (int32_t)std::min<int64_t>(fin, INT32_MAX) : t + 4 * 40320;
}

static Boolean EstPuissance(int32_t v, int32_t base)
{
    if (v <= 0 || v % base)
        return false;
    int32_t q = v / base;
    // A power of two has a single bit set: 20160 / 2520 = 8 passes, 30240 / 2520 = 12 does not.
    return (q & (q - 1)) == 0;
}

static Boolean EstValeurStandard(int32_t v)
{
    // The bases are a plain value, its dotted form (3/2), its triplet form (2/3) and its
    // double-dotted form (7/4), each taken with its doublings.
    return EstPuissance(v, 2520) || EstPuissance(v, 3780) || EstPuissance(v, 1680) || EstPuissance(v, 4410);
}

// Milliseconds that d ticks last at the tempo in force at t.
static double Millisecondes(PartitionHdl partition, int32_t t, int64_t d)
{
    float tempo = partition ? GetTempoMoment(partition, t) : 120.0f;
    // Written as a negation so that a NaN tempo also falls back to 120. At 120, 20160 ticks last
    // 250 ms.
    if (!(tempo > 0.0f))
        tempo = 120.0f;
    return (double)d * 60000.0 / ((double)tempo * 40320.0);
}

// Very short notes played just before a long one become its grace notes:
// each gets the long note's entry position as its group, and the long note
// takes their time and starts where the first of them did. The list ends
// sorted, grace notes first.
static void GroupeAppogiatures(PartitionHdl partition, Handle h, int32_t n, int32_t taille)
{
    EvenementTrie *liste = EvenementsListe(h);
    for (int32_t k = 0; k < n; k++) {
        liste[k].groupe = 0;
        // The position is taken before sorting and starts at 1, so it still identifies the long
        // note after records move, and a group of 0 can mean "no grace note".
        liste[k].position = k + 1;
    }
    TrieListeEvenements(h, n);
    for (int32_t k = 0; k < n; k++) {
        if (liste[k].groupe != 0)
            continue;
        const int32_t t = DebutJoue(liste[k]);
        if (Millisecondes(partition, t, DureeJouee(liste[k])) > taille)
            continue;
        int32_t j = k;
        // The run takes at most 16 short notes, each starting strictly later than the one before
        // and within `taille` ms of it. Notes of a chord share a start, so they end the run.
        while (j - k < 16 && j + 1 < n && DebutJoue(liste[j]) < DebutJoue(liste[j + 1]) &&
               Millisecondes(partition, t, DureeJouee(liste[j])) < taille &&
               Millisecondes(partition, t, (int64_t)DebutJoue(liste[j + 1]) - DebutJoue(liste[j])) < taille)
            j++;
        // The run counts only if it ends on a note lasting at least `taille`; a string of short
        // notes with no long note after it stays ordinary.
        if (j == k || j >= n || Millisecondes(partition, t, DureeJouee(liste[j])) < taille)
            continue;
        for (int32_t g = k; g < j; g++)
            liste[g].groupe = liste[j].position;
        // The loop's increment then resumes at the long note itself.
        k = j - 1;
    }
    // The long note takes the time of the grace notes before it.
    for (int32_t k = 1; k < n; k++) {
        if (liste[k].groupe != 0 || liste[k - 1].groupe == 0)
            continue;
        int32_t g = k;
        // The played lengths are added up, not the gaps: grace notes of 1000 and 1000 before a
        // note of 20000 give 22000. The cap leaves room for 32 times the length in 32 bits.
        int64_t duree = DureeJouee(liste[k]);
        while (g > 0 && liste[g - 1].groupe != 0) {
            g--;
            duree += DureeJouee(liste[g]);
        }
        liste[k].element.duree = (uint32_t)std::min<int64_t>(duree, INT32_MAX / 64);
        liste[k].element.debut = liste[g].element.debut;
    }
    // The long note now shares the first grace note's start, so the order must be rebuilt;
    // QuantifieEvenements skips only the grouped records at the head of the list.
    TrieListeEvenements(h, n);
}

void QuantifieEvenements(PartitionHdl partition, Handle h, int32_t n, Boolean batterie)
{
    EvenementTrie *liste = EvenementsListe(h);
    if (!liste || n <= 0)
        return;
    const ReglagesQuantification &r = gReglagesQuantification;
    // The clamp bounds the shift. With p = 2, G and g are 20160 and the coarsest step s is 40320;
    // with p = 0 all three are 5040.
    const int32_t p = std::max<int32_t>(0, std::min<int32_t>(r.puissance, 8));
    const int32_t G = std::max<int32_t>(5040, 5040 << p);
    const int32_t g = std::min(G, 40320);
    const int32_t s = p != 0 ? 40320 : g;

    if (batterie)
        for (int32_t k = 0; k < n; k++)
            liste[k].element.duree = (uint32_t)std::min(DureeJouee(liste[k]), 40320);
    if (r.appogiature && !batterie)
        GroupeAppogiatures(partition, h, n, r.tailleAppogiature);

    int32_t premier = 0;
    while (premier < n && liste[premier].groupe != 0)
        premier++;
    // -1 means "not placed yet". The main pass snaps only such clusters, so one already pulled
    // onto its predecessor's end keeps that start.
    for (int32_t k = premier; k < n; k++)
        liste[k].debutQuantifie = -1;

    // Records that start together.
    int32_t tete = -1, numero = 0;
    for (int32_t k = premier; k < n; k++) {
        // Distance is measured from the cluster's first record, so close notes can't chain without
        // limit: starts 0, 3000 and 6000 give two clusters, the third note opening the second.
        const Boolean rejoint = tete >= 0 && DebutJoue(liste[k]) - DebutJoue(liste[tete]) < 5040 &&
                                DebutJoue(liste[k]) - DebutJoue(liste[tete]) < g &&
                                DebutJoue(liste[k]) - DebutJoue(liste[k - 1]) <= 5039;
        if (!rejoint) {
            tete = k;
            numero++;
        }
        liste[k].grappe = numero;
    }
    for (int32_t k = premier; k < n;) {
        const int32_t k1 = FinGrappe(liste, n, k);
        for (int32_t j = k; j < k1; j++) {
            EvenementTrie &e = liste[j];
            // The first guess lasts until the next cluster starts, ignoring a silence between
            // them; the last cluster has only its played length. A note of 1000 with the next one
            // 80640 later is folded down to 20160, within 32 times its length.
            int32_t v = k1 < n ? DebutJoue(liste[k1]) - DebutJoue(e) : DureeJouee(e);
            v = Normalise(v == 0 ? 1 : v, DureeJouee(e));
            if (e.groupe == 0 && v < 2520)
                v = Normalise(2520, DureeJouee(e));
            e.dureeQuantifiee = v;
        }
        k = k1;
    }

    // Main pass, cluster by cluster.
    int32_t precedente = -1;
    for (int32_t k = premier; k < n;) {
        const int32_t k1 = FinGrappe(liste, n, k);
        const int32_t k2 = k1 < n ? FinGrappe(liste, n, k1) : n;
        // The cluster's first record decides for all: its length sets the grid step, and the whole
        // cluster moves with it.
        EvenementTrie &x = liste[k];
        const int32_t d = std::max(1, DureeJouee(x));
        if (x.debutQuantifie < 0) {
            const int32_t dRef = abs(x.dureeQuantifiee - d) < G ? x.dureeQuantifiee : d;
            int32_t pas = s;
            // The step is halved until it is at most half the reference length: 20160 with s =
            // 40320 gives a step of 10080.
            while (pas > dRef / 2 && pas > 1)
                pas /= 2;
            const int32_t t = DebutJoue(x);
            const int32_t reste = t % pas;
            int32_t placee = t;
            if (reste) {
                const int32_t distance = pas - reste;
                const int32_t bas = t - reste;
                // A start exactly halfway lies on the grid twice as fine,
                // as written off-beats do (a file from a notation program
                // gives them to the tick): it stays. Only a long note sees
                // a grid this coarse, and snapping would move its start by
                // half a beat, onto a note of its own pitch it then merges
                // with.
                if (reste == distance)
                    placee = t;
                else if (reste < distance)
                    placee = bas;
                else if (reste < 2 * distance)
                    placee = (bas / pas) % 2 == 0 ? bas : bas + pas;
                else
                    placee = bas + pas;
            }
            PlaceOuAvant(liste, n, k, placee, pas);
        }

        if (r.triolet && k1 < n && k2 < n) {
            int32_t T3 = 53760;
            if (x.dureeQuantifiee >= 71680)
                T3 = 107520;
            else
                while (T3 > 1 && (int64_t)T3 * 2 / 3 > x.dureeQuantifiee)
                    T3 /= 2;
            const int32_t tolerance = T3 / 16;
            const EvenementTrie &y = liste[k1];
            const EvenementTrie &z = liste[k2];
            const int64_t cible = (int64_t)DebutJoue(x) + 3 * (int64_t)T3;
            // The third note must also end where three equal parts would, by its played length or
            // its quantised value; matching lengths alone don't make a triplet.
            const Boolean finZ = llabs((int64_t)DebutJoue(z) + DureeJouee(z) - cible) < tolerance ||
                                 llabs((int64_t)DebutJoue(z) + z.dureeQuantifiee - cible) < tolerance;
            if (tolerance > 0 && abs(y.dureeQuantifiee - T3) < tolerance &&
                (abs(DureeJouee(z) - T3) < tolerance || abs(z.dureeQuantifiee - T3) < tolerance) && finZ) {
                const int32_t debut = x.debutQuantifie;
                const int32_t k3 = FinGrappe(liste, n, k2);
                for (int32_t j = k; j < k3; j++) {
                    EvenementTrie &e = liste[j];
                    e.debutQuantifie = debut + (j < k1 ? 0 : j < k2 ? 1 : 2) * T3;
                    e.dureeQuantifiee = Normalise(T3, DureeJouee(e));
                    e.element.nolet[1] = (uint8_t)((e.element.nolet[1] | 0x02) & ~0x04);
                }
                x.element.nolet[0] = 35;
                precedente = k2;
                k = k3;
                // The value step is skipped, as it could snap the three equally spaced starts
                // apart again.
                continue;
            }
        }

        // The note value.
        const int32_t lo = std::max(d - G, d / 4);
        const int32_t hi = (int32_t)std::min<int64_t>(32 * (int64_t)d, (int64_t)d + G);
        const int32_t finMesure = FinMesureApres(partition, x.debutQuantifie);
        const int32_t b = finMesure - x.debutQuantifie;
        int32_t valeur;
        if (x.dureeQuantifiee < lo || x.dureeQuantifiee > hi) {
            // The time to the next cluster doesn't fit what was played. The rest of the bar is
            // used if it is itself a standard value, lies in the window and exceeds three quarters
            // of d; otherwise the played length decides.
            if (b >= lo && b <= hi && (int64_t)b * 4 > 3 * (int64_t)d && DureeStandardProche(b, G, false) == b) {
                valeur = b;
            } else {
                int32_t dd = d;
                // A very short note with enough room is raised to G / 2: d = 5000 with G = 20160
                // is valued as 10080.
                if (d < G / 2 && G / 2 <= x.dureeQuantifiee && G / 2 <= b)
                    dd = G / 2;
                valeur = DureeStandardProche(dd, G, true);
            }
        } else {
            // Only the part past the bar line is rounded, so the part before it stays exact. A
            // start of 120960 with value 60000 and the bar ending at 161280 gives 40320 + 20160 =
            // 60480.
            const int64_t o = (int64_t)x.debutQuantifie + x.dureeQuantifiee - finMesure;
            if (o > 5039)
                valeur = x.dureeQuantifiee - (int32_t)o + DureeStandardProche((int32_t)o, G, false);
            else
                valeur = DureeStandardProche(x.dureeQuantifiee, G, false);
            if (DureeStandardProche(b, G, false) == b && abs(b - d) < abs(valeur - d))
                valeur = b;
        }

        // A value that is not a triplet value snaps the start again.
        if (!EstPuissance(valeur, 1680)) {
            int32_t v = 2520;
            while ((int64_t)v * 2 <= valeur)
                v *= 2;
            // The step now follows the chosen value: 30240 and 40320 both give 10080.
            int32_t pas = v > 20160 ? std::min(v / 4, 40320) : v / 2;
            pas = std::max(1, std::min(pas, s));
            const int32_t q = x.debutQuantifie;
            if (q % pas) {
                const int32_t bas = q - q % pas, haut = bas + pas;
                int32_t t = (q - bas) < 2 * (haut - q) ? bas : haut;
                // Rounding down must not land on or before the previous cluster's start, or within
                // 2519 after it, which would merge the two; the cluster then goes up instead.
                if (t == bas && precedente >= 0 && bas - liste[precedente].debutQuantifie <= 2519)
                    t = haut;
                PlaceOuAvant(liste, n, k, t, pas);
            }
        }
        // Only the cluster's first record takes this value; the others keep theirs until the final
        // pass.
        FixeDureeQuantifiee(h, k, valeur);

        // Pulling the next cluster onto this one's end. A value cut at the
        // bar line while the note sounds on past it ends at the line, not
        // where the player let go: the next cluster is not pulled back to
        // that line but placed on its own (else a note played after one
        // held over the line lands on the line).
        if (k1 < n) {
            EvenementTrie &y = liste[k1];
            const int32_t fin = x.debutQuantifie + x.dureeQuantifiee;
            const int32_t dy = DebutJoue(y);
            const Boolean coupeeALaBarre = fin == FinMesureApres(partition, x.debutQuantifie) &&
                                           (int64_t)DebutJoue(x) + d - fin > 5039;
            // A small overlap pushes the next cluster later, a small gap pulls it earlier. If
            // PlaceGrappe refuses, its start stays -1 and its own turn puts it on the grid.
            if (fin > dy && fin - dy < g / 2 && fin - dy < DureeJouee(y) / 2 && fin - dy < y.dureeQuantifiee / 2)
                PlaceGrappe(liste, n, k1, fin);
            else if (y.debutQuantifie < 0 && fin < dy && dy - fin < g && dy - fin < DureeJouee(y) &&
                     dy - fin < y.dureeQuantifiee && !coupeeALaBarre)
                PlaceGrappe(liste, n, k1, fin);
        }
        precedente = k;
        k = k1;
    }

    // Final pass: values that fill up to the next cluster or the bar line.
    for (int32_t k = premier; k < n;) {
        const int32_t k1 = FinGrappe(liste, n, k);
        for (int32_t j = k; j < k1; j++) {
            EvenementTrie &e = liste[j];
            const int32_t d = std::max(1, DureeJouee(e));
            const int32_t finMesure = FinMesureApres(partition, e.debutQuantifie);
            const int32_t b = finMesure - e.debutQuantifie;
            // Both distances use quantised starts, so this pass must follow the placing of all
            // clusters. For the last cluster, a equals b.
            const int32_t a = k1 < n ? liste[k1].debutQuantifie - e.debutQuantifie : b;
            if (e.dureeQuantifiee == a)
                continue;
            Boolean fait = false;
            if (e.dureeQuantifiee != b) {
                // The a > d / 10 test also rejects a zero or negative distance, when two clusters
                // ended up on one start or out of order.
                if ((int64_t)a <= 4 * (int64_t)d && a < d + G && a > d / 10 && a > d - G && EstValeurStandard(a)) {
                    e.dureeQuantifiee = Normalise(a, d);
                    fait = true;
                } else if (d < G && (int64_t)G <= 4 * (int64_t)d &&
                           (EstPuissance(G, 5040) || EstPuissance(G, 7560) || EstPuissance(G, 3360) ||
                            EstPuissance(G, 8820))) {
                    e.dureeQuantifiee = Normalise(G, d);
                    fait = true;
                }
            }
            // Cutting at the bar line is tried only when the next cluster starts beyond it and
            // neither replacement above was made.
            if (!fait && a > b && (int64_t)b < 4 * (int64_t)d && b < d + G && b < d / 2 && b > d - G &&
                EstValeurStandard(b))
                e.dureeQuantifiee = Normalise(b, d);
        }
        k = k1;
    }

    for (int32_t k = premier; k < n; k++) {
        EvenementTrie &e = liste[k];
        if (e.groupe == 0)
            e.element.nolet[0] = e.dureeQuantifiee % 9 == 0 ? 17 : 35;
    }
}
