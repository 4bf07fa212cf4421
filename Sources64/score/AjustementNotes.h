// Moving the notes of a standard staff with a key or clef change, over the
// bars the change holds: by scale degree into the new key, or keeping their
// place on the staff under the new clef. Called before the change is
// written, so the records still hold the old key and clef. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct Cle;
struct Tonalite;

enum {
    kAjustementMonte = 1,   // same degrees of the new key, never lower
    kAjustementDescend = 2, // same degrees of the new key, never higher
    kAjustementCle = 3      // same staff places under the new clef
};

void AjusteNotesChangementCle(PartitionHdl partition, PorteeHdl portee, int16_t mesure, const Cle *cle,
                              const Tonalite *tonalite, int16_t mode);
