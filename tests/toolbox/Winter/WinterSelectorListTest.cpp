// The file selector's listing: wildcard patterns, type filters and folder
// mode over a real folder, the outline of opened folders, the change check
// made on resume (what it reports and what it keeps), the root listing,
// new folder names, and an unreachable folder keeping the list.
#include "SelectorTestSupport.h"

#include "Paths.h"

#include <random>

namespace winter_selector_list_test {

using namespace selectortest;

namespace {

// The matcher as it is described: each star tries the rest of the pattern
// at every position of the name from its own, recursively.
bool ReferenceMatch(const char *n, const char *p)
{
    // Only ASCII a to z are folded; other bytes compare as they are.
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 32) : c; };
    while (*n) {
        if (!*p)
            return false;
        if (*p == '*') {
            // A star at the end needs at least one character of the name left, because the outer
            // loop runs only while there is one. So "ab*" takes "abc" but not "ab", which leaves
            // the loop with "*" unread.
            if (!p[1])
                return true;
            // Starting at n itself lets a star stand for nothing, as in "a*c" against "ac".
            // Stopping before the terminator matters as well: for "*.*" against "readme" the rest
            // ".*" is never tried on an empty name, where the last line would accept it.
            for (const char *s = n; *s; s++)
                if (ReferenceMatch(s, p + 1))
                    return true;
            return false;
        }
        if (*p != '?' && up(*p) != up(*n))
            return false;
        p++;
        n++;
    }
    // The name is used up here. The pattern must be too, except that a remaining ".*" counts as an
    // absent extension: "readme.*" takes "readme". A remaining "?" or "*" is a mismatch.
    return !*p || strcmp(p, ".*") == 0;
}

// Returns just what the action prints to stdout. An empty result is how the tests below see that
// the change check found nothing to report.
std::string CapturedListing(const std::function<void()> &action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

size_t Count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

} // namespace

TEST(SelectorWildcards, PatternsMatchAsDescribed)
{
    struct Case {
        const char *pattern, *name;
        bool match;
    } cases[] = {
        {"*.txt", "a.txt", true},   {"*.txt", "a.txt.bak", false}, {"a*c", "ac", true},      {"a*c", "abbc", true},
        {"a?c", "abc", true},       {"a?c", "ac", false},          {"ab*", "abc", true},     {"ab*", "ab", false},
        {"readme.*", "readme", true}, {"*.*", "readme", false},     {"*.*", "a.b", true},     {"*.EPS", "c.eps", true},
        {"*", "x", true},           {"", "x", false},              {"?", "", false},         {"*.eps", "b.eps.txt", false},
    };
    // The table puts the pattern first, while WildcardMatch takes the name first; swapping the two
    // would still compile.
    for (const Case &c : cases)
        EXPECT_EQ(c.match, (bool)WildcardMatch(c.name, c.pattern)) << c.pattern << " / " << c.name;
}

TEST(SelectorWildcards, OneBacktrackPerStarGivesTheSameAnswers)
{
    // The fixed seed gives the same sequence on each run, so a mismatch can be reproduced.
    std::mt19937 random(122);
    // The tiny alphabet makes partial matches frequent, which is where backtracking goes wrong.
    // The indexes below stop at 5 and 3 so that the arrays' terminating zeros are never drawn.
    const char patternChars[] = "ab*?.";
    const char nameChars[] = "ab.";
    for (int i = 0; i < 20000; i++) {
        std::string pattern, name;
        // The length is drawn once, in the initializer: 0 to 7 for patterns and 0 to 9 for names,
        // so empty strings are compared too.
        for (int k = (int)(random() % 8); k > 0; k--)
            pattern += patternChars[random() % 5];
        for (int k = (int)(random() % 10); k > 0; k--)
            name += nameChars[random() % 3];
        ASSERT_EQ(ReferenceMatch(name.c_str(), pattern.c_str()), (bool)WildcardMatch(name.c_str(), pattern.c_str()))
            << "pattern [" << pattern << "] name [" << name << "]";
    }
    // A pattern of many stars against a long name that fails: the
    // described recursion takes exponential time here, one backtrack point
    // per star does not.
    std::string longName(4000, 'a');
    // The name holds no b, so no choice of positions for the stars can succeed. With a b appended,
    // the same pattern has to find it at the very end.
    EXPECT_FALSE(WildcardMatch(longName.c_str(), "*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(WildcardMatch((longName + "b").c_str(), "*a*a*a*a*a*a*a*a*a*a*b"));
}

TEST(SelectorFilters, FilterTextParsesIntoNamedPatternLists)
{
    Handle h = ParseSelectorFilter("|Encapsulated PostScript|*.eps;*.epsf|Text|*.txt");
    // The handle carries no count; its size divided by the record size gives the number of
    // filters. This has to be an ASSERT, since f[1] is read below.
    ASSERT_EQ(2 * (Size)sizeof(SelectorFilterRecord), GetTailleHandle(h));
    // f points into the handle's own block, so it must not be used after DisposeHandleMem.
    const SelectorFilterRecord *f = (const SelectorFilterRecord *)*h;
    EXPECT_STREQ("Encapsulated PostScript", f[0].name);
    EXPECT_STREQ("*.eps;*.epsf", f[0].patterns);
    EXPECT_STREQ("Text", f[1].name);
    EXPECT_STREQ("*.txt", f[1].patterns);
    DisposeHandleMem(h);

    // Empty and null text both give one default record. Its pattern is "*" although its name is
    // "*.*": as a pattern, "*.*" would refuse names without a dot, such as "readme".
    for (const char *empty : {"", (const char *)nullptr}) {
        h = ParseSelectorFilter(empty);
        ASSERT_EQ((Size)sizeof(SelectorFilterRecord), GetTailleHandle(h));
        EXPECT_STREQ("*.*", ((SelectorFilterRecord *)*h)->name);
        EXPECT_STREQ("*", ((SelectorFilterRecord *)*h)->patterns);
        DisposeHandleMem(h);
    }
    // A lone bar is not empty text: it yields no records at all, not the default one.
    h = ParseSelectorFilter("|");
    EXPECT_EQ(0, GetTailleHandle(h));
    DisposeHandleMem(h);
    // Names are Mac Roman: 0x8E is e acute.
    h = ParseSelectorFilter("Caf\x8E|*.c");
    // The parsed name is UTF-8, so the single byte 0x8E comes back as the two bytes C3 A9.
    EXPECT_STREQ("Caf\xC3\xA9", ((SelectorFilterRecord *)*h)->name);
    DisposeHandleMem(h);
}

TEST(SelectorFilters, TypeFilterAndFolderModeDecideWhatIsListed)
{
    std::string folder = MakeFolder("eps");
    MakeFolder("eps/sub");
    for (const char *name : {"A.EPSF", "b.eps.txt", "c.EPS"})
        MakeFile(folder + name);
    {
        Request q(folder, kSelectorIconView, "Encapsulated PostScript|*.eps;*.epsf");
        q.r.invertedSort = 1; // folders first, names A to Z
        ASSERT_TRUE(SelectorLoadFolder(nullptr));
        // Either pattern of the list may match, in any letter case. "b.eps.txt" is left out
        // because a pattern must reach the end of the name, and "sub" is listed although it
        // matches neither.
        EXPECT_EQ((std::vector<std::string>{"sub/", "A.EPSF", "c.EPS"}), ListedNames());
        // The counts cover what is listed: two files, not the three in the folder.
        EXPECT_EQ(2u, q.r.fileCount);
        EXPECT_EQ(1u, q.r.folderCount);
    }
    {
        Request q(folder, kSelectorIconView, "");
        q.r.folderMode = 1;
        ASSERT_TRUE(SelectorLoadFolder(nullptr));
        EXPECT_EQ(std::vector<std::string>{"sub/"}, ListedNames());
    }
    {
        // The caller's file filter is asked with full paths.
        static std::vector<std::string> asked;
        // The vector is static so that a lambda without captures, which can become a plain
        // function pointer, is able to reach it. Being static it outlives the test body, hence the
        // clearing.
        asked.clear();
        Request q(folder, kSelectorIconView, "");
        q.r.fileFilterProc = [](const char *path) -> Boolean {
            asked.push_back(path);
            return strstr(path, "c.EPS") != nullptr;
        };
        ASSERT_TRUE(SelectorLoadFolder(nullptr));
        EXPECT_EQ((std::vector<std::string>{"c.EPS", "sub/"}), ListedNames()); // factory order: files first
        // Three questions for three files. The folder "sub" is listed even though the filter would
        // answer no for its path.
        EXPECT_EQ(3u, asked.size());
        EXPECT_NE(asked.end(), std::find(asked.begin(), asked.end(), folder + "A.EPSF"));
    }
}

TEST(SelectorListing, OpenedFoldersListTheirFilesAfterThemOneLevelDeeper)
{
    std::string folder = MakeFolder("outline");
    std::string sub = MakeFolder("outline/sub");
    MakeFolder("outline/closed");
    MakeFile(folder + "top.txt", 10);
    MakeFile(sub + "f.txt", 20);
    MakeFile(sub + "g.txt", 30);
    MakeFile(TestPath("outline/closed/h.txt"), 40);
    Request q(folder);
    q.r.invertedSort = 1;
    // The opened folders have to be registered before the load, which reads them to decide where
    // to descend.
    AddOpenFolder(sub.c_str());
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    EXPECT_EQ((std::vector<std::string>{"closed/", "sub/", "f.txt", "g.txt", "top.txt"}), ListedNames());
    EXPECT_EQ(0u, SelectorEntryAt(IndexOf("sub"))->depth);
    EXPECT_TRUE(SelectorEntryAt(IndexOf("sub"))->expanded);
    EXPECT_FALSE(SelectorEntryAt(IndexOf("closed"))->expanded);
    EXPECT_EQ(1u, SelectorEntryAt(IndexOf("f.txt"))->depth);
    EXPECT_EQ(0u, SelectorEntryAt(IndexOf("top.txt"))->depth);
    char path[kSelectorEntryPathBytes];
    // The path of a nested entry runs through its parent folder, and a folder's own path ends in a
    // slash.
    EXPECT_EQ(sub + "g.txt", SelectorEntryPathAt(IndexOf("g.txt"), path, 0));
    EXPECT_EQ(sub, SelectorEntryPathAt(IndexOf("sub"), path, 0));
    // 10 + 20 + 30: files in opened folders count, while the 40 bytes in "closed" do not.
    EXPECT_EQ(60u, q.r.totalSize);
    EXPECT_EQ(3u, q.r.fileCount);

    // Icon view lists the folder alone, flat.
    q.r.viewMode = kSelectorIconView;
    // "sub" is still registered as open here; the view mode alone keeps its files out.
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    EXPECT_EQ((std::vector<std::string>{"closed/", "sub/", "top.txt"}), ListedNames());
}

TEST(SelectorListing, ResumeRelistsOnlyWhenAListedNameOrDateChanged)
{
    std::string folder = MakeFolder("watch");
    std::string sub = MakeFolder("watch/sub");
    std::string closed = MakeFolder("watch/closed");
    MakeFile(folder + "a.txt", 1, 1000);
    MakeFile(folder + "b.txt", 1, 1000);
    MakeFile(sub + "f.txt", 1, 1000);
    MakeFile(closed + "h.txt", 1, 1000);
    Request q(folder);
    AddOpenFolder(sub.c_str());
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    // Gives the relistings below a selection and a focus to carry over.
    SelectorSelectOnly(nullptr, IndexOf("b.txt"));

    EXPECT_EQ("", CapturedListing([] { SelectorCheckListChanged(nullptr); }));
    SetTime(closed + "h.txt", 2000); // inside a closed folder: not listed
    EXPECT_EQ("", CapturedListing([] { SelectorCheckListChanged(nullptr); }));

    // This file lies in the opened folder, so it is listed and its date is compared.
    SetTime(sub + "f.txt", 2000);
    std::string out = CapturedListing([] { SelectorCheckListChanged(nullptr); });
    EXPECT_EQ(1u, Count(out, "List changed, recomputing\n")) << out;
    EXPECT_EQ(std::vector<std::string>{"b.txt"}, SelectedNames());
    // The focus is an index into the list, so it must point at b.txt again after the entries have
    // been rebuilt.
    EXPECT_EQ(IndexOf("b.txt"), q.r.focusIndex);
    EXPECT_EQ(2000, SelectorEntryAt(IndexOf("f.txt"))->modificationTime);
    // The relisting stored the new state: nothing more to report.
    EXPECT_EQ("", CapturedListing([] { SelectorCheckListChanged(nullptr); }));

    // A renamed file is a change too, and the selection stays on b.txt.
    ASSERT_EQ(0, rename((folder + "a.txt").c_str(), (folder + "a2.txt").c_str()));
    // Renaming leaves the file's modification time at 1000, so the name comparison has to notice
    // this one.
    out = CapturedListing([] { SelectorCheckListChanged(nullptr); });
    EXPECT_EQ(1u, Count(out, "List changed, recomputing\n"));
    EXPECT_NE(-1, IndexOf("a2.txt"));
    EXPECT_EQ(std::vector<std::string>{"b.txt"}, SelectedNames());
}

TEST(SelectorListing, FilesTheFilterHidesAreNotWatched)
{
    std::string folder = MakeFolder("hidden");
    MakeFile(folder + "a.eps", 1, 1000);
    MakeFile(folder + "b.txt", 1, 1000);
    Request q(folder, kSelectorIconView, "EPS|*.eps");
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    SetTime(folder + "b.txt", 5000);
    EXPECT_EQ("", CapturedListing([] { SelectorCheckListChanged(nullptr); }));
    // Changing the listed file shows that the silence above came from the filter and not from a
    // check that never reports.
    SetTime(folder + "a.eps", 5000);
    EXPECT_EQ("List changed, recomputing\n", CapturedListing([] { SelectorCheckListChanged(nullptr); }));
}

TEST(SelectorListing, AnEmptyFolderPathListsTheRoot)
{
    Request q("", kSelectorIconView);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    std::vector<std::string> names = ListedNames();
    // This test reads the machine's real root, so it relies on /tmp and /usr being there.
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "tmp/"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "usr/"));
    char path[kSelectorEntryPathBytes];
    EXPECT_STREQ("/usr/", SelectorEntryPathAt(IndexOf("usr"), path, 0));
}

TEST(SelectorListing, AnUnreachableFolderKeepsTheListAndSaysWhy)
{
    std::string folder = MakeFolder("keep");
    MakeFile(folder + "a.txt");
    Request q(folder, kSelectorIconView);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    // The folder is never created, so opening it fails after a good list has already been loaded.
    snprintf(q.r.folderPath, sizeof q.r.folderPath, "%s", TestPath("missing/").c_str());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SelectorLoadFolder(nullptr));
    std::string said = testing::internal::GetCapturedStderr();
    // The text after "error : " is the system's reason and is left unchecked.
    EXPECT_NE(std::string::npos, said.find("Can't select path '" + TestPath("missing/") + "' error : ")) << said;
    EXPECT_EQ(std::vector<std::string>{"a.txt"}, ListedNames());
}

TEST(SelectorNames, NewFolderNamesThatWouldLandElsewhereAreRefused)
{
    std::string folder = MakeFolder("mk");
    MakeFolder("mk/other");
    Request q(folder);
    // "other/inner" and "../up" name places whose parent exists, so an unchecked mkdir would
    // succeed there. The stat calls below confirm that nothing was created on the way to the
    // refusal.
    for (const char *bad : {"", "a:b", "a\tb", "a*b", "a?b", "a<b", "/", ".", "..", "x/y", "other/inner", "../up"})
        EXPECT_FALSE(CreateFolderNamed(bad)) << "[" << bad << "]";
    struct stat st;
    EXPECT_NE(0, stat((folder + "other/inner").c_str(), &st));
    EXPECT_NE(0, stat(TestPath("up").c_str(), &st));

    EXPECT_TRUE(CreateFolderNamed("New folder"));
    EXPECT_TRUE(DossierExiste((folder + "New folder").c_str()));
    EXPECT_FALSE(CreateFolderNamed("New folder")); // already there

    // The name tried next is a valid one, so the refusal has to come from the folder being the
    // root.
    snprintf(q.r.folderPath, sizeof q.r.folderPath, "/");
    EXPECT_FALSE(CreateFolderNamed("anything")); // never in the root
}

}  // namespace winter_selector_list_test
