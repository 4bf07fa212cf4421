// The toolbox's own preference file "wtelo.ini": lines "section|key=value"
// in the preferences folder. Sections and keys compare exactly. Every call
// opens and closes the file; an update rewrites it through a temporary
// file and a rename, so a failed write leaves the old file whole. Main
// thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

void SystemDependantInitPref(void);
int32_t SystemDependantGetPrefString(const char *section, const char *key, const char *defaultValue, char *out, int32_t outSize);
int32_t SystemDependantGetPrefInt(const char *section, const char *key, int32_t defaultValue);
int SystemDependantSetPrefString(const char *section, const char *key, const char *value);

} // extern "C"
