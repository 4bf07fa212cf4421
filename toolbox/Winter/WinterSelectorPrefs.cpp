// The selector settings file's place.
#include "WinterSelectorPrefs.h"

#include "Folders.h"
#include "Memory.h"
#include "Paths.h"

#include <stdio.h>
#include <string.h>

static const char kPrefFileName[] = "WteloFileSelector.pref";
static const OSType kTagPath = TELO_FOURCC('p', 'a', 't', 'h');

// The application's path, in a block of its own; null for the default.
static Ptr gForcedPath;

extern "C" void SetSelectorPrefPath(const char *path)
{
    if (gForcedPath)
        DisposePtrMem(gForcedPath);
    gForcedPath = nullptr;
    if (!path || !*path)
        return;
    const size_t n = strlen(path) + 1;
    gForcedPath = NewPtrMem((Size)n, kTagPath);
    if (gForcedPath)
        memcpy(gForcedPath, path, n);
}

extern "C" Boolean GetSelectorPrefPath(char *buffer, size_t size)
{
    if (!buffer || size == 0)
        return false;
    buffer[0] = 0;
    char path[kTeloMaxFolderPath + sizeof kPrefFileName + 2];
    const char *answer = gForcedPath;
    if (!answer) {
        int16_t volume = 0;
        int32_t folder = 0;
        char name[kTeloMaxFolderPath + 1] = "";
        if (FindFolder(kUserDomain, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &volume, &folder) == noErr &&
            TeloGetNomChemin(folder, name) && name[0]) {
            const size_t n = strlen(name);
            snprintf(path, sizeof path, "%s%s%s", name, name[n - 1] == '/' ? "" : "/", kPrefFileName);
        } else {
            snprintf(path, sizeof path, "%s", kPrefFileName);
        }
        answer = path;
    }
    const size_t n = strlen(answer);
    if (n >= size)
        return false;
    memcpy(buffer, answer, n + 1);
    return true;
}
