// No speech engine on this platform: every call answers "not supported".
#include "WinterSysSpeech.h"

namespace {
const int32_t kNotSupported = -50;
}

extern "C" {

int32_t SystemDependantSpeechStub(const char *) { return kNotSupported; }
int32_t SystemDependantSpeakTextToFile(const char *, const char *) { return kNotSupported; }
int32_t SystemDependantIsSpeaking(void) { return 0; }
int16_t SystemDependantCountVoices(void) { return 0; }
int32_t SystemDependantGetVoiceInfo(int16_t, char *, int16_t *, int16_t *, int16_t *, int16_t *) { return kNotSupported; }
int32_t SystemDependantSetVoice(int16_t) { return kNotSupported; }
int32_t SystemDependantSetSpeechPitch(float) { return kNotSupported; }
int32_t SystemDependantSetSpeechPitchOffset(float) { return kNotSupported; }
float SystemDependantGetSpeechPitch(void) { return 0.0f; }
int32_t SystemDependantSetSpeechProperty(float) { return kNotSupported; }
float SystemDependantGetSpeechProperty(void) { return 0.0f; }
int32_t SystemDependantSetSpeechRate(float) { return kNotSupported; }
float SystemDependantGetSpeechRate(void) { return 0.0f; }
int32_t SystemDependantSetSpeechVolume(float) { return kNotSupported; }
float SystemDependantGetSpeechVolume(void) { return 0.0f; }
int32_t SystemDependantEndSpeechSetup(void) { return 0; }
Handle SystemDependantSpeakToSound(const char *, uint32_t *, uint8_t *, int16_t *, uint8_t *) { return nullptr; }

} // extern "C"
