// The play order builder. One build runs sweeps over the bars from the start
// mark; each sweep follows repeats (a stack of open repeats), endings (groups
// of volta brackets) and jumps, and the jumps left pending at its end (To
// Coda) start the next sweep. The list and the sweep count are bounded, so
// marks that jump forever still give a finite order. Main thread only.
#include "BreOrdreJeu.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "Renvois.h"
#include "TimeManager.h"

#include <climits>
#include <string.h>

#include <map>
#include <vector>

// Turns the marks of a score into a list of bars in playing order, then answers questions from
// that list. ConstruitSequenceMesures clears the mark counters, indexes the marks by bar and calls
// Balayage, which writes one entry per played bar; between sweeps it cuts the list at a pending
// jump and goes on from the target. All steps share one Construction: some flags outlive a sweep,
// while the repeat stack and volta groups are freed at its end. CompleteOrdreJeu must come last,
// as it derives times and passages from the final bars. The queries fall back to the notated order
// when there is no list.
static const OSType kTagOrdreJeu = TELO_FOURCC('T', '0', '9', '9');
static const OSType kTagPileReprises = TELO_FOURCC('r', 'p', 'i', 'l');
static const OSType kTagGroupeVolta = TELO_FOURCC('r', 'v', 'o', 'l');
static const char kTexteMesureIncorrecte[] = "Numero de mesure incorrect lors d'un renvoi";

// The list grows by kPasCroissance while its capacity is at most kSeuilCroissance, so growth can
// reach 9999 + 16 = 10015 entries, the value of kMaxEntreesOrdreJeu. The two negative values share
// a field with the count of jumps left, so they must stay below zero.
enum {
    kNbBalayagesMax = 21,
    kDernierDebutBalayage = 9997,
    kSeuilCroissance = 9999,
    kPasCroissance = 16,
    kDelaiAvertissement = 600, // ticks of 1/60 s
    kRepriseOuverte = -1,
    kRepriseParVolta = -2,
    kPorteeAudio = 10
};

// A repeat waiting for its end: the bar to go back to, and in nombre either the jumps left,
// kRepriseOuverte while no end has been met, or kRepriseParVolta when endings decide how often it
// plays.
struct NoeudReprise {
    int16_t mesure;
    int16_t nombre;
    NoeudReprise *suivant;
};

// One ending of a group. entree marks the slots of the bracket by which the music last came into
// the group, and faite the endings already played. Bar 0 is a real bar, so a free slot needs -1.
struct CaseVolta {
    int16_t mesure;     // -1 free
    uint8_t entree;
    uint8_t faite;
};

// Brackets that belong to the same repeat. passage is the zero-based ending due now and indexes
// both cases and the passages flags of a mark. remiseAZero is only a request: PasVolta acts on it
// once no registered ending is still to be played.
struct GroupeVolta {
    int16_t passage;
    uint8_t remiseAZero;
    CaseVolta cases[kNbDrapeauxRenvoi];
    uint32_t rang;              // made after the groups of lower rank
    GroupeVolta *suivant;
};

// The marks of the score by bar, made once per build (the table does not
// change during one): the marks of bar b are parBarre[debut[b] ..
// debut[b + 1]), in table order.
struct IndexMarques {
    std::vector<int32_t> debut;
    std::vector<int16_t> parBarre;
    std::vector<int16_t> voltas;             // the volta-start marks, in table order
    // The key holds the kind in the high part and the target in the low 16 bits; 65535 there
    // stands for any target.
    std::map<int32_t, int16_t> premierSigne; // the first Segno (or Coda) mark of a target
    std::vector<int32_t> finEnding;          // from bar b, the first bar that ends an ending
};

// Working state of one build.
struct Construction {
    PartitionHdl partition;
    IndexMarques index;
    // A group appears here once for each slot it has given to a bar, so a bracket with two endings
    // lists its group twice under the same bar.
    std::multimap<int16_t, GroupeVolta *> groupesParBarre; // the groups by the bars of their slots
    uint32_t nbGroupes;
    int16_t nbMesures;
    int16_t mesureDepart;
    NoeudReprise *pile;
    GroupeVolta *groupes;
    GroupeVolta *groupe;        // current group
    int16_t voltaCourante;      // index of the bracket whose ending plays, -1 none
    // saut says that the next bar is reached by a jump, sautReprise that a repeat end made it.
    // Balayage clears stop and alCoda when it starts; alFine, alFineVu and daCapo last until the
    // end of the build.
    Boolean saut, stop, alCoda, alFine, alFineVu, daCapo, sautReprise;
    // Where a repeat end goes back to when the stack is empty, -1 when there is no such bar.
    int32_t derniereCible;
};

// ---- Warning ----

static PartitionHdl gPartitionAvertie;
static uint32_t gTempsAvertissement;

// The same score is not reported again within 600 ticks, that is 10 seconds; another score is
// reported at once. The unsigned subtraction stays right when the tick counter wraps.
static void AvertitMesureIncorrecte(PartitionHdl partition)
{
    const uint32_t maintenant = TickCount();
    if (partition == gPartitionAvertie && maintenant - gTempsAvertissement <= kDelaiAvertissement)
        return;
    gPartitionAvertie = partition;
    gTempsAvertissement = maintenant;
    RapportAvertissement(true, "%s", kTexteMesureIncorrecte);
}

// ---- Repeat stack and volta groups ----

static void Empile(Construction &c, int16_t mesure, int16_t nombre)
{
    // Without memory the repeat is not pushed, and a later end works with whatever lies below it
    // on the stack.
    NoeudReprise *n = (NoeudReprise *)NewPtrMem(sizeof(NoeudReprise), kTagPileReprises);
    if (!n)
        return;
    n->mesure = mesure;
    n->nombre = nombre;
    n->suivant = c.pile;
    c.pile = n;
}

// Copies the top node out before freeing it, so the caller owns nothing. On an empty stack *n is
// left untouched.
static Boolean Depile(Construction &c, NoeudReprise *n)
{
    NoeudReprise *h = c.pile;
    if (!h)
        return false;
    *n = *h;
    c.pile = h->suivant;
    DisposePtrMem((Ptr)h);
    return true;
}

static void LibereEtatBalayage(Construction &c)
{
    NoeudReprise n;
    while (Depile(c, &n)) {
    }
    while (c.groupes) {
        GroupeVolta *g = c.groupes;
        c.groupes = g->suivant;
        DisposePtrMem((Ptr)g);
    }
    c.groupe = nullptr;
    // The map holds plain pointers to the groups just freed, so it has to be emptied along with
    // them.
    c.groupesParBarre.clear();
}

static GroupeVolta *NouveauGroupe(Construction &c)
{
    GroupeVolta *g = (GroupeVolta *)NewPtrMemClear(sizeof(GroupeVolta), kTagGroupeVolta);
    if (!g)
        return nullptr;
    // The cleared block would otherwise read as eight-bit flags at zero and every slot held by bar
    // 0.
    for (CaseVolta &k : g->cases)
        k.mesure = -1;
    // The rank keeps counting across sweeps; only its order matters, a higher one meaning a later
    // group.
    g->rang = c.nbGroupes++;
    g->suivant = c.groupes;
    c.groupes = g;
    return g;
}

static Boolean CaseLibreOuFaite(const CaseVolta &k) { return k.mesure < 0 || k.faite; }

// Also true for a group with no registered bar, since free slots never hold it back.
static Boolean ToutesLibresOuFaites(const GroupeVolta *g)
{
    for (const CaseVolta &k : g->cases)
        if (!CaseLibreOuFaite(k))
            return false;
    return true;
}

// Whether the bracket holds every slot of its endings in the group.
static Boolean OccupeCases(const GroupeVolta *g, const Renvoi *m)
{
    for (int k = 0; k < kNbDrapeauxRenvoi; k++)
        if (m->passages[k] && g->cases[k].mesure != m->mesure)
            return false;
    return true;
}

// A bracket with no ending set passes this test and OccupeCases, but fails EnregistreDans, which
// needs one matching slot.
static Boolean CasesLibres(const GroupeVolta *g, const Renvoi *m)
{
    for (int k = 0; k < kNbDrapeauxRenvoi; k++)
        if (m->passages[k] && g->cases[k].mesure >= 0)
            return false;
    return true;
}

static Boolean EnregistreDans(const GroupeVolta *g, const Renvoi *m)
{
    for (int k = 0; k < kNbDrapeauxRenvoi; k++)
        if (m->passages[k] && g->cases[k].mesure == m->mesure)
            return true;
    return false;
}

// Slot k of a group gets a bar (slots get a bar once, while free).
static void DonneBarreCase(Construction &c, GroupeVolta *g, int k, int16_t mesure)
{
    g->cases[k].mesure = mesure;
    c.groupesParBarre.emplace(mesure, g);
}

// The first group of the list (the last made) in which the bracket is
// registered, null when none.
static GroupeVolta *GroupeEnregistrant(const Construction &c, const Renvoi *m)
{
    GroupeVolta *trouve = nullptr;
    const auto bornes = c.groupesParBarre.equal_range(m->mesure);
    // The map orders by bar and not by age, so the rank picks the latest group. A group met twice
    // under the bar changes nothing, as the comparison is strict.
    for (auto i = bornes.first; i != bornes.second; ++i)
        if ((!trouve || i->second->rang > trouve->rang) && EnregistreDans(i->second, m))
            trouve = i->second;
    return trouve;
}

// entree is true when the music is at the bracket now, and false when PasFinReprise registers the
// next bracket ahead of time. Only the first case sets the entry flag, which later makes the
// passage advance.
static void Enregistre(Construction &c, GroupeVolta *g, const Renvoi *m, Boolean entree)
{
    for (int k = 0; k < kNbDrapeauxRenvoi; k++)
        if (m->passages[k]) {
            DonneBarreCase(c, g, k, m->mesure);
            g->cases[k].faite = 0;
            if (entree)
                g->cases[k].entree = 1;
        }
}

static int16_t CompteFins(const Renvoi *m)
{
    int16_t n = 0;
    for (uint8_t d : m->passages)
        n += d ? 1 : 0;
    return n;
}

// Every group with a bracket between two bars (inclusive, either order)
// starts its endings again when the music next comes back to it.
static void MarqueRemiseAZero(Construction &c, int32_t a, int32_t b)
{
    // Jumps go both ways, so the bounds are put in order first. From bar 8 back to bar 2, the
    // groups with a slot on bars 2 to 8 are flagged.
    if (a > b) {
        const int32_t x = a;
        a = b;
        b = x;
    }
    if (b < INT16_MIN || a > INT16_MAX)
        return;
    // The map key is 16 bits wide while the bounds are 32, hence the clamp before the cast.
    for (auto i = c.groupesParBarre.lower_bound((int16_t)(a < INT16_MIN ? INT16_MIN : a));
         i != c.groupesParBarre.end() && i->first <= b; ++i)
        i->second->remiseAZero = 1;
}

// ---- Marks of a bar ----

// The marks of bar b, in table order: [*premier, *fin) of parBarre.
static void MarquesBarre(const Construction &c, int32_t b, int32_t *premier, int32_t *fin)
{
    const IndexMarques &x = c.index;
    // Callers ask for b + 1 on the last bar and may pass a negative bar from a list; both get an
    // empty range here instead of reading outside the table.
    if (b < 0 || b + 1 >= (int32_t)x.debut.size()) {
        *premier = *fin = 0;
        return;
    }
    *premier = x.debut[b];
    *fin = x.debut[b + 1];
}

static int16_t ChercheMarque(const Construction &c, int32_t mesure, int32_t genre)
{
    int32_t i, fin;
    MarquesBarre(c, mesure, &i, &fin);
    for (; i < fin; i++) {
        const int16_t k = c.index.parBarre[i];
        if (GetRenvoi(c.partition, k)->genre == genre)
            return k;
    }
    return -1;
}

// An ending closes on a bar with its own end mark, or on the bar just before the next bracket
// starts.
static Boolean MarqueFinEnding(const Construction &c, int32_t x)
{
    return ChercheMarque(c, x, kRenvoiFinVolta) >= 0 || ChercheMarque(c, x + 1, kRenvoiDebutVolta) >= 0;
}

// A counting sort by bar, which keeps table order inside a bar. Marks on bars 2, 0, 2 in a score
// of 3 bars give counts 0 1 0 2 0, then sums 0 1 1 3 3, and parBarre becomes 1 0 2: bar 2 owns
// positions 1 and 2.
static void IndexeMarques(Construction &c)
{
    IndexMarques &x = c.index;
    PartitionHdl partition = c.partition;
    const int16_t n = GetNbRenvois(partition);
    int32_t barres = c.nbMesures > 0 ? c.nbMesures : 0;
    // A mark may sit past the last bar; the table is widened so that the writes below stay inside
    // it.
    for (int16_t i = 0; i < n; i++)
        if (GetRenvoi(partition, i)->mesure >= barres)
            barres = GetRenvoi(partition, i)->mesure + 1;
    x.debut.assign((size_t)barres + 2, 0);
    for (int16_t i = 0; i < n; i++) {
        const int32_t b = GetRenvoi(partition, i)->mesure;
        if (b >= 0)
            x.debut[(size_t)b + 1]++;
    }
    for (size_t b = 1; b < x.debut.size(); b++)
        x.debut[b] += x.debut[b - 1];
    x.parBarre.assign((size_t)x.debut.back(), 0);
    // One write position per bar, copied so that debut itself keeps the starts of the ranges.
    std::vector<int32_t> ecrit(x.debut.begin(), x.debut.end() - 1);
    for (int16_t i = 0; i < n; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure >= 0)
            x.parBarre[(size_t)ecrit[r->mesure]++] = i;
        if (r->genre == kRenvoiDebutVolta)
            x.voltas.push_back(i);
        if (r->genre == kRenvoiSegno || r->genre == kRenvoiCoda) {
            // emplace keeps the value already present, so the first mark in table order wins for
            // both keys.
            x.premierSigne.emplace(r->genre * 65536 + 65535, i); // any target
            x.premierSigne.emplace(r->genre * 65536 + (uint16_t)r->cible, i);
        }
    }
    // The extra last element stays -1 and ends the backward fill. With endings closing on bars 3
    // and 5 of 6, bars 0 to 3 get 3 and bars 4 and 5 get 5. MarqueFinEnding reads debut and
    // parBarre, so this must follow their filling.
    x.finEnding.assign((size_t)(c.nbMesures > 0 ? c.nbMesures : 0) + 1, -1);
    for (int32_t b = c.nbMesures - 1; b >= 0; b--)
        x.finEnding[(size_t)b] = MarqueFinEnding(c, b) ? b : x.finEnding[(size_t)b + 1];
}

// The first Segno (or Coda) mark, of the given target when it is 0 or more.
static int16_t ChercheSigne(const Construction &c, int32_t genre, int16_t cible)
{
    const auto i = c.index.premierSigne.find(genre * 65536 + (cible >= 0 ? (uint16_t)cible : 65535));
    return i == c.index.premierSigne.end() ? -1 : i->second;
}

static Boolean MarqueFinMesure(const Renvoi *r) { return r->position == kRenvoiFinMesure; }

// Whether a mark takes effect on this passage; advances its counter.
static Boolean EvalueCondition(const Construction &c, Renvoi *r)
{
    // The counter is the number of earlier evaluations, starting at 0. With nombre 1, condition 1
    // takes effect on the first two and condition 2 on the second. Calling this twice for one
    // passage would shift the later ones.
    const int32_t n = r->compteur;
    Boolean effet;
    switch (r->condition) {
    case 1:
        effet = n <= r->nombre;
        break;
    case 2:
        effet = n == r->nombre;
        break;
    case 3:
        // The bound is tested first, as the counter can grow far beyond the flags.
        effet = n <= 15 && r->passages[n];
        break;
    case 4:
        effet = (r->genre == kRenvoiFine && c.alFine) || (r->genre == kRenvoiToCoda && c.alCoda);
        // Condition 4 waits for a jump that armed al Fine or al Coda. A To Coda that is never
        // armed stays pending for ConstruitSequenceMesures to pick up after the sweep.
        break;
    default:
        effet = true;
        break;
    }
    // Condition 2 starts over after it takes effect, so it comes round again: with nombre 1, every
    // second evaluation. The other counters stop at 0xFFFF and do not wrap to 0, which would bring
    // early passages back.
    if (r->condition == 2 && effet)
        r->compteur = 0;
    else if (r->compteur < 0xFFFF)
        r->compteur++;
    return effet;
}

// Performs a mark that took effect: the bar it sends playing to, or -1.
static int32_t ExecuteRenvoi(Construction &c, const Renvoi *r)
{
    // Arming comes before the target is looked up, so it holds even if the sign is not found.
    if (r->armement == 1)
        c.alCoda = true;
    else if (r->armement == 2)
        c.alFine = c.alFineVu = true;
    int32_t cible;
    switch (r->genre) {
    case kRenvoiFine:
        c.stop = true;
        return -1;
    case kRenvoiAllerMesure:
        cible = r->cible;
        break;
    case kRenvoiDaCapo:
        cible = 0;
        break;
    case kRenvoiRetourDepart:
        cible = c.mesureDepart;
        break;
    case kRenvoiDalSegno:
    case kRenvoiToCoda: {
        const int32_t signe = r->genre == kRenvoiDalSegno ? kRenvoiSegno : kRenvoiCoda;
        const int16_t i = ChercheSigne(c, signe, r->cible);
        // No such sign: saut stays false, so callers go on as if there were no jump. A negative
        // target on a go-to-bar mark differs, as saut is then true and callers report it.
        if (i < 0)
            return -1;
        cible = GetRenvoi(c.partition, i)->mesure;
        break;
    }
    default:
        return -1;
    }
    // Endings between the mark and its target may start again, as the music can pass them anew.
    MarqueRemiseAZero(c, r->mesure, cible);
    c.saut = true;
    return cible;
}

// ---- The list ----

static EntreeOrdreJeu *Entrees(PartitionHdl partition) { return (EntreeOrdreJeu *)*(*partition)->ordreJeu; }
static int32_t NbEntrees(PartitionHdl partition);

static Boolean RetailleListe(PartitionHdl partition, int32_t n)
{
    Handle h = (*partition)->ordreJeu;
    const Size avant = GetTailleHandle(h);
    const Size apres = (Size)n * (Size)sizeof(EntreeOrdreJeu);
    // Success is read from the size afterwards. The block may move, so pointers from Entrees must
    // not be kept across this call.
    RetailleHandle(h, apres);
    if (GetTailleHandle(h) != apres)
        return false;
    if (apres > avant)
        memset(*h + avant, 0, (size_t)(apres - avant));
    return true;
}

// Stores bar b at the write index; false when memory ran out (the sweep
// ends). Past the list's bound the last entry is written over and the sweep
// ends after this bar.
static Boolean EcritEntree(Construction &c, int32_t &ecriture, int32_t &capacite, int16_t b)
{
    PartitionHdl partition = c.partition;
    if (ecriture >= capacite) {
        // Starting from 100 bars, the capacity goes 116, 132 and so on to 9988, then 10004. That
        // is above the threshold, so the next overflow rewrites entry 10003 and stops the sweep.
        if (capacite <= kSeuilCroissance) {
            if (RetailleListe(partition, capacite + kPasCroissance)) {
                capacite += kPasCroissance;
            } else {
                c.stop = true;
                return false;
            }
        } else {
            c.stop = true;
            ecriture = capacite - 1;
        }
    }
    Entrees(partition)[ecriture].mesure = b;
    return true;
}

// The volta step of bar b; true when b is played (its ending applies or it
// has no bracket).
static Boolean PasVolta(Construction &c, int16_t b, int32_t &courante)
{
    PartitionHdl partition = c.partition;
    const int16_t im = ChercheMarque(c, b, kRenvoiDebutVolta);
    if (im < 0)
        return true;
    const Renvoi *m = GetRenvoi(partition, im);
    GroupeVolta *g = nullptr;
    Boolean nouveau = false;
    // The current group is preferred, then its free slots, then an older group that knows the
    // bracket; a new group is the last choice. This keeps the brackets of one repeat together.
    if (c.groupe && OccupeCases(c.groupe, m)) {
        g = c.groupe;
    } else if (c.groupe && CasesLibres(c.groupe, m)) {
        g = c.groupe;
        Enregistre(c, g, m, true);
        nouveau = true;
    } else {
        g = GroupeEnregistrant(c, m);
        if (!g) {
            g = NouveauGroupe(c);
            m = GetRenvoi(partition, im);
            if (g)
                Enregistre(c, g, m, true);
            nouveau = true;
        }
    }
    c.groupe = g;
    Boolean applique;
    if (!g) {
        // Without memory for a group, only brackets that carry the first ending are played.
        applique = m->passages[0] != 0;
    } else {
        if (!nouveau) {
            // The passage advances only at the bracket by which the music came in. Clearing the
            // flags of the whole group keeps its other brackets from advancing it again in the
            // same pass.
            for (const CaseVolta &k : g->cases)
                if (k.mesure == m->mesure && k.entree) {
                    g->passage++;
                    for (CaseVolta &e : g->cases)
                        e.entree = 0;
                    break;
                }
            // Restarting waits until the registered endings are done, and it then covers all
            // groups of the sweep, not just this one.
            if (ToutesLibresOuFaites(g) && g->remiseAZero)
                for (GroupeVolta *x = c.groupes; x; x = x->suivant) {
                    x->passage = 0;
                    for (CaseVolta &e : x->cases)
                        e.faite = e.entree = 0;
                }
            for (int k = 0; k < kNbDrapeauxRenvoi; k++)
                if (m->passages[k])
                    g->cases[k].entree = 1;
        }
        if (c.daCapo) {
            // After a Da Capo the last ending is played.
            for (int16_t i : c.index.voltas) {
                // Brackets not yet in a group are given the free slots of this one, so that the
                // search below can see endings the music has not reached.
                const Renvoi *v = GetRenvoi(partition, i);
                Boolean ailleurs = false;
                for (GroupeVolta *x = c.groupes; x && !ailleurs; x = x->suivant)
                    ailleurs = EnregistreDans(x, v);
                if (ailleurs)
                    continue;
                for (int k = 0; k < kNbDrapeauxRenvoi; k++)
                    if (v->passages[k] && g->cases[k].mesure < 0)
                        DonneBarreCase(c, g, k, v->mesure);
            }
            int16_t p = 0;
            // The highest slot with a bar is taken as the passage: with slots 0 and 1 filled, p is
            // 1 and the second ending is due.
            for (int16_t k = kNbDrapeauxRenvoi - 1; k >= 0; k--)
                if (g->cases[k].mesure >= 0) {
                    p = k;
                    break;
                }
            g->cases[p].faite = 0;
            g->passage = p;
        }
        applique = g->passage < kNbDrapeauxRenvoi && m->passages[g->passage];
        if (applique)
            g->cases[g->passage].faite = 1;
    }
    m = GetRenvoi(partition, im);
    if (applique) {
        c.voltaCourante = im;
        return true;
    }
    // Another ending plays this time: go on after the end of this one.
    c.voltaCourante = -1;
    // The skip starts at the bar itself, so a one-bar ending on bar 2 gives x = 2 and playing goes
    // on at bar 3. If no later bar closes an ending, the sweep stops.
    const int32_t x = b >= 0 && b < c.nbMesures ? c.index.finEnding[(size_t)b] : -1;
    if (x >= 0) {
        courante = x + 1;
        c.saut = true;
        return false;
    }
    c.stop = true;
    return false;
}

// Jumps back to a bar from a repeat end.
static void SautArriere(Construction &c, int32_t &courante, int32_t b, int32_t cible, Boolean remise)
{
    if (remise)
        MarqueRemiseAZero(c, b, cible);
    // sautReprise keeps Balayage from opening the repeat again at the target bar; its node is
    // already back on the stack.
    c.saut = c.sautReprise = true;
    courante = cible;
}

// A popped node handled outside an ending: an open repeat or one with jumps
// left sends playing back; a finished one is dropped.
static void TraiteNoeud(Construction &c, int32_t &courante, int32_t b, int16_t nombre, NoeudReprise n,
                        Boolean remiseOuverte)
{
    c.derniereCible = n.mesure;
    // The first end replaces the open state by the count of jumps and goes back once. With nombre
    // 2 the node is pushed as 2, then as 1, then dropped, so the passage is heard three times.
    // With nombre 0 or 1 it is heard twice.
    if (n.nombre == kRepriseOuverte) {
        Empile(c, n.mesure, nombre);
        SautArriere(c, courante, b, n.mesure, remiseOuverte);
    } else if (n.nombre - 1 > 0) {
        Empile(c, n.mesure, (int16_t)(n.nombre - 1));
        SautArriere(c, courante, b, n.mesure, true);
    }
}

static void PasFinReprise(Construction &c, int16_t b, int32_t &courante)
{
    PartitionHdl partition = c.partition;
    if (ChercheMarque(c, b, kRenvoiFinReprise) < 0)
        return;
    // The count comes from the last end-of-bar mark of the bar in table order. It stays 0 without
    // one, which still gives one jump back.
    int16_t nombre = 0;
    int32_t j, finBarre;
    MarquesBarre(c, b, &j, &finBarre);
    for (; j < finBarre; j++) {
        const Renvoi *r = GetRenvoi(partition, c.index.parBarre[j]);
        if (r->position == kRenvoiFinMesure)
            nombre = r->nombre;
    }
    NoeudReprise n;
    if (c.voltaCourante < 0) {
        for (;;) {
            if (!Depile(c, &n)) {
                // With no repeat left on the stack, the last bar returned to serves as the start
                // again; without one, playing goes on.
                if (c.derniereCible >= 0) {
                    Empile(c, (int16_t)c.derniereCible, nombre);
                    SautArriere(c, courante, b, c.derniereCible, true);
                }
                return;
            }
            // A repeat governed by endings is over once a repeat end comes outside them, so its
            // node is dropped and the one below is tried.
            if (n.nombre == kRepriseParVolta) {
                c.derniereCible = n.mesure;
                continue;
            }
            TraiteNoeud(c, courante, b, nombre, n, true);
            return;
        }
    }
    const int16_t suivante = ChercheMarque(c, b + 1, kRenvoiDebutVolta);
    if (ChercheMarque(c, b, kRenvoiFinVolta) >= 0 || suivante >= 0) {
        // The next bracket joins the group before the jump back. Its unplayed slot keeps the group
        // from looking finished and restarting too soon.
        if (suivante >= 0 && c.groupe && CasesLibres(c.groupe, GetRenvoi(partition, suivante)))
            Enregistre(c, c.groupe, GetRenvoi(partition, suivante), false);
        const Renvoi *v = GetRenvoi(partition, c.voltaCourante);
        // A bracket shared by several endings repeats until its slots are done. For endings 1 and
        // 2 with no bracket after it, the first passage goes back and the second goes on.
        if (v && CompteFins(v) >= 2 && c.groupe && ToutesLibresOuFaites(c.groupe))
            return;
        if (!Depile(c, &n))
            return;
        // The start bar is pushed again without a count, so a later ending of the group can return
        // to it. The jump requests no restart of endings, because the passage has to advance.
        Empile(c, n.mesure, kRepriseParVolta);
        c.voltaCourante = -1;
        SautArriere(c, courante, b, n.mesure, false);
        return;
    }
    // The repeat end lies inside the ending, not at its close, so it counts its own jumps as
    // usual.
    if (Depile(c, &n))
        TraiteNoeud(c, courante, b, nombre, n, false);
}

// One sweep from `courante`, writing from `ecriture`; the list has
// `capacite` entries.
static void Balayage(Construction &c, int32_t &courante, int32_t &ecriture, int32_t &capacite)
{
    PartitionHdl partition = c.partition;
    c.stop = false;
    c.alCoda = false;
    c.groupes = c.groupe = nullptr;
    c.pile = nullptr;
    // An implicit repeat open at bar 0, so an end without a start mark goes back to the beginning.
    Empile(c, 0, kRepriseOuverte);
    c.voltaCourante = -1;
    c.derniereCible = -1;
    while (!c.stop) {
        // Both flags describe how this bar was reached. They are read and cleared before the steps
        // below set them for the next bar.
        const Boolean parSaut = c.saut;
        const Boolean apresReprise = c.sautReprise;
        c.saut = c.sautReprise = false;
        const int16_t b = (int16_t)courante;
        // a. An open repeat.
        if (!apresReprise && !c.daCapo && ChercheMarque(c, b, kRenvoiDebutReprise) >= 0)
            Empile(c, b, kRepriseOuverte);
        // b. Endings.
        if (!PasVolta(c, b, courante)) {
            // The skipped ending may have been the last one; courante is then past the score and
            // must not be played.
            if (courante >= c.nbMesures)
                c.stop = true;
            continue;
        }
        int32_t premiere, finBarre;
        MarquesBarre(c, b, &premiere, &finBarre);
        // c. Marks at the start of the bar.
        for (int32_t j = premiere; j < finBarre; j++) {
            Renvoi *r = GetRenvoi(partition, c.index.parBarre[j]);
            // Marks at the start of a bar can arm al Coda or al Fine, or stop at a Coda; they do
            // not perform jumps. Evaluating them still advances their counters.
            if (MarqueFinMesure(r) || !EvalueCondition(c, r))
                continue;
            if (r->armement == 1)
                c.alCoda = true;
            else if (r->armement == 2)
                c.alFine = c.alFineVu = true;
            // Coming to the Coda without a jump means the main part is over: the sweep stops
            // before the bar is written. A bar reached by a jump plays on.
            if (r->genre == kRenvoiCoda && !parSaut)
                c.stop = true;
        }
        // d.
        if (c.stop)
            break;
        // e. Play b.
        if (!EcritEntree(c, ecriture, capacite, b))
            break;
        // f. Marks at the end of the bar.
        for (int32_t j = premiere; j < finBarre && !c.saut; j++) {
            // The bar is already in the list, so a Fine here ends the order with its bar included.
            // The first jump ends the loop, and the counters of the marks after it do not advance.
            Renvoi *r = GetRenvoi(partition, c.index.parBarre[j]);
            if (!MarqueFinMesure(r) || !EvalueCondition(c, r))
                continue;
            const int32_t cible = ExecuteRenvoi(c, r);
            // From here on, repeat starts and repeat ends are ignored and PasVolta goes for the
            // last ending.
            if (r->genre == kRenvoiDaCapo)
                c.daCapo = true;
            c.derniereCible = c.saut ? cible : -1;
            if (cible >= 0) {
                courante = cible;
            } else if (c.saut) {
                // A jump to no bar: reported, and the order ends here.
                AvertitMesureIncorrecte(partition);
                c.saut = false;
                c.stop = true;
            }
        }
        // g. Repeat end.
        if (!c.stop && !c.saut && !c.daCapo)
            PasFinReprise(c, b, courante);
        // h.
        if (!c.stop && !c.saut) {
            // The ending is closed only when playing moves on; after a jump the bar to come
            // settles it.
            if (ChercheMarque(c, b, kRenvoiFinVolta) >= 0)
                c.voltaCourante = -1;
            if (ChercheMarque(c, b, kRenvoiBarreFinale) >= 0)
                c.stop = true;
            courante = b + 1;
        }
        // i.
        ecriture++;
        if (courante >= c.nbMesures)
            c.stop = true;
    }
    LibereEtatBalayage(c);
    c.saut = false;
}

// Whether bar b has an end-of-bar mark of a kind with condition 4.
static int16_t MarqueEnAttente(const Construction &c, int32_t b, int32_t genre)
{
    // Returns the index of the mark, and 0 is a valid one, so callers test for 0 or more.
    int32_t j, fin;
    MarquesBarre(c, b, &j, &fin);
    for (; j < fin; j++) {
        const int16_t i = c.index.parBarre[j];
        const Renvoi *r = GetRenvoi(c.partition, i);
        if (MarqueFinMesure(r) && r->genre == genre && r->condition == 4)
            return i;
    }
    return -1;
}

void ConstruitSequenceMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    Partition *p = *partition;
    if (p->ordreJeuPresent && p->ordreJeu) {
        // A user order is only retimed; its passes stay as they are.
        const int32_t n = NbEntrees(partition);
        int64_t joue = 0;
        for (int32_t i = 0; i < n; i++) {
            const int32_t m = Entrees(partition)[i].mesure;
            // A negative bar is timed as bar 0, and the list itself is not altered.
            Entrees(partition)[i].debutNote = GetDebutMesure(partition, m > 0 ? m : 0);
            Entrees(partition)[i].debutJoue = (int32_t)joue;
            joue += GetDureeMesure(partition, (int16_t)(m > 0 ? m : 0));
        }
        return;
    }
    if (!p->renvois) {
        // With no marks the list is removed altogether, which the queries take to mean the notated
        // order.
        DisposeHandleMem(p->ordreJeu);
        (*partition)->ordreJeu = nullptr;
        (*partition)->nbOrdreJeu = 0;
        return;
    }
    // The counters live in the score's marks and would carry over from the previous build. They
    // are cleared once here, not between sweeps, so a conditional jump remembers its passages.
    for (int16_t i = 0; i < GetNbRenvois(partition); i++)
        GetRenvoi(partition, i)->compteur = 0;
    Construction c = {};
    c.partition = partition;
    c.nbMesures = (*partition)->nbMesures;
    IndexeMarques(c);
    if (!(*partition)->ordreJeu) {
        Handle h = NewHandleMemClear(0, kTagOrdreJeu);
        if (!h) {
            (*partition)->nbOrdreJeu = 0;
            return;
        }
        (*partition)->ordreJeu = h;
    }
    // One entry per bar is enough for a score without jumps back; EcritEntree enlarges the list
    // when needed.
    int32_t capacite = c.nbMesures;
    if (!RetailleListe(partition, capacite)) {
        RetailleListe(partition, 0);
        (*partition)->nbOrdreJeu = 0;
        return;
    }
    memset(*(*partition)->ordreJeu, 0, (size_t)capacite * sizeof(EntreeOrdreJeu));
    const int16_t depart = ChercheRenvoiGenre(partition, 0, -1, kRenvoiDepart, -1);
    c.mesureDepart = depart >= 0 ? GetRenvoi(partition, depart)->mesure : 0;
    int32_t courante = c.mesureDepart;
    // debutBalayage is the first entry the current sweep may write, and those before it are final.
    // fin stays -1 until an end is decided.
    int32_t debutBalayage = 0, ecriture = 0, fin = -1;
    for (int32_t balayages = kNbBalayagesMax; balayages > 0 && fin < 0; balayages--) {
        ecriture = debutBalayage;
        if (courante >= c.nbMesures)
            break;
        Balayage(c, courante, ecriture, capacite);
        // Jumps left pending at the end of the sweep (To Coda).
        int32_t meilleure = -1, genre = -1;
        // For each kind the last entry with a pending mark is found, and the earliest of these is
        // kept. Fine is not a jump, and To Coda is left out if the sweep armed it.
        for (int32_t k = 0; k <= kRenvoiFinReprise; k++) {
            if (k == kRenvoiFine || (k == kRenvoiToCoda && c.alCoda))
                continue;
            for (int32_t e = ecriture - 1; e >= debutBalayage; e--)
                if (MarqueEnAttente(c, Entrees(partition)[e].mesure, k) >= 0) {
                    if (meilleure < 0 || e < meilleure) {
                        meilleure = e;
                        genre = k;
                    }
                    break;
                }
        }
        if (meilleure < 0)
            break;
        // Example: 8 bars, an unarmed To Coda ending bar 2, a Da Capo ending bar 4 that takes
        // effect once, a Coda at bar 5. The sweep writes 0 1 2 3 4 0 1 2 3 4 and stops. The last
        // To Coda is entry 7, so the next sweep writes 5 6 7 from entry 8, over the two entries
        // left.
        const int16_t mesure = (int16_t)Entrees(partition)[meilleure].mesure;
        const int16_t i = ChercheMarque(c, mesure, genre);
        // Cleared first so that it tells whether this mark jumped. It then stays true into the
        // next sweep, where it lets the Coda bar play and not stop at once.
        c.saut = false;
        const int32_t cible = ExecuteRenvoi(c, GetRenvoi(partition, i));
        if (!c.saut)
            break;
        if (cible < 0) {
            AvertitMesureIncorrecte(partition);
            fin = meilleure + 1;
            break;
        }
        debutBalayage = meilleure + 1;
        courante = cible;
        // No further sweep is allowed, so the order ends right after the mark, without its target.
        if (debutBalayage > kDernierDebutBalayage || balayages == 1) {
            fin = debutBalayage;
            break;
        }
        ecriture = debutBalayage;
    }
    if (fin < 0) {
        // Only the entries of the last sweep are searched for a Fine; a jump armed al Fine rules
        // this out.
        fin = ecriture;
        // A Fine with no al Fine ends the order after its bar's last passage.
        if (!c.alFineVu)
            for (int32_t e = ecriture - 1; e >= debutBalayage; e--)
                if (ChercheMarque(c, Entrees(partition)[e].mesure, kRenvoiFine) >= 0) {
                    fin = e + 1;
                    break;
                }
    }
    if (fin > capacite)
        fin = capacite;
    RetailleListe(partition, fin);
    (*partition)->nbOrdreJeu = (int16_t)fin;
    // The sweeps fill in the bars alone, so times and passages are computed here, once the length
    // is final.
    CompleteOrdreJeu(partition, (*partition)->ordreJeu);
}

void CompleteOrdreJeu(PartitionHdl partition, Handle ordre)
{
    if (!partition || !ordre)
        return;
    const int32_t n = (int32_t)(GetTailleHandle(ordre) / (Size)sizeof(EntreeOrdreJeu));
    const int16_t nbMesures = (*partition)->nbMesures;
    Handle compteurs = NewHandleMemClear((Size)(nbMesures > 0 ? nbMesures : 1) * (Size)sizeof(int32_t),
                                         TELO_FOURCC('t', 'm', 'p', 'c'));
    const int32_t dernier = nbMesures > 0 ? nbMesures - 1 : 0;
    uint32_t joue = 0;
    for (int32_t i = 0; i < n; i++) {
        const int32_t mesure = ((EntreeOrdreJeu *)*ordre)[i].mesure;
        // The nearest bar supplies the timing only. The entry keeps its own bar number, and the
        // counter below is not touched for it.
        const int32_t m = mesure < 0 ? 0 : mesure > dernier ? dernier : mesure;
        int32_t passage = 1;
        // Without the counter block, the entries are all marked as first passages and the times
        // are still computed.
        if (compteurs && mesure >= 0 && mesure < nbMesures)
            passage = ++((int32_t *)*compteurs)[mesure];
        const uint32_t debut = GetDebutMesure(partition, m);
        const int32_t duree = GetDureeMesure(partition, (int16_t)m);
        EntreeOrdreJeu *e = &((EntreeOrdreJeu *)*ordre)[i];
        // Bars 0 1 0 lasting 100 and 50 ticks give played starts 0, 100 and 150, and passages 1, 1
        // and 2.
        e->debutJoue = (int32_t)joue;
        e->passage = passage;
        e->debutNote = debut;
        // A negative length counts as zero, so the played starts do not go backwards.
        joue += duree > 0 ? (uint32_t)duree : 0u;
    }
    DisposeHandleMem(compteurs);
}

Boolean RecalculeSequenceMesures(PartitionHdl partition, Boolean drapeau)
{
    (void)drapeau;
    if (!partition)
        return false;
    const Boolean suspend = (*partition)->renvois != nullptr;
    if (suspend) {
        SuspendLecture(partition);
        // Sorting comes first because the build takes marks in table order, and the verse rows
        // come last because they are counted from the new list.
        TrieRenvois(partition, -1);
    }
    ConstruitSequenceMesures(partition);
    CalculePassagesMesures(partition);
    if (suspend)
        ReprendLecture(partition);
    return true;
}

// ---- Queries ----

static int32_t NbEntrees(PartitionHdl partition)
{
    Handle h = (*partition)->ordreJeu;
    // The count is limited by the room in the handle, so a stored count that is too large cannot
    // lead a reader past the block.
    const int32_t place = (int32_t)(GetTailleHandle(h) / (Size)sizeof(EntreeOrdreJeu));
    const int32_t n = (*partition)->nbOrdreJeu;
    return n < 0 ? 0 : n < place ? n : place;
}

int32_t GetMesureSequence(PartitionHdl partition, int32_t position)
{
    if (!partition)
        return -1;
    if (!(*partition)->ordreJeu)
        return position;
    if (position < 0 || position >= NbEntrees(partition))
        return -1;
    return Entrees(partition)[position].mesure;
}

int32_t CountPassagesMesure(PartitionHdl partition, int32_t mesure)
{
    if (!partition || !(*partition)->ordreJeu)
        return 1;
    int32_t n = 0;
    for (int32_t i = 0; i < NbEntrees(partition); i++)
        n += Entrees(partition)[i].mesure == mesure ? 1 : 0;
    return n;
}

int32_t GetDernierTempsSequence(PartitionHdl partition)
{
    if (!partition)
        return -1;
    if (!(*partition)->ordreJeu)
        return (int32_t)GetDebutMesure(partition, (*partition)->nbMesures) - 1;
    // For an empty list the sum is 0 and the result -1. Entries with a negative bar take no time.
    int64_t t = 0;
    for (int32_t i = 0; i < NbEntrees(partition); i++) {
        const int32_t m = Entrees(partition)[i].mesure;
        if (m >= 0)
            t += GetDureeMesure(partition, (int16_t)m);
    }
    return (int32_t)(t - 1);
}

int32_t GetTempsDepartSequence(PartitionHdl partition)
{
    if (!partition)
        return 0;
    const int16_t depart = (*partition)->mesureDepart;
    const int16_t passage = (*partition)->passageDepart;
    const Boolean liste = (*partition)->ordreJeu != nullptr;
    const int32_t n = liste ? NbEntrees(partition) : (*partition)->nbMesures;
    int64_t t = 0;
    int32_t vus = 0;
    for (int32_t i = 0; i < n; i++) {
        const int32_t m = liste ? Entrees(partition)[i].mesure : i;
        if (m == depart) {
            // passageDepart counts from 0, and a negative value accepts the first occurrence. In
            // the list 0 1 0 with lengths 100 and 50, bar 0 at passage 1 starts at 150.
            if (passage < 0 || vus == passage)
                return (int32_t)t;
            vus++;
        }
        t += m >= 0 ? GetDureeMesure(partition, (int16_t)m) : 0;
    }
    // The start bar or its passage is not in the list: playing starts at the beginning.
    return 0;
}

void CalculePassagesMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    const int16_t nbMesures = (*partition)->nbMesures;
    const Boolean liste = (*partition)->ordreJeu != nullptr;
    // The passages of every bar, counted once.
    std::vector<int32_t> passages;
    if (liste) {
        passages.assign((size_t)(nbMesures > 0 ? nbMesures : 0), 0);
        for (int32_t i = 0; i < NbEntrees(partition); i++) {
            const int32_t m = Entrees(partition)[i].mesure;
            if (m >= 0 && m < nbMesures)
                passages[(size_t)m]++;
        }
    }
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        // Staves that have no lyric line and are not audio keep their row count unchanged.
        if (!(*portee)->ligneParolesPresente && (*portee)->type != kPorteeAudio)
            continue;
        int32_t plus = 0;
        for (int16_t m = 0; m < nbMesures; m++) {
            int32_t couplet = -1;
            if (!liste) {
                couplet = GetCorrespondanceMesurePortee(portee, m, 0);
            } else {
                // The last passage is tried first, then earlier ones until one has a verse; the
                // passage index is capped at 255. A highest verse of 2 on the staff gives 3 rows.
                for (int32_t k = passages[(size_t)m] - 1; k >= 0 && couplet < 0; k--)
                    couplet = GetCorrespondanceMesurePortee(portee, m, (int16_t)(k > 255 ? 255 : k));
            }
            if (couplet > plus)
                plus = couplet;
        }
        (*portee)->nbLignesCouplets = (int16_t)(1 + plus);
    }
}
