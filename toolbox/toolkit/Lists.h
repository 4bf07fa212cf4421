// The List Manager: a grid of variable-length cells shown in a rectangle of
// a window, with optional scroll bars, a selection and a definition
// procedure that draws each cell. All cells share one data handle; an
// offset table gives each cell's start and, in bit 15, its selected state,
// so one list holds at most kListMaxDataBytes bytes of data. Main thread
// only; LClick runs its own loop until the mouse button is released.
#pragma once

#include "Controls.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "TeloTypes.h"

extern "C" {

struct WindowRecord;
struct ListRec;
typedef ListRec *ListPtr;
typedef ListPtr *ListHandle;
typedef ListHandle ListRef;
typedef Point Cell;

// (message, selected, cell rectangle, cell, data offset, data length, list)
typedef void (*ListDefProc)(int16_t message, Boolean selected, Rect *rect, Cell cell, int16_t dataOffset,
                            int16_t dataLength, ListHandle list);
typedef void (*ListClickLoopProc)(void);
// Draws the list box frame around a rectangle: (rectangle, active).
typedef void (*ListFrameProc)(const Rect *rect, Boolean active);
// (search data, cell data, search length, cell length): 0 for equal.
typedef int16_t (*ListSearchProc)(const void *searchData, const void *cellData, int16_t searchLength,
                                  int16_t cellLength);

enum { lInitMsg = 0, lDrawMsg = 1, lHiliteMsg = 2, lCloseMsg = 3 };

// Selection flags.
enum {
    lOnlyOne = 0x80,
    lExtendDrag = 0x40,
    lNoDisjoint = 0x20,
    lNoExtend = 0x10,
    lNoRect = 0x08,
    lUseSense = 0x04,
    lNoNilHilite = 0x02
};

// Bit 15 of an offset entry is the cell's selected state; the low 15 bits
// its data offset, hence the bound on a list's data.
enum { kListSelectedBit = 0x8000, kListOffsetMask = 0x7FFF, kListMaxDataBytes = 0x7FFF };

struct ListDefSpec {
    uint32_t defType; // not used
    ListDefProc userProc;
};

struct ListRec {
    Rect rView;
    WindowRecord *port;
    Point cellSize;              // v height, h width
    Rect visible;                // rows top..bottom, columns left..right, partly shown ones counted
    ControlHandle vScroll;
    ControlHandle hScroll;
    uint8_t selFlags;
    uint8_t lActive;
    uint8_t recalc;              // rows or columns changed: visible cells and bars to recompute
    uint32_t clikTime;
    Point clikLoc;
    ListClickLoopProc lClickLoop;
    Cell lastClick;
    ListDefProc listDefProc;
    Handle userHandle;
    Rect dataBounds;
    Handle cells;                // null until data is first stored
    int16_t maxIndex;            // offset count: cells + 1
    uint16_t *cellArray;         // a Ptr of tag 'als1'
    uint16_t listFlags;          // non-zero: the list draws
    uint8_t shown;
    ListFrameProc frameProc;
};

// Creating and disposing.
ListHandle LNew(const Rect *rView, const Rect *dataBounds, Point cellSize, int16_t theProc, WindowRecord *window,
                Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz, Boolean scrollVert);
OSStatus CreateCustomList(const Rect *rView, const Rect *dataBounds, Point cellSize, const ListDefSpec *definition,
                          WindowRecord *window, Boolean drawIt, Boolean hasGrow, Boolean scrollHoriz,
                          Boolean scrollVert, ListHandle *outList);
void LDispose(ListHandle list);

// Rows and columns.
int16_t LAddRow(int16_t count, int16_t rowNum, ListHandle list);
void LDelRow(int16_t count, int16_t rowNum, ListHandle list);
int16_t LAddColumn(int16_t count, int16_t colNum, ListHandle list);
void LDelColumn(int16_t count, int16_t colNum, ListHandle list);

// Cell data.
void LSetCell(const void *data, int16_t length, Cell cell, ListHandle list);
void LAddToCell(const void *data, int16_t length, Cell cell, ListHandle list);
void LClrCell(Cell cell, ListHandle list);
void LGetCell(void *buffer, int16_t *length, Cell cell, ListHandle list);
void LFind(int16_t *offset, int16_t *length, Cell cell, ListHandle list);
Boolean LSearch(const void *data, int16_t length, ListSearchProc searchProc, Cell *cell, ListHandle list);
Boolean LNextCell(Boolean hNext, Boolean vNext, Cell *cell, ListHandle list);

// Accessors.
void SetListUserHandle(ListHandle list, Handle handle);
Handle GetListUserHandle(ListHandle list);
// The port of the window the list draws in; null for a null list.
GrafPtr GetListPort(ListHandle list);
Rect *GetListViewBounds(ListHandle list, Rect *out);
Rect *GetListVisibleCells(ListHandle list, Rect *out);
Point *GetListCellSize(ListHandle list, Point *out);
void SetListViewBounds(ListHandle list, const Rect *view);
void LDoDraw(Boolean drawIt, ListHandle list);
Cell LLastClick(ListHandle list);
void telo_set_list_shown(ListHandle list, Boolean shown);
void telo_set_list_frame(ListHandle list, Boolean on);
Boolean telo_cell_from_point(ListHandle list, Point pt, Cell *cell);

// Drawing, selection, clicks and scrolling.
void LDraw(Cell cell, ListHandle list);
void LUpdate(RgnHandle region, ListHandle list);
void LScroll(int16_t dCols, int16_t dRows, ListHandle list);
void LAutoScroll(ListHandle list);
void LActivate(Boolean active, ListHandle list);
Boolean LClick(Point pt, uint16_t modifiers, ListHandle list);
Boolean LGetSelect(Boolean next, Cell *cell, ListHandle list);
void LSetSelect(Boolean select, Cell cell, ListHandle list);
void LRect(Rect *out, Cell cell, ListHandle list);
void LCellSize(Point cellSize, ListHandle list);
void LSize(int16_t width, int16_t height, ListHandle list);
void telo_move_list(int16_t h, int16_t v, ListHandle list);
// The default definition procedure.
void telo_vectList(int16_t message, Boolean selected, Rect *rect, Cell cell, int16_t dataOffset, int16_t dataLength,
                   ListHandle list);

// Standard list colours, for light and dark mode.
void TeloSetBackColorListSelect(void);
void TeloGetColorListSelect(RGBColor *out);
void TeloGetStdColorListOddLine(RGBColor *out);
void TeloGetStdColorListEvenLine(RGBColor *out);
void TeloSetBackColorListOddLine(void);
void TeloSetBackColorListEvenLine(void);
void TeloSetForeColorListStd(void);
void TeloSetForeColorListUserChange(void);
// Store an HTML colour 0xRRGGBB; the previous value.
uint32_t TeloSetColorListSelect(uint32_t colour);
uint32_t TeloSetColorListText(uint32_t colour);

} // extern "C"
