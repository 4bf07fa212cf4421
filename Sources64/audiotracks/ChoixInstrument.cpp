#include "ChoixInstrument.h"

#include "BREPOBJ.h"
#include "SSELINST.h"
#include "Portees.h"
#include "TypesPortees.h"

namespace {

// The dialog on the staff set to the slot; the slot it ended with.
int16_t Dialogue(PartitionHdl partition, PorteeHdl portee, int16_t slot)
{
    (*portee)->indexInstrument = slot;
    int16_t fin = slot;
    if (!DialogueChoixInstrument(DocumentPane((*partition)->document), portee, 1, 1, &fin))
        return slot;
    // The dialog leaves its choice on the staff as well as in `fin`.
    return (*portee)->indexInstrument;
}

} // namespace

int16_t ChoisitInstrument(PartitionHdl partition, PorteeHdl portee, int16_t slot)
{
    if (!partition && portee)
        partition = (*portee)->partition;
    if (!partition)
        return slot;
    if (portee) {
        // The staff stays silent while it stands for the slot, then plays
        // its own instrument again.
        const int16_t instrument = (*portee)->indexInstrument;
        const uint8_t audible = (*portee)->audible, preparee = (*portee)->preparee;
        (*portee)->audible = (*portee)->preparee = 0;
        const int16_t resultat = Dialogue(partition, portee, slot);
        (*portee)->indexInstrument = instrument;
        (*portee)->audible = audible;
        (*portee)->preparee = preparee;
        return resultat;
    }
    PorteeHdl temporaire = CreePorteeSimple(partition, kPorteeStandard, 1);
    if (!temporaire)
        return slot;
    (*temporaire)->lectureActive = 0;
    const int16_t resultat = Dialogue(partition, temporaire, slot);
    SupprimePortee(partition, GetIndexPortee(partition, temporaire), 0);
    return resultat;
}
