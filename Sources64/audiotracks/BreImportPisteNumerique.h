// Audio into digital tracks: the 32-bit sample form, buffer conversion of
// rate and width, raw interleaved sample files turned into one stream per
// channel, the mono mix and karaoke difference of two channels, the format
// change of a track, and the import that hands new audio to the edit
// dialog or writes it straight into a track. Rates are in Hz. Main thread;
// stream data moves take the audio-data lock.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// One stored sample to and from the 32-bit form. The byte-order flag of
// 16-bit samples: negative host order, 0 little-endian, positive big-endian.
int32_t LitEchantillon32b(const void *echantillon, int16_t bits, int16_t ordre);
void EcritEchantillon32b(int32_t valeur, int16_t bits, void *destination, int16_t ordre);

// A new buffer ('nopd') of n frames converted to the destination rate and
// width, its sample count in *nbSortie; null when none could be made. With
// `standard` clear the sign bit of every sample is inverted.
Ptr ConvertitTamponEchantillons(const void *source, int32_t n, uint32_t frequenceSource, int16_t bitsSource,
                                Boolean standard, uint32_t frequence, int16_t bits, int32_t *nbSortie);
// Converts the buffer to the stream's rate (packed source rate, as streams
// keep it) and width and appends it at the stream's position. Successive
// blocks appended to the end of the same stream at the same rates are one
// conversion: the resampling phase carries over.
Boolean AjouteTamponFlux(const void *tampon, int32_t nb, uint32_t frequencePackee, int16_t bits, Boolean standard,
                         int16_t flux);
// A new stream "Norm" from a raw file of samples (the file deleted when
// `supprime` is set); 0 on failure or cancel.
int16_t CreeFluxDepuisTemp(int16_t temp, uint32_t frequenceSource, int16_t bitsSource, Boolean standard,
                           Boolean supprime, uint32_t frequence, int16_t bits);
// Splits a raw interleaved file into streams; the file is always deleted.
Boolean DecoupeTempEnFlux(int16_t temp, uint32_t frequenceSource, Boolean stereo, int16_t bits, Boolean standard,
                          uint32_t frequence, int16_t bitsDestination, int16_t *gauche, int16_t *droite,
                          int16_t *modeCanaux);
// A new stream "Karaoke": right minus left (mode 2) or their half sum.
int16_t MixeCanauxFlux(int16_t gauche, int16_t droite, int16_t mode);
// 0 leaves the rate or the width as it is.
Boolean ChangeFormatPisteNumerique(PorteeHdl portee, uint32_t frequence, int16_t bits);
int32_t ImporteAudioPisteNumerique(SDoc *doc, const char *nom, PorteeHdl destination, int16_t temp, int32_t premier,
                                   int32_t position, uint32_t frequence, Boolean stereo, int16_t bits,
                                   Boolean standard, Boolean montre);
void PrepareImportDirect(int16_t mode, PorteeHdl destination, PorteeHdl droite, int16_t modeCanaux,
                         Boolean arretMarqueur);
