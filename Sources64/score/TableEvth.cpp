// Per-bar layout adjustments of a staff: lookups, setters, folding, bar
// upkeep, clean-up after loading and the file coding. Records are unordered;
// the setters keep at most one per code and bar, lookups take the first
// match in table order. Main thread only.
#include "TableEvth.h"
#include "BreSignauxDocument.h"

#include "Annulation.h"
#include "BreLongRect.h"
#include "BREPOBJ.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "BreAncresLignesTexte.h"
#include "TablaturePortee.h"
#include "TempoMaps.h"
#include "VuePartition.h"

#include <string.h>

#include <algorithm>
#include <unordered_map>

static const OSType kTagEvth = TELO_FOURCC('e', 'v', 't', 'h');
static const OSType kTagCopieEvth = TELO_FOURCC('d', 'S', 'H', 'e');

enum {
    kTailleEvthFichier = 8,     // code i16, bar i16, value i32
    kNbMaxEvthFichier = 0xFFFF, // the count is a u16
    kOperationLignesTexte = 2,
    kNbBitsMasqueLignes = 16,
    kMasqueFinLignes = 0xFFFF
};
static const int32_t kPlusPetiteValeur = -999999999;

// A null table counts as empty, so the loops below need no null test of their own. The count comes
// from the handle size alone; no separate counter has to be kept in step.
static int32_t NbEvth(Handle table)
{
    return table ? (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltEvth)) : 0;
}

static EltEvth *Enregistrements(Handle table) { return (EltEvth *)*table; }

// Position of the first record with exactly this code and bar, or -1. The position holds until a
// record before it is removed.
static int32_t ChercheEvth(Handle table, int32_t code, int16_t mesure)
{
    const int32_t n = NbEvth(table);
    for (int32_t i = 0; i < n; i++) {
        const EltEvth &e = Enregistrements(table)[i];
        if (e.code == code && e.mesure == mesure)
            return i;
    }
    return -1;
}

// Top of a stack of live indexes, linked through precedent. IndexEvth walks it from the newest to
// the oldest.
static IndexEvthPartition *sIndexEvth = nullptr;

// A record changes: the live indexes read their staves plainly from now on.
static void OublieIndexLectureEvth()
{
    // Clearing the table pointer is enough to retire an entry: IndexEvth compares it with the
    // staff's non-null table, fails, and GetValeurEvth falls back to the plain reading. The
    // entries hold copies of the values, so a change of value alone must come through here too,
    // not just an added or removed record.
    for (IndexEvthPartition *x = sIndexEvth; x; x = x->precedent)
        for (IndexEvthPartition::Table &p : x->portees)
            p.table = nullptr;
}

// The places a live LotEcrituresEvth remembers, by table: the first record
// of each (code, bar), and the record count they were read at.
struct PlacesEvth {
    // Besides a real count, -1 can stand here after a failed append. No table has that count, so
    // the next write rebuilds the map.
    int32_t n = 0;
    std::unordered_map<uint64_t, int32_t> premier;
};
static int32_t sProfondeurLotEvth = 0;
static std::unordered_map<Handle, PlacesEvth> sPlacesEvth;

// Packs the code above the 16 bits of the bar. Going through uint16_t keeps a negative bar from
// spreading its sign into the code: code 3 with bar 5 gives 3 * 65536 + 5 = 196613, and bar -1
// fills just the low 16 bits.
static uint64_t ClePlaceEvth(int32_t code, int16_t mesure)
{
    return (uint64_t)(uint32_t)code << 16 | (uint16_t)mesure;
}

// Batches may nest. SetValeursPortee uses the remembered places while the depth is above zero,
// which saves a full reading of the table for each call.
LotEcrituresEvth::LotEcrituresEvth() { sProfondeurLotEvth++; }
LotEcrituresEvth::~LotEcrituresEvth()
{
    // The places are dropped when the outermost batch ends, since writes outside a batch append
    // records without updating them. Swapping with an empty map also releases the map's storage,
    // which clear would not promise.
    if (--sProfondeurLotEvth == 0)
        std::unordered_map<Handle, PlacesEvth>().swap(sPlacesEvth);
}

// For changes that may move or renumber records. A plain value change or an append leaves existing
// positions valid, so those paths call OublieIndexLectureEvth instead and a running batch keeps
// its places.
static void OublieIndexEvth()
{
    OublieIndexLectureEvth();
    sPlacesEvth.clear();
}

// Appends without looking for an existing record of the same code and bar: the caller must have
// checked, or a duplicate arises that lookups of that bar would not reach. Success is judged by
// the handle having grown by exactly one record.
static Boolean AjouteEvth(Handle table, int32_t code, int16_t mesure, int32_t valeur)
{
    OublieIndexLectureEvth();
    const Size avant = GetTailleHandle(table);
    const EltEvth e = {code, mesure, valeur};
    PtrAndHandMem(&e, table, sizeof e);
    return GetTailleHandle(table) == avant + (Size)sizeof e;
}

// Record i goes; those after it move down and the handle shrinks.
static void RetireEvth(Handle table, int32_t i)
{
    OublieIndexEvth();
    // With 5 records and i = 1, the records at 2, 3 and 4 move down to 1, 2 and 3, then the handle
    // is cut to 4. The move must come before the cut, which would otherwise lose the last record.
    const int32_t n = NbEvth(table);
    EltEvth *t = Enregistrements(table);
    memmove(&t[i], &t[i + 1], (size_t)(n - i - 1) * sizeof(EltEvth));
    RetailleHandle(table, (Size)(n - 1) * (Size)sizeof(EltEvth));
}

// Sets (code, b) for b in the range on one staff, creating its table.
static Boolean SetValeursPortee(PorteeHdl portee, int32_t code, int16_t premiere, int16_t derniere, int32_t valeur)
{
    OublieIndexLectureEvth();
    // The table is created before the range is tested, so an empty range on a staff without a
    // table still leaves an empty table behind and returns true.
    if (!(*portee)->tableEvth) {
        Handle table = NewHandleMem(0, kTagEvth);
        if (!table)
            return false;
        (*portee)->tableEvth = table;
    }
    Handle table = (*portee)->tableEvth;
    if (premiere > derniere)
        return true;
    if (sProfondeurLotEvth > 0) {
        // The same answers as the reading below, from the places kept.
        PlacesEvth &p = sPlacesEvth[table];
        const int32_t n = NbEvth(table);
        // The places are trusted while the record count matches. A fresh entry has n = 0, so a
        // table that already holds records is read on first use; the empty-map test covers a count
        // that matches with nothing remembered.
        if (p.n != n || (n > 0 && p.premier.empty())) {
            p.premier.clear();
            for (int32_t i = 0; i < n; i++) {
                const EltEvth &e = Enregistrements(table)[i];
                // emplace leaves an existing key alone, so when two records share a code and bar
                // the earlier one is kept, the same one ChercheEvth would find.
                p.premier.emplace(ClePlaceEvth(e.code, e.mesure), i);
            }
            p.n = n;
        }
        // The counter is wider than the 16-bit bar, so a range ending at 32767 still terminates.
        for (int32_t b = premiere; b <= derniere; b++) {
            const auto i = p.premier.find(ClePlaceEvth(code, (int16_t)b));
            if (i != p.premier.end()) {
                Enregistrements(table)[i->second].valeur = valeur;
                continue;
            }
            // Bars already written before a failed append keep the new value; nothing is rolled
            // back. The -1 makes the next batch write read the table again.
            if (!AjouteEvth(table, code, (int16_t)b, valeur)) {
                p.n = -1;
                return false;
            }
            // The old count is the position of the record just appended: with 7 records the new
            // one sits at 7, and n becomes 8. Map and count thus advance together and the next
            // call needs no rereading.
            p.premier.emplace(ClePlaceEvth(code, (int16_t)b), p.n++);
        }
        return true;
    }
    // The first record of each bar of the range, found in one reading: the
    // records added below are of other bars and change no answer.
    std::vector<int32_t> premier((size_t)(derniere - premiere + 1), -1);
    const int32_t n = NbEvth(table);
    for (int32_t i = 0; i < n; i++) {
        const EltEvth &e = Enregistrements(table)[i];
        // The test for a negative entry keeps the first match. For a range of bars 4 to 6, a
        // record of bar 5 fills slot 1, and a later record of bar 5 is ignored.
        if (e.code == code && e.mesure >= premiere && e.mesure <= derniere && premier[(size_t)(e.mesure - premiere)] < 0)
            premier[(size_t)(e.mesure - premiere)] = i;
    }
    for (int32_t b = premiere; b <= derniere; b++) {
        const int32_t i = premier[(size_t)(b - premiere)];
        // The table is dereferenced again at each write because an append can move the block
        // behind the handle; a record pointer kept across AjouteEvth could dangle.
        if (i >= 0)
            Enregistrements(table)[i].valeur = valeur;
        else if (!AjouteEvth(table, code, (int16_t)b, valeur))
            return false;
    }
    return true;
}

// Takes a sorted copy of the staves' tables and puts itself on top of the live stack. Staves
// without a table get no entry; if one gains a table later, IndexEvth finds nothing for it and the
// plain reading serves.
IndexEvthPartition::IndexEvthPartition(PartitionHdl partition) : precedent(sIndexEvth)
{
    const int16_t nb = partition && (*partition)->portees ? (*partition)->nbPortees : 0;
    for (int16_t k = 0; k < nb; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || !(*portee)->tableEvth)
            continue;
        Table p;
        p.portee = portee;
        p.table = (*portee)->tableEvth;
        p.n = NbEvth(p.table);
        p.cles.reserve((size_t)p.n);
        for (int32_t i = 0; i < p.n; i++) {
            const EltEvth &e = Enregistrements(p.table)[i];
            p.cles.push_back({e.code, e.mesure, i, e.valeur});
        }
        // The order is code, then bar, then original position. The first two let a lookup jump to
        // the start of a bar range; the position keeps duplicates in table order, so the first
        // match can still be told apart.
        std::sort(p.cles.begin(), p.cles.end(), [](const Cle &a, const Cle &b) {
            if (a.code != b.code)
                return a.code < b.code;
            if (a.mesure != b.mesure)
                return a.mesure < b.mesure;
            return a.rang < b.rang;
        });
        portees.push_back(std::move(p));
    }
    sIndexEvth = this;
}

// Restores the index that was on top at construction, so indexes must be destroyed in the reverse
// order of their creation, as nested local objects are.
IndexEvthPartition::~IndexEvthPartition() { sIndexEvth = precedent; }

// The staff's entry in a live index, if its table is still the one indexed.
static const IndexEvthPartition::Table *IndexEvth(PorteeHdl portee, Handle table)
{
    for (const IndexEvthPartition *x = sIndexEvth; x; x = x->precedent)
        for (const IndexEvthPartition::Table &p : x->portees)
            if (p.portee == portee)
                return p.table == table && p.n == NbEvth(table) ? &p : nullptr;
    return nullptr;
}

// Returns the first match in table order within the range, not the one of the lowest bar. No match
// gives 0, so a caller cannot tell a missing record from a stored zero.
int32_t GetValeurEvth(PorteeHdl portee, int32_t code, int16_t premiere, int16_t derniere)
{
    if (!portee)
        return 0;
    Handle table = (*portee)->tableEvth;
    if (!table)
        return 0;
    if (const IndexEvthPartition::Table *p = IndexEvth(portee, table)) {
        // The first record in table order among those of the code in the
        // bar range, as the plain reading gives.
        auto i = std::lower_bound(p->cles.begin(), p->cles.end(), IndexEvthPartition::Cle{code, premiere, -1, 0},
                                  [](const IndexEvthPartition::Cle &a, const IndexEvthPartition::Cle &b) {
                                      if (a.code != b.code)
                                          return a.code < b.code;
                                      if (a.mesure != b.mesure)
                                          return a.mesure < b.mesure;
                                      return a.rang < b.rang;
                                  });
        const IndexEvthPartition::Cle *meilleur = nullptr;
        // The keys run by bar, so the whole range is scanned for the smallest original position.
        // For bars 2 to 4 with a record of bar 2 at position 5 and one of bar 4 at position 1, the
        // answer is the value of bar 4, as in the unsorted table.
        for (; i != p->cles.end() && i->code == code && i->mesure <= derniere; ++i)
            if (!meilleur || i->rang < meilleur->rang)
                meilleur = &*i;
        return meilleur ? meilleur->valeur : 0;
    }
    const int32_t n = NbEvth(table);
    for (int32_t i = 0; i < n; i++) {
        const EltEvth &e = Enregistrements(table)[i];
        if (e.code == code && e.mesure >= premiere && e.mesure <= derniere)
            return e.valeur;
    }
    return 0;
}

Boolean SetValeurEvth(PorteeHdl portee, int32_t code, int16_t premiere, int16_t derniere, int32_t valeur)
{
    if (!portee)
        return false;
    if (!SetValeursPortee(portee, code, premiere, derniere, valeur))
        return false;
    // These two codes stay on the given staff; the others spread down a linked group below.
    if (code == kEvthEspacement || code == kEvthEspacement2)
        return true;
    // The staves after this one while the one before each is linked to it.
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return true;
    for (int16_t i = (*portee)->index; i >= 0 && i + 1 < (*partition)->nbPortees; i++) {
        // The link belongs to the upper staff of a pair. Starting at staff 2, with links set on 2
        // and 3 but not on 4, the value goes to 2, 3 and 4. Staves above the starting one are not
        // touched, even when linked to it.
        if (!(*(*partition)->portees[i])->lienGroupe)
            break;
        if (!SetValeursPortee((*partition)->portees[i + 1], code, premiere, derniere, valeur))
            return false;
    }
    return true;
}

Boolean SetMargeGaucheEvth(PorteeHdl portee, int16_t premiere, int16_t derniere, int32_t valeur)
{
    return SetValeurEvth(portee, kEvthMargeGauche, premiere, derniere, valeur);
}

int32_t GetNombreEvth(PorteeHdl portee) { return portee ? NbEvth((*portee)->tableEvth) : 0; }

// Shifts the adjustments of one code so that the largest becomes 0, and returns the amount taken
// off, which the caller must add to the staff's base value. Values 4, none and -2 over three bars
// give m = 4 and become 0, -4 and -6.
int32_t NormaliseValeursEvth(PorteeHdl portee, int32_t code)
{
    OublieIndexEvth();
    if (!portee || !(*portee)->tableEvth)
        return 0;
    Handle table = (*portee)->tableEvth;
    PartitionHdl partition = (*portee)->partition;
    const int16_t nbMesures = partition ? (*partition)->nbMesures : 0;
    // The largest adjustment the bars carry: the first record of each bar,
    // 0 for a bar without one.
    int32_t m = kPlusPetiteValeur;
    // Since a bar without a record counts as 0, m is negative only when every bar has a negative
    // adjustment.
    for (int16_t b = 0; b < nbMesures; b++) {
        const int32_t i = ChercheEvth(table, code, b);
        const int32_t v = i >= 0 ? Enregistrements(table)[i].valeur : 0;
        if (v > m)
            m = v;
    }
    if (nbMesures <= 0 || m == 0)
        return 0;
    for (int16_t b = 0; b < nbMesures; b++) {
        const int32_t i = ChercheEvth(table, code, b);
        // A bar without a record stood for 0, so it needs a record of -m to keep its distance from
        // the others.
        if (i >= 0)
            Enregistrements(table)[i].valeur -= m;
        else if (!AjouteEvth(table, code, b, -m))
            break;
    }
    return m;
}

void SupprimeTableEvth(PorteeHdl portee)
{
    if (!portee)
        return;
    OublieIndexEvth();
    DisposeHandleMem((*portee)->tableEvth);
    (*portee)->tableEvth = nullptr;
}

Handle DupliqueTableEvthHandle(Handle table) { return table ? HandToHandMem(table, kTagCopieEvth) : nullptr; }

Handle DupliqueTableEvth(PorteeHdl portee) { return portee ? DupliqueTableEvthHandle((*portee)->tableEvth) : nullptr; }

// Removes, from the last record to the first, those the predicate picks.
template <typename Predicat>
static void RetireEvthSi(Handle table, Predicat retire)
{
    // Going backwards, a removal moves down just the records already tested. A forward loop would
    // skip the one that slides into the freed place.
    for (int32_t i = NbEvth(table) - 1; i >= 0; i--)
        if (retire(Enregistrements(table)[i]))
            RetireEvth(table, i);
}

void SupprimeValeursNullesEvthPortee(PorteeHdl portee)
{
    if (portee)
        RetireEvthSi((*portee)->tableEvth, [](const EltEvth &e) { return e.valeur == 0; });
}

// ---------------------------------------------------------------------------
// Per score

static int16_t NbPortees(PartitionHdl partition) { return partition ? (*partition)->nbPortees : 0; }

static PorteeHdl Portee_(PartitionHdl partition, int16_t i) { return (*partition)->portees[i]; }

void EffaceCodeEvth(PartitionHdl partition, int32_t code)
{
    // The records are set to 0 and stay in the table; SupprimeValeursNullesEvth removes them. This
    // keeps positions stable during the loop.
    OublieIndexEvth();
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        Handle table = (*Portee_(partition, k))->tableEvth;
        for (int32_t i = 0; i < NbEvth(table); i++)
            if (Enregistrements(table)[i].code == code)
                Enregistrements(table)[i].valeur = 0;
    }
}

void SupprimeTablesEvth(PartitionHdl partition)
{
    for (int16_t k = 0; k < NbPortees(partition); k++)
        SupprimeTableEvth(Portee_(partition, k));
}

void SupprimeValeursNullesEvth(PartitionHdl partition)
{
    for (int16_t k = 0; k < NbPortees(partition); k++)
        SupprimeValeursNullesEvthPortee(Portee_(partition, k));
}

Boolean PartitionPossedeEvth(PartitionHdl partition)
{
    for (int16_t k = 0; k < NbPortees(partition); k++)
        if (GetNombreEvth(Portee_(partition, k)) > 0)
            return true;
    return false;
}

void InsereMesuresEvth(PartitionHdl partition, int16_t a, int16_t nombre)
{
    OublieIndexEvth();
    if (nombre <= 0)
        return;
    // Every table is shifted before any indent is set: the indent of the
    // new bars also goes to the following staves of a linked group, and
    // shifting those afterwards would carry it to bars that are not new.
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        Handle table = (*Portee_(partition, k))->tableEvth;
        for (int32_t i = 0; i < NbEvth(table); i++) {
            EltEvth &e = Enregistrements(table)[i];
            // With a = 3 and nombre = 2, bar 3 becomes 5 and bar 2 stays, which leaves bars 3 and
            // 4 free for the new ones.
            if (e.mesure >= a)
                e.mesure = (int16_t)(e.mesure + nombre);
        }
    }
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = Portee_(partition, k);
        const int16_t nbMesures = (*partition)->nbMesures;
        int32_t marge = 0;
        // The score's bar count must already include the new bars. With 10 bars, a = 3 and nombre
        // = 2, the indent comes from bar 5, the first old bar after the gap. With a = 8 nothing
        // follows, so it comes from bar 10 - 2 - 1 = 7, the last old bar. A score made up of new
        // bars alone gets 0.
        if (nbMesures > a + nombre) {
            const int16_t b = (int16_t)(a + nombre);
            marge = GetValeurEvth(portee, kEvthMargeGauche, b, b);
        } else if (a > 0) {
            const int16_t b = (int16_t)(nbMesures - nombre - 1);
            marge = GetValeurEvth(portee, kEvthMargeGauche, b, b);
        }
        SetMargeGaucheEvth(portee, a, (int16_t)(a + nombre - 1), marge);
    }
}

void SupprimeMesuresEvth(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    OublieIndexEvth();
    if (nombre <= 0)
        return;
    const int32_t derniere = premiere + nombre - 1;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = Portee_(partition, k);
        // The left indent of bar 0 is read before the loop deletes its record, then set again on
        // the bar that becomes the first.
        const int32_t marge = premiere == 0 ? GetValeurEvth(portee, kEvthMargeGauche, 0, 0) : 0;
        Handle table = (*portee)->tableEvth;
        // Removing bars 2 and 3 drops their records and turns bar 5 into bar 3. The loop runs
        // backwards because RetireEvth closes the gap behind it.
        for (int32_t i = NbEvth(table) - 1; i >= 0; i--) {
            EltEvth &e = Enregistrements(table)[i];
            if (e.mesure >= premiere && e.mesure <= derniere)
                RetireEvth(table, i);
            else if (e.mesure > derniere)
                e.mesure = (int16_t)(e.mesure - nombre);
        }
        if (premiere == 0)
            SetMargeGaucheEvth(portee, 0, 0, marge);
    }
}

void SupprimeMesuresEvthEntre(PartitionHdl partition, int16_t a, int16_t b)
{
    SupprimeMesuresEvth(partition, (int16_t)(a + 1), (int16_t)(b - 1));
}

void AppliqueValeurEvth(PartitionHdl partition, PorteeHdl portee, int16_t page, int16_t systeme, int32_t code,
                        int32_t valeur, Boolean parSysteme, Boolean toutesPortees)
{
    if (!partition || !portee)
        return;
    int32_t debutSysteme = 0, finSysteme = (*partition)->nbMesures - 1;
    int32_t debutSelection = debutSysteme, finSelection = finSysteme;
    if (parSysteme) {
        int32_t fin;
        if (!GetMesuresSystemePage((*partition)->document, page, systeme, &debutSysteme, &fin))
            return;
        // The system's end comes back as one past its last bar, while the ranges used here include
        // their last bar.
        finSysteme = fin - 1;
        GetMesuresSpanPartition(partition, &debutSelection, &finSelection, false);
    }
    // True when the selection spans more than one bar and the system begins inside it. The bars
    // written are then those of the selection, even beyond the system: a system of bars 4 to 8
    // with a selection of 2 to 6 writes 2 to 6.
    const Boolean couvre =
        debutSysteme <= finSelection && finSelection > debutSelection && debutSysteme >= debutSelection;
    const LongRect sel = (*partition)->selection;
    const int16_t index = (*portee)->index;
    int32_t premierePortee = index, dernierePortee = index;
    if (toutesPortees) {
        premierePortee = 0;
        // Several staves are taken from the selection when it is more than 2 units wide and
        // includes the given staff. The sum is done in 64 bits so that a left edge near the 32-bit
        // limit cannot overflow.
        dernierePortee = NbPortees(partition) - 1;
    } else if ((int64_t)sel.right > (int64_t)sel.left + 2 && index >= sel.top && index <= sel.bottom) {
        premierePortee = sel.top;
        dernierePortee = sel.bottom;
    }
    const Boolean selectionnees = couvre && index >= premierePortee && index <= dernierePortee;
    const int32_t a = selectionnees ? debutSelection : debutSysteme;
    const int32_t b = selectionnees ? finSelection : finSysteme;
    // SetValeurEvth also carries most codes to linked staves, so staves below dernierePortee may
    // change as well.
    for (int32_t k = premierePortee; k <= dernierePortee && k < NbPortees(partition); k++)
        if (k >= 0)
            SetValeurEvth(Portee_(partition, (int16_t)k), code, (int16_t)a, (int16_t)b, valeur);
    MarqueMiseAJourPartition(partition, kMajTablesVues);
}

// Runs of equal 'L' masks over bars 0..nbMesures (the end closing the last
// run), each set bit of a non-zero run handed to the text-line operation.
static void ConvertitLignesTexte(PorteeHdl portee, int16_t nbMesures)
{
    Boolean enCours = false;
    int16_t debut = 0;
    uint16_t masque = 0;
    for (int32_t b = 0; b <= nbMesures; b++) {
        const uint16_t m = b == nbMesures ? (uint16_t)kMasqueFinLignes
                                          : (uint16_t)GetValeurEvth(portee, kEvthLignesTexte, (int16_t)b, (int16_t)b);
        // enCours keeps bar 0 from being compared with a mask not yet read. With masks 3, 3 and 1
        // at bars 4, 5 and 6, bar 5 continues the run; bar 6 ends it, bars 4 to 5 are handed over
        // for bits 0 and 1, and a new run starts at 6.
        if (enCours && m == masque)
            continue;
        if (enCours && masque != 0)
            for (int16_t bit = 0; bit < kNbBitsMasqueLignes; bit++)
                if (masque & (1u << bit))
                    OperationLigneTexteMesures(portee, kOperationLignesTexte, debut, (int16_t)(b - 1),
                                               GetCorrespondanceMesurePortee(portee, debut, bit));
        enCours = true;
        debut = (int16_t)b;
        masque = m;
    }
}

void VerifieTablesEvth(PartitionHdl partition)
{
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = Portee_(partition, k);
        if (!(*portee)->tableEvth)
            continue;
        const int16_t nbMesures = (*partition)->nbMesures;
        // Records outside the score go first. The text-line masks are then converted and removed
        // last, because the conversion reads them from the table.
        RetireEvthSi((*portee)->tableEvth,
                     [nbMesures](const EltEvth &e) { return e.mesure < 0 || e.mesure >= nbMesures; });
        ConvertitLignesTexte(portee, nbMesures);
        RetireEvthSi((*portee)->tableEvth, [](const EltEvth &e) { return e.code == kEvthLignesTexte; });
    }
}

// The field each code adjusts. It must stay paired with SetBaseEvthPortee, since
// NormaliseEvthPartition reads a base here and writes it back there. A code without a base gives 0
// here and is ignored there.
int32_t GetBaseEvthPortee(PorteeHdl portee, int32_t code)
{
    if (!portee)
        return 0;
    const Portee *p = *portee;
    switch (code) {
    case kEvthHauteur: return p->hauteur;
    case kEvthEspacementB: return p->ligneBase;
    case kEvthEspacement: return p->decalageHaut;
    case kEvthEspacement2: return p->metrique2;
    case kEvthEspacementN: return p->metrique3;
    default: return 0;
    }
}


void SetBaseEvthPortee(PorteeHdl portee, int32_t code, int32_t valeur)
{
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    Portee *p = *portee;
    switch (code) {
    case kEvthHauteur:
        // The field is unsigned 16-bit, so -5 becomes 0 and 70000 becomes 65535 instead of
        // wrapping. The window and layout heights are derived from the limited value and must be
        // refreshed with it.
        p->hauteur = (uint16_t)(valeur < 0 ? 0 : valeur > 65535 ? 65535 : valeur);
        p->hauteurFenetre = Borne16(EchelleResolution(p->hauteur));
        p->hauteurLayout = Borne16(EchelleTaillePortee(partition, p->hauteur));
        break;
    case kEvthEspacementB:
        p->ligneBase = Borne16(valeur);
        p->ligneBaseFenetre = Borne16(EchelleResolution(p->ligneBase));
        p->ligneBaseLayout = Borne16(EchelleTaillePortee(partition, p->ligneBase));
        break;
    case kEvthEspacement: p->decalageHaut = Borne16(valeur); break;
    case kEvthEspacement2: p->metrique2 = Borne16(valeur); break;
    case kEvthEspacementN: p->metrique3 = (uint16_t)(valeur < 0 ? 0 : valeur > 65535 ? 65535 : valeur); break;
    default: break;
    }
}

// The keys whose adjustments the page layout adds to a base value of the
// staff. 'T' has no stored base there (the layout reads the adjustment
// alone), so its records stay as they are.
static const int32_t kCodesNormalises[] = {kEvthHauteur, kEvthEspacementB, kEvthEspacementN, kEvthEspacement,
                                           kEvthEspacement2};

void NormaliseEvthPartition(PartitionHdl partition)
{
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = Portee_(partition, k);
        for (int32_t code : kCodesNormalises) {
            const int32_t m = NormaliseValeursEvth(portee, code);
            // Base plus adjustment stays the same for each bar as long as the base is not limited:
            // a base of 10 with adjustments 4 and 0 becomes 14 with 0 and -4.
            if (m != 0)
                SetBaseEvthPortee(portee, code, GetBaseEvthPortee(portee, code) + m);
        }
    }
    if (partition)
        MarqueMiseAJourPartition(partition, kMajTablesVues);
}

void EffaceCleEvth(PartitionHdl partition, int32_t code) { EffaceCodeEvth(partition, code); }

void PurgeEvthNuls(PartitionHdl partition) { SupprimeValeursNullesEvth(partition); }

void ReporteEvthGeometrie(PartitionHdl partition) { NormaliseEvthPartition(partition); }

void AppliqueEvthSelection(PartitionHdl partition, PorteeHdl portee, const ResultatObjetPage *trouve, int32_t code,
                           int32_t valeur, Boolean parSysteme, Boolean toutesPortees)
{
    if (!partition || !portee)
        return;
    int32_t a = 0, b = (*partition)->nbMesures - 1;
    if (parSysteme) {
        DocumentModele *doc = (*partition)->document;
        if (!trouve || !doc || doc->partitionCourante != partition)
            return;
        ElementPageMep *e = GetElementPage(GetPageMiseEnPage(partition, (int16_t)trouve->page),
                                           (int16_t)trouve->element);
        if (!e)
            return;
        a = e->premiereMesure;
        // finMesure is one past the element's last bar, hence the subtraction.
        b = e->finMesure - 1;
    }
    const LongRect sel = (*partition)->selection;
    if ((int64_t)sel.right > (int64_t)sel.left) {
        int32_t debut = 0, fin = 0;
        GetMesuresSpanPartition(partition, &debut, &fin, false);
        // The selection narrows the range when the range starts inside it. For bars 4 to 9, a
        // selection of 2 to 6 gives 4 to 6, while a selection of 6 to 8 leaves 4 to 9 whole
        // because bar 4 lies outside it.
        if (fin > debut && a >= debut && a <= fin) {
            a = debut > a ? debut : a;
            b = fin < b ? fin : b;
        }
    }
    const int16_t index = (*portee)->index;
    int32_t premiere = index, derniere = index;
    if (toutesPortees) {
        premiere = 0;
        derniere = NbPortees(partition) - 1;
    } else if ((int64_t)sel.right > (int64_t)sel.left + 2 && index >= sel.top && index <= sel.bottom) {
        premiere = sel.top;
        derniere = sel.bottom;
    }
    for (int32_t k = premiere < 0 ? 0 : premiere; k <= derniere && k < NbPortees(partition); k++)
        SetValeurEvth(Portee_(partition, (int16_t)k), code, (int16_t)a, (int16_t)b, valeur);
    MarqueMiseAJourPartition(partition, kMajTablesVues);
}

static const ReglageMiseEnPage kReglagesInitiaux[kNbReglagesMiseEnPage] = {{1, 0, 80}, {-1, 0, 180}, {0, 0, 180}};

void ReinitialiseReglagesMiseEnPage(DocumentModele *doc)
{
    ReglageMiseEnPage *r = doc ? doc->reglagesMiseEnPage : nullptr;
    if (!r)
        return;
    for (int16_t i = 0; i < kNbReglagesMiseEnPage; i++)
        r[i] = kReglagesInitiaux[i];
}

enum {
    kMasqueAnnulationEvth = (int32_t)0xFFFBFFFF, // every part but 0x40000
    kActionEffaceEvth = 171
};
// The erasable kinds, in the order the erase dialog offers them.
static const int32_t kCodesEffacables[] = {kEvthHauteur,    kEvthEspacementB,   kEvthEspacement, kEvthTablature,
                                           kEvthEspacement2, kEvthLignesTexte,   kEvthEspacementN, kEvthDecalageSysteme,
                                           kEvthMargeGauche, kEvthMargeDroite};
static_assert(sizeof kCodesEffacables / sizeof kCodesEffacables[0] == kNbCodesEvthEffacables,
              "one erasable code per dialog box");

// An index out of range gives 0 instead of reading past the table. The index is the same one
// EffaceReglagesEvth uses for its efface flags.
int32_t GetCodeEvthEffacable(int16_t i)
{
    return i >= 0 && i < kNbCodesEvthEffacables ? kCodesEffacables[i] : 0;
}

Boolean PartitionPossedeCodeEvth(PartitionHdl partition, int32_t code)
{
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        Handle table = (*Portee_(partition, k))->tableEvth;
        for (int32_t i = 0; i < NbEvth(table); i++)
            if (Enregistrements(table)[i].code == code)
                return true;
    }
    return false;
}

void EffaceReglagesEvth(DocumentModele *doc, const Boolean efface[kNbCodesEvthEffacables], Boolean reglages)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // The undo state is prepared before the first change, while the tables still hold the old
    // values.
    PrepareUndo(doc, kMasqueAnnulationEvth, kActionEffaceEvth);
    for (int16_t i = 0; i < kNbCodesEvthEffacables; i++)
        if (efface[i])
            EffaceCodeEvth(partition, kCodesEffacables[i]);
    if (reglages)
        ReinitialiseReglagesMiseEnPage(doc);
    // Deletes the records just zeroed, and also zero records of kinds that were not ticked. For a
    // bar with a single record of a code, reading that bar gives 0 before and after.
    SupprimeValeursNullesEvth(partition);
    SignaleDocumentModifie(doc, 0);
}

// ---------------------------------------------------------------------------
// File coding

void EcritTableEvth(Handle table)
{
    // A null table is written as a count of 0, which LitTableEvth turns back into a null table.
    // Records past the 65535th are left out so that the count matches what follows.
    int32_t n = NbEvth(table);
    if (n > kNbMaxEvthFichier)
        n = kNbMaxEvthFichier;
    WriteShort(n);
    for (int32_t i = 0; i < n; i++) {
        const EltEvth e = Enregistrements(table)[i];
        // The code is stored in 16 bits and read back with its sign, so a code must fit a signed
        // 16-bit value to survive a save.
        WriteShort((int16_t)e.code);
        WriteShort(e.mesure);
        WriteLong(e.valeur);
    }
}

void EcritTableEvthPortee(PorteeHdl portee)
{
    Handle table = portee ? (*portee)->tableEvth : nullptr;
    PartitionHdl partition = table ? (*portee)->partition : nullptr;
    if (!partition) {
        EcritTableEvth(table);
        return;
    }
    const int16_t nbMesures = (*partition)->nbMesures;
    // Both passes must use this same test, because the reader relies on the count written ahead of
    // the records. In a score of 8 bars, records at bars -1, 0, 3 and 9 give a count of 2,
    // followed by those of bars 0 and 3. The table in memory is left as it is.
    const auto garde = [nbMesures](const EltEvth &e) { return e.mesure >= 0 && e.mesure < nbMesures; };
    int32_t n = 0;
    for (int32_t i = 0; i < NbEvth(table); i++)
        if (garde(Enregistrements(table)[i]))
            n++;
    if (n > kNbMaxEvthFichier)
        n = kNbMaxEvthFichier;
    WriteShort(n);
    for (int32_t i = 0, ecrits = 0; i < NbEvth(table) && ecrits < n; i++) {
        const EltEvth e = Enregistrements(table)[i];
        if (!garde(e))
            continue;
        WriteShort((int16_t)e.code);
        WriteShort(e.mesure);
        WriteLong(e.valeur);
        ecrits++;
    }
}

// Replaces *table on success; on failure the caller's table is kept and remains the caller's. On
// entry *table must be null or a handle this function may dispose of.
Boolean LitTableEvth(Handle *table)
{
    const int32_t n = LitU16();
    if (DonneesEpuisees())
        return false;
    if (n == 0) {
        DisposeHandleMem(*table);
        *table = nullptr;
        return true;
    }
    // The count is checked against the 8-byte record size before memory is requested for it.
    if (!NombreTientDansFichier(n, kTailleEvthFichier))
        return false;
    Handle lue = NewHandleMem((Size)n * (Size)sizeof(EltEvth), kTagEvth);
    if (!lue) {
        // Running out of memory is reported like a block that ended early, so a caller that checks
        // DonneesEpuisees sees this failure too.
        SignaleDonneesEpuisees();
        return false;
    }
    for (int32_t i = 0; i < n && !DonneesEpuisees(); i++) {
        EltEvth e;
        e.code = LitI16();
        e.mesure = (int16_t)LitI16();
        e.valeur = LitI32();
        Enregistrements(lue)[i] = e;
    }
    // A block that ends partway leaves some records unfilled, so the new table is thrown away
    // whole.
    if (DonneesEpuisees()) {
        DisposeHandleMem(lue);
        return false;
    }
    DisposeHandleMem(*table);
    *table = lue;
    return true;
}
