// High-level events that ask the application to open a document. Until the
// event queue exists the requests are kept in posting order and taken one
// by one by whoever handles them. Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Posts a request of `kind` (0x15620001 opens the document at `path`);
// true when it was kept.
Boolean TeloPostAppleEvent(const char *path, uint32_t kind);
// Takes the oldest request: its path (cut to pathSize - 1 bytes, empty for
// none) and kind; false when there is none.
Boolean TeloTakePostedAppleEvent(char *pathOut, int32_t pathSize, uint32_t *kindOut);

} // extern "C"
