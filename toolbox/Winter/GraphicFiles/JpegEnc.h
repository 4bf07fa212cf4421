// A baseline, sequential JFIF encoder writing into one caller buffer. Rows
// come in bands; only one MCU row is held at a time. Greyscale or YCbCr,
// the latter optionally 4:2:0, with the example tables of the JPEG standard
// scaled by a quality of 1 to 100 and quantisation by powers of two. One
// thread per encoder; two encoders may be created on different threads.
#pragma once

#include "TeloTypes.h"

// Lengths of the header written at creation.
enum {
    kJpegHeaderColour = 623,
    kJpegHeaderGrey = 328,
    kJpegMinCapacity = 1536,
    // Room a feed asks beyond the band's sample count before it encodes a band.
    kJpegBandSlack = 511
};

struct JpegEncObject;

extern "C" {

// size: the buffer's capacity on entry; the encoder then counts every byte
// it writes there (the header at once). Null on bad arguments (capacity
// below kJpegMinCapacity) or no memory.
JpegEncObject *jpegEncAlloc(int32_t width, int32_t height, uint8_t *buffer, int32_t *size, int32_t quality,
                            int32_t colour, int32_t subsampling);
// Takes up to rowCount rows of width pixels (3 bytes red, green, blue, or 1
// grey). Returns the rows taken: fewer when the buffer has no room for the
// next band, 0 on error or when no row could be taken.
int32_t jpegEncFeed(JpegEncObject *enc, const uint8_t *rows, int32_t rowCount, int32_t width);
// Completes the file (padding missing rows with white when asked) and frees
// the encoder; 1 when EOI was written, 0 otherwise or when abandoned.
int32_t jpegEncFree(JpegEncObject *enc, int32_t padMissingRows, int32_t abandon);
int32_t jpegEncGetLeftMemory(JpegEncObject *enc);

} // extern "C"
