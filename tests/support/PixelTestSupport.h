// Helpers for pixel tests: 32-bit and 8-bit offscreens, pixel access in
// working order (blue, green, red, alpha), and plain in-memory PixMaps.
#pragma once

#include "ColorManager.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

struct Px {
    uint8_t b, g, r, a;
    bool operator==(const Px &o) const { return b == o.b && g == o.g && r == o.r && a == o.a; }
};

inline std::ostream &operator<<(std::ostream &os, const Px &p)
{
    return os << "(r" << int(p.r) << " g" << int(p.g) << " b" << int(p.b) << " a" << int(p.a) << ")";
}

inline Px Grey(uint8_t v, uint8_t a = 255) { return {v, v, v, a}; }

// Starts the colour tables and a large frame port template; every port
// made after this is black on white.
inline void StartPixelTests()
{
    ASSERT_TRUE(TeloInitColorManager());
    _SetRect(&TeloFrameGrafPort.portRect, 0, 0, 640, 480);
}

inline GrafPort *NewOffscreen(int16_t w, int16_t h, uint16_t depth = 32, int16_t scale = 1)
{
    GrafPort *saved = qd.thePort;
    GrafPort *p = TeloCreatePortOffscreenScaled(w, h, depth, scale);
    _SetPort(saved);
    return p;
}

inline uint8_t *PixelAt(GrafPort *port, int32_t x, int32_t y)
{
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(port, nullptr, &rowBytes, &depth);
    return base + (size_t)y * rowBytes + (size_t)x * (depth >= 24 ? 4 : 1);
}

inline Px Get(GrafPort *port, int32_t x, int32_t y)
{
    Px p;
    memcpy(&p, PixelAt(port, x, y), 4);
    return p;
}

inline void Set(GrafPort *port, int32_t x, int32_t y, Px p) { memcpy(PixelAt(port, x, y), &p, 4); }

// Every pixel of the port's backing store, row by row (a test that fills
// its port before each of thousands of drawings spent most of its time
// asking for the port's pixels once a pixel).
inline void Fill(GrafPort *port, Px p)
{
    int16_t scale = TeloGetPortBackingScale(port);
    const int32_t w = (port->portRect.right - port->portRect.left) * scale,
                  h = (port->portRect.bottom - port->portRect.top) * scale;
    uint32_t rowBytes = 0;
    uint16_t depth = 0;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(port, nullptr, &rowBytes, &depth);
    if (depth < 24) {
        // Set's four bytes at each 8-bit pixel, as before.
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                Set(port, x, y, p);
        return;
    }
    if (w <= 0 || h <= 0)
        return;
    // The first row pixel by pixel, then every other row copied from it.
    for (int32_t x = 0; x < w; x++)
        memcpy(base + (size_t)x * 4, &p, 4);
    for (int32_t y = 1; y < h; y++)
        memcpy(base + (size_t)y * rowBytes, base, (size_t)w * 4);
}

inline Rect R(int16_t left, int16_t top, int16_t right, int16_t bottom) { return Rect{top, left, bottom, right}; }

// A PixMap over caller-owned pixels.
inline PixMap MakePixMap(void *pixels, uint32_t rowBytes, int16_t depth, int16_t width, int16_t height,
                         CTabHandle table = nullptr, int16_t scale = 1)
{
    PixMap pm;
    memset(&pm, 0, sizeof pm);
    pm.baseAddr = (Ptr)pixels;
    pm.rowBytes = rowBytes;
    pm.pixMapFlag = 1;
    pm.backingScale = (uint16_t)scale;
    pm.bounds = R(0, 0, width, height);
    pm.pixelSize = (uint16_t)depth;
    pm.pmTable = (Handle)table;
    return pm;
}

// A colour table of the given 8-bit colours (red, green, blue triples).
inline CTabHandle MakeTable(const std::vector<std::array<uint8_t, 3>> &colours)
{
    Size bytes = (Size)(offsetof(ColorTable, ctTable) + colours.size() * sizeof(ColorSpec));
    CTabHandle t = (CTabHandle)NewHandleMemClear(bytes, TELO_FOURCC('t', 'e', 's', 't'));
    (*t)->ctSize = (uint16_t)colours.size();
    for (size_t i = 0; i < colours.size(); i++) {
        (*t)->ctTable[i].value = (uint16_t)i;
        (*t)->ctTable[i].rgb = {(uint16_t)(colours[i][0] * 257), (uint16_t)(colours[i][1] * 257),
                                (uint16_t)(colours[i][2] * 257)};
    }
    return t;
}
