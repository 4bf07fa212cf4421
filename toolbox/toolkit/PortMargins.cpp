// Port pixel base for system margins (see PortMargins.h). The buffer holds
// the margins around the content at the port's backing scale, so the
// content starts l pixels right and t rows down, each scaled.
#include "PortMargins.h"

#include "BackingScale.h"
#include "QuickDraw.h"

extern "C" {

void TeloAdjustPortBaseForMargins(GrafPort *port, uint8_t include)
{
    if (!port)
        return;
    const Rect &m = port->frameMargins;
    int16_t dh = (int16_t)(m.left + m.right), dv = (int16_t)(m.top + m.bottom);
    if (!include) {
        dh = (int16_t)-dh;
        dv = (int16_t)-dv;
    }
    if (port->pixelBuffer) {
        if (include) {
            port->originPixel = port->pixelBuffer;
        } else {
            const int64_t s = TeloGetPortBackingScale(port);
            const int64_t octets = port->pixelDepth / 8;
            const int64_t w = (int64_t)port->portBits.rowBytes;
            port->originPixel = port->pixelBuffer + s * octets * m.left + (int64_t)m.top * w * s;
        }
    }
    port->portBits.bounds.bottom = (int16_t)(port->portBits.bounds.bottom + dv);
    port->portBits.bounds.right = (int16_t)(port->portBits.bounds.right + dh);
    port->portRect.bottom = (int16_t)(port->portRect.bottom + dv);
    port->portRect.right = (int16_t)(port->portRect.right + dh);
    port->systemDrawFlag = include ? 1 : 0;

    GrafPtr ancien = qd.thePort;
    _SetPort(port);
    calcule_portclip();
    TeloRecalculeRgnClip();
    _SetPort(ancien);
}

} // extern "C"
