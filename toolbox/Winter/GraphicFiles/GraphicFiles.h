// Image files held in memory to and from raw pixels: rows top to bottom,
// unpadded, 4 bytes a pixel (red, green, blue, alpha; 255 opaque). PNG, BMP
// and TGA are written through stb_image_write, JPEG through the toolbox's own
// encoder, and every format stb_image knows is read. Buffers are malloc'd;
// free them with GrDisposeData. Main thread only.
#pragma once

#include "TeloTypes.h"

// The largest image decoded, the float-picture player's limits: larger
// headers are refused before anything is allocated.
enum { kGrMaxImageSide = 32767, kGrMaxImagePixels = 64 * 1024 * 1024 };

extern "C" {

// type: "png", "bmp", "tga" or "jpg", exactly; null (length 0) for any
// other or on failure. quality (1 to 100) matters for "jpg" only; the fifth
// argument is not read.
void *GrRawDataToImage(const void *pixels, int32_t width, int32_t height, const char *type, int32_t unused,
                       int32_t quality, int32_t *length);
// A GIF file of the pixels: the image's own colours when it has at most
// 256, else a median-cut palette; pixels less than half opaque are
// transparent. Null (length 0) on failure or a side over 65535.
void *GrRawDataToGif(const void *pixels, int32_t width, int32_t height, int32_t *length);
// Decodes any image file stb_image reads ("gif" named as such is refused);
// null with width and height 0 when it cannot, when the image is larger
// than the limits above, or when a BMP or TGA holds fewer bytes than its
// header announces (or a PNG's chunks run past the data, or its image data
// could not inflate to the rows announced).
void *GrImageToRawData(const void *data, int32_t length, const char *type, int32_t *width, int32_t *height);
// True when the data starts with the signature of an image format the
// decoder knows (PNG, JPEG, GIF, BMP and the rarer ones; not TGA, which has
// none): such data that does not decode is a damaged image, not a picture.
Boolean GrIsImageData(const void *data, int32_t length);
void GrDisposeData(void *buffer);

} // extern "C"
