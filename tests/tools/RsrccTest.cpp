// The resource compiler: its output byte for byte, read back by the
// Resource Manager, its refusals, and the system files the build places
// beside the executable.
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "StringResources.h"
#include "../support/ResourceFileFixtures.h"
#include "TestSupport.h"
#include "WinterSysStartup.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace rsrcc_test {

namespace {

typedef std::vector<unsigned char> Bytes;
const ResType kSTR = TELO_FOURCC('S', 'T', 'R', ' ');

std::string BinaryDir()
{
    const char *b = getenv("BREVANO_BINARY_DIR");
    if (b && *b)
        return b;
    // Test programs are built in <build>/tests.
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return ".";
    exe[n] = 0;
    std::string dir(exe);
    dir = dir.substr(0, dir.rfind('/'));
    return dir.substr(0, dir.rfind('/'));
}

// Runs the compiler on `source`; its exit status.
int Compile(const std::string &source, const std::string &output)
{
    std::string src = TestPath("source.r");
    WriteFileBytes(src, source.data(), source.size());
    std::string exe = BinaryDir() + "/tools/rsrcc";
    const char *argv[] = {exe.c_str(), "-o", output.c_str(), src.c_str(), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Text(Handle h) { return h ? std::string(*h, (size_t)GetTailleHandle(h)) : "<null>"; }

class RsrccTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseScratchFolders());
    }
};

// The same single resource the Resource Manager writes through
// UpdateResFile, byte for byte.
TEST_F(RsrccTest, SmallFileMatchesTheStoredFormat)
{
    ASSERT_EQ(Compile("resource 'STR ' 128 \"Greeting\" {\n    \"Hi\"\n}\n", TestPath("Small.rsr")), 0);
    EXPECT_EQ(ReadFileBytes(TestPath("Small.rsr")), SmallResourceFileBytes());
}

TEST_F(RsrccTest, OutputIsReadBackByTheResourceManager)
{
    const char *source =
        "# strings, a list, text and raw data\n"
        "resource 'STR ' 1 \"Title\" { \"Caf\xC3\xA9\" }\n"
        "resource 'STR#' 1000 {\n  \"one\"\n  \"two\"\n}\n"
        "resource 'TEXT' 5 { \"line\\n\" \"more\" }\n"
        "resource 'wmnu' -3 { hex \"0a0B 0c\" word 0x1234 long 'abcd' byte 255 cstring \"z\" }\n"
        "resource 'DRVR' 12 \".Sound\" { }\n";
    ASSERT_EQ(Compile(source, TestPath("All.rsr")), 0);
    int16_t ref = OpenResFile("All.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Count1Types(), 5);
    // Mac Roman stores e-acute as 0x8E.
    EXPECT_EQ(Text(GetNamedResource(kSTR, "Title")), std::string("\x04" "Caf\x8E"));
    EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('S', 'T', 'R', '#'), 1000)), std::string("\x00\x02\x03one\x03two", 10));
    EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('T', 'E', 'X', 'T'), 5)), "line\nmore");
    EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('w', 'm', 'n', 'u'), -3)),
              std::string("\x0a\x0b\x0c\x12\x34" "abcd\xff" "z\x00", 12));
    // Driver names are kept without their leading character.
    EXPECT_EQ(Text(GetNamedResource(TELO_FOURCC('D', 'R', 'V', 'R'), "Sound")), "");
    CloseResFile(ref);
}

// Strings of a list given as pstring items are counted like quoted ones:
// count 3, then 03 "one", 00, 05 "three".
TEST_F(RsrccTest, PstringItemsOfAStringListAreCounted)
{
    ASSERT_EQ(Compile("resource 'STR#' 200 {\n  pstring \"one\"\n  pstring \"\"\n  \"three\"\n}\n",
                      TestPath("List.rsr")), 0);
    int16_t ref = OpenResFile("List.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('S', 'T', 'R', '#'), 200)), std::string("\x00\x03\x03one\x00\x05three", 13));
    char buffer[256];
    const struct { int16_t index; bool found; const char *text; } cases[] = {
        {1, true, "one"}, {2, true, ""}, {3, true, "three"}, {4, false, ""}, {0, false, ""}};
    for (auto &c : cases) {
        strcpy(buffer, "stale");
        EXPECT_EQ(GetIndString(buffer, 200, c.index), c.found) << c.index;
        EXPECT_STREQ(buffer, c.text) << c.index;
    }
    EXPECT_FALSE(GetIndString(buffer, 201, 1));
    CloseResFile(ref);
}

// A slider description: counted title, i16 minimum and maximum, the flag
// byte, the u16 label count and the counted labels, whatever the order of
// the items: 05 "Level", FF9C (-100), 0064 (100), A8, 0003, 01 "a",
// 02 "bb", 00.
TEST_F(RsrccTest, SliderDescriptionsAreLaidOutWithTheirLabelCount)
{
    ASSERT_EQ(Compile("resource 'POTA' 161 {\n  flags 0xA8 \"a\" title \"Level\"\n"
                      "  maximum 100 minimum -100 \"bb\" \"\"\n}\n"
                      "resource 'POTA' 162 { minimum 0 maximum 0 }\n",
                      TestPath("Pota.rsr")), 0);
    int16_t ref = OpenResFile("Pota.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('P', 'O', 'T', 'A'), 161)),
              std::string("\x05Level\xFF\x9C\x00\x64\xA8\x00\x03\x01" "a\x02" "bb\x00", 19));
    EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('P', 'O', 'T', 'A'), 162)), std::string("\x00\x00\x00\x00\x00\x00\x00\x00", 8));
    CloseResFile(ref);

    const char *bad[] = {
        "resource 'POTA' 1 { minimum 0 }\n",                      // no maximum
        "resource 'POTA' 1 { minimum 5 maximum 4 }\n",            // reversed
        "resource 'POTA' 1 { minimum 0 maximum 40000 }\n",        // beyond 16 bits
        "resource 'POTA' 1 { minimum 0 maximum 1 flags 256 }\n",  // not a byte
        "resource 'POTA' 1 { minimum 0 maximum 1 word 3 }\n",     // raw items belong to other types
    };
    for (const char *c : bad) {
        std::string out = TestPath("BadPota.rsr");
        unlink(out.c_str());
        EXPECT_NE(Compile(c, out), 0) << c;
        EXPECT_FALSE(FichierExiste(out.c_str())) << c;
    }
}

// A knob description: counted title, a reserved zero word, i16 minimum and
// maximum, the flag byte and exactly two counted end labels (empty when
// left out): 03 "Pan", 0000, FFC0 (-64), 003F (63), A0, 01 "L", 01 "R".
TEST_F(RsrccTest, KnobDescriptionsCarryTwoEndLabels)
{
    ASSERT_EQ(Compile("resource 'ROTA' 1 { title \"Pan\" minimum -64 maximum 63 flags 0xA0 \"L\" \"R\" }\n"
                      "resource 'ROTA' 2 { maximum 100 minimum 0 flags 0x20 }\n",
                      TestPath("Rota.rsr")), 0);
    int16_t ref = OpenResFile("Rota.rsr");
    ASSERT_GT(ref, 0);
    EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('R', 'O', 'T', 'A'), 1)),
              std::string("\x03Pan\x00\x00\xFF\xC0\x00\x3F\xA0\x01L\x01R", 15));
    EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('R', 'O', 'T', 'A'), 2)),
              std::string("\x00\x00\x00\x00\x00\x00\x64\x20\x00\x00", 10));
    CloseResFile(ref);

    const char *bad[] = {
        "resource 'ROTA' 1 { minimum 0 maximum 1 \"a\" \"b\" \"c\" }\n", // a third label
        "resource 'ROTA' 1 { maximum 1 }\n",                              // no minimum
        "resource 'ROTA' 1 { minimum 0 maximum 1 byte 3 }\n",             // raw items
    };
    for (const char *c : bad) {
        std::string out = TestPath("BadRota.rsr");
        unlink(out.c_str());
        EXPECT_NE(Compile(c, out), 0) << c;
        EXPECT_FALSE(FichierExiste(out.c_str())) << c;
    }
}

// A map's offsets are 16 bits: 6000 resources and a named one of a second
// type (30 + 16 + 12 x 6001 bytes before the names) cannot be written, and
// the output already there stays; 5000 still compile.
TEST_F(RsrccTest, MapsThatOutgrowTheirOffsetsAreRefused)
{
    for (int count : {5000, 6000}) {
        std::string source, out = TestPath("Many.rsr");
        for (int i = 0; i < count; i++)
            source += "resource 'DATA' " + std::to_string(i) + " { byte " + std::to_string(i % 256) + " }\n";
        source += "resource 'STR ' 1 \"Named\" { \"last\" }\n";
        ASSERT_TRUE(WriteFileBytes(out, "previous", 8));
        int status = Compile(source, out);
        if (count == 6000) {
            EXPECT_NE(status, 0);
            EXPECT_EQ(ReadFileBytes(out), Bytes({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
            continue;
        }
        ASSERT_EQ(status, 0);
        int16_t ref = OpenResFile("Many.rsr");
        ASSERT_GT(ref, 0);
        EXPECT_EQ(Count1Resources(TELO_FOURCC('D', 'A', 'T', 'A')), 5000);
        EXPECT_EQ(Text(Get1Resource(TELO_FOURCC('D', 'A', 'T', 'A'), 4999)), std::string(1, (char)(4999 % 256)));
        EXPECT_EQ(Text(GetNamedResource(kSTR, "Named")), "\x04last");
        CloseResFile(ref);
    }
}

TEST_F(RsrccTest, ItemListsWithPaddedOddItemsAreAccepted)
{
    // "Yes" is padded to keep "No" on an even offset; the last item's pad
    // may be left out.
    ASSERT_EQ(Compile("resource 'DITL' 1 { word 1 long 0 word 0 word 0 word 10 word 10 byte 4 pstring \"Yes\" byte 0\n"
                      "  long 0 word 0 word 20 word 10 word 30 byte 4 pstring \"Odd\" }\n",
                      TestPath("Items.rsr")),
              0);
}

TEST_F(RsrccTest, BadSourcesAreRefusedWithoutOutput)
{
    const char *cases[] = {
        "resource 'STR ' 1 { \"a\" }\nresource 'STR ' 1 { \"b\" }\n", // duplicate id
        "resource 'STR ' 1 { \"\xE4\xB8\xAD\" }\n",                    // a Han character has no Mac Roman code
        "resource 'STR ' 40000 { \"a\" }\n",                           // id beyond 16 bits
        "resource 'STR ' 1 { hex \"abc\" }\n",                          // half a byte
        "resource 'STR ' 1 { \"unterminated }\n",
        "resource 'STR' 1 { }\n",
        // Item lists whose count word or item padding disagrees with the
        // items, so the Dialog Manager would misread every later item.
        "resource 'DITL' 1 { word 1 long 0 word 0 word 0 word 10 word 10 byte 4 pstring \"OK\" }\n",
        "resource 'DITL' 1 { word 1 long 0 word 0 word 0 word 10 word 10 byte 4 pstring \"Yes\"\n"
        "  long 0 word 0 word 20 word 10 word 30 byte 4 pstring \"No\" }\n",
        "resource 'DITL' 1 { }\n",
    };
    for (const char *c : cases) {
        std::string out = TestPath("Bad.rsr");
        unlink(out.c_str());
        EXPECT_NE(Compile(c, out), 0) << c;
        EXPECT_FALSE(FichierExiste(out.c_str())) << c;
    }
}

// The build places the system files in "Wtelo/" beside the executable,
// the first folder the search for the system folder tries.
TEST_F(RsrccTest, SystemFilesAreFoundBesideTheExecutable)
{
    unsetenv("WTELO");
    std::string exe = BinaryDir() + "/brevano";
    SystemDependantSetAppFileName(exe.c_str());
    telo_init_path_ressource();
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    int16_t ref = OpenResFile("WInit.rsr");
    ASSERT_GT(ref, 0);
    ResFileRec *f = telo_localise_fichier(ref);
    char real[PATH_MAX];
    ASSERT_NE(realpath((BinaryDir() + "/Wtelo").c_str(), real), nullptr);
    EXPECT_EQ(std::string(f->folder), std::string(real) + "/");
    EXPECT_NE(Get1Resource(kSTR, 0), nullptr);
    int16_t add = OpenResFile("WAdd.rsr");
    EXPECT_GT(add, ref);
    CloseResFile(add);
    CloseResFile(ref);
}

} // namespace

}  // namespace rsrcc_test
