// The List Manager. A list record lives in a handle of tag 'Als1'; its
// cells' data sit one after another in one handle, and an offset table of
// cells + 1 entries gives each cell's start (low 15 bits), its selected
// state (bit 15) and, in the last entry, the total length. Any change that
// would let an offset pass 15 bits is refused, leaving the list as it was.
// Drawing happens in the list's window port, clipped to the view; the
// caller's port and clip are given back.
#include "Lists.h"

#include "Accessors.h"
#include "Appearance.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "ControlDefs.h"
#include "ThemeState.h"
#include "Controls.h"
#include "Diagnostics.h"
#include "DialogPlacement.h"
#include "DrawText.h"
#include "Events.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "PortText.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "Utilities.h"
#include "Windows.h"

#include <initializer_list>
#include <string.h>

namespace {

const OSType kTagList = TELO_FOURCC('A', 'l', 's', '1');
// Table tags tell which path made the block: 'als1' comes from creating a list or deleting rows or
// columns, 'als3' from adding rows, 'als2' from adding columns. Cell data likewise gets 'Als4', or
// 'Als3' when LAddToCell makes the first block.
const OSType kTagTable = TELO_FOURCC('a', 'l', 's', '1');
const OSType kTagTableRows = TELO_FOURCC('a', 'l', 's', '3');
const OSType kTagTableColumns = TELO_FOURCC('a', 'l', 's', '2');
const OSType kTagCellData = TELO_FOURCC('A', 'l', 's', '4');
const OSType kTagCellAppend = TELO_FOURCC('A', 'l', 's', '3');
// Key under which CreateList stores the list handle in its vertical scroll bar. ListVScrollProc
// reads it back with the same key, so both must change together.
const ResType kTagListInBar = TELO_FOURCC('l', 's', 't', 'h');

// Says that there is no room left for the list's offset table. LDelRow and LDelColumn report it
// when the replacement table cannot be allocated, and the list then stays as it was.
const char kNoRoomForTable[] = "Plus de place pour le tableau d'offset de la liste";
// Scroll bars are 16 pixels thick; a grow box takes 13 of the single bar.
const int16_t kBarThickness = 16;
const int16_t kGrowBoxShortening = 13;
const int16_t kWhiteColor = 30;
const uint8_t kCondenseFace = 0x20;
// The ellipsis in the Mac Roman set, a single byte. It is cast back to an unsigned byte when
// drawn, so that a signed char does not arrive as a negative number.
const char kEllipsis = (char)0xC9;

// Selection and text colours as HTML colours 0xRRGGBB; 0 means the default.
uint32_t gSelectColour = 0x00FF00;
uint32_t gTextColour = 0;
// The list whose scroll bar LClick is tracking, read by the action procedures.
ListHandle gTrackedList = nullptr;

// Null for a null handle. The pointer is good only until the record may move, so methods fetch
// *list again after calls that allocate, draw or run a callback. Keep that habit when adding code.
ListRec *Rec(ListHandle list) { return list ? *list : nullptr; }

int Rows(const ListRec *l) { return l->dataBounds.bottom - l->dataBounds.top; }
int Columns(const ListRec *l) { return l->dataBounds.right - l->dataBounds.left; }
// maxIndex counts table entries, not cells: a list of 4 rows and 3 columns has 12 cells and a
// maxIndex of 13, the last entry being the total length.
int CellCount(const ListRec *l) { return l->maxIndex - 1; }

// The bounds are half open: bottom and right name the first row and column past the data, so an
// empty list contains no cell.
bool InData(const ListRec *l, Cell c)
{
    return c.v >= l->dataBounds.top && c.v < l->dataBounds.bottom && c.h >= l->dataBounds.left &&
           c.h < l->dataBounds.right;
}

// The cell's index in the offset table, or -1 when the cell is not valid.
int IndexOf(const ListRec *l, Cell c)
{
    if (!InData(l, c) || !l->cellArray)
        return -1;
    // Cells are numbered row by row from row 0, column 0. With 3 columns, the cell at v 2, h 1 has
    // index 3 * 2 + 1 = 7.
    long i = (long)Columns(l) * c.v + c.h;
    return (i >= 0 && i < CellCount(l)) ? (int)i : -1;
}

uint16_t OffsetAt(const ListRec *l, int i) { return (uint16_t)(l->cellArray[i] & kListOffsetMask); }
bool SelectedAt(const ListRec *l, int i) { return (l->cellArray[i] & kListSelectedBit) != 0; }
// A cell ends where the next one starts, which is why the table needs its extra last entry.
// Offsets 0, 5, 5, 9 describe three cells of 5, 0 and 4 bytes.
int LengthAt(const ListRec *l, int i) { return OffsetAt(l, i + 1) - OffsetAt(l, i); }
int TotalLength(const ListRec *l) { return l->cellArray ? OffsetAt(l, CellCount(l)) : 0; }

// Adds delta to the offsets of entries from..last, keeping selected bits.
void ShiftOffsets(ListRec *l, int from, int delta)
{
    // The loop runs through entry CellCount so that the total length moves too. Callers pass the
    // index after the changed cell, whose own start stays put: with offsets 0, 5, 9, making cell 0
    // two bytes longer shifts from entry 1 and gives 0, 7, 11.
    for (int i = from; i <= CellCount(l); i++) {
        uint16_t e = l->cellArray[i];
        l->cellArray[i] = (uint16_t)((e & kListSelectedBit) | ((OffsetAt(l, i) + delta) & kListOffsetMask));
    }
}

// True also for a row or column of which just a part shows, because visible counts those.
bool CellVisible(const ListRec *l, Cell c)
{
    return c.v >= l->visible.top && c.v < l->visible.bottom && c.h >= l->visible.left && c.h < l->visible.right;
}

Rect CellRect(const ListRec *l, Cell c)
{
    Rect r;
    // Works for a cell outside the visible range as well, giving a rectangle outside the view.
    // With visible.top 10, cells 16 high and the view starting at 40, row 12 spans 72 to 88.
    r.left = (int16_t)((c.h - l->visible.left) * l->cellSize.h + l->rView.left);
    r.top = (int16_t)((c.v - l->visible.top) * l->cellSize.v + l->rView.top);
    r.right = (int16_t)(r.left + l->cellSize.h);
    r.bottom = (int16_t)(r.top + l->cellSize.v);
    return r;
}

// Makes the list's window the current port, clipped to the view, for the
// life of the object; the caller's port and clip come back at the end.
class ListPort {
public:
    explicit ListPort(ListHandle list)
    {
        // The caller's port is read before the early returns, so the destructor can put it back
        // even when the list has no usable port. Objects may nest, as when RedrawView calls
        // LUpdate: each gives back what it found.
        GetPort(&saved_);
        ListRec *l = Rec(list);
        if (!l || !l->port)
            return;
        port_ = GetWindowPort(l->port);
        if (!port_)
            return;
        _SetPort(port_);
        clip_ = NewRgn();
        if (clip_)
            GetClip(clip_);
        ClipRect(&l->rView);
    }
    ~ListPort()
    {
        // SetClip acts on the current port, so the clip goes back while the list's port is still
        // current. Switching ports first would put the list's old clip on the caller's port.
        if (port_ && clip_) {
            SetClip(clip_);
            DisposeRgn(clip_);
        }
        _SetPort(saved_);
    }
    bool Ok() const { return port_ != nullptr; }

private:
    GrafPtr saved_ = nullptr;
    GrafPtr port_ = nullptr;
    RgnHandle clip_ = nullptr;
};

// Three separate conditions: listFlags is the drawing switch set by LDoDraw, shown is set by
// telo_set_list_shown, and a list created without a window has no port.
bool Draws(const ListRec *l) { return l->listFlags != 0 && l->shown && l->port; }

// An index of -1 marks a message about no cell, such as lInitMsg and lCloseMsg, and passes offset
// and length as 0. A list without a definition procedure ignores every message.
void CallDef(ListHandle list, int16_t message, bool selected, Rect *r, Cell c, int i)
{
    ListRec *l = *list;
    if (!l->listDefProc)
        return;
    int16_t offset = i >= 0 ? (int16_t)OffsetAt(l, i) : 0;
    int16_t length = i >= 0 ? (int16_t)LengthAt(l, i) : 0;
    l->listDefProc(message, selected, r, c, offset, length, list);
}

// The cells shown from the wanted top-left (t, left): visible counts a
// partly shown last row or column, full only whole ones; neither may go
// past the data's last row or column, nor before its first.
void ComputeVisible(const ListRec *l, int t, int left, Rect *visible, Rect *full)
{
    int cw = l->cellSize.h, ch = l->cellSize.v;
    // A cell size of zero or less would divide by zero below; such a list shows no cells.
    if (cw <= 0 || ch <= 0) {
        *visible = Rect{0, 0, 0, 0};
        if (full)
            *full = *visible;
        return;
    }
    int w = l->rView.right - l->rView.left, h = l->rView.bottom - l->rView.top;
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;
    // Rounding up counts a partly shown row, rounding down whole ones only. A view 100 high with
    // cells of 16 gives 7 visible rows and 6 full ones.
    int vb = t + (h + ch - 1) / ch, vr = left + (w + cw - 1) / cw;
    int fb = t + h / ch, fr = left + w / cw;
    int dv = 0, dh = 0;
    // If the whole rows run past the data, the range is pulled back. With 20 rows, 6 whole ones
    // and a wanted top of 18, fb is 24, so dv is -4 and the top becomes 14. visible then ends at
    // 21, one past the data; IndexOf rejects that row when cells are drawn.
    if (fb > l->dataBounds.bottom)
        dv = l->dataBounds.bottom - fb;
    if (fr > l->dataBounds.right)
        dh = l->dataBounds.right - fr;
    // Applied after the pull-back so that it wins: with 3 rows where 6 fit, dv would be -3 and the
    // top negative; this brings the top back to 0.
    if (t + dv < 0)
        dv = -t;
    if (left + dh < 0)
        dh = -left;
    *visible = Rect{(int16_t)(t + dv), (int16_t)(left + dh), (int16_t)(vb + dv), (int16_t)(vr + dh)};
    if (full)
        *full = Rect{(int16_t)(t + dv), (int16_t)(left + dh), (int16_t)(fb + dv), (int16_t)(fr + dh)};
}

// Brings both bars into line with the visible range. With hideVertical the vertical bar is marked
// invisible while its range and value change, and its earlier state is put back afterwards.
// LCellSize asks for that; LUpdate does not, and draws the bars itself straight after.
void SetBars(ListRec *l, bool hideVertical)
{
    Rect vis, full;
    ComputeVisible(l, l->visible.top, l->visible.left, &vis, &full);
    if (ControlHandle v = l->vScroll) {
        uint8_t wasVisible = (*v)->contrlVis;
        if (hideVertical)
            (*v)->contrlVis = 0;
        int span = full.bottom - full.top;
        // The maximum is the last top row that ScrollTo can reach: 20 rows with 6 whole ones shown
        // give 14. It is 0 when everything fits, which LClick and LActivate take to mean that
        // there is nothing to scroll.
        int max = Rows(l) - span;
        SetControl32BitMinimum(v, 0);
        SetControl32BitMaximum(v, max < 0 ? 0 : max);
        SetControl32BitValue(v, full.top);
        SetControlViewSize(v, span);
        (*v)->contrlVis = wasVisible;
    }
    if (ControlHandle hb = l->hScroll) {
        int span = full.right - full.left;
        int max = Columns(l) - span;
        SetControl32BitMinimum(hb, 0);
        SetControl32BitMaximum(hb, max < 0 ? 0 : max);
        SetControl32BitValue(hb, full.left);
        SetControlViewSize(hb, span);
    }
}

// Draws the visible valid cells whose rectangles meet region; the port is
// already the list's.
void DrawCellsIn(ListHandle list, RgnHandle region)
{
    ListRec *l = *list;
    for (int16_t r = l->visible.top; r < l->visible.bottom; r++) {
        for (int16_t c = l->visible.left; c < l->visible.right; c++) {
            Cell cell = {r, c};
            int i = IndexOf(l, cell);
            // The visible range may extend past the last row or column of the data; those
            // positions have no cell to draw.
            if (i < 0)
                continue;
            Rect rect = CellRect(l, cell);
            if (region && !RectInRgn(&rect, region))
                continue;
            // Read again for each cell, so a definition procedure that turns drawing off stops the
            // rest of the pass.
            if (!(*list)->listFlags)
                continue;
            TeloSetForeColorListStd();
            // The definition procedure is told that a cell is selected only while the list is
            // active. An inactive list keeps its selected bits but draws those cells plain.
            CallDef(list, lDrawMsg, SelectedAt(l, i) && l->lActive, &rect, cell, i);
            l = *list;
        }
    }
}

// Erases the view on the classic white background and redraws every cell,
// as after a row or column change.
void RedrawView(ListHandle list)
{
    ListRec *l = *list;
    if (!Draws(l))
        return;
    ThemeDrawingState state = nullptr;
    GetThemeDrawingState(&state);
    {
        // The inner block makes ListPort end first, so that the drawing state is put back with the
        // same port current as when it was taken.
        ListPort port(list);
        if (port.Ok()) {
            BackColor(kWhiteColor);
            EraseRect(&(*list)->rView);
            RgnHandle rgn = NewRgn();
            if (rgn) {
                RectRgn(rgn, &(*list)->rView);
                // The whole view is passed as the region, so each valid visible cell is redrawn
                // and LUpdate brings the bars up to date as well.
                LUpdate(rgn, list);
                DisposeRgn(rgn);
            }
        }
    }
    if (state)
        SetThemeDrawingState(state, true);
}

// Stores value - 1 first, so that SetControl32BitValue gets a value different from the stored one
// even when the bar was already set, as ScrollActionFor does before it scrolls.
void SetBarValueForcingDraw(ControlHandle bar, int value)
{
    if (!bar)
        return;
    (*bar)->contrlValue = value - 1;
    SetControl32BitValue(bar, value);
}

// Scrolls so that the wanted top-left cell is shown, within the limits of
// the data; moves the drawn pixels and redraws only the uncovered cells.
void ScrollTo(ListHandle list, int top, int left)
{
    ListRec *l = *list;
    Rect vis;
    ComputeVisible(l, top, left, &vis, nullptr);
    Rect old = l->visible;
    // Stored before anything is drawn, since DrawCellsIn and CellRect work from the new range.
    // When the top-left stays the same, bottom and right may still have changed, but no pixels
    // need moving and the bars are left alone.
    l->visible = vis;
    if (old.top == vis.top && old.left == vis.left)
        return;
    if (Draws(l)) {
        ListPort port(list);
        RgnHandle update = NewRgn();
        if (port.Ok() && update) {
            l = *list;
            // Content moves opposite to the change of origin: going from top row 3 to 5 with cells
            // 16 high gives dv = -32, so the pixels move up and the update region is the strip
            // uncovered at the bottom.
            int dh = (old.left - vis.left) * l->cellSize.h, dv = (old.top - vis.top) * l->cellSize.v;
            ScrollRect(&l->rView, (int16_t)dh, (int16_t)dv, update);
            DrawCellsIn(list, update);
        }
        if (update)
            DisposeRgn(update);
    }
    // The bars follow even when the list does not draw, so their values agree with the visible
    // range once drawing is turned on again.
    l = *list;
    SetBarValueForcingDraw(l->vScroll, vis.top);
    SetBarValueForcingDraw((*list)->hScroll, (*list)->visible.left);
}

void SetState(ListHandle list, Cell c, bool state)
{
    ListRec *l = *list;
    int i = IndexOf(l, c);
    // Leaving when nothing changes is more than a saving: telo_vectList answers lHiliteMsg with
    // the same TeloHiliteRect call for selecting and deselecting, so the message must be sent once
    // per real change.
    if (i < 0 || SelectedAt(l, i) == state)
        return;
    l->cellArray[i] = (uint16_t)(state ? (l->cellArray[i] | kListSelectedBit) : (l->cellArray[i] & kListOffsetMask));
    // An inactive or undrawn list changes just the bit; the cell's look catches up at its next
    // draw, for instance from LActivate.
    if (l->lActive && Draws(l) && CellVisible(l, c)) {
        ListPort port(list);
        if (port.Ok()) {
            Rect r = CellRect(*list, c);
            CallDef(list, lHiliteMsg, state, &r, c, i);
        }
    }
}

// The corners may come in any order and both belong to the span, so a drag upward or leftward
// selects the same cells as one in the other direction.
bool InSpan(Cell c, Cell a, Cell b)
{
    int top = a.v < b.v ? a.v : b.v, bottom = a.v < b.v ? b.v : a.v;
    int left = a.h < b.h ? a.h : b.h, right = a.h < b.h ? b.h : a.h;
    return c.v >= top && c.v <= bottom && c.h >= left && c.h <= right;
}

// Gives every data cell between corners a and b the state and, when
// exclusive, deselects every selected cell outside them.
void SelectSpan(ListHandle list, Cell a, Cell b, bool state, bool exclusive)
{
    // Goes cell by cell through SetState, so only cells whose state really changes are highlighted
    // again. A drag can therefore ask for the full rectangle at each step.
    int rows = Rows(*list), cols = Columns(*list);
    for (int16_t r = 0; r < rows; r++) {
        for (int16_t c = 0; c < cols; c++) {
            Cell cell = {r, c};
            if (InSpan(cell, a, b))
                SetState(list, cell, state);
            else if (exclusive)
                SetState(list, cell, false);
        }
    }
}

// Cells in the spared span are given state, which may itself be false, rather than left alone.
// Without a span every cell is deselected.
void DeselectAllBut(ListHandle list, bool hasSpare, Cell a, Cell b, bool state)
{
    int rows = Rows(*list), cols = Columns(*list);
    for (int16_t r = 0; r < rows; r++) {
        for (int16_t c = 0; c < cols; c++) {
            Cell cell = {r, c};
            if (hasSpare && InSpan(cell, a, b))
                SetState(list, cell, state);
            else
                SetState(list, cell, false);
        }
    }
}

// Replaces the offset table by a fresh one of count entries.
uint16_t *NewTable(long count, OSType tag)
{
    // Allocates and nothing more: the caller fills the table, frees the old one and stores the new
    // one. The limit keeps the entry count within the 16-bit maxIndex, and the cleared memory
    // means offset 0 and not selected.
    if (count <= 0 || count > 0x7FFF)
        return nullptr;
    return (uint16_t *)NewPtrMemClear((Size)(count * 2), tag);
}

bool CreateList(const Rect *rView, const Rect *dataBounds, Point cellSize, ListDefProc def, WindowRecord *window,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert, ListHandle *out);

int32_t ListVScrollProc(int16_t variation, ControlHandle control, int16_t message, intptr_t parameter);

} // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Creating and disposing.

ListHandle LNew(const Rect *rView, const Rect *dataBounds, Point cellSize, int16_t, WindowRecord *window,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert)
{
    // The unnamed parameter is ignored: lists made here use telo_vectList as their definition
    // procedure.
    ListHandle list = nullptr;
    CreateList(rView, dataBounds, cellSize, telo_vectList, window, drawIt, hasGrow, scrollHoriz, scrollVert, &list);
    return list;
}

OSStatus CreateCustomList(const Rect *rView, const Rect *dataBounds, Point cellSize, const ListDefSpec *definition,
                          WindowRecord *window, Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz,
                          Boolean scrollVert, ListHandle *outList)
{
    ListHandle list = nullptr;
    // Without a definition the list gets no definition procedure and draws no cells. Failures of
    // every kind, memory included, are reported as -50, and *outList is then null.
    ListDefProc def = definition ? definition->userProc : nullptr;
    bool ok = CreateList(rView, dataBounds, cellSize, def, window, drawIt, hasGrow, scrollHoriz, scrollVert, &list);
    if (outList)
        *outList = ok ? list : nullptr;
    return ok ? 0 : -50;
}

void LDispose(ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    if (l->vScroll)
        DisposeControl(l->vScroll);
    if ((*list)->hScroll)
        DisposeControl((*list)->hScroll);
    (*list)->vScroll = (*list)->hScroll = nullptr;
    Rect none = {0, 0, 0, 0};
    // Sent while the cell data and offset table still exist, so that a definition procedure can
    // read them as it cleans up. The userHandle is not freed here; it stays the caller's.
    CallDef(list, lCloseMsg, false, &none, Cell{0, 0}, -1);
    // ScrollActionFor works on gTrackedList, so the variable must not keep pointing to a list that
    // is about to be freed.
    if (gTrackedList == list)
        gTrackedList = nullptr;
    l = *list;
    if (l->cells)
        DisposeHandleMem(l->cells);
    if (l->cellArray)
        DisposePtrMem((Ptr)l->cellArray);
    DisposeHandleMem((Handle)list);
}

// ---------------------------------------------------------------------------
// Rows and columns.

int16_t LAddRow(int16_t count, int16_t rowNum, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return -1;
    if (count < 0)
        return l->dataBounds.bottom;
    int cols = Columns(l);
    long added = (long)count * cols;
    long need = l->maxIndex + added;
    // maxIndex is 16 bits, so the table, with its final total, may hold 32767 entries at most.
    // Beyond that the rows are refused with -1 and nothing is changed.
    if (need > 0x7FFF)
        return -1;
    // Rows are mostly added one at a time at the end: the table keeps spare
    // room so that filling a list does not copy it at every row.
    uint16_t *table = l->cellArray;
    // The block's real size decides whether a new table is needed. For need = 101 the new one gets
    // 101 + 50 + 16 = 167 entries, so a one-column list then takes 66 more rows without another
    // copy.
    bool fresh = GetTaillePtr((Ptr)table) < (Size)(need * 2);
    if (fresh) {
        long room = need + need / 2 + 16;
        // The spare room is a convenience: if the larger block cannot be had, one of the exact
        // size is tried before giving up.
        table = (uint16_t *)NewPtrMemClear((Size)((room > 0x7FFF ? 0x7FFF : room) * 2), kTagTableRows);
        if (!table)
            table = NewTable(need, kTagTableRows);
        if (!table)
            return -1;
    }
    l = *list;
    int at;
    Cell first = {rowNum, 0};
    long index = (long)cols * rowNum;
    // A row number outside the data means append: the new entries go before the final total, and
    // the row returned is the old bottom. An empty list takes this path as well.
    if (!InData(l, first) || index < 0 || cols == 0) {
        rowNum = l->dataBounds.bottom;
        at = l->maxIndex - 1;
    } else {
        at = (int)index;
    }
    // New cells all start where the cell they push aside starts, so their length is 0, and
    // OffsetAt drops its selected bit. In one column with offsets 0, 5, 9, a row inserted at 1
    // gives 0, 5, 5, 9; the cell data does not move.
    uint16_t offset = (uint16_t)OffsetAt(l, at);
    if (fresh) {
        memcpy(table, l->cellArray, (size_t)at * 2);
        memcpy(table + at + added, l->cellArray + at, (size_t)(l->maxIndex - at) * 2);
        DisposePtrMem((Ptr)l->cellArray);
        l->cellArray = table;
    } else {
        // Source and destination overlap within the same table, hence memmove. The count, maxIndex
        // - at, takes the final total along.
        memmove(table + at + added, table + at, (size_t)(l->maxIndex - at) * 2);
    }
    for (long k = 0; k < added; k++)
        table[at + k] = offset;
    l->dataBounds.bottom = (int16_t)(l->dataBounds.bottom + count);
    l->maxIndex = (int16_t)need;
    // Marks the visible range and bars as out of date. LDraw and LUpdate see it and call
    // LCellSize, which clears it, so adding many rows below the view costs one recalculation.
    l->recalc = 1;
    if (rowNum < l->visible.bottom)
        RedrawView(list);
    return rowNum;
}

void LDelRow(int16_t count, int16_t rowNum, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    // A count of 0 means all rows, whatever rowNum says. A count that reaches past the data is cut
    // to the rows that remain.
    if (count == 0) {
        rowNum = l->dataBounds.top;
        count = (int16_t)Rows(l);
    }
    if (rowNum < l->dataBounds.top || rowNum >= l->dataBounds.bottom || count < 0)
        return;
    if (rowNum + count > l->dataBounds.bottom)
        count = (int16_t)(l->dataBounds.bottom - rowNum);
    int cols = Columns(l);
    long left = (long)(Rows(l) - count) * cols + 1;
    // Allocated before anything is touched, so that running out of memory leaves the list whole.
    uint16_t *table = NewTable(left, kTagTable);
    if (!table) {
        TeloErreur("%s", kNoRoomForTable);
        return;
    }
    l = *list;
    if (!l->cells) {
        l->cells = NewHandleMem(0, kTagCellData);
        l = *list;
    } else {
        // With one column and offsets 0, 5, 9, 12, deleting row 1 gives from = 1, to = 2 and gap =
        // 9 - 5 = 4. The table becomes 0, 5, 8, the 3 bytes at 9 move to 5, and the handle shrinks
        // to 8. Selected bits travel with their cells.
        int from = cols * rowNum, to = cols * (rowNum + count);
        int fromOff = OffsetAt(l, from);
        int toOff = to < l->maxIndex ? OffsetAt(l, to) : TotalLength(l);
        int gap = toOff - fromOff, total = TotalLength(l);
        memcpy(table, l->cellArray, (size_t)from * 2);
        for (int i = to; i < l->maxIndex; i++)
            table[from + (i - to)] = (uint16_t)((l->cellArray[i] & kListSelectedBit) | (OffsetAt(l, i) - gap));
        // Cells of empty texts keep an empty (null) data block: nothing to move.
        if (total > toOff)
            memmove(*l->cells + fromOff, *l->cells + toOff, (size_t)(total - toOff));
        // Shrunk only after the tail has moved down; the other way round would cut bytes still
        // needed.
        RetailleHandle(l->cells, total - gap);
        l = *list;
    }
    DisposePtrMem((Ptr)l->cellArray);
    l->cellArray = table;
    l->maxIndex = (int16_t)left;
    l->dataBounds.bottom = (int16_t)(l->dataBounds.bottom - count);
    l->recalc = 1;
    if (rowNum < l->visible.bottom)
        RedrawView(list);
}

int16_t LAddColumn(int16_t count, int16_t colNum, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return -1;
    if (count <= 0)
        return l->dataBounds.right;
    int rows = Rows(l), cols = Columns(l);
    long added = (long)count * rows;
    uint16_t *table = NewTable(l->maxIndex + added, kTagTableColumns);
    if (!table)
        return -1;
    l = *list;
    int result, pos;
    // A column number outside the data means append; the method returns the column where the new
    // ones really start.
    if (colNum > l->dataBounds.right || colNum < 0) {
        result = l->dataBounds.right;
        pos = cols;
    } else {
        result = colNum;
        pos = colNum;
    }
    int n = 0;
    for (int r = 0; r < rows; r++) {
        // Runs one step past the last column, so that columns added at the right edge get their
        // entries in each row.
        for (int c = 0; c <= cols; c++) {
            if (c == pos) {
                // An empty cell starts where the cell after it does.
                int next = r * cols + c;
                // Only table entries are added, since new cells are empty and the data stays in
                // place. For 2 x 2 cells with offsets 0, 3, 5, 6, 10, one column inserted at 1
                // gives 0, 3, 3, 5, 6, 6, 10. The last cell has no follower, so the total serves
                // instead.
                uint16_t offset = next < l->maxIndex - 1 ? OffsetAt(l, next) : (uint16_t)TotalLength(l);
                for (int k = 0; k < count; k++)
                    table[n++] = offset;
            }
            if (c < cols)
                table[n++] = l->cellArray[r * cols + c];
        }
    }
    table[n] = (uint16_t)TotalLength(l);
    DisposePtrMem((Ptr)l->cellArray);
    l->cellArray = table;
    l->dataBounds.right = (int16_t)(l->dataBounds.right + count);
    l->maxIndex = (int16_t)(n + 1);
    l->recalc = 1;
    if (result < l->visible.right || pos == cols)
        RedrawView(list);
    return (int16_t)result;
}

void LDelColumn(int16_t count, int16_t colNum, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    // As in LDelRow, 0 means everything and an excess is cut off at the data's edge.
    if (count == 0) {
        colNum = l->dataBounds.left;
        count = (int16_t)Columns(l);
    }
    if (colNum < l->dataBounds.left || colNum >= l->dataBounds.right || count < 0)
        return;
    if (colNum + count > l->dataBounds.right)
        count = (int16_t)(l->dataBounds.right - colNum);
    int rows = Rows(l), cols = Columns(l);
    long left = (long)rows * (cols - count) + 1;
    uint16_t *table = NewTable(left, kTagTable);
    if (!table) {
        TeloErreur("%s", kNoRoomForTable);
        return;
    }
    l = *list;
    // Packs the kept texts in place, going upward: each moves down by the bytes dropped so far,
    // and the old table still gives its original position. With 2 x 2 cells and offsets 0, 3, 5,
    // 6, 10, deleting column 0 drops 3 and then 1 byte, leaving offsets 0, 2 and a total of 6.
    int n = 0, dropped = 0, total = TotalLength(l);
    char *data = l->cells ? *l->cells : nullptr;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            int i = r * cols + c;
            int length = LengthAt(l, i);
            if (c >= colNum && c < colNum + count) {
                dropped += length;
                continue;
            }
            int offset = OffsetAt(l, i);
            if (dropped && data && length)
                memmove(data + offset - dropped, data + offset, (size_t)length);
            table[n++] = (uint16_t)((l->cellArray[i] & kListSelectedBit) | (offset - dropped));
        }
    }
    table[n] = (uint16_t)(total - dropped);
    DisposePtrMem((Ptr)l->cellArray);
    l->cellArray = table;
    l->maxIndex = (int16_t)(n + 1);
    l->dataBounds.right = (int16_t)(l->dataBounds.right - count);
    if (l->cells)
        RetailleHandle(l->cells, total - dropped);
    l = *list;
    l->recalc = 1;
    if (colNum < l->visible.right)
        RedrawView(list);
}

// ---------------------------------------------------------------------------
// Cell data.

void LSetCell(const void *data, int16_t length, Cell cell, ListHandle list)
{
    ListRec *l = Rec(list);
    // A length of 0 is allowed, even with null data, and empties the cell.
    if (!l || length < 0 || (length > 0 && !data))
        return;
    int i = IndexOf(l, cell);
    if (i < 0)
        return;
    // Cells hold one line: line ends become spaces.
    Ptr copy = nullptr;
    const char *bytes = (const char *)data;
    // The replacement is made in a temporary copy because the caller's bytes must not change. If
    // the copy cannot be allocated the cell keeps its old text.
    if (length > 0 && (memchr(bytes, '\r', (size_t)length) || memchr(bytes, '\n', (size_t)length))) {
        copy = NewPtrMem(length, TELO_FOURCC('t', 'm', 'p', 'l'));
        if (!copy)
            return;
        memcpy(copy, bytes, (size_t)length);
        for (int k = 0; k < length; k++)
            if (copy[k] == '\r' || copy[k] == '\n')
                copy[k] = ' ';
        bytes = copy;
    }
    l = *list;
    // Only the difference in length matters to the other cells. With offsets 0, 5, 9, 12, putting
    // 6 bytes in cell 1 gives delta 2: the last 3 bytes move from 9 to 11 and the offsets become
    // 0, 5, 11, 14.
    int old = LengthAt(l, i), delta = length - old;
    int total = TotalLength(l);
    int offset = OffsetAt(l, i);
    bool stored = true;
    if (delta == 0) {
        if (length)
            memcpy(*l->cells + offset, bytes, (size_t)length);
    } else if (total + delta > kListMaxDataBytes) {
        stored = false;
    } else if (delta > 0) {
        // No data block means that the total is 0, so delta equals the new length and is the whole
        // size needed.
        if (!l->cells) {
            l->cells = NewHandleMem(delta, kTagCellData);
        } else {
            RetailleHandle(l->cells, total + delta);
            if (MemError() != 0) {
                TeloErreur("LSetCell: Sethandlesize fail (1)");
                stored = false;
            }
        }
        l = *list;
        if (!l->cells)
            stored = false;
        if (stored) {
            char *p = *l->cells;
            // When growing, the handle is enlarged first, then the following texts move up, and
            // only then are the new bytes written; writing earlier would overwrite the next cell.
            // The offsets are shifted last, once the bytes are in place.
            memmove(p + offset + length, p + offset + old, (size_t)(total - offset - old));
            memcpy(p + offset, bytes, (size_t)length);
            ShiftOffsets(l, i + 1, delta);
        }
    } else {
        // When shrinking, the order is reversed: the following texts move down before the handle
        // is cut. A failed resize is merely reported, since the text is already stored.
        char *p = *l->cells;
        memmove(p + offset + length, p + offset + old, (size_t)(total - offset - old));
        if (length)
            memcpy(p + offset, bytes, (size_t)length);
        ShiftOffsets(l, i + 1, delta);
        RetailleHandle(l->cells, total + delta);
        if (MemError() != 0)
            TeloErreur("LSetCell: Sethandlesize fail (2)");
    }
    if (copy)
        DisposePtrMem(copy);
    // A refused or failed change does not redraw the cell, as its old text still stands.
    if (stored && (*list)->listFlags)
        LDraw(cell, list);
}

void LAddToCell(const void *data, int16_t length, Cell cell, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l || length <= 0 || !data)
        return;
    int i = IndexOf(l, cell);
    if (i < 0)
        return;
    int total = TotalLength(l);
    // Refused as a whole: a text that would take the total past the limit is not added in part.
    if (total + length > kListMaxDataBytes)
        return;
    if (!l->cells) {
        l->cells = NewHandleMem(length, kTagCellAppend);
        if (!(*list)->cells) {
            TeloErreur("Sethandlesize fail");
            return;
        }
    } else {
        RetailleHandle(l->cells, total + length);
        if (MemError() != 0) {
            TeloErreur("Sethandlesize fail");
            return;
        }
    }
    l = *list;
    // The end of this cell is the start of the next, so the texts from there on move up by length
    // and the new bytes fill the gap. The shift starts at i + 1, which lengthens this cell alone.
    int end = OffsetAt(l, i + 1);
    char *p = *l->cells;
    memmove(p + end + length, p + end, (size_t)(total - end));
    memcpy(p + end, data, (size_t)length);
    ShiftOffsets(l, i + 1, length);
    if (l->listFlags)
        LDraw(cell, list);
}

void LClrCell(Cell cell, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    int i = IndexOf(l, cell);
    if (i < 0 || !l->cells)
        return;
    int length = LengthAt(l, i), total = TotalLength(l), end = OffsetAt(l, i + 1);
    if (length == 0)
        return;
    char *p = *l->cells;
    // The texts after the cell slide down over it before the handle is cut; the cell itself stays
    // in the table with length 0.
    memmove(p + end - length, p + end, (size_t)(total - end));
    ShiftOffsets(l, i + 1, -length);
    RetailleHandle(l->cells, total - length);
    if ((*list)->listFlags)
        LDraw(cell, list);
}

void LGetCell(void *buffer, int16_t *length, Cell cell, ListHandle list)
{
    if (!length)
        return;
    ListRec *l = Rec(list);
    int i = l ? IndexOf(l, cell) : -1;
    // *length goes in as the room in buffer and comes back as the bytes copied, 0 on failure. A
    // longer text is cut to fit, and no terminating zero is written.
    if (i < 0 || !buffer || *length < 0) {
        *length = 0;
        return;
    }
    int n = LengthAt(l, i);
    if (n > *length)
        n = *length;
    if (n > 0 && l->cells)
        memcpy(buffer, *l->cells + OffsetAt(l, i), (size_t)n);
    *length = (int16_t)n;
}

void LFind(int16_t *offset, int16_t *length, Cell cell, ListHandle list)
{
    // Gives the position within the cell data handle rather than a copy; both results are -1 when
    // the cell is not valid.
    ListRec *l = Rec(list);
    int i = l ? IndexOf(l, cell) : -1;
    if (offset)
        *offset = i < 0 ? -1 : (int16_t)OffsetAt(l, i);
    if (length)
        *length = i < 0 ? -1 : (int16_t)LengthAt(l, i);
}

Boolean LSearch(const void *data, int16_t length, ListSearchProc searchProc, Cell *cell, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l || !cell)
        return false;
    int offset = 0, cellLength = 0;
    // The search begins with *cell itself and then goes on in reading order, so to find a further
    // match the caller must step past the last one first. *cell is changed only on a match.
    Cell c = *cell;
    for (; c.v < l->dataBounds.bottom; c.v++, c.h = 0) {
        for (; c.h < l->dataBounds.right; c.h++) {
            int i = IndexOf(l, c);
            if (i >= 0) {
                offset = OffsetAt(l, i);
                cellLength = LengthAt(l, i);
            }
            // Worked out afresh for each cell because a search procedure may move the data handle.
            // Both kinds of comparison answer 0 for a match.
            const char *p = l->cells ? *l->cells + offset : "";
            int16_t equal = searchProc ? searchProc(data, p, length, (int16_t)cellLength)
                                       : IUMagIDString(data, p, length, (int16_t)cellLength);
            l = *list;
            if (equal == 0) {
                *cell = c;
                return true;
            }
        }
    }
    return false;
}

Boolean LNextCell(Boolean hNext, Boolean vNext, Cell *cell, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l || !cell)
        return false;
    // Only the value 1 counts as true. With both set, the cell advances in reading order and wraps
    // to the next row; with one set, it moves that way without wrapping; with neither, it stays
    // and the answer is true. *cell has moved even when the result is false.
    bool h = hNext == 1, v = vNext == 1;
    if (h && v) {
        cell->h++;
        if (cell->h >= l->dataBounds.right) {
            cell->h = l->dataBounds.left;
            cell->v++;
        }
    } else if (h) {
        cell->h++;
    } else if (v) {
        cell->v++;
    } else {
        return true;
    }
    return InData(l, *cell);
}

// ---------------------------------------------------------------------------
// Accessors.

void SetListUserHandle(ListHandle list, Handle handle)
{
    // The list just keeps the handle: LDispose does not free it, nor does a new value free the
    // earlier one.
    if (Rec(list))
        (*list)->userHandle = handle;
}

Handle GetListUserHandle(ListHandle list) { return Rec(list) ? (*list)->userHandle : nullptr; }

GrafPtr GetListPort(ListHandle list) { return Rec(list) && (*list)->port ? &(*list)->port->port : nullptr; }

Rect *GetListViewBounds(ListHandle list, Rect *out)
{
    if (out)
        *out = Rec(list) ? (*list)->rView : Rect{0, 0, 0, 0};
    return out;
}

Rect *GetListVisibleCells(ListHandle list, Rect *out)
{
    if (out)
        *out = Rec(list) ? (*list)->visible : Rect{0, 0, 0, 0};
    return out;
}

Point *GetListCellSize(ListHandle list, Point *out)
{
    if (out)
        *out = Rec(list) ? (*list)->cellSize : Point{0, 0};
    return out;
}

void SetListViewBounds(ListHandle list, const Rect *view)
{
    if (!Rec(list) || !view)
        return;
    Rect r = *view;
    // rView is kept in mirrored form. LSize and telo_move_list apply the same call again to get
    // back to the caller's layout. Storing the bounds here does not recompute the visible cells or
    // move the bars.
    TeloMirrorRectInWindow(&r, (*list)->port);
    (*list)->rView = r;
}

void LDoDraw(Boolean drawIt, ListHandle list)
{
    // Changes the switch alone; nothing is redrawn when drawing is turned back on, so the caller
    // has to ask for an update.
    if (Rec(list))
        (*list)->listFlags = drawIt;
}

// Both coordinates are -1 for a null list and for one that has not been clicked yet.
Cell LLastClick(ListHandle list) { return Rec(list) ? (*list)->lastClick : Cell{-1, -1}; }

void telo_set_list_shown(ListHandle list, Boolean shown)
{
    if (Rec(list))
        (*list)->shown = shown ? 1 : 0;
}

void telo_set_list_frame(ListHandle list, Boolean on)
{
    if (Rec(list))
        (*list)->frameProc = on ? CarboniseDrawThemeListBoxFrame : nullptr;
}

Boolean telo_cell_from_point(ListHandle list, Point pt, Cell *cell)
{
    ListRec *l = Rec(list);
    if (!l || l->cellSize.v <= 0 || l->cellSize.h <= 0)
        return false;
    Cell c;
    // With visible.top 10, the view starting at 40 and cells 16 high, a point at 75 lies 35 pixels
    // down, and 35 / 16 = 2 gives row 12. *cell is filled in even when the result is false; LClick
    // uses that for clicks below the last row.
    c.v = (int16_t)(l->visible.top + (pt.v - l->rView.top) / l->cellSize.v);
    c.h = (int16_t)(l->visible.left + (pt.h - l->rView.left) / l->cellSize.h);
    if (cell)
        *cell = c;
    return InData(l, c);
}

// ---------------------------------------------------------------------------
// Drawing and scrolling.

void LDraw(Cell cell, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l || !l->shown)
        return;
    // Done before the visibility test, because recalculating may change which cells are visible.
    if (l->recalc)
        LCellSize(l->cellSize, list);
    l = *list;
    int i = IndexOf(l, cell);
    if (i < 0 || !CellVisible(l, cell) || !l->listFlags || !l->port)
        return;
    ListPort port(list);
    if (!port.Ok())
        return;
    Rect r = CellRect(*list, cell);
    CallDef(list, lDrawMsg, SelectedAt(*list, i) && (*list)->lActive, &r, cell, i);
}

void LUpdate(RgnHandle region, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l || !l->shown)
        return;
    if (!region) {
        TeloErreur("LUpdate rgn NULL");
        return;
    }
    {
        // The block ends before the bars are handled: they lie outside the view, so drawing them
        // under this object's clip would show next to nothing of them.
        ListPort port(list);
        if ((*list)->recalc)
            LCellSize((*list)->cellSize, list);
        if (port.Ok())
            DrawCellsIn(list, region);
    }
    l = *list;
    SetBars(l, false);
    if ((*list)->vScroll)
        Draw1Control((*list)->vScroll);
    if ((*list)->hScroll)
        Draw1Control((*list)->hScroll);
}

void LScroll(int16_t dCols, int16_t dRows, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l || (dCols == 0 && dRows == 0))
        return;
    // The steps may go past either end; ScrollTo holds the range within the data.
    ScrollTo(list, l->visible.top + dRows, l->visible.left + dCols);
}

void LAutoScroll(ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    Cell c = {0, 0};
    // Takes the first selected cell in reading order. If it is already visible, even in part,
    // nothing moves; otherwise it goes to the top-left corner, or as near as the end of the data
    // allows.
    if (!LGetSelect(true, &c, list))
        return;
    l = *list;
    if (CellVisible(l, c))
        return;
    ScrollTo(list, c.v, c.h);
}

void LActivate(Boolean active, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    for (ControlHandle bar : {l->vScroll, l->hScroll}) {
        if (!bar)
            continue;
        if (!active)
            HiliteControl(bar, kControlInactiveQuiet);
        else
            HiliteControl(bar, GetControl32BitMaximum(bar) == 0 ? kControlInactive : 0);
    }
    l = *list;
    // Set before the cells are redrawn, because LDraw passes the selected state on only for an
    // active list. Unselected cells look the same either way and are skipped.
    l->lActive = active ? 1 : 0;
    for (int16_t r = l->visible.top; r < l->visible.bottom; r++)
        for (int16_t c = l->visible.left; c < l->visible.right; c++) {
            int i = IndexOf(*list, Cell{r, c});
            if (i >= 0 && SelectedAt(*list, i))
                LDraw(Cell{r, c}, list);
        }
}

Boolean LGetSelect(Boolean next, Cell *cell, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l || !cell)
        return false;
    // Without next this only tests the given cell. With next the search starts at that cell
    // inclusive, so a loop over the selection has to step on with LNextCell between calls; a start
    // outside the data ends it.
    if (!next) {
        int i = IndexOf(l, *cell);
        return i >= 0 && SelectedAt(l, i);
    }
    Cell c = *cell;
    if (!InData(l, c))
        return false;
    for (; c.v < l->dataBounds.bottom; c.v++, c.h = l->dataBounds.left) {
        for (; c.h < l->dataBounds.right; c.h++) {
            int i = IndexOf(l, c);
            if (i >= 0 && SelectedAt(l, i)) {
                *cell = c;
                return true;
            }
        }
    }
    return false;
}

void LSetSelect(Boolean select, Cell cell, ListHandle list)
{
    if (Rec(list))
        SetState(list, cell, select != 0);
}

void LRect(Rect *out, Cell cell, ListHandle list)
{
    if (out)
        *out = Rec(list) ? CellRect(*list, cell) : Rect{0, 0, 0, 0};
}

void LCellSize(Point cellSize, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    // Cleared first, so that an LDraw reached while scrolling below does not start the
    // recalculation again.
    l->recalc = 0;
    // A height of 0 asks for one text line in the font of the list's window, so that port is made
    // current for the measurement. Adding a half rounds to the nearest pixel: 15.6 becomes 16.
    if (cellSize.v == 0) {
        TeloFontInfo info = {0, 0, 0, 0};
        GrafPtr saved;
        GetPort(&saved);
        if (l->port && GetWindowPort(l->port))
            _SetPort(GetWindowPort(l->port));
        GetFontInfo(&info);
        _SetPort(saved);
        l = *list;
        cellSize.v = (int16_t)(info.ascent + info.descent + info.leading + 0.5f);
    }
    // A width of 0 shares the view among the columns, rounded down: 200 pixels over 3 columns give
    // 66 each, leaving 2 unused at the right.
    if (cellSize.h == 0) {
        int width = l->rView.right - l->rView.left;
        int cols = Columns(l);
        cellSize.h = (int16_t)(cols > 0 ? width / cols : width);
    }
    l->cellSize = cellSize;
    Rect vis;
    ComputeVisible(l, l->visible.top, l->visible.left, &vis, nullptr);
    // ScrollTo stores the range, moves the pixels and sets the bars. When the top-left holds, a
    // changed bottom or right edge is simply recorded and drawing is left to the caller.
    if (vis.top != l->visible.top || vis.left != l->visible.left)
        ScrollTo(list, vis.top, vis.left);
    else
        l->visible = vis;
    SetBars(*list, true);
}

void LSize(int16_t width, int16_t height, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    Rect view = l->rView;
    TeloMirrorRectInWindow(&view, l->port);
    // How much shorter each bar is than the view is measured before the change and kept after it.
    // A 200-wide view whose bar was shortened for a grow box has a bar of 189, so hShort is 11 and
    // a view of 300 gets 289. Without a grow box hShort is -2.
    int hShort = 0, vShort = 0;
    Rect bar;
    if (l->hScroll) {
        GetControlBounds(l->hScroll, &bar);
        hShort = (view.right - view.left) - (bar.right - bar.left);
    }
    if (l->vScroll) {
        GetControlBounds(l->vScroll, &bar);
        vShort = (view.bottom - view.top) - (bar.bottom - bar.top);
    }
    if (l->port && (l->hScroll || l->vScroll)) {
        // The 16-pixel square at the old corner: where the two bars meet, or the far end of a
        // single bar. It is erased and invalidated before the new size takes effect, since nothing
        // else here would clear it.
        Rect grow;
        grow.top = l->hScroll ? view.bottom : (int16_t)(view.bottom - kBarThickness);
        grow.left = l->vScroll ? view.right : (int16_t)(view.right - kBarThickness);
        grow.bottom = (int16_t)(grow.top + kBarThickness);
        grow.right = (int16_t)(grow.left + kBarThickness);
        TeloMirrorRectInWindow(&grow, l->port);
        GrafPtr saved;
        GetPort(&saved);
        if (GrafPtr port = GetWindowPort(l->port)) {
            _SetPort(port);
            EraseRect(&grow);
            InvalRect(&grow);
        }
        _SetPort(saved);
    }
    l = *list;
    view.bottom = (int16_t)(view.top + height);
    view.right = (int16_t)(view.left + width);
    if (l->hScroll) {
        SizeControl(l->hScroll, (int16_t)(width - hShort), kBarThickness);
        MoveControl((*list)->hScroll, (int16_t)(view.left - 1), view.bottom);
    }
    l = *list;
    if (l->vScroll) {
        SizeControl(l->vScroll, kBarThickness, (int16_t)(height - vShort));
        MoveControl((*list)->vScroll, view.right, (int16_t)(view.top - 1));
    }
    l = *list;
    // The bars were placed in the unmirrored layout; the view is mirrored back before it is
    // stored. LCellSize then recomputes the visible cells and bar ranges for the new size.
    TeloMirrorRectInWindow(&view, l->port);
    l->rView = view;
    LCellSize(l->cellSize, list);
}

void telo_move_list(int16_t h, int16_t v, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return;
    Rect view = l->rView;
    TeloMirrorRectInWindow(&view, l->port);
    int width = view.right - view.left, height = view.bottom - view.top;
    // The size is kept and the top-left corner becomes v, h, in the unmirrored layout; Rect takes
    // top before left. Bars keep their size and are only moved along.
    view = Rect{v, h, (int16_t)(v + height), (int16_t)(h + width)};
    if (l->hScroll)
        MoveControl(l->hScroll, (int16_t)(view.left - 1), view.bottom);
    if ((*list)->vScroll)
        MoveControl((*list)->vScroll, view.right, (int16_t)(view.top - 1));
    l = *list;
    TeloMirrorRectInWindow(&view, l->port);
    l->rView = view;
    LCellSize(l->cellSize, list);
}

} // extern "C"

// ---------------------------------------------------------------------------
// Clicks.

namespace {

// What a click does, as bits. LClick uses kToggle to choose the state for the whole drag,
// kKeepAnchor, kClear and kClearIfNew to treat the other cells, and kSet or kFlip for the clicked
// one. ApplyDrag reads kDropPrevious, kSetCurrent and kRectangle as the mouse moves.
enum : unsigned {
    kToggle = 1 << 0,
    kKeepAnchor = 1 << 1,
    kClear = 1 << 2,
    kClearIfNew = 1 << 3,
    kSet = 1 << 4,
    kFlip = 1 << 5,
    kDropPrevious = 1 << 6,
    kSetCurrent = 1 << 7,
    kRectangle = 1 << 8
};

const uint16_t kShiftKey = 0x0200;
const uint16_t kCommandKey = 0x0100;

unsigned ChooseBehaviour(uint8_t flags, uint16_t modifiers)
{
    bool useSense = flags & lUseSense, noDisjoint = flags & lNoDisjoint;
    unsigned b;
    if (modifiers & kShiftKey) {
        // Shift selects from an already selected cell to the clicked one and deselects the rest;
        // dragging then reshapes a rectangle. lNoRect makes the drag work cell by cell, and
        // lNoExtend gives up the anchor, so the clicked cell must be set explicitly.
        b = kKeepAnchor | kClear | kDropPrevious | kRectangle | (useSense ? kToggle : 0u);
        if (flags & lNoRect)
            b = (b & ~kRectangle) | kSetCurrent;
        if (flags & lNoExtend)
            b = (b & ~kKeepAnchor) | kSet;
    } else if (modifiers & kCommandKey) {
        // Command inverts the clicked cell and leaves the others alone unless lNoDisjoint is set.
        // Dragging gives that same state to the cells it enters.
        b = kToggle | kSet | kSetCurrent | (noDisjoint ? kClear : 0u);
    } else {
        unsigned sense = useSense ? (kToggle | kFlip) : kSet;
        // A plain click with no flags yields kClearIfNew, kDropPrevious, kSetCurrent and kSet:
        // clicking an unselected cell deselects the rest, clicking a selected one keeps them, and
        // dragging moves the selection from cell to cell.
        if (!(flags & lExtendDrag))
            b = (noDisjoint ? kClear : kClearIfNew) | kDropPrevious | kSetCurrent | sense;
        else
            b = kRectangle | sense | (noDisjoint ? kClear : 0u);
        if (flags & lNoRect && (b & kRectangle))
            b = (b & ~kRectangle) | kSetCurrent;
        if ((flags & lNoExtend) && !(b & kFlip))
            b |= kSet;
    }
    // Applied last so that it overrides the modifiers: the rectangle and anchor bits are gone, the
    // others are cleared at the click and each cell the drag leaves is deselected.
    if (flags & lOnlyOne) {
        b = (b & (kToggle | kFlip)) | kDropPrevious | kSetCurrent | kClear;
        if (!(b & kFlip))
            b |= kSet;
    }
    return b;
}

void ApplyDrag(ListHandle list, unsigned b, Cell clicked, Cell previous, Cell current, bool state)
{
    if (b & kRectangle) {
        // The rectangle is always measured from the clicked cell. With kDropPrevious, cells
        // outside it are deselected, so a rectangle that shrinks gives back what it had covered.
        SelectSpan(list, clicked, current, state, (b & kDropPrevious) != 0);
        return;
    }
    if (b & kDropPrevious)
        SetState(list, previous, false);
    if (b & kSetCurrent)
        SetState(list, current, state);
}

void ScrollActionFor(ControlHandle bar, int16_t part, bool vertical)
{
    // An action procedure receives just the bar and the part, so the list comes from gTrackedList,
    // which LClick sets before tracking. Part 0 means that there is nothing to do at this moment.
    ListHandle list = gTrackedList;
    if (!Rec(list) || part == 0)
        return;
    ListRec *l = *list;
    int page = vertical ? l->visible.bottom - l->visible.top : l->visible.right - l->visible.left;
    int step = 0;
    switch (part) {
    case kControlUpButtonPart: step = -1; break;
    case kControlDownButtonPart: step = 1; break;
    case kControlPageUpPart: step = -page; break;
    case kControlPageDownPart: step = page; break;
    default: break;
    }
    int old = GetControl32BitValue(bar), max = GetControl32BitMaximum(bar);
    int value = old + step;
    if (value > max)
        value = max;
    if (value < 0)
        value = 0;
    SetControl32BitValue(bar, value);
    // LScroll gets the step left after clamping, so at either end of the bar nothing is scrolled
    // or redrawn.
    if (value != old) {
        if (vertical)
            LScroll(0, (int16_t)(value - old), list);
        else
            LScroll((int16_t)(value - old), 0, list);
    }
}

void VerticalAction(ControlHandle bar, int16_t part) { ScrollActionFor(bar, part, true); }
void HorizontalAction(ControlHandle bar, int16_t part) { ScrollActionFor(bar, part, false); }

// Tracks the vertical thumb itself so that the list follows it live.
int32_t ListVScrollProc(int16_t variation, ControlHandle control, int16_t message, intptr_t parameter)
{
    ControlDefProc standard = TeloGetBuiltInControlDefProc(kControlScrollBarProc);
    // Only the dragging of the thumb is handled here; drawing, hit testing and the rest go to the
    // standard scroll bar procedure.
    if (message != dragCntl)
        return standard ? standard(variation, control, message, parameter) : 0;
    ListHandle list = nullptr;
    Size got = 0;
    GetControlData(control, 0, kTagListInBar, sizeof list, &list, &got);
    ThemeTrackDrawInfo info;
    // Track and mouse position are recorded once, at the start. Each offset is measured from there
    // rather than from the last pass, so rounding does not add up over a long drag.
    TeloGetTrackDrawInfoFromControl(&info, control);
    Point start;
    GetMouse(&start);
    HiliteControl(control, kControlIndicatorPart);
    while (StillDown()) {
        Point pt;
        GetMouse(&pt);
        if (pt.v != start.v && Rec(list)) {
            int32_t relative = 0, value = 0;
            Point offset = {(int16_t)(pt.v - start.v), 0};
            GetThemeTrackThumbPositionFromOffset(&info, offset, &relative);
            GetThemeTrackLiveValue(&info, relative, &value);
            // ScrollTo sets the bar to the row reached, so the bar's own value is the right base
            // for the next step, and a pass without a change scrolls nothing.
            int32_t current = GetControl32BitValue(control);
            if (value != current)
                LScroll(0, (int16_t)(value - current), list);
        }
        Delay(1, nullptr);
    }
    HiliteControl(control, 0);
    // A result other than 0 tells the Control Manager that the dragging has been done here.
    return 1;
}

bool CreateList(const Rect *rView, const Rect *dataBounds, Point cellSize, ListDefProc def, WindowRecord *window,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert, ListHandle *out)
{
    *out = nullptr;
    if (!rView || !dataBounds)
        return false;
    long cells = (long)(dataBounds->bottom - dataBounds->top) * (dataBounds->right - dataBounds->left);
    // One entry more than the cells has to fit in the 16-bit maxIndex, so a list starts with 32766
    // cells at most. Bounds that give a negative count are refused too.
    if (cells < 0 || cells + 1 > 0x7FFF)
        return false;
    // The record starts zeroed, so the data handle, both bars and the definition procedure are
    // null until set; the methods called below rely on that.
    ListHandle list = (ListHandle)NewHandleMemClear(sizeof(ListRec), kTagList);
    if (!list)
        return false;
    uint16_t *table = NewTable(cells + 1, kTagTable);
    if (!table) {
        DisposeHandleMem((Handle)list);
        return false;
    }
    ListRec *l = *list;
    l->lActive = 1;
    l->shown = 1;
    l->listFlags = drawIt ? 1 : 0;
    Rect view = *rView;
    TeloMirrorRectInWindow(&view, window);
    l->rView = view;
    l->dataBounds = *dataBounds;
    l->port = window;
    l->frameProc = CarboniseDrawThemeListBoxFrame;
    l->cellArray = table;
    l->maxIndex = (int16_t)(cells + 1);
    l->lastClick = Cell{-1, -1};
    if (drawIt && window) {
        GrafPtr saved;
        GetPort(&saved);
        if (GrafPtr port = GetWindowPort(window)) {
            _SetPort(port);
            EraseRect(rView);
        }
        _SetPort(saved);
    }
    // Room for a grow box is taken off only when there is exactly one bar. With two, the corner
    // between them is already free.
    int s = (hasGrow && (scrollHoriz != 0) != (scrollVert != 0)) ? kGrowBoxShortening : 0;
    if (scrollHoriz && window) {
        // Bars sit just outside the view and reach one pixel past it at each end: a view from 20
        // to 220 gets a bar from 19 to 221, or to 208 with a grow box. The range of 0 to 100 is a
        // placeholder until SetBars runs.
        Rect r = {rView->bottom, (int16_t)(rView->left - 1), (int16_t)(rView->bottom + kBarThickness),
                  (int16_t)(rView->right + 1 - s)};
        ControlHandle bar = NewControl(window, &r, "ListScrollH", 1, 0, 0, 100, kControlScrollBarProc, 0);
        (*list)->hScroll = bar;
    }
    if (scrollVert && window) {
        Rect r = {(int16_t)(rView->top - 1), rView->right, (int16_t)(rView->bottom + 1 - s),
                  (int16_t)(rView->right + kBarThickness)};
        ControlHandle bar = NewControl(window, &r, "ListScrollV", 1, 0, 0, 100, kControlScrollBarProc,
                                       (int64_t)(intptr_t)list);
        if (bar) {
            SetControlAction(bar, kControlAutoTrackAction);
            // The list handle goes into the bar before ListVScrollProc takes over, as that
            // procedure reads it to know what to scroll.
            SetControlData(bar, 0, kTagListInBar, sizeof list, &list);
            (*bar)->contrlDefProc = ListVScrollProc;
        }
        (*list)->vScroll = bar;
    }
    l = *list;
    LSize((int16_t)(rView->right - rView->left), (int16_t)(rView->bottom - rView->top), list);
    LCellSize(cellSize, list);
    l = *list;
    // Installed only after the sizing above, so the definition procedure gets lInitMsg as its
    // first message, with the view, cell size and bars already settled.
    l->listDefProc = def;
    Rect none = {0, 0, 0, 0};
    CallDef(list, lInitMsg, false, &none, Cell{0, 0}, -1);
    *out = list;
    return true;
}

} // namespace

extern "C" {

Boolean LClick(Point pt, uint16_t modifiers, ListHandle list)
{
    ListRec *l = Rec(list);
    if (!l)
        return false;
    // Outside the view a click can only be for the bars. These paths return false; true is kept
    // for a double click on a cell.
    if (!_PtInRect(pt, &l->rView)) {
        gTrackedList = list;
        ControlHandle bar = nullptr;
        int16_t part = l->port ? FindControl(pt, l->port, &bar) : 0;
        if (!bar || (bar != l->vScroll && bar != l->hScroll) || GetControl32BitMaximum(bar) == 0)
            return false;
        bool vertical = bar == l->vScroll;
        if (part != kControlIndicatorPart) {
            TrackControl(bar, pt, vertical ? VerticalAction : HorizontalAction);
            return false;
        }
        int32_t before = GetControl32BitValue(bar);
        // The vertical thumb scrolls live through ListVScrollProc. The horizontal one is tracked
        // without an action, so the list is moved once, after the button is released.
        int16_t ended = TrackControl(bar, pt, vertical ? kControlAutoTrackAction : nullptr);
        if (!vertical && ended == kControlIndicatorPart && Rec(list)) {
            int32_t after = GetControl32BitValue(bar);
            if (after != before) {
                // The scroll moves the bar's value itself; start from the old one.
                (*bar)->contrlValue = before;
                LScroll((int16_t)(after - before), 0, list);
            }
        }
        return false;
    }
    Cell under;
    // A double click counts only at exactly the same point as the last click and over a valid
    // cell. It selects that cell and returns without tracking the mouse.
    if (pt.h == l->clikLoc.h && pt.v == l->clikLoc.v && telo_cell_from_point(list, pt, &under) &&
        TeloGetClickCount() > 1) {
        LSetSelect(true, (*list)->lastClick, list);
        return true;
    }
    l = *list;
    l->clikTime = TickCount();
    l->clikLoc = pt;
    Cell clicked;
    telo_cell_from_point(list, pt, &clicked);
    unsigned b = ChooseBehaviour(l->selFlags, modifiers);

    // A click on the blank area below the rows gives -1 and counts as not selected. With
    // kClearIfNew it therefore empties the selection, while SetState ignores the missing cell
    // itself.
    int i = IndexOf(l, clicked);
    bool wasSelected = i >= 0 && SelectedAt(l, i);
    bool state = (b & kToggle) ? !wasSelected : true;
    bool spare = false;
    // The anchor is the first selected cell in reading order other than the clicked one. If there
    // is none it stays the clicked cell, and the spared span is that cell alone.
    Cell anchor = clicked;
    if (b & kKeepAnchor) {
        spare = true;
        Cell c = {0, 0};
        while (LGetSelect(true, &c, list)) {
            if (c.v != clicked.v || c.h != clicked.h) {
                anchor = c;
                break;
            }
            if (!LNextCell(true, true, &c, list))
                break;
        }
    }
    if ((b & kClear) || ((b & kClearIfNew) && !wasSelected))
        DeselectAllBut(list, spare, anchor, clicked, state);
    if (b & kSet)
        SetState(list, clicked, state);
    else if (b & kFlip)
        SetState(list, clicked, !LGetSelect(false, &clicked, list));
    (*list)->lastClick = clicked;

    // Runs at least once, even if the button is already up. The state chosen at the press holds
    // for the whole drag, so cells do not flicker as the mouse crosses them again.
    do {
        l = *list;
        Point mouse;
        GetMouse(&mouse);
        if (!_PtInRect(mouse, &l->rView)) {
            // Holding the mouse outside the view scrolls by one row or column per pass, and only
            // in a direction that has a bar.
            int dRows = 0, dCols = 0;
            if (l->vScroll)
                dRows = mouse.v < l->rView.top ? -1 : (mouse.v >= l->rView.bottom ? 1 : 0);
            if (l->hScroll)
                dCols = mouse.h < l->rView.left ? -1 : (mouse.h >= l->rView.right ? 1 : 0);
            if (dRows || dCols)
                LScroll((int16_t)dCols, (int16_t)dRows, list);
            l = *list;
            // The point is then pinned just inside the view, so the drag goes on with the cell at
            // the edge, including those the scroll has just brought in.
            if (mouse.h < l->rView.left + 1)
                mouse.h = (int16_t)(l->rView.left + 1);
            if (mouse.h > l->rView.right - 2)
                mouse.h = (int16_t)(l->rView.right - 2);
            if (mouse.v < l->rView.top + 1)
                mouse.v = (int16_t)(l->rView.top + 1);
            if (mouse.v > l->rView.bottom - 2)
                mouse.v = (int16_t)(l->rView.bottom - 2);
        }
        Cell current;
        if (telo_cell_from_point(list, mouse, &current)) {
            if ((*list)->lClickLoop)
                (*list)->lClickLoop();
            Cell previous = (*list)->lastClick;
            // The selection is touched only when the mouse enters another cell; lClickLoop runs on
            // each pass over a valid one.
            if (current.v != previous.v || current.h != previous.h) {
                ApplyDrag(list, b, clicked, previous, current, state);
                (*list)->lastClick = current;
            }
        }
        Delay(1, nullptr);
    } while (StillDown());
    return false;
}

// ---------------------------------------------------------------------------
// The default definition procedure.

void telo_vectList(int16_t message, Boolean selected, Rect *rect, Cell, int16_t dataOffset, int16_t dataLength,
                   ListHandle list)
{
    switch (message) {
    case lInitMsg:
    case lCloseMsg:
        return;
    case lDrawMsg: {
        if (!rect || !Rec(list))
            return;
        EraseRect(rect);
        TeloFontInfo info = {0, 0, 0, 0};
        GetFontInfo(&info);
        // Text starts 4 pixels in from the left, with its baseline one ascent below the top of the
        // cell.
        _MoveTo((int16_t)(rect->left + 4), (int16_t)(rect->top + (int)info.ascent));
        Handle cells = (*list)->cells;
        if (cells && dataLength > 0) {
            // Copy: drawing may move the data handle.
            char text[kListMaxDataBytes];
            // The buffer is big enough because LSetCell and LAddToCell refuse anything that would
            // take the whole list past kListMaxDataBytes.
            memcpy(text, *cells + dataOffset, (size_t)dataLength);
            int avail = rect->right - rect->left - 3;
            GrafPtr port = qd.thePort;
            uint8_t face = port ? GetPortTextFace(port) : 0;
            // Three steps: a text that fits is drawn plain, one that is too wide is condensed, and
            // one still too wide is cut and given an ellipsis. A cell 100 wide leaves 97 pixels
            // for the comparison.
            if (TextWidth(text, 0, dataLength) >= avail) {
                TextFace((int16_t)(face | kCondenseFace));
                if (TextWidth(text, 0, dataLength) >= avail) {
                    RgnHandle clip = NewRgn();
                    if (clip)
                        GetClip(clip);
                    Rect shortened = *rect;
                    // Keeps room at the right for the ellipsis and 2 pixels more. The text is
                    // clipped there, and the old clip must be back before the ellipsis is drawn,
                    // as it lies outside the shortened rectangle.
                    shortened.right = (int16_t)(rect->right - (CharWidth(kEllipsis) + 2));
                    ClipRect(&shortened);
                    _DrawText(text, 0, dataLength);
                    if (clip) {
                        SetClip(clip);
                        DisposeRgn(clip);
                    }
                    _MoveTo(shortened.right, (int16_t)(rect->top + (int)info.ascent));
                    DrawChar((uint8_t)kEllipsis);
                } else {
                    _DrawText(text, 0, dataLength);
                }
                TextFace(face);
            } else {
                _DrawText(text, 0, dataLength);
            }
        }
        // Comes last so that the highlight covers the finished text. A later lHiliteMsg makes the
        // same call to take it off again.
        if (selected)
            TeloHiliteRect(rect);
        return;
    }
    case lHiliteMsg:
        if (rect)
            TeloHiliteRect(rect);
        return;
    default:
        TeloErreur("telo_vectList : Bad lMessage");
        return;
    }
}

// ---------------------------------------------------------------------------
// Colours.

void TeloSetBackColorListSelect(void)
{
    // A set colour is used in light and dark mode alike; the defaults differ between the two.
    uint32_t c = gSelectColour ? gSelectColour : (TeloIsDarkMode() ? 0x0058D0 : 0x92F857);
    HTMLBackColor(c);
}

void TeloGetColorListSelect(RGBColor *out)
{
    if (out)
        HTMLColorToRGBColor(gSelectColour, out);
}

void TeloGetStdColorListOddLine(RGBColor *out)
{
    if (out)
        HTMLColorToRGBColor(TeloIsDarkMode() ? 0x1B1B1B : 0xB2E1F9, out);
}

void TeloGetStdColorListEvenLine(RGBColor *out)
{
    if (out)
        HTMLColorToRGBColor(TeloIsDarkMode() ? 0x262626 : 0xF0F0F0, out);
}

// These two setters use the same values as the getters above; change them together, or cells
// painted either way will no longer match.
void TeloSetBackColorListOddLine(void) { HTMLBackColor(TeloIsDarkMode() ? 0x1B1B1B : 0xB2E1F9); }
void TeloSetBackColorListEvenLine(void) { HTMLBackColor(TeloIsDarkMode() ? 0x262626 : 0xF0F0F0); }

void TeloSetForeColorListStd(void)
{
    HTMLForeColor(gTextColour ? gTextColour : (TeloIsDarkMode() ? 0xFFFFFF : 0x000000));
}

void TeloSetForeColorListUserChange(void) { HTMLForeColor(TeloIsDarkMode() ? 0x00FFFF : 0x0000FF); }

uint32_t TeloSetColorListSelect(uint32_t colour)
{
    // The old colour is returned so that a caller can change it for a while and put it back. Lists
    // already on screen are not redrawn.
    uint32_t old = gSelectColour;
    gSelectColour = colour;
    return old;
}

uint32_t TeloSetColorListText(uint32_t colour)
{
    uint32_t old = gTextColour;
    gTextColour = colour;
    return old;
}

} // extern "C"
