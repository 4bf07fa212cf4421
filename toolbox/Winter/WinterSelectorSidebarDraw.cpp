// The file selector's sidebar on screen and under the mouse.
#include "WinterSelectorSidebarDraw.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "Controls.h"
#include "CursorMouse.h"
#include "DialogPlacement.h"
#include "EventWait.h"
#include "Events.h"
#include "DrawText.h"
#include "QuickDrawText.h"
#include "TextState.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "Windows.h"
#include "WinterIcons.h"
#include "WinterPopup.h"
#include "WinterDrag.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorWindow.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorList.h"
#include "Regions.h"
#include "WinterSysFiles.h"

#include <stdio.h>
#include <string.h>

namespace {

enum { kHeaderTextHeight = 14, kTriangleSize = 8, kEjectSize = 8, kSectionTenths = 6, kEntryTenths = 1 };

const int16_t kHeaderStrings[kSelectorSectionCount] = {71, 72, 73, 74};
const char *const kHeaderTexts[kSelectorSectionCount] = {"Favorites", "Recents", "Locations", "Drives"};

// Extra scrolling of the rows below gAnimateTop while a section or an entry
// slides open or shut.
int32_t gAnimateOffset;
int32_t gAnimateTop = 0x7FFFFFFF;
// The highest the sliding rows may show: the top of the rows they uncover
// (opening) or cover (closing).
int32_t gAnimateFloor;

bool Visible(const Rect &r, const Rect &within) { return r.bottom > within.top && r.top < within.bottom; }

// A row's top on screen: rows below the animated line move with the
// animation.
int32_t ScreenTop(const Rect *sidebar, int32_t y, int32_t scroll)
{
    int32_t top = sidebar->top + y - scroll;
    if (y >= gAnimateTop)
        top += gAnimateOffset;
    return top;
}

void DrawEntryPicture(SelectorFileEntry *e, const Rect *box)
{
    Rect r = *box;
    InsetRect(&r, 3, 3);
    bool folder = (e->attributes & kSelectorAttrFolder) != 0;
    if (e->kind == kSelectorEntryVolume) {
        if (!WinterDrawWinterIcon(nullptr, "drive-big", &r, true))
            DrawDriveIcon(&r, e->removable, true);
        return;
    }
    if (e->kind == kSelectorEntrySpecial && strcmp(e->name, "More") == 0) {
        // A framed box with three dots.
        SetSelectorIconColor();
        PenNormal();
        FrameRoundRect(&r, 4, 4);
        int16_t d = (int16_t)((r.right - r.left) / 8 > 1 ? (r.right - r.left) / 8 : 2);
        int16_t mv = (int16_t)((r.top + r.bottom) / 2), mh = (int16_t)((r.left + r.right) / 2);
        for (int k = -1; k <= 1; k++) {
            Rect dot = {(int16_t)(mv - d / 2), (int16_t)(mh + k * 2 * d - d / 2), (int16_t)(mv - d / 2 + d),
                        (int16_t)(mh + k * 2 * d - d / 2 + d)};
            PaintRect(&dot);
        }
        return;
    }
    if (!WinterDrawWinterIcon(nullptr, folder ? "folder-big" : "file", &r, true)) {
        if (folder)
            DrawFolderIcon(&r, true);
        else
            DrawDocumentIcon(&r, true);
    }
}

// The red "?" of an entry whose file or folder is gone.
void DrawMissingMark(const Rect *icon)
{
    int16_t size = (int16_t)((icon->bottom - icon->top) / 2);
    TextFont(20);
    TextSize(size < 9 ? 9 : size);
    TextFace(1); // bold
    SetRGBForeColor(0xFFFF, 0, 0);
    int16_t w = TextWidth("?", 0, 1);
    _MoveTo((int16_t)((icon->left + icon->right - w) / 2), (int16_t)((icon->top + icon->bottom) / 2 + size / 3));
    _DrawText("?", 0, 1);
    TextFace(0);
}

void Redraw(DialogPtr dialog)
{
    if (dialog && gSelectorItems[kSelSidebar])
        SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebar]);
}

bool IsFavorite(int32_t index) { return index >= 0 && index < SidebarSectionCount(kSidebarFavorites); }

// Every recent folder after the first four goes.
void TrimRecents(void)
{
    while (RecentFolderCount() > kSidebarRecentsShown)
        RemoveRecentFolder(RecentFolderCount() - 1);
}

void OpenFavorites(DialogPtr dialog)
{
    if (InSelData && !InSelData->sectionOpen[kSidebarFavorites])
        InSelData->sectionOpen[kSidebarFavorites] = 1;
    RebuildSidebar();
    Redraw(dialog);
}

void GoToEntry(DialogPtr dialog, const SelectorFileEntry *e)
{
    char path[kSelectorEntryPathBytes];
    SidebarEntryPath(e, path);
    if (!path[0])
        return;
    SelectorRequest *q = InSelData;
    q->typeSelectText[0] = 0;
    q->searchText[0] = 0;
    if (SelectorGoTo(dialog, 0, path, false, true))
        SelectorInvalidate(dialog, kSelectorShowAll & ~kSelectorShowNameField);
}

} // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Drawing

const char *SidebarDisplayName(const SelectorFileEntry *e)
{
    if (!e)
        return "";
    if (e->nameStringId > 0) {
        const char *text = SelectorStringOrNull((int16_t)e->nameStringId);
        if (text && *text)
            return text;
    }
    if (!e->name[0])
        return SelectorString(96, "Root");
    return e->name;
}

void DrawSidebarHeader(const Rect *row, const Rect *sidebar, int16_t stringId, const char *text, Boolean open)
{
    Rect box;
    _SetRect(&box, (int16_t)(sidebar->left + 4), (int16_t)(row->top + 4), (int16_t)(sidebar->right - 4),
             (int16_t)(row->top + 4 + kHeaderTextHeight));
    bool rtl = TeloIsRightToLeft() != 0;
    SetSelectorHeaderColor();
    SelectorDrawTextInBox(SelectorString(stringId, text), &box, kThemeSmallEmphasizedSystemFont, rtl ? -1 : 0, false);
    int16_t x = (int16_t)(rtl ? sidebar->left + 12 : sidebar->right - 12 - kTriangleSize);
    DrawDisclosureTriangle(x, (int16_t)(box.top + 3), kTriangleSize, open);
}

// The headers and entries of one part of the sidebar: the rows above the
// animated line (shifted false) or those below it.
static void DrawRows(const Rect *r, int32_t scroll, bool shifted)
{
    SelectorRequest *q = InSelData;
    auto inPart = [&](int32_t y) { return (y >= gAnimateTop) == shifted; };
    bool rtl = TeloIsRightToLeft() != 0;
    int32_t size = SidebarItemSize();
    // Headers, each where its section starts.
    for (int32_t s = 0; s < kSelectorSectionCount; s++) {
        Rect row;
        int32_t top = ScreenTop(r, SidebarHeaderTop(s), scroll);
        _SetRect(&row, r->left, (int16_t)top, r->right, (int16_t)(top + kSidebarHeaderHeight));
        if (inPart(SidebarHeaderTop(s)) && Visible(row, *r))
            DrawSidebarHeader(&row, r, kHeaderStrings[s], kHeaderTexts[s], q->sectionOpen[s]);
    }
    uint16_t font = q->sidebarSmallFont ? kThemeSmallSystemFont : 0;
    for (int32_t i = 0, n = SidebarEntryCount(); i < n; i++) {
        SelectorFileEntry *e = SidebarEntryAt(i);
        if (!inPart(SidebarEntryTop(i)))
            continue;
        int32_t top = ScreenTop(r, SidebarEntryTop(i), scroll);
        if (top >= r->bottom) {
            for (; i < n; i++)
                SidebarEntryAt(i)->sidebarY = kSidebarNotDrawn;
            break;
        }
        e->sidebarY = top - r->top;
        Rect icon, text;
        if (q->sidebarAsList) {
            int16_t left = (int16_t)(rtl ? r->right - 7 - size : r->left + 7);
            _SetRect(&icon, left, (int16_t)top, (int16_t)(left + size), (int16_t)(top + size));
            if (rtl)
                _SetRect(&text, (int16_t)(r->left + 4), icon.top, (int16_t)(icon.left - 4), icon.bottom);
            else
                _SetRect(&text, (int16_t)(icon.right + 4), icon.top, (int16_t)(r->right - 4), icon.bottom);
        } else {
            int16_t left = (int16_t)((r->left + r->right - size) / 2);
            _SetRect(&icon, left, (int16_t)top, (int16_t)(left + size), (int16_t)(top + size));
            _SetRect(&text, (int16_t)(r->left + 4), icon.bottom, (int16_t)(r->right - 4),
                     (int16_t)(icon.bottom + kSidebarIconGap));
        }
        Rect row = icon;
        row.bottom = (int16_t)(top + SidebarPitch());
        if (!Visible(row, *r))
            continue;
        if (i == q->sidebarSelection) {
            SetSelectorSelectionColor();
            PaintRect(&text);
        }
        DrawEntryPicture(e, &icon);
        if (e->kind != kSelectorEntryVolume && !e->exists)
            DrawMissingMark(&icon);
        Rect box = text;
        if (e->kind == kSelectorEntryVolume && e->removable) {
            int16_t x = (int16_t)(rtl ? text.left + 16 - kEjectSize : text.right - 16);
            SetSelectorIconColor();
            DrawEjectMark(x, (int16_t)((text.top + text.bottom) / 2 + 2), kEjectSize);
            if (rtl)
                box.left = (int16_t)(x + kEjectSize + 4);
            else
                box.right = (int16_t)(x - 4);
        }
        // The name sits on the middle line of its box.
        Rect line = box;
        int16_t h = q->sidebarSmallFont ? 14 : 16;
        line.top = (int16_t)((box.top + box.bottom - h) / 2);
        line.bottom = (int16_t)(line.top + h);
        SetSelectorTextColor();
        SelectorDrawTextInBox(SidebarDisplayName(e), &line, font, q->sidebarAsList ? (rtl ? -1 : 0) : 1, false);
    }
}

void DrawSidebarEntries(DialogPtr dialog, const Rect *r, int32_t scroll)
{
    if (!InSelData || !r)
        return;
    (void)dialog;
    SetSelectorBackColor();
    EraseRect(r);
    if (gAnimateOffset == 0) {
        DrawRows(r, scroll, false);
        DrawRows(r, scroll, true);
        return;
    }
    // While rows slide, those below the moving line cover those above it.
    int32_t line = r->top + gAnimateTop - scroll + gAnimateOffset;
    int32_t floor = r->top + gAnimateFloor - scroll;
    if (line < floor)
        line = floor;
    Rect above = *r, below = *r;
    above.bottom = (int16_t)(line < r->top ? r->top : line > r->bottom ? r->bottom : line);
    below.top = above.bottom;
    if (!EmptyRect(&above)) {
        SelectorClipScope clip(&above);
        DrawRows(r, scroll, false);
    }
    if (!EmptyRect(&below)) {
        SelectorClipScope clip(&below);
        SetSelectorBackColor();
        EraseRect(&below);
        DrawRows(r, scroll, true);
    }
}

void DrawSidebar(DialogPtr dialog)
{
    if (!dialog || !gSelectorItems[kSelSidebar] || !InSelData)
        return;
    Rect item, r;
    TeloGetDialogItemRect(dialog, gSelectorItems[kSelSidebar], &item);
    if (EmptyRect(&item))
        return;
    PenNormal();
    SetSelectorFrameColor(true);
    _FrameRect(&item);
    GetSidebarRect(dialog, &r);
    SelectorClipScope clip(&r);
    DrawSidebarEntries(dialog, &r, SidebarScroll(dialog));
}

// ---------------------------------------------------------------------------
// Animation

void AnimateSidebar(DialogPtr dialog, Boolean opening, int32_t tenths, int32_t start, int32_t top, int32_t distance)
{
    if (!dialog || distance <= 0) {
        RebuildSidebar();
        return;
    }
    const uint32_t begin = TickCount();
    const double expected = tenths / 10.0;
    gAnimateTop = top;
    gAnimateFloor = top - distance;
    int32_t covered = 0, step = 1, frames = 0;
    while (covered < distance) {
        // Opening: the rows below start pulled up and slide down to their
        // place; closing: they slide up over the rows that go.
        gAnimateOffset = start + (opening ? -(distance - covered) : -covered);
        Redraw(dialog);
        frames++;
        double elapsed = (TickCount() - begin) / 60.0;
        double left = expected - elapsed;
        int32_t remaining = distance - covered;
        if (left <= 0 || elapsed <= 0) {
            step = left <= 0 ? remaining : step;
        } else {
            double perFrame = elapsed / frames;
            double framesLeft = left / perFrame;
            step = framesLeft >= 1 ? (int32_t)(remaining / framesLeft) : remaining;
        }
        if (step < 1)
            step = 1;
        if (step > remaining)
            step = remaining;
        covered += step;
        uint32_t ignored;
        Delay(1, &ignored);
    }
    printf("Temps de traitement : %.02f secs (attendu %.02f) \n", (TickCount() - begin) / 60.0, expected);
    fflush(stdout);
    gAnimateOffset = 0;
    gAnimateTop = 0x7FFFFFFF;
    UpdateSidebarCounts(dialog);
    Redraw(dialog);
}

void AnimateSidebarEntry(DialogPtr dialog, int32_t mode, int32_t index)
{
    int32_t top = SidebarEntryTop(index);
    int32_t pitch = SidebarPitch();
    if (mode == kSidebarAnimateRemove) {
        AnimateSidebar(dialog, false, kEntryTenths, 0, top + pitch, pitch);
        RebuildSidebar();
    } else {
        RebuildSidebar();
        AnimateSidebar(dialog, true, kEntryTenths, 0, SidebarEntryTop(index) + pitch, pitch);
    }
    Redraw(dialog);
}

// ---------------------------------------------------------------------------
// Mouse

Boolean PointInSidebar(DialogPtr dialog, Point point)
{
    if (!dialog || !InSelData || !InSelData->showSidebar)
        return false;
    Rect r;
    GetSidebarRect(dialog, &r);
    return _PtInRect(point, &r) != 0;
}

Boolean SidebarNameAt(Point point, char *name)
{
    DialogPtr dialog = SelectorDialog();
    if (name)
        name[0] = 0;
    if (!name || !PointInSidebar(dialog, point))
        return false;
    Rect r;
    GetSidebarRect(dialog, &r);
    int32_t index = SidebarIndexAt(dialog, point.v - r.top + SidebarScroll(dialog), false);
    const SelectorFileEntry *e = SidebarEntryAt(index);
    if (!e)
        return false;
    snprintf(name, 256, "%s", SidebarDisplayName(e));
    return name[0] != 0;
}

static void ToggleSection(DialogPtr dialog, int32_t section)
{
    SelectorRequest *q = InSelData;
    bool opening = !q->sectionOpen[section];
    int32_t below = SidebarHeaderTop(section) + kSidebarHeaderHeight;
    if (opening) {
        q->sectionOpen[section] = 1;
        RebuildSidebar();
        UpdateSidebarCounts(dialog);
        int32_t distance = SidebarSectionCount(section) * SidebarPitch();
        AnimateSidebar(dialog, true, kSectionTenths, 0, below + distance, distance);
    } else {
        int32_t distance = SidebarSectionCount(section) * SidebarPitch();
        AnimateSidebar(dialog, false, kSectionTenths, 0, below + distance, distance);
        q->sectionOpen[section] = 0;
        RebuildSidebar();
    }
    Redraw(dialog);
}

Boolean SidebarClick(DialogPtr dialog, Point where, int16_t *itemHit, Boolean mayOpen)
{
    SelectorRequest *q = InSelData;
    if (!q || !dialog)
        return false;
    if (q->sidebarSelection >= 0)
        SetSidebarSelection(dialog, -1);
    bool secondary = SelectorClickWasSecondary();
    // where is relative to the item; the sidebar lies one pixel inside it.
    int32_t y = where.v - 1 + SidebarScroll(dialog);
    int32_t section = SidebarHeaderAt(dialog, y);
    if (section >= 0) {
        if (secondary)
            SidebarSectionMenu(dialog, section);
        else
            ToggleSection(dialog, section);
        return false;
    }
    int32_t index = SidebarIndexAt(dialog, y, false);
    SelectorFileEntry *e = SidebarEntryAt(index);
    // Where no entry lies nothing happens.
    if (!e)
        return false;
    if (secondary) {
        SidebarEntryMenu(dialog, index);
        return false;
    }
    SetSidebarSelection(dialog, index);
    Redraw(dialog);
    if (!IsFavorite(index)) {
        if (e->kind == kSelectorEntryVolume && e->removable) {
            Rect r;
            GetSidebarEntryRect(dialog, index, &r);
            Rect item;
            TeloGetDialogItemRect(dialog, gSelectorItems[kSelSidebar], &item);
            int32_t x = where.h + item.left;
            int32_t markLeft = TeloIsRightToLeft() ? r.left + 16 - kEjectSize : r.right - 16;
            if (x >= markLeft && x <= markLeft + kEjectSize) {
                WinterSysRecentsHook();
                return false;
            }
        }
        if (TeloWaitClickHeld()) {
            DragSidebarEntry(dialog, index);
            return false;
        }
        if (e->kind == kSelectorEntrySpecial) {
            RecentFoldersMenu(dialog, strcmp(e->name, "More") == 0 ? kSidebarRecentsShown : 0);
            return false;
        }
        SelectorFileEntry copy = *e;
        GoToEntry(dialog, &copy);
        return false;
    }
    if (TeloWaitClickHeld()) {
        DragSidebarEntry(dialog, index);
        return false;
    }
    char path[kSelectorEntryPathBytes];
    SidebarEntryPath(e, path);
    if (e->attributes & kSelectorAttrFolder) {
        SelectorFileEntry copy = *e;
        GoToEntry(dialog, &copy);
        return false;
    }
    if (GoToPathAndSelect(path) && mayOpen) {
        if (itemHit)
            *itemHit = gSelectorItems[kSelValidate];
        return true;
    }
    return false;
}

void SidebarDropEntry(DialogPtr dialog, int32_t index, int32_t dropIndex, Boolean inside)
{
    SelectorRequest *q = InSelData;
    SelectorFileEntry *e = SidebarEntryAt(index);
    if (!q || !e)
        return;
    SelectorFileEntry entry = *e;
    // The rows move: the highlight would land on another entry.
    q->sidebarSelection = -1;
    int32_t favorites = SidebarSectionCount(kSidebarFavorites);
    bool more = entry.kind == kSelectorEntrySpecial && strcmp(entry.name, "More") == 0;
    char path[kSelectorEntryPathBytes];
    SidebarEntryPath(&entry, path);
    if (inside) {
        if (dropIndex < 0 || more || dropIndex > FavoriteCount())
            return;
        if (index >= favorites) {
            if (!path[0] || PathListContains(favoriteList, path)) {
                SelectorPlaySound(kSelectorSoundForbidden);
                return;
            }
            SelectorPlaySound(kSelectorSoundInsert);
            AddToPathList(favoriteList, false, path, dropIndex, kSelectorMaxFavorites);
            OpenFavorites(dialog);
            AnimateSidebarEntry(dialog, kSidebarAnimateInsert, dropIndex);
        } else if (dropIndex != index && dropIndex != index + 1) {
            SelectorPlaySound(kSelectorSoundMove);
            char moved[kSelectorEntryPathBytes];
            snprintf(moved, sizeof moved, "%s", PathListPath(favoriteList, index) ? PathListPath(favoriteList, index) : path);
            AnimateSidebarEntry(dialog, kSidebarAnimateRemove, index);
            RemovePathListEntry(favoriteList, index);
            InsertPathListEntry(favoriteList, moved, index < dropIndex ? dropIndex - 1 : dropIndex);
            OpenFavorites(dialog);
            AnimateSidebarEntry(dialog, kSidebarAnimateInsert, index < dropIndex ? dropIndex - 1 : dropIndex);
        }
        OpenFavorites(dialog);
        return;
    }
    int32_t section = SidebarSectionOf(index);
    if (section == kSidebarFavorites) {
        SelectorPlaySound(kSelectorSoundOut);
        AnimateSidebarEntry(dialog, kSidebarAnimateRemove, index);
        RemovePathListEntry(favoriteList, index);
    } else if (section == kSidebarRecents) {
        SelectorPlaySound(kSelectorSoundOut);
        if (more)
            TrimRecents();
        else if (entry.kind != kSelectorEntrySpecial)
            RemoveRecentFolder(index - SidebarSectionStart(kSidebarRecents));
    } else if (section == kSidebarLocations) {
        // The row of the table that made this entry.
        int32_t position = index - SidebarSectionStart(kSidebarLocations);
        for (int32_t row = 0, seen = 0; row < kSelectorLocationRows; row++) {
            if (!q->locationShown[row])
                continue;
            if (SelectorLocationAt(row)->stringId == entry.nameStringId) {
                q->locationShown[row] = 0;
                break;
            }
            if (seen++ == position && entry.nameStringId == 0) {
                q->locationShown[row] = 0;
                break;
            }
        }
        SelectorPlaySound(kSelectorSoundOut);
    } else {
        SelectorPlaySound(kSelectorSoundForbidden);
    }
    RebuildSidebar();
    Redraw(dialog);
}

void DragSidebarEntry(DialogPtr dialog, int32_t index)
{
    if (!dialog || !SidebarEntryAt(index))
        return;
    // The entry follows the mouse as a translucent copy, the places under
    // it marked; the release point decides.
    Rect entry;
    GetSidebarEntryRect(dialog, index, &entry);
    Boolean onto = 0;
    int16_t zone = -1;
    SelectorDragTrack(dialog, index, nullptr, 0, &entry, true, false, &onto, &zone);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort((GrafPtr)dialog);
    Point now = {0, 0};
    GetMouse(&now);
    _SetPort(saved);
    Rect r, item;
    GetSidebarRect(dialog, &r);
    TeloGetDialogItemRect(dialog, gSelectorItems[kSelSidebar], &item);
    // Over the sidebar, or over no item at all, is a drop on the sidebar.
    bool inside = _PtInRect(now, &item) != 0;
    if (!inside) {
        int16_t over = FindDItem(dialog, now);
        inside = over < 0;
    }
    int32_t drop = inside ? SidebarIndexAt(dialog, now.v - r.top + SidebarScroll(dialog), true) : -1;
    SidebarDropEntry(dialog, index, drop, inside);
}

void AddFavoriteAt(DialogPtr dialog, int32_t index, const char *path)
{
    if (index < 0 || !path || !*path)
        return;
    if (PathListContains(favoriteList, path)) {
        SelectorPlaySound(kSelectorSoundForbidden);
        return;
    }
    SelectorPlaySound(kSelectorSoundInsert);
    AddToPathList(favoriteList, false, path, index, kSelectorMaxFavorites);
    OpenFavorites(dialog);
    AnimateSidebarEntry(dialog, kSidebarAnimateInsert, index < FavoriteCount() ? index : FavoriteCount() - 1);
}

void DropPathOnSidebar(DialogPtr dialog, Point point, const char *path)
{
    if (!PointInSidebar(dialog, point))
        return;
    Rect r;
    GetSidebarRect(dialog, &r);
    int32_t index = SidebarIndexAt(dialog, point.v - r.top + SidebarScroll(dialog), true);
    if (index > FavoriteCount())
        index = FavoriteCount();
    AddFavoriteAt(dialog, index, path);
}

void MovePathToSidebarEntry(int32_t index, const char *path)
{
    const SelectorFileEntry *e = SidebarEntryAt(index);
    char folder[kSelectorEntryPathBytes] = "";
    if (e && (e->attributes & kSelectorAttrFolder))
        SidebarEntryPath(e, folder);
    bool moved = folder[0] && path && *path && WinterSysMoveItem(path, folder);
    SelectorPlaySound(moved ? kSelectorSoundMove : kSelectorSoundForbidden);
}

// ---------------------------------------------------------------------------
// Menus

void SidebarEntryMenu(DialogPtr dialog, int32_t index)
{
    SelectorFileEntry *e = SidebarEntryAt(index);
    if (!e)
        return;
    SelectorFileEntry entry = *e;
    bool favorite = IsFavorite(index);
    WinterInitPopupMenu();
    int16_t remove = AddSelectorMenuItemEx(38, "Delete", false, 0, favorite);
    int16_t show = AddSelectorMenuItem(84, "Show in system", false);
    int16_t chosen = WinterDoAndDisposePopupMenu(0);
    if (chosen == remove && favorite) {
        RemovePathListEntry(favoriteList, index);
        SelectorPlaySound(kSelectorSoundOut);
        RebuildSidebar();
    } else if (chosen == show) {
        char path[kSelectorEntryPathBytes];
        SidebarEntryPath(&entry, path);
        if (path[0])
            SystemDependantOpenURL(path);
    }
    SelectorInvalidate(dialog, kSelectorShowPreview | kSelectorShowSidebar);
}

void SidebarSectionMenu(DialogPtr dialog, int32_t section)
{
    WinterInitPopupMenu();
    int16_t item = 0;
    if (section == kSidebarFavorites)
        item = AddSelectorMenuItemEx(38, "Delete all favorites", false, 0, FavoriteCount() > 0);
    else if (section == kSidebarRecents)
        item = AddSelectorMenuItemEx(112, "Erase the list of recents locations", false, 0, RecentFolderCount() > 0);
    int16_t chosen = item ? WinterDoAndDisposePopupMenu(0) : 0;
    if (!item)
        WinterDisposePopupMenu();
    if (chosen == item && item) {
        if (section == kSidebarFavorites) {
            EmptyPathList(favoriteList);
        } else {
            EmptyPathList(recentList);
            DisposeOpenFolders();
            SelectorRelist(dialog);
        }
        SelectorPlaySound(kSelectorSoundOut);
        RebuildSidebar();
    }
    SelectorInvalidate(dialog, kSelectorShowPreview | kSelectorShowSidebar);
}

void SidebarOptionsMenu(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    WinterInitPopupMenu();
    int16_t show = AddSelectorMenuItem(40, "Show sidebar", q->showSidebar);
    int16_t asList = AddSelectorMenuItem(36, "Show as list", q->sidebarAsList);
    int16_t bigger = AddSelectorMenuItemEx(57, "Increase icon size", false, 0, !q->sidebarAsList && q->sidebarIconSize < 128);
    int16_t smaller = AddSelectorMenuItemEx(58, "Decrease icon size", false, 0, !q->sidebarAsList && q->sidebarIconSize > 16);
    int16_t small = AddSelectorMenuItem(66, "Small font", q->sidebarSmallFont);
    WinterAddItemPopupMenu("-", false);
    int16_t first = 0;
    for (int32_t row = 0; row < kSelectorLocationRows; row++) {
        const SelectorLocation *l = SelectorLocationAt(row);
        int16_t item = AddSelectorMenuItem(l->stringId, l->fallback, q->locationShown[row]);
        if (row == 0)
            first = item;
    }
    int16_t chosen = WinterDoAndDisposePopupMenu(0);
    if (chosen <= 0)
        return;
    if (chosen == show) {
        SelectorToggleSidebar();
        return;
    }
    if (chosen == asList) {
        q->sidebarAsList = !q->sidebarAsList;
    } else if (chosen == bigger || chosen == smaller) {
        q->sidebarIconSize += chosen == bigger ? 1 : -1;
    } else if (chosen == small) {
        q->sidebarSmallFont = !q->sidebarSmallFont;
    } else if (chosen >= first && chosen < first + kSelectorLocationRows) {
        q->locationShown[chosen - first] = !q->locationShown[chosen - first];
    } else {
        return;
    }
    RebuildSidebar();
    SelectorInvalidate(dialog, kSelectorShowSidebar);
    if (gSelectorItems[kSelSidebarScroll])
        SelectorDrawItemNow(dialog, gSelectorItems[kSelSidebarScroll]);
}

// ---------------------------------------------------------------------------
// Going to a place

Boolean GoToPathAndSelect(const char *path)
{
    SelectorRequest *q = InSelData;
    DialogPtr dialog = SelectorDialog();
    if (!q || !path || !*path)
        return false;
    if (DossierExiste(path)) {
        if (SelectorGoTo(dialog, 0, path, false, true))
            SelectorInvalidate(dialog, kSelectorShowAll);
        return false;
    }
    const char *slash = strrchr(path, '/');
    if (!slash || !slash[1] || (size_t)(slash - path + 1) >= sizeof q->folderPath)
        return false;
    char folder[kSelectorPathBytes];
    snprintf(folder, sizeof folder, "%.*s", (int)(slash - path + 1), path);
    // A favourite whose file is gone still opens its folder.
    if (!SelectorGoTo(dialog, 0, folder, false, true))
        return false;
    int32_t index = FichierExiste(path) ? FindEntryByName(entryList, slash + 1) : -1;
    if (index >= 0) {
        SelectorSelectOnly(dialog, index);
        SelectorScrollToEntry(index, 0);
        SelectorFillNameField(dialog);
    }
    SelectorInvalidate(dialog, kSelectorShowAll);
    return index >= 0;
}

} // extern "C"
