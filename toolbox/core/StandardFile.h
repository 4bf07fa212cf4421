// Standard File calls over the built-in file selector, the default folders
// of the open and save dialogs, the directory search, the wildcard matcher,
// the temporary folder and the classic file calls that do nothing here.
// Main thread.
#pragma once

#include "TeloTypes.h"
#include "WinterSysFiles.h"

extern "C" {

#pragma pack(push, 1)
// Reply of the open and save dialogs: the good flag, nine bytes the
// selector leaves zero, then the chosen name. The chosen folder is current.
struct SFReply {
    uint8_t good;
    uint8_t reserved[9];
    char fName[1024];
};
#pragma pack(pop)
static_assert(sizeof(SFReply) == 1034, "the name starts at the eleventh byte");

enum { kTeloShiftKeyCode = 56 };

void SFGetFile(Point where, const char *description, SFReply *reply, Boolean system, void *option1, void *option2, void *option3);
int16_t SFPutFile(Point where, const char *prompt, const char *defaultName, const char *fileTypes, SFReply *reply, Boolean system, void *option1, void *option2);
Boolean TeloSelectFolder(const char *prompt, char *pathOut, Boolean system, void *option1, void *option2);
Ptr *TeloGetMultipleFiles(Point where, const char *prompt, const char *description, Boolean system, void *option1, void *option2, void *option3);
Ptr *SFGetFileAsList(const char *description, int32_t flag);

void TeloSetDefaultPathGet(int32_t ref);
void TeloSetDefaultPathPut(int32_t ref);
int32_t TeloGetDefaultPathGet(void);
int32_t TeloGetDefaultPathPut(void);

Boolean TeloFindFirstFile(const char *pattern, TeloFindFilePtr record);
// The same, of the entries whose attributes are among `attributes` (31 all).
Boolean TeloFindFirstFileAttributes(const char *pattern, uint16_t attributes, TeloFindFilePtr record);
Boolean TeloFindNextFile(TeloFindFilePtr record);
void TeloFindClose(TeloFindFilePtr record);
Boolean TeloMatchWildcard(const char *name, const char *pattern);
Boolean HasFileExtension(const char *name, const char *extension);

// Draws small icon index (from 0) of a 'SICN' list, 32 bytes an icon, as a
// 16 x 16 one-bit image black on white at the top-left corner of r, in the
// current port; the port's pen, text and colours are left as they were.
void TeloPlotSicn(Handle sicnList, int16_t index, const Rect *r);

OSErr TeloSetPathTmp(void);
void TeloForcePathTmp(int16_t volume, int32_t ref);

OSErr CountAppFiles(int16_t *message, int16_t *count);
void GetAppFiles(int16_t index, void *file);
OSErr SetFInfo(const char *name, int16_t volume, const void *info);
OSErr GetFInfo(const char *name, int16_t volume, void *info);

} // extern "C"
