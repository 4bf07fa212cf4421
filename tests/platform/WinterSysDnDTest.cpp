// Drops onto the main window: the splitting of dropped data into paths,
// and whole XDND exchanges with a source client that runs on a thread of
// its own connection while the test pumps.
#include "HighLevelEvents.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "ThemeState.h"
#include "WindowProc.h"
#include "MainWindowTestSupport.h"
#include "TestSupport.h"
#include "WinterSysDnD.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <sys/select.h>
#include <thread>
#include <vector>

namespace winter_sys_dn_d_test {

namespace {

// Collects the paths the splitter reports. The lambda captures nothing, so that it converts to a
// plain function pointer, and reaches the vector through context. It also checks that indices run
// from 0 without gaps, so a skipped item must not use up an index.
std::vector<std::string> Split(const std::string &data)
{
    std::vector<std::string> out;
    WinterSysSplitDropData(
        data.data(), (int32_t)data.size(),
        [](const char *path, int32_t index, void *context) {
            auto &v = *(std::vector<std::string> *)context;
            EXPECT_EQ((int32_t)v.size(), index);
            v.push_back(path);
        },
        &out);
    return out;
}

using Paths = std::vector<std::string>;

} // namespace

TEST(DropData, SplitsDecodesAndSkipsOtherURLs)
{
    struct Case {
        std::string data;
        Paths paths;
    };
    // Escapes that are cut short or not hexadecimal stay as they are, while %41 becomes A. The
    // last case needs its explicit length 3, since a string built from the literal alone would end
    // at the zero byte.
    const Case cases[] = {
        {"file:///tmp/a%20b.zel\r\nfile:///tmp/c.zel\r\n", {"/tmp/a b.zel", "/tmp/c.zel"}},
        {"http://example.org/x.zel\n/plain/path.zel", {"/plain/path.zel"}},
        {"/p/100%\n/p/%zz%4\n/p/%41", {"/p/100%", "/p/%zz%4", "/p/A"}}, // "%" alone stays
        {std::string("a\0b", 3), {"a", "b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.paths, Split(c.data));
}

TEST(DropData, LongPathsStayWholeTooLongOnesAreDropped)
{
    std::string longPath = "/" + std::string(2000, 'x') + ".zel";
    EXPECT_EQ(Paths{longPath}, Split("file://" + longPath + "\r\n"));
    // With its slash this path is exactly kWinterDropItemMax bytes long and is kept. The next one
    // is a byte longer and is left out whole, not shortened, and the item after it still arrives,
    // with index 0.
    std::string atLimit = "/" + std::string(kWinterDropItemMax - 1, 'y');
    EXPECT_EQ(Paths{atLimit}, Split(atLimit));
    std::string tooLong = "/" + std::string(kWinterDropItemMax, 'z');
    EXPECT_EQ(Paths{"/next"}, Split(tooLong + "\n/next"));
}

namespace {

// An XDND source on its own connection: offers `types`, answers requests
// for any of them with `data`, and records what it was asked and told.
struct DropSource {
    std::vector<std::string> types;
    std::string data;
    int x = 0, y = 0; // root position of the drag
    // The test thread polls finished while Run sets it, hence the atomics. The plain members need
    // an order instead: types, data, x and y are set before the thread starts, and requested is
    // read after it has been joined.
    std::atomic<bool> finished{false};
    std::atomic<int> statuses{0}, accepted{0};
    std::string requested;

    // Plays the source's side of one drag: enter, one position, a drop, then answers until
    // XdndFinished or eight seconds have passed. If no display opens, it returns with finished
    // still false, and the wait in Drag fails the test.
    void Run(Window target)
    {
        Display *d = XOpenDisplay(nullptr);
        if (!d)
            return;
        Window self = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        auto atom = [&](const char *n) { return XInternAtom(d, n, False); };
        std::vector<Atom> offered;
        for (auto &t : types)
            offered.push_back(atom(t.c_str()));
        // The selection needs its owner before the first message goes out, because the target
        // fetches the data by asking for XdndSelection.
        XSetSelectionOwner(d, atom("XdndSelection"), self, CurrentTime);
        // XdndEnter has room for three types. A longer list goes into a property on the source
        // window, which must be there before the message that refers to it.
        if (offered.size() > 3)
            XChangeProperty(d, self, atom("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                            (unsigned char *)offered.data(), (int)offered.size());
        auto send = [&](const char *type, long l1, long l2, long l3, long l4) {
            XEvent e = {};
            e.xclient.type = ClientMessage;
            e.xclient.window = target;
            e.xclient.message_type = atom(type);
            e.xclient.format = 32;
            e.xclient.data.l[0] = (long)self;
            e.xclient.data.l[1] = l1;
            e.xclient.data.l[2] = l2;
            e.xclient.data.l[3] = l3;
            e.xclient.data.l[4] = l4;
            XSendEvent(d, target, False, NoEventMask, &e);
            XFlush(d);
        };
        // The top byte is the protocol version, 3, and bit 0 says that the full list is in
        // XdndTypeList: four types give 0x03000001, one gives 0x03000000.
        long enter1 = (3L << 24) | (offered.size() > 3 ? 1 : 0);
        send("XdndEnter", enter1, offered.size() > 0 ? (long)offered[0] : 0, offered.size() > 1 ? (long)offered[1] : 0,
             offered.size() > 2 ? (long)offered[2] : 0);
        // The root position is packed into one value, x in the upper 16 bits and y in the lower:
        // 50, 40 becomes 50 * 65536 + 40 = 3276840.
        send("XdndPosition", 0, ((long)x << 16) | y, CurrentTime, (long)atom("XdndActionCopy"));
        bool dropped = false;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!finished && std::chrono::steady_clock::now() < end) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == SelectionRequest) {
                    XSelectionRequestEvent &r = e.xselectionrequest;
                    char *name = XGetAtomName(d, r.target);
                    requested = name ? name : "";
                    XFree(name);
                    // The data must be on the requestor's window before SelectionNotify is sent,
                    // since that event tells the requestor to read the property.
                    XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                                    (const unsigned char *)data.data(), (int)data.size());
                    XEvent n = {};
                    n.xselection.type = SelectionNotify;
                    n.xselection.requestor = r.requestor;
                    n.xselection.selection = r.selection;
                    n.xselection.target = r.target;
                    n.xselection.property = r.property;
                    n.xselection.time = r.time;
                    XSendEvent(d, r.requestor, False, NoEventMask, &n);
                    XFlush(d);
                } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus")) {
                    statuses++;
                    // Bit 0 of this word is the target's consent, so accepted counts the statuses
                    // that would take the drop.
                    accepted += e.xclient.data.l[1] & 1;
                } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished")) {
                    finished = true;
                }
            }
            // The drop follows the first status. Without one it goes out after two seconds, that
            // is, six seconds before the end of the eight, so that a target which never answers
            // still gets a drop to finish. The flag keeps it to one drop.
            if (!dropped && (statuses > 0 || std::chrono::steady_clock::now() > end - std::chrono::seconds(6))) {
                send("XdndDrop", 0, CurrentTime, 0, 0);
                dropped = true;
            }
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(d), &fds);
            // Waiting at most 20 ms keeps the loop from spinning, yet lets it notice the deadline
            // and the delayed drop when no event arrives.
            struct timeval tv = {0, 20000};
            select(ConnectionNumber(d) + 1, &fds, nullptr, nullptr, &tv);
        }
        XCloseDisplay(d);
    }
};

struct Dropped {
    int32_t index;
    std::string path;
    int32_t mode;
};
// RecordDrop has no use of a fixture pointer, so its results gather here. SetUp empties the list,
// or drops from an earlier test would be counted again.
std::vector<Dropped> sDropped;

int32_t RecordDrop(WindowRecord *, Point, int32_t index, const char *path, int32_t mode, const char *)
{
    sDropped.push_back({index, path, mode});
    return 1; // open it as well
}

struct XdndTest : ::testing::Test {
    XvfbDisplay x;
    WindowRecord target = {};
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(640, 480));
        OpenFocusedMainWindow();
        target.visible = 1;
        target.port.portRect = Rect{0, 0, 480, 640};
        // Points find windows through their definition procedure's hit test.
        target.windowDefProc = TeloWindowProc;
        // Both regions must exist before the calculate message, which fills them in from portRect.
        // That rectangle is 480 high and 640 wide, the size of the display.
        target.contRgn = NewRgn();
        target.strucRgn = NewRgn();
        TeloWindowProc(0, &target, kWindowCalcRgnsMsg, 0);
        TeloInstallDragAndDrop(&target, RecordDrop);
        WindowList = &target;
        teloSettings.dropPosition = 1;
        teloSettings.dropOpens = 1;
        sDropped.clear();
    }
    void TearDown() override
    {
        // The list points at a member of this fixture, so it is emptied before the regions go and
        // the fixture is destroyed.
        WindowList = nullptr;
        DisposeRgn(target.contRgn);
        DisposeRgn(target.strucRgn);
    }
    // Runs one whole drag against the main window. The test thread has to pump meanwhile, since
    // the target's replies come from its own event handling; calling Run directly would leave the
    // source waiting for answers.
    void Drag(DropSource &source)
    {
        Window child;
        // The point 50, 40 in the main window becomes a root position, as XdndPosition requires.
        // It is stored before the thread that reads it starts.
        XTranslateCoordinates(MainDisplay(), MainWindowId(), DefaultRootWindow(MainDisplay()), 50, 40, &source.x,
                              &source.y, &child);
        std::thread t([&] { source.Run(MainWindowId()); });
        EXPECT_TRUE(PumpUntil([&] { return source.finished.load(); }, 8000)) << "XdndFinished arrived";
        // The thread uses source by reference, so it must end before the caller reads the results
        // or lets source go. Run's own time limit bounds this wait.
        t.join();
    }
    // Takes the queued high-level events until none is left and returns their paths in order. The
    // path is copied out first because processing the event releases the handle in its message.
    std::vector<std::string> OpenRequests()
    {
        std::vector<std::string> out;
        char path[1024];
        EventRecord event;
        while (GetNextEvent(highLevelEventMask, &event, 0)) {
            TeloGetAppleEventPath((Handle)(uintptr_t)event.message, path, sizeof path);
            out.push_back(path);
            AEProcessAppleEvent(&event); // frees the event's data
        }
        return out;
    }
};

} // namespace

TEST_F(XdndTest, DroppedFilesReachTheWindowAndOpen)
{
    std::string tmp = TestPath("");
    DropSource source;
    source.types = {"text/uri-list"};
    source.data = "file://" + tmp + "a%20b.zel\r\nfile://" + tmp + "c.zel\r\n";
    Drag(source);
    // The source sends a single position, so one accepting status is expected even though two
    // files are dropped.
    EXPECT_EQ(1, source.accepted.load());
    ASSERT_EQ(2u, sDropped.size());
    EXPECT_EQ(0, sDropped[0].index);
    EXPECT_EQ(tmp + "a b.zel", sDropped[0].path);
    EXPECT_EQ(0, sDropped[0].mode);
    EXPECT_EQ(1, sDropped[1].index);
    EXPECT_EQ(tmp + "c.zel", sDropped[1].path);
    EXPECT_EQ((std::vector<std::string>{tmp + "a b.zel", tmp + "c.zel"}), OpenRequests());
}

TEST_F(XdndTest, StringIsPreferredToAURIList)
{
    DropSource source;
    // STRING stands behind two other types and is still the one requested, so the order of the
    // offer does not decide.
    source.types = {"text/uri-list", "text/plain", "STRING", "UTF8_STRING"}; // four: read from XdndTypeList
    source.data = "/some/score.zel";
    Drag(source);
    EXPECT_EQ("STRING", source.requested);
    ASSERT_EQ(1u, sDropped.size());
    EXPECT_EQ("/some/score.zel", sDropped[0].path);
}

// With no status to react to, the source takes its two-second route to the drop. That XdndFinished
// still arrives is checked inside Drag; without it a real source could keep waiting.
TEST_F(XdndTest, AnUnknownTypeGetsNoStatusButItsDropIsFinished)
{
    DropSource source;
    source.types = {"image/png"};
    source.data = "\x89PNG";
    Drag(source);
    EXPECT_EQ(0, source.statuses.load());
    EXPECT_TRUE(sDropped.empty());
    EXPECT_TRUE(OpenRequests().empty());
}

}  // namespace winter_sys_dn_d_test
