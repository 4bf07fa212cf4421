// Drawing: where segments are placed (justification, right-to-left lines),
// which lines a partial view draws and erases, the style a styled segment
// is drawn in, and text boxes. The drawing callbacks are recorded.
#include "ExtendedTETestSupport.h"

#include "ExtendedTEDraw.h"
#include "ExtendedTEEdit.h"

namespace extended_te_draw_test {

namespace {

struct Drawn {
    float h, v;
    std::string text;
    uint8_t face;
};

std::vector<Drawn> sDrawn;
std::vector<Rect> sErased;
float sPenH, sPenV;
uint8_t sFace;

void RecordMove(float h, float v)
{
    sPenH = h;
    sPenV = v;
}

int16_t RecordText(ExtendedTEHandle, int32_t, const char *text, int32_t length)
{
    sDrawn.push_back({sPenH, sPenV, std::string(text, (size_t)length), sFace});
    return 1;
}

void RecordFace(uint8_t face) { sFace = face; }

void RecordErase(uint64_t, const Rect *r, const RGBColor *) { sErased.push_back(*r); }

// Like the fonts: control characters (the line ends) have no width.
float PrintingWidth(ExtendedTEHandle, int32_t, const char *text, int32_t offset, int32_t length)
{
    float w = 0;
    for (int32_t i = offset; i < offset + length; i++)
        w += (uint8_t)text[i] >= 32 ? 10 : 0;
    return w;
}

class ExtendedTEDrawTest : public ExtendedTETest {
protected:
    ExtendedTEHandle Recorded(bool styled, int32_t width, const std::string &text)
    {
        ExtendedTEHandle te = Make(styled, width, text);
        (*te)->moveToProc = RecordMove;
        (*te)->drawTextProc = RecordText;
        (*te)->eraseRectProc = RecordErase;
        (*te)->textFaceProc = RecordFace;
        sDrawn.clear();
        sErased.clear();
        return te;
    }
    static void DrawAll(ExtendedTEHandle te)
    {
        float h = ExtendedTEGetHeight(0, (*te)->nLines, te);
        ExtendedTEDrawLines(te, 0, (*te)->length, h, h);
    }
};

TEST_F(ExtendedTEDrawTest, RightJustifiedLinesEndAtTheDestinationsRight)
{
    ExtendedTEHandle te = Recorded(false, 200, "ab\rabcd");
    (*te)->textWidthProc = PrintingWidth;
    ExtendedTESetJust(teJustRight, te);
    DrawAll(te);
    ASSERT_EQ(sDrawn.size(), 2u);
    for (const Drawn &d : sDrawn)
        EXPECT_EQ(d.h + 10 * (float)d.text.size(), 200) << d.text;
    EXPECT_EQ(sDrawn[0].text, "ab") << "the line end is not drawn";
    EXPECT_EQ(sDrawn[0].v, 9);
    EXPECT_EQ(sDrawn[1].v, 21);
}

TEST_F(ExtendedTEDrawTest, OnlyTheLinesInViewAreDrawnAndErased)
{
    for (bool styled : {false, true}) {
        ExtendedTEHandle te = Recorded(styled, 200, "one\rtwo\rsix");
        (*te)->viewRect.top = 12;
        (*te)->viewRect.bottom = 24;
        DrawAll(te);
        ASSERT_EQ(sDrawn.size(), 1u) << "styled " << styled;
        EXPECT_EQ(sDrawn[0].text, "two");
        ASSERT_EQ(sErased.size(), 1u);
        EXPECT_EQ(sErased[0].top, 12);
        EXPECT_GE(sErased[0].bottom, 24);
    }
}

TEST_F(ExtendedTEDrawTest, StyledRightToLeftLinesAreFlushRightAndSingleStyleOnesAreNot)
{
    for (bool styled : {false, true}) {
        ExtendedTEHandle te = Recorded(styled, 200, "abc");
        (*te)->rightToLeft = 1;
        DrawAll(te);
        ASSERT_EQ(sDrawn.size(), 1u);
        EXPECT_EQ(sDrawn[0].h, styled ? 170 : 0) << "styled " << styled;
    }
}

TEST_F(ExtendedTEDrawTest, StyledSegmentsDrawInTheirRunsFaceWithoutBitSeven)
{
    ExtendedTEHandle te = Recorded(true, 200, "abcd");
    ExtendedTextStyle style = {};
    style.face = 0x81; // bold with bit 7
    Restyle(te, 2, 4, doFace, style);
    sDrawn.clear();
    DrawAll(te);
    ASSERT_EQ(sDrawn.size(), 2u);
    EXPECT_EQ(sDrawn[0].text, "ab");
    EXPECT_EQ(sDrawn[0].face, 0);
    EXPECT_EQ(sDrawn[1].text, "cd");
    EXPECT_EQ(sDrawn[1].face, 1);
    EXPECT_EQ(sDrawn[1].h, 20);
}

TEST_F(ExtendedTEDrawTest, DeletingTheLastLineErasesItsBand)
{
    ExtendedTEHandle te = Recorded(false, 200, "one\rtwo");
    ExtendedTESetStartEnd(te, 3, 7);
    sErased.clear();
    ExtendedTEDelete(te);
    EXPECT_EQ(Text(te), "one");
    bool erasedSecondLine = false;
    for (const Rect &r : sErased)
        erasedSecondLine |= r.top <= 12 && r.bottom >= 24;
    EXPECT_TRUE(erasedSecondLine);
}

TEST_F(ExtendedTEDrawTest, TextBoxesEraseTheirRectangleUnlessItIsEmpty)
{
    Fill(port, Grey(100));
    Rect empty = R(10, 10, 10, 40);
    TextBox("abc", 3, &empty, teJustLeft);
    for (int32_t x = 0; x < 50; x++)
        ASSERT_EQ(Get(port, x, 20).r, 100) << x;
    Rect box = R(10, 10, 60, 40);
    TextBox("", 0, &box, teJustLeft);
    EXPECT_EQ(Get(port, 30, 20).r, 255);
    EXPECT_EQ(Get(port, 5, 20).r, 100);
}

} // namespace

}  // namespace extended_te_draw_test
