// The file list's icon and list views. Geometry reads the request
// (InSelData) and the model's scroll value; drawing draws into the dialog's
// port, clipped to the list, and restores the clip and the pen. Cells and
// rows are drawn only for the visible range, so a screen of a long list
// costs what its rows cost.
#include "WinterSelectorViews.h"

#include "Appearance.h"
#include "Offscreen.h"
#include "OffscreenPack.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "ExtendedTEDraw.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Regions.h"
#include "Shapes.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorIdle.h"
#include "WinterSelectorList.h"
#include "WinterSelectorSort.h"
#include "WinterSelectorWindow.h"
#include "WinterSelectorPreview.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorRecents.h"
#include "WinterSelectorOptions.h"
#include "WinterIcons.h"
#include "WinterSysTimer.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns the entry model into what the list item shows, either a grid of cells or rows under a
// header, and answers questions about that geometry. A draw call stores the list rectangle with
// SelectorSetListRect, then walks the entries from the scroll value, asking SelectorCellRect for
// each place until one starts below the bottom. The hover tip uses the same SelectorCellRect, so
// it agrees with the drawing. In icon view the geometry rests on iconColumns and iconGap, so
// SelectorComputeGrid must run first after a change of list width or cell size. The view and size
// commands change the request and then draw again.
enum { kMacEpochOffset = 2082844800 }; // seconds from 1904 to 1970

bool IsFolder(const SelectorFileEntry *e) { return (e->attributes & kSelectorAttrFolder) != 0; }
bool IsHidden(const SelectorFileEntry *e) { return (e->attributes & kSelectorAttrHidden) != 0; }

// The path column exists only while search results are listed. An id outside the column range is
// refused here, before callers use it to index columnWidth, so a bad entry in columnOrder is
// skipped.
bool ColumnShown(int32_t id, const SelectorRequest *q)
{
    return id >= 0 && id < kSelectorColumnCount && (id != kSelectorColumnPath || q->searchResults);
}

// Draws the frame and fills the inside with the stripe colour, then gives back the area the
// contents may use, 3 pixels in from the frame on each side. A list at 32..332 gives a limit of
// 35..329.
void PrepareList(const Rect *list, Rect *limit)
{
    PenNormal();
    SetSelectorLineColor();
    _FrameRect(list);
    Rect inside = *list;
    InsetRect(&inside, 1, 1);
    SetSelectorStripeColor();
    PaintRect(&inside);
    *limit = *list;
    InsetRect(limit, 3, 3);
}

uint16_t FontKind(const SelectorRequest *q) { return q->smallFont ? kThemeSmallSystemFont : 0; }

} // namespace

extern "C" {

// Without a horizontal bar the offset is 0, so the header and the rows start at their natural
// place.
int32_t SelectorListHScroll(void)
{
    ControlHandle bar = SelectorItemControl(SelectorDialog(), kSelListHScroll);
    return bar ? GetControl32BitValue(bar) : 0;
}

// Splits the width left after 4 spare pixels into whole cells and shares the rest as equal gaps,
// one before each column and one after the last. A list 500 wide with cells of 128 has w = 496, so
// 3 columns and a gap of (496 - 384) / 4 = 28. Fewer entries than columns lower the column count
// and widen the gaps.
Boolean SelectorComputeGrid(const Rect *list)
{
    SelectorRequest *q = InSelData;
    if (!q || !list || q->iconCellSize <= 0)
        return false;
    int32_t w = list->right - 4 - list->left;
    if (w < 1) {
        q->iconColumns = 0;
        return false;
    }
    int32_t columns = w / q->iconCellSize;
    int32_t n = SelectorEntryCount();
    if (columns > n)
        columns = n;
    // The count can be 0, when there are no entries or the list is narrower than one cell. The
    // function still returns true then, so users of iconColumns test it before dividing. The
    // divisor columns + 1 is never 0.
    q->iconColumns = (int16_t)columns;
    q->iconGap = (int16_t)((w - q->iconCellSize * columns) / (columns + 1));
    return true;
}

// Gives the first and last entry index on screen, both inclusive. With no request or no entries
// the result is 0 and -1, so a loop from first to last does nothing. Either pointer may be null.
void SelectorVisibleRange(DialogPtr, int32_t *first, int32_t *last)
{
    SelectorRequest *q = InSelData;
    int32_t f = 0, l = -1;
    int32_t n = SelectorEntryCount();
    if (q && n > 0) {
        Rect list;
        SelectorListRect(&list);
        int32_t s = SelectorListScroll();
        int32_t hl = list.bottom - list.top;
        if (q->viewMode == kSelectorIconView) {
            int32_t columns = q->iconColumns;
            // The scroll value counts rows of cells, not entries. With 4 columns, scroll 2, a list
            // 300 high and cells of 128, first is 8 and last is 4 * (2 + 2 + 1) - 1 = 19; the
            // extra row takes in one that is cut at the bottom.
            f = s * columns;
            l = columns * (s + hl / (q->iconCellSize > 0 ? q->iconCellSize : 1) + 1) - 1;
        } else {
            f = s;
            // The header and one row come off the height before the division because last is
            // inclusive. A list 324 high with rows of 22 gives (324 - 24 - 22) / 22 = 12, thus
            // thirteen rows from s to s + 12.
            l = s + (hl - kSelectorHeaderHeight - q->rowHeight) / q->rowHeight;
        }
        // The last page is often not full, so last is held to the final entry.
        if (l >= n)
            l = n - 1;
    }
    if (first)
        *first = f;
    if (last)
        *last = l;
}

// Works for any index, also one scrolled out of view: the rectangle then lies above or below the
// list, and the draw loops use its top to know when to stop. The rectangle stays empty when there
// is no request or the grid has no columns.
void SelectorCellRect(DialogPtr, int32_t index, Rect *r)
{
    SelectorRequest *q = InSelData;
    *r = Rect{0, 0, 0, 0};
    if (!q)
        return;
    Rect list;
    SelectorListRect(&list);
    int32_t s = SelectorListScroll();
    if (q->viewMode == kSelectorIconView) {
        int32_t columns = q->iconColumns;
        if (columns <= 0)
            return;
        int32_t row = index / columns, column = index % columns;
        // Each column is one gap plus one cell wide, after a leading gap. With a gap of 28 and
        // cells of 128, column 2 starts at list.left + 28 + 2 * 156 = list.left + 340. Rows follow
        // each other without a gap.
        int32_t left = list.left + q->iconGap + column * (q->iconGap + q->iconCellSize);
        int32_t top = list.top + (row - s) * q->iconCellSize;
        _SetRect(r, (int16_t)left, (int16_t)top, (int16_t)(left + q->iconCellSize), (int16_t)(top + q->iconCellSize));
    } else {
        Rect inset = list;
        InsetRect(&inset, 3, 3);
        // Rows begin 28 pixels under the list's top: 3 of inset, 24 of header and 1 more. The
        // bottom stops 2 pixels short of the next row's top, so with rows of 22 the first visible
        // row covers 28..48 and the next starts at 50.
        int32_t top = list.top + 3 + 25 + (index - s) * q->rowHeight;
        int32_t bottom = list.top + 3 + 23 + (index - s + 1) * q->rowHeight;
        _SetRect(r, inset.left, (int16_t)top, inset.right, (int16_t)bottom);
    }
}

void SelectorInvalidateCell(DialogPtr dialog, int32_t)
{
    // A cell's drawing depends on its neighbours' stripes only through the
    // list's own order, so the list is drawn again whole.
    (void)dialog;
    SelectorRedrawList();
}

// A packed picture drawn centred in r with its proportions kept; false
// when it cannot be unpacked.
static bool DrawPackedPicture(Handle picture, const Rect *r)
{
    // An empty handle and a picture that fails to unpack are treated alike, so the caller can fall
    // back on an ordinary icon.
    Offscreen *off = picture ? OffscreenUnpack(picture) : nullptr;
    if (!off)
        return false;
    int32_t w = off->portRect.right - off->portRect.left, h = off->portRect.bottom - off->portRect.top;
    int32_t rw = r->right - r->left, rh = r->bottom - r->top;
    // Checked before the proportions are computed, since w and h are divisors below. The unpacked
    // offscreen must be closed on this way out as well.
    if (w <= 0 || h <= 0 || rw <= 0 || rh <= 0) {
        TeloClosePortOffscreen(off);
        return false;
    }
    // Fitted into the rectangle, never larger than it.
    int32_t dw = rw, dh = (int32_t)((int64_t)h * rw / w);
    // The width is filled first and the height follows; only when that is too tall is the height
    // filled instead. In a 64 by 64 box a 200 by 100 picture becomes 64 by 32, and a 100 by 200
    // one first gives a height of 128, so it becomes 32 by 64. A small picture is enlarged the
    // same way.
    if (dh > rh) {
        dh = rh;
        dw = (int32_t)((int64_t)w * rh / h);
    }
    Rect target;
    target.left = (int16_t)(r->left + (rw - dw) / 2);
    target.top = (int16_t)(r->top + (rh - dh) / 2);
    target.right = (int16_t)(target.left + dw);
    target.bottom = (int16_t)(target.top + dh);
    DrawAndCloseOffscreen(off, &target);
    return true;
}

// Tries the most specific picture first: the entry's own preview, then a drive, a folder, or for
// files a chain of type icons that ends in a drawn page. Hidden entries pass false to the drawing
// calls that take such a flag. The alias arrow comes last in each branch, over the picture.
void SelectorDrawEntryIcon(SelectorFileEntry *e, const Rect *r)
{
    if (!e || !r)
        return;
    if (e->preview && DrawPackedPicture(e->preview, r)) {
        if (e->isLink)
            DrawAliasArrow(r);
        return;
    }
    if (e->kind == kSelectorEntryVolume) {
        if (!WinterDrawWinterIcon(nullptr, "drive", r, !IsHidden(e)))
            DrawDriveIcon(r, e->removable, !IsHidden(e));
    } else if (IsFolder(e)) {
        DrawFolderIcon(r, !IsHidden(e));
    } else {
        Rect square = *r;
        // File icons are held to 32 by 32 in the middle of a taller rectangle. A box 100 by 100
        // puts the icon at 34..66 both ways, while in a list row the whole rectangle is used.
        if (r->bottom - r->top > 32) {
            int16_t mh = (int16_t)((r->left + r->right) / 2), mv = (int16_t)((r->top + r->bottom) / 2);
            _SetRect(&square, (int16_t)(mh - 16), (int16_t)(mv - 16), (int16_t)(mh + 16), (int16_t)(mv + 16));
        }
        // The icon set's picture of the extension ("ext.pdf"), else its
        // plain file, else the vector page. A name without a dot stands
        // for its own extension less its first character.
        char path[kSelectorEntryPathBytes];
        if (Offscreen *icon = SelectorTypeIcon(SelectorEntryPath(e, path, false), 0)) {
            DrawAndCloseOffscreen(icon, &square);
            if (e->isLink)
                DrawAliasArrow(r);
            return;
        }
        const char *dot = strrchr(e->name, '.');
        char named[300];
        snprintf(named, sizeof named, "ext.%s", dot ? dot + 1 : e->name[0] ? e->name + 1 : "");
        if (!WinterDrawWinterIcon(nullptr, named, &square, true) && !WinterDrawWinterIcon(nullptr, "file", &square, true))
            DrawDocumentIcon(&square, !IsHidden(e));
        if (e->banned) {
            SetRGBForeColor(0xFFFF, 0, 0);
            _FrameRect(&square);
        }
    }
    if (e->isLink)
        DrawAliasArrow(r);
}

// Draws from back to front: the picture's ground, the icon, the colour label and application
// marks, then the name and, for folders, the item count. The bottom 50 pixels of the cell belong
// to the name and the count.
void SelectorDrawIconCell(int32_t index, const Rect *cell)
{
    SelectorRequest *q = InSelData;
    SelectorFileEntry *e = SelectorEntryAt(index);
    if (!q || !e || !cell)
        return;
    int16_t l = cell->left, t = cell->top, rr = cell->right, b = cell->bottom;
    int16_t cx = (int16_t)((l + rr) / 2), img = q->iconImageSize;
    // Rect fields are in the order top, left, bottom, right. With a cell of 128 the picture is 128
    // - 8 - 50 = 70 high, and an image size of 70 makes it square.
    Rect picture = {(int16_t)(t + 8), (int16_t)(cx - img / 2), (int16_t)(b - 50), (int16_t)(cx + img / 2)};
    if (e->selected) {
        SetSelectorSelectionColor();
        PaintRoundRect(&picture, 8, 8);
    } else {
        SetSelectorStripeColor();
        PaintRect(&picture);
    }
    SelectorDrawEntryIcon(e, &picture);
    if (e->colorLabel) {
        Rect dot = {(int16_t)(picture.bottom - 20), (int16_t)(picture.left + 4), (int16_t)(picture.bottom - 4),
                    (int16_t)(picture.left + 20)};
        DrawColorLabelDot(e->colorLabel, &dot);
    }
    if (e->attributes & kSelectorAttrApplication) {
        int16_t side = (int16_t)((picture.right - picture.left) / 5);
        HTMLForeColor(0xFFDDDD);
        DrawAppGlyph((int16_t)(picture.right - 4 - side), (int16_t)(picture.bottom - 4 - side), side);
    }
    Rect name = {(int16_t)(b - 50), (int16_t)(l + 3), b, (int16_t)(rr - 3)};
    // Keeps the lowest 16 pixels free for the count, so a long name cannot run into it. A negative
    // itemCount means no count line. The same test guards the count's drawing further down and
    // must stay equal to this one.
    if (IsFolder(e) && e->itemCount >= 0)
        name.bottom = (int16_t)(name.bottom - 16);
    if (e->selected) {
        SetSelectorBlue();
        PaintRoundRect(&name, 4, 4);
        SetSelectorWhite();
    } else {
        SetSelectorTextColor();
    }
    // The name wrapped over the area's lines, centred; what does not fit
    // is clipped at the area's bottom.
    int16_t nameHeight = 0;
    {
        ThemeDrawingState state = nullptr;
        GetThemeDrawingState(&state);
        UseThemeFont(FontKind(q), 0);
        if (IsHidden(e)) {
            RGBColor fore;
            GetPortForeColor(nullptr, &fore);
            // Averages the current text colour with mid grey, so a hidden name looks faded on
            // either ground: black 0 becomes 0x4000 and white 0xFFFF becomes 0xBFFF. The sum is
            // made in int and cannot overflow 16 bits.
            SetRGBForeColor((uint16_t)((fore.red + 0x8000) / 2), (uint16_t)((fore.green + 0x8000) / 2),
                            (uint16_t)((fore.blue + 0x8000) / 2));
        }
        nameHeight = CarboniseThemeTextBoxHeight(e->name, (int16_t)(name.right - name.left), FontKind(q), true);
        RgnHandle clip = NewRgn();
        if (clip)
            GetClip(clip);
        Rect area = name;
        // ClipRect replaces the clip instead of narrowing it, so the name's area is first cut with
        // the bounds of the clip in force. Without this a half visible cell would write its name
        // outside the list.
        if (clip)
            SectRect(&area, &(*clip)->rgnBBox, &area);
        ClipRect(&area);
        TeloTextBoxEx(e->name, (int32_t)strlen(e->name), nullptr, &name, true, false, 1, 4);
        if (clip) {
            SetClip(clip);
            DisposeRgn(clip);
        }
        if (state)
            SetThemeDrawingState(state, true);
    }
    int16_t areaHeight = (int16_t)(name.bottom - name.top);
    Rect text = name;
    // The count goes right under the lines the name really uses, and no lower than the end of the
    // name's area. In a folder's 34 pixel area a name 17 high puts the count at 17, and one 51
    // high puts it at 34.
    text.bottom = (int16_t)(text.top + (nameHeight < areaHeight ? nameHeight : areaHeight));
    if (IsFolder(e) && e->itemCount >= 0) {
        char count[96];
        if (e->itemCount == 0)
            snprintf(count, sizeof count, "%s", SelectorString(69, "No item"));
        else if (e->itemCount == 1)
            snprintf(count, sizeof count, "%s", SelectorString(67, "One item"));
        else {
            char word[64];
            snprintf(word, sizeof word, "%s", SelectorString(68, "items"));
            snprintf(count, sizeof count, "%d %s", (int)e->itemCount, word);
        }
        HTMLForeColor(e->selected ? 0x31FFD0 : 0x3169D0);
        Rect under = {(int16_t)(text.bottom), name.left, (int16_t)(text.bottom + 16), name.right};
        SelectorDrawTextInBox(count, &under, kThemeSmallSystemFont, 1, false);
    }
}

// The list rectangle is stored before anything is measured, because SelectorCellRect reads it
// back. A list under 8 pixels in either direction gets its frame and ground only.
void SelectorDrawIconView(DialogPtr dialog, const Rect *list)
{
    SelectorRequest *q = InSelData;
    if (!q || !list)
        return;
    SelectorSetListRect(list);
    Rect limit;
    PrepareList(list, &limit);
    if (list->right - list->left < 8 || list->bottom - list->top < 8)
        return;
    SelectorComputeGrid(list);
    // Search results keep 20 pixels at the bottom for the path strip, so cells that would start
    // there are not drawn.
    int32_t bottom = limit.bottom - (q->searchResults ? 20 : 0);
    {
        SelectorClipScope clip(&limit);
        int32_t n = SelectorEntryCount();
        int32_t columns = q->iconColumns;
        if (columns > 0) {
            // Starts at the first cell of the top visible row and stops at the first cell below
            // the limit. Tops never decrease with the index, so nothing after that cell could be
            // visible. Cells cut by the edge are drawn and clipped.
            for (int32_t i = SelectorListScroll() * columns; i < n; i++) {
                Rect cell;
                SelectorCellRect(dialog, i, &cell);
                if (cell.top >= bottom)
                    break;
                SelectorDrawIconCell(i, &cell);
            }
        }
    }
    // The 58 is what SelectorDrawIconCell sets aside in height, 8 above the picture and 50 below
    // it, so the image width equals the picture's height.
    q->iconImageSize = (int16_t)(q->iconCellSize - 58);
    if (q->searchResults)
        SelectorDrawPathStrip(dialog);
    PenNormal();
}

// Fills out with at most 255 bytes and a final zero for the name; an unknown column, or one with
// nothing to show, leaves the empty text set at the start. The width matters only to the date,
// which gets a longer form in a wider column.
void SelectorCellText(SelectorFileEntry *e, int32_t column, int32_t width, char *out)
{
    SelectorRequest *q = InSelData;
    out[0] = 0;
    switch (column) {
    case kSelectorColumnName: {
        // Cut between characters to the cell text's 255 bytes.
        size_t n = strlen(e->name);
        if (n > 255) {
            n = 255;
            // The byte at n is the first one dropped. If it is a UTF-8 continuation byte, the cut
            // would split a character, so n steps back to that character's lead byte. A three byte
            // character at 254..256 is dropped whole and the text ends at 254 bytes.
            while (n > 0 && ((uint8_t)e->name[n] & 0xC0) == 0x80)
                n--;
        }
        memcpy(out, e->name, n);
        out[n] = 0;
        break;
    }
    case kSelectorColumnSize:
        if (IsFolder(e) && e->size == 0)
            snprintf(out, 256, "--");
        else
            SizeText(e->size, out);
        break;
    case kSelectorColumnDate: {
        if (e->modificationTime == 0) {
            snprintf(out, 256, "--");
            break;
        }
        // Wider columns get higher formats: 180 gives 4, 150 gives 3, 110 gives 2 and 100 gives 1.
        int16_t format = width > 170 ? 4 : width > 120 ? 3 : width > 100 ? 2 : 1;
        uint32_t mac = (uint32_t)(e->modificationTime + kMacEpochOffset);
        if (q && q->hookProc) {
            // The hook receives this block by address, so the order and types of its fields are a
            // contract with the application. The text starts zeroed, and a hook that returns
            // nonzero without writing it produces an empty cell.
            struct {
                int32_t format;
                uint32_t date;
                uint8_t longForm;
                char text[256];
            } block = {format, mac, (uint8_t)(width > 170), {0}};
            if (q->hookProc(kSelectorHookDateText, nullptr, nullptr, &block, nullptr, q->hookData)) {
                snprintf(out, 256, "%s", block.text);
                break;
            }
        }
        SystemDependantDateToString(mac, format, nullptr, out);
        break;
    }
    case kSelectorColumnKind:
        snprintf(out, 256, "%s", SelectorKindText(e));
        break;
    case kSelectorColumnInfo:
        if (e->infoText)
            snprintf(out, 256, "%s", e->infoText);
        break;
    case kSelectorColumnPath:
        if (SelectorEntryFullPath(e) && e->fullPath)
            snprintf(out, 256, "%s", e->fullPath);
        break;
    default:
        break;
    }
}

// Draws the header band, then one band per visible row with its triangle, icon and cells. Header
// and rows walk columnOrder separately, with the same column test and the same 12 pixel spacing; a
// change to one walk must be made in the other or titles and cells drift apart.
void SelectorDrawListView(DialogPtr dialog, const Rect *list)
{
    SelectorRequest *q = InSelData;
    if (!q || !list)
        return;
    SelectorSetListRect(list);
    Rect limit;
    PrepareList(list, &limit);
    if (list->right - list->left < 8 || list->bottom - list->top < kSelectorHeaderHeight)
        return;
    int16_t X = limit.left, R = limit.right, T = limit.top;
    int32_t bottom = limit.bottom - (q->searchResults ? 20 : 0);
    int32_t hs = SelectorListHScroll();
    int32_t ic = q->rowHeight - 2;
    uint16_t font = FontKind(q);
    SelectorClipScope clip(&limit);

    // Header band.
    Rect band = {T, X, (int16_t)(T + kSelectorHeaderHeight), R};
    SetSelectorPanelColor();
    PaintRect(&band);
    SetSelectorLineColor();
    _MoveTo(X, (int16_t)(band.bottom - 1));
    _LineTo(R, (int16_t)(band.bottom - 1));
    SetSelectorShadeColor();
    _MoveTo(X, (int16_t)(band.bottom - 2));
    _LineTo(R, (int16_t)(band.bottom - 2));
    // This start equals the cells' start at depth 0: 21 to the icon, the icon's width ic and 12
    // after it make ic + 33. With rows of 22 both are X + 53, less the horizontal scroll.
    int32_t x = X + ic + 33 - hs;
    for (int p = 0; p < kSelectorColumnCount; p++) {
        int32_t id = q->columnOrder[p];
        if (!ColumnShown(id, q))
            continue;
        int32_t w = q->columnWidth[id];
        Rect box = {T, (int16_t)x, (int16_t)(T + kSelectorHeaderHeight), (int16_t)(x + w)};
        SetSelectorMidColor();
        char header[128];
        // Indexed by column id, not by place on screen, so the order must match the column
        // constants. The string numbers 60 and up follow the same ids.
        static const char *const kHeaders[] = {"Name", "Size", "Date modified", "Kind", "Information", "Path"};
        snprintf(header, sizeof header, "%s", SelectorString((int16_t)(60 + id), kHeaders[id]));
        SelectorDrawTextInBox(header, &box, kThemeSmallSystemFont, 0, false);
        SetSelectorShadeColor();
        _MoveTo((int16_t)(x + 1), T);
        _LineTo((int16_t)(x + 1), (int16_t)(T + 21));
        SetSelectorLightColor();
        _MoveTo((int16_t)x, T);
        _LineTo((int16_t)x, (int16_t)(T + 21));
        if ((uint32_t)id == q->sortKey) {
            SetSelectorIconColor();
            if (q->invertedSort)
                DrawTriangleUpDown((int16_t)(x + 16), (int16_t)(T + 16), 6, false);
            else
                DrawTriangleUpDown((int16_t)(x + 16), (int16_t)(T + 10), 6, true);
        }
        x += w + 12;
    }

    // Rows of the visible range.
    int32_t n = SelectorEntryCount();
    for (int32_t i = SelectorListScroll(); i >= 0 && i < n; i++) {
        Rect row;
        SelectorCellRect(dialog, i, &row);
        if (row.top >= bottom)
            break;
        SelectorFileEntry *e = SelectorEntryAt(i);
        Rect rowBand = {row.top, X, (int16_t)(row.top + q->rowHeight), R};
        if (e->selected) {
            SetSelectorBlue();
            PaintRoundRect(&rowBand, 4, 4);
        } else {
            if (i & 1)
                SetSelectorStripeColor();
            else
                SetSelectorPanelColor();
            PaintRect(&rowBand);
        }
        int32_t indent = (q->rowHeight + 4) * (int32_t)e->depth;
        int32_t firstId = q->columnOrder[0];
        int32_t firstWidth = firstId >= 0 && firstId < kSelectorColumnCount ? q->columnWidth[firstId] : 100;
        // The first cell begins indent further right and is indent narrower, so the later columns
        // stay under their titles. Very deep rows keep at least 64 pixels for the name: with a
        // width of 200 and rows of 22, depth 6 indents by 156, firstWidth becomes 220, and that
        // row's later cells move 20 to the right.
        if (firstWidth - 63 <= indent)
            firstWidth = indent + 64;
        int32_t iconLeft = X + 21 + indent - hs;
        Rect icon = {(int16_t)(rowBand.top + 1), (int16_t)iconLeft, (int16_t)(rowBand.bottom - 1),
                     (int16_t)(iconLeft + ic)};
        if (SelectorIsContainer(e)) {
            SetSelectorIconColor();
            int16_t mv = (int16_t)((icon.top + icon.bottom) / 2);
            DrawDisclosureTriangle((int16_t)(icon.left - 13), (int16_t)(mv - 4), 8, e->expanded);
        }
        SelectorDrawEntryIcon(e, &icon);
        int32_t cx = icon.right + 12;
        bool firstCell = true;
        for (int p = 0; p < kSelectorColumnCount; p++) {
            int32_t id = q->columnOrder[p];
            if (!ColumnShown(id, q))
                continue;
            int32_t w = q->columnWidth[id];
            if (firstCell)
                w = firstWidth - indent;
            Rect cell = {(int16_t)(rowBand.top + 1), (int16_t)cx, (int16_t)(rowBand.bottom - 1), (int16_t)(cx + w)};
            char text[256];
            SelectorCellText(e, id, q->columnWidth[id], text);
            // When saving, files are shown in the mid grey and only folders keep the full text
            // colour.
            if (id == kSelectorColumnName && !(q->saveMode && !IsFolder(e)))
                SetRGBForeGray((uint16_t)(e->selected ? SelectorWhiteGray() : SelectorTextGray()));
            else
                SetRGBForeGray((uint16_t)SelectorMidGray());
            SelectorDrawTextInBox(text, &cell, font, id == kSelectorColumnSize ? -1 : 0, IsHidden(e));
            if (id == kSelectorColumnName && e->colorLabel) {
                // The label dot takes eight tenths of the cell's height at its right end; rows of
                // 22 have cells of 20 and a dot of 16.
                int16_t d = (int16_t)((cell.bottom - cell.top) * 8 / 10);
                int16_t mv = (int16_t)((cell.top + cell.bottom) / 2);
                Rect dot = {(int16_t)(mv - d / 2), (int16_t)(cell.right - d), (int16_t)(mv - d / 2 + d), cell.right};
                DrawColorLabelDot(e->colorLabel, &dot);
            }
            cx += w + 12;
            firstCell = false;
        }
    }
    if (q->searchResults)
        SelectorDrawPathStrip(dialog);
    PenNormal();
}

// Builds the text from the totals in the request. It stays empty when the total size and the
// folder count are both 0, and the folder part is added only when there is a folder.
void SelectorInfoLineText(char *out)
{
    SelectorRequest *q = InSelData;
    out[0] = 0;
    if (!q || (q->totalSize == 0 && q->folderCount == 0))
        return;
    char size[kSelectorSizeTextBytes], in[64], files[128];
    SizeText((int64_t)q->totalSize, size);
    snprintf(in, sizeof in, "%s", SelectorString(85, "in"));
    if (q->fileCount == 0)
        snprintf(files, sizeof files, "%s", SelectorString(89, "no file"));
    else if (q->fileCount == 1)
        snprintf(files, sizeof files, "%s", SelectorString(75, "one file"));
    else {
        char word[64];
        snprintf(word, sizeof word, "%s", SelectorString(76, "files"));
        snprintf(files, sizeof files, "%u %s", (unsigned)q->fileCount, word);
    }
    int n = snprintf(out, 256, "%s %s %s", size, in, files);
    // snprintf returns the length the full text would have had. The test for n < 256 keeps out + n
    // inside the buffer and the remaining size positive when the first part was cut.
    if (q->folderCount > 0 && n > 0 && n < 256) {
        if (q->folderCount == 1)
            snprintf(out + n, (size_t)(256 - n), ", %s", SelectorString(77, "One folder"));
        else {
            char word[64];
            snprintf(word, sizeof word, "%s", SelectorString(78, "folders"));
            snprintf(out + n, (size_t)(256 - n), ", %u %s", (unsigned)q->folderCount, word);
        }
    }
}

void SelectorDrawInfoLine(DialogPtr dialog, int16_t item)
{
    if (!dialog || item <= 0)
        return;
    Rect r;
    TeloGetDialogItemRect(dialog, item, &r);
    SetSelectorBackColor();
    EraseRect(&r);
    char text[256];
    SelectorInfoLineText(text);
    SetSelectorMidColor();
    SelectorDrawTextInBox(text, &r, kThemeSmallSystemFont, 1, false);
    PenNormal();
}

// Covers the bottom 20 pixels of the stored list rectangle, the space both views leave free for
// search results. With no valid focused entry the strip is cleared and left without text.
void SelectorDrawPathStrip(DialogPtr dialog)
{
    SelectorRequest *q = InSelData;
    if (!q || !dialog)
        return;
    Rect list;
    SelectorListRect(&list);
    Rect strip = {(int16_t)(list.bottom - 20), list.left, list.bottom, list.right};
    SetSelectorBackColor();
    EraseRect(&strip);
    SetSelectorFrameColor(true);
    _MoveTo(strip.left, strip.top);
    _LineTo(strip.right, strip.top);
    if (q->focusIndex >= 0 && q->focusIndex < SelectorEntryCount()) {
        char path[1024];
        SelectorEntryPathAt(q->focusIndex, path, true);
        SetSelectorTextColor();
        InsetRect(&strip, 4, 1);
        SelectorDrawTextInBox(path, &strip, kThemeSmallSystemFont, 0, false);
    }
}

// Sums the columns' own widths only; the 12 pixel spacing and the icon's room at the left are not
// part of the result.
int32_t SelectorColumnsWidth(void)
{
    SelectorRequest *q = InSelData;
    int32_t sum = 0;
    if (q)
        for (int32_t id = 0; id < kSelectorColumnCount; id++)
            if (ColumnShown(id, q))
                sum += q->columnWidth[id];
    return sum;
}

// Finds the column under a point in the header band. position receives the place in columnOrder,
// not the column id, and both outputs are left untouched when the result is 0.
int16_t SelectorHeaderHit(DialogPtr, Point pt, int16_t *position, Rect *column)
{
    SelectorRequest *q = InSelData;
    if (!q || q->viewMode != kSelectorListView)
        return 0;
    Rect list;
    SelectorListRect(&list);
    int32_t hs = SelectorListHScroll();
    if (pt.v < list.top || pt.v >= list.top + kSelectorHeaderHeight)
        return 0;
    int32_t x = list.left - hs + (q->rowHeight - 2) + 21;
    for (int p = 0; p < kSelectorColumnCount; p++) {
        int32_t id = q->columnOrder[p];
        if (!ColumnShown(id, q))
            continue;
        int32_t w = q->columnWidth[id];
        // The tested span runs 20 pixels past the column's width while the next starts after 12,
        // so neighbours overlap by 8 and the left one wins. With x = 50 and w = 100, right is 170:
        // a point at 165 gives 2, at 158 gives 3 and at 150 gives 1.
        int32_t right = x + w + 20;
        if (pt.h >= x && pt.h < right) {
            int32_t d = right - pt.h;
            if (position)
                *position = (int16_t)p;
            if (column)
                _SetRect(column, (int16_t)x, list.top, (int16_t)(x + w + 16), (int16_t)(list.top + kSelectorHeaderHeight));
            return d < 8 ? 2 : d < 16 ? 3 : 1;
        }
        x += w + 12;
    }
    return 0;
}

Boolean SelectorListTipForPoint(DialogPtr dialog, Point point, char *text)
{
    SelectorRequest *q = InSelData;
    if (!text)
        return false;
    text[0] = 0;
    if (!q || SelectorEntryCount() == 0)
        return false;
    Rect list;
    SelectorListRect(&list);
    if (!_PtInRect(point, &list))
        return false;
    // The cell rectangles depend on the column count and gap, so these are brought up to date for
    // the present width before the search.
    if (q->viewMode == kSelectorIconView)
        SelectorComputeGrid(&list);
    // Only a point on a cell or a row has a tip: not the header, the gaps
    // between cells, nor the space below the last entry.
    int32_t first = 0, last = -1;
    SelectorVisibleRange(dialog, &first, &last);
    for (int32_t i = first; i <= last; i++) {
        Rect cell;
        SelectorCellRect(dialog, i, &cell);
        if (!_PtInRect(point, &cell))
            continue;
        const SelectorFileEntry *e = SelectorEntryAt(i);
        if (!e || !e->name[0])
            return false;
        snprintf(text, kSelectorTipBytes, "%s", e->name);
        return true;
    }
    return false;
}

void SelectorToggleViewMode(void)
{
    SelectorRequest *q = InSelData;
    DialogPtr dialog = SelectorDialog();
    if (!q)
        return;
    // The selection is kept as paths because indexes need not name the same entries after the list
    // is rebuilt. SelectorReselectPaths frees the handle, so it is not disposed of here.
    Handle paths = SelectorSelectedPaths();
    q->viewMode = q->viewMode == kSelectorListView ? kSelectorIconView : kSelectorListView;
    SelectorRelist(dialog);
    if (paths)
        SelectorReselectPaths(paths);
    // The first redraw lays the window out for the new mode, whose list has another height, before
    // the scroll to the focused entry. The second one shows the list at its scrolled place.
    SelectorRedraw();
    if (q->focusIndex >= 0)
        SelectorScrollToEntry(q->focusIndex, 0);
    SelectorRedraw();
}

// Steps the size that belongs to the current view and holds it in range, 60 to 256 for cells and
// 22 to 100 for rows; a cell of 250 with a step of 16 stops at 256. Image size, previews and type
// icons depend on it, so they are refreshed before the list is drawn.
void SelectorChangeItemSize(DialogPtr, int16_t step)
{
    SelectorRequest *q = InSelData;
    if (!q)
        return;
    if (q->viewMode == kSelectorIconView) {
        int32_t v = q->iconCellSize + step;
        q->iconCellSize = (int16_t)(v < 60 ? 60 : v > 256 ? 256 : v);
    } else {
        int32_t v = q->rowHeight + step;
        q->rowHeight = (int16_t)(v < 22 ? 22 : v > 100 ? 100 : v);
    }
    SelectorUpdateIconImageSize(q);
    SelectorMarkPreviewsStale();
    SelectorResetTypeIcons();
    SelectorRedrawList();
}

} // extern "C"
