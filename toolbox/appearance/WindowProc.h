// The window definition procedure every window of the toolkit uses: it
// draws frames, title bars and their widgets, hit-tests and shapes windows
// through the Appearance entry points, so that the theme alone decides how
// they look. Also the theme settings each window takes from its definition
// id, the window menu of title bars and window icons, and the highlighting
// of the control under the mouse on idle. Main thread only.
#pragma once

#include "Appearance.h"
#include "Controls.h"
#include "QuickDraw.h"

struct EventRecord;
struct WindowRecord;

// Definition messages.
enum {
    kWindowDrawMsg = 0,
    kWindowHitMsg = 1,
    kWindowCalcRgnsMsg = 2,
    kWindowNewMsg = 3,
    kWindowDisposeMsg = 4,
    kWindowGrowMsg = 5,
    kWindowDrawGrowIconMsg = 6
};

// Hit codes of the definition (the Window Manager's part codes are 2
// more from the close box on).
enum {
    wNoHit = 0,
    wInContent = 1,
    wInDrag = 2,
    wInGrow = 3,
    wInGoAway = 4,
    wInZoomIn = 5,
    wInZoomOut = 6,
    wInProxyIcon = 7,
    wInCollapseBox = 8
};

// What is under the mouse: a menu-bar title (part: the menu id), a
// title-bar widget (part: the window part 6 to 10) or a control (part: its
// part code).
enum { kHoverNone = 0, kHoverMenuTitle = 1, kHoverTitleWidget = 2, kHoverControl = 3 };

// A window's title-bar hook, called while its frame is drawn: with draw 0
// it only answers the width in pixels it needs; with draw 1 it draws into
// r, the part of the title bar after the title. It answers the width it
// uses.
typedef int16_t (*TeloTitleBarProc)(WindowRecord *window, const Rect *r, int16_t draw);

extern "C" {

int32_t TeloWindowProc(int16_t variation, WindowRecord *window, int16_t message, intptr_t parameter);
// The theme window type, attributes and (with setBrush) background brush
// of the window's definition id; other ids leave them as they are.
void TeloInitWindowAttributes(WindowRecord *window, Boolean setBrush);

// Per-window settings.
void TeloSetWindowStickOnScreen(WindowRecord *window, Boolean on);
Boolean TeloGetWindowStickOnScreen(WindowRecord *window);
void TeloSetWindowTitleBarProc(WindowRecord *window, TeloTitleBarProc proc);
TeloTitleBarProc TeloGetWindowTitleBarProc(WindowRecord *window);
// The window whose frame the definition is having the look draw, null
// outside it: the look calls that window's title-bar hook.
WindowRecord *TeloGetFrameWindow(void);
void TeloSetFrameWindow(WindowRecord *window);
// deferred: shown only once drawn (the window keeps the inverse, "shown
// at once").
void TeloSetDeferredShow(WindowRecord *window, Boolean deferred);
Boolean TeloIsShownAtOnce(WindowRecord *window);
void TeloSetWindowTransitionalEffect(WindowRecord *window, Boolean opening, int16_t effect, int16_t duration);

// Hover: every null event of the event loop; the widget under the mouse;
// the switch; whether a highlighted redraw is under way.
void TeloProcessNullEvent(EventRecord *event);
void TeloNoteEventSeen(void);
void TeloProcessUnderMouse(int16_t kind, WindowRecord *window, ControlHandle control, int16_t part);
void TeloSetProcessUnderMouse(Boolean on);
Boolean TeloGetProcessUnderMouse(void);
Boolean TeloIsDrawingUnderMouse(void);
// Redraws a hovered widget highlighted or normally (controls only).
void TeloDrawHoverWidget(int16_t kind, WindowRecord *window, ControlHandle control, int16_t part,
                         Boolean highlighted);

// The window icon, collapse box and title bar as the Window Manager's
// clicks reach them (global point, part); returns the part the caller acts
// on, -1 when handled here.
int32_t TeloProcessSpecialWidgets(Point where, WindowRecord *window, int16_t part, Boolean noWindowMenu);
// Shows the window menu (menu -9999) at the mouse; the part the choice
// means, -1 when handled here, else the menu result.
int32_t TeloDoWindowMenu(WindowRecord *window);

// The title procedure of DrawThemeWindowFrame: titleData is what the
// definition hands the look (the window and its title).
void TeloDrawWindowTitle(const Rect *bounds, uint32_t state, uint16_t windowType, uintptr_t titleData);

// The foreground of a widget's text in a state: the theme's text effect
// colour, else black (white in dark mode).
void TeloSetColorTextEffect(int16_t widget, int16_t state);
// Text in a rectangle without erasing (UTF-8 when it begins with the
// byte-order mark; always UTF-8 for the second).
void TeloTextBoxSansFond(const char *text, int32_t length, const Rect *box, int16_t just);
void TeloTextBoxSansFondUTF(const char *text, int32_t length, const Rect *box, int16_t just);
// A button's label (the label procedure of DrawThemeButton; userData is
// the control): an "ICON:name,text" title shows the named icon when the
// icon set has it, else the text after the comma.
void TeloDrawButtonCaption(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *info, void *userData,
                           int16_t depth, Boolean colorDevice);

} // extern "C"
