// The file selector's search walk, search button, result summary and
// type-to-select.
#include "WinterSelectorSearch.h"

#include "CriticalSections.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TeloStrings.h"
#include "TimeManager.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorSidebar.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorViews.h"
#include "WinterSelectorWindow.h"
#include "WinterSysFiles.h"
#include "WinterUTFEdit.h"

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// Walks a folder tree in small slices and adds matching files to the selector's list, and also
// handles the search button, the result summary and selection by typing. StartSearch puts the
// first folder on a stack of open find records, and each SearchStep call takes entries from the
// top one, pushing the subfolders it meets, until the stack is empty. The walk's own state is in
// gSearch, while searchActive, searchText and the typing state are in the request behind
// InSelData. Each record on the stack holds an open find that must be closed before it is dropped.
enum { kSearchFolderBytes = 1024, kSearchTextBytes = 256, kTypeSelectPause = 30 };

// One folder being walked: its find record, whose current entry is the
// next to look at, and the folder itself.
struct WalkLevel {
    // Always an entry not yet looked at: PushFolder stores the first one, and Advance either moves
    // on or closes the level.
    SelectorFileEntry find;
    std::string folder;
    int32_t folderRef;
    bool done;  // the current entry was the last
};

// An empty stack with running still set is a valid state: the next SearchStep then ends the walk.
struct SearchState {
    bool running = false;
    std::vector<WalkLevel> stack;  // the deepest folder last
    char text[kSearchTextBytes] = "";
};

SearchState gSearch;
uint32_t (*gTypeSelectClock)(void) = nullptr;

uint32_t Now() { return gTypeSelectClock ? gTypeSelectClock() : TickCount(); }

// The path registration is done inside the file critical section.
int32_t FolderRef(const std::string &folder)
{
    StartFileCriticalSection();
    int32_t ref = RegisterFolderPath(folder.c_str());
    EndFileCriticalSection();
    return ref;
}

// Opens folder for the walk; false when it holds nothing or cannot be read.
bool PushFolder(const std::string &folder)
{
    // Bounds the path length, and with it the depth of the walk. Folder must end with "/", since
    // the pattern and the paths of subfolders are made by plain joining.
    if (folder.size() >= kSearchFolderBytes)
        return false;
    WalkLevel level;
    memset(&level.find, 0, sizeof level.find);
    // The record is cleared first and its size set afterwards, before the find call receives it.
    level.find.recordSize = kTeloFindFileRecordSize;
    std::string pattern = folder + "*.*";
    if (!SystemDependantFindFirstFile(pattern.c_str(), kSelectorFindAttributes, (TeloFindFilePtr)&level.find))
        return false;
    level.folder = folder;
    level.folderRef = FolderRef(folder);
    level.done = false;
    // This may move the vector's storage, so references to levels taken earlier are no longer
    // valid.
    gSearch.stack.push_back(level);
    return true;
}

// Moves the top folder to its next entry, then closes the folders on top
// that have none left. A folder below keeps its next entry waiting.
void Advance()
{
    if (gSearch.stack.empty())
        return;
    WalkLevel &top = gSearch.stack.back();
    // The result is stored in the level before the loop, which closes a finished record and only
    // then pops it. If a folder's last entry is a subfolder, the parent is already gone when the
    // subfolder is pushed.
    top.done = !SystemDependantFindNextFile((TeloFindFilePtr)&top.find);
    while (!gSearch.stack.empty() && gSearch.stack.back().done) {
        SystemDependantFindClose((TeloFindFilePtr)&gSearch.stack.back().find);
        gSearch.stack.pop_back();
    }
}

bool Matches(const char *name, const char *text)
{
    // An empty text matches nothing, although a plain substring search would find it in every
    // name.
    if (!*text)
        return false;
    // A text with "*" is tried as a pattern first and then as plain text, so "a*b" also finds a
    // name that really contains "a*b".
    if (strchr(text, '*') && WildcardMatch(name, text))
        return true;
    return stristr(name, text) != nullptr;
}

void Report(const SelectorFileEntry &found, int32_t folderRef)
{
    // Works on a copy, because the fields taken over from the find record must be reset for a list
    // row. The stream stays with the walk, which closes it, and the cached pointers start out
    // null.
    SelectorFileEntry e = found;
    e.stream = nullptr;
    e.selected = 0;
    e.depth = 0;
    e.expanded = 0;
    // Results come from many folders, so each row records the one it was found in.
    e.parentRef = folderRef;
    e.folderRef = -1;
    e.itemCount = -1;
    e.enabled = 1;
    e.preview = nullptr;
    e.infoText = nullptr;
    e.kindText = nullptr;
    e.fullPath = nullptr;
    SelectorAppendEntry(&e);
}

void EndWalk(DialogPtr dialog)
{
    // Normally the stack is already empty here, as SearchStep calls this after the last level is
    // gone; the loop covers levels still open.
    for (WalkLevel &level : gSearch.stack)
        SystemDependantFindClose((TeloFindFilePtr)&level.find);
    gSearch.stack.clear();
    gSearch.running = false;
    // A walk that ends by itself clears the search text; StopSearch leaves it alone.
    if (InSelData)
        InSelData->searchText[0] = 0;
    if (dialog && gSelectorItems[kSelSearchButton])
        SelectorDrawItemNow(dialog, gSelectorItems[kSelSearchButton]);
    SetSearchActive(dialog, 0);
}

} // namespace

extern "C" {

Boolean StartSearch(DialogPtr dialog, const char *text, const char *folder)
{
    SelectorRequest *q = InSelData;
    if (!q || !text || !folder)
        return 0;
    // Closes the finds of an earlier walk before gSearch is filled again.
    StopSearch();
    SetSearchActive(dialog, 1);
    gSearch.running = true;
    snprintf(gSearch.text, sizeof gSearch.text, "%s", text);
    // Results from different folders are listed flat, without the outline.
    q->outlineMode = 0;
    std::string start = folder;
    if (start.empty() || start.back() != '/')
        start += '/';
    // If the folder cannot be opened the result is false but the search stays marked as running;
    // the next SearchStep finds the stack empty and clears that.
    return PushFolder(start);
}

void SearchStep(DialogPtr dialog, int32_t budget)
{
    SelectorRequest *q = InSelData;
    if (!q || !gSearch.running)
        return;
    bool found = false;
    // Skipped entries use up the budget too, which bounds the work of one idle call even where
    // nothing matches. A budget of 0 still looks at one entry.
    for (int32_t used = 0; used <= budget && !gSearch.stack.empty(); used++) {
        WalkLevel &top = gSearch.stack.back();
        // The entry, folder and reference are copied because Advance may pop this level and
        // PushFolder may move the whole stack.
        SelectorFileEntry entry = top.find;
        std::string folder = top.folder;
        int32_t folderRef = top.folderRef;
        // Done before the entry is judged, so that every continue below leaves the walk one entry
        // further on.
        Advance();
        uint32_t a = entry.attributes;
        bool isFolder = (a & kSelectorAttrFolder) != 0;
        bool hidden = (a & kSelectorAttrHidden) != 0;
        // Following "." or ".." would walk the same folders again without end.
        if (!strcmp(entry.name, ".") || !strcmp(entry.name, ".."))
            continue;
        if (hidden && !q->showHidden)
            continue;
        if (isFolder && !hidden) {
            // Entered, never reported; a folder that cannot be read is skipped.
            PushFolder(folder + entry.name + "/");
            continue;
        }
        // Only hidden folders get here, and only with showHidden on; they are neither entered nor
        // reported.
        if (isFolder)
            continue;
        if ((a & 4) && !q->showAttr4Items)
            continue;
        if ((a & 1) && !q->showAttr1Items)
            continue;
        if (!EntryPassesTypeFilter(&entry, folder.c_str()))
            continue;
        if (!Matches(entry.name, gSearch.text))
            continue;
        Report(entry, folderRef);
        found = true;
    }
    if (found) {
        q->visibleWorkPending = 1;
        // Sorting and counting once per slice, after all its finds are appended, avoids repeating
        // them for each file.
        SelectorSortList(dialog);
        SelectorRecount(dialog);
        SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowScrollBars | kSelectorShowPathBar);
    }
    if (gSearch.stack.empty()) {
        EndWalk(dialog);
        SelectorInvalidate(dialog, kSelectorShowPathBar | kSelectorShowList);
    }
}

Boolean IsSearchRunning(void) { return gSearch.running; }

void StopSearch(void)
{
    if (!gSearch.running)
        return;
    // The finds are closed even when there is no request any more; only the drawing needs the
    // dialog.
    DialogPtr dialog = InSelData ? InSelData->dialog : nullptr;
    for (WalkLevel &level : gSearch.stack)
        SystemDependantFindClose((TeloFindFilePtr)&level.find);
    gSearch.stack.clear();
    gSearch.running = false;
    SelectorInvalidate(dialog, kSelectorShowPathBar);
    if (dialog && gSelectorItems[kSelSearchButton])
        SelectorDrawItemNow(dialog, gSelectorItems[kSelSearchButton]);
    SetSearchActive(dialog, 0);
}

Boolean SystemSearch(DialogPtr, const char *) { return 0; }

void SetSearchActive(DialogPtr dialog, Boolean on)
{
    SelectorRequest *q = InSelData;
    // Compares truth values, so repeating the present state causes no redraw or cursor change.
    if (!q || (q->searchActive != 0) == (on != 0))
        return;
    // Set before the button is drawn, because DrawSearchButton picks its picture from this flag.
    q->searchActive = on ? 1 : 0;
    if (dialog && gSelectorItems[kSelSearchButton])
        SelectorDrawItemNow(dialog, gSelectorItems[kSelSearchButton]);
    SelectorSetCursor(on ? 7 : 0);
    SelectorInvalidate(dialog, kSelectorShowList);
}

void ClearSearchText(void)
{
    if (InSelData)
        InSelData->searchText[0] = 0;
}

void SearchButtonClicked(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    if (IsSearchRunning()) {
        // What was found so far stays listed.
        StopSearch();
        q->searchText[0] = 0;
        SetSidebarSelection(dialog, -1);
        SelectorInvalidate(dialog, kSelectorShowPathBar | kSelectorShowList);
        return;
    }
    char text[kSelectorShortTextBytes] = "";
    if (dialog && gSelectorItems[kSelSearchField])
        TeloGetUTFEditText(dialog, gSelectorItems[kSelSearchField], text, (int16_t)sizeof text);
    // The text is stored in the request before the reload; without a dialog it is empty.
    snprintf(q->searchText, sizeof q->searchText, "%s", text);
    SelectorReloadFolder(dialog);
    SetSidebarSelection(dialog, -1);
    SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
}

void DrawSearchButton(DialogPtr, const Rect *r)
{
    SelectorRequest *q = InSelData;
    if (!r || EmptyRect(r))
        return;
    SetSelectorBackColor();
    EraseRect(r);
    SetSelectorIconColor();
    PenSize(2, 2);
    int16_t w = (int16_t)(r->right - r->left), h = (int16_t)(r->bottom - r->top);
    if (q && q->searchActive) {
        Rect circle = *r;
        InsetRect(&circle, 3, 3);
        // While searching, the button is a cross in a circle. For a 20 by 20 button at 0,0 the
        // circle spans 3 to 17 and the cross runs between 8 and 11. The - 1 allows for the 2 by 2
        // pen, which draws to the right of and below its position.
        FrameOval(&circle);
        int16_t mh = (int16_t)((circle.left + circle.right) / 2), mv = (int16_t)((circle.top + circle.bottom) / 2);
        int16_t d = (int16_t)((circle.right - circle.left) / 5);
        _MoveTo((int16_t)(mh - d), (int16_t)(mv - d));
        _LineTo((int16_t)(mh + d - 1), (int16_t)(mv + d - 1));
        _MoveTo((int16_t)(mh + d - 1), (int16_t)(mv - d));
        _LineTo((int16_t)(mh - d), (int16_t)(mv + d - 1));
    } else {
        int16_t s = w < h ? w : h;
        int16_t x = r->left, y = r->top;
        // Otherwise it is a magnifier, placed in hundredths of the shorter side. With s = 20 the
        // handle runs from 3,16 to 6,12 and the lens spans 5 to 15 across and 4 to 14 down.
        // Multiplying before dividing keeps the integer results from falling to 0.
        _MoveTo((int16_t)(x + s * 15 / 100), (int16_t)(y + s * 80 / 100));
        _LineTo((int16_t)(x + s * 30 / 100), (int16_t)(y + s * 61 / 100));
        Rect lens = {(int16_t)(y + s * 24 / 100), (int16_t)(x + s * 28 / 100), (int16_t)(y + s * 72 / 100),
                     (int16_t)(x + s * 76 / 100)};
        FrameOval(&lens);
    }
    PenNormal();
}

void SearchSummary(char *out, size_t size)
{
    SelectorRequest *q = InSelData;
    if (!out || size == 0)
        return;
    out[0] = 0;
    if (!q)
        return;
    const char *place = q->useSystemSearch ? SelectorString(56, "your computer") : SelectorString(56, "current folder");
    // A copy of the place name, independent of the SelectorString calls that follow.
    std::string where = place;
    int32_t n = SelectorEntryCount();
    if (n == 0)
        snprintf(out, size, SelectorString(33, "No item found in %s"), where.c_str());
    else if (n == 1)
        snprintf(out, size, SelectorString(34, "One item found in %s"), where.c_str());
    else
        snprintf(out, size, SelectorString(35, "%d items found in %s"), (int)n, where.c_str());
}

void TypeSelect(DialogPtr dialog, char key)
{
    SelectorRequest *q = InSelData;
    int32_t count = SelectorEntryCount();
    if (!q || count <= 0)
        return;
    uint32_t now = Now();
    int32_t start = 0;
    if (key != '\t') {
        size_t n = strlen(q->typeSelectText);
        // The unsigned difference stays right when the tick count wraps. After more than 30 ticks
        // without a key the text starts anew.
        if (now - q->typeSelectTime > kTypeSelectPause)
            n = 0;
        // Once the buffer is full further keys are dropped, and the text so far is searched again.
        if (n < sizeof q->typeSelectText - 1) {
            char c = key;
            if (c >= 'a' && c <= 'z')
                c = (char)(c & ~0x20);
            q->typeSelectText[n] = c;
            q->typeSelectText[n + 1] = 0;
        }
    } else {
        // Tab keeps the typed text and starts behind the last hit; an index past a list that has
        // become shorter falls back to 0.
        start = q->typeSelectIndex < (uint32_t)count ? (int32_t)q->typeSelectIndex : 0;
    }
    size_t length = strlen(q->typeSelectText);
    for (int32_t k = 0; k < count; k++) {
        // Visits each entry once and wraps: with 5 entries and start 3 the order is 3, 4, 0, 1, 2.
        int32_t i = (start + k) % count;
        SelectorFileEntry *e = SelectorEntryAt(i);
        if (!e || !e->enabled || strncasecmp(e->name, q->typeSelectText, length) != 0)
            continue;
        SelectorSelectOnly(dialog, i);
        q->typeSelectIndex = (uint32_t)(i + 1 < count ? i + 1 : 0);
        int32_t first = 0, last = -1;
        if (dialog) {
            SelectorVisibleRange(dialog, &first, &last);
            // Scrolls only when the hit is out of view, so the list does not jump under the user.
            if (i < first || i > last)
                SelectorScrollToEntry(i, 0);
        }
        q->focusIndex = i;
        if (!SelectorEntryIsFolder(i))
            SelectorFillNameField(dialog);
        SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowPreview | kSelectorShowScrollBars);
        q->typeSelectTime = now;
        return;
    }
    // A key without a match also restarts the pause, so further keys typed quickly extend the same
    // text.
    q->typeSelectTime = now;
}

void SetTypeSelectClock(uint32_t (*clock)(void)) { gTypeSelectClock = clock; }

} // extern "C"
