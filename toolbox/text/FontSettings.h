// Process-wide text settings: the transcoding switch and the conversion of
// a run for the platform's font layer, the anti-aliasing mode, the
// right-to-left flag, the current font ratio and font scale, and each
// port's text angle. Main thread only; nothing is saved.
#pragma once

#include "QuickDraw.h"

extern "C" {

enum { kTeloLanguageJapanese = 5 };

void TeloSetTranscodeCharset(uint8_t on);
uint8_t TeloGetTranscodeCharset(void);
void TeloSetFontTranscoding(uint16_t fontId, uint8_t charset);
uint8_t TeloGetFontTranscoding(uint16_t fontId);
// A new block for the platform (DisposeEncodedStr): a copy, UTF-8, or
// UTF-16 under the Japanese interface (*outIsUTF16 1).
void *TeloConvertitTexteEnCharsetNatif(uint16_t fontId, const char *text, int32_t offset, int32_t length,
                                       int32_t *outLength, uint8_t *outIsUTF16);

// 0 none, 1 grey levels, 2 sub-pixel reduced to grey.
void TeloSetTypeAntialias(uint16_t mode);
uint16_t TeloGetTypeAntialias(void);
void TeloSystemAntialiasing(void);
void TeloRestaureAntialiasing(void);
uint16_t TeloGetCurrentFontAntialias(void);

void TeloFixeScriptRL(uint8_t flag);
void TeloFixeRLSelonTexte(const UniChar *text, int32_t count);
uint8_t TeloIsRL(void);

void TeloSetFontAnglePort(GrafPtr port, float angle);
float TeloGetFontAnglePort(GrafPtr port);
void TeloSetFontAngle(float angle);
float TeloGetFontAngle(void);

// The current font ratio; 0 stored means none, and the getter then answers 1.
void TeloSetCurrentFontRatio(float ratio);
float TeloGetCurrentFontRatio(void);
void TeloSetFontScale(uint16_t hDen, uint16_t vDen, uint16_t hNum, uint16_t vNum);
void TeloGetFontScale(uint16_t *hDen, uint16_t *vDen, uint16_t *hNum, uint16_t *vNum);

// Under the Japanese interface, moves *position by delta when it falls on
// the second byte of a two-byte Shift-JIS character.
void TeloAjustePosJis(const char *text, int32_t *position, int32_t delta);

// The interface language; English (0) until the language settings exist.
int16_t TeloGetLangue(void);

} // extern "C"
