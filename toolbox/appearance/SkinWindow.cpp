// Regions, hit testing and painting of the skinned look's window frames.
// Every region is a rectangle worked out from the type's margins (the
// frame's own shape is SkinFrames' business); the title-bar widgets take
// their size from the theme's pieces, stack from the bar's far end (close,
// zoom, collapse) and leave the window icon at its start.
#include "SkinWindow.h"

#include "BackingScale.h"
#include "Collections.h"
#include "ColorManager.h"
#include "Compositing.h"
#include "CopyBits.h"
#include "DialogPlacement.h"
#include "DirtyRects.h"
#include "FontSettings.h"
#include "Icons.h"
#include "MouseKeys.h"
#include "Offscreen.h"
#include "Shapes.h"
#include "SkinBox.h"
#include "SkinFrames.h"
#include "SkinIconItems.h"
#include "SkinTiles.h"
#include "SkinTracks.h"
#include "SysIcons.h"
#include "TextState.h"
#include "ThemeFile.h"
#include "ThemeState.h"
#include "WindowProc.h"

#include <cstring>

using skin_items::Mask;
using skin_items::Piece;

namespace {

// Each value is tested with a bitwise and. kAttrZoom covers two bits, so either one alone gives
// the window a zoom box.
enum {
    kAttrResizable = 0x001,
    kAttrZoom = 0x018,
    kAttrClose = 0x020,
    kAttrCollapse = 0x040,
    kAttrTitle = 0x080,
    kAttrCollapsed = 0x100,
    kAttrZoomed = 0x200,
};
// Region codes shared by the region, hit and drawing calls. 32 and 34 both yield the outer
// rectangle, and a number not listed, such as 4, is refused by RegionRect.
enum {
    kRgnTitleBar = 0,
    kRgnTitleText = 1,
    kRgnClose = 2,
    kRgnZoom = 3,
    kRgnDrag = 5,
    kRgnGrow = 6,
    kRgnCollapse = 7,
    kRgnIcon = 8,
    kRgnStructure = 32,
    kRgnContent = 33,
    kRgnStructureToo = 34,
};
// Theme element numbers of the title-bar widgets. The collapse box has two, chosen by whether the
// window is collapsed at the moment.
enum {
    kElementClose = 28,
    kElementZoom = 29,
    kElementCollapsed = 30,
    kElementCollapse = 31,
    kElementIcon = 32,
};
// Both types use the small bar; type 9 carries it down the left side, so its widgets stack from
// the bottom instead of the right.
enum { kTypeUtility = 8, kTypeUtilitySide = 9 };

const CollectionTag kSettingTag = TELO_FOURCC('t', 's', 't', 'g');
const CollectionTag kTextEffectTag = TELO_FOURCC('t', 't', 'x', 'e');
const int16_t kTitleTopOffsetSetting = 0;
const int32_t kTitleEffectForm = 1002;
const int16_t kGrowInset = 15, kSmallGrowInset = 12;
const uint16_t kGrowRightDown = 10;
const int16_t kIconSide = 16, kIconGap = 2, kAppIconSide = 32;
const uint32_t kStatePressed = 2, kStateUnderMouse = 4;

// The built-in pictures (normal, pressed) of close, zoom and collapse.
struct Fallback {
    int16_t normal, pressed;
};
const Fallback kFallbackClose = {-9000, -9001}, kFallbackZoom = {-9002, -9003}, kFallbackCollapse = {-8998, -8999};

// Resource id of the colour icon that DrawIcon falls back on; 0 means there is none.
int16_t gAppIcon = 0;

bool Empty(const Rect &r) { return r.right <= r.left || r.bottom <= r.top; }

// m holds four distances rather than a rectangle, so every side moves outwards by its own margin.
Rect Grown(const Rect &r, const Rect &m)
{
    return Rect{(int16_t)(r.top - m.top), (int16_t)(r.left - m.left), (int16_t)(r.bottom + m.bottom),
                (int16_t)(r.right + m.right)};
}

// The margins a window's regions use: the border is added to resizable
// document and dialog windows.
Rect Margins(uint16_t type, uint32_t attributes)
{
    Rect m;
    TeloGetBoxMargins(type, (attributes & kAttrResizable) != 0, &m);
    return m;
}

int16_t Least(int16_t a, int16_t b) { return a < b ? a : b; }

// The framed window's title-bar hook draws after the title: from where the
// title left the pen to the bar's end, or in right-to-left layout as wide
// as the hook asks, ending at the pen.
void TitleBarHook(const Rect &title, int16_t offset)
{
    WindowRecord *w = TeloGetFrameWindow();
    const TeloTitleBarProc hook = w ? TeloGetWindowTitleBarProc(w) : nullptr;
    if (!hook || !qd.thePort)
        return;
    // The title procedure must already have run, since the pen position it leaves is where the
    // hook's space begins.
    const int16_t pen = qd.thePort->pnLoc.h;
    Rect r = {title.top, pen, title.bottom, title.right};
    if (TeloIsRightToLeft()) {
        // With 0 as its last argument the hook only reports a width; the call at the end passes 1
        // to draw. With the pen at 120 and a width of 30, the hook is given 90 to 120.
        const int16_t width = hook(w, &title, 0);
        r.left = (int16_t)(pen - width);
        r.right = pen;
    }
    _OffsetRect(&r, 0, offset);
    hook(w, &r, 1);
}

// True only when the theme has the setting and its text starts with N. A missing theme, a missing
// item or an empty one gives false, which keeps the bar below the frame's top edge.
bool TitleAtFrameTop()
{
    Collection theme = TeloCurrentTheme();
    char text[8] = "";
    int32_t size = sizeof text;
    return theme && GetCollectionItem(theme, kSettingTag, kTitleTopOffsetSetting, &size, text) == noErr &&
           size > 0 && text[0] == 'N';
}

// The area a window is dragged by, whether or not it has a title. Types outside the switch have
// none and get an empty rectangle.
Rect DragArea(uint16_t type, const Rect &content, uint32_t attributes)
{
    const Rect m = Margins(type, attributes);
    const Rect S = Grown(content, m);
    // The thinnest margin stands for the plain frame's thickness, and the bar is what is left of
    // the thick side once it is taken off. With margins of 22 at the top and 6 elsewhere, content
    // starting at top 100 and spanning 50 to 350 gives a bar from 84 to 100, again spanning 50 to
    // 350.
    const int16_t t = Least(Least(m.top, m.left), Least(m.bottom, m.right));
    switch (type) {
    case 0:
    case 2:
    case 4:
    case 5:
    case 6:
    case kTypeUtility:
        return Rect{TitleAtFrameTop() ? S.top : (int16_t)(S.top + t), (int16_t)(S.left + t),
                    (int16_t)(S.top + m.top), (int16_t)(S.right - t)};
    case kTypeUtilitySide:
        return Rect{(int16_t)(S.top + t), (int16_t)(S.left + t), (int16_t)(S.bottom - t), (int16_t)(S.left + m.left)};
    default:
        return Rect{0, 0, 0, 0};
    }
}

// Equal to the drag area for titled windows and empty for others, so an untitled window can still
// be dragged though it has no title bar.
Rect TitleBar(uint16_t type, const Rect &content, uint32_t attributes)
{
    return (attributes & kAttrTitle) ? DragArea(type, content, attributes) : Rect{0, 0, 0, 0};
}

int32_t ElementOf(uint16_t widget, uint32_t attributes)
{
    switch (widget) {
    case kTeloWidgetClose:
        return kElementClose;
    case kTeloWidgetZoom:
        return kElementZoom;
    case kTeloWidgetCollapse:
        return (attributes & kAttrCollapsed) ? kElementCollapsed : kElementCollapse;
    case kTeloWidgetIcon:
        return kElementIcon;
    default:
        return kElementCollapsed;
    }
}

// The table is indexed by widget number. The last entry sends the zoomed widget to the zoom box's
// region, as both share one place in the bar.
uint16_t CodeOf(uint16_t widget)
{
    static const uint16_t kCodes[] = {kRgnClose, kRgnZoom, kRgnCollapse, kRgnIcon, kRgnZoom};
    return widget < 5 ? kCodes[widget] : 0;
}

// Mirrored inside the bar in right-to-left layout.
void Mirror(Rect &r, const Rect &bar)
{
    if (!TeloIsRightToLeft())
        return;
    // Bar and rectangle are shifted so that the bar starts at 0, mirrored there and shifted back.
    // In a bar from 50 to 350, a box at 330 to 346 becomes 280 to 296, mirrors to 4 to 20 and ends
    // at 54 to 70.
    Rect reference = bar;
    const int16_t dh = (int16_t)-bar.left;
    _OffsetRect(&reference, dh, 0);
    _OffsetRect(&r, dh, 0);
    TeloMirrorRectInPort(&r, &reference);
    _OffsetRect(&r, (int16_t)-dh, 0);
}

Rect WidgetRect(uint16_t type, const Rect &bar, uint32_t attributes, uint16_t widget, uint32_t state,
                int16_t *gap = nullptr)
{
    Rect out = {0, 0, 0, 0};
    TeloGetTitleBarWidgetRect(type != kTypeUtilitySide, type == kTypeUtility || type == kTypeUtilitySide, attributes,
                              &bar, widget, state, &out, gap, nullptr);
    return out;
}

// The rectangle of a region code; false for codes that name no region.
bool RegionRect(uint16_t type, const Rect &content, uint32_t state, uint32_t attributes, uint16_t code, Rect &out)
{
    out = Rect{0, 0, 0, 0};
    switch (code) {
    case kRgnStructure:
    case kRgnStructureToo:
        out = Grown(content, Margins(type, attributes));
        return true;
    case kRgnContent:
        out = content;
        return true;
    case kRgnTitleBar:
        out = TitleBar(type, content, attributes);
        return true;
    case kRgnDrag:
        out = DragArea(type, content, attributes);
        return true;
    case kRgnGrow: {
        // Only a resizable window that is not collapsed has a grow box; the others return with the
        // rectangle still empty.
        if ((attributes & (kAttrResizable | kAttrCollapsed)) != kAttrResizable)
            return true;
        const bool utility = type == kTypeUtility || type == kTypeUtilitySide;
        const int16_t inset = utility ? kSmallGrowInset : kGrowInset;
        // The box hangs from a point inside the content's lower right corner: content ending at
        // bottom 300 and right 400 gives the origin 285, 385 in a document window.
        const Point origin = {(int16_t)(content.bottom - inset), (int16_t)(content.right - inset)};
        GetThemeStandaloneGrowBoxBounds(origin, kGrowRightDown, type == kTypeUtilitySide, &out);
        return true;
    }
    case kRgnClose:
    case kRgnZoom:
    case kRgnCollapse:
    case kRgnIcon: {
        const Rect R = TitleBar(type, content, attributes);
        const uint16_t widget = code == kRgnClose    ? kTeloWidgetClose
                                : code == kRgnZoom   ? kTeloWidgetZoom
                                : code == kRgnIcon   ? kTeloWidgetIcon
                                                     : kTeloWidgetCollapse;
        // Inactive windows of a theme without inactive widget pieces show
        // no close, zoom or collapse box.
        if (code != kRgnIcon && state == 0 && !Piece(ElementOf(widget, attributes), 0)) {
            // Zero width at the bar's end counts as empty, so the box is neither drawn nor hit.
            // The title text measures the collapse box through WidgetRect instead, so it still
            // leaves room for the hidden boxes.
            out = Rect{R.top, R.right, R.bottom, R.right};
        } else {
            out = WidgetRect(type, R, attributes, widget, state);
        }
        Mirror(out, R);
        return true;
    }
    case kRgnTitleText: {
        Rect R = TitleBar(type, content, attributes);
        // The whole bar is kept because R is trimmed step by step, while the widgets and the
        // mirroring must be measured against the full length.
        const Rect bar = R;
        int16_t gap = 0;
        if (type == kTypeUtilitySide) {
            const Rect c = WidgetRect(type, bar, attributes, kTeloWidgetCollapse, state, &gap);
            R.bottom = (int16_t)(c.top - gap);
        } else {
            const Rect icon = WidgetRect(type, bar, attributes, kTeloWidgetIcon, state, &gap);
            R.left = (int16_t)(icon.right + gap);
            // Collapse is the innermost box of the stack, so its near edge bounds the title. When
            // it is absent its rectangle has no length but still sits where the stack ends. For a
            // bar from 50 to 350 with an icon at 52 to 68 and a collapse box starting at 304, the
            // title runs from 70 to 304.
            const Rect c = WidgetRect(type, bar, attributes, kTeloWidgetCollapse, state, &gap);
            R.right = (int16_t)(c.left - gap);
        }
        out = R;
        Mirror(out, bar);
        return true;
    }
    default:
        return false;
    }
}

// The bounding box of a region through the public entry point, so that
// hits and drawings follow the look in use.
Rect PublicRegion(uint16_t type, const Rect &content, uint32_t state, const void *metrics, uint32_t attributes,
                  uint16_t code, RgnHandle scratch)
{
    // Emptied first because the region call leaves its region alone for a code it does not know;
    // otherwise the box of the previous query would be returned.
    SetEmptyRgn(scratch);
    GetThemeWindowRegion(type, &content, state, metrics, attributes, code, scratch);
    return (*scratch)->rgnBBox;
}

// Looks up the title's text effect for one state. The item id packs form and state, so state 1 is
// 1002 * 256 + 1 = 256513. An item of another size or without entries is refused, and effect may
// be used only when this returns true.
bool TextEffect(uint32_t state, ThemeTextEffect &effect)
{
    Collection theme = TeloCurrentTheme();
    memset(&effect, 0, sizeof effect);
    int32_t size = sizeof effect;
    return theme &&
           GetCollectionItem(theme, kTextEffectTag, (int32_t)(kTitleEffectForm * 256 + (int32_t)state), &size,
                             &effect) == noErr &&
           size == (int32_t)sizeof effect && effect.count > 0;
}

// A pressed box has its own picture, while one under the mouse shows the normal picture a pixel
// smaller on every side, so 16 by 16 becomes 14 by 14. If the picture can't be loaded nothing is
// drawn.
void DrawFallback(const Fallback &f, const Rect &r, uint32_t state)
{
    Rect at = r;
    int16_t id = f.normal;
    if (state == kStatePressed)
        id = f.pressed;
    else if (state == kStateUnderMouse)
        InsetRect(&at, 1, 1);
    if (Handle picture = GetPicture(id))
        TeloDrawThemePicture(picture, &at);
}

void DrawIcon(const Rect &r)
{
    GrafPort *port = qd.thePort;
    const int16_t scale = port ? (int16_t)TeloGetPortBackingScale(port) : 1;
    const Rect side = {0, 0, (int16_t)(r.bottom - r.top), (int16_t)(r.right - r.left)};
    // The system's icon comes first, requested at the port's backing scale so that it stays sharp.
    // The offscreen belongs to this function and is closed after the copy.
    if (Offscreen *icon = TeloGetSystemIcon(&side, scale, kSysIconTitle)) {
        Rect src = icon->portRect;
        OffscreenCopyBits(icon, &src, &r, 1);
        TeloClosePortOffscreen(icon);
        return;
    }
    if (!gAppIcon)
        return;
    if (CIconHandle icon = GetCIcon(gAppIcon)) {
        // The application's 32-pixel icon, fitted to the widget's square so
        // that it stays inside the title bar.
        PenMode(srcCopy);
        const Rect at = {r.top, r.left, (int16_t)(r.top + Least(kAppIconSide, (int16_t)(r.bottom - r.top))),
                         (int16_t)(r.left + Least(kAppIconSide, (int16_t)(r.right - r.left)))};
        PlotCIcon(&at, icon);
        DisposCIcon(icon);
    }
}

} // namespace

extern "C" {

// Gives the outer rectangle without needing attributes or state; the caller says whether the
// resize border counts. With a null argument the region is left as it was.
void TeloGetWindowStrucRgn(uint16_t type, Boolean withBorder, const Rect *contRect, RgnHandle rgn)
{
    if (!contRect || !rgn)
        return;
    Rect m;
    TeloGetBoxMargins(type, withBorder, &m);
    const Rect s = Grown(*contRect, m);
    RectRgn(rgn, &s);
}

// Fills the caller's region with one part of the window. The metrics are ignored here, and state
// matters only to the widgets and the title text, whose sizes depend on the theme's pieces.
OSStatus TeloGetThemeWindowRegion(uint16_t windowType, const Rect *content, uint32_t state, const void *,
                                  uint32_t attributes, uint16_t code, RgnHandle region)
{
    if (!content || !region)
        return paramErr;
    Rect r;
    // An unknown code is not an error, but the region keeps its old contents, so callers should
    // empty it beforehand.
    if (!RegionRect(windowType, *content, state, attributes, code, r))
        return noErr;
    if (Empty(r))
        SetEmptyRgn(region);
    else
        RectRgn(region, &r);
    return noErr;
}

// Places one widget in a bar of either direction. It first finds the widget's size and scale, then
// walks the stack from the far end to its position. A widget that is absent or doesn't fit gets
// zero length at its position, which the title layout relies on. Mirroring is left to the caller.
Boolean TeloGetTitleBarWidgetRect(Boolean horizontalBar, Boolean smallBar, uint32_t attributes, const Rect *titleBar,
                                  uint16_t widget, uint32_t state, Rect *out, int16_t *gapOut1, int16_t *gapOut2)
{
    const Rect R = titleBar ? *titleBar : Rect{0, 0, 0, 0};
    const bool h = horizontalBar != 0, small = smallBar != 0;
    const int32_t gap = small ? 1 : 2;
    const int32_t thickness = h ? R.bottom - R.top : R.right - R.left;
    const int32_t start = h ? R.left : R.top, farEnd = h ? R.right : R.bottom, near = h ? R.top : R.left;
    const Piece piece(ElementOf(widget, attributes), (int32_t)state);
    float s = 1;
    int32_t along = 0, across = 0;
    if (piece) {
        // Small bars halve the piece. One as thick as the bar or thicker is scaled to leave a
        // pixel free: a 16-pixel piece in a 14-pixel bar gets 13/16, making it 13 pixels.
        s = small ? 0.5f : 1.0f;
        const int32_t size = h ? piece.height() : piece.width();
        if (thickness <= size && size > 0) {
            const float fit = (float)(thickness - 1) / (float)size;
            if (fit < s)
                s = fit;
        }
        along = (int32_t)(piece.width() * s);
        across = (int32_t)(piece.height() * s);
    } else if (widget == kTeloWidgetIcon) {
        along = across = kIconSide;
    } else {
        // Without a piece the size comes from the bar: a 16-pixel bar gives across 12 and along 12
        // * 16 / 14 = 13. s becomes 12/14, the scale applied below to the pieces of neighbouring
        // boxes.
        across = thickness - (small ? 2 : 4);
        along = h ? across * 16 / 14 : across * 14 / 16;
        s = (float)across / 14.0f;
    }
    // Shrinks the widgets when the bar's far end has a low coordinate. With along 13 and s 12/14
    // the limit is about 55.7: a far end of 50 gives three quarters (9 pixels), and one of 40,
    // below 41.8, gives half (6 pixels).
    if (!small && 5.0f * along * s > farEnd) {
        const float f = farEnd < 0.75f * 5.0f * along * s ? 0.5f : 0.75f;
        s *= f;
        along = (int32_t)(along * f);
        across = (int32_t)(across * f);
    }
    // A negative o counts back from the far end, any other value forward from the start; across
    // the bar the widget is centred. The same code serves both directions by swapping the axes.
    auto place = [&](int32_t o, int32_t length) {
        const int32_t a = o < 0 ? farEnd + o : start + o;
        const int32_t b = near + (thickness - across) / 2;
        Rect r;
        if (h)
            r = Rect{(int16_t)b, (int16_t)a, (int16_t)(b + across), (int16_t)(a + length)};
        else
            r = Rect{(int16_t)a, (int16_t)b, (int16_t)(a + length), (int16_t)(b + across)};
        return r;
    };
    Rect result = {0, 0, 0, 0};
    int16_t gapOut = 0;
    if (widget == kTeloWidgetIcon) {
        // Only a full-size bar with a close box shows the icon. Otherwise it has no length, but
        // the gap is still reported and the title starts just after it.
        const bool hidden = small || !(attributes & kAttrClose);
        result = place(kIconGap, hidden ? 0 : along);
        gapOut = kIconGap;
    } else {
        const uint16_t wanted = widget == kTeloWidgetZoomed ? (uint16_t)kTeloWidgetZoom : widget;
        static const uint16_t kOrder[] = {kTeloWidgetClose, kTeloWidgetZoom, kTeloWidgetCollapse};
        static const uint32_t kAttr[] = {kAttrClose, kAttrZoom, kAttrCollapse};
        static const int32_t kStepElement[] = {kElementClose, kElementZoom, kElementCollapse};
        // o is the offset of the current box from the far end, starting one pixel inside. With no
        // pieces, along 13 and a gap of 2, each step is 15: in a bar ending at 350, close starts
        // at 334, zoom at 319 and collapse at 304.
        int32_t o = -1;
        for (int i = 0; i < 3; i++) {
            const bool present = (attributes & kAttr[i]) != 0;
            if (!present) {
                if (kOrder[i] == wanted) {
                    result = place(o, 0);
                    break;
                }
                // An absent box takes no room, so the boxes after it move up towards the far end.
                continue;
            }
            const Piece plain(kStepElement[i], 0);
            // The step uses the piece for state 0 rather than for the state asked about, since the
            // boxes passed on the way are not the one being measured.
            o -= plain ? (int32_t)(plain.width() * s + gap) : gap + along;
            if (kOrder[i] != wanted)
                continue;
            // Zoom and collapse lose their length when they would start within the first 3 pixels;
            // the close box is kept however narrow the bar is.
            const bool fits = wanted == kTeloWidgetClose || farEnd + o > 3;
            result = place(o, fits ? along : 0);
            break;
        }
    }
    if (out)
        *out = result;
    if (gapOut1)
        *gapOut1 = gapOut;
    if (gapOut2)
        *gapOut2 = gapOut;
    return true;
}

// Returns the first part that contains the point, so the order of the tests decides where parts
// overlap. On failure the code is 0, which is also the title bar's code, so callers must look at
// the result.
Boolean TeloGetThemeWindowRegionHit(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                    uint32_t attributes, Point pt, uint16_t *code)
{
    if (code)
        *code = 0;
    if (!content)
        return false;
    RgnHandle scratch = NewRgn();
    if (!scratch)
        return false;
    struct Try {
        uint16_t code;
        uint32_t needs;
    };
    // Widgets lie on top of the title bar and must be tried before it. A zero in needs means the
    // icon is tried whatever the attributes are.
    static const Try kWidgets[] = {{kRgnClose, kAttrClose}, {kRgnZoom, kAttrZoom}, {kRgnCollapse, kAttrCollapse},
                                   {kRgnIcon, 0}};
    // Ordered from inner to outer parts; the structure comes last because it encloses the others.
    // In this look the drag code is reached only for untitled windows, as a titled one has its
    // title bar in the same place.
    static const uint16_t kRest[] = {kRgnTitleText, kRgnTitleBar, kRgnDrag, kRgnContent, kRgnStructure};
    auto in = [&](uint16_t c) {
        const Rect r = PublicRegion(windowType, *content, state, metrics, attributes, c, scratch);
        return !Empty(r) && _PtInRect(pt, &r);
    };
    int32_t found = -1;
    for (const Try &t : kWidgets)
        if ((!t.needs || (attributes & t.needs)) && in(t.code)) {
            found = t.code;
            break;
        }
    // Tried before the content, which the grow box overlaps. Points accepted by
    // TeloPtInMargeFenetre also count as grow, and a collapsed window skips both tests.
    if (found < 0 && !(attributes & kAttrCollapsed) &&
        (in(kRgnGrow) || TeloPtInMargeFenetre(pt, windowType, attributes, content)))
        found = kRgnGrow;
    for (size_t i = 0; found < 0 && i < sizeof kRest / sizeof kRest[0]; i++)
        if (in(kRest[i]))
            found = kRest[i];
    DisposeRgn(scratch);
    if (found < 0)
        return false;
    if (code)
        *code = (uint16_t)found;
    return true;
}

// Draws one widget where the region call puts it, so the picture and the area that reacts to
// clicks agree. A null content, no current port or an unknown widget does nothing and still
// returns noErr.
OSStatus TeloDrawThemeTitleBarWidget(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                     uint32_t attributes, uint16_t widget)
{
    GrafPort *port = qd.thePort;
    if (!content || !port || widget > kTeloWidgetZoomed)
        return noErr;
    RgnHandle scratch = NewRgn();
    if (!scratch)
        return memFullErr;
    const Rect local = PublicRegion(windowType, *content, state, metrics, attributes, CodeOf(widget), scratch);
    DisposeRgn(scratch);
    // Hidden boxes end here, before any drawing state has been changed.
    if (Empty(local))
        return noErr;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    Rect r;
    // The rectangle is converted to system coordinates to match the drawing flag set next; the
    // dirty rectangle below uses the same coordinates, so the flag is restored only after it.
    RectLocalToSystem(&local, &r);
    const uint8_t previous = TeloSetSystemDrawFlag(port, 1);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    const int32_t element = ElementOf(widget, attributes);
    const Piece piece(element, (int32_t)state);
    if (piece) {
        // The order makes the layers: the shade mask lies under the piece and the light mask over
        // it. A theme may leave out either one.
        const Mask shade(element, 0), light(element, 1);
        if (shade.get())
            TeloPlotAppearanceMask(shade.get(), &r, 0);
        TeloPlotAppearanceCicn(piece.get(), &r, false);
        if (light.get())
            TeloPlotAppearanceMask(light.get(), &r, 255);
    } else if (widget == kTeloWidgetIcon) {
        DrawIcon(r);
    } else {
        DrawFallback(widget == kTeloWidgetClose    ? kFallbackClose
                     : widget == kTeloWidgetCollapse ? kFallbackCollapse
                                                     : kFallbackZoom,
                     r, state);
    }
    TeloAddDirtyRect(r.left, r.top, r.right, r.bottom);
    TeloSetSystemDrawFlag(port, previous);
    if (saved)
        SetThemeDrawingState(saved, true);
    return noErr;
}

// Paints the frame first, then the widgets on top of it, and the title last in the space they
// leave. Widgets go through the public call, whereas the title's place comes straight from this
// look's own layout.
OSStatus TeloDrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                  uint32_t attributes, WindowTitleDrawingProcPtr titleProc, uintptr_t titleData,
                                  const char *)
{
    GrafPort *port = qd.thePort;
    if (!content || !port)
        return paramErr;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    TeloDrawThemeBox(true, false, content, (attributes & kAttrResizable) != 0, windowType, state, 0);
    if (attributes & kAttrClose)
        DrawThemeTitleBarWidget(windowType, content, state, metrics, attributes, kTeloWidgetClose);
    if (attributes & kAttrZoom)
        DrawThemeTitleBarWidget(windowType, content, state, metrics, attributes,
                                (attributes & kAttrZoomed) ? kTeloWidgetZoomed : kTeloWidgetZoom);
    if (attributes & kAttrCollapse)
        DrawThemeTitleBarWidget(windowType, content, state, metrics, attributes, kTeloWidgetCollapse);
    if (attributes & kAttrTitle)
        DrawThemeTitleBarWidget(windowType, content, state, metrics, attributes, kTeloWidgetIcon);
    if ((attributes & kAttrTitle) && titleProc) {
        Rect local;
        RegionRect(windowType, *content, state, attributes, kRgnTitleText, local);
        // In a bar too narrow for its boxes the title has no room left, and both the title and the
        // hook are skipped.
        if (!Empty(local)) {
            NormalizeThemeDrawingState();
            Rect title;
            RectLocalToSystem(&local, &title);
            const uint8_t previous = TeloSetSystemDrawFlag(port, 1);
            const bool utility = windowType == kTypeUtility || windowType == kTypeUtilitySide;
            UseThemeFont(utility ? kThemeUtilityWindowTitleFont : kThemeWindowTitleFont, 0);
            TeloSystemAntialiasing();
            TextMode(srcOr);
            ThemeTextEffect effect;
            int16_t offset = 0; // how far down the title's last ink lies
            if (TextEffect(state, effect)) {
                TeloDrawEffectText(&effect, (int16_t)kTitleEffectForm, (void *)titleProc, &title, state,
                                   (int)windowType, titleData);
                // The hook's rectangle follows the first entry's vertical shift, so that what it
                // draws lines up with the title.
                offset = effect.entries[0].vertical;
            } else if (state == kThemeStateActive) {
                // The black copy, one pixel right and down, must come before the white one or it
                // would cover it. The title procedure thus runs twice for an active window and has
                // to leave the same result each time.
                Rect shadow = title;
                _OffsetRect(&shadow, 1, 1);
                ForeColor(kTeloBlackColor);
                titleProc(&shadow, state, windowType, titleData);
                ForeColor(kTeloWhiteColor);
                titleProc(&title, state, windowType, titleData);
                offset = -1;
            } else {
                // States other than active get a single grey pass without a shadow, darker in dark
                // mode.
                SetRGBForeColorNumber(TeloIsDarkMode() ? 0x808080 : 0xB0B0B0);
                titleProc(&title, state, windowType, titleData);
            }
            // Has to follow the title procedure, whose final pen position it reads, and to precede
            // the flag's restoring, because title is in system coordinates.
            TitleBarHook(title, offset);
            TeloRestaureAntialiasing();
            TeloAddDirtyRect(title.left, title.top, title.right, title.bottom);
            TeloSetSystemDrawFlag(port, previous);
        }
    }
    if (saved)
        SetThemeDrawingState(saved, true);
    return noErr;
}

// Only stores the id: nothing is loaded or redrawn here, and the icon appears the next time a
// title bar is drawn without a system icon. Passing 0 removes it.
void TeloSetAppIconWidget(int16_t colourIconId) { gAppIcon = colourIconId; }

} // extern "C"
