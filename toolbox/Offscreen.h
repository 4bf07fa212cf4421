// Offscreen ports: colour ports that own their pixel buffer (tag 'AoF2'),
// the current-port calls on them, the backing scale, the port's pixels on
// demand, and the clip limit of a port's drawable area. Main thread only;
// buffers are (re)allocated under the memory critical section.
// Only what the port layer needs is here yet: the image effects, grey
// creators, margins and opacity calls come with the graphics layer.
#pragma once

#include "BackingScale.h"
#include "Regions.h"

struct GrafPort;

// A floating-point point, horizontal first.
struct FPoint {
    float x;
    float y;
};

extern "C" {

GrafPort *TeloCreatePortOffscreenScaled(int16_t width, int16_t height, uint16_t depth, int16_t scale);
GrafPort *TeloCreatePortOffscreen(int16_t width, int16_t height, uint16_t depth);
void TeloClosePortOffscreen(GrafPort *port);
void TeloAllocatePortForDraw(GrafPort *port);

void TeloGetPortOffscreen(GrafPort **port);
void TeloSetPortOffscreen(GrafPort *port);
void TeloWindowsSetPort(GrafPort *port);

Ptr TeloGetInfoOffscreen(GrafPort *port, Rect *bounds, uint32_t *rowBytes, uint16_t *depth);
Boolean TeloIsOffscreen(const void *bits);
Ptr TeloGetPtrDataOffscreen(const void *bits);
uint32_t TeloGetRowbytesOffscreen(const void *bits);
int16_t TeloGetPortPhysicalWidth(GrafPort *port);
int16_t TeloGetPortPhysicalHeight(GrafPort *port);
void TeloCompleteRgnClipPort(GrafPort *port, RgnHandle rgn);

enum {
    kTeloPicPenMoved = 0x0AFE,    // marker: the pen moved; records nothing itself
    kTeloPicLineFrom = 0x21,      // written as 0x20 (line) after a pen move
    kTeloPicShortLineFrom = 0x23, // written as 0x22 (short line) after a pen move
    // Bytes of the port's picture-recording state.
    kTeloPicStatePenMoved = 0,
    kTeloPicStateOverflow = 1
};

// Appends an opcode (big-endian, at an even offset) and its operands to the
// QuickDraw picture recorded in the current port; opcode 0 appends the
// bytes alone, unaligned. Once the picture cannot grow nothing more is
// recorded in it.
void RecordPictAction(int16_t opcode, const void *data, int32_t length);
void DisposePixPat(Handle pixPat);

} // extern "C"
