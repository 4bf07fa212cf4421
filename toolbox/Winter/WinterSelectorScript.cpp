// A dialog core without a window: lists the request's folder and applies a
// script of user actions through the same model calls the window uses,
// checking a validation as the window does (open mode enters a selected
// folder, a missing file is refused, folder mode needs a reachable folder).
// Main thread only.
#include "WinterSelectorScript.h"

#include "WinterSelectorList.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorLoop.h"
#include "WinterIcons.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSidebar.h"
#include "WinterSelectorSort.h"
#include "WinterSysFiles.h"

#include <string.h>

// Replays a prepared array of steps against the shared selector model, passing a null dialog to
// the model calls so that nothing needs a window. SelectorSetScript stores the array, and
// SelectorScriptedCore publishes the request through InSelData, lists its folder and then applies
// the steps in order. The loop ends at a cancel, at an accepted validation or when the steps run
// out; only the accepted validation leaves a result of 1. Steps act on the entry list and request
// left by the steps before them, so their order matters.
static const SelectorScriptStep *gSteps;
static int32_t gStepCount;
static int32_t gStepsUsed;

extern "C" void SelectorSetScript(const SelectorScriptStep *steps, int32_t count)
{
    // The pointer is kept, not the steps, and a zero or negative count drops it, so gSteps is
    // never read with a count of 0.
    gSteps = count > 0 ? steps : nullptr;
    gStepCount = count > 0 ? count : 0;
}

extern "C" int32_t SelectorScriptStepsUsed(void) { return gStepsUsed; }

static void CopyText(char *to, const char *from, size_t size)
{
    // Cuts text that is too long and always ends it with a null. Size must be at least 1, because
    // size - 1 would wrap at 0.
    size_t n = strlen(from);
    if (n >= size)
        n = size - 1;
    memcpy(to, from, n);
    to[n] = 0;
}

// An empty path is tested as the root.
static bool FolderReachable(const char *path) { return SystemDependantaccess(path[0] ? path : "/", 0) == 0; }

// The validate button; true when the choice is accepted.
static bool Validate(SelectorRequest *r)
{
    if (!r->folderMode && !r->saveMode) {
        int32_t n = SelectorEntryCount();
        // The first selected folder in list order wins, even when files are selected too. Entering
        // it counts as a refused validation, so the script carries on inside that folder.
        for (int32_t i = 0; i < n; i++) {
            if (!SelectorEntryAt(i)->selected || !SelectorEntryIsFolder(i))
                continue;
            char path[kSelectorEntryPathBytes];
            SelectorEntryPathAt(i, path, 1);
            SelectorFillNameField(nullptr);
            SelectorGoTo(nullptr, 0, path, 0, 1);
            return false;
        }
    }
    if (!r->saveMode) {
        // Without a name field the focused entry names the choice.
        r->fileName[0] = 0;
        SelectorFileEntry *focus = SelectorEntryAt(r->focusIndex);
        if (focus) {
            char path[kSelectorEntryPathBytes];
            SelectorEntryPath(focus, path, 1);
            size_t len = strlen(path);
            // Drops the closing slashes of a folder so that its own name becomes the last part,
            // while "/" alone stays whole. "/a/b/" becomes "/a/b", which gives fileName "b" and
            // folderPath "/a/".
            while (len > 1 && path[len - 1] == '/')
                path[--len] = 0;
            char *slash = strrchr(path, '/');
            if (slash) {
                // The name has to be copied out before the next line cuts the path right after the
                // slash.
                CopyText(r->fileName, slash + 1, sizeof r->fileName);
                slash[1] = 0;
                CopyText(r->folderPath, path, sizeof r->folderPath);
            }
        } else if (!r->folderMode) {
            // Open mode needs a focused entry; folder mode without one goes on with folderPath as
            // it stands.
            return false;
        }
    }
    if (r->folderMode)
        return FolderReachable(r->folderPath);
    if (!r->fileName[0])
        return false;
    // Save mode accepts a name whether or not the file exists.
    if (r->saveMode)
        return true;
    char path[kSelectorEntryPathBytes];
    CopyText(path, r->folderPath, sizeof path);
    size_t used = strlen(path);
    // The two parts are joined without adding a slash, so folderPath must end with one. The first
    // copy leaves used below the buffer size, so the size passed here is at least 1.
    CopyText(path + used, r->fileName, sizeof path - used);
    if (SystemDependantaccess(path, 0) == 0)
        return true;
    SelectorMessage(kSelectorTextFileMissing, "This file doesn't exist. Please select a valid file.");
    return false;
}

extern "C" Boolean SelectorScriptedCore(SelectorRequest *r, SelectorFileFilterProc fileFilter)
{
    if (!r)
        return 0;
    // The model calls below work on InSelData, so it is set before the first listing. It still
    // points at the request after the return.
    InSelData = r;
    r->dialog = nullptr;
    r->fileFilterProc = fileFilter;
    r->result = 0;
    r->appActive = 1;
    SelectorLoadFolder(nullptr);
    gStepsUsed = 0;
    bool done = false;
    for (int32_t i = 0; i < gStepCount && !done; i++) {
        const SelectorScriptStep &s = gSteps[i];
        const char *text = s.text ? s.text : "";
        // Counted before the step runs, so a step that finds no entry counts too, and a called
        // proc sees its own step included.
        gStepsUsed = i + 1;
        switch (s.action) {
        case kSelectorStepSelect:
        case kSelectorStepAddSelect: {
            int32_t index = FindEntryByName(entryList, text);
            // An unknown name skips the step, not the rest of the script.
            if (index < 0)
                break;
            if (s.action == kSelectorStepSelect)
                SelectorSelectOnly(nullptr, index);
            else
                SelectorSelectIndex(index);
            SelectorFillNameField(nullptr);
            break;
        }
        case kSelectorStepName:
            SetNameField(nullptr, text);
            break;
        case kSelectorStepFilter:
            r->filterIndex = (int16_t)s.value;
            SelectorReloadFolder(nullptr);
            break;
        case kSelectorStepEnter:
            // The fourth argument marks a relative path: 1 for "sub", 0 for "/tmp".
            SelectorGoTo(nullptr, 0, text, text[0] != '/', 1);
            break;
        case kSelectorStepValidate:
            if (Validate(r)) {
                r->result = 1;
                done = true;
            }
            break;
        case kSelectorStepCancel:
            r->result = 0;
            done = true;
            break;
        case kSelectorStepResume:
            SelectorCheckListChanged(nullptr);
            break;
        case kSelectorStepOpenFolder: {
            int32_t index = FindEntryByName(entryList, text);
            if (index >= 0) {
                ToggleOpenFolder(index);
                SelectorRelist(nullptr);
            }
            break;
        }
        case kSelectorStepSort:
            SelectorSetSortKey((uint32_t)s.value);
            break;
        case kSelectorStepCall:
            if (s.proc)
                s.proc(r, s.data);
            break;
        default:
            break;
        }
    }
    // Folders opened in the outline do not carry over into the next run.
    DisposeOpenFolders();
    return r->result;
}
