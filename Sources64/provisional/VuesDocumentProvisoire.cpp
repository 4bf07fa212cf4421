// Stand-ins for the staff text store (see the header). Provisional.
#include "VuesDocumentProvisoire.h"

#include "Memory.h"
#include "Portees.h"
#include "TextesPortee.h"

#include <string.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void SupprimeTextePortee(PorteeHdl portee, int16_t i)
{
    if (!portee || !(*portee)->textes || i < 0 || i >= (*portee)->nbTextes)
        return;
    const int16_t n = (*portee)->nbTextes;
    // This pointer goes into the handle's block, so it is used up before the resize below, which
    // may move that block.
    TextePortee *t = (TextePortee *)*(*portee)->textes;
    DisposeHandleMem(t[i].texte);
    // Deleting item 1 of 4 moves two items down; deleting the last moves none.
    memmove(&t[i], &t[i + 1], (size_t)(n - i - 1) * sizeof *t);
    (*portee)->nbTextes = (int16_t)(n - 1);
    RetailleHandle((*portee)->textes, (Size)(n - 1) * (Size)sizeof *t);
}
