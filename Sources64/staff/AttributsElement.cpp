// Element attachments and their marks and figures. Records of the table are
// packed (2-byte aligned): their fields are read and written by value, never
// through pointers to fields. Main thread only.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreMarquesElement.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "MemoryBatch.h"
#include "Portees.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

// Keeps the marks, figured-bass figures and links of a staff's elements in one table per staff,
// where an element holds a slot index and each slot owns its own list of marks. Freed slots are
// flagged and reused, so other indices stay valid until CompacteAttributsPortee renumbers them.
// Callers get or create a slot, change it, have RecalculeFamillesMarques rebuild the flags derived
// from the marks, and release the slot once AttributsNonVides says it is empty. Allocation may
// move the table, so slots are looked up again after it. A small cache of search hints, shared by
// the tables, speeds up allocation.
static const OSType kTagTable = TELO_FOURCC('T', '2', '4', '0');
static const OSType kTagMarques = TELO_FOURCC('t', 'm', 'r', 'k');
static const OSType kTagCopieMarques = TELO_FOURCC('M', 'T', 'p', 'd');
static const OSType kTagCopieTable = TELO_FOURCC('d', 'p', 'E', 'H');
static const OSType kTagRenumerotation = TELO_FOURCC('T', '2', '4', '1');

// A full table doubles, growing by at least this many slots, so that
// filling it with n slots moves it only O(log n) times.
enum { kPasTable = 32 };
// The staff keeps its slot count in 16 bits.
enum { kMaxAttributs = 32767 };
// Ornament pitch offset meaning none.
static const int16_t kPasDeDecalage = 127;

// Counts the slots that fit in the handle's block. This can exceed nbAttributs, because the table
// grows by more than one slot at a time; the spare slots hold no valid record.
static int32_t Capacite(Handle table)
{
    return table ? (int32_t)(GetTailleHandle(table) / (Size)sizeof(AttributsElement)) : 0;
}

// Where the search for a free slot may start, per table: no slot below
// `premier` was free while the table had `nb` slots. Only this module frees
// slots, and it lowers or forgets the hint as it does; an entry whose count
// no longer matches is not used. Without a hint the search starts at 0, so
// the first free slot is always the one reused.
struct IndiceLibre {
    // Used as a key only: it is compared, not dereferenced, so an entry must be forgotten before
    // its table is disposed.
    Handle table;
    int32_t nb;
    int32_t premier;
};
enum { kNbIndicesLibres = 4 };
static IndiceLibre sIndicesLibres[kNbIndicesLibres];
// Next entry to give up when a table without one needs a hint; the four entries are replaced in
// turn.
static int32_t sProchainIndiceLibre;

// A null table has no entry. The test matters because forgotten entries hold null and would
// otherwise match.
static IndiceLibre *TrouveIndiceLibre(Handle table)
{
    for (IndiceLibre &i : sIndicesLibres)
        if (table && i.table == table)
            return &i;
    return nullptr;
}

static int32_t DebutRechercheLibre(Handle table, int32_t nb)
{
    const IndiceLibre *i = TrouveIndiceLibre(table);
    return (i && i->nb == nb && i->premier <= nb) ? i->premier : 0;
}

// Takes over the table's own entry, or evicts the next in turn. A table that loses its entry loses
// no data: its next search starts at 0.
static void NoteIndiceLibre(Handle table, int32_t nb, int32_t premier)
{
    IndiceLibre *i = TrouveIndiceLibre(table);
    if (!i) {
        i = &sIndicesLibres[sProchainIndiceLibre];
        sProchainIndiceLibre = (sProchainIndiceLibre + 1) % kNbIndicesLibres;
    }
    *i = {table, nb, premier};
}

// Lowers the hint and leaves it alone otherwise. With premier 7, freeing slot 3 makes it 3, while
// freeing slot 9 changes nothing because the search from 7 reaches 9 anyway.
static void SignaleSlotLibre(Handle table, int32_t slot)
{
    IndiceLibre *i = TrouveIndiceLibre(table);
    if (i && slot < i->premier)
        i->premier = slot;
}

// Needed before a table is disposed or its slots are changed without SignaleSlotLibre. A later
// table given the same handle and count would otherwise inherit a hint that hides its free slots.
static void OublieIndiceLibre(Handle table)
{
    IndiceLibre *i = TrouveIndiceLibre(table);
    if (i)
        *i = {nullptr, 0, 0};
}

// The pointer goes straight into the relocatable block, so it holds until the table is next
// resized; null when the staff has no table.
static AttributsElement *Slots(PorteeHdl portee)
{
    return (*portee)->attributs ? (AttributsElement *)*(*portee)->attributs : nullptr;
}

static AttributsElement *Slot(PorteeHdl portee, int16_t slot)
{
    // Both limits are needed: the count excludes spare slots that were never filled, and the
    // capacity guards against a count larger than the block.
    if (!portee || slot < 0 || slot >= (*portee)->nbAttributs || slot >= Capacite((*portee)->attributs))
        return nullptr;
    // Free slots are returned too; callers that need a live attachment test `libre` or go through
    // GetAttributsSlot.
    return &Slots(portee)[slot];
}

AttributsElement *GetAttributsSlot(PorteeHdl portee, int16_t slot)
{
    AttributsElement *a = Slot(portee, slot);
    return a && !a->libre ? a : nullptr;
}

// Null for an index outside the staff, which lets callers pass an unchecked index and lets
// PropageAccord stop at the end of the staff.
static EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

void InitAttributsElement(PorteeHdl portee, AttributsElement *a)
{
    (void)portee;
    // Overwrites the mark list handle without disposing it, so a record that still owns a list
    // must release it first.
    memset(a, 0, sizeof *a);
    a->proprietaire = -1;
    a->trilleCreation = 1;
    // Zero would be a real offset here, so each of the four entries needs the explicit "none"
    // value.
    for (int k = 0; k < 4; k++)
        a->decalagesOrnement[k] = kPasDeDecalage;
    a->parametresD[3] = 100;
    a->reglagesChiffrage = 32;
    a->reglagesChiffrage2[0] = 32;
    a->reglagesChiffrage2[1] = 0;
    a->reglagesChiffrage2[2] = 1;
    a->reglagesChiffrage2[3] = 1;
    a->arpegePas = 20;
    a->arpegeDernier = 4;
    a->coulee.debut.portee = 0xFFFF;
    a->coulee.fin.portee = 0xFFFF;
    a->ligature.debut.portee = 0xFFFF;
    a->ligature.position = 50;
    a->ligature.barresDebut = 1;
    a->ligature.barresFin = 1;
    a->ligature.epaisseur = 12;
    a->ligature.ecart = 6;
}

// A new attachment's fields, made once.
static const AttributsElement *AttributsNeufs()
{
    // Built on the first call and shared afterwards. The staff argument is not used by the
    // initialisation, which is why null will do.
    static const AttributsElement neufs = [] {
        AttributsElement a;
        InitAttributsElement(nullptr, &a);
        return a;
    }();
    return &neufs;
}

// The first free slot of the table, else a new one at its end, given the
// bytes of `modele`; -1 when the table is full or cannot grow.
static int16_t ProchainSlotLibre(Handle *table, int16_t *nb, const AttributsElement *modele)
{
    // The table and the count are the caller's variables; both are set here, and the caller has to
    // store them back in its staff.
    if (!*table) {
        Handle h = NewHandleMem(sizeof(AttributsElement), kTagTable);
        if (!h)
            return -1;
        *table = h;
        *nb = 0;
    }
    const int32_t n = *nb < 0 ? 0 : *nb;
    const int32_t capacite = Capacite(*table);
    AttributsElement *slots = (AttributsElement *)**table;
    // The search is bounded by the capacity as well as the count, so it cannot read past a block
    // shorter than the count says.
    for (int32_t k = DebutRechercheLibre(*table, n); k < n && k < capacite; k++)
        if (slots[k].libre) {
            // The old mark list is overwritten, not disposed: whoever set `libre` has already
            // released it. `modele` must have a null list, or two slots would own the same one.
            BlockMove(modele, &slots[k], (Size)sizeof *modele);
            // Slots below k were found taken or were excluded by the hint, and k has just been
            // filled, so the next search can start at k + 1.
            NoteIndiceLibre(*table, n, k + 1);
            return (int16_t)k;
        }
    if (n >= kMaxAttributs)
        return -1;
    // Grows by the current count, but by at least 32 slots. One full slot becomes 33, then 66; at
    // 20000 the step is cut to 12767 so that the table stops at 32767.
    if (capacite <= n) {
        int32_t pas = n > kPasTable ? n : kPasTable;
        if (n + pas > kMaxAttributs)
            pas = kMaxAttributs - n;
        // A failed resize leaves the table as it was.
        RetailleHandle(*table, (Size)(n + pas) * (Size)sizeof(AttributsElement));
        // Read straight after the resize, before another memory call can replace the error.
        if (MemError() != noErr)
            return -1;
    }
    // The block is dereferenced afresh because the resize may have moved it, which would leave
    // `slots` pointing at the old place.
    BlockMove(modele, &((AttributsElement *)**table)[n], (Size)sizeof *modele);
    *nb = (int16_t)(n + 1);
    // The search found no free slot below n, so the next allocation goes directly to the end.
    NoteIndiceLibre(*table, n + 1, n + 1);
    return (int16_t)n;
}

// For a table not yet attached to a staff: the caller keeps the handle and the count. The slot
// returned already holds a new attachment's values.
int16_t AlloueAttributsDansTable(Handle *table, int16_t *nb)
{
    return ProchainSlotLibre(table, nb, AttributsNeufs());
}

int16_t AlloueAttributsElement(PorteeHdl portee)
{
    if (!portee)
        return -1;
    // Works on local copies and writes them back afterwards, so no pointer into the relocatable
    // staff record is held across an allocation.
    Handle table = (*portee)->attributs;
    int16_t nb = (*portee)->nbAttributs;
    int16_t slot = AlloueAttributsDansTable(&table, &nb);
    (*portee)->attributs = table;
    (*portee)->nbAttributs = nb;
    if (slot >= 0)
        InitAttributsElement(portee, &Slots(portee)[slot]);
    return slot;
}

void DisposeHandleEtRaz(Handle *h)
{
    DisposeHandleMem(*h);
    *h = nullptr;
}

// Leaves the family flags as they were; a caller that keeps the attachment must then call
// RecalculeFamillesMarques, as RetireMarquesElement does.
void LibereMarquesAttributs(AttributsElement *a)
{
    DisposeHandleMem(a->marques);
    a->marques = nullptr;
}

// Checks the capacity alone, since a bare table carries no count; the caller must keep to slots
// that were filled.
void LibereMarquesSlot(Handle table, int16_t slot)
{
    if (!table || slot < 0 || slot >= Capacite(table))
        return;
    LibereMarquesAttributs(&((AttributsElement *)*table)[slot]);
}

// The slot stays in the table, so the indices of other elements remain right. The index of the
// element that used it is not cleared here: the caller must do that before the slot is reused.
void LibereAttributsElement(PorteeHdl portee, int16_t slot)
{
    AttributsElement *a = Slot(portee, slot);
    if (!a)
        return;
    LibereMarquesAttributs(a);
    a->libre = 1;
    SignaleSlotLibre((*portee)->attributs, slot);
}

// The number of marks is not stored anywhere; it follows from the size of the list, so each resize
// of the list changes it.
int16_t GetNbMarques(Handle marques)
{
    return marques ? (int16_t)(GetTailleHandle(marques) / (Size)sizeof(MarqueElement)) : 0;
}

int16_t GetNbMarquesAttributs(const AttributsElement *a)
{
    return a ? GetNbMarques(a->marques) : 0;
}

// Testing the first figure is enough because figures are kept packed from index 0. Settings such
// as `deviation` or `allongement` do not count: an attachment holding nothing else is treated as
// empty and can be freed.
Boolean AttributsNonVides(const AttributsElement *a)
{
    return GetNbMarquesAttributs(a) > 0 || a->chiffres[0].utilise || a->coulee.debut.numero || a->coulee.fin.numero ||
           a->ligature.debut.numero || a->ligature.fin.numero || a->texte[0];
}

Boolean AttributsElementNonVides(PorteeHdl portee, int16_t slot)
{
    AttributsElement *a = Slot(portee, slot);
    return a && !a->libre && AttributsNonVides(a);
}

// Returns 1 only when the slot was freed, which tells the caller that the element's index must be
// cleared.
int32_t LibereAttributsSiVides(PorteeHdl portee, int16_t slot)
{
    AttributsElement *a = Slot(portee, slot);
    if (!a || a->libre || AttributsNonVides(a))
        return 0;
    LibereAttributsElement(portee, slot);
    return 1;
}

// Frees an element's attachment when it became empty and clears its index.
static void LibereSiVidesElement(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Element(portee, i);
    // The index is cleared exactly when the slot is freed. Otherwise the slot's next user would
    // share its attachment with this element.
    if (e && e->attributs != kPasDAttribut && LibereAttributsSiVides(portee, (int16_t)e->attributs))
        Element(portee, i)->attributs = kPasDAttribut;
}

// Clears the figures only; marks, links and text stay, and with them the attachment. The result is
// 1 whenever there was an attachment, even one without figures.
int16_t EffaceAttributsElement(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Element(portee, i);
    if (!e || e->attributs == kPasDAttribut)
        return 0;
    AttributsElement *a = GetAttributsSlot(portee, (int16_t)e->attributs);
    if (!a)
        return 0;
    memset(a->chiffres, 0, sizeof a->chiffres);
    LibereSiVidesElement(portee, i);
    return 1;
}

Handle DupliqueListeMarques(Handle marques)
{
    return marques ? HandToHandMem(marques, kTagCopieMarques) : nullptr;
}

// The caller owns the copy and must release its marks with LibereMarquesAttributs. Whatever the
// copy held before is overwritten, not released. A free or out-of-range slot gives a new
// attachment's values and 0.
int32_t CopieAttributsElementVers(PorteeHdl portee, int16_t slot, AttributsElement *copie)
{
    AttributsElement *a = Slot(portee, slot);
    if (!a || a->libre) {
        InitAttributsElement(portee, copie);
        return 0;
    }
    *copie = *a;
    // The structure copy has just duplicated the handle itself; without a list of its own, the
    // copy and the slot would both dispose the same one.
    copie->marques = DupliqueListeMarques(a->marques);
    return 1;
}

uint16_t CopieAttributsElementPortee(PorteeHdl source, uint16_t slot, PorteeHdl cible)
{
    if (slot == kPasDAttribut)
        return kPasDAttribut;
    // Going through a separate record keeps the source intact if the allocation moves the table,
    // so source and target may be the same staff.
    AttributsElement a;
    memset(&a, 0, sizeof a);
    if (!CopieAttributsElementVers(source, (int16_t)slot, &a))
        return kPasDAttribut;
    const int16_t nouveau = AlloueAttributsElement(cible);
    if (nouveau >= 0)
        RemplaceAttributsElement(cible, nouveau, &a);
    // RemplaceAttributsElement made another copy of the marks, so the temporary list is released
    // whether or not a slot was found.
    LibereMarquesAttributs(&a);
    return nouveau >= 0 ? (uint16_t)nouveau : (uint16_t)kPasDAttribut;
}

// `attributs` must not be the slot itself, because the slot's marks are released before the new
// ones are copied. The caller keeps ownership of the list it passes.
void RemplaceAttributsElement(PorteeHdl portee, int16_t slot, const AttributsElement *attributs)
{
    AttributsElement *a = Slot(portee, slot);
    if (!a)
        return;
    LibereMarquesAttributs(a);
    Handle marques = DupliqueListeMarques(attributs->marques);
    // Looked up again because duplicating the marks allocates memory and may have moved the table.
    a = Slot(portee, slot);
    *a = *attributs;
    a->marques = marques;
}

// A slot created here is still empty. The caller must fill it, or hand it back through
// LibereSiVidesElement if the next step fails.
int16_t GetOuCreeAttributsElement(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Element(portee, i);
    if (!e)
        return -1;
    if (e->attributs != kPasDAttribut && Slot(portee, (int16_t)e->attributs))
        return (int16_t)e->attributs;
    int16_t slot = AlloueAttributsElement(portee);
    if (slot >= 0)
        Element(portee, i)->attributs = (uint16_t)slot;
    return slot;
}

// Compares settings and figures, not everything: mark lists, links and texts are left out, so two
// attachments that differ only there count as identical.
Boolean AttributsIdentiques(const AttributsElement *a, const AttributsElement *b)
{
    auto famille = [](const FamilleMarques &x, const FamilleMarques &y) { return x.drapeau == y.drapeau; };
    if (!famille(a->familleA, b->familleA) || !famille(a->familleB, b->familleB) ||
        !famille(a->familleC, b->familleC) || !famille(a->familleD, b->familleD) ||
        !famille(a->trille, b->trille) || !famille(a->ornement, b->ornement) || !famille(a->tremolo, b->tremolo))
        return false;
    // The flags are already known to be equal, so testing one side is enough. Parameters of a
    // family that is switched off are leftovers and must not make a difference.
    if (a->familleA.drapeau && memcmp(a->parametresA, b->parametresA, sizeof a->parametresA))
        return false;
    if (a->familleB.drapeau && memcmp(a->parametresB, b->parametresB, sizeof a->parametresB))
        return false;
    if (a->familleC.drapeau && memcmp(a->parametresC, b->parametresC, sizeof a->parametresC))
        return false;
    if (a->familleD.drapeau && memcmp(a->parametresD, b->parametresD, sizeof a->parametresD))
        return false;
    if (a->trille.drapeau &&
        (a->genreTrille != b->genreTrille || memcmp(a->parametresTrille, b->parametresTrille, sizeof a->parametresTrille) ||
         a->decalageTrille != b->decalageTrille))
        return false;
    if (a->ornement.drapeau && (a->genreOrnement != b->genreOrnement || a->vitesseOrnement != b->vitesseOrnement))
        return false;
    if (a->tremolo.drapeau && a->valeurTremolo != b->valeurTremolo)
        return false;
    if (a->marques12 != b->marques12 || a->marquesSecondes != b->marquesSecondes || a->allongement != b->allongement ||
        a->reglagesChiffrage != b->reglagesChiffrage)
        return false;
    for (int k = 0; k < kNbChiffres; k++) {
        const ChiffreBasse &x = a->chiffres[k], &y = b->chiffres[k];
        if (x.utilise != y.utilise)
            return false;
        // Contents matter only for figures in use; an unused entry may keep old values, since
        // EffaceFlagsChiffres clears nothing but the flag.
        if (x.utilise && (x.prefixe != y.prefixe || x.numero != y.numero || x.alteration != y.alteration ||
                          x.octet6 != y.octet6))
            return false;
    }
    return a->deviation == b->deviation && a->arpegeDebut == b->arpegeDebut && a->arpegePas == b->arpegePas &&
           a->arpegeInverse == b->arpegeInverse;
}

AttributsElement *GetAttributsElement(PorteeHdl portee, const EltPortee *element)
{
    if (!portee || !element || element->attributs == kPasDAttribut)
        return nullptr;
    AttributsElement *a = Slot(portee, (int16_t)element->attributs);
    return (a && !a->libre) ? a : nullptr;
}

AttributsElement *GetAttributsElementIndex(PorteeHdl portee, int32_t i)
{
    return GetAttributsElement(portee, Element(portee, i));
}

static Boolean AjouteMarqueListe(AttributsElement *a, const MarqueElement *m)
{
    // The list is created empty at the first mark. If the append then fails, the empty list stays
    // with the attachment and counts as no marks.
    if (!a->marques) {
        Handle h = NewHandleMem(0, kTagMarques);
        if (!h)
            return false;
        a->marques = h;
    }
    return TeloAppendPtrToHandle(m, a->marques, sizeof *m);
}

// Without an attachment the element gets a full copy. With one, only the marks are appended:
// figures, links and text of `attributs` are not merged.
void FusionneAttributsElement(PorteeHdl portee, EltPortee *element, const AttributsElement *attributs)
{
    if (!portee || !element || !attributs)
        return;
    AttributsElement *a = GetAttributsElement(portee, element);
    if (!a) {
        int16_t slot = AlloueAttributsElement(portee);
        if (slot < 0)
            return;
        element->attributs = (uint16_t)slot;
        RemplaceAttributsElement(portee, slot, attributs);
        return;
    }
    int16_t n = GetNbMarques(attributs->marques);
    for (int16_t k = 0; k < n; k++) {
        MarqueElement m = ((MarqueElement *)*attributs->marques)[k];
        // The attachment is fetched again for each mark. A failure ends the loop but keeps the
        // marks already added, and the flags below are rebuilt to match them.
        if (!AjouteMarqueListe(GetAttributsElement(portee, element), &m))
            break;
    }
    RecalculeFamillesMarques(GetAttributsElement(portee, element));
}

void CompacteAttributsPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->attributs)
        return;
    const int32_t n = (*portee)->nbAttributs < Capacite((*portee)->attributs) ? (*portee)->nbAttributs
                                                                             : Capacite((*portee)->attributs);
    // Each slot's new index, so that the elements are renumbered in one pass.
    uint16_t *nouveaux = n > 0 ? (uint16_t *)NewPtrMem((Size)n * (Size)sizeof(uint16_t), kTagRenumerotation) : nullptr;
    // Tested before anything is touched, so a failed allocation leaves the table and the indices
    // as they were.
    if (n > 0 && !nouveaux)
        return;
    // Slots and element indices disagree until the second loop has finished, so playback is held
    // for the whole change and resumed on the last line.
    SuspendLecture((*portee)->partition);
    OublieIndiceLibre((*portee)->attributs);
    int32_t garde = 0;
    for (int32_t k = 0; k < n; k++) {
        AttributsElement *slots = Slots(portee);
        if (slots[k].libre) {
            LibereMarquesAttributs(&slots[k]);
            nouveaux[k] = kPasDAttribut;
            continue;
        }
        // `garde` never exceeds k, so no unread slot is overwritten. The mark list moves with its
        // record and is not duplicated. With slots used, free, used, used, the new indices are 0,
        // none, 1, 2 and `garde` ends at 3.
        if (garde != k)
            slots[garde] = slots[k];
        nouveaux[k] = (uint16_t)garde++;
    }
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        EltPortee *e = Element(portee, i);
        // An element that pointed at a free slot now gets kPasDAttribut. Indices at or above n
        // have no entry in the map and stay as they are.
        if (e->attributs < n)
            e->attributs = nouveaux[e->attributs];
    }
    DisposePtrMem((Ptr)nouveaux);
    if (garde == 0) {
        DisposeHandleEtRaz(&(*portee)->attributs);
    } else {
        RetailleHandle((*portee)->attributs, (Size)garde * (Size)sizeof(AttributsElement));
        // No holes are left, so the next allocation goes directly to the end.
        NoteIndiceLibre((*portee)->attributs, garde, garde);
    }
    (*portee)->nbAttributs = (int16_t)garde;
    ReprendLecture((*portee)->partition);
}

// Frees nothing; it makes the staff forget its table, so the table must have been disposed or have
// another owner beforehand.
void EffaceRefAttributsPortee(PorteeHdl portee)
{
    (*portee)->nbAttributs = 0;
    (*portee)->attributs = nullptr;
}

void LibereTableAttributs(Handle table, int16_t nb)
{
    if (!table)
        return;
    OublieIndiceLibre(table);
    // Slots past the count may never have been filled; their bytes must not be taken for mark list
    // handles.
    const int32_t n = Capacite(table) < nb ? Capacite(table) : nb;
    // The lists go before the table, since its slots hold the only references to them.
    for (int32_t k = 0; k < n; k++)
        LibereMarquesSlot(table, (int16_t)k);
    DisposeHandleMem(table);
}

void LibereAttributsPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    LibereTableAttributs((*portee)->attributs, (*portee)->nbAttributs);
    EffaceRefAttributsPortee(portee);
}

void LibereAttributsLibresPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->attributs)
        return;
    // Slots are flagged below without SignaleSlotLibre, so an old hint could hide them from the
    // next search.
    OublieIndiceLibre((*portee)->attributs);
    Boolean reste = false;
    for (int16_t k = 0; k < (*portee)->nbAttributs; k++) {
        AttributsElement &a = Slots(portee)[k];
        if (a.libre)
            continue;
        // Frees the slots whose `proprietaire` is set; new attachments have -1 and stay. Element
        // indices are not touched, and the whole table goes once no slot in use is left.
        if (a.proprietaire >= 0) {
            LibereMarquesAttributs(&a);
            a.libre = 1;
        } else {
            reste = true;
        }
    }
    if (!reste)
        LibereAttributsPortee(portee);
}

// Slot numbers are the same in the copy, so the indices of copied elements remain right. The
// result is complete or null, never a table lacking some of its marks.
Handle DupliqueTableAttributs(Handle table, int16_t nb)
{
    if (!table)
        return nullptr;
    Handle copie = HandToHandMem(table, kTagCopieTable);
    if (!copie)
        return nullptr;
    const int32_t n = Capacite(copie) < nb ? Capacite(copie) : nb;
    // The byte copy still holds the source's list handles. They are all cleared before the first
    // list is duplicated, so that the clean-up after a failure disposes only lists made for the
    // copy.
    for (int32_t k = 0; k < n; k++) {
        AttributsElement &a = ((AttributsElement *)*copie)[k];
        a.marques = nullptr;
    }
    for (int32_t k = 0; k < n; k++) {
        const AttributsElement &source = ((AttributsElement *)*table)[k];
        if (source.libre || !source.marques)
            continue;
        Handle m = DupliqueListeMarques(source.marques);
        if (!m) {
            LibereTableAttributs(copie, nb);
            return nullptr;
        }
        ((AttributsElement *)*copie)[k].marques = m;
    }
    return copie;
}

Handle DupliqueAttributsPortee(PorteeHdl portee)
{
    return portee ? DupliqueTableAttributs((*portee)->attributs, (*portee)->nbAttributs) : nullptr;
}

void InitMarque(MarqueElement *m, uint16_t genre)
{
    memset(m, 0, sizeof *m);
    m->genre = genre;
    m->creation = 1;
    m->active = 1;
    if (genre == 110) {
        // Default arc: middle point (6, -4), end point (12, 0), thickness
        // 16, as 16-bit values from four bytes into the data area.
        const int16_t arc[6] = {6, -4, 12, 0, 16, 0};
        // Copied as bytes because the data area gives no alignment for 16-bit values; the six
        // values fill bytes 4 to 15.
        memcpy(&m->donnees[4], arc, sizeof arc);
        m->octetA = 248;
        m->octetB = 4;
    }
}

// Returns the new mark's index, or -1. Family flags and parameters are left alone, so the caller
// has to update them.
int16_t AjouteMarqueVide(AttributsElement *a, uint16_t genre)
{
    MarqueElement m;
    InitMarque(&m, genre);
    return AjouteMarqueListe(a, &m) ? (int16_t)(GetNbMarquesAttributs(a) - 1) : -1;
}

int16_t AjouteCopieMarque(AttributsElement *a, const MarqueElement *marque)
{
    return AjouteMarqueListe(a, marque) ? (int16_t)(GetNbMarquesAttributs(a) - 1) : -1;
}

static Boolean EstMicrotonal(uint16_t genre)
{
    return genre >= 1000 && genre <= 1357;
}

// Rebuilds the flags from the marks alone; it must run after marks are added, removed or switched.
// Parameters are kept, so a family that comes back finds its old settings.
void RecalculeFamillesMarques(AttributsElement *a)
{
    if (!a)
        return;
    a->marques12 = 0;
    a->familleA.drapeau = a->familleB.drapeau = a->familleC.drapeau = a->familleD.drapeau = 0;
    a->ornement.drapeau = a->trille.drapeau = a->tremolo.drapeau = 0;
    a->marquesSecondes = 0;
    int16_t n = GetNbMarquesAttributs(a);
    for (int16_t k = 0; k < n; k++) {
        const MarqueElement &m = ((MarqueElement *)*a->marques)[k];
        // A mark that is switched off stays in the list but raises no flag.
        if (!m.active)
            continue;
        uint16_t g = m.genre;
        if (g == 1 || g == 2)
            a->marques12 = 1;
        else if (g >= 8 && g <= 10)
            a->familleA.drapeau = 1;
        else if (g == 13 || g == 35)
            a->familleB.drapeau = 1;
        else if (g == 21)
            a->familleC.drapeau = 1;
        else if (g == 29 || g == 30 || (g >= 36 && g <= 39)) {
            a->ornement.drapeau = 1;
            // The last active mark of the group decides: with 29 followed by 36, the kind kept is
            // 36.
            a->genreOrnement = g;
        } else if (g >= 31 && g <= 34) {
            a->trille.drapeau = 1;
            a->genreTrille = g;
        } else if (g == 43 || g == 57 || g == 58)
            a->familleD.drapeau = 1;
        else if (g >= 51 && g <= 54)
            a->tremolo.drapeau = 1;
        else if (g == 59 || g == 65 || g == 66 || g == 69 || g == 70 || g == 73 || g == 74)
            a->marquesSecondes = 1;
    }
}

// Family parameters a new mark of a kind gives its attachment; d is the
// element's duration (0 without an element).
static void DefautsFamille(AttributsElement *a, uint16_t g, uint32_t d)
{
    // Writes the values from the start of the array, without a bounds check, so a list must not be
    // longer than the field it fills.
    auto fixe = [](uint16_t *p, std::initializer_list<uint16_t> v) {
        int k = 0;
        for (uint16_t x : v)
            p[k++] = x;
    };
    switch (g) {
    case 3: case 4: case 5:
        a->coulee.type = 2;
        a->copieLiaison = 0;
        break;
    // Kinds 8, 9 and 10 share one set of parameters, so adding a second of them replaces the
    // values the first one gave.
    case 8: fixe(a->parametresA, {0, 25, 125, 0, 100}); break;
    case 9: fixe(a->parametresA, {0, 0, 0, 35, 100}); break;
    case 10: fixe(a->parametresA, {32, 12, 32, 12, 100}); break;
    case 13: fixe(a->parametresB, {0, 10, 20, 50}); break;
    case 35: fixe(a->parametresB, {25, 10, 20, 30}); break;
    case 21: fixe(a->parametresC, {0, 60, 20, 50}); break;
    case 29: case 30: case 38: case 39:
        a->genreOrnement = g;
        // Grows with the duration: 5040 gives 8. Without a duration the value is 32.
        a->vitesseOrnement = (uint16_t)(d ? d / 630 : 32);
        break;
    case 36: case 37:
        a->genreOrnement = g;
        // A finer step than for the kinds above: 5040 gives 10080 / 945, cut to 10.
        a->vitesseOrnement = (uint16_t)(d ? d * 2 / 945 : 32);
        break;
    case 31: case 32: case 33: case 34:
        a->genreTrille = g;
        fixe(a->parametresTrille, {1, 32, 100});
        break;
    case 43:
        // Kinds 43, 57 and 58 share out the same amount differently. For 5040, kind 43 gives 2 and
        // 2, kind 57 gives 4 and 0, and kind 58 gives 0 and 4.
        a->parametresD[0] = a->parametresD[1] = (uint16_t)(d / 2520);
        break;
    case 57:
        a->parametresD[0] = (uint16_t)(d / 1260);
        a->parametresD[1] = 0;
        break;
    case 58:
        a->parametresD[0] = 0;
        a->parametresD[1] = (uint16_t)(d / 1260);
        break;
    case 49: case 50: a->allongement = 200; break;
    case 51: a->valeurTremolo = 128; break;
    case 52: a->valeurTremolo = 64; break;
    case 53: a->valeurTremolo = 32; break;
    case 54: a->valeurTremolo = 16; break;
    default: break;
    }
}

void InitDefautsMarque(AttributsElement *attributs, uint16_t genre, uint32_t duree)
{
    DefautsFamille(attributs, genre, duree);
}

// Creates the attachment if need be, appends the mark, then sets the family parameters and flags.
// Returns the mark's index in the list, or -1 with no empty attachment left behind.
int16_t AjouteMarqueElement(PorteeHdl portee, int32_t i, uint16_t genre, uint8_t a, uint8_t b, uint8_t c,
                            Boolean reglagesUtilisateur)
{
    int16_t slot = GetOuCreeAttributsElement(portee, i);
    if (slot < 0)
        return -1;
    MarqueElement m;
    InitMarque(&m, genre);
    m.octetA = a;
    m.octetB = b;
    m.placement = c;
    AttributsElement *attributs = Slot(portee, slot);
    if (!AjouteMarqueListe(attributs, &m)) {
        LibereSiVidesElement(portee, i);
        return -1;
    }
    // Fetched again after the append, which allocates memory.
    attributs = Slot(portee, slot);
    int16_t j = (int16_t)(GetNbMarquesAttributs(attributs) - 1);
    EltPortee *e = Element(portee, i);
    DefautsFamille(attributs, genre, e ? e->duree : 0);
    // Runs after the fixed defaults, so that whatever the user's settings write prevails over
    // them.
    if (reglagesUtilisateur)
        AppliqueReglageMarque(attributs, (int16_t)genre);
    RecalculeFamillesMarques(attributs);
    return j;
}

enum { kTeteMarque = 32 };
// The short copy in AjouteMarqueDeviationElements takes kTeteMarque bytes from a mark whatever its
// useful length; a smaller record would be read past its end.
static_assert(sizeof(MarqueElement) >= kTeteMarque, "a mark holds its head");

// Adds the same mark to many elements, each with its own deviation, and returns how many received
// it. Elements that are out of range or could not be served are skipped, without stopping the
// others.
int32_t AjouteMarqueDeviationElements(PorteeHdl portee, uint16_t genre, const PoseDeviation *poses, int32_t nb)
{
    if (!portee || !poses || nb <= 0 || !(*portee)->elements)
        return 0;
    // Room for one fresh attachment per element at once (more than enough
    // when some have one already), the table at least doubling as it grows;
    // a failed resize only leaves the growing to the allocation below.
    const int32_t voulu = (*portee)->nbAttributs + nb > kMaxAttributs ? kMaxAttributs : (*portee)->nbAttributs + nb;
    if (!(*portee)->attributs) {
        Handle h = NewHandleMem((Size)voulu * (Size)sizeof(AttributsElement), kTagTable);
        if (h) {
            (*portee)->attributs = h;
            (*portee)->nbAttributs = 0;
        }
    } else {
        const int32_t capacite = Capacite((*portee)->attributs);
        if (capacite < voulu) {
            // With 100 slots used, 50 poses and room for 120, 150 are wanted and the table goes to
            // 240. Above 16383 slots, doubling would pass the limit, so the limit itself is taken.
            const int32_t parDeux = capacite > kMaxAttributs / 2 ? kMaxAttributs : 2 * capacite;
            RetailleHandle((*portee)->attributs,
                           (Size)(voulu > parDeux ? voulu : parDeux) * (Size)sizeof(AttributsElement));
        }
    }
    MarqueElement modele;
    InitMarque(&modele, genre);
    modele.octetA = modele.octetB = modele.placement = 0;
    // The mark's bytes past its last non-zero one come cleared with its list
    // rather than copied.
    size_t utiles = sizeof modele;
    while (utiles > 0 && ((const uint8_t *)&modele)[utiles - 1] == 0)
        utiles--;
    // A fresh attachment holding only this mark differs from the next by its
    // mark list, the fields its element's duration gives and its offset: the
    // first is made in full, the others copied from it.
    AttributsElement fraiche;
    Boolean avecFraiche = false;
    int32_t marques = 0;
    // The mark lists of the fresh attachments, made at once; those left
    // over are freed at the end.
    int32_t nbFraiches = 0;
    for (int32_t k = 0; k < nb; k++) {
        const EltPortee *e = Element(portee, poses[k].element);
        // An element listed twice is counted twice, but its second pose finds an attachment and
        // takes the general path; the list reserved for it is among those freed at the end.
        nbFraiches += e && e->attributs == kPasDAttribut;
    }
    std::vector<Handle> listes((size_t)nbFraiches);
    // Fewer lists than asked for may come back; elements beyond that number are left without the
    // mark.
    const int32_t nbListes =
        nbFraiches > 0 ? NewHandlesMemClear((Size)sizeof(MarqueElement), kTagMarques, listes.data(), nbFraiches) : 0;
    int32_t prochaineListe = 0;
    for (int32_t k = 0; k < nb; k++) {
        const int32_t i = poses[k].element;
        EltPortee *e = Element(portee, i);
        if (!e)
            continue;
        if (e->attributs != kPasDAttribut) {
            // Joins the marks already there, through the general path.
            AttributsElement *a = AjouteMarqueElement(portee, i, genre, 0, 0, 0, false) >= 0
                                      ? GetAttributsElementIndex(portee, i)
                                      : nullptr;
            if (a) {
                a->deviation = poses[k].deviation;
                marques++;
            }
            continue;
        }
        const uint32_t duree = e->duree;
        Handle table = (*portee)->attributs;
        int16_t nbSlots = (*portee)->nbAttributs;
        const int16_t slot = ProchainSlotLibre(&table, &nbSlots, avecFraiche ? &fraiche : AttributsNeufs());
        (*portee)->attributs = table;
        (*portee)->nbAttributs = nbSlots;
        if (slot < 0)
            continue;
        // Set before the list is known, because LibereSiVidesElement finds the slot through the
        // element's index when it has to give it back.
        Element(portee, i)->attributs = (uint16_t)slot;
        Handle liste = prochaineListe < nbListes ? listes[(size_t)prochaineListe++] : nullptr;
        if (!liste) {
            LibereSiVidesElement(portee, i);
            continue;
        }
        // A short head is copied at a fixed length (its bytes past `utiles`
        // are zero, as the cleared list's are): a few moves rather than a
        // string move that costs more to start than the bytes it carries.
        if (utiles <= kTeteMarque)
            memcpy(*liste, &modele, kTeteMarque);
        else
            memcpy(*liste, &modele, utiles);
        AttributsElement *a = &((AttributsElement *)*table)[slot];
        a->marques = liste;
        // Repeated for each element because some parameters depend on its duration; the flags come
        // with the copied record.
        DefautsFamille(a, genre, duree);
        if (!avecFraiche) {
            // What the marks give an attachment depends on them alone.
            RecalculeFamillesMarques(a);
            fraiche = *a;
            // The template must not carry the first element's list, or each later slot would start
            // out sharing it.
            fraiche.marques = nullptr;
            avecFraiche = true;
        }
        a->deviation = poses[k].deviation;
        marques++;
    }
    while (prochaineListe < nbListes)
        DisposeHandleMem(listes[(size_t)prochaineListe++]);
    return marques;
}

// Marks after j move down one place, so indices held by callers shift: removing 1 of 4 turns marks
// 2 and 3 into 1 and 2. Flags are not rebuilt here.
int32_t SupprimeMarqueListe(PorteeHdl portee, Handle marques, int16_t j)
{
    (void)portee;
    int16_t n = GetNbMarques(marques);
    if (j < 0 || j >= n)
        return 0;
    MarqueElement *m = (MarqueElement *)*marques;
    memmove(&m[j], &m[j + 1], (size_t)(n - j - 1) * sizeof *m);
    RetailleHandle(marques, (Size)(n - 1) * (Size)sizeof *m);
    return 1;
}

// Index of the first element of the chord holding element i.
static int32_t DebutAccord(PorteeHdl portee, int32_t i)
{
    // The chord flag on an element ties it to the next one, so the walk goes back as long as the
    // previous element carries it.
    while (i > 0 && (Element(portee, i - 1)->drapeaux & kDrapeauAccord))
        i--;
    return i;
}

// After the played length or velocity of element i changed, the members of
// its chord that had the old value take the new one.
static void PropageAccord(PorteeHdl portee, int32_t i, float ancienneLongueur, uint8_t ancienneVelocite)
{
    EltPortee *e = Element(portee, i);
    if (!e)
        return;
    float longueur = e->longueurJouee;
    uint8_t velocite = e->velocite;
    int32_t k = DebutAccord(portee, i);
    for (;; k++) {
        EltPortee *m = Element(portee, k);
        if (!m)
            break;
        if (k != i) {
            // Members that had a different value were set on their own and keep it: with lengths
            // 100, 100 and 80, changing the first to 50 gives 50, 50 and 80. A new length of -1 or
            // below is not passed on.
            if (longueur != ancienneLongueur && m->longueurJouee == ancienneLongueur && (int32_t)longueur >= 0)
                m->longueurJouee = longueur;
            if (velocite != ancienneVelocite && m->velocite == ancienneVelocite)
                m->velocite = velocite;
        }
        // The last member of a chord is the one without the flag, so the test comes after it has
        // been handled.
        if (!(m->drapeaux & kDrapeauAccord))
            break;
    }
}

// Removes the mark, then either releases the attachment, if nothing else is in it, or brings its
// flags and deviation into line with the marks that remain.
void SupprimeMarqueElement(PorteeHdl portee, int32_t i, int16_t j)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a)
        return;
    EltPortee *e = Element(portee, i);
    float longueur = e->longueurJouee;
    uint8_t velocite = e->velocite;
    SupprimeMarqueListe(portee, a->marques, j);
    PropageAccord(portee, i, longueur, velocite);
    a = GetAttributsElementIndex(portee, i);
    if (!AttributsNonVides(a)) {
        LibereSiVidesElement(portee, i);
        return;
    }
    RecalculeFamillesMarques(a);
    Boolean microtonal = false;
    for (int16_t k = 0; k < GetNbMarquesAttributs(a); k++)
        microtonal |= EstMicrotonal(((MarqueElement *)*a->marques)[k].genre);
    // The deviation belongs to the microtonal marks, kinds 1000 to 1357; it is reset only when the
    // last of them has gone.
    if (!microtonal)
        a->deviation = 0;
}

// Index of the mark equal to a template: the same kind, and for text marks
// the same text.
static int16_t ChercheMarqueEgale(const AttributsElement *a, const MarqueElement *modele)
{
    int16_t n = GetNbMarquesAttributs(a);
    for (int16_t k = 0; k < n; k++) {
        const MarqueElement &m = ((MarqueElement *)*a->marques)[k];
        if (m.genre != modele->genre)
            continue;
        if (m.genre == kMarqueTexte && strncmp((const char *)m.donnees, (const char *)modele->donnees,
                                               sizeof m.donnees) != 0)
            continue;
        return k;
    }
    return -1;
}

// Applying the same mark twice restores the element: an equal mark is removed, otherwise a new one
// is added and completed from the template.
void BasculeMarqueElement(PorteeHdl portee, int32_t i, const MarqueElement *modele, Boolean placement)
{
    EltPortee *e = Element(portee, i);
    if (!e || !modele)
        return;
    AttributsElement *a = GetAttributsElement(portee, e);
    int16_t existante = a ? ChercheMarqueEgale(a, modele) : -1;
    if (existante >= 0) {
        SupprimeMarqueElement(portee, i, existante);
        return;
    }
    float longueur = e->longueurJouee;
    uint8_t velocite = e->velocite;
    int16_t j = AjouteMarqueElement(portee, i, modele->genre, modele->octetA, modele->octetB, modele->placement, true);
    if (j < 0)
        return;
    // This reference points into the mark list and holds only while the list is not resized;
    // nothing below adds or removes a mark.
    MarqueElement &m = ((MarqueElement *)*GetAttributsElementIndex(portee, i)->marques)[j];
    m.valeur = modele->valeur;
    m.police = modele->police;
    m.drapeauTexte = modele->drapeauTexte;
    m.creation = modele->creation;
    // Only these kinds take their data area from the template; the others keep what InitMarque put
    // there, such as the default arc of kind 110.
    if (modele->genre == 99 || modele->genre == 100 || modele->genre == 112)
        memcpy(m.donnees, modele->donnees, sizeof m.donnees);
    if (placement) {
        e = Element(portee, i);
        int32_t debut = DebutAccord(portee, i);
        Boolean dernier = !(e->drapeaux & kDrapeauAccord);
        Boolean basse = (e->drapeaux & 0x04) != 0;
        // In a chord of elements 5, 6 and 7, a note without the 0x04 bit gets the flag at 5 and 6,
        // and one with the bit gets it at 6 and 7. A single note does not get it.
        m.coteHampe = (!basse && !dernier) || (basse && i != debut);
    }
    PropageAccord(portee, i, longueur, velocite);
}

// Finds marks that are switched off as well; `active` tells them apart and is written only when a
// mark was found.
Boolean ChercheMarqueElement(const AttributsElement *a, uint16_t genre, uint8_t *active)
{
    int16_t k = GetIndexMarque(a, genre);
    if (k >= 0 && active)
        *active = ((MarqueElement *)*a->marques)[k].active;
    return k >= 0;
}

int16_t GetIndexMarque(const AttributsElement *a, uint16_t genre)
{
    int16_t n = GetNbMarquesAttributs(a);
    for (int16_t k = 0; k < n; k++)
        if (((MarqueElement *)*a->marques)[k].genre == genre)
            return k;
    return -1;
}

int16_t CompteMarquesElement(PorteeHdl portee, int32_t i, uint16_t genre)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    int16_t n = GetNbMarquesAttributs(a), compte = 0;
    for (int16_t k = 0; k < n; k++)
        compte += ((MarqueElement *)*a->marques)[k].genre == genre ? 1 : 0;
    return compte;
}

int16_t GetNbMarquesElement(PorteeHdl portee, const EltPortee *element)
{
    return GetNbMarquesAttributs(GetAttributsElement(portee, element));
}

int32_t RetireMarquesElement(PorteeHdl portee, int32_t i)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a)
        return 0;
    // The marks must be gone before the emptiness test below; figures, links or text still keep
    // the attachment alive.
    LibereMarquesAttributs(a);
    RecalculeFamillesMarques(a);
    LibereSiVidesElement(portee, i);
    return 1;
}

void RetireMarquesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        RetireMarquesElement(portee, i);
}

// Does not create an attachment: an element without one is left alone and gives 0.
int32_t SetReglageChiffrage(PorteeHdl portee, int32_t i, uint16_t valeur)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a)
        return 0;
    a->reglagesChiffrage = valeur;
    return 1;
}

// Counts up to the first unused entry, so figures must stay packed from index 0; anything after a
// gap would be ignored.
static int16_t NbChiffres(const AttributsElement *a)
{
    int16_t n = 0;
    while (n < kNbChiffres && a->chiffres[n].utilise)
        n++;
    return n;
}

// Adds a figure to the element and returns its place. A position among the existing figures
// inserts there; any other value appends. Elements with a negative `hauteur` are refused.
int16_t GetMarqueElement(PorteeHdl portee, int32_t i, uint8_t prefixe, int8_t numero, uint8_t alteration,
                         Boolean defauts, int16_t position)
{
    (void)defauts; // the marks editor's figured-bass defaults are the creation values
    EltPortee *e = Element(portee, i);
    if (!e || e->hauteur < 0)
        return -1;
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    // Checked before a slot is asked for; it also guarantees that the shift below has a free entry
    // at the end.
    if (a && NbChiffres(a) >= kNbChiffres)
        return -1;
    int16_t slot = GetOuCreeAttributsElement(portee, i);
    if (slot < 0)
        return -1;
    a = Slot(portee, slot);
    int16_t n = NbChiffres(a);
    int16_t place = n;
    if (position >= 0 && position < n) {
        // With two figures and position 0, they move to 1 and 2 and the new one takes 0.
        memmove(&a->chiffres[position + 1], &a->chiffres[position], (size_t)(n - position) * sizeof(ChiffreBasse));
        place = position;
    }
    ChiffreBasse &c = a->chiffres[place];
    memset(&c, 0, sizeof c);
    c.utilise = 1;
    c.prefixe = prefixe;
    c.numero = numero;
    c.alteration = alteration;
    c.octet6 = 0xFF;
    return place;
}

int16_t GetNbChiffresElement(PorteeHdl portee, const EltPortee *element)
{
    AttributsElement *a = GetAttributsElement(portee, element);
    return a ? NbChiffres(a) : 0;
}

// Works on the record alone and does not release it, so a caller holding an element must still
// check whether the attachment is now empty.
void EffaceChiffresAttributs(AttributsElement *a)
{
    memset(a->chiffres, 0, sizeof a->chiffres);
}

// Only the "in use" flags go; the other fields of the figures keep their values.
void EffaceFlagsChiffres(AttributsElement *a)
{
    for (int k = 0; k < kNbChiffres; k++)
        a->chiffres[k].utilise = 0;
}

void SupprimeChiffre(AttributsElement *a, int16_t j)
{
    if (j < 0 || j >= kNbChiffres)
        return;
    // Closes the gap, since NbChiffres stops at the first unused entry; the last entry is then
    // cleared because the shift leaves a duplicate of it.
    memmove(&a->chiffres[j], &a->chiffres[j + 1], (size_t)(kNbChiffres - j - 1) * sizeof(ChiffreBasse));
    memset(&a->chiffres[kNbChiffres - 1], 0, sizeof(ChiffreBasse));
}

// Returns 1 when the element has an attachment, even if j names no figure and nothing was removed.
int32_t SupprimeChiffreElement(PorteeHdl portee, int32_t i, int16_t j)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a)
        return 0;
    SupprimeChiffre(a, j);
    LibereSiVidesElement(portee, i);
    return 1;
}

int32_t SupprimeChiffresElement(PorteeHdl portee, int32_t i)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a)
        return 0;
    EffaceChiffresAttributs(a);
    LibereSiVidesElement(portee, i);
    return 1;
}

// Clears the start of the element's link of kind 0 or 1; an attachment
// left empty is freed.
static int32_t RetireLiaisonGenre(PorteeHdl portee, int32_t i, int genre)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (a) {
        // Only the number of the link's start is cleared. The same element may also hold the end
        // of a link, which keeps the attachment from being freed.
        if (genre == 0)
            a->coulee.debut.numero = 0;
        else
            a->ligature.debut.numero = 0;
        LibereSiVidesElement(portee, i);
    }
    return 1;
}

int32_t RetireLiaisonElement(PorteeHdl portee, int32_t i)
{
    return RetireLiaisonGenre(portee, i, 0);
}

int32_t RetireLiaison2Element(PorteeHdl portee, int32_t i)
{
    return RetireLiaisonGenre(portee, i, 1);
}

static Boolean Dans(uint16_t g, uint16_t a, uint16_t b)
{
    return g >= a && g <= b;
}

// This test and the two after it are independent tables of kinds: 11 can be switched off but has
// neither parameters nor a contextual choice, while 112 has both and cannot be switched off.
Boolean MarqueDesactivable(uint16_t g)
{
    return Dans(g, 1, 5) || Dans(g, 8, 11) || g == 13 || g == 21 || Dans(g, 29, 39) || g == 43 || Dans(g, 49, 76) ||
           g == 94 || g == 95 || g == 98 || g == 101 || g == 102 || g == 107 || EstMicrotonal(g);
}

Boolean MarqueAParametres(uint16_t g)
{
    return Dans(g, 3, 5) || Dans(g, 8, 10) || g == 13 || g == 21 || Dans(g, 29, 39) || g == 43 || Dans(g, 49, 54) ||
           g == 57 || g == 58 || Dans(g, 98, 100) || g == 106 || g == 107 || g == 110 || g == 112 || EstMicrotonal(g);
}

Boolean MarqueAChoixContextuel(uint16_t g)
{
    return Dans(g, 1, 5) || g == 7 || g == 12 || Dans(g, 16, 18) || Dans(g, 22, 27) || Dans(g, 83, 93) || g == 99 ||
           g == 100 || g == 111 || g == 112;
}

int16_t DeviationAncienneMarque(uint16_t g)
{
    static const int16_t kDeviations[] = {25, -20, -80, 120, 180, -175};
    // Kinds 77 to 82 index the table from 0, so 77 gives 25 and 82 gives -175; other kinds give 0.
    return Dans(g, 77, 82) ? kDeviations[g - 77] : 0;
}

// Works on a plain array of n elements, for the whole chord around i. Offsets follow the order of
// pitches, not that of the elements.
void AppliqueArpegeAccord(EltPortee *elements, int32_t i, int32_t n, int16_t debut, int16_t pas, Boolean descendant)
{
    if (!elements || i < 0 || i >= n)
        return;
    int32_t premier = i, dernier = i;
    while (premier > 0 && (elements[premier - 1].drapeaux & kDrapeauAccord))
        premier--;
    while (dernier + 1 < n && (elements[dernier].drapeaux & kDrapeauAccord))
        dernier++;
    std::vector<int32_t> notes;
    for (int32_t k = premier; k <= dernier; k++)
        if (elements[k].hauteur >= 0)
            notes.push_back(k);
    // The stable sort keeps equal pitches in element order, so the first of them is the one
    // retained below.
    std::stable_sort(notes.begin(), notes.end(),
                     [&](int32_t a, int32_t b) { return elements[a].hauteur < elements[b].hauteur; });
    std::vector<int32_t> uniques;
    for (int32_t k : notes)
        if (uniques.empty() || elements[uniques.back()].hauteur != elements[k].hauteur)
            uniques.push_back(k);
    const int32_t m = (int32_t)uniques.size();
    for (int32_t r = 0; r < m; r++) {
        // With debut 10, pas 20 and pitches 60, 64 and 67, the offsets are 10, 30 and 50 going up,
        // and 50, 30 and 10 going down.
        const int32_t rang = descendant ? m - 1 - r : r;
        elements[uniques[(size_t)r]].decalageArpege = (float)debut + (float)rang * (float)pas;
    }
}
