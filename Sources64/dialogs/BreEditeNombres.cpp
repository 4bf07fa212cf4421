// The number prompts, read through the short text prompt, in a file of
// their own: programs that answer them themselves (tests) link without
// them. Main thread only.
#include "BreDemandes.h"

#include "BreFormat.h"

#include <cstdio>

Boolean EditeShortDialogue(const char *invite, int16_t *valeur)
{
    char texte[kTailleTexteCourtDemande];
    snprintf(texte, sizeof texte, "%d", valeur ? *valeur : 0);
    if (!DemandeTexteCourt(invite, texte))
        return false;
    short lu;
    if (valeur && sscanf(texte, "%hd", &lu) == 1)
        *valeur = lu;
    return true;
}

Boolean EditeFloatDialogue(const char *invite, float *valeur)
{
    char texte[kTailleTexteFormate];
    FormateFloatCourt(texte, valeur ? *valeur : 0.0f);
    if (!DemandeTexteCourt(invite, texte))
        return false;
    if (valeur)
        *valeur = LitFloatCourt(texte);
    return true;
}
