// The clipboard exchange with xclip and with an X client of the test's own
// on a virtual X server: text copied elsewhere reaches the scrap as 'TEXT'
// and 'utxt' after a focus-in that waits for nobody; the scrap's text is
// offered as CLIPBOARD at a focus-out and served to other clients, large
// text in INCR pieces both ways; a request that nobody answers leaves
// nothing stale behind.
#include "ChildProcess.h"
#include "MainWindowTestSupport.h"
#include "Memory.h"
#include "Scrap.h"
#include "ScrapTestSupport.h"
#include "StoredRecords.h"
#include "TestSupport.h"
#include "WinterSysClipboard.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace winter_sys_clipboard_test {

namespace {

const ResType kText = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kUnicodeText = TELO_FOURCC('u', 't', 'x', 't');


// Another X client on a connection of its own, run on a thread of its own
// while the test's thread pumps this process's events. It serves or reads
// CLIPBOARD the way toolkits do, INCR pieces included.
class OtherClient {
public:
    OtherClient()
    {
        d_ = XOpenDisplay(nullptr);
        if (!d_)
            return;
        w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 10, 10, 0, 0, 0);
        XSelectInput(d_, w_, PropertyChangeMask);
        clipboard_ = XInternAtom(d_, "CLIPBOARD", False);
        utf8_ = XInternAtom(d_, "UTF8_STRING", False);
        incr_ = XInternAtom(d_, "INCR", False);
        property_ = XInternAtom(d_, "OtherClientData", False);
        XFlush(d_);
    }
    ~OtherClient()
    {
        if (d_) {
            XDestroyWindow(d_, w_);
            XCloseDisplay(d_);
        }
    }
    bool Ok() const { return d_ != nullptr; }
    Atom UTF8() const { return utf8_; }

    // CLIPBOARD as `target`; *pieces tells whether it came in INCR pieces.
    // Empty after ten seconds without an answer.
    std::string Read(Atom target, bool *pieces)
    {
        *pieces = false;
        XConvertSelection(d_, clipboard_, target, property_, w_, CurrentTime);
        XFlush(d_);
        XEvent e;
        if (!Next(&e, [&](const XEvent &x) { return x.type == SelectionNotify; }) || e.xselection.property == None)
            return "";
        Atom type;
        std::string data = Take(&type);
        if (type != incr_)
            return data;
        *pieces = true;
        std::string all;
        for (;;) {
            if (!Next(&e, [&](const XEvent &x) {
                    return x.type == PropertyNotify && x.xproperty.atom == property_ &&
                           x.xproperty.state == PropertyNewValue;
                }))
                return "";
            std::string piece = Take(&type);
            if (piece.empty())
                return all;
            all += piece;
        }
    }

    // Owns CLIPBOARD with `text` and answers UTF8_STRING in INCR pieces of
    // pieceBytes, until it loses the selection or `stop` is set. Requests
    // are held while `hold` is set; `asked` counts them.
    void Serve(const std::string &text, size_t pieceBytes, std::atomic<bool> &stop, std::atomic<bool> &hold,
               std::atomic<int> &asked)
    {
        XSetSelectionOwner(d_, clipboard_, w_, CurrentTime);
        XFlush(d_);
        std::vector<XSelectionRequestEvent> held;
        Window reader = None;
        Atom readerProperty = None;
        size_t sent = 0;
        while (!stop) {
            if (!XPending(d_)) {
                if (!hold)
                    for (const XSelectionRequestEvent &r : held)
                        Answer(r, text, reader, readerProperty, sent);
                if (!hold)
                    held.clear();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == SelectionClear)
                return;
            if (e.type == SelectionRequest) {
                asked++;
                if (hold)
                    held.push_back(e.xselectionrequest);
                else
                    Answer(e.xselectionrequest, text, reader, readerProperty, sent);
            } else if (e.type == PropertyNotify && e.xproperty.window == reader &&
                       e.xproperty.atom == readerProperty && e.xproperty.state == PropertyDelete) {
                size_t n = std::min(pieceBytes, text.size() - sent);
                XChangeProperty(d_, reader, readerProperty, utf8_, 8, PropModeAppend,
                                (const unsigned char *)text.data() + sent, (int)n);
                sent += n;
                if (n == 0)
                    reader = None;
                XFlush(d_);
            }
        }
    }

private:
    Display *d_ = nullptr;
    Window w_ = None;
    Atom clipboard_ = None, utf8_ = None, incr_ = None, property_ = None;

    bool Next(XEvent *e, const std::function<bool(const XEvent &)> &wanted)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            while (XPending(d_)) {
                XNextEvent(d_, e);
                if (wanted(*e))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::string Take(Atom *type)
    {
        int format;
        unsigned long items, after;
        unsigned char *data = nullptr;
        *type = None;
        if (XGetWindowProperty(d_, w_, property_, 0, 0x1FFFFFFF, True, AnyPropertyType, type, &format, &items,
                               &after, &data) != Success)
            return "";
        std::string out;
        if (data && format == 8)
            out.assign((const char *)data, items);
        if (data)
            XFree(data);
        return out;
    }

    void Answer(const XSelectionRequestEvent &r, const std::string &text, Window &reader, Atom &readerProperty,
                size_t &sent)
    {
        XEvent reply = {};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = None;
        if (r.target == utf8_) {
            XSelectInput(d_, r.requestor, PropertyChangeMask);
            long size = (long)text.size();
            XChangeProperty(d_, r.requestor, r.property, incr_, 32, PropModeReplace, (unsigned char *)&size, 1);
            reader = r.requestor;
            readerProperty = r.property;
            sent = 0;
            reply.xselection.property = r.property;
        }
        XSendEvent(d_, r.requestor, False, NoEventMask, &reply);
        XFlush(d_);
    }
};

// An OtherClient serving CLIPBOARD on a thread of its own from
// construction to destruction.
struct Owner {
    OtherClient client;
    std::atomic<bool> stop{false}, hold;
    std::atomic<int> asked{0};
    std::thread serving;
    Owner(const std::string &text, size_t pieceBytes, bool held) : hold(held)
    {
        if (!client.Ok())
            return;
        serving = std::thread([this, text, pieceBytes] { client.Serve(text, pieceBytes, stop, hold, asked); });
        Atom clipboard = XInternAtom(MainDisplay(), "CLIPBOARD", False);
        EXPECT_TRUE(PumpUntil([&] { return XGetSelectionOwner(MainDisplay(), clipboard) != None; }));
    }
    ~Owner()
    {
        stop = true;
        if (serving.joinable())
            serving.join();
    }
};

// A focus-in as the window manager sends it, for the pump to meet.
void SendFocusIn()
{
    XEvent focus = {};
    focus.xfocus.type = FocusIn;
    focus.xfocus.window = MainWindowId();
    focus.xfocus.mode = NotifyNormal;
    focus.xfocus.detail = NotifyNonlinear;
    XSendEvent(MainDisplay(), MainWindowId(), False, FocusChangeMask, &focus);
}

// About a megabyte of text with a line end now and then.
std::string LargeText()
{
    std::string text;
    for (int i = 0; text.size() < (1u << 20) + 4096; i++)
        text += "bar " + std::to_string(i) + (i % 8 == 7 ? "\n" : " ");
    return text;
}

struct ClipboardTest : ::testing::Test {
    XvfbDisplay x;
    ChildProcess xclip;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(640, 480));
        OpenFocusedMainWindow();
    }
    // xclip owns CLIPBOARD with `text` (in the foreground until it loses it).
    void OfferFromXclip(const std::string &text)
    {
        std::string path = TestPath("clip.txt");
        ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size()));
        ASSERT_TRUE(xclip.Start("xclip", {"xclip", "-quiet", "-selection", "clipboard", "-i", path}));
        Atom clipboard = XInternAtom(MainDisplay(), "CLIPBOARD", False);
        ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(MainDisplay(), clipboard) != None; }));
    }
    // What another client reads from CLIPBOARD while this process pumps.
    std::string ReadWithXclip(const std::string &target = "UTF8_STRING")
    {
        ChildProcess reader;
        EXPECT_TRUE(reader.Start("xclip", {"xclip", "-o", "-selection", "clipboard", "-t", target}));
        int status = -2;
        PumpUntil([&] { return (status = reader.Wait(1)) != -1; });
        EXPECT_EQ(0, status);
        std::string all, line;
        bool first = true;
        while (reader.ReadLine(line, 200)) {
            all += (first ? "" : "\n") + line;
            first = false;
        }
        return all;
    }
};

} // namespace

TEST_F(ClipboardTest, TextCopiedElsewhereArrivesAsMacRomanAndUTF16)
{
    OfferFromXclip("\xC3\xA7" "a"); // "ça"
    SystemDependantCvtScrapToTelo();
    EXPECT_EQ((std::vector<uint8_t>{0x8D, 0x61}), ScrapEntry(kText));
    EXPECT_EQ((std::vector<uint8_t>{0xE7, 0x00, 0x61, 0x00}), ScrapEntry(kUnicodeText));
}

// A client that offers only STRING gives Latin-1; a character Latin-1
// lacks goes out as '?'. The primary selection is never taken for the
// clipboard.
TEST_F(ClipboardTest, StringIsLatin1BothWaysAndThePrimarySelectionIsNotTheClipboard)
{
    {
        std::string path = TestPath("latin1.txt");
        ASSERT_TRUE(WriteFileBytes(path, "\xE7" "a\xFF", 3));
        ASSERT_TRUE(xclip.Start("xclip", {"xclip", "-quiet", "-selection", "clipboard", "-t", "STRING", "-i", path}));
        Atom clipboard = XInternAtom(MainDisplay(), "CLIPBOARD", False);
        ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(MainDisplay(), clipboard) != None; }));
    }
    SystemDependantCvtScrapToTelo();
    EXPECT_EQ((std::vector<uint8_t>{0xE7, 0x00, 0x61, 0x00, 0xFF, 0x00}), ScrapEntry(kUnicodeText));

    ZeroScrap();
    const UniChar units[] = {0xE9, 0x20AC, 'b'}; // "é€b"
    PutScrap(sizeof units, kUnicodeText, units);
    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ("\xE9?b", ReadWithXclip("STRING"));
    EXPECT_EQ("\xC3\xA9\xE2\x82\xAC" "b", ReadWithXclip());
    xclip.Wait(10);

    // Only a primary selection, with this process no longer owning
    // CLIPBOARD: nothing comes in.
    ChildProcess primary;
    std::string path = TestPath("primary.txt");
    ASSERT_TRUE(WriteFileBytes(path, "selected", 8));
    ASSERT_TRUE(primary.Start("xclip", {"xclip", "-quiet", "-selection", "primary", "-i", path}));
    ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(MainDisplay(), XA_PRIMARY) != None; }));
    XSetSelectionOwner(MainDisplay(), XInternAtom(MainDisplay(), "CLIPBOARD", False), None, CurrentTime);
    XSync(MainDisplay(), False);
    SystemDependantCvtScrapToTelo();
    EXPECT_TRUE(ScrapEntry(kText).empty());
    EXPECT_TRUE(ScrapEntry(kUnicodeText).empty());
    primary.Wait(10);
}

TEST_F(ClipboardTest, WithoutAnOwnerAFocusInEmptiesTheTextEntries)
{
    ZeroScrap();
    PutScrap(3, kText, "old");
    PutScrap(2, kUnicodeText, "o\0");
    SystemDependantCvtScrapToTelo();
    EXPECT_TRUE(ScrapEntry(kText).empty());
    EXPECT_TRUE(ScrapEntry(kUnicodeText).empty());
}

TEST_F(ClipboardTest, TheScrapIsOfferedToOtherClientsAtAFocusOut)
{
    ZeroScrap();
    const UniChar units[] = {0xE7, 'a'};
    PutScrap(sizeof units, kUnicodeText, units);
    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ("\xC3\xA7" "a", ReadWithXclip());
    EXPECT_EQ("\xE7" "a", ReadWithXclip("STRING")) << "Latin-1 for STRING";
    std::string targets = ReadWithXclip("TARGETS");
    EXPECT_NE(std::string::npos, targets.find("STRING"));
    EXPECT_NE(std::string::npos, targets.find("UTF8_STRING"));

    ZeroScrap();
    PutScrap(2, kText, "\x8D" "a"); // Mac Roman only
    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ("\xC3\xA7" "a", ReadWithXclip());
}

TEST_F(ClipboardTest, LongTextCrossesWholeBothWays)
{
    std::string text;
    for (int i = 0; text.size() < 40 * 1024; i++)
        text += "line " + std::to_string(i) + " ";
    OfferFromXclip(text);
    SystemDependantCvtScrapToTelo();
    std::vector<uint8_t> roman = ScrapEntry(kText);
    EXPECT_EQ(text, std::string(roman.begin(), roman.end()));
    xclip.Wait(10); // still serving; it ends when it loses the selection

    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ(text, ReadWithXclip());
}

TEST_F(ClipboardTest, AnImportDuringAnImportWaitsForNothing)
{
    // This process owns CLIPBOARD, so the import's request is answered by
    // the pump it runs while waiting; a focus-in met there starts no
    // second import.
    ZeroScrap();
    PutScrap(3, kText, "abc");
    SystemDependantCvtScrapFromTelo();
    SendFocusIn();
    auto start = std::chrono::steady_clock::now();
    SystemDependantCvtScrapToTelo();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    std::vector<uint8_t> roman = ScrapEntry(kText);
    EXPECT_EQ("abc", std::string(roman.begin(), roman.end()));
}

TEST_F(ClipboardTest, AMegabyteCrossesInIncrPiecesBothWays)
{
    const std::string text = LargeText();
    {
        Owner owner(text, 64 * 1024, false);
        ASSERT_TRUE(owner.client.Ok());
        SystemDependantCvtScrapToTelo();
        std::vector<uint8_t> roman = ScrapEntry(kText);
        std::string withCR = text; // the scrap's line ends
        std::replace(withCR.begin(), withCR.end(), '\n', '\r');
        EXPECT_TRUE(std::string(roman.begin(), roman.end()) == withCR) << roman.size() << " bytes arrived";
    }

    // This process answers with pieces no larger than one request of the
    // server, for either target, and with LF line ends again.
    SystemDependantCvtScrapFromTelo();
    OtherClient reader;
    ASSERT_TRUE(reader.Ok());
    for (Atom target : {reader.UTF8(), (Atom)XA_STRING}) {
        std::string got;
        bool pieces = false;
        std::atomic<bool> done{false};
        std::thread reading([&] {
            got = reader.Read(target, &pieces);
            done = true;
        });
        EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 20000));
        reading.join();
        EXPECT_TRUE(pieces) << "target " << target;
        EXPECT_TRUE(got == text) << got.size() << " bytes read for target " << target;
    }
}

// The owner holds its answer back: the focus-in goes through the pump at
// once, and the text still arrives when the owner answers.
TEST_F(ClipboardTest, AFocusInWaitsForNoOwner)
{
    Owner owner("late text", 4, true);
    ASSERT_TRUE(owner.client.Ok());

    SendFocusIn();
    XFlush(MainDisplay());
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(PumpUntil([&] { return owner.asked.load() > 0; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900))
        << "the pump came back before the owner answered";
    owner.hold = false;
    std::vector<uint8_t> roman = ScrapEntry(kText);
    EXPECT_EQ("late text", std::string(roman.begin(), roman.end()));
}

// What the user does while the owner has not answered wins: a copy made
// meanwhile stays on the scrap, and leaving the program does not take the
// clipboard from its owner with the text from before.
TEST_F(ClipboardTest, AnUnansweredImportYieldsToTheUser)
{
    Owner owner("theirs", 64, true);
    ASSERT_TRUE(owner.client.Ok());
    Atom clipboard = XInternAtom(MainDisplay(), "CLIPBOARD", False);
    Window theirs = XGetSelectionOwner(MainDisplay(), clipboard);

    ZeroScrap();
    PutScrap(3, kText, "old");
    SystemDependantCvtScrapToTelo();
    EXPECT_TRUE(PumpUntil([&] { return owner.asked.load() > 0; }));
    SystemDependantCvtScrapFromTelo();
    EXPECT_EQ(theirs, XGetSelectionOwner(MainDisplay(), clipboard)) << "the owner keeps the clipboard";

    SystemDependantCvtScrapToTelo();
    EXPECT_TRUE(PumpUntil([&] { return owner.asked.load() > 1; }));
    ZeroScrap();
    PutScrap(4, kText, "mine");
    owner.hold = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PumpUntil([] { return false; }, 200);
    std::vector<uint8_t> roman = ScrapEntry(kText);
    EXPECT_EQ("mine", std::string(roman.begin(), roman.end()));
}

}  // namespace winter_sys_clipboard_test
