// UTF-8 text through a port: what a legacy picture records for it, its
// playback with and without the UTF text comments (drawn with the project's
// fonts into an 8-bit legacy port, kept as PNGs), its measures, and the
// geometry of turned records.
#include "UTFText.h"

#include "DrawText.h"

#include "FontRegistry.h"
#include "FontSettings.h"
#include "FontTestSupport.h"
#include "LegacyPort.h"
#include "PictureBytes.h"
#include "PixelTestSupport.h"
#include "Pictures.h"
#include "PngArtifacts.h"
#include "PortText.h"
#include "Shapes.h"
#include "TextState.h"
#include "QuickDraw.h"
#include "UnicodeInput.h"
#include "WinterSysFonts.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>
#include <string>
#include <vector>

namespace utf_text_test {

namespace {

const char kArrow[] = "\xE2\x86\x92"; // U+2192, not in Mac Roman

class UTFText : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        UsePrivateFontConfig();
        TeloGetFontList();
        port = NewOffscreen(60, 30);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        port->legacyQD = 1;
        Erase();
        port->txFont = TeloGetFontIDFromName("DejaVu Sans");
        ASSERT_NE(port->txFont, 0);
        port->txSize = 20;
        SetUnicodeApplication(0);
    }
    void TearDown() override
    {
        SetUnicodeApplication(0);
        lirendaPrint = 0;
        // The font list stays for the process.
        WinterSysDisposeExtraPortData(port);
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    Handle Record(const char *utf8, int16_t angle = 0, Rect frame = {0, 0, 30, 60})
    {
        Handle pic = OpenPicture(&frame);
        _MoveTo(10, 22);
        UTFDrawText(port, utf8, 0, (int32_t)strlen(utf8), angle);
        ClosePicture();
        return pic;
    }
    void Erase() { Fill(port, Grey(255)); }
    // Each pixel: '.' white, '#' anything else.
    std::string Art()
    {
        std::string s;
        for (int y = 0; y < 30; s += '\n', y++)
            for (int x = 0; x < 60; x++)
                s += Get(port, x, y) == Grey(255) ? '.' : '#';
        return s;
    }
};

uint16_t Op(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

int16_t Word(const uint8_t *p)
{
    int16_t v;
    memcpy(&v, p, 2);
    return v;
}

} // namespace

TEST_F(UTFText, AsciiAtAngleZeroRecordsOnlyTheClassicText)
{
    Handle pic = Record("ab");
    std::vector<uint8_t> a = RecordedActionBytes(pic);
    // 00 28, pen (v 22, h 10), count 2, "ab", and the pad byte before the end
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(Op(&a[0]), kTeloPicLongText);
    EXPECT_EQ(Word(&a[2]), 22);
    EXPECT_EQ(Word(&a[4]), 10);
    EXPECT_EQ(a[6], 2);
    EXPECT_EQ(a[7], 'a');
    KillPicture(pic);
}

// The comment carries "Brev", version 1, the angle and the UTF-8 bytes;
// the Unicode alternate text follows, then the Mac Roman text.
TEST_F(UTFText, AccentedTextRecordsTheCommentThenTheMacRomanText)
{
    Handle pic = Record("\xC3\xA9");
    std::vector<uint8_t> a = RecordedActionBytes(pic);
    ASSERT_GE(a.size(), 16u);
    EXPECT_EQ(Op(&a[0]), kTeloPicLongComment);
    EXPECT_EQ(Word(&a[2]), 100);
    EXPECT_EQ(Word(&a[4]), 10);
    const uint8_t data[] = {'B', 'r', 'e', 'v', 1, 0, 0, 0, 0xC3, 0xA9};
    EXPECT_EQ(memcmp(&a[6], data, sizeof data), 0);
    size_t at = 16;
    ASSERT_EQ(Op(&a[at]), kTeloPicLongComment);
    EXPECT_EQ(Word(&a[at + 2]), kTeloCommentUnicodeText);
    at += 6 + Word(&a[at + 4]);
    at += at & 1;
    ASSERT_LE(at + 8, a.size());
    EXPECT_EQ(Op(&a[at]), kTeloPicLongText);
    EXPECT_EQ(a[at + 6], 1);
    EXPECT_EQ(a[at + 7], 0x8E);
    // The pen went back and then moved by the text's width.
    EXPECT_EQ(port->pnLoc.h, 10 + (int)floorf(UTFTextWidth(port, "\xC3\xA9", 0, 2) + 0.5f));
    KillPicture(pic);
}

TEST_F(UTFText, TurnedAsciiIsRecordedWithItsAngle)
{
    Handle pic = Record("a", 90);
    std::vector<uint8_t> a = RecordedActionBytes(pic);
    ASSERT_GE(a.size(), 15u);
    EXPECT_EQ(Op(&a[0]), kTeloPicLongComment);
    EXPECT_EQ(Word(&a[12]), 90);
    KillPicture(pic);
}

// Played in Unicode mode the picture shows the arrow, with DrawUTFPicture
// and with DrawPicture (the player takes the alternate text); outside
// Unicode mode the 8-bit "?".
TEST_F(UTFText, PicturesPlayTheUTFTextOnlyInUnicodeMode)
{
    Handle pic = Record(kArrow);
    Rect frame = {0, 0, 30, 60};

    Erase();
    SetUnicodeApplication(1);
    _MoveTo(10, 22);
    UTFDrawText(port, kArrow, 0, 3, 0);
    std::string arrow = Art();
    Erase();
    _MoveTo(10, 22);
    _DrawText("?", 0, 1);
    std::string question = Art();
    ASSERT_NE(arrow, question);

    Erase();
    DrawUTFPicture(pic, &frame);
    WritePortArtifact("utf-picture-unicode.png", port, 60, 30);
    EXPECT_EQ(Art(), arrow);
    EXPECT_EQ(TeloGetPendingUTFText(nullptr, nullptr), nullptr);
    EXPECT_EQ(GetPortGrafProcs(port), nullptr); // the port's procedures are back

    Erase();
    DrawPicture(pic, &frame);
    WritePortArtifact("utf-picture-classic.png", port, 60, 30);
    EXPECT_EQ(Art(), arrow);

    SetUnicodeApplication(0);
    Erase();
    DrawUTFPicture(pic, &frame);
    EXPECT_EQ(Art(), question);
    KillPicture(pic);
}

// A picture whose frame has no height or width scales by 0: the text is
// drawn with the scaling read as 1 and the port's size and ratio come back.
TEST_F(UTFText, DamagedScalingReadsZeroAsOne)
{
    Handle pic = Record(kArrow, 0, Rect{0, 0, 0, 0});
    SetUnicodeApplication(1);
    Rect dst = {0, 0, 30, 60};
    DrawUTFPicture(pic, &dst);
    EXPECT_FLOAT_EQ(port->txSize, 20.0f);
    EXPECT_FLOAT_EQ(TeloGetCurrentFontRatio(), 1.0f);
    KillPicture(pic);
}

TEST_F(UTFText, MeasuresSpacesForControlsAndTheMusicFontsPrivateBlock)
{
    for (int unicode : {0, 1}) {
        SetUnicodeApplication((uint8_t)unicode);
        EXPECT_FLOAT_EQ(UTFTextWidth(port, "a\nb", 0, 3), UTFTextWidth(port, "a b", 0, 3)) << unicode;
        EXPECT_GT(UTFTextWidth(port, "a b", 0, 3), 0.0f);
    }
    EXPECT_EQ(UTFTextWidth(port, "a", 0, 0), 0.0f);
    lirendaPrint = port->txFont;
    const UniChar mapped = 0xF041;
    EXPECT_FLOAT_EQ(UTFTextWidth(port, "A", 0, 1), TeloPortTextWidth(port, &mapped, 0, 1, true));
    FRect bounds;
    EXPECT_GT(UTFTextWidthPort(port, "A", 0, 1, &bounds), 0.0f);
}

TEST(UTFRotation, PointsAndCornersTurnAboutTheCentre)
{
    TeloRotation r = TeloRotationAbout(0, 0, 100, 100, 90);
    Point out;
    TeloRotateTransformPoint(&r, Point{50, 60}, &out); // v 50, h 60
    EXPECT_EQ(out.h, 50);
    EXPECT_EQ(out.v, 40);
    Point move;
    EXPECT_EQ(TeloRotateTransformXYMove(&r, &move, 10, 0), -10);
    EXPECT_EQ(move.h, 0);

    // At angle 0 everything comes back as it was.
    TeloRotation flat = TeloRotationAbout(0, 0, 100, 100, 0);
    TeloRotateTransformPoint(&flat, Point{7, 3}, &out);
    EXPECT_EQ(out.v, 7);
    EXPECT_EQ(out.h, 3);
    EXPECT_EQ(TeloRotateTransformXYMove(&flat, &move, 4, 9), 9);
    Point c[4];
    TeloRotateGetCorners(&flat, 10, 20, 30, 40, &c[0], &c[1], &c[2], &c[3]);
    EXPECT_EQ(c[1].h, 30);
    EXPECT_EQ(c[1].v, 20);
    EXPECT_EQ(c[2].h, 10);
    EXPECT_EQ(c[2].v, 40);

    GrafPort *port = OpenLegacyPort(100, 100);
    ASSERT_NE(port, nullptr);
    Rect rect = {40, 30, 60, 70}; // 40 wide, 20 high
    RgnHandle rgn = TeloRotateGetRgnFromRect(&r, &rect);
    ASSERT_NE(rgn, nullptr);
    Rect box;
    GetRegionBounds(rgn, &box);
    // Turned a quarter: 20 wide and 40 high, give or take the truncation.
    EXPECT_NEAR(box.right - box.left, 20, 1);
    EXPECT_NEAR(box.bottom - box.top, 40, 1);
    DisposeRgn(rgn);
    PolyHandle poly = TeloRotateGetPolyFromRect(&r, &rect);
    ASSERT_NE(poly, nullptr);
    KillPoly(poly);
    CloseLegacyPort(port);
}

}  // namespace utf_text_test
