// Stand-ins; see the header.
#include "BreSeparePorteeProvisoire.h"

#include "BREPOBJ.h"
#include "BreGroupesLies.h"
#include "Memory.h"
#include "Portees.h"
#include "SGRAPHIX.h"
#include "TextesPortee.h"

// Releases a staff's chord list and chord diagrams and clears the fields that held them; the view
// and group updates do nothing, and the pitch prompt answers false.
#define PROVISOIRE __attribute__((weak))

PROVISOIRE void DisposeListeAccords(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->listeAccords);
    (*portee)->listeAccords = nullptr;
}

PROVISOIRE void EffaceDiagrammesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    // Handle and count are reset together so that no count outlives its diagrams.
    DisposeHandleMem((*portee)->diagrammes);
    (*portee)->diagrammes = nullptr;
    (*portee)->nbDiagrammes = 0;
}

PROVISOIRE void ReconstruitVuePortees(SDoc *, int16_t) {}
PROVISOIRE void RecalculeGroupesPortees(PartitionHdl) {}
PROVISOIRE Boolean DialoguePitchSeparation(int16_t *) { return false; }
