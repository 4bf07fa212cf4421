// Title bars of the vector look. Everything is drawn in the port's frame
// and the port's mode is given back as found. The hover glyphs of the
// widgets are read once from the theme folder and kept for the life of
// the process; a missing file is looked for again at the next hover.
#include "VectFrame.h"

#include "ColorManager.h"
#include "Compositing.h"
#include "DirtyRects.h"
#include "ConvertImage.h"
#include "DialogPlacement.h"
#include "GradientShapes.h"
#include "Icons.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "TextState.h"
#include "ThemeState.h"
#include "VectBox.h"
#include "VectModel.h"
#include "SkinFrames.h"
#include "Appearance.h"
#include "Collections.h"
#include "MenusBar.h"
#include "Regions.h"
#include "WindowProc.h"
#include "Windows.h"
#include "WinterSysText.h"
#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "Shapes.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Draws a window's title bar as layers, first the box, then the widgets, then the title with its
// icon, and tells where the widgets lie. TeloMacGetTitleBarWidgetRect is the shared source of
// widget geometry: painting, click regions and the title's limits all use it, so a change there
// moves them together. Drawing goes to qd.thePort with its system draw flag set.
// TeloSetSystemDrawFlag hands back the earlier value, which is restored afterwards and also tells
// the widget painter whether its rectangle still lacks the frame margins.
enum { kUtility = 8, kUtilitySide = 9 };
enum { kWidgetClose = 0, kWidgetZoom = 1, kWidgetCollapse = 2, kWidgetZoomRequested = 4 };
enum {
    kAttrBorder = 0x01,
    kAttrZoom = 0x18,
    kAttrClose = 0x20,
    kAttrCollapse = 0x40,
    kAttrTitle = 0x80,
    kAttrZoomAsWidget4 = 0x200,
    kAttrModified = 0x400,
    kAttrProxyIcon = 0x800
};
enum { kRgnClose = 2, kRgnZoom = 3, kRgnCollapse = 7, kRgnProxyIcon = 8 };
enum { kPartClose = 6, kPartZoomIn = 7, kPartZoomOut = 8, kPartCollapse = 10 };
const uint32_t kStateHover = 4;
const OSType kTagGlyph = TELO_FOURCC('A', 'a', 'a', '2');
const char *const kGlyphFiles[3] = {"MacWidgetClose.png", "MacWidgetZoomout.png", "MacWidgetCollapse.png"};
const char kDots[] = "...";
const char kIconPrefix[] = "ICON:";
// A Pascal string: the first byte is the length, 12, and must change with the name. The escape
// ends before L because L is no hex digit; a name starting with A to F would be swallowed by it.
const unsigned char kFallbackFont[] = "\x0cLucidaGrande";
const int16_t kFallbackSize = 12, kSmallTitleSize = 10, kSmallTitleBar = 15, kLeastTitleBar = 8;

Offscreen *gGlyphs[3];

uint32_t AttributeOf(uint16_t widget)
{
    switch (widget) {
    case kWidgetClose:
        return kAttrClose;
    case kWidgetZoom:
        return kAttrZoom;
    case kWidgetCollapse:
        return kAttrCollapse;
    default:
        return 0;
    }
}

// Close sits in the first slot, collapse in the second, zoom in the third.
int16_t SlotOf(uint16_t widget) { return widget == kWidgetClose ? 0 : widget == kWidgetCollapse ? 1 : 2; }

struct WidgetColours {
    uint32_t fill, edge;
};

// The tables are indexed by widget number (close, zoom, collapse), not by slot, so widget must be
// 0 to 2. Utility windows stay grey when active and show colour on hover or press; a state other
// than 0, 1 or 4 counts as pressed.
WidgetColours ColoursOf(uint16_t widget, uint16_t windowType, uint32_t state)
{
    const WidgetColours grey = {0xDDDDDD, 0xDDDDDD};
    if (state == 0)
        return grey;
    static const WidgetColours active[3] = {{0xFF544D, 0xE0453E}, {0x28CA41, 0x13AC27}, {0xFFBD2E, 0xDFA014}};
    static const WidgetColours hover[3] = {{0xFF847D, 0xE0453E}, {0x28CA41, 0x13AC27}, {0xFFEF2E, 0xDFA014}};
    static const WidgetColours pressed[3] = {{0xEE847D, 0xE0453E}, {0x28CA41, 0x13AC27}, {0xEEEF2E, 0xDFA014}};
    if (state == 1)
        return windowType == kUtility || windowType == kUtilitySide ? grey : active[widget];
    return state == kStateHover ? hover[widget] : pressed[widget];
}

// Expects a widget number from 0 to 2. A slot is filled only after a complete read and a
// successful conversion, so any failure leaves it null and the caller draws no glyph.
Offscreen *Glyph(uint16_t widget)
{
    if (gGlyphs[widget])
        return gGlyphs[widget];
    const char *folder = TeloGetCurrentThemePath();
    std::string path = folder ? folder : "";
    // The file name is appended as it is, so the theme path must end in a separator.
    path += kGlyphFiles[widget];
    FILE *f = Telofopen(path.c_str(), "rb");
    if (!f)
        return nullptr;
    Handle data = NewHandleMem(0, kTagGlyph);
    char piece[1024];
    bool failed = !data;
    for (size_t n; !failed && (n = fread(piece, 1, sizeof piece, f)) > 0;) {
        failed = !TeloAppendPtrToHandle(piece, data, (Size)n);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart, so a
    // half-read image is not converted.
    failed = failed || ferror(f);
    fclose(f);
    if (!failed)
        gGlyphs[widget] = TeloConvertImageToOffscreen(data);
    if (data)
        DisposeHandleMem(data);
    return gGlyphs[widget];
}

void ReplaceControlBytes(std::string &text)
{
    // The cast matters where char is signed: bytes of multibyte UTF-8 characters would be negative
    // there, count as below 32 and be blanked.
    for (char &c : text)
        if ((unsigned char)c < 32)
            c = ' ';
}

float Width(const std::string &text) { return text.empty() ? 0.0f : TeloUTFStringWidth(text.c_str()); }

// Drops whole characters from the start of a UTF-8 text.
void DropFirstCharacter(std::string &text)
{
    // Bytes of the form 10xxxxxx continue a character. For one stored as C3 A9, n reaches 2 and
    // both bytes go, so the text stays valid UTF-8.
    size_t n = 1;
    while (n < text.size() && ((unsigned char)text[n] & 0xC0) == 0x80)
        n++;
    text.erase(0, n);
}

void DrawTitle(uint16_t windowType, const Rect &R, uint32_t state, uint32_t attributes, const char *title,
               GrafPort *port)
{
    const Rect TT = {R.top, R.left, (int16_t)(R.top + port->frameMargins.top), R.right};
    const bool proxy = (attributes & kAttrProxyIcon) != 0;
    const bool rightToLeft = windowType != kUtilitySide && TeloIsRightToLeft();
    Rect Z;
    TeloMacGetTitleBarWidgetRect(windowType, &R, attributes, kWidgetZoom, &Z);
    int32_t leftLimit = 0, rightLimit = 0;
    if (!rightToLeft) {
        // Leaves a gap of 8 after the zoom widget; 26 is that gap plus the 18 pixel width of the
        // proxy icon, which stands before the text. Right to left the same 18 are taken from the
        // right limit.
        leftLimit = Z.right + (proxy ? 26 : 8);
    } else {
        rightLimit = EmptyRect(&Z) ? TT.right + 8 : Z.left - 8;
        if (proxy)
            rightLimit -= 18;
    }

    int16_t size = kFallbackSize, font = 0, style = 0;
    // The number returned in style is used as the text size when it is above zero; otherwise the
    // size is 12.
    if (SystemDependantGetSystemFont(0, &font, &style)) {
        size = style > 0 ? style : kFallbackSize;
    } else {
        GetFNum(kFallbackFont, &font);
    }
    if (TT.bottom - TT.top <= kSmallTitleBar)
        size = kSmallTitleSize;
    TextFont(font);
    TextSize(size);
    TextFace(0);
    const bool dark = TeloIsDarkMode();
    SetRGBForeColorNumber(state == 1 ? (dark ? 0xB8B8B8 : 0x000000) : (dark ? 0x696969 : 0x808080));

    // "ICON:name,text" shows its text; the icon's name is not a title.
    std::string text = title ? title : "";
    // "ICON:disk,Backup" becomes "Backup". Without a comma the whole text goes and the title is
    // empty.
    if (text.size() > 4 && text.compare(0, 5, kIconPrefix) == 0) {
        const size_t comma = text.find(',');
        text.erase(0, comma == std::string::npos ? text.size() : comma + 1);
    }
    ReplaceControlBytes(text);

    // Puts the baseline below the middle of the bar. With a bar from 0 to 22 and size 12 this is
    // 11 + 4.8 = 15.8, cut to 15 when the pen moves.
    const float y = (TT.top + TT.bottom) / 2 + 0.4f * size;
    const float extra = 0; // no window carries a title accessory
    const float e = Width(kDots);
    float w = Width(text) + extra;
    // The title is centred in the whole bar first and moved only if it meets the widgets. In a 300
    // pixel bar with a left limit of 71, a 100 pixel title starts at 100, while a 200 pixel one
    // would start at 50 and is pushed to 71 uncut.
    float x = (TT.left + TT.right) / 2 - w / 2;
    bool dots = false;
    if (!rightToLeft) {
        if (x < leftLimit) {
            x = (float)leftLimit;
            if (w + leftLimit > TT.right - extra - e) {
                // Measured again after each character, as widths differ. With a left limit of 71,
                // a right edge of 300 and dots 9 wide, the text is cut until it is at most 220
                // wide. The end of the title survives, after the dots; if nothing fits, the dots
                // stand alone.
                while (!text.empty() && Width(text) + leftLimit + extra > TT.right - extra - e)
                    DropFirstCharacter(text);
                dots = true;
            }
        }
    } else {
        // The mirror case: the title is pushed left from the widgets, and it is cut only when that
        // takes it past the left edge of the bar.
        if (x > rightLimit - w)
            x = rightLimit - w;
        if (x < TT.left) {
            while (!text.empty() && Width(text) + TT.left > rightLimit - extra - e)
                DropFirstCharacter(text);
            dots = true;
            x = TT.left + extra;
        } else {
            x += extra;
        }
    }
    const std::string shown = dots ? kDots + text : text;
    _MoveTo((int16_t)x, (int16_t)y);
    if (!shown.empty())
        TeloUTFDrawString(shown.c_str());

    if (proxy) {
        // Left of where the title begins, or after its end right to left.
        const int16_t ix = (int16_t)x, end = (int16_t)(x + Width(shown));
        const Rect icon = rightToLeft ? Rect{(int16_t)(TT.top + 4), (int16_t)(end + 2), (int16_t)(TT.top + 22),
                                             (int16_t)(end + 20)}
                                      : Rect{(int16_t)(TT.top + 4), (int16_t)(ix - 20), (int16_t)(TT.top + 22),
                                             (int16_t)(ix - 2)};
        TeloMacDrawProxyIcon(&icon, (int32_t)state);
        // TeloMacDrawProxyIcon leaves the flag at 0, so it is set again for the rest of the
        // drawing in the frame.
        TeloSetSystemDrawFlag(port, 1);
    }
}

} // namespace

extern "C" {

// Clears out before any check on the request, so a refused or absent widget leaves an empty
// rectangle; DrawTitle relies on this when there is no zoom widget.
Boolean TeloMacGetTitleBarWidgetRect(uint16_t windowType, const Rect *r, uint32_t attributes, uint16_t widget,
                                     Rect *out)
{
    if (!out)
        return false;
    *out = Rect{0, 0, 0, 0};
    if (!r || widget > kWidgetCollapse || !(attributes & AttributeOf(widget)))
        return false;
    Rect M;
    TeloGetBoxMargins(windowType, 1, &M);
    int16_t left, top, size, stepH = 0, stepV = 0;
    // Ordinary widgets are 13 pixels wide and 20 apart: with r->left at 0 and no left margin they
    // start at 10, 30 and 50. Utility widgets are 8 wide and 12 apart, stacked downwards in the
    // side strip.
    if (windowType == kUtility) {
        left = (int16_t)(r->left + 4 - M.left), top = (int16_t)(r->top + 1), size = 8, stepH = 12;
    } else if (windowType == kUtilitySide) {
        left = r->left, top = (int16_t)(r->top + 2), size = 8, stepV = 12;
    } else {
        left = (int16_t)(r->left + 10 - M.left), top = (int16_t)(r->top + 4), size = 13, stepH = 20;
    }
    // Slots are fixed, so a missing widget leaves a gap and the others do not move up.
    const int16_t slot = SlotOf(widget);
    left = (int16_t)(left + slot * stepH);
    top = (int16_t)(top + slot * stepV);
    *out = Rect{top, left, (int16_t)(top + size), (int16_t)(left + size)};
    if (TeloIsRightToLeft())
        TeloMirrorRectInPort(out, r);
    return true;
}

OSStatus TeloMacDrawThemeTitleBarWidget(uint16_t windowType, const Rect *content, uint32_t state, const void *,
                                        uint32_t attributes, uint16_t widget)
{
    GrafPort *port = qd.thePort;
    if (!content || !port)
        return noErr;
    // The flag's earlier value tells what content holds. If it was off, the rectangle is the bare
    // content and grows by the margins to the frame's size; if it was on, the rectangle is taken
    // as the frame and must not grow twice.
    const uint8_t previous = TeloSetSystemDrawFlag(port, 1);
    Rect r = *content;
    if (!previous) {
        Rect M;
        TeloGetBoxMargins(windowType, (attributes & kAttrBorder) != 0, &M);
        r.right = (int16_t)(r.right + M.left + M.right);
        r.bottom = (int16_t)(r.bottom + M.top + M.bottom);
    }
    Rect W;
    if (TeloMacGetTitleBarWidgetRect(windowType, &r, attributes, widget, &W)) {
        const WidgetColours c = ColoursOf(widget, windowType, state);
        QuartzFillOvalWithColor(&W, c.fill);
        QuartzFrameOvalWithColor(&W, c.edge, 0.5f);
        TeloAddDirtyRect(W.left, W.top, W.right, W.bottom);
        // The dot of a modified window takes precedence over the hover glyph. Inset by 4, it is 5
        // pixels wide in a 13 pixel widget.
        if (widget == kWidgetClose && (attributes & kAttrModified)) {
            Rect dot = W;
            InsetRect(&dot, 4, 4);
            QuartzFillOvalWithColor(&dot, 0x000000);
        } else if (state == kStateHover) {
            if (Offscreen *glyph = Glyph(widget)) {
                Rect src = glyph->portRect;
                OffscreenCopyBits(glyph, &src, &W, 1);
            }
        }
    }
    TeloSetSystemDrawFlag(port, previous);
    return noErr;
}

OSStatus TeloMacDrawThemeWindowFrame(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                     uint32_t attributes, WindowTitleDrawingProcPtr titleProc, uintptr_t,
                                     const char *title)
{
    if (!content)
        return paramErr;
    // The box has to come first, as it would paint over the widgets and the title. Its result also
    // decides below whether a title is drawn.
    const Boolean boxed =
        TeloMacDrawThemeBox(1, 0, content, (uint8_t)(attributes & kAttrBorder), windowType, (int32_t)state, 0);
    if (attributes & kAttrClose)
        TeloMacDrawThemeTitleBarWidget(windowType, content, state, metrics, attributes, kWidgetClose);
    // Either bit of kAttrZoom is enough. With kAttrZoomAsWidget4 the request goes out as widget 4,
    // which TeloMacGetTitleBarWidgetRect refuses, so no zoom widget is painted.
    if (attributes & kAttrZoom)
        TeloMacDrawThemeTitleBarWidget(windowType, content, state, metrics, attributes,
                                       (attributes & kAttrZoomAsWidget4) ? kWidgetZoomRequested : kWidgetZoom);
    if (attributes & kAttrCollapse)
        TeloMacDrawThemeTitleBarWidget(windowType, content, state, metrics, attributes, kWidgetCollapse);
    GrafPort *port = qd.thePort;
    // titleProc is tested but not called: null suppresses the title, and otherwise the text comes
    // from title. Bars of 8 pixels or less get none.
    if (!boxed || !(attributes & kAttrTitle) || !titleProc || !port || port->frameMargins.top <= kLeastTitleBar)
        return noErr;
    const uint8_t previous = TeloSetSystemDrawFlag(port, 1);
    DrawTitle(windowType, *content, state, attributes, title, port);
    TeloSetSystemDrawFlag(port, previous);
    return noErr;
}

void TeloMacDrawWidget(WindowRecord *w, int16_t part, int32_t state)
{
    if (!w)
        return;
    uint16_t widget;
    // Both zoom parts stand for the one zoom widget. Unknown parts return before the port is
    // changed, so there is nothing to restore.
    switch (part) {
    case kPartClose:
        widget = kWidgetClose;
        break;
    case kPartZoomIn:
    case kPartZoomOut:
        widget = kWidgetZoom;
        break;
    case kPartCollapse:
        widget = kWidgetCollapse;
        break;
    default:
        return;
    }
    GrafPtr saved;
    GetPort(&saved);
    // The widget painter draws into the current port, so the window's port must be current during
    // the call; the caller's port is put back afterwards.
    _SetPort(&w->port);
    TeloMacDrawThemeTitleBarWidget((uint16_t)w->themeWindowType, &w->port.portRect, (uint32_t)state, nullptr,
                                   w->attributes, widget);
    _SetPort(saved);
}

OSStatus TeloMacGetThemeWindowRegion(uint16_t windowType, const Rect *content, uint32_t state, const void *metrics,
                                     uint32_t attributes, uint16_t code, RgnHandle region)
{
    if (!content || !region)
        return paramErr;
    uint16_t widget;
    switch (code) {
    case kRgnClose:
        widget = kWidgetClose;
        break;
    case kRgnZoom:
        widget = kWidgetZoom;
        break;
    case kRgnCollapse:
        widget = kWidgetCollapse;
        break;
    case kRgnProxyIcon:
        // The icon sits beside the title, where only the drawing knows
        // it; no click is taken for it, so the title bar keeps its drag
        // and its window menu.
        SetEmptyRgn(region);
        return noErr;
    default:
        return TeloGetThemeWindowRegion(windowType, content, state, metrics, attributes, code, region);
    }
    Rect W;
    // A widget the attributes do not include gives an empty region, which no click can hit, and
    // still counts as success.
    if (!TeloMacGetTitleBarWidgetRect(windowType, content, attributes, widget, &W)) {
        SetEmptyRgn(region);
        return noErr;
    }
    ThemeWindowShape shape;
    // Zeroed first, so fields the shape call does not write count as 0 and do not shift the
    // region.
    memset(&shape, 0, sizeof shape);
    TeloMacGetWindowShape(windowType, &shape);
    _OffsetRect(&W, (int16_t)-shape.left, (int16_t)-shape.top);
    RectRgn(region, &W);
    return noErr;
}

void TeloMacDrawProxyIcon(const Rect *r, int32_t state)
{
    GrafPort *port = qd.thePort;
    if (!r || !port)
        return;
    TeloSetSystemDrawFlag(port, 1);
    // The platform has no document icon of its own: the window's colour
    // icon stands for it.
    WindowRecord *w = (WindowRecord *)port;
    // The cast relies on a window record beginning with its port, so isWindowPort is checked
    // before the icon number is used. The icon is loaded and disposed at each draw; if it cannot
    // be loaded, nothing is plotted.
    if (w->isWindowPort && w->windowIcon > 0) {
        if (CIconHandle icon = GetCIcon(w->windowIcon)) {
            PlotCIcon(r, icon);
            DisposCIcon(icon);
        }
    }
    (void)state;
    // Ends with the flag at 0 rather than its earlier value, so a caller that goes on drawing in
    // the frame must set it again.
    TeloSetSystemDrawFlag(port, 0);
}

} // extern "C"
