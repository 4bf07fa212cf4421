// The platform's speech synthesis, through the eSpeak NG command when it is
// installed: its voices, and text spoken in the background by the chosen
// voice at the chosen rate, pitch and volume. Without it every call reports
// that it is not supported (-50) and there are no voices.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum { kWinterSpeechTextSize = 256 }; // each of the four texts of a voice

int32_t SystemDependantSpeechStub(const char *text);
int32_t SystemDependantSpeakTextToFile(const char *fileName, const char *text);
int32_t SystemDependantIsSpeaking(void);
int16_t SystemDependantCountVoices(void);
// texts: four consecutive 256-byte texts (name, lname, rname, demo).
int32_t SystemDependantGetVoiceInfo(int16_t voice, char *texts, int16_t *gender, int16_t *age, int16_t *pitch,
                                    int16_t *language);
int32_t SystemDependantSetVoice(int16_t voice);
int32_t SystemDependantSetSpeechPitch(float hertz);
int32_t SystemDependantSetSpeechPitchOffset(float relative);
float SystemDependantGetSpeechPitch(void);
int32_t SystemDependantSetSpeechProperty(float value);
float SystemDependantGetSpeechProperty(void);
int32_t SystemDependantSetSpeechRate(float wordsPerMinute);
float SystemDependantGetSpeechRate(void);
int32_t SystemDependantSetSpeechVolume(float volume);
float SystemDependantGetSpeechVolume(void);
int32_t SystemDependantEndSpeechSetup(void);
Handle SystemDependantSpeakToSound(const char *text, uint32_t *rate, uint8_t *stereo, int16_t *bits, uint8_t *signed8);

} // extern "C"
