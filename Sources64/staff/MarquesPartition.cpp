// The element marks of a score (see MarquesPartition.h).
#include "MarquesPartition.h"

#include "BREPOBJ.h"
#include "Portees.h"

// Rebuilds the staff and score selection flags from the elements' own mark bits, scanning each
// staff only up to its first marked element.
static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

static Boolean PorteeAMarque(PorteeHdl portee)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (Elements(portee)[i].drapeaux2 & kMarqueElementSelectionne)
            return true;
    return false;
}

void RecalculeMarquesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    (*partition)->selectionAlternee = 0;
    // A hit does not end the loop: every staff's flag must be rewritten, including those going
    // back to 0.
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        (*portee)->elementsSelectionnes = PorteeAMarque(portee) ? 1 : 0;
        if ((*portee)->elementsSelectionnes)
            (*partition)->selectionAlternee = 1;
    }
}
