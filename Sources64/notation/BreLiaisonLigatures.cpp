// Beam chains: a beam group is a chain of kind-1 links, one between each
// pair of consecutive elements, possibly over several staves. Walking a
// chain, putting it back in left-to-right order, and the beam counts of a
// link from the note values around it.
#include "BreLiaison.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "Crochets.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "SRESOLUT.h"

#include <algorithm>
#include <vector>

namespace {

enum : uint8_t { kDrapeauHampeBas = 4 };

EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

bool EstNolet(const EltPortee *e) { return e && ((e->nolet[0] & 0x0F) >= 2 || e->nolet[0] >= 32); }

// The element where the beam link ending at (p, i) starts; -1 when none.
int32_t Precedent(PorteeHdl p, int32_t i, PorteeHdl *autre)
{
    *autre = nullptr;
    const uint32_t n = GetNumeroLienFin(p, i, autre, kLienLigature);
    if (!n || !*autre)
        return -1;
    return ChercheDebutLien(*autre, n, p, kLienLigature);
}

int32_t Suivant(PorteeHdl p, int32_t i, PorteeHdl *autre)
{
    *autre = nullptr;
    const uint32_t n = GetNumeroLienDebut(p, i, autre, kLienLigature);
    if (!n || !*autre)
        return -1;
    return ChercheFinLien(*autre, n, p, kLienLigature);
}

// The block of the link starting at (p, i), when it has one.
bool BlocLigature(PorteeHdl p, int32_t i, Ligature *l) { return p && i >= 0 && GetLigature(p, i, l) != 0; }

} // namespace

int16_t ClasseValeurNote(int32_t duree, const uint8_t *nolet) { return GetNombreCrochets(duree, nolet ? *nolet : 0); }

uint16_t ParcourtChaineLigatures(PorteeHdl portee, int32_t i, PorteeHdl *premierePortee, int32_t *premier,
                                 PorteeHdl *dernierePortee, int32_t *dernier, uint8_t *nolet)
{
    uint16_t n = 1;
    bool tuplet = EstNolet(Element(portee, i));
    // Backwards to the first element; a walk that comes back to where it
    // started, or runs longer than the score has elements, stops.
    int64_t borne = 0;
    if (portee && (*portee)->partition)
        for (int16_t k = 0; k < (*(*portee)->partition)->nbPortees; k++)
            borne += (*(*(*portee)->partition)->portees[k])->nbElements;
    PorteeHdl p = portee;
    int32_t e = i;
    for (int64_t pas = 0; pas <= borne; pas++) {
        PorteeHdl autre;
        const uint32_t numero = GetNumeroLienFin(p, e, &autre, kLienLigature);
        if (!numero || !autre)
            break;
        const int32_t d = ChercheDebutLien(autre, numero, p, kLienLigature);
        n++;
        p = autre;
        e = d;
        if (d < 0)
            break;
        tuplet = tuplet || EstNolet(Element(p, d));
        if (p == portee && d == i)
            break;
    }
    if (premierePortee)
        *premierePortee = p;
    if (premier)
        *premier = e;
    p = portee;
    e = i;
    for (int64_t pas = 0; pas <= borne; pas++) {
        PorteeHdl autre;
        const uint32_t numero = GetNumeroLienDebut(p, e, &autre, kLienLigature);
        if (!numero || !autre)
            break;
        const int32_t f = ChercheFinLien(autre, numero, p, kLienLigature);
        n++;
        p = autre;
        e = f;
        if (f < 0)
            break;
        tuplet = tuplet || EstNolet(Element(p, f));
        if (p == portee && f == i)
            break;
    }
    if (dernierePortee)
        *dernierePortee = p;
    if (dernier)
        *dernier = e;
    if (nolet)
        *nolet = tuplet ? 1 : 0;
    return n;
}

int32_t RetrieChaineLigatures(PorteeHdl portee, int32_t i)
{
    PorteeHdl pp = nullptr;
    int32_t premier = -1;
    const uint16_t n = ParcourtChaineLigatures(portee, i, &pp, &premier, nullptr, nullptr, nullptr);
    if (n == 0 || premier < 0 || !pp)
        return 0;
    struct Entree {
        uint32_t rang;
        PorteeHdl portee;
        int32_t element;
        int32_t x;
    };
    std::vector<Entree> t;
    t.reserve(n);
    PorteeHdl p = pp;
    int32_t e = premier;
    PartitionHdl partition = (*portee)->partition;
    const int32_t g4 = std::max(EchelleTaillePortee(partition, 1) / 4, 1);
    while (t.size() < n && e >= 0 && p) {
        int32_t x = GetPositionElementCentree(p, e);
        if (!(Element(p, e)->drapeaux & kDrapeauHampeBas))
            x = (int32_t)((float)x + (*p)->largeurTete - (float)g4);
        t.push_back({(uint32_t)t.size(), p, e, x});
        PorteeHdl autre;
        e = Suivant(p, e, &autre);
        p = autre;
    }
    bool enOrdre = true;
    for (size_t k = 1; k < t.size(); k++)
        if (t[k].x < t[k - 1].x || (t[k].portee == t[k - 1].portee && t[k].element == t[k - 1].element))
            enOrdre = false;
    if (enOrdre)
        return 0;
    std::stable_sort(t.begin(), t.end(), [](const Entree &a, const Entree &b) {
        if (a.x != b.x)
            return a.x < b.x;
        if ((*a.portee)->index != (*b.portee)->index)
            return (*a.portee)->index < (*b.portee)->index;
        return a.element < b.element;
    });
    uint32_t precedent = 0;
    for (size_t k = 0; k < t.size(); k++) {
        const Entree &x = t[k];
        if (k == 0)
            SetFinLien(x.portee, x.element, 0, nullptr, kLienLigature);
        else
            SetFinLien(x.portee, x.element, (int32_t)precedent, t[k - 1].portee, kLienLigature);
        if (k + 1 < t.size() && !(t[k + 1].portee == x.portee && t[k + 1].element == x.element)) {
            precedent = NouveauNumeroLien(partition);
            SetDebutLien(x.portee, x.element, (int32_t)precedent, t[k + 1].portee, kLienLigature);
        } else {
            precedent = 0;
            SetDebutLien(x.portee, x.element, 0, nullptr, kLienLigature);
        }
    }
    for (size_t k = 0; k < t.size(); k++) {
        const bool suitPrecedent = k > 0 && t[k].rang == t[k - 1].rang + 1;
        const bool precedeSuivant = k + 1 >= t.size() || t[k].rang + 1 == t[k + 1].rang;
        if (!suitPrecedent || !precedeSuivant)
            AjusteLigaturesLien(t[k].portee, t[k].element);
    }
    return 1;
}

void CalculeComptesLigatures(PorteeHdl pa, int32_t a, PorteeHdl pb, int32_t b, int16_t *finPrecedent,
                             int16_t *positionPrecedent, int16_t *debut, int16_t *fin, int16_t *position,
                             int16_t *debutSuivant, int16_t *positionSuivant)
{
    const EltPortee *ea = Element(pa, a), *eb = Element(pb, b);
    if (!ea || !eb)
        return;
    int32_t P = -2, N = -2;
    PorteeHdl autre;
    const int32_t prec = Precedent(pa, a, &autre);
    Ligature l;
    if (BlocLigature(autre, prec, &l))
        P = l.barresDebut;
    if (BlocLigature(pb, b, &l))
        N = l.barresFin;
    const int32_t A = ClasseValeurNote((int32_t)ea->duree, ea->nolet);
    const int32_t B = ClasseValeurNote((int32_t)eb->duree, eb->nolet);

    int32_t pe = 0, s = A, e = B, ns = 0;
    int32_t posPrec = 50, pos = 50, posSuiv = 50;
    int etape;
    if (B > P) {
        pe = std::min(A, P);
        etape = N > A ? 3 : 2;
    } else if (A >= B) {
        pe = A;
        s = B;
        if (N <= B) {
            etape = 2;
        } else {
            ns = B;
            etape = 6;
        }
    } else {
        pe = A;
        etape = N > A ? 3 : 2;
    }
    auto positionLien = [&]() { pos = s > e ? 25 : s < e ? 75 : 50; };
    for (;;) {
        switch (etape) {
        case 2:
            ns = std::min(N, e);
            etape = pe == s ? 4 : 5;
            continue;
        case 3:
            ns = e;
            e = std::min(s, e);
            etape = pe == s ? 4 : 5;
            continue;
        case 4:
            if (e <= P) {
                s = e;
                etape = 5;
            } else if (e == ns) {
                ns = N;
                if (N <= pe) {
                    pe = P;
                    etape = 8;
                } else {
                    ns = e;
                    e = pe;
                    pe = P;
                    etape = 10;
                }
            } else {
                pe = P;
                etape = 8;
            }
            continue;
        case 5:
            etape = e == ns ? 6 : 7;
            continue;
        case 6:
            if (s < N) {
                etape = 9;
            } else {
                ns = N;
                etape = 7;
            }
            continue;
        case 7:
            if (P == pe) {
                etape = 8;
                continue;
            }
            posPrec = P > pe ? 25 : 75;
            positionLien();
            etape = 11;
            continue;
        case 8:
            posPrec = 50;
            positionLien();
            etape = 11;
            continue;
        case 9:
            ns = e;
            e = s;
            pos = 50;
            if (P > pe) {
                posPrec = 25;
                etape = 11;
            } else {
                etape = 10;
            }
            continue;
        case 10:
            if (pe > P) {
                pos = 50;
                posPrec = 75;
            } else {
                posPrec = 50;
                pos = s < e ? 75 : 50;
            }
            etape = 11;
            continue;
        default:
            break;
        }
        break;
    }
    posSuiv = N < ns ? 25 : N > ns ? 75 : 50;
    if (finPrecedent)
        *finPrecedent = (int16_t)pe;
    if (positionPrecedent)
        *positionPrecedent = (int16_t)posPrec;
    if (debut)
        *debut = (int16_t)s;
    if (fin)
        *fin = (int16_t)e;
    if (position)
        *position = (int16_t)pos;
    if (debutSuivant)
        *debutSuivant = (int16_t)ns;
    if (positionSuivant)
        *positionSuivant = (int16_t)posSuiv;
}

void AjusteLigaturesLien(PorteeHdl portee, int32_t a)
{
    PorteeHdl pb = nullptr;
    const int32_t b = Suivant(portee, a, &pb);
    if (b < 0 || !pb)
        return;
    int16_t pe = -2, pp = 0, s = -2, e = -2, pos = 0, ns = -2, psuiv = 0;
    CalculeComptesLigatures(portee, a, pb, b, &pe, &pp, &s, &e, &pos, &ns, &psuiv);
    Ligature l;
    if (GetLigature(portee, a, &l)) {
        if (s >= -1)
            l.barresDebut = s;
        if (e >= -1)
            l.barresFin = e;
        if (pos > 0)
            l.position = (uint16_t)pos;
        SetLigature(portee, a, &l);
    }
    if (GetLigature(pb, b, &l)) {
        if (ns >= -1)
            l.barresDebut = ns;
        if (psuiv > 0)
            l.position = (uint16_t)psuiv;
        SetLigature(pb, b, &l);
    }
    PorteeHdl pp2 = nullptr;
    const int32_t prec = Precedent(portee, a, &pp2);
    if (prec >= 0 && GetLigature(pp2, prec, &l)) {
        if (pe >= -1)
            l.barresFin = pe;
        if (pp > 0)
            l.position = (uint16_t)pp;
        SetLigature(pp2, prec, &l);
    }
}
