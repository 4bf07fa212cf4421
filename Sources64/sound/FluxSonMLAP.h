// MLAP compression between the current file and a sample stream of 16-bit
// samples: bit-stream operations over the current file, and over a stream
// through a one-mebibyte cache so that the byte-wise codec reaches the
// stream in runs of 0x80000 samples. Main thread only; one transfer at a
// time (the codec keeps its state in module storage).
#pragma once

#include "TeloTypes.h"

struct FluxBits;

// The cache of one transfer (owned by the entry point that makes it).
struct CacheFluxSon {
    int16_t flux;
    uint32_t debut;        // byte position of the transfer's first sample
    uint32_t fin;          // reading: byte position past the last sample
    int64_t debutCache;    // byte position of the cache's first byte; -1 empty
    uint32_t remplissage;  // writing: bytes held
    Boolean erreur;        // a stream write fell short
    uint8_t *octets;       // 0x100000 bytes, the stream's host byte order
};

// `nb` samples of the stream from its position, compressed into the
// current file at its write position; false on a cancel in the progress
// display, a failed read or a failed write.
Boolean CompresseFluxSonMLAP(int16_t flux, uint32_t nb);
// MLAP data at the current file's position, decoded into the stream from
// its position; false on damaged data, a cancel or a failed write.
Boolean DecompresseFluxSonMLAP(int16_t flux);

// File side: the FluxBits's position is the current file's.
void PositionneFluxFichier(FluxBits *flux, uint32_t position);
int32_t LitOctetFluxFichier(FluxBits *flux);
Boolean LitBlocFluxFichier(void *tampon, uint32_t n, FluxBits *flux);
Boolean EcritOctetFluxFichier(uint8_t octet, FluxBits *flux);
Boolean EcritBlocFluxFichier(const void *tampon, uint32_t n, FluxBits *flux);

// Stream side: the FluxBits's source is a CacheFluxSon. Blocks are
// big-endian 16-bit words on the codec's side.
void PositionneFluxSon(FluxBits *flux, uint32_t position);
int32_t LitOctetFluxSon(FluxBits *flux);
Boolean LitBlocFluxSon(void *tampon, uint32_t n, FluxBits *flux);
Boolean EcritOctetFluxSon(uint8_t octet, FluxBits *flux);
Boolean EcritBlocFluxSon(const void *tampon, uint32_t n, FluxBits *flux);
void VideFluxSon(FluxBits *flux);

// Runs of samples read from and written to streams by the caches so far
// (in this process), for callers that check how a transfer went.
int32_t GetNbRemplissagesFluxSon(void);
int32_t GetNbVidagesFluxSon(void);
