// The event pump on a virtual X server: keys, buttons and the wheel typed
// with xdotool into the focused main window come out as toolbox events;
// the window manager's close request becomes the Quit shortcut; protocol
// errors are logged and survived.
#include "CursorMouse.h"
#include "Events.h"
#include "ColorCursors.h"
#include "ChildProcess.h"
#include "EventWait.h"
#include "MainWindowTestSupport.h"
#include "TestSupport.h"
#include "WinterSysEvents.h"
#include "WinterSysKeyboard.h"
#include "XvfbDisplay.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>
#include <thread>
#include <vector>

namespace winter_sys_events_test {

// The toolbox's wheel handler, replaced in this program by a recorder.
static std::vector<int16_t> sWheelCalls;
extern "C" Boolean TeloProcessWheelMouse(int16_t delta)
{
    sWheelCalls.push_back(delta);
    return true;
}

namespace {

enum { kMouseDown = 1, kMouseUp = 2, kKeyDown = 3, kKeyUp = 4 };

struct PumpTest : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        FlushEvents(-1, 0);
        sWheelCalls.clear();
    }
    void Xdotool(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        int status = -1;
        RunProgram(args, &status);
        ASSERT_EQ(0, status);
    }
    // Pumps until an event of a kind in mask arrives.
    bool Next(int mask, EventRecord &e)
    {
        return PumpUntil([&] { return GetNextEvent((uint16_t)mask, &e, 0) != 0; });
    }
    // Every event the pump still has to give.
    std::vector<EventRecord> Drain()
    {
        std::vector<EventRecord> out;
        for (int i = 0; i < 10; i++)
            WinterSysDoEvent();
        EventRecord e;
        while (GetNextEvent(everyEvent, &e, 0))
            out.push_back(e);
        return out;
    }
};

} // namespace

// The message as the pump posted it: the queue hands key-downs out with
// their Unicode character (bits 16-31) moved aside.
static uint32_t Posted(const EventRecord &e)
{
    return (uint32_t)e.message | (e.what == kKeyDown ? (uint32_t)TeloGetLastUnicodeKey() << 16 : 0);
}

TEST_F(PumpTest, TypedKeysBecomeKeyMessages)
{
    EventRecord e;
    Xdotool({"keydown", "Alt_L", "key", "2", "key", "3", "key", "3", "keyup", "Alt_L"});
    ASSERT_TRUE(Next(1 << kKeyDown, e));
    EXPECT_EQ(0x00E9008Eu, Posted(e)) << "é from its Alt code";
    for (const EventRecord &rest : Drain())
        EXPECT_NE(kKeyDown, rest.what) << "no key-down for the digits: " << std::hex << rest.message;

    struct Case {
        const char *key;
        uint32_t message;
    };
    for (Case c : {Case{"Return", 0x000D240D}, Case{"Delete", 0x007F757F}, Case{"F5", 0x6010}}) {
        Xdotool({"key", c.key});
        ASSERT_TRUE(Next(1 << kKeyDown, e)) << c.key;
        EXPECT_EQ(c.message, Posted(e)) << c.key;
        ASSERT_TRUE(Next(1 << kKeyUp, e)) << c.key;
        EXPECT_EQ(c.message, (uint64_t)e.message) << c.key;
    }
}

TEST_F(PumpTest, ModifierKeysPostNothingAndFollowThePresses)
{
    uint8_t map[16];
    Xdotool({"keydown", "Shift_L"});
    ASSERT_TRUE(PumpUntil([] { return WinterSysGetModifiers() == kWinterShiftKey; }));
    WinterSysGetKeyMap(map);
    EXPECT_EQ(0x01, map[4]);
    Xdotool({"keyup", "Shift_L"});
    ASSERT_TRUE(PumpUntil([] { return WinterSysGetModifiers() == 0; }));
    WinterSysGetKeyMap(map);
    EXPECT_EQ(0, map[4]);
    EXPECT_TRUE(Drain().empty()) << "no key events for a modifier alone";
}

TEST_F(PumpTest, ButtonsHeldAcrossAPassPostDownThenUp)
{
    EventRecord e;
    Xdotool({"mousemove", "--window", std::to_string(MainWindowId()), "40", "30", "mousedown", "1"});
    ASSERT_TRUE(Next(1 << kMouseDown, e));
    EXPECT_EQ(30, e.where.v);
    EXPECT_EQ(40, e.where.h);
    EXPECT_EQ(1, WinterSysGetMouseButton());
    Xdotool({"mouseup", "1"});
    ASSERT_TRUE(Next(1 << kMouseUp, e));

    Xdotool({"mousedown", "3"});
    ASSERT_TRUE(Next(1 << kMouseDown, e)) << "the right button posts a plain mouse-down";
    EXPECT_EQ(2, WinterSysGetMouseButton());
    Xdotool({"mouseup", "3"});
    ASSERT_TRUE(Next(1 << kMouseUp, e));
    for (const EventRecord &rest : Drain())
        EXPECT_NE(kMouseDown, rest.what);
}

// xdotool presses and releases before the next pass: the polled state
// never sees the button, the X button events still give both events at
// the press's place, and two such clicks count as a double click.
TEST_F(PumpTest, ClicksBetweenTwoPassesAreNotLost)
{
    EventRecord e;
    Xdotool({"mousemove", "--window", std::to_string(MainWindowId()), "60", "50", "click", "1"});
    ASSERT_TRUE(Next(1 << kMouseDown, e));
    EXPECT_EQ(50, e.where.v);
    EXPECT_EQ(60, e.where.h);
    ASSERT_TRUE(Next(1 << kMouseUp, e));
    EXPECT_EQ(0, WinterSysGetMouseButton());
    FlushEvents(-1, 0);

    Xdotool({"mousemove", "--window", std::to_string(MainWindowId()), "200", "50", "click", "--repeat", "2",
             "--delay", "30", "1"});
    std::vector<uint16_t> counts;
    ASSERT_TRUE(PumpUntil([&] {
        while (GetNextEvent(1 << kMouseDown, &e, 0))
            counts.push_back(e.clickCount);
        return counts.size() >= 2;
    }));
    EXPECT_EQ((std::vector<uint16_t>{1, 2}), counts);
    for (const EventRecord &rest : Drain())
        EXPECT_NE(kMouseDown, rest.what) << "no press counted twice";
}

// A quick hand moves the pointer between press and release before the
// program looks: the mouse-down still comes where the button went down
// and the mouse-up where it came up, whether the next pass sees the button
// held (and the pointer already moved on) or the whole drag is over. A
// press taken at the pointer's later place missed the menu title it was
// made on; a release taken at the press's place left the menu open.
TEST_F(PumpTest, AQuickDragIsPostedWhereTheButtonWentDownAndUp)
{
    const std::string id = std::to_string(MainWindowId());
    struct Case {
        const char *what;
        std::vector<std::string> before, after;
    };
    const Case cases[] = {
        {"held at the next pass",
         {"mousemove", "--window", id, "40", "30", "mousedown", "1", "mousemove", "--window", id, "120", "80"},
         {"mouseup", "1"}},
        {"over by the next pass",
         {"mousemove", "--window", id, "40", "30", "mousedown", "1", "mousemove", "--window", id, "120", "80",
          "mouseup", "1"},
         {}},
    };
    for (const Case &c : cases) {
        FlushEvents(-1, 0);
        Xdotool(c.before);
        if (!c.after.empty()) {
            WinterSysDoEvent();
            Xdotool(c.after);
        }
        EventRecord e;
        ASSERT_TRUE(Next(1 << kMouseDown, e)) << c.what;
        EXPECT_EQ(30, e.where.v) << c.what;
        EXPECT_EQ(40, e.where.h) << c.what;
        ASSERT_TRUE(Next(1 << kMouseUp, e)) << c.what;
        EXPECT_EQ(80, e.where.v) << c.what;
        EXPECT_EQ(120, e.where.h) << c.what;
    }
}

// A click whose press and release both come before the next pass, after a
// move that pass did not see either (the program busy, the machine loaded):
// the mouse-down comes where the button went down, and the mouse stands
// where it came up, not where the last pass saw the pointer. A tracking
// loop the press starts reads the mouse first: a list dragged its
// selection from the clicked cell to the pointer's old place.
TEST_F(PumpTest, AClickBetweenTwoPassesLeavesTheMouseWhereTheButtonCameUp)
{
    const Window fenetre = MainWindowId();
    Xdotool({"mousemove", "--window", std::to_string(fenetre), "10", "10"});
    ASSERT_TRUE(PumpUntil([] {
        Point p;
        WinterSysGetMousePos(&p);
        return p.h == 10 && p.v == 10;
    }));
    FlushEvents(-1, 0);
    // The button's events alone, from a second client: the pointer itself
    // stays where the pass last saw it.
    Display *autre = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, autre);
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = autre;
        e.xbutton.window = fenetre;
        e.xbutton.root = DefaultRootWindow(autre);
        e.xbutton.x = 60;
        e.xbutton.y = 50;
        e.xbutton.button = Button1;
        e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        e.xbutton.same_screen = True;
        XSendEvent(autre, fenetre, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XSync(autre, False);
    XCloseDisplay(autre);
    // The mouse as the program reads it once it has the mouse-down: in the
    // same call, whose pass reads the button's events.
    EventRecord e;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    bool eu = false;
    while (!(eu = GetNextEvent(1 << kMouseDown, &e, 0)) && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(eu);
    EXPECT_EQ(50, e.where.v);
    EXPECT_EQ(60, e.where.h);
    Point souris;
    WinterSysGetMousePos(&souris);
    EXPECT_EQ(50, souris.v) << "the mouse is read where the last pass saw the pointer";
    EXPECT_EQ(60, souris.h);
    ASSERT_TRUE(Next(1 << kMouseUp, e));
    EXPECT_EQ(60, e.where.h);
}

// A click-to-focus window manager holds the pointer on a press and replays
// it to the window later: the polled state may show the whole click before
// the X press and release arrive. The click is posted once, not twice (a
// second click toggles a palette button back or enters a note twice).
TEST_F(PumpTest, AClickAWindowManagerReplaysLateIsPostedOnce)
{
    Display *gestionnaire = XOpenDisplay(nullptr);
    ASSERT_NE(gestionnaire, nullptr);
    const Window fenetre = (Window)MainWindowId();
    XGrabButton(gestionnaire, Button1, AnyModifier, fenetre, False, ButtonPressMask | ButtonReleaseMask,
                GrabModeSync, GrabModeAsync, None, None);
    XSync(gestionnaire, False);

    EventRecord e;
    Xdotool({"mousemove", "--window", std::to_string(MainWindowId()), "60", "50", "click", "1"});
    ASSERT_TRUE(Next(1 << kMouseDown, e)) << "the held press shows in the polled state";
    XAllowEvents(gestionnaire, ReplayPointer, CurrentTime);
    XUngrabButton(gestionnaire, Button1, AnyModifier, fenetre);
    XSync(gestionnaire, False);
    ASSERT_TRUE(Next(1 << kMouseUp, e));
    int appuis = 0;
    for (int passe = 0; passe < 5; passe++)
        for (const EventRecord &rest : Drain())
            appuis += rest.what == kMouseDown;
    EXPECT_EQ(0, appuis) << "the replayed press and release posted a second click";
    XCloseDisplay(gestionnaire);

    // Later clicks are whole again.
    Xdotool({"mousemove", "--window", std::to_string(MainWindowId()), "90", "50", "click", "1"});
    ASSERT_TRUE(Next(1 << kMouseDown, e));
    EXPECT_EQ(90, e.where.h);
    ASSERT_TRUE(Next(1 << kMouseUp, e));
}

TEST_F(PumpTest, WheelStepsReachTheToolboxOncePerPass)
{
    Xdotool({"mousemove", "--window", std::to_string(MainWindowId()), "40", "30", "click", "5", "click", "5",
             "click", "5"});
    ASSERT_TRUE(PumpUntil([] {
        int sum = 0;
        for (int16_t d : sWheelCalls)
            sum += d;
        return sum >= 3;
    }));
    EXPECT_EQ(std::vector<int16_t>{3}, sWheelCalls);
}

TEST_F(PumpTest, CloseRequestActsAsTheQuitShortcut)
{
    Display *other = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, other);
    XEvent m = {};
    m.xclient.type = ClientMessage;
    m.xclient.window = MainWindowId();
    m.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
    m.xclient.format = 32;
    m.xclient.data.l[0] = (long)XInternAtom(other, "WM_DELETE_WINDOW", False);
    XSendEvent(other, MainWindowId(), False, NoEventMask, &m);
    XCloseDisplay(other);
    EventRecord e;
    ASSERT_TRUE(Next(1 << kKeyDown, e));
    EXPECT_EQ(81u, (uint64_t)e.message);
    EXPECT_EQ(256, e.modifiers);
    ASSERT_TRUE(Next(1 << kKeyUp, e));
    EXPECT_EQ(81u, (uint64_t)e.message);
    EXPECT_NE(0UL, MainWindowId()) << "the window stays";
}

TEST_F(PumpTest, ProtocolErrorsAreLoggedAndSurvived)
{
    int32_t before = WinterSysGetXErrorCount();
    XDestroyWindow(MainDisplay(), 0x3FFFFF); // a window nobody has
    XSync(MainDisplay(), False);
    EXPECT_EQ(before + 1, WinterSysGetXErrorCount());
    WinterSysDoEvent();
}

TEST(PumpProcess, ClosingTheMainWindowPostsTheQuitShortcutAndTheProgramGoesOn)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    ChildProcess probe;
    ASSERT_TRUE(probe.Start(std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/hosts/winterprobe",
                            {"winterprobe-close"},
                            {"WINTERPROBE_WINDOW=1", "WINTERPROBE_INPUT=1", "WINTERPROBE_TIMEOUT_MS=8000"}));
    std::string line;
    unsigned long window = 0;
    while (!window && probe.ReadLine(line, 5000))
        if (line.rfind("window ", 0) == 0)
            window = strtoul(line.c_str() + 7, nullptr, 16);
    ASSERT_NE(0UL, window);
    Display *other = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, other);
    XEvent m = {};
    m.xclient.type = ClientMessage;
    m.xclient.window = window;
    m.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
    m.xclient.format = 32;
    m.xclient.data.l[0] = (long)XInternAtom(other, "WM_DELETE_WINDOW", False);
    XSendEvent(other, window, False, NoEventMask, &m);
    XCloseDisplay(other);
    std::vector<std::string> keys;
    while (keys.size() < 2 && probe.ReadLine(line, 5000))
        if (line.rfind("event 3 ", 0) == 0 || line.rfind("event 4 ", 0) == 0)
            keys.push_back(line);
    EXPECT_EQ((std::vector<std::string>{"event 3 51 256", "event 4 51 256"}), keys);
    EXPECT_EQ(-1, probe.Wait(200)) << "still running after the close request";
}

// A descriptor given to the wait (the MIDI input's) ends it as soon as it
// has input, with no event; once its slot is emptied it no longer does.
TEST_F(PumpTest, AWakeDescriptorEndsTheWaitWhenItHasInput)
{
    Drain();
    int tube[2];
    ASSERT_EQ(0, pipe(tube));
    TeloSetWakeDescriptor(0, tube[0]);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(1, write(tube[1], "x", 1));
    });
    EventRecord e;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 600, nullptr));
    auto waited = std::chrono::steady_clock::now() - start;
    writer.join();
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::milliseconds(3000)) << "not the whole ten seconds";
    EXPECT_EQ(nullEvent, e.what);
    EXPECT_EQ(0, WinterSysTakeWake()) << "the wake is told once";

    TeloSetWakeDescriptor(0, -1);
    EXPECT_EQ(-1, WinterSysGetWakeFd(0));
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 30, nullptr));
    waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(400)) << "the still readable pipe no longer wakes it";
    close(tube[0]);
    close(tube[1]);
}

// A wait longer than 32767 ticks sleeps until input comes, as a short one
// does: it neither spins nor returns at once, and the typed key ends it.
TEST_F(PumpTest, LongWaitSleepsUntilInputArrives)
{
    Drain();
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        RunXdotool({"key", "a"});
    });
    const auto start = std::chrono::steady_clock::now();
    SystemDependantWaitAndDoEvent(40000);
    const auto waited = std::chrono::steady_clock::now() - start;
    typist.join();
    EXPECT_GE(waited, std::chrono::milliseconds(1000));
}

}  // namespace winter_sys_events_test
