// Files, folders and volumes of the platform layer: opening with a
// case-insensitive second chance, folder listings with wildcard patterns,
// the special folders, mounted volumes and the desktop opener. Paths are
// UTF-8; folders end with "/". Main thread; no lock taken here (the
// toolbox takes critical section 4 around its folder table).
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

extern "C" {

// Caller-owned record of a folder listing. `recordSize` must hold 584.
struct TeloFindFileRec {
    uint32_t recordSize;
    uint32_t attributes;     // asked for: 8 lists folders too
    int32_t folderId;        // folder reference number of the listed folder
    char pattern[33];
    int64_t folderId64;
    void *stream;            // the open DIR, or null
    int64_t accessTime[2];   // Linux seconds
    int64_t modificationTime;
    int64_t size;            // bytes; 0 for folders
    char name[484];          // found entry's name
    uint32_t foundAttributes; // 8 folder, 0 file
};
static_assert(sizeof(TeloFindFileRec) == 584, "the find record is 584 bytes");
typedef TeloFindFileRec *TeloFindFilePtr;

enum { kTeloFindFileRecordSize = 584, kTeloAttrFolder = 8 };

// Opening and simple file operations.
FILE *WinterSysFopenUTF8(const char *path, const char *mode);
FILE *SystemDependantfopen(const char *path, const char *mode);
// Opens the entry of the path's folder whose name matches the last
// component without regard to ASCII case; null when none opens.
FILE *WinterSysFopenIgnoringCase(const char *path, const char *mode);
// The toolbox's opener (Telofopen, OuvreFichier): SystemDependantfopen,
// then, for a mode that reads, the name under another case.
FILE *WinterSysFopen(const char *path, const char *mode);

// The folder services the toolbox keeps (its folder table and current
// folder), registered by the toolbox when it loads: the special folders
// and listings number their folders through them.
struct WinterSysFolderServices {
    int32_t (*registerFolderPath)(const char *path); // RegisterFolderPath
    OSErr (*setVol)(const char *name, int16_t volume); // SetVol
    Boolean (*recursiveMkDir)(const char *path);      // TeloRecursiveMkDir
};
void WinterSysSetFolderServices(const WinterSysFolderServices *services);
int WinterSysFremoveUTF8(const char *path);
int SystemDependantFRemove(const char *path);
int _wremove(const uint16_t *utf16Path);
int _waccess(const uint16_t *utf16Path, int mode);
int SystemDependantaccess(const char *path, int mode);
int16_t WinterSysSetCurrentDir(const char *path);
int16_t SystemDependantSetCurrentDir(const char *path);
char *WinterSysGetCurrentDir(char *buf, int32_t size);
char *SystemDependantGetCurrentDir(char *buf, int32_t size);
uint64_t WinterSysDiskFreeSpace(void);
uint64_t SystemDependantDiskFreeSpace(void);
Boolean WinterSysSetFileLength(const char *path, int64_t length);
Boolean SystemDependantSetFileLength(const char *path, int64_t length);
int WinterSysMkdir(const char *path);
int SystemDependant_mkdir(const char *path);
int64_t WinterSysGetFileTime(const char *path);
int64_t SystemDependantGetFileTime(const char *path);
int64_t WinterSysGetFileStatusTime(const char *path);
int32_t SystemDependantGetFileStatusTime(const char *path);
uint32_t WinterSysGetFileSize(const char *path);
uint32_t SystemDependantGetFileSize(const char *path);
int SystemDependantMoveFileByCopy(const char *from, const char *to);
int WinterSysMoveFile(const char *from, const char *to);
int SystemDependantMoveFile(const char *from, const char *to);
int WinterSysCopyFileTime(const char *from, const char *to);
int SystemDependantCopyTimeFile(const char *from, const char *to);
uint32_t WinterSysGetLogicalDrives(void);
uint32_t SystemDependantGetLogicalDrives(void);
int WinterSysGetDriveType(const char *root);
Boolean WinterSysIsOnPortableDevice(const char *path);
Boolean SystemDependantIsOnPortableDevice(const char *path);
int WinterSysChdrive(int drive);
int _chdrive(int drive);
int SystemDependantGetApplicationFromExtension(const char *extension, char *applicationOut);

// Listing.
Boolean WinterSysFindFirstFile(const char *pathWithPattern, uint32_t attributes, TeloFindFilePtr record);
Boolean WinterSysFindNextFile(TeloFindFilePtr record);
Boolean WinterSysFindClose(TeloFindFilePtr record);
Boolean SystemDependantFindFirstFile(const char *pathWithPattern, uint16_t attributes, TeloFindFilePtr record);
Boolean SystemDependantFindNextFile(TeloFindFilePtr record);
Boolean SystemDependantFindClose(TeloFindFilePtr record);
Boolean WinterSysMatchPattern(const char *name, const char *pattern);

// Special folders.
void WIGetHomeDir(char *out);
void WinterSysGetDefaultDocFolder(char *out);
OSErr WinterSysFindFolder(int16_t volume, OSType kind, Boolean create, int16_t *volumeOut, int32_t *folderIdOut);
OSErr SystemDependantFindFolder(int16_t volume, OSType kind, Boolean create, int16_t *volumeOut, int32_t *folderIdOut);
OSErr WinterDefaultSysFindFolder(int16_t volume, OSType kind, Boolean create, int16_t *volumeOut, int32_t *folderIdOut);
void WinterDefaultSysGetDefaultDocFolder(char *out);

// Desktop hand-over. Outside commands run from an argument vector, never
// through a shell, so names and addresses cannot change the command.
Boolean WinterSysShellOpen(const char *pathOrUrl);
Boolean WinterSysPrintDocumentFromExtension(const char *path);
Boolean SystemDependantPrintDocumentFromExtension(const char *path);
Boolean SystemDependantShellOpen(const char *path);
Boolean SystemDependantShellOpenEx(const char *path, int32_t ignored);
Boolean WinterSysOpenDocumentFromExtension(const char *path);
Boolean SystemDependantOpenDocumentFromExtension(const char *path, const char *ignored);
Boolean WinterSysOpenDocumentWithApplication(const char *application, const char *document);
Boolean SystemDependantOpenDocumentWithApplication(const char *document, const char *application);
int RazedaVozUdarIriridi(const char *url);

// Volumes.
int32_t WinterSysCountVolumes(void);
// The volumes now: the mount table read afresh, then their count.
int32_t WinterSysGetNbVolumes(void);
// Ejects the drive whose eject mark was clicked: nothing on this platform.
void WinterSysRecentsHook(void);
// Moves a file or folder into a folder; true on success (never on this
// platform).
Boolean WinterSysMoveItem(const char *path, const char *folder);
// Moves a file or folder to the desktop's trash; true on success (never on
// this platform).
Boolean WinterSysMoveToTrash(const char *path);
// A file's colour label, 0 none to 7; labels are not kept on this platform
// (0, and setting one fails), nor offered in the selector's menu.
uint32_t WinterSysGetColorLabel(const char *path);
Boolean WinterSysSetColorLabel(const char *path, uint32_t label);
Boolean WinterSysSelectorMenuHook(void);
// Draws the current file type's system icon into the current port; 0 when
// nothing was drawn (always on this platform).
int32_t WinterSysDrawTypeIcon(void);
// Renames a file or folder unless something already has the new name
// (never replaced, even by one made meanwhile); false otherwise.
Boolean WinterSysRenameNoReplace(const char *from, const char *to);
// Copies a regular file to a new path through a temporary file beside it;
// false, leaving the destination as it was, when any read, write, flush or
// close failed.
Boolean SystemDependantCopyFile(const char *from, const char *to);
OSErr WinterSysGetVolumeInfo(int32_t index, char *nameOut, Boolean *removableOut, float *freeOut, float *sizeOut);
int WinterSysGetVolumePath(const char *name, char *out, int32_t max);
int32_t WinterSysFindVolumeByName(const char *name);
int32_t WinterSysFindVolumeByPath(const char *path);
Boolean WinterSysIsVolumeRemovable(const char *name);
void WinterSysDisposeVolumes(void);
// Reads mounts from another table than /etc/mtab (tests); null restores it.
void WinterSysSetMountTablePath(const char *path);

// Replacing a file whole: the new contents go to a fresh file beside it
// (mode 0666 under the umask, never an existing name), which is renamed over
// the target only when every write, the sync and the close succeeded, so a
// failure never leaves a damaged file in place of a good one.
// Begin returns the new file open for writing, with its name in tempPath.
FILE *WinterSysBeginReplaceFile(const char *path, char *tempPath, size_t tempSize);
// End flushes, syncs and closes the stream, then renames it over path when
// that and the caller's own `ok` succeeded, else removes it. True when path
// now holds the new contents.
Boolean WinterSysEndReplaceFile(FILE *f, const char *tempPath, const char *path, Boolean ok);

// Opens a file, folder or address with the desktop's default application
// (xdg-open, handed the text as its one argument, not waited for); true
// when the opener could be started.
Boolean SystemDependantOpenURL(const char *pathOrAddress);
// Starts the program file at `path` directly (no shell, no search of PATH,
// no arguments) and leaves it running; true when it started. A file that
// is missing or not executable starts nothing.
Boolean SystemDependantLaunchProgram(const char *path);

} // extern "C"
