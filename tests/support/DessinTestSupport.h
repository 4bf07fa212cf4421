// A 32-bit offscreen to draw a staff into, made current for the life of
// the object, and the ink at one of its pixels.
#pragma once

#include "Offscreen.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Shapes.h"

#include <cstddef>
#include <cstdint>

// How dark a pixel is: 0 for white, 765 for black.
inline uint32_t Encre(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
    return 765u - (p[0] + p[1] + p[2]);
}

struct Offscreen32 {
    GrafPtr port = nullptr, avant = qd.thePort;
    Offscreen32(int16_t l, int16_t h)
    {
        TeloFrameGrafPort.legacyQD = 0; // float drawing, whatever ran before
        port = CreeOffscreenProfondeur(l, h, 32);
        if (!port)
            return;
        _SetPort(port);
        EraseRect(&port->portRect);
    }
    ~Offscreen32()
    {
        _SetPort(avant);
        LibereOffscreen(&port);
    }
};
