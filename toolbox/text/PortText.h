// Text width, font metrics and text drawing through a port: runs are split
// at control characters (below 32, never measured or drawn), measured by
// the platform, rounded for the classic integer calls, and drawn with
// FDrawText unless the port records a legacy picture. Main thread only.
#pragma once

#include "FontRegistry.h"
#include "QuickDraw.h"
#include "TeloAntiAlaisDraw.h"

extern "C" {

struct TeloFontInfo {
    float ascent, descent, widMax, leading;  // pixels
};

float TeloFTextWidth(const void *text, int32_t offset, int32_t count, Boolean utf16);
float FTextWidth(const void *text, int16_t offset, int16_t count);
float FStringWidth(const char *cstring);
float FCharWidth(char byte);
int16_t TeloTextWidth(const void *text, int32_t offset, int32_t count, Boolean utf16);
float TeloPortTextWidth(GrafPort *port, const void *text, int32_t offset, int32_t count, Boolean utf16);
float TeloPortTextBound(GrafPort *port, const void *text, int32_t offset, int32_t count, Boolean utf16,
                        FRect *bounds);
TeloFontRec *TeloGetFontInfo(uint16_t fontId, TeloFontInfo *info, float size);
void TeloDrawText(const void *text, int32_t offset, int32_t count, Boolean utf16);
void TeloPortDrawText(GrafPort *port, const void *text, int32_t offset, int32_t count, Boolean utf16);
void TeloPortDrawClippedText(GrafPort *port, const void *text, int32_t offset, int32_t count, Boolean utf16,
                             float angle);
uint8_t TeloTextPrecise(uint8_t flag);
uint8_t TeloGetDefaultTextPrecise(void);
uint8_t TeloSetDefaultTextPrecise(uint8_t flag);

} // extern "C"
