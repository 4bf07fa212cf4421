// String utilities: formatted appending without a fixed scratch, trimming,
// bounded copies, field extraction, Mac Roman folding and natural order,
// replacement in handles and the XML tag attribute scanner.
#include "TeloStrings.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace telo_strings_test {

namespace {

// Takes the length from the handle and not from a terminator, so a trailing zero byte counts in
// the comparisons.
std::string HandleText(Handle h)
{
    return std::string(*h, GetTailleHandle(h));
}

// The handle is exactly as long as the text, with no terminator unless the string itself contains
// one. The caller disposes of it.
Handle TextHandle(const std::string &s)
{
    Handle h = NewHandleMem((Size)s.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, s.data(), s.size());
    return h;
}

} // namespace

TEST(TeloStrings, FormatsWithoutAFixedScratch)
{
    char out[16] = "a";
    sprintcat(out, "%d-%s", 12, "x");
    EXPECT_STREQ(out, "a12-x");
    // The comma is written only when the destination already holds text, as the empty buffer below
    // shows.
    sprintcatvirgule(out, "%c", 'b');
    EXPECT_STREQ(out, "a12-x,b");
    char empty[8] = "";
    sprintcatvirgule(empty, "z");
    EXPECT_STREQ(empty, "z");
    sprintprepend(out, "<%s>", "p");
    EXPECT_STREQ(out, "<p>a12-x,b");

    // A formatted text far beyond 4,096 bytes lands whole in a destination
    // sized for it; the scratch is sized by the text, not fixed.
    std::string big(10000, 'q');
    // "[" plus 10,000 letters plus "]" makes 10,002 bytes, and the terminator still fits. The
    // string's own size stays 10,010, which is why strlen measures the result.
    std::string dest(10010, '\0');
    dest[0] = '[';
    sprintcat(&dest[0], "%s]", big.c_str());
    EXPECT_EQ(strlen(dest.c_str()), 10002u);
    EXPECT_EQ(dest.substr(10000, 2), "q]");
}

TEST(TeloStrings, AppendsFormattedTextToHandles)
{
    // The explicit length keeps the zero byte in the handle. With true, the new text goes over
    // that terminator and a new one follows: 3 bytes become 5.
    Handle text = TextHandle(std::string("ab\0", 3));
    sprintcathandle(text, true, "%d", 42);
    EXPECT_EQ(HandleText(text), std::string("ab42\0", 5));
    Handle bytes = TextHandle("ab");
    std::string big(6000, 'w');
    // With false the handle holds plain bytes: 2 + 6000 = 6002, with no terminator added.
    sprintcathandle(bytes, false, "%s", big.c_str());
    EXPECT_EQ(GetTailleHandle(bytes), 6002);
    Handle fresh = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    sprintcathandle(fresh, true, "x");
    EXPECT_EQ(HandleText(fresh), std::string("x\0", 2));
    DisposeHandleMem(text);
    DisposeHandleMem(bytes);
    DisposeHandleMem(fresh);
}

TEST(TeloStrings, TrimsAndEditsInPlace)
{
    char a[] = "  a b  ";
    strstrip(a);
    EXPECT_STREQ(a, "a b");
    // The byte 0x80 is negative where char is signed, so a plain "not above blank" comparison
    // would wrongly trim it as white space.
    char b[] = " \t x\x80 \n";
    strpurge(b);
    EXPECT_STREQ(b, "x\x80");
    char c[] = "a b c";
    strstripspace(c);
    EXPECT_STREQ(c, "abc");
    EXPECT_TRUE(strspace("   "));
    // An empty string counts as all blanks, but a tab does not count as a blank.
    EXPECT_TRUE(strspace(""));
    EXPECT_FALSE(strspace(" \t"));
    char d[] = "AbC";
    EXPECT_STREQ(strdpr(d), "abc");
    char e[] = "a.b:c";
    // The replacement list is shorter than the search list, and both characters become its one
    // "_".
    SubstChars(e, ".:", "_");
    EXPECT_STREQ(e, "a_b_c");
    char f[] = "abab";
    // Pairs are applied one after the other: "a" becomes "b", then every "b", including the new
    // ones, becomes "c". A single pass would give "bcbc".
    SubstChars(f, "ab", "bc");
    EXPECT_STREQ(f, "cccc");
    char g[] = "a:/b";
    // The colon and the slash together leave one blank, just as the two blanks in the next case
    // shrink to one.
    strfilename(g);
    EXPECT_STREQ(g, "a b");
    char h[] = "  x";
    strfilename(h);
    EXPECT_STREQ(h, " x");
}

TEST(TeloStrings, BoundsCopiesToTheBufferSize)
{
    char buf[8];
    EXPECT_STREQ(strnzcpy(buf, "abcdefg", 8), "abcdefg"); // size - 1 bytes fit whole
    EXPECT_STREQ(strnzcpy(buf, "abcdefgh", 8), "abcdefg");
    // Even with size 0 the terminator is written, so the buffer must have at least one byte.
    strnzcpy(buf, "zz", 0);
    EXPECT_STREQ(buf, "");
    strcpy(buf, "abc");
    EXPECT_STREQ(strnzcat(buf, "de", 8), "abcde");
    // The size is that of the whole buffer, not the number of bytes to add: five are in use, so
    // only "fg" fits before the terminator.
    EXPECT_STREQ(strnzcat(buf, "fghij", 8), "abcdefg");
    EXPECT_STREQ(strnzcat(buf, "x", 8), "abcdefg");
}

TEST(TeloStrings, ExtractsSeparatedFields)
{
    const char *src = "ab|cd";
    char field[8];
    const char *next = strextract(field, src, '|');
    EXPECT_STREQ(field, "ab");
    EXPECT_EQ(next, src + 3);
    next = strextract(field, next, '|');
    EXPECT_STREQ(field, "cd");
    // At the end of the text the result points at the terminator and not beyond it, so a further
    // call gives an empty field and stays there.
    EXPECT_EQ(next, src + 5);
    next = strextract(field, next, '|');
    EXPECT_STREQ(field, "");
    EXPECT_EQ(next, src + 5);

    // The limit stops the copy and skips the first byte not copied.
    const char *longer = "abcdef|x";
    // After "abc" the "d" is skipped as if it were the separator, so the next read would start at
    // "ef" and not at the following field.
    next = strnextract(field, longer, '|', 3);
    EXPECT_STREQ(field, "abc");
    EXPECT_EQ(next, longer + 4);
    next = strnextract(field, longer, '|', 0);
    EXPECT_STREQ(field, "");
    // The last argument is a set of separators: the field ends at "=", although the sequence "=;"
    // does not occur in the text.
    next = strextractstr(field, "k=v;w", "=;");
    EXPECT_STREQ(field, "k");
    EXPECT_STREQ(next, "v;w");
    next = strnextractstr(field, "key=v", "=", 2);
    EXPECT_STREQ(field, "ke");
}

TEST(TeloStrings, FoldsMacRomanCaseAndAccents)
{
    EXPECT_EQ(upcase('a'), 'A');
    EXPECT_EQ(upcase(0x8E), 'E');  // é
    EXPECT_EQ(upcase(0x96), 0x96); // ñ is not folded
    EXPECT_EQ(upcase(0x80), 0x80); // Ä is not folded
    char s[] = "cr\x8F" "me";
    EXPECT_STREQ(strupr(s), "CREME");
    // A limit of 0 means no limit, so the third letters are compared; with 2, below, the strings
    // are equal.
    EXPECT_EQ(StrnCaseCmp("abc", "ABD", 0), -1);
    EXPECT_EQ(StrnCaseCmp(nullptr, "a", 1), -1);
    EXPECT_EQ(StrnCaseCmp("abc", "ABD", 2), 0);
    EXPECT_EQ(StrnCaseCmp("\x80", "\x8A", 1), 1); // Ä stays 128, ä folds to A
    EXPECT_EQ(StrnCaseCmp("ab", "abc", 5), -1);
    // The final "e" stands in its own literal because it would otherwise extend the \x8E escape.
    // Each accented letter is one byte, which puts the second word at offset 6.
    const char *hay = "cr\x8Fme br\x9El\x8E" "e";
    EXPECT_EQ(stristr(hay, "CREME"), hay);
    EXPECT_EQ(TeloStristr(hay, "BRULEE"), hay + 6);
    // An empty pattern is not found, unlike with the standard strstr, which returns the start of
    // the text.
    EXPECT_EQ(stristr(hay, ""), nullptr);
    EXPECT_EQ(stristr("", "a"), nullptr);
    EXPECT_EQ(stristr("abc", "abcd"), nullptr);
}

TEST(TeloStrings, ComparesNamesInNaturalOrder)
{
    // Digits are compared as numbers, so 2 comes before 10, and accented letters equal their plain
    // forms.
    const struct {
        const char *a, *b;
        int result;
    } cases[] = {
        {"file2", "file10", -1}, {"file10", "file2", 1}, {"\x83t\x8E", "ete", 0},
        {"abc.txt", "abcd", -1}, {"abc.x", "abc.y", -1}, {"abc.y", "abc.x", -1},
        {"abc", "abc.txt", 1},   {"abc", "abcd", 0},     {"b", "a", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stricmpmixed(c.a, c.b), c.result) << c.a << " vs " << c.b;
    // A null name compares as equal here, whereas StrnCaseCmp puts null first.
    EXPECT_EQ(stricmpmixed(nullptr, "a"), 0);
}

TEST(TeloStrings, ReplacesSubstringsInHandles)
{
    Handle text = TextHandle("a-b-c");
    Handle dash = TextHandle("--");
    // The last argument picks the occurrence, and 0 replaces them all. The replacement contains
    // the pattern, so searching it again would never end.
    StrHandleSubHandle(text, "-", dash, 0);
    EXPECT_EQ(HandleText(text), "a--b--c"); // inserted text is not searched again
    // With 2 the first "--" is left alone and the second is replaced.
    StrSubHandle(text, "--", "+", 2);
    EXPECT_EQ(HandleText(text), "a--b+c");
    StrSubHandle(text, "b+c", "", 0);
    EXPECT_EQ(HandleText(text), "a--");
    Handle plain = TextHandle("x.y.z");
    Handle dot = TextHandle("::");
    StrHandleReplaceText(plain, ".", dot, 0);
    EXPECT_EQ(HandleText(plain), "x::y::z"); // no terminator left behind
    for (Handle h : {text, dash, plain, dot})
        DisposeHandleMem(h);
}

TEST(TeloStrings, ReadsTheAttributesOfATag)
{
    const char *xml = "<font><glyph unicode=\"a\" horiz-adv-x=\"500\"/><glyph unicode=\"\"/>";
    int32_t length = (int32_t)strlen(xml), pos = 0;
    Handle list = StrGetTagAttributes(xml, "glyph", length, &pos);
    ASSERT_NE(list, nullptr);
    // The position is both input and output: it ends just past the first "/>", and the next call
    // goes on from there.
    EXPECT_EQ(pos, (int32_t)(strstr(xml, "/>") - xml) + 2);
    // The list has no end entry, so its length comes from the handle size. The closing slash is
    // reported as an attribute named "/" with an empty value.
    ASSERT_EQ(GetTailleHandle(list), (Size)(3 * sizeof(TeloTagAttribute)));
    TeloTagAttribute *pairs = (TeloTagAttribute *)*list;
    const char *expected[3][2] = {{"unicode", "a"}, {"horiz-adv-x", "500"}, {"/", ""}};
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(pairs[i].name, expected[i][0]);
        EXPECT_STREQ(pairs[i].value, expected[i][1]);
        // Each name and value is a separate block owned by the caller, and must be freed before
        // the handle that holds the pointers.
        DisposePtrMem(pairs[i].name);
        DisposePtrMem(pairs[i].value);
    }
    DisposeHandleMem(list);

    list = StrGetTagAttributes(xml, "glyph", length, &pos);
    ASSERT_NE(list, nullptr);
    pairs = (TeloTagAttribute *)*list;
    EXPECT_STREQ(pairs[0].value, "");
    for (Size i = 0; i < GetTailleHandle(list) / (Size)sizeof(TeloTagAttribute); i++) {
        DisposePtrMem(pairs[i].name);
        DisposePtrMem(pairs[i].value);
    }
    DisposeHandleMem(list);
    // With no tag left the result is null and the position moves to the end of the text, which
    // lets a caller loop until null.
    EXPECT_EQ(StrGetTagAttributes(xml, "glyph", length, &pos), nullptr);
    EXPECT_EQ(pos, length);
}

TEST(TeloStrings, DuplicatesStrings)
{
    char *copy = TeloStrDup("abc");
    EXPECT_STREQ(copy, "abc");
    DisposePtrMem(copy);
    EXPECT_EQ(TeloStrDup(nullptr), nullptr);
}

}  // namespace telo_strings_test
