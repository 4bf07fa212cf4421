// Short sounds through ALSA PCM. Synchronous sounds are padded to at least
// three quarters of a second, written and drained before returning. An
// asynchronous sound is fed by ALSA's SIGIO handler or, where the device
// refuses one, by a Time Manager task on the timer thread; the main thread
// starts and stops it. The feeder never nests (isInCallBack) and stopping
// waits until a running feeder is out before the device is closed.
#include "WinterSysSound.h"
#include "WinterSysFiles.h"

#include <alsa/asoundlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>

#include "CriticalSections.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "TimeManager.h"
#include "WavFiles.h"

extern "C" {

// Turns sample data in memory, WAV images or a WAV file into ALSA playback. Each request checks
// its input and then either writes the whole sound before returning or leaves a private copy in
// the shared output record for a feeder to deliver piecemeal. The asynchronous path opens and
// configures the device, installs the feeder, makes a first fill, and raises the playing flag
// last. Stopping runs in reverse: flag down, feeder out, device closed, samples released. The beep
// opens a device of its own and shares just its cached samples with the rest.
volatile uint8_t isInCallBack;

} // extern "C"

namespace {

const OSType kTagSoundData = TELO_FOURCC('s', 'b', 'u', 'f');
const OSType kTagBeep = TELO_FOURCC('b', 'e', 'e', 'p');

// Used when the hardware settings name no output device.
const char kDefaultDevice[] = "default";
const char kSoundFileExtension[] = "wav";
const char kBeepFile[] = "beep.brt";
const unsigned kBeepRate = 44100;
const unsigned kSyncLatencyUs = 500000;
const unsigned kBeepLatencyUs = 50000;
// Buffer and period are requested in a ratio of four to one, so a feeder woken once a period has
// about three periods in hand before the device runs dry.
const unsigned kBufferTimeUs = 1500000;
const unsigned kPeriodTimeUs = 375000;
const int32_t kSyncBlockFrames = 128;
const int32_t kSilenceBlockFrames = 1000;
// Counted in the sixtieths of a second that NowTicks returns: 181 / 60 is just over 3 s.
const uint64_t kErrorReportTicks = 181;  // at most one error box per ~3 s
const int32_t kErrorTextSize = 256;

// State of the one asynchronous output. The main thread replaces data, length and position only
// while the feeder is halted, because Feed reads all three without a lock.
struct SoundOutput {
    snd_pcm_t *pcm;
    // Set when ALSA accepted the signal handler; otherwise task does the feeding and taskInstalled
    // is true. An open output has one of the two, not both.
    snd_async_handler_t *asyncHandler;
    Ptr data;  // owned copy of the samples ('sbuf')
    // In bytes, like position; Feed divides their difference by frameSize to get the frames still
    // to be written.
    int64_t length;
    int32_t frameSize;
    int64_t position;  // bytes already written
    uint8_t *silence;  // kSilenceBlockFrames frames
    snd_pcm_uframes_t bufferSize;
    TMTask task;
    bool taskInstalled;
    int32_t periodMs;
    bool everReported;
    uint64_t lastErrorTick;
    // Loaded at the first beep and kept from then on; neither CloseOutput nor WinterSysStopSound
    // releases it.
    Handle beep;
};

SoundOutput gOut;
// Permission for the feeder to touch gOut. It stays 1 after the last sample, while Feed goes on
// writing silence, so it means that the device is being fed, not that a sound is still audible.
// HaltFeeder is what clears it.
volatile uint8_t gPlaying;

// The output device chosen in the hardware settings.
const char *OutputDevice()
{
    // The function's own address is tested before the call, and both a null and an empty name fall
    // back to the default device.
    const char *name = TeloGetDigitalOutputDevice ? TeloGetDigitalOutputDevice() : nullptr;
    return name && name[0] ? name : kDefaultDevice;
}

// Monotonic time, so a change of the wall clock cannot disturb the spacing of error boxes. 2500 ms
// gives 2500 * 60 / 1000 = 150 ticks.
uint64_t NowTicks()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ((uint64_t)ts.tv_sec * 1000 + (uint64_t)ts.tv_nsec / 1000000) * 60 / 1000;
}

snd_pcm_format_t FormatFor(int32_t bits)
{
    return bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
}

// Eight-bit samples are unsigned, so their midpoint 0x80 is silence; signed 16-bit samples rest at
// zero.
uint8_t SilenceByte(int32_t bits) { return bits == 8 ? 0x80 : 0x00; }

// Writes all frames, recovering from an underrun once per block.
bool WriteAll(snd_pcm_t *pcm, const uint8_t *p, int64_t frames, int32_t frameSize, int32_t block)
{
    while (frames > 0) {
        snd_pcm_uframes_t n = (snd_pcm_uframes_t)(frames < block ? frames : block);
        snd_pcm_sframes_t w = snd_pcm_writei(pcm, p, n);
        // After a successful recovery neither p nor frames has moved, so the same block is tried
        // again; a failed recovery gives up the rest.
        if (w < 0) {
            if (snd_pcm_recover(pcm, (int)w, 1) < 0)
                return false;
            continue;
        }
        // ALSA may accept fewer frames than asked, so the advance follows w, not n.
        p += w * frameSize;
        frames -= w;
    }
    return true;
}

// One feeding pass: the rest of the sound, then silence, for as many frames
// as the device takes, and never more than one buffer per pass so that a
// device that never fills cannot hold the timer thread.
void Feed()
{
    if (!gPlaying)
        return;
    // The exchange tests and sets in one step. A SIGIO arriving during a pass finds 1 and leaves
    // at once instead of writing the same samples twice.
    if (__atomic_exchange_n(&isInCallBack, 1, __ATOMIC_SEQ_CST))
        return;
    // gPlaying is read again now that isInCallBack is held. A feeder that passed the first test
    // just before HaltFeeder cleared the flag, and entered after its wait ended, stops here before
    // touching a device about to be closed.
    if (gPlaying && gOut.pcm) {
        snd_pcm_sframes_t budget = (snd_pcm_sframes_t)gOut.bufferSize;
        while (budget > 0) {
            snd_pcm_sframes_t avail = snd_pcm_avail_update(gOut.pcm);
            // An underrun shows up as a negative count; the room is asked for again once the
            // stream has been recovered.
            if (avail < 0 && snd_pcm_recover(gOut.pcm, (int)avail, 1) == 0)
                avail = snd_pcm_avail_update(gOut.pcm);
            if (avail <= 0)
                break;
            if (avail > budget)
                avail = budget;
            budget -= avail;
            // Zero once the sound has ended, which makes the whole pass silence. With room for
            // 5000 frames and 1200 left, 1200 are written from data, then silence in blocks of
            // 1000, 1000, 1000 and 800.
            int64_t left = (gOut.length - gOut.position) / gOut.frameSize;
            snd_pcm_sframes_t n = left < avail ? (snd_pcm_sframes_t)left : avail;
            if (n > 0) {
                snd_pcm_sframes_t w =
                    snd_pcm_writei(gOut.pcm, gOut.data + gOut.position, (snd_pcm_uframes_t)n);
                if (w != n) {
                    printf("telo_sync_callback err\n");
                    break;
                }
                gOut.position += n * gOut.frameSize;
                avail -= n;
            }
            bool failed = false;
            while (avail > 0 && !failed) {
                snd_pcm_sframes_t m = avail < kSilenceBlockFrames ? avail : kSilenceBlockFrames;
                failed = snd_pcm_writei(gOut.pcm, gOut.silence, (snd_pcm_uframes_t)m) != m;
                avail -= m;
            }
            if (failed) {
                printf("telo_sync_callback blank err\n");
                break;
            }
        }
    }
    __atomic_store_n(&isInCallBack, 0, __ATOMIC_SEQ_CST);
}

void AsyncHandler(snd_async_handler_t *) { Feed(); }

void SoundTask(TMTaskPtr task)
{
    // Rearmed before feeding, so the time spent in Feed does not lengthen the interval to the next
    // pass.
    PrimeTime(task, gOut.periodMs);
    Feed();
}

// Clears the playing flag and waits until no feeder is inside.
void HaltFeeder()
{
    // The flag must fall before the wait: that way any feeder entering later sees 0 and leaves.
    // Must not be called from inside a feeder, which would wait for itself forever.
    __atomic_store_n(&gPlaying, 0, __ATOMIC_SEQ_CST);
    while (__atomic_load_n(&isInCallBack, __ATOMIC_SEQ_CST))
        usleep(1000);
}

void CloseOutput()
{
    // Both ways into Feed are removed before the pcm they use is closed and the silence block is
    // freed. Every part is tested and then reset, so closing twice, or closing a half-opened
    // output, does no harm.
    if (gOut.taskInstalled)
        RmvTime(&gOut.task);
    gOut.taskInstalled = false;
    if (gOut.asyncHandler)
        snd_async_del_handler(gOut.asyncHandler);
    gOut.asyncHandler = nullptr;
    if (gOut.pcm) {
        // Drops what is still queued, so a stop is heard at once instead of after the rest of the
        // buffer.
        snd_pcm_drop(gOut.pcm);
        snd_pcm_close(gOut.pcm);
    }
    gOut.pcm = nullptr;
    free(gOut.silence);
    gOut.silence = nullptr;
}

void ReportFailure(const char *text)
{
    uint64_t now = NowTicks();
    if (!gOut.everReported || now - gOut.lastErrorTick >= kErrorReportTicks)
        TeloErreur("%s", text);
    gOut.everReported = true;
    // Moved on even when the box was withheld, so failures repeating faster than the limit stay
    // quiet until there has been a gap of kErrorReportTicks.
    gOut.lastErrorTick = now;
}

int32_t PlaySync(const void *data, int32_t channels, int32_t rate, int32_t frames, int32_t bits)
{
    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, OutputDevice(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return 0;
    if (snd_pcm_set_params(pcm, FormatFor(bits), SND_PCM_ACCESS_RW_INTERLEAVED, (unsigned)channels,
                           (unsigned)rate, 1, kSyncLatencyUs) < 0) {
        snd_pcm_close(pcm);
        return 0;
    }
    // Padded with silence to at least 3/4 s, so short sounds are heard whole
    // on devices that start late.
    int32_t frameSize = channels * bits / 8;
    // At 44100 Hz the minimum is 33075 frames: a sound of 1000 frames gets 32075 of silence, while
    // one of 50000 is played as it is.
    int64_t total = (int64_t)rate * 3 / 4;
    if (total < frames)
        total = frames;
    uint8_t *buffer = (uint8_t *)malloc((size_t)(total * frameSize));
    if (!buffer) {
        snd_pcm_close(pcm);
        return 0;
    }
    memset(buffer, SilenceByte(bits), (size_t)(total * frameSize));
    memcpy(buffer, data, (size_t)((int64_t)frames * frameSize));
    if (WriteAll(pcm, buffer, total, frameSize, kSyncBlockFrames))
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    free(buffer);
    return 1;
}

int32_t PlayAsync(const void *data, int32_t channels, int32_t rate, int32_t frames, int32_t bits)
{
    int64_t length = (int64_t)channels * frames * bits / 8;
    // The length is computed in 64 bits and checked before the narrowing cast to Size.
    if (length > INT32_MAX)
        return 0;
    // The feeder reads the samples long after this call returns, and SystemDependantPlaySoundFile
    // disposes of its handle straight away, hence a copy owned by gOut.
    Ptr copy = NewPtrMem((Size)length, kTagSoundData);
    if (!copy)
        return 1;
    memcpy(copy, data, (size_t)length);

    // This text is what gets reported when the open succeeds but the first fill or the start
    // fails.
    char error[kErrorTextSize] = "unknown error";
    int32_t opened = WinterSysOpenSoundOutput(rate, channels, bits, error);
    if (opened < 0) {
        DisposePtrMem(copy);
        WinterSysStopSound();
        ReportFailure(error);
        return 0;
    }
    bool wasPlaying = gPlaying;
    // The old samples may be in use by a running pass; only when it is out can they be disposed of
    // and replaced.
    HaltFeeder();
    if (gOut.data)
        DisposePtrMem(gOut.data);
    gOut.data = copy;
    gOut.length = length;
    gOut.position = 0;
    // The device was already running for an earlier sound. Its feeder is still installed and picks
    // up the new samples at its next pass, after whatever is already queued, so no first fill or
    // start is needed.
    if (opened == 1 && wasPlaying) {
        __atomic_store_n(&gPlaying, 1, __ATOMIC_SEQ_CST);
        return 1;
    }

    // First fill: as much as the device takes, the sound then silence.
    snd_pcm_sframes_t avail = snd_pcm_avail_update(gOut.pcm);
    bool ok = avail >= 0;
    if (ok) {
        snd_pcm_sframes_t n = frames < avail ? frames : avail;
        ok = n == 0 || snd_pcm_writei(gOut.pcm, gOut.data, (snd_pcm_uframes_t)n) == n;
        gOut.position = (int64_t)n * gOut.frameSize;
        for (snd_pcm_sframes_t rest = avail - n; ok && rest > 0;) {
            snd_pcm_sframes_t m = rest < kSilenceBlockFrames ? rest : kSilenceBlockFrames;
            ok = snd_pcm_writei(gOut.pcm, gOut.silence, (snd_pcm_uframes_t)m) == m;
            rest -= m;
        }
    }
    if (ok) {
        // A fill that reached the start threshold has already started the stream, and then neither
        // branch applies; a smaller one leaves it prepared and it is started by hand.
        snd_pcm_state_t state = snd_pcm_state(gOut.pcm);
        if (state == SND_PCM_STATE_PREPARED)
            ok = snd_pcm_start(gOut.pcm) == 0;
        else if (state == SND_PCM_STATE_PAUSED)
            ok = snd_pcm_pause(gOut.pcm, 0) == 0;
    }
    if (!ok) {
        WinterSysStopSound();
        ReportFailure(error);
        return 0;
    }
    // Raised last: the feeder installed by the open may already have fired, and returned at once,
    // while the first fill was being written.
    __atomic_store_n(&gPlaying, 1, __ATOMIC_SEQ_CST);
    return 1;
}

// Loads the beep once: raw 16-bit mono samples followed by three times
// their length of silence. The file lies among the toolbox's system files,
// in the folder the Resource Manager found for them; it is opened by its
// full path, so the process's current folder never changes here.
Handle BeepSamples()
{
    if (gOut.beep)
        return gOut.beep;
    if (!telo_init_path_ressource())
        return nullptr;
    char path[4096];
    // The folder name is used only inside the section; path holds its own copy by the time the
    // section is left.
    StartFileCriticalSection();
    const char *folder = TeloFindPathNameFromID(TeloPathRessource[2]);
    size_t n = folder ? strlen(folder) : 0;
    int written = n ? snprintf(path, sizeof path, "%s%s%s", folder, folder[n - 1] == '/' ? "" : "/", kBeepFile) : -1;
    EndFileCriticalSection();
    // snprintf returns the length it wanted, so a result of sizeof path or more means a truncated
    // path. The -1 stands for no folder.
    if (written < 0 || (size_t)written >= sizeof path)
        return nullptr;
    FILE *f = WinterSysFopen(path, "rb");
    if (!f)
        return nullptr;
    long size = 0;
    if (fseek(f, 0, SEEK_END) == 0)
        size = ftell(f);
    rewind(f);
    // The bound keeps size * 4 within 32 bits. A file of 10000 bytes gets a cleared block of
    // 40000: 5000 frames of sound, then 15000 of silence. A failed read is not cached, so the next
    // beep tries again.
    if (size > 0 && size <= INT32_MAX / 4) {
        Handle h = NewHandleMemClear((Size)(size * 4), kTagBeep);
        if (h && fread(*h, (size_t)size, 1, f) == 1)
            gOut.beep = h;
        else if (h)
            DisposeHandleMem(h);
    }
    fclose(f);
    return gOut.beep;
}

} // namespace

extern "C" {

// Returns 1 when a sound is already playing, leaving the device and its format as they are, 0 when
// newly opened, and -1 on failure. errorText, when given, must have room for kErrorTextSize bytes.
int32_t WinterSysOpenSoundOutput(int32_t sampleRate, int32_t channels, int32_t bits,
                                 char *errorText)
{
    if (gPlaying)
        return 1;
    const char *why = nullptr;
    char buffer[kErrorTextSize];
    int32_t result = -1;
    snd_pcm_hw_params_t *hw = nullptr;
    snd_pcm_sw_params_t *sw = nullptr;
    unsigned rate = (unsigned)sampleRate;
    unsigned bufferTime = kBufferTimeUs, periodTime = kPeriodTimeUs;
    snd_pcm_uframes_t bufferSize = 0, periodSize = 0;
    int dir = 0;

    // Clears away an earlier output first, since the fields of gOut are about to be overwritten.
    // The chain that follows stops at the first refusal, and result becomes 0 only if every step
    // passed.
    CloseOutput();
    gOut.frameSize = channels * bits / 8;
    if (gOut.frameSize <= 0 || (bits != 8 && bits != 16))
        why = "Impossible to set bit format to the selected output";
    else if (snd_pcm_open(&gOut.pcm, OutputDevice(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        why = "Impossible to open the selected output";
    else if (snd_pcm_hw_params_malloc(&hw) < 0 || snd_pcm_hw_params_any(gOut.pcm, hw) < 0)
        why = "Impossible to set default values to the selected output";
    else if (snd_pcm_hw_params_set_rate_resample(gOut.pcm, hw, 1) < 0 ||
             snd_pcm_hw_params_set_access(gOut.pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0)
        why = "Impossible to set interleave mode to the selected output";
    else if (snd_pcm_hw_params_set_format(gOut.pcm, hw, FormatFor(bits)) < 0)
        why = "Impossible to set bit format to the selected output";
    else if (snd_pcm_hw_params_set_channels(gOut.pcm, hw, (unsigned)channels) < 0)
        why = "Impossible to set number of channels to the selected output";
    else if (snd_pcm_hw_params_set_rate_near(gOut.pcm, hw, &rate, &dir) < 0)
        why = "Impossible to set rate to the selected output";
    else if (rate != (unsigned)sampleRate) {
        // A near match is refused because the samples would play at the wrong speed: at 48000 Hz,
        // a 44100 Hz sound would be about 9% fast.
        snprintf(buffer, sizeof buffer,
                 "The selected output cannot manage %dHz sample rate (closest: %d)", sampleRate,
                 (int)rate);
        why = buffer;
    } else if (snd_pcm_hw_params_set_buffer_time_near(gOut.pcm, hw, &bufferTime, &dir) < 0)
        why = "Impossible to set buffer time for the selected output";
    else if (snd_pcm_hw_params_get_buffer_size(hw, &bufferSize) < 0)
        why = "Impossible to set buffer size for the selected output";
    else if (snd_pcm_hw_params_set_period_time_near(gOut.pcm, hw, &periodTime, &dir) < 0)
        why = "Impossible to set period time for the selected output";
    else if (snd_pcm_hw_params_get_period_size(hw, &periodSize, &dir) < 0 || periodSize == 0)
        why = "Impossible to get period size for the selected output";
    else if (snd_pcm_hw_params(gOut.pcm, hw) < 0)
        why = "Impossible to write parameters to the selected output";
    else if (snd_pcm_sw_params_malloc(&sw) < 0 || snd_pcm_sw_params_current(gOut.pcm, sw) < 0)
        why = "Impossible to read parameters for the selected output";
    else if (snd_pcm_sw_params_set_start_threshold(gOut.pcm, sw,
                                                   bufferSize / periodSize * periodSize) < 0)
        why = "Impossible to set start threshold to the selected output";
    else if (snd_pcm_sw_params_set_avail_min(gOut.pcm, sw, periodSize) < 0)
        why = "Impossible to set avail min for the selected output";
    else if (snd_pcm_sw_params(gOut.pcm, sw) < 0)
        why = "Impossible to write parameters for the selected output";
    else
        result = 0;
    if (hw)
        snd_pcm_hw_params_free(hw);
    if (sw)
        snd_pcm_sw_params_free(sw);
    if (result < 0) {
        if (errorText)
            snprintf(errorText, kErrorTextSize, "%s", why);
        CloseOutput();
        return result;
    }

    // Feed takes this as its limit for one pass.
    gOut.bufferSize = bufferSize;
    gOut.silence = (uint8_t *)malloc((size_t)gOut.frameSize * kSilenceBlockFrames);
    if (!gOut.silence) {
        if (errorText)
            snprintf(errorText, kErrorTextSize, "unknown error");
        CloseOutput();
        return -1;
    }
    memset(gOut.silence, SilenceByte(bits), (size_t)gOut.frameSize * kSilenceBlockFrames);

    // SIGIO feeding where the device offers it, else a timer-thread task.
    if (snd_async_add_pcm_handler(&gOut.asyncHandler, gOut.pcm, AsyncHandler, nullptr) < 0) {
        gOut.asyncHandler = nullptr;
        // With 16537 frames a period at 44100 Hz this gives 374988 us, so 374 ms. Rounding down
        // makes the task run slightly early rather than late, and the minimum of 1 keeps the delay
        // from being zero.
        gOut.periodMs = (int32_t)((1000000ull * periodSize / (unsigned)sampleRate) / 1000);
        if (gOut.periodMs < 1)
            gOut.periodMs = 1;
        memset(&gOut.task, 0, sizeof gOut.task);
        gOut.task.tmAddr = SoundTask;
        InsTime(&gOut.task);
        PrimeTime(&gOut.task, gOut.periodMs);
        gOut.taskInstalled = true;
    }
    return 0;
}

int32_t WinterSysPlaySound(const void *data, int32_t channels, int32_t sampleRate, int32_t frames,
                           int32_t bitsPerSample, int32_t asynchronous)
{
    if (!data || channels < 1 || sampleRate < 1 || frames < 0 ||
        (bitsPerSample != 8 && bitsPerSample != 16))
        return 0;
    if (asynchronous)
        return PlayAsync(data, channels, sampleRate, frames, bitsPerSample);
    return PlaySync(data, channels, sampleRate, frames, bitsPerSample);
}

void WinterSysStopSound(void)
{
    HaltFeeder();
    CloseOutput();
    gOut.position = 0;
    if (gOut.data)
        DisposePtrMem(gOut.data);
    gOut.data = nullptr;
    gOut.length = 0;
}

int32_t SystemDependantStopSound(void)
{
    WinterSysStopSound();
    return 1;
}

int32_t SystemDependantPlaySoundFile(const char *path, int32_t asynchronous)
{
    // The file's own name, not its folders, must be longer than the
    // extension and end with it.
    const char *name = path ? strrchr(path, '/') : nullptr;
    name = name ? name + 1 : path;
    size_t n = name ? strlen(name) : 0;
    // A null path has n = 0 and is turned away here, before it is used. The comparison ignores
    // case, so "A.WAV" is accepted.
    if (n < 4 || strcasecmp(name + n - 3, kSoundFileExtension) != 0)
        return 0;
    Handle file = TeloReadFileDansHandle(path);
    if (!file)
        return 0;
    WinterSysStopSound();
    SystemDependantPlaySound(*file, GetTailleHandle(file), asynchronous);
    DisposeHandleMem(file);
    return 1;
}

int32_t SystemDependantPlaySound(const void *wavData, int32_t size, int32_t asynchronous)
{
    // Stopping first makes the open below start afresh with this sound's rate and format; while a
    // sound is playing it would keep the old ones.
    WinterSysStopSound();
    Ptr cursor = (Ptr)wavData;
    uint32_t dataSize = 0, rate = 0, mask = 0;
    uint16_t bits = 0, channels = 0;
    if (cursor && TeloReadWavHdrOnPtr(&cursor, size, &dataSize, &rate, &bits, &channels, &mask,
                                      nullptr, nullptr, nullptr) &&
        channels > 0 && bits > 0 && rate <= INT32_MAX) {
        // 176400 bytes of 16-bit stereo give 1411200 / 32 = 44100 frames. The 64-bit product
        // cannot overflow for any 32-bit dataSize.
        uint64_t frames = (uint64_t)dataSize * 8 / ((uint32_t)channels * bits);
        WinterSysPlaySound(cursor, channels, (int32_t)rate, (int32_t)frames, bits, asynchronous);
    }
    return 1;
}

Boolean WinterSysBeep(const char *deviceName)
{
    snd_pcm_t *pcm = nullptr;
    if (snd_pcm_open(&pcm, deviceName ? deviceName : OutputDevice(), SND_PCM_STREAM_PLAYBACK, 0) <
        0)
        return false;
    Handle beep = BeepSamples();
    // Resampling is not allowed here (the 0 after the rate), so a device that cannot take
    // kBeepRate makes the beep fail.
    bool accepted = beep && snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE,
                                               SND_PCM_ACCESS_RW_INTERLEAVED, 1, kBeepRate, 0,
                                               kBeepLatencyUs) == 0;
    if (accepted) {
        WriteAll(pcm, (const uint8_t *)*beep, GetTailleHandle(beep) / 2, 2, kSilenceBlockFrames);
        // There is no drain, so this pause lets the queued frames be heard before the close
        // discards them.
        usleep(500000);
    }
    snd_pcm_close(pcm);
    return accepted;
}

int32_t SystemDependantBeep(int16_t unused)
{
    (void)unused;
    return WinterSysBeep(nullptr);
}

} // extern "C"
