// Font settings: the transcoding switch and the conversion of runs for the
// platform, the right-to-left flag, the theme anti-aliasing nesting, and
// Shift-JIS positions under the Japanese interface.
#include "FontSettings.h"

#include "EncodedStrings.h"
#include "FontRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>

// The interface language, chosen by each test.
static int16_t gLangue = 0;
// Reads the variable on each call, so a test switches the language in mid-course by assigning to
// it.
extern "C" int16_t TeloGetLangue(void) { return gLangue; }

namespace {

// The transcoding value is a request: the registry can override it, as it does for the music font
// below.
uint16_t AddFont(const char *name, uint16_t id, uint8_t transcoding)
{
    auto rec = std::make_unique<TeloFontRec>();
    memset(rec.get(), 0, sizeof *rec);
    rec->id = id;
    strcpy(rec->name, name);
    rec->transcoding = transcoding;
    TeloAddFont(rec.get());
    return TeloGetFontIDFromName(name);
}

// Copies the converted run into a string and disposes the buffer, so callers have nothing to free.
std::string Convert(uint16_t font, const char *bytes, int32_t n, uint8_t *utf16)
{
    int32_t length = -1;
    void *out = TeloConvertitTexteEnCharsetNatif(font, bytes, 0, n, &length, utf16);
    EXPECT_NE(out, nullptr);
    // The length counts UTF-16 units when the flag is set and bytes otherwise: 2 units make 4
    // bytes.
    std::string s(out ? (const char *)out : "", out ? (size_t)(*utf16 ? length * 2 : length) : 0);
    DisposeEncodedStr(out);
    return s;
}

class FontSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLangue = 0;
        TeloDisposeFontList();
        // The switch is global and one test turns it off, so it is set again before each test.
        TeloSetTranscodeCharset(1);
    }
    void TearDown() override { TeloDisposeFontList(); }
};

TEST_F(FontSettings, ConvertsMacRomanRunsToUtf8OnlyWhenTranscoded)
{
    uint16_t roman = AddFont("Roman", 2000, 1);
    uint16_t music = AddFont("Music", 0xF5FF, 1); // forced to no transcoding
    // 9 is neither flag value, so reading 0 afterwards proves that the call wrote it.
    uint8_t utf16 = 9;
    // 0x8E is e acute in Mac Roman and C3 A9 in UTF-8. The literals are split because "a" would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(Convert(roman, "\x8e" "a", 2, &utf16), "\xc3\xa9" "a");
    EXPECT_EQ(utf16, 0);
    EXPECT_EQ(Convert(music, "\x8e" "a", 2, &utf16), "\x8e" "a");
    EXPECT_EQ(TeloGetFontTranscoding(roman), 1);

    TeloSetTranscodeCharset(0);
    EXPECT_EQ(TeloGetTranscodeCharset(), 0);
    // The global switch wins over the font's own setting, which was added as 1.
    EXPECT_EQ(TeloGetFontTranscoding(roman), 0);
    EXPECT_EQ(Convert(roman, "\x8e" "a", 2, &utf16), "\x8e" "a");

    TeloSetTranscodeCharset(1);
    // With the switch on again, the font's own setting is enough to stop the conversion.
    TeloSetFontTranscoding(roman, 0);
    EXPECT_EQ(TeloGetFontTranscoding(roman), 0);
    TeloSetFontTranscoding(4321, 1); // no such family: nothing changes
    EXPECT_EQ(TeloGetFontTranscoding(roman), 0);
}

TEST_F(FontSettings, JapaneseInterfaceConvertsShiftJisToUtf16)
{
    uint16_t font = AddFont("Gothic", 2001, 1);
    gLangue = kTeloLanguageJapanese;
    uint8_t utf16 = 0;
    std::string out = Convert(font, "\x82\xa0" "A", 3, &utf16);
    ASSERT_EQ(utf16, 1);
    // Checked before the cast, so that reading both units stays inside the string.
    ASSERT_EQ(out.size(), 4u);
    const UniChar *u = (const UniChar *)out.data();
    // 82 A0 is one Shift-JIS character, hiragana A, so three bytes become two units.
    EXPECT_EQ(u[0], 0x3042);
    EXPECT_EQ(u[1], 'A');
}

TEST_F(FontSettings, ShiftJisPositionsStepOverTwoByteCharacters)
{
    // Bytes 0 and 1 form one character and byte 2 is the letter. Position 1 is therefore inside a
    // character: direction -1 takes it to 0 and 1 takes it to 2, while 2 is already a boundary and
    // stays.
    const char text[] = "\x82\xa0" "A";
    int32_t pos = 1;
    TeloAjustePosJis(text, &pos, -1);
    EXPECT_EQ(pos, 1); // English: unchanged
    gLangue = kTeloLanguageJapanese;
    TeloAjustePosJis(text, &pos, -1);
    EXPECT_EQ(pos, 0);
    pos = 1;
    TeloAjustePosJis(text, &pos, 1);
    EXPECT_EQ(pos, 2);
    pos = 2;
    TeloAjustePosJis(text, &pos, -1);
    EXPECT_EQ(pos, 2);
}

TEST_F(FontSettings, DirectionAntialiasingRatioAndScale)
{
    // 0x05D0 is the Hebrew letter alef; one such letter after a Latin one is enough to set the
    // flag.
    const UniChar latin[] = {'a', 'b'}, hebrew[] = {'a', 0x05D0};
    TeloFixeRLSelonTexte(hebrew, 2);
    EXPECT_EQ(TeloIsRL(), 1);
    TeloFixeRLSelonTexte(latin, 2);
    EXPECT_EQ(TeloIsRL(), 0);
    // Set by hand first, so the next call shows that a text of length 0 clears the flag.
    TeloFixeScriptRL(1);
    TeloFixeRLSelonTexte(hebrew, 0);
    EXPECT_EQ(TeloIsRL(), 0);

    TeloSetTypeAntialias(0);
    EXPECT_EQ(TeloGetCurrentFontAntialias(), 0);
    TeloSystemAntialiasing();
    EXPECT_EQ(TeloGetCurrentFontAntialias(), 2); // the theme's default
    // Brings back the value in force before the theme's, here 0.
    TeloRestaureAntialiasing();
    EXPECT_EQ(TeloGetCurrentFontAntialias(), 0);

    TeloSetCurrentFontRatio(0);
    // A ratio of 0 is not kept; it reads back as 1.
    EXPECT_FLOAT_EQ(TeloGetCurrentFontRatio(), 1.0f);
    TeloSetFontScale(1, 2, 3, 4);
    uint16_t a, b, c, d;
    TeloGetFontScale(&a, &b, &c, &d);
    // Packs the four values into one number, so any two swapped outputs would change it.
    EXPECT_EQ(a * 1000 + b * 100 + c * 10 + d, 1234);
}

} // namespace
