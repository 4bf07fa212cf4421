// The selection: clamping, the highlight region over several lines, the
// caret's width and pixels, pinned scrolling and the UTF-8 offset
// conversions.
#include "ExtendedTETestSupport.h"

#include "ExtendedTEEdit.h"

namespace extended_te_select_test {

namespace {

using ExtendedTESelectTest = ExtendedTETest;

TEST_F(ExtendedTESelectTest, SetStartEndClampsAndOrdersAllFourFields)
{
    ExtendedTEHandle te = Make(false, 200, "abcde");
    // 9 is cut to the length, 5, and -3 to 0. The ends come in the wrong order and are swapped,
    // and the anchor and the active end follow the ordered pair.
    ExtendedTESetStartEnd(te, 9, -3);
    const ExtendedTERec *r = *te;
    EXPECT_EQ(r->selStart, 0);
    EXPECT_EQ(r->selEnd, 5);
    EXPECT_EQ(r->selAnchor, 0);
    EXPECT_EQ(r->selActive, 5);
}

TEST_F(ExtendedTESelectTest, ARegionOverThreeLinesSpansTheViewBetweenItsEnds)
{
    // 12-pixel lines, 10 pixels a byte: offset 2 of line 0 is x 20, offset
    // 3 of line 2 (byte 15) is x 30.
    ExtendedTEHandle te = Make(false, 200, "aaaaa\rbbbbb\rccccc");
    ASSERT_EQ((*te)->nLines, 3);
    RgnHandle rgn = ExtendedComputeSelectRgn(2, 15, te);
    ASSERT_NE(rgn, nullptr);
    // Here h comes first, while Point takes v first, hence the swap in the loop. Left and top
    // edges are inside the region, right and bottom edges outside: 20 is in and 19 out, 29 in and
    // 36 out.
    struct Probe {
        int16_t h, v;
        bool inside;
    } probes[] = {
        {21, 5, true},   {19, 5, false},  {199, 5, true}, // first line from the start point to the view's edge
        {0, 18, true},   {199, 18, true},                 // the middle, as wide as the view
        {0, 30, true},   {29, 30, true},  {31, 30, false}, // the last line up to the end point
        {0, 36, false},  {19, 0, false},  {20, 0, true},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(PtInRgn(Point{p.v, p.h}, rgn) != 0, p.inside) << p.h << "," << p.v;
    DisposeRgn(rgn);
    Rect one;
    // Within one line a rectangle is enough: bytes 1 to 3 are x 10 to 30, one line of 12 high.
    ExtendedComputeSelectRect(1, 3, &one, te);
    EXPECT_EQ(one.left, 10);
    EXPECT_EQ(one.right, 30);
    EXPECT_EQ(one.bottom - one.top, 12);
}

TEST_F(ExtendedTESelectTest, ActiveInactiveAndBlendedSelectionsLookApart)
{
    // Blanks, so that no glyph meets the probed pixels: bytes 1..3 are x 10..30.
    ExtendedTEHandle te = Make(false, 200, "    ");
    ExtendedTESetStartEnd(te, 1, 3);
    ExtendedTEActivate(te);
    // x 20 is the middle of the selected blanks, v 6 the middle of the line; x 40 below is outside
    // the selection and must stay white.
    const Px active = Get(port, 20, 6);
    EXPECT_TRUE(active.r != 255 || active.g != 255) << "the highlight colour";
    EXPECT_EQ(Get(port, 40, 6).r, 255);
    // An inactive selection is only a frame, so the middle turns white again while the edges are
    // black.
    ExtendedTEDeactivate(te);
    EXPECT_EQ(Get(port, 20, 6).r, 255) << "inside the frame";
    EXPECT_EQ(Get(port, 10, 6).r, 0) << "the frame's left side";
    // The right edge is x 30 and not part of the selection, so the last frame pixel is 29.
    EXPECT_EQ(Get(port, 29, 6).r, 0) << "the frame's right side";
    const RGBColor red = {0xFFFF, 0, 0};
    ExtendedActiveModeBlendSelection(te, &red);
    // The record is still inactive here, so this drawing shows the inactive form of the blend.
    ExtendedRetraceAireSelectTexte(te);
    const Px grey = Get(port, 20, 6);
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r < 255) << "an inactive blend is grey";
    ExtendedTEActivate(te);
    const Px blend = Get(port, 20, 6);
    EXPECT_TRUE(blend.r > blend.g && blend.g == blend.b) << "an active blend takes the blend colour";
}

TEST_F(ExtendedTESelectTest, TheOverwriteCaretAtTheEndIsEightPixelsWide)
{
    ExtendedTEHandle te = Make(false, 200, "ab");
    // A white port leaves the caret as the only source of black pixels in the row counted below.
    Fill(port, Grey(255));
    ExtendedTESetStartEnd(te, 2, 2);
    // The caret's place is worked out from the selection, so this has to follow a change of
    // selection and come before drawing.
    ExtendedTESetCaretPoint(te);
    auto blackInRow = [&](int32_t y) {
        int n = 0;
        for (int32_t x = 0; x < 60; x++)
            n += Get(port, x, y).r == 0;
        return n;
    };
    ExtendedDrawCaret(te, true);
    EXPECT_EQ(blackInRow(6), 1) << "the insertion caret";
    // Drawing works as a toggle: a second call at the same place takes the caret away.
    ExtendedDrawCaret(te, false);
    EXPECT_EQ(blackInRow(6), 0) << "drawn twice, the caret is gone";
    ExtendedTEOverwriteMode = 1;
    ExtendedDrawCaret(te, true);
    // No character follows the end of the text, so the width is a fixed 8: x 20 to 27 after two
    // bytes of 10.
    EXPECT_EQ(blackInRow(6), 8);
    EXPECT_EQ(Get(port, 20, 6).r, 0);
    EXPECT_EQ(Get(port, 27, 6).r, 0);
    // The caret is taken away before the selection moves, as a second drawing removes it only
    // where it stands.
    ExtendedDrawCaret(te, false);
    ExtendedTESetStartEnd(te, 0, 0);
    ExtendedTESetCaretPoint(te);
    EXPECT_EQ(ExtendedCaretWidth(te), 10) << "the width of the character at the caret";
    // The mode is a global and would otherwise reach the tests that run later.
    ExtendedTEOverwriteMode = 0;
}

TEST_F(ExtendedTESelectTest, PinnedScrollingStopsAtTheTextsEdges)
{
    ExtendedTEHandle te = Make(false, 200, "a\rb\rc\rd\re\rf\rg\rh\ri\rj");
    (*te)->viewRect.bottom = 36; // three of ten lines in view
    ExtendedTEPinScroll(0, 50, te);
    // A positive amount moves the text down, which would leave a gap above the first line.
    EXPECT_EQ((*te)->destRect.top, 0) << "already at the top";
    ExtendedTEPinScroll(0, -500, te);
    // Ten lines of 12 are 120 high and the view shows 36, so the text can go up by 120 - 36 = 84
    // and no further.
    EXPECT_EQ((*te)->destRect.top, -84) << "the last line's bottom meets the view's bottom";
    ExtendedTEPinScroll(0, 30, te);
    // Within the limits the full amount counts: -84 + 30 = -54.
    EXPECT_EQ((*te)->destRect.top, -54);
    ExtendedTEPinScroll(-10, 0, te);
    EXPECT_EQ((*te)->destRect.left, 0) << "the text is no wider than the view";
}

TEST_F(ExtendedTESelectTest, SelViewScrollsTheActiveEndIntoView)
{
    ExtendedTEHandle te = Make(false, 200, "a\rb\rc\rd\re\rf\rg\rh\ri\rj");
    (*te)->viewRect.bottom = 36;
    // The scrolling expected below is asked for here, before the selection is set.
    ExtendedTEAutoView(1, te);
    ExtendedTESetSelect(18, 18, te); // line 9, bottom 120
    EXPECT_EQ((*te)->destRect.top, 36 - 120);
    ExtendedTESetSelect(0, 0, te);
    EXPECT_EQ((*te)->destRect.top, 0);
}

TEST_F(ExtendedTESelectTest, CharacterCountsAndByteOffsetsConvert)
{
    const char text[] = "a\xC3\xA9\xE2\x82\xAC"; // 1 + 2 + 3 bytes
    // Three characters end at byte 6 and two at byte 3; the second function goes the opposite way
    // with the same pairs.
    EXPECT_EQ(CvtPosUnicodeToPosUTF(text, 3), 6);
    EXPECT_EQ(CvtPosUTFToPosUnicode(text, 6), 3);
    EXPECT_EQ(CvtPosUnicodeToPosUTF(text, 2), 3);
    EXPECT_EQ(CvtPosUTFToPosUnicode(text, 3), 2);
    EXPECT_EQ(CvtPosUnicodeToPosUTF(text, 0), 0);
    // A negative offset counts as the start of the text.
    EXPECT_EQ(CvtPosUTFToPosUnicode(text, -1), 0);
}

} // namespace

}  // namespace extended_te_select_test
