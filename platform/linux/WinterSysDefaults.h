// Platform answers with no real source yet on this system: fixed user
// interface timings, the screen rectangle, the system language and the
// plain forms of the file selector. Main thread.
#pragma once

#include "TeloTypes.h"

struct SFReply;

extern "C" {

int16_t SystemDependantGetBorderWidth(void);
int32_t SystemDependantGetDoubleClickTime(void);
int32_t SystemDependantGetCaretBlinkTime(void);
void SystemDependantGetScreenRect(Rect *rect);
int SystemDependantGetOSLanguage(int16_t *code);

// Plain forms of the open, save and folder dialogs.
void SystemDependantGetFile(Point where, const char *prompt, const char *typeList, SFReply *reply);
int16_t SystemDependantPutFile(Point where, const char *prompt, const char *defaultName, const char *typeList, SFReply *reply);
Boolean SystemDependantSelectFolder(const char *prompt, char *pathOut);

} // extern "C"
