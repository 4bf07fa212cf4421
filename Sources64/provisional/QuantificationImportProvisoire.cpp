/*
 * Answers the quantise question from two values kept for the run; an answer once set serves every
 * later call until replaced.
 */
#include "QuantificationImportProvisoire.h"

static int16_t sBouton;
static int16_t sCanal = -1;

int16_t DialogueQuantificationImport(int16_t boutonDefaut, int16_t *canal)
{
    if (canal && sCanal >= 0)
        *canal = sCanal;
    return sBouton == 1 || sBouton == 2 ? sBouton : boutonDefaut;
}

void SetReponseQuantificationImport(int16_t bouton, int16_t canal)
{
    sBouton = bouton;
    sCanal = canal;
}
