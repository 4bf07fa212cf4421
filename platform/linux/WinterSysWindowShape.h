// Window shapes, shadows and blur for the compositor: a window's corner
// radii and its theme shadow become two 8-bit masks (the shape mask, 0
// inside and 255 outside; the shadow mask, 0 full shadow and 255 none),
// cached with the window until its size in pixels changes. All work is in
// pixels of the window's backing scale. Main thread only.
#pragma once

#include "WinterSysDrawArea.h"

struct WindowRecord;

// A block of 8-bit pixels (tag 'rawi', data 'rwid'): rows top to bottom,
// the channels of a pixel adjacent (1 for masks; 3 blue, green, red for
// copies of draw-area pixels).
struct WinterRawImage {
    int16_t width;
    int16_t height;
    uint16_t channels;
    uint8_t *data;
};

// A window's masks (tag 'swsh'); the shadow mask lies at the shadow origin
// (pixels) relative to the window rectangle's top-left.
struct WinterShapeCache {
    WinterRawImage *shapeMask;
    WinterRawImage *shadowMask;
    int16_t shadowX;
    int16_t shadowY;
};

enum { kWinterShapeParameterCount = 9 };

// What a window keeps of its shape (a handle tagged 'swsp' in the window's
// shape field): the parameters as given (four values not read here, the
// corner radii top-left, top-right, bottom-left, bottom-right in points,
// and one more value stored with them), the cache and the area behind the
// window used for blur-behind.
struct WinterWindowShape {
    int16_t parameters[kWinterShapeParameterCount];
    WinterShapeCache *cache;
    WinterDrawArea *backing;
};

extern "C" {

// Stores the parameters (kWinterShapeParameterCount values) and rebuilds
// the masks for a window of rect's size (points).
void SystemDependantSetWindowShape(WindowRecord *window, const Rect *rect, const int16_t *shapeParameters);
void SystemDependantDisposeWindowShape(WindowRecord *window);
Boolean WinterHasShadow(WindowRecord *window);
Boolean WinterHasShape(WindowRecord *window);
// The window's cache, null when none is built.
WinterShapeCache *WinterGetShapeCache(WindowRecord *window);
// Tints target with the window's shadow placed at windowRect (main-window
// points), limited to clip.
void WinterDrawShadow(WinterDrawArea *target, WindowRecord *window, const Rect *windowRect, const Rect *clip);
// Draws the window's pixels into target through its shape mask,
// transparency and blur-behind, limited to clip.
void WinterDrawClippedShapedWindow(WindowRecord *window, WinterDrawArea *windowArea, WinterDrawArea *target,
                                   const Rect *windowRect, const Rect *clip);
void WinterBlurDrawArea(WinterDrawArea *target, const Rect *rect, WinterDrawArea *under, const Rect *underRect,
                        WinterRawImage *mask, int32_t maskX, int32_t maskY, float radius, int32_t passes, uint8_t c0,
                        uint8_t c1, uint8_t c2);

WinterRawImage *WinterRawNew(int32_t width, int32_t height, int32_t channels, uint8_t fill);
void WinterRawDispose(WinterRawImage *image);
void WinterRawClearRect(WinterRawImage *image, const Rect *rect);
void WinterRawAddMargins(WinterRawImage *image, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t c0,
                         uint8_t c1, uint8_t c2);
WinterRawImage *WinterRawFromDrawArea(const WinterDrawArea *area, const Rect *pixelRect);
void WinterRawBlur(WinterRawImage *image, WinterRawImage *mask, int32_t passes, uint8_t c0, uint8_t c1, uint8_t c2,
                   float radius);

} // extern "C"
