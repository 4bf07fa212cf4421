// The singer's frame expression: before each frame is synthesised, the glide
// between notes, random jitter of pitch, formants and volume, vibrato and
// tremolo, formant tuning for high notes, the note's envelope, volume as
// decibel offsets, an amplitude flutter and the staff's pitch curve. Times
// are counted in frames of 44 samples at 44 100 Hz. Main thread only.
#pragma once

#include "CantolinTaches.h"

enum { kNbCentsTable = 800, kNbPourcentsTable = 201 };

// The frequency ratio of k - 400 cents; the decibels of k percent.
extern float TableCents[kNbCentsTable];
extern float TablePourcentDB[kNbPourcentsTable];

// Recomputes the glide coefficients when the note's length (ms) changed;
// `glissando` negative for the voice's automatic glide, else its percent.
void CalculeCoeffsGlissando(ExpressionChant *e, int32_t longueurNote, int16_t glissando);
// Advances the singer's envelope by one frame for a fragment of `type`.
void AvanceEnveloppe(Chanteur *c, int32_t type, uint8_t hauteurAttaque, float velocite, float *amplitude,
                     float *facteurHauteur);
// Modulates the frame in place; `position` is the frame's first sample in
// the phrase, `cible` the note's pitch in Hz (negative: keep the frame's F0),
// `volume` in percent.
void AppliqueExpressionTrame(const TacheChant *tache, ExpressionChant *e, ParamFormants *t, int32_t position,
                             const DescripteurVibrato *vibrato, const DescripteurVibrato *tremolo, float cible,
                             float volume);
float MsVersTrames(float ms);
float TramesVersMs(float trames);
