// Shift-JIS converters over the one sorted table. Decoding searches the
// table by code; encoding takes the first pair whose unit matches, through
// a reverse index built once on first use (read-only afterwards, so any
// thread may encode).
#include "ShiftJIS.h"

#include <cstring>

namespace {

const OSType kTagSjisToUni = TELO_FOURCC('s', 'j', 'u', 'b');
const OSType kTagUniToSjis = TELO_FOURCC('u', 's', 'j', 'b');

struct ReverseIndex {
    // Code of the first pair for each unit; 0 when none (no pair has code 0).
    uint16_t code[65536];
    ReverseIndex()
    {
        memset(code, 0, sizeof code);
        for (int32_t i = 0; Jis2UnicodeTab[i][0] != 0xFFFF; i++) {
            uint16_t u = Jis2UnicodeTab[i][1];
            if (!code[u])
                code[u] = Jis2UnicodeTab[i][0];
        }
    }
};

const ReverseIndex &Reverse()
{
    static const ReverseIndex index;
    return index;
}

// Index of the pair with `code`, or -1.
int32_t CodeIndex(int32_t code)
{
    int32_t lo = 0, hi = TELO_SJIS_PAIRS - 1;
    while (lo <= hi) {
        int32_t mid = (lo + hi) / 2;
        int32_t c = Jis2UnicodeTab[mid][0];
        if (c == code)
            return mid;
        if (c < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

} // namespace

extern "C" {

Boolean TeloIsShiftJisLead(int32_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

Boolean TeloShiftJisHasCode(int32_t code)
{
    return CodeIndex(code) >= 0;
}

int32_t TeloShiftJisCodeToUnicode(int32_t code)
{
    int32_t i = CodeIndex(code);
    return i >= 0 ? Jis2UnicodeTab[i][1] : 0xFFFD;
}

UniChar *ShiftJisTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    UniChar *out = (UniChar *)NewEncodedStr(2 * count, kTagSjisToUni);
    if (!out)
        return nullptr;
    const uint8_t *b = (const uint8_t *)text + start;
    int32_t n = 0;
    for (int32_t i = 0; i < count;) {
        if (b[i] < 0x20) {
            out[n++] = b[i++];
            continue;
        }
        int32_t code = b[i];
        if (TeloIsShiftJisLead(b[i]) && i + 1 < count) {
            code = b[i] << 8 | b[i + 1];
            i += 2;
        } else {
            i++;
        }
        out[n++] = (UniChar)TeloShiftJisCodeToUnicode(code);
    }
    if (length)
        *length = n;
    return out;
}

char *UnicodeTextToShiftJis(const UniChar *units, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!units || count <= 0)
        return nullptr;
    char *out = (char *)NewEncodedStr(2 * count, kTagUniToSjis);
    if (!out)
        return nullptr;
    const ReverseIndex &reverse = Reverse();
    int32_t n = 0;
    for (int32_t i = 0; i < count; i++) {
        UniChar u = units[start + i];
        uint16_t code = u < 0x20 ? u : reverse.code[u];
        if (u < 0x20) {
            out[n++] = (char)u;
        } else if (code > 0xFF) {
            out[n++] = (char)(code >> 8);
            out[n++] = (char)(code & 0xFF);
        } else if (code) {
            out[n++] = (char)code;
        } else {
            // Symbol fonts keep their glyphs at U+F000 + byte.
            out[n++] = u >= 0xF000 && u <= 0xF07F ? (char)(u & 0xFF) : '?';
        }
    }
    if (length)
        *length = n;
    return out;
}

char *ShiftJisTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length)
{
    int32_t n = 0;
    UniChar *units = ShiftJisTextToUnicode(text, start, count, &n);
    return TeloEncodeUnitsAndDispose(units, n, UnicodeTextToUTF, length);
}

char *UTFTextToShiftJis(const char *text, int32_t start, int32_t count, int32_t *length)
{
    return TeloEncodeUTFText(text, start, count, UnicodeTextToShiftJis, length);
}

} // extern "C"
