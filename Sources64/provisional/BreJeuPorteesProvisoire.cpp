// Weak stand-ins for the playback staff dialog: the score's two flags are
// kept here per score, the play cursor call does nothing and the pictures
// are framed rectangles.
#include "BreJeuPorteesProvisoire.h"

#include "Shapes.h"

#include <map>

#define PROVISOIRE __attribute__((weak))

static std::map<PartitionHdl, uint8_t> sSelectionsSeules;

PROVISOIRE uint8_t GetOrdreNotePartition(PartitionHdl) { return 0; }

PROVISOIRE uint8_t GetSelectionSeulePartition(PartitionHdl partition)
{
    auto it = sSelectionsSeules.find(partition);
    return it == sSelectionsSeules.end() ? 0 : it->second;
}

PROVISOIRE void SetSelectionSeulePartition(PartitionHdl partition, uint8_t valeur)
{
    if (partition)
        sSelectionsSeules[partition] = valeur;
}

PROVISOIRE void PlaceCurseurLecture(SDoc *, int16_t, int32_t) {}

