// Stand-in of the tempo mark dialog; see the header.
#include "TempoMarqueProvisoire.h"

#define PROVISOIRE __attribute__((weak))

static int16_t sReponse = -1;

PROVISOIRE void SetReponseDialogueReglagesValeurs(int16_t reponse) { sReponse = reponse; }

PROVISOIRE Boolean DialogueReglagesValeurs(PartitionHdl, DynamiquePortee *marque, Boolean, Boolean)
{
    if (!marque)
        return false;
    return sReponse != 0;
}
