// The file selector's settings file: a whole round trip, values brought
// into their limits, what a damaged or short file keeps, and a failed write
// that leaves the old file.
#include "SidebarTestSupport.h"

namespace winter_selector_prefs_test {

using namespace selectortest;

// Gives each stored setting a value that can be recognised, writes the file, wipes the request and
// the three lists, then reads back and compares. A field left out of either the writing or the
// reading shows as a mismatch.
TEST(SelectorSettings, AWrittenFileReadsBackWhole)
{
    Prefs p;
    SelectorRequest &r = p.r;
    AddRecentFolder("/r1/");
    AddRecentFolder("/r2/");
    AddToPathList(favoriteList, false, "/fav/song.zel", 0, 32);
    AddToPathList(favoriteList, false, "/fav/", 1, 32);
    AddOpenFolder("/open/");
    // Widths 50 to 55 and the reversed order 5 to 0 differ from place to place, so a shifted or
    // swapped column shows. The order still names each of the six columns once.
    for (int i = 0; i < 6; i++) {
        r.columnWidth[i] = 50 + i;
        r.columnOrder[i] = 5 - i;
    }
    r.sortKey = 3;
    r.invertedSort = 1;
    // Top, left, bottom, right. Only the right edge is expected to change: 920 comes back as 670,
    // less the preview width of 250 set below, even with showPreview at 0.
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
    // Every third row is shown, starting with row 0, so rows read one place off would not compare
    // equal.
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
    // A copy, since r refers to the very request that is cleared next.
    const SelectorRequest written = r;

    // A fresh request at its defaults takes everything back.
    SelectorClearRequest(&r);
    // The hook is put back by hand, so the reading runs with the same one as the writing.
    r.hookProc = written.hookProc;
    // The lists live outside the request and clearing it does not empty them. Left filled, they
    // would match below even if the file gave nothing back.
    ResetRecentFolders();
    ResetFavorites();
    DisposeOpenFolders();
    ReadSelectorPrefs(&r);
    // The folder added last comes first, while the favourites keep the places they were inserted
    // at, 0 and 1.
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
    // The image size is not set above: it follows from the cell size, 200 - 58 = 142.
    EXPECT_EQ(r.iconImageSize, 200 - 58);
    EXPECT_EQ(0, memcmp(r.locationShown, written.locationShown, kSelectorLocationRows));
    EXPECT_EQ(0, memcmp(r.sectionOpen, written.sectionOpen, 4));
    // Both vectors list the settings in the same order, so a failure is found by its position. The
    // third is the view mode, where kSelectorListView counts as 0.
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
    // The first row lies below every lower limit and the second above every upper one: row height
    // 22 to 100, cell 60 to 256, preview 0 to 800, sidebar 70 to 400. The icon size is taken from
    // the cell after limiting: a cell of 10 becomes 60 and gives 2, where 10 - 58 would be
    // negative.
    const Case cases[] = {
        {5, 10, -3, 20, 22, 60, 2, 0, 70},
        {500, 300, 900, 450, 100, 256, 198, 800, 400},
    };
    for (const Case &c : cases) {
        Prefs p;
        PrefsTail fixed;
        fixed.rowHeight = c.rowHeight;
        fixed.cellSize = c.cellSize;
        fixed.previewWidth = c.previewWidth;
        fixed.sidebarWidth = c.sidebarWidth;
        // The version word, then no recents (count 0), no open folders (the closing 0 alone) and
        // no favourites (count 0). The fixed part must come after all three, even when they are
        // empty.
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
    // A sidebar of 300 marks that the fixed part was taken; 200 means that the default stayed.
    PrefsTail wide;
    wide.sidebarWidth = 300;
    struct Case {
        const char *what;
        std::string bytes;
        std::vector<std::string> recents;
        int sidebarWidth;
    };
    // Damage costs what follows it, not what was read before: the recent "/r/" stays in each case
    // but the first, where the version word is refused before any list. The damaged favourites
    // announce one entry whose length is 0. The fixed part is taken whole or not at all, so 50
    // bytes of it change nothing.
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
    PrefsTail bad;
    // Six columns are numbered 0 to 5, so 9 names none. The widths are dropped together with the
    // order: columnWidth[0] is 220 afterwards, not 77.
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
    // Inserted directly, because AddToPathList adds nothing for an empty path. A length of 0 ends
    // the reading of a list, so this entry written as it stands would cost everything after it.
    InsertPathListEntry(recentList, "", 1);
    p.r.sidebarWidth = 333;
    ASSERT_TRUE(WriteSelectorPrefs(&p.r));
    // Moved away from 333 so that the value checked below can only come from the file.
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
    // The folder in this path is not created here, so the writing has to fail. The bytes compared
    // below are those of the first file, at p.file.
    SetSelectorPrefPath(TestPath("missing-folder/selector.pref").c_str());
    EXPECT_FALSE(WriteSelectorPrefs(&p.r));
    EXPECT_EQ(ReadFileBytes(p.file), before);
}

// Where the file goes: the preferences folder by default, the
// application's path once given, the default again when it is taken back;
// a buffer too small gets nothing.
TEST(SelectorPrefPath, DefaultForcedAndBackToDefault)
{
    // HOME must be set: a std::string cannot be built from a null pointer.
    const std::string defaut = std::string(getenv("HOME")) + "/.config/TELOPREF/WteloFileSelector.pref";
    const std::string force = TestPath("reglages/WinterFSTivaneSetup.txt");
    const struct {
        const char *donne;
        std::string attendu;
    } cas[] = {{nullptr, defaut}, {force.c_str(), force}, {"", defaut}, {force.c_str(), force}, {nullptr, defaut}};
    // The order of the cases matters, as each starts from the path the one before left. Both null
    // and an empty string take a forced path back.
    for (const auto &c : cas) {
        SetSelectorPrefPath(c.donne);
        char chemin[1024] = "x";
        ASSERT_TRUE(GetSelectorPrefPath(chemin, sizeof chemin));
        EXPECT_EQ(std::string(chemin), c.attendu) << (c.donne ? c.donne : "(null)");
    }
    // The last case left the default path in force, which is longer than 8 bytes. The "x" put in
    // beforehand shows that the buffer is emptied, not left alone or filled with a cut path.
    char court[8] = "x";
    EXPECT_FALSE(GetSelectorPrefPath(court, sizeof court));
    EXPECT_STREQ(court, "");
}

}  // namespace winter_selector_prefs_test
