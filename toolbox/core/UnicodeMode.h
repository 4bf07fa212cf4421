// The library's two text switches (Unicode text, UTF-8 file names) and what
// the platform offers. Set at start-up and by the text layer's settings;
// read by the platform's text and file calls.
#pragma once

#include "TeloTypes.h"

extern "C" {

Boolean TeloIsSystemSupportUnicode(void);
Boolean TeloIsUnicodeEnabled(void);
// Returns the previous mode.
uint8_t TeloSetUnicodeMode(uint8_t on);
void TeloSetUTFFileNames(uint8_t on);
Boolean TeloIsUTFFileNames(void);
Boolean TeloCanAllFontsDisplayJapanese(void);

} // extern "C"
