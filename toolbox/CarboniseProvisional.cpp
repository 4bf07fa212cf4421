// Weak forms of the accessor calls the application's dialog kit uses, each
// forwarding to the Window, Control and Dialog Managers; the accessor layer
// replaces them.
#include "CarboniseProvisional.h"

#include "Accessors.h"
#include "Appearance.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Resources.h"
#include "WindowTracking.h"

#include <cstring>

// Adapts dialog and window calls to the managers beneath, mostly one call each, with null checks
// and fallback values added where a result is needed. The mark calls go through the same window
// reference value that the RefCon pair sets and reads, so it has to point to a record before a
// mark can be stored. Structure rectangle and title height both come from RegionRect, which
// measures a window region through a temporary one.
#define PROVISIONAL __attribute__((weak))

extern "C" {

// The mark lives in the first 64-bit word of the record the reference
// value points to; small values are not pointers.
PROVISIONAL uint64_t CarboniseGetMagicDialog(DialogPtr dialog)
{
    if (!dialog)
        return 0;
    intptr_t ref = GetWRefCon(dialog);
    // A 32-bit -1 widened without its sign lies above the small-value limit, so it needs a test of
    // its own.
    if ((uintptr_t)ref < 0x10000 || (uintptr_t)ref == 0xFFFFFFFFu)
        return 0;
    return *(const uint64_t *)ref;
}

PROVISIONAL void CarboniseSetMagicDialog(DialogPtr dialog, uint64_t value)
{
    intptr_t ref = dialog ? GetWRefCon(dialog) : 0;
    // Zero stands for a null dialog as well as a reference value that was not set; either way
    // nothing is written.
    if (!ref) {
        TeloErreur("CarboniseSetMagicWindow: Bad forward pointeur");
        return;
    }
    *(uint64_t *)ref = value;
}

PROVISIONAL void CarboniseSetDialogRefCon(DialogPtr dialog, intptr_t refCon) { SetWRefCon(dialog, refCon); }

PROVISIONAL intptr_t CarboniseGetDialogRefCon(DialogPtr dialog) { return GetWRefCon(dialog); }

PROVISIONAL void CarboniseAdapteStaticText(DialogPtr dialog, int16_t id, int16_t font, int16_t size)
{
    (void)dialog;
    (void)id;
    (void)font;
    (void)size;
}

PROVISIONAL void CarboniseSetDialogTextFont(DialogPtr dialog, int16_t font, int16_t size, int16_t face)
{
    if (!dialog)
        return;
    DialogPeek d = (DialogPeek)dialog;
    d->editFont = font;
    d->editSize = size;
    d->editFace = face;
}

PROVISIONAL void CarboniseSetWindowClass(WindowPtr window, uint32_t windowClass)
{
    // Only the field changes. Unlike SetWindowClass, this does not restack the window.
    if (window)
        window->windowClass = windowClass;
}

PROVISIONAL void CarboniseMoveDialog(DialogPtr dialog, int16_t h, int16_t v, Boolean front)
{
    _MoveWindow(dialog, h, v, front);
}

PROVISIONAL void CarboniseSizeDialog(DialogPtr dialog, int16_t width, int16_t height, Boolean update)
{
    // A negative size is passed on as 0, each side on its own.
    SizeWindow(dialog, width < 0 ? 0 : width, height < 0 ? 0 : height, update);
}

// Leaves an all-zero rectangle when there is no window, no memory or no such region, so callers
// can use the result without a status.
static void RegionRect(WindowPtr window, uint16_t code, Rect *out)
{
    *out = Rect{0, 0, 0, 0};
    if (!window)
        return;
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return;
    if (GetWindowRegion(window, code, rgn) == noErr)
        GetRegionBounds(rgn, out);
    DisposeRgn(rgn);
}

PROVISIONAL void CarboniseGetWindowStructRect(WindowPtr window, Rect *out) { RegionRect(window, 32, out); }

PROVISIONAL int16_t CarboniseGetWindowTitleHeight(WindowPtr window)
{
    Rect s, c;
    RegionRect(window, 32, &s);
    RegionRect(window, 33, &c);
    // Code 32 is the structure region and 33 the content region. Tops at 100 and 122 give a height
    // of 22; a null window gives 0 because both rectangles stay zero.
    return (int16_t)(c.top - s.top);
}

PROVISIONAL int16_t CarboniseGetMenuBarHeight(void)
{
    int16_t height = 0;
    // A theme that answers with zero or less is treated like a failed call.
    if (GetThemeMenuBarHeight(&height) != noErr || height <= 0)
        return 32;
    return height;
}

PROVISIONAL void CarboniseGetRectControlItem(DialogPtr dialog, int16_t item, Rect *out)
{
    *out = Rect{0, 0, 0, 0};
    if (dialog)
        TeloGetDialogItemRect(dialog, item, out);
}

PROVISIONAL Boolean CarboniseIsDialogEvent(const EventRecord *event) { return IsDialogEvent(event); }

PROVISIONAL int16_t CarboniseTrackControl(ControlHandle control, Point point, ControlActionProcPtr action)
{
    return HandleControlClick(control, point, 0, action);
}

PROVISIONAL void CarboniseDisplayCloseDialog(DialogPtr dialog) { (void)dialog; }

PROVISIONAL int16_t CarboniseGetNbItemDitl(int16_t id)
{
    Handle h = GetResource(TELO_FOURCC('D', 'I', 'T', 'L'), id);
    // The count takes two bytes, so a shorter resource is reported as missing too.
    if (!h || GetHandleSize(h) < 2) {
        TeloErreur("DITL %d non trouve", id);
        return 0;
    }
    const uint8_t *p = (const uint8_t *)*h;
    // The resource starts with its item count less one, high byte first: 00 04 means 5 items, and
    // FF FF wraps to 0, an empty list.
    return (int16_t)(((p[0] << 8) | p[1]) + 1);
}

PROVISIONAL void CarboniseSetDialogTitle(DialogPtr dialog, const char *text)
{
    if (dialog && text)
        SetWTitle(dialog, text);
}

PROVISIONAL void CarboniseGetDialogTitle(DialogPtr dialog, char *text)
{
    // Emptied first so that a null dialog yields an empty title. No size is passed, so the
    // caller's buffer must hold the longest title.
    text[0] = 0;
    if (dialog)
        GetWTitle(dialog, text);
}

PROVISIONAL int64_t CarboniseGetControlReference(ControlHandle control)
{
    // A result of 0 can also be a stored reference of 0.
    return control ? (*control)->contrlRfCon : 0;
}

PROVISIONAL int16_t CarboniseFindControlDialog(Point point, DialogPtr dialog, ControlHandle *control)
{
    *control = nullptr;
    if (!dialog)
        return 0;
    return FindControl(point, dialog, control);
}

} // extern "C"
