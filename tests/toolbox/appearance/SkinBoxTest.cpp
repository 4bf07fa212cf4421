// Boxed elements of the skinned look as pixels: frames from the theme's
// nine pieces, the built-in frame when one of the eight is missing, the
// piece state chosen from the draw state and adornments, corners scaled
// with a window's border, and the shade layers. A program of its own: it
// sets the platform's border width.
#include "Appearance.h"
#include "Collections.h"
#include "PixelTestSupport.h"
#include "QuickDraw.h"
#include "SkinBox.h"
#include "SkinFrames.h"
#include "TestSupport.h"
#include "ThemeLoad.h"
#include "ThemeState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The platform's border here is 3 pixels wide, of which the frames count 2.
extern "C" int16_t SystemDependantGetBorderWidth(void) { return 3; }

namespace skin_box_test {

namespace {

const CollectionTag kBoxEdge = TELO_FOURCC('t', 'b', 'e', 'd');
const CollectionTag kMask = TELO_FOURCC('t', 'i', 'c', 'l');
const CollectionTag kShape = TELO_FOURCC('t', 'w', 's', 'h');
const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const int16_t kEdges[9] = {kThemeBoxTopLeft, kThemeBoxTopRight, kThemeBoxBottomLeft, kThemeBoxBottomRight,
                           kThemeBoxTop,     kThemeBoxLeft,     kThemeBoxRight,      kThemeBoxBottom,
                           kThemeBoxCentre};
const uint16_t kEditText = 1000, kPushButton = 1004, kBevelButton = 1007, kDocument = 0;

// A solid opaque piece.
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

// The colour of each edge: corners and sides apart, so that each shows.
Px EdgeColour(int16_t edge, int32_t state)
{
    return Px{(uint8_t)(edge * 16), (uint8_t)(state * 40), (uint8_t)(200 - edge * 8), 255};
}

class SkinBoxTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        port = NewOffscreen(160, 120);
        _SetPort(port);
        Fill(port, Grey(255));
        const uint8_t skinned = 0;
        AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &skinned);
    }
    void TearDown() override
    {
        TeloSetCurrentTheme(nullptr, "");
        TeloClosePortOffscreen(port);
    }
    // Adds the element's pieces of a state, w x h each (corners cw x ch),
    // leaving out one edge when told (0 for none).
    static void AddBox(uint16_t element, int32_t state, int16_t missing, bool centre = false, int16_t cw = 3,
                       int16_t ch = 3)
    {
        for (int16_t edge : kEdges) {
            if (edge == missing || (edge == kThemeBoxCentre && !centre))
                continue;
            const bool corner = edge == kThemeBoxTopLeft || edge == kThemeBoxTopRight ||
                                edge == kThemeBoxBottomLeft || edge == kThemeBoxBottomRight;
            const std::vector<uint8_t> p = Piece(corner ? cw : 3, corner ? ch : 3, EdgeColour(edge, state));
            AddCollectionItem(TeloCurrentTheme(), kBoxEdge, GetThemeBoxEdgeID(element, edge, state),
                              (int32_t)p.size(), p.data());
        }
    }
    std::vector<Px> Snapshot()
    {
        std::vector<Px> all;
        for (int y = 0; y < 120; y++)
            for (int x = 0; x < 160; x++)
                all.push_back(Get(port, x, y));
        return all;
    }
};

} // namespace

// An edit-text frame from its pieces; with one of the eight missing, the
// whole box is the built-in frame, pixel for pixel the frame of a theme
// with no pieces at all.
TEST_F(SkinBoxTest, AMissingPieceGivesTheBuiltInFrameForTheWholeBox)
{
    const Rect r = R(40, 40, 100, 60); // margins 3: the frame is (37, 37, 103, 63)
    TeloDrawThemeBox(false, false, &r, false, kEditText, 1, 0);
    const std::vector<Px> builtIn = Snapshot();
    EXPECT_EQ(Get(port, 37, 37), Grey(0x80)) << "the built-in frame's outer bevel";

    for (int16_t missing : {(int16_t)0, (int16_t)kThemeBoxBottomRight, (int16_t)kThemeBoxLeft}) {
        SCOPED_TRACE(missing);
        TeloSetCurrentTheme(nullptr, "");
        AddBox(kEditText, 1, missing);
        Fill(port, Grey(255));
        TeloDrawThemeBox(false, false, &r, false, kEditText, 1, 0);
        if (missing) {
            EXPECT_TRUE(Snapshot() == builtIn);
            continue;
        }
        EXPECT_EQ(Get(port, 38, 38), EdgeColour(kThemeBoxTopLeft, 1));
        EXPECT_EQ(Get(port, 101, 61), EdgeColour(kThemeBoxBottomRight, 1));
        EXPECT_EQ(Get(port, 70, 38), EdgeColour(kThemeBoxTop, 1));
        EXPECT_EQ(Get(port, 38, 50), EdgeColour(kThemeBoxLeft, 1));
        EXPECT_EQ(Get(port, 70, 50), Grey(255)) << "no centre asked";
        EXPECT_EQ(Get(port, 36, 50), Grey(255)) << "nothing outside the margins";
    }
}

// A missing centre piece leaves only the inside undrawn; a present one
// fills it when asked.
TEST_F(SkinBoxTest, TheCentreIsFilledOnlyFromItsPiece)
{
    const Rect r = R(40, 40, 100, 60);
    AddBox(kEditText, 1, 0);
    TeloDrawThemeBox(false, true, &r, false, kEditText, 1, 0);
    EXPECT_EQ(Get(port, 70, 50), Grey(255));
    EXPECT_EQ(Get(port, 70, 38), EdgeColour(kThemeBoxTop, 1));
    AddBox(kEditText, 1, 0, true);
    TeloDrawThemeBox(false, true, &r, false, kEditText, 1, 0);
    EXPECT_EQ(Get(port, 70, 50), EdgeColour(kThemeBoxCentre, 1));
}

// The piece state: under the mouse wins over default (4), default alone
// is 5; pressed under the mouse is 6 when the theme has it, else 2.
TEST_F(SkinBoxTest, ThePieceStateFollowsStateAndAdornment)
{
    for (int32_t s : {1, 2, 4, 5})
        AddBox(kPushButton, s, 0);
    for (int32_t s : {1, 2})
        AddBox(kBevelButton, s, 0);
    struct Case {
        uint16_t element;
        uint32_t drawState, adornment;
        int32_t pieces;
    } cases[] = {{kPushButton, 1, 0, 1},       {kPushButton, 1, 1, 5},          {kPushButton, 1, 0x41, 4},
                 {kPushButton, 2, 0x40, 2},    {kBevelButton, 2, 0x40, 2},      {kBevelButton, 2, 0, 2}};
    const Rect r = R(40, 40, 100, 60);
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.element << " " << k.drawState << " " << k.adornment);
        Fill(port, Grey(255));
        TeloDrawThemeBox(false, false, &r, false, k.element, k.drawState, k.adornment);
        Rect m;
        TeloGetBoxMargins(k.element, false, &m);
        EXPECT_EQ(Get(port, 70, 40 - m.top), EdgeColour(kThemeBoxTop, k.pieces));
    }
    AddBox(kBevelButton, 6, 0);
    Fill(port, Grey(255));
    TeloDrawThemeBox(false, false, &r, false, kBevelButton, 2, 0x40);
    Rect m;
    TeloGetBoxMargins(kBevelButton, false, &m);
    EXPECT_EQ(Get(port, 70, 40 - m.top), EdgeColour(kThemeBoxTop, 6)) << "the theme has state 6 now";
}

// A document frame cut for margins (24, 4, 4, 4), drawn with a 2-pixel
// border: the top-left corner is scaled to 26 high and 6 wide, the sides
// start below it.
TEST_F(SkinBoxTest, ABorderScalesTheCorners)
{
    ThemeWindowShape shape = {};
    shape.top = 24;
    shape.left = shape.bottom = shape.right = 4;
    AddCollectionItem(TeloCurrentTheme(), kShape, kDocument, sizeof shape, &shape);
    AddBox(kDocument, 1, 0, false, 4, 24);
    Rect m;
    TeloGetBoxMargins(kDocument, true, &m);
    ASSERT_EQ(m.top, 26) << "the platform's border counts 2 here";
    const Rect r = R(40, 40, 120, 100);
    TeloDrawThemeBox(false, false, &r, true, kDocument, 1, 0);
    const Px corner = EdgeColour(kThemeBoxTopLeft, 1);
    EXPECT_EQ(Get(port, 34, 14), corner);
    EXPECT_EQ(Get(port, 39, 39), corner) << "26 high, 6 wide";
    EXPECT_EQ(Get(port, 40, 20), EdgeColour(kThemeBoxTop, 1));
    EXPECT_EQ(Get(port, 34, 40), EdgeColour(kThemeBoxLeft, 1));
    EXPECT_EQ(Get(port, 39, 40), EdgeColour(kThemeBoxLeft, 1)) << "the side is as wide as the corner";
    EXPECT_EQ(Get(port, 33, 40), Grey(255));
}

// The bevel: left and top in the first colour, right and bottom in the
// second, each corner pixel to the side that reaches it first.
TEST_F(SkinBoxTest, TheBevelSplitsItsCorners)
{
    const Rect r = R(10, 10, 20, 20);
    TeloFrameBevel(&r, 0, 0, 0, 0xFFFF, 0, 0);
    const Px red = {0, 0, 255, 255};
    EXPECT_EQ(Get(port, 10, 19), Grey(0)) << "bottom-left";
    EXPECT_EQ(Get(port, 19, 10), Grey(0)) << "top-right";
    EXPECT_EQ(Get(port, 19, 11), red);
    EXPECT_EQ(Get(port, 19, 19), red) << "bottom-right";
    EXPECT_EQ(Get(port, 11, 19), red);
    EXPECT_EQ(Get(port, 15, 15), Grey(255));
}

// The shade layers darken (0) and lighten (1) through their masks around
// the box; nothing when one mask is missing.
TEST_F(SkinBoxTest, ShadeLayersPaintThroughTheirMasks)
{
    const Rect r = R(40, 40, 100, 60);
    auto addMasks = [](int16_t layer, int16_t missing) {
        for (int16_t edge : kEdges) {
            if (edge == missing || edge == kThemeBoxCentre)
                continue;
            std::vector<uint8_t> m(kAppearanceMaskHeader + 3 * 3 * 4, 255);
            const int16_t head[2] = {3, 3};
            memcpy(m.data(), head, sizeof head);
            AddCollectionItem(TeloCurrentTheme(), kMask, GetThemeBoxEdgeID(kEditText, edge, layer),
                              (int32_t)m.size(), m.data());
        }
    };
    addMasks(0, kThemeBoxTop);
    TeloDrawThemeBoxShade(&r, kEditText, 0);
    EXPECT_EQ(Get(port, 38, 38), Grey(255)) << "a mask is missing";
    addMasks(0, 0);
    TeloDrawThemeBoxShade(&r, kEditText, 0);
    EXPECT_EQ(Get(port, 38, 38), Grey(0));
    EXPECT_EQ(Get(port, 70, 50), Grey(255)) << "inside, no centre mask";
    addMasks(1, 0);
    TeloDrawThemeBoxShade(&r, kEditText, 1);
    EXPECT_EQ(Get(port, 38, 38), Grey(255)) << "the light layer over it";
}

}  // namespace skin_box_test
