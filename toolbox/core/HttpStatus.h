// The status display of the HTTP transfers: a transfer shows its state
// ("Connected", a running byte count ...) through it and stops when it
// answers non-zero. Until the application installs its own display the
// default one is in force: it shows nothing and never stops a transfer.
#pragma once

#include "TeloTypes.h"

extern "C" {

typedef int32_t (*HttpStatusDisplayProc)(const char *format, ...);

int32_t HttpDefaultStatusDisplay(const char *format, ...);

} // extern "C"
