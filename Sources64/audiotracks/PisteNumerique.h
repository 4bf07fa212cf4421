// The digital track of a waveform staff (kind 10): a mono recording kept in
// a sample stream that the staff names by its number, read, written,
// opened and cut in samples, and its chunk in the native score file: the
// header (rate, width, levels, display settings, time style), the markers
// and the sound as chunks of samples or silence, in raw, MP3, Ogg Vorbis
// or MLAP coding. Positions, lengths and counts are in samples; "past the
// end" means at or beyond the stream length. The 32-bit form of a sample
// holds it in its top bits. Main thread only; data moves take the
// audio-data lock.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kCodagePisteBrut = 0,
    kCodagePisteMP3 = 1,
    kCodagePisteOgg = 2,
    kCodagePisteMLAP = 3
};

uint32_t GetFrequencePisteNumerique(PorteeHdl portee); // Hz
int16_t GetBitsPisteNumerique(PorteeHdl portee);
uint32_t GetLongueurFluxPiste(PorteeHdl portee);       // 0 without a stream
int16_t SetLongueurFluxPiste(PorteeHdl portee, uint32_t longueur);

// Before the end: seeks and says whether it worked. Past the end: 0 unless
// `etend`, else silence is appended up to the position and 1 returned.
Boolean PositionnePisteNumerique(PorteeHdl portee, uint32_t position, Boolean etend);
// Up to nb samples from the position; what lies past the end is silence.
Boolean ReadDataNatifPisteNumerique(PorteeHdl portee, int32_t position, void *tampon, int32_t nb);
Boolean ReadData32bPisteNumerique(PorteeHdl portee, int32_t position, int32_t *tampon, int32_t nb);
// Writes nb samples at the position, reaching a position past the end with
// silence; false when the write was short or the seek failed.
Boolean WriteDataNatifPisteNumerique(PorteeHdl portee, uint32_t position, const void *tampon, int32_t nb);
Boolean WriteData32bPisteNumerique(PorteeHdl portee, uint32_t position, const int32_t *tampon, int32_t nb);
Boolean EcritSilencePisteNumerique(PorteeHdl portee, uint32_t position, uint32_t nb);
// Cuts the stream at the position when the range reaches the end (0),
// else silences the range (1).
int16_t EraseDataPisteNumerique(PorteeHdl portee, uint32_t position, uint32_t nb);
// Mixes a buffer of its own rate (Hz) and width into the track.
Boolean MixeDataPisteNumerique(PorteeHdl portee, uint32_t position, const void *tampon, uint32_t frequence,
                               int16_t bits, int32_t nb);
// Opens a silent gap of nb samples at the position. Bounded: the segment
// ends at the first marker at or after the position (the track's end
// without one); the marker and what follows keep their places and the last
// nb samples of the segment are lost. Markers never move.
Boolean InsereEspacePisteNumerique(PorteeHdl portee, uint32_t position, uint32_t nb, Boolean borne);
// Removes nb samples at the position; the markers inside go. Bounded: only
// the samples up to the first marker at or after position + nb move back,
// and the nb before that marker become silence.
Boolean SupprimeDataPisteNumerique(PorteeHdl portee, uint32_t position, uint32_t nb, Boolean borne);
// Copies source samples [debut, fin) (source rate) to the track at the
// destination; modes 0 overwrite, 1 insert (bounded), 2 mix.
Boolean CopieFluxDansPisteNumerique(SDoc *doc, PorteeHdl portee, int16_t source, int32_t destination, int16_t mode,
                                    Boolean limite, int32_t debut, int32_t fin, int32_t borne);
// The end of the track's sound in ticks of the played timeline.
int32_t GetFinPistePortee(PorteeHdl portee);
// True when the selection's staff range holds a digital track with a
// stream (in a file of its own, which a menu test answers itself).
Boolean IsSelectionSurPisteNumerique(PartitionHdl partition);
// True when the selection is a position in a digital track (its first
// staff is one with a stream).
Boolean EstSelectionPositionAudio(PartitionHdl partition);
// Copies bytes between two temporary files; false when a piece failed.
Boolean TransfereBlockFichier(int16_t source, int16_t destination, int32_t octets);

// The chunk at the current file position. `codage` is one of the codings
// above, or kCodagePisteDocument: the coding the native save of the
// document chooses.
enum { kCodagePisteDocument = -1 };
Boolean LitPisteNumerique(PorteeHdl portee, Boolean silencieux);
Boolean EcritPisteNumerique(PorteeHdl portee, int32_t codage);
