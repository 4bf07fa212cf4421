// The heard play position and the level meters. The output code records,
// once per timer tick (60 a second), the player's position and the output
// levels into rings of samples; the main thread reads the sample recorded
// one output latency ago, so that the cursor and the meters follow what is
// heard rather than what is rendered. The PCM filler records each block at
// the tick it is due to be heard, up to a buffer ahead: the sample
// player's level rings hold at least four buffers of ticks, so that a
// device taking a whole buffer at once (a file) still has its meters show
// the level of the block due now, not of the last block rendered. The
// rings are written by the PCM filler inside the player lock and by the
// MIDI clock task, and read on the main thread without a lock.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

struct EchantillonAnneau {
    int32_t valeurs[4];
    uint32_t tick;      // TickCount of the sample; an empty sample has every field -1
};

// Flags hold four bits per value k (bits 4k..4k+3): 1 fill a skipped tick
// with a copy of the previous value, 2 keep the maximum and 4 the minimum
// of two samples of one tick.
struct AnneauLecture {
    uint16_t drapeaux;
    int16_t taille;
    int16_t ecriture;             // last written entry
    EchantillonAnneau *echantillons; // 'T165'
};

enum {
    kAnneauPosition = 0x55,
    kAnneauPortee = 0x33,
    kAnneauSortie = 0x3333,
    kAnneauLibre = 0x11
};

void InitAnneauxLecture(void);
void LibereAnneauxLecture(void);
void EnregistreEchantillonsLecture(uint32_t tick);
void EnregistreEchantillonAnneau(AnneauLecture *anneau, uint32_t tick, const int32_t valeurs[4]);
void AlloueAnneauxPortees(int16_t nb, int16_t taille);
int32_t GetTempsLectureEntendu(void);
int32_t GetTempsLectureSuivi(void);
void GetNiveauxLectureDocument(PorteeHdl portee, int16_t niveaux[4]);
void GetNiveauxPortee(PartitionHdl partition, PorteeHdl portee, int16_t *gauche, int16_t *droite, int16_t *troisieme,
                      int16_t *quatrieme);
void CalculeNiveauPortee(PorteeHdl portee, int16_t *gauche, int16_t *droite);

// The position ring (size 0 when there is none), for the callers that
// show or test it.
AnneauLecture *GetAnneauPosition(void);
// The lookup delay in ticks: size / 16 + 1.
int32_t GetRetardAnneaux(void);
