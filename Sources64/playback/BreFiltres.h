// The filters of the sample engine: the graphic equaliser, the resonant
// filter, the tone control and the decimation low-pass of a staff channel
// (32-bit samples of the mixing scale, interleaved stereo), and the pair of
// velocity-variant filters run over 16-bit sample data. The kernels keep
// their states in records their owners hold; the variant filters keep one
// process-wide set, used by one caller at a time on the main thread.
#pragma once

#include "TeloTypes.h"

enum { kNbEtagesEgaliseur = 11 };

// One peaking stage of a staff's graphic equaliser.
#pragma pack(push, 4)
struct EtageEgaliseur {
    float boost[4];      // b0, b1, b2, a2 (a1 equals b1)
    float coupe[5];      // b0, b1, b2, a1, a2
    float gain;          // dB, -24..24
    int32_t mode;        // 0 bypass, 1 boost, 2 cut
    float montant;       // 0..1, how far the stage's output replaces its input
    float etat1[2];      // per channel
    float etat2[2];
};
#pragma pack(pop)
static_assert(sizeof(EtageEgaliseur) == 64, "an equaliser stage is 16 words");

struct EtatFiltreResonant {
    float precedente[2];
    float accumulateur[2];
    float sortie[2];
};

struct EtatTonalite {
    float passeBas[2];
    float moyenne[2];
    float passeHaut[2];
    float precedente[2];
};

struct EtatDecimation {
    float s1[2];
    float s2[2];
};

// 10^(k/2000) for k in -9999..9999, built on first use.
float TableDecibels(int32_t k);

// Designs the stages for the output rate and clears their gains, modes,
// amounts and states; returns the number of stages designed.
int16_t ConstruitEgaliseur(EtageEgaliseur *etages, int32_t frequence);
// The number of stages the equaliser runs at a rate.
int16_t NbEtagesEgaliseurJoues(int32_t frequence);
// Runs the first `nbEtages` stages and the master gain (dB) over a block.
void AppliqueEgaliseur(EtageEgaliseur *etages, int16_t nbEtages, float gainMaitre, int32_t *bloc, int32_t frames);

// The resonant filter with its frequency coefficient and resonance (16.16)
// ramped across the block from the previous values to the targets.
void FiltreResonant(int32_t *bloc, int32_t frames, int32_t frequence, int32_t cibleFrequence, int32_t resonance,
                    int32_t cibleResonance, int16_t drive, EtatFiltreResonant *etat);
// Bass (256 = 1.0), treble (64 = 1.0) and output gain (256 = 1.0), each
// ramped from its start value to its target; results limited to +-limite.
void ControleTonalite(int32_t *bloc, int32_t frames, int32_t basse, int32_t cibleBasse, int32_t aigu,
                      int32_t cibleAigu, int32_t gain, int32_t cibleGain, int32_t limite, EtatTonalite *etat);
// Brings `frames` x 2 frames at twice the output rate down to `frames`,
// in place from the start of the block.
void DecimeBloc(int32_t *bloc, int32_t frames, EtatDecimation *etat);

// Designs the two variant filters (type 1 high-pass, 0 low-pass; mixes in
// percent) and resets their states.
void CalculeFiltresVariante(uint8_t typeA, uint8_t typeB, float frequenceNote, float frequence, float rapportA,
                            float resonanceA, float mixA, float rapportB, float resonanceB, float mixB);
// Filters mono 16-bit samples into `destination`, scaled back to the
// source's span; 0 when the scratch buffer cannot be had.
int16_t FiltreVariante(const int16_t *source, int32_t nombre, int16_t *destination);
