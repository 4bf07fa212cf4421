// The file selector's four entry points. The request lives on the entry
// point's stack for the whole run; what the run allocated (the parsed
// filters, the entry list) is freed before the entry point returns.
#include "WinterFileDialogs.h"

#include "Memory.h"
#include "Paths.h"
#include "StandardFile.h"
#include "WinterSelector.h"
#include "WinterSelectorList.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorRecents.h"
#include "WinterIcons.h"
#include "WinterSelectorSort.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

// Each entry point clears a request, fills in its title, mode flags and parsed filters, and hands
// it to SelectorRunCore, which leaves the outcome in the same request. When r.result is set, the
// answer is copied out to the caller. The two single-file dialogs split it: the folder goes to
// WinterSetPath and the bare name to the reply. The multiple selection returns full paths in newly
// allocated blocks, and the folder dialog returns just a path.
static const OSType kTagPathArray = TELO_FOURCC('F', 'N', 'm', 's');
static const OSType kTagPath = TELO_FOURCC('N', 'm', '0', 's');
static const char kTitlePromptFormat[] = "ICON:drive,%s";
static const char kIconPrefix[] = "ICON:";
enum { kMinIconTitle = 6 };

// Cuts the text to size - 1 bytes and adds the terminator: "Song" with a size of 4 becomes "Son".
// from must not be null and size must be at least 1.
static void CopyText(char *to, const char *from, size_t size)
{
    size_t n = strlen(from);
    if (n >= size)
        n = size - 1;
    memcpy(to, from, n);
    to[n] = 0;
}

static bool Given(const char *text) { return text && *text; }

// The filter whose patterns take the extension of the name ("*.png" for
// "Song.png"), 0 when none does: a save dialog starts on the filter of the
// name it proposes.
static int16_t FilterOfName(Handle filters, const char *name)
{
    const char *dot = name ? strrchr(name, '.') : nullptr;
    // The last dot must start a real extension. "Song." has nothing after it, and in "v1.2/Song"
    // the dot belongs to a folder, so both give 0.
    if (!filters || !dot || !dot[1] || strchr(dot, '/'))
        return 0;
    const int32_t count = (int32_t)(GetTailleHandle(filters) / (Size)sizeof(SelectorFilterRecord));
    for (int32_t i = 0; i < count; i++) {
        char patterns[sizeof ((SelectorFilterRecord *)nullptr)->patterns + 1];
        // strtok_r writes terminators into the text it splits, so it works on a copy and the
        // filter record stays whole.
        CopyText(patterns, ((SelectorFilterRecord *)*filters)[i].patterns, sizeof patterns);
        char *save = nullptr;
        for (char *p = strtok_r(patterns, ";", &save); p; p = strtok_r(nullptr, ";", &save)) {
            while (*p == ' ')
                p++;
            // Compares what follows the star with the extension, dot included and case ignored:
            // "*.png" takes "Song.PNG". A pattern of "*.*" matches no ordinary extension, so it
            // never wins here.
            if (p[0] == '*' && strcasecmp(p + 1, dot) == 0)
                return (int16_t)i;
        }
    }
    return 0;
}

// The common preparation of every entry point.
static void Prepare(SelectorRequest *r)
{
    SelectorSetCursor(0);
    // Clearing must come before any field is filled in, or it would wipe the caller's settings.
    SelectorClearRequest(r);
}

static void SetHook(SelectorRequest *r, void *hook, void *hookData)
{
    r->hookProc = (SelectorHookProc)hook;
    r->hookData = (int64_t)(intptr_t)hookData;
}

static void SetOpenTitle(SelectorRequest *r, const char *prompt)
{
    if (Given(prompt))
        snprintf(r->title, sizeof r->title, kTitlePromptFormat, prompt);
    else
        CopyText(r->title, SelectorString(kSelectorTextLoadTitle, "ICON:drive,Load"), sizeof r->title);
}

// Frees what the run built. The request dies with the entry point's
// frame, so InSelData no longer designates it.
static void FreeRun(SelectorRequest *r)
{
    SelectorDisposeList();
    if (r->filterList)
        DisposeHandleMem(r->filterList);
    r->filterList = nullptr;
    // Cleared only if it still points to this request; a pointer to another one is left alone.
    if (InSelData == r)
        InSelData = nullptr;
}

static void AddFinalSlash(char *path, size_t size)
{
    size_t n = strlen(path);
    // An empty path becomes "/" and "/a" becomes "/a/". Without room for both the slash and the
    // terminator, the path stays as it is.
    if ((n == 0 || path[n - 1] != '/') && n + 1 < size) {
        path[n] = '/';
        path[n + 1] = 0;
    }
}

extern "C" Boolean WinterSelectFolderDialog(const char *startFolder, char *resultPath, void *hook, void *hookData)
{
    SelectorRequest r;
    Prepare(&r);
    CopyText(r.title, SelectorString(kSelectorTextFolderTitle, "ICON:folder"), sizeof r.title);
    CopyText(r.folderPath, startFolder ? startFolder : "", sizeof r.folderPath);
    r.fileName[0] = 0;
    r.saveMode = 0;
    r.multipleSelection = 0;
    r.folderMode = 1;
    r.filterList = ParseSelectorFilter("");
    r.nameRequired = 0;
    SetHook(&r, hook, hookData);
    SelectorRunCore(&r, nullptr);
    FreeRun(&r);
    // FreeRun leaves result and folderPath untouched, so they can still be read here. resultPath
    // must have room for the whole path and its terminator, as no length is passed.
    if (r.result && resultPath)
        strcpy(resultPath, r.folderPath);
    return r.result;
}

extern "C" void WinterGetFileDialog(Point, const char *prompt, const char *typeList, SFReply *reply, void *fileFilter, void *hook, void *hookData)
{
    SelectorRequest r;
    Prepare(&r);
    SetOpenTitle(&r, prompt);
    r.fileName[0] = 0;
    r.saveMode = 0;
    r.multipleSelection = 0;
    r.folderMode = 0;
    r.filterList = ParseSelectorFilter(typeList);
    r.nameRequired = 0;
    SetHook(&r, hook, hookData);
    SelectorRunCore(&r, (SelectorFileFilterProc)fileFilter);
    if (reply) {
        // Zeroed first, so a cancelled dialog leaves good at 0 and an empty name.
        memset(reply, 0, sizeof *reply);
        if (r.result) {
            reply->good = 1;
            WinterSetPath(r.folderPath);
            CopyText(reply->fName, r.fileName, sizeof reply->fName);
        }
    }
    FreeRun(&r);
}

extern "C" Ptr *WinterGetFileFilteredDialog(Point, const char *prompt, const char *typeList, void *fileFilter, void *hook, void *hookData)
{
    SelectorRequest r;
    SelectorSetCursor(0);
    SelectorClearRequest(&r);
    SetOpenTitle(&r, prompt);
    AddFinalSlash(r.folderPath, sizeof r.folderPath);
    r.fileName[0] = 0;
    r.saveMode = 0;
    r.multipleSelection = 1;
    r.folderMode = 0;
    r.filterList = ParseSelectorFilter(typeList);
    r.nameRequired = 0;
    SetHook(&r, hook, hookData);
    SelectorRunCore(&r, (SelectorFileFilterProc)fileFilter);
    Ptr *answer = nullptr;
    if (r.result) {
        Handle paths = SelectorSelectedPaths();
        int32_t n = PathListCount(paths);
        // One slot more than there are paths, all zeroed, so a null ends the array: 3 paths take 4
        // slots. If this allocation fails the loop is skipped and the caller gets null, the same
        // answer as for a cancelled dialog.
        answer = (Ptr *)NewPtrMemClear((Size)(n + 1) * (Size)sizeof(Ptr), kTagPathArray);
        for (int32_t i = 0; answer && i < n; i++) {
            const char *path = PathListPath(paths, i);
            size_t length = path ? strlen(path) : 0;
            // Each path gets a block of its own, because the list it comes from is disposed of
            // below. The copies and the array pass to the caller.
            Ptr copy = path ? NewPtrMem((Size)length + 1, kTagPath) : nullptr;
            if (copy)
                memcpy(copy, path, length + 1);
            answer[i] = copy;
        }
        DisposePathList(&paths);
        WinterSetPath(r.folderPath);
    }
    FreeRun(&r);
    return answer;
}

extern "C" int16_t WinterPutFileDialog(Point, const char *prompt, const char *defaultName, const char *typeList, SFReply *reply, void *hook, void *hookData)
{
    SelectorRequest r;
    Prepare(&r);
    // A prompt that brings its own icon is used unchanged. The minimum of 6 asks for at least one
    // character after the prefix, so a bare "ICON:" is treated as ordinary text and becomes
    // "ICON:drive,ICON:".
    if (Given(prompt) && strlen(prompt) >= kMinIconTitle && strncmp(prompt, kIconPrefix, strlen(kIconPrefix)) == 0)
        CopyText(r.title, prompt, sizeof r.title);
    else if (Given(prompt))
        snprintf(r.title, sizeof r.title, kTitlePromptFormat, prompt);
    else
        CopyText(r.title, SelectorString(kSelectorTextSaveTitle, "ICON:drive,Save"), sizeof r.title);
    char folder[kSelectorPathBytes + 8];
    // Emptied first, so the folder stays blank if the default save path cannot be had.
    r.folderPath[0] = 0;
    if (TeloGetNomChemin(TeloGetDefaultPathPut(), folder))
        CopyText(r.folderPath, folder, sizeof r.folderPath);
    CopyText(r.fileName, defaultName ? defaultName : "", sizeof r.fileName);
    r.saveMode = 1;
    r.multipleSelection = 0;
    r.folderMode = 0;
    r.filterList = ParseSelectorFilter(typeList);
    // Needs the list parsed just above; the user may then start from the matching filter.
    r.filterIndex = FilterOfName(r.filterList, defaultName);
    r.nameRequired = 1;
    SetHook(&r, hook, hookData);
    SelectorRunCore(&r, nullptr);
    if (reply) {
        memset(reply, 0, sizeof *reply);
        if (r.result) {
            reply->good = 1;
            WinterSetPath(r.folderPath);
            CopyText(reply->fName, r.fileName, sizeof reply->fName);
        }
    }
    FreeRun(&r);
    // Filters count from 1 for the caller, so index 2 returns 3. The number comes back after a
    // cancel too; only reply->good tells whether a file was chosen.
    return (int16_t)(r.filterIndex + 1);
}
