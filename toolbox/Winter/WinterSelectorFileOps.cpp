// The file selector's file operations and the list's context menu.
#include "WinterSelectorFileOps.h"

#include "Memory.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "WindowTracking.h"
#include "WinterIcons.h"
#include "WinterPopup.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorSidebarDraw.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorWindow.h"
#include "WinterSelectorOptions.h"
#include "WinterViewer.h"
#include "WinterSysFiles.h"

#include <cstdio>
#include <cstring>

namespace {

// Carries out what the user asks of entries in the file selector's list. SelectorContextMenu
// builds the menu, runs it and hands the choice to the matching operation; each operation can also
// be called directly. They share the running request InSelData and the entry list, and operations
// that change both disk and list touch the disk first. Entry pointers held across a box or a menu
// are fetched again by index, since the list may have changed meanwhile. Work inside a folder sits
// between PushPath and PopPath, which put the current folder back.
enum {
    // The name limit sets three sizes: 781 here, 782 passed by AskName to the box, and 783 in the
    // callers' buffers. Keep them in that order when changing one.
    kNameFieldBytes = 781,
    // Duplicates stop being named before their path gets this long.
    kDuplicatePathLimit = 960,
    kTextNewFolderPrompt = 18,
    kTextRenamePrompt = 25,
    kTextCantRename = 120,
    kTextCantCreateFolder = 121,
    kTextFolderExists = 122,
    kTextCantTrash = 123,
    kTextMoveDisabled = 114,
    kTextCopy = 148
};

const char *const kCantRename = "Can't rename '%s to '%s'";

// A simple box of width x height centred on the selector's window.
void BoxOnWindow(int16_t width, int16_t height, Rect *out)
{
    // The live window's content wins over the request's rectangle, and a fixed one serves when
    // there is neither. Its centre is (450, 300), so a box of 400 x 100 runs from 250 to 650
    // across and 250 to 350 down.
    SelectorRequest *q = InSelData;
    Rect w = q ? q->windowRect : Rect{100, 100, 500, 800};
    if (SelectorDialog())
        TeloGetWindowGlobalContent(SelectorDialog(), &w);
    int16_t ch = (int16_t)((w.left + w.right) / 2), cv = (int16_t)((w.top + w.bottom) / 2);
    _SetRect(out, (int16_t)(ch - width / 2), (int16_t)(cv - height / 2), (int16_t)(ch - width / 2 + width),
             (int16_t)(cv - height / 2 + height));
}

// Asks a name in a simple box with the text given; false on Cancel.
bool AskName(int16_t prompt, const char *fallback, char *name)
{
    Rect box;
    BoxOnWindow(400, 100, &box);
    // The prompt is copied out of the shared string buffer, because the box runs its own loop and
    // fetches made there could overwrite it. The caller must fill name beforehand: it is the
    // starting text as well as the answer.
    char text[512];
    snprintf(text, sizeof text, "%s", SelectorString(prompt, fallback));
    return WinterSimpleBox(&box, text, name, kNameFieldBytes + 1, 3, true);
}

// The folder of a path (with its final "/") and its last component.
void SplitPath(const char *path, char *folder, size_t folderSize, char *name, size_t nameSize)
{
    // "/a/b/" loses its final slash and gives "/a/" and "b". A lone "/" survives the n > 1 test
    // and gives "/" with an empty name; "b" without a slash gives an empty folder.
    char copy[kSelectorEntryPathBytes];
    snprintf(copy, sizeof copy, "%s", path);
    size_t n = strlen(copy);
    while (n > 1 && copy[n - 1] == '/')
        copy[--n] = 0;
    const char *slash = strrchr(copy, '/');
    if (!slash) {
        snprintf(folder, folderSize, "%s", "");
        snprintf(name, nameSize, "%s", copy);
        return;
    }
    snprintf(folder, folderSize, "%.*s", (int)(slash - copy + 1), copy);
    snprintf(name, nameSize, "%s", slash + 1);
}

bool PathExists(const char *path) { return SystemDependantaccess(path, 0) == 0; }

// What a new name may not be: nothing, a path, or a name of the folder
// itself or of its parent.
bool NameRefused(const char *name)
{
    return !name || !*name || strchr(name, '/') || strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// An entry whose name changed: what was made from the old name goes.
void ForgetNameData(SelectorFileEntry *e)
{
    if (e->kindText)
        DisposePtrMem(e->kindText);
    e->kindText = nullptr;
    if (e->fullPath)
        DisposePtrMem(e->fullPath);
    e->fullPath = nullptr;
    // The old picture stays until SelectorMakePreview sees the stale mark and replaces it.
    // noPreview must be cleared too, as that function turns back at once while it is set.
    e->previewStale = 1;
    e->noPreview = 0;
    e->infoDone = 0;
}

int32_t IndexOfEntry(const SelectorFileEntry *entry)
{
    for (int32_t i = 0, n = SelectorEntryCount(); i < n; i++)
        if (SelectorEntryAt(i) == entry)
            return i;
    return -1;
}

} // namespace

extern "C" {

// Finds out by entering the folder, where 0 from WinterSetPath means success; PopPath leaves it
// again on either outcome. Null and empty paths are refused before the path stack is touched.
Boolean SelectorFolderExists(const char *path)
{
    if (!path || !*path)
        return false;
    PushPath("folder exists");
    bool exists = WinterSetPath(path) == 0;
    PopPath("folder exists");
    return exists;
}

Boolean SelectorTrashEntry(DialogPtr dialog, int32_t index)
{
    SelectorRequest *q = InSelData;
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (!q || !e)
        return false;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(e, path, false);
    if (!WinterSysMoveToTrash(path)) {
        SelectorMessage(kTextCantTrash, "Can't move '%s' to trash", path);
        return false;
    }
    // The list changes only after the move to the trash went through. The focus is cleared because
    // its index may mean another entry after the removal, which is why SelectorTrashSelection
    // reads it before its loop.
    q->focusIndex = -1;
    RemoveEntry(entryList, index);
    SelectorInvalidate(dialog, kSelectorShowScrollBars | kSelectorShowList);
    return true;
}

Boolean SelectorTrashSelection(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return false;
    int32_t focus = q->focusIndex;
    bool all = true;
    for (;;) {
        // The first selected entry is looked up anew in each round, as a removal shifts the
        // entries behind it. A failure has to end the loop: the refused entry is still selected
        // and would come up again without end.
        int32_t first = SelectorFirstSelected();
        if (first < 0 || SelectorEntryCount() == 0)
            break;
        if (!SelectorTrashEntry(dialog, first)) {
            all = false;
            break;
        }
    }
    SelectorPlaySound(all ? kSelectorSoundTrash : kSelectorSoundForbidden);
    // The old focus index now holds what moved up into the gap: when only entry 3 of 10 was
    // trashed, the former entry 4 is selected at 3.
    if (SelectorEntryCount() > 0 && focus >= 0)
        SelectorSelectIndex(focus);
    SelectorRecount(dialog);
    q->visibleWorkPending = 1;
    SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowInfoLine);
    return all;
}

Boolean SelectorDuplicateEntry(DialogPtr dialog, Boolean folder, SelectorFileEntry *entry)
{
    bool made = false;
    // Either the caller's folder flag or the entry's own attribute rules a folder out, and banned
    // files are refused as well. A refusal still gets the recount, sound and redraw below, with
    // made left false.
    if (entry && !folder && !(entry->attributes & kSelectorAttrFolder) && !entry->banned) {
        char path[kSelectorEntryPathBytes], where[kSelectorEntryPathBytes], name[kSelectorEntryPathBytes];
        SelectorEntryPath(entry, path, true);
        SplitPath(path, where, sizeof where, name, sizeof name);
        // Base and extension at the last "."; a name that starts with its
        // only dot (".profile") has no extension.
        char base[kSelectorEntryPathBytes], extension[kSelectorEntryPathBytes];
        const char *dot = strrchr(name, '.');
        if (dot && dot != name) {
            snprintf(base, sizeof base, "%.*s", (int)(dot - name), name);
            snprintf(extension, sizeof extension, "%s", dot + 1);
        } else {
            snprintf(base, sizeof base, "%s", name);
            extension[0] = 0;
        }
        char word[128];
        snprintf(word, sizeof word, "%s", SelectorString(kTextCopy, "copy"));
        char candidate[kSelectorEntryPathBytes * 2];
        bool free = false;
        // Each round adds the word to base, so "Notes.txt" is tried as "Notes copy.txt", then as
        // "Notes copy copy.txt". Base grows by at least the blank each time, so one of the two
        // length tests ends the loop when all names are taken.
        for (;;) {
            size_t b = strlen(base);
            if (b + 1 + strlen(word) + 1 > sizeof base)
                break;
            snprintf(base + b, sizeof base - b, " %s", word);
            snprintf(candidate, sizeof candidate, "%s%s%s%s", where, base, extension[0] ? "." : "", extension);
            if (strlen(candidate) >= kDuplicatePathLimit)
                break;
            if (!PathExists(candidate)) {
                free = true;
                break;
            }
        }
        // Without a free name under the limit nothing is copied: the last
        // candidate tried may be a file of its own.
        if (free && SystemDependantCopyFile(path, candidate)) {
            SelectorAddEntryForPath(candidate);
            SelectorSortList(dialog);
            made = true;
        }
    }
    SelectorRecount(dialog);
    SelectorPlaySound(made ? kSelectorSoundCopy : kSelectorSoundForbidden);
    SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowInfoLine | kSelectorShowScrollBars);
    return made;
}

Boolean SelectorRenameEntryTo(DialogPtr dialog, Boolean folder, SelectorFileEntry *entry, const char *name)
{
    if (!entry || !name)
        return false;
    // An unchanged name ends quietly here; further down, PathExists would find the entry's own
    // file and the user would get a refusal message.
    if (strcmp(name, entry->name) == 0)
        return false;
    char old[sizeof entry->name];
    snprintf(old, sizeof old, "%s", entry->name);
    char parent[kSelectorEntryPathBytes];
    bool haveParent = TeloGetNomChemin(entry->parentRef, parent) != 0;
    if (haveParent) {
        size_t n = strlen(parent);
        // Paths below are made by plain joining, so the parent must end in "/": "/a" becomes "/a/"
        // and an empty parent becomes "/". The size test keeps room for the slash and the final
        // zero.
        if (n + 1 < sizeof parent && (n == 0 || parent[n - 1] != '/')) {
            parent[n] = '/';
            parent[n + 1] = 0;
        }
    }
    bool done = false;
    // A new name must stay in the folder and must not take the place of an
    // entry already there: rename() would replace that one silently.
    if (haveParent && !NameRefused(name) && strlen(name) < sizeof entry->name) {
        char target[kSelectorEntryPathBytes * 2];
        snprintf(target, sizeof target, "%s%s", parent, name);
        if (!PathExists(target)) {
            // Both names are passed bare, relative to the parent that was just made current.
            // PopPath runs whether or not the folder could be entered and the rename succeeded.
            PushPath("rename");
            if (WinterSetPath(parent) == 0)
                done = WinterSysRenameNoReplace(old, name);
            PopPath("rename");
        }
    }
    if (!done) {
        SelectorMessage(kTextCantRename, kCantRename, old, name);
        return false;
    }
    snprintf(entry->name, sizeof entry->name, "%s", name);
    ForgetNameData(entry);
    // The folder's registered path still holds the old name, so the new path is registered, with
    // its final "/", and that reference replaces the old one.
    if (folder || (entry->attributes & kSelectorAttrFolder)) {
        char path[kSelectorEntryPathBytes * 2];
        snprintf(path, sizeof path, "%s%s/", parent, name);
        entry->folderRef = RegisterFolderPath(path);
    }
    // Looked up and selected before SelectorSortList, which may move the entry to another index.
    int32_t index = IndexOfEntry(entry);
    if (index >= 0) {
        UnselectAllEntries(entryList);
        SelectorSelectIndex(index);
    }
    SelectorSortList(dialog);
    SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowNameField);
    return true;
}

Boolean SelectorRenameEntry(DialogPtr dialog, Boolean folder, SelectorFileEntry *entry)
{
    if (!entry)
        return false;
    // Taken before the box opens, as the way back to the entry afterwards. With -1 the pointer
    // itself is kept, and a null from SelectorEntryAt is refused by SelectorRenameEntryTo.
    int32_t index = IndexOfEntry(entry);
    char name[kNameFieldBytes + 2];
    snprintf(name, sizeof name, "%s", entry->name);
    if (!AskName(kTextRenamePrompt, "Please enter a name", name))
        return false;
    // The box ran its own loop: the entry is found again by its place.
    entry = index >= 0 ? SelectorEntryAt(index) : entry;
    return SelectorRenameEntryTo(dialog, folder, entry, name);
}

Boolean SelectorNewFolderNamed(DialogPtr dialog, const char *name)
{
    SelectorRequest *q = InSelData;
    if (!q || !name)
        return false;
    bool made = false;
    PushPath("new folder");
    if (WinterSetPath(q->folderPath) == 0) {
        if (SelectorFolderExists(name) && !NameRefused(name)) {
            SelectorMessage(kTextFolderExists, "Folder '%s' already exists at this location", name);
        } else if (strlen(q->folderPath) + strlen(name) + 2 > sizeof q->folderPath || !CreateFolderNamed(name)) {
            SelectorMessage(kTextCantCreateFolder, "Can't create folder '%s'", name);
        } else {
            // The new folder is the one listed now.
            size_t n = strlen(q->folderPath);
            // folderPath must already end in "/", because only the name and a new slash are added:
            // "/a/" and "New" give "/a/New/", which SelectorLoadFolder then lists.
            snprintf(q->folderPath + n, sizeof q->folderPath - n, "%s/", name);
            SelectorSetListScroll(0);
            SelectorLoadFolder(dialog);
            SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
            made = true;
        }
    }
    PopPath("new folder");
    SelectorRecount(dialog);
    return made;
}

Boolean SelectorNewFolder(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return false;
    if (!SelectorFolderExists(q->folderPath)) {
        SelectorRecount(dialog);
        return false;
    }
    char name[kNameFieldBytes + 2];
    name[0] = 0;
    if (!AskName(kTextNewFolderPrompt, "Please enter a name for the new folder", name)) {
        SelectorRecount(dialog);
        return false;
    }
    return SelectorNewFolderNamed(dialog, name);
}

Boolean SelectorMoveSelection(DialogPtr dialog, const char *destination)
{
    SelectorRequest *q = InSelData;
    if (!q || !destination)
        return false;
    // With moving switched off nothing on disk is touched. Besides the sound and message, the
    // options item is flashed 8 times within 1000 ms, provided the dialog has one.
    if (!q->allowMove) {
        SelectorPlaySound(kSelectorSoundForbidden);
        SelectorMessage(kTextMoveDisabled, "Moving item is disabled in your selector setup.");
        if (dialog && gSelectorItems[kSelOptions])
            FlashItem((WindowRecord *)dialog, gSelectorItems[kSelOptions], 8, 1000);
        return false;
    }
    for (int32_t i = 0, n = SelectorEntryCount(); i < n; i++) {
        SelectorFileEntry *e = SelectorEntryAt(i);
        if (!e || !e->selected)
            continue;
        char path[kSelectorEntryPathBytes];
        SelectorEntryPath(e, path, false);
        // The first failure ends the move, and items moved in earlier rounds stay at the
        // destination.
        if (!WinterSysMoveItem(path, destination)) {
            SelectorRecount(dialog);
            SelectorPlaySound(kSelectorSoundForbidden);
            return false;
        }
    }
    SelectorRecount(dialog);
    SelectorPlaySound(kSelectorSoundMove);
    return true;
}

Boolean SelectorShowInSystem(SelectorFileEntry *entry)
{
    if (!entry)
        return false;
    char path[kSelectorEntryPathBytes], folder[kSelectorEntryPathBytes], name[kSelectorEntryPathBytes];
    SelectorEntryPath(entry, path, true);
    // It is the enclosing folder that gets opened: "/a/" for "/a/b.txt". A path without any "/"
    // leaves folder empty and gives false.
    SplitPath(path, folder, sizeof folder, name, sizeof name);
    if (!folder[0])
        return false;
    return SystemDependantOpenURL(folder);
}

Boolean SelectorAddToFavorites(DialogPtr dialog, SelectorFileEntry *entry)
{
    if (!entry)
        return false;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(entry, path, true);
    AddFavoriteAt(dialog, 0, path);
    return true;
}

Boolean SelectorSetColorLabel(SelectorFileEntry *entry, uint32_t label)
{
    if (!entry || label > 7)
        return false;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPath(entry, path, true);
    if (!WinterSysSetColorLabel(path, label))
        return false;
    // Stored only after the system call succeeded, so the list does not show a colour the file was
    // refused.
    entry->colorLabel = label;
    return true;
}

int16_t SelectorContextMenu(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return 0;
    // The first selected entry decides which items are enabled; without one e is null and the
    // items that need an entry are dimmed. Detailed view tests only for a folder, so it stays
    // enabled with nothing selected.
    int32_t index = SelectorFirstSelected();
    SelectorFileEntry *e = SelectorEntryAt(index);
    bool entry = e != nullptr;
    bool folder = entry && (e->attributes & kSelectorAttrFolder);
    bool banned = entry && e->banned;
    uint32_t label = entry ? e->colorLabel : 0;
    WinterInitPopupMenu();
    AddSelectorMenuItemEx(45, "Sort by name", q->sortKey == kSelectorColumnName, 'T', true);
    AddSelectorMenuItemEx(46, "Sort by date", q->sortKey == kSelectorColumnDate, 'D', true);
    AddSelectorMenuItemEx(47, "Sort by size", q->sortKey == kSelectorColumnSize, 'S', true);
    AddSelectorMenuItemEx(48, "Sort by kind", q->sortKey == kSelectorColumnKind, 'K', true);
    AddSelectorMenuItemEx(49, "Sort by information", q->sortKey == kSelectorColumnInfo, 'H', true);
    AddSelectorMenuItemEx(50, "Sort by path", q->sortKey == kSelectorColumnPath, 'F', q->searchResults != 0);
    WinterAddItemPopupMenu("-", false);
    AddSelectorMenuItemEx(81, "Rename", false, 0, entry);
    AddSelectorMenuItemEx(82, "Move to trash", false, 0, entry);
    AddSelectorMenuItemEx(83, "Duplicate", false, 0, entry && !banned);
    AddSelectorMenuItemEx(84, "Show in system", false, 0, entry);
    AddSelectorMenuItemEx(113, "Add to favorites", false, 0, entry);
    AddSelectorMenuItemEx(37, "Detailed view", false, 'P', !folder);
    // Detailed view is item 13 and the second separator 14, so the labels begin at 15: item 18 is
    // label 3, Purple.
    const int16_t kFirstLabel = kSelectorMenuDetailedView + 2;
    bool labels = WinterSysSelectorMenuHook();
    if (labels) {
        static const char *const kLabels[] = {"No color", "Grey", "Green", "Purple",
                                              "Blue",     "Yellow", "Red", "Orange"};
        WinterAddItemPopupMenu("-", false);
        for (int16_t i = 0; i < 8; i++)
            AddSelectorMenuItemEx((int16_t)(140 + i), kLabels[i], entry && label == (uint32_t)i, 0, entry);
    }
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (dialog)
        _SetPort((GrafPtr)dialog);
    int16_t chosen = WinterDoAndDisposePopupMenu(0);
    _SetPort(saved);
    // The list may have changed while the menu was open, so the old pointer is replaced by a fresh
    // lookup.
    e = SelectorEntryAt(index);
    switch (chosen) {
    case kSelectorMenuSortName:
        SelectorSetSortKey(kSelectorColumnName);
        break;
    case kSelectorMenuSortDate:
        SelectorSetSortKey(kSelectorColumnDate);
        break;
    case kSelectorMenuSortSize:
        SelectorSetSortKey(kSelectorColumnSize);
        break;
    case kSelectorMenuSortKind:
        SelectorSetSortKey(kSelectorColumnKind);
        break;
    case kSelectorMenuSortInfo:
        SelectorSetSortKey(kSelectorColumnInfo);
        break;
    case kSelectorMenuSortPath:
        SelectorSetSortKey(kSelectorColumnPath);
        break;
    case kSelectorMenuRename:
        SelectorRenameEntry(dialog, folder, e);
        break;
    case kSelectorMenuTrash:
        // Trash takes the whole selection, whereas the other entry commands work on e, the first
        // selected one.
        SelectorTrashSelection(dialog);
        break;
    case kSelectorMenuDuplicate:
        SelectorDuplicateEntry(dialog, folder, e);
        break;
    case kSelectorMenuShowInSystem:
        SelectorShowInSystem(e);
        break;
    case kSelectorMenuAddFavorite:
        SelectorAddToFavorites(dialog, e);
        break;
    case kSelectorMenuDetailedView:
        OpenViewer(dialog);
        break;
    default:
        if (labels && chosen >= kFirstLabel && chosen < kFirstLabel + 8)
            SelectorSetColorLabel(e, (uint32_t)(chosen - kFirstLabel));
        break;
    }
    // Redraws even when nothing was chosen. The result is 0 on both ways out, as the command has
    // been carried out here already.
    SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowPreview | kSelectorShowInfoLine);
    return 0;
}

} // extern "C"
