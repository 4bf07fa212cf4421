// The platform text layer: the toolbox reaches fonts and text pixels only
// through these calls. They hand the registry fontconfig's families, turn
// a font's 8-bit text into the Unicode form the FreeType layer draws (with
// the music-font test), measure, and draw at the current port's pen,
// clipped, rotated, marked dirty and advancing the pen. Main thread only.
#pragma once

#include "FontRegistry.h"
#include "QuickDraw.h"
#include "TeloAntiAlaisDraw.h"

extern "C" {

void SystemDependantGetFontList(void);
uint8_t WinterTextGetCurTranscodeVal(void);
Boolean SystemDependantGetBestLocalizedFont(int16_t language, char *nameOut);
Boolean SystemDependantGetFontFileName(const char *name, float size, int16_t style, char *pathOut);
OSErr SystemDependantInstalleFonteLocale(const char *fileName, int32_t reserved, const char *folder,
                                         Boolean symbolFont);
// The font chooser: name (a C string of up to 255 bytes, or null), size in
// points, style and the float size in and out; x and y, the smallest and
// largest size offered, go to the dialog. False when cancelled.
Boolean SystemDependantSelectFont(char *name, int16_t *size, int16_t *style, Boolean styleEditable, int16_t x,
                                  int16_t y, float *pointSize);
Boolean WinterSysSelectFont(char *name, int16_t *size, int16_t *style, Boolean styleEditable, int16_t x, int16_t y,
                            float *pointSize);
void SystemDependantForceFixeFonte(GrafPort *port);
Boolean SystemDependantCanAntialiasFonts(void);

float SystemDependantTextWidth(const void *text, int32_t count, Boolean utf16);
float SystemDependantTextBound(const void *text, int32_t count, Boolean utf16, FRect *bounds);
void SystemDependantDrawText(const void *text, int32_t count, Boolean utf16);
void WinterSysDrawTextAtPen(const void *text, int32_t count, Boolean utf16);

void SystemDependantPreserveClip(GrafPort *port);
void SystemDependantSetRgnClip(GrafPort *port, void *region);
void *SystemDependantConvertRgn(RgnHandle region);
void SystemDependantFreeRgn(void *region);
void SystemDependantRestaureClip(GrafPort *port);

int16_t WinterGetExtraSizeForTextStyle(int16_t *extra);
void WinterTesteMusicCharset(TeloFontRec *record);

Boolean SystemDependantGetSystemFont(int16_t role, int16_t *font, int16_t *style);
Boolean SystemDependantGetFontInfo(void);
void WindowsFixeFonte(void);
void WindowsTextOut(void);
void SystemDependantPrintText(void);

} // extern "C"
