// A recorder: the real labels replace it at link time.
#include "DialogueLoisProvisoire.h"

#define PROVISOIRE __attribute__((weak))

static int32_t sNbRecalculs;
static PorteeHdl sDerniere;

PROVISOIRE void RecalculeNomsLois(PorteeHdl portee)
{
    sNbRecalculs++;
    sDerniere = portee;
}

int32_t GetNbRecalculsNomsLois(PorteeHdl *derniere)
{
    if (derniere)
        *derniere = sDerniere;
    return sNbRecalculs;
}

void RemetRecalculsNomsLois(void)
{
    sNbRecalculs = 0;
    sDerniere = nullptr;
}
