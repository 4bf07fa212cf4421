// The digital output: opening sizes the voice pool and derives the block
// and buffer format from the settings, prepares the renderer and opens the
// PCM stream; closing removes the PCM task before freeing anything. Also
// the one-voice audition of the sample editor. Main thread; the PCM task
// reads the pool and the derived fields under the player lock.
#pragma once

#include "TeloTypes.h"

struct ConfigNumerique;
struct Partition;
typedef Partition **PartitionHdl;
struct VoixNumerique;

// The caller's audition record (sample editor, voice recorder).
struct PreEcoute {
    uint8_t enCours;
    Handle echantillon; // EchantillonDgit with 16-bit data
    int32_t debutSelection; // sample index
    int32_t finSelection;
};

// How many failed opens of the digital output have shown their alert, so
// that a caller shows no second alert for the same failure.
uint32_t GetNbAlertesOuvertureSortie(void);
Boolean OuvreSortieNumerique(PartitionHdl partition, ConfigNumerique *config);
void FermeSortieNumerique(Boolean sansAttente);
Boolean EstSortieNumeriqueOuverte(void);
void RetaillePoolVoix(ConfigNumerique *config);
void DemarreSortieNumerique(void);
void PauseSortieNumerique(void);
uint32_t GetCompteurBlocs(void);
void SetCompteurBlocs(uint32_t blocs);

// The pool: null and 0 while there is none.
VoixNumerique *GetPoolVoix(void);
int32_t GetNbVoixPool(void);
// Set by the voice allocator when it had to steal; read and cleared by the
// playback idle task.
void SetDebordementVoix(void);
Boolean LitDebordementVoix(Boolean efface);

Boolean DemarrePreEcoute(PreEcoute *ecoute);
void ChangeSelectionPreEcoute(PreEcoute *ecoute, int32_t debut, int32_t fin);
int32_t PositionPreEcoute(PreEcoute *ecoute);
Boolean PreEcouteFinie(void);
Boolean StopPreEcoute(PreEcoute *ecoute);

// The sample-set page's preview channel over the same voice: the record's
// handle is a 16-bit sample at `frequence` (packed) and its range is in
// output-rate frames (empty: the whole sample). The range loops while the
// preview loop option is on (bit 0), which the page's loop button toggles.
// LanceEcoute is false when the output cannot start or the sample is not
// 16-bit; PositionEcoute is -1 while the channel is not active.
Boolean LanceEcoute(PreEcoute *canal, uint32_t frequence, int16_t bits);
void FixeZoneEcoute(PreEcoute *canal, int32_t debut, int32_t fin);
int32_t PositionEcoute(PreEcoute *canal);
void ArreteEcoute(PreEcoute *canal);
Boolean EcouteFinie(PreEcoute *canal);
uint8_t GetBoucleEcouteSample(void);
void SetBoucleEcouteSample(uint8_t boucle);
// A frame position at one packed rate as the frame of the same instant at
// another (truncated; 0 for a rate of 0).
int32_t ConvertitPositionFrequence(int32_t position, uint32_t frequenceSource, uint32_t frequenceCible);
