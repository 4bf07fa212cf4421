// The file selector's remembered lists: where a path lands in a list, what
// a damaged list file keeps, and the folders opened in the outline, which
// ignore letter case.
#include "SidebarTestSupport.h"

namespace winter_selector_recents_test {

using namespace selectortest;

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
    // "/new/" followed by "/f0/" to "/f18/": still 20 entries, with "/f19/" gone.
    twentyThen = {"/new/"};
    twentyThen.insert(twentyThen.end(), twenty.begin(), twenty.end() - 1);
    // In the third case "/2" is taken out of place 2 first, so the wanted index 5 becomes 4 and
    // the path lands between "/4" and "/5". Without that step it would end up after "/5".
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
        // Takes the handle's address because it also sets the caller's handle to null, checked
        // next.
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
    // "/fav0" to "/fav30", then "/fav39": the last place goes to the final path of the file, and
    // "/fav31" to "/fav38" are lost.
    std::vector<std::string> kept(forty.begin(), forty.begin() + 31);
    kept.push_back(forty.back());
    // A list is a count, then a length and the bytes of each path. Both damaged cases return false
    // yet keep the "/a" read before the damage: one meets a length of 0, the other a length of 9
    // with only 2 bytes left. A negative count is not damage, and returns true with nothing read.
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
    // Adding, asking and removing each use another letter case for the same folder. The path lists
    // differ here: there "/A/" and "/a/" are two entries.
    AddOpenFolder("/Music/Scores/");
    EXPECT_TRUE(IsOpenFolder("/music/scores/"));
    RemoveOpenFolder("/MUSIC/SCORES/");
    EXPECT_EQ(OpenFolderCount(), 0);

    const std::string file = TestPath("open.bin");
    // This list has no count; a length of 0 closes it. "/A/" repeats "/a/", so three entries give
    // two folders. The text behind the 0 shows where the reading left the file.
    WriteBytes(file, Word(3) + "/a/" + Word(3) + "/A/" + Word(3) + "/b/" + Word(0) + "after");
    FILE *f = fopen(file.c_str(), "rb");
    EXPECT_TRUE(ReadOpenFolders(f));
    EXPECT_EQ(OpenFolderCount(), 2) << "the same folder in another case is read once";
    // One byte more than is read and all zero, so the five characters form a closed string.
    char rest[6] = {};
    EXPECT_EQ(fread(rest, 1, 5, f), 5u);
    EXPECT_STREQ(rest, "after") << "the reading stops right after the closing 0";
    fclose(f);

    // The second entry announces 40 bytes and has 2. The count of 1 afterwards also shows that a
    // reading replaces the open folders: "/b/" from the first file is gone, and "/a/" stays
    // although the result is false.
    WriteBytes(file, Word(3) + "/a/" + Word(40) + "/b");
    f = fopen(file.c_str(), "rb");
    EXPECT_FALSE(ReadOpenFolders(f)) << "a list cut short is a damaged file";
    EXPECT_EQ(OpenFolderCount(), 1);
    fclose(f);
}

}  // namespace winter_selector_recents_test
