// The QuickDraw text entry points: drawing and measuring byte strings in
// the port's font and their UTF-8 forms. The font layer measures and draws;
// these calls fix what each entry passes on and what a recording port
// records instead. Main thread only (qd).
#pragma once

#include "QuickDraw.h"
#include "TeloAntiAlaisDraw.h"

extern "C" {

void DrawString(const char *str);
void Outtextxy(int16_t h, int16_t v, const char *str);
int16_t TextWidth(const void *text, int16_t offset, int16_t count);
int16_t StringWidth(const char *str);
int16_t CharWidth(char c);
void TeloWindowsDrawChar(char c);
int16_t TeloWindowsCharWidth(char c);

float TeloUTFTextWidth(const char *text, int32_t offset, int32_t length);
float TeloUTFStringWidth(const char *str);
float TeloUTFTextBounds(const char *text, int32_t offset, int32_t length, FRect *bounds);
void TeloUTFDrawText(const char *text, int32_t offset, int32_t length);
void TeloUTFDrawString(const char *str);

} // extern "C"
