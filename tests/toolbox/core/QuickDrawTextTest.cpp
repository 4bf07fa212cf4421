// The text entry points hand the right runs to the font layer and record
// text in pictures. The font layer and the float recorder are replaced here
// by recorders of their calls (definitions in this program take precedence
// over the library's).
#include "QuickDrawText.h"

#include "BitmapFonts.h"
#include "DrawText.h"
#include "Offscreen.h"

#include "PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

namespace {

struct Call {
    std::string what;
    std::u16string units;
    std::string bytes;
    int32_t a = 0, b = 0, flag = 0;
    double x = 0, y = 0;
};
std::vector<Call> gCalls;

} // namespace

extern "C" {

int16_t TeloTextWidth(const void *text, int32_t offset, int32_t count, Boolean flags)
{
    gCalls.push_back({"width", {}, std::string((const char *)text + offset, count > 0 ? count : 0), offset, count, flags});
    return (int16_t)(7 * count);
}

void TeloPortDrawClippedText(GrafPort *, const void *text, int32_t first, int32_t count, Boolean flag, float)
{
    Call c{"draw", {}, {}, first, count, flag};
    if (flag)
        c.units.assign((const char16_t *)text + first, (size_t)count);
    else
        c.bytes.assign((const char *)text + first, (size_t)count);
    gCalls.push_back(c);
}

float TeloFTextWidth(const void *text, int32_t offset, int32_t count, Boolean utf16)
{
    Call c{"fwidth", std::u16string((const char16_t *)text + offset, (size_t)count), {}, offset, count, utf16};
    gCalls.push_back(c);
    return 2.5f * count;
}

float UTFTextWidth(GrafPort *, const char *, int32_t, int32_t length) { return 3.0f * length; }

void FRecordCommand(int16_t command, ...)
{
    va_list ap;
    va_start(ap, command);
    Call c{"record", {}, {}, command};
    c.x = va_arg(ap, double);
    c.y = va_arg(ap, double);
    c.bytes = va_arg(ap, const char *);
    va_end(ap);
    gCalls.push_back(c);
}

void _DrawText(const void *text, uint16_t first, int16_t count)
{
    gCalls.push_back({"drawtext", {}, std::string((const char *)text + first, (size_t)count), first, count});
}

} // extern "C"

class Text : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(16, 16);
        _SetPort(port);
        gCalls.clear();
    }
    void TearDown() override
    {
        port->picSave = nullptr;
        _SetPort(nullptr);
        TeloClosePortOffscreen(port);
    }
    GrafPort *port = nullptr;
};

TEST_F(Text, ClassicCallsMeasureAndDrawByteRuns)
{
    EXPECT_EQ(TextWidth("abcdef", 2, 3), 21);
    EXPECT_EQ(gCalls.back().bytes, "cde");
    EXPECT_EQ(gCalls.back().flag, 0);
    EXPECT_EQ(StringWidth("hello"), 35);
    EXPECT_EQ(CharWidth('x'), 7);
    EXPECT_EQ(gCalls.back().bytes, "x");
    TeloWindowsDrawChar('q');
    EXPECT_EQ(gCalls.back().what, "draw");
    EXPECT_EQ(gCalls.back().bytes, "q");

    Outtextxy(12, 30, "Score");
    EXPECT_EQ(port->pnLoc.h, 12);
    EXPECT_EQ(port->pnLoc.v, 30);
    EXPECT_EQ(port->fPnLocV, 30.0f);
    EXPECT_EQ(gCalls.back().what, "drawtext");
    EXPECT_EQ(gCalls.back().bytes, "Score");
}

// The pen move to the text's point writes nothing itself: the next line is
// recorded as a full line (0x20) from the pen location.
TEST_F(Text, LegacyRecordingRecordsThePenMove)
{
    Handle pic = NewHandleMemClear(42, TELO_FOURCC('t', 'e', 's', 't'));
    uint32_t used = 42;
    memcpy(*pic + 10, &used, 4);
    port->picSave = pic;
    port->legacyQD = 1;
    Outtextxy(5, 9, "x");
    memcpy(&used, *pic + 10, 4);
    EXPECT_EQ(used, 42u);
    const Point start = port->pnLoc, end = {9, 30};
    RecordPictAction(kTeloPicLineFrom, &end, sizeof end);
    memcpy(&used, *pic + 10, 4);
    ASSERT_EQ(used, 42u + 2 + 4 + 4);
    const uint8_t *p = (const uint8_t *)*pic + 42;
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[1], 0x20);
    Point pts[2];
    memcpy(pts, p + 2, 8);
    EXPECT_EQ(pts[0].v, 9);
    EXPECT_EQ(pts[0].h, start.h);
    EXPECT_EQ(pts[1].h, 30);
    port->picSave = nullptr;
    DisposeHandleMem(pic);
}

TEST_F(Text, Utf8RunsGoOutAsUtf16WithControlsAsSpaces)
{
    // "é" is two UTF-8 bytes and one UTF-16 unit; the tab becomes a space.
    const char *text = "x\xC3\xA9\tz";
    EXPECT_FLOAT_EQ(TeloUTFTextWidth(text, 1, 4), 7.5f);
    EXPECT_EQ(gCalls.back().units, u"\u00e9 z");
    EXPECT_EQ(gCalls.back().flag, 1);
    TeloUTFDrawString(text);
    EXPECT_EQ(gCalls.back().what, "draw");
    EXPECT_EQ(gCalls.back().units, u"x\u00e9 z");
    gCalls.clear();
    TeloUTFDrawText(text, 0, 0);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(Text, FloatRecordingRecordsTheRunAndMovesThePen)
{
    Handle pic = NewHandleMemClear(42, TELO_FOURCC('t', 'e', 's', 't'));
    port->picSave = pic;
    port->legacyQD = 0;
    port->fPnLocH = 10;
    port->fPnLocV = 20;
    TeloUTFDrawText("abcdef", 1, 3);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].what, "record");
    EXPECT_EQ(gCalls[0].a, kFloatTextCommand);
    EXPECT_EQ(gCalls[0].x, 10.0);
    EXPECT_EQ(gCalls[0].y, 20.0);
    EXPECT_EQ(gCalls[0].bytes, "bcd");
    EXPECT_EQ(port->fPnLocH, 19.0f); // moved by the run's width, nothing drawn
    gCalls.clear();
    TeloUTFDrawText("abc", 0, 0); // an empty run records nothing either
    EXPECT_TRUE(gCalls.empty());
    port->picSave = nullptr;
    DisposeHandleMem(pic);
}
