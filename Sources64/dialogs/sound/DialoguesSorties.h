// The output assignment dialog (1031) and the output chooser (1079) over a
// score's instruments (sound/SASSINST.h): the instrument and output lists
// they show and the assignment of the selected instruments. Main thread
// only.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

void RemplitListeInstruments(ListHandle liste, PartitionHdl partition, int16_t aSelectionner);
ListHandle CreeListeSorties(DialogPtr dialogue, OSType sortie, int32_t port);
Boolean DialogueAffectationSorties(PartitionHdl partition);
Boolean DialogueChoixSortie(OSType *sortie, int32_t *port, Boolean drapeau);
void AffecteSortiesSelection(PartitionHdl partition, ListHandle instruments);
