// Converters between the three system code pages and Unicode. Results are
// encoded strings (EncodedStrings.h); text routed through UTF-16 uses a
// temporary buffer that is given back before returning.
#include "SingleByteText.h"

#include <cstring>

namespace {

// Converts text between the three code pages, UTF-16 and UTF-8 by table lookup. BytesToUnicode and
// UnicodeToBytes do the work one element at a time, and the exported functions supply the page and
// the memory tag. The UTF-8 routes pass through UTF-16: bytes first become units, which the shared
// encoder then turns into the target form. Whole-text results are new blocks for the caller to
// dispose, while the in-place functions copy the result back over the caller's string. Mac Roman
// text that starts with the bytes EF BB BF is taken as being UTF-8 already.
const OSType kTagMacToUni = TELO_FOURCC('m', 'r', 'u', 'b');
const OSType kTagUniToMac = TELO_FOURCC('u', 'm', 'r', 'b');
const OSType kTagWinToUni = TELO_FOURCC('w', 'i', 'u', 'b');
const OSType kTagUniToWin = TELO_FOURCC('u', 'w', 'i', 'b');
const OSType kTagDosToUni = TELO_FOURCC('m', 's', 'u', 'b');
const OSType kTagUniToDos = TELO_FOURCC('u', 'm', 's', 'b');
const OSType kTagMarkedCopy = TELO_FOURCC('s', 't', 'r', 'u');

enum Page { kMac, kWin, kDos };

int32_t ByteToUnit(Page page, uint8_t b)
{
    if (b < 0x80)
        return b;
    switch (page) {
    case kMac:
        return MacRoman2UnicodeTable[b - 0x80];
    case kWin:
        // The Windows table starts one byte earlier than the others, so 0x80 is entry 1 and 0xFF
        // is entry 128.
        return Windows2UnicodeTable[b - 0x7F];
    default:
        return MSDos2UnicodeTable[b - 0x80];
    }
}

int32_t UnitToByte(Page page, UniChar u)
{
    if (u < 0x80)
        return u;
    const uint16_t *table = page == kMac ? MacRoman2UnicodeTable
                          : page == kWin ? Windows2UnicodeTable : MSDos2UnicodeTable;
    // The Windows search covers the extra entry for 0x7F as well, so a match at index 1 gives 0x7F
    // + 1 = 0x80. The size and the first byte must change together.
    int32_t entries = page == kWin ? 129 : 128;
    int32_t first = page == kWin ? 0x7F : 0x80;
    // The first match wins, so a unit listed twice in a table comes back as the lower byte.
    for (int32_t i = 0; i < entries; i++)
        if (table[i] == u)
            return first + i;
    // Symbol fonts place their glyphs at U+F000 + byte.
    if (page != kDos && u >= 0xF000 && u <= 0xF0FF)
        return u & 0xFF;
    // A substitute is returned rather than nothing because UnicodeToBytes reports count as its
    // length and relies on one byte per unit.
    return '?';
}

// Makes one unit per byte, so the block takes 2 × count bytes and *length ends equal to count.
// Clearing *length first makes a null text, an empty range or a failed allocation report 0 along
// with the null result. A zero byte in the range is converted like the rest, which lets callers
// include the terminator.
UniChar *BytesToUnicode(Page page, const char *text, int32_t start, int32_t count,
                        int32_t *length, OSType tag)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    UniChar *out = (UniChar *)NewEncodedStr(2 * count, tag);
    if (!out)
        return nullptr;
    const uint8_t *b = (const uint8_t *)text + start;
    for (int32_t i = 0; i < count; i++)
        out[i] = (UniChar)ByteToUnit(page, b[i]);
    if (length)
        *length = count;
    return out;
}

// Makes one byte per unit, with the same null and *length rules as BytesToUnicode. A surrogate
// pair is two units and therefore gives two bytes.
char *UnicodeToBytes(Page page, const UniChar *units, int32_t start, int32_t count,
                     int32_t *length, OSType tag)
{
    if (length)
        *length = 0;
    if (!units || count <= 0)
        return nullptr;
    char *out = (char *)NewEncodedStr(count, tag);
    if (!out)
        return nullptr;
    for (int32_t i = 0; i < count; i++)
        out[i] = (char)UnitToByte(page, units[start + i]);
    if (length)
        *length = count;
    return out;
}

// Single-byte text to UTF-8, through its UTF-16 form.
char *BytesToUTF(Page page, const char *text, int32_t start, int32_t count, int32_t *length, OSType tag)
{
    int32_t n = 0;
    // The same tag marks the temporary units. The block is handed on to the encoder, which
    // disposes it, so it must not be used or freed here afterwards.
    UniChar *units = BytesToUnicode(page, text, start, count, &n, tag);
    return TeloEncodeUnitsAndDispose(units, n, UnicodeTextToUTF, length);
}

bool RangeIsMarked(const char *text, int32_t start, int32_t count)
{
    const uint8_t *b = (const uint8_t *)text + start;
    // The count is tested first, so that a range shorter than the marker is not read.
    return count >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
}

// Replaces a zero-terminated string by a converted copy that includes its
// terminator; the string stays as it was when the conversion failed.
char *ReplaceInPlace(char *s, char *converted)
{
    if (converted) {
        // The caller's buffer must hold the converted form, which can be longer than s.
        strcpy(s, converted);
        DisposeEncodedStr(converted);
    }
    return s;
}

} // namespace

extern "C" {

int32_t MacRomanCharToUnicode(int32_t byte)
{
    return ByteToUnit(kMac, (uint8_t)byte);
}

int32_t WindowsCharToUnicode(int32_t byte)
{
    return ByteToUnit(kWin, (uint8_t)byte);
}

int32_t UnicodeCharToMacRoman(int32_t unit)
{
    return UnitToByte(kMac, (UniChar)unit);
}

int32_t UnicodeCharToWindows(int32_t unit)
{
    return UnitToByte(kWin, (UniChar)unit);
}

int32_t MacRomanCharToWindows(int32_t byte)
{
    int32_t u = MacRomanCharToUnicode(byte);
    // Goes through Unicode: Mac byte 0x8E is U+00E9, which is byte 0xE9 in Windows. A unit below
    // 0x80 needs no table search.
    return u < 0x80 ? (uint8_t)byte : UnicodeCharToWindows(u);
}

UniChar *MacRomanTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length)
{
    if (text && RangeIsMarked(text, start, count)) {
        if (length)
            *length = 0;
        // Marked text is decoded as UTF-8 from behind the three marker bytes; reading it as Mac
        // Roman would turn the marker and each multi-byte character into several wrong ones.
        return UTFTextToUnicode(text, start + 3, count - 3, length);
    }
    return BytesToUnicode(kMac, text, start, count, length, kTagMacToUni);
}

char *UnicodeTextToMacRoman(const UniChar *units, int32_t start, int32_t count, int32_t *length)
{
    return UnicodeToBytes(kMac, units, start, count, length, kTagUniToMac);
}

char *MacRomanTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    // Marked text needs no conversion, just a copy without its marker: 10 bytes give 7. The marker
    // alone leaves nothing to copy, so the result is null with length 0.
    if (RangeIsMarked(text, start, count)) {
        if (count == 3)
            return nullptr;
        char *out = (char *)NewEncodedStr(count - 3, kTagMarkedCopy);
        if (!out)
            return nullptr;
        memcpy(out, text + start + 3, count - 3);
        if (length)
            *length = count - 3;
        return out;
    }
    return BytesToUTF(kMac, text, start, count, length, kTagMacToUni);
}

char *UTFTextToMacRoman(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return TeloEncodeUTFText(text, start, count, UnicodeTextToMacRoman, length);
}

UniChar *WindowsTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return BytesToUnicode(kWin, text, start, count, length, kTagWinToUni);
}

char *UnicodeTextToWindows(const UniChar *units, int32_t start, int32_t count, int32_t *length)
{
    return UnicodeToBytes(kWin, units, start, count, length, kTagUniToWin);
}

char *WindowsTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return BytesToUTF(kWin, text, start, count, length, kTagWinToUni);
}

char *UTFTextToWindows(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return TeloEncodeUTFText(text, start, count, UnicodeTextToWindows, length);
}

UniChar *MSDosTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return BytesToUnicode(kDos, text, start, count, length, kTagDosToUni);
}

char *UnicodeTextToMSDos(const UniChar *units, int32_t start, int32_t count, int32_t *length)
{
    return UnicodeToBytes(kDos, units, start, count, length, kTagUniToDos);
}

char *MSDosTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return BytesToUTF(kDos, text, start, count, length, kTagDosToUni);
}

char *UTFTextToMSDos(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return TeloEncodeUTFText(text, start, count, UnicodeTextToMSDos, length);
}

char *RawTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    UniChar *units = (UniChar *)NewEncodedStr(2 * count, kTagWinToUni);
    if (!units)
        return nullptr;
    // Each byte becomes the unit of the same number without a page table: 0x80 gives U+0080, where
    // the Windows page has U+20AC.
    for (int32_t i = 0; i < count; i++)
        units[i] = (uint8_t)text[start + i];
    return TeloEncodeUnitsAndDispose(units, count, UnicodeTextToUTF, length);
}

char *MacRomanToUTF(char *s)
{
    if (HasUTFMarker(s)) {
        // The ranges overlap, hence memmove; the + 1 brings the terminator along.
        memmove(s, s + 3, strlen(s + 3) + 1);
        return s;
    }
    // strlen + 1 puts the terminator inside the converted range, so the copy ends in zero as
    // strcpy in ReplaceInPlace needs.
    return ReplaceInPlace(s, MacRomanTextToUTF(s, 0, (int32_t)strlen(s) + 1, nullptr));
}

char *UTFToMacRoman(char *s)
{
    return ReplaceInPlace(s, UTFTextToMacRoman(s, 0, (int32_t)strlen(s) + 1, nullptr));
}

char *WindowsToUTF(char *s)
{
    return ReplaceInPlace(s, WindowsTextToUTF(s, 0, (int32_t)strlen(s) + 1, nullptr));
}

char *UTFToWindows(char *s)
{
    return ReplaceInPlace(s, UTFTextToWindows(s, 0, (int32_t)strlen(s) + 1, nullptr));
}

// Here n counts the terminator too, so destination needs room for the whole converted text plus
// one unit. It stays unchanged when the conversion fails.
void UnicodeStrCpyRoman(UniChar *destination, const char *text)
{
    int32_t n = 0;
    UniChar *units = MacRomanTextToUnicode(text, 0, (int32_t)strlen(text) + 1, &n);
    if (!units)
        return;
    memcpy(destination, units, n * sizeof(UniChar));
    DisposeEncodedStr(units);
}

void UnicodeStrCatRoman(UniChar *destination, const char *text)
{
    // Writing starts on the old terminator, which the first new unit replaces.
    UnicodeStrCpyRoman(destination + UnicodeStrLen(destination), text);
}

int32_t UnicodeStrCmpRoman(const UniChar *s, const char *text)
{
    int32_t n = 0;
    UniChar *units = MacRomanTextToUnicode(text, 0, (int32_t)strlen(text) + 1, &n);
    if (!units)
        return 1;
    // The converted text carries its terminator, so the comparison ends there.
    int32_t result = UnicodeStrCmp(s, units);
    DisposeEncodedStr(units);
    return result;
}

} // extern "C"
