// Unicode case mapping over characters, UTF-16 ranges and UTF-8 strings,
// right-to-left classes of characters, and whether a UTF-8 string can be
// displayed with the scripts the system supports.
#pragma once

#include "EncodedStrings.h"

extern "C" {

enum { TELO_CASE_PAIRS = 866 };

// {lower, upper} pairs sorted by the lower unit, then {0, 0}.
extern const uint16_t UnicodeMinToMaj[TELO_CASE_PAIRS + 1][2];

// Right-to-left classes.
enum {
    kTeloRLNone = 0,
    kTeloRLArabic = 1,
    kTeloRLHebrew = 2,
    kTeloRLDigit = 128,
    kTeloRLSpace = 131
};

int32_t UnicodeCharMajuscule(int32_t unit);
int32_t UnicodeCharMinuscule(int32_t unit);
void UnicodeTextToMajuscule(UniChar *units, int32_t start, int32_t count);
void UnicodeTextToMinuscule(UniChar *units, int32_t start, int32_t count);
int32_t UnicodeStriCmp(const UniChar *a, const UniChar *b);
char *UTFTextToMajuscule(const char *string);
char *UTFTextToMinuscule(const char *string);

int32_t UniCharRLType(int32_t unit);
Boolean IsRLTypeSupported(int32_t rlClass);
Boolean IsDisplayableUTFString(const char *text, int32_t length, Boolean arabicAllowed, Boolean hebrewAllowed,
                               Boolean unicodeText);

} // extern "C"
