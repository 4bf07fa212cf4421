// Counted window refreshes: see the header.
#include "RafraichissementsProvisoire.h"

static int32_t gNbMisesAJour;
static int32_t gNbRedessins;

int32_t GetNbMisesAJourFenetre(void) { return gNbMisesAJour; }
int32_t GetNbRedessinsFenetre(void) { return gNbRedessins; }
void RazRafraichissements(void) { gNbMisesAJour = gNbRedessins = 0; }
