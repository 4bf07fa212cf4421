// Volumes, folders and paths. The folder table only grows: a path once
// registered keeps its number for the life of the process, so numbers can
// be stored in records. Paths are compared exactly, case included: two
// folders whose names differ only in case are different folders here.
#include "Paths.h"

#include "CriticalSections.h"
#include "Diagnostics.h"
#include "Folders.h"
#include "Memory.h"
#include "WinterSysFiles.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

// Gives folder paths 1-based numbers in an append-only table, and uses those numbers to read,
// change, save and restore the process's current directory. PBHGetVol registers the current path
// and returns its number; PBHSetVol turns a number, a name or both into a path for the platform
// layer. Registering can move the pool that holds the paths, so code that copies a path out does
// so inside the file critical section. The remaining functions wrap file calls and split names.
static const OSType kTagPool = TELO_FOURCC('A', 'd', 'k', '1');
static const OSType kTagOffsets = TELO_FOURCC('A', 'd', 'k', '3');
static const OSType kTagStack = TELO_FOURCC('A', 'c', 'f', '1');
static const OSType kTagFile = TELO_FOURCC('T', '2', '7', '7');
// Room for the longest folder path and its NUL: 780 + 1 = 781 bytes.
static const int kPathBuffer = kTeloMaxFolderPath + 1;
// Seconds between 1904-01-01 and 1970-01-01.
static const uint32_t kMacEpochOffset = 2082844800u;

static char gSeparator = '/';
static char gSeparatorText[2] = "/";

extern "C" char SeparateurChemin(void) { return gSeparator; }
extern "C" const char *StrSeparateurChemin(void) { return gSeparatorText; }
// Both forms change together so that they agree. Here only SepareCheminEtNom splits on this value;
// the folder code tests for '/' literally.
extern "C" void InitSeparateurChemin(char separator)
{
    gSeparator = separator;
    gSeparatorText[0] = separator;
}

// ---------------------------------------------------------------------------
// Folder table

static Handle gPool;        // registered paths, each NUL-terminated
static Handle gOffsets;     // int32 pool offset of each path
static int32_t gCount;
static Handle gBuckets[256]; // int32 indexes into gOffsets

// Rotates the hash left by one bit, then mixes in each byte with bit 0x20 cleared. "/a" gives
// 0x0F, then 0x1E ^ 0x41 = 0x5F, and "/A" gives the same. Letters differing only in case therefore
// share a bucket, and the exact comparison in RegisterFolderPath tells them apart.
static uint8_t BucketOf(const char *path)
{
    uint8_t h = 0;
    for (const unsigned char *p = (const unsigned char *)path; *p; p++) {
        h = (uint8_t)((h << 1) | (h >> 7));
        h ^= (uint8_t)(*p & 0xDF);
    }
    return h;
}

// The index must be below gCount. The result points into the pool and may dangle once another path
// is registered.
static const char *PathAt(int32_t index)
{
    return *gPool + ((int32_t *)*gOffsets)[index];
}

// Caller holds critical section 4. A path gets its number only once the
// pool, its offset slot and its bucket all hold it; when memory runs short
// on the way the table keeps its count, and what was grown already is
// either given back or lies past the count, where no lookup reads it.
extern "C" int32_t RegisterFolderPath(const char *path)
{
    if (!path)
        return 0;
    uint8_t b = BucketOf(path);
    if (gBuckets[b]) {
        // A bucket is a bare array of 4-byte indexes, so its size gives the count.
        int32_t n = GetTailleHandle(gBuckets[b]) / 4;
        for (int32_t i = 0; i < n; i++) {
            int32_t index = ((int32_t *)*gBuckets[b])[i];
            if (index < gCount && strcmp(PathAt(index), path) == 0)
                return index + 1;
        }
    }
    if (!gPool && !(gPool = NewHandleMem(0, kTagPool)))
        return 0;
    if (!gOffsets && !(gOffsets = NewHandleMem(0, kTagOffsets)))
        return 0;
    if (!gBuckets[b] && !(gBuckets[b] = NewHandleMem(0, kTagPool)))
        return 0;
    // Keeps the slot array's byte size within a signed 32-bit value: the largest index let through
    // is 536870910, which needs 2147483644 bytes.
    if (gCount == INT32_MAX / 4)
        return 0;
    // The pool's size before the append is where the new path will start, and also the size to
    // shrink back to on failure. With "/" and "/tmp/" stored, the pool holds 2 + 6 = 8 bytes, so
    // the third path starts at 8.
    int32_t offset = GetTailleHandle(gPool);
    int32_t index = gCount;
    Size slots = (Size)(index + 1) * 4;
    if (!TeloAppendPtrToHandle(path, gPool, (Size)strlen(path) + 1))
        return 0;
    // An earlier attempt that failed at its bucket may have left this slot in place, so the array
    // grows only when it is short.
    if (GetTailleHandle(gOffsets) < slots)
        RetailleHandle(gOffsets, slots);
    if (GetTailleHandle(gOffsets) < slots || !TeloAppendPtrToHandle(&index, gBuckets[b], 4)) {
        RetailleHandle(gPool, offset);
        return 0;
    }
    ((int32_t *)*gOffsets)[index] = offset;
    gCount++;
    return gCount;
}

// Numbers outside 1..gCount, 0 included, give null. The pointer leads into the pool, so hold the
// critical section until the text has been used or copied.
extern "C" const char *TeloFindPathNameFromID(int32_t ref)
{
    if (ref < 1 || ref > gCount)
        return nullptr;
    return PathAt(ref - 1);
}

extern "C" Boolean TeloGetNomChemin(int32_t ref, char *buffer)
{
    StartFileCriticalSection();
    const char *p = TeloFindPathNameFromID(ref);
    if (p)
        strcpy(buffer, p);
    else
        buffer[0] = 0;
    EndFileCriticalSection();
    // Only the null test of p is used here; its text must not be read once the section has been
    // left.
    return p != nullptr;
}

// ---------------------------------------------------------------------------
// Current folder

extern "C" char *TeloGetCurrentDir(char *buffer, int32_t size)
{
    if (!SystemDependantGetCurrentDir(buffer, size))
        return nullptr;
    size_t n = strlen(buffer);
    // Folder paths end with '/', so an empty result becomes the root and other paths gain a
    // separator if it fits. "/tmp" needs a size of at least 6 to become "/tmp/"; the root "/" is
    // already complete.
    if (n == 0) {
        strcpy(buffer, "/");
    } else if (n >= 2 && buffer[n - 1] != '/' && (int32_t)n + 1 < size) {
        buffer[n] = '/';
        buffer[n + 1] = 0;
    }
    return buffer;
}

extern "C" int16_t TeloSetCurrentDir(const char *path) { return SystemDependantSetCurrentDir(path); }
extern "C" int16_t TeloSetDir(const char *path) { return SystemDependantSetCurrentDir(path); }

// Answers 1 even when the folder cannot be read; an empty buffer is the sign of that. The buffer
// must hold kPathBuffer bytes.
extern "C" Boolean TeloGetDir(char *buffer)
{
    if (!TeloGetCurrentDir(buffer, kPathBuffer))
        buffer[0] = 0;
    return 1;
}

extern "C" OSErr PBHGetVol(VolParamBlock *block, Boolean)
{
    char path[kPathBuffer];
    // The current directory may have been removed, or be longer than a
    // folder path may be: the block is then left as it was.
    if (!TeloGetCurrentDir(path, sizeof path))
        return ioErr;
    StartFileCriticalSection();
    int32_t ref = RegisterFolderPath(path);
    EndFileCriticalSection();
    if (ref == 0)
        return memFullErr;
    block->dirID = ref;
    // Narrowed to 16 bits: above 32767 only dirID carries the whole number.
    block->vRefNum = (int16_t)ref;
    if (block->name)
        strcpy(block->name, path);
    return noErr;
}

// Any first character followed by a colon counts as a drive. Testing name[0] first keeps an empty
// string from being read past its NUL.
static bool IsDrivePath(const char *name) { return name[0] && name[1] == ':'; }
static bool IsUncPath(const char *name) { return name[0] == '\\' && name[1] == '\\'; }

extern "C" OSErr PBHSetVol(VolParamBlock *block, Boolean)
{
    char path[kPathBuffer + 1];
    const char *name = block->name;
    // Three cases follow: a relative name with a folder number is joined to that folder, any other
    // name is used by itself, and without a name the number alone selects the folder.
    if (name && *name && block->dirID >= 1 && !IsDrivePath(name) && !IsUncPath(name) && name[0] != '/') {
        StartFileCriticalSection();
        const char *folder = TeloFindPathNameFromID(block->dirID);
        size_t fn = folder ? strlen(folder) : 0;
        // The path is copied while the section is held, since a registration elsewhere may move
        // the pool. Afterwards folder is only tested for null.
        if (folder && fn <= kTeloMaxFolderPath)
            memcpy(path, folder, fn + 1);
        EndFileCriticalSection();
        if (!folder)
            return kTeloBadFolderErr;
        if (fn > kTeloMaxFolderPath)
            return 1;
        // Adds a separator only where the folder lacks one, so "/docs/" and "/docs" both join with
        // "a" as "/docs/a". Each growth is checked against the 780 limit before it is written.
        if (fn == 0 || path[fn - 1] != '/') {
            if (fn + 1 > kTeloMaxFolderPath)
                return 1;
            path[fn++] = '/';
            path[fn] = 0;
        }
        if (fn + strlen(name) > kTeloMaxFolderPath)
            return 1;
        strcpy(path + fn, name);
    } else if (name && *name) {
        size_t n = strlen(name);
        if (n > kTeloMaxFolderPath - 1)
            return kTeloNameTooLongErr;
        // The drive prefix is dropped, so "C:/docs" becomes "/docs". A bare drive such as "C:" or
        // "C:/" succeeds without changing folder.
        if (IsDrivePath(name)) {
            if (n <= 3)
                return noErr;
            name += 2;
        }
        strcpy(path, name);
    } else {
        // dirID wins, and vRefNum serves as the folder number only when dirID is 0. This is how
        // SetVol with no name selects a folder by its volume argument.
        int32_t ref = block->dirID ? block->dirID : block->vRefNum;
        StartFileCriticalSection();
        const char *folder = TeloFindPathNameFromID(ref);
        bool fits = folder && strlen(folder) <= kTeloMaxFolderPath;
        if (fits)
            strcpy(path, folder);
        EndFileCriticalSection();
        if (!fits)
            return kTeloBadFolderErr;
    }
    size_t n = strlen(path);
    // The trailing separator is removed before the change, so "/docs/" becomes "/docs". The length
    // test keeps the root "/" from becoming empty.
    if (n >= 2 && path[n - 1] == '/')
        path[n - 1] = 0;
    return SystemDependantSetCurrentDir(path) == 0 ? noErr : -1;
}

extern "C" OSErr SetVol(const char *name, int16_t volume)
{
    VolParamBlock b = {0, volume, const_cast<char *>(name)};
    return PBHSetVol(&b, 0);
}

// Reports noErr even when the current folder cannot be read; both outputs are then untouched, so a
// caller who needs to know must preset them.
extern "C" OSErr GetVol(char *name, int16_t *volumeOut)
{
    VolParamBlock b = {0, 0, name};
    if (PBHGetVol(&b, 0) == noErr && volumeOut)
        *volumeOut = b.vRefNum;
    return noErr;
}

extern "C" OSErr TeloGetVol(int16_t *volumeOut, int32_t *folderOut)
{
    VolParamBlock b = {0, 0, nullptr};
    OSErr err = PBHGetVol(&b, 0);
    if (err == noErr) {
        // The volume given here is the narrowed folder number, unlike SaisitChemin, which gives
        // the constant kTeloVolume.
        if (volumeOut)
            *volumeOut = (int16_t)b.dirID;
        if (folderOut)
            *folderOut = b.dirID;
    }
    return err;
}

extern "C" OSErr FixeVolPath(int16_t volume, int32_t ref)
{
    (void)volume;
    // Number 0 means "no folder given" and leaves the current folder alone, whereas PBHSetVol
    // would answer kTeloBadFolderErr for it.
    if (ref == 0)
        return noErr;
    VolParamBlock b = {ref, 0, nullptr};
    return PBHSetVol(&b, 0);
}

extern "C" OSErr SetPath(const char *path, int32_t ref)
{
    // A non-empty path takes precedence and is not joined to ref, which counts only when the path
    // is null or empty.
    if (path && *path)
        return SystemDependantSetCurrentDir(path) == 0 ? noErr : -1;
    if (ref != 0)
        return FixeVolPath(0, ref);
    return noErr;
}

static void ReportFolderReadFailure(int err)
{
    // Twice the usual size, so that a current path too long for PBHGetVol can still be printed.
    char cwd[kPathBuffer * 2];
    if (getcwd(cwd, sizeof cwd))
        printf("SaisitChemin err %d on [%s]\n", err, cwd);
    else
        printf("SaisitChemin  getcwd err\n");
    TeloErreur("Error# %d Can't extract the current folder path.", err);
}

// The volume is written even on failure; the name and the number are written only on success.
extern "C" Boolean SaisitChemin(int16_t *volumeOut, char *name, int32_t *refOut)
{
    if (volumeOut)
        *volumeOut = kTeloVolume;
    VolParamBlock b = {0, 0, name};
    OSErr err = PBHGetVol(&b, 0);
    if (err != noErr) {
        ReportFolderReadFailure(err);
        return 0;
    }
    if (refOut)
        *refOut = b.dirID;
    return 1;
}

extern "C" Boolean GetNomCheminCourant(char *buffer) { return SaisitChemin(nullptr, buffer, nullptr); }

extern "C" OSErr FixeChemin(int32_t ref, const char *path)
{
    if (!path)
        return paramErr;
    if (strlen(path) > 778)
        return memFullErr;
    if (path[0] == '/')
        return SystemDependantSetCurrentDir(path) == 0 ? noErr : -1;
    // A relative path is joined to ref when ref is at least 1, and otherwise starts from the
    // current folder. An empty path selects ref itself, so with ref 0 it fails with
    // kTeloBadFolderErr.
    VolParamBlock b = {ref, 0, const_cast<char *>(path)};
    OSErr err = PBHSetVol(&b, 0);
    if (err != noErr)
        return err;
    // Reading the folder back registers it in the table and turns an unreadable result into an
    // error, though the folder has already changed by then.
    VolParamBlock r = {0, 0, nullptr};
    err = PBHGetVol(&r, 0);
    if (err != noErr) {
        ReportFolderReadFailure(err);
        return kTeloFolderReadErr;
    }
    return noErr;
}

extern "C" OSErr FixeCheminRelatif(int16_t volume, int32_t ref, const char *path)
{
    if (path && *path) {
        char p[kPathBuffer + 1];
        size_t n = strlen(path);
        // At most 779 characters, so that the separator added below still fits within the 780
        // limit.
        if (n > kTeloMaxFolderPath - 1)
            return kTeloNameTooLongErr;
        strcpy(p, path);
        if (p[n - 1] != '/')
            strcat(p, "/");
        VolParamBlock b = {ref, volume, p};
        return PBHSetVol(&b, 0);
    }
    if (ref != 0)
        return FixeVolPath(volume, ref);
    return noErr;
}

extern "C" Boolean FixeCheminSurDocument(int32_t, int32_t, const char *path)
{
    return FixeChemin(0, path) == noErr;
}

// Finds the path by entering the folder and reading it back, so a registered folder that cannot be
// entered gives an empty string, where TeloGetNomChemin would still return the stored text. The
// buffer is cleared first because GetVol leaves it untouched on failure.
extern "C" char *GetNomChemin(int16_t volume, int32_t ref, char *buffer)
{
    (void)volume;
    buffer[0] = 0;
    if (ref == 0) {
        GetVol(buffer, nullptr);
        return buffer;
    }
    char previous[kPathBuffer];
    bool havePrevious = TeloGetCurrentDir(previous, sizeof previous) != nullptr;
    if (FixeVolPath(0, ref) == noErr)
        GetVol(buffer, nullptr);
    // Without this step, asking for a name would leave the process in the folder asked about.
    if (havePrevious)
        SystemDependantSetCurrentDir(previous);
    return buffer;
}

extern "C" Boolean GetCurVolName(char *buffer)
{
    GetVol(buffer, nullptr);
    return 1;
}

extern "C" void SaisitVolume(int16_t *volumeOut)
{
    if (volumeOut)
        *volumeOut = kTeloVolume;
}
extern "C" OSErr FixeVolume(void) { return noErr; }
extern "C" void AjustePathXCode(void) {}

// ---------------------------------------------------------------------------
// Saving the current folder

static int32_t gSavedRef;
static int16_t gSavedVolume;

extern "C" void PreservePath(void)
{
    // There is a single slot, and a nonzero number marks a save not yet restored. That folder is
    // visited briefly to name it in the message, then the original folder is put back before the
    // new save replaces the slot.
    if (gSavedRef != 0) {
        char pending[kPathBuffer] = "";
        char before[kPathBuffer];
        bool haveBefore = TeloGetCurrentDir(before, sizeof before) != nullptr;
        if (FixeVolPath(0, gSavedRef) == noErr)
            SaisitChemin(nullptr, pending, nullptr);
        if (haveBefore)
            SystemDependantSetCurrentDir(before);
        TeloErreur("PreservePath : Error '%s' not restored", pending);
    }
    int32_t ref = 0;
    if (SaisitChemin(nullptr, nullptr, &ref)) {
        gSavedVolume = kTeloVolume;
        gSavedRef = ref;
    }
}

extern "C" void RestorePath(void)
{
    if (gSavedRef == 0) {
        TeloErreur("RestorePath : Error");
        return;
    }
    FixeVolPath(gSavedVolume, gSavedRef);
    // The slot is freed even if the folder could not be entered, so the next PreservePath does not
    // report it as pending.
    gSavedRef = 0;
}

// Stored as raw bytes at the end of the stack handle, so the handle's size must stay a multiple of
// this structure's size.
struct PathStackEntry {
    uint32_t ref;
    uint16_t volume;
    char label[50];
};

static Handle gPathStack;
static int32_t gLostPushes;  // pushes whose entry could not be stored
static const int kLabelChars = 49;

extern "C" void PushPath(const char *label)
{
    PathStackEntry e;
    // strncpy writes at most 49 of the 50 label bytes; the cleared last byte guarantees the
    // terminator.
    memset(&e, 0, sizeof e);
    int32_t ref = 0;
    // If the folder cannot be read, ref stays 0 and the entry is pushed anyway, so that the
    // matching pop has an entry to remove. PopPath changes no folder for 0.
    SaisitChemin(nullptr, nullptr, &ref);
    e.ref = (uint32_t)ref;
    e.volume = kTeloVolume;
    strncpy(e.label, label ? label : "", kLabelChars);
    if ((!gPathStack && !(gPathStack = NewHandleMem(0, kTagStack))) ||
        !TeloAppendPtrToHandle(&e, gPathStack, sizeof e))
        gLostPushes++;
}

extern "C" void PopPath(const char *label)
{
    // The pop that matches a push memory refused has nothing to restore;
    // it must not take the entry of an enclosing push.
    if (gLostPushes > 0) {
        gLostPushes--;
        return;
    }
    Size size = gPathStack ? GetTailleHandle(gPathStack) : 0;
    if (size < (Size)sizeof(PathStackEntry))
        return;
    PathStackEntry e;
    // The top entry is the last one in the handle, and it is copied out before the handle shrinks.
    memcpy(&e, *gPathStack + size - sizeof e, sizeof e);
    // Labels are compared over the 49 characters kept. A mismatch is only reported: the entry is
    // still restored and removed.
    if (strncmp(e.label, label ? label : "", kLabelChars) != 0)
        TeloErreur("\xC2\xA8PopPath: pushed from %s, pop from %s", e.label, label ? label : "");
    if (e.ref != 0)
        FixeVolPath(e.volume, (int32_t)e.ref);
    RetailleHandle(gPathStack, size - sizeof e);
}

// ---------------------------------------------------------------------------
// Folders and drives

extern "C" OSErr DirCreate(int16_t, int32_t parentRef, const char *name, int32_t *)
{
    int32_t current = 0;
    // The current folder is noted because the code below moves into the parent before creating
    // name. It stays 0 if it could not be read, and then nothing is put back at the end.
    TeloGetVol(nullptr, &current);
    char parent[kPathBuffer + 64];
    StartFileCriticalSection();
    const char *p = TeloFindPathNameFromID(parentRef);
    bool enter = p && strlen(p) < kTeloMaxFolderPath;
    if (enter)
        strcpy(parent, p);
    EndFileCriticalSection();
    if (!p)
        return kTeloBadFolderErr;
    if (enter)
        FixeVolPath(0, parentRef);
    OSErr err = (name && TeloRecursiveMkDir(name)) ? (OSErr)noErr : (OSErr)kTeloBadFolderErr;
    if (current)
        FixeVolPath(0, current);
    return err;
}

extern "C" OSErr DIBadMount(void) { return noErr; }
extern "C" int16_t TeloNbDisk(void) { return 0; }
extern "C" int16_t TeloWindowsNbDisk(void) { return 0; }
extern "C" Boolean TeloIsDriveValid(int16_t) { return 0; }
extern "C" Boolean TeloWindowsIsDriveValid(int16_t) { return 0; }

// Gives 0 for A, 1 for B and so on, with 0xDF folding lower case: "c:" gives 'C' - 'A' = 2. A path
// without a drive gives -1.
extern "C" int16_t TeloGetDisk(void)
{
    char path[kPathBuffer];
    if (!TeloGetCurrentDir(path, sizeof path) || !IsDrivePath(path))
        return -1;
    char c = path[0] & 0xDF;
    return (int16_t)(c - 'A');
}

extern "C" Boolean TeloSetDisk(int16_t) { return 1; }

extern "C" int16_t TeloSelectNextDrive(void)
{
    int16_t current = TeloGetDisk();
    for (int16_t i = 1; i <= 26; i++) {
        // Adding 26 keeps the sum from going negative: with current at -1, the first try is 26 %
        // 26 = 0. Since TeloIsDriveValid answers 0 for every number, the loop finds nothing and
        // current is returned.
        int16_t n = (int16_t)((current + i + 26) % 26);
        if (TeloIsDriveValid(n))
            return n;
    }
    return current;
}

// ---------------------------------------------------------------------------
// Files

extern "C" FILE *RouvreFichierSansCasse(const char *path, const char *mode)
{
    return WinterSysFopenIgnoringCase(path, mode);
}

extern "C" FILE *OuvreFichier(const char *path, const char *mode) { return WinterSysFopen(path, mode); }

extern "C" FILE *Telofopen(const char *path, const char *mode) { return OuvreFichier(path, mode); }

// True for whatever stat can reach, folders included; DossierExiste narrows the test to folders.
extern "C" Boolean FichierExiste(const char *path)
{
    struct stat st;
    return path && stat(path, &st) == 0;
}

extern "C" Boolean DossierExiste(const char *path)
{
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

extern "C" int EtatFichier(const char *path, struct stat *status)
{
    struct stat st;
    if (!path || stat(path, &st) != 0)
        return -1;
    // The caller's structure is written only on success.
    if (status)
        *status = st;
    return 0;
}

// File names are UTF-8 as they stand on this platform.
extern "C" int SupprimeFichier(const char *path) { return unlink(path); }
extern "C" int TeloRemoveFile(const char *path) { return unlink(path); }
extern "C" int SupprimeDossier(const char *path) { return rmdir(path); }
extern "C" int RenommeFichier(const char *from, const char *to) { return rename(from, to); }

// Returns a handle holding exactly the file's bytes, with no terminator added; the caller must
// dispose of it. A file that cannot be opened gives null without a message, while a failure to
// size or read it is also reported.
extern "C" Handle TeloReadFileDansHandle(const char *path)
{
    FILE *f = Telofopen(path, "rb");
    if (!f)
        return nullptr;
    long size = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        size = ftell(f);
    // A size of -1 covers a failed seek or ftell, and the upper limit keeps the length within a
    // signed 32-bit value.
    if (size < 0 || size > 0x7FFFFFFF || fseek(f, 0, SEEK_SET) != 0) {
        fclose(f);
        TeloErreur("Read error on '%s'", path);
        return nullptr;
    }
    Handle h = NewHandleMem((Size)size, kTagFile);
    if (!h) {
        fclose(f);
        return nullptr;
    }
    // An empty file skips the read and yields a zero-length handle.
    if (size > 0 && fread(*h, 1, (size_t)size, f) != (size_t)size) {
        fclose(f);
        DisposeHandleMem(h);
        TeloErreur("Read error on '%s'", path);
        return nullptr;
    }
    fclose(f);
    return h;
}

extern "C" Boolean TeloSetFileLength(const char *path, int64_t length) { return SystemDependantSetFileLength(path, length); }
extern "C" int64_t TeloGetFileTime(const char *path) { return SystemDependantGetFileTime(path); }
// Shifts the count from a 1970 start to a 1904 one: time 0 becomes 2082844800. The sum is unsigned
// 32-bit and wraps past 4294967295.
extern "C" uint32_t GetFileModifiedTime(const char *path) { return (uint32_t)TeloGetFileTime(path) + kMacEpochOffset; }
extern "C" int32_t TeloGetFileSize(const char *path) { return (int32_t)SystemDependantGetFileSize(path); }

// ---------------------------------------------------------------------------
// Names

extern "C" void SepareCheminEtNom(const char *path, char *folderOut, char *nameOut)
{
    if (folderOut)
        folderOut[0] = 0;
    if (nameOut)
        nameOut[0] = 0;
    // A path of one character or none, such as "/", leaves both outputs empty.
    if (!path || strlen(path) <= 1)
        return;
    const char *sep = strrchr(path, gSeparator);
    if (!sep) {
        if (nameOut)
            strcpy(nameOut, path);
        return;
    }
    // The folder comes back without its trailing separator: "/docs/a.txt" gives "/docs" and
    // "a.txt". For "/a.txt" the separator is the first character, so the folder stays empty.
    if (folderOut && sep != path) {
        memcpy(folderOut, path, sep - path);
        folderOut[sep - path] = 0;
    }
    if (nameOut)
        strcpy(nameOut, sep + 1);
}

static void SplitAtLastDot(const char *name, char *baseOut, char *extOut, size_t extLimit)
{
    // Working on a copy leaves the input unmodified and lets an output be the same buffer as name.
    // Text beyond 780 characters is cut.
    char copy[kPathBuffer];
    strncpy(copy, name ? name : "", kTeloMaxFolderPath);
    copy[kTeloMaxFolderPath] = 0;
    char *dot = strrchr(copy, '.');
    const char *ext = "";
    if (dot) {
        *dot = 0;
        ext = dot + 1;
        // An extension at or over the limit is returned empty, yet the base still ends before the
        // dot. Within the limit, "a.tar.gz" gives "a.tar" and "gz".
        if (strlen(ext) >= extLimit)
            ext = "";
    }
    if (baseOut)
        strcpy(baseOut, copy);
    if (extOut)
        strcpy(extOut, ext);
}

extern "C" void SepareNomEtExtension(const char *name, char *baseOut, char *extOut)
{
    // The largest size_t value serves as "no limit".
    SplitAtLastDot(name, baseOut, extOut, (size_t)-1);
}

extern "C" void SplitFileName(const char *name, char *baseOut, char *extOut)
{
    SplitAtLastDot(name, baseOut, extOut, 250);
}

extern "C" void CarboniseSupprimeDeuxPointsNomPathSimple(char *name)
{
    // Compacts in place: the write position never passes the read position, so "a:b:c" becomes
    // "abc" without a second buffer.
    char *w = name;
    for (const char *r = name; *r; r++)
        if (*r != ':')
            *w++ = *r;
    *w = 0;
}

// The platform layer numbers the folders it lists and finds through the
// table and current folder kept here; registered when the library loads,
// before any caller can reach the platform's folder calls.
static const WinterSysFolderServices kFolderServices = {RegisterFolderPath, SetVol, TeloRecursiveMkDir};
// The comma expression makes the call for its effect and yields true; the variable exists only to
// give that call a static initializer.
[[maybe_unused]] static const bool sFolderServicesRegistered =
    (WinterSysSetFolderServices(&kFolderServices), true);
