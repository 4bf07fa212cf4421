// Font equivalence: the font to use for a font name that documents and
// styled texts carry. Until the equivalence table is built from the
// font-replacement text, only installed names resolve; every other name
// falls back to font 1. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// The font ID to use for `name` in *fontID. Result 0: the font is installed;
// 1: another font was chosen (its name in `chosen`, when given, 256 bytes);
// 2: nothing close was found (ID 1, `chosen` empty).
int32_t GetClosestIDFontFromName(const char *name, int16_t *fontID, char *chosen);

} // extern "C"
