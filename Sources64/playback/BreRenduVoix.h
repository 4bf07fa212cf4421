// The voice renderer: one 5 ms block of the sample synthesiser. Steps every
// sounding voice of the pool, adds its samples to its staff channel's stereo
// buffer in the 18-bit mixing scale, and hands the channels to the master
// stage, which writes the PCM bytes. Called by the PCM filler on the timer
// thread under the player lock, or offline on the main thread.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct VoixNumerique;

void RenduVoixNumeriques(SDoc *document, uint8_t *sortie, int32_t octets);
// Voices render at twice the output rate above quality 1.
Boolean SurEchantillonne(int32_t qualite);
int16_t BitsMixage(void);
int16_t CanauxMixage(void);
int32_t DureeTraineeEffets(void);

// One voice's block after its stepping: adds n samples at the quality to
// the interleaved stereo buffer (each sample to both channels).
void RendVoix(VoixNumerique *voix, int32_t *tampon, int32_t n, int32_t qualite);
// The same into a mono accumulator (n values), the form the renderer sums
// a channel's voices in: the same values as either side of RendVoix.
void RendVoixMono(VoixNumerique *voix, int32_t *tampon, int32_t n, int32_t qualite);
