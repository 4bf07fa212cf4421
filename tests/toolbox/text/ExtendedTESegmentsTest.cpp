// Segments of a line (tabs, stops, directions) and the conversions between
// offsets and points, at a fixed width a byte and once with a real font.
#include "ExtendedTETestSupport.h"

#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "UTFText.h"
#include "UnicodeInput.h"

namespace extended_te_segments_test {

namespace {

// Two bytes a letter in UTF-8, so 8 bytes and 80 pixels at the usual 10 a byte.
const char kArabic[] = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"; // four Arabic letters

// The fields of a segment that the tests compare, with the flags reduced to true or false. The end
// is the offset after the last byte, and x and width are in pixels.
struct Seg {
    int32_t start, end;
    bool tab, rtl;
    int16_t x, width;
    bool operator==(const Seg &o) const
    {
        return start == o.start && end == o.end && tab == o.tab && rtl == o.rtl && x == o.x && width == o.width;
    }
};

// Lets a failed comparison print the segments in readable form.
std::ostream &operator<<(std::ostream &os, const Seg &s)
{
    return os << "{" << s.start << "," << s.end << (s.tab ? ",tab" : "") << (s.rtl ? ",rtl" : "") << " x " << s.x
              << " w " << s.width << "}";
}

// Cuts the whole text as if it were one line, whatever the line table says, so the records here
// are made wide enough for their text.
std::vector<Seg> Cut(ExtendedTEHandle te, bool splitTabs = true)
{
    ExtendedStylHandle sh = (*te)->hStyle;
    // A record without a style handle passes -1 as its style index, a styled one starts from run
    // 0.
    Handle h = DecomposeLigne(*(*te)->hText, te, true, sh, sh ? 0 : -1, 0, (*te)->length, true, splitTabs);
    std::vector<Seg> v;
    for (int32_t i = 0; i < ExtendedSegmentCount(h); i++) {
        const ExtendedSegment &s = ((ExtendedSegment *)*h)[i];
        v.push_back({s.start, s.end, s.isTab != 0, s.rightToLeft != 0, s.x, s.width});
    }
    // The handle belongs to the caller; the segments have been copied out by now.
    DisposeHandleMem(h);
    return v;
}

TEST_F(ExtendedTETest, DefaultTabsReachTheNextMultipleAtLeastTwoPixelsOn)
{
    ExtendedTEHandle te = Make(false, 400, "a\tb");
    PixelsPerByte() = 15;
    // Tabs stop at multiples of 16. After "a" at 15 the stop at 16 is only one pixel on, so the
    // tab goes to 32 and is 17 wide.
    EXPECT_EQ(Cut(te), (std::vector<Seg>{{0, 1, 0, 0, 0, 15}, {1, 2, 1, 0, 15, 17}, {2, 3, 0, 0, 32, 15}}));
    PixelsPerByte() = 14;
    // From 14 the stop at 16 is exactly two pixels on, which is enough.
    EXPECT_EQ(Cut(te)[1], (Seg{1, 2, 1, 0, 14, 2}));
    PixelsPerByte() = 10;
    ExtendedTESetText("\t\tx", 3, te);
    // Unsplit, neighbouring tabs form one segment, here 0 to 32 for two stops of 16.
    EXPECT_EQ(Cut(te, false), (std::vector<Seg>{{0, 2, 1, 0, 0, 32}, {2, 3, 0, 0, 32, 10}}));
    // The sign of the width does not count here: the second tab runs from 20 to 40.
    ExtendedTESetTabWidth(te, -20);
    EXPECT_EQ(Cut(te, true)[1], (Seg{1, 2, 1, 0, 20, 20}));
}

TEST_F(ExtendedTETest, TabStopsWinAndTextPastThemGivesWay)
{
    ExtendedTEHandle te = Make(false, 400, "ab\tc");
    ExtendedTEAddTab(1, te, 100);
    // "ab" ends at 20 and the tab fills the 80 pixels up to the stop at 100.
    EXPECT_EQ(Cut(te), (std::vector<Seg>{{0, 2, 0, 0, 0, 20}, {2, 3, 1, 0, 20, 80}, {3, 4, 0, 0, 100, 10}}));
    ExtendedTESetText("abcdefghijkl\tz", 14, te); // text to 120
    // Twelve letters measure 120, past the stop. Their segment is held to 100, the tab gets no
    // width and "z" starts at the stop.
    EXPECT_EQ(Cut(te), (std::vector<Seg>{{0, 12, 0, 0, 0, 100}, {12, 13, 1, 0, 100, 0}, {13, 14, 0, 0, 100, 10}}));
    // The second tab takes the second stop.
    ExtendedTEAddTab(0, te, 50);
    ExtendedTESetText("a\tb\tc", 5, te);
    // The first tab ends at 100, so "b" ends at 110. The second runs on to 150, which is 50 past
    // the first stop: the added 50 counts from the stop before it.
    EXPECT_EQ(Cut(te)[3], (Seg{3, 4, 1, 0, 110, 40}));
}

TEST_F(ExtendedTETest, RightToLeftStretchesFormTheirOwnSegments)
{
    ExtendedTEHandle te = Make(false, 800, std::string("abc ") + kArabic + " def");
    std::vector<Seg> segs = Cut(te);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_FALSE(segs[0].rtl);
    EXPECT_TRUE(segs[1].rtl);
    EXPECT_EQ(segs[1].start, 4);
    EXPECT_EQ(segs[1].end, 13); // the blank after the Arabic stays with it
    EXPECT_FALSE(segs[2].rtl);
    // Three words of 8 bytes and two blanks make 26 bytes; blanks between right-to-left words do
    // not split the stretch.
    ExtendedTESetText((std::string(kArabic) + " " + kArabic + " " + kArabic).c_str(), 26, te);
    segs = Cut(te);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_TRUE(segs[0].rtl);
    // Split by a style run, the stretch is kept in visual order.
    ExtendedTEHandle styled = Make(true, 800, std::string(kArabic) + kArabic);
    // The style changes at byte 8, in the middle of the stretch, and forces a second segment.
    Restyle(styled, 8, 16, doFace, Bold());
    segs = Cut(styled);
    ASSERT_EQ(segs.size(), 2u);
    // The later bytes lie further left, so bytes 8 to 15 come first and take 80 pixels, and byte 0
    // starts at x 80.
    EXPECT_EQ(segs[0].start, 8);
    EXPECT_EQ(segs[1].start, 0);
    EXPECT_EQ(segs[1].x, 80);
}

TEST_F(ExtendedTETest, AClickRightOfALineEndingWithCRFindsTheCR)
{
    for (bool styled : {false, true}) {
        ExtendedTEHandle te = Make(styled, 200, "abc\rde");
        // Offset 3 is before the CR. Offset 4 would already be the start of the next line, and the
        // caret would jump down.
        EXPECT_EQ(ExtendedTEGetOffset(LongPoint{150, 5}, te), 3);
        EXPECT_EQ(ExtendedTEGetOffset(LongPoint{150, 20}, te), 6);
        EXPECT_EQ(ExtendedTEGetOffset(LongPoint{-5, 20}, te), 4);
        EXPECT_EQ(ExtendedTEGetOffset(LongPoint{14, 5}, te), 1);
        EXPECT_EQ(ExtendedTEGetOffset(LongPoint{15, 5}, te), 1); // a tie goes to the earlier boundary
        EXPECT_EQ(ExtendedTEGetOffset(LongPoint{16, 5}, te), 2);
        EXPECT_EQ(ExtendedTEGetOffset(LongPoint{10, 99}, te), 6); // below the text
        // Above the text the answer is its start, as below the text it is its end, whatever h
        // says.
        EXPECT_EQ(ExtendedTEGetOffset(LongPoint{10, -1}, te), 0);
    }
}

TEST_F(ExtendedTETest, ASoftBreakShowsOnTheUpperLineOnlyInSingleStyle)
{
    LongPoint p;
    ExtendedTEHandle single = Make(false, 55, "aaa bbb");
    ExtendedTEGetPoint(4, single, &p);
    EXPECT_EQ(p.h, 40);
    EXPECT_EQ(p.v, 12);
    ExtendedTEHandle styled = Make(true, 55, "aaa bbb");
    ExtendedTEGetPoint(4, styled, &p);
    EXPECT_EQ(p.h, 0);
    EXPECT_EQ(p.v, 24);
    // After a final CR both go to the empty line below.
    ExtendedTESetText("ab\r", 3, single);
    ExtendedTEGetPoint(3, single, &p);
    EXPECT_EQ(p.h, 0);
    EXPECT_EQ(p.v, 24);
}

// Every offset of the text comes back from its point.
void ExpectRoundTrips(ExtendedTEHandle te)
{
    for (int32_t o = 0; o <= (*te)->length; o++) {
        // UTF-8 continuation bytes have 10 as their top bits. At the end of the text byte 0 is
        // looked at instead, so nothing past the text is read, and the last condition keeps the
        // end among the offsets checked.
        if (((uint8_t)(*(*te)->hText)[o < (*te)->length ? o : 0] & 0xC0) == 0x80 && o < (*te)->length)
            continue; // inside a character
        LongPoint p;
        ExtendedTEGetPoint(o, te, &p);
        EXPECT_EQ(ExtendedTEGetOffset(p, te), o) << "offset " << o << " at " << p.h << "," << p.v;
    }
}

TEST_F(ExtendedTETest, PointsAndOffsetsAgreeOnEveryOffset)
{
    // Where a right-to-left stretch meets left-to-right text two offsets
    // share a point, so the stretch here has a line of its own.
    const std::string text = std::string("One\ttwo th") + "r\xC3\xA9" + "e words\r" + kArabic + "\rfive";
    for (bool styled : {false, true})
        for (int16_t just : {teJustLeft, teJustRight, teJustCenter}) {
            ExtendedTEHandle te = Make(styled, 150, text);
            // "One" ends at 30, the tab at 32 and the ten bytes after it at 132; "words" would
            // pass 150. The literal is split after \xA9 because the "e" would otherwise be read as
            // another hex digit.
            ASSERT_EQ(Lines(te), (std::vector<std::string>{"One\ttwo thr\xC3\xA9" "e ", "words\r",
                                                           std::string(kArabic) + "\r", "five"}));
            (*te)->just = just;
            if (styled) {
                ExtendedTextStyle s = {};
                s.lineSpacing = 50;
                // Bytes 2 to 8 reach across the tab at byte 3, so the bold has to hold on both
                // sides of it.
                Restyle(te, 2, 9, doFace | doLineSpacing, Bold());
                Restyle(te, 22, 26, doLineSpacing, s);
            }
            ExpectRoundTrips(te);
            (*te)->rightToLeft = 1;
            // The same offsets must also come back with the record's direction turned round.
            ExpectRoundTrips(te);
            // Stops at the first combination that fails and names it.
            if (HasFailure())
                FAIL() << (styled ? "styled" : "single") << " just " << just;
        }
}

TEST_F(ExtendedTETest, LayoutAndHitsWithARealFont)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    // The font is set in the port before the record is made, so that the record is created with
    // it.
    port->txFont = TeloGetFontIDFromName("DejaVu Sans");
    // 0 would mean that the name was not found and the test was not using the font it names.
    ASSERT_NE(port->txFont, 0);
    port->txSize = 12;
    // The setting reaches beyond this record, so the earlier value is kept and put back at the
    // end.
    uint8_t saved = SetUnicodeApplication(1);
    // A Rect is top, left, bottom, right, so the text has 90 pixels of width.
    Rect dest = {0, 0, 300, 90};
    ExtendedTEHandle te = ExtendedTEStylNew(&dest, &dest);
    ASSERT_NE(te, nullptr);
    records.push_back(te);
    const std::string text = "Real fonts measure each glyph; the lines still fit their width.\rBold too.";
    ExtendedTESetText(text.data(), (int32_t)text.size(), te);
    ASSERT_GT((*te)->nLines, 3);
    ExpectSoundRuns(te);
    for (int32_t line = 0; line < (*te)->nLines; line++) {
        // The line table has one entry more than there are lines, which closes the last line.
        int32_t a = (*te)->lineStarts[line], b = (*te)->lineStarts[line + 1];
        // Blanks and the CR at a line's end may stand out over the edge, so they are left out of
        // the measure.
        while (b > a && (text[(size_t)b - 1] == ' ' || text[(size_t)b - 1] == '\r'))
            b--;
        EXPECT_LT(ExtendedTailleTexte(te, line, a, b - a, true), 90) << "line " << line;
    }
    EXPECT_GT(ExtendedTEGetHeight(0, 0, te), 10.0f);
    // Bytes 64 to 67 are the word "Bold", right after the CR at byte 63.
    Restyle(te, 64, 68, doFace, Bold());
    ExpectFreshLayout(te);
    ExpectRoundTrips(te);
    SetUnicodeApplication(saved);
}

TEST_F(ExtendedTETest, RotationFollowsTheRecordsAngleAndCentre)
{
    ExtendedTEHandle te = Make(true, 100, "");
    (*te)->destRect = {0, 100, 0, 100};
    Point out;
    ExtendedRotateTransformPoint(te, Point{50, 60}, &out); // angle 0: unchanged
    EXPECT_EQ(out.h, 60);
    (*te)->rotation = 90;
    // A Point holds v first. The point is 10 right of the centre (50, 50), and a quarter turn puts
    // it 10 above: h 50, v 40.
    ExtendedRotateTransformPoint(te, Point{50, 60}, &out); // v 50, h 60
    EXPECT_EQ(out.h, 50);
    EXPECT_EQ(out.v, 40);
    // A move of 10 to the right becomes -10, the same upward turn as for the point above.
    EXPECT_EQ(ExtendedRotateTransformXYMove(te, &out, 10, 0), -10);
    Point c[4];
    ExtendedRotateGetCorners(te, &c[0], &c[1], &c[2], &c[3]);
    EXPECT_NEAR(c[0].h, 0, 1); // top-left (0, 0) turns to bottom-left
    EXPECT_EQ(c[0].v, 100);
    // The region is new and has to be disposed of by the caller.
    RgnHandle rgn = ExtendedRotateGetDestRgn(te);
    ASSERT_NE(rgn, nullptr);
    DisposeRgn(rgn);
    ExtendedSetViewZoom(te, 2.0f);
    // The zoom is kept in the style handle, which is why the single-style record below has nowhere
    // to put it.
    EXPECT_EQ((*(*te)->hStyle)->zoom, 2.0f);
    ExtendedTEHandle single = Make(false, 100, "");
    ExtendedSetViewZoom(single, 2.0f); // no style handle: nothing
}

} // namespace

}  // namespace extended_te_segments_test
