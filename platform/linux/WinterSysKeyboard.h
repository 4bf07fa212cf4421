// The platform's keyboard model: toolbox key codes and their names. Main
// thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Writes the display name of the key with toolbox key code `code` into out
// (zero-terminated Mac Roman, at most 256 bytes with the terminator).
void WinterSysGetKeyName(int32_t code, char *out);
void SystemDependantGetKeyName(int16_t code, char *out);

} // extern "C"
