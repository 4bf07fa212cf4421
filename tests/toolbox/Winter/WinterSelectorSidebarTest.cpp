// The file selector's remembered lists, its settings file and the sidebar
// model: where a path lands in a list, what a damaged or short file keeps,
// a whole round trip of the settings, the sections' counts and rows, and
// the drive check against a mount table of the test's own.
#include "SelectorTestSupport.h"

#include "Paths.h"
#include "WinterSysFiles.h"
#include "Winter/WinterSelectorSidebarDraw.h"

#include <cstdio>
#include <fstream>

namespace winter_selector_sidebar_test {

using namespace selectortest;

namespace {

std::vector<std::string> Paths(Handle list)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < PathListCount(list); i++)
        out.push_back(PathListPath(list, i) ? PathListPath(list, i) : "");
    return out;
}

Handle ListOf(const std::vector<std::string> &paths)
{
    Handle list = nullptr;
    NewPathList(&list);
    for (const std::string &p : paths)
        InsertPathListEntry(list, p.c_str(), PathListCount(list));
    return list;
}

std::string Word(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }

std::string PathListBytes(const std::vector<std::string> &paths)
{
    std::string s = Word((int)paths.size());
    for (const std::string &p : paths)
        s += Word((int)p.size()) + p;
    return s;
}

void WriteBytes(const std::string &path, const std::string &bytes)
{
    ASSERT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
}

// The fixed part after the lists, every item at its default but those given.
struct Fixed {
    int widths[6] = {220, 40, 100, 100, 200, 400};
    int order[6] = {0, 1, 2, 3, 4, 5};
    int sortKey = 0, rowHeight = 24, cellSize = 134, previewWidth = 300, sidebarWidth = 200;
    std::string Bytes() const
    {
        std::string s;
        for (int i = 0; i < 6; i++)
            s += Word(widths[i]) + Word(order[i]);
        s += Word(sortKey) + std::string(2, '\0');
        s += Word(10) + Word(20) + Word(610) + Word(420);
        s += Word(0) + Word(rowHeight) + Word(cellSize) + Word(previewWidth) + Word(sidebarWidth);
        s += std::string("\1\1\0\0\1\0", 6) + Word(48) + std::string(22, '\1') + std::string("\1\1\1\1", 4);
        s += std::string("\1\1\0\1\1\0", 6);
        return s;
    }
};

// A request whose settings file lies in the test's folder; the lists are
// made empty as a run makes them.
struct Prefs : Request {
    std::string file = TestPath("selector.pref");
    explicit Prefs(const std::string &folder = TestPath("")) : Request(folder, kSelectorIconView)
    {
        SetSelectorPrefPath(file.c_str());
        ResetRecentFolders();
        ResetFavorites();
        DisposeOpenFolders();
    }
    ~Prefs()
    {
        DisposeRecentFolders();
        DisposeFavorites();
        DisposeSidebar();
        DisposeDriveCache();
        SetSelectorPrefPath(nullptr);
    }
    void Read(const std::string &bytes)
    {
        WriteBytes(file, bytes);
        ResetRecentFolders();
        ResetFavorites();
        ReadSelectorPrefs(&r);
    }
};

} // namespace

TEST(SelectorPathLists, InsertionsMoveRepeatsAndDropTheOldest)
{
    struct Case {
        const char *what;
        std::vector<std::string> before;
        const char *path;
        int32_t index, maximum;
        std::vector<std::string> after;
    };
    std::vector<std::string> twenty, twentyThen;
    for (int i = 0; i < 20; i++)
        twenty.push_back("/f" + std::to_string(i) + "/");
    twentyThen = {"/new/"};
    twentyThen.insert(twentyThen.end(), twenty.begin(), twenty.end() - 1);
    const Case cases[] = {
        {"a repeat moves to the front", {"/a/", "/b/", "/c/"}, "/c/", 0, 20, {"/c/", "/a/", "/b/"}},
        {"a full list drops its last", twenty, "/new/", 0, 20, twentyThen},
        {"a later index is one less once the path left", {"/0", "/1", "/2", "/3", "/4", "/5"}, "/2", 5, 32,
         {"/0", "/1", "/3", "/4", "/2", "/5"}},
        {"an index past the end appends", {"/a/"}, "/b/", 9999, 32, {"/a/", "/b/"}},
        {"an empty path adds nothing", {"/a/"}, "", 0, 20, {"/a/"}},
        {"letter case makes another path", {"/A/"}, "/a/", 0, 20, {"/a/", "/A/"}},
    };
    for (const Case &c : cases) {
        Handle list = ListOf(c.before);
        AddToPathList(list, false, c.path, c.index, c.maximum);
        EXPECT_EQ(Paths(list), c.after) << c.what;
        DisposePathList(&list);
        EXPECT_EQ(list, nullptr);
    }
}

TEST(SelectorPathLists, ReadingKeepsTheMaximumAndStopsAtADamagedEntry)
{
    const std::string file = TestPath("list.bin");
    std::vector<std::string> forty;
    for (int i = 0; i < 40; i++)
        forty.push_back("/fav" + std::to_string(i));
    struct Case {
        const char *what;
        std::string bytes;
        bool ok;
        std::vector<std::string> paths;
    };
    std::vector<std::string> kept(forty.begin(), forty.begin() + 31);
    kept.push_back(forty.back());
    const Case cases[] = {
        {"40 read as 32: the first 31, then the last", PathListBytes(forty), true, kept},
        {"a repeated path ends at its later place", PathListBytes({"/a", "/b", "/a"}), true, {"/b", "/a"}},
        {"a length of 0 ends the reading", Word(3) + Word(2) + "/a" + Word(0) + Word(2) + "/b", false, {"/a"}},
        {"a short entry ends the reading", Word(2) + Word(2) + "/a" + Word(9) + "/b", false, {"/a"}},
        {"a negative count is an empty list", Word(-4), true, {}},
    };
    for (const Case &c : cases) {
        WriteBytes(file, c.bytes);
        FILE *f = fopen(file.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        Handle list = nullptr;
        NewPathList(&list);
        EXPECT_EQ(ReadPathList(f, list, 32) != 0, c.ok) << c.what;
        EXPECT_EQ(Paths(list), c.paths) << c.what;
        fclose(f);
        DisposePathList(&list);
    }
}

TEST(SelectorOpenFolders, CaseIsIgnoredAndATruncatedListStops)
{
    Request q(TestPath(""));
    AddOpenFolder("/Music/Scores/");
    EXPECT_TRUE(IsOpenFolder("/music/scores/"));
    RemoveOpenFolder("/MUSIC/SCORES/");
    EXPECT_EQ(OpenFolderCount(), 0);

    const std::string file = TestPath("open.bin");
    WriteBytes(file, Word(3) + "/a/" + Word(3) + "/A/" + Word(3) + "/b/" + Word(0) + "after");
    FILE *f = fopen(file.c_str(), "rb");
    EXPECT_TRUE(ReadOpenFolders(f));
    EXPECT_EQ(OpenFolderCount(), 2) << "the same folder in another case is read once";
    char rest[6] = {};
    EXPECT_EQ(fread(rest, 1, 5, f), 5u);
    EXPECT_STREQ(rest, "after") << "the reading stops right after the closing 0";
    fclose(f);

    WriteBytes(file, Word(3) + "/a/" + Word(40) + "/b");
    f = fopen(file.c_str(), "rb");
    EXPECT_FALSE(ReadOpenFolders(f)) << "a list cut short is a damaged file";
    EXPECT_EQ(OpenFolderCount(), 1);
    fclose(f);
}

TEST(SelectorSettings, AWrittenFileReadsBackWhole)
{
    Prefs p;
    SelectorRequest &r = p.r;
    AddRecentFolder("/r1/");
    AddRecentFolder("/r2/");
    AddToPathList(favoriteList, false, "/fav/song.zel", 0, 32);
    AddToPathList(favoriteList, false, "/fav/", 1, 32);
    AddOpenFolder("/open/");
    for (int i = 0; i < 6; i++) {
        r.columnWidth[i] = 50 + i;
        r.columnOrder[i] = 5 - i;
    }
    r.sortKey = 3;
    r.invertedSort = 1;
    r.windowRect = {30, 20, 530, 920};
    r.hookProc = [](int32_t, const char *, Rect *, void *, Point *, int64_t) -> Boolean { return 0; };
    r.viewMode = kSelectorListView;
    r.rowHeight = 40;
    r.iconCellSize = 200;
    r.previewWidth = 250;
    r.sidebarWidth = 150;
    r.showSidebar = 0;
    r.showPreview = 0;
    r.showHidden = 1;
    r.explorePackages = 1;
    r.iconPreviews = 0;
    r.sidebarIconSize = 64;
    for (int i = 0; i < kSelectorLocationRows; i++)
        r.locationShown[i] = (uint8_t)(i % 3 == 0);
    r.sectionOpen[1] = 0;
    r.sectionOpen[3] = 0;
    r.sidebarAsList = 0;
    r.computeFolderSizes = 0;
    r.sidebarSmallFont = 1;
    r.smallFont = 0;
    r.contextualHelp = 0;
    r.allowMove = 1;
    ASSERT_TRUE(WriteSelectorPrefs(&r));
    const SelectorRequest written = r;

    // A fresh request at its defaults takes everything back.
    SelectorClearRequest(&r);
    r.hookProc = written.hookProc;
    ResetRecentFolders();
    ResetFavorites();
    DisposeOpenFolders();
    ReadSelectorPrefs(&r);
    EXPECT_EQ(Paths(recentList), (std::vector<std::string>{"/r2/", "/r1/"}));
    EXPECT_EQ(Paths(favoriteList), (std::vector<std::string>{"/fav/song.zel", "/fav/"}));
    EXPECT_TRUE(IsOpenFolder("/open/"));
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(r.columnWidth[i], written.columnWidth[i]);
        EXPECT_EQ(r.columnOrder[i], written.columnOrder[i]);
    }
    EXPECT_EQ(r.windowRect.right, 920 - 250) << "the right edge is kept without the preview";
    EXPECT_EQ(r.windowRect.left, 20);
    EXPECT_EQ(r.windowRect.bottom, 530);
    EXPECT_EQ(r.iconImageSize, 200 - 58);
    EXPECT_EQ(0, memcmp(r.locationShown, written.locationShown, kSelectorLocationRows));
    EXPECT_EQ(0, memcmp(r.sectionOpen, written.sectionOpen, 4));
    const std::vector<int> got = {(int)r.sortKey,          r.invertedSort,      (int)r.viewMode,   r.rowHeight,
                                  r.iconCellSize,          r.previewWidth,      r.sidebarWidth,    r.showSidebar,
                                  r.showPreview,           r.showHidden,        r.explorePackages, r.iconPreviews,
                                  r.sidebarIconSize,       r.sidebarAsList,     r.computeFolderSizes,
                                  r.sidebarSmallFont,      r.smallFont,         r.contextualHelp,  r.allowMove};
    const std::vector<int> want = {3, 1, 0, 40, 200, 250, 150, 0, 0, 1, 1, 0, 64, 0, 0, 1, 0, 0, 1};
    EXPECT_EQ(got, want);
    // Nothing is left beside the file.
    // Version, recents (2 + 6 + 6), open folders (8 + 2), favourites
    // (2 + 15 + 7), and the 86 bytes after the lists.
    EXPECT_EQ(ReadFileBytes(p.file).size(), 2u + 14 + 10 + 24 + 86);
}

TEST(SelectorSettings, OutOfRangeValuesAreBroughtIntoTheirLimits)
{
    struct Case {
        int rowHeight, cellSize, previewWidth, sidebarWidth;
        int wantRow, wantCell, wantIcon, wantPreview, wantSidebar;
    };
    const Case cases[] = {
        {5, 10, -3, 20, 22, 60, 2, 0, 70},
        {500, 300, 900, 450, 100, 256, 198, 800, 400},
    };
    for (const Case &c : cases) {
        Prefs p;
        Fixed fixed;
        fixed.rowHeight = c.rowHeight;
        fixed.cellSize = c.cellSize;
        fixed.previewWidth = c.previewWidth;
        fixed.sidebarWidth = c.sidebarWidth;
        p.Read(Word(0x0104) + Word(0) + Word(0) + Word(0) + fixed.Bytes());
        EXPECT_EQ(p.r.rowHeight, c.wantRow);
        EXPECT_EQ(p.r.iconCellSize, c.wantCell);
        EXPECT_EQ(p.r.iconImageSize, c.wantIcon);
        EXPECT_EQ(p.r.previewWidth, c.wantPreview);
        EXPECT_EQ(p.r.sidebarWidth, c.wantSidebar);
    }
}

TEST(SelectorSettings, DamagedFilesKeepTheDefaultsAfterTheDamage)
{
    Fixed wide;
    wide.sidebarWidth = 300;
    struct Case {
        const char *what;
        std::string bytes;
        std::vector<std::string> recents;
        int sidebarWidth;
    };
    const Case cases[] = {
        {"the version word 0x0401 is another format", Word(0x0401) + PathListBytes({"/r/"}) + Word(0) + Word(0) + wide.Bytes(),
         {}, 200},
        {"a damaged favourites list ends the reading",
         Word(0x0104) + PathListBytes({"/r/"}) + Word(0) + Word(1) + Word(0) + wide.Bytes(), {"/r/"}, 200},
        {"a file cut inside the fixed part keeps all of it",
         Word(0x0104) + PathListBytes({"/r/"}) + Word(0) + Word(0) + wide.Bytes().substr(0, 50), {"/r/"}, 200},
        {"a whole file is taken", Word(0x0104) + PathListBytes({"/r/"}) + Word(0) + Word(0) + wide.Bytes(), {"/r/"},
         300},
    };
    for (const Case &c : cases) {
        Prefs p;
        p.Read(c.bytes);
        EXPECT_EQ(Paths(recentList), c.recents) << c.what;
        EXPECT_EQ(p.r.sidebarWidth, c.sidebarWidth) << c.what;
    }
    // A column order naming a column twice would index outside the widths.
    Prefs p;
    Fixed bad;
    bad.order[0] = 9;
    bad.widths[0] = 77;
    bad.sidebarWidth = 120;
    p.Read(Word(0x0104) + Word(0) + Word(0) + Word(0) + bad.Bytes());
    EXPECT_EQ(p.r.columnOrder[0], 0);
    EXPECT_EQ(p.r.columnWidth[0], 220);
    EXPECT_EQ(p.r.sidebarWidth, 120) << "the rest of the file is still read";
}

TEST(SelectorSettings, AnEmptyRecentPathDoesNotCostTheLaterSettings)
{
    Prefs p;
    AddRecentFolder("/kept/");
    InsertPathListEntry(recentList, "", 1);
    p.r.sidebarWidth = 333;
    ASSERT_TRUE(WriteSelectorPrefs(&p.r));
    p.r.sidebarWidth = 200;
    ResetRecentFolders();
    ReadSelectorPrefs(&p.r);
    EXPECT_EQ(Paths(recentList), (std::vector<std::string>{"/kept/"}));
    EXPECT_EQ(p.r.sidebarWidth, 333);
}

TEST(SelectorSettings, AFileThatCannotBeWrittenLeavesTheOldOne)
{
    Prefs p;
    ASSERT_TRUE(WriteSelectorPrefs(&p.r));
    const std::vector<unsigned char> before = ReadFileBytes(p.file);
    SetSelectorPrefPath(TestPath("missing-folder/selector.pref").c_str());
    EXPECT_FALSE(WriteSelectorPrefs(&p.r));
    EXPECT_EQ(ReadFileBytes(p.file), before);
}

// ---------------------------------------------------------------------------
// Sidebar model

namespace {

struct Sidebar : Prefs {
    Sidebar()
    {
        // Only the sections a case fills.
        memset(r.locationShown, 0, sizeof r.locationShown);
        r.sectionOpen[kSidebarDrives] = 0;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < SidebarEntryCount(); i++)
            out.push_back(SidebarDisplayName(SidebarEntryAt(i)));
        return out;
    }
};

} // namespace

TEST(SelectorSidebarModel, RecentsShowFourThenMore)
{
    struct Case {
        int recents;
        std::vector<std::string> names;
        uint32_t count;
    };
    const Case cases[] = {
        {4, {"r3", "r2", "r1", "r0"}, 4},
        {5, {"r4", "r3", "r2", "r1", "More"}, 5},
        {7, {"r6", "r5", "r4", "r3", "More"}, 5},
    };
    for (const Case &c : cases) {
        Sidebar s;
        for (int i = 0; i < c.recents; i++)
            AddRecentFolder(("/tmp/r" + std::to_string(i) + "/").c_str());
        RebuildSidebar();
        EXPECT_EQ(s.Names(), c.names);
        EXPECT_EQ(s.r.sidebarRecentCount, c.count);
    }
}

TEST(SelectorSidebarModel, EntriesKnowTheirPathAndWhetherItExists)
{
    Sidebar s;
    const std::string folder = MakeFolder("fav");
    MakeFile(folder + "song.zel");
    for (const std::string &p : {folder + "song.zel", folder + "gone.zel", folder})
        AddToPathList(favoriteList, false, p.c_str(), 9999, 32);
    RebuildSidebar();
    ASSERT_EQ(SidebarEntryCount(), 3);
    char path[kSelectorEntryPathBytes];
    const std::string paths[] = {folder + "song.zel", folder + "gone.zel", folder};
    const int exists[] = {1, 0, 1};
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(SidebarEntryPath(SidebarEntryAt(i), path), paths[i].c_str());
        EXPECT_EQ(SidebarEntryAt(i)->exists, exists[i]) << paths[i];
    }
    EXPECT_STREQ(SidebarEntryAt(2)->name, "fav");
    EXPECT_EQ(SidebarEntryAt(2)->attributes & kSelectorAttrFolder, (uint32_t)kSelectorAttrFolder);

    // A closed section shows nothing and leaves its list alone.
    s.r.sectionOpen[kSidebarFavorites] = 0;
    RebuildSidebar();
    EXPECT_EQ(s.r.sidebarFavoriteCount, 0u);
    EXPECT_EQ(SidebarEntryCount(), 0);
    EXPECT_EQ(FavoriteCount(), 3);
}

TEST(SelectorSidebarModel, HeaderRowsFollowTheSectionsAbove)
{
    Sidebar s;
    s.r.sidebarAsList = 0;
    s.r.sidebarIconSize = 48;
    AddToPathList(favoriteList, false, "/f/", 0, 32);
    AddRecentFolder("/r1/");
    AddRecentFolder("/r2/");
    s.r.locationShown[6] = 1; // the root
    RebuildSidebar();
    ASSERT_EQ(SidebarPitch(), 64);
    struct Case {
        int32_t y;
        int32_t header;
    };
    const Case cases[] = {{0, 0}, {21, 0}, {22, -1}, {86, -1}, {87, 1}, {107, 1}, {108, -1},
                          {236, -1}, {237, 2}, {257, 2}, {258, -1}, {322, -1}, {323, 3}, {343, 3}, {344, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(SidebarHeaderAt(nullptr, c.y), c.header) << "y " << c.y;
    struct Hit {
        int32_t y;
        int32_t index, drop;
    };
    const Hit hits[] = {{30, 0, 0}, {10, -1, 0}, {100, -1, 1}, {120, 1, 1}, {240, -1, 3}, {260, 3, 3}, {330, -1, 4}};
    for (const Hit &h : hits) {
        EXPECT_EQ(SidebarIndexAt(nullptr, h.y, false), h.index) << "y " << h.y;
        EXPECT_EQ(SidebarIndexAt(nullptr, h.y, true), h.drop) << "drop at y " << h.y;
    }
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"f", "r2", "r1", "Root"}));
    EXPECT_EQ(SidebarScrollHeight(), 4 * 64 + 104);
}

TEST(SelectorSidebarModel, LocationsShowWhatThePlatformFinds)
{
    Sidebar s;
    // Recents, Home, Root, and Applications, which this platform lacks.
    for (int row : {0, 4, 6, 11})
        s.r.locationShown[row] = 1;
    RebuildSidebar();
    ASSERT_EQ(SidebarEntryCount(), 3);
    EXPECT_EQ(s.r.sidebarLocationCount, 3u);
    EXPECT_EQ(s.Names()[0], "Recents");
    EXPECT_EQ(s.Names()[2], "Root");
    char path[kSelectorEntryPathBytes];
    char home[1024];
    WIGetHomeDir(home);
    EXPECT_EQ(std::string(SidebarEntryPath(SidebarEntryAt(1), path)), std::string(home) + "/");
    EXPECT_STREQ(SidebarEntryPath(SidebarEntryAt(2), path), "/");
    EXPECT_EQ(SidebarEntryAt(0)->kind, (uint32_t)kSelectorEntrySpecial);
}

namespace {
uint32_t gTicks;
uint32_t TestClock(void) { return gTicks; }
} // namespace

TEST(SelectorSidebarModel, DrivesAreWatchedOnlyWhileTheirSectionIsOpen)
{
    const std::string table = TestPath("mtab");
    WriteBytes(table, "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/STICK vfat rw 0 0\n");
    WinterSysSetMountTablePath(table.c_str());
    SetSidebarClock(TestClock);
    gTicks = 1000;
    {
        Sidebar s;
        s.r.sectionOpen[kSidebarDrives] = 1;
        RebuildSidebar();
        EXPECT_EQ(s.Names(), (std::vector<std::string>{"Home", "STICK"}));
        EXPECT_EQ(SidebarEntryAt(1)->removable, 1);
        CheckDrivesChanged();
        // A volume plugged in is seen at the next check, 180 ticks on.
        WriteBytes(table, "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/STICK vfat rw 0 0\n/dev/sdc1 /mnt/disk ext4 rw 0 0\n");
        gTicks += 179;
        CheckDrivesChanged();
        EXPECT_EQ(SidebarEntryCount(), 2);
        gTicks += 1;
        CheckDrivesChanged();
        EXPECT_EQ(s.Names(), (std::vector<std::string>{"Home", "STICK", "disk"}));
        // With the section closed nothing is looked at.
        s.r.sectionOpen[kSidebarDrives] = 0;
        RebuildSidebar();
        WriteBytes(table, "/dev/sda1 / ext4 rw 0 0\n");
        gTicks += 400;
        CheckDrivesChanged();
        EXPECT_EQ(SidebarEntryCount(), 0);
        EXPECT_EQ(s.r.sidebarDriveCount, 0u);
    }
    SetSidebarClock(nullptr);
    WinterSysSetMountTablePath(nullptr);
}

TEST(SelectorSidebarModel, DropsReorderAddAndRemove)
{
    Sidebar s;
    SetSidebarClock(TestClock);
    for (const char *p : {"/f0/", "/f1/", "/f2/", "/f3/", "/f4/", "/f5/"})
        AddToPathList(favoriteList, false, p, 9999, 32);
    for (int i = 0; i < 6; i++)
        AddRecentFolder(("/r" + std::to_string(i) + "/").c_str());
    RebuildSidebar();
    // The third favourite dropped at index 5 lands at index 4.
    SidebarDropEntry(nullptr, 2, 5, true);
    EXPECT_EQ(Paths(favoriteList), (std::vector<std::string>{"/f0/", "/f1/", "/f3/", "/f4/", "/f2/", "/f5/"}));
    // A recent folder dropped on the favourites becomes one; once more is
    // refused.
    int32_t firstRecent = SidebarSectionStart(kSidebarRecents);
    SidebarDropEntry(nullptr, firstRecent, 0, true);
    EXPECT_EQ(Paths(favoriteList)[0], "/r5/");
    EXPECT_EQ(FavoriteCount(), 7);
    SidebarDropEntry(nullptr, SidebarSectionStart(kSidebarRecents), 3, true);
    EXPECT_EQ(FavoriteCount(), 7);
    // "More" dragged out leaves the first four recent folders.
    int32_t more = SidebarSectionStart(kSidebarRecents) + 4;
    ASSERT_STREQ(SidebarEntryAt(more)->name, "More");
    SidebarDropEntry(nullptr, more, -1, false);
    EXPECT_EQ(Paths(recentList), (std::vector<std::string>{"/r5/", "/r4/", "/r3/", "/r2/"}));
    // A favourite dragged out goes.
    SidebarDropEntry(nullptr, 0, -1, false);
    EXPECT_FALSE(PathListContains(favoriteList, "/r5/"));
    // A place dragged out hides its own row, even when a shown row above it
    // made no entry (Desktop: the test's home folder has none).
    for (int row : {1, 4, 6})
        s.r.locationShown[row] = 1;
    RebuildSidebar();
    ASSERT_EQ(SidebarSectionCount(kSidebarLocations), 2);
    SidebarDropEntry(nullptr, SidebarSectionStart(kSidebarLocations) + 1, -1, false);
    EXPECT_EQ(s.r.locationShown[6], 0) << "Root";
    EXPECT_EQ(s.r.locationShown[4], 1) << "Home";
    EXPECT_EQ(SidebarSectionCount(kSidebarLocations), 1);
    SetSidebarClock(nullptr);
}

} // namespace winter_selector_sidebar_test
