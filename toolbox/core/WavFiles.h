// RIFF/WAVE headers (PCM and extensible 'fmt ', 'loop', 'cue ' and 'smpl'
// chunks) built in handles, parsed from streams or memory, and whole WAV and
// AIFF/AIFF-C files loaded as raw samples. WAV fields are little-endian, so a
// header handle is always kept in file order. Main thread; no lock.
#pragma once

#include <stdio.h>

#include "TeloTypes.h"

extern "C" {

// 'fmt ' body alone: 16-byte PCM ('Awv2') or 40-byte extensible ('Awv1').
Handle TeloCreateWavFmt(int32_t rate, int16_t bits, int16_t channels, uint32_t channelMask);

// Complete header up to the 'data' chunk header ('Awv3'). A loop is written
// when loopStart differs from the whole loopEnd value; loopEnd holds the frame
// after the loop in bits 0-23 and a flag byte in bits 24-31. unityNote 0 is
// stored as 60. The data size is stored in *dataSize when given.
Handle TeloCreateWavHdr(int32_t rate, int16_t bits, int16_t channels, uint32_t channelMask,
                        uint32_t frames, uint32_t loopStart, uint32_t loopEnd, uint16_t unityNote,
                        uint32_t *dataSize);

Boolean TeloWriteWavHdr(Handle header, FILE *stream);
void TeloConvertEndianWavHdr(Handle header);
Boolean TeloProcessWavHdr(void);

// Parse from the start of the stream; on success the stream is left on the
// first data byte. The last three outputs are optional.
Boolean TeloReadWavHdr(FILE *stream, uint32_t *dataSize, uint32_t *rate, uint16_t *bits,
                       uint16_t *channels, uint32_t *channelMask, uint32_t *loopStart,
                       uint32_t *loopEnd, uint16_t *unityNote);

// The same over `count` bytes at *cursor; on success *cursor points at the
// first data byte and *dataSize is cut to the bytes left in the block.
Boolean TeloReadWavHdrOnPtr(Ptr *cursor, int32_t count, uint32_t *dataSize, uint32_t *rate,
                            uint16_t *bits, uint16_t *channels, uint32_t *channelMask,
                            uint32_t *loopStart, uint32_t *loopEnd, uint16_t *unityNote);

// Whole files: the sample bytes in a new handle ('wavR' or 'aiff'), AIFF
// samples converted to host order; null when nothing usable was found.
Handle TeloLoadWavFile(const char *path, uint32_t *rate, Boolean *stereo, int16_t *bits,
                       Boolean *signed8);
Handle TeloDoImportAiff(const char *path, uint32_t *rate, Boolean *stereo, int16_t *bits,
                        Boolean *signed8);

// Header (no loop) then frames × channels × bits / 8 sample bytes, written to
// a temporary file that replaces `path` only once every byte is out.
Boolean TeloWriteWavFile(const char *path, const void *samples, uint32_t frames, int32_t rate,
                         int16_t bits, Boolean stereo);

} // extern "C"
