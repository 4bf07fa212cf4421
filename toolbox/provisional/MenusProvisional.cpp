// Least forms of the menu definition, the menu bar, image
// decoding and theme window calls; weak, so the real modules replace them.
#include "MenusProvisional.h"

#include "Appearance.h"
#include "Memory.h"
#include "MenuItems.h"
#include "PhysicalWindows.h"
#include "WindowDefinitionProvisional.h"

#include <cstring>

#define PROVISIONAL __attribute__((weak))

namespace {

const int16_t kAdvancePerByte = 7;
const int16_t kItemExtra = 22;
const int16_t kItemHeight = 18;
const int16_t kFontMarkWidth = 32;
const int16_t kTitleExtra = 16;

} // namespace

extern "C" {

PROVISIONAL void TeloCalculeAireItem(MenuHandle menu, int16_t n)
{
    MenuItemRec *item = telo_localise_item_menu(menu, n);
    if (!item)
        return;
    if (!item->text || !item->text[0]) {
        item->width = item->height = 0;
        return;
    }
    int16_t width = (int16_t)(strlen(item->text) * kAdvancePerByte + kItemExtra);
    int16_t height = kItemHeight;
    if (item->image && item->image->offscreen) {
        const Rect &r = item->image->offscreen->portRect;
        width = (int16_t)(width + r.right - r.left);
        if (r.bottom - r.top > height)
            height = (int16_t)(r.bottom - r.top);
    } else if (item->icon) {
        int16_t w, h;
        TeloGetItemIconSize(item->icon, &w, &h);
        width = (int16_t)(width + w);
        if (h > height)
            height = h;
    }
    if (item->cmdKey && item->cmdKey != kMenuHierarchicalKey)
        width = (int16_t)(width + 5 * kAdvancePerByte);
    if (item->fontMark) {
        width = (int16_t)(width + kFontMarkWidth);
        height = (int16_t)(height + 4);
    }
    if ((*menu)->addDrawProc) {
        Rect r = {0, 0, height, width};
        width = (int16_t)(width + (*menu)->addDrawProc(menu, -1, &r));
    }
    item->width = width;
    item->height = height;
}

PROVISIONAL void TeloVectMenuPane(int16_t message, MenuHandle menu, Rect *, Point, int16_t *)
{
    if (message != mSizeMsg || !menu || !*menu)
        return;
    int16_t n = 1, width = 0, y = 0;
    for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next, n++) {
        TeloCalculeAireItem(menu, n);
        if (item->width > width)
            width = item->width;
    }
    for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next) {
        item->itemRect = {y, 0, (int16_t)(y + item->height), width};
        y = (int16_t)(y + item->height);
    }
    (*menu)->menuWidth = (uint16_t)width;
    (*menu)->menuHeight = (uint16_t)((*menu)->firstItem ? y + 4 : 4);
}

PROVISIONAL Offscreen *OffscreenDuplicateAtScale(Offscreen *off, int16_t n)
{
    if (!off || n < 1)
        return nullptr;
    Rect physical;
    uint8_t *pixels = nullptr;
    uint32_t rowBytes = 0;
    OffscreenGetInfo(off, nullptr, &pixels, &rowBytes, nullptr, nullptr, nullptr, nullptr, &physical);
    if (!pixels)
        return nullptr;
    int32_t w = physical.right - physical.left, h = physical.bottom - physical.top;
    int32_t scale = TeloPortPixelScale(off) * n;
    Rect logical = {0, 0, (int16_t)((h + scale - 1) / scale), (int16_t)((w + scale - 1) / scale)};
    Offscreen *dup = TeloCreatePortOffscreenScaled(logical.right, logical.bottom, 32, (int16_t)scale);
    if (!dup)
        return nullptr;
    OffscreenCreateAlpha(dup);
    uint8_t *to = nullptr;
    uint32_t toRowBytes = 0;
    Rect toPhysical;
    OffscreenGetInfo(dup, nullptr, &to, &toRowBytes, nullptr, nullptr, nullptr, nullptr, &toPhysical);
    if (!to) {
        TeloClosePortOffscreen(dup);
        return nullptr;
    }
    int32_t rows = h < toPhysical.bottom - toPhysical.top ? h : toPhysical.bottom - toPhysical.top;
    uint32_t bytes = rowBytes < toRowBytes ? rowBytes : toRowBytes;
    for (int32_t y = 0; y < rows; y++)
        memcpy(to + (size_t)y * toRowBytes, pixels + (size_t)y * rowBytes, bytes);
    return dup;
}

PROVISIONAL OSStatus SetThemeWindowBackground(WindowRecord *window, int16_t brush, Boolean update)
{
    if (!window)
        return -50;
    window->backBrush = brush;
    if (update && window->updateRgn)
        RectRgn(window->updateRgn, &window->port.portRect);
    return 0;
}

PROVISIONAL void TeloGetDefaultWindowClassEffect(int16_t, TeloWindowClassEffect *effect)
{
    if (effect)
        memset(effect, 0, sizeof *effect);
}

PROVISIONAL void TeloSetWindowTranslucentRatio(WindowRecord *window, uint16_t ratio)
{
    if (window)
        window->transparency = ratio;
}

PROVISIONAL void TeloSetWindowBlurRadius(WindowRecord *window, uint16_t radius)
{
    if (window)
        window->blurBehind = radius;
}

PROVISIONAL OSStatus GetThemeWindowRegion(uint32_t kind, const Rect *rect, uint32_t, const void *, uint32_t attributes,
                                          uint16_t code, RgnHandle region)
{
    if (!rect || !region)
        return -50;
    Rect r = *rect;
    if (code == 32) {
        Rect m;
        TeloGetBoxMargins(kind, attributes, &m);
        r.top = (int16_t)(r.top - m.top);
        r.left = (int16_t)(r.left - m.left);
        r.bottom = (int16_t)(r.bottom + m.bottom);
        r.right = (int16_t)(r.right + m.right);
    } else if (code != 33) {
        SetEmptyRgn(region);
        return 0;
    }
    RectRgn(region, &r);
    return 0;
}

} // extern "C"
