// Small immutable string objects under the names of a classic toolkit's
// string type, made from 8-bit text in a named encoding or from UTF-16 and
// read back; and the text box that draws or measures one word-wrapped and
// justified in the current port's font. Main thread only.
#pragma once

#include "QuickDraw.h"

extern "C" {

// The object: a non-relocatable block ('AcS1' from 8-bit text, 'AcS2' from
// UTF-16), never changed after creation.
struct TeloCFString {
    int32_t count; // UTF-16 units, the terminating zero included
    UniChar *chars;
};
typedef const TeloCFString *CFStringRef;
typedef uint32_t CFStringEncoding;
// Location in the low 32 bits, length in the high 32 bits of one 64-bit value.
struct CFRange {
    int32_t location;
    int32_t length;
};
static_assert(sizeof(CFRange) == 8, "a range is one 64-bit value");

enum : uint32_t {
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingWindowsLatin1 = 0x0500,
    kCFStringEncodingUnicode = 0x0100,
    kCFStringEncodingUTF8 = 0x08000100,
    kCFStringEncodingShiftJIS = 1536
};

enum { kTeloTextBoxLeft = 0, kTeloTextBoxCentre = 1, kTeloTextBoxRight = -1 };

CFStringRef CFStringCreateWithCString(void *allocator, const char *text, CFStringEncoding encoding);
CFStringRef CFStringCreateWithCharacters(void *allocator, const UniChar *units, int32_t n);
void CFRelease(CFStringRef string);
int32_t CFStringGetLength(CFStringRef string);
Boolean CFStringGetCString(CFStringRef string, char *buffer, int32_t size, CFStringEncoding encoding);
void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar *buffer);
CFStringRef CarboniseCreateCFStringFromUTF(const char *text);
CFStringEncoding TeloGetSysCFEncoding(void);
// The interface encoding as a charset number of the text converters.
int32_t TeloInterfaceCharset(void);
int32_t GetCharsetFromEncoding(CFStringEncoding encoding, int32_t *bytesPerChar);
CFStringEncoding GetEncodingFromCharset(int32_t charset, int32_t *bytesPerChar);
// Lays the string out in box; draws it when draw is true, else measures.
// The out-parameters are optional.
void TeloCFStringTextBox(Boolean draw, CFStringRef string, Boolean wrap, const Rect *box, int16_t justification,
                         int16_t *width, int16_t *height, int16_t *baseline);

} // extern "C"
