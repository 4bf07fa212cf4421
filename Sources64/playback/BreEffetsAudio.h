// The shared time-based effects of the sample engine: delays, echoes and
// five-line reverbs in one table addressed by index. Staff channels send
// into them while a block renders; the master stage processes them once
// per block. Everything runs inside the renderer (player lock, or the main
// thread offline); the table is reset by each engine set-up.
#pragma once

#include "TeloTypes.h"

enum {
    kEffetDelai = 1,
    kEffetEcho = 2,
    kEffetReverb = 3,
    kTailleEntreeEffet = 4000, // interleaved samples: bounds the block
    kNbLignesReverb = 5
};

#pragma pack(push, 2)
struct LigneRetard {
    uint32_t longueur;   // samples
    int32_t *tampon;     // 'hdel', 'hdlf' or 'hrev'
    uint32_t gain;       // feedback x 256
    uint32_t ecriture;
    uint32_t lecture;
};

struct EffetAudio {
    uint32_t TypeEffet;
    uint32_t Temps;          // ms
    uint32_t Niveau;         // percent
    uint8_t Croise;          // the delayed signal moves to the other speaker
    uint32_t LongueurQueue;  // 5 ms blocks
    uint32_t Amortissement;  // reverb input low-pass, 1..255 of 256
    int16_t NbLignes;
    LigneRetard Lignes[kNbLignesReverb];
    uint32_t QueueRestante;  // 0: silent
    int32_t Entree[kTailleEntreeEffet];
    float EtatPasseBas[32];
    float EtatContinu[32];
};
#pragma pack(pop)
static_assert(sizeof(EffetAudio) == 16404, "an audio effect record is 16404 bytes");

int16_t CreeEffetAudio(uint32_t type, uint32_t temps, uint32_t niveau, uint8_t croise);
// The send gain x 256 of an effect kind at a time and level.
int32_t GainEnvoiEffet(uint32_t type, uint32_t temps, uint32_t niveau);
void EnvoiEffetAudio(int16_t index, const int32_t *source, int32_t gain, int32_t frames);
void MixeAvecGain(const int32_t *source, int32_t *destination, int32_t gain, int32_t nombre);
// Processes every effect with tail left and adds its output to the block.
void TraiteEffetsAudio(int32_t *bloc, int32_t frames);
void CanalCroise(int16_t *carte);
void ReinitEffetsAudio(void);
void LibereEffetsAudio(void);
uint32_t GetQueueEffet(int16_t index);
Boolean EffetActif(int16_t index);
Boolean GetParamsEffet(int16_t index, uint32_t *type, uint32_t *temps, uint32_t *niveau, uint8_t *croise);
int16_t GetNbEffetsAudio(void);
