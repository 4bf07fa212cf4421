// The HTTP client: the one place the program talks HTTP. A page fetched
// into a handle or a file, a form posted with or without keeping the reply,
// a whole URL fetched into a caller's buffer, and the callbacks through
// which a running transfer shows its state and can be stopped. Every
// request is synchronous, on the caller's thread (the main thread), with its
// own connection. A reply is the body of a 2xx answer that arrived whole;
// an error page, a cut or stopped transfer and an empty body are no reply.
#pragma once

#include "HttpStatus.h"
#include "TeloTypes.h"

extern "C" {

// Bytes moved so far; nonzero stops the transfer.
typedef int32_t (*HttpProgressProc)(int64_t bytes);
typedef const char *(*HttpStatusTextProc)(int16_t code);
// Fills a number text (32 bytes) and a unit text (4 bytes) for a byte count.
typedef void (*HttpSizeFormatterProc)(char *numberText, char *unitText, float bytes);
typedef void (*HttpNotifyProc)(void);

// Values of an HttpSetCallbacks argument besides a procedure.
#define kHttpKeepCallback ((void *)(intptr_t)1)
#define kHttpDefaultCallback ((void *)(intptr_t)2)

enum {
    kHttpStatusTransmitted = 1, // "Transmitted: %s", with the size so far
    kHttpStatusConnecting = 2,
    kHttpStatusConnected = 3,
    kHttpStatusClosing = 4,
    kHttpMaxUrl = 2000,      // a formed URL with its terminator
    kHttpMaxWholeUrl = 8200, // the text of HttpGetURL with its terminator
    kHttpNoReply = -3,
    kHttpFileError = -43
};

struct HttpCallbackTable {
    HttpProgressProc progress; // null: none
    HttpStatusTextProc statusText;
    HttpStatusDisplayProc statusDisplay;
    HttpSizeFormatterProc sizeFormatter;
    HttpNotifyProc spare;
};

// Each argument a procedure, kHttpKeepCallback or kHttpDefaultCallback (for
// the progress: none). The third is not used.
void HttpSetCallbacks(void *progress, void *statusText, void *ignored, void *statusDisplay, void *sizeFormatter,
                      void *spare);
void HttpGetCallbacks(HttpCallbackTable *table);

// GET of http://host/path (host may carry "http://" or "https://"); spaces
// are sent as %20. With `terminate`, a zero byte ends the reply (and counts
// in its size). `cookie` is sent as the Cookie header when not null; the
// cookies the server set are appended to `cookiesOut` as "name=value;" ...
// and a zero byte. The caller frees the reply (tag 'http').
Handle HttpGet(const char *host, const char *path, Boolean wantProgress, int16_t timeoutSeconds, Boolean terminate,
               const char *cookie, Handle cookiesOut);
// The reply written into the file (replaced only when the whole reply
// came): 0, kHttpNoReply (no file is written) or kHttpFileError.
int16_t HttpGetFile(const char *host, const char *path, Boolean wantProgress, int32_t ignored, const char *filePath,
                    int32_t ignored2, const char *cookie, Handle cookiesOut);
// POST of body's bytes to http://host/path; body gains one zero byte (not
// sent), so it is one byte longer afterwards.
Handle HttpPost(const char *host, const char *path, Handle body, Boolean wantProgress, int16_t timeoutSeconds,
                Boolean terminate, const char *cookie, Handle cookiesOut);
// 0 when a reply came back, kHttpFileError otherwise; the reply is dropped.
int16_t HttpPostNoReply(const char *host, const char *path, Handle body, int16_t timeoutSeconds);
// A whole URL ("http://" optional) into buffer: at most bufferSize - 1
// bytes and a zero. With no reply the buffer is left as it was.
void HttpGetURL(const char *url, char *buffer, int32_t bufferSize);

const char *HttpStatusText(int16_t code);
void HttpFormatSize(char *numberText, char *unitText, float bytes);

// How long a connection may take and how long a transfer may stall below
// one byte a second before it fails (seconds; 0 for no limit).
void HttpSetTimeLimits(int32_t connectSeconds, int32_t stallSeconds);

} // extern "C"
