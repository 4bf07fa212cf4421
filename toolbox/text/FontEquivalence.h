// Font equivalence: the font to use for a font name that documents and
// styled texts carry. The table maps each name of the font-replacement
// text to the first installed font of its group of equivalent names, or to
// "Default"; it is built once at start-up. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum { kTeloFontEQNameBytes = 256 };

// One entry of the table: NUL-terminated names of 255 bytes at most.
struct TeloFontEQEntry {
    char name[kTeloFontEQNameBytes];
    char substitute[kTeloFontEQNameBytes]; // an installed font, or "Default"
};
static_assert(sizeof(TeloFontEQEntry) == 512, "an equivalence entry is two 256-byte names");

// Told of every choice: requested name, chosen name, its ID, and whether
// the table supplied a different font.
typedef void (*TeloFontConvProc)(const char *requested, const char *chosen, int16_t fontID, Boolean substituted);
extern TeloFontConvProc CurrentFontConvCallback;
void ExtendedSetFontConversionCallback(TeloFontConvProc proc);

// Builds the table from the font-replacement text (lines of
// comma-separated names, '#' comments); returns 1.
int32_t FontEQProcessPreferenceFile(const char *text);
// -1 no entry, 0 substitute "Default", 1 another font (copied to
// substitute, 256 bytes), 2 the name itself.
int32_t FontEQName(const char *name, char *substitute);
// The font ID to use for `name` in *fontID. Result 0: the font is installed;
// 1: the table chose another font (its name in `chosen`, when given, 256
// bytes); 2: anything else (ID 1 when the chosen font is unknown).
int32_t GetClosestIDFontFromName(const char *name, int16_t *fontID, char *chosen);

// The table as built, for inspection: its entry count, and entry `index`.
int16_t TeloFontEQCount(void);
const TeloFontEQEntry *TeloFontEQGetEntry(int16_t index);

} // extern "C"
