// The conversion hub (charsets, line ends, URL text), symbol-font text and
// the named code pages, whose every byte is checked against the system's
// codecs as patched by the table generator.
#include "TextConversion.h"
#include "SingleByteText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX declares this variable in no header by default, so it is declared here for posix_spawnp,
// which hands the test's own environment to the child.
extern char **environ;

namespace text_conversion_test {

namespace {

// Takes ownership of a converted block: its n bytes are copied, embedded zeros included, before
// the block is released. A null block gives an empty string whatever n says.
std::string Bytes(void *b, int32_t n)
{
    std::string s(b ? (const char *)b : "", b ? n : 0);
    DisposeEncodedStr(b);
    return s;
}

// The mask drops the line-end bits first, so a charset combined with a line-end flag is still
// recognised as 16-bit text.
bool IsUnits(int32_t charset)
{
    return (charset & kTeloCharsetMask) >= 6 && (charset & kTeloCharsetMask) <= 8;
}

// Converts a byte string (16-bit text as its raw bytes) between charsets.
std::string Convert(const std::string &text, int32_t from, int32_t to)
{
    int32_t n = 0;
    // Lengths of 16-bit text are counted in units, not bytes. The two bytes 00 E9 go in as a count
    // of 1, and a returned n of 1 stands for two bytes again when the result is copied.
    int32_t count = IsUnits(from) ? (int32_t)text.size() / 2 : (int32_t)text.size();
    void *out = ChangeTextEncoding(text.data(), 0, count, from, to, &n);
    return Bytes(out, IsUnits(to) ? 2 * n : n);
}

// Standard output of a command run with an argument vector.
std::string RunCapture(std::vector<std::string> args)
{
    // Gives an empty string when the pipe or the spawn fails. The child's exit status is not
    // looked at either, so callers must judge success by the output.
    int fds[2];
    if (pipe(fds))
        return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Runs in the child before the program starts: descriptor 1 becomes the write end of the pipe,
    // and the read end is closed because only the parent reads.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // The pointers refer to the strings in args, which is taken by value and so stays alive and
    // writable until the function returns. The list must end in a null pointer.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end before reading; while it stays open, read would
    // never report the end of the data and the loop would hang.
    close(fds[1]);
    std::string out;
    char buf[65536];
    ssize_t got;
    // Drains the pipe before waiting for the child. In the other order, output larger than the
    // pipe's buffer would block the child while the parent waited for it.
    while (rc == 0 && (got = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, got);
    close(fds[0]);
    if (rc == 0)
        waitpid(pid, nullptr, 0);
    return out;
}

// Label -> 256 units (-1 for an undefined byte), as the generator sees the
// codecs with the system's own differences applied.
std::map<std::string, std::vector<int>> PublishedMaps()
{
    // Without the environment variable the script is looked for relative to the current directory,
    // so the test must then run from the top of the source tree.
    const char *source = getenv("BREVANO_SOURCE_DIR");
    std::string script = std::string(source ? source : ".") + "/tools/gen_text_tables.py";
    std::istringstream lines(RunCapture({"python3", script, "--dump-maps"}));
    std::map<std::string, std::vector<int>> maps;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string label, word;
        words >> label;
        std::vector<int> units;
        // The words after the label are hexadecimal units in byte order, so a word's position is
        // the byte it belongs to; "-" becomes -1 and keeps later positions right.
        while (words >> word)
            units.push_back(word == "-" ? -1 : (int)strtol(word.c_str(), nullptr, 16));
        maps[label] = units;
    }
    return maps;
}

} // namespace

// The bytes a conversion returns; `n` inside the call receives its length.
#define CONVERTED(call)     \
    ([&] {                  \
        int32_t n = 0;      \
        void *b = call;     \
        return Bytes(b, n); \
    }())

TEST(TextConversion, EveryCodePageByteDecodesAsPublishedAndRoundTrips)
{
    std::map<std::string, std::vector<int>> maps = PublishedMaps();
    // Three system tables (mac, win, dos) plus pages 2 to 53. Stopping here matters: looking up a
    // missing label in the map would create an empty vector, and the indexing below would run past
    // its end.
    ASSERT_EQ(maps.size(), 3u + 52u) << "python3 tools/gen_text_tables.py --dump-maps failed";

    // The system tables: undefined Windows bytes read as U+FFFD and come
    // back as 0x7F; Mac Roman and MS-DOS are one-to-one.
    const struct {
        const char *label;
        int32_t (*decode)(int32_t);
        int32_t (*encode)(int32_t);
    } systems[] = {{"mac", MacRomanCharToUnicode, UnicodeCharToMacRoman},
                   {"win", WindowsCharToUnicode, UnicodeCharToWindows}};
    for (const auto &s : systems) {
        for (int b = 0; b < 256; b++) {
            int expected = maps[s.label][b] < 0 ? 0xFFFD : maps[s.label][b];
            ASSERT_EQ(s.decode(b), expected) << s.label << " " << b;
            // The way back is checked from the expected unit: an undefined Windows byte decodes to
            // U+FFFD, and that must encode to 0x7F rather than to the byte it came from.
            ASSERT_EQ(s.encode(expected), maps[s.label][b] < 0 ? 0x7F : b) << s.label << " " << b;
        }
    }
    // The table holds only the upper half, so byte 0x80 is its entry 0.
    for (int b = 0x80; b < 256; b++)
        ASSERT_EQ(MSDos2UnicodeTable[b - 0x80], maps["dos"][b]) << b;

    // Pages 0 and 1 are UTF-8 and Shift-JIS, which have no table of 256 units, so the loop starts
    // at 2.
    for (int index = 2; index < TELO_CODE_PAGE_COUNT; index++) {
        const std::vector<int> &m = maps[std::to_string(index)];
        ASSERT_EQ(m.size(), 256u) << index;
        // Where two bytes share a unit, emplace keeps the first, so encoding is expected to give
        // the lowest byte. Units from 0x8000 up are left out because they count as undefined.
        std::map<int, int> firstByte;
        for (int b = 0x20; b < 0xFF; b++)
            if (m[b] >= 0 && m[b] < 0x8000)
                firstByte.emplace(m[b], b);
        for (int b = 0; b < 256; b++) {
            char byte = (char)b;
            int32_t n = 0;
            UniChar *u = CodePageTextToUnicode(index, &byte, 0, 1, &n);
            ASSERT_EQ(n, 1);
            // Control bytes and 0xFF pass through whatever the map says. Otherwise a defined unit
            // below 0x8000 wins, an undefined ASCII byte stands for itself and an undefined high
            // byte reads as U+FFFD.
            int expected = b < 0x20 || b == 0xFF ? b
                         : m[b] >= 0 && m[b] < 0x8000 ? m[b]
                         : b < 0x80 ? b : 0xFFFD;
            ASSERT_EQ(u[0], expected) << "page " << index << " byte " << b;
            char *back = UnicodeTextToCodePage(index, u, 0, 1, &n);
            // Units below 0x20 and 0xFF itself come back unchanged; a unit that no byte maps to
            // becomes 0x07. Page 7 byte 0xDE, for example, decodes to U+FFFD, which is not in
            // firstByte, and so returns as 0x07.
            int expectedBack = u[0] < 0x20 || u[0] == 0xFF ? u[0] : firstByte.count(u[0]) ? firstByte[u[0]] : 0x07;
            ASSERT_EQ((uint8_t)back[0], expectedBack) << "page " << index << " byte " << b;
            DisposeEncodedStr(u);
            DisposeEncodedStr(back);
        }
    }
}

TEST(TextConversion, CodePagesKeepTheSystemsOwnEditions)
{
    // Positions where these code pages differ from today's published maps.
    const struct {
        int index, byte, unit;
    } cases[] = {
        {7, 0xDB, 0x00A4}, {7, 0xA5, 0x2219}, {7, 0xF0, 0xFFFD}, {7, 0xDE, 0xFFFD}, {7, 0x7F, 0x7F},
        {2, 0xB4, 0x0394}, {2, 0xD8, 0xFFFD}, {3, 0xA2, 0x00A2}, {3, 0xB6, 0x2202}, {8, 0xAF, 0x015E},
        {9, 0xF5, 0xFFFD}, {5, 0x80, 0xFFFD}, {5, 0xC1, 0x0391}, {13, 0x80, 0x20AC}, {13, 0x81, 0xFFFD},
        {16, 0xC0, 0xFFFD}, {16, 0xA4, 0x00A4}, {16, 0xDF, 0x2017}, {19, 0xCC, 0x0340}, {19, 0xEC, 0x0341},
        {25, 0xAA, 0xFFFD}, {33, 0x25, 0x0025}, {33, 0xC1, 0x0621}, {39, 0xA9, 0x0300}, {39, 0xF6, 0x00AD},
        {40, 0x85, 0xFFFD}, {50, 0xA4, 0xFFFD}, {50, 0xAA, 0xFFFD}, {53, 0x80, 0x2500},
    };
    for (const auto &c : cases) {
        char byte = (char)c.byte;
        // The length pointer may be null when the caller does not need the count.
        UniChar *u = CodePageTextToUnicode(c.index, &byte, 0, 1, nullptr);
        EXPECT_EQ(u[0], c.unit) << "page " << c.index << " byte " << std::hex << c.byte;
        DisposeEncodedStr(u);
    }
    const UniChar cjk = 0x4E00;
    char *out = UnicodeTextToCodePage(13, &cjk, 0, 1, nullptr);
    EXPECT_EQ(out[0], 0x07);
    DisposeEncodedStr(out);
}

TEST(TextConversion, NamesAndFamiliesOfCodePages)
{
    // The automatic page is 0xFFFF when asked for by number but -1 when found by name. An unknown
    // name gives -2, and the match is case-sensitive.
    EXPECT_STREQ(GetCodePageName(0xFFFF), "auto");
    EXPECT_STREQ(GetCodePageName(7), "Macintosh Roman");
    EXPECT_STREQ(GetCodePageName(53), "koi8-r (Russian U*IX encoding)");
    EXPECT_EQ(GetCodePageName(54), nullptr);
    EXPECT_EQ(GetCodePageFromName("auto"), -1);
    EXPECT_EQ(GetCodePageFromName("Windows-1252 (ANSI)"), 13);
    EXPECT_EQ(GetCodePageFromName("windows-1252 (ansi)"), -2);
    // Several charsets share a page: 3, 4 and 9 all give page 0, which maps back to 4 only. The
    // two functions are therefore not inverses.
    const int charsetToIndex[][2] = {{-1, 0xFFFF}, {0, 20}, {1, 13}, {2, 7}, {3, 0}, {4, 0}, {5, 1}, {9, 0}};
    for (const auto &c : charsetToIndex)
        EXPECT_EQ(CharsetToCodePageIndex(c[0]), c[1]) << c[0];
    // The rows sit at the edges where the result changes, such as 9 to 10 and 19 to 20; an index
    // past the last page, 99, still gives 1.
    const int indexToCharset[][2] = {{-1, -1}, {0, 4}, {1, 5}, {2, 2}, {9, 2}, {10, 1}, {19, 1},
                                     {20, 0}, {38, 0}, {39, 1}, {53, 1}, {99, 1}};
    for (const auto &c : indexToCharset)
        EXPECT_EQ(CodePageIndexToCharset(c[0]), c[1]) << c[0];
}

TEST(TextConversion, CodePagesZeroAndOneAreUtf8AndShiftJis)
{
    int32_t n = 0;
    EXPECT_EQ(CONVERTED(CodePageTextToUTF(0, "\xC3\xA9x", 0, 3, &n)), "\xC3\xA9x");
    EXPECT_EQ(CONVERTED(UTFTextToCodePage(0, "\xFF", 0, 1, &n)), "\xFF"); // copied unchanged
    // The call stands in its own statement because C++ does not fix the order in which arguments
    // are evaluated; within one Bytes call, n could be read before the conversion had set it.
    char *sjis = UTFTextToCodePage(1, "\xE3\x81\x82", 0, 3, &n);
    EXPECT_EQ(Bytes(sjis, n), "\x82\xA0");
    char *utf = CodePageTextToUTF(1, "\x82\xA0", 0, 2, &n);
    EXPECT_EQ(Bytes(utf, n), "\xE3\x81\x82");
    char *greek = UTFTextToCodePage(50, "\xCE\xB1", 0, 2, &n);
    EXPECT_EQ(Bytes(greek, n), "\xE1");
    EXPECT_EQ(CodePageTextToUnicode(54, "a", 0, 1, &n), nullptr);
}

TEST(TextConversion, ChangesEncodingsAndLineEnds)
{
    int32_t n = 0;
    const char withTerminator[] = "a\rb";
    // The count of 4 takes in the terminating zero, which is converted like any other byte. The
    // expected string needs its explicit length of 5, or it would end before that zero.
    EXPECT_EQ(CONVERTED(MacRomanTextToWindows(withTerminator, 0, 4, &n)), std::string("a\r\nb\0", 5));
    EXPECT_EQ(CONVERTED(MacRomanTextToWindows("a\r", 0, 2, &n)), "a\r"); // a final line end stays
    EXPECT_EQ(CONVERTED(WindowsTextToMacRoman("\xE9\r\nx", 0, 4, &n)), "\x8E\rx");

    // Detected line feeds become CR LF except on the last unit.
    EXPECT_EQ(Convert("a\nb\n", kTeloCharsetUTF8 | kTeloLineEndKeep, kTeloCharsetUTF8 | kTeloLineEndCRLF),
              "a\r\nb\n");
    EXPECT_EQ(Convert("a\r\nb\n\r", kTeloCharsetUTF8 | kTeloLineEndKeep, kTeloCharsetUTF8 | kTeloLineEndKeep),
              "a\r\nb\n\r");
    // The closing "." keeps the second line end off the last position, where a line end can be
    // treated differently.
    EXPECT_EQ(Convert("x\r\ny\r\n.", kTeloCharsetUTF8 | kTeloLineEndKeep, kTeloCharsetUTF8 | kTeloLineEndLF),
              "x\ny\n.");
    // Other line-end values convert nothing.
    EXPECT_EQ(Convert("a\rb", kTeloCharsetMacRoman | 96, kTeloCharsetUTF8 | kTeloLineEndLF), "a\rb");

    // Charsets: UTF-16 in both byte orders, HTML, Shift-JIS.
    EXPECT_EQ(Convert("\xC3\xA9", kTeloCharsetUTF8, kTeloCharsetUTF16BE), std::string("\x00\xE9", 2));
    EXPECT_EQ(Convert("\xC3\xA9", kTeloCharsetUTF8, kTeloCharsetUTF16LE), std::string("\xE9\x00", 2));
    EXPECT_EQ(Convert(std::string("\x00\xE9", 2), kTeloCharsetUTF16BE, kTeloCharsetHTML), "&eacute;");
    EXPECT_EQ(Convert("\x82\xA0", kTeloCharsetShiftJis, kTeloCharsetUTF8), "\xE3\x81\x82");
    EXPECT_EQ(Convert("\xE4\xB8\x80", kTeloCharsetUTF8, kTeloCharsetMSDos), "?");
    // An empty input gives no block at all, and the length is set to 0.
    EXPECT_EQ(ChangeTextEncoding("a", 0, 0, 4, 2, &n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(TextConversion, ConvertsStringsInPlace)
{
    // The result is written over the source and the call takes no buffer size, so the array must
    // have room for growth: here 5 bytes become 6, plus the terminator.
    char s[32] = "caf\x8E\r";
    ChangeStrEncoding(s, kTeloCharsetMacRoman, kTeloCharsetUTF8 | kTeloLineEndLF);
    EXPECT_STREQ(s, "caf\xC3\xA9\n");
    UniChar units[8] = {'a', 0xE9, 0};
    ChangeStrEncoding(units, kTeloCharsetUTF16, kTeloCharsetUTF8);
    EXPECT_STREQ((const char *)units, "a\xC3\xA9");

    char *utf = StrToUTF("x\x8E\r\n", kTeloCharsetMacRoman | kTeloLineEndCRLF, 4);
    EXPECT_STREQ(utf, "x\xC3\xA9\r");
    DisposeEncodedStr(utf);
    EXPECT_EQ(StrToUTF("x", 2, -1), nullptr);
    int32_t n = 0;
    // Unlike the expected length of a plain conversion, this count includes the terminating zero:
    // E9, CR and 0 make 3.
    void *win = UTFToStr("\xC3\xA9\r\n", kTeloCharsetWindows | kTeloLineEndCR, &n);
    EXPECT_EQ(Bytes(win, n), std::string("\xE9\r\0", 3));
}

TEST(TextConversion, DecodesAndEncodesUrlText)
{
    // An escape needs two characters after the percent sign; "50%" and "5%4" fall short and stay
    // as they are. The expected value is a std::string so that the zero byte from "%zz" can be
    // compared.
    const struct {
        const char *url;
        std::string utf8;
    } decode[] = {
        {"a%2Fb+c", "a/b c"},
        {"a%2fb", "a/b"}, // lower-case hex digits
        {"%c3%A9", "\xC3\xA9"},
        {"50%", "50%"},
        {"5%4", "5%4"},
        {"%zz", std::string("\0", 1)}, // other characters count as 0
    };
    for (const auto &c : decode)
        EXPECT_EQ(Convert(c.url, kTeloCharsetURL, kTeloCharsetUTF8), c.utf8) << c.url;
    // An escape yields a raw byte in the destination's own 8-bit charset, so %8E stays 0x8E here
    // instead of being read as UTF-8.
    EXPECT_EQ(Convert("caf%8E", kTeloCharsetURL, kTeloCharsetMacRoman), "caf\x8E");
    EXPECT_EQ(Convert("\xC3\xA9 a-_.", kTeloCharsetUTF8, kTeloCharsetURL), "%C3%A9+a-_%2E");
    EXPECT_EQ(Convert("\x8E", kTeloCharsetMacRoman, kTeloCharsetURL), "%8E");
    // 16-bit text is escaped as UTF-8 rather than as raw units.
    EXPECT_EQ(Convert(std::string("\xE9\x00", 2), kTeloCharsetUTF16LE, kTeloCharsetURL), "%C3%A9");
    EXPECT_EQ(Convert("%C3%A9", kTeloCharsetURL, kTeloCharsetUTF16LE), std::string("\xE9\x00", 2));
}

TEST(TextConversion, PlacesSymbolFontBytesInThePrivateRange)
{
    int32_t n = 0;
    // The last argument is added to each byte: 0x41 becomes 0xF041. With 0, as in the last check,
    // byte 0xE9 becomes U+00E9.
    UniChar *u = GenericTextToUnicode("A\xFF", 0, 2, &n, 0xF000);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(u[0], 0xF041);
    EXPECT_EQ(u[1], 0xF0FF);
    DisposeEncodedStr(u);
    EXPECT_EQ(CONVERTED(GenericTextToUTF("A", 0, 1, &n, 0xF000)), "\xEF\x81\x81");
    EXPECT_EQ(CONVERTED(GenericTextToUTF("\xE9", 0, 1, &n, 0)), "\xC3\xA9");
}

TEST(TextConversion, HostileUtf8ConvertsToEveryCharsetInBounds)
{
    // Random lead, continuation, "%", "&" and line-end bytes, each text in a
    // block of exactly its size, through every destination and back.
    std::mt19937 rng(7);
    const char pool[] = {'\r', '\n', '%', '&', ';', '#', '<', 'a', '\x80', '\xBF', '\xC0', '\xC3', '\xE0', '\xED', '\xF0', '\xFF'};
    for (int round = 0; round < 400; round++) {
        std::vector<char> text(1 + rng() % 12);
        for (auto &c : text)
            c = pool[rng() % sizeof pool];
        for (int32_t to = 0; to <= 9; to++) {
            int32_t n = 0;
            void *out = ChangeTextEncoding(text.data(), 0, (int32_t)text.size(), kTeloCharsetUTF8 | kTeloLineEndKeep,
                                           to | kTeloLineEndCRLF, &n);
            ASSERT_NE(out, nullptr);
            // The result is copied into a block of exactly its size too, so a read past the end on
            // the way back leaves the allocation. The text that comes back is not compared, since
            // many destinations cannot hold every character.
            std::vector<char> copy((char *)out, (char *)out + (IsUnits(to) ? 2 * n : n));
            DisposeEncodedStr(out);
            int32_t count = IsUnits(to) ? n : (int32_t)copy.size();
            void *back = ChangeTextEncoding(copy.data(), 0, count, to, kTeloCharsetUTF8, &n);
            DisposeEncodedStr(back);
        }
    }
}

// The next file of the batch may define its own.
#undef CONVERTED

}  // namespace text_conversion_test
