// Folders, documents and system queries. The desktop opener is started
// from an argument vector by the platform layer; no text reaches a shell.
#include "Folders.h"

#include "Memory.h"
#include "Paths.h"
#include "WinterSysDefaults.h"
#include "WinterSysFiles.h"
#include "WinterSysStartup.h"

#include <cstdio>
#include <cstring>

extern "C" {
// Answers folder and system queries, builds and creates paths, and passes documents and folders to
// the desktop through the platform layer. This pointer is the application's hook, which Gestalt
// calls for selectors outside its own table and which may stay null. The portable state is shared:
// TeloCheckPortable sets it from a marker file or the device, and TeloSetPortable can override it
// afterwards. Making a folder path moves the current folder as it goes and then returns to the
// remembered one.
TeloGestaltProc TeloTraiteGestalt;
}

static const int kPathBuffer = 1024;
// Holds the portable marker file's text: at most 1022 bytes and a NUL.
static char gPortableText[1024];
static Boolean gPortable;
static Boolean gAntiAliased;
static int16_t gAntiAliasedMinimum = 1;

extern "C" OSErr FindFolder(int16_t volume, OSType folderType, Boolean create, int16_t *foundVolume, int32_t *foundFolder)
{
    return SystemDependantFindFolder(volume, folderType, create ? 1 : 0, foundVolume, foundFolder);
}

extern "C" int TeloGetSystemLanguageCode(char *code) { return SystemDependantGetOSLanguage(code); }

extern "C" OSErr Gestalt(OSType selector, int32_t *answer)
{
    int32_t value;
    switch (selector) {
    case 1:
    case 2: value = 1; break;
    case 3: value = 10; break;
    case TELO_FOURCC('a', 'p', 'p', 'r'): value = 1; break;
    case TELO_FOURCC('a', 'p', 'v', 'r'): value = 512; break;
    case TELO_FOURCC('c', 'b', 'o', 'n'): value = 320; break;
    case TELO_FOURCC('d', 'r', 'a', 'g'): value = 0; break;
    case TELO_FOURCC('e', 'v', 'n', 't'): value = 1; break;
    case TELO_FOURCC('q', 'd', 't', 'f'): value = 4; break;
    case TELO_FOURCC('s', 'y', 's', 'v'): value = 0x999; break;
    default:
        // The hook receives the caller's pointer as it came, so it must cope with a null answer
        // itself. Without a hook, *answer is left untouched and the error is returned.
        if (TeloTraiteGestalt)
            return TeloTraiteGestalt(selector, answer);
        return (OSErr)gestaltUndefSelectorErr;
    }
    if (answer)
        *answer = value;
    return noErr;
}

// A relative path is taken from the folder current at the call, so each
// level is made in its real parent whatever folder the walk made current.
extern "C" Boolean TeloRecursiveMkDir(const char *path)
{
    if (!path || !*path)
        return 0;
    int32_t remembered = 0;
    // The walk below changes the current folder at each level, so the present one is remembered
    // here and restored at the end, also when a level could not be made.
    TeloGetVol(nullptr, &remembered);
    char full[kPathBuffer * 2];
    size_t start;
    if (path[0] && path[1] == ':') {
        char drive[4] = {path[0], ':', '/', 0};
        if (SetVol(drive, 0) != noErr)
            return 0;
        snprintf(full, sizeof full, "%s", path);
        start = 3;
    } else if (path[0] == '/' && path[1] == '/' && path[2] && path[2] != '/') {
        snprintf(full, sizeof full, "%s", path);
        const char *server = strchr(path + 2, '/');
        // The server name is not a folder to create, so the walk starts after the slash that ends
        // it: for "//srv/a/b" start is 6, the first letter of "a".
        start = server ? (size_t)(server - path) + 1 : strlen(path);
    } else if (path[0] == '/' && path[1] == '/') {
        snprintf(full, sizeof full, "%s", path);
        start = 3 <= strlen(path) ? 3 : strlen(path);
    } else if (path[0] == '/') {
        snprintf(full, sizeof full, "%s", path);
        start = 1;
    } else {
        char cwd[kPathBuffer];
        if (!TeloGetCurrentDir(cwd, sizeof cwd))
            return 0;
        // The two parts are joined with no separator, so the current folder must come back ending
        // in a slash. A result that does not fit is refused, as a cut path would name another
        // folder.
        if (snprintf(full, sizeof full, "%s%s", cwd, path) >= (int)sizeof full)
            return 0;
        start = strlen(cwd);
    }
    bool ok = true;
    size_t n = strlen(full);
    // Running to i == n handles a last level without a closing slash. "/a/b" is cut at 2 and at 4,
    // which visits "/a" and then "/a/b".
    for (size_t i = start; i <= n && ok; i++) {
        if (i < n && full[i] != '/')
            continue;
        // A slash right after another one ends no new level, so doubled and trailing slashes are
        // skipped.
        if (i > 0 && full[i - 1] == '/')
            continue;
        char c = full[i];
        full[i] = 0;
        // Making the folder current doubles as the test that it exists. Only if that fails is it
        // created, and it must then be enterable for the walk to go on.
        if (SetVol(full, 0) != noErr) {
            ok = SystemDependant_mkdir(full) == 0 && SetVol(full, 0) == noErr;
        }
        full[i] = c;
    }
    if (remembered)
        FixeVolPath(0, remembered);
    return ok;
}

// Appends one component with a slash on both sides and returns the address of the closing zero:
// "/Data" and "x" give "/Data/x/". An empty component adds no second slash, and an empty path
// gains a leading one. The buffer must have room for the component, two slashes and the zero.
extern "C" char *TeloAddPath(char *path, const char *component)
{
    size_t n = strlen(path);
    if (n == 0 || path[n - 1] != '/')
        path[n++] = '/';
    strcpy(path + n, component);
    n += strlen(component);
    if (n == 0 || path[n - 1] != '/')
        path[n++] = '/';
    path[n] = 0;
    return path + n;
}

extern "C" Boolean TeloIsOnUSBKey(void)
{
    char folder[kPathBuffer];
    SystemDependantGetApplicationExePath(folder);
    return SystemDependantIsOnPortableDevice(folder);
}

// The presence of the file is enough to set the portable flag, even when its text is empty. The
// cast to unsigned char in the trimming keeps bytes of 128 and above, which could otherwise
// compare as negative and be cut.
static bool ReadPortableMarker(const char *path)
{
    FILE *f = Telofopen(path, "rb");
    if (!f)
        return false;
    size_t n = fread(gPortableText, 1, 1022, f);
    fclose(f);
    gPortableText[n] = 0;
    // Cut after the last character above 32: line ends and trailing
    // blanks of the marker are not part of its text.
    while (n > 0 && (unsigned char)gPortableText[n - 1] <= 32)
        gPortableText[--n] = 0;
    gPortable = 1;
    return true;
}

extern "C" void TeloCheckPortable(void)
{
    char folder[kPathBuffer];
    SystemDependantGetApplicationExePath(folder);
    char path[kPathBuffer + 32];
    // The marker name is added directly, so the folder has to end in a slash. The order matters:
    // the program's own folder wins over its Data folder, and the device is asked only when
    // neither holds a marker.
    snprintf(path, sizeof path, "%sportable.txt", folder);
    if (ReadPortableMarker(path))
        return;
    snprintf(path, sizeof path, "%sData%cportable.txt", folder, '/');
    if (ReadPortableMarker(path))
        return;
    gPortable = SystemDependantIsOnPortableDevice(folder);
}

// Returns the former flag so that a caller can put it back. The marker text is not touched.
extern "C" Boolean TeloSetPortable(Boolean flag)
{
    Boolean previous = gPortable;
    gPortable = flag;
    return previous;
}
extern "C" Boolean TeloGetPortable(void) { return gPortable; }
extern "C" const char *TeloGetPortableText(void) { return gPortableText; }

extern "C" Boolean TeloOpenDocumentWithApplication(const char *document, const char *application)
{
    return SystemDependantOpenDocumentWithApplication(document, application);
}

extern "C" Boolean TeloOpenDocumentFromExtension(const char *document, const char *extension)
{
    return SystemDependantOpenDocumentFromExtension(document, extension);
}

extern "C" Boolean TeloOpenDocument(const char *path)
{
    const char *ext = "";
    size_t n = strlen(path);
    // Searches from the end, so "a.tar.gz" gives "gz". Index 0 is never examined, so a name that
    // merely starts with a dot, such as ".profile", has no extension.
    for (size_t i = n; i-- > 1;)
        if (path[i] == '.') {
            ext = path + i + 1;
            break;
        }
    return TeloOpenDocumentFromExtension(path, ext);
}

extern "C" Boolean TeloOpenFolder(const char *folder, const char *, int32_t)
{
    return SystemDependantShellOpen(folder);
}

extern "C" Boolean TeloShowInFolder(const char *path)
{
    size_t n = strlen(path);
    if (n == 0 || path[n - 1] == '/')
        return SystemDependantShellOpen(path);
    const char *slash = strrchr(path, '/');
    // Keeps the last slash: "/a/b.txt" gives 3 and the folder "/a/". The block has one more byte
    // for the zero and is released once the opener has returned.
    size_t keep = slash ? (size_t)(slash - path) + 1 : 0;
    Ptr folder = NewPtrMem((Size)keep + 1, TELO_FOURCC('t', 'r', 'c', 'd'));
    if (!folder)
        return 0;
    memcpy(folder, path, keep);
    folder[keep] = 0;
    Boolean started = SystemDependantShellOpen(folder);
    DisposePtrMem(folder);
    return started;
}

// A new name without a folder stays in the file's own folder.
extern "C" OSErr Rename(const char *path, int16_t, const char *newName)
{
    char target[kPathBuffer * 2];
    const char *slash = strrchr(path, '/');
    // "/a/old" with the new name "new" becomes "/a/new", while a new name containing a slash is
    // used as given. Whatever the cause, a failed rename is reported as fnfErr.
    if (!strchr(newName, '/') && slash)
        snprintf(target, sizeof target, "%.*s%s", (int)(slash - path + 1), path, newName);
    else
        snprintf(target, sizeof target, "%s", newName);
    return RenommeFichier(path, target) == 0 ? noErr : fnfErr;
}

extern "C" Boolean IsAntiAliasedTextEnabled(int16_t *minimumSize)
{
    if (minimumSize)
        *minimumSize = gAntiAliasedMinimum;
    return gAntiAliased;
}

extern "C" OSErr SetAntiAliasedTextEnabled(Boolean on, int16_t minimumSize)
{
    gAntiAliased = on;
    gAntiAliasedMinimum = minimumSize;
    return noErr;
}
