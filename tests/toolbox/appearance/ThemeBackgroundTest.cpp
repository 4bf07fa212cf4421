// The desktop: the theme's background picture converted once for the same
// bytes, then stretched or tiled over the desktop, and the desk pattern
// when the theme has none. This program's image conversion counts its
// calls and gives an 8 x 8 picture, its top-left quarter red, the rest
// blue.
#include "Collections.h"
#include "Memory.h"
#include "OffscreenTestSupport.h"
#include "PhysicalWindows.h"
#include "PixelTestSupport.h"
#include "ThemeLoad.h"
#include "ThemeState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int gConversions = 0;
const Px kRed = Rgba(255, 0, 0);
const Px kBlue = Rgba(0, 0, 255);
const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kPicture = TELO_FOURCC('t', 'p', 'c', 't');

} // namespace

extern "C" Offscreen *TeloConvertImageToOffscreen(Handle)
{
    gConversions++;
    GrafPort *saved = qd.thePort;
    Offscreen *off = TeloCreatePortOffscreen(8, 8, 32);
    _SetPort(saved);
    Fill(off, kBlue);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            Set(off, x, y, kRed);
    return off;
}

namespace {

class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        EmptyCollection(TeloCurrentTheme());
        gConversions = 0;
    }
    void TearDown() override { EmptyCollection(TeloCurrentTheme()); }
    void Picture(const std::string &bytes)
    {
        AddCollectionItem(TeloCurrentTheme(), kPicture, 0, (int32_t)bytes.size(), bytes.data());
    }
};

TEST_F(Desktop, TheSamePictureBytesConvertOnce)
{
    EXPECT_EQ(TeloLoadBackgroundPicture(), nullptr) << "no picture in the theme";
    EXPECT_EQ(gConversions, 0);
    Picture("first picture");
    for (int i = 0; i < 2; i++) {
        Offscreen *picture = TeloLoadBackgroundPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(Get(picture, 0, 0), kRed);
        TeloDisposeBackgroundPicture(picture);
    }
    EXPECT_EQ(gConversions, 1);
    Picture("other picture");
    TeloDisposeBackgroundPicture(TeloLoadBackgroundPicture());
    EXPECT_EQ(gConversions, 2) << "new bytes are converted again";
}

TEST_F(Desktop, PicturesAreTiledOrStretchedAndThePatternFillsWithout)
{
    OffPtr desk = Image(16, 16, Grey(255));
    TeloPaintDesktop(desk.get());
    EXPECT_EQ(Get(desk.get(), 5, 5), Rgba(deskForeC.red >> 8, deskForeC.green >> 8, deskForeC.blue >> 8));

    Picture("tiles");
    struct Case {
        int x, y;
        Px tiled, stretched;
    } cases[] = {{1, 1, kRed, kRed}, {5, 1, kBlue, kRed}, {9, 1, kRed, kBlue}, {9, 9, kRed, kBlue},
                 {13, 13, kBlue, kBlue}};
    TeloPaintDesktop(desk.get());
    for (const Case &k : cases)
        EXPECT_EQ(Get(desk.get(), k.x, k.y), k.tiled) << "tiled at " << k.x << "," << k.y;

    const int16_t stretch = 1;
    AddCollectionItem(TeloCurrentTheme(), kValue, 0, 2, &stretch);
    const int16_t bar = MBarHeight;
    MBarHeight = 0;
    TeloPaintDesktop(desk.get());
    MBarHeight = bar;
    for (const Case &k : cases)
        EXPECT_EQ(Get(desk.get(), k.x, k.y), k.stretched) << "stretched at " << k.x << "," << k.y;
}

} // namespace
