// Text in and out in a known encoding: the Unicode input and application
// switches, typed 8-bit and Shift-JIS key characters, keyboard layouts with
// dead keys, accented letters from a dead key, the capture of the UTF-8
// text comments of a picture being played, and whole text files in any
// charset with byte-order marks. Main thread only.
#pragma once

#include "EncodedStrings.h"
#include "Pictures.h"

#include <stdio.h>

extern "C" {

enum {
    kTeloUTFCommentKind = 100,
    kTeloUTFCommentHeader = 8, // "Brev", version, angle
    kTeloUTFCommentVersion = 1,
    kTeloDeadKeyCircumflex = 33,
    kTeloDeadKeyTilde = 42
};
#define kTeloUTFCommentSignature "Brev"

Boolean IsUnicodeInput(void *window);
Boolean IsUnicodeInputAvailable(void);
Boolean EnableUnicodeInput(void *window);
void DisableUnicodeInput(void *window);
void PurgeUnicodeInput(void);
// The Unicode character of the last key, once; 0 when input is not Unicode.
UniChar GetUnicodeCar(void *window);
// Switches the application's Unicode text mode; returns the library's
// previous mode.
uint8_t SetUnicodeApplication(uint8_t on);
Boolean IsUnicodeApplication(void);

UniChar CvtCarKeyboardMacRomanToUnicode(int16_t character);
// 0 for a Shift-JIS lead byte, which waits up to 60 ticks for its trail.
UniChar CvtCarKeyboardShiftJisToUnicode(int16_t character);

// Key code in bits 0-6, modifier byte in bits 8-15; bits 0-7 of the result
// the character, bits 16-23 a second one; *state the pending dead key.
int32_t TeloTranslateKeyKCHR(const void *layout, uint16_t keycode, uint32_t *state);
// Whether a layout of `size` bytes holds every table and dead-key record
// its counts promise, each modifier naming a table; the translation reads
// only such layouts.
Boolean TeloKCHRIsWhole(const void *layout, Size size);
UniChar GetUnicodeFromDeadKey(int16_t deadKey, int16_t base);

// The comment procedure DrawUTFPicture installs: keeps the last UTF text
// comment as the pending text; while a picture is recorded every comment
// goes to the procedure set with TeloSetUTFCommentChain.
void UTFCommentProc(int16_t kind, int16_t dataSize, Handle data);
void TeloSetUTFCommentChain(QDCommentProcPtr saved);
// The pending UTF-8 text ('upct'), its length and angle; null when none.
Handle TeloGetPendingUTFText(int32_t *length, int16_t *angle);
void TeloFreePendingUTFText(void);

// The whole file converted; null (length 0) for a null file, a failed read
// or conversion. source -1 detects the charset and skips its mark.
EncodedStr LoadEncodedTextFile(FILE *file, int32_t source, int32_t destination, int32_t *length);
// Converts count bytes or units and writes them at the file's position, with
// a byte-order mark first at position 0; false when a write fails.
Boolean SaveEncodedTextFile(FILE *file, const void *text, int32_t count, int32_t source, int32_t destination);

} // extern "C"
