// Stand-in of the dynamics object editor; see the header.
#include "DynamiquesProvisoire.h"

#define PROVISOIRE __attribute__((weak))

static int16_t sReponse = -1;

PROVISOIRE void SetReponseEditeDynamique(int16_t reponse) { sReponse = reponse; }

PROVISOIRE Boolean EditeDynamique(SDoc *, PorteeHdl, DynamiquePortee *, Boolean nouveau)
{
    if (sReponse >= 0)
        return sReponse != 0;
    return nouveau;
}
