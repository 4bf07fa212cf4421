// The first stage of an audio import: recognisers that each decline a file
// not of their kind, or turn it into a temporary file of interleaved
// host-order PCM with a format description. The caller owns the temporary
// file returned. Main thread only; the MP3 recogniser is not reentrant.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

// Recogniser results besides a temporary file's index: the file is not of
// this kind (try the next recogniser), or it was and converting it failed
// or was cancelled (stop).
enum { kImportDecline = 0, kImportEchoue = 0xFFFF };


typedef uint16_t (*RecognisseurAudio)(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                                      uint8_t *format);

uint16_t ImporteFichierWAV(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                           uint8_t *format);
// AIFF, and AIFF-C without compression ("NONE", "twos"); a compressed
// AIFF-C is declined after a warning.
uint16_t ImporteFichierAIFF(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                            uint8_t *format);
// Any file named .mp3, .mpga, .mpg or .mp2, decoded to 16 bits.
uint16_t ImporteFichierMP3(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                           uint8_t *format);
// Any file, described by the user in the headerless-format dialog, whose
// answers are remembered for the next headerless import.
uint16_t ImporteFichierBrut(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                            uint8_t *format);

// Copies `octets` bytes from the file's position into a new temporary file
// "Import", swapping each sample to host order unless `ordreHote`; stops
// at the end of the file and drops a trailing partial sample.
uint16_t CopieEchantillonsImport(FILE *fichier, uint32_t octets, int16_t bits, uint8_t stereo, uint8_t ordreHote);

// The output of the MP3 recogniser's decoding; non-zero stops it.
int32_t EcritBlocMP3Import(const void *pcm, int32_t canaux, int32_t trames);

// The headerless format offered at the next headerless import.
struct FormatBrutImport {
    uint32_t frequence;
    uint16_t bits;       // 8 or 16
    uint16_t petitBout;  // 16-bit byte order: 1 little-endian, 0 big-endian
    uint8_t format;
    uint8_t stereo;
};
FormatBrutImport GetFormatBrutImport(void);
