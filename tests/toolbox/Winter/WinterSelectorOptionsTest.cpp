// The file selector's options menu and list scroll range, without a window:
// which items the state enables and marks, what the flags do to the
// listing, and the rows a list shows and scrolls through.
#include "SelectorTestSupport.h"

#include "Winter/WinterSelectorOptions.h"
#include "Winter/WinterSelectorSearch.h"

namespace winter_selector_options_test {

using namespace selectortest;

namespace {

// Does nothing; the preview item's state depends on a hook being set, not on what it returns.
Boolean Hook(int32_t, const char *, Rect *, void *, Point *, int64_t) { return 0; }

} // namespace

TEST(SelectorOptions, TheStateEnablesAndMarksItsItems)
{
    const std::string root = MakeFolder("options");
    MakeFolder("options/folder");
    MakeFile(root + "file.txt");
    Request q(root);
    // Set so that the date item is the marked one and the name item is not.
    q.r.sortKey = kSelectorColumnDate;
    ASSERT_TRUE(SelectorLoadFolder(nullptr));

    EXPECT_FALSE(SelectorOptionEnabled(kOptionSortByPath)) << "a plain folder has no paths to sort by";
    EXPECT_FALSE(SelectorOptionEnabled(kOptionShowPreview)) << "no hook, no preview";
    EXPECT_FALSE(SelectorOptionEnabled(kOptionSystemSearch)) << "this platform has no search tool";
    EXPECT_FALSE(SelectorOptionEnabled(2)) << "a separator";
    EXPECT_TRUE(SelectorOptionMarked(15)) << "Sort by date";
    EXPECT_FALSE(SelectorOptionMarked(kOptionSortByName));
    EXPECT_TRUE(SelectorOptionMarked(kOptionListView));

    // The detailed view is for files, not folders.
    SelectorSelectOnly(nullptr, IndexOf("folder"));
    // The item's state follows the current selection, so the same question gets the opposite
    // answer once a file is selected.
    EXPECT_FALSE(SelectorOptionEnabled(kOptionDetailedView));
    SelectorSelectOnly(nullptr, IndexOf("file.txt"));
    EXPECT_TRUE(SelectorOptionEnabled(kOptionDetailedView));

    q.r.hookProc = Hook;
    EXPECT_TRUE(SelectorOptionEnabled(kOptionShowPreview));

    // With a search text set, loading the folder starts a search instead of a plain listing. Its
    // results arrive through SearchStep, so the loop must run until the search has ended before
    // the items are checked.
    snprintf(q.r.searchText, sizeof q.r.searchText, "file");
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    while (IsSearchRunning())
        SearchStep(nullptr, 20);
    EXPECT_TRUE(SelectorOptionEnabled(kOptionSortByPath)) << "search results sort by path";
    SelectorApplyOption(nullptr, kOptionSortByPath);
    EXPECT_EQ(q.r.sortKey, (uint32_t)kSelectorColumnPath);
}

TEST(SelectorOptions, FlagsFlipAndTheFolderIsListedAgain)
{
    const std::string root = MakeFolder("flags");
    MakeFile(root + "a.txt");
    Request q(root);
    q.r.sortKey = kSelectorColumnName;
    q.r.invertedSort = 1; // a to z
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    // Created after the load, so it can appear in the list only if applying the option reads the
    // folder again.
    MakeFile(root + "b.txt");
    // The starting value is remembered, not assumed; applying the option twice must lead back to
    // it.
    const uint8_t hidden = q.r.showHidden;
    SelectorApplyOption(nullptr, kOptionShowHidden);
    EXPECT_NE(q.r.showHidden, hidden);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"a.txt", "b.txt"})) << "listed again";
    SelectorApplyOption(nullptr, kOptionShowHidden);
    EXPECT_EQ(q.r.showHidden, hidden);

    // Each item is paired with the address of its field in q.r, so one loop can check both the
    // flag and the menu mark.
    struct Flag {
        int16_t item;
        uint8_t *field;
    } flags[] = {{kOptionSmallFont, &q.r.smallFont},         {kOptionIconPreviews, &q.r.iconPreviews},
                 {kOptionExplorePackages, &q.r.explorePackages}, {kOptionFolderSizes, &q.r.computeFolderSizes},
                 {kOptionContextualHelp, &q.r.contextualHelp}, {kOptionAllowMove, &q.r.allowMove},
                 {kOptionInvertedSort, &q.r.invertedSort}};
    for (const Flag &f : flags) {
        const uint8_t before = *f.field;
        SelectorApplyOption(nullptr, f.item);
        // !before is 0 or 1, so a flag must hold exactly one of those after the flip; any nonzero
        // value turns to 0.
        EXPECT_EQ(*f.field, !before) << "item " << f.item;
        EXPECT_EQ((bool)SelectorOptionMarked(f.item), !before) << "item " << f.item;
    }
    const uint32_t view = q.r.viewMode;
    SelectorApplyOption(nullptr, kOptionListView);
    EXPECT_NE(q.r.viewMode, view);
}

TEST(SelectorScrollBars, TheRangeFollowsTheEntriesAndTheListHeight)
{
    Request q("/");
    // The maximum is the number of rows minus the visible ones, never below zero: 100 - 9 = 91,
    // while 5 entries with room for 9 give 0. The visible count stays 9 for 5 entries but is 0 for
    // an empty list. In icon view the rows come from entries / columns, so a column count of 0
    // must not be used as the divisor.
    struct Case {
        uint32_t view;
        int16_t rowHeight, cell, columns;
        int32_t entries, height, visible, max;
    } cases[] = {
        {kSelectorListView, 24, 0, 0, 100, 240, 9, 91},
        {kSelectorListView, 24, 0, 0, 5, 240, 9, 0},     // all in view
        {kSelectorListView, 24, 0, 0, 0, 240, 0, 0},     // empty
        {kSelectorIconView, 0, 100, 4, 100, 350, 2, 23}, // (350 - 100) / 100 rows; 100 / 4 - 2
        {kSelectorIconView, 0, 100, 0, 100, 350, 2, 1},  // cells per row not yet known
    };
    for (const Case &c : cases) {
        q.r.viewMode = c.view;
        q.r.rowHeight = c.rowHeight;
        q.r.iconCellSize = c.cell;
        q.r.iconColumns = c.columns;
        // No case expects -1, so a call that left the visible count unwritten would fail.
        int32_t visible = -1;
        EXPECT_EQ(SelectorListScrollRange(&q.r, c.entries, c.height, &visible), c.max) << c.entries << " " << c.view;
        EXPECT_EQ(visible, c.visible) << c.entries << " " << c.view;
    }
}

}  // namespace winter_selector_options_test
