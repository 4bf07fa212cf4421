// Text drawn through a theme's text effect: the caller's drawing procedure
// runs once per entry of the effect, each time in the entry's colour and
// with its rectangle moved by the entry's offsets and clipped to it, so
// that a theme can give captions a shadow or an engraved look.
#include "Appearance.h"
#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "ColorManager.h"
#include "Diagnostics.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "ThemeFile.h"

#include <cstdarg>

namespace {

// How each call form hands its arguments to the drawing procedure; all
// forms carry one rectangle, which the effect moves.
enum CallForm : int16_t {
    kFormTabTitle = 1000,    // (rect, style, direction, depth, colour device, user data)
    kFormButtonLabel = 1001, // (rect, kind, draw info, user data, depth, colour device)
    kFormWindowTitle = 1002, // (rect, state, window type, title data)
    kFormMenuTitle = 1003,   // (rect, depth, colour device, user data)
    kFormMenuItem = 1004,    // (rect, depth, colour device, user data)
    kFormTextBox = 1005,     // (string, wrap, rect, justification)
};

typedef void (*TextBoxProcPtr)(CFStringRef string, Boolean wrap, const Rect *box, int16_t justification);
typedef void (*MenuTextProcPtr)(const Rect *r, int16_t depth, Boolean colorDevice, uintptr_t userData);

struct Arguments {
    const Rect *rect = nullptr;
    uint16_t a = 0, b = 0;
    int16_t depth = 0, justification = 0;
    Boolean colour = false, wrap = false;
    const void *info = nullptr;
    void *user = nullptr;
    CFStringRef string = nullptr;
    uint32_t state = 0;
    uintptr_t data = 0;
};

void Call(int16_t form, void *proc, const Arguments &g, const Rect *moved)
{
    switch (form) {
    case kFormTabTitle:
        ((ThemeTabTitleDrawProcPtr)proc)(moved, g.a, g.b, g.depth, g.colour, g.user);
        break;
    case kFormButtonLabel:
        ((ThemeButtonDrawProcPtr)proc)(moved, g.a, (const ThemeButtonDrawInfo *)g.info, g.user, g.depth, g.colour);
        break;
    case kFormTextBox:
        ((TextBoxProcPtr)proc)(g.string, g.wrap, moved, g.justification);
        break;
    case kFormWindowTitle:
        ((WindowTitleDrawingProcPtr)proc)(moved, g.state, g.a, g.data);
        break;
    case kFormMenuTitle:
    case kFormMenuItem:
        ((MenuTextProcPtr)proc)(moved, g.depth, g.colour, g.data);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" void TeloDrawEffectText(const ThemeTextEffect *effect, int16_t callForm, void *proc, ...)
{
    Arguments g;
    va_list list;
    va_start(list, proc);
    switch (callForm) {
    case kFormTabTitle:
        g.rect = va_arg(list, const Rect *);
        g.a = (uint16_t)va_arg(list, int);
        g.b = (uint16_t)va_arg(list, int);
        g.depth = (int16_t)va_arg(list, int);
        g.colour = (Boolean)va_arg(list, int);
        g.user = va_arg(list, void *);
        break;
    case kFormButtonLabel:
        g.rect = va_arg(list, const Rect *);
        g.a = (uint16_t)va_arg(list, int);
        g.info = va_arg(list, const void *);
        g.user = va_arg(list, void *);
        g.depth = (int16_t)va_arg(list, int);
        g.colour = (Boolean)va_arg(list, int);
        break;
    case kFormTextBox:
        g.string = va_arg(list, CFStringRef);
        g.wrap = (Boolean)va_arg(list, int);
        g.rect = va_arg(list, const Rect *);
        g.justification = (int16_t)va_arg(list, int);
        break;
    case kFormWindowTitle:
        g.rect = va_arg(list, const Rect *);
        g.state = va_arg(list, uint32_t);
        g.a = (uint16_t)va_arg(list, int);
        g.data = va_arg(list, uintptr_t);
        break;
    case kFormMenuTitle:
    case kFormMenuItem:
        g.rect = va_arg(list, const Rect *);
        g.depth = (int16_t)va_arg(list, int);
        g.colour = (Boolean)va_arg(list, int);
        g.data = va_arg(list, uintptr_t);
        break;
    default:
        va_end(list);
        TeloErreur("TeloDrawEffectText : type de vecteur inconnu");
        return;
    }
    va_end(list);
    if (!effect || !proc || !g.rect || effect->count <= 0)
        return;

    RgnHandle saved = NewRgn();
    RgnHandle clip = NewRgn();
    if (!saved || !clip) {
        if (saved)
            DisposeRgn(saved);
        if (clip)
            DisposeRgn(clip);
        return;
    }
    GetClip(saved);
    const int16_t count = effect->count > 5 ? 5 : effect->count;
    for (int16_t i = 0; i < count; i++) {
        const ThemeTextEffectEntry &e = effect->entries[i];
        Rect moved = *g.rect;
        _OffsetRect(&moved, e.horizontal, e.vertical);
        RectRgn(clip, &moved);
        SectRgn(clip, saved, clip);
        SetClip(clip);
        RGBForeColor(&e.colour);
        Call(callForm, proc, g, &moved);
    }
    SetClip(saved);
    DisposeRgn(clip);
    DisposeRgn(saved);
}
