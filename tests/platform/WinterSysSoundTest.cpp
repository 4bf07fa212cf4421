// Platform sound output into an ALSA PCM of type file: WAV images in memory
// and the asynchronous path's error reporting.
#include "WinterSysSound.h"

#include "Memory.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "WavFiles.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <cstring>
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
