// Both switches start on.
#include "UnicodeMode.h"

#include "WinterSysDefaults.h"
#include "WinterSysStubs.h"

namespace {

const int32_t kJapaneseGroup = 7;

uint8_t gUnicodeMode = 1;
uint8_t gUTFFileNames = 1;

} // namespace

extern "C" {

// Compared with 0 because Boolean is 8 bits wide: a platform answer such as 256 would otherwise be
// cut to false.
Boolean TeloIsSystemSupportUnicode(void) { return SystemDependantIsSupportUnicode() != 0; }

// The switch alone is not enough: while it is on, the platform is asked at each call.
Boolean TeloIsUnicodeEnabled(void) { return gUnicodeMode && TeloIsSystemSupportUnicode(); }

uint8_t TeloSetUnicodeMode(uint8_t on)
{
    uint8_t was = gUnicodeMode;
    gUnicodeMode = on;
    return was;
}

void TeloSetUTFFileNames(uint8_t on) { gUTFFileNames = on; }

Boolean TeloIsUTFFileNames(void) { return gUTFFileNames; }

Boolean TeloCanAllFontsDisplayJapanese(void) { return SystemDependantIsLanguageGroupInstalled(kJapaneseGroup) != 0; }

} // extern "C"
