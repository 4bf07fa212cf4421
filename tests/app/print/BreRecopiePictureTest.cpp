// The picture copier: SVG data duplicated, QuickDraw pictures given a
// version 2 header and recoloured, bad versions refused, float pictures
// recoloured, and a copy that draws in its colour.
#include "BreRecopiePicture.h"

#include "Memory.h"
#include "PictBuilder.h"
#include "PixelTestSupport.h"
#include "Pictures.h"
#include "TeloAntiAlaisDraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_recopie_picture_test {

namespace {

const OSType kTag = TELO_FOURCC('t', 'e', 's', 't');

std::string Text(Handle h) { return std::string(*h, (size_t)GetTailleHandle(h)); }

Handle HandleOf(const std::vector<uint8_t> &bytes)
{
    Handle h = NewHandleMem((Size)bytes.size(), kTag);
    memcpy(*h, bytes.data(), bytes.size());
    return h;
}

class PictureCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(100, 60);
        _SetPort(port);
    }
    void TearDown() override
    {
        for (Handle h : handles)
            DisposeHandleMem(h);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    Handle Keep(Handle h)
    {
        if (h)
            handles.push_back(h);
        return h;
    }
    GrafPort *port = nullptr;
    std::vector<Handle> handles;
};

TEST_F(PictureCopy, SVGDataIsDuplicated)
{
    std::string svg = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";
    Handle source = Keep(HandleOf(std::vector<uint8_t>(svg.begin(), svg.end())));
    RGBColor red = {65535, 0, 0};
    Handle copy = Keep(LitPict2(source, 1, &red));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(Text(copy), svg);
}

// A version 1 picture: size word, frame (0, 0, 50, 100), the version
// opcode and version 1, then the end opcode.
TEST_F(PictureCopy, AVersion1PictureGetsAVersion2Header)
{
    std::vector<uint8_t> v1 = {0, 14, 0, 0, 0, 0, 0, 50, 0, 100, 0x11, 0x01, 0xFF, 0x00};
    Handle source = Keep(HandleOf(v1));
    RGBColor colour = {0x1234, 0x5678, 0x9ABC};
    Handle copy = Keep(LitPict2(source, 1, &colour));
    ASSERT_NE(copy, nullptr);
    std::string s = Text(copy);
    ASSERT_GE(s.size(), 48u);
    const uint8_t header[30] = {0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00,
                                0x48, 0x00, 0x00, 0,    0,    0,    0,    0,    50,   0,    100,  0,    0,    0,    0};
    EXPECT_EQ(s.substr(10, 30), std::string((const char *)header, 30));
    EXPECT_EQ(s.substr(2, 8), std::string((const char *)&v1[2], 8));
    // The colour opcode follows the header.
    const uint8_t colourOp[8] = {0x00, 0x1A, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    EXPECT_EQ(s.substr(40, 8), std::string((const char *)colourOp, 8));
    // The size word holds the length.
    EXPECT_EQ(((uint8_t)s[0] << 8 | (uint8_t)s[1]), (int)s.size());
}

TEST_F(PictureCopy, AnUnknownVersion2WordIsRefused)
{
    PictBuilder p(0, 0, 100, 50);
    p.b[12] = 0x02;
    p.b[13] = 0x01;
    p.Op(0x00FF);
    Handle source = Keep(HandleOf(p.b));
    EXPECT_EQ(LitPict2(source, 1, nullptr), nullptr);
    // An empty frame gives nothing either.
    PictBuilder empty(0, 0, 0, 0);
    empty.Op(0x00FF);
    Handle none = Keep(HandleOf(empty.b));
    EXPECT_EQ(LitPict2(none, 1, nullptr), nullptr);
}

// A float picture copied in red has no brushes left and one colour line
// after its box.
TEST_F(PictureCopy, AFloatPictureLosesItsBrushesAndGetsOneColour)
{
    port->legacyQD = 0;
    Rect frame = R(0, 0, 100, 60);
    FForeColor(0, 0, 255, 255);
    Handle pic = Keep(OpenPicture(&frame));
    FRect r = {10, 10, 60, 40};
    FPaintRect(&r);
    ClosePicture();
    ASSERT_NE(pic, nullptr);
    RGBColor red = {65535, 0, 0};
    Handle copy = Keep(LitPict2(pic, 1, &red));
    ASSERT_NE(copy, nullptr);
    std::string s = Text(copy);
    EXPECT_EQ(s.substr(0, 5), "FPCTA");
    EXPECT_EQ(s.find("BRUSH"), std::string::npos) << s;
    size_t box = s.find("BBOX");
    ASSERT_NE(box, std::string::npos) << s;
    size_t colour = s.find("\nCOLOR 4 255 0 0 255\n");
    EXPECT_GT(colour, box);
    EXPECT_EQ(s.find("COLOR 4", colour + 2), std::string::npos) << s;
    EXPECT_NE(s.find("RECT 5"), std::string::npos) << s;
}

// A black rectangle of a QuickDraw picture, copied in red, draws red; its
// plain copy draws black.
TEST_F(PictureCopy, AQuickDrawCopyDrawsInItsColour)
{
    PictBuilder p(0, 0, 100, 60);
    p.RectOp(0x0031, 10, 10, 60, 40); // paintRect
    p.Op(0x00FF);
    Handle source = Keep(HandleOf(p.b));
    Rect frame = R(0, 0, 100, 60);
    RGBColor red = {65535, 0, 0};
    for (const RGBColor *colour : {(const RGBColor *)&red, (const RGBColor *)nullptr}) {
        Handle copy = Keep(LitPict2(source, 1, colour));
        ASSERT_NE(copy, nullptr);
        Fill(port, Grey(255));
        DrawPicture(copy, &frame);
        Px inside = Get(port, 30, 20);
        if (colour)
            EXPECT_EQ(inside, (Px{0, 0, 255, 255}));
        else
            EXPECT_EQ(inside, Grey(0));
        EXPECT_EQ(Get(port, 80, 50), Grey(255));
    }
}

} // namespace

}  // namespace bre_recopie_picture_test
