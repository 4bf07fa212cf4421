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
