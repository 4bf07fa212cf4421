// Accompaniment definitions of a score: 88-byte records in one handle of
// the score ('Acc ', count beside it), each with an optional accompaniment
// pattern that it owns. Ranges of the score's accordion band name them by
// index. Every copy is deep. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

struct Partition;
typedef Partition **PartitionHdl;
struct MotifAccompagnement;

enum { kTailleNomDefinition = 64 };

#pragma pack(push, 2)
// The setting sub-record of a definition.
struct ReglageAccordeon {
    uint16_t s1;
    uint8_t reserve1[2];        // puts the pattern on an 8-byte boundary of the definition
    MotifAccompagnement *motif; // owned; null when none
    uint16_t s2;
    uint8_t s3;
    uint8_t reserve;
    uint16_t s4;                // 0..127
    uint16_t s5;
};

struct DefinitionAccordeon {
    char nom[kTailleNomDefinition];
    uint16_t d1;
    uint16_t d2;
    ReglageAccordeon reglage;
};
#pragma pack(pop)
static_assert(sizeof(ReglageAccordeon) == 20, "a definition's setting is 20 bytes");
static_assert(sizeof(DefinitionAccordeon) == 88, "an accompaniment definition is 88 bytes");
static_assert(offsetof(DefinitionAccordeon, reglage.motif) % 8 == 0, "the pattern is 8-byte aligned");

// Appends a cleared definition to the score's list; its index, or -1 when
// the list cannot grow.
int16_t AjouteDefinitionAccordeon(PartitionHdl partition);
// Frees every definition of the score with its pattern.
void LibereDefinitionsAccordeons(PartitionHdl partition);
// A deep copy of the score's definitions ('dta1'), or null when the score
// has none or memory is short.
Handle DupliqueDefinitionsAccordeons(PartitionHdl partition);
// Frees the patterns of the first `nombre` definitions of a handle, then
// the handle.
void DisposeListeDefinitions(Handle definitions, int16_t nombre);
