// Encoded-string buffers and the UTF-8/UTF-16 primitives every converter
// builds on. Every conversion result comes from NewEncodedStr (a pooled
// 1,024-byte slot or a tagged block) and goes back through DisposeEncodedStr.
// UTF-16 text is one 16-bit unit per character, in machine order.
#pragma once

#include "TeloTypes.h"

extern "C" {

// A conversion result: a pool slot or a tagged block, never freed directly.
typedef void *EncodedStr;

// Charset numbers: the encoding in bits 0-4, the line-end convention in
// bits 5-7.
enum {
    kTeloCharsetMSDos = 0,
    kTeloCharsetWindows = 1,
    kTeloCharsetMacRoman = 2,
    kTeloCharsetHTML = 3,
    kTeloCharsetUTF8 = 4,
    kTeloCharsetShiftJis = 5,
    kTeloCharsetUTF16BE = 6,
    kTeloCharsetUTF16LE = 7,
    kTeloCharsetUTF16 = 8,
    kTeloCharsetURL = 9,
    kTeloCharsetDetect = -1,
    kTeloCharsetMask = 31,
    kTeloLineEndCR = 0,
    kTeloLineEndLF = 32,
    kTeloLineEndCRLF = 64,
    kTeloLineEndKeep = 224,
    kTeloLineEndMask = 224
};

enum { kTeloEncodedSlotSize = 1024, kTeloEncodedSlots = 4 };

void *NewEncodedStr(int32_t size, OSType tag);
void DisposeEncodedStr(void *buffer);

// Decodes one UTF-8 sequence; returns the bytes used. Overlong forms,
// surrogates and characters beyond U+FFFF decode to U+FFFD.
int32_t UTFCharToUnicode(const char *bytes, UniChar *unit, int32_t available);
// Encodes one unit (1 to 3 bytes); surrogates are written as "?".
int32_t UnicodeCharToUTF(int32_t unit, char *bytes);
Boolean HasUTFMarker(const char *text);

char *UnicodeTextToUTF(const UniChar *units, int32_t start, int32_t count, int32_t *length);
UniChar *UTFTextToUnicode(const char *bytes, int32_t start, int32_t count, int32_t *length);

int32_t UTFNextChar(const char *text, int32_t position, int32_t length);
int32_t UTFPrevChar(const char *text, int32_t position, int32_t length);
int32_t UTFStrLen(const char *text, int32_t length);

int32_t UnicodeStrLen(const UniChar *s);
int32_t UnicodeStrCmp(const UniChar *a, const UniChar *b);
UniChar *UnicodeStrCpy(UniChar *destination, const UniChar *source);
void UnicodeStrCat(UniChar *destination, const UniChar *source);

// The longest prefix of text (n bytes) that fits in limit bytes without
// splitting a character of the charset (UTF-8, Shift-JIS; single bytes
// otherwise).
int32_t TeloFitAtCharacter(const char *text, int32_t n, int32_t limit, int32_t charset);
char *RomanStrChrUnicode(const char *text, int32_t character);

// A whole-text encoder from UTF-16 (UnicodeTextToUTF and its kind).
typedef char *(*TeloUnitEncoder)(const UniChar *units, int32_t start, int32_t count, int32_t *length);
// Encodes a freshly converted UTF-16 buffer and gives it back; null with a
// length of 0 when there are no units or the encoding fails.
char *TeloEncodeUnitsAndDispose(UniChar *units, int32_t count, TeloUnitEncoder encode, int32_t *length);
// Converts UTF-8 text through a temporary UTF-16 buffer with `encode`.
char *TeloEncodeUTFText(const char *text, int32_t start, int32_t count, TeloUnitEncoder encode, int32_t *length);

} // extern "C"
