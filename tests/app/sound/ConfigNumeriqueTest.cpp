// The digital output settings: Digit.cfg written, read back and checked,
// and the accessors of the record.
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "ConfigNumerique.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace config_numerique_test {

namespace {

std::string CheminConfig() { return std::string(GetDossierReglages()) + "Digit.cfg"; }

void EcritConfig(const std::string &texte)
{
    std::ofstream f(CheminConfig());
    f << texte;
}

// Splits the file on white space, so the comparisons ignore indentation and line breaks. A value
// is the token that follows its key.
std::vector<std::string> Jetons()
{
    std::ifstream f(CheminConfig());
    std::vector<std::string> jetons;
    std::string mot;
    while (f >> mot)
        jetons.push_back(mot);
    return jetons;
}

// The file is removed before and after each test, so a test that writes none starts as on a first
// run. The global record is put back to its defaults at the end because other tests share it.
class ConfigNumeriqueTest : public ::testing::Test {
protected:
    void SetUp() override { std::remove(CheminConfig().c_str()); }
    void TearDown() override
    {
        std::remove(CheminConfig().c_str());
        InitConfigNumerique(&gConfigNumerique);
    }
};

} // namespace

TEST_F(ConfigNumeriqueTest, FirstRunWritesTheDefaults)
{
    ChargeConfigNumerique();
    // The whole sequence is compared, so the order of the keys and the two block marks count as
    // much as the values.
    const std::vector<std::string> attendu = {
        "DebugCfgDigit", "SampleRateV2", "44100", "NbBits", "16", "StereoV2", "1", "NbVoix", "64",
        "Qualite", "1", "FX", "1", "MasterTune", "4400", "BoucleSample", "0", "DeltaTime", "0",
        "NbTampons", "2", "TailleTampons", "1000", "OverflowVoix", "1", "SpeakerMask", "3", "FinCfgDigit",
    };
    EXPECT_EQ(Jetons(), attendu);
    // Read back as written.
    gConfigNumerique.NbVoix = 3;
    // NbVoix has just been changed in memory, so finding 64 again shows that the load took it from
    // the file.
    ChargeConfigNumerique();
    EXPECT_EQ(gConfigNumerique.SampleRate, PackSampleRate(44100));
    EXPECT_EQ(gConfigNumerique.NbVoix, 64);
    EXPECT_EQ(gConfigNumerique.Stereo, 1);
    EXPECT_EQ(GetNbCanauxSortie(nullptr), 2);
}

TEST_F(ConfigNumeriqueTest, RatesReadIntoTheNearestSupportedRate)
{
    struct Cas {
        const char *cle;
        int32_t valeur;
        uint32_t hz;
    };
    // The choice goes by thresholds and not by plain distance: 44000 falls to 22050 although 44100
    // is only 100 away, and 95999 stays at 48000 while 96000 is accepted. Low values go up to the
    // first rate, as 8000 does to 11025.
    const Cas cas[] = {
        {"SampleRate", 8000, 11025},    {"SampleRateV2", 20001, 22050}, {"SampleRateV2", 44000, 22050},
        {"SampleRateV2", 45000, 44100}, {"SampleRateV2", 50000, 48000}, {"SampleRateV2", 95999, 48000},
        {"SampleRateV2", 96000, 96000}, {"SampleRateV2", 11127, 11025},
    };
    for (const Cas &c : cas) {
        EcritConfig(std::string("DebugCfgDigit\n ") + c.cle + " " + std::to_string(c.valeur) + "\nFinCfgDigit\n");
        ChargeConfigNumerique();
        EXPECT_EQ(UnpackSampleRate(gConfigNumerique.SampleRate), c.hz) << c.cle << " " << c.valeur;
    }
}

TEST_F(ConfigNumeriqueTest, OtherRatesAreSavedAs11127AndReadBack)
{
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.SampleRate = PackSampleRate(11025);
    ASSERT_TRUE(SauveConfigNumerique());
    const std::vector<std::string> j = Jetons();
    // The tokens are the block mark, the key and its value, so three are needed before j[1] and
    // j[2] may be read.
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[1], "SampleRateV2");
    // 11025 is stored as 11127, a value that the reader brings back to 11025, so the round trip
    // loses nothing.
    EXPECT_EQ(j[2], "11127");
    ChargeConfigNumerique();
    EXPECT_EQ(gConfigNumerique.SampleRate, PackSampleRate(11025));
}

TEST_F(ConfigNumeriqueTest, ChannelsFollowTheSpeakerMask)
{
    EcritConfig("DebugCfgDigit\n StereoV2 0\n SpeakerMask 3\nFinCfgDigit\n");
    ChargeConfigNumerique();
    // The mask wins over the StereoV2 key. Stereo holds the number of channels less one: mask 3
    // has two bits set and gives 1, and mask 63 below has six and gives 5.
    EXPECT_EQ(gConfigNumerique.Stereo, 1);
    EXPECT_EQ(GetNbCanauxSortie(nullptr), 2);
    // A 5.1 layout is rendered in two channels.
    ConfigNumerique c;
    InitConfigNumerique(&c);
    c.SpeakerMask = 63;
    CompteCanauxMasque(&c);
    EXPECT_EQ(c.Stereo, 5);
    EXPECT_EQ(GetNbCanauxSortie(&c), 2);
    EXPECT_EQ(GetCodeCanauxSortie(&c), 3);
    c.SampleRate = PackSampleRate(48000);
    // The record keeps 48000, but the rate obtained for the output is 44100: the settings asked
    // for and those rendered can differ.
    EXPECT_EQ(GetSampleRateSortie(&c), PackSampleRate(44100));
}

TEST_F(ConfigNumeriqueTest, LaterBlocksOverrideAndUnknownKeysAreSkipped)
{
    // The unknown key carries two numbers, and MasterTune right after it must still be recognised.
    // The second block changes only NbVoix, so 4420 from the first one stays.
    EcritConfig("DebugCfgDigit\n NbVoix 20\n Inconnu 5 6\n MasterTune 4420\nFinCfgDigit\n"
                "DebugCfgDigit\n NbVoix 24\nFinCfgDigit\n");
    ChargeConfigNumerique();
    EXPECT_EQ(gConfigNumerique.NbVoix, 24);
    EXPECT_EQ(gConfigNumerique.MasterTune, 4420);
}

TEST_F(ConfigNumeriqueTest, OutOfRangeFieldsTakeTheirDefaultsAndAreRewritten)
{
    EcritConfig("DebugCfgDigit\n NbTampons 0\n TailleTampons -5\n NbVoix 0\n Qualite 7\n NbBits 24\n"
                " DeltaTime 30\nFinCfgDigit\n");
    ChargeConfigNumerique();
    EXPECT_EQ(gConfigNumerique.NbTampons, 2);
    EXPECT_EQ(gConfigNumerique.TailleTampons, 1000);
    EXPECT_EQ(gConfigNumerique.NbVoix, 64);
    EXPECT_EQ(gConfigNumerique.Qualite, 1);
    EXPECT_EQ(gConfigNumerique.NbBits, 16);
    // 30 is acceptable and is kept: only the faulty fields are replaced, not the whole record.
    EXPECT_EQ(gConfigNumerique.DeltaTime, 30);
    const std::vector<std::string> j = Jetons();
    const auto n = std::find(j.begin(), j.end(), "NbTampons");
    ASSERT_NE(n, j.end());
    // The corrected value has also been written to the file, in place of the 0 it held.
    EXPECT_EQ(*(n + 1), "2");
}

TEST_F(ConfigNumeriqueTest, ApplyingOnlyOptionsOutsideTheOutputChangesNothing)
{
    InitConfigNumerique(&gConfigNumerique);
    ConfigNumerique c = gConfigNumerique;
    c.BoucleSample = 1;
    c.OverflowVoix = 0;
    // The two fields changed so far do not count as a change of the output, so the call leaves the
    // global record alone, even for those fields.
    AppliqueConfigNumerique(&c);
    EXPECT_EQ(gConfigNumerique.BoucleSample, 0);
    EXPECT_EQ(gConfigNumerique.OverflowVoix, 1);
    c.NbTampons = 4;
    // A different number of buffers does count, and the whole record is then taken over, including
    // the BoucleSample ignored a moment ago.
    AppliqueConfigNumerique(&c);
    EXPECT_EQ(gConfigNumerique.NbTampons, 4);
    EXPECT_EQ(gConfigNumerique.BoucleSample, 1);
}

TEST(ConfigNumerique, BufferPresetsKeepTheGlobalDelta)
{
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.DeltaTime = 40;
    ConfigNumerique c = gConfigNumerique;
    c.DeltaTime = 5;
    // Preset 1 means 3 buffers of 800. The result goes to the global record, but the 5 in the
    // copy's DeltaTime is not taken and the global 40 remains.
    AppliquePresetTampons(&c, 1);
    EXPECT_EQ(gConfigNumerique.NbTampons, 3);
    EXPECT_EQ(gConfigNumerique.TailleTampons, 800);
    EXPECT_EQ(gConfigNumerique.DeltaTime, 40);
    // This test does not use the class that cleans up after itself, so it restores the shared
    // record on its own.
    InitConfigNumerique(&gConfigNumerique);
}

TEST(ConfigNumerique, MaskListsAndRateItems)
{
    // The argument is the number of channels less one, as in Stereo: 0 gives a mask with a single
    // bit, and 8 gives 1855, which is 1792 + 63 and has nine bits set. 9 is past the last layout
    // and gives 0.
    EXPECT_EQ(GetMasqueDefautCanaux(0), 4u);
    EXPECT_EQ(GetMasqueDefautCanaux(8), 1855u);
    EXPECT_EQ(GetMasqueDefautCanaux(9), 0u);
    EXPECT_EQ(GetIndexMasqueHautParleurs(1599), 16);
    EXPECT_EQ(GetIndexMasqueHautParleurs(1855), kNbMasquesHautParleurs);
    EXPECT_EQ(GetItemFrequence(PackSampleRate(11025)), 1);
    EXPECT_EQ(GetItemFrequence(PackSampleRate(96000)), 5);
    // 32000 is not among the supported rates, yet it still gets a usable item, the third.
    EXPECT_EQ(GetItemFrequence(PackSampleRate(32000)), 3);
}

}  // namespace config_numerique_test
