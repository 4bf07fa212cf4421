// Icons from resources: a stored colour icon drawn through its mask with
// its own colours, damaged icons refused, the one-bit fallback, and an
// icon turned into an image with an opacity plane.
#include "Appearance.h"
#include "ColorManager.h"
#include "Icons.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"

#include <gtest/gtest.h>

namespace icons_test {

namespace {

const ResType kCicn = TELO_FOURCC('c', 'i', 'c', 'n');
const Px kRedPx = {0, 0, 255, 255}, kBluePx = {255, 0, 0, 255};

class Icons : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
        StartPixelTests();
        CreateResFile("Icons.rsr");
        ref = OpenResFile("Icons.rsr");
        ASSERT_GT(ref, 0);
        port = NewOffscreen(8, 8);
        _SetPort(port);
        Fill(port, Grey(200));
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
        CloseResFile(ref);
    }
    static void Add(ResType type, int16_t id, const std::vector<unsigned char> &bytes)
    {
        Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, bytes.data(), bytes.size());
        AddResource(h, type, id, "");
        ASSERT_EQ(ResError(), noErr);
        // Written out, so the icon can be released and read again.
        UpdateResFile(CurResFile());
        ASSERT_EQ(ResError(), noErr);
    }
    int16_t ref = 0;
    GrafPort *port = nullptr;
};

} // namespace

TEST_F(Icons, ColourIconsDrawTheirColoursThroughTheirMask)
{
    Add(kCicn, 200, TwoColourIconBytes());
    CIconHandle icon = GetCIcon(200);
    ASSERT_NE(icon, nullptr);
    const RGBColor green = {0, 0xFFFF, 0};
    RGBForeColor(&green);
    Rect at = R(1, 1, 5, 3);
    PlotCIcon(&at, icon);
    const Px want[2][4] = {{kRedPx, kBluePx, kRedPx, Grey(200)}, {kBluePx, kBluePx, kRedPx, kRedPx}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(Get(port, 1 + x, 1 + y), want[y][x]) << x << "," << y;
    EXPECT_EQ(Get(port, 0, 0), Grey(200));
    RGBColor fg;
    GetForeColor(&fg);
    EXPECT_EQ(fg.green, 0xFFFF) << "the port's colours come back";
    DisposCIcon(icon);
    EXPECT_EQ(GetCIcon(201), nullptr);
}

// Every size is checked against the stored icon: cut short anywhere, or
// claiming more colours or rows than it holds, it is refused.
TEST_F(Icons, DamagedColourIconsAreRefused)
{
    std::vector<unsigned char> good = TwoColourIconBytes();
    std::vector<std::vector<unsigned char>> bad;
    for (size_t cut : {size_t(40), size_t(82), size_t(90), good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + (long)cut);
    std::vector<unsigned char> manyColours = good;
    manyColours[82 + 8 + 7] = 0xFF; // 256 entries claimed, two stored
    bad.push_back(manyColours);
    std::vector<unsigned char> narrowRows = good;
    narrowRows[5] = 0x02; // two bytes a row cannot hold four 8-bit pixels
    bad.push_back(narrowRows);
    std::vector<unsigned char> deep = good;
    deep[33] = 32;
    bad.push_back(deep);
    for (size_t i = 0; i < bad.size(); i++) {
        Add(kCicn, (int16_t)(300 + i), bad[i]);
        EXPECT_EQ(GetCIcon((int16_t)(300 + i)), nullptr) << "case " << i;
    }
}

// Without a colour icon the one-bit icon of the same id is drawn, in the
// port's foreground where its bits are set.
TEST_F(Icons, PlainIconsStandInForMissingColourIcons)
{
    std::vector<unsigned char> plain(128, 0);
    plain[0] = 0x80; // top-left pixel
    Add(TELO_FOURCC('I', 'C', 'O', 'N'), 7, plain);
    Rect at = R(0, 0, 32, 32);
    TeloPlotColoredIcon(&at, 7, 1);
    EXPECT_EQ(Get(port, 0, 0), Grey(0));
    EXPECT_EQ(Get(port, 1, 0), Grey(200));
}

// The image keeps the icon's colours where it is opaque and is fully
// transparent where its mask is clear; the caller's port stays current.
TEST_F(Icons, ColourIconsBecomeImagesWithOpacity)
{
    Add(kCicn, 200, TwoColourIconBytes());
    GrafPort *off = TeloCvtColorIconToOffscreen(200, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(qd.thePort, port);
    EXPECT_EQ(off->portRect.right - off->portRect.left, 4);
    EXPECT_EQ(off->portRect.bottom - off->portRect.top, 2);
    EXPECT_EQ(Get(off, 0, 0), kRedPx);
    EXPECT_EQ(Get(off, 1, 1), kBluePx);
    EXPECT_EQ(Get(off, 3, 0).a, 0);
    TeloClosePortOffscreen(off);
    EXPECT_EQ(TeloCvtColorIconToOffscreen(201, nullptr), nullptr);
}

namespace {

bool PlaceOverride(const char *fixture, int16_t id)
{
    mkdir(TestPath("Rsrc").c_str(), 0700);
    mkdir(TestPath("Rsrc/Cicn").c_str(), 0700);
    std::string to = TestPath("Rsrc/Cicn/" + std::to_string(id) + ".png");
    if (!fixture)
        return WriteFileBytes(to, "\x89PNG\r\n\x1a\n\0\0", 10);
    const char *source = getenv("BREVANO_SOURCE_DIR");
    std::vector<unsigned char> bytes =
        ReadFileBytes(std::string(source ? source : ".") + "/tests/fixtures/" + fixture);
    return !bytes.empty() && WriteFileBytes(to, bytes.data(), bytes.size());
}

} // namespace

// An image file for the id wins over the resource and draws its own
// pixels; a file of 10 bytes is no image and the resource is used.
TEST_F(Icons, ImageFilesOverrideResourceIcons)
{
    Add(kCicn, 129, TwoColourIconBytes());
    Add(kCicn, 130, TwoColourIconBytes());
    ASSERT_TRUE(PlaceOverride("tbdemo/Rsrc/Cicn/129.png", 129));
    ASSERT_TRUE(PlaceOverride(nullptr, 130));
    CIconHandle image = GetCIcon(129);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(TeloIsImageBackedCIcon(image));
    EXPECT_EQ((*image)->iconPMap.bounds.right, 16);
    Rect at = R(1, 1, 5, 5);
    PlotCIcon(&at, image);
    EXPECT_EQ(Get(port, 2, 2), (Px{0, 255, 0, 255}));
    EXPECT_EQ(Get(port, 6, 6), Grey(200));
    DisposCIcon(image);
    CIconHandle resource = GetCIcon(130);
    ASSERT_NE(resource, nullptr);
    EXPECT_FALSE(TeloIsImageBackedCIcon(resource));
    DisposCIcon(resource);
}

}  // namespace icons_test
