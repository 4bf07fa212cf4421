// A least window definition procedure until the Appearance layer draws
// frames: each window type gets fixed frame margins (a title bar on top,
// or at the side for side utility windows, and a one-pixel border), the
// classic boxes sit at fixed places in the title bar, and nothing of the
// frame is drawn. Hit codes and regions follow those margins. Weak, so the
// Appearance layer's definitions replace these at link time. Main thread.
#include "WindowDefinitionProvisional.h"

#include "Windows.h"
#include "WinterSysStubs.h"

#define PROVISIONAL extern "C" __attribute__((weak))

// Theme window types and attributes.
enum {
    kTypeDocument = 0,
    kTypeDialog = 1,
    kTypeMovableDialog = 2,
    kTypeAlert = 3,
    kTypePlainDialog = 5,
    kTypeShadowDialog = 6,
    kTypePopup = 7,
    kTypeUtility = 8,
    kTypeUtilitySide = 9
};

enum {
    kAttrGrow = 0x0001,
    kAttrZoom = 0x0018,
    kAttrCloseBox = 0x0020,
    kAttrCollapseBox = 0x0040,
    kAttrTitle = 0x0080,
    kAttrDocumentExtra = 0x0800
};

enum {
    kTitleBarHeight = 22,
    kUtilityBarHeight = 16,
    kBorder = 1,
    kBoxSize = 12,
    kBoxInset = 6,
    kBoxStep = 18,
    kGrowBoxSize = 15
};

static Rect Margins(uint32_t type)
{
    switch (type) {
    case kTypeDocument:
    case kTypeMovableDialog:
        return Rect{kTitleBarHeight, kBorder, kBorder, kBorder};
    case kTypeUtility:
        return Rect{kUtilityBarHeight, kBorder, kBorder, kBorder};
    case kTypeUtilitySide:
        return Rect{kBorder, kUtilityBarHeight, kBorder, kBorder};
    case kTypePopup:
        return Rect{0, 0, 0, 0};
    default:
        return Rect{kBorder, kBorder, kBorder, kBorder};
    }
}

static void InitAttributes(WindowRecord *w)
{
    uint16_t id = w->procID;
    bool dialog = w->windowKind == kDialogWindowKind;
    int16_t dialogAware = dialog ? 1 : 15;
    if (w->goAwayFlag)
        w->attributes |= kAttrCloseBox;
    switch (id) {
    case 0:
        w->themeWindowType = kTypeDocument;
        w->attributes |= kAttrGrow | kAttrTitle | kAttrDocumentExtra;
        w->backBrush = dialogAware;
        return;
    case 8:
        w->themeWindowType = kTypeDocument;
        w->attributes |= kAttrGrow | kAttrZoom | kAttrTitle | kAttrDocumentExtra;
        w->backBrush = dialogAware;
        return;
    case 1:
        w->themeWindowType = kTypeDialog;
        w->attributes |= kAttrTitle;
        w->backBrush = 1;
        return;
    case 2:
        w->themeWindowType = kTypePlainDialog;
        w->backBrush = 1;
        return;
    case 3:
        w->themeWindowType = kTypeShadowDialog;
        w->backBrush = 1;
        return;
    case 4:
        w->themeWindowType = kTypeDocument;
        w->attributes |= kAttrTitle;
        w->backBrush = dialogAware;
        return;
    case 5:
        w->themeWindowType = kTypeMovableDialog;
        w->attributes |= kAttrTitle;
        w->backBrush = 5;
        return;
    case 6:
        w->themeWindowType = kTypePopup;
        w->backBrush = 103;
        return;
    case 7:
        w->themeWindowType = kTypeAlert;
        w->backBrush = 3;
        return;
    case 12:
        w->themeWindowType = kTypeDocument;
        w->attributes |= kAttrZoom | kAttrTitle;
        w->backBrush = dialogAware;
        return;
    case 16:
        w->themeWindowType = kTypeDocument;
        w->attributes |= kAttrTitle;
        w->backBrush = 15;
        return;
    case 20:
        w->themeWindowType = kTypeDialog;
        w->backBrush = 103;
        return;
    default:
        break;
    }
    if (id >= 1057 && id <= 1087 && (id & 1)) {
        w->themeWindowType = (id & 16) ? kTypeUtilitySide : kTypeUtility;
        w->attributes |= kAttrTitle;
        if (id & 2)
            w->attributes |= kAttrGrow | kAttrTitle;
        if (id & 4)
            w->attributes |= 0x08;
        if (id & 8)
            w->attributes |= 0x10;
        w->backBrush = 7;
    }
}

static void CalcRegions(WindowRecord *w)
{
    Rect m = Margins(w->themeWindowType);
    w->port.frameMargins = m;
    RectRgn(w->contRgn, &w->port.portRect);
    Rect s;
    s.left = (int16_t)(w->port.globalPosition.h - m.left);
    s.top = (int16_t)(w->port.globalPosition.v - m.top);
    s.right = (int16_t)(w->port.globalPosition.h + w->port.portRect.right - w->port.portRect.left + m.right);
    s.bottom = (int16_t)(w->port.globalPosition.v + w->port.portRect.bottom - w->port.portRect.top + m.bottom);
    RectRgn(w->strucRgn, &s);
}

// A box of the title bar, which spans local v from -barHeight to 0.
static bool InBox(int32_t h, int32_t v, int32_t left, int32_t barHeight)
{
    int32_t top = -barHeight + (barHeight - kBoxSize) / 2;
    return h >= left && h < left + kBoxSize && v >= top && v < top + kBoxSize;
}

static int32_t Hit(WindowRecord *w, Point global)
{
    if (!w->visible || !w->strucRgn || !PtInRgn(global, w->strucRgn))
        return wNoHit;
    int32_t h = global.h - w->port.globalPosition.h;
    int32_t v = global.v - w->port.globalPosition.v;
    int32_t width = w->port.portRect.right - w->port.portRect.left;
    int32_t height = w->port.portRect.bottom - w->port.portRect.top;
    Rect m = w->port.frameMargins;
    if (h >= 0 && h < width && v >= 0 && v < height) {
        if ((w->attributes & kAttrGrow) && h >= width - kGrowBoxSize && v >= height - kGrowBoxSize)
            return wInGrow;
        return wInContent;
    }
    if (m.left > kBorder && h < 0 && v >= 0 && v < height) {
        // A title bar down the left side: its boxes run from the top.
        if ((w->attributes & kAttrCloseBox) && InBox(v, h, kBoxInset, m.left))
            return wInGoAway;
        if ((w->attributes & kAttrZoom) && InBox(v, h, height - kBoxInset - kBoxSize, m.left))
            return (w->attributes & kWindowAttrZoomed) ? wInZoomIn : wInZoomOut;
        return wInDrag;
    }
    if (m.top <= kBorder || v >= 0 || h < 0 || h >= width)
        return wNoHit;
    if ((w->attributes & kAttrCloseBox) && InBox(h, v, kBoxInset, m.top))
        return wInGoAway;
    if ((w->attributes & kAttrZoom) && InBox(h, v, width - kBoxInset - kBoxSize, m.top))
        return (w->attributes & kWindowAttrZoomed) ? wInZoomIn : wInZoomOut;
    if ((w->attributes & kAttrCollapseBox) && InBox(h, v, width - kBoxInset - kBoxSize - kBoxStep, m.top))
        return wInCollapseBox;
    return wInDrag;
}

PROVISIONAL int32_t TeloWindowProc(int16_t, WindowRecord *w, int16_t message, intptr_t parameter)
{
    if (!w)
        return 0;
    switch (message) {
    case kWindowHitMsg: {
        Point pt;
        pt.v = (int16_t)((uint32_t)parameter >> 16);
        pt.h = (int16_t)(parameter & 0xFFFF);
        return Hit(w, pt);
    }
    case kWindowCalcRgnsMsg:
        if (w->contRgn && w->strucRgn)
            CalcRegions(w);
        return 0;
    case kWindowNewMsg:
        w->attributes = 0;
        InitAttributes(w);
        return 1;
    case kWindowGrowMsg:
        if (const Rect *r = (const Rect *)parameter) {
            Rect m = Margins(w->themeWindowType);
            Rect ghost = {(int16_t)(r->top - m.top), (int16_t)(r->left - m.left), (int16_t)(r->bottom + m.bottom),
                          (int16_t)(r->right + m.right)};
            SystemDependantSetGrowGhost(&ghost);
        }
        return 0;
    default:
        return 0;
    }
}

PROVISIONAL void TeloProcessNullEvent(EventRecord *) {}
PROVISIONAL void TeloProcessUnderMouse(int16_t, WindowRecord *, void *, int16_t) {}

PROVISIONAL int32_t TeloPtInMargeFenetre(Point local, uint32_t, uint32_t, const Rect *portRect)
{
    if (!portRect)
        return 0;
    int32_t edges = 0;
    if (local.h < portRect->left)
        edges |= 1;
    if (local.v < portRect->top)
        edges |= 2;
    if (local.h >= portRect->right)
        edges |= 4;
    if (local.v >= portRect->bottom)
        edges |= 8;
    return edges;
}

PROVISIONAL void TeloGetBoxMargins(uint32_t themeWindowType, uint32_t, Rect *margins)
{
    if (margins)
        *margins = Margins(themeWindowType);
}

PROVISIONAL void TeloCalculateThemeWindowPhysicalRegion(WindowRecord *, const Rect *, int32_t) {}
PROVISIONAL void TeloSetDeferredShow(WindowRecord *, Boolean) {}
