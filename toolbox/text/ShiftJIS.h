// Shift-JIS in the Mac Japanese variant: one table of {code, unit} pairs
// sorted by code serves decoding, encoding, the Shift-JIS test of charset
// detection and the joining of two-byte key input.
#pragma once

#include "EncodedStrings.h"

extern "C" {

enum { TELO_SJIS_PAIRS = 7355 };

// {code, unit} pairs by increasing code, then {0xFFFF, 0xFFFF}. A one-byte
// character's code is its byte; a two-byte one's is lead × 256 + trail.
extern const uint16_t Jis2UnicodeTab[TELO_SJIS_PAIRS + 1][2];

// True for the lead bytes of two-byte characters (0x81-0x9F, 0xE0-0xFC).
Boolean TeloIsShiftJisLead(int32_t byte);
// True when the table has a pair for the code, whatever its unit (some
// codes of the Mac Japanese rows are listed with U+FFFD).
Boolean TeloShiftJisHasCode(int32_t code);
// The unit of a code, or U+FFFD when the table has none.
int32_t TeloShiftJisCodeToUnicode(int32_t code);

UniChar *ShiftJisTextToUnicode(const char *text, int32_t start, int32_t count, int32_t *length);
char *UnicodeTextToShiftJis(const UniChar *units, int32_t start, int32_t count, int32_t *length);
char *ShiftJisTextToUTF(const char *text, int32_t start, int32_t count, int32_t *length);
char *UTFTextToShiftJis(const char *text, int32_t start, int32_t count, int32_t *length);

} // extern "C"
