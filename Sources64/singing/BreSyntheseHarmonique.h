// The sound of spectral voice fragments: an additive bank of up to 150
// harmonics per choir voice, the 44-sample blocks that pick a fragment's
// spectrum frame, cross-fade it into the next fragment and warp it by the
// voice's formants, the breath before a phrase, and the voice definition
// file that gives recorded fragments their lengths and mixing points.
// Sample rate 44,100 Hz, signed 16-bit samples. Main thread only (the
// cosine table, the envelopes and the definition table are process-wide).
#pragma once

#include "ParamVoix.h"
#include "TeloTypes.h"

#include <stdint.h>

struct BaseVoix;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kNbHarmoniques = 150,
    kEchantillonsBlocChant = 44,  // one block, about a millisecond
    kTailleEnveloppeChant = 256,  // entry b stands for b x 44100/512 Hz
    kTailleTamponEnveloppe = 4096,
    kTailleTableCosinus = 16384,
    kNbDefinitionsVoix = 1000,
};

// The oscillators of one choir voice.
struct BancOscillateurs {
    uint16_t initialise;                 // 0 until given its start values
    float amplitude[kNbHarmoniques];
    int32_t increment[kNbHarmoniques];   // per sample, 2^-30 of a period
    uint32_t phase[kNbHarmoniques];      // 30 bits
    float poidsJitter[kNbHarmoniques];
    uint32_t derniereRespiration;        // output position of the last breath
    float facteurLevres;                 // 0: not started
};

// One choir voice's synthesis state.
struct VoixChoeur {
    int32_t frequence;       // hundredths of Hz
    float effort;
    ParamVoix voix;          // copy of the staff's record (its list not owned)
    uint8_t formantChanteur; // the note being sung enables the singer's formant
    BancOscillateurs banc;
};

// Where a singer's samples go: `ecrit` stores n samples at `position` and
// answers how many it took.
typedef int32_t (*EcritureChant)(void *contexte, uint32_t position, const int16_t *echantillons, int32_t n);

// A singer: its voice, the staff it sings for, its output position in
// samples and its choir voices (at least one).
struct EtatChanteur {
    BaseVoix *base;
    PorteeHdl portee;
    uint32_t position;
    int16_t nbVoixChoeur;
    VoixChoeur *voixChoeur;
    EcritureChant ecrit;
    void *contexte;
};

// What a breath reads of the phrase that follows it: its note count and its
// first note (son at least 1 for a sounding note, frequence in Hz).
struct NotePhraseChant {
    int16_t son;
    float frequence;
};
struct PhraseChant {
    int32_t nbNotes;
    const NotePhraseChant *notes;
};

// --- The engine's output state -------------------------------------------
// The output gain of the rendering (amplificationVoix x 0.85 once set up)
// and the count of blocks since the sound began (reset by silence).
void SetGainSortieChant(float gain);
float GetGainSortieChant(void);
void SetBlocsDepuisSonChant(int32_t n);
int32_t GetBlocsDepuisSonChant(void);
// Writes samples at the singer's output position, which advances by what
// the output took; false on a short write.
Boolean EcritEchantillonsChant(EtatChanteur *chanteur, const int16_t *echantillons, int32_t n);
// Writes n blocks of silence (n below 1: nothing) and restarts the count of
// blocks since the sound began.
void EcritSilenceChant(EtatChanteur *chanteur, int32_t n);

// --- Oscillator bank -----------------------------------------------------
// Makes the shared cosine table when it is missing; false when it cannot be
// allocated (reported once; the synthesisers then write silence).
Boolean PrepareTablesSynthese(void);
void LibereTablesSynthese(void);
// The bank's start values (random phases from rand()), its mark set.
void InitBancOscillateurs(BancOscillateurs *banc);
void LibereBancOscillateurs(BancOscillateurs *banc);
// Advances the bank by `count` samples (at least 1) towards the envelope
// (at least 176 readable entries, 256 summed) at fundamental f0 (Hz); the
// samples replace or are added to `sortie`, clipped to 16 bits.
void SynthetiseOscillateurs(const VoixChoeur *voix, BancOscillateurs *banc, const float *enveloppe,
                            int16_t *sortie, int32_t count, Boolean remplace, float f0, float effort,
                            float jitter);
// The breath variant: 44 samples written from the breath envelope.
void SynthetiseOscillateursBloc(const VoixChoeur *voix, BancOscillateurs *banc, int16_t *sortie, float f0);

// --- Spectral blocks -----------------------------------------------------
// Synthesises `count` samples of fragment A at block `position` of its
// `longueur` blocks, cross-faded into B over the last `transition` blocks
// (from the fragments when 0 or below). With a base, the indices (-1 none)
// designate A and B among its fragments. gain is the effort times the
// output gain.
void SynthetiseBlocSpectral(const BaseVoix *base, VoixChoeur *voix, BancOscillateurs *banc, FragmentVoix *a,
                            int32_t indexA, FragmentVoix *b, int32_t indexB, int32_t position, int32_t longueur,
                            int32_t transition, int16_t *sortie, int32_t count, Boolean remplace, float f0,
                            float gain);
// Warps the working envelope into `destination` (256 entries) along the
// voice's formant map, its low formants scaled by f.
void DeformeEnveloppeFormants(const VoixChoeur *voix, float *destination, float f);
// The module's envelopes: the working one, the warped one of A (also the
// breath envelope) and that of B; kTailleTamponEnveloppe entries each.
float *GetEnveloppeTravail(void);
float *GetEnveloppeRespiration(void);

// --- Breaths -------------------------------------------------------------
// Fills a gap of n blocks before the phrase with the voice's "ASP" breath,
// stretched to fit and padded with silence in front of it.
void SynthetiseRespiration(const PhraseChant *phrase, EtatChanteur *chanteur, int32_t n);

// --- Voice definition file -----------------------------------------------
// One fragment of voice.txt.
struct DefinitionFragmentVoix {
    char nom[255];
    char wav[781];
    int32_t Start;
    int32_t Length;
    int32_t FFTSize;
    int32_t WindowSize;
    int16_t Volume;
    int16_t Smooth;
    int16_t Harmonic;
    int32_t Split;
    int32_t MixIn;
    int32_t MixOut;
    int32_t Shrink;
    int32_t Stretch;
};
// Reads voice.txt of the settings folder and gives the plosive and
// diphthong fragments of the voice their lengths and mixing points; a voice
// of formant frames is left alone. The file's first 1000 fragments count.
void LitDefinitionsVoix(BaseVoix *base);
Boolean TraiteMotDefinitionVoix(const char *jeton);
// The definitions read by the last load.
int32_t GetNbDefinitionsVoix(void);
const DefinitionFragmentVoix *GetDefinitionVoix(int32_t i);
