// Per-staff bar records: what holds on a staff from a bar on (key, clef,
// header styles, a mapping table, the marks slot), sorted by bar number in a
// handle tagged 'T295', with a one-entry lookup cache in the staff.
#pragma once

#include "TonalitesCles.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

#pragma pack(push, 2)
struct MesurePortee {
    int16_t mesure;
    Tonalite tonalite;
    Cle cle;
    uint32_t styleEntete;    // 1 clef, 2 key signature, 4 time signature drawn
    uint16_t reglageEntete;  // survives rewrites of the record
    uint32_t styleAnnonce;   // same bits, announced at the end of the line before
    uint16_t correspondance[256];
    uint16_t attributs;      // attachment slot of the bar's marks, 0xFFFF none
};
#pragma pack(pop)
static_assert(sizeof(MesurePortee) == 660, "a per-staff bar record is 660 bytes");

enum { kPasDAttributs = 0xFFFF };

int16_t ChercheMesurePortee(PorteeHdl portee, int16_t mesure);
int16_t ChercheMesurePorteeCache(PorteeHdl portee, int16_t mesure);
// Writes the record of a bar; a null key or clef takes the one in force.
int16_t EcritMesurePortee(PorteeHdl portee, int16_t mesure, const Tonalite *tonalite, const Cle *cle,
                          uint32_t styleEntete, uint32_t styleAnnonce, uint16_t attributs);
Handle DupliqueMesuresPortee(PorteeHdl portee, Boolean garderAttributs);
void OublieMesuresPortee(PorteeHdl portee);
void LibereMesuresPortee(PorteeHdl portee);

void GetTonalitePortee(PorteeHdl portee, int16_t mesure, Tonalite *tonalite);
// Entry n (0..255) of the mapping table of the record in force at the bar;
// n itself without a record, with an all-zero table or for n out of range.
int16_t GetCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure, int16_t n);
void GetClePortee(PorteeHdl portee, int16_t mesure, Cle *cle);
// The score's key at a bar: that of its first visible staff with a record in
// force there, C major otherwise.
void GetTonalitePartition(PartitionHdl partition, int16_t mesure, Tonalite *tonalite);
void SetTonaliteMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                             const Cle *cle, int16_t mode, uint32_t styleEntete, uint32_t styleAnnonce,
                             int16_t attributs);
void SetTonalitePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Cle *cle, int16_t mode);
// Staves of kinds 0, 7, 9 and 11 carry a key signature.
Boolean IsPorteeAvecTonalite(PorteeHdl portee);
// Applies a key from a bar on to one staff, or with a null staff to every
// staff of the score that takes keys (tablature staves get mode 0); the
// clef and the bar's header styles stay as they are.
void AppliqueTonaliteRecursif(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                              int16_t mode);
// Highest bar carrying a per-staff record on any staff, -1 when none.
int16_t GetDerniereMesurePortees(PartitionHdl partition);

int32_t GetPreservationObjets(void);
void SetPreservationObjets(int32_t valeur);
