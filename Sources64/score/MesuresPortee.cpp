// Per-staff bar records: list operations, the key and clef in force, and key
// and clef changes carried through the records. The list is sorted by bar
// number with no two records on one bar; the cache never answers
// differently from a fresh search. Main thread only.
#include "AccordsPortee.h"
#include "BreSignauxDocument.h"
#include "MesuresPortee.h"
#include "AjustementNotes.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SGRAPHIX.h"
#include "TablesMesures.h"

#include <cstddef>
#include <cstring>

// Keeps for each staff a sorted array of records, each giving the key, clef, header styles, marks
// slot and row mapping in force from its bar up to the next record. Readers find the last record
// at or before a bar, through a one-entry cache, and fall back to defaults when there is none. Key
// and clef changes pass through ChangeTonaliteCle, which writes with EcritMesurePortee and carries
// the new values through the later records they cover. Inserting and deleting bars renumbers the
// records instead. Code that changes the list must empty the cache, and must fetch record pointers
// again after a resize.
static const OSType kTagMesuresPortee = TELO_FOURCC('T', '2', '9', '5');
static const OSType kTagCopieMesuresPortee = TELO_FOURCC('d', 'p', 'T', 'T');

// The pointer is valid until the handle is resized or moved.
static MesurePortee *Records(PorteeHdl portee)
{
    Handle h = (*portee)->mesuresPortee;
    return h ? (MesurePortee *)*h : nullptr;
}

// A null staff or a missing list counts as 0 records, which lets most callers test this alone.
static int16_t NbRecords(PorteeHdl portee)
{
    return portee && (*portee)->mesuresPortee ? (*portee)->nbMesuresPortee : (int16_t)0;
}

// Needed after any change to bar numbers or to the record count: a stale pair would answer with
// the index of another record.
static void VideCache(PorteeHdl portee)
{
    (*portee)->cacheMesure = -1;
    (*portee)->cacheIndexMesure = -1;
}

// Finds the record written on this very bar, or -1. With records on bars 0, 4 and 9, bar 6 gives
// -1 here, while ChercheMesurePorteeCache gives index 1, the record of bar 4 still in force.
int16_t ChercheMesurePortee(PorteeHdl portee, int16_t mesure)
{
    if (NbRecords(portee) <= 0)
        return -1;
    int32_t i = RechercheDichotomiqueI16(Records(portee), (*portee)->nbMesuresPortee, sizeof(MesurePortee),
                                         offsetof(MesurePortee, mesure), mesure);
    if (i < 0 || Records(portee)[i].mesure != mesure)
        return -1;
    return (int16_t)i;
}

int16_t ChercheMesurePorteeCache(PorteeHdl portee, int16_t mesure)
{
    if (NbRecords(portee) <= 0)
        return -1;
    Portee *p = *portee;
    // Bar -1 marks an empty cache, so it can't count as a match. The index is also checked against
    // the current count.
    if (p->cacheMesure == mesure && p->cacheMesure != -1 && p->cacheIndexMesure < p->nbMesuresPortee)
        return p->cacheIndexMesure;
    int32_t i = RechercheDichotomiqueI16(Records(portee), p->nbMesuresPortee, sizeof(MesurePortee),
                                         offsetof(MesurePortee, mesure), mesure);
    p->cacheMesure = mesure;
    p->cacheIndexMesure = (int16_t)i;
    return (int16_t)i;
}

int16_t GetCouleurMesure(PorteeHdl, int16_t) { return 0; }

void GetTonalitePortee(PorteeHdl portee, int16_t mesure, Tonalite *tonalite)
{
    // A rhythm staff takes the default key whatever its records say, as do a null staff and a
    // negative bar.
    int16_t i = (portee && mesure >= 0 && (*portee)->type != kPorteeRythme) ? ChercheMesurePorteeCache(portee, mesure)
                                                                            : -1;
    if (i < 0) {
        // Clearing first leaves no byte undefined, whatever InitTonalite sets.
        memset(tonalite, 0, sizeof *tonalite);
        InitTonalite(0, 1, tonalite);
        return;
    }
    *tonalite = Records(portee)[i].tonalite;
}

int16_t GetCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure, int16_t n)
{
    // Only 0 to 255 can index the table; other values come back unchanged.
    const int16_t i = (portee && mesure >= 0 && n >= 0 && n < 256) ? ChercheMesurePorteeCache(portee, mesure) : -1;
    if (i < 0)
        return n;
    const uint16_t *table = Records(portee)[i].correspondance;
    // A table whose first two entries are 0 is the identity.
    if (table[0] == 0 && table[1] == 0)
        return n;
    return (int16_t)table[n];
}

// Runs the mapping backwards: if entry 38 holds 40, row 40 gives 38. When several entries hold the
// row the lowest wins, and a row that no entry holds is returned as it is.
int16_t GetCoupletCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure, int16_t rangee)
{
    const int16_t i = (portee && mesure >= 0 && rangee >= 0) ? ChercheMesurePorteeCache(portee, mesure) : -1;
    if (i < 0)
        return rangee;
    const uint16_t *table = Records(portee)[i].correspondance;
    if (table[0] == 0 && table[1] == 0)
        return rangee;
    for (int16_t n = 0; n < 256; n++)
        if ((int16_t)table[n] == rangee)
            return n;
    return rangee;
}

void GetClePortee(PorteeHdl portee, int16_t mesure, Cle *cle)
{
    int16_t i = (portee && mesure >= 0 && (*portee)->type != kPorteeRythme) ? ChercheMesurePorteeCache(portee, mesure)
                                                                            : -1;
    // The same cases as for the key end here: no staff, a negative bar, a rhythm staff or no
    // record in force.
    if (i < 0) {
        memset(cle, 0, sizeof *cle);
        cle->genre = 1;
        cle->hauteurReference = 64;
        return;
    }
    *cle = Records(portee)[i].cle;
}

void GetChangementsMesure(PorteeHdl portee, int16_t mesure, Tonalite *tonalite, Tonalite *avant,
                          uint8_t *changeTonalite, Cle *cle, uint8_t *changeCle)
{
    GetTonalitePortee(portee, mesure, tonalite);
    GetClePortee(portee, mesure, cle);
    Cle cleAvant = *cle;
    // Bar 0 has no predecessor and is compared with itself, so it reports no change. Elsewhere the
    // values in force are compared, not the records: a record that repeats the key before it is
    // not a key change.
    if (mesure > 0) {
        GetTonalitePortee(portee, (int16_t)(mesure - 1), avant);
        GetClePortee(portee, (int16_t)(mesure - 1), &cleAvant);
    } else {
        *avant = *tonalite;
    }
    *changeTonalite = CompareTonalites(avant, tonalite) ? 0 : 1;
    *changeCle = CompareCles(&cleAvant, cle) ? 0 : 1;
}

// Releases a slot a record gives up, with the graphic objects its marks own.
static void LibereSlot(PorteeHdl portee, uint16_t slot)
{
    if (slot == kPasDAttributs)
        return;
    // The graphics go first, because they are found through the marks of the slot released next.
    SupprimeGraphiquesMarques(portee, slot);
    LibereAttributsElement(portee, (int16_t)slot);
}

// Writes the record of one bar, replacing it or inserting it in order, and returns its index, or
// -1 when there is no staff or memory runs out. A null key or clef takes the one in force. It
// touches no other bar's values; carrying a change further is ChangeTonaliteCle's work.
int16_t EcritMesurePortee(PorteeHdl portee, int16_t mesure, const Tonalite *tonalite, const Cle *cle,
                          uint32_t styleEntete, uint32_t styleAnnonce, uint16_t attributs)
{
    if (!portee)
        return -1;
    // Local copies, made before the list is resized, so a caller may pass pointers into the list
    // itself.
    Tonalite ton;
    Cle clef;
    if (tonalite)
        ton = *tonalite;
    else
        GetTonalitePortee(portee, mesure, &ton);
    if (cle)
        clef = *cle;
    else
        GetClePortee(portee, mesure, &clef);
    VideCache(portee);

    uint16_t correspondance[256];
    // The new record starts from the mapping of the record in force, so adding one does not change
    // how rows map. Without any, it starts from the identity.
    int16_t enVigueur = ChercheMesurePorteeCache(portee, mesure);
    VideCache(portee);
    if (enVigueur >= 0)
        memcpy(correspondance, Records(portee)[enVigueur].correspondance, sizeof correspondance);
    else
        for (int k = 0; k < 256; k++)
            correspondance[k] = (uint16_t)k;

    Portee *p = *portee;
    int16_t index = ChercheMesurePortee(portee, mesure);
    uint16_t reglage = 0;
    if (index >= 0) {
        const uint16_t ancien = Records(portee)[index].attributs;
        // The slot being replaced is released unless the caller hands the same one back, which is
        // how a rewrite keeps its marks.
        if (ancien != attributs && ancien != kPasDAttributs)
            LibereAttributsElement(portee, (int16_t)ancien);
        reglage = Records(portee)[index].reglageEntete;
    } else {
        int16_t n = NbRecords(portee);
        // With records on bars 0, 4 and 9, writing bar 6 finds index 1 in force and inserts at 2,
        // pushing bar 9 to 3. With none in force, -1 + 1 inserts at the front.
        index = (int16_t)(enVigueur + 1); // after the last record of an earlier bar
        if (!p->mesuresPortee) {
            p->mesuresPortee = NewHandleMemClear(sizeof(MesurePortee), kTagMesuresPortee);
            if (!p->mesuresPortee)
                return -1;
            n = 0;
            index = 0;
        } else {
            RetailleHandle(p->mesuresPortee, (Size)(n + 1) * (Size)sizeof(MesurePortee));
            // The count has not been raised yet, so a failed resize leaves the list as it was.
            if (MemError() != noErr)
                return -1;
        }
        // Fetched after the resize, which may have moved the block.
        MesurePortee *r = Records(portee);
        memmove(&r[index + 1], &r[index], (size_t)(n - index) * sizeof(MesurePortee));
        (*portee)->nbMesuresPortee = (int16_t)(n + 1);
    }
    MesurePortee *r = &Records(portee)[index];
    r->mesure = mesure;
    r->tonalite = ton;
    r->cle = clef;
    r->styleEntete = styleEntete;
    r->reglageEntete = reglage;
    r->styleAnnonce = styleAnnonce;
    r->attributs = attributs;
    memcpy(r->correspondance, correspondance, sizeof correspondance);
    VideCache(portee);
    return index;
}

// Removes record i, moving the later ones down; the slot is the caller's.
static void RetireRecord(PorteeHdl portee, int16_t i)
{
    const int16_t n = NbRecords(portee);
    MesurePortee *r = Records(portee);
    // The later records move down before the handle shrinks; shrinking first would cut off the
    // last one.
    memmove(&r[i], &r[i + 1], (size_t)(n - i - 1) * sizeof(MesurePortee));
    (*portee)->nbMesuresPortee = (int16_t)(n - 1);
    RetailleHandle((*portee)->mesuresPortee, (Size)(n - 1) * (Size)sizeof(MesurePortee));
    VideCache(portee);
}

void SupprimeMesurePortee(PorteeHdl portee, int16_t index)
{
    // Record 0 is refused, since it holds what the start of the score uses. DecaleMesuresPortee
    // overwrites it when its bar goes.
    if (index < 1 || index >= NbRecords(portee))
        return;
    // The slot number is read from the record, so it must be released before the record is
    // overwritten.
    LibereSlot(portee, Records(portee)[index].attributs);
    RetireRecord(portee, index);
}

Handle DupliqueMesuresPortee(PorteeHdl portee, Boolean garderAttributs)
{
    if (NbRecords(portee) <= 0)
        return nullptr;
    Handle copie = HandToHandMem((*portee)->mesuresPortee, kTagCopieMesuresPortee);
    // Slot numbers index the source staff's own attachment store. A copy meant to stand apart
    // drops them, so that two records do not own one slot.
    if (copie && !garderAttributs) {
        MesurePortee *r = (MesurePortee *)*copie;
        int32_t n = GetTailleHandle(copie) / (Size)sizeof(MesurePortee);
        for (int32_t i = 0; i < n; i++)
            r[i].attributs = kPasDAttributs;
    }
    return copie;
}

// Detaches the list without disposing of it, for a handle that is now held elsewhere.
// LibereMesuresPortee is the one that frees it.
void OublieMesuresPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    (*portee)->nbMesuresPortee = 0;
    (*portee)->mesuresPortee = nullptr;
    VideCache(portee);
}

void LibereMesuresPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    // Frees the records alone; the attachment slots they name are not released here.
    DisposeHandleMem((*portee)->mesuresPortee);
    OublieMesuresPortee(portee);
}

int16_t GetDerniereMesurePortees(PartitionHdl partition)
{
    int16_t derniere = 0;
    if (!partition)
        return derniere;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        // The list is sorted, so the staff's last record has its highest bar.
        const int16_t n = NbRecords(p);
        if (n > 0 && Records(p)[n - 1].mesure > derniere)
            derniere = Records(p)[n - 1].mesure;
    }
    return derniere;
}

static int16_t NbMesuresPartition(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    return partition ? (*partition)->nbMesures : 0;
}

// The end is exclusive: the bar of the next record, or the score's bar count. With records on 0, 4
// and 9 in 12 bars, bar 5 gives 9 and bar 10 gives 12.
int16_t GetFinMesurePortee(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = ChercheMesurePorteeCache(portee, mesure);
    if (i < 0 || i + 1 >= NbRecords(portee))
        return NbMesuresPartition(portee);
    return Records(portee)[i + 1].mesure;
}

void DecaleMesuresPorteeInsertion(PorteeHdl portee, int16_t mesure, int16_t n)
{
    const int16_t nb = NbRecords(portee);
    if (nb < 2)
        return;
    MesurePortee *r = Records(portee);
    // Starts at 1 so that the first record keeps the start of the score covered, even when bars go
    // in before bar 0. Inserting 2 bars at 4 turns 0, 4, 9 into 0, 6, 11, and the new bars take
    // what held before them.
    for (int16_t i = 1; i < nb; i++)
        if (r[i].mesure >= mesure)
            r[i].mesure = (int16_t)(r[i].mesure + n);
    VideCache(portee);
}

void DecaleMesuresPartitionInsertion(PartitionHdl partition, int16_t mesure, int16_t n)
{
    if (partition)
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            DecaleMesuresPorteeInsertion((*partition)->portees[i], mesure, n);
}

// Follows the deletion of bars mesure to mesure + n - 1: records inside the range go, with their
// slots, and later ones move down by n. Deleting bars 3 to 5 turns records 0, 4, 9 into 0, 6.
void DecaleMesuresPortee(PorteeHdl portee, int16_t mesure, int16_t n)
{
    if (!portee || n <= 0)
        return;
    // Pin what held right after the deleted range when its mapping table
    // differs from the one before it.
    const int16_t apres = (int16_t)(mesure + n);
    // Bars must remain on both sides for the tables to be compared, and a bar with its own record
    // needs no pin. When bars 3 to 5 go, the pin is written on bar 6 and the loop below brings it
    // to bar 3.
    if (mesure >= 1 && apres < NbMesuresPartition(portee) && ChercheMesurePortee(portee, apres) < 0) {
        const uint16_t *avant = GetTableCorrespondanceMesurePortee(portee, (int16_t)(mesure - 1));
        const uint16_t *ensuite = GetTableCorrespondanceMesurePortee(portee, apres);
        if (avant && ensuite && memcmp(avant, ensuite, 256 * sizeof(uint16_t)) != 0)
            PoseMesurePortee((*portee)->partition, portee, apres, nullptr, nullptr, 0, 0, kPasDAttributs);
    }
    for (int16_t i = 1; i < NbRecords(portee);) {
        MesurePortee *r = &Records(portee)[i];
        if (r->mesure < mesure) {
            i++;
        } else if (r->mesure >= apres) {
            r->mesure = (int16_t)(r->mesure - n);
            i++;
        } else {
            // i stays put, because the next record has moved down into its place.
            SupprimeMesurePortee(portee, i);
        }
    }
    // Happens when the deletion starts at bar 0 and a record sits just after it: deleting bars 0
    // to 3 brings the record of bar 4 to bar 0, which may hold only one.
    if (NbRecords(portee) >= 2 && Records(portee)[1].mesure == 0) {
        MesurePortee *r = Records(portee);
        // The second record replaces the first, keeping the first's header
        // style; the slot of the first, whose bar is gone, is released.
        if (r[0].attributs != r[1].attributs)
            LibereSlot(portee, r[0].attributs);
        // Releasing the slot may have moved memory, so the records are fetched again.
        r = Records(portee);
        const uint32_t style = r[0].styleEntete;
        r[0] = r[1];
        r[0].styleEntete = style;
        // RetireRecord rather than SupprimeMesurePortee: record 0 now owns the slot that this
        // duplicate still names.
        RetireRecord(portee, 1);
    }
    VideCache(portee);
}

void DecaleMesuresPartition(PartitionHdl partition, int16_t mesure, int16_t n)
{
    if (partition)
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            DecaleMesuresPortee((*partition)->portees[i], mesure, n);
}

// Drops the records that repeat the one before them and tells whether any went. After a removal
// the next record is compared with the same predecessor, so a run of equal records shrinks to its
// first.
Boolean SimplifieMesuresPortee(PorteeHdl portee)
{
    Boolean retire = false;
    const int16_t nbMesures = NbMesuresPartition(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    for (int16_t i = 1; i < NbRecords(portee);) {
        const MesurePortee *r = &Records(portee)[i];
        const MesurePortee *p = r - 1;
        Boolean redondant = r->styleEntete == 0 && CompareCles(&r->cle, &p->cle) &&
                            CompareTonalites(&r->tonalite, &p->tonalite) && r->attributs == kPasDAttributs &&
                            memcmp(r->correspondance, p->correspondance, sizeof r->correspondance) == 0;
        if (redondant && r->mesure < nbMesures) {
            // A record at a time-signature change is what hides it here.
            const int16_t mesure = r->mesure;
            // Without a bar table, or with one too short, the signature can't be checked and the
            // record is kept.
            Handle table = GetTabEltMesureVue(partition);
            redondant = table && mesure < (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltMesure)) &&
                        !((EltMesure *)*table)[mesure].afficheSignature;
        }
        if (redondant) {
            SupprimeMesurePortee(portee, i);
            retire = true;
        } else {
            i++;
        }
    }
    return retire;
}

void ReinitialiseCorrespondanceMesure(PorteeHdl portee, int16_t mesure)
{
    // Acts on the bar's own record; a bar that merely inherits a mapping is left alone.
    const int16_t i = ChercheMesurePortee(portee, mesure);
    if (i < 0)
        return;
    for (int k = 0; k < 256; k++)
        Records(portee)[i].correspondance[k] = (uint16_t)k;
}

// ---------------------------------------------------------------------------
// Key and clef changes.

static void ChangeTonaliteCle(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                              const Cle *cle, int16_t mode, uint32_t styleEntete, uint32_t styleAnnonce,
                              uint16_t attributs, Boolean ajuste)
{
    if (!portee || mesure < 0)
        return;
    if (!partition)
        partition = (*portee)->partition;
    // Paired with ReprendLecture at the end, so no return may be added in between.
    SuspendLecture(partition);
    if (NbRecords(portee) <= 0) {
        EcritMesurePortee(portee, mesure, tonalite, cle, styleEntete, styleAnnonce, attributs);
    } else {
        Tonalite ancienneTon;
        Cle ancienneCle;
        GetTonalitePortee(portee, mesure, &ancienneTon);
        GetClePortee(portee, mesure, &ancienneCle);
        // A value already in force becomes null: it has nothing to carry forward, and the later
        // records keep their own.
        if (tonalite && CompareTonalites(tonalite, &ancienneTon))
            tonalite = nullptr;
        if (cle && CompareCles(cle, &ancienneCle))
            cle = nullptr;
        // Both ends are found before anything is written, while the list still shows where the old
        // key and clef stop.
        const int16_t finTon = tonalite ? GetFinZoneTonaliteCle(partition, portee, mesure, false, true) : mesure;
        const int16_t finCle = cle ? GetFinZoneTonaliteCle(partition, portee, mesure, true, false) : mesure;
        // The notes are adjusted while the records still give the old key and clef.
        if (ajuste && mode != 0 && (*portee)->type == kPorteeStandard)
            AjusteNotesChangementCle(partition, portee, mesure, cle, tonalite, mode);
        // Key changes keep the marks already placed on the bar.
        if (ajuste && attributs == kPasDAttributs) {
            // Passing no slot would make EcritMesurePortee release the one the bar has, so the
            // existing number is handed back.
            const int16_t propre = ChercheMesurePortee(portee, mesure);
            if (propre >= 0)
                attributs = Records(portee)[propre].attributs;
        }
        EcritMesurePortee(portee, mesure, tonalite, cle, styleEntete, styleAnnonce, attributs);
        const int16_t fin = finTon > finCle ? finTon : finCle;
        // If the write failed, the search gives -1, i starts at 0 and the loop does not run. The
        // rewrites below hit existing bars, so indexes do not shift.
        for (int16_t i = (int16_t)(ChercheMesurePortee(portee, mesure) + 1); i > 0 && i < NbRecords(portee); i++) {
            const MesurePortee r = Records(portee)[i];
            if (r.mesure >= fin)
                break;
            // Key and clef have separate ends. With the key running to bar 12 and the clef to bar
            // 8, a record on bar 10 takes the new key and keeps its own clef.
            const Tonalite *t = tonalite && r.mesure < finTon ? tonalite : &r.tonalite;
            const Cle *c = cle && r.mesure < finCle ? cle : &r.cle;
            // Each later record keeps its own marks slot.
            EcritMesurePortee(portee, r.mesure, t, c, r.styleEntete, styleAnnonce, r.attributs);
        }
    }
    ActualiseBandeauSiMarque(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    ReprendLecture(partition);
}

void SetTonaliteMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                             const Cle *cle, int16_t mode, uint32_t styleEntete, uint32_t styleAnnonce,
                             int16_t attributs)
{
    // The cast back to unsigned restores kPasDAttributs, which the signed parameter can't hold as
    // such.
    ChangeTonaliteCle(partition, portee, mesure, tonalite, cle, mode, styleEntete, styleAnnonce, (uint16_t)attributs,
                      true);
}

void PoseMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                      const Cle *cle, uint32_t styleEntete, uint32_t styleAnnonce, uint16_t attributs)
{
    // Writes records without moving notes. Unlike SetTonaliteMesurePortee, passing kPasDAttributs
    // here gives up the marks slot the bar had.
    ChangeTonaliteCle(partition, portee, mesure, tonalite, cle, 0, styleEntete, styleAnnonce, attributs, false);
}

void SetTonalitePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Cle *cle, int16_t mode)
{
    if (!portee)
        return;
    Tonalite ton;
    GetTonalitePortee(portee, mesure, &ton);
    const int16_t i = ChercheMesurePortee(portee, mesure);
    const uint32_t style = i >= 0 ? Records(portee)[i].styleEntete : 0;
    const uint32_t annonce = i >= 0 ? Records(portee)[i].styleAnnonce : 0;
    // The key passed is the one in force, so on a staff with records only the clef can spread. The
    // bar's own styles are handed back to survive the rewrite, and its marks are kept although no
    // slot is given.
    SetTonaliteMesurePortee(partition, portee, mesure, &ton, cle, mode, style, annonce, (int16_t)kPasDAttributs);
}

// Adjusts notes without writing any record: on one staff, or on all standard staves when portee is
// null. Mode 0 moves no note but still refreshes the views and signals the document as modified.
int32_t AppliqueAjustementNotes(PartitionHdl partition, PorteeHdl portee, const Tonalite *tonalite, const Cle *cle,
                                int16_t mode, int16_t mesure)
{
    if (!partition && portee)
        partition = (*portee)->partition;
    SuspendLecture(partition);
    if (mode != 0) {
        if (portee) {
            if ((*portee)->type == kPorteeStandard)
                AjusteNotesChangementCle(partition, portee, mesure, cle, tonalite, mode);
        } else if (partition) {
            for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
                PorteeHdl p = (*partition)->portees[i];
                if (p && (*p)->type == kPorteeStandard)
                    AjusteNotesChangementCle(partition, p, mesure, cle, tonalite, mode);
            }
        }
    }
    ReprendLecture(partition);
    ActualiseBandeauSiMarque(partition);
    FinChangementPartition(partition, true);
    ActualiseVuesDependantes(partition);
    if (partition && (*partition)->document)
        SignaleDocumentModifie((*partition)->document, 1);
    return 1;
}
