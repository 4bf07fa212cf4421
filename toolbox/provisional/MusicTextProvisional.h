// The text calls the music drawing uses, gathered in one header: the port
// text state, UTF-8 drawing, the Unicode-mode switch, the exact font-name
// lookup and the picture player come from their own modules; the current
// size reader and the scratch port are weak stand-ins here until the
// application support layer provides them. Main thread only.
#pragma once

#include "Pictures.h"
#include "QuickDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "UTFTextProvisional.h"
#include "UnicodeInput.h"

extern "C" {

float CarboniseGetTextSizePortCourant(void);
GrafPtr CarboniseCreatePort(void);
void CarboniseDisposePort(GrafPtr port);

} // extern "C"
