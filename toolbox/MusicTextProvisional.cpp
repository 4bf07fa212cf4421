// Weak stand-ins of the application support calls (see the header).
#include "MusicTextProvisional.h"

#include "Offscreen.h"

#define FAIBLE __attribute__((weak))

extern "C" {

FAIBLE float CarboniseGetTextSizePortCourant(void) { return qd.thePort ? qd.thePort->txSize : 0.0f; }

FAIBLE GrafPtr CarboniseCreatePort(void)
{
    GrafPtr saved = qd.thePort;
    GrafPtr port = TeloCreatePortOffscreenScaled(8, 8, 32, 1);
    _SetPort(saved);
    return port;
}

FAIBLE void CarboniseDisposePort(GrafPtr port)
{
    if (port)
        TeloClosePortOffscreen(port);
}

} // extern "C"
