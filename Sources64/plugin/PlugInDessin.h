// The viewer's whole drawing: the background, the title band, the toolbar
// and the page area; the page pictures forgotten when the document or the
// page setup changes.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

void PlugInDoDraw(EtatPlugIn *etat, Boolean complet);
void PlugInOubliePages(EtatPlugIn *etat);
