// The Scrap Manager: one process-wide store of typed entries (the
// clipboard), kept in memory or unloaded to "ClpBoard.srp" in the
// preferences folder; every call works in either state. Entries, in put
// order, are {type, length + 4, length, data} in host order, no padding.
// Main thread only; no lock.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum {
    noTypeErr = -102,
    kScrapWriteErr = -34,
    kScrapStateUnused = -1,
    kScrapStateUnloaded = 0,
    kScrapStateLoaded = 1
};

struct ScrapInfoRec {
    int32_t size;        // bytes of scrap data in use
    Handle data;         // the entries, or null
    int16_t count;       // changes whenever the scrap is emptied or replaced
    int16_t state;       // kScrapState...
    const char *name;    // "ClpBoard.srp"
};

extern ScrapInfoRec TeloScrapInfo;

ScrapInfoRec *InfoScrap(void);
int32_t ZeroScrap(void);
int32_t PutScrap(int32_t length, ResType type, const void *source);
int32_t GetScrap(Handle destination, ResType type, int32_t *offsetOut);
void TeloPurgeScrap(ResType type);
Handle PreserveScrap(void);
void RestoreScrap(Handle saved);
int32_t UnloadScrap(void);
int32_t LoadScrap(void);

} // extern "C"
