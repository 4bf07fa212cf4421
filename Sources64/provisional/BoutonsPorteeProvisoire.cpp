// Stand-in for the staff model's play predicate, until it lands.
#include "BoutonsPorteeProvisoire.h"
#include "Portees.h"

#define FAIBLE __attribute__((weak))

FAIBLE Boolean PorteeJouable(PorteeHdl portee)
{
    if (!portee)
        return false;
    // Staff types outside this list are refused whatever their link, and so is a null handle
    // above.
    switch ((*portee)->type) {
    case kPorteeStandard:
    case kPorteeBatterie:
    case kPorteeParoles:
    case kPorteeTablature:
    case kPorteeRythme:
    case kPorteeGregorienne:
    case kPortePisteAudio:
    case kPorteeGraphique:
        break;
    default:
        return false;
    }
    // A listed type still fails when its link kind is 6 or 8.
    return (*portee)->dependance != 6 && (*portee)->dependance != 8;
}

