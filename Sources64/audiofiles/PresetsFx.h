// Effect chains: the parameter block `ParamFx` that reaches the playback
// engine and the effect record `ObjetFX` (a chain with its name, comment,
// caption style, extent and icon) that is an effect mark on a staff, a
// preset and an effect block of the native score file. Plain records, held
// in handles by their owners; main thread only.
#pragma once

#include "BreDocumentModele.h"
#include "BreStyleTexte.h"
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

// ---------------------------------------------------------------------------
// Presets: ".fx" files and 'FXpr' blocks in the keyword text format.

struct Partition;
typedef Partition **PartitionHdl;

// Keyword handlers: each receives the token just read and the record (an
// `ObjetFX` for the first, the group's `ParamFx` for the others) and
// returns true so that the block read goes on.
Boolean TraiteMotCleFx(const char *mot, void *fx);
Boolean TraiteBlocResonateurFixe(const char *mot, void *param);
Boolean TraiteBlocResonateurLFO(const char *mot, void *param);
Boolean TraiteBlocWah(const char *mot, void *param);
Boolean TraiteBlocDistorsion(const char *mot, void *param);
Boolean TraiteBlocOverdrive(const char *mot, void *param);
Boolean TraiteBlocFlanger(const char *mot, void *param);
Boolean TraiteBlocEqualizer(const char *mot, void *param);
Boolean TraiteBlocPanningFixe(const char *mot, void *param);
Boolean TraiteBlocPanningLFO(const char *mot, void *param);
Boolean TraiteBlocReverbDelai(const char *mot, void *param);
Boolean TraiteBlocReverbDelaiMult(const char *mot, void *param);
Boolean TraiteBlocReverb(const char *mot, void *param);

// Reads a preset file into the record (keys the file lacks keep the
// record's values, but for the multiband levels, which become 0); true
// when the file could be opened.
Boolean LitFichierFx(const char *chemin, ObjetFX *fx);
// Searches the current folder tree, depth first, for a file of that name
// (case ignored, extension included) and reads it; true when one was read.
Boolean ChercheEtLitFx(const char *nom, ObjetFX *fx);
// The same in the effects folder; the current folder is kept.
Boolean ChargeFxParNom(const char *nom, ObjetFX *fx);
// A "DebutParamFx" block held in a handle (an instrument sound's 'FXpr'),
// read over the defaults.
Boolean LitParamFxHandle(Handle h, ParamFx *param);

// Writers to the current keyword stream; false when a write failed.
Boolean EcritParamFxCfg(const ParamFx *param);
Boolean EcritBlocFx(const ObjetFX *fx);
// Writes the preset as the file chemin through a temporary file beside it,
// renamed over it once every write and the close succeeded; true when
// written.
Boolean EcritFichierFx(const char *chemin, const ObjetFX *fx);
// The name proposed for saving a preset: the first 25 characters of its
// name with the extension "fx", else a numbered "effect.fx".
void NomProposeFx(const ObjetFX *fx, char *nom, size_t taille);

// After a MIDI import: the preset of each staff's sound (resource file
// "MidiFx.rsrc", 'Fxfl' by sound number) as an effect mark the score
// does not show, the voice reverb on sung staves; with `postProduction`,
// the import's post-processing settings.
void AppliqueFxImportMidi(PartitionHdl partition, Boolean postProduction);

enum {
    kTypeFxfl = TELO_FOURCC('F', 'x', 'f', 'l'),
    kIconeFxDefaut = 627
};
