// The sound card's input shared by three features: the level meter of the
// sample recording dialog, the capture of an instrument sample, and note
// entry by singing or playing (pitch input, 11025 Hz 8-bit). One input mode
// at a time; each feature has a start, an idle step and a stop. The capture
// device itself belongs to the sound layer (AlsaEntreePCM.h). Main thread.
#pragma once

#include "TeloTypes.h"

enum {
    kModeEntreeAucun = 0,
    kModeEntreeVuMetre = 1,
    kModeEntreeSample = 2,
    kModeEntreeHauteur = 3,
    kFramesTamponHauteur = 512,
    kFramesTamponVuMetre = 1024
};

// Level meter: 44100 Hz, 16 bits, two buffers of 1024 frames. Start is
// false (mode unchanged) when the device cannot be prepared; the level is
// 0..256, 0 outside the meter mode.
Boolean StartVuMetre(void);
int16_t GetNiveauVuMetre(void);
void StopVuMetre(void);
// The peak of a full meter buffer: over its first 1024 bytes from the
// second sample on, the largest |s| >> 8 (16 bits, signed) or |u - 128|
// (8 bits, unsigned).
int16_t PicTamponVuMetre(const uint8_t *donnees, int16_t bits);

// Sample capture into one buffer of at most `tailleMax` bytes at the packed
// rate. Idle gives the bytes captured so far (estimated from the ticks while
// the buffer fills, never above the maximum); stop copies them into
// `destination` and returns their number.
Boolean StartGetSample(int32_t tailleMax, int16_t bits, uint32_t frequence);
int32_t IdleGetSample(void);
int32_t StopGetSample(void *destination);
// The data of capture buffer 0.
void *GetBufferEntreeNumerique(void);

// Pitch input: capture at the packed rate `*frequence` with 8-bit samples,
// two buffers of 512 frames; `*bits` receives 8. Idle waits for the
// current buffer to fill, but never longer than two buffer lengths: then
// it returns null and the caller goes on with its events. Otherwise it
// gives the buffer's 512 unsigned samples and its index; the data stays
// valid until the next call.
Boolean StartGetFreq(uint32_t *frequence, uint16_t *bits);
const uint8_t *IdleGetFreq(int16_t *index);
void StopGetFreq(void);

int32_t GetModeEntreeAudio(void);
