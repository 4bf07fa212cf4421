// The file selector's change of folder and its history, over real folders
// without a window: ".." and the root, Back and Forward walking the visited
// folders in order and restoring the entry last chosen, the history's
// limit, a folder that cannot be listed; and the path bar's segments laid
// out in a bar too narrow for them.
#include "SelectorTestSupport.h"

#include "Winter/WinterSelectorPathBar.h"
#include "Winter/WinterSelectorSort.h"

namespace winter_selector_path_bar_test {

using namespace selectortest;

namespace {

// Each test starts and ends with an empty history, as every run does.
struct History {
    History() { DisposeHistory(); }
    ~History() { DisposeHistory(); }
};

std::string Current() { return InSelData->folderPath; }

} // namespace

TEST(SelectorGoTo, DotDotGoesToTheParentAndStopsAtTheRoot)
{
    History h;
    const std::string user = MakeFolder("home/user");
    const std::string home = MakeFolder("home");
    struct Case {
        std::string from, text, to;
        bool relative;
    } cases[] = {
        {user, "..", home, true},
        {user.substr(0, user.size() - 1), "..", home, true}, // without the final "/"
        {"/", "..", "/", true},
        {home, "user", user, true},
        {"/", home.substr(0, home.size() - 1), home, false}, // a full path gets its "/"
    };
    for (const Case &c : cases) {
        Request q(c.from);
        EXPECT_TRUE(SelectorGoTo(nullptr, 0, c.text.c_str(), c.relative, false)) << c.from << " " << c.text;
        EXPECT_EQ(Current(), c.to) << c.from << " " << c.text;
    }
    // The root segment goes by the drive's name; without such a drive the
    // text is the path.
    Request q(user);
    EXPECT_TRUE(SelectorGoTo(nullptr, 1, "/", false, true));
    EXPECT_EQ(Current(), "/");
}

TEST(SelectorHistory, BackAndForwardWalkTheVisitedFoldersInOrder)
{
    History h;
    const std::string start = MakeFolder("walk");
    const std::string sub = MakeFolder("walk/sub");
    const std::string deep = MakeFolder("walk/sub/deep");
    MakeFile(start + "a.txt");
    MakeFile(deep + "x.txt");
    Request q(start);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    EXPECT_FALSE(CanGoBack());
    EXPECT_FALSE(CanGoForward());

    SelectorSelectOnly(nullptr, IndexOf("sub"));
    ASSERT_TRUE(SelectorGoTo(nullptr, 0, "sub", true, true));
    SelectorSelectOnly(nullptr, IndexOf("deep"));
    ASSERT_TRUE(SelectorGoTo(nullptr, 0, deep.c_str(), false, true));
    EXPECT_TRUE(CanGoBack());
    EXPECT_FALSE(CanGoForward());

    HistoryBack(nullptr);
    EXPECT_EQ(Current(), sub);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"deep"}) << "the entry left from is chosen again";
    HistoryBack(nullptr);
    EXPECT_EQ(Current(), start);
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"sub"});
    EXPECT_FALSE(CanGoBack()) << "the folder the run started in is the first";
    HistoryBack(nullptr);
    EXPECT_EQ(Current(), start);

    HistoryForward(nullptr);
    EXPECT_EQ(Current(), sub);
    HistoryForward(nullptr);
    EXPECT_EQ(Current(), deep);
    EXPECT_FALSE(CanGoForward());
    EXPECT_EQ(HistoryCount(), 3);

    // A new folder reached from the middle of the history replaces what
    // lay ahead.
    HistoryBack(nullptr);
    HistoryBack(nullptr);
    ASSERT_TRUE(SelectorGoTo(nullptr, 0, "..", true, true));
    EXPECT_FALSE(CanGoForward());
    EXPECT_EQ(HistoryCount(), 2);
    HistoryBack(nullptr);
    EXPECT_EQ(Current(), start);

    // The next run starts with nothing to go back or forward to.
    DisposeHistory();
    EXPECT_FALSE(CanGoBack());
    EXPECT_FALSE(CanGoForward());
}

TEST(SelectorHistory, AFolderThatCannotBeListedLeavesThePreviousOneCurrent)
{
    History h;
    const std::string start = MakeFolder("kept");
    Request q(start);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SelectorGoTo(nullptr, 0, (start + "missing").c_str(), false, true));
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Current(), start);
    EXPECT_FALSE(CanGoForward());
    EXPECT_FALSE(CanGoBack()) << "the folder not reached is not in the history";
}

TEST(SelectorHistory, TheThirtyThirdFolderDropsTheOldest)
{
    History h;
    Request q("/");
    for (int i = 0; i < 33; i++)
        AddHistory(("/f" + std::to_string(i) + "/").c_str(), i, -1);
    ASSERT_EQ(HistoryCount(), 32);
    EXPECT_STREQ(HistoryPathAt(0), "/f1/");
    EXPECT_STREQ(HistoryPathAt(31), "/f32/");
    EXPECT_EQ(HistoryIndex(), 31);
    EXPECT_TRUE(CanGoBack());
    EXPECT_FALSE(CanGoForward());
}

TEST(SelectorPathBar, SegmentsAreTheRootThenEachFolder)
{
    const Rect wide = {0, 0, 20, 2000};
    int32_t n = 0;
    Handle h = BuildPathSegments("/home/user/music/", &wide, &n);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(n, 4);
    const PathSegment *s = (const PathSegment *)*h;
    const char *names[] = {"Root", "home", "user", "music"};
    const char *paths[] = {"/", "/home", "/home/user", "/home/user/music"};
    for (int i = 0; i < 4; i++) {
        EXPECT_STREQ(s[i].name, names[i]);
        EXPECT_STREQ(s[i].path, paths[i]);
        EXPECT_FALSE(EmptyRect(&s[i].rect)) << i;
    }
    EXPECT_EQ(s[0].rect.left, 3);
    EXPECT_EQ(s[1].rect.left, s[0].rect.right + 6);
    DisposeHandleMem(h);
}

TEST(SelectorPathBar, ANarrowBarDropsTheRootFirstAndKeepsTheLastTwo)
{
    // Root, home, user, music, scores, each 40 wide: 46 a segment with its gap.
    auto layout = [](int16_t right, bool rtl) {
        std::vector<PathSegment> s(5);
        for (auto &x : s) {
            memset(&x, 0, sizeof x);
            x.width = 40;
        }
        const Rect bar = {0, 0, 20, right};
        LayoutPathSegments(s.data(), 5, &bar, rtl);
        std::vector<int> lefts;
        for (auto &x : s)
            lefts.push_back(EmptyRect(&x.rect) ? -1 : x.rect.left);
        return std::make_pair(lefts, s);
    };
    // Wide enough for all: 5 × 46 = 230 < 3 + 234.
    EXPECT_EQ(layout(237, false).first, (std::vector<int>{3, 49, 95, 141, 187}));
    // One short: the root goes first, the rest start at the left.
    EXPECT_EQ(layout(230, false).first, (std::vector<int>{-1, 3, 49, 95, 141}));
    // Room for two only.
    EXPECT_EQ(layout(100, false).first, (std::vector<int>{-1, -1, -1, 3, 49}));
    // Less than two fit: the one before last gets what the last leaves,
    // at least 20 pixels.
    auto narrow = layout(60, false);
    EXPECT_EQ(narrow.first, (std::vector<int>{-1, -1, -1, 3, 29}));
    EXPECT_EQ(narrow.second[3].rect.right - narrow.second[3].rect.left, 20);
    // Right to left: mirrored inside the bar.
    auto mirrored = layout(237, true);
    EXPECT_EQ(mirrored.second[0].rect.right, 237 - 3);
    EXPECT_EQ(mirrored.second[4].rect.left, 237 - 187 - 40);
}

}  // namespace winter_selector_path_bar_test
