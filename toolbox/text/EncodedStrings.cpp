// The encoded-string pool and the UTF-8/UTF-16 primitives. The pool's slot
// table changes only inside the encoding lock (critical section 5); the
// conversions run on the caller's thread over a buffer no one else holds.
#include "EncodedStrings.h"

#include "EncodingLock.h"
#include "Memory.h"
#include "ShiftJIS.h"

#include <cstring>

namespace {

// buffer is null until the shared block exists and then points into it for good; taking or
// returning a slot only changes inUse and, when it is taken, tag.
struct EncodedSlot {
    uint8_t inUse;
    char *buffer;
    OSType tag;
};

EncodedSlot sSlots[kTeloEncodedSlots];
// The four slot buffers, allocated together on the first request and kept
// until the process ends.
char *sSlotBlock;

const OSType kTagSlots = TELO_FOURCC('s', 'b', 'u', 't');
const OSType kTagToUTF = TELO_FOURCC('u', 'b', 'u', 't');
const OSType kTagToUnicode = TELO_FOURCC('u', 't', 'u', 'b');
const UniChar kReplacement = 0xFFFD;

bool IsContinuation(uint8_t b)
{
    return b >= 0x80 && b <= 0xBF;
}

// Length of the sequence a lead byte announces; 1 for anything else.
int32_t SequenceLength(uint8_t b)
{
    if (b >= 0xC0 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF7)
        return 4;
    if (b >= 0xF8 && b <= 0xFB)
        return 5;
    if (b >= 0xFC && b <= 0xFD)
        return 6;
    return 1;
}

bool IsLead(uint8_t b)
{
    return b >= 0xC0 && b <= 0xFD;
}

// End of the sequence led at `lead`, when it fits within `length`; else
// the byte after the lead.
int32_t SequenceEnd(const uint8_t *text, int32_t lead, int32_t length)
{
    // The length comes from the lead alone; the bytes after it are not checked. A lead 0xE2 at 4
    // in a text of 6 bytes would end at 7, so the result is 5.
    int32_t n = SequenceLength(text[lead]);
    return lead + n <= length ? lead + n : lead + 1;
}

} // namespace

extern "C" {

// Gives a free slot for 1 to 1,024 bytes, otherwise a block of its own. A reused slot still holds
// its former bytes, so the caller must fill what it reads.
void *NewEncodedStr(int32_t size, OSType tag)
{
    if (size <= 0)
        return nullptr;
    if (size <= kTeloEncodedSlotSize) {
        StartEncodingCriticalSection();
        // Tested and allocated inside the lock, so two first requests cannot both make the block.
        // After a failure the pointer stays null and the next small request tries again.
        if (!sSlotBlock) {
            sSlotBlock = NewPtrMem(kTeloEncodedSlotSize * kTeloEncodedSlots, kTagSlots);
            if (sSlotBlock)
                for (int i = 0; i < kTeloEncodedSlots; i++)
                    sSlots[i].buffer = sSlotBlock + i * kTeloEncodedSlotSize;
        }
        if (sSlotBlock) {
            for (int i = 0; i < kTeloEncodedSlots; i++) {
                if (!sSlots[i].inUse) {
                    sSlots[i].inUse = 1;
                    sSlots[i].tag = tag;
                    char *buffer = sSlots[i].buffer;
                    EndEncodingCriticalSection();
                    return buffer;
                }
            }
        }
        // Reached when no slot is free or the block could not be made; the request then goes on to
        // a separate block, outside the lock.
        EndEncodingCriticalSection();
    }
    return NewPtrMem(size, tag);
}

// Slots are recognised by their exact start address, so callers must pass the pointer
// NewEncodedStr returned, not one moved along the text.
void DisposeEncodedStr(void *buffer)
{
    if (!buffer)
        return;
    StartEncodingCriticalSection();
    for (int i = 0; i < kTeloEncodedSlots; i++) {
        if (sSlotBlock && sSlots[i].buffer == buffer) {
            sSlots[i].inUse = 0;
            EndEncodingCriticalSection();
            return;
        }
    }
    EndEncodingCriticalSection();
    DisposePtrMem((Ptr)buffer);
}

// Writes exactly one unit and returns at least 1 whenever a byte is available, so a loop that adds
// the result to its position always advances.
int32_t UTFCharToUnicode(const char *bytes, UniChar *unit, int32_t available)
{
    if (available < 1) {
        *unit = 0;
        return 0;
    }
    const uint8_t *b = (const uint8_t *)bytes;
    if (b[0] < 0xC0) {
        // ASCII, and a stray continuation byte, stand for themselves.
        *unit = b[0];
        return 1;
    }
    if (b[0] >= 0xFE) {
        *unit = kReplacement;
        return 1;
    }
    int32_t n = SequenceLength(b[0]);
    // A sequence cut off by the end uses up only its lead; the bytes that remain are decoded one
    // at a time by later calls.
    if (available < n) {
        *unit = kReplacement;
        return 1;
    }
    // The mask keeps the payload bits of the lead. For E2 82 AC, n is 3 and the mask 0x0F, so
    // value goes 0x2, 0x82, 0x20AC.
    uint32_t value = b[0] & (0x7F >> n);
    for (int32_t i = 1; i < n; i++) {
        // Only the lead is consumed, so the byte that broke the sequence is read again as the
        // start of a character.
        if (!IsContinuation(b[i])) {
            *unit = kReplacement;
            return 1;
        }
        value = value << 6 | (b[i] & 0x3F);
    }
    // A well-formed sequence is consumed whole, but only the shortest form
    // of a character below U+10000 that is not a surrogate is taken: an
    // overlong form would smuggle "/" or NUL past byte-level checks, and a
    // character beyond the 16-bit model would land on an unrelated unit.
    static const uint32_t kSmallest[7] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    // C0 AF gives 0x2F, which is below kSmallest[2] (0x80), so it becomes one U+FFFD and both
    // bytes are consumed.
    if (value < kSmallest[n] || value > 0xFFFF || (value >= 0xD800 && value <= 0xDFFF))
        *unit = kReplacement;
    else
        *unit = (UniChar)value;
    return n;
}

// Only the low 16 bits of unit count. The buffer needs room for three bytes, and no terminator is
// written.
int32_t UnicodeCharToUTF(int32_t unit, char *bytes)
{
    uint32_t u = (uint32_t)unit & 0xFFFF;
    if (u >= 0xD800 && u <= 0xDFFF) {
        bytes[0] = '?';
        return 1;
    }
    if (u < 0x80) {
        bytes[0] = (char)u;
        return 1;
    }
    // 0xE9 gives C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
    if (u < 0x800) {
        bytes[0] = (char)(0xC0 | u >> 6);
        bytes[1] = (char)(0x80 | (u & 0x3F));
        return 2;
    }
    bytes[0] = (char)(0xE0 | u >> 12);
    bytes[1] = (char)(0x80 | (u >> 6 & 0x3F));
    bytes[2] = (char)(0x80 | (u & 0x3F));
    return 3;
}

Boolean HasUTFMarker(const char *text)
{
    if (!text)
        return false;
    const uint8_t *b = (const uint8_t *)text;
    // The tests stop at the first mismatch, so a zero-terminated text shorter than three bytes is
    // not read past its end.
    return b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
}

char *UnicodeTextToUTF(const UniChar *units, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!units || count <= 0)
        return nullptr;
    // Three bytes per unit is the most UnicodeCharToUTF writes. Up to 341 units (1,023 bytes) fit
    // a pool slot. The result has no terminator, so the caller needs length.
    char *out = (char *)NewEncodedStr(3 * count, kTagToUTF);
    if (!out)
        return nullptr;
    int32_t n = 0;
    for (int32_t i = 0; i < count; i++)
        n += UnicodeCharToUTF(units[start + i], out + n);
    if (length)
        *length = n;
    return out;
}

UniChar *UTFTextToUnicode(const char *bytes, int32_t start, int32_t count, int32_t *length)
{
    if (length)
        *length = 0;
    if (!bytes || count <= 0)
        return nullptr;
    // A unit takes at least one byte of input, so count units are enough whatever the text holds.
    UniChar *out = (UniChar *)NewEncodedStr(2 * count, kTagToUnicode);
    if (!out)
        return nullptr;
    const char *text = bytes + start;
    int32_t n = 0;
    // Passing count - i keeps the decoder inside the range; a character cut by the end of the
    // range starts with U+FFFD.
    for (int32_t i = 0; i < count;)
        i += UTFCharToUnicode(text + i, &out[n++], count - i);
    if (length)
        *length = n;
    return out;
}

int32_t UTFNextChar(const char *text, int32_t position, int32_t length)
{
    if (position >= length)
        return length;
    if (position < 0)
        return 0;
    const uint8_t *b = (const uint8_t *)text;
    uint8_t c = b[position];
    if (c < 0x80 || c >= 0xFE)
        return position + 1;
    if (IsLead(c))
        return SequenceEnd(b, position, length);
    if (position <= 1)
        return position + 1;
    // Inside a sequence: find its lead, at most five continuation bytes back.
    int32_t p = position - 1;
    int32_t stepped = 1;
    // stepped starts at 1, so p goes no further back than position - 5, the farthest a lead can be
    // in a six-byte sequence.
    while (p >= 0 && IsContinuation(b[p]) && stepped < 5) {
        p--;
        stepped++;
    }
    if (p < 0 || !IsLead(b[p]))
        return position + 1;
    int32_t end = SequenceEnd(b, p, length);
    // The lead found counts only if its sequence reaches past this byte. In 61 E2 82 AC, position
    // 2 finds the lead at 1, whose end is 4, so the result is 4.
    return end > position + 1 && end <= length ? end : position + 1;
}

int32_t UTFPrevChar(const char *text, int32_t position, int32_t length)
{
    if (position <= 1)
        return 0;
    if (position > length)
        position = length;
    const uint8_t *b = (const uint8_t *)text;
    uint8_t c = b[position - 1];
    if (c < 0x80 || c >= 0xFE)
        return position - 1;
    int32_t candidate = position - 1;
    if (IsContinuation(c)) {
        int32_t p = position - 2;
        int32_t stepped = 1;
        while (p >= 0 && IsContinuation(b[p]) && stepped < 5) {
            p--;
            stepped++;
        }
        if (p < 0 || !IsLead(b[p]))
            return position - 1;
        candidate = p;
    }
    // The lead is accepted only if its sequence covers the byte before position; otherwise that
    // byte stands alone. In 61 E2 82 AC, position 4 goes back to 1.
    return SequenceEnd(b, candidate, length) > position - 1 ? candidate : position - 1;
}

int32_t UTFStrLen(const char *text, int32_t length)
{
    int32_t n = 0;
    // Ends because UTFNextChar moves forward from any position inside the text; a stray byte
    // counts as one character.
    for (int32_t p = 0; p < length; p = UTFNextChar(text, p, length))
        n++;
    return n;
}

int32_t UnicodeStrLen(const UniChar *s)
{
    int32_t n = 0;
    while (s[n])
        n++;
    return n;
}

// Tells only equal (0) from different (1), so it cannot be used to sort.
int32_t UnicodeStrCmp(const UniChar *a, const UniChar *b)
{
    for (int32_t i = 0;; i++) {
        if (a[i] != b[i])
            return 1;
        if (!a[i])
            return 0;
    }
}

UniChar *UnicodeStrCpy(UniChar *destination, const UniChar *source)
{
    int32_t i = 0;
    // The terminator is copied too, so destination needs one unit more than UnicodeStrLen(source).
    do {
        destination[i] = source[i];
    } while (source[i++]);
    return destination;
}

void UnicodeStrCat(UniChar *destination, const UniChar *source)
{
    UnicodeStrCpy(destination + UnicodeStrLen(destination), source);
}

char *RomanStrChrUnicode(const char *text, int32_t character)
{
    // Zero would make strchr return the terminator, and a larger value would be cut to a byte and
    // match a wrong character: 321 would find "A".
    if (character <= 0 || character > 255)
        return nullptr;
    return (char *)strchr(text, character);
}

// Takes over units and releases them whether or not encode succeeds; the caller must not use them
// afterwards.
char *TeloEncodeUnitsAndDispose(UniChar *units, int32_t count, TeloUnitEncoder encode, int32_t *length)
{
    if (length)
        *length = 0;
    if (!units)
        return nullptr;
    char *out = encode(units, 0, count, length);
    DisposeEncodedStr(units);
    return out;
}

char *TeloEncodeUTFText(const char *text, int32_t start, int32_t count, TeloUnitEncoder encode, int32_t *length)
{
    int32_t n = 0;
    // A failed conversion leaves units null and n 0, which the next call turns into a null result.
    UniChar *units = UTFTextToUnicode(text, start, count, &n);
    return TeloEncodeUnitsAndDispose(units, n, encode, length);
}

int32_t TeloFitAtCharacter(const char *text, int32_t n, int32_t limit, int32_t charset)
{
    if (n <= limit)
        return n;
    // The mask drops the line-end bits, so 68 (UTF-8 with CR LF) is treated as 4.
    switch (charset & kTeloCharsetMask) {
    case kTeloCharsetUTF8: {
        int32_t cut = limit;
        // text[limit] exists because n is larger than limit. With 61 E2 82 AC and a limit of 3,
        // cut steps back from 3 to 1, the lead, and the whole character is left out.
        while (cut > 0 && ((uint8_t)text[cut] & 0xC0) == 0x80)
            cut--;
        return cut;
    }
    case kTeloCharsetShiftJis: {
        // Shift-JIS has to be walked from the start: a trail byte can have the value of a lead or
        // of an ASCII character, so looking back from the limit proves nothing.
        int32_t at = 0;
        while (at < n) {
            int32_t width = TeloIsShiftJisLead((uint8_t)text[at]) ? 2 : 1;
            if (at + width > limit)
                break;
            at += width;
        }
        return at;
    }
    default:
        return limit;
    }
}


} // extern "C"
