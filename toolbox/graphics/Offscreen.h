// Offscreen ports: ports that own their pixel buffer (tag 'AoF2' colour,
// 'AoF1' 8-bit grey), the current-port calls, a port's geometry at its
// backing scale, the clip limit of a port's drawable area, the system
// margins of window ports with the system-draw mode that addresses them,
// and the two opacity fields. Main thread only; buffers are (re)allocated
// under the memory critical section.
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

// Creators: depth codes 1 and 2 give 8-bit grey offscreens (device 255,
// 254), other depths below 8 give 8 bits, 24 is stored in 4 bytes. The
// current port is unchanged; null when the record cannot be allocated.
GrafPort *TeloCreatePortOffscreenScaled(int16_t width, int16_t height, uint16_t depth, int16_t scale);
GrafPort *TeloCreatePortOffscreen(int16_t width, int16_t height, uint16_t depth);
GrafPort *TeloCreatePortOffscreen256Gray(int16_t width, int16_t height);
GrafPort *TeloCreatePortOffscreen256GrayUp(int16_t width, int16_t height);
GrafPort *TeloCreatePortOffscreen256GrayScaled(int16_t width, int16_t height, int16_t scale);
GrafPort *TeloCreatePortOffscreen256GrayUpScaled(int16_t width, int16_t height, int16_t scale);
// Openers: the caller's record becomes an offscreen and the current port.
int32_t TeloOpenPortOffscreen(GrafPort *port, int16_t width, int16_t height, uint16_t depth);
int32_t TeloOpenPortOffscreenScaled(GrafPort *port, int16_t width, int16_t height, uint16_t depth, int16_t scale);
int32_t TeloOpenPortOffscreen256Gray(GrafPort *port, int16_t width, int16_t height);
int32_t TeloOpenPortOffscreen256GrayUp(GrafPort *port, int16_t width, int16_t height);
int32_t TeloOpenPortOffscreen256GrayScaled(GrafPort *port, int16_t width, int16_t height, int16_t scale);
int32_t TeloOpenPortOffscreen256GrayUpScaled(GrafPort *port, int16_t width, int16_t height, int16_t scale);
// A new buffer for a port whose rectangle is set; true when it has pixels.
Boolean TeloAlloueOffscreenPort(GrafPort *port, uint16_t depth);
void TeloAllocatePortForDraw(GrafPort *port);
void TeloClosePortOffscreen(GrafPort *port);
void TeloClosePortOffscreenNonAlloue(GrafPort *port);

void TeloGetPortOffscreen(GrafPort **port);
void TeloSetPortOffscreen(GrafPort *port);
void TeloWindowsSetPort(GrafPort *port);

Ptr TeloGetInfoOffscreen(GrafPort *port, Rect *bounds, uint32_t *rowBytes, uint16_t *depth);
Boolean TeloIsOffscreen(const void *bits);
Ptr TeloGetPtrDataOffscreen(const void *bits);
uint32_t TeloGetRowbytesOffscreen(const void *bits);
void TeloGetPortRectOffscreen(GrafPort *port, Rect *rect);
Ptr TeloGetBufferOffscreen(GrafPort *port);
uint32_t TeloGetRowBytesPort(GrafPort *port);
int16_t TeloGetPortPhysicalWidth(GrafPort *port);
int16_t TeloGetPortPhysicalHeight(GrafPort *port);
// Limits rgn to what the port's pixels can show: the port rectangle at the
// origin, or the whole buffer (from the port's clip) in system-draw mode.
void TeloCompleteRgnClipPort(GrafPort *port, RgnHandle rgn);

// System margins (widths: top, left, bottom, right, in points) and the
// system-draw mode in which drawing addresses the whole buffer.
void TeloSetSystemMargins(GrafPort *port, const Rect *margins);
// The margins of a window port from its structure region around its content.
void TeloInitMargins(GrafPort *port);
uint8_t TeloSetSystemDrawFlag(GrafPort *port, uint8_t flag);
void TeloAdjustPortBaseForMargins(GrafPort *port, uint8_t include);

// Opacities 0..255, 255 opaque. While the current port records a legacy
// picture the setters record a comment instead of changing the port.
void TeloSetPortOpacity(GrafPort *port, uint16_t opacity);
uint16_t TeloGetPortOpacity(GrafPort *port);
void TeloSetOpacity(uint16_t opacity);
uint16_t TeloGetOpacity(void);
void TeloSetPortBackOpacity(GrafPort *port, uint16_t opacity);
uint16_t TeloGetPortBackOpacity(GrafPort *port);
void TeloSetBackOpacity(uint16_t opacity);
uint16_t TeloGetBackOpacity(void);

void CheckPort(GrafPort *port);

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
// bytes alone, unaligned. Settings that repeat what the picture holds are
// left out. Once the picture cannot grow nothing more is recorded in it.
void RecordPictAction(int16_t opcode, const void *data, int32_t length);
void DisposePixPat(Handle pixPat);

} // extern "C"
