// Least forms of the chord-diagram services of the attached-object list.
// Weak, provisional.
#include "BreObjetsAttachesProvisoire.h"

#include "BreDiagramme.h"
#include "Memory.h"
#include "Portees.h"

#include <cstdio>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void SetEtatSelectDiagramme(PorteeHdl portee, int16_t i, uint8_t etat)
{
    if (!portee || !(*portee)->diagrammes || i < 0 || i >= (*portee)->nbDiagrammes ||
        (Size)(i + 1) * (Size)sizeof(DiagrammeAccord) > GetTailleHandle((*portee)->diagrammes))
        return;
    ((DiagrammeAccord *)*(*portee)->diagrammes)[i].selectionne = etat;
}

PROVISOIRE Boolean EditeDiagrammeListe(SDoc *, PorteeHdl, int16_t) { return false; }

PROVISOIRE void SupprimeDiagrammePortee(PorteeHdl portee, int16_t i)
{
    if (!portee || !(*portee)->diagrammes || i < 0 || i >= (*portee)->nbDiagrammes ||
        (Size)(i + 1) * (Size)sizeof(DiagrammeAccord) > GetTailleHandle((*portee)->diagrammes))
        return;
    DiagrammeAccord *d = (DiagrammeAccord *)*(*portee)->diagrammes;
    memmove(d + i, d + i + 1, (size_t)((*portee)->nbDiagrammes - i - 1) * sizeof(DiagrammeAccord));
    (*portee)->nbDiagrammes--;
    RetailleHandle((*portee)->diagrammes, (Size)(*portee)->nbDiagrammes * (Size)sizeof(DiagrammeAccord));
}
