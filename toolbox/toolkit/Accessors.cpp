// Accessors over the window and menu records. Region and rectangle calls
// run with the window as the current port and give the previous port back.
#include "Accessors.h"

#include "MenuItems.h"
#include "Regions.h"
#include "StringObjects.h"
#include "WinterSysStubs.h"

#include <cstring>

namespace {

// The theme background brush a class gets; 0 leaves the background as it is.
int16_t ClassBrush(WindowRecord *w, uint32_t windowClass)
{
    switch (windowClass) {
    case 10: case 11: case 12: case 13:
        return 103;
    case kAlertWindowClass: case kMovableAlertWindowClass:
        return 3;
    case kModalWindowClass:
        return 1;
    case kMovableModalWindowClass:
        return 5;
    case kFloatingWindowClass:
        return 7;
    case kDocumentWindowClass:
        // The choice depends on windowKind, so a dialog must have its kind set before its class;
        // it then shares the modal windows' brush.
        return w->windowKind == kDialogWindowKind ? 1 : 15;
    default:
        return 0;
    }
}

// The invalidation calls act on the current port, so the window's port is made current around the
// call and the saved one is put back. A null window gives -50 and the call does not run; otherwise
// the result is 0.
template <typename Call> OSStatus InWindowPort(WindowRecord *w, Call call)
{
    if (!w)
        return -50;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort((GrafPtr)&w->port);
    call();
    _SetPort(saved);
    return 0;
}

} // namespace

extern "C" {

OSStatus SetWindowClass(WindowRecord *w, uint32_t windowClass)
{
    if (!w)
        return -50;
    SystemDependantSetWindowClass(w->platformWindow, (int32_t)windowClass);
    // Kept before the field is overwritten, because the stacking step at the end compares the old
    // class with the new one.
    uint32_t old = w->windowClass;
    w->windowClass = windowClass;
    TeloWindowClassEffect effect;
    TeloGetDefaultWindowClassEffect((int16_t)windowClass, &effect);
    w->classEffect.openEffect = effect.openEffect;
    w->classEffect.openDuration = effect.openDuration;
    w->classEffect.closeEffect = effect.closeEffect;
    w->classEffect.closeDuration = effect.closeDuration;
    TeloSetWindowTranslucentRatio(w, effect.translucency);
    TeloSetWindowBlurRadius(w, effect.blurRadius);
    TeloGetDefaultWindowClassShadow((int16_t)windowClass, &w->classShadow);
    if (int16_t brush = ClassBrush(w, windowClass))
        SetThemeWindowBackground(w, brush, false);
    // Stacking follows the class number: going from 10 to 13 sends the window behind the others,
    // going from 13 to 10 brings it to the front, and an unchanged class leaves the order alone.
    if (telo_existe_fen(w)) {
        if (windowClass > old)
            SendBehind(w, nullptr);
        else if (windowClass < old)
            BringToFront(w);
    }
    return 0;
}

OSStatus GetWindowClass(WindowRecord *w, uint32_t *out)
{
    // With a null window the result is still 0 and *out keeps the caller's value, so set it
    // beforehand.
    if (w && out)
        *out = w->windowClass;
    return 0;
}

WindowRecord *FrontNonFloatingWindow(void)
{
    // The list runs from front to back, so the first match is the frontmost. Hidden windows,
    // floating ones and those with class 0 are passed over.
    for (WindowRecord *p = WindowList; p; p = p->nextWindow)
        if (p->visible && p->windowClass != kFloatingWindowClass && p->windowClass != 0)
            return p;
    return nullptr;
}

// This cast and the one below are inverses and rely on the port lying at the very start of
// WindowRecord; a null pointer stays null.
GrafPtr GetWindowPort(WindowRecord *w) { return (GrafPtr)w; }
WindowRecord *GetWindowFromPort(GrafPtr port) { return (WindowRecord *)port; }
WindowRecord *_GetNextWindow(WindowRecord *w) { return w ? w->nextWindow : nullptr; }

WindowRecord *GetPreviousWindow(WindowRecord *w)
{
    // The list is linked forwards only, so the predecessor is found by walking it. The test on w
    // matters: the last window's nextWindow is null, and a null argument would otherwise match it.
    for (WindowRecord *p = WindowList; p; p = p->nextWindow)
        if (p->nextWindow == w && w)
            return p;
    return nullptr;
}

Boolean _IsWindowVisible(WindowRecord *w) { return w ? w->visible : 0; }
Boolean IsWindowHilited(WindowRecord *w) { return w ? w->hilited : 0; }
int16_t GetWindowKind(WindowRecord *w) { return w ? (int16_t)w->windowKind : 0; }

void SetWindowKind(WindowRecord *w, int16_t kind)
{
    if (w)
        w->windowKind = (uint16_t)kind;
}

OSStatus InvalWindowRgn(WindowRecord *w, RgnHandle r) { return InWindowPort(w, [&] { InvalRgn(r); }); }
OSStatus ValidWindowRgn(WindowRecord *w, RgnHandle r) { return InWindowPort(w, [&] { ValidRgn(r); }); }
OSStatus InvalWindowRect(WindowRecord *w, const Rect *r) { return InWindowPort(w, [&] { InvalRect(r); }); }
OSStatus ValidWindowRect(WindowRecord *w, const Rect *r) { return InWindowPort(w, [&] { ValidRect(r); }); }

OSStatus GetWindowRegion(WindowRecord *w, uint16_t code, RgnHandle region)
{
    if (!w || !region)
        return -50;
    // The region is computed from portRect, in the window's local coordinates. On an error it is
    // returned without the shift below.
    OSStatus err = GetThemeWindowRegion(w->themeWindowType, &w->port.portRect, w->hilited, nullptr, w->attributes,
                                        code, region);
    if (err)
        return err;
    // Subtracting the portRect origin allows for a scrolled port: with globalPosition.h 100 and
    // portRect.left 20 the region moves by 80.
    _OffsetRgn(region, (int16_t)(w->port.globalPosition.h - w->port.portRect.left),
              (int16_t)(w->port.globalPosition.v - w->port.portRect.top));
    return 0;
}

WindowRecord *TeloGetTeloWindowFromHwnd(void *handle)
{
    // Only windows linked in WindowList can be found, so a record outside the list gives null even
    // if its platform window exists.
    for (WindowRecord *p = WindowList; p; p = p->nextWindow)
        if (p->platformWindow == handle)
            return p;
    return nullptr;
}

OSStatus TransitionWindow(WindowRecord *, uint32_t, uint32_t, const Rect *) { return 0; }

// A handle is a pointer to a pointer, and either level may be null; the menu accessors here test
// both before touching the record.
int16_t GetMenuID(MenuHandle menu) { return menu && *menu ? (*menu)->menuID : 0; }

void SetMenuWidth(MenuHandle menu, uint16_t width)
{
    if (menu && *menu)
        (*menu)->menuWidth = width;
}

uint16_t GetMenuWidth(MenuHandle menu) { return menu && *menu ? (*menu)->menuWidth : 0; }

void SetMenuHeight(MenuHandle menu, uint16_t height)
{
    if (menu && *menu)
        (*menu)->menuHeight = height;
}

uint16_t GetMenuHeight(MenuHandle menu) { return menu && *menu ? (*menu)->menuHeight : 0; }

void SetMenuFont(MenuHandle menu, int16_t font, int16_t size)
{
    if (menu && *menu) {
        (*menu)->font = font;
        (*menu)->size = size;
    }
}

Boolean IsMenuItemEnabled(MenuHandle menu, int16_t item)
{
    if (!menu || !*menu)
        return 0;
    // Item 0 stands for the menu as a whole, held in bit 0 of enableFlags.
    if (item == 0)
        return (*menu)->enableFlags & 1;
    // Each item has its own flag, reported even when the menu as a whole is disabled; an item that
    // does not exist counts as disabled.
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    return it ? it->enabled : 0;
}

void DisableMenuItem(MenuHandle menu, int16_t item)
{
    if (!menu || !*menu)
        return;
    // Clearing bit 0 disables the menu and leaves the items' own flags as they were, so their
    // states are not lost.
    if (item == 0) {
        (*menu)->enableFlags &= ~1u;
        return;
    }
    if (MenuItemRec *it = telo_localise_item_menu(menu, item))
        it->enabled = 0;
}

OSStatus SetMenuTitle(MenuHandle menu, const char *text)
{
    char utf8[kMenuTextBytes];
    // Conversion goes through a local buffer, so on failure the old title stays intact. It also
    // comes before the menu test: text that cannot be converted gives -1 even for a null menu.
    // Null text sets an empty title.
    if (!TeloMenuTextToUTF8(text ? text : "", utf8))
        return -1;
    if (menu && *menu)
        strcpy((*menu)->title, utf8);
    return 0;
}

OSStatus SetMenuTitleWithCFString(MenuHandle menu, const TeloCFString *string)
{
    if (!menu || !*menu)
        return -108;
    char utf8[kMenuTextBytes];
    if (TeloMenuStringToUTF8(string, utf8))
        strcpy((*menu)->title, utf8);
    return 0;
}

OSStatus CopyMenuTitleAsCFString(MenuHandle menu, const TeloCFString **out)
{
    if (!menu || !*menu) {
        // The output is cleared on failure, so the caller never sees an unset pointer.
        if (out)
            *out = nullptr;
        return -108;
    }
    if (out)
        *out = CarboniseCreateCFStringFromUTF((*menu)->title);
    return 0;
}

char *GetMenuTitle(MenuHandle menu, char *buffer)
{
    if (!menu || !*menu || !buffer)
        return nullptr;
    // The result is the caller's own buffer, so nothing has to be freed.
    return TeloMenuUTF8ToSystem((*menu)->title, buffer) ? buffer : nullptr;
}

OSStatus SetMenuItemHierarchicalID(MenuHandle menu, int16_t item, int16_t id)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (!it)
        return -50;
    it->submenuID = id;
    return 0;
}

OSStatus GetMenuItemHierarchicalID(MenuHandle menu, int16_t item, int16_t *out)
{
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (!it)
        return -50;
    // A nonzero submenuID wins. Otherwise an item whose cmdKey is kMenuHierarchicalKey carries the
    // submenu's id in its mark: submenuID 0 with mark 12 gives 12. Setting the id to 0 therefore
    // does not detach a submenu named through the mark.
    if (out)
        *out = it->submenuID ? it->submenuID : it->cmdKey == kMenuHierarchicalKey ? it->mark : 0;
    return 0;
}

// This call and the next leave their output parameters untouched, so callers must check the result
// before reading them.
OSStatus GetIndMenuItemWithCommandID(MenuHandle, uint32_t, uint32_t, MenuHandle *, int16_t *) { return -50; }
OSStatus HMGetHelpMenu(MenuHandle *, int16_t *) { return -50; }
void EnableMenuCommand(MenuHandle, uint32_t) {}

// The three answers agree: not available, version 0 and a load that fails, so a caller testing any
// one of them reaches the same conclusion.
Boolean NavServicesAvailable(void) { return 0; }
uint32_t NavLibraryVersion(void) { return 0; }
OSStatus NavLoad(void) { return -50; }

} // extern "C"
