// The built-in control definitions in a window of their own: what they
// pass to the theme (recorded by this program's versions of the skinned
// look's entry points, which still draw through the plain look), the
// pixels they leave, and tracking on a scripted clock and mouse (this
// program's TickCount, Delay, Button, GetMouse and GetDblTime take the
// place of the library's).
#include "Appearance.h"
#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "VectButtons.h"
#include "VectTracks.h"
#include "ControlData.h"
#include "ControlDefs.h"
#include "Controls.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Regions.h"
#include "Shapes.h"
#include "Collections.h"
#include "MenusBar.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "Windows.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

std::vector<ThemeTrackDrawInfo> gTracks;
std::vector<std::pair<uint16_t, ThemeButtonDrawInfo>> gButtons;
struct TabCall {
    Rect r;
    uint16_t style;
};
std::vector<TabCall> gTabs;
std::vector<int16_t> gEffects;

// The scripted clock and mouse: one step per tick.
struct Step {
    bool down;
    Point local;
};
std::vector<Step> gScript;
uint32_t gTick;

const Step &Now() { return gScript[gTick < gScript.size() ? gTick : gScript.size() - 1]; }

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

bool gDark = false;
int16_t gItemNumber = 0;

} // namespace

extern "C" {

// Recorded, then drawn by the library's skinned look.
OSStatus TeloDrawThemeTrack(const ThemeTrackDrawInfo *info, RgnHandle ghost, ThemeEraseProcPtr erase,
                            uint32_t eraseData)
{
    gTracks.push_back(*info);
    typedef OSStatus (*Draw)(const ThemeTrackDrawInfo *, RgnHandle, ThemeEraseProcPtr, uint32_t);
    static Draw library = (Draw)dlsym(RTLD_NEXT, "TeloDrawThemeTrack");
    return library ? library(info, ghost, erase, eraseData) : noErr;
}

OSStatus TeloDrawThemeButton(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *newInfo,
                             const ThemeButtonDrawInfo *previousInfo, ThemeEraseProcPtr erase,
                             ThemeButtonDrawProcPtr label, void *userData)
{
    gButtons.push_back({kind, *newInfo});
    return TeloMacDrawThemeButton(bounds, kind, newInfo, previousInfo, erase, label, userData);
}

OSStatus TeloDrawThemeTab(const Rect *r, uint16_t style, uint16_t, ThemeTabTitleDrawProcPtr, void *)
{
    gTabs.push_back({*r, style});
    return noErr;
}

void TeloDrawEffectText(const ThemeTextEffect *effect, int16_t callForm, void *, ...)
{
    int16_t id;
    memcpy(&id, effect, sizeof id);
    gEffects.push_back(callForm == 1005 ? id : (int16_t)-1);
}

Boolean TeloIsDarkMode(void) { return gDark; }
int16_t TeloGetItemNumFromControl(WindowRecord *, ControlHandle) { return gItemNumber; }

uint32_t TickCount(void) { return gTick; }
void Delay(int32_t ticks, uint32_t *finalTicks)
{
    gTick += (uint32_t)ticks;
    if (finalTicks)
        *finalTicks = gTick;
}
Boolean Button(void) { return !gScript.empty() && Now().down; }
Boolean StillDown(void) { return Button(); }
void GetMouse(Point *pt) { *pt = gScript.empty() ? Point{0, 0} : Now().local; }
int16_t GetDblTime(void) { return 15; }

} // extern "C"

namespace {

Point Pt(int16_t h, int16_t v)
{
    Point p;
    p.h = h;
    p.v = v;
    return p;
}

// Holds the button at each point for its ticks, then releases it at the
// last one.
void Script(std::initializer_list<std::pair<Point, uint32_t>> spans)
{
    gScript.clear();
    gTick = 0;
    Point last = {0, 0};
    for (const auto &s : spans) {
        for (uint32_t i = 0; i < s.second; i++)
            gScript.push_back({true, s.first});
        last = s.first;
    }
    gScript.push_back({false, last});
}

class ControlDefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        WinterSysSetErrorBoxProc(RecordError);
        Rect r = {100, 100, 340, 420};
        w = NewCWindow(nullptr, &r, "definitions", true, 0, (WindowPtr)-1, true, 0);
        ASSERT_NE(w, nullptr);
        w->port.rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        GrafPtr saved;
        GetPort(&saved);
        _SetPort(&w->port);
        EraseRect(&w->port.portRect);
        _SetPort(saved);
        gTracks.clear();
        gButtons.clear();
        gTabs.clear();
        gEffects.clear();
        gErrors.clear();
        gDark = false;
        gItemNumber = 0;
        gScript.clear();
        gTick = 0;
    }
    void TearDown() override
    {
        if (w)
            DisposeWindow(w);
        EmptyCollection(TeloCurrentTheme());
    }

    // Titled controls are drawn again in a font the test installs, as no
    // theme gives them one.
    ControlHandle Make(Rect r, int16_t procID, int16_t value = 0, int16_t minimum = 0, int16_t maximum = 100,
                       const char *title = "")
    {
        ControlHandle c = NewControl(w, &r, title, true, value, minimum, maximum, procID, 0);
        if (c && title[0]) {
            (*c)->txFont = TeloGetFontIDFromName("DejaVu Sans");
            (*c)->txSize = 12;
            Draw1Control(c);
        }
        return c;
    }

    Px At(int16_t x, int16_t y) { return Get(&w->port, x, y); }

    void Artifact(const char *name) { WritePortArtifact(name, &w->port, 320, 240); }

    WindowPtr w = nullptr;
};

const Px kWhite = Grey(255);

// A scroll bar with nothing to scroll is drawn and hit-tested as inactive
// whatever its hilite, and the hilite it had is there afterwards; the same
// bar with a range shows its thumb.
TEST_F(ControlDefsTest, ScrollBarWithNothingToScrollIsInactiveForTheCall)
{
    ControlHandle empty = Make({20, 20, 36, 220}, kControlScrollBarProc, 0, 0, 0);
    ControlHandle full = Make({60, 20, 76, 220}, kControlScrollBarProc, 50, 0, 100);
    Artifact("scroll_bars.png");
    ASSERT_EQ(gTracks.size(), 2u);
    EXPECT_EQ(gTracks[0].enableState, kThemeTrackDisabled);
    EXPECT_EQ(gTracks[1].enableState, kThemeTrackActive);
    EXPECT_EQ(gTracks[1].attributes, kThemeTrackHorizontal | kThemeTrackShowThumb);
    EXPECT_EQ(gTracks[1].bounds.left, 36) << "the track leaves the arrows out";
    EXPECT_EQ(gTracks[1].bounds.right, 204);
    // The thumb of value 50 sits half way along 152 pixels of travel, over
    // the track's plain page colour (the theme has no track pieces).
    const Px page = {0xD8, 0xE9, 0xEC, 255};
    EXPECT_FALSE(At(36 + 76 + 8, 68) == page) << "thumb of the scrolling bar";
    EXPECT_EQ(At(36 + 76 - 8, 68), page) << "page before the thumb";
    EXPECT_EQ(At(36 + 76 + 8, 28), page) << "no thumb mid-way without a range";

    for (uint8_t hilite : {(uint8_t)0, (uint8_t)kControlPageUpPart, (uint8_t)kControlIndicatorPart}) {
        SCOPED_TRACE(hilite);
        (*empty)->contrlHilite = hilite;
        EXPECT_EQ(TestControl(empty, Pt(120, 28)), 0);
        EXPECT_EQ(TestControl(empty, Pt(25, 28)), 0) << "arrows of an inactive bar";
        gTracks.clear();
        Draw1Control(empty);
        ASSERT_EQ(gTracks.size(), 1u);
        EXPECT_EQ(gTracks[0].enableState, kThemeTrackDisabled);
        EXPECT_EQ((*empty)->contrlHilite, hilite);
    }
    EXPECT_EQ(TestControl(full, Pt(120, 68)), kControlIndicatorPart);
    EXPECT_EQ(TestControl(full, Pt(25, 68)), kControlUpButtonPart);
    EXPECT_EQ(TestControl(full, Pt(210, 68)), kControlDownButtonPart);
    EXPECT_EQ(TestControl(full, Pt(50, 68)), kControlPageUpPart);
    EXPECT_EQ(TestControl(full, Pt(190, 68)), kControlPageDownPart);
}

// Track draw information: kind from the size, direction bits from the
// variant, enable state and press state from the hilite or adornment.
TEST_F(ControlDefsTest, TrackDrawInformation)
{
    struct Case {
        int16_t procID;
        Rect r;
        uint16_t variant;
        int16_t size;
        uint8_t hilite;
        uint16_t adornment;
        int16_t kind;
        uint16_t attributes;
        uint8_t enable;
        uint8_t press;
    } cases[] = {
        {kControlScrollBarProc, {0, 0, 100, 16}, 0, 0, 0, 0, kThemeScrollBar, 4, 0, 0},
        {kControlScrollBarProc, {0, 0, 16, 100}, 0, 1, kControlUpButtonPart, 0, kThemeSmallScrollBar, 5, 0, 0x01},
        {kControlScrollBarProc, {0, 0, 16, 100}, 0, 2, kControlDownButtonPart, 0, kThemeScrollBar, 5, 0, 0x40},
        {kControlScrollBarProc, {0, 0, 100, 16}, 0, 7, 254, 0x200, 1000, 4, 2, 0x81},
        {kControlSliderProc, {0, 0, 16, 100}, 0, 0, 0, 0x100, kThemeSlider, 5, 0, 0x88},
        {kControlSliderProc, {0, 0, 100, 16}, 0, 3, kControlIndicatorPart, 0, kThemeSmallSlider, 6, 0, 0x08},
        {kControlSliderProc, {0, 0, 16, 100}, 4, 0, kControlUpButtonPart, 0x400, kThemeSlider, 7, 0, 0xC0},
        {kControlSliderProc, {0, 0, 100, 16}, 4, 0, 255, 0, kThemeSlider, 4, 1, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "proc " << k.procID << " size " << k.size << " hilite " << int(k.hilite));
        ControlHandle c = Make(k.r, k.procID, 5, 0, 10);
        (*c)->variant = k.variant;
        (*c)->contrlHilite = k.hilite;
        (*c)->adornment = k.adornment;
        SetControlData(c, 0, kControlSizeTag, sizeof k.size, &k.size);
        ThemeTrackDrawInfo info;
        TeloGetTrackDrawInfoFromControl(&info, c);
        EXPECT_EQ(info.kind, k.kind);
        EXPECT_EQ(info.attributes, k.attributes);
        EXPECT_EQ(info.enableState, k.enable);
        uint8_t press = k.procID == kControlSliderProc ? info.trackInfo.slider.pressState
                                                       : info.trackInfo.scrollbar.pressState;
        EXPECT_EQ(press, k.press);
        EXPECT_EQ(info.value, 5);
        DisposeControl(c);
    }
}

// What buttons pass the theme: the kind from proc id and size, the state
// from the hilite, bit 0 of the value for all but push buttons.
TEST_F(ControlDefsTest, ButtonDrawInformation)
{
    struct Case {
        int16_t procID;
        int16_t size;
        int16_t value;
        uint8_t hilite;
        uint16_t kind;
        uint32_t state;
        uint16_t drawnValue;
    } cases[] = {
        {kControlPushButtonProc, 0, 2, 0, kThemePushButton, kThemeStateActive, 2},
        {kControlPushButtonThemeProc, 1, 0, 255, kThemePushButtonSmall, kThemeStateInactive, 0},
        {kControlPushButtonProc, 3, 0, 254, kThemePushButtonMini, kThemeStatePressed, 0},
        {kControlPushButtonProc, 2, 0, 10, kThemeCheckBox, kThemeStatePressed, 0},
        {kControlCheckBoxProc, 0, 2, 0, kThemeCheckBox, kThemeStateActive, 0},
        {kControlCheckBoxThemeProc, 1, 3, 0, kThemeSmallCheckBox, kThemeStateActive, 1},
        {kControlCheckBoxProc, 3, 1, 0, kThemeMiniCheckBox, kThemeStateActive, 1},
        {kControlRadioButtonProc, 0, 1, 0, kThemeRadioButton, kThemeStateActive, 1},
        {kControlRadioButtonThemeProc, 1, 0, 0, kThemeSmallRadioButton, kThemeStateActive, 0},
        {kControlRadioButtonProc, 3, 0, 0, kThemeMiniRadioButton, kThemeStateActive, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "proc " << k.procID << " size " << k.size << " value " << k.value);
        ControlHandle c = Make({20, 20, 40, 120}, k.procID, k.value, 0, 3, "Go");
        SetControlData(c, 0, kControlSizeTag, sizeof k.size, &k.size);
        (*c)->contrlHilite = k.hilite;
        gButtons.clear();
        Draw1Control(c);
        ASSERT_EQ(gButtons.size(), 1u);
        EXPECT_EQ(gButtons[0].first, k.kind);
        EXPECT_EQ(gButtons[0].second.state, k.state);
        EXPECT_EQ(gButtons[0].second.value, k.drawnValue);
        DisposeControl(c);
    }
}

// A check box of value 2 shows the empty box of value 0; value 1 marks it.
// Hit parts: 10 for a push button, 11 for the others, none when inactive.
TEST_F(ControlDefsTest, CheckBoxOfValueTwoLooksUnchecked)
{
    ControlHandle two = Make({20, 20, 40, 120}, kControlCheckBoxProc, 2, 0, 2, "Two");
    ControlHandle one = Make({50, 20, 70, 120}, kControlCheckBoxProc, 1, 0, 2, "One");
    ControlHandle push = Make({80, 20, 100, 120}, kControlPushButtonProc, 0, 0, 1, "OK");
    Make({110, 20, 130, 120}, kControlCheckBoxProc, 0, 0, 2, "Zero");
    Artifact("check_boxes.png");
    // The box is 12 pixels square, vertically centred at the left; the
    // mark crosses its middle.
    EXPECT_EQ(At(26, 30), At(26, 120)) << "value 2 draws the box of value 0";
    EXPECT_FALSE(At(26, 60) == At(26, 120)) << "value 1 draws a mark";
    EXPECT_EQ(TestControl(two, Pt(30, 30)), 11);
    EXPECT_EQ(TestControl(push, Pt(30, 90)), 10);
    HiliteControl(one, kControlInactive);
    EXPECT_EQ(TestControl(one, Pt(30, 60)), 0);
}

// Tabs outside the control's limits are neither drawn nor hit: with
// minimum 2 the first drawn tab is tab 2, at the bounds' left.
TEST_F(ControlDefsTest, TabsFromTheMinimum)
{
    ControlHandle tabs = Make({20, 20, 200, 300}, kControlTabsProc, 3, 2, 3);
    const char *names[] = {"One", "Two", "Three"};
    for (int16_t i = 1; i <= 3; i++) {
        ControlTabInfoRec info;
        memset(&info, 0, sizeof info);
        strcpy(info.name, names[i - 1]);
        ASSERT_EQ(SetControlData(tabs, i, kControlTabInfoTag, sizeof info, &info), noErr);
    }
    gTabs.clear();
    Draw1Control(tabs);
    ASSERT_EQ(gTabs.size(), 2u);
    EXPECT_EQ(gTabs[0].r.left, 20);
    EXPECT_EQ(gTabs[0].r.top, 20);
    EXPECT_EQ(gTabs[0].r.bottom, 38);
    EXPECT_EQ(gTabs[1].r.left, gTabs[0].r.right) << "each tab starts where the last ended";
    EXPECT_EQ(gTabs[0].style, 0);
    EXPECT_EQ(gTabs[1].style, 3) << "the tab of the value is in front";
    EXPECT_EQ(TestControl(tabs, Pt(21, 25)), 2);
    EXPECT_EQ(TestControl(tabs, Pt((int16_t)(gTabs[1].r.left + 1), 25)), 3);
    EXPECT_EQ(TestControl(tabs, Pt(21, 60)), 0) << "the pane is no tab";
}

// A thumb dropped outside the slop rectangle keeps its value, one dropped
// inside moves it; TrackControl reports the thumb in both cases.
TEST_F(ControlDefsTest, ThumbDragKeepsTheValueWhenDroppedFarAway)
{
    struct Case {
        Point drop;
        int32_t value;
    } cases[] = {
        {Pt(158, 28), 75},  // 38 pixels along: 114 of 152 pixels of travel
        {Pt(158, 67), 75},  // the last row of the slop, 32 below the track
        {Pt(158, 68), 50},  // just past it
        {Pt(317, 28), 50},  // more than 120 past the limit along the bar
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "drop at " << k.drop.h << "," << k.drop.v);
        ControlHandle bar = Make({20, 20, 36, 220}, kControlScrollBarProc, 50, 0, 100);
        Point grab = Pt(120, 28);
        ASSERT_EQ(TestControl(bar, grab), kControlIndicatorPart);
        Script({{grab, 2}, {k.drop, 3}});
        EXPECT_EQ(TrackControl(bar, grab, nullptr), kControlIndicatorPart);
        EXPECT_EQ(GetControl32BitValue(bar), k.value);
        DisposeControl(bar);
    }
}

// The live scroll bar follows the mouse itself and calls its action
// procedure with part 24 on every poll.
std::vector<int16_t> gActions;
void RecordAction(ControlHandle, int16_t part) { gActions.push_back(part); }

TEST_F(ControlDefsTest, LiveScrollBarFollowsTheMouse)
{
    ControlHandle bar = Make({20, 20, 36, 220}, kControlScrollBarLiveProc, 50, 0, 100);
    SetControlAction(bar, RecordAction);
    Point grab = Pt(120, 28);
    Script({{grab, 1}, {Pt(158, 28), 2}, {Pt(500, 28), 2}});
    gActions.clear();
    EXPECT_EQ(TrackControl(bar, grab, kControlAutoTrackAction), kControlIndicatorPart);
    EXPECT_EQ(GetControl32BitValue(bar), 100) << "clamped to the maximum";
    ASSERT_FALSE(gActions.empty());
    for (int16_t part : gActions)
        EXPECT_EQ(part, 24);
}

// Scroll-bar messages: the region is the bounds, unknown messages are
// reported, the thumb limits leave room for the thumb.
TEST_F(ControlDefsTest, ScrollBarRegionsConstraintsAndUnknownMessages)
{
    ControlHandle bar = Make({20, 20, 36, 220}, kControlScrollBarProc, 50, 0, 100);
    RgnHandle rgn = NewRgn();
    TeloSendControlMessage(bar, calcCRgns, (intptr_t)rgn);
    Rect b;
    GetRegionBounds(rgn, &b);
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.right, 220);
    DisposeRgn(rgn);

    Script({{Pt(120, 28), 1}});
    IndicatorDragConstraint k;
    TeloSendControlMessage(bar, thumbCntl, (intptr_t)&k);
    EXPECT_EQ(k.axis, kDragHorizontalAxis);
    // Thumb 112..128 grabbed at 120: the mouse may go from 36 + 8 to
    // 204 - 8.
    EXPECT_EQ(k.limitRect.left, 44);
    EXPECT_EQ(k.limitRect.right, 196);
    EXPECT_EQ(k.slopRect.left, 44 - 120);
    EXPECT_EQ(k.slopRect.top, 20 - 32);

    EXPECT_EQ(TeloSendControlMessage(bar, 9, 0), 0);
    ControlHandle slider = Make({60, 20, 76, 220}, kControlSliderProc, 0, 0, 10);
    TeloSendControlMessage(slider, 12, 0);
    ASSERT_EQ(gErrors.size(), 2u);
    EXPECT_NE(gErrors[0].find("Vect Scroll Bar Code inconnu"), std::string::npos);
    EXPECT_NE(gErrors[1].find("Vect Slider Code inconnu"), std::string::npos);
}

// A progress bar fills from its left to left + (value - minimum) x width /
// range, inset by one, in blue while the theme has no images for it.
TEST_F(ControlDefsTest, ProgressBarFillsItsShareOfTheWidth)
{
    const Px kBlue = {255, 0, 0, 255};
    struct Case {
        int16_t value, minimum, maximum;
        int16_t lastBlue; // -1: none
    } cases[] = {
        {50, 0, 200, 48},
        {150, 0, 200, 148},
        {7, 7, 7, -1},
        {0, 0, 200, -1},
    };
    int16_t top = 20;
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.value << " in " << k.minimum << ".." << k.maximum);
        ControlHandle bar = Make({top, 0, (int16_t)(top + 12), 200}, kControlProgressBarProc, k.value, k.minimum,
                                 k.maximum);
        ASSERT_NE(bar, nullptr);
        int16_t y = (int16_t)(top + 6);
        EXPECT_EQ(At(0, y), Grey(0)) << "the track is framed";
        if (k.lastBlue >= 0) {
            EXPECT_EQ(At(1, y), kBlue);
            EXPECT_EQ(At(k.lastBlue, y), kBlue);
        } else {
            EXPECT_EQ(At(1, y), kWhite);
        }
        if (k.lastBlue >= 0) {
            EXPECT_EQ(At((int16_t)(k.lastBlue + 1), y), kWhite) << "the fill is inset by one";
        }
        if (k.lastBlue < 51) {
            EXPECT_EQ(At(51, y), kWhite);
        }
        top = (int16_t)(top + 20);
    }
    Artifact("progress_bars.png");
}

// A new value shows at once: the Control Manager redraws only the
// indicator, and the bar draws itself whole for it.
TEST_F(ControlDefsTest, ProgressBarShowsANewValue)
{
    const Px kBlue = {255, 0, 0, 255};
    ControlHandle bar = Make({20, 0, 32, 200}, kControlProgressBarProc, 10, 0, 200);
    EXPECT_EQ(At(100, 26), kWhite);
    SetControl32BitValue(bar, 120);
    EXPECT_EQ(At(100, 26), kBlue);
    EXPECT_EQ(At(118, 26), kBlue);
    EXPECT_EQ(At(119, 26), kWhite);
}

// A static text looks its caption effect up by state: 32512 for an
// inactive control, 32513 otherwise, drawing through the box call form.
TEST_F(ControlDefsTest, StaticTextUsesTheCaptionEffectOfItsState)
{
    uint8_t effect[52];
    memset(effect, 0, sizeof effect);
    for (int16_t id : {(int16_t)32512, (int16_t)32513}) {
        memcpy(effect, &id, sizeof id);
        AddCollectionItem(TeloCurrentTheme(), TELO_FOURCC('t', 't', 'x', 'e'), id, sizeof effect, effect);
    }
    ControlHandle text = Make({20, 20, 40, 200}, kControlStaticTextProc);
    gEffects.clear();
    Draw1Control(text);
    EXPECT_TRUE(gEffects.empty()) << "nothing is drawn without a string";
    CFStringRef hi = CFStringCreateWithCString(nullptr, "Hi", kCFStringEncodingUTF8);
    SetControlData(text, 0, kControlStringTag, sizeof hi, &hi);
    CFRelease(hi);
    Draw1Control(text);
    HiliteControl(text, kControlInactive);
    EXPECT_EQ(gEffects, (std::vector<int16_t>{32513, 32512}));
}

// A user item draws through its procedure only as a dialog item; a user
// pane's drawing procedure gets the low half of the draw parameter. Their
// hit parts are 10 and 7.
std::vector<std::string> gProcedures;
void ItemProc(WindowRecord *, int16_t item) { gProcedures.push_back("item " + std::to_string(item)); }
void PaneProc(ControlHandle, int16_t part) { gProcedures.push_back("pane " + std::to_string(part)); }

TEST_F(ControlDefsTest, UserItemsAndPanesDrawThroughTheirProcedures)
{
    gProcedures.clear();
    ControlHandle item = Make({20, 20, 40, 60}, kControlUserItemProc);
    (*item)->userItemProc = ItemProc;
    Draw1Control(item);
    EXPECT_TRUE(gProcedures.empty()) << "not a dialog item";
    gItemNumber = 4;
    Draw1Control(item);
    EXPECT_EQ(gProcedures, (std::vector<std::string>{"item 4"}));
    EXPECT_EQ(TestControl(item, Pt(30, 30)), 10);

    gProcedures.clear();
    ControlHandle pane = Make({50, 20, 70, 60}, kControlUserPaneProc);
    EXPECT_TRUE(gProcedures.empty()) << "no drawing procedure yet";
    ControlUserPaneDrawProcPtr draw = PaneProc;
    SetControlData(pane, 0, kControlDrawProcTag, sizeof draw, &draw);
    TeloSendControlMessage(pane, drawCntl, 0x10005);
    EXPECT_EQ(gProcedures, (std::vector<std::string>{"pane 5"}));
    EXPECT_EQ(TestControl(pane, Pt(30, 60)), 7);
    EXPECT_EQ(TestControl(pane, Pt(30, 10)), 0);
    // A hit test of its own answers for points inside the pane only.
    ControlUserPaneHitTestProcPtr hit = [](ControlHandle, Point p) -> int16_t { return p.h < 40 ? 3 : 0; };
    SetControlData(pane, 0, kControlHitTestProcTag, sizeof hit, &hit);
    EXPECT_EQ(TestControl(pane, Pt(30, 60)), 3);
    EXPECT_EQ(TestControl(pane, Pt(50, 60)), 0);
    EXPECT_EQ(TestControl(pane, Pt(30, 10)), 0);
}

// Edit-text colours: the control's text colour, inverted per component in
// dark mode; without a control, black or white.
TEST_F(ControlDefsTest, EditTextColoursFollowDarkMode)
{
    ControlHandle c = Make({20, 20, 40, 120}, kControlEditTextProc);
    (*c)->textColor = RGBColor{0x1000, 0x2000, 0x3000};
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        gDark = dark;
        TeloSetEditTextColors(c);
        EXPECT_EQ(w->port.rgbFgColor.red, dark ? 0xEFFF : 0x1000);
        EXPECT_EQ(w->port.rgbFgColor.blue, dark ? 0xCFFF : 0x3000);
        TeloSetEditTextColors(nullptr);
        EXPECT_EQ(w->port.rgbFgColor.green, dark ? 0xFFFF : 0);
    }
    _SetPort(saved);
}

} // namespace
