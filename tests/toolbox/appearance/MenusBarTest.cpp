// The menu bar on a display: its height from the title font, the titles
// laid out one after the other, the band's colours and lines, dark title
// text, grey text for a disabled menu, a pulled-down title in white on
// blue, and the band reaching the screen.
#include "Collections.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "MenusBar.h"
#include "PhysicalWindows.h"
#include "PngArtifacts.h"
#include "ThemeFile.h"
#include "ThemeLoad.h"
#include "ThemeSelect.h"
#include "ThemeState.h"
#include "WinterSysCompositor.h"
#include "WinterSysStubs.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstring>
#include <vector>

namespace menus_bar_test {

namespace {

int Luma(int r, int g, int b) { return (r * 3 + g * 6 + b) / 10; }
// Near black: blue backgrounds are not dark text.
bool Dark(int r, int g, int b) { return r < 80 && g < 80 && b < 80; }

struct Inks {
    int dark = 0;    // near black
    int white = 0;   // near white
    int darkest = 255;
};

Inks InksIn(GrafPort *port, const Rect &r)
{
    Inks inks;
    for (int y = r.top; y < r.bottom - 2; y++)
        for (int x = r.left; x < r.right; x++) {
            Px p = Get(port, x, y);
            int l = Luma(p.r, p.g, p.b);
            if (Dark(p.r, p.g, p.b))
                inks.dark++;
            if (p.r > 220 && p.g > 220 && p.b > 220)
                inks.white++;
            if (l < inks.darkest)
                inks.darkest = l;
        }
    return inks;
}

class MenuBarDisplay : public ::testing::Test {
protected:
    XvfbDisplay x;
    MenuHandle file = nullptr, edit = nullptr, view = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start()); // room for the whole main window, so it can be read back
        UsePrivateFontConfig();
        TeloGetFontList();
        teloSettings.windowShadow = 1; // the bar gets a port of its own, as the program asks
        OpenFocusedMainWindow();
        if (HasFatalFailure())
            return;
        InitWindows();
        InitMenus();
        file = NewMenu(200, "File");
        edit = NewMenu(201, "Edit");
        view = NewMenu(202, "View");
        for (MenuHandle m : {file, edit, view}) {
            AppendMenuItemUTF(m, "Item");
            _InsertMenu(m, 0);
        }
        DisableItem(edit, 0);
        TeloCalculeMBarHeight();
    }

    GrafPort *Bar() { return SystemDependantGetMenuBarGrafPort(); }
};

} // namespace

TEST_F(MenuBarDisplay, HeightComesFromTheTitleFontAndTheBandFollowsIt)
{
    EXPECT_GE(MBarHeight, 12);
    EXPECT_LE(MBarHeight, 40);
    Rect bar;
    SystemDependantGetRectMenu(&bar);
    EXPECT_EQ(MBarHeight, bar.bottom - bar.top) << "the frame gave the band the new height";
    EXPECT_EQ(MBarHeight, TeloGetThemeMenuBarHeight());
}

TEST_F(MenuBarDisplay, TitlesAreLaidOutEndToEndAndDrawnByState)
{
    GrafPort *bar = Bar();
    ASSERT_NE(nullptr, bar);
    const Rect f = (*file)->titleRect, e = (*edit)->titleRect, v = (*view)->titleRect;
    EXPECT_EQ(0, f.left);
    EXPECT_EQ(f.right, e.left);
    EXPECT_EQ(e.right, v.left);
    EXPECT_EQ(0, f.top);
    EXPECT_EQ(MBarHeight, f.bottom);
    EXPECT_GT(f.right - f.left, 14) << "the extra width and the text";
    WritePortArtifact("menubar-normal", bar, 300, MBarHeight);

    // The band: the normal colour, a white line and a blue-grey one at
    // the bottom, right of the last title.
    const int free = v.right + 20, bottom = MBarHeight;
    EXPECT_EQ((Px{0xD8, 0xE9, 0xEC, 255}), Get(bar, free, 2));
    EXPECT_EQ((Px{0xFF, 0xFF, 0xFF, 255}), Get(bar, free, bottom - 2));
    EXPECT_EQ((Px{0xB9, 0x9D, 0x7F, 255}), Get(bar, free, bottom - 1));

    Inks enabled = InksIn(bar, f), disabled = InksIn(bar, e);
    EXPECT_GT(enabled.dark, 10) << "an enabled title is dark text";
    EXPECT_EQ(0, disabled.dark) << "a disabled title is grey";
    EXPECT_LT(disabled.darkest, 200) << "but it is drawn";

    // Pulled down: blue behind white text; back to normal afterwards.
    TeloDrawMenuBarItem(view, kMenuTitleHilited);
    WritePortArtifact("menubar-selected", bar, 300, MBarHeight);
    EXPECT_EQ((Px{0xFF, 0, 0, 255}), Get(bar, v.left + 1, 1));
    Inks selected = InksIn(bar, v);
    EXPECT_EQ(0, selected.dark);
    EXPECT_GT(selected.white, 10) << "white text";
    TeloDrawMenuBarItem(view, kMenuTitleNormal);
    EXPECT_EQ((Px{0xD8, 0xE9, 0xEC, 255}), Get(bar, v.left + 1, 1));
    EXPECT_GT(InksIn(bar, v).dark, 10);

    // A menu outside the bar has no title to draw.
    MenuHandle sub = NewMenu(300, "Sub");
    _InsertMenu(sub, -1);
    (*sub)->titleRect = Rect{0, 0, (int16_t)MBarHeight, 40};
    const Px before = Get(bar, 5, 1);
    TeloDrawMenuBarItem(sub, kMenuTitleHilited);
    EXPECT_EQ(before, Get(bar, 5, 1));
}

// A theme with menu-bar pieces (one a state) has them stretched across the
// band and behind a pulled-down title; a title text effect inks the
// titles. An unknown theme name leaves the theme and still sets the
// bar's height again.
TEST_F(MenuBarDisplay, AThemesPiecesMakeTheBar)
{
    const CollectionTag kPiece = TELO_FOURCC('t', 'i', 'c', 'o');
    auto addPiece = [&](int32_t state, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> bytes(kAppearanceCicnHeader + 16 * 16 * 8, 255);
        const int16_t head[3] = {16, 16, 1};
        memcpy(bytes.data(), head, sizeof head);
        for (size_t i = 0; i < 16 * 16; i++) {
            uint8_t *p = bytes.data() + kAppearanceCicnHeader + i * 4;
            p[0] = b, p[1] = g, p[2] = r, p[3] = 0;
        }
        AddCollectionItem(TeloCurrentTheme(), kPiece, 39 * 256 + state, (int32_t)bytes.size(), bytes.data());
    };
    addPiece(0, 0x20, 0xA0, 0x30);
    addPiece(1, 0xB0, 0x10, 0x10);
    ThemeTextEffect effect = {};
    effect.count = 1;
    effect.entries[0].colour = RGBColor{0x0000, 0x0000, 0x9000};
    AddCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 't', 'x', 'e'), 1003 * 256 + 0, sizeof effect, &effect);
    TeloDrawMenuBar();
    GrafPort *bar = Bar();
    ASSERT_NE(nullptr, bar);
    WritePortArtifact("menubar-pieces", bar, 300, MBarHeight);
    const Rect f = (*file)->titleRect, v = (*view)->titleRect;
    EXPECT_EQ((Px{0x30, 0xA0, 0x20, 255}), Get(bar, v.right + 20, MBarHeight / 2)) << "the band";
    EXPECT_EQ((Px{0x30, 0xA0, 0x20, 255}), Get(bar, v.right + 20, MBarHeight - 1)) << "no built-in lines";
    int blue = 0;
    for (int y = 0; y < MBarHeight; y++)
        for (int x = f.left; x < f.right; x++) {
            const Px p = Get(bar, x, y);
            blue += p.b > 0x60 && p.r < 0x40 && p.g < 0x60;
        }
    EXPECT_GT(blue, 10) << "the title in the effect's colour";
    TeloDrawMenuBarItem(view, kMenuTitleHilited);
    EXPECT_EQ((Px{0x10, 0x10, 0xB0, 255}), Get(bar, v.left + 1, MBarHeight / 2)) << "the pulled-down piece";

    const Collection before = TeloCurrentTheme();
    MBarHeight = 3;
    EXPECT_FALSE(SetTheme("No Such Theme"));
    EXPECT_EQ(TeloCurrentTheme(), before);
    EXPECT_GT(MBarHeight, 3) << "the height was worked out again";
    RemoveCollectionItem(TeloCurrentTheme(), kPiece, 39 * 256 + 0);
    RemoveCollectionItem(TeloCurrentTheme(), kPiece, 39 * 256 + 1);
    RemoveCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 't', 'x', 'e'), 1003 * 256 + 0);
}

// What the user sees: the band at the top of the main window with dark
// title pixels in it.
TEST_F(MenuBarDisplay, TheBandReachesTheScreen)
{
    SystemDependantUpdateAll();
    XSync(MainDisplay(), False);
    ScreenImage img;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), img));
    WritePngArtifact("menubar-screen", img.width, img.height, img.rgb);
    Rect bar;
    SystemDependantGetRectMenu(&bar);
    const int top = TeloMenuBarGrafPort.globalPosition.v;
    ASSERT_GE(img.height, top + MBarHeight);
    int dark = 0;
    const Rect f = (*file)->titleRect;
    for (int y = top; y < top + MBarHeight - 2; y++)
        for (int x = f.left; x < f.right; x++) {
            const uint8_t *p = img.At(x, y);
            if (Dark(p[0], p[1], p[2]))
                dark++;
        }
    EXPECT_GT(dark, 10) << "the first title shows dark text on the screen";
    const uint8_t *band = img.At((*view)->titleRect.right + 20, top + 2);
    EXPECT_EQ(0xEC, band[0]);
    EXPECT_EQ(0xE9, band[1]);
    EXPECT_EQ(0xD8, band[2]);
}

}  // namespace menus_bar_test
