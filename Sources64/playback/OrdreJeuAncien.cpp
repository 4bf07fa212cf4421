// The playing order of older documents; see the header.
#include "OrdreJeuAncien.h"

#include "BREPOBJ.h"
#include "BreNuances.h"
#include "BreOrdreJeu.h"
#include "Memory.h"

static const OSType kTagOrdreConverti = TELO_FOURCC('c', 'v', 't', 'n');

void ConvertitAncienOrdreLecture(PartitionHdl partition)
{
    if (!partition)
        return;
    (*partition)->ordreJeuPresent = 0;
    DisposeHandleMem((*partition)->ordreJeu);
    (*partition)->ordreJeu = nullptr;
    (*partition)->nbOrdreJeu = 0;
    if (!(*partition)->renvois)
        return;
    Handle liste = NewHandleMemClear(0, kTagOrdreConverti);
    if (!liste)
        return;
    (*partition)->ordreJeu = liste;
    RecalculeSequenceMesures(partition, true);
    AjouteNuancesAuxRenvois(partition);
    // The levels stated go in their place in each staff's sorted list.
    RecalculeCourbesNuances(partition);
}
