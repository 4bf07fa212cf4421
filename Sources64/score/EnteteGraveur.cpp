// The engraver settings record's factory values; see the header.
#include "EnteteGraveur.h"

static const EnteteGraveur kEnteteGraveurUsine = {
    0,    // engraveurActif
    1,    // unitAdapterEchelle
    1,    // unitModeAmeliore
    0,    // reserve
    200,  // unitRonde
    160,  // unitBlanche
    120,  // unitNoire
    72,   // unitCroche
    56,   // unitDoubleCroche
    48,   // unitTripleCroche
    40,   // unitQuadrupleCroche
    8,    // unitHeader
    40,   // unitAlteration
    35,   // unitAppogiature
    8,    // unitEmpennage
    300,  // unitMesureMin
    9999, // unitMesureMax
    600,  // unitMesureVide
    35,   // unitParoles
};

void InitEnteteGraveur(EnteteGraveur *reglages)
{
    *reglages = kEnteteGraveurUsine;
}
