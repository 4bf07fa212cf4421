// Accompaniment patterns of a score: 88-byte records in one handle of the
// score ('T087', count beside it), each naming an instrument and the staff
// it follows, with an optional detail (the pattern staff) that it owns.
// Ranges of the score's accordion band (its range object, kind 0) name
// them by index. Every copy is deep; the score copy, the file reader and
// the style importer all go through these operations. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

struct Partition;
typedef Partition **PartitionHdl;
struct MotifAccompagnement;
struct BandeMesures;
typedef BandeMesures **BandeHdl;

enum { kTailleNomDefinition = 64 };

#pragma pack(push, 2)
// The setting sub-record of a definition.
struct ReglageAccordeon {
    uint16_t s1;
    uint8_t reserve1[2];        // puts the pattern on an 8-byte boundary of the definition
    MotifAccompagnement *motif; // owned detail; null when none
    uint16_t s2;
    uint8_t s3;
    uint8_t reserve;
    uint16_t s4;                // 0..127
    uint16_t s5;
};

struct DefinitionAccordeon {
    char nom[kTailleNomDefinition]; // at most 63 characters
    uint16_t d1;                    // the staff the pattern follows; 0xFFFF none
    uint16_t d2;                    // instrument slot of the score
    ReglageAccordeon reglage;
};
#pragma pack(pop)
static_assert(sizeof(ReglageAccordeon) == 20, "a definition's setting is 20 bytes");
static_assert(sizeof(DefinitionAccordeon) == 88, "an accompaniment definition is 88 bytes");
static_assert(offsetof(DefinitionAccordeon, reglage.motif) % 8 == 0, "the pattern is 8-byte aligned");

// The score's range object: an accordion band with its default sizes and
// colours; null when memory is short.
BandeHdl CreeRangeesAccompagnement(void);
// Sets the range-object handle null without freeing it (another score now
// owns it).
void OublieRangeesAccompagnement(PartitionHdl partition);
// Frees the score's range object.
void LibereRangeesAccompagnement(PartitionHdl partition);

// Appends a cleared pattern following no staff and generating none; its
// index, or -1 when the list cannot grow.
int16_t AjouteMotifAccompagnement(PartitionHdl partition);
// A deep copy of the score's list ('dta1') for a copy of the score: every
// copy has its own detail and no generated staff. Null when the score has
// none or memory is short (what was copied is then freed).
Handle DupliqueMotifsAccompagnement(PartitionHdl partition);
// Count 0 and no handle, without freeing (another score now owns it).
void OublieMotifsAccompagnement(PartitionHdl partition);
// Frees every detail of a detached list (the records its size holds), then
// the list; null is allowed.
void LibereMotifsAccompagnement(Handle motifs);
// Frees the score's list and forgets it; the range object is left alone.
void LibereDefinitionsAccordeons(PartitionHdl partition);
// Frees pattern `index` with its detail; later patterns move down and the
// list goes with its last pattern. The ranges naming it go, those naming a
// later one follow it.
void SupprimeMotifAccompagnement(PartitionHdl partition, int16_t index);
// Deletes every pattern, the ranges following each deletion.
void SupprimeMotifsAccompagnement(PartitionHdl partition);
// Appends to `destination` a copy of pattern `index` of `source` with its
// own detail; the new index, or -1 (nothing added).
int16_t CopieMotifAccompagnement(PartitionHdl source, PartitionHdl destination, int16_t index);
// Whether a range of the score's range object names the pattern.
Boolean IsMotifAccompagnementUtilise(PartitionHdl partition, int16_t index);
// The first pattern of that name ignoring case, or -1.
int16_t ChercheMotifAccompagnement(PartitionHdl partition, const char *nom);
// "Acc %d" with the smallest number from the pattern count up that no
// pattern is named (ignoring case); `nom` holds kTailleNomDefinition bytes.
void NomMotifAccompagnementLibre(PartitionHdl partition, char *nom);
// Names a pattern (at most 63 bytes); a null or empty name takes the free
// default name.
void NommeMotifAccompagnement(PartitionHdl partition, int16_t index, const char *nom);
// Gives the pattern a new instrument slot named "Instr <name>", or
// "Instr <name> <n>" with the first n from 1 that no other slot is named.
// The slot, or -1 when none could be had.
int16_t InstrumentMotifAccompagnement(PartitionHdl partition, int16_t index);
