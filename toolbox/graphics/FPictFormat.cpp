// The float picture format's value encodings and its small readers. Writers
// append through the Memory Manager; readers take the stream bytes, a
// position and the size, and treat every byte at or below 32 (as a signed
// byte, so 0x80..0xFF too) as a separator outside strings. Stateless.
#include "FPictFormat.h"

#include "Memory.h"

#include <cmath>
#include <cstdint>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

extern "C" {

// Turns numbers, strings, patterns and named values into the float picture's text and back.
// Writers pass their bytes through Append, which adds them to the handle at once or, between
// FPictBeginCommand and FPictEndCommand, gathers them in gCommand until the outermost bracket
// closes. The typed readers take one token from FPictReadToken, convert it, and return the
// position where the next read starts. Common number forms are converted by hand in both
// directions, and the C library handles the rest. The gathering state is shared by all handles, so
// each begin needs its end.
const FPictEnumRow kFPictVerbTable[] = {{"FRAME", 0}, {"CLOSED_FRAME", 5}, {"PAINT", 1}, {"ERASE", 2},
                                        {"INVERT", 3}, {"FILL", 4},         {nullptr, 0}};
const FPictEnumRow kFPictCapTable[] = {{"CAP_QD", 0}, {"CAP_ROUND", 1}, {"CAP_SQUARE", 3}, {"CAP_BUTT", 2}, {nullptr, 0}};
const FPictEnumRow kFPictJoinTable[] = {{"JOIN_MITER", 0}, {"JOIN_BEVEL", 1}, {"JOIN_ROUND", 2}, {nullptr, 0}};
// Style values are bits: BOLDITALIC is BOLD 1 plus ITALIC 2. Other combinations have no row, so
// FPictWriteEnum writes 5 (bold and underlined) as a number.
const FPictEnumRow kFPictStyleTable[] = {{"NORMAL", 0},  {"BOLD", 1},    {"ITALIC", 2},     {"UNDERLINE", 4},
                                         {"OUTLINE", 8}, {"SHADOW", 16}, {"BOLDITALIC", 3}, {nullptr, 0}};
const FPictEnumRow kFPictBoolTable[] = {{"TRUE", 1}, {"FALSE", 0}, {nullptr, 0}};

} // extern "C"

namespace {

// Indexed by opcode, so the order must follow the kFPict constants in the header; UNKNOWN stays
// last.
const char *const kKeywords[kFPictUnknown + 1] = {"END",  "VERS",  "BBOX",  "CLIP",  "PNSIZE", "BRUSH",
                                                  "BACKBRUSH", "GRADIENT", "FILLPATTERN", "LINECAP", "LINE",
                                                  "RECT", "SHAPE", "TXFONT", "TEXT", "OFFSCREEN", "UNKNOWN"};
const char kUnknownOpcodeComment[] = "Unknown Opcode";

// The signed cast puts 0x80..0xFF below zero: 0xE9 becomes -23 and separates. Text with such bytes
// therefore survives only inside quotes.
inline bool Separator(uint8_t b) { return (int8_t)b <= 32; }

// The command being gathered (main thread only, as the pictures' ports).
Handle gCommandHandle;
// Counts open brackets; only the step from 0 to 1 chooses the handle, and only the step back to 0
// appends.
int32_t gCommandDepth;
std::string gCommand;

inline void Append(Handle h, const void *bytes, int32_t length)
{
    if (!h || length <= 0)
        return;
    // Only the gathered handle is held back. Writes to another handle during a command go straight
    // to that handle.
    if (gCommandDepth > 0 && h == gCommandHandle)
        gCommand.append((const char *)bytes, (size_t)length);
    else
        TeloAppendPtrToHandle(bytes, h, length);
}

inline int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Plain decimals ("-12.5") without going through strtod; false for any
// other form (exponents, long mantissas), which the caller hands on.
bool FastDecimal(const char *t, double *out)
{
    bool negative = *t == '-';
    if (*t == '-' || *t == '+')
        t++;
    uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; *t; t++) {
        if (*t >= '0' && *t <= '9') {
            // Fifteen digits stay below 2^53, so the mantissa is exact in a double. Leading zeros
            // count as digits too.
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + (uint64_t)(*t - '0');
            if (point)
                fraction++;
        } else if (*t == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // An empty token, a lone sign or a lone point ends here, and strtod then makes it 0.
    if (digits == 0)
        return false;
    static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Both operands are exact, so the single division rounds only once. For "-12.5" the mantissa
    // is 125 and fraction is 1: 125 / 10 gives 12.5, then the sign is applied.
    double v = (double)mantissa / kPowers[fraction];
    *out = negative ? -v : v;
    return true;
}

} // namespace

extern "C" {

const char *FPictKeyword(int16_t opcode)
{
    // Negative opcodes also give UNKNOWN, including the -1 that FPictLookupKeyword returns for a
    // word it does not find.
    return opcode >= 0 && opcode < kFPictUnknown ? kKeywords[opcode] : kKeywords[kFPictUnknown];
}

int16_t FPictLookupKeyword(const char *keyword)
{
    if (!keyword)
        return -1;
    // The first letter rules out most keywords before a whole comparison.
    for (int16_t i = 0; i < kFPictUnknown; i++)
        if (keyword[0] == kKeywords[i][0] && strcmp(keyword, kKeywords[i]) == 0)
            return i;
    return -1;
}

// A token equal to an upper-case enumeration name but for the case of its
// ASCII letters.
static bool SameLettersAnyCase(const char *token, const char *name)
{
    for (; *token && *name; token++, name++) {
        // Only the token is folded to upper case, so a table name with a lower-case letter could
        // never match one.
        const char c = *token >= 'a' && *token <= 'z' ? (char)(*token - 32) : *token;
        if (c != *name)
            return false;
    }
    // Both must end together; otherwise "BOLD" would match the beginning of "BOLDITALIC".
    return *token == *name;
}

int32_t FPictLookupEnum(const char *name)
{
    static const FPictEnumRow *const kTables[] = {kFPictVerbTable, kFPictCapTable, kFPictJoinTable, kFPictStyleTable,
                                                  kFPictBoolTable};
    if (!name)
        return 0;
    for (const FPictEnumRow *table : kTables)
        for (const FPictEnumRow *row = table; row->name; row++)
            if (SameLettersAnyCase(name, row->name))
                return row->value;
    // 0 is also the value of FRAME, CAP_QD, JOIN_MITER, NORMAL and FALSE, so a caller cannot tell
    // an unknown name from these.
    return 0;
}

void FPictWriteRaw(Handle h, const char *bytes, int32_t length) { Append(h, bytes, length); }

void FPictBeginCommand(Handle h)
{
    // A nested begin only raises the depth; the handle it names is not looked at.
    if (gCommandDepth++ == 0) {
        gCommandHandle = h;
        gCommand.clear();
    }
}

void FPictEndCommand(void)
{
    // An end without a begin does nothing, and an inner end only lowers the depth.
    if (gCommandDepth <= 0 || --gCommandDepth > 0)
        return;
    Handle h = gCommandHandle;
    gCommandHandle = nullptr;
    if (h && !gCommand.empty())
        TeloAppendPtrToHandle(gCommand.data(), h, (int32_t)gCommand.size());
    gCommand.clear();
    // An image's command is large: its room is not kept.
    if (gCommand.capacity() > (1u << 20))
        std::string().swap(gCommand);
}

// The decimal digits of an integer, "-" first when negative, as printf's
// "%d" writes them; returns their count.
static int32_t FormatInteger(int32_t value, char *out)
{
    char chiffres[12];
    int32_t k = 0, n = 0;
    // The sign is removed in unsigned arithmetic, because negating INT32_MIN as a signed value
    // would overflow; here it gives 2147483648.
    uint32_t u = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
    // The loop body runs at least once, so 0 is written as one digit. Digits come out lowest first
    // and are reversed below.
    do {
        chiffres[k++] = (char)('0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (value < 0)
        out[n++] = '-';
    while (k > 0)
        out[n++] = chiffres[--k];
    return n;
}

// For kFPictRect and 5 this writes "RECT 5 ", followed by a tab. The count is written as given and
// must match the arguments the caller writes next.
void FPictWriteCommandHead(Handle h, int16_t opcode, int32_t count)
{
    // Every command starts with one: written without printf.
    const char *keyword = FPictKeyword(opcode);
    const size_t longueur = strlen(keyword);
    char text[48];
    // Sixteen bytes cover the longest count, 11 characters with its sign, plus two blanks and the
    // tab.
    if (longueur + 16 > sizeof text) {
        int n = snprintf(text, sizeof text, "%s %d \t", keyword, (int)count);
        Append(h, text, n);
        return;
    }
    memcpy(text, keyword, longueur);
    int32_t n = (int32_t)longueur;
    text[n++] = ' ';
    n += FormatInteger(count, text + n);
    text[n++] = ' ';
    text[n++] = '\t';
    Append(h, text, n);
}

void FPictWriteInt(Handle h, int32_t value)
{
    char text[16];
    int32_t n = FormatInteger(value, text);
    text[n++] = ' ';
    Append(h, text, n);
}

int32_t FPictFormatFloat(float value, char *out)
{
    // A picture holds millions of these. A float of under 2^31 thousandths
    // times 1000 is exact in a double, so rounding it to the nearest
    // integer, ties to even, gives the thousandths printf's "%.03f" gives,
    // and the digits are written here.
    const double mille = (double)value * 1000.0;
    // Values up to about 2147483 take the quick path; larger ones, infinities and NaN go to
    // snprintf.
    if (std::isfinite(mille) && std::fabs(mille) < 2147483647.0) {
        // With the default rounding mode 0.0625 becomes 62.5 thousandths, which rounds to the even
        // 62 and is written as "0.062".
        const double arrondi = std::nearbyint(mille);
        int64_t entier = (int64_t)std::fabs(arrondi);
        int n = 0;
        // The sign is taken before rounding, so -0.0001 gives "-0", the same as trimming printf's
        // "-0.000".
        if (std::signbit(mille))
            out[n++] = '-';
        char chiffres[24];
        int k = 0;
        const int64_t unites = entier / 1000;
        int32_t decimales = (int32_t)(entier % 1000);
        int64_t u = unites;
        do {
            chiffres[k++] = (char)('0' + u % 10);
            u /= 10;
        } while (u > 0);
        while (k > 0)
            out[n++] = chiffres[--k];
        // For 12.5 the 12500 thousandths split into 12 and 500; the trailing zeros go and "12.5"
        // remains. A whole number gets no point at all.
        if (decimales != 0) {
            out[n++] = '.';
            char d[3] = {(char)('0' + decimales / 100), (char)('0' + decimales / 10 % 10), (char)('0' + decimales % 10)};
            int m = 3;
            // This needs no lower bound: decimales is not 0, so one of the three digits stops it.
            while (d[m - 1] == '0')
                m--;
            for (int i = 0; i < m; i++)
                out[n++] = d[i];
        }
        out[n++] = ' ';
        out[n] = 0;
        return n;
    }
    // Large values print every integer digit: 3.4e38 takes 39 of them.
    int n = snprintf(out, 60, "%.03f", (double)value);
    if (n < 0 || n >= 60)
        n = snprintf(out, 60, "0");
    // Zeros are trimmed only after a point. The fallback "0" has none and would otherwise be
    // trimmed away to nothing.
    if (memchr(out, '.', (size_t)n)) {
        while (n > 0 && out[n - 1] == '0')
            n--;
        if (n > 0 && out[n - 1] == '.')
            n--;
    }
    out[n++] = ' ';
    out[n] = 0;
    return n;
}

void FPictWriteFloat(Handle h, float value)
{
    char text[64];
    Append(h, text, FPictFormatFloat(value, text));
}

void FPictWriteString(Handle h, const char *text)
{
    Append(h, "\"", 1);
    if (text) {
        const char *run = text;
        // Text goes out in runs between the characters that need a backslash. For a"b that is a,
        // then a backslash, then "b. FPictReadToken drops the backslash again.
        for (const char *p = text; *p; p++) {
            if (*p != '"' && *p != '\\')
                continue;
            Append(h, run, (int32_t)(p - run));
            Append(h, "\\", 1);
            run = p; // the quote or backslash starts the next run
        }
        Append(h, run, (int32_t)strlen(run));
    }
    Append(h, "\" ", 2);
}

void FPictWriteEnum(Handle h, int32_t value, const FPictEnumRow *table)
{
    for (const FPictEnumRow *row = table; row && row->name; row++)
        if (row->value == value) {
            Append(h, row->name, (int32_t)strlen(row->name));
            Append(h, " ", 1);
            return;
        }
    // A value without a name is written as a number, which FPictReadInt accepts in the same place.
    // The second blank is harmless, as readers skip runs of separators.
    FPictWriteInt(h, value);
    Append(h, " ", 1);
}

void FPictWritePattern(Handle h, const uint8_t *pattern)
{
    if (!pattern) {
        Append(h, "\"\" ", 3);
        return;
    }
    static const char kHex[] = "0123456789ABCDEF";
    // Sixteen digits, two quotes and a blank make 19 bytes; no NUL is stored, so the length is
    // passed to Append.
    char text[kFPictPatternDigits + 3];
    text[0] = '"';
    for (int i = 0; i < 8; i++) {
        text[1 + 2 * i] = kHex[pattern[i] >> 4];
        text[2 + 2 * i] = kHex[pattern[i] & 15];
    }
    text[17] = '"';
    text[18] = ' ';
    Append(h, text, 19);
}

// The text should hold no '#', CR or LF, since FPictReadToken ends the comment at each of them and
// reads what follows as data.
void FPictWriteComment(Handle h, const char *text)
{
    Append(h, "#", 1);
    if (text)
        Append(h, text, (int32_t)strlen(text));
    Append(h, "# ", 2);
}

// A plain decimal integer of at most nine digits with an optional sign;
// anything else is left to strtoll.
static bool FastInteger(const char *t, int32_t *value)
{
    bool negative = *t == '-';
    if (*t == '-' || *t == '+')
        t++;
    int32_t v = 0, digits = 0;
    for (; *t; t++, digits++) {
        // Nine digits cannot exceed 999999999, so neither the sum nor its negation overflows an
        // int32_t.
        if (*t < '0' || *t > '9' || digits == 9)
            return false;
        v = v * 10 + (*t - '0');
    }
    if (digits == 0)
        return false;
    *value = negative ? -v : v;
    return true;
}

int32_t FPictReadToken(const uint8_t *data, int32_t pos, int32_t size, char *buffer, int32_t capacity)
{
    // When nothing is left the buffer is not written, here or after skipping to the end. The typed
    // readers therefore empty their token before the call.
    if (!data || pos >= size)
        return pos;
    bool comment = false;
    while (pos < size) {
        uint8_t b = data[pos];
        if (b == '#') {
            // The same sign opens and closes a comment, but only between tokens: in a#b it is an
            // ordinary character.
            comment = !comment;
        } else if (comment) {
            // A line end also closes a comment, so one that lacks its closing sign cannot swallow
            // the commands after it.
            if (b == '\r' || b == '\n')
                comment = false;
        } else if (!Separator(b)) {
            break;
        }
        pos++;
    }
    if (pos >= size)
        return size;
    int32_t stored = 0;
    // One byte is kept for the NUL. A longer token is cut in the buffer but still consumed whole,
    // so the next read starts in the right place.
    int32_t room = buffer && capacity > 0 ? capacity - 1 : 0;
    if (data[pos] == '"') {
        pos++;
        while (pos < size && data[pos] != '"') {
            // The character after a backslash is taken literally, so an escaped quote does not end
            // the string. A backslash as the very last byte is kept as it is.
            if (data[pos] == '\\' && pos + 1 < size)
                pos++;
            if (stored < room)
                buffer[stored++] = (char)data[pos];
            pos++;
        }
        if (pos < size)
            pos++; // the closing quote
    } else {
        while (pos < size && !Separator(data[pos])) {
            if (stored < room)
                buffer[stored++] = (char)data[pos];
            pos++;
        }
    }
    if (buffer && capacity > 0)
        buffer[stored] = 0;
    return pos;
}

// A missing or unreadable number gives 0, from strtod on an empty or foreign token; the returned
// position does not show this.
int32_t FPictReadFloat(const uint8_t *data, int32_t pos, int32_t size, float *value)
{
    char token[kFPictNumberToken];
    token[0] = 0;
    pos = FPictReadToken(data, pos, size, token, sizeof token);
    double v;
    if (!FastDecimal(token, &v))
        v = strtod(token, nullptr);
    if (value)
        *value = (float)v;
    return pos;
}

int32_t FPictReadInt(const uint8_t *data, int32_t pos, int32_t size, int32_t *value)
{
    char token[kFPictNumberToken];
    token[0] = 0;
    pos = FPictReadToken(data, pos, size, token, sizeof token);
    int32_t v;
    char c = token[0];
    // A leading letter selects the name tables, so "TRUE" reads as 1 and a word found in no table
    // as 0.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        v = FPictLookupEnum(token);
    } else if (!FastInteger(token, &v)) {
        long long n = strtoll(token, nullptr, 10);
        // Clamps instead of wrapping: 3000000000 reads as 2147483647. A token such as "12.5" also
        // comes this way and gives 12, because strtoll stops at the point.
        v = n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : (int32_t)n;
    }
    if (value)
        *value = v;
    return pos;
}

int32_t FPictReadPattern(const uint8_t *data, int32_t pos, int32_t size, uint8_t *pattern)
{
    char token[kFPictPatternDigits + 1];
    token[0] = 0;
    pos = FPictReadToken(data, pos, size, token, sizeof token);
    if (!pattern)
        return pos;
    // Stops at the first missing or invalid digit and leaves the remaining bytes as the caller had
    // them: "AA55" sets two bytes, and an empty string changes none.
    for (int i = 0; i < 8 && token[2 * i] && token[2 * i + 1]; i++) {
        int hi = HexValue(token[2 * i]), lo = HexValue(token[2 * i + 1]);
        if (hi < 0 || lo < 0)
            break;
        pattern[i] = (uint8_t)(hi << 4 | lo);
    }
    return pos;
}

} // extern "C"
