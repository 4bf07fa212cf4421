// The score-wide repair of links. Each link end is an entry {number, staff
// index} in an attachment record; the element owning a record is found
// through a table built at the start of each rebuild (the record keeps no
// owner of its own). Numbers are handled as signed: a negative number marks
// a link being renumbered, between two passes of the rebuild or on a staff
// copied into a score.
#include "BreLiaison.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "Memory.h"
#include "Portees.h"
#include "PositionsElements.h"

#include <stddef.h>
#include <string.h>
#include <unordered_map>

namespace {

enum : OSType { kTagProprietaires = TELO_FOURCC('l', 'i', 'p', 'r') };
enum : uint8_t { kLieAuSuivant = 2 }; // the element's joined-to-next flag
enum : uint16_t { kPorteeInconnue = 0xFFFF };

// The arc block: the kind-0 entries and the arc's style and shape, in
// record order.
const size_t kDebutBlocArc = offsetof(AttributsElement, liaisonDebut);
const size_t kTailleBlocArc = offsetof(AttributsElement, liaison2Debut) - kDebutBlocArc;
static_assert(offsetof(AttributsElement, geometrieLiaison) + 16 - offsetof(AttributsElement, liaisonDebut) == 38,
              "the arc block is 38 bytes");

int16_t NbPortees(PartitionHdl partition) { return partition ? (*partition)->nbPortees : 0; }

PorteeHdl PorteeA(PartitionHdl partition, int32_t k)
{
    return k >= 0 && k < NbPortees(partition) ? (*partition)->portees[k] : nullptr;
}

int16_t IndexPortee(PorteeHdl portee) { return (*portee)->index; }

// Records the staff's table can hold and the staff says it has.
int32_t NbAttributs(PorteeHdl portee)
{
    Handle h = (*portee)->attributs;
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
    if (i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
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

// The entries lie unaligned in the packed record: read and written whole.
size_t PlaceNumero(int16_t genre, bool debut)
{
    if (genre == kLienArc)
        return debut ? offsetof(AttributsElement, liaisonDebut) : offsetof(AttributsElement, liaisonFin);
    return debut ? offsetof(AttributsElement, liaison2Debut) : offsetof(AttributsElement, liaison2Fin);
}

size_t PlaceAutre(int16_t genre, bool debut)
{
    if (genre == kLienArc)
        return debut ? offsetof(AttributsElement, porteeLiaisonDebut) : offsetof(AttributsElement, porteeLiaisonFin);
    return debut ? offsetof(AttributsElement, porteeLiaison2Debut) : offsetof(AttributsElement, porteeLiaison2Fin);
}

uint32_t Numero(const AttributsElement *a, int16_t genre, bool debut)
{
    uint32_t v;
    memcpy(&v, (const uint8_t *)a + PlaceNumero(genre, debut), sizeof v);
    return v;
}

uint16_t Autre(const AttributsElement *a, int16_t genre, bool debut)
{
    uint16_t v;
    memcpy(&v, (const uint8_t *)a + PlaceAutre(genre, debut), sizeof v);
    return v;
}

void PoseEntree(AttributsElement *a, int16_t genre, bool debut, uint32_t numero, uint16_t autre)
{
    memcpy((uint8_t *)a + PlaceNumero(genre, debut), &numero, sizeof numero);
    memcpy((uint8_t *)a + PlaceAutre(genre, debut), &autre, sizeof autre);
}

// Writes one entry of element i (allocating a record for a non-zero number)
// and frees the record once it holds nothing. A beam start going from a
// link to none clears the element's joined-to-next flag.
void Ecrit(PorteeHdl portee, int32_t i, int16_t genre, bool debut, int32_t numero, uint16_t autre)
{
    if (!Element(portee, i))
        return;
    AttributsElement *a = AttributsDe(portee, i);
    if (!a) {
        if (numero == 0)
            return;
        const int16_t slot = AlloueAttributsElement(portee);
        if (slot < 0 || slot >= NbAttributs(portee))
            return;
        Element(portee, i)->attributs = (uint16_t)slot;
        a = Attributs(portee, slot);
    }
    const uint32_t avant = Numero(a, genre, debut);
    PoseEntree(a, genre, debut, (uint32_t)numero, autre);
    if (genre == kLienLigature && debut && numero == 0 && avant != 0)
        Element(portee, i)->drapeaux &= (uint8_t)~kLieAuSuivant;
    const uint16_t slot = Element(portee, i)->attributs;
    if (LibereAttributsSiVides(portee, (int16_t)slot))
        Element(portee, i)->attributs = kPasDAttribut;
}

void Efface(PorteeHdl portee, int32_t i, int16_t genre, bool debut)
{
    Ecrit(portee, i, genre, debut, 0, (uint16_t)IndexPortee(portee));
}

// For each staff of the score, the element owning each record (-1: none),
// as the elements say at the start of the rebuild.
struct Proprietaires {
    PartitionHdl partition;
    Ptr *tables;

    explicit Proprietaires(PartitionHdl p) : partition(p), tables(nullptr)
    {
        const int16_t n = NbPortees(p);
        tables = n > 0 ? (Ptr *)NewPtrMemClear((Size)n * (Size)sizeof(Ptr), kTagProprietaires) : nullptr;
        for (int16_t k = 0; tables && k < n; k++) {
            PorteeHdl portee = PorteeA(p, k);
            const int32_t nb = portee ? NbAttributs(portee) : 0;
            if (nb <= 0)
                continue;
            tables[k] = NewPtrMem((Size)nb * (Size)sizeof(int32_t), kTagProprietaires);
            if (!tables[k])
                continue;
            int32_t *t = (int32_t *)tables[k];
            for (int32_t s = 0; s < nb; s++)
                t[s] = -1;
            for (int32_t i = 0; i < (*portee)->nbElements; i++) {
                const EltPortee *e = Element(portee, i);
                if (e && e->attributs != kPasDAttribut && e->attributs < nb)
                    t[e->attributs] = i;
            }
        }
    }
    ~Proprietaires()
    {
        for (int16_t k = 0; tables && k < NbPortees(partition); k++)
            if (tables[k])
                DisposePtrMem(tables[k]);
        if (tables)
            DisposePtrMem((Ptr)tables);
    }
    Proprietaires(const Proprietaires &) = delete;
    Proprietaires &operator=(const Proprietaires &) = delete;

    // The staff's position in the score, -1 when it is not in it.
    int32_t Rang(PorteeHdl portee) const
    {
        for (int16_t k = 0; k < NbPortees(partition); k++)
            if (PorteeA(partition, k) == portee)
                return k;
        return -1;
    }

    // The owner of the first non-free record of `portee` whose entry of
    // the kind and direction holds {numero, autre}; -1 when none.
    int32_t Cherche(PorteeHdl portee, int16_t genre, bool debut, uint32_t numero, uint16_t autre) const
    {
        const int32_t rang = Rang(portee);
        if (rang < 0 || !tables || !tables[rang] || numero == 0)
            return -1;
        const int32_t nb = NbAttributs(portee);
        for (int32_t s = 0; s < nb; s++) {
            AttributsElement *a = Attributs(portee, s);
            if (!a->libre && Numero(a, genre, debut) == numero && Autre(a, genre, debut) == autre)
                return ((const int32_t *)tables[rang])[s];
        }
        return -1;
    }
};

// The staff an entry names, null when its index names no staff.
PorteeHdl PorteeNommee(PartitionHdl partition, uint16_t index) { return PorteeA(partition, (int16_t)index); }

// An entry's negative number -c becomes base + c, the staff of its other
// end kept (this staff when that one is unknown); false when the number was
// not negative.
bool DonneNumeroPositif(PartitionHdl partition, PorteeHdl portee, int32_t i, int16_t genre, bool debut, int32_t base)
{
    AttributsElement *a = AttributsDe(portee, i);
    const int32_t n = a ? (int32_t)Numero(a, genre, debut) : 0;
    if (n >= 0)
        return false;
    PorteeHdl autre = PorteeNommee(partition, Autre(a, genre, debut));
    Ecrit(portee, i, genre, debut, base - n, (uint16_t)IndexPortee(autre ? autre : portee));
    return true;
}

// Puts reversed arcs the right way round and gives the links a copied
// staff brought (negative numbers) numbers above the staff's largest.
void OrdonneLiensPortee(const Proprietaires &p, PorteeHdl portee, int16_t genre)
{
    PartitionHdl partition = p.partition;
    const uint16_t ici = (uint16_t)IndexPortee(portee);
    int32_t m = 0;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        AttributsElement *a = AttributsDe(portee, i);
        if (!a)
            continue;
        const int32_t s = (int32_t)Numero(a, genre, true);
        PorteeHdl autre = PorteeNommee(partition, Autre(a, genre, true));
        if (s == 0 || !autre)
            continue;
        if (s > m)
            m = s;
        const int32_t j = p.Cherche(autre, genre, false, (uint32_t)s, ici);
        if (j < 0)
            continue;
        const bool dansLOrdre = autre == portee ? j >= i
                                                : GetPositionElement(portee, i) <= GetPositionElement(autre, j);
        // A beam chain out of order keeps its links as they are.
        if (dansLOrdre || genre == kLienLigature)
            continue;
        AttributsElement *b = AttributsDe(autre, j);
        if (!b)
            continue;
        AttributsElement bloc = *a;
        a = AttributsDe(portee, i);
        b = AttributsDe(autre, j);
        memcpy((uint8_t *)b + kDebutBlocArc, (const uint8_t *)&bloc + kDebutBlocArc, kTailleBlocArc);
        b->liaisonDebut = (uint32_t)s;
        b->porteeLiaisonDebut = ici;
        b->liaisonFin = 0;
        b->porteeLiaisonFin = kPorteeInconnue;
        a->liaisonFin = (uint32_t)s;
        a->porteeLiaisonFin = (uint16_t)IndexPortee(autre);
        a->liaisonDebut = 0;
        a->porteeLiaisonDebut = kPorteeInconnue;
    }
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        for (bool debut : {true, false})
            DonneNumeroPositif(partition, portee, i, genre, debut, m);
}

// Each start whose end is found gets the next number, negated until the
// last pass; a start without its end is cleared.
void RenumeroteLiens(const Proprietaires &p, PorteeHdl portee, int16_t genre, int32_t *compteur)
{
    const uint16_t ici = (uint16_t)IndexPortee(portee);
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        AttributsElement *a = AttributsDe(portee, i);
        if (!a)
            continue;
        const uint32_t s = Numero(a, genre, true);
        if (s == 0)
            continue;
        PorteeHdl autre = PorteeNommee(p.partition, Autre(a, genre, true));
        const int32_t j = autre && NbAttributs(autre) > 0 ? p.Cherche(autre, genre, false, s, ici) : -1;
        if (j < 0) {
            Efface(portee, i, genre, true);
            continue;
        }
        const int32_t c = (*compteur)++;
        Ecrit(portee, i, genre, true, -c, (uint16_t)IndexPortee(autre));
        Ecrit(autre, j, genre, false, -c, ici);
    }
}

// Negative numbers become the final ones; anything else left is cleared.
void FinaliseNumeros(PartitionHdl partition, PorteeHdl portee, int16_t genre)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        for (bool debut : {true, false})
            if (!DonneNumeroPositif(partition, portee, i, genre, debut, 0) && AttributsDe(portee, i))
                Efface(portee, i, genre, debut);
}

} // namespace

void RecalculeLiaisonsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    const int16_t n = NbPortees(partition);
    (*partition)->compteurLiens = 1;
    if (n <= 0)
        return;
    // Records change only their entries here (or are freed), so who owns
    // which record holds for every pass.
    Proprietaires p(partition);
    for (int16_t k = 0; k < n; k++)
        if (PorteeHdl portee = PorteeA(partition, k))
            for (int16_t genre : {kLienArc, kLienLigature})
                OrdonneLiensPortee(p, portee, genre);
    int32_t compteur = 1;
    for (int16_t k = 0; k < n; k++)
        if (PorteeHdl portee = PorteeA(partition, k))
            for (int16_t genre : {kLienArc, kLienLigature})
                RenumeroteLiens(p, portee, genre, &compteur);
    (*partition)->compteurLiens = (uint32_t)compteur;
    for (int16_t k = 0; k < n; k++)
        if (PorteeHdl portee = PorteeA(partition, k))
            for (int16_t genre : {kLienArc, kLienLigature})
                FinaliseNumeros(partition, portee, genre);
}

uint32_t NouveauNumeroLien(PartitionHdl partition)
{
    if (!partition)
        return 0;
    return ++(*partition)->compteurLiens;
}

namespace {

// The number of one entry of element i, and the staff its index names
// (null when out of range). 0 for a bad index or an element without a
// record.
uint32_t LitEntree(PorteeHdl portee, int32_t i, int16_t genre, bool debut, uint16_t *autre)
{
    *autre = kPorteeInconnue;
    if (!portee)
        return 0;
    const AttributsElement *a = AttributsDe(portee, i);
    if (!a)
        return 0;
    *autre = Autre(a, genre, debut);
    return Numero(a, genre, debut);
}

PorteeHdl PorteeDe(PorteeHdl portee, uint16_t index) { return PorteeA((*portee)->partition, (int16_t)index); }

// The element whose record holds, in the entry of the kind and direction,
// number n and (when `autre` is given) autre's index; -1 when none.
int32_t ChercheEntree(PorteeHdl portee, uint32_t numero, PorteeHdl autre, int16_t genre, bool debut)
{
    if (!portee || numero == 0 || !(*portee)->elements)
        return -1;
    const int32_t nb = NbAttributs(portee);
    for (int32_t s = 0; s < nb; s++) {
        const AttributsElement *a = Attributs(portee, s);
        if (a->libre || Numero(a, genre, debut) != numero)
            continue;
        if (autre && Autre(a, genre, debut) != (uint16_t)IndexPortee(autre))
            continue;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            if (Element(portee, i)->attributs == s)
                return i;
        return -1;
    }
    return -1;
}

} // namespace

uint32_t GetNumeroLienDebut(PorteeHdl portee, int32_t i, PorteeHdl *autre, int16_t genre)
{
    uint16_t index;
    const uint32_t numero = LitEntree(portee, i, genre, true, &index);
    if (autre)
        *autre = numero ? PorteeDe(portee, index) : nullptr;
    return numero;
}

uint32_t GetNumeroLienFin(PorteeHdl portee, int32_t i, PorteeHdl *autre, int16_t genre)
{
    uint16_t index;
    const uint32_t numero = LitEntree(portee, i, genre, false, &index);
    if (autre)
        *autre = portee ? PorteeDe(portee, index) : nullptr;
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

void VerifieLiaisonsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    SDoc *doc = (*partition)->document;
    if (!doc || doc->chargement)
        return;
    // The first staff, in score order then table order, holding each
    // number as a start, and as an end (either kind).
    std::unordered_map<uint32_t, uint16_t> debuts, fins;
    const int16_t n = NbPortees(partition);
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl portee = PorteeA(partition, k);
        for (int32_t s = 0; portee && s < NbAttributs(portee); s++) {
            AttributsElement *a = Attributs(portee, s);
            if (a->libre)
                continue;
            for (int16_t genre : {kLienArc, kLienLigature}) {
                debuts.emplace(Numero(a, genre, true), (uint16_t)IndexPortee(portee));
                fins.emplace(Numero(a, genre, false), (uint16_t)IndexPortee(portee));
            }
        }
    }
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl portee = PorteeA(partition, k);
        for (int32_t s = 0; portee && s < NbAttributs(portee); s++) {
            AttributsElement *a = Attributs(portee, s);
            if (a->libre)
                continue;
            for (int16_t genre : {kLienArc, kLienLigature})
                for (bool debut : {true, false}) {
                    const int32_t numero = (int32_t)Numero(a, genre, debut);
                    const auto &autres = debut ? fins : debuts;
                    const auto trouve = numero > 0 ? autres.find((uint32_t)numero) : autres.end();
                    PoseEntree(a, genre, debut, (uint32_t)numero,
                               trouve != autres.end() ? trouve->second : (uint16_t)kPorteeInconnue);
                }
        }
    }
    RecalculeLiaisonsPartition(partition);
}
