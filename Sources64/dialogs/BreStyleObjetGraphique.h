// The line style dialog of a free graphic object: its pattern, its two
// ends, its thickness, its colour, whether it is anchored to time, whether
// it erases what lies under it and its drawing layer, with a live sample.
// The edits are made on a working copy of the record, copied back on OK.
// Main thread only; the dialog is modal.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct ObjetGraphique;

enum {
    kDialogueStyleObjetGraphique = 1169,
    kListeStylesTrait = 1094,      // entry = pattern + 1
    kListeBoutsTrait = 1095,       // entry = end + 1
    kListeCouchesGraphique = 1154, // entry = layer + 2
    kTailleBoutDefaut = 8
};

// True when OK was hit: the record then holds the edits, and the score's
// document window is recomputed. Cancel leaves the record as it was. The
// staff, which owns the record, is not otherwise read.
Boolean DialogueStyleObjetGraphique(PartitionHdl partition, PorteeHdl portee, ObjetGraphique *objet);
