// HTML text against UTF-16. Decoding never fails on content: an entity that
// cannot be read leaves its "&" as a character. The default 8-bit encoding
// is a plain process-wide value set once at start-up by its users.
#include "HtmlText.h"

#include "SingleByteText.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Turns HTML bytes into UTF-16 and back, both ways over the same entity table. The decoder takes
// one character, "<br>" or entity per pass and leaves other tags as text. The encoder first counts
// the units to escape, sizes its buffer from that, then writes. Its output spells units from 0x7F
// up as entities, so reading it back does not depend on the default 8-bit encoding.
const OSType kTagHtmlToUni = TELO_FOURCC('w', 'i', 'u', 'b');
const OSType kTagUniToHtml = TELO_FOURCC('u', 'w', 'i', 'b');
const int32_t kLongestName = 7;

int32_t sDefault8Bit = kTeloCharsetWindows;

// The encoder uses this test both to size its buffer and to write, so the two passes agree. Units
// below 0x20 other than 13 pass unescaped.
bool NeedsEscape(UniChar u)
{
    return u == 13 || u >= 0x7F || u == '"' || u == '&' || u == '<' || u == '>';
}

// Reads a decimal number as a signed 16-bit value, as "%hd" does: leading
// white space, an optional sign, then digits; false when no digit follows.
bool ReadShortDecimal(const char *s, int32_t n, int32_t *value)
{
    int32_t i = 0;
    while (i < n && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        i++;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i >= n || s[i] < '0' || s[i] > '9')
        return false;
    uint32_t v = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9')
        v = v * 10 + (s[i++] - '0');
    *value = (int16_t)(negative ? 0u - v : v);
    return true;
}

// The unit an entity name stands for, or 0.
int32_t LookUpEntity(const char *name, int32_t n)
{
    if (n > 0 && name[0] == '#') {
        int32_t value = 0;
        if (!ReadShortDecimal(name + 1, n - 1, &value))
            return 0;
        // The mask undoes the sign: "#65535" is read as -1 and comes back as 65535. "#65536" is
        // read as 0, which the decoder takes as no entity.
        return value & 0xFFFF;
    }
    // Lengths are compared first, so memcmp stays within the eight bytes of a name.
    for (int32_t i = 0; HTML2UnicodeTab[i].unit; i++)
        if ((int32_t)strnlen(HTML2UnicodeTab[i].name, 8) == n && !memcmp(HTML2UnicodeTab[i].name, name, n))
            return HTML2UnicodeTab[i].unit;
    return 0;
}

} // namespace

extern "C" {

// A charset the decoder has no case for makes it take bytes from 0x7F up as units of the same
// value.
void SetHTMLDefault8BitEncoding(int32_t charset)
{
    sDefault8Bit = charset;
}

int32_t GetHTMLDefault8BitEncoding(void)
{
    return sDefault8Bit;
}

UniChar *HTMLTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!text || count <= 0)
        return nullptr;
    UniChar *out = (UniChar *)NewEncodedStr(2 * count, kTagHtmlToUni);
    if (!out)
        return nullptr;
    const char *s = text + start;
    const uint8_t *b = (const uint8_t *)s;
    int32_t n = 0;
    for (int32_t i = 0; i < count;) {
        if (b[i] >= 0x7F) {
            switch (sDefault8Bit) {
            case kTeloCharsetWindows:
                out[n++] = (UniChar)WindowsCharToUnicode(b[i++]);
                break;
            case kTeloCharsetMacRoman:
                out[n++] = (UniChar)MacRomanCharToUnicode(b[i++]);
                break;
            case kTeloCharsetUTF8:
                i += UTFCharToUnicode(s + i, &out[n++], count - i);
                break;
            default:
                out[n++] = b[i++];
                break;
            }
            continue;
        }
        // The bound is tested first so that the compare stays inside the run; "<BR>" matches too,
        // "<br/>" does not.
        if (b[i] == '<' && i + 4 <= count && !strncasecmp(s + i, "<br>", 4)) {
            out[n++] = 13;
            i += 4;
            continue;
        }
        if (b[i] == '&') {
            int32_t semicolon = -1;
            // A name has at most seven characters, so the semicolon can be no further than i + 8.
            // For "&#233;" at i = 0 it is found at 5, the name has 4 characters and i becomes 6.
            for (int32_t k = i + 1; k <= i + kLongestName + 1 && k < count; k++) {
                if (s[k] == ';') {
                    semicolon = k;
                    break;
                }
            }
            int32_t unit = semicolon > 0 ? LookUpEntity(s + i + 1, semicolon - i - 1) : 0;
            if (unit) {
                out[n++] = (UniChar)unit;
                i = semicolon + 1;
                continue;
            }
        }
        out[n++] = b[i++];
    }
    if (length)
        *length = n;
    return out;
}

char *UnicodeTextToHTML(const UniChar *units, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!units || count <= 0)
        return nullptr;
    const UniChar *u = units + start;
    // Units equal to 13 are counted too, though "<br>" needs just four bytes. Two units with one
    // escaped reserve 2 + 8 = 10 bytes.
    int32_t escaped = 0;
    for (int32_t i = 0; i < count; i++)
        escaped += NeedsEscape(u[i]);
    // Nine bytes cover the longest escape: "&" + seven letters + ";", or
    // "&#65535;".
    int32_t size = count + 8 * escaped;
    char *out = (char *)NewEncodedStr(size, kTagUniToHtml);
    if (!out)
        return nullptr;
    int32_t n = 0;
    for (int32_t i = 0; i < count; i++) {
        if (u[i] == 13) {
            memcpy(out + n, "<br>", 4);
            n += 4;
        } else if (!NeedsEscape(u[i])) {
            out[n++] = (char)u[i];
        } else {
            const char *name = nullptr;
            for (int32_t e = 0; HTML2UnicodeTab[e].unit; e++) {
                if (HTML2UnicodeTab[e].unit == u[i]) {
                    name = HTML2UnicodeTab[e].name;
                    break;
                }
            }
            char escape[16];
            // The precision holds a name to seven characters, so the text and its closing zero fit
            // in escape; w leaves that zero out of the copy.
            int32_t w = name ? snprintf(escape, sizeof escape, "&%.7s;", name)
                             : snprintf(escape, sizeof escape, "&#%u;", (unsigned)u[i]);
            memcpy(out + n, escape, w);
            n += w;
        }
    }
    if (length)
        *length = n;
    return out;
}

} // extern "C"
