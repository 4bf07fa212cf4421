// Entry points of the built-in file selector: choosing a folder, opening one
// file, opening several files and naming a file to save. Each builds a
// request on its stack with the selector's defaults, runs the dialog core on
// it and turns its outcome into the caller's reply. The file filter and hook
// are a SelectorFileFilterProc and a SelectorHookProc, or null; the hook
// data is handed back to the hook. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SFReply;

extern "C" {

// Open mode: the reply's good flag and name; the chosen folder is current.
// The placement point is not used.
void WinterGetFileDialog(Point where, const char *prompt, const char *typeList, SFReply *reply, void *fileFilter, void *hook, void *hookData);
// Several files: a zeroed array of paths ending with a null slot (each path
// its own block; the caller frees them and the array), or null.
Ptr *WinterGetFileFilteredDialog(Point where, const char *prompt, const char *typeList, void *fileFilter, void *hook, void *hookData);
// Save mode: the proposed name in, the reply's name out (the proposed name
// is the caller's text, often a constant, and is left as it is). Answers
// the number (from 1) of the type filter in use, also after Cancel.
int16_t WinterPutFileDialog(Point where, const char *prompt, const char *defaultName, const char *typeList, SFReply *reply, void *hook, void *hookData);
// Folder mode: true when a folder was chosen; its path goes to resultPath
// (781 bytes). An empty start folder lists "/".
Boolean WinterSelectFolderDialog(const char *startFolder, char *resultPath, void *hook, void *hookData);

} // extern "C"
