// A staff's chord list and chord diagrams; see the header.
#include "AccordsPortee.h"

#include "Memory.h"
#include "Portees.h"

void DisposeListeAccords(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->listeAccords);
    (*portee)->listeAccords = nullptr;
}

void EffaceDiagrammesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->diagrammes);
    (*portee)->diagrammes = nullptr;
    (*portee)->nbDiagrammes = 0;
}
