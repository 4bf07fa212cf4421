// Standard File calls, directory search, wildcards and the temporary
// folder. The selector itself lives in Winter/; its plain form is reached
// through the platform layer.
#include "StandardFile.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "Diagnostics.h"
#include "ExtendedTE.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "PictureBits.h"
#include "Winter/WinterFileDialogs.h"
#include "WinterSysDefaults.h"
#include "WinterSysMDI.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

// Sends open, save and folder requests either to the platform's plain selector or to the Winter
// dialogs; the caller's system flag or a held Shift picks the plain one, which receives no
// options. Searches and wildcard matching pass on to the platform layer, the two find-first calls
// checking the record's size beforehand. The statics carry state between calls: the default refs
// are simply stored and returned here, while the temporary folder's volume and ref are looked up
// on demand or forced by the caller.
static int32_t gDefaultGet;
static int32_t gDefaultPut;
static int16_t gTmpVolume;
// Zero means the temporary folder is not yet known; gTmpVolume belongs with this ref, so the two
// are set together.
static int32_t gTmpRef;

// Whether Shift is held: the user's way to ask for the selector's plain
// form, without the caller's options.
static bool ShiftHeld(void) { return TEIsKeyPressed(kTeloShiftKeyCode); }

// Splits "prompt|types" at the first '|'.
static void SplitDescription(const char *description, char *prompt, size_t size, const char **types)
{
    // "Open|TEXT" gives n = 4, the prompt "Open" and types "TEXT". Without a bar types is null,
    // while "Open|" gives an empty string. A null description gives an empty prompt and null
    // types.
    const char *bar = description ? strchr(description, '|') : nullptr;
    size_t n = bar ? (size_t)(bar - description) : (description ? strlen(description) : 0);
    // Only the prompt is cut, to 1023 characters for the buffer of SFGetFile. types points into
    // the description itself, which must therefore outlive it.
    if (n >= size)
        n = size - 1;
    // A null description arrives here with n = 0 and must not reach memcpy.
    if (n)
        memcpy(prompt, description, n);
    prompt[n] = 0;
    *types = bar ? bar + 1 : nullptr;
}

extern "C" void SFGetFile(Point where, const char *description, SFReply *reply, Boolean system, void *option1, void *option2, void *option3)
{
    char prompt[1024];
    const char *types;
    SplitDescription(description, prompt, sizeof prompt, &types);
    if (system || ShiftHeld())
        SystemDependantGetFile(where, prompt, types, reply);
    else
        WinterGetFileDialog(where, prompt, types, reply, option1, option2, option3);
}

extern "C" int16_t SFPutFile(Point where, const char *prompt, const char *defaultName, const char *fileTypes, SFReply *reply, Boolean system, void *option1, void *option2)
{
    if (system || ShiftHeld())
        return SystemDependantPutFile(where, prompt, defaultName, fileTypes, reply);
    return WinterPutFileDialog(where, prompt, defaultName, fileTypes, reply, option1, option2);
}

extern "C" Boolean TeloSelectFolder(const char *prompt, char *pathOut, Boolean system, void *option1, void *option2)
{
    if (system || ShiftHeld())
        return SystemDependantSelectFolder(prompt, pathOut);
    return WinterSelectFolderDialog(prompt, pathOut, option1, option2);
}

extern "C" Ptr *TeloGetMultipleFiles(Point where, const char *prompt, const char *description, Boolean system, void *option1, void *option2, void *option3)
{
    if (!system && !ShiftHeld())
        return WinterGetFileFilteredDialog(where, prompt, description, option1, option2, option3);
    // The plain path returns at most one file, and neither where nor prompt is passed on: the
    // prompt comes from the description and the position is computed.
    return SFGetFileAsList(description, 0);
}

extern "C" Ptr *SFGetFileAsList(const char *description, int32_t)
{
    Rect screen;
    SystemDependantGetScreenRect(&screen);
    // Centres a 348 x 200 box: a 1920 x 1080 screen gives h = 786 and v = 440.
    Point where;
    where.h = (int16_t)((screen.right - screen.left - 348) / 2);
    where.v = (int16_t)((screen.bottom - screen.top - 200) / 2);
    SFReply reply;
    SFGetFile(where, description, &reply, 1, nullptr, nullptr, nullptr);
    if (!reply.good)
        return nullptr;
    // The reply carries only the file's name, so the folder is read back from the current
    // directory, before anything else can change it.
    char folder[1024];
    GetVol(folder, nullptr);
    // The 2 covers a separator and the final zero: "/tmp" and "a.txt" need 4 + 5 + 2 = 11 bytes.
    size_t n = strlen(folder) + strlen(reply.fName) + 2;
    Ptr path = NewPtrMem((Size)n, TELO_FOURCC('N', 'm', '0', 's'));
    // Two cleared slots: the path, then a null that ends the list. The path and the list are
    // separate blocks, and both pass to the caller.
    Ptr *list = (Ptr *)NewPtrMemClear(2 * sizeof(Ptr), TELO_FOURCC('F', 'N', 'm', 's'));
    // Either allocation may have failed alone, so the other is released. The caller sees the same
    // null as for a cancelled dialog.
    if (!path || !list) {
        if (path)
            DisposePtrMem(path);
        if (list)
            DisposePtrMem((Ptr)list);
        return nullptr;
    }
    size_t fn = strlen(folder);
    snprintf(path, n, "%s%s%s", folder, (fn && folder[fn - 1] == '/') ? "" : "/", reply.fName);
    list[0] = path;
    return list;
}

extern "C" void TeloSetDefaultPathGet(int32_t ref) { gDefaultGet = ref; }
extern "C" void TeloSetDefaultPathPut(int32_t ref) { gDefaultPut = ref; }
extern "C" int32_t TeloGetDefaultPathGet(void) { return gDefaultGet; }
extern "C" int32_t TeloGetDefaultPathPut(void) { return gDefaultPut; }

extern "C" Boolean TeloFindFirstFile(const char *pattern, TeloFindFilePtr record)
{
    // The caller must fill in recordSize before the search; a mismatch ends the process instead of
    // returning false.
    if (!record || record->recordSize != kTeloFindFileRecordSize) {
        TeloErreur("TeloFindFirstFile : TeloFindFilePtr bad alignement");
        exit(-1);
    }
    return TeloFindFirstFileAttributes(pattern, 31, record);
}

extern "C" Boolean TeloFindFirstFileAttributes(const char *pattern, uint16_t attributes, TeloFindFilePtr record)
{
    if (!record || record->recordSize != kTeloFindFileRecordSize) {
        TeloErreur("TeloFindFirstFile : TeloFindFilePtr bad alignement");
        exit(-1);
    }
    return SystemDependantFindFirstFile(pattern, attributes, record);
}

extern "C" Boolean TeloFindNextFile(TeloFindFilePtr record) { return SystemDependantFindNextFile(record); }
extern "C" void TeloFindClose(TeloFindFilePtr record) { SystemDependantFindClose(record); }

extern "C" Boolean TeloMatchWildcard(const char *name, const char *pattern)
{
    return WinterSysMatchPattern(name, pattern);
}

extern "C" Boolean HasFileExtension(const char *name, const char *extension)
{
    size_t n = strlen(name), e = strlen(extension);
    // The extension is given without its dot and case is ignored: for "song.MID" and "mid", n = 8
    // and e = 3, so the dot is looked for at index 4. Testing n > e first keeps that index from
    // going negative.
    return n > e && name[n - e - 1] == '.' && strcasecmp(name + n - e, extension) == 0;
}

extern "C" OSErr TeloSetPathTmp(void)
{
    // The lookup is skipped once the ref is nonzero, whether it was found here or set by
    // TeloForcePathTmp.
    if (gTmpRef == 0)
        FindFolder(0, TELO_FOURCC('t', 'e', 'm', 'p'), 1, &gTmpVolume, &gTmpRef);
    return FixeVolPath(gTmpVolume, gTmpRef);
}

extern "C" void TeloForcePathTmp(int16_t volume, int32_t ref)
{
    // A ref of 0 makes the next TeloSetPathTmp look the folder up again.
    gTmpVolume = volume;
    gTmpRef = ref;
}

extern "C" OSErr CountAppFiles(int16_t *message, int16_t *count)
{
    // Either pointer may be null. The count is always 0, so a caller looping over it asks for no
    // file.
    if (message)
        *message = 0;
    if (count)
        *count = 0;
    return noErr;
}
extern "C" void GetAppFiles(int16_t, void *) {}
extern "C" OSErr SetFInfo(const char *, int16_t, const void *) { return noErr; }
// Reports success without writing to the info record, so its contents stay as the caller set them.
extern "C" OSErr GetFInfo(const char *, int16_t, void *) { return noErr; }

extern "C" void TeloPlotSicn(Handle sicnList, int16_t index, const Rect *r)
{
    enum { kIconBytes = 32, kIconSide = 16, kIconRowBytes = 2 };
    // The icon must lie wholly inside the list: 64 bytes hold icons 0 and 1, and index 2 would
    // need 96. The sum is done in 64 bits.
    if (!sicnList || !*sicnList || !r || !qd.thePort || index < 0 ||
        ((int64_t)index + 1) * kIconBytes > GetTailleHandle(sicnList))
        return;
    // Saved before the colours change; if it stays null, there is nothing to restore at the end.
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    ForeColor(33);
    BackColor(30);
    BitMap bits = {nullptr, kIconRowBytes, 0, 1, {0, 0, kIconSide, kIconSide}};
    Rect src = bits.bounds;
    // Only the top-left corner of r counts, so the icon is never scaled.
    Rect dst = {r->top, r->left, (int16_t)(r->top + kIconSide), (int16_t)(r->left + kIconSide)};
    Ptr icon = *sicnList + (Size)index * kIconBytes;
    TeloPutPictureBounded(icon, icon + kIconBytes, &bits, &src, &dst, srcOr);
    if (saved)
        SetThemeDrawingState(saved, true);
}
