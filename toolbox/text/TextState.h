// The current port's text state: font, size, face, mode, attribute, space
// extra, font ratio and direction, each change also recorded into a
// QuickDraw picture the port is recording; the saved text state; and the
// standard interface font of the theme. Main thread only.
#pragma once

#include "PortText.h"
#include "QuickDraw.h"

extern "C" {

enum {
    kTeloApplFont = 1,        // stored as the application font 3
    kTeloApplFontStored = 3,
    kTeloDefaultTextSize = 12 // what a txSize of 0 stands for
};

// What A_GetTextState saves and A_SetTextState gives back. With no current
// port, font and size are -1 and tempPort is a port opened for the caller.
struct A_TextState {
    int16_t font;
    int16_t size; // whole points
    uint16_t face;
    int16_t mode;
    int32_t spExtra;
    Handle picSave;
    GrafPtr tempPort;
};

void TextFont(int16_t font);
void TextSize(float size);
void FTextSize(float size);
void TextAttrib(uint16_t value);
void TextFace(int16_t face);
void TextMode(int16_t mode);
// The extra width of a space, stored in the port as given (16.16 fixed).
void SpaceExtra(int32_t extra);
void TeloSetFontRatio(float ratio);
void TeloSetPortRL(uint8_t flag);
// The current port's right-to-left flag; 0 without a port.
uint8_t TeloGetPortRL(void);
void GetFontInfo(TeloFontInfo *info);

void A_GetTextState(A_TextState *state);
void A_SetTextState(A_TextState *state);

// The font ID of the theme's system font (0 when the theme has none).
int16_t TeloGetStdFont(void);
void TeloFreeFontIds(void);

} // extern "C"
