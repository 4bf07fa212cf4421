// Digital sample records and their conversion: bit depth, sample rate and the
// packed forms (half-rate, step table, MPEG audio, run-length, Ogg Vorbis,
// MLAP, big-endian). A record is a Handle: the 22-byte header, the data,
// two spare bytes. Conversions never change their source and always return a
// new record; every length taken from a record is checked against the bytes
// it holds. Main thread only: the MPEG collection buffer and the MLAP codec
// are module state.
#pragma once

#include "BreDriverSortie.h"
#include "TeloTypes.h"

#include <cstring>

#pragma pack(push, 2)
// Header of a sample record, host byte order.
struct EchantillonDgit {
    uint16_t compactage;  // packing flags below; 0 = plain samples
    uint16_t nbBits;      // 8 (unsigned, 128 = silence) or 16 (signed)
    uint32_t frequence;   // packed sample rate (PackSampleRate)
    uint8_t noteRacine;   // root note
    uint8_t noteHaute;    // highest note served
    int32_t debutBoucle;  // first sample of the loop
    uint32_t finBoucle;   // low 24 bits: loop end; top 8: loop length fraction in 1/256 sample
    uint32_t longueur;    // samples of the unpacked data
};
#pragma pack(pop)
static_assert(sizeof(EchantillonDgit) == 22, "a sample record header is 22 bytes");

// A record's header read and written in place; the caller has checked the
// record holds one.
inline EchantillonDgit LitEnteteEchantillon(Handle h)
{
    EchantillonDgit e;
    memcpy(&e, *h, sizeof e);
    return e;
}
inline void EcritEnteteEchantillon(Handle h, const EchantillonDgit &e) { memcpy(*h, &e, sizeof e); }

enum {
    kEnteteEchantillonDgit = 22,  // the data start here
    kSurplusEchantillonDgit = 24, // header and the two spare bytes after the data
    Compacte1MotSur2 = 1,
    CompacteFibo8bits = 2,
    kCompacteMP3 = 4,
    kCompacteRLE = 8,
    kCompacteOgg = 16,
    kCompacteMLAP = 32,
    kCompacteGrandBoutien = 0x4000
};

// The record converted to the bit depth (8 or 16), packed rate and packing
// asked; null when memory runs out (reported) or when the source cannot be
// unpacked (damaged data: not reported here, the caller knows whose sound
// it is and asks EchantillonEndommage).
Handle CvtBuffDugit(Handle echantillon, uint16_t nbBits, uint32_t frequence, uint16_t compactage);
// Whether the last CvtBuffDugit failed on damaged data.
Boolean EchantillonEndommage(void);
// The same plain samples at the other depth (tag 'T008').
Handle ConvertitBitsEchantillon(Handle echantillon, uint16_t nbBits);
// Plain 16-bit samples resampled to the packed rate, loop moved (tag 'T008').
Handle ConvertitSREchantillon(Handle echantillon, uint32_t frequence);
uint32_t ConvertitPositionSR(uint32_t position, uint32_t depuis, uint32_t vers);
// Output callback of the MPEG decoder while a record is unpacked.
int32_t CollecteTrameMP3(const void *pcm, int32_t canaux, int32_t trames);

// Encoder quality 0..4 of MP3 and Ogg Vorbis packing (the
// QualiteExportNumerique preference, 2 until the preferences set it).
void SetQualiteExportNumerique(int16_t qualite);
int16_t GetQualiteExportNumerique(void);
