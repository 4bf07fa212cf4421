// The named marks of a document's current score as the model adds and
// finds them: a bookmark on a bar with a default name, the mark of a bar,
// and whether the score shows its marks as texts. The record is
// BreMarquesNommees.h's; renaming, menus and jumps are the shell's
// (BreMarques.h). Main thread only.
#pragma once

#include "BreMarquesNommees.h"
#include "TeloTypes.h"

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;

// Index of the mark on that bar, -1 when none.
int16_t GetMarqueNommee(DocumentModele *doc, int16_t mesure);
// Appends a mark with the default name; its index, -1 when it could not.
int16_t AjouteMarqueNommee(DocumentModele *doc, int16_t mesure);
// Whether the score shows its marks as texts (new marks are then shown).
Boolean GetMontreMarques(PartitionHdl partition);
void SetMontreMarques(PartitionHdl partition, Boolean montre);
