// Weak stand-ins of what the file selector's model calls before the
// path bar's change of folder and the search exist. The
// real modules' definitions replace each of them.
#include "WinterSelectorProvisional.h"

#include "Folders.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "WinterSysFiles.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

extern "C" {

// The new path is written into the request first and the listing is then tried, because
// SelectorLoadFolder is given no path; a failure puts the old path back. Modes other than 0 are
// refused.
__attribute__((weak)) Boolean SelectorGoTo(DialogPtr dialog, int32_t mode, const char *text, Boolean relative, Boolean)
{
    SelectorRequest *r = InSelData;
    if (!r || !text || mode != 0)
        return 0;
    char kept[kSelectorPathBytes];
    strcpy(kept, r->folderPath);
    char path[kSelectorPathBytes * 2];
    if (relative) {
        strcpy(path, r->folderPath);
        size_t n = strlen(path);
        // Dropping the final slash lets strrchr find the parent's: "/a/b/" becomes "/a/b", then
        // ".." cuts it to "/a/". A lone "/" is left as it is.
        if (n >= 2 && path[n - 1] == '/')
            path[--n] = 0;
        if (strcmp(text, "..") == 0) {
            char *slash = strrchr(path, '/');
            if (slash)
                slash[1] = 0;
        } else {
            snprintf(path + n, sizeof path - n, "/%s", text);
        }
    } else {
        snprintf(path, sizeof path, "%s", text);
    }
    // The 2 leaves room for the slash added next and the terminating zero. A longer path is
    // refused while folderPath is still untouched.
    if (strlen(path) + 2 > sizeof r->folderPath)
        return 0;
    TeloAddSlashToPath(path);
    strcpy(r->folderPath, path);
    // Loading the same folder again keeps the scroll position; just a real change returns to the
    // top.
    if (strcmp(kept, r->folderPath) != 0)
        SelectorSetListScroll(0);
    SelectorInvalidate(dialog, kSelectorShowPathBar);
    if (SelectorLoadFolder(dialog))
        return 1;
    strcpy(r->folderPath, kept);
    SelectorInvalidate(dialog, kSelectorShowPathBar);
    return 0;
}

// With no search to run, the three calls agree: none is ever running, and starting or stopping
// does nothing.
__attribute__((weak)) Boolean IsSearchRunning(void) { return 0; }
__attribute__((weak)) void StopSearch(void) {}
__attribute__((weak)) void StartSearch(DialogPtr, const char *, const char *) {}

} // extern "C"
