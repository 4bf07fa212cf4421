// Effect marks heard on a score of the General MIDI base built beside the
// program: a held A4 placed hard left by a pan mark, then hard right by the
// next, rendered offline and played through a `file` PCM in the test's
// HOME.
#include "AlsaSortiePCM.h"
#include "BreLectureDocument.h"
#include "ArithmetiqueMesures.h"
#include "BaseSon.h"
#include "BreMarquesEffets.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "Memory.h"
#include "PresetsFx.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "RenduTestSupport.h"
#include "TestSupport.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace effets_partition_test {

namespace {

const int kOctetsBloc = 880;

struct EffetsPartition : ::testing::Test {
    DocumentLecture d{2, 1, 120};
    void SetUp() override
    {
        setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo").c_str(), 1);
        ASSERT_EQ(chdir(TestPath("").c_str()), 0);
        FixeDossierInstallation(getenv("BREVANO_BINARY_DIR"));
        InitCheminDigitUser();
        ASSERT_TRUE(FermeBaseSon());
        FixeDriverSubstitution(nullptr);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(d.Portee(0), {{69, 2 * kTicksRonde, 0}});
        // Hard left from the start, hard right from bar 1.
        (*d.Portee(0))->marquesEffets = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
        for (int k = 0; k < 2; k++) {
            ObjetFX m;
            InitMarqueEffet(&m);
            m.etendue.left = k * kTicksRonde;
            m.parametres.activitePanning = 2;
            m.parametres.stereo = (int16_t)(k ? 100 : -100);
            PtrAndHandMem(&m, (*d.Portee(0))->marquesEffets, sizeof m);
            (*d.Portee(0))->nbMarquesEffets++;
        }
    }
    void TearDown() override
    {
        FermeSortieNumerique(true);
        FermeMoteurTest();
        SetNomSortiePCM(nullptr);
    }
    std::vector<uint8_t> RendHorsLigne(int32_t blocs)
    {
        ReglagesLectureTest(64);
        gConfigNumerique.FX = 1;
        FixeSortiePCMFactice(true);
        std::vector<uint8_t> o((size_t)blocs * kOctetsBloc);
        EXPECT_TRUE(DemarreRenduHorsLigne(d.partition));
        for (int32_t b = 0; b < blocs; b++) {
            AvanceBlocsHorsLigne(1);
            RenduVoixNumeriques(nullptr, o.data() + (size_t)b * kOctetsBloc, kOctetsBloc);
        }
        StopLecture(false, false);
        FermeSortieNumerique(true);
        FixeSortiePCMFactice(false);
        return o;
    }
};

// The energy of each side over a range of blocks.
std::pair<double, double> Energies(const std::vector<uint8_t> &o, int32_t debut, int32_t fin)
{
    double g = 0, d = 0;
    for (size_t f = (size_t)debut * 220; f < (size_t)fin * 220; f++) {
        g += (double)Mot(o, 2 * f) * Mot(o, 2 * f);
        d += (double)Mot(o, 2 * f + 1) * Mot(o, 2 * f + 1);
    }
    return {g, d};
}

size_t PremiereTrame(const std::vector<uint8_t> &o)
{
    size_t f = 0;
    while (f < o.size() / 4 && Mot(o, 2 * f) == 0 && Mot(o, 2 * f + 1) == 0)
        f++;
    return f;
}

TEST_F(EffetsPartition, PanMarksMoveTheNoteFromLeftToRight)
{
    // A bar lasts 161280 / (120 x 3.3524) = 401 blocks.
    const std::vector<uint8_t> o = RendHorsLigne(760);
    const auto [g0, d0] = Energies(o, 20, 380);
    const auto [g1, d1] = Energies(o, 420, 760);
    ASSERT_GT(g0, 0);
    ASSERT_GT(d1, 0);
    EXPECT_LT(d0, g0 * 1e-3) << "bar 0 sounds on the left only";
    EXPECT_LT(g1, d1 * 1e-3) << "bar 1 sounds on the right only";
}

TEST_F(EffetsPartition, PcmDevicePlaysTheMarksLikeTheOfflineRender)
{
    const std::string home = getenv("HOME");
    const std::string brut = home + "/digitout.raw";
    const char *bin = getenv("BREVANO_BINARY_DIR");
    std::ofstream(home + "/.asoundrc")
        << "pcm_type.brevtest { lib \"" << (bin ? bin : ".") << "/tests/alsa/libasound_module_pcm_brevtest.so\" }\n"
        << "pcm.brevtest {\n  type brevtest\n  file \"" << brut << "\"\n}\n";
    SetNomSortiePCM("brevtest");
    ReglagesLectureTest(64);
    gConfigNumerique.FX = 1;
    gConfigNumerique.TailleTampons = 2000; // two periods of one second
    // Twice as fast: both marks within two seconds.
    (*d.partition)->tempo = 240;
    TeloStartTimer1000();
    ASSERT_TRUE(OuvreSortieNumerique(d.partition, &gConfigNumerique)) << GetErreurSortiePCM();
    ASSERT_TRUE(DemarreLecture(d.partition, kModeLectureJoue));
    RelanceSortiesLecture();
    // Until 390 blocks of the score have played after its first sound.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream lu(brut, std::ios::binary);
        const std::vector<uint8_t> o((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
        if (o.size() / 4 >= PremiereTrame(o) + 391 * 220 || std::chrono::steady_clock::now() > limite)
            break;
    }
    FermeSortieNumerique(true);
    StopLecture(false, false);
    TeloStopTimer1000();
    std::ifstream f(brut, std::ios::binary);
    const std::vector<uint8_t> reel((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The device may have played silence while the score was being
    // prepared: compare from the first sound on, the rest of the score.
    const std::vector<uint8_t> horsLigne = RendHorsLigne(400);
    const size_t d = PremiereTrame(reel), h = PremiereTrame(horsLigne);
    ASSERT_LT(h, (size_t)4 * 220);
    const size_t trames = 390 * 220 - h;
    ASSERT_GE(reel.size() / 4, d + trames) << "the device played too little";
    EXPECT_TRUE(std::equal(horsLigne.begin() + 4 * h, horsLigne.begin() + 4 * (h + trames), reel.begin() + 4 * d));
    // Left only in bar 0, right only in bar 1 (200 blocks a bar at 240).
    const auto [g0, d0] = Energies(horsLigne, 20, 180);
    const auto [g1, d1] = Energies(horsLigne, 220, 390);
    ASSERT_GT(g0, 0);
    ASSERT_GT(d1, 0);
    EXPECT_LT(d0, g0 * 1e-3);
    EXPECT_LT(g1, d1 * 1e-3);
}

} // namespace

}  // namespace effets_partition_test
