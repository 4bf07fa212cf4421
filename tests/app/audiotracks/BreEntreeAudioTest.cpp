// The sound card's input modes: DigitIn is a `file` PCM of the test's own
// ~/.asoundrc over `null` whose infile holds the generated samples. The
// meter's level and its smoothing, the progress of a sample capture by the
// ticks (the clock is injected), the mode checks, and a stalled pitch input
// that gives up after two buffer lengths instead of holding the program.
#include "BreEntreeAudio.h"

#include "AlsaEntreePCM.h"
#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "ConfigMateriel.h"
#include "EntreesHostilesTestSupport.h"
#include "WinterSysTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bre_entree_audio_test {

namespace {

std::atomic<uint64_t> gMs{1000000};
uint64_t HorlogeInjectee() { return gMs.load(); }

struct EntreeAudio : ::testing::Test {
    // Makes DigitIn read `octets` (then the null device's silence).
    static void Alimente(const std::vector<uint8_t> &octets)
    {
        const std::string home = getenv("HOME");
        std::ofstream(home + "/entree.raw", std::ios::binary).write((const char *)octets.data(), (long)octets.size());
        std::ofstream(home + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                           << "  infile \"" << home << "/entree.raw\"\n  format \"raw\"\n}\n";
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
    }
    static void Ajoute16(std::vector<uint8_t> &v, size_t n, int16_t s)
    {
        for (size_t i = 0; i < n; i++) {
            v.push_back((uint8_t)(s & 0xFF));
            v.push_back((uint8_t)((uint16_t)s >> 8));
        }
    }
    void TearDown() override
    {
        switch (GetModeEntreeAudio()) {
        case kModeEntreeVuMetre: StopVuMetre(); break;
        case kModeEntreeSample: StopGetSample(nullptr); break;
        case kModeEntreeHauteur: StopGetFreq(); break;
        default: break;
        }
        FixeContraintesEntreeTest(0, 0);
        WinterSysSetMsClock(nullptr);
    }
};

TEST_F(EntreeAudio, PeakOfABuffer)
{
    struct Cas {
        int16_t bits;
        std::vector<uint8_t> octets;
        int16_t pic;
    };
    std::vector<uint8_t> plein16, silence8(1024, 128), premier8(1024, 128), pic8(1024, 128);
    Ajoute16(plein16, 512, 0);
    plein16[200] = 0x00, plein16[201] = 0x80; // -32768
    premier8[0] = 0;                          // the first sample is not looked at
    pic8[1023] = 28;
    const Cas cas[] = {{16, plein16, 128}, {8, silence8, 0}, {8, premier8, 0}, {8, pic8, 100}};
    for (const Cas &c : cas)
        EXPECT_EQ(PicTamponVuMetre(c.octets.data(), c.bits), c.pic) << c.bits;
}

TEST_F(EntreeAudio, TheMeterFollowsAPeakThenHalvesTowardsSilence)
{
    std::vector<uint8_t> v;
    Ajoute16(v, 1024, 0);
    v[2 * 500] = 0x00, v[2 * 500 + 1] = 0x80; // one full-scale sample
    Ajoute16(v, 3 * 1024, 0);
    Alimente(v);
    ASSERT_TRUE(StartVuMetre()) << GetErreurEntree();
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeVuMetre);
    EXPECT_EQ(GetNiveauVuMetre(), 256);
    EXPECT_EQ(GetNiveauVuMetre(), 128);
    EXPECT_EQ(GetNiveauVuMetre(), 64);
    StopVuMetre();
    EXPECT_EQ(GetNiveauVuMetre(), 0); // outside the meter mode
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun);
}

TEST_F(EntreeAudio, ASecondStartReportsOnceAndTheMeterRuns)
{
    std::vector<uint8_t> v;
    Ajoute16(v, 8 * 1024, 12800); // peak 50
    Alimente(v);
    ASSERT_TRUE(StartVuMetre());
    RemetAZeroRapportsErreurs();
    ASSERT_TRUE(StartVuMetre());
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "StartVuMetre error");
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeVuMetre);
    EXPECT_EQ(GetNiveauVuMetre(), 100);
    // Steps in the wrong mode report and do nothing.
    EXPECT_EQ(IdleGetSample(), 0);
    EXPECT_EQ(IdleGetFreq(nullptr), nullptr);
    EXPECT_EQ(GetNbRapportsErreurs(), 3);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeVuMetre);
}

TEST_F(EntreeAudio, NoDeviceLeavesTheModeAlone)
{
    strcpy(NomsPeripheriques[kPeriphEntreePCM], "brevano_absent");
    const std::string home = getenv("HOME");
    std::ofstream(home + "/.asoundrc") << "pcm.!default { type null }\n";
    // The capture layer falls back on plughw:0,0, which test machines lack.
    EXPECT_FALSE(StartVuMetre());
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun);
    EXPECT_NE(std::string(GetErreurEntree()).find("snd_pcm_open"), std::string::npos);
}

TEST_F(EntreeAudio, SampleProgressByTheTicksNeverPassesTheMaximum)
{
    std::vector<uint8_t> v;
    Ajoute16(v, 44100, 1000);
    Alimente(v);
    WinterSysSetMsClock(HorlogeInjectee);
    FixeContraintesEntreeTest(0, 1); // a device delivering one frame per read
    const int32_t maximum = 40000;
    ASSERT_TRUE(StartGetSample(maximum, 16, PackSampleRate(22050)));
    gMs += 500; // 30 ticks: 22050 bytes at 22050 Hz, 16 bits
    EXPECT_EQ(IdleGetSample(), 22050);
    gMs += 5000;
    EXPECT_EQ(IdleGetSample(), maximum);
    // Once the buffer is full, exactly the maximum, and the copy holds the
    // contiguous start of the input.
    FixeContraintesEntreeTest(0, 0);
    EXPECT_EQ(IdleGetSample(), maximum);
    std::vector<uint8_t> copie(maximum + 8, 0xEE);
    EXPECT_EQ(StopGetSample(copie.data()), maximum);
    EXPECT_TRUE(std::equal(v.begin(), v.begin() + maximum, copie.begin()));
    EXPECT_EQ(copie[maximum], 0xEE);
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun);
}

TEST_F(EntreeAudio, PitchInputDeliversBuffersInTurn)
{
    std::vector<uint8_t> v(2048);
    for (size_t i = 0; i < v.size(); i++)
        v[i] = (uint8_t)(i / 512 + 1);
    Alimente(v);
    uint32_t frequence = PackSampleRate(11025);
    uint16_t bits = 0;
    ASSERT_TRUE(StartGetFreq(&frequence, &bits));
    EXPECT_EQ(bits, 8);
    for (int16_t n = 0; n < 4; n++) {
        int16_t index = -1;
        const uint8_t *d = IdleGetFreq(&index);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(index, n % 2);
        EXPECT_EQ(d[0], n + 1);
        EXPECT_EQ(d[511], n + 1);
    }
}

TEST_F(EntreeAudio, AStalledPitchInputGivesUpInsteadOfHoldingTheProgram)
{
    Alimente(std::vector<uint8_t>(4096, 128));
    uint32_t frequence = PackSampleRate(11025);
    uint16_t bits = 0;
    ASSERT_TRUE(StartGetFreq(&frequence, &bits));
    FixeContraintesEntreeTest(0, 1);
    // With a standing clock the number of polls bounds the wait.
    WinterSysSetMsClock(HorlogeInjectee);
    entrees_hostiles::ChronoCalcul chrono;
    EXPECT_EQ(IdleGetFreq(nullptr), nullptr);
    EXPECT_LT(chrono.Secondes(), 1.0);
    WinterSysSetMsClock(nullptr);
    EXPECT_EQ(IdleGetFreq(nullptr), nullptr);
    // The input goes on where it stopped once the device delivers again.
    FixeContraintesEntreeTest(0, 0);
    EXPECT_NE(IdleGetFreq(nullptr), nullptr);
}

} // namespace

}  // namespace bre_entree_audio_test
