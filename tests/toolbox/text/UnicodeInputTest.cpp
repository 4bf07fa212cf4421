// Unicode input: the switches, typed Shift-JIS bytes against the tick
// clock (the test sets the platform's milliseconds), a keyboard layout
// with a dead key built in code, accented letters from dead keys, the UTF
// text comments of a picture being played, and text files with marks.
#include "UnicodeInput.h"

#include "Events.h"
#include "LegacyPort.h"
#include "Memory.h"
#include "TestSupport.h"
#include "TimeManager.h"
#include "Pictures.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {
uint64_t gMs = 100000;
std::string gLog;
} // namespace

extern "C" uint64_t SystemDependantGetTickCountMs(void) { return gMs; }

extern "C" void SystemDependantLogConsole(const char *format, ...)
{
    char line[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    gLog += line;
}

namespace {

// The clock at the first millisecond of tick t (60 ticks per second).
void AtTick(uint32_t t)
{
    uint64_t m = (uint64_t)t * 17;
    while (m / 15 - m / 150 >= t)
        m--;
    gMs = m + 1;
    ASSERT_EQ(TickCount(), t);
}

} // namespace

TEST(UnicodeInput, ShiftJisLeadWaitsSixtyTicksForItsTrail)
{
    AtTick(6000);
    EXPECT_EQ(CvtCarKeyboardShiftJisToUnicode(0x82), 0);
    AtTick(6010);
    EXPECT_EQ(CvtCarKeyboardShiftJisToUnicode(0xA0), 0x3042);
    EXPECT_EQ(CvtCarKeyboardShiftJisToUnicode(0x82), 0);
    AtTick(6100);
    EXPECT_EQ(CvtCarKeyboardShiftJisToUnicode(0x41), 'A'); // the lead expired
    EXPECT_EQ(CvtCarKeyboardShiftJisToUnicode(0x8E), 0);   // a lead byte again
    EXPECT_EQ(CvtCarKeyboardShiftJisToUnicode(0x20), 0);   // no such two-byte code
    EXPECT_EQ(CvtCarKeyboardMacRomanToUnicode(0x18E), 0xE9);
}

TEST(UnicodeInput, LastUnicodeKeyIsGivenOnceWhileInputIsUnicode)
{
    TeloSetLastUnicodeKey(0x3042);
    EXPECT_EQ(GetUnicodeCar(nullptr), 0);
    EXPECT_TRUE(EnableUnicodeInput(nullptr));
    EXPECT_TRUE(IsUnicodeInput(nullptr));
    EXPECT_EQ(GetUnicodeCar(nullptr), 0x3042);
    EXPECT_EQ(GetUnicodeCar(nullptr), 0);
    DisableUnicodeInput(nullptr);
    EXPECT_FALSE(IsUnicodeInput(nullptr));
}

TEST(UnicodeInput, ApplicationModeSwitchesTheLibraryMode)
{
    EXPECT_FALSE(IsUnicodeApplication());
    EXPECT_EQ(SetUnicodeApplication(0), 1); // the library starts in Unicode mode
    EXPECT_EQ(SetUnicodeApplication(1), 0);
    EXPECT_TRUE(IsUnicodeApplication());
}

namespace {

enum { kKeyE = 10, kKeyX = 11, kKeyCirc = 12 };

// One table for every modifier: e, x, and a key without a character that
// is the circumflex dead key (e gives 0x90, a gives 0x89, else ^).
std::vector<uint8_t> Layout()
{
    std::vector<uint8_t> k(2 + 256 + 2, 0);
    k[259] = 1; // one table
    std::vector<uint8_t> table(128, 0);
    table[kKeyE] = 'e';
    table[kKeyX] = 'x';
    k.insert(k.end(), table.begin(), table.end());
    const uint8_t dead[] = {0, 1, 0, kKeyCirc, 0, 2, 'e', 0x90, 'a', 0x89, 0, '^'};
    k.insert(k.end(), dead, dead + sizeof dead);
    return k;
}

} // namespace

TEST(UnicodeInput, DeadKeyCompletesOrGivesItsOwnCharacter)
{
    std::vector<uint8_t> k = Layout();
    uint32_t state = 0;
    EXPECT_EQ(TeloTranslateKeyKCHR(k.data(), kKeyE, &state), 'e');
    EXPECT_EQ(TeloTranslateKeyKCHR(k.data(), kKeyCirc, &state), 0);
    EXPECT_EQ(state, 2u); // the first record
    EXPECT_EQ(TeloTranslateKeyKCHR(k.data(), kKeyE, &state), 0x90);
    EXPECT_EQ(state, 0u);
    TeloTranslateKeyKCHR(k.data(), kKeyCirc, &state);
    EXPECT_EQ(TeloTranslateKeyKCHR(k.data(), kKeyX, &state), 0x0078005E);
    EXPECT_EQ(state, 0u);
    // The dead key twice: the first gives its character, the second waits.
    TeloTranslateKeyKCHR(k.data(), kKeyCirc, &state);
    EXPECT_EQ(TeloTranslateKeyKCHR(k.data(), kKeyCirc, &state), '^');
    EXPECT_EQ(state, 2u);
    // A key with neither a character nor a dead key: nothing, still pending.
    EXPECT_EQ(TeloTranslateKeyKCHR(k.data(), 0x0100 | 99, &state), 0);
    EXPECT_EQ(state, 2u);
    EXPECT_EQ(TeloTranslateKeyKCHR(nullptr, kKeyE, &state), 0);

    // Only a layout holding all its dead-key records is read.
    EXPECT_TRUE(TeloKCHRIsWhole(k.data(), (Size)k.size()));
    EXPECT_FALSE(TeloKCHRIsWhole(k.data(), (Size)k.size() - 1));
    EXPECT_FALSE(TeloKCHRIsWhole(k.data(), 2 + 256 + 2 + 128)); // no dead-key count
    k[2 + 7] = 1; // a modifier naming a second table that is not there
    EXPECT_FALSE(TeloKCHRIsWhole(k.data(), (Size)k.size()));
}

TEST(UnicodeInput, AccentedLettersFromDeadKeys)
{
    gLog.clear();
    EXPECT_EQ(GetUnicodeFromDeadKey(33, 'a'), 0xE2);
    EXPECT_EQ(GetUnicodeFromDeadKey(42, 'n'), 0xF1);
    EXPECT_EQ(gLog, "");
    EXPECT_EQ(GetUnicodeFromDeadKey(42, 'x'), 'x');
    EXPECT_EQ(gLog, "GetUnicodeFromDeadKey unknow name xtilde\n");
    gLog.clear();
    EXPECT_EQ(GetUnicodeFromDeadKey(50, 'e'), 'e');
    EXPECT_EQ(gLog, "GetUnicodeFromDeadKey unknow deadkey 2\n");
}

namespace {

Handle CommentData(const std::vector<uint8_t> &bytes)
{
    Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, bytes.data(), bytes.size());
    return h;
}

std::vector<uint8_t> Comment(int16_t version, int16_t angle, const std::string &utf8)
{
    std::vector<uint8_t> b = {'B', 'r', 'e', 'v', 0, 0, 0, 0};
    memcpy(&b[4], &version, 2);
    memcpy(&b[6], &angle, 2);
    b.insert(b.end(), utf8.begin(), utf8.end());
    return b;
}

int gChained;
void Chained(int16_t, int16_t, Handle) { gChained++; }

} // namespace

// The eight header bytes must all be there: a 7-byte comment is ignored
// rather than copying a negative length.
TEST(UnicodeInput, CommentProcedureKeepsTheLastUTFText)
{
    GrafPort *port = OpenLegacyPort(4, 4);
    ASSERT_NE(port, nullptr);
    std::vector<uint8_t> c = Comment(1, 90, "\xC3\xA9");
    Handle h = CommentData(c);
    UTFCommentProc(100, (int16_t)c.size(), h);
    int32_t length;
    int16_t angle;
    Handle text = TeloGetPendingUTFText(&length, &angle);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(angle, 90);
    EXPECT_EQ(memcmp(*text, "\xC3\xA9", 2), 0);

    UTFCommentProc(100, 7, h); // cut short: ignored
    EXPECT_EQ(TeloGetPendingUTFText(&length, nullptr), text);
    UTFCommentProc(101, (int16_t)c.size(), h); // another kind
    Handle v2 = CommentData(Comment(2, 0, "x"));
    UTFCommentProc(100, 9, v2); // another version
    EXPECT_EQ(TeloGetPendingUTFText(&length, nullptr), text);
    UTFCommentProc(100, 8, h); // the header alone: an empty text
    ASSERT_NE(TeloGetPendingUTFText(&length, nullptr), nullptr);
    EXPECT_EQ(length, 0);
    TeloFreePendingUTFText();
    EXPECT_EQ(TeloGetPendingUTFText(&length, nullptr), nullptr);

    // While a picture is recorded every comment goes to the procedure before.
    Rect frame = {0, 0, 4, 4};
    Handle pic = OpenPicture(&frame);
    TeloSetUTFCommentChain(Chained);
    UTFCommentProc(100, (int16_t)c.size(), h);
    EXPECT_EQ(gChained, 1);
    EXPECT_EQ(TeloGetPendingUTFText(nullptr, nullptr), nullptr);
    TeloSetUTFCommentChain(nullptr);
    ClosePicture();
    KillPicture(pic);
    DisposeHandleMem(h);
    DisposeHandleMem(v2);
    CloseLegacyPort(port);
}

namespace {

std::string ReadAll(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "rb");
    std::string s;
    int c;
    while (f && (c = fgetc(f)) != EOF)
        s += (char)c;
    if (f)
        fclose(f);
    return s;
}

void WriteAll(const std::string &path, const std::string &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

} // namespace

TEST(UnicodeInput, LoadingSkipsTheMarkAndConvertsLineEnds)
{
    std::string path = TestPath("marked.txt");
    WriteAll(path, "\xEF\xBB\xBF" "abc");
    FILE *f = fopen(path.c_str(), "rb");
    int32_t length = -1;
    char *text = (char *)LoadEncodedTextFile(f, kTeloCharsetDetect, kTeloCharsetUTF8, &length);
    fclose(f);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(length, 4); // the terminator included
    DisposeEncodedStr(text);

    WriteAll(path, "one\r\ntwo\r\n");
    f = fopen(path.c_str(), "rb");
    text = (char *)LoadEncodedTextFile(f, kTeloCharsetWindows | kTeloLineEndCRLF, kTeloCharsetUTF8, &length);
    fclose(f);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "one\rtwo\r");
    DisposeEncodedStr(text);

    EXPECT_EQ(LoadEncodedTextFile(nullptr, 4, 4, &length), nullptr);
    EXPECT_EQ(length, 0);
}

TEST(UnicodeInput, SavingWritesTheMarkOnlyAtTheStart)
{
    std::string path = TestPath("units.txt");
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(SaveEncodedTextFile(f, "ab", 2, kTeloCharsetMacRoman, kTeloCharsetUTF16LE));
    EXPECT_TRUE(SaveEncodedTextFile(f, "c", 1, kTeloCharsetMacRoman, kTeloCharsetUTF16LE));
    fclose(f);
    EXPECT_EQ(ReadAll(path), std::string("\xFF\xFE" "a\0b\0c\0", 8));

    struct Case {
        int32_t charset;
        std::string mark;
    } cases[] = {{kTeloCharsetUTF8, "\xEF\xBB\xBF"}, {kTeloCharsetUTF16BE, "\xFE\xFF"},
                 {kTeloCharsetUTF16, "\xFF\xFE"}, {kTeloCharsetMacRoman, ""}};
    for (const Case &c : cases) {
        f = fopen(path.c_str(), "wb");
        SaveEncodedTextFile(f, "", 0, kTeloCharsetMacRoman, c.charset);
        fclose(f);
        EXPECT_EQ(ReadAll(path), c.mark) << c.charset;
    }
    // A round trip through a detected UTF-16 file.
    f = fopen(path.c_str(), "wb");
    SaveEncodedTextFile(f, "\xC3\xA9t\xC3\xA9", 5, kTeloCharsetUTF8, kTeloCharsetUTF16BE);
    fclose(f);
    f = fopen(path.c_str(), "rb");
    int32_t length;
    char *text = (char *)LoadEncodedTextFile(f, kTeloCharsetDetect, kTeloCharsetUTF8, &length);
    fclose(f);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "\xC3\xA9t\xC3\xA9");
    DisposeEncodedStr(text);
}
