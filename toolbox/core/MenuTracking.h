// Menus on the single X11 window: each open menu is tracked in a menu pane
// (a window of its own, kept in WindowPaneList) by the mouse and the
// keyboard, and every title and item carries a keyboard letter, from the
// menu's 'wmnu' resource or assigned here, so that Alt plus a letter opens
// a menu and a letter chooses an item. Tracking runs nested event loops on
// the main thread; its state is process-wide and reset at each start.
#pragma once

#include "Menus.h"
#include "Windows.h"

extern "C" {

// Pane window classes: a bar menu opened by the selection's click (10) or
// moved to from another title (13), a submenu (11), a pop-up menu and its
// submenus (12).
enum {
    kMenuPaneBarClass = 10,
    kMenuPaneSubmenuClass = 11,
    kMenuPanePopUpClass = 12,
    kMenuPaneMovedToClass = 13
};
// Window kind of a menu pane.
enum { kMenuPaneWindowKind = 6 };
// The window definition variant a pane is made with: the pop-up frame, a
// plain border without a title strip, so a submenu's first item sits level
// with its parent item.
enum { kMenuPaneProcID = 6 };
// The contextual edit menu over dialog text fields.
enum { kContextualEditMenuID = -2867 };
// Submenu delay without a theme value, in ticks.
enum { kDefaultSubmenuDelay = 25 };

// Tracking.
// Tracks one menu, in a pane at *paneRect (global), from the real mouse
// position; *startPoint is not read. *result receives (menu id << 16) +
// item, or 0. Returns the bar menu the user moved to (the caller tracks it
// next), or null when the tracking ended or the menus were closed.
MenuHandle TeloMenuSelectWindows(MenuHandle menu, const Rect *paneRect, const Point *startPoint, int32_t *result,
                                 uint8_t popUp, uint8_t first);
// Every open tracking loop ends on its next turn.
void TeloWindowsFermeMenus(void);
// Non-zero while a menu is tracked.
Boolean TeloIsInMenu(void);
// The submenu delay of the current theme, in ticks.
int16_t TeloGetSubmenuDelay(void);

// Menu panes.
WindowPtr TeloNewMenuPaneWindow(const Rect *bounds, int16_t procID, uint32_t windowClass);
void TeloCloseMenuPaneWindow(WindowPtr window);
// Union of the global frames of the open panes; empty when none.
void TeloGetMenuPaneBoundRect(Rect *rect);

// Keyboard letters.
Boolean TeloIsActiveMenuItem(MenuHandle menu, int16_t item);
// allItems: every item is automatic; lastResort: a fifth pass gives the
// first free letter or digit, appended to the text when absent from it.
void TeloSetMenuAutoShortcuts(Boolean allItems, Boolean lastResort);
void TeloInitRaccMenu(MenuHandle menu, int16_t id);
// Item 0 is the title.
Boolean TeloFixeRaccourciMenu(MenuHandle menu, int16_t item, char c);
// The first menu of the bar (no submenu) whose title letter is c & 0xDF.
Boolean TeloRechercheRaccourciMenuBar(char c, Rect *titleRect);

// The contextual Cut/Copy/Paste/Clear/Select All menu over a dialog at a
// global point; true when an item was chosen and performed.
Boolean GereMenuCutCopyPaste(WindowPtr dialog, Point where);

// The Menu Manager's hooks: called while a menu is up, and before a menu
// is drawn with its pane's global rectangle. Null for none.
typedef void (*TeloMenuHookProc)(void);
typedef int32_t (*TeloMBarHookProc)(Rect *menuRect);
extern TeloMenuHookProc MenuHook;
extern TeloMBarHookProc MBarHook;

} // extern "C"
