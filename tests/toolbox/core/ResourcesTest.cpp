// Resource files: the stored format byte for byte, the chain of open
// files and its lookups, editing round trips, and damaged files refused
// without touching what is on disk.
#include "AllocationFailures.h"
#include "BitmapFonts.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "ResourceFileFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace resources_test {

namespace {

const ResType kSTR = TELO_FOURCC('S', 'T', 'R', ' ');
const ResType kTEXT = TELO_FOURCC('T', 'E', 'X', 'T');
typedef std::vector<unsigned char> Bytes;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
    }

    static Handle Data(const std::string &s)
    {
        Handle h = NewHandleMem((Size)s.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, s.data(), s.size());
        return h;
    }

    static std::string Text(Handle h)
    {
        return h ? std::string(*h, (size_t)GetTailleHandle(h)) : std::string("<null>");
    }

    // The names in the scratch folder, sorted: what an update leaves behind.
    static std::vector<std::string> FolderEntries()
    {
        std::vector<std::string> names;
        if (DIR *d = opendir(TestPath("").c_str())) {
            while (dirent *e = readdir(d))
                if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
                    names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A file holding the given 'STR ' resources, written through the
    // manager and closed again.
    static void MakeFile(const char *name, const std::vector<std::pair<int16_t, std::string>> &items)
    {
        CreateResFile(name);
        ASSERT_EQ(ResError(), noErr);
        int16_t ref = OpenResFile(name);
        ASSERT_GT(ref, 0);
        for (auto &it : items)
            AddResource(Data(it.second), kSTR, it.first, ("n" + std::to_string(it.first)).c_str());
        CloseResFile(ref);
        ASSERT_EQ(ResError(), noErr);
    }
};

// The empty file: 256-byte header (data at 0x100, map at 0x100, data
// length 0, map length 0x1E, "Telo", zeros) and 32 map bytes: 24 zeros,
// type list at 0x1C, names at 0x1E, type count 0xFFFF, two zeros.
TEST_F(ResourcesTest, CreateResFileWritesTheEmptyFile)
{
    CreateResFile("Empty.rsr");
    ASSERT_EQ(ResError(), noErr);
    Bytes b = ReadFileBytes(TestPath("Empty.rsr"));
    Bytes want(288, 0);
    const unsigned char head[] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x1E, 'T', 'e', 'l', 'o'};
    memcpy(want.data(), head, sizeof head);
    const unsigned char map[] = {0x00, 0x1C, 0x00, 0x1E, 0xFF, 0xFF, 0x00, 0x00};
    memcpy(want.data() + 256 + 24, map, sizeof map);
    EXPECT_EQ(b, want);

    int16_t ref = OpenResFile("Empty.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Count1Types(), 0);
    CloseResFile(ref);
}

// Opening or closing a file can change which strike suits the cached
// font, so both forget it; a failed open leaves it alone.
TEST_F(ResourcesTest, OpeningAndClosingForgetTheCachedFont)
{
    MakeFile("Fonts.rsr", {{1, "one"}});
    fonteAct.font = 3;
    EXPECT_EQ(OpenResFile("Missing.rsr"), -1);
    EXPECT_EQ(fonteAct.font, 3);
    int16_t ref = OpenResFile("Fonts.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(fonteAct.font, kTeloNoCachedFont);
    fonteAct.font = 3;
    CloseResFile(ref);
    EXPECT_EQ(fonteAct.font, kTeloNoCachedFont);
}

// Names are length-prefixed; an unknown name or number never answers with
// the registry's default family (the first one added).
TEST_F(ResourcesTest, FontNumbersAndNamesComeFromTheRegistry)
{
    static TeloFontRec rec;
    const struct { uint16_t id; const char *name; } fonts[] = {{1000, "DejaVu Sans"}, {3, "Geneva"}, {21, "Re Zuveze"}};
    for (auto &f : fonts) {
        memset(&rec, 0, sizeof rec);
        rec.id = f.id;
        strcpy(rec.name, f.name);
        TeloAddFont(&rec);
    }
    const struct { const char *pascal; int16_t num; } byName[] = {
        {"\x0b" "DejaVu Sans", 1000}, {"\x09" "re zuveze", 21}, {"\x04" "Nope", 0}, {"\x00", 0}};
    for (auto &c : byName) {
        int16_t num = -7;
        GetFNum((const unsigned char *)c.pascal, &num);
        EXPECT_EQ(num, c.num) << c.pascal + 1;
    }
    const struct { int16_t num; const char *name; } byNum[] = {{21, "Re Zuveze"}, {1, "Geneva"}, {3, "Geneva"}, {4, ""}};
    for (auto &c : byNum) {
        Str255 name;
        memset(name, 'x', sizeof name);
        GetFontName(c.num, name);
        EXPECT_EQ(std::string((char *)name + 1, name[0]), c.name) << c.num;
    }
    int16_t num = 0;
    GetFNum((const unsigned char *)"\x06" "Geneva", &num);
    EXPECT_EQ(num, 3) << "the registry is searched leniently again afterwards";
    EXPECT_EQ(TeloGetFontIDFromName("Nope"), 1000);
    TeloDisposeFontList();
}

// A main edition file missing from the folder searched is reported, and
// when it lies in the folder current at the call its stream comes back
// with that folder and its name, so it can be reopened later.
TEST_F(ResourcesTest, MissingEditionFileFoundBesideTheCallerGivesItsFolder)
{
    MakeFile("Sonavel.rsr", {{1, "one"}});
    char folder[1024], name[1024];
    memset(folder, 'x', sizeof folder);
    memset(name, 'x', sizeof name);
    FILE *f = telo_ouvre_ressource("Sonavel.rsr", "rb", 2, folder, name);
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(std::string(folder) + name, TestPath("Sonavel.rsr"));
}

// The stored form of one named resource, written through the manager.
TEST_F(ResourcesTest, UpdateResFileWritesTheStoredFormat)
{
    CreateResFile("Small.rsr");
    int16_t ref = OpenResFile("Small.rsr");
    ASSERT_GT(ref, 0);
    AddResource(Data(std::string("\x02Hi", 3)), kSTR, 128, "Greeting");
    ASSERT_EQ(ResError(), noErr);
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    EXPECT_EQ(ReadFileBytes(TestPath("Small.rsr")), SmallResourceFileBytes());
    EXPECT_FALSE(FichierExiste(TestPath("Small.rsr.bak").c_str()));
    EXPECT_FALSE(FichierExiste(TestPath("Small.rsr.tmp").c_str()));
    CloseResFile(ref);
}

// An added resource released or detached before it is written keeps its
// data in the file's entry, so the next update still writes every change.
TEST_F(ResourcesTest, UnwrittenChangesCannotBeReleased)
{
    CreateResFile("Keep.rsr");
    int16_t ref = OpenResFile("Keep.rsr");
    ASSERT_GT(ref, 0);
    Handle added = Data("added");
    AddResource(added, kSTR, 1, "");
    ReleaseResource(added);
    EXPECT_EQ(ResError(), resAttrErr);
    DetachResource(added);  // the caller owns it now; the file keeps a copy
    EXPECT_EQ(ResError(), noErr);
    DisposeHandleMem(added);
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    CloseResFile(ref);

    ref = OpenResFile("Keep.rsr");
    ASSERT_GT(ref, 0);
    Handle back = Get1Resource(kSTR, 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(*back, GetTailleHandle(back)), "added");
    CloseResFile(ref);
}

TEST_F(ResourcesTest, AddChangeRemoveUpdateAndReopen)
{
    CreateResFile("Round.rsr");
    int16_t ref = OpenResFile("Round.rsr");
    ASSERT_GT(ref, 0);
    Handle a = Data("alpha"), b = Data("beta"), t = Data("text body");
    AddResource(a, kSTR, 1, "First");
    AddResource(b, kSTR, 2, "");
    AddResource(t, kTEXT, 7, "Body");
    AddResource(Data("drv"), TELO_FOURCC('D', 'R', 'V', 'R'), 4, "Sound");
    EXPECT_EQ(Count1Types(), 3);
    EXPECT_EQ(Count1Resources(kSTR), 2);
    AddResource(a, kSTR, 3, "again");
    EXPECT_EQ(ResError(), addResFailed) << "a handle already owned by an entry";
    CloseResFile(ref);

    ref = OpenResFile("Round.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Text(Get1Resource(kSTR, 1)), "alpha");
    EXPECT_EQ(Text(Get1Resource(kSTR, 2)), "beta");
    EXPECT_EQ(Text(GetNamedResource(kTEXT, "Body")), "text body");
    EXPECT_EQ(GetNamedResource(kTEXT, "body"), nullptr) << "names compare with case";
    EXPECT_EQ(Text(GetNamedResource(TELO_FOURCC('D', 'R', 'V', 'R'), "Sound")), "drv") << "driver names survive a rewrite";
    Handle h = Get1Resource(kSTR, 2);
    int16_t id;
    ResType type;
    char name[256];
    GetResInfo(h, &id, &type, name);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(type, kSTR);
    EXPECT_STREQ(name, "");

    // Change one, remove the only TEXT, update, reopen.
    RetailleHandle(h, 9);
    memcpy(*h, "beta, too", 9);
    ChangedResource(h);
    Handle body = Get1Resource(kTEXT, 7);
    RemoveResource(body);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(Count1Types(), 2) << "the last resource of a type takes the type with it";
    EXPECT_EQ(Text(body), "text body") << "the data stay with the caller";
    DisposeHandleMem(body);
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    CloseResFile(ref);

    ref = OpenResFile("Round.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Text(Get1Resource(kSTR, 2)), "beta, too");
    EXPECT_EQ(Text(GetNamedResource(kSTR, "First")), "alpha");
    EXPECT_EQ(Get1Resource(kTEXT, 7), nullptr);
    EXPECT_EQ(Count1Types(), 2);
    EXPECT_EQ(Text(GetNamedResource(TELO_FOURCC('D', 'R', 'V', 'R'), "Sound")), "drv");
    CloseResFile(ref);
}

TEST_F(ResourcesTest, LongExtensionsAreCutAndOpenFilesAreFoundByName)
{
    MakeFile("Kit.rsr", {{5, "five"}});
    int16_t ref = OpenResFile("Kit.rsrc");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Text(Get1Resource(kSTR, 5)), "five");
    MakeFile("Other.rsr", {{6, "six"}});
    int16_t other = OpenResFile("Other.rsr");
    ASSERT_GT(other, ref);
    EXPECT_EQ(OpenResFile("KIT.RSRC"), ref) << "an open file is found without regard to case";
    EXPECT_EQ(CurResFile(), other) << "reopening an open file leaves the current file";
    // A '.' followed by '#' keeps the whole extension.
    MakeFile("Kit.#long", {{7, "seven"}});
    int16_t hash = OpenResFile("Kit.#long");
    EXPECT_GT(hash, 0);
    EXPECT_EQ(Text(Get1Resource(kSTR, 7)), "seven");
    CloseResFile(hash);
    EXPECT_EQ(OpenResFile("Nowhere.rsr"), -1);
    EXPECT_EQ(ResError(), resFNotFound);
    CloseResFile(other);
    CloseResFile(ref);

    // Created under a long extension, the file opens under the same name.
    CreateResFile("Fresh.rsrc");
    ASSERT_EQ(ResError(), noErr);
    EXPECT_TRUE(FichierExiste(TestPath("Fresh.rsr").c_str()));
    int16_t fresh = OpenResFile("Fresh.rsrc");
    EXPECT_GT(fresh, 0);
    CloseResFile(fresh);
}

// A file named by its full path is rewritten and reread where it lies,
// whatever folder is current.
TEST_F(ResourcesTest, FilesNamedByFullPathStayWhereTheyAre)
{
    std::string dir = TestPath("elsewhere/");
    mkdir(dir.c_str(), 0700);
    std::string path = dir + "Abs.rsr";
    CreateResFile(path.c_str());
    ASSERT_EQ(ResError(), noErr);
    ASSERT_EQ(chdir("/"), 0);
    int16_t ref = OpenResFile(path.c_str());
    ASSERT_GT(ref, 0);
    AddResource(Data("far"), kSTR, 1, "");
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    ReleaseResource(Get1Resource(kSTR, 1));
    EXPECT_EQ(Text(Get1Resource(kSTR, 1)), "far");
    CloseResFile(ref);
    EXPECT_FALSE(FichierExiste("/Abs.rsr"));
    ref = OpenResFile(path.c_str());
    EXPECT_EQ(Text(Get1Resource(kSTR, 1)), "far");
    CloseResFile(ref);
}

TEST_F(ResourcesTest, LookupsFollowTheChainFromTheCurrentFile)
{
    MakeFile("Old.rsr", {{1, "old one"}, {2, "old two"}});
    MakeFile("New.rsr", {{1, "new one"}});
    int16_t oldRef = OpenResFile("Old.rsr");
    int16_t newRef = OpenResFile("New.rsr");
    EXPECT_EQ(Text(GetResource(kSTR, 1)), "new one");
    EXPECT_EQ(Text(GetResource(kSTR, 2)), "old two") << "older files are searched too";
    EXPECT_EQ(Get1Resource(kSTR, 2), nullptr);
    EXPECT_EQ(CountTypes(), 1) << "a type in two files counts once";
    EXPECT_EQ(CountResources(kSTR), 3);
    ResType t = 1;
    GetIndType(&t, 2);
    EXPECT_EQ(t, 0u);
    GetIndType(&t, 1);
    EXPECT_EQ(t, kSTR);
    Get1IndType(&t, 0);
    EXPECT_EQ(t, 0u);
    // Indexed access runs over the chain from its head.
    EXPECT_EQ(Text(GetIndResource(kSTR, 1)), "new one");
    EXPECT_EQ(GetIndResource(kSTR, 4), nullptr);
    int16_t id;
    char name[256];
    telo_GetIndResInfo(kSTR, 3, &id, name);
    EXPECT_TRUE(id == 1 || id == 2);
    EXPECT_STREQ(name, id == 1 ? "n1" : "n2");

    UseResFile(oldRef);
    EXPECT_EQ(Text(GetResource(kSTR, 1)), "old one") << "newer files are not searched";
    UseResFile(999);
    EXPECT_EQ(ResError(), resFNotFound);
    EXPECT_EQ(CurResFile(), oldRef);

    UseResFile(newRef);
    CloseResFile(newRef);
    EXPECT_EQ(CurResFile(), oldRef) << "closing the current file makes the newest remaining one current";
    CloseResFile(oldRef);
}

TEST_F(ResourcesTest, ResLoadOffGivesAnEmptyHandleFilledOnTheNextAccess)
{
    MakeFile("Lazy.rsr", {{3, "later"}});
    int16_t ref = OpenResFile("Lazy.rsr");
    SetResLoad(0);
    Handle h = Get1Resource(kSTR, 3);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetTailleHandle(h), 0);
    // The empty handle holds nothing to write: it is not marked, and
    // rewriting the file keeps the stored data.
    ChangedResource(h);
    EXPECT_EQ(ResError(), nilHandleErr);
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    SetResLoad(1);
    EXPECT_EQ(Text(Get1Resource(kSTR, 3)), "later");
    // A volatile file reopens its stream for each read.
    TeloSetResFileVolatile(ref, 1);
    EXPECT_EQ(telo_localise_fichier(ref)->stream, nullptr);
    ReleaseResource(Get1Resource(kSTR, 3));
    EXPECT_EQ(Text(Get1Resource(kSTR, 3)), "later");
    EXPECT_EQ(telo_localise_fichier(ref)->stream, nullptr);
    CloseResFile(ref);
}

TEST_F(ResourcesTest, WriteResourceAppendsUnlessTheBlockIsLast)
{
    MakeFile("Write.rsr", {{1, "abc"}, {2, "defg"}});
    int16_t ref = OpenResFile("Write.rsr");
    Handle h = Get1Resource(kSTR, 1);
    WriteResource(h);
    EXPECT_EQ(ResError(), resNotFound) << "an unchanged resource is not written";
    size_t before = ReadFileBytes(TestPath("Write.rsr")).size();
    ChangedResource(h);
    WriteResource(h);
    ASSERT_EQ(ResError(), noErr);
    Bytes after = ReadFileBytes(TestPath("Write.rsr"));
    EXPECT_EQ(after.size(), before + 7) << "a block inside the stored area goes to the end";
    // The same length again: its block is now the last thing in the file.
    memcpy(*h, "xyz", 3);
    ChangedResource(h);
    WriteResource(h);
    EXPECT_EQ(ReadFileBytes(TestPath("Write.rsr")).size(), before + 7);
    UpdateResFile(ref);
    CloseResFile(ref);
    ref = OpenResFile("Write.rsr");
    EXPECT_EQ(Text(Get1Resource(kSTR, 1)), "xyz");
    EXPECT_EQ(Text(Get1Resource(kSTR, 2)), "defg");
    CloseResFile(ref);
}

TEST_F(ResourcesTest, CreateResFileRefusesAnExistingName)
{
    MakeFile("Taken.rsr", {{1, "keep me"}});
    Bytes before = ReadFileBytes(TestPath("Taken.rsr"));
    CreateResFile("Taken.rsr");
    EXPECT_EQ(ResError(), dupFNErr);
    EXPECT_EQ(ReadFileBytes(TestPath("Taken.rsr")), before);
}

// Damaged files: every cut of a valid file and every bad map field is
// refused or read short, never read out of bounds (the sanitizers watch).
TEST_F(ResourcesTest, TruncatedFilesAreRefusedCleanly)
{
    MakeFile("Whole.rsr", {{1, "first value"}, {2, "second"}});
    Bytes whole = ReadFileBytes(TestPath("Whole.rsr"));
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
        std::string name = "Cut" + std::to_string(cut) + ".rsr";
        ASSERT_TRUE(WriteFileBytes(TestPath(name), whole.data(), cut));
        int16_t ref = OpenResFile(name.c_str());
        if (ref > 0) {
            GetResource(kSTR, 1);
            GetResource(kSTR, 2);
            CloseResFile(ref);
        }
        EXPECT_EQ(ReadFileBytes(TestPath(name)), Bytes(whole.begin(), whole.begin() + cut));
    }
}

TEST_F(ResourcesTest, CorruptMapFieldsAreRefused)
{
    MakeFile("Good.rsr", {{1, "value"}});
    Bytes good = ReadFileBytes(TestPath("Good.rsr"));
    uint32_t map = good[4] << 24 | good[5] << 16 | good[6] << 8 | good[7];
    struct Damage {
        size_t at;
        unsigned char value;
    } cases[] = {
        {7, 0xFF},                  // map offset past the end
        {15, 0xFF},                 // map length past the end
        {16, 'X'},                  // no library tag
        {map + 24, 0x7F},           // type list outside the map
        {map + 28, 0x40},           // type count far beyond the map
        {map + 34, 0x7F},           // reference count beyond the map
        {map + 37, 0xF0},           // reference list outside the map
        {map + 40, 0x7F},           // name offset outside the map
    };
    for (const Damage &d : cases) {
        Bytes bad = good;
        bad[d.at] = d.value;
        std::string name = "Bad" + std::to_string(d.at) + ".rsr";
        ASSERT_TRUE(WriteFileBytes(TestPath(name), bad.data(), bad.size()));
        int16_t ref = OpenResFile(name.c_str());
        EXPECT_LT(ref, 0) << "damage at " << d.at;
        EXPECT_EQ(TeloFindOpenResFile(name.c_str()), -1);
    }
    // A data length running past the end of the file reads nothing.
    Bytes bad = good;
    bad[256] = 0x7F;
    ASSERT_TRUE(WriteFileBytes(TestPath("BadData.rsr"), bad.data(), bad.size()));
    int16_t ref = OpenResFile("BadData.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Get1Resource(kSTR, 1), nullptr);
    CloseResFile(ref);
}

// A disk that fills up while the update writes its temporary file: the
// original stays byte for byte, nothing is left beside it, and the changes
// are still pending for a later update.
TEST_F(ResourcesTest, FailedUpdateKeepsTheOriginal)
{
    MakeFile("Full.rsr", {{1, "original"}});
    Bytes before = ReadFileBytes(TestPath("Full.rsr"));
    std::vector<std::string> entries = FolderEntries();
    int16_t ref = OpenResFile("Full.rsr");
    AddResource(Data(std::string(4000, 'n')), kSTR, 2, "");
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 1024;  // files cannot grow past 1 KiB: a full disk
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    UpdateResFile(ref);
    OSErr err = ResError();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_EQ(err, resNotFound);
    EXPECT_EQ(ReadFileBytes(TestPath("Full.rsr")), before);
    EXPECT_EQ(FolderEntries(), entries) << "no temporary file or backup is left";
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr) << "the changes are still pending and can be written later";
    CloseResFile(ref);
    ref = OpenResFile("Full.rsr");
    EXPECT_EQ(Text(Get1Resource(kSTR, 2)), std::string(4000, 'n'));
    CloseResFile(ref);
}

// The temporary file is created under a fresh name: a link or file planted
// beside the resource file is neither followed nor overwritten.
TEST_F(ResourcesTest, UpdateNeverWritesThroughAPlantedTemporaryName)
{
    MakeFile("Plant.rsr", {{1, "one"}});
    ASSERT_TRUE(WriteFileBytes(TestPath("victim"), "safe", 4));
    ASSERT_EQ(symlink(TestPath("victim").c_str(), TestPath("Plant.rsr.tmp").c_str()), 0);
    int16_t ref = OpenResFile("Plant.rsr");
    AddResource(Data("two"), kSTR, 2, "");
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), noErr);
    CloseResFile(ref);
    EXPECT_EQ(ReadFileBytes(TestPath("victim")), Bytes({'s', 'a', 'f', 'e'}));
    struct stat st;
    EXPECT_EQ(lstat(TestPath("Plant.rsr.tmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ref = OpenResFile("Plant.rsr");
    EXPECT_EQ(Text(Get1Resource(kSTR, 2)), "two");
    CloseResFile(ref);
}

// Memory running out anywhere in AddResource of a new type leaves the map
// as it was: no type counted over a table that did not grow, the handle
// still the caller's.
TEST_F(ResourcesTest, AddResourceOfANewTypeIsWholeOrNothing)
{
    MakeFile("Add.rsr", {{1, "one"}, {2, "two"}});
    int16_t ref = OpenResFile("Add.rsr");
    ASSERT_GT(ref, 0);
    Handle h = Data("text body");
    ForEachAllocationFailure([&] { AddResource(h, kTEXT, 7, "Body"); },
                             [&](int k, bool) {
                                 EXPECT_EQ(Text(Get1Resource(kSTR, 1)), "one") << k;
                                 EXPECT_EQ(Count1Resources(kSTR), 2) << k;
                                 if (ResError() == noErr) {
                                     EXPECT_EQ(Count1Types(), 2) << k;
                                     EXPECT_EQ(Get1Resource(kTEXT, 7), h) << k;
                                 } else {
                                     EXPECT_EQ(ResError(), addResFailed) << k;
                                     EXPECT_EQ(Count1Types(), 1) << k;
                                     EXPECT_EQ(Count1Resources(kTEXT), 0) << k;
                                     EXPECT_EQ(HomeResFile(h), -1) << k;
                                 }
                             });
    CloseResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    ref = OpenResFile("Add.rsr");
    EXPECT_EQ(Text(GetNamedResource(kTEXT, "Body")), "text body");
    CloseResFile(ref);
}

// Memory running out anywhere in an update: either the whole new file is
// in place, or the old one is there byte for byte with nothing beside it
// and the changes still pending.
TEST_F(ResourcesTest, UpdateIsWholeOrLeavesTheOriginal)
{
    MakeFile("Upd.rsr", {{1, "one"}, {2, "two"}});
    Bytes before = ReadFileBytes(TestPath("Upd.rsr"));
    std::vector<std::string> entries = FolderEntries();
    int16_t ref = OpenResFile("Upd.rsr");
    ASSERT_GT(ref, 0);
    AddResource(Data("text body"), kTEXT, 7, "Body");
    Handle two = Get1Resource(kSTR, 2);
    RetailleHandle(two, 3);
    memcpy(*two, "TWO", 3);
    ChangedResource(two);
    int failures = 0;
    ForEachAllocationFailure([&] { UpdateResFile(ref); },
                             [&](int k, bool) {
                                 EXPECT_EQ(FolderEntries(), entries) << k;
                                 if (ResError() != noErr) {
                                     failures++;
                                     EXPECT_EQ(ReadFileBytes(TestPath("Upd.rsr")), before) << k;
                                 }
                             });
    EXPECT_GT(failures, 0) << "the update allocates";
    EXPECT_NE(ReadFileBytes(TestPath("Upd.rsr")), before);
    CloseResFile(ref);
    ref = OpenResFile("Upd.rsr");
    EXPECT_EQ(Text(Get1Resource(kSTR, 1)), "one");
    EXPECT_EQ(Text(Get1Resource(kSTR, 2)), "TWO");
    EXPECT_EQ(Text(GetNamedResource(kTEXT, "Body")), "text body");
    CloseResFile(ref);
}

// Purging a type frees only what the file can give back: an added or
// changed resource not yet written keeps its data for the next update.
TEST_F(ResourcesTest, PurgingATypeKeepsUnwrittenData)
{
    MakeFile("Purge.rsr", {{1, "stored"}, {2, "changed"}});
    int16_t ref = OpenResFile("Purge.rsr");
    ASSERT_GT(ref, 0);
    Handle added = Data("added");
    AddResource(added, kSTR, 3, "");
    Handle changed = Get1Resource(kSTR, 2);
    memcpy(*changed, "CHANGED", 7);
    ChangedResource(changed);
    EXPECT_NE(Get1Resource(kSTR, 1), nullptr);
    telo_purge_type(kSTR);
    EXPECT_EQ(Get1Resource(kSTR, 3), added);
    EXPECT_EQ(Get1Resource(kSTR, 2), changed);
    EXPECT_EQ(Text(Get1Resource(kSTR, 1)), "stored") << "read again from the file";
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    CloseResFile(ref);
    ref = OpenResFile("Purge.rsr");
    EXPECT_EQ(Text(Get1Resource(kSTR, 3)), "added");
    EXPECT_EQ(Text(Get1Resource(kSTR, 2)), "CHANGED");
    CloseResFile(ref);
}

// Map offsets are 16 bits: 30 + 8 x types + 12 x resources must stay
// below 0x10000 (5458 resources of one type). A file that would need more
// is not written at all: the update fails and the original stays.
TEST_F(ResourcesTest, MapsThatOutgrowTheirOffsetsAreNotWritten)
{
    const ResType kDATA = TELO_FOURCC('D', 'A', 'T', 'A');
    for (int count : {5000, 6000}) {
        std::string name = "Many" + std::to_string(count) + ".rsr";
        MakeFile(name.c_str(), {{1, "one"}});
        Bytes before = ReadFileBytes(TestPath(name));
        std::vector<std::string> entries = FolderEntries();
        int16_t ref = OpenResFile(name.c_str());
        ASSERT_GT(ref, 0);
        for (int i = 0; i < count; i++)
            AddResource(Data(std::to_string(i)), kDATA, (int16_t)i, "");
        AddResource(Data("last"), kSTR, 9, "Named");
        ASSERT_EQ(ResError(), noErr);
        UpdateResFile(ref);
        if (count == 5000) {
            ASSERT_EQ(ResError(), noErr);
            CloseResFile(ref);
            ref = OpenResFile(name.c_str());
            EXPECT_EQ(Count1Resources(kDATA), 5000);
            EXPECT_EQ(Text(Get1Resource(kDATA, 4999)), "4999");
            EXPECT_EQ(Text(GetNamedResource(kSTR, "Named")), "last");
            CloseResFile(ref);
            continue;
        }
        EXPECT_EQ(ResError(), resNotFound);
        EXPECT_EQ(ReadFileBytes(TestPath(name)), before);
        EXPECT_EQ(FolderEntries(), entries);
        CloseResFile(ref);
        EXPECT_EQ(ResError(), resNotFound) << "closing reports the failed rewrite";
        EXPECT_EQ(ReadFileBytes(TestPath(name)), before);
    }
}

// A block of the old file that can no longer be read ends the update: the
// partial temporary file is removed and the file on disk is not replaced.
TEST_F(ResourcesTest, UnreadableOldBlockAbortsTheUpdate)
{
    MakeFile("Short.rsr", {{1, "first block"}, {2, "second block"}});
    int16_t ref = OpenResFile("Short.rsr");
    ASSERT_GT(ref, 0);
    ASSERT_EQ(truncate(TestPath("Short.rsr").c_str(), 262), 0);
    Bytes cut = ReadFileBytes(TestPath("Short.rsr"));
    AddResource(Data("third"), kSTR, 3, "");
    UpdateResFile(ref);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(ReadFileBytes(TestPath("Short.rsr")), cut);
    EXPECT_FALSE(FichierExiste(TestPath("Short.rsr.tmp").c_str()));
    CloseResFile(ref);
    EXPECT_EQ(ResError(), resNotFound) << "closing reports the failed rewrite";
}

// The backup is the file's name with ".bak" added: a neighbour whose name
// is the file's with its last three letters replaced is never touched.
TEST_F(ResourcesTest, BackupNameDoesNotClobberANeighbour)
{
    ASSERT_TRUE(WriteFileBytes(TestPath("Prbak"), "mine", 4));
    MakeFile("Prefs", {{1, "one"}});
    int16_t ref = OpenResFile("Prefs");
    AddResource(Data("two"), kSTR, 2, "");
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    CloseResFile(ref);
    EXPECT_EQ(ReadFileBytes(TestPath("Prbak")), Bytes({'m', 'i', 'n', 'e'}));
}

TEST_F(ResourcesTest, PerResourceCallsOnUnknownHandles)
{
    MakeFile("Info.rsr", {{9, "nine"}});
    int16_t ref = OpenResFile("Info.rsr");
    Handle stranger = Data("x");
    EXPECT_EQ(HomeResFile(stranger), -1);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(SizeResource(stranger), -1);
    Handle h = Get1Resource(kSTR, 9);
    EXPECT_EQ(HomeResFile(h), ref);
    EXPECT_EQ(SizeResource(h), 4);
    SetResInfo(h, 10, "renamed");
    char name[256];
    int16_t id;
    GetResInfo(h, &id, nullptr, name);
    EXPECT_EQ(id, 10);
    EXPECT_STREQ(name, "renamed");
    DetachResource(h);
    EXPECT_EQ(HomeResFile(h), -1) << "a detached handle belongs to the caller";
    DisposeHandleMem(h);
    DisposeHandleMem(stranger);
    CloseResFile(ref);
}

} // namespace

}  // namespace resources_test
