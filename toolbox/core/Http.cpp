// The HTTP client over the platform's transport (see the header).
#include "Http.h"

#include "Memory.h"
#include "Paths.h"
#include "WinterSysHttp.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Builds a URL, runs it through the platform transport and gathers the reply in a growing handle
// or in a file. Request and HttpGetFile both go through Perform, which lends the transport a
// Transfer on its stack; the relay procedures find the reply and the cookie text there. Reply
// bytes pass from WriteRelay to WriteReply and Append, with a status text shown after each piece.
// The callback table and the two time limits are process-wide and are read during requests, so a
// change affects whichever request comes next.
const OSType kTagReply = TELO_FOURCC('h', 't', 't', 'p');

void NoNotify(void) {}

HttpCallbackTable gCallbacks = {nullptr, HttpStatusText, HttpDefaultStatusDisplay, HttpFormatSize, NoNotify};
int32_t gConnectSeconds = 20;
int32_t gStallSeconds = 60;

// The two special values mean "leave as it is" and "put back the default". Anything else is
// installed as given, null included, which is why progress, status text, display and size
// formatter are tested before they are called.
template <typename T> void SetSlot(T &slot, void *value, T byDefault)
{
    if (value == kHttpKeepCallback)
        return;
    slot = value == kHttpDefaultCallback ? byDefault : reinterpret_cast<T>(value);
}

const char *TextOf(int16_t code)
{
    const char *t = gCallbacks.statusText ? gCallbacks.statusText(code) : nullptr;
    return t ? t : "";
}

// Shows a status text through the display; a text taken from a language
// kit is shown as it is, never read as a format (its one "%s", if any,
// takes `argument`). True when the user asked to stop.
bool ShowStatus(int16_t code, const char *argument)
{
    if (!gCallbacks.statusDisplay)
        return false;
    std::string text = TextOf(code);
    const size_t at = text.find("%s");
    // Only the first marker is replaced: "Transmitted: %s" with "1.50 kB" becomes "Transmitted:
    // 1.50 kB". Percent signs in the argument remain plain text, since the whole message then
    // travels as the argument of a fixed format.
    if (argument && at != std::string::npos)
        text.replace(at, 2, argument);
    return gCallbacks.statusDisplay("%s", text.c_str()) != 0;
}

// The URL handed to the transport: prefix, host, "/", path, each space as
// "%20"; false when it does not fit its block.
bool FormUrl(const char *host, const char *path, bool keepScheme, std::string *url)
{
    if (!host)
        return false;
    const bool hasScheme = keepScheme && (strncmp(host, "http://", 7) == 0 || strncmp(host, "https://", 8) == 0);
    std::string formed = hasScheme ? std::string(host) : std::string("http://") + host;
    formed += "/";
    formed += path ? path : "";
    // The added 1 counts the closing zero, so the longest accepted URL is one character shorter
    // than the limit.
    if (formed.size() + 1 > kHttpMaxUrl)
        return false;
    url->clear();
    for (char c : formed) {
        if (c == ' ')
            *url += "%20";
        else
            *url += c;
    }
    return true;
}

// A reply growing in a handle whose size doubles, cut to what arrived at
// the end.
struct Reply {
    Handle handle = nullptr;
    // Bytes really held; the handle's own size is the capacity and is usually larger until Finish
    // trims it.
    Size used = 0;
    bool failed = false;
    FILE *file = nullptr; // when set, the bytes go there instead
    int64_t written = 0;
};

// Stores one piece in the file or at the end of the handle. A failure sets `failed`, which stays
// set, so Perform rejects the reply whatever the transport reports.
bool Append(Reply *r, const void *bytes, size_t n)
{
    if (r->file) {
        if (fwrite(bytes, 1, n, r->file) != n) {
            r->failed = true;
            return false;
        }
        r->written += (int64_t)n;
        return true;
    }
    const Size needed = r->used + (Size)n;
    Size capacity = GetHandleSize(r->handle);
    if (needed > capacity) {
        // Doubling keeps the number of resizes low for many small pieces. From an empty handle,
        // 5000 needed bytes take the capacity to 4096 and then to 8192.
        while (capacity < needed)
            capacity = capacity < 4096 ? 4096 : capacity * 2;
        SetHandleSize(r->handle, capacity);
        if (MemError() != 0 || GetHandleSize(r->handle) < needed) {
            r->failed = true;
            return false;
        }
    }
    // The handle is dereferenced only after the resize, because growing it may have moved the
    // block.
    memcpy(*r->handle + r->used, bytes, n);
    r->used = needed;
    return true;
}

// Returns size when the piece was taken, or 0 when storing failed or the display asked to stop. A
// stop by the user leaves `failed` clear, which keeps it apart from a write error.
size_t WriteReply(const void *bytes, size_t size, void *user)
{
    Reply *r = static_cast<Reply *>(user);
    if (!Append(r, bytes, size))
        return 0;
    if (gCallbacks.statusDisplay) {
        char number[64] = "", unit[16] = "";
        const double total = r->file ? (double)r->written : (double)r->used;
        if (gCallbacks.sizeFormatter)
            gCallbacks.sizeFormatter(number, unit, (float)total);
        // An installed formatter may fill its buffers to the last byte, so both are closed by
        // force before they are printed.
        number[sizeof number - 1] = unit[sizeof unit - 1] = 0;
        char joined[96];
        snprintf(joined, sizeof joined, "%s %s", number, unit);
        if (ShowStatus(kHttpStatusTransmitted, joined))
            return 0;
    }
    return size;
}

int32_t RelayProgress(int64_t received, int64_t sent, void *)
{
    // One count is reported for both directions: the larger of the two, so a long upload shows
    // movement before any reply arrives.
    return gCallbacks.progress ? gCallbacks.progress(received > sent ? received : sent) : 0;
}

void CollectCookie(const char *name, const char *value, std::string *text)
{
    *text += name;
    *text += "=";
    *text += value;
    *text += ";";
}

struct Options {
    // Borrowed from the caller's handle, which must not be resized or released until the request
    // has ended.
    const void *body = nullptr;
    size_t bodySize = 0;
    bool progress = false;
    int16_t timeout = 0;
    const char *cookie = nullptr;
    Handle cookiesOut = nullptr;
};

// What the transport's procedures share during one request.
struct Transfer {
    Reply *reply;
    std::string cookies;
};

size_t WriteRelay(const void *bytes, size_t size, void *user)
{
    return WriteReply(bytes, size, static_cast<Transfer *>(user)->reply);
}

void CookieRelay(const char *name, const char *value, void *user)
{
    CollectCookie(name, value, &static_cast<Transfer *>(user)->cookies);
}

// Runs one request into `reply`; true when a 2xx answer arrived whole.
bool Perform(const std::string &url, const Options &o, Reply *reply)
{
    Transfer t = {reply, std::string()};
    WinterSysHttpRequest request = {};
    request.url = url.c_str();
    request.body = o.body;
    request.bodySize = o.bodySize;
    request.cookie = o.cookie;
    request.timeoutSeconds = o.timeout;
    request.connectSeconds = gConnectSeconds;
    request.stallSeconds = gStallSeconds;
    request.write = WriteRelay;
    request.progress = o.progress && gCallbacks.progress ? RelayProgress : nullptr;
    request.cookies = o.cookiesOut ? CookieRelay : nullptr;
    request.user = &t;
    int32_t status = 0;
    const int32_t result = WinterSysHttpTransfer(&request, &status);
    // The cookie text, such as "a=1;b=2;", is appended with its zero even if the request failed
    // after starting. Without any cookie a single zero byte is added.
    if (o.cookiesOut && result != kWinterSysHttpNoTransfer)
        PtrAndHandMem(t.cookies.c_str(), o.cookiesOut, (Size)t.cookies.size() + 1);
    return result == kWinterSysHttpDone && !reply->failed;
}

// Takes over the reply's handle: it is either returned to the caller, who then owns it, or
// disposed of here. An empty reply counts as a failure and gives null.
Handle Finish(Reply *reply, bool ok, bool terminate)
{
    if (!ok || reply->used == 0) {
        DisposeHandle(reply->handle);
        return nullptr;
    }
    if (terminate) {
        const char zero = 0;
        if (!Append(reply, &zero, 1)) {
            DisposeHandle(reply->handle);
            return nullptr;
        }
    }
    // Gives back the spare room left by doubling. A reply of 5000 bytes held in 8192 ends as 5000,
    // or as 5001 when a closing zero was asked for.
    SetHandleSize(reply->handle, reply->used);
    return reply->handle;
}

Handle Request(const char *host, const char *path, bool keepScheme, const Options &o, bool terminate, int16_t before)
{
    std::string url;
    if (!FormUrl(host, path, keepScheme, &url))
        return nullptr;
    Reply reply;
    reply.handle = NewHandleMem(0, kTagReply);
    if (!reply.handle)
        return nullptr;
    ShowStatus(before, nullptr);
    if (before == kHttpStatusConnecting)
        ShowStatus(kHttpStatusConnected, nullptr);
    const bool ok = Perform(url, o, &reply);
    return Finish(&reply, ok, terminate);
}

// Posts: the body gains its zero byte and is sent without it.
bool PrepareBody(Handle body, Options *o)
{
    if (!body)
        return false;
    const char zero = 0;
    if (!TeloAppendPtrToHandle(&zero, body, 1))
        return false;
    // Read after the append, which may have moved the block. The caller's handle keeps the extra
    // byte: a body of 10 bytes becomes 11, and 10 are sent.
    o->body = *body;
    o->bodySize = (size_t)GetHandleSize(body) - 1;
    return true;
}

} // namespace

extern "C" {

void HttpSetCallbacks(void *progress, void *statusText, void *, void *statusDisplay, void *sizeFormatter, void *spare)
{
    SetSlot<HttpProgressProc>(gCallbacks.progress, progress, nullptr);
    SetSlot<HttpStatusTextProc>(gCallbacks.statusText, statusText, HttpStatusText);
    SetSlot<HttpStatusDisplayProc>(gCallbacks.statusDisplay, statusDisplay, HttpDefaultStatusDisplay);
    SetSlot<HttpSizeFormatterProc>(gCallbacks.sizeFormatter, sizeFormatter, HttpFormatSize);
    SetSlot<HttpNotifyProc>(gCallbacks.spare, spare, NoNotify);
}

void HttpGetCallbacks(HttpCallbackTable *table)
{
    if (table)
        *table = gCallbacks;
}

void HttpSetTimeLimits(int32_t connectSeconds, int32_t stallSeconds)
{
    // Negative limits are stored as 0 before they reach the transport.
    gConnectSeconds = connectSeconds < 0 ? 0 : connectSeconds;
    gStallSeconds = stallSeconds < 0 ? 0 : stallSeconds;
}

// The caller owns the returned handle. Null stands for a bad URL, a lack of memory, a failed
// transfer and an empty reply alike.
Handle HttpGet(const char *host, const char *path, Boolean wantProgress, int16_t timeoutSeconds, Boolean terminate,
               const char *cookie, Handle cookiesOut)
{
    Options o;
    o.progress = wantProgress;
    o.timeout = timeoutSeconds;
    o.cookie = cookie;
    o.cookiesOut = cookiesOut;
    return Request(host, path, true, o, terminate, kHttpStatusConnected);
}

int16_t HttpGetFile(const char *host, const char *path, Boolean wantProgress, int32_t, const char *filePath, int32_t,
                    const char *cookie, Handle cookiesOut)
{
    if (!filePath || !*filePath)
        return kHttpFileError;
    std::string url;
    // The URL is formed before the file is opened, so a refused one creates nothing on disk.
    if (!FormUrl(host, path, true, &url))
        return kHttpNoReply;
    // The reply goes to a file beside the target, which it replaces only
    // once it has come whole: a cut transfer leaves no partial file and the
    // old file as it was.
    const std::string partial = std::string(filePath) + ".part";
    FILE *f = OuvreFichier(partial.c_str(), "wb");
    if (!f)
        return kHttpFileError;
    Reply reply;
    reply.file = f;
    Options o;
    o.progress = wantProgress;
    o.cookie = cookie;
    o.cookiesOut = cookiesOut;
    ShowStatus(kHttpStatusConnected, nullptr);
    const bool ok = Perform(url, o, &reply);
    const bool writeFailed = reply.failed;
    const bool closed = fflush(f) == 0 && !ferror(f);
    // fclose stands first in the test so that the file is closed even when the flush failed.
    // Buffered data may meet a full disk only here, so success cannot be decided earlier.
    const bool flushed = fclose(f) == 0 && closed;
    // The target is replaced only after a complete transfer, a good close and at least one byte.
    if (ok && flushed && reply.written > 0 && rename(partial.c_str(), filePath) == 0)
        return 0;
    remove(partial.c_str());
    // A file error means that a write, the final flush or the rename failed. A transfer that broke
    // off, or one that brought no bytes, is reported as no reply.
    return (writeFailed || (ok && !flushed) || (ok && reply.written > 0)) ? kHttpFileError : kHttpNoReply;
}

Handle HttpPost(const char *host, const char *path, Handle body, Boolean wantProgress, int16_t timeoutSeconds,
                Boolean terminate, const char *cookie, Handle cookiesOut)
{
    Options o;
    if (!PrepareBody(body, &o))
        return nullptr;
    o.progress = wantProgress;
    o.timeout = timeoutSeconds;
    o.cookie = cookie;
    o.cookiesOut = cookiesOut;
    return Request(host, path, false, o, terminate, kHttpStatusConnecting);
}

int16_t HttpPostNoReply(const char *host, const char *path, Handle body, int16_t timeoutSeconds)
{
    Options o;
    if (!PrepareBody(body, &o))
        return kHttpFileError;
    o.timeout = timeoutSeconds;
    Handle reply = Request(host, path, false, o, false, kHttpStatusConnecting);
    if (!reply)
        return kHttpFileError;
    DisposeHandle(reply);
    return 0;
}

void HttpGetURL(const char *url, char *buffer, int32_t bufferSize)
{
    if (!url || !buffer || bufferSize < 1 || strlen(url) + 1 > kHttpMaxWholeUrl)
        return;
    if (strncmp(url, "http://", 7) == 0)
        url += 7;
    const char *slash = strchr(url, '/');
    const std::string host = slash ? std::string(url, (size_t)(slash - url)) : std::string(url);
    Handle reply = HttpGet(host.c_str(), slash ? slash + 1 : "", false, 0, false, nullptr, nullptr);
    // On any failure the buffer keeps its former content, so the caller should set it beforehand.
    if (!reply)
        return;
    Size n = GetHandleSize(reply);
    // A longer reply is cut to leave room for the zero: a buffer of 10 receives at most 9 bytes.
    if (n > bufferSize - 1)
        n = bufferSize - 1;
    memcpy(buffer, *reply, (size_t)n);
    buffer[n] = 0;
    DisposeHandle(reply);
}

const char *HttpStatusText(int16_t code)
{
    switch (code) {
    case kHttpStatusTransmitted: return "Transmitted: %s";
    case kHttpStatusConnecting: return "Connection in progress";
    case kHttpStatusConnected: return "Connected";
    case kHttpStatusClosing: return "Closing connection";
    default: return "Unknown status";
    }
}

// Picks the first unit whose upper bound exceeds the count, so the table must stay in ascending
// order: 1536 passes the first row, fits the second and gives "1.50" and "kB". Counts beyond the
// table use "tB". The number buffer needs 32 bytes and the unit buffer 3.
void HttpFormatSize(char *numberText, char *unitText, float bytes)
{
    if (!numberText || !unitText)
        return;
    static const struct {
        double below, unit;
        const char *name;
    } kUnits[] = {{1024.0, 1.0, "B"},
                  {1048576.0, 1024.0, "kB"},
                  {1073741824.0, 1048576.0, "mB"},
                  {1099511627776.0, 1073741824.0, "gB"}};
    // A size of zero or less is shown as dashes with an empty unit.
    if (bytes <= 0) {
        strcpy(numberText, "---");
        unitText[0] = 0;
        return;
    }
    double unit = 1099511627776.0;
    const char *name = "tB";
    for (const auto &u : kUnits)
        if ((double)bytes < u.below) {
            unit = u.unit;
            name = u.name;
            break;
        }
    snprintf(numberText, 32, "%.2f", (double)bytes / unit);
    strcpy(unitText, name);
}

} // extern "C"
