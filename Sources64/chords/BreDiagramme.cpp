// A staff's chord diagram list; see the header.
#include "BreDiagramme.h"

#include "Memory.h"
#include "Portees.h"

#include <string.h>

namespace {

const OSType kTagDiagrammes = TELO_FOURCC('T', '1', '6', '7');

} // namespace

int16_t GetNbDiagrammes(PorteeHdl portee)
{
    if (!portee || !(*portee)->diagrammes || (*portee)->nbDiagrammes <= 0)
        return 0;
    const Size n = GetHandleSize((*portee)->diagrammes) / (Size)sizeof(DiagrammeAccord);
    return (*portee)->nbDiagrammes < n ? (*portee)->nbDiagrammes : (int16_t)n;
}

int16_t AjouteDiagramme(PorteeHdl portee)
{
    if (!portee)
        return -1;
    const int16_t n = GetNbDiagrammes(portee);
    if (n >= 32767)
        return -1;
    if (!(*portee)->diagrammes) {
        Handle h = NewHandleMem(0, kTagDiagrammes);
        if (!h)
            return -1;
        (*portee)->diagrammes = h;
    }
    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    RetailleHandle((*portee)->diagrammes, (Size)n * (Size)sizeof d);
    if (!TeloAppendPtrToHandle(&d, (*portee)->diagrammes, sizeof d))
        return -1;
    (*portee)->nbDiagrammes = (int16_t)(n + 1);
    return n;
}

DiagrammeAccord *GetDiagramme(PorteeHdl portee, int16_t i)
{
    return i >= 0 && i < GetNbDiagrammes(portee) ? (DiagrammeAccord *)*(*portee)->diagrammes + i : nullptr;
}
