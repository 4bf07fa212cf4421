// The sample editor's kernels on generated 16-bit 44100 Hz samples: loop
// search and crossfade, decay, level ramp, copy-back, pitch measurement and
// retuning. Expected loops and periods were worked out by hand from the
// signals (a 220 Hz tone repeats exactly every 2205 frames, 11 periods).
#include "BreNoyauxSample.h"

#include "EchantillonTestSupport.h"
#include "Memory.h"
#include "SCVTDGIT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bre_noyaux_sample_test {

namespace {

// The phase comes from k itself and not from a running sum, so rounding errors do not build up and
// frames a whole number of cycles apart get the same value: at 220 Hz, k and k + 2205 are exactly
// 11 turns apart. Amplitudes must stay within 32767, since the rounded value is cast to 16 bits
// without clamping.
std::vector<int16_t> Sinus(size_t n, double hz, double amplitude, double hzEchantillon = 44100)
{
    std::vector<int16_t> v(n);
    for (size_t k = 0; k < n; k++)
        v[k] = (int16_t)std::lround(amplitude * std::sin(2 * M_PI * hz * (double)k / hzEchantillon));
    return v;
}

// The caller owns the returned handle and must release it with DisposeHandleMem.
Handle Echantillon(const std::vector<int16_t> &v, uint8_t racine, uint32_t hz = 44100)
{
    Handle h = FaitEchantillon16(v, hz);
    EchantillonDgit e = EnteteDe(h);
    e.noteRacine = racine;
    // e is a copy, so the new root key reaches the sample only through this write back to the
    // start of the block.
    memcpy(*h, &e, sizeof e);
    return h;
}

// Both fields are stored without a range check, which lets tests plant values that are no frame
// numbers, such as 0x7F7F7F7F, or an end that carries a fraction in its top byte.
void FixeBoucle(Handle h, int32_t debut, uint32_t fin)
{
    EchantillonDgit e = EnteteDe(h);
    e.debutBoucle = debut;
    e.finBoucle = fin;
    memcpy(*h, &e, sizeof e);
}

} // namespace

struct CasBoucle {
    const char *nom;
    std::function<std::vector<int16_t>()> signal;
    uint8_t racine;
    int32_t debut, fin;
    bool trouve;
    // An expected -1 is the value the test's variables hold before the call, while 0 or 300 has to
    // be written by the search.
    int32_t debutBoucle, finBoucle;
};

// A true result does not promise a usable loop: when no pair is found the search still returns
// true, with both ends at the start of the range, so callers must compare the two. In the tone
// row, falling crossings lie at half-odd multiples of 200.45 frames: 87.5 periods is 17539.8 and
// 98.5 periods is 19744.8, and the loop bounds are the last frames before those two crossings.
TEST(ChercheBoucle, FindsTheLatestBestLoopBetweenFallingCrossingsOrReportsWhy)
{
    const CasBoucle cas[] = {
        // P = 200 for root 57; the last pair 11 periods apart that still
        // leaves two periods after its end.
        {"220 Hz tone", [] { return Sinus(20000, 220, 20000); }, 57, 0, 20000, true, 17539, 19744},
        {"range shorter than one period", [] { return Sinus(20000, 220, 20000); }, 57, 1000, 1199, false, -1, -1},
        {"no falling crossing", [] { return std::vector<int16_t>(20000, 500); }, 57, 300, 20000, true, 300, 300},
        {"range too short for two periods each side", [] { return Sinus(20000, 220, 20000); }, 57, 0, 640, true, 0, 0},
    };
    for (const CasBoucle &c : cas) {
        SCOPED_TRACE(c.nom);
        Handle h = Echantillon(c.signal(), c.racine);
        // Starting at -1 tells a refused range (1000 to 1199 is 199 frames, under the period of
        // 200) from a search that ran and reported an empty loop.
        int32_t a = -1, b = -1;
        EXPECT_EQ(ChercheBoucle(h, c.debut, c.fin, &a, &b), c.trouve);
        EXPECT_EQ(a, c.debutBoucle);
        EXPECT_EQ(b, c.finBoucle);
        DisposeHandleMem(h);
    }
}

// The plain search and ChercheBoucleSommes with its last argument false must pick the same pair,
// so a change to one has to be matched in the other.
TEST(ChercheBoucle, AFoundLoopJoinsWithoutDifferenceAndFullSumsAgree)
{
    const std::vector<int16_t> v = Sinus(20000, 220, 20000);
    Handle h = Echantillon(v, 57);
    int32_t a = 0, b = 0, a2 = 0, b2 = 0;
    ASSERT_TRUE(ChercheBoucle(h, 0, 20000, &a, &b));
    ASSERT_TRUE(ChercheBoucleSommes(h, 0, 20000, &a2, &b2, false));
    EXPECT_EQ(a, a2);
    EXPECT_EQ(b, b2);
    EXPECT_EQ(b - a, 2205);
    // One period on each side of the join is compared frame by frame. The indexes stay inside v
    // because the loop is 17539 to 19744, so the highest one read is 19744 + 199 = 19943 of 20000.
    for (int32_t k = -200; k < 200; k++)
        ASSERT_EQ(v[a + k], v[b + k]) << k;
    DisposeHandleMem(h);
}

TEST(ChercheBoucle, AnEndPastTheFramesIsCutToThem)
{
    Handle h = Echantillon(Sinus(5000, 220, 20000), 57);
    int32_t a = -1, b = -1;
    ASSERT_TRUE(ChercheBoucle(h, 0, 900000, &a, &b));
    EXPECT_GE(a, 0);
    EXPECT_LE(b, 5000);
    DisposeHandleMem(h);
}

// Lags are whole frames, so measuring over 12 periods and dividing brings the step down to 1/12 of
// a frame. The true period is 44100 / 440 = 100.227 and 12 of them make 1202.7, hence lag 1203 and
// a result of 100.25, which reads as 439.90 Hz and not 440.
TEST(PeriodeFondamentale, Measures440HzToAQuarterFrame)
{
    const std::vector<int16_t> v = Sinus(kFenetrePeriode, 440, 30000);
    // Lag 1203, the local minimum nearest 12 periods, over 12.
    EXPECT_FLOAT_EQ(PeriodeFondamentale(v.data()), 100.25f);
    Handle h = Echantillon(Sinus(20000, 440, 30000), 69);
    EXPECT_NEAR(DetecteFrequenceSample(h, 0, 0), 439.90f, 0.005f);
    DisposeHandleMem(h);
}

TEST(PeriodeFondamentale, StaysInsideItsLagTableAcrossTheRange)
{
    // Every pitch from 35 Hz to 3 kHz: the searches near the longest lag
    // must not read past the table (the sanitizers watch the stack). A pure
    // tone may be measured as a whole number of its periods, which the
    // tuning dialog takes back; never as anything else.
    for (double hz = 35; hz < 3000; hz *= 1.0137) {
        SCOPED_TRACE(hz);
        const std::vector<int16_t> v = Sinus(kFenetrePeriode, hz, 20000);
        const double periodes = PeriodeFondamentale(v.data()) / (44100 / hz);
        // A measured period of 0 would pass the next check, where both the rounded value and the
        // tolerance become 0; this lower bound is what rejects it.
        EXPECT_GE(periodes, 0.98);
        // The tolerance grows with the multiple: a tone measured as two of its periods may be off
        // by 0.04 of a period, one measured as a single period by 0.02.
        EXPECT_NEAR(periodes, std::round(periodes), 0.02 * std::round(periodes));
    }
}

// The measurement needs more frames than one window. With exactly kFenetrePeriode it returns 0,
// the value that PrepareAccordSample takes as nothing measured.
TEST(DetecteFrequenceSample, ASampleOfOneWindowOrLessCannotBeMeasured)
{
    Handle h = Echantillon(Sinus(kFenetrePeriode, 440, 30000), 69);
    EXPECT_EQ(DetecteFrequenceSample(h, 0, 0), 0.0f);
    DisposeHandleMem(h);
    // At 22050 Hz the selection's frames are doubled for the measurement.
    h = Echantillon(Sinus(10000, 330, 30000, 22050), 64, 22050);
    EXPECT_NEAR(DetecteFrequenceSample(h, 4000, 6000), 330.0f, 1.0f);
    DisposeHandleMem(h);
}

// The ramp gives each frame a value of ten times its index, so a mixed result shows which two
// frames went into it.
TEST(FonduBoucle, FadesOverAtLeastTwoFramesWithExactWeights)
{
    std::vector<int16_t> v(200);
    for (size_t k = 0; k < v.size(); k++)
        v[k] = (int16_t)(10 * k);
    Handle h = Echantillon(v, 60);
    // With n = 2 the fade spans frames 98 to 102. Each one mixes with the frame 96 earlier, the
    // loop's length: 99 with 3, 100 with 4, 101 with 5. The weight of the earlier frame climbs to
    // 1 at the loop end and falls back to 0 at 102, so playing on past the loop gives no step
    // either.
    FonduBoucle(h, 4, 100, 1); // n = 2 * 1 / 100 = 0, raised to 2
    const std::vector<int16_t> r = Mots16(h);
    EXPECT_EQ(r[98], 980);             // g = 0
    EXPECT_EQ(r[99], (30 + 990) / 2);  // g = 1/2 with frame 3
    EXPECT_EQ(r[100], 40);             // h = 1: the loop's first frame
    EXPECT_EQ(r[101], (1010 + 50) / 2);
    EXPECT_EQ(r[102], 1020);
    for (int k = 0; k < 98; k++)
        ASSERT_EQ(r[k], v[k]);
    DisposeHandleMem(h);
}

TEST(FonduBoucle, NeverReadsBeforeTheFirstFrameNorPastTheLast)
{
    struct Cas {
        int32_t debut, fin, pourcent;
    } cas[] = {
        {1, 500, 100},   // n raised to 2 above the loop start
        {100, 1000, 300}, // n = 150 above the loop start
        {10, 990, 100},  // the fade after the end runs off the sample
        {100, 5000, 50}, // loop end past the frames
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.debut);
        // Level frames: any fade of them is level too, unless it mixed in
        // bytes from outside the frames.
        Handle h = Echantillon(std::vector<int16_t>(1000, 1000), 60);
        // Each 16-bit half of these fields reads as 32639, so header bytes mixed into a fade would
        // push a frame far outside the tolerance of 1.
        FixeBoucle(h, 0x7F7F7F7F, 0x7F7F7F7F);
        FonduBoucle(h, c.debut, c.fin, c.pourcent);
        for (int16_t f : Mots16(h))
            ASSERT_NEAR(f, 1000, 1);
        // The fade works from the bounds passed to it and must leave the header's own loop fields
        // alone.
        EXPECT_EQ(EnteteDe(h).debutBoucle, 0x7F7F7F7F);
        DisposeHandleMem(h);
    }
}

// At 100 percent the ramp is the identity. At 0 percent the level falls linearly from frame 0 to
// frame 100, then climbs over the remaining 200 frames, so frame 200 is halfway up. The last frame
// has done 199 of 200 steps and holds about 9950, which is why its tolerance is 60.
TEST(AppliqueRampeNiveau, BendsTheLevelToThePercentAndBack)
{
    Handle h = Echantillon(std::vector<int16_t>(300, 10000), 60);
    AppliqueRampeNiveau(h, 0, 100, 100);
    EXPECT_EQ(Mots16(h), std::vector<int16_t>(300, 10000));
    AppliqueRampeNiveau(h, 0, 100, 0);
    const std::vector<int16_t> r = Mots16(h);
    EXPECT_EQ(r[0], 10000);
    EXPECT_NEAR(r[50], 5000, 1);
    EXPECT_NEAR(r[100], 0, 1);
    EXPECT_NEAR(r[200], 5000, 1);
    EXPECT_NEAR(r[299], 10000, 60);
    DisposeHandleMem(h);
}

TEST(MesureDecroissance, ASteadyToneHasRateZeroAndADecayingOneARate)
{
    Handle h = Echantillon(Sinus(44100, 440, 20000), 69);
    int16_t a = -1, b = -1;
    MesureDecroissance(h, 4400, 22050, &a, &b);
    EXPECT_EQ(a, 0);
    DisposeHandleMem(h);

    std::vector<int16_t> v = Sinus(44100, 440, 20000);
    // The envelope drops from about 14800 at frame 4400 to about 4460 at frame 22050, so the two
    // ends of the measured range differ clearly in level.
    for (size_t k = 0; k < v.size(); k++)
        v[k] = (int16_t)(v[k] * std::exp(-3.0 * (double)k / 44100));
    h = Echantillon(v, 69);
    MesureDecroissance(h, 4400, 22050, &a, &b);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_GT(a, b) << "the envelope falls faster where it is louder";
    int16_t c = -1, d = -1;
    MesureDecroissance(h, 4400, 4500, &c, &d);
    EXPECT_EQ(c, 0) << "under 440 frames";
    DisposeHandleMem(h);

    h = Echantillon(Sinus(400, 440, 20000), 69); // no more than 4 periods of 100
    // -7 is a marker no measurement is expected to give. With root 69 a period is 100 frames, and
    // a sample of 400 is not longer than four of them, so the call must return without touching
    // either output. That differs from the short range above, which does write a 0.
    c = d = -7;
    MesureDecroissance(h, 0, 400, &c, &d);
    EXPECT_EQ(c, -7);
    EXPECT_EQ(d, -7);
    DisposeHandleMem(h);
}

// The frames change rate and width on the way back: 2000 frames at 44100 Hz become 1000 at 22050
// Hz, and the 16-bit value 256 becomes 1 above the unsigned 8-bit middle, 129. Length follows the
// copy, while loop and keys stay the target's.
TEST(RecopieSampleTraite, CopiesFramesBackAtTheTargetsFormatKeepingItsKeysAndLoop)
{
    Handle cible = FaitEchantillon8(std::vector<uint8_t>(500, 128), 22050);
    FixeBoucle(cible, 10, 400);
    Handle copie = Echantillon(std::vector<int16_t>(2000, 256), 60);
    RecopieSampleTraite(copie, cible);
    const EchantillonDgit e = EnteteDe(cible);
    EXPECT_EQ(e.nbBits, 8);
    EXPECT_EQ(e.longueur, 1000u);
    EXPECT_EQ(e.debutBoucle, 10);
    EXPECT_EQ(e.finBoucle, 400u);
    EXPECT_EQ(e.noteHaute, 72);
    const std::vector<uint8_t> d = DonneesDe(cible);
    ASSERT_EQ(d.size(), 1000u);
    EXPECT_EQ(d[500], 129);
    DisposeHandleMem(copie);
    DisposeHandleMem(cible);
}

TEST(RecopieSampleTraite, ABigEndianTargetGetsBigEndianFrames)
{
    // The two bytes of each value differ, so a missed swap would show: 0x0304 would come back as
    // 0x0403. CvtBuffDugit returns a separate handle, and the source still has to be released at
    // the end.
    Handle source = Echantillon(std::vector<int16_t>(100, 0x0102), 60);
    Handle cible = CvtBuffDugit(source, 16, PackSampleRate(44100), kCompacteGrandBoutien);
    ASSERT_NE(cible, nullptr);
    Handle copie = Echantillon(std::vector<int16_t>(100, 0x0304), 60);
    RecopieSampleTraite(copie, cible);
    EXPECT_EQ(EnteteDe(cible).compactage, kCompacteGrandBoutien);
    EXPECT_EQ(EchantillonsPlats16(cible), std::vector<int16_t>(100, 0x0304));
    DisposeHandleMem(copie);
    DisposeHandleMem(cible);
    DisposeHandleMem(source);
}

// Reading adds half a hundredth away from zero: +12 gives 0.125 and -12 gives -0.125. The extra
// half keeps the displayed number at 12 even if the binary fraction falls slightly short. A bare
// note gets no such half, and an unknown name counts as note -1.
TEST(Accord, NotesReadAndShownWithHundredths)
{
    struct Cas {
        const char *texte;
        double note;
        const char *affiche;
    } cas[] = {
        {"A4+12", 69.125, "A4+12%"},
        {"A4-12", 68.875, "A4-12%"},
        {"C4", 60, "C4"},
        {"Zz+3", -1 + 0.035, nullptr},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        const double n = LitNoteEtCents(c.texte);
        EXPECT_NEAR(n, c.note, 1e-9);
        if (c.affiche) {
            char t[32];
            FormateNoteEtCents(n, t);
            EXPECT_STREQ(t, c.affiche);
        }
    }
}

// The root key 69 gives the nominal 440 Hz. A measured 220 Hz is taken as an octave error and
// doubled before the two sides are compared.
TEST(Accord, BothSidesOfTheDialogFromTheRootKeyAndTheMeasurement)
{
    Handle h = Echantillon(Sinus(20000, 220, 20000), 69);
    AccordSample a;
    PrepareAccordSample(h, 220.0f, &a);
    EXPECT_NEAR(a.frequenceNominale, 440.0, 1e-9);
    EXPECT_NEAR(a.periodeNominale, 44100 / 440.0, 1e-9);
    EXPECT_NEAR(a.frequenceMesuree, 440.0, 1e-9) << "a measured half is doubled (k 2)";
    EXPECT_STREQ(a.noteNominale, "A4");
    EXPECT_STREQ(a.noteMesuree, "A4");
    PrepareAccordSample(h, 0.0f, &a);
    EXPECT_NEAR(a.frequenceMesuree, 440.0, 1e-9) << "nothing measured: the nominal side";

    // Root 0: nothing nominal, and OK resamples nothing.
    EchantillonDgit e = EnteteDe(h);
    e.noteRacine = 0;
    memcpy(*h, &e, sizeof e);
    const std::vector<int16_t> avant = Mots16(h);
    PrepareAccordSample(h, 220.0f, &a);
    EXPECT_EQ(a.frequenceNominale, 0.0);
    EXPECT_EQ(a.periodeNominale, 0.0);
    // With a nominal frequency of 0 there is no ratio to resample by, so the call must report
    // false and leave the frames alone.
    EXPECT_FALSE(AccordeSample(h, a.frequenceMesuree, a.frequenceNominale));
    EXPECT_EQ(Mots16(h), avant);
    DisposeHandleMem(h);
}

TEST(Accord, ResamplingMovesTheFramesAndTheLoopByTheRatio)
{
    std::vector<int16_t> v(1000);
    for (size_t k = 0; k < v.size(); k++)
        v[k] = (int16_t)(k * 20);
    Handle h = Echantillon(v, 69);
    FixeBoucle(h, 100, 0x5A000000u | 200);
    // The ratio is measured over nominal, 880 / 440 = 2, so output frame j reads position j / 2.
    // Frame 1 falls between 0 and 20 and becomes 10, and frame 1000 is old frame 500. Frame 1999
    // would need a frame after the last one.
    ASSERT_TRUE(AccordeSample(h, 880, 440));
    const EchantillonDgit e = EnteteDe(h);
    EXPECT_EQ(e.longueur, 2000u);
    EXPECT_EQ(e.debutBoucle, 200);
    EXPECT_EQ(e.finBoucle, 0x5A000000u | 400) << "the fraction byte stays";
    // The block must be resized along with the frames: two bytes for each of the 2000, plus the
    // fixed surplus.
    EXPECT_EQ(GetTailleHandle(h), (Size)(2000 * 2 + kSurplusEchantillonDgit));
    const std::vector<int16_t> r = Mots16(h);
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 10);
    EXPECT_EQ(r[1000], 10000);
    EXPECT_EQ(r[1998], 19980);
    EXPECT_EQ(r[1999], 19980) << "past the last pair: the last frame";
    // Ratio 1 leaves the frames as they were.
    const std::vector<int16_t> avant = Mots16(h);
    // Ratio 1 still returns true; false is kept for the case where no retuning is possible.
    ASSERT_TRUE(AccordeSample(h, 440, 440));
    EXPECT_EQ(Mots16(h), avant);
    DisposeHandleMem(h);
}

}  // namespace bre_noyaux_sample_test
