// The conversion hub decodes any charset into a UTF-16 buffer, converts its
// line ends, and encodes the result; every intermediate buffer is given back
// before returning. Code pages 0 and 1 are UTF-8 and Shift-JIS; the others
// convert through their maps.
#include "TextConversion.h"

#include "HtmlText.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"

#include <cstring>

namespace {

// These tags label the blocks taken from NewEncodedStr. 'wiub' and 'uwib' each stand under two
// names, one for the URL routines and one for the code page routines, so such a tag alone does not
// tell which of the two made a block.
const OSType kTagUnicodeCopy = TELO_FOURCC('u', 'n', 'i', 'b');
const OSType kTagLineWork = TELO_FOURCC('u', 'n', 'i', '1');
const OSType kTagLineResult = TELO_FOURCC('u', 'n', 'i', '2');
const OSType kTagUnicodeOut = TELO_FOURCC('u', 'r', 'b', 'f');
const OSType kTagUrlDecoded = TELO_FOURCC('w', 'i', 'u', 'b');
const OSType kTagUrlEncoded = TELO_FOURCC('u', 'w', 'i', 'b');
const OSType kTagSymbolUnits = TELO_FOURCC('m', 'r', 'u', 'b');
const OSType kTagCodePageToUTF = TELO_FOURCC('c', 'p', 't', 'u');
const OSType kTagUTFToCodePage = TELO_FOURCC('u', 't', 'c', 'p');
const OSType kTagCodePageUnits = TELO_FOURCC('w', 'i', 'u', 'b');
const OSType kTagCodePageBytes = TELO_FOURCC('u', 'w', 'i', 'b');

// For these charsets starts, counts and lengths are in 16-bit units; for the others they are in
// bytes. ChangeStrEncoding relies on this to turn a length into a byte size.
bool IsUnitCharset(int32_t encoding)
{
    return encoding == kTeloCharsetUTF16BE || encoding == kTeloCharsetUTF16LE ||
           encoding == kTeloCharsetUTF16;
}

// True when a UTF-16 charset's byte order differs from this machine's.
bool NeedsSwap(int32_t encoding)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return encoding == kTeloCharsetUTF16BE;
#else
    return encoding == kTeloCharsetUTF16LE;
#endif
}

UniChar Swap(UniChar u)
{
    // The operands widen to int, so the cast has to drop the extra high bits: 0x1234 gives
    // 0x123400 | 0x12 = 0x123412, cut to 0x3412.
    return (UniChar)(u << 8 | u >> 8);
}

UniChar *CopyUnits(const UniChar *units, int32_t count, bool swap, OSType tag)
{
    UniChar *out = (UniChar *)NewEncodedStr(2 * count, tag);
    if (!out)
        return nullptr;
    for (int32_t i = 0; i < count; i++)
        out[i] = swap ? Swap(units[i]) : units[i];
    return out;
}

// The units of a line-end convention: 1 or 2 units, or 0 for none.
int32_t LineEndSequence(int32_t bits, UniChar sequence[2])
{
    switch (bits) {
    case kTeloLineEndCR:
        sequence[0] = 13;
        return 1;
    case kTeloLineEndLF:
        sequence[0] = 10;
        return 1;
    case kTeloLineEndCRLF:
        sequence[0] = 13;
        sequence[1] = 10;
        return 2;
    // ConvertLineEnds reads the 0 as "nothing to search for or to write" and leaves the text
    // alone.
    default:
        return 0;
    }
}

int32_t DetectLineEnds(const UniChar *u, int32_t n)
{
    // CR is the answer when no LF turns up. The loop does not stop at the first find, so in mixed
    // text the last LF or CRLF decides: "a CRLF b LF c" gives LF. A lone CR after that changes
    // nothing.
    int32_t found = kTeloLineEndCR;
    for (int32_t i = 0; i + 1 < n; i++) {
        if (u[i] == 10 && (i == 0 || u[i - 1] != 13))
            found = kTeloLineEndLF;
        else if (u[i] == 13 && u[i + 1] == 10)
            found = kTeloLineEndCRLF;
    }
    return found;
}

// Rewrites the line ends of a UTF-16 buffer; returns the new buffer (the
// old one given back) or null when memory ran out (the old one given back
// too). A line end that ends on the last unit is kept, so callers that count
// the terminator get every line end converted.
UniChar *ConvertLineEnds(UniChar *units, int32_t *count, int32_t fromBits, int32_t toBits)
{
    int32_t n = *count;
    if (n <= 0)
        return units;
    // Keep means different things on the two sides: as the source it asks for detection, as the
    // target it asks for no change. Detection comes first so that the comparison of both sides
    // below sees the real source convention.
    if (fromBits == kTeloLineEndKeep)
        fromBits = DetectLineEnds(units, n);
    UniChar from[2], to[2];
    int32_t fromLen = LineEndSequence(fromBits, from);
    int32_t toLen = LineEndSequence(toBits, to);
    if (toBits == kTeloLineEndKeep || toBits == fromBits || !fromLen || !toLen)
        return units;
    // Room for 2 * n units, the worst case, where each unit is a one-unit line end that becomes
    // CRLF: three CRs need 6 units, 12 bytes.
    UniChar *work = (UniChar *)NewEncodedStr(4 * n, kTagLineWork);
    if (!work) {
        DisposeEncodedStr(units);
        return nullptr;
    }
    int32_t w = 0;
    for (int32_t i = 0; i < n;) {
        // The line end must finish before the last unit, which also keeps units[i + 1] inside the
        // buffer. With CRLF as source, "a CR LF" has n = 3 and at i = 1 the test 2 < 2 fails; with
        // the terminator counted n is 4, 2 < 3 holds and the pair is converted.
        bool match = i + fromLen - 1 < n - 1 && units[i] == from[0] && (fromLen == 1 || units[i + 1] == from[1]);
        if (match) {
            for (int32_t k = 0; k < toLen; k++)
                work[w++] = to[k];
            i += fromLen;
        } else {
            work[w++] = units[i++];
        }
    }
    // The source goes before the result is allocated, so at most two of the three buffers exist at
    // once. From here on a failure cannot hand the old text back.
    DisposeEncodedStr(units);
    UniChar *result = (UniChar *)NewEncodedStr(2 * (w ? w : 1), kTagLineResult);
    if (result)
        memcpy(result, work, 2 * w);
    DisposeEncodedStr(work);
    *count = w;
    return result;
}

// The other side's charset matters to URL text alone, as the charset of the escaped bytes.
// URLTextDecode comes back through ChangeTextEncoding to this switch, but with a charset from
// UrlByteCharset, which is not the URL one, so the recursion ends after one level.
UniChar *DecodeToUnits(const void *text, int32_t start, int32_t count, int32_t encoding,
                       int32_t other, int32_t *n)
{
    const char *bytes = (const char *)text;
    switch (encoding) {
    case kTeloCharsetMSDos:
        return MSDosTextToUnicode(bytes, start, count, n);
    case kTeloCharsetWindows:
        return WindowsTextToUnicode(bytes, start, count, n);
    case kTeloCharsetMacRoman:
        return MacRomanTextToUnicode(bytes, start, count, n);
    case kTeloCharsetHTML:
        return HTMLTextToUnicode(bytes, start, count, n);
    case kTeloCharsetUTF8:
        return UTFTextToUnicode(bytes, start, count, n);
    case kTeloCharsetShiftJis:
        return ShiftJisTextToUnicode(bytes, start, count, n);
    case kTeloCharsetURL:
        return URLTextDecode(bytes, other, start, count, n);
    // Besides the UTF-16 charsets, a value not listed above also lands here and is read as 16-bit
    // units in this machine's order. The start is added after the cast, so it counts units.
    default: {
        UniChar *out = CopyUnits((const UniChar *)text + start, count, NeedsSwap(encoding), kTagUnicodeCopy);
        *n = out ? count : 0;
        return out;
    }
    }
}

// The length comes back in bytes for the 8-bit charsets and in units for the default case. As in
// decoding, URL text takes one more round through ChangeTextEncoding with a non-URL charset.
void *EncodeUnits(const UniChar *units, int32_t n, int32_t encoding, int32_t other, int32_t *length)
{
    switch (encoding) {
    case kTeloCharsetMSDos:
        return UnicodeTextToMSDos(units, 0, n, length);
    case kTeloCharsetWindows:
        return UnicodeTextToWindows(units, 0, n, length);
    case kTeloCharsetMacRoman:
        return UnicodeTextToMacRoman(units, 0, n, length);
    case kTeloCharsetHTML:
        return UnicodeTextToHTML(units, 0, n, length);
    case kTeloCharsetUTF8:
        return UnicodeTextToUTF(units, 0, n, length);
    case kTeloCharsetShiftJis:
        return UnicodeTextToShiftJis(units, 0, n, length);
    case kTeloCharsetURL:
        return URLTextEncode(units, other, 0, n, length);
    default: {
        UniChar *out = CopyUnits(units, n, NeedsSwap(encoding), kTagUnicodeOut);
        *length = out ? n : 0;
        return out;
    }
    }
}

// URL text names the charset of its bytes by the other side. Neither URL
// text itself nor 16-bit text can describe escaped bytes (an odd byte count
// would be read past its end as units), so those sides use UTF-8.
int32_t UrlByteCharset(int32_t other)
{
    int32_t encoding = other & kTeloCharsetMask;
    return encoding == kTeloCharsetURL || IsUnitCharset(encoding) ? kTeloCharsetUTF8 : encoding;
}

int HexValue(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // A character that is no hex digit counts as 0, so "%4G" decodes to 0x40.
    return 0;
}

bool IsUrlPlain(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Indexes 0 and 1 give null like those out of range, because they do not convert through a map;
// callers must deal with both before asking for a page.
const TeloCodePageRec *CodePage(int32_t index)
{
    return index >= 2 && index < TELO_CODE_PAGE_COUNT ? &TeloCodePages[index] : nullptr;
}

UniChar MapDecode(const TeloCodePageRec *page, uint8_t b)
{
    // The map starts at byte 0x20, so control bytes have no entry and stand for themselves, as
    // does 0xFF. Byte 0x41 reads entry 0x21.
    if (b < 0x20 || b == 0xFF)
        return b;
    uint16_t v = page->map[b - 0x20];
    // An entry of 0x8000 or more is not taken as a character: a byte below 0x80 then stands for
    // itself, a higher one becomes U+FFFD, the replacement character.
    if (v >= 0x8000)
        return b < 0x80 ? b : 0xFFFD;
    return v;
}

uint8_t MapEncode(const TeloCodePageRec *page, UniChar u)
{
    if (u < 0x20 || u == 0xFF)
        return (uint8_t)u;
    // The map is searched in order for each unit, and the first entry that matches wins: a hit at
    // entry 0x21 gives byte 0x41. Units from 0x8000 up skip the search, since such entries do not
    // count as characters in MapDecode, and end as 0x07 like those not found.
    if (u < 0x8000)
        for (int32_t i = 0; i < TELO_CODE_PAGE_MAP; i++)
            if (page->map[i] == u)
                return (uint8_t)(0x20 + i);
    return 0x07;
}

char *CopyBytes(const char *text, int32_t start, int32_t count, int32_t *length, OSType tag)
{
    char *out = (char *)NewEncodedStr(count, tag);
    if (!out)
        return nullptr;
    memcpy(out, text + start, count);
    if (length)
        *length = count;
    return out;
}

} // namespace

extern "C" {

// Start and count are in the source charset's own units, the length in the target's. Null means no
// text, a count of zero or less, or a failed step, with the length then 0. The caller gives the
// result back with DisposeEncodedStr.
void *ChangeTextEncoding(const void *text, int32_t start, int32_t count, int32_t from, int32_t to,
                         int32_t *length)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    int32_t fromEncoding = from & kTeloCharsetMask, toEncoding = to & kTeloCharsetMask;
    int32_t n = 0;
    // Each side is told the other's charset, because URL text needs it to know what its escaped
    // bytes mean.
    UniChar *units = DecodeToUnits(text, start, count, fromEncoding, toEncoding, &n);
    if (!units)
        return nullptr;
    units = ConvertLineEnds(units, &n, from & kTeloLineEndMask, to & kTeloLineEndMask);
    // No disposal is needed here: ConvertLineEnds has already given the buffer back when it
    // returns null.
    if (!units)
        return nullptr;
    int32_t produced = 0;
    void *out = n > 0 ? EncodeUnits(units, n, toEncoding, fromEncoding, &produced) : nullptr;
    DisposeEncodedStr(units);
    if (length)
        *length = out ? produced : 0;
    return out;
}

// The result overwrites the string, so the caller's buffer must have room for it: a one-character
// Mac Roman string takes 2 bytes with its terminator, but 4 as UTF-16. When the conversion fails,
// the string stays as it was.
void ChangeStrEncoding(void *string, int32_t from, int32_t to)
{
    if (!string || from == to)
        return;
    int32_t fromEncoding = from & kTeloCharsetMask;
    // Counting the terminator gets it converted with the text, so the result is terminated in its
    // own unit size, and a line end at the very end of the text is not on the last unit.
    int32_t count = IsUnitCharset(fromEncoding) ? UnicodeStrLen((const UniChar *)string) + 1
                                                : (int32_t)strlen((const char *)string) + 1;
    int32_t n = 0;
    void *converted = ChangeTextEncoding(string, 0, count, from, to, &n);
    if (!converted)
        return;
    memcpy(string, converted, IsUnitCharset(to & kTeloCharsetMask) ? 2 * n : n);
    DisposeEncodedStr(converted);
}

char *StrToUTF(const char *text, int32_t charset, int32_t length)
{
    if (!text || length < 0)
        return nullptr;
    // The length leaves out the terminator, but text[length] is read and converted too, so it must
    // exist and be zero for the result to be terminated. A length of 0 converts just that
    // terminator.
    return (char *)ChangeTextEncoding(text, 0, length + 1, charset, kTeloCharsetUTF8 | kTeloLineEndCR, nullptr);
}

void *UTFToStr(const char *text, int32_t charset, int32_t *length)
{
    if (length)
        *length = 0;
    if (!text)
        return nullptr;
    int32_t count = (int32_t)strlen(text) + 1;
    // A single CRLF anywhere makes CRLF the source convention; otherwise it is CR. Lone LFs are
    // not looked for, so they pass through unconverted.
    int32_t fromBits = kTeloLineEndCR;
    for (int32_t i = 0; i + 1 < count; i++)
        if (text[i] == 13 && text[i + 1] == 10)
            fromBits = kTeloLineEndCRLF;
    return ChangeTextEncoding(text, 0, count, kTeloCharsetUTF8 | fromBits, charset, length);
}

char *MacRomanTextToWindows(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return (char *)ChangeTextEncoding(text, start, count, kTeloCharsetMacRoman,
                                      kTeloCharsetWindows | kTeloLineEndCRLF, length);
}

char *WindowsTextToMacRoman(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return (char *)ChangeTextEncoding(text, start, count, kTeloCharsetWindows | kTeloLineEndCRLF,
                                      kTeloCharsetMacRoman, length);
}

UniChar *URLTextDecode(const char *text, int32_t other, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    // Unescaping cannot lengthen the text, so count bytes are enough. It is finished before any
    // charset conversion because one character may span several escapes: "%C3%A9" must become the
    // bytes C3 A9 before UTF-8 can read them as U+00E9.
    char *bytes = (char *)NewEncodedStr(count, kTagUrlDecoded);
    if (!bytes)
        return nullptr;
    const uint8_t *s = (const uint8_t *)text + start;
    int32_t n = 0;
    for (int32_t i = 0; i < count;) {
        // Both digits must lie within the count; a cut-off escape at the end, such as "%4", is
        // copied as it stands.
        if (s[i] == '%' && i + 2 < count) {
            bytes[n++] = (char)(HexValue(s[i + 1]) << 4 | HexValue(s[i + 2]));
            i += 3;
        } else {
            bytes[n++] = s[i] == '+' ? ' ' : (char)s[i];
            i++;
        }
    }
    // Line ends are kept on both sides here; when the call came from ChangeTextEncoding, that
    // routine converts them afterwards on the units.
    UniChar *units = (UniChar *)ChangeTextEncoding(bytes, 0, n, UrlByteCharset(other) | kTeloLineEndKeep,
                                                   kTeloCharsetUTF16 | kTeloLineEndKeep, length);
    DisposeEncodedStr(bytes);
    return units;
}

char *URLTextEncode(const UniChar *units, int32_t other, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!units || count <= 0)
        return nullptr;
    int32_t charset = UrlByteCharset(other);
    int32_t n = 0;
    // The units become bytes of the other charset first, since escapes describe bytes and not
    // characters: U+00E9 in UTF-8 is written as "%C3%A9".
    uint8_t *bytes = (uint8_t *)ChangeTextEncoding(units, start, count, kTeloCharsetUTF16 | kTeloLineEndKeep,
                                                   charset | kTeloLineEndKeep, &n);
    if (!bytes)
        return nullptr;
    // Each escape takes three bytes in place of one, while a space becomes a single '+'. "a b/"
    // has 4 bytes and one escape, so 4 + 2 = 6 bytes hold "a+b%2F". This test must agree with the
    // branches of the writing loop, or the block would have the wrong size.
    int32_t escaped = 0;
    for (int32_t i = 0; i < n; i++)
        escaped += !IsUrlPlain(bytes[i]) && bytes[i] != ' ';
    char *out = (char *)NewEncodedStr(n + 2 * escaped, kTagUrlEncoded);
    if (!out) {
        DisposeEncodedStr(bytes);
        return nullptr;
    }
    static const char kHex[] = "0123456789ABCDEF";
    int32_t w = 0;
    for (int32_t i = 0; i < n; i++) {
        if (IsUrlPlain(bytes[i])) {
            out[w++] = (char)bytes[i];
        } else if (bytes[i] == ' ') {
            out[w++] = '+';
        } else {
            out[w++] = '%';
            out[w++] = kHex[bytes[i] >> 4];
            out[w++] = kHex[bytes[i] & 15];
        }
    }
    DisposeEncodedStr(bytes);
    if (length)
        *length = w;
    return out;
}

UniChar *GenericTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length, int32_t high)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    UniChar *out = (UniChar *)NewEncodedStr(2 * count, kTagSymbolUnits);
    if (!out)
        return nullptr;
    // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended over the high bits.
    // With high = 0xF000, byte 0x41 becomes 0xF041.
    for (int32_t i = 0; i < count; i++)
        out[i] = (UniChar)((uint8_t)text[start + i] | high);
    if (length)
        *length = count;
    return out;
}

char *GenericTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length, int32_t high)
{
    int32_t n = 0;
    UniChar *units = GenericTextToUnicode(text, start, count, &n, high);
    return TeloEncodeUnitsAndDispose(units, n, UnicodeTextToUTF, length);
}

// Names of real pages point into the table, so the caller must not free them.
const char *GetCodePageName(int32_t index)
{
    if (index == kTeloCodePageAuto || index == -1)
        return "auto";
    if (index < 0 || index >= TELO_CODE_PAGE_COUNT)
        return nullptr;
    return TeloCodePages[index].name;
}

// The comparison is exact, including case. -1 stands for "auto" and -2 for a null or unknown name,
// so callers must tell the two negative results apart.
int32_t GetCodePageFromName(const char *name)
{
    if (!name)
        return -2;
    if (!strcmp(name, "auto"))
        return -1;
    for (int32_t i = 0; i < TELO_CODE_PAGE_COUNT; i++)
        if (!strcmp(name, TeloCodePages[i].name))
            return i;
    return -2;
}

// The value is compared whole, so a charset that still carries line-end bits misses its case.
// Charsets without a page here, such as HTML and the UTF-16 ones, give 0, UTF-8. The numbers are
// positions in TeloCodePages and must follow any reordering of it.
int32_t CharsetToCodePageIndex(int32_t charset)
{
    switch (charset) {
    case -1:
        return kTeloCodePageAuto;
    case kTeloCharsetMSDos:
        return 20;
    case kTeloCharsetWindows:
        return 13;
    case kTeloCharsetMacRoman:
        return 7;
    case kTeloCharsetShiftJis:
        return 1;
    default:
        return 0;
    }
}

// Several pages share one charset, so going there and back can change the index: page 3 gives Mac
// Roman, which CharsetToCodePageIndex turns into 7. Indexes outside the ranges tested here, 10 to
// 19 among them, count as Windows.
int32_t CodePageIndexToCharset(int32_t index)
{
    if (index == -1)
        return -1;
    if (index == 0)
        return kTeloCharsetUTF8;
    if (index == 1)
        return kTeloCharsetShiftJis;
    if (index >= 2 && index <= 9)
        return kTeloCharsetMacRoman;
    if (index >= 20 && index <= 38)
        return kTeloCharsetMSDos;
    return kTeloCharsetWindows;
}

UniChar *CodePageTextToUnicode(int32_t index, const char *text, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (index == 0)
        return UTFTextToUnicode(text, start, count, length);
    if (index == 1)
        return ShiftJisTextToUnicode(text, start, count, length);
    const TeloCodePageRec *page = CodePage(index);
    if (!page || !text || count <= 0)
        return nullptr;
    UniChar *out = (UniChar *)NewEncodedStr(2 * count, kTagCodePageUnits);
    if (!out)
        return nullptr;
    // One byte gives exactly one unit, which is why the block has 2 * count bytes and the length
    // equals count.
    for (int32_t i = 0; i < count; i++)
        out[i] = MapDecode(page, (uint8_t)text[start + i]);
    if (length)
        *length = count;
    return out;
}

char *CodePageTextToUTF(int32_t index, const char *text, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    // Code page 0 is already UTF-8, so the bytes are copied without being checked, and the caller
    // still gets a block of its own.
    if (index == 0)
        return CopyBytes(text, start, count, length, kTagCodePageToUTF);
    if (index == 1)
        return ShiftJisTextToUTF(text, start, count, length);
    int32_t n = 0;
    UniChar *units = CodePageTextToUnicode(index, text, start, count, &n);
    return TeloEncodeUnitsAndDispose(units, n, UnicodeTextToUTF, length);
}

char *UnicodeTextToCodePage(int32_t index, const UniChar *units, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (index == 0)
        return UnicodeTextToUTF(units, start, count, length);
    if (index == 1)
        return UnicodeTextToShiftJis(units, start, count, length);
    const TeloCodePageRec *page = CodePage(index);
    if (!page || !units || count <= 0)
        return nullptr;
    char *out = (char *)NewEncodedStr(count, kTagCodePageBytes);
    if (!out)
        return nullptr;
    // One unit gives one byte, so a surrogate pair, both halves being above 0x8000, comes out as
    // two 0x07 bytes.
    for (int32_t i = 0; i < count; i++)
        out[i] = (char)MapEncode(page, units[start + i]);
    if (length)
        *length = count;
    return out;
}

char *UTFTextToCodePage(int32_t index, const char *text, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    if (index == 0)
        return CopyBytes(text, start, count, length, kTagUTFToCodePage);
    if (index == 1)
        return UTFTextToShiftJis(text, start, count, length);
    int32_t n = 0;
    // The map pages have no direct path from UTF-8, so the text goes through UTF-16. The units are
    // given back whether or not the encoding succeeds.
    UniChar *units = UTFTextToUnicode(text, start, count, &n);
    if (!units)
        return nullptr;
    char *out = UnicodeTextToCodePage(index, units, 0, n, length);
    DisposeEncodedStr(units);
    return out;
}

} // extern "C"
