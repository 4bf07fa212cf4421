// The one-line text prompt, in a file of its own: programs that answer it
// themselves (tests) link without it. Main thread only.
#include "BreDemandes.h"

Boolean DemandeTexte(const char *invite, char *texte, int16_t taille)
{
    if (!texte || taille <= 0)
        return false;
    return DemandeTexteDialogue(invite, texte, texte, (size_t)taille);
}
