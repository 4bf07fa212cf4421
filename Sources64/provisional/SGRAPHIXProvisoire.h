// Older names of the graphic-mark routines, kept for their callers, and
// the neighbours the graphic objects' editing calls until their modules
// exist. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// Deletes the staff's graphic object with that identifier, if any.
// For each mark of kind 106 in the slot's mark list, deletes the graphic
// object the mark holds; nothing for slot 0xFFFF.

// ---- Neighbours the graphic objects' editing calls ---------------------
struct SDoc;
struct ObjetGraphique;
// Properties dialog of pictures; true on OK, the record and the scales in
// percent edited.
Boolean DialogueProprietesImage(PartitionHdl partition, PorteeHdl portee, ObjetGraphique *objet, int32_t *echelleX,
                                int32_t *echelleY);
