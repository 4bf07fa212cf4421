// The platform's debug console. Diagnostic lines written here are dropped on
// this platform; the toolbox calls it where a failure is only of interest to
// a developer.
#pragma once

#include "TeloTypes.h"

extern "C" {

void SystemDependantLogConsole(const char *format, ...) __attribute__((format(printf, 1, 2)));

} // extern "C"
