// The skinned look's window frames: the regions of a frame worked out from
// the type's margins and the theme's widget pieces, the hit test over
// them, and the widgets and title painted where those regions lie, in a
// port whose buffer holds the frame as a window's does.
#include "Appearance.h"
#include "Collections.h"
#include "DialogPlacement.h"
#include "PixelTestSupport.h"
#include "Regions.h"
#include "Resources.h"
#include "SkinFrames.h"
#include "SkinWindow.h"
#include "TextState.h"
#include "ThemeFile.h"
#include "ThemeLoad.h"
#include "ThemeState.h"
#include "WindowProc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace skin_window_test {

namespace {

const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kPieceTag = TELO_FOURCC('t', 'i', 'c', 'o');
const CollectionTag kSettingTag = TELO_FOURCC('t', 's', 't', 'g');
const CollectionTag kTextEffectTag = TELO_FOURCC('t', 't', 'x', 'e');
const uint32_t kTitle = 0x80, kClose = 0x20, kZoom = 0x08, kCollapse = 0x40, kResizable = 0x01;
const uint32_t kAllWidgets = kTitle | kClose | kZoom | kCollapse;

void AddPiece(int32_t element, int32_t piece, int16_t w, int16_t h, Px colour)
{
    std::vector<uint8_t> b(kAppearanceCicnHeader + (size_t)w * h * 8, 255);
    const int16_t head[3] = {w, h, 1};
    memcpy(b.data(), head, sizeof head);
    for (size_t i = 0; i < (size_t)w * h; i++) {
        uint8_t *p = b.data() + kAppearanceCicnHeader + i * 4;
        p[0] = colour.b, p[1] = colour.g, p[2] = colour.r, p[3] = 0;
    }
    AddCollectionItem(TeloCurrentTheme(), kPieceTag, element * 256 + piece, (int32_t)b.size(), b.data());
}

Rect R(int16_t top, int16_t left, int16_t bottom, int16_t right) { return Rect{top, left, bottom, right}; }

bool Same(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

std::string Show(const Rect &r)
{
    return "(" + std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right) + ")";
}

std::vector<Rect> gTitleRects;
// Paints the title rectangle's left half in the current colour.
void PaintTitle(const Rect *r, uint32_t, uint16_t, uintptr_t)
{
    gTitleRects.push_back(*r);
    Rect half = *r;
    half.right = (int16_t)((r->left + r->right) / 2);
    PaintRect(&half);
}

// A title procedure that leaves the pen where a 40-pixel title would end,
// and a title-bar hook that notes what it is asked.
void PenAfterTitle(const Rect *r, uint32_t, uint16_t, uintptr_t) { _MoveTo((int16_t)(r->left + 40), r->bottom); }
struct HookCall {
    Rect r;
    int16_t draw;
};
std::vector<HookCall> gHookCalls;
int16_t NoteHook(WindowRecord *, const Rect *r, int16_t draw)
{
    gHookCalls.push_back({*r, draw});
    return 18;
}

class SkinWindowTest : public ::testing::Test {
protected:
    GrafPort *port = nullptr;
    RgnHandle rgn = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        const uint8_t skinned = 0;
        AddCollectionItem(TeloCurrentTheme(), kValue, 5, 1, &skinned);
        rgn = NewRgn();
        gTitleRects.clear();
    }
    void TearDown() override
    {
        TeloSetRightToLeft(0);
        DisposeRgn(rgn);
        if (port)
            TeloClosePortOffscreen(port);
        TeloSetCurrentTheme(nullptr, "");
    }
    Rect Region(uint16_t type, const Rect &content, uint32_t state, uint32_t attributes, uint16_t code)
    {
        SetEmptyRgn(rgn);
        GetThemeWindowRegion(type, &content, state, nullptr, attributes, code, rgn);
        return (*rgn)->rgnBBox;
    }
    // A window-sized port: the content with the type's margins around it.
    void NewWindowPort(uint16_t type, const Rect &content, uint32_t attributes)
    {
        if (port)
            TeloClosePortOffscreen(port);
        port = NewOffscreen((int16_t)(content.right - content.left), (int16_t)(content.bottom - content.top));
        _SetPort(port);
        Rect m;
        TeloGetBoxMargins(type, (attributes & kResizable) != 0, &m);
        TeloSetSystemMargins(port, &m);
        const uint8_t was = TeloSetSystemDrawFlag(port, 1);
        Fill(port, Grey(255));
        TeloSetSystemDrawFlag(port, was);
    }
    Px Frame(int x, int y)
    {
        const uint8_t was = TeloSetSystemDrawFlag(port, 1);
        const Px p = Get(port, x, y);
        TeloSetSystemDrawFlag(port, was);
        return p;
    }
};

} // namespace

// A document window with a title and no widget: empty close, zoom and
// collapse boxes (not the bar), the title from 4 pixels after the bar's
// left end to 1 before its right; the structure is the content grown by
// the type's margins; codes that name no region leave it alone.
TEST_F(SkinWindowTest, ADocumentWithoutWidgets)
{
    const Rect content = R(0, 0, 200, 300);
    Rect m;
    TeloGetBoxMargins(0, false, &m);
    const Rect bar = Region(0, content, 1, kTitle, 0);
    EXPECT_TRUE(Same(bar, R((int16_t)(-m.top + m.left), 0, 0, 300))) << Show(bar) << " the band over the content";
    for (uint16_t code : {2, 3, 7}) {
        Region(0, content, 1, kTitle, code);
        EXPECT_TRUE(EmptyRgn(rgn)) << code;
    }
    const Rect text = Region(0, content, 1, kTitle, 1);
    EXPECT_EQ(text.left, bar.left + 4);
    EXPECT_EQ(text.right, bar.right - 1);
    EXPECT_EQ(text.top, bar.top);
    EXPECT_EQ(text.bottom, bar.bottom);
    const Rect structure = R((int16_t)-m.top, (int16_t)-m.left, (int16_t)(200 + m.bottom), (int16_t)(300 + m.right));
    EXPECT_TRUE(Same(Region(0, content, 1, kTitle, 32), structure));
    EXPECT_TRUE(Same(Region(0, content, 1, kTitle, 34), structure));
    EXPECT_TRUE(Same(Region(0, content, 1, kTitle, 33), content));
    Region(0, content, 1, 0, 0);
    EXPECT_TRUE(EmptyRgn(rgn)) << "no title, no title bar";
    for (uint16_t code : {4, 9, 31}) {
        const Rect mark = R(1, 2, 3, 4);
        RectRgn(rgn, &mark);
        GetThemeWindowRegion(0, &content, 1, nullptr, kAllWidgets, code, rgn);
        EXPECT_TRUE(Same((*rgn)->rgnBBox, mark)) << code << " is left alone";
    }
    // TITLETOPOFFSET "N" keeps the band at the frame's top.
    AddCollectionItem(TeloCurrentTheme(), kSettingTag, 0, 1, "N");
    EXPECT_EQ(Region(0, content, 1, kTitle, 5).top, -m.top);
}

// Widgets from 16-pixel pieces stack from the bar's right end, 2 apart
// (close, zoom, collapse), the window icon 2 in from its start; a narrow
// bar shrinks them to three quarters, or to half below three quarters of
// five widths; right to left puts the close box at the left; an inactive
// window shows no close box when the theme has no inactive piece.
TEST_F(SkinWindowTest, WidgetLayout)
{
    const Px colour = {40, 40, 40, 255};
    for (int32_t element : {28, 29, 31})
        AddPiece(element, 1, 16, 16, colour);
    Rect m;
    TeloGetBoxMargins(0, false, &m);
    const Rect content = R(0, 0, 200, 300);
    const Rect bar = Region(0, content, 1, kAllWidgets, 0);
    ASSERT_GT(bar.bottom - bar.top, 16) << "the built-in bar holds a whole piece";
    const int16_t top = (int16_t)(bar.top + (bar.bottom - bar.top - 16) / 2);
    struct Case {
        uint16_t code;
        Rect want;
    } cases[] = {
        {2, R(top, 281, (int16_t)(top + 16), 297)},
        {3, R(top, 263, (int16_t)(top + 16), 279)},
        {7, R(top, 245, (int16_t)(top + 16), 261)},
        {8, R(top, 2, (int16_t)(top + 16), 18)},
        {1, R(bar.top, 20, bar.bottom, 245)},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(Same(Region(0, content, 1, kAllWidgets, c.code), c.want))
            << c.code << " " << Show((*rgn)->rgnBBox) << " wanted " << Show(c.want);

    // Five widths of 16 is 80: a bar ending at 60 gives 12, at 50 gives 8.
    for (int16_t right : {60, 50}) {
        const int16_t side = right == 60 ? 12 : 8;
        const Rect close = Region(0, R(0, 0, 200, (int16_t)(right - m.right + 4)), 1, kAllWidgets, 2);
        EXPECT_EQ(close.right - close.left, side) << right;
        EXPECT_EQ(close.bottom - close.top, side) << right;
    }

    TeloSetRightToLeft(1);
    const Rect mirrored = Region(0, content, 1, kAllWidgets, 2);
    TeloSetRightToLeft(0);
    EXPECT_TRUE(Same(mirrored, R(top, 3, (int16_t)(top + 16), 19))) << Show(mirrored);

    Region(0, content, 0, kAllWidgets, 2);
    EXPECT_TRUE(EmptyRgn(rgn)) << "an inactive window of a theme without an inactive piece";
    AddPiece(28, 0, 16, 16, colour);
    EXPECT_TRUE(Same(Region(0, content, 0, kAllWidgets, 2), cases[0].want));
}

// The hit test: the widgets first, then the grow box and the resize
// margin (3 pixels wide even where the frame's margin is 1, over the
// content too), the title, the bar, the content and the structure.
TEST_F(SkinWindowTest, HitTest)
{
    const Rect content = R(0, 0, 100, 100);
    struct Case {
        uint16_t type;
        uint32_t attributes;
        int16_t h, v;
        bool hit;
        uint16_t code;
    } cases[] = {
        {5, kResizable, 1, 50, true, 6},           // the band over the content
        {5, kResizable, -1, 50, true, 6},          // the 1-pixel margin
        {5, kResizable, 50, 98, true, 6},          // the bottom band
        {5, kResizable, 50, 50, true, 33},
        {5, kResizable | 0x100, 1, 50, true, 33},  // collapsed: no resizing
        {5, 0, 1, 50, true, 33},                   // not resizable
        {5, 0, -1, 50, true, 32},                  // the frame itself
        {5, 0, -3, 50, false, 0},                  // outside
        {0, kAllWidgets, 50, -10, true, 1},        // the title text
        {0, kAllWidgets | kResizable, 99, 99, true, 6},
    };
    for (const Case &c : cases) {
        uint16_t code = 99;
        EXPECT_EQ(GetThemeWindowRegionHit(c.type, &content, 1, nullptr, c.attributes, Point{c.v, c.h}, &code) != 0,
                  c.hit)
            << c.type << " " << c.h << "," << c.v;
        if (c.hit) {
            EXPECT_EQ(code, c.code) << c.type << " " << c.h << "," << c.v;
        }
    }
}

// For every kind of window with a title bar, each widget's drawn pixels
// are exactly those where the hit test answers its region.
TEST_F(SkinWindowTest, WidgetsAreHitWhereTheyAreDrawn)
{
    const Px colours[] = {{0, 0, 200, 255}, {0, 160, 0, 255}, {200, 0, 0, 255}, {0, 120, 120, 255}};
    const int32_t elements[] = {28, 29, 31, 32};
    for (int i = 0; i < 4; i++)
        for (int32_t state : {0, 1})
            AddPiece(elements[i], state, 12, 12, colours[i]);
    struct Kind {
        uint16_t type;
        uint32_t attributes;
    } kinds[] = {{0, kAllWidgets | kResizable}, {2, kAllWidgets}, {4, kAllWidgets}, {8, kAllWidgets}, {9, kAllWidgets}};
    const uint16_t widgets[] = {0, 1, 2, 3};
    const uint16_t codes[] = {2, 3, 7, 8};
    const Rect content = R(0, 0, 90, 160);
    for (const Kind &k : kinds)
        for (uint32_t state : {0u, 1u})
            for (int i = 0; i < 4; i++) {
                SCOPED_TRACE("type " + std::to_string(k.type) + " state " + std::to_string(state) + " widget " +
                             std::to_string(widgets[i]));
                NewWindowPort(k.type, content, k.attributes);
                DrawThemeTitleBarWidget(k.type, &content, state, nullptr, k.attributes, widgets[i]);
                const Rect m = port->frameMargins;
                int drawn = 0, mismatched = 0;
                for (int y = 0; y < content.bottom + m.top + m.bottom; y++)
                    for (int x = 0; x < content.right + m.left + m.right; x++) {
                        const bool ink = !(Frame(x, y) == Grey(255));
                        uint16_t code = 0;
                        const bool hit = GetThemeWindowRegionHit(k.type, &content, state, nullptr, k.attributes,
                                                                 Point{(int16_t)(y - m.top), (int16_t)(x - m.left)},
                                                                 &code) &&
                                         code == codes[i];
                        drawn += ink;
                        mismatched += ink != hit;
                    }
                const bool shown = k.type != 8 && k.type != 9 ? true : widgets[i] != 3;
                EXPECT_EQ(drawn > 0, shown) << drawn;
                EXPECT_EQ(mismatched, 0);
            }
}

// The title: through the theme's text effect for the state when there is
// one, else white over a black shadow when active and light grey when
// inactive, inside the title-text region moved into the frame.
TEST_F(SkinWindowTest, TitleInks)
{
    const Rect content = R(0, 0, 60, 200);
    NewWindowPort(0, content, kTitle);
    const Rect text = Region(0, content, 1, kTitle, 1);
    const Rect m = port->frameMargins;
    const int x = text.left + m.left + 2, y = (text.top + text.bottom) / 2 + m.top;
    struct Case {
        uint32_t state;
        bool effect;
        Px at;       // at (x, y), in the title's painted half
        bool shadow; // a black shadow one pixel right of that half
    } cases[] = {
        {1, false, Grey(255), true},
        {0, false, Grey(0xB0), false},
        {1, true, {0x30, 0x20, 0x10, 255}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.effect ? " effect" : ""));
        if (c.effect) {
            ThemeTextEffect e = {};
            e.count = 1;
            e.entries[0].colour = RGBColor{0x1010, 0x2020, 0x3030};
            AddCollectionItem(TeloCurrentTheme(), kTextEffectTag, 1002 * 256 + 1, sizeof e, &e);
        }
        gTitleRects.clear();
        const uint8_t was = TeloSetSystemDrawFlag(port, 1);
        Fill(port, Grey(0x80));
        TeloSetSystemDrawFlag(port, was);
        DrawThemeWindowFrame(0, &content, c.state, nullptr, kTitle, PaintTitle, 0, "Score");
        ASSERT_FALSE(gTitleRects.empty());
        const Rect last = gTitleRects.back();
        EXPECT_EQ(last.left, text.left + m.left) << "in frame coordinates";
        EXPECT_EQ(last.top, text.top + m.top);
        EXPECT_EQ(Frame(x, y), c.at);
        const int half = (last.left + last.right) / 2;
        EXPECT_EQ(Frame(half, y) == Grey(0), c.shadow);
    }
}

// The framed window's title-bar hook draws after the title, to the bar's
// end, moved down as the title's ink was; in right-to-left layout it is
// first asked its width and ends where the title left the pen. Windows
// without a hook, and frames drawn outside a window, call nothing.
TEST_F(SkinWindowTest, TitleBarHookDrawsAfterTheTitle)
{
    const Rect content = R(0, 0, 60, 200);
    NewWindowPort(0, content, kTitle);
    const Rect m = port->frameMargins;
    WindowRecord window{}, plain{};
    TeloSetWindowTitleBarProc(&window, NoteHook);
    for (const bool rtl : {false, true})
        for (const uint32_t state : {1u, 0u}) {
            SCOPED_TRACE(std::string(rtl ? "right to left, " : "") + "state " + std::to_string(state));
            TeloSetRightToLeft(rtl);
            Rect title = Region(0, content, state, kTitle, 1);
            _OffsetRect(&title, m.left, m.top);
            const int16_t pen = (int16_t)(title.left + 40), down = state == 1 ? -1 : 0;
            std::vector<HookCall> want;
            if (rtl)
                want.push_back({title, 0});
            Rect r = rtl ? R(title.top, (int16_t)(pen - 18), title.bottom, pen)
                         : R(title.top, pen, title.bottom, title.right);
            _OffsetRect(&r, 0, down);
            want.push_back({r, 1});
            gHookCalls.clear();
            TeloSetFrameWindow(&window);
            DrawThemeWindowFrame(0, &content, state, nullptr, kTitle, PenAfterTitle, 0, "Score");
            TeloSetFrameWindow(nullptr);
            ASSERT_EQ(gHookCalls.size(), want.size());
            for (size_t i = 0; i < want.size(); i++) {
                EXPECT_TRUE(Same(gHookCalls[i].r, want[i].r)) << Show(gHookCalls[i].r) << " for " << Show(want[i].r);
                EXPECT_EQ(gHookCalls[i].draw, want[i].draw);
            }
        }
    gHookCalls.clear();
    TeloSetFrameWindow(&plain);
    DrawThemeWindowFrame(0, &content, 1, nullptr, kTitle, PenAfterTitle, 0, "Score");
    TeloSetFrameWindow(nullptr);
    DrawThemeWindowFrame(0, &content, 1, nullptr, kTitle, PenAfterTitle, 0, "Score");
    EXPECT_TRUE(gHookCalls.empty());
    TeloSetWindowTitleBarProc(&window, nullptr);
}

// Without pieces the built-in close picture is drawn inside the close
// region and nowhere else; pressed it is another picture.
TEST_F(SkinWindowTest, BuiltInWidgetPictures)
{
    const std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo/WInit.rsr";
    ASSERT_GE(OpenResFile(rsrc.c_str()), 0);
    const Rect content = R(0, 0, 60, 200);
    const Rect close = Region(0, content, 1, kAllWidgets, 2);
    ASSERT_LT(close.left, close.right);
    std::vector<Px> normal;
    for (uint32_t state : {1u, 2u}) {
        NewWindowPort(0, content, kAllWidgets);
        DrawThemeTitleBarWidget(0, &content, state, nullptr, kAllWidgets, 0);
        const Rect m = port->frameMargins;
        int inside = 0, outside = 0;
        std::vector<Px> seen;
        for (int y = 0; y < content.bottom + m.top + m.bottom; y++)
            for (int x = 0; x < content.right + m.left + m.right; x++) {
                const Px p = Frame(x, y);
                const bool in = x - m.left >= close.left && x - m.left < close.right && y - m.top >= close.top &&
                                y - m.top < close.bottom;
                if (in)
                    seen.push_back(p);
                if (!(p == Grey(255)))
                    (in ? inside : outside)++;
            }
        EXPECT_GT(inside, 10) << state;
        EXPECT_EQ(outside, 0) << state;
        if (state == 1)
            normal = seen;
        else
            EXPECT_FALSE(std::equal(seen.begin(), seen.end(), normal.begin(), normal.end())) << "the pressed picture";
    }
}

}  // namespace skin_window_test
