// Per-staff bar records: what holds on a staff from a bar on (key, clef,
// header styles, a mapping table, the marks slot), sorted by bar number in a
// handle tagged 'T295', with a one-entry lookup cache in the staff. A record
// owns its attachment slot: replacing or removing it releases the slot.
#pragma once

#include "TonalitesCles.h"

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
// Removes the record at an index of 1 or more, with its slot and the
// graphic objects its marks own.
void SupprimeMesurePortee(PorteeHdl portee, int16_t index);
Handle DupliqueMesuresPortee(PorteeHdl portee, Boolean garderAttributs);
void OublieMesuresPortee(PorteeHdl portee);
void LibereMesuresPortee(PorteeHdl portee);
// Highest bar of the last records of all staves, 0 when none has records.
int16_t GetDerniereMesurePortees(PartitionHdl partition);
// Bar of the record after the one in force at a bar; the bar count when
// there is none.
int16_t GetFinMesurePortee(PorteeHdl portee, int16_t mesure);
// Renumbering after n bars were inserted at a bar; the first record stays.
void DecaleMesuresPorteeInsertion(PorteeHdl portee, int16_t mesure, int16_t n);
void DecaleMesuresPartitionInsertion(PartitionHdl partition, int16_t mesure, int16_t n);
// Renumbering after the n bars from a bar were deleted.
void DecaleMesuresPortee(PorteeHdl portee, int16_t mesure, int16_t n);
void DecaleMesuresPartition(PartitionHdl partition, int16_t mesure, int16_t n);
// Removes records that say nothing new; true when one went.
Boolean SimplifieMesuresPortee(PorteeHdl portee);
void ReinitialiseCorrespondanceMesure(PorteeHdl portee, int16_t mesure);

void GetTonalitePortee(PorteeHdl portee, int16_t mesure, Tonalite *tonalite);
// The colour number a bar is drawn in on a staff, 0 for the staff's own
// colour. No record of a score gives a bar a colour of its own: every bar
// takes its staff's.
int16_t GetCouleurMesure(PorteeHdl portee, int16_t mesure);
// Entry n (0..255) of the mapping table of the record in force at the bar;
// n itself without a record, with an identity table or for n out of range.
int16_t GetCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure, int16_t n);
// The verse the table in force at the bar shows on row `rangee`: the first
// entry that holds it; the row itself without a table or when no entry does.
int16_t GetCoupletCorrespondanceMesurePortee(PorteeHdl portee, int16_t mesure, int16_t rangee);
void GetClePortee(PorteeHdl portee, int16_t mesure, Cle *cle);
// The changes at a bar: the key in force there and at the bar before (the
// same at bar 0) with whether they differ, and the clef in force there
// with whether it differs from the one before.
void GetChangementsMesure(PorteeHdl portee, int16_t mesure, Tonalite *tonalite, Tonalite *avant,
                          uint8_t *changeTonalite, Cle *cle, uint8_t *changeCle);

// A key and/or clef change at a bar, carried to the later records that
// still held the old state, up to the staff's next change of its own. Mode
// 1..3 adjusts the notes of a standard staff; 0 leaves them. A slot of
// 0xFFFF keeps the bar record's own slot.
void SetTonaliteMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                             const Cle *cle, int16_t mode, uint32_t styleEntete, uint32_t styleAnnonce,
                             int16_t attributs);
// The same without moving notes; the slot is stored in the bar's record.
void PoseMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Tonalite *tonalite,
                      const Cle *cle, uint32_t styleEntete, uint32_t styleAnnonce, uint16_t attributs);
// Writes a clef at a bar with the key in force and the bar's own styles.
void SetTonalitePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Cle *cle, int16_t mode);
// Runs the note adjustment alone, for one staff or every standard staff.
int32_t AppliqueAjustementNotes(PartitionHdl partition, PorteeHdl portee, const Tonalite *tonalite, const Cle *cle,
                                int16_t mode, int16_t mesure);

// The anchor-preservation switch lives with bar insertion; its users reach
// it through this header.
#include "InsertionMesures.h"
