// Counted window refreshes: see the header.
#include "RafraichissementsProvisoire.h"

// Calls that named a document, whichever one it was; a null document is not counted.
static int32_t gNbMisesAJour;
static int32_t gNbRedessins;

// Weak, so an ordinary definition in the link replaces it and its counter then stays at rest.
__attribute__((weak)) void MetAJourFenetreDocument(SDoc *doc, int16_t drapeaux)
{
    (void)drapeaux;
    if (doc)
        gNbMisesAJour++;
}

__attribute__((weak)) void RedessineFenetre(SDoc *doc, int16_t drapeaux)
{
    (void)drapeaux;
    if (doc)
        gNbRedessins++;
}

int32_t GetNbMisesAJourFenetre(void) { return gNbMisesAJour; }
int32_t GetNbRedessinsFenetre(void) { return gNbRedessins; }
void RazRafraichissements(void) { gNbMisesAJour = gNbRedessins = 0; }
