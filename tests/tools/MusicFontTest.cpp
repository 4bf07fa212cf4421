// The generated music font "SLirenda", read back with FreeType: every code
// of the mapping table at its two places, its own names only, its metrics
// (a staff space is a twelfth of the em, heads start at x 0 centred on the
// baseline, the quadruple whole head narrow enough for the start-up check),
// the licence beside it, and the generator's refusal of faulty tables.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace music_font_test {

namespace {

std::string EnvDir(const char *name, const char *fallback)
{
    const char *v = getenv(name);
    return v && *v ? v : fallback;
}

std::string FontPath() { return EnvDir("BREVANO_BINARY_DIR", ".") + "/Fonts/SLirenda.ttf"; }
std::string TablePath() { return EnvDir("BREVANO_SOURCE_DIR", ".") + "/tools/musicfont-map.tsv"; }

struct Row {
    unsigned code;
    std::string glyph;
    std::string placement;
};

std::vector<Row> ReadTable(const std::string &path)
{
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string code, glyph, placement;
        std::getline(fields, code, '\t');
        std::getline(fields, glyph, '\t');
        std::getline(fields, placement, '\t');
        rows.push_back({unsigned(strtoul(code.c_str(), nullptr, 16)), glyph, placement});
    }
    return rows;
}

class MusicFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        ASSERT_EQ(FT_New_Face(library, FontPath().c_str(), 0, &face), 0) << FontPath();
        ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
    }
    void TearDown() override
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // The exact ink box of a code's glyph in font units.
    FT_BBox Box(unsigned code)
    {
        FT_BBox box = {0, 0, 0, 0};
        FT_UInt index = FT_Get_Char_Index(face, 0xF000 + code);
        EXPECT_NE(index, 0u) << std::hex << code;
        if (index && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0)
            FT_Outline_Get_BBox(&face->glyph->outline, &box);
        return box;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// The codes the drawing code uses: heads, rests, flags, dot and
// parentheses, accidentals, small digits, clefs, time signatures.
const unsigned kDrawnCodes[] = {
    0xCF, 0xFA, 0x77, 0x57, 0xDD, 0xD1, 0xB1, 0xE2, 0xE1, 0xC0, 0xB6, 0x2B, 0xAB, 0x9F, 0x9E,
    0xCA, 0xCB, 0xCC, 0xCD, 0xF5, 0xF7, 0x85, 0x86, 0x87, 0x88, 0x99, 0x9A, 0x9B, 0x9C, 0x9D,
    0xFC, 0xFD, 0xFE,
    0xD0, 0xB7, 0xEE, 0xCE, 0xD5, 0xE4, 0xC5, 0xA8, 0xF4, 0xD4,
    0x4A, 0x4B, 0xF0, 0x6A, 0x6B, 0xFB,
    0x2E, 0x28, 0x29,
    0x6E, 0x23, 0x62, 0xDC, 0xBA,
    0xBC, 0xC1, 0xAA, 0xA3, 0xA2, 0xB0, 0xA4, 0xA6, 0xA5, 0xBB,
    0x26, 0x3F, 0x42, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x63, 0x43,
};

// Codes the symbol drawing draws: note marks, metronome notes, dynamics,
// octave and pedal lines, duration symbols and tuplets.
const unsigned kSymbolCodes[] = {
    0x96, 0x97, 0x98, 0xDB, 0xB2, 0x67, 0x7E, 0xF9, 0x54, 0x60, 0x4E, 0x69, 0x49, 0xE9, 0x6D, 0x4D,
    0xB5, 0xA0, 0xB3, 0x94, 0x95, 0x55, 0x75, 0x5E, 0x76, 0xE8, 0xAC, 0x2C, 0x89, 0x8A,
    0x77, 0x68, 0x71, 0x65, 0x78, 0x72, 0xC6, 0x3B,
    0xB8, 0xB9, 0x70, 0x50, 0x46, 0x66, 0x53, 0x7A, 0xC4, 0xEC, 0xC3, 0xD7, 0xA1, 0x2A, 0xF3, 0xBD, 0xFF,
    0xC1, 0xB0, 0xCF, 0xD0, 0xB7, 0xEE, 0xCE, 0xE4, 0xC5, 0xA8, 0xF4, 0x2E,
    0xAA, 0xA3, 0xA2, 0xB0, 0xA4, 0xA6, 0xA5, 0xBB, 0xDD,
};

TEST_F(MusicFontTest, EveryMappedCodeHasOneGlyphAtItsCodeAndInThePrivateUseBlock)
{
    std::vector<Row> rows = ReadTable(TablePath());
    std::set<unsigned> mapped;
    for (const Row &r : rows) {
        mapped.insert(r.code);
        FT_UInt at = FT_Get_Char_Index(face, r.code);
        FT_UInt pua = FT_Get_Char_Index(face, 0xF000 + r.code);
        EXPECT_NE(at, 0u) << std::hex << r.code << " " << r.glyph;
        EXPECT_EQ(at, pua) << std::hex << r.code << " " << r.glyph;
        if (pua && FT_Load_Glyph(face, pua, FT_LOAD_NO_SCALE) == 0) {
            EXPECT_GT(face->glyph->outline.n_points, 0) << std::hex << r.code << " is empty";
        }
    }
    for (unsigned code : kDrawnCodes)
        EXPECT_TRUE(mapped.count(code)) << "code " << std::hex << code << " is not in the table";
    for (unsigned code : kSymbolCodes)
        EXPECT_TRUE(mapped.count(code)) << "code " << std::hex << code << " is not in the table";
    // Control codes are never mapped: nothing stands in for them.
    EXPECT_EQ(FT_Get_Char_Index(face, 0xF001), 0u);
}

// Code 0x53 is the "sf" of sf, sfz, sffz, sfp and sfpp: both letters, far
// wider than the "f" alone (an "s" alone drew "sf" as "s").
TEST_F(MusicFontTest, TheSforzandoCodeHoldsBothLetters)
{
    auto avance = [this](unsigned code) -> long {
        const FT_UInt g = FT_Get_Char_Index(face, 0xF000 + code);
        if (!g || FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE) != 0)
            return 0;
        return (long)face->glyph->advance.x;
    };
    const long f = avance(0x66), sf = avance(0x53);
    ASSERT_GT(f, 0);
    EXPECT_GT(sf * 10, f * 14) << "sf " << sf << ", f " << f;
}

TEST_F(MusicFontTest, CarriesItsOwnNamesOnly)
{
    EXPECT_STREQ(face->family_name, "SLirenda");
    EXPECT_STREQ(FT_Get_Postscript_Name(face), "SLirenda");
    FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    ASSERT_GT(count, 0u);
    for (FT_UInt i = 0; i < count; i++) {
        FT_SfntName name;
        ASSERT_EQ(FT_Get_Sfnt_Name(face, i, &name), 0);
        // Windows and Unicode entries are UTF-16BE; dropping the zero high
        // bytes leaves their ASCII letters, which is all that is looked for.
        std::string text;
        bool wide = name.platform_id == TT_PLATFORM_MICROSOFT || name.platform_id == TT_PLATFORM_APPLE_UNICODE;
        for (FT_UInt k = 0; k < name.string_len; k++)
            if (!wide || k % 2 == 1)
                text += char(tolower(name.string[k]));
        EXPECT_EQ(text.find("emmentaler"), std::string::npos) << "name " << name.name_id << ": " << text;
        EXPECT_EQ(text.find("feta"), std::string::npos) << "name " << name.name_id << ": " << text;
        if (name.name_id == TT_NAME_ID_FONT_FAMILY) {
            EXPECT_EQ(text, "slirenda");
        }
    }
}

TEST_F(MusicFontTest, QuadrupleWholeHeadPassesTheStartUpWidthCheck)
{
    // Start-up takes a font named SLirenda whose glyph 221 is wider than
    // 20 pixels at 64 points for an impostor.
    ASSERT_EQ(FT_Set_Char_Size(face, 64 * 64, 0, 72, 72), 0);
    ASSERT_EQ(FT_Load_Char(face, 0xF0DD, FT_LOAD_DEFAULT), 0);
    long px = (face->glyph->advance.x + 32) >> 6;
    EXPECT_GT(px, 0);
    EXPECT_LE(px, 20);
}

TEST_F(MusicFontTest, AStaffSpaceIsATwelfthOfTheEm)
{
    const double space = face->units_per_EM / 12.0;
    // A sharp spans three staff spaces, a black head one and a little more.
    FT_BBox sharp = Box(0x23);
    EXPECT_NEAR(sharp.yMax - sharp.yMin, 3 * space, 2.0);
    FT_BBox black = Box(0xCF);
    double h = black.yMax - black.yMin;
    EXPECT_GE(h, space);
    EXPECT_LE(h, 1.15 * space);
    // The double whole rest fills the space between two lines.
    FT_BBox rest = Box(0xD0);
    EXPECT_NEAR(rest.yMax - rest.yMin, space, 2.0);
    // Time-signature digits fill two spaces, centred on the baseline, so
    // that the numerator drawn a space above the middle line meets the
    // top line.
    FT_BBox four = Box(0x34);
    EXPECT_NEAR(four.yMax - four.yMin, 2 * space, 2.0);
    EXPECT_NEAR(four.yMax + four.yMin, 0, 2.0);
}

// A staff header sets what follows any clef by the treble clef's advance,
// less a little: that advance leaves at least half a space after the ink of
// every clef kind (treble, bass, C and the percussion clef), and each clef's
// own advance passes its ink too.
TEST_F(MusicFontTest, ClefsLeaveRoomAfterTheirInk)
{
    const double space = face->units_per_EM / 12.0;
    auto avance = [&](unsigned code) {
        FT_UInt index = FT_Get_Char_Index(face, 0xF000 + code);
        if (!index || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0)
            return (FT_Pos)0;
        return face->glyph->metrics.horiAdvance;
    };
    const FT_Pos sol = avance('&');
    for (const unsigned code : {unsigned('&'), unsigned('?'), unsigned('B'), unsigned('/')}) {
        SCOPED_TRACE((char)code);
        const FT_BBox box = Box(code);
        EXPECT_GE(sol - box.xMax, 0.5 * space) << "treble advance " << sol << ", ink to " << box.xMax;
        EXPECT_GE(avance(code) - box.xMax, 0.5 * space);
    }
}

TEST_F(MusicFontTest, HeadsStartAtZeroCentredOnTheBaselineWithTheirWidthFromTheAdvance)
{
    int heads = 0;
    for (const Row &r : ReadTable(TablePath())) {
        if (r.placement != "head")
            continue;
        heads++;
        FT_BBox box = Box(r.code);
        EXPECT_EQ(box.xMin, 0) << std::hex << r.code << " " << r.glyph;
        EXPECT_LE(std::labs(box.yMin + box.yMax), 2) << std::hex << r.code << " " << r.glyph;
        // The drawing code takes 613/713 of a head's advance as its width.
        double width = face->glyph->metrics.horiAdvance * 613.0 / 713.0;
        EXPECT_NEAR(width, box.xMax - box.xMin, 1.5) << std::hex << r.code << " " << r.glyph;
    }
    EXPECT_GE(heads, 30);
}

// The segno and coda of a jump mark's text are set in the line like
// letters: from the pen, standing on the baseline, their advance covering
// their ink, no taller than a quarter of the ascent (the height the mark's
// text rectangle gives them).
TEST_F(MusicFontTest, JumpTextSignsStandOnTheBaselineFromThePen)
{
    for (const unsigned code : {0x25u, 0xDEu}) {
        SCOPED_TRACE(code);
        const FT_BBox box = Box(code);
        const FT_Pos avance = face->glyph->metrics.horiAdvance;
        EXPECT_EQ(box.xMin, 0);
        EXPECT_EQ(box.yMin, 0);
        EXPECT_GE(avance, box.xMax);
        EXPECT_LE(avance, box.xMax + 2);
        EXPECT_GT(box.yMax, face->ascender / 8);
        EXPECT_LE(box.yMax, face->ascender / 4);
    }
}

// Read independently of FreeType: fontTools finds an outline for each code
// the symbol drawing uses, the same glyph at the code and at U+F000 + code.
TEST(MusicFontFiles, SymbolCodesHaveOutlinesAtBothPlacesForFontTools)
{
    std::string codes;
    for (unsigned c : kSymbolCodes)
        codes += std::to_string(c) + ",";
    const std::string script =
        "import sys\n"
        "from fontTools.ttLib import TTFont\n"
        "f = TTFont(sys.argv[1])\n"
        "cmap = f.getBestCmap()\n"
        "glyf = f['glyf']\n"
        "bad = []\n"
        "for c in [int(x) for x in sys.argv[2].split(',') if x]:\n"
        "    a, b = cmap.get(c), cmap.get(0xF000 + c)\n"
        "    if a is None or a != b or glyf[a].numberOfContours == 0:\n"
        "        bad.append('%02X' % c)\n"
        "print(' '.join(bad))\n"
        "sys.exit(1 if bad else 0)\n";
    std::string out = TestPath("fonttools.txt");
    const std::string font = FontPath();
    const char *argv[] = {"/usr/bin/python3", "-c", script.c_str(), font.c_str(), codes.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char **>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::ifstream in(out);
    std::string missing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "codes without an outline: " << missing;
}

TEST(MusicFontFiles, LicenceShipsBesideTheFont)
{
    std::string dir = EnvDir("BREVANO_BINARY_DIR", ".") + "/Fonts/";
    std::vector<unsigned char> licence = ReadFileBytes(dir + "SLirenda-OFL.txt");
    std::string text(licence.begin(), licence.end());
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE"), std::string::npos);
    EXPECT_NE(text.find("LilyPond"), std::string::npos);
    struct stat st;
    EXPECT_EQ(stat((dir + "SLirenda.ttf").c_str(), &st), 0);
}

int RunGenerator(const std::string &table, const std::string &font, const std::string &licence)
{
    std::string script = EnvDir("BREVANO_SOURCE_DIR", ".") + "/tools/mkmusicfont.py";
    const char *argv[] = {MUSICFONT_PYTHON, script.c_str(), MUSICFONT_SOURCE, table.c_str(),
                          MUSICFONT_COPYRIGHT, font.c_str(), licence.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawn(&pid, MUSICFONT_PYTHON, &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MusicFontGenerator, RefusesFaultyTablesAndWritesNothing)
{
    const struct {
        const char *what;
        const char *table;
    } cases[] = {
        {"unknown glyph", "CF\tnoteheads.s2\thead\nFA\tno.such.glyph\thead\n"},
        {"code twice", "CF\tnoteheads.s2\thead\nCF\tnoteheads.s1\thead\n"},
        {"bad code", "C\tnoteheads.s2\thead\n"},
        {"unknown placement", "CF\tnoteheads.s2\tsideways\n"},
        {"unknown glyph in a sequence", "B9\tp+no.such.glyph\tkeep\n"},
        {"flags without a stem", "65\tnoteheads.s2\thead,flags=3\n"},
        {"room out of range", "26\tclefs.G\tkeep,space=5\n"},
        {"room not a number", "26\tclefs.G\tkeep,space=wide\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string table = TestPath("map.tsv");
        std::string font = TestPath("out.ttf");
        std::string licence = TestPath("out.txt");
        ASSERT_TRUE(WriteFileBytes(table, c.table, strlen(c.table)));
        EXPECT_NE(RunGenerator(table, font, licence), 0);
        struct stat st;
        EXPECT_NE(stat(font.c_str(), &st), 0);
        EXPECT_NE(stat(licence.c_str(), &st), 0);
    }
    // The same path with a sound table gives a font FreeType reads.
    const char *good = "CF\tnoteheads.s2\thead\n";
    std::string table = TestPath("map.tsv");
    ASSERT_TRUE(WriteFileBytes(table, good, strlen(good)));
    ASSERT_EQ(RunGenerator(table, TestPath("out.ttf"), TestPath("out.txt")), 0);
    FT_Library library;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, TestPath("out.ttf").c_str(), 0, &face), 0);
    EXPECT_NE(FT_Get_Char_Index(face, 0xCF), 0u);
    EXPECT_EQ(FT_Get_Char_Index(face, 0xFA), 0u);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

} // namespace

}  // namespace music_font_test
