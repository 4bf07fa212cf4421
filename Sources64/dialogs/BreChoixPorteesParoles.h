// The chooser among the staves that carry lyrics: with one such staff it
// is taken without asking; with several, a list of their names with the
// chosen staff's lyrics shown beneath, and optionally a button that takes
// them all. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct DocumentModele;

// The answer that stands for every lyrics staff.
#define kToutesPorteesParoles ((PorteeHdl)(intptr_t)-1)

// The staff chosen, null when none carries lyrics or when cancelled, or
// kToutesPorteesParoles: with several lyrics staves and sansDialogue, or
// when the user takes them all (offered only with tous).
PorteeHdl DialogueChoixPortees(PartitionHdl partition, Boolean tous, Boolean sansDialogue);
// The same choice as one byte per staff of the document's score (nb bytes,
// 1 for each staff taken); false when none was.
Boolean DialogueChoixPortees(DocumentModele *doc, uint8_t *choisies, int16_t nb);
