// The toolbox preference file. The file is small; every lookup reads it
// from the start and every update rewrites it whole.
#include "WinterSysPrefs.h"

#include "Memory.h"
#include "Paths.h"
#include "WinterSysFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char kPrefFileName[] = "wtelo.ini";
// Longest line kept; the rest of a longer line is read as the next line.
static const int kPrefLineMax = 2046;

static char gPrefPath[1024 + sizeof kPrefFileName + 1];
static bool gPrefInitialised;

extern "C" void SystemDependantInitPref(void)
{
    if (gPrefInitialised)
        return;
    gPrefInitialised = true;
    int16_t vol = 0;
    int32_t folder = 0;
    char path[1024] = "";
    if (SystemDependantFindFolder(0, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &vol, &folder) == noErr)
        TeloGetNomChemin(folder, path);
    size_t n = strlen(path);
    if (n > 0 && path[n - 1] != '/')
        strcat(path, "/");
    snprintf(gPrefPath, sizeof gPrefPath, "%s%s", path, kPrefFileName);
}

// Reads the next line into `line` (kPrefLineMax bytes and a NUL); false at
// the end of the file.
static bool ReadPrefLine(FILE *f, char *line)
{
    int c;
    while ((c = getc(f)) != EOF && c < 33) {
    }
    if (c == EOF)
        return false;
    int n = 0;
    while (c != EOF && c != '\r' && c != '\n') {
        line[n++] = (char)c;
        if (n == kPrefLineMax)
            break;
        c = getc(f);
    }
    line[n] = 0;
    return true;
}

static bool MakePrefix(const char *section, const char *key, char *prefix, size_t size)
{
    return snprintf(prefix, size, "%s|%s=", section, key) < (int)size;
}

static void CopyBounded(char *out, const char *text, int32_t outSize)
{
    if (outSize <= 0)
        return;
    size_t n = strlen(text);
    if ((int32_t)n > outSize - 1)
        n = outSize - 1;
    memcpy(out, text, n);
    out[n] = 0;
}

extern "C" int32_t SystemDependantGetPrefString(const char *section, const char *key, const char *defaultValue, char *out, int32_t outSize)
{
    if (!out || outSize <= 0)
        return 0;
    char prefix[kPrefLineMax + 2];
    FILE *f = (gPrefPath[0] && MakePrefix(section, key, prefix, sizeof prefix)) ? fopen(gPrefPath, "rb") : nullptr;
    if (f) {
        size_t pn = strlen(prefix);
        char line[kPrefLineMax + 1];
        while (ReadPrefLine(f, line))
            if (strncmp(line, prefix, pn) == 0) {
                fclose(f);
                CopyBounded(out, line + pn, outSize);
                return (int32_t)strlen(out);
            }
        fclose(f);
    }
    CopyBounded(out, defaultValue ? defaultValue : "", outSize);
    return (int32_t)strlen(out);
}

extern "C" int32_t SystemDependantGetPrefInt(const char *section, const char *key, int32_t defaultValue)
{
    char def[16];
    snprintf(def, sizeof def, "%d", (int)defaultValue);
    char value[1023];
    SystemDependantGetPrefString(section, key, def, value, sizeof value);
    return (int32_t)strtol(value, nullptr, 10);
}

// Writes the new contents beside the file and renames them over it.
static bool ReplacePrefFile(const char *data, size_t n)
{
    char tmp[sizeof gPrefPath + 32];
    FILE *f = WinterSysBeginReplaceFile(gPrefPath, tmp, sizeof tmp);
    if (!f)
        return false;
    return WinterSysEndReplaceFile(f, tmp, gPrefPath, fwrite(data, 1, n, f) == n);
}

// Whether the file's bytes are exactly data.
static bool FileHolds(const char *path, const char *data, size_t n)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    char buf[4096];
    size_t at = 0, got;
    bool same = true;
    while (same && (got = fread(buf, 1, sizeof buf, f)) > 0) {
        same = at + got <= n && memcmp(buf, data + at, got) == 0;
        at += got;
    }
    same = same && !ferror(f) && at == n;
    fclose(f);
    return same;
}

extern "C" int SystemDependantSetPrefString(const char *section, const char *key, const char *value)
{
    char prefix[kPrefLineMax + 2];
    if (!gPrefPath[0] || !section || !key || !MakePrefix(section, key, prefix, sizeof prefix))
        return 0;
    size_t pn = strlen(prefix);
    size_t entryLen = pn + strlen(value ? value : "");
    char *entry = (char *)NewPtrMem((Size)entryLen + 2, TELO_FOURCC('w', 'i', 'n', 't'));
    Handle h = NewHandleMem(0, TELO_FOURCC('w', 'i', 'n', 't'));
    if (!entry || !h) {
        if (entry)
            DisposePtrMem(entry);
        if (h)
            DisposeHandleMem(h);
        return 0;
    }
    snprintf(entry, entryLen + 2, "%s%s\n", prefix, value ? value : "");
    bool replaced = false, ok = true;
    FILE *f = fopen(gPrefPath, "rb");
    if (f) {
        char line[kPrefLineMax + 2];
        while (ok && ReadPrefLine(f, line)) {
            if (strncmp(line, prefix, pn) == 0) {
                replaced = true;
                ok = TeloAppendPtrToHandle(entry, h, (Size)entryLen + 1);
            } else {
                strcat(line, "\n");
                ok = TeloAppendPtrToHandle(line, h, (Size)strlen(line));
            }
        }
        if (ferror(f))
            ok = false;
        fclose(f);
    }
    if (ok && !replaced)
        ok = TeloAppendPtrToHandle(entry, h, (Size)entryLen + 1);
    // The program sets most of its preferences again at every start, to
    // the values they have: a file that already holds exactly these bytes
    // is left as it is rather than written and synced again.
    if (ok && !FileHolds(gPrefPath, *h, (size_t)GetTailleHandle(h)))
        ok = ReplacePrefFile(*h, (size_t)GetTailleHandle(h));
    DisposePtrMem(entry);
    DisposeHandleMem(h);
    return ok ? 1 : 0;
}
