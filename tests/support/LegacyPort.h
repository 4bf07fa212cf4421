// An 8-bit offscreen port in legacy (integer) drawing mode for drawing
// tests, erased to the background, and its pixels as ASCII art.
#pragma once

#include "ColorManager.h"
#include "Offscreen.h"
#include "PixelGrid.h"
#include "QuickDraw.h"
#include "Shapes.h"

#include <string>

// Null when the colour tables or the port cannot be made.
inline GrafPort *OpenLegacyPort(int width, int height, int scale = 1)
{
    if (!TeloInitColorManager())
        return nullptr;
    _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 640, 480);
    TeloFrameGrafPort.legacyQD = 1;
    GrafPort *port = TeloCreatePortOffscreenScaled((int16_t)width, (int16_t)height, 8, (int16_t)scale);
    if (!port)
        return nullptr;
    _SetPort(port);
    Rect all = port->portRect;
    EraseRect(&all);
    return port;
}

inline void CloseLegacyPort(GrafPort *port)
{
    if (!port)
        return;
    if (qd.thePort == port)
        _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}

inline uint8_t PortPixel(GrafPort *port, int x, int y)
{
    uint32_t rowBytes;
    const uint8_t *px = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &rowBytes, nullptr);
    return px[(size_t)y * rowBytes + x];
}

// '.' background index, '#' foreground index, 'o' any other, over
// width x height pixels.
inline std::string PortArt(GrafPort *port, int width, int height)
{
    uint32_t rowBytes;
    const uint8_t *px = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &rowBytes, nullptr);
    char map[256];
    for (char &c : map)
        c = 'o';
    map[(uint8_t)port->bkColorIndex] = '.';
    map[(uint8_t)port->fgColorIndex] = '#';
    return PixelGrid::FromIndices(px, (int)rowBytes, width, height, map).Art();
}
