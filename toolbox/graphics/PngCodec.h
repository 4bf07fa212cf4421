// The toolbox's own PNG codec. The reader turns a PNG stream held in a
// handle (8-bit samples, grey, RGB, palette, grey and alpha, RGBA, not
// interlaced) into a new 32-bit offscreen with an opacity plane; the writer
// turns an offscreen into a PNG stream in the smallest colour type that
// holds it exactly, one zlib-compressed IDAT chunk. Reader and writer share
// one CRC-32 table, made on first use and kept. Main thread only.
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

// Room for any error text of the reader, terminator included.
enum { kPngErrorTextSize = 256 };

extern "C" {

extern const uint8_t kPngSignature[8];

// CRC-32 of the PNG standard over bytes, continuing from crc (0 to start).
uint32_t PNGCrc32(uint32_t crc, const void *bytes, size_t count);

// --- Reader ---

// True when the handle holds at least the 8 bytes of the signature.
Boolean IsPNGInHandle(Handle h);
// Walks the chunks: the header's values, the palette (new handle or null)
// and the concatenated IDAT data (new handle), or null with the reason in
// error (at least kPngErrorTextSize bytes). The caller owns both handles.
Handle PNGDecode(Handle h, Rect *bounds, uint32_t *colourType, uint16_t *bitDepth, Handle *palette, char *error);
// Undoes the row filters of inflated data: a new handle of height x width x
// bytes-per-pixel samples, rows not reached left zero; null on an unknown
// filter type or a colour type without samples.
Handle PNGDecodeIDAT(Handle inflated, int32_t width, int32_t height, uint32_t colourType);
// Splits 4-byte pixels into two new handles: colour (3 bytes a pixel) and
// alpha (1 byte a pixel).
void PNGSplitRGBandAlpha(Handle pixels, int32_t width, int32_t height, Handle *colour, Handle *alpha);
// A new 32-bit offscreen with an opacity plane at scale 1, or null.
GrafPort *ConvertPNGToOffscreen(Handle h);
// The reason the last ConvertPNGToOffscreen failed; null when none.
const char *GetLastPNGError(void);
// 1 and (0, 0, height, width) from the header alone, else 0.
int32_t GetRectDataPng(Handle h, Rect *r);
int32_t GetRectFilePng(const char *path, Rect *r);

// --- Writer ---

// The four texts are UTF-8, never null; an empty one is left out. Null
// when the stream cannot be made whole.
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
// filtered as above.
Handle TeloPngEncodeRGBA(const uint8_t *rgba, int32_t width, int32_t height);
// Writes the current port, an offscreen, to a PNG file (no alpha, smallest
// colour type, no texts); nothing when the file cannot be made.
void CvtCurrentPortToPngFile(const char *path);

} // extern "C"
