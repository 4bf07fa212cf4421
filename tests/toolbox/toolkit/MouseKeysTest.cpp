// The scan-code entry and its key events, key translation, resources by id
// (patterns, pictures, cursors from tests/tbdemo/tbdemo.r), the random
// generator and the two path helpers.
#include "Events.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace mouse_keys_test {

namespace {

// A 'KCHR' layout: version, 256 table indexes by modifier byte (all table
// 0 but shift, modifier 0x02, table 1), two tables of 128 characters.
Handle MakeLayout()
{
    const size_t size = 2 + 256 + 2 + 2 * 128 + 2; // no dead keys
    Handle h = NewHandleClear((Size)size);
    uint8_t *k = (uint8_t *)*h;
    k[2 + 0x02] = 1;
    k[2 + 256 + 1] = 2;
    uint8_t *plain = k + 2 + 256 + 2, *shifted = plain + 128;
    plain[0] = 'a';
    shifted[0] = 'A';
    plain[12] = 'q';
    return h;
}

std::vector<std::pair<uint16_t, uint64_t>> TakeKeys()
{
    std::vector<std::pair<uint16_t, uint64_t>> out;
    EventRecord e;
    while (GetNextEvent(keyDownMask | keyUpMask, &e, 0))
        out.push_back({(uint16_t)e.what, (uint64_t)e.message});
    return out;
}

void OpenDemoResources()
{
    std::string rsrc = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/tbdemo/tbdemo.rsr";
    ASSERT_GE(OpenResFile(rsrc.c_str()), 0) << rsrc;
}

} // namespace

// The first press of key code 0 posts a key-down; holding it posts
// nothing more; the release posts a key-up of the same key; the modifier
// keys 55 to 60 show in ModifierKey and choose the translation table.
TEST(MouseKeys, ScanCodesPostKeyEvents)
{
    telo_Kchr = MakeLayout();
    telo_traite_scan(0);
    EXPECT_EQ(ScanKey, 0);
    EXPECT_EQ(AsciiKey, 'a');
    telo_traite_scan(0);
    telo_traite_scan(0x80);
    EXPECT_EQ(ScanKey, 255);
    EXPECT_EQ(TakeKeys(), (std::vector<std::pair<uint16_t, uint64_t>>{{keyDown, 'a'}, {keyUp, 'a'}}));

    telo_traite_scan(56); // shift down
    EXPECT_EQ(ModifierKey, 0x02);
    EXPECT_EQ(telo_KeyMap[7], 0x01);
    telo_traite_scan(0);
    telo_traite_scan(0x80);
    telo_traite_scan(56 | 0x80);
    EXPECT_EQ(ModifierKey, 0);
    auto keys = TakeKeys();
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair((uint16_t)keyDown, (uint64_t)'A'));

    // A key without a character posts no key-down.
    telo_traite_scan(40);
    EXPECT_EQ(AsciiKey, 0);
    EXPECT_TRUE(TakeKeys().empty());
    // A layout cut short translates nothing rather than read past its end.
    SetHandleSize(telo_Kchr, 2 + 256 + 2 + 100);
    telo_traite_scan(0);
    EXPECT_EQ(AsciiKey, 0);
    EXPECT_TRUE(TakeKeys().empty());
    DisposeHandle(telo_Kchr);
    telo_Kchr = nullptr;
    EXPECT_EQ(KeyTrans(nullptr, 12, nullptr), 0);
}

// Pattern lists are read by index from 1; an index out of range or a
// missing list leaves the pattern alone.
TEST(MouseKeys, ResourcesById)
{
    OpenDemoResources();
    Pattern p = {{1, 2, 3, 4, 5, 6, 7, 8}};
    GetIndPattern(&p, 128, 2);
    EXPECT_EQ(p.pat[0], 0x88);
    EXPECT_EQ(p.pat[1], 0x22);
    for (int16_t index : {0, 3}) {
        Pattern q = p;
        GetIndPattern(&q, 128, index);
        EXPECT_EQ(memcmp(&q, &p, sizeof p), 0) << index;
    }
    GetIndPattern(&p, 999, 1);
    EXPECT_EQ(p.pat[0], 0x88);
    EXPECT_NE(GetPicture(128), nullptr);
    EXPECT_EQ(GetPattern(128), nullptr);

    // Ids above 25 are 'CURS' resources; 0 to 25 marked standard cursors,
    // made once.
    Handle curs = _GetCursor(128);
    ASSERT_NE(curs, nullptr);
    ASSERT_EQ(GetHandleSize(curs), 68);
    const uint8_t *hot = (const uint8_t *)*curs + 64; // big-endian v, h
    EXPECT_EQ(hot[1], 7);
    EXPECT_EQ(hot[3], 7);
    Handle standard = _GetCursor(4);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(_GetCursor(4), standard);
    uint32_t marker;
    memcpy(&marker, *standard, 4);
    EXPECT_EQ(marker, 0xC0DEF0CAu);
    uint16_t id;
    memcpy(&id, (uint8_t *)*standard + 32, 2);
    EXPECT_EQ(id, 4);
}

// Park and Miller from seed 1: 16807, then 16807 squared modulo 2^31 - 1,
// and on along the same sequence as 64-bit arithmetic gives.
TEST(MouseKeys, RandomIsTheMinimalStandardGenerator)
{
    EXPECT_EQ(Random(), 16807);
    EXPECT_EQ(Random(), 282475249);
    uint64_t seed = 282475249;
    for (int i = 0; i < 1000; i++) {
        seed = seed * 16807 % 2147483647;
        ASSERT_EQ((uint64_t)Random(), seed) << i;
    }
}

TEST(MouseKeys, PathHelpers)
{
    struct {
        const char *name, *ext;
        bool is;
    } cases[] = {{"a.mid", "MID", true}, {"mid", "mid", false}, {"amid", "mid", false},
                 {".mid", "mid", true},  {"a.midi", "mid", false}, {"score.ZEL", "zel", true}};
    for (auto c : cases)
        EXPECT_EQ(TeloIsFileExtension(c.name, c.ext), c.is) << c.name << " " << c.ext;

    struct {
        const char *in, *out;
    } paths[] = {{"/home/user", "/home/user/"}, {"", "/"}, {"/home/user/", "/home/user/"}, {"a", "a"}};
    for (auto c : paths) {
        char buffer[64];
        strcpy(buffer, c.in);
        EXPECT_STREQ(TeloAddSlashToPath(buffer), c.out) << c.in;
    }
}

}  // namespace mouse_keys_test
