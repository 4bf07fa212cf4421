// The event wait of the main loop, the screens of the single graphics
// device, the caret and double-click intervals and the big-endian byte
// readers of the resource parsers. Main thread only.
#pragma once

#include "Events.h"
#include "GDevices.h"
#include "Regions.h"

extern "C" {

// The next event matching mask, or false once sleep ticks passed without
// one; outside mouseRgn (global) a mouse-moved OS event ends the wait.
Boolean WaitNextEvent(uint16_t mask, EventRecord *event, int32_t sleep, RgnHandle mouseRgn);
void TeloIdlePulseButton(void);
// A descriptor (slot 0..3, fd -1 none) whose input ends the wait of
// WaitNextEvent at once, with no event: the caller serves it then (the
// MIDI input, so that a key sounds without waiting out the sleep).
void TeloSetWakeDescriptor(int32_t slot, int32_t fd);
// Waits up to ticks for one event and serves it at the platform level
// (window moves, exposures), without handing it to the caller.
void TeloWaitAndDoEvent(int32_t ticks);
// The mouse buttons held now (bit 0 the primary, bit 1 the secondary),
// read without serving any event.
int16_t TeloGetMouseButtons(void);

// gdRect of the device for globalRect (or the main one) into r; r is left
// alone when there is none.
void GetMaxDeviceBounds(const Rect *globalRect, Rect *r);
Rect *TeloGetMainScreenBound(void);
Rect *TeloGetScreensBound(void);
void TeloGetCurScreenBound(int16_t h, int16_t v, Rect *r);
void TeloGetFrontScreenBound(Rect *r);
// The main screen's rectangle, and an area of it made smaller by the dock
// (the desktop's panels) where it covers the area.
void TeloGetMainDeviceRect(Rect *r);
void TeloAdjustWindowAreaFromDock(Rect *area);

// Ticks, from the platform's milliseconds.
int16_t GetCaretTime(void);
int16_t GetDblTime(void);

// Read one byte, a big-endian word or long at *p and advance *p.
uint8_t pique(const uint8_t **p);
uint16_t pique_mot(const uint8_t **p);
uint32_t pique_long(const uint8_t **p);
void telo_cleare_structure(void *p, int32_t n);

} // extern "C"
