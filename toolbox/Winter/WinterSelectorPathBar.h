// The file selector's changes of folder, its path bar and its back and
// forward history. Every change of folder goes through SelectorGoTo; the
// path bar shows the current folder as a row of segments ("Root", then one
// per folder) that the user clicks to go up; the history holds the folders
// visited during one run, in order, so that Back and Forward walk them.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

extern "C" {

enum { kSelectorHistoryMax = 32, kPathSegmentNameBytes = 256, kPathSegmentPathBytes = 1024 };

struct PathSegment {
    Rect rect;                               // in the path bar; empty when not shown
    char name[kPathSegmentNameBytes];        // display name
    char path[kPathSegmentPathBytes];        // the folder, without a final "/" ("/" for the root)
    int16_t width;                           // the name's width in the small system font, plus 2
};

// Changes folder. Mode 0: text is a full path, or with relative a path
// relative to the current folder ("..", a subfolder name). Mode 1: text
// names a drive (its mount path is used; the text itself when there is no
// such drive). With record, the folder left and the folder reached go into
// the history. True when the new folder was listed; otherwise the previous
// folder stays current.
Boolean SelectorGoTo(DialogPtr dialog, int32_t mode, const char *text, Boolean relative, Boolean record);

// The history. AddHistory drops the records after the current one, then
// appends (the oldest goes at 32) and makes the new record current.
void AddHistory(const char *path, int32_t scroll, int32_t focus);
void HistoryBack(DialogPtr dialog);
void HistoryForward(DialogPtr dialog);
Boolean CanGoBack(void);
Boolean CanGoForward(void);
int32_t HistoryCount(void);
int32_t HistoryIndex(void);
// The path of record n, null beyond the history.
const char *HistoryPathAt(int32_t n);
void DisposeHistory(void);

// The segments of path laid out in rect (a handle of PathSegment, freed by
// the caller with DisposeHandleMem); count receives their number.
Handle BuildPathSegments(const char *path, const Rect *rect, int32_t *count);
// Lays out segments whose widths are set: the last ones first, the root
// first to go; a bar too narrow still shows the last two folders.
void LayoutPathSegments(PathSegment *segments, int32_t count, const Rect *rect, Boolean rightToLeft);
// Draws the path bar item: the segments, or the search summary while
// search results are listed.
void DrawPathBar(DialogPtr dialog, const Rect *r);
void DrawPathSegments(const Rect *r, PathSegment *segments, int32_t count);
Boolean PointInPathBar(DialogPtr dialog, Point point);
// The path of segment index (the last one when index is beyond), with a
// final "/"; false when there is no path bar.
Boolean PathBarSegmentPath(DialogPtr dialog, int32_t index, char *path, size_t size);
// The segment under a point of the dialog (local coordinates), the current
// folder's own segment excluded; -1 elsewhere. path and rect may be null.
int32_t PathBarHit(DialogPtr dialog, Point point, char *path, size_t size, Rect *rect);
// A click on the path bar; where is relative to the bar's top left.
int16_t PathBarClick(DialogPtr dialog, Point where);

} // extern "C"
