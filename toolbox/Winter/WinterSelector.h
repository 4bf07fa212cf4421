// The file selector's request: one record that holds what the caller asked
// for and the whole state of one run of the selector. It lives on the entry
// point's stack, cleared before use, and every routine of the selector reaches
// it through InSelData while the dialog runs (main thread only). This module
// writes its defaults and runs a request through the dialog core; the four
// entry points that build requests are in WinterFileDialogs.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

extern "C" {

enum {
    kSelectorPathBytes = 781,  // folderPath, fileName, volumePrefix, volumeName
    kSelectorTitleBytes = 256,
    kSelectorShortTextBytes = 64, // typeSelectText, searchText
    kSelectorColumnCount = 6,
    kSelectorLocationFlags = 32,
    kSelectorSectionCount = 4
};

// Column ids, also the sort keys.
enum {
    kSelectorColumnName = 0,
    kSelectorColumnSize = 1,
    kSelectorColumnDate = 2,
    kSelectorColumnKind = 3,
    kSelectorColumnInfo = 4,
    kSelectorColumnPath = 5
};

enum { kSelectorListView = 0, kSelectorIconView = 1 };

// Numbers of the selector's texts (string list -1000; the English text is
// used when the interface language has none).
enum {
    kSelectorStringList = -1000,
    kSelectorTextCancel = 2,
    kSelectorTextSelect = 3,
    kSelectorTextSave = 4,
    kSelectorTextOpen = 5,
    kSelectorTextFolderUnreachable = 6,
    kSelectorTextFileMissing = 8,
    kSelectorTextFolderTitle = 9,
    kSelectorTextLoadTitle = 10,
    kSelectorTextSaveTitle = 11,
    kSelectorTextCantSelectPath = 124,
    kSelectorTextConfirmReset = 126
};

// Hook messages sent by the selector.
enum {
    kSelectorHookSetting = 0,
    kSelectorHookPreviewMax = 1,
    kSelectorHookFocusChanged = 2,
    kSelectorHookSidebarLocations = 6,
    kSelectorHookHelp = 7,
    kSelectorHookPreviewClick = 8,
    kSelectorHookEvent = 13,
    kSelectorHookDateText = 14,
    kSelectorHookDisposed = 15
};

// The caller's file filter: true when the file at this full UTF-8 path may
// be listed.
typedef Boolean (*SelectorFileFilterProc)(const char *path);
// The caller's hook: message, text, rectangle, a pointer argument, a point,
// and the hook data of the request.
typedef Boolean (*SelectorHookProc)(int32_t message, const char *text, Rect *rect, void *argument, Point *point, int64_t hookData);

struct SelectorPanelSlide {
    uint8_t active;
    uint8_t opening;
    int16_t targetWidth;
};

struct SelectorRequest {
    DialogPtr dialog;                       // the running dialog; null outside a run
    char folderPath[kSelectorPathBytes];    // current folder, ending with "/"; folder mode's result
    char fileName[kSelectorPathBytes];      // chosen name (open), proposed then chosen name (save)
    Rect windowRect;                        // content rectangle, global; empty = default placement
    int16_t filterIndex;                    // entry of filterList in force
    uint32_t rootRef;                       // folder reference of "/"
    uint32_t fileCount;                     // files in the listing
    uint32_t folderCount;                   // folders in the listing
    uint64_t totalSize;                     // bytes of the listed files
    char title[kSelectorTitleBytes];        // "ICON:" icon name "," text
    uint8_t saveMode;
    uint32_t currentFolderRef;              // folder reference of the listed folder
    Handle filterList;                      // SelectorFilterRecord records ('wint'); null = no filter
    uint8_t multipleSelection;
    uint8_t folderMode;
    uint8_t showHidden;
    uint8_t showAttr4Items;
    uint8_t showAttr1Items;
    uint8_t explorePackages;
    uint8_t computeFolderSizes;
    uint8_t contextualHelp;
    uint8_t nameRequired;                   // validate needs a non-empty name field
    uint32_t viewMode;                      // kSelectorListView or kSelectorIconView
    int32_t focusItem;                      // dialog item with the keyboard focus
    char volumePrefix[kSelectorPathBytes];
    char volumeName[kSelectorPathBytes];
    SelectorFileFilterProc fileFilterProc;
    uint8_t outlineMode;                    // the listing is an outline (list view, no search)
    int16_t iconColumns;
    int16_t iconCellSize;                   // 60 to 256
    int16_t iconImageSize;                  // always iconCellSize - 58
    int16_t iconGap;
    int32_t columnWidth[kSelectorColumnCount];   // by column id
    int32_t columnOrder[kSelectorColumnCount];   // column id at each position
    int16_t rowHeight;                      // 22 to 100
    uint8_t allowMove;
    uint32_t sortKey;                       // a column id
    uint8_t invertedSort;
    uint8_t iconPreviews;
    uint8_t visibleWorkPending;
    uint8_t typeIconsPending;
    uint8_t folderSizesPending;
    uint8_t showPreview;
    int16_t previewWidth;                   // 0 to 800
    SelectorHookProc hookProc;
    int64_t hookData;
    uint32_t hookSetting;
    uint32_t previewMaxKB;
    Rect previewImageRect;
    uint32_t previewPage;
    uint32_t previewPageCount;
    uint8_t showSidebar;
    uint8_t sidebarAsList;
    int16_t sidebarWidth;                   // 70 to 400
    int32_t sidebarIconSize;
    uint8_t sidebarSmallFont;
    uint8_t locationShown[kSelectorLocationFlags];
    uint8_t sectionOpen[kSelectorSectionCount]; // Favorites, Recents, Locations, Drives
    uint32_t sidebarFavoriteCount;
    uint32_t sidebarRecentCount;
    uint32_t sidebarLocationCount;
    uint32_t sidebarDriveCount;
    int32_t sidebarSelection;
    uint8_t drivesChanged;
    int32_t focusIndex;                     // entry last chosen; -1 none
    int32_t anchorIndex;                    // fixed end of a Shift range
    uint8_t smallFont;
    char typeSelectText[kSelectorShortTextBytes];
    uint8_t searchActive;
    uint8_t searchResults;                  // the list shows search results
    uint8_t useSystemSearch;
    char searchText[kSelectorShortTextBytes]; // empty = plain folder listing
    uint8_t searchTruncated;
    uint32_t typeSelectTime;
    uint32_t typeSelectIndex;
    void *listHashContext;                  // TeloHashState while a listing is hashed
    uint64_t listHash;                      // digest of the last plain listing
    SelectorPanelSlide panelSlide[2];       // preview pane, sidebar
    uint8_t appActive;
    uint8_t result;                         // 1 when the user validated
};

// The request of the running selector (and of the last run afterwards).
extern SelectorRequest *InSelData;

// Defaults of every field that has one, leaving the folder, the name, the
// title and the mode flags alone.
void SelectorSetFactoryDefaults(SelectorRequest *request);
// Clears the whole record, sets folderPath to the default open folder, then
// writes the defaults, the platform's search flag, the shown locations and
// rootRef, and refreshes the location table.
void SelectorClearRequest(SelectorRequest *request);
void SelectorResetColumns(SelectorRequest *request);
void SelectorUpdateIconImageSize(SelectorRequest *request);
// "Revert to factory settings" on the running dialog.
void SelectorResetToDefaults(DialogPtr dialog);

// The dialog core a request runs through: WinterFileSelectorDialog unless a
// test or a demo chose another with SelectorSetCore (null puts it back). The
// previous core is returned.
typedef Boolean (*SelectorCoreProc)(SelectorRequest *request, SelectorFileFilterProc fileFilter);
SelectorCoreProc SelectorSetCore(SelectorCoreProc core);
Boolean SelectorRunCore(SelectorRequest *request, SelectorFileFilterProc fileFilter);

// The dialog core: lists the folder, runs the dialog until the user
// validates or cancels, and answers the request's result flag.
Boolean WinterFileSelectorDialog(SelectorRequest *request, SelectorFileFilterProc fileFilter);

} // extern "C"
