// Small helpers, the font-family iterators and byte-string comparison.
// Family lists come from the font registry; family names and numbers from
// the font calls of the Resource Manager. Main thread, no lock.
#include "Utilities.h"

#include <string.h>

#include "FontRegistry.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Resources.h"

namespace {

const OSType kTagFamilyList = TELO_FOURCC('A', 'f', 'm', '1');
const TextEncoding kFamilyEncoding = 0x0600B400;
const FMFontSize kInstanceSize = 12;

int16_t Sign(int v) { return (int16_t)(v > 0 ? 1 : v < 0 ? -1 : 0); }

// Walks both texts while bytes match; a text that ends first sorts first.
// Never reads a byte beyond either length.
int16_t CompareBytes(const void *a, const void *b, int16_t lengthA, int16_t lengthB,
                     bool ignoreBit20)
{
    // Bytes compare as signed, so those from 0x80 up sort before ASCII: 0xE9 counts as -23 and
    // comes before 'A', 65.
    const int8_t *p = (const int8_t *)a;
    const int8_t *q = (const int8_t *)b;
    int32_t na = lengthA > 0 && p ? lengthA : 0;
    int32_t nb = lengthB > 0 && q ? lengthB : 0;
    int32_t i = 0;
    for (; i < na && i < nb; i++) {
        int8_t x = p[i], y = q[i];
        // 'a' (0x61) and 'A' (0x41) differ by exactly 0x20 and match here, but so do '[' (0x5B)
        // and '{' (0x7B), since no test for letters is made.
        bool same = x == y || (ignoreBit20 && (x ^ y) == 0x20);
        if (!same)
            return Sign(x - y);
    }
    return Sign(na - nb);
}

} // namespace

extern "C" {

// Works in single-precision float, so the product cannot overflow 32 bits, but large results keep
// only about 24 significant bits. With c 0 the answer is 0 for a zero product and the largest
// int32 otherwise, whatever the signs. Example: -7, 3, 2 gives -10.5, returned as -10.
int32_t TeloMulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return a != 0 && b != 0 ? 0x7FFFFFFF : 0;
    float r = (float)a * (float)b / (float)c;
    // The range is tested before the cast, as converting an out-of-range float to int32_t is
    // undefined. The bound is 2^31 because INT32_MAX has no exact float.
    if (r >= 2147483648.0f)
        return INT32_MAX;
    if (r <= -2147483648.0f)
        return INT32_MIN;
    return (int32_t)r;  // truncation toward zero
}

// Converts in place: the text moves up one byte over its terminator, so no extra room is needed.
// "abc" becomes 3, 'a', 'b', 'c'. The text must be at most 255 characters for the length byte to
// hold its length.
StringPtr C2Pas(char *s)
{
    if (!s)
        return nullptr;
    size_t n = strlen(s);
    memmove(s + 1, s, n);
    s[0] = (char)(uint8_t)n;
    return (StringPtr)s;
}

char *Pas2C(StringPtr s)
{
    if (!s)
        return nullptr;
    uint8_t n = s[0];
    memmove(s, s + 1, n);
    s[n] = 0;
    return (char *)s;
}

// Measures a zero-terminated string, not one with a length byte, and caps the answer at 32767.
int16_t Pstrlen(const char *s)
{
    if (!s)
        return 0;
    size_t n = strlen(s);
    return (int16_t)(n > INT16_MAX ? INT16_MAX : n);
}

int16_t TeloSwap(int16_t *a, int16_t *b)
{
    int16_t old = *a;
    *a = *b;
    *b = old;
    return old;
}

void cvttype(char *buffer, OSType code)
{
    buffer[0] = (char)(code >> 24);
    buffer[1] = (char)(code >> 16);
    buffer[2] = (char)(code >> 8);
    buffer[3] = (char)code;
    buffer[4] = 0;
}

// Takes the top n bits off the word and shifts the rest up, so repeated calls read fields from
// left to right: 0xA5C3 with n 4 returns 0xA and leaves 0x5C30.
uint16_t telo_extrait_bit(uint16_t *word, int16_t n)
{
    if (n <= 0)
        return 0;
    if (n > 16)
        n = 16;
    uint32_t w = *word;
    uint16_t value = (uint16_t)(w >> (16 - n));
    *word = (uint16_t)(w << n);
    return value;
}

Boolean telo_dans_rect(int16_t h, int16_t v, const Rect *rect)
{
    return rect && rect->left <= h && h < rect->right && rect->top <= v && v < rect->bottom;
}

int16_t is_command(void)
{
    KeyMap keys;
    memset(keys, 0, sizeof keys);
    GetKeys(keys);
    uint16_t words[8];
    memcpy(words, keys, sizeof words);
    // On a little-endian host words[2] is the low half of keys[1], so this tests bit 15 of that
    // 32-bit word.
    return (int16_t)((words[2] >> 15) & 1);
}

OSStatus FMCreateFontFamilyIterator(const void *filter, void *reference, uint32_t options,
                                    FMFontFamilyIterator *iterator)
{
    (void)filter;
    (void)reference;
    (void)options;
    if (!iterator)
        return paramErr;
    iterator->index = 0;
    // The iterator owns this snapshot of the registry's family numbers until
    // FMDisposeFontFamilyIterator frees it, so a live iterator must be disposed of before it is
    // created again.
    iterator->list = NewHandleMem(0, kTagFamilyList);
    if (!iterator->list)
        return memFullErr;
    int32_t count = TeloGetNbFonts();
    for (int32_t i = 0; i < count; i++) {
        FMFontFamily family = (FMFontFamily)TeloGetFontIDFromIndex(i);
        if (!TeloAppendPtrToHandle(&family, iterator->list, sizeof family)) {
            // A list cut short would silently skip families.
            DisposeHandleMem(iterator->list);
            iterator->list = nullptr;
            return memFullErr;
        }
    }
    return noErr;
}

OSStatus FMGetNextFontFamily(FMFontFamilyIterator *iterator, FMFontFamily *family)
{
    if (!iterator || !iterator->list)
        return kFMIterationCompleted;
    int32_t entries = GetTailleHandle(iterator->list) / (int32_t)sizeof(FMFontFamily);
    if (iterator->index >= entries)
        return kFMIterationCompleted;
    FMFontFamily f;
    memcpy(&f, *iterator->list + iterator->index * sizeof f, sizeof f);
    if (family)
        *family = f;
    iterator->index++;
    return noErr;
}

OSStatus FMDisposeFontFamilyIterator(FMFontFamilyIterator *iterator)
{
    if (iterator) {
        if (iterator->list)
            DisposeHandleMem(iterator->list);
        iterator->list = nullptr;
        iterator->index = 0;
    }
    return noErr;
}

OSStatus FMGetFontFamilyName(FMFontFamily family, Str255 name)
{
    if (!name)
        return paramErr;
    GetFontName(family, name);
    return noErr;
}

FMFontFamily FMGetFontFamilyFromName(ConstStr255Param name)
{
    if (!name)
        return -1;
    int16_t family = 0;
    GetFNum(name, &family);
    // 0 stands for no such family, so a name whose number really is 0 also gives -1.
    return family == 0 ? -1 : family;
}

OSStatus FMGetFontFamilyTextEncoding(FMFontFamily family, TextEncoding *encoding)
{
    (void)family;
    if (encoding)
        *encoding = kFamilyEncoding;
    return noErr;
}

OSStatus FMCreateFontFamilyInstanceIterator(FMFontFamily family,
                                            FMFontFamilyInstanceIterator *iterator)
{
    if (!iterator)
        return paramErr;
    iterator->family = family;
    iterator->index = 0;
    return noErr;
}

OSStatus FMGetNextFontFamilyInstance(FMFontFamilyInstanceIterator *iterator, FMFont *font,
                                     FMFontStyle *style, FMFontSize *size)
{
    // Each family yields one instance, style 0 at kInstanceSize; the second call ends the
    // iteration.
    if (!iterator || iterator->index > 0)
        return kFMIterationCompleted;
    iterator->index++;
    if (font)
        *font = (FMFont)(uint16_t)iterator->family;
    if (style)
        *style = 0;
    if (size)
        *size = kInstanceSize;
    return noErr;
}

OSStatus FMDisposeFontFamilyInstanceIterator(FMFontFamilyInstanceIterator *iterator)
{
    if (iterator)
        iterator->index = 0;
    return noErr;
}

int16_t IUMagString(const void *a, const void *b, int16_t lengthA, int16_t lengthB)
{
    return CompareBytes(a, b, lengthA, lengthB, false);
}

int16_t IUMagIDString(const void *a, const void *b, int16_t lengthA, int16_t lengthB)
{
    return CompareBytes(a, b, lengthA, lengthB, true);
}

int16_t IUCompString(ConstStr255Param a, ConstStr255Param b)
{
    // A null string sorts before any other, and two nulls are equal.
    if (!a || !b)
        return Sign((a != nullptr) - (b != nullptr));
    return IUMagString(a + 1, b + 1, a[0], b[0]);
}

// Returns 0 for equal strings, so the result must not be read as true for equal.
int16_t IUEqualString(ConstStr255Param a, ConstStr255Param b)
{
    if (!a || !b)
        return Sign((a != nullptr) - (b != nullptr));
    return IUMagIDString(a + 1, b + 1, a[0], b[0]);
}

} // extern "C"

