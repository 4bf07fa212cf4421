// Charset detection: one pass of statistics over the bytes, a decision, and
// one pass over the line ends of the text chosen. The weight tables are
// built once from their ranges and only read afterwards.
#include "CharsetDetect.h"

#include "ShiftJIS.h"

#include <cstring>

namespace {

// These index the rows of the weight table and the score array; kPages stays last because it sizes
// both.
enum { kWin, kMac, kDos, kPages };

// Both ends are inclusive, and first must be 0x80 or more, because Fill subtracts 0x80 to get the
// column.
struct WeightRange {
    uint8_t first, last;
    int8_t weight;
};

// Weights of bytes 0x80-0xFF for each single-byte code page; bytes not
// listed weigh 0.
const WeightRange kWindowsWeights[] = {
    {0x80, 0x80, 1}, {0x9C, 0x9C, 1}, {0xE0, 0xF6, 1}, {0xF8, 0xFF, 1},
    {0x81, 0x81, -2}, {0x83, 0x87, -2}, {0x89, 0x8A, -2}, {0x8D, 0x8D, -2}, {0x8F, 0x90, -2},
    {0x97, 0x97, -2}, {0x9B, 0x9B, -2}, {0x9D, 0x9D, -2}, {0xA2, 0xA2, -2}, {0xA4, 0xA5, -2},
    {0xA8, 0xA8, -2}, {0xAA, 0xAA, -2}, {0xAC, 0xAC, -2}, {0xAF, 0xAF, -2}, {0xB1, 0xBA, -2},
    {0xBC, 0xBE, -2}, {0xDE, 0xDE, -2}, {0xF7, 0xF7, -2}};
const WeightRange kMacWeights[] = {
    {0x87, 0x9F, 1}, {0xBA, 0xBA, -1},
    {0xA0, 0xA0, -2}, {0xA2, 0xA2, -2}, {0xA6, 0xA6, -2}, {0xAD, 0xAD, -2}, {0xB0, 0xB9, -2},
    {0xBB, 0xBD, -2}, {0xC2, 0xC6, -2}, {0xCA, 0xCA, -2}, {0xD0, 0xD1, -2}, {0xD6, 0xD7, -2},
    {0xDA, 0xDA, -2}, {0xDC, 0xE0, -2}, {0xE4, 0xE4, -2}, {0xF0, 0xF0, -2}, {0xF5, 0xF5, -2},
    {0xF8, 0xFC, -2}, {0xFF, 0xFF, -2}};
const WeightRange kDosWeights[] = {
    {0x81, 0x8D, 1}, {0x93, 0x97, 1}, {0xA0, 0xA4, 1},
    {0x9B, 0x9B, -2}, {0x9D, 0x9D, -2}, {0xA6, 0xA7, -2}, {0xA9, 0xAD, -2}, {0xB0, 0xFF, -2}};

struct Weights {
    int8_t w[kPages][128];
    Weights()
    {
        memset(w, 0, sizeof w);
        Fill(kWin, kWindowsWeights, sizeof kWindowsWeights / sizeof kWindowsWeights[0]);
        Fill(kMac, kMacWeights, sizeof kMacWeights / sizeof kMacWeights[0]);
        Fill(kDos, kDosWeights, sizeof kDosWeights / sizeof kDosWeights[0]);
    }
    // The range {0xE0, 0xF6, 1} writes 1 into columns 0x60 to 0x76 of its row. The counter is an
    // int because a uint8_t could never pass a last of 0xFF, and the loop would not end.
    void Fill(int page, const WeightRange *r, size_t n)
    {
        for (size_t i = 0; i < n; i++)
            for (int b = r[i].first; b <= r[i].last; b++)
                w[page][b - 0x80] = r[i].weight;
    }
};

const Weights &ByteWeights()
{
    // Built on the first call; the language runs this initialisation once even when two threads
    // arrive together.
    static const Weights weights;
    return weights;
}

// Line-end balance of a text of bytes or 16-bit units: +1 for each CR
// followed by LF, -1 for each CR followed by anything else.
int32_t LineEndBalance(const uint8_t *b, int32_t units, int unitSize, bool bigEndian)
{
    int32_t balance = 0;
    auto unit = [&](int32_t i) -> uint32_t {
        if (unitSize == 1)
            return b[i];
        // Put together byte by byte, so 16-bit text may start at an odd address.
        const uint8_t *p = b + 2 * i;
        return bigEndian ? (p[0] << 8 | p[1]) : (p[0] | p[1] << 8);
    };
    // Stops one unit short so that the unit after a CR can be read; a CR that ends the text counts
    // for neither side.
    for (int32_t i = 0; i + 1 < units; i++)
        if (unit(i) == 13)
            balance += unit(i + 1) == 10 ? 1 : -1;
    return balance;
}

int32_t WithLineEnds(int32_t charset, const uint8_t *b, int32_t units, int unitSize, bool bigEndian)
{
    // A tie adds nothing. Two lines that both end in CR LF have a balance of 2, which turns UTF-8
    // (4) into 68.
    if (units >= 2 && LineEndBalance(b, units, unitSize, bigEndian) > 0)
        charset += kTeloLineEndCRLF;
    return charset;
}

// A UTF-8 lead byte whose sequence lies wholly within the buffer, with only
// continuation bytes after it, and (for three bytes or more) not the
// replacement character.
bool ValidUtf8Sequence(const uint8_t *b, int32_t i, int32_t length)
{
    uint8_t lead = b[i];
    // The caller passes only leads from 0xC0 to 0xFD, so the chain needs no case for other bytes.
    int32_t n = lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : lead <= 0xF7 ? 4 : lead <= 0xFB ? 5 : 6;
    if (i + n > length)
        return false;
    uint32_t value = lead & (0x7F >> n);
    for (int32_t k = 1; k < n; k++) {
        if (b[i + k] < 0x80 || b[i + k] > 0xBF)
            return false;
        value = value << 6 | (b[i + k] & 0x3F);
    }
    // Two bytes reach at most 0x7FF; longer sequences are compared by their low 16 bits, so EF BF
    // BD is refused.
    return n == 2 || (value & 0xFFFF) != 0xFFFD;
}

} // namespace

extern "C" {

int32_t EvalueCharsetBuffer(const char *bytes, int32_t length, int32_t *skip)
{
    if (skip)
        *skip = 0;
    const uint8_t *b = (const uint8_t *)bytes;
    if (!b || length <= 0)
        return kTeloCharsetMacRoman;

    if (length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        if (skip)
            *skip = 3;
        // Fewer than two bytes follow the mark, which leaves no room for a CR LF pair.
        if (length < 5)
            return kTeloCharsetUTF8;
        return WithLineEnds(kTeloCharsetUTF8, b + 3, length - 3, 1, false);
    }
    if (length >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE))) {
        bool bigEndian = b[0] == 0xFE;
        if (skip)
            *skip = 2;
        // An odd byte at the end falls away in the division.
        return WithLineEnds(bigEndian ? kTeloCharsetUTF16BE : kTeloCharsetUTF16LE, b + 2, (length - 2) / 2, 2,
                            bigEndian);
    }

    const Weights &weights = ByteWeights();
    int32_t zeroEven = 0, zeroOdd = 0, balance = 0;
    int32_t score[kPages] = {0, 0, 0};
    int32_t sjis = 0, utf8 = 0;
    for (int32_t i = 0; i < length; i++) {
        uint8_t c = b[i];
        if (c == 0) {
            // The letter A is 00 41 in big-endian UTF-16 and 41 00 in little-endian, so the parity
            // of a zero byte's offset tells the byte order.
            if (i & 1)
                zeroOdd++;
            else
                zeroEven++;
        } else if (c == 13) {
            // Unlike LineEndBalance, this counts a CR at the very end of the text as -1.
            balance += i + 1 < length && b[i + 1] == 10 ? 1 : -1;
        }
        if (c < 0x80)
            continue;
        for (int p = 0; p < kPages; p++)
            score[p] += weights.w[p][c - 0x80];
        // One pair without a code sets sjis to -1 and ends its counting for the rest of the text;
        // a lead in the last byte is not judged.
        if (sjis >= 0 && TeloIsShiftJisLead(c) && i + 1 < length) {
            if (TeloShiftJisHasCode(c << 8 | b[i + 1]))
                sjis++;
            else
                sjis = -1;
        }
        if (utf8 >= 0) {
            // Continuation bytes count one each without a check of their own, since the whole
            // sequence is checked at its lead.
            if (c <= 0xBF)
                utf8++;
            else if (c <= 0xFD && ValidUtf8Sequence(b, i, length))
                utf8++;
            else
                utf8 = -1;
        }
    }

    // Zero bytes outrank the vote, and a single one at an even offset gives big-endian even when
    // there are others at odd offsets.
    if (zeroEven)
        return WithLineEnds(kTeloCharsetUTF16BE, b, length / 2, 2, true);
    if (zeroOdd)
        return WithLineEnds(kTeloCharsetUTF16LE, b, length / 2, 2, false);

    int32_t w = score[kWin], m = score[kMac], d = score[kDos];
    int32_t top = w > m ? w : m;
    if (d > top)
        top = d;
    int32_t single = w >= d ? kTeloCharsetWindows : kTeloCharsetMSDos;
    int32_t larger = w > d ? w : d;
    // Mac Roman needs a clear lead, or a tie with the larger score when the line ends do not
    // favour CR LF. Plain ASCII scores 0 on all three pages, so it gives Mac Roman, but with CR LF
    // line ends it gives Windows plus 64, or 65.
    if ((m > w && m > d) || (m == larger && balance <= 0))
        single = kTeloCharsetMacRoman;
    int32_t charset = single;
    // For the bytes C3 A9, utf8 is 2 while Windows scores 0, Mac -2 and DOS -4. The top is 0, so
    // UTF-8 is chosen.
    if (utf8 > 2 * top)
        charset = kTeloCharsetUTF8;
    else if (sjis > top)
        charset = kTeloCharsetShiftJis;
    return WithLineEnds(charset, b, length, 1, false);
}

int32_t EvalueCharSetStr(const char *string)
{
    if (!string)
        return kTeloCharsetMacRoman;
    // strlen ends at the first zero byte, so the zero-offset rules cannot apply here; UTF-16 is
    // recognised only by its mark.
    return EvalueCharsetBuffer(string, (int32_t)strlen(string), nullptr);
}

} // extern "C"
