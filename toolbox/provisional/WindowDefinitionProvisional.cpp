// Least frame margins of the window types until the skinned look gives
// them: a title bar on top (or at the side for side utility windows) and a
// one-pixel border; the vector look's table when the theme draws by hand. Weak, so the look's definitions replace these at link
// time. Main thread.
#include "WindowDefinitionProvisional.h"

#include "VectModel.h"
#include "Windows.h"

#include <cstring>

#define PROVISIONAL extern "C" __attribute__((weak))

// Theme window types.
enum {
    kTypeDocument = 0,
    kTypeMovableDialog = 2,
    kTypePopup = 7,
    kTypeUtility = 8,
    kTypeUtilitySide = 9
};

enum { kTitleBarHeight = 22, kUtilityBarHeight = 16, kBorder = 1 };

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
    if (!margins)
        return;
    if (TeloThemeDrawByHand()) {
        // The vector look's own box margins.
        ThemeWindowShape shape;
        memset(&shape, 0, sizeof shape);
        TeloMacGetWindowShape((uint16_t)themeWindowType, &shape);
        *margins = Rect{shape.top, shape.left, shape.bottom, shape.right};
        return;
    }
    *margins = Margins(themeWindowType);
}

PROVISIONAL void TeloCalculateThemeWindowPhysicalRegion(WindowRecord *, const Rect *, int32_t) {}
