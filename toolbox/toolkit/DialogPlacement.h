// Placement of dialogs and alerts by the position code at the end of their
// resource (main screen or parent window; centred, alert position or
// top-left), a one-shot placement relative to a given window, and the
// right-to-left layout flag with the mirroring of rectangles and text
// justification it asks for. Main thread only.
#pragma once

#include "Windows.h"

extern "C" {

enum {
    kPlaceDialog = 1,
    kPlaceAlert = 3
};

// Modes of a forced placement.
enum {
    kPlaceNearEdge = 0,
    kPlaceFarEdge = 1,
    kPlaceCentred = 2
};

// Hidden dialog items carry this offset on their left and right.
enum {
    kHiddenItemLimit = 8192,
    kHiddenItemOffset = 16384
};

// Places rect (global) in place; kind kPlaceDialog or kPlaceAlert.
void telo_AutoPosition(int16_t kind, Rect *rect, int16_t code);
void TeloForceDialogAutoposition(WindowRecord *window, int16_t hMode, int16_t vMode);

// Returns the previous flag; nothing is laid out again.
uint8_t TeloSetRightToLeft(uint8_t flag);
uint8_t TeloIsRightToLeft(void);
typedef Boolean (*TeloMirrorExcludeProc)(WindowRecord *window);
// Sets the flag and lays every window out again, except those exclude
// answers true for (they are still invalidated).
void TeloChangeRightToLeft(uint8_t flag, TeloMirrorExcludeProc exclude);
int16_t TeloMirrorTextJust(int16_t just);
void TeloMirrorRectInPort(Rect *rect, const Rect *reference);
void TeloMirrorRectInWindow(Rect *rect, WindowRecord *window);

} // extern "C"
