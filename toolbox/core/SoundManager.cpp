// Sound Manager emulation. Commands of every channel go through one global
// queue; a bufferCmd's 'snd ' data is converted to a WAV image when issued,
// so the queue only ever holds WAV handles. The Sound Manager owns the
// current sound (the WAV handle playing) until the next one is accepted or
// sound is stopped. The queue calls take critical section 0; everything else
// runs on the main thread.
#include "SoundManager.h"

#include <string.h>

#include "ByteOrder.h"
#include "Memory.h"
#include "MenuSelect.h"
#include "TimeManager.h"
#include "WavFiles.h"
#include "WinterSysEvents.h"
#include "WinterSysSound.h"

namespace {

const OSType kTagSound = TELO_FOURCC('a', 'w', 's', '1');

// Kept in flags so that SndDisposeChannel frees just the records SndNewChannel allocated; a record
// supplied by the caller has the bit cleared.
const int16_t kChannelAllocatedHere = 0x4000;
const uint16_t kHostOrderMarker = 5822;  // in host byte order: samples need no swap
const uint8_t kStandardEncode = 0x00;
const uint8_t kExtendedEncode = 0xFF;
const int32_t kStandardSamples = 22;
const int32_t kExtendedSamples = 64;
const uint32_t kIntegerRateFlag = 0xF0000000u;
const int16_t kSetupHeaderLength = 70;
const int16_t kControlSynth = 3;

const int32_t kSilenceRate = 22050;
const uint32_t kSilenceFrames = 10;
const uint8_t kSilence8 = 0x80;

// One issued command, in the order of the queue element of the classic
// interface: the link comes first, as the queue calls require.
struct SndQueueElement {
    SndQueueElement *link;
    uint16_t reserved;
    SndCommand command;
    int16_t wait;  // 0 synchronous, else asynchronous
    SndChannel *channel;
};

// Shared by all channels, so a flush made for one of them also drops the commands of the others.
QHdr gQueue;
Handle gCurrentSound;  // WAV image playing, owned here
// Played for callBackCmd, whose callback runs once the platform accepts it, and by
// SndChannelStatus as a probe. It must not become gCurrentSound, because ReleaseCurrent would free
// it.
Handle gSilence;       // built-in silence, kept for the life of the process

SndQueueElement *Head() { return (SndQueueElement *)gQueue.qHead; }

// Unlinks the element before freeing it. withSound is false once the platform has accepted the
// sound, since HandleHead then keeps the WAV handle in gCurrentSound. Outside bufferCmd, param2 is
// not a handle owned by the queue and is left alone.
void DisposeElement(SndQueueElement *e, bool withSound)
{
    Dequeue((QElemPtr)e, &gQueue);
    if (withSound && e->command.cmd == bufferCmd && e->command.param2)
        DisposeHandleMem((Handle)e->command.param2);
    DisposePtrMem((Ptr)e);
}

void ReleaseCurrent()
{
    if (gCurrentSound)
        DisposeHandleMem(gCurrentSound);
    gCurrentSound = nullptr;
}

// Does its work once. A failure leaves gSilence null and the next SndNewChannel tries again; while
// it is null, HandleHead discards callback commands.
void MakeSilence()
{
    if (gSilence)
        return;
    uint32_t size = 0;
    Handle h = TeloCreateWavHdr(kSilenceRate, 8, 1, 1, kSilenceFrames, 0, 0, 0, &size);
    if (!h)
        return;
    uint8_t frames[kSilenceFrames];
    // 8-bit WAV samples are unsigned, so the resting level is 0x80 and not 0.
    memset(frames, kSilence8, sizeof frames);
    if (!TeloAppendPtrToHandle(frames, h, (Size)size)) {
        DisposeHandleMem(h);
        return;
    }
    gSilence = h;
}

// The handle and its block must both exist, which HandleHead checks first. True means the platform
// took the sound.
bool PlayWave(Handle wave, int16_t wait)
{
    return SystemDependantPlaySound(*wave, GetTailleHandle(wave), wait) != 0;
}

// kStepNext lets Pump go on with the following element. The other two end the pass and leave the
// rest of the queue for a later one; kStepRefused comes with an error.
enum PumpStep { kStepStop, kStepNext, kStepRefused };

// Handles the head element: a sound the platform accepts becomes current
// (or, for callBackCmd, the callback runs) and the element goes. A refused
// sound stays queued while another is current; otherwise it is dropped.
PumpStep HandleHead(OSErr *result)
{
    *result = noErr;
    SndQueueElement *e = Head();
    if (!e)
        return kStepStop;
    // Copied because the element is freed before the callback receives its command.
    SndCommand command = e->command;
    if (command.cmd == volumeCmd) {
        // The low 16 bits are divided by 32: a param2 of 0x0100 gives level 8, and values below 32
        // give 0.
        SdVolume = (uint16_t)((command.param2 & 0xFFFF) >> 5);
        DisposeElement(e, true);
        return kStepStop;
    }
    if (command.cmd != bufferCmd && command.cmd != callBackCmd) {
        DisposeElement(e, true);
        return kStepStop;
    }
    // A callback command plays the silence in place of a sound, so its callback waits its turn
    // behind the sounds queued before it.
    Handle sound = command.cmd == bufferCmd ? (Handle)command.param2 : gSilence;
    // Also catches a bufferCmd issued with a null param2, which Issue queues unconverted.
    if (!sound || !*sound) {
        DisposeElement(e, true);
        return kStepStop;
    }
    if (!PlayWave(sound, e->wait)) {
        if (gCurrentSound)
            return kStepStop;
        DisposeElement(e, true);
        *result = kSndPlatformRefused;
        return kStepRefused;
    }
    // Done only after acceptance: until then the previous WAV may still be in use.
    ReleaseCurrent();
    SndChannel *channel = e->channel;
    // Off the queue before the callback, which may issue commands itself.
    DisposeElement(e, false);
    if (command.cmd == callBackCmd) {
        if (channel && channel->callBack)
            channel->callBack(channel, &command);
    } else {
        gCurrentSound = sound;
    }
    return kStepNext;
}

// HandleHead resets the result at each step, so the value returned belongs to the last element
// handled, which need not be the command just issued.
OSErr Pump()
{
    OSErr result = noErr;
    while (HandleHead(&result) == kStepNext) {
    }
    return result;
}

// Common path of SndPlay, SndDoCommand and SndDoImmediate. The command is copied and the caller
// keeps its 'snd ' handle; the WAV made from it belongs to the queue element. When the conversion
// fails, its error is returned and nothing is queued.
OSErr Issue(SndChannel *channel, const SndCommand *command, int16_t wait)
{
    if (!command)
        return paramErr;
    SndCommand c = *command;
    if (c.cmd == bufferCmd && c.param2) {
        OSErr err = noErr;
        Handle wave = TeloSndToWave((Handle)c.param2, &err);
        if (!wave)
            return err;
        c.param2 = (int64_t)(intptr_t)wave;
    }
    SndQueueElement *e = (SndQueueElement *)NewPtrMemClear(sizeof(SndQueueElement), kTagSound);
    if (!e) {
        // The converted WAV has no owner yet, so it has to be freed here.
        if (c.cmd == bufferCmd && c.param2)
            DisposeHandleMem((Handle)c.param2);
        if (e)
            DisposePtrMem((Ptr)e);
        return noErr;  // dropped without a word, as a full queue would
    }
    e->command = c;
    e->wait = wait;
    e->channel = channel;
    Enqueue((QElemPtr)e, &gQueue);
    return Pump();
}

} // namespace

extern "C" {

uint16_t SdVolume;

// Walks the resource by offsets, checking each against the handle size before reading there. The
// source is only read, and the caller owns the WAV returned. The error is preset to the bounds
// error, which the plain null returns then report; other causes overwrite it.
Handle TeloSndToWave(Handle sndHandle, OSErr *error)
{
    OSErr dummy;
    if (!error)
        error = &dummy;
    *error = notEnoughBufferSpace;
    if (!sndHandle || !*sndHandle)
        return nullptr;
    int64_t size = GetTailleHandle(sndHandle);
    const uint8_t *p = (const uint8_t *)*sndHandle;
    if (size < 2) {
        *error = resProblem;
        return nullptr;
    }
    int64_t pos;
    uint16_t format = BE16(p);
    if (format == 1) {
        if (size < 4)
            return nullptr;
        // With one modifier pos is 10, and with one command after it the sound header starts at 10
        // + 2 + 8 = 20. A count read as negative moves pos below 4 and is refused by the check
        // that follows.
        pos = 4 + (int64_t)(int16_t)BE16(p + 2) * 6;  // modifiers, 6 bytes each
    } else if (format == 2) {
        pos = 4;  // after the reference count
    } else {
        *error = resProblem;
        return nullptr;
    }
    if (pos < 4 || pos + 2 > size)
        return nullptr;
    int16_t commands = (int16_t)BE16(p + pos);
    if (commands < 0)
        return nullptr;
    int64_t header = pos + 2 + (int64_t)commands * 8;
    // Guarantees that the encode byte at offset 20 can be read; the longer extended header is
    // checked once that byte is known.
    if (header + kStandardSamples > size)
        return nullptr;

    const uint8_t *h = p + header;
    uint8_t encode = h[20];
    uint32_t rateField = BE32(h + 8);
    int32_t channels, bits;
    uint32_t frames;
    int64_t samples;
    bool swap16 = false;
    if (encode == kStandardEncode) {
        channels = 1;
        bits = 8;
        frames = BE32(h + 4);
        samples = header + kStandardSamples;
    } else if (encode == kExtendedEncode) {
        if (header + kExtendedSamples > size)
            return nullptr;
        channels = (int32_t)(BE32(h + 4) & 0xFFFF);
        frames = BE32(h + 22);
        bits = (int16_t)BE16(h + 48);
        uint16_t marker;
        memcpy(&marker, h + 50, sizeof marker);
        // Unmarked 16-bit samples are big-endian, while WAV stores them little-endian. The marker
        // is compared in host order, just as SetupSndHeader stores it.
        swap16 = bits == 16 && marker != kHostOrderMarker;
        samples = header + kExtendedSamples;
    } else {
        *error = badFormat;
        return nullptr;
    }
    if (channels < 1 || (bits != 8 && bits != 16)) {
        *error = badFormat;
        return nullptr;
    }
    // The frame count comes from the resource: never copy more than the
    // handle holds.
    uint64_t available = (uint64_t)(size - samples) * 8 / ((uint64_t)channels * bits);
    // For example, 930 bytes of 16-bit stereo hold 930 * 8 / 32 = 232 whole frames, so a stated
    // count of 1000 is cut to 232.
    if (frames > available)
        frames = (uint32_t)available;
    // The field has two forms. Above 0xF0000000 the low 28 bits are the rate itself: 0xF000AC44
    // gives 44100. Otherwise it is 16.16 fixed point and the fraction is dropped: 0x56EE8BA3 gives
    // 22254.
    int32_t rate = rateField > kIntegerRateFlag ? (int32_t)(rateField & 0x0FFFFFFFu)
                                                : (int32_t)(rateField >> 16);

    uint32_t dataSize = 0;
    Handle wave = TeloCreateWavHdr(rate, (int16_t)bits, (int16_t)channels, channels == 1 ? 1 : 3,
                                   frames, 0, 0, 0, &dataSize);
    if (!wave)
        return nullptr;
    // Measured while the handle holds just the WAV header, because this is the offset where the
    // appended samples start and the swap needs it.
    Size headerSize = GetTailleHandle(wave);
    if (!TeloAppendPtrToHandle(*sndHandle + samples, wave, (Size)dataSize)) {
        DisposeHandleMem(wave);
        return nullptr;
    }
    if (swap16) {
        uint8_t *s = (uint8_t *)*wave + headerSize;
        // Testing i + 1 keeps the last pair inside the data if the byte count is odd.
        for (uint32_t i = 0; i + 1 < dataSize; i += 2) {
            uint8_t t = s[i];
            s[i] = s[i + 1];
            s[i + 1] = t;
        }
    }
    *error = noErr;
    return wave;
}

// A null *channel asks for a new record; otherwise the caller's own is used and only its flags and
// callback are touched. The silence is prepared first because callback commands depend on it.
OSErr SndNewChannel(SndChannel **channel, int16_t synth, int32_t init,
                    SndCallBackProcPtr userRoutine)
{
    (void)synth;
    (void)init;
    MakeSilence();
    if (!channel)
        return paramErr;
    if (!*channel) {
        *channel = (SndChannel *)NewPtrMemClear(sizeof(SndChannel), kTagSound);
        if (!*channel)
            return memFullErr;
        (*channel)->flags |= kChannelAllocatedHere;
    } else {
        // The caller's record stays the caller's, whatever its flags held.
        (*channel)->flags &= ~kChannelAllocatedHere;
    }
    (*channel)->callBack = userRoutine;
    return noErr;
}

// The platform is stopped before the WAV it may be reading is freed. Callbacks of the dropped
// commands do not run.
void TeloFlushSndQueue(void)
{
    SystemDependantStopSound();
    ReleaseCurrent();
    while (SndQueueElement *e = Head())
        DisposeElement(e, true);
}

// The flush has to come before the record is freed: queued elements hold channel pointers that
// HandleHead would follow to find the callback.
OSErr SndDisposeChannel(SndChannel *channel, Boolean quietNow)
{
    (void)quietNow;
    TeloFlushSndQueue();
    if (channel && (channel->flags & kChannelAllocatedHere))
        DisposePtrMem((Ptr)channel);
    return noErr;
}

OSErr SndPlay(SndChannel *channel, Handle sndHandle, Boolean async)
{
    SndCommand c = {bufferCmd, 0, (int64_t)(intptr_t)sndHandle};
    return Issue(channel, &c, async);
}

OSErr SndDoCommand(SndChannel *channel, const SndCommand *command, Boolean noWait)
{
    return Issue(channel, command, noWait);
}

// Empties the shared queue first, so the command is handled at once, and issues it as synchronous.
OSErr SndDoImmediate(SndChannel *channel, const SndCommand *command)
{
    TeloFlushSndQueue();
    return Issue(channel, command, 0);
}

// Answers the availability query for one synthesizer with 1 in param1. Any other request leaves
// the command as it was and still returns noErr.
OSErr SndControl(int16_t id, SndCommand *command)
{
    if (id == kControlSynth && command && command->cmd == availableCmd)
        command->param1 = 1;
    return noErr;
}

// The event pass comes first, so a program polling for the end of its sound keeps the queue
// moving. Only scChannelBusy is filled in, and it speaks for the shared queue rather than for the
// given channel.
OSErr SndChannelStatus(SndChannel *channel, int16_t length, SCStatus *status)
{
    (void)channel;
    (void)length;
    SystemDependantDoEvent(0);
    bool busy;
    if (Head())
        busy = true;
    else if (!gCurrentSound)
        busy = false;
    else if (gSilence && PlayWave(gSilence, 0)) {
        // The platform accepted the silence, which is taken to mean that the last sound is over:
        // its WAV can go and the probe is stopped. A refusal counts as busy.
        ReleaseCurrent();
        SystemDependantStopSound();
        busy = false;
    } else {
        busy = true;
    }
    if (status)
        status->scChannelBusy = busy;
    return noErr;
}

// Takes a single step where Pump loops, leaving the rest of the queue for the next call.
Boolean TeloTraiteQueueSnd(OSErr *result)
{
    OSErr r = noErr;
    PumpStep step = HandleHead(&r);
    if (result)
        *result = r;
    return step == kStepNext;
}

void SysBeep(int16_t ticks)
{
    if (SdVolume == 0) {
        // The second flash, after the delay, undoes the first.
        FlashMenuBar(0);
        Delay(ticks, nullptr);
        FlashMenuBar(0);
        return;
    }
    SystemDependantBeep(0);
}

int16_t GetSoundVol(int16_t *level)
{
    if (level)
        *level = (int16_t)SdVolume;
    return (int16_t)SdVolume;
}

void SetSoundVol(int16_t level) { SdVolume = (uint16_t)level; }

void InitSoundHp(void) { SdVolume = 1; }

OSErr SetupSndHeader(Handle sndHandle, int16_t numChannels, Fixed sampleRate, int16_t sampleSize,
                     OSType compressionType, int16_t baseNote, uint32_t numBytes,
                     int16_t *headerLen)
{
    (void)compressionType;
    if (headerLen)
        *headerLen = kSetupHeaderLength;
    if (!sndHandle)
        return noErr;
    // A zero channel count or sample size would make the frame count below divide by zero.
    if (numChannels == 0 || sampleSize == 0 || !*sndHandle ||
        GetTailleHandle(sndHandle) < kSetupHeaderLength)
        return paramErr;
    uint8_t *p = (uint8_t *)*sndHandle;
    memset(p, 0, kSetupHeaderLength);
    // These offsets are the ones TeloSndToWave reads. The memset leaves a command count of 0, so
    // the sound header starts at 6: the encode byte lands at 6 + 20 = 26, the sample size at 6 +
    // 48 = 54 and the samples at 6 + 64 = 70.
    PutBE16(p, 2);
    PutBE32(p + 10, (uint32_t)(uint16_t)numChannels);
    PutBE32(p + 14, (uint32_t)sampleRate);
    p[26] = kExtendedEncode;
    p[27] = (uint8_t)baseNote;
    // Turns bytes into frames: 17640 bytes of 16-bit stereo give 17640 * 8 / 32 = 4410. The 64-bit
    // product keeps the multiplication by 8 from overflowing.
    PutBE32(p + 28, (uint32_t)((uint64_t)numBytes * 8 /
                               ((uint64_t)(uint16_t)numChannels * (uint16_t)sampleSize)));
    PutBE16(p + 54, (uint16_t)sampleSize);
    // Copied byte for byte, so TeloSndToWave on the same host finds it equal and leaves the
    // samples unswapped.
    memcpy(p + 56, &kHostOrderMarker, sizeof kHostOrderMarker);
    return noErr;
}

uint32_t SndSoundManagerVersion(void) { return 0x3000000; }
uint32_t SPBVersion(void) { return 0x1000000; }
uint32_t SndDispVersion(void) { return 0x1000000; }
uint32_t MACEVersion(void) { return 0; }

// From here on the calls do nothing; those with an OSErr return noErr so that callers carry on.
OSErr SndAddModifier(SndChannel *, void *, int16_t, int32_t) { return noErr; }
OSErr SndStartFilePlay(SndChannel *, int16_t, int16_t, int32_t, void *, void *, void *, Boolean)
{
    return noErr;
}
OSErr SndPauseFilePlay(SndChannel *) { return noErr; }
OSErr SndStopFilePlay(SndChannel *, Boolean) { return noErr; }
OSErr SndManagerStatus(int16_t, void *) { return noErr; }
void SndGetSysBeepState(int16_t *) {}
OSErr SndSetSysBeepState(int16_t) { return noErr; }
OSErr SndPlayDoubleBuffer(SndChannel *, void *) { return noErr; }
void Comp3to1(const void *, void *, uint32_t, void *, void *, uint32_t, uint32_t) {}
void Exp1to3(const void *, void *, uint32_t, void *, void *, uint32_t, uint32_t) {}
void Comp6to1(const void *, void *, uint32_t, void *, void *, uint32_t, uint32_t) {}
void Exp1to6(const void *, void *, uint32_t, void *, void *, uint32_t, uint32_t) {}
void _StartSound(const void *, int32_t, void *) {}
void _StopSound(void) {}
// Reports completion, so a loop waiting on it ends at once.
int16_t SoundDone(void) { return 1; }

} // extern "C"
