// Least forms of the alerts, panes and document protection. Provisional.
#include "BreDocumentProvisoire.h"

#include "Alerts.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean DocumentVerrouille(SDoc *, int16_t) { return false; }

// No models dialog yet: nothing is chosen.
PROVISOIRE Boolean ChoisitModele(char *chemin, int32_t taille, Rect *rectDialogue)
{
    if (chemin && taille > 0)
        chemin[0] = 0;
    if (rectDialogue)
        *rectDialogue = Rect{0, 0, 0, 0};
    return false;
}
