// Stand-ins; see the header. Weak, so that the owner's routine replaces
// them at link time.
#include "SGRAPHIXProvisoire.h"
#include "BREPOBJ.h"
#include "SGRAPHIXEdition.h"

// ---------------------------------------------------------------------------
// Editing neighbours

#include "BreDocument.h"
#include "Portees.h"
#include "SGRAPHIX.h"


static Boolean sReponseOk;
static int32_t sEchelles[2];

void SetReponseDialoguesGraphiques(Boolean ok, int32_t echelleX, int32_t echelleY)
{
    sReponseOk = ok;
    sEchelles[0] = echelleX;
    sEchelles[1] = echelleY;
}

__attribute__((weak)) Boolean DialogueProprietesImage(PartitionHdl, PorteeHdl, ObjetGraphique *, int32_t *echelleX,
                                                      int32_t *echelleY)
{
    if (sReponseOk) {
        if (sEchelles[0] && echelleX)
            *echelleX = sEchelles[0];
        if (sEchelles[1] && echelleY)
            *echelleY = sEchelles[1];
    }
    return sReponseOk;
}
