// The tempo mark dialog, until it is in: the mark is taken as it is (the
// click tool's tempo in force, or the edited mark unchanged). Tests script
// the answer. Provisional. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct DynamiquePortee;

// True when the mark (a copy the caller stores back) was confirmed.
Boolean DialogueReglagesValeurs(PartitionHdl partition, DynamiquePortee *marque, Boolean progressif,
                                Boolean rafraichit);
// -1 confirms every mark; 0 or 1 answers every later call so.
void SetReponseDialogueReglagesValeurs(int16_t reponse);
