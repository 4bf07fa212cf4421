// Effect chains: the parameter block `ParamFx` that reaches the playback
// engine and the effect record `ObjetFX` (a chain with its name, comment,
// caption style, extent and icon) that is an effect mark on a staff, a
// preset and an effect block of the native score file. Plain records, held
// in handles by their owners; main thread only.
#pragma once

#include "BreDocument.h"
#include "BreStyles.h"
#include "TeloTypes.h"

#include <stddef.h>

enum {
    kTailleNomFx = 200,
    kTailleIconeFx = 1024,      // 32 x 32 palette indexes, rows top to bottom
    kTailleCouleursFx = 1024,   // 256 entries: red, green, blue, used flag
    kNbBandesFx = 11            // band i centred on 32 x 2^i Hz
};

// Activities: 0 off, 1 kept but without a group of its own, 2 and above a
// variant. Stored as 16-bit values, held as 32-bit ones. The smooth fields
// are 8-bit flags; every other parameter is a signed 16-bit value.
#pragma pack(push, 2)
struct ParamFx {
    int32_t activiteResonateur;
    int16_t fixeFrequence;
    uint8_t fixeFrequenceLisse;
    int16_t fixeResonance;
    uint8_t fixeResonanceLisse;
    int16_t fixeGain;
    int16_t lfoFrequence;
    int16_t lfoFrequenceMin;
    int16_t lfoFrequenceMax;
    int16_t lfoResonance;
    uint8_t lfoResonanceLisse;
    int16_t lfoGain;
    int16_t lfoPeriode;
    uint8_t lfoSens;
    int16_t wahFrequenceMin;
    int16_t wahFrequenceMax;
    int16_t wahVolumeMin;
    int16_t wahVolumeMax;
    int16_t wahResonance;
    uint8_t wahResonanceLisse;
    int16_t wahGain;

    int32_t activiteDistorsion;
    int16_t distorsionPuissance;
    int16_t distorsionGain;
    int16_t distorsionTone;
    int16_t overdrivePuissance;
    int16_t overdriveGain;
    int16_t overdriveTone;

    int32_t activiteFlanger;
    int16_t flangerDelaiMin;
    int16_t flangerDelaiMax;
    int16_t flangerPeriode;
    int16_t flangerPuissance;

    int32_t activiteEqualizer;
    uint8_t graveAiguLisse;
    uint8_t gainLisse;
    int16_t equalizerGain;
    int16_t grave;
    int16_t aigu;
    int16_t limiter;
    int16_t multiBandeGain;
    int16_t multiBandeNiveaux[kNbBandesFx];

    int32_t activitePanning;
    int16_t stereo;
    int16_t fading;
    uint8_t stereoLisse;
    int16_t lfoStereo;
    int16_t lfoStereoMin;
    int16_t lfoStereoMax;
    int16_t lfoFadingMin;
    int16_t lfoFadingMax;
    int16_t lfoPanningPeriode;
    uint8_t lfoPanningSens;

    int32_t activiteReverb;
    int16_t delaiTemps;
    int16_t delaiPuissance;
    uint8_t delaiPingPong;
    int16_t delaiMultTemps;
    int16_t delaiMultPuissance;
    uint8_t delaiMultPingPong;
    int16_t reverbTemps;
    int16_t reverbPuissance;
    uint8_t reverbPingPong;
};
#pragma pack(pop)
static_assert(sizeof(ParamFx) == 156, "an effect parameter block is 156 bytes");

// The extent holds the mark's start and end time in ticks (left, right) and
// its vertical range relative to the staff (top, bottom); the offsets move
// it further, in the same units. The colour table precedes the icon here;
// the native file stores them the other way round.
#pragma pack(push, 2)
struct ObjetFX {
    char nom[kTailleNomFx];
    char commentaire[kTailleNomFx];
    StyleTexte style;
    LongRect etendue;
    int16_t decalageX;
    int16_t decalageY;
    uint8_t affiche;             // 0 for the marks a MIDI import adds
    uint8_t couleurs[kTailleCouleursFx];
    uint8_t icone[kTailleIconeFx];
    ParamFx parametres;
    uint8_t selection;           // run-time only, never stored
    uint8_t reserve[7];
    uint64_t lienExecution;      // run-time link of the marks' owner; never stored nor copied
};
#pragma pack(pop)
static_assert(sizeof(ObjetFX) == 2656, "an effect record is 2656 bytes");
static_assert(offsetof(ObjetFX, parametres) == 2484, "the parameter block follows the icon");
static_assert(offsetof(ObjetFX, lienExecution) % 8 == 0, "the run-time link is 8-byte aligned");
