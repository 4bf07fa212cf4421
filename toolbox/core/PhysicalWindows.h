// Physical windows and the main frame: the platform window behind each
// toolbox window, kept in step with it (created, stacked, moved, sized,
// dragged, shown and hidden with effects), the frame port into which every
// window is composited, the menu bar's port, and the small per-window icon
// and option settings. Main thread only.
#pragma once

#include "QuickDraw.h"
#include "Regions.h"

struct WindowRecord;

typedef void (*TeloAutoRetraceProc)(WindowRecord *window, const Rect *newPhysicalRect);
typedef void (*TeloBreakMessProc)(void);

enum {
    kTeloNoWindowIcon = -9999,
    kTeloNoCloseBoxIcon = -9997,
    kTeloWorkingDirSize = 1024
};

// Theme values ('tval', n) of the current theme: n = 2 is the animation
// speed in percent, 50 normal.
enum { kTeloThemeSpeedValue = 2 };
static const uint32_t kTeloThemeValueTag = TELO_FOURCC('t', 'v', 'a', 'l');

// Show and hide effects.
enum {
    kTeloEffectNone = 0,
    kTeloEffectSlideRight = 2,
    kTeloEffectSlideLeft = 5,
    kTeloEffectNoneToo = 7
};

extern "C" {

// The main window's draw area, null until the window system has started.
extern void *TeloFrameWnd;
// The menu bar's port, and a marker that is non-null once it is open.
extern GrafPort TeloMenuBarGrafPort;
extern void *TeloMenuBarWnd;
// 1 while the frame is minimised; the next non-zero size repaints all.
extern uint8_t TeloFrameWindowMinimized;
extern int16_t MBarHeight;
extern int16_t OffsetYMBar;
// Handed to the first platform window created, then cleared.
extern char *TeloCmdLine;
extern RgnHandle GrayRgn;

void TeloCreatePhysicalWindow(WindowRecord *window, const Rect *globalRect, WindowRecord *behind, int32_t ignored);
void TeloDeletePhysicalWindow(WindowRecord *window);
void TeloSendBehind(WindowRecord *window, WindowRecord *behind);
void TeloSetFocusToWindow(WindowRecord *window);
// Moves and sizes a window to a global content rectangle.
void TeloMoveAndSizeWindow(WindowRecord *window, int16_t frameOption, const Rect *globalRect, Boolean invalidate,
                           Boolean manageScrollBars, Boolean forceResize, Boolean adjustDrawers);
// Follows the mouse while the button is down, the window's top kept at or
// below the limits' top; 1.
int32_t TeloDragWindow(WindowRecord *window, const Point *start, const Rect *limits);
void TeloShowHide(WindowRecord *window, Boolean show);
// The length of the show (or hide) animation of a window, in ticks; 0 for
// effects that act at once.
int32_t TeloGetShowHideTicks(WindowRecord *window, Boolean show);
// Sizes the frame port to width x height points (negative: keep the
// platform window's content size), at least 64 x 64, at the default
// backing scale; rebuilds its pixels when the size or scale changed.
void TeloResizeFrame(int16_t width, int16_t height);
RgnHandle TeloGetGrayRgn(void);
RgnHandle GetGrayRgn(void);

void TeloSetAutoRetraceVect(TeloAutoRetraceProc proc);
TeloAutoRetraceProc TeloGetAutoRetraceVect(void);
void SetBreakMessProcess(TeloBreakMessProc proc);
TeloBreakMessProc GetBreakMessProcess(void);
// buffer holds kTeloWorkingDirSize bytes; longer texts are cut.
void TeloGetWorkingDir(char *buffer);
void TeloSetWorkingDir(const char *text);
// The platform's font chooser: name (up to 255 bytes), size, style and the
// float point size in and out; x and y go to the dialog. False when
// cancelled.
Boolean TeloSelectFont(char *name, int16_t *size, int16_t *style, Boolean styleEditable, int16_t x, int16_t y,
                       float *pointSize);

int32_t TeloIsMainScrollBarsEnabled(void);
char *GetTeloCmdLine(void);
void *TeloGetFrameWnd(void);
void QuitApp(void);
void TeloSetUnicodeKbd(Boolean on);
void TeloWindowsClickInDesk(void);

void TeloIconiseFenetre(WindowRecord *window);
void TeloDesiconiseFenetre(WindowRecord *window);
void TeloWindowsFixeIconeFenetre(WindowRecord *window, int16_t id);
void TeloWindowsFixeIconeCloseFenetre(WindowRecord *window, int16_t id);
void TeloWindowsDetermineIcone(WindowRecord *window, int16_t n);
void TeloWindowsFixeReactionFenetre(WindowRecord *window, Boolean a, Boolean b);
void TeloWindowsCompleteSpareFlag(WindowRecord *window, int16_t n);

} // extern "C"
