// Image files held in memory to and from raw RGBA pixels (rows top to
// bottom, 4 bytes a pixel: red, green, blue, alpha). Only PNG is read and
// written so far. Buffers are malloc'd; free them with GrDisposeData.
#pragma once

#include "TeloTypes.h"

extern "C" {

// type "png" only; null (length 0) for any other or on failure. The fifth
// argument and quality are not used by PNG.
void *GrRawDataToImage(const void *pixels, int32_t width, int32_t height, const char *type, int32_t unused,
                       int32_t quality, int32_t *length);
// Decodes 8-bit, non-interlaced PNG data (grey, grey and alpha, palette,
// RGB, RGBA); null with width and height 0 when it cannot.
void *GrImageToRawData(const void *data, int32_t length, const char *type, int32_t *width, int32_t *height);
void GrDisposeData(void *buffer);

} // extern "C"
