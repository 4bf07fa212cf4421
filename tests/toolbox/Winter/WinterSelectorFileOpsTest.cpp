// The file selector's file operations on a real folder, without a window
// (refusals then come as diagnostic lines): duplicates and their names,
// renaming and what it refuses, new folders, the trash this platform does
// not have, and the folder handed to the desktop's file manager.
#include "SelectorTestSupport.h"

#include "Winter/WinterSelectorFileOps.h"
#include "Winter/WinterSelectorLoop.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace winter_selector_file_ops_test {

using namespace selectortest;

namespace {

std::string Read(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

SelectorFileEntry *Entry(const char *name) { return SelectorEntryAt(IndexOf(name)); }

// What an operation wrote to the standard error: its refusal, if any.
template <typename F> std::string Refusal(F f)
{
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(SelectorDuplicate, CopiesTakeTheWordCopyBeforeTheExtension)
{
    std::string top = MakeFolder("dup");
    ASSERT_TRUE(WriteFileBytes(top + "a.txt", "alpha\n", 6));
    ASSERT_TRUE(WriteFileBytes(top + "b", "\x00\x01\xFFz", 4));
    Request r(top);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    struct Case {
        const char *source, *copy;
    } cases[] = {
        {"a.txt", "a copy.txt"},
        {"a.txt", "a copy copy.txt"},
        {"b", "b copy"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(SelectorDuplicateEntry(nullptr, false, Entry(c.source))) << c.copy;
        EXPECT_EQ(Read(top + c.copy), Read(top + c.source)) << c.copy;
        EXPECT_GE(IndexOf(c.copy), 0) << c.copy << " is not listed";
    }
    EXPECT_EQ(Read(top + "b copy").size(), 4u);
    // Folders are not duplicated.
    MakeFolder("dup/sub");
    SelectorReloadFolder(nullptr);
    EXPECT_FALSE(SelectorDuplicateEntry(nullptr, true, Entry("sub")));
    EXPECT_FALSE(Exists(top + "sub copy"));
    EXPECT_EQ(r.r.fileCount, 5u);
}

TEST(SelectorDuplicate, NoFreeNameBelowTheLimitCopiesNothing)
{
    // The folder and the name are sized so that "n copy.txt" stays under
    // 960 characters of path and "n copy copy.txt" reaches it.
    std::string base = TestPath("");
    std::string folder = MakeFolder("lim");
    while (folder.size() < 720)
        folder = MakeFolder(folder.substr(base.size()) + std::string(std::min<size_t>(120, 720 - folder.size()), 'd'));
    ASSERT_LT(folder.size(), 781u);
    const size_t nameLength = 948 - folder.size();
    const std::string name(nameLength, 'n');
    ASSERT_TRUE(WriteFileBytes(folder + name + ".txt", "original", 8));
    ASSERT_TRUE(WriteFileBytes(folder + name + " copy.txt", "older copy", 10));
    ASSERT_LT((folder + name + " copy.txt").size(), 960u);
    ASSERT_GE((folder + name + " copy copy.txt").size(), 960u);
    Request r(folder);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    EXPECT_FALSE(SelectorDuplicateEntry(nullptr, false, Entry((name + ".txt").c_str())));
    EXPECT_EQ(Read(folder + name + " copy.txt"), "older copy");
    EXPECT_FALSE(Exists(folder + name + " copy copy.txt"));
}

TEST(SelectorRename, RenamesInPlaceAndRefusesWhatWouldLoseAFile)
{
    std::string top = MakeFolder("ren");
    MakeFolder("ren/sub");
    ASSERT_TRUE(WriteFileBytes(top + "song.zel", "score bytes", 11));
    ASSERT_TRUE(WriteFileBytes(top + "other.zel", "other", 5));
    Request r(top);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    // The same name does nothing and says nothing.
    EXPECT_EQ(Refusal([] { EXPECT_FALSE(SelectorRenameEntryTo(nullptr, false, Entry("song.zel"), "song.zel")); }), "");
    // Names that would replace an entry, or leave the folder.
    for (const char *name : {"sub", "other.zel", "sub/song.zel", "../song.zel", "..", "."}) {
        std::string said = Refusal([&] { EXPECT_FALSE(SelectorRenameEntryTo(nullptr, false, Entry("song.zel"), name)); });
        EXPECT_NE(said.find("Can't rename 'song.zel to '"), std::string::npos) << name << ": " << said;
        EXPECT_EQ(Read(top + "song.zel"), "score bytes") << name;
        EXPECT_EQ(Read(top + "other.zel"), "other") << name;
        EXPECT_FALSE(Exists(top + "sub/song.zel")) << name;
        EXPECT_FALSE(Exists(TestPath("song.zel"))) << name;
    }
    // The platform's rename itself never replaces, whatever was looked at
    // before it.
    EXPECT_FALSE(WinterSysRenameNoReplace((top + "song.zel").c_str(), (top + "other.zel").c_str()));
    EXPECT_EQ(Read(top + "other.zel"), "other");
    EXPECT_TRUE(SelectorRenameEntryTo(nullptr, false, Entry("song.zel"), "tune.zel"));
    EXPECT_FALSE(Exists(top + "song.zel"));
    EXPECT_EQ(Read(top + "tune.zel"), "score bytes");
    EXPECT_GE(IndexOf("tune.zel"), 0);
    EXPECT_LT(IndexOf("song.zel"), 0);
    // A renamed folder lists its own contents under its new name.
    MakeFile(top + "sub/inner.txt", 3);
    EXPECT_TRUE(SelectorRenameEntryTo(nullptr, true, Entry("sub"), "renamed"));
    char path[kSelectorEntryPathBytes];
    EXPECT_STREQ(SelectorEntryPathAt(IndexOf("renamed"), path, true), (top + "renamed/").c_str());
    EXPECT_TRUE(Exists(top + "renamed/inner.txt"));
}

TEST(SelectorNewFolder, MakesAndEntersTheFolderOrSaysWhy)
{
    std::string top = MakeFolder("nf");
    MakeFolder("nf/sub");
    MakeFile(top + "plain", 1);
    Request r(top);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    struct Refused {
        const char *name, *said;
    } refused[] = {
        {"sub", "Folder 'sub' already exists at this location"},
        {"plain", "Can't create folder 'plain'"},
        {"a/b", "Can't create folder 'a/b'"},
        {"..", "Can't create folder '..'"},
        {".", "Can't create folder '.'"},
    };
    for (const Refused &c : refused) {
        std::string said = Refusal([&] { EXPECT_FALSE(SelectorNewFolderNamed(nullptr, c.name)); });
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(std::string(r.r.folderPath), top) << c.name;
    }
    EXPECT_FALSE(Exists(top + "a"));
    EXPECT_TRUE(SelectorNewFolderNamed(nullptr, "new"));
    EXPECT_TRUE(SelectorFolderExists((top + "new").c_str()));
    EXPECT_EQ(std::string(r.r.folderPath), top + "new/");
    EXPECT_EQ(SelectorEntryCount(), 0);
}

TEST(SelectorTrash, TheTrashIsRefusedAndKeepsTheFiles)
{
    std::string top = MakeFolder("tr");
    MakeFile(top + "a.txt", 5);
    MakeFile(top + "b.txt", 5);
    Request r(top);
    r.r.multipleSelection = 1;
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    r.r.invertedSort = 1; // names from A to Z
    SelectorSortList(nullptr);
    SelectorSelectAll(nullptr);
    std::string said = Refusal([] { EXPECT_FALSE(SelectorTrashSelection(nullptr)); });
    EXPECT_NE(said.find("Can't move '" + top + "a.txt' to trash"), std::string::npos) << said;
    EXPECT_TRUE(Exists(top + "a.txt"));
    EXPECT_TRUE(Exists(top + "b.txt"));
    EXPECT_EQ(SelectorEntryCount(), 2);
    // Moving and labels are refused as well.
    r.r.allowMove = 1;
    MakeFolder("tr/into");
    EXPECT_FALSE(SelectorMoveSelection(nullptr, (top + "into/").c_str()));
    EXPECT_TRUE(Exists(top + "a.txt"));
    EXPECT_FALSE(SelectorSetColorLabel(Entry("a.txt"), 3));
    EXPECT_EQ(Entry("a.txt")->colorLabel, 0u);
}

TEST(SelectorShowInSystem, TheDesktopOpensTheEntrysFolder)
{
    std::string top = MakeFolder("show");
    MakeFile(top + "tune.zel", 5);
    // A logging xdg-open first on the PATH.
    std::string stubs = MakeFolder("stubs");
    std::string log = TestPath("opened.log");
    std::ofstream(stubs + "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << log << "'\n";
    chmod((stubs + "xdg-open").c_str(), 0755);
    setenv("PATH", (stubs + ":" + getenv("PATH")).c_str(), 1);
    Request r(top);
    ASSERT_TRUE(SelectorLoadFolder(nullptr));
    EXPECT_TRUE(SelectorShowInSystem(Entry("tune.zel")));
    for (int i = 0; i < 100 && Read(log).empty(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Read(log), top + "\n");
}

}  // namespace winter_selector_file_ops_test
