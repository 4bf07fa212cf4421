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
#include <functional>
#include <queue>
#include <vector>

namespace {

// Splits notes between a left and a right hand, onset by onset. The notes sounding at an onset
// form a slice in pitch order, and CoupeTranche picks the cut below which they go left.
// ConstruitTableRepartition and AttribueMainsRepartition do this on an explicit table,
// RepartitMains with the sweep in Balayage; both share the scoring. A Precedent carries each
// slice's result to the next, so slices must run in time order, and a held note keeps the hand
// chosen at its onset. RepartitMainsPortee applies the split to staves.
const OSType kTagTable = TELO_FOURCC('t', 'a', 'b', 'n');
// Widest group one hand takes, and the notes a hand holds at most.
const float kEcartMax = 16, kOctave = 12;
const int32_t kNotesMainGauche = 5, kNotesMainDroite = 6;
const float kDoCentral = 60;
// Durations further apart than this (ticks) are not "similar".
const int64_t kEcartDurees = 10080;
// Tuplet notes have durations that are not multiples of this.
const uint32_t kModuleBinaire = 9;
// The most entries the working table holds (22 bytes each).
const uint64_t kEntreesRepartitionMax = 1u << 20;

int32_t NbEntrees(Handle t) { return t ? (int32_t)(GetHandleSize(t) / sizeof(EntreeRepartition)) : 0; }
EntreeRepartition *Entrees(Handle t) { return (EntreeRepartition *)*t; }

Boolean Reelle(const EntreeRepartition &e)
{
    return e.genre == kRepartitionTenue || e.genre == kRepartitionSeule;
}

// Copies are left out because their duration is just the time that remains. For a real entry, 18
// ticks leave no remainder and 20 leave 2, so the second counts as a tuplet note.
Boolean Triolet(const EntreeRepartition &e) { return Reelle(e) && e.duree % kModuleBinaire != 0; }

struct Precedent {
    int32_t nbGauche = -1, nbDroite = -1;
    int32_t hautGauche = (int32_t)kDoCentral, basDroite = (int32_t)kDoCentral;
    Boolean trioletGauche = false, trioletDroite = false;
};

// Compares an entry with the one just below it in the same hand, so the hand's lowest entry costs
// nothing. Widening to 64 bits keeps the difference of two unsigned durations from wrapping.
double PenaliteDurees(const EntreeRepartition *e, int32_t j, int32_t debut)
{
    return j > debut && std::llabs((int64_t)e[j].duree - (int64_t)e[j - 1].duree) > kEcartDurees ? 6 : 0;
}

// Rates the cut s of the slice e[i..k-1]: entries before s go left, the rest right. The slice must
// be sorted by pitch, since spans are read from the end entries. For a first slice of one note at
// 72, all right gives 10000 - 8 = 9992; all left also loses 7.2 for passing middle C and 28.8 for
// the previous limit, giving 9956.
double Score(const EntreeRepartition *e, int32_t i, int32_t s, int32_t k, Boolean octaves, const Precedent &p)
{
    const int32_t L = s - i, U = k - s;
    if (L > kNotesMainGauche || U > kNotesMainDroite)
        return 0;
    // B is the normal base, B2 favours a two-note octave and M is the base of a wide left stretch.
    // Keeping the previous slice's count in a hand adds a small bonus, halved in M, so similar
    // chords tend to be cut alike.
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
        // Left span: 7 semitones give B - 7; an octave gives B2 or B in octave mode when both ends
        // are real, B - 12 otherwise; above 12 and up to 16 gives M, and more gives 0. The terms
        // that follow still apply to that 0.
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
            // Quadratic costs pull the left hand down: a note at 64 loses 0.05 x 16 = 0.8 for
            // passing middle C, and 0.2 x 16 = 3.2 if the previous left hand's top was 60.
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
        // Unlike on the left, a right span above an octave halves the whole score so far, the left
        // hand's part included, and one above 16 replaces it by 0.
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
        // A wide gap between the hands is worth a little: 10 semitones add 2.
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

// The distinct onsets of n notes, ascending.
static std::vector<uint32_t> Attaques(const uint32_t *debuts, int32_t n)
{
    std::vector<uint32_t> a(debuts, debuts + n);
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

// Summed in 64 bits because 32 would wrap: a start of 4294967290 and a duration of 10 end at
// 4294967300, not at 4.
static uint64_t FinNote(uint32_t debut, uint32_t duree) { return (uint64_t)debut + duree; }

// The caller owns the handle: empty for missing input or no notes, null when memory fails or a
// size limit is passed. A note sounding from 0 to 100, with other onsets at 40 and 80, becomes a
// held entry at 0, an earlier copy at 40 with 60 ticks left and a last copy at 80 with 20 left.
Handle ConstruitTableRepartition(const uint32_t *debuts, const uint32_t *durees, const float *hauteurs, int32_t n)
{
    Handle table = NewHandleMem(0, kTagTable);
    if (!table || n <= 0 || !debuts || !durees || !hauteurs)
        return table;
    // The element field holds 16 bits; the copies of held notes are
    // counted before anything is made, and a table past its bound is not.
    if (n > 65535) {
        DisposeHandle(table);
        return nullptr;
    }
    const std::vector<uint32_t> attaques = Attaques(debuts, n);
    uint64_t total = (uint64_t)n;
    for (int32_t i = 0; i < n; i++) {
        // Counts the onsets strictly inside the note; one that falls exactly on its end makes no
        // copy, as in the loop that builds the copies.
        const auto apres = std::upper_bound(attaques.begin(), attaques.end(), debuts[i]);
        const auto fin = std::lower_bound(apres, attaques.end(), FinNote(debuts[i], durees[i]),
                                          [](uint32_t a, uint64_t f) { return a < f; });
        total += (uint64_t)(fin - apres);
    }
    if (total > kEntreesRepartitionMax) {
        DisposeHandle(table);
        return nullptr;
    }
    std::vector<EntreeRepartition> v;
    v.reserve((size_t)total);
    for (int32_t i = 0; i < n; i++)
        v.push_back(EntreeRepartition{kRepartitionSeule, (uint16_t)i, debuts[i], durees[i],
                                      std::min(127.0f, std::max(0.0f, hauteurs[i])), kMainAucune});
    // Until the sort, v[i] is the entry of note i, and copies are appended behind the first n.
    // Each new copy is taken as the last one and demotes the copy before it.
    for (int32_t i = 0; i < n; i++) {
        const uint32_t debut = debuts[i];
        const uint64_t fin = FinNote(debut, durees[i]);
        for (auto a = std::upper_bound(attaques.begin(), attaques.end(), debut);
             a != attaques.end() && *a < fin; ++a) {
            v[i].genre = kRepartitionTenue;
            if (v.back().element == v[i].element && v.back().genre == kRepartitionDerniereCopie && v.size() > (size_t)n)
                v.back().genre = kRepartitionCopieAnterieure;
            v.push_back(EntreeRepartition{kRepartitionDerniereCopie, v[i].element, *a, (uint32_t)(fin - *a),
                                          v[i].hauteur, kMainAucune});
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

// The cut of the slice e[i..k-1], as the scores of its candidates give it.
static int32_t CoupeTranche(const EntreeRepartition *e, int32_t i, int32_t k, Boolean octaves, const Precedent &p)
{
    // A candidate must beat the best by more than 0.1, so near ties stay with the lower cut, which
    // gives more notes to the right hand: a first single note at 60 scores 9992 both ways and goes
    // right. If none exceeds 1.1, the middle cut is used.
    double meilleur = 1.0;
    int32_t coupe = -1;
    // Past 5 + 6 notes no candidate scores: the middle cut.
    if (k - i <= kNotesMainGauche + kNotesMainDroite)
        for (int32_t s = i; s <= k; s++) {
            const double score = Score(e, i, s, k, octaves, p);
            if (score > meilleur + 0.1) {
                meilleur = score;
                coupe = s;
            }
        }
    return coupe < 0 ? (i + k) / 2 : coupe;
}

// What the next slice keeps of a slice cut at `coupe`.
static void ReportePrecedent(Precedent &p, const EntreeRepartition *e, int32_t i, int32_t k, int32_t coupe)
{
    p.nbGauche = coupe - i;
    p.nbDroite = k - coupe;
    p.trioletGauche = p.trioletDroite = false;
    for (int32_t j = i; j < k; j++)
        (j < coupe ? p.trioletGauche : p.trioletDroite) |= Triolet(e[j]);
    // A slice given wholly to the right changes neither pitch limit, and one given wholly to the
    // left changes just the left one.
    if (coupe > i) {
        p.hautGauche = (int32_t)e[coupe - 1].hauteur;
        if (coupe < k)
            p.basDroite = (int32_t)e[coupe].hauteur;
    }
}

static Boolean ModeOctaves(int32_t m, int32_t o)
{
    // With 10 chords the threshold is 2, so 3 octaves are needed; with 30 it is 3, so 4 are. Four
    // chords or fewer never switch the mode on.
    const int32_t seuil = m > 19 ? m / 10 : 2;
    return m > 4 && seuil < o;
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
    const Boolean octaves = ModeOctaves(m, o);
    Precedent p;
    for (int32_t i = 0; i < n;) {
        int32_t k = i + 1;
        while (k < n && e[k].debut == e[i].debut)
            k++;
        const int32_t coupe = CoupeTranche(e, i, k, octaves, p);
        // Entries that already have a hand are copies of earlier notes: they weigh on the cut but
        // are not moved to the other hand by it.
        for (int32_t j = i; j < k; j++)
            if (e[j].main == kMainAucune)
                DonneMain(e, n, j, j < coupe ? kMainGauche : kMainDroite);
        ReportePrecedent(p, e, i, k, coupe);
        i = k;
    }
}

// ----- The sweep over the onsets -----

namespace {

// Counts by (pitch rank, kind), with prefix sums and the search of the
// k-th entry in the order of the table (pitch, then kind).
class CompteTranche {
  public:
    // A binary indexed tree: bucket 0 sits at position 1 and position 0 is unused. The expression
    // x & (~x + 1) is the lowest set bit, so an update goes from 6 to 8 and a sum from 6 to 4.
    explicit CompteTranche(size_t taille) : t_(taille + 1, 0) {}
    void Ajoute(int32_t i, int32_t d)
    {
        total_ += d;
        for (size_t x = (size_t)i + 1; x < t_.size(); x += x & (~x + 1))
            t_[x] += d;
    }
    // Entries in the buckets below i.
    int32_t Avant(int32_t i) const
    {
        int32_t s = 0;
        for (size_t x = (size_t)i; x > 0; x -= x & (~x + 1))
            s += t_[x];
        return s;
    }
    // The bucket of the k-th entry (from 0).
    int32_t Kieme(int32_t k) const
    {
        // Descends by halving steps, skipping blocks whose counts do not reach past k. With counts
        // 2, 0, 3 and k = 2 it skips the first two buckets and returns 2. k must be below Total(),
        // or the result lies beyond the last bucket.
        size_t pos = 0, pas = 1;
        while (pas * 2 < t_.size())
            pas *= 2;
        for (; pas > 0; pas /= 2)
            if (pos + pas < t_.size() && t_[pos + pas] <= k) {
                pos += pas;
                k -= t_[pos];
            }
        return (int32_t)pos;
    }
    int32_t Total() const { return total_; }

  private:
    std::vector<int32_t> t_;
    int32_t total_ = 0;
};

// Goes through the same slices as the table, but keeps one kind per note and a count per bucket
// instead of an entry per copy, so long held notes take no extra memory for the onsets they span.
struct Balayage {
    const uint32_t *debuts, *durees;
    int32_t n;
    std::vector<float> hauteurs;   // limited to 0..127
    std::vector<float> valeurs;    // the distinct pitches, ascending
    std::vector<int32_t> rang;     // each note's pitch among them
    std::vector<uint32_t> attaques;
    std::vector<int32_t> parDebut; // the notes by start, then index
    std::vector<uint8_t> genre;    // each note's kind in the slice at hand
    uint32_t *mains;

    // Four buckets per pitch rank keep the order pitch, then kind. This needs kinds of 0 to 3, and
    // dividing a bucket by 4 gives the rank back.
    int32_t Case(int32_t x, uint32_t g) const { return rang[x] * 4 + (int32_t)g; }
    uint64_t Fin(int32_t x) const { return FinNote(debuts[x], durees[x]); }

    // One sweep: with `mains` null, counts the slices of two entries or
    // more and those of them whose second entry is an octave above the
    // first; otherwise gives the notes their hands.
    void Execute(Boolean octaves, int32_t *m, int32_t *o)
    {
        CompteTranche compte(valeurs.size() * 4);
        std::vector<int32_t> actifs, place((size_t)n, -1), finissent, nouvelles;
        typedef std::pair<uint64_t, int32_t> Tenue;
        std::priority_queue<Tenue, std::vector<Tenue>, std::greater<Tenue>> tenues;
        std::vector<EntreeRepartition> tranche;
        std::vector<int32_t> notesTranche;
        Precedent p;
        size_t premiere = 0;
        // Fills the hole with the last active note. The place of x is reset last because x may be
        // that last note itself.
        auto retire = [&](int32_t x) {
            const int32_t j = place[x], dernier = actifs.back();
            actifs[j] = dernier;
            place[dernier] = j;
            actifs.pop_back();
            place[x] = -1;
        };
        for (size_t a = 0; a < attaques.size(); a++) {
            const uint32_t t = attaques[a];
            // After the last onset there is no next one; the maximum makes the notes still
            // sounding end in this slice.
            const uint64_t suivante = a + 1 < attaques.size() ? attaques[a + 1] : UINT64_MAX;
            for (int32_t x : finissent) {
                compte.Ajoute(Case(x, kRepartitionDerniereCopie), -1);
                retire(x);
            }
            finissent.clear();
            // The held notes that end by the next onset: their last copy.
            while (!tenues.empty() && tenues.top().first <= suivante) {
                const int32_t x = tenues.top().second;
                tenues.pop();
                compte.Ajoute(Case(x, kRepartitionCopieAnterieure), -1);
                compte.Ajoute(Case(x, kRepartitionDerniereCopie), 1);
                genre[x] = kRepartitionDerniereCopie;
                finissent.push_back(x);
            }
            nouvelles.clear();
            while (premiere < parDebut.size() && debuts[parDebut[premiere]] == t) {
                const int32_t x = parDebut[premiere++];
                genre[x] = Fin(x) > suivante ? kRepartitionTenue : kRepartitionSeule;
                compte.Ajoute(Case(x, genre[x]), 1);
                nouvelles.push_back(x);
            }
            const int32_t taille = compte.Total();
            if (!mains) {
                if (taille >= 2) {
                    (*m)++;
                    *o += valeurs[compte.Kieme(0) / 4] + kOctave == valeurs[compte.Kieme(1) / 4] ? 1 : 0;
                }
            } else if (taille <= kNotesMainGauche + kNotesMainDroite) {
                // A slice any cut may win: its entries, as the table holds them.
                notesTranche.assign(actifs.begin(), actifs.end());
                notesTranche.insert(notesTranche.end(), nouvelles.begin(), nouvelles.end());
                std::sort(notesTranche.begin(), notesTranche.end(), [&](int32_t u, int32_t v) {
                    if (hauteurs[u] != hauteurs[v])
                        return hauteurs[u] < hauteurs[v];
                    return genre[u] != genre[v] ? genre[u] < genre[v] : u < v;
                });
                tranche.clear();
                for (int32_t x : notesTranche) {
                    // New notes are not in actifs yet, so a place marks a copy: it gets the time
                    // left and the hand already chosen.
                    const Boolean copie = place[x] >= 0;
                    tranche.push_back(EntreeRepartition{genre[x], 0, t, copie ? (uint32_t)(Fin(x) - t) : durees[x],
                                                        hauteurs[x], copie ? mains[x] : (uint32_t)kMainAucune});
                }
                const int32_t k = (int32_t)tranche.size();
                const int32_t coupe = CoupeTranche(tranche.data(), 0, k, octaves, p);
                for (int32_t j = 0; j < k; j++)
                    if (tranche[j].main == kMainAucune)
                        mains[notesTranche[j]] = j < coupe ? kMainGauche : kMainDroite;
                ReportePrecedent(p, tranche.data(), 0, k, coupe);
            } else {
                // The middle cut: each new note goes by its place in the slice.
                const int32_t coupe = taille / 2;
                std::sort(nouvelles.begin(), nouvelles.end(), [&](int32_t u, int32_t v) {
                    const int32_t cu = Case(u, genre[u]), cv = Case(v, genre[v]);
                    return cu != cv ? cu < cv : u < v;
                });
                p.trioletGauche = p.trioletDroite = false;
                // A new note's bucket holds no copies, as those have other kinds, so its place in
                // the slice is the count below plus its number among equal new notes. With 5 below
                // and a cut at 6, the first of two equals goes left and the second right.
                int32_t memeCase = 0;
                for (size_t j = 0; j < nouvelles.size(); j++) {
                    const int32_t x = nouvelles[j], c = Case(x, genre[x]);
                    memeCase = j > 0 && Case(nouvelles[j - 1], genre[nouvelles[j - 1]]) == c ? memeCase + 1 : 0;
                    const Boolean gauche = compte.Avant(c) + memeCase < coupe;
                    mains[x] = gauche ? kMainGauche : kMainDroite;
                    if (durees[x] % kModuleBinaire != 0)
                        (gauche ? p.trioletGauche : p.trioletDroite) = true;
                }
                p.nbGauche = coupe;
                p.nbDroite = taille - coupe;
                p.hautGauche = (int32_t)valeurs[compte.Kieme(coupe - 1) / 4];
                p.basDroite = (int32_t)valeurs[compte.Kieme(coupe) / 4];
            }
            // The new notes give up their first kind: lone ones drop out of the count, held ones
            // become earlier copies and join actifs and the heap for the following onsets.
            for (int32_t x : nouvelles) {
                compte.Ajoute(Case(x, genre[x]), -1);
                if (genre[x] != kRepartitionTenue)
                    continue;
                genre[x] = kRepartitionCopieAnterieure;
                compte.Ajoute(Case(x, genre[x]), 1);
                place[x] = (int32_t)actifs.size();
                actifs.push_back(x);
                tenues.push(Tenue(Fin(x), x));
            }
        }
    }
};

} // namespace

// Does nothing on missing input, leaving mains and ordre as they were; ordre may be null. The
// first sweep just counts chords and octaves, because the octave mode must be known before the
// second gives out the hands.
void RepartitMains(const uint32_t *debuts, const uint32_t *durees, const float *hauteurs, int32_t n, uint32_t *mains,
                   int32_t *ordre)
{
    if (n <= 0 || !debuts || !durees || !hauteurs || !mains)
        return;
    Balayage b;
    b.debuts = debuts;
    b.durees = durees;
    b.n = n;
    b.mains = nullptr;
    for (int32_t i = 0; i < n; i++)
        b.hauteurs.push_back(std::min(127.0f, std::max(0.0f, hauteurs[i])));
    b.valeurs = b.hauteurs;
    std::sort(b.valeurs.begin(), b.valeurs.end());
    b.valeurs.erase(std::unique(b.valeurs.begin(), b.valeurs.end()), b.valeurs.end());
    for (int32_t i = 0; i < n; i++)
        b.rang.push_back((int32_t)(std::lower_bound(b.valeurs.begin(), b.valeurs.end(), b.hauteurs[i]) - b.valeurs.begin()));
    b.attaques = Attaques(debuts, n);
    for (int32_t i = 0; i < n; i++)
        b.parDebut.push_back(i);
    std::stable_sort(b.parDebut.begin(), b.parDebut.end(), [&](int32_t u, int32_t v) { return debuts[u] < debuts[v]; });
    b.genre.assign((size_t)n, kRepartitionSeule);
    int32_t m = 0, o = 0;
    b.Execute(false, &m, &o);
    for (int32_t i = 0; i < n; i++)
        mains[i] = kMainAucune;
    b.mains = mains;
    b.Execute(ModeOctaves(m, o), nullptr, nullptr);
    if (!ordre)
        return;
    // A note is held (kind 1) when a later onset comes before its end.
    std::vector<uint8_t> tenue((size_t)n, 0);
    for (int32_t i = 0; i < n; i++) {
        const auto apres = std::upper_bound(b.attaques.begin(), b.attaques.end(), debuts[i]);
        tenue[i] = apres != b.attaques.end() && *apres < b.Fin(i) ? 1 : 0;
    }
    for (int32_t i = 0; i < n; i++)
        ordre[i] = i;
    std::sort(ordre, ordre + n, [&](int32_t u, int32_t v) {
        if (debuts[u] != debuts[v])
            return debuts[u] < debuts[v];
        if (b.hauteurs[u] != b.hauteurs[v])
            return b.hauteurs[u] < b.hauteurs[v];
        return tenue[u] != tenue[v] ? tenue[u] > tenue[v] : u < v;
    });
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
        // Negative pitch bytes read as 128 to 255 and are skipped; index then leads from the
        // compact arrays back to the source elements.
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
    const int32_t m = (int32_t)debuts.size();
    std::vector<uint32_t> mains((size_t)m);
    std::vector<int32_t> ordre((size_t)m);
    RepartitMains(debuts.data(), durees.data(), hauteurs.data(), m, mains.data(), ordre.data());
    // The notes go out by onset and rising pitch. Elements are read again through the handle by
    // their old index, so the source must be neither of the target staves.
    for (int32_t j : ordre) {
        const int32_t i = index[j];
        EltPortee e = ((const EltPortee *)*(*source)->elements)[i];
        PorteeHdl cible = mains[j] == kMainDroite ? haute : basse;
        e.duree = durees[j];
        e.hauteur = (int8_t)(int32_t)hauteurs[j];
        e.drapeaux &= (uint8_t)~kDrapeauAccord;
        e.octets1[1] = kCouleurRepartie;
        // The time is passed to InsereNote instead, and attachments get a slot of their own in the
        // target staff.
        e.debut = kPasDeDebut;
        e.attributs = CopieAttributsVers(source, e, cible);
        const int32_t k = InsereNote(cible, &e, debuts[j], true);
        if (k > 0) {
            // Fetched after the insertion, since the elements block may have moved. A note that
            // follows an element with a negative pitch byte loses its tie flag; at index 0 there
            // is nothing before it to check.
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
