// The master stage of the digital voice engine: the engine's buffers and
// staff channels, the sum of the channels, bass enhancement, echo reverb,
// speaker mapping, master volume, look-ahead limiter and PCM conversion.
// Set-up and teardown run on the main thread under the player lock with
// rendering suspended; the block steps run inside the renderer.
#pragma once

#include "BreCanalEffets.h"
#include "TeloTypes.h"

#include <atomic>

struct ConfigNumerique;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The document's post-processing block, fields named by the keys of its
// settings file.
struct ReglagesPostTraitement {
    int16_t Volume;        // 128 unity
    uint8_t IsReverb;
    int16_t DelayReverb;   // ms
    int16_t DepthReverb;   // 0..20000
    uint8_t IsSurround;
    int16_t DelaySurround;
    int16_t DepthSurround;
    uint8_t IsNoiseRed;
    int16_t NoiseRedDepth;
    uint8_t IsBassBoost;
    int16_t BassBoostFreq;
    int16_t BassBoostDepth;
    int16_t MultiEQLevel[12]; // count of levels given, then 11 octave levels
    uint8_t IsAgc;
    int16_t AgcDelay;      // ms, limiter release
};

void InitPostTraitement(ReglagesPostTraitement *r);
// The block of the played document. Documents do not carry one yet: a test
// or the settings reader fixes it (null: none, the default when a document
// plays); the master effects run only while one applies.
void FixePostTraitementJoue(const ReglagesPostTraitement *r);
const ReglagesPostTraitement *GetPostTraitementJoue(void);

struct MoteurRendu {
    int32_t frequence;     // Hz
    int16_t framesBloc;
    int16_t nbCanaux;
    CanalEffets *canaux;   // 'TPFX'
    int32_t tempsJoue;     // played time of the previous block
    int32_t *blocMaitre;   // 'FXFT', frames x 2
    int32_t *blocSortie;   // 'FXFO', frames x output channels
    std::atomic<uint16_t> suspension;
};
MoteurRendu *GetMoteurRendu(void);
// Raise and lower the renderer's suspension counter (not below 0).
void SuspendRenduNumerique(void);
void ReprendRenduNumerique(void);

Boolean PrepareRenduNumerique(PartitionHdl partition, ConfigNumerique *config);
// Frees the channel array and the master and output blocks (the channels'
// own buffers must be freed first).
void LibereBlocsMoteur(void);
void PrepareEffetsMaitre(int32_t frequence, int16_t canaux);
void LibereEffetsMaitre(void);
void MajEffetsMaitre(uint32_t frequence);
void RemetNiveauxMaitre(void);
// The largest absolute sum of the staff channels (18-bit mixing scale)
// since the reset, as a percentage of full scale.
void RazCretesMixage(void);
int32_t GetCretesMixage(void);
void LitNiveauxMaitre(int16_t *niveau, int16_t *crete);
void AppliqueReverb(const int32_t *source, int32_t frames, int16_t canaux, int32_t *bloc, int32_t *destination);
void NiveauxEgaliseurDefaut(ReglagesPostTraitement *r);
// Meter levels (0..255 a side) of a staff, or of the whole score without
// one; left and right start from `extra1`. 0 when there is nothing to
// measure. Main thread, read while the timer thread renders.
Boolean NiveauxSortie(PartitionHdl partition, PorteeHdl portee, int16_t *gauche, int16_t *droite, int16_t *extra1,
                      int16_t *extra2);

// The master block steps for `frames` frames of the channel buffers (already
// at the output rate), written as PCM into `sortie` in the settings' format.
void MixeBlocMaitre(int32_t frames, const ConfigNumerique *config, uint8_t *sortie);
// A render that keeps its mix: while a sink is set, each master block hands
// its speaker-placed samples (n of them, `frames` frames), taken before the
// master volume, to the sink and forms no PCM. TermineBlocMaitre runs the
// rest of such a block later (master volume, limiter, PCM; the samples are
// changed in place): blocks kept in order and finished in order give the
// bytes the same blocks mixed straight through at the volume then in force
// would have given. Main thread, offline renders only.
typedef void (*PuitsBlocMaitre)(const int32_t *echantillons, int32_t n, int32_t frames);
void SetPuitsBlocMaitre(PuitsBlocMaitre puits);
void TermineBlocMaitre(int32_t *echantillons, int32_t n, int32_t frames, const ConfigNumerique *config,
                       uint8_t *sortie);

struct DocumentModele;
// The output of the played document follows its master volume.
void AppliqueVolumePostTraitement(DocumentModele *document);
