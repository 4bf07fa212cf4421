// Standard File entry points over the selector (which answers "cancelled"
// for now), wildcards, extensions, the directory search and the private
// temporary folder.
#include "ColorManager.h"
#include "Memory.h"
#include "Paths.h"
#include "PixelTestSupport.h"
#include "StandardFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace standard_file_test {

namespace {

TEST(StandardFile, WildcardsFollowTheMatcherRules)
{
    // Letter case is ignored on both sides. "*.*" does not ask for a dot, since "a" passes, yet it
    // refuses a name that starts with one. "?" stands for exactly one character, so "ac" fails
    // "A?C".
    struct {
        const char *name, *pattern;
        bool match;
    } cases[] = {
        {".profile", "*.*", false}, {"a", "*.*", true},   {"abc", "A?C", true},
        {"aXc", "A?C", true},      {"ac", "A?C", false},  {"song.ZEL", "*.zel", true},
        {"song.zel.bak", "*.zel", false}, {"x", "x*", true},
    };
    for (auto &c : cases)
        EXPECT_EQ(TeloMatchWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    // The dot is part of the test: neither a bare "zel" nor "scorezel" counts as having the
    // extension.
    EXPECT_TRUE(HasFileExtension("score.ZEL", "zel"));
    EXPECT_FALSE(HasFileExtension("zel", "zel"));
    EXPECT_FALSE(HasFileExtension("scorezel", "zel"));
}

TEST(StandardFile, DirectorySearchListsEveryKindOfEntry)
{
    std::string dir = TestPath("search/");
    mkdir(dir.c_str(), 0700);
    mkdir((dir + "folder").c_str(), 0700);
    ASSERT_TRUE(WriteFileBytes(dir + "a.zel", "x", 1));
    TeloFindFileRec rec;
    // Must be set before the first call, which checks it and ends the process on a mismatch.
    rec.recordSize = kTeloFindFileRecordSize;
    // A set, because a directory gives its entries in no fixed order.
    std::set<std::string> seen;
    // Each step overwrites the record, so the name is copied out before the next call.
    for (bool more = TeloFindFirstFile((dir + "*.*").c_str(), &rec); more; more = TeloFindNextFile(&rec))
        seen.insert(rec.name);
    TeloFindClose(&rec);
    EXPECT_EQ(seen, (std::set<std::string>{"a.zel", "folder"}));
}

TEST(StandardFileDeathTest, SearchRecordOfTheWrongSizeStopsTheProcess)
{
    TeloFindFileRec rec;
    rec.recordSize = 280;
    // The exit happens in a child process, so the test run survives it; the text is matched
    // against stderr, spelling included.
    EXPECT_EXIT(TeloFindFirstFile("*.*", &rec), ::testing::ExitedWithCode(255), "bad alignement");
}

TEST(StandardFile, SelectorAnswersCancelled)
{
    SFReply reply;
    // Filled with junk so that the zero and the empty name below can only come from the call.
    memset(&reply, 0xAA, sizeof reply);
    Point where = {0, 0};
    SFGetFile(where, "Open a score|Scores|*.zel|", &reply, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(reply.good, 0);
    EXPECT_STREQ(reply.fName, "");
    // Filled again, or the zero left by SFGetFile would satisfy the next check.
    memset(&reply, 0xAA, sizeof reply);
    SFPutFile(where, "Save", "untitled.zel", nullptr, &reply, 1, nullptr, nullptr);
    EXPECT_EQ(reply.good, 0);
    char path[1024] = "unchanged";
    EXPECT_FALSE(TeloSelectFolder("Choose", path, 0, nullptr, nullptr));
    EXPECT_STREQ(path, "unchanged");
    EXPECT_EQ(SFGetFileAsList("Open", 0), nullptr);
    EXPECT_EQ(TeloGetMultipleFiles(where, "Open", "|", 0, nullptr, nullptr, nullptr), nullptr);
}

TEST(StandardFile, TemporaryFolderIsPrivateAndCanBeForced)
{
    ASSERT_EQ(TeloSetPathTmp(), noErr);
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string tmp = cwd;
    // rfind at position 0 is a "starts with" test; the added slash demands a folder inside TMPDIR,
    // not TMPDIR itself.
    EXPECT_EQ(tmp.rfind(std::string(getenv("TMPDIR")) + "/", 0), 0u) << tmp;
    struct stat st;
    ASSERT_EQ(stat(cwd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::string forced = TestPath("forced/");
    mkdir(forced.c_str(), 0700);
    TeloForcePathTmp(kTeloVolume, RegisterFolderPath(forced.c_str()));
    ASSERT_EQ(TeloSetPathTmp(), noErr);
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // getcwd gives no trailing slash, while the forced path has one.
    EXPECT_EQ(std::string(cwd) + "/", forced);
}

} // namespace

// A small icon is drawn in black where its bits are set and leaves the rest
// of its square alone; an index outside the list draws nothing, and the
// port's own colours and modes come back afterwards.
TEST(StandardFile, SmallIconsDrawTheirBitsInBlackAndRestoreThePort)
{
    StartPixelTests();
    GrafPort *port = NewOffscreen(20, 20);
    _SetPort(port);
    const Px green = {30, 200, 10, 255};
    Fill(port, green);
    // Red and mode 3 make a missed restore visible, and a plot in the port's own colour would show
    // red instead of black.
    const RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    port->txMode = 3;

    // Icon 0 all set, icon 1 a diagonal: row y holds only bit y.
    Handle list = NewHandleMemClear(64, TELO_FOURCC('t', 'e', 's', 't'));
    memset(*list, 0xFF, 32);
    // Two bytes a row, after the 32 of icon 0: row 10 sets 0x20 in byte 32 + 20 + 1 = 53.
    for (int y = 0; y < 16; y++)
        (*list)[32 + y * 2 + y / 8] = (char)(0x80 >> (y % 8));
    // Larger than the icon on purpose: the plot stays 16 by 16 from (2, 3), so the diagonal ends
    // at (17, 18) and (18, 19) stays green.
    Rect at = R(2, 3, 40, 40);
    TeloPlotSicn(list, 1, &at);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(Get(port, x, y), (x - 2 == y - 3 && x >= 2 && x < 18 ? Px{0, 0, 0, 255} : green))
                << x << "," << y;

    // Wipes the diagonal, whose first pixel is the one checked below. The 64 bytes hold icons 0
    // and 1, so 2 is the first index past the end.
    Fill(port, green);
    TeloPlotSicn(list, 2, &at);
    TeloPlotSicn(list, -1, &at);
    EXPECT_EQ(Get(port, 2, 3), green);

    RGBColor fg;
    GetForeColor(&fg);
    EXPECT_EQ(fg.red, 0xFFFF);
    EXPECT_EQ(fg.green, 0);
    EXPECT_EQ(port->txMode, 3);
    DisposeHandleMem(list);
    // Detached first, so that the current port is not one already closed.
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
}

}  // namespace standard_file_test
