// The classic cursor calls over the platform pointer: a hide level, an
// obscured state that ends when the mouse moves, the remembered cursor
// re-applied after the platform changed the pointer, resize cursors over
// the borders of resizable windows; and the wheel, offered to the window's
// handlers and else turned into clicks on a vertical scroll bar's arrow.
// Main thread only.
#pragma once

#include "OffscreenPixels.h"
#include "QuickDraw.h"


enum {
    kTeloCursorStandard = 0,
    kTeloCursorColour = 2,
    kTeloCursorImage = 3
};

#pragma pack(push, 2)
// A cursor as telo_setCursor takes it; compared and remembered whole, so
// callers clear it before filling it.
struct TeloCursor {
    uint16_t kind;        // kTeloCursor..., any other value a 16 x 16 monochrome cursor
    uint16_t number;      // platform standard cursor number (kind 0)
    Point hotSpot;
    uint16_t data[16];    // monochrome image, one bit per pixel
    uint16_t mask[16];
    Offscreen *image;     // kind 3, with its own backing scale
    void *colourCursor;   // kind 2: the colour cursor record
};
#pragma pack(pop)
static_assert(sizeof(TeloCursor) == 88, "TeloCursor holds no padding, so it compares whole");

extern "C" {

extern Point TeloWindowsPosMouse;       // logical global mouse position
extern uint8_t TeloIsMouseWheelProcessed; // wheel switch, initially 1

void telo_setCursor(const TeloCursor *cursor);
void TeloGereCursorWindows(void);
int16_t HideCursor(void);
void _ShowCursor(void);
void ObscureCursor(void);
void lit_mouse(Point *pt);
Boolean Button(void);
void TeloSetMousePos(Point *point, Boolean physical);
void TeloSetMousePosHV(int16_t h, int16_t v);
void TeloGetMouseGlobal(Point *pt);
void TeloSetProcessMouseWheel(Boolean flag);
Boolean TeloGetProcessMouseWheel(void);
// delta: wheel steps, positive towards the end; true when handled.
Boolean TeloProcessWheelMouse(int16_t delta);

} // extern "C"
