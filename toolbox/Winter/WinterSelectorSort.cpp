// The file selector's sort and selection. A sort reorders entryList whole:
// in list view each opened folder stays followed by its own entries; the
// selection and the first selected entry's screen row survive it, carried
// as full paths. Main thread; the running request is InSelData.
#include "WinterSelectorSort.h"

#include "Memory.h"
#include "Paths.h"
#include "TeloStrings.h"
#include "WinterSelectorIdle.h"
#include "WinterSelectorPrivate.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorLoop.h"
#include "WinterIcons.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSidebar.h"

#include <algorithm>
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

const int32_t kMaxSelectedPaths = 9999;
const int16_t kListHeaderHeight = 24;

SelectorFileEntry *Entries(void) { return entryList && *entryList ? (SelectorFileEntry *)*entryList : nullptr; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t DigitRun(const char *s)
{
    size_t n = 0;
    while (IsDigit(s[n]))
        n++;
    return n;
}

int32_t Sign(int64_t a, int64_t b) { return a > b ? -1 : (a < b ? 1 : 0); }

// Reorders entryList by the permutation order (new position -> old index),
// gathering the records in order into the scratch records and copying
// them back in one piece.
bool Permute(const std::vector<int32_t> &order)
{
    int32_t n = SelectorEntryCount();
    if ((int32_t)order.size() != n || n == 0)
        return false;
    std::vector<SelectorFileEntry> &scratch = SelectorScratchEntries();
    scratch.clear();
    scratch.reserve((size_t)n);
    const SelectorFileEntry *e = Entries();
    for (int32_t index : order)
        scratch.push_back(e[index]);
    memcpy(Entries(), scratch.data(), (size_t)n * sizeof(SelectorFileEntry));
    scratch.clear();
    return true;
}

int32_t RowOf(int32_t index)
{
    SelectorRequest *r = InSelData;
    if (r->viewMode == kSelectorIconView && r->iconColumns > 0)
        return index / r->iconColumns;
    return index;
}

} // namespace

extern "C" int32_t SelectorNaturalCompare(const char *a, const char *b)
{
    const uint8_t *fold = SelectorFoldTable();
    size_t i = 0;
    while (a[i] && fold[(uint8_t)a[i]] == fold[(uint8_t)b[i]])
        i++;
    if (!a[i])
        return b[i] ? -1 : 0;
    if (!b[i])
        return 1;
    int32_t base = fold[(uint8_t)a[i]] < fold[(uint8_t)b[i]] ? -1 : 1;
    bool bothDigits = IsDigit(a[i]) && IsDigit(b[i]);
    if (bothDigits || (i > 0 && IsDigit(a[i - 1]))) {
        size_t la = DigitRun(a + i), lb = DigitRun(b + i);
        if (la != lb)
            return la > lb ? 1 : -1;
    }
    return base;
}

extern "C" int32_t SelectorCompareEntries(const SelectorFileEntry *a, const SelectorFileEntry *b)
{
    SelectorRequest *r = InSelData;
    bool af = (a->attributes & kSelectorAttrFolder) != 0, bf = (b->attributes & kSelectorAttrFolder) != 0;
    int32_t c = 0;
    bool byKey = true;
    if (af && bf) {
        c = SelectorNaturalCompare(a->name, b->name);
        byKey = c == 0;
    } else if (af) {
        c = -1;
        byKey = false;
    } else if (bf) {
        c = 1;
        byKey = false;
    }
    if (byKey) {
        switch (r ? r->sortKey : (uint32_t)kSelectorColumnName) {
        case kSelectorColumnSize:
            c = Sign(a->size, b->size);
            break;
        case kSelectorColumnDate:
            c = Sign(a->modificationTime, b->modificationTime);
            break;
        case kSelectorColumnKind: {
            const char *ka = SelectorKindText(const_cast<SelectorFileEntry *>(a));
            const char *kb = SelectorKindText(const_cast<SelectorFileEntry *>(b));
            c = strcasecmp(ka ? ka : "", kb ? kb : "");
            break;
        }
        case kSelectorColumnInfo:
            if (!a->infoText)
                c = b->infoText ? -1 : 0;
            else if (!b->infoText)
                c = 1;
            else
                c = SelectorNaturalCompare(a->infoText, b->infoText);
            break;
        case kSelectorColumnPath:
            if (!SelectorEntryFullPath(const_cast<SelectorFileEntry *>(a)) ||
                !SelectorEntryFullPath(const_cast<SelectorFileEntry *>(b)))
                c = 0;
            else
                c = strcasecmp(a->fullPath, b->fullPath);
            break;
        default:
            c = SelectorNaturalCompare(a->name, b->name);
            break;
        }
    }
    return r && r->invertedSort ? c : -c;
}

// The outline order: the listed folder's entries, each container followed
// by its own entries, depth first. Runs are the sorted entries of one
// parent. Answers the new order (positions in the sorted order).
static std::vector<int32_t> OutlineOrder(const std::vector<int32_t> &sorted)
{
    const SelectorFileEntry *e = Entries();
    std::unordered_map<int32_t, std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        int32_t parent = e[sorted[i]].parentRef;
        while (j < sorted.size() && e[sorted[j]].parentRef == parent)
            j++;
        runs.emplace(parent, std::make_pair(i, j));
        i = j;
    }
    std::vector<int32_t> out;
    out.reserve(sorted.size());
    std::unordered_set<int32_t> visited;
    // Explicit stack of (run position, run end) so that deep outlines do
    // not deepen the call stack.
    std::vector<std::pair<size_t, size_t>> stack;
    auto pushRun = [&](int32_t parent) {
        auto it = runs.find(parent);
        if (it != runs.end() && visited.insert(parent).second)
            stack.push_back(it->second);
    };
    pushRun((int32_t)InSelData->currentFolderRef);
    while (!stack.empty()) {
        std::pair<size_t, size_t> &top = stack.back();
        if (top.first >= top.second) {
            stack.pop_back();
            continue;
        }
        int32_t index = sorted[top.first++];
        out.push_back(index);
        const SelectorFileEntry *entry = &e[index];
        if (SelectorIsContainer(entry) && entry->folderRef != -1)
            pushRun(entry->folderRef);
    }
    return out;
}

extern "C" void SelectorSortList(DialogPtr dialog)
{
    SelectorRequest *r = InSelData;
    if (!r)
        return;
    int32_t first = SelectorFirstSelected();
    int32_t rowOffset = first >= 0 ? RowOf(first) - SelectorListScroll() : 0;
    Handle paths = SelectorSelectedPaths();
    int32_t n = SelectorEntryCount();
    if (n == 0) {
        DisposePathList(&paths);
        return;
    }
    const SelectorFileEntry *e = Entries();
    std::vector<int32_t> order((size_t)n);
    for (int32_t i = 0; i < n; i++)
        order[(size_t)i] = i;
    // Kind texts and full paths are made once before sorting, so that the
    // comparisons only read them.
    if (r->sortKey == kSelectorColumnKind)
        for (int32_t i = 0; i < n; i++)
            SelectorKindText(&Entries()[i]);
    if (r->sortKey == kSelectorColumnPath)
        for (int32_t i = 0; i < n; i++)
            SelectorEntryFullPath(&Entries()[i]);
    e = Entries();
    if (r->outlineMode) {
        std::sort(order.begin(), order.end(), [e](int32_t a, int32_t b) {
            if (e[a].parentRef != e[b].parentRef)
                return e[a].parentRef < e[b].parentRef;
            return SelectorCompareEntries(&e[a], &e[b]) < 0;
        });
        std::vector<int32_t> outline = OutlineOrder(order);
        if ((int32_t)outline.size() == n) {
            Permute(outline);
        } else {
            printf("Path [%s] Nb %d not egal to %d\n", r->folderPath, n, (int)outline.size());
            printf("---- Liste originale\n");
            DumpEntryList(entryList);
            printf("---- Liste triee\n");
            Handle sortedList = NewHandleMem(0, TELO_FOURCC('w', 'i', 'n', 't'));
            for (int32_t index : outline)
                TeloAppendPtrToHandle(&Entries()[index], sortedList, (Size)sizeof(SelectorFileEntry));
            DumpEntryList(sortedList);
            // The copies share the entries' owned data: free only the handle.
            DisposeHandleMem(sortedList);
        }
    } else {
        std::sort(order.begin(), order.end(),
                  [e](int32_t a, int32_t b) { return SelectorCompareEntries(&e[a], &e[b]) < 0; });
        Permute(order);
    }
    SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowScrollBars);
    SelectorReselectPaths(paths);
    int32_t now = SelectorFirstSelected();
    if (now >= 0) {
        SelectorScrollToEntry(now, rowOffset);
        SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowScrollBars);
    }
    r->visibleWorkPending = 1;
}

extern "C" void SelectorSetSortKey(uint32_t key)
{
    if (!InSelData)
        return;
    InSelData->sortKey = key;
    SelectorSortList(InSelData->dialog);
}

extern "C" void SelectorToggleInvertedSort(void)
{
    if (!InSelData)
        return;
    InSelData->invertedSort = !InSelData->invertedSort;
    SelectorSortList(InSelData->dialog);
}

extern "C" int32_t SelectorFirstSelected(void)
{
    int32_t n = SelectorEntryCount();
    for (int32_t i = 0; i < n; i++)
        if (Entries()[i].selected)
            return i;
    return -1;
}

extern "C" Handle SelectorSelectedPaths(void)
{
    Handle list = nullptr;
    NewPathList(&list);
    if (!list || !InSelData)
        return list;
    char path[kSelectorEntryPathBytes];
    int32_t focus = InSelData->focusIndex;
    int32_t n = SelectorEntryCount();
    if (focus >= 0 && focus < n)
        InsertPathListEntry(list, SelectorEntryPathAt(focus, path, 0), PathListCount(list));
    for (int32_t i = 0; i < n && PathListCount(list) < kMaxSelectedPaths; i++)
        if (i != focus && Entries()[i].selected)
            InsertPathListEntry(list, SelectorEntryPathAt(i, path, 0), PathListCount(list));
    return list;
}

extern "C" void SelectorReselectPaths(Handle paths)
{
    int32_t count = PathListCount(paths);
    if (count > 0 && InSelData) {
        std::unordered_set<std::string> wanted;
        for (int32_t k = 0; k < count; k++)
            if (const char *p = PathListPath(paths, k))
                wanted.insert(p);
        const char *firstPath = PathListPath(paths, 0);
        bool focusSet = false;
        char path[kSelectorEntryPathBytes];
        int32_t n = SelectorEntryCount();
        for (int32_t i = 0; i < n; i++) {
            SelectorEntryPathAt(i, path, 0);
            if (!wanted.count(path))
                continue;
            Entries()[i].selected = 1;
            if (!focusSet && firstPath && strcmp(path, firstPath) == 0) {
                InSelData->focusIndex = i;
                focusSet = true;
            }
        }
    }
    DisposePathList(&paths);
}

extern "C" void SelectorScrollToEntry(int32_t index, int32_t rowOffset)
{
    SelectorRequest *r = InSelData;
    if (!r)
        return;
    if (r->viewMode == kSelectorIconView) {
        if (r->iconColumns > 0)
            SelectorSetListScroll((index - rowOffset * r->iconColumns) / r->iconColumns);
    } else {
        SelectorSetListScroll(index - rowOffset);
    }
}

extern "C" void SelectorUpdatePreview(DialogPtr dialog)
{
    SelectorRequest *r = InSelData;
    if (!r || !r->hookProc)
        return;
    char path[kSelectorEntryPathBytes];
    SelectorEntryPathAt(r->focusIndex, path, 1);
    Rect pane = r->previewImageRect;
    r->hookProc(kSelectorHookFocusChanged, path, &pane, nullptr, nullptr, r->hookData);
    SelectorInvalidate(dialog, kSelectorShowPreview);
}

extern "C" void SelectorSelectIndex(int32_t index)
{
    SelectorRequest *r = InSelData;
    int32_t n = SelectorEntryCount();
    if (!r)
        return;
    if (n == 0) {
        r->focusIndex = -1;
        return;
    }
    index = std::max(0, std::min(index, n - 1));
    Entries()[index].selected = 1;
    r->focusIndex = index;
}

extern "C" void SelectorSelectOnly(DialogPtr dialog, int32_t index)
{
    SelectorRequest *r = InSelData;
    if (!r)
        return;
    UnselectAllEntries(entryList);
    SelectorInvalidate(dialog, kSelectorShowList);
    int32_t n = SelectorEntryCount();
    if (n == 0) {
        r->focusIndex = -1;
        SelectorUpdatePreview(dialog);
        return;
    }
    index = std::max(0, std::min(index, n - 1));
    Entries()[index].selected = 1;
    r->focusIndex = index;
    SelectorUpdatePreview(dialog);
    SelectorInvalidate(dialog, kSelectorShowList);
    Rect list;
    SelectorListRect(&list);
    int32_t height = list.bottom - list.top;
    int32_t scroll = SelectorListScroll();
    int32_t from, to;
    if (r->viewMode == kSelectorIconView) {
        int32_t columns = r->iconColumns > 0 ? r->iconColumns : 1;
        int32_t cell = r->iconCellSize > 0 ? r->iconCellSize : 1;
        from = scroll * columns;
        to = columns * (scroll + height / cell + 1) - 1;
    } else {
        int32_t row = r->rowHeight > 0 ? r->rowHeight : 1;
        from = scroll;
        to = scroll + (height - kListHeaderHeight - row) / row;
    }
    to = std::min(to, n - 1);
    if (index >= from && index <= to)
        return;
    SelectorSetListScroll(RowOf(index));
    SelectorInvalidate(dialog, kSelectorShowList | kSelectorShowScrollBars);
}

extern "C" void SelectorSelectAll(DialogPtr dialog)
{
    SelectAllEntries(entryList);
    SelectorInvalidate(dialog, kSelectorShowList);
    SelectorFillNameField(dialog);
}

extern "C" void SelectorDeselectAll(void)
{
    UnselectAllEntries(entryList);
    SelectorInvalidate(InSelData ? InSelData->dialog : nullptr, kSelectorShowList);
}

extern "C" int32_t SelectorEntryAtPoint(DialogPtr, Point point)
{
    SelectorRequest *r = InSelData;
    int32_t n = SelectorEntryCount();
    if (!r || n == 0)
        return 0;
    Rect list;
    SelectorListRect(&list);
    int32_t index;
    if (r->viewMode == kSelectorIconView) {
        if (r->iconColumns <= 0)
            return 0;
        int32_t cell = r->iconCellSize > 0 ? r->iconCellSize : 1;
        int32_t across = r->iconCellSize + r->iconGap > 0 ? r->iconCellSize + r->iconGap : 1;
        index = r->iconColumns * ((point.v - list.top) / cell + SelectorListScroll()) + (point.h - list.left) / across;
    } else {
        int32_t row = r->rowHeight > 0 ? r->rowHeight : 1;
        index = (point.v - (list.top + kListHeaderHeight)) / row + SelectorListScroll();
    }
    return std::max(0, std::min(index, n - 1));
}

extern "C" Boolean SelectorNameAtPoint(DialogPtr dialog, Point point, char *buffer)
{
    Rect list;
    SelectorListRect(&list);
    if (!buffer || SelectorEntryCount() == 0 || point.v < list.top || point.v >= list.bottom || point.h < list.left ||
        point.h >= list.right)
        return 0;
    const SelectorFileEntry *e = SelectorEntryAt(SelectorEntryAtPoint(dialog, point));
    if (!e)
        return 0;
    strcpy(buffer, e->name);
    return 1;
}

extern "C" void SelectorFillNameField(DialogPtr dialog)
{
    SelectorRequest *r = InSelData;
    if (!r || r->folderMode || !entryList)
        return;
    int32_t n = SelectorEntryCount();
    if (n == 0) {
        SetNameField(dialog, "");
        return;
    }
    int32_t files = 0;
    for (int32_t i = 0; i < n; i++)
        if (Entries()[i].selected && !(Entries()[i].attributes & kSelectorAttrFolder))
            files++;
    std::string text;
    char folder[kSelectorEntryPathBytes];
    for (int32_t i = 0; i < n; i++) {
        const SelectorFileEntry *e = &Entries()[i];
        if (!e->selected || (e->attributes & kSelectorAttrFolder))
            continue;
        if (files <= 1) {
            text += e->name;
        } else {
            if (!text.empty())
                text += ";";
            text += "\"";
            text += e->name;
            text += "\"";
        }
        if (TeloGetNomChemin(e->parentRef, folder)) {
            size_t len = strlen(folder);
            if (len + 2 <= sizeof r->folderPath) {
                memcpy(r->folderPath, folder, len + 1);
                if (len == 0 || r->folderPath[len - 1] != '/') {
                    r->folderPath[len] = '/';
                    r->folderPath[len + 1] = 0;
                }
            }
        }
    }
    SetNameField(dialog, text.c_str());
}
