// The curve item drawn into an offscreen: a 256-pixel item reads every
// second curve entry and writes each column twice, a column's dot sits at
// its value's height inside the frame, a fast drag fills the columns it
// skipped, and a pointer above or below the item gives 255 or 0, never a
// value wrapped round a byte.
#include "BreCourbeItem.h"

#include "BreDialogue.h"
#include "DessinTestSupport.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_courbe_item_test {

namespace {

// Item 29, 256 columns over 130 rows: a scale of 255 / 128.
const Rect kItem = {10, 10, 140, 266};

struct CourbeItem : ::testing::Test {
    DialogPtr d = nullptr;
    ContexteDialogue contexte;
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        std::vector<dialogtest::DitlItem> items(28, dialogtest::DitlItem{Rect{0, 0, 0, 0}, 136, ""});
        items.push_back({kItem, 0, ""});
        Rect bornes = {100, 100, 260, 400};
        d = NewDialog(nullptr, &bornes, "curve", false, 1, (WindowPtr)(intptr_t)-1, false, 0,
                      dialogtest::MakeDITL(items));
        ASSERT_NE(d, nullptr);
        memset(&contexte, 0, sizeof contexte);
        contexte.dialogue = d;
        ASSERT_TRUE(InstalleCourbeItem(&contexte));
    }
    void TearDown() override
    {
        DisposeCourbe();
        if (d)
            DisposDialog(d);
    }
    std::vector<uint8_t> Colonnes() const
    {
        int16_t n = 0;
        const uint8_t *c = GetColonnesCourbe(&n);
        return c ? std::vector<uint8_t>(c, c + n) : std::vector<uint8_t>();
    }
};

// The rows of column x holding ink inside the item.
std::vector<int> Encres(GrafPtr port, int x)
{
    std::vector<int> v;
    for (int y = kItem.top + 1; y < kItem.bottom - 1; y++)
        if (Encre(port, x, y) > 300)
            v.push_back(y);
    return v;
}

} // namespace

TEST_F(CourbeItem, A256PixelItemReadsEverySecondEntryAndWritesEachColumnTwice)
{
    ASSERT_EQ(Colonnes().size(), 256u);
    uint8_t courbe[kNbPointsCourbe];
    for (int j = 0; j < kNbPointsCourbe; j++)
        courbe[j] = (uint8_t)(j & 1 ? 200 : j / 2);
    LitCourbe(courbe);
    const std::vector<uint8_t> c = Colonnes();
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(c[i], (uint8_t)i) << "column " << i << " takes entry " << 2 * i;
    uint8_t ecrite[kNbPointsCourbe];
    memset(ecrite, 0xEE, sizeof ecrite);
    EcritCourbe(ecrite);
    for (int j = 0; j < kNbPointsCourbe; j++)
        ASSERT_EQ(ecrite[j], (uint8_t)(j / 2)) << "entry " << j;
}

TEST_F(CourbeItem, EachColumnsDotSitsAtItsValueInsideTheFrame)
{
    uint8_t courbe[kNbPointsCourbe];
    for (int j = 0; j < kNbPointsCourbe; j++)
        courbe[j] = j < 128 ? 0 : j < 256 ? 255 : 128;
    LitCourbe(courbe);
    Offscreen32 off(300, 160);
    ASSERT_NE(off.port, nullptr);
    DessineCourbeItem(d, kItemCourbe);
    WritePortArtifact("courbe-item.png", off.port, 300, 160);
    // 0 on the two rows above the bottom frame line, 255 under the top
    // one, 128 halfway.
    EXPECT_EQ(Encres(off.port, kItem.left + 20), (std::vector<int>{kItem.bottom - 2})) << "value 0";
    EXPECT_EQ(Encres(off.port, kItem.left + 100), (std::vector<int>{kItem.top + 1})) << "value 255";
    const std::vector<int> milieu = Encres(off.port, kItem.left + 200);
    ASSERT_EQ(milieu.size(), 2u);
    EXPECT_EQ(milieu[0], kItem.bottom - 2 - 64);
    for (int y = kItem.top; y < kItem.bottom; y++)
        EXPECT_GT(Encre(off.port, kItem.left, y), 300) << "the frame, row " << y;
}

TEST_F(CourbeItem, AFastDragFillsTheSkippedColumnsAndTheValueStaysInItsRange)
{
    Offscreen32 off(300, 160);
    ASSERT_NE(off.port, nullptr);
    DessineCourbeItem(d, kItemCourbe);
    int16_t precedente = -1;
    // Column 10 at value 127 ((140 - 2 - 74) x 255 / 128), then straight
    // to column 60: columns 10 to 60 take the second value.
    ASSERT_TRUE(PlaceSourisCourbe(d, Point{74, (int16_t)(kItem.left + 10)}, &precedente));
    EXPECT_EQ(precedente, 10);
    EXPECT_EQ(Colonnes()[10], 127);
    ASSERT_TRUE(PlaceSourisCourbe(d, Point{106, (int16_t)(kItem.left + 60)}, &precedente));
    std::vector<uint8_t> c = Colonnes();
    for (int i = 10; i <= 60; i++)
        EXPECT_EQ(c[i], 63) << "column " << i;
    EXPECT_EQ(c[9], 0);
    EXPECT_EQ(c[61], 0);
    // The old dot (value 0) erased, the new one at 63 / (255 / 128) rows up.
    const int y = kItem.bottom - 2 - (int)(63.0f / (255.0f / 128.0f));
    EXPECT_EQ(Encres(off.port, kItem.left + 35), (std::vector<int>{y, y + 1})) << "the new dot alone";

    // Above the top and below the bottom: the bounds, not a wrapped byte.
    ASSERT_TRUE(PlaceSourisCourbe(d, Point{(int16_t)(kItem.top - 40), (int16_t)(kItem.left + 100)}, &precedente));
    EXPECT_EQ(Colonnes()[100], 255);
    precedente = -1;
    ASSERT_TRUE(PlaceSourisCourbe(d, Point{(int16_t)(kItem.bottom + 40), (int16_t)(kItem.left + 120)}, &precedente));
    EXPECT_EQ(Colonnes()[120], 0);
    EXPECT_FALSE(PlaceSourisCourbe(d, Point{50, (int16_t)(kItem.right + 5)}, &precedente)) << "beside the item";
    WritePortArtifact("courbe-item-trace.png", off.port, 300, 160);
}

}  // namespace bre_courbe_item_test
