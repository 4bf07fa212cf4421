// The file selector's search over real folder trees, without a window: what
// a text and a wildcard pattern find below the folder (files only, at any
// depth, with their own paths), the summary the path bar shows, a search
// stopped halfway keeping what it found; and type-to-select on a fake tick
// clock.
#include "SelectorTestSupport.h"

#include "Winter/WinterSelectorSearch.h"
#include "Winter/WinterSelectorSort.h"

#include <algorithm>

namespace winter_selector_search_test {

using namespace selectortest;

namespace {

// Lists folder with a search for text, as the listing does when the
// search field holds it, and walks it to its end.
int RunSearch(const char *text)
{
    snprintf(InSelData->searchText, sizeof InSelData->searchText, "%s", text);
    EXPECT_TRUE(SelectorLoadFolder(nullptr));
    EXPECT_TRUE(InSelData->searchResults);
    int steps = 0;
    while (IsSearchRunning() && steps < 1000) {
        SearchStep(nullptr, 20);
        steps++;
    }
    EXPECT_FALSE(IsSearchRunning());
    return steps;
}

std::vector<std::string> FoundPaths(const std::string &below)
{
    std::vector<std::string> paths;
    char path[kSelectorEntryPathBytes];
    for (int32_t i = 0; i < SelectorEntryCount(); i++) {
        std::string p = SelectorEntryPathAt(i, path, 0);
        paths.push_back(p.compare(0, below.size(), below) == 0 ? p.substr(below.size()) : p);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Summary()
{
    char text[256];
    SearchSummary(text, sizeof text);
    return text;
}

uint32_t gTicks = 0;
uint32_t FakeTicks() { return gTicks; }

} // namespace

TEST(SelectorSearch, ATextFindsFilesAtAnyDepthButNeverFolders)
{
    const std::string root = MakeFolder("search");
    MakeFolder("search/mid");
    MakeFolder("search/sub/deep");
    MakeFile(root + "Midi.txt");
    MakeFile(root + "amid.doc");
    MakeFile(root + "other.txt");
    MakeFile(root + "mid/inside.txt");
    MakeFile(root + "sub/deep/pyramid.zel");
    Request q(root);
    RunSearch("mid");
    EXPECT_EQ(FoundPaths(root), (std::vector<std::string>{"Midi.txt", "amid.doc", "sub/deep/pyramid.zel"}));
    EXPECT_EQ(Summary(), "3 items found in current folder");
    EXPECT_TRUE(q.r.searchResults) << "the results stay listed after the walk";
    EXPECT_EQ(q.r.searchText[0], 0);

    // Case does not count; the walk starts afresh.
    RunSearch("MID");
    EXPECT_EQ(FoundPaths(root), (std::vector<std::string>{"Midi.txt", "amid.doc", "sub/deep/pyramid.zel"}));
}

TEST(SelectorSearch, AStarMakesAPatternAndTheTextStillMatchesLiterally)
{
    const std::string root = MakeFolder("pdf");
    MakeFolder("pdf/a/b");
    MakeFile(root + "one.pdf");
    MakeFile(root + "one.pdf.txt");
    MakeFile(root + "a/b/two.PDF");
    MakeFile(root + "odd*.pdf.bak");
    Request q(root);
    RunSearch("*.pdf");
    EXPECT_EQ(FoundPaths(root), (std::vector<std::string>{"a/b/two.PDF", "odd*.pdf.bak", "one.pdf"}));

    // One match.
    RunSearch("one.pdf.");
    EXPECT_EQ(Summary(), "One item found in current folder");
}

TEST(SelectorSearch, AnEmptyFolderEndsAtTheFirstStep)
{
    const std::string root = MakeFolder("empty");
    Request q(root);
    EXPECT_EQ(RunSearch("x"), 1);
    EXPECT_EQ(SelectorEntryCount(), 0);
    EXPECT_EQ(Summary(), "No item found in current folder");
    EXPECT_FALSE(q.r.searchActive);
}

TEST(SelectorSearch, TheSearchButtonDuringAWalkStopsItAndKeepsWhatWasFound)
{
    const std::string root = MakeFolder("many");
    for (int i = 0; i < 100; i++)
        MakeFile(root + "m" + std::to_string(100 + i) + ".txt");
    Request q(root);
    snprintf(q.r.searchText, sizeof q.r.searchText, "m1");
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    EXPECT_TRUE(q.r.searchActive);
    SearchStep(nullptr, 20);
    ASSERT_TRUE(IsSearchRunning());
    EXPECT_EQ(SelectorEntryCount(), 21) << "budget + 1 entries a step";
    SearchButtonClicked(nullptr);
    EXPECT_FALSE(IsSearchRunning());
    EXPECT_FALSE(q.r.searchActive);
    SearchStep(nullptr, 20);
    EXPECT_EQ(SelectorEntryCount(), 21);
    EXPECT_TRUE(q.r.searchResults);
}

TEST(SelectorTypeSelect, QuickKeysAddUpAPauseStartsAfreshAndTabGoesToTheNext)
{
    const std::string root = MakeFolder("typing");
    for (const char *name : {"abc", "abd", "b1", "b2", "ba", "c"})
        MakeFile(root + name);
    Request q(root);
    q.r.sortKey = kSelectorColumnName;
    q.r.invertedSort = 1; // a to z, as the selector's name order stands
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    ASSERT_EQ(ListedNames(), (std::vector<std::string>{"abc", "abd", "b1", "b2", "ba", "c"}));
    SetTypeSelectClock(FakeTicks);
    gTicks = 1000;
    struct Step {
        uint32_t after;  // ticks since the previous key
        char key;
        const char *selected;
    } steps[] = {
        {0, 'a', "abc"},  {10, 'b', "abc"}, {10, 'd', "abd"}, // "abd" typed quickly
        {31, 'b', "b1"},                                       // more than half a second: afresh
        {5, '\t', "b2"},  {5, '\t', "ba"},  {5, '\t', "b1"},   // the next one, wrapping
        {30, 'z', "b1"},                                       // "bz" matches nothing: the selection stays
        {31, 'C', "c"},
    };
    for (const Step &s : steps) {
        gTicks += s.after;
        TypeSelect(nullptr, s.key);
        EXPECT_EQ(SelectedNames(), std::vector<std::string>{s.selected}) << "key " << s.key;
    }
    SetTypeSelectClock(nullptr);
}

}  // namespace winter_selector_search_test
