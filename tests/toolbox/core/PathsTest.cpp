// Folder reference numbers, the current folder and its saving, and the
// small name and file helpers.
#include "AllocationFailures.h"
#include "Paths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace paths_test {

namespace {

// Runs the path functions on real directories below the test path and checks the effect with
// getcwd. Cwd gives the folder without a final separator, except for the root, while Dir returns
// its name with one, so many checks compare Cwd() + "/". The current folder belongs to the whole
// process and outlives a test, so the tests that depend on it call chdir first.
std::string Cwd()
{
    char b[1024];
    return getcwd(b, sizeof b) ? std::string(b) : std::string();
}

// The result of mkdir is ignored, so a folder that already exists will do. Parents are not
// created: "base" has to be made before "base/x".
std::string Dir(const std::string &leaf)
{
    std::string d = TestPath(leaf);
    mkdir(d.c_str(), 0700);
    return d + "/";
}

TEST(Paths, FolderNumbersAreStableAndCaseSensitive)
{
    std::string a = Dir("Music"), b = Dir("music");
    int32_t ra = RegisterFolderPath(a.c_str());
    EXPECT_GT(ra, 0);
    EXPECT_EQ(RegisterFolderPath(a.c_str()), ra);
    int32_t rb = RegisterFolderPath(b.c_str());
    EXPECT_NE(rb, ra) << "folders whose names differ only in case are different folders";
    EXPECT_STREQ(TeloFindPathNameFromID(rb), b.c_str());
    char buf[800];
    EXPECT_TRUE(TeloGetNomChemin(ra, buf));
    EXPECT_STREQ(buf, a.c_str());
    // The buffer still holds the first folder's path here, so the empty string shows that a failed
    // lookup clears it.
    EXPECT_FALSE(TeloGetNomChemin(100000, buf));
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(TeloFindPathNameFromID(0), nullptr);
}

// Memory running out at any step of a registration gives no number and
// leaves every number given so far, and the count, as they were.
TEST(Paths, RegistrationFailsWholeWhenMemoryRunsOut)
{
    std::vector<std::pair<int32_t, std::string>> known;
    for (const char *leaf : {"a", "b", "c"}) {
        std::string d = Dir(leaf);
        known.push_back({RegisterFolderPath(d.c_str()), d});
    }
    // New folders get consecutive numbers. If "c" got 3, the two rounds below must give 4 and 5,
    // and "later" 6, however many attempts failed in between.
    int32_t next = known.back().first + 1;
    // Memory failing from one request on, then failing once only.
    for (int32_t failing : {kEveryLaterAllocation, kOnlyTheKth}) {
        // Each round needs a folder not registered before, because a known one just gets its old
        // number back.
        const std::string fresh = Dir("fresh" + std::to_string(failing));
        // Neither 0 nor a folder number, so a value left from here cannot pass for a result.
        int32_t ref = -1;
        int runs = ForEachAllocationFailure(
            [&] { ref = RegisterFolderPath(fresh.c_str()); },
            [&](int k, bool reached) {
                for (auto &p : known)
                    EXPECT_STREQ(TeloFindPathNameFromID(p.first), p.second.c_str()) << k;
                // Zero means the registration was refused, which is allowed only if the failing
                // request was reached, and the number must then still be free. Any other result
                // has to be exactly the next number.
                if (ref == 0) {
                    EXPECT_TRUE(reached) << k;
                    EXPECT_EQ(TeloFindPathNameFromID(next), nullptr) << k;
                } else {
                    EXPECT_EQ(ref, next) << k;
                    EXPECT_STREQ(TeloFindPathNameFromID(next), fresh.c_str()) << k;
                }
            },
            failing);
        EXPECT_GT(runs, 1) << "registration allocates";
        // Holds whether or not the last run registered the folder: a known folder keeps its
        // number, and a new one takes the next.
        EXPECT_EQ(RegisterFolderPath(fresh.c_str()), next);
        known.push_back({next++, fresh});
    }
    EXPECT_EQ(RegisterFolderPath(Dir("later").c_str()), next);
    EXPECT_EQ(TeloFindPathNameFromID(next + 1), nullptr);
}

TEST(Paths, GetVolAndSetVol)
{
    ASSERT_EQ(chdir("/"), 0);
    char name[800];
    int16_t vol = 0;
    EXPECT_EQ(GetVol(name, &vol), noErr);
    EXPECT_STREQ(name, "/") << "the root gets no second separator";
    EXPECT_EQ(vol, RegisterFolderPath("/"));

    std::string base = Dir("base");
    Dir("base/x");
    Dir("base/x/y");
    ASSERT_EQ(chdir(base.c_str()), 0);
    EXPECT_EQ(SetVol("x", 0), noErr);
    EXPECT_EQ(Cwd(), base + "x");

    int32_t ref = RegisterFolderPath(base.c_str());
    // Away from the base folder, "x/y" can be found only through the folder number.
    ASSERT_EQ(chdir("/"), 0);
    VolParamBlock pb = {ref, 0, const_cast<char *>("x/y")};
    EXPECT_EQ(PBHSetVol(&pb, 0), noErr);
    EXPECT_EQ(Cwd(), base + "x/y");

    // A name beginning with the separator is absolute even with a folder.
    std::string abs = TestPath("base/x");
    VolParamBlock pa = {ref, 0, const_cast<char *>(abs.c_str())};
    EXPECT_EQ(PBHSetVol(&pa, 0), noErr);
    EXPECT_EQ(Cwd(), abs);

    VolParamBlock bad = {99999, 0, nullptr};
    EXPECT_EQ(PBHSetVol(&bad, 0), kTeloBadFolderErr);
    EXPECT_EQ(FixeVolPath(0, 0), noErr);
    EXPECT_EQ(Cwd(), abs) << "reference 0 changes nothing";
    std::string longName(790, 'a');
    EXPECT_EQ(SetVol(longName.c_str(), 0), kTeloNameTooLongErr);

    // UTF-8 names are used as they stand.
    std::string accented = Dir("Partitions \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(SetVol(accented.c_str(), 0), noErr);
    EXPECT_EQ(Cwd() + "/", accented);
    char read[800];
    GetVol(read, nullptr);
    EXPECT_STREQ(read, accented.c_str());
}

TEST(Paths, SavedFoldersComeBack)
{
    std::string one = Dir("one"), two = Dir("two");
    ASSERT_EQ(chdir(one.c_str()), 0);
    PushPath("outer");
    ASSERT_EQ(chdir(two.c_str()), 0);
    PushPath("inner");
    ASSERT_EQ(chdir("/"), 0);
    PopPath("inner");
    EXPECT_EQ(Cwd() + "/", two);
    // This pops the entry that "outer" pushed, so the saved folders come back last in, first out,
    // whatever the label.
    PopPath("not the pusher");
    EXPECT_EQ(Cwd() + "/", one) << "a mismatched label is reported and the pop still happens";
    PopPath("empty");
    EXPECT_EQ(Cwd() + "/", one);

    // A push that memory refuses is matched by a pop that does nothing:
    // the enclosing push keeps its entry.
    PushPath("outer");
    ASSERT_EQ(chdir(two.c_str()), 0);
    // Allocation fails for this one push and works again before the pop; the error box is switched
    // off for the same stretch.
    WinterSysFailAllocations(0, 1 << 30);
    TeloSetMemErrorBox(0);
    PushPath("refused");
    WinterSysFailAllocations(0, 0);
    TeloSetMemErrorBox(1);
    // Had this pop taken the entry of "outer", the current folder would now be the first one, and
    // the pop after it would find nothing.
    PopPath("refused");
    EXPECT_EQ(Cwd() + "/", two);
    PopPath("outer");
    EXPECT_EQ(Cwd() + "/", one);

    PreservePath();
    ASSERT_EQ(chdir("/"), 0);
    RestorePath();
    EXPECT_EQ(Cwd() + "/", one);
    // Leaves the restored folder again, so that a second restore that still acted would show.
    ASSERT_EQ(chdir("/"), 0);
    RestorePath();
    EXPECT_EQ(Cwd(), "/") << "a second restore changes nothing";
}

TEST(Paths, DirCreateAndFixeChemin)
{
    std::string base = Dir("make");
    int32_t ref = RegisterFolderPath(base.c_str());
    ASSERT_EQ(chdir("/"), 0);
    // A marker: DirCreate succeeds without writing to this argument.
    int32_t created = -7;
    EXPECT_EQ(DirCreate(0, ref, "a/b", &created), noErr);
    EXPECT_EQ(created, -7);
    EXPECT_EQ(Cwd(), "/");
    EXPECT_TRUE(DossierExiste((base + "a/b").c_str()));
    EXPECT_EQ(DirCreate(0, 99999, "c", &created), kTeloBadFolderErr);

    EXPECT_EQ(FixeChemin(ref, "a/b"), noErr);
    EXPECT_EQ(Cwd(), base + "a/b");
    EXPECT_EQ(FixeChemin(0, std::string(779, 'x').c_str()), memFullErr);
}

TEST(Paths, NamesSplit)
{
    char folder[800], name[800], base[800], ext[800];
    struct {
        const char *path, *folder, *name;
    } paths[] = {{"/a/b/c.zel", "/a/b", "c.zel"}, {"/c", "", "c"}, {"plain", "", "plain"}, {"x", "", ""}};
    for (auto &c : paths) {
        SepareCheminEtNom(c.path, folder, name);
        EXPECT_STREQ(folder, c.folder) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
    }
    // The split is at the last dot, and the dot itself goes into neither part.
    SplitFileName("score.v2.zel", base, ext);
    EXPECT_STREQ(base, "score.v2");
    EXPECT_STREQ(ext, "zel");
    SplitFileName("README", base, ext);
    EXPECT_STREQ(base, "README");
    EXPECT_STREQ(ext, "");
    std::string longExt = "a." + std::string(250, 'e');
    SplitFileName(longExt.c_str(), base, ext);
    EXPECT_STREQ(ext, "");
    // For the same 250-character extension SplitFileName gives an empty string, while this
    // function returns it whole, so its caller's buffer must have room.
    SepareNomEtExtension(longExt.c_str(), base, ext);
    EXPECT_EQ(strlen(ext), 250u);
    char colons[] = "a:b::c";
    CarboniseSupprimeDeuxPointsNomPathSimple(colons);
    EXPECT_STREQ(colons, "abc");
}

TEST(Paths, FileHelpers)
{
    std::string dir = Dir("files");
    ASSERT_TRUE(WriteFileBytes(dir + "Data.Bin", "12345", 5));
    // Unlike folder numbers, opening a file disregards the case of its name: "data.bin" finds
    // "Data.Bin".
    FILE *f = Telofopen((dir + "data.bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    Handle h = TeloReadFileDansHandle((dir + "DATA.BIN").c_str());
    ASSERT_NE(h, nullptr);
    // The length is given explicitly, so the check does not count on a terminating zero after the
    // file's bytes.
    EXPECT_EQ(std::string(*h, 5), "12345");
    EXPECT_EQ(TeloReadFileDansHandle((dir + "none").c_str()), nullptr);
    EXPECT_EQ(TeloGetFileSize((dir + "Data.Bin").c_str()), 5);
    EXPECT_EQ(TeloGetFileSize((dir + "none").c_str()), -1);
    // The constant is added to the file's time, and a missing file gives the constant alone. A
    // nonzero result therefore does not prove that the file exists.
    EXPECT_EQ(GetFileModifiedTime((dir + "none").c_str()), 2082844800u);
    EXPECT_EQ(GetFileModifiedTime((dir + "Data.Bin").c_str()), (uint32_t)TeloGetFileTime((dir + "Data.Bin").c_str()) + 2082844800u);
    EXPECT_TRUE(TeloSetFileLength((dir + "Data.Bin").c_str(), 2));
    EXPECT_EQ(TeloGetFileSize((dir + "Data.Bin").c_str()), 2);
    EXPECT_EQ(RenommeFichier((dir + "Data.Bin").c_str(), (dir + "moved").c_str()), 0);
    EXPECT_EQ(SupprimeFichier((dir + "moved").c_str()), 0);
    EXPECT_FALSE(FichierExiste((dir + "moved").c_str()));
    EXPECT_TRUE(DossierExiste(dir.c_str()));
}

} // namespace

}  // namespace paths_test
