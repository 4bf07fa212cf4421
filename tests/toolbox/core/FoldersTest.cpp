// Folders, documents and system queries: path joining, making folders
// level by level, Gestalt, the portable marker, and documents handed to
// the desktop opener as one argument.
#include "Folders.h"
#include "Paths.h"
#include "TestSupport.h"
#include "WinterSysStartup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace folders_test {

namespace {

std::string Slurp(const std::string &path)
{
    auto b = ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

// Puts a fake xdg-open in front of the search path and returns the path of its log. The script
// writes each argument on its own line, so an argument split at a space or a quote would show up
// as extra lines. The changed PATH stays in force for the rest of the process.
std::string StubOpener()
{
    std::string bin = TestPath("bin");
    mkdir(bin.c_str(), 0700);
    std::string log = TestPath("xdg-open.log");
    std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\n";
    WriteFileBytes(bin + "/xdg-open", script.data(), script.size());
    // The script needs its execute bit to be found and run through PATH.
    chmod((bin + "/xdg-open").c_str(), 0700);
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    return log;
}

TEST(Folders, AddPathKeepsOneSeparatorBetweenAndAfter)
{
    char p[64] = "/a";
    char *end = TeloAddPath(p, "b");
    EXPECT_STREQ(p, "/a/b/");
    // The returned pointer stands on the terminator, 5 characters into "/a/b/", ready for more
    // text to be appended.
    EXPECT_EQ(*end, 0);
    EXPECT_EQ(end, p + 5);
    // Separators already present on either part are not doubled.
    char q[64] = "/a/";
    TeloAddPath(q, "b/");
    EXPECT_STREQ(q, "/a/b/");
}

TEST(Folders, RecursiveMkDirMakesEachMissingLevel)
{
    std::string base = TestPath("");
    // The relative path used below is resolved against the current folder, so the test moves into
    // its own folder first.
    ASSERT_EQ(chdir(base.c_str()), 0);
    EXPECT_TRUE(TeloRecursiveMkDir((base + "x/y/z").c_str()));
    EXPECT_TRUE(DossierExiste((base + "x/y/z").c_str()));
    EXPECT_TRUE(TeloRecursiveMkDir((base + "x/y/z").c_str())) << "an existing path is fine";
    EXPECT_TRUE(TeloRecursiveMkDir("rel/one/two"));
    EXPECT_TRUE(DossierExiste((base + "rel/one/two").c_str())) << "relative to the folder current at the call";
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd) + "/", base) << "the current folder is restored";
    // A regular file standing where a folder level is needed makes the call fail.
    ASSERT_TRUE(WriteFileBytes(base + "file", "x", 1));
    EXPECT_FALSE(TeloRecursiveMkDir((base + "file/sub").c_str()));
}

// Application hook that knows a single selector. For others it returns the error and leaves the
// answer untouched, as Gestalt itself does below.
OSErr AppGestalt(OSType selector, int32_t *answer)
{
    if (selector != TELO_FOURCC('b', 'r', 'e', 'v'))
        return gestaltUndefSelectorErr;
    *answer = 42;
    return noErr;
}

TEST(Folders, GestaltTableAndHook)
{
    struct {
        OSType selector;
        int32_t answer;
    } known[] = {{1, 1}, {3, 10}, {TELO_FOURCC('a', 'p', 'v', 'r'), 512}, {TELO_FOURCC('c', 'b', 'o', 'n'), 320},
                 {TELO_FOURCC('d', 'r', 'a', 'g'), 0}, {TELO_FOURCC('q', 'd', 't', 'f'), 4}, {TELO_FOURCC('s', 'y', 's', 'v'), 0x999}};
    for (auto &k : known) {
        // Starting from -1 tells a written answer of 0, as for 'drag', from an answer that was
        // never written.
        int32_t a = -1;
        EXPECT_EQ(Gestalt(k.selector, &a), noErr);
        EXPECT_EQ(a, k.answer);
    }
    int32_t a = -1;
    EXPECT_EQ(Gestalt(TELO_FOURCC('b', 'r', 'e', 'v'), &a), gestaltUndefSelectorErr);
    EXPECT_EQ(a, -1);
    // With the hook installed, the selector refused just above is answered by AppGestalt.
    TeloTraiteGestalt = AppGestalt;
    EXPECT_EQ(Gestalt(TELO_FOURCC('b', 'r', 'e', 'v'), &a), noErr);
    EXPECT_EQ(a, 42);
    // The hook is global, so it is removed before other tests call Gestalt.
    TeloTraiteGestalt = nullptr;
}

TEST(Folders, PortableMarkerTextLosesItsLineEnd)
{
    std::string app = TestPath("app/");
    mkdir(app.c_str(), 0700);
    // The marker is looked for in the folder of this application path, which is why portable.txt
    // is written beside it.
    SystemDependantSetAppFileName((app + "brevano").c_str());
    EXPECT_FALSE(TeloGetPortable());
    // The 15 bytes are 12 of path, a space, and the CR LF pair; the space is trimmed along with
    // the line end.
    ASSERT_TRUE(WriteFileBytes(app + "portable.txt", "/media/stick \r\n", 15));
    // The marker is read by this call, so a file added later has no effect until it runs.
    TeloCheckPortable();
    EXPECT_TRUE(TeloGetPortable());
    EXPECT_STREQ(TeloGetPortableText(), "/media/stick");
}

TEST(Folders, DocumentsAndFoldersGoToTheOpenerAsOneArgument)
{
    std::string log = StubOpener();
    // The two calls report in opposite senses here: false from TeloOpenDocument, true from
    // TeloShowInFolder. The log shows that all three requests reached the opener.
    EXPECT_FALSE(TeloOpenDocument("/home/u/my song's \"best\".zel"));
    // A file path is cut back to its folder, "/home/u/scores/", while a path that already ends in
    // a slash is passed as it is.
    EXPECT_TRUE(TeloShowInFolder("/home/u/scores/a b.zel"));
    EXPECT_TRUE(TeloShowInFolder("/home/u/"));
    EXPECT_EQ(Slurp(log), "/home/u/my song's \"best\".zel\n/home/u/scores/\n/home/u/\n");
}

TEST(Folders, RenameStaysInTheFilesFolder)
{
    std::string dir = TestPath("ren/");
    mkdir(dir.c_str(), 0700);
    ASSERT_TRUE(WriteFileBytes(dir + "old.zel", "x", 1));
    // The new name is a bare file name; the folder comes from the old path.
    EXPECT_EQ(Rename((dir + "old.zel").c_str(), 0, "new.zel"), noErr);
    EXPECT_TRUE(FichierExiste((dir + "new.zel").c_str()));
    // The first rename took old.zel away, so the second finds no file.
    EXPECT_EQ(Rename((dir + "old.zel").c_str(), 0, "again.zel"), fnfErr);
}

} // namespace

}  // namespace folders_test
