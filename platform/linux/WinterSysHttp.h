// The HTTP transport of the platform layer: one synchronous transfer of a
// URL over libcurl, with the reply's bytes handed to a writer as they
// arrive, a progress procedure that can stop the transfer, the request's
// cookie header and the cookies the server set. Each transfer has its own
// connection; nothing carries over to the next. Any thread, one transfer
// per call.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

extern "C" {

// Takes `size` bytes of the reply; returns `size` to go on, anything else
// stops the transfer.
typedef size_t (*WinterSysHttpWriteProc)(const void *bytes, size_t size, void *user);
// Bytes received and sent so far; nonzero stops the transfer.
typedef int32_t (*WinterSysHttpProgressProc)(int64_t received, int64_t sent, void *user);
// One cookie of the finished transfer, in the order the server set them.
typedef void (*WinterSysHttpCookieProc)(const char *name, const char *value, void *user);

struct WinterSysHttpRequest {
    const char *url;
    const void *body; // posted when not null (`bodySize` bytes), else a GET
    size_t bodySize;
    const char *cookie;          // the Cookie header, or null
    int32_t timeoutSeconds;      // the whole transfer; 0 for none
    int32_t connectSeconds;      // the connection; 0 for libcurl's own
    int32_t stallSeconds;        // a transfer below 1 byte/s that long fails; 0 for none
    WinterSysHttpWriteProc write;
    WinterSysHttpProgressProc progress; // null: none
    WinterSysHttpCookieProc cookies;    // null: the cookies are not read
    void *user;
};

enum {
    kWinterSysHttpDone = 0,     // a 2xx answer arrived whole
    kWinterSysHttpNoTransfer = -1, // libcurl could not start
    kWinterSysHttpFailed = -2,  // no connection, a cut or stopped transfer
    kWinterSysHttpRefused = -3  // the server answered with a status outside 2xx
};

// Runs the transfer; `status` (may be null) receives the HTTP status, 0
// when none came.
int32_t WinterSysHttpTransfer(const WinterSysHttpRequest *request, int32_t *status);

} // extern "C"
