// Memory-to-memory audio encoders used to pack sample records: Ogg Vorbis
// through libvorbis and libogg, and the entry point of the MPEG audio
// encoder, which this build does not have yet (its calls fail, so callers
// keep the data unpacked). Decoding is in BreOggLecture.h and BreMpeg.h.
// Main thread; each call owns its coder state.
#pragma once

#include "TeloTypes.h"

// A new handle holding the MPEG audio coding, or null. Always null in this build.
Handle EncodeMP3Memoire(const int16_t *echantillons, int32_t n, uint32_t frequence, int16_t qualite);

// Encodes n bytes of interleaved 16-bit host-order samples (one or two
// channels) at the nominal bit rate of quality 0..4 (48, 96, 128, 192, 320
// kbit/s) into one logical stream of serial 111; null on failure.
Handle EncodeOggMemoire(const int16_t *echantillons, int32_t n, int16_t canaux, uint32_t frequence, int16_t qualite);
