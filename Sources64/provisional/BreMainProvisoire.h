// What the start-up needs of modules that are not written yet: the event
// loop, the menu bar, the alerts it shows
// and the loaders of the settings files. Each is a weak stand-in that the
// module's own definition replaces; until then the defaults stay.
#pragma once

#include "BreDossiers.h"
#include "BreLangue.h"
#include "BrePalettes.h"
#include "BreRessources.h"

#include "TeloTypes.h"
#include "Windows.h"

// The event loop: never returns.
// The menu bar from 'MBAR' 129; 0 when it is missing.
// The update handler of a window.


