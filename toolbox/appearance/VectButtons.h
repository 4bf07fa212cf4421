// The vector look's buttons: one face painter for push and bevel buttons,
// check boxes, radio buttons, pop-up buttons, round buttons and tabs, in
// every state with its pulse and marks, and the Appearance button entry
// points over it. Main thread only.
#pragma once

#include "Appearance.h"

struct WindowRecord;

// Face kinds of TeloMacDrawButtonFace.
enum {
    kVectFacePush = 0,
    kVectFaceCheck = 1,
    kVectFaceRadio = 2,
    kVectFacePopup = 5,
    kVectFaceRound = 34,
    kVectFaceTab = 35
};
// Draw the pop-up chevrons.
enum { kVectAdornChevrons = 0x80 };

extern "C" {

// The face of a button of face kind faceKind in state (0 inactive,
// 1 active, 2 pressed, 4 under the mouse) with value (0 off, 1 on,
// 2 mixed); pulsePhase 0 or more gives the default button's pulse
// (period 80); radius -1 is as round as the rectangle allows.
void TeloMacDrawButtonFace(int32_t faceKind, int32_t state, int16_t value, const Rect *r, int32_t pulsePhase,
                           uint16_t adornment, float radius);
// The accent fill of a face kind.
void TeloMacFillAccentFace(int32_t faceKind, const Rect *r, float radius);
// A one-pixel chevron across r, pointing up or down.
void TeloMacDrawChevron(uint8_t up, const Rect *r, uint32_t colour);
OSStatus TeloMacDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                                ThemeButtonDrawProcPtr label, void *userData);
OSStatus TeloMacGetThemeButtonContentBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                            Rect *content);
OSStatus TeloMacGetThemeButtonBackgroundBounds(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info,
                                               Rect *background);
// Redraws a dialog item's active default button at a pulse phase.
void SystemDependantDrawPulseButton(WindowRecord *dialog, int16_t item, int32_t phase);

} // extern "C"
