// The parameter words of the mark kinds (see ParametresMarque.h).
#include "ParametresMarque.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "Portees.h"

#include <cstddef>

namespace {

// Turns a mark kind g into a list of controls, each a control code paired with a pointer to the
// 16-bit field it stands for. ControlesParametresMarque takes one branch by g and appends through
// Liste to the caller's array, so the order of the calls is the order of the list. Fields are
// reached by byte offset in the element's attributes, except for kind 110, whose values lie in a
// separate mark record.
enum {
    kCodeBoxInverse = 1559, // box of application string 559
    kCodeBoxFleche = 1560,  // box of application string 560
    kCodeMenu107 = 3137,    // pop-up of menu 1137
    kMaxControles = 8
};

// A 16-bit field of the record, by its offset (the record is packed, so
// the field is reached through its bytes).
int16_t *Champ(AttributsElement *a, size_t decalage) { return (int16_t *)((uint8_t *)a + decalage); }

#define CHAMP(a, champ) Champ(a, offsetof(AttributsElement, champ))

struct Liste {
    ControleParametreMarque *c;
    int16_t n;
    void Ajoute(int16_t code, int16_t *champ)
    {
        // Entries past the eighth are dropped silently, since the caller's array has eight places;
        // the longest branches add five.
        if (n < kMaxControles) {
            c[n].code = code;
            c[n].champ = champ;
            n++;
        }
    }
};

// Both bounds are included: Dans(g, 3, 5) accepts 3, 4 and 5.
Boolean Dans(int16_t g, int16_t a, int16_t b) { return g >= a && g <= b; }

} // namespace

int16_t ControlesParametresMarque(AttributsElement *a, int16_t ligne, int16_t g, ControleParametreMarque controles[8])
{
    Liste l{controles, 0};
    if (!a)
        return 0;
    const size_t pA = offsetof(AttributsElement, parametresA), pB = offsetof(AttributsElement, parametresB),
                 pC = offsetof(AttributsElement, parametresC), pD = offsetof(AttributsElement, parametresD),
                 pT = offsetof(AttributsElement, parametresTrille);
    // k counts 16-bit words, hence the doubling: A(4) lies eight bytes into parametresA.
    auto A = [&](int k) { return Champ(a, pA + 2 * (size_t)k); };
    auto B = [&](int k) { return Champ(a, pB + 2 * (size_t)k); };
    auto C = [&](int k) { return Champ(a, pC + 2 * (size_t)k); };
    auto D = [&](int k) { return Champ(a, pD + 2 * (size_t)k); };
    auto T = [&](int k) { return Champ(a, pT + 2 * (size_t)k); };
    if (Dans(g, 3, 5)) {
        l.Ajoute(200, CHAMP(a, copieLiaison));
    } else if (g == 8) {
        l.Ajoute(201, A(0));
        l.Ajoute(202, A(1));
        l.Ajoute(203, A(4));
    } else if (g == 9) {
        l.Ajoute(204, A(2));
        l.Ajoute(205, A(3));
        l.Ajoute(203, A(4));
    } else if (g == 10) {
        l.Ajoute(201, A(0));
        l.Ajoute(202, A(1));
        l.Ajoute(204, A(2));
        l.Ajoute(205, A(3));
        l.Ajoute(203, A(4));
    } else if (g == 13 || g == 35) {
        // Code and word advance together, from 206 with B(0) to 209 with B(3).
        for (int k = 0; k < 4; k++)
            l.Ajoute((int16_t)(206 + k), B(k));
    } else if (g == 21) {
        l.Ajoute(214, C(0));
        l.Ajoute(217, C(1));
        l.Ajoute(215, C(2));
        l.Ajoute(216, C(3));
    } else if (g == 29 || g == 30 || Dans(g, 36, 39)) {
        l.Ajoute(211, CHAMP(a, vitesseOrnement));
    } else if (Dans(g, 31, 34)) {
        l.Ajoute(210, T(1));
        l.Ajoute(239, T(2));
        l.Ajoute(231, CHAMP(a, trilleCreation));
        l.Ajoute(kCodeBoxInverse, T(0));
    } else if (g == 43) {
        l.Ajoute(218, D(2));
        l.Ajoute(212, D(0));
        l.Ajoute(219, D(3));
        l.Ajoute(213, D(1));
        l.Ajoute(220, D(4));
    } else if (g == 49 || g == 50) {
        l.Ajoute(221, CHAMP(a, allongement));
    } else if (Dans(g, 51, 54)) {
        // Code 211 also serves vitesseOrnement above, so a code alone does not tell which field it
        // edits; use the pointer.
        l.Ajoute(211, CHAMP(a, valeurTremolo));
    } else if (g == 57) {
        // Kinds 57 and 58 split the five pairs of kind 43 between them and share 219 with D(3);
        // keep the three branches in step.
        l.Ajoute(218, D(2));
        l.Ajoute(212, D(0));
        l.Ajoute(219, D(3));
    } else if (g == 58) {
        l.Ajoute(219, D(3));
        l.Ajoute(213, D(1));
        l.Ajoute(220, D(4));
    } else if (g == 98) {
        l.Ajoute(229, CHAMP(a, arpegeDebut));
        l.Ajoute(230, CHAMP(a, arpegePas));
        l.Ajoute(231, CHAMP(a, arpegeDernier));
        l.Ajoute(kCodeBoxInverse, CHAMP(a, arpegeInverse));
        l.Ajoute(kCodeBoxFleche, CHAMP(a, arpegeValeur));
    } else if (g == 107) {
        l.Ajoute(220, D(4));
        l.Ajoute(kCodeMenu107, CHAMP(a, parametre107));
    } else if (g == 110) {
        // The arc mark's thickness and curvature, in its own record.
        if (a->marques && ligne >= 0 && ligne < GetNbMarques(a->marques)) {
            // The pointers taken from m aim inside the marks handle's block, so they are valid
            // only until that block moves, is resized or is freed.
            MarqueElement *m = &((MarqueElement *)*a->marques)[ligne];
            // A valid ligne may still index a mark of another kind; the list then stays empty.
            if (m->genre == 110) {
                l.Ajoute(319, (int16_t *)&m->donnees[12]);
                l.Ajoute(334, (int16_t *)&m->donnees[14]);
            }
        }
    } else if (Dans(g, 1000, 1357)) {
        l.Ajoute(228, CHAMP(a, deviation));
    }
    // Zero when no branch matches g; places from this count on were never written.
    return l.n;
}
