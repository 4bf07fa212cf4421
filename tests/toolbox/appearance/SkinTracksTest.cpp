// Tracks in both looks: the parts' rectangles, hit tests checked against
// the pixels each look draws (every column of the drawn thumb answers as
// the thumb, the arrows' pixels as their arrows), the vector thumb's
// thinning, and the skinned look's built-in frame and grow boxes.
#include "Appearance.h"
#include "Collections.h"
#include "Controls.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "SkinTracks.h"
#include "TestSupport.h"
#include "ThemeLoad.h"
#include "ThemeState.h"
#include "VectTracks.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace skin_tracks_test {

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kPieceTag = TELO_FOURCC('t', 'i', 'c', 'o');

std::vector<uint8_t> Piece(int16_t w, int16_t h, Px colour)
{
    std::vector<uint8_t> b(kAppearanceCicnHeader + (size_t)w * h * 8, 255);
    const int16_t head[3] = {w, h, 1};
    memcpy(b.data(), head, sizeof head);
    for (size_t i = 0; i < (size_t)w * h; i++) {
        uint8_t *p = b.data() + kAppearanceCicnHeader + i * 4;
        p[0] = colour.b, p[1] = colour.g, p[2] = colour.r, p[3] = 0;
    }
    return b;
}

void AddPiece(int32_t element, int32_t piece, int16_t w, int16_t h, Px colour)
{
    std::vector<uint8_t> b = Piece(w, h, colour);
    AddCollectionItem(TeloCurrentTheme(), kPieceTag, element * 256 + piece, (int32_t)b.size(), b.data());
}

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

const Px kArrowColour = {10, 200, 30, 255}, kThumbColour = {200, 40, 40, 255}, kTrackColour = {230, 230, 160, 255};

ThemeTrackDrawInfo Track(int16_t kind, Rect bounds, int32_t min, int32_t max, int32_t value, uint16_t attributes,
                         int32_t view = 0)
{
    ThemeTrackDrawInfo info;
    memset(&info, 0, sizeof info);
    info.kind = kind;
    info.bounds = bounds;
    info.min = min;
    info.max = max;
    info.value = value;
    info.attributes = (uint16_t)(attributes | kThemeTrackShowThumb);
    if (kind == kThemeScrollBar || kind == kThemeSmallScrollBar)
        info.trackInfo.scrollbar.viewsize = view;
    return info;
}

class SkinTracksTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(260, 260);
        _SetPort(port);
        Fill(port, Grey(255));
        Look(false);
    }
    void TearDown() override
    {
        TeloSetDarkMode(false);
        TeloSetCurrentTheme(nullptr, "");
        TeloClosePortOffscreen(port);
    }
    static void Look(bool vector)
    {
        const uint8_t byHand = vector ? 1 : 0;
        AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &byHand);
        TeloThemeDrawByHand();
        TeloInitDarkMode();
    }
    // The skinned look's pieces in plain colours: arrows, scroll-bar
    // thumbs and tracks, and slider thumbs.
    static void SkinPieces()
    {
        for (int32_t e = 0; e <= 3; e++)
            for (int32_t piece : {0, 1, 4})
                AddPiece(e, piece, 16, 16, kArrowColour);
        for (int32_t e : {4, 5, 6, 8, 9, 10})
            for (int32_t piece : {0, 1, 4})
                AddPiece(e, piece, 4, 4, kThumbColour);
        for (int32_t e = 12; e <= 17; e++)
            for (int32_t piece : {0, 1})
                AddPiece(e, piece, 4, 4, kTrackColour);
        AddPiece(18, 1, 12, 14, kThumbColour);
        AddPiece(22, 1, 14, 12, kThumbColour);
    }
    // The whole bar (arrows included) of a draw info, drawn as the Control
    // Manager does: arrows over the whole bar, then the track.
    void Draw(const ThemeTrackDrawInfo &info)
    {
        Fill(port, Grey(255));
        Rect whole;
        GetTrackRects(&info, &whole, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (info.kind == kThemeScrollBar || info.kind == kThemeSmallScrollBar) {
            Rect track;
            DrawThemeScrollBarArrows(&whole, info.enableState, 0, (info.attributes & kThemeTrackHorizontal) != 0,
                                     &track);
        }
        DrawThemeTrack(&info, nullptr, nullptr, 0);
    }
    std::vector<Px> Snapshot()
    {
        std::vector<Px> out;
        for (int y = 0; y < 260; y++)
            for (int x = 0; x < 260; x++)
                out.push_back(Get(port, x, y));
        return out;
    }
};

// The outputs of GetTrackRects for the cases that decide a thumb's place.
TEST_F(SkinTracksTest, TrackRectanglesPlaceTheThumb)
{
    struct Case {
        const char *what;
        bool vector, pieces;
        ThemeTrackDrawInfo info;
        Rect thumb;
    } cases[] = {
        {"proportional vertical bar", false, false, Track(kThemeScrollBar, {0, 0, 200, 16}, 0, 100, 50, 0, 50),
         {67, 0, 133, 16}},
        {"proportional never under the thickness", false, false,
         Track(kThemeScrollBar, {0, 0, 200, 16}, 0, 10000, 0, 0, 1), {0, 0, 16, 16}},
        {"reversed horizontal at the minimum", false, false,
         Track(kThemeScrollBar, {0, 0, 16, 200}, 0, 100, 0, kThemeTrackHorizontal | kThemeTrackRightToLeft),
         {0, 184, 16, 200}},
        {"vector horizontal bar", true, false, Track(kThemeScrollBar, {0, 0, 12, 212}, 0, 100, 100, kThemeTrackHorizontal),
         {0, 200, 12, 212}},
        {"vertical slider, value grows upwards", false, true,
         Track(kThemeSlider, {0, 0, 116, 30}, 0, 100, 100, kThemeTrackRightToLeft), {0, 8, 12, 22}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Look(k.vector);
        if (k.pieces)
            SkinPieces();
        Rect thumb;
        GetTrackRects(&k.info, nullptr, &thumb, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(thumb.top, k.thumb.top);
        EXPECT_EQ(thumb.left, k.thumb.left);
        EXPECT_EQ(thumb.bottom, k.thumb.bottom);
        EXPECT_EQ(thumb.right, k.thumb.right);
    }

    // A disabled vertical bar has an empty thumb; a horizontal one keeps it.
    ThemeTrackDrawInfo v = Track(kThemeScrollBar, {16, 0, 216, 16}, 0, 100, 50, 0);
    v.enableState = kThemeTrackDisabled;
    Rect thumb, track, before, after;
    GetTrackRects(&v, &track, &thumb, nullptr, nullptr, &before, &after);
    EXPECT_TRUE(EmptyRect(&thumb));
    EXPECT_EQ(track.top, 0) << "the arrows lie beyond the bounds";
    EXPECT_EQ(track.bottom, 232);
    EXPECT_EQ(before.bottom, 16);
    EXPECT_EQ(after.top, 216);
    ThemeTrackDrawInfo h = Track(kThemeScrollBar, {0, 16, 16, 216}, 0, 100, 50, kThemeTrackHorizontal);
    h.enableState = kThemeTrackDisabled;
    GetTrackRects(&h, nullptr, &thumb, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(EmptyRect(&thumb));
    // Vector bars have no arrows.
    Look(true);
    GetTrackRects(&v, &track, nullptr, nullptr, nullptr, &before, &after);
    EXPECT_EQ(track.top, 16);
    EXPECT_EQ(track.bottom, 216);
    EXPECT_TRUE(EmptyRect(&before) && EmptyRect(&after));
}

// For every track kind and orientation in both looks, each column (or row)
// of the drawn thumb hit-tests as the thumb and each arrow pixel as its
// arrow. The drawn thumb is where the drawing at mid-value differs from
// both the drawing at the minimum and at the maximum.
TEST_F(SkinTracksTest, EveryDrawnThumbPixelHitsTheThumb)
{
    const int16_t kinds[] = {kThemeScrollBar, kThemeSmallScrollBar, kThemeSlider, kThemeSmallSlider};
    for (bool vector : {true, false}) {
        for (int16_t kind : kinds) {
            for (bool horizontal : {true, false}) {
                SCOPED_TRACE(testing::Message() << (vector ? "vector" : "skinned") << " kind " << kind
                                                << (horizontal ? " horizontal" : " vertical"));
                TeloSetCurrentTheme(nullptr, "");
                Look(vector);
                if (!vector)
                    SkinPieces();
                const bool bar = kind == kThemeScrollBar || kind == kThemeSmallScrollBar;
                const int16_t thick = bar ? 16 : 24;
                const Rect bounds = horizontal ? Rect{100, 40, (int16_t)(100 + thick), 220}
                                               : Rect{40, 100, 220, (int16_t)(100 + thick)};
                const uint16_t attrs = horizontal ? kThemeTrackHorizontal : kThemeTrackRightToLeft;
                ThemeTrackDrawInfo info = Track(kind, bounds, 0, 1000, 500, attrs, bar ? 100 : 0);
                Draw(info);
                const std::vector<Px> mid = Snapshot();
                info.value = 0;
                Draw(info);
                const std::vector<Px> low = Snapshot();
                info.value = 1000;
                Draw(info);
                const std::vector<Px> high = Snapshot();
                info.value = 500;
                int thumbPixels = 0, arrowPixels = 0;
                for (int y = 0; y < 260; y++) {
                    for (int x = 0; x < 260; x++) {
                        const size_t i = (size_t)y * 260 + x;
                        const Point pt = {(int16_t)y, (int16_t)x};
                        int16_t part = 0;
                        if (!(mid[i] == low[i]) && !(mid[i] == high[i])) {
                            thumbPixels++;
                            ASSERT_TRUE(HitTestThemeTrack(&info, pt, &part)) << x << "," << y;
                            ASSERT_EQ(part, kControlIndicatorPart) << x << "," << y;
                        } else if (bar && mid[i] == kArrowColour) {
                            arrowPixels++;
                            Rect whole, track;
                            GetTrackRects(&info, &whole, nullptr, nullptr, nullptr, nullptr, nullptr);
                            ASSERT_TRUE(HitTestThemeScrollBarArrows(&whole, 0, 0, horizontal, pt, &track, &part));
                            const bool before = horizontal ? x < bounds.left : y < bounds.top;
                            ASSERT_EQ(part, before ? kControlUpButtonPart : kControlDownButtonPart)
                                << x << "," << y;
                        }
                    }
                }
                EXPECT_GT(thumbPixels, 30) << "the thumb shows";
                if (bar && !vector) {
                    EXPECT_EQ(arrowPixels, 2 * 16 * 16) << "both arrows show";
                }
            }
        }
    }
}

// The vector thumb ends 8 pixels thick across the bar, or 9 when the
// shrunk thumb's thickness is odd; a progress bar draws nothing.
TEST_F(SkinTracksTest, TheVectorThumbIsThinnedAcrossTheBar)
{
    Look(true);
    struct Case {
        int16_t width; // of the bar; the thumb is shrunk by 2 on each side first
        int expected;
    } cases[] = {{16, 8}, {15, 9}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.width);
        Fill(port, Grey(255));
        ThemeTrackDrawInfo info =
            Track(kThemeScrollBar, {20, 50, 220, (int16_t)(50 + k.width)}, 0, 100, 0, 0, 100); // 100 rows long
        DrawThemeTrack(&info, nullptr, nullptr, 0);
        // Across a row in the thumb's middle: its grey (0.76, about 194)
        // stands out from the track's near-white.
        int dark = 0;
        for (int x = 45; x < 75; x++)
            if (Get(port, x, 60).g < 215)
                dark++;
        EXPECT_EQ(dark, k.expected);
    }
    Fill(port, Grey(255));
    ThemeTrackDrawInfo progress = Track(kThemeProgressBar, {20, 20, 40, 200}, 0, 100, 50, kThemeTrackHorizontal);
    DrawThemeTrack(&progress, nullptr, nullptr, 0);
    for (int x = 20; x < 200; x += 10)
        EXPECT_EQ(Get(port, x, 30), Grey(255));
}

// Without track pieces the skinned bar erases its pages in the plain
// track colour and frames pages and thumb in black; a dragged value goes
// back to itself, and a reversed track counts its pages from the far end.
TEST_F(SkinTracksTest, SkinnedFallbackAndValues)
{
    ThemeTrackDrawInfo info = Track(kThemeScrollBar, {100, 40, 116, 220}, 0, 100, 50, kThemeTrackHorizontal);
    DrawThemeTrack(&info, nullptr, nullptr, 0);
    const Px page = {0xD8, 0xE9, 0xEC, 255};
    EXPECT_EQ(Get(port, 45, 108), page);
    EXPECT_EQ(Get(port, 45, 100), Grey(0)) << "the frame";
    EXPECT_EQ(Get(port, 219, 108), Grey(0));
    int16_t part = 0;
    EXPECT_TRUE(HitTestThemeTrack(&info, Point{108, 45}, &part));
    EXPECT_EQ(part, kControlPageUpPart);
    info.attributes |= kThemeTrackRightToLeft;
    EXPECT_TRUE(HitTestThemeTrack(&info, Point{108, 45}, &part));
    EXPECT_EQ(part, kControlPageDownPart) << "left of a reversed thumb lie the higher values";
    EXPECT_FALSE(HitTestThemeTrack(&info, Point{90, 45}, &part));
    EXPECT_EQ(part, 0);
    for (int32_t v : {0, 33, 100}) {
        info.value = v;
        int32_t position = 0, value = -1;
        GetThemeTrackThumbPositionFromOffset(&info, Point{0, 0}, &position);
        GetThemeTrackLiveValue(&info, position, &value);
        EXPECT_EQ(value, v);
    }
    gErrors.clear();
    WinterSysSetErrorBoxProc(RecordError);
    ThemeTrackDrawInfo odd = Track(3, {0, 0, 10, 10}, 0, 1, 0, 0);
    Rect r = {1, 1, 1, 1};
    GetTrackRects(&odd, nullptr, &r, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(EmptyRect(&r));
    ASSERT_EQ(gErrors.size(), 1u);
    EXPECT_NE(gErrors[0].find("GetTrackRects : type non implemente"), std::string::npos);
    WinterSysSetErrorBoxProc(nullptr);
}

} // namespace

}  // namespace skin_tracks_test
