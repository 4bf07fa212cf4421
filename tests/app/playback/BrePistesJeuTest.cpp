// Audio tracks while a score plays: frames per block, resampling into the
// output blocks on both channels, the lead-in delay, a muted track keeping
// time, and silence where the track has none.
#include "BrePistesJeu.h"

#include "Flux.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "RenduTestSupport.h"
#include "AllocationFailures.h"
#include "ArithmetiqueMesures.h"
#include "BreOrdreJeu.h"
#include "Renvois.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BreVerrous.h"
#include "CompteurAllocations.h"

namespace bre_pistes_jeu_test {

namespace {

// A score playing offline with one note staff and one audio staff (index
// 1) whose track is a 16-bit stream at `hz` of the given samples.
struct PisteJouee {
    DocumentLecture d{4, 1};
    int16_t flux = 0;
    PisteJouee(int32_t hz, const std::vector<int16_t> &echantillons, int32_t avance = 0)
    {
        ReglagesLectureTest(4);
        SetRenduEnCours(true);
        flux = NewFlux("Tst", 0, kStockageFichier, PackSampleRate((uint32_t)hz), 16);
        WriteFluxNatif(echantillons.data(), (int32_t)echantillons.size(), flux);
        PorteeHdl p = CreePorteeSimple(d.partition, kPortePisteAudio, 0);
        (*p)->fluxPiste = flux;
        EXPECT_TRUE(DemarreRenduHorsLigne(d.partition));
        if (avance) {
            (*d.partition)->avanceLecture = avance;
            PreparePisteJeu(1, 0);
        }
    }
    ~PisteJouee()
    {
        StopLecture(true, false);
        SetRenduEnCours(false);
        FermeMoteurTest();
        (*d.Portee(1))->fluxPiste = 0;
        DisposeFlux(flux);
    }
    // The track's channel buffer: stereo frames of the block just mixed.
    static const int32_t *Tampon()
    {
        MoteurRendu *m = GetMoteurRendu();
        for (int16_t i = 0; i < m->nbCanaux; i++)
            if (m->canaux[i].piste == 1)
                return m->canaux[i].tampon;
        return nullptr;
    }
    static bool Mixe() { return MixePisteJeu(1, 100, 18); }
};

std::vector<int16_t> Sinus(int32_t hz, double f, int32_t n)
{
    std::vector<int16_t> s((size_t)n);
    for (int32_t k = 0; k < n; k++)
        s[(size_t)k] = (int16_t)std::lround(16000.0 * std::sin(2.0 * M_PI * f * k / hz));
    return s;
}

std::vector<int16_t> Rampe(int32_t n)
{
    std::vector<int16_t> s((size_t)n);
    for (int32_t k = 0; k < n; k++)
        s[(size_t)k] = (int16_t)(k % 30000);
    return s;
}

TEST(PistesJeu, FramesPerBlockFollowTheRate)
{
    const int32_t cas[][2] = {{44100, 220}, {22050, 110}, {11025, 55}, {48000, 239}, {96000, 479}};
    for (const auto &c : cas)
        EXPECT_EQ(c[1], TramesParBloc(c[0])) << c[0];
}

TEST(PistesJeu, HalfRateTrackIsInterpolatedOntoBothChannels)
{
    PisteJouee p(22050, Sinus(22050, 1000.0, 22050));
    ASSERT_NE(nullptr, PisteJouee::Tampon());
    ASSERT_EQ(220, GetMoteurRendu()->framesBloc);
    std::vector<double> gauche;
    for (int b = 0; b < 40; b++) {
        ASSERT_TRUE(PisteJouee::Mixe()) << "block " << b;
        const int32_t *t = PisteJouee::Tampon();
        for (int f = 0; f < 220; f++) {
            ASSERT_EQ(t[2 * f], t[2 * f + 1]) << "block " << b << " frame " << f;
            gauche.push_back(t[2 * f]);
        }
    }
    // 16000 / 32768 of full scale at 2^17: the peak level.
    double crete = 0;
    for (double v : gauche)
        crete = std::max(crete, std::fabs(v));
    EXPECT_NEAR(crete, 16000.0 * 4, 200.0);
    // Rising zero crossings, interpolated, give the frequency at 44100 Hz.
    std::vector<double> passages;
    for (size_t k = 1; k < gauche.size(); k++)
        if (gauche[k - 1] < 0 && gauche[k] >= 0)
            passages.push_back((double)(k - 1) + -gauche[k - 1] / (gauche[k] - gauche[k - 1]));
    ASSERT_GT(passages.size(), 100u);
    const double f = (double)(passages.size() - 1) * 44100.0 / (passages.back() - passages.front());
    EXPECT_NEAR(1000.0, f, 2.0);
}

TEST(PistesJeu, TheStaffsVolumeScalesItsTrackFromBlockToBlock)
{
    PisteJouee p(44100, Sinus(44100, 1000.0, 44100));
    PorteeHdl piste = p.d.Portee(1);
    auto crete = [] {
        const int32_t *t = PisteJouee::Tampon();
        double c = 0;
        for (int f = 0; f < 220; f++)
            c = std::max(c, std::fabs((double)t[2 * f]));
        return c;
    };
    const struct {
        int16_t volume;
        double crete;
    } cas[] = {{127, 64000}, {0, 0}, {127, 64000}, {63, 64000 * 31.0 / 64}};
    for (const auto &c : cas) {
        (*piste)->mixagePortee[2] = c.volume;
        ASSERT_TRUE(PisteJouee::Mixe()); // the block that moves to the new volume
        ASSERT_TRUE(PisteJouee::Mixe());
        EXPECT_NEAR(c.crete, crete(), 300.0) << "volume " << c.volume;
    }
}

TEST(PistesJeu, LeadInDelaysTheTrackByItsBlocks)
{
    PisteJouee p(22050, Rampe(22050), 10);
    for (int b = 0; b < 10; b++)
        EXPECT_FALSE(PisteJouee::Mixe()) << "block " << b;
    ASSERT_TRUE(PisteJouee::Mixe());
    // The first block of the track: samples 0, 1 ... at 2^17 / 32768 = 4 a step.
    const int32_t *t = PisteJouee::Tampon();
    EXPECT_EQ(0, t[0]);
    EXPECT_EQ(2, t[2]);
    EXPECT_EQ(4, t[4]);
}

TEST(PistesJeu, MutedTrackKeepsItsTime)
{
    PisteJouee p(22050, Rampe(22050));
    for (int b = 0; b < 3; b++)
        ASSERT_TRUE(PisteJouee::Mixe());
    (*p.d.Portee(1))->muette = 1;
    for (int b = 0; b < 5; b++) {
        EXPECT_FALSE(PisteJouee::Mixe());
        EXPECT_EQ(0, PisteJouee::Tampon()[0]);
    }
    (*p.d.Portee(1))->muette = 0;
    ASSERT_TRUE(PisteJouee::Mixe());
    // Block 8 of the track: sample 880 onward.
    EXPECT_EQ(880 * 4, PisteJouee::Tampon()[0]);
    EXPECT_EQ(880 * 4 + 2, PisteJouee::Tampon()[2]);
}

TEST(PistesJeu, RangeModePlaysTheAudioOfTheBarsFirstPass)
{
    PisteJouee p(22050, Rampe(22050 * 10));
    // Bars 0 and 1 repeat: the play order is 0 1 0 1 2 3.
    ASSERT_TRUE(AjouteRenvoiBrut(p.d.partition, 1, kRenvoiFinReprise, kRenvoiFinMesure));
    RecalculeSequenceMesures(p.d.partition, true);
    ASSERT_EQ(0, GetMesureSequence(p.d.partition, 2));
    ASSERT_EQ(2, GetMesureSequence(p.d.partition, 4));
    // The range is bar 2, whose audio was recorded after the repeat: 8 s in,
    // block 1603 of 110 samples, not the 4 s of its notated start.
    (*p.d.partition)->modeJeu = kModeJeuZone;
    (*p.d.partition)->selection = {2 * kTicksRonde, 3 * kTicksRonde, 0, 0};
    PreparePisteJeu(1, 2 * kTicksRonde);
    ASSERT_TRUE(PisteJouee::Mixe());
    EXPECT_EQ((1603 * 110) % 30000 * 4, PisteJouee::Tampon()[0]);
}

// Short of memory for its segments, a track in range mode stays silent
// rather than playing audio outside the range.
TEST(PistesJeu, RangeModeShortOfMemoryPlaysTheRangeOrNothing)
{
    PisteJouee p(22050, Rampe(22050 * 12)); // audio past the range too
    ASSERT_TRUE(AjouteRenvoiBrut(p.d.partition, 1, kRenvoiFinReprise, kRenvoiFinMesure));
    RecalculeSequenceMesures(p.d.partition, true);
    (*p.d.partition)->modeJeu = kModeJeuZone;
    (*p.d.partition)->selection = {2 * kTicksRonde, 3 * kTicksRonde, 0, 0};
    // The range lasts 2 s: 401 blocks of 110 samples, then silence.
    const int32_t kDebut = (1603 * 110) % 30000 * 4;
    int32_t premier = 0, fin = 0;
    bool joue = false;
    const int runs = ForEachAllocationFailure(
        [&] {
            PreparePisteJeu(1, 2 * kTicksRonde);
            joue = PisteJouee::Mixe();
            premier = joue ? PisteJouee::Tampon()[0] : 0;
            for (int b = 1; b < 420 && joue; b++) {
                MetAJourPistesJeu();
                PisteJouee::Mixe();
            }
            fin = joue ? PisteJouee::Tampon()[0] : 0;
        },
        [&](int k, bool echec) {
            if (!joue) {
                EXPECT_TRUE(echec) << k;
                return;
            }
            EXPECT_EQ(premier, kDebut) << k;
            EXPECT_EQ(fin, 0) << k;
        },
        kOnlyTheKth);
    EXPECT_GT(runs, 1);
}

TEST(PistesJeu, PastTheTrackEndMixesSilence)
{
    // A tenth of a block's worth short of 2 blocks.
    PisteJouee p(22050, std::vector<int16_t>(200, 1000));
    ASSERT_TRUE(PisteJouee::Mixe());
    ASSERT_TRUE(PisteJouee::Mixe());
    EXPECT_EQ(1000 * 4, PisteJouee::Tampon()[2 * 150]);
    EXPECT_EQ(0, PisteJouee::Tampon()[2 * 210]);
    ASSERT_TRUE(PisteJouee::Mixe());
    EXPECT_EQ(0, PisteJouee::Tampon()[0]);
}

} // namespace

// A jump back while playing in range mode (the timer thread, under the
// player lock) repositions the track without allocating: its ring and
// segments were made before the first block. After an edit they are made
// again, and the track still plays the same range.
TEST(PistesJeu, JumpBackInRangeModeAllocatesNothing)
{
    if (!CompteurAllocations::Disponible())
        GTEST_SKIP() << "no allocation hooks in this build";
    PisteJouee p(22050, Rampe(22050 * 10));
    ASSERT_TRUE(AjouteRenvoiBrut(p.d.partition, 1, kRenvoiFinReprise, kRenvoiFinMesure));
    RecalculeSequenceMesures(p.d.partition, true);
    (*p.d.partition)->modeJeu = kModeJeuZone;
    (*p.d.partition)->selection = {2 * kTicksRonde, 3 * kTicksRonde, 0, 0};
    InvalideSegmentsPistesJeu();
    PreparePisteJeu(1, 2 * kTicksRonde); // the start
    const int32_t kDebut = (1603 * 110) % 30000 * 4;
    ASSERT_TRUE(PisteJouee::Mixe());
    ASSERT_EQ(kDebut, PisteJouee::Tampon()[0]);
    for (int b = 0; b < 50; b++) {
        MetAJourPistesJeu();
        PisteJouee::Mixe();
    }
    CompteurAllocations compteur;
    EntreSectionLecteur();
    compteur.Debut();
    PreparePisteJeu(1, 2 * kTicksRonde); // back to the range start
    const int64_t allocations = compteur.Fin();
    SortSectionLecteur();
    EXPECT_EQ(allocations, 0);
    ASSERT_TRUE(PisteJouee::Mixe());
    EXPECT_EQ(kDebut, PisteJouee::Tampon()[0]) << "the jump plays the range from its start";
}

}  // namespace bre_pistes_jeu_test
