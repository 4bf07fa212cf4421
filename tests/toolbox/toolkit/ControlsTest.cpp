// The Control Manager driven through a recording definition registered for
// its kinds: creation, clamped values and the redraws they send, sliders'
// variants, titles in another encoding, finding by kind, disposal order,
// moving, 'CNTL' resources, and tracking on a scripted clock and mouse
// (this program's own TickCount, Delay, Button, GetMouse and GetDblTime
// take the place of the library's).
#include "ControlData.h"
#include "Controls.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "PixelTestSupport.h"
#include "ResourceFileFixtures.h"
#include "Resources.h"
#include "Windows.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The registered definitions live as long as the process, in collection
// items whose data pointers sit at offsets the leak checker does not scan:
// registrations are made with it looking away.
extern "C" void __lsan_disable(void) __attribute__((weak));
extern "C" void __lsan_enable(void) __attribute__((weak));

namespace {

// Every message a definition received: (message, parameter), in order.
struct Message {
    ControlHandle control;
    int16_t message;
    intptr_t parameter;
};
std::vector<Message> gLog;

// Hit zones of a control; without any, the whole bounds answer part 1.
struct Zone {
    ControlHandle control;
    Rect r;
    int16_t part;
};
std::vector<Zone> gZones;

bool Inside(Point p, const Rect &r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

int32_t RecordingDefinition(int16_t, ControlHandle c, int16_t message, intptr_t parameter)
{
    gLog.push_back({c, message, parameter});
    if (message != testCntl)
        return 0;
    Point p;
    p.v = (int16_t)(parameter & 0xFFFF);
    p.h = (int16_t)((uint32_t)parameter >> 16);
    bool zoned = false;
    for (const Zone &z : gZones) {
        if (z.control != c)
            continue;
        zoned = true;
        if (Inside(p, z.r))
            return z.part;
    }
    return !zoned && Inside(p, (*c)->contrlRect) ? 1 : 0;
}

// Proc ids 640..655 (CDEF 40), user panes (CDEF 16) and user items
// (CDEF 62) all use the recorder.
const int16_t kRecorded = 640;

void RegisterRecorder()
{
    ControlDefinition definition = {kControlDefProcPtr, RecordingDefinition};
    if (__lsan_disable)
        __lsan_disable();
    for (int16_t id : {40, 16, 62})
        EXPECT_EQ(RegisterControlDefinition(id, &definition, 0), noErr);
    if (__lsan_enable)
        __lsan_enable();
}

// Messages of one kind, as "message:parameter".
std::vector<std::string> Sent(ControlHandle c, int16_t message = -1)
{
    std::vector<std::string> out;
    for (const Message &m : gLog)
        if (m.control == c && m.message != testCntl && (message < 0 || m.message == message))
            out.push_back(std::to_string(m.message) + ":" + std::to_string(m.parameter));
    return out;
}

typedef std::vector<std::string> Texts;

// The scripted clock and mouse: a step per tick; the button and pointer
// read the step of the current tick, Delay moves the clock on.
struct Step {
    bool down;
    Point local;
};
std::vector<Step> gScript;
uint32_t gTick;

const Step &Now() { return gScript[gTick < gScript.size() ? gTick : gScript.size() - 1]; }

// Holds the button over `first` for `ticks` ticks, then each further
// (point, ticks) pair, and releases it over the last point.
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

} // namespace

extern "C" uint32_t TickCount(void) { return gTick; }
extern "C" void Delay(int32_t ticks, uint32_t *finalTicks)
{
    gTick += (uint32_t)ticks;
    if (finalTicks)
        *finalTicks = gTick;
}
extern "C" Boolean Button(void) { return !gScript.empty() && Now().down; }
extern "C" Boolean StillDown(void) { return Button(); }
extern "C" void GetMouse(Point *pt) { *pt = gScript.empty() ? Point{0, 0} : Now().local; }
extern "C" int16_t GetDblTime(void) { return 15; }

namespace {

std::vector<std::string> gErrors;
void RecordError(const char *text) { gErrors.push_back(text); }

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        RegisterRecorder();
        WinterSysSetErrorBoxProc(RecordError);
        Rect r = {100, 100, 400, 500};
        w = NewCWindow(nullptr, &r, "controls", true, 0, (WindowPtr)-1, true, 0);
        ASSERT_NE(w, nullptr);
        gLog.clear();
        gZones.clear();
        gScript.clear();
        gTick = 0;
    }
    void TearDown() override
    {
        if (w)
            DisposeWindow(w);
    }

    ControlHandle Make(Rect r, int16_t value = 0, int16_t minimum = 0, int16_t maximum = 100,
                       int16_t procID = kRecorded, const char *title = "")
    {
        return NewControl(w, &r, title, true, value, minimum, maximum, procID, 0);
    }

    WindowPtr w = nullptr;
};

} // namespace

// A new control is appended to the list, initialised, then drawn whole
// because both it and its window are shown.
TEST_F(ControlsTest, CreationInitialisesThenDraws)
{
    ControlHandle a = Make({10, 10, 30, 60});
    Rect rb = {40, 10, 60, 60};
    ControlHandle b = NewControl(w, &rb, "B", false, 0, 0, 1, kRecorded, 7);
    EXPECT_EQ((ControlHandle)w->controlList, a);
    EXPECT_EQ((*a)->nextControl, b);
    EXPECT_EQ(Sent(a), (Texts{"3:0", "0:0"}));
    EXPECT_EQ(Sent(b), Texts{"3:0"}) << "a hidden control is not drawn";
    EXPECT_EQ(GetCRefCon(b), 7);
    EXPECT_EQ((*a)->txMode, 1);
    EXPECT_NE(w->rootControl, nullptr);
    ControlHandle root = nullptr;
    EXPECT_EQ(GetRootControl(w, &root), noErr);
    EXPECT_EQ((*root)->contrlOwner, w);
    EXPECT_EQ((*a)->contrlDefProc, RecordingDefinition);
    EXPECT_EQ((*a)->customDef, 0);
}

// Values are kept between the limits, the maximum winning at creation and
// the minimum when the setters find them crossed; only a change redraws,
// and then only the indicator.
TEST_F(ControlsTest, ValuesAreClampedAndRedrawnOnlyOnChange)
{
    ControlHandle c = Make({10, 10, 30, 60}, 5, 10, 0);
    EXPECT_EQ(GetControl32BitValue(c), 0) << "maximum wins at creation";
    gLog.clear();
    SetControl32BitValue(c, 5);
    EXPECT_EQ(GetControl32BitValue(c), 10) << "minimum wins in the setter";
    EXPECT_EQ(Sent(c), Texts{"0:129"});
    gLog.clear();
    SetControl32BitValue(c, 10);
    EXPECT_EQ(Sent(c), Texts{}) << "the same value again draws nothing";

    ControlHandle d = Make({40, 10, 60, 60}, 50, 0, 100);
    SetControl32BitMinimum(d, 200);
    EXPECT_EQ(GetControl32BitMinimum(d), 200);
    EXPECT_EQ(GetControl32BitMaximum(d), 100) << "the maximum is left below the minimum";
    EXPECT_EQ(GetControl32BitValue(d), 200);
    SetControl32BitMaximum(d, 20);
    EXPECT_EQ(GetControl32BitValue(d), 20);
    SetCtlValue(d, -3);
    EXPECT_EQ(GetControl32BitValue(d), 200) << "-3 is sign-extended, then raised to the minimum";

    gErrors.clear();
    testing::internal::CaptureStdout();
    SetControl32BitValue(nullptr, 1);
    SetCtlMin(nullptr, 1);
    SetCtlMax(nullptr, 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gErrors, (Texts{"SetControl32BitValue erreur", "SetControl32BitMinimum erreur",
                              "SetControl32BitMaximum erreur"}));
    EXPECT_EQ(GetControl32BitValue(nullptr), 0);
}

// Proc ids 48..63 are sliders, kept as 48 with the rest as their variant.
TEST_F(ControlsTest, SliderProcIDsKeepTheirVariant)
{
    struct Case {
        int16_t procID;
        uint16_t stored, variant;
    } cases[] = {{47, 47, 0}, {48, 48, 0}, {55, 48, 7}, {63, 48, 15}, {64, 64, 0}};
    for (const Case &k : cases) {
        ControlHandle c = Make({10, 10, 30, 60}, 0, 0, 1, k.procID);
        EXPECT_EQ((*c)->procID, k.stored) << k.procID;
        EXPECT_EQ((*c)->variant, k.variant) << k.procID;
    }
}

// Inactive and hidden controls: tracking an inactive one answers 0 and
// draws nothing; a shown control beyond the hidden-item edge is not
// visible; hiding twice, showing twice and highlighting to the same state
// do their work once.
TEST_F(ControlsTest, InactiveAndHiddenControls)
{
    ControlHandle c = Make({10, 10, 30, 60});
    HiliteControl(c, 255);
    EXPECT_EQ(Sent(c, drawCntl).back(), "0:0") << "255 redraws the whole control";
    gLog.clear();
    Script({{{20, 20}, 5}});
    EXPECT_EQ(TrackControl(c, Point{20, 20}, nullptr), 0);
    EXPECT_EQ(Sent(c), Texts{});
    HiliteControl(c, 255);
    EXPECT_EQ(Sent(c), Texts{});
    HiliteControl(c, 0);

    HideControl(c);
    HideControl(c);
    EXPECT_EQ((*c)->contrlVis, 0);
    gLog.clear();
    ShowControl(c);
    ShowControl(c);
    EXPECT_EQ(Sent(c), Texts{"0:0"});
    EXPECT_TRUE(IsControlVisible(c));
    MoveControl(c, 16384, 10);
    EXPECT_FALSE(IsControlVisible(c));
    SetControlVisibility(c, false, false);
    EXPECT_EQ((*c)->contrlVis, 0);
}

// A held arrow acts at once, again after the double-click time (15 ticks
// here), then every 4 ticks, with the arrow shown pressed meanwhile and
// released at the end.
TEST_F(ControlsTest, HeldArrowRepeatsAfterTheDoubleClickTime)
{
    ControlHandle bar = Make({0, 0, 100, 16});
    gZones = {{bar, {0, 0, 16, 16}, 20}, {bar, {84, 0, 100, 16}, 21}};
    static std::vector<uint32_t> ticks;
    ticks.clear();
    SetControlAction(bar, [](ControlHandle, int16_t part) {
        EXPECT_EQ(part, 21);
        ticks.push_back(gTick);
    });
    gLog.clear();
    Script({{{90, 8}, 30}});
    EXPECT_EQ(TrackControl(bar, Point{90, 8}, kControlAutoTrackAction), 21);
    EXPECT_EQ(ticks, (std::vector<uint32_t>{0, 15, 19, 23, 27}));
    EXPECT_EQ(Sent(bar, drawCntl), (Texts{"0:21", "0:0"}));
    EXPECT_EQ(GetControlHilite(bar), 0);
}

// Over the other arrow of the same bar nothing happens: no highlight, no
// action, however long; back on the first arrow the repeat goes on.
// Leaving the control and releasing outside answers 0.
TEST_F(ControlsTest, OtherArrowDoesNothingAndOutsideAnswersZero)
{
    ControlHandle bar = Make({0, 0, 100, 16});
    gZones = {{bar, {0, 0, 16, 16}, 20}, {bar, {84, 0, 100, 16}, 21}};
    gLog.clear();
    static std::vector<std::pair<uint32_t, int16_t>> calls;
    calls.clear();
    ControlActionProcPtr record = [](ControlHandle, int16_t part) { calls.push_back({gTick, part}); };
    // The pointer read at tick t is used by the pass at tick t + 1.
    Script({{{90, 8}, 5}, {{8, 8}, 20}, {{90, 8}, 15}});
    EXPECT_EQ(TrackControl(bar, Point{90, 8}, record), 21);
    EXPECT_EQ(calls, (std::vector<std::pair<uint32_t, int16_t>>{{0, 21}, {26, 21}, {30, 21}, {34, 21}, {38, 21}}));
    EXPECT_EQ(Sent(bar, drawCntl), (Texts{"0:21", "0:0"})) << "the up arrow is never shown pressed";

    gLog.clear();
    calls.clear();
    Script({{{90, 8}, 3}, {{90, 300}, 20}});
    EXPECT_EQ(TrackControl(bar, Point{90, 8}, record), 0);
    EXPECT_EQ(Sent(bar, drawCntl), (Texts{"0:21", "0:0"})) << "leaving shows the arrow released";
    EXPECT_EQ(calls, (std::vector<std::pair<uint32_t, int16_t>>{{0, 21}, {15, 0}, {19, 0}, {23, 0}}))
        << "the action goes on outside, with part 0";

    // The pointer leaves and the button comes up in the same read: where it
    // came up is what counts, outside or over the other arrow.
    for (Point fin : {Point{90, 300}, Point{8, 8}}) {
        calls.clear();
        Script({{{90, 8}, 3}, {fin, 0}});
        EXPECT_EQ(TrackControl(bar, Point{90, 8}, record), 0) << fin.v << "," << fin.h;
    }
    Script({{{90, 8}, 3}});
    EXPECT_EQ(TrackControl(bar, Point{90, 8}, record), 21) << "released where it was pressed";
}

// Wheel turns fed as clicks: the steps beyond the first move the value
// toward the arrow before the action runs; one step moves nothing, and the
// count is used once.
TEST_F(ControlsTest, WheelStepsMoveTheValueBeforeTheAction)
{
    struct Case {
        int16_t count;
        int16_t part;
        int32_t seen;
    } cases[] = {{3, 21, 7}, {1, 21, 5}, {3, 20, 3}, {4, 23, 8}, {2, 129, 5}};
    for (const Case &k : cases) {
        ControlHandle bar = Make({0, 0, 100, 16}, 5, 0, 100);
        gZones = {{bar, {0, 0, 16, 16}, k.part}};
        static int32_t seen;
        seen = -1;
        SetControlAction(bar, [](ControlHandle c, int16_t) { seen = GetControl32BitValue(c); });
        TeloForceWheelTrack(k.count);
        Script({});
        TrackControl(bar, Point{8, 8}, kControlAutoTrackAction);
        EXPECT_EQ(seen, k.seen) << k.count << " on part " << k.part;
        Script({});
        TrackControl(bar, Point{8, 8}, kControlAutoTrackAction);
        EXPECT_EQ(seen, k.seen) << "the count is spent";
        DisposeControl(bar);
    }
}

// With the automatic action the definition gets its auto-track message
// with the part; a drag of the indicator the definition did itself is
// followed by a position message.
TEST_F(ControlsTest, AutoTrackAndIndicatorDrag)
{
    ControlHandle bar = Make({0, 0, 100, 16});
    gZones = {{bar, {0, 0, 16, 16}, 22}};
    SetControlAction(bar, kControlAutoTrackAction);
    Script({});
    EXPECT_EQ(TrackControl(bar, Point{8, 8}, kControlAutoTrackAction), 22);
    EXPECT_EQ(Sent(bar, autoTrack), Texts{"8:22"});

    gZones = {{bar, {0, 0, 16, 16}, 129}};
    gLog.clear();
    EXPECT_EQ(TrackControl(bar, Point{8, 8}, nullptr), 129) << "the recorder refuses the drag: parts are tracked";
    EXPECT_EQ(Sent(bar, dragCntl), Texts{"7:1"});
}

// A user pane marked as tracking itself gets its 'trak' procedure called
// at the press and at each new mouse position, with no highlighting; a
// user item is not tracked at all, only released.
TEST_F(ControlsTest, UserPanesTrackThemselvesAndUserItemsAreOnlyReleased)
{
    ControlHandle pane = Make({0, 0, 100, 100}, 0, 0, 0, kControlUserPaneProc);
    SetControlFeatures(pane, kControlFeatureTracks);
    static std::vector<std::pair<int, int>> seen; // (h, v)
    seen.clear();
    ControlUserPaneTrackingProcPtr track = [](ControlHandle, Point p, ControlActionProcPtr) -> int16_t {
        seen.push_back({p.h, p.v});
        return 0;
    };
    SetControlData(pane, 0, kControlTrackProcTag, sizeof track, &track);
    gLog.clear();
    Script({{{10, 10}, 3}, {{20, 30}, 4}});
    EXPECT_EQ(TrackControl(pane, Point{10, 10}, nullptr), 1);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 10}, {30, 20}}));
    EXPECT_EQ(Sent(pane, drawCntl), Texts{});

    SetControlFeatures(pane, 0);
    Script({});
    EXPECT_EQ(TrackControl(pane, Point{10, 10}, nullptr), 1);
    EXPECT_EQ(Sent(pane, drawCntl), (Texts{"0:1", "0:0"})) << "without the feature its parts are tracked";

    ControlHandle item = Make({0, 200, 20, 220}, 0, 0, 0, kControlUserItemProc);
    HiliteControl(item, 3);
    gLog.clear();
    Script({{{10, 210}, 30}});
    EXPECT_EQ(TrackControl(item, Point{10, 210}, nullptr), 1);
    EXPECT_EQ(gTick, 0u) << "no tracking loop";
    EXPECT_EQ(Sent(item), Texts{"0:0"});
}

// The Control Manager finds by kind: an ordinary control over a user pane
// wins though the pane comes first; searching in list order instead, the
// pane's own embedded controls are tried before it.
TEST_F(ControlsTest, FindControlByKindAndInListOrder)
{
    ControlHandle pane = Make({0, 0, 100, 100}, 0, 0, 0, kControlUserPaneProc);
    ControlHandle inner = Make({60, 60, 80, 80});
    EmbedControl(inner, pane);
    ControlHandle button = Make({10, 10, 30, 30});
    ControlHandle hit = nullptr;

    EXPECT_EQ(FindControl(Point{20, 20}, w, &hit), 1);
    EXPECT_EQ(hit, button);
    TeloSetFindControlByKind(0);
    EXPECT_EQ(FindControl(Point{20, 20}, w, &hit), 1);
    EXPECT_EQ(hit, pane) << "in list order the pane comes first";
    EXPECT_EQ(FindControl(Point{70, 70}, w, &hit), 1);
    EXPECT_EQ(hit, inner);
    TeloSetFindControlByKind(1);
    EXPECT_EQ(FindControl(Point{300, 300}, w, &hit), 0);
    EXPECT_EQ(hit, nullptr);
    HideControl(button);
    int16_t part = 0;
    EXPECT_EQ(FindControlUnderMouse(Point{20, 20}, w, &part), pane);
    EXPECT_EQ(part, 1);
}

// Disposing a container disposes what it holds first; a control missing
// from its owner's list is reported and left alone; closing the window
// disposes the rest.
TEST_F(ControlsTest, DisposalGoesInsideOut)
{
    ControlHandle pane = Make({0, 0, 100, 100}, 0, 0, 0, kControlUserPaneProc);
    ControlHandle a = Make({10, 10, 30, 30});
    ControlHandle b = Make({40, 10, 60, 30});
    ControlHandle other = Make({70, 10, 90, 30});
    EmbedControl(a, pane);
    EmbedControl(b, a);
    gLog.clear();
    DisposeControl(pane);
    std::vector<int> order;
    for (const Message &m : gLog)
        if (m.message == dispCntl)
            order.push_back(m.control == b ? 2 : m.control == a ? 1 : m.control == pane ? 0 : -1);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ((ControlHandle)w->controlList, other);
    EXPECT_EQ((*other)->nextControl, nullptr);

    ControlHandle stray = (ControlHandle)NewHandleMemClear(sizeof(ControlRecord), TELO_FOURCC('A', 'c', 't', '5'));
    (*stray)->contrlOwner = w;
    gErrors.clear();
    testing::internal::CaptureStdout();
    DisposeControl(stray);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gErrors, Texts{"DISPOSECONTROL: Controle non trouve associe a la fenetre "});
    DisposeHandleMem((Handle)stray);

    gLog.clear();
    KillControls(w);
    EXPECT_EQ(Sent(other, dispCntl), Texts{"4:0"});
    EXPECT_EQ(w->controlList, nullptr);
    EXPECT_EQ(w->rootControl, nullptr);
}

// Moving takes the directly embedded controls along by the same offset;
// resizing keeps the top-left corner.
TEST_F(ControlsTest, MoveTakesDirectChildrenAlong)
{
    ControlHandle pane = Make({10, 10, 110, 110}, 0, 0, 0, kControlUserPaneProc);
    ControlHandle child = Make({20, 20, 30, 30});
    ControlHandle grandchild = Make({22, 22, 28, 28});
    EmbedControl(child, pane);
    EmbedControl(grandchild, child);
    MoveControl(pane, 50, 30);
    Rect r;
    GetControlBounds(pane, &r);
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{30, 50, 130, 150}));
    GetControlBounds(child, &r);
    EXPECT_EQ((std::vector<int>{r.top, r.left}), (std::vector<int>{40, 60}));
    GetControlBounds(grandchild, &r);
    EXPECT_EQ((std::vector<int>{r.top, r.left}), (std::vector<int>{22, 22})) << "second level stays";
    SizeControl(pane, 40, 20);
    GetControlBounds(pane, &r);
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{30, 50, 50, 90}));
}

// Titles given back in another encoding fit a 256-byte buffer: a Mac Roman
// title whose UTF-8 is three times longer is cut before the first
// character that would not fit whole.
TEST_F(ControlsTest, TitleInAnotherEncodingIsBoundedAtACharacter)
{
    // "A" then 200 trade-mark signs (0xAA in Mac Roman, E2 84 A2 in UTF-8):
    // 1 + 3 * 84 = 253 bytes fit in 255, the 85th sign would not.
    std::string title = "A" + std::string(200, '\xAA');
    ControlHandle c = Make({10, 10, 30, 60}, 0, 0, 1, kRecorded, title.c_str());
    char *buffer = new char[kControlTitleBufferSize];
    TeloGetControlTitle(c, buffer, 4);
    std::string got(buffer);
    EXPECT_EQ(got.size(), 253u);
    EXPECT_EQ(got.substr(0, 4), "A\xE2\x84\xA2");
    EXPECT_EQ(got.substr(250), "\xE2\x84\xA2");

    SetCTitle(c, "Caf\x8E");
    TeloGetControlTitle(c, buffer, 4);
    EXPECT_STREQ(buffer, "Caf\xC3\xA9");
    TeloGetControlTitle(c, buffer, 2);
    EXPECT_STREQ(buffer, "Caf\x8E");
    delete[] buffer;

    SetControlTitleUTF(c, "\xC3\xA9t\xC3\xA9");
    char raw[32];
    GetCTitle(c, raw);
    EXPECT_STREQ(raw, "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9");
    CFStringRef s = nullptr;
    ASSERT_EQ(CopyControlTitleAsCFString(c, &s), noErr);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->count, 4) << "three characters and the terminator";
    EXPECT_EQ(s->chars[0], 0xE9);
    CFRelease(s);
}

// A 'CNTL' resource: big-endian fields, the value clamped, the control ID
// naming the resource; a resource too short for its title makes nothing.
TEST_F(ControlsTest, ControlFromResource)
{
    ASSERT_TRUE(UseScratchFolders());
    CreateResFile("Controls.rsr");
    int16_t ref = OpenResFile("Controls.rsr");
    ASSERT_GT(ref, 0);
    std::vector<unsigned char> bytes = {
        0, 10, 0, 20, 0, 30, 0, 120, // bounds 10, 20, 30, 120
        0, 50,                       // value 50 (above the maximum)
        1, 0,                        // visible, filler
        0, 9,                        // maximum
        0, 2,                        // minimum
        2, 128,                      // proc id 640
        0, 0, 1, 2,                  // reference 258
        2, 'O', 'K'};
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('C', 'N', 'T', 'L'), 300, bytes));
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 1);
    ASSERT_TRUE(AddTestResource(TELO_FOURCC('C', 'N', 'T', 'L'), 301, cut));

    ControlHandle c = GetNewControl(300, w);
    ASSERT_NE(c, nullptr);
    Rect r;
    GetControlBounds(c, &r);
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{10, 20, 30, 120}));
    EXPECT_EQ(GetControl32BitValue(c), 9);
    EXPECT_EQ(GetControl32BitMinimum(c), 2);
    EXPECT_EQ((*c)->procID, 640);
    EXPECT_EQ(GetCRefCon(c), 258);
    EXPECT_STREQ((*c)->contrlTitle, "OK");
    ControlID id;
    GetControlID(c, &id);
    EXPECT_EQ(id.signature, TELO_FOURCC('C', 'n', 't', 'l'));
    EXPECT_EQ(id.id, 300u);

    testing::internal::CaptureStdout();
    EXPECT_EQ(GetNewControl(301, w), nullptr);
    testing::internal::GetCapturedStdout();
    CloseResFile(ref);
}
