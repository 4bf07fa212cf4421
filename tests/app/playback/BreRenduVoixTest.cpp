// The voice renderer: pitch at every quality (measured with the toolbox
// FFT), silence while suspended, exact steps and fractional loops, and a
// block of voices into a channel table of its own, no score loaded.
#include "BreCanalEffets.h"
#include "BreRenduVoix.h"
#include "FFT.h"
#include "RenduTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace bre_rendu_voix_test {

namespace {

// The strongest frequency of the left channel over 32768 frames, refined by
// a parabola through the peak bin and its neighbours.
double FrequenceDominante(const std::vector<uint8_t> &o, int32_t canaux, double hz)
{
    const int32_t n = 32768;
    std::vector<float> re(n), im(n, 0.0f);
    for (int32_t i = 0; i < n; i++)
        re[i] = Mot(o, (size_t)i * canaux);
    TeloFFTWindowing(re.data(), n, kTeloWindowHann);
    TeloFFT(re.data(), im.data(), 15, 0);
    std::vector<double> m(n / 2);
    int32_t k = 1;
    for (int32_t i = 1; i < n / 2; i++) {
        m[i] = std::hypot(re[i], im[i]);
        if (m[i] > m[k])
            k = i;
    }
    const double a = m[k - 1], b = m[k], c = m[k + 1];
    const double d = 0.5 * (a - c) / (a - 2 * b + c);
    return (k + d) * hz / n;
}

void EcritWav(const std::string &chemin, const std::vector<uint8_t> &pcm, int canaux, int hz)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    auto u32 = [&](uint32_t v) { fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { fwrite(&v, 2, 1, f); };
    fwrite("RIFF", 1, 4, f);
    u32((uint32_t)(36 + pcm.size()));
    fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16((uint16_t)canaux);
    u32((uint32_t)hz);
    u32((uint32_t)(hz * canaux * 2));
    u16((uint16_t)(canaux * 2));
    u16(16);
    fwrite("data", 1, 4, f);
    u32((uint32_t)pcm.size());
    fwrite(pcm.data(), 1, pcm.size(), f);
    ASSERT_EQ(fclose(f), 0);
}

struct Hauteur {
    int32_t qualite;
    int16_t note;
    double attendu;
};

struct RenduHauteur : ::testing::TestWithParam<Hauteur> {
    Handle sample = nullptr;
    void SetUp() override
    {
        PrepareMoteurTest(GetParam().qualite);
        sample = SinusLa440();
    }
    void TearDown() override
    {
        FermeMoteurTest();
        DisposeHandleMem(sample);
    }
};

TEST_P(RenduHauteur, SampledVoicePeaksAtItsNotePitch)
{
    const Hauteur h = GetParam();
    const uint32_t pas = PasEchantillon(PackSampleRate(44100), (int16_t)(h.note - 69), 0);
    VoixNumerique *v = VoixTenue(0, sample, pas, 0, 44100);
    v->NoteCourante = (uint16_t)h.note;
    const std::vector<uint8_t> o = RendBlocs(200);
    EXPECT_NEAR(FrequenceDominante(o, 2, 44100.0), h.attendu, 2.0);
    if (h.qualite == 3 && h.note == 81) {
        const char *bin = getenv("BREVANO_BINARY_DIR");
        const std::string dossier = std::string(bin ? bin : ".") + "/test-artifacts";
        mkdir(dossier.c_str(), 0755);
        const std::string wav = dossier + "/RenduVoix-q3-note81.wav";
        EcritWav(wav, o, 2, 44100);
        const std::string cmd = "soxi -r '" + wav + "' > /dev/null 2>&1";
        if (system("command -v soxi > /dev/null 2>&1") == 0) {
            EXPECT_EQ(system(cmd.c_str()), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Qualites, RenduHauteur,
                         ::testing::Values(Hauteur{0, 81, 880}, Hauteur{0, 57, 220}, Hauteur{1, 81, 880},
                                           Hauteur{1, 57, 220}, Hauteur{2, 81, 880}, Hauteur{2, 57, 220},
                                           Hauteur{3, 81, 880}, Hauteur{3, 57, 220}));

struct BlocSuspendu {
    int16_t bits;
    uint8_t stereo;
    size_t octets;
    uint8_t valeur;
};

TEST(RenduVoix, SuspendedRenderingWritesSilenceOfTheFormat)
{
    for (const BlocSuspendu &c : {BlocSuspendu{16, 1, 880, 0}, BlocSuspendu{8, 0, 220, 128}}) {
        PrepareMoteurTest(1, c.bits, c.stereo);
        Handle sample = SinusLa440();
        VoixTenue(0, sample, 65536, 0, 44100);
        SuspendRenduNumerique();
        const std::vector<uint8_t> o = RendBlocs(1);
        ReprendRenduNumerique();
        ASSERT_EQ(o.size(), c.octets);
        EXPECT_EQ(o, std::vector<uint8_t>(c.octets, c.valeur)) << c.bits;
        // The voice did not move while suspended.
        EXPECT_EQ(GetPoolVoix()[0].Position, 0);
        FermeMoteurTest();
        DisposeHandleMem(sample);
    }
}

TEST(RenduVoix, UnitStepAtQualityOneReproducesTheSamples)
{
    PrepareMoteurTest(1);
    std::vector<int16_t> s(1000);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)(i * 37 % 20000 - 10000);
    Handle sample = FaitEchantillon16(s);
    VoixNumerique *v = VoixTenue(0, sample, 65536, 0, 999);
    v->Volume = v->VolumePrecedent = 32766; // 32767 x 32767 / 32768: the level it holds
    const std::vector<uint8_t> o = RendBlocs(2);
    for (size_t i = 0; i < 440; i++) {
        // s x Volume >> 13 in the mixing scale, placed at the audition's
        // pan 64 (left x 0.9921875, right plus 0.0078125 of the left),
        // >> 2 into 16 bits.
        const int32_t x = s[i] * 32766 >> 13;
        ASSERT_EQ(Mot(o, 2 * i), (int32_t)(x * 0.9921875) >> 2) << i;
        ASSERT_EQ(Mot(o, 2 * i + 1), (int32_t)(x * 1.0078125) >> 2) << i;
    }
    FermeMoteurTest();
    DisposeHandleMem(sample);
}

TEST(RenduVoix, FractionalLoopRepeatsEveryHundredAndAHalfSamples)
{
    PrepareMoteurTest(1);
    std::vector<int16_t> s(201);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)(i * 16);
    Handle sample = FaitEchantillon16(s);
    VoixNumerique *v = VoixTenue(0, sample, 65536, 100, 200);
    v->FractionBoucle = 32768;
    v->Volume = v->VolumePrecedent = 8192; // gain 1 in >> 13
    std::vector<int32_t> t(2 * 402, 0);
    RendVoix(v, t.data(), 402, 1);
    // Samples 0..199, then the loop jumps back 100.5 samples: 99.5, 100.5 …
    EXPECT_EQ(t[2 * 199], 199 * 16);
    EXPECT_EQ(t[2 * 200], 99 * 16 + 8);
    EXPECT_EQ(t[2 * 201], 100 * 16 + 8);
    // The second pass ends at 199.5 and goes on at 200.5 - 100.5 = 100; the
    // third starts 100.5 samples after the second, at 99.5 again.
    EXPECT_EQ(t[2 * 300], 199 * 16 + 8);
    EXPECT_EQ(t[2 * 301], 100 * 16);
    EXPECT_EQ(t[2 * 401], 99 * 16 + 8);
    EXPECT_EQ(v->Position, 2 * 100);
    EXPECT_EQ(v->Fraction, 32768);
    EXPECT_EQ(v->EtatVoix, kVoixJoue);
    FermeMoteurTest();
    DisposeHandleMem(sample);
}

TEST(RenduVoix, OneShotVoiceEndsAtItsLastSampleAndZeroStepAddsNothing)
{
    PrepareMoteurTest(1);
    Handle sample = FaitEchantillon16(std::vector<int16_t>(50, 1000));
    VoixNumerique *v = VoixTenue(0, sample, 65536, 49, 49);
    v->Volume = v->VolumePrecedent = 8192;
    std::vector<int32_t> t(2 * 100, 0);
    RendVoix(v, t.data(), 100, 1);
    EXPECT_EQ(v->EtatVoix, kVoixLibre);
    EXPECT_EQ(t[2 * 48], 1000);
    EXPECT_EQ(t[2 * 49], 0);
    VoixNumerique *w = VoixTenue(1, sample, 0, 0, 49);
    w->PasBase = 0;
    const std::vector<uint8_t> o = RendBlocs(1);
    EXPECT_EQ(w->EtatVoix, kVoixJoue);
    EXPECT_EQ(o, std::vector<uint8_t>(880, 0));
    FermeMoteurTest();
    DisposeHandleMem(sample);
}

} // namespace


// The renderer sums a channel's voices into a mono accumulator, eight
// samples at a time where the machine can: every value must be the one the
// sample-by-sample stereo form gives, across loop ends (whole and
// fractional), the end of a one-shot voice, volume ramps both ways and runs
// that are not a multiple of eight, and the voice must be left where that
// form leaves it.
TEST(RenduVoix, MonoSumsEqualTheStereoFormSampleForSample)
{
    PrepareMoteurTest(1);
    std::vector<int16_t> s(3001);
    uint32_t graine = 12345;
    for (int16_t &x : s) {
        graine = graine * 1103515245u + 12345u;
        x = (int16_t)(graine >> 16);
    }
    s[1000] = 32767;
    s[1001] = -32768;
    Handle sample = FaitEchantillon16(s);
    const struct {
        uint32_t pas;
        int32_t debut, fin;
        uint16_t fractionBoucle;
        int16_t avant, apres; // volume ramp over the block
        int32_t n;
    } cas[] = {
        {65536, 0, 3000, 0, 32767, 32767, 883},      // unit step, whole block
        {24301, 2000, 2999, 0, 100, 30000, 1763},   // slow, ramp up
        {191999, 10, 2999, 0, 30000, 0, 1001},      // fast: many loop passes, ramp down
        {65537, 2900, 2950, 32768, 8192, 8192, 997}, // fractional loop
        {131072, 2999, 2999, 0, 20000, 20000, 2000}, // one-shot: ends inside the block
        {70001, 0, 3000, 0, 32767, 1, 7},           // shorter than a vector
        {1u << 27, 0, 3000, 0, 16384, 16384, 64},   // a step of 2048 samples
    };
    for (const auto &c : cas) {
        VoixNumerique *v = VoixTenue(0, sample, c.pas, c.debut, c.fin);
        v->FractionBoucle = c.fractionBoucle;
        v->Position = 2 * (c.debut > 5 ? c.debut - 5 : 0);
        v->Fraction = 1234;
        v->VolumePrecedent = c.avant;
        v->Volume = c.apres;
        v->PasVolume = (int32_t)(((int64_t)(c.apres - c.avant) * 65536) / c.n);
        VoixNumerique copie = *v;
        std::vector<int32_t> stereo(2 * (size_t)c.n, 0), mono((size_t)c.n, 7);
        RendVoix(v, stereo.data(), c.n, 1);
        RendVoixMono(&copie, mono.data(), c.n, 1);
        for (int32_t i = 0; i < c.n; i++)
            ASSERT_EQ(mono[(size_t)i], stereo[2 * (size_t)i] + 7) << "step " << c.pas << " sample " << i;
        EXPECT_EQ(copie.Position, v->Position) << c.pas;
        EXPECT_EQ(copie.Fraction, v->Fraction) << c.pas;
        EXPECT_EQ(copie.EtatVoix, v->EtatVoix) << c.pas;
    }
    FermeMoteurTest();
    DisposeHandleMem(sample);
}

// Without any score, the caller's link places each voice: on the channel
// it names (the first when out of range, the one it plays through when
// shared) at the volume it gives; it is asked once for each sounding voice.
struct LiensVoix {
    LienVoix liens[4];
    int32_t appels[4];
};

LienVoix LienTable(const VoixNumerique *v, void *contexte)
{
    LiensVoix *t = static_cast<LiensVoix *>(contexte);
    const int32_t i = (int32_t)(v - GetPoolVoix());
    t->appels[i]++;
    return t->liens[i];
}

int64_t Energie(const std::vector<int32_t> &tampon)
{
    int64_t e = 0;
    for (int32_t x : tampon)
        e += x < 0 ? -(int64_t)x : x;
    return e;
}

TEST(RenduVoix, ABlockOfVoicesGoesToTheChannelsItsLinkNames)
{
    PrepareMoteurTest(1);
    std::vector<int16_t> s(2000);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)((i % 50) * 400 - 10000);
    Handle sample = FaitEchantillon16(s);
    const int32_t frames = 220;
    const struct {
        LienVoix lien;
        int32_t canal; // where its samples land
    } cas[] = {
        {{1, 100}, 1},
        {{2, 100}, 0}, // channel 2 plays through channel 0
        {{7, 100}, 0}, // out of range: the first channel
        {{-3, 100}, 0},
    };
    for (const auto &c : cas) {
        std::vector<CanalEffets> canaux(3);
        std::vector<std::vector<int32_t>> tampons(3, std::vector<int32_t>(2 * frames, 5));
        for (size_t i = 0; i < canaux.size(); i++) {
            canaux[i].tampon = tampons[i].data();
            canaux[i].partage = -1;
        }
        canaux[2].partage = 0;
        VoixTenue(0, sample, 65536, 0, 1999);
        LiensVoix t = {{c.lien}, {0}};
        RendBlocVoix(GetPoolVoix(), 1, canaux.data(), 3, frames, 1, 44100, LienTable, &t);
        EXPECT_EQ(t.appels[0], 1);
        for (int32_t i = 0; i < 3; i++) {
            SCOPED_TRACE(testing::Message() << "link " << c.lien.canal << ", channel " << i);
            EXPECT_EQ(canaux[(size_t)i].voixEcrites, i == c.canal ? 1 : 0);
            if (i == c.canal)
                EXPECT_GT(Energie(tampons[(size_t)i]), 1000000);
            else
                EXPECT_EQ(tampons[(size_t)i], std::vector<int32_t>(2 * frames, 5)) << "untouched";
        }
    }
    // Half the staff's volume: half the level, within the volume ramp's step;
    // a free voice is neither asked about nor heard.
    int64_t energies[2] = {};
    for (int32_t volume : {100, 50}) {
        std::vector<CanalEffets> canaux(1);
        std::vector<int32_t> tampon(2 * frames, 0);
        canaux[0].tampon = tampon.data();
        canaux[0].partage = -1;
        VoixTenue(0, sample, 65536, 0, 1999);
        VoixTenue(1, sample, 65536, 0, 1999)->EtatVoix = kVoixLibre;
        LiensVoix t = {{{0, volume}, {0, 100}}, {0}};
        RendBlocVoix(GetPoolVoix(), 2, canaux.data(), 1, frames, 1, 44100, LienTable, &t);
        EXPECT_EQ(t.appels[1], 0);
        energies[volume == 100 ? 0 : 1] = Energie(tampon);
    }
    EXPECT_NEAR((double)energies[1] / (double)energies[0], 0.5, 0.01);
    FermeMoteurTest();
    DisposeHandleMem(sample);
}

}  // namespace bre_rendu_voix_test
