// Folders, documents and system queries: FindFolder and Gestalt, making a
// folder path level by level, joining path components, the portable
// installation check, handing documents and folders to the desktop, and
// the anti-aliased text switch. Main thread.
#pragma once

#include "TeloTypes.h"

extern "C" {

enum { gestaltUndefSelectorErr = -5551 };

// Gestalt selector whose bit 0 tells that FindFolder is available.
enum { kTeloGestaltFindFolder = 1 };

// FindFolder domains (the volume argument).
enum { kOnSystemDisk = -32768, kUserDomain = -32763, kLocalDomain = -32764 };

typedef OSErr (*TeloGestaltProc)(OSType selector, int32_t *answer);
// The application's answer for selectors the toolbox does not know.
extern TeloGestaltProc TeloTraiteGestalt;

OSErr FindFolder(int16_t volume, OSType folderType, Boolean create, int16_t *foundVolume, int32_t *foundFolder);
int TeloGetSystemLanguageCode(char *code);
OSErr Gestalt(OSType selector, int32_t *answer);
Boolean TeloRecursiveMkDir(const char *path);
char *TeloAddPath(char *path, const char *component);
Boolean TeloIsOnUSBKey(void);
void TeloCheckPortable(void);
Boolean TeloSetPortable(Boolean flag);
Boolean TeloGetPortable(void);
const char *TeloGetPortableText(void);
Boolean TeloOpenDocumentWithApplication(const char *document, const char *application);
Boolean TeloOpenDocumentFromExtension(const char *document, const char *extension);
Boolean TeloOpenDocument(const char *path);
Boolean TeloOpenFolder(const char *folder, const char *name, int32_t ignored);
Boolean TeloShowInFolder(const char *path);
OSErr Rename(const char *path, int16_t volume, const char *newName);
Boolean IsAntiAliasedTextEnabled(int16_t *minimumSize);
OSErr SetAntiAliasedTextEnabled(Boolean on, int16_t minimumSize);

} // extern "C"
