// The sound of spectral fragments: the oscillator bank's ramps, silence and
// clipping; the frame a block picks, the transition into the next fragment
// and the closing lips; the breath fitted into a gap before a phrase; the
// voice definition file.
#include "BreSyntheseHarmonique.h"

#include "AllocationFailures.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "CantolinVoixFichier.h"
#include "FragmentsSpectrauxTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace bre_synthese_harmonique_test {

namespace {

using namespace fragments_spectraux;

// This is 2^30 / 44100, about 24348: a phase turn is 2^30 units, so an increment divided by this
// constant is a frequency in Hz. 441 Hz gives the 10737418 found in the first test.
const double kUnitesParHz = 16384.0 * 1.486077097505669;

// A choir voice on the built-in default voice (formant coefficients 1, no
// clipping) with a fresh bank.
std::unique_ptr<VoixChoeur> NouvelleVoix()
{
    std::unique_ptr<VoixChoeur> v(new VoixChoeur);
    // The zeroing must come before InitParamVoix, which would otherwise have its values wiped. It
    // leaves the bank unstarted, with `initialise` at 0.
    memset(v.get(), 0, sizeof *v);
    InitParamVoix(&v->voix);
    LibereFragmentsParamVoix(&v->voix);
    v->voix.clipping = 0.0f;
    v->voix.open_ratio = 50.0f;
    v->voix.graveAigu = 0.0f;
    return v;
}

double Energie(const int16_t *s, size_t n)
{
    // The sum is a double because 44 squares of full-scale samples would overflow an int. It is
    // exactly 0 only when every sample is 0, which is how the tests recognise silence.
    double e = 0;
    for (size_t i = 0; i < n; i++)
        e += (double)s[i] * s[i];
    return e;
}

// Gives each test a new voice, a zero envelope and a buffer of one 44-sample block. The seed is
// fixed because the bank draws random numbers, and the shared tables are freed afterwards so that
// no test depends on another having built them.
class Banc : public ::testing::Test {
protected:
    std::unique_ptr<VoixChoeur> voix = NouvelleVoix();
    float enveloppe[256] = {};
    int16_t sortie[44] = {};
    void SetUp() override
    {
        srand(1);
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override { LibereTablesSynthese(); }
};

TEST_F(Banc, TheIncrementsRampTowardsTheWanderFreeFrequencyAndHoldThere)
{
    BancOscillateurs &b = voix->banc;
    InitBancOscillateurs(&b);
    EXPECT_EQ(b.initialise, 1);
    // At rest, oscillator h starts with an increment of 100 x (h + 1), so 150 of them end at
    // 15000.
    EXPECT_EQ(b.increment[0], 100);
    EXPECT_EQ(b.increment[149], 15000);
    EXPECT_FLOAT_EQ(b.poidsJitter[0], 0.0f);
    EXPECT_FLOAT_EQ(b.poidsJitter[8], 0.1f);
    EXPECT_FLOAT_EQ(b.poidsJitter[25], 1.0f);
    EXPECT_FLOAT_EQ(b.poidsJitter[60], 1.6f);
    for (int h = 0; h < kNbHarmoniques; h++)
        ASSERT_LT(b.phase[h], 1u << 30);

    // A zero envelope on a bank at rest: silence, and only harmonic 1 runs.
    const uint32_t phase1 = b.phase[0], phase2 = b.phase[1];
    // The buffer is filled with a non-zero pattern so that silence has to be written and cannot
    // merely be left over.
    memset(sortie, 0x55, sizeof sortie);
    SynthetiseOscillateurs(voix.get(), &b, enveloppe, sortie, 44, true, 441.0f, 0.0f, 0.0f);
    EXPECT_EQ(Energie(sortie, 44), 0.0);
    // The step is the distance to the target divided by the block length, truncated: (10737418 -
    // 100) / 44 = 244029.
    EXPECT_EQ(b.increment[0], 100 + 44 * 244029);
    EXPECT_NE(b.phase[0], phase1);
    EXPECT_EQ(b.phase[1], phase2) << "oscillators above the last sounding one are not advanced";
    SynthetiseOscillateurs(voix.get(), &b, enveloppe, sortie, 44, true, 441.0f, 0.0f, 0.0f);
    // The first block stopped at 10737376, 42 units short. 42 / 44 truncates to a step of 0, so
    // the increment holds there; with a block of one sample the step is 42 and it arrives.
    EXPECT_EQ(b.increment[0], 10737376);

    // A one-sample block lands on the target itself.
    SynthetiseOscillateurs(voix.get(), &b, enveloppe, sortie, 1, true, 441.0f, 0.0f, 0.0f);
    EXPECT_EQ(b.increment[0], 10737418);
}

// After one block from rest each amplitude is its target scaled by the
// envelope's sum: on a flat envelope the targets show the tilt of the open
// ratio, the six low weights, the brightness of the effort and the 15 kHz
// limit.
TEST_F(Banc, TheTargetsFollowTheTiltTheLowWeightsTheBrightnessAndTheBandLimit)
{
    for (float &e : enveloppe)
        e = 1.0e6f;
    voix->voix.open_ratio = 90.0f;
    InitBancOscillateurs(&voix->banc);
    // Each effort starts from this saved bank and the same seed, so phases and random draws are
    // equal and a difference between two results comes from the effort alone.
    const BancOscillateurs depart = voix->banc;
    auto Amplitudes = [&](float effort) {
        voix->banc = depart;
        srand(5);
        SynthetiseOscillateurs(voix.get(), &voix->banc, enveloppe, sortie, 44, true, 200.0f, effort, 0.0f);
        return std::vector<float>(voix->banc.amplitude, voix->banc.amplitude + kNbHarmoniques);
    };
    // Effort 128: brightness 0.5 changes nothing.
    const std::vector<float> neutre = Amplitudes(128.0f);
    // The 40 is the open ratio of 90 less 50, so a ratio of 50 would give no tilt. Here the weight
    // falls from 0.9 at the first harmonic to 0.5 at h = 75.
    auto Pente = [](int h) { return 0.5 + 40.0 * (75 - h) / 7500.0; };
    // With c = 0.25 the weights are 1 + c, 1 + 2c/3, 1 + c/2, 1 + c/3, 1 + c/4 and 1 + c/5.
    const double graves[6] = {1.25, 1 + 0.25 * 2 / 3, 1.125, 1 + 0.25 / 3, 1.0625, 1.05}; // c = 50 / 200
    for (int h = 0; h < 72; h++) {
        SCOPED_TRACE(h);
        // The amplitudes carry a common scale that depends on the envelope's sum. Dividing by
        // harmonic 41, which has no low weight, cancels it.
        const double attendu = Pente(h) * (h < 6 ? graves[h] : 1.0) / Pente(40);
        EXPECT_NEAR(neutre[h] / neutre[40], attendu, 1e-4 * attendu);
    }
    // At 200 Hz the 75th harmonic falls on 15 kHz. The few around the limit are checked by neither
    // loop, as the wandering may carry them across it.
    for (int h = 76; h < kNbHarmoniques; h++)
        EXPECT_EQ(neutre[h], 0.0f) << "harmonic " << h + 1 << " is above 15 kHz";

    // Above 128 the factors fit 1 + 6 x (effort - 128) / 128: 4 at 192 and 7 at 256, on harmonics
    // 6 to 19. Effort 0 acts on the first four harmonics instead.
    struct Cas {
        float effort;
        int de, a;    // harmonics (from 0) inside the changed band
        double facteur;
    } const cas[] = {{256.0f, 5, 18, 7.0}, {192.0f, 5, 18, 4.0}, {0.0f, 0, 3, 2.5}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.effort);
        const std::vector<float> v = Amplitudes(c.effort);
        // A raised band also changes the sum by which everything is scaled. Harmonic 41 lies
        // outside each band, so its change measures that common factor, which is then divided out.
        const double reference = v[40] / neutre[40];
        for (int h = 0; h < 72; h++) {
            if (h == c.a + 1 || (c.de > 0 && h == c.de - 1))
                continue;  // at the band's edge the wandering decides
            const double f = h >= c.de && h <= c.a ? c.facteur : 1.0;
            EXPECT_NEAR(v[h] / neutre[h] / reference, f, 1e-3 * f) << "harmonic " << h + 1;
        }
    }
}

// Mixing adds the block to what the buffer holds and clips at 16 bits: the
// same bank state and random draws give exactly the clipped sum.
TEST_F(Banc, MixingAddsToTheBufferAndClipsBothWays)
{
    for (int k = 0; k < 256; k++)
        enveloppe[k] = 4.0e8f * expf(-(float)k / 20.0f);
    InitBancOscillateurs(&voix->banc);
    const BancOscillateurs depart = voix->banc;
    for (int16_t fond : {30000, -30000, 0}) {
        SCOPED_TRACE(fond);
        int16_t seul[44], mixe[44];
        // Both the bank and the seed are put back before each of the two runs; if either were
        // left, the second block would be a different sound and the sample-by-sample comparison
        // would mean nothing.
        voix->banc = depart;
        srand(7);
        SynthetiseOscillateurs(voix.get(), &voix->banc, enveloppe, seul, 44, true, 220.0f, 100.0f, 0.1f);
        for (int16_t &s : mixe)
            s = fond;
        voix->banc = depart;
        srand(7);
        SynthetiseOscillateurs(voix.get(), &voix->banc, enveloppe, mixe, 44, false, 220.0f, 100.0f, 0.1f);
        int extremes = 0;
        for (int i = 0; i < 44; i++) {
            // The sum is formed as an int, where 30000 + seul[i] cannot overflow, and clipped
            // afterwards.
            const int somme = std::max(-32768, std::min(32767, fond + seul[i]));
            ASSERT_EQ(mixe[i], somme) << "sample " << i;
            extremes += mixe[i] == 32767 || mixe[i] == -32768;
        }
        // These checks keep the test from passing emptily: the block must sound, and over a loaded
        // buffer some samples must actually reach the limits.
        EXPECT_GT(Energie(seul, 44), 0.0);
        if (fond != 0) {
            EXPECT_GT(extremes, 0);
        }
    }
}

TEST_F(Banc, WithoutItsTableTheBankWritesSilenceAndSaysSoOnce)
{
    for (int k = 0; k < 256; k++)
        enveloppe[k] = 1.0e8f;
    // The table is freed before allocations are made to fail, so the bank has to ask for it again
    // and is refused. Three blocks are played to show that the failure is reported once and not
    // per block.
    LibereTablesSynthese();
    WinterSysFailAllocations(0, kEveryLaterAllocation);
    for (int i = 0; i < 3; i++) {
        for (int16_t &s : sortie)
            s = 1234;
        SynthetiseOscillateurs(voix.get(), &voix->banc, enveloppe, sortie, 44, true, 220.0f, 100.0f, 0.0f);
        EXPECT_EQ(Energie(sortie, 44), 0.0);
    }
    // Allocations are allowed again before the two blocks below, which must then build the table
    // by themselves without a further call.
    WinterSysFailAllocations(0, 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    SynthetiseOscillateurs(voix.get(), &voix->banc, enveloppe, sortie, 44, true, 220.0f, 100.0f, 0.0f);
    SynthetiseOscillateurs(voix.get(), &voix->banc, enveloppe, sortie, 44, true, 220.0f, 100.0f, 0.0f);
    EXPECT_GT(Energie(sortie, 44), 0.0) << "the table is made once memory is back";
}

// --- Blocks ------------------------------------------------------------------

// A fragment whose frame t peaks at entry 5 + t alone, so that the working
// envelope after a block tells which frame sang.
FragmentVoix FragmentMarque(int32_t type, int16_t trames, int decalage = 5)
{
    // The caller owns the spectra; Garde takes them over in the tests below. decalage + trames
    // must not exceed 256, or a peak would fall into the next frame or past the last one.
    FragmentVoix f = FragmentSpectralVide("m", type, trames, 256);
    for (int t = 0; t < trames; t++)
        f.spectres[t * 256 + decalage + t] = 1.0e6f;
    return f;
}

int Crete(const float *e)
{
    // Among equal values the lowest index wins, so an envelope of zeros gives 0. A test expecting
    // 0 therefore needs a second check to tell silence from a peak at entry 0.
    int k = 0;
    for (int j = 1; j < 256; j++)
        if (e[j] > e[k])
            k = j;
    return k;
}

// Holds the fragments a block points to. A deque is used because push_back leaves existing
// elements where they are, while a growing vector would move them under the pointers Garde has
// returned. The spectra are freed here, so a fragment passed to Garde must not be freed by the
// test.
class Blocs : public Banc {
protected:
    std::deque<FragmentVoix> fragments; // keeps their addresses
    FragmentVoix *Garde(FragmentVoix f)
    {
        fragments.push_back(f);
        return &fragments.back();
    }
    void TearDown() override
    {
        for (FragmentVoix &f : fragments)
            LibereSpectresFragment(&f);
        Banc::TearDown();
    }
    void Bloc(FragmentVoix *a, FragmentVoix *b, int32_t position, int32_t longueur, int32_t transition = 0)
    {
        // Position and length are counted in blocks of 44 samples. A null second fragment means
        // that nothing follows. The tests mostly read the working envelope that this call leaves
        // behind, not the sound.
        SynthetiseBlocSpectral(nullptr, voix.get(), &voix->banc, a, -1, b, -1, position, longueur, transition,
                               sortie, 44, true, 220.0f, 1.0f);
    }
};

TEST_F(Blocs, TheBlockPicksItsFrameByTypeAndPosition)
{
    // The frame is position x 44 / 256. A sustained fragment of 10 frames runs forwards and then
    // back, 19 - frame, so 12 gives 7. Silence uses position x frames / length, 50 x 10 / 100 = 5,
    // where the step length would have given 8.
    struct Cas {
        int32_t type;
        int16_t trames;
        int32_t position, longueur;
        int trame;
    } const cas[] = {
        {3, 10, 100, 400, 9},  // 100 x 44 / 256 = 17: a plosive holds its last frame
        {2, 10, 100, 400, 2},  // 17 runs back: 19 - 17
        {2, 10, 3, 400, 0},
        {2, 10, 70, 400, 7},   // 12: 19 - 12
        {0, 10, 50, 100, 5},   // silence spreads its frames over its length
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " position " << c.position);
        FragmentVoix *a = Garde(FragmentMarque(c.type, c.trames));
        Bloc(a, nullptr, c.position, c.longueur);
        EXPECT_EQ(Crete(GetEnveloppeTravail()), 5 + c.trame);
    }
}

TEST_F(Blocs, AMissingFrameLengthIsWrittenIntoTheFragment)
{
    FragmentVoix *a = Garde(FragmentMarque(2, 4));
    // The step length divides the position when a frame is picked, so a 0 has to be replaced
    // before that. The correction is made in the caller's fragment and not in a copy.
    a->StepLength = 0;
    Bloc(a, nullptr, 0, 100);
    EXPECT_EQ(a->StepLength, 256);
}

// A frame longer than the envelope sings its first 256 values; negative
// sizes sing nothing.
TEST_F(Blocs, OversizedAndNegativeFramesStayWithinTheEnvelope)
{
    FragmentVoix *a = Garde(FragmentSpectralVide("long", 2, 2, 1000));
    for (int k = 0; k < 2000; k++)
        a->spectres[k] = 1.0e6f;
    Bloc(a, nullptr, 0, 100);
    // Entry 255 shows that the envelope is filled to its end and entry 256 that nothing was
    // written past it, although the frame holds 1000 values.
    EXPECT_GT(GetEnveloppeTravail()[255], 0.0f);
    EXPECT_EQ(GetEnveloppeTravail()[256], 0.0f);

    FragmentVoix *n = Garde(FragmentMarque(2, 2));
    // The size is changed after the spectra were allocated, so real data is there and must be left
    // unread.
    n->TailleSpectre = -4;
    Bloc(n, nullptr, 0, 100);
    EXPECT_EQ(Crete(GetEnveloppeTravail()), 0);
    EXPECT_EQ(GetEnveloppeTravail()[5], 0.0f);
}

TEST_F(Blocs, TheTransitionComesFromTheHeavierFragmentAndMixesBothHalfway)
{
    // A peaks at entry 5, B at entry 40.
    FragmentVoix *a = Garde(FragmentMarque(2, 1));
    FragmentVoix *b = Garde(FragmentMarque(2, 1, 40));
    // At block 92 of 100 there are 8 blocks left. B's transition of 10 has begun and A's of 3 has
    // not, so whether entry 40 sounds tells whose length was used. With equal weights it is B's.
    a->EndTrans = 3;
    b->BeginTrans = 10;
    b->PowerStart = 50.0f;
    struct Cas {
        int32_t poidsA, poidsB;
        bool mixe;
    } const cas[] = {{5, 5, true}, {4, 5, true}, {6, 5, false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.poidsA << "/" << c.poidsB);
        a->Poids = c.poidsA;
        b->Poids = c.poidsB;
        Bloc(a, b, 92, 100);
        EXPECT_EQ(GetEnveloppeTravail()[40] > 0.0f, c.mixe);
        EXPECT_GT(GetEnveloppeTravail()[5], 0.0f);
    }
    // Halfway through a transition of 10 blocks each weighs half, scaled by
    // its own power (A 100, B 50).
    Bloc(a, b, 95, 100, 10);
    const float *e = GetEnveloppeTravail();
    EXPECT_NEAR(e[5] / e[40], 2.0, 0.01);
    // The value is copied because `e` points into the working envelope, which the next block
    // overwrites.
    const float moitie = e[5];
    Bloc(a, nullptr, 95, 100, 10);
    EXPECT_NEAR(e[5] / moitie, 2.0, 0.01) << "alone, A sings at its full power";
}

TEST_F(Blocs, ClosingLipsNarrowTheFormantsBlockByBlock)
{
    FragmentVoix *a = Garde(FragmentA());
    a->TypeFrag = 4;
    a->CloseLips = 1.0f;
    Bloc(a, nullptr, 0, 100);
    // From open lips (1) each block covers 22% of the way to 0.58: 1 + (0.58 - 1) x 0.22 = 0.9076.
    EXPECT_NEAR(voix->banc.facteurLevres, 0.9076f, 1e-5);
    Bloc(a, nullptr, 1, 100);
    EXPECT_NEAR(voix->banc.facteurLevres, 0.9076f + (0.58f - 0.9076f) * 0.22f, 1e-5);
    const float ferme = voix->banc.facteurLevres;
    a->CloseLips = 0.0f;
    Bloc(a, nullptr, 2, 100);
    // Opening is slower, 4% of the remaining distance to 1 per block. A block without a fragment
    // goes back to 1 at once.
    EXPECT_NEAR(voix->banc.facteurLevres, ferme + (1.0f - ferme) * 0.04f, 1e-5);
    Bloc(nullptr, nullptr, 0, 100);
    EXPECT_EQ(voix->banc.facteurLevres, 1.0f);
}

// The singer's formant lifts entries 29 to 39 (2.5 to 3.4 kHz) by their
// weights as it rises over the voice's rise time.
TEST_F(Blocs, TheSingersFormantRisesOverItsTime)
{
    FragmentVoix *a = Garde(FragmentSpectralVide("plat", 2, 1, 256));
    for (int k = 0; k < 256; k++)
        a->spectres[k] = 1.0e6f;
    Bloc(a, nullptr, 0, 100);
    // This copy of the envelope without the formant is the reference for each ratio below; a
    // pointer would follow the later blocks.
    const std::vector<float> sans(GetEnveloppeTravail(), GetEnveloppeTravail() + 256);
    voix->formantChanteur = 1;
    voix->voix.SingingFormantSharpness = 0;
    voix->voix.SingingFormantPower = 10;
    // t is blocs / (10 x montee), at most 1: 250 / 500 = 0.5, and 1000 / 500 is cut to 1. A rise
    // time of 0 counts as finished and is not used as a divisor.
    struct Cas {
        int16_t montee;
        int32_t blocs;
        double t;
    } const cas[] = {{50, 250, 0.5}, {50, 1000, 1.0}, {0, 0, 1.0}, {50, 0, 0.0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.montee << " " << c.blocs);
        voix->voix.SingingFormantDureeMontee = c.montee;
        SetBlocsDepuisSonChant(c.blocs);
        Bloc(a, nullptr, 0, 100);
        const float *e = GetEnveloppeTravail();
        // Entries 28 and 40 are the neighbours just outside the band and must not change. Inside
        // it, at t = 1, entry 29 is multiplied by 2.33 and entry 39, whose weight is negative, by
        // 0.88.
        EXPECT_FLOAT_EQ(e[28], sans[28]);
        EXPECT_NEAR(e[29] / sans[29], 1 + 2 * c.t * 0.6636338842129675, 1e-5);
        EXPECT_NEAR(e[39] / sans[39], 1 - 2 * c.t * 0.05969653218618312, 1e-5);
        EXPECT_FLOAT_EQ(e[40], sans[40]);
    }
    voix->formantChanteur = 0;
    SetBlocsDepuisSonChant(250);
    Bloc(a, nullptr, 0, 100);
    EXPECT_FLOAT_EQ(GetEnveloppeTravail()[29], sans[29]) << "the note does not ask for it";
}

TEST_F(Blocs, TheFormantMapMovesTheFirstFormantWithItsCoefficient)
{
    // Entry 18 is at 1550 Hz; with coeffF2 0.5 the 1500 Hz point is moved
    // to 750 Hz, so what stood near 1500 Hz is found near 750 Hz.
    FragmentVoix *a = Garde(FragmentMarque(2, 1, 17));
    voix->voix.coeffF2 = 0.5f;
    Bloc(a, nullptr, 0, 100);
    EXPECT_NEAR(Crete(GetEnveloppeTravail()), 8.7, 1.0);
    // The first formant's jitter moves the 1500 Hz point: an octave up, the
    // 2400 Hz point is pushed past it and what stood near 1464 Hz goes to
    // about 2920 Hz.
    voix->voix.coeffF2 = 1.0f;
    voix->voix.F1_Jitter_max = 10.0f;
    // The state is in cents, so 1200 is one octave. It takes effect only with a jitter range above
    // 0, as the block with F1_Jitter_max back at 0 shows.
    voix->voix.etatJitterF1 = 1200.0f;
    Bloc(a, nullptr, 0, 100);
    EXPECT_NEAR(Crete(GetEnveloppeTravail()) * kHzParValeur, 2918.0, 90.0);
    voix->voix.F1_Jitter_max = 0.0f;
    Bloc(a, nullptr, 0, 100);
    EXPECT_EQ(Crete(GetEnveloppeTravail()), 17) << "without a jitter range the state is ignored";
    voix->voix.coeffF1 = 1.2f;
    FragmentVoix *b = Garde(FragmentSpectralVide("b", 2, 1, 256));
    b->spectres[3] = 1.0e6f;  // 258 Hz, below the 310 Hz point
    Bloc(b, nullptr, 0, 100);
    // The tolerance is finer than the distance moved: a peak left at entry 3, about 258.4 Hz,
    // would be some 51 Hz from the expected 309.6 and would fail.
    EXPECT_NEAR(Crete(GetEnveloppeTravail()) * kHzParValeur, 258.0 * 1.2, 50.0);
}

// --- Breaths -----------------------------------------------------------------

struct Sortie {
    // Collects what the singer writes. `debut` is the stream position of the first collected
    // sample and must be set before anything is written.
    uint32_t debut = 0;
    std::vector<int16_t> echantillons;
};

int32_t EcritFlux(void *contexte, uint32_t position, const int16_t *e, int32_t n)
{
    Sortie *s = (Sortie *)contexte;
    // The subtraction is unsigned, so a position before `debut` would become an enormous index.
    // The buffer only grows: a gap between two writes is filled with zeros and a second write over
    // the same place replaces the first.
    const size_t at = position - s->debut;
    if (s->echantillons.size() < at + (size_t)n)
        s->echantillons.resize(at + (size_t)n);
    memcpy(&s->echantillons[at], e, (size_t)n * sizeof *e);
    return n;
}

// Sets up a choir of one voice whose base holds a single breath fragment and whose output goes to
// `flux`. The list keeps spectra of its own, which is why the local fragment can be released as
// soon as the list is made.
class Respiration : public Banc {
protected:
    BaseVoix base = {};
    Sortie flux;
    EtatChanteur chanteur = {};
    void SetUp() override
    {
        Banc::SetUp();
        FragmentVoix asp = FragmentAspiration();
        base.fragments = ListeFragments({asp});
        LibereSpectresFragment(&asp);
        chanteur.base = &base;
        chanteur.nbVoixChoeur = 1;
        chanteur.voixChoeur = voix.get();
        chanteur.ecrit = EcritFlux;
        chanteur.contexte = &flux;
        SetGainSortieChant(1.0f);
    }
    void TearDown() override
    {
        LibereBaseVoix(&base);
        Banc::TearDown();
    }
    // Breathes n blocks with the previous breath `depuis` samples ago.
    void Respire(int32_t n, uint32_t depuis = 300000, const PhraseChant *phrase = nullptr)
    {
        // The bank is started only if it is not already running, so a test that wants a fresh one
        // clears it with memset first.
        if (!voix->banc.initialise)
            InitBancOscillateurs(&voix->banc);
        // The starting position is large enough for the previous breath to lie before it without
        // wrapping: 1000000 - 300000 is still positive.
        flux.debut = 1000000;
        flux.echantillons.clear();
        chanteur.position = flux.debut;
        voix->banc.derniereRespiration = flux.debut - depuis;
        SynthetiseRespiration(phrase, &chanteur, n);
    }
    size_t Silence() const
    {
        // Counts leading zeros and returns the whole length when nothing sounds.
        size_t i = 0;
        while (i < flux.echantillons.size() && flux.echantillons[i] == 0)
            i++;
        return i;
    }
};

TEST_F(Respiration, TheBreathIsFittedIntoTheGap)
{
    // 1.5 x 232 = 348 blocks is the longest stretch, so a gap of 400 opens with 52 silent blocks.
    // Half the breath is 116 blocks: 150 is above it and compresses the breath, 100 is below it
    // and gives up.
    struct Cas {
        int32_t blocs;
        size_t silence;
    } const cas[] = {
        {400, 52 * 44},  // at most 1.5 times its 232 blocks, at the end of the gap
        {300, 0},        // stretched over the whole gap
        {150, 0},        // compressed
        {100, 100 * 44}, // no more than half the breath: silence only
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.blocs);
        Respire(c.blocs);
        ASSERT_EQ(flux.echantillons.size(), (size_t)c.blocs * 44);
        // The stream advances by the whole gap even when nothing is breathed, so the phrase that
        // follows starts at the right place.
        EXPECT_EQ(chanteur.position, flux.debut + (uint32_t)c.blocs * 44);
        if (c.silence == flux.echantillons.size()) {
            EXPECT_EQ(Silence(), c.silence);
            continue;
        }
        // Up to one further block of zeros is allowed, as the breath rises from nothing.
        EXPECT_LE(Silence(), c.silence + 44);
        EXPECT_GE(Silence(), c.silence);
        EXPECT_GT(Energie(&flux.echantillons[c.silence + 44 * 20], 44 * 20), 0.0);
        // What is remembered is where the breath itself starts, after the silence, and not where
        // the gap starts.
        EXPECT_EQ(voix->banc.derniereRespiration, flux.debut + c.silence);
    }
}

TEST_F(Respiration, ARecentBreathIsWeaker)
{
    Respire(300, 6 * 44100);
    const double plein = Energie(flux.echantillons.data(), flux.echantillons.size());
    // The second run needs the same fresh bank and the same seed as the first, so that the two
    // differ only in the time since the last breath.
    memset(&voix->banc, 0, sizeof voix->banc);
    srand(1);
    Respire(300, (uint32_t)(2.5 * 44100));
    const double moitie = Energie(flux.echantillons.data(), flux.echantillons.size());
    ASSERT_GT(plein, 0.0);
    // Energy goes with the square of the amplitude, so the root of the ratio is compared: 2.5 s
    // after the last breath the amplitude is half of what it is after 6 s.
    EXPECT_NEAR(sqrt(moitie / plein), 0.5, 0.01);
}

TEST_F(Respiration, TheBreathTakesThePhrasesPitchWithinBounds)
{
    // A note's frequency is kept between 100 and 500 Hz. A phrase without notes, or one whose note
    // has sound 0, falls back to 200 Hz whatever frequency the note holds.
    struct Cas {
        int32_t nbNotes;
        int16_t son;
        float frequence, attendue;
    } const cas[] = {{1, 60, 80.0f, 100.0f}, {1, 60, 700.0f, 500.0f}, {1, 60, 330.0f, 330.0f},
                     {0, 60, 330.0f, 200.0f}, {1, 0, 330.0f, 200.0f}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.frequence);
        const NotePhraseChant note = {c.son, c.frequence};
        const PhraseChant phrase = {c.nbNotes, &note};
        memset(&voix->banc, 0, sizeof voix->banc);
        Respire(300, 300000, &phrase);
        // The increment may stop up to 43 units short of its target, since the ramp's step is
        // truncated. That is under 0.002 Hz, well inside the tolerance.
        EXPECT_NEAR(voix->banc.increment[0] / kUnitesParHz, c.attendue, 0.01);
    }
}

TEST_F(Respiration, AOneFrameBreathAndAWeakBreathStayInTheirBlock)
{
    // One frame of 256 samples (L 5, H 2): its block holds that frame alone.
    FragmentVoix un = FragmentSpectralVide("ASP", 8, 1, 256);
    for (int k = 0; k < 256; k++)
        un.spectres[k] = 2.0e5f;
    Handle liste = ListeFragments({un});
    LibereSpectresFragment(&un);
    // The swap lends the one-frame list to the base and keeps the fixture's list in `liste`. The
    // second swap undoes this, so TearDown frees the original and `autre` the borrowed one;
    // leaving either out would leak a list or free one twice.
    std::swap(liste, base.fragments);
    Respire(6);
    EXPECT_EQ(flux.echantillons.size(), 6u * 44);
    EXPECT_GT(Energie(flux.echantillons.data(), flux.echantillons.size()), 0.0);
    std::swap(liste, base.fragments);
    BaseVoix autre = {0, 0, liste};
    LibereBaseVoix(&autre);

    FragmentVoix *f = (FragmentVoix *)*base.fragments;
    // The fragment is changed in place through the handle, so the base sees it. With this power
    // the breath is not sung, but the gap must still be written in full.
    f->PowerMax = 0.5f;
    memset(&voix->banc, 0, sizeof voix->banc);
    Respire(300);
    EXPECT_EQ(flux.echantillons.size(), 300u * 44);
    EXPECT_EQ(Energie(flux.echantillons.data(), flux.echantillons.size()), 0.0);
}

TEST_F(Respiration, WithoutABreathFragmentTheGapIsSilent)
{
    FragmentVoix *f = (FragmentVoix *)*base.fragments;
    // The name is now a mere prefix of "ASP", so this also shows that a partial match is not taken
    // for a breath.
    strcpy(f->ID, "AS");
    Respire(300);
    EXPECT_EQ(Silence(), 300u * 44);
}

// --- Voice definition file ---------------------------------------------------

class Definitions : public ::testing::Test {
protected:
    BaseVoix base = {};
    void SetUp() override
    {
        FragmentVoix p = FragmentSpectralVide("k", 3, 1, 4);
        FragmentVoix s = FragmentSpectralVide("a", 2, 1, 4);
        FragmentVoix d = FragmentSpectralVide("ai", 4, 1, 4);
        // The three types get the same recognisable values, 7, 9 and 50, so a field that the file
        // should leave alone can be told from one that was written.
        for (FragmentVoix *f : {&p, &s, &d}) {
            f->BeginTrans = 7;
            f->EndTrans = 9;
            f->Duree = 50.0f;
        }
        base.fragments = ListeFragments({p, s, d});
        for (FragmentVoix *f : {&p, &s, &d})
            LibereSpectresFragment(f);
    }
    void TearDown() override { LibereBaseVoix(&base); }
    static void Ecrit(const std::string &texte)
    {
        // The file is closed before it is read back, and the result of fclose is checked because
        // buffered bytes may fail to reach the disk only then.
        FILE *f = OuvreFichierPrefs("voice.txt", "w");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(texte.data(), 1, texte.size(), f), texte.size());
        ASSERT_EQ(fclose(f), 0);
    }
    // The handle is dereferenced on each call, so the result does not rely on an address taken
    // before the file was read.
    const FragmentVoix &F(int i) const { return ((const FragmentVoix *)*base.fragments)[i]; }
};

TEST_F(Definitions, PlosivesAndDiphthongsTakeTheirLengthAndMixingPoints)
{
    Ecrit("junk BeginVoice\n"
          " Fragment \"k\" Wav \"rec.wav\" Start 1000 End 45100 Volume 80 EndFragment\n"
          " Fragment \"a\" Length 4400 MixIn 100 EndFragment\n"
          "EndVoice\n"
          "BeginVoice\n"
          " Fragment \"ai\" End 8800 Start 400 MixIn 100 MixOut 43 EndFragment\n"
          " Fragment \"zz\" Length 10 EndFragment\n"
          "EndVoice\n");
    LitDefinitionsVoix(&base);
    // Lengths in samples are divided by 440: Start 1000 and End 45100 leave 44100, and 44100 / 440
    // = 100.227.
    EXPECT_NEAR(F(0).Duree, 100.227272f, 1e-4);
    EXPECT_EQ(F(0).BeginTrans, 7) << "no MixIn: the transition stays";
    EXPECT_EQ(F(1).Duree, 50.0f) << "a sustained fragment is not touched";
    EXPECT_EQ(F(1).BeginTrans, 7);
    // End is read while Start is still 0, giving a length of 8800 and 8800 / 440 = 20. The Start
    // that follows does not shorten it.
    EXPECT_NEAR(F(2).Duree, 20.0f, 1e-4) << "End before Start counts from 0";
    // Mixing points are divided by 44 and truncated: 100 / 44 = 2, while 43 / 44 becomes 0.
    EXPECT_EQ(F(2).BeginTrans, 2);
    EXPECT_EQ(F(2).EndTrans, 0);
    // "zz" names no fragment of the voice but still takes a place in the table, as do definitions
    // from a second BeginVoice section.
    ASSERT_EQ(GetNbDefinitionsVoix(), 4);
    EXPECT_STREQ(GetDefinitionVoix(0)->wav, "rec.wav");
    EXPECT_EQ(GetDefinitionVoix(0)->Volume, 80);
    EXPECT_EQ(GetDefinitionVoix(0)->Length, 44100);
    // This entry gives neither FFTSize nor Split, so these two are the defaults.
    EXPECT_EQ(GetDefinitionVoix(1)->FFTSize, 1024);
    EXPECT_EQ(GetDefinitionVoix(1)->Split, -1);
    EXPECT_EQ(GetDefinitionVoix(2)->Start, 400);
}

TEST_F(Definitions, AFileOfTooManyFragmentsFillsTheTableAndStops)
{
    std::string texte = "BeginVoice\n";
    for (int i = 0; i < 1200; i++)
        texte += "Fragment \"x" + std::to_string(i) + "\" Length 44 EndFragment\n";
    // "k" is a fragment of the voice and comes after 1200 others, so it lies beyond the table. Had
    // it been applied, its length would be 440 / 440 = 1.
    texte += "Fragment \"k\" Length 440 EndFragment\nEndVoice\n";
    Ecrit(texte);
    // This fixture's SetUp does not clear the reports, so it is done here. The expected count is
    // one for the whole file, not one per definition left out.
    RemetAZeroRapportsErreurs();
    LitDefinitionsVoix(&base);
    EXPECT_EQ(GetNbDefinitionsVoix(), 1000);
    EXPECT_STREQ(GetDefinitionVoix(999)->nom, "x999");
    EXPECT_EQ(F(0).Duree, 50.0f) << "definitions past the table are not applied";
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
}

TEST_F(Definitions, AFormantVoiceAndAMissingFileLeaveTheVoiceAlone)
{
    // Nothing has been written yet in this test, so this call covers the missing file; it relies
    // on no voice.txt being in the preferences folder.
    LitDefinitionsVoix(&base);
    EXPECT_EQ(F(0).Duree, 50.0f);
    // Without the formant mark set below, this definition would change the length of "k" to 4400 /
    // 440 = 10.
    Ecrit("BeginVoice Fragment \"k\" Length 4400 EndFragment EndVoice");
    ((FragmentVoix *)*base.fragments)[0].tramesFormants = 1;
    LitDefinitionsVoix(&base);
    EXPECT_EQ(F(0).Duree, 50.0f);
    ((FragmentVoix *)*base.fragments)[0].tramesFormants = 0;
}

} // namespace

}  // namespace bre_synthese_harmonique_test
