// Platform sound output into an ALSA PCM of type file: WAV images in memory
// and the asynchronous path's error reporting.
#include "WinterSysSound.h"

#include "Memory.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "WavFiles.h"
#include "WinterSysErrorBox.h"
#include "WinterSysPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace winter_sys_sound_test {

namespace {

typedef std::vector<unsigned char> Bytes;

std::vector<std::string> gBoxes;
void RecordBox(const char *text) { gBoxes.push_back(text); }

} // namespace

TEST(WinterSysSound, PlaysWaveImagesSynchronously)
{
    std::string capture = CaptureAlsaToFile();
    // 0.1 s at 44100 Hz, 16-bit mono: written whole and padded to 3/4 s,
    // 33075 frames.
    uint32_t dataSize = 0;
    Handle wav = TeloCreateWavHdr(44100, 16, 1, 1, 4410, 0, 0, 0, &dataSize);
    ASSERT_TRUE(wav);
    Bytes samples(dataSize);
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = (unsigned char)(i % 251 + 1);
    ASSERT_EQ(PtrAndHandMem(samples.data(), wav, (Size)samples.size()), noErr);
    EXPECT_EQ(SystemDependantPlaySound(*wav, GetTailleHandle(wav), 0), 1);
    Bytes out = ReadFileBytes(capture);
    ASSERT_EQ(out.size(), 33075u * 2);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), out.begin()));
    EXPECT_EQ(Bytes(out.begin() + samples.size(), out.end()), Bytes(out.size() - samples.size(), 0));

    // An image without a readable header plays nothing, and is no failure.
    remove(capture.c_str());
    EXPECT_EQ(SystemDependantPlaySound(*wav + 4, 40, 0), 1);
    EXPECT_TRUE(ReadFileBytes(capture).empty());
    DisposeHandleMem(wav);
    EXPECT_EQ(SystemDependantStopSound(), 1);
}

TEST(WinterSysSound, AsynchronousFailuresReportOnceInAWhile)
{
    std::string conf = TestPath("empty.conf");
    ASSERT_TRUE(WriteFileBytes(conf, "\n", 1));
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);  // no default device at all
    WinterSysSetErrorBoxProc(RecordBox);
    short samples[100] = {0};
    EXPECT_EQ(WinterSysPlaySound(samples, 1, 22050, 100, 16, 1), 0);
    EXPECT_EQ(WinterSysPlaySound(samples, 1, 22050, 100, 16, 1), 0);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], "Impossible to open the selected output");
    EXPECT_EQ(WinterSysPlaySound(samples, 1, 22050, 100, 16, 0), 0);
    EXPECT_FALSE(WinterSysBeep(nullptr));
    WinterSysSetErrorBoxProc(nullptr);
}

// The beep is read from the toolbox's system folder wherever the search
// found it, here through the standard data folder named in the preference
// file, with no WTELO in the environment.
TEST(WinterSysSound, BeepComesFromTheSystemFolder)
{
    unsetenv("WTELO");
    std::string sys = TestPath("system files");
    ASSERT_EQ(mkdir(sys.c_str(), 0700), 0);
    ASSERT_TRUE(WriteFileBytes(sys + "/WInit.rsr", "rsrc", 4));
    Bytes beep(400);
    for (size_t i = 0; i < beep.size(); i++)
        beep[i] = (unsigned char)(i % 199 + 1);
    ASSERT_TRUE(WriteFileBytes(sys + "/beep.brt", beep.data(), beep.size()));
    SystemDependantInitPref();
    ASSERT_EQ(SystemDependantSetPrefString("Chemin", "WTELO", sys.c_str()), 1);
    std::string capture = CaptureAlsaToFile();
    EXPECT_TRUE(WinterSysBeep(nullptr));
    // The samples, then three times their length of silence.
    Bytes out = ReadFileBytes(capture);
    ASSERT_EQ(out.size(), beep.size() * 4);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + beep.size()), beep);
    EXPECT_EQ(Bytes(out.begin() + beep.size(), out.end()), Bytes(beep.size() * 3, 0));
}

TEST(WinterSysSound, PlaysWaveFilesByName)
{
    std::string capture = CaptureAlsaToFile();
    uint32_t dataSize = 0;
    Handle wav = TeloCreateWavHdr(8000, 8, 1, 1, 100, 0, 0, 0, &dataSize);
    ASSERT_TRUE(wav);
    Bytes samples(dataSize, 200);
    ASSERT_EQ(PtrAndHandMem(samples.data(), wav, (Size)samples.size()), noErr);
    struct Case {
        const char *name;
        int32_t result;
    } cases[] = {{"X.WAV", 1}, {"x.wave", 0}, {"wav", 0}, {"tone.Wav", 1}};
    for (const Case &c : cases) {
        std::string path = TestPath(c.name);
        ASSERT_TRUE(WriteFileBytes(path, *wav, (size_t)GetTailleHandle(wav)));
        remove(capture.c_str());
        EXPECT_EQ(SystemDependantPlaySoundFile(path.c_str(), 0), c.result) << c.name;
        // 8-bit sounds pad with their silence, 128; 3/4 s at 8000 Hz.
        Bytes out = ReadFileBytes(capture);
        EXPECT_EQ(out.size(), c.result ? 6000u : 0u) << c.name;
        if (c.result && out.size() == 6000u) {
            EXPECT_EQ(Bytes(out.begin(), out.begin() + 100), samples);
            EXPECT_EQ(out[100], 128);
        }
    }
    EXPECT_EQ(SystemDependantPlaySoundFile(TestPath("missing.wav").c_str(), 0), 0);
    DisposeHandleMem(wav);
}

// The build makes the alert sound beside the resource files: 0.15 s of
// 880 Hz at 44100 Hz, 16-bit mono, so 6615 samples and 264 zero crossings.
TEST(WinterSysSound, BuiltAlertSoundIsA150msTone)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    Bytes raw = ReadFileBytes(std::string(bin) + "/Wtelo/beep.brt");
    ASSERT_EQ(raw.size(), 6615u * 2);
    int crossings = 0, peak = 0;
    int16_t previous = 0;
    for (size_t i = 0; i < raw.size(); i += 2) {
        int16_t v = (int16_t)(raw[i] | raw[i + 1] << 8);
        peak = std::max(peak, abs((int)v));
        if (i && ((previous < 0) != (v < 0)))
            crossings++;
        previous = v;
    }
    EXPECT_GT(peak, 16000); // a full-scale tone, not silence or noise
    EXPECT_NEAR(crossings, 264, 2);
}

}  // namespace winter_sys_sound_test
