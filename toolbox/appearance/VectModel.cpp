// The vector look's drawing model: its box margins are a fixed table, and
// drawing in a window's frame goes through the port's frame mode.
#include "VectModel.h"

#include "DirtyRects.h"
#include "GradientShapes.h"
#include "Offscreen.h"
#include "ThemeState.h"

namespace {

// Looks up the margins of windows and control boxes by element number, and wraps the Quartz fills
// and strokes used for window frames. The drawing works on the current port, qd.thePort. The
// gradient and background fills also report the painted rectangle as dirty, while the strokes only
// pass their arguments on.
struct ShapeRow {
    // Both ends are included in the range.
    uint16_t first, last;
    int16_t left, top, right, bottom;
    // In the order top left, top right, bottom left, bottom right; {6, 6, 0, 0} rounds only the
    // top corners.
    int16_t round[4];
};

// Window types 0 to 9, then the control boxes.
const ShapeRow kWindowRows[] = {
    {0, 0, 1, 24, 1, 1, {6, 6, 0, 0}}, {2, 2, 1, 24, 1, 1, {6, 6, 0, 0}}, {4, 4, 1, 24, 1, 1, {6, 6, 0, 0}},
    {1, 1, 4, 4, 4, 4, {0, 0, 0, 0}},  {3, 3, 4, 4, 4, 4, {0, 0, 0, 0}},  {6, 6, 4, 4, 4, 4, {0, 0, 0, 0}},
    {5, 5, 1, 1, 1, 1, {0, 0, 0, 0}},  {7, 7, 1, 1, 1, 1, {0, 0, 0, 0}},  {8, 8, 0, 12, 0, 0, {0, 0, 0, 0}},
    {9, 9, 10, 0, 0, 0, {0, 0, 0, 0}},
};
const ShapeRow kBoxRows[] = {
    {1000, 1000, 3, 3, 3, 3, {0, 0, 0, 0}},
    {1001, 1001, 2, 2, 2, 2, {0, 0, 0, 0}},
    {1002, 1002, 4, 4, 4, 4, {0, 0, 0, 0}},
};
// Chooses the table: 9 is still a window, while 10 is searched among the boxes and finds nothing.
const uint16_t kLastWindowType = 9;

} // namespace

extern "C" {

void TeloMacGetWindowShape(uint16_t element, ThemeWindowShape *out)
{
    if (!out)
        return;
    // Zeroed before the search, so an element in neither table gets no margins and no shadow.
    out->left = out->top = out->right = out->bottom = 0;
    out->shadowH = out->shadowV = 0;
    const bool window = element <= kLastWindowType;
    const ShapeRow *rows = window ? kWindowRows : kBoxRows;
    const size_t count = window ? sizeof kWindowRows / sizeof *kWindowRows : sizeof kBoxRows / sizeof *kBoxRows;
    for (size_t i = 0; i < count; i++) {
        const ShapeRow &row = rows[i];
        if (element < row.first || element > row.last)
            continue;
        out->left = row.left;
        out->top = row.top;
        out->right = row.right;
        out->bottom = row.bottom;
        // Corner radii are written for window types only; for a box those fields keep what the
        // caller had in them.
        if (window) {
            out->roundTopLeft = row.round[0];
            out->roundTopRight = row.round[1];
            out->roundBottomLeft = row.round[2];
            out->roundBottomRight = row.round[3];
        }
        return;
    }
}

// Moves the rectangle by the port's left and top frame margins without resizing it, and returns
// the vertical shift. Margins of 4 and 24 take a top left of (10, 10) to (14, 34). Each call
// shifts again, so apply it once per rectangle.
int16_t QuartzAdjustRectToMargins(Rect *r)
{
    GrafPort *port = qd.thePort;
    if (!port || !r)
        return 0;
    const int16_t dh = port->frameMargins.left, dv = port->frameMargins.top;
    r->left = (int16_t)(r->left + dh);
    r->right = (int16_t)(r->right + dh);
    r->top = (int16_t)(r->top + dv);
    r->bottom = (int16_t)(r->bottom + dv);
    return dv;
}

void QuartzFillRoundTopRectWithGreyGradient(uint8_t direction, const Rect *r, float radius, float grey1,
                                            float grey2)
{
    GrafPort *port = qd.thePort;
    if (!port || !r)
        return;
    // The earlier flag is kept and put back, so a call made while system drawing is already on
    // does not switch it off.
    const uint8_t previous = TeloSetSystemDrawFlag(port, 1);
    QuartzFillShapeWithGreyGradient(direction, r, radius, grey1, grey2);
    TeloAddDirtyRect(r->left, r->top, r->right, r->bottom);
    TeloSetSystemDrawFlag(port, previous);
}

void TeloMacEraseWindowBackground(const Rect *r)
{
    if (!r || !qd.thePort)
        return;
    // The grey is chosen at each call, so a change of dark mode shows at the next erase.
    QuartzPaintRectUniformGrey(r, TeloIsDarkMode() ? kVectWindowGreyDark : kVectWindowGreyLight);
    TeloAddDirtyRect(r->left, r->top, r->right, r->bottom);
}

void QuartzStrokeRectWithColor(const Rect *r, uint32_t colour, float width)
{
    QuartzFrameRectWithColor(r, colour, width, 0);
}

void QuartzStrokeRectWithGrey(const Rect *r, float width, float grey)
{
    // The zero comes before the grey here but last in the colour call, so the two argument lists
    // are not interchangeable.
    QuartzFrameRectWithGrey(r, width, 0, grey);
}

} // extern "C"
