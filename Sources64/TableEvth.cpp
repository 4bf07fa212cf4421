// Per-bar layout adjustments of a staff: lookups, setters, folding, bar
// upkeep, clean-up after loading and the file coding. Records are unordered;
// the setters keep at most one per code and bar, lookups take the first
// match in table order. Main thread only.
#include "TableEvth.h"

#include "BREPOBJ.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TempoMaps.h"
#include "VuePartition.h"

#include <string.h>

// Stores for a staff a growable array of (code, bar, value) records, and finds, sets and shifts
// them by code and bar. The record count is not kept anywhere: it comes from the handle's size, so
// resizing the handle is what adds or removes a record. A missing record reads as 0, a null table
// as empty, and the first write creates the table. VerifieTablesEvth needs the score's final bar
// count, and the text-line operation registered beforehand if line masks are to be converted.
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

static OperationLigneTexteEvth sOperationLigneTexte;

static int32_t NbEvth(Handle table)
{
    // A null table counts as empty, which lets the loops below run on staves that have no table
    // without testing for it.
    return table ? (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltEvth)) : 0;
}

// The pointer holds only until the handle is next resized, so callers fetch it again after adding
// or removing a record.
static EltEvth *Enregistrements(Handle table) { return (EltEvth *)*table; }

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

static Boolean AjouteEvth(Handle table, int32_t code, int16_t mesure, int32_t valeur)
{
    const Size avant = GetTailleHandle(table);
    const EltEvth e = {code, mesure, valeur};
    PtrAndHandMem(&e, table, sizeof e);
    // Success is judged by the handle having grown by exactly one record, rather than by an error
    // code.
    return GetTailleHandle(table) == avant + (Size)sizeof e;
}

// Record i goes; those after it move down and the handle shrinks.
static void RetireEvth(Handle table, int32_t i)
{
    const int32_t n = NbEvth(table);
    EltEvth *t = Enregistrements(table);
    // With 5 records and i = 1, records 2 to 4 move down; when i is the last one, zero bytes move.
    memmove(&t[i], &t[i + 1], (size_t)(n - i - 1) * sizeof(EltEvth));
    RetailleHandle(table, (Size)(n - 1) * (Size)sizeof(EltEvth));
}

// Sets (code, b) for b in the range on one staff, creating its table.
static Boolean SetValeursPortee(PorteeHdl portee, int32_t code, int16_t premiere, int16_t derniere, int32_t valeur)
{
    if (!(*portee)->tableEvth) {
        Handle table = NewHandleMem(0, kTagEvth);
        if (!table)
            return false;
        (*portee)->tableEvth = table;
    }
    Handle table = (*portee)->tableEvth;
    // b is wider than the bar type so that the loop still ends when derniere is 32767. A failure
    // part way leaves the earlier bars already set.
    for (int32_t b = premiere; b <= derniere; b++) {
        const int32_t i = ChercheEvth(table, code, (int16_t)b);
        if (i >= 0)
            Enregistrements(table)[i].valeur = valeur;
        else if (!AjouteEvth(table, code, (int16_t)b, valeur))
            return false;
    }
    return true;
}

// Over a range of bars the answer is the first match in table order, not the lowest bar. For one
// exact bar, pass it as both premiere and derniere. A result of 0 may mean a stored 0 or no
// record.
int32_t GetValeurEvth(PorteeHdl portee, int32_t code, int16_t premiere, int16_t derniere)
{
    if (!portee)
        return 0;
    Handle table = (*portee)->tableEvth;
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
    // These two codes stay on the staff they were set on; the others spread down the linked group.
    if (code == kEvthEspacement || code == kEvthEspacement2)
        return true;
    // The staves after this one while the one before each is linked to it.
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return true;
    // The link on staff i brings in staff i + 1. If staves 2 and 3 carry the link and 4 does not,
    // a value set on 2 also reaches 3 and 4, then stops. Staves above the starting one are not
    // touched.
    for (int16_t i = (*portee)->index; i >= 0 && i + 1 < (*partition)->nbPortees; i++) {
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

// Shifts the code's values so that the largest becomes 0, and returns the amount taken off. A bar
// without a record counts as 0 and gets one: with 4 bars holding 10, 30, none and none, the result
// is -20, 0, -30, -30 and the return value 30.
int32_t NormaliseValeursEvth(PorteeHdl portee, int32_t code)
{
    if (!portee || !(*portee)->tableEvth)
        return 0;
    Handle table = (*portee)->tableEvth;
    int32_t m = kPlusPetiteValeur;
    Boolean trouve = false;
    for (int32_t i = 0; i < NbEvth(table); i++) {
        const EltEvth &e = Enregistrements(table)[i];
        if (e.code == code) {
            trouve = true;
            if (e.valeur > m)
                m = e.valeur;
        }
    }
    // With no record of this code, or a maximum already at 0, the table is left as it is and gains
    // no records.
    if (!trouve || m == 0)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    const int16_t nbMesures = partition ? (*partition)->nbMesures : 0;
    for (int16_t b = 0; b < nbMesures; b++) {
        const int32_t i = ChercheEvth(table, code, b);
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
    // The field is cleared after the disposal, so the staff is back to having no table and the
    // next setter can create one.
    DisposeHandleMem((*portee)->tableEvth);
    (*portee)->tableEvth = nullptr;
}

// The copy belongs to the caller, and a null table gives a null copy.
Handle DupliqueTableEvthHandle(Handle table) { return table ? HandToHandMem(table, kTagCopieEvth) : nullptr; }

Handle DupliqueTableEvth(PorteeHdl portee) { return portee ? DupliqueTableEvthHandle((*portee)->tableEvth) : nullptr; }

// Removes, from the last record to the first, those the predicate picks.
template <typename Predicat>
static void RetireEvthSi(Handle table, Predicat retire)
{
    // Going backwards matters: RetireEvth moves later records down, and those have already been
    // examined. A forward loop would skip the record that slides into place i.
    for (int32_t i = NbEvth(table) - 1; i >= 0; i--)
        if (retire(Enregistrements(table)[i]))
            RetireEvth(table, i);
}

void SupprimeValeursNullesEvthPortee(PorteeHdl portee)
{
    // Lookups of a single bar give the same answer afterwards. A lookup over several bars can
    // change, since a zero record earlier in the table no longer hides a later match.
    if (portee)
        RetireEvthSi((*portee)->tableEvth, [](const EltEvth &e) { return e.valeur == 0; });
}

// ---------------------------------------------------------------------------
// Per score

static int16_t NbPortees(PartitionHdl partition) { return partition ? (*partition)->nbPortees : 0; }

static PorteeHdl Portee_(PartitionHdl partition, int16_t i) { return (*partition)->portees[i]; }

// Records are zeroed in place, so the table keeps its size and order; SupprimeValeursNullesEvth is
// what drops them.
void EffaceCodeEvth(PartitionHdl partition, int32_t code)
{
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
    if (nombre <= 0)
        return;
    // Every table is shifted before any indent is set: the indent of the
    // new bars also goes to the following staves of a linked group, and
    // shifting those afterwards would carry it to bars that are not new.
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        Handle table = (*Portee_(partition, k))->tableEvth;
        for (int32_t i = 0; i < NbEvth(table); i++) {
            EltEvth &e = Enregistrements(table)[i];
            // The bar at the insertion point moves too: inserting 2 bars at 4 turns old bar 4 into
            // bar 6.
            if (e.mesure >= a)
                e.mesure = (int16_t)(e.mesure + nombre);
        }
    }
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = Portee_(partition, k);
        const int16_t nbMesures = (*partition)->nbMesures;
        int32_t marge = 0;
        // nbMesures must already include the new bars. With 10 bars and 2 inserted at 4 it is 12,
        // and the indent is copied from bar 6, the one that follows them.
        if (nbMesures > a + nombre) {
            const int16_t b = (int16_t)(a + nombre);
            marge = GetValeurEvth(portee, kEvthMargeGauche, b, b);
        } else if (a > 0) {
            // Nothing follows an insertion at the end, so the bar before it gives the indent: 10
            // bars plus 2 at 10 gives 12 - 2 - 1 = 9.
            const int16_t b = (int16_t)(nbMesures - nombre - 1);
            marge = GetValeurEvth(portee, kEvthMargeGauche, b, b);
        }
        // Staves are handled in ascending order, so what a linked staff receives from the one
        // above is overwritten by its own indent on its turn.
        SetMargeGaucheEvth(portee, a, (int16_t)(a + nombre - 1), marge);
    }
}

void SupprimeMesuresEvth(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (nombre <= 0)
        return;
    const int32_t derniere = premiere + nombre - 1;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = Portee_(partition, k);
        // Deleting from bar 0 would lose the indent of the score's start, so it is read first and
        // put back on whichever bar becomes the new bar 0.
        const int32_t marge = premiere == 0 ? GetValeurEvth(portee, kEvthMargeGauche, 0, 0) : 0;
        Handle table = (*portee)->tableEvth;
        // Backwards for the same reason as in RetireEvthSi. Removing 3 bars from 4 deletes the
        // records of bars 4 to 6 and renumbers bar 7 as 4. After RetireEvth, e no longer refers to
        // the removed record.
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

// The bars of system s of page p: from its first bar to the first bar of
// the next system (or the end of the score), less one.
static Boolean MesuresSysteme(PartitionHdl partition, int16_t page, int16_t systeme, int32_t *premiere,
                              int32_t *derniere)
{
    SDoc *doc = (*partition)->document;
    // If page 0 starts at bar 0 and page 1 at bar 8, the system of page 0 covers bars 0 to 7.
    SystemePage s, suivant;
    // The provisional page table holds one system per page.
    if (systeme != 0 || !GetSystemePage(doc, page, &s))
        return false;
    *premiere = s.premiereMesure;
    *derniere = GetSystemePage(doc, (int16_t)(page + 1), &suivant) ? suivant.premiereMesure - 1
                                                                     : (*partition)->nbMesures - 1;
    return true;
}

void AppliqueValeurEvth(PartitionHdl partition, PorteeHdl portee, int16_t page, int16_t systeme, int32_t code,
                        int32_t valeur, Boolean parSysteme, Boolean toutesPortees)
{
    if (!partition || !portee)
        return;
    int32_t debutSysteme = 0, finSysteme = (*partition)->nbMesures - 1;
    int32_t debutSelection = debutSysteme, finSelection = finSysteme;
    if (parSysteme) {
        if (!MesuresSysteme(partition, page, systeme, &debutSysteme, &finSysteme))
            return;
        GetMesuresSpanPartition(partition, &debutSelection, &finSelection, false);
    }
    // The selection replaces the system only if it spans more than one bar and contains the
    // system's first bar. For a system of bars 8 to 15, a selection of 4 to 20 qualifies and all
    // of 4 to 20 is set; a selection of 10 to 12 does not, and 8 to 15 is set.
    const Boolean couvre =
        debutSysteme <= finSelection && finSelection > debutSelection && debutSysteme >= debutSelection;
    const LongRect sel = (*partition)->selection;
    const int16_t index = (*portee)->index;
    int32_t premierePortee = index, dernierePortee = index;
    if (toutesPortees) {
        premierePortee = 0;
        dernierePortee = NbPortees(partition) - 1;
    } else if ((int64_t)sel.right > (int64_t)sel.left + 2 && index >= sel.top && index <= sel.bottom) {
        // The selection's staves are used only when the given staff lies among them; otherwise
        // that staff is changed alone.
        premierePortee = sel.top;
        dernierePortee = sel.bottom;
    }
    const Boolean selectionnees = couvre && index >= premierePortee && index <= dernierePortee;
    const int32_t a = selectionnees ? debutSelection : debutSysteme;
    const int32_t b = selectionnees ? finSelection : finSysteme;
    // The selection's rows are not known to be valid staff numbers, hence the bounds on both
    // sides.
    for (int32_t k = premierePortee; k <= dernierePortee && k < NbPortees(partition); k++)
        if (k >= 0)
            SetValeurEvth(Portee_(partition, (int16_t)k), code, (int16_t)a, (int16_t)b, valeur);
    MarqueMiseAJourPartition(partition, kMajTablesVues);
}

// While no operation is registered, VerifieTablesEvth leaves the text-line records in the tables.
void SetOperationLigneTexteEvth(OperationLigneTexteEvth operation) { sOperationLigneTexte = operation; }

// Runs of equal 'L' masks over bars 0..nbMesures (the end closing the last
// run), each set bit of a non-zero run handed to the text-line operation.
static void ConvertitLignesTexte(PorteeHdl portee, int16_t nbMesures)
{
    Boolean enCours = false;
    int16_t debut = 0;
    uint16_t masque = 0;
    // The loop goes one step past the last bar, where a run still open is closed.
    for (int32_t b = 0; b <= nbMesures; b++) {
        const uint16_t m = b == nbMesures ? (uint16_t)kMasqueFinLignes
                                          : (uint16_t)GetValeurEvth(portee, kEvthLignesTexte, (int16_t)b, (int16_t)b);
        if (enCours && m == masque)
            continue;
        // With masks 5, 5, 0 on bars 0 to 2, the change at bar 2 ends a run: bits 0 and 2 are each
        // handed over once, for bars 0 to 1.
        if (enCours && masque != 0)
            for (int16_t bit = 0; bit < kNbBitsMasqueLignes; bit++)
                if (masque & (1u << bit))
                    sOperationLigneTexte(portee, kOperationLignesTexte, debut, (int16_t)(b - 1),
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
        // Records outside the score go first, whether or not an operation is registered.
        RetireEvthSi((*portee)->tableEvth,
                     [nbMesures](const EltEvth &e) { return e.mesure < 0 || e.mesure >= nbMesures; });
        if (!sOperationLigneTexte)
            continue;
        ConvertitLignesTexte(portee, nbMesures);
        // The masks may go only after the conversion has read them; removing them keeps a second
        // call from handing the same lines over again.
        RetireEvthSi((*portee)->tableEvth, [](const EltEvth &e) { return e.code == kEvthLignesTexte; });
    }
}

// ---------------------------------------------------------------------------
// File coding

void EcritTableEvth(Handle table)
{
    int32_t n = NbEvth(table);
    // Records beyond the 65535th are not written, so that the count matches the records that
    // follow it.
    if (n > kNbMaxEvthFichier)
        n = kNbMaxEvthFichier;
    WriteShort(n);
    for (int32_t i = 0; i < n; i++) {
        const EltEvth e = Enregistrements(table)[i];
        WriteShort((int16_t)e.code);
        WriteShort(e.mesure);
        WriteLong(e.valeur);
    }
}

Boolean LitTableEvth(Handle *table)
{
    const int32_t n = LitU16();
    if (DonneesEpuisees())
        return false;
    // A count of zero is a success that replaces the caller's table with none.
    if (n == 0) {
        DisposeHandleMem(*table);
        *table = nullptr;
        return true;
    }
    // The count comes from the file, so it is checked against the data before memory is reserved
    // for it.
    if (!NombreTientDansFichier(n, kTailleEvthFichier))
        return false;
    Handle lue = NewHandleMem((Size)n * (Size)sizeof(EltEvth), kTagEvth);
    if (!lue) {
        // Running out of memory is signalled like running out of data, so callers that test
        // DonneesEpuisees see it too.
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
    if (DonneesEpuisees()) {
        DisposeHandleMem(lue);
        return false;
    }
    // The caller's old table is disposed only once the new one is fully read; a failed read leaves
    // it in place.
    DisposeHandleMem(*table);
    *table = lue;
    return true;
}
