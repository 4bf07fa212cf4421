// The three system code pages (Mac Roman, Windows 1252, MS-DOS 437) against
// Unicode: one-character, whole-text and in-place converters, and the byte
// tables between Windows and Mac Roman. Bytes below 0x80 stand for
// themselves; unmappable characters become "?" (or their low byte for the
// symbol-font range U+F000-U+F0FF).
#pragma once

#include "EncodedStrings.h"

extern "C" {

extern const uint16_t MacRoman2UnicodeTable[128];
// Bytes 0x7F-0xFF; the 0x7F entry (U+FFFD) serves only the reverse search.
extern const uint16_t Windows2UnicodeTable[129];
extern const uint16_t MSDos2UnicodeTable[128];
extern const uint8_t TeloTabWindowsToMac[256];
extern const uint8_t TeloTabMacToWindows[256];

int32_t MacRomanCharToUnicode(int32_t byte);
int32_t WindowsCharToUnicode(int32_t byte);
int32_t UnicodeCharToMacRoman(int32_t unit);
int32_t UnicodeCharToWindows(int32_t unit);
int32_t MacRomanCharToWindows(int32_t byte);

UniChar *MacRomanTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length);
char *UnicodeTextToMacRoman(const UniChar *units, int32_t start, int32_t count, int32_t *length);
char *MacRomanTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length);
char *UTFTextToMacRoman(const char *text, int32_t start, int32_t count, int32_t *length);
UniChar *WindowsTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length);
char *UnicodeTextToWindows(const UniChar *units, int32_t start, int32_t count, int32_t *length);
char *WindowsTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length);
char *UTFTextToWindows(const char *text, int32_t start, int32_t count, int32_t *length);
UniChar *MSDosTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length);
char *UnicodeTextToMSDos(const UniChar *units, int32_t start, int32_t count, int32_t *length);
char *MSDosTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length);
char *UTFTextToMSDos(const char *text, int32_t start, int32_t count, int32_t *length);
char *RawTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length);

// In place over zero-terminated strings; the caller's buffer holds the
// result (up to three bytes per character for UTF-8).
char *MacRomanToUTF(char *s);
char *UTFToMacRoman(char *s);
char *WindowsToUTF(char *s);
char *UTFToWindows(char *s);

void UnicodeStrCpyRoman(UniChar *destination, const char *text);
void UnicodeStrCatRoman(UniChar *destination, const char *text);
int32_t UnicodeStrCmpRoman(const UniChar *s, const char *text);

} // extern "C"
