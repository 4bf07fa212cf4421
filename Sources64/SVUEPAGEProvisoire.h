// The preferences write until the preferences module lands: counted, so
// that callers can tell it happened. Main thread only.
#pragma once

#include <cstdint>

void SauvePreferences(void);
int32_t GetNbSauvegardesPreferences(void);
