// Beam chains: a beam group is a chain of kind-1 links, one between each
// pair of consecutive elements, possibly over several staves. Walking a
// chain, putting it back in left-to-right order, and the beam counts of a
// link from the note values around it.
#include "BreLiaison.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "BreLiaisonCoule.h"
#include "CouleursPortee.h"
#include "Hampes.h"
#include "PlacementAccords.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include <cmath>
#include <cstring>
#include <stdlib.h>
#include <unordered_map>

#include <algorithm>
#include <vector>

namespace {

// A head shape whose half notes and longer take no stem.
enum : int32_t { kTeteSansHampeLongue = 26, kBlanche = 80640 };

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

int16_t ClasseValeurNote(int32_t duree, const uint8_t *nolet)
{
    int64_t d = duree;
    const int32_t bas = nolet ? (*nolet & 0x0F) : 0, haut = nolet ? (*nolet >> 4) : 0;
    if (bas > 1 && haut > 1)
        d = d * bas / haut;
    // Lower bounds of each value, from the breve down to the 128th; the
    // 256th and shorter take 7.
    static const struct {
        int64_t auDessus;
        int16_t classe;
    } kSeuils[] = {{645119, -3}, {322559, -2}, {161279, -1}, {40319, 0}, {20159, 1},
                   {10079, 2},   {5039, 3},    {2519, 4},    {1259, 5},  {629, 6}};
    for (const auto &s : kSeuils)
        if (d > s.auDessus)
            return s.classe;
    return 7;
}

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
    // A note drawn in tied pieces is beamed by its last piece at the start
    // of the link and by its first piece at the end.
    int32_t dureeA = (int32_t)ea->duree, dureeB = (int32_t)eb->duree, premiere = 0, derniere = 0;
    if (GetTempsPiecesElement(pa, a, nullptr, nullptr, nullptr, &derniere))
        dureeA = derniere;
    if (GetTempsPiecesElement(pb, b, nullptr, &premiere, nullptr, nullptr))
        dureeB = premiere;
    const int32_t A = ClasseValeurNote(dureeA, ea->nolet);
    const int32_t B = ClasseValeurNote(dureeB, eb->nolet);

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

// ---- Chains met in a drawing pass -------------------------------------------

namespace {

// What the drawing needs of a chain, worked out once per pass: its ends,
// its length and tuplet flag, and the stem ends of its first and last
// elements (per tablature flag, window units).
struct ChaineLigatures {
    PorteeHdl premierePortee;
    int32_t premier;
    PorteeHdl dernierePortee;
    int32_t dernier;
    uint16_t n;
    uint8_t nolet;
    int8_t extremites[2]; // -1 not worked out yet, 0 none, 1 below
    LongPoint f[2], l[2];
};

struct PasseLigatures {
    bool active = false;
    std::unordered_map<uint64_t, int32_t> membres;
    std::vector<ChaineLigatures> chaines;
};

PasseLigatures gPasse;

uint64_t Cle(PorteeHdl p, int32_t i) { return ((uint64_t)(uint16_t)(*p)->index << 32) | (uint32_t)i; }

// A beam whose notes stand on two staves of a system lies between them:
// the notes of the upper staff take their stems down to it, those of the
// lower staff up. Its slope is limited as for any beam (a space over its
// length when its first and last notes are on different staves, the way
// the run goes), and it is placed half-way
// in the room the heads leave it, at least a short stem from each head.
// Window units only: the staves' places are those of the drawing. False
// (nothing written) for a chain on one staff, or whose elements are not
// all reached.
bool ExtremitesTraversantes(PorteeHdl pp, int32_t premier, int32_t nb, uint8_t tablature, uint8_t fenetre,
                            LongPoint *f, LongPoint *l)
{
    struct Membre {
        PorteeHdl p;
        int32_t e, x, y;
        bool haut; // on the upper staff: stem down, the beam below its heads
    };
    std::vector<Membre> m;
    PorteeHdl q = pp;
    int32_t e = premier;
    int16_t barres = 1, epaisseur = 0, ecart = 0;
    for (int32_t k = 0; k < nb && q && Element(q, e); k++) {
        m.push_back({q, e, 0, 0, false});
        Ligature bloc;
        if (k + 1 < nb && BlocLigature(q, e, &bloc)) {
            barres = std::max<int16_t>(barres, std::max(bloc.barresDebut, bloc.barresFin));
            if (k == 0)
                epaisseur = bloc.epaisseur, ecart = bloc.ecart;
        }
        if (k + 1 < nb) {
            PorteeHdl autre;
            e = Suivant(q, e, &autre);
            q = autre;
        }
    }
    if ((int32_t)m.size() != nb || nb < 2)
        return false;
    // The staves by their height on the page or window.
    auto hauteurPortee = [&](PorteeHdl p) -> int32_t { return (*p)->rectPortee.top; };
    int32_t dessus = hauteurPortee(m[0].p), dessous = dessus;
    for (const Membre &a : m) {
        dessus = std::min(dessus, hauteurPortee(a.p));
        dessous = std::max(dessous, hauteurPortee(a.p));
    }
    const float sp = (*pp)->interligneFenetre;
    if (!(sp > 0.0f) || sp > 1e6f || (float)(dessous - dessus) < 2.0f * sp)
        return false;
    for (Membre &a : m) {
        a.haut = hauteurPortee(a.p) < dessous;
        EltPortee *el = Element(a.p, a.e);
        if (a.haut)
            el->drapeaux |= kDrapeauHampeBas;
        else
            el->drapeaux &= (uint8_t)~kDrapeauHampeBas;
        int32_t x = 0, y = 0, bidon = 0;
        // The stem's x, and the head nearest the beam: the lowest of an
        // upper chord, the highest of a lower one.
        if (!PositionAncrageLiaison(a.p, a.e, a.haut ? 1 : 0, &a == &m.back() ? 0 : 1, 1, tablature, fenetre, &x,
                                    &bidon) ||
            !PositionAncrageLiaison(a.p, a.e, a.haut ? 0 : 1, 1, 1, tablature, fenetre, nullptr, &y))
            return false;
        a.x = x;
        a.y = y;
    }
    const Membre &a0 = m.front(), &a1 = m.back();
    const float dx = (float)(a1.x - a0.x);
    // Slope: from the end heads when both stand on one staff, else level;
    // at most the staff's limit allows a beam of that many notes.
    float pente = 0.0f;
    if (a0.haut == a1.haut && dx > 0.0f)
        pente = (float)(a1.y - a0.y) / dx;
    else if (dx > 0.0f)
        // From one staff to the other: the beam follows the run's way up
        // or down, a space over its length, as engravers slant it.
        pente = std::max(-sp / dx, std::min(sp / dx, (float)(a1.y - a0.y) / dx));
    const int32_t limite = (*pp)->limitePenteBarres;
    if (limite != 100 && dx > 0.0f) {
        const float d = (float)((int32_t)sp * nb * limite / 50);
        const float p = d >= 0.0f ? d / dx : 0.0f;
        pente = std::max(-p, std::min(p, pente));
    }
    // The stack's height: the most lines of the chain, each line and gap
    // scaled as the drawing scales them (quarter points), in these units.
    const float echelle = (float)GetResolution() / 288.0f;
    const float hauteur =
        echelle > 0.0f && echelle < 1e6f
            ? (float)(std::max<int16_t>(barres, 1) - 1) * (float)(epaisseur + ecart) * echelle + (float)epaisseur * echelle
            : 0.0f;
    // The lines stack down from the line given (up when the first note's
    // stem goes down, as the drawing stacks them).
    const bool versLeHaut = a0.haut;
    const float court = 2.5f * sp;
    float bas = -1e30f, haut = 1e30f;  // the line's y at a0.x lies in [bas, haut]
    for (const Membre &a : m) {
        const float decale = pente * (float)(a.x - a0.x);
        if (a.haut)
            bas = std::max(bas, (float)a.y + court + (versLeHaut ? hauteur : 0.0f) - decale);
        else
            haut = std::min(haut, (float)a.y - court - (versLeHaut ? 0.0f : hauteur) - decale);
    }
    if (bas < -1e29f || haut > 1e29f)
        return false;
    const float y0 = (bas + haut) / 2.0f;
    f->h = a0.x;
    f->v = (int32_t)lroundf(y0);
    l->h = a1.x;
    l->v = (int32_t)lroundf(y0 + pente * dx);
    return true;
}

bool Extremites(PorteeHdl pp, int32_t premier, PorteeHdl pd, int32_t dernier, uint8_t tablature, uint8_t fenetre,
                LongPoint *f, LongPoint *l, int32_t nb)
{
    if (fenetre && pp && pd && ExtremitesTraversantes(pp, premier, nb, tablature, fenetre, f, l))
        return true;
    int32_t fx, fy, lx, ly;
    if (!PositionAncrageLiaison(pp, premier, Element(pp, premier)->drapeaux & kDrapeauHampeBas, 1, 1, tablature,
                                fenetre, &fx, &fy) ||
        !PositionAncrageLiaison(pd, dernier, Element(pd, dernier)->drapeaux & kDrapeauHampeBas, 0, 0, tablature,
                                fenetre, &lx, &ly))
        return false;
    f->h = fx;
    f->v = AjusteAncrageHampe(pp, premier, tablature, fenetre, fy);
    l->h = lx;
    l->v = AjusteAncrageHampe(pd, dernier, tablature, fenetre, ly);
    return true;
}

// The chain through (p, i) in this pass: put in order and walked the first
// time one of its elements is met, then looked up.
ChaineLigatures *ChaineDeLaPasse(PorteeHdl p, int32_t i)
{
    auto it = gPasse.membres.find(Cle(p, i));
    if (it != gPasse.membres.end())
        return &gPasse.chaines[(size_t)it->second];
    RetrieChaineLigatures(p, i);
    ChaineLigatures c = {};
    c.n = ParcourtChaineLigatures(p, i, &c.premierePortee, &c.premier, &c.dernierePortee, &c.dernier, &c.nolet);
    c.extremites[0] = c.extremites[1] = -1;
    const int32_t rang = (int32_t)gPasse.chaines.size();
    gPasse.chaines.push_back(c);
    gPasse.membres[Cle(p, i)] = rang;
    PorteeHdl q = c.premierePortee;
    int32_t e = c.premier;
    for (uint32_t k = 0; k < c.n && q && e >= 0; k++) {
        gPasse.membres[Cle(q, e)] = rang;
        PorteeHdl autre;
        e = Suivant(q, e, &autre);
        q = autre;
    }
    return &gPasse.chaines[(size_t)rang];
}

} // namespace

void DebutPasseLigatures(void)
{
    gPasse.membres.clear();
    gPasse.chaines.clear();
    gPasse.active = true;
}

void FinPasseLigatures(void)
{
    gPasse.membres.clear();
    gPasse.chaines.clear();
    gPasse.active = false;
}

int32_t ExtremitesChaineLiaisons(PorteeHdl portee, int32_t i, uint32_t dernierePiece, uint8_t tablature,
                                 uint8_t fenetre, int32_t *fx, int32_t *fy, int32_t *lx, int32_t *ly)
{
    (void)dernierePiece; // every caller asks for the last piece
    if (!portee || !Element(portee, i))
        return 0;
    LongPoint f, l;
    if (gPasse.active && fenetre) {
        ChaineLigatures *c = ChaineDeLaPasse(portee, i);
        const int t = tablature ? 1 : 0;
        if (c->n < 2 || c->premier < 0 || c->dernier < 0)
            return 0;
        if (c->extremites[t] < 0) {
            const bool ok = Extremites(c->premierePortee, c->premier, c->dernierePortee, c->dernier, tablature, 1,
                                       &c->f[t], &c->l[t], c->n);
            c->extremites[t] = ok ? 1 : 0;
        }
        if (!c->extremites[t])
            return 0;
        f = c->f[t];
        l = c->l[t];
    } else {
        PorteeHdl pp, pd;
        int32_t premier, dernier;
        const uint16_t nb = ParcourtChaineLigatures(portee, i, &pp, &premier, &pd, &dernier, nullptr);
        if (nb < 2 || premier < 0 || dernier < 0 || !Extremites(pp, premier, pd, dernier, tablature, fenetre, &f, &l, nb))
            return 0;
    }
    if (fx)
        *fx = f.h;
    if (fy)
        *fy = f.v;
    if (lx)
        *lx = l.h;
    if (ly)
        *ly = l.v;
    return 1;
}

// ---- Drawing one link of a chain ----------------------------------------------

namespace {


int16_t Coord16(int32_t v) { return (int16_t)(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }

// The stem of element i at window x from its anchor to the beam line (y),
// in the element's colour or the staff's.
void TraceHampe(PorteeHdl portee, int32_t i, int32_t x, int32_t yAncrage, int32_t yBarre)
{
    const EltPortee *e = Element(portee, i);
    if (!e || e->hauteur < 0 || (e->styleTete == kTeteSansHampeLongue && e->duree >= kBlanche))
        return;
    const int16_t couleur = CouleurIndexElement(e);
    if (couleur)
        AppliqueCouleurIndexPortee(portee, couleur);
    else
        AppliqueCouleurPortee(portee);
    const int32_t g = TronqueEntier((double)ReglagesGraphiquesCourants.ReglagesNotes[1] * GetResolution() / 288.0);
    const int16_t w = (int16_t)(g > 1 ? g : 1);
    // The stem leaves the head where its shape puts the stem's end, as the
    // note drawing has it; drawn with the float pen, as the beams are, so
    // that a page recorded for print or export keeps it.
    const float decalage =
        GetDecalageAttacheTete(e->styleTete, (e->drapeaux & kDrapeauHampeBas) != 0,
                               ((e->drapeaux >> 3) & 1) | (e->drapeaux2 & 1));
    FPenSize((float)w, 0);
    FMoveTo((float)Coord16(x), (float)Coord16(TronqueEntier((double)yAncrage + decalage)));
    FLineTo((float)Coord16(x), (float)Coord16(yBarre));
    FPenSize(1, 1);
}

// The run of outer links around the chain's first element: the largest
// beam count (with its sizes) of the nearest ordinary links on each side.
void StockExterieur(PorteeHdl pp, int32_t premier, int16_t *compte, int16_t *epaisseur, int16_t *ecart)
{
    *compte = *epaisseur = *ecart = 0;
    PorteeHdl p = pp;
    int32_t e = premier;
    for (int32_t pas = 0; pas < 100000; pas++) {
        PorteeHdl autre;
        const int32_t d = Precedent(p, e, &autre);
        Ligature l;
        if (d < 0 || !BlocLigature(autre, d, &l))
            break;
        if (!l.exterieur) {
            *compte = l.barresFin;
            *epaisseur = l.epaisseur;
            *ecart = l.ecart;
            break;
        }
        p = autre;
        e = d;
    }
    p = pp;
    e = premier;
    for (int32_t pas = 0; pas < 100000; pas++) {
        PorteeHdl autre;
        const int32_t s = Suivant(p, e, &autre);
        Ligature l;
        if (s < 0 || !BlocLigature(autre, s, &l))
            break;
        if (!l.exterieur) {
            if (l.barresDebut > *compte) {
                *compte = l.barresDebut;
                *epaisseur = l.epaisseur;
                *ecart = l.ecart;
            }
            break;
        }
        p = autre;
        e = s;
    }
}

// The tuplet brackets of a chain: runs of elements with the same tuplet
// ratio, cut also where a link carries the tuplet-break flag.
void TraceNoletsChaine(PorteeHdl portee, int32_t i, const ChaineLigatures &c, int32_t dx, uint8_t tablature)
{
    const EltPortee *e0 = Element(portee, i);
    if (!e0)
        return;
    SelectPoliceMusique(portee, (int16_t)TronqueEntier(e0->octet5 * (*portee)->taillePortee * 0.01));
    PorteeHdl p = c.premierePortee, debutP = p;
    int32_t e = c.premier, debut = e;
    for (uint32_t k = 0; k < c.n && p && e >= 0; k++) {
        PorteeHdl autre = nullptr;
        const int32_t s = Suivant(p, e, &autre);
        Ligature l;
        const bool coupe = s < 0 || !autre || Element(autre, s)->nolet[0] != Element(p, e)->nolet[0] ||
                           (BlocLigature(p, e, &l) && l.finNolet);
        if (coupe) {
            const EltPortee *d = Element(debutP, debut);
            if ((d->nolet[0] & 0x0F) >= 2) {
                int32_t x1, y1, x2, y2;
                if (PositionAncrageLiaison(debutP, debut, d->drapeaux & kDrapeauHampeBas, 1, 1, tablature, 1, &x1,
                                           &y1) &&
                    PositionAncrageLiaison(p, e, Element(p, e)->drapeaux & kDrapeauHampeBas, 1, 1, tablature, 1, &x2,
                                           &y2)) {
                    y1 = AjusteAncrageHampe(debutP, debut, tablature, 1, y1);
                    y2 = AjusteAncrageHampe(p, e, tablature, 1, y2);
                    Nolet n;
                    memcpy(&n, d->nolet, sizeof n);
                    DessineCrochetNolet(1, (d->drapeaux & kDrapeauHampeBas) != 0, 0.0f, &n, (float)(x1 + dx),
                                        (float)y1, (float)(x2 + dx), (float)y2);
                }
            }
            debutP = autre;
            debut = s;
        }
        p = autre;
        e = s;
    }
}

} // namespace

void DessineLienLigature(PorteeHdl portee, int32_t i, uint8_t tablature, LongPoint debut, LongPoint sommet,
                         LongPoint fin, PorteeHdl porteeFin, int32_t j)
{
    EltPortee *e = Element(portee, i);
    Ligature l;
    if (!e || !Element(porteeFin, j) || !GetLigature(portee, i, &l))
        return;
    // 1. The chain, in order, with its first element and tuplet flag.
    ChaineLigatures locale = {};
    const ChaineLigatures *c = nullptr;
    if (gPasse.active) {
        c = ChaineDeLaPasse(portee, i);
    } else {
        RetrieChaineLigatures(portee, i);
        locale.n = ParcourtChaineLigatures(portee, i, &locale.premierePortee, &locale.premier,
                                           &locale.dernierePortee, &locale.dernier, &locale.nolet);
        c = &locale;
    }
    const EltPortee *premier = c->premierePortee ? Element(c->premierePortee, c->premier) : nullptr;
    // 2. Which way the lines stack.
    const uint8_t sens =
        (uint8_t)(((premier ? premier->drapeaux : e->drapeaux) & kDrapeauHampeBas ? 1 : 0) ^ (l.exterieur ? 1 : 0));
    // 3. An outer link clears the beams of its neighbours.
    if (l.exterieur && premier) {
        int16_t compte, epaisseur, ecart;
        StockExterieur(c->premierePortee, c->premier, &compte, &epaisseur, &ecart);
        if (compte >= 2) {
            float h = 0, q = 0;
            AppliquePlumeHampe(false, &h, &q, epaisseur, ecart);
            int32_t decalage = TronqueEntier((compte - 1) * (double)(h + q));
            if (!(e->drapeaux & kDrapeauHampeBas))
                decalage = -decalage;
            debut.v += decalage;
            sommet.v += decalage;
            fin.v += decalage;
        }
    }
    // 4. The two halves of the link.
    const int16_t couleur = CouleurIndexElement(e);
    if (couleur)
        AppliqueCouleurIndexPortee(portee, couleur);
    else
        AppliqueCouleurPortee(portee);
    const float retrait = EchelleResolutionFloat((float)l.retrait);
    const float h1 = DessineBarresCrochets(l.barresDebut, sens, l.epaisseur, l.ecart, (float)debut.h + retrait,
                                           (float)debut.v, (float)sommet.h, (float)sommet.v);
    const float h2 = DessineBarresCrochets(l.barresFin, sens, l.epaisseur, l.ecart, (float)sommet.h,
                                           (float)sommet.v, (float)fin.h - retrait, (float)fin.v);
    const float interligne = (*portee)->interligneFenetre;
    // 5. The start stem, and the stem direction and length it gives.
    int32_t ax = debut.h, ay = debut.v;
    if (PositionAncrageLiaison(portee, i, e->drapeaux & kDrapeauHampeBas, 1, 1, tablature, 1, &ax, &ay)) {
        const bool dessus = debut.v <= ay;
        const bool deborde = (sens == 1 && dessus) || (sens == 0 && !dessus);
        const int32_t bout = deborde ? (dessus ? debut.v - TronqueEntier(h1) : debut.v + TronqueEntier(h1)) : debut.v;
        e = Element(portee, i);
        if (dessus)
            e->drapeaux &= (uint8_t)~kDrapeauHampeBas;
        else
            e->drapeaux |= kDrapeauHampeBas;
        if (!(c->premierePortee == portee && c->premier == i)) {
            // A line spacing of 0 (or not a number) leaves the length as it
            // was rather than casting an infinity.
            const double longueur = (double)abs(ay - debut.v) * 6.2 / (double)interligne;
            if (longueur == longueur && longueur < 1e9 && longueur > -1e9)
                e->longueurHampe = (uint8_t)(longueur > 127.0 ? 127 : longueur < 0.0 ? 0 : (int32_t)longueur);
        }
        TraceHampe(portee, i, debut.h, ay, bout);
    }
    // 6. The end stem, for the chain's last element or a note cut in pieces.
    if ((c->dernierePortee == porteeFin && c->dernier == j) || GetTempsPiecesElement(porteeFin, j, nullptr, nullptr,
                                                                                    nullptr, nullptr)) {
        const EltPortee *f = Element(porteeFin, j);
        int32_t fx, fy;
        if (PositionAncrageLiaison(porteeFin, j, f->drapeaux & kDrapeauHampeBas, 0, 1, tablature, 1, &fx, &fy)) {
            const bool dessus = fin.v <= fy;
            const bool deborde = (sens == 1 && dessus) || (sens == 0 && !dessus);
            const int32_t bout = deborde ? (dessus ? fin.v - TronqueEntier(h2) : fin.v + TronqueEntier(h2)) : fin.v;
            TraceHampe(porteeFin, j, fin.h, fy, bout);
        }
    }
    // 7. Tuplet brackets, once per chain: at the link leaving its first
    // element.
    if (c->nolet && c->premierePortee == portee && c->premier == i)
        TraceNoletsChaine(portee, i, *c, debut.h - ax, tablature);
}
