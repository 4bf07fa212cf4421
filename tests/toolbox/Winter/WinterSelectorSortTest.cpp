// The file selector's sort and selection: natural name order, the factory
// and inverted orders, re-sorts keeping the selection, the focus and the
// first selected entry's screen row, sorting by kind and by size, the
// selection operations, and the name field made from the selection.
#include "SelectorTestSupport.h"

namespace winter_selector_sort_test {

using namespace selectortest;

namespace {

int Sign(int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

std::string gNameField;
// Where the first selected entry stands on screen (rows from the top).
int32_t ScreenRow()
{
    int32_t first = SelectorFirstSelected();
    if (InSelData->viewMode == kSelectorIconView)
        return first / InSelData->iconColumns - SelectorListScroll();
    return first - SelectorListScroll();
}

} // namespace

TEST(SelectorSort, NaturalOrderComparesDigitRunsByLengthAndIgnoresCase)
{
    struct Case {
        const char *a, *b;
        int sign;
    } cases[] = {
        {"file9", "file12", -1}, {"file12", "file13", -1}, {"file1a", "file12", -1}, {"a9", "a10", -1},
        {"A2", "a2", 0},         {"abc", "ABD", -1},        {"ab", "abc", -1},        {"", "", 0},
        {"x10", "x9", 1},        {"file012", "file12", 1},  {"b", "a", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.sign, Sign(SelectorNaturalCompare(c.a, c.b))) << c.a << " vs " << c.b;
        EXPECT_EQ(-c.sign, Sign(SelectorNaturalCompare(c.b, c.a))) << c.b << " vs " << c.a;
    }
}

TEST(SelectorSort, FactoryOrderPutsFilesFirstFromZToAndInvertedFoldersFirstFromA)
{
    std::string folder = MakeFolder("order");
    MakeFolder("order/Folder2");
    MakeFolder("order/folder10");
    for (const char *name : {"file9.txt", "file12.txt", "File1a.txt"})
        MakeFile(folder + name);
    Request q(folder, kSelectorIconView);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    EXPECT_EQ((std::vector<std::string>{"file12.txt", "file9.txt", "File1a.txt", "folder10/", "Folder2/"}), ListedNames());
    SelectorToggleInvertedSort();
    EXPECT_EQ((std::vector<std::string>{"Folder2/", "folder10/", "File1a.txt", "file9.txt", "file12.txt"}), ListedNames());
}

TEST(SelectorSort, ReSortKeepsSelectionFocusAndScreenRow)
{
    std::string folder = MakeFolder("resort");
    // Sizes run against names, so that the size order reverses the list.
    const int count = 30;
    for (int i = 0; i < count; i++) {
        char name[32];
        snprintf(name, sizeof name, "n%02d.txt", i);
        MakeFile(folder + name, (size_t)(count - i) * 10, 1000 + i);
    }
    for (uint32_t view : {kSelectorListView, kSelectorIconView}) {
        Request q(folder, view);
        q.r.invertedSort = 1; // n00 .. n29
        q.r.iconColumns = 4;
        ASSERT_TRUE(SelectorLoadFolder(nullptr));
        ASSERT_EQ(0, IndexOf("n00.txt"));
        SelectorSelectOnly(nullptr, IndexOf("n12.txt"));
        SelectorSelectIndex(IndexOf("n20.txt"));
        SelectorSelectIndex(IndexOf("n16.txt")); // the focus
        SelectorSetListScroll(view == kSelectorIconView ? 2 : 9);
        int32_t row = ScreenRow();
        ASSERT_EQ(view == kSelectorIconView ? 1 : 3, row);

        SelectorSetSortKey(kSelectorColumnSize); // inverted: largest first, n00 .. n29 again
        SelectorToggleInvertedSort();             // smallest first: n29 .. n00
        ASSERT_EQ(0, IndexOf("n29.txt")) << view;
        EXPECT_EQ((std::vector<std::string>{"n20.txt", "n16.txt", "n12.txt"}), SelectedNames()) << view;
        EXPECT_EQ(IndexOf("n16.txt"), q.r.focusIndex);
        EXPECT_EQ(row, ScreenRow()) << view;
        EXPECT_EQ(1, q.r.visibleWorkPending);

        SelectorSetSortKey(kSelectorColumnDate); // oldest first: n00 first
        EXPECT_EQ(0, IndexOf("n00.txt"));
        EXPECT_EQ(3u, SelectedNames().size());
        EXPECT_EQ(row, ScreenRow()) << view;
    }
}

TEST(SelectorSort, SortingByKindRightAfterListingMakesTheKinds)
{
    std::string folder = MakeFolder("kinds");
    MakeFolder("kinds/sub");
    // Types the shared MIME database names, and two that it does not
    // ("File" both).
    for (const char *name : {"a.wav", "b.txt", "c.zel", "d", "e.txt"})
        MakeFile(folder + name);
    Request q(folder, kSelectorIconView);
    q.r.invertedSort = 1;
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    SelectorSetSortKey(kSelectorColumnKind);
    ASSERT_EQ(6, SelectorEntryCount());
    EXPECT_STREQ("sub", SelectorEntryAt(0)->name);
    for (int32_t i = 1; i + 1 < SelectorEntryCount(); i++) {
        const SelectorFileEntry *a = SelectorEntryAt(i), *b = SelectorEntryAt(i + 1);
        ASSERT_NE(nullptr, a->kindText);
        ASSERT_NE(nullptr, b->kindText);
        EXPECT_LE(strcasecmp(a->kindText, b->kindText), 0) << a->name << " before " << b->name;
    }
    // The two files of one kind stand together.
    EXPECT_EQ(1, std::abs(IndexOf("b.txt") - IndexOf("e.txt")));
    EXPECT_EQ(1, std::abs(IndexOf("c.zel") - IndexOf("d")));
}

TEST(SelectorSelection, SelectOnlyClampsAndScrollsTheEntryIntoView)
{
    std::string folder = MakeFolder("select");
    for (int i = 0; i < 20; i++)
        MakeFile(folder + "f" + std::to_string(i));
    Request q(folder, kSelectorListView);
    q.r.invertedSort = 1;
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    // A list 24 high header plus 5 rows of 24: rows 0 to 4 visible.
    Rect list = {100, 10, (int16_t)(100 + 24 + 5 * 24 + 24), 400};
    SelectorSetListRect(&list);
    SelectorSelectOnly(nullptr, 3);
    EXPECT_EQ(0, SelectorListScroll());
    SelectorSelectOnly(nullptr, 12);
    EXPECT_EQ(12, SelectorListScroll());
    EXPECT_EQ(std::vector<std::string>{SelectorEntryAt(12)->name}, SelectedNames());
    SelectorSelectOnly(nullptr, 99);
    EXPECT_EQ(19, q.r.focusIndex);
    SelectorSelectOnly(nullptr, -5);
    EXPECT_EQ(0, q.r.focusIndex);

    // Points: row 2 below the header, with the list scrolled by 3.
    SelectorSetListScroll(3);
    EXPECT_EQ(5, SelectorEntryAtPoint(nullptr, Point{(int16_t)(100 + 24 + 2 * 24 + 5), 50}));
    EXPECT_EQ(19, SelectorEntryAtPoint(nullptr, Point{30000, 50}));
    char name[512];
    EXPECT_TRUE(SelectorNameAtPoint(nullptr, Point{(int16_t)(100 + 24 + 5), 50}, name));
    EXPECT_STREQ(SelectorEntryAt(3)->name, name);
    EXPECT_FALSE(SelectorNameAtPoint(nullptr, Point{50, 50}, name));

    SelectorSelectAll(nullptr);
    EXPECT_EQ(20u, SelectedNames().size());
    SelectorDeselectAll();
    EXPECT_EQ(-1, SelectorFirstSelected());
}

TEST(SelectorSelection, TheNameFieldTakesTheSelectedFileNames)
{
    std::string folder = MakeFolder("field");
    std::string sub = MakeFolder("field/sub");
    MakeFile(folder + "a.txt");
    MakeFile(folder + "b.txt");
    MakeFile(sub + "c.txt");
    Request q(folder);
    q.r.invertedSort = 1;
    AddOpenFolder(sub.c_str());
    ASSERT_TRUE(SelectorLoadFolder(nullptr));

    SelectorSelectOnly(nullptr, IndexOf("a.txt"));
    SelectorFillNameField(nullptr);
    EXPECT_STREQ("a.txt", q.r.fileName);
    SelectorSelectIndex(IndexOf("b.txt"));
    SelectorSelectIndex(IndexOf("sub")); // folders do not count
    SelectorFillNameField(nullptr);
    EXPECT_STREQ("\"a.txt\";\"b.txt\"", q.r.fileName);

    // A file of an opened subfolder makes its folder the chosen one.
    SelectorSelectOnly(nullptr, IndexOf("c.txt"));
    SelectorFillNameField(nullptr);
    EXPECT_STREQ("c.txt", q.r.fileName);
    EXPECT_EQ(sub, q.r.folderPath);

    // Folder mode leaves the field alone.
    q.r.folderMode = 1;
    SelectorSelectOnly(nullptr, IndexOf("a.txt"));
    SelectorFillNameField(nullptr);
    EXPECT_STREQ("c.txt", q.r.fileName);
}

}  // namespace winter_selector_sort_test
