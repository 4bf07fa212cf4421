// The file selector's file operations: trash, duplicate, rename, new
// folder, moving the selection into a folder, showing a folder in the
// desktop's file manager, favourites and colour labels, and the list's
// context menu that reaches them. Each plays an interface sound and reports
// a refusal in the selector's message box; the list is recounted after
// every operation. Main thread; the running request is InSelData.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SelectorFileEntry;

extern "C" {

Boolean SelectorTrashEntry(DialogPtr dialog, int32_t index);
Boolean SelectorTrashSelection(DialogPtr dialog);
// A copy of a file beside it, named "<base> copy.<extension>" (" copy"
// again while that exists). Folders are not duplicated.
Boolean SelectorDuplicateEntry(DialogPtr dialog, Boolean folder, SelectorFileEntry *entry);
// Asks the new name, then renames as SelectorRenameEntryTo.
Boolean SelectorRenameEntry(DialogPtr dialog, Boolean folder, SelectorFileEntry *entry);
// Renames the entry in its folder; an unchanged name does nothing, a name
// that is empty, holds "/", is "." or "..", or is taken already is refused.
Boolean SelectorRenameEntryTo(DialogPtr dialog, Boolean folder, SelectorFileEntry *entry, const char *name);
// Asks a name, then makes the folder as SelectorNewFolderNamed.
Boolean SelectorNewFolder(DialogPtr dialog);
// Makes the folder in the listed one and lists it; refused when one of that
// name exists or the name is not a folder name.
Boolean SelectorNewFolderNamed(DialogPtr dialog, const char *name);
Boolean SelectorMoveSelection(DialogPtr dialog, const char *destination);
Boolean SelectorShowInSystem(SelectorFileEntry *entry);
Boolean SelectorAddToFavorites(DialogPtr dialog, SelectorFileEntry *entry);
Boolean SelectorSetColorLabel(SelectorFileEntry *entry, uint32_t label);
// True when the path (absolute, or relative to the current folder) is a
// folder that can be made current; the current folder stays as it was.
Boolean SelectorFolderExists(const char *path);
int16_t SelectorContextMenu(DialogPtr dialog);

// The items of the context menu, in order (0 a separator).
enum {
    kSelectorMenuSortName = 1,
    kSelectorMenuSortDate,
    kSelectorMenuSortSize,
    kSelectorMenuSortKind,
    kSelectorMenuSortInfo,
    kSelectorMenuSortPath,
    kSelectorMenuSeparator,
    kSelectorMenuRename,
    kSelectorMenuTrash,
    kSelectorMenuDuplicate,
    kSelectorMenuShowInSystem,
    kSelectorMenuAddFavorite,
    kSelectorMenuDetailedView
};

} // extern "C"
