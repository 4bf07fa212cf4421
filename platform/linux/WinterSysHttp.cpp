// The HTTP transport over libcurl's easy interface (see the header).
#include "WinterSysHttp.h"

#include <curl/curl.h>

#include <new>
#include <pthread.h>
#include <string.h>

namespace {

pthread_once_t gInit = PTHREAD_ONCE_INIT;

void InitCurl(void) { curl_global_init(CURL_GLOBAL_ALL); }

struct Transfer {
    const WinterSysHttpRequest *request;
};

size_t WriteRelay(char *bytes, size_t size, size_t count, void *user)
{
    const Transfer *t = static_cast<const Transfer *>(user);
    const size_t n = size * count;
    if (n == 0)
        return 0;
    return t->request->write ? t->request->write(bytes, n, t->request->user) : n;
}

int ProgressRelay(void *user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
{
    const Transfer *t = static_cast<const Transfer *>(user);
    return t->request->progress(received, sent, t->request->user) ? 1 : 0;
}

// A line of libcurl's cookie list: seven fields separated by tabs, the
// sixth the name and the seventh the value. Other lines are skipped.
void ReportCookie(const char *line, const WinterSysHttpRequest *request)
{
    const char *fields[7];
    int n = 0;
    fields[n++] = line;
    for (const char *c = line; *c && n < 7; c++)
        if (*c == '\t')
            fields[n++] = c + 1;
    if (n < 7)
        return;
    const size_t nameLength = (size_t)(fields[6] - 1 - fields[5]);
    char *name = new (std::nothrow) char[nameLength + 1];
    if (!name)
        return;
    memcpy(name, fields[5], nameLength);
    name[nameLength] = 0;
    request->cookies(name, fields[6], request->user);
    delete[] name;
}

} // namespace

extern "C" int32_t WinterSysHttpTransfer(const WinterSysHttpRequest *request, int32_t *status)
{
    if (status)
        *status = 0;
    if (!request || !request->url)
        return kWinterSysHttpNoTransfer;
    pthread_once(&gInit, InitCurl);
    CURL *curl = curl_easy_init();
    if (!curl)
        return kWinterSysHttpNoTransfer;
    Transfer t = {request};
    curl_easy_setopt(curl, CURLOPT_URL, request->url);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Only the web's own schemes: a URL that names a file or another
    // protocol is no request.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (request->progress) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ProgressRelay);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    } else {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    }
    if (request->timeoutSeconds > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, (long)request->timeoutSeconds);
    if (request->connectSeconds > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, (long)request->connectSeconds);
    if (request->stallSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, (long)request->stallSeconds);
    }
    // An answer outside 2xx hands over no body: an error page is no reply.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteRelay);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // The cookie engine on, no file read: the cookies the server sets can
    // be listed once the transfer ends.
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    if (request->body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request->body);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)request->bodySize);
    }
    if (request->cookie)
        curl_easy_setopt(curl, CURLOPT_COOKIE, request->cookie);
    const CURLcode code = curl_easy_perform(curl);
    long http = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
    if (status)
        *status = (int32_t)http;
    if (request->cookies) {
        struct curl_slist *list = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &list) == CURLE_OK) {
            for (struct curl_slist *l = list; l; l = l->next)
                if (l->data)
                    ReportCookie(l->data, request);
            curl_slist_free_all(list);
        }
    }
    curl_easy_cleanup(curl);
    if (code != CURLE_OK)
        return kWinterSysHttpFailed;
    if (http < 200 || http > 299)
        return kWinterSysHttpRefused;
    return kWinterSysHttpDone;
}
