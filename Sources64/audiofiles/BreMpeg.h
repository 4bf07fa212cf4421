// The MPEG-1, MPEG-2 and MPEG-2.5 audio decoder (Layers II and III): each
// entry point decodes a whole stream, handing every block of (at most) 576
// sample frames of 16-bit PCM to an output callback. One decoder per process: a decoding
// must not start while another runs (on another thread or from inside an
// output callback).
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

// Called with each decoded block: `trames` sample frames (576, fewer where
// a trimmed stream starts or ends), interleaved left and right when
// `canaux` is 2. Returns non-zero to stop the decoding.
typedef int32_t (*SortieDecodeMpeg)(const void *pcm, int32_t canaux, int32_t trames);

// 0 on success, -1 on failure or when the output callback stopped the
// decoding. `frequence` and `stereo` receive the sample rate and whether
// the stream has two channels (of its last frame).
int16_t DecodeMpegMemoire(const void *donnees, uint32_t n, SortieDecodeMpeg sortie, uint32_t *frequence,
                          uint16_t *stereo);
// Decodes from the file's current position to its end. With `sansLacune`
// the stream is trimmed as players play it (mpg123's gapless decoding): an
// encoder's Xing or Info frame is not decoded, and the encoder delay and
// padding its LAME tag records, with the decoder's own delay of 529
// frames, are cut from the start and the end.
int16_t DecodeMpegFichier(FILE *fichier, SortieDecodeMpeg sortie, uint32_t *frequence, uint16_t *stereo,
                          Boolean sansLacune);
// Decodes `octets` bytes of the current file (a single-channel chunk) into
// the sample stream as 32-bit samples, drops the first `saut` samples,
// fades the first 104 written in, and fits the stream to exactly `attendus`
// samples from where it stood. 0 on success, -1 on failure or cancel.
int16_t DecodeMpegFlux(int16_t flux, uint32_t octets, uint32_t attendus, uint32_t saut);
