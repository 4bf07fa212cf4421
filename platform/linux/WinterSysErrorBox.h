// The platform's modal error box. Until the window system is up the text
// goes to standard error; a procedure installed with WinterSysSetErrorBoxProc
// replaces the box (used by tests and by hosts without a display).
#pragma once

#include "TeloTypes.h"

extern "C" {

typedef void (*WinterSysErrorBoxProc)(const char *text);

void SystemDependantErrorBox(const char *text);
// Null restores the default box.
void WinterSysSetErrorBoxProc(WinterSysErrorBoxProc proc);

} // extern "C"
