// The settings record with its defaults and the stored executable path.
#include "WinterSysStartup.h"

#include "Memory.h"

#include <cstring>

extern "C" {

TeloSettingsRec teloSettings = {
    "Zelvor Application", "Zelvor Application - 64 bit", "zelvor-application",
    0, 0, 0, 0, 0, 640, 400, 0, 0, {0, 0, 0}, "",
};

} // extern "C"

// Replaced by each call, never freed otherwise.
static Ptr gAppFileName;

extern "C" const char *SystemDependantSetAppFileName(const char *path)
{
    if (!path)
        return gAppFileName;
    size_t n = strlen(path) + 1;
    Ptr copy = NewPtrMem((Size)n, TELO_FOURCC('a', 'p', 'p', 'n'));
    if (!copy)
        return gAppFileName;
    memcpy(copy, path, n);
    if (gAppFileName)
        DisposePtrMem(gAppFileName);
    gAppFileName = copy;
    return gAppFileName;
}

extern "C" int SystemDependantGetAppFileName(char *out)
{
    if (!gAppFileName) {
        out[0] = 0;
        return 0;
    }
    strcpy(out, gAppFileName);
    return 1;
}

extern "C" int SystemDependantGetApplicationExePath(char *out)
{
    if (!SystemDependantGetAppFileName(out))
        return 0;
    char *slash = strrchr(out, '/');
    if (strlen(out) > 1 && slash && slash != out)
        slash[1] = 0;
    return 1;
}
