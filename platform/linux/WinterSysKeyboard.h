// The platform's keyboard model: the toolbox modifier word and 128-bit key
// map, X keysyms turned into key messages (toolbox key code, Mac Roman and
// Unicode character), numeric character entry while Option is held, dead-key
// accents, and key names for the shortcut editor. Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kWinterCmdKey = 256, // either Control key
    kWinterShiftKey = 512,
    kWinterAlphaLock = 1024,
    kWinterOptionKey = 2048, // either Alt key
    kWinterRightShiftKey = 8192,
    kWinterKeepModifier = 0x8000, // survives a focus change
    kWinterFunctionKeyChar = 0x10
};

// One name of the X keysym table; the table ends with keysym -1.
struct WinterKeyName {
    int32_t keysym;
    const char *name;
};
// A dead-key composition: the combining mark, the characters typed after
// it (one used) and the characters it gives (one used).
struct WinterComposition {
    uint16_t mark;
    uint16_t input[7];
    uint16_t output[4];
};

extern "C" {

// Generated tables (WinterSysKeyTables.cpp); each ends with a zero row.
extern const WinterKeyName WinterKeyNames[];
extern const int32_t WinterKeyNameCount;
extern const WinterComposition WinterCompositions[];
extern const int32_t WinterCompositionCount;

void WinterSysSetModifiers(uint16_t bits);
// Clears bits; releasing Option (exactly 2048) finishes a pending Alt code.
void WinterSysResetModifiers(uint16_t bits);
uint16_t WinterSysGetModifiers(void);
uint16_t SystemDependantGetModifiers(void);
// out16: the key map, key code k at bit k mod 32 of big-endian word k / 32.
void WinterSysGetKeyMap(uint8_t *out16);
void SystemDependantGetKeyMap(uint8_t *out16);
// keysym < 0: clears the modifiers (but bit 15) and the whole key map.
void WIUpdateKeyMap(int32_t keysym, Boolean down);
// The modifier bit of a modifier keysym, 0 for any other key.
uint16_t WinterSysModifierOfKeysym(int32_t keysym);
// The key message of a key press: Mac Roman character in bits 0-7, key
// code in 8-15, Unicode character in 16-31; 0 when the key was taken into
// an Alt code or a dead-key sequence (whose results are posted directly).
// `character` is the first byte the X lookup gave (Windows code page), 0
// for none.
uint32_t WinterSysInternalCvtNativeKeyToMacScan(int32_t keycode, int32_t keysym, int32_t character);
// The same for a press (down) or a release: the release of a key whose
// press was taken into an Alt code or a dead-key sequence gives 0 too.
uint32_t WinterSysCvtKeyEvent(int32_t keycode, int32_t keysym, int32_t character, Boolean down);
// The toolbox key code of a keysym (from the key table, else made up).
int32_t WinterSysKeyCodeOfKeysym(int32_t keysym);
// Forgets pending Alt-code and dead-key input.
void WinterSysResetKeyInput(void);

// Writes the display name of the key with toolbox key code `code` into out
// (zero-terminated Mac Roman, at most 256 bytes with the terminator).
void WinterSysGetKeyName(int32_t code, char *out);
void SystemDependantGetKeyName(int16_t code, char *out);
void WinterSysCvtInsKey(void);
void SystemDependantCvtInsKey(void);
int32_t WinterSysInternalIsAltGr(void);
int32_t WindowsIsLastCharWasAltGr(void);

} // extern "C"
