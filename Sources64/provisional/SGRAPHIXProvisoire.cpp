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

// No properties dialog of pictures yet: Cancel, the object as it was.
__attribute__((weak)) Boolean DialogueProprietesImage(PartitionHdl, PorteeHdl, ObjetGraphique *, int32_t *, int32_t *)
{
    return false;
}
