// Stand-ins for what the mouse waits, the key state and the formatters call
// in modules not built yet: window-to-score conversions of the score view,
// the dialog kit's item calls, checking a menu item by id, the palettes'
// redraw and edit tool and the locale's decimal
// separator. All weak, so the real routines replace them at link time.
// Provisional.
#pragma once

#include "BrePalettes.h"

#include "BreDialogueProvisoire.h"

#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"

struct Portee;
typedef Portee **PorteeHdl;


// The item's text (accepted) until dialogs exist; item rectangles come
// from the dialog kit's stand-ins.
