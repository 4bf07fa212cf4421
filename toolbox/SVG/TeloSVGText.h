// Text of SVG documents: glyph text placed with use elements from the
// embedded SVG fonts, plain text elements naming a family list when no SVG
// font has the text, and right-to-left text rendered by the platform's
// text engine into an embedded PNG image. The text state is the writer's
// drawing state. Main thread only.
#pragma once

#include "TeloSVG.h"

extern "C" {

// The family list of a classic font number, unless the number is the one
// TeloSVGTextFontStr remembered; forgets the remembered number.
void TeloSVGTextFontNum(int16_t number);
// The family is the name (at most 2047 characters); remembers the number.
void TeloSVGTextFontStr(const char *name, int16_t number);
void TeloSVGTextSize(float size);
// Classic face bits: 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow.
void TeloSVGTextFace(int16_t face);
// Degrees counter-clockwise; stored negated.
void TeloSVGTextAngle(float angle);
void TeloSVGTextMode(int16_t mode);
void TeloSVGSpaceExtra(float extra);
// Draws zero-terminated UTF-8 text at the text position; scale relates
// page units to the resolution right-to-left text is rendered at.
void TeloSVGDrawUTFString(const char *text, float scale);
void TeloSVGDrawUTFChar(const char *bytes, int16_t count, float unused, float scale);
void TeloSVGDrawUTFText(const char *text, int16_t offset, int16_t length, float scale);
// Glyph text in the current family's SVG font.
void TeloSVGDisplayCustomChars(const char *text);
// One text element at the text position; family null means the state's.
// With escape set, XML's special characters are written as character
// references and control characters other than tab, LF and CR left out.
void TeloSVGWriteText(const char *text, Boolean escape, const char *family);
// Picture-player text callback; context is the page's font map.
void TeloSVGPictureText(void *context, const char *text, int32_t length, int16_t font, int16_t style, int16_t mode,
                        const float *scale, const float *rgb, Boolean transcode, float x, float y, float size,
                        float extra, float angle, float hScale);

// A new, empty font map for one page's text callbacks.
Handle TeloSVGNewFontMap(void);

} // extern "C"
