// Provisional page-layout, view and text services for the staff placement.
#include "PlacementPorteeProvisoire.h"

#include "BreDocument.h"
#include "DrawText.h"
#include "ExtendedTE.h"
#include "Regions.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TextState.h"

static ProcChercheSysteme sProcChercheSysteme;

__attribute__((weak)) void SetProcChercheSysteme(ProcChercheSysteme proc) { sProcChercheSysteme = proc; }

__attribute__((weak)) Boolean ChercheSystemeDePosition(SDoc *doc, PorteeHdl portee, uint32_t t, int16_t, int16_t,
                                                       PlacementSysteme *placement)
{
    return sProcChercheSysteme && placement && sProcChercheSysteme(doc, portee, t, placement);
}

__attribute__((weak)) void ClipRectSysteme(SDoc *, const PlacementSysteme *placement)
{
    if (placement)
        ClipRect(&placement->rect);
}

__attribute__((weak)) int32_t GetPositionAscenseurH(SDoc *doc)
{
    return doc && !FenetreEnModePage(doc) ? doc->positionAscenseurH : 0;
}

