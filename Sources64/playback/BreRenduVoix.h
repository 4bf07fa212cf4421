// The voice renderer: one 5 ms block of the sample synthesiser's voices.
// Steps every sounding voice of a voice table and adds its samples to its
// channel's stereo buffer in the 18-bit mixing scale; it knows voices and
// channels, not scores: where a voice goes and the volume its staff gives
// come from the caller (playback/BreRenduPartition for the played score).
// Runs on the timer thread under the player lock, or offline on the main
// thread.
#pragma once

#include "TeloTypes.h"

struct CanalEffets;
struct VoixNumerique;

// Voices render at twice the output rate above quality 1.
Boolean SurEchantillonne(int32_t qualite);
int16_t BitsMixage(void);
int16_t CanauxMixage(void);

// Where one voice's samples go: the index of its channel (out of range:
// the first channel; a channel shared with another renders into that one),
// and the volume in percent its staff's curve gives now (100 leaves the
// envelope as it is).
struct LienVoix {
    int32_t canal;
    int32_t volume;
};
typedef LienVoix (*LienVoixProc)(const VoixNumerique *voix, void *contexte);

// One block of voix[0..nbVoix): each voice that sounds is stepped by
// frames samples (twice as many when over-sampled) at the quality (0 to 3)
// and the output rate in hertz, then added to its channel's buffer, which
// is cleared first while its voixEcrites is 0. lien (null: channel 0 at
// 100) is asked once for each voice that sounds, before it is stepped.
void RendBlocVoix(VoixNumerique *voix, int32_t nbVoix, CanalEffets *canaux, int16_t nbCanaux, int32_t frames,
                  int32_t qualite, uint32_t frequenceSortie, LienVoixProc lien, void *contexte);

// One voice's block after its stepping: adds n samples at the quality to
// the interleaved stereo buffer (each sample to both channels).
void RendVoix(VoixNumerique *voix, int32_t *tampon, int32_t n, int32_t qualite);
// The same into a mono accumulator (n values), the form the renderer sums
// a channel's voices in: the same values as either side of RendVoix.
void RendVoixMono(VoixNumerique *voix, int32_t *tampon, int32_t n, int32_t qualite);
