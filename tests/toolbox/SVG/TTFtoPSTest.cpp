// The TrueType reader and its PostScript conversion, checked against
// fontTools' reading of DejaVu Sans (coverage, composite glyphs, point
// counts) and against small fonts built with fontTools for the reader's
// errors: a missing file, a truncated directory, a missing table, missing
// names, a format 6 character map, a symbol font and damaged offsets.
#include "TTFOutline.h"
#include "TTFReader.h"
#include "TTFtoPS.h"

#include "ChildProcess.h"
#include "Memory.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <stdarg.h>
#include <sstream>
#include <string>
#include <vector>

namespace tt_fto_ps_test {

namespace {

// The coverage, Type 3 and Type 42 tests read this installed font, so they fail at their first
// assertion on a machine without it.
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const OSType kTag = TELO_FOURCC('t', 'e', 's', 't');

// The length comes from the handle, not from a terminating zero, so the text is copied whole even
// if it holds zero bytes.
std::string Text(Handle h) { return std::string(*h, (size_t)GetTailleHandle(h)); }

// Coverage is one bit per character code, lowest bit first: code 0x41 = 65 is byte 65 >> 3 = 8,
// bit 65 & 7 = 1.
bool Bit(const std::vector<uint8_t> &bits, uint32_t i) { return (bits[i >> 3] >> (i & 7)) & 1; }

// Runs a Python script with fontTools; its standard output.
std::string Python(const std::string &script)
{
    // Each call overwrites the same script file, which works because RunProgram returns the output
    // before the next call writes.
    std::string path = TestPath("script.py");
    EXPECT_TRUE(WriteFileBytes(path, script.data(), script.size()));
    int status = -1;
    std::string out = RunProgram({"/usr/bin/python3", path}, &status, 120000);
    // A function that returns a value can't use ASSERT, so a failed script marks the test as
    // failed and the caller goes on with whatever was printed.
    EXPECT_EQ(status, 0) << out;
    return out;
}

// A small font built by fontTools at path: glyphs .notdef, A (a square
// with a square hole) and B; extra is Python run on the font object f
// before it is saved.
std::string BuildFont(const std::string &name, const std::string &extra)
{
    std::string path = TestPath(name);
    // The extra text is pasted straight before f.save, so each of its statements must end with a
    // line feed. The path goes between single quotes and must not contain one. Glyph indices
    // follow the glyph order: .notdef is 0, A is 1 and B is 2, and later tests rely on these
    // numbers. The hole in A runs against the direction of the outer square, which keeps it open
    // under a nonzero winding fill.
    Python("from fontTools.fontBuilder import FontBuilder\n"
           "from fontTools.pens.ttGlyphPen import TTGlyphPen\n"
           "def square(pen, a, b, clockwise):\n"
           "    pts = [(a, a), (a, b), (b, b), (b, a)] if clockwise else [(a, a), (b, a), (b, b), (a, b)]\n"
           "    pen.moveTo(pts[0])\n"
           "    for p in pts[1:]: pen.lineTo(p)\n"
           "    pen.closePath()\n"
           "fb = FontBuilder(1000, isTTF=True)\n"
           "fb.setupGlyphOrder(['.notdef', 'A', 'B'])\n"
           "fb.setupCharacterMap({0x41: 'A', 0x42: 'B'})\n"
           "glyphs = {}\n"
           "for g in ['.notdef', 'A', 'B']:\n"
           "    pen = TTGlyphPen(None)\n"
           "    if g != '.notdef':\n"
           "        square(pen, 0, 600, True)\n"
           "        if g == 'A': square(pen, 200, 400, False)\n"
           "    glyphs[g] = pen.glyph()\n"
           "fb.setupGlyf(glyphs)\n"
           "fb.setupHorizontalMetrics({g: (700, 0) for g in glyphs})\n"
           "fb.setupHorizontalHeader(ascent=800, descent=-200)\n"
           "fb.setupNameTable({'familyName': 'Fixture (One)', 'styleName': 'Regular',\n"
           "                   'psName': 'FixtureOne', 'version': 'Version 1', 'fullName': 'Fixture (One)\\nx'})\n"
           "fb.setupOS2()\n"
           "fb.setupPost()\n"
           "f = fb.font\n" +
           extra + "f.save('" + path + "')\n");
    return path;
}

// Converts without output; the coverage, or the result code in *code.
std::vector<uint8_t> Coverage(const std::string &path, int32_t *code)
{
    std::vector<uint8_t> bits(kTTFCoverageBytes);
    // TTFtoPs takes a writable, zero-terminated path, so it gets a private copy and the caller's
    // string stays as it was.
    std::vector<char> p(path.begin(), path.end());
    p.push_back(0);
    *code = TTFtoPs(p.data(), nullptr, nullptr, bits.data());
    return bits;
}

std::string Converted(const std::string &path, int32_t *code, std::string *name = nullptr)
{
    // The handle starts empty, so the text returned is exactly what the conversion appended, and
    // an empty result means that it appended nothing.
    Handle out = NewHandleMem(0, kTag);
    std::vector<uint8_t> bits(kTTFCoverageBytes);
    std::vector<char> p(path.begin(), path.end());
    p.push_back(0);
    // Starts as an empty string, so a conversion that stores no name gives the caller "" and not
    // stray bytes.
    char ps[256] = "";
    *code = TTFtoPs(p.data(), out, ps, bits.data());
    if (name)
        *name = ps;
    // The text must be copied out before the handle is disposed of, since Text reads the handle's
    // own memory.
    std::string text = Text(out);
    DisposeHandleMem(out);
    return text;
}

// The procedure text of one CharStrings entry.
std::string Procedure(const std::string &font, const std::string &name)
{
    // The line feed in front ties the match to an entry's definition, as a call such as
    // "CharStrings /g24 get" has a space there. The brace behind it stops x41 from matching x410.
    size_t at = font.find("\n/" + name + "{");
    if (at == std::string::npos)
        return "";
    size_t end = font.find("}_d\n", at);
    // Skips the leading line feed and leaves out the closing "}_d", so the result starts with
    // "/x41{" and ends with the procedure's last operator, or with "}_e" when the body is cut into
    // chunks.
    return font.substr(at + 1, end - at - 1);
}

// Output procedures for ttf_psout: into gCaptured, or nowhere.
std::string gCaptured;
// The three capture procedures append to one global string, so a test must clear it before
// converting and read it before another capture begins.
void CapturePut(ttf_font *, int c) { gCaptured += (char)c; }
void CapturePuts(ttf_font *, const char *s) { gCaptured += s; }
void CapturePrintf(ttf_font *, const char *format, ...)
{
    // One formatted piece can hold 4095 characters; vsnprintf cuts anything longer.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    gCaptured += buffer;
}
// For tests that look at return and error codes and have no use for the text.
void QuietPut(ttf_font *, int) {}
void QuietPuts(ttf_font *, const char *) {}
void QuietPrintf(ttf_font *, const char *, ...) {}
// Scales font units to 1000 per em, adding half the divisor to round positive values: with 2048
// units per em, 2 becomes (2000 + 1024) / 2048 = 1, where plain division would give 0.
int32_t ToPost(ttf_font *f, int32_t v) { return (v * 1000 + f->unitsPerEm / 2) / f->unitsPerEm; }

TEST(TTFtoPS, CoverageIsTheFontsMappedCodes)
{
    int32_t code = -1;
    std::vector<uint8_t> bits = Coverage(kDejaVu, &code);
    ASSERT_EQ(code, 0);
    // The script lists the codes that ought to be covered: those of 16 bits whose glyph is not
    // glyph 0, since a code mapped to .notdef counts as unmapped.
    std::string expected = Python("from fontTools.ttLib import TTFont\n"
                                  "f = TTFont('" + std::string(kDejaVu) + "')\n"
                                  "order = f.getGlyphOrder()\n"
                                  "cmap = f.getBestCmap()\n"
                                  "codes = [c for c in cmap if c <= 0xFFFF and f.getGlyphID(cmap[c]) != 0]\n"
                                  "# Codes up to 255 stand for their symbol-font twins U+F000 + c.\n"
                                  "codes += [c for c in range(256) if c not in cmap and 0xF000 + c in codes]\n"
                                  "print(' '.join(str(c) for c in sorted(codes)))\n");
    std::istringstream codes(expected);
    // One flag for each 16-bit code; the script drops codes above 0xFFFF, so the index stays in
    // range.
    std::vector<bool> wanted(65536);
    for (uint32_t c; codes >> c;)
        wanted[c] = true;
    int differ = 0, count = 0;
    std::string which;
    for (uint32_t c = 0; c < 65536; c++) {
        // Collects the differing codes for the failure message, so one run shows all of them and
        // not just the first.
        if (Bit(bits, c) != wanted[c])
            which += " " + std::to_string(c);
        differ += Bit(bits, c) != wanted[c];
        count += wanted[c];
    }
    // Guards against an empty comparison: if both the script and the reader found nothing, the
    // difference would be zero as well.
    EXPECT_GT(count, 3000);
    EXPECT_EQ(differ, 0) << which;
}

// DejaVu Sans written as a Type 3 font: characters by code, a composite
// glyph's components called by glyph index and their procedures after the
// characters', chunk braces from 26 points, the notice escaped.
TEST(TTFtoPS, DejaVuSansBecomesAType3Font)
{
    // Looks up test characters in the font instead of fixing them here: the lowest code with a
    // composite glyph, and the lowest codes whose glyphs have exactly 25 and 26 points, the two
    // sides of the chunk limit. The composite line holds the code followed by the glyph indices of
    // its components.
    std::string facts = Python(
        "from fontTools.ttLib import TTFont\n"
        "f = TTFont('" + std::string(kDejaVu) + "')\n"
        "glyf = f['glyf']\n"
        "cmap = f.getBestCmap()\n"
        "done = set()\n"
        "for c in sorted(cmap):\n"
        "    if c > 0xFFFF: continue\n"
        "    g = glyf[cmap[c]]\n"
        "    n = g.numberOfContours\n"
        "    if n < 0 and 'composite' not in done:\n"
        "        done.add('composite')\n"
        "        print('composite', c, ' '.join(str(f.getGlyphID(x.glyphName)) for x in g.components))\n"
        "    if n > 0:\n"
        "        p = g.endPtsOfContours[-1] + 1\n"
        "        if p in (25, 26) and p not in done:\n"
        "            done.add(p)\n"
        "            print('points', p, c)\n");
    std::map<std::string, std::vector<uint32_t>> fact;
    std::istringstream lines(facts);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        // A points line holds the count and then the code. The count becomes part of the key,
        // giving "points25" and "points26"; the composite line keeps all its numbers under its own
        // name.
        if (kind == "points") {
            uint32_t p, c;
            words >> p >> c;
            fact["points" + std::to_string(p)] = {c};
        } else {
            std::vector<uint32_t> v;
            for (uint32_t x; words >> x;)
                v.push_back(x);
            fact[kind] = v;
        }
    }
    // All three facts must be present, because the lookups below index into their vectors without
    // checking.
    ASSERT_EQ(fact.size(), 3u) << facts;

    int32_t code = -1;
    std::string name, font = Converted(kDejaVu, &code, &name);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(name, "DejaVuSans");
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // without scanning the whole font.
    EXPECT_EQ(font.rfind("%!PS-Adobe-3.0 Resource-Font\n%%Title: DejaVu Sans\n%%Copyright: Copyright \\(c\\) ", 0),
              0u)
        << font.substr(0, 200);
    EXPECT_NE(font.find("\n25 dict begin\n/FontName /DejaVuSans def\n/PaintType 0 def\n"
                        "/FontMatrix[.001 0 0 .001 0 0]def\n/FontBBox["),
              std::string::npos);
    EXPECT_NE(font.find("/FontInfo 10 dict dup begin\n/FamilyName (DejaVu Sans) def\n/FullName (DejaVu Sans) def\n"
                        "/Notice (Copyright \\(c\\) 2003 by Bitstream"),
              std::string::npos);
    EXPECT_NE(font.find("\n/x41{"), std::string::npos);
    EXPECT_NE(font.find("\n/x2E{"), std::string::npos);
    EXPECT_NE(font.find("FontName currentdict end definefont pop\n"), std::string::npos);

    std::vector<uint32_t> composite = fact["composite"];
    char hex[16];
    snprintf(hex, sizeof hex, "x%X", composite[0]);
    std::string proc = Procedure(font, hex);
    ASSERT_FALSE(proc.empty()) << hex;
    // The last entry named by a character code. Procedures named by glyph index must all come
    // after it.
    size_t lastCharacter = font.rfind("\n/x");
    // Starts at 1 because element 0 is the character's code; the rest are component glyph indices.
    for (size_t i = 1; i < composite.size(); i++) {
        char g[16];
        snprintf(g, sizeof g, "g%X", composite[i]);
        EXPECT_NE(proc.find(std::string("false CharStrings /") + g + " get exec\n"), std::string::npos) << proc;
        // A component called by name needs a procedure of its own, or the call would find no entry
        // in CharStrings.
        size_t own = font.find(std::string("\n/") + g + "{");
        EXPECT_NE(own, std::string::npos) << g;
        EXPECT_GT(own, lastCharacter) << g;
    }
    snprintf(hex, sizeof hex, "x%X", fact["points26"][0]);
    proc = Procedure(font, hex);
    // The compared length covers the slash, the name and two braces: for x41 that is 3 + 3 = 6
    // characters, "/x41{{". The second brace opens the first chunk.
    EXPECT_EQ(proc.compare(0, strlen(hex) + 3, "/" + std::string(hex) + "{{"), 0) << proc;
    EXPECT_EQ(proc.substr(proc.size() - 3), "}_e") << proc;
    snprintf(hex, sizeof hex, "x%X", fact["points25"][0]);
    proc = Procedure(font, hex);
    // One point fewer must leave the body in a single piece, with neither the inner brace nor the
    // "}_e" that ends a chunk.
    EXPECT_NE(proc.compare(0, strlen(hex) + 3, "/" + std::string(hex) + "{{"), 0) << proc;
    EXPECT_EQ(proc.find("}_e"), std::string::npos) << proc;
}

// The Type 42 form: the TrueType tables as hexadecimal strings, each
// ending with an extra zero byte, in lines broken after 70 columns.
TEST(TTFtoPS, Type42StringsEndWithAZeroByte)
{
    ttf_font *font = nullptr;
    ASSERT_EQ(ttf_new(&font, kDejaVu), 0u);
    // The capture procedures only append, so text left by an earlier capture would shift the
    // prefix tested below.
    gCaptured.clear();
    // The converter scales coordinates through this global function pointer, so it is set before
    // ttf_psout is called directly.
    topost = ToPost;
    std::vector<uint8_t> bits(kTTFCoverageBytes);
    ASSERT_EQ(ttf_psout(font, CapturePut, CapturePuts, CapturePrintf, 42, 0, bits.data(), 1), 0u) << ttf_errno(font);
    EXPECT_EQ(ttf_delete(font), 0u);
    const std::string &out = gCaptured;
    EXPECT_EQ(out.rfind("%!PS-TrueTypeFont-1.0-", 0), 0u) << out.substr(0, 100);
    // Cuts out the array of hexadecimal strings, so that the checks on ">" and on line length
    // don't meet the rest of the font.
    size_t start = out.find("/sfnts[<"), end = out.find("]def\n", start);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string sfnts = out.substr(start, end - start);
    size_t strings = 0;
    // Each ">" closes a string, and the two digits before it are its last byte. A string that
    // ended in the middle of a byte or without the extra zero would fail here.
    for (size_t at = sfnts.find('>'); at != std::string::npos; at = sfnts.find('>', at + 1)) {
        EXPECT_EQ(sfnts.substr(at - 2, 2), "00");
        strings++;
    }
    EXPECT_GT(strings, 1u);
    std::istringstream lines(sfnts);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 76u); // past 70 columns by one byte, or by a string's end and start
    // In this form a CharStrings entry holds a glyph index, 36 for the letter A, where the Type 3
    // form holds a procedure.
    EXPECT_NE(out.find("\n/x41 36 def\n"), std::string::npos);
}

TEST(TTFReader, ErrorsHaveTheirCodes)
{
    std::string good = BuildFont("good.ttf", "");
    std::vector<unsigned char> bytes = ReadFileBytes(good);
    std::string truncated = TestPath("truncated.ttf");
    // 20 bytes hold the 12-byte header and half of the first 16-byte directory record, so the file
    // opens but its directory can't be read in full.
    WriteFileBytes(truncated, bytes.data(), 20);
    std::string noName = BuildFont("noname.ttf", "del f['name']\n");
    // Name 6 is the PostScript name. The table itself is still there, which sets this case apart
    // from the one with no name table.
    std::string fewNames = BuildFont("fewnames.ttf", "f['name'].removeNames(nameID=6)\n");
    // A font can fail at two stages: newCode is what ttf_new returns, and psoutCode is the error
    // left in the font after conversion. Missing or damaged name data shows up at the second
    // stage, so those fonts must still open.
    struct Case {
        std::string path;
        uint32_t newCode;
        int32_t psoutCode;
    } cases[] = {{TestPath("missing.ttf"), kTTFErrOpen, 0},
                 {truncated, kTTFErrShort, 0},
                 {noName, 0, kTTFErrNoTable},
                 {fewNames, 0, kTTFErrNames},
                 {good, 0, 0}};
    for (const Case &c : cases) {
        ttf_font *font = nullptr;
        EXPECT_EQ(ttf_new(&font, c.path.c_str()), c.newCode) << c.path;
        // A failed open must leave the pointer null, so there is nothing to convert or delete.
        if (c.newCode) {
            EXPECT_EQ(font, nullptr);
            continue;
        }
        std::vector<uint8_t> bits(kTTFCoverageBytes);
        uint32_t r = ttf_psout(font, QuietPut, QuietPuts, QuietPrintf, 3, 0, bits.data(), 1);
        // Every failure returns the same value, (uint32_t)-1; the reason has to be read with
        // ttf_errno before the font is deleted.
        EXPECT_EQ(r, c.psoutCode ? (uint32_t)-1 : 0u) << c.path;
        EXPECT_EQ(ttf_errno(font), c.psoutCode) << c.path;
        EXPECT_EQ(ttf_delete(font), 0u);
    }
    // A null font is a valid argument to both calls and gives fixed results.
    EXPECT_EQ(ttf_errno(nullptr), 1);
    EXPECT_EQ(ttf_delete(nullptr), (uint32_t)-1);
    // TTFtoPs reduces the reader's detailed codes to two results here: the font didn't open, or it
    // opened and the conversion failed.
    int32_t code = -1;
    Converted(TestPath("missing.ttf"), &code);
    EXPECT_EQ(code, kTTFtoPsOpenFailed);
    Converted(fewNames, &code);
    EXPECT_EQ(code, kTTFtoPsConversionFailed);
}

TEST(TTFReader, CharacterMaps)
{
    // The table maps A and B for the usual platform 3, encoding 1, so the subtable format is the
    // one reason for the empty map expected below.
    std::string format6 = BuildFont("format6.ttf",
                                    "from fontTools.ttLib.tables._c_m_a_p import CmapSubtable\n"
                                    "t = CmapSubtable.newSubtable(6)\n"
                                    "t.platformID, t.platEncID, t.language = 3, 1, 0\n"
                                    "t.cmap = {0x41: 'A', 0x42: 'B'}\n"
                                    "f['cmap'].tables = [t]\n");
    // Encoding 0 on platform 3 marks a symbol font. Its single character sits at 0xF041, in the
    // range U+F000 to U+F0FF.
    std::string symbol = BuildFont("symbol.ttf",
                                   "from fontTools.ttLib.tables._c_m_a_p import CmapSubtable\n"
                                   "t = CmapSubtable.newSubtable(4)\n"
                                   "t.platformID, t.platEncID, t.language = 3, 0, 0\n"
                                   "t.cmap = {0xF041: 'A'}\n"
                                   "f['cmap'].tables = [t]\n");
    ttf_font *font = nullptr;
    ASSERT_EQ(ttf_new(&font, format6.c_str()), 0u);
    // GetGlyphMap works from font->cmap, so the table has to be loaded into the font first.
    font->cmap = ttf_LoadTable(font, "cmap");
    uint16_t *map = GetGlyphMap(font);
    int mapped = 0;
    for (uint32_t c = 0; c < 65536; c++)
        mapped += Code2Glyph(c, map) != 0;
    EXPECT_EQ(mapped, 0);
    // The map is released on its own, apart from ttf_delete, and must not be used afterwards.
    FreeGlyphMap(map);
    ttf_delete(font);

    ASSERT_EQ(ttf_new(&font, symbol.c_str()), 0u);
    font->cmap = ttf_LoadTable(font, "cmap");
    map = GetGlyphMap(font);
    // The plain code 0x41 reaches the glyph stored at 0xF000 + 0x41, and the full code works too.
    // The reverse lookup returns the stored code 0xF041, not the short one.
    EXPECT_EQ(Code2Glyph(0x41, map), 1u);
    EXPECT_EQ(Code2Glyph(0xF041, map), 1u);
    EXPECT_EQ(Code2Glyph(0x42, map), 0u);
    EXPECT_EQ(GlyphToCode(1, map), 0xF041u);
    FreeGlyphMap(map);
    ttf_delete(font);
    // Code 0 has a name of its own; other codes are "x" and upper-case hexadecimal. Glyph names
    // use "g" the same way: 141 = 8 * 16 + 13 gives g8D.
    EXPECT_STREQ(Code2Name(0), ".notdef");
    EXPECT_STREQ(Code2Name(0x2E), "x2E");
    EXPECT_STREQ(Glyph2Name(141), "g8D");
}

// Offsets that point outside their tables and a composite glyph that
// contains itself: the conversion fails with its code and appends nothing.
TEST(TTFReader, DamagedFontsFailWithoutReadingOutside)
{
    // Bytes patched into a good font: the name table's first record points
    // past the end, loca past glyf, a glyph made of itself.
    std::string good = BuildFont("patched.ttf", "");
    // Prints each table's place in the file, so the patches don't depend on the order in which
    // fontTools writes them. The line for B adds the glyph's start from loca to that of glyf, with
    // a 0 to fill the length column.
    std::string offsets = Python("from fontTools.ttLib import TTFont\n"
                                 "f = TTFont('" + good + "')\n"
                                 "r = f.reader\n"
                                 "for t in ('name', 'loca', 'glyf'): print(t, r.tables[t].offset, r.tables[t].length)\n"
                                 "print('B', r.tables['glyf'].offset + f['loca'][2], 0)\n");
    std::map<std::string, std::pair<uint32_t, uint32_t>> at;
    std::istringstream in(offsets);
    for (std::string t; in >> t;)
        in >> at[t].first >> at[t].second;
    std::vector<unsigned char> bytes = ReadFileBytes(good);
    // Offsets count from the start of the file. The name table has a 6-byte header and a record
    // keeps its string offset at byte 10, hence 6 + 10. Short loca entries take 2 bytes and store
    // half the offset, so entry 3, the end of glyph B, becomes 0x7FFF * 2 = 65534.
    struct Patch {
        const char *what;
        uint32_t offset;
        std::vector<unsigned char> bytes;
        int32_t code;
    } patches[] = {{"name record offset", at["name"].first + 6 + 10, {0xFF, 0xF0}, kTTFErrShort},
                   {"loca end", at["loca"].first + 2 * 3, {0x7F, 0xFF}, kTTFErrShort},
                   // B becomes a composite of one component, itself: -1
                   // contours, its box, then flags (offsets), glyph 2, 0, 0.
                   {"itself", at["B"].first, {0xFF, 0xFF, 0, 0, 0, 0, 2, 0x58, 2, 0x58, 0, 2, 0, 2, 0, 0}, kTTFErrShort}};
    for (const Patch &p : patches) {
        // Each patch goes into a fresh copy of the good bytes, so a failure comes from that one
        // change alone.
        std::vector<unsigned char> damaged = bytes;
        // Must come before the memcpy, which would otherwise write past the vector if a printed
        // offset were wrong.
        ASSERT_LE(p.offset + p.bytes.size(), damaged.size()) << p.what;
        memcpy(damaged.data() + p.offset, p.bytes.data(), p.bytes.size());
        std::string path = TestPath("damaged.ttf");
        WriteFileBytes(path, damaged.data(), damaged.size());
        ttf_font *font = nullptr;
        // The table directory is intact, so opening must succeed; the damage is met during
        // conversion.
        ASSERT_EQ(ttf_new(&font, path.c_str()), 0u);
        std::vector<uint8_t> bits(kTTFCoverageBytes);
        topost = ToPost;
        EXPECT_EQ(ttf_psout(font, QuietPut, QuietPuts, QuietPrintf, 3, 0, bits.data(), 1),
                  (uint32_t)-1)
            << p.what;
        EXPECT_EQ(ttf_errno(font), p.code) << p.what;
        ttf_delete(font);
        int32_t code = -1;
        // The same file again through TTFtoPs, which must hand over no partial font even though
        // the damage is found after the file has opened.
        EXPECT_EQ(Converted(path, &code), "") << p.what;
        EXPECT_EQ(code, kTTFtoPsConversionFailed) << p.what;
    }
}

// A square with a square hole: outer contour first, then the hole; a
// contour of four off-curve points: four curves through the midpoints,
// each followed by a line to the midpoint it ended at. Names with
// parentheses and a line feed are escaped in the font's comments and
// strings.
TEST(TTFtoPS, OutlinesAndNamesOfASmallFont)
{
    // The contour starts at the midpoint of the first two points, (100,0) and (200,100), which is
    // (150,50). The first curve runs to (150,150) with (200,100) as its quadratic control. Two
    // thirds of the way there from each end gives 150 + 33 = 183 and 50 + 33 = 83, then 183 and
    // 116, so the text reads "183 83 183 116 150 150 _c".
    std::string path = BuildFont("small.ttf", "pen = TTGlyphPen(None)\n"
                                              "pen.qCurveTo((100, 0), (200, 100), (100, 200), (0, 100), None)\n"
                                              "pen.closePath()\n"
                                              "f['glyf']['B'] = pen.glyph()\n");
    int32_t code = -1;
    std::string font = Converted(path, &code);
    ASSERT_EQ(code, 0);
    // A line feed is byte 10, octal 12, so it is written as \12. A raw one would end the comment
    // line and leave the rest of the name to run as PostScript.
    EXPECT_NE(font.find("%%Title: Fixture \\(One\\)\\12x\n"), std::string::npos) << font.substr(0, 300);
    EXPECT_NE(font.find("/FamilyName (Fixture \\(One\\)) def\n/FullName (Fixture \\(One\\)\\12x) def\n"),
              std::string::npos);
    // The six numbers before _sc are the advance 700, a zero vertical advance and the box 0 0 600
    // 600. The font has 1000 units per em, so coordinates pass through unscaled.
    EXPECT_EQ(Procedure(font, "x41"), "/x41{700 0 0 0 600 600 _sc\n0 0 _m\n0 600 _l\n600 600 _l\n600 0 _l\n"
                                      "200 200 _m\n400 200 _l\n400 400 _l\n200 400 _l\n_clf");
    // Controls at two thirds towards each off-curve point, truncated.
    EXPECT_EQ(Procedure(font, "x42"), "/x42{700 0 0 0 200 200 _sc\n150 50 _m\n183 83 183 116 150 150 _c\n"
                                      "150 150 _l\n116 183 83 183 50 150 _c\n50 150 _l\n"
                                      "16 116 16 83 50 50 _c\n50 50 _l\n83 16 116 16 150 50 _c\n_clf");
    // The outline form: stroked, named -Outline, the suffix cut from the path.
    std::string outlined = path + "-OUTLINE";
    std::string name;
    // No file has this longer name; the conversion succeeds because the suffix is taken as a
    // request for the outline form and removed before the font is opened.
    font = Converted(outlined, &code, &name);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(name, "FixtureOne-Outline");
    // The procedures now end in _cls where the filled form above ends in _clf.
    EXPECT_NE(font.find("_cls}_d\n"), std::string::npos);
}

} // namespace

}  // namespace tt_fto_ps_test
