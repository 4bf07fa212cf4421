// Short sounds through ALSA PCM for the toolbox: the Sound Manager's
// buffers, the system beep and WAV images held in memory. One sound plays at
// a time, written out before the call returns or fed in the background.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Set while the background feeder runs, so that it never nests.
extern volatile uint8_t isInCallBack;

// 16-bit samples signed little-endian, 8-bit unsigned, channels interleaved.
// 1 when played or started, 0 on failure.
int32_t WinterSysPlaySound(const void *data, int32_t channels, int32_t sampleRate, int32_t frames,
                           int32_t bitsPerSample, int32_t asynchronous);
void WinterSysStopSound(void);
// Negative on failure with the reason in errorText (at least 256 bytes), 0
// when opened, 1 when a sound is already playing.
int32_t WinterSysOpenSoundOutput(int32_t sampleRate, int32_t channels, int32_t bits,
                                 char *errorText);
// Plays "beep.brt" (raw 16-bit mono at 44100 Hz) on the given device, or on
// the hardware settings' one for null; true when the device took the
// parameters.
Boolean WinterSysBeep(const char *deviceName);

int32_t SystemDependantStopSound(void);
// Plays the samples of a complete WAV image; 1 in every case.
int32_t SystemDependantPlaySound(const void *wavData, int32_t size, int32_t asynchronous);
// Plays a WAV file whose name ends in "wav" (any case); 0 for other names
// and for files that cannot be read, else 1.
int32_t SystemDependantPlaySoundFile(const char *path, int32_t asynchronous);
int32_t SystemDependantBeep(int16_t unused);

// The application's hook: the ALSA name of the digital output device its
// hardware settings chose. Absent in a program of the toolbox alone, and
// an empty name, mean "default".
char *TeloGetDigitalOutputDevice(void) __attribute__((weak));

} // extern "C"
