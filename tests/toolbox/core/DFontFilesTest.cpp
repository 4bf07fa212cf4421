// Fonts in .dfont files: a fixture written here in the resource-fork layout
// from DejaVuSans (style 0) and DejaVuSans-Bold (style 1), damaged copies of
// it, and fontforge's own .dfont output.
#include "DFontFiles.h"

#include "ChildProcess.h"
#include "Memory.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace d_font_files_test {

namespace {

typedef std::vector<unsigned char> Bytes;

const char kRegular[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kBold[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Stores the high byte first, as resource forks do. The buffer must already reach past the written
// bytes, since nothing here grows it.
void Put16(Bytes &b, size_t at, uint32_t v)
{
    b[at] = (unsigned char)(v >> 8);
    b[at + 1] = (unsigned char)v;
}
void Put24(Bytes &b, size_t at, uint32_t v)
{
    b[at] = (unsigned char)(v >> 16);
    Put16(b, at + 1, v);
}
void Put32(Bytes &b, size_t at, uint32_t v)
{
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v);
}

// The type must have four characters, because MakeDFont copies exactly four bytes of it into the
// map.
struct Resource {
    const char *type;
    Bytes data;
};

// Types in order of first appearance, references of each type in order.
// Offsets worth damaging are reported through the out-parameters.
struct Layout {
    // Both are offsets from the start of the file, not from the map.
    size_t mapAt = 0, typeListAt = 0;
    std::vector<size_t> refAt; // per resource, in the order given
    std::vector<size_t> dataAt;
};

// Builds a 256-byte header area, then the data of each resource behind a 4-byte length, then the
// map with its type list and reference lists.
Bytes MakeDFont(const std::vector<Resource> &resources, Layout *layout = nullptr)
{
    Layout l;
    const size_t dataStart = 256;
    Bytes file(dataStart, 0);
    for (const Resource &r : resources) {
        l.dataAt.push_back(file.size());
        size_t at = file.size();
        file.resize(at + 4 + r.data.size());
        Put32(file, at, (uint32_t)r.data.size());
        memcpy(&file[at + 4], r.data.data(), r.data.size());
    }
    std::vector<std::string> types;
    for (const Resource &r : resources)
        if (std::find(types.begin(), types.end(), r.type) == types.end())
            types.push_back(r.type);
    // The map's fixed part takes 28 bytes, the type count 2, each type 8 and each reference 12.
    // For the fixture's two types and three resources, refs is 28 + 2 + 16 = 46 and mapLength is
    // 46 + 36 + 2 = 84.
    size_t typeList = 28, refs = typeList + 2 + 8 * types.size();
    size_t mapLength = refs + 12 * resources.size() + 2;
    Bytes map(mapLength, 0);
    Put16(map, 24, (uint32_t)typeList);
    Put16(map, 26, (uint32_t)(mapLength - 2));
    // Counts are stored less one, here and for the references of each type, so one type is written
    // as 0.
    Put16(map, typeList, (uint32_t)(types.size() - 1));
    l.refAt.resize(resources.size());
    size_t ref = refs;
    for (size_t t = 0; t < types.size(); t++) {
        size_t entry = typeList + 2 + 8 * t, count = 0;
        memcpy(&map[entry], types[t].data(), 4);
        // Relative to the type list, not to the map: in the fixture the first type gets 46 - 28 =
        // 18 and the second 30.
        Put16(map, entry + 6, (uint32_t)(ref - typeList));
        for (size_t i = 0; i < resources.size(); i++) {
            if (types[t] != resources[i].type)
                continue;
            Put16(map, ref, (uint32_t)(128 + i));
            // 0xFFFF marks a resource without a name.
            Put16(map, ref + 2, 0xFFFF);
            // Points at the length in front of the data, counted from the start of the data area.
            // The attribute byte at ref + 4 stays zero.
            Put24(map, ref + 5, (uint32_t)(l.dataAt[i] - dataStart));
            l.refAt[i] = ref;
            ref += 12;
            count++;
        }
        Put16(map, entry + 4, (uint32_t)(count - 1));
    }
    l.mapAt = file.size();
    l.typeListAt = l.mapAt + typeList;
    // The references were recorded relative to the map; adding its position makes them file
    // offsets that a test can overwrite directly.
    for (size_t &r : l.refAt)
        r += l.mapAt;
    Put32(file, 0, (uint32_t)dataStart);
    Put32(file, 4, (uint32_t)l.mapAt);
    Put32(file, 8, (uint32_t)(l.mapAt - dataStart));
    Put32(file, 12, (uint32_t)mapLength);
    file.insert(file.end(), map.begin(), map.end());
    if (layout)
        *layout = l;
    return file;
}

std::string Write(const std::string &leaf, const Bytes &b)
{
    std::string path = TestPath(leaf);
    EXPECT_TRUE(WriteFileBytes(path, b.data(), b.size()));
    return path;
}

// A null handle becomes an empty vector, so "nothing found" can be compared like any other result.
Bytes Of(Handle h) { return h ? Bytes((unsigned char *)*h, (unsigned char *)*h + GetTailleHandle(h)) : Bytes(); }

// The font for a style, its handle freed.
Bytes Find(const std::string &path, uint16_t style)
{
    Handle h = FindFontInDFont(path.c_str(), style);
    Bytes b = Of(h);
    if (h)
        DisposeHandleMem(h);
    return b;
}

class DFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        regular = ReadFileBytes(kRegular);
        bold = ReadFileBytes(kBold);
        ASSERT_GT(regular.size(), 1000u);
        ASSERT_GT(bold.size(), 1000u);
        // The FOND comes first, so 'sfnt' is the second type entry and the bold face is resource
        // 2. The damage cases rely on both positions.
        file = MakeDFont({{"FOND", Bytes(30, 7)}, {"sfnt", regular}, {"sfnt", bold}}, &layout);
    }
    Bytes regular, bold, file;
    Layout layout;
};

} // namespace

TEST_F(DFont, StyleChoosesTheFace)
{
    std::string path = Write("Sans.dfont", file);
    EXPECT_TRUE(Find(path, 1) == bold);
    EXPECT_TRUE(Find(path, 0) == regular);
    // No face of style 2: the last 'sfnt' resource in map order.
    EXPECT_TRUE(Find(path, 2) == bold);
    // With the order reversed the same request yields the other face, so the fallback follows
    // position and not style.
    std::string swapped = Write("Swapped.dfont", MakeDFont({{"sfnt", bold}, {"sfnt", regular}}));
    EXPECT_TRUE(Find(swapped, 2) == regular);
}

TEST_F(DFont, NoFontOrNoFileGivesNull)
{
    std::string path = Write("NoFont.dfont", MakeDFont({{"FOND", Bytes(30, 7)}, {"NFNT", Bytes(10, 1)}}));
    EXPECT_EQ(FindFontInDFont(path.c_str(), 0), nullptr);
    EXPECT_EQ(FindFontInDFont(TestPath("missing.dfont").c_str(), 0), nullptr);
    // Ten bytes cannot hold even the four header fields, which take 16.
    EXPECT_EQ(FindFontInDFont(Write("Short.dfont", Bytes(10, 0)).c_str(), 0), nullptr);
}

TEST_F(DFont, DamagedOffsetsAndLengthsAreBoundedByTheFile)
{
    size_t boldRef = layout.refAt[2], boldData = layout.dataAt[2];
    // The offsets with + 2 + 8 skip the type count and the FOND entry to reach the 'sfnt' entry. A
    // stored 0xFFFF means 65536 items, far more than the 84-byte map holds, yet the real ones at
    // the front must still be found. A length of 0xFFFFFFFF plus its 4 prefix bytes wraps to 3 in
    // 32 bits, so a bounds check on such a sum would pass wrongly.
    struct Case {
        const char *what;
        size_t at;
        int width;
        uint32_t value;
        int left; // 2 the bold face is still found, 1 only the regular, 0 nothing
    } cases[] = {
        {"map longer than the file", 12, 32, 0x7FFFFFF0u, 0},
        {"map past the end", 4, 32, 0xFFFFFFF0u, 0},
        {"data area past the end", 0, 32, 0x10000000u, 0},
        {"type list outside the map", layout.mapAt + 24, 16, 0xFFF0u, 0},
        {"65536 types in a small map", layout.typeListAt, 16, 0xFFFFu, 2},
        {"reference list outside the map", layout.typeListAt + 2 + 8 + 6, 16, 0xFFF0u, 0},
        {"65536 references", layout.typeListAt + 2 + 8 + 4, 16, 0xFFFFu, 2},
        {"font data past the end", boldRef + 5, 24, 0xFFFFF0u, 1},
        {"font length past the end", boldData, 32, 0x7FFFFFFFu, 1},
        {"font length of 4 GB", boldData, 32, 0xFFFFFFFFu, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so exactly one field is wrong at a time.
        Bytes damaged = file;
        if (c.width == 16)
            Put16(damaged, c.at, c.value);
        else if (c.width == 24)
            Put24(damaged, c.at, c.value);
        else
            Put32(damaged, c.at, c.value);
        std::string path = Write("Damaged.dfont", damaged);
        // Asks for bold each time: getting the regular face shows that the unusable bold was
        // skipped and the search fell back to what was left.
        Bytes got = Find(path, 1);
        EXPECT_TRUE(got == (c.left == 2 ? bold : c.left == 1 ? regular : Bytes()));
    }
    // Cut short inside the bold face's data.
    Bytes cut(file.begin(), file.begin() + (long)(layout.dataAt[2] + 100));
    // The map lies behind the data, so this cut removes it, and even the intact regular face can
    // no longer be found.
    EXPECT_TRUE(Find(Write("Cut.dfont", cut), 1).empty());
}

TEST_F(DFont, FontforgeOutputReadsBack)
{
    std::string out = TestPath("Bold.dfont");
    int status = -1;
    RunProgram({"/usr/bin/python3", "-c",
                "import sys, fontforge\n"
                "f = fontforge.open(sys.argv[1])\n"
                "f.generate(sys.argv[2])\n",
                kBold, out},
               &status, 60000);
    ASSERT_EQ(status, 0) << "python3-fontforge is needed for this check";
    Bytes got = Find(out, 1);
    // Has to be an ASSERT, because the bytes are indexed below and an empty result would be read
    // out of bounds.
    ASSERT_GT(got.size(), 1000u);
    // A TrueType font: version 1.0, and its 'head' table says bold.
    EXPECT_EQ(got[0], 0);
    // The version is stored as 0x00010000, so the first two bytes are 0 and 1.
    EXPECT_EQ(got[1], 1);
    EXPECT_TRUE(Find(out, 0) == got); // the only face, whatever the style
}

}  // namespace d_font_files_test
