// State shared by the MPEG audio decoder's frame loop (BreMpeg.cpp) and its
// Layer II and Layer III frame decoders. All of it is process-wide.
#pragma once

#include "BreMpeg.h"

#include <stdint.h>

struct EnteteMpeg {
    uint32_t version;    // 1 MPEG-1, 0 MPEG-2 (and MPEG-2.5)
    uint32_t mpeg25;     // 1: MPEG-2.5 (11.025, 12 and 8 kHz), decoded as MPEG-2
    uint32_t couche;     // 3 Layer I, 2 Layer II, 1 Layer III
    uint32_t protection; // 0: a CRC word follows
    uint32_t debit;      // bitrate index 1..14
    uint32_t frequence;  // sampling-frequency index 0..2
    uint32_t remplissage;
    uint32_t prive;
    uint32_t mode; // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    uint32_t extension;
    uint32_t copyright;
    uint32_t original;
    uint32_t emphase;
};

// Input: n bytes into the buffer; 0 when all came, 48 at the end of the
// data (part may have come), anything else on an error or a stop.
typedef int32_t (*LectureMpeg)(void *tampon, uint32_t n);

enum {
    kFinDonneesMpeg = 48,
    kEchantillonsBlocMpeg = 576,
    kCapaciteReservoirMpeg = 8192,
    kMargeReservoirMpeg = 16
};

struct DecodeurMpeg {
    LectureMpeg lecture;
    SortieDecodeMpeg sortie;
    int32_t canaux;
    // Main data: `tenus` bytes from the start are valid; bits are read from
    // `positionBits`. Past the data the buffer holds zeros or stale bytes.
    uint8_t reservoir[kCapaciteReservoirMpeg + kMargeReservoirMpeg];
    uint32_t tenus;
    uint32_t positionBits;
    float *chevauchement;  // 2 x 576: IMDCT overlap
    float *entreeSynthese; // 576: 32 subbands x 18 slots, subband-major
    int16_t *pcm;          // 1152
};

extern DecodeurMpeg gMpeg;

uint32_t DebitMpeg(const EnteteMpeg &e);     // kbit/s
uint32_t FrequenceMpeg(const EnteteMpeg &e); // Hz
// The row of the band tables (kBandesMpeg) of the frame's version and rate.
int32_t IndexBandesMpeg(const EnteteMpeg &e);
// Reads n bytes through the input callback; its answer.
int32_t LitOctetsMpeg(void *tampon, uint32_t n);

inline uint32_t Regarde32Mpeg(const uint8_t *o, uint32_t position)
{
    const uint8_t *p = o + (position >> 3);
    uint64_t v = ((uint64_t)p[0] << 32) | ((uint64_t)p[1] << 24) | ((uint64_t)p[2] << 16) | ((uint64_t)p[3] << 8) | p[4];
    return (uint32_t)(v >> (8 - (position & 7)));
}

// Bits from the main data, most significant first (n 0..25).
inline uint32_t LitBitsMpeg(uint32_t n)
{
    if (n == 0)
        return 0;
    uint32_t p = gMpeg.positionBits;
    if ((p >> 3) >= kCapaciteReservoirMpeg)
        return 0;
    gMpeg.positionBits = p + n;
    return Regarde32Mpeg(gMpeg.reservoir, p) >> (32 - n);
}

void InitFenetreSynthese(void);
void RaZSynthese(void);
// Synthesises the 18 slots of channel `canal` from the synthesis input into
// the PCM block (interleaved when the frame has two channels).
void SynthesePolyphase(int32_t canal, int32_t canaux);
// Hands the PCM block to the output callback; its answer.
int32_t EmetBlocMpeg(int32_t canaux);

void InitTablesImdct(void);
void InitTablePuissance43(void);
void RaZCouche3(void);
int32_t DecodeTrameCouche3(const EnteteMpeg &e);
int32_t DecodeTrameCouche2(const EnteteMpeg &e);
