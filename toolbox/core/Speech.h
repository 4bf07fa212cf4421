// The speech front end between the application (the singing synthesiser and
// the voice dialog) and the platform's speech synthesis: the voice table,
// voice search, pitch settings with fallbacks, and spoken text turned into
// trimmed samples fitted to a duration. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

struct TeloVoice {
    char *name; // private copies ('astr')
    int16_t gender;
    int16_t age;
    int16_t pitch; // hertz
    int16_t language;
    char *lname;
    char *rname;
    char *demo;
};

enum { kTeloNoVoice = -1 };

int32_t TeloSpeakText(const char *text);
int32_t TeloSpeakTextToFile(const char *fileName, const char *text);
int32_t TeloIsSpeaking(void);
float TeloGetSpeechPitch(void);
int32_t TeloSetSpeechProperty(float value);
float TeloGetSpeechProperty(void);
int32_t TeloSetSpeechRate(float wordsPerMinute);
float TeloGetSpeechRate(void);
int32_t TeloSetSpeechVolume(float volume);
float TeloGetSpeechVolume(void);

int16_t TeloCountVoices(void);
// Texts are written cut to 255 characters into 256-byte buffers.
int16_t TeloGetVoiceInfo(int16_t n, char *name, int16_t *gender, int16_t *age, int16_t *pitch, int16_t *language,
                         char *lname, char *rname, char *demo);
int32_t TeloSetVoice(int16_t n);
int16_t TeloGetVoice(void);
int16_t TeloFindVoice(const char *namePattern, const char *lname, const char *rname, int16_t gender, int16_t minAge,
                      int16_t maxAge, uint16_t occurrence);
float TeloGetVoicePitch(void);

int32_t TeloSetSpeechPitch(float hertz);
int32_t TeloSetSpeechPitchOffset(float relative);
void TeloResetSpeech(void);

Handle TeloSpeakToSound(const char *text, Boolean trimEnd, uint32_t *rate, uint8_t *stereo, int16_t *bits,
                        uint8_t *signed8);
Handle TeloSpeakToSoundInTime(const char *text, int32_t targetMs, uint32_t *rate, uint16_t *bits, float rateA,
                              float rateB);
// direction 1 scans forward, any other value backward; bits 0 means 32-bit
// floats. 0 for silence, no frames or an unknown depth.
int32_t TeloFindSoundLimit(const void *samples, int16_t direction, int32_t frames, int16_t bits, uint8_t stereo,
                           uint8_t signed8);

} // extern "C"
