// Small helpers (scaled arithmetic, string forms, bit reading, key tests),
// the font-family iterators over the font registry, and byte-string
// comparison in the classic international-utilities form. Main thread.
#pragma once

#include "TeloTypes.h"

extern "C" {

typedef int16_t FMFontFamily;
typedef int16_t FMFontStyle;
typedef int16_t FMFontSize;
typedef uint32_t FMFont;
typedef uint32_t TextEncoding;

enum { kFMIterationCompleted = -980 };

// The family list is a snapshot of the registry taken at creation.
struct FMFontFamilyIterator {
    Handle list;  // FMFontFamily entries
    int32_t index;
};

struct FMFontFamilyInstanceIterator {
    FMFontFamily family;
    int32_t index;
};

int32_t TeloMulDiv(int32_t a, int32_t b, int32_t c);
StringPtr C2Pas(char *s);
char *Pas2C(StringPtr s);
int16_t Pstrlen(const char *s);
int16_t TeloSwap(int16_t *a, int16_t *b);
void cvttype(char *buffer, OSType code);
uint16_t telo_extrait_bit(uint16_t *word, int16_t n);
Boolean telo_dans_rect(int16_t h, int16_t v, const Rect *rect);
int16_t is_command(void);

OSStatus FMCreateFontFamilyIterator(const void *filter, void *reference, uint32_t options,
                                    FMFontFamilyIterator *iterator);
OSStatus FMGetNextFontFamily(FMFontFamilyIterator *iterator, FMFontFamily *family);
OSStatus FMDisposeFontFamilyIterator(FMFontFamilyIterator *iterator);
OSStatus FMGetFontFamilyName(FMFontFamily family, Str255 name);
FMFontFamily FMGetFontFamilyFromName(ConstStr255Param name);
OSStatus FMGetFontFamilyTextEncoding(FMFontFamily family, TextEncoding *encoding);
OSStatus FMCreateFontFamilyInstanceIterator(FMFontFamily family,
                                            FMFontFamilyInstanceIterator *iterator);
OSStatus FMGetNextFontFamilyInstance(FMFontFamilyInstanceIterator *iterator, FMFont *font,
                                     FMFontStyle *style, FMFontSize *size);
OSStatus FMDisposeFontFamilyInstanceIterator(FMFontFamilyInstanceIterator *iterator);

// -1, 0 or 1; bytes compare as signed 8-bit values and a text that is a
// proper prefix of the other sorts first. The ID forms ignore bit 0x20.
int16_t IUMagString(const void *a, const void *b, int16_t lengthA, int16_t lengthB);
int16_t IUMagIDString(const void *a, const void *b, int16_t lengthA, int16_t lengthB);
int16_t IUCompString(ConstStr255Param a, ConstStr255Param b);
int16_t IUEqualString(ConstStr255Param a, ConstStr255Param b);

} // extern "C"
