// The window definition maps each definition message onto the Appearance
// entry points: the frame around the port rectangle, the region hit there,
// the content and structure regions. Settings that have no field of their
// own in the window record (keep on screen, the title-bar procedure, shown
// at once) live in a table beside it, from the new to the dispose message.
// Hover: the null events find the control under the mouse; only controls
// that take part in hovering are redrawn, with hover bits set in their
// adornment for the length of the redraw.
#include "WindowProc.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "ControlData.h"
#include "CursorMouse.h"
#include "EventWait.h"
#include "DialogPlacement.h"
#include "ExtendedTEDraw.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "MenusBar.h"
#include "MouseKeys.h"
#include "PhysicalWindows.h"
#include "PluginInstances.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"
#include "ThemeFile.h"
#include "ThemeState.h"
#include "UTFText.h"
#include "SkinFrames.h"
#include "Collections.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterIcons.h"
#include "WinterSysStubs.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

const OSType kTagZoomData = TELO_FOURCC('A', 's', 'k', '1');
const CollectionTag kThemeSetting = TELO_FOURCC('t', 's', 't', 'g');
const CollectionTag kTextEffectTag = TELO_FOURCC('t', 't', 'x', 'e');
const int16_t kCentreTitleSetting = 1;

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
    kTypeUtilitySide = 9,
    kTypePlugin = 10
};
enum {
    kAttrGrow = 0x0001,
    kAttrFullZoom = 0x0018,
    kAttrCloseBox = 0x0020,
    kAttrCollapseBox = 0x0040,
    kAttrTitle = 0x0080,
    kAttrDocument = 0x0800
};

// Region codes of the looks.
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
    kRgnContent = 33
};

// Window parts of title-bar widgets and their widget numbers.
enum { kPartClose = 6, kPartZoomIn = 7, kPartZoomOut = 8, kPartIcon = 9, kPartCollapse = 10 };
const int16_t kPartWidgets[] = {0, 4, 1, 3, 2}; // parts 6 to 10
// Draw message: the parameter's low word names one widget.
const int16_t kWidgetParamFirst = 4, kWidgetParamLast = 8;
// Indexed by the parameter less kWidgetParamFirst: parameter 5 is index 1, widget 4.
const int16_t kWidgetForParam[] = {0, 4, 1, 3, 2}; // 4 to 8

const int16_t kDialogBrush = 1, kDocumentBrush = 15;
const int16_t kWindowMenuId = -9999;
enum { kMenuRestore = 1, kMenuCollapse = 2, kMenuZoom = 3, kMenuClose = 5, kMenuToBack = 7, kMenuBehindNext = 8 };
const int16_t kMenuTrackAgain = 9;

// Hover bits of a control's adornment.
const uint16_t kHoverThumb = 0x100, kHoverUp = 0x200, kHoverDown = 0x400, kHoverOther = 0x40;
// The sum of the four bits above (0x100 + 0x200 + 0x400 + 0x40). TeloDrawHoverWidget clears with
// this mask, so a new hover bit has to be added here too, or it would stay set in the control
// after the redraw.
const uint16_t kHoverBits = 0x740;
const uint32_t kFeatureHover = 0x04;
// Option must be down and the other modifiers in the mask up: 0x0800 passes, 0x0900 (Command as
// well) does not. Caps Lock, 0x0400, lies outside the mask and makes no difference.
const uint16_t kOptionAloneMask = 0x3B00, kOptionAlone = 0x800;

const char kBullet[] = " \xE2\x80\xA2";
const char kDots[] = "...";
const char kIconPrefix[] = "ICON:";
// The five characters of the prefix and at least one after them.
const size_t kIconTitleMin = 6;
const int16_t kTitleIconGap = 6, kDotsGap = 2;
const uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

struct Hover {
    int16_t kind;
    WindowRecord *window;
    ControlHandle control;
    int16_t part;
};
// What is highlighted now; kind 0 means nothing. The window and control are plain references that
// may have gone since they were stored, so EndHover asks ControlAlive before it draws with them.
Hover gHover = {0, nullptr, nullptr, 0};
bool gProcessing = true;
bool gDrawingUnderMouse = false;
bool gOptionAlone = false;

// ---- per-window settings ----

struct WindowSettings {
    uint8_t stick = 0;
    // The default agrees with what TeloIsShownAtOnce answers for a window without an entry, so
    // creating an entry for another setting does not change this one.
    uint8_t shownAtOnce = 1;
    TeloTitleBarProc titleProc = nullptr;
};
// Kept beside the window record, from its new message to its dispose
// message.
std::map<const WindowRecord *, WindowSettings> gSettings;
// The window whose frame is being drawn. DrawFrame sets it around the theme call, so that code
// called back from there can ask for it.
WindowRecord *gFrameWindow = nullptr;

// Setters pass create, getters do not, so asking about a window adds no entry. The pointer stays
// good while other windows are added, as a std::map does not move its elements, but not past the
// erase of this window.
WindowSettings *SettingsOf(const WindowRecord *w, bool create)
{
    if (!w)
        return nullptr;
    auto it = gSettings.find(w);
    if (it != gSettings.end())
        return &it->second;
    return create ? &gSettings[w] : nullptr;
}

// ---- messages ----

uint32_t DrawState(WindowRecord *w)
{
    // Inactive comes first: a window that is not highlighted is never given the pressed state,
    // even with the box flag set.
    if (!w->hilited)
        return kThemeStateInactive;
    return (w->spareFlag & kSpareFlagBoxPressed) ? kThemeStatePressed : kThemeStateActive;
}

// What the title procedure receives.
struct TitleData {
    WindowRecord *window;
    const char *title;
};

// Draws either one title-bar widget or the whole frame, depending on the parameter's low word. It
// leaves the window's port current; TeloWindowProc puts the former one back.
void DrawFrame(WindowRecord *w, intptr_t parameter)
{
    _SetPort(&w->port);
    const int16_t widgetParam = (int16_t)(parameter & 0xFFFF);
    if (widgetParam >= kWidgetParamFirst && widgetParam <= kWidgetParamLast) {
        DrawThemeTitleBarWidget((uint16_t)w->themeWindowType, &w->port.portRect, DrawState(w), nullptr, w->attributes,
                                (uint16_t)kWidgetForParam[widgetParam - kWidgetParamFirst]);
        return;
    }
    std::string title = w->title;
    if (!TeloThemeDrawByHand() && (w->attributes & kWindowAttrModified))
        title += kBullet;
    // Both the record and the string live on this stack frame. TeloDrawWindowTitle gets them back
    // as its titleData, so they are good only for the length of the DrawThemeWindowFrame call.
    TitleData data = {w, title.c_str()};
    // The former value is kept and put back rather than cleared, so that a frame drawn within
    // another frame's drawing leaves the outer one's window in place.
    WindowRecord *const framed = gFrameWindow;
    gFrameWindow = w;
    DrawThemeWindowFrame((uint16_t)w->themeWindowType, &w->port.portRect, w->hilited ? kThemeStateActive
                                                                                     : kThemeStateInactive,
                         nullptr, w->attributes, TeloDrawWindowTitle, (uintptr_t)&data, title.c_str());
    gFrameWindow = framed;
    // After the frame, so that the frame cannot paint over it.
    if (w->attributes & kAttrGrow)
        DrawGrowIcon(w);
}

// The parameter packs a global point, v in the high word and h in the low one. The casts to
// int16_t keep negative coordinates, as on a screen left of or above the main one: 0xFFF60014 is v
// = -10, h = 20.
int32_t Hit(WindowRecord *w, intptr_t parameter)
{
    if (!w->visible)
        return wNoHit;
    Point global;
    global.v = (int16_t)((uint32_t)parameter >> 16);
    global.h = (int16_t)(parameter & 0xFFFF);
    // The structure region is in global coordinates, see CalcRegions, so this test comes before
    // the point is made local. It also spares the theme's hit test for points outside the window.
    if (!w->strucRgn || !PtInRgn(global, w->strucRgn))
        return wNoHit;
    // Global to local: with the content at global v = 100 and portRect.top 0, a click at v = 90
    // becomes -10, above the content, where a title bar lies.
    Point local = {(int16_t)(global.v - w->port.globalPosition.v + w->port.portRect.top),
                   (int16_t)(global.h - w->port.globalPosition.h + w->port.portRect.left)};
    uint16_t code = 0;
    if (!GetThemeWindowRegionHit((uint16_t)w->themeWindowType, &w->port.portRect, DrawState(w), nullptr,
                                 w->attributes, local, &code) ||
        code > kRgnContent)
        return wNoHit;
    switch (code) {
    case kRgnTitleBar:
    case kRgnTitleText:
    case kRgnDrag:
        return wInDrag;
    case kRgnClose:
        return wInGoAway;
    case kRgnZoom:
        return (w->attributes & kWindowAttrZoomed) ? wInZoomIn : wInZoomOut;
    case kRgnGrow:
        return wInGrow;
    case kRgnCollapse:
        return wInCollapseBox;
    case kRgnIcon:
        return wInProxyIcon;
    case kRgnContent:
        return wInContent;
    default:
        return wNoHit;
    }
}

// Needs both regions allocated and does nothing otherwise. The structure region comes from the
// theme in the port's coordinates and is then moved to global ones, which Hit and the margins
// below rely on.
void CalcRegions(WindowRecord *w)
{
    if (!w->contRgn || !w->strucRgn)
        return;
    const uint32_t state = DrawState(w);
    GetThemeWindowRegion((uint16_t)w->themeWindowType, &w->port.portRect, state, nullptr, w->attributes,
                         kRgnContent, w->contRgn);
    GetThemeWindowRegion((uint16_t)w->themeWindowType, &w->port.portRect, state, nullptr, w->attributes,
                         kRgnStructure, w->strucRgn);
    _OffsetRgn(w->strucRgn, (int16_t)(w->port.globalPosition.h - w->port.portRect.left),
               (int16_t)(w->port.globalPosition.v - w->port.portRect.top));
    // The frame margins: how far the structure reaches past the content.
    const Rect frame = (*w->strucRgn)->rgnBBox;
    Rect m;
    // With the content's top at global 100, a port 200 high and a structure from 78 to 301, the
    // top margin is 100 - 78 = 22 and the bottom one 301 - 300 = 1.
    m.top = (int16_t)(w->port.globalPosition.v - frame.top);
    m.left = (int16_t)(w->port.globalPosition.h - frame.left);
    m.bottom = (int16_t)(frame.bottom - (w->port.globalPosition.v + w->port.portRect.bottom - w->port.portRect.top));
    m.right = (int16_t)(frame.right - (w->port.globalPosition.h + w->port.portRect.right - w->port.portRect.left));
    w->port.frameMargins = m;
}

// Returns 1 when the window is ready and 0 when the zoom data could not be allocated; in that case
// defProcData is left as it was.
int32_t NewWindowMessage(WindowRecord *w)
{
    // The settings are keyed by address, so an earlier window's entry must not pass to a new one
    // at the same place. This has to come before TeloInitWindowAttributes, which stores the stick
    // setting of utility windows.
    gSettings.erase(w);
    // TeloInitWindowAttributes only adds bits, so the field has to start from 0.
    w->attributes = 0;
    if (TeloIsPlugin())
        w->themeWindowType = kTypePlugin;
    else
        TeloInitWindowAttributes(w, true);
    // Room for two rectangles, cleared. The standard state goes into the second, index 1; the
    // first stays zero here.
    Handle zoom = NewHandleMemClear(2 * sizeof(Rect), kTagZoomData);
    if (!zoom)
        return 0;
    // The standard state: the main screen below the menu bar, inside the
    // window's frame.
    Rect standard = *TeloGetMainScreenBound();
    // For a screen starting at 0, a menu bar 22 high and a top margin of 22, the content's top
    // ends up at 44. The margins need the window type and attributes set above.
    standard.top = (int16_t)(standard.top + TeloGetThemeMenuBarHeight());
    Rect m;
    TeloGetBoxMargins(w->themeWindowType, (w->attributes & kWindowAttrGrowBox) != 0, &m);
    standard.top = (int16_t)(standard.top + m.top);
    standard.left = (int16_t)(standard.left + m.left);
    standard.bottom = (int16_t)(standard.bottom - m.bottom);
    standard.right = (int16_t)(standard.right - m.right);
    ((Rect *)*zoom)[1] = standard;
    if (w->defProcData)
        DisposeHandleMem(w->defProcData);
    w->defProcData = zoom;
    return 1;
}

// r is the content rectangle in view. Without live resizing just a ghost outline is shown, widened
// by the margins so that it follows the frame; with it the window itself is resized at once, and
// the margins are not added because that call takes the content's place.
void GrowOutline(WindowRecord *w, const Rect *r)
{
    if (!r)
        return;
    if (!TeloGetAutoRetraceVect()) {
        Rect m;
        TeloGetBoxMargins(w->themeWindowType, (w->attributes & kWindowAttrGrowBox) != 0, &m);
        Rect ghost = {(int16_t)(r->top - m.top), (int16_t)(r->left - m.left), (int16_t)(r->bottom + m.bottom),
                      (int16_t)(r->right + m.right)};
        SystemDependantSetGrowGhost(&ghost);
    } else {
        TeloChangeWindowPosSize(w, r->left, r->top, (int16_t)(r->right - r->left), (int16_t)(r->bottom - r->top));
    }
}

bool IsUtility(const WindowRecord *w)
{
    return w->themeWindowType == kTypeUtility || w->themeWindowType == kTypeUtilitySide;
}

// Draws with its own clip and port, then puts back the clip, the drawing state and the port in
// that order: SetClip acts on the current port, so w's port must still be set at that moment.
void DrawGrowBox(WindowRecord *w)
{
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    ThemeDrawingState state = nullptr;
    GetThemeDrawingState(&state);
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // For a port ending at bottom 200, right 300, a document's box starts at 185, 285 and ends
    // exactly in the corner. A utility window's starts at 188, 288, and its 15 pixel clip box
    // reaches 3 pixels past the corner.
    const int16_t inset = IsUtility(w) ? 12 : 15;
    const Point corner = {(int16_t)(w->port.portRect.bottom - inset), (int16_t)(w->port.portRect.right - inset)};
    const Rect box = {corner.v, corner.h, (int16_t)(corner.v + 15), (int16_t)(corner.h + 15)};
    ClipRect(&box);
    if (w->attributes & kAttrGrow)
        DrawThemeStandaloneGrowBox(corner, 10, IsUtility(w), w->hilited ? kThemeStateActive : kThemeStateInactive);
    else
        DrawThemeStandaloneNoGrowBox(corner, 10, IsUtility(w));
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    if (state)
        SetThemeDrawingState(state, true);
    _SetPort(saved);
}

// ---- titles ----

float Width(const char *text) { return text && *text ? TeloUTFStringWidth(text) : 0.0f; }

void DrawAt(const char *text, int16_t h, int16_t v)
{
    _MoveTo(h, v);
    TeloUTFDrawString(text);
}

// text from x, clipped to end 2 pixels before "..." when it passes right.
void DrawFitted(const char *text, int16_t x, int16_t baseline, const Rect &r)
{
    const float w = Width(text);
    if (x + w <= r.right) {
        DrawAt(text, x, baseline);
        return;
    }
    const int16_t dots = (int16_t)lroundf(Width(kDots));
    Rect clip = r;
    // With r.right = 200 and dots 9 wide the text is cut at 189, the dots start there and end at
    // 198, which leaves the gap of 2 at the right edge.
    clip.right = (int16_t)(r.right - dots - kDotsGap);
    RgnHandle saved = NewRgn();
    if (saved)
        GetClip(saved);
    ClipRect(&clip);
    DrawAt(text, x, baseline);
    // The clip has to be put back before the dots are drawn: they start at clip.right, so the
    // narrowed clip would hide them.
    if (saved) {
        SetClip(saved);
        DisposeRgn(saved);
    }
    DrawAt(kDots, clip.right, baseline);
}

// True when the theme's setting begins with Y or y. No theme, no such item or an empty value count
// as no.
bool CentreTitles()
{
    char value[256] = "";
    // The capacity handed in is one less than the buffer, which leaves room for the terminator.
    int32_t size = sizeof value - 1;
    Collection theme = TeloCurrentTheme();
    if (!theme || GetCollectionItem(theme, kThemeSetting, kCentreTitleSetting, &size, value) != noErr)
        return false;
    // Ends the string at the returned size. A size of 0 or less, or one beyond the buffer, puts
    // the terminator at index 0 instead, so the value reads as empty and the answer is no.
    value[size > 0 && size < (int32_t)sizeof value ? size : 0] = 0;
    return value[0] == 'Y' || value[0] == 'y';
}

// "ICON:name,text": the icon's name and the text; false for other titles.
bool SplitIconTitle(const char *title, std::string &name, std::string &text)
{
    // On false neither string is touched. TeloDrawButtonCaption depends on that: it passes its
    // text already filled with the whole title.
    if (!title || strlen(title) < kIconTitleMin || strncmp(title, kIconPrefix, strlen(kIconPrefix)) != 0)
        return false;
    const char *rest = title + strlen(kIconPrefix);
    // Splits at the first comma, so later ones stay in the text: "ICON:save,Save, now" gives
    // "save" and "Save, now". Without a comma the name is the rest and the text is empty.
    const char *comma = strchr(rest, ',');
    name.assign(rest, comma ? (size_t)(comma - rest) : strlen(rest));
    text = comma ? comma + 1 : "";
    return true;
}

bool IconSize(const std::string &name, uint16_t &w, uint16_t &h)
{
    // Zeroed first, so that a name for which the icon set fills in nothing gives false, as does an
    // icon with one side of 0.
    w = h = 0;
    WinterGetIconSize(WinterDefaultIconSet(), name.c_str(), &w, &h);
    return w && h;
}

// ---- the window menu ----

void Enable(MenuHandle m, int16_t item, bool on)
{
    if (on)
        EnableItem(m, item);
    else
        DisableItem(m, item);
}

// GetMouse answers in the current port's coordinates and LocalToGlobal converts from them, so both
// calls have to run with the same port set; the caller's port is put back afterwards.
Point GlobalMouse(WindowRecord *w)
{
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    Point pt;
    GetMouse(&pt);
    LocalToGlobal(&pt);
    _SetPort(saved);
    return pt;
}

// ---- hover ----

bool HoverAllowed()
{
    return gProcessing && !TeloIsMenuOpen() && TeloGetAllowUnderMouse();
}

// Looks the control up in the window's own list and compares handles, without reading through the
// stored one, which may be stale. The window is checked first because the list is read from its
// record.
bool ControlAlive(const Hover &h)
{
    if (!h.window || !h.control || !telo_existe_fen(h.window))
        return false;
    for (ControlHandle c = (ControlHandle)h.window->controlList; c && *c; c = (*c)->nextControl)
        if (c == h.control)
            return true;
    return false;
}

void EndHover()
{
    const Hover previous = gHover;
    // Cleared before the redraw, so that anything asking during it finds no hover. A stored
    // control that no longer exists is thus simply forgotten.
    gHover = Hover{0, nullptr, nullptr, 0};
    if (previous.kind == kHoverControl && ControlAlive(previous))
        TeloDrawHoverWidget(kHoverControl, previous.window, previous.control, previous.part, false);
}

// Page areas get no bit and so look the same under the mouse; parts not named here, such as a push
// button's, share the general one.
uint16_t HoverBitsOfPart(int16_t part)
{
    switch (part) {
    case kControlIndicatorPart:
        return kHoverThumb;
    case kControlUpButtonPart:
        return kHoverUp;
    case kControlDownButtonPart:
        return kHoverDown;
    case kControlPageUpPart:
    case kControlPageDownPart:
        return 0;
    default:
        return kHoverOther;
    }
}

} // namespace

extern "C" {

// Turns the window's procID into a theme type, attribute bits and, if asked, a background brush.
// It adds to the attributes and does not clear them. An id found neither in the table nor in the
// utility range leaves type and brush as they were.
void TeloInitWindowAttributes(WindowRecord *w, Boolean setBrush)
{
    if (!w)
        return;
    if (w->goAwayFlag)
        w->attributes |= kAttrCloseBox;
    // The brush for rows marked -1: 1 in a dialog, 15 in other windows.
    const int16_t dialogAware = w->windowKind == kDialogWindowKind ? kDialogBrush : kDocumentBrush;
    struct Row {
        int16_t id;
        uint32_t type, attributes;
        int16_t brush;
    };
    // Attributes are written as sums of the kAttr bits: 153 is 128 + 24 + 1, title, full zoom and
    // grow; 129 lacks the zoom and 152 the grow. The first row with the id wins.
    static const Row kRows[] = {
        {0, kTypeDocument, 129 | kAttrDocument, -1}, {8, kTypeDocument, 153 | kAttrDocument, -1},
        {1, kTypeDialog, 128, 1},                    {2, kTypePlainDialog, 0, 1},
        {3, kTypeShadowDialog, 0, 1},                {4, kTypeDocument, 128, -1},
        {5, kTypeMovableDialog, 128, 5},             {6, kTypePopup, 0, 103},
        {7, kTypeAlert, 0, 3},                       {12, kTypeDocument, 152, -1},
        {16, kTypeDocument, 128, 15},                {20, kTypeDialog, 0, 103},
    };
    const int16_t id = (int16_t)w->procID;
    for (const Row &row : kRows) {
        if (row.id != id)
            continue;
        w->themeWindowType = row.type;
        w->attributes |= row.attributes;
        if (setBrush)
            w->backBrush = row.brush < 0 ? dialogAware : row.brush;
        return;
    }
    // The odd ids from 1057 to 1087 carry their options in the low bits: 2 grow, 4 and 8 the two
    // halves of kAttrFullZoom, 16 the title bar at the side. 1057 has none of them, 1059 adds the
    // grow box, 1073 is the plain side variant and 1087 has all four.
    if (id >= 1057 && id <= 1087 && (id & 1)) {
        w->themeWindowType = (id & 16) ? kTypeUtilitySide : kTypeUtility;
        w->attributes |= kAttrTitle;
        if (id & 2)
            w->attributes |= kAttrTitle | kAttrGrow;
        if (id & 4)
            w->attributes |= 0x08;
        if (id & 8)
            w->attributes |= 0x10;
        if (setBrush)
            w->backBrush = 7;
        // Creates the window's settings entry, which is why NewWindowMessage erases the old one
        // first.
        TeloSetWindowStickOnScreen(w, true);
    }
}

// The single entry for all messages; what the parameter holds depends on the message: a widget
// number for drawing, a packed point for hits, a Rect pointer for growing. A null window and
// unknown messages give 0.
int32_t TeloWindowProc(int16_t, WindowRecord *w, int16_t message, intptr_t parameter)
{
    if (!w)
        return 0;
    switch (message) {
    case kWindowDrawMsg:
        // In a plugin the draw message does nothing, as the window has no frame of its own to
        // draw.
        if (!TeloIsPlugin()) {
            GrafPtr saved;
            GetPort(&saved);
            DrawFrame(w, parameter);
            _SetPort(saved);
        }
        return 0;
    case kWindowHitMsg:
        return Hit(w, parameter);
    case kWindowCalcRgnsMsg:
        CalcRegions(w);
        return 0;
    case kWindowNewMsg:
        return NewWindowMessage(w);
    case kWindowDisposeMsg:
        // Frees both things kept for the window: its settings and the zoom data from the new
        // message. Clearing the handle keeps a second dispose message from freeing it again.
        gSettings.erase(w);
        if (w->defProcData) {
            DisposeHandleMem(w->defProcData);
            w->defProcData = nullptr;
        }
        return 0;
    case kWindowGrowMsg:
        GrowOutline(w, (const Rect *)parameter);
        return 0;
    case kWindowDrawGrowIconMsg:
        DrawGrowBox(w);
        return 0;
    default:
        return 0;
    }
}

void TeloSetWindowStickOnScreen(WindowRecord *w, Boolean on)
{
    if (WindowSettings *s = SettingsOf(w, true))
        s->stick = on ? 1 : 0;
}

// A window without an entry does not stick.
Boolean TeloGetWindowStickOnScreen(WindowRecord *w)
{
    const WindowSettings *s = SettingsOf(w, false);
    return s && s->stick;
}

void TeloSetWindowTitleBarProc(WindowRecord *w, TeloTitleBarProc proc)
{
    if (WindowSettings *s = SettingsOf(w, true))
        s->titleProc = proc;
}

TeloTitleBarProc TeloGetWindowTitleBarProc(WindowRecord *w)
{
    const WindowSettings *s = SettingsOf(w, false);
    return s ? s->titleProc : nullptr;
}

WindowRecord *TeloGetFrameWindow(void) { return gFrameWindow; }

void TeloSetFrameWindow(WindowRecord *w) { gFrameWindow = w; }

// Stored inverted, as shownAtOnce, so deferred true becomes 0.
void TeloSetDeferredShow(WindowRecord *w, Boolean deferred)
{
    if (WindowSettings *s = SettingsOf(w, true))
        s->shownAtOnce = deferred ? 0 : 1;
}

Boolean TeloIsShownAtOnce(WindowRecord *w)
{
    const WindowSettings *s = SettingsOf(w, false);
    // No entry, and a null window too, count as shown at once.
    return !s || s->shownAtOnce;
}

// Changes the opening or the closing pair in the window's own record; the other pair and the
// theme's defaults for the class are not touched.
void TeloSetWindowTransitionalEffect(WindowRecord *w, Boolean opening, int16_t effect, int16_t duration)
{
    if (!w)
        return;
    if (opening) {
        w->classEffect.openEffect = effect;
        w->classEffect.openDuration = duration;
    } else {
        w->classEffect.closeEffect = effect;
        w->classEffect.closeDuration = duration;
    }
}

// The title callback that DrawFrame hands to the theme; titleData must be the address of a
// TitleData. It uses the font and colour already set in the current port.
void TeloDrawWindowTitle(const Rect *bounds, uint32_t, uint16_t, uintptr_t titleData)
{
    const TitleData *data = (const TitleData *)titleData;
    if (!bounds || !data || !data->title || !qd.thePort)
        return;
    const Rect r = *bounds;
    TeloFontInfo info = {0, 0, 0, 0};
    GetFontInfo(&info);
    if (r.bottom - r.top > r.right - r.left)
        return; // a side title bar carries no text
    // Centres the line's ascent and descent in the bar: for r from 0 to 20, ascent 12 and descent
    // 4 the baseline is 28 / 2 = 14, so the text covers 2 to 18 with 2 pixels free above and
    // below.
    const int16_t baseline = (int16_t)floorf((r.top + r.bottom + info.ascent - info.descent) / 2 + 0.5f);
    std::string name, text = data->title;
    int16_t x = r.left;
    std::string iconText;
    if (SplitIconTitle(data->title, name, iconText)) {
        uint16_t w = 0, h = 0;
        if (IconSize(name, w, h)) {
            const int16_t top = (int16_t)(r.top + (r.bottom - r.top - h) / 2);
            const Rect dst = {top, r.left, (int16_t)(top + h), (int16_t)(r.left + w)};
            WinterDrawWinterIcon(WinterDefaultIconSet(), name.c_str(), &dst, true);
            x = (int16_t)(r.left + w + kTitleIconGap);
        }
        // Outside the icon test on purpose: with an unknown icon the title still shows just the
        // text after the comma, from the left edge, and not the raw "ICON:" string.
        text = iconText;
    }
    const float width = Width(text.c_str());
    // A title that does not fit starts at x in all cases; centring it or setting it to the right
    // would push its beginning off the bar.
    if (x + width > r.right) {
        DrawFitted(text.c_str(), x, baseline, r);
        return;
    }
    // Centred in the room left after an icon: x = 40, r.right = 240 and a width of 100 give 40 +
    // 100 / 2 = 90. The theme's centring setting goes before the right-to-left alignment.
    if (CentreTitles())
        x = (int16_t)(x + (r.right - x - width) / 2);
    else if (TeloIsRightToLeft())
        x = (int16_t)(r.right - width);
    DrawAt(text.c_str(), x, baseline);
    if (TeloIsRightToLeft())
        _MoveTo((int16_t)(x - width), baseline);
}

// Shows the window menu at the mouse and turns the choice into a window part for the caller to act
// on (6, 7, 8 or 10). -1 means the choice was already carried out here; a choice without a case
// comes back as the menu's raw result.
int32_t TeloDoWindowMenu(WindowRecord *w)
{
    if (!w)
        return 0;
    MenuHandle m = _GetMenu(kWindowMenuId);
    if (!m)
        return 0;
    // A menu must be in the menu list for PopUpMenuSelect; -1 puts it among the submenus and
    // pop-ups, so it does not appear in the bar.
    _InsertMenu(m, -1);
    const uint32_t a = w->attributes;
    const bool collapsed = (a & kWindowAttrCollapsed) != 0, zoomed = (a & kWindowAttrZoomed) != 0;
    Enable(m, kMenuRestore, collapsed || zoomed);
    Enable(m, kMenuCollapse, !collapsed && (a & kAttrCollapseBox));
    Enable(m, kMenuZoom, (a & kAttrFullZoom) && !zoomed);
    // A window with nothing behind it cannot go further back, so both items are off; this also
    // means w->nextWindow is not null when kMenuBehindNext is chosen.
    const bool mayGoBack = !(w->spareFlag & kSpareFlagOption) && w->nextWindow;
    Enable(m, kMenuToBack, mayGoBack);
    Enable(m, kMenuBehindNext, mayGoBack);
    const Point pt = GlobalMouse(w);
    const int32_t result = PopUpMenuSelect(m, pt.v, pt.h, 0);
    // Taken out of the menu list before it is disposed of, so the list never refers to a freed
    // menu.
    _DeleteMenu(kWindowMenuId);
    DisposeMenu(m);
    switch (result & 0xFFFF) {
    case kMenuRestore:
        // Collapsed comes first: a window both collapsed and zoomed is only uncollapsed, and stays
        // zoomed.
        return collapsed ? kPartCollapse : kPartZoomIn;
    case kMenuCollapse:
        return kPartCollapse;
    case kMenuZoom:
        return kPartZoomOut;
    case kMenuClose:
        return kPartClose;
    case kMenuToBack:
        // Behind null means behind all other windows; the case below moves the window back by one
        // place.
        SendBehind(w, nullptr);
        return -1;
    case kMenuBehindNext:
        SendBehind(w, w->nextWindow);
        return -1;
    default:
        return result;
    }
}

// Handles clicks that need more than a plain part code and returns the part the caller should go
// on with, or -1 when nothing is left to do. Parts not treated here come back unchanged.
int32_t TeloProcessSpecialWidgets(Point where, WindowRecord *w, int16_t part, Boolean noWindowMenu)
{
    if (!w)
        return part;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    int32_t result = part;
    if (part == kPartIcon) {
        result = -1;
        if (TrackBox(w, where, kPartIcon)) {
            // A double click on the title icon closes the window; a single one opens the window
            // menu.
            if (TeloWaitDoubleClick()) {
                TeloDisableNextTrackBox();
                result = kPartClose;
            } else {
                result = TeloDoWindowMenu(w);
                TeloDisableNextTrackBox();
                // The menu's raw result with 9 in its low word asks for another round on the icon:
                // it is tracked once more and the menu is shown a second time. A further 9 is not
                // followed up.
                if ((result & 0xFFFF) == kMenuTrackAgain) {
                    TrackBox(w, where, kPartIcon);
                    TeloWaitDoubleClick();
                    result = TeloDoWindowMenu(w);
                    TeloDisableNextTrackBox();
                }
            }
        }
    }
    // Reached from a click in the collapse box and from the icon's menu, whose restore and
    // collapse choices both give this part. TrackBox still decides whether the window is iconised,
    // and the result is -1 either way.
    if (result == kPartCollapse) {
        if (TrackBox(w, where, kPartCollapse))
            TeloIconiseWindow(w);
        result = -1;
    } else if (part == inDrag) {
        // Mouse button 2 on the title bar opens the window menu, unless the caller forbids it.
        // Otherwise a double click on an active window's title zooms it in or out, and what
        // remains is an ordinary drag.
        if (!noWindowMenu && SystemDependantGetMouseButton() == 2) {
            result = TeloDoWindowMenu(w);
            TeloDisableNextTrackBox();
        } else if (w->hilited && TeloWaitDoubleClick()) {
            result = (w->attributes & kWindowAttrZoomed) ? kPartZoomIn : kPartZoomOut;
        } else {
            result = inDrag;
        }
    }
    _SetPort(saved);
    return result;
}

// Redraws the control once, with or without its hover look. The bits are in the adornment just for
// that one Draw1Control and are cleared after it, so a later ordinary redraw shows the control
// plain. Controls without the hover feature are not redrawn.
void TeloDrawHoverWidget(int16_t kind, WindowRecord *w, ControlHandle control, int16_t part, Boolean highlighted)
{
    if (kind != kHoverControl || !w || !control || !*control)
        return;
    uint32_t features = 0;
    GetControlFeatures(control, &features);
    if (!(features & kFeatureHover))
        return;
    GrafPtr saved;
    GetPort(&saved);
    _SetPort(&w->port);
    if (highlighted) {
        (*control)->adornment |= HoverBitsOfPart(part);
        // Read through TeloIsDrawingUnderMouse while the control draws. It stays false for the
        // page areas and for part 0, which have no highlighted element.
        gDrawingUnderMouse = part != kControlPageUpPart && part != kControlPageDownPart && part != 0;
    }
    Draw1Control(control);
    gDrawingUnderMouse = false;
    (*control)->adornment &= (uint16_t)~kHoverBits;
    _SetPort(saved);
}

// Moves the hover from the old place to the new one. Only controls are remembered: a menu title or
// title-bar widget, like a null control, just ends the current hover.
void TeloProcessUnderMouse(int16_t kind, WindowRecord *w, ControlHandle control, int16_t part)
{
    // The same place again is left alone, so a resting mouse causes no redraw.
    if (gHover.kind == kind && gHover.window == w && gHover.control == control && gHover.part == part)
        return;
    EndHover();
    if (kind != kHoverControl || !control || !*control || !HoverAllowed() || !TeloGetControlUnderMouse(control))
        return;
    gHover = Hover{kind, w, control, part};
    TeloDrawHoverWidget(kind, w, control, part, true);
}

void TeloSetProcessUnderMouse(Boolean on)
{
    // The old hover must end before gProcessing is turned off: HoverAllowed reads that flag, and
    // once it is false the control would be left highlighted.
    if (!on && gHover.kind && HoverAllowed())
        EndHover();
    gProcessing = on != 0;
}

Boolean TeloGetProcessUnderMouse(void) { return gProcessing; }
Boolean TeloIsDrawingUnderMouse(void) { return gDrawingUnderMouse; }

// The place of the last null event looked at. Another null event at the
// same place, with the same modifiers and no other event between, finds
// what that one found; it is looked at again once a second, for what
// changes under a resting mouse without an event.
struct NullEventPlace {
    // False until the first null event, and again after TeloNoteEventSeen, which makes the next
    // null event look afresh even if the mouse has not moved.
    bool known;
    Point where;
    uint16_t modifiers;
    uint32_t at;
};
static NullEventPlace gNullPlace;
// A tick is a sixtieth of a second, so this is one second.
static const uint32_t kNullPlaceTicks = 60;

void TeloNoteEventSeen(void) { gNullPlace.known = false; }

// Finds what lies under the mouse, in the order menu bar, controls, title-bar widgets, and passes
// it to TeloProcessUnderMouse. While a button is down or a menu is open none of this is looked at
// and control goes straight to the end.
void TeloProcessNullEvent(EventRecord *event)
{
    if (!event)
        return;
    const uint32_t now = TickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ticks.
    if (gNullPlace.known && gNullPlace.where.h == event->where.h && gNullPlace.where.v == event->where.v &&
        gNullPlace.modifiers == event->modifiers && now - gNullPlace.at < kNullPlaceTicks)
        return;
    gNullPlace = NullEventPlace{true, event->where, event->modifiers, now};
    if (!SystemDependantGetMouseButton() && !TeloIsMenuOpen()) {
        const bool optionAlone = (event->modifiers & kOptionAloneMask) == kOptionAlone;
        // The menu bar is redrawn only when the state changes, not on every null event while
        // Option is held. The hover is ended too, and this event goes no further.
        if (optionAlone != gOptionAlone) {
            TeloSetMenuBarUnderlineFlag(optionAlone);
            TeloDrawMenuBar();
            TeloProcessUnderMouse(0, nullptr, nullptr, 0);
            gOptionAlone = optionAlone;
            return;
        }
        GrafPort *bar = SystemDependantGetMenuBarGrafPort();
        Rect barRect;
        SystemDependantGetRectMenu(&barRect);
        if (bar && TeloMenuBarWnd && _PtInRect(event->where, &barRect)) {
            MenuHandle menu = telo_find_menu_bar(event->where);
            // An empty place in the bar and a menu whose enable bit 0 is clear both give -1.
            const int16_t id = menu && *menu && ((*menu)->enableFlags & 1) ? (*menu)->menuID : -1;
            TeloProcessUnderMouse(kHoverMenuTitle, nullptr, nullptr, id);
            return;
        }
        WindowPtr w = nullptr;
        const int16_t part = _FindWindow(event->where, &w);
        // Windows that are not active show no hover; over them control falls through to the end,
        // which removes the last one.
        if (w && w->hilited) {
            if (part == inContent) {
                GrafPtr saved;
                GetPort(&saved);
                _SetPort(&w->port);
                Point local = event->where;
                // FindControl expects local coordinates, and GlobalToLocal uses the current port,
                // hence the switch to the window's port.
                GlobalToLocal(&local);
                ControlHandle control = nullptr;
                // Set to 0 just for this search and back to 1 straight after it; a return added
                // between the two calls would leave the setting changed for other callers of
                // FindControl.
                TeloSetFindControlByKind(0);
                const int16_t controlPart = FindControl(local, w, &control);
                TeloSetFindControlByKind(1);
                _SetPort(saved);
                TeloProcessUnderMouse(kHoverControl, w, control, controlPart);
                return;
            }
            if (part >= kPartClose && part <= kPartCollapse) {
                TeloProcessUnderMouse(kHoverTitleWidget, w, nullptr, part);
                return;
            }
        }
    }
    // Reached when nothing that can be hovered was found, or with a button down. With a menu open
    // HoverAllowed is false and the highlight waits for a later event.
    if (gHover.kind && HoverAllowed())
        EndHover();
}

// Sets the pen colour from the theme's text effect for this widget and state, else white in dark
// mode and black in light mode.
void TeloSetColorTextEffect(int16_t widget, int16_t state)
{
    ThemeTextEffect effect = {};
    int32_t size = sizeof effect;
    Collection theme = TeloCurrentTheme();
    // The item's id holds the widget in the high byte and the state in the low one: widget 2,
    // state 3 is 515. The count comes from the theme, so it is checked against 1 to 5 before it
    // serves as an index; the colour of the last entry is used.
    if (theme && GetCollectionItem(theme, kTextEffectTag, (widget << 8) + state, &size, &effect) == noErr &&
        effect.count > 0 && effect.count <= 5) {
        RGBForeColor(&effect.entries[effect.count - 1].colour);
        return;
    }
    const RGBColor black = {0, 0, 0}, white = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(TeloIsDarkMode() ? &white : &black);
}

void TeloTextBoxSansFond(const char *text, int32_t length, const Rect *box, int16_t just)
{
    if (!text || !box)
        return;
    // A UTF-8 byte order mark at the start decides the encoding. It is skipped and taken off the
    // length so that it is not drawn; text without it is taken as Roman.
    const bool utf8 = length >= 3 && memcmp(text, kUtf8Mark, 3) == 0;
    if (utf8)
        TeloTextBoxEx(text + 3, length - 3, nullptr, box, false, false, just, kExtendedTEModeUTF8);
    else
        TeloTextBoxEx(text, length, nullptr, box, false, false, just, kExtendedTEModeRoman);
}

void TeloTextBoxSansFondUTF(const char *text, int32_t length, const Rect *box, int16_t just)
{
    if (text && box)
        TeloTextBoxEx(text, length, nullptr, box, false, false, just, kExtendedTEModeUTF8);
}

// A control's label: an "ICON:name,text" title whose icon the icon set
// knows shows the icon centred instead; other titles (or the text after
// the comma) are drawn centred in push buttons and from the left in check
// boxes and radio buttons.
void TeloDrawButtonCaption(const Rect *bounds, uint16_t kind, const ThemeButtonDrawInfo *, void *userData, int16_t,
                           Boolean)
{
    ControlHandle control = (ControlHandle)userData;
    if (!bounds || !control || !*control)
        return;
    char title[kControlTitleBufferSize];
    TeloGetControlTitle(control, title, 4);
    std::string name, text = title;
    if (SplitIconTitle(title, name, text)) {
        uint16_t w = 0, h = 0;
        if (IconSize(name, w, h)) {
            const int16_t left = (int16_t)(bounds->left + (bounds->right - bounds->left - w) / 2);
            const int16_t top = (int16_t)(bounds->top + (bounds->bottom - bounds->top - h) / 2);
            const Rect dst = {top, left, (int16_t)(top + h), (int16_t)(left + w)};
            // Highlight values 254 and 255 mark a control as inactive, so below 254 the icon is
            // drawn enabled.
            WinterDrawWinterIcon(WinterDefaultIconSet(), name.c_str(), &dst, GetControlHilite(control) < 254);
            return;
        }
    }
    // An unknown icon without text after the comma leaves nothing to draw.
    if (text.empty())
        return;
    TeloFontInfo fi = {0, 0, 0, 0};
    GetFontInfo(&fi);
    const float width = TeloUTFStringWidth(text.c_str());
    // For bounds from 0 to 20, ascent 11 and descent 3 this is 6 / 2 + 11 = 14, with the added
    // half rounding the result.
    const int16_t base =
        (int16_t)(bounds->top + ((bounds->bottom - bounds->top) - (fi.ascent + fi.descent)) / 2 + fi.ascent + 0.5f);
    const bool mark = kind == kThemeCheckBox || kind == kThemeRadioButton || kind == kThemeSmallCheckBox ||
                      kind == kThemeSmallRadioButton || kind == kThemeMiniCheckBox || kind == kThemeMiniRadioButton;
    int16_t left = bounds->left;
    // A caption wider than the button runs over evenly on both sides: 80 pixels in bounds from 0
    // to 60 start at -10. It is neither clipped nor shortened here.
    if (!mark)
        left = (int16_t)(bounds->left + ((bounds->right - bounds->left) - width) / 2);
    DrawAt(text.c_str(), left, base);
}

} // extern "C"
