// A theme's command file "Setup.txt": the words of its commands become the
// items of the theme Collection that the looks read by tag and id (values
// 'tval', file names and texts 'thst', brush colours 'rgbb', margins
// 'twsh' and 'trct', fonts 'font', text effects 'ttxe', window effects
// 'ttra', shadows 'tsha', settings 'tstg', knob arrows 'tkas', 'tkac',
// 'tkns'). Main thread only.
#pragma once

#include "Collections.h"

#include <cstdio>

// Records of the command file's items.
#pragma pack(push, 2)
struct ThemeTextEffectEntry {
    RGBColor colour;
    int16_t vertical;
    int16_t horizontal;
};
struct ThemeTextEffect {
    int16_t count; // 0 to 5
    ThemeTextEffectEntry entries[5];
};
struct WindowClassEffect {
    int32_t openEffect;
    int16_t openDuration;
    int32_t closeEffect; // readers use the low 16 bits
    int16_t closeDuration;
    int16_t translucency;
    int16_t blurRadius;
};
struct WindowClassShadow {
    int16_t values[5]; // horizontal offset, vertical offset, two extents, mode
    RGBColor colour;
};
struct ThemeIconSetting {
    uint8_t zoom;
    uint8_t shadow;
    uint8_t overlay;
    uint8_t shadowedOverlay;
    int32_t sources[6]; // 0 none, 1 SYSTEM, 2 THEME, 3 TELO, 4 APP, 5 RESOURCE
    uint8_t reserved[4];
};
#pragma pack(pop)
static_assert(sizeof(ThemeTextEffect) == 52, "a text effect is a count and five entries of 10 bytes");
static_assert(sizeof(WindowClassEffect) == 16, "a window effect is 16 bytes");
static_assert(sizeof(WindowClassShadow) == 16, "a window shadow is 16 bytes");
static_assert(sizeof(ThemeIconSetting) == 32, "an icon setting is 32 bytes");

extern "C" {

// Reads "./<name>/Setup.txt" (letter case aside) of the current folder into
// theme. True when the whole file was read; false when it cannot be opened
// or a command met a word it does not take. Items stored before stay.
Boolean ReadThemeConfigFile(const char *name, Collection theme);
// "NONE" 0, "FROMTOP" 1, "FROMLEFT" 2, "FROMBOTTOM" 4, "FROMRIGHT" 5,
// "FROMBOTRIGHT" 6, "FADE" 7 in any letter case; any other word 0.
int16_t CvtStringToWindowEffect(const char *word);

// The readers of the file (out holds 255 bytes). A word: blanks and line
// ends skipped, then up to 254 characters above the blank. A line: spaces
// and tabs skipped, then the rest of the line, its end consumed.
void ReadThemeWord(FILE *file, char *out);
void ReadThemeLine(FILE *file, char *out);
void SkipThemeLine(FILE *file);

} // extern "C"
