// Stand-ins of the header tools (see EntetesOutilsProvisoire.h).
#include "EntetesOutilsProvisoire.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TablesMesures.h"

#include <cstring>

// One weak, empty function receives a key change meant for the score-level objects and leaves the
// score as it is.
#define PROVISOIRE __attribute__((weak))

// The casts only mark the parameters as used; null pointers are accepted, since nothing is
// dereferenced.
PROVISOIRE void AdapteTonaliteObjetsPartition(PartitionHdl partition, const Tonalite *ancienne,
                                              const Tonalite *nouvelle, int16_t mesure, int16_t fin, int16_t mode,
                                              Boolean drapeau)
{
    (void)partition;
    (void)ancienne;
    (void)nouvelle;
    (void)mesure;
    (void)fin;
    (void)mode;
    (void)drapeau;
}
