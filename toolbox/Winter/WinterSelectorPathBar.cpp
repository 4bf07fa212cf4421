// The file selector's change of folder, path bar and folder history.
#include "WinterSelectorPathBar.h"

#include "CursorMouse.h"
#include "DialogPlacement.h"
#include "EventWait.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "WinterPopup.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterDrag.h"
#include "WinterSelectorList.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorSidebar.h"
#include "WinterSelectorSidebarDraw.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorWindow.h"
#include "WinterSysFiles.h"

#include <stdio.h>
#include <string.h>

namespace {

const OSType kTagHistory = TELO_FOURCC('h', 'i', 's', 't');
const OSType kTagHistoryPath = TELO_FOURCC('p', 'a', 't', 'h');
const OSType kTagSegments = TELO_FOURCC('p', 's', 'e', 'g');

struct HistoryRecord {
    char *path;
    int32_t scroll;
    int32_t focus;
    int32_t viewMode;
    int32_t sortKey;
    uint8_t invertedSort;
};

// The handle's size is the only count of records: Count divides it by the record size, and a null
// handle counts as empty. Each record owns its path block, so a record must have its path disposed
// before it is dropped or overwritten.
Handle gHistory = nullptr;  // HistoryRecord records
// The current record. It is 0 for an empty history too, so it has to be checked against Count
// before it is used as an index.
int32_t gHistoryIndex = 0;

int32_t Count()
{
    return gHistory ? (int32_t)(GetTailleHandle(gHistory) / (Size)sizeof(HistoryRecord)) : 0;
}

HistoryRecord *Records() { return gHistory ? (HistoryRecord *)*gHistory : nullptr; }

// Shortens the history by one record. The path goes first, because shrinking the handle loses the
// only pointer to it.
void FreeLast()
{
    int32_t n = Count();
    if (n <= 0)
        return;
    if (Records()[n - 1].path)
        DisposePtrMem(Records()[n - 1].path);
    RetailleHandle(gHistory, (Size)(n - 1) * (Size)sizeof(HistoryRecord));
}

// Keeps the list's place in the current record before the folder is left.
void UpdateCurrent(int32_t scroll, int32_t focus)
{
    if (gHistoryIndex < 0 || gHistoryIndex >= Count() || !InSelData)
        return;
    HistoryRecord *h = &Records()[gHistoryIndex];
    h->scroll = scroll;
    h->focus = focus;
    h->viewMode = (int32_t)InSelData->viewMode;
    h->sortKey = (int32_t)InSelData->sortKey;
    h->invertedSort = InSelData->invertedSort;
}

// Compares byte by byte, with final slashes ignored: "/a/b/" and "/a/b" are the same folder.
// Stopping at length 1 keeps "/" from shrinking to an empty path.
bool SamePath(const char *a, const char *b)
{
    size_t na = strlen(a), nb = strlen(b);
    while (na > 1 && a[na - 1] == '/')
        na--;
    while (nb > 1 && b[nb - 1] == '/')
        nb--;
    return na == nb && strncmp(a, b, na) == 0;
}

// Returns to record n without touching the list of records: SelectorGoTo is called with record
// false, otherwise walking back would cut off the folders that Forward needs.
void ApplyRecord(DialogPtr dialog, int32_t n)
{
    SelectorRequest *q = InSelData;
    if (!q || n < 0 || n >= Count())
        return;
    // The record is copied, and its path below, so nothing after the change of folder reads
    // through the history handle.
    HistoryRecord h = Records()[n];
    if (!h.path)
        return;
    char path[kSelectorPathBytes];
    snprintf(path, sizeof path, "%s", h.path);
    // The view and sort order are set before SelectorGoTo, so they are already in place when the
    // folder is loaded.
    q->viewMode = (uint32_t)h.viewMode;
    q->sortKey = (uint32_t)h.sortKey;
    q->invertedSort = h.invertedSort;
    if (!SelectorGoTo(dialog, 0, path, false, false))
        return;
    // This must follow SelectorGoTo, which scrolls a newly reached folder back to 0.
    SelectorSetListScroll(h.scroll);
    // The folder may hold fewer entries than when it was left, and a record made on arrival has
    // focus -1. In both cases nothing is selected.
    if (h.focus >= 0 && h.focus < SelectorEntryCount())
        SelectorSelectOnly(dialog, h.focus);
    SetSidebarSelection(dialog, -1);
    SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
}

bool PathBarRect(DialogPtr dialog, Rect *r)
{
    // An item number of 0 means that this dialog has no path bar.
    if (!dialog || !gSelectorItems[kSelPathBar])
        return false;
    TeloGetDialogItemRect(dialog, gSelectorItems[kSelPathBar], r);
    return !EmptyRect(r);
}

// The segments of path without their rectangles: the root, then one per
// component.
int32_t FillSegments(const char *path, PathSegment *out, int32_t room)
{
    int32_t n = 0;
    if (room <= 0)
        return 0;
    memset(&out[0], 0, sizeof out[0]);
    snprintf(out[0].name, sizeof out[0].name, "%s", SelectorString(96, "Root"));
    strcpy(out[0].path, "/");
    n = 1;
    const char *p = path ? path : "";
    size_t length = strlen(p);
    size_t at = 0;
    while (at < length && n < room) {
        // A run of slashes counts as one separator, and final slashes add no empty segment.
        while (at < length && p[at] == '/')
            at++;
        if (at >= length)
            break;
        size_t end = at;
        while (end < length && p[end] != '/')
            end++;
        PathSegment *s = &out[n];
        memset(s, 0, sizeof *s);
        snprintf(s->name, sizeof s->name, "%.*s", (int)(end - at), p + at);
        if (end < sizeof s->path)
            snprintf(s->path, sizeof s->path, "%.*s", (int)end, p);
        else
            snprintf(s->path, sizeof s->path, "%s", p);
        n++;
        at = end;
    }
    return n;
}

// Starts at 1 for the root and counts each character that begins a component, so "/a//b/" gives 3.
// FillSegments splits by the same rule; the two must stay in step, because this count sizes the
// block it fills.
int32_t ComponentCount(const char *path)
{
    int32_t n = 1;
    for (const char *p = path; p && *p; p++)
        if (*p != '/' && (p == path || p[-1] == '/'))
            n++;
    return n;
}

void GoToSegment(DialogPtr dialog, const PathSegment *s, bool root)
{
    // The root goes through mode 1, which also clears the request's volume prefix and name. The
    // other segments are full paths and leave both alone.
    if (root)
        SelectorGoTo(dialog, 1, s->path, false, true);
    else
        SelectorGoTo(dialog, 0, s->path, false, true);
    SetSidebarSelection(dialog, -1);
    SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
}

} // namespace

extern "C" {

Boolean SelectorGoTo(DialogPtr dialog, int32_t mode, const char *text, Boolean relative, Boolean record)
{
    SelectorRequest *r = InSelData;
    if (!r || !text)
        return 0;
    // The folder being left is kept for three uses: finding its history record, telling whether
    // the folder really changed, and going back if the new one can't be listed.
    char kept[kSelectorPathBytes];
    strcpy(kept, r->folderPath);
    if (record) {
        // The folder being left is the current record; the first change of
        // a run records the folder the run started in.
        int32_t scroll = SelectorListScroll(), focus = r->focusIndex;
        // When the current record is already this folder, only its place and view are refreshed. A
        // run that starts in /a and goes to /b therefore ends with two records, /a and /b, and a
        // later move to /c adds just one.
        if (Count() > 0 && gHistoryIndex < Count() && Records()[gHistoryIndex].path &&
            SamePath(Records()[gHistoryIndex].path, kept))
            UpdateCurrent(scroll, focus);
        else
            AddHistory(kept, scroll, focus);
    }
    char path[kSelectorPathBytes * 2];
    if (mode == 1) {
        r->volumePrefix[0] = 0;
        r->volumeName[0] = 0;
        WinterSysGetVolumePath(text, path, (int32_t)sizeof path);
    } else if (relative) {
        snprintf(path, sizeof path, "%s", r->folderPath);
        // The final slash is removed so that the last slash found below is the one before the
        // folder's own name.
        size_t n = strlen(path);
        if (n >= 2 && path[n - 1] == '/')
            path[--n] = 0;
        if (strcmp(text, "..") == 0) {
            char *slash = strrchr(path, '/');
            // "/a/b" is cut to "/a". When the slash found is the first character, as in "/a", it
            // is kept and the result is "/".
            if (slash)
                slash[slash == path ? 1 : 0] = 0;
            if (!path[0])
                strcpy(path, "/");
        } else {
            snprintf(path + n, sizeof path - n, "/%s", text);
        }
    } else {
        snprintf(path, sizeof path, "%s", text);
    }
    if (!path[0])
        strcpy(path, "/");
    // The 2 leaves room for a final slash and the terminating zero. The test comes before
    // folderPath is written, so a path that is too long leaves the current folder in place.
    if (strlen(path) + 2 > sizeof r->folderPath)
        return 0;
    TeloAddSlashToPath(path);
    // SelectorLoadFolder takes no path, so the request must already name the new folder when it is
    // called. On failure the kept path is put back and the bar redrawn.
    strcpy(r->folderPath, path);
    bool changed = strcmp(kept, r->folderPath) != 0;
    if (changed)
        SelectorSetListScroll(0);
    SelectorInvalidate(dialog, kSelectorShowPathBar);
    if (!SelectorLoadFolder(dialog)) {
        strcpy(r->folderPath, kept);
        SelectorInvalidate(dialog, kSelectorShowPathBar);
        return 0;
    }
    // The folder reached becomes the current record, so that Back returns
    // to the one left and Forward comes here again.
    if (record && changed)
        AddHistory(r->folderPath, 0, -1);
    return 1;
}

void AddHistory(const char *path, int32_t scroll, int32_t focus)
{
    if (!path)
        return;
    if (!gHistory && !(gHistory = NewHandleMem(0, kTagHistory)))
        return;
    // Going somewhere new after Back discards the way forward: with five records and index 2,
    // records 3 and 4 are freed. Afterwards the current record is the last one, so the new one can
    // simply be appended.
    while (Count() > gHistoryIndex + 1)
        FreeLast();
    HistoryRecord h;
    memset(&h, 0, sizeof h);
    size_t n = strlen(path);
    // The history keeps its own copy of the path, so the caller's buffer can change afterwards.
    h.path = NewPtrMem((Size)n + 1, kTagHistoryPath);
    if (!h.path)
        return;
    memcpy(h.path, path, n + 1);
    h.scroll = scroll;
    h.focus = focus;
    if (InSelData) {
        h.viewMode = (int32_t)InSelData->viewMode;
        h.sortKey = (int32_t)InSelData->sortKey;
        h.invertedSort = InSelData->invertedSort;
    }
    if (Count() >= kSelectorHistoryMax) {
        // The oldest record goes; the new one takes the last place.
        HistoryRecord *all = Records();
        if (all[0].path)
            DisposePtrMem(all[0].path);
        // The records slide down with their path pointers, so ownership moves with them and only
        // the oldest path had to be disposed. The count stays at the maximum and the handle is not
        // resized.
        memmove(&all[0], &all[1], (size_t)(kSelectorHistoryMax - 1) * sizeof(HistoryRecord));
        all[kSelectorHistoryMax - 1] = h;
        gHistoryIndex = kSelectorHistoryMax - 1;
        return;
    }
    // If the append fails, no record owns the new path yet, so it is freed here and the index
    // stays where it was.
    if (!TeloAppendPtrToHandle(&h, gHistory, (Size)sizeof h)) {
        DisposePtrMem(h.path);
        return;
    }
    gHistoryIndex = Count() - 1;
}

void HistoryBack(DialogPtr dialog)
{
    if (!CanGoBack() || !InSelData)
        return;
    // The place is saved while the index still points at the folder being left. After the
    // decrement it would overwrite the record about to be restored.
    UpdateCurrent(SelectorListScroll(), InSelData->focusIndex);
    gHistoryIndex--;
    ApplyRecord(dialog, gHistoryIndex);
}

void HistoryForward(DialogPtr dialog)
{
    if (!CanGoForward() || !InSelData)
        return;
    // As in HistoryBack, the current record is brought up to date before the index moves on.
    UpdateCurrent(SelectorListScroll(), InSelData->focusIndex);
    gHistoryIndex++;
    ApplyRecord(dialog, gHistoryIndex);
}

Boolean CanGoBack(void) { return gHistoryIndex >= 1 && gHistoryIndex < Count(); }

// The counts are signed, so an empty history compares 0 with -1 and gives false.
Boolean CanGoForward(void) { return gHistoryIndex < Count() - 1; }

int32_t HistoryCount(void) { return Count(); }

int32_t HistoryIndex(void) { return gHistoryIndex; }

// The pointer belongs to the record. It stays good only until that record is dropped by AddHistory
// or DisposeHistory.
const char *HistoryPathAt(int32_t n) { return n >= 0 && n < Count() ? Records()[n].path : nullptr; }

void DisposeHistory(void)
{
    while (Count() > 0)
        FreeLast();
    if (gHistory)
        DisposeHandleMem(gHistory);
    gHistory = nullptr;
    gHistoryIndex = 0;
}

// Segments that don't fit keep an empty rectangle, which drawing and hit testing skip. The row
// starts 3 pixels in, and each segment is followed by a gap of 6.
void LayoutPathSegments(PathSegment *s, int32_t count, const Rect *rect, Boolean rightToLeft)
{
    if (!s || count <= 0 || !rect)
        return;
    int32_t left = rect->left + 3;
    int32_t available = rect->right - left;
    for (int32_t i = 0; i < count; i++)
        _SetRect(&s[i].rect, 0, 0, 0, 0);
    // From the last segment back, while they fit; the root only when all do.
    int32_t first = count, used = 0;
    for (int32_t i = count - 1; i >= 0; i--) {
        // Reaching index 0 with first at 1 means that everything after the root has fitted.
        // Otherwise the root is left out.
        if (i == 0 && first != 1)
            break;
        // With 150 pixels available and widths 30, 50, 40 and 60, the last takes 66 and the one
        // before it brings the total to 112. The next would make 168, so only the last two are
        // shown.
        if (used + s[i].width + 6 >= available)
            break;
        used += s[i].width + 6;
        first = i;
    }
    int16_t top = rect->top, bottom = rect->bottom;
    if (count - first >= 2) {
        int32_t x = left;
        for (int32_t i = first; i < count; i++) {
            _SetRect(&s[i].rect, (int16_t)x, top, (int16_t)(x + s[i].width), bottom);
            x += s[i].width + 6;
        }
    } else if (count == 1) {
        // A lone root is cut to the bar's width, and to nothing when the bar has no room at all.
        int32_t w = s[0].width < available ? s[0].width : available;
        _SetRect(&s[0].rect, (int16_t)left, top, (int16_t)(left + (w > 0 ? w : 0)), bottom);
    } else {
        // The last two share the bar: the one before last takes what the
        // last leaves, at least 20 pixels, and the last follows.
        PathSegment *before = &s[count - 2], *last = &s[count - 1];
        // With 100 available and a last width of 60, the one before gets 34. With a last width of
        // 90 it would get 4, so it is raised to 20, and the last is cut to the 74 that remain.
        int32_t w = available - 6 - last->width;
        if (w < 20)
            w = 20;
        _SetRect(&before->rect, (int16_t)left, top, (int16_t)(left + w), bottom);
        int32_t x = left + w + 6;
        int32_t lastWidth = rect->right - x < last->width ? rect->right - x : last->width;
        if (lastWidth < 0)
            lastWidth = 0;
        _SetRect(&last->rect, (int16_t)x, top, (int16_t)(x + lastWidth), bottom);
    }
    // The finished row is mirrored about the middle of the bar: in a bar from 0 to 200, a segment
    // at 10 to 50 moves to 150 to 190. Empty rectangles are passed over so that they stay empty.
    if (rightToLeft)
        for (int32_t i = 0; i < count; i++) {
            if (EmptyRect(&s[i].rect))
                continue;
            int16_t l = s[i].rect.left, r = s[i].rect.right;
            s[i].rect.left = (int16_t)(rect->left + rect->right - r);
            s[i].rect.right = (int16_t)(rect->left + rect->right - l);
        }
}

Handle BuildPathSegments(const char *path, const Rect *rect, int32_t *count)
{
    if (count)
        *count = 0;
    int32_t room = ComponentCount(path);
    Handle h = NewHandleMemClear((Size)room * (Size)sizeof(PathSegment), kTagSegments);
    if (!h)
        return nullptr;
    PathSegment *s = (PathSegment *)*h;
    int32_t n = FillSegments(path, s, room);
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    // The widths must be measured in the font that DrawPathSegments draws with. The drawing state
    // saved above is put back once they are known.
    UseThemeFont(kThemeSmallSystemFont, 0);
    for (int32_t i = 0; i < n; i++) {
        float w = TeloUTFTextWidth(s[i].name, 0, (int32_t)strlen(s[i].name));
        // Rounds to the nearest pixel and adds 2, so 41.6 becomes 44. The ceiling of 30000 keeps
        // the result within 16 bits.
        s[i].width = (int16_t)((w > 30000.0f ? 30000 : (int32_t)(w + 0.5f)) + 2);
    }
    if (saved)
        SetThemeDrawingState(saved, true);
    if (rect)
        LayoutPathSegments(s, n, rect, TeloIsRightToLeft());
    if (count)
        *count = n;
    return h;
}

void DrawPathSegments(const Rect *, PathSegment *s, int32_t count)
{
    for (int32_t i = 0; i < count; i++) {
        if (EmptyRect(&s[i].rect))
            continue;
        Rect box = s[i].rect;
        // The frame is one pixel wider than the segment on each side and one pixel shorter at top
        // and bottom. It fits within the gaps that the layout leaves.
        InsetRect(&box, -1, 1);
        SetSelectorBackColor();
        EraseRoundRect(&box, 4, 4);
        SetSelectorFrameColor(true);
        FrameRoundRect(&box, 4, 4);
        Rect text = s[i].rect;
        _OffsetRect(&text, 0, 1);
        InsetRect(&text, -2, 0);
        SetSelectorTextColor();
        SelectorDrawTextInBox(s[i].name, &text, kThemeSmallSystemFont, 0, false);
    }
}

void DrawPathBar(DialogPtr dialog, const Rect *r)
{
    SelectorRequest *q = InSelData;
    if (!r || EmptyRect(r) || !q)
        return;
    SetSelectorBackColor();
    EraseRect(r);
    // While search results are listed, the bar holds one framed line of text and no segments,
    // which is why PathBarHit reports nothing then.
    if (q->searchResults) {
        char summary[512];
        SearchSummary(summary, sizeof summary);
        Rect box = *r;
        InsetRect(&box, 1, 0);
        SetSelectorFrameColor(true);
        FrameRoundRect(&box, 4, 4);
        InsetRect(&box, 6, 1);
        SetSelectorTextColor();
        SelectorDrawTextInBox(summary, &box, kThemeSmallSystemFont, 0, false);
        return;
    }
    (void)dialog;
    int32_t n = 0;
    Rect bar = *r;
    // PathBarHit and PathBarClick shrink the bar in the same way before laying it out. The
    // segments are rebuilt on each call, so all three must agree for a hit to match what is drawn.
    InsetRect(&bar, 0, 2);
    Handle h = BuildPathSegments(q->folderPath, &bar, &n);
    if (!h)
        return;
    DrawPathSegments(&bar, (PathSegment *)*h, n);
    DisposeHandleMem(h);
}

Boolean PointInPathBar(DialogPtr dialog, Point point)
{
    Rect r;
    return PathBarRect(dialog, &r) && _PtInRect(point, &r);
}

Boolean PathBarSegmentPath(DialogPtr dialog, int32_t index, char *path, size_t size)
{
    Rect r;
    if (!InSelData || !path || size == 0 || !PathBarRect(dialog, &r))
        return 0;
    int32_t n = 0;
    Handle h = BuildPathSegments(InSelData->folderPath, &r, &n);
    if (!h)
        return 0;
    if (n <= 0) {
        DisposeHandleMem(h);
        return 0;
    }
    // An index that is negative or too large gives the current folder, which is the last segment.
    const PathSegment *s = &((PathSegment *)*h)[index >= 0 && index < n ? index : n - 1];
    snprintf(path, size, "%s", s->path);
    TeloAddSlashToPath(path);
    DisposeHandleMem(h);
    return 1;
}

int32_t PathBarHit(DialogPtr dialog, Point point, char *path, size_t size, Rect *rect)
{
    Rect r;
    if (!InSelData || InSelData->searchResults || !PathBarRect(dialog, &r) || !_PtInRect(point, &r))
        return -1;
    int32_t n = 0;
    Rect bar = r;
    InsetRect(&bar, 0, 2);
    Handle h = BuildPathSegments(InSelData->folderPath, &bar, &n);
    if (!h)
        return -1;
    int32_t hit = -1;
    const PathSegment *s = (PathSegment *)*h;
    for (int32_t i = 0; i < n - 1; i++)
        if (!EmptyRect(&s[i].rect) && point.h >= s[i].rect.left - 3 && point.h < s[i].rect.right + 3) {
            hit = i;
            if (path && size) {
                snprintf(path, size, "%s", s[i].path);
                TeloAddSlashToPath(path);
            }
            if (rect)
                *rect = s[i].rect;
            break;
        }
    DisposeHandleMem(h);
    return hit;
}

int16_t PathBarClick(DialogPtr dialog, Point where)
{
    SelectorRequest *q = InSelData;
    Rect r;
    if (!q || !PathBarRect(dialog, &r))
        return 0;
    // The click arrives relative to the bar, while the segments are laid out in dialog
    // coordinates, so the bar's corner is added back.
    Point local = {(int16_t)(where.v + r.top), (int16_t)(where.h + r.left)};
    // Held past the double-click time: the current folder is dragged, and
    // a drop on the sidebar makes it a favourite there.
    uint32_t start = TickCount();
    bool held = true;
    // Releasing the button within the double-click time makes this a click. The unsigned
    // subtraction stays right even if the tick count wraps round.
    while (TickCount() - start <= (uint32_t)GetDblTime()) {
        if (!StillDown()) {
            held = false;
            break;
        }
        Delay(1, nullptr);
    }
    if (held) {
        Rect dragged = r;
        Boolean onto = 0;
        int16_t zone = -1;
        int32_t index = SelectorDragTrack(dialog, -1, nullptr, 0, &dragged, true, false, &onto, &zone);
        // Only a drop on the sidebar item with a valid position adds a favourite. Any other end of
        // the drag just plays the sound, and the folder does not change.
        if (index >= 0 && zone == gSelectorItems[kSelSidebar]) {
            AddFavoriteAt(dialog, index, q->folderPath);
        } else {
            SelectorPlaySound(kSelectorSoundForbidden);
        }
        return 0;
    }
    Rect bar = r;
    InsetRect(&bar, 0, 2);
    int32_t n = 0;
    Handle h = BuildPathSegments(q->folderPath, &bar, &n);
    if (!h)
        return 0;
    PathSegment *s = (PathSegment *)*h;
    int32_t hit = -1;
    for (int32_t i = 0; i < n; i++)
        if (!EmptyRect(&s[i].rect) && local.h >= s[i].rect.left && local.h < s[i].rect.right) {
            hit = i;
            break;
        }
    if (hit >= 0 && hit < n - 1) {
        // The segment is copied out because its handle is disposed before the change of folder.
        PathSegment chosen = s[hit];
        DisposeHandleMem(h);
        GoToSegment(dialog, &chosen, hit == 0);
        return 0;
    }
    // Reached by a click on the current folder, in a gap or on empty bar. The menu lists the whole
    // path from the root down, including segments that did not fit in the bar.
    if (n >= 2) {
        WinterInitPopupMenu();
        for (int32_t i = 0; i < n; i++) {
            // A leading backslash keeps a name's "/" from reading as a command key.
            char item[kPathSegmentNameBytes + 2];
            snprintf(item, sizeof item, "\\%s", s[i].name);
            WinterAddItemPopupMenu(item, i == n - 1);
        }
        int16_t chosen = WinterDoAndDisposePopupMenu((int16_t)n);
        // Menu items count from 1, so item 1 is the root and item n the current folder. A result
        // outside that range changes nothing.
        if (chosen >= 1 && chosen <= n) {
            PathSegment segment = ((PathSegment *)*h)[chosen - 1];
            DisposeHandleMem(h);
            GoToSegment(dialog, &segment, chosen == 1);
            return 0;
        }
    }
    DisposeHandleMem(h);
    return 0;
}

} // extern "C"
