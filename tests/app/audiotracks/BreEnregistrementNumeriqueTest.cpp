// Recording the input into a digital track: DigitIn is the real-time test
// PCM delivering a WAV's samples; the record button while the transport
// runs opens the capture, the stop lays what came in into a new track.
#include "BreEnregistrementNumerique.h"

#include "AlsaEntreePCM.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreImportPisteNumerique.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "ConfigMateriel.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "TimeManager.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_enregistrement_numerique_test {

namespace {

constexpr int kFrequence = 44100;

void EcritWav(const std::string &chemin, const std::vector<int16_t> &s)
{
    auto u32 = [](std::string &o, uint32_t v) {
        for (int k = 0; k < 4; k++)
            o.push_back((char)(v >> (8 * k)));
    };
    auto u16 = [](std::string &o, uint16_t v) {
        o.push_back((char)v);
        o.push_back((char)(v >> 8));
    };
    std::string o = "RIFF";
    u32(o, 36 + (uint32_t)s.size() * 2);
    o += "WAVEfmt ";
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, kFrequence);
    u32(o, kFrequence * 2);
    u16(o, 2);
    u16(o, 16);
    o += "data";
    u32(o, (uint32_t)s.size() * 2);
    for (int16_t v : s)
        u16(o, (uint16_t)v);
    std::ofstream(chemin, std::ios::binary) << o;
}

struct Enregistrement : ::testing::Test {
    std::vector<int16_t> entree;
    SDoc *doc = nullptr;
    void Configure(const char *digitin)
    {
        const std::string home = getenv("HOME");
        const char *bin = getenv("BREVANO_BINARY_DIR");
        std::ofstream(home + "/.asoundrc")
            << "pcm_type.brevtest { lib \"" << (bin ? bin : ".") << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
            << "pcm.digitin {\n  type brevtest\n" << digitin << "}\n";
        strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
        ChargeConfigEntreeNumerique();
        gConfigEntreeNumerique.Stereo = 0;
        gConfigEntreeNumerique.sampleRate = PackSampleRate(kFrequence);
        gConfigEntreeNumerique.nbBits = 16;
    }
    void SetUp() override
    {
        // Five seconds of a 1 kHz sine at -6 dBFS.
        for (int i = 0; i < 5 * kFrequence; i++)
            entree.push_back((int16_t)lround(16384 * std::sin(2 * M_PI * 1000 * i / kFrequence)));
        EcritWav(std::string(getenv("HOME")) + "/sinus.wav", entree);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(NouvellePartition(doc), nullptr);
        TeloStartTimer1000();
    }
    void TearDown() override
    {
        SetEtatTransport(0);
        SetDocumentJoue(nullptr);
        FermeEntreeNumerique(0, true);
    }
    // The transport runs with the document as the one being played.
    void Joue()
    {
        SetDocumentJoue(doc);
        SetEtatTransport(1);
    }
    int16_t FichierCapture()
    {
        int16_t f = 0;
        EXPECT_TRUE(GetInfosEntreeNumerique(0, nullptr, nullptr, nullptr, nullptr, &f, nullptr, nullptr));
        return f;
    }
};

TEST_F(Enregistrement, WhatComesInDuringPlaybackBecomesANewTrack)
{
    Configure(("  wav \"" + std::string(getenv("HOME")) + "/sinus.wav\"\n").c_str());
    Joue();
    const int16_t avant = (*doc->partitionCourante)->nbPortees;
    BasculeEnregistrementNumerique(doc);
    ASSERT_TRUE(IsEnregistrementNumeriqueEnCours()) << GetErreurEntree();
    // The service moves each full one-second buffer to the capture's file:
    // wait for the first, then a little more for the tail.
    const int16_t fichier = FichierCapture();
    for (int k = 0; k < 3000 && TempGetSize(fichier) < kFrequence * 2; k++) {
        ServiceEnregistrementNumerique();
        usleep(10000);
    }
    ASSERT_GE(TempGetSize(fichier), kFrequence * 2);
    for (int k = 0; k < 20; k++) {
        ServiceEnregistrementNumerique();
        usleep(10000);
    }
    // Written straight into a new track rather than through the edit
    // dialog, which needs a display.
    PrepareImportDirect(0, nullptr, nullptr, 1, false);
    TermineEnregistrementNumerique();
    EXPECT_FALSE(IsEnregistrementNumeriqueEnCours());
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_EQ((*partition)->nbPortees, avant + 1);
    PorteeHdl piste = (*partition)->portees[avant];
    EXPECT_EQ((*piste)->type, kPortePisteAudio);
    EXPECT_EQ(GetFrequencePisteNumerique(piste), (uint32_t)kFrequence);
    const uint32_t n = GetLongueurFluxPiste(piste);
    ASSERT_GE(n, (uint32_t)kFrequence);
    // Leading silence aside, the track is a run of the input, sample for
    // sample.
    std::vector<int16_t> s(n);
    ASSERT_TRUE(ReadDataNatifPisteNumerique(piste, 0, s.data(), (int32_t)n));
    size_t debut = 0;
    while (debut < s.size() && s[debut] == 0)
        debut++;
    ASSERT_LT(debut + 64, s.size());
    long decalage = -1;
    for (size_t j = 0; j + 64 < entree.size() && decalage < 0; j++)
        if (memcmp(&entree[j], &s[debut], 64 * 2) == 0)
            decalage = (long)j;
    ASSERT_GE(decalage, 0);
    size_t egaux = 0;
    for (size_t i = debut; i < s.size() && (size_t)decalage + i - debut < entree.size(); i++)
        egaux += s[i] == entree[(size_t)decalage + i - debut] ? 1 : 0;
    EXPECT_EQ(egaux, s.size() - debut);
}

TEST_F(Enregistrement, ACaptureThatCannotOpenLeavesTheFlagClear)
{
    Configure("  wav \"/nonexistent.wav\"\n");
    Joue();
    BasculeEnregistrementNumerique(doc);
    EXPECT_FALSE(IsEnregistrementNumeriqueEnCours());
    // A cancel clears the flag; the redraw waits for the service.
    AnnuleEnregistrementNumerique();
    EXPECT_FALSE(IsEnregistrementNumeriqueEnCours());
    ServiceEnregistrementNumerique();
}

}  // namespace

}  // namespace bre_enregistrement_numerique_test
