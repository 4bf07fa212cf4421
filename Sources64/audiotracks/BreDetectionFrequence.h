// Note input by singing or playing into a microphone: the pitch-detection
// driver behind the note-input table (kind 1). Each 512-sample buffer of
// the 11025 Hz 8-bit input goes through an integer FFT; its partials are
// followed from buffer to buffer, overtones are grouped under their
// fundamental, and each group that stops sounding becomes a note-on and a
// note-off event. Main thread, inside the caller's idle processing.
#pragma once

#include "TeloTypes.h"

struct DriverEntreeMidi;

enum { kNbPistesFrequence = 50, kTailleAnneauFrequence = 512 };

// Fills the driver's operations; true.
Boolean InstalleDriverEntreeFrequence(DriverEntreeMidi *driver);

// One detection step (waits for the next capture buffer, at most two
// buffer lengths); 1, or 0 when the event ring overflowed in the step.
int16_t DetecteFrequence(void);

// The fixed-point twiddle entry k (cos and sin x 1024).
void GetTwiddleFrequence(int16_t k, int32_t *cosinus, int32_t *sinus);
// The note nearest to a frequency in tenths of hertz, and that note's
// frequency in hertz.
int16_t NoteDeFrequence(int32_t dixiemesHz, double *frequenceNote);
