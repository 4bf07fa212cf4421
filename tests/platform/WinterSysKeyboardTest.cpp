// The keyboard model without a display: keysyms and lookup characters go
// straight into the conversion, and the key-downs that Alt codes and dead
// keys post are read back from the event queue.
#include "Events.h"
#include "WinterSysKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winter_sys_keyboard_test {

namespace {

enum : int32_t {
    kAltL = 0xFFE9,
    kShiftL = 0xFFE1,
    kReturn = 0xFF0D,
    kDelete = 0xFFFF,
    kF5 = 0xFFC2,
    kDeadAcute = 0xFE51,
    kKeyDown = 3
};

struct KeyboardTest : ::testing::Test {
    void SetUp() override
    {
        FlushEvents(-1, 0);
        WIUpdateKeyMap(-1, 0);
        WinterSysResetKeyInput();
    }
    // A press and release the way the pump hands them over; the press's
    // key message (0 when taken into a code or sequence).
    uint32_t Type(int32_t keysym, int32_t character, int32_t keycode = 20)
    {
        uint32_t message = WinterSysCvtKeyEvent(keycode, keysym, character, true);
        releases.push_back(WinterSysCvtKeyEvent(keycode, keysym, character, false));
        return message;
    }
    void PressOption() { WinterSysSetModifiers(kWinterOptionKey); }
    void ReleaseOption() { WinterSysResetModifiers(kWinterOptionKey); }
    std::vector<uint32_t> Posted()
    {
        std::vector<uint32_t> out;
        EventRecord e;
        while (GetNextEvent(1 << kKeyDown, &e, 0))
            out.push_back((uint32_t)e.message | ((uint32_t)TeloGetLastUnicodeKey() << 16)); // queued form
        return out;
    }
    std::vector<uint32_t> releases;
};

using Messages = std::vector<uint32_t>;

} // namespace

TEST_F(KeyboardTest, AltCodesPostOneCharacterAndSwallowTheirDigits)
{
    struct Case {
        const char *keys;
        bool releaseOption; // the code ends when Option goes up
        uint32_t expected;
    };
    const Case cases[] = {
        {"233", true, 0x00E9008E},  // decimal
        {"0E9", true, 0x00E9008E},  // hexadecimal after a leading 0
        {"0e9", true, 0x00E9008E},  // either case
        {"000E9", false, 0x00E9008E}, // five characters end it at once
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        PressOption();
        for (const char *k = c.keys; *k; k++)
            EXPECT_EQ(0u, Type(*k, *k)) << "no message of its own for " << *k;
        if (!c.releaseOption) {
            EXPECT_EQ(Messages{c.expected}, Posted()) << "posted on the fifth key";
        }
        ReleaseOption();
        if (c.releaseOption) {
            EXPECT_EQ(Messages{c.expected}, Posted());
        }
        EXPECT_EQ(Messages{}, Posted()) << "nothing more on release";
        for (uint32_t r : releases)
            EXPECT_EQ(0u, r) << "the releases of swallowed keys give nothing";
        releases.clear();
    }
}

TEST_F(KeyboardTest, OptionNineStartsNoCode)
{
    PressOption();
    EXPECT_EQ(0x0039B939u, Type('9', '9'));
    EXPECT_EQ(0x0039B939u, releases.back());
    ReleaseOption();
    EXPECT_EQ(Messages{}, Posted());
}

TEST_F(KeyboardTest, DeadAcuteComposesSpacesOrGivesUp)
{
    struct Case {
        int32_t keysym;
        int32_t character;
        Messages posted;
    };
    const Case cases[] = {
        {'e', 'e', {0x00E9008E}},
        {' ', ' ', {0x00B400AB}},
        {'q', 'q', {}}, // no composition: the raw keys stop at the dead key's zero
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keysym);
        EXPECT_EQ(0u, Type(kDeadAcute, 0));
        EXPECT_EQ(0u, Type(c.keysym, c.character));
        EXPECT_EQ(c.posted, Posted());
    }
    EXPECT_EQ(0x00650E65u, Type('e', 'e')) << "the sequence ended";
}

TEST_F(KeyboardTest, KeysGetTheirCodesAndCharacters)
{
    struct Case {
        int32_t keysym, character;
        uint32_t message;
    };
    const Case cases[] = {
        {kReturn, 13, 0x000D240D},
        {kDelete, 0x7F, 0x007F757F},
        {kDelete, 0, 0x007F757F}, // the fixed character when the lookup gives none
        {kF5, 0, 0x6010},         // no character: the function-key character
        {'1', '1', 0x0031B131},   // a made-up code
        {'a', 'a', 0x00610061},
        {0xE9, 0xE9, 0x00E9E88E}, // Windows code page in, Unicode and Mac Roman out
        {0xFF50, 0, 0x00017301},  // Home, as Begin: the home key with character 1
        {0xFF57, 0, 0x00047704},  // End
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.message, Type(c.keysym, c.character)) << std::hex << c.keysym;
}

TEST_F(KeyboardTest, ShiftSetsItsModifierAndKeyMapBitUntilReleasedOrFocusChanges)
{
    uint8_t map[16];
    WIUpdateKeyMap(kShiftL, 1);
    WinterSysSetModifiers(WinterSysModifierOfKeysym(kShiftL));
    WinterSysGetKeyMap(map);
    EXPECT_EQ(512, WinterSysGetModifiers());
    EXPECT_EQ(0x01, map[4]);
    WIUpdateKeyMap(kShiftL, 0);
    WinterSysResetModifiers(WinterSysModifierOfKeysym(kShiftL));
    WinterSysGetKeyMap(map);
    EXPECT_EQ(0, WinterSysGetModifiers());
    EXPECT_EQ(0, map[4]);

    WinterSysSetModifiers(0x8000 | kWinterCmdKey);
    WIUpdateKeyMap('a', 1);
    WIUpdateKeyMap(-1, 0);
    WinterSysGetKeyMap(map);
    EXPECT_EQ(0x8000, WinterSysGetModifiers()) << "bit 15 survives a focus change";
    EXPECT_EQ(0, map[3]);
}

TEST(KeyNames, ComeFromTheKeysymTable)
{
    struct Case {
        int32_t code;
        const char *name;
    };
    const Case cases[] = {
        {0x38, "Shift L"}, {0x74, "Page Up"}, {0x79, "Page Down"}, {0x52, "KP 0"},
        {0x24, "Return"},  {0xB1, "1"},       // a made-up code finds the keysym that makes it
        {0x7F, "M7f"},                          // no key at all
    };
    for (const Case &c : cases) {
        char out[256];
        WinterSysGetKeyName(c.code, out);
        EXPECT_STREQ(c.name, out) << std::hex << c.code;
    }
    EXPECT_STREQ("VoidSymbol", WinterKeyNames[0].name);
}

}  // namespace winter_sys_keyboard_test
