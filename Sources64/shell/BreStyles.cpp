// The standard fonts of the interface. Main thread only.
#include "BreStyles.h"
#include "BreFormat.h"
#include "ReglagesProvisoire.h"

#include <cstring>

// Classic font number of the interface's standard text font.
static const int16_t kPoliceStandard = 20;

// The interface language whose texts need the fixed font.
static const int16_t kLanguePoliceFixe = 6;

// The fixed font's number is one of the registry's standard numbers: the
// platform's font set-up maps it to an installed family.
int16_t GetPoliceStandard(int16_t force)
{
    if (force || GetLangueInterface() == kLanguePoliceFixe) {
        return kPoliceFixe;
    }
    return kPoliceStandard;
}
