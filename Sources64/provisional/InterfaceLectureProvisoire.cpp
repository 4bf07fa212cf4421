// Call recorders standing in for the playback windows and palettes; see the
// header. Weak, so that each gives way to its window or palette.
#include "InterfaceLectureProvisoire.h"
#include "BREPOBJ.h"
#include "Portees.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t CompteDiagrammesAffiches(PartitionHdl partition)
{
    // Until the staff display settings exist: the staves showing lyrics.
    if (!partition)
        return 0;
    int16_t n = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*(*partition)->portees[i])->ligneParolesPresente)
            n++;
    return n;
}
