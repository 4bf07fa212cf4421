// Box margins, resize margins and window shapes of the current theme.
#include "SkinFrames.h"

#include "Appearance.h"
#include "Collections.h"
#include "ThemeState.h"
#include "VectModel.h"
#include "WindowSettings.h"
#include "Windows.h"
#include "WinterSysCompositor.h"
#include "WinterSysWindowShape.h"

#include <cstring>

namespace {

const CollectionTag kShapeTag = TELO_FOURCC('t', 'w', 's', 'h');

enum {
    kAttrResizable = 0x0001,
    kAttrCollapsed = 0x0100,
    kFirstWindowWithoutBorder = 3,
    kWideBand = 3,
    kNarrowBand = 1,
    kNarrowBelow = 30, // content coordinates up to 29 get a 1-pixel band
};

// The rows of kBuiltIn fill these fields by position, so the order here must match theirs.
struct BuiltInShape {
    uint16_t element;
    int16_t top, left, bottom, right, shadowH, shadowV;
};

// Elements a theme does not draw: effective margins, shadow included.
const BuiltInShape kBuiltIn[] = {
    {0, 24, 4, 4, 4, 0, 0},   {1, 4, 4, 5, 5, 1, 1},   {2, 24, 4, 4, 4, 0, 0},   {3, 4, 4, 5, 5, 1, 1},
    {4, 24, 4, 4, 4, 0, 0},   {5, 1, 1, 1, 1, 0, 0},   {6, 4, 4, 5, 5, 1, 1},    {7, 1, 1, 2, 2, 1, 1},
    {8, 12, 1, 2, 2, 1, 1},   {9, 1, 10, 2, 2, 1, 1},  {1000, 3, 3, 3, 3, 0, 0}, {1001, 2, 2, 2, 2, 0, 0},
    {1002, 1, 1, 1, 1, 0, 0},
};

// A positive horizontal shadow widens the right margin, any other the left
// by its size; likewise vertically with the bottom and the top.
void AddShadow(ThemeWindowShape &s)
{
    // The sign tells which side the shadow falls on: shadowH 1 turns a right margin of 4 into 5,
    // and -2 turns a left margin of 4 into 6. Zero takes the else branch and changes nothing.
    if (s.shadowH > 0)
        s.right = (int16_t)(s.right + s.shadowH);
    else
        s.left = (int16_t)(s.left - s.shadowH);
    if (s.shadowV > 0)
        s.bottom = (int16_t)(s.bottom + s.shadowV);
    else
        s.top = (int16_t)(s.top - s.shadowV);
}

// The vector look answers alone when it is on; otherwise the theme's item is tried, then the
// built-in table. A skinned element found in neither comes back as all zeros.
void Shape(uint16_t element, ThemeWindowShape *out)
{
    memset(out, 0, sizeof *out);
    if (TeloThemeDrawByHand()) {
        TeloMacGetWindowShape(element, out);
        AddShadow(*out);
        return;
    }
    Collection theme = TeloCurrentTheme();
    int32_t size = sizeof *out;
    if (theme && GetCollectionItem(theme, kShapeTag, element, &size, out) == noErr && size == sizeof *out) {
        AddShadow(*out);
        return;
    }
    // A failed or wrongly sized lookup may have filled part of the record, so it is cleared again.
    // The table's margins already include the shadow, so AddShadow must not run on them.
    memset(out, 0, sizeof *out);
    for (const BuiltInShape &b : kBuiltIn)
        if (b.element == element) {
            out->top = b.top;
            out->left = b.left;
            out->bottom = b.bottom;
            out->right = b.right;
            out->shadowH = b.shadowH;
            out->shadowV = b.shadowV;
        }
}

int16_t Smaller(int16_t a, int16_t b) { return a < b ? a : b; }

} // namespace

extern "C" {

void TeloGetWindowShape(uint16_t element, ThemeWindowShape *out)
{
    if (out)
        Shape(element, out);
}

void TeloGetBoxMargins(uint16_t element, Boolean withBorder, Rect *outMargins)
{
    if (!outMargins)
        return;
    ThemeWindowShape s;
    Shape(element, &s);
    *outMargins = Rect{s.top, s.left, s.bottom, s.right};
    if (withBorder && element < kFirstWindowWithoutBorder) {
        const int16_t b = TeloWindowsGetBorderWidth();
        outMargins->top = (int16_t)(outMargins->top + b);
        outMargins->left = (int16_t)(outMargins->left + b);
        outMargins->bottom = (int16_t)(outMargins->bottom + b);
        outMargins->right = (int16_t)(outMargins->right + b);
    }
}

uint16_t TeloPtInMargeFenetre(Point pt, uint16_t type, uint32_t attributes, const Rect *contRect)
{
    // One comparison covers both bits: 0x0001 passes, while 0x0101 (collapsed) and 0x0000 (not
    // resizable) do not.
    if (!contRect || (attributes & (kAttrResizable | kAttrCollapsed)) != kAttrResizable)
        return 0;
    Rect m;
    TeloGetBoxMargins(type, true, &m);
    // The thinner of two opposite margins sets the band for both edges, so a deep top margin does
    // not become a deep resize band: 24 and 4 give 4.
    int16_t across = Smaller(m.left, m.right), down = Smaller(m.top, m.bottom);
    const int16_t leastAcross = contRect->right >= kNarrowBelow ? kWideBand : kNarrowBand;
    const int16_t leastDown = contRect->bottom >= kNarrowBelow ? kWideBand : kNarrowBand;
    // The minimum can carry the band into the content: with margins of 1 and a band of 3, the two
    // outermost content pixels also count as the edge.
    if (across < leastAcross)
        across = leastAcross;
    if (down < leastDown)
        down = leastDown;
    const Rect s = {(int16_t)(contRect->top - m.top), (int16_t)(contRect->left - m.left),
                    (int16_t)(contRect->bottom + m.bottom), (int16_t)(contRect->right + m.right)};
    if (pt.h < s.left || pt.h >= s.right || pt.v < s.top || pt.v >= s.bottom)
        return 0;
    // The four tests are independent, so bits add up at a corner. With content {0, 0, 100, 200}
    // and margins {24, 4, 4, 4}, the frame is {-24, -4, 104, 204}, and a point at h -2, v -22
    // gives 1 + 2 = 3.
    uint16_t edges = 0;
    if (pt.h < s.left + across)
        edges |= 1;
    if (pt.v < s.top + down)
        edges |= 2;
    if (pt.h >= s.right - across)
        edges |= 4;
    if (pt.v >= s.bottom - down)
        edges |= 8;
    return edges;
}

void TeloCalculateThemeWindowPhysicalRegion(WindowRecord *window, const Rect *strucRect, Boolean setFrame)
{
    if (!window || !strucRect)
        return;
    ThemeWindowShape s;
    Shape(window->themeWindowType, &s);
    // The shape is relative to the structure's own top left corner, so only the size of strucRect
    // matters here; its global position is used for the frame below.
    Rect r = {0, 0, (int16_t)(strucRect->bottom - strucRect->top), (int16_t)(strucRect->right - strucRect->left)};
    // The shadow lies outside the shape.
    if (s.shadowH > 0)
        r.right = (int16_t)(r.right - s.shadowH);
    else
        r.left = (int16_t)(r.left - s.shadowH);
    if (s.shadowV > 0)
        r.bottom = (int16_t)(r.bottom - s.shadowV);
    else
        r.top = (int16_t)(r.top - s.shadowV);
    // The record is handed over as a plain run of int16_t values, so the order of its fields
    // matters to the platform. The assertion catches a record that is too short, not one whose
    // fields have moved.
    static_assert(sizeof s >= kWinterShapeParameterCount * sizeof(int16_t), "the platform reads nine values");
    SystemDependantSetWindowShape(window, &r, (const int16_t *)&s);
    if (setFrame) {
        Rect out;
        SystemDependantSetWindowFrame(window, window->platformWindow, strucRect->left, strucRect->top,
                                      (int16_t)(strucRect->right - strucRect->left),
                                      (int16_t)(strucRect->bottom - strucRect->top), 0, &out);
    }
}

} // extern "C"
