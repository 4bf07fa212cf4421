// Ogg Vorbis reading over libogg and libvorbis: one decoder for every
// logical stream of a file, chained streams delivered one after another as
// interleaved 16-bit host-order PCM, and its entry points for a stdio file
// into a temporary file, for memory into a handle, and for a chunk of the
// current file into a sample stream. Each call keeps its own state.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

// Delivers up to n bytes into the buffer; the count (0 at the end).
typedef int32_t (*LectureOgg)(void *source, char *tampon, int32_t n);
// Receives `octets` bytes of interleaved PCM of `canaux` channels; false
// to stop.
typedef Boolean (*SortieOgg)(void *destination, const int16_t *pcm, int32_t octets, int32_t canaux);

// 1 when at least one logical stream was decoded to its end and the output
// never asked to stop, else 0. The format reported is the last stream's:
// rate (0 until a stream's headers were read), stereo flag, 16 bits and
// format flag 1.
Boolean DecodeOggVorbis(void *source, LectureOgg lecture, void *destination, SortieOgg sortie, uint32_t *frequence,
                        uint8_t *stereo, int16_t *bits, uint8_t *format);

// The file from its current position, appended to the temporary file.
Boolean DecodeOggFichier(FILE *fichier, int16_t temporaire, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                         uint8_t *format);

// Decodes Ogg Vorbis data held in memory into a new handle of PCM (tag
// 'oggd'). taille >= 0: a handle of exactly that many bytes, the output
// copied as far as it fits and the rest zero. taille < 0: at most -taille
// bytes, the handle ending at the last decoded byte. The handle grows as
// output arrives, so a large size costs memory only for data that decodes.
// Null on a stream that cannot be decoded.
Handle DecodeOggMemoire(const void *donnees, int32_t n, int32_t taille, uint32_t *frequence, uint8_t *deuxCanaux,
                        int16_t *bits, uint8_t *format);

// Decodes `octets` bytes of the current file (a single-channel chunk) into
// the sample stream as 32-bit samples and fits the stream to exactly
// `attendus` samples from where it stood. 0 on success, 1 on failure.
int16_t DecodeOggFlux(int16_t flux, uint32_t octets, uint32_t attendus);
