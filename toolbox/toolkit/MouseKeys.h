// The small calls the whole program uses to read the mouse and keyboard
// and fetch simple resources: the mouse in local coordinates, the button
// and double-click waits, the key map and scan-code entry, key translation,
// patterns, pictures and cursors by id, the QuickDraw random generator and
// two path helpers. Main thread only.
#pragma once

#include "QuickDraw.h"

typedef void (*TeloHookScanProc)(int16_t scan);

enum {
    kStandardCursorCount = 26,
    kStandardCursorMarker = (int32_t)0xC0DEF0CA
};

extern "C" {

extern uint8_t telo_KeyMap[16];   // key k is bit k mod 8 of byte k / 8
extern uint16_t ModifierKey;      // 0x01 command ... 0x20 key 60
extern uint16_t AsciiKey;         // character of the last key, 0 for none
extern uint16_t ScanKey;          // key code of the last key, 255 after a release
extern uint16_t AutoKeyFlag;      // 1 while the held key repeats
extern TeloHookScanProc HookScan; // called first with every scan code

void GetMouse(Point *pt);
Boolean StillDown(void);
Boolean TeloWaitDoubleClick(void);
void GetKeys(KeyMap keys);
int32_t KeyTrans(const void *layout, uint16_t keycode, uint32_t *state);
void telo_traite_scan(int16_t scan);
Handle GetPattern(int16_t id);
void GetIndPattern(Pattern *pattern, int16_t listID, int16_t index);
Handle GetPicture(int16_t id);
Handle _GetCursor(int16_t id);
int32_t Random(void);
char *TeloAddSlashToPath(char *path);
Boolean TeloIsFileExtension(const char *name, const char *ext);

} // extern "C"
