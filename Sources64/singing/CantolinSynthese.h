// The phrase synthesis driver: a sung staff's rendering job (the
// synthesiser set up for its voice, the phrases prepared into fragment
// segments) and the synthesis of one segment, at most 46 frames of 44
// samples a call, each frame's 22 formant parameters shaped by the
// transitions from the previous fragment and into the next, then given
// pitch, glide, vibrato and envelope by the frame expression. Main thread,
// or the timer thread inside the audio-data lock (one step at a time).
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct Chanteur;
struct DescripteurVibrato;
struct FragmentVoix;
struct NoteChantee;
struct ParamVoix;
struct Portee;
typedef Portee **PorteeHdl;
struct SegmentChant;
struct TacheChant;

enum { kTramesParAppelChant = 46, kEchantillonsTrameChant = 44 };

// One (value, duration in frames) point of each of the 22 parameters.
struct PointTransition {
    float valeur;
    float duree;
};

// Appends the staff's job to the job list; its singer count, 0 on failure
// (no voice data: reported; no phrase to sing).
int32_t PrepareTacheChant(PorteeHdl portee, const ParamVoix *voix, int16_t langue, NoteChantee *notes, int32_t nb);
// Sets the synthesiser's rate, frame size, gain, clipping and open ratio for
// the voice.
void InitSynthetiseurChant(const ParamVoix *voix);
// Synthesises up to 46 frames of the segment into `sortie` (written over in
// write mode, added with saturation otherwise); the samples produced.
int32_t SynthetiseVoix(TacheChant *tache, Chanteur *chanteur, Boolean ecrit, SegmentChant *segment, int16_t *sortie,
                       Boolean avantDebut);
void CalculeTransitionFragment(const FragmentVoix *a, const FragmentVoix *b, int16_t mode, PointTransition *points,
                               float vitesse, float forcee);
// The current note of the syllable being synthesised: its pitch (Hz, 0 none),
// velocity, descriptors and glide; its length in ms, 0 when none.
int32_t SuitNoteSegment(float *hauteur, float *velocite, const DescripteurVibrato **vibrato,
                        const DescripteurVibrato **tremolo, int16_t *glissando);
// One frame (44 samples) of spectral fragment `fragment` at frame t of the
// d the segment holds, for the singer at f0 Hz and the gain given, cross-
// faded into `suivant` when it is spectral too; written over or added with
// saturation. The singer's spectral state must exist (PrepareEchantillonsChanteur);
// without it the frame is silent.
void RenduFrameEchantillons(TacheChant *tache, Chanteur *chanteur, const FragmentVoix *fragment,
                            const FragmentVoix *suivant, int32_t t, int32_t d, float f0, float gain, int16_t *sortie,
                            Boolean ecrit);
// Gives the singer the spectral synthesis state its job's voice needs (none
// when the voice has no spectral fragment); false when memory runs out.
// Main thread: the step never allocates.
Boolean PrepareEchantillonsChanteur(TacheChant *tache, Chanteur *chanteur);
void LibereEchantillonsChanteur(Chanteur *chanteur);
// The job list (TacheChant records, step 0).
struct Darray *GetTachesChant(void);
