// The file selector's background work on real folders, with the idle
// clocks replaced by the test's: folder sizes count everything below a
// folder, a walk that runs out of time stores -1 and the next folder waits
// five ticks; previews go to the visible page first, then the next page,
// then the previous one, each entry tried once; a file that crashed an
// earlier preview is banned; kind texts and the type-icon cache.
#include "SelectorTestSupport.h"

#include "CrashSafe.h"
#include "Winter/WinterSelectorFileOps.h"
#include "Winter/WinterSelectorIdle.h"
#include "Winter/WinterSelectorViews.h"

#include <map>

namespace winter_selector_idle_test {

using namespace selectortest;

namespace {

// The test's clocks: ticks set by hand, nanoseconds that move on by a
// step at every reading.
uint32_t gTick = 1000;
uint64_t gNow = 1000000000ull;
uint64_t gStep = 0;
uint32_t Tick() { return gTick; }
uint64_t Now() { return gNow += gStep; }

struct Clocks {
    explicit Clocks(uint64_t stepNs)
    {
        gTick = 1000;
        gNow = 1000000000ull;
        gStep = stepNs;
        SelectorSetIdleClocks(Tick, Now);
    }
    ~Clocks()
    {
        SelectorSetIdleClocks(nullptr, nullptr);
        SelectorDisposeTypeIcons();
    }
};

// A list view whose rectangle shows rows first .. first + rows - 1 with
// the factory row height of 24 (the header takes 24 more).
void ShowRows(int32_t first, int32_t rows)
{
    Rect list = {0, 0, (int16_t)(24 + 24 * rows), 600};
    SelectorSetListRect(&list);
    SelectorSetListScroll(first);
}

// The hook's thumbnails: the order in which entries were asked for, and
// the names that get no picture.
std::vector<std::string> gAsked;
std::vector<std::string> gRefused;

Boolean RecordingHook(int32_t message, const char *text, Rect *, void *, Point *, int64_t)
{
    if (message != 4 || !text)
        return false;
    const char *name = strrchr(text, '/');
    std::string n = name ? name + 1 : text;
    gAsked.push_back(n);
    for (const std::string &r : gRefused)
        if (r == n)
            return false;
    return true;
}

int32_t Index(const std::string &name) { return IndexOf(name.c_str()); }

} // namespace

TEST(SelectorFolderSizes, AFolderHoldsWhatIsBelowIt)
{
    Clocks clocks(0);
    std::string top = MakeFolder("tree");
    MakeFolder("tree/only/inner");
    MakeFile(top + "only/inner/a.bin", 300);
    MakeFile(top + "only/inner/b.bin", 200);
    MakeFolder("tree/only/empty");
    MakeFile(top + "c.bin", 7);
    struct Case {
        std::string path;
        int64_t size;
        int32_t items;
    } cases[] = {
        // Subfolders only: their files count, the empty one adds nothing.
        {top + "only/", 500, 4},
        {top + "only/empty/", 0, 0},
        {top, 507, 6},
    };
    for (const Case &c : cases) {
        int32_t items = 0;
        EXPECT_EQ(SelectorFolderSize(c.path.c_str(), &items, gNow + 150000000ull), c.size) << c.path;
        EXPECT_EQ(items, c.items) << c.path;
    }
    // The current folder is the one it was.
    char before[1300], after[1300];
    ASSERT_NE(TeloGetCurrentDir(before, sizeof before), nullptr);
    int32_t items = 0;
    SelectorFolderSize(top.c_str(), &items, gNow + 150000000ull);
    ASSERT_NE(TeloGetCurrentDir(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);
}

TEST(SelectorFolderSizes, IdleStepsFillFolderSizesFiveTicksApart)
{
    // Every clock reading moves 40 ms on: a walk through three files
    // overruns its 150 ms, one through a folder and a file does not.
    Clocks clocks(40000000ull);
    std::string top = MakeFolder("sizes");
    MakeFolder("sizes/a-long");
    for (const char *f : {"1", "2", "3"})
        MakeFile(top + "a-long/" + f, 10);
    MakeFolder("sizes/b-nested/inner");
    MakeFile(top + "b-nested/inner/x", 40);
    Request r(top);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    r.r.invertedSort = 1; // names from A to Z
    SelectorSortList(nullptr);
    ShowRows(0, 10);
    const int32_t a = Index("a-long"), b = Index("b-nested");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(SelectorEntryAt(a)->itemCount, -1);
    r.r.folderSizesPending = 1;
    EXPECT_TRUE(SelectorIdleWork(true));
    // The first folder ran out of time: -1.
    EXPECT_EQ(SelectorEntryAt(a)->size, -1);
    EXPECT_EQ(SelectorEntryAt(b)->itemCount, -1);
    gTick += 4;
    SelectorIdleWork(false);
    EXPECT_EQ(SelectorEntryAt(b)->itemCount, -1) << "the next folder came before five ticks";
    gTick += 1;
    SelectorIdleWork(false);
    // A folder of one subfolder gets that subfolder's total.
    EXPECT_EQ(SelectorEntryAt(b)->size, 40);
    EXPECT_EQ(SelectorEntryAt(b)->itemCount, 2);
    gTick += 5;
    SelectorIdleWork(false);
    EXPECT_FALSE(r.r.folderSizesPending);
}

TEST(SelectorPreviews, VisiblePageFirstThenNextThenPrevious)
{
    Clocks clocks(0);
    std::string top = MakeFolder("many");
    for (int i = 0; i < 40; i++) {
        char name[32];
        snprintf(name, sizeof name, "f%02d.txt", i);
        MakeFile(top + name, 1);
    }
    gAsked.clear();
    gRefused = {"f12.txt"};
    Request r(top);
    r.r.hookProc = RecordingHook;
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    r.r.invertedSort = 1; // names from A to Z
    SelectorSortList(nullptr);
    ASSERT_EQ(SelectorEntryCount(), 40);
    // Rows 10 to 19 on screen.
    ShowRows(10, 10);
    int32_t first = 0, last = 0;
    SelectorVisibleRange(nullptr, &first, &last);
    ASSERT_EQ(first, 10);
    ASSERT_EQ(last, 19);
    r.r.visibleWorkPending = 1;
    for (int i = 0; i < 20 && r.r.visibleWorkPending; i++) {
        SelectorIdleWork(false);
        gTick++;
    }
    EXPECT_FALSE(r.r.visibleWorkPending);
    // The visible rows, then the next page, then the page before; nothing
    // else, and each entry asked once, the refused one included.
    std::vector<std::string> expected;
    auto names = [&](int from, int to) {
        for (int i = from; i <= to; i++) {
            char name[32];
            snprintf(name, sizeof name, "f%02d.txt", i);
            expected.push_back(name);
        }
    };
    names(10, 19);
    names(20, 29);
    names(0, 9);
    EXPECT_EQ(gAsked, expected);
    EXPECT_TRUE(SelectorEntryAt(Index("f12.txt"))->noPreview);
    EXPECT_EQ(SelectorEntryAt(Index("f12.txt"))->preview, nullptr);
    EXPECT_NE(SelectorEntryAt(Index("f11.txt"))->preview, nullptr);
    // Scrolling asks for what came into view, and only that.
    gAsked.clear();
    ShowRows(30, 10);
    r.r.visibleWorkPending = 1;
    for (int i = 0; i < 20 && r.r.visibleWorkPending; i++) {
        SelectorIdleWork(false);
        gTick++;
    }
    expected.clear();
    names(30, 39);
    EXPECT_EQ(gAsked, expected);
}

TEST(SelectorPreviews, AVisiblePassWaitsForTheNextTick)
{
    Clocks clocks(0);
    std::string top = MakeFolder("ticks");
    MakeFile(top + "a.txt", 1);
    MakeFile(top + "b.txt", 1);
    gAsked.clear();
    gRefused.clear();
    Request r(top);
    r.r.hookProc = RecordingHook;
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    r.r.invertedSort = 1; // names from A to Z
    SelectorSortList(nullptr);
    ShowRows(0, 1);
    r.r.visibleWorkPending = 1;
    EXPECT_TRUE(SelectorIdleWork(false));
    EXPECT_EQ(gAsked, std::vector<std::string>{"a.txt"});
    // One pass a tick; forcing it runs the next one at once.
    EXPECT_FALSE(SelectorIdleWork(false));
    EXPECT_TRUE(SelectorIdleWork(true));
    gTick++;
    for (int i = 0; i < 5 && r.r.visibleWorkPending; i++, gTick++)
        SelectorIdleWork(false);
    EXPECT_EQ(gAsked, (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(SelectorPreviews, AFileThatCrashedAPreviewIsBanned)
{
    Clocks clocks(0);
    std::string top = MakeFolder("crash");
    MakeFile(top + "bad.txt", 10);
    MakeFile(top + "good.txt", 10);
    // A preview of bad.txt was under way when the last run ended.
    TeloCrashSafeStart();
    TeloCrashSafeMarkDoc((top + "bad.txt").c_str());
    TeloCrashSafeEnd();
    TeloCrashSafeStart();
    ASSERT_TRUE(TeloIsInErrorList((top + "bad.txt").c_str()));
    gAsked.clear();
    gRefused.clear();
    {
        Request r(top);
        r.r.hookProc = RecordingHook;
        ASSERT_TRUE(SelectorLoadFolder(nullptr));
        ShowRows(0, 10);
        r.r.visibleWorkPending = 1;
        for (int i = 0; i < 10; i++, gTick++)
            SelectorIdleWork(false);
        SelectorFileEntry *bad = SelectorEntryAt(Index("bad.txt"));
        EXPECT_TRUE(bad->banned);
        EXPECT_EQ(bad->preview, nullptr);
        EXPECT_EQ(gAsked, std::vector<std::string>{"good.txt"});
        // No copy is made of it.
        EXPECT_FALSE(SelectorDuplicateEntry(nullptr, false, bad));
        EXPECT_NE(access((top + "bad copy.txt").c_str(), F_OK), 0);
    }
    TeloCrashSafeEnd();
}

TEST(SelectorPreviews, PicturesAreMadeOnlyWithIconPreviews)
{
    Clocks clocks(0);
    std::string top = MakeFolder("off");
    MakeFile(top + "a.txt", 1);
    gAsked.clear();
    gRefused.clear();
    Request r(top);
    r.r.hookProc = RecordingHook;
    r.r.iconPreviews = 0;
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    ShowRows(0, 5);
    r.r.visibleWorkPending = 1;
    SelectorIdleWork(true);
    EXPECT_TRUE(gAsked.empty());
    EXPECT_FALSE(r.r.visibleWorkPending);
}

TEST(SelectorKinds, KindTextsByEntry)
{
    std::string top = MakeFolder("kinds");
    MakeFolder("kinds/sub");
    MakeFile(top + "picture.png", 1);
    MakeFile(top + "README", 1);
    MakeFile(top + "odd.qqqzz", 1);
    Request r(top);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    struct Case {
        const char *name, *kind;
    } cases[] = {
        {"sub", "Folder"},
        // The shared MIME database's name of the type.
        {"picture.png", "PNG image"},
        {"README", "File"},
        {"odd.qqqzz", "File"},
    };
    for (const Case &c : cases) {
        SelectorFileEntry *e = SelectorEntryAt(Index(c.name));
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_STREQ(SelectorKindText(e), c.kind) << c.name;
        // Made once: the same block answers again.
        EXPECT_EQ(SelectorKindText(e), e->kindText);
    }
    SelectorFileEntry volume;
    memset(&volume, 0, sizeof volume);
    volume.kind = kSelectorEntryVolume;
    EXPECT_STREQ(SelectorKindText(&volume), "Volume");
    FreeEntryData(&volume);
}

TEST(SelectorKinds, AFileKindIsInTheDesktopsLanguage)
{
    std::string top = MakeFolder("langs");
    MakeFile(top + "picture.png", 1);
    Request r(top);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    struct Case {
        const char *locale, *kind;
    } cases[] = {
        {"fr_FR.UTF-8", "image PNG"},
        {"C", "PNG image"},
        {"en_US.UTF-8", "PNG image"},
    };
    for (const Case &c : cases) {
        setenv("LC_ALL", c.locale, 1);
        SelectorFileEntry *e = SelectorEntryAt(IndexOf("picture.png"));
        ASSERT_NE(e, nullptr);
        FreeEntryData(e); // the kind is made anew
        EXPECT_STREQ(SelectorKindText(e), c.kind) << c.locale;
    }
}

TEST(SelectorTypeIcons, EachTypeIsAttemptedOnce)
{
    Clocks clocks(0);
    std::string top = MakeFolder("types");
    Request r(top);
    r.r.typeIconsPending = 0;
    EXPECT_EQ(SelectorTypeIcon((top + "a.txt").c_str(), 0), nullptr);
    EXPECT_TRUE(r.r.typeIconsPending);
    // The platform draws no type icon: the attempt is made, then recorded.
    EXPECT_TRUE(SelectorRenderTypeIcons(nullptr, 1.0));
    EXPECT_FALSE(r.r.typeIconsPending);
    EXPECT_FALSE(SelectorRenderTypeIcons(nullptr, 1.0));
    // Another file of the same type asks for nothing more; a new type does.
    EXPECT_EQ(SelectorTypeIcon((top + "other.txt").c_str(), 0), nullptr);
    EXPECT_FALSE(r.r.typeIconsPending);
    EXPECT_EQ(SelectorTypeIcon((top + "b.pdf").c_str(), 0), nullptr);
    EXPECT_TRUE(r.r.typeIconsPending);
    SelectorRenderTypeIcons(nullptr, 1.0);
    // A new item size renders every type again.
    SelectorResetTypeIcons();
    EXPECT_TRUE(r.r.typeIconsPending);
    EXPECT_TRUE(SelectorRenderTypeIcons(nullptr, 1.0));
}

}  // namespace winter_selector_idle_test
