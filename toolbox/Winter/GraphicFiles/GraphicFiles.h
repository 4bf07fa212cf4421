// Image files held in memory to and from raw pixels: rows top to bottom,
// unpadded, 4 bytes a pixel (red, green, blue, alpha; 255 opaque). PNG, BMP
// and TGA are written through stb_image_write, JPEG through the toolbox's own
// encoder, and every format stb_image knows is read. Buffers are malloc'd;
// free them with GrDisposeData. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// type: "png", "bmp", "tga" or "jpg", exactly; null (length 0) for any
// other or on failure. quality (1 to 100) matters for "jpg" only; the fifth
// argument is not read.
void *GrRawDataToImage(const void *pixels, int32_t width, int32_t height, const char *type, int32_t unused,
                       int32_t quality, int32_t *length);
// Decodes any image file stb_image reads ("gif" named as such is refused);
// null with width and height 0 when it cannot, or when the image would not
// fit in 2 GB of pixels.
void *GrImageToRawData(const void *data, int32_t length, const char *type, int32_t *width, int32_t *height);
void GrDisposeData(void *buffer);

} // extern "C"
