// The split of a staff's notes between two hands.
#include "RepartitionMains.h"

#include "Memory.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreCodecElements.h"
#include "Portees.h"
#include "TempsElements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const OSType kTagTable = TELO_FOURCC('t', 'a', 'b', 'n');
// Widest group one hand takes, and the notes a hand holds at most.
const float kEcartMax = 16, kOctave = 12;
const int32_t kNotesMainGauche = 5, kNotesMainDroite = 6;
const float kDoCentral = 60;
// Durations further apart than this (ticks) are not "similar".
const int64_t kEcartDurees = 10080;
// Tuplet notes have durations that are not multiples of this.
const uint32_t kModuleBinaire = 9;

int32_t NbEntrees(Handle t) { return t ? (int32_t)(GetHandleSize(t) / sizeof(EntreeRepartition)) : 0; }
EntreeRepartition *Entrees(Handle t) { return (EntreeRepartition *)*t; }

Boolean Reelle(const EntreeRepartition &e)
{
    return e.genre == kRepartitionTenue || e.genre == kRepartitionSeule;
}

Boolean Triolet(const EntreeRepartition &e) { return Reelle(e) && e.duree % kModuleBinaire != 0; }

struct Precedent {
    int32_t nbGauche = -1, nbDroite = -1;
    int32_t hautGauche = (int32_t)kDoCentral, basDroite = (int32_t)kDoCentral;
    Boolean trioletGauche = false, trioletDroite = false;
};

double PenaliteDurees(const EntreeRepartition *e, int32_t j, int32_t debut)
{
    return j > debut && std::llabs((int64_t)e[j].duree - (int64_t)e[j - 1].duree) > kEcartDurees ? 6 : 0;
}

double Score(const EntreeRepartition *e, int32_t i, int32_t s, int32_t k, Boolean octaves, const Precedent &p)
{
    const int32_t L = s - i, U = k - s;
    if (L > kNotesMainGauche || U > kNotesMainDroite)
        return 0;
    double B = 10000, B2 = 10010, M = 5000;
    if (L == p.nbGauche) {
        B += 7;
        B2 += 7;
        M += 3.5;
    }
    if (U == p.nbDroite) {
        B += 5;
        B2 += 5;
        M += 2.5;
    }
    double score = B;
    if (L > 0) {
        const float ecart = e[s - 1].hauteur - e[i].hauteur;
        if (ecart > kEcartMax)
            score = 0;
        else if (ecart < kOctave)
            score = B - ecart;
        else if (ecart == kOctave)
            score = octaves && Reelle(e[i]) && Reelle(e[s - 1]) ? (L == 2 ? B2 : B) : B - kOctave;
        else
            score = M;
        Boolean triolet = false;
        for (int32_t j = i; j < s; j++) {
            const double h = e[j].hauteur;
            if (h > kDoCentral)
                score -= 0.05 * (h - kDoCentral) * (h - kDoCentral);
            if (h > p.hautGauche)
                score -= 0.2 * (h - p.hautGauche) * (h - p.hautGauche);
            score -= PenaliteDurees(e, j, i);
            triolet = triolet || Triolet(e[j]);
        }
        if (triolet && p.trioletGauche)
            score += 100;
    }
    if (U > 0) {
        const float ecart = e[k - 1].hauteur - e[s].hauteur;
        if (ecart > kEcartMax)
            score = 0;
        else if (ecart <= kOctave)
            score -= ecart;
        else
            score /= 2;
        Boolean triolet = false;
        for (int32_t j = s; j < k; j++) {
            const double h = e[j].hauteur;
            if (h < kDoCentral)
                score -= 0.05 * (kDoCentral - h) * (kDoCentral - h);
            if (h < p.basDroite)
                score -= 0.2 * (p.basDroite - h) * (p.basDroite - h);
            score -= PenaliteDurees(e, j, s);
            triolet = triolet || Triolet(e[j]);
        }
        if (L > 0)
            score += 0.2 * (e[s].hauteur - e[s - 1].hauteur);
        if (triolet && p.trioletDroite)
            score += 100;
    }
    if (L == 0 || U == 0)
        score -= 8;
    return score;
}

// The hand goes to the entry and to the later entries of its element, up
// to the first that is a last copy or a lone note.
void DonneMain(EntreeRepartition *e, int32_t n, int32_t j, uint32_t main)
{
    const uint16_t element = e[j].element;
    for (int32_t q = j; q < n; q++) {
        if (e[q].element != element)
            continue;
        e[q].main = main;
        if (e[q].genre == kRepartitionDerniereCopie || e[q].genre == kRepartitionSeule)
            break;
    }
}

} // namespace

int CompareNotesRepartition(const EntreeRepartition *a, const EntreeRepartition *b)
{
    if (a->debut != b->debut)
        return a->debut < b->debut ? -1 : 1;
    if (a->hauteur != b->hauteur)
        return a->hauteur < b->hauteur ? -1 : 1;
    return a->genre > b->genre ? 1 : -1;
}

Handle ConstruitTableRepartition(const uint32_t *debuts, const uint32_t *durees, const float *hauteurs, int32_t n)
{
    Handle table = NewHandleMem(0, kTagTable);
    if (!table || n <= 0 || !debuts || !durees || !hauteurs)
        return table;
    std::vector<EntreeRepartition> v;
    v.reserve((size_t)n);
    for (int32_t i = 0; i < n; i++)
        v.push_back(EntreeRepartition{kRepartitionSeule, (uint16_t)i, debuts[i], durees[i],
                                      std::min(127.0f, std::max(0.0f, hauteurs[i])), kMainAucune});
    for (int32_t i = 0; i < n; i++) {
        const uint32_t t = v[i].debut, fin = t + v[i].duree;
        uint32_t dernier = t;
        for (int32_t j = i + 1; j < n; j++) {
            const uint32_t tj = v[j].debut;
            if (tj == dernier)
                continue;
            dernier = tj;
            if (tj >= fin)
                break;
            v[i].genre = kRepartitionTenue;
            if (v.back().element == v[i].element && v.back().genre == kRepartitionDerniereCopie && v.size() > (size_t)n)
                v.back().genre = kRepartitionCopieAnterieure;
            v.push_back(EntreeRepartition{kRepartitionDerniereCopie, v[i].element, tj, fin - tj, v[i].hauteur,
                                          kMainAucune});
        }
    }
    std::stable_sort(v.begin(), v.end(), [](const EntreeRepartition &a, const EntreeRepartition &b) {
        if (a.debut != b.debut)
            return a.debut < b.debut;
        if (a.hauteur != b.hauteur)
            return a.hauteur < b.hauteur;
        return a.genre < b.genre;
    });
    SetHandleSize(table, (Size)(v.size() * sizeof(EntreeRepartition)));
    if (MemError() != noErr) {
        DisposeHandle(table);
        return nullptr;
    }
    std::copy(v.begin(), v.end(), Entrees(table));
    return table;
}

void AttribueMainsRepartition(Handle table)
{
    const int32_t n = NbEntrees(table);
    if (n == 0)
        return;
    EntreeRepartition *e = Entrees(table);
    int32_t m = 0, o = 0;
    for (int32_t i = 0; i < n;) {
        int32_t k = i + 1;
        while (k < n && e[k].debut == e[i].debut)
            k++;
        if (k - i >= 2) {
            m++;
            o += e[i + 1].hauteur == e[i].hauteur + kOctave ? 1 : 0;
        }
        i = k;
    }
    const int32_t seuil = m > 19 ? m / 10 : 2;
    const Boolean octaves = m > 4 && seuil < o;
    Precedent p;
    for (int32_t i = 0; i < n;) {
        int32_t k = i + 1;
        while (k < n && e[k].debut == e[i].debut)
            k++;
        double meilleur = 1.0;
        int32_t coupe = -1;
        for (int32_t s = i; s <= k; s++) {
            const double score = Score(e, i, s, k, octaves, p);
            if (score > meilleur + 0.1) {
                meilleur = score;
                coupe = s;
            }
        }
        if (coupe < 0)
            coupe = (i + k) / 2;
        for (int32_t j = i; j < k; j++)
            if (e[j].main == kMainAucune)
                DonneMain(e, n, j, j < coupe ? kMainGauche : kMainDroite);
        p.nbGauche = coupe - i;
        p.nbDroite = k - coupe;
        p.trioletGauche = p.trioletDroite = false;
        for (int32_t j = i; j < k; j++)
            (j < coupe ? p.trioletGauche : p.trioletDroite) |= Triolet(e[j]);
        if (coupe > i) {
            p.hautGauche = (int32_t)e[coupe - 1].hauteur;
            if (coupe < k)
                p.basDroite = (int32_t)e[coupe].hauteur;
        }
        i = k;
    }
}

// ----- Staves -----

// The colour index the split gives the notes it inserts.
static const uint8_t kCouleurRepartie = 254;

// Copies an element's attachments into a new slot of the target; the slot,
// or kPasDAttribut when it has none or none could be made.
static uint16_t CopieAttributsVers(PorteeHdl source, const EltPortee &e, PorteeHdl cible)
{
    if (e.attributs == kAttributExterne)
        return kPasDAttribut;
    return CopieAttributsElementPortee(source, e.attributs, cible);
}

int32_t RepartitMainsPortee(PorteeHdl source, PorteeHdl haute, PorteeHdl basse)
{
    if (!source || !haute || !basse)
        return 0;
    const int32_t n = (*source)->elements ? (*source)->nbElements : 0;
    std::vector<uint32_t> debuts, durees;
    std::vector<float> hauteurs;
    std::vector<int32_t> index;
    PartitionHdl partition = (*source)->partition;
    for (int32_t i = 0; i < n; i++) {
        const EltPortee e = ((const EltPortee *)*(*source)->elements)[i];
        const uint8_t octet = (uint8_t)e.hauteur;
        if (octet > 127)
            continue;
        const int32_t transposee = partition ? DecaleHauteurInstrument(partition, source, (int16_t)octet) : octet;
        debuts.push_back(GetTempsElement(source, i));
        durees.push_back((uint32_t)e.duree);
        hauteurs.push_back((float)std::min(127, std::max(0, transposee)));
        index.push_back(i);
    }
    if (debuts.empty())
        return 0;
    Handle table = ConstruitTableRepartition(debuts.data(), durees.data(), hauteurs.data(), (int32_t)debuts.size());
    if (!table)
        return 0;
    AttribueMainsRepartition(table);
    const int32_t m = NbEntrees(table);
    const std::vector<EntreeRepartition> entrees(Entrees(table), Entrees(table) + m);
    DisposeHandle(table);
    for (const EntreeRepartition &r : entrees) {
        if (!Reelle(r))
            continue;
        const int32_t i = index[r.element];
        EltPortee e = ((const EltPortee *)*(*source)->elements)[i];
        PorteeHdl cible = r.main == kMainDroite ? haute : basse;
        e.duree = r.duree;
        e.hauteur = (int8_t)(int32_t)r.hauteur;
        e.drapeaux &= (uint8_t)~kDrapeauAccord;
        e.octets1[1] = kCouleurRepartie;
        e.debut = kPasDeDebut;
        e.attributs = CopieAttributsVers(source, e, cible);
        const int32_t k = InsereNote(cible, &e, r.debut, true);
        if (k > 0) {
            EltPortee *t = (EltPortee *)*(*cible)->elements;
            if (t[k - 1].hauteur < 0)
                t[k].drapeaux &= (uint8_t)~kDrapeauLie;
        }
    }
    return 0;
}

int32_t RepartitNotesDeuxPortees(PorteeHdl source, PorteeHdl haute, PorteeHdl basse)
{
    return RepartitMainsPortee(source, haute, basse);
}
