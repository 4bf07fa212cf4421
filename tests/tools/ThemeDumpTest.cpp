// The theme dump: the items of a theme folder's command file as the tool
// prints them, whether the file was read whole, and the installed themes
// with the pieces of the sheet mkthemesheet drew.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace theme_dump_test {

namespace {

std::string BinaryDir()
{
    const char *b = getenv("BREVANO_BINARY_DIR");
    return b && *b ? b : ".";
}

// The dump of a theme folder holding `setup` as its command file.
std::string Dump(const std::string &setup, int *status, bool images = false)
{
    const std::string folder = TestPath("Dumped");
    mkdir(folder.c_str(), 0755);
    EXPECT_TRUE(WriteFileBytes(folder + "/Setup.txt", setup.data(), setup.size()));
    std::vector<std::string> argv = {BinaryDir() + "/tools/themedump"};
    if (images)
        argv.push_back("--images");
    argv.push_back(folder);
    return RunProgram(argv, status);
}

bool Has(const std::string &dump, const std::string &line) { return dump.find(line + "\n") != std::string::npos; }

TEST(ThemeDump, CommandLinesBecomeItems)
{
    struct Case {
        const char *setup;
        std::vector<std::string> lines; // each printed
        std::vector<std::string> absent;
    } cases[] = {
        {"THEMECOLOR DialogActive 255 0 0\n", {"'rgbb' 1 = FFFF 0000 0000"}, {}},
        {"THEMECOLOR DialogActive 255 0 256\n", {"'rgbb' 1 = 00FF 0000 0100"}, {}},
        {"KNOBARROWCOLOR FF8000\n", {"'tkac' 0 = FF00 8000 0000"}, {}},
        {"#~ DRAWBYHAND 1\n", {"'tval' 5 = 1"}, {}},
        {"#DRAWBYHAND 1\n", {}, {"'tval' 5 = 1"}},
        {"WINDOWEFFECT ALERTWINDOW FADE 150 FROMTOP 100 90 2\n",
         {"'ttra' 101 = 07 00 00 00 96 00 01 00 00 00 64 00 5A 00 02 00",
          "'ttra' 102 = 07 00 00 00 96 00 01 00 00 00 64 00 5A 00 02 00"},
         {}},
    };
    for (const Case &k : cases) {
        int status = -1;
        const std::string dump = Dump(k.setup, &status);
        EXPECT_EQ(status, 0) << k.setup;
        for (const std::string &line : k.lines)
            EXPECT_TRUE(Has(dump, line)) << k.setup << "\n" << dump;
        for (const std::string &line : k.absent)
            EXPECT_FALSE(Has(dump, line)) << k.setup << "\n" << dump;
    }
}

// An empty file holds only the anti-aliasing value; a sixth DISPLAY stops
// the reading, and the five entries before it are kept.
TEST(ThemeDump, WholeAndStoppedReadings)
{
    int status = -1;
    EXPECT_EQ(Dump("", &status), "'tval' 4 = 1\n");
    EXPECT_EQ(status, 0);

    std::string effect = "EFFECT PUSHBUTTON ACTIVE\n";
    for (int i = 0; i < 6; i++)
        effect += "DISPLAY 0000" + std::to_string(i) + "0 " + std::to_string(i) + " 0\n";
    const std::string dump = Dump(effect, &status);
    EXPECT_EQ(status, 1) << "the reading stopped";
    // Count 5, then per entry the colour (blue i0 00), vertical 0 and
    // horizontal i.
    std::string want = "'ttxe' 1 = 05 00";
    for (int i = 0; i < 5; i++)
        want += " 00 00 00 00 00 " + std::to_string(i) + "0 00 00 0" + std::to_string(i) + " 00";
    EXPECT_TRUE(Has(dump, want)) << dump;
}

// The installed skinned theme loads with its pieces, boxes and brushes; a
// folder without a command file is no theme.
TEST(ThemeDump, TheInstalledSheetIsCut)
{
    int status = -1;
    const std::string dump = RunProgram({BinaryDir() + "/tools/themedump", "--images", BinaryDir() + "/Themes/Ardoise"},
                                        &status);
    EXPECT_EQ(status, 0);
    for (const char *line : {"'tico' 8449 = 16x16 opaque 0", "'tbrh' 15 = 32x32", "'tval' 1 = 409",
                             "'twsh' 0 = 22 4 4 4 4 4 0 0 0 0"})
        EXPECT_TRUE(Has(dump, line)) << line << "\n" << dump.substr(0, 2000);
    RunProgram({BinaryDir() + "/tools/themedump", TestPath("Nothing")}, &status);
    EXPECT_EQ(status, 1);
}

} // namespace

}  // namespace theme_dump_test
