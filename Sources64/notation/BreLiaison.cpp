// Link ends in attachment records, and the score-wide repair of links.
// Each end is an entry {number, staff index} in the arc block (kind 0) or
// the beam block (kind 1) of a record; the record keeps the index of its
// owner element, which every write refreshes. Numbers are handled as
// signed: a negative number marks a link being renumbered, between two
// passes of the rebuild or on a staff copied into a score.
#include "BreLiaison.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "Memory.h"
#include "Portees.h"
#include "PositionsElements.h"

#include <string.h>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

enum : OSType { kTagNumerosLiens = TELO_FOURCC('t', 'l', 'l', 'i') };
enum : uint8_t { kLieAuSuivant = 2 }; // the element's joined-to-next flag
enum : uint16_t { kPorteeInconnue = 0xFFFF };

int16_t NbPortees(PartitionHdl partition) { return partition ? (*partition)->nbPortees : 0; }

PorteeHdl PorteeA(PartitionHdl partition, int32_t k)
{
    return k >= 0 && k < NbPortees(partition) ? (*partition)->portees[k] : nullptr;
}

uint16_t IndexPortee(PorteeHdl portee) { return (uint16_t)(*portee)->index; }

// The staff an index names in the staff's score, null when none.
PorteeHdl PorteeNommee(PorteeHdl portee, uint16_t index)
{
    return portee ? PorteeA((*portee)->partition, (int16_t)index) : nullptr;
}

// Records the staff's table can hold and the staff says it has.
int32_t NbAttributs(PorteeHdl portee)
{
    Handle h = portee ? (*portee)->attributs : nullptr;
    if (!h)
        return 0;
    const int32_t place = (int32_t)(GetTailleHandle(h) / (Size)sizeof(AttributsElement));
    return (*portee)->nbAttributs < place ? (*portee)->nbAttributs : place;
}

AttributsElement *Attributs(PorteeHdl portee, int32_t slot)
{
    if (slot < 0 || slot >= NbAttributs(portee))
        return nullptr;
    return &((AttributsElement *)*(*portee)->attributs)[slot];
}

EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// Element i's record; an index past the table is reset to none.
AttributsElement *AttributsDe(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Element(portee, i);
    if (!e || e->attributs == kPasDAttribut)
        return nullptr;
    AttributsElement *a = Attributs(portee, e->attributs);
    if (!a)
        e->attributs = kPasDAttribut;
    return a;
}

LienLiaison &Entree(AttributsElement *a, int16_t genre, bool debut)
{
    if (genre == kLienArc)
        return debut ? a->coulee.debut : a->coulee.fin;
    return debut ? a->ligature.debut : a->ligature.fin;
}

// The entries lie unaligned in the packed record: copied whole.
LienLiaison LitLien(const AttributsElement *a, int16_t genre, bool debut)
{
    return Entree(const_cast<AttributsElement *>(a), genre, debut);
}

// While a series of arc shapings runs (IndexeRecherchesLiens), the link
// ends of each staff are looked up in an index made by one pass over its
// records instead of a pass per lookup. Every entry write drops it, and a
// staff whose table moved or changed size is indexed again; the record an
// index names is checked before it is returned.
struct IndexLiensPorte {
    PorteeHdl portee = nullptr;
    Ptr table = nullptr;
    int32_t nb = 0;
    // Key: number, kind and direction; the records holding it, in order.
    std::unordered_map<uint64_t, std::vector<int32_t>> slots;
};
int32_t sRecherchesIndexees = 0;
std::vector<IndexLiensPorte> sIndexLiens;

uint64_t CleLien(uint32_t numero, int16_t genre, bool debut)
{
    return ((uint64_t)numero << 16) | ((uint64_t)(uint16_t)genre << 1) | (debut ? 1u : 0u);
}

void OublieIndexLiens() { sIndexLiens.clear(); }

const IndexLiensPorte *IndexDe(PorteeHdl portee)
{
    const int32_t nb = NbAttributs(portee);
    const Ptr table = (*portee)->attributs ? *(*portee)->attributs : nullptr;
    for (IndexLiensPorte &x : sIndexLiens)
        if (x.portee == portee) {
            if (x.table == table && x.nb == nb)
                return &x;
            x.slots.clear();
            x.table = table;
            x.nb = nb;
            for (int32_t s = 0; s < nb; s++) {
                const AttributsElement *a = Attributs(portee, s);
                if (a->libre)
                    continue;
                for (int16_t genre : {(int16_t)kLienArc, (int16_t)kLienLigature})
                    for (bool debut : {true, false}) {
                        const uint32_t n = LitLien(a, genre, debut).numero;
                        if (n)
                            x.slots[CleLien(n, genre, debut)].push_back(s);
                    }
            }
            return &x;
        }
    sIndexLiens.push_back(IndexLiensPorte{portee, nullptr, -1, {}});
    return IndexDe(portee);
}

// Writes one entry of element i (a record is made for a non-zero number)
// and frees the record once it holds nothing.
void Ecrit(PorteeHdl portee, int32_t i, int16_t genre, bool debut, int32_t numero, uint16_t autre)
{
    EltPortee *e = Element(portee, i);
    if (!e)
        return;
    AttributsElement *a = nullptr;
    if (e->attributs == kPasDAttribut) {
        if (numero == 0)
            return;
        const int16_t slot = AlloueAttributsElement(portee);
        if (slot < 0 || slot >= NbAttributs(portee))
            return;
        Element(portee, i)->attributs = (uint16_t)slot;
    }
    a = AttributsDe(portee, i);
    if (!a)
        return;
    const uint32_t avant = LitLien(a, genre, debut).numero;
    OublieIndexLiens();
    a->proprietaire = i;
    Entree(a, genre, debut) = LienLiaison{(uint32_t)numero, autre};
    if (genre == kLienLigature && debut && numero == 0 && avant != 0)
        Element(portee, i)->drapeaux &= (uint8_t)~kLieAuSuivant;
    if (LibereAttributsSiVides(portee, (int16_t)Element(portee, i)->attributs))
        Element(portee, i)->attributs = kPasDAttribut;
}

void Efface(PorteeHdl portee, int32_t i, int16_t genre, bool debut)
{
    Ecrit(portee, i, genre, debut, 0, IndexPortee(portee));
}

// The owner of record `slot`: the index it keeps when that element still
// refers to it, else the element found referring to it (-1 when none).
int32_t Proprietaire(PorteeHdl portee, int32_t slot)
{
    const AttributsElement *a = Attributs(portee, slot);
    if (!a)
        return -1;
    const EltPortee *e = Element(portee, a->proprietaire);
    if (e && e->attributs == slot)
        return a->proprietaire;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (Element(portee, i)->attributs == slot)
            return i;
    return -1;
}

// The first non-free record of the staff whose entry of the kind and
// direction holds `numero` (and autre's index when autre >= 0); -1 when
// none.
int32_t ChercheSlot(PorteeHdl portee, uint32_t numero, int32_t autre, int16_t genre, bool debut)
{
    if (sRecherchesIndexees > 0 && (genre == kLienArc || genre == kLienLigature)) {
        const IndexLiensPorte *x = IndexDe(portee);
        const auto it = x->slots.find(CleLien(numero, genre, debut));
        if (it == x->slots.end())
            return -1;
        bool juste = true;
        for (int32_t s : it->second) {
            const AttributsElement *a = Attributs(portee, s);
            if (!a || a->libre || LitLien(a, genre, debut).numero != numero) {
                juste = false;
                break;
            }
            if (autre < 0 || LitLien(a, genre, debut).portee == (uint16_t)autre)
                return s;
        }
        if (juste)
            return -1;
        // A record changed under the index: this staff is read again.
        OublieIndexLiens();
    }
    const int32_t nb = NbAttributs(portee);
    for (int32_t s = 0; s < nb; s++) {
        const AttributsElement *a = Attributs(portee, s);
        if (a->libre)
            continue;
        const LienLiaison l = LitLien(a, genre, debut);
        if (l.numero == numero && (autre < 0 || l.portee == (uint16_t)autre))
            return s;
    }
    return -1;
}

int32_t ChercheEntree(PorteeHdl portee, uint32_t numero, PorteeHdl autre, int16_t genre, bool debut)
{
    if (!portee || numero == 0 || !(*portee)->attributs || NbAttributs(portee) <= 0)
        return -1;
    const int32_t s = ChercheSlot(portee, numero, autre ? IndexPortee(autre) : -1, genre, debut);
    return s < 0 ? -1 : Proprietaire(portee, s);
}

uint32_t LitEntree(PorteeHdl portee, int32_t i, int16_t genre, bool debut, uint16_t *autre)
{
    *autre = kPorteeInconnue;
    if (!portee)
        return 0;
    const AttributsElement *a = AttributsDe(portee, i);
    if (!a)
        return 0;
    const LienLiaison l = LitLien(a, genre, debut);
    *autre = l.portee;
    return l.numero;
}

} // namespace

uint32_t NouveauNumeroLien(PartitionHdl partition)
{
    if (!partition)
        return 0;
    return ++(*partition)->compteurLiens;
}

uint32_t GetNumeroLienDebut(PorteeHdl portee, int32_t i, PorteeHdl *autre, int16_t genre)
{
    uint16_t index;
    const uint32_t numero = LitEntree(portee, i, genre, true, &index);
    if (autre)
        *autre = numero ? PorteeNommee(portee, index) : nullptr;
    return numero;
}

uint32_t GetNumeroLienFin(PorteeHdl portee, int32_t i, PorteeHdl *autre, int16_t genre)
{
    uint16_t index;
    const uint32_t numero = LitEntree(portee, i, genre, false, &index);
    if (autre)
        *autre = PorteeNommee(portee, index);
    return numero;
}

uint32_t GetNumeroLienDebutAttributs(PorteeHdl portee, int32_t slot, PorteeHdl *autre, int16_t genre)
{
    const AttributsElement *a = slot == kPasDAttribut ? nullptr : Attributs(portee, slot);
    const uint32_t numero = a ? LitLien(a, genre, true).numero : 0;
    if (autre)
        *autre = numero ? PorteeNommee(portee, LitLien(a, genre, true).portee) : nullptr;
    return numero;
}

int32_t ChercheDebutLien(PorteeHdl portee, uint32_t numero, PorteeHdl autre, int16_t genre)
{
    return ChercheEntree(portee, numero, autre, genre, true);
}

int32_t ChercheFinLien(PorteeHdl portee, uint32_t numero, PorteeHdl autre, int16_t genre)
{
    return ChercheEntree(portee, numero, autre, genre, false);
}

void IndexeRecherchesLiens(Boolean oui)
{
    if (oui)
        sRecherchesIndexees++;
    else if (sRecherchesIndexees > 0 && --sRecherchesIndexees == 0)
        OublieIndexLiens();
}

void SetDebutLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre)
{
    if (portee)
        Ecrit(portee, i, genre, true, numero, IndexPortee(autre ? autre : portee));
}

void SetFinLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre)
{
    if (portee && i >= 0)
        Ecrit(portee, i, genre, false, numero, IndexPortee(autre ? autre : portee));
}

int32_t LieElements(PorteeHdl a, int32_t i, PorteeHdl b, int32_t j, int16_t genre)
{
    if (!a || !b || (i == j && a == b))
        return 0;
    if (i >= 0 && j >= 0) {
        const uint32_t s = GetNumeroLienDebut(a, i, nullptr, genre);
        if (s != 0 && GetNumeroLienFin(b, j, nullptr, genre) == s)
            return 1;
    }
    if (i >= 0) {
        PorteeHdl o = nullptr;
        const uint32_t s = GetNumeroLienDebut(a, i, &o, genre);
        if (s != 0 && o) {
            const int32_t m = ChercheEntree(o, s, a, genre, false);
            if (m >= 0) {
                Efface(a, i, genre, true);
                Efface(o, m, genre, false);
            }
        }
    }
    if (j < 0)
        return 1;
    PorteeHdl o2 = nullptr;
    const uint32_t e = GetNumeroLienFin(b, j, &o2, genre);
    if (e != 0) {
        const int32_t m = o2 ? ChercheEntree(o2, e, b, genre, true) : -1;
        if (m >= 0)
            Efface(o2, m, genre, true);
    }
    Efface(b, j, genre, false);
    if (i < 0)
        return 1;
    const uint32_t n = e != 0 ? e : NouveauNumeroLien((*a)->partition);
    SetDebutLien(a, i, (int32_t)n, b, genre);
    SetFinLien(b, j, (int32_t)n, a, genre);
    AppliqueStyleLiaisonDefaut(a, i, genre);
    if (genre == kLienLigature) {
        AttributsElement *r = AttributsDe(a, i);
        if (!r) {
            ErreurFichier("BreLiaison", 264);
            return 1;
        }
        Ligature l = r->ligature;
        int16_t debut = -2, fin = -2, position = 0;
        CalculeComptesLigatures(a, i, b, j, nullptr, nullptr, &debut, &fin, &position, nullptr, nullptr);
        l.barresDebut = debut;
        l.barresFin = fin;
        l.position = (uint16_t)position;
        if ((r = AttributsDe(a, i)) == nullptr) {
            ErreurFichier("BreLiaison", 264);
            return 1;
        }
        r->ligature = l;
    }
    return 1;
}

void SupprimeLienElement(SDoc *doc, PorteeHdl portee, int32_t i, uint8_t genre)
{
    if (portee && AttributsDe(portee, i)) {
        PorteeHdl o = nullptr;
        const uint32_t s = GetNumeroLienDebut(portee, i, &o, genre);
        const int32_t m = s != 0 && o ? ChercheEntree(o, s, portee, genre, false) : -1;
        Efface(portee, i, genre, true);
        if (m >= 0)
            Efface(o, m, genre, false);
    }
    if (doc)
        RecalculeLiaisonsPartition(doc->partitionCourante);
}

void ActualiseIndexAttributsPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (AttributsElement *a = AttributsDe(portee, i))
            a->proprietaire = i;
}

void ActualiseIndexAttributsPartition(PartitionHdl partition)
{
    for (int16_t k = 0; k < NbPortees(partition); k++)
        ActualiseIndexAttributsPortee(PorteeA(partition, k));
}

namespace {

// The rebuild's lookups: for one kind and direction, the records holding
// each number, as lists in score order then table order. Numbers up to a
// bound sized on the records are found through a table; larger ones by a
// scan. Built once per pass; a record whose entry changed since is
// checked again, and a staff written to out of order (a turned arc) falls
// back to the scan.
struct IndexLiens {
    struct Noeud {
        int32_t suivant;
        int16_t rang;
        int32_t slot;
    };
    PartitionHdl partition = nullptr;
    int16_t genre = 0;
    bool debut = false;
    uint32_t borne = 0;
    bool complet = false; // every number held lies below the bound
    std::vector<int32_t> tete;
    std::vector<Noeud> noeuds;
    std::vector<uint8_t> perime; // per staff: scan instead

    void Construit(PartitionHdl p, int16_t g, bool d)
    {
        partition = p;
        genre = g;
        debut = d;
        const int16_t n = NbPortees(p);
        int64_t total = 0;
        uint32_t plusGrand = 0;
        for (int16_t k = 0; k < n; k++) {
            PorteeHdl portee = PorteeA(p, k);
            const int32_t nb = NbAttributs(portee);
            total += nb;
            for (int32_t s = 0; s < nb; s++) {
                const uint32_t numero = LitLien(Attributs(portee, s), g, d).numero;
                if (numero > plusGrand)
                    plusGrand = numero;
            }
        }
        // Numbers past the bound (stray large ones) are scanned for.
        const uint64_t limite = (uint64_t)total * 4 + 1024;
        complet = (uint64_t)plusGrand + 1 < limite;
        borne = (uint32_t)(complet ? plusGrand + 1 : limite);
        tete.assign(borne, -1);
        noeuds.clear();
        noeuds.reserve((size_t)total);
        perime.assign((size_t)(n > 0 ? n : 0), 0);
        // Backwards, so that each list comes out in score and table order.
        for (int16_t k = (int16_t)(n - 1); k >= 0; k--) {
            PorteeHdl portee = PorteeA(p, k);
            for (int32_t s = NbAttributs(portee) - 1; s >= 0; s--) {
                const AttributsElement *a = Attributs(portee, s);
                if (a->libre)
                    continue;
                const uint32_t numero = LitLien(a, g, d).numero;
                if (numero == 0 || numero >= borne)
                    continue;
                noeuds.push_back({tete[numero], k, s});
                tete[numero] = (int32_t)noeuds.size() - 1;
            }
        }
    }

    // The slot of the first non-free record of staff k holding {numero,
    // autre} in the indexed entry; -1 when none.
    int32_t Cherche(int16_t k, uint32_t numero, uint16_t autre) const
    {
        PorteeHdl portee = PorteeA(partition, k);
        if (!portee || numero == 0)
            return -1;
        if (numero >= borne || perime[(size_t)k])
            return ChercheSlot(portee, numero, autre, genre, debut);
        for (int32_t n = tete[numero]; n >= 0; n = noeuds[(size_t)n].suivant) {
            const Noeud &x = noeuds[(size_t)n];
            if (x.rang != k)
                continue;
            const AttributsElement *a = Attributs(portee, x.slot);
            if (!a || a->libre)
                continue;
            const LienLiaison l = LitLien(a, genre, debut);
            if (l.numero == numero && l.portee == autre)
                return x.slot;
        }
        return -1;
    }
};

// The rank of a staff in its score, -1 when not in it.
int16_t Rang(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t k = (int16_t)(*portee)->index;
    if (PorteeA(partition, k) == portee)
        return k;
    for (int16_t r = 0; r < NbPortees(partition); r++)
        if (PorteeA(partition, r) == portee)
            return r;
    return -1;
}

// Puts reversed links the right way round, then gives the links a copied
// staff brought (negative numbers) numbers above the staff's largest.
// True when it wrote numbers that the index does not know.
bool OrdonneLiensPortee(PartitionHdl partition, PorteeHdl portee, int16_t genre, IndexLiens &fins)
{
    bool ecrit = false;
    const uint16_t ici = IndexPortee(portee);
    int32_t m = 0;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        AttributsElement *a = AttributsDe(portee, i);
        if (!a)
            continue;
        const LienLiaison debut = LitLien(a, genre, true);
        const int32_t s = (int32_t)debut.numero;
        PorteeHdl autre = PorteeNommee(portee, debut.portee);
        if (s == 0 || !autre)
            continue;
        if (s > m)
            m = s;
        const int16_t rang = Rang(partition, autre);
        const int32_t slot = rang < 0 ? -1 : fins.Cherche(rang, (uint32_t)s, ici);
        const int32_t j = slot < 0 ? -1 : Proprietaire(autre, slot);
        if (j < 0)
            continue;
        const bool dansLOrdre =
            autre == portee ? j >= i : GetPositionElement(portee, i) <= GetPositionElement(autre, j);
        if (dansLOrdre)
            continue;
        if (genre == kLienLigature) {
            if (RetrieChaineLigatures(portee, i))
                ecrit = true;
            continue;
        }
        AttributsElement *b = AttributsDe(autre, j);
        if (!b)
            continue;
        // Turning the arc round would overwrite the end that i holds and
        // the start that j holds: a live link there stays, and this arc
        // is left for the renumbering to judge.
        if (a->coulee.fin.numero != 0 || b->coulee.debut.numero != 0)
            continue;
        const LiaisonCoulee bloc = a->coulee;
        OublieIndexLiens();
        b->coulee = bloc;
        b->proprietaire = j;
        b->coulee.debut = LienLiaison{(uint32_t)s, ici};
        b->coulee.fin = LienLiaison{0, kPorteeInconnue};
        a->coulee.fin = LienLiaison{(uint32_t)s, IndexPortee(autre)};
        a->coulee.debut = LienLiaison{0, kPorteeInconnue};
        ecrit = true;
    }
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        AttributsElement *a = AttributsDe(portee, i);
        if (!a)
            continue;
        const LienLiaison d = LitLien(a, genre, true), f = LitLien(a, genre, false);
        if ((int32_t)d.numero < 0) {
            PorteeHdl o = PorteeNommee(portee, d.portee);
            SetDebutLien(portee, i, m - (int32_t)d.numero, o, genre);
            ecrit = true;
        }
        if ((int32_t)f.numero < 0 && AttributsDe(portee, i)) {
            SetFinLien(portee, i, m - (int32_t)f.numero, PorteeNommee(portee, f.portee), genre);
            ecrit = true;
        }
    }
    return ecrit;
}

// Each start whose end is found gets the next number, negated until the
// last pass; a start without its end is cleared.
void RenumeroteLiensPortee(PartitionHdl partition, PorteeHdl portee, int16_t genre, const IndexLiens &fins,
                     int32_t *compteur)
{
    const uint16_t ici = IndexPortee(portee);
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        AttributsElement *a = AttributsDe(portee, i);
        if (!a)
            continue;
        const LienLiaison debut = LitLien(a, genre, true);
        if (debut.numero == 0)
            continue;
        PorteeHdl autre = PorteeNommee(portee, debut.portee);
        const int16_t rang = autre && NbAttributs(autre) > 0 ? Rang(partition, autre) : (int16_t)-1;
        const int32_t slot = rang < 0 ? -1 : fins.Cherche(rang, debut.numero, ici);
        const int32_t j = slot < 0 ? -1 : Proprietaire(autre, slot);
        if (j < 0) {
            Efface(portee, i, genre, true);
            continue;
        }
        const int32_t c = (*compteur)++;
        SetDebutLien(portee, i, -c, autre, genre);
        SetFinLien(autre, j, -c, portee, genre);
    }
}

// Negative numbers become the final ones, with the staff of their other
// end (this staff when it is unknown); anything else left is cleared.
void FinaliseNumerosLiensPortee(PorteeHdl portee, int16_t genre)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        for (bool debut : {true, false}) {
            const AttributsElement *a = AttributsDe(portee, i);
            if (!a)
                break;
            const LienLiaison l = LitLien(a, genre, debut);
            if ((int32_t)l.numero < 0) {
                PorteeHdl autre = PorteeNommee(portee, l.portee);
                Ecrit(portee, i, genre, debut, -(int32_t)l.numero, IndexPortee(autre ? autre : portee));
            } else {
                Efface(portee, i, genre, debut);
            }
        }
}


// ---- The rebuild in one sweep --------------------------------------------
//
// The passes above read and write the records in place, looking each one
// up through its staff's table every time. In the usual state of a score
// (every record owned by one element, no copied staff's negative numbers,
// every link already left to right) the same result comes from a compact
// copy of the link entries: read once, numbered in memory by the very
// rules of the passes, and written back only where an entry changed.
// Anything unusual sends the work back to the passes, before a record was
// written.

struct CopieLiens {
    LienLiaison l[4];     // arc start, arc end, beam start, beam end
    int32_t proprietaire; // -1 when no element refers to the record
    uint8_t libre;
    uint8_t libere;       // emptied and freed by the rebuild
    uint8_t change;       // an entry now differs from the record
    uint8_t fait;         // entries the rebuild has set (bit per entry)
};

struct Possede {
    int32_t element;
    int32_t slot;
};

struct CopiePortee {
    std::vector<CopieLiens> slots;
    std::vector<Possede> possedes; // elements with a record, in order
    std::vector<int32_t> drapeaux; // elements whose joined-to-next flag goes
};

struct NoeudFin {
    int32_t suivant;
    int16_t rang;
    int32_t slot;
};

// Numbers of ends listed for the sweep; a larger one goes to the passes.
enum : uint32_t { kNumerosIndexes = 1u << 20 };

inline int Place(int16_t genre, bool debut) { return genre * 2 + (debut ? 0 : 1); }

// Sets entry e of the copy, noting whether it moved from what it held.
inline void Pose(CopieLiens &x, int e, LienLiaison v)
{
    if (x.l[e].numero != v.numero || x.l[e].portee != v.portee) {
        x.l[e] = v;
        x.change = 1;
    }
}

// Whether record `slot` holds nothing but its link entries.
bool SansAutreContenu(PorteeHdl portee, int32_t slot)
{
    const AttributsElement *a = Attributs(portee, slot);
    return a && GetNbMarquesAttributs(a) == 0 && !a->chiffres[0].utilise && !a->texte[0];
}

// Whether record `slot` would be freed once its link entries are those of c.
inline bool VideApres(const CopieLiens &c, PorteeHdl portee, int32_t slot)
{
    return (c.l[0].numero | c.l[1].numero | c.l[2].numero | c.l[3].numero) == 0 && SansAutreContenu(portee, slot);
}

// A record freed during the rebuild keeps the entries it had then; on the
// check after reading, those the rebuild had not set again (all empty by
// then) hold what the check gave an empty entry.
void Libere(CopieLiens &x, bool verifie)
{
    x.libere = 1;
    if (verifie)
        for (int e = 0; e < 4; e++)
            if (!(x.fait & (1 << e)))
                Pose(x, e, LienLiaison{0, kPorteeInconnue});
}

bool RecalculeRapide(PartitionHdl partition, bool verifie)
{
    const int16_t n = NbPortees(partition);
    static std::vector<CopiePortee> copies;
    if ((int32_t)copies.size() < n)
        copies.resize((size_t)n);
    int64_t total = 0;
    uint32_t plusGrand = 0;
    // The ends of each kind by number, in score then table order, listed
    // as the records are read.
    static std::vector<int32_t> tetes[2], queues[2];
    static std::vector<NoeudFin> noeuds;
    static std::vector<uint16_t> premierDebut; // the check: first staff holding each start
    noeuds.clear();
    std::fill(premierDebut.begin(), premierDebut.end(), kPorteeInconnue);
    for (int g = 0; g < 2; g++) {
        std::fill(tetes[g].begin(), tetes[g].end(), -1);
        std::fill(queues[g].begin(), queues[g].end(), -1);
    }
    // 1. The owners, as the first pass sets them, and the copy.
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl portee = PorteeA(partition, k);
        if (!portee || (*portee)->index != k)
            return false;
        CopiePortee &c = copies[(size_t)k];
        const int32_t nb = NbAttributs(portee);
        AttributsElement *t = nb > 0 ? (AttributsElement *)*(*portee)->attributs : nullptr;
        c.slots.resize((size_t)nb);
        c.possedes.clear();
        c.drapeaux.clear();
        for (CopieLiens &x : c.slots)
            x.proprietaire = -1;
        const int32_t ne = (*portee)->elements ? (*portee)->nbElements : 0;
        EltPortee *el = ne > 0 ? (EltPortee *)*(*portee)->elements : nullptr;
        for (int32_t i = 0; i < ne; i++) {
            if (i + 12 < ne)
                __builtin_prefetch(&el[i + 12].attributs);
            const uint16_t s = el[i].attributs;
            if (s == kPasDAttribut)
                continue;
            if ((int32_t)s >= nb) {
                el[i].attributs = kPasDAttribut;
                continue;
            }
            CopieLiens &x = c.slots[s];
            if (x.proprietaire >= 0)
                return false;
            x.proprietaire = i;
            c.possedes.push_back({i, s});
        }
        // The records in table order, so that the reads stream.
        for (int32_t s = 0; s < nb; s++) {
            CopieLiens &x = c.slots[(size_t)s];
            AttributsElement &a = t[s];
            // Ahead of the reads: the record's head and its link entries.
            if (s + 6 < nb) {
                __builtin_prefetch(&t[s + 6].libre);
                __builtin_prefetch(&t[s + 6].coulee.debut);
                __builtin_prefetch(&t[s + 6].ligature.fin);
            }
            x.libre = a.libre;
            x.libere = 0;
            x.change = 0;
            x.fait = 0;
            if (x.proprietaire >= 0) {
                if (x.libre)
                    return false;
                if (a.proprietaire != x.proprietaire)
                    a.proprietaire = x.proprietaire;
            }
            x.l[0] = a.coulee.debut;
            x.l[1] = a.coulee.fin;
            x.l[2] = a.ligature.debut;
            x.l[3] = a.ligature.fin;
            if (x.libre)
                continue;
            for (const LienLiaison &l : x.l) {
                if ((int32_t)l.numero < 0)
                    return false;
                if (l.numero > plusGrand)
                    plusGrand = l.numero;
            }
            for (int g = 0; verifie && g < 2; g++) {
                const uint32_t numero = x.l[2 * g].numero;
                if (numero == 0)
                    continue;
                if (numero >= kNumerosIndexes)
                    return false;
                if (numero >= premierDebut.size())
                    premierDebut.resize(std::max<size_t>({(size_t)numero + 1, 2 * premierDebut.size(), 1024}),
                                        kPorteeInconnue);
                if (premierDebut[numero] == kPorteeInconnue)
                    premierDebut[numero] = (uint16_t)k;
            }
            for (int g = 0; g < 2; g++) {
                const uint32_t numero = x.l[2 * g + 1].numero;
                if (numero == 0)
                    continue;
                if (numero >= kNumerosIndexes)
                    return false;
                if (numero >= tetes[g].size()) {
                    const size_t taille = std::max<size_t>({(size_t)numero + 1, 2 * tetes[g].size(), 1024});
                    tetes[g].resize(taille, -1);
                    queues[g].resize(taille, -1);
                }
                const int32_t m = (int32_t)noeuds.size();
                noeuds.push_back({-1, k, s});
                if (queues[g][numero] >= 0)
                    noeuds[(size_t)queues[g][numero]].suivant = m;
                else
                    tetes[g][numero] = m;
                queues[g][numero] = m;
            }
        }
        total += nb;
    }
    if ((uint64_t)plusGrand + 1 > (uint64_t)total * 4 + 1024)
        return false;
    const uint32_t borne = plusGrand + 1;
    // 2. The check after reading names, in each entry of a number, the
    //    first staff that holds the number in the other direction, either
    //    kind: for an end, the first staff of its starts; for a start, the
    //    first staff that heads a list of ends. The numbering reads these
    //    names in place of the entries' own, and a record that no element
    //    owns takes them (every entry of an owned record is set again).
    auto premiereFin = [&](uint32_t numero) -> uint16_t {
        uint16_t r = kPorteeInconnue;
        for (int g = 0; g < 2; g++)
            if (numero < tetes[g].size() && tetes[g][numero] >= 0) {
                const uint16_t k = (uint16_t)noeuds[(size_t)tetes[g][numero]].rang;
                r = k < r ? k : r;
            }
        return r;
    };
    auto nomVerifie = [&](int e, uint32_t numero) -> uint16_t {
        if (numero == 0)
            return kPorteeInconnue;
        if (!(e & 1))
            return premiereFin(numero);
        return numero < premierDebut.size() ? premierDebut[numero] : (uint16_t)kPorteeInconnue;
    };
    for (int g = 0; g < 2; g++)
        if (tetes[g].size() > 2 * (size_t)borne + 1024) {
            tetes[g].resize(borne);
            queues[g].resize(borne);
        }
    if (premierDebut.size() > 2 * (size_t)borne + 1024)
        premierDebut.resize(borne);
    // 3. Numbering, staves in order, arcs then beams. An end already taken
    //    by an earlier start, or a link running backwards, is left to the
    //    passes. Ends are looked up by the numbers read, so an entry given
    //    its new number is known by its bit in `fait`.
    int32_t compteur = 1;
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl portee = PorteeA(partition, k);
        CopiePortee &c = copies[(size_t)k];
        for (int16_t genre : {kLienArc, kLienLigature})
            for (const Possede &o : c.possedes) {
                CopieLiens &x = c.slots[(size_t)o.slot];
                if (x.libere)
                    continue;
                const int ed = Place(genre, true), ef = Place(genre, false);
                const uint32_t numero = x.l[ed].numero;
                if (numero == 0)
                    continue;
                const int16_t r = (int16_t)(verifie ? nomVerifie(ed, numero) : x.l[ed].portee);
                int32_t slot = -1;
                if (r >= 0 && r < n && !copies[(size_t)r].slots.empty() && numero < tetes[genre].size())
                    for (int32_t m = tetes[genre][numero]; m >= 0; m = noeuds[(size_t)m].suivant) {
                        const NoeudFin &f = noeuds[(size_t)m];
                        if (f.rang != r)
                            continue;
                        const CopieLiens &y = copies[(size_t)r].slots[(size_t)f.slot];
                        if (y.fait & (1 << ef))
                            return false;
                        if ((verifie ? nomVerifie(ef, numero) : y.l[ef].portee) == (uint16_t)k) {
                            slot = f.slot;
                            break;
                        }
                    }
                const int32_t j = slot < 0 ? -1 : copies[(size_t)r].slots[(size_t)slot].proprietaire;
                if (j < 0) {
                    Pose(x, ed, LienLiaison{0, (uint16_t)k});
                    x.fait |= (uint8_t)(1 << ed);
                    if (genre == kLienLigature)
                        c.drapeaux.push_back(o.element);
                    if (VideApres(x, portee, o.slot))
                        Libere(x, verifie);
                    continue;
                }
                const bool dansLOrdre = r == k ? j >= o.element
                                               : GetPositionElement(portee, o.element) <=
                                                     GetPositionElement(PorteeA(partition, r), j);
                if (!dansLOrdre)
                    return false;
                const uint32_t v = (uint32_t)compteur++;
                CopieLiens &y = copies[(size_t)r].slots[(size_t)slot];
                Pose(x, ed, LienLiaison{v, (uint16_t)r});
                Pose(y, ef, LienLiaison{v, (uint16_t)k});
                x.fait |= (uint8_t)(1 << ed);
                y.fait |= (uint8_t)(1 << ef);
            }
    }
    // 4. Whatever the numbering did not set is cleared, each record in
    //    turn, and written back where it changed.
    (*partition)->compteurLiens = (uint32_t)compteur;
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl portee = PorteeA(partition, k);
        CopiePortee &c = copies[(size_t)k];
        for (int32_t s = 0; s < (int32_t)c.slots.size(); s++) {
            CopieLiens &x = c.slots[(size_t)s];
            if (x.libre)
                continue;
            if (x.proprietaire < 0 && verifie)
                for (int e = 0; e < 4; e++)
                    Pose(x, e, LienLiaison{x.l[e].numero, nomVerifie(e, x.l[e].numero)});
            // The flags are read once into locals: a word read just after
            // byte writes to them would stall.
            bool ecrit = x.change || x.libere;
            if (x.proprietaire >= 0 && !x.libere) {
                uint8_t fait = x.fait;
                for (int e = 0; e < 4; e++) {
                    const uint8_t bit = (uint8_t)(1 << e);
                    LienLiaison &l = x.l[e];
                    if (l.numero != 0 && (fait & bit))
                        continue;
                    if (e == 2 && l.numero != 0)
                        c.drapeaux.push_back(x.proprietaire);
                    fait |= bit;
                    if (l.numero != 0 || l.portee != (uint16_t)k) {
                        l = LienLiaison{0, (uint16_t)k};
                        ecrit = true;
                    }
                    if (VideApres(x, portee, s)) {
                        x.fait = fait;
                        Libere(x, verifie);
                        ecrit = true;
                        break;
                    }
                }
            }
            if (!ecrit)
                continue;
            AttributsElement *a = Attributs(portee, s);
            OublieIndexLiens();
            a->coulee.debut = x.l[0];
            a->coulee.fin = x.l[1];
            a->ligature.debut = x.l[2];
            a->ligature.fin = x.l[3];
            if (x.libere && LibereAttributsSiVides(portee, (int16_t)s))
                Element(portee, x.proprietaire)->attributs = kPasDAttribut;
        }
        for (int32_t i : c.drapeaux)
            Element(portee, i)->drapeaux &= (uint8_t)~kLieAuSuivant;
    }
    return true;
}

} // namespace

void RecalculeLiaisonsPartition(PartitionHdl partition)
{
    if (!partition || RecalculeRapide(partition, false))
        return;
    const int16_t n = NbPortees(partition);
    ActualiseIndexAttributsPartition(partition);
    // The indexes keep their storage from one rebuild to the next.
    static IndexLiens fins[2], finsArcs, finsLigatures;
    {
        for (int16_t genre : {kLienArc, kLienLigature})
            fins[genre].Construit(partition, genre, false);
        for (int16_t k = 0; k < n; k++)
            if (PorteeHdl portee = PorteeA(partition, k))
                for (int16_t genre : {kLienArc, kLienLigature}) {
                    if (OrdonneLiensPortee(partition, portee, genre, fins[genre]))
                        for (IndexLiens &x : fins)
                            x.perime.assign(x.perime.size(), 1);
                }
    }
    (*partition)->compteurLiens = 1;
    int32_t compteur = 1;
    finsArcs.Construit(partition, kLienArc, false);
    finsLigatures.Construit(partition, kLienLigature, false);
    for (int16_t k = 0; k < n; k++)
        if (PorteeHdl portee = PorteeA(partition, k)) {
            RenumeroteLiensPortee(partition, portee, kLienArc, finsArcs, &compteur);
            RenumeroteLiensPortee(partition, portee, kLienLigature, finsLigatures, &compteur);
        }
    (*partition)->compteurLiens = (uint32_t)compteur;
    for (int16_t k = 0; k < n; k++)
        if (PorteeHdl portee = PorteeA(partition, k))
            for (int16_t genre : {kLienArc, kLienLigature})
                FinaliseNumerosLiensPortee(portee, genre);
}

void VerifieLiaisonsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    SDoc *doc = DocumentPane((*partition)->document);
    if (!doc || doc->chargement || RecalculeRapide(partition, true))
        return;
    // A start is matched by the first end of either kind holding its
    // number, an end by the first start: staves in score order, records in
    // table order.
    const int16_t n = NbPortees(partition);
    static IndexLiens index[2][2];
    for (int16_t genre : {kLienArc, kLienLigature})
        for (bool debut : {true, false})
            index[genre][debut].Construit(partition, genre, debut);
    auto premierePortee = [&](uint32_t numero, bool debut) -> uint16_t {
        // The first staff holding the number as an entry of direction
        // `debut`, either kind.
        for (int16_t k = 0; k < n; k++) {
            PorteeHdl portee = PorteeA(partition, k);
            for (int16_t genre : {kLienArc, kLienLigature}) {
                const IndexLiens &x = index[genre][debut];
                if (numero < x.borne) {
                    for (int32_t m = x.tete[numero]; m >= 0; m = x.noeuds[(size_t)m].suivant)
                        if (x.noeuds[(size_t)m].rang == k)
                            return IndexPortee(portee);
                } else if (!x.complet) {
                    for (int32_t s = 0; s < NbAttributs(portee); s++) {
                        const AttributsElement *a = Attributs(portee, s);
                        if (!a->libre && LitLien(a, genre, debut).numero == numero)
                            return IndexPortee(portee);
                    }
                }
            }
        }
        return kPorteeInconnue;
    };
    // The first staff per number, looked up once per number and direction.
    static std::vector<uint16_t> cache[2];
    uint32_t taille = 0;
    for (const auto &parGenre : index)
        for (const IndexLiens &x : parGenre)
            taille = x.borne > taille ? x.borne : taille;
    for (auto &c : cache)
        c.assign(taille, 0xFFFE);
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl portee = PorteeA(partition, k);
        for (int32_t s = 0; portee && s < NbAttributs(portee); s++) {
            AttributsElement *a = Attributs(portee, s);
            if (a->libre)
                continue;
            for (int16_t genre : {kLienArc, kLienLigature})
                for (bool debut : {true, false}) {
                    LienLiaison &l = Entree(a, genre, debut);
                    const uint32_t numero = l.numero;
                    if ((int32_t)numero <= 0) {
                        l.portee = kPorteeInconnue;
                        continue;
                    }
                    std::vector<uint16_t> &c = cache[debut ? 1 : 0];
                    if (numero < c.size()) {
                        if (c[numero] == 0xFFFE)
                            c[numero] = premierePortee(numero, !debut);
                        l.portee = c[numero];
                    } else {
                        l.portee = premierePortee(numero, !debut);
                    }
                }
        }
    }
    RecalculeLiaisonsPartition(partition);
}

void PrepareLiensCopiePortee(PorteeHdl portee, int16_t index)
{
    if (!portee)
        return;
    const uint16_t ici = IndexPortee(portee);
    const int32_t nb = NbAttributs(portee);
    for (int32_t s = 0; s < nb; s++) {
        AttributsElement *a = Attributs(portee, s);
        for (int16_t genre : {kLienArc, kLienLigature})
            for (bool debut : {true, false}) {
                LienLiaison &l = Entree(a, genre, debut);
                if (l.portee == ici) {
                    l.portee = (uint16_t)index;
                    l.numero = (uint32_t)(-(int32_t)l.numero);
                } else {
                    l.numero = 0;
                }
            }
    }
}

namespace {

struct PaireNumeros {
    uint32_t ancien;
    uint32_t nouveau;
};

Handle gTableNumeros = nullptr;

} // namespace

uint32_t TraduitNumeroLien(PartitionHdl partition, uint32_t ancien)
{
    if (gTableNumeros) {
        const int32_t n = (int32_t)(GetTailleHandle(gTableNumeros) / (Size)sizeof(PaireNumeros));
        const PaireNumeros *t = (const PaireNumeros *)*gTableNumeros;
        for (int32_t k = 0; k < n; k++)
            if (t[k].ancien == ancien)
                return t[k].nouveau;
    }
    const uint32_t nouveau = NouveauNumeroLien(partition);
    if (!gTableNumeros)
        gTableNumeros = NewHandleMem(0, kTagNumerosLiens);
    const PaireNumeros p{ancien, nouveau};
    if (gTableNumeros)
        TeloAppendPtrToHandle(&p, gTableNumeros, (Size)sizeof p);
    return nouveau;
}

void LibereTableNumerosLiens(void)
{
    if (gTableNumeros)
        DisposeHandleMem(gTableNumeros);
    gTableNumeros = nullptr;
}
