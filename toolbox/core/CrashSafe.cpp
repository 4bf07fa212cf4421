// The crash-safe mark and the error list live in the preferences folder as
// text; every file failure is silent, the work then goes on unprotected.
// The in-memory list ('erlt' or 'Fela') exists between the outermost
// TeloCrashSafeStart and TeloCrashSafeEnd. Main thread only.
#include "CrashSafe.h"

#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "WindowSettings.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const int kSlot = 1;
const OSType kTagLoaded = TELO_FOURCC('e', 'r', 'l', 't');
const OSType kTagStarted = TELO_FOURCC('F', 'e', 'l', 'a');

Handle gList;
int32_t gNesting;

bool PrefsFolder(char *out, size_t size)
{
    int16_t vol = 0;
    int32_t folder = 0;
    char path[1100];
    if (FindFolder(0, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &vol, &folder) != noErr || !TeloGetNomChemin(folder, path))
        return false;
    return (size_t)snprintf(out, size, "%s", path) < size;
}

bool CrashSafePath(char *out, size_t size)
{
    char folder[1100];
    if (!PrefsFolder(folder, sizeof folder))
        return false;
    const char *app = LMGetCurApName();
    return (size_t)snprintf(out, size, "%sTeloCrashSafe-%d-%s.txt", folder, kSlot, app ? app : "") < size;
}

bool ErrorListPath(char *out, size_t size)
{
    char folder[1100];
    if (!PrefsFolder(folder, sizeof folder))
        return false;
    return (size_t)snprintf(out, size, "%sTeloErrorList-%d.txt", folder, kSlot) < size;
}

int32_t Count(void) { return gList ? (int32_t)(GetTailleHandle(gList) / (Size)sizeof(TeloErrorListEntry)) : 0; }

TeloErrorListEntry *Entries(void) { return gList ? (TeloErrorListEntry *)*gList : nullptr; }

// One entry from a line: leading blanks and control characters skipped, the
// entry ends at the first control character. A path too long for a record
// is no entry: it could never be matched whole.
bool ParseEntry(const char *line, TeloErrorListEntry *entry)
{
    const unsigned char *p = (const unsigned char *)line;
    while (*p && *p <= ' ')
        p++;
    if (*p != '"')
        return false;
    p++;
    const unsigned char *end = p;
    while (*end >= ' ' && *end != '"')
        end++;
    if (*end != '"')
        return false;
    size_t n = (size_t)(end - p);
    if (n > kTeloCrashSafeMaxPath)
        return false;
    memset(entry, 0, sizeof *entry);
    memcpy(entry->path, p, n);
    long long t = 0;
    // The number stops at the first control character like the entry does.
    char tail[64];
    size_t k = 0;
    for (const unsigned char *q = end + 1; *q >= ' ' && k + 1 < sizeof tail; q++)
        tail[k++] = (char)*q;
    tail[k] = 0;
    if (sscanf(tail, " %lld", &t) != 1)
        t = 0;
    entry->time = t;
    return true;
}

// The next line of a stream, whatever its length; false at the end.
bool ReadLine(FILE *f, char **line, size_t *cap)
{
    return getline(line, cap, f) >= 0;
}

bool Append(const TeloErrorListEntry &e)
{
    if (!gList) {
        gList = NewHandleMem(0, kTagStarted);
        if (!gList)
            return false;
    }
    return TeloAppendPtrToHandle(&e, gList, (Size)sizeof e);
}

int32_t Find(const char *path, int64_t time)
{
    int32_t n = Count();
    TeloErrorListEntry *e = Entries();
    for (int32_t i = 0; i < n; i++)
        if (e[i].time == time && strcmp(e[i].path, path) == 0)
            return i;
    return -1;
}

void LoadList(void)
{
    char path[1200];
    if (!ErrorListPath(path, sizeof path))
        return;
    FILE *f = Telofopen(path, "rb");
    if (!f)
        return;
    if (gList)
        DisposeHandleMem(gList);
    gList = NewHandleMem(0, kTagLoaded);
    char *line = nullptr;
    size_t cap = 0;
    int count = 0;
    if (gList && ReadLine(f, &line, &cap) && sscanf(line, "%d", &count) == 1 && count > 0) {
        TeloErrorListEntry e;
        while (ReadLine(f, &line, &cap))
            if (ParseEntry(line, &e))
                Append(e);
    }
    free(line);
    fclose(f);
}

// Written beside the list and renamed over it, so that a crash while
// writing keeps the previous list whole.
void WriteList(void)
{
    char path[1200], temp[1220];
    if (!ErrorListPath(path, sizeof path))
        return;
    snprintf(temp, sizeof temp, "%s.tmp", path);
    FILE *f = Telofopen(temp, "wb");
    if (!f)
        return;
    bool ok = fprintf(f, "%d\n", 1) > 0;
    int32_t n = Count();
    for (int32_t i = 0; ok && i < n; i++) {
        const TeloErrorListEntry &e = Entries()[i];
        ok = fprintf(f, "\"%s\" %lld\n", e.path, (long long)e.time) > 0;
    }
    ok = fclose(f) == 0 && ok;
    if (!ok || RenommeFichier(temp, path) != 0)
        SupprimeFichier(temp);
}

} // namespace

extern "C" {

void TeloCrashSafeStart(void)
{
    if (++gNesting == 1)
        LoadList();
    char path[1200];
    if (!CrashSafePath(path, sizeof path))
        return;
    FILE *f = Telofopen(path, "rb");
    if (!f)
        return;
    char *line = nullptr;
    size_t cap = 0;
    TeloErrorListEntry e;
    bool valid = ReadLine(f, &line, &cap) && ParseEntry(line, &e);
    free(line);
    fclose(f);
    if (valid) {
        if (Find(e.path, e.time) < 0)
            Append(e);
        WriteList();
    }
    SupprimeFichier(path);
}

void TeloCrashSafeEnd(void)
{
    if (--gNesting <= 0) {
        if (gList)
            DisposeHandleMem(gList);
        gList = nullptr;
        gNesting = 0;
    }
}

Boolean TeloIsInErrorList(const char *path)
{
    if (!path || !gList)
        return false;
    return Find(path, TeloGetFileTime(path)) >= 0;
}

void TeloCrashSafeMarkDoc(const char *path)
{
    if (!path)
        return;
    int64_t time = TeloGetFileTime(path);
    if (time < 0)
        time = 0;
    int32_t i = time != 0 ? Find(path, time) : -1;
    if (i >= 0) {
        int32_t n = Count();
        memmove(&Entries()[i], &Entries()[i + 1], (size_t)(n - i - 1) * sizeof(TeloErrorListEntry));
        RetailleHandle(gList, (Size)((n - 1) * (int32_t)sizeof(TeloErrorListEntry)));
        WriteList();
    }
    char mark[1200];
    if (!CrashSafePath(mark, sizeof mark))
        return;
    FILE *f = Telofopen(mark, "wb");
    if (!f)
        return;
    bool ok = fprintf(f, "\"%s\" %lld", path, (long long)time) > 0;
    if (fclose(f) != 0 || !ok)
        SupprimeFichier(mark);
}

void TeloCrashSafeClear(void)
{
    char path[1200];
    if (CrashSafePath(path, sizeof path))
        SupprimeFichier(path);
}

void TeloClearErrorList(void)
{
    char path[1200];
    if (ErrorListPath(path, sizeof path))
        SupprimeFichier(path);
    if (gList)
        RetailleHandle(gList, 0);
}

} // extern "C"
