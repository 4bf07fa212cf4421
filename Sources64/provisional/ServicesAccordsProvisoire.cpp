// The chord line's label menu, recorded until its owner exists.
#include "ServicesAccordsProvisoire.h"

static int32_t gNbMenusEtiquette = 0;

Boolean MenuEtiquetteAccord(PorteeHdl portee, int16_t mesure, char *etiquette, int16_t longueur)
{
    (void)portee;
    (void)mesure;
    (void)etiquette;
    (void)longueur;
    gNbMenusEtiquette++;
    return false;
}

int32_t GetNbAppelsMenuEtiquetteAccord(void) { return gNbMenusEtiquette; }
