// Entry points of the built-in file selector. Until the selector's window
// exists every mode answers "cancelled": the reply is cleared, no folder
// changes, no path is returned.
#pragma once

#include "TeloTypes.h"

struct SFReply;

extern "C" {

void WinterGetFileDialog(Point where, const char *prompt, const char *typeList, SFReply *reply, void *fileFilter, void *hook, void *hookData);
Ptr *WinterGetFileFilteredDialog(Point where, const char *prompt, const char *typeList, void *fileFilter, void *hook, void *hookData);
int16_t WinterPutFileDialog(Point where, const char *prompt, const char *defaultName, const char *typeList, SFReply *reply, void *hook, void *hookData);
Boolean WinterSelectFolderDialog(const char *startFolder, char *resultPath, void *hook, void *hookData);

} // extern "C"
