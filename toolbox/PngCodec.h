// The PNG writer: an offscreen becomes a complete PNG stream in a new
// handle, in the smallest colour type that holds it exactly, with 8-bit
// samples, a per-row filter and one zlib-compressed IDAT chunk. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct GrafPort;

enum {
    kPngChunkIHDR = TELO_FOURCC('I', 'H', 'D', 'R'),
    kPngChunkPLTE = TELO_FOURCC('P', 'L', 'T', 'E'),
    kPngChunkIDAT = TELO_FOURCC('I', 'D', 'A', 'T'),
    kPngChunkIEND = TELO_FOURCC('I', 'E', 'N', 'D'),
    kPngChunkTEXT = TELO_FOURCC('t', 'E', 'X', 't')
};

extern "C" {

extern const uint8_t kPngSignature[8];

// The four texts are UTF-8, never null; an empty one is left out. Null
// when the output handle cannot be made.
Handle CvtOffscreenToPngHandle(GrafPort *offscreen, Boolean withAlpha, Boolean keepTrueColour, const char *comment,
                               const char *title, const char *author, const char *description);
// Appends length, type, data and CRC to the stream; nothing for null data.
void PNGAddChunk(Handle stream, Handle data, uint32_t type, Boolean freeData);
// Filters one row (types 1 to 4; any other copies it).
void PNGFilterRow(int32_t type, const uint8_t *previous, const uint8_t *current, uint8_t *out, int32_t length,
                  int32_t bytesPerPixel);
// The Paeth predictor of bytes left, above and above-left.
uint8_t PNGPaethPredictor(int32_t a, int32_t b, int32_t c);
// Encodes RGBA rows (stride width x 4) as colour type 6 with every row
// filtered as above; the building block of the image glue.
Handle TeloPngEncodeRGBA(const uint8_t *rgba, int32_t width, int32_t height);

} // extern "C"
