// Crash-safe marks: a document about to go through work that may crash the
// process (building a preview) is marked in a small file first; a mark left
// behind at the next start puts the document (path and modification time)
// into the error list, and work skips listed documents until they change.
// Main thread only.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum { kTeloCrashSafeMaxPath = 783 }; // characters of a listed path

#pragma pack(push, 1)
struct TeloErrorListEntry {
    char path[kTeloCrashSafeMaxPath + 1];
    int64_t time; // modification time, Linux seconds
};
#pragma pack(pop)
static_assert(sizeof(TeloErrorListEntry) == 792, "path and time");

void TeloCrashSafeStart(void);
void TeloCrashSafeEnd(void);
Boolean TeloIsInErrorList(const char *path);
void TeloCrashSafeMarkDoc(const char *path);
void TeloCrashSafeClear(void);
void TeloClearErrorList(void);

} // extern "C"
