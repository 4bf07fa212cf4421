// The least form of the staff chooser call the lyrics text commands use;
// its own module replaces it.
#include "BreParolesTexteProvisoire.h"

#include "BreDialogueProvisoire.h"
#include "BreDocument.h"
#include "BreEditionTexte.h"
#include "Memory.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreOrdreJeu.h"
#include "BreTextData.h"
#include "CourbesParamProvisoire.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <algorithm>
#include <vector>

#include <stdio.h>
#include <string>
#include <string.h>
#include <unistd.h>

#define PROVISOIRE __attribute__((weak))

// Without the chooser's list, the staves with a lyrics line are all taken,
// as when the user picks them all; none gives no choice.
PROVISOIRE Boolean DialogueChoixPortees(SDoc *doc, uint8_t *choisies, int16_t nb)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !choisies || nb <= 0)
        return false;
    Boolean une = false;
    for (int16_t i = 0; i < nb && i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        choisies[i] = p && (*p)->ligneParolesPresente ? 1 : 0;
        une = une || choisies[i];
    }
    return une;
}
