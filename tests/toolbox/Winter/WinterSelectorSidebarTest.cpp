// The file selector's sidebar model: the sections' entries, counts and
// rows, the places the platform finds, the drive check against a mount
// table of the test's own, and what drops do to the lists.
#include "SidebarTestSupport.h"

#include "Paths.h"
#include "WinterSysFiles.h"
#include "Winter/WinterSelectorSidebarDraw.h"

namespace winter_selector_sidebar_test {

using namespace selectortest;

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

}  // namespace winter_selector_sidebar_test
