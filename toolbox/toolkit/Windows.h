// Window records and the window lists. A window is a colour port followed
// by the Window Manager's fields; WindowList runs front to back through
// nextWindow in ascending class order (lower classes in front), and the open
// menu panes have a list of their own. Each window keeps an update region
// in its port's bitmap coordinates; update events come from it. Main thread
// only, no locks.
#pragma once

#include "Appearance.h"
#include "Collections.h"
#include "QuickDraw.h"

extern "C" {

struct WindowRecord;
typedef WindowRecord *WindowPeek;
typedef WindowRecord *WindowPtr;
typedef WindowRecord *WindowRef;

typedef int32_t (*WindowDefProcPtr)(int16_t variation, WindowRecord *window, int16_t message, intptr_t parameter);
// Drop procedure: (window, local point, item index, path, mode 0 drop /
// 1 test, second path).
typedef int32_t (*TeloDropHandler)(WindowRecord *window, Point local, int32_t item, const char *path, int32_t mode,
                                   const char *path2);

// Window classes; the list runs in ascending class order.
enum {
    kFullScreenWindowClass = 12,
    kDrawerWindowClass = 20,
    kAlertWindowClass = 101,
    kMovableAlertWindowClass = 102,
    kModalWindowClass = 103,
    kMovableModalWindowClass = 104,
    kFloatingWindowClass = 105,
    kDocumentWindowClass = 106
};

enum {
    kWindowAttrGrowBox = 0x0001,
    kWindowAttrCollapsed = 0x0100,
    kWindowAttrZoomed = 0x0200,
    kWindowAttrModified = 0x0400
};

enum {
    kWindowKindFullScreen = 0,
    kDialogWindowKind = 2,
    kUserWindowKind = 8
};

enum {
    kSpareFlagBoxPressed = 0x02,
    kSpareFlagOption = 0x40
};

// Opening and closing effect of a window's class, with its translucency.
struct TeloWindowClassEffect {
    int16_t openEffect, openDuration;
    int16_t closeEffect, closeDuration;
    uint16_t translucency;
    uint16_t blurRadius;
};

struct WindowRecord {
    CGrafPort port;
    uint32_t isWindowPort;  // 1 for a window port
    uint16_t windowKind;    // 8 user window, 2 dialog, 0 the full-screen window
    uint8_t visible;        // non-zero while shown
    uint8_t hilited;        // non-zero while active
    uint8_t goAwayFlag;     // has a close box
    uint8_t spareFlag;      // kSpareFlag... bits
    RgnHandle strucRgn;     // whole window, global coordinates
    RgnHandle contRgn;      // content, port coordinates
    RgnHandle updateRgn;    // awaiting redraw, port bitmap coordinates
    WindowDefProcPtr windowDefProc;
    uint32_t windowClass;
    Handle defProcData;
    Collection eventTarget;
    char title[256];        // UTF-8, zero-terminated
    Handle controlList;
    void *rootControl;
    WindowPeek nextWindow;  // next window behind, null at the end
    intptr_t refCon;
    uint16_t procID;
    uint32_t themeWindowType;
    uint32_t attributes;    // kWindowAttr... bits
    TeloDropHandler dropHandler;
    Collection auxCollection;
    Rect userState;         // global content rectangle before zooming or collapsing
    TeloWindowClassEffect classEffect;
    int16_t backColorConst; // 30 white, 33 black in dark mode
    int16_t backBrush;      // theme brush; kBackBrushOwnColour: backColor
    RGBColor backColor;
    int16_t windowIcon;
    int16_t closeBoxIcon;
    void *platformWindow;   // the platform layer's handle, null when none
    Handle shape;
    TeloWindowShadow classShadow;
    uint8_t ownsStorage;    // 1 when the Window Manager allocated the record
    uint8_t pinned;         // never moved by the main window's scroll bars
    uint8_t deferredShow;   // drawn from the deferred rectangles while set
    Rect deferredSrcRect;   // part of the window's pixels shown (points)
    Rect deferredDstRect;   // where it is shown (main-window points)
    uint16_t transparency;  // thousandths, 0 opaque
    uint16_t blurBehind;    // blur radius of what lies behind, points
    Rect effectRect;        // where translucency and blur apply, physical pixels of the port
    uint32_t options;       // 0x40 reaction, 0x200 cleared once the user drags the window
    uint8_t defaultReaction; // reaction bit when no 'wwnd' resource says otherwise
    uint8_t withoutEffects; // shown and hidden at once, whatever its class effects
};
static_assert(sizeof(intptr_t) == 8, "refCon holds 64 bits");

enum { kBackBrushOwnColour = -3 };

// Front window of the window list, and front pane of the open menus.
extern WindowPeek WindowList;
extern WindowPeek WindowPaneList;
extern GrafPtr WMgrPort;

WindowPtr TeloNewWindow(void *storage, const Rect *bounds, const char *title, Boolean visible, int16_t procID,
                        WindowPtr behind, Boolean goAwayFlag, intptr_t refCon, uint16_t windowKind);
WindowPtr NewWindow(void *storage, const Rect *bounds, const char *title, Boolean visible, int16_t procID,
                    WindowPtr behind, Boolean goAwayFlag, intptr_t refCon);
WindowPtr NewCWindow(void *storage, const Rect *bounds, const char *title, Boolean visible, int16_t procID,
                     WindowPtr behind, Boolean goAwayFlag, intptr_t refCon);
WindowPtr GetNewWindow(int16_t windowID, void *storage, WindowPtr behind);
WindowPtr GetNewCWindow(int16_t windowID, void *storage, WindowPtr behind);
void _CloseWindow(WindowPtr window);
void DisposeWindow(WindowPtr window);

void _ShowWindow(WindowPtr window);
void HideWindow(WindowPtr window);
void ShowHide(WindowPtr window, Boolean show);
void TeloSetFloatingWindowVisibility(Boolean show);
void HiliteWindow(WindowPtr window, Boolean state);
void SelectWindow(WindowPtr window);
void BringToFront(WindowPtr window);
void SendBehind(WindowPtr window, WindowPtr behind);
WindowPtr FrontWindow(void);
WindowPtr GetWindowList(void);
void TeloRebuildWindowList(void);
void TeloSetWindowsActivateMode(Boolean flag);

void SetWTitle(WindowPtr window, const char *title);
void GetWTitle(WindowPtr window, char *title);
// The title from a string object (UTF-8 within 255 bytes, else unchanged
// and 0); otherwise the definition procedure's answer to the redraw.
int32_t SetWindowTitleWithCFString(WindowPtr window, const struct TeloCFString *string);
// A new string object holding the title (the caller releases it); 0.
OSStatus CopyWindowTitleAsCFString(WindowPtr window, const struct TeloCFString **string);
void SetWRefCon(WindowPtr window, intptr_t refCon);
intptr_t GetWRefCon(WindowPtr window);
OSStatus SetWindowModified(WindowPtr window, Boolean modified);
uint32_t TeloSetDockedMode(WindowPtr window, Boolean docked);
Collection GetWindowEventTarget(WindowPtr window);

void InitWindows(void);
void GetWMgrPort(GrafPtr port);
Boolean telo_existe_fen(WindowPtr window);
void telo_delinke_fen(WindowPtr window);
void TeloGetWindowHWND(WindowPtr window);
Boolean TeloIsSystemManagePalettesHide(void);
void ClipAbove(WindowPtr window);
void SaveOld(WindowPtr window);
void DrawNew(WindowPtr window, Boolean update);
void PaintOne(WindowPtr window, RgnHandle clobbered);
void PaintBehind(WindowPtr window, RgnHandle clobbered);
void CalcVis(WindowPtr window);
void CalcVisBehind(WindowPtr window, RgnHandle clobbered);

// The class a definition variant gives a new window.
uint32_t TeloWindowClassFromProcID(int16_t procID);

// Update regions and the background.
void InvalRect(const Rect *r);
void InvalRgn(RgnHandle rgn);
void ValidRect(const Rect *r);
void ValidRgn(RgnHandle rgn);
void BeginUpdate(WindowPtr window);
void EndUpdate(WindowPtr window);
void TeloPrepareWindowBackground(WindowPtr window);
void SetWinColor(WindowPtr window, Handle colourTable);
void TeloSetWindowShape(WindowPtr window);

} // extern "C"
