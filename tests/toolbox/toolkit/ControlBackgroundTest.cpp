// Controls drawn in a dialog under the installed skinned theme (Ardoise,
// as the build installs it): what they erase around their indicator and
// caption is the dialog's theme background, the colour the dialog's own
// erase gives, never the white the theme drawing starts from.
#include "Appearance.h"
#include "Collections.h"
#include "Controls.h"
#include "Dialogs.h"
#include "DialogTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "SkinBrushes.h"
#include "TestSupport.h"
#include "ThemeLoad.h"
#include "ThemeState.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace control_background_test {

namespace {

using namespace dialogtest;

class ControlBackground : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        const std::string themes = std::string(bin && *bin ? bin : ".") + "/Themes";
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(themes.c_str()), 0) << themes;
        Collection theme = TeloReadThemeHere("Ardoise", true);
        ASSERT_EQ(chdir(here), 0);
        ASSERT_NE(theme, nullptr) << "the build installs Ardoise in " << themes;
        TeloSetCurrentTheme(theme, "Ardoise");
        ASSERT_FALSE(TeloThemeDrawByHand()) << "Ardoise is drawn from its pieces";
    }
    void TearDown() override
    {
        if (d)
            DisposDialog(d);
        TeloFreeThemeBrushes();
        TeloSetCurrentTheme(nullptr, "");
    }
    Px At(int16_t x, int16_t y) { return Get(GetDialogPort(d), x, y); }

    DialogPtr d = nullptr;
};

} // namespace

// A check box, a radio button and a push button in a movable modal dialog
// and in a plain one: round the indicator, after the caption and in the
// corners of the button the pixels are the dialog's background (its colour
// well away from every item), both as the dialog first draws and when a
// new value redraws the control alone.
TEST_F(ControlBackground, ButtonsEraseWithTheDialogsThemeBackground)
{
    const Rect check = {20, 20, 40, 220}, radio = {50, 20, 70, 220}, push = {90, 20, 110, 120};
    for (int16_t procID : {5, 1}) {
        SCOPED_TRACE(testing::Message() << "dialog procID " << procID);
        Rect bounds = {100, 100, 260, 400};
        d = NewDialog(nullptr, &bounds, "background", true, procID, (WindowPtr)(intptr_t)-1, false, 0,
                      MakeDITL({{push, 4, "Picture"}, {check, 5, "Full screen"}, {radio, 6, "Dark mode"}}));
        ASSERT_NE(d, nullptr);
        // The update the dialog gets on showing: its background, then its items.
        EventRecord update = {};
        update.what = updateEvt;
        update.message = (uint64_t)(uintptr_t)d;
        InvalRect(&d->port.portRect);
        DialogPtr which = nullptr;
        int16_t item = 0;
        DialogSelect(&update, &which, &item);
        const Px back = At(280, 140);
        EXPECT_FALSE(back == Grey(255)) << "Ardoise's dialogs are slate grey";
        for (int pass = 0; pass < 2; pass++) {
            SCOPED_TRACE(pass ? "redrawn on a new value" : "first drawn");
            if (pass) {
                for (int16_t item : {2, 3}) {
                    ControlHandle c = nullptr;
                    GetDialogItemAsControl(d, item, &c);
                    ASSERT_NE(c, nullptr);
                    SetCtlValue(c, 1);
                }
            }
            for (const Rect &r : {check, radio}) {
                const int16_t middle = (int16_t)((r.top + r.bottom) / 2);
                EXPECT_EQ(At((int16_t)(r.right - 3), middle), back) << "after the caption";
                EXPECT_EQ(At((int16_t)(r.right - 40), (int16_t)(r.top + 1)), back) << "above the caption";
                EXPECT_EQ(At((int16_t)(r.left + 1), r.top), back) << "above the indicator";
                EXPECT_EQ(At((int16_t)(r.left + 1), (int16_t)(r.bottom - 1)), back) << "below the indicator";
            }
            EXPECT_EQ(At(push.left, push.top), back) << "the push button's corner";
            EXPECT_EQ(At((int16_t)(push.right - 1), (int16_t)(push.bottom - 1)), back) << "the push button's corner";
        }
        WritePortArtifact(procID == 5 ? "ControlBackground-movable.png" : "ControlBackground-plain.png",
                          GetDialogPort(d), 300, 160);
        DisposDialog(d);
        d = nullptr;
    }
}

}  // namespace control_background_test
