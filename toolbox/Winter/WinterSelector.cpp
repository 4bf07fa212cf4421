// The file selector's request record: its defaults, the user's "Revert to
// factory settings", and the choice of the dialog core a request runs
// through. Persistent choices read from the settings file go on top of
// these defaults at the start of each run. Main thread only.
#include "WinterSelector.h"

#include "CriticalSections.h"
#include "Paths.h"
#include "StandardFile.h"
#include "WindowTracking.h"
#include "WinterSelectorIdle.h"
#include "WinterSelectorList.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorLoop.h"
#include "WinterIcons.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSidebar.h"

#include <string.h>

extern "C" {
// The request the dialog is working on. SelectorRunCore sets it before a core starts and leaves it
// set afterwards; SelectorResetToDefaults acts on it and does nothing while it is null.
SelectorRequest *InSelData;
}

// Null means the built-in WinterFileSelectorDialog runs.
static SelectorCoreProc gCore;

// Indexed by column number, so the entries must stay in the order of the column constants.
static const int32_t kDefaultColumnWidth[kSelectorColumnCount] = {220, 40, 100, 100, 200, 400};
enum {
    kDefaultIconCellSize = 134,
    kIconImageMargin = 58,
    kDefaultRowHeight = 24,
    kDefaultPreviewWidth = 300,
    kDefaultSidebarWidth = 200,
    kDefaultSidebarIconSize = 48,
    kDefaultHookSetting = 5,
    kDefaultPreviewMaxKB = 12288,
    kResetLeft = 100,
    kResetTop = 100,
    kResetHeight = 400,
    kResetWidth = 700,
    kResetWidthWithHook = 1000
};

// Restores widths and order together: each position gets the column of the same number, which
// undoes any rearrangement.
extern "C" void SelectorResetColumns(SelectorRequest *r)
{
    if (!r)
        return;
    for (int i = 0; i < kSelectorColumnCount; i++) {
        r->columnWidth[i] = kDefaultColumnWidth[i];
        r->columnOrder[i] = i;
    }
}

// The image size is derived from the cell size, so call this after every change to iconCellSize.
// The default cell of 134 less the margin of 58 gives an image of 76.
extern "C" void SelectorUpdateIconImageSize(SelectorRequest *r)
{
    if (r)
        r->iconImageSize = (int16_t)(r->iconCellSize - kIconImageMargin);
}

// Writes field by field instead of clearing the record, so fields not named here, such as
// folderPath and hookProc, survive a reset. A new field needs its default added here, or a reset
// will leave its old value.
extern "C" void SelectorSetFactoryDefaults(SelectorRequest *r)
{
    if (!r)
        return;
    // A caller whose window is open must put the dialog pointer back afterwards, as
    // SelectorResetToDefaults does.
    r->dialog = nullptr;
    memset(&r->windowRect, 0, sizeof r->windowRect);
    r->filterIndex = 0;
    r->fileCount = 0;
    r->folderCount = 0;
    r->totalSize = 0;
    r->showHidden = 0;
    r->showAttr4Items = 1;
    r->showAttr1Items = 1;
    r->explorePackages = 0;
    r->computeFolderSizes = 1;
    r->contextualHelp = 1;
    r->viewMode = kSelectorIconView;
    memset(r->volumePrefix, 0, sizeof r->volumePrefix);
    memset(r->volumeName, 0, sizeof r->volumeName);
    r->iconCellSize = kDefaultIconCellSize;
    SelectorUpdateIconImageSize(r);
    SelectorResetColumns(r);
    r->rowHeight = kDefaultRowHeight;
    r->allowMove = 0;
    r->sortKey = kSelectorColumnName;
    r->invertedSort = 0;
    r->iconPreviews = 1;
    r->visibleWorkPending = 0;
    r->typeIconsPending = 0;
    r->folderSizesPending = 0;
    r->showPreview = 1;
    r->previewWidth = kDefaultPreviewWidth;
    r->hookSetting = kDefaultHookSetting;
    r->previewMaxKB = kDefaultPreviewMaxKB;
    memset(&r->previewImageRect, 0, sizeof r->previewImageRect);
    r->previewPage = 0;
    r->previewPageCount = 0;
    r->showSidebar = 1;
    r->sidebarAsList = 1;
    r->sidebarWidth = kDefaultSidebarWidth;
    r->sidebarIconSize = kDefaultSidebarIconSize;
    r->sidebarSmallFont = 0;
    for (int i = 0; i < kSelectorSectionCount; i++)
        r->sectionOpen[i] = 1;
    r->sidebarFavoriteCount = 0;
    r->sidebarRecentCount = 0;
    r->sidebarLocationCount = 0;
    r->sidebarDriveCount = 0;
    r->sidebarSelection = 0;
    r->drivesChanged = 0;
    // -1 lies outside the list's indexes, so no item has the focus at first.
    r->focusIndex = -1;
    r->anchorIndex = 0;
    r->smallFont = 1;
    memset(r->typeSelectText, 0, sizeof r->typeSelectText);
    r->searchActive = 0;
    r->searchResults = 0;
    memset(r->searchText, 0, sizeof r->searchText);
    r->searchTruncated = 0;
    r->typeSelectTime = 0;
    r->typeSelectIndex = 0;
    r->listHashContext = nullptr;
    r->listHash = 0;
    memset(r->panelSlide, 0, sizeof r->panelSlide);
    r->appActive = 0;
    r->result = 0;
}

// What the platform and the location table give a new or reset request.
static void SetPlatformDefaults(SelectorRequest *r)
{
    r->useSystemSearch = 0; // this platform has no search tool of its own
    SelectorCopyLocationFlags(r->locationShown);
    StartFileCriticalSection();
    // The root folder is registered inside the file critical section, and the reference it yields
    // is kept in the request.
    r->rootRef = (uint32_t)RegisterFolderPath("/");
    EndFileCriticalSection();
}

// Prepares a request from nothing, whatever the memory held before. Unlike a reset, it also wipes
// the folder path and the hook.
extern "C" void SelectorClearRequest(SelectorRequest *r)
{
    if (!r)
        return;
    memset(r, 0, sizeof *r);
    char folder[kSelectorPathBytes + 8];
    // A path is copied only if it fits with its terminating zero. One that is too long, or a
    // failed lookup, leaves folderPath empty from the memset instead of cut short.
    if (TeloGetNomChemin(TeloGetDefaultPathGet(), folder) && strlen(folder) < kSelectorPathBytes)
        strcpy(r->folderPath, folder);
    SelectorSetFactoryDefaults(r);
    SetPlatformDefaults(r);
    RefreshLocationTable();
}

extern "C" void SelectorResetToDefaults(DialogPtr dialog)
{
    SelectorRequest *r = InSelData;
    if (!r)
        return;
    // Asked before anything changes, so declining leaves the request and the window as they were.
    if (!SelectorConfirm(kSelectorTextConfirmReset, "Do you confirm you want to reset the dialog to default values?"))
        return;
    SelectorSetFactoryDefaults(r);
    r->dialog = dialog;
    SetPlatformDefaults(r);
    RefreshLocationTable();
    SelectorDropPreviews();
    SelectorResetTypeIcons();
    RebuildSidebar();
    if (dialog) {
        _MoveWindow(dialog, kResetLeft, kResetTop, 0);
        // hookProc still holds the caller's value here because the defaults do not touch it; with
        // a hook the window is 1000 wide instead of 700.
        SizeWindow(dialog, r->hookProc ? kResetWidthWithHook : kResetWidth, kResetHeight, 1);
    }
    // Comes last so that the redraw sees the new settings, the rebuilt sidebar and the final
    // window size.
    SelectorInvalidate(dialog, kSelectorShowAll);
}

// Returns the core it replaces, so a caller can install its own for a while and then restore the
// earlier one. Passing null brings back the built-in dialog.
extern "C" SelectorCoreProc SelectorSetCore(SelectorCoreProc core)
{
    SelectorCoreProc previous = gCore;
    gCore = core;
    return previous;
}

extern "C" Boolean SelectorRunCore(SelectorRequest *request, SelectorFileFilterProc fileFilter)
{
    if (!request)
        return 0;
    // Set before the core is called, so code that reaches the request through the global finds
    // this one during the run.
    InSelData = request;
    return gCore ? gCore(request, fileFilter) : WinterFileSelectorDialog(request, fileFilter);
}
