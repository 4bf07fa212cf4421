// Quantisation of performed notes: sorted event lists, the grid placement
// of clusters of notes, note values chosen among the standard ones and
// triplets, and the rebuild of a staff from its quantised list.
#include "BreQuantification.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BreGroupesLies.h"
#include "BreSelection.h"
#include "BreTempo.h"
#include "Collections.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cmath>
#include <stdlib.h>
#include <string.h>
#include <vector>

ReglagesQuantification gReglagesQuantification = {3, 0, 0, 100, 0, 0};

static int32_t sEchecInsertion = 0;

enum : uint16_t { kMarqueTenuto = 59, kMarqueStaccato = 60 };
enum : uint8_t { kPlacementMarqueQuantifiee = 64, kAppogiatureQuantifiee = 2 };

void SetEchecInsertionQuantification(int32_t n) { sEchecInsertion = n; }

void InitReglagesQuantification(ReglagesQuantification *reglages)
{
    if (!reglages)
        return;
    memset(reglages, 0, sizeof *reglages);
    reglages->puissance = kPuissanceQuantificationDefaut;
    reglages->tailleAppogiature = 100;
}

void InitReglagesQuantification(void) { InitReglagesQuantification(&gReglagesQuantification); }

// ---------------------------------------------------------------------------
// Values

// A value brought within [d / 4, 32 d] by octaves.
static int32_t Normalise(int32_t v, int32_t d)
{
    if (v <= 0)
        v = 1;
    if (d < 1)
        d = 1;
    while (v < d / 4 && v < (1 << 29))
        v *= 2;
    while ((int64_t)v > 32 * (int64_t)d && v > 1)
        v /= 2;
    return v;
}

int32_t DureeStandardProche(int32_t d, int32_t G, Boolean depuisCrocheePointee)
{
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
            if (e < erreur) {
                erreur = e;
                meilleure = c;
            }
        }
    }
    int64_t c = depuisCrocheePointee ? 30240 : (meilleure <= 241920 ? meilleure * 3 / 4 : 0);
    for (; c > 0 && c <= 241920 && c < m; c *= 2) {
        int64_t e = llabs((int64_t)d - c);
        if (c < 40320)
            e *= 2;
        if (c < 20160)
            e *= 2;
        if (e < erreur) {
            erreur = e;
            meilleure = (int32_t)c;
        }
    }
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

void TrieEvenements(EvenementTrie *liste, int32_t n)
{
    std::sort(liste, liste + n, [](const EvenementTrie &a, const EvenementTrie &b) {
        if ((a.groupe != 0) != (b.groupe != 0))
            return a.groupe != 0;
        if (a.debut != b.debut)
            return a.debut < b.debut;
        return a.position < b.position;
    });
}

// ---------------------------------------------------------------------------
// Clusters

struct Grappes {
    EvenementTrie *liste;
    int32_t n;
    std::vector<int32_t> premiers; // first record of each cluster, then n
};

static int32_t FinGrappe(const Grappes &g, size_t c) { return g.premiers[c + 1]; }

// Moves the quantised start of cluster c to t; false when a record of it
// would end less than 2520 after t.
static Boolean PlaceGrappe(Grappes &g, size_t c, int32_t t)
{
    for (int32_t k = g.premiers[c]; k < FinGrappe(g, c); k++) {
        const EvenementTrie &e = g.liste[k];
        if ((int64_t)e.debut + e.dureeQuantifiee - t < 2520)
            return false;
    }
    for (int32_t k = g.premiers[c]; k < FinGrappe(g, c); k++) {
        EvenementTrie &e = g.liste[k];
        const int32_t d = e.debut + e.dureeQuantifiee - t;
        e.dureeQuantifiee = Normalise(d == 0 ? 1 : d, e.duree);
        e.debutQuantifie = t;
    }
    return true;
}

static void PlaceOuAvant(Grappes &g, size_t c, int32_t t, int32_t pas)
{
    if (!PlaceGrappe(g, c, t))
        for (int32_t k = g.premiers[c]; k < FinGrappe(g, c); k++)
            g.liste[k].debutQuantifie = std::max(0, t - pas);
}

static int32_t FinMesureApres(PartitionHdl partition, int32_t t)
{
    const int32_t m = GetMesureAuTemps(partition, (uint32_t)std::max(0, t));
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
    return (q & (q - 1)) == 0;
}

static Boolean EstValeurStandard(int32_t v)
{
    return EstPuissance(v, 2520) || EstPuissance(v, 3780) || EstPuissance(v, 1680) || EstPuissance(v, 4410);
}

// Milliseconds that d ticks last at the tempo in force at t.
static double Millisecondes(PartitionHdl partition, int32_t t, int64_t d)
{
    float tempo = partition ? GetTempoMoment(partition, t) : 120.0f;
    if (!(tempo > 0.0f))
        tempo = 120.0f;
    return (double)d * 60000.0 / ((double)tempo * 40320.0);
}

// Very short notes played just before a long one become its grace notes:
// each gets the long note's entry position as its group, and the long note
// takes their time and starts where the first of them did. The list ends
// sorted, grace notes first.
static void GroupeAppogiatures(PartitionHdl partition, EvenementTrie *liste, int32_t n, int32_t taille)
{
    for (int32_t k = 0; k < n; k++) {
        liste[k].groupe = 0;
        liste[k].position = k + 1;
    }
    TrieEvenements(liste, n);
    for (int32_t k = 0; k < n; k++) {
        if (liste[k].groupe != 0)
            continue;
        const int32_t t = liste[k].debut;
        if (Millisecondes(partition, t, liste[k].duree) > taille)
            continue;
        int32_t j = k;
        while (j - k < 16 && j + 1 < n && liste[j].debut < liste[j + 1].debut &&
               Millisecondes(partition, t, liste[j].duree) < taille &&
               Millisecondes(partition, t, (int64_t)liste[j + 1].debut - liste[j].debut) < taille)
            j++;
        if (j == k || j >= n || Millisecondes(partition, t, liste[j].duree) < taille)
            continue;
        for (int32_t g = k; g < j; g++)
            liste[g].groupe = liste[j].position;
        k = j - 1;
    }
    // The long note takes the time of the grace notes before it.
    for (int32_t k = 1; k < n; k++) {
        if (liste[k].groupe != 0 || liste[k - 1].groupe == 0)
            continue;
        int32_t g = k;
        int64_t duree = liste[k].duree;
        while (g > 0 && liste[g - 1].groupe != 0) {
            g--;
            duree += liste[g].duree;
        }
        liste[k].duree = (int32_t)std::min<int64_t>(duree, INT32_MAX / 64);
        liste[k].debut = liste[g].debut;
    }
    TrieEvenements(liste, n);
}

void QuantifieEvenements(PartitionHdl partition, EvenementTrie *liste, int32_t n, Boolean batterie)
{
    if (!liste || n <= 0)
        return;
    const ReglagesQuantification &r = gReglagesQuantification;
    const int32_t p = std::max<int32_t>(0, std::min<int32_t>(r.puissance, 8));
    const int32_t G = std::max<int32_t>(5040, 5040 << p);
    const int32_t g = std::min(G, 40320);
    const int32_t s = p != 0 ? 40320 : g;

    if (batterie)
        for (int32_t k = 0; k < n; k++)
            liste[k].duree = std::min(liste[k].duree, 40320);
    if (r.appogiature && !batterie)
        GroupeAppogiatures(partition, liste, n, r.tailleAppogiature);

    int32_t premier = 0;
    while (premier < n && liste[premier].groupe != 0)
        premier++;
    for (int32_t k = premier; k < n; k++)
        liste[k].debutQuantifie = -1;

    // Records that start together.
    Grappes gr{liste, n, {}};
    for (int32_t k = premier; k < n; k++) {
        const Boolean rejoint = !gr.premiers.empty() && liste[k].debut - liste[gr.premiers.back()].debut < 5040 &&
                                liste[k].debut - liste[gr.premiers.back()].debut < g &&
                                liste[k].debut - liste[k - 1].debut <= 5039;
        if (!rejoint)
            gr.premiers.push_back(k);
        liste[k].grappe = (int32_t)gr.premiers.size();
    }
    const size_t nbGrappes = gr.premiers.size();
    gr.premiers.push_back(n);
    for (size_t c = 0; c < nbGrappes; c++) {
        for (int32_t k = gr.premiers[c]; k < FinGrappe(gr, c); k++) {
            EvenementTrie &e = liste[k];
            int32_t v = c + 1 < nbGrappes ? liste[gr.premiers[c + 1]].debut - e.debut : e.duree;
            v = Normalise(v == 0 ? 1 : v, e.duree);
            if (e.groupe == 0 && v < 2520)
                v = Normalise(2520, e.duree);
            e.dureeQuantifiee = v;
        }
    }

    // Main pass, cluster by cluster.
    for (size_t c = 0; c < nbGrappes; c++) {
        EvenementTrie &x = liste[gr.premiers[c]];
        const int32_t d = std::max(1, x.duree);
        if (x.debutQuantifie < 0) {
            const int32_t dRef = abs(x.dureeQuantifiee - d) < G ? x.dureeQuantifiee : d;
            int32_t pas = s;
            while (pas > dRef / 2 && pas > 1)
                pas /= 2;
            const int32_t t = x.debut;
            const int32_t reste = t % pas;
            int32_t placee = t;
            if (reste) {
                const int32_t distance = pas - reste;
                const int32_t bas = t - reste;
                if (reste < distance)
                    placee = bas;
                else if (reste < 2 * distance)
                    placee = (bas / pas) % 2 == 0 ? bas : bas + pas;
                else
                    placee = bas + pas;
            }
            PlaceOuAvant(gr, c, placee, pas);
        }

        if (r.triolet && c + 2 < nbGrappes) {
            int32_t T3 = 53760;
            if (x.dureeQuantifiee >= 71680)
                T3 = 107520;
            else
                while (T3 > 1 && (int64_t)T3 * 2 / 3 > x.dureeQuantifiee)
                    T3 /= 2;
            const int32_t tolerance = T3 / 16;
            const EvenementTrie &y = liste[gr.premiers[c + 1]];
            const EvenementTrie &z = liste[gr.premiers[c + 2]];
            const int64_t cible = (int64_t)x.debut + 3 * (int64_t)T3;
            const Boolean finZ = llabs((int64_t)z.debut + z.duree - cible) < tolerance ||
                                 llabs((int64_t)z.debut + z.dureeQuantifiee - cible) < tolerance;
            if (tolerance > 0 && abs(y.dureeQuantifiee - T3) < tolerance &&
                (abs(z.duree - T3) < tolerance || abs(z.dureeQuantifiee - T3) < tolerance) && finZ) {
                const int32_t debut = x.debutQuantifie;
                for (size_t j = 0; j < 3; j++) {
                    for (int32_t k = gr.premiers[c + j]; k < FinGrappe(gr, c + j); k++) {
                        EvenementTrie &e = liste[k];
                        e.debutQuantifie = debut + (int32_t)j * T3;
                        e.dureeQuantifiee = Normalise(T3, e.duree);
                        e.element.nolet[1] = (uint8_t)((e.element.nolet[1] | 0x02) & ~0x04);
                    }
                }
                x.element.nolet[0] = 35;
                c += 2;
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
            if (b >= lo && b <= hi && (int64_t)b * 4 > 3 * (int64_t)d && DureeStandardProche(b, G, false) == b) {
                valeur = b;
            } else {
                int32_t dd = d;
                if (d < G / 2 && G / 2 <= x.dureeQuantifiee && G / 2 <= b)
                    dd = G / 2;
                valeur = DureeStandardProche(dd, G, true);
            }
        } else {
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
            int32_t pas = v > 20160 ? std::min(v / 4, 40320) : v / 2;
            pas = std::max(1, std::min(pas, s));
            const int32_t q = x.debutQuantifie;
            if (q % pas) {
                const int32_t bas = q - q % pas, haut = bas + pas;
                int32_t t = (q - bas) < 2 * (haut - q) ? bas : haut;
                if (t == bas && c > 0 && bas - liste[gr.premiers[c - 1]].debutQuantifie <= 2519)
                    t = haut;
                PlaceOuAvant(gr, c, t, pas);
            }
        }
        x.dureeQuantifiee = Normalise(valeur, d);

        // Pulling the next cluster onto this one's end.
        if (c + 1 < nbGrappes) {
            EvenementTrie &y = liste[gr.premiers[c + 1]];
            const int32_t fin = x.debutQuantifie + x.dureeQuantifiee;
            if (fin > y.debut && fin - y.debut < g / 2 && fin - y.debut < y.duree / 2 &&
                fin - y.debut < y.dureeQuantifiee / 2)
                PlaceGrappe(gr, c + 1, fin);
            else if (y.debutQuantifie < 0 && fin < y.debut && y.debut - fin < g && y.debut - fin < y.duree &&
                     y.debut - fin < y.dureeQuantifiee)
                PlaceGrappe(gr, c + 1, fin);
        }
    }

    // Final pass: values that fill up to the next cluster or the bar line.
    for (size_t c = 0; c < nbGrappes; c++) {
        for (int32_t k = gr.premiers[c]; k < FinGrappe(gr, c); k++) {
            EvenementTrie &e = liste[k];
            const int32_t d = std::max(1, e.duree);
            const int32_t finMesure = FinMesureApres(partition, e.debutQuantifie);
            const int32_t b = finMesure - e.debutQuantifie;
            const int32_t a = c + 1 < nbGrappes ? liste[gr.premiers[c + 1]].debutQuantifie - e.debutQuantifie : b;
            if (e.dureeQuantifiee == a)
                continue;
            Boolean fait = false;
            if (e.dureeQuantifiee != b) {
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
            if (!fait && a > b && (int64_t)b < 4 * (int64_t)d && b < d + G && b < d / 2 && b > d - G &&
                EstValeurStandard(b))
                e.dureeQuantifiee = Normalise(b, d);
        }
    }

    for (int32_t k = premier; k < n; k++) {
        EvenementTrie &e = liste[k];
        if (e.groupe == 0)
            e.element.nolet[0] = e.dureeQuantifiee % 9 == 0 ? 17 : 35;
    }
}

// ---------------------------------------------------------------------------
// Staves

Boolean QuantifieListe(PartitionHdl partition, EvenementTrie *liste, int32_t n, Boolean batterie)
{
    if (!liste || n < 1)
        return true;
    TrieEvenements(liste, n);
    QuantifieEvenements(partition, liste, n, batterie);
    return true;
}

// The coarse length of a note played d ticks.
static int32_t DureeGrossiere(int32_t d)
{
    enum { kDoubleCroche = 10080 };
    // A note without length still takes the shortest step: a zero length
    // would drop it from the rebuilt staff.
    const int64_t D = d > 0 ? d : 1, quart = D / 4, plafond = 32 * D;
    int64_t c = D / kDoubleCroche * kDoubleCroche;
    if (c == 0) {
        c = quart < 2 ? 1 : 2;
        if (c == 1) {
            int64_t r = kDoubleCroche;
            while (r > plafond && r > 1)
                r /= 2;
            return (int32_t)r;
        }
    }
    while (c < quart)
        c *= 2;
    while (c > plafond && c > 1)
        c /= 2;
    if (c >= kDoubleCroche)
        return (int32_t)c;
    int64_t r = kDoubleCroche;
    if (quart > kDoubleCroche) {
        while (r < quart)
            r *= 2;
        if (r > plafond)
            r /= 2;
    }
    while (r > plafond && r > 1)
        r /= 2;
    return (int32_t)r;
}

Boolean QuantifieGrossierement(PartitionHdl partition, EvenementTrie *liste, int32_t n)
{
    (void)partition;
    for (int32_t k = 0; liste && k < n; k++) {
        EvenementTrie &ev = liste[k];
        const int32_t debut = ev.debut > 0 ? ev.debut : 0;
        ev.debutQuantifie = debut / 2520 * 2520;
        ev.dureeQuantifiee = DureeGrossiere(ev.duree);
    }
    return true;
}

static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// The bars where a rebuilt staff holds tuplet values beam their tuplets by
// beat group, so that a triplet reads as one bracket over its three notes
// (quarter triplets included), and the staff's beams are decided again for
// the new values.
static void RegroupeNoletsPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!(*portee)->elements)
        return;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = Elements(portee)[i];
        if (e.hauteur < 0 || (e.nolet[0] & 0x0F) < 2)
            continue;
        const int32_t m = GetMesureAuTemps(partition, GetTempsElement(portee, i));
        if (m >= 0 && m < (*partition)->nbMesures && !GetNoletsParGroupesMesure(partition, m))
            SetNoletsParGroupesMesure(partition, (int16_t)m, 1);
    }
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        Elements(portee)[i].marqueTravail = 1;
    if ((*portee)->nbElements > 0)
        RecalculeGroupesElements(portee, 1);
}

// The records of the notes among elements [i0, i1) of a staff, their
// performed starts counted from `base`, sorted.
static std::vector<EvenementTrie> ConstruitListe(PorteeHdl portee, int32_t i0, int32_t i1, uint32_t base)
{
    std::vector<EvenementTrie> liste;
    for (int32_t i = i0; i < i1; i++) {
        const EltPortee e = Elements(portee)[i];
        if (e.hauteur < 0)
            continue;
        EvenementTrie ev;
        memset(&ev, 0, sizeof ev);
        ev.element = e;
        const int64_t decalage = MulDivArrondi((int32_t)e.decalageArpege, 40320, 256);
        ev.debut = (int32_t)std::max<int64_t>(0, (int64_t)GetTempsElement(portee, i) - base + decalage);
        int64_t joue = (int64_t)e.duree * (int64_t)(e.longueurJouee) / 100;
        if (joue < 0)
            joue = 40320;
        ev.duree = (int32_t)std::min<int64_t>(joue, INT32_MAX / 64);
        ev.element.duree = (uint32_t)ev.duree;
        ev.element.longueurJouee = 100.0f;
        ev.element.decalageArpege = 0.0f;
        ev.element.debut = (uint32_t)ev.debut;
        ev.position = (int32_t)liste.size() + 1;
        liste.push_back(ev);
    }
    TrieEvenements(liste.data(), (int32_t)liste.size());
    return liste;
}

// Writes the placed records back into a staff from `base` (rounded to the
// nearest 2520), each at its quantised start with its quantised value,
// keeping the performed start as its play offset and the performed length
// as its play length. False when an insertion fails.
static Boolean EcritListe(PorteeHdl portee, const std::vector<EvenementTrie> &liste, uint32_t base)
{
    const TypePortee type = (*portee)->type;
    const int64_t origine = ((int64_t)base + 1260) / 2520 * 2520;
    int32_t compte = 0;
    for (const EvenementTrie &ev : liste) {
        if (ev.groupe != 0 || ev.debutQuantifie < 0 || ev.dureeQuantifiee <= 0)
            continue;
        EltPortee e = ev.element;
        e.duree = (uint32_t)ev.dureeQuantifiee;
        e.debut = kPasDeDebut;
        e.drapeaux &= (uint8_t)~kDrapeauAccord;
        const int32_t decalage = MulDivArrondi(ev.debut - ev.debutQuantifie, 256, 40320);
        e.decalageArpege = (float)decalage;
        // Playback keeps the performed length as a share of the written
        // value; a drum stroke plays its written value.
        if (type == kPorteeBatterie || type == kPorteeRythme) {
            e.longueurJouee = 100.0f;
        } else {
            const int32_t pourcentage = MulDivArrondi(ev.duree, 100, ev.dureeQuantifiee);
            e.longueurJouee = pourcentage > 2 ? (float)pourcentage : 2.0f;
        }
        ++compte;
        const int64_t t = origine + ev.debutQuantifie;
        if ((sEchecInsertion && compte == sEchecInsertion) || t > UINT32_MAX ||
            InsereNote(portee, &e, (uint32_t)t, 1) < 0)
            return false;
    }
    return true;
}

// The element written for a record: its pitch at its quantised time; -1
// when none.
static int32_t ElementEcrit(PorteeHdl portee, const EvenementTrie &ev, int64_t origine)
{
    const int64_t t64 = origine + ev.debutQuantifie;
    if (ev.debutQuantifie < 0 || t64 > UINT32_MAX)
        return -1;
    const uint32_t t = (uint32_t)t64;
    int32_t debut = std::min(std::max(0, GetElementAuTemps(portee, t)), (*portee)->nbElements);
    while (debut > 0 && GetTempsElement(portee, debut - 1) >= t)
        debut--;
    for (int32_t i = debut; i < (*portee)->nbElements; i++) {
        const uint32_t ti = GetTempsElement(portee, i);
        if (ti > t)
            break;
        if (ti == t && Elements(portee)[i].hauteur == ev.element.hauteur)
            return i;
    }
    return -1;
}

// Once the whole list is written: a note played much shorter than its
// value reads staccato, one held much longer tenuto, when asked (not on
// drum staves).
static void MarqueArticulations(PorteeHdl portee, const std::vector<EvenementTrie> &liste, uint32_t base)
{
    const ReglagesQuantification &r = gReglagesQuantification;
    const TypePortee type = (*portee)->type;
    if ((!r.staccato && !r.tenuto) || type == kPorteeBatterie || type == kPorteeRythme)
        return;
    const int64_t origine = ((int64_t)base + 1260) / 2520 * 2520;
    for (const EvenementTrie &ev : liste) {
        if (ev.groupe != 0 || ev.debutQuantifie < 0 || ev.dureeQuantifiee <= 0)
            continue;
        const float rapport = (float)ev.duree / (float)ev.dureeQuantifiee;
        const uint16_t genre = r.staccato && rapport < 0.5f ? kMarqueStaccato
                               : r.tenuto && rapport > 2.0f ? kMarqueTenuto
                                                            : 0;
        if (!genre)
            continue;
        const int32_t i = ElementEcrit(portee, ev, origine);
        if (i < 0)
            continue;
        const AttributsElement *a = GetAttributsElementIndex(portee, i);
        if (!a || !ChercheMarqueElement(a, genre, nullptr))
            AjouteMarqueElement(portee, i, genre, 0, 0, kPlacementMarqueQuantifiee, false);
    }
}

// The length class of a grace note played d ticks when its group's grace
// length is L ticks: 0 for L, 1 for L / 2, 2 for L / 3, 3 for L / 4,
// whichever is nearest, the longer on equal distances.
static uint8_t ClasseAppogiature(int64_t d, int64_t L)
{
    uint8_t classe = 0;
    int64_t meilleure = std::min<int64_t>(llabs(d - L), 40320);
    for (uint8_t k = 1; k <= 3; k++) {
        const int64_t e = llabs(d - L / (k + 1));
        if (e < meilleure) {
            meilleure = e;
            classe = k;
        }
    }
    return classe;
}

// Once the whole list is written: the grace notes go into the slots of
// the notes they lean on, which play them before themselves.
static void MarqueAppogiatures(PorteeHdl portee, const std::vector<EvenementTrie> &liste, uint32_t base)
{
    const int64_t origine = ((int64_t)base + 1260) / 2520 * 2520;
    // A grace note is no element any more: its own attachment goes.
    for (const EvenementTrie &g : liste)
        if (g.groupe != 0 && g.element.attributs != kPasDAttribut)
            LibereAttributsElement(portee, (int16_t)g.element.attributs);
    std::vector<int32_t> faites; // the main notes whose grace length is set
    for (const EvenementTrie &g : liste) {
        if (g.groupe == 0)
            continue;
        const EvenementTrie *principale = nullptr;
        for (const EvenementTrie &ev : liste)
            if (ev.groupe == 0 && ev.position == g.groupe)
                principale = &ev;
        if (!principale)
            continue;
        const int32_t i = ElementEcrit(portee, *principale, origine);
        if (i < 0)
            continue;
        if (std::find(faites.begin(), faites.end(), principale->position) == faites.end()) {
            // The group's longest grace note gives the grace length.
            int32_t longue = 0;
            for (const EvenementTrie &autre : liste)
                if (autre.groupe == g.groupe)
                    longue = std::max(longue, autre.duree);
            if (GetOuCreeAttributsElement(portee, i) < 0)
                continue;
            if (AttributsElement *a = GetAttributsElementIndex(portee, i))
                a->reglagesChiffrage = (uint16_t)std::min(65535, std::max(1, MulDivArrondi(longue + 315, 256, 40320)));
            faites.push_back(principale->position);
        }
        const int32_t ecart = (int32_t)g.element.hauteur - (int32_t)principale->element.hauteur;
        if (ecart < -127 || ecart > 127)
            continue;
        const int16_t slot = GetMarqueElement(portee, i, 0, (int8_t)ecart, kAppogiatureQuantifiee, false, -1);
        AttributsElement *a = slot >= 0 ? GetAttributsElementIndex(portee, i) : nullptr;
        if (!a)
            continue;
        const int64_t L = MulDivArrondi(a->reglagesChiffrage, 40320, 256);
        a->chiffres[slot].octet5 = ClasseAppogiature(g.duree, L);
        a->chiffres[slot].octet6 =
            g.element.velocite == principale->element.velocite ? 0xFF : (uint8_t)g.element.velocite;
    }
}

namespace {
// A staff's element list as it was, to put back when a rebuild fails.
struct CopiePortee {
    std::vector<char> octets;
    int32_t n = 0;
};
} // namespace

static Boolean GardePortee(PorteeHdl portee, CopiePortee *copie)
{
    Handle h = (*portee)->elements;
    const Size taille = h ? GetTailleHandle(h) : 0;
    if (taille <= 0)
        return false;
    copie->octets.assign((const char *)*h, (const char *)*h + taille);
    copie->n = (*portee)->nbElements;
    return true;
}

// Puts every byte back; the attachments were kept out of the removal, so
// the elements put back own them again.
static void RemetPortee(PorteeHdl portee, const CopiePortee &copie)
{
    Handle h = (*portee)->elements;
    const Size taille = (Size)copie.octets.size();
    RetailleHandle(h, taille);
    if (MemError() == noErr && GetTailleHandle(h) == taille) {
        memcpy(*h, copie.octets.data(), (size_t)taille);
        (*portee)->nbElements = copie.n;
    }
    // The elements' own start times came back with them; the staff's
    // lookup cache may point into the list that failed.
    (*portee)->cacheIndexElement = 0;
    (*portee)->cacheTempsElement = 0;
}

// The attachments of elements [i0, i1) go with the records: the elements
// let go of them so that removing the elements does not free them.
static void DetacheAttributs(PorteeHdl portee, int32_t i0, int32_t i1)
{
    for (int32_t i = i0; i < i1; i++)
        Elements(portee)[i].attributs = kPasDAttribut;
}

// ---------------------------------------------------------------------------
// Time maps of rebuilt staves

namespace {
const CollectionTag kTagTempsQuantifies = TELO_FOURCC('t', 'q', 'p', 'h');
const int32_t kIdTempsQuantifies = 1;
struct PaireTemps {
    int32_t joue, quantifie;
};
} // namespace

static std::vector<PaireTemps> TableTemps(PorteeHdl portee)
{
    std::vector<PaireTemps> table;
    if (!portee || !(*portee)->donneesExtra)
        return table;
    int32_t taille = 0;
    if (GetCollectionItem((*portee)->donneesExtra, kTagTempsQuantifies, kIdTempsQuantifies, &taille, nullptr) !=
            noErr ||
        taille <= 0 || taille % (int32_t)sizeof(PaireTemps))
        return table;
    table.resize((size_t)taille / sizeof(PaireTemps));
    if (GetCollectionItem((*portee)->donneesExtra, kTagTempsQuantifies, kIdTempsQuantifies, &taille, table.data()) !=
        noErr)
        table.clear();
    return table;
}

void LibereTableTempsQuantifies(PorteeHdl portee)
{
    if (portee && (*portee)->donneesExtra)
        RemoveCollectionItem((*portee)->donneesExtra, kTagTempsQuantifies, kIdTempsQuantifies);
}

void LibereTablesTempsQuantifiesPartition(PartitionHdl partition)
{
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++)
        LibereTableTempsQuantifies((*partition)->portees[s]);
}

// The pairs (performed start, quantised start) of a rebuilt staff, both
// rising, from its first note that is not a grace note.
static void EnregistreTableTemps(PorteeHdl portee, const std::vector<EvenementTrie> &liste)
{
    LibereTableTempsQuantifies(portee);
    std::vector<PaireTemps> table;
    PaireTemps derniere = {-9999, -9999};
    for (const EvenementTrie &ev : liste) {
        if (ev.groupe != 0 || ev.debutQuantifie < 0)
            continue;
        if (ev.debut > derniere.joue && ev.debutQuantifie > derniere.quantifie) {
            derniere = {ev.debut, ev.debutQuantifie};
            table.push_back(derniere);
        }
    }
    if (table.empty())
        return;
    if (!(*portee)->donneesExtra) {
        Collection c = NewCollection();
        if (!c)
            return;
        (*portee)->donneesExtra = c;
    }
    AddCollectionItem((*portee)->donneesExtra, kTagTempsQuantifies, kIdTempsQuantifies,
                      (int32_t)(table.size() * sizeof(PaireTemps)), table.data());
}

int32_t GetTempsAvantQuantification(PorteeHdl portee, int32_t t)
{
    const std::vector<PaireTemps> table = TableTemps(portee);
    if (table.empty())
        return t;
    size_t k = 0;
    while (k < table.size() && table[k].quantifie < t)
        k++;
    if (k == 0)
        return table[0].quantifie > 0 ? MulDivArrondi(table[0].joue, t, table[0].quantifie) : 0;
    if (k == table.size()) {
        const PaireTemps &d = table.back();
        return t <= d.quantifie ? d.joue : (int32_t)std::min<int64_t>((int64_t)d.joue + t - d.quantifie, INT32_MAX);
    }
    const PaireTemps &a = table[k - 1], &b = table[k];
    if (b.quantifie <= a.quantifie)
        return a.joue;
    return a.joue + MulDivArrondi(b.joue - a.joue, t - a.quantifie, b.quantifie - a.quantifie);
}

int32_t ConvertitTempsPortee(PorteeHdl portee, int32_t temps) { return GetTempsAvantQuantification(portee, temps); }

Boolean QuantifiePortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee || !(*portee)->elements || (*portee)->nbElements <= 0)
        return true;
    CopiePortee copie;
    if (!GardePortee(portee, &copie))
        return true;
    std::vector<EvenementTrie> liste = ConstruitListe(portee, 0, (*portee)->nbElements, 0);
    if (liste.empty())
        return true;
    const TypePortee type = (*portee)->type;
    QuantifieEvenements(partition, liste.data(), (int32_t)liste.size(),
                        type == kPorteeBatterie || type == kPorteeRythme);

    DetacheAttributs(portee, 0, (*portee)->nbElements);
    InvalideTempsElements(portee, 0);
    (*portee)->nbElements = 0;
    if (!EcritListe(portee, liste, 0)) {
        RemetPortee(portee, copie);
        return false;
    }
    InvalideTempsElements(portee, 0);
    MarqueArticulations(portee, liste, 0);
    MarqueAppogiatures(portee, liste, 0);
    EnregistreTableTemps(portee, liste);
    RegroupeNoletsPortee(partition, portee);
    return true;
}

Boolean QuantifiePlagePortee(PartitionHdl partition, PorteeHdl portee, uint32_t debut, uint32_t fin)
{
    if (!partition || !portee || !(*portee)->elements || (*portee)->nbElements <= 0 || fin <= debut)
        return true;
    // The elements that start in the range.
    const int32_t n = (*portee)->nbElements;
    int32_t i0 = 0;
    while (i0 < n && GetTempsElement(portee, i0) < debut)
        i0++;
    int32_t i1 = i0;
    while (i1 < n && GetTempsElement(portee, i1) < fin)
        i1++;
    if (i1 <= i0)
        return true;
    const uint32_t a = GetTempsElement(portee, i0);
    const uint32_t b = i1 < n ? GetTempsElement(portee, i1) : GetTempsElement(portee, i1 - 1) + Elements(portee)[i1 - 1].duree;
    CopiePortee copie;
    if (!GardePortee(portee, &copie))
        return true;
    std::vector<EvenementTrie> liste = ConstruitListe(portee, i0, i1, debut);
    if (liste.empty())
        return true;
    const TypePortee type = (*portee)->type;
    QuantifieEvenements(partition, liste.data(), (int32_t)liste.size(),
                        type == kPorteeBatterie || type == kPorteeRythme);

    // The range's time stays: rests hold it, and the notes go in over them.
    DetacheAttributs(portee, i0, i1);
    for (int32_t i = i1 - 1; i >= i0; i--)
        SupprimeElement(portee, i);
    InvalideTempsElements(portee, 0);
    Boolean ok = b <= a || InsereSilencesAuTemps(portee, i0, a, (int32_t)(b - a)) >= 0;
    InvalideTempsElements(portee, 0);
    if (ok)
        ok = EcritListe(portee, liste, debut);
    if (!ok) {
        RemetPortee(portee, copie);
        return false;
    }
    InvalideTempsElements(portee, 0);
    MarqueArticulations(portee, liste, debut);
    MarqueAppogiatures(portee, liste, debut);
    // Only part of the staff moved: a map of the whole staff would lie.
    LibereTableTempsQuantifies(portee);
    RegroupeNoletsPortee(partition, portee);
    return true;
}

// ---------------------------------------------------------------------------
// Staggered chords

// A play offset (256ths of a quarter) rounded to the nearest multiple of
// 16, halves away from zero.
static int32_t DecalageArrondi(float decalage)
{
    const double d = (double)decalage / 16.0;
    const double r = d < 0 ? -std::floor(-d + 0.5) : std::floor(d + 0.5);
    const double v = r * 16.0;
    return v > 1e8 ? 100000000 : v < -1e8 ? -100000000 : (int32_t)v;
}

static int32_t TicksDecalage(int32_t decalage) { return MulDivArrondi(decalage, 40320, 256); }

// One chord, elements [a, z] (z closes it); true when it was unfolded.
static Boolean DeplieAccord(PorteeHdl portee, int32_t a, int32_t z)
{
    const int32_t n = z - a + 1;
    const uint32_t D = Elements(portee)[z].duree;
    struct Membre {
        EltPortee e;
        int32_t decalage;
    };
    std::vector<Membre> v((size_t)n);
    for (int32_t k = 0; k < n; k++) {
        v[(size_t)k].e = Elements(portee)[a + k];
        v[(size_t)k].decalage = DecalageArrondi(v[(size_t)k].e.decalageArpege);
        v[(size_t)k].e.drapeaux &= (uint8_t)~kDrapeauAccord;
    }
    std::stable_sort(v.begin(), v.end(), [](const Membre &x, const Membre &y) { return x.decalage < y.decalage; });
    const int32_t premier = v[0].decalage;
    int64_t etapes = 0;
    Boolean etape = false;
    size_t debutEtape = 0;
    for (size_t k = 0; k + 1 < v.size(); k++) {
        if (v[k].decalage == v[k + 1].decalage) {
            v[k].e.drapeaux |= kDrapeauAccord;
            continue;
        }
        // A step ends here: it lasts until the next onset (a rest after it
        // lasts what is left of its own value).
        const Membre &suivant = v[k + 1];
        int64_t L = suivant.e.hauteur < 0 ? (int64_t)suivant.e.duree - TicksDecalage(v[k].decalage - premier)
                                           : (int64_t)TicksDecalage(suivant.decalage) - TicksDecalage(v[k].decalage);
        if (L < 1)
            L = 1;
        for (size_t j = debutEtape; j <= k; j++)
            v[j].e.duree = (uint32_t)L;
        etapes += L;
        etape = true;
        debutEtape = k + 1;
    }
    if (!etape)
        return false;
    for (Membre &m : v)
        m.e.decalageArpege = (float)premier;
    EltPortee &dernier = v.back().e;
    const int64_t total = etapes + dernier.duree;
    if (total < (int64_t)D) {
        // The last onset holds what is left of the chord's value.
        const uint32_t reste = (uint32_t)((int64_t)D - etapes);
        for (size_t j = debutEtape; j < v.size(); j++)
            if (v[j].e.duree < reste)
                v[j].e.duree = reste;
    } else if (total > (int64_t)D && etapes < (int64_t)D) {
        dernier.duree = (uint32_t)((int64_t)D - etapes);
    } else if (total > (int64_t)D) {
        // The steps alone outlast the chord: a rest after it gives up the
        // excess, or the chord stays.
        const int64_t exces = total - (int64_t)D;
        EltPortee *apres = z + 1 < (*portee)->nbElements ? &Elements(portee)[z + 1] : nullptr;
        if (!apres || apres->hauteur != kHauteurSilence || (int64_t)apres->duree <= exces)
            return false;
        apres->duree = (uint32_t)((int64_t)apres->duree - exces);
    }
    for (int32_t k = 0; k < n; k++)
        Elements(portee)[a + k] = v[(size_t)k].e;
    return true;
}

void DeplieAccordsDecales(PorteeHdl portee)
{
    if (!portee || !(*portee)->elements)
        return;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        if (!(Elements(portee)[i].drapeaux & kDrapeauAccord))
            continue;
        int32_t z = i;
        while (z < (*portee)->nbElements && (Elements(portee)[z].drapeaux & kDrapeauAccord))
            z++;
        if (z >= (*portee)->nbElements)
            break; // a chord left open at the end has no value
        DeplieAccord(portee, i, z);
        i = z;
    }
    InvalideTempsElements(portee, 0);
}

Boolean QuantifieSelection(PartitionHdl partition)
{
    if (!partition)
        return false;
    // A time range chosen over some staves: only what starts in it moves,
    // on the grid counted from the range's start.
    LongRect plage;
    GetSelectionPartition(partition, &plage);
    const Boolean parPlage = plage.right > plage.left && plage.right > 0 && plage.top >= 0 &&
                             plage.top < (*partition)->nbPortees;
    Boolean aucune = true;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        if ((*(*partition)->portees[s])->elementsSelectionnes)
            aucune = false;
    const uint8_t strict = Prefs.EditeMesureStrict;
    Prefs.EditeMesureStrict = 0;
    Boolean ok = true;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (parPlage ? (s < plage.top || s > plage.bottom) : (!aucune && !(*p)->elementsSelectionnes))
            continue;
        const TypePortee type = (*p)->type;
        if (type != kPorteeStandard && type != kPorteeBatterie && type != kPorteeRythme && type != kPorteeTablature)
            continue;
        const Boolean fait = parPlage ? QuantifiePlagePortee(partition, p, (uint32_t)std::max<int32_t>(0, plage.left),
                                                             (uint32_t)plage.right)
                                      : QuantifiePortee(partition, p);
        if (!fait)
            ok = false;
    }
    Prefs.EditeMesureStrict = strict;
    return ok;
}
