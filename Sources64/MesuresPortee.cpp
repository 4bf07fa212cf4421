// Per-staff bar records: list operations and the key and clef in force.
// The list is sorted by bar number with no two records on one bar; the cache
// never answers differently from a fresh search. Main thread only.
#include "MesuresPortee.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "Portees.h"

#include <cstddef>
#include <cstring>

// Keeps, for each staff, a sorted array of records saying which key, clef and mapping table hold
// from a bar on. Readers go through ChercheMesurePorteeCache, which finds the record in force, and
// fall back to defaults when there is none. Writers end up in EcritMesurePortee, which rewrites or
// inserts one record; SetTonaliteMesurePortee then carries a new key into the records after it.
// The array, its count and the one-entry cache live in the staff, so a change to the array must be
// followed by VideCache.
static const OSType kTagMesuresPortee = TELO_FOURCC('T', '2', '9', '5');
static const OSType kTagCopieMesuresPortee = TELO_FOURCC('d', 'p', 'T', 'T');

static int32_t gPreservationObjets = 1;

int32_t GetPreservationObjets(void) { return gPreservationObjets; }
void SetPreservationObjets(int32_t valeur) { gPreservationObjets = valeur; }

static MesurePortee *Records(PorteeHdl portee)
{
    Handle h = (*portee)->mesuresPortee;
    return h ? (MesurePortee *)*h : nullptr;
}

static void VideCache(PorteeHdl portee)
{
    (*portee)->cacheMesure = -1;
    (*portee)->cacheIndexMesure = 0;
}

int16_t ChercheMesurePortee(PorteeHdl portee, int16_t mesure)
{
    if (!portee || (*portee)->nbMesuresPortee <= 0 || !(*portee)->mesuresPortee)
        return -1;
    int32_t i = RechercheDichotomiqueI16(Records(portee), (*portee)->nbMesuresPortee, sizeof(MesurePortee),
                                         offsetof(MesurePortee, mesure), mesure);
    // The search may stop on the record of an earlier bar, the one in force; only an exact match
    // counts here. With records at bars 0 and 4, bar 6 gives -1.
    if (i < 0 || Records(portee)[i].mesure != mesure)
        return -1;
    return (int16_t)i;
}

int16_t ChercheMesurePorteeCache(PorteeHdl portee, int16_t mesure)
{
    if (!portee || (*portee)->nbMesuresPortee <= 0 || !(*portee)->mesuresPortee)
        return -1;
    Portee *p = *portee;
    // A result of -1 is cached too and passes this test, so a bar before the first record is not
    // searched again. The count check rejects an index left beyond a shortened array.
    if (p->cacheMesure == mesure && p->cacheIndexMesure < p->nbMesuresPortee)
        return p->cacheIndexMesure;
    int32_t i = RechercheDichotomiqueI16(Records(portee), p->nbMesuresPortee, sizeof(MesurePortee),
                                         offsetof(MesurePortee, mesure), mesure);
    p->cacheMesure = mesure;
    p->cacheIndexMesure = (int16_t)i;
    return (int16_t)i;
}

void GetTonalitePortee(PorteeHdl portee, int16_t mesure, Tonalite *tonalite)
{
    int16_t i = (portee && mesure >= 0 && (*portee)->type != kPorteeRythme) ? ChercheMesurePorteeCache(portee, mesure)
                                                                            : -1;
    if (i < 0) {
        // Cleared before InitTonalite so that bytes it may not set are still defined:
        // SetTonaliteMesurePortee compares whole keys with memcmp.
        memset(tonalite, 0, sizeof *tonalite);
        InitTonalite(0, 1, tonalite);
        return;
    }
    *tonalite = Records(portee)[i].tonalite;
}

int16_t GetCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure, int16_t n)
{
    const int16_t i = (portee && mesure >= 0 && n >= 0 && n < 256) ? ChercheMesurePorteeCache(portee, mesure) : -1;
    if (i < 0)
        return n;
    const uint16_t *table = Records(portee)[i].correspondance;
    // One non-zero entry is enough to make the table count as filled in; entry n is then returned
    // as it stands, even when it is 0.
    for (int k = 0; k < 256; k++)
        if (table[k] != 0)
            return (int16_t)table[n];
    return n;
}

void GetClePortee(PorteeHdl portee, int16_t mesure, Cle *cle)
{
    int16_t i = (portee && mesure >= 0 && (*portee)->type != kPorteeRythme) ? ChercheMesurePorteeCache(portee, mesure)
                                                                            : -1;
    // Without a record, or on a rhythm staff, the clef is genre 1 with reference height 64 and its
    // other fields zero.
    if (i < 0) {
        memset(cle, 0, sizeof *cle);
        cle->genre = 1;
        cle->hauteurReference = 64;
        return;
    }
    *cle = Records(portee)[i].cle;
}

int16_t EcritMesurePortee(PorteeHdl portee, int16_t mesure, const Tonalite *tonalite, const Cle *cle,
                          uint32_t styleEntete, uint32_t styleAnnonce, uint16_t attributs)
{
    if (!portee)
        return -1;
    // Key and clef are copied to locals before the array is resized or shifted, so the arguments
    // may point into the records themselves.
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

    // A new record inherits the mapping table in force, or the identity table when no record
    // precedes it. It is held on the stack because resizing the handle can move the records.
    uint16_t correspondance[256];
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
        // Kept aside because the caller has no argument for this field; an inserted record starts
        // with 0.
        reglage = Records(portee)[index].reglageEntete;
    } else {
        int16_t n = p->nbMesuresPortee;
        index = (int16_t)(enVigueur + 1); // after the last record of an earlier bar
        if (!p->mesuresPortee) {
            p->mesuresPortee = NewHandleMemClear(sizeof(MesurePortee), kTagMesuresPortee);
            if (!p->mesuresPortee)
                return -1;
            p->nbMesuresPortee = 0;
            n = 0;
            index = 0;
        } else {
            RetailleHandle(p->mesuresPortee, (Size)(n + 1) * (Size)sizeof(MesurePortee));
            // On failure the count has not changed yet, so the staff keeps its old records.
            if (MemError() != noErr)
                return -1;
        }
        // Fetched only after the resize, which may have moved the block. With bars 0, 4 and 9,
        // writing bar 6 finds index 1 in force, takes index 2, shifts one record up and leaves a
        // count of 4.
        MesurePortee *r = Records(portee);
        memmove(&r[index + 1], &r[index], (size_t)(n - index) * sizeof(MesurePortee));
        p->nbMesuresPortee = (int16_t)(n + 1);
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
    // The searches above cached answers for the array as it was before the insertion; an index
    // past the new record would now be one too low.
    VideCache(portee);
    return index;
}

Handle DupliqueMesuresPortee(PorteeHdl portee, Boolean garderAttributs)
{
    if (!portee || !(*portee)->mesuresPortee || (*portee)->nbMesuresPortee <= 0)
        return nullptr;
    Handle copie = HandToHandMem((*portee)->mesuresPortee, kTagCopieMesuresPortee);
    if (copie && !garderAttributs) {
        MesurePortee *r = (MesurePortee *)*copie;
        // The count comes from the size of the copy, 660 bytes a record. Each slot is set to none
        // so that the copy does not refer to the marks of the original bars.
        int32_t n = GetTailleHandle(copie) / (Size)sizeof(MesurePortee);
        for (int32_t i = 0; i < n; i++)
            r[i].attributs = kPasDAttributs;
    }
    return copie;
}

// Drops the records without freeing them, for a staff whose handle now belongs to someone else. To
// free them as well, use LibereMesuresPortee.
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
    // Freed first, because OublieMesuresPortee clears the only reference the staff holds.
    DisposeHandleMem((*portee)->mesuresPortee);
    OublieMesuresPortee(portee);
}

void GetTonalitePartition(PartitionHdl partition, int16_t mesure, Tonalite *tonalite)
{
    if (partition)
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl portee = (*partition)->portees[i];
            // A visible staff whose first record lies after this bar is passed over, so a staff
            // further down can supply the key.
            if ((*portee)->visible == 1 && ChercheMesurePorteeCache(portee, mesure) >= 0) {
                GetTonalitePortee(portee, mesure, tonalite);
                return;
            }
        }
    memset(tonalite, 0, sizeof *tonalite);
    InitTonalite(0, 1, tonalite);
}

void SetTonaliteMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                             const Cle *cle, int16_t mode, uint32_t styleEntete, uint32_t styleAnnonce,
                             int16_t attributs)
{
    (void)partition;
    (void)mode;
    if (!portee)
        return;
    // Every record carries a whole copy of the key: the later records that
    // still held the key replaced here take the new one, up to the staff's
    // next key change of its own.
    Tonalite avant;
    // Must be read before the write below, which replaces this key in the record of the bar.
    GetTonalitePortee(portee, mesure, &avant);
    const int16_t index = EcritMesurePortee(portee, mesure, tonalite, cle, styleEntete, styleAnnonce,
                                            (uint16_t)attributs);
    // Without a new key the bar kept the one in force, so the later records have nothing to take
    // over.
    if (index < 0 || !tonalite)
        return;
    MesurePortee *r = Records(portee);
    // With keys C, G, G, D at bars 0, 4, 8, 12, writing A at bar 4 also turns bar 8 into A and
    // stops at bar 12. A later G after that D would stay, since the loop ends at the first
    // difference.
    for (int16_t j = (int16_t)(index + 1); j < (*portee)->nbMesuresPortee; j++) {
        if (memcmp(&r[j].tonalite, &avant, sizeof avant) != 0)
            break;
        r[j].tonalite = *tonalite;
    }
    VideCache(portee);
}

void SetTonalitePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Cle *cle, int16_t mode)
{
    if (!portee)
        return;
    Tonalite ton;
    // The key in force is written back unchanged, so only the clef really changes; the styles are
    // read from the bar's own record, 0 when it has none.
    GetTonalitePortee(portee, mesure, &ton);
    int16_t i = ChercheMesurePortee(portee, mesure);
    uint32_t style = i >= 0 ? Records(portee)[i].styleEntete : 0;
    uint32_t annonce = i >= 0 ? Records(portee)[i].styleAnnonce : 0;
    SetTonaliteMesurePortee(partition, portee, mesure, &ton, cle, mode, style, annonce, (int16_t)kPasDAttributs);
}

Boolean IsPorteeAvecTonalite(PorteeHdl portee)
{
    if (!portee)
        return false;
    const TypePortee t = (*portee)->type;
    return t == kPorteeStandard || t == kPorteeTablature || t == kPorteeGregorienne || t == kPorteeGraphique;
}

void AppliqueTonaliteRecursif(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                              int16_t mode)
{
    if (!tonalite || mesure < 0)
        return;
    if (!portee) {
        if (!partition)
            return;
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl s = (*partition)->portees[i];
            AppliqueTonaliteRecursif(partition, s, mesure, tonalite,
                                     s && (*s)->type == kPorteeTablature ? (int16_t)0 : mode);
        }
        return;
    }
    if (!IsPorteeAvecTonalite(portee))
        return;
    // An exact search, not the record in force: header styles and marks belong to their own bar
    // and must not spread from an earlier one. The null clef passed below keeps the clef in force.
    const int16_t i = ChercheMesurePortee(portee, mesure);
    const uint32_t style = i >= 0 ? Records(portee)[i].styleEntete : 0;
    const uint32_t annonce = i >= 0 ? Records(portee)[i].styleAnnonce : 0;
    const uint16_t attributs = i >= 0 ? Records(portee)[i].attributs : (uint16_t)kPasDAttributs;
    SetTonaliteMesurePortee(partition, portee, mesure, tonalite, nullptr, mode, style, annonce, (int16_t)attributs);
}

int16_t GetDerniereMesurePortees(PartitionHdl partition)
{
    int16_t derniere = -1;
    if (!partition)
        return derniere;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        Portee *p = *(*partition)->portees[i];
        if (p->nbMesuresPortee > 0 && p->mesuresPortee) {
            // The records are sorted, so the last one holds the staff's highest bar and no scan is
            // needed.
            int16_t m = ((MesurePortee *)*p->mesuresPortee)[p->nbMesuresPortee - 1].mesure;
            if (m > derniere)
                derniere = m;
        }
    }
    return derniere;
}
