// Case mapping walks the one pair table (the first match wins in both
// directions); nothing here allocates except the UTF-8 routines, whose
// results are encoded strings.
#include "UnicodeCase.h"

#include "SingleByteText.h"
#include "WinterSysStubs.h"

#include <cstring>

namespace {

// Maps case one UTF-16 unit at a time through the shared pair table, and sorts units into
// right-to-left classes. The UTF-8 routines convert to units, map each one and convert back, while
// the unit routines change the caller's buffer in place. IsDisplayableUTFString builds on the same
// classes to decide whether a string can be shown with the scripts allowed.
const OSType kTagToUTF = TELO_FOURCC('u', 'b', 'u', 't');

// Language groups the platform is asked about.
const int32_t kLanguageGroupHebrew = 12;
const int32_t kLanguageGroupArabic = 13;

// Returns a new string that the caller frees with DisposeEncodedStr, or null when the input is
// null or cannot be converted.
char *ChangeUTFCase(const char *string, int32_t (*change)(int32_t))
{
    if (!string)
        return nullptr;
    int32_t n = 0;
    // The extra one takes the terminating zero through the conversion: a two-letter string gives
    // three units.
    UniChar *units = UTFTextToUnicode(string, 0, (int32_t)strlen(string) + 1, &n);
    if (!units)
        return nullptr;
    for (int32_t i = 0; i < n; i++)
        units[i] = (UniChar)change(units[i]);
    char *out = UnicodeTextToUTF(units, 0, n, nullptr);
    DisposeEncodedStr(units);
    return out;
}

} // namespace

extern "C" {

int32_t UnicodeCharMajuscule(int32_t unit)
{
    // The lower units are sorted and unique, so a binary search finds the
    // one pair a linear walk would.
    int32_t lo = 0, hi = TELO_CASE_PAIRS - 1;
    while (lo <= hi) {
        int32_t mid = (lo + hi) / 2;
        if (UnicodeMinToMaj[mid][0] == unit)
            return UnicodeMinToMaj[mid][1];
        if (UnicodeMinToMaj[mid][0] < unit)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return unit;
}

int32_t UnicodeCharMinuscule(int32_t unit)
{
    // The table is ordered by lower unit, so this direction has to walk it. Where two pairs share
    // a capital, the earlier one decides.
    for (int32_t i = 0; i < TELO_CASE_PAIRS; i++)
        if (UnicodeMinToMaj[i][1] == unit)
            return UnicodeMinToMaj[i][0];
    return unit;
}

void UnicodeTextToMajuscule(UniChar *units, int32_t start, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
        units[start + i] = (UniChar)UnicodeCharMajuscule(units[start + i]);
}

void UnicodeTextToMinuscule(UniChar *units, int32_t start, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
        units[start + i] = (UniChar)UnicodeCharMinuscule(units[start + i]);
}

// Tells equal from different and gives no order, so it cannot drive a sort. Both strings must be
// non-null and end in a zero unit.
int32_t UnicodeStriCmp(const UniChar *a, const UniChar *b)
{
    for (int32_t i = 0;; i++) {
        if (UnicodeCharMinuscule(a[i]) != UnicodeCharMinuscule(b[i]))
            return 1;
        if (!a[i])
            return 0;
    }
}

char *UTFTextToMajuscule(const char *string)
{
    return ChangeUTFCase(string, UnicodeCharMajuscule);
}

char *UTFTextToMinuscule(const char *string)
{
    return ChangeUTFCase(string, UnicodeCharMinuscule);
}

int32_t UniCharRLType(int32_t unit)
{
    // The order of the tests matters little, as the ranges do not overlap. Digits here are the
    // ASCII ones; an Arabic-Indic digit such as 0x0660 falls in the Arabic range.
    uint32_t u = (uint32_t)unit & 0xFFFF;
    if (u <= 0x20)
        return kTeloRLSpace;
    if (u >= '0' && u <= '9')
        return kTeloRLDigit;
    if (u >= 0x0500 && u <= 0x05FF)
        return kTeloRLHebrew;
    if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0700 && u <= 0x074F) || (u >= 0x0780 && u <= 0x07BF) ||
        (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF))
        return kTeloRLArabic;
    return kTeloRLNone;
}

Boolean IsRLTypeSupported(int32_t rlClass)
{
    // The class is the low seven bits; a flag in the eighth bit does not affect the answer.
    switch (rlClass & 0x7F) {
    case kTeloRLArabic:
        return SystemDependantIsLanguageGroupInstalled(kLanguageGroupArabic) != 0;
    case kTeloRLHebrew:
        return SystemDependantIsLanguageGroupInstalled(kLanguageGroupHebrew) != 0;
    default:
        return true;
    }
}

Boolean IsDisplayableUTFString(const char *text, int32_t length, Boolean arabicAllowed, Boolean hebrewAllowed,
                               Boolean unicodeText)
{
    // Null, empty and unconvertible text counts as displayable. When both scripts are allowed the
    // answer is yes at once, without the Mac Roman test below.
    if (!text || !text[0] || (arabicAllowed && hebrewAllowed))
        return true;
    int32_t n = 0;
    UniChar *units = UTFTextToUnicode(text, 0, length, &n);
    if (!units || n == 0) {
        DisposeEncodedStr(units);
        return true;
    }
    bool displayable = true;
    for (int32_t i = 0; i < n && displayable; i++) {
        UniChar u = units[i];
        int32_t rl = UniCharRLType(u);
        // Hebrew cannot be allowed in this branch, since both together returned earlier, so 0x05D0
        // is refused.
        if (arabicAllowed)
            displayable = !(u >= 0x0500 && u <= 0x05FF);
        else
            displayable = rl != kTeloRLArabic && (rl != kTeloRLHebrew || hebrewAllowed);
        if (displayable && !unicodeText && u >= 0x80) {
            // Only what Mac Roman (or a symbol font) can show survives the
            // conversion to 8-bit text.
            bool symbol = u >= 0xF000 && u <= 0xF0FF && u != 0xF03F;
            // A '?' back means Mac Roman has no such character; a real question mark is below 0x80
            // and does not get here. So 0x00E9 passes, 0x3042 fails, and 0xF041 passes as a
            // symbol.
            displayable = symbol || UnicodeCharToMacRoman(u) != '?';
        }
    }
    DisposeEncodedStr(units);
    return displayable;
}

} // extern "C"
