// Sample streams: growable arrays of samples of one depth and one rate,
// addressed by a 16-bit index (0 none) and read and written like files.
// The data lives in a handle or in a temporary file; a memory stream that
// cannot grow moves to a file. Lengths, positions and counts are in
// samples. The basic calls take no lock: code that reads streams from the
// timer thread holds the audio-data lock; the long copies take it
// themselves. The table may move when a stream is created, so no record
// address is kept across such a call.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

struct Flux {
    uint8_t enUtilisation;   // 1 while the record holds a stream
    uint32_t enMemoire;      // 1: data in `donnees`; 0: in the temporary file
    int16_t bits;            // 8 (unsigned, silence 128), 16, 24 or 32
    uint32_t frequence;      // packed sample rate
    int16_t fichierTemp;     // temporary file when not in memory
    Handle donnees;          // 'mtmp'
    uint32_t longueur;
    uint32_t position;
};

enum {
    kStockageFichier = 0,
    kStockageMemoire = 1  // in memory when the settings allow it, else a file
};

// Creation and release.
int16_t NewFlux(const char *prefixe, uint32_t longueur, int16_t stockage, uint32_t frequence, int16_t bits);
int16_t DisposeFlux(int16_t index);
int16_t DupliqueFlux(int16_t index, Boolean a, Boolean b);
int16_t DupliqueZoneFlux(int16_t index, uint32_t debut, uint32_t nb);

// Queries (0 for an index that names no stream).
uint32_t GetTailleFlux(int16_t index);
uint32_t GetPosFlux(int16_t index);
uint32_t GetSampleRateFlux(int16_t index);
int16_t GetNbBitsFlux(int16_t index);
uint32_t EstFluxEnMemoire(int16_t index);
int16_t GetFichierTempFlux(int16_t index);
int16_t GetOctetsParEchantillonFlux(int16_t index);

int32_t SetPosFlux(int16_t index, uint32_t position);

// Reading: past the end the buffer holds zeros and the position still
// advances by the count. A short file read is reported and only what was
// read is counted.
int32_t ReadFlux(void *tampon, int32_t nb, int16_t index);
int32_t ReadFlux32b(int32_t *tampon, int32_t nb, int16_t index);
int32_t ReadFluxNatifPosition(int16_t index, uint32_t position, void *tampon, int32_t nb);
int32_t ReadFlux32bPosition(int16_t index, uint32_t position, int32_t *tampon, int32_t nb);

// Writing grows the stream to the end of the write. A short file write is
// reported, only what was written is counted, and the stream's write-error
// flag is set until it is disposed.
int32_t WriteFluxNatif(const void *tampon, int32_t nb, int16_t index);
int32_t WriteFlux32b(const int32_t *tampon, int32_t nb, int16_t index);
int32_t WriteFluxNatifPosition(int16_t index, uint32_t position, const void *tampon, int32_t nb);
int32_t WriteFlux32bPosition(int16_t index, uint32_t position, const int32_t *tampon, int32_t nb);
int32_t WriteFluxSilence(int16_t index, int32_t nb);
Boolean WriteFluxSilencePosition(int16_t index, uint32_t position, int32_t nb);
// True once a write to the stream fell short (a recording stops on it).
Boolean EstErreurEcritureFlux(int16_t index);

// Size and storage.
void GrowFlux(int16_t index, uint32_t longueur);
Boolean RouvreFlux(int16_t index);
int16_t FermeFichierFlux(int16_t index);
void CompacteFluxPistes(PartitionHdl partition);

// Editing.
int16_t DeplaceZoneFlux(int16_t index, uint32_t de, uint32_t vers, uint32_t nb);
int16_t InsereSilenceFlux(int16_t index, uint32_t a, uint32_t nb);
Boolean SupprimeZoneFlux(int16_t index, uint32_t a, uint32_t nb);
int16_t CvtFluxSR(int16_t index, uint32_t frequence, int16_t bits);
Boolean ChangeFormatFlux(int16_t index, uint32_t frequence, int16_t bits);
int16_t FlxChk(void);

// Number of records of the table (used and free); 0 before the first stream.
int16_t GetNbEntreesFlux(void);
