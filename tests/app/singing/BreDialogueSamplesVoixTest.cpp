// The waveform view of the fragment recording, drawn into an offscreen
// image and read back pixel by pixel: one column a pixel of the samples it
// covers, a full-scale peak reaching the top edge, the contour's bars and
// the inverted selection, or the green reference before any recording.
#include "BreDialogueSamplesVoix.h"

#include "BreSamplesVoix.h"
#include "ColorManager.h"
#include "Memory.h"
#include "OffscreenTestSupport.h"
#include "QuickDraw.h"
#include "SCVTDGIT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_dialogue_samples_voix_test {

namespace {

Handle Sample(const std::vector<int16_t> &s)
{
    Handle h = NewHandleMemClear((Size)(s.size() * 2 + kSurplusEchantillonDgit), TELO_FOURCC('t', 'e', 's', 't'));
    EchantillonDgit e = {};
    e.nbBits = 16;
    e.frequence = 0xAC440000;
    e.longueur = (uint32_t)s.size();
    EcritEnteteEchantillon(h, e);
    if (!s.empty())
        memcpy(EchantillonsSample(h), s.data(), s.size() * 2);
    return h;
}

bool Blanc(const Px &p) { return p.r == 255 && p.g == 255 && p.b == 255; }

struct Onde : ::testing::Test {
    OffPtr off = Image(441, 100, Rgba(255, 255, 255));
    GrafPtr avant = nullptr;
    void SetUp() override
    {
        avant = qd.thePort;
        _SetPort((GrafPtr)off.get());
        ForeColor(kTeloBlackColor);
    }
    void TearDown() override
    {
        _SetPort(avant);
        EffaceSampleSaisie();
        if (SampleReference)
            DisposeHandleMem(SampleReference);
        SampleReference = nullptr;
    }
    Px At(int x, int y) { return Get((GrafPort *)off.get(), x, y); }
    // The rows of column x that carry ink.
    std::vector<int> Encre(int x)
    {
        std::vector<int> y;
        for (int v = 0; v < 100; v++)
            if (!Blanc(At(x, v)))
                y.push_back(v);
        return y;
    }
};

TEST_F(Onde, EachColumnDrawsTheSpanOfItsHundredSamples)
{
    // Column 7's samples hold +32767 as their last one, column 8's -16000
    // as their first: 44100 samples over 441 pixels are 100 a column.
    std::vector<int16_t> s(44100, 0);
    s[7 * 100 + 99] = 32767;
    s[8 * 100] = -16000;
    Handle h = Sample(s);
    const Rect r = {0, 0, 100, 441};
    DessineFormeOnde(&r, h);
    DisposeHandleMem(h);
    const std::vector<int> sept = Encre(7), huit = Encre(8), neuf = Encre(9);
    ASSERT_FALSE(sept.empty());
    EXPECT_EQ(sept.front(), 0) << "a full-scale peak reaches the top edge";
    EXPECT_EQ(sept.back(), 50);
    ASSERT_FALSE(huit.empty());
    EXPECT_EQ(huit.front(), 50);
    EXPECT_EQ(huit.back(), 74); // 50 + 8000 x 100 / 32767
    EXPECT_EQ(neuf, std::vector<int>{50}) << "silence is the middle line";
    EXPECT_EQ(Encre(440), std::vector<int>{50});
}

TEST_F(Onde, ASampleShorterThanTheItemIsAFlatLine)
{
    Handle h = Sample(std::vector<int16_t>(300, 30000));
    const Rect r = {0, 0, 100, 441};
    DessineFormeOnde(&r, h);
    DisposeHandleMem(h);
    for (int x : {0, 200, 440})
        EXPECT_EQ(Encre(x), std::vector<int>{50}) << x;
}

TEST_F(Onde, TheViewShowsTheContourTheRecordingAndTheSelection)
{
    ASSERT_TRUE(NouveauSampleSaisie(44100 * 2));
    MesureNiveauSample(SampleSaisie); // a silent contour of the right size
    EnveloppeSample[10] = 100000;
    DebutSelection = 30000;
    FinSelection = 40000;
    const Rect r = {0, 0, 100, 441};
    DessineOndeRect(&r);
    const Px fond = At(200, 30);
    EXPECT_EQ(fond.r, 0);
    EXPECT_EQ(fond.g, 0);
    EXPECT_NEAR(fond.b, 20480 / 257, 1);
    // Entry 10 covers x 25 to 28 (256 samples at 100 a pixel) up to 91 of
    // the 100 rows: 100000 / 110000 of the height, plus one.
    const Px barre = At(26, 60), haut = At(26, 9), dessus = At(26, 8);
    EXPECT_EQ(barre.b, 255);
    EXPECT_EQ(barre.r, 0);
    EXPECT_EQ(haut.b, 255);
    EXPECT_EQ(dessus.b, fond.b);
    EXPECT_EQ(At(30, 60).b, fond.b);
    // The silent recording is a red line across the middle.
    EXPECT_EQ(At(200, 50).r, 255);
    EXPECT_EQ(At(200, 50).g, 0);
    // The selection, samples 30000 to 40000, is inverted from row 4 to 95.
    const Px inverse = At(350, 30);
    EXPECT_EQ(inverse.r, 255 - fond.r);
    EXPECT_EQ(inverse.b, 255 - fond.b);
    EXPECT_EQ(At(299, 30).b, fond.b);
    EXPECT_EQ(At(350, 3).b, fond.b);
    EXPECT_EQ(At(350, 96).b, fond.b);
}

TEST_F(Onde, WithoutARecordingOnlyTheReferenceIsDrawnInGreen)
{
    std::vector<int16_t> s(44100, 0);
    s[20000] = 32767;
    SampleReference = Sample(s);
    const Rect r = {0, 0, 100, 441};
    DessineOndeRect(&r);
    EXPECT_EQ(At(200, 10).g, 255) << "the reference's peak";
    EXPECT_EQ(At(200, 10).r, 0);
    EXPECT_EQ(At(300, 50).g, 255);
    DisposeHandleMem(SampleReference);
    SampleReference = nullptr;

    // Neither: the background and its bevel alone.
    DessineOndeRect(&r);
    EXPECT_EQ(At(300, 50).g, 0);
    EXPECT_NEAR(At(300, 50).b, 20480 / 257, 1);
    EXPECT_NEAR(At(1, 50).r, 65000 / 257, 1);
    EXPECT_NEAR(At(439, 50).r, 30000 / 257, 1);
}

} // namespace

}  // namespace bre_dialogue_samples_voix_test
