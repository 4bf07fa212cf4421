// Singing-side services the key transposition calls: a singing staff's
// singer takes the transposition of the instrument it plays. Until the
// singer state exists, the calls are recorded. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

void SetTranspositionChanteur(PorteeHdl portee, int16_t transposition);

struct AppelTranspositionChanteur {
    PorteeHdl portee;
    int16_t transposition;
};
int32_t GetNbAppelsTranspositionChanteur(void);
AppelTranspositionChanteur GetAppelTranspositionChanteur(int32_t i);
void RemetAZeroAppelsTranspositionChanteur(void);
