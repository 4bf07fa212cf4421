// The audio clipboard of audio-track staves: copy, delete, mix-paste and
// insert-paste of the audio selection. The clipboard is a private
// temporary file ("Scrap964") holding one block per audio staff copied:
// the source track's sample rate, sample size and sample count (three
// 32-bit words in host order), then the samples in the track's own format.
// A paste converts each block to the target track's rate (linear
// interpolation) and sample size. Streams are read and written inside the
// audio-data section. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct LongRect;

// Upper limit of a mixed sample (0x7FFF0000), the lower being INT32_MIN.
enum { kMaxMixageAudio = 2147418112 };

Boolean ExisteScrapAudio(void);
// Replaces the clipboard by an empty file.
void ViderScrapAudio(void);
void RembobineScrapAudio(void);
// Appends a block with the stream's samples [de, a) (empty when a <= de;
// cut at the stream's end).
void AjouteBlocScrapAudio(int16_t flux, uint32_t de, uint32_t a);
// Reads the next block, converted to the stream's format, and inserts it at
// the position; the number of samples inserted (0 when no block could be
// read).
int32_t InsereDataScrapPisteNumerique(int16_t flux, uint32_t position);
// Mixes the next block, converted, into the stream from min(de, a); with
// de < a at most a - de samples, the rest of the block skipped. 1, or 0
// when the block cannot be read.
int32_t AjouteDataScrapPisteNumerique(int16_t flux, uint32_t de, uint32_t a);
// Mixes `nb` samples of the given rate and size into the stream at the
// position, converted to its format. 1, 0 on failure.
int32_t MixeBlocFlux(int16_t flux, uint32_t position, const void *donnees, uint32_t frequence, int16_t bits,
                     int32_t nb);

// The first audio staff (kind 10, with a stream) of the selection's staff
// range, or null.
PorteeHdl GetPremierePorteeAudioSelection(PartitionHdl partition);
// The first audio staff of the selection and the audio range, in units of
// 10 microseconds of played time; 1 when the selection covers audio. A
// range whose start lies after its end is the whole track.
int32_t GetSelectionAudio(PartitionHdl partition, PorteeHdl *portee, int32_t *debut, int32_t *fin);
// The audio staff of the selection and the audio start in its samples.
void GetDureeSelectionAudio(SDoc *doc, PorteeHdl *portee, int32_t *longueur);
Boolean SelectionContientAudio(PartitionHdl partition);

// The selection commands; each returns 1. Delete and mix-paste treat a
// range whose start lies after its end as empty.
int32_t CopieSelectionAudio(PartitionHdl partition);
int32_t MixeScrapSelectionAudio(PartitionHdl partition);
int32_t SupprimeSelectionAudio(PartitionHdl partition);
// *temps: the score time at the end of the inserted audio.
int32_t InsereScrapSelectionAudio(PartitionHdl partition, uint32_t *temps);

// The audio flavour of the score clipboard: copy, paste (insert), paste
// into (mix) and clear of the selection's audio.
void CopieScrapPiste(PartitionHdl partition);
int32_t ColleScrapPiste(PartitionHdl partition, LongRect *plage);
int32_t ColleDansScrapPiste(PartitionHdl partition);
void EffaceSelectionPiste(PartitionHdl partition);
