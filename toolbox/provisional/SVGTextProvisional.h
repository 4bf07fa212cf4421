// Text and fonts of SVG documents, as far as the writer needs them before
// embedded SVG fonts exist: texts are written as plain text elements that
// name their family, and the font list of a document is empty. Weak, so
// that the embedded-font writer's own definitions take their place.
#pragma once

#include "TeloSVG.h"

extern "C" {

// Resets the document's raw-path counter; the font table is not built.
void TeloSVGInitPathFonts(void);
// The font comments and glyph definitions at the end of the definitions.
void TeloSVGWriteFontDefinitions(void);
// One text element at the text position in the state's size, face and
// colours; family null means the state's family.
void TeloSVGWriteText(const char *text, Boolean escape, const char *family);
// Picture-player text callback.
void TeloSVGPictureText(void *context, const char *text, int32_t length, int16_t font, int16_t style, int16_t mode,
                        const float *scale, const float *rgb, Boolean transcode, float x, float y, float size,
                        float extra, float angle, float hScale);

} // extern "C"
