// Memory-to-memory audio codecs used to pack and unpack sample records:
// Ogg Vorbis through libvorbis and libogg, and the entry point of the MPEG
// audio encoder, which this build does not have yet (its calls fail, so
// callers keep the data unpacked). MPEG audio decoding is in BreMpeg.h.
// Main thread; each call owns its coder state.
#pragma once

#include "TeloTypes.h"

// A new handle holding the MPEG audio coding, or null. Always null in this build.
Handle EncodeMP3Memoire(const int16_t *echantillons, int32_t n, uint32_t frequence, int16_t qualite);

// Decodes Ogg Vorbis data held in memory into interleaved 16-bit host-order
// PCM (tag 'oggd'). taille >= 0: a handle of exactly that many bytes, the
// output copied as far as it fits and the rest zero. taille < 0: at most
// -taille bytes, the handle ending at the last decoded byte. The handle
// grows as output arrives, so a large size costs memory only for data that
// decodes. Null on a stream that cannot be decoded.
Handle DecodeOggMemoire(const void *donnees, int32_t n, int32_t taille, uint32_t *frequence, uint8_t *deuxCanaux,
                        int16_t *bits, uint8_t *format);
// Encodes n bytes of interleaved 16-bit host-order samples (one or two
// channels) at the nominal bit rate of quality 0..4 (48, 96, 128, 192, 320
// kbit/s) into one logical stream of serial 111; null on failure.
Handle EncodeOggMemoire(const int16_t *echantillons, int32_t n, int16_t canaux, uint32_t frequence, int16_t qualite);
