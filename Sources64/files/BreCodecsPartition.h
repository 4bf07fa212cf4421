// Codings of per-score lists in the native score format: jump and repeat
// marks, strum rhythms and accompaniment definitions. Records read from a file are checked
// field by field; a text without its terminator within the field is cut and
// the rest of it skipped.
#pragma once

#include "BreDiagramme.h"
#include "BreStyleTexte.h"
#include "DefinitionsAccordeon.h"
#include "BreManches.h"
#include "Renvois.h"

struct Partition;
typedef Partition **PartitionHdl;

enum { kNbMaxTriplesGardes = 5, kNbMaxTriplesFichier = 64 };

enum { kNbMaxCellulesGrille = 16 };

#pragma pack(push, 2)
// One bar of a score's chord grid: the bar divided into 1 to 16 equal
// cells in time order, each holding a chord; only the first nbCellules are
// used, the others hold the empty cell.
struct MesureGrille {
    int8_t nbCellules;
    uint8_t reserve;
    DefAccord cellules[kNbMaxCellulesGrille];
};
#pragma pack(pop)
static_assert(sizeof(MesureGrille) == 834, "a chord grid bar is 834 bytes");

// A mark in its stored form through the current file. Reading keeps at
// most 127 bytes of the text and skips the rest, turns any non-zero pass
// byte into 1 and brings the marks of older versions up to date.
int32_t LitRenvoi(Renvoi *renvoi);
int32_t EcritRenvoi(const Renvoi *renvoi);
int32_t WriteAccordeons(PartitionHdl partition);
// A new handle of `*nombre` definitions ('Acc '), or null: for a count of
// 0, and for data that end or cannot be read, or memory, which also mark the
// data as ended since the rest cannot be followed. `partition` receives the
// ranges that files before 0x0300 keep inside the definitions; it may be
// null.
Handle ReadAccordeons(PartitionHdl partition, int16_t *nombre);
// Reads definition `index` of a handle of definitions, over the cleared
// record there; false when it cannot be read (its name, or its pattern for
// want of memory), the record then holding no pattern. Files before 0x0300
// also add the definition's bar ranges to the score's accordion band.
Boolean LitDefinitionAccordeon(PartitionHdl partition, Handle definitions, int16_t index);
// The setting sub-record of a definition, with its pattern; false when the
// pattern cannot be had (the sub-record then holds none).
Boolean LitReglageAccordeon(ReglageAccordeon *reglage);

// The fretboard reference of a chord shape: LitManche and EcritManche, with
// the neck table (BreManches.h).
// One chord of a grid bar and of a chord list: neck reference, root,
// steps, inversion and fixed mark, octave (0 reads as 4), name; false when
// it cannot be read.
Boolean LitCelluleGrille(DefAccord *cellule);
void EcritCelluleGrille(const DefAccord *cellule);
// The same for the chord of a guitar chord record.
Boolean LitFormeAccord(AccordGuitare *accord);
void EcritFormeAccord(const AccordGuitare *accord);
// Writes a chord list (handle of AccordGuitare), keeping the chords of one
// fretboard, or all of them for a negative identifier.
int32_t WriteListeAccordsFiltree(Handle liste, int32_t identifiant);
// Writes every chord of a chord list in the form LitListeAccordsGuitare reads.
Boolean EcritListeAccordsGuitare(Handle liste);

struct GroupeEnveloppe;
// One envelope group of a digital sample set: a byte and three u32.
Boolean LitGroupeEnveloppe(GroupeEnveloppe *groupe);

// Reads rhythm `index` of a rhythm list (RythmeGuitare records) from the
// file: its settings, then its tracks, appended as they come. 0 when a
// track or its element storage cannot be had; a count beyond the data
// marks the data ended. What was read stays in the rhythm for the caller
// to keep or free.
int32_t ReadRythmeGuitare(Handle liste, int16_t index);
