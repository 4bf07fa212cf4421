// Staff effect automation: the effect marks of a staff and its
// instrument's effect block compiled, in playing order, into a time-ordered
// list of parameter changes of the staff's effect channel (with glides from
// one mark to the next), and the per-block update of a channel from that
// list and from the staff's parameter curves. Compilation runs on the main
// thread while channels are set up; the update runs inside the renderer.
#pragma once

#include "PresetsFx.h"
#include "TeloTypes.h"

struct CanalEffets;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The effect block of a mark or an instrument.
typedef ParamFx ParamEffet;

#pragma pack(push, 2)
struct ChangementEffet {
    uint32_t temps;     // play position in ticks
    uint16_t cible;     // offset of the CanalEffets field written
    uint8_t flottant;   // the value is a float's bit pattern
    uint32_t valeur;
    uint16_t largeur;   // 1, 2, 4, or a multiple of 4: a run of words
};
#pragma pack(pop)
static_assert(sizeof(ChangementEffet) == 14, "a scheduled effect change is 14 bytes");

// The tests of ChercheMarqueEffetSuivante.
enum TestMarqueEffet {
    kTestFrequence,
    kTestResonance,
    kTestBasse,
    kTestAigu,
    kTestGain,
    kTestEgaliseur, // the eleven stage gains then the master gain
    kTestPan
};
enum { kNbValeursTestEffet = 12, kPleineEchelleEffets = 131072 };

// Conversions of mark and curve values into channel parameters at an
// output rate.
uint32_t CoefficientFrequence(int32_t hz, int32_t frequence);
int32_t CoefficientResonance(int32_t q, int32_t frequence);
int32_t PositionPan(int32_t p);
int32_t RetardEchantillons(int32_t microsecondes, int32_t frequence);

void ProgrammeChangementEffet(PartitionHdl partition, uint32_t temps, CanalEffets *canal, uint16_t cible,
                              uint32_t valeur, uint16_t largeur, uint8_t flottant);
void CompileMarqueEffet(PartitionHdl partition, PorteeHdl portee, int32_t temps, const ParamEffet *bloc);
// Compiles the staff's instrument block and marks (channel 0 and the
// preview instrument without a staff); -1.
int32_t PrepareAutomationPortee(PartitionHdl partition, PorteeHdl portee);
int32_t ChercheMarqueEffetSuivante(PartitionHdl partition, PorteeHdl portee, int32_t temps, TestMarqueEffet test,
                                   int32_t *valeur);
void AvanceAutomationCanal(int32_t maintenant, CanalEffets *canal);

// The peaks of a block of interleaved stereo samples (mixing scale), read
// on every fourth frame, as 0..255 per side; the extras come back as 0.
void NiveauxCreteBloc(const int32_t *bloc, int32_t frames, int16_t *gauche, int16_t *droite, int16_t *extra1,
                      int16_t *extra2);
void LibereCanauxEffets(void);
