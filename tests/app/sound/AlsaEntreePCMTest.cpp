// Recording from the capture device: DigitIn is a `file` PCM of the test's
// own ~/.asoundrc whose infile holds two seconds of a stereo 16-bit sine.
// A one-second recording writes the infile's bytes, a stop in the middle
// of a buffer writes what was filled, a device granting another rate is
// refused, buffers are refused while full, and "InputDigit.cfg" round-trips.
#include "AlsaEntreePCM.h"
#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "ConfigMateriel.h"
#include "PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace alsa_entree_pcm_test {

namespace {

// Checks recording byte for byte: the fixture keeps in memory the same samples that it puts behind
// the capture device, so the recorded file can be compared with a prefix of them. A recording is
// opened and started, then moved on by hand with ServiceEntreesNumeriques, which reads the device
// and writes completed buffers to the recording's temp file. Other tests work one level lower, on
// the numbered capture buffers. The stopwatch and level bar suites at the end need neither the
// fixture nor a device.
enum { kFrequence = 44100, kOctetsSeconde = 44100 * 4 };

struct EntreePCM : ::testing::Test {
    std::vector<uint8_t> sinus;
    void SetUp() override
    {
        // HOME must be set, because a std::string cannot be built from a null pointer, and it must
        // be a disposable directory, since its .asoundrc is overwritten below.
        const std::string home = getenv("HOME");
        // Two seconds of frames (v, v), v = 10000 sin(i / 10), little-endian.
        for (int i = 0; i < 2 * kFrequence; i++) {
            const int16_t v = (int16_t)(10000 * std::sin(i / 10.0));
            for (int c = 0; c < 2; c++) {
                sinus.push_back((uint8_t)(v & 0xFF));
                // The cast shifts the bit pattern rather than a negative number: -2 is 0xFFFE and
                // gives the bytes FE, FF.
                sinus.push_back((uint8_t)((uint16_t)v >> 8));
            }
        }
        // Both streams are temporaries, closed at the end of their statement, so the files are
        // complete on disk before a test opens the device.
        std::ofstream(home + "/sinus.raw", std::ios::binary).write((const char *)sinus.data(), (long)sinus.size());
        std::ofstream(home + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                           << "  infile \"" << home << "/sinus.raw\"\n  format \"raw\"\n}\n";
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
        ChargeConfigEntreeNumerique();
    }
    void TearDown() override
    {
        // This also runs after tests that never opened id 1 or whose open was refused.
        FermeEntreeNumerique(1, true);
        // Zeros lift both constraints, the forced rate and the limit on frames read; left in place
        // they would change the next test's device.
        FixeContraintesEntreeTest(0, 0);
    }
    // Returns the whole temp file of a recording. Reading to the end leaves the file position
    // there again, so a test can look at the file between two service runs.
    static std::vector<uint8_t> Fichier(uint16_t id)
    {
        int16_t fichier = 0;
        // EXPECT is needed here, since a failed ASSERT returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(GetInfosEntreeNumerique(id, nullptr, nullptr, nullptr, nullptr, &fichier, nullptr, nullptr));
        std::vector<uint8_t> octets((size_t)TempGetSize(fichier));
        TempSetPos(fichier, 0);
        if (!octets.empty()) {
            EXPECT_EQ(TempRead(octets.data(), 1, (int32_t)octets.size(), fichier), (int32_t)octets.size());
        }
        return octets;
    }
    // The count is in bytes, 4 per stereo frame, and must not exceed the 352800 bytes of the sine.
    std::vector<uint8_t> Debut(size_t n) const { return std::vector<uint8_t>(sinus.begin(), sinus.begin() + (long)n); }
};

TEST_F(EntreePCM, OneSecondRecordedHoldsTheInputSamples)
{
    EntreeNumerique *e = OuvreEntreeNumerique(1, 3, 0);
    ASSERT_NE(e, nullptr) << GetErreurEntree();
    // Buffer frames 0: one-second buffers at the capability rate.
    EXPECT_EQ(e->octetsTampon, kOctetsSeconde);
    uint32_t frequence = 0;
    uint16_t bits = 0;
    uint8_t stereo = 0;
    ASSERT_TRUE(GetInfosEntreeNumerique(1, &frequence, &stereo, &bits, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(UnpackSampleRate(frequence), (uint32_t)kFrequence);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(stereo, 1);

    ASSERT_TRUE(DemarreEntreeNumerique(1, 77, false));
    ServiceEntreesNumeriques();
    // One service run completes one buffer, 44100 frames or 176400 bytes. The second run brings
    // the file to 352800 bytes, the whole input.
    EXPECT_EQ(Fichier(1), Debut(kOctetsSeconde));
    ServiceEntreesNumeriques();
    EXPECT_EQ(Fichier(1), sinus);
    uint32_t depart = 0;
    GetInfosEntreeNumerique(1, nullptr, nullptr, nullptr, nullptr, nullptr, &depart, nullptr);
    // The start value given to DemarreEntreeNumerique comes back unchanged.
    EXPECT_EQ(depart, 77u);
}

TEST_F(EntreePCM, StopInTheMiddleOfABufferWritesTheFilledBytes)
{
    ASSERT_NE(OuvreEntreeNumerique(1, 3, 0), nullptr) << GetErreurEntree();
    // 10000 frames are fewer than the 44100 of a buffer, so the next service run reads samples but
    // has no full buffer to write.
    FixeContraintesEntreeTest(0, 10000);
    ASSERT_TRUE(DemarreEntreeNumerique(1, 0, false));
    ServiceEntreesNumeriques();
    EXPECT_TRUE(Fichier(1).empty()) << "no buffer completed yet";
    ASSERT_TRUE(ArreteEntreeNumerique(1));
    ServiceEntreesNumeriques();
    EXPECT_EQ(Fichier(1), Debut(10000 * 4));
    ServiceEntreesNumeriques();
    EXPECT_EQ(Fichier(1).size(), 40000u) << "the tail is written once";
}

TEST_F(EntreePCM, BuffersCompletedBeforeAStopAreWrittenBeforeItsTail)
{
    // Buffers of 1000 frames, 4000 bytes each.
    EntreeNumerique *e = OuvreEntreeNumerique(1, 3, 1000);
    ASSERT_NE(e, nullptr) << GetErreurEntree();
    ASSERT_TRUE(DemarreEntreeNumerique(1, 0, false));
    // Two reads between service runs: buffer 0 completes, buffer 1 gets
    // 300 frames; then the stop.
    LitEntreeEnregistrement(e);
    // The limit is set only now, so that the first read could fill buffer 0 completely.
    FixeContraintesEntreeTest(0, 300);
    LitEntreeEnregistrement(e);
    ASSERT_TRUE(ArreteEntreeNumerique(1));
    ServiceEntreesNumeriques();
    // 1000 full frames and then the 300 of the tail make 5200 bytes; a tail written first would
    // break the match with the sine.
    EXPECT_EQ(Fichier(1), Debut(1300 * 4));
}

TEST_F(EntreePCM, SecondDeviceWithTheSameIdIsRefused)
{
    ASSERT_NE(OuvreEntreeNumerique(1, 2, 1000), nullptr) << GetErreurEntree();
    // Clearing the count here makes the single report below belong to the refused open alone.
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(OuvreEntreeNumerique(1, 2, 1000), nullptr);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("already used"), std::string::npos);
    EXPECT_TRUE(EstEntreeNumeriqueOuverte(1));
}

TEST_F(EntreePCM, DeviceGrantingAnotherRateIsRefused)
{
    // Stands in for a device that answers 48000 to the rate asked for.
    FixeContraintesEntreeTest(48000, 0);
    EXPECT_EQ(OuvreEntreeNumerique(1, 2, 0), nullptr);
    EXPECT_FALSE(EstEntreeNumeriqueOuverte(1));
    EXPECT_TRUE(EstErreurEntreeEnAttente());
    const std::string erreur = GetErreurEntree();
    EXPECT_EQ(erreur, "digitin val!=sampleRate 48000");
}

TEST_F(EntreePCM, MissingDeviceLeavesAPendingOpenError)
{
    strcpy(NomsPeripheriques[kPeriphEntreePCM], "absent");
    EXPECT_FALSE(OuvreEntreePCM(true, kFrequence, 16, 2, 100, nullptr));
    EXPECT_TRUE(EstErreurEntreeEnAttente());
    // rfind with position 0 tests only the start of the text, so the reason that follows is left
    // free.
    EXPECT_EQ(std::string(GetErreurEntree()).rfind("absent snd_pcm_open ", 0), 0u) << GetErreurEntree();
    // The next open clears it.
    strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
    ASSERT_TRUE(OuvreEntreePCM(true, kFrequence, 16, 2, 100, nullptr));
    EXPECT_FALSE(EstErreurEntreeEnAttente());
    FermeEntreePCM(nullptr, 0);
}

TEST_F(EntreePCM, FullBufferIsNotReadAgainUntilReleased)
{
    // Two mono buffers, 0 and 1, of 500 frames or 1000 bytes each.
    ASSERT_TRUE(PrepareEntreeNumerique(kFrequence, 16, 2, 500)) << GetErreurEntree();
    EXPECT_TRUE(LitTamponEntree(0));
    // A copy is taken because a second read would overwrite the buffer in place; comparing with it
    // shows that the refused read touched nothing.
    std::vector<uint8_t> avant((uint8_t *)GetTamponEntree(0), (uint8_t *)GetTamponEntree(0) + 1000);
    EXPECT_FALSE(LitTamponEntree(0));
    EXPECT_EQ(std::vector<uint8_t>((uint8_t *)GetTamponEntree(0), (uint8_t *)GetTamponEntree(0) + 1000), avant);
    EXPECT_TRUE(LibereTamponEntree(0));
    EXPECT_TRUE(LitTamponEntree(0));
    // Index 2 is just past the last buffer: the read is refused and the pointer is null.
    EXPECT_FALSE(LitTamponEntree(2));
    EXPECT_EQ(GetTamponEntree(2), nullptr);
    // Mono capture reads the infile two bytes per frame.
    std::vector<uint8_t> copie(1000);
    EXPECT_EQ(FermeEntreePCM(copie.data(), 1), 0) << "buffer 1 was never read";
    // After the close, buffer 0 can no longer be reached either.
    EXPECT_EQ(GetTamponEntree(0), nullptr);
}

TEST_F(EntreePCM, SettingsRoundTripThroughInputDigitCfg)
{
    // These are the values in force after the load in SetUp.
    EXPECT_EQ(gConfigEntreeNumerique.IsAGC, 1);
    EXPECT_EQ(gConfigEntreeNumerique.Gain, 32000);
    EXPECT_EQ(gConfigEntreeNumerique.Stereo, 1);
    EXPECT_EQ(gConfigEntreeNumerique.sampleRate, PackSampleRate(44100));
    EXPECT_EQ(gConfigEntreeNumerique.nbBits, 16);

    // The values checked above all change here, so a field that was not saved cannot pass by
    // keeping its old value. 65536 does not fit in 16 bits, -25 needs its sign, and the name
    // contains spaces.
    const ConfigEntreeNumerique voulue = {"Micro USB 2", 0, 65536, 0, -25, PackSampleRate(22050), 8};
    gConfigEntreeNumerique = voulue;
    ASSERT_TRUE(SauveConfigEntreeNumerique());
    std::ifstream f(std::string(GetDossierReglages()) + "InputDigit.cfg");
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(texte.find("DebugInputCfgDigit"), std::string::npos);
    EXPECT_NE(texte.find("FinInputCfgDigit"), std::string::npos);

    // Emptied first, so that what is compared below can only come from the load.
    gConfigEntreeNumerique = ConfigEntreeNumerique{};
    ChargeConfigEntreeNumerique();
    const ConfigEntreeNumerique &c = gConfigEntreeNumerique;
    EXPECT_STREQ(c.nom, voulue.nom);
    EXPECT_EQ(c.IsAGC, voulue.IsAGC);
    EXPECT_EQ(c.Gain, voulue.Gain);
    EXPECT_EQ(c.Stereo, voulue.Stereo);
    EXPECT_EQ(c.Delai, voulue.Delai);
    EXPECT_EQ(c.sampleRate, voulue.sampleRate);
    EXPECT_EQ(c.nbBits, voulue.nbBits);
}

TEST(ChronoEntree, StoppedStopwatchHoldsItsTime)
{
    SetChronoEntree(5000);
    // The stopwatch runs on after being set, hence at least 5000 and not exactly 5000.
    EXPECT_GE(GetChronoEntree(), 5000);
    ArreteChronoEntree();
    const int32_t arret = GetChronoEntree();
    EXPECT_EQ(GetChronoEntree(), arret);
    ArreteChronoEntree();
    EXPECT_EQ(GetChronoEntree(), arret) << "a second stop keeps the first stop time";
    DemarreChronoEntree();
    // Restarting goes on from the held time instead of from zero.
    EXPECT_GE(GetChronoEntree(), arret);
}

TEST(NiveauEntree, LevelBarFillsFromTheBottomGreenThenRed)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(40, 120);
    ASSERT_NE(port, nullptr);
    _SetPort(port);
    // A 20 x 104 item: 100 pixels inside the 2-pixel margin.
    const Rect item = R(10, 10, 30, 114);
    EXPECT_FALSE(DessineNiveauEntree(&item, 128));
    // 100 x 128 / 256 = 50 pixels filled, from y 62 to 111.
    Px bas = Get(port, 20, 111), haut = Get(port, 20, 61), cadre = Get(port, 10, 60);
    EXPECT_GT(bas.g, 128);
    EXPECT_LT(bas.r, 64);
    EXPECT_EQ(haut, Grey(255));
    EXPECT_EQ(cadre, Grey(0));
    // 100 x 230 / 256 gives 89 pixels, from y 23 to 111. The result is true for this red bar and
    // was false for the green one.
    EXPECT_TRUE(DessineNiveauEntree(&item, 230));
    bas = Get(port, 20, 111);
    EXPECT_GT(bas.r, 128);
    EXPECT_LT(bas.g, 64);
    // Lower again: what the bar held above the new level is erased.
    DessineNiveauEntree(&item, 10);
    // Level 10 fills only 3 pixels, so y 80, red a moment ago, must be white again.
    EXPECT_EQ(Get(port, 20, 80), Grey(255));
    // The port is deselected before it is closed, so the current port never refers to a closed
    // one.
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}

} // namespace

}  // namespace alsa_entree_pcm_test
