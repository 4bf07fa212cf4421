// Accessor calls for window and menu records, the window-class change with
// its theme effects, the front non-floating window, and calls that do
// nothing on this platform. Null records give the stated results. Main
// thread only.
#pragma once

#include "Menus.h"
#include "Windows.h"

extern "C" {

// Windows.
OSStatus SetWindowClass(WindowRecord *window, uint32_t windowClass);
OSStatus GetWindowClass(WindowRecord *window, uint32_t *out);
WindowRecord *FrontNonFloatingWindow(void);
GrafPtr GetWindowPort(WindowRecord *window);
WindowRecord *GetWindowFromPort(GrafPtr port);
WindowRecord *_GetNextWindow(WindowRecord *window);
// Null for the first window, one not in the list, or an empty list.
WindowRecord *GetPreviousWindow(WindowRecord *window);
Boolean _IsWindowVisible(WindowRecord *window);
Boolean IsWindowHilited(WindowRecord *window);
int16_t GetWindowKind(WindowRecord *window);
void SetWindowKind(WindowRecord *window, int16_t kind);
OSStatus InvalWindowRgn(WindowRecord *window, RgnHandle region);
OSStatus ValidWindowRgn(WindowRecord *window, RgnHandle region);
OSStatus InvalWindowRect(WindowRecord *window, const Rect *rect);
OSStatus ValidWindowRect(WindowRecord *window, const Rect *rect);
// The theme's region of that code, in global coordinates.
OSStatus GetWindowRegion(WindowRecord *window, uint16_t code, RgnHandle region);
WindowRecord *TeloGetTeloWindowFromHwnd(void *handle);
OSStatus TransitionWindow(WindowRecord *window, uint32_t effect, uint32_t action, const Rect *bounds);

// Menus.
int16_t GetMenuID(MenuHandle menu);
void SetMenuWidth(MenuHandle menu, uint16_t width);
uint16_t GetMenuWidth(MenuHandle menu);
void SetMenuHeight(MenuHandle menu, uint16_t height);
uint16_t GetMenuHeight(MenuHandle menu);
void SetMenuFont(MenuHandle menu, int16_t font, int16_t size);
Boolean IsMenuItemEnabled(MenuHandle menu, int16_t item);
void DisableMenuItem(MenuHandle menu, int16_t item);
// Text in the interface encoding, or UTF-8 after EF BB BF; -1 when it
// cannot be converted.
OSStatus SetMenuTitle(MenuHandle menu, const char *text);
OSStatus SetMenuTitleWithCFString(MenuHandle menu, const struct TeloCFString *string);
OSStatus CopyMenuTitleAsCFString(MenuHandle menu, const struct TeloCFString **out);
// buffer holds kMenuTextBytes; null for a null menu or a failed conversion.
char *GetMenuTitle(MenuHandle menu, char *buffer);
OSStatus SetMenuItemHierarchicalID(MenuHandle menu, int16_t item, int16_t id);
OSStatus GetMenuItemHierarchicalID(MenuHandle menu, int16_t item, int16_t *out);
OSStatus GetIndMenuItemWithCommandID(MenuHandle menu, uint32_t command, uint32_t index, MenuHandle *outMenu,
                                     int16_t *outIndex);
OSStatus HMGetHelpMenu(MenuHandle *outMenu, int16_t *outFirstItem);
void EnableMenuCommand(MenuHandle menu, uint32_t command);

// Navigation services are not offered here.
Boolean NavServicesAvailable(void);
uint32_t NavLibraryVersion(void);
OSStatus NavLoad(void);

} // extern "C"
