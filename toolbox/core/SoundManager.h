// The classic Sound Manager interface for short sounds: beeps, sampled
// 'snd ' resources and the command interface of sound channels. Every
// sampled sound becomes a complete WAV image handed to the platform; all
// channels share one command queue, pumped when a command is issued and on
// every pass of the platform event pump. Main thread.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum {
    nullCmd = 0,
    callBackCmd = 13,
    availableCmd = 24,
    volumeCmd = 46,
    bufferCmd = 81
};

enum {
    resProblem = -204,            // 'snd ' format other than 1 or 2
    badFormat = -206,             // compressed or unplayable samples
    notEnoughBufferSpace = -207,  // header beyond the handle, or no WAV made
    kSndPlatformRefused = -1
};

enum { stdQLength = 128 };

// param2 carries a handle, a pointer or a value.
struct SndCommand {
    uint16_t cmd;
    int16_t param1;
    int64_t param2;
};

struct SndChannel;
typedef void (*SndCallBackProcPtr)(SndChannel *channel, SndCommand *command);

struct SndChannel {
    SndChannel *nextChan;
    void *firstMod;
    SndCallBackProcPtr callBack;
    int64_t userInfo;
    int32_t wait;
    SndCommand cmdInProgress;
    int16_t flags;  // bit 0x4000: record allocated by SndNewChannel
    int16_t qLength;
    int16_t qHead;
    int16_t qTail;
    SndCommand queue[stdQLength];
};

struct SCStatus {
    uint32_t scStartTime;
    uint32_t scEndTime;
    uint32_t scCurrentTime;
    Boolean scChannelBusy;
    Boolean scChannelDisposed;
    Boolean scChannelPaused;
    Boolean scUnused;
    uint32_t scChannelAttributes;
    int32_t scCPULoad;
};

// Global sound level; 0 until InitSoundHp. With 0, SysBeep flashes the menu
// bar instead of sounding.
extern uint16_t SdVolume;

OSErr SndNewChannel(SndChannel **channel, int16_t synth, int32_t init,
                    SndCallBackProcPtr userRoutine);
OSErr SndDisposeChannel(SndChannel *channel, Boolean quietNow);
OSErr SndPlay(SndChannel *channel, Handle sndHandle, Boolean async);
OSErr SndDoCommand(SndChannel *channel, const SndCommand *command, Boolean noWait);
OSErr SndDoImmediate(SndChannel *channel, const SndCommand *command);
OSErr SndControl(int16_t id, SndCommand *command);
OSErr SndChannelStatus(SndChannel *channel, int16_t length, SCStatus *status);
// Advances the queue by one command; true when a sound was accepted.
Boolean TeloTraiteQueueSnd(OSErr *result);
void TeloFlushSndQueue(void);
// A WAV image of a 'snd ' handle (format 1 or 2, standard or extended
// header); null with the error in *error.
Handle TeloSndToWave(Handle sndHandle, OSErr *error);

void SysBeep(int16_t ticks);
int16_t GetSoundVol(int16_t *level);
void SetSoundVol(int16_t level);
void InitSoundHp(void);

// Writes a 70-byte format-2 'snd ' header (extended, host-order samples)
// for numBytes of samples that follow it; a null handle only gives the
// length.
OSErr SetupSndHeader(Handle sndHandle, int16_t numChannels, Fixed sampleRate, int16_t sampleSize,
                     OSType compressionType, int16_t baseNote, uint32_t numBytes,
                     int16_t *headerLen);

uint32_t SndSoundManagerVersion(void);
uint32_t SPBVersion(void);
uint32_t SndDispVersion(void);
uint32_t MACEVersion(void);

// Parts of the classic interface that have no counterpart here.
OSErr SndAddModifier(SndChannel *channel, void *modifier, int16_t id, int32_t init);
OSErr SndStartFilePlay(SndChannel *channel, int16_t fileRefNum, int16_t resourceNum,
                       int32_t bufferSize, void *buffer, void *selection, void *completion,
                       Boolean async);
OSErr SndPauseFilePlay(SndChannel *channel);
OSErr SndStopFilePlay(SndChannel *channel, Boolean quietNow);
OSErr SndManagerStatus(int16_t length, void *status);
void SndGetSysBeepState(int16_t *state);
OSErr SndSetSysBeepState(int16_t state);
OSErr SndPlayDoubleBuffer(SndChannel *channel, void *header);
void Comp3to1(const void *in, void *out, uint32_t count, void *inState, void *outState,
              uint32_t numChannels, uint32_t whichChannel);
void Exp1to3(const void *in, void *out, uint32_t count, void *inState, void *outState,
             uint32_t numChannels, uint32_t whichChannel);
void Comp6to1(const void *in, void *out, uint32_t count, void *inState, void *outState,
              uint32_t numChannels, uint32_t whichChannel);
void Exp1to6(const void *in, void *out, uint32_t count, void *inState, void *outState,
             uint32_t numChannels, uint32_t whichChannel);
void _StartSound(const void *synthRec, int32_t numBytes, void *completion);
void _StopSound(void);
int16_t SoundDone(void);

} // extern "C"
