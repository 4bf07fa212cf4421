// The bar-number settings dialog of a staff (1113): the label style, font
// and text style, frame, interval, first bar, offset and prefix, for one
// staff or every staff of the score. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// Dialog 1113 on the staff's bar-number settings; true on OK. `tout` offers
// applying them to every staff of the score.
Boolean DialogueParametresPortee(SDoc *doc, PorteeHdl portee, Boolean tout);
