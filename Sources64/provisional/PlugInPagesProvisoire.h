// Stand-in of the viewer's page area and whole-viewer drawing until the
// page placement, page pictures, scroll bars and play cursor land: the
// background, the title band, the toolbar, and the current page recorded
// once as a picture and replayed fitted into the page area.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

void PlugInDoDraw(EtatPlugIn *etat, Boolean complet);
void PlugInOubliePagesProvisoire(EtatPlugIn *etat);
// Stand-in of the viewer's idle task until clicks and the idle work land:
// the hover-help step only.
void PlugInTacheIdle(EtatPlugIn *etat);
