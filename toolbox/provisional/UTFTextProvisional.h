// Least forms of services the text layer calls whose own modules are not
// written yet: the interface language and theme
// fonts, the music font's ID, the library's Unicode mode, the mirroring of
// a justification and the exact font-name lookup. Each definition is weak:
// the real module's definition replaces it.
#pragma once

#include "ThemeState.h"

#include "Pictures.h"
#include "QuickDraw.h"

extern "C" {


// The font of a theme font kind: 0 and its name when the theme has one.
OSErr GetThemeFont(uint16_t kind, int16_t script, Str255 name, int16_t *size, uint8_t *style);
// The library's Unicode text mode; returns the previous value.
uint8_t TeloSetUnicodeMode(uint8_t on);
Boolean TeloIsUnicodeEnabled(void);
// True with the ID when a font of exactly that name is registered.
Boolean CarboniseGetIDFontFromName(const char *name, int16_t *fontID);

} // extern "C"
