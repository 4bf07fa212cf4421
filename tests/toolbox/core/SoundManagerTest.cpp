// The Sound Manager: 'snd ' conversion, SetupSndHeader, and channels played
// through the command queue into an ALSA PCM of type file, whose bytes are
// checked. 'snd ' images are built here byte by byte from the resource
// layout (big-endian); a synchronous sound is padded with silence to
// rate x 3 / 4 frames.
#include "SoundManager.h"

#include "Memory.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "TimeManager.h"
#include "WavFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace sound_manager_test {

namespace {

typedef std::vector<unsigned char> Bytes;

void BE16(Bytes &b, unsigned v) { b.push_back((v >> 8) & 0xFF), b.push_back(v & 0xFF); }
void BE32(Bytes &b, unsigned v)
{
    for (int i = 3; i >= 0; i--)
        b.push_back((v >> (8 * i)) & 0xFF);
}

Handle MakeHandle(const Bytes &b)
{
    Handle h = NewHandleMem((Size)b.size(), TELO_FOURCC('s', 'n', 'd', ' '));
    memcpy(*h, b.data(), b.size());
    return h;
}

// Format 1: one modifier, one command, then a standard header of 8-bit
// unsigned mono samples whose count is `length`.
Bytes StandardSnd(uint32_t rateField, const Bytes &samples, uint32_t length)
{
    Bytes b;
    BE16(b, 1), BE16(b, 1);
    BE16(b, 5), BE32(b, 0);                  // modifier: synth 5, init 0
    BE16(b, 1), BE16(b, 0x8051), BE16(b, 0), BE32(b, 20);  // bufferCmd, header at 20
    BE32(b, 0), BE32(b, length), BE32(b, rateField), BE32(b, 0), BE32(b, 0);
    b.push_back(0x00), b.push_back(60);      // encode standard, base note
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

// Format 2 with an extended header of 16-bit samples, as stored (big-endian
// unless the host-order marker is set).
Bytes ExtendedSnd(uint32_t rateField, int channels, const Bytes &samples, uint32_t frames, bool marker)
{
    Bytes b;
    BE16(b, 2), BE16(b, 0), BE16(b, 0);  // format, reference count, no commands
    BE32(b, 0), BE32(b, channels), BE32(b, rateField), BE32(b, 0), BE32(b, 0);
    b.push_back(0xFF), b.push_back(60);
    BE32(b, frames);
    b.resize(b.size() + 22, 0);
    BE16(b, 16);
    uint16_t m = marker ? 5822 : 0;
    b.insert(b.end(), (unsigned char *)&m, (unsigned char *)&m + 2);
    b.resize(b.size() + 12, 0);
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

struct Wave {
    Bytes data;
    uint32_t rate;
    uint16_t bits, channels;
};

bool ReadWave(Handle wav, Wave *w)
{
    Ptr cursor = *wav;
    uint32_t size = 0, mask = 0;
    if (!TeloReadWavHdrOnPtr(&cursor, GetTailleHandle(wav), &size, &w->rate, &w->bits, &w->channels, &mask,
                             nullptr, nullptr, nullptr))
        return false;
    w->data.assign((unsigned char *)cursor, (unsigned char *)cursor + size);
    return true;
}

Bytes Ramp(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; i++)
        b[i] = (unsigned char)(i * 5 + 1);
    return b;
}

Bytes SwapPairs(Bytes b)
{
    for (size_t i = 0; i + 1 < b.size(); i += 2)
        std::swap(b[i], b[i + 1]);
    return b;
}

// What a synchronous sound leaves in the capture file.
Bytes PaddedToThreeQuarters(const Bytes &samples, uint32_t rate, int frameSize, unsigned char silence)
{
    Bytes b = samples;
    b.resize((size_t)rate * 3 / 4 * frameSize, silence);
    return b;
}

int gCallbacks;
SndChannel *gCallbackChannel;
SndCommand gCallbackCommand;

void CountCallback(SndChannel *channel, SndCommand *command)
{
    gCallbacks++;
    gCallbackChannel = channel;
    gCallbackCommand = *command;
}

} // namespace

TEST(SoundManager, ConvertsSndResourcesToWave)
{
    Bytes be = Ramp(400);  // 100 stereo 16-bit frames, big-endian
    struct {
        uint32_t rateField;
        bool marker;
    } cases[] = {{0xAC440000u, false}, {0xF000AC44u, false}, {0xAC440000u, true}};
    for (auto &c : cases) {
        OSErr err = 1;
        Handle snd = MakeHandle(ExtendedSnd(c.rateField, 2, be, 100, c.marker));
        Handle wav = TeloSndToWave(snd, &err);
        ASSERT_TRUE(wav);
        EXPECT_EQ(err, noErr);
        Wave w;
        ASSERT_TRUE(ReadWave(wav, &w));
        EXPECT_EQ(w.rate, 44100u);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.data, c.marker ? be : SwapPairs(be));
        DisposeHandleMem(wav);
        DisposeHandleMem(snd);
    }

    // Standard header: 8-bit mono, rate 22050 in 16.16 fixed.
    Bytes eight = Ramp(50);
    Handle snd = MakeHandle(StandardSnd(22050u << 16, eight, 50));
    OSErr err;
    Handle wav = TeloSndToWave(snd, &err);
    ASSERT_TRUE(wav);
    Wave w;
    ASSERT_TRUE(ReadWave(wav, &w));
    EXPECT_EQ(w.rate, 22050u);
    EXPECT_EQ(w.bits, 8);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.data, eight);
    DisposeHandleMem(wav);
    DisposeHandleMem(snd);
}

TEST(SoundManager, RefusesBadSndAndBoundsTheFrameCount)
{
    OSErr err = 0;
    Bytes bad = StandardSnd(22050u << 16, Ramp(10), 10);
    bad[1] = 3;  // format 3
    Handle h = MakeHandle(bad);
    EXPECT_EQ(TeloSndToWave(h, &err), nullptr);
    EXPECT_EQ(err, resProblem);
    DisposeHandleMem(h);

    Bytes compressed = StandardSnd(22050u << 16, Ramp(10), 10);
    compressed[20 + 20] = 0xFE;  // encode byte of the header at 20
    h = MakeHandle(compressed);
    EXPECT_EQ(TeloSndToWave(h, &err), nullptr);
    EXPECT_EQ(err, badFormat);
    DisposeHandleMem(h);

    Bytes beyond = {0, 2, 0, 0, 0, 5, 0, 0, 0, 0};  // five commands that are not there
    h = MakeHandle(beyond);
    EXPECT_EQ(TeloSndToWave(h, &err), nullptr);
    EXPECT_EQ(err, notEnoughBufferSpace);
    DisposeHandleMem(h);

    // A length that claims far more samples than the handle holds.
    h = MakeHandle(StandardSnd(22050u << 16, Ramp(10), 1000000));
    Handle wav = TeloSndToWave(h, &err);
    ASSERT_TRUE(wav);
    Wave w;
    ASSERT_TRUE(ReadWave(wav, &w));
    EXPECT_EQ(w.data, Ramp(10));
    DisposeHandleMem(wav);
    DisposeHandleMem(h);

    SndChannel *chan = nullptr;
    ASSERT_EQ(SndNewChannel(&chan, 0, 0, nullptr), noErr);
    h = MakeHandle(bad);
    EXPECT_EQ(SndPlay(chan, h, false), resProblem);
    DisposeHandleMem(h);
    SndDisposeChannel(chan, true);
}

TEST(SoundManager, SetupSndHeaderWritesAPlayableHeader)
{
    int16_t length = 0;
    EXPECT_EQ(SetupSndHeader(nullptr, 1, 22050 << 16, 16, 0, 60, 1000, &length), noErr);
    EXPECT_EQ(length, 70);

    Handle h = NewHandleMemClear(70 + 1000, TELO_FOURCC('s', 'n', 'd', ' '));
    ASSERT_EQ(SetupSndHeader(h, 1, (Fixed)(22050u << 16), 16, 0, 60, 1000, &length), noErr);
    const unsigned char *p = (const unsigned char *)*h;
    EXPECT_EQ(p[1], 2);                                        // format 2
    EXPECT_EQ(p[13], 1);                                       // channels at 10
    EXPECT_EQ(p[14] << 8 | p[15], 22050);                      // rate at 14
    EXPECT_EQ(p[26], 0xFF);                                    // extended header
    EXPECT_EQ(p[27], 60);
    EXPECT_EQ(p[28] << 24 | p[29] << 16 | p[30] << 8 | p[31], 500);  // 1000 x 8 / 16
    EXPECT_EQ(p[54] << 8 | p[55], 16);
    EXPECT_EQ(SetupSndHeader(h, 0, 0, 16, 0, 60, 1000, &length), paramErr);

    // Samples after the header are in host order already.
    Bytes host = Ramp(1000);
    memcpy(*h + 70, host.data(), host.size());
    OSErr err;
    Handle wav = TeloSndToWave(h, &err);
    ASSERT_TRUE(wav);
    Wave w;
    ASSERT_TRUE(ReadWave(wav, &w));
    EXPECT_EQ(w.data, host);
    DisposeHandleMem(wav);
    DisposeHandleMem(h);
}

TEST(SoundManager, ChannelPlaysSndThroughTheQueue)
{
    std::string capture = CaptureAlsaToFile();
    SndChannel *chan = nullptr;
    ASSERT_EQ(SndNewChannel(&chan, 0, 0, nullptr), noErr);
    ASSERT_TRUE(chan);

    Bytes samples = Ramp(200);  // 100 frames of 16-bit mono
    Handle snd = NewHandleMemClear(70 + 200, TELO_FOURCC('s', 'n', 'd', ' '));
    int16_t length;
    SetupSndHeader(snd, 1, (Fixed)(22050u << 16), 16, 0, 60, 200, &length);
    memcpy(*snd + 70, samples.data(), samples.size());
    EXPECT_EQ(SndPlay(chan, snd, false), noErr);
    EXPECT_EQ(ReadFileBytes(capture), PaddedToThreeQuarters(samples, 22050, 2, 0));

    // 8-bit samples are unsigned: their silence is 0x80.
    Bytes eight = Ramp(64);
    Handle standard = MakeHandle(StandardSnd(11025u << 16, eight, 64));
    EXPECT_EQ(SndPlay(chan, standard, false), noErr);
    EXPECT_EQ(ReadFileBytes(capture), PaddedToThreeQuarters(eight, 11025, 1, 0x80));

    SCStatus status;
    status.scChannelBusy = 1;
    EXPECT_EQ(SndChannelStatus(chan, sizeof status, &status), noErr);
    EXPECT_FALSE(status.scChannelBusy);

    DisposeHandleMem(snd);
    DisposeHandleMem(standard);
    EXPECT_EQ(SndDisposeChannel(chan, true), noErr);
}

TEST(SoundManager, CommandsVolumeAndCallback)
{
    std::string capture = CaptureAlsaToFile();
    SndChannel *chan = nullptr;
    ASSERT_EQ(SndNewChannel(&chan, 0, 0, CountCallback), noErr);

    SndCommand volume = {volumeCmd, 0, 0x00000100};
    EXPECT_EQ(SndDoCommand(chan, &volume, false), noErr);
    int16_t level = 0;
    EXPECT_EQ(GetSoundVol(&level), 8);
    EXPECT_EQ(level, 8);
    EXPECT_EQ(SdVolume, 8);

    // The callback comes after the built-in silence: 10 frames of 8-bit
    // 22050 Hz, padded like any synchronous sound.
    SndCommand callback = {callBackCmd, 7, 1234};
    EXPECT_EQ(SndDoCommand(chan, &callback, false), noErr);
    EXPECT_EQ(gCallbacks, 1);
    EXPECT_EQ(gCallbackChannel, chan);
    EXPECT_EQ(gCallbackCommand.param1, 7);
    EXPECT_EQ(gCallbackCommand.param2, 1234);
    EXPECT_EQ(ReadFileBytes(capture), Bytes(22050 * 3 / 4, 0x80));

    SndCommand available = {availableCmd, 0, 0};
    EXPECT_EQ(SndControl(3, &available), noErr);
    EXPECT_EQ(available.param1, 1);

    SndCommand other = {nullCmd, 0, 0};
    EXPECT_EQ(SndDoImmediate(chan, &other), noErr);
    OSErr result = 1;
    EXPECT_FALSE(TeloTraiteQueueSnd(&result));
    EXPECT_EQ(result, noErr);
    SndDisposeChannel(chan, true);
}

TEST(SoundManager, AsynchronousPlayIsFedInTheBackground)
{
    std::string capture = CaptureAlsaToFile();
    TeloStartTimer1000();  // the file device has no SIGIO: a Time Manager task feeds it
    SndChannel *chan = nullptr;
    ASSERT_EQ(SndNewChannel(&chan, 0, 0, nullptr), noErr);
    Bytes be = Ramp(800);  // 200 stereo frames, big-endian
    Handle snd = MakeHandle(ExtendedSnd(44100u << 16, 2, be, 200, false));
    EXPECT_EQ(SndPlay(chan, snd, true), noErr);
    // The first fill is one device buffer (1.5 s); the task adds silence
    // every period (375 ms) until the sound is stopped.
    Delay(60, nullptr);
    SndDisposeChannel(chan, true);  // stops the device, which flushes the capture
    Bytes out = ReadFileBytes(capture);
    Bytes le = SwapPairs(be);
    EXPECT_GT(out.size(), 66150u * 4);
    ASSERT_GT(out.size(), le.size());
    EXPECT_TRUE(std::equal(le.begin(), le.end(), out.begin()));
    EXPECT_EQ(Bytes(out.begin() + le.size(), out.end()), Bytes(out.size() - le.size(), 0));
    DisposeHandleMem(snd);
}

TEST(SoundManager, CallersChannelRecordIsNotFreed)
{
    // A caller's own record, its flags as uninitialised memory may leave
    // them: disposing the channel must leave the record to its owner.
    SndChannel *own = (SndChannel *)NewPtrMem(sizeof(SndChannel), TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_TRUE(own);
    memset(own, 0xFF, sizeof *own);
    SndChannel *chan = own;
    ASSERT_EQ(SndNewChannel(&chan, 0, 0, CountCallback), noErr);
    EXPECT_EQ(chan, own);
    EXPECT_EQ(chan->callBack, CountCallback);
    EXPECT_EQ(SndDisposeChannel(chan, true), noErr);
    DisposePtrMem((Ptr)own);  // a second free here if the channel took it
}

TEST(SoundManager, SysBeep)
{
    std::string capture = CaptureAlsaToFile();
    // Sound level 0: no sound, the menu bar flashes for the given ticks.
    SetSoundVol(0);
    auto before = std::chrono::steady_clock::now();
    SysBeep(6);  // 6 ticks = 100 ms
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    EXPECT_TRUE(ReadFileBytes(capture).empty());

    // Otherwise the platform's beep: beep.brt from the toolbox folder,
    // followed by three times its length of silence.
    Bytes beep = Ramp(100);
    std::string folder = TestPath("");
    ASSERT_TRUE(WriteFileBytes(folder + "beep.brt", beep.data(), beep.size()));
    setenv("WTELO", folder.c_str(), 1);
    InitSoundHp();
    SysBeep(1);
    Bytes want = beep;
    want.resize(400, 0);
    EXPECT_EQ(ReadFileBytes(capture), want);
}

}  // namespace sound_manager_test
